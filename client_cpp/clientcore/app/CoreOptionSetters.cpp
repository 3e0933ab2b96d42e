// The core's option setters: a change of a table option made anywhere in the
// client also reaches the server or the settings store.

#include <sstream>

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/LocalData.h"
#include "common/config/PokerConfiguration.h"
#include "common/datetime/DateTime.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cc {

using tvl::base::formatArg;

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

namespace Poker {
namespace cc {

void CCoreAppManager::loadGameOptions() {
    CSettings settings;
    const CMiniConfig* server = m_dataModel ? &m_dataModel->miniConfig() : nullptr;
    auto apply = [this](const char* key, bool value) {
        const std::string k = key;
        if (k == "AutoStraddle")
            m_gameOptions.setAutoStraddle(value);
        else if (k == "DisplayFlagOnAvatar")
            m_gameOptions.displayFlagOnAvatar = value;
        else
            m_gameOptions.setBool(k, value);
    };
    auto stored = [&settings](const char* key, bool& value) {
        if (!settings.contains(key))
            return false;
        value = settings.value(key).toBool();
        return true;
    };
    bool value = false;
#define TVL_GAME_OPTION(key, option)                                                         \
    if (stored(#key, value))                                                                 \
        apply(#key, value);                                                                  \
    else if (server)                                                                         \
        apply(#key, server->getBool(EMiniOption::option));
#define TVL_GAME_OPTION_FIXED(key, fallback) apply(#key, stored(#key, value) ? value : (fallback));
#define TVL_GAME_OPTION_KEPT(key) \
    if (stored(#key, value))      \
        apply(#key, value);
#include "clientcore/app/GameOptionsTable.def"
#undef TVL_GAME_OPTION
#undef TVL_GAME_OPTION_FIXED
#undef TVL_GAME_OPTION_KEPT
    if (settings.contains("ChineseLeavedCardsDisplayOption"))
        m_gameOptions.chineseLeavedCardsDisplayOption = settings.getInt("ChineseLeavedCardsDisplayOption", 1);
    if (settings.contains("ChinesePocketCardsSortOrder"))
        m_gameOptions.chinesePocketCardsSortOrder = settings.getInt("ChinesePocketCardsSortOrder", 0);
    if (m_dataModel && settings.contains("Lobby/DisplayMoneyType")) {
        const int moneyType = settings.getInt("Lobby/DisplayMoneyType", '_');
        // Only a money type that the room offers.
        if (m_dataModel->currencies().getCurrencyInfoByMoneyType(moneyType).id != 0)
            m_dataModel->setSelectedMoneyType(static_cast<char>(moneyType));
    }
}

void CCoreAppManager::setFavoriteSeat(std::uint32_t tableSize, std::uint32_t seat) {
    m_favoriteSeats.set(static_cast<std::int32_t>(tableSize), seat);
    if (m_dataModel)
        m_dataModel->requestCustomOptionsQuery("FavoriteSeat", m_favoriteSeats.toText(), requesterOf(this));
}

void CCoreAppManager::addFavoriteTable(std::uint32_t tableId) {
    m_favoriteTables.add(tableId);
    if (!m_dataModel)
        return;
    m_dataModel->requestCustomOptionsQuery("FavoriteTable", m_favoriteTables.toText(), requesterOf(this));
    m_dataModel->notificationQueue().push(std::make_unique<cdm::CNotification>(106));
}

void CCoreAppManager::removeFavoriteTable(std::uint32_t tableId) {
    m_favoriteTables.remove(tableId);
    if (!m_dataModel)
        return;
    m_dataModel->requestCustomOptionsQuery("FavoriteTable", m_favoriteTables.toText(), requesterOf(this));
    m_dataModel->notificationQueue().push(std::make_unique<cdm::CNotification>(106));
}

}  // namespace cc
}  // namespace Poker

namespace Poker {
namespace cc {

namespace detail_accessors {

tvl::base::CStringUtf8 playerKey(cdm::CClientDataModel& model, const char* key) {
    return formatArg("%1/%2", "PlayerSpecificOptions", std::to_string(model.playerData().getPlayerId()).c_str()) +
           "/" + key;
}

}  // namespace detail_accessors

void CCoreAppManager::setQuickSeatingEnabled(bool enabled) {
    if (!m_dataModel || !m_dataModel->credentials().isAuthorised())
        return;
    CSettings().setInt(detail_accessors::playerKey(*m_dataModel, "QuickSeatingEnabled"), enabled ? 1 : 0);
    m_gameOptions.quickSeatingEnabled = enabled;
}

void CCoreAppManager::setQuickSeatingAmountInBb(int amount) {
    if (!m_dataModel || !m_dataModel->credentials().isAuthorised())
        return;
    CSettings().setInt(detail_accessors::playerKey(*m_dataModel, "QuickSeatingAmountInBb"), amount);
    m_gameOptions.quickSeatingAmountInBb = amount;
}

void CCoreAppManager::setAutoRebuy(bool enabled, std::int64_t minLimitInBb, std::int64_t amountInBb) {
    if (!m_dataModel || !m_dataModel->credentials().isAuthorised())
        return;
    const std::uint64_t me = requesterOf(this);
    if (enabled != m_gameOptions.autoRebuyEnabled)
        m_dataModel->requestCustomOptionsQuery("AutoRebuyEnabled", enabled, me);
    if (minLimitInBb != m_gameOptions.autoRebuyMinLimitInBb)
        m_dataModel->requestCustomOptionsQuery("AutoRebuyMinLimitInBb", minLimitInBb, me);
    if (amountInBb != m_gameOptions.autoRebuyAmountInBb)
        m_dataModel->requestCustomOptionsQuery("AutoRebuyAmountInBb", amountInBb, me);
    m_gameOptions.autoRebuyEnabled = enabled;
    m_gameOptions.autoRebuyMinLimitInBb = minLimitInBb;
    m_gameOptions.autoRebuyAmountInBb = amountInBb;
    m_dataModel->notificationQueue().push(std::make_unique<cdm::CNotification>(77));
}

void CCoreAppManager::setFastTournamentRegistration(bool on) {
    if (!m_dataModel || !m_dataModel->credentials().isAuthorised())
        return;
    CSettings().setInt(detail_accessors::playerKey(*m_dataModel, "FastTournamentRegistration"), on ? 1 : 0);
    m_fastTournamentRegistration = on;
}

void CCoreAppManager::setConsiderReRegisterInSpin(bool on) {
    if (on == m_considerReRegisterInSpin || !m_dataModel)
        return;
    m_considerReRegisterInSpin = on;
    m_dataModel->requestCustomOptionsQuery("ConsiderReRegisterInSpin", on, requesterOf(this));
}

void CCoreAppManager::setDailyResetStatistics(bool on) {
    if (on == m_dailyResetStatistics || !m_dataModel)
        return;
    m_dailyResetStatistics = on;
    m_dataModel->requestCustomOptionsQuery("DailyResetStatistics", on, requesterOf(this));
}

int CCoreAppManager::getPlayerCustomSubRate() const {
    if (!common::CPokerConfiguration::instance()->useCustomPlayerSubrate())
        return -1;
    return m_playerCustomSubRate < 0 ? 0 : m_playerCustomSubRate;
}

void CCoreAppManager::setPlayerCustomSubRate(int rate) {
    if (!common::CPokerConfiguration::instance()->useCustomPlayerSubrate() || rate == m_playerCustomSubRate ||
        !m_dataModel)
        return;
    m_playerCustomSubRate = rate;
    m_dataModel->requestCustomOptionsQuery("PlayerCustomSubRate", static_cast<std::int32_t>(rate), requesterOf(this));
}

void CCoreAppManager::setShowLoginMessage(bool show) {
    if (show == m_showLoginMessage || !m_dataModel)
        return;
    m_showLoginMessage = show;
    m_dataModel->requestCustomOptionsQuery("HideLoginMessage", !show, requesterOf(this));
}

}  // namespace cc
}  // namespace Poker
