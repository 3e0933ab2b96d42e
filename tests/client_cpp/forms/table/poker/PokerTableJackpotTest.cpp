// The jackpot displays of the poker table window: the container panel with
// a row per jackpot kind of the table (from the table's flags), its amounts
// following the lobby's figures; the jackpot statics of a skin without the
// container; nothing at tournament tables; and the end-of-tournament message
// held back while the bank-up display's timer runs. Against the test room,
// both back ends draw the container with the room's jackpots and follow them
// as they grow.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PokerWindowRoom.h"
#include "PokerWindowSupport.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "forms/table/TableDialogImpl.h"
#include "forms/table/TableJackpotPanel.h"
#include "scl/ui/iwindow.h"
#include "scl/ui/scltimer.h"
#include "utils/PokerFormatter.h"

namespace pokertablejackpottest {

using Poker::forms::IJackPotContainerPanel;
using Poker::forms::ITableDialog;
using tvl::base::CStringUtf8;
using EControl = ITableDialog::EControl;

TEST(TableJackpotKinds, TheTableFlagsGiveTheKindsInOrder) {
    struct Case {
        std::uint32_t flags;
        std::vector<std::uint32_t> kinds;
    };
    const Case cases[] = {
        {0x0, {}},
        {0x8, {0}},
        {0x800, {1}},
        {0x800 | 0x400, {2}},  // the board jackpot of all-in-or-fold tables
        {0x400, {}},
        {0x1000, {3}},
        {0x1808, {0, 1, 3}},
        {0x1C08, {0, 2, 3}},
        {0x5000000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(c.kinds, Poker::forms::tableJackpotKinds(c.flags));
    }
}

TEST(TableJackpotKinds, OnlyACashTableWithAFlagOfTheMaskHasAJackpot) {
    EXPECT_TRUE(Poker::forms::hasTableJackpot(0, 0x8));
    EXPECT_TRUE(Poker::forms::hasTableJackpot(0, 0x1000000));
    EXPECT_FALSE(Poker::forms::hasTableJackpot(0, 0x400)) << "0x400 alone is no jackpot";
    EXPECT_FALSE(Poker::forms::hasTableJackpot(0, 0x4000));
    EXPECT_FALSE(Poker::forms::hasTableJackpot(4711, 0x1808)) << "a tournament table";
}

bool live(Poker::scl::IWindow* window) { return window != nullptr && window->isWindow(); }

std::string textOf(Poker::scl::IStatic* row) {
    Poker::scl::IWindow* window = Poker::scl::WIN(row);
    return live(window) ? window->getText().c_str() : std::string("(no window)");
}

bool shown(Poker::scl::IStatic* row) {
    Poker::scl::IWindow* window = Poker::scl::WIN(row);
    return live(window) && !window->isHidden();
}

std::string money(long long amount, std::int32_t moneyType) {
    return Poker::PokerFormatter::formatMoney(amount, moneyType).c_str();
}

// The table skin without the jackpot container.
void removeContainer(QByteArray& res) {
    QString text = QString::fromUtf8(res);
    text.remove(QRegularExpression("<jackpot-container-panel>.*</jackpot-container-panel>",
                                   QRegularExpression::DotMatchesEverythingOption |
                                       QRegularExpression::InvertedGreedinessOption));
    res = text.toUtf8();
}

using pokerwindowtest::useCheckoutContent;

class PokerTableJackpot : public pokerwindowtest::CPokerWindowTest {
protected:
    // One copy of the shipped skins without the container for the suite.
    static void SetUpTestSuite() { withoutContainer = new pokerwindowtest::CSkinsCopy(removeContainer); }
    static void TearDownTestSuite() {
        delete withoutContainer;
        withoutContainer = nullptr;
    }
    void SetUp() override {
        CPokerWindowTest::SetUp();
        setFigures(500000, 70000, 250000, 120000);
    }
    void TearDown() override { useCheckoutContent(); }

    // A real-money table of the game 54; with the skins without the
    // container, which are then the content folder, unless `root` is empty.
    std::unique_ptr<Poker::forms::CWidgetTableDialog> open(std::uint32_t id, std::uint32_t flags, std::uint32_t tour,
                                                           const QString& root = QString()) {
        Poker::CTableInfo info = pokerwindowtest::pokerTable(id, 54);
        info.tour = tour;
        info.MT = 'R';
        info.tableFlags = flags;
        if (root.isEmpty()) {
            useCheckoutContent();
            return CPokerWindowTest::open(info);
        }
        withoutContainer->use();
        return CPokerWindowTest::open(info, true, withoutContainer->skinsRoot());
    }

    // The lobby's figures change, as the model tells its windows.
    void setFigures(long long badBeat, long long board, long long allInBoard, long long smart) {
        Poker::cdm::CLobbyState state;
        state.badBeatJackpot = badBeat;
        state.monteCarloBoardJackpot = board;
        state.monteCarloBoardJackpotAllInOrFold = allInBoard;
        state.smartJackpot = smart;
        m.model->credentials().setLobbyState(state);
        m.push(std::make_unique<Poker::cdm::CNotification>(Poker::cdm::ntLobbyStateUpdated));
        m.pass();
    }

    static pokerwindowtest::CSkinsCopy* withoutContainer;
};

pokerwindowtest::CSkinsCopy* PokerTableJackpot::withoutContainer = nullptr;

TEST_F(PokerTableJackpot, TheContainerHasARowPerKindOfTheTableThatFollowsTheLobbysFigures) {
    auto window = open(9701, 0x1C08, 0);
    ASSERT_TRUE(window->isWindow());
    IJackPotContainerPanel* panel = window->jackpotContainerPanel();
    ASSERT_NE(nullptr, panel) << "the shipped skin has the container";
    EXPECT_EQ((std::vector<std::uint32_t>{0, 2, 3}), panel->kinds());
    EXPECT_TRUE(panel->panelItself().hasWindow());
    EXPECT_EQ("Bad beat: " + money(500000, 'R'), textOf(panel->row(0)));
    EXPECT_EQ("All-in board: " + money(250000, 'R'), textOf(panel->row(1)));
    EXPECT_EQ("Smart: " + money(120000, 'R'), textOf(panel->row(2)));
    EXPECT_FALSE(live(window->controlWindow(EControl::JackpotLabel))) << "no statics beside a container";
    EXPECT_FALSE(live(window->controlWindow(EControl::JackpotBackground)));

    setFigures(510000, 70000, 260000, 125000);
    EXPECT_EQ("Bad beat: " + money(510000, 'R'), textOf(panel->row(0)));
    EXPECT_EQ("All-in board: " + money(260000, 'R'), textOf(panel->row(1)));
    EXPECT_EQ("Smart: " + money(125000, 'R'), textOf(panel->row(2)));

    // A reload of the skin makes the container anew, with the same rows.
    window->ReinitDialog(false);
    ASSERT_NE(nullptr, window->jackpotContainerPanel());
    EXPECT_EQ("Smart: " + money(125000, 'R'), textOf(window->jackpotContainerPanel()->row(2)));
    window->destroy();
}

TEST_F(PokerTableJackpot, RowsWithoutAKindAreHidden) {
    struct Case {
        const char* label;
        std::uint32_t flags;
        std::vector<bool> rowsShown;
    };
    const Case cases[] = {
        {"board only", 0x800, {true, false, false}},
        {"a jackpot flag without a kind: an empty list", 0x1000000, {false, false, false}},
    };
    std::uint32_t id = 9710;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto window = open(++id, c.flags, 0);
        IJackPotContainerPanel* panel = window->jackpotContainerPanel();
        ASSERT_NE(nullptr, panel);
        for (std::size_t i = 0; i < c.rowsShown.size(); ++i) EXPECT_EQ(c.rowsShown[i], shown(panel->row(i))) << i;
        if (c.rowsShown[0]) EXPECT_EQ("Board: " + money(70000, 'R'), textOf(panel->row(0)));
        window->destroy();
    }
}

TEST_F(PokerTableJackpot, TournamentAndPlainTablesGetNoJackpotDisplay) {
    struct Case {
        const char* label;
        std::uint32_t flags;
        std::uint32_t tour;
        QString root;
    };
    const Case cases[] = {
        {"tournament table", 0x1808, 4711, QString()},
        {"tournament table, skin without the container", 0x1808, 4711, QStringLiteral("copy")},
        {"cash table without a jackpot", 0x4000, 0, QString()},
        {"no bad-beat flag, skin without the container", 0x800, 0, QStringLiteral("copy")},
    };
    std::uint32_t id = 9720;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto window = open(++id, c.flags, c.tour, c.root);
        ASSERT_TRUE(window->isWindow());
        EXPECT_EQ(nullptr, window->jackpotContainerPanel());
        EXPECT_FALSE(live(window->controlWindow(EControl::JackpotLabel)));
        EXPECT_FALSE(live(window->controlWindow(EControl::JackpotBackground)));
        window->destroy();
    }
}

