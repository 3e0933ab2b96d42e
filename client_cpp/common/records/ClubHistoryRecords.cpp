#include "common/records/ClubHistoryRecords.h"

#include "common/records/RecordKeys.h"
#include "common/records/RecordRowList.h"

namespace Poker {

using tvl::base::CStringUtf8;

const CRecordLayout& CClubPlayerHistoryInfoForTable::layout() {
    using C = CClubPlayerHistoryInfoForTable;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::tableId, ECodec::U32)
        .wire(&C::tableName, ECodec::Text)
        .wire(&C::clubId, ECodec::U32)
        .wire(&C::clubName, ECodec::Text)
        .wire(&C::gameType, ECodec::I8)
        .wire(&C::lowBet, ECodec::I64)
        .wire(&C::highBet, ECodec::I64)
        .wire(&C::startedStamp, ECodec::Text)
        .wire(&C::endedStamp, ECodec::Text)
        .wire(&C::toTable, ECodec::I64)
        .wire(&C::commission, ECodec::I64)
        .wire(&C::fromTable, ECodec::I64)
        .wire(&C::potType, ECodec::I8)
        .wire(&C::moneyType, ECodec::I8)
        .wire(&C::sumRake, ECodec::I64)
        .lit("CClubPlayerHistoryInfoForTable( ")
        .text("tableId=", &C::tableId)
        .text(", tableName=", &C::tableName)
        .text(", clubId=", &C::clubId)
        .text(", clubName=", &C::clubName)
        .key(", gameType=", &C::gameType, EKeyTable::GameType)
        .text(", lowBet=", &C::lowBet)
        .text(", highBet=", &C::highBet)
        .text(", startedStamp=", &C::startedStamp)
        .text(", endedStamp=", &C::endedStamp)
        .text(", toTable=", &C::toTable)
        .text(", commission=", &C::commission)
        .text(", fromTable=", &C::fromTable)
        .key(", potType=", &C::potType, EKeyTable::PotType)
        .key(", moneyType=", &C::moneyType, EKeyTable::MoneyType)
        .text(", sumRake=", &C::sumRake)
        .lit(")")
        .build();
    return s;
}

// Opens with the table row's class name, as the servers' logs have it.
const CRecordLayout& CClubPlayerHistoryInfoForTournament::layout() {
    using C = CClubPlayerHistoryInfoForTournament;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::tournamentId, ECodec::U32)
        .wire(&C::tournamentName, ECodec::Text)
        .wire(&C::clubId, ECodec::U32)
        .wire(&C::clubName, ECodec::Text)
        .wire(&C::gameType, ECodec::I8)
        .wire(&C::potType, ECodec::I8)
        .wire(&C::startedStamp, ECodec::Text)
        .wire(&C::endedStamp, ECodec::Text)
        .wire(&C::buyin, ECodec::I64)
        .wire(&C::moneyType, ECodec::I8)
        .wire(&C::place, ECodec::I32)
        .wire(&C::tournamentType, ECodec::I8)
        .wire(&C::entryFee, ECodec::I64)
        .wire(&C::sumRebuyFee, ECodec::I64)
        .wire(&C::sumAddonFee, ECodec::I64)
        .wire(&C::commission, ECodec::I64)
        .wire(&C::mainPrizeAmount, ECodec::I64)
        .wire(&C::secondPrizeAmount, ECodec::I64)
        .wire(&C::bountyPrizeAmount, ECodec::I64)
        .wire(&C::bountyKnockoutWinnerReward, ECodec::I64)
        .wire(&C::ticketPrice, ECodec::I64)
        .wire(&C::sumAddon, ECodec::I64)
        .wire(&C::sumRebuy, ECodec::I64)
        .wire(&C::bountyKnockoutValue, ECodec::I64)
        .lit("CClubPlayerHistoryInfoForTable( ")
        .text("tournamentId=", &C::tournamentId)
        .text(", tournamentName=", &C::tournamentName)
        .text(", clubId=", &C::clubId)
        .text(", clubName=", &C::clubName)
        .key(", gameType=", &C::gameType, EKeyTable::GameType)
        .key(", potType=", &C::potType, EKeyTable::PotType)
        .text(", startedStamp=", &C::startedStamp)
        .text(", endedStamp=", &C::endedStamp)
        .text(", buyin=", &C::buyin)
        .key(", moneyType=", &C::moneyType, EKeyTable::MoneyType)
        .text(", place=", &C::place)
        .dec(", tournamentType=", &C::tournamentType)
        .text(", entryFee=", &C::entryFee)
        .text(", sumRebuyFee=", &C::sumRebuyFee)
        .text(", sumAddonFee=", &C::sumAddonFee)
        .text(", commission=", &C::commission)
        .text(", mainPrizeAmount=", &C::mainPrizeAmount)
        .text(", secondPrizeAmount=", &C::secondPrizeAmount)
        .text(", bountyPrizeAmount=", &C::bountyPrizeAmount)
        .text(", bountyKnockoutWinnerReward=", &C::bountyKnockoutWinnerReward)
        .text(", ticketPrice=", &C::ticketPrice)
        .text(", sumAddon=", &C::sumAddon)
        .text(", sumRebuy=", &C::sumRebuy)
        .text(", bountyKnockoutValue=", &C::bountyKnockoutValue)
        .lit(")")
        .build();
    return s;
}

