// The sit-out panel of a table window: its node and text keys by game family,
// orientation and phone layout, the time left as minutes and seconds, the
// status by how the seat is away, the countdown, a skin without some of its
// nodes, the panel made again with its time left when the window loads its
// skin again; and at the test room's table, in both back ends, the panel
// that comes up when the player sits out, counts down, and whose sit-in
// button brings the player back (pictures of both).

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtGui/QImage>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "PokerWindowRoom.h"
#include "PokerWindowSkins.h"
#include "PokerWindowSupport.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "common/game/ClientGameState.h"
#include "common/game/Seat.h"
#include "common/protocol/Message.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableDialogImpl.h"
#include "forms/table/TableSitOutPanel.h"
#include "scl/ui/iwindow.h"
#include "scl/ui/scltimer.h"

namespace pokertablesitouttest {

using Poker::forms::CTableSitOutPanelBase;
using Poker::forms::ITableDialogCommon;
using tvl::base::CStringUtf8;

std::string textOf(Poker::scl::IStatic* control) {
    Poker::scl::IWindow* window = Poker::scl::WIN(control);
    return window != nullptr && window->isWindow() ? std::string(window->getText().c_str()) : std::string("<none>");
}

Poker::scl::CTimer* countdownOf(CTableSitOutPanelBase& panel) {
    auto* window = dynamic_cast<Poker::scl::IWindow*>(&panel);
    return window != nullptr ? window->getTimer(CTableSitOutPanelBase::kCountdownTimer) : nullptr;
}

bool counting(CTableSitOutPanelBase& panel) {
    Poker::scl::CTimer* timer = countdownOf(panel);
    return timer != nullptr && timer->isActive();
}

// --- names, keys and the time text ---------------------------------------------------------------

TEST(TableSitOutPanelTexts, TheTimeLeftIsMinutesAndSecondsCutToNineCharacters) {
    const struct {
        std::int32_t seconds;
        const char* text;
    } cases[] = {{0, "00:00"},       {59, "00:59"},       {60, "01:00"},    {3599, "59:59"},
                 {3600, "60:00"},    {6000, "100:00"},    {INT_MAX, "35791394:"}};
    for (const auto& c : cases)
        EXPECT_EQ(std::string(c.text), CTableSitOutPanelBase::formatTimeLeft(c.seconds).c_str()) << c.seconds;
}

TEST(TableSitOutPanelTexts, FamiliesAndTextKeysFollowTheGameType) {
    const struct {
        std::int32_t gameType;
        const char* family;
        const char* statusKey;
    } cases[] = {
        {72, "", "dlg.table-sitout.sitout-status"},        {99, "", "dlg.table-sitout.sitout-status"},
        {64, "", "dlg.table-sitout.sitout-status"},        {70, "chinese", "dlg.table-chinese-sitout.sitout-status"},
        {73, "chinese", "dlg.table-chinese-sitout.sitout-status"}, {85, "chinese", "dlg.table-chinese-sitout.sitout-status"},
        {65, "rummy", "dlg.table-rummy-sitout.sitout-status"},     {87, "rummy", "dlg.table-rummy-sitout.sitout-status"},
        {98, "callbreak", "dlg.table-callbreak-sitout.sitout-status"},
    };
    for (const auto& c : cases) {
        const char* family = CTableSitOutPanelBase::gameFamilyOf(c.gameType);
        EXPECT_STREQ(c.family, family) << c.gameType;
        EXPECT_EQ(std::string(c.statusKey), CTableSitOutPanelBase::makeTextKey(family, "sitout-status").c_str());
    }
    EXPECT_EQ(std::string("dlg.table-sitout.btn-sitin"), CTableSitOutPanelBase::makeTextKey("", "btn-sitin").c_str());
}

// --- the panel over a window without a room -------------------------------------------------------

// The client at seat 0 of two, away (sat out when `satOut`), with the
// seconds the server grants; `clientIdx` 255 for a watcher.
std::shared_ptr<Poker::CClientGameState> awayState(std::uint32_t seconds, bool satOut, std::uint64_t clientIdx = 0) {
    auto state = std::make_shared<Poker::CClientGameState>(6);
    state->gameId = 55;
    state->gameType = 72;
    state->tableState = 1;
    state->clientIdx = clientIdx;
    state->secSitOut = seconds;
    for (std::size_t i = 0; i < 2; ++i) {
        Poker::CClientSeat& seat = state->seats[i];
        seat.playerId = 800 + static_cast<std::uint32_t>(i);
        seat.nick = CStringUtf8(("p" + std::to_string(i)).c_str());
        seat.stack = 1000;
    }
    state->seats[0].status = Poker::SEAT_AWAY;
    state->seats[0].status2 = satOut ? Poker::SEAT2_A : 0u;
    return state;
}

class TableSitOutPanel : public pokerwindowtest::CPokerWindowTest {
protected:
    // The window's sit-out panel made as the away controls make it, for the
    // state on the screen.
    CTableSitOutPanelBase* makePanel(Poker::forms::CWidgetTableDialog& window,
                                     const std::shared_ptr<Poker::CClientGameState>& state) {
        window.dataHelper()->setDrawingState(state);
        ITableDialogCommon& common = window;
        common.m_sitOutPanel = Poker::forms::createTableSitOutPanel(common, state->seats[0]);
        return dynamic_cast<CTableSitOutPanelBase*>(common.m_sitOutPanel);
    }
    std::string text(Poker::forms::CWidgetTableDialog& window, const char* key) {
        return window.getText(CStringUtf8(key)).c_str();
    }
};

TEST_F(TableSitOutPanel, TheStatusSaysHowTheSeatIsAway) {
    auto window = open(pokerwindowtest::pokerTable(911));
    window->show(true);
    const struct {
        bool satOut;
        std::uint64_t clientIdx;
        const char* key;  // null: no status text
    } cases[] = {{true, 0, "dlg.table-sitout.sitout-status"},
                 {false, 0, "dlg.table-sitout.autoplay-status"},
                 {true, 255, nullptr}};
    for (const auto& c : cases) {
        CTableSitOutPanelBase* panel = makePanel(*window, awayState(75, c.satOut, c.clientIdx));
        ASSERT_NE(nullptr, panel) << "the base skin has /table_sitout";
        EXPECT_EQ(c.key != nullptr ? text(*window, c.key) : std::string(), textOf(panel->statusStatic())) << c.key;
        EXPECT_EQ("01:15", textOf(panel->timeLeftStatic()));
        EXPECT_TRUE(panel->hasSitInButton());
        EXPECT_TRUE(panel->hidesReturnButton());
        EXPECT_EQ(text(*window, "dlg.table-sitout.btn-sitin"),
                  std::string(Poker::scl::WIN(panel->sitInButton())->getText().c_str()));
        // The tool tip carries the text (in the toolkit's mark-up).
        EXPECT_NE(std::string::npos, std::string(Poker::scl::CTRL(panel->hintStatic())->getToolTip().c_str())
                                         .find(text(*window, "dlg.table-sitout.help-hint")));
        EXPECT_TRUE(Poker::scl::WIN(panel->timeLeftCaption())->isWindow());
        static_cast<ITableDialogCommon&>(*window).destroySitOutPanel();
        EXPECT_EQ(nullptr, static_cast<ITableDialogCommon&>(*window).m_sitOutPanel);
    }
    // No time granted: no panel; the window keeps its own back button.
    EXPECT_EQ(nullptr, makePanel(*window, awayState(0, true)));
}

TEST_F(TableSitOutPanel, TheCountdownStopsAtZeroAndStaysThere) {
    auto window = open(pokerwindowtest::pokerTable(912));
    window->show(true);
    CTableSitOutPanelBase* panel = makePanel(*window, awayState(2, true));
    ASSERT_NE(nullptr, panel);
    auto* timers = dynamic_cast<Poker::scl::IWindow*>(panel);
    ASSERT_TRUE(counting(*panel));
    EXPECT_EQ("00:02", textOf(panel->timeLeftStatic()));
    const char* after[] = {"00:01", "00:00"};
    for (const char* shown : after) {
        timers->onTimerFired(countdownOf(*panel));
        EXPECT_EQ(shown, textOf(panel->timeLeftStatic()));
        EXPECT_TRUE(counting(*panel));
    }
    timers->onTimerFired(countdownOf(*panel));
    EXPECT_FALSE(counting(*panel)) << "the third tick stops the countdown";
    EXPECT_EQ("00:00", textOf(panel->timeLeftStatic()));
    EXPECT_EQ(0u, panel->getTimeLeft());
    EXPECT_EQ(panel, dynamic_cast<CTableSitOutPanelBase*>(static_cast<ITableDialogCommon&>(*window).m_sitOutPanel))
        << "the panel stays until the window removes it";
}

TEST_F(TableSitOutPanel, ASkinLoadMakesANewPanelThatKeepsCounting) {
    auto window = open(pokerwindowtest::pokerTable(913));
    window->show(true);
    CTableSitOutPanelBase* first = makePanel(*window, awayState(37, true));
    ASSERT_NE(nullptr, first);
    QPointer<QObject> firstWindow = dynamic_cast<Poker::scl::IWindow*>(first)->qObject();
    // The table base's rebuild, which loads the skin again: the away seat
    // here is only in the drawing state of a model that never connected,
    // and the common window's own rebuild steps keep the away controls in
    // step with the model (they would drop the panel).
    window->Poker::gui::CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog>::ReinitDialog(false);
    ITableDialogCommon& common = *window;
    auto* second = dynamic_cast<CTableSitOutPanelBase*>(common.m_sitOutPanel);
    ASSERT_NE(nullptr, second);
    EXPECT_TRUE(firstWindow.isNull()) << "the old panel is gone";
    EXPECT_EQ(37u, second->getTimeLeft());
    EXPECT_EQ("00:37", textOf(second->timeLeftStatic()));
    EXPECT_TRUE(counting(*second));
}

TEST_F(TableSitOutPanel, ASkinWithoutTheButtonAndTheTimeLeavesThemOut) {
    pokerwindowtest::CSkinsCopy skins([](QByteArray& res) {
        const int panel = res.indexOf("<table_sitout>");
        ASSERT_GE(panel, 0);
        for (const char* node : {"btn-sitin", "st-timeout"}) {
            const QByteArray open = QByteArray("<") + node;
            const QByteArray close = QByteArray("</") + node + ">";
            const int start = res.indexOf(open, panel);
            ASSERT_GE(start, 0) << node;
            res.remove(start, res.indexOf(close, start) + close.size() - start);
        }
    });
    auto window = open(pokerwindowtest::pokerTable(914), true, skins.skinsRoot());
    window->show(true);
    CTableSitOutPanelBase* panel = makePanel(*window, awayState(30, false));
    ASSERT_NE(nullptr, panel);
    EXPECT_FALSE(panel->hasSitInButton()) << "the window keeps its back button";
    EXPECT_FALSE(panel->hidesReturnButton());
    EXPECT_EQ(nullptr, countdownOf(*panel)) << "no time left shown, no countdown";
    EXPECT_EQ(text(*window, "dlg.table-sitout.autoplay-status"), textOf(panel->statusStatic()));
    // Clicks of no sit-in button do nothing.
    panel->buttonClicked(nullptr);
    panel->buttonClicked(panel->sitInButton());
    EXPECT_EQ(30u, panel->getTimeLeft());
}

TEST_F(TableSitOutPanel, TheNodeFollowsFamilyOrientationAndPhoneLayout) {
    pokerwindowtest::CSkinsCopy skins([](QByteArray& res) {
        // Portrait forms of two panels: the plain one and the Chinese phone one.
        for (const char* name : {"table_sitout", "table_chinese_sitout"}) {
            const QByteArray open = QByteArray("  <") + name + ">";
            const QByteArray close = QByteArray("</") + name + ">\n";
            const int start = res.indexOf(open);
            ASSERT_GE(start, 0) << name;
            QByteArray copy = res.mid(start, res.indexOf(close, start) + close.size() - start);
            const QByteArray renamed =
                QByteArray(name) + (std::string(name) == "table_sitout" ? "_vertical" : "_vertical_xphone");
            copy.replace(QByteArray(name) + ">", renamed + ">");
            res.insert(res.indexOf("</res>"), copy);
        }
    });
    auto window = open(pokerwindowtest::pokerTable(915), true, skins.skinsRoot());
    const Poker::gui::CResLoader& loader = window->getResLoader();
    const struct {
        const char* family;
        bool phone;
        std::uint32_t orientation;
        const char* node;
    } cases[] = {
        {"", false, 2, "/table_sitout"},
        {"", false, 1, "/table_sitout_vertical"},
        {"", true, 1, "/table_sitout_xphone"},
        {"chinese", true, 1, "/table_chinese_sitout_vertical_xphone"},
        {"chinese", true, 2, "/table_chinese_sitout_xphone"},
        {"chinese", false, 1, "/table_chinese_sitout"},
        {"rummy", true, 1, "/table_rummy_sitout_xphone"},
        {"callbreak", false, 2, "/table_callbreak_sitout"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(c.node),
                  CTableSitOutPanelBase::makeFormNodeName(loader, c.family, c.phone, c.orientation).c_str())
            << c.family << " phone " << c.phone << " orientation " << c.orientation;
}

// --- at the room's table --------------------------------------------------------------------------

constexpr std::uint32_t kPlayerId = 4545;
constexpr std::uint32_t kTable = 1;

class TableSitOutRoom : public pokerwindowtest::CPokerRoomTest {
protected:
    void SetUp() override {
        startRoom("credentials player secret " + std::to_string(kPlayerId) +
                      "\nrecord received.bin\nseed 4\ntable 1 nl6 2\nseat-at-login 1 0 1000\n"
                      "hand-pause 200\naction-clock 1500\nbot-delay 20\nsit-out-seconds 90\nlifetime 600\n",
                  {kTable});
    }
    std::size_t returnsReceived() {
        std::size_t count = 0;
        for (const auto& message : cdmtest::readFrames(room->dir() + "/received.bin"))
            if (std::string(message->getType().getName().c_str()) == "ReturnFromAway") ++count;
        return count;
    }

    template <class TWindow>
    void sitOutAndBack(const char* picture) {
        auto window = openAtRoomTable<TWindow>(kTable);
        ITableDialogCommon& common = *window;
        ASSERT_TRUE(run([&] { return common.isClientSeated(); })) << "seated at log-in";
        common.setSitOutNextHand(true);
        CTableSitOutPanelBase* panel = nullptr;
        ASSERT_TRUE(run([&] {
            panel = dynamic_cast<CTableSitOutPanelBase*>(common.m_sitOutPanel);
            return panel != nullptr && !panel->isPanelHidden();
        })) << "the panel comes up once the seat is away";
        EXPECT_EQ(std::string(window->getText(CStringUtf8("dlg.table-sitout.sitout-status")).c_str()),
                  textOf(panel->statusStatic()));
        const std::string start = textOf(panel->timeLeftStatic());
        EXPECT_TRUE(start == "01:30" || start == "01:29") << start;
        ASSERT_TRUE(run([&] { return textOf(panel->timeLeftStatic()) == "01:28"; }, 5000)) << "it counts down";
        Poker::scl::IWindow* back = Poker::scl::WIN(common.m_btnBack.get());
        EXPECT_TRUE(back == nullptr || !back->isWindow() || !back->isVisible()) << "the panel's button replaces it";
        dlgtest::spin(150);
        const QImage shot = pokerwindowtest::pictureOf(window->dialogWindow());
        ASSERT_FALSE(shot.isNull());
        shot.save(QDir::temp().filePath(QString::fromUtf8(picture)));

        // The sit-in button asks the room to bring the seat back; the panel
        // goes when the seat is no longer away.
        panel->buttonClicked(panel->sitInButton());
        ASSERT_TRUE(run([&] { return returnsReceived() == 1; })) << "ReturnFromAway reaches the room";
        ASSERT_TRUE(run([&] { return common.m_sitOutPanel == nullptr; }));
        ASSERT_TRUE(run([&] { return common.isClientSeated() && !common.isClientAway(); }));
    }
};

TEST_F(TableSitOutRoom, TheWidgetPanelComesUpWhenThePlayerSitsOutAndGoesOnTheReturn) {
    sitOutAndBack<Poker::forms::CWidgetTableDialog>("tvl_table_sitout_widget.png");
}

TEST_F(TableSitOutRoom, TheQuickPanelComesUpWhenThePlayerSitsOutAndGoesOnTheReturn) {
    sitOutAndBack<Poker::forms::CQuickTableDialog>("tvl_table_sitout_quick.png");
}

}  // namespace pokertablesitouttest
