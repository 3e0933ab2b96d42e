#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/game/CardsSet.h"
#include "tvl/Core/Exception.h"
#include "WireHelpers.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace card_notation_test {

using Poker::CCards;
using Poker::CCardsSet;

namespace {

using gametest::text;

CCardsSet withGroups(const CCards& cards, std::initializer_list<std::uint64_t> groups) {
    CCardsSet set(cards);
    for (std::uint64_t g : groups) set.addValue(g);
    return set;
}

}  // namespace

TEST(CardNotation, CardNames) {
    struct Case {
        int card;
        bool hide;
        const char* name;
    };
    const Case cases[] = {
        {0, false, "2c"},   {1, false, "2d"},   {32, false, "10c"}, {33, false, "10d"}, {36, false, "Jc"},
        {45, false, "Kd"},  {50, false, "Ah"},  {51, false, "As"},  {-1, false, "##"},  {52, false, "Joker"},
        {55, false, "Joker"}, {50, true, "**"}, {-1, true, "##"},
    };
    for (const Case& c : cases) EXPECT_EQ(text(Poker::cardToString(c.card, c.hide)), c.name) << c.card;
    EXPECT_EQ(text(Poker::cardNamesToString({50, 45, -1})), "Ah;Kd;##");
    EXPECT_EQ(text(Poker::cardNamesToString({})), "");
}

TEST(CardNotation, RanksAndSuits) {
    struct RankCase {
        int rank;
        const char* name;
        const char* word;
        const char* plural;
    };
    const RankCase ranks[] = {
        {0, "2", "Deuce", "Deuces"}, {4, "6", "Six", "Sixes"},  {8, "10", "Ten", "Tens"},
        {9, "J", "Jack", "Jacks"},   {12, "A", "Ace", "Aces"},  {13, "Joker", "", ""},
        {14, "", "", ""},            {-1, "", "", ""},
    };
    for (const RankCase& c : ranks) {
        EXPECT_EQ(text(Poker::rankName(c.rank)), c.name) << c.rank;
        EXPECT_EQ(text(Poker::rankWord(c.rank)), c.word) << c.rank;
        EXPECT_EQ(text(Poker::rankWordPlural(c.rank)), c.plural) << c.rank;
    }
    const char* const letters[] = {"c", "d", "h", "s"};
    const char* const words[] = {"clubs", "diamonds", "hearts", "spades"};
    for (int suit = 0; suit < 4; ++suit) {
        EXPECT_EQ(text(Poker::suitLetter(suit)), letters[suit]);
        EXPECT_EQ(text(Poker::suitName(suit)), words[suit]);
        EXPECT_EQ(Poker::parseSuit(letters[suit]), suit);
    }
    EXPECT_EQ(text(Poker::suitLetter(4)), "");
    EXPECT_EQ(text(Poker::suitName(-1)), "");
}

TEST(CardNotation, ParseRankAndSuitAreExact) {
    struct Case {
        const char* text;
        int rank;
    };
    const Case cases[] = {{"2", 0},  {"9", 7},  {"10", 8}, {"T", 8},     {"J", 9},  {"A", 12},
                          {"a", -1}, {"t", -1}, {"1", -1}, {"Joker", -1}, {"", -1}, {" A", -1}};
    for (const Case& c : cases) EXPECT_EQ(Poker::parseRank(c.text), c.rank) << c.text;
    for (const char* bad : {"C", "", "cc", "x", " s"}) EXPECT_EQ(Poker::parseSuit(bad), -1) << bad;
}

TEST(CardNotation, ParseCardNames) {
    CCardsSet set = withGroups({7}, {1});
    Poker::parseCardNames(" Ah;10d ; Tc;##;Joker ;;", set);
    EXPECT_EQ(set.cards(), (CCards{50, 33, 32, -1, 52}));
    EXPECT_EQ(set.valuesCount(), 0u);

    Poker::parseCardNames("", set);
    EXPECT_TRUE(set.empty());

    for (const char* bad : {"1x", "ah", "Ah;Zz;Kd", "AH", "Ahh", "h", "A\xC3\xA9", "\xC3\xA9h"}) {
        try {
            Poker::parseCardNames(bad, set);
            ADD_FAILURE() << bad;
        } catch (const tvl::base::ELogicError& e) {
            EXPECT_STREQ(e.what(), "Decode card name error") << bad;
        }
    }
    // The names read before the bad one stay.
    EXPECT_THROW(Poker::parseCardNames("Ah;Zz;Kd", set), tvl::base::ELogicError);
    EXPECT_EQ(set.cards(), (CCards{50}));
}

