// The quick bet-amount buttons of a poker table: loading from the skin, the
// presets, the amount and caption of each type, the fall-backs to all-in and
// what the player sees of them.

#include <gtest/gtest.h>

#include "client_cpp/forms/table/TableStakeSupport.h"
#include "forms/table/TableQuickBetButtons.h"
#include "support/ExceptionText.h"
#include "tvl/Core/Exception.h"

using Poker::forms::CChangeCashButtons;
using Poker::gui::IChangeCashButton;
using staketest::CDecisionFacts;
using staketest::CStakeTable;
using staketest::CSwitch;
using staketest::textOf;
using tvl::base::CStringUtf8;

namespace {

struct CClicks : Poker::scl::IButtonEvents {
    void buttonClicked(Poker::scl::IButton*) override {}
};

Poker::scl::IWindow* win(CChangeCashButtons& row, std::size_t i) { return Poker::scl::WIN(row.buttons().at(i).get()); }

struct QuickBetButtons : ::testing::Test {
    void SetUp() override { dlgtest::app(); }
    CClicks clicks;
};

}  // namespace

TEST_F(QuickBetButtons, OneButtonPerSkinNodeWithItsIdAndFewerAfterASmallerSkin) {
    CStakeTable t(staketest::table('U'));
    CChangeCashButtons row(&t.dialog, &clicks, &t.options.getChangeCashButtons(), &t.helper);
    row.loadButtons(t.loader, "/table");
    ASSERT_EQ(3u, row.buttons().size());
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(12501 + static_cast<int>(i), win(row, i)->getCtrlId());
        // Bound hidden: an update decides what is shown.
        EXPECT_TRUE(win(row, i)->isHidden());
    }
    IChangeCashButton* first = row.buttons()[0].get();
    row.loadButtons(t.loader, "/table_one");
    ASSERT_EQ(1u, row.buttons().size());
    EXPECT_EQ(first, row.buttons()[0].get()) << "the first button is bound again, not made anew";
}

TEST_F(QuickBetButtons, PresetsOfTheWrongPhaseAreRefusedWithTheirMessages) {
    CStakeTable t(staketest::table('U'));
    CChangeCashButtons row(&t.dialog, &clicks, &t.options.getChangeCashButtons(), &t.helper);
    row.loadButtons(t.loader, "/table");
    t.presets(0, "cbt.min", "cbt.12");
    t.presets(1, "cbt.12", "cbt.12");
    EXPECT_EQ("IChangeCashButton::setPreFlopType: Wrong pre-flop type",
              testsupport::whatOf<tvl::base::ELogicError>([&] { row.applySettings(); }));
    // The button before the bad preset took its own.
    EXPECT_EQ(Poker::gui::cbt12, row.buttons()[0]->getPostFlopType());
    t.presets(1, "cbt.min", "cbt.bb");
    EXPECT_EQ("IChangeCashButton::setPostFlopType: Wrong post-flop type",
              testsupport::whatOf<tvl::base::ELogicError>([&] { row.applySettings(); }));
}

