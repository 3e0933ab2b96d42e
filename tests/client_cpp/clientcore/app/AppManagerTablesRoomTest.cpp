// The application manager's table notices over the real connection to the
// local test room: the tables the account sits at come back at log-in, and a
// play-now answer for a table the client has never listed opens that table
// and takes the seat the room found.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppManagerFakes.h"
#include "AppTestSupport.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "common/config/StringBundle.h"
#include "common/config/ValueTextConverter.h"

namespace appmgrtablesroomtest {

using namespace appmgrfakes;

class AppManagerTablesRoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        apptest::app();
        initValueTextConverters();
        manager = std::make_unique<CManager>(&helper);
    }
    void TearDown() override { manager->closeAll(); }

    // Starts the room, connects and logs in; false (the test skipped or
    // failed) when the room could not be used.
    bool logIn(const std::string& script) {
        room = std::make_unique<cdmtest::CRoom>("credentials player secret " + std::to_string(kMe) +
                                                "\nrecord received.bin\n" + script);
        if (!room->started()) {
            if (apptest::peersRequired()) ADD_FAILURE() << "the test room did not start: " << room->error();
            return false;
        }
        manager->useModel(new cdm::CClientDataModel(
            cdm::CServerAddress(CStringUtf8("127.0.0.1"), room->tlsPort(), CStringUtf8()), CStringUtf8(),
            CStringUtf8(room->authorityPem().c_str())));
        bool ready = false;
        if (!apptest::waitFor([&] {
                ready = ready || pump(cdm::ntReady);
                return ready;
            }, 15000)) {
            ADD_FAILURE() << "no connection to the room";
            return false;
        }
        manager->dataModel()->login(CStringUtf8("player"), CStringUtf8("secret"), CStringUtf8(), '_',
                                    cc::requesterOf(manager.get()));
        return true;
    }
    // Hands every queued notification to the manager, as its sink would;
    // true when one of the kind came by.
    bool pump(std::uint32_t kind = 0) {
        bool seen = false;
        while (auto n = manager->dataModel()->notificationQueue().pop()) {
            seen = seen || n->getKind() == kind;
            manager->onNotification(n.get());
        }
        return seen;
    }
    std::vector<std::uint32_t> receivedTables(const char* type) {
        std::vector<std::uint32_t> ids;
        for (const auto& m : cdmtest::readFrames(room->dir() + "/received.bin"))
            if (std::string(m->getType().getName().c_str()) == type)
                ids.push_back(cdm::fieldValue<unsigned int>(*m, "tableId"));
        return ids;
    }

    CHelper helper;
    std::unique_ptr<CManager> manager;
    std::unique_ptr<cdmtest::CRoom> room;
};

TEST_F(AppManagerTablesRoomTest, TheTableTheAccountSitsAtReopensAtLogIn) {
    if (!logIn("seat-at-login 3 2\n")) GTEST_SKIP();
    ASSERT_TRUE(apptest::waitFor([&] {
        pump();
        return helper.window(3) != nullptr;
    }, 20000)) << "the table the account sits at did not reopen";
    apptest::waitFor([&] {
        pump();
        return false;
    }, 500);
    EXPECT_EQ(receivedTables("SelectTable"), std::vector<std::uint32_t>{3}) << "selected once";
    EXPECT_EQ(manager->findPokerDialog(windowId(3), false), helper.window(3));
    EXPECT_EQ(helper.windows.size(), 1u) << "no other table opens";
}

TEST_F(AppManagerTablesRoomTest, APlayNowAnswerOpensTheTableAndTakesTheSeatTheRoomFound) {
    if (!logIn("")) GTEST_SKIP();
    ASSERT_TRUE(apptest::waitFor([&] {
        pump();
        return manager->dataModel()->credentials().isAuthorised();
    }, 15000));
    manager->dataModel()->requestClientPlayNow(CStringUtf8("GameTypes=gt.holdem;SortBy=seated4-bankroll"), false,
                                               cc::requesterOf(manager.get()));
    // The room's default table 1 (hold'em, five bots of six) has seat 5 free:
    // the first free seat of the room.
    ASSERT_TRUE(apptest::waitFor([&] {
        pump();
        CFakeTableWindow* window = helper.window(1);
        return window != nullptr && !window->seats.empty();
    }, 20000)) << "the play-now table did not open with its seat";
    CFakeTableWindow* window = helper.window(1);
    ASSERT_EQ(window->seats.size(), 1u);
    EXPECT_TRUE(window->seats[0].second) << "taken once the window can";
    EXPECT_TRUE(manager->pendingTableSeats().empty());
    std::vector<int> listed;
    for (const auto& m : cdmtest::readFrames(room->dir() + "/received.bin"))
        if (std::string(m->getType().getName().c_str()) == "GetTablesList")
            listed.push_back(cdm::fieldValue<int>(*m, "gameType"));
    EXPECT_NE(std::find(listed.begin(), listed.end(), 'H'), listed.end())
        << "the strategy's game types are listed to find the table";
}

// The room starts a tournament in which the account holds two entries: the
// manager asks whether to play (the multi-entry question with the count) and,
// on yes, confirms both entries to the room.
class CAskingManager : public CManager {
public:
    using CManager::CManager;
    void showBox(scl::IForm*, EBoxKind kind, const CStringUtf8& text, const CStringUtf8& caption,
                 const std::function<void(int)>& done) override {
        questions.push_back({kind, std::string(text.c_str()) + " | " + caption.c_str()});
        if (done) done(5);
    }
    std::vector<std::pair<int, std::string>> questions;
};

TEST_F(AppManagerTablesRoomTest, ATournamentStartOfTheRoomIsAskedAndBothEntriesConfirmed) {
    manager = std::make_unique<CAskingManager>(&helper);
    auto* asking = static_cast<CAskingManager*>(manager.get());
    CStringsBundle::instance().withBundle([](CStringBundle& bundle) {
        bundle.setString("confirmation-message.tournament.play-registered-multy-entry", "Play %1 (%2), %3 entries?");
        bundle.setString("dlg.messagebox-caption.tournament-start", "Tournament start");
    });
    if (!logIn("tournament-start 4100 2\n")) GTEST_SKIP();
    std::vector<std::uint32_t> confirmed;
    ASSERT_TRUE(apptest::waitFor([&] {
        pump();
        confirmed.clear();
        for (const auto& m : cdmtest::readFrames(room->dir() + "/received.bin"))
            if (std::string(m->getType().getName().c_str()) == "TournamentConfirm" &&
                cdm::fieldValue<unsigned int>(*m, "tournamentId") == 4100)
                confirmed.push_back(cdm::fieldValue<unsigned int>(*m, "playerEntryIdx"));
        return confirmed.size() >= 2;
    }, 20000)) << "the entries were not confirmed";
    std::sort(confirmed.begin(), confirmed.end());
    EXPECT_EQ(confirmed, (std::vector<std::uint32_t>{0, 1}));
    ASSERT_EQ(asking->questions.size(), 1u);
    EXPECT_EQ(asking->questions[0].first, 4);
    EXPECT_EQ(asking->questions[0].second, "Play Room Freeroll (4100), 2 entries? | Tournament start");
    // The room's answers mark the entries confirmed in the model.
    ASSERT_TRUE(apptest::waitFor([&] {
        pump();
        return manager->dataModel()->hasConfirmedTournamentEntry(4100);
    }, 10000));
}

}  // namespace appmgrtablesroomtest
