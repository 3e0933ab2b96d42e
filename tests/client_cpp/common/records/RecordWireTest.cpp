// Exact bytes and version-dependent reads of the records, and malformed input.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "RecordTestHelpers.h"
#include "common/protocol/Holder.h"
#include "common/protocol/Stream.h"
#include "common/records/ChatMessageInfo.h"
#include "common/records/CurrencyInfo.h"
#include "common/records/TableInfo.h"
#include "common/records/TournamentInfo.h"
#include "tvl/Core/Exception.h"

using namespace Poker;
using rectest::Bytes;
using rectest::fromHex;
using rectest::hex;
using rectest::readBytes;
using rectest::expectSameTables;
using rectest::listBytes;
using rectest::writeBytes;

namespace {

TEST(RecordBytes, SmallRecords) {
    EXPECT_EQ(hex(writeBytes(CAnimationEvent(), 196)), "00 00 00 FF");
    EXPECT_EQ(hex(writeBytes(CAnimationEvent(), 197)), "00 00 00 00 FF");
    EXPECT_EQ(hex(writeBytes(CCashInfo('T', 1000000), 308)), "54 40 12 7A");
    EXPECT_EQ(hex(writeBytes(CCashInfo('_', -3000000000LL), 308)), "5F A0 F0 82 96 05");

    CConnectedPlayerInfo player;
    player.id = 0x01020304;
    player.nick = "al";
    EXPECT_EQ(hex(writeBytes(player, 308)), "04 03 02 01 02 00 61 6C 00 00");
}

TEST(RecordBytes, AnimationEventOptionalTexts) {
    CAnimationEvent timedOut(CAnimationEvent::AT_PLAYER_ACTION);
    timedOut.highCMnemoU = "TO";
    timedOut.mergedValues = {1, 2, 3};
    EXPECT_TRUE(timedOut.isTimedOut());
    // type, action, funds, extraFunds, seat, then four texts; merged values stay in memory.
    EXPECT_EQ(hex(writeBytes(timedOut, 308)), "09 00 00 00 FF 02 00 54 4F 00 00 00 00 00 00");

    CAnimationEvent win(CAnimationEvent::AT_PLAYER_WIN);
    win.highCMnemoU = "TO";
    EXPECT_FALSE(win.isTimedOut());
    EXPECT_TRUE(win.hasCombinationMnemonics());
    EXPECT_EQ(writeBytes(win, 308).size(), 5u + (2u + 2u) + 3u * 2u);

    CAnimationEvent message(CAnimationEvent::AT_TABLE_MESSAGE);
    message.highCMnemoU = "UB";
    message.tableMessage = "x";
    EXPECT_EQ(hex(writeBytes(message, 308)), "0F 00 00 00 FF 01 00 78");

    // A negative type (a byte of 0x80 or more) carries neither block.
    CAnimationEvent negative(-3);
    negative.highCMnemoU = "TO";
    EXPECT_EQ(hex(writeBytes(negative, 308)), "FD 00 00 00 FF");
    // A type beyond one byte travels cut; the texts follow the type as it
    // travels, so the reader finds what was written.
    CAnimationEvent wide(-256 + 9);
    wide.highCMnemoU = "TO";
    CAnimationEvent readBack;
    ASSERT_TRUE(readBytes(readBack, writeBytes(wide, 308), 308));
    EXPECT_EQ(readBack.type, 9);
    EXPECT_TRUE(readBack.isTimedOut());

    auto uncalled = CAnimationEvent::createPotToCash(3, 50, 7, 1, true);
    EXPECT_TRUE(uncalled->isUncalledBet());
    EXPECT_EQ(uncalled->extraFunds, 7);
    EXPECT_FALSE(CAnimationEvent::createPotToPlayer(3, 50, 1, false)->isUncalledBet());
    EXPECT_EQ(CAnimationEvent::createSeatAction(CAnimationEvent::AT_HIGHLIGHT_SEAT, 1, 0x1FF)->action, 0xFF);
}

TEST(TableBytes, UnchangedRecordIsIdAndKind) {
    CTableInfo table;
    table.tableId = 15;
    table.updateKind = 2;
    const Bytes bytes = writeBytes(table, 308);
    EXPECT_EQ(hex(bytes), "0F 00 00 00 02");
    EXPECT_EQ(table.size(308), 5u);

    CTableInfo filled;
    filled.tableId = 1;
    filled.name = "kept";
    filled.plrs = 4;
    filled.gactivities = {9};
    ASSERT_TRUE(readBytes(filled, bytes, 308));
    EXPECT_EQ(filled.tableId, 15u);
    EXPECT_EQ(filled.updateKind, 2);
    EXPECT_EQ(std::string(filled.name.c_str()), "kept");
    EXPECT_EQ(filled.plrs, 4u);
    EXPECT_EQ(filled.gactivities.size(), 1u);
}

TEST(TableBytes, PlayerCountChangesEncodingAt241) {
    CTableInfoState state;
    state.plrs = 300;
    Bytes bytes = writeBytes(state, 240);
    EXPECT_EQ(hex(Bytes(bytes.begin(), bytes.begin() + 5)), "00 00 00 00 2C");
    CTableInfoState back;
    ASSERT_TRUE(readBytes(back, bytes, 240));
    EXPECT_EQ(back.plrs, 44u);

    bytes = writeBytes(state, 241);
    EXPECT_EQ(hex(Bytes(bytes.begin(), bytes.begin() + 6)), "00 00 00 00 AC 02");
    ASSERT_TRUE(readBytes(back, bytes, 241));
    EXPECT_EQ(back.plrs, 300u);
}

TEST(TableBytes, StateTailAndAttributesByVersion) {
    const CTableInfoState state;
    // 186: ends after rummyPrizePool; 187: two bytes more; 300: two varints more.
    EXPECT_EQ(state.size(187), state.size(186) + 2);
    EXPECT_EQ(state.size(300), state.size(299) + 2);

    CTableInfo table;
    table.setAttribute("a", "b");
    EXPECT_EQ(table.size(217), table.size(216) + 1 + 3 + 3);
    // Reading at 216 keeps the attributes the record holds.
    CTableInfo reader;
    reader.setAttribute("kept", "1");
    ASSERT_TRUE(readBytes(reader, writeBytes(table, 216), 216));
    EXPECT_TRUE(reader.hasAttribute("kept"));
    ASSERT_TRUE(readBytes(reader, writeBytes(table, 217), 217));
    EXPECT_FALSE(reader.hasAttribute("kept"));
    EXPECT_TRUE(reader.hasAttribute("A"));
}

TEST(TableBytes, PermanentFieldsCutAndGated) {
    CTableInfoPermanent part;
    part.seats = 300;
    part.playTimeLimit = 0x100000005ULL;
    part.watchersWriteToChatMode = 'W';
    part.numOfTables = 9;
    part.fixedRakePerHandValue = 5;
    part.useFixedRakePerHand = 'E';
    CTableInfoPermanent back;
    ASSERT_TRUE(readBytes(back, writeBytes(part, 308), 308));
    EXPECT_EQ(back.seats, 44u);
    EXPECT_EQ(back.playTimeLimit, 5u);

    back.watchersWriteToChatMode = 'x';
    back.numOfTables = 3;
    ASSERT_TRUE(readBytes(back, writeBytes(part, 203), 203));
    EXPECT_EQ(back.watchersWriteToChatMode, '_');
    EXPECT_EQ(back.numOfTables, 1u);
    EXPECT_EQ(back.fixedRakePerHandValue, 0);
    EXPECT_EQ(part.size(204), part.size(203) + 1);

    // 272: neither rake field; 273: the amount; 282: the character too.
    EXPECT_EQ(part.size(273), part.size(272) + 1);
    EXPECT_EQ(part.size(282), part.size(281) + 1);
    ASSERT_TRUE(readBytes(back, writeBytes(part, 281), 281));
    EXPECT_EQ(back.fixedRakePerHandValue, 5);
    EXPECT_EQ(back.useFixedRakePerHand, '_');
}

TEST(TableBytes, GroupActivitiesAscendingAndCollapsing) {
    CTableInfo ga;
    ga.gactivities = {7, 3};
    // The group part alone, through its own operations.
    const CTableInfoGroupActivity& part = ga;
    std::ostringstream sink(std::ios::binary);
    COutStream out(sink, 308);
    part.CTableInfoGroupActivity::write(out);
    const std::string data = sink.str();
    EXPECT_EQ(hex(Bytes(data.begin(), data.end())), "00 00 00 00 02 00 00 00 03 00 00 00 07 00 00 00");

    CTableInfo reader;
    const Bytes dup = fromHex("00 00 00 00 02 00 00 00 05 00 00 00 05 00 00 00");
    CInStream in(dup.data(), dup.size(), 308);
    static_cast<CTableInfoGroupActivity&>(reader).CTableInfoGroupActivity::read(in);
    EXPECT_FALSE(in.hasError());
    EXPECT_EQ(reader.gactivities, (std::set<std::uint32_t>{5}));
}

TEST(TournamentBytes, UnchangedRecordIsIdAndKind) {
    CTournamentInfo t;
    t.id = 7;
    t.updateKind = 2;
    const Bytes bytes = writeBytes(t, 308);
    EXPECT_EQ(hex(bytes), "07 00 00 00 02");
    EXPECT_EQ(t.size(308), 5u);

    CTournamentInfo filled;
    filled.name = "kept";
    filled.buyIn = 100;
    ASSERT_TRUE(readBytes(filled, bytes, 308));
    EXPECT_EQ(filled.id, 7u);
    EXPECT_EQ(filled.updateKind, 2);
    EXPECT_EQ(std::string(filled.name.c_str()), "kept");
    EXPECT_EQ(filled.buyIn, 100);
}

TEST(TournamentBytes, MultiPhaseBlockMovesWithTheVersion) {
    CTournamentInfo t;
    t.mphTemplateTournamentId = 0x0B;
    t.mphPeriodBetweenSubphases = 0x16;
    t.mphPhaseNumber = 0x21;
    t.mphSubphaseNumber = 0x2C;
    t.mphNumSubphases = 0x37;
    t.mphFinalTournamentId = 0x42;
    t.mphSubphasesFinalDate = "D";
    t.gameAnteType = 'G';
    EXPECT_TRUE(rectest::contains(writeBytes(t, 200),
                                  fromHex("47 0B000000 00000000 16000000 21000000 2C000000 37000000 00000000 00000000")));
    EXPECT_TRUE(rectest::contains(writeBytes(t, 240),
                                  fromHex("47 0B000000 16000000 21000000 2C000000 37000000 00000000 42000000 0100 44")));
    EXPECT_TRUE(rectest::contains(writeBytes(t, 249),
                                  fromHex("47 0B000000 16000000 21000000 2C000000 37000000 42000000 0100 44")));
    // Below 194 the block is absent and reads as zeros.
    CTournamentInfo back;
    back.mphPhaseNumber = 5;
    ASSERT_TRUE(readBytes(back, writeBytes(t, 193), 193));
    EXPECT_EQ(back.mphPhaseNumber, 0u);
    EXPECT_EQ(back.mphFinalTournamentId, 0u);
}

TEST(TournamentBytes, OlderVersionsStoreTheirFixedValues) {
    CTournamentInfo t;
    t.playingTimeLimitInLevels = 12;
    t.prizeTableName = "Big";
    t.tokenPrizeMoneyType = 'R';
    t.prize2MoneyType = 'R';
    t.useSeparateBuyInForReEntry = true;
    t.reEntryBuyIn = 9;
    t.seatTime = 30;
    t.regDate = "2020-01-01 00:00:00";

    CTournamentInfo back;
    ASSERT_TRUE(readBytes(back, writeBytes(t, 214), 214));
    EXPECT_EQ(std::string(back.prizeTableName.c_str()), "Default");
    EXPECT_EQ(back.tokenPrizeMoneyType, '_');
    EXPECT_EQ(back.prize2MoneyType, '_');
    EXPECT_FALSE(back.useSeparateBuyInForReEntry);
    EXPECT_EQ(back.reEntryBuyIn, 0);
    EXPECT_EQ(back.seatTime, 0u);  // not the constructor's 90
    EXPECT_EQ(std::string(back.regDate.c_str()), "");
    EXPECT_EQ(back.playingTimeLimitInLevels, 0u);

    ASSERT_TRUE(readBytes(back, writeBytes(t, 221), 221));
    EXPECT_TRUE(back.useSeparateBuyInForReEntry);
    EXPECT_EQ(back.reEntryBuyIn, 9);
    ASSERT_TRUE(readBytes(back, writeBytes(t, 249), 249));
    EXPECT_EQ(back.playingTimeLimitInLevels, 12u);
    ASSERT_TRUE(readBytes(back, writeBytes(t, 293), 293));
    EXPECT_EQ(back.seatTime, 30u);
}

TEST(TournamentBytes, GroupActivitiesAreVariableAndInserted) {
    CTournamentInfo t;
    t.groupActivities = {3, 200};
    EXPECT_TRUE(rectest::contains(writeBytes(t, 308), fromHex("00000000 02 03 C8 01")));  // after gameServerId

    CTournamentInfo one;
    one.groupActivities = {5};
    CTournamentInfo reader;
    reader.groupActivities = {3};
    ASSERT_TRUE(readBytes(reader, writeBytes(one, 308), 308));
    EXPECT_EQ(reader.groupActivities, (std::set<std::uint32_t>{3, 5}));
}

TEST(MoneyBytes, GatedFields) {
    CCurrencyInfo c;
    c.extPrec = 4;
    EXPECT_EQ(c.size(280), c.size(279) + 4);
    CCurrencyInfo back;
    back.extPrec = 3;
    ASSERT_TRUE(readBytes(back, writeBytes(c, 279), 279));
    EXPECT_EQ(back.extPrec, 0);

    CFinancialLimitsInfo limits;
    limits.isBonusBalanceLimit = true;
    EXPECT_EQ(limits.size(305), limits.size(304) + 1);
    CFinancialLimitsInfo limitsBack;
    limitsBack.isBonusBalanceLimit = true;
    ASSERT_TRUE(readBytes(limitsBack, writeBytes(limits, 304), 304));
    EXPECT_FALSE(limitsBack.isBonusBalanceLimit);

    CChatMessageInfo line;
    line.avatarId = 9;
    CChatMessageInfo lineBack;
    lineBack.avatarId = 4;
    ASSERT_TRUE(readBytes(lineBack, writeBytes(line, 282), 282));
    EXPECT_EQ(lineBack.avatarId, 0u);
    EXPECT_EQ(line.size(283), line.size(282) + 4);
}

TEST(MalformedRecords, BadTextRaisesAndKeepsEarlierFields) {
    // id, alias = C3 28 (a broken two-byte sequence)
    const Bytes bytes = fromHex("05 00 00 00 02 00 C3 28");
    CCurrencyInfo c;
    CInStream in(bytes.data(), bytes.size(), 308);
    EXPECT_THROW(c.read(in), tvl::base::EUtf8EncodingException);
    EXPECT_EQ(c.id, 5u);
    EXPECT_TRUE(c.alias.empty());
}

TEST(MalformedRecords, OverlongVariableNumberRaises) {
    CTableInfoState state;
    Bytes bytes = writeBytes(state, 308);
    // Replace the last field (secTimeBank, one byte) by six continuation bytes.
    bytes.pop_back();
    for (int i = 0; i < 5; ++i) bytes.push_back(0xFF);
    bytes.push_back(0x01);
    CInStream in(bytes.data(), bytes.size(), 308);
    try {
        state.read(in);
        FAIL() << "no exception";
    } catch (const tvl::base::ELogicError& e) {
        EXPECT_NE(std::string(e.what()).find("offset=35"), std::string::npos) << e.what();
    }
}

TEST(MalformedRecords, HugeCountsFailBeforeAllocating) {
    // Group activities: flags, then a count of 4 billion with one element's bytes.
    const Bytes ga = fromHex("00 00 00 00 FF FF FF FF 01 00 00 00");
    CTableInfo table;
    CInStream in(ga.data(), ga.size(), 308);
    static_cast<CTableInfoGroupActivity&>(table).CTableInfoGroupActivity::read(in);
    EXPECT_TRUE(in.hasError());
    EXPECT_TRUE(table.gactivities.empty());

    // Tournament group activities: a variable count of 4 billion.
    CTournamentInfo t;
    Bytes bytes = writeBytes(t, 308);
    const Bytes marker = fromHex("00000000 00 00 00");  // gameServerId, empty set, empty mixed name
    Bytes forged;
    for (std::size_t i = 0; i + marker.size() <= bytes.size(); ++i) {
        if (std::equal(marker.begin(), marker.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i))) {
            forged.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(i) + 4);
            for (std::uint8_t b : fromHex("FF FF FF FF 0F 01")) forged.push_back(b);
            break;
        }
    }
    ASSERT_FALSE(forged.empty());
    CTournamentInfo reader;
    CInStream tin(forged.data(), forged.size(), 308);
    reader.read(tin);
    EXPECT_TRUE(tin.hasError());
    EXPECT_TRUE(reader.groupActivities.empty());
}

}  // namespace

