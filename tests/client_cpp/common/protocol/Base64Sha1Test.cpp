#include <gtest/gtest.h>

#include <openssl/sha.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "common/protocol/Base64.h"
#include "common/protocol/Sha1.h"
#include "tvl/Core/Exception.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace base64_sha1_test {

using namespace Poker;

namespace {

std::string encode(const std::string& bytes) {
    return encodeBase64(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

std::string sha1Hex(const std::string& text) {
    CSha1 sha;
    sha.update(text);
    sha.finish();
    return sha.toHex();
}

std::string opensslHex(const std::string& text) {
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    char out[2 * SHA_DIGEST_LENGTH + 1];
    for (int i = 0; i < SHA_DIGEST_LENGTH; ++i) std::snprintf(out + 2 * i, 3, "%02x", digest[i]);
    return out;
}

} // namespace

TEST(Base64, Rfc4648Vectors) {
    struct Case {
        const char* bytes;
        const char* text;
    };
    for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                          Case{"foob", "Zm9vYg=="}, Case{"fooba", "Zm9vYmE="}, Case{"foobar", "Zm9vYmFy"}}) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(encode(c.bytes), c.text);
        EXPECT_EQ(decodeBase64(c.text), c.bytes);
    }
}

TEST(Base64, EveryByteValueAndLengthRoundTrips) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(encode(all).find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
    for (std::size_t length = 0; length <= all.size(); ++length) {
        const std::string bytes = all.substr(all.size() - length);
        const std::string text = encode(bytes);
        ASSERT_EQ(text.size(), (length + 2) / 3 * 4);
        ASSERT_EQ(decodeBase64(text), bytes) << length;
    }
}

TEST(Base64, DecodingStopsAtTheFirstCharacterOutsideTheAlphabet) {
    struct Case {
        const char* text;
        const char* bytes;
    };
    for (const Case& c : {Case{"Zm9vY", "foo"},          // a lone final character gives nothing
                          Case{"Zm9v YmFy", "foo"},      // a space ends decoding
                          Case{"Zm9v\nYmFy", "foo"},     // so does a line break
                          Case{"Zm8=Zm9v", "fo"},        // and the first "="
                          Case{"=Zm9v", ""},
                          Case{"Zm9v!", "foo"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decodeBase64(c.text), c.bytes);
    }
}

TEST(Sha1, Fips180Vectors) {
    EXPECT_EQ(sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(sha1Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(sha1Hex(std::string(1000000, 'a')), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

TEST(Sha1, PaddingAtEveryLengthAroundTheBlockEdgesMatchesOpenSsl) {
    // 55 bytes still take one block when finished, 56 need two.
    std::string text;
    for (std::size_t length = 0; length <= 200; ++length) {
        ASSERT_EQ(sha1Hex(text), opensslHex(text)) << length;
        text += static_cast<char>('!' + length % 90);
    }
}

TEST(Sha1, PiecewiseAndStreamFeedingGiveTheSameDigest) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += static_cast<char>(i * 7);
    const std::string whole = sha1Hex(text);

    CSha1 pieces;
    for (std::size_t pos = 0; pos < text.size(); pos += 13) pieces.update(text.substr(pos, 13));
    pieces.finish();
    EXPECT_EQ(pieces.toHex(), whole);

    std::istringstream stream(text);
    CSha1 fromStream;
    fromStream.update(stream);
    fromStream.finish();
    EXPECT_EQ(fromStream.toHex(), whole);

    pieces.reset();
    pieces.update("abc");
    pieces.finish();
    EXPECT_EQ(pieces.toHex(), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(Sha1, RawDigestAndTheWebSocketAcceptValue) {
    CSha1 sha;
    sha.update(std::string("dGhlIHNhbXBsZSBub25jZQ==") + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11");
    sha.finish();
    std::ostringstream raw;
    sha.writeDigest(raw);
    ASSERT_EQ(raw.str().size(), 20u);
    EXPECT_EQ(encode(raw.str()), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

TEST(Sha1, DigestOfAFile) {
    char path[] = "/tmp/tvl-sha1-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    const std::string content = std::string(1000, 'x') + "tail";
    ASSERT_EQ(write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
    close(fd);
    EXPECT_EQ(CSha1::digestFile(path), opensslHex(content));
    unlink(path);
}

TEST(Sha1, MissingFileRaisesInsteadOfDigestingNothing) {
    try {
        CSha1::digestFile("/nonexistent/tvl-missing-file");
        FAIL() << "no exception";
    } catch (const tvl::base::EOSError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Open file '/nonexistent/tvl-missing-file': [errorCode=", 0), 0u)
            << e.what();
    }
}

}  // namespace base64_sha1_test
