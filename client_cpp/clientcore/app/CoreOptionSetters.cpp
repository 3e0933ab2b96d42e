// The core's option setters: a change of a table option made anywhere in the
// client also reaches the server or the settings store.

#include <sstream>

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/LocalData.h"
#include "clientcore/app/PlayerOptionFields.h"
#include "common/config/PokerConfiguration.h"
#include "common/datetime/DateTime.h"
#include "common/records/PromotionRecords.h"
#include "scl/base/sclcolor.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cc {

using tvl::base::formatArg;

namespace detail_setters {

bool loggedIn(const std::unique_ptr<cdm::CClientDataModel>& model) {
    return model && model->credentials().isAuthorised();
}

tvl::base::CStringUtf8 backlightKey(std::uint32_t playerId) {
    return tvl::base::CStringUtf8("player_avatar_backlight_") + tvl::base::CStringUtf8::fromUInt32(playerId);
}

}  // namespace detail_setters

#define TVL_SERVER_BOOL(setter, getter, key)      \
    void CCoreAppManager::setter(bool value) {     \
        if (sendServerBool(key, value, getter()))  \
            gui::CGameOptionsHolder::setter(value); \
    }
#include "clientcore/app/ServerBoolOptions.def"
#undef TVL_SERVER_BOOL

bool CCoreAppManager::sendServerBool(const char* key, bool value, bool current) {
    if (!detail_setters::loggedIn(m_dataModel))
        return false;
    if (value == current) {
        // A value still kept under the old global key is handed to the server.
        if (CSettings().contains(key))
            m_dataModel->requestCustomOptionsQuery(key, value, requesterOf(this));
        return false;
    }
    m_dataModel->requestCustomOptionsQuery(key, value, requesterOf(this));
    return true;
}

void CCoreAppManager::sendStraddles(bool autoChanged, bool noChanged) {
    if (autoChanged)
        m_dataModel->requestCustomOptionsQuery("AutoStraddle", isAutoStraddle(), requesterOf(this));
    if (noChanged)
        m_dataModel->requestCustomOptionsQuery("NoStraddle", isNoStraddle(), requesterOf(this));
}

void CCoreAppManager::setAutoStraddle(bool value) {
    if (!detail_setters::loggedIn(m_dataModel) || value == isAutoStraddle())
        return;
    const bool otherBefore = isNoStraddle();
    gui::CGameOptionsHolder::setAutoStraddle(value);
    sendStraddles(true, otherBefore != isNoStraddle());
}

void CCoreAppManager::setNoStraddle(bool value) {
    if (!detail_setters::loggedIn(m_dataModel) || value == isNoStraddle())
        return;
    const bool otherBefore = isAutoStraddle();
    gui::CGameOptionsHolder::setNoStraddle(value);
    sendStraddles(otherBefore != isAutoStraddle(), true);
}

void CCoreAppManager::setChangeCashButtons(const gui::CChangeCashPresets& presets) {
    if (!detail_setters::loggedIn(m_dataModel))
        return;
    const gui::CChangeCashPresets before = getChangeCashButtons();
    gui::CGameOptionsHolder::setChangeCashButtons(presets);
    CSettings settings;
    const std::uint64_t me = requesterOf(this);
    for (const playeroptions::CChangeCashField& field : playeroptions::changeCashFields()) {
        if (playeroptions::sameField(before, presets, field) && !settings.contains(field.key))
            continue;
        const int i = field.button;
        switch (field.kind) {
        case playeroptions::FieldKind::Unsigned:
            m_dataModel->requestCustomOptionsQuery(field.key, static_cast<std::uint32_t>(presets.m_percents[i]), me);
            break;
        case playeroptions::FieldKind::Double:
            m_dataModel->requestCustomOptionsQuery(field.key, presets.m_bbValues[i], me);
            break;
        default:
            m_dataModel->requestCustomOptionsQuery(field.key, playeroptions::fieldText(presets, field), me);
            break;
        }
    }
}