TEST(CardNotation, CardCodes) {
    EXPECT_EQ(text(Poker::cardCodesToString(withGroups({51, 50, 47}, {2, 1}))), "51;50;47-2-1");
    EXPECT_EQ(text(Poker::cardCodesToString(CCardsSet(CCards{-1, 0}))), "-1;0");
    EXPECT_EQ(text(Poker::cardCodesToString(CCardsSet())), "");

    struct Case {
        const char* text;
        CCards cards;
        std::vector<std::uint64_t> groups;
    };
    const Case cases[] = {
        {"51;50;47-2-1", {51, 50, 47}, {2, 1}},
        {" 51 ; -1 ;47", {51, -1, 47}, {}},
        {"-1", {-1}, {}},
        {"1;2;x;3", {1, 2}, {}},
        {"1,2 3", {1, 2}, {}},  // any character separates
        {"4-", {4}, {}},
        {"4-2;9", {4}, {2}},  // groups go on only while "-" follows
        {"", {}, {}},
        {"99999999999", {}, {}},
    };
    for (const Case& c : cases) {
        CCardsSet set = withGroups({7, 8}, {1});
        set.setSplitMode(CCardsSet::SPLIT_CHINESE);
        Poker::parseCardCodes(c.text, set);
        EXPECT_EQ(set.cards(), c.cards) << c.text;
        EXPECT_EQ(set.values(), c.groups) << c.text;
        EXPECT_EQ(set.getSplitMode(), CCardsSet::SPLIT_CHINESE) << c.text;
    }

    // Round trip.
    const CCardsSet original = withGroups({-1, 52, 0, 13}, {1, 0, 3});
    CCardsSet back;
    Poker::parseCardCodes(Poker::cardCodesToString(original), back);
    EXPECT_EQ(back, original);
}

TEST(CardNotation, IntListsAndIndexes) {
    EXPECT_EQ(text(Poker::joinIntList({-1, 5, 0})), "-1;5;0");
    EXPECT_EQ(text(Poker::joinIntList({})), "");
    EXPECT_EQ(text(Poker::cardIndexesToString({0, 2, 3})), "1;3;4");

    std::vector<int> values{9};
    Poker::parseIntList("-1;5;0", values);
    EXPECT_EQ(values, (std::vector<int>{-1, 5, 0}));
    Poker::parseIntList("3;x", values);
    EXPECT_EQ(values, (std::vector<int>{3}));

    std::vector<int> indexes;
    Poker::parseCardIndexes("1;3;4", indexes);
    EXPECT_EQ(indexes, (std::vector<int>{0, 2, 3}));
    Poker::parseCardIndexes("", indexes);
    EXPECT_TRUE(indexes.empty());
}

TEST(CardNotation, DisplayTexts) {
    struct Case {
        CCardsSet set;
        const char* text;
    };
    const Case cases[] = {
        {withGroups({50, 45, 32}, {1, 2, 0}), "{Ah Kd 10c (f=1 m=2 b=0)}"},
        {withGroups({50, 45, 32}, {1, 2}), "{Ah Kd 10c (f=1 m=2 b=0)}"},
        {withGroups({50, 45, 43, 36}, {1, 1, 1, 1}), "{Ah Kd Qs Jc (1 1 1 1 )}"},
        {withGroups({50}, {0, 0}), "{Ah (0 0 )}"},
        {withGroups({50, -1}, {}), "{Ah ##}"},
        {CCardsSet(), "{}"},
    };
    for (const Case& c : cases) EXPECT_EQ(text(Poker::cardsSetToText(c.set)), c.text);
    EXPECT_EQ(text(Poker::cardsToText({50, 45})), "{Ah Kd}");
    EXPECT_EQ(text(Poker::cardsToBracketText({50, 45})), "[Ah Kd]");
    EXPECT_EQ(text(Poker::cardsToBracketText({})), "[]");
}

TEST(CardNotation, Sorts) {
    const CCards cards{51, 0, 33, 50, 1, 47, 32, -1};
    CCards byRank = cards;
    Poker::sortByRank(byRank);
    for (std::size_t i = 1; i < byRank.size(); ++i) EXPECT_LE(byRank[i - 1] >> 2, byRank[i] >> 2);
    CCards bySuit = cards;
    Poker::sortBySuit(bySuit);
    for (std::size_t i = 1; i < bySuit.size(); ++i) EXPECT_LE(bySuit[i - 1] & 3, bySuit[i] & 3);
    std::sort(byRank.begin(), byRank.end());
    CCards sorted = cards;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(byRank, sorted);
}

}  // namespace card_notation_test
