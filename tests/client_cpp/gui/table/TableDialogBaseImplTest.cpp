// The table window over the widget dialog back end: its window id, what it
// tells the notification pump when it goes, skin-change relevance, the
// orientation calls and the table notifications it follows.

#include <gtest/gtest.h>

#include <string>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <vector>

#include "cdm/MessageFields.h"
#include "common/config/StringBundle.h"
#include "common/game/ClientGameState.h"
#include "cdm/Notification.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "clientcore/app/NotificationSink.h"
#include "common/protocol/MessageFactory.h"
#include "common/records/TableEventRecords.h"
#include "gui/table/TableDialogBaseImpl.h"

using Poker::gui::CTableDialogBaseImpl;
using Poker::gui::ITableDialogBase;

namespace {

class CTestTable : public CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog> {
public:
    CTestTable(dlgtest::CModel& m, const Poker::CTableInfo& table)
        : CTableDialogBaseImpl(m.model.get(), m.pump.get(), table, nullptr) {}

    tvl::base::CStringUtf8 getFormNodeName() const override { return "table"; }
    Poker::gui::ITableGraphics* createTableGraphicsData() override { return nullptr; }
    Poker::gui::ITableScene* createTableScene() override { return nullptr; }
    void updateCaption() override { ++captions; }
    bool parseGraphicData(bool) override {
        ++parses;
        return true;
    }
    bool hasPortraitTableNode() const override { return portraitNode; }
    bool isFormActive() const override { return active; }
    void reloadLayout() override { ++layouts; }
    Poker::scl::CTimersHolder* tableTimers() const override {
        return timers != nullptr ? timers : CTableDialogBaseImpl::tableTimers();
    }
    bool isFinalTable() const { return m_isFinalTournamentTable; }

    Poker::scl::CTimersHolder* timers = nullptr;

    using CTableDialogBaseImpl::handleTableNotification;

    int captions = 0;
    int parses = 0;
    int layouts = 0;
    bool portraitNode = true;
    bool active = true;
};

Poker::CTableInfo tableInfo(std::uint32_t flags = 0) {
    Poker::CTableInfo info;
    info.tableId = 50;
    info.GT = 72;
    info.tour = 0;
    info.tableFlags = flags;
    return info;
}

struct COwner : Poker::cc::IQueuedNotificationSink {
    std::vector<std::uint32_t> kinds;
    void onNotification(N n) override { kinds.push_back(n->getKind()); }
    std::uint32_t getHandlerOverrideMask() override { return 0; }
};

std::unique_ptr<Poker::cdm::CNotification> tableEvent(std::uint32_t tableId) {
    auto n = std::make_unique<Poker::cdm::CNotification>(Poker::cdm::ntMessage, 0);
    auto m = Poker::CMessageFactory::instance().createInstance(tvl::base::CStringUtf8("TableEvent"));
    Poker::CTableEvent event;
    event.tableId = tableId;
    Poker::cdm::setRecordField(*m, "event", event);
    n->setMessage(m);
    return n;
}

}  // namespace

TEST(TableDialogBaseImpl, RegistersUnderItsOwnWindowId) {
    dlgtest::app();
    dlgtest::CModel m;
    struct Case {
        std::uint32_t flags;
        std::uint32_t entry;
        bool replay;
        const char* id;
    } const cases[] = {
        {0, 0, false, "50_e"},
        {0x100, 2, false, "50_e_2"},
        {0, 0, true, "50_p_e"},
        {0x100, 1, true, "50_p_e_1"},
    };
    for (const Case& c : cases) {
        CTestTable table(m, tableInfo(c.flags));
        table.initTable(tableInfo(c.flags), c.entry, c.replay);
        EXPECT_EQ(std::string(c.id), table.getDialogId().c_str());
        EXPECT_EQ(c.entry, table.getPlayerEntryIdx());
    }
}

