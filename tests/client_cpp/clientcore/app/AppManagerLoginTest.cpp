// Every log-in failure as the local test room answers it over the real
// connection, routed by the manager's own notification sink to the manager:
// what it shows, which window of the program's helper it asks for, and that
// the typed password reaches no page.

#include <gtest/gtest.h>

#include <QtCore/QSettings>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/LocalData.h"
#include "clientcore/app/NotificationPump.h"
#include "clientcore/app/NotificationSink.h"
#include "clientcore/app/Placeholders.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/widgets/sclform.h"

namespace apploginfailuretest {

using namespace Poker;
using tvl::base::CStringUtf8;

constexpr std::uint32_t kPlayerId = 5151;

// The manager with the program's helper over a model connected to the room.
class CRoomManager : public cc::CAppManager {
public:
    CRoomManager(cc::IAppManagerHelper* helper, const cdmtest::CRoom& room) : CAppManager(helper) {
        m_dataModel = std::make_unique<cdm::CClientDataModel>(
            cdm::CServerAddress(CStringUtf8("127.0.0.1"), room.tlsPort(), CStringUtf8()), CStringUtf8(),
            CStringUtf8(room.authorityPem().c_str()));
        m_notificationPump.reset(createNotificationPump());
        pump()->resume();
        m_notificationSink = std::make_unique<cc::CNotificationSinkBase>(m_dataModel.get(), m_notificationPump.get(),
                                                                         false);
        m_notificationSink->attachNotifications(this);
    }
    ~CRoomManager() override {
        // The model's thread runs the pump: it stops first, so that no pass
        // reaches the sink while it goes.
        pump()->detachFromModel();
        m_notificationSink.reset();
        m_notificationPump.reset();
    }

    struct CBox {
        int kind;
        std::string text;
        std::string caption;
        std::function<void(int)> done;
    };
    std::vector<CBox> boxes;
    std::vector<std::string> alerts;
    bool ready = false;
    int authorizationUpdates = 0;

    void showBox(scl::IForm*, EBoxKind kind, const CStringUtf8& text, const CStringUtf8& caption,
                 const std::function<void(int)>& done) override {
        boxes.push_back({kind, text.c_str(), caption.c_str(), done});
    }
    void showErrorAlertMessage(const CStringUtf8& text, const CStringUtf8& caption, const std::function<void(bool)>&,
                               bool) override {
        alerts.push_back(std::string(caption.c_str()) + ": " + text.c_str());
    }
    void onNotification(const cdm::CNotification* n) override {
        ready = ready || n->getKind() == cdm::ntReady;
        if (n->getKind() == cdm::ntAuthorizationStateUpdated)
            ++authorizationUpdates;
        // The core's handling alone: the test stands in for the manager's
        // own notification switch.
        CCoreAppManager::onNotification(n);
    }
    void setTfaNotice(const CStringUtf8& text) { m_tfaInfoText = text; }
    const CStringUtf8& tfaNotice() const { return m_tfaInfoText; }
    void pass() {
        pump()->pumpNotifications();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    bool waitFor(const std::function<bool()>& condition, int ms = 15000) {
        return apptest::waitFor([&] {
            pass();
            return condition();
        }, ms);
    }
};

// What the program's helper was asked to open.
struct CAsked {
    std::vector<std::string> newAccount;  // "login|password|flag"
    int tfaCodes = 0;
    std::vector<std::string> restoreUrls;
    std::vector<std::string> changePasswordLogins;
};

class AppManagerLoginFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        apptest::app();
        saved = main::formCreators();
        main::CFormCreators& c = main::formCreators();
        c.newAccount = [this](cdm::CClientDataModel*, cc::CNotificationPump*, gui::IPokerDialog*,
                              const CStringUtf8& login, const CStringUtf8& password, const CStringUtf8&,
                              const CStringUtf8&, const CStringUtf8&, bool flag) {
            asked.newAccount.push_back(std::string(login.c_str()) + "|" + password.c_str() + "|" +
                                       (flag ? "1" : "0"));
        };
        c.tfaCode = [this](cdm::CClientDataModel*, cc::CNotificationPump*, gui::IPokerDialog*) { ++asked.tfaCodes; };
        c.restorePassword = [this](cdm::CClientDataModel*, cc::CNotificationPump*, gui::IPokerDialog*,
                                   const CStringUtf8& url) { asked.restoreUrls.push_back(url.c_str()); };
        c.changePassword = [this](cdm::CClientDataModel*, cc::CNotificationPump*, gui::IPokerDialog*,
                                  const CStringUtf8& login, CStringUtf8&, CStringUtf8&) {
            asked.changePasswordLogins.push_back(login.c_str());
            return 0;
        };
    }
    void TearDown() override {
        cc::g_appManager = nullptr;
        manager.reset();
        room.reset();
        main::formCreators() = saved;
    }
    // The room with the script; false (and the test skipped) when it did
    // not start where peers are optional.
    bool start(const std::string& script) {
        room = std::make_unique<cdmtest::CRoom>("credentials player secret " + std::to_string(kPlayerId) + "\n" +
                                                script);
        if (!room->started())
            return false;
        manager = std::make_unique<CRoomManager>(&helper, *room);
        cc::g_appManager = manager.get();
        return manager->waitFor([&] { return manager->ready; });
    }
    void login(const char* name, const char* password, const char* code = "") {
        manager->dataModel()->login(CStringUtf8(name), CStringUtf8(password), CStringUtf8(code), '_',
                                    cc::requesterOf(manager.get()));
    }