void CCoreAppManager::setTableHotKeys(const gui::CTableHotKeys& hotKeys) {
    if (!detail_setters::loggedIn(m_dataModel))
        return;
    const gui::CTableHotKeys before = m_tableHotKeys;
    gui::CGameOptionsHolder::setTableHotKeys(hotKeys);
    updateTableHotKeys();
    CSettings settings;
    for (const playeroptions::CHotKeyField& field : playeroptions::hotKeyFields()) {
        if (playeroptions::sameField(before, hotKeys, field) && !settings.contains(field.key))
            continue;
        if (field.kind == playeroptions::FieldKind::Bool)
            m_dataModel->requestCustomOptionsQuery(field.key, hotKeys.*field.flag, requesterOf(this));
        else
            m_dataModel->requestCustomOptionsQuery(field.key, playeroptions::fieldText(hotKeys, field),
                                                   requesterOf(this));
    }
}

void CCoreAppManager::storePlayerList(const char* list, const std::vector<std::uint32_t>& ids) {
    std::ostringstream text;
    const char* separator = "";
    for (std::uint32_t id : ids) {
        text << separator << id;
        separator = ",";
    }
    const std::uint32_t owner = m_dataModel ? m_dataModel->playerData().getPlayerId() : 0;
    CSettings().setString(formatArg("%1/%2/%3", "PlayerSpecificOptions", std::to_string(owner).c_str(), list),
                          text.str().c_str());
}

void CCoreAppManager::setHidePlayerAvatar(std::uint32_t playerId, bool hidden) {
    gui::CGameOptionsHolder::setHidePlayerAvatar(playerId, hidden);
    storePlayerList("HidePlayerAvatar", getHiddenAvatarPlayers());
}

void CCoreAppManager::setHidePlayerPopupChatMessages(std::uint32_t playerId, bool hidden) {
    gui::CGameOptionsHolder::setHidePlayerPopupChatMessages(playerId, hidden);
    storePlayerList("HidePlayerPopupChatMessages", getHiddenPopupChatPlayers());
}

void CCoreAppManager::setBlockPlayerChatMessages(std::uint32_t playerId, bool blocked) {
    gui::CGameOptionsHolder::setBlockPlayerChatMessages(playerId, blocked);
    storePlayerList("BlockPlayerChatMessages", getBlockedChatPlayers());
}

void CCoreAppManager::setPlayerAvatarBacklight(std::uint32_t playerId, const std::uint32_t& colour) {
    gui::CGameOptionsHolder::setPlayerAvatarBacklight(playerId, colour);
    if (m_dataModel)
        m_dataModel->requestCustomOptionsQuery(detail_setters::backlightKey(playerId),
                                               utils::colorToHexString(colour, true), requesterOf(this));
}

void CCoreAppManager::removePlayerAvatarBacklight(std::uint32_t playerId) {
    gui::CGameOptionsHolder::removePlayerAvatarBacklight(playerId);
    if (m_dataModel)
        m_dataModel->requestRemoveCustomOption(detail_setters::backlightKey(playerId), requesterOf(this));
}

void CCoreAppManager::setChineseLeavedCardsDisplayOption(std::uint32_t option) {
    gui::CGameOptionsHolder::setChineseLeavedCardsDisplayOption(option);
    CSettings().setInt("ChineseLeavedCardsDisplayOption", static_cast<int>(option));
}

void CCoreAppManager::setChinesePocketCardsSortOrder(std::uint32_t order) {
    gui::CGameOptionsHolder::setChinesePocketCardsSortOrder(order);
    CSettings().setInt("ChinesePocketCardsSortOrder", static_cast<int>(order));
}

