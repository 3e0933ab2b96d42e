#include "common/records/PlayerRecords.h"

#include "common/datetime/DateTime.h"
#include "common/protocol/Serializer.h"

namespace Poker {

using tvl::base::CStringUtf8;

namespace {
const CStringUtf8 kTag2Name("tag2");
}

void writeTag2Attribute(const CAttributesMixin& attributes, COutStream& stream) {
    CSerializer<CStringUtf8>::instance().write(stream, &attributes.findAttribute(kTag2Name, CStringUtf8::sm_empty));
}

void readTag2Attribute(CAttributesMixin& attributes, CInStream& stream) {
    CStringUtf8 value;
    CSerializer<CStringUtf8>::instance().read(stream, &value);
    if (stream.hasError()) return;
    attributes.setAttribute(kTag2Name, value);
}

std::uint64_t tag2AttributeSize(const CAttributesMixin& attributes) {
    return CSerializer<CStringUtf8>::sizeForLength(attributes.findAttribute(kTag2Name, CStringUtf8::sm_empty).size());
}

const CRecordLayout& CPlayerInfoLight::layout() {
    using C = CPlayerInfoLight;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::id, ECodec::U32)
        .wire(&C::avatar, ECodec::VarU32)
        .wire(&C::nick, ECodec::Text)
        .lit("CPlayerInfoLight( ")
        .text("id=", &C::id)
        .text(", avatar=", &C::avatar)
        .text(", nick=", &C::nick)
        .lit(" )")
        .build();
    return s;
}

// CPlayerInfo keeps code of its own: the "tag2" text sits between two runs of
// plain fields below version 299, and its text prints the composed name.

const CRecordLayout& CPlayerInfo::headLayout() {
    using C = CPlayerInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::id, ECodec::U32)
        .wire(&C::firstName, ECodec::Text)
        .wire(&C::familyName, ECodec::Text)
        .wire(&C::middleName, ECodec::Text)
        .wire(&C::nick, ECodec::Text)
        .wire(&C::city, ECodec::Text)
        .wire(&C::otherText, ECodec::Text)
        .wire(&C::chatDisabled, ECodec::U8)
        .wire(&C::blocked, ECodec::U8)
        .wire(&C::upTime, ECodec::U32)
        .wire(&C::avatar, ECodec::VarU32)
        .wire(&C::gender, ECodec::I8)
        .wire(&C::lvl, ECodec::VarU32)
        .wire(&C::needApprove, ECodec::U8)
        .wire(&C::rate, ECodec::U32)
        .wire(&C::chatBanned, ECodec::U8)
        .wire(&C::chatBanningLimit, ECodec::Text)
        .wire(&C::affiliate, ECodec::U8)
        .wire(&C::tag, ECodec::Text)
        .wire(&C::pro, ECodec::U8)
        .wire(&C::proColor, ECodec::I32)
        .wire(&C::displayName, ECodec::Text)
        .wire(&C::blockingReason, ECodec::I8)
        // The text after "CPlayerInfo( id=..., name=...".
        .text(", nick=", &C::nick)
        .text(", city=", &C::city)
        .boolWord(", chatDisabled=", &C::chatDisabled)
        .boolWord(", blocked=", &C::blocked)
        .text(", upTime=", &C::upTime)
        .chr(", gender=", &C::gender)
        .text(", avatar=", &C::avatar)
        .text(", lvl=", &C::lvl)
        .text(", needApprove=", &C::needApprove)
        .text(", rate=", &C::rate)
        .boolWord(", chatBanned=", &C::chatBanned)
        .text(", chatBanningLimit=", &C::chatBanningLimit)
        .boolWord(", affiliate=", &C::affiliate)
        .text(", tag=", &C::tag)
        .boolWord(", pro=", &C::pro)
        .text(", proColor=", &C::proColor)
        .text(", displayName=", &C::displayName)
        .text(", playerCountryId=", &C::playerCountryId)
        .chr(", blocking-reason=", &C::blockingReason)
        .text(", prefered-currency-id=", &C::preferedCurrencyId)
        .text(", is-rabbit-hunting-purchased=", &C::isRabbitHuntingPurchased)
        .text(", skinId=", &C::skinId)
        .text(", numRegSteps=", &C::numRegSteps)
        .attributesText(", attributes=")
        .lit(" )")
        .build();
    return s;
}

