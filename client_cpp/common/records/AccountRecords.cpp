#include "common/records/AccountRecords.h"

#include "common/game/GameStateWire.h"
#include "common/protocol/Serializer.h"

namespace Poker {

using tvl::base::CStringUtf8;

namespace {

constexpr std::uint32_t kTicketDetailsVersion = 265;

const CSerializer<CStringUtf8>& textSerializer() { return CSerializer<CStringUtf8>::instance(); }
const CSerializer<long long>& amountSerializer() { return CSerializer<long long>::instance(); }
const CVarUIntMSBSerializer<unsigned int>& varSerializer() { return CVarUIntMSBSerializer<unsigned int>::instance(); }

// The limit types of the fixed layout before version 304, in wire order.
const std::uint32_t kFixedLimitTypes[] = {6, 1, 2, 3, 4, 5};

}  // namespace

// CGrantTicketInfo keeps code of its own: below version 265 its details are
// replaced by one byte that carries flag C alone.

const CRecordLayout& CGrantTicketInfo::layout() {
    using C = CGrantTicketInfo;
    const Gate details = Gate::from(kTicketDetailsVersion);
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::id, ECodec::U32)
        .wire(&C::name, ECodec::Text)
        .wire(&C::status, ECodec::I8)
        .wire(&C::expirationDate, ECodec::Text)
        .wire(&C::amount, ECodec::I64)
        .wire(&C::moneyType, ECodec::I8)
        .wire(&C::flags, ECodec::U32, details, Closed::keep()).notCompared()
        .wire(&C::ttl, ECodec::VarU32, details, Closed::value(0))
        .wire(&C::playerId, ECodec::U32, details, Closed::value(0))
        .wire(&C::issueDate, ECodec::Text, details, Closed::textValue(""))
        .wire(&C::issueReason, ECodec::I8, details, Closed::value('_'))
        .wire(&C::obtainTournamentId, ECodec::U32, details, Closed::value(0))
        .wire(&C::spendTournamentId, ECodec::U32, details, Closed::value(0))
        .lit("CGrantTicketInfo( ")
        .text("id=", &C::id)
        .text(", name=", &C::name)
        .dec(", status=", &C::status)
        .text(", ttl=", &C::ttl)
        .text(", expirationDate=", &C::expirationDate)
        .text(", amount=", &C::amount)
        .dec(", moneyType=", &C::moneyType)
        .text(", playerId=", &C::playerId)
        .text(", issueDate=", &C::issueDate)
        .chr(", issueReason=", &C::issueReason)
        .text(", obtainTournamentId=", &C::obtainTournamentId)
        .text(", spendTournamentId=", &C::spendTournamentId)
        .lit(", flags=[")
        .flag("T", &C::flags, FLAG_T)
        .flag("C", &C::flags, FLAG_C)
        .flag("H", &C::flags, FLAG_H)
        .flag("A", &C::flags, FLAG_A)
        .flag("F", &C::flags, FLAG_F)
        .flag("U", &C::flags, FLAG_U)
        .flag("R", &C::flags, FLAG_R)
        .lit("])")
        .build();
    return s;
}

void CGrantTicketInfo::write(COutStream& stream) const {
    layout().write(this, stream);
    if (stream.m_protocolVersion < kTicketDetailsVersion) stream.writeByte((flags & FLAG_C) != 0 ? 1 : 0);
}

void CGrantTicketInfo::read(CInStream& stream) {
    layout().read(this, stream);
    if (stream.hasError() || stream.m_protocolVersion >= kTicketDetailsVersion) return;
    std::uint8_t byte = 0;
    stream.readByte(&byte);
    if (stream.hasError()) return;
    flags = byte != 0 ? static_cast<std::uint32_t>(FLAG_C) : 0u;
}

std::uint64_t CGrantTicketInfo::size(std::uint32_t protocolVersion) const {
    return layout().size(this, protocolVersion) + (protocolVersion < kTicketDetailsVersion ? 1 : 0);
}

CStringUtf8 CGrantTicketInfo::toString(std::uint32_t protocolVersion) const {
    return layout().toString(this, protocolVersion);
}

bool CGrantTicketInfo::operator==(const CGrantTicketInfo& other) const {
    return layout().equals(this, &other) && (flags & FLAGS_KNOWN) == (other.flags & FLAGS_KNOWN);
}