void CCoreAppManager::setPlayerChatColor(const std::uint32_t& colour) {
    if (colour == getPlayerChatColor() || !detail_setters::loggedIn(m_dataModel))
        return;
    if (!m_dataModel->getCurrentPlayerLevelInfo().allowChangeChatColor())
        return;
    gui::CGameOptionsHolder::setPlayerChatColor(colour);
    m_dataModel->requestCustomOptionsQuery("PlayerChatColor", utils::colorToHexString(colour, false),
                                           requesterOf(this));
}

void CCoreAppManager::setDisplayFlagOnAvatar(bool on) {
    if (on == isDisplayFlagOnAvatar())
        return;
    gui::CGameOptionsHolder::setDisplayFlagOnAvatar(on);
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
    auto stored = [&settings](const char* key, bool& value) {
        if (!settings.contains(key))
            return false;
        value = settings.value(key).toBool();
        return true;
    };
    // Loading calls the holder's own setters: nothing goes to the server.
    bool value = false;
#define TVL_GAME_OPTION(key, option)                             \
    if (stored(#key, value))                                     \
        gui::CGameOptionsHolder::set##key(value);                \
    else if (server)                                             \
        gui::CGameOptionsHolder::set##key(server->getBool(EMiniOption::option));
#define TVL_GAME_OPTION_FIXED(key, fallback) \
    gui::CGameOptionsHolder::set##key(stored(#key, value) ? value : (fallback));
#define TVL_GAME_OPTION_KEPT(key) \
    if (stored(#key, value))      \
        gui::CGameOptionsHolder::set##key(value);
#define TVL_GAME_OPTION_KEPT_VIRTUAL(key) \
    if (stored(#key, value))              \
        set##key(value);
#include "clientcore/app/GameOptionsTable.def"
#undef TVL_GAME_OPTION
#undef TVL_GAME_OPTION_FIXED
#undef TVL_GAME_OPTION_KEPT
#undef TVL_GAME_OPTION_KEPT_VIRTUAL
    if (settings.contains("ChineseLeavedCardsDisplayOption"))
        gui::CGameOptionsHolder::setChineseLeavedCardsDisplayOption(
            static_cast<std::uint32_t>(settings.getInt("ChineseLeavedCardsDisplayOption", 1)));
    if (settings.contains("ChinesePocketCardsSortOrder"))
        gui::CGameOptionsHolder::setChinesePocketCardsSortOrder(
            static_cast<std::uint32_t>(settings.getInt("ChinesePocketCardsSortOrder", 0)));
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
    gui::CGameOptionsHolder::setQuickSeatingEnabled(enabled);
}

void CCoreAppManager::setQuickSeatingAmountInBb(std::int64_t amount) {
    if (!m_dataModel || !m_dataModel->credentials().isAuthorised())
        return;
    CSettings().setInt(detail_accessors::playerKey(*m_dataModel, "QuickSeatingAmountInBb"), static_cast<int>(amount));
    gui::CGameOptionsHolder::setQuickSeatingAmountInBb(amount);
}

void CCoreAppManager::setAutoRebuy(bool enabled, std::int64_t minLimitInBb, std::int64_t amountInBb) {
    if (!m_dataModel || !m_dataModel->credentials().isAuthorised())
        return;
    const std::uint64_t me = requesterOf(this);
    if (enabled != isAutoRebuyEnabled())
        m_dataModel->requestCustomOptionsQuery("AutoRebuyEnabled", enabled, me);
    if (minLimitInBb != getAutoRebuyMinLimitInBb())
        m_dataModel->requestCustomOptionsQuery("AutoRebuyMinLimitInBb", minLimitInBb, me);
    if (amountInBb != getAutoRebuyAmountInBb())
        m_dataModel->requestCustomOptionsQuery("AutoRebuyAmountInBb", amountInBb, me);
    gui::CGameOptionsHolder::setAutoRebuyEnabled(enabled);
    gui::CGameOptionsHolder::setAutoRebuyMinLimitInBb(minLimitInBb);
    gui::CGameOptionsHolder::setAutoRebuyAmountInBb(amountInBb);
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
