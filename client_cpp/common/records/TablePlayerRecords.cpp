#include "common/records/TablePlayerRecords.h"

#include "common/game/GameStateWire.h"
#include "common/protocol/Serializer.h"
#include "common/records/PlayerRecords.h"
#include "common/records/RecordKeys.h"

namespace Poker {

using tvl::base::CStringUtf8;

namespace {

constexpr std::uint32_t kStickersVersion = 243;

}  // namespace

CTableSeat::CTableSeat(std::uint32_t serverId_, std::uint32_t tableId_, std::int32_t tableMT_, long long buyInAmount_,
                       std::uint32_t buyInBBMult_, std::uint64_t seatIdx_)
    : tableId(tableId_),
      tableMT(tableMT_),
      buyInAmount(buyInAmount_),
      buyInBBMult(buyInBBMult_),
      seatIdx(seatIdx_),
      serverId(serverId_) {}

const CRecordLayout& CTableSeat::layout() {
    using C = CTableSeat;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::tableId, ECodec::U32)
        .wire(&C::tableMT, ECodec::I8)
        .wire(&C::buyInAmount, ECodec::I64)
        .wire(&C::buyInBBMult, ECodec::U32)
        .wire(&C::seatIdx, ECodec::U32)
        .wire(&C::serverId, ECodec::U32)
        .lit("CTableSeat( ")
        .text("tableId=", &C::tableId)
        .key(", tableMT=", &C::tableMT, EKeyTable::MoneyType)
        .text(", buyInAmount=", &C::buyInAmount)
        .text(", buyInBBMult=", &C::buyInBBMult)
        .text(", seatIdx=", &C::seatIdx)
        .text(", serverId=", &C::serverId)
        .lit(" )")
        .build();
    return s;
}

// CTablePlayerInfo keeps code of its own: the "tag2" text sits between runs
// of plain fields below version 299, and its sticker list is a vector.

const CRecordLayout& CTablePlayerInfo::headLayout() {
    using C = CTablePlayerInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::playerId, ECodec::U32)
        .wire(&C::playerNick, ECodec::Text)
        .wire(&C::cash, ECodec::I64)
        .wire(&C::playerRate, ECodec::U32)
        .wire(&C::playerAvatar, ECodec::VarU32)
        .wire(&C::playerLevel, ECodec::VarU32)
        .wire(&C::pro, ECodec::U8)
        .wire(&C::proColor, ECodec::I32)
        .wire(&C::displayName, ECodec::Text)
        .wire(&C::playerCountryId, ECodec::U32)
        .wire(&C::entryCnt, ECodec::U8)
        .wire(&C::extraEntryIdx, ECodec::U8)
        .wire(&C::bounty, ECodec::U8)
        .wire(&C::bntyKnockoutReward, ECodec::I64)
        .wire(&C::playerEntryIdx, ECodec::U8)
        .wire(&C::entryState, ECodec::I8)
        .wire(&C::leavedEntriesMask, ECodec::U8)
        .wire(&C::seatIdx, ECodec::U8)
        .wire(&C::isSeatReserved, ECodec::U8)
        .wire(&C::playerName, ECodec::Text)
        .wire(&C::playerFamilyName, ECodec::Text)
        // fieldsToString up to the sticker list.
        .text("playerId=", &C::playerId)
        .text(", playerNick=", &C::playerNick)
        .text(", cash=", &C::cash)
        .text(", playerRate=", &C::playerRate)
        .text(", playerAvatar=", &C::playerAvatar)
        .text(", playerLevel=", &C::playerLevel)
        .boolWord(", pro=", &C::pro)
        .text(", proColor=", &C::proColor)
        .text(", displayName=", &C::displayName)
        .text(", playerCountryId=", &C::playerCountryId)
        .boolWord(", bounty=", &C::bounty)
        .text(", bntyKnockoutReward=", &C::bntyKnockoutReward)
        .text(", playerEntryIdx=", &C::playerEntryIdx)
        .dec(", entryState=", &C::entryState)
        .dec(", leavedEntriesMask=", &C::leavedEntriesMask)
        .text(", entryCnt=", &C::entryCnt)
        .text(", extraEntryIdx=", &C::extraEntryIdx)
        .text(", seatIdx=", &C::seatIdx)
        .boolWord(", isSeatReserved=", &C::isSeatReserved)
        .text(", playerName=", &C::playerName)
        .text(", playerFamilyName=", &C::playerFamilyName)
        .text(", lastPlayerActivity=", &C::lastPlayerActivity)
        .text(", is-rabbit-hunting-purchased=", &C::isRabbitHuntingPurchased)
        .attributesText(", attributes=")
        .build();
    return s;
}

