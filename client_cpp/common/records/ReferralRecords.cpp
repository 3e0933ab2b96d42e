#include "common/records/ReferralRecords.h"

#include "common/game/GameStateWire.h"
#include "common/protocol/Serializer.h"

namespace Poker {

using tvl::base::CStringUtf8;

namespace {

constexpr std::uint32_t kSpendingPriorityVersion = 263;
constexpr std::uint32_t kReferralSumInTournamentVersion = 198;
constexpr std::uint32_t kLastLoginVersion = 203;
constexpr std::uint32_t kReferralWeekSumsOnTableVersion = 209;

const char kNullDateTime[] = "0000-00-00 00:00:00";

const CVarUIntMSBSerializer<unsigned int>& referralVarSerializer() { return CVarUIntMSBSerializer<unsigned int>::instance(); }

}  // namespace

const CRecordLayout& CReferalInfo::layout() {
    using C = CReferalInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::rrplr, ECodec::U32)
        .wire(&C::rlplr, ECodec::U32)
        .wire(&C::iplr, ECodec::U32)
        .wire(&C::rrplrn, ECodec::Text)
        .wire(&C::rlplnr, ECodec::Text)
        .text("rrplr=", &C::rrplr)
        .text(", rlplr=", &C::rlplr)
        .text(", rrplrn=", &C::rrplrn)
        .text(", rlplnr=", &C::rlplnr)
        .text(", iplr=", &C::iplr)
        .build();
    return s;
}

CStringUtf8 CReferalInfo::fieldsToString() const { return layout().toString(this, kAllProtocolVersions); }

CStringUtf8 CReferalInfo::toString(std::uint32_t /*protocolVersion*/) const {
    CStringUtf8 out("CReferalInfo( ");
    out += fieldsToString();
    out += " )";
    return out;
}

const CRecordLayout& CBatchTransactionItem::layout() {
    using C = CBatchTransactionItem;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::playerId, ECodec::U32)
        .wire(&C::moneyType, ECodec::I8)
        .wire(&C::amount, ECodec::I64)
        .wire(&C::subtype, ECodec::I32)
        .wire(&C::notes, ECodec::Text)
        .wire(&C::isReverse, ECodec::U8)
        .wire(&C::isResultSuccess, ECodec::U8)
        .wire(&C::resultText, ECodec::Text)
        .wire(&C::resultTransactionId, ECodec::U32)
        .wire(&C::spendingPriority, ECodec::I32, Gate::from(kSpendingPriorityVersion), Closed::value(0))
        .lit("CBatchTransactionItem( ")
        .text("playerId=", &C::playerId)
        .dec(", moneyType=", &C::moneyType)
        .text(", amount=", &C::amount)
        .text(", subtype=", &C::subtype)
        .text(", notes=", &C::notes)
        .text(", isReverse=", &C::isReverse)
        .text(", isResultSuccess=", &C::isResultSuccess)
        .text(", resultText=", &C::resultText)
        .text(", resultTransactionId=", &C::resultTransactionId)
        .text(", spendingPriority=", &C::spendingPriority)
        .lit(")")
        .build();
    return s;
}

CClubPlayerOfAgentInfo::CClubPlayerOfAgentInfo() : weekCheckStamp(kNullDateTime), lastWeekCheckStamp(kNullDateTime) {}

