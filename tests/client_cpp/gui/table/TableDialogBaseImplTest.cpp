// The table window over the widget dialog back end: its window id, what it
// tells the notification pump when it goes, skin-change relevance, the
// orientation calls and the table notifications it follows.

#include <gtest/gtest.h>

#include <string>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <vector>

#include "TableGraphicsStub.h"
#include "cdm/MessageFields.h"
#include "common/config/StringBundle.h"
#include "common/game/ClientGameState.h"
#include "cdm/Notification.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "clientcore/app/NotificationSink.h"
#include "common/protocol/MessageFactory.h"
#include "common/records/TableEventRecords.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/table/GameDataGraphicsHelper.h"
#include "gui/table/TableDialogBaseImpl.h"
#include "gui/table/TableWindowGraphics.h"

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

namespace {

struct CRecordingGraphics : tabletest::CStubTableGraphics {
    std::size_t seatCount() const override { return 3; }
    void setSeatBalloon(std::uint64_t seat, std::uint32_t action, const tvl::base::CStringUtf8&) override {
        balloons[seat] = action;
    }
    std::uint32_t seatBalloonAction(std::uint64_t seat) const override {
        auto it = balloons.find(seat);
        return it == balloons.end() ? 0 : it->second;
    }
    void setSeatAvatar(std::uint64_t seat, bool, std::uint32_t avatarId, const tvl::base::CStringUtf8&, bool,
                       std::uint32_t) override {
        avatars.push_back({seat, avatarId});
    }
    Poker::scl::CSize tableImageSize() const override { return Poker::scl::CSize(800, 600); }
    std::map<std::uint64_t, std::uint32_t> balloons;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> avatars;
};

struct CRecordingScene : Poker::gui::ITableScene {
    bool isAnimating() const override { return false; }
    void stopAnimation() override {}
    bool turnSeats(std::uint32_t) override { return false; }
    void update() override {}
    void animateEvent(const Poker::CAnimationEvent&) override {}
    void redrawSeats(bool) override { ++seatRedraws; }
    void redrawAvatars(bool) override { ++avatarRedraws; }
    void refreshEverySeat() override { ++seatRefreshes; }
    void removeClientWinDisplay() override { ++winRemovals; }
    void redrawTableImages() override { ++tableImages; }
    int seatRedraws = 0, avatarRedraws = 0, seatRefreshes = 0, winRemovals = 0, tableImages = 0;
};

struct CIdLabel : Poker::gui::ITableLabel {
    tvl::base::CStringUtf8 text() const override { return tvl::base::CStringUtf8(value.c_str()); }
    void setText(const tvl::base::CStringUtf8& t) override { value = t.c_str(); }
    bool isVisible() const override { return true; }
    void setVisible(bool) override {}
    std::string value;
};

class CDrawnTable : public CTestTable {
public:
    using CTestTable::CTestTable;
    Poker::gui::ITableLabel* tableLabel(ETableLabel which) const override {
        return which == kTableIdLabel ? const_cast<CIdLabel*>(&idLabel) : nullptr;
    }
    bool areAvatarsHidden() const override { return false; }
    void reportTableNeedsPlayer(bool needs) override { needsPlayer.push_back(needs); }
    void reportTableClosing() override { ++closings; }
    CRecordingGraphics& graphics() { return *static_cast<CRecordingGraphics*>(tableGraphics()); }
    CRecordingScene& scene() { return *static_cast<CRecordingScene*>(tableScene()); }
    // A notification raised for this window's own cursor over the game.
    Poker::cdm::CNotification forGame(std::uint32_t kind) {
        Poker::cdm::CNotification n(kind, 50, reinterpret_cast<std::uintptr_t>(&gameDataHelper()->m_cursor));
        return n;
    }
    using CTableDialogBaseImpl::formClosing;
    using CTableDialogBaseImpl::onTimerFired;

    CIdLabel idLabel;
    std::vector<bool> needsPlayer;
    int closings = 0;
};

}  // namespace

