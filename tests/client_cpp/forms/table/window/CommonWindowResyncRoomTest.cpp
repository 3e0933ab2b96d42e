// The table window brings its game state back in step with the server, as
// the local test room sees it on the wire: a seat the server still holds for
// the player (flag T) while the window's state has no client seat is taken
// back with a seat reconnection (SitDown, no money) after a game update and
// after a log-in; one already on its way is not sent again.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "client_cpp/forms/table/TableCommonSupport.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "common/game/Seat.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "gui/table/GameDataHelperBase.h"

namespace {

using Poker::cdm::CClientDataModel;
using tvl::base::CStringUtf8;

constexpr std::uint32_t kResyncPlayer = 4431;
constexpr std::uint32_t kResyncOtherPlayer = 4432;
// Tables the room does not deal at.
constexpr std::uint32_t kResyncUpdatedTable = 9181;
constexpr std::uint32_t kResyncLogInTable = 9182;

struct SResyncSitDown {
    unsigned table;
    int seat;
    long long cash;
};

TEST(CommonWindowResyncRoom, ASeatTheServerStillHoldsIsTakenBackAfterAGameUpdateAndALogIn) {
    dlgtest::app();
    // The room leaves the seat reconnections unanswered: they stay pending.
    const std::string sitDown = Poker::CMessageFactory::instance().getTypeName(11).c_str();
    cdmtest::CRoom room("credentials player secret " + std::to_string(kResyncPlayer) +
                        "\nrecord received.bin\non " + sitDown + " ignore\n");
    ASSERT_TRUE(room.started()) << "the test room did not start: " << room.error();
    CClientDataModel model(Poker::cdm::CServerAddress(CStringUtf8("127.0.0.1"), room.tlsPort(), CStringUtf8()),
                           CStringUtf8(), CStringUtf8(room.authorityPem().c_str()));
    {
        cdmtest::CNotificationLog log(model);
        ASSERT_TRUE(log.waitForKind(Poker::cdm::ntReady));
        model.login(CStringUtf8("player"), CStringUtf8("secret"), CStringUtf8(), '_', 1);
        ASSERT_TRUE(cdmtest::eventually([&] { return model.playerData().getPlayerId() == kResyncPlayer; }));
    }
    Poker::cc::CNotificationPump pump(&model);
    pump.resume();

    std::size_t taken = cdmtest::readFrames(room.dir() + "/received.bin").size();
    // The seat reconnections the room received since the last look; where
    // none is expected it looks for a while.
    const auto sitDownsSince = [&](std::size_t expected) {
        std::vector<SResyncSitDown> seen;
        cdmtest::eventually(
            [&] {
                const auto frames = cdmtest::readFrames(room.dir() + "/received.bin");
                for (std::size_t i = taken; i < frames.size(); ++i)
                    if (frames[i]->getType().getName() == CStringUtf8(sitDown.c_str()))
                        seen.push_back({Poker::cdm::fieldValue<unsigned int>(*frames[i], "tableId"),
                                        Poker::cdm::fieldValue<int>(*frames[i], "seatIdx"),
                                        Poker::cdm::fieldValue<long long>(*frames[i], "cash")});
                taken = frames.size();
                return seen.size() >= expected && expected != 0;
            },
            std::chrono::milliseconds(expected == 0 ? 1500 : 10000));
        return seen;
    };
    // A window whose state shows the player's seat 2 held (flag T) and no
    // client seat.
    const auto open = [&](std::uint32_t table) {
        wintest::useCheckoutSkins(table);
        const Poker::CTableInfo info = wintest::table(table);
        auto window = std::make_unique<wintest::CWidgetWindow>(&model, &pump, info);
        window->initTable(info, 0, false);
        window->createTopLevelForm(nullptr);
        EXPECT_TRUE(window->isWindow());
        window->gameDataHelper()->setDrawingState(std::make_shared<Poker::CClientGameState>(tabletest::stateWith(
            table, {{kResyncOtherPlayer, 0}, {0, 0}, {kResyncPlayer, Poker::SEAT_T}, {0, 0}, {0, 0}, {0, 0}})));
        return window;
    };
    const auto deliver = [](wintest::CWidgetWindow& window, std::uint32_t kind, std::uint32_t objectId) {
        Poker::cdm::CNotification notification(kind, objectId);
        window.onNotification(&notification);
    };

    auto updated = open(kResyncUpdatedTable);
    auto loggedIn = open(kResyncLogInTable);
    sitDownsSince(0);

    // A game update of the table.
    deliver(*updated, Poker::cdm::ntGameUpdated, kResyncUpdatedTable);
    std::vector<SResyncSitDown> seen = sitDownsSince(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].table, kResyncUpdatedTable);
    EXPECT_EQ(seen[0].seat, 2);
    EXPECT_EQ(seen[0].cash, 0);

    // The log-in state: the other window takes its seat back; the first
    // one's reconnection is still on its way and is not sent again.
    deliver(*loggedIn, Poker::cdm::ntAuthorizationStateUpdated, 0);
    deliver(*updated, Poker::cdm::ntAuthorizationStateUpdated, 0);
    seen = sitDownsSince(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].table, kResyncLogInTable);
    EXPECT_EQ(seen[0].seat, 2);
    deliver(*updated, Poker::cdm::ntGameUpdated, kResyncUpdatedTable);
    EXPECT_TRUE(sitDownsSince(0).empty());

    updated->destroy();
    loggedIn->destroy();
}

}  // namespace