const CRecordLayout& CClubOwnerHistoryPlayerInfoForTable::layout() {
    using C = CClubOwnerHistoryPlayerInfoForTable;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::playerId, ECodec::U32)
        .wire(&C::playerNick, ECodec::Text)
        .wire(&C::toTable, ECodec::I64)
        .wire(&C::commission, ECodec::I64)
        .wire(&C::fromTable, ECodec::I64)
        .wire(&C::startedStamp, ECodec::Text)
        .wire(&C::endedStamp, ECodec::Text)
        .wire(&C::avatarId, ECodec::U32)
        .wire(&C::displayName, ECodec::Text)
        .wire(&C::sumRake, ECodec::I64)
        .wire(&C::sumHands, ECodec::U32)
        .wire(&C::sumIns, ECodec::I64)
        .wire(&C::sumOnTable, ECodec::I64)
        .wire(&C::sumBuyIn, ECodec::I64)
        .wire(&C::sumIsVpip, ECodec::U32, Gate::from(219), Closed::value(0))
        .lit("CClubPlayerHandHistoryPlayerInfoForTable(")
        .text("playerId=", &C::playerId)
        .text(", playerNick=", &C::playerNick)
        .text(", toTable=", &C::toTable)
        .text(", commission=", &C::commission)
        .text(", fromTable=", &C::fromTable)
        .text(", startedStamp=", &C::startedStamp)
        .text(", endedStamp=", &C::endedStamp)
        .text(", avatarId=", &C::avatarId)
        .text(", displayName=", &C::displayName)
        .text(", sumRake=", &C::sumRake)
        .text(", sumHands=", &C::sumHands)
        .text(", sumIns=", &C::sumIns)
        .text(", sumOnTable=", &C::sumOnTable)
        .text(", sumBuyIn=", &C::sumBuyIn)
        .text(", sumIsVpip=", &C::sumIsVpip, Gate::from(219))
        .lit(")")
        .build();
    return s;
}

const CRecordLayout& CClubOwnerHistoryPlayerInfoForTournament::layout() {
    using C = CClubOwnerHistoryPlayerInfoForTournament;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::playerId, ECodec::U32)
        .wire(&C::playerNick, ECodec::Text)
        .wire(&C::avatarId, ECodec::U32)
        .wire(&C::displayName, ECodec::Text)
        .wire(&C::finishedStamp, ECodec::Text)
        .wire(&C::place, ECodec::U32)
        .wire(&C::sumHands, ECodec::U32)
        .wire(&C::finishStack, ECodec::I64)
        .wire(&C::buyIn, ECodec::I64)
        .wire(&C::commission, ECodec::I64)
        .wire(&C::entryFee, ECodec::I64)
        .wire(&C::bountyKnockoutValue, ECodec::I64)
        .wire(&C::numberAddon, ECodec::U32)
        .wire(&C::sumAddon, ECodec::I64)
        .wire(&C::sumAddonFee, ECodec::I64)
        .wire(&C::numberRebuy, ECodec::U32)
        .wire(&C::sumRebuy, ECodec::I64)
        .wire(&C::sumRebuyFee, ECodec::I64)
        .wire(&C::mainPrizeAmount, ECodec::I64)
        .wire(&C::secondPrizeAmount, ECodec::I64)
        .wire(&C::bountyPrizeAmount, ECodec::I64)
        .wire(&C::bountyKnockoutWinnerReward, ECodec::I64)
        .wire(&C::ticketPrice, ECodec::I64)
        .lit("CClubPlayerHandHistoryPlayerInfoForTournament(")
        .text("playerId=", &C::playerId)
        .text(", playerNick=", &C::playerNick)
        .text(", avatarId=", &C::avatarId)
        .text(", displayName=", &C::displayName)
        .text(", finishedStamp=", &C::finishedStamp)
        .text(", place=", &C::place)
        .text(", sumHands=", &C::sumHands)
        .text(", finishStack=", &C::finishStack)
        .text(", buyIn=", &C::buyIn)
        .text(", commission=", &C::commission)
        .text(", entryFee=", &C::entryFee)
        .text(", bountyKnockoutValue=", &C::bountyKnockoutValue)
        .text(", numberAddon=", &C::numberAddon)
        .text(", sumAddon=", &C::sumAddon)
        .text(", sumAddonFee=", &C::sumAddonFee)
        .text(", numberRebuy=", &C::numberRebuy)
        .text(", sumRebuy=", &C::sumRebuy)
        .text(", sumRebuyFee=", &C::sumRebuyFee)
        .text(", mainPrizeAmount=", &C::mainPrizeAmount)
        .text(", secondPrizeAmount=", &C::secondPrizeAmount)
        .text(", bountyPrizeAmount=", &C::bountyPrizeAmount)
        .text(", bountyKnockoutWinnerReward=", &C::bountyKnockoutWinnerReward)
        .text(", ticketPrice=", &C::ticketPrice)
        .lit(")")
        .build();
    return s;
}

