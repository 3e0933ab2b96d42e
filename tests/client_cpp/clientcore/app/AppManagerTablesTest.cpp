// The application manager's table notices: going to a table and the
// tournament sit-down, the player's tables after log-in, seat reservations,
// pending seats, sit-down preferences, refused selections, the play-now and
// session-limit answers, the option pass-on, the frames of waiting tables,
// the notice switch and the lobby chat dialog. The table windows are shown
// top-level forms that record what the manager asks of them; the requests
// are read from the model's dispatcher.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AppManagerFakes.h"
#include "AppTestSupport.h"
#include "ProductSwitches.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "clientcore/SessionDurationManager.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/LocalData.h"
#include "clientcore/app/Placeholders.h"
#include "clientcore/app/SoundProvider.h"
#include "common/config/TextHelpers.h"
#include "common/config/ValueTextConverter.h"
#include "common/game/ClientGameState.h"
#include "common/game/Seat.h"
#include "common/records/AccountRecords.h"
#include "common/records/CurrencyInfo.h"
#include "common/records/TableInfo.h"
#include "common/records/TablePlayerRecords.h"
#include "common/records/TournamentInfoEx.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "gui/ui/gameoptionsholder.h"
#include "scl/ui/widgets/sclform.h"

namespace appmgrtablestest {

using namespace Poker;
using tvl::base::CStringUtf8;

using namespace appmgrfakes;

class AppManagerTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        apptest::app();
        initValueTextConverters();
        manager = std::make_unique<CManager>(&helper);
        helper.lobby = std::make_unique<CPlainDialog>();
    }
    void TearDown() override { manager->closeAll(); }

    cdm::CClientDataModel& model() { return *manager->dataModel(); }
    void addTable(const CTableInfo& table) { model().tables().updateTable(table); }
    void addTournament(std::uint32_t id, std::int32_t state, std::int32_t prize = 'T', std::uint32_t flags = 0,
                       std::uint32_t reEntryLimit = 0) {
        CTournamentInfoEx t;
        t.id = id;
        t.state = state;
        t.prizeDistribution = prize;
        t.flags = flags;
        t.reEntryTimeLimit = reEntryLimit;
        t.spinTotalPrizeAmount = 5000;
        model().tournaments().updateTournamentInfoEx(t);
    }
    CFakeTableWindow* openWindow(const CTableInfo& table, std::uint32_t entry = 0) {
        helper.windows.push_back(std::make_unique<CFakeTableWindow>(manager.get(), table, entry));
        manager->registerPokerDialog(helper.windows.back().get(),
                                     windowId(table.tableId, (table.tableFlags & 0x100) != 0, entry));
        return helper.windows.back().get();
    }
    std::vector<std::shared_ptr<CMessage>> sent(std::int32_t type) {
        std::vector<std::shared_ptr<CMessage>> out;
        model().dispatcher().collectRequestsOfType(type, out);
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->getId() < b->getId(); });
        return out;
    }
    std::vector<std::uint32_t> sentTables(std::int32_t type) {
        std::vector<std::uint32_t> ids;
        for (const auto& m : sent(type)) ids.push_back(cdm::fieldValue<unsigned int>(*m, "tableId"));
        return ids;
    }
    void notify(std::uint32_t kind, std::uint32_t objectId, std::int32_t intParam, std::uint32_t uintParam) {
        cdm::CNotification n(kind, objectId);
        n.setIntParam(intParam);
        n.setUIntParam(uintParam);
        manager->onNotification(&n);
    }
    std::vector<std::unique_ptr<cdm::CNotification>> drain() {
        std::vector<std::unique_ptr<cdm::CNotification>> out;
        while (model().notificationQueue().size() > 0) out.push_back(model().notificationQueue().pop());
        return out;
    }

    CHelper helper;
    std::unique_ptr<CManager> manager;
};

// --- going to a table -------------------------------------------------------

TEST_F(AppManagerTablesTest, GoToOpensTheWindowAndTakesOnlyAValidSeat) {
    struct Case {
        std::int32_t requested;
        std::vector<std::pair<std::uint32_t, bool>> seats;
    };
    const Case cases[] = {
        {3, {{3u, false}}},  // a seat of the table: taken at once by the new window
        {255, {}},           // no seat wanted
        {6, {}},             // out of range at a six-seat table
        {-666, {}},          // the manager's own opening never sits down
    };
    std::uint32_t tableId = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        addTable(makeTable(++tableId));
        notify(cdm::ntTableGoto, tableId, c.requested, 0);
        CFakeTableWindow* window = helper.window(tableId);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->seats, c.seats);
        EXPECT_EQ(manager->findPokerDialog(windowId(tableId), false), window);
    }
    bool created = false;
    for (const auto& n : drain())
        created = created || (n->getKind() == cc::CAppManager::nkTableWindowCreated && n->getObjectId() == tableId);
    EXPECT_TRUE(created) << "the lists learn of the new window";

    notify(cdm::ntTableGoto, 999, 1, 0);
    EXPECT_EQ(helper.window(999), nullptr) << "a table nobody knows opens nothing";
}

TEST_F(AppManagerTablesTest, TheLimitRefusesANewWindowButNeverAnOpenOne) {
    manager->setMaxTableDialogsNumber(1);
    addTable(makeTable(1));
    addTable(makeTable(2));
    addTable(makeTable(3, 900));
    CFakeTableWindow* open = openWindow(makeTable(1));

    notify(cdm::ntTableGoto, 2, 255, 0);
    EXPECT_EQ(helper.window(2), nullptr);
    ASSERT_EQ(manager->alerts.size(), 1u);
    EXPECT_EQ(manager->alerts[0].kind, "error");
    EXPECT_EQ(manager->alerts[0].caption, "tarvoline");

    notify(cdm::ntTableGoto, 3, 255, 0);
    EXPECT_EQ(manager->alerts.size(), 2u) << "tournament windows are not counted, but the limit is still reached";

    notify(cdm::ntTableGoto, 1, 4, 0);
    EXPECT_EQ(manager->alerts.size(), 2u) << "the open window is found, not refused";
    EXPECT_TRUE(open->seats.empty()) << "an existing window is only brought forward";
}

