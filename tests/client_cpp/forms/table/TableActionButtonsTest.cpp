// The action button row of the common table window: which button shows which
// offered action, the captions, when the window asks for attention, the
// packing of the rows, the keys read from the skin, and the small helpers
// around the buttons (betting actions, the time-bank caption, snapping).

#include <gtest/gtest.h>

#include "common/config/ValueTextConverter.h"
#include "client_cpp/forms/table/TableCommonSupport.h"
#include "tvl/Core/Exception.h"

using Poker::gui::IActionButton;
using Poker::scl::CPosition;
using tabletest::CCommonWindow;
using tvl::base::CStringUtf8;

namespace {

constexpr std::uint32_t kActionTable = 50;

struct ActionButtons : ::testing::Test {
    void SetUp() override { Poker::initValueTextConverters(); }

    void offer(CCommonWindow& w, std::set<std::int32_t> actions) {
        Poker::CClientGameState s = tabletest::stateWith(kActionTable, {{0, 0}, {0, 0}});
        s.availableActions = std::move(actions);
        w.setState(s);
    }

    dlgtest::CModel m;
};

TEST_F(ActionButtons, EachOfferedActionGoesToAButtonThatCanShowIt) {
    CCommonWindow w(m.model.get(), m.pump.get(), tabletest::tableInfo(kActionTable));
    IActionButton* fold = w.addButton({1});
    IActionButton* checkCall = w.addButton({2, 3});
    IActionButton* callOnly = w.addButton({3});
    IActionButton* raise = w.addButton({8, 9});
    struct Case {
        const char* label;
        std::set<std::int32_t> offered;
        Poker::PlayerAction fold, checkCall, callOnly, raise;
    } const cases[] = {
        {"fold, call, raise", {1, 3, 9}, 1, 3, 0, 9},
        // Check takes the first button; call then finds the free one instead
        // of taking check's button away.
        {"check and call both shown", {2, 3}, 0, 2, 3, 0},
        {"call alone goes to the first capable button", {3}, 0, 3, 0, 0},
        {"an action no button supports is ignored", {1, 15}, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        offer(w, c.offered);
        w.updateActionButtons(false);
        EXPECT_EQ(c.fold, fold->getAction()) << c.label;
        EXPECT_EQ(c.checkCall, checkCall->getAction()) << c.label;
        EXPECT_EQ(c.callOnly, callOnly->getAction()) << c.label;
        EXPECT_EQ(c.raise, raise->getAction()) << c.label;
        for (IActionButton* b : {fold, checkCall, callOnly, raise}) {
            EXPECT_EQ(b->getAction() == 0, w.views[b].hidden) << c.label;
            if (b->getAction() == 0) EXPECT_EQ("", w.views[b].text) << c.label;
        }
    }
}

TEST_F(ActionButtons, WhenEveryCapableButtonIsTakenTheFirstOneIsReused) {
    CCommonWindow w(m.model.get(), m.pump.get(), tabletest::tableInfo(kActionTable));
    IActionButton* both = w.addButton({2, 3});
    offer(w, {2, 3});
    w.updateActionButtons(false);
    EXPECT_EQ(3, both->getAction());
    EXPECT_FALSE(w.views[both].hidden);
}

TEST_F(ActionButtons, CaptionsAreTheActionTextsOnALineOfTheirOwn) {
    CCommonWindow w(m.model.get(), m.pump.get(), tabletest::tableInfo(kActionTable));
    IActionButton* fold = w.addButton({1});
    IActionButton* foldShow = w.addButton({17});
    offer(w, {1, 17});
    w.updateActionButtons(false);
    EXPECT_EQ("Fold\n", w.views[fold].text);
    // A single "&" would underline the next letter: it is doubled.
    EXPECT_EQ("Fold&&Show\n", w.views[foldShow].text);

    const Poker::CValueTextConverter::CItem withBreak(1, "pa.fold", "Fold\nnow", "%1");
    Poker::g_playerActionConverter.setItems(&withBreak, 1);
    w.updateActionButtons(false);
    EXPECT_EQ("Fold\nnow", w.views[fold].text) << "a caption with a line break gets no second one";
    Poker::initValueTextConverters();
}

TEST_F(ActionButtons, AttentionOnlyWhenTheRowChanges) {
    CCommonWindow w(m.model.get(), m.pump.get(), tabletest::tableInfo(kActionTable));
    IActionButton* fold = w.addButton({1});
    offer(w, {1});
    w.updateActionButtons(false);
    ASSERT_EQ(std::vector<bool>{true}, w.attention) << "a hidden button appeared, with sound";

    w.updateActionButtons(true);
    EXPECT_EQ(1u, w.attention.size()) << "same action, same caption, already shown";

    w.views[fold].hidden = true;
    w.updateActionButtons(true);
    EXPECT_EQ((std::vector<bool>{true, false}), w.attention) << "shown again, silently";

    w.views[fold].text = "FOLD\n";
    w.updateActionButtons(true);
    EXPECT_EQ(2u, w.attention.size()) << "captions compare without case";
}

TEST_F(ActionButtons, NothingOfferedHidesEveryButtonWithoutAttentionOrPacking) {
    CCommonWindow w(m.model.get(), m.pump.get(), tabletest::tableInfo(kActionTable));
    IActionButton* fold = w.addButton({1});
    IActionButton* call = w.addButton({3});
    offer(w, {1, 3});
    w.updateActionButtons(false);
    ASSERT_EQ(1, w.actionControlsShown);
    w.attention.clear();

    offer(w, {});
    w.updateActionButtons(false);
    EXPECT_TRUE(w.views[fold].hidden);
    EXPECT_TRUE(w.views[call].hidden);
    EXPECT_EQ(0, fold->getAction());
    EXPECT_TRUE(w.attention.empty());
    EXPECT_EQ(1, w.actionControlsShown);
}

TEST_F(ActionButtons, ChildPanelsHideTheButtonsButKeepTheirActions) {
    CCommonWindow w(m.model.get(), m.pump.get(), tabletest::tableInfo(kActionTable));
    IActionButton* fold = w.addButton({1});
    offer(w, {1});
    w.updateActionButtons(false);
    w.updateChildPanels();
    EXPECT_TRUE(w.views[fold].hidden);
    EXPECT_EQ(1, fold->getAction());
}

// One row at y 500 with columns at 10, 110 and 210, and a button of a second
// row (another vertical centre) at 110.
struct Packing : ActionButtons {
    void build(CCommonWindow& w) {
        for (int x : {10, 110, 210}) row.push_back(w.addButton({1}, CPosition(x, 500, 90, 40)));
        other = w.addButton({1}, CPosition(110, 600, 90, 40));
        for (IActionButton* b : {row[0], row[1], row[2], other}) {
            b->setAction(1);
            w.views[b].hidden = false;
        }
    }
    std::vector<IActionButton*> row;
    IActionButton* other = nullptr;
};

TEST_F(Packing, HiddenColumnsCloseTheirGap) {
    struct Case {
        const char* label;
        int mode;
        std::vector<int> hidden;      // indexes into the row
        std::vector<int> expectedX;   // x of the row's buttons afterwards
    } const cases[] = {
        {"left: middle hidden", 0, {1}, {10, 110, 110}},
        {"left: last hidden", 0, {2}, {10, 110, 210}},
        // Two hidden columns side by side: the last moves by both distances.
        {"left: first two hidden", 0, {0, 1}, {10, 10, 10}},
        {"right: middle hidden", 2, {1}, {110, 110, 210}},
        {"right: first hidden", 2, {0}, {10, 110, 210}},
        {"fixed", 1, {1}, {10, 110, 210}},
    };
    for (const Case& c : cases) {
        CCommonWindow w(m.model.get(), m.pump.get(), tabletest::tableInfo(kActionTable));
        row.clear();
        build(w);
        w.m_actionButtonPackingMode = c.mode;
        for (int i : c.hidden) w.views[row[static_cast<std::size_t>(i)]].hidden = true;
        w.packActionButtons();
        for (std::size_t i = 0; i < row.size(); ++i)
            EXPECT_EQ(c.expectedX[i], w.views[row[i]].rect.x) << c.label << " button " << i;
        EXPECT_EQ(110, w.views[other].rect.x) << c.label << ": another row keeps its place";
        // Packing starts from the skin every time: a second run does not drift.
        w.packActionButtons();
        for (std::size_t i = 0; i < row.size(); ++i) EXPECT_EQ(c.expectedX[i], w.views[row[i]].rect.x) << c.label;
    }
}

TEST_F(ActionButtons, SkinKeysBecomeActionsAndAnUnknownKeyStopsTheLoad) {
    CCommonWindow w(m.model.get(), m.pump.get(), tabletest::tableInfo(kActionTable));
    IActionButton button;
    button.addActionKey("pa.check");
    button.addActionKey("pa.call");
    button.addActionKey("pa.rummy.finish");
    w.addActionButtonKeys(button);
    EXPECT_EQ((std::vector<Poker::PlayerAction>{2, 3, 35}), button.getActions());

    for (const char* key : {"pa.none", "pa.nonsense", ""}) {
        IActionButton bad;
        bad.addActionKey(key);
        try {
            w.addActionButtonKeys(bad);
            ADD_FAILURE() << key << " was accepted";
        } catch (const tvl::base::EInvalidArgument& e) {
            EXPECT_EQ(std::string("An invalid player action key: ") + key +
                          ". Please check action button nodes in the resource file!",
                      e.message().c_str());
        }
    }
}

TEST(TableCommonHelpers, BettingActions) {
    for (int a = -2; a <= 38; ++a) {
        const bool betting = a == 3 || a == 4 || a == 5 || a == 6 || a == 7 || a == 8 || a == 9 || a == 24 || a == 25;
        EXPECT_EQ(betting, CCommonWindow::isBettingAction(a)) << a;
    }
}

// The caption comes from the skin's texts: it is filled by position, never
// handed to printf, so conversions it should not hold print as text.
TEST(TableCommonHelpers, TimeBankCaption) {
    struct Case {
        const char* format;
        int seconds;
        const char* expected;
    } const cases[] = {
        {"Time %d:%02d", 125, "Time 2:05"},
        {"%1:%2", 125, "2:05"},
        {"%d s", 125, "125 s"},
        {"%1 sec", 59, "59 sec"},
        {"100%% %d", 7, "100% 0"},
        {"%s%n%x%p %d", 5, "%s%n%x%p 0"},
        {"%d %d %d %d", 61, "1 1  "},
        {"no fields", 30, "no fields"},
        {"%", 30, "%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(c.expected), CCommonWindow::fillTimeBankFormat(c.format, c.seconds).c_str())
            << c.format;
}

TEST_F(ActionButtons, TimeBankCaptionUsesTheWindowsText) {
    CCommonWindow w(m.model.get(), m.pump.get(), tabletest::tableInfo(kActionTable));
    w.texts["dlg.table.btn-time-bank-format"] = "Time bank %1:%2";
    EXPECT_EQ(std::string("Time bank 1:40"), w.formatTimeBankText(100).c_str());
}

TEST_F(ActionButtons, AmountsSnapOnlyWhenTheDifferenceIsNotShown) {
    CCommonWindow w(m.model.get(), m.pump.get(), tabletest::tableInfo(kActionTable));
    struct Case {
        std::int64_t unit, amount, min, max;
        bool snapped;
        std::int64_t result;
    } const cases[] = {
        {1, 150, 100, 200, true, 150},   {1, 100, 100, 200, true, 100}, {1, 200, 100, 200, true, 200},
        {100, 99, 100, 200, true, 100},  {100, 0, 100, 200, false, 0},  {100, 201, 100, 200, true, 200},
        {100, 300, 100, 200, false, 300}, {1, 99, 100, 200, false, 99},
    };
    for (const Case& c : cases) {
        w.shownUnit = c.unit;
        std::int64_t amount = c.amount;
        EXPECT_EQ(c.snapped, w.snapAmountToRange(amount, c.min, c.max)) << c.amount;
        EXPECT_EQ(c.result, amount) << c.amount;
    }
}

}  // namespace
