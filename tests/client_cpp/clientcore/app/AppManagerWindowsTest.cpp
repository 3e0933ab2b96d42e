// The application manager over real table windows (a toolkit form that is a
// poker dialog and a table base): how the program's helper describes them,
// the queries over them, opening tables with its refusals and requests, the
// log-out that closes them and the tournament registration.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include "AppTestSupport.h"
#include "ProductSwitches.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/CoreHelpers.h"
#include "clientcore/app/ListFilterMoneyType.h"
#include "clientcore/app/LocalData.h"
#include "clientcore/app/NotificationPump.h"
#include "clientcore/app/Placeholders.h"
#include "common/config/StringBundle.h"
#include "common/datetime/DateTime.h"
#include "common/game/ClientGameState.h"
#include "common/game/Seat.h"
#include "common/records/CurrencyInfo.h"
#include "common/records/TournamentPlayerRecords.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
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

    // The codes of the web-service items that have active banners.
    void setActiveBannerCodes(std::vector<CStringUtf8> codes) { m_activeBannerPlaces = std::move(codes); }
    void setNewAccountDialogShown(bool shown) { m_newAccount = shown; }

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

namespace appwindowstest {

// A table window that takes the commands of the operations over every
// seated table and records them.
class CSitOutTable : public CTestTable, public cc::ITableWindowControl {
public:
    CSitOutTable(cc::CAppManager& manager, const CTableInfo& info, bool poker)
        : CTestTable(manager, info, 0, false), m_poker(poker) {}
    // Seated at the seat, away or not.
    void sit(std::uint64_t seat, bool away) {
        auto state = std::make_shared<CClientGameState>(6);
        state->clientIdx = seat;
        state->seats[seat].status = away ? SEAT_AWAY : 0u;
        gameDataHelper()->setDrawingState(state);
    }

    bool isSitOutChecked() const override { return sitOut; }
    bool isSitOutNextBigBlindChecked() const override { return sitOutNextBb; }
    void setSitOut(bool on) override { commands.push_back(on ? "sit-out" : "cancel-sit-out"); }
    void sitOutAtNextBigBlind() override { commands.push_back("sit-out-next-bb"); }
    void returnFromSitOut() override { commands.push_back("return"); }
    bool isPokerTable() const override { return m_poker; }

    void takeSeat(std::uint32_t, bool) override {}
    void switchPlayerEntry(std::uint32_t) override {}
    void setPreventLeaveCommand(bool) override {}
    void showSpinAndGoSlotMachinePanel(std::int64_t, const std::vector<std::int64_t>&) override {}
    cc::TableOptionStates getOptionStates() const override { return {}; }
    void updateActionControls(const cc::TableOptionStates&) override {}
    void setDeferSpinAndGoPrize(bool) override {}
    void setFrameColor(std::uint32_t) override {}
    void showTournamentEndMessage(const CStringUtf8&, bool, bool) override {}
    std::int32_t gameType() const override { return 72; }
    std::int32_t potType() const override { return 'U'; }