TEST_F(AppManagerTablesTest, APendingSeatIsTakenByTheServersGoToButNotByTheManagersOwn) {
    addTable(makeTable(5));
    model().tables().setTableText(5, CStringUtf8());
    // The play-now answer leaves a seat for table 5.
    auto reply = apptest::message("ClientPlayNowResponse");
    cdm::setField(*reply, "success", true);
    CTableSeat seat;
    seat.tableId = 5;
    seat.seatIdx = 4;
    cdm::addRecordListItem(*reply, "tableSeats", seat);
    auto request = apptest::message("ClientPlayNowRequest");
    cdm::CNotification answer(cdm::ntResponse);
    answer.setMessage(reply);
    answer.setRequest(request);
    answer.setRequester(cc::requesterOf(manager.get()));
    manager->onNotification(&answer);

    // The manager opened it at once (its own go-to): the seat still waits.
    CFakeTableWindow* window = helper.window(5);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(sentTables(9), std::vector<std::uint32_t>{5}) << "the table is selected at the server";
    EXPECT_EQ(manager->pendingTableSeats().count(5), 1u);
    EXPECT_TRUE(window->seats.empty());

    notify(cdm::ntTableGoto, 5, 255, 0);
    EXPECT_EQ(window->seats, (std::vector<std::pair<std::uint32_t, bool>>{{4u, true}}));
    EXPECT_EQ(manager->pendingTableSeats().count(5), 0u);
}

TEST_F(AppManagerTablesTest, ATournamentGoToRecordsTheEntrysTableFromThePlayersList) {
    addTable(makeTable(40, 700));
    model().idLists().addEntry(31);
    model().idLists().updateEntry(31, kMe, {{40, 2}});
    notify(cdm::ntTableGoto, 40, 255, 2);
    ASSERT_EQ(manager->playerTournamentTables().count(700), 1u);
    EXPECT_EQ(manager->playerTournamentTables().at(700).at(2).tableId, 40u);
}

// --- the tournament sit-down ---------------------------------------------------

TEST_F(AppManagerTablesTest, BalancingMovesTheWindowAndClosesTheOldOneWithTheLeaveCommand) {
    addTournament(700, 'R');
    addTable(makeTable(40, 700));
    addTable(makeTable(41, 700));
    notify(cdm::ntTournamentSitDown, 40, 0, 0);
    CFakeTableWindow* old = helper.window(40);
    ASSERT_NE(old, nullptr);
    old->qWidget()->setGeometry(300, 200, 240, 180);
    old->states = {{CStringUtf8("/chksitout"), true}};
    const scl::CPosition oldFrame = old->getFramePosition();

    notify(cdm::ntTournamentSitDown, 41, 0, 0);
    CFakeTableWindow* moved = helper.window(41);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->applied, old->states) << "the check boxes move with the player";
    const scl::CPosition frame = moved->getFramePosition();
    EXPECT_EQ(frame.x, oldFrame.x);
    EXPECT_EQ(frame.y, oldFrame.y);
    EXPECT_EQ(old->closedWith, -1);
    EXPECT_FALSE(old->preventLeave) << "a move sends the leave-table command";
    EXPECT_EQ(manager->playerTournamentTables().at(700).at(0).tableId, 41u);
    EXPECT_EQ(manager->findPokerDialog(windowId(40), false), nullptr);
    const auto subscribed = sentTables(668);  // SubscribeTable
    EXPECT_EQ(subscribed, (std::vector<std::uint32_t>{40, 41}));
}

TEST_F(AppManagerTablesTest, AfterATemporaryDisconnectionTheOldWindowClosesWithoutTheLeaveCommand) {
    addTournament(700, 'R');
    addTable(makeTable(40, 700));
    addTable(makeTable(41, 700));
    notify(cdm::ntTournamentSitDown, 40, 0, 0);
    CFakeTableWindow* old = helper.window(40);
    ASSERT_NE(old, nullptr);
    // The newest game at the new table shows the player's seat disconnected.
    CClientGameState state;
    state.tableId = 41;
    state.tournId = 700;
    state.gameId = 5001;
    state.playerEntryIdx = 0;
    state.seats.resize(6);
    state.seats[2].playerId = kMe;
    state.seats[2].status = SEAT_T;
    model().processGameState(state, {});

    notify(cdm::ntTournamentSitDown, 41, 0, 0);
    EXPECT_EQ(old->closedWith, -1);
    EXPECT_TRUE(old->preventLeave);
    const auto reconnects = sent(static_cast<std::int32_t>(apptest::message("SitDown")->getType().getId()));
    ASSERT_EQ(reconnects.size(), 1u);
    EXPECT_EQ(cdm::fieldValue<int>(*reconnects[0], "seatIdx"), 2);
}

TEST_F(AppManagerTablesTest, AReEntryAtTheSameTableSwitchesTheOpenWindowToTheNewEntry) {
    constexpr std::uint32_t kFastFold = 0x100;
    addTournament(700, 'R', 'T', 0x200000, 600);
    addTable(makeTable(40, 700, kFastFold));
    notify(cdm::ntTournamentSitDown, 40, 0, 0);
    CFakeTableWindow* window = helper.window(40);
    ASSERT_NE(window, nullptr);
    const std::size_t windows = helper.windows.size();

    notify(cdm::ntTournamentSitDown, 40, 0, 1);
    EXPECT_EQ(helper.windows.size(), windows) << "no second window";
    EXPECT_EQ(window->switchedTo, std::vector<std::uint32_t>{1});
    EXPECT_EQ(window->closedWith, 0);
    EXPECT_EQ(manager->findPokerDialog(windowId(40, true, 1), false), window);
    EXPECT_EQ(manager->findPokerDialog(windowId(40, true, 0), false), nullptr);
    EXPECT_EQ(manager->playerTournamentTables().at(700).count(0), 0u);
    EXPECT_EQ(manager->playerTournamentTables().at(700).at(1).tableId, 40u);
}

