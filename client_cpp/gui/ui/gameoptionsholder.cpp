#include "gui/ui/gameoptionsholder.h"

#include "common/config/PokerConfiguration.h"

namespace Poker {
namespace gui {

CChangeCashPresets::CChangeCashPresets()
    : m_buttons{{"cbt.min", "cbt.min"}, {"cbt.bb", "cbt.23"}, {"cbt.bb", "cbt.34"}, {"cbt.allin", "cbt.allin"}},
      m_percents{60, 60, 60, 60},
      m_bbValues{2.5, 2.5, 3.0, 3.0} {}

bool operator==(const CChangeCashPresets& a, const CChangeCashPresets& b) {
    for (int i = 0; i < CChangeCashPresets::kButtons; ++i) {
        if (a.m_buttons[i].m_preFlopKey != b.m_buttons[i].m_preFlopKey ||
            a.m_buttons[i].m_postFlopKey != b.m_buttons[i].m_postFlopKey || a.m_percents[i] != b.m_percents[i] ||
            !(a.m_bbValues[i] == b.m_bbValues[i]))
            return false;
    }
    return true;
}

bool operator==(const CTableHotKeys& a, const CTableHotKeys& b) {
    return a.m_useHotKeys == b.m_useHotKeys && a.m_useAutoBet == b.m_useAutoBet &&
           a.m_useColoredFrames == b.m_useColoredFrames &&
           a.m_useMoveCursorOnActiveTable == b.m_useMoveCursorOnActiveTable &&
           a.m_activateTableOnMouseMove == b.m_activateTableOnMouseMove &&
           a.m_checkHotKeySequence == b.m_checkHotKeySequence && a.m_foldHotKeySequence == b.m_foldHotKeySequence &&
           a.m_betHotKeySequence == b.m_betHotKeySequence && a.m_callHotKeySequence == b.m_callHotKeySequence &&
           a.m_allInHotKeySequence == b.m_allInHotKeySequence &&
           a.m_incrementBetAmountHotKeySequence == b.m_incrementBetAmountHotKeySequence &&
           a.m_decrementBetAmountHotKeySequence == b.m_decrementBetAmountHotKeySequence &&
           a.m_tableTileHotKeySequence == b.m_tableTileHotKeySequence &&
           a.m_tableCascadeHotKeySequence == b.m_tableCascadeHotKeySequence &&
           a.m_extraEntryHotKeySequence == b.m_extraEntryHotKeySequence &&
           a.m_activeFrameColor == b.m_activeFrameColor && a.m_nextFrameColor == b.m_nextFrameColor &&
           a.m_insistentFrameColor == b.m_insistentFrameColor;
}

namespace detail_gameoptionsholder {

bool flagOf(const std::map<std::uint32_t, bool>& flags, std::uint32_t playerId) {
    auto it = flags.find(playerId);
    return it != flags.end() && it->second;
}

std::vector<std::uint32_t> flaggedIds(const std::map<std::uint32_t, bool>& flags) {
    std::vector<std::uint32_t> ids;
    for (const auto& entry : flags)
        if (entry.second)
            ids.push_back(entry.first);
    return ids;
}

}  // namespace detail_gameoptionsholder

CGameOptionsHolder::CGameOptionsHolder() {
    const bool inBigBlinds = common::CPokerConfiguration::instance()->useTableFundsToBbConversionDefaultEnabled();
    m_convertTableFundsToBB = inBigBlinds;
    m_convertTournamentTableFundsToBB = inBigBlinds;
}

CGameOptionsHolder::~CGameOptionsHolder() = default;

bool CGameOptionsHolder::isAnimation() const { return m_animation; }
bool CGameOptionsHolder::isSound() const { return m_sound; }
bool CGameOptionsHolder::isDisplayBetAmounts() const { return m_displayBetAmounts; }
bool CGameOptionsHolder::isAutoOpenTable() const { return m_autoOpenTable; }
bool CGameOptionsHolder::isBetOnEnterPressed() const { return m_betOnEnterPressed; }
bool CGameOptionsHolder::isDisableStatistics() const { return m_disableStatistics; }
bool CGameOptionsHolder::isDontOpenTournLobbyOnStart() const { return m_dontOpenTournLobbyOnStart; }
bool CGameOptionsHolder::isMuckLosingHand() const { return m_muckLosingHand; }
bool CGameOptionsHolder::isAutoPostBlinds() const { return m_autoPostBlinds; }
bool CGameOptionsHolder::isAutoPostAnte() const { return m_autoPostAnte; }
bool CGameOptionsHolder::isRunItTwice() const { return m_runItTwice; }
bool CGameOptionsHolder::isBankUp() const { return m_bankUp; }
bool CGameOptionsHolder::isHideOtherPlayersBankUp() const { return m_hideOtherPlayersBankUp; }
bool CGameOptionsHolder::isActivateWheelEventForRatesSlider() const { return m_activateWheelEventForRatesSlider; }
bool CGameOptionsHolder::isRatesSliderWheelStepEqualBB() const { return m_ratesSliderWheelStepEqualBB; }
bool CGameOptionsHolder::isShowRatesSliderButtons() const { return m_showRatesSliderButtons; }
bool CGameOptionsHolder::isDisablePopUpChatMessages() const { return m_disablePopUpChatMessages; }
bool CGameOptionsHolder::isDisableDealerChatMessages() const { return m_disableDealerChatMessages; }
bool CGameOptionsHolder::isConvertTableFundsToBB() const { return m_convertTableFundsToBB; }
bool CGameOptionsHolder::isConvertTournamentTableFundsToBB() const { return m_convertTournamentTableFundsToBB; }
bool CGameOptionsHolder::isUseFoldAsFastFold() const { return m_useFoldAsFastFold; }
bool CGameOptionsHolder::isDontConfirmFold() const { return m_dontConfirmFold; }
bool CGameOptionsHolder::isAutoStraddle() const { return m_autoStraddle; }
bool CGameOptionsHolder::isNoStraddle() const { return m_noStraddle; }
bool CGameOptionsHolder::isLockTableOrientation() const { return m_lockTableOrientation; }
bool CGameOptionsHolder::isDisplayFlagOnAvatar() const { return m_displayFlagOnAvatar; }
bool CGameOptionsHolder::isPineappleCardsOption() const { return m_pineappleCardsOption; }
bool CGameOptionsHolder::isQuickSeatingEnabled() const { return m_quickSeatingEnabled; }
bool CGameOptionsHolder::isAutoRebuyEnabled() const { return m_autoRebuyEnabled; }

void CGameOptionsHolder::setAnimation(bool on) { m_animation = on; }
void CGameOptionsHolder::setSound(bool on) { m_sound = on; }
void CGameOptionsHolder::setDisplayBetAmounts(bool on) { m_displayBetAmounts = on; }
void CGameOptionsHolder::setAutoOpenTable(bool on) { m_autoOpenTable = on; }
void CGameOptionsHolder::setBetOnEnterPressed(bool on) { m_betOnEnterPressed = on; }
void CGameOptionsHolder::setDisableStatistics(bool on) { m_disableStatistics = on; }
void CGameOptionsHolder::setDontOpenTournLobbyOnStart(bool on) { m_dontOpenTournLobbyOnStart = on; }
void CGameOptionsHolder::setMuckLosingHand(bool on) { m_muckLosingHand = on; }
void CGameOptionsHolder::setAutoPostBlinds(bool on) { m_autoPostBlinds = on; }
void CGameOptionsHolder::setAutoPostAnte(bool on) { m_autoPostAnte = on; }
void CGameOptionsHolder::setRunItTwice(bool on) { m_runItTwice = on; }
void CGameOptionsHolder::setBankUp(bool on) { m_bankUp = on; }
void CGameOptionsHolder::setHideOtherPlayersBankUp(bool on) { m_hideOtherPlayersBankUp = on; }
void CGameOptionsHolder::setActivateWheelEventForRatesSlider(bool on) { m_activateWheelEventForRatesSlider = on; }
void CGameOptionsHolder::setRatesSliderWheelStepEqualBB(bool on) { m_ratesSliderWheelStepEqualBB = on; }
void CGameOptionsHolder::setShowRatesSliderButtons(bool on) { m_showRatesSliderButtons = on; }
void CGameOptionsHolder::setDisablePopUpChatMessages(bool on) { m_disablePopUpChatMessages = on; }
void CGameOptionsHolder::setDisableDealerChatMessages(bool on) { m_disableDealerChatMessages = on; }
void CGameOptionsHolder::setConvertTableFundsToBBOption(bool on) { m_convertTableFundsToBB = on; }
void CGameOptionsHolder::setConvertTournamentTableFundsToBBOption(bool on) { m_convertTournamentTableFundsToBB = on; }
void CGameOptionsHolder::setUseFoldAsFastFold(bool on) { m_useFoldAsFastFold = on; }
void CGameOptionsHolder::setDontConfirmFold(bool on) { m_dontConfirmFold = on; }
void CGameOptionsHolder::setLockTableOrientation(bool on) { m_lockTableOrientation = on; }
void CGameOptionsHolder::setDisplayFlagOnAvatar(bool on) { m_displayFlagOnAvatar = on; }
void CGameOptionsHolder::setPineappleCardsOption(bool on) { m_pineappleCardsOption = on; }
void CGameOptionsHolder::setQuickSeatingEnabled(bool on) { m_quickSeatingEnabled = on; }
void CGameOptionsHolder::setAutoRebuyEnabled(bool on) { m_autoRebuyEnabled = on; }

CChangeCashPresets& CGameOptionsHolder::getChangeCashButtons() { return m_changeCashButtons; }
const CChangeCashPresets& CGameOptionsHolder::getChangeCashButtons() const { return m_changeCashButtons; }
const std::uint32_t& CGameOptionsHolder::getPlayerChatColor() const { return m_playerChatColor; }
std::int64_t CGameOptionsHolder::getQuickSeatingAmountInBb() const { return m_quickSeatingAmountInBb; }
std::int64_t CGameOptionsHolder::getAutoRebuyMinLimitInBb() const { return m_autoRebuyMinLimitInBb; }
std::int64_t CGameOptionsHolder::getAutoRebuyAmountInBb() const { return m_autoRebuyAmountInBb; }

bool CGameOptionsHolder::isPlayerAvatarHidden(std::uint32_t playerId) const {
    return detail_gameoptionsholder::flagOf(m_hiddenAvatars, playerId);
}

bool CGameOptionsHolder::isPlayerPopupChatMessagesHidden(std::uint32_t playerId) const {
    return detail_gameoptionsholder::flagOf(m_hiddenPopupChat, playerId);
}

bool CGameOptionsHolder::isPlayerChatMessagesBlocked(std::uint32_t playerId) const {
    return detail_gameoptionsholder::flagOf(m_blockedChat, playerId);
}

bool CGameOptionsHolder::getPlayerAvatarBacklight(std::uint32_t playerId, std::uint32_t& colourIndex) const {
    auto it = m_avatarBacklights.find(playerId);
    if (it == m_avatarBacklights.end())
        return false;
    colourIndex = it->second;
    return true;
}

void CGameOptionsHolder::setChangeCashButtons(const CChangeCashPresets& presets) { m_changeCashButtons = presets; }
void CGameOptionsHolder::setHidePlayerAvatar(std::uint32_t playerId, bool hidden) {
    m_hiddenAvatars[playerId] = hidden;
}

void CGameOptionsHolder::setHidePlayerPopupChatMessages(std::uint32_t playerId, bool hidden) {
    m_hiddenPopupChat[playerId] = hidden;
}

void CGameOptionsHolder::setBlockPlayerChatMessages(std::uint32_t playerId, bool blocked) {
    m_blockedChat[playerId] = blocked;
}

void CGameOptionsHolder::setPlayerAvatarBacklight(std::uint32_t playerId, const std::uint32_t& colourIndex) {
    m_avatarBacklights[playerId] = colourIndex;
}

void CGameOptionsHolder::removePlayerAvatarBacklight(std::uint32_t playerId) { m_avatarBacklights.erase(playerId); }
void CGameOptionsHolder::setTableHotKeys(const CTableHotKeys& hotKeys) { m_tableHotKeys = hotKeys; }
void CGameOptionsHolder::setChineseLeavedCardsDisplayOption(std::uint32_t option) {
    m_chineseLeavedCardsDisplayOption = option;
}
void CGameOptionsHolder::setChinesePocketCardsSortOrder(std::uint32_t order) { m_chinesePocketCardsSortOrder = order; }

void CGameOptionsHolder::setAutoStraddle(bool on) {
    m_autoStraddle = on;
    if (on)
        m_noStraddle = false;
}

void CGameOptionsHolder::setNoStraddle(bool on) {
    m_noStraddle = on;
    if (on)
        m_autoStraddle = false;
}

void CGameOptionsHolder::setPlayerChatColor(const std::uint32_t& colour) { m_playerChatColor = colour; }
void CGameOptionsHolder::setQuickSeatingAmountInBb(std::int64_t amount) { m_quickSeatingAmountInBb = amount; }
void CGameOptionsHolder::setAutoRebuyMinLimitInBb(std::int64_t limit) { m_autoRebuyMinLimitInBb = limit; }
void CGameOptionsHolder::setAutoRebuyAmountInBb(std::int64_t amount) { m_autoRebuyAmountInBb = amount; }

void CGameOptionsHolder::setAutoRebuy(bool enabled, std::int64_t minLimitInBb, std::int64_t amountInBb) {
    setAutoRebuyEnabled(enabled);
    setAutoRebuyMinLimitInBb(minLimitInBb);
    setAutoRebuyAmountInBb(amountInBb);
}

std::vector<std::uint32_t> CGameOptionsHolder::getHiddenAvatarPlayers() const {
    return detail_gameoptionsholder::flaggedIds(m_hiddenAvatars);
}

std::vector<std::uint32_t> CGameOptionsHolder::getHiddenPopupChatPlayers() const {
    return detail_gameoptionsholder::flaggedIds(m_hiddenPopupChat);
}

std::vector<std::uint32_t> CGameOptionsHolder::getBlockedChatPlayers() const {
    return detail_gameoptionsholder::flaggedIds(m_blockedChat);
}

}  // namespace gui
}  // namespace Poker
