// What a skin load of the poker table window leaves for Chinese poker, over
// both back ends: the graphics data learns whether the game is of the
// Chinese family, and the pointer over the table arranges cards only while
// it says so; after the window's initialisation and after every
// reinitialisation the combinations panel lies above whatever the load put
// on the table.

#include <gtest/gtest.h>

#include <QtCore/QRectF>
#include <QtQuick/QQuickItem>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "PokerWindowSupport.h"
#include "client_cpp/forms/table/window/CommonWindowConfigured.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "common/game/ClientGameState.h"
#include "common/game/Seat.h"
#include "forms/table/TableChineseCombinationsPanel.h"
#include "forms/table/TableDialogImpl.h"
#include "forms/table/TableStakeControls.h"
#include "gui/table/scene/TableGraphicsData.h"
#include "scl/ui/iwindow.h"

namespace pokertablechineseloadsteps {

using tvl::base::CStringUtf8;

constexpr std::int32_t kClassicChinese = 78;
constexpr std::int32_t kHoldem = 72;

// The client at seat 0 of three, dealt thirteen cards, a hand running.
std::shared_ptr<Poker::CClientGameState> dealtThirteen() {
    auto state = std::make_shared<Poker::CClientGameState>(4);
    state->gameId = 61;
    state->gameType = kClassicChinese;
    state->tableState = 1;
    state->clientIdx = 0;
    state->activeIdx = 0;
    state->roundN = 1;
    for (std::size_t i = 0; i < 3; ++i) {
        Poker::CClientSeat& seat = state->seats[i];
        seat.playerId = 800 + static_cast<std::uint32_t>(i);
        seat.nick = CStringUtf8(("p" + std::to_string(i)).c_str());
        seat.status = Poker::SEAT_DEALT;
        seat.stack = 1000;
    }
    Poker::CCards own;
    for (int rank = 0; rank < 13; ++rank) own.push_back(rank * 4 + (rank % 4));
    state->seats[0].setCards(Poker::CCardsSet(own));
    return state;
}

// The names of the siblings stacked above the window that overlap it: what
// would be drawn over it where they meet.
std::vector<std::string> coveringSiblings(Poker::scl::IWindow* window) {
    std::vector<std::string> over;
    QObject* object = window != nullptr ? window->qObject() : nullptr;
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        QWidget* parent = widget->parentWidget();
        if (parent == nullptr) return over;
        const QObjectList siblings = parent->children();
        bool above = false;
        for (QObject* sibling : siblings) {
            auto* other = qobject_cast<QWidget*>(sibling);
            if (other == nullptr) continue;
            if (other == widget) {
                above = true;
                continue;
            }
            if (above && !other->isWindow() && other->geometry().intersects(widget->geometry()))
                over.push_back(other->metaObject()->className() + (" " + other->objectName().toStdString()));
        }
        return over;
    }
    auto* item = qobject_cast<QQuickItem*>(object);
    QQuickItem* parent = item != nullptr ? item->parentItem() : nullptr;
    if (parent == nullptr) return over;
    // Drawn in z order, and in child order within one z.
    QList<QQuickItem*> siblings = parent->childItems();
    std::stable_sort(siblings.begin(), siblings.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    const QRectF own(item->position(), item->size());
    bool above = false;
    for (QQuickItem* other : siblings) {
        if (other == item) {
            above = true;
            continue;
        }
        if (above && QRectF(other->position(), other->size()).intersects(own))
            over.push_back(other->metaObject()->className() + (" " + other->objectName().toStdString()));
    }
    return over;
}

std::string joined(const std::vector<std::string>& names) {
    std::string all;
    for (const std::string& name : names) all += name + "; ";
    return all;
}

template <class TWindow>
class PokerTableChineseLoadSteps : public pokerwindowtest::CPokerWindowTest {
protected:
    std::unique_ptr<TWindow> openAt(std::uint32_t id, std::int32_t gameType,
                                    const QString& skins = QString(TVL_SOURCE_DIR) + "/skins/") {
        Poker::CTableInfo table = pokerwindowtest::pokerTable(id, gameType);
        table.PType = 'F';
        table.seats = 4;
        // A hand is drawn only with a model a server has configured.
        wintest::configureByServer(*this->m.model);
        auto window = this->template open<TWindow>(table, true, skins);
        window->show(true);
        return window;
    }
};

TYPED_TEST_SUITE(PokerTableChineseLoadSteps, pokerwindowtest::BothPokerWindows, pokerwindowtest::PokerWindowName<true>);

// Each load tells the graphics data the game's family; a load puts back a
// flag that went astray.
TYPED_TEST(PokerTableChineseLoadSteps, EachSkinLoadTellsTheGraphicsDataTheGamesFamily) {
    auto holdem = this->openAt(7101, kHoldem);
    ASSERT_TRUE(holdem->isWindow());
    EXPECT_FALSE(pokerwindowtest::chineseGraphics(*holdem).isChineseGame());
    holdem->destroy();

    auto chinese = this->openAt(7102, kClassicChinese);
    ASSERT_TRUE(chinese->isWindow());
    EXPECT_TRUE(pokerwindowtest::chineseGraphics(*chinese).isChineseGame());
    pokerwindowtest::chineseGraphics(*chinese).setChineseGame(false);
    chinese->ReinitDialog(false);
    EXPECT_TRUE(pokerwindowtest::chineseGraphics(*chinese).isChineseGame()) << "recomputed at the reload";
    chinese->destroy();
}

// A click on a hand card places it in a row, a release over a row fills it,
// a move with the button held drags a card and a click selects one only
// while the graphics data holds the Chinese flag; without it (a game that
// changed since the skin was loaded) the pointer leaves the rows alone.
TYPED_TEST(PokerTableChineseLoadSteps, ThePointerArrangesCardsOnlyUnderTheChineseFlag) {
    auto window = this->openAt(7103, kClassicChinese);
    ASSERT_TRUE(window->isWindow());
    Poker::gui::CTableGraphicsData& g = pokerwindowtest::chineseGraphics(*window);

    struct Case {
        const char* label;
        bool flag;
        bool arranges;
    };
    const Case cases[] = {{"flag set", true, true}, {"flag cleared", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The same deal each time, the rows empty again.
        g.clearChineseRows();
        pokerwindowtest::showChineseState(*window, dealtThirteen());
        ASSERT_EQ(13u, g.undistributedCards().size());
        g.setChineseGame(c.flag);
        const Poker::scl::CPosition slot = g.handSlotRects().at(0);
        const Poker::scl::CPoint onCard(slot.x + slot.width / 2, slot.y + slot.height / 2);
        ASSERT_NE(-1, g.undistributedCardAt(onCard));

        // A click on the hand card: it goes into a row.
        window->onChineseTableClicked(onCard);
        EXPECT_EQ(c.arranges ? 1u : 0u, g.placedCardsCount());

        // A move with the button held away from the press: a drag.
        g.cancelDrag();
        Poker::scl::CPoint press(-1, -1);
        for (const Poker::scl::CPosition& slot : g.handSlotRects()) {
            const Poker::scl::CPoint middle(slot.x + slot.width / 2, slot.y + slot.height / 2);
            if (g.undistributedCardAt(middle) != -1) {
                press = middle;
                break;
            }
        }
        ASSERT_NE(-1, g.undistributedCardAt(press)) << "a card still in the hand";
        window->onChinesePointerMoved(Poker::scl::CPoint(press.x + 5, press.y), press);
        EXPECT_EQ(c.arranges, g.m_draggedCard != -1);
        g.cancelDrag();

        // A click on a card of the hand: it is selected.
        g.setSelectedCards({});
        window->onClientCardClicked(press);
        EXPECT_EQ(c.arranges, g.hasSelectedCards());
        g.setSelectedCards({});
    }
    g.setChineseGame(true);
    window->destroy();
}

// The combinations panel is made at each load before the stake controls
// and the quick bet buttons; the window raises it after its initialisation
// and after a reinitialisation, so nothing of the table is drawn over it:
// here the skin puts the amount edit where the panel lies.
TYPED_TEST(PokerTableChineseLoadSteps, TheCombinationsPanelStaysAboveTheTableAcrossAReinit) {
    const pokerwindowtest::CSkinsCopy skins([](QByteArray& res) {
        res.replace("<cash_edit><pos x=\"668\" y=\"484\" w=\"80\" h=\"22\"/>",
                    "<cash_edit><pos x=\"560\" y=\"150\" w=\"80\" h=\"22\"/>");
    });
    ASSERT_TRUE(skins.isValid());
    auto window = this->openAt(7104, kClassicChinese, skins.skinsRoot());
    ASSERT_TRUE(window->isWindow());
    Poker::forms::ITableChineseCombinationsPanel* panel = window->chineseCombinationsPanel();
    ASSERT_NE(nullptr, panel) << "the base skin has the panel's node";
    Poker::scl::IWindow* panelWindow = panel->panelItself().dialogWindow();
    const Poker::scl::CPosition edit = Poker::scl::WIN(window->stakeControls()->edit())->getFramePosition();
    ASSERT_EQ(560, edit.x) << "the amount edit where the panel lies";
    EXPECT_TRUE(coveringSiblings(panelWindow).empty()) << "after the initialisation: " << joined(coveringSiblings(panelWindow));

    pokerwindowtest::showChineseState(*window, dealtThirteen());
    window->buttonClicked(window->showChineseCombButton());
    ASSERT_TRUE(dlgtest::waitFor([&] { return !panel->isPanelHidden() && !panel->isPanelClosing(); }, 5000));

    window->ReinitDialog(false);
    panel = window->chineseCombinationsPanel();
    ASSERT_NE(nullptr, panel);
    panelWindow = panel->panelItself().dialogWindow();
    EXPECT_FALSE(panel->isPanelHidden()) << "shown before the reload, shown after it";
    EXPECT_TRUE(coveringSiblings(panelWindow).empty()) << "after the reinitialisation: " << joined(coveringSiblings(panelWindow));
    window->destroy();
}

}  // namespace pokertablechineseloadsteps