TEST_F(AppManagerTablesTest, ASpinTableShowsTheSlotMachineOnlyWithoutItsLobby) {
    addTournament(800, 'R', 'P');
    addTournament(801, 'R', 'P');
    addTable(makeTable(50, 800));
    addTable(makeTable(51, 801));
    manager->setSpinPools(800, {100, 200, 5000});

    notify(cdm::ntTournamentSitDown, 50, 0, 0);
    ASSERT_NE(helper.window(50), nullptr);
    EXPECT_TRUE(helper.window(50)->slotShown);
    EXPECT_TRUE(helper.window(50)->deferSpin);
    EXPECT_EQ(helper.window(50)->slotPrize, 5000);
    EXPECT_EQ(helper.window(50)->slotPools, (std::vector<std::int64_t>{100, 200, 5000}));

    helper.lobbyOpen = true;
    notify(cdm::ntTournamentSitDown, 51, 0, 0);
    ASSERT_NE(helper.window(51), nullptr);
    EXPECT_FALSE(helper.window(51)->slotShown);
}

// --- the player's tables after log-in and the other table notices ------------

TEST_F(AppManagerTablesTest, FoundTablesReopenWithinTheLimitAndNeverTwice) {
    manager->setMaxTableDialogsNumber(2);
    for (std::uint32_t id : {11u, 12u, 13u, 14u}) addTable(makeTable(id));
    addTable(makeTable(60, 900));
    // Table 11 is being selected already.
    model().requestSelectTable(11, 0, CStringUtf8(), 5);
    manager->setPlayerTablesRequest(70);
    model().idLists().addEntry(70);
    model().idLists().updateEntry(70, kMe, {{11, 0}, {12, 0}, {13, 0}, {14, 0}, {60, 0}, {60, 1}});

    notify(cdm::ntPlayerFoundTablesUpdated, 71, 0, 0);
    EXPECT_EQ(sentTables(9), std::vector<std::uint32_t>{11}) << "another request id changes nothing";

    notify(cdm::ntPlayerFoundTablesUpdated, 70, 0, 0);
    EXPECT_EQ(sentTables(9), (std::vector<std::uint32_t>{11, 12, 13})) << "two more, in list order";
    ASSERT_EQ(manager->foundTournamentTables().count(900), 1u);
    EXPECT_EQ(manager->foundTournamentTables().at(900).size(), 2u);
}

TEST_F(AppManagerTablesTest, FoundTournamentTablesOpenOnlyWhenTheTournamentIsUnderWay) {
    struct Case {
        std::int32_t state;
        std::int32_t prize;
        bool opens;
        bool lobby;
    };
    const Case cases[] = {{'R', 'T', true, true}, {'S', 'P', true, false}, {'D', 'T', false, false},
                          {'A', 'T', false, false}};
    std::uint32_t tournament = 900;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        ++tournament;
        const std::uint32_t tableId = tournament - 800;
        addTable(makeTable(tableId, tournament));
        addTournament(tournament, c.state, c.prize);
        manager->setPlayerTablesRequest(tournament);
        model().idLists().addEntry(tournament);
        model().idLists().updateEntry(tournament, kMe, {{tableId, 0}});
        notify(cdm::ntPlayerFoundTablesUpdated, tournament, 0, 0);
        helper.lobbiesShown.clear();
        notify(cdm::ntTournamentUpdated, tournament, 0, 0);
        EXPECT_EQ(helper.window(tableId) != nullptr, c.opens);
        EXPECT_EQ(!helper.lobbiesShown.empty(), c.lobby);
        EXPECT_EQ(manager->foundTournamentTables().count(tournament), 0u) << "forgotten at the first update";
    }
}

TEST_F(AppManagerTablesTest, AReservedSeatIsTakenOfferedOrLeftAlone) {
    constexpr std::uint32_t kFastFold = 0x100;
    addTable(makeTable(1));
    addTable(makeTable(2));
    addTable(makeTable(3, 0, kFastFold));
    CFakeTableWindow* open = openWindow(makeTable(1));
    const auto reserve = [&](std::uint32_t table, std::int32_t seat) {
        cdm::CNotification n(cdm::ntTableSeatReserved, table);
        n.setIntParam(seat);
        n.setUIntProperty("playerEntryIdx", 0);
        n.setIntProperty("timeout", 25);
        manager->onNotification(&n);
    };
    reserve(1, 2);
    EXPECT_EQ(open->seats, (std::vector<std::pair<std::uint32_t, bool>>{{2u, true}}));
    reserve(3, 1);
    EXPECT_TRUE(helper.questions.empty()) << "a fast-fold table asks nothing";
    reserve(2, 5);
    EXPECT_EQ(helper.questions, (std::vector<std::vector<std::int32_t>>{{25, 2, 5}}));
}

