// The bet-amount controls of a poker table: the slider's range and
// positions, edit and slider in step, typed amounts read as the player types
// them, the unit label, plus and minus, the quick buttons' clicks and the
// saved amount.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSlider>

#include <cmath>

#include "client_cpp/forms/table/TableStakeSupport.h"
#include "common/config/ValueTextConverter.h"
#include "forms/table/TableQuickBetButtons.h"
#include "forms/table/TableStakeControls.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/istatic.h"

using Poker::forms::CTableStakeControlsContainer;
using staketest::CDecisionFacts;
using staketest::CStakeTable;
using staketest::CSwitch;
using staketest::textOf;
using tvl::base::CStringUtf8;

namespace {

// What the table window hears from the controls.
struct COwner : Poker::scl::IEditEvents, Poker::scl::ITrackBarEvents, Poker::scl::IButtonEvents {
    void editTextChanged(Poker::scl::IEdit*) override { ++edits; }
    void trackBarChanged(Poker::scl::ITrackBar*, std::int32_t value) override { moves.push_back(value); }
    void buttonClicked(Poker::scl::IButton*) override { ++clicks; }
    int edits = 0;
    std::vector<std::int32_t> moves;
    int clicks = 0;
};

struct StakeControls : ::testing::Test {
    void SetUp() override {
        dlgtest::app();
        Poker::initValueTextConverters();
    }

    std::unique_ptr<CTableStakeControlsContainer> make(CStakeTable& t) {
        auto c = std::make_unique<CTableStakeControlsContainer>(false, &t.dialog, &t.options, &t.helper, &owner,
                                                                &owner, &owner);
        c->loadControls(t.loader, "/table");
        return c;
    }
    static std::int32_t sliderMax(CTableStakeControlsContainer& c) {
        return static_cast<std::int32_t>(c.getSliderRange() >> 32);
    }

    COwner owner;
};

}  // namespace

TEST_F(StakeControls, SliderRangeCountsStepsUpToTheMaximumRaise) {
    struct Case {
        std::int64_t maxRaise;
        std::int64_t amount;
        bool stepIsBigBlind;
        std::int32_t maximum;
    };
    // Blinds 10/20: the step is the big blind only when the player asks.
    const Case cases[] = {
        {140, 40, true, 6},   // 100 / 20 leaves nothing: 5 steps, 6 positions
        {141, 40, true, 7},   // a remainder adds a position for the top
        {140, 40, false, 11}, // by the small blind
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxRaise);
        CStakeTable t(staketest::table('U'));
        t.options.setRatesSliderWheelStepEqualBB(c.stepIsBigBlind);
        auto controls = make(t);
        CDecisionFacts f;
        f.maxRaise = c.maxRaise;
        t.play(f);
        controls->setupSlider(c.amount);
        EXPECT_EQ(1u, controls->getSliderRange() & 0xFFFFFFFFu);
        EXPECT_EQ(c.maximum, sliderMax(*controls));
        EXPECT_EQ(1, controls->slider()->getValue());
    }
    // Without blinds to step by the slider has ten positions.
    Poker::CTableInfo noBlinds = staketest::table('U');
    noBlinds.blindsSmall = 0;
    noBlinds.blindsBig = 0;
    CStakeTable t(noBlinds);
    auto controls = make(t);
    t.play(CDecisionFacts());
    controls->setupSlider(40);
    EXPECT_EQ(10, sliderMax(*controls));
}

TEST_F(StakeControls, ThePositionsStandForStepsFromTheLowerBoundCappedByStackAndMaximum) {
    CStakeTable t(staketest::table('U'));
    t.options.setRatesSliderWheelStepEqualBB(true);
    auto controls = make(t);
    CDecisionFacts f;
    f.step = 40;  // a bet: the lower bound is the bet step
    f.stack = 500;
    f.maxRaise = 300;
    t.play(f);
    EXPECT_EQ(40, controls->sliderPositionToAmount(1));
    EXPECT_EQ(300, controls->sliderPositionToAmount(14));
    EXPECT_EQ(300, controls->sliderPositionToAmount(30));
    f.stack = 250;
    t.play(f);
    EXPECT_EQ(250, controls->sliderPositionToAmount(30));
}

