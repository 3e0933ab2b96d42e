#pragma once

// Small records of table events, of the room's servers and of blocks of
// random values that the game rules consume four bytes at a time.

#include <array>
#include <cstdint>
#include <vector>

#include "common/records/RecordFields.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CTableEvent : public CDeclaredRecord<CTableEvent> {
public:
    std::uint32_t tableId = 0;
    std::uint64_t playerEntryIdx = 0;  // low 8 bits on the wire
    std::int32_t eventType = 0;
    tvl::base::CStringUtf8 text;

    bool operator==(const CTableEvent& other) const { return declaredEquals(other); }
    bool operator!=(const CTableEvent& other) const { return !(*this == other); }

    static const CRecordLayout& layout();
};

class CServerInfo : public ISerializable {
public:
    std::uint32_t id = 0;
    tvl::base::CStringUtf8 slot;
    bool terminating = false;  // the server is shutting down
    bool isAppServer = false;
    std::uint32_t upTime = 0;
    tvl::base::CStringUtf8 host;
    std::uint32_t port = 0;
    tvl::base::CStringUtf8 wsURI;  // the WebSocket address
    std::int32_t type = ' ';       // server kind
    std::vector<std::int32_t> gameTypes;

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    bool hasGameType(std::int32_t gameType) const;

    bool operator==(const CServerInfo& other) const;
    bool operator!=(const CServerInfo& other) const { return !(*this == other); }

    // The fields before the game type list.
    static const CRecordLayout& layout();
};

// 64 signed 32-bit values held as 256 bytes, with a read position in bytes.
class CRndBlock : public ISerializable {
public:
    static constexpr std::size_t kBlockBytes = 256;
    typedef std::array<std::uint8_t, kBlockBytes> TBlock;

    // All zero, nothing left to take.
    CRndBlock();
    // The given bytes, all values left.
    explicit CRndBlock(const TBlock& bytes);
    explicit CRndBlock(const std::uint8_t* bytes);  // kBlockBytes bytes

    void write(COutStream& stream) const override;
    // Takes 256 bytes and starts again at the first value; a short stream
    // leaves the block as it was.
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    // Values not yet taken.
    std::uint64_t getRemaining() const { return (kBlockBytes - m_position) / 4; }
    // The value at the position (little-endian), advancing by one value.
    // Throws tvl::base::ELogicError when no value is left.
    std::int32_t nextValue();

    const TBlock& bytes() const { return m_block; }
    std::uint64_t position() const { return m_position; }

private:
    TBlock m_block;
    std::uint64_t m_position;
};

}  // namespace Poker