TEST_F(AppManagerTablesTest, TheReservationAnswerSitsDownSelectsOrLeavesTheWaitingList) {
    addTable(makeTable(1));
    addTable(makeTable(2));
    CFakeTableWindow* open = openWindow(makeTable(1));
    const auto answer = [&](std::uint32_t table, const char* tag) {
        cdm::CNotification n(62, table);
        n.setIntParam(3);
        n.setTag(CStringUtf8(tag));
        manager->onNotification(&n);
    };
    answer(1, "OK");
    EXPECT_EQ(open->seats, (std::vector<std::pair<std::uint32_t, bool>>{{3u, false}}));
    answer(2, "OK");
    EXPECT_EQ(sentTables(9), std::vector<std::uint32_t>{2});
    answer(2, "Cancel");
    const auto leaves = sent(12);
    ASSERT_EQ(leaves.size(), 1u);
    EXPECT_FALSE(cdm::fieldValue<bool>(*leaves[0], "join"));
}

TEST_F(AppManagerTablesTest, ATablesListTakesPendingSeatsOfTablesNowKnown) {
    addTable(makeTable(1));
    CFakeTableWindow* open = openWindow(makeTable(1));
    // Play-now seats at a table with a window, one without and one unknown.
    auto reply = apptest::message("ClientPlayNowResponse");
    cdm::setField(*reply, "success", true);
    for (std::uint32_t id : {1u, 2u, 3u}) {
        CTableSeat seat;
        seat.tableId = id;
        seat.seatIdx = id + 1;
        cdm::addRecordListItem(*reply, "tableSeats", seat);
    }
    auto request = apptest::message("ClientPlayNowRequest");
    cdm::setField(*request, "strategy", CStringUtf8("GameTypes=gt.holdem, gt.nothing ;SortBy=x"));
    cdm::CNotification answer(cdm::ntResponse);
    answer.setMessage(reply);
    answer.setRequest(request);
    answer.setRequester(cc::requesterOf(manager.get()));
    manager->onNotification(&answer);
    EXPECT_EQ(open->seats, (std::vector<std::pair<std::uint32_t, bool>>{{2u, false}}));
    const auto lists = sent(15);  // GetTablesList, one per unknown seat
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(cdm::fieldValue<int>(*lists[0], "gameType"), 'H');
    EXPECT_EQ(manager->pendingTableSeats(), (std::map<std::uint32_t, std::uint32_t>{{2, 3}, {3, 4}}));

    helper.makeWindows = false;
    addTable(makeTable(2));
    notify(cdm::ntTablesListUpdated, 0, 0, 0);
    EXPECT_EQ(sentTables(9), std::vector<std::uint32_t>{2}) << "the known table is opened";
    EXPECT_EQ(manager->pendingTableSeats().size(), 2u) << "its seat waits for the window";
    helper.makeWindows = true;
    openWindow(makeTable(2));
    notify(cdm::ntTablesListUpdated, 0, 0, 0);
    EXPECT_EQ(helper.window(2)->seats, (std::vector<std::pair<std::uint32_t, bool>>{{3u, false}}));
    EXPECT_EQ(manager->pendingTableSeats(), (std::map<std::uint32_t, std::uint32_t>{{3, 4}}));
}

TEST_F(AppManagerTablesTest, ASitDownSendsTheMuckAndRunItTwicePreferences) {
    struct Case {
        std::int32_t gameType;
        std::int32_t potType;
        char runItTwice;
        bool muck;
        bool twice;
        std::vector<std::int32_t> commands;
    };
    const Case cases[] = {
        {79, 'P', 'Y', true, true, {12, 3, 17}},   // pot-limit omaha with run-it-twice
        {72, 'U', 'Y', false, false, {13, 4, 18}},  // no-limit hold'em
        {72, 'F', 'Y', true, true, {12, 3}},       // fixed limit: no choice
        {72, 'U', '_', true, true, {12, 3}},       // the table has no run-it-twice mode
        {83, 'U', 'Y', true, true, {12, 3}},       // stud
    };
    std::uint32_t tableId = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(tableId);
        CTableInfo table = makeTable(++tableId);
        table.GT = c.gameType;
        table.PType = c.potType;
        table.runItTwiceMode = c.runItTwice;
        addTable(table);
        CFakeTableWindow* window = openWindow(table);
        window->gui::CGameOptionsHolder::setMuckLosingHand(c.muck);
        window->gui::CGameOptionsHolder::setRunItTwice(c.twice);
        const std::size_t before = sent(161).size();
        notify(51, tableId, 2, 0);
        std::vector<std::int32_t> commands;
        const auto all = sent(161);
        for (std::size_t i = before; i < all.size(); ++i) commands.push_back(cdm::fieldValue<int>(*all[i], "command"));
        EXPECT_EQ(commands, c.commands);
    }
    CTableInfo rummy = makeTable(399);
    addTable(rummy);
    openWindow(rummy)->poker = false;
    const std::size_t before = sent(161).size();
    notify(51, 399, 2, 0);
    EXPECT_EQ(sent(161).size(), before) << "a rummy window sends no poker preferences";
}