TEST(TableDialogBaseImpl, GameNoticesTimersAndClosingReachTheSceneAndTheCore) {
    dlgtest::app();
    dlgtest::CModel m;
    Poker::CTableInfo info = tableInfo();
    info.seats = 3;
    CDrawnTable table(m, info);
    table.initTable(info, 0, false);
    table.setTableGraphics(new CRecordingGraphics);
    table.setTableScene(new CRecordingScene);
    auto state = std::make_shared<Poker::CClientGameState>(3);
    state->tableId = 50;
    state->seats[1].playerId = 102;
    state->seats[1].avatar = 77;
    state->seats[2].playerId = 103;
    state->seats[2].avatar = 78;
    table.gameDataHelper()->setDrawingState(state);
    Poker::CStringsBundle::instance().withBundle([](Poker::CStringBundle& bundle) {
        bundle.setString(tvl::base::CStringUtf8("dlg.table.tablegraphics.tableid-current"),
                         tvl::base::CStringUtf8("Table #%1"));
    });

    // A deal of another window's game on the same table is not this one's.
    Poker::cdm::CNotification otherCursor(29, 50, 1);
    table.handleTableNotification(otherCursor);
    EXPECT_EQ("", table.idLabel.value);
    table.handleTableNotification(table.forGame(30));
    EXPECT_EQ("Table #50", table.idLabel.value);

    // A wait between hands clears the balloons.
    table.graphics().balloons[2] = 8;
    table.handleTableNotification(table.forGame(28));
    EXPECT_EQ(0u, table.graphics().balloons[2]);
    EXPECT_EQ(1, table.scene().seatRedraws);

    // A downloaded avatar redraws the seats that show it.
    Poker::cdm::CNotification downloaded(59, 78);
    table.handleTableNotification(downloaded);
    ASSERT_EQ(1u, table.graphics().avatars.size());
    EXPECT_EQ(2u, table.graphics().avatars[0].first);
    EXPECT_EQ(78u, table.graphics().avatars[0].second);
    EXPECT_EQ(1, table.scene().avatarRedraws);
    Poker::cdm::CNotification avatarOptions(75, 0);
    table.handleTableNotification(avatarOptions);
    EXPECT_EQ(3u, table.graphics().avatars.size()) << "every occupied seat";

    // The own win's display and the re-buy countdowns.
    Poker::scl::CTimersHolder timers;
    table.timers = &timers;
    table.gameDataHelper()->m_clientWinAmount = 500;
    table.onTimerFired(timers.startTimer(ITableDialogBase::kTimerOwnWin, 4000, true));
    EXPECT_EQ(0, table.gameDataHelper()->m_clientWinAmount);
    EXPECT_EQ(1, table.scene().winRemovals);
    EXPECT_EQ(nullptr, timers.getTimer(ITableDialogBase::kTimerOwnWin));
    table.onTimerFired(timers.startTimer(ITableDialogBase::kTimerRebuySeats, 500, true));
    EXPECT_EQ(1, table.scene().seatRefreshes);

    EXPECT_EQ(800, table.getBackgroundWidth());
    EXPECT_EQ(600, table.getBackgroundHeight());

    timers.startTimer(ITableDialogBase::kTimerActionTimeBar, 500, true);
    table.formClosing(0);
    EXPECT_EQ(nullptr, timers.getTimer(ITableDialogBase::kTimerActionTimeBar));
    ASSERT_EQ(1u, table.needsPlayer.size());
    EXPECT_FALSE(table.needsPlayer[0]);
    EXPECT_EQ(1, table.closings);
    Poker::CStringsBundle::instance().withBundle([](Poker::CStringBundle& bundle) {
        bundle.removeString(tvl::base::CStringUtf8("dlg.table.tablegraphics.tableid-current"));
    });
}

