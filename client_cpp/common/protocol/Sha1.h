#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

namespace Poker {

// SHA-1 of FIPS 180-1. Use: construct (or reset), update any number of
// times, finish once, then toHex or writeDigest.
class CSha1 {
public:
    CSha1();

    void reset();
    // Feeds the bytes of a byte string.
    void update(const std::string& text);
    // Feeds everything the stream delivers.
    void update(std::istream& stream);
    // Pads the message and transforms the last block or blocks.
    void finish();

    // The digest as 40 lower-case hexadecimal characters.
    std::string toHex() const;
    // The digest as 20 raw bytes, each word most significant byte first.
    void writeDigest(std::ostream& stream) const;

    // toHex of a file's contents. A file that cannot be opened raises
    // tvl::base::EOSError ("Open file '<path>'" and the error number).
    static std::string digestFile(const std::string& path);

private:
    void transform(const uint8_t* block);

    uint32_t m_words[5];
    std::string m_block;      // bytes of the current 64-byte block received so far
    uint64_t m_blockCount;    // blocks already transformed
};

} // namespace Poker