const CRecordLayout& CHistoryPlayerInTournamentRec::layout() {
    using C = CHistoryPlayerInTournamentRec;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::tournamentId, ECodec::U32)
        .wire(&C::startDate, ECodec::Text)
        .wire(&C::tournamentName, ECodec::Text)
        .wire(&C::tournamentType, ECodec::I8)
        .wire(&C::moneyType, ECodec::I8)
        .wire(&C::totalBuyIn, ECodec::I64)
        .wire(&C::mainPrizeAmount, ECodec::I64)
        .wire(&C::secondPrizeMoneyType, ECodec::I8)
        .wire(&C::secondPrizeAmount, ECodec::I64)
        .wire(&C::placeFrom, ECodec::I32)
        .wire(&C::placeTo, ECodec::I32)
        .wire(&C::isTicket, ECodec::U8)
        .lit("CHistoryPlayerInTournamentRec(")
        .text("tournamentId=", &C::tournamentId)
        .text(",startDate=", &C::startDate)
        .text(",tournamentName=", &C::tournamentName)
        .dec(",tournamentType=", &C::tournamentType)
        .dec(",moneyType=", &C::moneyType)
        .text(",totalBuyIn=", &C::totalBuyIn)
        .text(",mainPrizeAmount=", &C::mainPrizeAmount)
        .dec(",secondPrizeMoneyType=", &C::secondPrizeMoneyType)
        .text(",secondPrizeAmount=", &C::secondPrizeAmount)
        .text(",placeFrom=", &C::placeFrom)
        .text(",placeTo=", &C::placeTo)
        .text(",isTicket=", &C::isTicket)
        .lit(",)")
        .build();
    return s;
}

const CRecordLayout& CPlayerOptionInfo::layout() {
    using C = CPlayerOptionInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::key, ECodec::Text)
        .wire(&C::value, ECodec::Text)
        .lit("CPlayerOptionInfo( ")
        .text("key=", &C::key)
        .text(", value=", &C::value)
        .lit(" )")
        .build();
    return s;
}

const CRecordLayout& CLobbyStatDetail::layout() {
    using C = CLobbyStatDetail;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::dt, ECodec::I8)
        .wire(&C::mt, ECodec::I8)
        .wire(&C::n_tables, ECodec::U32)
        .wire(&C::n_players, ECodec::U32)
        .wire(&C::n_countries, ECodec::U32)
        // fieldsToString alone; toString wraps it.
        .dec("dt=", &C::dt)
        .dec(" mt=", &C::mt)
        .text(" n_tables=", &C::n_tables)
        .text(" n_players=", &C::n_players)
        .text(" n_countries=", &C::n_countries)
        .build();
    return s;
}

CStringUtf8 CLobbyStatDetail::fieldsToString(std::uint32_t protocolVersion) const {
    return layout().toString(this, protocolVersion);
}

CStringUtf8 CLobbyStatDetail::toString(std::uint32_t protocolVersion) const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    out += "CLobbyStatDetail( ";
    layout().appendText(this, protocolVersion, out);
    out += " )";
    return out;
}

// CPlayerLimitsInfo keeps code of its own: its map travels in two layouts
// by protocol version, and its text leaves out empty members.

void CPlayerLimitsInfo::write(COutStream& stream) const {
    detail::writeLE(stream, playerId);
    const bool list = stream.m_protocolVersion >= kListVersion;
    if (!list) {
        const LimitEntry none;
        for (std::uint32_t type : kFixedLimitTypes) {
            const auto it = limits.find(type);
            const bool held = it != limits.end();
            const LimitEntry& entry = held ? it->second : none;
            stream.writeByte(held ? 1 : 0);
            if (type == LIMIT_SELF_RESTRICTION) {
                textSerializer().write(stream, &entry.start);
                textSerializer().write(stream, &entry.end);
            } else {
                amountSerializer().write(stream, &entry.amount);
                textSerializer().write(stream, &entry.start);
            }
        }
    }
    stream.writeByte(static_cast<std::uint8_t>(moneyType));
    if (!list) return;
    varSerializer().writeValue(stream, static_cast<unsigned int>(limits.size()));
    for (const auto& limit : limits) {
        varSerializer().writeValue(stream, limit.first);
        textSerializer().write(stream, &limit.second.start);
        textSerializer().write(stream, &limit.second.end);
        amountSerializer().write(stream, &limit.second.amount);
        amountSerializer().write(stream, &limit.second.param);
    }
}

