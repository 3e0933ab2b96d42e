// The application manager's registry of dialogs: which windows the queries
// count, the notice the lists get when a table or casino window closes, and
// the arrangements applied to real top-level windows.

#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <map>
#include <memory>

#include "AppTestSupport.h"
#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/LocalData.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/widgets/sclform.h"

namespace {

using namespace Poker;
using Poker::cc::RegisteredDialogInfo;
using tvl::base::CStringUtf8;

// A shown top-level window that is a poker dialog.
struct CTestWindow : scl::CWidgetForm, gui::IPokerDialog {
    explicit CTestWindow(QRect geometry) {
        createTopLevelForm(nullptr);
        qWidget()->setMinimumSize(160, 120);
        qWidget()->setGeometry(geometry);
        qWidget()->show();
    }
    CStringUtf8 getFormNodeName() const override { return CStringUtf8("/test-window"); }
};

// Answers only what the registry asks: the kind of each dialog.
class CTestHelper : public cc::IAppManagerHelper {
public:
    std::map<const gui::IPokerDialog*, RegisteredDialogInfo> kinds;

    RegisteredDialogInfo describeDialog(gui::IPokerDialog* dialog) override {
        auto it = kinds.find(dialog);
        return it != kinds.end() ? it->second : RegisteredDialogInfo();
    }
    gui::IPokerDialog* createTableDialog(cdm::CClientDataModel*, cc::CNotificationPump*, const CTableInfo&,
                                         std::uint32_t, gui::CPokerDialogsHolder*) override {
        return nullptr;
    }
    gui::IPokerDialog* showTournamentLobby(cdm::CClientDataModel*, cc::CNotificationPump*, std::uint32_t, bool,
                                           gui::CPokerDialogsHolder*) override {
        return nullptr;
    }
    std::vector<gui::IPokerDialog*> getTournamentLobbyDialogs(std::uint32_t, gui::CPokerDialogsHolder*) override {
        return {};
    }
    void performLogin(cdm::CClientDataModel*, cc::CNotificationPump*, const cc::LoginCallback&,
                      gui::IPokerDialog*) override {}
    void confirmTournamentRegistration(cdm::CClientDataModel*, cc::CNotificationPump*, const CTournamentInfoEx&,
                                       std::int32_t, const cc::LoginCallback&) override {}
    void showActivateAccountDialog(cdm::CClientDataModel*, cc::CNotificationPump*, gui::IPokerDialog*) override {}
    void showNewAccountDialog(cdm::CClientDataModel*, cc::CNotificationPump*, gui::IPokerDialog*, const CStringUtf8&,
                              const CStringUtf8&, const CStringUtf8&, const CStringUtf8&, const CStringUtf8&,
                              bool) override {}
    bool isTfaCodeDialogMissing(cdm::CClientDataModel*, cc::CNotificationPump*) override { return false; }
    void sendTfaCode(cdm::CClientDataModel*, cc::CNotificationPump*, gui::IPokerDialog*) override {}
    void showChangePasswordDialog(cdm::CClientDataModel*, cc::CNotificationPump*, gui::IPokerDialog*,
                                  const CStringUtf8&) override {}
    void showRegistrationCompletion(cdm::CClientDataModel*, cc::CNotificationPump*, gui::IPokerDialog*) override {}
    void showCashier() override {}
};

// The manager with player 7 logged in and a data model to receive notices.
class CTestAppManager : public cc::CAppManager {
public:
    explicit CTestAppManager(cc::IAppManagerHelper* helper) : CAppManager(helper) {
        m_dataModel = std::make_unique<cdm::CClientDataModel>(CStringUtf8(), CStringUtf8(), false);
    }
    std::uint32_t layoutPlayerId() const override { return 7; }
};

RegisteredDialogInfo table(std::uint32_t tableId, std::uint32_t tournamentId, std::uint32_t entry = 0) {
    RegisteredDialogInfo info;
    info.kind = RegisteredDialogInfo::dkTable;
    info.commonTable = true;
    info.tableId = tableId;
    info.tournamentId = tournamentId;
    info.entryIndex = entry;
    return info;
}

class AppManagerRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        apptest::app();
        const QString key = QString::fromUtf8(cc::layouts::layoutsBaseKey(7).c_str());
        QSettings(cc::CSettings().fileName(), QSettings::IniFormat).remove(key);
        manager = std::make_unique<CTestAppManager>(&helper);
    }
    CTestWindow* add(const char* id, const RegisteredDialogInfo& info, QRect geometry = QRect(40, 40, 200, 150)) {
        windows.push_back(std::make_unique<CTestWindow>(geometry));
        CTestWindow* window = windows.back().get();
        helper.kinds[window] = info;
        manager->registerPokerDialog(window, id);
        return window;
    }
    std::vector<std::unique_ptr<cdm::CNotification>> drain() {
        std::vector<std::unique_ptr<cdm::CNotification>> out;
        while (manager->dataModel()->notificationQueue().size() > 0)
            out.push_back(manager->dataModel()->notificationQueue().pop());
        return out;
    }

    CTestHelper helper;
    std::unique_ptr<CTestAppManager> manager;
    std::vector<std::unique_ptr<CTestWindow>> windows;
};

