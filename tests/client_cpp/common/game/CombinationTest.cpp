#include <gtest/gtest.h>

#include <string>

#include "common/game/Combination.h"
#include "tvl/Core/Exception.h"
#include "WireHelpers.h"

using Poker::CCards;
using Poker::CCombination;

namespace {

using gametest::text;

CCards slots(const CCombination& c) { return CCards(c.m_cards, c.m_cards + CCombination::kSlots); }

}  // namespace

TEST(Combination, CardsAreSortedAndPadded) {
    CCombination holdem('H');
    holdem.setCards({8, 51, 47}, 0);
    EXPECT_EQ(slots(holdem), (CCards{51, 47, 8, -1, -1}));

    CCombination razz(82);
    razz.setCards({51, 12, 0}, 0);  // ace, five, deuce
    EXPECT_EQ(slots(razz), (CCards{12, 0, 51, -1, -1}));

    CCombination low('H');
    low.m_isLow = true;
    EXPECT_TRUE(low.getCards().empty());
    EXPECT_THROW(low.setCards({1}, 0), tvl::base::ELogicError);
    low.setCards({}, 0);
    EXPECT_TRUE(low.getCards().empty());
}

TEST(Combination, TooManyCardsNameThePartSizes) {
    const struct {
        std::uint32_t game;
        std::size_t cards;
        const char* message;
    } cases[] = {
        {'H', 6, "Combination size must be not more than 5 for high combination or 0 for low combination"},
        {80, 6, "Combination size must be not more than 5"},
        {67, 5, "Combination size must be not more than 4 for high combination or 5 for low combination"},
    };
    for (const auto& c : cases) {
        CCombination combination(c.game);
        combination.setCards({4, 8}, 3);
        try {
            combination.setCards(CCards(c.cards, 4), 1);
            ADD_FAILURE() << c.message;
        } catch (const tvl::base::ELogicError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(combination.m_kind, 3);
        EXPECT_EQ(combination.m_cards[0], 8);
    }
}

TEST(Combination, RuleSettingsByGameType) {
    const CCombination sixPlus(54);
    EXPECT_EQ(sixPlus.m_lowestCard, 16);
    EXPECT_EQ(sixPlus.m_evaluateRules, 1u);
    EXPECT_EQ(sixPlus.m_suitCompareRules, 0u);
    const CCombination telesina7A(96);
    EXPECT_EQ(telesina7A.m_lowestCard, 0);
    EXPECT_EQ(telesina7A.m_evaluateRules, 2u);
    EXPECT_EQ(telesina7A.m_suitCompareRules, 2u);
    EXPECT_EQ(CCombination(81).m_lowestCard, 20);
    EXPECT_EQ(CCombination(99).m_suitCompareRules, 3u);
    EXPECT_EQ(CCombination(54, 24).m_lowestCard, 24);

    // Every known game type: the rule settings as named, zero for the rest.
    struct SRules {
        std::uint32_t gameType;
        std::uint32_t evaluate, suits;
        int lowest;
    };
    const SRules named[] = {{54, 1, 0, 16}, {75, 1, 1, 16}, {81, 2, 0, 20}, {90, 2, 0, 16}, {92, 2, 2, 16},
                            {95, 2, 2, 16}, {96, 2, 2, 0},  {97, 2, 2, 0},  {99, 0, 3, 0}};
    int known = 0;
    for (std::uint32_t gameType = 0; gameType < 256; ++gameType) {
        if (!Poker::CGameParameters::isKnownGameType(gameType)) continue;
        ++known;
        SRules expected{gameType, 0, 0, 0};
        for (const SRules& r : named)
            if (r.gameType == gameType) expected = r;
        const CCombination c(gameType);
        EXPECT_EQ(c.m_evaluateRules, expected.evaluate) << gameType;
        EXPECT_EQ(c.m_suitCompareRules, expected.suits) << gameType;
        EXPECT_EQ(c.m_lowestCard, expected.lowest) << gameType;
        EXPECT_EQ(CCombination(gameType, 8).m_lowestCard, 8) << gameType;
    }
    EXPECT_EQ(known, 37);

    CCombination omahaHL(80);
    EXPECT_EQ(omahaHL.getRankValue(12), 12);
    omahaHL.m_isLow = true;
    EXPECT_EQ(omahaHL.getRankValue(12), -2);
    EXPECT_EQ(CCombination(99).getRankValue(0), 14);
}

TEST(Combination, CardQueries) {
    CCombination pair('H');
    pair.setCards({51, 50, 47, 30, 8}, 1);
    EXPECT_TRUE(pair.containsCard(30));
    EXPECT_FALSE(pair.containsCard(-1));
    EXPECT_EQ(pair.countCommonCards({51, 9, 8, 30}), 3u);
    EXPECT_TRUE(pair.isKingsOrBetter());
    pair.setCards({40, 41, 47, 30, 8}, 1);  // a pair of queens after sorting: K Q Q ...
    EXPECT_FALSE(pair.isKingsOrBetter());
    pair.setCards({40, 41}, 2);
    EXPECT_TRUE(pair.isKingsOrBetter());
    pair.setCards({40, 44}, 0);
    EXPECT_FALSE(pair.isKingsOrBetter());
}

TEST(Combination, Codes) {
    CCombination pair('H');
    pair.setCards({51, 50, 47, 30, 8}, 1);
    EXPECT_EQ(text(pair.getCode()), "I.51;50;47;30;8.H.H");
    EXPECT_EQ(text(CCombination('H').getCode()), "J..H.H");

    CCombination razz(82);
    razz.setCards({16, 8, 4, 0, 51}, 0);
    EXPECT_EQ(text(razz.getCode()), "J.16;8;4;0;51.R.H");

    CCombination low(80);
    low.m_isLow = true;
    low.setCards({51, 12, 8, 4, 0}, -4);
    EXPECT_EQ(slots(low), (CCards{12, 8, 4, 0, 51}));
    EXPECT_EQ(text(low.getCode()), "N.12;8;4;0;51.P.L");

    const CCombination back(low.getCode());
    EXPECT_EQ(back.m_kind, -4);
    EXPECT_TRUE(back.m_isLow);
    EXPECT_EQ(back.getGameType(), 80u);
    EXPECT_EQ(slots(back), slots(low));

    EXPECT_FALSE(CCombination::isValidCode("I."));
    EXPECT_FALSE(CCombination::isValidCode("0.1;2.B.H"));
    EXPECT_FALSE(CCombination::isValidCode("I:1;2.B.H"));
    EXPECT_TRUE(CCombination::isValidCode("X.1;2.B.H"));
    CCards cards;
    bool isLow = true;
    std::uint32_t gameType = 0;
    EXPECT_EQ(CCombination::parseCode("X.1;2.B.H", cards, isLow, gameType), -88);
    EXPECT_EQ(cards, (CCards{1, 2}));
    EXPECT_EQ(gameType, 66u);
    EXPECT_FALSE(isLow);
    EXPECT_EQ(CCombination::getCodeCards("X.1;2.B.H"), (CCards{1, 2}));
    EXPECT_TRUE(CCombination::getCodeCards("I.").empty());

    // Missing fields keep hold'em and the high part.
    EXPECT_EQ(CCombination::parseCode("E.1;2;3", cards, isLow, gameType), 5);
    EXPECT_EQ(gameType, static_cast<std::uint32_t>('H'));

    for (int kind : {9, 0, -1, -79, -86, -111, -98, -93}) {
        EXPECT_EQ(CCombination::getKindFromCode(CCombination::getKindCode(kind)), kind) << kind;
    }
    EXPECT_EQ(CCombination::getKindCode(-5), '0');
    EXPECT_EQ(CCombination::getKindFromCode('?'), 0);
}

TEST(Combination, InvalidOrOversizedCodes) {
    const CCombination invalid("nonsense");
    EXPECT_EQ(invalid.getGameType(), static_cast<std::uint32_t>('H'));
    EXPECT_FALSE(invalid.m_isLow);
    EXPECT_EQ(invalid.m_cards[0], -1);
    EXPECT_THROW(CCombination("I.1;2;3;4;5;6.H.H"), tvl::base::ELogicError);
    // An unknown game type character is kept; its parameters stay empty.
    const CCombination odd("J.4.$.H");
    EXPECT_EQ(odd.getGameType(), 36u);
    EXPECT_EQ(odd.m_cards[0], 4);
}