// A replay that closes while its live table's window opens must not drop
// the events held for the live window.
TEST(TableDialogBaseImpl, AClosingReplayReportsItsOwnIdAsClosed) {
    dlgtest::app();
    dlgtest::CModel m;
    COwner owner;
    Poker::cc::CNotificationSinkBase sink(m.model.get(), m.pump.get(), false);
    sink.attachNotifications(&owner);

    auto replay = std::make_unique<CTestTable>(m, tableInfo());
    replay->initTable(tableInfo(), 0, true);
    m.push(tableEvent(50));
    m.pass();
    EXPECT_TRUE(owner.kinds.empty()) << "events of a table without a window wait";

    m.pump->markTableDialogOpen("50_e");
    replay.reset();
    m.pass();
    EXPECT_EQ(std::vector<std::uint32_t>{Poker::cdm::ntMessage}, owner.kinds);
}

TEST(TableDialogBaseImpl, SkinChangesThatConcernTheTable) {
    dlgtest::app();
    dlgtest::CModel m;
    CTestTable table(m, tableInfo());
    table.initTable(tableInfo(), 0, false);
    struct Case {
        std::uint32_t kind;
        std::uint32_t objectId;
        std::int32_t skinKind;
        bool relevant;
    } const cases[] = {
        {5, 50, 1, true}, {5, 51, 3, false}, {5, 0, 3, true}, {5, 0, 2, true},
        {5, 0, 6, true},  {5, 0, 1, false},  {5, 0, 7, false}, {17, 50, 3, false},
    };
    for (const Case& c : cases) {
        Poker::cdm::CNotification n(c.kind, c.objectId);
        n.setIntParam(c.skinKind);
        EXPECT_EQ(c.relevant, table.isSkinChangeRelevant(n)) << c.kind << " " << c.objectId << " " << c.skinKind;
    }
}

TEST(TableDialogBaseImpl, OrientationChanges) {
    dlgtest::app();
    dlgtest::CModel m;
    CTestTable table(m, tableInfo());
    table.initTable(tableInfo(), 0, false);
    table.setUiOrientation(ITableDialogBase::kLandscape);

    // Without a portrait table the window stays in landscape: nothing to do.
    table.portraitNode = false;
    EXPECT_FALSE(table.ApplyDeviceOrientation(ITableDialogBase::kPortrait));
    EXPECT_EQ(0, table.layouts);
    table.portraitNode = true;
    EXPECT_TRUE(table.ApplyDeviceOrientation(ITableDialogBase::kPortrait));
    EXPECT_EQ(1u, table.uiOrientation());
    EXPECT_EQ(1, table.layouts);
    EXPECT_FALSE(table.ApplyDeviceOrientation(ITableDialogBase::kPortrait));
    EXPECT_EQ(1, table.layouts);

    // A turned device moves only the active window, and only while unlocked.
    table.active = false;
    EXPECT_FALSE(table.DeviceOrientationDidChange(ITableDialogBase::kLandscape));
    table.active = true;
    table.setLockTableOrientation(true);
    EXPECT_FALSE(table.DeviceOrientationDidChange(ITableDialogBase::kLandscape));
    table.setLockTableOrientation(false);
    EXPECT_TRUE(table.DeviceOrientationDidChange(ITableDialogBase::kLandscape));
    EXPECT_EQ(2u, table.uiOrientation());
}

TEST(TableDialogBaseImpl, TableUpdatesReachTheHelper) {
    dlgtest::app();
    dlgtest::CModel m;
    Poker::CTableInfo stored = tableInfo();
    stored.name = "Renamed";
    m.model->tables().updateTable(stored);
    CTestTable table(m, tableInfo());
    table.initTable(tableInfo(), 0, false);

    struct Case {
        std::uint32_t kind;
        std::uint32_t objectId;
        std::int32_t intParam;
        bool updates;
    } const cases[] = {
        {17, 51, 0, false},
        {20, 0, 79, false},
        {20, 0, 72, true},
        {17, 50, 0, true},
    };
    int expected = 0;
    for (const Case& c : cases) {
        Poker::cdm::CNotification n(c.kind, c.objectId);
        n.setIntParam(c.intParam);
        table.handleTableNotification(n);
        expected += c.updates ? 1 : 0;
        EXPECT_EQ(expected, table.captions) << c.kind << " " << c.objectId;
        EXPECT_EQ(expected, table.parses) << c.kind << " " << c.objectId;
    }
    EXPECT_EQ(std::string("Renamed"), table.gameDataHelper()->tableInfo().name.c_str());
}