TEST_F(PokerTableJackpot, ASkinWithoutTheContainerShowsTheBadBeatJackpotInItsStatics) {
    auto window = open(9731, 0x1808, 0, QStringLiteral("copy"));
    ASSERT_TRUE(window->isWindow());
    EXPECT_EQ(nullptr, window->jackpotContainerPanel());
    Poker::scl::IWindow* label = window->controlWindow(EControl::JackpotLabel);
    ASSERT_TRUE(live(label));
    EXPECT_TRUE(live(window->controlWindow(EControl::JackpotBackground)));
    EXPECT_EQ(money(500000, 'R'), label->getText().c_str()) << "the first of the jackpot amounts";
    setFigures(640000, 1, 2, 3);
    EXPECT_EQ(money(640000, 'R'), label->getText().c_str());
    window->destroy();
}

TEST_F(PokerTableJackpot, TheEndOfATournamentWaitsWhileTheBankUpDisplayIsUp) {
    auto window = open(9741, 0, 4711);
    ASSERT_TRUE(window->isWindow());
    // The bank-up display is up for a while.
    window->tableTimers()->startTimer(ITableDialog::kBankUpDisplayTimer, 300, false);
    window->showTournamentEndWithPrize(CStringUtf8("You finished 2nd and won 40"), false);
    EXPECT_FALSE(window->m_tournamentMessageShown) << "held back while the timer runs";
    EXPECT_FALSE(window->m_prizeMessageText.empty()) << "and not lost";
    ASSERT_TRUE(dlgtest::waitFor([&] { return window->m_tournamentMessageShown; }, 5000))
        << "shown once the timer fired";
    EXPECT_FALSE(window->isBankUpDisplayShown());
    EXPECT_TRUE(window->m_prizeMessageText.empty());
    window->closeAllMessageBoxes();

    // Without the display the message comes at once.
    window->m_tournamentMessageShown = false;
    window->showTournamentEndWithPrize(CStringUtf8("You finished 1st and won 60"), false);
    EXPECT_TRUE(window->m_tournamentMessageShown);
    window->closeAllMessageBoxes();
    window->destroy();
}