TEST_F(AppManagerTablesTest, TheOwnAvatarThatCannotBeHadIsDroppedFromTheCache) {
    cdm::CPlayerAccountData account;
    account.avatar = 4321;
    model().playerData().setAccountData(account);
    manager->setAvatarFolder(apptest::home() + "/avatars");
    const QString folder = QString::fromUtf8(manager->avatarFolder().c_str());
    const QString own = QDir(folder).filePath(QString::fromUtf8(common::getAvatarFileName(4321).c_str()));
    const QString other = QDir(folder).filePath(QString::fromUtf8(common::getAvatarFileName(1234).c_str()));
    for (const QString& file : {own, other}) {
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    notify(59, 1234, 0, 0);
    EXPECT_TRUE(QFile::exists(other));
    notify(59, 4321, 0, 0);
    EXPECT_FALSE(QFile::exists(own));
}

TEST_F(AppManagerTablesTest, ARefusedSelectionClosesTheTablesWindow) {
    addTable(makeTable(1));
    addTable(makeTable(2));
    CFakeTableWindow* refused = openWindow(makeTable(1));
    CFakeTableWindow* accepted = openWindow(makeTable(2));
    const auto reply = [&](std::uint32_t table, std::int32_t code) {
        auto request = apptest::message("SelectTable");
        cdm::setField(*request, "tableId", table);
        auto result = apptest::message("Result");
        cdm::setField(*result, "resultCode", code);
        cdm::CNotification n(cdm::ntResponse);
        n.setRequest(request);
        n.setMessage(result);
        n.setRequester(12345);
        manager->onNotification(&n);
    };
    reply(2, 0);
    reply(1, 3);
    ASSERT_TRUE(apptest::waitFor([&] { return refused->closedWith != 0; }, 3000));
    EXPECT_EQ(refused->closedWith, -1);
    apptest::spin(50);
    EXPECT_EQ(accepted->closedWith, 0);
}

// --- the play-now failure and the session options ----------------------------

TEST_F(AppManagerTablesTest, APlayNowFailureExplainsItselfAndOffersTheCashierForLowCash) {
    const auto fail = [&](bool lowCash, std::uint64_t requester) {
        auto reply = apptest::message("ClientPlayNowResponse");
        cdm::setField(*reply, "success", false);
        cdm::setField(*reply, "text", CStringUtf8("no seat for you"));
        cdm::setField(*reply, "isLowCash", lowCash);
        cdm::CNotification n(cdm::ntResponse);
        n.setMessage(reply);
        n.setRequest(apptest::message("ClientPlayNowRequest"));
        n.setRequester(requester);
        manager->onNotification(&n);
    };
    fail(false, 12345);
    EXPECT_TRUE(manager->alerts.empty()) << "another requester's answer is not the manager's";
    fail(false, cc::requesterOf(manager.get()));
    ASSERT_EQ(manager->alerts.size(), 1u);
    EXPECT_EQ(manager->alerts[0].kind, "warning");
    EXPECT_EQ(manager->alerts[0].text, "no seat for you");
    fail(true, cc::requesterOf(manager.get()));
    ASSERT_EQ(manager->alerts.size(), 2u);
    EXPECT_EQ(manager->alerts[1].kind, "question");
    manager->alerts[1].callback(false);
    EXPECT_EQ(helper.cashierShown, 0);
    manager->alerts[1].callback(true);
    EXPECT_EQ(helper.cashierShown, 1);
}

TEST_F(AppManagerTablesTest, SessionOptionsReachTheSessionManager) {
    apptest::CProductSwitches switches;
    switches.set("useResponsibleGaming", true);
    struct Case {
        std::vector<std::pair<const char*, const char*>> options;
        std::int32_t limit;
        std::uint32_t seconds;  // the session's seconds start at 9
        bool sendsStart;        // the stored start goes to the server
    };
    const Case cases[] = {
        {{{"MaxSessionSeconds", "120"}, {"SessionStartingTime", "2026-12-17 07:00:00"}}, 300, 9, false},
        {{{"MaxSessionSeconds", "0"}, {"MaxSessionSeconds", "-4"}, {"SessionSeconds", "abc"}}, -1, 0, true},
        {{{"SessionSeconds", " 75 "}, {"SessionSeconds", "-3"}, {"SessionStartingTime", ""}}, -1, 75, false},
        {{{"SessionStartingTime", "yesterday"}}, -1, 9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.front().first);
        // The options reach the manager the session limits use: one manager.
        manager->startSessionLimits();
        cc::CSessionDurationManager& session = *manager->sessionLimitManager();
        session.setSessionSeconds(9);
        auto reply = apptest::message("CustomOptionsList");
        for (const auto& o : c.options)
            cdm::addRecordListItem(*reply, "optionsList", CPlayerOptionInfo(CStringUtf8(o.first), CStringUtf8(o.second)));
        cdm::CNotification n(cdm::ntResponse);
        n.setMessage(reply);
        n.setRequest(apptest::message("GetFullPlayerOptionsList"));
        n.setRequester(cc::requesterOf(manager.get()));
        const std::size_t before = apptest::optionRequests(*manager).size();
        manager->onNotification(&n);
        EXPECT_EQ(session.getMaxSessionSeconds(), c.limit);
        EXPECT_EQ(session.getSessionSeconds(), c.seconds);
        const auto requests = apptest::optionRequests(*manager);
        std::string sentStart;
        for (std::size_t i = before; i < requests.size(); ++i)
            for (const auto& o : cdm::recordListField<CPlayerOptionInfo>(*requests[i], "optionsList"))
                if (o.key == "SessionStartingTime") sentStart = o.value.c_str();
        if (c.sendsStart) {
            EXPECT_FALSE(sentStart.empty()) << "the current time is the start and the server learns it";
            EXPECT_EQ(sentStart, std::string(session.getSessionStartingTime().c_str()));
        } else {
            EXPECT_EQ(sentStart, "");
        }
        if (c.limit == 300) EXPECT_EQ(session.getSessionStartingTime(), "2026-12-17 07:00:00");
        EXPECT_TRUE(session.isCounting());
        session.stop();
    }
}

// --- table options passed on ----------------------------------------------------

TEST_F(AppManagerTablesTest, OptionsReachEveryOpenHolderAsTheirRuleSays) {
    CFakeTableWindow* window = openWindow(makeTable(1));
    CPlainDialog plain;
    manager->registerPokerDialog(&plain, "/plain");

    manager->setAnimation(false);
    EXPECT_EQ(window->received, std::vector<std::string>{"Animation=0"});
    EXPECT_FALSE(manager->isAnimation());

    window->received.clear();
    manager->setRunItTwice(manager->isRunItTwice());
    EXPECT_TRUE(window->received.empty()) << "an unchanged value is not passed on";
    manager->setRunItTwice(!manager->isRunItTwice());
    EXPECT_EQ(window->received.size(), 1u);

    window->received.clear();
    manager->setNoStraddle(true);
    manager->setAutoStraddle(true);
    EXPECT_FALSE(manager->isNoStraddle());
    EXPECT_EQ(window->received, (std::vector<std::string>{"NoStraddle=1", "AutoStraddle=1"}))
        << "the windows clear their own no-straddle";
    EXPECT_FALSE(window->isNoStraddle());

    window->received.clear();
    manager->setChinesePocketCardsSortOrder(2);
    EXPECT_TRUE(window->received.empty()) << "the sort order never reaches the tables";

    model().credentials().setAuthorised(false);
    const bool twice = manager->isRunItTwice();
    manager->setRunItTwice(!twice);
    EXPECT_TRUE(window->received.empty()) << "logged out: not stored, not passed on";
    manager->setAnimation(true);
    EXPECT_EQ(window->received, std::vector<std::string>{"Animation=1"});
    manager->unregisterPokerDialog(&plain, "/plain", 0);
}

TEST_F(AppManagerTablesTest, TheSoundOptionMutesTheSounds) {
    manager->setSound(false);
    EXPECT_TRUE(cc::CSoundProvider::isMuted());
    manager->setSound(true);
    EXPECT_FALSE(cc::CSoundProvider::isMuted());
}

TEST_F(AppManagerTablesTest, WithoutAStoredChoiceTheFlagOnAvatarStartsOffAndIsAnnouncedOnce) {
    cc::CSettings().remove("DisplayFlagOnAvatar");
    drain();
    manager->loadGameOptions();
    EXPECT_FALSE(manager->isDisplayFlagOnAvatar());
    std::size_t announced = 0;
    for (const auto& n : drain()) announced += n->getKind() == 75 ? 1 : 0;
    EXPECT_EQ(announced, 1u);

    cc::CSettings().setBool("DisplayFlagOnAvatar", true);
    manager->loadGameOptions();
    EXPECT_TRUE(manager->isDisplayFlagOnAvatar());
    cc::CSettings().remove("DisplayFlagOnAvatar");
}

TEST(AppManagerFeatures, SupportedFeatureIds) {
    const std::pair<std::uint32_t, bool> cases[] = {{0, true},      {40000, true},  {40006, true}, {40007, false},
                                                    {40113, true},  {40114, false}, {40157, true}, {40172, false},
                                                    {40213, true},  {40215, false}, {1, false}};
    for (const auto& c : cases) EXPECT_EQ(cc::CAppManager::isFeatureSupported(c.first), c.second) << c.first;
}

TEST_F(AppManagerTablesTest, FramesMarkTheActiveTheNextAndTheOtherWaitingTables) {
    CFakeTableWindow* a = openWindow(makeTable(1));
    CFakeTableWindow* b = openWindow(makeTable(2));
    CFakeTableWindow* c = openWindow(makeTable(3));
    CFakeTableWindow* d = openWindow(makeTable(4));
    gui::CTableHotKeys keys = manager->m_tableHotKeys;
    keys.m_activeFrameColor = 0xFF0000FFu;
    keys.m_nextFrameColor = 0xFF00FF00u;
    keys.m_insistentFrameColor = 0xFFFF0000u;
    keys.m_useColoredFrames = false;
    manager->setTableHotKeys(keys);
    manager->setTableAttention(2, 1);
    manager->setTableAttention(3, 1);
    manager->setActingTable(1, true);
    for (CFakeTableWindow* w : {a, b, c, d}) EXPECT_EQ(w->frame, 0u) << "coloured frames are off";

    keys.m_useColoredFrames = true;
    manager->setTableHotKeys(keys);
    EXPECT_EQ(a->frame, 0xFF0000FFu);
    EXPECT_EQ(b->frame, 0xFF00FF00u);
    EXPECT_EQ(c->frame, 0xFFFF0000u);
    EXPECT_EQ(d->frame, 0u);

    manager->setTableAttention(2, 0);
    manager->setTableAttention(3, 0);
    manager->setTableAttention(1, 1);
    EXPECT_EQ(a->frame, 0xFF0000FFu);
    EXPECT_EQ(b->frame, 0u) << "the only waiting table is the active one: no next table";
}

// --- the notice switch ---------------------------------------------------------

TEST_F(AppManagerTablesTest, ATournamentInvitationIsConfirmedByTheLobbyOrTheManager) {
    addTournament(500, 'R');
    addTournament(501, 'R', 'P');
    notify(cdm::ntTournamentInvite, 500, 0, 1);
    EXPECT_TRUE(helper.lobbiesShown.empty()) << "a second entry confirms at once";
    notify(cdm::ntTournamentInvite, 501, 0, 0);
    EXPECT_TRUE(helper.lobbiesShown.empty()) << "a spin tournament opens no lobby";
    notify(cdm::ntTournamentInvite, 500, 0, 0);
    EXPECT_EQ(helper.lobbiesShown, std::vector<std::uint32_t>{500});
    notify(cdm::ntTournamentInvite, 599, 0, 0);
    const auto confirms = sent(21);  // TournamentConfirm
    ASSERT_EQ(confirms.size(), 3u) << "an unknown tournament is not confirmed";
    EXPECT_EQ(cdm::fieldValue<unsigned int>(*confirms[0], "playerEntryIdx"), 1u);
}

TEST_F(AppManagerTablesTest, TheEndOfATournamentGoesToItsTableWindowOrABoxOverTheLobby) {
    CFakeTableWindow* window = openWindow(makeTable(40, 700), 0);
    const auto finish = [&](std::uint32_t table, std::uint32_t entry, std::int32_t prize) {
        cdm::CNotification n(108, 700);
        n.setUIntProperty("tableId", table);
        n.setUIntProperty("playerEntryIdx", entry);
        n.setIntProperty("withPrize", prize);
        n.setIntProperty("proposeRematch", 1);
        n.setProperty("text", CStringUtf8("you finished 3rd"));
        manager->onNotification(&n);
    };
    finish(0, 0, 2);
    EXPECT_EQ(window->endText, "you finished 3rd");
    EXPECT_FALSE(window->endWithPrize) << "withPrize 2 is no prize";
    EXPECT_TRUE(window->endRematch);
    finish(40, 0, 1);
    EXPECT_TRUE(window->endWithPrize);

    manager->registerPokerDialog(helper.lobby.get(), "700");
    finish(40, 1, 1);
    ASSERT_EQ(helper.endBoxes.size(), 1u) << "no window for entry 1: the box over the tournament's lobby";
    EXPECT_EQ(helper.endBoxes[0].first, helper.lobby.get());
    manager->unregisterPokerDialog(helper.lobby.get(), "700", 0);
}

TEST_F(AppManagerTablesTest, AReplayRequestTurnsTheReplaysSeatsBack) {
    CTableInfo table = makeTable(42);
    table.GT = 'H';
    addTable(table);
    std::vector<std::uint32_t> shownGames;
    main::formCreators().replayShowGame = [&](gui::IPokerDialog*, std::uint32_t game) { shownGames.push_back(game); };
    CReplayWindow replay;
    manager->registerPokerDialog(&replay, "42_p_e");
    const auto request = [&](const char* tag) {
        cdm::CNotification n(82, 9001);
        n.setTag(CStringUtf8(tag));
        manager->onNotification(&n);
    };
    request("4x2");
    request("");
    EXPECT_TRUE(replay.rotations.empty()) << "a tag that is no table id opens nothing";
    request("42");
    EXPECT_EQ(replay.rotations, (std::vector<std::pair<std::int32_t, bool>>{{0, false}}));
    EXPECT_EQ(shownGames, std::vector<std::uint32_t>{9001}) << "the open replay shows the game asked for";
    manager->unregisterPokerDialog(&replay, "42_p_e", 0);
    main::formCreators().replayShowGame = nullptr;
}

TEST_F(AppManagerTablesTest, AGameReportGoesToItsForm) {
    cdm::CNotification n(cdm::ntMessage);
    n.setMessage(apptest::message("GameReport"));
    manager->onNotification(&n);
    EXPECT_EQ(helper.reports, 1);
}

// --- the lobby chat dialog ---------------------------------------------------------

TEST_F(AppManagerTablesTest, OneLobbyChatDialogIsKeptAndANewOneReplacesIt) {
    manager->showLobbyChatDialog(nullptr);
    EXPECT_EQ(manager->lobbyChatDialog(), nullptr);
    auto first = std::make_unique<CPlainDialog>();
    CPlainDialog second;
    manager->showLobbyChatDialog(first.get());
    EXPECT_EQ(manager->lobbyChatDialog(), first.get());
    EXPECT_TRUE(first->qWidget()->isVisible());
    manager->showLobbyChatDialog(&second);
    EXPECT_EQ(manager->lobbyChatDialog(), &second);
    manager->showLobbyChatDialog(nullptr);
    EXPECT_TRUE(second.qWidget()->isVisible());
    first.reset();
    manager->showLobbyChatDialog(first.get());
    EXPECT_EQ(manager->lobbyChatDialog(), &second);

    // Unregistering another dialog keeps it; unregistering it forgets it.
    CPlainDialog other;
    manager->registerPokerDialog(&other, "other");
    manager->registerPokerDialog(&second, "lobby_chat");
    manager->unregisterPokerDialog(&other, "other", 0);
    EXPECT_EQ(manager->lobbyChatDialog(), &second);
    manager->unregisterPokerDialog(&second, "lobby_chat", 0);
    EXPECT_EQ(manager->lobbyChatDialog(), nullptr);
    manager->showLobbyChatDialog(nullptr);
    EXPECT_EQ(manager->lobbyChatDialog(), nullptr);
}

}  // namespace appmgrtablestest