    bool sitOut = false;
    bool sitOutNextBb = false;
    std::vector<std::string> commands;

private:
    bool m_poker;
};

TEST_F(AppManagerWindowsTest, SittingOutAndReturningReachEverySeatedTableWindow) {
    auto make = [&](const CTableInfo& info, bool poker) {
        auto window = std::make_unique<CSitOutTable>(*manager, info, poker);
        CSitOutTable* raw = window.get();
        windows.push_back(std::move(window));
        return raw;
    };
    CSitOutTable* cash = make(table(61), true);
    CSitOutTable* tour = make(table(62, 900), true);
    CSitOutTable* rummy = make(table(63), false);
    CSitOutTable* watched = make(table(64), true);  // no seat
    CTestTable* plain = open(table(65));            // takes no commands
    cash->sit(0, false);
    tour->sit(2, true);
    rummy->sit(1, false);
    plain->seat(4);

    // The questions.
    EXPECT_TRUE(manager->isActiveAtAnyTable());
    EXPECT_TRUE(manager->hasSittingOutTables(true)) << "the tournament seat is away";
    EXPECT_FALSE(manager->hasSittingOutTables(false)) << "one table only";
    rummy->sitOut = true;
    EXPECT_TRUE(manager->hasSittingOutTables(false)) << "away, and asked to sit out";
    rummy->sitOut = false;
    watched->sitOut = true;
    EXPECT_FALSE(manager->hasSittingOutTables(false)) << "a table without the client's seat does not count";
    EXPECT_FALSE(manager->isSitOutNextBigBlindCheckedAnywhere());
    watched->sitOutNextBb = true;
    rummy->sitOutNextBb = true;
    EXPECT_FALSE(manager->isSitOutNextBigBlindCheckedAnywhere()) << "only seated poker tables";
    EXPECT_FALSE(manager->hasSittingOutTables(false)) << "the box of a rummy table is not asked";
    cash->sitOutNextBb = true;
    EXPECT_TRUE(manager->isSitOutNextBigBlindCheckedAnywhere());
    EXPECT_TRUE(manager->hasSittingOutTables(false));

    cash->sit(0, true);
    rummy->sit(1, true);
    plain->seat(255);
    EXPECT_FALSE(manager->isActiveAtAnyTable()) << "away at every seated table";

    // The commands need the player.
    manager->sitOutOnAllTables();
    manager->returnOnAllTables();
    manager->sitOutAtNextBigBlindOnAllTables();
    for (CSitOutTable* window : {cash, tour, rummy, watched}) EXPECT_TRUE(window->commands.empty());

    manager->login(77);
    manager->sitOutAtNextBigBlindOnAllTables();
    manager->sitOutOnAllTables();
    manager->returnOnAllTables();
    const std::vector<std::string> all = {"sit-out", "return"};
    EXPECT_EQ(cash->commands, (std::vector<std::string>{"sit-out-next-bb", "sit-out", "return"}));
    EXPECT_EQ(tour->commands, all) << "a tournament table has no sitting out at the next big blind";
    EXPECT_EQ(rummy->commands, all) << "nor a rummy table";
    EXPECT_TRUE(watched->commands.empty()) << "no seat, no command";
}

// The start of a tournament in which the player is registered (the data
// model's kind 34, with the record the server sent) asks whether to play.
TEST_F(AppManagerWindowsTest, ATournamentStartAsksThePlayerRegisteredInIt) {
    manager->login(77);
    CStringsBundle::instance().withBundle([](CStringBundle& bundle) {
        bundle.setString("confirmation-message.tournament.play-registered", "Play %1 (%2) for %3?");
    });
    CTournamentInfoEx started;
    started.id = 700;
    started.name = CStringUtf8("Sunday");
    manager->dataModel()->tournaments().updateTournamentInfoEx(started);
    CTournamentInfoEx other = started;
    other.id = 701;
    manager->dataModel()->tournaments().updateTournamentInfoEx(other);
    std::vector<CPlayerInTournamentInfo> players(1);
    players[0].id = 77;
    players[0].outLevel = -1;
    manager->dataModel()->tournaments().setTournamentPlayers(700, players);
    players[0].id = 12;
    manager->dataModel()->tournaments().setTournamentPlayers(701, players);

    manager->answer = 2;
    for (std::uint32_t kind : {53u, 32u}) {
        cdm::CNotification notice(kind, 700);
        manager->onNotification(&notice);
    }
    EXPECT_TRUE(manager->boxes.empty()) << "the players' update and the tournament's update ask nothing";
    cdm::CNotification notRegistered(cdm::ntTournamentStarted, 701);
    manager->onNotification(&notRegistered);
    cdm::CNotification unknown(cdm::ntTournamentStarted, 702);
    manager->onNotification(&unknown);
    EXPECT_TRUE(manager->boxes.empty()) << "not registered, or a tournament the model does not hold";
    EXPECT_TRUE(manager->tournamentInvitations().empty());

    manager->answer = 5;
    cdm::CNotification start(cdm::ntTournamentStarted, 700);
    manager->onNotification(&start);
    ASSERT_EQ(manager->boxes.size(), 1u);
    EXPECT_EQ(manager->boxes[0].kind, 4);
    EXPECT_NE(manager->boxes[0].text.find("(700)"), std::string::npos) << manager->boxes[0].text;
    EXPECT_TRUE(manager->tournamentInvitations().empty());
    const auto confirms = manager->sent(21);
    ASSERT_EQ(confirms.size(), 1u);
    EXPECT_EQ(cdm::fieldValue<unsigned int>(*confirms[0], "tournamentId"), 700u);

    // Logged out: nothing is asked.
    manager->dataModel()->credentials().setAuthorised(false);
    manager->onNotification(&start);
    EXPECT_EQ(manager->boxes.size(), 1u);
}

// A global list filter of the lobby as the lists will hand it over.
struct CFakeFilter : cc::IListFilterMoneyType {
    CFakeFilter(std::int32_t mt, bool use) : moneyType_(mt), use_(use) {}
    std::int32_t moneyType() const override { return moneyType_; }
    void setMoneyType(std::int32_t mt) override { moneyType_ = mt; }
    bool useMoneyType() const override { return use_; }
    void setUseMoneyType(bool use) override { use_ = use; }
    void save() override { ++saves; }
    std::int32_t moneyType_;
    bool use_;
    int saves = 0;
};

class ListFilterMoneyTypesTest : public AppManagerWindowsTest {
protected:
    void SetUp() override {
        AppManagerWindowsTest::SetUp();
        main::formCreators().listFilter = [this](const char* name) -> cc::IListFilterMoneyType* {
            auto it = filters.find(name);
            return it == filters.end() ? nullptr : &it->second;
        };
        while (manager->dataModel()->notificationQueue().pop()) {
        }
    }
    // Play money for tournaments only, then real money for both, in this
    // order: the tournament lists' default is play money, the tables' real.
    void listCurrencies() {
        CCurrencyInfo play;
        play.id = 2;
        play.mt = 'P';
        play.flags = CCurrencyInfo::FLAG_ACTIVE | CCurrencyInfo::FLAG_DEFAULT | 0x4;
        manager->dataModel()->currencies().addOrUpdateCurrency(play);
        CCurrencyInfo real;
        real.id = 1;
        real.mt = 'R';
        real.flags = CCurrencyInfo::FLAG_ACTIVE | CCurrencyInfo::FLAG_DEFAULT | CCurrencyInfo::FLAG_ALLOW_TABLE_CREATION | 0x4;
        manager->dataModel()->currencies().addOrUpdateCurrency(real);
    }
    void currenciesChanged() {
        cdm::CNotification notice(cdm::ntCurrenciesUpdate);
        manager->onNotification(&notice);
    }
    std::vector<std::uint32_t> pushed() {
        std::vector<std::uint32_t> kinds;
        while (auto n = manager->dataModel()->notificationQueue().pop()) kinds.push_back(n->getKind());
        return kinds;
    }
    std::string state(const char* name) {
        const CFakeFilter& f = filters.at(name);
        return std::string(1, static_cast<char>(f.moneyType_)) + (f.use_ ? "+" : "-") + std::to_string(f.saves);
    }

