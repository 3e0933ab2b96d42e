// The application manager over real table windows (a toolkit form that is a
// poker dialog and a table base): how the program's helper describes them,
// the queries over them, opening tables with its refusals and requests, the
// log-out that closes them and the tournament registration.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "ProductSwitches.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/LocalData.h"
#include "clientcore/app/NotificationPump.h"
#include "clientcore/app/Placeholders.h"
#include "common/config/StringBundle.h"
#include "common/datetime/DateTime.h"
#include "common/game/ClientGameState.h"
#include "common/records/CurrencyInfo.h"
#include "common/records/TournamentPlayerRecords.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/widgets/sclform.h"

namespace appwindowstest {

using namespace Poker;
using tvl::base::CStringUtf8;

// A shown top-level form that is a poker dialog and a table window.
class CTestTable : public scl::CWidgetForm, public gui::IPokerDialog, public gui::ITableDialogBase {
public:
    // made: the window exists at once (else the manager makes it).
    CTestTable(cc::CAppManager& manager, const CTableInfo& table, std::uint32_t entry, bool replay, bool made = true)
        : m_manager(manager) {
        if (made) {
            createTopLevelForm(nullptr);
            qWidget()->setGeometry(40, 40, 200, 150);
            qWidget()->show();
        }
        initTable(table, entry, replay);
        gameDataHelper()->m_dataModel = manager.dataModel();
        // As the dialog base registers: under its form's node.
        manager.registerPokerDialog(this, getFormNodeName());
    }
    CStringUtf8 getFormNodeName() const override { return CStringUtf8("/table"); }
    gui::ITableGraphics* createTableGraphicsData() override { return nullptr; }
    gui::ITableScene* createTableScene() override { return nullptr; }
    std::uint32_t defaultOrientation() const override { return kLandscape; }
    // The dialog's deferred calls run on the window's timer, as the
    // dialog back ends route it.
    void onTimerFired(scl::CTimer* timer) override {
        if (!dialogTimerFired(timer))
            scl::CWidgetForm::onTimerFired(timer);
    }
    void formClosing(int result) override {
        closedWith = result;
        m_manager.unregisterPokerDialog(this, getFormNodeName(), result);
    }
    void seat(std::uint64_t clientSeat) {
        auto state = std::make_shared<CClientGameState>();
        state->clientIdx = clientSeat;
        gameDataHelper()->setDrawingState(state);
    }

    int closedWith = 1000;

private:
    cc::CAppManager& m_manager;
};

// The program's own helper; only the windows the forms would make are
// missing (their creators stay empty, or the test sets them).
class CWindowsManager : public cc::CAppManager {
public:
    explicit CWindowsManager(cc::IAppManagerHelper* helper) : CAppManager(helper) {
        m_dataModel = std::make_unique<cdm::CClientDataModel>(CStringUtf8(), CStringUtf8(), false);
        m_notificationPump.reset(createNotificationPump());
        m_notificationSink = std::make_unique<cc::CNotificationSinkBase>(m_dataModel.get(), m_notificationPump.get(),
                                                                         false);
        m_notificationSink->attachNotifications(this);
    }
    ~CWindowsManager() override { m_notificationSink.reset(); }

    void login(std::uint32_t playerId) {
        dataModel()->playerData().setPlayerId(playerId);
        dataModel()->credentials().setAuthorised(true);
    }

    struct CBox {
        int kind;
        std::string text;
        std::string caption;
    };
    std::vector<CBox> boxes;
    std::vector<std::string> alerts;
    int answer = 5;
    std::vector<std::uint32_t> ownGoToTables;
    int questions = 0;

    void showBox(scl::IForm*, EBoxKind kind, const CStringUtf8& text, const CStringUtf8& caption,
                 const std::function<void(int)>& done) override {
        boxes.push_back({kind, text.c_str(), caption.c_str()});
        if (done)
            done(answer);
    }
    void askLogoutQuestion(gui::IPokerDialog*, const std::function<void(int)>& done) override {
        ++questions;
        done(answer);
    }
    void showErrorAlertMessage(const CStringUtf8& text, const CStringUtf8& caption, const std::function<void(bool)>&,
                               bool) override {
        alerts.push_back(std::string(caption.c_str()) + ": " + text.c_str());
    }
    void onOwnGoToTable(const cdm::CNotification& notice) override {
        EXPECT_EQ(notice.getIntParam(), -666);
        ownGoToTables.push_back(notice.getObjectId());
    }