namespace {

// A table window whose skin is the test's own document.
class CSkinnedTable : public CTestTable {
public:
    CSkinnedTable(dlgtest::CModel& m, const Poker::CTableInfo& table, Poker::gui::CResLoader& loader)
        : CTestTable(m, table), m_loader(loader) {}
    Poker::gui::CResLoader& getResLoader() const override { return m_loader; }
    tvl::base::CStringUtf8 getFormNodeName() const override { return "/table"; }
    Poker::scl::IWindow* control(int id) { return this->getChildWindowById(id); }
    Poker::scl::IWindow* leave() { return Poker::scl::WIN(m_btnLeave.get()); }
    Poker::scl::IWindow* orientation() { return Poker::scl::WIN(m_btnToggleOrientation.get()); }
    Poker::scl::IWindow* tableIdLabel() { return Poker::scl::WIN(m_lblCurTableId.get()); }
    Poker::scl::IWindow* pauseLabel() { return Poker::scl::WIN(m_lblPauseInfo.get()); }
    Poker::scl::IWindow* infoTip() { return m_infoTip ? Poker::scl::WIN(m_infoTip.get()) : nullptr; }

private:
    Poker::gui::CResLoader& m_loader;
};

struct CTableSkin {
    explicit CTableSkin(const char* xml) {
        const QString file = dir.path() + "/res.xml";
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(xml);
        out.close();
        provider.setRootPath(tvl::base::CStringUtf8(dir.path().toUtf8().constData()));
        loader.loadDocument(tvl::base::CStringUtf8(file.toUtf8().constData()));
    }
    QTemporaryDir dir;
    Poker::gui::CResFSDataProvider provider;
    Poker::gui::CResLoader loader{&provider, nullptr};
};

}  // namespace

TEST(TableDialogBaseImpl, OwnControlsFromTheSkin) {
    dlgtest::app();
    dlgtest::CModel m;
    CTableSkin live("<res><table pos='0,0,400,300'>"
                    "<btnleave pos='10,10,60,20'/>"
                    "<btn-toggle-ui-orientation pos='80,10,60,20'/>"
                    "<lblcurtableid pos='10,40,100,20'/>"
                    "<pause-info pos='10,70,200,20'/>"
                    "</table></res>");
    {
        CSkinnedTable table(m, tableInfo(), live.loader);
        table.initTable(tableInfo(), 0, false);
        table.setUiOrientation(ITableDialogBase::kLandscape);
        table.portraitNode = false;
        table.createTopLevelForm(nullptr);
        ASSERT_TRUE(table.isWindow());
        ASSERT_TRUE(table.leave()->isWindow());
        EXPECT_EQ(ITableDialogBase::kLeaveButtonId, table.leave()->getCtrlId());
        EXPECT_FALSE(table.leave()->isHidden());
        EXPECT_STREQ("dlg.table.btn-leave-table", table.leave()->getText().c_str());
        EXPECT_FALSE(table.orientation()->isWindow()) << "landscape without a portrait table";
        EXPECT_TRUE(table.tableIdLabel()->isWindow());
        // The table id label shows the bundle's text with the table id.
        Poker::CStringsBundle::instance().withBundle([](Poker::CStringBundle& bundle) {
            bundle.setString(tvl::base::CStringUtf8("dlg.table.tablegraphics.tableid-current"),
                             tvl::base::CStringUtf8("Table %1"));
        });
        table.updateHandAndTableIdLabels();
        Poker::CStringsBundle::instance().withBundle([](Poker::CStringBundle& bundle) {
            bundle.removeString(tvl::base::CStringUtf8("dlg.table.tablegraphics.tableid-current"));
        });
        EXPECT_STREQ("Table 50", table.tableIdLabel()->getText().c_str());
        EXPECT_FALSE(table.tableIdLabel()->isHidden());
        // The pause message goes into its static.
        table.setPauseInfo(tvl::base::CStringUtf8("Paused"), true);
        EXPECT_STREQ("Paused", table.pauseLabel()->getText().c_str());
        EXPECT_FALSE(table.pauseLabel()->isHidden());
        // The info tip: made over the window, made anew for a new text, gone when hidden.
        table.showInfoTip(tvl::base::CStringUtf8("Wait"));
        ASSERT_NE(nullptr, table.infoTip());
        ASSERT_TRUE(table.infoTip()->isWindow());
        EXPECT_EQ(ITableDialogBase::kInfoTipId, table.infoTip()->getCtrlId());
        table.showInfoTip(tvl::base::CStringUtf8("Again"));
        EXPECT_TRUE(table.infoTip()->isWindow());
        table.hideInfoTip();
        EXPECT_FALSE(table.infoTip()->isWindow());
        table.destroy();
    }
    {
        CSkinnedTable portrait(m, tableInfo(), live.loader);
        portrait.initTable(tableInfo(), 0, false);
        portrait.portraitNode = true;
        portrait.createTopLevelForm(nullptr);
        ASSERT_TRUE(portrait.orientation()->isWindow()) << "a portrait table exists";
        EXPECT_EQ(ITableDialogBase::kToggleOrientationButtonId, portrait.orientation()->getCtrlId());
        portrait.destroy();
    }
    // A replay shows the leave button only where its own node places it.
    {
        CSkinnedTable replay(m, tableInfo(), live.loader);
        replay.initTable(tableInfo(), 0, true);
        replay.createTopLevelForm(nullptr);
        ASSERT_TRUE(replay.leave()->isWindow());
        EXPECT_TRUE(replay.leave()->isHidden());
        EXPECT_FALSE(replay.orientation()->isWindow());
        replay.destroy();
    }
    CTableSkin replaySkin("<res><table pos='0,0,400,300'>"
                          "<btnleave pos='10,10,60,20'/>"
                          "<replay><btnleave pos='10,200,60,20'/></replay>"
                          "</table></res>");
    CSkinnedTable replay(m, tableInfo(), replaySkin.loader);
    replay.initTable(tableInfo(), 0, true);
    replay.createTopLevelForm(nullptr);
    ASSERT_TRUE(replay.leave()->isWindow());
    EXPECT_FALSE(replay.leave()->isHidden());
    EXPECT_STREQ("dlg.table.btn-leave-table-replay", replay.leave()->getText().c_str());
    EXPECT_FALSE(replay.tableIdLabel()->isWindow()) << "no node, no label";
    replay.destroy();
}