TEST_F(AppManagerRegistryTest, QueriesCountTheirKindsOfWindow) {
    RegisteredDialogInfo casino;
    casino.kind = RegisteredDialogInfo::dkCasino;
    RegisteredDialogInfo replay = table(12, 0);
    replay.kind = RegisteredDialogInfo::dkReplay;
    replay.commonTable = false;
    add("11_e", table(11, 0));
    add("12_e", table(12, 0));
    add("21_e", table(21, 900));
    add("12_p", replay);
    add("casino_5_t", casino);
    add("/cashier", RegisteredDialogInfo());

    EXPECT_EQ(manager->getTableDialogsCount(true), 3u);
    EXPECT_EQ(manager->getTableDialogsCount(false), 4u);
    EXPECT_EQ(manager->getCashTableDialogsCount(), 2u);
    EXPECT_EQ(manager->getTournamentTableDialogsCount(), 1u);
    EXPECT_EQ(manager->getCasinoDialogsCount(), 1u);
    // The arranged windows: tables, replay and casino, not the cashier.
    EXPECT_EQ(manager->collectTableDialogs({true, 0, false, false}).size(), 5u);
    // A tournament filter never matches a casino page.
    EXPECT_EQ(manager->collectTableDialogs({true, 900, false, false}).size(), 1u);
    EXPECT_EQ(manager->findPokerDialog("12_p", false), windows[3].get());
    EXPECT_EQ(manager->findPokerDialog("12", false), nullptr);
}

TEST_F(AppManagerRegistryTest, ClosingWindowsTellsTheListsWhichTableOrCasinoWentAway) {
    RegisteredDialogInfo casino;
    casino.kind = RegisteredDialogInfo::dkCasino;
    RegisteredDialogInfo replay = table(12, 0, 2);
    replay.kind = RegisteredDialogInfo::dkReplay;
    replay.commonTable = false;
    CTestWindow* fast = add("31_e_3", table(31, 0, 3));
    CTestWindow* replayWindow = add("12_p", replay);
    CTestWindow* casinoWindow = add("casino_5_t", casino);
    CTestWindow* other = add("/cashier", RegisteredDialogInfo());
    drain();

    manager->unregisterPokerDialog(fast, "31_e_3", 0);
    manager->unregisterPokerDialog(replayWindow, "12_p", 0);
    manager->unregisterPokerDialog(casinoWindow, "casino_5_t", 0);
    manager->unregisterPokerDialog(other, "/cashier", 0);
    const auto notices = drain();
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[0]->getKind(), 67u);
    EXPECT_EQ(notices[0]->getObjectId(), 31u);
    EXPECT_EQ(notices[0]->getUIntParam(), 3u);
    EXPECT_EQ(notices[0]->getUIntProperty("isReplay"), 0u);
    EXPECT_EQ(notices[1]->getObjectId(), 12u);
    EXPECT_EQ(notices[1]->getUIntParam(), 2u);
    EXPECT_EQ(notices[1]->getUIntProperty("isReplay"), 1u);
    EXPECT_EQ(notices[2]->getUIntProperty("isCasino"), 1u);
    EXPECT_EQ(notices[2]->getTag(), CStringUtf8("casino_5_t"));
    EXPECT_EQ(notices[2]->getObjectId(), 0u);
    EXPECT_TRUE(manager->pokerDialogs().empty());
}

