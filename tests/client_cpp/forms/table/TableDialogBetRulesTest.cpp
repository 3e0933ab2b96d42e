// The amount the poker table sends for a bet or raise, and the game
// families the window tells apart.

#include <gtest/gtest.h>

#include <string>

#include "forms/table/TableDialogBetRules.h"
#include "forms/table/TableDialogGameTypes.h"
#include "utils/QtPokerUtils/QtPokerUtils.h"

using Poker::forms::CBetCheck;
using Poker::forms::CBetFacts;
using tvl::base::CStringUtf8;

namespace {

// Chips shown as they are: every chip shows.
CStringUtf8 chips(std::int64_t amount) { return CStringUtf8(std::to_string(amount).c_str()); }
bool everyChipShows(std::int64_t difference) { return difference != 0; }

// Amounts in hundredths of a cent shown to the cent.
CStringUtf8 cents(std::int64_t amount) { return chips(amount / 100); }
bool centsShow(std::int64_t difference) { return difference >= 100 || difference <= -100; }

// Big blinds of 20 chips, to a tenth.
CStringUtf8 bigBlinds(std::int64_t amount) { return Poker::utils::formatFundsInBigBlinds(amount, 20, false); }

}  // namespace

TEST(TableBetRules, BoundsSnappingAndRangeByGame) {
    struct Case {
        const char* label;
        std::int32_t action;
        bool automatic;
        std::int64_t entered;
        CBetFacts facts;
        Poker::forms::TFundsText text;
        Poker::forms::TVisibleDifference visible;
        bool inRange;
        std::int64_t amount;
        std::int64_t correction;
        bool allIn;
    };
    // No-limit hold'em: 20 in front, minimum raise 40, 980 behind.
    CBetFacts holdem;
    holdem.stack = 980;
    holdem.roundBet = 20;
    holdem.stepFunds = 20;
    holdem.minRaiseFunds = 40;
    holdem.maxRaiseFunds = 980;
    // Pot-limit omaha: the pot caps the raise at 140.
    CBetFacts omaha = holdem;
    omaha.maxRaiseFunds = 140;
    // A stack shorter than the minimum bet.
    CBetFacts shortStack = holdem;
    shortStack.stack = 30;
    shortStack.maxRaiseFunds = 30;
    // In hundredths of a cent.
    CBetFacts money = holdem;
    money.roundBet = 0;
    money.minRaiseFunds = 4000;
    money.maxRaiseFunds = 98000;
    money.stack = 98000;
    // Big blinds shown: the maximum prints like 50 BB.
    CBetFacts inBigBlinds = holdem;
    inBigBlinds.maxRaiseFunds = 981;
    inBigBlinds.stack = 5000;
    const Case cases[] = {
        {"a raise in range", 9, false, 100, holdem, chips, everyChipShows, true, 100, 0, false},
        {"the whole stack is all-in", 9, false, 1000, holdem, chips, everyChipShows, true, 1000, 0, true},
        {"one chip over the maximum", 9, false, 1001, holdem, chips, everyChipShows, false, 1001, 1000, false},
        {"below the minimum raise", 9, false, 50, holdem, chips, everyChipShows, false, 50, 60, false},
        {"an automatic raise takes the minimum", 9, true, 700, holdem, chips, everyChipShows, true, 60, 0, false},
        {"a bet's minimum is the step", 8, false, 40, holdem, chips, everyChipShows, true, 40, 0, false},
        {"a double bet doubles step and amount", 24, false, 30, holdem, chips, everyChipShows, true, 60, 0, false},
        {"pot limit caps the raise", 9, false, 200, omaha, chips, everyChipShows, false, 200, 160, false},
        {"pot limit: the pot exactly", 9, false, 160, omaha, chips, everyChipShows, true, 160, 0, false},
        {"a short stack bets all it has", 8, false, 50, shortStack, chips, everyChipShows, true, 50, 0, true},
        {"a hidden difference below is the minimum", 9, false, 3950, money, cents, centsShow, true, 4000, 0, false},
        {"a visible difference below is refused", 9, false, 3800, money, cents, centsShow, false, 3800, 4000, false},
        {"what prints as the maximum is the maximum", 9, false, 1000, inBigBlinds, bigBlinds, everyChipShows, true,
         1001, 0, false},
        {"a negative amount goes unchecked", 9, false, -5, holdem, chips, everyChipShows, true, -5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const CBetCheck check = Poker::forms::checkBetAmount(c.action, c.automatic, c.entered, c.facts, c.text,
                                                             c.visible);
        EXPECT_EQ(c.inRange, check.inRange);
        EXPECT_EQ(c.amount, check.amount);
        if (!c.inRange) EXPECT_EQ(c.correction, check.correction);
        EXPECT_EQ(c.allIn, check.allIn);
    }
}

TEST(TableBetRules, MovesWithoutAnAmountKnowWhenTheyTakeEverything) {
    CBetFacts f;
    f.stack = 80;
    f.roundBet = 20;
    f.maxBet = 100;
    EXPECT_TRUE(Poker::forms::isAllInWithoutAmount(3, 0, f)) << "calling 100 with 100";
    f.maxBet = 99;
    EXPECT_FALSE(Poker::forms::isAllInWithoutAmount(3, 0, f));
    // Fixed-limit (stud) bets: the stake controls' amount decides.
    EXPECT_TRUE(Poker::forms::isAllInWithoutAmount(8, 100, f));
    EXPECT_FALSE(Poker::forms::isAllInWithoutAmount(9, 99, f));
    EXPECT_TRUE(Poker::forms::isAllInWithoutAmount(24, 50, f));
    EXPECT_FALSE(Poker::forms::isAllInWithoutAmount(28, 1000, f)) << "the all-in move itself asks nothing";
}

TEST(TableGameTypes, FamiliesByGameType) {
    using Poker::forms::EPokerGameFamily;
    struct Case {
        std::int32_t gameType;
        bool chinese, blinds, community, split, draw, telesina;
    };
    const Case cases[] = {
        {72, false, true, true, false, false, false},  // hold'em
        {80, false, true, true, true, false, false},   // omaha high-low
        {83, false, false, false, false, false, false}, // stud
        {84, false, false, false, true, false, false},  // stud high-low
        {75, false, true, false, false, true, false},   // turkish
        {78, true, false, false, false, false, false},  // Chinese
        {97, false, false, true, false, false, true},   // telesina with a board
        {35, false, false, false, false, false, false}, // a mixed game is none of them
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameType);
        EXPECT_EQ(c.chinese, isGameOfFamily(EPokerGameFamily::Chinese, c.gameType));
        EXPECT_EQ(c.blinds, isGameOfFamily(EPokerGameFamily::Blinds, c.gameType));
        EXPECT_EQ(c.community, isGameOfFamily(EPokerGameFamily::Community, c.gameType));
        EXPECT_EQ(c.split, isGameOfFamily(EPokerGameFamily::SplitPot, c.gameType));
        EXPECT_EQ(c.draw, isGameOfFamily(EPokerGameFamily::Draw, c.gameType));
        EXPECT_EQ(c.telesina, isGameOfFamily(EPokerGameFamily::Telesina, c.gameType));
    }
}