namespace {

using TableList = CVecHolder<CTableInfo, CSerializer<ISerializable>>;

// A table as the sparse lists send it: id, name, players and stake, the rest
// at the defaults.
CTableInfo sparseTable(std::uint32_t id) {
    CTableInfo t;
    t.tableId = id;
    t.name = tvl::base::CStringUtf8(("Table " + std::to_string(id)).c_str());
    t.plrs = id % 10;
    t.cash1 = 100 * (id % 7);
    return t;
}

CTableInfo fullTable(std::uint32_t id) {
    CTableInfo t;
    CTableInfoPermanent::layout().fillSample(static_cast<CTableInfoPermanent*>(&t), id);
    CTableInfoState::layout().fillSample(static_cast<CTableInfoState*>(&t), id);
    t.tableId = id;
    t.gaFlags = 0x12;
    t.gactivities = {1, 4, 9};
    t.setAttribute("pinToTop", "1");
    return t;
}


}  // namespace

// A list makes its new tables and reads them passing over the fields at their
// defaults, switching to plain reads while tables come full and back when
// they thin out; whatever the mix, the list reads what was written, in place
// or through a standard stream, into new tables or over existing ones.
TEST(TableListWire, SparseAndFullTablesInAnyMixReadBackAsWritten) {
    std::vector<CTableInfo> tables;
    std::uint32_t id = 1;
    for (int i = 0; i < 70; ++i) tables.push_back(fullTable(id++));
    for (int i = 0; i < 140; ++i) tables.push_back(sparseTable(id++));
    for (int i = 0; i < 140; ++i) tables.push_back(i % 3 == 0 ? fullTable(id++) : sparseTable(id++));
    CTableInfo unchanged;
    unchanged.tableId = id++;
    unchanged.updateKind = CTableInfo::kUnchanged;
    tables.push_back(unchanged);
    tables.push_back(CTableInfo());
    CTableInfo renamed = sparseTable(id++);
    renamed.name = "Unnamed table, but longer";
    renamed.expectingStopStamp = "2026-01-01 00:00:00";
    renamed.numOfTables = 0;
    tables.push_back(renamed);

    for (const std::uint32_t version : {216u, 217u, 241u, 308u}) {
        SCOPED_TRACE(version);
        const Bytes bytes = listBytes(tables, version);
        TableList inPlace(false, 0);
        CInStream memory(bytes.data(), bytes.size(), version);
        inPlace.read(memory);
        ASSERT_FALSE(memory.hasError());
        EXPECT_EQ(bytes.size(), memory.getReadSize());

        const std::string data(bytes.begin(), bytes.end());
        std::istringstream standard(data);
        CInStream overStream(standard, version);
        TableList streamed(false, 0);
        streamed.read(overStream);
        ASSERT_FALSE(overStream.hasError());

        // Over a list that already holds half as many tables: those are read
        // over, the rest made new.
        TableList reused(false, 0);
        reused.setValue(std::vector<CTableInfo>(tables.size() / 2));
        CInStream again(bytes.data(), bytes.size(), version);
        reused.read(again);
        ASSERT_FALSE(again.hasError());

        ASSERT_EQ(tables.size(), inPlace.getValue().size());
        ASSERT_EQ(tables.size(), streamed.getValue().size());
        ASSERT_EQ(tables.size(), reused.getValue().size());
        for (std::size_t i = 0; i < tables.size(); ++i) {
            SCOPED_TRACE(i);
            const CTableInfo& read = inPlace.getValue()[i];
            EXPECT_EQ(hex(writeBytes(tables[i], version)), hex(writeBytes(read, version)));
            EXPECT_EQ(tables[i].updateKind, read.updateKind);
            EXPECT_TRUE(read == streamed.getValue()[i]);
            EXPECT_EQ(read.updateKind, streamed.getValue()[i].updateKind);
            EXPECT_EQ(hex(writeBytes(read, version)), hex(writeBytes(reused.getValue()[i], version)));
            if (version == 308 && !tables[i].isUnchanged()) {
                EXPECT_TRUE(tables[i] == read);
            }
        }
    }
}