    std::map<std::string, CFakeFilter> filters;
};

TEST_F(ListFilterMoneyTypesTest, FiltersKeepAUsableMoneyTypeAndElseTakeTheDefaultOfTheirList) {
    filters = {{"Tables", {'R', true}},
               {"ChineseTables", {'P', true}},
               {"ChineseOFTables", {'_', false}},
               {"Tournaments", {'R', true}},
               {"SitAndGoTournaments", {'X', false}},
               {"PlayerTournaments", {'X', true}}};
    // Without currencies nothing changes.
    currenciesChanged();
    EXPECT_EQ(state("ChineseTables"), "P+0");
    EXPECT_TRUE(pushed().empty());

    listCurrencies();
    currenciesChanged();
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"Tables", "R+0"},               // usable at tables: kept
        {"ChineseTables", "R+1"},        // play money is not for tables
        {"ChineseOFTables", "_-0"},      // no money type selected: left alone
        {"Tournaments", "R+0"},          // usable: kept, though not the default
        {"SitAndGoTournaments", "P-1"},  // unknown: the default, still unused
        {"PlayerTournaments", "P+1"},
    };
    for (const auto& row : expected) EXPECT_EQ(state(row.first), row.second) << row.first;
    EXPECT_EQ(pushed(), (std::vector<std::uint32_t>{63, 64, 65})) << "the lists learn of the change once";

    // Nothing left to change: nothing is pushed.
    currenciesChanged();
    EXPECT_TRUE(pushed().empty());

    // A filter with an unusable money type that is not in use is set and
    // saved, but that alone tells the lists nothing.
    filters.at("SitAndGoTournaments").moneyType_ = 'X';
    currenciesChanged();
    EXPECT_EQ(state("SitAndGoTournaments"), "P-2");
    EXPECT_TRUE(pushed().empty());
}

