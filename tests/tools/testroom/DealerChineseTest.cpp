// The test room's dealer at a classic Chinese-poker table: thirteen cards to
// every seat once a player sits, the player's play of the rows with card
// indexes (refused when it is no arrangement of his cards), the rows scored
// pair by pair in batches of three hands, and the clock that arranges for
// a player who does not play.

#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <vector>

#include "common/game/Seat.h"
#include "dealer/Dealer.h"

namespace {

using namespace Poker;
using namespace Poker::testroom;

constexpr std::uint32_t kChinesePlayer = 4343;

struct CChineseTable {
    CChineseTable() : table(CTableSetup::ofKind("chinese", 1, 2), 11, timing(), [this] { return ++games; }) {}
    static CDealerTiming timing() {
        CDealerTiming t;
        t.actionClockMs = 5000;
        t.handPauseMs = 100;
        t.botDelayMs = 0;
        return t;
    }
    // The client's view of the newest step.
    CClientGameState view() const { return viewOf(table.current(), kChinesePlayer); }
    std::uint32_t games = 0;
    CDealerTable table;
};

// Front, -1, middle, -1, back: the seat's cards in dealt order.
std::vector<int> inDealtOrder() { return {0, 1, 2, -1, 3, 4, 5, 6, 7, -1, 8, 9, 10, 11, 12}; }

}  // namespace

TEST(DealerChinese, ThirteenCardsEachOnceAPlayerSits) {
    CChineseTable t;
    t.table.tick(1000);
    EXPECT_EQ(0u, t.games) << "bots alone play no hand";
    ASSERT_EQ("", t.table.sitDown(kChinesePlayer, "player", 0, 1000, 1000));
    ASSERT_TRUE(t.table.handRunning());
    const CClientGameState mine = t.view();
    EXPECT_EQ(CDealerTable::kChineseGameType, static_cast<std::int32_t>(mine.gameType));
    EXPECT_EQ(1u, mine.chineseBatchCurrent);
    EXPECT_EQ(CDealerTable::kChineseBatchHands, mine.chineseBatchTotal);
    EXPECT_EQ(0u, mine.clientIdx);
    EXPECT_EQ(0u, mine.activeIdx) << "the bots arranged at once; the player is to play";
    EXPECT_EQ(std::set<std::int32_t>{CDealerTable::kChinesePlay},
              std::set<std::int32_t>(mine.availableActions.begin(), mine.availableActions.end()));
    std::set<int> seen;
    std::size_t dealt = 0;
    for (std::size_t i = 0; i < mine.seats.size(); ++i) {
        const CClientSeat& seat = mine.seats[i];
        if ((seat.status & SEAT_DEALT) == 0) continue;
        ++dealt;
        ASSERT_EQ(13u, seat.cards.count()) << "seat " << i;
        for (int card : t.table.current().state.seats[i].cards.cards()) seen.insert(card);
        if (i == 0) {
            EXPECT_EQ(0u, seat.status & SEAT_Y);
            EXPECT_EQ(0u, seat.cards.getCardsInHandsCount()) << "the player's cards are not in rows yet";
        } else {
            EXPECT_NE(0u, seat.status & SEAT_Y) << "a bot is ready";
            EXPECT_EQ(CCards(13, CCardsSet::HIDDEN_CARD), seat.cards.cards()) << "others' cards stay hidden";
            EXPECT_EQ(13u, seat.cards.getCardsInHandsCount()) << "in their rows, hidden";
        }
    }
    EXPECT_EQ(3u, dealt);
    EXPECT_EQ(39u, seen.size()) << "no card twice";
}

