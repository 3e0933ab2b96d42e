#pragma once

// The client's short sounds. A provider knows a fixed list of sounds (an id
// and a selector below "/sounds" of a skin), finds their files in the skin,
// applies the player's per-sound settings and plays them through a small
// pool of media players. One process-wide provider serves the lobby and the
// dialogs; every table window has one of its own. The master volume and the
// mute flag are shared by all. GUI thread only.

#include <cstdint>
#include <map>
#include <vector>

#include "tvl/Core/StringUtf8.h"

class QMediaPlayer;

namespace Poker {
namespace gui {
class CResLoader;
}

namespace cc {

// The player's settings of one sound, kept under "Sounds/Custom/<name>/".
class CCustomSound {
public:
    CCustomSound(std::int32_t soundId, const tvl::base::CStringUtf8& name);

    void load();
    void save() const;

    std::int32_t m_soundId;
    tvl::base::CStringUtf8 m_name;
    tvl::base::CStringUtf8 m_path;
    std::int32_t m_volume = 100;
    bool m_enabled = true;
    bool m_custom = false;
};

class CSoundProviderBase {
public:
    struct CSoundEntry {
        tvl::base::CStringUtf8 selector;
        std::int32_t soundId;
    };

    explicit CSoundProviderBase(gui::CResLoader* resLoader);
    virtual ~CSoundProviderBase();
    CSoundProviderBase(const CSoundProviderBase&) = delete;
    CSoundProviderBase& operator=(const CSoundProviderBase&) = delete;

    // Resolves the file of every sound in the skin. A sound element without
    // its "sound" attribute raises tvl::base::xml::EXmlNullNode.
    void loadSounds();
    void loadCustomSounds();
    // True when a player is playing the sound afterwards.
    bool playSound(std::int32_t soundId);
    bool hasSound(std::int32_t soundId) const;
    // False when a selector the skin lacks contains the text.
    bool isSoundAvailable(const tvl::base::CStringUtf8& text) const;
    void resetToDefaults();

    std::vector<CSoundEntry> m_sounds;
    gui::CResLoader* m_resLoader;
    std::vector<tvl::base::CStringUtf8> m_missing;
    std::map<std::int32_t, tvl::base::CStringUtf8> m_soundFiles;
    std::vector<CCustomSound> m_customSounds;
    std::vector<QMediaPlayer*> m_players;

private:
    QMediaPlayer* pickPlayer();
    void sweepPlayers(const QMediaPlayer* keep);
};

// The sounds of the lobby and the dialogs, from the client skin.
class CSoundProvider : public CSoundProviderBase {
public:
    enum : std::int32_t { soundError = 1, soundClick = 12 };

    static CSoundProvider& instance();

    static void loadGlobalSettings();
    static void saveMasterVolume();
    static void resetGlobalSettings();
    static void setMasterVolume(std::int32_t volume);
    static void setMuted(bool muted);
    static std::int32_t masterVolume();
    static bool isMuted();

    CSoundProvider();
};

// The sounds of one table window, from the table skin when it has a
// "/sounds" section, else from the client skin.
class CTableSoundProvider : public CSoundProviderBase {
public:
    CTableSoundProvider(std::uint32_t tableSkinKey, std::int32_t gameType);

    // Plays the sound of a player action (its id is the action code + 13).
    bool playActionSound(std::int32_t action);

    // Whether the Chinese poker variants have table skins of their own.
    static void setSeparateChineseTableSkins(bool separate);
};

}  // namespace cc
}  // namespace Poker
