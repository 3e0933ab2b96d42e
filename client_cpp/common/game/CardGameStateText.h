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

}  // namespace gstext
}  // namespace Poker
