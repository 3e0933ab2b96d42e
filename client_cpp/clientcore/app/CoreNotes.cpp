// The core's notes about other players: the local file of older clients,
// the upload at log-in, the notes of the options list and the server's
// confirmations, and the core's accessors for the forms.

#include <memory>

#include <QtCore/QFile>
#include <QtCore/QString>

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/CoreHelpers.h"
#include "common/datetime/DateTime.h"
#include "tvl/Core/Exception.h"
#include "tvl/Core/StringUtf8.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace cc {

namespace detail_core {
tvl::base::logging::CLogger& coreLogger();
}  // namespace detail_core

void CCoreAppManager::loadLegacyPlayerNotes() {
    const tvl::base::CStringUtf8 path = getAppSupportFolder() + "PlayerNotes.xml";
    try {
        m_playerNotes.load(path);
    } catch (const tvl::base::EException& e) {
        // A missing file is the usual case and no news.
        if (QFile::exists(QString::fromUtf8(path.c_str())))
            TVL_LOG_WARN(detail_core::coreLogger(),
                         tvl::base::CStringUtf8("Unable to load player notes: ") + e.what());
    }
}

bool CCoreAppManager::setPlayerNote(std::uint32_t playerId, const tvl::base::CStringUtf8& nick,
                                    const tvl::base::CStringUtf8& text) {
    CPlayerNote* note = m_playerNotes.get(playerId);
    if (note == nullptr) {
        std::unique_ptr<CPlayerNote> created(new CPlayerNote(playerId, nick, text));
        // A time that cannot be made drops the new note with the error.
        created->setModified(Poker::utcNowAsString());
        note = created.get();
        m_playerNotes.put(std::move(created));
    } else {
        if (note->getNote() == text)
            return false;
        note->setNote(text);
        note->setModified(Poker::utcNowAsString());
    }
    if (m_dataModel)
        m_dataModel->requestCustomOptionsQuery(note->key(), note->toXml(), requesterOf(this));
    note->addPendingSave();
    return true;
}

void CCoreAppManager::removePlayerNote(std::uint32_t playerId) {
    if (!m_playerNotes.remove(playerId))
        return;
    if (m_dataModel)
        m_dataModel->requestRemoveCustomOption(CPlayerNote(playerId, tvl::base::CStringUtf8()).key(),
                                               requesterOf(this));
}

const CPlayerNote* CCoreAppManager::findPlayerNote(std::uint32_t playerId) const {
    return m_playerNotes.get(playerId);
}

void CCoreAppManager::uploadPlayerNotesAtLogin() {
    if (!m_dataModel)
        return;
    m_playerNotes.setOwner(m_dataModel->playerData().getPlayerId());
    if (m_playerNotes.hasFile() && m_playerNotes.isEmpty()) {
        m_playerNotes.deleteFile();
        return;
    }
    const bool fromFile = m_playerNotes.hasFile();
    for (CPlayerNote* note : m_playerNotes.values()) {
        if (!fromFile && !note->isChanged())
            continue;
        m_dataModel->requestCustomOptionsQuery(note->key(), note->toXml(), requesterOf(this));
        note->addPendingSave();
    }
}

void CCoreAppManager::applyReceivedPlayerNote(const tvl::base::CStringUtf8&, const tvl::base::CStringUtf8& value) {
    std::unique_ptr<CPlayerNote> note(new CPlayerNote());
    try {
        note->fromXml(value);
    } catch (const tvl::base::EException& e) {
        TVL_LOG_WARN(detail_core::coreLogger(),
                     tvl::base::CStringUtf8("Unable to load received player note from XML: ") + e.what());
        return;
    }
    const std::uint32_t id = note->getPlayerId();
    m_playerNotes.put(std::move(note));
    if (m_dataModel)
        m_dataModel->notificationQueue().push(std::make_unique<cdm::CNotification>(61, id));
}

void CCoreAppManager::confirmPlayerNoteSave(const tvl::base::CStringUtf8& key, bool accepted) {
    const std::uint32_t id = CPlayerNote::idFromKey(key);
    if (id == 0)
        return;
    if (m_dataModel)
        m_dataModel->notificationQueue().push(std::make_unique<cdm::CNotification>(61, id));
    if (CPlayerNote* note = m_playerNotes.get(id))
        if (note->releasePendingSave() == 0 && accepted)
            note->clearChanged();
}

void CCoreAppManager::finishPlayerNoteConfirmations(bool accepted) {
    if (!accepted || !m_playerNotes.hasFile() || m_playerNotes.isModified())
        return;
    // The file goes only once every note of it has reached the server: each
    // note travels in its own request, and the first confirmation alone
    // would otherwise remove notes that are still on their way.
    for (const CPlayerNote* note : m_playerNotes.values())
        if (note->getPendingSaves() > 0)
            return;
    m_playerNotes.deleteFile();
}

}  // namespace cc
}  // namespace Poker
