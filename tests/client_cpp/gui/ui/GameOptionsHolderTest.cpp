// The player's table options holder: its defaults, its two rules of its own
// (exclusive straddles, auto re-buy through the single setters) and the
// per-player flags and colours.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/config/PokerConfiguration.h"
#include "gui/ui/gameoptionsholder.h"

namespace gameoptionsholdertest {

using Poker::gui::CChangeCashPresets;
using Poker::gui::CGameOptionsHolder;
using Poker::gui::CTableHotKeys;

TEST(GameOptionsHolder, ANewHolderHasThePlayersDefaults) {
    const CGameOptionsHolder holder;
    using Getter = bool (CGameOptionsHolder::*)() const;
    const std::pair<Getter, bool> flags[] = {
        {&CGameOptionsHolder::isAnimation, true},
        {&CGameOptionsHolder::isSound, true},
        {&CGameOptionsHolder::isDisplayBetAmounts, true},
        {&CGameOptionsHolder::isAutoOpenTable, false},
        {&CGameOptionsHolder::isBetOnEnterPressed, true},
        {&CGameOptionsHolder::isDisableStatistics, false},
        {&CGameOptionsHolder::isDontOpenTournLobbyOnStart, false},
        {&CGameOptionsHolder::isMuckLosingHand, false},
        {&CGameOptionsHolder::isAutoPostBlinds, false},
        {&CGameOptionsHolder::isAutoPostAnte, false},
        {&CGameOptionsHolder::isRunItTwice, false},
        {&CGameOptionsHolder::isBankUp, false},
        {&CGameOptionsHolder::isHideOtherPlayersBankUp, false},
        {&CGameOptionsHolder::isActivateWheelEventForRatesSlider, true},
        {&CGameOptionsHolder::isRatesSliderWheelStepEqualBB, true},
        {&CGameOptionsHolder::isShowRatesSliderButtons, true},
        {&CGameOptionsHolder::isDisablePopUpChatMessages, false},
        {&CGameOptionsHolder::isDisableDealerChatMessages, false},
        {&CGameOptionsHolder::isUseFoldAsFastFold, true},
        {&CGameOptionsHolder::isDontConfirmFold, false},
        {&CGameOptionsHolder::isAutoStraddle, false},
        {&CGameOptionsHolder::isNoStraddle, false},
        {&CGameOptionsHolder::isLockTableOrientation, true},
        {&CGameOptionsHolder::isDisplayFlagOnAvatar, true},
        {&CGameOptionsHolder::isPineappleCardsOption, false},
        {&CGameOptionsHolder::isQuickSeatingEnabled, false},
        {&CGameOptionsHolder::isAutoRebuyEnabled, false},
    };
    for (std::size_t i = 0; i < std::size(flags); ++i)
        EXPECT_EQ((holder.*flags[i].first)(), flags[i].second) << "flag #" << i;
    EXPECT_EQ(holder.getAutoRebuyAmountInBb(), 40);
    EXPECT_EQ(holder.getAutoRebuyMinLimitInBb(), 0);
    EXPECT_EQ(holder.getQuickSeatingAmountInBb(), 0);
    EXPECT_EQ(holder.getPlayerChatColor(), 0u);
    EXPECT_EQ(holder.m_chineseLeavedCardsDisplayOption, 1u);
    EXPECT_EQ(holder.m_chinesePocketCardsSortOrder, 0u);
    EXPECT_TRUE(holder.getHiddenAvatarPlayers().empty());
}

TEST(GameOptionsHolder, FundsInBigBlindsFollowTheProductDefault) {
    auto& config = Poker::common::CPokerConfiguration::instance();
    for (bool product : {true, false}) {
        config->setProperty("useTableFundsToBbConversionDefaultEnabled", product);
        const CGameOptionsHolder holder;
        EXPECT_EQ(holder.isConvertTableFundsToBB(), product);
        EXPECT_EQ(holder.isConvertTournamentTableFundsToBB(), product);
    }
}

TEST(GameOptionsHolder, DefaultBetSizeButtonsAndHotKeys) {
    const CChangeCashPresets presets = CGameOptionsHolder().getChangeCashButtons();
    const char* pre[] = {"cbt.min", "cbt.bb", "cbt.bb", "cbt.allin"};
    const char* post[] = {"cbt.min", "cbt.23", "cbt.34", "cbt.allin"};
    const double bb[] = {2.5, 2.5, 3.0, 3.0};
    for (int i = 0; i < CChangeCashPresets::kButtons; ++i) {
        EXPECT_EQ(std::string(presets.m_buttons[i].m_preFlopKey.c_str()), pre[i]) << i;
        EXPECT_EQ(std::string(presets.m_buttons[i].m_postFlopKey.c_str()), post[i]) << i;
        EXPECT_EQ(presets.m_percents[i], 60) << i;
        EXPECT_EQ(presets.m_bbValues[i], bb[i]) << i;
    }

    const CTableHotKeys keys = CGameOptionsHolder().m_tableHotKeys;
    EXPECT_FALSE(keys.m_useHotKeys);
    EXPECT_FALSE(keys.m_useAutoBet);
    EXPECT_FALSE(keys.m_useColoredFrames);
    EXPECT_TRUE(keys.m_useMoveCursorOnActiveTable);
    EXPECT_FALSE(keys.m_activateTableOnMouseMove);
    const std::vector<std::string> sequences = {
        keys.m_checkHotKeySequence.c_str(),  keys.m_foldHotKeySequence.c_str(),
        keys.m_betHotKeySequence.c_str(),    keys.m_callHotKeySequence.c_str(),
        keys.m_allInHotKeySequence.c_str(),  keys.m_incrementBetAmountHotKeySequence.c_str(),
        keys.m_decrementBetAmountHotKeySequence.c_str(), keys.m_tableTileHotKeySequence.c_str(),
        keys.m_tableCascadeHotKeySequence.c_str(), keys.m_extraEntryHotKeySequence.c_str()};
    EXPECT_EQ(sequences, (std::vector<std::string>{"Ctrl+C", "Ctrl+F", "Ctrl+R", "Ctrl+K", "Ctrl+A", "Up", "Down",
                                                    "T", "Q", "Ctrl+S"}));
    // Light grey, opaque; red sits in the low byte.
    for (std::uint32_t colour : {keys.m_activeFrameColor, keys.m_nextFrameColor, keys.m_insistentFrameColor})
        EXPECT_EQ(colour, 0xFFD3D3D3u);
}

TEST(GameOptionsHolder, PresetsWithANotANumberNeverCompareEqual) {
    CChangeCashPresets a;
    CChangeCashPresets b;
    EXPECT_TRUE(a == b);
    b.m_percents[2] = 61;
    EXPECT_TRUE(a != b);
    b = a;
    a.m_bbValues[1] = std::nan("");
    b.m_bbValues[1] = std::nan("");
    EXPECT_FALSE(a == b);

    CTableHotKeys k;
    CTableHotKeys l;
    EXPECT_TRUE(k == l);
    l.m_extraEntryHotKeySequence = "Ctrl+E";
    EXPECT_FALSE(k == l);
}

TEST(GameOptionsHolder, TheStraddleOptionsExcludeEachOther) {
    CGameOptionsHolder holder;
    holder.setNoStraddle(true);
    holder.setAutoStraddle(true);
    EXPECT_TRUE(holder.isAutoStraddle());
    EXPECT_FALSE(holder.isNoStraddle());
    holder.setAutoStraddle(false);
    EXPECT_FALSE(holder.isAutoStraddle());
    EXPECT_FALSE(holder.isNoStraddle()) << "turning one off does not turn the other on";
    holder.setAutoStraddle(true);
    holder.setNoStraddle(true);
    EXPECT_FALSE(holder.isAutoStraddle());
    holder.setNoStraddle(false);
    EXPECT_FALSE(holder.isAutoStraddle());
}

TEST(GameOptionsHolder, PerPlayerFlagsKeepFalseEntriesAndListOnlyFlaggedIds) {
    CGameOptionsHolder holder;
    using Set = void (CGameOptionsHolder::*)(std::uint32_t, bool);
    using Is = bool (CGameOptionsHolder::*)(std::uint32_t) const;
    using List = std::vector<std::uint32_t> (CGameOptionsHolder::*)() const;
    struct Case {
        Set set;
        Is is;
        List list;
    };
    const Case cases[] = {
        {&CGameOptionsHolder::setHidePlayerAvatar, &CGameOptionsHolder::isPlayerAvatarHidden,
         &CGameOptionsHolder::getHiddenAvatarPlayers},
        {&CGameOptionsHolder::setHidePlayerPopupChatMessages, &CGameOptionsHolder::isPlayerPopupChatMessagesHidden,
         &CGameOptionsHolder::getHiddenPopupChatPlayers},
        {&CGameOptionsHolder::setBlockPlayerChatMessages, &CGameOptionsHolder::isPlayerChatMessagesBlocked,
         &CGameOptionsHolder::getBlockedChatPlayers},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_FALSE((holder.*c.is)(7)) << i;
        (holder.*c.set)(7, false);
        EXPECT_FALSE((holder.*c.is)(7)) << i;
        EXPECT_TRUE((holder.*c.list)().empty()) << i;
        (holder.*c.set)(12, true);
        (holder.*c.set)(5, true);
        (holder.*c.set)(7, true);
        (holder.*c.set)(7, false);
        EXPECT_EQ((holder.*c.list)(), (std::vector<std::uint32_t>{5, 12})) << i;
        EXPECT_TRUE((holder.*c.is)(12)) << i;
    }
    EXPECT_FALSE(CGameOptionsHolder().isPlayerChatMessagesBlocked(12)) << "the lists are per holder";
}

TEST(GameOptionsHolder, BacklightColoursAreReplacedAndRemoved) {
    CGameOptionsHolder holder;
    std::uint32_t colour = 99;
    EXPECT_FALSE(holder.getPlayerAvatarBacklight(3, colour));
    EXPECT_EQ(colour, 99u) << "an unknown id leaves the argument alone";
    holder.setPlayerAvatarBacklight(3, 4);
    holder.setPlayerAvatarBacklight(3, 6);
    ASSERT_TRUE(holder.getPlayerAvatarBacklight(3, colour));
    EXPECT_EQ(colour, 6u);
    holder.removePlayerAvatarBacklight(3);
    holder.removePlayerAvatarBacklight(3);
    colour = 99;
    EXPECT_FALSE(holder.getPlayerAvatarBacklight(3, colour));
    EXPECT_EQ(colour, 99u);
}

// An owner that records which setters the holder calls.
struct CRecordingHolder : CGameOptionsHolder {
    void setAutoRebuyEnabled(bool on) override {
        calls.push_back("enabled=" + std::to_string(on));
        CGameOptionsHolder::setAutoRebuyEnabled(on);
    }
    void setAutoRebuyMinLimitInBb(std::int64_t v) override {
        calls.push_back("min=" + std::to_string(v));
        CGameOptionsHolder::setAutoRebuyMinLimitInBb(v);
    }
    void setAutoRebuyAmountInBb(std::int64_t v) override {
        calls.push_back("amount=" + std::to_string(v));
        CGameOptionsHolder::setAutoRebuyAmountInBb(v);
    }
    std::vector<std::string> calls;
};

TEST(GameOptionsHolder, AutoRebuyGoesThroughTheSingleSettersInOrder) {
    CRecordingHolder holder;
    static_cast<CGameOptionsHolder&>(holder).setAutoRebuy(true, 20, 100);
    EXPECT_EQ(holder.calls, (std::vector<std::string>{"enabled=1", "min=20", "amount=100"}));
    EXPECT_TRUE(holder.isAutoRebuyEnabled());
    EXPECT_EQ(holder.getAutoRebuyMinLimitInBb(), 20);
    EXPECT_EQ(holder.getAutoRebuyAmountInBb(), 100);
}

TEST(GameOptionsHolder, StructuredOptionsAreCopiedWhole) {
    CGameOptionsHolder holder;
    CChangeCashPresets presets;
    presets.m_buttons[1].m_postFlopKey = "cbt.percent";
    presets.m_percents[1] = 45;
    holder.setChangeCashButtons(presets);
    presets.m_percents[1] = 10;  // the holder has its own copy
    EXPECT_EQ(holder.getChangeCashButtons().m_percents[1], 45);
    EXPECT_EQ(std::string(holder.getChangeCashButtons().m_buttons[1].m_postFlopKey.c_str()), "cbt.percent");

    CTableHotKeys keys;
    keys.m_useHotKeys = true;
    keys.m_nextFrameColor = 0xFF0000FFu;
    holder.setTableHotKeys(keys);
    EXPECT_TRUE(holder.m_tableHotKeys == keys);
}

}  // namespace gameoptionsholdertest