TEST_F(AppManagerRegistryTest, TiledWindowsStayOnTheScreenUntilOneMovesAndClosing) {
    CTestWindow* a = add("1_e", table(1, 0), QRect(10, 10, 200, 150));
    add("2_e", table(2, 0), QRect(30, 30, 200, 150));
    add("3_e", table(3, 0), QRect(50, 50, 200, 150));
    manager->tileTables();
    QCoreApplication::processEvents();
    ASSERT_EQ(manager->arrangement().kind(), cc::layouts::lkTile);
    ASSERT_EQ(manager->arrangement().positions().size(), 3u);
    for (const auto& w : windows) {
        const QRect frame = w->qWidget()->frameGeometry();
        QScreen* screen = QGuiApplication::screenAt(frame.center());
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->availableGeometry().contains(frame));
        for (const auto& v : windows)
            if (v != w) EXPECT_FALSE(frame.intersects(v->qWidget()->frameGeometry()));
    }
    EXPECT_EQ(QSettings(cc::CSettings().fileName(), QSettings::IniFormat)
                  .value("PlayerSpecificOptions/7/TablesLayouts/CurrentLayout")
                  .toString(),
              "TileLayout");
    // Closing one window keeps the others in their places.
    manager->unregisterPokerDialog(windows[2].get(), "3_e", 0);
    EXPECT_EQ(manager->arrangement().kind(), cc::layouts::lkTile);
    // A window dragged away ends the arrangement when the next one closes.
    a->qWidget()->move(a->qWidget()->frameGeometry().topLeft() + QPoint(5, 0));
    QCoreApplication::processEvents();
    manager->validateLayout(a);
    EXPECT_EQ(manager->arrangement().kind(), cc::layouts::lkTile);
    manager->validateLayout(nullptr);
    EXPECT_EQ(manager->arrangement().kind(), cc::layouts::lkNone);
}

TEST_F(AppManagerRegistryTest, SavedLayoutsAreListedAndMoveTheWindowsBack) {
    add("1_e", table(1, 0), QRect(100, 100, 200, 150));
    add("2_e", table(2, 0), QRect(400, 120, 220, 160));
    manager->saveTablesLayout("Mine");
    const std::vector<scl::CPosition> saved = manager->arrangement().positions();
    ASSERT_EQ(saved.size(), 2u);
    const std::vector<CStringUtf8> names = manager->getSavedTablesLayouts();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], CStringUtf8("Mine"));

    for (const auto& w : windows) w->qWidget()->move(300, 300);
    QCoreApplication::processEvents();
    manager->applyTablesLayout("Mine");
    QCoreApplication::processEvents();
    const std::vector<gui::IPokerDialog*> front = manager->collectTableDialogs({true, 0, false, false});
    for (std::size_t i = 0; i < front.size(); ++i)
        EXPECT_TRUE(cc::CAppManager::positionsMatch(front[i]->dialogWindow()->getFramePosition(), saved[i], 1)) << i;
}

}  // namespace

