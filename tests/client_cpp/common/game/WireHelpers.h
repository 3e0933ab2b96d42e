#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/game/ClientGameStateBase.h"
#include "common/game/GameEvent.h"
#include "common/protocol/Serializable.h"
#include "common/protocol/Stream.h"
#include "support/WireBytes.h"
#include "tvl/Core/StringUtf8.h"

namespace gametest {

using testbytes::Bytes;
using testbytes::fromHex;
using testbytes::hex;

// The bytes of a text, all of them (a NUL inside is kept).
inline std::string text(const tvl::base::CStringUtf8& s) { return std::string(s.c_str(), s.size()); }

// Writes a record into exactly size(version) bytes, as the frame writer does,
// and checks that the record filled them without error.
inline Bytes writeExact(const Poker::ISerializable& record, std::uint32_t version) {
    const std::uint64_t size = record.size(version);
    Bytes bytes(static_cast<std::size_t>(size) + 1, 0xEE);
    {
        Poker::COutStream out(bytes.data(), static_cast<std::size_t>(size), version);
        record.write(out);
        EXPECT_FALSE(out.hasError()) << "size " << size << " at version " << version << " was too small";
        EXPECT_EQ(out.getWrittenSize(), size) << "at version " << version;
    }
    bytes.resize(static_cast<std::size_t>(size));
    return bytes;
}

// Reads a record from the bytes; returns the number of bytes consumed and
// whether the stream failed.
struct ReadResult {
    std::uint64_t consumed;
    bool failed;
};

inline ReadResult readFrom(Poker::ISerializable& record, const Bytes& bytes, std::uint32_t version) {
    Poker::CInStream in(bytes.data(), bytes.size(), version);
    record.read(in);
    return ReadResult{in.getReadSize(), in.hasError()};
}

// An event of a kind for a seat (255: none), with its action, funds and
// merged items.
inline Poker::CGameEvent event(std::uint32_t kind, std::uint64_t seat = 255, std::int32_t action = 0,
                               std::int64_t funds = 0, std::vector<std::uint64_t> items = {}) {
    Poker::CGameEvent e(kind);
    e.seatIdx = seat;
    e.action = action;
    e.funds = funds;
    e.parallelItems = std::move(items);
    return e;
}

// Both steps of an event as the game-state store calls them.
inline void apply(Poker::CClientGameStateBase& state, const Poker::CGameEvent& e,
                  const Poker::CClientGameStateBase& next, bool parallel = true) {
    state.processEvent(e, next, parallel, true);
    state.processEventFunds(e, next, parallel, false);
}

}  // namespace gametest
