#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/game/GameParameters.h"
#include "tvl/Core/Exception.h"

using Poker::CGameParameters;
using Poker::HAND_PART_HIGH;
using Poker::HAND_PART_LOW;

namespace {

std::vector<std::string> names(const CGameParameters& p) {
    std::vector<std::string> out;
    for (const char* name : p.m_roundNames) out.emplace_back(name);
    return out;
}

std::string openText(const CGameParameters& p) {
    std::string out;
    for (std::size_t i = 0; i < p.m_openCards.size(); ++i) out += p.m_openCards[i] ? 'u' : 'd';
    return out;
}

}  // namespace

TEST(GameParameters, DefaultHoldem) {
    const CGameParameters p('H');
    EXPECT_EQ(p.m_potType, static_cast<std::uint32_t>('F'));
    EXPECT_EQ(p.m_lowBet, 100);
    EXPECT_EQ(p.m_highBet, 200);
    EXPECT_EQ(p.m_smallBlind, 50);
    EXPECT_EQ(p.m_bigBlind, 100);
    EXPECT_EQ(p.m_ante, 0);
    EXPECT_EQ(names(p), (std::vector<std::string>{"round-name.blinds", "round-name.bring-in", "round-name.flop",
                                                  "round-name.turn", "round-name.river", "round-name.show-down",
                                                  "round-name.finished"}));
    EXPECT_EQ(p.m_showDownRound, 5u);
    EXPECT_TRUE(p.m_nonStudFlag);
    EXPECT_EQ(p.m_baseCount, 2u);
    EXPECT_EQ(openText(p), "dd");
    EXPECT_EQ(p.getFlopRound(), 2);
}

TEST(GameParameters, StakesByPotTypeAndFamily) {
    const struct {
        std::uint32_t game, pot;
        std::int64_t s, b, ante;
        std::int64_t low, high, sb, bb, anteOut, bringIn;
    } cases[] = {
        {'H', 'F', 1, 1, 0, 1, 1, 1, 1, 0, 0},          // fixed limit floors
        {'H', 'F', 0, 0, -5, 1, 0, 1, 1, 0, 0},         // negative ante of a blind game is 0
        {'H', 'U', 100, 200, 7, 200, 200, 100, 200, 7, 0},
        {'S', 'U', 100, 200, 0, 200, 200, 0, 0, 40, 100},  // stud: ante a fifth, bring-in a half
        {'S', 'U', 100, 200, 7, 200, 200, 0, 0, 7, 100},
        {'S', 'F', 2, 2, 0, 1, 2, 0, 0, 1, 1},
        {'\\', 'P', 10, 20, 0, 20, 20, 0, 0, 4, 10},     // telesina
        {'F', 'O', 10, 10, 0, 10, 10, 0, 0, 0, 0},       // Chinese scoring
        {'A', 'U', 5, 10, 3, 5, 5, 5, 5, 0, 0},          // rummy takes the small blind
        {'b', 'F', 8, 16, 0, 8, 8, 8, 8, 0, 0},          // call-break
        {'#', 'U', 100, 200, 9, 200, 200, 0, 0, 0, 0},   // mixed
        {'H', 'O', 10, 20, 0, 10, 10, 0, 0, 0, 0},       // scoring pot outside the Chinese family
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.game)) + "/" + static_cast<char>(c.pot));
        const CGameParameters p(c.game, c.pot, c.s, c.b, c.ante);
        EXPECT_EQ(p.m_lowBet, c.low);
        EXPECT_EQ(p.m_highBet, c.high);
        EXPECT_EQ(p.m_smallBlind, c.sb);
        EXPECT_EQ(p.m_bigBlind, c.bb);
        EXPECT_EQ(p.m_ante, c.anteOut);
        EXPECT_EQ(p.m_bringIn, c.bringIn);
    }
}

