#include "cdm/handhistory/HandDescription.h"

#include "common/game/CardsSet.h"
#include "common/game/Combination.h"
#include "common/game/GameParameters.h"
#include "common/game/HandSearch.h"

namespace Poker {
namespace cdm {

using tvl::base::CStringUtf8;

namespace detail_hand_description {

const char* const kRankChars = "23456789TJQKA";

}  // namespace detail_hand_description

namespace hdesc = detail_hand_description;

CStringUtf8 cardText(int code) {
    if (code == Poker::CCardsSet::HIDDEN_CARD) return CStringUtf8("##");
    CStringUtf8 text;
    const int rank = code / 4;
    if (code >= 0 && rank < 13) text += hdesc::kRankChars[rank];
    text += Poker::suitLetter(((code % 4) + 4) % 4);
    return text;
}

CStringUtf8 cardsText(const std::vector<int>& codes) {
    CStringUtf8 text("[");
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (i) text += " ";
        text += cardText(codes[i]);
    }
    text += "]";
    return text;
}

CStringUtf8 describeBestHand(const Poker::CGameParameters& rules, const std::vector<int>& hole,
                             const std::vector<int>& board, std::int32_t lowestCard) {
    Poker::CEvaluationInput input(rules.m_gameType, hole, board, rules.m_maxHoleCardsUsed, rules.m_maxBoardCardsUsed,
                                  lowestCard);
    return Poker::findBestHigh(input).getDescription();
}

}  // namespace cdm
}  // namespace Poker
