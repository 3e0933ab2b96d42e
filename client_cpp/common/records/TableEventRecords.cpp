#include "common/records/TableEventRecords.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "common/game/GameStateWire.h"
#include "common/protocol/Serializer.h"
#include "common/records/RecordKeys.h"
#include "tvl/Core/Exception.h"

namespace Poker {

using tvl::base::CStringUtf8;

const CRecordLayout& CTableEvent::layout() {
    using C = CTableEvent;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::tableId, ECodec::U32)
        .wire(&C::playerEntryIdx, ECodec::U8)
        .wire(&C::eventType, ECodec::I8)
        .wire(&C::text, ECodec::Text)
        .lit("CTableEvent( ")
        .text("tableId=", &C::tableId)
        .text(", playerEntryIdx=", &C::playerEntryIdx)
        .dec(", eventType=", &C::eventType)
        .text(", text=", &C::text)
        .lit(" )")
        .build();
    return s;
}

// CServerInfo keeps code of its own for the game type list (a vector of
// one-byte codes) and its text, which prints booleans as "yes" and "no".

const CRecordLayout& CServerInfo::layout() {
    using C = CServerInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::id, ECodec::U32)
        .wire(&C::slot, ECodec::Text)
        .wire(&C::terminating, ECodec::U8)
        .wire(&C::isAppServer, ECodec::U8)
        .wire(&C::upTime, ECodec::U32)
        .wire(&C::host, ECodec::Text)
        .wire(&C::port, ECodec::U32)
        .wire(&C::wsURI, ECodec::Text, Gate::from(246), Closed::textValue(""))
        .wire(&C::type, ECodec::I8, Gate::from(254), Closed::value(' '))
        .build();
    return s;
}

void CServerInfo::write(COutStream& stream) const {
    layout().write(this, stream);
    detail::writeLE(stream, static_cast<std::uint32_t>(gameTypes.size()));
    for (std::int32_t gameType : gameTypes) stream.writeByte(static_cast<std::uint8_t>(gameType));
}

void CServerInfo::read(CInStream& stream) {
    layout().read(this, stream);
    if (stream.hasError()) return;
    const std::uint32_t count = detail::readLE<std::uint32_t>(stream);
    if (stream.hasError()) return;
    gameTypes.clear();
    // One byte per code: a count beyond the bytes left is refused before
    // anything is allocated.
    if (!gswire::countFits(stream, count, 1)) return;
    gameTypes.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::int8_t code = detail::readLE<std::int8_t>(stream);
        if (stream.hasError()) return;
        gameTypes.push_back(code);
    }
}

std::uint64_t CServerInfo::size(std::uint32_t protocolVersion) const {
    return layout().size(this, protocolVersion) + 4 + gameTypes.size();
}

CStringUtf8 CServerInfo::toString(std::uint32_t /*protocolVersion*/) const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    out += "CServerInfo( id=";
    out += CStringUtf8::fromUInt32(id, 10);
    out += ", slot=";
    out += slot;
    out += ", terminating=";
    out += terminating ? "yes" : "no";
    out += ", upTime=";
    out += CStringUtf8::fromUInt32(upTime, 10);
    out += ", isAppServer=";
    out += isAppServer ? "yes" : "no";
    out += ", host=";
    out += host;
    out += ", port=";
    out += CStringUtf8::fromUInt32(port, 10);
    out += ", wsURI=";
    out += wsURI;
    out += ", type=";
    rectext::appendCode(out, type);
    out += ", gameTypes=";
    for (std::size_t i = 0; i < gameTypes.size(); ++i) {
        if (i > 0) out += ",";
        out += recordKey(EKeyTable::GameType, gameTypes[i]);
    }
    out += " )";
    return out;
}

bool CServerInfo::hasGameType(std::int32_t gameType) const {
    return std::find(gameTypes.begin(), gameTypes.end(), gameType) != gameTypes.end();
}

bool CServerInfo::operator==(const CServerInfo& other) const {
    return layout().equals(this, &other) && gameTypes == other.gameTypes;
}

// CRndBlock keeps code of its own: a raw block with a read position.

CRndBlock::CRndBlock() : m_block(), m_position(kBlockBytes) {}

CRndBlock::CRndBlock(const TBlock& bytes) : m_block(bytes), m_position(0) {}

CRndBlock::CRndBlock(const std::uint8_t* bytes) : m_block(), m_position(0) {
    std::memcpy(m_block.data(), bytes, kBlockBytes);
}

void CRndBlock::write(COutStream& stream) const { stream.write(m_block.data(), kBlockBytes); }

void CRndBlock::read(CInStream& stream) {
    TBlock incoming{};
    stream.read(incoming.data(), kBlockBytes);
    if (stream.hasError()) return;
    m_block = incoming;
    m_position = 0;
}

std::uint64_t CRndBlock::size(std::uint32_t /*protocolVersion*/) const { return kBlockBytes; }

CStringUtf8 CRndBlock::toString(std::uint32_t /*protocolVersion*/) const {
    if (getRemaining() == 0) return CStringUtf8("CRndBlock( empty )");
    char text[64];
    std::snprintf(text, sizeof text, "CRndBlock( %02X%02X%02X%02X...%02X%02X%02X%02X )", m_block[0], m_block[1],
                  m_block[2], m_block[3], m_block[kBlockBytes - 4], m_block[kBlockBytes - 3],
                  m_block[kBlockBytes - 2], m_block[kBlockBytes - 1]);
    return CStringUtf8(text);
}

std::int32_t CRndBlock::nextValue() {
    if (m_position + 4 > kBlockBytes) {
        throw tvl::base::ELogicError(
            tvl::base::formatArg("CRndBlock::nextValue invalid pos: pos=%1, max=%2", m_position,
                                 static_cast<std::uint64_t>(kBlockBytes)));
    }
    const std::int32_t value = detail::loadLE<std::int32_t>(m_block.data() + m_position);
    m_position += 4;
    return value;
}

}  // namespace Poker
