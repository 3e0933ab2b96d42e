// The combinations panel of a Chinese-poker table window, on states handed
// to the window's game data helper, in both back ends: which combination
// buttons the unplaced cards enable, which cards a click selects (strongest
// first, then the others, wrapping around), a refresh after the cards
// changed, the panel hiding itself when nothing is left to arrange, its own
// hide button and the window's show and hide buttons; a skin that lacks some
// of the panel's nodes; a picture of each back end's panel.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <algorithm>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "PokerWindowRoom.h"
#include "PokerWindowSkins.h"
#include "PokerWindowSupport.h"
#include "client_cpp/forms/table/window/CommonWindowConfigured.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "common/game/ClientGameState.h"
#include "common/game/Combination.h"
#include "common/game/Seat.h"
#include "forms/table/TableChineseCombinationsPanel.h"
#include "forms/table/TableDialogImpl.h"
#include "gui/table/scene/TableGraphicsData.h"
#include "scl/ui/iwindow.h"
#include "tvl/Core/Exception.h"

namespace pokerchinesecombinationstest {

using Poker::forms::ITableChineseCombinationsPanel;
using tvl::base::CStringUtf8;

// Card codes: rank (deuce 0 .. ace 12) times four plus suit (c, d, h, s).
constexpr int card(int rank, int suit) { return rank * 4 + suit; }
constexpr int k7c = card(5, 0), k7h = card(5, 2), k7s = card(5, 3);
constexpr int kKc = card(11, 0), kKh = card(11, 2);
constexpr int kAc = card(12, 0), kAh = card(12, 2);
constexpr int kClassicChinese = 78;
constexpr int kPineapple = 73;

// The client at seat 0 of three, dealt the cards.
std::shared_ptr<Poker::CClientGameState> dealt(std::int32_t gameType, const Poker::CCards& own,
                                               std::uint32_t ownFlags = 0) {
    auto state = std::make_shared<Poker::CClientGameState>(4);
    state->gameId = 91;
    state->gameType = gameType;
    state->tableState = 1;
    state->clientIdx = 0;
    state->activeIdx = 0;
    state->roundN = 1;
    for (std::size_t i = 0; i < 3; ++i) {
        Poker::CClientSeat& seat = state->seats[i];
        seat.playerId = 700 + static_cast<std::uint32_t>(i);
        seat.nick = CStringUtf8(("p" + std::to_string(i)).c_str());
        seat.status = Poker::SEAT_DEALT | (i == 0 ? ownFlags : 0u);
        seat.stack = 1000;
    }
    state->seats[0].setCards(Poker::CCardsSet(own));
    return state;
}

template <class TWindow>
class ChineseCombinationsPanel : public pokerwindowtest::CPokerWindowTest {
protected:
    std::unique_ptr<TWindow> openChinese(std::uint32_t id, std::int32_t gameType = kClassicChinese) {
        Poker::CTableInfo table = pokerwindowtest::pokerTable(id, gameType);
        table.PType = 'F';
        table.seats = 4;
        // A hand is drawn only with a model a server has configured.
        wintest::configureByServer(*this->m.model);
        auto window = this->template open<TWindow>(table);
        window->show(true);
        return window;
    }
    static bool enabled(ITableChineseCombinationsPanel& panel, int kind) {
        Poker::scl::IButton* button = panel.combinationButton(kind);
        return button != nullptr && Poker::scl::WIN(button)->isEnabled();
    }
    static bool shown(Poker::scl::IButton* button) {
        return button != nullptr && Poker::scl::WIN(button)->isWindow() && Poker::scl::WIN(button)->isVisible();
    }
    // The panel's window is up (not hidden, not closing).
    static bool panelUp(ITableChineseCombinationsPanel& panel) {
        return !panel.isPanelHidden() && !panel.isPanelClosing();
    }
    static std::set<std::int32_t> click(ITableChineseCombinationsPanel& panel, TWindow& window, int kind) {
        panel.buttonClicked(panel.combinationButton(kind));
        return pokerwindowtest::chineseGraphics(window).selectedCards();
    }
    // The window's picture with the panel shown, for a look at it.
    static void savePicture(TWindow& window, const char* name) {
        dlgtest::spin(150);
        const QImage shot = pokerwindowtest::pictureOf(window.dialogWindow());
        ASSERT_FALSE(shot.isNull());
        shot.save(QDir::temp().filePath(QString::fromUtf8(name)));
    }
};

TYPED_TEST_SUITE(ChineseCombinationsPanel, pokerwindowtest::BothPokerWindows, pokerwindowtest::PokerWindowName<true>);

TYPED_TEST(ChineseCombinationsPanel, PicksTheCombinationsOfTheUnplacedCardsStrongestFirst) {
    auto window = this->openChinese(901);
    ITableChineseCombinationsPanel* panel = window->chineseCombinationsPanel();
    ASSERT_NE(nullptr, panel) << "the base skin has the panel's node";
    EXPECT_TRUE(panel->isPanelHidden()) << "nothing to arrange when the window loaded";

    // 7h 7s 7c Kh Kc: the show button comes up; pressing it shows the panel
    // and puts the window's hide button up instead.
    pokerwindowtest::showChineseState(*window, dealt(kClassicChinese, {k7h, k7s, k7c, kKh, kKc}));
    ASSERT_TRUE(this->shown(window->showChineseCombButton()));
    EXPECT_FALSE(this->shown(window->hideChineseCombButton()));
    window->buttonClicked(window->showChineseCombButton());
    ASSERT_TRUE(dlgtest::waitFor([&] { return this->panelUp(*panel); }, 5000));
    EXPECT_FALSE(this->shown(window->showChineseCombButton()));
    EXPECT_TRUE(this->shown(window->hideChineseCombButton()));
    const std::map<int, bool> expected = {{1, true},  {2, true},  {3, true},  {4, false}, {5, false},
                                          {6, true},  {7, false}, {8, false}, {9, false}};
    for (const auto& kind : expected) EXPECT_EQ(kind.second, this->enabled(*panel, kind.first)) << "kind " << kind.first;
    // The panel has slid into its place of the skin.
    Poker::scl::IWindow* shownPanel = panel->panelItself().dialogWindow();
    ASSERT_TRUE(dlgtest::waitFor([&] { return shownPanel->getFramePosition().y == 90; }, 5000))
        << shownPanel->getFramePosition().y;
    this->savePicture(*window, std::is_same<TypeParam, Poker::forms::CWidgetTableDialog>::value
                                   ? "tvl_chinese_combinations_widget.png"
                                   : "tvl_chinese_combinations_quick.png");


    // Pair: the kings, then each pair of sevens once, then the kings again.
    EXPECT_EQ((std::set<std::int32_t>{kKh, kKc}), this->click(*panel, *window, 1));
    std::set<std::set<std::int32_t>> sevens;
    for (int i = 0; i < 3; ++i) {
        const std::set<std::int32_t> pair = this->click(*panel, *window, 1);
        ASSERT_EQ(2u, pair.size());
        for (int c : pair) EXPECT_TRUE(c == k7h || c == k7s || c == k7c) << c;
        sevens.insert(pair);
    }
    EXPECT_EQ(3u, sevens.size()) << "every pair of sevens once";
    EXPECT_EQ((std::set<std::int32_t>{kKh, kKc}), this->click(*panel, *window, 1)) << "the fifth click wraps around";
    EXPECT_EQ((std::set<std::int32_t>{k7h, k7s, k7c, kKh, kKc}), this->click(*panel, *window, 6));
    EXPECT_EQ((std::set<std::int32_t>{k7h, k7s, k7c}), this->click(*panel, *window, 3));
    // A kind without examples only clears the selection.
    EXPECT_TRUE(this->click(*panel, *window, 5).empty());

    // New cards (two aces more) after the pair button moved on: the next
    // click starts again from the strongest pair.
    this->click(*panel, *window, 1);
    this->click(*panel, *window, 1);
    pokerwindowtest::showChineseState(*window, dealt(kClassicChinese, {k7h, k7s, k7c, kKh, kKc, kAh, kAc}));
    EXPECT_EQ((std::set<std::int32_t>{kAh, kAc}), this->click(*panel, *window, 1));
    // Two pairs of aces, kings and sevens: one of aces and kings, three each
    // of aces or kings with sevens; aces and kings first.
    EXPECT_EQ(7u, panel->combinationExamples().at(2).combinations.size());
    EXPECT_EQ((std::set<std::int32_t>{kAh, kAc, kKh, kKc}), this->click(*panel, *window, 2));

    // Cards placed into the rows leave the examples at the window's refresh.
    Poker::gui::CTableGraphicsData& g = pokerwindowtest::chineseGraphics(*window);
    for (int c : {k7h, k7s, k7c, kAh, kAc}) ASSERT_TRUE(g.placeCardInRow(c, 2));
    window->refreshChineseCombinationsPanel();
    EXPECT_TRUE(this->enabled(*panel, 1)) << "the kings are left";
    for (int kind : {2, 3, 6}) EXPECT_FALSE(this->enabled(*panel, kind)) << "kind " << kind;
    ASSERT_TRUE(g.placeCardInRow(kKh, 1));
    window->refreshChineseCombinationsPanel();
    for (int kind = 1; kind <= 9; ++kind) EXPECT_FALSE(this->enabled(*panel, kind)) << "one card left: kind " << kind;

    // The last card placed: the buttons keep their states and the panel
    // hides itself at its next control update; the show button stays down.
    ASSERT_TRUE(g.placeCardInRow(kKc, 1));
    panel->panelItself().EnableControls();
    ASSERT_TRUE(dlgtest::waitFor([&] { return panel->isPanelHidden(); }, 5000));
    EXPECT_FALSE(this->shown(window->showChineseCombButton()));
    EXPECT_FALSE(this->shown(window->hideChineseCombButton()));
}

TYPED_TEST(ChineseCombinationsPanel, HidesOnItsOwnButtonAndOnTheWindowsButton) {
    auto window = this->openChinese(902);
    ITableChineseCombinationsPanel* panel = window->chineseCombinationsPanel();
    ASSERT_NE(nullptr, panel);
    pokerwindowtest::showChineseState(*window, dealt(kClassicChinese, {k7h, k7s, kKh, kKc, kAh}));
    window->buttonClicked(window->showChineseCombButton());
    ASSERT_TRUE(dlgtest::waitFor([&] { return this->panelUp(*panel); }, 5000));

    // Its own hide button closes it with result 0; a second click while it
    // closes does nothing more, and the panel stays the window's.
    ASSERT_NE(nullptr, panel->hideButton());
    ASSERT_TRUE(Poker::scl::WIN(panel->hideButton())->isWindow()) << "the base skin has the close mark";
    panel->buttonClicked(panel->hideButton());
    EXPECT_TRUE(panel->isPanelClosing());
    panel->buttonClicked(panel->hideButton());
    ASSERT_TRUE(dlgtest::waitFor([&] { return panel->isPanelHidden(); }, 5000));
    EXPECT_EQ(0, panel->panelItself().dialogForm()->getModalResult());
    EXPECT_EQ(panel, window->chineseCombinationsPanel());
    ASSERT_TRUE(dlgtest::waitFor([&] { return this->shown(window->showChineseCombButton()); }, 5000));
    EXPECT_FALSE(this->shown(window->hideChineseCombButton()));

    // Shown again, then hidden by the window's hide button.
    window->buttonClicked(window->showChineseCombButton());
    ASSERT_TRUE(dlgtest::waitFor([&] { return this->panelUp(*panel); }, 5000));
    EXPECT_TRUE(this->enabled(*panel, 2)) << "two pairs, found again when shown";
    window->buttonClicked(window->hideChineseCombButton());
    ASSERT_TRUE(dlgtest::waitFor([&] { return panel->isPanelHidden(); }, 5000));
    EXPECT_TRUE(this->shown(window->showChineseCombButton()));
}

TYPED_TEST(ChineseCombinationsPanel, AnOpenFaceSeatWithoutAllItsCardsAtOnceGetsNoCombinations) {
    auto window = this->openChinese(903, kPineapple);
    ITableChineseCombinationsPanel* panel = window->chineseCombinationsPanel();
    ASSERT_NE(nullptr, panel);
    // Street by street (no "L" flag): no show button, nothing to pick.
    pokerwindowtest::showChineseState(*window, dealt(kPineapple, {k7h, k7s, kKh}));
    EXPECT_FALSE(this->shown(window->showChineseCombButton()));
    EXPECT_FALSE(Poker::forms::hasChineseCardsToArrange(*window->dataHelper()));
    // All cards at once: the pair of sevens.
    pokerwindowtest::showChineseState(*window, dealt(kPineapple, {k7h, k7s, kKh}, Poker::SEAT_L & 0x400000u));
    EXPECT_TRUE(Poker::forms::hasChineseCardsToArrange(*window->dataHelper()));
    ASSERT_TRUE(this->shown(window->showChineseCombButton()));
    window->buttonClicked(window->showChineseCombButton());
    ASSERT_TRUE(dlgtest::waitFor([&] { return this->panelUp(*panel); }, 5000));
    EXPECT_TRUE(this->enabled(*panel, 1));
    EXPECT_FALSE(this->enabled(*panel, 3));
    // The flag gone again: the panel keeps its examples and hides itself at
    // its next control update.
    pokerwindowtest::showChineseState(*window, dealt(kPineapple, {k7h, k7s, kKh}));
    panel->panelItself().EnableControls();
    ASSERT_TRUE(dlgtest::waitFor([&] { return panel->isPanelHidden(); }, 5000));
    EXPECT_EQ(1u, panel->combinationExamples().count(1));
}

class ChineseCombinationsPanelSkin : public pokerwindowtest::CPokerWindowTest {};

TEST_F(ChineseCombinationsPanelSkin, ASkinWithoutSomeNodesGivesOnlyTheButtonsItHas) {
    pokerwindowtest::CSkinsCopy skins([](QByteArray& res) {
        // No royal flush button and no close mark.
        const int start = res.indexOf("<btn-comb comb=\"9\"");
        ASSERT_GE(start, 0);
        res.remove(start, res.indexOf("</btn-comb>", start) + static_cast<int>(sizeof("</btn-comb>") - 1) - start);
        const int hide = res.indexOf("<btn-hide>", res.indexOf("<table_chinese_combinations_panel>"));
        ASSERT_GE(hide, 0);
        res.remove(hide, res.indexOf("</btn-hide>", hide) + static_cast<int>(sizeof("</btn-hide>") - 1) - hide);
    });
    Poker::CTableInfo table = pokerwindowtest::pokerTable(904, kClassicChinese);
    table.seats = 4;
    auto window = open(table, true, skins.skinsRoot());
    ITableChineseCombinationsPanel* panel = window->chineseCombinationsPanel();
    ASSERT_NE(nullptr, panel);
    for (int kind = 1; kind <= 8; ++kind) EXPECT_NE(nullptr, panel->combinationButton(kind)) << kind;
    EXPECT_EQ(nullptr, panel->combinationButton(9));
    EXPECT_FALSE(Poker::scl::WIN(panel->hideButton())->isWindow());
}

TEST_F(ChineseCombinationsPanelSkin, OnlyAChineseTableHasThePanel) {
    auto holdem = open(pokerwindowtest::pokerTable(905));
    EXPECT_EQ(nullptr, holdem->chineseCombinationsPanel());
    EXPECT_EQ(nullptr, holdem->showChineseCombButton());
    EXPECT_THROW(ITableChineseCombinationsPanel::create(holdem.get(), holdem->dataHelper(), nullptr, nullptr),
                 tvl::base::ELogicError);
    // The card counts of the kinds: pair 2, two pairs 4, trips 3, straight,
    // flush, full house 5, quads 4, the flushes of a straight 5.
    const std::uint64_t counts[] = {2, 4, 3, 5, 5, 5, 4, 5, 5};
    for (int kind = 1; kind <= 9; ++kind)
        EXPECT_EQ(counts[kind - 1], ITableChineseCombinationsPanel::cardsOfKind(kind)) << kind;
}

// --- at the test room's Chinese table ----------------------------------------------------------------

constexpr std::uint32_t kRoomPlayer = 4747;
constexpr std::uint32_t kRoomTable = 1;

class ChineseCombinationsRoom : public pokerwindowtest::CPokerRoomTest {
protected:
    void SetUp() override {
        startRoom("credentials player secret " + std::to_string(kRoomPlayer) +
                      "\nseed 7\ntable 1 chinese 2\nseat-at-login 1 0 1000\n"
                      "hand-pause 300\naction-clock 120000\nbot-delay 20\nlifetime 600\n",
                  {kRoomTable});
    }
};

// Whether some set of the kind's number of the cards (all of them when
// fewer) is of the kind, by trying every such set.
bool holdsKind(const Poker::CCards& cards, int kind) {
    const std::size_t size = std::min<std::size_t>(ITableChineseCombinationsPanel::cardsOfKind(kind), cards.size());
    std::vector<bool> pick(cards.size(), false);
    std::fill(pick.begin(), pick.begin() + static_cast<std::ptrdiff_t>(size), true);
    do {
        Poker::CCards chosen;
        for (std::size_t i = 0; i < cards.size(); ++i)
            if (pick[i]) chosen.push_back(cards[i]);
        Poker::CCombination combination(kClassicChinese, 0, chosen, true);
        combination.evaluateForHigh(static_cast<std::uint32_t>(kind), false);
        if (combination.m_kind == kind) return true;
    } while (std::prev_permutation(pick.begin(), pick.end()));
    return false;
}

TEST_F(ChineseCombinationsRoom, ThePanelFollowsTheDealtCardsAsThePlayerPlacesThem) {
    auto window = openAtRoomTable<Poker::forms::CWidgetTableDialog>(kRoomTable);
    window->CheckAnimationNeeded(false);
    auto& g = dynamic_cast<Poker::gui::CTableGraphicsData&>(*window->tableGraphics());
    ASSERT_TRUE(run([&] { return g.undistributedCards().size() == 13 && window->showChineseCombButton() != nullptr &&
                                 Poker::scl::WIN(window->showChineseCombButton())->isVisible(); }))
        << "thirteen cards dealt and the show button up";
    ITableChineseCombinationsPanel* panel = window->chineseCombinationsPanel();
    ASSERT_NE(nullptr, panel);
    auto* form = qobject_cast<QWidget*>(window->dialogWindow()->qObject());
    const auto clickWidget = [](Poker::scl::IWindow* control) {
        auto* widget = qobject_cast<QWidget*>(control->qObject());
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
        dlgtest::spin(20);
    };
    clickWidget(Poker::scl::WIN(window->showChineseCombButton()));
    ASSERT_TRUE(run([&] { return !panel->isPanelHidden() && !panel->isPanelClosing(); }));
    const auto matchesTheCards = [&] {
        std::string wrong;
        for (int kind = 1; kind <= 9; ++kind) {
            Poker::scl::IButton* button = panel->combinationButton(kind);
            if (button == nullptr) continue;
            if (Poker::scl::WIN(button)->isEnabled() != holdsKind(g.undistributedCards(), kind))
                wrong += " " + std::to_string(kind);
        }
        return wrong;
    };
    EXPECT_EQ("", matchesTheCards()) << "kinds whose button is wrong for the thirteen cards";

    // A pair picked from the hand, the two cards of one rank.
    ASSERT_TRUE(Poker::scl::WIN(panel->combinationButton(1))->isEnabled()) << "thirteen cards hold a pair";
    clickWidget(Poker::scl::WIN(panel->combinationButton(1)));
    const std::set<std::int32_t> pair = g.selectedCards();
    ASSERT_EQ(2u, pair.size());
    EXPECT_EQ(*pair.begin() / 4, *pair.rbegin() / 4);

    // The selected pair goes into the back row by a click on the row; then
    // the first cards of the hand by more clicks. The panel follows each.
    // An empty place of the back row (left of its cards), found on the form.
    const auto emptyBack = [&] {
        for (int y = 0; y < 560; y += 3)
            for (int x = 0; x < 800; x += 3)
                if (g.rowAtPoint(Poker::scl::CPoint(x, y)) == 2 && g.placedCardAt(Poker::scl::CPoint(x, y)) == -1)
                    return QPoint(x + 4, y + 4);
        return QPoint(-1, -1);
    };
    const auto clickBack = [&] {
        const QPoint p = emptyBack();
        ASSERT_GE(p.x(), 0) << "the back row on the form";
        QWidget* target = form->childAt(p) != nullptr ? form->childAt(p) : form;
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(form, p));
        dlgtest::spin(20);
    };
    clickBack();
    ASSERT_EQ(11u, g.undistributedCards().size());
    for (int c : pair) EXPECT_EQ(0u, std::count(g.undistributedCards().begin(), g.undistributedCards().end(), c));
    EXPECT_EQ("", matchesTheCards()) << "after the pair went into the back row";
    for (int i = 0; i < 3; ++i) clickBack();
    ASSERT_EQ(8u, g.undistributedCards().size());
    EXPECT_EQ("", matchesTheCards()) << "after the back row filled up";

    // The window's hide button hides it.
    ASSERT_TRUE(Poker::scl::WIN(window->hideChineseCombButton())->isVisible());
    clickWidget(Poker::scl::WIN(window->hideChineseCombButton()));
    ASSERT_TRUE(run([&] { return panel->isPanelHidden(); }));
    EXPECT_TRUE(Poker::scl::WIN(window->showChineseCombButton())->isVisible());
}

}  // namespace pokerchinesecombinationstest