namespace appmgrtablestest {

// The first start-up hook reads the master volume the player set.
TEST_F(AppManagerTablesTest, TheSoundHookReadsTheMasterVolume) {
    cc::CSettings().setInt("Sounds/MasterVolume", 40);
    manager->loadSounds();
    EXPECT_EQ(cc::CSoundProvider::masterVolume(), 40);
    cc::CSettings().remove("Sounds/MasterVolume");
    manager->loadSounds();
    EXPECT_EQ(cc::CSoundProvider::masterVolume(), 100);
}

}  // namespace appmgrtablestest

namespace appmgrtablestest {

TEST_F(AppManagerTablesTest, TheCountryFlagsAreDroppedOnANewSkinOrCountryList) {
    notify(cdm::ntSkinChanged, 0, 1, 0);
    EXPECT_EQ(manager->countryIconsDropped, 0) << "a table skin keeps the flags";
    notify(cdm::ntSkinChanged, 0, 0, 0);
    notify(cdm::ntCountryListUpdated, 0, 0, 0);
    EXPECT_EQ(manager->countryIconsDropped, 2);
}

}  // namespace appmgrtablestest

namespace appmgrtablestest {

// A moved tournament entry may open its new window one over the limit, as
// the old one is about to close; a first sit-down may not.
TEST_F(AppManagerTablesTest, ATableMoveMayGoOneOverTheLimitForAMoment) {
    addTournament(700, 'R');
    addTable(makeTable(40, 700));
    addTable(makeTable(41, 700));
    addTable(makeTable(42, 700));
    notify(cdm::ntTournamentSitDown, 40, 0, 0);
    ASSERT_NE(helper.window(40), nullptr);
    manager->setMaxTableDialogsNumber(1);
    openWindow(makeTable(1));  // the one cash window the limit allows

    notify(cdm::ntTournamentSitDown, 41, 0, 0);
    EXPECT_NE(helper.window(41), nullptr) << "the move opens its window";
    EXPECT_EQ(helper.window(40), nullptr) << "and the old one closes";
    EXPECT_TRUE(manager->alerts.empty());

    notify(cdm::ntTournamentSitDown, 42, 0, 1);
    EXPECT_EQ(helper.window(42), nullptr) << "a first sit-down of another entry is refused";
    ASSERT_EQ(manager->alerts.size(), 1u);
    EXPECT_EQ(manager->alerts[0].caption, "tarvoline");
    EXPECT_EQ(manager->playerTournamentTables().at(700).at(1).tableId, 42u) << "the entry's table is known all the same";
}

}  // namespace appmgrtablestest