TEST(DealerChinese, APlayOfRowsThatIsNoArrangementIsRefused) {
    CChineseTable t;
    ASSERT_EQ("", t.table.sitDown(kChinesePlayer, "player", 0, 1000, 1000));
    const CCards before = t.table.current().state.seats[0].cards.cards();
    struct Case {
        const char* label;
        std::vector<int> indexes;
    };
    const Case cases[] = {
        {"no rows", {}},
        {"two rows", {0, 1, 2, -1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"a card twice", {0, 1, 1, -1, 3, 4, 5, 6, 7, -1, 8, 9, 10, 11, 12}},
        {"an index beyond the cards", {0, 1, 13, -1, 3, 4, 5, 6, 7, -1, 8, 9, 10, 11, 12}},
        {"four cards in front", {0, 1, 2, 3, -1, 4, 5, 6, 7, -1, 8, 9, 10, 11, 12}},
    };
    for (const Case& c : cases) {
        EXPECT_NE("", t.table.playCards(kChinesePlayer, CDealerTable::kChinesePlay, c.indexes, 1100)) << c.label;
        EXPECT_EQ(before, t.table.current().state.seats[0].cards.cards()) << c.label;
        EXPECT_TRUE(t.table.handRunning()) << c.label;
    }
    EXPECT_NE("", t.table.playCards(kChinesePlayer, 2, inDealtOrder(), 1100)) << "only the play of the rows";
}

// The rows as played; each hand's points add up to nothing; the batch
// counts its hands and starts anew after the third.
TEST(DealerChinese, PlayedRowsAreScoredInBatchesOfThreeHands) {
    CChineseTable t;
    ASSERT_EQ("", t.table.sitDown(kChinesePlayer, "player", 0, 1000, 1000));
    std::int64_t clock = 1000;
    std::uint32_t previousGame = 0;
    for (std::uint64_t hand = 1; hand <= 4; ++hand) {
        SCOPED_TRACE(hand);
        ASSERT_TRUE(t.table.handRunning());
        ASSERT_NE(previousGame, t.table.gameId());
        previousGame = t.table.gameId();
        const CCards dealt = t.table.current().state.seats[0].cards.cards();
        // Front: the last three cards dealt, then the rest in order.
        const std::vector<int> rows = {10, 11, 12, -1, 0, 1, 2, 3, 4, -1, 5, 6, 7, 8, 9};
        ASSERT_EQ("", t.table.playCards(kChinesePlayer, CDealerTable::kChinesePlay, rows, clock));
        const CClientGameState mine = t.view();
        EXPECT_EQ(3, mine.tableState) << "every seat ready: scored";
        const CCardsSet& own = mine.seats[0].cards;
        EXPECT_EQ((CCards{dealt[10], dealt[11], dealt[12]}), own.getHandCards(0));
        EXPECT_EQ((CCards{dealt[5], dealt[6], dealt[7], dealt[8], dealt[9]}), own.getHandCards(2));
        EXPECT_NE(0u, mine.seats[0].status & SEAT_Y);
        const std::uint64_t inBatch = (hand - 1) % CDealerTable::kChineseBatchHands + 1;
        EXPECT_EQ(inBatch, mine.chineseBatchCurrent);
        ASSERT_EQ(inBatch, mine.handResults.size()) << "the results of the batch so far";
        const CChineseHandResults& results = mine.handResults.back();
        EXPECT_EQ(static_cast<std::int32_t>(inBatch), results.handNumber);
        ASSERT_EQ(3u, results.playerPoints.size());
        std::int32_t sum = 0;
        for (const auto& pair : results.playerPoints) sum += pair.second;
        EXPECT_EQ(0, sum);
        for (std::size_t i = 1; i < 3; ++i)
            EXPECT_NE(CCardsSet::HIDDEN_CARD, mine.seats[i].cards.at(0)) << "the rows are shown at the end";
        clock += 200;
        t.table.tick(clock);
    }
}

TEST(DealerChinese, APlayerWhoseClockRunsOutGetsRowsAllTheSame) {
    CChineseTable t;
    ASSERT_EQ("", t.table.sitDown(kChinesePlayer, "player", 0, 1000, 1000));
    t.table.tick(1000 + 4999);
    EXPECT_EQ(1, t.view().tableState);
    t.table.tick(1000 + 5000);
    const CClientGameState mine = t.view();
    EXPECT_EQ(3, mine.tableState);
    EXPECT_EQ(13u, mine.seats[0].cards.getCardsInHandsCount());
    ASSERT_EQ(1u, mine.handResults.size());
}
