#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <istream>
#include <streambuf>
#include <utility>
#include <string>
#include <vector>

#include "WireTestUtil.h"
#include "common/protocol/Serializer.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace serializer_test {

using namespace Poker;
using tvl::base::CStringUtf8;
using wiretest::Bytes;
using wiretest::decode;
using wiretest::encode;
using wiretest::hex;
using wiretest::toHex;

namespace {

template <class T>
struct FormCase {
    T value;
    const char* bytes;
};

// Every case both ways: the value writes exactly these bytes (and size agrees),
// and these bytes read back as the value.
template <class S, class T>
void checkForms(const S& serializer, const std::vector<FormCase<T>>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(toHex(encode(serializer, c.value)), toHex(hex(c.bytes)));
        EXPECT_EQ(decode(serializer, hex(c.bytes)), c.value);
    }
}

// The instances are usable during static initialisation: their addresses are
// constant expressions and the narrowing serializers point at the narrow
// type's one instance.
[[maybe_unused]] constexpr const void* kIntInstance = &CSerializer<int>::sm_instance;
[[maybe_unused]] constexpr const void* kStringInstance = &CSerializer<CStringUtf8>::sm_instance;
[[maybe_unused]] constexpr const void* kNarrowTarget = CAsSerializer<bool, char>::sm_serializer;

} // namespace

TEST(FixedWidthSerializer, ByteFormsOfEveryScalarKind) {
    checkForms(CSerializer<int>::instance(),
               std::vector<FormCase<int>>{{0, "00 00 00 00"},
                                          {300, "2C 01 00 00"},
                                          {-5, "FB FF FF FF"},
                                          {INT_MAX, "FF FF FF 7F"},
                                          {INT_MIN, "00 00 00 80"}});
    checkForms(CSerializer<unsigned int>::instance(),
               std::vector<FormCase<unsigned int>>{{300u, "2C 01 00 00"}, {0xDEADBEEFu, "EF BE AD DE"}});
    checkForms(CSerializer<short>::instance(),
               std::vector<FormCase<short>>{{-2, "FE FF"}, {SHRT_MIN, "00 80"}, {0x1234, "34 12"}});
    checkForms(CSerializer<unsigned short>::instance(),
               std::vector<FormCase<unsigned short>>{{65535, "FF FF"}, {0x1234, "34 12"}});
    checkForms(CSerializer<unsigned char>::instance(),
               std::vector<FormCase<unsigned char>>{{0, "00"}, {200, "C8"}, {255, "FF"}});
    checkForms(CSerializer<char>::instance(), std::vector<FormCase<char>>{{'A', "41"}, {'\xE9', "E9"}, {'\0', "00"}});
    checkForms(CSerializer<double>::instance(),
               std::vector<FormCase<double>>{{1.5, "00 00 00 00 00 00 F8 3F"}, {-2.0, "00 00 00 00 00 00 00 C0"}});
    checkForms(CSerializer<bool>::instance(), std::vector<FormCase<bool>>{{false, "00"}, {true, "01"}});
}

TEST(FixedWidthSerializer, BoolReadsAnyNonZeroByteAsTrue) {
    EXPECT_TRUE(decode(CSerializer<bool>::instance(), hex("02"), false));
    EXPECT_TRUE(decode(CSerializer<bool>::instance(), hex("FF"), false));
    EXPECT_FALSE(decode(CSerializer<bool>::instance(), hex("00"), true));
}

TEST(SignAndLengthSerializer, ByteFormsAndBoundaries) {
    const long long two37 = 137438953472LL;
    checkForms(CSerializer<long long>::instance(),
               std::vector<FormCase<long long>>{
                   {0, "00"},
                   {5, "05"},
                   {-5, "25"},
                   {31, "1F"},
                   {-31, "3F"},
                   {32, "40 01 00"},
                   {300, "4C 09 00"},
                   {-300, "6C 09 00"},
                   {1000000, "40 12 7A"},
                   {2097151, "5F FF FF"},
                   {2097152, "80 00 00 01 00"},
                   {-3000000, "A0 36 6E 01 00"},
                   {two37 - 1, "9F FF FF FF FF"},
                   {two37, "C0 00 00 00 00 01 00 00 00"},
                   {LLONG_MAX, "DF FF FF FF FF FF FF FF 03"},
                   {LLONG_MIN, "E0 00 00 00 00 00 00 00 04"},
               });
}

