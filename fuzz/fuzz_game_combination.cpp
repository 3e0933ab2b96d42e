// Feeds arbitrary cards to the hand evaluator of every game type, and
// arbitrary text to the combination code reader. Beside memory faults it
// stops on broken invariants: the best hand must compare equal to itself and
// keep its code through a round trip, and two candidates must compare in
// opposite ways when swapped.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/game/Combination.h"
#include "common/game/GameParameters.h"
#include "common/game/HandSearch.h"
#include "tvl/Core/Exception.h"

namespace {

const std::uint32_t kFuzzGameTypes[] = {35, 54, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81,
                                        82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99};

int fuzzSign(int value) { return (value > 0) - (value < 0); }

void checkCandidates(const Poker::CCombination& a, const Poker::CCombination& b) {
    int ab = 0;
    int ba = 0;
    try {
        ab = Poker::CCombination::compare(a, b);
        ba = Poker::CCombination::compare(b, a);
    } catch (const tvl::base::ELogicError&) {
        return;  // hands built from repeated cards may have no suit order
    }
    if (fuzzSign(ab) != -fuzzSign(ba)) std::abort();
}

void searchCards(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return;
    const std::uint32_t gameType = kFuzzGameTypes[data[0] % (sizeof kFuzzGameTypes / sizeof kFuzzGameTypes[0])];
    const std::size_t own = data[1] % 14;
    const Poker::CGameParameters params(gameType);
    Poker::CCards cards;
    for (std::size_t i = 2; i < size && cards.size() < Poker::CEvaluationInput::kMaxEntries; ++i) {
        cards.push_back(data[i] == 0xFF ? -1 : data[i] % 53);
    }
    const std::size_t split = own < cards.size() ? own : cards.size();
    const Poker::CCards ownCards(cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(split));
    const Poker::CCards board(cards.begin() + static_cast<std::ptrdiff_t>(split), cards.end());
    const std::uint64_t maxOwn = params.m_maxHoleCardsUsed == 0 ? 5 : params.m_maxHoleCardsUsed;
    try {
        Poker::CEvaluationInput high(gameType, ownCards, board, maxOwn, params.m_maxBoardCardsUsed, 0);
        const Poker::CCombination best = Poker::findBestHigh(high);
        Poker::CEvaluationInput lowInput(gameType, ownCards, board, maxOwn, params.m_maxBoardCardsUsed, 0);
        const Poker::CCombination low = Poker::findBestLow(lowInput);
        (void)best.getDescription();
        (void)low.getDescription();
        (void)best.getSignificantCards();
        bool selfEqual = true;
        try {
            selfEqual = Poker::CCombination::compare(best, best) == 0;
        } catch (const tvl::base::ELogicError&) {
        }
        if (!selfEqual) std::abort();
        const Poker::CCombination back(best.getCode());
        if (std::string(back.getCode().c_str()) != std::string(best.getCode().c_str())) std::abort();
        Poker::CEvaluationInput pairs(gameType, ownCards, board, maxOwn, params.m_maxBoardCardsUsed, 0);
        const std::vector<Poker::CCombination> all = Poker::findAllOfKind(pairs, 1 + data[1] % 9, false);
        for (std::size_t i = 1; i < all.size() && i < 8; ++i) checkCandidates(all[i - 1], all[i]);
    } catch (const tvl::base::ELogicError&) {
        // Refused input (too many cards, or a part that cannot hold them).
    }
}

void readCode(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (text.find('\0') != std::string::npos) return;
    try {
        const Poker::CCombination combination{tvl::base::CStringUtf8(text.c_str())};
        (void)combination.getDescription();
        (void)combination.getShowOrderCards();
    } catch (const tvl::base::EException&) {
        // A code with more cards than its part, or text that is not UTF-8.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    if (data[0] & 0x80) {
        readCode(data + 1, size - 1);
    } else {
        searchCards(data + 1, size - 1);
    }
    return 0;
}
