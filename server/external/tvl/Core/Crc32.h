#pragma once

// The standard CRC-32 register step (reflected, polynomial 0xEDB88320, as
// zlib's), shared by the string hash and the file checksum. Header-only so
// that the hash keeps its loop inline.

#include <array>
#include <cstddef>
#include <cstdint>

namespace tvl {
namespace base {

namespace detail {

// Eight tables: the first is the usual one; table k advances a byte through
// k further zero bytes, so eight bytes are taken in one step ("slicing by 8").
constexpr std::array<std::array<std::uint32_t, 256>, 8> makeCrc32Tables() {
    std::array<std::array<std::uint32_t, 256>, 8> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        t[0][i] = c;
    }
    for (std::size_t k = 1; k < 8; ++k) {
        for (std::size_t i = 0; i < 256; ++i) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFFu];
    }
    return t;
}

inline constexpr std::array<std::array<std::uint32_t, 256>, 8> kCrc32Tables = makeCrc32Tables();
inline constexpr const std::array<std::uint32_t, 256>& kCrc32Table = kCrc32Tables[0];

}  // namespace detail

// Runs the register over `count` bytes and returns it. Start it at
// 0xFFFFFFFF; the checksum is its complement.
inline std::uint32_t crc32Update(std::uint32_t reg, const void* bytes, std::size_t count) noexcept {
    const unsigned char* p = static_cast<const unsigned char*>(bytes);
    const auto& t = detail::kCrc32Tables;
    for (; count >= 8; count -= 8, p += 8) {
        const std::uint32_t lo = reg ^ (static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                        static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
        reg = t[7][lo & 0xFFu] ^ t[6][(lo >> 8) & 0xFFu] ^ t[5][(lo >> 16) & 0xFFu] ^ t[4][lo >> 24] ^ t[3][p[4]] ^
              t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
    }
    for (; count > 0; --count, ++p) reg = t[0][(reg ^ *p) & 0xFFu] ^ (reg >> 8);
    return reg;
}

}  // namespace base
}  // namespace tvl
