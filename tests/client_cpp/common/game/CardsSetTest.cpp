#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/game/CardsSet.h"
#include "tvl/Core/Exception.h"
#include "WireHelpers.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace cards_set_test {

using Poker::CCards;
using Poker::CCardsSet;
using gametest::Bytes;
using gametest::fromHex;
using gametest::hex;

namespace {

const int AH = 50, AS = 51, KD = 45, KS = 47, QS = 43, JC = 36, TC = 32, TD = 33, C2 = 0, D2 = 1;
const int HIDDEN = -1;

std::vector<std::uint64_t> sizes(std::initializer_list<std::uint64_t> values) { return values; }

CCardsSet cardsWithGroups(const CCards& cards, std::initializer_list<std::uint64_t> groups) {
    CCardsSet set(cards);
    for (std::uint64_t g : groups) set.addValue(g);
    return set;
}

using gametest::text;

}  // namespace

// --- wire form -----------------------------------------------------------------

TEST(CardsSetWire, ExactBytesAndRoundTrip) {
    struct Case {
        const char* name;
        CCardsSet set;
        const char* bytes;
    };
    const Case cases[] = {
        {"empty", CCardsSet(), "00 00"},
        {"hidden card is FF", CCardsSet(CCards{AH, HIDDEN, C2}), "03 32 FF 00 00"},
        {"groups follow the cards", cardsWithGroups({AS, AH, KS}, {2, 1}), "03 33 32 2F 02 02 01"},
        {"joker and group of 200", cardsWithGroups({52}, {200}), "01 34 01 C8"},
    };
    for (const Case& c : cases) {
        for (std::uint32_t version : {0u, 190u, 308u}) {
            const Bytes bytes = gametest::writeExact(c.set, version);
            EXPECT_EQ(hex(bytes), c.bytes) << c.name;
            CCardsSet back(CCards{7, 8, 9});
            back.addValue(3);
            const gametest::ReadResult r = gametest::readFrom(back, bytes, version);
            EXPECT_FALSE(r.failed) << c.name;
            EXPECT_EQ(r.consumed, bytes.size()) << c.name;
            EXPECT_EQ(back, c.set) << c.name;
        }
    }
}

TEST(CardsSetWire, ReadKeepsSplitModeAndGroupsDecideChineseSplit) {
    CCardsSet set;
    set.setSplitMode(CCardsSet::SPLIT_FREE);
    gametest::readFrom(set, fromHex("03 32 2D 24 03 01 01 01"), 308);
    EXPECT_EQ(set.getSplitMode(), CCardsSet::SPLIT_FREE);
    EXPECT_TRUE(set.isChineseSplit());
    EXPECT_EQ(set.cards(), (CCards{AH, KD, JC}));

    // All-zero groups are no Chinese split.
    gametest::readFrom(set, fromHex("00 03 00 00 00"), 308);
    EXPECT_FALSE(set.isChineseSplit());
}

TEST(CardsSetWire, TruncatedInputFailsTheStreamWithoutChangingTheSet) {
    for (const char* bytes : {"", "05 01 02", "02 01 02 09 01", "FF"}) {
        const CCardsSet before = cardsWithGroups({AH, KD}, {1});
        CCardsSet set = before;
        const gametest::ReadResult r = gametest::readFrom(set, fromHex(bytes), 308);
        EXPECT_TRUE(r.failed) << bytes;
        EXPECT_EQ(set, before) << bytes;
    }
}

TEST(CardsSetWire, MoreThanAByteCanCountIsRefusedBeforeAnyByteIsWritten) {
    // A count byte of 256 would wrap to 0 and leave the reader 256 bytes out
    // of step with the stream.
    CCardsSet manyCards(CCards(256, AH));
    CCardsSet manyGroups(CCards{AH});
    for (int i = 0; i < 256; ++i) manyGroups.addValue(0);
    for (const CCardsSet* set : {&manyCards, &manyGroups}) {
        Bytes bytes(600, 0);
        Poker::COutStream out(bytes.data(), bytes.size(), 308);
        try {
            set->write(out);
            ADD_FAILURE() << "written";
        } catch (const tvl::base::ELogicError& e) {
            EXPECT_STREQ(e.what(), "vector size too long");
        }
        EXPECT_EQ(out.getWrittenSize(), 0u);
    }
    CCardsSet full(CCards(255, AH));
    EXPECT_EQ(gametest::writeExact(full, 308).size(), 257u);
}

