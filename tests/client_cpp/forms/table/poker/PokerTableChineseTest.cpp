// The Chinese-poker rules of the poker table window on states handed to its
// game data helper: the order of the hand from the sort boxes and the sort
// button, the confirm-playing and seat buttons, the row buttons with cards
// the server already holds in a row, the question before a fouled hand is
// played, and the results panel made at a Chinese table only.

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <memory>
#include <set>
#include <string>

#include "PokerWindowSupport.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "common/config/PokerConfiguration.h"
#include "common/game/ClientGameState.h"
#include "common/game/Seat.h"
#include "forms/table/TableChineseResultsPanel.h"
#include "forms/table/TableDialogImpl.h"
#include "gui/table/scene/TableGraphicsData.h"
#include "scl/ui/iwindow.h"

namespace pokertablechinesetest {

using Poker::forms::ITableDialog;
using tvl::base::CStringUtf8;
using EControl = ITableDialog::EControl;

constexpr std::uint32_t kConfirmAsked = 0x2000000;  // seat flag bit 25
constexpr std::uint32_t kConfirmGiven = 0x4000000;  // seat flag bit 26

// The widget window that counts its requests for the player's attention.
struct CWindow : Poker::forms::CWidgetTableDialog {
    using Base = Poker::forms::CWidgetTableDialog;
    using Base::Base;
    void requestAttention(bool withSound) override {
        ++attention;
        Base::requestAttention(withSound);
    }
    bool isLoggedIn() override { return true; }
    int attention = 0;
};

// Three seated players, the client at seat 0 with the given cards.
std::shared_ptr<Poker::CClientGameState> chineseState(std::int32_t gameType, std::int32_t tableState,
                                                      const Poker::CCardsSet& own, std::uint32_t ownFlags) {
    auto state = std::make_shared<Poker::CClientGameState>(4);
    state->gameId = 77;
    state->gameType = gameType;
    state->tableState = tableState;
    state->clientIdx = 0;
    state->activeIdx = 0;
    state->roundN = 1;
    for (std::size_t i = 0; i < 3; ++i) {
        Poker::CClientSeat& seat = state->seats[i];
        seat.playerId = 500 + static_cast<std::uint32_t>(i);
        seat.nick = CStringUtf8(("p" + std::to_string(i)).c_str());
        seat.status = Poker::SEAT_DEALT | (i == 0 ? ownFlags : 0u);
        seat.stack = 1000;
    }
    state->seats[0].setCards(own);
    return state;
}

Poker::CCards cardsFrom(std::initializer_list<int> codes) { return Poker::CCards(codes); }

// A table of four seats at fixed limit.
Poker::CTableInfo chineseTable(std::uint32_t id, std::int32_t gameType) {
    Poker::CTableInfo info = pokerwindowtest::pokerTable(id, gameType);
    info.PType = 'F';
    info.seats = 4;
    return info;
}

class PokerTableChinese : public pokerwindowtest::CPokerWindowTest {
protected:
    void TearDown() override {
        Poker::common::CPokerConfiguration::instance()->setProperty("useChineseInvalidHandMsgBox", false);
    }

    std::unique_ptr<CWindow> open(std::uint32_t id, std::int32_t gameType) {
        return CPokerWindowTest::open<CWindow>(chineseTable(id, gameType));
    }

    static void show(CWindow& window, const std::shared_ptr<Poker::CClientGameState>& state) {
        window.dataHelper()->setDrawingState(state);
        window.tableGraphics()->updateChineseRows();
        window.onGameStateChanged();
    }

