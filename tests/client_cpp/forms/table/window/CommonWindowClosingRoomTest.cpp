// Closing a table window leaves the table, as the local test room sees it on
// the wire: the table is left with the window's leave method; the last
// window of a tournament also unsubscribes the tournament; a window that
// hands its table over to another one (kept subscription) sends nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cdm/MessageFields.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "client_cpp/forms/table/TableRoomSession.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"

namespace {

using Poker::cdm::CClientDataModel;
using tvl::base::CStringUtf8;

constexpr std::uint32_t kLeavingPlayer = 4412;
// Tables the room does not deal at.
constexpr std::uint32_t kCashTable = 9081;
constexpr std::uint32_t kFirstTournamentTable = 9082;
constexpr std::uint32_t kSecondTournamentTable = 9083;
constexpr std::uint32_t kKeptTable = 9084;
constexpr std::uint32_t kTournament = 9580;

struct SSeen {
    std::string type;
    unsigned id;  // the table or the tournament
    int leaveMethod;
};

TEST(CommonWindowClosingRoom, ClosingAWindowLeavesItsTableUnlessItKeepsIt) {
    dlgtest::app();
    // The room accepts the tournament's subscriptions, so that the data
    // model counts the windows subscribed.
    const std::string subscribe = Poker::CMessageFactory::instance().getTypeName(184).c_str();
    cdmtest::CRoom room("credentials player secret " + std::to_string(kLeavingPlayer) +
                        "\nrecord received.bin\non " + subscribe + " result 0\n");
    ASSERT_TRUE(room.started()) << "the test room did not start: " << room.error();
    const std::unique_ptr<CClientDataModel> owner = tabletest::roomModel(room);
    CClientDataModel& model = *owner;
    {
        cdmtest::CNotificationLog log(model);
        ASSERT_NO_FATAL_FAILURE(tabletest::logInAsPlayer(model, log, kLeavingPlayer));
    }
    Poker::cc::CNotificationPump pump(&model);
    pump.resume();

    const std::string leaveTable = Poker::CMessageFactory::instance().getTypeName(10).c_str();
    const std::string unsubscribe = Poker::CMessageFactory::instance().getTypeName(185).c_str();
    std::size_t taken = cdmtest::readFrames(room.dir() + "/received.bin").size();
    // What the room received of the two since the last look.
    const auto seenSince = [&] {
        std::vector<SSeen> seen;
        const auto frames = cdmtest::readFrames(room.dir() + "/received.bin");
        for (std::size_t i = taken; i < frames.size(); ++i) {
            const std::string type = frames[i]->getType().getName().c_str();
            if (type == leaveTable)
                seen.push_back({type, Poker::cdm::fieldValue<unsigned int>(*frames[i], "tableId"),
                                Poker::cdm::fieldValue<int>(*frames[i], "tbtLeaveMethod")});
            else if (type == unsubscribe)
                seen.push_back({type, Poker::cdm::fieldValue<unsigned int>(*frames[i], "tournamentId"), 0});
        }
        taken = frames.size();
        return seen;
    };
    const auto open = [&](std::uint32_t table, std::uint32_t tournament) {
        wintest::useCheckoutSkins(table);
        const Poker::CTableInfo info = wintest::table(table, 72, tournament);
        auto window = wintest::openWindow<wintest::CWidgetWindow>(&model, &pump, info);
        window->m_deleteOnClose = false;
        EXPECT_TRUE(window->waitShown());
        return window;
    };
    // Closes the window and waits until the room has recorded what it
    // sent; where nothing is expected, it looks for a while.
    const auto closeAndCollect = [&](wintest::CWidgetWindow& window, std::size_t expected) {
        window.closeDialog(-1);
        EXPECT_TRUE(dlgtest::waitFor([&] { return !window.isWindow(); }));
        std::vector<SSeen> seen;
        cdmtest::eventually(
            [&] {
                for (const SSeen& s : seenSince()) seen.push_back(s);
                return seen.size() >= expected;
            },
            std::chrono::milliseconds(expected == 0 ? 1500 : 10000));
        return seen;
    };

    // A cash table: left with the window's leave method ('C').
    auto cash = open(kCashTable, 0);
    seenSince();
    std::vector<SSeen> seen = closeAndCollect(*cash, 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].type, leaveTable);
    EXPECT_EQ(seen[0].id, kCashTable);
    EXPECT_EQ(seen[0].leaveMethod, 'C');

    // Two tables of one tournament: the first closes with its table only;
    // the last also unsubscribes the tournament (the data model counts the
    // windows subscribed to it).
    auto first = open(kFirstTournamentTable, kTournament);
    auto second = open(kSecondTournamentTable, kTournament);
    seenSince();
    seen = closeAndCollect(*first, 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].type, leaveTable);
    EXPECT_EQ(seen[0].id, kFirstTournamentTable);
    seen = closeAndCollect(*second, 2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].type, leaveTable);
    EXPECT_EQ(seen[0].id, kSecondTournamentTable);
    EXPECT_EQ(seen[1].type, unsubscribe);
    EXPECT_EQ(seen[1].id, kTournament);

    // A window that keeps its subscription (its seat moved to another
    // table window) leaves nothing.
    auto kept = open(kKeptTable, 0);
    static_cast<Poker::forms::CTableWindowControl&>(*kept).setPreventLeaveCommand(true);
    seenSince();
    EXPECT_TRUE(closeAndCollect(*kept, 0).empty());
}

}  // namespace
