#include "common/records/AchievementRecords.h"

#include "common/records/RecordKeys.h"

namespace Poker {

using tvl::base::CStringUtf8;

const CRecordLayout& CPlayerAchievement::layout() {
    using C = CPlayerAchievement;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::type, ECodec::I32)
        .wire(&C::value, ECodec::I64)
        .wire(&C::stamp, ECodec::Text)
        .lit("CPlayerAchievement( ")
        .text("type=", &C::type)
        .text(", value=", &C::value)
        .text(", stamp=", &C::stamp)
        .lit(" )")
        .build();
    return s;
}

const CRecordLayout& CInterserverAchievement::layout() {
    using C = CInterserverAchievement;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::command, ECodec::I32)
        .wire(&C::playerId, ECodec::U32)
        .wire(&C::type, ECodec::I32)
        .wire(&C::value, ECodec::I64)
        .wire(&C::stamp, ECodec::Text)
        .wire(&C::tableId, ECodec::U32)
        .lit("CInterserverAchievement( ")
        .text("command=", &C::command)
        .text(", playerId=", &C::playerId)
        .text(", type=", &C::type)
        .text(", value=", &C::value)
        .text(", stamp=", &C::stamp)
        .text(", tableId=", &C::tableId)
        .lit(" )")
        .build();
    return s;
}

const CRecordLayout& CPlayerStatisticBaseInfo::layout() {
    using C = CPlayerStatisticBaseInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::plr1, ECodec::U32)
        .wire(&C::plr2, ECodec::U32)
        .wire(&C::numHands, ECodec::VarU32)
        // fieldsToString alone; toString wraps it.
        .text("plr1=", &C::plr1)
        .text(", plr2=", &C::plr2)
        .text(", numHands=", &C::numHands)
        .build();
    return s;
}

void CPlayerStatisticBaseInfo::write(COutStream& stream) const { layout().write(this, stream); }
void CPlayerStatisticBaseInfo::read(CInStream& stream) { layout().read(this, stream); }
std::uint64_t CPlayerStatisticBaseInfo::size(std::uint32_t protocolVersion) const {
    return layout().size(this, protocolVersion);
}

CStringUtf8 CPlayerStatisticBaseInfo::fieldsToString(std::uint32_t protocolVersion) const {
    return layout().toString(this, protocolVersion);
}

CStringUtf8 CPlayerStatisticBaseInfo::toString(std::uint32_t protocolVersion) const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    out += "CPlayerStatisticBaseInfo( ";
    out += fieldsToString(protocolVersion);
    out += " )";
    return out;
}

const CRecordLayout& CPlayerStatisticInfo::layout() {
    using C = CPlayerStatisticInfo;
    // The base's members, named through this class.
    std::uint32_t C::*const plr1 = &C::plr1;
    std::uint32_t C::*const plr2 = &C::plr2;
    std::uint32_t C::*const numHands = &C::numHands;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(plr1, ECodec::U32)
        .wire(plr2, ECodec::U32)
        .wire(&C::GT, ECodec::I8)
        .wire(&C::statisticType, ECodec::I8)
        .wire(&C::BB, ECodec::I64, Gate::from(186), Closed::value(0))
        .wire(numHands, ECodec::U32)
        .wire(&C::vpip, ECodec::U32)
        .wire(&C::pfr, ECodec::U32)
        .wire(&C::bet3, ECodec::U32)
        .wire(&C::foldToBet3, ECodec::U32)
        .wire(&C::afq, ECodec::U32)
        .wire(&C::cbet, ECodec::U32)
        .wire(&C::wtsd, ECodec::U32)
        .wire(&C::wsd, ECodec::U32)
        // fieldsToString alone; toString wraps it. BB prints at every
        // version.
        .text("plr1=", plr1)
        .text(", plr2=", plr2)
        .key(", GT=", &C::GT, EKeyTable::GameType)
        .chr(", statisticType=", &C::statisticType)
        .dec(", BB=", &C::BB)
        .text(", numHands=", numHands)
        .text(", vpip=", &C::vpip)
        .text(", pfr=", &C::pfr)
        .text(", bet3=", &C::bet3)
        .text(", foldToBet3=", &C::foldToBet3)
        .text(", afq=", &C::afq)
        .text(", cbet=", &C::cbet)
        .text(", wtsd=", &C::wtsd)
        .text(", wsd=", &C::wsd)
        .build();
    return s;
}

void CPlayerStatisticInfo::write(COutStream& stream) const { layout().write(this, stream); }
void CPlayerStatisticInfo::read(CInStream& stream) { layout().read(this, stream); }
std::uint64_t CPlayerStatisticInfo::size(std::uint32_t protocolVersion) const {
    return layout().size(this, protocolVersion);
}

CStringUtf8 CPlayerStatisticInfo::fieldsToString(std::uint32_t protocolVersion) const {
    return layout().toString(this, protocolVersion);
}

CStringUtf8 CPlayerStatisticInfo::toString(std::uint32_t protocolVersion) const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    out += "CPlayerStatisticInfo( ";
    out += fieldsToString(protocolVersion);
    out += " )";
    return out;
}

}  // namespace Poker