    std::vector<std::shared_ptr<CMessage>> sent(std::int32_t type) {
        std::vector<std::shared_ptr<CMessage>> out;
        dataModel()->dispatcher().collectRequestsOfType(type, out);
        return out;
    }
};

CTableInfo table(std::uint32_t id, std::uint32_t tournament = 0, std::uint32_t flags = 0) {
    CTableInfo info;
    info.tableId = id;
    info.GT = 72;
    info.MT = 'R';
    info.tour = tournament;
    info.tableFlags = flags;
    return info;
}

class AppManagerWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        apptest::app();
        creators = main::formCreators();
        manager = std::make_unique<CWindowsManager>(&helper);
    }
    void TearDown() override {
        windows.clear();
        manager.reset();
        main::formCreators() = creators;
    }
    CTestTable* open(const CTableInfo& info, std::uint32_t entry = 0, bool replay = false) {
        windows.push_back(std::make_unique<CTestTable>(*manager, info, entry, replay));
        return windows.back().get();
    }
    static std::string text(const std::shared_ptr<CMessage>& m, const char* field) {
        return cdm::fieldValue<CStringUtf8>(*m, field).c_str();
    }

    main::CAppManagerHelper helper;
    main::CFormCreators creators;
    std::unique_ptr<CWindowsManager> manager;
    std::vector<std::unique_ptr<CTestTable>> windows;
};

TEST_F(AppManagerWindowsTest, TheProgramsHelperTellsTableWindowsAndTheyRegisterUnderTheirWindowIds) {
    CTestTable* cash = open(table(50));
    CTestTable* fast = open(table(51, 0, 0x100), 2);
    CTestTable* tour = open(table(52, 900));
    CTestTable* replay = open(table(50), 0, true);
    EXPECT_EQ(manager->findPokerDialog("50_e", false), cash);
    EXPECT_EQ(manager->findPokerDialog("51_e_2", false), fast);
    EXPECT_EQ(manager->findPokerDialog("52_e", false), tour);
    EXPECT_EQ(manager->findPokerDialog("50_p_e", false), replay);
    EXPECT_EQ(manager->findPokerDialog("/table", false), nullptr);

    EXPECT_EQ(manager->getTableDialogsCount(true), 3u);
    EXPECT_EQ(manager->getCashTableDialogsCount(), 2u);
    EXPECT_EQ(manager->getTournamentTableDialogsCount(), 1u);
    EXPECT_EQ(manager->getTournamentDialogsCount(900), 1u);
    EXPECT_EQ(manager->getTournamentDialogsCount(901), 0u);
    // Tiling, cascading and layouts see all four windows.
    EXPECT_EQ(manager->collectTableDialogs({true, 0, false, false}).size(), 4u);

    // Seated tables only while logged in; cash ones unless asked for more.
    cash->seat(3);
    tour->seat(1);
    EXPECT_TRUE(manager->getSeatedTableIds(true).empty());
    manager->login(77);
    EXPECT_EQ(manager->getSeatedTableIds(false), std::vector<std::uint32_t>{50});
    std::vector<std::uint32_t> all = manager->getSeatedTableIds(true);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<std::uint32_t>{50, 52}));

    // Oldest first, replays included.
    cash->gameDataHelper()->m_createdAt = 300;
    fast->gameDataHelper()->m_createdAt = 100;
    tour->gameDataHelper()->m_createdAt = 400;
    replay->gameDataHelper()->m_createdAt = 200;
    const auto order = manager->getTableWindowsInOpenOrder();
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0].tableId, 51u);
    EXPECT_EQ(order[0].entryIndex, 2u);
    EXPECT_TRUE(order[1].isReplay);
    EXPECT_EQ(order[2].tableId, 50u);
    EXPECT_EQ(order[3].tableId, 52u);

    // Closing the replay names it as a replay to the lists.
    while (manager->dataModel()->notificationQueue().pop()) {
    }
    replay->closeForm(0);
    EXPECT_EQ(manager->findPokerDialog("50_p_e", false), nullptr);
    auto closed = manager->dataModel()->notificationQueue().pop();
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->getKind(), 67u);
    EXPECT_EQ(closed->getObjectId(), 50u);
    EXPECT_EQ(closed->getUIntProperty("isReplay"), 1u);
}