namespace {

// A table window whose graphics are the shipped table skin's.
class CShippedTable : public CTableDialogBaseImpl<Poker::gui::CWidgetPokerDialog> {
public:
    CShippedTable(dlgtest::CModel& m, const Poker::CTableInfo& table)
        : CTableDialogBaseImpl(m.model.get(), m.pump.get(), table, nullptr) {}
    tvl::base::CStringUtf8 getFormNodeName() const override { return "/table"; }
    Poker::gui::ITableGraphics* createTableGraphicsData() override {
        ++graphicsMade;
        m_view = std::make_unique<Poker::gui::CGameDataGraphicsHelper>(*gameDataHelper());
        return new Poker::gui::CTableWindowGraphics(*m_view, 0);
    }
    Poker::gui::ITableScene* createTableScene() override {
        ++scenesMade;
        return new CRecordingScene;
    }
    bool hasPortraitTableNode() const override { return false; }
    int graphicsMade = 0;
    int scenesMade = 0;

private:
    std::unique_ptr<Poker::gui::CGameDataGraphicsHelper> m_view;
};

}  // namespace

TEST(TableDialogBaseImpl, TheBackgroundLoadsTheTableGraphicsFromTheTablesSkins) {
    dlgtest::app();
    dlgtest::CModel m;
    const std::uint32_t kTable = 777;  // a table with skins of its own
    // The checkout's skins stand in for the content folder.
    Poker::gui::skinEnvironment().contentFolder = [] {
        return tvl::base::CStringUtf8((QString(TVL_SOURCE_DIR) + "/").toUtf8().constData());
    };
    const tvl::base::CStringUtf8 root((QString(TVL_SOURCE_DIR) + "/skins/").toUtf8().constData());
    Poker::gui::applySkinToTable(Poker::gui::CClientTableSkinsManager::instance(), kTable, root + "table/base");
    Poker::gui::applySkinToTable(Poker::gui::CClientTableBackgroundSkinsManager::instance(), kTable,
                                 root + "table_background/base");
    Poker::gui::applySkinToTable(Poker::gui::CClientFeltSkinsManager::instance(), kTable, root + "felt/base");
    Poker::gui::applySkinToTable(Poker::gui::CClientCardsSkinsManager::instance(), kTable, root + "cards/base");
    Poker::gui::applySkinToTable(Poker::gui::CClientCardBackSkinsManager::instance(), kTable, root + "card_back/base");

    Poker::CTableInfo info = tableInfo();
    info.tableId = kTable;
    info.seats = 6;
    CShippedTable table(m, info);
    table.initTable(info, 0, false);
    table.createTopLevelForm(nullptr);
    ASSERT_TRUE(table.isWindow());
    ASSERT_EQ(1, table.graphicsMade);
    EXPECT_EQ(1, table.scenesMade);
    ASSERT_NE(nullptr, table.tableGraphics());
    EXPECT_EQ(6u, table.tableGraphics()->seatCount());
    EXPECT_EQ(800, table.tableImageSize().width) << "the shipped background";
    EXPECT_EQ(table.getExtraWidth() + 800, table.getBackgroundWidth());
    EXPECT_TRUE(table.getResLoader().hasNode("/table/tablegraphics")) << "the window reads its table's skin";
    ASSERT_NE(nullptr, table.tableSounds());

    // The texts the table logic writes reach the items the scene draws.
    auto* data = dynamic_cast<Poker::gui::CTableWindowGraphics*>(table.tableGraphics());
    ASSERT_NE(nullptr, data);
    table.setTableGraphicsText("table-stakes", tvl::base::CStringUtf8("1/2"));
    const Poker::scl::CGraphicsText& stakes = data->tableText(Poker::gui::CTableGraphicsDataBase::kStakes);
    EXPECT_STREQ("1/2", stakes.getText().c_str()) << "the shipped skin places the stakes";
    data->setSeatLabel(2, tvl::base::CStringUtf8("Ann"));
    data->setSeatStack(2, tvl::base::CStringUtf8("1,000"), 0xFF00FF00u);
    EXPECT_STREQ("Ann", data->seatText(Poker::gui::CTableGraphicsDataBase::kNameText, 2).text.c_str());
    EXPECT_EQ(0xFF00FF00u, data->seatText(Poker::gui::CTableGraphicsDataBase::kStackText, 2).colour);
    data->setSeatStatusText(2, tvl::base::CStringUtf8("Away"));
    data->setSeatAction(2, 8, tvl::base::CStringUtf8("Bet"));
    EXPECT_TRUE(data->seatText(Poker::gui::CTableGraphicsDataBase::kStatusText, 2).text.empty())
        << "an action label replaces the status";
    EXPECT_STREQ("dlg.table.tablegraphics.player.allintext", data->allInTextKey().c_str());
    data->setSeatBalloon(2, 8, tvl::base::CStringUtf8("Bet"));
    EXPECT_EQ(8u, data->seatBalloonAction(2));
    data->setSeatBalloon(2, 0, tvl::base::CStringUtf8());
    EXPECT_EQ(0u, data->seatBalloonAction(2));
    data->addWidowCard(12);
    data->addWidowCard(12);
    EXPECT_EQ(1u, data->widowCardsCount()) << "a set of cards";

    EXPECT_FALSE(data->m_studCardsAtShownPos);
    EXPECT_TRUE(data->m_divideHidden) << "the skin's choice at a hold'em table";

    // Loading again keeps one graphics and one scene, both new; the new
    // graphics sort the hand in the player's order.
    table.setChinesePocketCardsSortOrder(2);
    table.LoadBackground();
    EXPECT_EQ(2, table.graphicsMade);
    EXPECT_EQ(2, table.scenesMade);
    data = dynamic_cast<Poker::gui::CTableWindowGraphics*>(table.tableGraphics());
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(2u, data->m_handSortMode);
    table.destroy();

    // A stud table puts its face-down cards where the shown ones go and
    // keeps them in that row.
    info.GT = 83;
    CShippedTable stud(m, info);
    stud.initTable(info, 0, false);
    stud.createTopLevelForm(nullptr);
    data = dynamic_cast<Poker::gui::CTableWindowGraphics*>(stud.tableGraphics());
    ASSERT_NE(nullptr, data);
    EXPECT_TRUE(data->m_studCardsAtShownPos);
    EXPECT_FALSE(data->m_divideHidden);
    stud.destroy();
}