TEST_F(QuickBetButtons, AmountEnabledStateAndCaptionPerType) {
    struct Case {
        const char* label;
        std::int32_t potType;
        const char* preset;  // the same for both phases when allowed in both
        CDecisionFacts facts;
        bool enabled;
        const char* caption;
    };
    CDecisionFacts allInFits;
    allInFits.stack = 500;
    allInFits.maxRaise = 500;
    CDecisionFacts allInShort = allInFits;
    allInShort.stack = 600;
    CDecisionFacts halfPot;
    halfPot.pot = 301;
    halfPot.boardCards = 3;
    halfPot.minRaise = 100;
    CDecisionFacts halfPotLow = halfPot;
    halfPotLow.step = 200;  // a bet: the step is the lower bound
    CDecisionFacts potShort;
    potShort.stack = 300;
    potShort.pot = 400;
    potShort.call = 50;
    potShort.raise = true;
    CDecisionFacts potLimit;
    potLimit.call = 40;
    potLimit.maxRaise = 240;
    potLimit.pot = 9999;  // a pot-limit table takes what it may raise, not the pot
    potLimit.raise = true;
    const Case cases[] = {
        {"all-in the stack covers at no limit", 'U', "cbt.allin", allInFits, true, "All-in 500"},
        {"all-in the stack exceeds at no limit", 'U', "cbt.allin", allInShort, false, "All-in 500"},
        {"all-in is never offered at fixed limit", 'F', "cbt.allin", allInFits, false, "All-in 500"},
        {"a pot fraction is truncated", 'U', "cbt.12", halfPot, true, "1/2 150"},
        {"a pot fraction below the lower bound shows the bound", 'U', "cbt.12", halfPotLow, true, "1/2 200"},
        {"the pot the stack cannot pay is disabled", 'U', "cbt.bank", potShort, false, "Pot 300"},
        {"the pot at pot limit", 'P', "cbt.bank", potLimit, true, "Pot 240"},
        {"the minimum raise", 'U', "cbt.min", potShort, true, "Min 40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CStakeTable t(staketest::table(c.potType));
        CChangeCashButtons row(&t.dialog, &clicks, &t.options.getChangeCashButtons(), &t.helper);
        row.loadButtons(t.loader, "/table_one");
        const bool postFlopOnly = std::string(c.preset) == "cbt.12";
        t.presets(0, postFlopOnly ? "cbt.min" : c.preset, c.preset);
        row.markDirty();
        t.play(c.facts);
        row.updateButtons();
        EXPECT_EQ(c.enabled, win(row, 0)->isEnabled());
        EXPECT_EQ(c.caption, textOf(win(row, 0)));
    }
}

TEST_F(QuickBetButtons, BigBlindButtonsCountInBigBlindsOrAntes) {
    struct Case {
        const char* label;
        std::int32_t anteType;
        std::int32_t gameType;
        std::int64_t roundBet;
        const char* caption;
        bool enabled;
    };
    const Case cases[] = {
        {"a blind table", '_', 72, 0, "2.5 BB 50", true},
        {"the round bet is taken off", '_', 72, 10, "2.5 BB 40", true},
        {"an ante-only table", 'D', 72, 0, "2.5 ante 50", true},
        {"turkish poker counts antes", '_', 75, 0, "2.5 ante 50", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Poker::CTableInfo info = staketest::table('U', c.gameType);
        info.gameAnteType = c.anteType;
        CStakeTable t(info);
        CChangeCashButtons row(&t.dialog, &clicks, &t.options.getChangeCashButtons(), &t.helper);
        row.loadButtons(t.loader, "/table_one");
        t.presets(0, "cbt.bb", "cbt.12", 0, 2.5);
        row.applySettings();
        CDecisionFacts f;
        f.roundBet = c.roundBet;
        t.play(f);
        row.updateButtons();
        EXPECT_EQ(c.caption, textOf(win(row, 0)));
        EXPECT_EQ(c.enabled, win(row, 0)->isEnabled());
        EXPECT_EQ(std::string(c.caption).substr(std::string(c.caption).rfind(' ') + 1),
                  Poker::scl::WIN(row.buttons()[0].get())->getCtrlTag().c_str())
            << "the tag holds the amount shown";
    }
}

TEST_F(QuickBetButtons, PhaseFollowsTheBoardCardsDealtBeforeTheFlop) {
    // Courchevel deals one board card before the flop.
    struct Case {
        std::int32_t gameType;
        std::size_t boardCards;
        const char* caption;
    };
    const Case cases[] = {
        {72, 0, "Min 40"}, {72, 3, "1/2 150"}, {89, 1, "Min 40"}, {89, 3, "1/2 150"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.gameType) + "/" + std::to_string(c.boardCards));
        CStakeTable t(staketest::table('U', c.gameType));
        CChangeCashButtons row(&t.dialog, &clicks, &t.options.getChangeCashButtons(), &t.helper);
        row.loadButtons(t.loader, "/table_one");
        t.presets(0, "cbt.min", "cbt.12");
        row.applySettings();
        CDecisionFacts f;
        f.pot = 300;
        f.minRaise = 40;
        f.step = 40;
        f.boardCards = c.boardCards;
        t.play(f);
        row.updateButtons();
        EXPECT_EQ(c.caption, textOf(win(row, 0)));
    }
}

TEST_F(QuickBetButtons, ANoneButtonIsEmptyAndStaysHidden) {
    CStakeTable t(staketest::table('U'));
    CChangeCashButtons row(&t.dialog, &clicks, &t.options.getChangeCashButtons(), &t.helper);
    row.loadButtons(t.loader, "/table");
    t.presets(0, "cbt.min", "cbt.min");
    t.presets(1, "cbt.none", "cbt.none");
    t.presets(2, "cbt.bogus", "cbt.allin");
    row.applySettings();
    t.play(CDecisionFacts());
    row.updateButtons();
    row.setVisible(true);
    EXPECT_FALSE(win(row, 0)->isHidden());
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ("", textOf(win(row, i)));
        EXPECT_EQ("", win(row, i)->getCtrlTag());
        EXPECT_TRUE(win(row, i)->isHidden()) << "button " << i;
    }
    row.hideAll();
    EXPECT_TRUE(win(row, 0)->isHidden());
}

