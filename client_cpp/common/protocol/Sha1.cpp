#include "common/protocol/Sha1.h"

#include <algorithm>
#include <cerrno>
#include <fstream>

#include "tvl/Core/Exception.h"

namespace Poker {

namespace {

constexpr std::size_t kBlockSize = 64;

inline uint32_t rotl(uint32_t x, unsigned n) {
    return (x << n) | (x >> (32 - n));
}

} // namespace

CSha1::CSha1() {
    reset();
}

void CSha1::reset() {
    m_words[0] = 0x67452301u;
    m_words[1] = 0xEFCDAB89u;
    m_words[2] = 0x98BADCFEu;
    m_words[3] = 0x10325476u;
    m_words[4] = 0xC3D2E1F0u;
    m_block.clear();
    m_block.reserve(kBlockSize);
    m_blockCount = 0;
}

void CSha1::update(const std::string& text) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t take = std::min(kBlockSize - m_block.size(), text.size() - pos);
        m_block.append(text, pos, take);
        pos += take;
        if (m_block.size() == kBlockSize) {
            transform(reinterpret_cast<const uint8_t*>(m_block.data()));
            ++m_blockCount;
            m_block.clear();
        }
    }
}

void CSha1::update(std::istream& stream) {
    char buffer[kBlockSize];
    for (;;) {
        const std::size_t want = kBlockSize - m_block.size();
        stream.read(buffer, static_cast<std::streamsize>(want));
        const std::size_t got = static_cast<std::size_t>(stream.gcount());
        m_block.append(buffer, got);
        if (m_block.size() < kBlockSize) break; // the stream delivered less: input ends
        transform(reinterpret_cast<const uint8_t*>(m_block.data()));
        ++m_blockCount;
        m_block.clear();
    }
}

void CSha1::finish() {
    const uint64_t bits = (m_blockCount * kBlockSize + m_block.size()) * 8;
    const std::size_t held = m_block.size();
    m_block += static_cast<char>(0x80);
    m_block.resize(kBlockSize, '\0');
    auto putLength = [bits](std::string& block) {
        for (int i = 0; i < 8; ++i) {
            block[kBlockSize - 1 - i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
        }
    };
    if (held > 55) {
        transform(reinterpret_cast<const uint8_t*>(m_block.data()));
        m_block.assign(kBlockSize, '\0');
    }
    putLength(m_block);
    transform(reinterpret_cast<const uint8_t*>(m_block.data()));
    m_block.clear();
}

std::string CSha1::toHex() const {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(40);
    for (const uint32_t word : m_words) {
        for (int shift = 28; shift >= 0; shift -= 4) {
            out += digits[(word >> shift) & 0xF];
        }
    }
    return out;
}

void CSha1::writeDigest(std::ostream& stream) const {
    char bytes[20];
    for (int w = 0; w < 5; ++w) {
        for (int b = 0; b < 4; ++b) {
            bytes[w * 4 + b] = static_cast<char>((m_words[w] >> (24 - 8 * b)) & 0xFF);
        }
    }
    stream.write(bytes, sizeof bytes);
}

std::string CSha1::digestFile(const std::string& path) {
    std::ifstream file(path, std::ios::in | std::ios::binary);
    if (!file.is_open()) {
        // A digest of nothing would pass for the digest of an empty file.
        const int code = errno;
        tvl::base::throwOSError(tvl::base::CStringUtf8(("Open file '" + path + "'").c_str()), code);
    }
    CSha1 sha;
    sha.update(file);
    if (file.bad()) {
        tvl::base::throwOSError("Read from file", errno);
    }
    sha.finish();
    return sha.toHex();
}

void CSha1::transform(const uint8_t* block) {
    uint32_t w[80];
    for (int i = 0; i < 16; ++i) {
        w[i] = (uint32_t(block[4 * i]) << 24) | (uint32_t(block[4 * i + 1]) << 16) |
               (uint32_t(block[4 * i + 2]) << 8) | uint32_t(block[4 * i + 3]);
    }
    for (int i = 16; i < 80; ++i) {
        w[i] = rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
    }
    uint32_t a = m_words[0], b = m_words[1], c = m_words[2], d = m_words[3], e = m_words[4];
    for (int i = 0; i < 80; ++i) {
        uint32_t f, k;
        if (i < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999u;
        } else if (i < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1u;
        } else if (i < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDCu;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6u;
        }
        const uint32_t t = rotl(a, 5) + f + e + k + w[i];
        e = d;
        d = c;
        c = rotl(b, 30);
        b = a;
        a = t;
    }
    m_words[0] += a;
    m_words[1] += b;
    m_words[2] += c;
    m_words[3] += d;
    m_words[4] += e;
}

} // namespace Poker