TEST_F(AppManagerWindowsTest, AnOpenWindowOfTheTableOrOfAnotherEntryComesForwardAndNothingIsSent) {
    manager->login(77);
    open(table(50));
    CTableInfo fast = table(60, 0, 0x100);
    fast.ffMaxEntries = 3;
    open(fast, 2);
    EXPECT_FALSE(manager->requestTableDlgShow(table(50), 0, nullptr, false));
    EXPECT_FALSE(manager->requestTableDlgShow(fast, 0, nullptr, false));
    EXPECT_TRUE(manager->sent(9).empty());
    // Entry 3 lies beyond the three entries of the table: a new opening.
    fast.ffMaxEntries = 2;
    EXPECT_TRUE(manager->requestTableDlgShow(fast, 0, nullptr, false));
    EXPECT_EQ(manager->sent(9).size(), 1u);
}

TEST_F(AppManagerWindowsTest, OpeningRefusesAnotherTagAndTooManyWindows) {
    manager->login(77);
    cdm::CPlayerAccountData account;
    account.tag = " Club-A\t";
    manager->dataModel()->playerData().setAccountData(account);
    CStringsBundle::instance().withBundle([](CStringBundle& bundle) {
        bundle.setString("error-message.too-many-open-tables", "At most %1 tables");
    });

    struct Case {
        const char* tag;
        bool opens;
    } const cases[] = {{"club-a", true}, {"  CLUB-A ", true}, {"club-b", false}};
    std::uint32_t id = 100;
    for (const Case& c : cases) {
        CTableInfo info = table(++id);
        info.requirePlayerTag = true;
        info.tag = c.tag;
        EXPECT_EQ(manager->requestTableDlgShow(info, 0, nullptr, false), c.opens) << c.tag;
    }
    ASSERT_EQ(manager->alerts.size(), 1u);
    EXPECT_EQ(manager->sent(9).size(), 2u);

    // The server allows two windows: a third cash table is refused over the
    // parent with the limit in the text; a tournament table still opens.
    manager->setMaxTableDialogsNumber(2);
    CTestTable* first = open(table(1));
    open(table(2));
    EXPECT_FALSE(manager->requestTableDlgShow(table(3), 0, first, false));
    ASSERT_EQ(manager->boxes.size(), 1u);
    EXPECT_EQ(manager->boxes[0].kind, 2);
    EXPECT_EQ(manager->boxes[0].text, "At most 2 tables");
    EXPECT_EQ(manager->boxes[0].caption, "tarvoline");
    // Without a parent (and no main lobby) no box is shown.
    EXPECT_FALSE(manager->requestTableDlgShow(table(4), 0, nullptr, false));
    EXPECT_EQ(manager->boxes.size(), 1u);
    EXPECT_TRUE(manager->requestTableDlgShow(table(5, 900), 0, nullptr, false));
    EXPECT_EQ(manager->sent(9).size(), 3u);
}

TEST_F(AppManagerWindowsTest, PrivateAndPlayNowTablesSendTheTypedPasswordAndNothingWhenCancelled) {
    manager->login(77);
    std::string typed;
    bool accept = true;
    main::formCreators().tablePassword = [&](cdm::CClientDataModel*, cc::CNotificationPump*,
                                             const CTableInfoPermanent&, gui::IPokerDialog*,
                                             const main::CFormCreators::PasswordDone& done) {
        done(accept, CStringUtf8(typed.c_str()));
    };
    main::formCreators().playNowConfirm = main::formCreators().tablePassword;

    typed = "s3cret";
    EXPECT_TRUE(manager->requestTableDlgShow(table(10, 0, 0x1), 4, nullptr, true));
    auto selects = manager->sent(9);
    ASSERT_EQ(selects.size(), 1u);
    EXPECT_EQ(text(selects[0], "password"), "s3cret");
    EXPECT_EQ(cdm::fieldValue<unsigned int>(*selects[0], "playerEntryIdx"), 4u);
    // A password table is never opened before the server seats the player.
    EXPECT_TRUE(manager->ownGoToTables.empty());

    accept = false;
    EXPECT_TRUE(manager->requestTableDlgShow(table(11, 0, 0x1), 0, nullptr, false));
    EXPECT_EQ(manager->sent(9).size(), 1u);

    // Play now: the strategy names the template table; a password that
    // tries to add a field stays one encoded value.
    accept = true;
    CTableInfo playNow = table(12);
    playNow.balancedMode = 'P';
    typed = "";
    EXPECT_TRUE(manager->requestTableDlgShow(playNow, 0, nullptr, false));
    typed = "x;SortBy=cheapest";
    EXPECT_TRUE(manager->requestTableDlgShow(playNow, 0, nullptr, false));
    auto plays = manager->sent(267);
    ASSERT_EQ(plays.size(), 2u);
    std::sort(plays.begin(), plays.end(), [](const auto& a, const auto& b) { return a->getId() < b->getId(); });
    const std::string plain = text(plays[0], "strategy");
    EXPECT_EQ(plain.find("TemplateTableId=12;PossibleMoneyTypes=82;PlayerCash="), 0u) << plain;
    EXPECT_NE(plain.find(";SortBy=seated4-bankroll"), std::string::npos);
    EXPECT_EQ(plain.find("Password"), std::string::npos);
    const std::string withPassword = text(plays[1], "strategy");
    EXPECT_EQ(withPassword.find("SortBy=cheapest"), std::string::npos) << withPassword;
    EXPECT_NE(withPassword.find(";Password=x%3BSortBy%3Dcheapest"), std::string::npos) << withPassword;
    EXPECT_TRUE(manager->sent(9).size() == 1u);

    // A plain table opened at once builds the manager's own go-to-table.
    EXPECT_TRUE(manager->requestTableDlgShow(table(13), 0, nullptr, true));
    EXPECT_EQ(manager->ownGoToTables, std::vector<std::uint32_t>{13});
}