const CRecordLayout& CPlayerInfo::tailLayout() {
    using C = CPlayerInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::preferedCurrencyId, ECodec::U32)
        .wire(&C::isRabbitHuntingPurchased, ECodec::U8)
        .wire(&C::skinId, ECodec::U32)
        .wire(&C::playerCountryId, ECodec::U32)
        .wire(&C::numRegSteps, ECodec::VarU32)
        .attributes(Gate::from(kWholeAttributeSetVersion))
        .build();
    return s;
}

void CPlayerInfo::write(COutStream& stream) const {
    headLayout().write(this, stream);
    if (stream.m_protocolVersion < kWholeAttributeSetVersion) writeTag2Attribute(*this, stream);
    tailLayout().write(this, stream);
}

void CPlayerInfo::read(CInStream& stream) {
    headLayout().read(this, stream);
    if (stream.hasError()) return;
    if (stream.m_protocolVersion < kWholeAttributeSetVersion) {
        readTag2Attribute(*this, stream);
        if (stream.hasError()) return;
    }
    tailLayout().read(this, stream);
}

std::uint64_t CPlayerInfo::size(std::uint32_t protocolVersion) const {
    std::uint64_t total = headLayout().size(this, protocolVersion) + tailLayout().size(this, protocolVersion);
    if (protocolVersion < kWholeAttributeSetVersion) total += tag2AttributeSize(*this);
    return total;
}

CStringUtf8 CPlayerInfo::toString(std::uint32_t protocolVersion) const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    out += "CPlayerInfo( id=";
    out += CStringUtf8::fromUInt32(id, 10);
    out += ", name=";
    out += getName();
    headLayout().appendText(this, protocolVersion, out);
    return out;
}

CStringUtf8 CPlayerInfo::getName() const {
    CStringUtf8 name(firstName);
    if (!familyName.empty()) {
        name += " ";
        name += familyName;
    }
    if (!middleName.empty()) {
        name += " ";
        name += middleName;
    }
    return name;
}

bool CPlayerInfo::isChatBanned() const {
    if (chatBanned) return true;
    if (chatBanningLimit.empty() || chatBanningLimit == nullDateTimeString()) return false;
    return timeDiff(chatBanningLimit, utcNowAsString()) >= 1;
}

bool CPlayerInfo::operator==(const CPlayerInfo& other) const {
    return attributesEqual(other) && headLayout().equals(this, &other) && tailLayout().equals(this, &other);
}

CStringUtf8 CPlayerGroupAssignment::fieldsToString(std::uint32_t protocolVersion) const {
    return layout().toString(this, protocolVersion);
}

CStringUtf8 CPlayerGroupAssignment::toString(std::uint32_t protocolVersion) const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    out += "CPlayerGroupAssignment( ";
    layout().appendText(this, protocolVersion, out);
    out += " )";
    return out;
}

const CRecordLayout& CPlayerGroupAssignment::layout() {
    using C = CPlayerGroupAssignment;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::playerId, ECodec::U32)
        .wire(&C::objectId, ECodec::U32)
        .wire(&C::canObserve, ECodec::U8)
        .wire(&C::canPlay, ECodec::U8)
        // fieldsToString alone; toString wraps it.
        .text("playerId=", &C::playerId)
        .text(" objectId=", &C::objectId)
        .text(" canObserve=", &C::canObserve)
        .text(" canPlay=", &C::canPlay)
        .build();
    return s;
}

const CRecordLayout& CPersonalJackpot::layout() {
    using C = CPersonalJackpot;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::playerId, ECodec::U32)
        .wire(&C::playerEntryIdx, ECodec::U8)
        .wire(&C::playerNickOrDisplayName, ECodec::Text)
        .wire(&C::amount, ECodec::I64)
        .wire(&C::jackpotBankId, ECodec::U32)
        .wire(&C::jackpotType, ECodec::I8)
        .wire(&C::jackpotMoneyType, ECodec::I8)
        .wire(&C::jackpotPlayerType, ECodec::I8)
        .wire(&C::combination, ECodec::Text)
        .lit("CPersonalJackpot( ")
        .text("playerId=", &C::playerId)
        .text(", playerEntryIdx=", &C::playerEntryIdx)
        .text(", playerNickOrDisplayName=", &C::playerNickOrDisplayName)
        .money(", amount=", &C::amount)
        .text(", jackpotBankId=", &C::jackpotBankId)
        .chr(", jackpotType=", &C::jackpotType)
        .chr(", jackpotMoneyType=", &C::jackpotMoneyType)
        .chr(", jackpotPlayerType=", &C::jackpotPlayerType)
        .text(", combination=", &C::combination)
        .lit(" )")
        .build();
    return s;
}

}  // namespace Poker
