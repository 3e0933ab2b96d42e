#include "common/records/PromotionRecords.h"

#include "common/datetime/DateTime.h"
#include "common/records/RecordKeys.h"

namespace Poker {

using tvl::base::CStringUtf8;

const CRecordLayout& CJackpotCandidateInfo::layout() {
    using C = CJackpotCandidateInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::playerId, ECodec::U32)
        .wire(&C::tableId, ECodec::U32)
        .lit("CJackpotCandidateInfo(")
        .text(" playerId=", &C::playerId)
        .text(", tableId=", &C::tableId)
        .lit(" )")
        .build();
    return s;
}

const CRecordLayout& CPlayerLevelInfo::layout() {
    using C = CPlayerLevelInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::id, ECodec::VarU32)
        .wire(&C::order, ECodec::VarU32)
        .wire(&C::flags, ECodec::VarU32)
        .wire(&C::minCashAmount, ECodec::I64)
        .wire(&C::name, ECodec::Text)
        .lit("CPlayerLevelInfo(")
        .text(" id = ", &C::id)
        .text(", order=", &C::order)
        .text(", name = ", &C::name)
        .text(", minCashAmount = ", &C::minCashAmount)
        .bit(", allowUseChat = ", &C::flags, ALLOW_USE_CHAT)
        .bit(", allowChangeChatColor = ", &C::flags, ALLOW_CHANGE_CHAT_COLOR)
        .bit(", allowChangeAvatar = ", &C::flags, ALLOW_CHANGE_AVATAR)
        .lit(" )")
        .build();
    return s;
}

const CRecordLayout& CFastMessageInfo::layout() {
    using C = CFastMessageInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::id, ECodec::VarU32)
        .wire(&C::message_name, ECodec::Text)
        .wire(&C::translated_name, ECodec::Text)
        .lit("CFastMessageInfo(")
        .text(" id = ", &C::id)
        .text(", message_name = ", &C::message_name)
        .text(", translated_name = ", &C::translated_name)
        .lit(" )")
        .build();
    return s;
}

// The feature records' text items are their fields without the class-name
// wrapper, which toString adds around fieldsToString.

CPlayerFeatureInfo::CPlayerFeatureInfo() : exp(nullDateTimeString()) {}

const CRecordLayout& CPlayerFeatureInfo::layout() {
    using C = CPlayerFeatureInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::plr, ECodec::U32)
        .wire(&C::FT, ECodec::I8)
        .wire(&C::on, ECodec::U8)
        .wire(&C::exp, ECodec::Text)
        .wire(&C::expc, ECodec::U32)
        .wire(&C::icon, ECodec::Text)
        .wire(&C::param, ECodec::U32)
        .text("plr=", &C::plr)
        .key(", FT=", &C::FT, EKeyTable::PlayerFeatureType)
        .text(", on=", &C::on)
        .text(", exp=", &C::exp)
        .text(", expc=", &C::expc)
        .text(", icon=", &C::icon)
        .text(", param=", &C::param)
        .build();
    return s;
}

CStringUtf8 CPlayerFeatureInfo::fieldsToString() const { return layout().toString(this, kAllProtocolVersions); }

CStringUtf8 CPlayerFeatureInfo::toString(std::uint32_t /*protocolVersion*/) const {
    CStringUtf8 out("CPlayerFeatureInfo( ");
    out += fieldsToString();
    out += " )";
    return out;
}

void CJackpotGameInfo::reset(std::uint32_t tableId_, std::uint32_t gameId_) {
    tableId = tableId_;
    gameId = gameId_;
    jpp = 0;
    jrp = 0;
}

const CRecordLayout& CJackpotGameInfo::layout() {
    using C = CJackpotGameInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::tableId, ECodec::U32)
        .wire(&C::gameId, ECodec::U32)
        .wire(&C::jpp, ECodec::I64)
        .wire(&C::jrp, ECodec::I64)
        .lit("CGameInfo( ")
        .text("tableId=", &C::tableId)
        .text(", gameId=", &C::gameId)
        .text(", jpp=", &C::jpp)
        .text(", jrp=", &C::jrp)
        .lit(")")
        .build();
    return s;
}

CClubFeatureInfo::CClubFeatureInfo() : exp(nullDateTimeString()) {}

const CRecordLayout& CClubFeatureInfo::layout() {
    using C = CClubFeatureInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::clb, ECodec::U32)
        .wire(&C::FT, ECodec::I8)
        .wire(&C::on, ECodec::U8)
        .wire(&C::exp, ECodec::Text)
        .wire(&C::expc, ECodec::U32)
        .wire(&C::lvl, ECodec::U32)
        .wire(&C::lcmmgr, ECodec::U32)
        .wire(&C::lcmmbr, ECodec::U32)
        .wire(&C::latcu, ECodec::U8)
        .wire(&C::latju, ECodec::U8)
        .text("clb=", &C::clb)
        .key(", FT=", &C::FT, EKeyTable::ClubFeatureType)
        .text(", on=", &C::on)
        .text(", exp=", &C::exp)
        .text(", expc=", &C::expc)
        .text(", lvl=", &C::lvl)
        .text(", lcmmgr=", &C::lcmmgr)
        .text(", lcmmbr=", &C::lcmmbr)
        .text(", latcu=", &C::latcu)
        .text(", latju=", &C::latju)
        .build();
    return s;
}

CStringUtf8 CClubFeatureInfo::fieldsToString() const { return layout().toString(this, kAllProtocolVersions); }

CStringUtf8 CClubFeatureInfo::toString(std::uint32_t /*protocolVersion*/) const {
    CStringUtf8 out("CClubFeatureInfo( ");
    out += fieldsToString();
    out += " )";
    return out;
}

}  // namespace Poker
