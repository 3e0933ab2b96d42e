#include "common/records/ClubInfo.h"

#include "common/datetime/DateTime.h"
#include "common/game/Money.h"
#include "common/protocol/Serializer.h"

namespace Poker {

using tvl::base::CStringUtf8;

namespace {

constexpr std::uint32_t kJackpotSumsVersion = 189;
constexpr std::uint32_t kSumInTournamentVersion = 198;
constexpr std::uint32_t kWeekSumsOnTableVersion = 209;
constexpr std::uint32_t kAgentTypeVersion = 247;

}  // namespace

CClubInfo::CClubInfo()
    : createdStamp(nullDateTimeString()),
      unionWeekSumCheckStamp(nullDateTimeString()),
      unionLastWeekSumCheckStamp(nullDateTimeString()) {}

// The declared fields end before the three balance lists, which follow them
// in code of their own.
const CRecordLayout& CClubInfo::layout() {
    using C = CClubInfo;
    const Gate jackpot = Gate::from(kJackpotSumsVersion);
    const Gate tournament = Gate::from(kSumInTournamentVersion);
    const Gate week = Gate::from(kWeekSumsOnTableVersion);
    const Gate agent = Gate::from(kAgentTypeVersion);
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::id, ECodec::U32)
        .wire(&C::name, ECodec::Text)
        .wire(&C::createdStamp, ECodec::Text)
        .wire(&C::groupActivityId, ECodec::U32)
        .wire(&C::ownerPlayerId, ECodec::U32)
        .wire(&C::clubPlayerId, ECodec::U32)
        .wire(&C::tableBuyinCommission, ECodec::F64)
        .wire(&C::tournamentBuyinCommission, ECodec::F64)
        .wire(&C::transferCommission, ECodec::F64)
        .wire(&C::archived, ECodec::U8)
        .wire(&C::searchId, ECodec::U32)
        .wire(&C::numberOfClubMembers, ECodec::U32)
        .wire(&C::numberOfClubTables, ECodec::U32)
        .wire(&C::numberOfClubAndUnionTables, ECodec::U32)
        .wire(&C::numberOfClubTournaments, ECodec::U32)
        .wire(&C::numberOfClubAndUnionTournaments, ECodec::U32)
        .wire(&C::avatarId, ECodec::U32)
        .wire(&C::ownerNick, ECodec::Text)
        .wire(&C::maxTablesPerClub, ECodec::U32)
        .wire(&C::maxTournamentsPerClub, ECodec::U32)
        .wire(&C::lastPlayerActivity, ECodec::Text)
        .wire(&C::playerRole, ECodec::I8)
        .wire(&C::playerAgentType, ECodec::U8, agent, Closed::value(ROLE_NONE))
        .wire(&C::unionId, ECodec::U32)
        .wire(&C::levelIsOn, ECodec::U8)
        .wire(&C::level, ECodec::U32)
        .wire(&C::levelExpirationDate, ECodec::Text)
        .wire(&C::unionSumToTable, ECodec::I64)
        .wire(&C::unionSumCommission, ECodec::I64)
        .wire(&C::unionSumFromTable, ECodec::I64)
        .wire(&C::unionSumRake, ECodec::I64)
        .wire(&C::unionSumGames, ECodec::U32)
        .wire(&C::unionSumHands, ECodec::U32)
        .wire(&C::unionSumInsurance, ECodec::I64)
        .wire(&C::unionSumJackpot, ECodec::I64, jackpot, Closed::value(0))
        .wire(&C::unionSumJackpotFee, ECodec::I64, jackpot, Closed::value(0))
        .wire(&C::unionTrnClubEarnings, ECodec::I64)
        .wire(&C::unionWeekSumToTable, ECodec::I64)
        .wire(&C::unionWeekSumCommission, ECodec::I64)
        .wire(&C::unionWeekSumFromTable, ECodec::I64)
        .wire(&C::unionWeekSumRake, ECodec::I64)
        .wire(&C::unionWeekSumGames, ECodec::U32)
        .wire(&C::unionWeekSumHands, ECodec::U32)
        .wire(&C::unionWeekSumInsurance, ECodec::I64)
        .wire(&C::unionWeekSumJackpot, ECodec::I64, jackpot, Closed::value(0))
        .wire(&C::unionWeekSumJackpotFee, ECodec::I64, jackpot, Closed::value(0))
        .wire(&C::unionWeekTrnClubEarnings, ECodec::I64)
        .wire(&C::unionWeekSumCheckStamp, ECodec::Text)
        .wire(&C::unionLastWeekSumToTable, ECodec::I64)
        .wire(&C::unionLastWeekSumCommission, ECodec::I64)
        .wire(&C::unionLastWeekSumFromTable, ECodec::I64)
        .wire(&C::unionLastWeekSumRake, ECodec::I64)
        .wire(&C::unionLastWeekSumGames, ECodec::U32)
        .wire(&C::unionLastWeekSumHands, ECodec::U32)
        .wire(&C::unionLastWeekSumInsurance, ECodec::I64)
        .wire(&C::unionLastWeekSumJackpot, ECodec::I64, jackpot, Closed::value(0))
        .wire(&C::unionLastWeekSumJackpotFee, ECodec::I64, jackpot, Closed::value(0))
        .wire(&C::unionLastWeekTrnClubEarnings, ECodec::I64)
        .wire(&C::unionLastWeekSumCheckStamp, ECodec::Text)
        .wire(&C::sumOnTable, ECodec::I64)
        .wire(&C::sumInTournament, ECodec::I64, tournament, Closed::value(0))
        .wire(&C::weekSumOnTable, ECodec::I64, week, Closed::value(0))
        .wire(&C::lastWeekSumOnTable, ECodec::I64, week, Closed::value(0))
        .lit("ClubInfo( ")
        .text("id=", &C::id)
        .text(", name=", &C::name)
        .text(", createdStamp=", &C::createdStamp)
        .text(", groupActivityId=", &C::groupActivityId)
        .text(", ownerPlayerId=", &C::ownerPlayerId)
        .text(", clubPlayerId=", &C::clubPlayerId)
        .text(", tableBuyinCommission=", &C::tableBuyinCommission)
        .text(", tournamentBuyinCommission=", &C::tournamentBuyinCommission)
        .text(", transferCommission=", &C::transferCommission)
        .text(", archived=", &C::archived)
        .text(", searchId=", &C::searchId)
        .text(", numberOfClubMembers=", &C::numberOfClubMembers)
        .text(", numberOfClubTables=", &C::numberOfClubTables)
        .text(", numberOfClubAndUnionTables=", &C::numberOfClubAndUnionTables)
        .text(", numberOfClubTournaments=", &C::numberOfClubTournaments)
        .text(", numberOfClubAndUnionTournaments=", &C::numberOfClubAndUnionTournaments)
        .text(", avatarId=", &C::avatarId)
        .text(", ownerNick=", &C::ownerNick)
        .text(", maxTablesPerClub=", &C::maxTablesPerClub)
        .text(", maxTournamentsPerClub=", &C::maxTournamentsPerClub)
        .text(", lastPlayerActivity=", &C::lastPlayerActivity)
        .dec(", playerRole=", &C::playerRole)
        .dec(", playerAgentType=", &C::playerAgentType, agent)
        .text(", unionId=", &C::unionId)
        .text(", levelIsOn=", &C::levelIsOn)
        .text(", level=", &C::level)
        .text(", levelExpirationDate=", &C::levelExpirationDate)
        .text(", unionSumToTable=", &C::unionSumToTable)
        .text(", unionSumCommission=", &C::unionSumCommission)
        .text(", unionSumFromTable=", &C::unionSumFromTable)
        .text(", unionSumRake=", &C::unionSumRake)
        .text(", unionSumGames=", &C::unionSumGames)
        .text(", unionSumHands=", &C::unionSumHands)
        .text(", unionSumInsurance=", &C::unionSumInsurance)
        .text(", unionSumJackpot=", &C::unionSumJackpot)
        .text(", unionSumJackpotFee=", &C::unionSumJackpotFee)
        .text(", unionTrnClubEarnings=", &C::unionTrnClubEarnings)
        .text(", unionWeekSumToTable=", &C::unionWeekSumToTable)
        .text(", unionWeekSumCommission=", &C::unionWeekSumCommission)
        .text(", unionWeekSumFromTable=", &C::unionWeekSumFromTable)
        .text(", unionWeekSumRake=", &C::unionWeekSumRake)
        .text(", unionWeekSumGames=", &C::unionWeekSumGames)
        .text(", unionWeekSumHands=", &C::unionWeekSumHands)
        .text(", unionWeekSumInsurance=", &C::unionWeekSumInsurance)
        .text(", unionWeekSumJackpot=", &C::unionWeekSumJackpot)
        .text(", unionWeekSumJackpotFee=", &C::unionWeekSumJackpotFee)
        .text(", unionWeekTrnClubEarnings=", &C::unionWeekTrnClubEarnings)
        .text(", unionWeekSumCheckStamp=", &C::unionWeekSumCheckStamp)
        .text(", unionLastWeekSumToTable=", &C::unionLastWeekSumToTable)
        .text(", unionLastWeekSumCommission=", &C::unionLastWeekSumCommission)
        .text(", unionLastWeekSumFromTable=", &C::unionLastWeekSumFromTable)
        .text(", unionLastWeekSumRake=", &C::unionLastWeekSumRake)
        .text(", unionLastWeekSumGames=", &C::unionLastWeekSumGames)
        .text(", unionLastWeekSumHands=", &C::unionLastWeekSumHands)
        .text(", unionLastWeekSumInsurance=", &C::unionLastWeekSumInsurance)
        .text(", unionLastWeekSumJackpot=", &C::unionLastWeekSumJackpot)
        .text(", unionLastWeekSumJackpotFee=", &C::unionLastWeekSumJackpotFee)
        .text(", unionLastWeekTrnClubEarnings=", &C::unionLastWeekTrnClubEarnings)
        .text(", unionLastWeekSumCheckStamp=", &C::unionLastWeekSumCheckStamp)
        .text(", sumOnTable=", &C::sumOnTable)
        .text(", sumInTournament=", &C::sumInTournament, tournament)
        .text(", weekSumOnTable=", &C::weekSumOnTable, week)
        .text(", lastWeekSumOnTable=", &C::lastWeekSumOnTable, week)
        .build();
    return s;
}