void CPlayerLimitsInfo::read(CInStream& stream) {
    const std::uint32_t id = detail::readLE<std::uint32_t>(stream);
    if (stream.hasError()) return;
    playerId = id;
    limits.clear();
    const bool list = stream.m_protocolVersion >= kListVersion;
    if (!list) {
        for (std::uint32_t type : kFixedLimitTypes) {
            std::uint8_t held = 0;
            stream.readByte(&held);
            LimitEntry entry;
            if (type == LIMIT_SELF_RESTRICTION) {
                textSerializer().read(stream, &entry.start);
                textSerializer().read(stream, &entry.end);
            } else {
                amountSerializer().read(stream, &entry.amount);
                textSerializer().read(stream, &entry.start);
            }
            if (stream.hasError()) return;
            if (held != 0) limits[type] = entry;
        }
    }
    const std::int8_t mt = detail::readLE<std::int8_t>(stream);
    if (stream.hasError()) return;
    moneyType = mt;
    if (!list) return;
    const std::uint32_t count = varSerializer().readValue(stream);
    // The shortest entry: type, two empty texts and two one-byte amounts.
    if (!gswire::countFits(stream, count, 7)) return;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t type = varSerializer().readValue(stream);
        LimitEntry entry;
        textSerializer().read(stream, &entry.start);
        textSerializer().read(stream, &entry.end);
        amountSerializer().read(stream, &entry.amount);
        amountSerializer().read(stream, &entry.param);
        if (stream.hasError()) return;
        limits[type] = entry;
    }
}

std::uint64_t CPlayerLimitsInfo::size(std::uint32_t protocolVersion) const {
    std::uint64_t total = 4 + 1;
    if (protocolVersion < kListVersion) {
        const LimitEntry none;
        for (std::uint32_t type : kFixedLimitTypes) {
            const auto it = limits.find(type);
            const LimitEntry& entry = it != limits.end() ? it->second : none;
            total += 1 + textSerializer().size(&entry.start, protocolVersion);
            total += type == LIMIT_SELF_RESTRICTION ? textSerializer().size(&entry.end, protocolVersion)
                                                    : amountSerializer().size(&entry.amount, protocolVersion);
        }
        return total;
    }
    total += varSerializer().sizeOf(static_cast<unsigned int>(limits.size()));
    for (const auto& limit : limits) {
        total += varSerializer().sizeOf(limit.first) + textSerializer().size(&limit.second.start, protocolVersion) +
                 textSerializer().size(&limit.second.end, protocolVersion) +
                 amountSerializer().size(&limit.second.amount, protocolVersion) +
                 amountSerializer().size(&limit.second.param, protocolVersion);
    }
    return total;
}

CStringUtf8 CPlayerLimitsInfo::toString(std::uint32_t /*protocolVersion*/) const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    out += "CPlayerLimits( playerId=";
    out += CStringUtf8::fromUInt32(playerId, 10);
    out += ", moneyType=";
    out += CStringUtf8::fromInt32(moneyType, 10);
    out += ", limits=[";
    for (const auto& limit : limits) {
        const LimitEntry& entry = limit.second;
        out += "(type=";
        out += CStringUtf8::fromInt32(static_cast<std::int32_t>(limit.first), 10);
        if (entry.amount != 0) {
            out += ", amount=";
            out += CStringUtf8::fromInt64(entry.amount, 10);
        }
        if (entry.param != 0) {
            out += ", param=";
            out += CStringUtf8::fromInt64(entry.param, 10);
        }
        if (!entry.start.empty()) {
            out += ", start=";
            out += entry.start;
        }
        if (!entry.end.empty()) {
            out += ", end=";
            out += entry.end;
        }
        out += ")";
    }
    out += "])";
    return out;
}

CPlayerLimitsInfo::LimitEntry CPlayerLimitsInfo::getLimit(std::uint32_t type) const {
    const auto it = limits.find(type);
    return it != limits.end() ? it->second : LimitEntry();
}

}  // namespace Poker
