// The core's option setters: a change of a table option made anywhere in the
// client also reaches the server or the settings store.

#include <sstream>

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "clientcore/FormatArg.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/LocalData.h"

namespace Poker {
namespace cc {

#define TVL_SERVER_BOOL(setter, key) \
    void CCoreAppManager::setter(bool value) { setServerBool(key, value); }
#include "clientcore/app/ServerBoolOptions.def"
#undef TVL_SERVER_BOOL

void CCoreAppManager::setServerBool(const char* key, bool value) {
    if (!m_dataModel || !m_dataModel->credentials().isAuthorised())
        return;
    if (value == m_gameOptions.getBool(key)) {
        // A value still kept under the old global key is handed to the server.
        if (CSettings().contains(key))
            m_dataModel->requestCustomOptionsQuery(key, value, requesterOf(this));
        return;
    }
    m_dataModel->requestCustomOptionsQuery(key, value, requesterOf(this));
    m_gameOptions.setBool(key, value);
}

void CCoreAppManager::sendStraddles(bool autoChanged, bool noChanged) {
    if (autoChanged)
        m_dataModel->requestCustomOptionsQuery("AutoStraddle", m_gameOptions.getAutoStraddle(), requesterOf(this));
    if (noChanged)
        m_dataModel->requestCustomOptionsQuery("NoStraddle", m_gameOptions.getNoStraddle(), requesterOf(this));
}

void CCoreAppManager::setAutoStraddle(bool value) {
    if (!m_dataModel || !m_dataModel->credentials().isAuthorised() || value == m_gameOptions.getAutoStraddle())
        return;
    const bool otherBefore = m_gameOptions.getNoStraddle();
    m_gameOptions.setAutoStraddle(value);
    sendStraddles(true, otherBefore != m_gameOptions.getNoStraddle());
}

void CCoreAppManager::setNoStraddle(bool value) {
    if (!m_dataModel || !m_dataModel->credentials().isAuthorised() || value == m_gameOptions.getNoStraddle())
        return;
    const bool otherBefore = m_gameOptions.getAutoStraddle();
    m_gameOptions.setNoStraddle(value);
    sendStraddles(otherBefore != m_gameOptions.getAutoStraddle(), true);
}

void CCoreAppManager::setPlayerList(const char* list, std::uint32_t playerId, bool on) {
    m_gameOptions.setPlayerFlag(list, playerId, on);
    std::ostringstream ids;
    const char* separator = "";
    for (std::uint32_t id : m_gameOptions.playersFlagged(list)) {
        ids << separator << id;
        separator = ",";
    }
    const std::uint32_t owner = m_dataModel ? m_dataModel->playerData().getPlayerId() : 0;
    CSettings().setString(formatArg("%1/%2", "PlayerSpecificOptions", std::to_string(owner).c_str()) + "/" + list,
                          ids.str().c_str());
}

void CCoreAppManager::setHidePlayerAvatar(std::uint32_t playerId, bool hidden) {
    setPlayerList("HidePlayerAvatar", playerId, hidden);
}

void CCoreAppManager::setHidePlayerPopupChatMessages(std::uint32_t playerId, bool hidden) {
    setPlayerList("HidePlayerPopupChatMessages", playerId, hidden);
}

void CCoreAppManager::setBlockPlayerChatMessages(std::uint32_t playerId, bool blocked) {
    setPlayerList("BlockPlayerChatMessages", playerId, blocked);
}

void CCoreAppManager::setChineseLeavedCardsDisplayOption(int option) {
    m_gameOptions.chineseLeavedCardsDisplayOption = option;
    CSettings().setInt("ChineseLeavedCardsDisplayOption", option);
}

void CCoreAppManager::setChinesePocketCardsSortOrder(int order) {
    m_gameOptions.chinesePocketCardsSortOrder = order;
    CSettings().setInt("ChinesePocketCardsSortOrder", order);
}

void CCoreAppManager::setDisplayFlagOnAvatar(bool on) {
    if (on == m_gameOptions.displayFlagOnAvatar)
        return;
    m_gameOptions.displayFlagOnAvatar = on;
    if (m_dataModel)
        m_dataModel->notificationQueue().push(std::make_unique<cdm::CNotification>(75));
}

}  // namespace cc
}  // namespace Poker