const CRecordLayout& CTablePlayerInfo::tailLayout() {
    using C = CTablePlayerInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::lastPlayerActivity, ECodec::Text)
        .wire(&C::isRabbitHuntingPurchased, ECodec::U8)
        .build();
    return s;
}

void CTablePlayerInfo::write(COutStream& stream) const {
    const std::uint32_t version = stream.m_protocolVersion;
    headLayout().write(this, stream);
    if (version < kWholeAttributeSetVersion) writeTag2Attribute(*this, stream);
    tailLayout().write(this, stream);
    if (version >= kStickersVersion) {
        detail::writeLE(stream, static_cast<std::uint32_t>(stickers.size()));
        for (std::uint32_t sticker : stickers) detail::writeLE(stream, sticker);
        if (version >= kWholeAttributeSetVersion) writeAttributes(stream);
    }
}

void CTablePlayerInfo::read(CInStream& stream) {
    const std::uint32_t version = stream.m_protocolVersion;
    headLayout().read(this, stream);
    if (stream.hasError()) return;
    if (version < kWholeAttributeSetVersion) {
        readTag2Attribute(*this, stream);
        if (stream.hasError()) return;
    }
    tailLayout().read(this, stream);
    if (stream.hasError() || version < kStickersVersion) return;
    const std::uint32_t count = detail::readLE<std::uint32_t>(stream);
    if (stream.hasError()) return;
    stickers.clear();
    if (!gswire::countFits(stream, count, 4)) return;
    stickers.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t sticker = detail::readLE<std::uint32_t>(stream);
        if (stream.hasError()) return;
        stickers.push_back(sticker);
    }
    if (version >= kWholeAttributeSetVersion) readAttributes(stream);
}

std::uint64_t CTablePlayerInfo::size(std::uint32_t protocolVersion) const {
    std::uint64_t total = headLayout().size(this, protocolVersion) + tailLayout().size(this, protocolVersion);
    if (protocolVersion < kWholeAttributeSetVersion) total += tag2AttributeSize(*this);
    if (protocolVersion >= kStickersVersion) {
        total += 4 + 4 * static_cast<std::uint64_t>(stickers.size());
        if (protocolVersion >= kWholeAttributeSetVersion) total += attributesSize();
    }
    return total;
}

void CTablePlayerInfo::appendFieldsText(std::uint32_t protocolVersion, CStringUtf8& out) const {
    headLayout().appendText(this, protocolVersion, out);
    if (protocolVersion < kStickersVersion) return;
    out += ", stickerListSize=";
    out += CStringUtf8::fromUInt64(stickers.size(), 10);
    out += "[";
    for (std::size_t i = 0; i < stickers.size(); ++i) {
        if (i > 0) out += ",";
        out += CStringUtf8::fromUInt32(stickers[i], 10);
    }
    out += "]";
}

CStringUtf8 CTablePlayerInfo::fieldsToString(std::uint32_t protocolVersion) const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    appendFieldsText(protocolVersion, out);
    return out;
}

CStringUtf8 CTablePlayerInfo::wrappedText(const char* className, std::uint32_t protocolVersion) const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    out += className;
    out += "( ";
    out += fieldsToString(protocolVersion);
    out += " )";
    return out;
}

CStringUtf8 CTablePlayerInfo::toString(std::uint32_t protocolVersion) const {
    return wrappedText("CTablePlayerInfo", protocolVersion);
}

void CTablePlayerInfo::assignFromPlayerInfo(const CPlayerInfo& info) {
    playerId = info.id;
    playerNick = info.nick;
    playerRate = info.rate;
    playerAvatar = info.avatar;
    pro = info.pro;
    proColor = info.proColor;
    displayName = info.displayName;
    playerCountryId = info.playerCountryId;
    playerName = info.firstName;
    playerFamilyName = info.familyName;
    isRabbitHuntingPurchased = info.isRabbitHuntingPurchased;
    static_cast<CAttributesMixin&>(*this) = static_cast<const CAttributesMixin&>(info);
}

const CRecordLayout& CTablePlayerInfoEx::layout() {
    using C = CTablePlayerInfoEx;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::chatDisabled, ECodec::U8)
        .boolWord(", chatDisabled=", &C::chatDisabled)
        .build();
    return s;
}

void CTablePlayerInfoEx::write(COutStream& stream) const {
    CTablePlayerInfo::write(stream);
    layout().write(this, stream);
}

void CTablePlayerInfoEx::read(CInStream& stream) {
    CTablePlayerInfo::read(stream);
    if (stream.hasError()) return;
    layout().read(this, stream);
}

std::uint64_t CTablePlayerInfoEx::size(std::uint32_t protocolVersion) const {
    return CTablePlayerInfo::size(protocolVersion) + layout().size(this, protocolVersion);
}