TEST_F(AppManagerWindowsTest, ShowTableDialogMakesRegistersAndAnnouncesTheWindow) {
    manager->login(77);
    main::formCreators().pokerTable = [&](cdm::CClientDataModel*, cc::CNotificationPump*, const CTableInfo& info,
                                          std::uint32_t entry, gui::CPokerDialogsHolder*) -> gui::IPokerDialog* {
        windows.push_back(std::make_unique<CTestTable>(*manager, info, entry, false, false));
        return windows.back().get();
    };
    while (manager->dataModel()->notificationQueue().pop()) {
    }
    // A window that cannot take seats is still made; no seat is asked of it.
    gui::IPokerDialog* made = manager->showTableDialog(table(70), 0, true, 4, nullptr, nullptr, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(manager->findPokerDialog("70_e", false), made);
    EXPECT_TRUE(windows.back()->gameDataHelper()->m_deferSpinAndGoPrize);
    auto created = manager->dataModel()->notificationQueue().pop();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->getKind(), 66u);
    EXPECT_EQ(created->getObjectId(), 70u);
    // Asked again, the open window answers and nothing new is made.
    EXPECT_EQ(manager->showTableDialog(table(70), 0, false, 255, nullptr, nullptr, false), made);
    EXPECT_EQ(windows.size(), 1u);
    // A missing window is null.
    ASSERT_NE(manager->showTableDialog(table(71, 5), 0, false, 2, nullptr, nullptr, false), nullptr);
    main::formCreators().pokerTable = nullptr;
    EXPECT_EQ(manager->showTableDialog(table(72), 0, false, 255, nullptr, nullptr, false), nullptr);
    // Replays need a stored table and a game.
    EXPECT_EQ(manager->showTableReplay(999, 0, 5), nullptr);
    EXPECT_TRUE(manager->boxes.empty());
    EXPECT_EQ(manager->showCasinoGame("roulette", "Roulette", false, ""), nullptr);
}

TEST_F(AppManagerWindowsTest, LogOutAsksAtSeatedTablesAndClosesTheTablesBeforeTheRequest) {
    apptest::CProductSwitches switches;
    manager->login(77);
    CTestTable* seated = open(table(1));
    CTestTable* watched = open(table(2));
    seated->seat(0);

    manager->answer = 2;
    manager->performLogout(nullptr, true);
    EXPECT_EQ(manager->questions, 1);
    apptest::spin(50);
    EXPECT_EQ(seated->closedWith, 1000);
    EXPECT_TRUE(manager->sent(5).empty());

    manager->answer = 1;
    manager->performLogout(nullptr, true);
    EXPECT_EQ(manager->questions, 2);
    ASSERT_TRUE(apptest::waitFor([&] { return seated->closedWith != 1000 && watched->closedWith != 1000; }, 3000));
    EXPECT_EQ(seated->closedWith, -1);
    EXPECT_EQ(watched->closedWith, -1);
    EXPECT_EQ(manager->sent(5).size(), 1u);
    // A log-out on its way is not sent again.
    manager->performLogout(nullptr, false);
    EXPECT_EQ(manager->sent(5).size(), 1u);
}

