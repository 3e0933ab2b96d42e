#include <gtest/gtest.h>
#include "support/ExceptionText.h"

#include <memory>
#include <string>
#include <vector>

#include "TestCatalogue.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"

using namespace Poker;
using namespace testcat;
using tvl::base::CStringUtf8;

namespace {

std::string text(const CStringUtf8& s) {
    return std::string(s.c_str(), s.size());
}


TEST(MessageBody, EmptyTypeIsSixBytesAndOneLine) {
    auto message = factory().createInstance(kEmpty);
    message->setId(0x0A0B0C0D);
    for (uint32_t v : {0u, 308u, 0xFFFFFFFFu}) {
        EXPECT_EQ(hexOf(*message, v), "EA 03 0D 0C 0B 0A");
        EXPECT_EQ(message->size(v), 6u);
    }
    EXPECT_EQ(text(message->toString(308)), "MESSAGE TestEmpty[id=168496141 size=6]");
    EXPECT_EQ(text(message->toTraceString(308)), "MSG[t=1002;id=168496141;size=6]");
}

TEST(MessageBody, TypeIdentifierKeepsItsLow16Bits) {
    std::unique_ptr<CMessageType> type(makeEmptyType(0x10000 + 1002, "Wide"));
    CMessage message(*type, nullptr, 1);
    EXPECT_EQ(hexOf(message, 308), "EA 03 01 00 00 00");
}

TEST(MessageBody, FieldsFollowInOrderBehindTheirGates) {
    auto message = factory().createInstance(kResult);
    message->setId(2);
    message->getHolder<CVHolder<unsigned int>>("srcMsgId").setValue(0x11);
    message->getHolder<CAsHolder<int, char>>("resultCode").setValue(-1);
    message->getHolder<CVHolder<CStringUtf8>>("text").setValue(CStringUtf8("ok"));
    EXPECT_EQ(hexOf(*message, 232), "EB 03 02 00 00 00 11 00 00 00 FF 02 00 6F 6B");
    EXPECT_EQ(hexOf(*message, 233), "EB 03 02 00 00 00 11 00 00 00 FF FF FF FF FF 02 00 6F 6B");
}

TEST(MessageBody, ReadTakesTheIdentifierFromTheWire) {
    auto message = factory().createInstance(kResult);
    const std::string wire = unhex("2A 00 00 00 05 00 00 00 01 07 00 00 00 00 00");
    CInStream in(wire.data(), wire.size(), 308);
    message->read(in);
    EXPECT_FALSE(in.hasError());
    EXPECT_EQ(in.getReadSize(), wire.size());
    EXPECT_EQ(message->getId(), 42u);
    EXPECT_EQ(message->getHolder<CVHolder<unsigned int>>("srcMsgId").getValue(), 5u);
    EXPECT_EQ(message->getHolder<CVHolder<int>>("resultCodeExt").getValue(), 7);
}

// A peer below a field's version leaves the field at its default, reported set.
TEST(MessageBody, OlderPeerLeavesNewFieldsAtDefaults) {
    auto message = factory().createInstance(kResult);
    const std::string wire = unhex("01 00 00 00 05 00 00 00 01 00 00");
    CInStream in(wire.data(), wire.size(), 232);
    message->read(in);
    EXPECT_FALSE(in.hasError());
    EXPECT_EQ(in.getReadSize(), wire.size());
    const auto& ext = message->getHolder<CVHolder<int>>("resultCodeExt");
    EXPECT_EQ(ext.getValue(), -1);
    EXPECT_TRUE(ext.isSet());
}

// Every kind survives write then read through the factory, at every version;
// the copy prints exactly like the source at that version.
TEST(MessageBody, AllKindsRoundTrip) {
    auto source = factory().createInstance(kAllKinds);
    fillAllKinds(*source);
    for (uint32_t v : {0u, 249u, 250u, 308u}) {
        SCOPED_TRACE(v);
        const std::string wire = bytesOf(*source, v);
        CInStream in(wire.data(), wire.size(), v);
        auto copy = factory().readMessage(nullptr, in);
        EXPECT_FALSE(in.hasError());
        EXPECT_EQ(in.getReadSize(), wire.size());
        EXPECT_EQ(bytesOf(*copy, v), wire);
        if (v >= 250) {
            EXPECT_EQ(text(copy->toString(v)), text(source->toString(v)));
        }
    }
}

// A type of many fields spreads its holders over several pages, with the
// record holders made on their own between them: every field keeps its own
// value through a read, and the texts long enough to own heap memory are
// released with the message (the leak checker of the test run sees any that
// is not).
TEST(MessageBody, HoldersOverSeveralPagesKeepTheirValuesAndReleaseTheirTexts) {
    constexpr int kGroups = 12;
    // The descriptors keep the names' addresses: the names outlive the type.
    std::vector<std::string> names;
    names.reserve(5 * kGroups);
    for (int g = 0; g < kGroups; ++g) {
        for (const char* kind : {"n", "t", "r", "l", "b"})
            names.push_back(kind + std::to_string(g));
    }
    std::vector<const char*> f;
    for (const std::string& name : names)
        f.push_back(name.c_str());
    std::vector<CFieldDescriptor*> fields;
    for (int g = 0; g < kGroups; ++g) {
        fields.push_back(new CValueFieldDescriptor<unsigned int>(f[5 * g], "", 0, false, 5));
        fields.push_back(new CValueFieldDescriptor<CStringUtf8>(f[5 * g + 1], "", 0, false));
        fields.push_back(new CSelfFieldDescriptor<CTestRecord>(f[5 * g + 2], "", 0, false));
        fields.push_back(
            new CSimpleVectorFieldDescriptor<int, CListSpecificSerializer<int>>(f[5 * g + 3], "", 0, false));
        fields.push_back(new CValueAsFieldDescriptor<bool, char>(f[5 * g + 4], "", 0, false));
    }
    const CMessageType type(1099, "TestManyPages", fields.size(), fields.data());
    ASSERT_GE(type.getHolderPageCount(), 2u);
    CMessage source(type, nullptr, 3);
    for (int g = 0; g < kGroups; ++g) {
        const std::string longText = "a text long enough to live on the heap, number " + std::to_string(g);
        source.getHolder<CVHolder<unsigned int>>(f[5 * g]).setValue(100u + static_cast<unsigned>(g));
        source.getHolder<CVHolder<CStringUtf8>>(f[5 * g + 1]).setValue(CStringUtf8(longText.c_str()));
        source.getHolder<CSelfHolder<CTestRecord>>(f[5 * g + 2]).setValue(CTestRecord(g, "rec"));
        source.getHolder<CVecHolder<int, CListSpecificSerializer<int>>>(f[5 * g + 3]).setValue({g, -g});
        source.getHolder<CAsHolder<bool, char>>(f[5 * g + 4]).setValue(g % 2 == 1);
    }
    const std::string wire = bytesOf(source, 308);
    CInStream in(wire.data(), wire.size(), 308);
    unsigned short typeId = 0;
    in.read(&typeId, sizeof typeId);
    CMessage copy(type, nullptr);
    copy.read(in);
    ASSERT_FALSE(in.hasError());
    for (int g = 0; g < kGroups; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(100u + static_cast<unsigned>(g), copy.getHolder<CVHolder<unsigned int>>(f[5 * g]).getValue());
        EXPECT_EQ("a text long enough to live on the heap, number " + std::to_string(g),
                  text(copy.getHolder<CVHolder<CStringUtf8>>(f[5 * g + 1]).getValue()));
        EXPECT_EQ(g, copy.getHolder<CSelfHolder<CTestRecord>>(f[5 * g + 2]).getValue().m_a);
        const std::vector<int> pair = {g, -g};
        using IntList = CVecHolder<int, CListSpecificSerializer<int>>;
        EXPECT_EQ(pair, copy.getHolder<IntList>(f[5 * g + 3]).getValue());
        using Flag = CAsHolder<bool, char>;
        EXPECT_EQ(g % 2 == 1, copy.getHolder<Flag>(f[5 * g + 4]).getValue());
    }
    EXPECT_EQ(bytesOf(copy, 308), wire);
}

TEST(MessageText, LongFormListsEveryField) {
    auto message = factory().createInstance(kResult);
    message->setId(7);
    message->getHolder<CVHolder<CStringUtf8>>("text").setValue(CStringUtf8("hi"));
    EXPECT_EQ(text(message->toString(308)),
              "MESSAGE TestResult[id=7 size=19]\n"
              "  srcMsgId=[j] 0\n"
              "  resultCode=[i] 0\n"
              "  resultCodeExt=[i] -1\n"
              "  text=hi");
    EXPECT_EQ(text(message->toTraceString(308)), "MSG[t=1003;id=7;size=19]");
    EXPECT_EQ(text(message->toTraceString(232)), "MSG[t=1003;id=7;size=15]");
}

TEST(MessageText, SessionNumbersArePrinted) {
    auto message = factory().createInstance(kEmpty, std::make_shared<CTestSession>(12, 0));
    message->setId(3);
    EXPECT_EQ(text(message->toString(308)), "MESSAGE TestEmpty[id=3 sid=12 size=6]");
    EXPECT_EQ(text(message->toTraceString(308)), "MSG[t=1002;id=3;size=6;sid=12]");
    message->setSession(std::make_shared<CTestSession>(12, 99));
    EXPECT_EQ(text(message->toString(308)), "MESSAGE TestEmpty[id=3 sid=12 srid=99 size=6]");
}

TEST(FieldLookup, UnknownDeletedAndWrongHolder) {
    auto message = factory().createInstance(kAllKinds);
    const CMessageType& type = message->getType();
    EXPECT_EQ(type.getFieldIndex("uintField"), 0);
    EXPECT_EQ(type.getFieldIndex("newField"), 15);
    EXPECT_TRUE(type.hasField("oldField"));
    EXPECT_FALSE(type.hasField("UintField"));

    EXPECT_EQ(testsupport::whatOf<tvl::base::ELogicError>([&] { type.getFieldIndex("UintField"); }), "ERROR: unknown field: TestAllKinds.UintField");
    EXPECT_EQ(testsupport::whatOf<tvl::base::ELogicError>([&] { type.getFieldIndex("uintField "); }), "ERROR: unknown field: TestAllKinds.uintField ");
    EXPECT_EQ(testsupport::whatOf<tvl::base::ELogicError>([&] { type.getFieldIndex("oldField"); }), "ERROR: deleted field: TestAllKinds.oldField");
    EXPECT_EQ(testsupport::whatOf<tvl::base::ELogicError>([&] { message->getHolder<CVHolder<int>>("oldField"); }),
              "ERROR: deleted field: TestAllKinds.oldField");
    EXPECT_EQ(testsupport::whatOf<tvl::base::ELogicError>([&] { message->getHolder<CVHolder<CStringUtf8>>("uintField"); }),
              "Wrong holder type:uintField");
    // A narrowed int is still an int holder for its readers.
    EXPECT_NO_THROW(message->getHolder<CVHolder<int>>("byteInt"));
}

// A deleted field goes out with its initial value to the older peers that
// still expect it, and is left out for the others.
TEST(FieldLookup, DeletedFieldTravelsToOlderPeersOnly) {
    auto message = factory().createInstance(kAllKinds);
    message->getHolder<CMessageHolder>("nested").setValue(factory().createInstance(kEmpty));
    const std::size_t newField = 15, oldField = 16;
    EXPECT_EQ(message->getHolderAt(newField).size(249), 0u);
    EXPECT_EQ(message->getHolderAt(newField).size(250), 4u);
    EXPECT_EQ(message->getHolderAt(oldField).size(249), 4u);
    EXPECT_EQ(message->getHolderAt(oldField).size(250), 0u);
    const std::string wire = bytesOf(*message, 249);
    EXPECT_EQ(hex(wire.substr(wire.size() - 4)), "FD FF FF FF");
}

TEST(MessageClone, DeepCopySharesSessionAndKeepsIdentifier) {
    auto session = std::make_shared<CTestSession>(5, 6);
    auto source = factory().createInstance(kAllKinds, session);
    fillAllKinds(*source);
    // Deleted fields cannot be reached by name; set one by position to see
    // that the copy keeps its default.
    dynamic_cast<CVHolder<int>&>(source->getHolderAt(16)).setValue(77);

    auto copy = source->clone();
    ASSERT_NE(copy, source);
    EXPECT_EQ(copy->getSession(), session);
    EXPECT_EQ(copy->getId(), source->getId());
    EXPECT_EQ(&copy->getType(), &source->getType());
    for (std::size_t i = 0; i < copy->getHolderCount(); ++i)
        EXPECT_TRUE(copy->getHolderAt(i).isSet()) << kAllKindsFields[i];
    EXPECT_EQ(dynamic_cast<CVHolder<int>&>(copy->getHolderAt(16)).getValue(), -3);
    EXPECT_EQ(bytesOf(*copy, 308), bytesOf(*source, 308));

    // Independent: changing the copy leaves the source alone, nested message
    // included.
    copy->getHolder<CVHolder<unsigned int>>("uintField").setValue(1);
    copy->getHolder<CMessageHolder>("nested").getValue()->getHolder<CVHolder<CStringUtf8>>("text").setValue(
        CStringUtf8("changed"));
    EXPECT_EQ(source->getHolder<CVHolder<unsigned int>>("uintField").getValue(), 4000000000u);
    EXPECT_EQ(text(source->getHolder<CMessageHolder>("nested")
                       .getValue()
                       ->getHolder<CVHolder<CStringUtf8>>("text")
                       .getValue()),
              "inner");
}

// Outer messages nested `levels` deep around one empty message, as a peer
// would send them: type, identifier, tableId, the inner body, then "after".
std::string nestedWire(unsigned levels) {
    const std::string outerHead = unhex("EC 03 01 00 00 00 07 00 00 00");  // kOuter, id 1, tableId 7
    const std::string emptyBody = unhex("EA 03 02 00 00 00");              // kEmpty, id 2
    std::string wire;
    wire.reserve(levels * (outerHead.size() + 2) + emptyBody.size());
    for (unsigned i = 0; i < levels; ++i) wire += outerHead;
    wire += emptyBody;
    for (unsigned i = 0; i < levels; ++i) wire += std::string(2, '\0');  // empty "after"
    return wire;
}

TEST(NestedMessage, DepthOfReceivedNestingIsBounded) {
    factory();
    struct Case {
        unsigned levels;
        bool accepted;
    } const cases[] = {
        {1, true},
        {kMaxNestingDepth, true},       // the outermost holds the deepest allowed chain
        {kMaxNestingDepth + 1, false},
        {200000, false},                // would exhaust the stack without the bound
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels);
        const std::string wire = nestedWire(c.levels);
        CInStream in(wire.data(), wire.size(), 308);
        if (c.accepted) {
            auto read = factory().readMessage(nullptr, in);
            EXPECT_FALSE(in.hasError());
            EXPECT_EQ(in.getReadSize(), wire.size());
        } else {
            EXPECT_EQ(testsupport::whatOf<tvl::base::ELogicError>([&] { factory().readMessage(nullptr, in); }), kNestingTooDeepText);
        }
    }
    // The bound counts levels in progress, not messages read before.
    const std::string wire = nestedWire(kMaxNestingDepth);
    CInStream in(wire.data(), wire.size(), 308);
    EXPECT_NO_THROW(factory().readMessage(nullptr, in));
}

TEST(NestedMessage, FieldsAfterTheNestedBodyStayAligned) {
    auto outer = factory().createInstance(kOuter);
    auto inner = factory().createInstance(kAllKinds);
    fillAllKinds(*inner);
    outer->getHolder<CMessageHolder>("inner").setValue(inner);
    outer->getHolder<CVHolder<CStringUtf8>>("after").setValue(CStringUtf8("tail"));
    const std::string wire = bytesOf(*outer, 308);
    ASSERT_EQ(wire.size(), outer->size(308));
    CInStream in(wire.data(), wire.size(), 308);
    auto read = factory().readMessage(nullptr, in);
    EXPECT_FALSE(in.hasError());
    EXPECT_EQ(text(read->getHolder<CVHolder<CStringUtf8>>("after").getValue()), "tail");
    EXPECT_EQ(text(read->toString(308)), text(outer->toString(308)));
}

}  // namespace
