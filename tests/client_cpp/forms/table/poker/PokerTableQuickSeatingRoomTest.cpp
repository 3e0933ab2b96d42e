// Quick seating at the poker table window against the local test room: with
// the option the seat cash dialog sets turned on, a free seat taken is
// bought in at once with the quick amount in big blinds, kept within the
// room's range, and no dialog opens; with it off the dialog opens as
// before. What counts is what the room receives and what the model holds.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PokerWindowRoom.h"
#include "cdm/MessageFields.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "common/game/ClientGameStateBase.h"
#include "common/protocol/Message.h"
#include "forms/table/TableDialogImpl.h"

namespace pokertablequickseatingroom {

using Poker::CMessage;
using Poker::cdm::fieldValue;
using Poker::forms::CWidgetTableDialog;

constexpr std::uint32_t kPlayerId = 4343;
// A nine-seat no-limit table at 25/50 where two bots play; the room's range
// for a sit-down is 5000 to 20000. Between hands it pauses long enough for a
// sit-down.
constexpr std::uint32_t kTable = 3;
static_assert(kTable == pokerwindowtest::CNineSeatTableBetweenHandsTest::kNineSeatTable &&
                  kPlayerId == pokerwindowtest::CNineSeatTableBetweenHandsTest::kNineSeatPlayerId,
              "the fixture's table and player");
constexpr std::int64_t kBigBlind = 50;
constexpr std::int64_t kRangeMax = 20000;

class PokerTableQuickSeatingRoom : public pokerwindowtest::CNineSeatTableBetweenHandsTest {
protected:
    // Takes a free seat with the quick amount; true when the room seated
    // the player, with the stack it gave.
    bool sitQuickly(std::int64_t bigBlinds, std::int64_t& cashSent, std::int64_t& stack) {
        window->setQuickSeatingEnabled(true);
        window->setQuickSeatingAmountInBb(bigBlinds);
        const std::uint64_t seat = freeSeat();
        window->takeSeat(seat, false);
        if (!run([&] { return !receivedOf("SitDown").empty(); }, 60000)) return false;
        cashSent = fieldValue<long long>(*receivedOf("SitDown").front(), "cash");
        Poker::CClientGameStateBase state;
        if (!run([&] { return window->readCurrentState(state) && state.clientIdx == seat; }, 60000)) return false;
        stack = state.seats[seat].stack;
        return true;
    }
};

// The quick amount in big blinds goes out with the sit-down; no dialog.
TEST_F(PokerTableQuickSeatingRoom, AFreeSeatIsBoughtInAtOnceWithTheQuickAmount) {
    std::int64_t cash = 0;
    std::int64_t stack = 0;
    ASSERT_TRUE(sitQuickly(150, cash, stack));
    EXPECT_EQ(150 * kBigBlind, cash);
    EXPECT_EQ(150 * kBigBlind, stack);
    EXPECT_EQ(nullptr, window->m_seatCashDialog) << "no dialog";
    EXPECT_TRUE(receivedOf("SitDown").size() == 1u) << "one sit-down";
}

// A quick amount above the room's range is bought in at the range's top.
TEST_F(PokerTableQuickSeatingRoom, AQuickAmountAboveTheRangeIsBoughtInAtItsTop) {
    std::int64_t cash = 0;
    std::int64_t stack = 0;
    ASSERT_TRUE(sitQuickly(1000, cash, stack));
    EXPECT_EQ(kRangeMax, cash);
    EXPECT_EQ(kRangeMax, stack);
    EXPECT_EQ(nullptr, window->m_seatCashDialog);
}

}  // namespace pokertablequickseatingroom