namespace {

TEST_F(AppManagerRegistryTest, ANewWindowTakesAFreePlaceOrTheTilingIsRedone) {
    add("1_e", table(1, 0), QRect(100, 100, 200, 150));
    add("2_e", table(2, 0), QRect(400, 120, 200, 150));
    CTestWindow* third = add("3_e", table(3, 0), QRect(700, 140, 200, 150));
    manager->saveTablesLayout("Three");
    const std::vector<scl::CPosition> places = manager->arrangement().positions();
    ASSERT_EQ(places.size(), 3u);
    const scl::CPosition thirdPlace = third->dialogWindow()->getFramePosition();
    // The third window closes and a new one opens elsewhere: it takes the free place.
    manager->unregisterPokerDialog(third, "3_e", 0);
    CTestWindow* fresh = add("4_e", table(4, 0), QRect(20, 20, 180, 140));
    manager->placeNewTableWindow(fresh);
    QCoreApplication::processEvents();
    EXPECT_EQ(manager->arrangement().kind(), cc::layouts::lkSaved);
    const scl::CPosition placed = fresh->dialogWindow()->getFramePosition();
    // The test form has no resize rules: the toolkit moves it and keeps its size.
    EXPECT_EQ(placed.x, thirdPlace.x);
    EXPECT_EQ(placed.y, thirdPlace.y);

    // A tiling of three grows to take a fourth and a fifth window.
    manager->tileTables();
    QCoreApplication::processEvents();
    CTestWindow* fifth = add("5_e", table(5, 0), QRect(10, 10, 200, 150));
    manager->placeNewTableWindow(fifth);
    QCoreApplication::processEvents();
    EXPECT_EQ(manager->arrangement().positions().size(), 4u);
    CTestWindow* sixth = add("6_e", table(6, 0), QRect(15, 15, 200, 150));
    manager->placeNewTableWindow(sixth);
    QCoreApplication::processEvents();
    EXPECT_EQ(manager->arrangement().kind(), cc::layouts::lkTile);
    EXPECT_EQ(manager->arrangement().positions().size(), 5u);

    // Dialogs of other kinds are left alone.
    CTestWindow* cashier = add("/cashier", RegisteredDialogInfo(), QRect(33, 33, 200, 150));
    manager->placeNewTableWindow(cashier);
    EXPECT_EQ(cashier->qWidget()->geometry().topLeft(), QPoint(33, 33));
}

}  // namespace

namespace {

TEST_F(AppManagerRegistryTest, OpenTablesAreListedAndTheirWindowsHiddenTogether) {
    RegisteredDialogInfo casino;
    casino.kind = RegisteredDialogInfo::dkCasino;
    add("11_e", table(11, 0));
    add("21_e_2", table(21, 900, 2));
    add("casino_5_t", casino);
    CTestWindow* cashier = add("/cashier", RegisteredDialogInfo());

    std::vector<std::uint32_t> ids = manager->getOpenTableIds(false);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::uint32_t>{11, 21}));
    const auto entries = manager->getOpenTableEntries(true);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].tableId, 21u);
    EXPECT_EQ(entries[0].entryIndex, 2u);
    EXPECT_FALSE(entries[0].isReplay);

    manager->setTableWindowsVisible(false);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(windows[i]->qWidget()->isVisible()) << i;
    EXPECT_TRUE(cashier->qWidget()->isVisible());
    manager->setTableWindowsVisible(true);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(windows[i]->qWidget()->isVisible()) << i;
}

TEST_F(AppManagerRegistryTest, ACasinoWindowClosingUnderAnotherNameIsAnnouncedByItsRegisteredId) {
    RegisteredDialogInfo casino;
    casino.kind = RegisteredDialogInfo::dkCasino;
    CTestWindow* window = add("casino_9_t", casino);
    drain();
    manager->unregisterPokerDialog(window, "/test-window", 0);
    const auto notices = drain();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]->getTag(), CStringUtf8("casino_9_t"));
    EXPECT_TRUE(manager->pokerDialogs().empty());
}

}  // namespace