TEST_F(AppManagerWindowsTest, WithoutSeatsTheLogOutAsksNothingAndClosesWithCodeSevenWhenConfigured) {
    apptest::CProductSwitches switches;
    switches.set("alwaysConfirmClosingApp", true);
    manager->login(77);
    CTestTable* watched = open(table(2));
    manager->performLogout(nullptr, true);
    EXPECT_EQ(manager->questions, 0);
    ASSERT_TRUE(apptest::waitFor([&] { return watched->closedWith != 1000; }, 3000));
    EXPECT_EQ(watched->closedWith, 7);
    EXPECT_EQ(manager->sent(5).size(), 1u);
}

TEST_F(AppManagerWindowsTest, TournamentRegistrationSendsThePaymentClubAndThePrivatePassword) {
    manager->login(77);
    bool accept = false;
    int asked = 0;
    main::formCreators().tournamentPassword = [&](cdm::CClientDataModel*, cc::CNotificationPump*,
                                                  const CTournamentInfoEx&, gui::IPokerDialog*,
                                                  const main::CFormCreators::PasswordDone& done) {
        ++asked;
        done(accept, CStringUtf8("tpw"));
    };
    manager->dataModel()->clubs().setTournamentClub(300, 41);
    CTournamentInfoEx club;
    club.id = 300;
    club.club = 41;
    CTournamentInfoEx plain;
    plain.id = 301;
    plain.club = 0;
    manager->dataModel()->clubs().setTournamentClub(301, 41);
    CTournamentInfoEx secret;
    secret.id = 302;
    secret.flags = 0x2;

    manager->registerInTournament(club, 1, 0, nullptr, true, 3, 123456, 5);
    manager->registerInTournament(plain, 0, 9, nullptr, false, 0, 0, 0);
    manager->registerInTournament(secret, 0, 0, nullptr, false, 0, 0, 0);
    accept = true;
    manager->registerInTournament(secret, 0, 0, nullptr, false, 0, 0, 0);
    EXPECT_EQ(asked, 2);

    auto sent = manager->sent(45);
    std::sort(sent.begin(), sent.end(), [](const auto& a, const auto& b) { return a->getId() < b->getId(); });
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(cdm::fieldValue<unsigned int>(*sent[0], "paymentClubId"), 41u);
    EXPECT_EQ(cdm::fieldValue<unsigned int>(*sent[0], "playerEntryIdx"), 1u);
    EXPECT_TRUE(cdm::fieldValue<bool>(*sent[0], "useCurrencyConversion"));
    EXPECT_EQ(cdm::fieldValue<unsigned int>(*sent[0], "srcCurrencyId"), 3u);
    EXPECT_EQ(cdm::fieldValue<long long>(*sent[0], "acceptedExchangeRate"), 123456);
    EXPECT_EQ(cdm::fieldValue<unsigned int>(*sent[1], "paymentClubId"), 0u);
    EXPECT_EQ(cdm::fieldValue<unsigned int>(*sent[1], "grantTicketId"), 9u);
    EXPECT_EQ(cdm::fieldValue<unsigned int>(*sent[2], "tournamentId"), 302u);
    EXPECT_EQ(text(sent[2], "password"), "tpw");
}

}  // namespace appwindowstest