    main::CFormCreators saved;
    main::CAppManagerHelper helper;
    CAsked asked;
    std::unique_ptr<cdmtest::CRoom> room;
    std::unique_ptr<CRoomManager> manager;
};

#define START_ROOM(script)                                                             \
    if (!start(script)) {                                                              \
        if (apptest::peersRequired())                                                  \
            FAIL() << "the test room did not start or connect";                        \
        GTEST_SKIP() << "the test room did not start or connect";                      \
    }

TEST_F(AppManagerLoginFailureTest, AWrongPasswordIsShownAsTheServersText) {
    START_ROOM("");
    login("player", "wrong");
    ASSERT_TRUE(manager->waitFor([&] { return !manager->alerts.empty(); }));
    EXPECT_NE(manager->alerts[0].find("wrong login or password"), std::string::npos) << manager->alerts[0];
    EXPECT_TRUE(asked.newAccount.empty());
    EXPECT_EQ(asked.tfaCodes, 0);
}

TEST_F(AppManagerLoginFailureTest, ActivationAndRegistrationOpenTheNewAccountFormWithoutThePassword) {
    START_ROOM("refuse newbie 7 activate first\nrefuse stranger 16 register first\n");
    login("newbie", "pw-one");
    ASSERT_TRUE(manager->waitFor([&] { return asked.newAccount.size() == 1; }));
    login("stranger", "pw-two");
    ASSERT_TRUE(manager->waitFor([&] { return asked.newAccount.size() == 2; }));
    // The login is carried over; the typed password never reaches the form,
    // which may be a web page.
    EXPECT_EQ(asked.newAccount[0], "newbie||1");
    EXPECT_EQ(asked.newAccount[1], "stranger||1");
    EXPECT_TRUE(manager->alerts.empty());
    // A reply to a log-in without a password opens nothing.
    login("newbie", "");
    manager->waitFor([] { return false; }, 800);
    EXPECT_EQ(asked.newAccount.size(), 2u);
}

TEST_F(AppManagerLoginFailureTest, PasswordResetOpensTheForgotPasswordPageAndExpiryTheChangeDialog) {
    START_ROOM("refuse forgetful 14 reset needed\nrefuse oldtimer 15 expired\n");
    login("forgetful", "Zq7&secret=1");
    ASSERT_TRUE(manager->waitFor([&] { return asked.restoreUrls.size() == 1; }));
    login("oldtimer", "old-pw");
    ASSERT_TRUE(manager->waitFor([&] { return asked.changePasswordLogins.size() == 1; }));
    const std::string url = asked.restoreUrls[0];
    EXPECT_NE(url.find("widget-forgot-password%5Bnick%5D=forgetful"), std::string::npos) << url;
    EXPECT_NE(url.find("widget-forgot-password%5Bmode%5D=1"), std::string::npos) << url;
    EXPECT_EQ(url.find("Zq7"), std::string::npos) << url;
    EXPECT_EQ(asked.changePasswordLogins[0], "oldtimer");
}

