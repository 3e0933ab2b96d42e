#pragma once

// The player's table options as every object that keeps or shows them holds
// them: the application manager's master copy, each table window's copy, the
// options pages. The holder only stores; owners that must save, send or
// redraw override the setters. Its own rules: the two straddle options
// exclude each other, and the combined auto re-buy setter goes through the
// three single setters so that an owner's overrides see each of them.
// GUI thread only.

#include <cstdint>
#include <map>
#include <vector>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace gui {

// The four bet-size buttons of a table window: per button a button type key
// before the flop and one after it ("cbt.min", "cbt.bb", "cbt.23", …), the
// pot percentage used by "cbt.percent" and the big-blind count used by
// "cbt.bb".
struct CChangeCashPresets {
    struct Button {
        tvl::base::CStringUtf8 m_preFlopKey;
        tvl::base::CStringUtf8 m_postFlopKey;
    };
    static constexpr int kButtons = 4;

    CChangeCashPresets();

    Button m_buttons[kButtons];
    std::int32_t m_percents[kButtons];
    double m_bbValues[kButtons];
};

// Two presets are equal when every field is; big-blind counts compare as
// doubles, so a NaN never equals anything.
bool operator==(const CChangeCashPresets& a, const CChangeCashPresets& b);
inline bool operator!=(const CChangeCashPresets& a, const CChangeCashPresets& b) { return !(a == b); }

// The table hot keys. Sequences are Qt key sequences in the native text
// form; colours have red in the low byte, then green, blue and alpha.
struct CTableHotKeys {
    static constexpr std::uint32_t kDefaultFrameColor = 0xFFD3D3D3u;  // light grey, opaque

    bool m_useHotKeys = false;
    bool m_useAutoBet = false;
    bool m_useColoredFrames = false;
    bool m_useMoveCursorOnActiveTable = true;
    bool m_activateTableOnMouseMove = false;
    tvl::base::CStringUtf8 m_checkHotKeySequence{"Ctrl+C"};
    tvl::base::CStringUtf8 m_foldHotKeySequence{"Ctrl+F"};
    tvl::base::CStringUtf8 m_betHotKeySequence{"Ctrl+R"};
    tvl::base::CStringUtf8 m_callHotKeySequence{"Ctrl+K"};
    tvl::base::CStringUtf8 m_allInHotKeySequence{"Ctrl+A"};
    tvl::base::CStringUtf8 m_incrementBetAmountHotKeySequence{"Up"};
    tvl::base::CStringUtf8 m_decrementBetAmountHotKeySequence{"Down"};
    tvl::base::CStringUtf8 m_tableTileHotKeySequence{"T"};
    tvl::base::CStringUtf8 m_tableCascadeHotKeySequence{"Q"};
    tvl::base::CStringUtf8 m_extraEntryHotKeySequence{"Ctrl+S"};
    std::uint32_t m_activeFrameColor = kDefaultFrameColor;
    std::uint32_t m_nextFrameColor = kDefaultFrameColor;
    std::uint32_t m_insistentFrameColor = kDefaultFrameColor;
};

bool operator==(const CTableHotKeys& a, const CTableHotKeys& b);
inline bool operator!=(const CTableHotKeys& a, const CTableHotKeys& b) { return !(a == b); }

class CGameOptionsHolder {
public:
    // The defaults of a new player; the two funds-in-big-blinds options take
    // the product's useTableFundsToBbConversionDefaultEnabled.
    CGameOptionsHolder();
    virtual ~CGameOptionsHolder();

    CGameOptionsHolder(const CGameOptionsHolder&) = default;
    CGameOptionsHolder& operator=(const CGameOptionsHolder&) = default;