// The owner rows keep a little code of their own for the list of player rows
// that ends their wire form and their text.

const CRecordLayout& CClubOwnerHistoryInfoForTable::layout() {
    using C = CClubOwnerHistoryInfoForTable;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::tableId, ECodec::U32)
        .wire(&C::tableName, ECodec::Text)
        .wire(&C::clubId, ECodec::U32)
        .wire(&C::clubName, ECodec::Text)
        .wire(&C::gameType, ECodec::I8)
        .wire(&C::lowBet, ECodec::I64)
        .wire(&C::highBet, ECodec::I64)
        .wire(&C::sumToTable, ECodec::I64)
        .wire(&C::sumFromTable, ECodec::I64)
        .wire(&C::sumCommission, ECodec::I64)
        .wire(&C::resumeStamp, ECodec::Text)
        .wire(&C::playTimeLimit, ECodec::U32)
        .wire(&C::potType, ECodec::I8)
        .wire(&C::moneyType, ECodec::I8)
        .wire(&C::endedStamp, ECodec::Text)
        .wire(&C::sumRake, ECodec::I64)
        .wire(&C::sumInsurance, ECodec::I64)
        .wire(&C::sumBuyIn, ECodec::I64)
        .wire(&C::sumOnTable, ECodec::I64, Gate::from(201), Closed::value(0))
        // The text up to the number of player rows.
        .lit("CClubPlayerHistoryInfoForTable( ")
        .text("tableId=", &C::tableId)
        .text(", tableName=", &C::tableName)
        .text(", clubId=", &C::clubId)
        .text(", clubName=", &C::clubName)
        .key(", gameType=", &C::gameType, EKeyTable::GameType)
        .text(", lowBet=", &C::lowBet)
        .text(", highBet=", &C::highBet)
        .text(", sumToTable=", &C::sumToTable)
        .text(", sumFromTable=", &C::sumFromTable)
        .text(", sumCommission=", &C::sumCommission)
        .text(", resumeStamp=", &C::resumeStamp)
        .text(", playTimeLimit=", &C::playTimeLimit)
        .build();
    return s;
}

const CRecordLayout& CClubOwnerHistoryInfoForTable::textTail() {
    using C = CClubOwnerHistoryInfoForTable;
    static const CRecordLayout s = CRecordDecl<C>()
        .key(", potType=", &C::potType, EKeyTable::PotType)
        .key(", moneyType=", &C::moneyType, EKeyTable::MoneyType)
        .text(", endedStamp=", &C::endedStamp)
        .text(", sumRake=", &C::sumRake)
        .text(", sumInsurance=", &C::sumInsurance)
        .text(", sumBuyIn=", &C::sumBuyIn)
        .text(", sumOnTable=", &C::sumOnTable, Gate::from(201))
        .build();
    return s;
}

void CClubOwnerHistoryInfoForTable::write(COutStream& stream) const {
    layout().write(this, stream);
    rowlist::write(stream, playersInfo);
}

void CClubOwnerHistoryInfoForTable::read(CInStream& stream) {
    layout().read(this, stream);
    if (stream.hasError()) return;
    rowlist::read(stream, playersInfo);
}

std::uint64_t CClubOwnerHistoryInfoForTable::size(std::uint32_t protocolVersion) const {
    return layout().size(this, protocolVersion) + rowlist::size(playersInfo, protocolVersion);
}

CStringUtf8 CClubOwnerHistoryInfoForTable::toString(std::uint32_t protocolVersion) const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    layout().appendText(this, protocolVersion, out);
    out += ", playersInfoSize=";
    out += CStringUtf8::fromUInt64(playersInfo.size(), 10);
    textTail().appendText(this, protocolVersion, out);
    rowlist::appendBlock(out, playersInfo, protocolVersion);
    out += " )";
    return out;
}

bool CClubOwnerHistoryInfoForTable::operator==(const CClubOwnerHistoryInfoForTable& other) const {
    return layout().equals(this, &other) && playersInfo == other.playersInfo;
}