TEST(SignAndLengthSerializer, SizeAtEachBoundaryOfTheMagnitude) {
    const auto& s = CSerializer<long long>::instance();
    struct Case {
        long long value;
        uint64_t size;
    };
    const long long two21 = 1LL << 21, two37 = 1LL << 37;
    for (const Case& c : {Case{31, 1}, Case{32, 3}, Case{-31, 1}, Case{-32, 3}, Case{two21 - 1, 3}, Case{two21, 5},
                          Case{-(two21 - 1), 3}, Case{-two21, 5}, Case{two37 - 1, 5}, Case{two37, 9},
                          Case{-two37, 9}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(s.size(&c.value, 0), c.size);
        EXPECT_EQ(encode(s, c.value).size(), c.size);
        EXPECT_EQ(decode(s, encode(s, c.value)), c.value);
    }
}

TEST(SignAndLengthSerializer, SignWithZeroMagnitudeReadsAsZero) {
    EXPECT_EQ(decode(CSerializer<long long>::instance(), hex("20"), 7LL), 0);
}

TEST(Leb128Serializer, ByteFormsOf32And64BitValues) {
    checkForms(CVarUIntMSBSerializer<unsigned int>::instance(),
               std::vector<FormCase<unsigned int>>{{0u, "00"},
                                                   {127u, "7F"},
                                                   {128u, "80 01"},
                                                   {300u, "AC 02"},
                                                   {16383u, "FF 7F"},
                                                   {16384u, "80 80 01"},
                                                   {65535u, "FF FF 03"},
                                                   {4294967295u, "FF FF FF FF 0F"}});
    checkForms(CVarUIntMSBSerializer<unsigned long long>::instance(),
               std::vector<FormCase<unsigned long long>>{{0ull, "00"},
                                                         {300ull, "AC 02"},
                                                         {4294967296ull, "80 80 80 80 10"},
                                                         {~0ull, "FF FF FF FF FF FF FF FF FF 01"}});
}

TEST(Leb128Serializer, FifthByteContributesOnlyItsLowBits) {
    EXPECT_EQ(decode(CVarUIntMSBSerializer<unsigned int>::instance(), hex("FF FF FF FF 7F"), 0u), 4294967295u);
}

TEST(Leb128Serializer, ValueLongerThanItsWidthThrows) {
    struct Case {
        const char* bytes;
        const char* text;
    };
    const Case cases[] = {
        {"80 80 80 80 80 01", "CVarUIntMSBSerializer::read: offset is too large: offset=35, value=0"},
        {"FF FF FF FF FF 01", "CVarUIntMSBSerializer::read: offset is too large: offset=35, value=4294967295"},
        // The data ends inside the value: the last byte is seen again until
        // the width runs out.
        {"80 80", "CVarUIntMSBSerializer::read: offset is too large: offset=35, value=0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const Bytes bytes = hex(c.bytes);
        CInStream stream(bytes.data(), bytes.size(), 0);
        unsigned int value = 0;
        try {
            CVarUIntMSBSerializer<unsigned int>::instance().read(stream, &value);
            ADD_FAILURE() << "no exception";
        } catch (const tvl::base::ELogicError& e) {
            EXPECT_STREQ(e.what(), c.text);
        }
        EXPECT_LE(stream.getReadSize(), 5u); // never reads a sixth byte
    }

    const Bytes tooLong64 = hex("80 80 80 80 80 80 80 80 80 80 01");
    CInStream stream(tooLong64.data(), tooLong64.size(), 0);
    unsigned long long value = 0;
    EXPECT_THROW(CVarUIntMSBSerializer<unsigned long long>::instance().read(stream, &value), tvl::base::ELogicError);
    EXPECT_EQ(stream.getReadSize(), 10u);

    int zz = 0;
    CInStream zigzag(tooLong64.data(), tooLong64.size(), 0);
    EXPECT_THROW((CVarSignIntMSBSerializer<int, unsigned int>::instance().read(zigzag, &zz)), tvl::base::ELogicError);
}

TEST(Leb128Serializer, MissingFirstByteReadsAsZeroAndFailsTheStream) {
    CInStream stream(nullptr, 0, 0);
    unsigned int value = 99;
    CVarUIntMSBSerializer<unsigned int>::instance().read(stream, &value);
    EXPECT_EQ(value, 0u);
    EXPECT_TRUE(stream.hasError());
}

TEST(ZigZagSerializer, ByteForms) {
    checkForms(CVarSignIntMSBSerializer<int, unsigned int>::instance(),
               std::vector<FormCase<int>>{{0, "00"},
                                          {-1, "01"},
                                          {1, "02"},
                                          {-5, "09"},
                                          {5, "0A"},
                                          {300, "D8 04"},
                                          {-300, "D7 04"},
                                          {-64, "7F"},
                                          {64, "80 01"},
                                          {INT_MAX, "FE FF FF FF 0F"},
                                          {INT_MIN, "FF FF FF FF 0F"}});
    checkForms(CVarSignIntMSBSerializer<long long, unsigned long long>::instance(),
               std::vector<FormCase<long long>>{{0, "00"},
                                                {-1, "01"},
                                                {300, "D8 04"},
                                                {LLONG_MAX, "FE FF FF FF FF FF FF FF FF 01"},
                                                {LLONG_MIN, "FF FF FF FF FF FF FF FF FF 01"}});
}

TEST(NarrowingSerializer, KeepsLowBitsAndWidensBySignOrZero) {
    // Writing drops the high bits without a check.
    EXPECT_EQ(toHex(encode(CAsSerializer<int, char>::instance(), 300)), "2C");
    EXPECT_EQ(decode(CAsSerializer<int, char>::instance(), hex("2C")), 44);
    EXPECT_EQ(toHex(encode(CAsSerializer<int, char>::instance(), 200)), "C8");
    EXPECT_EQ(decode(CAsSerializer<int, char>::instance(), hex("C8")), -56);
    EXPECT_EQ(decode(CAsSerializer<int, char>::instance(), hex("FF")), -1);
    EXPECT_EQ(toHex(encode(CAsSerializer<int, short>::instance(), -2)), "FE FF");
    EXPECT_EQ(decode(CAsSerializer<int, short>::instance(), hex("00 80")), -32768);
    EXPECT_EQ(toHex(encode(CAsSerializer<unsigned int, unsigned char>::instance(), 0x1C8u)), "C8");
    EXPECT_EQ(decode(CAsSerializer<unsigned int, unsigned char>::instance(), hex("C8")), 200u);
    EXPECT_EQ(toHex(encode(CAsSerializer<unsigned int, unsigned short>::instance(), 0x12345u)), "45 23");
    EXPECT_EQ(decode(CAsSerializer<unsigned int, unsigned short>::instance(), hex("FF FF")), 65535u);
    EXPECT_EQ(toHex(encode(CAsSerializer<unsigned long, unsigned char>::instance(), 0x1FFul)), "FF");
    EXPECT_EQ(toHex(encode(CAsSerializer<unsigned long, unsigned short>::instance(), 0x10001ul)), "01 00");
    EXPECT_EQ(toHex(encode(CAsSerializer<unsigned long, unsigned int>::instance(), 0x1FFFFFFFFul)), "FF FF FF FF");
    EXPECT_EQ(decode(CAsSerializer<unsigned long, unsigned int>::instance(), hex("FF FF FF FF")), 4294967295ul);
    EXPECT_EQ(toHex(encode(CAsSerializer<bool, char>::instance(), true)), "01");
    EXPECT_TRUE(decode(CAsSerializer<bool, char>::instance(), hex("05"), false));
    EXPECT_FALSE(decode(CAsSerializer<bool, char>::instance(), hex("00"), true));

    EXPECT_EQ((CAsSerializer<unsigned int, unsigned short>::sm_serializer), &CSerializer<unsigned short>::instance());
    EXPECT_EQ((CAsSerializer<int, char>::sm_serializer), &CSerializer<char>::instance());
}

TEST(ListElementSerializer, BehaveAsTheirBase) {
    EXPECT_EQ(toHex(encode(CListSpecificSerializer<int>::instance(), 300)), "2C 01 00 00");
    EXPECT_EQ(toHex(encode(CListSpecificSerializer<unsigned int>::instance(), 300u)), "2C 01 00 00");
    EXPECT_EQ(toHex(encode(CListSpecificSerializer<long long>::instance(), -300LL)), "6C 09 00");
    const long long v = -300;
    EXPECT_EQ(CListSpecificSerializer<long long>::instance().toString(&v, 0), CStringUtf8("-300"));
}

TEST(ScalarTextForms, CodeLetterAndValue) {
    struct Case {
        CStringUtf8 text;
        const char* expected;
    };
    const short shortMin = SHRT_MIN;
    const int intMin = INT_MIN, seven = 7, minusFive = -5;
    const unsigned int u300 = 300;
    const unsigned short u7 = 7;
    const unsigned char c200 = 200;
    const double d = 1.5, third = 1.0 / 3.0;
    const long long ll = -300;
    const unsigned long ul = 18446744073709551615ul;
    const unsigned long long ull = 42;
    const bool yes = true, no = false;
    const char letter = 'A', high = '\xE9', nul = '\0';
    const CStringUtf8 text("caf\xC3\xA9");
    const Case cases[] = {
        {CSerializer<short>::instance().toString(&shortMin, 0), "[s] -32768"},
        {CSerializer<int>::instance().toString(&intMin, 0), "[i] -2147483648"},
        {CSerializer<unsigned short>::instance().toString(&u7, 0), "[t] 7"},
        {CSerializer<unsigned char>::instance().toString(&c200, 0), "[h] 200"},
        {CSerializer<double>::instance().toString(&d, 0), "[d] 1.5"},
        {CSerializer<double>::instance().toString(&third, 0), "[d] 0.3333333333333"},
        {CSerializer<unsigned long>::instance().toString(&ul, 0), "[m] 18446744073709551615"},
        {CSerializer<unsigned long long>::instance().toString(&ull, 0), "[y] 42"},
        {CVarUIntMSBSerializer<unsigned int>::instance().toString(&u300, 0), "[j] 300"},
        {CVarUIntMSBSerializer<unsigned long long>::instance().toString(&ull, 0), "[y] 42"},
        {(CVarSignIntMSBSerializer<int, unsigned int>::instance().toString(&minusFive, 0)), "[i] -5"},
        {(CVarSignIntMSBSerializer<long long, unsigned long long>::instance().toString(&ll, 0)), "-300"},
        {(CAsSerializer<int, char>::instance().toString(&seven, 0)), "[i] 7"},
        {(CAsSerializer<unsigned long, unsigned int>::instance().toString(&ul, 0)), "[m] 18446744073709551615"},
        {(CAsSerializer<bool, char>::instance().toString(&no, 0)), "false"},
        {CSerializer<long long>::instance().toString(&ll, 0), "-300"},
        {CSerializer<bool>::instance().toString(&yes, 0), "true"},
        {CSerializer<char>::instance().toString(&letter, 0), "A"},
        // A lone byte of 0x80 or more is no character: shown as its code
        // rather than failing the whole trace.
        {CSerializer<char>::instance().toString(&high, 0), "\\xE9"},
        {CSerializer<char>::instance().toString(&nul, 0), ""},
        {CSerializer<CStringUtf8>::instance().toString(&text, 0), "caf\xC3\xA9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, CStringUtf8(c.expected)) << c.text.c_str();
    }
}

// --- strings -------------------------------------------------------------------

namespace {

Bytes stringWithDeclaredLength(uint32_t declared, std::size_t actualBytes) {
    Bytes out;
    if (declared <= 32767) {
        out = {static_cast<uint8_t>(declared & 0xFF), static_cast<uint8_t>(declared >> 8)};
    } else {
        const uint32_t word = (declared & 0x7FFF) | 0x8000 | ((declared >> 15) << 16);
        out = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word >> 16),
               static_cast<uint8_t>(word >> 24)};
    }
    out.insert(out.end(), actualBytes, 'x');
    return out;
}

} // namespace

TEST(StringSerializer, ByteFormsAndLengthWords) {
    const auto& s = CSerializer<CStringUtf8>::instance();
    EXPECT_EQ(toHex(encode(s, CStringUtf8("abc"))), "03 00 61 62 63");
    EXPECT_EQ(toHex(encode(s, CStringUtf8())), "00 00");
    EXPECT_EQ(decode(s, hex("03 00 61 62 63"), CStringUtf8("old")), CStringUtf8("abc"));
    EXPECT_EQ(decode(s, hex("00 00"), CStringUtf8("old")), CStringUtf8());

    struct Case {
        std::size_t length;
        const char* head;
    };
    for (const Case& c : {Case{32767, "FF 7F"}, Case{32768, "00 80 01 00"}, Case{40000, "40 9C 01 00"}}) {
        SCOPED_TRACE(c.length);
        const CStringUtf8 text(std::string(c.length, 'q').c_str());
        const Bytes bytes = encode(s, text);
        const Bytes head = hex(c.head);
        ASSERT_EQ(bytes.size(), c.length + head.size());
        EXPECT_EQ(toHex(Bytes(bytes.begin(), bytes.begin() + head.size())), toHex(head));
        EXPECT_EQ(decode(s, bytes), text);
    }
}

TEST(StringSerializer, LongestAcceptedTextReadsBackWhole) {
    const auto& s = CSerializer<CStringUtf8>::instance();
    const CStringUtf8 text(std::string(kMaxSerializedStringLength, 'z').c_str());
    const CStringUtf8 back = decode(s, encode(s, text));
    EXPECT_EQ(back.size(), kMaxSerializedStringLength);
    EXPECT_EQ(back, text);
}

TEST(StringSerializer, DeclaredLengthAboveTheLimitFailsTheRead) {
    // Keeping a prefix would leave the surplus to be read as the next fields.
    const Bytes bytes = stringWithDeclaredLength(kMaxSerializedStringLength + 1, kMaxSerializedStringLength + 1);
    CInStream stream(bytes.data(), bytes.size(), 0);
    CStringUtf8 value("old");
    try {
        CSerializer<CStringUtf8>::instance().read(stream, &value);
        FAIL() << "no exception";
    } catch (const tvl::base::ELogicError& e) {
        EXPECT_STREQ(e.what(), "ERROR: The maximum length of serialized string exceed");
    }
    EXPECT_EQ(value, CStringUtf8("old"));
}

TEST(StringSerializer, DeclaredLengthBeyondTheDataFailsTheStreamWithoutAllocating) {
    // 1,500,000 bytes declared, 10 present: the stream fails as any short read
    // does and the target is left alone.
    const Bytes bytes = stringWithDeclaredLength(1500000, 10);
    CInStream stream(bytes.data(), bytes.size(), 0);
    CStringUtf8 value("old");
    CSerializer<CStringUtf8>::instance().read(stream, &value);
    EXPECT_TRUE(stream.hasError());
    EXPECT_EQ(stream.getReadSize(), bytes.size());
    EXPECT_EQ(value, CStringUtf8("old"));
}

TEST(StringSerializer, TruncatedLengthWordFailsTheStream) {
    for (const char* bytes : {"", "03", "00 80 01"}) {
        SCOPED_TRACE(bytes);
        const Bytes data = hex(bytes);
        CInStream stream(data.data(), data.size(), 0);
        CStringUtf8 value;
        CSerializer<CStringUtf8>::instance().read(stream, &value);
        EXPECT_TRUE(stream.hasError());
    }
}

TEST(StringSerializer, InvalidUtf8ThrowsAndKeepsTheOldValue) {
    const Bytes bytes = hex("02 00 C3 28");
    CInStream stream(bytes.data(), bytes.size(), 0);
    CStringUtf8 value("old");
    EXPECT_THROW(CSerializer<CStringUtf8>::instance().read(stream, &value), tvl::base::EUtf8EncodingException);
    EXPECT_EQ(value, CStringUtf8("old"));
}

TEST(StringSerializer, TextIsCutAtANulByteButAllBytesAreConsumed) {
    const Bytes bytes = hex("05 00 61 62 00 63 64 07");
    CInStream stream(bytes.data(), bytes.size(), 0);
    CStringUtf8 value;
    CSerializer<CStringUtf8>::instance().read(stream, &value);
    EXPECT_EQ(value, CStringUtf8("ab"));
    EXPECT_EQ(stream.getReadSize(), 7u);
    EXPECT_FALSE(stream.hasError());
}

TEST(StringSerializer, TextsAroundTheShortTextRoomReadBackWhole) {
    const auto& s = CSerializer<CStringUtf8>::instance();
    for (std::size_t length : {1u, 254u, 255u, 256u, 257u, 5000u}) {
        SCOPED_TRACE(length);
        std::string bytes;
        for (std::size_t i = 0; i < length; ++i) bytes += static_cast<char>('a' + i % 26);
        const CStringUtf8 text(bytes.c_str());
        EXPECT_EQ(decode(s, encode(s, text), CStringUtf8("old")), text);
    }
}

namespace {

// A stream that cannot tell how much it holds (no seeking).
class CUnseekableBuf : public std::streambuf {
public:
    explicit CUnseekableBuf(std::string bytes) : m_bytes(std::move(bytes)) {
        setg(&m_bytes[0], &m_bytes[0], &m_bytes[0] + m_bytes.size());
    }

private:
    std::string m_bytes;
};

} // namespace

TEST(StringSerializer, AShortReadFromAStreamOfUnknownSizeKeepsOnlyTheBytesThatCame) {
    // Ten bytes declared, three present; the rest of the text must be empty,
    // never whatever the read buffer held before.
    for (std::size_t declared : {10u, 300u}) {
        SCOPED_TRACE(declared);
        std::string wire;
        wire += static_cast<char>(declared & 0xFF);
        wire += static_cast<char>(declared >> 8);
        wire += "abc";
        CUnseekableBuf buf(wire);
        std::istream in(&buf);
        CInStream stream(in, 0);
        ASSERT_EQ(stream.getRemainingSize(), CInStream::kUnknownRemaining);
        CStringUtf8 value("old");
        CSerializer<CStringUtf8>::instance().read(stream, &value);
        EXPECT_TRUE(stream.hasError());
        EXPECT_EQ(value, CStringUtf8("abc"));
    }
}

// --- version gates -----------------------------------------------------------------

TEST(VersionGates, WriteOnlyWhenTheStreamVersionReachesTheField) {
    struct Case {
        uint32_t streamVersion;
        uint32_t fieldVersion;
        bool written;
    };
    for (const Case& c : {Case{9, 10, false}, Case{10, 10, true}, Case{11, 10, true}, Case{0, 0, true},
                          Case{0xFFFFFFFFu, 0xFFFFFFFFu, true}, Case{0x7FFFFFFFu, 0x80000000u, false}}) {
        SCOPED_TRACE(testing::Message() << c.streamVersion << " vs " << c.fieldVersion);
        Bytes area(64, 0xAA);
        COutStream out(area.data(), area.size(), c.streamVersion);
        CSerializer<int>::instance().writeVersioned(out, 300, c.fieldVersion);
        CSerializer<char>::instance().writeVersioned(out, 'A', c.fieldVersion);
        CSerializer<bool>::instance().writeVersioned(out, true, c.fieldVersion);
        CSerializer<long long>::instance().writeVersioned(out, -300, c.fieldVersion);
        CSerializer<CStringUtf8>::instance().writeVersioned(out, CStringUtf8("ab"), c.fieldVersion);
        // The gate calls the subclass's own write: LEB128, not four bytes.
        CVarUIntMSBSerializer<unsigned int>::instance().writeVersioned(out, 300u, c.fieldVersion);
        CAsSerializer<int, char>::instance().writeVersioned(out, 7, c.fieldVersion);
        const char* expected = c.written ? "2C 01 00 00 41 01 6C 09 00 02 00 61 62 AC 02 07" : "";
        EXPECT_EQ(toHex(Bytes(area.begin(), area.begin() + out.getWrittenSize())), toHex(hex(expected)));
    }
}

TEST(VersionGates, ReadOrStoreTheDefaultWithoutConsuming) {
    const Bytes bytes = hex("2C 01 00 00 41 01 6C 09 00 02 00 61 62 AC 02 07");
    struct Case {
        uint32_t streamVersion;
        bool read;
    };
    for (const Case& c : {Case{9, false}, Case{10, true}}) {
        SCOPED_TRACE(c.streamVersion);
        CInStream in(bytes.data(), bytes.size(), c.streamVersion);
        int i = 0;
        char ch = 0;
        bool b = false;
        long long ll = 0;
        CStringUtf8 s;
        unsigned int leb = 0;
        int narrow = 0;
        CSerializer<int>::instance().readVersioned(in, &i, -1, 10);
        CSerializer<char>::instance().readVersioned(in, &ch, 'd', 10);
        CSerializer<bool>::instance().readVersioned(in, &b, false, 10);
        CSerializer<long long>::instance().readVersioned(in, &ll, 99, 10);
        CSerializer<CStringUtf8>::instance().readVersioned(in, &s, CStringUtf8("dflt"), 10);
        CVarUIntMSBSerializer<unsigned int>::instance().readVersioned(in, &leb, 5u, 10);
        CAsSerializer<int, char>::instance().readVersioned(in, &narrow, -9, 10);
        if (c.read) {
            EXPECT_EQ(i, 300);
            EXPECT_EQ(ch, 'A');
            EXPECT_TRUE(b);
            EXPECT_EQ(ll, -300);
            EXPECT_EQ(s, CStringUtf8("ab"));
            EXPECT_EQ(leb, 300u);
            EXPECT_EQ(narrow, 7);
            EXPECT_EQ(in.getReadSize(), bytes.size());
        } else {
            EXPECT_EQ(i, -1);
            EXPECT_EQ(ch, 'd');
            EXPECT_FALSE(b);
            EXPECT_EQ(ll, 99);
            EXPECT_EQ(s, CStringUtf8("dflt"));
            EXPECT_EQ(leb, 5u);
            EXPECT_EQ(narrow, -9);
            EXPECT_EQ(in.getReadSize(), 0u);
        }
        EXPECT_FALSE(in.hasError());
    }
}

// --- records -----------------------------------------------------------------------

namespace {

// A record with one field that only protocol versions from 300 on carry.
class CVersionedRecord : public ISerializable {
public:
    int m_base = 0;
    CStringUtf8 m_late;

    void write(COutStream& stream) const override {
        CSerializer<int>::instance().write(stream, &m_base);
        CSerializer<CStringUtf8>::instance().writeVersioned(stream, m_late, 300);
    }
    void read(CInStream& stream) override {
        CSerializer<int>::instance().read(stream, &m_base);
        CSerializer<CStringUtf8>::instance().readVersioned(stream, &m_late, CStringUtf8(), 300);
    }
    uint64_t size(uint32_t v) const override {
        return 4 + (v >= 300 ? CSerializer<CStringUtf8>::instance().size(&m_late, v) : 0);
    }
    CStringUtf8 toString(uint32_t v) const override {
        return tvl::base::formatArg("rec(%1, %2, v%3)", m_base, m_late, v);
    }
};

} // namespace

TEST(RecordSerializer, UsesTheRecordsOwnOperationsAtTheGivenVersion) {
    const auto& s = CSerializer<ISerializable>::instance();
    CVersionedRecord rec;
    rec.m_base = 300;
    rec.m_late = "hi";
    EXPECT_EQ(s.size(&rec, 299), 4u);
    EXPECT_EQ(s.size(&rec, 300), 8u);
    EXPECT_EQ(s.toString(&rec, 7), CStringUtf8("rec(300, hi, v7)"));

    Bytes area(16);
    COutStream out(area.data(), area.size(), 300);
    s.writeVersioned(out, rec, 300);
    s.writeVersioned(out, rec, 301); // gate shut
    EXPECT_EQ(toHex(Bytes(area.begin(), area.begin() + out.getWrittenSize())), "2C 01 00 00 02 00 68 69");

    CInStream in(area.data(), out.getWrittenSize(), 300);
    CVersionedRecord back;
    back.m_base = 5;
    s.readVersioned(in, &back, 301); // gate shut: untouched, nothing consumed
    EXPECT_EQ(back.m_base, 5);
    EXPECT_EQ(in.getReadSize(), 0u);
    CSerializerAsNonObject::instance().readVersioned(in, &back, 300);
    EXPECT_EQ(back.m_base, 300);
    EXPECT_EQ(back.m_late, CStringUtf8("hi"));
}

TEST(RecordSerializer, ShutGateCopiesEveryFieldOfTheDefault) {
    CVersionedRecord dflt;
    dflt.m_base = 11;
    dflt.m_late = "late field";
    CVersionedRecord target;
    const Bytes nothing;
    CInStream in(nothing.data(), 0, 1); // version 1: the gate at 2 is shut
    CSerializer<ISerializable>::instance().readVersioned(in, &target, dflt, 2);
    EXPECT_EQ(target.m_base, 11);
    EXPECT_EQ(target.m_late, CStringUtf8("late field")); // a field no version 1 peer sends
    EXPECT_EQ(in.getReadSize(), 0u);
    EXPECT_FALSE(in.hasError());
}

// --- element counts ----------------------------------------------------------------

TEST(ElementCount, LimitHoldsBothWays) {
    Bytes area(2);
    {
        COutStream out(area.data(), area.size(), 0);
        writeElementCount(out, kMaxSerializedVectorLength);
        EXPECT_EQ(toHex(area), "10 27");
    }
    {
        COutStream out(area.data(), area.size(), 0);
        EXPECT_THROW(writeElementCount(out, kMaxSerializedVectorLength + 1), tvl::base::ELogicError);
        EXPECT_THROW(writeElementCount(out, 70000), tvl::base::ELogicError); // would wrap to 4464
        EXPECT_EQ(out.getWrittenSize(), 0u);
    }
    const Bytes tooMany = hex("11 27");
    CInStream in(tooMany.data(), tooMany.size(), 0);
    try {
        readElementCount(in, 0);
        FAIL() << "no exception";
    } catch (const tvl::base::ELogicError& e) {
        EXPECT_STREQ(e.what(), "ERROR: The maximum length of serialized vector exceed");
    }
}

TEST(ElementCount, CountThatTheRemainingBytesCannotHoldFailsTheStream) {
    // 10,000 elements of at least 4 bytes announced, 8 bytes present.
    Bytes bytes = hex("10 27");
    bytes.resize(10, 0);
    CInStream in(bytes.data(), bytes.size(), 0);
    EXPECT_EQ(readElementCount(in, 4), 0u);
    EXPECT_TRUE(in.hasError());

    const Bytes two = hex("02 00 01 02 03 04 05 06 07 08");
    CInStream ok(two.data(), two.size(), 0);
    EXPECT_EQ(readElementCount(ok, 4), 2u);
    EXPECT_FALSE(ok.hasError());
}

}  // namespace serializer_test
