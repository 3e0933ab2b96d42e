// The test room's dealer at a fixed-limit table: a bet or raise may come
// without an amount, as the client's table window sends it, and is the
// table's fixed size; amounts are checked as before.

#include <gtest/gtest.h>

#include <memory>

#include "dealer/Dealer.h"

namespace {

using namespace Poker;
using namespace Poker::testroom;

constexpr std::uint32_t kFixedLimitPlayer = 4242;

}  // namespace

TEST(DealerFixedLimit, ABetOrRaiseWithoutAnAmountIsTheFixedSize) {
    CDealerTiming timing;
    timing.actionClockMs = 1000;
    timing.handPauseMs = 0;
    timing.botDelayMs = 0;
    std::uint32_t games = 0;
    CDealerTable table(CTableSetup::ofKind("stud", 1, 2), 7, timing, [&games] { return ++games; });
    std::int64_t clock = 1000;
    ASSERT_EQ("", table.sitDown(kFixedLimitPlayer, "player", 0, 10000, clock));
    // Until the player may bet or raise; other turns of his are checked or called.
    CClientGameState mine;
    bool found = false;
    for (int i = 0; i < 5000 && !found; ++i) {
        const CClientGameState& s = table.current().state;
        if (table.handRunning() && s.activeIdx == 0) {
            mine = viewOf(table.current(), kFixedLimitPlayer);
            const std::int32_t raise =
                mine.availableActions.count(PLAY_RAISE) ? PLAY_RAISE : mine.availableActions.count(PLAY_BET) ? PLAY_BET : 0;
            if (raise != 0) {
                found = true;
                const std::int64_t chips = table.chipsOnTable();
                struct CCase {
                    const char* name;
                    std::int64_t funds;
                    bool taken;
                } const cases[] = {
                    {"above the fixed size", mine.maxRaiseFunds + 1, false},
                    {"nothing beyond the round bet", -mine.seats[0].bet, true},
                };
                for (const CCase& c : cases) {
                    const std::int64_t stack = table.current().state.seats[0].stack;
                    const std::string answer = table.play(kFixedLimitPlayer, raise, c.funds, clock);
                    EXPECT_EQ(c.taken, answer.empty()) << c.name << ": " << answer;
                    if (c.taken) {
                        EXPECT_EQ(mine.seats[0].bet + mine.minRaiseFunds, table.current().state.seats[0].bet)
                            << c.name;
                        EXPECT_EQ(stack - mine.minRaiseFunds, table.current().state.seats[0].stack);
                    }
                }
                EXPECT_EQ(chips, table.chipsOnTable());
                break;
            }
            const std::int32_t passive = mine.availableActions.count(PLAY_CHECK) ? PLAY_CHECK
                                         : mine.availableActions.count(PLAY_CALL) ? PLAY_CALL
                                                                                 : *mine.availableActions.rbegin();
            table.play(kFixedLimitPlayer, passive, passive == 5 ? mine.stepFunds : 0, clock);
        }
        clock += 100;
        table.tick(clock);
    }
    EXPECT_TRUE(found) << "no bet or raise of the player's came";
}