// Every field prints at every protocol version, the gated ones included.
const CRecordLayout& CClubPlayerOfAgentInfo::layout() {
    using C = CClubPlayerOfAgentInfo;
    const Gate tournament = Gate::from(kReferralSumInTournamentVersion);
    const Gate login = Gate::from(kLastLoginVersion);
    const Gate week = Gate::from(kReferralWeekSumsOnTableVersion);
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::agentPlayerId, ECodec::U32)
        .wire(&C::playerId, ECodec::U32)
        .wire(&C::sumToTable, ECodec::I64)
        .wire(&C::sumCommission, ECodec::I64)
        .wire(&C::sumFromTable, ECodec::I64)
        .wire(&C::sumRake, ECodec::I64)
        .wire(&C::sumGames, ECodec::U32)
        .wire(&C::sumHands, ECodec::U32)
        .wire(&C::sumInsurance, ECodec::I64)
        .wire(&C::sumJackpot, ECodec::I64)
        .wire(&C::sumJackpotFee, ECodec::I64)
        .wire(&C::trnClubResult, ECodec::I64)
        .wire(&C::trnClubFee, ECodec::I64)
        .wire(&C::weekSumToTable, ECodec::I64)
        .wire(&C::weekSumCommission, ECodec::I64)
        .wire(&C::weekSumFromTable, ECodec::I64)
        .wire(&C::weekSumRake, ECodec::I64)
        .wire(&C::weekSumGames, ECodec::U32)
        .wire(&C::weekSumHands, ECodec::U32)
        .wire(&C::weekSumInsurance, ECodec::I64)
        .wire(&C::weekSumJackpot, ECodec::I64)
        .wire(&C::weekSumJackpotFee, ECodec::I64)
        .wire(&C::weekTrnClubResult, ECodec::I64)
        .wire(&C::weekTrnClubFee, ECodec::I64)
        .wire(&C::weekCheckStamp, ECodec::Text)
        .wire(&C::lastWeekSumToTable, ECodec::I64)
        .wire(&C::lastWeekSumCommission, ECodec::I64)
        .wire(&C::lastWeekSumFromTable, ECodec::I64)
        .wire(&C::lastWeekSumRake, ECodec::I64)
        .wire(&C::lastWeekSumGames, ECodec::U32)
        .wire(&C::lastWeekSumHands, ECodec::U32)
        .wire(&C::lastWeekSumInsurance, ECodec::I64)
        .wire(&C::lastWeekSumJackpot, ECodec::I64)
        .wire(&C::lastWeekSumJackpotFee, ECodec::I64)
        .wire(&C::lastWeekTrnClubResult, ECodec::I64)
        .wire(&C::lastWeekTrnClubFee, ECodec::I64)
        .wire(&C::lastWeekCheckStamp, ECodec::Text)
        .wire(&C::sumOnTable, ECodec::I64)
        .wire(&C::sumInTournament, ECodec::I64, tournament, Closed::value(0))
        .wire(&C::lastLogin, ECodec::Text, login, Closed::textValue(kNullDateTime))
        .wire(&C::lastLoginSessionId, ECodec::U32, login, Closed::value(0))
        .wire(&C::lastActivity, ECodec::Text, login, Closed::textValue(kNullDateTime))
        .wire(&C::weekSumOnTable, ECodec::I64, week, Closed::value(0))
        .wire(&C::lastWeekSumOnTable, ECodec::I64, week, Closed::value(0))
        .lit("ClubPlayerOfAgentInfo( ")
        .text("agentPlayerId=", &C::agentPlayerId)
        .text(", playerId=", &C::playerId)
        .text(", sumToTable=", &C::sumToTable)
        .text(", sumCommission=", &C::sumCommission)
        .text(", sumFromTable=", &C::sumFromTable)
        .text(", sumRake=", &C::sumRake)
        .text(", sumGames=", &C::sumGames)
        .text(", sumHands=", &C::sumHands)
        .text(", sumInsurance=", &C::sumInsurance)
        .text(", sumJackpot=", &C::sumJackpot)
        .text(", sumJackpotFee=", &C::sumJackpotFee)
        .text(", trnClubResult=", &C::trnClubResult)
        .text(", trnClubFee=", &C::trnClubFee)
        .text(", weekSumToTable=", &C::weekSumToTable)
        .text(", weekSumCommission=", &C::weekSumCommission)
        .text(", weekSumFromTable=", &C::weekSumFromTable)
        .text(", weekSumRake=", &C::weekSumRake)
        .text(", weekSumGames=", &C::weekSumGames)
        .text(", weekSumHands=", &C::weekSumHands)
        .text(", weekSumInsurance=", &C::weekSumInsurance)
        .text(", weekSumJackpot=", &C::weekSumJackpot)
        .text(", weekSumJackpotFee=", &C::weekSumJackpotFee)
        .text(", weekTrnClubResult=", &C::weekTrnClubResult)
        .text(", weekTrnClubFee=", &C::weekTrnClubFee)
        .text(", weekCheckStamp=", &C::weekCheckStamp)
        .text(", lastWeekSumToTable=", &C::lastWeekSumToTable)
        .text(", lastWeekSumCommission=", &C::lastWeekSumCommission)
        .text(", lastWeekSumFromTable=", &C::lastWeekSumFromTable)
        .text(", lastWeekSumRake=", &C::lastWeekSumRake)
        .text(", lastWeekSumGames=", &C::lastWeekSumGames)
        .text(", lastWeekSumHands=", &C::lastWeekSumHands)
        .text(", lastWeekSumInsurance=", &C::lastWeekSumInsurance)
        .text(", lastWeekSumJackpot=", &C::lastWeekSumJackpot)
        .text(", lastWeekSumJackpotFee=", &C::lastWeekSumJackpotFee)
        .text(", lastWeekTrnClubResult=", &C::lastWeekTrnClubResult)
        .text(", lastWeekTrnClubFee=", &C::lastWeekTrnClubFee)
        .text(", lastWeekCheckStamp=", &C::lastWeekCheckStamp)
        .text(", sumOnTable=", &C::sumOnTable)
        .text(", sumInTournament=", &C::sumInTournament)
        .text(", lastLogin=", &C::lastLogin)
        .text(", lastLoginSessionId=", &C::lastLoginSessionId)
        .text(", lastActivity=", &C::lastActivity)
        .text(", weekSumOnTable=", &C::weekSumOnTable)
        .text(", lastWeekSumOnTable=", &C::lastWeekSumOnTable)
        .lit(" )")
        .build();
    return s;
}