    static Poker::gui::CTableGraphicsData& graphics(CWindow& window) {
        return dynamic_cast<Poker::gui::CTableGraphicsData&>(*window.tableGraphics());
    }
};

// The sort button alternates suit and value once used; a sort box sets its
// own order; the boxes show the order and the button names it.
TEST_F(PokerTableChinese, TheSortButtonAndBoxesSetTheOrderOfTheHand) {
    std::unique_ptr<CWindow> window = open(9801, 78);
    ASSERT_TRUE(window->isWindow());
    ASSERT_TRUE(window->isChineseTable());
    Poker::scl::ICheckBox* none = window->checkBox(EControl::SortCardsNone);
    Poker::scl::ICheckBox* suit = window->checkBox(EControl::SortCardsSuit);
    Poker::scl::ICheckBox* value = window->checkBox(EControl::SortCardsValue);
    Poker::scl::IWindow* toggle = window->controlWindow(EControl::ToggleSortCards);
    ASSERT_TRUE(toggle != nullptr && toggle->isWindow());
    EXPECT_TRUE(none->isChecked()) << "dealt order at first";
    EXPECT_NE(nullptr, window->chineseHandsResultsPanel()) << "a Chinese table has its results panel";

    struct Step {
        const char* label;
        EControl clicked;  // ToggleSortCards: the button
        std::uint32_t order;
        const char* caption;
    };
    const Step steps[] = {
        {"toggle from as dealt", EControl::ToggleSortCards, 1, "Order: by suit"},
        {"toggle again", EControl::ToggleSortCards, 2, "Order: by value"},
        {"and again", EControl::ToggleSortCards, 1, "Order: by suit"},
        {"once more", EControl::ToggleSortCards, 2, "Order: by value"},
        {"the as-dealt box", EControl::SortCardsNone, 0, "Order: as dealt"},
        {"the value box", EControl::SortCardsValue, 2, "Order: by value"},
        {"the suit box", EControl::SortCardsSuit, 1, "Order: by suit"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        if (step.clicked == EControl::ToggleSortCards)
            window->onButtonAfterCommon(dynamic_cast<Poker::scl::IButton*>(toggle));
        else
            window->ITableDialog::checkBoxClicked(window->checkBox(step.clicked));
        EXPECT_EQ(step.order, window->m_chinesePocketCardsSortOrder);
        EXPECT_EQ(step.order, graphics(*window).m_handSortMode);
        EXPECT_EQ(step.order == 0, none->isChecked());
        EXPECT_EQ(step.order == 1, suit->isChecked());
        EXPECT_EQ(step.order == 2, value->isChecked());
        EXPECT_EQ(std::string(step.caption), toggle->getText().c_str());
    }
    window->destroy();
}

// Outside the Chinese family the order is kept for later but changes
// nothing on the table.
TEST_F(PokerTableChinese, AnOrderAtAHoldemTableIsOnlyStored) {
    std::unique_ptr<CWindow> window = open(9802, 'H');
    ASSERT_TRUE(window->isWindow());
    EXPECT_FALSE(window->isChineseTable());
    window->setChinesePocketCardsSortOrder(1);
    EXPECT_EQ(1u, window->m_chinesePocketCardsSortOrder);
    EXPECT_EQ(0u, graphics(*window).m_handSortMode);
    EXPECT_FALSE(window->controlWindow(EControl::SortCardsSuit)->isWindow()) << "no sort boxes at hold'em";
    EXPECT_EQ(nullptr, window->chineseHandsResultsPanel());
    window->destroy();
}

// Between hands the server asks the client to confirm that it keeps
// playing: the button shows once per request, with one call for attention,
// and the stand-up and sit-out buttons follow.
TEST_F(PokerTableChinese, TheConfirmButtonShowsOncePerRequestWithTheSeatButtons) {
    std::unique_ptr<CWindow> window = open(9803, 78);
    ASSERT_TRUE(window->isWindow());
    Poker::scl::IWindow* confirm = Poker::scl::WIN(window->m_btnConfirmPlaying.get());
    Poker::scl::IWindow* standUp = Poker::scl::WIN(window->m_btnStandUp.get());
    Poker::scl::IWindow* sitOut = Poker::scl::WIN(window->m_btnSitOut.get());
    ASSERT_TRUE(confirm->isWindow() && standUp->isWindow() && sitOut->isWindow());
    const Poker::CCardsSet none;

    struct Step {
        const char* label;
        std::int32_t tableState;
        std::uint32_t flags;
        bool confirmShown;
        bool seatButtons;
        int attention;  // calls so far
    };
    const Step steps[] = {
        {"asked between hands", 0, kConfirmAsked, true, true, 1},
        {"the same state again", 0, kConfirmAsked, true, true, 1},
        {"confirmed", 0, kConfirmAsked | kConfirmGiven, false, false, 1},
        {"playing, nothing asked", 0, 0, false, true, 1},
        {"asked again", 0, kConfirmAsked, true, true, 2},
        {"a hand running: no question", 1, kConfirmAsked, false, false, 2},
        {"sitting out", 0, Poker::SEAT_AWAY, false, false, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        show(*window, chineseState(78, step.tableState, none, step.flags));
        EXPECT_EQ(step.confirmShown, confirm->isVisible());
        EXPECT_EQ(step.seatButtons, standUp->isVisible());
        EXPECT_EQ(step.seatButtons, sitOut->isVisible());
        EXPECT_EQ(step.attention, window->attention);
    }
    window->destroy();
}

// Open-face Chinese poker: cards the server holds in a row are locked. The
// row button takes back only the cards placed on this street; a row of
// locked cards keeps them and its button stays disabled.
TEST_F(PokerTableChinese, TheRowButtonsTakeBackOnlyTheCardsOfThisStreet) {
    std::unique_ptr<CWindow> window = open(9804, 70);
    ASSERT_TRUE(window->isWindow());
    // Five cards: one locked in front, two in the middle, two free.
    Poker::CCardsSet own(cardsFrom({48, 20, 21, 4, 9}));
    own.setValues({1, 2, 0});
    own.setSplitMode(Poker::CCardsSet::SPLIT_CHINESE);
    show(*window, chineseState(70, 1, own, 0));
    Poker::gui::CTableGraphicsData& g = graphics(*window);
    ASSERT_EQ(1u, g.chineseRows()[0].size());
    ASSERT_EQ(2u, g.undistributedCards().size());
    // One free card into the front row by hand.
    ASSERT_TRUE(g.placeCardInRow(4, 0));
    window->showChineseArrangementControls();
    window->sendChineseArrangement();
    const std::vector<std::int64_t> withFront = {0, 3, -1, 1, 2, -1};
    EXPECT_EQ(withFront, window->gameCardIndexes());
    Poker::scl::IWindow* front = window->controlWindow(EControl::ClearFront);
    Poker::scl::IWindow* middle = window->controlWindow(EControl::ClearMiddle);
    ASSERT_TRUE(front->isVisible());
    EXPECT_TRUE(front->isEnabled());
    EXPECT_FALSE(middle->isEnabled()) << "the middle row holds only locked cards";

    window->onButtonAfterCommon(dynamic_cast<Poker::scl::IButton*>(middle));
    EXPECT_EQ(2u, g.chineseRows()[1].size()) << "locked cards stay";
    EXPECT_EQ(withFront, window->gameCardIndexes());

    window->onButtonAfterCommon(dynamic_cast<Poker::scl::IButton*>(front));
    EXPECT_EQ(Poker::CCards{48}, g.chineseRows()[0]) << "the locked card stays, the new one goes back";
    EXPECT_EQ(2u, g.undistributedCards().size());
    const std::vector<std::int64_t> withoutFront = {0, -1, 1, 2, -1};
    EXPECT_EQ(withoutFront, window->gameCardIndexes());
    window->enableChineseControls();
    EXPECT_FALSE(front->isEnabled());
    window->destroy();
}

// With the product's switch on, rows that do not rise in strength from
// front to back ask before they are played; without it they are played at
// once.
TEST_F(PokerTableChinese, AFouledHandAsksBeforeItIsPlayed) {
    struct Case {
        const char* label;
        bool switchOn;
        bool fouled;
        bool asked;
    };
    const Case cases[] = {
        {"fouled, switch on", true, true, true},
        {"sound, switch on", true, false, false},
        {"fouled, switch off", false, true, false},
    };
    std::uint32_t id = 9810;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Poker::common::CPokerConfiguration::instance()->setProperty("useChineseInvalidHandMsgBox", c.switchOn);
        std::unique_ptr<CWindow> window = open(++id, 78);
        ASSERT_TRUE(window->isWindow());
        // Front trips of aces against a middle of low cards: fouled; the
        // same cards with the rows swapped round are sound.
        const Poker::CCards aces = {48, 49, 50}, low = {0, 5, 10, 15, 20}, high = {24, 29, 34, 39, 44};
        Poker::CCards all = aces;
        all.insert(all.end(), low.begin(), low.end());
        all.insert(all.end(), high.begin(), high.end());
        auto state = chineseState(78, 1, Poker::CCardsSet(all), 0);
        state->availableActions.insert(21);
        state->secRemains = 30;
        state->secPerMove = 30;
        show(*window, state);
        window->dataHelper()->m_actionTimeLeftMs = 30000;
        Poker::gui::CTableGraphicsData& g = graphics(*window);
        const Poker::CCards front = c.fouled ? aces : Poker::CCards{0, 5, 10};
        const Poker::CCards middle = c.fouled ? low : Poker::CCards{15, 20, 24, 29, 34};
        const Poker::CCards back = c.fouled ? high : Poker::CCards{39, 44, 48, 49, 50};
        for (int card : front) ASSERT_TRUE(g.placeCardInRow(card, 0));
        for (int card : middle) ASSERT_TRUE(g.placeCardInRow(card, 1));
        for (int card : back) ASSERT_TRUE(g.placeCardInRow(card, 2));
        ASSERT_TRUE(window->dataHelper()->isClientTurnWithTimeLeft());
        window->performPlayerAction(21, true, false);
        const QString caption = QString::fromUtf8(window->getText("dlg.table.invalid-chinese-hand.caption").c_str());
        QWidget* question = nullptr;
        dlgtest::waitFor(
            [&] {
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (top->isVisible() && top->windowTitle() == caption) question = top;
                return question != nullptr;
            },
            c.asked ? 5000 : 300);
        EXPECT_EQ(c.asked, question != nullptr);
        if (question != nullptr) {
            QTest::keyClick(question, Qt::Key_Escape);
            dlgtest::spin(50);
        }
        window->destroy();
    }
}

// A selected hand card must be pulled further than a pixel before it is
// dragged: more than 10 pixels; a card not selected goes at 2 pixels.
TEST_F(PokerTableChinese, ASelectedHandCardIsDraggedOnlyBeyondTenPixels) {
    std::unique_ptr<CWindow> window = open(9830, 78);
    ASSERT_TRUE(window->isWindow());
    Poker::CCards all;
    for (int card = 0; card < 13; ++card) all.push_back(card * 4);
    show(*window, chineseState(78, 1, Poker::CCardsSet(all), 0));
    Poker::gui::CTableGraphicsData& g = graphics(*window);
    ASSERT_EQ(13u, g.undistributedCards().size());
    const Poker::scl::CPosition slot = g.handSlotRects().at(0);
    const Poker::scl::CPoint press(slot.x + slot.width / 2, slot.y + slot.height / 2);
    const int card = g.undistributedCardAt(press);
    ASSERT_NE(-1, card);
    struct Case {
        const char* label;
        bool selected;
        int distance;
        bool drags;
    };
    const Case cases[] = {
        {"not selected, 1 pixel", false, 1, false},
        {"not selected, 2 pixels", false, 2, true},
        {"selected, 10 pixels", true, 10, false},
        {"selected, 11 pixels", true, 11, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        g.cancelDrag();
        g.setSelectedCards(c.selected ? std::set<std::int32_t>{card} : std::set<std::int32_t>{});
        window->onChinesePointerMoved(Poker::scl::CPoint(press.x + c.distance, press.y), press);
        EXPECT_EQ(c.drags ? card : -1, g.m_draggedCard);
    }
    g.cancelDrag();
    window->destroy();
}

// The window bound to a Chinese table takes the Chinese form of the table
// node when the skin has it, and on a phone its phone form; the desktop and
// the other games leave both alone.
struct CPhoneWindow : CWindow {
    using CWindow::CWindow;
    bool isPhoneLayout() const override { return phone; }
    bool phone = false;
};

TEST_F(PokerTableChinese, AChineseTableOnAPhoneTakesThePhoneFormOfItsNode) {
    const pokerwindowtest::CSkinsCopy skins(
        [](QByteArray& res) { res.replace("</res>", "  <table_chinese_xphone/>\n</res>"); });
    ASSERT_TRUE(skins.isValid());
    struct Case {
        const char* label;
        bool phone;
        std::int32_t gameType;
        bool chineseForm;
        bool phoneForm;
    };
    const Case cases[] = {
        {"a phone at a Chinese table", true, 78, true, true},
        {"a desktop with only the phone node", false, 78, false, false},
        {"a phone at a hold'em table", true, 'H', false, false},
    };
    std::uint32_t id = 9820;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::unique_ptr<CPhoneWindow> window = CPokerWindowTest::open<CPhoneWindow>(
            chineseTable(++id, c.gameType), false, skins.skinsRoot(), [&c](CPhoneWindow& w) { w.phone = c.phone; });
        EXPECT_EQ(c.chineseForm, window->isChineseForm());
        EXPECT_EQ(c.phoneForm, window->dataHelper()->m_isXPhoneLayout);
    }
}

}  // namespace pokertablechinesetest