TEST_F(QuickBetButtons, AdvancedPotButtonTheStackCannotPayBecomesAllInForThisDecisionOnly) {
    CSwitch advanced("useChangeCashButtonsAdvancedBehavior", true);
    CStakeTable t(staketest::table('U'));
    CChangeCashButtons row(&t.dialog, &clicks, &t.options.getChangeCashButtons(), &t.helper);
    row.loadButtons(t.loader, "/table_one");
    t.presets(0, "cbt.bank", "cbt.bank");
    row.applySettings();
    CDecisionFacts shortStack;
    shortStack.stack = 300;
    shortStack.maxRaise = 300;
    shortStack.pot = 400;
    t.play(shortStack);
    row.updateButtons();
    EXPECT_EQ(Poker::gui::cbtAllIn, row.buttons()[0]->getType());
    EXPECT_EQ("All-in 300", textOf(win(row, 0)));
    EXPECT_TRUE(win(row, 0)->isEnabled());
    EXPECT_TRUE(row.isDirty());

    CDecisionFacts deep;
    deep.pot = 100;
    t.play(deep);
    row.updateButtons();
    EXPECT_EQ(Poker::gui::cbtBank, row.buttons()[0]->getType());
    EXPECT_EQ("Pot 100", textOf(win(row, 0)));
}

TEST_F(QuickBetButtons, AdvancedKeepsOneAllInAndOnlyWhenItOffersMore) {
    CSwitch advanced("useChangeCashButtonsAdvancedBehavior", true);
    CStakeTable t(staketest::table('U'));
    CChangeCashButtons row(&t.dialog, &clicks, &t.options.getChangeCashButtons(), &t.helper);
    row.loadButtons(t.loader, "/table");

    // Pot and three quarters both exceed the stack: the first all-in stays.
    t.presets(0, "cbt.min", "cbt.min");
    t.presets(1, "cbt.bank", "cbt.bank");
    t.presets(2, "cbt.min", "cbt.34");
    row.applySettings();
    CDecisionFacts f;
    f.stack = 500;
    f.maxRaise = 500;
    f.pot = 900;
    f.boardCards = 3;
    t.play(f);
    row.updateButtons();
    row.setVisible(true);
    EXPECT_EQ("All-in 500", textOf(win(row, 1)));
    EXPECT_EQ("", textOf(win(row, 2)));
    EXPECT_TRUE(win(row, 2)->isHidden());

    // An all-in that offers no more than another button goes as well.
    t.presets(0, "cbt.min", "cbt.min");
    t.presets(1, "cbt.allin", "cbt.allin");
    t.presets(2, "cbt.min", "cbt.12");
    row.applySettings();
    f.stack = 1000;
    f.maxRaise = 200;
    f.pot = 400;
    t.play(f);
    row.updateButtons();
    row.setVisible(true);
    EXPECT_EQ("1/2 200", textOf(win(row, 2)));
    EXPECT_EQ("", textOf(win(row, 1)));
    EXPECT_TRUE(win(row, 1)->isHidden());

    // The emptied preset is back at the next decision.
    f.maxRaise = 1000;
    t.play(f);
    row.updateButtons();
    EXPECT_EQ("All-in 1000", textOf(win(row, 1)));
}

TEST_F(QuickBetButtons, AnUpdateWithoutTheClientsSeatIsAnError) {
    CStakeTable t(staketest::table('U'));
    CChangeCashButtons row(&t.dialog, &clicks, &t.options.getChangeCashButtons(), &t.helper);
    row.loadButtons(t.loader, "/table_one");
    Poker::CClientGameState s = staketest::decision(CDecisionFacts());
    s.clientIdx = 255;
    t.helper.setDrawingState(std::make_shared<Poker::CClientGameState>(s));
    EXPECT_THROW(row.updateButtons(), std::out_of_range);
}