namespace appwindowstest {

TEST_F(AppManagerWindowsTest, TheTournamentStartQuestionCountsEntriesAndConfirmsOnlyThoseStillIn) {
    manager->login(77);
    CStringsBundle::instance().withBundle([](CStringBundle& bundle) {
        bundle.setString("confirmation-message.tournament.play-registered-multy-entry", "Play %1 (%2) with %3 entries?");
        bundle.setString("confirmation-message.tournament.play-registered-with-ticket", "Play %1 (%2) on a ticket?");
    });
    CTournamentInfoEx tournament;
    tournament.id = 600;
    std::vector<CPlayerInTournamentInfo> players(3);
    players[0].id = 77;
    players[0].plEntryIdx = 0;
    players[0].outLevel = -1;
    players[1].id = 77;
    players[1].plEntryIdx = 1;
    players[1].outLevel = 5;  // busted: not confirmed
    players[2].id = 12;
    manager->dataModel()->tournaments().setTournamentPlayers(600, players);

    // No: nothing is sent and the record is gone.
    manager->addTournamentInvitation(tournament);
    manager->answer = 2;
    cdm::CNotification invitation(53, 600);
    manager->onNTTournamentInvitation(&invitation);
    ASSERT_EQ(manager->boxes.size(), 1u);
    EXPECT_EQ(manager->boxes[0].kind, 4);
    EXPECT_NE(manager->boxes[0].text.find("(600) with 2 entries"), std::string::npos) << manager->boxes[0].text;
    EXPECT_TRUE(manager->tournamentInvitations().empty());
    EXPECT_TRUE(manager->sent(21).empty());
    manager->onNTTournamentInvitation(&invitation);
    EXPECT_EQ(manager->boxes.size(), 1u) << "without a record nothing is asked";

    // Yes: the entry still in play is confirmed, once.
    manager->addTournamentInvitation(tournament);
    manager->answer = 5;
    manager->showTournamentInvitation(600);
    const auto confirms = manager->sent(21);
    ASSERT_EQ(confirms.size(), 1u);
    EXPECT_EQ(cdm::fieldValue<unsigned int>(*confirms[0], "tournamentId"), 600u);
    EXPECT_EQ(cdm::fieldValue<unsigned int>(*confirms[0], "playerEntryIdx"), 0u);

    // One entry on a ticket: the ticket's text.
    players.resize(1);
    players[0].withTicket = true;
    manager->dataModel()->tournaments().setTournamentPlayers(600, players);
    manager->addTournamentInvitation(tournament);
    manager->answer = 2;
    manager->showTournamentInvitation(600);
    ASSERT_EQ(manager->boxes.size(), 3u);
    EXPECT_NE(manager->boxes[2].text.find("(600) on a ticket?"), std::string::npos) << manager->boxes[2].text;
}

TEST_F(AppManagerWindowsTest, AnAccountUpdateSwitchesTheListsOnceAndOpensTheRegistrationCompletionOnce) {
    std::vector<std::string> filters;
    bool changes = true;
    int completions = 0;
    main::formCreators().filterMoneyType = [&](const char* filter, std::int32_t moneyType) {
        filters.push_back(std::string(filter) + "=" + static_cast<char>(moneyType));
        return changes;
    };
    main::formCreators().registrationCompletion = [&](cdm::CClientDataModel*, cc::CNotificationPump*,
                                                      gui::IPokerDialog*) {
        ++completions;
        // An update while the completion runs opens no second one.
        manager->onNTAccountUpdated();
        return 1;
    };
    CCurrencyInfo euro;
    euro.id = 5;
    euro.mt = 'E';
    euro.flags = CCurrencyInfo::FLAG_ACTIVE | CCurrencyInfo::FLAG_ALLOW_TABLE_CREATION;
    manager->dataModel()->currencies().addOrUpdateCurrency(euro);
    cdm::CPlayerAccountData account;
    account.preferedCurrencyId = 5;
    account.numRemainingRegistrationSteps = 2;
    manager->dataModel()->playerData().setAccountData(account);

    // Logged out: nothing.
    manager->onNTAccountUpdated();
    EXPECT_TRUE(filters.empty());
    EXPECT_EQ(completions, 0);

    manager->login(77);
    while (manager->dataModel()->notificationQueue().pop()) {
    }
    manager->onNTAccountUpdated();
    EXPECT_EQ(filters, (std::vector<std::string>{"Tables=E", "ChineseTables=E", "ChineseOFTables=E"}))
        << "tables only: the currency allows no tournament creation";
    std::vector<std::uint32_t> kinds;
    while (auto n = manager->dataModel()->notificationQueue().pop())
        kinds.push_back(n->getKind());
    EXPECT_EQ(kinds, (std::vector<std::uint32_t>{63, 64, 65}));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(manager->preferredCurrencyApplied());

    // Applied once per log-in.
    filters.clear();
    manager->onNTAccountUpdated();
    EXPECT_TRUE(filters.empty());
    EXPECT_EQ(completions, 2);

    // While the new-account dialog shows, again; unchanged filters push nothing.
    manager->setNewAccount(true);
    changes = false;
    main::formCreators().registrationCompletion = nullptr;
    manager->onNTAccountUpdated();
    EXPECT_EQ(filters.size(), 3u);
    EXPECT_FALSE(manager->dataModel()->notificationQueue().pop());
}

}  // namespace appwindowstest