CEntityCollectionGroupInfo::CEntityCollectionGroupInfo(std::uint32_t id_, std::uint32_t type_, const CStringUtf8& name_,
                                                       bool system_, const std::vector<std::uint32_t>& items_)
    : id(id_), type(type_), name(name_), system(system_), items(items_) {}

// The item list follows the declared fields in code of its own: read appends
// to the ids already held.
const CRecordLayout& CEntityCollectionGroupInfo::layout() {
    using C = CEntityCollectionGroupInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::id, ECodec::U32)
        .wire(&C::type, ECodec::VarU32)
        .wire(&C::name, ECodec::Text)
        .wire(&C::system, ECodec::U8)
        .lit("CEntityCollectionGroupInfo( ")
        .text("id=", &C::id)
        .text(", type=", &C::type)
        .text(", name=", &C::name)
        .text(", system=", &C::system)
        .build();
    return s;
}

void CEntityCollectionGroupInfo::write(COutStream& stream) const {
    layout().write(this, stream);
    referralVarSerializer().writeValue(stream, static_cast<unsigned int>(items.size()));
    for (std::uint32_t item : items) detail::writeLE(stream, item);
}

void CEntityCollectionGroupInfo::read(CInStream& stream) {
    layout().read(this, stream);
    if (stream.hasError()) return;
    const std::uint32_t count = referralVarSerializer().readValue(stream);
    // A count the remaining bytes cannot hold fails the stream before anything is stored.
    if (!gswire::countFits(stream, count, 4)) return;
    items.reserve(items.size() + count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t item = detail::readLE<std::uint32_t>(stream);
        if (stream.hasError()) return;
        items.push_back(item);
    }
}

std::uint64_t CEntityCollectionGroupInfo::size(std::uint32_t protocolVersion) const {
    return layout().size(this, protocolVersion) + referralVarSerializer().sizeOf(static_cast<unsigned int>(items.size())) +
           4 * static_cast<std::uint64_t>(items.size());
}

CStringUtf8 CEntityCollectionGroupInfo::toString(std::uint32_t protocolVersion) const {
    CStringUtf8 out = layout().toString(this, protocolVersion);
    out += ", items[";
    out += CStringUtf8::fromUInt64(items.size(), 10);
    out += "]={";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i != 0) out += ",";
        out += CStringUtf8::fromUInt32(items[i], 10);
    }
    out += "})";
    return out;
}

const CRecordLayout& CEntityCollectionPermissionInfo::layout() {
    using C = CEntityCollectionPermissionInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::subjectType, ECodec::VarU32)
        .wire(&C::subjectId, ECodec::U32)
        .wire(&C::type, ECodec::VarU32)
        .wire(&C::itemId, ECodec::U32)
        .wire(&C::permission, ECodec::VarU32)
        .wire(&C::allow, ECodec::U8)
        .lit("CEntityCollectionPermissionInfo( ")
        .text("subjectType=", &C::subjectType)
        .text(", subjectId=", &C::subjectId)
        .text(", type=", &C::type)
        .text(", itemId=", &C::itemId)
        .text(", permission=", &C::permission)
        .text(", allow=", &C::allow)
        .lit(")")
        .build();
    return s;
}

}  // namespace Poker
