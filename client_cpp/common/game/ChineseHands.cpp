#include "common/game/ChineseHands.h"

#include "common/game/Combination.h"
#include "common/game/GameParameters.h"
#include "common/game/HandSearch.h"

namespace Poker {

namespace detail_chinese_hands {

CCombination bestOfHand(const CGameParameters& params, const CCards& extraCards, const CCards& hand) {
    CEvaluationInput input(params.m_gameType, hand, extraCards, params.m_maxHoleCardsUsed,
                           params.m_maxBoardCardsUsed, 0);
    return findBestHigh(input);
}

}  // namespace detail_chinese_hands

bool isValidChineseHands(const CGameParameters& params, const CCards& extraCards, const CCardsSet& set) {
    const CCombination front = detail_chinese_hands::bestOfHand(params, extraCards, set.getHandCards(0));
    const CCombination middle = detail_chinese_hands::bestOfHand(params, extraCards, set.getHandCards(1));
    const CCombination back = detail_chinese_hands::bestOfHand(params, extraCards, set.getHandCards(2));
    if (params.m_gameType == 76) {
        // The 2-7 pineapple middle row must stay a high card of ten or lower.
        return CCombination::compare(back, front) > 0 && middle.m_kind == 0 && middle.m_cards[0] < 36;
    }
    return CCombination::compare(back, middle) >= 0 && CCombination::compare(middle, front) >= 0;
}

}  // namespace Poker
