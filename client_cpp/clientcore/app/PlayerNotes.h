#pragma once

// The notes that the player keeps about other players. On the server each
// note is one custom option of the account, named "player_note_<id>", whose
// value is the note's XML form; in the client the core keeps them in one
// store. The local file "PlayerNotes.xml" of older clients is only read: its
// notes are moved to the server once and the file is then removed.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cc {

class CPlayerNote {
public:
    CPlayerNote() = default;
    CPlayerNote(std::uint32_t playerId, const tvl::base::CStringUtf8& nick, const tvl::base::CStringUtf8& note,
                const tvl::base::CStringUtf8& modified);
    CPlayerNote(std::uint32_t playerId, const tvl::base::CStringUtf8& nick, const tvl::base::CStringUtf8& note);
    CPlayerNote(std::uint32_t playerId, const tvl::base::CStringUtf8& nick);

    std::uint32_t getPlayerId() const { return m_playerId; }
    const tvl::base::CStringUtf8& getNick() const { return m_nick; }
    const tvl::base::CStringUtf8& getNote() const { return m_note; }
    const tvl::base::CStringUtf8& getModified() const { return m_modified; }
    bool isChanged() const { return m_changed; }
    std::int32_t getPendingSaves() const { return m_pendingSaves; }

    // A different text is stored and marks the note changed; the same text
    // changes nothing.
    void setNote(const tvl::base::CStringUtf8& text);
    void setModified(const tvl::base::CStringUtf8& text);
    void clearChanged() { m_changed = false; }

    // Saves sent to the server and not confirmed yet.
    void addPendingSave() { ++m_pendingSaves; }
    // One confirmation; never below 0. Returns the count left.
    std::int32_t releasePendingSave();

    // "player_note_" and the player id in decimal.
    tvl::base::CStringUtf8 key() const;
    static const char* keyPrefix() { return "player_note_"; }
    // The player id of a note key; 0 for another key or a rest that is not
    // an unsigned decimal number.
    static std::uint32_t idFromKey(const tvl::base::CStringUtf8& key);

    // An XML declaration, a line feed and one empty element "player-note"
    // with the attributes "id", "nick", "note" and "modified".
    tvl::base::CStringUtf8 toXml() const;
    // Resets the note, then reads the root element of the text (an empty
    // text leaves it reset). Raises the base library's XML errors for a
    // damaged text or a missing "id", "nick" or "note", and its conversion
    // error for a bad id.
    void fromXml(const tvl::base::CStringUtf8& text);

private:
    friend class CPlayerNotes;
    // Reads one note element; "modified" is optional.
    void readElement(const void* element);

    std::uint32_t m_playerId = 0;
    tvl::base::CStringUtf8 m_nick;
    tvl::base::CStringUtf8 m_note;
    tvl::base::CStringUtf8 m_modified;
    bool m_changed = false;
    std::int32_t m_pendingSaves = 0;
};

class CPlayerNotes {
public:
    CPlayerNotes() = default;
    ~CPlayerNotes() = default;
    CPlayerNotes(const CPlayerNotes&) = delete;
    CPlayerNotes& operator=(const CPlayerNotes&) = delete;

    void clear() { m_notes.clear(); }
    bool isEmpty() const { return m_notes.empty(); }
    bool hasFile() const { return !m_filePath.empty(); }
    const tvl::base::CStringUtf8& filePath() const { return m_filePath; }
    // Some note has a change that the server has not confirmed.
    bool isModified() const;

    std::uint32_t getOwner() const { return m_owner; }
    // Another player's notes are forgotten, unless they come from the local
    // file, which still has to reach the new owner's account.
    void setOwner(std::uint32_t playerId);

    // Takes the note; a null note is ignored; a note of the same player
    // replaces the old one.
    void put(std::unique_ptr<CPlayerNote> note);
    CPlayerNote* get(std::uint32_t playerId) const;
    bool remove(std::uint32_t playerId);
    std::vector<CPlayerNote*> values() const;

    // Reads the notes of a local file (its root's child elements, a later
    // one replacing an earlier one of the same player). The file is attached
    // only when it was read completely; on an error the notes read so far
    // stay and the base library's XML error is raised.
    void load(const tvl::base::CStringUtf8& path);
    // Removes the attached file; the path is kept when that fails.
    void deleteFile();

private:
    tvl::base::CStringUtf8 m_filePath;
    std::unordered_map<std::uint32_t, std::unique_ptr<CPlayerNote>> m_notes;
    std::uint32_t m_owner = 0;
};

}  // namespace cc
}  // namespace Poker