TEST_F(AppManagerLoginFailureTest, TwoFactorCodeIsAskedAgainOnlyAfterTheRejectionBoxCloses) {
    START_ROOM("tfa player 424242\n");
    login("player", "secret");
    ASSERT_TRUE(manager->waitFor([&] { return asked.tfaCodes == 1; }));
    EXPECT_TRUE(manager->boxes.empty()) << "the first request for a code shows no box";

    login("player", "secret", "111111");
    ASSERT_TRUE(manager->waitFor([&] { return !manager->boxes.empty(); }));
    EXPECT_EQ(manager->boxes[0].kind, 3);
    EXPECT_EQ(manager->boxes[0].text, "wrong code");
    EXPECT_EQ(asked.tfaCodes, 1);
    manager->boxes[0].done(1);
    EXPECT_EQ(asked.tfaCodes, 2);

    // A pending notice and a skin without the code dialog: shown once, then gone.
    manager->setTfaNotice("A code was sent by e-mail");
    login("player", "secret");
    ASSERT_TRUE(manager->waitFor([&] { return manager->boxes.size() == 2; }));
    EXPECT_EQ(manager->boxes[1].kind, 1);
    EXPECT_EQ(manager->boxes[1].text, "A code was sent by e-mail");
    EXPECT_TRUE(manager->tfaNotice().empty());
    login("player", "secret");
    ASSERT_TRUE(manager->waitFor([&] { return asked.tfaCodes == 3; }));
    EXPECT_EQ(manager->boxes.size(), 2u);

    // The right code logs in; a box closed afterwards asks for no code.
    login("player", "secret", "424242");
    ASSERT_TRUE(manager->waitFor([&] { return manager->dataModel()->credentials().isAuthorised(); }));
    manager->boxes[1].done(1);
    EXPECT_EQ(asked.tfaCodes, 3);
}

TEST_F(AppManagerLoginFailureTest, AfterLogInTheSavedLayoutIsRestoredAndAtLogOutForgotten) {
    // The room confirms a log-out as the server does, with the result 5.
    START_ROOM("on Logout result 5 logged out\n");
    {
        QSettings store(cc::CSettings().fileName(), QSettings::IniFormat);
        store.setValue(QString("PlayerSpecificOptions/%1/TablesLayouts/CurrentLayout").arg(kPlayerId), "TileLayout");
    }
    login("player", "secret");
    ASSERT_TRUE(manager->waitFor([&] { return manager->arrangement().kind() == cc::layouts::lkTile; }))
        << manager->authorizationUpdates << " " << manager->dataModel()->credentials().isAuthorised() << " "
        << manager->dataModel()->playerData().getPlayerId();
    manager->performLogout(nullptr, true);
    ASSERT_TRUE(manager->waitFor([&] { return !manager->dataModel()->credentials().isAuthorised(); }));
    ASSERT_TRUE(manager->waitFor([&] { return manager->arrangement().kind() == cc::layouts::lkNone; }));
    // A placeholder notice changes nothing.
    cdm::CNotification fake(cdm::ntAuthorizationStateUpdated);
    fake.setTag("fake");
    manager->onNTAuthorizationStateUpdated(&fake);
    EXPECT_EQ(manager->arrangement().kind(), cc::layouts::lkNone);
}

// The tables the account sits at, found at log-in, open through the
// manager's own flow (its reopening asks for the table, the room's
// go-to-table answer makes, registers and places the window and takes the
// seat the room names); the log-out closes them and reaches the room. The
// manager here only records what passes.
class CReopeningManager : public CRoomManager {
public:
    using CRoomManager::CRoomManager;
    std::vector<std::uint32_t> ownGoToTables;
    std::vector<std::uint32_t> goToTables;
    std::vector<std::int32_t> goToSeats;
    void onNotification(const cdm::CNotification* n) override {
        if (n->getKind() == cdm::ntTableGoto) {
            goToTables.push_back(n->getObjectId());
            goToSeats.push_back(n->getIntParam());
        }
        // The manager's own switch, which runs the core's after it.
        ready = ready || n->getKind() == cdm::ntReady;
        cc::CAppManager::onNotification(n);
    }
    void onOwnGoToTable(const cdm::CNotification& notice) override {
        ownGoToTables.push_back(notice.getObjectId());
        CRoomManager::onOwnGoToTable(notice);
    }
};