const CRecordLayout& CClubOwnerHistoryInfoForTournament::layout() {
    using C = CClubOwnerHistoryInfoForTournament;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::tournamentId, ECodec::U32)
        .wire(&C::tournamentName, ECodec::Text)
        .wire(&C::clubId, ECodec::U32)
        .wire(&C::clubName, ECodec::Text)
        .wire(&C::gameType, ECodec::I8)
        .wire(&C::potType, ECodec::I8)
        .wire(&C::moneyType, ECodec::I8)
        .wire(&C::startedStamp, ECodec::Text)
        .wire(&C::endedStamp, ECodec::Text)
        .wire(&C::tourType, ECodec::I8)
        .wire(&C::initialFunds, ECodec::I64)
        .wire(&C::sumBuyIn, ECodec::I64)
        .wire(&C::sumCommission, ECodec::I64)
        .wire(&C::sumEntryFee, ECodec::I64)
        .wire(&C::sumBountyKnockoutValue, ECodec::I64)
        .wire(&C::sumNumberAddon, ECodec::U32)
        .wire(&C::sumAddon, ECodec::I64)
        .wire(&C::sumAddonFee, ECodec::I64)
        .wire(&C::sumNumberRebuy, ECodec::U32)
        .wire(&C::sumRebuy, ECodec::I64)
        .wire(&C::sumRebuyFee, ECodec::I64)
        .wire(&C::sumMainPrizeAmount, ECodec::I64)
        .wire(&C::sumSecondPrizeAmount, ECodec::I64)
        .wire(&C::sumBountyPrizeAmount, ECodec::I64)
        .wire(&C::sumBountyKnockoutWinnerReward, ECodec::I64)
        .wire(&C::sumTicketPrice, ECodec::I64)
        // The text up to the player block; the tournament type prints
        // before the times.
        .lit("CClubPlayerHistoryInfoForTable( ")
        .text("tournamentId=", &C::tournamentId)
        .text(", tournamentName=", &C::tournamentName)
        .text(", clubId=", &C::clubId)
        .text(", clubName=", &C::clubName)
        .key(", gameType=", &C::gameType, EKeyTable::GameType)
        .key(", potType=", &C::potType, EKeyTable::PotType)
        .key(", moneyType=", &C::moneyType, EKeyTable::MoneyType)
        .key(", tourType=", &C::tourType, EKeyTable::TournamentType)
        .text(", startedStamp=", &C::startedStamp)
        .text(", endedStamp=", &C::endedStamp)
        .text(", initialFunds=", &C::initialFunds)
        .text(", sumBuyIn=", &C::sumBuyIn)
        .text(", sumCommission=", &C::sumCommission)
        .text(", sumEntryFee=", &C::sumEntryFee)
        .text(", sumBountyKnockoutValue=", &C::sumBountyKnockoutValue)
        .text(", sumNumberAddon=", &C::sumNumberAddon)
        .text(", sumAddon=", &C::sumAddon)
        .text(", sumAddonFee=", &C::sumAddonFee)
        .text(", sumNumberRebuy=", &C::sumNumberRebuy)
        .text(", sumRebuy=", &C::sumRebuy)
        .text(", sumRebuyFee=", &C::sumRebuyFee)
        .text(", sumMainPrizeAmount=", &C::sumMainPrizeAmount)
        .text(", sumSecondPrizeAmount=", &C::sumSecondPrizeAmount)
        .text(", sumBountyPrizeAmount=", &C::sumBountyPrizeAmount)
        .text(", sumBountyKnockoutWinnerReward=", &C::sumBountyKnockoutWinnerReward)
        .text(", sumTicketPrice=", &C::sumTicketPrice)
        .build();
    return s;
}

void CClubOwnerHistoryInfoForTournament::write(COutStream& stream) const {
    layout().write(this, stream);
    rowlist::write(stream, playersInfo);
}

void CClubOwnerHistoryInfoForTournament::read(CInStream& stream) {
    layout().read(this, stream);
    if (stream.hasError()) return;
    rowlist::read(stream, playersInfo);
}

std::uint64_t CClubOwnerHistoryInfoForTournament::size(std::uint32_t protocolVersion) const {
    return layout().size(this, protocolVersion) + rowlist::size(playersInfo, protocolVersion);
}

CStringUtf8 CClubOwnerHistoryInfoForTournament::toString(std::uint32_t protocolVersion) const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    layout().appendText(this, protocolVersion, out);
    rowlist::appendBlock(out, playersInfo, protocolVersion);
    out += " )";
    return out;
}

bool CClubOwnerHistoryInfoForTournament::operator==(const CClubOwnerHistoryInfoForTournament& other) const {
    return layout().equals(this, &other) && playersInfo == other.playersInfo;
}

}  // namespace Poker