TEST_F(StakeControls, EditAndSliderFollowEachOtherAndTheOwnerHearsThePlayer) {
    CStakeTable t(staketest::table('U'));
    t.options.setRatesSliderWheelStepEqualBB(true);
    auto controls = make(t);
    CDecisionFacts f;
    f.step = 40;
    f.maxRaise = 300;
    f.roundBet = 20;
    t.play(f);
    controls->setupSlider(40);  // positions 1 (40) to 14 (300)
    controls->setVisible(true);

    // The slider writes the total, the round bet included.
    QSlider* slider = qobject_cast<QSlider*>(Poker::scl::WIN(controls->slider())->qObject());
    ASSERT_NE(nullptr, slider);
    slider->setValue(3);
    EXPECT_EQ("100", textOf(Poker::scl::WIN(controls->edit())));
    EXPECT_EQ(100, controls->getAmount());
    EXPECT_EQ(std::vector<std::int32_t>{3}, owner.moves);
    EXPECT_EQ(0, owner.edits) << "the container's own writing is not the player's";

    // Typed text moves the slider in proportion.
    QLineEdit* edit = qobject_cast<QLineEdit*>(Poker::scl::WIN(controls->edit())->qObject());
    ASSERT_NE(nullptr, edit);
    edit->setText("200");
    EXPECT_EQ(1, owner.edits);
    EXPECT_EQ(1 + (180 - 40) * 13 / 260, controls->slider()->getValue());

    // Plus and minus move one position and stop at the ends.
    controls->slider()->setValue(14);
    const std::size_t before = owner.moves.size();
    controls->stepUp(1);
    EXPECT_EQ(14, controls->slider()->getValue());
    EXPECT_EQ(before, owner.moves.size());
    controls->stepDown(1);
    EXPECT_EQ(13, controls->slider()->getValue());
    EXPECT_EQ(20 + 280, controls->getAmount());
    controls->slider()->setValue(1);
    controls->stepDown(5);
    EXPECT_EQ(1, controls->slider()->getValue());
}

TEST_F(StakeControls, WhenBothEndsStandForOneAmountTheSliderStaysAtOne) {
    CStakeTable t(staketest::table('U'));
    auto controls = make(t);
    CDecisionFacts f;
    f.stack = 40;
    f.maxRaise = 40;
    f.step = 40;
    t.play(f);
    controls->setSliderRange({1, 5});
    controls->setAmount(999, 0);
    controls->updateSliderFromAmount();
    EXPECT_EQ(1, controls->slider()->getValue());
}

TEST_F(StakeControls, TypedAmountsAreReadInTheClientsLanguage) {
    struct Case {
        const char* language;
        const char* typed;
        bool parses;
        double value;
    };
    const Case cases[] = {
        {"en", "1,234.5", true, 1234.5}, {"en", "250", true, 250},       {"de", "1.234,5", true, 1234.5},
        {"de", "2,5", true, 2.5},        {"de", "2.5", true, 2.5},       {"", "3.25", true, 3.25},
        {"en", "abc", false, 0},         {"en", "", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " '" + c.typed + "'");
        double value = -1;
        EXPECT_EQ(c.parses, CTableStakeControlsContainer::parseTypedAmount(c.typed, c.language, value));
        EXPECT_DOUBLE_EQ(c.value, value);
    }
}

TEST_F(StakeControls, AmountsRoundHalfUpAndAHugeOneStaysInRange) {
    EXPECT_EQ(3, CTableStakeControlsContainer::roundToChips(2.5));
    EXPECT_EQ(2, CTableStakeControlsContainer::roundToChips(2.49));
    EXPECT_EQ(0, CTableStakeControlsContainer::roundToChips(std::nan("")));
    EXPECT_GT(CTableStakeControlsContainer::roundToChips(1e300), 9000000000000000000LL);
    EXPECT_LT(CTableStakeControlsContainer::roundToChips(-1e300), -9000000000000000000LL);

    // Through the edit: a typed amount beyond any stake stays positive.
    CStakeTable t(staketest::table('U'));
    auto controls = make(t);
    t.play(CDecisionFacts());
    controls->setAmountText("99999999999999999999999");
    EXPECT_GT(controls->getAmount(), 0);
    controls->setAmountText("12x");
    EXPECT_EQ(0, controls->getAmount());
}

