#include "common/records/PrizeDistribution.h"

#include <algorithm>

namespace Poker {

const CRecordLayout& CTournamentPrizeDistribution::layout() {
    using C = CTournamentPrizeDistribution;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::placeFrom, ECodec::U32)
        .wire(&C::placeTo, ECodec::U32)
        .wire(&C::mainPrizeAmount, ECodec::I64)
        .wire(&C::mainPrizePercent, ECodec::Text)
        .wire(&C::secondPrizeAmount, ECodec::I64)
        .wire(&C::secondPrizePercent, ECodec::Text)
        .wire(&C::satteliteTicket, ECodec::U8)
        .wire(&C::specialPrize, ECodec::U8)
        .wire(&C::payed, ECodec::U8)
        .wire(&C::fiftyFiftyPrizePer100Chips, ECodec::I64)
        .wire(&C::shootoutRound, ECodec::VarU32)
        .wire(&C::secondPrizeHasToken, ECodec::U8, Gate::from(237), Closed::value(0))
        .wire(&C::tokenPrize, ECodec::U8, Gate::from(242), Closed::value(0))
        .wire(&C::secondPrizeHasGrantTicket, ECodec::U8, Gate::from(252), Closed::value(0))
        .lit("CTournamentPrizeDistribution(")
        .text(" placeFrom=", &C::placeFrom)
        .text(" placeTo=", &C::placeTo)
        .text(" mainPrizeAmount=", &C::mainPrizeAmount)
        .text(" mainPrizePercent=", &C::mainPrizePercent)
        .text(" secondPrizeAmount=", &C::secondPrizeAmount)
        .text(" secondPrizePercent=", &C::secondPrizePercent)
        .text(" satteliteTicket=", &C::satteliteTicket)
        .text(" specialPrize=", &C::specialPrize)
        .text(" payed=", &C::payed)
        .text(" fiftyFiftyPrizePer100Chips=", &C::fiftyFiftyPrizePer100Chips)
        .text(" shootoutRound=", &C::shootoutRound)
        .text(" secondPrizeHasToken=", &C::secondPrizeHasToken)
        .text(" secondPrizeHasGrantTicket=", &C::secondPrizeHasGrantTicket)
        .text(" tokenPrize=", &C::tokenPrize)
        .lit(" )")
        .build();
    return s;
}

const CRecordLayout& CTournamentFuturePrizeDistribution::layout() {
    using C = CTournamentFuturePrizeDistribution;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::playersFrom, ECodec::U32)
        .wire(&C::playersTo, ECodec::U32)
        .wire(&C::numPrizePlaces, ECodec::U32)
        .wire(&C::numTicketPlacesFrom, ECodec::U32)
        .wire(&C::numTicketPlacesTo, ECodec::U32)
        .lit("CTournamentFuturePrizeDistribution(")
        .text("playersFrom=", &C::playersFrom)
        .text(",playersTo=", &C::playersTo)
        .text(",numPrizePlaces=", &C::numPrizePlaces)
        .text(",numTicketPlacesFrom=", &C::numTicketPlacesFrom)
        .text(",numTicketPlacesTo=", &C::numTicketPlacesTo)
        .lit(",)")
        .build();
    return s;
}

bool prizeRowLess(const CTournamentPrizeDistribution& a, const CTournamentPrizeDistribution& b) {
    if (a.placeFrom != b.placeFrom) return a.placeFrom < b.placeFrom;
    return a.mainPrizeAmount > b.mainPrizeAmount;
}

void sortPrizeRows(std::vector<CTournamentPrizeDistribution>& rows) {
    std::sort(rows.begin(), rows.end(), prizeRowLess);
}

}  // namespace Poker