// --- against the test room ------------------------------------------------------------------------

constexpr std::uint32_t kPlayerId = 4344;
constexpr std::uint32_t kTable = 1;

// The window as drawn once it is on the screen.
QImage grab(Poker::scl::IWindow* window) {
    return pokerwindowtest::isExposed(window) ? pokerwindowtest::pictureOf(window) : QImage();
}

using pokerwindowtest::shareNear;

// Pixels of the rectangle light enough to be text on the dark box.
double brightShareOf(const QImage& picture, const QRect& area) {
    long bright = 0;
    long all = 0;
    for (int y = area.top(); y <= area.bottom() && y < picture.height(); ++y)
        for (int x = area.left(); x <= area.right() && x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            ++all;
            if (std::min({qRed(p), qGreen(p), qBlue(p)}) > 150) ++bright;
        }
    return all == 0 ? 0.0 : static_cast<double>(bright) / all;
}

class PokerTableJackpotRoom : public pokerwindowtest::CPokerRoomTest {
protected:
    void SetUp() override {
        startRoom("credentials player secret " + std::to_string(kPlayerId) +
                      "\nseed 5\ntable 1 nl6 1\ntable-options 1 1C08 _\n"
                      "jackpots 500000 0 250000 120000 1000\nlifetime 300\n"
                      "hand-pause 300\nbot-delay 100\n",
                  {kTable});
        ASSERT_TRUE(cdmtest::eventually([&] { return model->credentials().getLobbyState().badBeatJackpot == 500000; }))
            << "the room's jackpots after the log-in";
    }