TEST_F(StakeControls, TheLabelNamesTheUnitOfTheMoneyType) {
    CStakeTable t(staketest::table('U'));
    auto controls = make(t);
    const auto labelText = [&] { return textOf(Poker::scl::WIN(controls->label())); };
    struct Case {
        const char* format;
        const char* label;
    };
    const Case cases[] = {
        {"$%1", "$"},
        {"%1 chips", "chips"},
        {"%1", "Chips"},  // nothing left: the dialog's word for the unit
        {"%2 %1 EUR", "EUR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const Poker::CValueTextConverter::CItem item('T', "mt.tour", "Tournament", c.format);
        Poker::g_moneyTypeConverter.setItems(&item, 1);
        controls->updateAmountLabel();
        EXPECT_EQ(c.label, labelText());
    }
    Poker::initValueTextConverters();
}

TEST_F(StakeControls, PotFractionsStayBetweenTheMinimumAndTheStack) {
    CStakeTable t(staketest::table('U'));
    auto controls = make(t);
    CDecisionFacts f;
    f.raise = true;
    f.minRaise = 100;
    f.pot = 60;
    f.roundBet = 10;
    f.otherBets = 20;
    f.call = 10;
    t.play(f);
    controls->setSliderRange({1, 10});
    // P = 60 + 30 + 10 = 100; a third is 33 over the highest bet 20.
    controls->setPotFraction(0.3333333333333333);
    EXPECT_EQ(110, controls->getAmount()) << "below the minimum raise: the minimum";
    f.pot = 5000;
    f.stack = 700;
    t.play(f);
    controls->setPotFraction(1.0);
    EXPECT_EQ(710, controls->getAmount()) << "beyond the stack: all of it";
    f.stack = 1000;
    f.pot = 400;
    t.play(f);
    controls->setPotFraction(0.5);
    EXPECT_EQ(20 + (400 + 30 + 10) / 2, controls->getAmount());
}

TEST_F(StakeControls, QuickButtonClicksWriteTheirAmounts) {
    CSwitch quick("useChangeCashButtons", true);
    CSwitch tell("useAdvancedBetSliderLogic", true);
    CStakeTable t(staketest::table('U'));
    t.presets(0, "cbt.min", "cbt.min");
    t.presets(1, "cbt.bb", "cbt.12", 0, 3.0);
    t.presets(2, "cbt.allin", "cbt.allin");
    auto controls = make(t);
    ASSERT_NE(nullptr, controls->quickButtons());
    controls->applyQuickButtonSettings();
    CDecisionFacts f;
    f.raise = true;
    f.minRaise = 40;
    f.stack = 800;
    f.maxRaise = 800;
    t.play(f);
    controls->setupSlider(40);
    const auto& buttons = controls->quickButtons()->buttons();
    ASSERT_EQ(3u, buttons.size());
    const auto click = [&](std::size_t i) {
        controls->buttonClicked(dynamic_cast<Poker::scl::IButton*>(buttons[i].get()));
        return controls->getAmount();
    };
    EXPECT_EQ(40, click(0));
    EXPECT_EQ(60, click(1));
    EXPECT_EQ(800, click(2));
    EXPECT_EQ(3, owner.clicks);

    // A button emptied for the decision offers nothing: it hides, the amount stays.
    buttons[0]->setPreFlopType(Poker::gui::cbtNone);
    buttons[0]->switchToPreFlop();
    Poker::scl::WIN(buttons[0].get())->show(true);
    EXPECT_EQ(800, click(0));
    EXPECT_TRUE(Poker::scl::WIN(buttons[0].get())->isHidden());
    EXPECT_EQ(3, owner.clicks);
}

TEST_F(StakeControls, TheSavedAmountComesBackWithItsSliderPosition) {
    CStakeTable t(staketest::table('U'));
    auto controls = make(t);
    t.play(CDecisionFacts());
    controls->setSliderRange({1, 20});
    controls->slider()->setValue(7);
    controls->setAmount(260, 0);
    controls->saveAmount();
    EXPECT_EQ(55u, controls->savedGameId());
    EXPECT_EQ(2u, controls->savedRound());
    controls->setAmount(40, 0);
    controls->slider()->setValue(2);
    controls->restoreSavedAmount();
    EXPECT_EQ(260, controls->getAmount());
    EXPECT_EQ(7, controls->slider()->getValue());
    controls->clearSavedAmount();
    EXPECT_EQ(0u, controls->savedGameId());
}

TEST_F(StakeControls, TheActionButtonCaptionShowsTheAmountAfterItsTag) {
    CStakeTable t(staketest::table('U'));
    auto controls = make(t);
    std::unique_ptr<Poker::scl::IButton> raise(Poker::scl::IButton::createInstance(
        Poker::scl::WindowingSubsystem::wsWidgets, &owner));
    raise->applySkin(t.dialog.dialogWindow(), Poker::scl::CPosition(0, 0, 80, 30), "Raise", Poker::scl::CFont(), 0,
                     9);
    Poker::scl::WIN(raise.get())->setCtrlTag("Raise\n");
    controls->setActionButton(raise.get());
    CDecisionFacts f;
    f.roundBet = 20;
    t.play(f);
    controls->setSliderRange({1, 10});
    controls->setAmount(100, 20);
    controls->updateSliderFromAmount();
    EXPECT_EQ("Raise\n120\n", textOf(Poker::scl::WIN(raise.get())));
    controls->resetActionButtonCaption();
    EXPECT_EQ("Raise\n", textOf(Poker::scl::WIN(raise.get())));
}
