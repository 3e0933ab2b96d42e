#pragma once

// Text helpers of the rummy, call-break and big-two states, whose text forms
// are lists of lines joined by the line end. A text form is a trace and must
// never throw: bytes that are no valid UTF-8 print as "\xNN".

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/game/ClientGameStateBase.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace gstext {

// The text's bytes; a byte that does not start a valid UTF-8 character is
// written as "\xNN".
inline std::string printable(const char* data, std::size_t size) {
    std::string out;
    out.reserve(size);
    std::size_t i = 0;
    while (i < size) {
        const unsigned char lead = static_cast<unsigned char>(data[i]);
        std::size_t length = tvl::base::CStringUtf8::charLength(lead);
        bool valid = length > 0 && i + length <= size;
        if (valid && length > 1) {
            valid = tvl::base::CStringUtf8::isValidUtf8(data + i, static_cast<std::int64_t>(length));
        }
        if (valid && lead != 0) {
            out.append(data + i, length);
            i += length;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned int>(lead));
            out += escaped;
            ++i;
        }
    }
    return out;
}

inline std::string printable(const tvl::base::CStringUtf8& text) { return printable(text.c_str(), text.size()); }

inline std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i != 0) out += "\n";
        out += lines[i];
    }
    return out;
}

// The finished text; the pieces are printable, so this cannot fail.
inline tvl::base::CStringUtf8 finish(const std::vector<std::string>& lines) {
    const std::string all = joinLines(lines);
    return tvl::base::CStringUtf8(printable(all.data(), all.size()).c_str());
}

inline std::string flagsAF(std::uint32_t flags) {
    std::string out = "Flags=[";
    out += (flags & STATE_FLAG_A) ? 'A' : '_';
    out += (flags & STATE_FLAG_F) ? 'F' : '_';
    return out + "]";
}

// One line per seat: "  i. <seat>".
inline void appendSeatLines(std::vector<std::string>& lines, const std::vector<CClientSeat>& seats,
                            std::uint32_t protocolVersion) {
    for (std::size_t i = 0; i < seats.size(); ++i) {
        const tvl::base::CStringUtf8 seat = seats[i].toString(protocolVersion);
        lines.push_back("  " + std::to_string(i) + ". " + std::string(seat.c_str(), seat.size()));
    }
}

inline std::string tableIdsLine(const CClientGameStateBase& state) {
    return "gameId=" + std::to_string(state.gameId) + "   tableId=" + std::to_string(state.tableId) +
           "   tournId=" + std::to_string(state.tournId);
}

// The pause and the move timers; the states that send the sit-out timer
// append it.
inline std::string timersLine(const CClientGameStateBase& state) {
    return "tablePauseType=" + std::to_string(state.tablePauseType) + "   pausedSec=" +
           std::to_string(state.pausedSec) + "   secPerMove=" + std::to_string(state.secPerMove) +
           "   secRemains=" + std::to_string(state.secRemains) + "   secTimeBank=" + std::to_string(state.secTimeBank);
}

inline std::string sharedPrizesLine(const std::vector<std::int64_t>& prizes) {
    std::string line = "Shared prizes [";
    for (std::int64_t prize : prizes) line += std::to_string(prize) + " ";
    return line + "]";
}

}  // namespace gstext
}  // namespace Poker
