#include "clientcore/app/PlayerNotes.h"

#include <cstdio>
#include <cstring>

#include <tinyxml.h>

#include "tvl/Core/Exception.h"
#include "tvl/Xml/Xml.h"

namespace Poker {
namespace cc {

namespace detail_notes {

tvl::base::CStringUtf8 decimal(std::uint32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%u", value);
    return tvl::base::CStringUtf8(buffer);
}

}  // namespace detail_notes

CPlayerNote::CPlayerNote(std::uint32_t playerId, const tvl::base::CStringUtf8& nick,
                         const tvl::base::CStringUtf8& note, const tvl::base::CStringUtf8& modified)
    : m_playerId(playerId), m_nick(nick), m_note(note), m_modified(modified) {}

CPlayerNote::CPlayerNote(std::uint32_t playerId, const tvl::base::CStringUtf8& nick,
                         const tvl::base::CStringUtf8& note)
    : m_playerId(playerId), m_nick(nick), m_note(note) {}

CPlayerNote::CPlayerNote(std::uint32_t playerId, const tvl::base::CStringUtf8& nick)
    : m_playerId(playerId), m_nick(nick) {}

void CPlayerNote::setNote(const tvl::base::CStringUtf8& text) {
    if (text == m_note)
        return;
    m_note = text;
    m_changed = true;
}

void CPlayerNote::setModified(const tvl::base::CStringUtf8& text) {
    if (text == m_modified)
        return;
    m_modified = text;
    m_changed = true;
}

std::int32_t CPlayerNote::releasePendingSave() {
    if (m_pendingSaves >= 1)
        --m_pendingSaves;
    return m_pendingSaves;
}

tvl::base::CStringUtf8 CPlayerNote::key() const {
    return tvl::base::CStringUtf8(keyPrefix()) + detail_notes::decimal(m_playerId);
}

std::uint32_t CPlayerNote::idFromKey(const tvl::base::CStringUtf8& key) {
    const char* prefix = keyPrefix();
    const std::size_t prefixLength = std::strlen(prefix);
    if (key.size() <= prefixLength || std::strncmp(key.c_str(), prefix, prefixLength) != 0)
        return 0;
    const tvl::base::CStringUtf8 rest(key.c_str() + prefixLength);
    // Only plain digits: no sign, no blanks.
    for (const char* p = rest.c_str(); *p != '\0'; ++p)
        if (*p < '0' || *p > '9')
            return 0;
    try {
        return rest.toUInt32(10);
    } catch (const tvl::base::EException&) {
        return 0;
    }
}

tvl::base::CStringUtf8 CPlayerNote::toXml() const {
    tvl::base::xml::CXmlWriter writer;
    writer.setFormat(true, ' ', 2);
    writer.writeHeader();
    writer.writeStartElement("player-note");
    writer.writeAttribute("id", detail_notes::decimal(m_playerId));
    writer.writeAttribute("nick", m_nick);
    writer.writeAttribute("note", m_note);
    writer.writeAttribute("modified", m_modified);
    writer.writeEndElement();
    return writer.output();
}

void CPlayerNote::readElement(const void* element) {
    const tvl::base::xml::CXmlElem elem(static_cast<TiXmlElement*>(const_cast<void*>(element)));
    const std::uint32_t id = elem.attribute("id").asUInt32();
    tvl::base::CStringUtf8 nick = elem.attribute("nick").text();
    tvl::base::CStringUtf8 note = elem.attribute("note").text();
    tvl::base::CStringUtf8 modified;
    if (elem.hasAttribute("modified"))
        modified = elem.attribute("modified").text();
    m_playerId = id;
    m_nick = nick;
    m_note = note;
    m_modified = modified;
    m_changed = false;
}

void CPlayerNote::fromXml(const tvl::base::CStringUtf8& text) {
    m_playerId = 0;
    m_nick = tvl::base::CStringUtf8();
    m_note = tvl::base::CStringUtf8();
    m_modified = tvl::base::CStringUtf8();
    m_changed = false;
    if (text.empty())
        return;
    TiXmlDocument document;
    const tvl::base::xml::CXmlElem root = tvl::base::xml::CXmlParser::parseText(document, text);
    readElement(root.get());
}

bool CPlayerNotes::isModified() const {
    for (const auto& entry : m_notes)
        if (entry.second->isChanged())
            return true;
    return false;
}

void CPlayerNotes::setOwner(std::uint32_t playerId) {
    if (playerId == m_owner)
        return;
    m_owner = playerId;
    if (!hasFile())
        clear();
}

void CPlayerNotes::put(std::unique_ptr<CPlayerNote> note) {
    if (!note)
        return;
    const std::uint32_t id = note->getPlayerId();
    m_notes[id] = std::move(note);
}

CPlayerNote* CPlayerNotes::get(std::uint32_t playerId) const {
    const auto it = m_notes.find(playerId);
    return it == m_notes.end() ? nullptr : it->second.get();
}

bool CPlayerNotes::remove(std::uint32_t playerId) {
    return m_notes.erase(playerId) != 0;
}

std::vector<CPlayerNote*> CPlayerNotes::values() const {
    std::vector<CPlayerNote*> out;
    out.reserve(m_notes.size());
    for (const auto& entry : m_notes)
        out.push_back(entry.second.get());
    return out;
}

void CPlayerNotes::load(const tvl::base::CStringUtf8& path) {
    clear();
    m_filePath = tvl::base::CStringUtf8();
    TiXmlDocument document;
    const tvl::base::xml::CXmlElem root = tvl::base::xml::CXmlParser::loadFile(document, path);
    if (root.isNull())
        throw tvl::base::xml::EXmlNullNode();
    for (tvl::base::xml::CXmlElem child = root.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        std::unique_ptr<CPlayerNote> note(new CPlayerNote());
        note->readElement(child.get());
        put(std::move(note));
    }
    m_filePath = path;
}

void CPlayerNotes::deleteFile() {
    if (m_filePath.empty())
        return;
    if (std::remove(m_filePath.c_str()) == 0)
        m_filePath = tvl::base::CStringUtf8();
}

}  // namespace cc
}  // namespace Poker