TEST(CardsSetWire, TextForm) {
    EXPECT_EQ(text(CCardsSet(CCards{AH, KD}).toString(308)), "CCardsSet( {Ah Kd})");
    EXPECT_EQ(text(CCardsSet().toString(0)), "CCardsSet( {})");
}

// --- value semantics -------------------------------------------------------------

TEST(CardsSet, EqualityIgnoresSplitModeButCopyKeepsIt) {
    CCardsSet a = cardsWithGroups({AH, KD}, {1, 1});
    a.setSplitMode(7);
    CCardsSet b = cardsWithGroups({AH, KD}, {1, 1});
    EXPECT_EQ(a, b);
    EXPECT_NE(a, cardsWithGroups({AH, KD}, {1}));
    EXPECT_NE(a, cardsWithGroups({KD, AH}, {1, 1}));
    const CCardsSet copy(a);
    EXPECT_EQ(copy.getSplitMode(), 7u);

    a = CCards{C2};
    EXPECT_EQ(a.valuesCount(), 0u);
    EXPECT_EQ(a.getSplitMode(), 7u);
    EXPECT_EQ(a.cards(), CCards{C2});
}

TEST(CardsSet, SetSplitModeShapesTheGroups) {
    CCardsSet set = cardsWithGroups({AH, KD, QS, JC, TC}, {1, 1, 1, 1});
    set.setSplitMode(CCardsSet::SPLIT_CHINESE);
    EXPECT_EQ(set.values(), sizes({1, 1, 1}));
    set = cardsWithGroups({AH}, {1});
    set.setSplitMode(CCardsSet::SPLIT_CHINESE);
    EXPECT_EQ(set.values(), sizes({1, 0, 0}));
    set.setSplitMode(CCardsSet::SPLIT_FREE);
    EXPECT_EQ(set.values(), sizes({1, 0, 0}));
    set.setSplitMode(CCardsSet::SPLIT_NONE);
    EXPECT_EQ(set.valuesCount(), 0u);
}

TEST(CardsSet, GroupSizesFollowInsertAndRemove) {
    // Groups: [AH KD] [QS] then free JC TC.
    CCardsSet set = cardsWithGroups({AH, KD, QS, JC, TC}, {2, 1});
    set.removeAt(3);  // a free card
    EXPECT_EQ(set.values(), sizes({2, 1}));
    set.removeAt(0);
    EXPECT_EQ(set.values(), sizes({1, 1}));
    EXPECT_EQ(set.cards(), (CCards{KD, QS, TC}));

    set.insertCards(1, 2, HIDDEN);  // position 1 is held by the second group
    EXPECT_EQ(set.cards(), (CCards{KD, HIDDEN, HIDDEN, QS, TC}));
    EXPECT_EQ(set.values(), sizes({1, 3}));
    set.insertCards(5, 1, C2);  // after everything: free
    EXPECT_EQ(set.values(), sizes({1, 3}));
    EXPECT_THROW(set.insertCards(9, 1, C2), std::out_of_range);
    EXPECT_THROW(set.removeAt(6), std::out_of_range);

    set.appendCards({D2});
    EXPECT_EQ(set.values(), sizes({1, 3}));
    set.resize(2, 0);
    EXPECT_EQ(set.cards(), (CCards{KD, HIDDEN}));
    EXPECT_EQ(set.values(), sizes({1, 3}));
}

TEST(CardsSet, PopBackShrinksTheLastNonEmptyGroupOnlyWhenNeeded) {
    CCardsSet set = cardsWithGroups({AH, KD, QS}, {1, 2, 0});
    set.popBack();
    EXPECT_EQ(set.values(), sizes({1, 1, 0}));
    CCardsSet free = cardsWithGroups({AH, KD, QS}, {1});
    free.popBack();
    EXPECT_EQ(free.values(), sizes({1}));
    CCardsSet empty;
    empty.popBack();
    EXPECT_TRUE(empty.empty());
}

