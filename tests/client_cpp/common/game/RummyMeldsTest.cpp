#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/game/CardsSet.h"
#include "common/game/RummyMelds.h"

using namespace Poker;

namespace {

// "5h" -> card code; "X" is a printed joker (of clubs), "--" a hidden card.
int c(const std::string& name) {
    if (name == "X") return 52;
    if (name == "--") return -1;
    const std::string ranks = "23456789TJQKA";
    const std::string suits = "cdhs";
    return static_cast<int>(ranks.find(name[0]) * 4 + suits.find(name[1]));
}

std::vector<int> cards(const std::vector<std::string>& names) {
    std::vector<int> out;
    for (const std::string& name : names) out.push_back(c(name));
    return out;
}

const int kNoWild = -1;

}  // namespace

TEST(RummyJokers, WildAndPrintedJokers) {
    struct Case {
        const char* card;
        int wild;
        bool isWild;
        bool isJoker;
    };
    const Case cases[] = {
        {"7s", 22, true, true},    // the wild joker 7h makes every seven wild
        {"Ac", 22, false, false},  // an ace is only wild under a printed joker
        {"Ac", 52, true, true},
        {"As", 53, true, true},
        {"X", 52, true, true},
        {"X", kNoWild, false, true},  // a printed joker is always a joker
        {"7s", kNoWild, false, false},
        {"Kd", 22, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.card) + " wild " + std::to_string(k.wild));
        EXPECT_EQ(isWildJokerCard(c(k.card), k.wild), k.isWild);
        EXPECT_EQ(isJokerCard(c(k.card), k.wild), k.isJoker);
    }
}

TEST(RummyMelds, ClassifiesGroups) {
    struct Case {
        std::vector<std::string> group;
        int wild;
        RummyMeldKind kind;
    };
    const Case cases[] = {
        {{"5h", "6h", "7h"}, kNoWild, RUMMY_MELD_PURE_SEQUENCE},
        {{"7h", "5h", "6h"}, kNoWild, RUMMY_MELD_PURE_SEQUENCE},  // order does not matter
        {{"Qs", "Ks", "As"}, kNoWild, RUMMY_MELD_PURE_SEQUENCE},  // ace high
        {{"As", "2s", "3s"}, kNoWild, RUMMY_MELD_PURE_SEQUENCE},  // ace low
        {{"Ks", "As", "2s"}, kNoWild, RUMMY_MELD_NONE},           // no wrap round the ace
        {{"5h", "6h", "8h"}, kNoWild, RUMMY_MELD_NONE},
        {{"5h", "6h", "7s"}, kNoWild, RUMMY_MELD_NONE},
        {{"5h", "9d", "7h"}, c("9c"), RUMMY_MELD_SEQUENCE},  // 9d stands in for 6h
        {{"5h", "6h", "7h"}, c("7h"), RUMMY_MELD_PURE_SEQUENCE},  // wild card at its own place
        {{"5h", "6h", "7s"}, c("7c"), RUMMY_MELD_SEQUENCE},       // wild card of another suit stands in
        {{"5h", "6h", "X"}, kNoWild, RUMMY_MELD_SEQUENCE},        // a printed joker is never pure
        {{"5h", "6h", "8h", "X"}, kNoWild, RUMMY_MELD_SEQUENCE},  // the joker fills the gap
        {{"As", "3s", "X"}, kNoWild, RUMMY_MELD_SEQUENCE},        // gap filled in the ace-low order
        {{"Qh", "Kh", "As"}, 52, RUMMY_MELD_SEQUENCE},            // aces are jokers under a printed joker
        {{"5h", "5h", "6h", "X"}, kNoWild, RUMMY_MELD_NONE},      // a repeated rank cannot be filled
        {{"8c", "8d", "8s"}, kNoWild, RUMMY_MELD_SET},
        {{"8c", "8d", "X"}, kNoWild, RUMMY_MELD_SET},
        {{"8c", "8c", "8d"}, kNoWild, RUMMY_MELD_NONE},  // repeated suit
        {{"8c", "8d", "9s"}, kNoWild, RUMMY_MELD_NONE},
        {{"8c", "8d", "8h", "8s", "X"}, kNoWild, RUMMY_MELD_SET},
        {{"8c", "8d", "8h", "8s", "X", "X"}, kNoWild, RUMMY_MELD_NONE},  // six cards are never a set
        {{"X", "X", "X"}, kNoWild, RUMMY_MELD_SET},
        {{"5h", "6h"}, kNoWild, RUMMY_MELD_NONE},  // fewer than three cards
        {{}, kNoWild, RUMMY_MELD_NONE},
    };
    for (const Case& k : cases) {
        std::string label;
        for (const std::string& name : k.group) label += name + " ";
        SCOPED_TRACE(label + "wild " + std::to_string(k.wild));
        EXPECT_EQ(classifyRummyMeld(cards(k.group), k.wild), k.kind);
    }
}

namespace {

CCardsSet grouped(const std::vector<std::vector<std::string>>& groups, const std::vector<std::string>& freeCards = {}) {
    CCards all;
    std::vector<std::uint64_t> sizes;
    for (const auto& group : groups) {
        for (const std::string& name : group) all.push_back(c(name));
        sizes.push_back(group.size());
    }
    for (const std::string& name : freeCards) all.push_back(c(name));
    CCardsSet set(all);
    set.setValues(sizes);
    return set;
}

}  // namespace

TEST(RummyHandPoints, CountsWhatDoesNotMeld) {
    struct Case {
        const char* label;
        CCardsSet hand;
        int wild;
        int points;
    };
    const Case cases[] = {
        // One pure sequence alone frees only itself: the set still counts.
        {"pure, set, loose", grouped({{"5h", "6h", "7h"}, {"8c", "8d", "8s"}, {"Kd", "Qs", "2c"}}), kNoWild, 46},
        // With a second sequence only the groups that do not meld count.
        {"pure, sequence, set, loose",
         grouped({{"5h", "6h", "7h"}, {"9c", "X", "Jc"}, {"8c", "8d", "8s"}, {"Kd", "Qs", "2c"}}), kNoWild, 22},
        // Without a pure sequence everything counts; the joker is worth nothing.
        {"no pure", grouped({{"5h", "6h", "X"}, {"8c", "8d", "8s"}, {"Kd"}}), kNoWild, 45},
        // Wild-rank cards are jokers and are skipped.
        {"wild card skipped", grouped({{"Kd", "7s", "Qs"}}), c("7c"), 20},
        // The hand is capped.
        {"capped",
         grouped({{"5h", "6h", "7h"}, {"9c", "X", "Jc"}, {"Kd", "Qs", "Jd", "Td", "Kc", "Qc", "Jh", "Th", "Ks", "Qh"}}),
         kNoWild, 80},
        // Free cards outside the groups are not counted.
        {"free cards", grouped({{"5h", "6h", "7h"}}, {"Kd", "Qd"}), kNoWild, 0},
        {"no groups", grouped({}, {"Kd"}), kNoWild, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        EXPECT_EQ(calcRummyHandPoints(k.hand, k.wild), k.points);
    }
}

TEST(RummyHandPoints, UnknownCardThrows) {
    for (int bad : {-1, 56, 200}) {
        SCOPED_TRACE(bad);
        CCardsSet hand(CCards{c("5h"), bad, c("7h")});
        hand.setValues({3});
        try {
            calcRummyHandPoints(hand, kNoWild);
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "map::at:  key not found");
        }
    }
}