    virtual bool isAnimation() const;
    virtual bool isSound() const;
    virtual bool isDisplayBetAmounts() const;
    virtual bool isAutoOpenTable() const;
    virtual bool isBetOnEnterPressed() const;
    virtual bool isDisableStatistics() const;
    virtual bool isDontOpenTournLobbyOnStart() const;
    virtual bool isMuckLosingHand() const;
    virtual bool isAutoPostBlinds() const;
    virtual bool isAutoPostAnte() const;
    virtual bool isRunItTwice() const;
    virtual bool isBankUp() const;
    virtual bool isHideOtherPlayersBankUp() const;
    virtual bool isActivateWheelEventForRatesSlider() const;
    virtual bool isRatesSliderWheelStepEqualBB() const;
    virtual bool isShowRatesSliderButtons() const;
    virtual CChangeCashPresets& getChangeCashButtons();
    virtual const CChangeCashPresets& getChangeCashButtons() const;
    virtual bool isPlayerAvatarHidden(std::uint32_t playerId) const;
    virtual bool isDisablePopUpChatMessages() const;
    virtual bool isDisableDealerChatMessages() const;
    virtual bool isPlayerPopupChatMessagesHidden(std::uint32_t playerId) const;
    virtual bool isPlayerChatMessagesBlocked(std::uint32_t playerId) const;
    // True with the colour index copied out for a known player; false
    // leaves colourIndex untouched.
    virtual bool getPlayerAvatarBacklight(std::uint32_t playerId, std::uint32_t& colourIndex) const;
    virtual bool isConvertTableFundsToBB() const;
    virtual bool isConvertTournamentTableFundsToBB() const;
    virtual bool isUseFoldAsFastFold() const;
    virtual bool isDontConfirmFold() const;
    virtual bool isAutoStraddle() const;
    virtual bool isNoStraddle() const;
    // Pineapple hold'em: discard the chosen card automatically.
    virtual bool isAutoDiscard() const { return m_autoDiscard; }
    virtual bool isLockTableOrientation() const;
    virtual const std::uint32_t& getPlayerChatColor() const;
    virtual bool isDisplayFlagOnAvatar() const;
    virtual bool isPineappleCardsOption() const;
    virtual bool isQuickSeatingEnabled() const;
    virtual std::int64_t getQuickSeatingAmountInBb() const;
    virtual bool isAutoRebuyEnabled() const;
    virtual std::int64_t getAutoRebuyMinLimitInBb() const;
    virtual std::int64_t getAutoRebuyAmountInBb() const;

    virtual void setAnimation(bool on);
    virtual void setSound(bool on);
    virtual void setDisplayBetAmounts(bool on);
    virtual void setAutoOpenTable(bool on);
    virtual void setBetOnEnterPressed(bool on);
    virtual void setDisableStatistics(bool on);
    virtual void setDontOpenTournLobbyOnStart(bool on);
    virtual void setMuckLosingHand(bool on);
    virtual void setAutoPostBlinds(bool on);
    virtual void setAutoPostAnte(bool on);
    virtual void setRunItTwice(bool on);
    virtual void setBankUp(bool on);
    virtual void setHideOtherPlayersBankUp(bool on);
    virtual void setActivateWheelEventForRatesSlider(bool on);
    virtual void setRatesSliderWheelStepEqualBB(bool on);
    virtual void setShowRatesSliderButtons(bool on);
    virtual void setChangeCashButtons(const CChangeCashPresets& presets);
    // The per-player flags keep false entries: an id set to false is known
    // but not flagged.
    virtual void setHidePlayerAvatar(std::uint32_t playerId, bool hidden);
    virtual void setDisablePopUpChatMessages(bool on);
    virtual void setDisableDealerChatMessages(bool on);
    virtual void setHidePlayerPopupChatMessages(std::uint32_t playerId, bool hidden);
    virtual void setBlockPlayerChatMessages(std::uint32_t playerId, bool blocked);
    virtual void setPlayerAvatarBacklight(std::uint32_t playerId, const std::uint32_t& colourIndex);
    virtual void removePlayerAvatarBacklight(std::uint32_t playerId);
    virtual void setConvertTableFundsToBBOption(bool on);
    virtual void setConvertTournamentTableFundsToBBOption(bool on);
    virtual void setTableHotKeys(const CTableHotKeys& hotKeys);
    virtual void setChineseLeavedCardsDisplayOption(std::uint32_t option);
    virtual void setChinesePocketCardsSortOrder(std::uint32_t order);
    virtual void setUseFoldAsFastFold(bool on);
    virtual void setDontConfirmFold(bool on);
    // Turning one straddle option on turns the other off; turning one off
    // leaves the other alone.
    virtual void setAutoStraddle(bool on);
    virtual void setNoStraddle(bool on);
    virtual void setAutoDiscard(bool on) { m_autoDiscard = on; }
    virtual void setLockTableOrientation(bool on);
    virtual void setPlayerChatColor(const std::uint32_t& colour);
    virtual void setDisplayFlagOnAvatar(bool on);
    virtual void setPineappleCardsOption(bool on);
    virtual void setQuickSeatingEnabled(bool on);
    virtual void setQuickSeatingAmountInBb(std::int64_t amount);
    virtual void setAutoRebuyEnabled(bool on);
    virtual void setAutoRebuyMinLimitInBb(std::int64_t limit);
    virtual void setAutoRebuyAmountInBb(std::int64_t amount);
    // setAutoRebuyEnabled, setAutoRebuyMinLimitInBb, setAutoRebuyAmountInBb,
    // in this order, through the virtual table.
    virtual void setAutoRebuy(bool enabled, std::int64_t minLimitInBb, std::int64_t amountInBb);

