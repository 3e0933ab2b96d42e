#include <gtest/gtest.h>

#include <string>

#include "RecordTestHelpers.h"
#include "common/records/TableEventRecords.h"
#include "tvl/Core/Exception.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace table_event_records_test {

using namespace Poker;
using rectest::Bytes;

namespace {

std::string text(const ISerializable& record) { return record.toString(308).c_str(); }

TEST(TableEvent, DefaultIsEightBytes) {
    const CTableEvent e;
    EXPECT_EQ(rectest::hex(rectest::writeBytes(e, 300)), "00 00 00 00 00 00 00 00");
    EXPECT_EQ(e.size(300), 8u);
    EXPECT_EQ(text(e), "CTableEvent( tableId=0, playerEntryIdx=0, eventType=0, text= )");
}

TEST(TableEvent, PrintsTheTypeSignedAndComparesEveryField) {
    CTableEvent e;
    e.tableId = 12;
    e.playerEntryIdx = 1;
    e.eventType = 200;  // one byte on the wire: reads back as -56
    e.text = "hi";
    CTableEvent back;
    ASSERT_TRUE(rectest::readBytes(back, rectest::writeBytes(e, 300), 300));
    EXPECT_EQ(back.eventType, -56);
    EXPECT_EQ(text(back), "CTableEvent( tableId=12, playerEntryIdx=1, eventType=-56, text=hi )");
    EXPECT_FALSE(back == e);
    e.eventType = -56;
    EXPECT_TRUE(back == e);
    back.text = "ho";
    EXPECT_TRUE(back != e);
}

TEST(ServerInfo, WebSocketAddressAndKindFollowTheirGates) {
    CServerInfo source;
    source.wsURI = "wss://a";
    source.type = 'G';
    struct Case {
        std::uint32_t version;
        std::uint64_t extra;  // bytes beyond the version-245 form
        const char* wsURI;
        std::int32_t type;
    };
    const Case cases[] = {
        {245, 0, "", ' '},
        {246, 9, "wss://a", ' '},
        {253, 9, "wss://a", ' '},
        {254, 10, "wss://a", 'G'},
    };
    const std::uint64_t base = source.size(245);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const Bytes bytes = rectest::writeBytes(source, c.version);
        EXPECT_EQ(bytes.size(), base + c.extra);
        EXPECT_EQ(source.size(c.version), bytes.size());
        CServerInfo target;
        target.wsURI = "old";
        target.type = 'Z';
        ASSERT_TRUE(rectest::readBytes(target, bytes, c.version));
        EXPECT_EQ(std::string(target.wsURI.c_str()), c.wsURI);
        EXPECT_EQ(target.type, c.type);
    }
}

TEST(ServerInfo, GameTypesTravelAsOneByteEachAndPrintAsKeys) {
    CServerInfo s;
    s.id = 3;
    s.slot = "s1";
    s.terminating = true;
    s.upTime = 60;
    s.host = "h";
    s.port = 443;
    s.type = 0;
    s.gameTypes = {72, 79};
    const Bytes bytes = rectest::writeBytes(s, 300);
    EXPECT_EQ(rectest::hex(Bytes(bytes.end() - 6, bytes.end())), "02 00 00 00 48 4F");
    EXPECT_EQ(text(s),
              "CServerInfo( id=3, slot=s1, terminating=yes, upTime=60, isAppServer=no, host=h, port=443, wsURI=, "
              "type=\\0, gameTypes=gt.holdem,gt.omaha )");
    EXPECT_TRUE(s.hasGameType(79));
    EXPECT_FALSE(s.hasGameType(80));
}

TEST(ServerInfo, AGameTypeAbove127ReadsBackNegativeAndReadReplacesTheList) {
    CServerInfo s;
    s.gameTypes = {200};
    CServerInfo back;
    back.gameTypes = {1, 2, 3};
    ASSERT_TRUE(rectest::readBytes(back, rectest::writeBytes(s, 300), 300));
    EXPECT_EQ(back.gameTypes, (std::vector<std::int32_t>{-56}));
}

TEST(ServerInfo, EqualityComparesTheGameTypesInOrder) {
    CServerInfo a;
    CServerInfo b;
    a.gameTypes = {72, 79};
    b.gameTypes = {79, 72};
    EXPECT_FALSE(a == b);
    b.gameTypes = {72, 79};
    EXPECT_TRUE(a == b);
    b.port = 1;
    EXPECT_FALSE(a == b);
}

TEST(ServerInfo, GameTypeCountBeyondTheBytesLeftFailsTheStream) {
    Bytes bytes = rectest::writeBytes(CServerInfo(), 300);
    for (std::size_t i = bytes.size() - 4; i < bytes.size(); ++i) bytes[i] = 0xFF;
    CServerInfo target;
    EXPECT_FALSE(rectest::readBytes(target, bytes, 300));
    EXPECT_TRUE(target.gameTypes.empty());
}

Bytes sampleBlock() {
    Bytes bytes(256, 0x11);
    const Bytes first = rectest::fromHex("0A 1B 2C 3D");
    const Bytes last = rectest::fromHex("4E 5F 60 71");
    std::copy(first.begin(), first.end(), bytes.begin());
    std::copy(last.begin(), last.end(), bytes.end() - 4);
    return bytes;
}

TEST(RndBlock, ReadStartsAtTheFirstValueAndPrintsBothEnds) {
    CRndBlock block;
    EXPECT_EQ(text(block), "CRndBlock( empty )");
    EXPECT_EQ(block.getRemaining(), 0u);
    EXPECT_EQ(block.size(300), 256u);

    const Bytes bytes = sampleBlock();
    ASSERT_TRUE(rectest::readBytes(block, bytes, 300));
    EXPECT_EQ(block.getRemaining(), 64u);
    EXPECT_EQ(text(block), "CRndBlock( 0A1B2C3D...4E5F6071 )");
    EXPECT_EQ(block.nextValue(), 0x3D2C1B0A);
    EXPECT_EQ(text(block), "CRndBlock( 0A1B2C3D...4E5F6071 )");  // the position changes nothing printed
    for (int i = 0; i < 62; ++i) block.nextValue();
    EXPECT_EQ(block.nextValue(), 0x71605F4E);
    EXPECT_EQ(text(block), "CRndBlock( empty )");
    EXPECT_EQ(rectest::writeBytes(block, 300), bytes);  // the bytes go whatever the position
}

TEST(RndBlock, TakingPastTheEndRaisesAndKeepsThePosition) {
    CRndBlock block;
    try {
        block.nextValue();
        FAIL() << "no exception";
    } catch (const tvl::base::ELogicError& e) {
        EXPECT_EQ(std::string(e.what()), "CRndBlock::nextValue invalid pos: pos=256, max=256");
    }
    EXPECT_EQ(block.position(), 256u);
}

TEST(RndBlock, AShortReadLeavesTheBlockAsItWas) {
    CRndBlock::TBlock given;
    given.fill(0x22);
    CRndBlock block(given);
    block.nextValue();
    const Bytes shortBytes(100, 0x33);
    EXPECT_FALSE(rectest::readBytes(block, shortBytes, 300));
    EXPECT_EQ(block.bytes(), given);
    EXPECT_EQ(block.position(), 4u);
}

}  // namespace

}  // namespace table_event_records_test
