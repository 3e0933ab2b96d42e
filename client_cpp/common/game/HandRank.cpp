#include "common/game/HandRank.h"

#include <cstddef>
#include <cstdint>

#include "common/game/HandSearch.h"

namespace Poker {
namespace detail_hand_rank {

namespace {

// Where each kind stands in the order of hands, by evaluate rules: 1 puts
// three of a kind above a straight and a flush above a full house, 2 only
// the flush above the full house.
constexpr std::uint32_t kKindOrder[3][10] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
    {0, 1, 2, 4, 3, 6, 5, 7, 8, 9},
    {0, 1, 2, 3, 4, 6, 5, 7, 8, 9},
};

constexpr int kAce = 12;

inline int highest(std::uint32_t mask) { return 31 - __builtin_clz(mask); }
inline std::uint32_t bit(int rank) { return 1u << rank; }

}  // namespace

// The cards of a hand as rank masks and counts per suit.
// Kept in two registers rather than arrays: the cards of one suit would
// otherwise update the same memory one after the other.
struct SSuits {
    std::uint64_t masks = 0;   // 16 bits a suit, a bit a rank
    std::uint32_t counts = 0;  // 8 bits a suit

    void add(int card) {
        masks |= std::uint64_t{1} << (((card & 3) << 4) | (card >> 2));
        counts += 1u << ((card & 3) << 3);
    }
    void add(const SSuits& other) {
        masks |= other.masks;
        counts += other.counts;
    }
    std::uint32_t mask(int suit) const { return static_cast<std::uint32_t>(masks >> (suit << 4)) & 0x1FFFu; }
    int count(int suit) const { return static_cast<int>((counts >> (suit << 3)) & 0xFFu); }
};

namespace {

bool rankedDirectly(std::uint32_t gameType) {
    switch (gameType) {
        case 72: case 54: case 90: case 74:            // hold'em family and pineapple
        case 79: case 80: case 88: case 71:            // omaha, and the high half of hi-lo
        case 91: case 93: case 89:                     // six-card omaha, courchevel
        case 83: case 84:                              // stud, and the high half of hi-lo
            return true;
        default:
            return false;
    }
}

// Sorts five entry indices as the search orders their cards: higher rank
// first, equal ranks in the order they were given.
void sortPicked(const CEvaluationInput& input, int* picked) {
    int keys[5];
    for (int i = 0; i < 5; ++i) keys[i] = ((input.m_entries[picked[i]].card >> 2) << 5) | (31 - picked[i]);
    for (int i = 1; i < 5; ++i) {
        const int key = keys[i];
        int j = i;
        for (; j > 0 && keys[j - 1] < key; --j) keys[j] = keys[j - 1];
        keys[j] = key;
    }
    for (int i = 0; i < 5; ++i) picked[i] = 31 - (keys[i] & 31);
}

void fill(const CEvaluationInput& input, const int* picked, int kind, CCombination& best) {
    best.m_kind = kind;
    best.m_isLow = false;
    for (std::size_t i = 0; i < CCombination::kSlots; ++i) best.m_cards[i] = input.m_entries[picked[i]].card;
}

// The mask without its `drop` (0 to 2) lowest bits.
template <typename TMask>
inline TMask dropLowest(TMask mask, int drop) {
    const TMask one = mask & (mask - 1);
    const TMask two = one & (one - 1);
    return drop == 0 ? mask : drop == 1 ? one : two;
}

// The highest bit of a non-zero mask, alone.
inline std::uint64_t topBit(std::uint64_t mask) { return std::uint64_t{1} << (63 - __builtin_clzll(mask)); }

// The lowest bit of each rank's four bits, over the thirteen ranks, and the
// four bits of all ranks.
constexpr std::uint64_t kNibbleLows = 0x1111111111111u;
constexpr std::uint64_t kRankNibbles = 0xFFFFFFFFFFFFFu;

// A card's unit among the counts, looked up rather than shifted into
// place: four bits a rank (bits 0 to 51) and, above them, three bits a suit
// (bits 52 to 63); seven cards fit in either. A code from 52 to 63 is no
// card and counts nothing.
constexpr int kSuitCountsAt = 52;

struct SCountUnits {
    std::uint64_t of[64] = {};
    constexpr SCountUnits() {
        for (int card = 0; card < 52; ++card)
            of[card] = (std::uint64_t{1} << (card & 0x3C)) | (std::uint64_t{1} << (kSuitCountsAt + 3 * (card & 3)));
    }
};
constexpr SCountUnits kCountUnits;

// The five ranks of the best straight of a rank mask, or 0. The mask is
// moved up one place with the ace copied below the lowest rank, so that one
// run test finds the ace-low straight too.
inline std::uint32_t straightRanks(std::uint32_t mask, int lowestRank) {
    const std::uint32_t x = (mask << 1) | (((mask >> kAce) & 1u) << lowestRank);
    const std::uint32_t runs = x & (x >> 1) & (x >> 2) & (x >> 3) & (x >> 4);
    if (runs == 0) return 0;
    const int start = highest(runs);
    if (start == lowestRank) return (0xFu << lowestRank) | bit(kAce);
    return 0x1Fu << (start - 1);
}

// The best straight of a set of ranks, both given as the lowest bit of
// each rank's four bits; 0 for none. As with the compact masks, the ranks
// move up one place with the ace copied below the lowest rank.
inline std::uint64_t straightNibbles(std::uint64_t ranks, int lowestRank) {
    const std::uint64_t x = (ranks << 4) | (((ranks >> (4 * kAce)) & 1u) << (4 * lowestRank));
    const std::uint64_t runs = x & (x >> 4) & (x >> 8) & (x >> 12) & (x >> 16);
    if (runs == 0) return 0;
    const std::uint64_t start = topBit(runs);
    if (start == std::uint64_t{1} << (4 * lowestRank))
        return (std::uint64_t{0x1111} << (4 * lowestRank)) | (std::uint64_t{1} << (4 * kAce));
    return (start >> 4) * 0x11111u;
}

// Ace, king, queen, jack and ten, in that form.
constexpr std::uint64_t kRoyalNibbles = std::uint64_t{0x11111} << 32;

// Any five of five to seven cards, ranked at once from rank and suit masks.
// Of equal hands the search keeps the first it meets: for each rank the
// cards given first. So each card is filed at rank * 4 + 3 - n, n counting
// the cards of its rank given before it; the hand is then a set of those
// places (for each rank it uses, the top places of that rank's four), and
// reading the set from the top gives the cards in the search's order:
// higher rank first, equal ranks in the order given. Answers false for a
// repeated card or one outside the deck, which the search ranks instead.
template <int Count>
bool rankAnyFive(const CEvaluationInput& input, int lowestRank, CCombination& best) {
    constexpr int count = Count;
    std::int8_t byPlace[64];
    std::uint64_t held = 0;    // a bit a card, four bits a rank
    std::uint64_t counts = 0;  // 4 bits a rank, then 3 bits a suit
    int allBits = 0;  // a code below 0 or above 63 shows beyond the low six bits
    for (int i = 0; i < count; ++i) {
        const int card = input.m_entries[i].card;
        allBits |= card;
        held |= std::uint64_t{1} << (card & 63);
        const int shift = card & 0x3C;  // four bits a rank
        const int before = static_cast<int>((counts >> shift) & 15u);
        counts += kCountUnits.of[card & 63];
        byPlace[((shift | 3) - before) & 63] = static_cast<std::int8_t>(card);
    }
    // Codes 52 to 63 and the ranks below the deck's lowest are no cards.
    const std::uint64_t outsideDeck = ~kRankNibbles | ((std::uint64_t{1} << (4 * lowestRank)) - 1);
    // A card given twice leaves fewer cards of its rank in the set than
    // were counted one by one; the set's four bits a rank are counted at
    // once.
    std::uint64_t heldPerRank = held - ((held >> 1) & 0x5555555555555555u);
    heldPerRank = (heldPerRank & 0x3333333333333333u) + ((heldPerRank >> 2) & 0x3333333333333333u);
    const bool repeated = ((heldPerRank ^ counts) & kRankNibbles) != 0;
    if (repeated || (allBits & ~63) != 0 || (held & outsideDeck) != 0) return false;

    // A suit of five or more: with at most seven cards no four of a kind or
    // full house can be made beside it, so it is the hand. A count of five
    // to seven has its top bit and one of the two below it.
    const std::uint32_t suitCounts = static_cast<std::uint32_t>(counts >> kSuitCountsAt);
    const std::uint32_t flushes = (suitCounts >> 2) & (suitCounts | (suitCounts >> 1)) & 0x249u;  // bit 0 of each count
    if (flushes != 0) {
        const int suit = __builtin_ctz(flushes) / 3;
        // The suit's cards, a bit at the lowest of each rank's four bits.
        std::uint64_t ranks = (held >> suit) & kNibbleLows;
        const std::uint64_t straight = straightNibbles(ranks, lowestRank);
        int kind = 5;
        if (straight != 0) {
            ranks = straight;
            kind = straight == kRoyalNibbles ? 9 : 8;
        } else {
            ranks = dropLowest(ranks, static_cast<int>((suitCounts >> (3 * suit)) & 7u) - 5);
        }
        best.m_kind = kind;
        best.m_isLow = false;
        // From the lowest rank up, into the slots from the last.
        for (std::size_t slot = CCombination::kSlots; slot-- > 0;) {
            best.m_cards[slot] = __builtin_ctzll(ranks) + suit;
            ranks &= ranks - 1;
        }
        return true;
    }

    // The rank counts, read as masks of whole ranks: a bit at the lowest bit
    // of each rank's four, for the ranks held at least once, twice, three
    // times and four times. Kept in that spread form, a mask times 8 (12,
    // 14, 15) is at once the top place (two, three, four places) of each of
    // its ranks.
    const std::uint64_t rankCounts = counts & kRankNibbles;
    const std::uint64_t b0 = rankCounts & kNibbleLows;
    const std::uint64_t b1 = (rankCounts >> 1) & kNibbleLows;
    const std::uint64_t b2 = (rankCounts >> 2) & kNibbleLows;
    const std::uint64_t any = b0 | b1 | b2;
    const std::uint64_t twoOrMore = b1 | b2;
    const std::uint64_t threeOrMore = (b0 & b1) | b2;
    const std::uint64_t four = b2;

    // The places taken: four bits a rank, 8 for the first card of a rank,
    // 12 for the first two, 14 for three, 15 for four.
    std::uint64_t places = 0;
    int kind = 0;
    if (four != 0) {
        const std::uint64_t q = topBit(four);
        places = q * 15 + topBit(any & ~q) * 8;
        kind = 7;
    } else if (threeOrMore != 0) {
        const std::uint64_t t = topBit(threeOrMore);
        const std::uint64_t pairs = twoOrMore & ~t;
        std::uint64_t straight = 0;
        if (pairs == 0 && best.m_evaluateRules != 1) straight = straightNibbles(any, lowestRank);
        if (pairs != 0) {
            places = t * 14 + topBit(pairs) * 12;
            kind = 6;
        } else if (straight != 0) {  // with rules 1 three of a kind ranks above a straight
            places = straight * 8;
            kind = 4;
        } else {
            places = t * 14 + dropLowest(any & ~t, count - 5) * 8;
            kind = 3;
        }
    } else if (const std::uint64_t straight = straightNibbles(any, lowestRank)) {
        places = straight * 8;
        kind = 4;
    } else {
        // Two pairs at most play; a third, the lowest, can give a kicker.
        const std::uint64_t withoutLowest = twoOrMore & (twoOrMore - 1);
        const bool third = (withoutLowest & (withoutLowest - 1)) != 0;
        const std::uint64_t pairs = third ? withoutLowest : twoOrMore;
        const std::uint64_t kickers = dropLowest(any & ~pairs, count - 5 - (third ? 1 : 0));
        places = pairs * 12 + kickers * 8;
        kind = (pairs != 0 ? 1 : 0) + ((pairs & (pairs - 1)) != 0 ? 1 : 0);
    }
    best.m_kind = kind;
    best.m_isLow = false;
    // From the lowest place up, into the slots from the last: clearing the
    // lowest bit does not wait for the bit search.
    for (std::size_t slot = CCombination::kSlots; slot-- > 0;) {
        best.m_cards[slot] = byPlace[__builtin_ctzll(places)];
        places &= places - 1;
    }
    return true;
}

// The choices of `used` of the `count` cards at `indexes`, as entry index
// lists and suit masks, in the order the search meets them.
struct SChoices {
    static constexpr int kMax = 70;  // 8 choose 4
    SSuits suits[kMax];
    int indexes[kMax][5];
    int size = 0;
};

void choose(const CEvaluationInput& input, const int* indexes, int count, int used, SChoices& out) {
    out.size = 0;
    if (used == 0) {
        out.suits[0] = SSuits();
        out.size = 1;
        return;
    }
    // The lowest positions first, as the search's recursion takes them.
    int at[5];
    for (int i = 0; i < used; ++i) at[i] = i;
    while (out.size < SChoices::kMax) {
        SSuits& suits = out.suits[out.size];
        suits = SSuits();
        for (int i = 0; i < used; ++i) {
            out.indexes[out.size][i] = indexes[at[i]];
            suits.add(input.m_entries[indexes[at[i]]].card);
        }
        ++out.size;
        int k = used - 1;
        while (k >= 0 && at[k] == count - used + k) --k;
        if (k < 0) break;
        ++at[k];
        for (int j = k + 1; j < used; ++j) at[j] = at[j - 1] + 1;
    }
}

// The order value of exactly five distinct valid cards (larger is better,
// for the kind order given): the kind's place above a key that orders hands
// of one kind as the comparison does. A set of distinct kickers orders as
// its rank mask does, so the masks serve as keys.
inline std::uint32_t valueOfFive(const SSuits& hand, int lowestRank, const std::uint32_t* order, int& kind) {
    const std::uint32_t s0 = hand.mask(0), s1 = hand.mask(1), s2 = hand.mask(2), s3 = hand.mask(3);
    const std::uint32_t any = s0 | s1 | s2 | s3;
    const std::uint32_t twoOrMore = (s0 & (s1 | s2 | s3)) | (s1 & (s2 | s3)) | (s2 & s3);
    const std::uint32_t threeOrMore = ((s0 & s1) & (s2 | s3)) | ((s2 & s3) & (s0 | s1));
    const std::uint32_t four = s0 & s1 & s2 & s3;
    std::uint32_t key = 0;
    if (four != 0) {
        const int q = highest(four);
        kind = 7;
        key = (static_cast<std::uint32_t>(q) << 4) | static_cast<std::uint32_t>(highest(any & ~bit(q)));
    } else if (threeOrMore != 0) {
        const int t = highest(threeOrMore);
        const std::uint32_t pair = twoOrMore & ~bit(t);
        if (pair != 0) {
            kind = 6;
            key = (static_cast<std::uint32_t>(t) << 4) | static_cast<std::uint32_t>(highest(pair));
        } else {
            kind = 3;
            key = (static_cast<std::uint32_t>(t) << 13) | (any & ~bit(t));
        }
    } else if (twoOrMore != 0) {
        const bool twoPairs = highest(twoOrMore) != __builtin_ctz(twoOrMore);
        kind = twoPairs ? 2 : 1;
        key = ((twoPairs ? twoOrMore : static_cast<std::uint32_t>(highest(twoOrMore))) << 13) | (any & ~twoOrMore);
    } else {
        // Five ranks: a flush (one suit holds all five cards) or a straight
        // or both, or neither.
        const bool flush = (any == s0) | (any == s1) | (any == s2) | (any == s3);
        const std::uint32_t straight = straightRanks(any, lowestRank);
        if (straight != 0) {
            const bool aceLow = (straight & bit(lowestRank)) != 0 && (straight & bit(kAce)) != 0;
            const int top = aceLow ? lowestRank + 3 : highest(straight);
            kind = flush ? (top == kAce ? 9 : 8) : 4;
            key = static_cast<std::uint32_t>(top);
        } else {
            kind = flush ? 5 : 0;
            key = any;
        }
    }
    return (order[kind] << 28) | key;
}

// Exactly `ownUsed` own and `boardUsed` board cards (omaha: two and three).
bool rankSplit(CEvaluationInput& input, int count, int ownUsed, int boardUsed, int lowestRank, CCombination& best) {
    int own[CEvaluationInput::kMaxEntries];
    int board[CEvaluationInput::kMaxEntries];
    int ownCount = 0;
    int boardCount = 0;
    for (int i = 0; i < count; ++i) {
        const CEvaluationInput::SEntry& entry = input.m_entries[i];
        if (entry.source == 1) own[ownCount++] = i;
        if (entry.source == 2) board[boardCount++] = i;
    }
    if (ownCount > 8 || boardCount > 8 || ownCount < ownUsed || boardCount < boardUsed) return false;
    static thread_local SChoices ownChoices;
    static thread_local SChoices boardChoices;
    choose(input, own, ownCount, ownUsed, ownChoices);
    choose(input, board, boardCount, boardUsed, boardChoices);

    // Of equal hands the search keeps the one whose cards, in its order,
    // come first.
    const auto pickedOf = [&](int o, int b, int* picked) {
        int n = 0;
        for (int i = 0; i < ownUsed; ++i) picked[n++] = ownChoices.indexes[o][i];
        for (int i = 0; i < boardUsed; ++i) picked[n++] = boardChoices.indexes[b][i];
        sortPicked(input, picked);
    };
    const auto firstInSearch = [&input](const int* a, const int* b) {
        for (int i = 0; i < 5; ++i) {
            const int rankA = input.m_entries[a[i]].card >> 2;
            const int rankB = input.m_entries[b[i]].card >> 2;
            if (rankA != rankB) return rankA > rankB;
            if (a[i] != b[i]) return a[i] < b[i];
        }
        return false;
    };
    const std::uint32_t* order = kKindOrder[best.m_evaluateRules];
    bool have = false;
    std::uint32_t bestValue = 0;
    int bestKind = 0;
    int bestOwn = 0;
    int bestBoard = 0;
    // The best's cards in the search's order, sorted only when a tie needs
    // them or at the end.
    int bestPicked[5] = {};
    bool bestPickedKnown = false;
    for (int o = 0; o < ownChoices.size; ++o) {
        for (int b = 0; b < boardChoices.size; ++b) {
            SSuits suits = ownChoices.suits[o];
            suits.add(boardChoices.suits[b]);
            int kind = 0;
            const std::uint32_t value = valueOfFive(suits, lowestRank, order, kind);
            if (have && value < bestValue) continue;
            if (have && value == bestValue) {
                if (!bestPickedKnown) pickedOf(bestOwn, bestBoard, bestPicked);
                bestPickedKnown = true;
                int picked[5];
                pickedOf(o, b, picked);
                if (!firstInSearch(picked, bestPicked)) continue;
                for (int i = 0; i < 5; ++i) bestPicked[i] = picked[i];
            } else {
                bestPickedKnown = false;
            }
            have = true;
            bestValue = value;
            bestKind = kind;
            bestOwn = o;
            bestBoard = b;
        }
    }
    if (!have) return false;
    if (!bestPickedKnown) pickedOf(bestOwn, bestBoard, bestPicked);
    fill(input, bestPicked, bestKind, best);
    return true;
}

// Every card once and within the deck: anything else goes to the general
// search, which ranks it as it always has.
bool allCardsRankable(const CEvaluationInput& input, int count, int lowestRank) {
    std::uint64_t seen = 0;
    for (int i = 0; i < count; ++i) {
        const int card = input.m_entries[i].card;
        if (card < 0 || card > 51 || card / 4 < lowestRank || (seen & (std::uint64_t{1} << card)) != 0) return false;
        seen |= std::uint64_t{1} << card;
    }
    return true;
}

// Kept out of line: the registers it needs would otherwise be saved and
// restored on every call of the common path.
__attribute__((noinline)) bool rankSplitIfRankable(CEvaluationInput& input, int count, int lowestRank,
                                                   CCombination& best) {
    if (input.m_maxOwnUsed + input.m_maxBoardUsed != 5 || !allCardsRankable(input, count, lowestRank)) return false;
    return rankSplit(input, count, static_cast<int>(input.m_maxOwnUsed), static_cast<int>(input.m_maxBoardUsed),
                     lowestRank, best);
}

}  // namespace

bool findBestHighDirect(CEvaluationInput& input, CCombination& best) {
    if (input.m_kindFilter != 0 || input.m_incomplete || !rankedDirectly(input.m_gameType)) return false;
    if (best.m_suitCompareRules != 0 || best.m_evaluateRules > 2 || best.m_lowestCard < 0 || best.m_lowestCard > 23)
        return false;
    const int lowestRank = best.m_lowestCard / 4;
    const int count = static_cast<int>(input.m_cardCount);
    bool done = false;
    if (input.m_ownCount <= input.m_maxOwnUsed && input.m_boardCount <= input.m_maxBoardUsed) {
        switch (count) {
            case 5: done = rankAnyFive<5>(input, lowestRank, best); break;
            case 6: done = rankAnyFive<6>(input, lowestRank, best); break;
            case 7: done = rankAnyFive<7>(input, lowestRank, best); break;
            default: break;
        }
    } else {
        done = rankSplitIfRankable(input, count, lowestRank, best);
    }
    if (done) input.m_noneKept = 0;
    return done;
}

}  // namespace detail_hand_rank
}  // namespace Poker