namespace appwindowstest {

TEST_F(AppManagerWindowsTest, SessionLimitsApplyLowerValuesAtOnceAndDelayLiftingOrRaisingThem) {
    using cc::CSessionDurationManager;
    // Without a manager (the product's switch off) there is no limit.
    EXPECT_EQ(manager->getSessionLimit(), -1);
    EXPECT_FALSE(manager->hasSessionLimit());
    manager->startSessionLimits();
    CSessionDurationManager& limits = *manager->sessionLimitManager();
    EXPECT_EQ(manager->setSessionLimit(200), 0) << "logged out: nothing";
    EXPECT_EQ(manager->getSessionLimit(), -1);

    manager->login(77);
    EXPECT_EQ(manager->setSessionLimit(200), 0);
    EXPECT_EQ(manager->getSessionLimit(), 300) << "a limit below five minutes is five minutes";
    EXPECT_TRUE(manager->hasSessionLimit());
    EXPECT_FALSE(manager->isSessionLimitReached());
    EXPECT_EQ(manager->setSessionLimit(120), 0) << "the same stored value changes nothing";
    auto stored = manager->sent(385);
    EXPECT_FALSE(stored.empty()) << "the limit went to the player's options";

    const CStringUtf8 now = Poker::utcNowAsString();
    struct Case {
        std::int64_t changedSecondsAgo;
        bool scheduled;
        std::int32_t value;
        std::int64_t expected;
    } const cases[] = {
        {864000, false, 0, 86400},             // removed ten days after the last change: in a day
        {172800, false, 0, 172800 - 604800},   // two days after: the rest of the week to wait
        {864000, true, 7200, 86400 + 3276700}, // raised while a change waits already
    };
    for (const Case& c : cases) {
        limits.setMaxSessionSeconds(3600);
        limits.setMaxSessionChangeTime(CSessionDurationManager::addSeconds(now, -c.changedSecondsAgo));
        limits.setScheduledChangeTime(c.scheduled ? CSessionDurationManager::addSeconds(now, 3600)
                                                  : CStringUtf8(CSessionDurationManager::kZeroTime));
        EXPECT_EQ(manager->setSessionLimit(c.value), c.expected) << c.changedSecondsAgo;
        EXPECT_EQ(manager->getSessionLimit(), 3600) << "the limit in force stays";
    }
    // Lowering applies at once.
    limits.setScheduledChangeTime(CStringUtf8(CSessionDurationManager::kZeroTime));
    limits.setMaxSessionChangeTime(now);
    EXPECT_EQ(manager->setSessionLimit(1800), 0);
    EXPECT_EQ(manager->getSessionLimit(), 1800);
    limits.setSessionSeconds(1800);
    EXPECT_TRUE(manager->isSessionLimitReached());
}

}  // namespace appwindowstest

namespace appwindowstest {

// A shown main lobby.
struct CLobbyWindow : scl::CWidgetForm, gui::IPokerDialog {
    CLobbyWindow() {
        createTopLevelForm(nullptr);
        qWidget()->setGeometry(20, 20, 300, 200);
        qWidget()->show();
    }
    CStringUtf8 getFormNodeName() const override { return CStringUtf8("/main-lobby"); }
};

TEST_F(AppManagerWindowsTest, ThePortraitRuleFollowsTheActiveMainLobbyAsTheScreenStands) {
    EXPECT_FALSE(manager->isPortraitOrientation()) << "no main lobby";
    CLobbyWindow lobby;
    manager->setMainLobby(&lobby);
    lobby.setOrientation(static_cast<unsigned>(cc::screenOrientation()));
    QApplication::setActiveWindow(lobby.qWidget());
    EXPECT_TRUE(manager->isPortraitOrientation());
    // Another orientation than the screen's, or another active window: no.
    lobby.setOrientation(cc::screenOrientation() == 1 ? 2u : 1u);
    EXPECT_FALSE(manager->isPortraitOrientation());
    lobby.setOrientation(static_cast<unsigned>(cc::screenOrientation()));
    CTestTable* other = open(table(9));
    QApplication::setActiveWindow(other->qWidget());
    EXPECT_FALSE(manager->isPortraitOrientation());
    QApplication::setActiveWindow(lobby.qWidget());
    lobby.qWidget()->hide();
    EXPECT_FALSE(manager->isPortraitOrientation()) << "a hidden lobby";
    manager->setMainLobby(nullptr);
}

}  // namespace appwindowstest

namespace appwindowstest {

TEST_F(AppManagerWindowsTest, TheLocaleReachesTheSkinsAndTheListsAndTheFlagsAreMadeOnce) {
    const CStringUtf8 before = CStringsBundle::instance().getVariant();
    CStringsBundle::instance().setVariant("de");
    while (manager->dataModel()->notificationQueue().pop()) {
    }
    manager->onLocaleChanged();
    EXPECT_EQ(gui::CClientSkinsManager::instance().m_textTable.getVariant(), CStringUtf8("de"));
    auto n = manager->dataModel()->notificationQueue().pop();
    ASSERT_TRUE(n);
    EXPECT_EQ(n->getKind(), 4u);
    CStringsBundle::instance().setVariant(before);
    gui::CClientSkinsManager::instance().m_textTable.setVariant(before);

    cc::CCountryIcons* icons = manager->getCountryIcons();
    ASSERT_NE(icons, nullptr);
    EXPECT_EQ(manager->getCountryIcons(), icons);
    manager->dropCountryIcons();
    EXPECT_NE(manager->getCountryIcons(), nullptr);
}

}  // namespace appwindowstest