TEST_F(ListFilterMoneyTypesTest, WithoutTheSelectorEveryFilterTakesTheDefault) {
    apptest::CProductSwitches switches;
    switches.set("dontUseMoneyTypeSelector", true);
    listCurrencies();
    filters = {{"Tables", {'_', false}}, {"Tournaments", {'R', true}}};
    currenciesChanged();
    EXPECT_EQ(state("Tables"), "R+0");
    EXPECT_EQ(state("Tournaments"), "P+0");
    EXPECT_EQ(pushed(), (std::vector<std::uint32_t>{63, 64, 65}));
}

TEST_F(ListFilterMoneyTypesTest, ClubRoomsSelectTheClubMoneyType) {
    apptest::CProductSwitches switches;
    switches.set("useClubsParadigm", true);
    listCurrencies();
    const char* const listed[] = {"Tables", "ChineseTables", "ChineseOFTables", "Tournaments", "SitAndGoTournaments",
                                  "PlayerTournaments"};
    for (const char* name : listed) filters.emplace(name, CFakeFilter('R', false));
    filters.emplace("SpinAndGoTournaments", CFakeFilter('X', true));
    // The club money table of the server's options: club chips ('C') are
    // the money type 'A' unless the server says otherwise.
    const std::int32_t clubChips =
        static_cast<std::int32_t>(manager->dataModel()->miniConfig().getClubMoneyTable().getMoneyType('C'));
    ASSERT_EQ(clubChips, 'A');
    currenciesChanged();
    for (const char* name : listed) EXPECT_EQ(state(name), "A+0") << name;
    EXPECT_EQ(state("SpinAndGoTournaments"), "P+1") << "the spin lists follow the tournament default";
    EXPECT_EQ(pushed(), (std::vector<std::uint32_t>{63, 64, 65}));
    currenciesChanged();
    EXPECT_TRUE(pushed().empty()) << "every filter holds the club money type";
}

// The main lobby's context banner: the skin's node gives the address, and
// the first active banner code found in it is used once.
class CBannerLobby : public scl::CWidgetForm, public gui::IPokerDialog {
public:
    explicit CBannerLobby(const char* xml) {
        const QString file = m_dir.path() + "/res.xml";
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(xml);
        out.close();
        m_provider.setRootPath(CStringUtf8(m_dir.path().toUtf8().constData()));
        m_loader.loadDocument(CStringUtf8(file.toUtf8().constData()));
        createTopLevelForm(nullptr);
    }
    CStringUtf8 getFormNodeName() const override { return CStringUtf8("/lobby"); }
    gui::CResLoader& getResLoader() const override { return m_loader; }
    void onTimerFired(scl::CTimer* timer) override {
        if (!dialogTimerFired(timer))
            scl::CWidgetForm::onTimerFired(timer);
    }

private:
    QTemporaryDir m_dir;
    gui::CResFSDataProvider m_provider;
    mutable gui::CResLoader m_loader{&m_provider, nullptr};
};