namespace appmgrtablestest {

// --- the lobby's opening and the going-to-table flow together ----------------------

TEST_F(AppManagerTablesTest, AnOpeningAtOnceRunsThroughTheGoToFlowAndAServersGoToTakesTheSeat) {
    addTable(makeTable(60));
    ASSERT_TRUE(manager->requestTableDlgShow(makeTable(60), 0, nullptr, true));
    EXPECT_EQ(sentTables(9), std::vector<std::uint32_t>{60}) << "the table is selected at the server";
    CFakeTableWindow* window = helper.window(60);
    ASSERT_NE(window, nullptr) << "the manager's own go-to made the window at once";
    EXPECT_EQ(manager->findPokerDialog(windowId(60), false), window);
    EXPECT_TRUE(window->seats.empty()) << "the manager's own opening takes no seat";
    EXPECT_FALSE(manager->requestTableDlgShow(makeTable(60), 0, nullptr, true)) << "an open window only comes forward";
    EXPECT_EQ(helper.windows.size(), 1u);

    // A fast-fold table waits for the server: its go-to makes the window of
    // the entry and the window takes the seat named.
    const CTableInfo fastFold = makeTable(61, 0, 0x100);
    addTable(fastFold);
    ASSERT_TRUE(manager->requestTableDlgShow(fastFold, 0, nullptr, true));
    EXPECT_EQ(helper.window(61), nullptr);
    notify(cdm::ntTableGoto, 61, 3, 0);
    ASSERT_NE(helper.window(61), nullptr);
    EXPECT_EQ(manager->findPokerDialog(windowId(61, true, 0), false), helper.window(61));
    EXPECT_EQ(helper.window(61)->seats, (std::vector<std::pair<std::uint32_t, bool>>{{3u, false}}));
}

TEST_F(AppManagerTablesTest, APlayNowSeatAtATableBeyondTheLimitIsDroppedFromTheOneList) {
    manager->setMaxTableDialogsNumber(1);
    openWindow(makeTable(1));
    addTable(makeTable(5));
    auto reply = apptest::message("ClientPlayNowResponse");
    cdm::setField(*reply, "success", true);
    CTableSeat seat;
    seat.tableId = 5;
    seat.seatIdx = 4;
    cdm::addRecordListItem(*reply, "tableSeats", seat);
    cdm::CNotification answer(cdm::ntResponse);
    answer.setMessage(reply);
    answer.setRequest(apptest::message("ClientPlayNowRequest"));
    answer.setRequester(cc::requesterOf(manager.get()));
    manager->onNotification(&answer);
    EXPECT_EQ(helper.window(5), nullptr);
    EXPECT_TRUE(sentTables(9).empty());
    EXPECT_TRUE(manager->pendingTableSeats().empty()) << "the seat of a table that cannot open is forgotten";
    // A later go-to of the server finds no seat to take.
    manager->setMaxTableDialogsNumber(2);
    notify(cdm::ntTableGoto, 5, 255, 0);
    ASSERT_NE(helper.window(5), nullptr);
    EXPECT_TRUE(helper.window(5)->seats.empty());
}

TEST_F(AppManagerTablesTest, TheSwitchRoutesTheAccountUpdateAndTheLogInFailuresReachTheManager) {
    CCurrencyInfo euro;
    euro.id = 5;
    euro.mt = 'E';
    euro.flags = CCurrencyInfo::FLAG_ACTIVE;
    model().currencies().addOrUpdateCurrency(euro);
    cdm::CPlayerAccountData account;
    account.preferedCurrencyId = 5;
    model().playerData().setAccountData(account);
    EXPECT_FALSE(manager->preferredCurrencyApplied());
    notify(cdm::ntAccountUpdated, 0, 0, 0);
    EXPECT_TRUE(manager->preferredCurrencyApplied()) << "kind 16 reaches the manager's account handler";

    // The six log-in failure handlers of the manager are selected.
    EXPECT_EQ(manager->getHandlerOverrideMask() & 0x1540C0u, 0x1540C0u);
}

TEST_F(AppManagerTablesTest, TheSessionManagerIsTheOneOfTheSessionLimits) {
    manager->startSessionLimits();
    apptest::CProductSwitches switches;
    switches.set("useResponsibleGaming", true);
    auto reply = apptest::message("CustomOptionsList");
    cdm::addRecordListItem(*reply, "optionsList", CPlayerOptionInfo(CStringUtf8("MaxSessionSeconds"), CStringUtf8("3600")));
    cdm::CNotification n(cdm::ntResponse);
    n.setMessage(reply);
    n.setRequest(apptest::message("GetFullPlayerOptionsList"));
    n.setRequester(cc::requesterOf(manager.get()));
    manager->onNotification(&n);
    EXPECT_TRUE(manager->hasSessionLimit());
    EXPECT_EQ(manager->getSessionLimit(), 3600);
    manager->sessionLimitManager()->stop();
}

}  // namespace appmgrtablestest