namespace {

// A list read from its bytes into a holder of its own.
std::unique_ptr<TableList> readList(const Bytes& bytes, std::uint32_t version) {
    auto list = std::make_unique<TableList>(false, 0);
    CInStream in(bytes.data(), bytes.size(), version);
    list->read(in);
    EXPECT_FALSE(in.hasError());
    EXPECT_EQ(bytes.size(), in.getReadSize());
    return list;
}

// Tables that leave something behind in every kind of storage a record has:
// heap texts, group activities, attributes, fields of every part away from
// their defaults.
std::vector<CTableInfo> richTables(std::size_t count, std::uint32_t firstId) {
    std::vector<CTableInfo> tables;
    for (std::size_t i = 0; i < count; ++i) {
        CTableInfo t = fullTable(firstId + static_cast<std::uint32_t>(i));
        t.name = tvl::base::CStringUtf8(("A table with a name far longer than any inline text " + std::to_string(i)).c_str());
        t.resumeStamp = "2030-12-31 23:59:59";
        t.setAttribute("MixedGameParameters", "H:F,O:P");
        tables.push_back(t);
    }
    return tables;
}

// What a later list holds: sparse, full, unchanged and default tables, and
// defaults spelt out again.
std::vector<CTableInfo> laterTables(std::size_t count) {
    std::vector<CTableInfo> tables;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t id = 5000 + static_cast<std::uint32_t>(i);
        switch (i % 5) {
            case 0: tables.push_back(fullTable(id)); break;
            case 1: {
                CTableInfo unchanged;
                unchanged.tableId = id;
                unchanged.updateKind = CTableInfo::kUnchanged;
                tables.push_back(unchanged);
                break;
            }
            case 2: tables.push_back(CTableInfo()); break;
            default: tables.push_back(sparseTable(id)); break;
        }
    }
    return tables;
}


}  // namespace

