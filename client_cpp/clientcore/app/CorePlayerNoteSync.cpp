// Notes about other players as player options of the server: the upload of
// changed notes at log-in, received notes and the confirmations of saves.

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "clientcore/app/CoreAppManager.h"
#include "tvl/Core/Exception.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace cc {

namespace detail_core {
tvl::base::logging::CLogger& coreLogger();
}  // namespace detail_core

void CCoreAppManager::uploadPlayerNotesAtLogin() {
    if (!m_dataModel)
        return;
    for (auto& entry : m_playerNotes) {
        CPlayerNote& note = entry.second;
        if (!note.dirty)
            continue;
        m_dataModel->requestCustomOptionsQuery(note.optionKey(), note.toXml(), requesterOf(this));
        ++note.unconfirmedUploads;
    }
}

void CCoreAppManager::applyReceivedPlayerNote(const tvl::base::CStringUtf8&, const tvl::base::CStringUtf8& value) {
    CPlayerNote note;
    try {
        note.fromXml(value);
    } catch (const tvl::base::EException& e) {
        TVL_LOG_WARN(detail_core::coreLogger(),
                     tvl::base::CStringUtf8("Unable to load received player note from XML: ") + e.what());
        return;
    }
    const std::uint32_t id = note.playerId;
    m_playerNotes[id] = note;
    if (m_dataModel)
        m_dataModel->notificationQueue().push(std::make_unique<cdm::CNotification>(61, id));
}

void CCoreAppManager::confirmPlayerNoteSave(const tvl::base::CStringUtf8& key, bool accepted) {
    const std::uint32_t id = CPlayerNote::playerIdOfKey(key);
    if (id == 0)
        return;
    if (m_dataModel)
        m_dataModel->notificationQueue().push(std::make_unique<cdm::CNotification>(61, id));
    auto note = m_playerNotes.find(id);
    if (note == m_playerNotes.end())
        return;
    if (note->second.unconfirmedUploads > 0)
        --note->second.unconfirmedUploads;
    if (note->second.unconfirmedUploads == 0 && accepted)
        note->second.dirty = false;
}

void CCoreAppManager::finishPlayerNoteConfirmations(bool) {
    // The notes are kept only in memory and on the server: there is no local
    // notes file to retire.
}

}  // namespace cc
}  // namespace Poker