TEST(GameParameters, CardLayouts) {
    const struct {
        std::uint32_t game;
        std::uint64_t board, flop, preDealt, maxBoard, hole, firstDeal, maxHole, discard, front, base;
        const char* open;
        std::uint64_t showDown;
        std::size_t rounds;
        bool nonStud;
        std::uint64_t maxPlayers;
    } cases[] = {
        {72, 5, 3, 0, 5, 2, 2, 2, 0, 0, 2, "dd", 5, 7, true, 23},
        {74, 5, 3, 0, 5, 2, 3, 2, 1, 0, 2, "ddd", 5, 7, true, 15},
        {79, 5, 3, 0, 3, 4, 4, 2, 0, 0, 2, "dddd", 5, 7, true, 11},
        {89, 5, 3, 1, 3, 5, 5, 2, 0, 0, 2, "ddddd", 5, 7, true, 9},
        {93, 5, 3, 0, 3, 6, 6, 2, 0, 0, 2, "dddddd", 5, 7, true, 7},
        {83, 0, 0, 0, 1, 7, 3, 7, 0, 0, 2, "dduuuud", 6, 8, false, 8},
        {66, 0, 0, 0, 0, 4, 4, 4, 0, 0, 2, "dddd", 8, 10, true, 6},
        {94, 0, 0, 0, 0, 5, 5, 5, 0, 0, 2, "ddddd", 8, 10, true, 6},
        {75, 0, 0, 0, 0, 5, 5, 5, 0, 0, 2, "ddddd", 4, 5, true, 6},
        {92, 0, 0, 0, 0, 5, 2, 5, 0, 0, 2, "duuuu", 6, 7, true, 6},
        {97, 1, 0, 0, 1, 5, 2, 5, 0, 0, 2, "duuuu", 6, 7, true, 6},
        {78, 0, 0, 0, 0, 13, 13, 5, 0, 3, 2, "ddddddddddddd", 1, 3, true, 4},
        {70, 0, 0, 0, 0, 13, 5, 5, 0, 3, 2, "uuuuuuuuuuuuu", 9, 11, true, 4},
        {85, 0, 0, 0, 0, 13, 5, 5, 0, 3, 2, "uuuuuuuuuuuuu", 3, 5, true, 4},
        {73, 0, 0, 0, 0, 13, 5, 5, 1, 3, 2, "uuuuuddddddddd", 5, 7, true, 3},
        {76, 0, 0, 0, 0, 13, 5, 5, 1, 3, 2, "uuuuudddddddddd", 5, 7, true, 3},
        {77, 0, 0, 0, 0, 13, 5, 5, 1, 3, 2, "uuuuudddddddddddd", 5, 7, true, 3},
        {86, 0, 0, 0, 0, 13, 13, 13, 0, 0, 2, "ddddddddddddd", 0, 0, true, 6},
        {98, 0, 0, 0, 0, 13, 13, 13, 0, 0, 3, "ddddddddddddd", 0, 0, false, 0},
        {99, 0, 0, 0, 0, 13, 13, 5, 0, 0, 4, "ddddddddddddd", 0, 0, false, 0},
        {35, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, "", 0, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        const CGameParameters p(c.game);
        EXPECT_EQ(p.m_boardCards, c.board);
        EXPECT_EQ(p.m_flopCards, c.flop);
        EXPECT_EQ(p.m_preDealtBoardCards, c.preDealt);
        EXPECT_EQ(p.m_maxBoardCardsUsed, c.maxBoard);
        EXPECT_EQ(p.m_holeCards, c.hole);
        EXPECT_EQ(p.m_firstDealCards, c.firstDeal);
        EXPECT_EQ(p.m_maxHoleCardsUsed, c.maxHole);
        EXPECT_EQ(p.m_hasDiscard, c.discard);
        EXPECT_EQ(p.m_frontRowSize, c.front);
        EXPECT_EQ(p.m_middleRowSize + p.m_backRowSize, c.front == 0 ? 0u : 10u);
        EXPECT_EQ(p.m_baseCount, c.base);
        EXPECT_EQ(openText(p), c.open);
        EXPECT_EQ(p.m_showDownRound, c.showDown);
        EXPECT_EQ(p.m_roundNames.size(), c.rounds);
        EXPECT_EQ(p.m_nonStudFlag, c.nonStud);
        EXPECT_EQ(p.getMaxPlayers(), c.maxPlayers);
    }
    EXPECT_EQ(names(CGameParameters(75)).front(), "round-name.bring-in");
    EXPECT_EQ(names(CGameParameters(85)), (std::vector<std::string>{"round-name.turn", "round-name.turn",
                                                                    "round-name.turn", "round-name.show-down",
                                                                    "round-name.finished"}));
}

TEST(GameParameters, RefusedInitialisation) {
    CGameParameters p('H', 'U', 10, 20, 0);
    const struct {
        std::uint32_t game;
        std::int64_t s, b;
        const char* message;
    } cases[] = {
        {'O', -1, 20, "Not positive small blind"},
        {'O', 30, 20, "Small blind is greater than big blind"},
        {36, 1, 2, "Unknown game type: $"},
        {0, 1, 2, "Unknown game type: \\0"},
        {200, 1, 2, "Unknown game type: \\xC8"},
    };
    for (const auto& c : cases) {
        try {
            p.initBy(c.game, 'U', c.s, c.b, 0);
            ADD_FAILURE() << c.message;
        } catch (const tvl::base::ELogicError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // The blind checks change nothing; an unknown type keeps the types.
    EXPECT_EQ(p.m_gameType, 200u);
    EXPECT_EQ(p.m_smallBlind, 10);

    // Constructors do not throw: the fields stay as initBy left them.
    const CGameParameters unknown(36, 'P');
    EXPECT_EQ(unknown.m_gameType, 36u);
    EXPECT_EQ(unknown.m_potType, static_cast<std::uint32_t>('P'));
    EXPECT_EQ(unknown.m_holeCards, 0u);
    const CGameParameters odd(200);
    EXPECT_FALSE(odd.isKnownGameType());
}

TEST(GameParameters, MixedGameRescaling) {
    CGameParameters p('H');
    p.initForMixedGame('H', 'U', 100, 200, 0, false, true);
    EXPECT_EQ(p.m_smallBlind, 50);
    EXPECT_EQ(p.m_bigBlind, 100);
    p.initForMixedGame('H', 'F', 100, 200, 0, false, true);
    EXPECT_EQ(p.m_highBet, 400);
    p.initForMixedGame('O', 'P', 100, 200, 0, true, false);
    EXPECT_EQ(p.m_smallBlind, 25);
    p.initForMixedGame('S', 'P', 100, 200, 0, true, false);  // not a blind game
    EXPECT_EQ(p.m_lowBet, 200);
    EXPECT_THROW(p.initForMixedGame('H', 'U', 300, 200, 0, false, false), tvl::base::ELogicError);
}

TEST(GameParameters, DrawQueries) {
    const CGameParameters triple(68), single(75), holdem('H'), badeucy(69);
    EXPECT_EQ(triple.getDrawRoundCount(), 3u);
    EXPECT_EQ(single.getDrawRoundCount(), 1u);
    EXPECT_EQ(holdem.getDrawRoundCount(), 0u);
    EXPECT_EQ(triple.getMaxDrawCards(), 5u);
    EXPECT_EQ(badeucy.getMaxDrawCards(), 5u);
    EXPECT_EQ(CGameParameters(74).getMaxDrawCards(), 1u);
    EXPECT_EQ(single.getMaxDrawCards(), 4u);
    const std::uint64_t tripleLeft[] = {3, 3, 3, 2, 2, 1, 1, 0};
    for (std::uint32_t round = 0; round < 8; ++round) {
        EXPECT_EQ(triple.getDrawsLeft(round), tripleLeft[round]) << round;
        EXPECT_EQ(single.getDrawsLeft(round), round < 3 ? 1u : 0u) << round;
        EXPECT_EQ(triple.isDrawRound(round), round == 2 || round == 4 || round == 6) << round;
        EXPECT_EQ(triple.canDraw(round, true), round <= 6) << round;
        EXPECT_EQ(single.canDraw(round, true), round <= 2) << round;
        EXPECT_FALSE(triple.canDraw(round, false));
        EXPECT_FALSE(holdem.canDraw(round, true));
    }
    EXPECT_EQ(triple.getFlopRound(), -1);
    EXPECT_EQ(CGameParameters(67).getEffectiveGameType(HAND_PART_LOW), 82u);
    EXPECT_EQ(badeucy.getEffectiveGameType(HAND_PART_HIGH), 66u);
    EXPECT_EQ(badeucy.getEffectiveGameType(HAND_PART_LOW), 68u);
}

TEST(GameParameters, CardOrder) {
    const CGameParameters razz(82), big2(99), telesina(92), holdem('H'), omahaHL(80), turkish(75);
    EXPECT_LT(razz.compareCards(51, 0, HAND_PART_HIGH), 0);     // ace below deuce
    EXPECT_GT(big2.compareCards(0, 51, HAND_PART_HIGH), 0);     // deuce above ace
    EXPECT_GT(big2.compareCards(3, 2, HAND_PART_HIGH), 0);      // spades above hearts
    EXPECT_GT(big2.compareCards(0, 1, HAND_PART_HIGH), 0);      // clubs above diamonds
    EXPECT_GT(telesina.compareCards(50, 49, HAND_PART_HIGH), 0);
    EXPECT_LT(telesina.compareCards(51, 48, HAND_PART_HIGH), 0);
    EXPECT_GT(turkish.compareCards(50, 51, HAND_PART_HIGH), 0);
    EXPECT_EQ(holdem.compareCards(51, 48, HAND_PART_HIGH), 0);
    EXPECT_EQ(holdem.compareCards(51, 0, HAND_PART_HIGH), 12);
    EXPECT_GT(omahaHL.compareCards(51, 0, HAND_PART_HIGH), 0);
    EXPECT_LT(omahaHL.compareCards(51, 0, HAND_PART_LOW), 0);
    EXPECT_TRUE(CGameParameters(69).isAceOnlyHigh(HAND_PART_LOW));
    EXPECT_FALSE(CGameParameters(69).isAceOnlyHigh(HAND_PART_HIGH));
    EXPECT_TRUE(CGameParameters(94).isAceOnlyHigh(HAND_PART_HIGH));
}

TEST(GameParameters, FamilyPredicates) {
    EXPECT_TRUE(CGameParameters(54).isHoldemFamily());
    EXPECT_FALSE(CGameParameters(79).isHoldemFamily());
    EXPECT_TRUE(CGameParameters(79).isHoldemOrOmaha());
    EXPECT_TRUE(CGameParameters(93).isOmahaFamily());
    EXPECT_TRUE(CGameParameters(90).isHoldemOmahaGroup());
    EXPECT_FALSE(CGameParameters(71).isHoldemOmahaGroup());
    EXPECT_TRUE(CGameParameters(77).isChineseGameType());
    EXPECT_EQ(CGameParameters(95).getShortDeckKind(), 1);
    EXPECT_EQ(CGameParameters(97).getShortDeckKind(), 2);
    EXPECT_EQ(CGameParameters('H').getShortDeckKind(), 0);
    EXPECT_EQ(CGameParameters::getChineseGameTypes(), (std::vector<std::uint32_t>{78, 70, 85, 73, 76, 77}));
    int known = 0;
    for (std::uint32_t g = 0; g < 256; ++g) known += CGameParameters::isKnownGameType(g) ? 1 : 0;
    EXPECT_EQ(known, 37);
}