    bool run(const std::function<bool()>& until, int milliseconds = 15000) {
        return pokerwindowtest::CPokerRoomTest::run(until, milliseconds);
    }

    template <class TWindow>
    void drawsTheRoomsJackpots(const char* kind);

};

template <class TWindow>
void PokerTableJackpotRoom::drawsTheRoomsJackpots(const char* kind) {
    const Poker::CTableInfo table = model->tables().getTableInfo(kTable);
    ASSERT_EQ(0x1C08u, table.tableFlags & 0x1C08u) << "the room's jackpot table";
    std::unique_ptr<TWindow> window = openAtRoomTable<TWindow>(kTable);
    IJackPotContainerPanel* panel = window->jackpotContainerPanel();
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ("Bad beat: " + money(500000, table.MT), textOf(panel->row(0)));
    EXPECT_EQ("All-in board: " + money(250000, table.MT), textOf(panel->row(1)));
    EXPECT_EQ("Smart: " + money(120000, table.MT), textOf(panel->row(2)));

    // Drawn: the container's dark gold-framed box top right, with its texts.
    const QRect area(664 + 6, 40 + 30, 130 - 12, 92 - 36);
    QImage shot;
    const bool drawn = dlgtest::waitFor(
        [&] {
            shot = grab(window->dialogWindow());
            return shareNear(shot, qRgb(0x1f, 0x15, 0x08), area) > 0.4;
        },
        10000);
    shot.save(QDir::temp().filePath(QStringLiteral("tvl_jackpot_container_%1.png").arg(kind)));
    ASSERT_TRUE(drawn) << "the container is not drawn (tvl_jackpot_container_" << kind << ".png)";
    EXPECT_GT(brightShareOf(shot, area), 0.01) << "its rows' texts";
    EXPECT_GT(shareNear(shot, qRgb(0xf2, 0xd1, 0x6b), QRect(664 + 20, 40 + 8, 90, 14)), 0.01) << "its caption";

    // The room's jackpots grow; asked again, the rows follow.
    model->requestLobbyState(0);
    ASSERT_TRUE(run([&] { return textOf(panel->row(0)) == "Bad beat: " + money(501000, table.MT); }))
        << textOf(panel->row(0));
    EXPECT_EQ("Smart: " + money(121000, table.MT), textOf(panel->row(2)));
    window->destroy();
}

TEST_F(PokerTableJackpotRoom, TheWidgetWindowDrawsTheRoomsJackpots) {
    drawsTheRoomsJackpots<Poker::forms::CWidgetTableDialog>("widget");
}

TEST_F(PokerTableJackpotRoom, TheQuickWindowDrawsTheRoomsJackpots) {
    drawsTheRoomsJackpots<Poker::forms::CQuickTableDialog>("quick");
}

}  // namespace pokertablejackpottest