// A large list freed by its last holder leaves its storage to the next large
// list of tables, which reads each table as a new one: nothing of the old
// tables (texts, activities, attributes, fields the version leaves out, the
// fields after an "unchanged" kind) shows through, whether the new list is
// shorter or longer than the old one and at every protocol version.
TEST(TableListWire, AFreedListsStorageReadsTheNextListAsNewTables) {
    for (const std::uint32_t version : {216u, 241u, 308u}) {
        for (const std::size_t laterCount : {std::size_t{280}, std::size_t{420}}) {
            SCOPED_TRACE(std::to_string(version) + " " + std::to_string(laterCount));
            const Bytes richBytes = listBytes(richTables(300, 1), version);
            const Bytes laterBytes = listBytes(laterTables(laterCount), version);
            // Whatever storage earlier lists left is taken first.
            const auto drain = readList(richBytes, version);

            auto old = readList(richBytes, version);
            const CTableInfo* oldStorage = old->getValue().data();
            old.reset();
            const auto later = readList(laterBytes, version);
            if (laterCount <= 300) EXPECT_EQ(oldStorage, later->getValue().data());
            // The same bytes into storage of its own (none is kept now).
            const auto fresh = readList(laterBytes, version);
            EXPECT_NE(later->getValue().data(), fresh->getValue().data());
            expectSameTables(fresh->getValue(), later->getValue(), version);
        }
    }
}

// Storage is only taken from lists nobody holds, and short lists neither
// leave theirs nor take a large one.
TEST(TableListWire, HeldAndShortListsKeepTheirOwnStorage) {
    const std::uint32_t version = 308;
    const Bytes richBytes = listBytes(richTables(300, 1), version);
    const Bytes laterBytes = listBytes(laterTables(300), version);
    const Bytes shortBytes = listBytes(laterTables(20), version);
    const auto drain = readList(richBytes, version);

    const auto held = readList(richBytes, version);
    const std::vector<CTableInfo> heldCopy = held->getValue();
    const auto later = readList(laterBytes, version);
    EXPECT_NE(held->getValue().data(), later->getValue().data());
    expectSameTables(heldCopy, held->getValue(), version);

    auto freed = readList(richBytes, version);
    const CTableInfo* freedStorage = freed->getValue().data();
    freed.reset();
    const auto shortList = readList(shortBytes, version);
    EXPECT_NE(freedStorage, shortList->getValue().data());
    expectSameTables(laterTables(20), shortList->getValue(), version);
    const auto large = readList(laterBytes, version);
    EXPECT_EQ(freedStorage, large->getValue().data());
    expectSameTables(later->getValue(), large->getValue(), version);
}