namespace appwindowstest {

// A plain top-level poker dialog that registers under the id it is given.
struct CPlainWindow : scl::CWidgetForm, gui::IPokerDialog {
    CPlainWindow(cc::CAppManager& manager, const CStringUtf8& id) : m_manager(manager), m_id(id) {}
    CStringUtf8 getFormNodeName() const override { return m_id; }
    void postCreateWindow(QObject* object, int ctrlId) override {
        scl::CWidgetForm::postCreateWindow(object, ctrlId);
        m_manager.registerPokerDialog(this, m_id);
    }
    cc::CAppManager& m_manager;
    CStringUtf8 m_id;
};

TEST_F(AppManagerWindowsTest, ReplaysOpenUnderTheirPIdAndCasinoGamesAreAnnounced) {
    manager->login(77);
    std::vector<std::unique_ptr<CPlainWindow>> made;
    std::vector<std::uint32_t> shownGames;
    main::formCreators().replayTable = [&](cdm::CClientDataModel*, cc::CNotificationPump*, const CTableInfo& info,
                                           std::uint32_t entry, gui::CPokerDialogsHolder*) -> gui::IPokerDialog* {
        made.push_back(std::make_unique<CPlainWindow>(
            *manager, gui::ITableDialogBase::makeTableDialogId(false, info.tableId, true, entry)));
        return made.back().get();
    };
    main::formCreators().replayShowGame = [&](gui::IPokerDialog*, std::uint32_t game) { shownGames.push_back(game); };
    manager->dataModel()->tables().updateTable(table(44));
    CTableInfo noGameType = table(45);
    noGameType.GT = 0;
    manager->dataModel()->tables().updateTable(noGameType);

    // Without a game, or a game type, an error box and no window; no box
    // without a window to show it over.
    CLobbyWindow lobby;
    manager->setMainLobby(&lobby);
    EXPECT_EQ(manager->showTableReplay(44, 0, 0), nullptr);
    EXPECT_EQ(manager->showTableReplay(45, 0, 9), nullptr);
    ASSERT_EQ(manager->boxes.size(), 2u);
    EXPECT_EQ(manager->boxes[0].kind, 3);
    EXPECT_EQ(manager->boxes[0].caption, "tarvoline");
    EXPECT_EQ(manager->showTableReplay(999, 0, 9), nullptr) << "a table the store does not hold";
    EXPECT_EQ(manager->boxes.size(), 2u);

    gui::IPokerDialog* replay = manager->showTableReplay(44, 0, 9);
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(manager->findPokerDialog("44_p_e", false), replay);
    // Asked again, the open replay shows the other game.
    EXPECT_EQ(manager->showTableReplay(44, 0, 10), replay);
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(shownGames, (std::vector<std::uint32_t>{9, 10}));

    main::formCreators().casinoGame = [&](cdm::CClientDataModel*, cc::CNotificationPump*, gui::CPokerDialogsHolder*,
                                          const CStringUtf8& key, const CStringUtf8&, bool,
                                          const CStringUtf8&) -> gui::IPokerDialog* {
        made.push_back(std::make_unique<CPlainWindow>(*manager, CStringUtf8("casino_") + key + "_t"));
        return made.back().get();
    };
    while (manager->dataModel()->notificationQueue().pop()) {
    }
    gui::IPokerDialog* casino = manager->showCasinoGame("roulette", "Roulette", false, "");
    ASSERT_NE(casino, nullptr);
    EXPECT_EQ(manager->findPokerDialog("casino_roulette_t", false), casino);
    auto created = manager->dataModel()->notificationQueue().pop();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->getKind(), 66u);
    EXPECT_EQ(created->getUIntProperty("isCasino"), 1u);
    EXPECT_EQ(created->getTag(), CStringUtf8("casino_roulette_t"));
    EXPECT_EQ(created->getObjectId(), 0u);
    EXPECT_EQ(manager->showCasinoGame("roulette", "Roulette", true, ""), casino) << "the open game comes forward";
    manager->setMainLobby(nullptr);
    manager->dataModel()->credentials().setAuthorised(false);
    EXPECT_EQ(manager->showCasinoGame("dice", "Dice", false, ""), nullptr) << "logged out";
}

}  // namespace appwindowstest
