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

constexpr std::array<std::uint32_t, 256> makeCrc32Table() {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? (0xEDB88320u ^ (c >> 1)) : (c >> 1);
        t[i] = c;
    }
    return t;
}

inline constexpr std::array<std::uint32_t, 256> kCrc32Table = makeCrc32Table();

}  // namespace detail

// Runs the register over `count` bytes and returns it. Start it at
// 0xFFFFFFFF; the checksum is its complement.
inline std::uint32_t crc32Update(std::uint32_t reg, const void* bytes, std::size_t count) noexcept {
    const unsigned char* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < count; ++i) reg = detail::kCrc32Table[(reg ^ p[i]) & 0xFFu] ^ (reg >> 8);
    return reg;
}

}  // namespace base
}  // namespace tvl