CStringUtf8 CTablePlayerInfoEx::fieldsToString(std::uint32_t protocolVersion) const {
    CStringUtf8 out = CTablePlayerInfo::fieldsToString(protocolVersion);
    layout().appendText(this, protocolVersion, out);
    return out;
}

CStringUtf8 CTablePlayerInfoEx::toString(std::uint32_t protocolVersion) const {
    return wrappedText("CTablePlayerInfoEx", protocolVersion);
}

const CRecordLayout& CClubTablePlayerInfoEx::layout() {
    using C = CClubTablePlayerInfoEx;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::clubPlayerRole, ECodec::U8)
        .wire(&C::clubPlayerAgentType, ECodec::U8, Gate::from(247), Closed::value('X'))
        .wire(&C::clubAgentPlayerId, ECodec::U32)
        .wire(&C::clubAgentPlayerNick, ECodec::Text)
        .wire(&C::clubCanApproveMemberRequests, ECodec::U8)
        .wire(&C::clubAccessToAllGames, ECodec::U8, Gate::from(247), Closed::value(0))
        .wire(&C::clubSumToTable, ECodec::I64)
        .wire(&C::clubSumCommission, ECodec::I64)
        .wire(&C::clubSumFromTable, ECodec::I64)
        .wire(&C::clubSumRake, ECodec::I64)
        .wire(&C::clubLastLogin, ECodec::Text)
        .wire(&C::clubSumGames, ECodec::U32)
        .wire(&C::clubSumHands, ECodec::U32)
        .wire(&C::clubSumResult, ECodec::I64, Gate::from(195), Closed::value(0))
        .wire(&C::clubSumFee, ECodec::I64, Gate::from(195), Closed::value(0))
        .wire(&C::clubSumOnTable, ECodec::I64, Gate::from(198), Closed::value(0))
        .wire(&C::clubSumInTournament, ECodec::I64, Gate::from(198), Closed::value(0))
        // fieldsToString after the base's, up to the balance list.
        .text(", clubPlayerRole=", &C::clubPlayerRole)
        .text(", clubPlayerAgentType=", &C::clubPlayerAgentType, Gate::from(247))
        .text(", clubAgentPlayerId=", &C::clubAgentPlayerId)
        .text(", clubAgentPlayerNick=", &C::clubAgentPlayerNick)
        .boolWord(", clubCanApproveMemberRequests=", &C::clubCanApproveMemberRequests)
        .boolWord(", clubAccessToAllGames=", &C::clubAccessToAllGames, Gate::from(247))
        .text(", clubSumToTable=", &C::clubSumToTable)
        .text(", clubSumCommission=", &C::clubSumCommission)
        .text(", clubSumFromTable=", &C::clubSumFromTable)
        .text(", clubSumRake=", &C::clubSumRake)
        .text(", clubLastLogin=", &C::clubLastLogin)
        .text(", clubSumGames=", &C::clubSumGames)
        .text(", clubSumHands=", &C::clubSumHands)
        .text(", clubSumResult=", &C::clubSumResult, Gate::from(195))
        .text(", clubSumFee=", &C::clubSumFee, Gate::from(195))
        .text(", clubSumOnTable=", &C::clubSumOnTable, Gate::from(198))
        .text(", clubSumInTournament=", &C::clubSumInTournament, Gate::from(198))
        .build();
    return s;
}

// The balance list follows the declared fields.

void CClubTablePlayerInfoEx::write(COutStream& stream) const {
    CTablePlayerInfoEx::write(stream);
    layout().write(this, stream);
    balancelist::write(stream, balances);
}

void CClubTablePlayerInfoEx::read(CInStream& stream) {
    CTablePlayerInfoEx::read(stream);
    if (stream.hasError()) return;
    layout().read(this, stream);
    if (stream.hasError()) return;
    balancelist::read(stream, balances);
}

std::uint64_t CClubTablePlayerInfoEx::size(std::uint32_t protocolVersion) const {
    return CTablePlayerInfoEx::size(protocolVersion) + layout().size(this, protocolVersion) +
           balancelist::size(balances);
}

CStringUtf8 CClubTablePlayerInfoEx::fieldsToString(std::uint32_t protocolVersion) const {
    CStringUtf8 out = CTablePlayerInfoEx::fieldsToString(protocolVersion);
    layout().appendText(this, protocolVersion, out);
    balancelist::appendText(out, ", balanceListSize=", balances);
    return out;
}

CStringUtf8 CClubTablePlayerInfoEx::toString(std::uint32_t protocolVersion) const {
    return wrappedText("CClubTablePlayerInfoEx", protocolVersion);
}

}  // namespace Poker
