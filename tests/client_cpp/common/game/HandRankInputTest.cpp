// The best high hand as the callers receive it, beside the general search:
// cards given more than once (which the direct ranking must hand to the
// search before it looks for a flush or a straight), and the combination's
// own settings (game type, rule settings, lowest card) for every game type,
// with and without a lowest card given.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/game/Combination.h"
#include "common/game/GameParameters.h"
#include "common/game/HandSearch.h"

using Poker::CCards;
using Poker::CCombination;
using Poker::CEvaluationInput;

namespace {

void expectSameAsSearch(std::uint32_t gameType, const CCards& own, const CCards& board, std::uint64_t maxOwn,
                        std::uint64_t maxBoard, int lowestCard, const std::string& what) {
    CEvaluationInput direct(gameType, own, board, maxOwn, maxBoard, lowestCard);
    CEvaluationInput search(gameType, own, board, maxOwn, maxBoard, lowestCard);
    const CCombination a = Poker::findBestHigh(direct);
    const CCombination b = Poker::findBestHighBySearch(search);
    EXPECT_EQ(a.getCode(), b.getCode()) << what;
    EXPECT_EQ(a.getGameType(), b.getGameType()) << what;
    EXPECT_EQ(a.m_evaluateRules, b.m_evaluateRules) << what;
    EXPECT_EQ(a.m_suitCompareRules, b.m_suitCompareRules) << what;
    EXPECT_EQ(a.m_lowestCard, b.m_lowestCard) << what;
    EXPECT_EQ(a.m_isLow, b.m_isLow) << what;
    EXPECT_EQ(direct.m_noneKept, search.m_noneKept) << what;
}

struct SRepeated {
    const char* name;
    std::uint32_t gameType;
    CCards own;
    CCards board;
};

// Hearts are cards 2, 6, 10 …; a card twice must not make a fifth heart, a
// fifth rank of a straight, a pair or a fourth of a kind.
TEST(BestHighInput, CardsGivenTwiceGoToTheSearch) {
    const SRepeated cases[] = {
        {"a heart twice makes no flush", 72, {50, 46}, {42, 38, 50, 3, 4}},
        {"a royal card twice makes no royal flush", 72, {50, 46}, {42, 38, 38, 0, 1}},
        {"a card twice makes no pair", 72, {51, 40}, {51, 30, 21, 12, 3}},
        {"a card three times", 72, {51, 51}, {51, 30, 21, 12, 3}},
        {"two cards twice each", 72, {51, 40}, {51, 40, 21, 12, 3}},
        {"a card twice beside a real pair", 72, {51, 50}, {50, 30, 21, 12, 3}},
        {"the last card repeats the first", 72, {4, 9}, {14, 19, 24, 29, 4}},
        {"a five-card straight with one rank twice", 72, {32, 28}, {24, 20, 20}},
        {"six cards, one twice", 72, {32, 28}, {24, 20, 16, 16}},
        {"short deck: a card twice", 54, {50, 46}, {42, 38, 50, 16, 17}},
        {"stud: a card twice", 83, {51, 47, 43, 39, 51, 3, 7}, {}},
    };
    for (const SRepeated& c : cases) {
        const std::uint64_t maxOwn = c.gameType == 83 ? 7 : 2;
        const std::uint64_t maxBoard = c.gameType == 83 ? 1 : 5;
        expectSameAsSearch(c.gameType, c.own, c.board, maxOwn, maxBoard, 0, c.name);
    }
}

// Every game type, known or not, with the deck's own lowest card and with
// one given: the combination carries the same settings the search gives it.
TEST(BestHighInput, EveryGameTypeKeepsItsSettings) {
    const CCards own = {51, 46};
    const CCards board = {41, 36, 31, 20, 18};
    for (std::uint32_t gameType = 0; gameType < 256; ++gameType) {
        const bool known = Poker::CGameParameters::findEvaluationDefaults(gameType) != nullptr;
        // Unknown types only at a few codes: each one logs its refused
        // parameters.
        if (!known && gameType != 0 && gameType != 1 && gameType != 200) continue;
        for (int lowestCard : {0, 16}) {
            expectSameAsSearch(gameType, own, board, 2, 5, lowestCard,
                               "game type " + std::to_string(gameType) + ", lowest card " +
                                   std::to_string(lowestCard));
        }
    }
    // Beyond the table of game types.
    expectSameAsSearch(4096, own, board, 2, 5, 0, "game type 4096");
}

}  // namespace