TEST(CardsSet, Queries) {
    const CCardsSet set(CCards{AH, HIDDEN, KD, HIDDEN, AH});
    EXPECT_TRUE(set.contains(KD));
    EXPECT_FALSE(set.contains(QS));
    EXPECT_EQ(set.indexOf(AH), 0u);
    EXPECT_EQ(set.indexOf(QS), 5u);
    EXPECT_EQ(set.getKnownCards(), (CCards{AH, KD, AH}));
    EXPECT_EQ(set.getHiddenCards(), (CCards{HIDDEN, HIDDEN}));
    EXPECT_EQ(set.getCardsIn({KD, AH, C2}), (CCards{AH, KD, AH}));
}

TEST(CardsSet, GroupValues) {
    CCardsSet set = cardsWithGroups({AH, KD, QS, JC, TC, C2}, {1, 2, 1, 1});
    EXPECT_EQ(set.valuesSum(), 5u);
    EXPECT_EQ(set.valueAt(1), 2u);
    EXPECT_THROW(set.valueAt(4), std::out_of_range);
    EXPECT_FALSE(set.isChineseSplit());  // four groups
    EXPECT_EQ(set.getCardsInHandsCount(), 4u);
    EXPECT_EQ(set.getFreeCards(), (CCards{TC, C2}));
    EXPECT_EQ(set.getHandCards(1), (CCards{KD, QS}));
    EXPECT_EQ(set.getHandCards(4), CCards{});
    EXPECT_EQ(set.getHandCards(-1), CCards{});
    EXPECT_EQ(set.getHandSize(3), 1u);
    EXPECT_EQ(set.getHandSize(4), 0u);
    EXPECT_EQ(set.getHandSize(-1), 0u);

    set.setValue(0, 9);
    EXPECT_EQ(set.getSplitMode(), CCardsSet::SPLIT_FREE);
    EXPECT_THROW(set.setValue(4, 1), std::out_of_range);
    // A group larger than the cards left stops at the end of the list.
    EXPECT_EQ(set.getHandCards(0).size(), 6u);
    EXPECT_TRUE(set.getFreeCards().empty());

    set.setValues({2});
    EXPECT_EQ(set.values(), sizes({2}));
    set.setHandSize(2, 3);
    EXPECT_EQ(set.getSplitMode(), CCardsSet::SPLIT_CHINESE);
    EXPECT_EQ(set.values(), sizes({2, 0, 3}));
    EXPECT_THROW(set.setHandSize(3, 1), std::out_of_range);
}

// --- Chinese hands ---------------------------------------------------------------

TEST(CardsSetChinese, SplitPutsChosenCardsIntoHandsInDescendingOrder) {
    const CCards seven{C2, TC, KS, D2, AH, QS, JC};
    CCardsSet set(seven);
    set.splitCardsToChineseHands({0}, {1, 2}, {});
    EXPECT_EQ(set.getSplitMode(), CCardsSet::SPLIT_CHINESE);
    EXPECT_EQ(set.values(), sizes({1, 2, 0}));
    EXPECT_EQ(set.cards(), (CCards{C2, KS, TC, D2, AH, QS, JC}));

    // A second call merges the hands that exist with the new picks.
    set.splitCardsToChineseHands({4}, {}, {6});  // AH to the front, JC to the back
    EXPECT_EQ(set.values(), sizes({2, 2, 1}));
    EXPECT_EQ(set.getHandCards(0), (CCards{AH, C2}));
    EXPECT_EQ(set.getHandCards(1), (CCards{KS, TC}));
    EXPECT_EQ(set.getHandCards(2), (CCards{JC}));
    EXPECT_EQ(set.getFreeCards(), (CCards{D2, QS}));
}

TEST(CardsSetChinese, HiddenCardsMakeTheCountWrongAndLeaveTheSetAlone) {
    CCardsSet set(CCards{HIDDEN, HIDDEN, AH, KD});
    const CCardsSet before = set;
    try {
        set.splitCardsToChineseHands({0}, {}, {});
        FAIL() << "no exception";
    } catch (const tvl::base::ELogicError& e) {
        EXPECT_STREQ(e.what(), "CCardsSet::splitCardsToChineseHands invalid new cards amount: new=3, prev=4");
    }
    EXPECT_EQ(set, before);
    EXPECT_EQ(set.getSplitMode(), CCardsSet::SPLIT_NONE);
    EXPECT_THROW(set.splitCardsToChineseHands({9}, {}, {}), std::out_of_range);
}