void CClubInfo::write(COutStream& stream) const {
    layout().write(this, stream);
    balancelist::write(stream, balanceList);
    balancelist::write(stream, unionBalanceList);
    balancelist::write(stream, playerBalanceList);
}

void CClubInfo::read(CInStream& stream) {
    layout().read(this, stream);
    if (stream.hasError()) return;
    balancelist::read(stream, balanceList);
    if (stream.hasError()) return;
    balancelist::read(stream, unionBalanceList);
    if (stream.hasError()) return;
    balancelist::read(stream, playerBalanceList);
}

std::uint64_t CClubInfo::size(std::uint32_t protocolVersion) const {
    return layout().size(this, protocolVersion) + balancelist::size(balanceList) +
           balancelist::size(unionBalanceList) + balancelist::size(playerBalanceList);
}

CStringUtf8 CClubInfo::toString(std::uint32_t protocolVersion) const {
    CStringUtf8 out = layout().toString(this, protocolVersion);
    balancelist::appendText(out, ", balanceListSize=", balanceList);
    balancelist::appendText(out, ", unionBalanceListSize=", unionBalanceList);
    balancelist::appendText(out, ", playerBalanceListSize=", playerBalanceList);
    out += " )";
    return out;
}

bool CClubInfo::operator==(const CClubInfo& other) const {
    return layout().equals(this, &other) && balanceList == other.balanceList &&
           unionBalanceList == other.unionBalanceList && playerBalanceList == other.playerBalanceList;
}

}  // namespace Poker
