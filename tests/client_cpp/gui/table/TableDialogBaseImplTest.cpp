// The table window over the widget dialog back end: its window id, what it
// tells the notification pump when it goes, skin-change relevance, the
// orientation calls and the table notifications it follows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cdm/MessageFields.h"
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