TEST(CardsSetChinese, MoveAndReturnCards) {
    const int A = 10, B = 11, C = 12, D = 13, E = 14;
    CCardsSet set(CCards{A, B, C, D, E});
    set.moveCardToHand(3, 1);
    EXPECT_EQ(set.getSplitMode(), CCardsSet::SPLIT_CHINESE);
    EXPECT_EQ(set.cards(), (CCards{D, A, B, C, E}));
    EXPECT_EQ(set.values(), sizes({0, 1, 0}));
    set.moveCardToHand(4, 0);
    EXPECT_EQ(set.cards(), (CCards{E, D, A, B, C}));
    EXPECT_EQ(set.values(), sizes({1, 1, 0}));
    set.moveCardToHand(2, 2);
    EXPECT_EQ(set.cards(), (CCards{E, D, A, B, C}));
    EXPECT_EQ(set.values(), sizes({1, 1, 1}));
    set.returnCardFromHand(1, 0);
    EXPECT_EQ(set.cards(), (CCards{E, A, B, C, D}));
    EXPECT_EQ(set.values(), sizes({1, 0, 1}));
    set.moveCardToEnd(0);
    EXPECT_EQ(set.cards(), (CCards{A, B, C, D, E}));
    EXPECT_EQ(set.values(), sizes({0, 0, 1}));
}

TEST(CardsSetChinese, MoveOutOfRangeSetsTheGroupsButKeepsTheCards) {
    CCardsSet set = cardsWithGroups({AH, KD}, {1, 1, 0, 0});
    EXPECT_THROW(set.moveCardToEnd(2), std::out_of_range);
    EXPECT_EQ(set.getSplitMode(), CCardsSet::SPLIT_CHINESE);
    EXPECT_EQ(set.values(), sizes({1, 1, 0}));
    EXPECT_EQ(set.cards(), (CCards{AH, KD}));
    EXPECT_THROW(set.moveCardToHand(5, 0), std::out_of_range);
    EXPECT_EQ(set.cards(), (CCards{AH, KD}));
}

// --- rummy groups ------------------------------------------------------------------

TEST(CardsSetSplitByIndexes, Groups) {
    struct Case {
        std::vector<int> indexes;
        CCards cards;
        std::vector<std::uint64_t> groups;
    };
    const Case cases[] = {
        {{2, 0, -1, 1}, {12, 10, 11, 13}, {2, 1, 1}},
        {{}, {10, 11, 12, 13}, {4}},
        {{-1, -1, 3}, {13, 10, 11, 12}, {1, 3}},
        {{0, 1, 2, 3, -1}, {10, 11, 12, 13}, {4}},
    };
    for (const Case& c : cases) {
        CCardsSet set(CCards{10, 11, 12, 13});
        set.splitByIndexes(c.indexes);
        EXPECT_EQ(set.cards(), c.cards);
        EXPECT_EQ(set.values(), c.groups);
        EXPECT_EQ(set.getSplitMode(), CCardsSet::SPLIT_FREE);
    }
}

TEST(CardsSetSplitByIndexes, ErrorsKeepTheCards) {
    CCardsSet set(CCards{AH, KD});
    try {
        set.splitByIndexes({0, 0, 1});
        FAIL() << "no exception";
    } catch (const tvl::base::ELogicError& e) {
        EXPECT_STREQ(e.what(), "Cards sizes after split not equals");
    }
    EXPECT_EQ(set.cards(), (CCards{AH, KD}));
    EXPECT_EQ(set.values(), sizes({3}));

    try {
        set.splitByIndexes({5});
        FAIL() << "no exception";
    } catch (const tvl::base::ELogicError& e) {
        EXPECT_STREQ(e.what(), "Card index [0]=5 is out of range 2");
    }
    EXPECT_EQ(set.cards(), (CCards{AH, KD}));
    EXPECT_EQ(set.getSplitMode(), CCardsSet::SPLIT_FREE);
}

}  // namespace cards_set_test
