#include "forms/table/TableDialogBetRules.h"

#include <algorithm>

namespace Poker {
namespace forms {

CBetCheck checkBetAmount(std::int32_t action, bool automatic, std::int64_t entered, const CBetFacts& facts,
                         const TFundsText& fundsText, const TVisibleDifference& visible) {
    CBetCheck check;
    std::int64_t least = facts.stepFunds;
    if (action == kActionRaise) least = facts.minRaiseFunds;
    if (action == kActionDoubleBet) least = 2 * facts.stepFunds;
    // The least a player may put in, but never beyond his all-in total.
    check.lower = std::min(facts.roundBet + least, facts.roundBet + facts.stack);
    check.upper = facts.roundBet + facts.maxRaiseFunds;
    check.amount = automatic ? check.lower : (action == kActionDoubleBet ? 2 * entered : entered);
    if (check.amount < 0) return check;

    // What prints like a bound is that bound.
    if (fundsText(check.amount) == fundsText(check.lower)) check.amount = check.lower;
    if (fundsText(check.amount) == fundsText(check.upper)) check.amount = check.upper;

    if (check.amount < check.lower) {
        if (!visible(check.lower - check.amount))
            check.amount = check.lower;
        else {
            check.inRange = false;
            check.correction = check.lower;
        }
    } else if (check.amount > check.upper) {
        if (!visible(check.amount - check.upper))
            check.amount = check.upper;
        else {
            check.inRange = false;
            check.correction = check.upper;
        }
    }
    if (check.inRange) check.allIn = facts.stack + facts.roundBet <= check.amount;
    return check;
}

bool isAllInWithoutAmount(std::int32_t action, std::int64_t entered, const CBetFacts& facts) {
    const std::int64_t total = facts.stack + facts.roundBet;
    switch (action) {
        case kActionCall:
            return total <= facts.maxBet;
        case kActionBet:
        case kActionRaise:
            return total <= entered;
        case kActionDoubleBet:
            return total <= 2 * entered;
        default:
            return false;
    }
}

}  // namespace forms
}  // namespace Poker