    // The ids flagged true, ascending; for saving.
    std::vector<std::uint32_t> getHiddenAvatarPlayers() const;
    std::vector<std::uint32_t> getHiddenPopupChatPlayers() const;
    std::vector<std::uint32_t> getBlockedChatPlayers() const;

    // Read directly by the table windows (no virtual getters).
    CTableHotKeys m_tableHotKeys;
    std::uint32_t m_chineseLeavedCardsDisplayOption = 1;
    std::uint32_t m_chinesePocketCardsSortOrder = 0;

protected:
    bool m_animation = true;
    bool m_sound = true;
    bool m_displayBetAmounts = true;
    bool m_autoOpenTable = false;
    bool m_betOnEnterPressed = true;
    bool m_disableStatistics = false;
    bool m_dontOpenTournLobbyOnStart = false;
    bool m_muckLosingHand = false;
    bool m_autoPostBlinds = false;
    bool m_autoPostAnte = false;
    bool m_runItTwice = false;
    bool m_bankUp = false;
    bool m_hideOtherPlayersBankUp = false;
    bool m_activateWheelEventForRatesSlider = true;
    bool m_ratesSliderWheelStepEqualBB = true;
    bool m_showRatesSliderButtons = true;
    bool m_disablePopUpChatMessages = false;
    bool m_disableDealerChatMessages = false;
    bool m_convertTableFundsToBB = false;
    bool m_convertTournamentTableFundsToBB = false;
    bool m_useFoldAsFastFold = true;
    bool m_dontConfirmFold = false;
    bool m_autoStraddle = false;
    bool m_autoDiscard = false;
    bool m_noStraddle = false;
    bool m_lockTableOrientation = true;
    std::uint32_t m_playerChatColor = 0;
    bool m_displayFlagOnAvatar = true;
    bool m_pineappleCardsOption = false;
    bool m_quickSeatingEnabled = false;
    std::int64_t m_quickSeatingAmountInBb = 0;
    bool m_autoRebuyEnabled = false;
    std::int64_t m_autoRebuyMinLimitInBb = 0;
    std::int64_t m_autoRebuyAmountInBb = 40;
    CChangeCashPresets m_changeCashButtons;
    std::map<std::uint32_t, bool> m_hiddenAvatars;
    std::map<std::uint32_t, bool> m_hiddenPopupChat;
    std::map<std::uint32_t, bool> m_blockedChat;
    std::map<std::uint32_t, std::uint32_t> m_avatarBacklights;
};

}  // namespace gui
}  // namespace Poker