TEST(TableDialogBaseImpl, RebuyWaitKeepsTheSeatTimerWhileASeatedEntryIsAwaited) {
    dlgtest::app();
    dlgtest::CModel m;
    Poker::CTableInfo info = tableInfo();
    info.tour = 9;
    info.seats = 3;
    CTestTable table(m, info);
    table.initTable(info, 0, false);
    auto state = std::make_shared<Poker::CClientGameState>(3);
    state->seats[1].playerId = 102;
    state->seats[1].playerEntryIdx = 2;
    table.gameDataHelper()->setDrawingState(state);
    Poker::scl::CTimersHolder timers;
    table.timers = &timers;

    Poker::cdm::CAwaitingRebuyInfo awaited;
    awaited.tableId = 50;
    awaited.secondsLeft = 20;
    awaited.players[555] = {1};  // an entry nobody at the table plays
    m.model->tournaments().setAwaitingRebuy(9, awaited);
    Poker::cdm::CNotification forTable(71, 50);
    table.handleTableNotification(forTable);
    EXPECT_EQ(nullptr, timers.getTimer(ITableDialogBase::kTimerRebuySeats));

    awaited.players[102] = {2};
    m.model->tournaments().setAwaitingRebuy(9, awaited);
    Poker::cdm::CNotification otherTable(71, 51);
    table.handleTableNotification(otherTable);
    EXPECT_EQ(nullptr, timers.getTimer(ITableDialogBase::kTimerRebuySeats)) << "another table's notification";
    table.handleTableNotification(forTable);
    Poker::scl::CTimer* timer = timers.getTimer(ITableDialogBase::kTimerRebuySeats);
    ASSERT_NE(nullptr, timer);
    EXPECT_TRUE(timer->isRepeating());

    awaited.players.clear();
    m.model->tournaments().setAwaitingRebuy(9, awaited);
    table.handleTableNotification(forTable);
    EXPECT_EQ(nullptr, timers.getTimer(ITableDialogBase::kTimerRebuySeats));
}

TEST(TableDialogBaseImpl, FinalTableFollowsTheEntryStatusOfItsTournament) {
    dlgtest::app();
    dlgtest::CModel m;
    Poker::CTableInfo info = tableInfo();
    info.tour = 9;
    CTestTable table(m, info);
    table.initTable(info, 0, false);
    Poker::cdm::CPlayerInTournamentStatus status;
    status.finalTournamentTableId = 50;
    m.model->tournaments().setPlayerInTournamentStatus(9, 0, status);
    Poker::cdm::CNotification otherTournament(40, 8);
    table.handleTableNotification(otherTournament);
    EXPECT_FALSE(table.isFinalTable());
    Poker::cdm::CNotification own(40, 9);
    table.handleTableNotification(own);
    EXPECT_TRUE(table.isFinalTable());
}

TEST(TableDialogBaseImpl, LayoutNodeBackgroundPathAndWindowTitle) {
    dlgtest::app();
    dlgtest::CModel m;
    Poker::CTableInfo info = tableInfo();
    info.name = "Ara";
    info.MT = 'R';
    CTestTable table(m, info);
    EXPECT_STREQ("table", table.getFormNodePath().c_str()) << "before the helper: the dialog's own node";
    table.initTable(info, 0, false);
    // A skin without table layouts: the plain node and the cash background.
    EXPECT_STREQ("/table", table.getFormNodePath().c_str());
    EXPECT_STREQ("/table/img[name=background]", table.getFormBasePath().c_str());

    QTemporaryDir dir;
    const QString path = dir.path() + "/strings.txt";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("dlg.table.tablegraphics.table-name:=Table %1\n");
    file.close();
    Poker::CStringsBundle::instance().loadFromFile(tvl::base::CStringUtf8(path.toUtf8().constData()));
    // Real money: the table name formatter adds no play-money marker.
    EXPECT_STREQ("Table Ara", table.getWindowTitle().c_str());
}
