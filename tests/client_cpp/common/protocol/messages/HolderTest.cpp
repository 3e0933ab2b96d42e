#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <sstream>
#include <string>

#include "TestCatalogue.h"
#include "common/protocol/FieldDescriptor.h"
#include "common/protocol/Holder.h"
#include "common/protocol/Message.h"
#include "common/protocol/Serializer.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace holder_test {

using namespace Poker;
using namespace testcat;
using tvl::base::CStringUtf8;

namespace {

using IntList = CVecHolder<int, CListSpecificSerializer<int>>;
using UIntList = CVecHolder<unsigned int, CListSpecificSerializer<unsigned int>>;
using RecordList = CVecHolder<CTestRecord, CSerializer<ISerializable>>;

std::string text(const CStringUtf8& s) {
    return std::string(s.c_str(), s.size());
}

struct GateCase {
    bool deleted;
    uint32_t fieldVersion;
    uint32_t streamVersion;
    bool present;
};

class VersionGate : public ::testing::TestWithParam<GateCase> {};

// A field travels iff (live and version <= stream) or (deleted and version >
// stream), in write, read and size alike; read marks it set either way.
TEST_P(VersionGate, WriteReadAndSizeFollowTheGate) {
    const GateCase c = GetParam();
    CVHolder<unsigned int> writer(c.deleted, c.fieldVersion, 5);
    EXPECT_EQ(writer.isPresent(c.streamVersion), c.present);
    EXPECT_EQ(hexOf(writer, c.streamVersion), c.present ? "05 00 00 00" : "");
    EXPECT_EQ(writer.size(c.streamVersion), c.present ? 4u : 0u);

    const std::string wire = unhex("09 00 00 00");
    CInStream in(wire.data(), wire.size(), c.streamVersion);
    CVHolder<unsigned int> reader(c.deleted, c.fieldVersion, 5);
    EXPECT_FALSE(reader.isSet());
    reader.read(in);
    EXPECT_EQ(reader.getValue(), c.present ? 9u : 5u);
    EXPECT_EQ(in.getReadSize(), c.present ? 4u : 0u);
    EXPECT_TRUE(reader.isSet());
    EXPECT_FALSE(in.hasError());
}

INSTANTIATE_TEST_SUITE_P(Cases, VersionGate,
                         ::testing::Values(GateCase{false, 0, 0, true}, GateCase{false, 233, 232, false},
                                           GateCase{false, 233, 233, true}, GateCase{false, 233, 308, true},
                                           GateCase{true, 0, 0, false}, GateCase{true, 0, 308, false},
                                           GateCase{true, 299, 298, true}, GateCase{true, 299, 299, false},
                                           GateCase{true, 299, 300, false},
                                           GateCase{false, 0xFFFFFFFFu, 0xFFFFFFFEu, false},
                                           GateCase{false, 0xFFFFFFFFu, 0xFFFFFFFFu, true},
                                           GateCase{true, 0xFFFFFFFFu, 0xFFFFFFFEu, true},
                                           GateCase{true, 0xFFFFFFFFu, 0xFFFFFFFFu, false}));

// Every kind of holder, filled, around the versions where fields of the test
// catalogue appear or go: size(v) must be exactly what write produces at v.
TEST(Holders, SizeEqualsBytesWrittenForEveryKindAndVersion) {
    auto message = factory().createInstance(kAllKinds);
    fillAllKinds(*message);
    auto empty = factory().createInstance(kAllKinds);
    empty->getHolder<CMessageHolder>("nested").setValue(factory().createInstance(kEmpty));
    for (uint32_t v : {0u, 232u, 233u, 249u, 250u, 251u, 308u, 0xFFFFFFFFu}) {
        for (const auto* m : {message.get(), empty.get()}) {
            for (std::size_t i = 0; i < m->getHolderCount(); ++i) {
                SCOPED_TRACE(std::string(kAllKindsFields[i]) + " at " + std::to_string(v));
                EXPECT_EQ(m->getHolderAt(i).size(v), bytesOf(m->getHolderAt(i), v).size());
            }
            EXPECT_EQ(m->size(v), bytesOf(*m, v).size());
        }
    }
}

TEST(Holders, ExactWireForms) {
    struct Case {
        const char* what;
        std::unique_ptr<CHolder> holder;
        const char* bytes;
    };
    auto funds = std::make_unique<CVHolder<long long>>(false, 0, -1);
    auto ints = std::make_unique<IntList>(false, 0);
    ints->addValue(1);
    ints->addValue(-1);
    auto byteInt = std::make_unique<CAsHolder<int, char>>(false, 0, 200);
    auto flag = std::make_unique<CAsHolder<bool, char>>(false, 0, true);
    auto password = std::make_unique<CPasswordStringHolder>(false, 0);
    password->setValue(CStringUtf8("abc"));
    auto record = std::make_unique<CSelfHolder<CTestRecord>>(false, 0, 300, "x");
    auto records = std::make_unique<RecordList>(false, 0);
    records->addValue(CTestRecord(1, "a"));
    auto funds2 = std::make_unique<CVecHolder<long long, CListSpecificSerializer<long long>>>(false, 0);
    funds2->addValue(-1);
    funds2->addValue(300);
    auto strings = std::make_unique<CVecHolder<CStringUtf8, CSerializer<CStringUtf8>>>(false, 0);
    strings->addValue(CStringUtf8("ab"));

    Case cases[] = {
        {"uint", std::make_unique<CVHolder<unsigned int>>(false, 0, 5), "05 00 00 00"},
        {"int", std::make_unique<CVHolder<int>>(false, 0, -5), "FB FF FF FF"},
        {"Funds -1", std::move(funds), "21"},
        {"double", std::make_unique<CVHolder<double>>(false, 0, 1.5), "00 00 00 00 00 00 F8 3F"},
        {"never-set string", std::make_unique<CVHolder<CStringUtf8>>(false, 0, CStringUtf8()), "00 00"},
        {"IntList", std::move(ints), "02 00 01 00 00 00 FF FF FF FF"},
        {"empty vector", std::make_unique<UIntList>(false, 0), "00 00"},
        {"one-byte int 200", std::move(byteInt), "C8"},
        {"bool", std::move(flag), "01"},
        {"password", std::move(password), "03 00 61 62 63"},
        {"record at 250", std::move(record), "2C 01 00 00 01 00 78"},
        {"record vector", std::move(records), "01 00 01 00 00 00 01 00 61"},
        {"FundsList", std::move(funds2), "02 00 21 4C 09 00"},
        {"StringList", std::move(strings), "01 00 02 00 61 62"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hexOf(*c.holder, 250), c.bytes);
    }
}

TEST(Holders, OneByteKindsReadBack) {
    const std::string wire = unhex("C8 07");
    CInStream in(wire.data(), wire.size(), 308);
    CAsHolder<int, char> byteInt(false, 0, 0);
    CAsHolder<bool, char> flag(false, 0, false);
    byteInt.read(in);
    flag.read(in);
    EXPECT_EQ(byteInt.getValue(), -56);
    EXPECT_TRUE(flag.getValue());
    EXPECT_FALSE(in.hasError());
}

TEST(Holders, TextForms) {
    struct Case {
        const char* what;
        std::unique_ptr<CHolder> holder;
        const char* text;
    };
    auto ints = std::make_unique<IntList>(false, 0);
    ints->addValue(1);
    ints->addValue(-1);
    auto records = std::make_unique<RecordList>(false, 0);
    records->addValue(CTestRecord(3, "b"));
    Case cases[] = {
        {"uint", std::make_unique<CVHolder<unsigned int>>(false, 0, 5), "[j] 5"},
        {"int", std::make_unique<CVHolder<int>>(false, 0, 5), "[i] 5"},
        {"Funds", std::make_unique<CVHolder<long long>>(false, 0, 5), "5"},
        {"double", std::make_unique<CVHolder<double>>(false, 0, 1.5), "[d] 1.5"},
        {"string", std::make_unique<CVHolder<CStringUtf8>>(false, 0, CStringUtf8("h\xC3\xA9")), "h\xC3\xA9"},
        {"one-byte int", std::make_unique<CAsHolder<int, char>>(false, 0, 7), "[i] 7"},
        {"bool", std::make_unique<CAsHolder<bool, char>>(false, 0, false), "false"},
        {"record", std::make_unique<CSelfHolder<CTestRecord>>(false, 0, 1, "z"), "CTestRecord(a=1, b=z)"},
        {"IntList", std::move(ints), "array[ 2 ]\n      [0] => [i] 1\n      [1] => [i] -1"},
        {"empty vector", std::make_unique<UIntList>(false, 0), "array[ 0 ]"},
        {"record vector", std::move(records), "array[ 1 ]\n      [0] => CTestRecord(a=3, b=b)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(text(c.holder->toString(308)), c.text);
    }
}

// The secret never shows: not its first character, not its length.
TEST(Holders, PasswordTextHidesTheValue) {
    const struct {
        const char* value;
        const char* shown;
    } cases[] = {{"", ""}, {"a", "***"}, {"abc", "***"}, {"secret", "***"}, {"\xC3\xA9motion-longer", "***"}};
    for (const auto& c : cases) {
        CPasswordStringHolder holder(false, 0);
        holder.setValue(CStringUtf8(c.value));
        EXPECT_EQ(text(holder.toString(308)), c.shown) << c.value;
        EXPECT_EQ(bytesOf(holder, 308).size(), 2 + std::string(c.value).size());
    }
}

TEST(Holders, EmptinessComparesWithZeroNotDefault) {
    CVHolder<int> withDefault(false, 0, -1);
    EXPECT_FALSE(withDefault.isEmpty());
    withDefault.setValue(0);
    EXPECT_TRUE(withDefault.isEmpty());
    EXPECT_TRUE((CVHolder<double>(false, 0, 0.0).isEmpty()));
    EXPECT_TRUE((CAsHolder<bool, char>(false, 0, false).isEmpty()));
    EXPECT_FALSE((CAsHolder<bool, char>(false, 0, true).isEmpty()));
    EXPECT_TRUE((CVHolder<CStringUtf8>(false, 0, CStringUtf8()).isEmpty()));
    EXPECT_TRUE(CPasswordStringHolder(false, 0).isEmpty());
    EXPECT_FALSE((CSelfHolder<CTestRecord>(false, 0).isEmpty()));
    EXPECT_FALSE(CMessageHolder(false, 0, nullptr).isEmpty());
    IntList list(false, 0);
    EXPECT_TRUE(list.isEmpty());
    list.addValue(0);
    EXPECT_FALSE(list.isEmpty());
}

TEST(Holders, DescriptorsMakeIndependentHoldersWithTheirDefaults) {
    CValueFieldDescriptor<CStringUtf8> first("a", nullptr, 0, false, CStringUtf8("one"));
    CValueFieldDescriptor<CStringUtf8> second("b", "", 7, true, CStringUtf8("two"));
    std::unique_ptr<CHolder> h1(first.createHolder()), h2(second.createHolder()), h3(first.createHolder());
    auto& s1 = dynamic_cast<CVHolder<CStringUtf8>&>(*h1);
    s1.setValue(CStringUtf8("changed"));
    EXPECT_EQ(text(dynamic_cast<CVHolder<CStringUtf8>&>(*h3).getValue()), "one");
    EXPECT_EQ(text(dynamic_cast<CVHolder<CStringUtf8>&>(*h2).getValue()), "two");
    EXPECT_FALSE(h3->isSet());
    EXPECT_TRUE(h2->isDeleted());
    EXPECT_EQ(h2->getVersion(), 7u);
    EXPECT_STREQ(first.getDescription(), "");
    EXPECT_STREQ(first.getTypeName(), "string");
}

TEST(Holders, TypeNamesOfTheMembers) {
    const std::pair<std::unique_ptr<CFieldDescriptor>, const char*> cases[] = {
        {std::make_unique<CValueFieldDescriptor<unsigned int>>("f", "", 0, false), "uint"},
        {std::make_unique<CValueFieldDescriptor<int>>("f", "", 0, false), "int"},
        {std::make_unique<CValueFieldDescriptor<long long>>("f", "", 0, false), "Funds"},
        {std::make_unique<CValueFieldDescriptor<double>>("f", "", 0, false), "double"},
        {std::make_unique<CValueFieldDescriptor<CStringUtf8>>("f", "", 0, false), "string"},
        {std::make_unique<CValueAsFieldDescriptor<int, char>>("f", "", 0, false), "int"},
        {std::make_unique<CValueAsFieldDescriptor<bool, char>>("f", "", 0, false), "bool"},
        {std::make_unique<CSimpleVectorFieldDescriptor<int, CListSpecificSerializer<int>>>("f", "", 0, false),
         "IntList"},
        {std::make_unique<CSimpleVectorFieldDescriptor<unsigned int, CListSpecificSerializer<unsigned int>>>(
             "f", "", 0, false),
         "UIntList"},
        {std::make_unique<CSimpleVectorFieldDescriptor<long long, CListSpecificSerializer<long long>>>("f", "", 0,
                                                                                                     false),
         "FundsList"},
        {std::make_unique<CSimpleVectorFieldDescriptor<CStringUtf8, CSerializer<CStringUtf8>>>("f", "", 0, false),
         "StringList"},
        {std::make_unique<CPasswordStringDescriptor>("f", "", 0, false), "PasswordString"},
        {std::make_unique<CMessageWrapperDescriptor>("f", "", 0, false), "CMessage"},
        {std::make_unique<CSelfFieldDescriptor<CTestRecord>>("f", "", 0, false), "CTestRecord"},
        {std::make_unique<CVectorFieldDescriptor<CTestRecord>>("f", "", 0, false), "CTestRecordList"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.first->getTypeName(), c.second);
}

// --- vectors -----------------------------------------------------------------

TEST(VectorHolder, SetFlags) {
    IntList list(false, 0);
    EXPECT_TRUE(list.isSet());  // empty
    list.getValue().push_back(4);  // added behind the holder's back: not set
    EXPECT_FALSE(list.isSet());
    list.setValue({1, 2});
    EXPECT_TRUE(list.isSet());
    list.addValue(3);
    EXPECT_TRUE(list.isSet());

    const std::string wire = unhex("02 00 05 00 00 00 06 00 00 00");
    CInStream in(wire.data(), wire.size(), 308);
    IntList read(false, 0);
    read.read(in);
    EXPECT_EQ(read.getValue(), (std::vector<int>{5, 6}));
    EXPECT_EQ(read.getSetFlags(), (std::vector<bool>{true, true}));
    EXPECT_TRUE(read.isSet());
}

TEST(VectorHolder, ReadReplacesElementsAndShrinks) {
    RecordList list(false, 0);
    list.addValue(CTestRecord(1, "a"));
    list.addValue(CTestRecord(2, "b"));
    list.addValue(CTestRecord(3, "c"));
    const std::string one = unhex("01 00 09 00 00 00");
    CInStream in(one.data(), one.size(), 249);
    list.read(in);
    ASSERT_EQ(list.getValue().size(), 1u);
    EXPECT_EQ(list.getValue()[0].m_a, 9);
    // Read in place: a field the version leaves out keeps what it had.
    EXPECT_EQ(text(list.getValue()[0].m_b), "a");

    const std::string none = unhex("00 00");
    CInStream in2(none.data(), none.size(), 308);
    list.read(in2);
    EXPECT_TRUE(list.getValue().empty());
    EXPECT_TRUE(list.getSetFlags().empty());
}

TEST(VectorHolder, CountLimitOnRead) {
    // Exactly 10,000 elements are accepted.
    std::string wire = unhex("10 27") + std::string(10000 * 4, '\x01');
    CInStream ok(wire.data(), wire.size(), 308);
    UIntList list(false, 0);
    list.read(ok);
    EXPECT_FALSE(ok.hasError());
    EXPECT_EQ(list.getValue().size(), 10000u);
    EXPECT_EQ(list.getValue()[9999], 0x01010101u);

    // 10,001 is refused before anything changes.
    UIntList kept(false, 0);
    kept.addValue(8);
    wire = unhex("11 27") + std::string(10001 * 4, '\0');
    CInStream tooMany(wire.data(), wire.size(), 308);
    try {
        kept.read(tooMany);
        FAIL() << "no exception";
    } catch (const tvl::base::ELogicError& e) {
        EXPECT_STREQ(e.what(), "ERROR: The maximum length of serialized vector exceed");
    }
    EXPECT_EQ(kept.getValue(), (std::vector<unsigned int>{8}));
}

// A count that the remaining bytes cannot hold fails the stream instead of
// allocating for it; the holder keeps what it had.
TEST(VectorHolder, CountBeyondTheDataFailsTheStream) {
    const std::string wire = unhex("10 27 01 00 00 00");
    CInStream in(wire.data(), wire.size(), 308);
    IntList list(false, 0);
    list.addValue(5);
    list.read(in);
    EXPECT_TRUE(in.hasError());
    EXPECT_EQ(list.getValue(), (std::vector<int>{5}));

    // Records have no known minimum size: the elements that arrived are kept,
    // and no more are made once the data runs out.
    const std::string recordWire = unhex("10 27 01 00 00 00 02 00 00 00");
    CInStream in2(recordWire.data(), recordWire.size(), 0);
    RecordList records(false, 0);
    records.read(in2);
    EXPECT_TRUE(in2.hasError());
    EXPECT_LE(records.getValue().size(), 3u);
    EXPECT_EQ(records.getValue()[0].m_a, 1);
    EXPECT_EQ(records.getValue()[1].m_a, 2);
}

// Fixed-size elements are taken straight from the bytes of a stream over
// memory; over a standard stream they are read one by one. Both end alike,
// whatever the list held before, and a standard stream cut short keeps the
// elements that arrived.
TEST(VectorHolder, FixedSizeElementsReadAlikeFromMemoryAndStandardStream) {
    const std::string wire = unhex("03 00 01 00 00 00 FE FF FF FF 00 00 00 80");
    const std::vector<int> expected{1, -2, INT32_MIN};
    for (const std::vector<int>& before : {std::vector<int>{}, std::vector<int>{7}, std::vector<int>{7, 7, 7, 7, 7}}) {
        SCOPED_TRACE(before.size());
        IntList fromMemory(false, 0), fromStream(false, 0);
        fromMemory.setValue(before);
        fromStream.setValue(before);
        CInStream memory(wire.data(), wire.size(), 308);
        fromMemory.read(memory);
        std::stringstream buffer(wire, std::ios::in | std::ios::binary);
        CInStream standard(buffer, 308);
        fromStream.read(standard);
        EXPECT_FALSE(memory.hasError());
        EXPECT_FALSE(standard.hasError());
        EXPECT_EQ(fromMemory.getValue(), expected);
        EXPECT_EQ(fromStream.getValue(), expected);
        EXPECT_EQ(fromMemory.getSetFlags(), std::vector<bool>(3, true));
        EXPECT_EQ(fromStream.getSetFlags(), std::vector<bool>(3, true));
        EXPECT_EQ(memory.getRemainingSize(), 0u);
    }

    // A pipe-like stream cannot tell what remains: the count is believed and
    // the read stops where the data does.
    struct CNoSeekBuf : std::streambuf {
        explicit CNoSeekBuf(std::string& bytes) { setg(&bytes[0], &bytes[0], &bytes[0] + bytes.size()); }
    };
    std::string cut = unhex("03 00 01 00 00 00 FE FF");
    CNoSeekBuf buf(cut);
    std::istream pipe(&buf);
    CInStream standard(pipe, 308);
    IntList list(false, 0);
    list.read(standard);
    EXPECT_TRUE(standard.hasError());
    ASSERT_EQ(list.getValue().size(), 2u);
    EXPECT_EQ(list.getValue()[0], 1);
}

TEST(VectorHolder, WriteRefusesMoreThanTheLimit) {
    UIntList list(false, 0);
    list.setValue(std::vector<unsigned int>(10000, 1));
    EXPECT_EQ(bytesOf(list, 308).size(), 2u + 40000u);
    list.addValue(2);
    EXPECT_THROW(bytesOf(list, 308), tvl::base::ELogicError);
    // Not on the wire for this version: nothing to refuse.
    UIntList gated(false, 300);
    gated.setValue(std::vector<unsigned int>(10001, 1));
    EXPECT_EQ(bytesOf(gated, 299), "");
}

// --- nested messages ------------------------------------------------------------

TEST(MessageHolder, WithoutMessageWriteAndSizeRaise) {
    CMessageHolder holder(false, 0, nullptr);
    EXPECT_THROW(bytesOf(holder, 308), tvl::base::ELogicError);
    EXPECT_THROW(holder.size(308), tvl::base::ELogicError);
    EXPECT_NO_THROW(holder.toString(308));
    EXPECT_EQ(text(holder.toString(308)), "<no message>");
    try {
        holder.size(308);
        FAIL() << "no exception";
    } catch (const tvl::base::ELogicError& e) {
        EXPECT_STREQ(e.what(), "ERROR: nested message field holds no message");
    }
    // Gated out, an empty holder writes nothing and costs nothing.
    CMessageHolder gated(false, 300, nullptr);
    EXPECT_EQ(bytesOf(gated, 299), "");
    EXPECT_EQ(gated.size(299), 0u);
}

TEST(MessageHolder, WritesReadsAndPrintsTheNestedBody) {
    auto inner = factory().createInstance(kResult);
    inner->setId(0x01020304);
    inner->getHolder<CVHolder<unsigned int>>("srcMsgId").setValue(9);
    CMessageHolder holder(false, 0, nullptr);
    holder.setValue(inner);
    EXPECT_EQ(hexOf(holder, 232), "EB 03 04 03 02 01 09 00 00 00 00 00 00");
    EXPECT_EQ(holder.size(232), 13u);
    EXPECT_EQ(text(holder.toString(232)), text(inner->toString(232)));

    const std::string wire = bytesOf(holder, 308);
    CInStream in(wire.data(), wire.size(), 308);
    CMessageHolder read(false, 0, nullptr);
    read.read(in);
    ASSERT_TRUE(read.getValue());
    EXPECT_FALSE(in.hasError());
    EXPECT_EQ(read.getValue()->getType().getId(), static_cast<uint32_t>(kResult));
    EXPECT_EQ(read.getValue()->getId(), 0x01020304u);
    EXPECT_EQ(text(read.getValue()->toString(308)), text(inner->toString(308)));
    EXPECT_TRUE(read.isSet());
}

TEST(MessageHolder, UnknownNestedTypeLeavesTheHolderUnchanged) {
    factory();
    auto previous = factory().createInstance(kEmpty);
    CMessageHolder holder(false, 0, previous);
    const std::string wire = unhex("FE FF 01 00 00 00");
    CInStream in(wire.data(), wire.size(), 308);
    try {
        holder.read(in);
        FAIL() << "no exception";
    } catch (const tvl::base::ELogicError& e) {
        EXPECT_STREQ(e.what(), "CMessageFactory::createInstance. Trying create message of unknown type 65534");
    }
    EXPECT_EQ(holder.getValue(), previous);
}

}  // namespace

}  // namespace holder_test