// A table window of the forms' kind: a poker dialog with its table base.
class CRoomTable : public scl::CWidgetForm,
                   public gui::IPokerDialog,
                   public gui::ITableDialogBase,
                   public cc::ITableWindowControl {
public:
    CRoomTable(cc::CAppManager& manager, const CTableInfo& table, std::uint32_t entry) : m_manager(manager) {
        initTable(table, entry, false);
        manager.registerPokerDialog(this, getFormNodeName());
    }
    CStringUtf8 getFormNodeName() const override { return CStringUtf8("/table"); }
    gui::ITableGraphics* createTableGraphicsData() override { return nullptr; }
    gui::ITableScene* createTableScene() override { return nullptr; }
    std::uint32_t defaultOrientation() const override { return kLandscape; }
    void onTimerFired(scl::CTimer* timer) override {
        if (!dialogTimerFired(timer))
            scl::CWidgetForm::onTimerFired(timer);
    }
    void formClosing(int result) override {
        closedWith = result;
        m_manager.unregisterPokerDialog(this, getFormNodeName(), result);
    }
    int closedWith = 1000;

    // What the manager asks of the window: only the seats are of interest.
    void takeSeat(std::uint32_t seat, bool deferred) override { seats.emplace_back(seat, deferred); }
    void switchPlayerEntry(std::uint32_t) override {}
    void setPreventLeaveCommand(bool) override {}
    void showSpinAndGoSlotMachinePanel(std::int64_t, const std::vector<std::int64_t>&) override {}
    cc::TableOptionStates getOptionStates() const override { return {}; }
    void updateActionControls(const cc::TableOptionStates&) override {}
    void setDeferSpinAndGoPrize(bool) override {}
    void setFrameColor(std::uint32_t) override {}
    void showTournamentEndMessage(const CStringUtf8&, bool, bool) override {}
    bool isPokerTable() const override { return true; }
    std::int32_t gameType() const override { return 0; }
    std::int32_t potType() const override { return 0; }
    std::vector<std::pair<std::uint32_t, bool>> seats;

private:
    cc::CAppManager& m_manager;
};

TEST_F(AppManagerLoginFailureTest, TheTableTheAccountSitsAtOpensAtLogInAndTheLogOutClosesIt) {
    room = std::make_unique<cdmtest::CRoom>("credentials player secret " + std::to_string(kPlayerId) +
                                            "\nseat-at-login 3 2\non Logout result 5 logged out\n"
                                            "record received.bin\n");
    if (!room->started()) {
        if (apptest::peersRequired())
            FAIL() << "the test room did not start";
        GTEST_SKIP() << "the test room did not start";
    }
    auto reopening = std::make_unique<CReopeningManager>(&helper, *room);
    CReopeningManager& m = *reopening;
    cc::g_appManager = &m;
    std::vector<std::unique_ptr<CRoomTable>> tables;
    main::formCreators().pokerTable = [&](cdm::CClientDataModel*, cc::CNotificationPump*, const CTableInfo& info,
                                          std::uint32_t entry, gui::CPokerDialogsHolder*) -> gui::IPokerDialog* {
        tables.push_back(std::make_unique<CRoomTable>(m, info, entry));
        return tables.back().get();
    };
    ASSERT_TRUE(m.waitFor([&] { return m.ready; }));
    m.dataModel()->login(CStringUtf8("player"), CStringUtf8("secret"), CStringUtf8(), '_', cc::requesterOf(&m));

    ASSERT_TRUE(m.waitFor([&] { return m.findPokerDialog("3_e", false) != nullptr; }))
        << "the table the account sits at opened: " << m.goToTables.size() << " " << tables.size() << " "
        << m.pendingPlayerTablesRequest();
    // Reopening waits for the room's answer: no opening of the manager's own.
    EXPECT_TRUE(m.ownGoToTables.empty());
    EXPECT_EQ(m.goToTables, std::vector<std::uint32_t>{3});
    // The room seated the player where its script says, and the new window
    // takes that seat.
    EXPECT_EQ(m.goToSeats, std::vector<std::int32_t>{2});
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0]->seats, (std::vector<std::pair<std::uint32_t, bool>>{{2u, false}}));
    EXPECT_TRUE(tables[0]->isWindow());
    EXPECT_EQ(m.getCashTableDialogsCount(), 1u);

    m.performLogout(nullptr, false);
    ASSERT_TRUE(m.waitFor([&] { return tables[0]->closedWith != 1000; }));
    EXPECT_EQ(tables[0]->closedWith, -1);
    EXPECT_EQ(m.findPokerDialog("3_e", false), nullptr);
    ASSERT_TRUE(m.waitFor([&] { return !m.dataModel()->credentials().isAuthorised(); }));
    bool selected = false;
    bool loggedOut = false;
    for (const auto& message : cdmtest::readFrames(room->dir() + "/received.bin")) {
        const std::string type = message->getType().getName().c_str();
        selected = selected || type == "SelectTable";
        loggedOut = loggedOut || type == "Logout";
    }
    EXPECT_TRUE(selected);
    EXPECT_TRUE(loggedOut);
    cc::g_appManager = nullptr;
    tables.clear();
    reopening.reset();
}

#undef START_ROOM

}  // namespace apploginfailuretest