TEST_F(AppManagerWindowsTest, TheContextBannerShowsForTheFirstActiveCodeInItsAddressOnce) {
    apptest::CProductSwitches switches;
    switches.set("useContextBanners", true);
    std::vector<std::string> shown;
    main::formCreators().contextBanner = [&](cdm::CClientDataModel*, cc::CNotificationPump*, gui::IPokerDialog*,
                                             const CStringUtf8& address) { shown.push_back(address.c_str()); };
    CBannerLobby lobby("<res><lobby pos='0,0,300,200'>"
                       "<context-banner><params url='https://promo.example/banner?place=summer'/></context-banner>"
                       "<new-account-created-context-banner>"
                       "<params url='https://promo.example/banner?place=welcome'/>"
                       "</new-account-created-context-banner>"
                       "</lobby></res>");
    manager->setActiveBannerCodes({CStringUtf8("winter"), CStringUtf8("summer"), CStringUtf8("welcome")});

    manager->showContextBanner(&lobby);
    ASSERT_EQ(shown, std::vector<std::string>{"https://promo.example/banner?place=summer"});
    EXPECT_EQ(manager->activeBannerPlaces(), (std::vector<CStringUtf8>{CStringUtf8("winter"), CStringUtf8("welcome")}))
        << "only the code used is consumed";
    manager->showContextBanner(&lobby);
    EXPECT_EQ(shown.size(), 1u) << "no code left in the address";

    // An account update while the new-account dialog is shown makes the
    // main lobby show the new account's banner after the handler.
    manager->setMainLobby(&lobby);
    manager->onNTAccountUpdated();
    apptest::spin(100);
    EXPECT_EQ(shown.size(), 1u) << "logged out: nothing";
    manager->login(77);
    manager->setNewAccountDialogShown(true);
    manager->onNTAccountUpdated();
    EXPECT_EQ(shown.size(), 1u) << "not within the handler";
    ASSERT_TRUE(apptest::waitFor([&] { return shown.size() == 2; }, 3000));
    EXPECT_EQ(shown[1], "https://promo.example/banner?place=welcome");
    EXPECT_TRUE(manager->newAccountCreated());

    // A skin without the new account's node falls back to the plain one.
    CBannerLobby plain("<res><lobby pos='0,0,300,200'>"
                       "<context-banner><params url='https://promo.example/banner?place=winter'/></context-banner>"
                       "</lobby></res>");
    manager->showContextBanner(&plain);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2], "https://promo.example/banner?place=winter");
    EXPECT_TRUE(manager->activeBannerPlaces().empty());
    manager->setMainLobby(nullptr);

    // Switched off: nothing.
    switches.set("useContextBanners", false);
    manager->setActiveBannerCodes({CStringUtf8("winter")});
    manager->showContextBanner(&plain);
    EXPECT_EQ(shown.size(), 3u);
}

// Reloading the client's settings drops the skins' cached file tests first,
// then reads the display texts again.
TEST_F(AppManagerWindowsTest, ReloadingTheClientSettingsDropsTheCachedFileTestsAndReadsTheTextsAgain) {
    QTemporaryDir dir;
    const CStringUtf8 path((dir.path() + "/late.png").toUtf8().constData());
    // Caching on for this test only, whatever it ends with.
    struct CCaching {
        CCaching() { gui::enableFileSystemCache(true); }
        ~CCaching() { gui::enableFileSystemCache(false); }
    } caching;
    EXPECT_FALSE(gui::fileExists(path));
    QFile late(dir.path() + "/late.png");
    ASSERT_TRUE(late.open(QIODevice::WriteOnly));
    late.write("x");
    late.close();
    EXPECT_FALSE(gui::fileExists(path)) << "the cached answer";

    const QString strings = QString::fromUtf8(cc::getContentFolder().c_str()) + "strings.txt";
    QFile original(strings);
    const bool existed = original.open(QIODevice::ReadOnly);
    const QByteArray before = existed ? original.readAll() : QByteArray();
    original.close();
    QDir().mkpath(QFileInfo(strings).absolutePath());
    {
        QFile out(strings);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write("reload.settings.probe:=again\n");
    }
    manager->reloadClientSettings();
    EXPECT_TRUE(gui::fileExists(path));
    EXPECT_EQ(CStringsBundle::instance().getString(CStringUtf8("reload.settings.probe")), "again");

    if (existed) {
        QFile out(strings);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(before);
    } else {
        QFile::remove(strings);
    }
    try {
        manager->reloadStrings();
    } catch (const std::exception&) {
        // Without a strings file the bundle stays as it was.
    }
}

}  // namespace appwindowstest
