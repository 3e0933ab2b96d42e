// A large list of tables read into the storage of a freed list reads as it
// would into new storage: whatever the versions and the fields the old and
// the new tables set, the changes made to the old tables after their read,
// and whether the new list is broken (cut, a byte changed, a text that is
// not UTF-8, so that its read fails or throws).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "RecordTestHelpers.h"
#include "common/protocol/Holder.h"
#include "common/protocol/Stream.h"
#include "common/records/TableInfo.h"

using namespace Poker;
using rectest::Bytes;
using rectest::hex;
using rectest::expectSameTables;
using rectest::listBytes;
using rectest::writeBytes;

namespace {

using TableList = CVecHolder<CTableInfo, CSerializer<ISerializable>>;

constexpr std::size_t kTables = 300;  // above the size at which storage is kept


// The list as its readers see it (not handed out for change).
const TableList& view(const std::unique_ptr<TableList>& list) { return *list; }

// Reads a list; `complete` says whether the bytes are expected to be whole.
std::unique_ptr<TableList> readList(const Bytes& bytes, std::uint32_t version, bool complete = true) {
    auto list = std::make_unique<TableList>(false, 0);
    CInStream in(bytes.data(), bytes.size(), version);
    list->read(in);
    EXPECT_EQ(complete, !in.hasError());
    return list;
}

// Sparse tables: a few fields set, which differ from list to list.
std::vector<CTableInfo> sparseTables(std::uint32_t firstId, int shape) {
    std::vector<CTableInfo> tables(kTables);
    for (std::size_t i = 0; i < kTables; ++i) {
        CTableInfo& t = tables[i];
        t.tableId = firstId + static_cast<std::uint32_t>(i);
        switch ((i + static_cast<std::size_t>(shape)) % 4) {
            case 0:
                t.name = tvl::base::CStringUtf8(("Table " + std::to_string(i)).c_str());
                t.plrs = i % 10;
                t.cash1 = 100;
                break;
            case 1:
                t.tag = "vip";
                t.seats = 9;
                t.gactivities = {2};
                break;
            case 2:
                t.cash2 = 7;
                t.setAttribute("pinToTop", "1");
                break;
            default: break;  // every field at its default
        }
    }
    return tables;
}

// Full tables: every field away from its default, heap texts, activities and
// attributes.
std::vector<CTableInfo> fullTables(std::uint32_t firstId) {
    std::vector<CTableInfo> tables(kTables);
    for (std::size_t i = 0; i < kTables; ++i) {
        CTableInfo& t = tables[i];
        const std::uint32_t id = firstId + static_cast<std::uint32_t>(i);
        CTableInfoPermanent::layout().fillSample(static_cast<CTableInfoPermanent*>(&t), id);
        CTableInfoState::layout().fillSample(static_cast<CTableInfoState*>(&t), id);
        t.tableId = id;
        t.name = tvl::base::CStringUtf8(("A table whose name is far too long to be inline " + std::to_string(i)).c_str());
        t.gaFlags = 0x12;
        t.gactivities = {1, 4, 9};
        t.setAttribute("MixedGameParameters", "H:F,O:P");
    }
    return tables;
}


// Reads `oldBytes` into a list that is freed (after `change`, when given),
// then `laterBytes` into its storage, and checks that the storage was taken
// and that the later list reads as it does into storage of its own.
template <class Change>
void expectLaterListReadsAsNew(const Bytes& oldBytes, std::uint32_t oldVersion, const Bytes& laterBytes,
                               std::uint32_t laterVersion, Change change) {
    // Whatever storage earlier lists left is taken first.
    const auto drain = readList(oldBytes, oldVersion);
    auto old = readList(oldBytes, oldVersion);
    change(*old);
    const CTableInfo* oldStorage = view(old).getValue().data();
    old.reset();
    const auto later = readList(laterBytes, laterVersion);
    EXPECT_EQ(oldStorage, view(later).getValue().data());
    const auto fresh = readList(laterBytes, laterVersion);
    EXPECT_NE(view(later).getValue().data(), view(fresh).getValue().data());
    expectSameTables(view(fresh).getValue(), view(later).getValue(), laterVersion);
}

void leaveAsRead(TableList&) {}

}  // namespace

// The player count travels as one byte before 241 and as a variable number
// from 241 on (two fields on one member); attributes travel from 217. The
// sparse lists set other fields than the lists before them, and a full list
// leaves every field and part behind.
TEST(TableStorageReuse, ALaterListReadsAsNewAcrossVersionsAndShapes) {
    struct Case {
        std::uint32_t oldVersion;
        int oldShape;  // -1: full tables
        std::uint32_t laterVersion;
        int laterShape;
    };
    const Case cases[] = {
        {308, 0, 308, 1}, {308, 1, 308, 0}, {308, 2, 308, 3}, {308, -1, 308, 0},
        {240, 0, 308, 0}, {308, 0, 240, 0}, {308, 2, 216, 2}, {216, -1, 308, 1},
        {241, -1, 240, 3}, {308, 0, 308, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.oldVersion) + " shape " + std::to_string(c.oldShape) + " -> " +
                     std::to_string(c.laterVersion) + " shape " + std::to_string(c.laterShape));
        const Bytes oldBytes =
            listBytes(c.oldShape < 0 ? fullTables(1) : sparseTables(1, c.oldShape), c.oldVersion);
        const Bytes laterBytes = listBytes(sparseTables(5000, c.laterShape), c.laterVersion);
        expectLaterListReadsAsNew(oldBytes, c.oldVersion, laterBytes, c.laterVersion, leaveAsRead);
    }
}

// Tables changed after their read (through the list handed out for change,
// or a list set whole) leave nothing of the changes behind.
TEST(TableStorageReuse, TablesChangedAfterTheirReadLeaveNothingBehind) {
    const std::uint32_t version = 308;
    const Bytes oldBytes = listBytes(sparseTables(1, 3), version);
    const Bytes laterBytes = listBytes(sparseTables(5000, 0), version);
    expectLaterListReadsAsNew(oldBytes, version, laterBytes, version, [](TableList& list) {
        for (CTableInfo& t : list.getValue()) {
            t.seats = 2;
            t.rakeTN = "changed after the read";
            t.gactivities.insert(7);
            t.resumeStamp = "2030-01-01 00:00:00";
        }
    });
    expectLaterListReadsAsNew(oldBytes, version, laterBytes, version, [](TableList& list) {
        std::vector<CTableInfo> tables = std::as_const(list).getValue();
        for (CTableInfo& t : tables) t.ante = 5;
        list.setValue(tables);
    });
}

// A list cut inside a table, or one whose text is not UTF-8, fails; the
// table it was reading shows nothing of the old table in its untouched
// fields, no old table stays behind the failing one, and the next list,
// read into the storage the failed one leaves, reads as new.
TEST(TableStorageReuse, AFailedListLeavesNothingOfTheOldTablesBehind) {
    const std::uint32_t version = 308;
    const Bytes fullBytes = listBytes(fullTables(1), version);
    Bytes laterBytes = listBytes(sparseTables(5000, 0), version);
    const Bytes cut(laterBytes.begin(), laterBytes.begin() + static_cast<std::ptrdiff_t>(laterBytes.size() / 2));
    const CTableInfo* failedStorage = nullptr;
    {
        const auto drain = readList(fullBytes, version);
        readList(fullBytes, version).reset();
        const auto failed = readList(cut, version, false);
        const std::vector<CTableInfo>& tables = view(failed).getValue();
        failedStorage = tables.data();
        ASSERT_FALSE(tables.empty());
        // Every table before the cut is whole; the one cut holds defaults
        // where the bytes ran out.
        const std::vector<CTableInfo> expected = sparseTables(5000, 0);
        for (std::size_t i = 0; i + 1 < tables.size(); ++i) EXPECT_TRUE(expected[i] == tables[i]) << i;
        const CTableInfo& last = tables.back();
        const CTableInfo defaults;
        EXPECT_EQ(defaults.rakeTN, last.rakeTN);
        EXPECT_EQ(defaults.seats, last.seats);
        EXPECT_EQ(defaults.resumeStamp, last.resumeStamp);
        EXPECT_TRUE(last.gactivities.empty());
    }
    {
        const auto later = readList(laterBytes, version);
        EXPECT_EQ(failedStorage, view(later).getValue().data());
        const auto fresh = readList(laterBytes, version);
        expectSameTables(view(fresh).getValue(), view(later).getValue(), version);
    }

    // A table name of bytes that are not UTF-8 throws out of the read.
    Bytes badText = listBytes(sparseTables(5000, 0), version);
    const std::string marker = "Table 8";
    const auto at = std::search(badText.begin(), badText.end(), marker.begin(), marker.end());
    ASSERT_NE(badText.end(), at);
    *at = static_cast<std::uint8_t>(0xFF);
    {
        const auto drain = readList(fullBytes, version);
        readList(fullBytes, version).reset();
        auto failed = std::make_unique<TableList>(false, 0);
        CInStream in(badText.data(), badText.size(), version);
        bool threw = false;
        try {
            failed->read(in);
        } catch (const std::exception&) {
            threw = true;
        }
        EXPECT_TRUE(threw || in.hasError());
    }
    const auto later = readList(laterBytes, version);
    const auto fresh = readList(laterBytes, version);
    expectSameTables(view(fresh).getValue(), view(later).getValue(), version);
}

// Broken bytes (cut anywhere, a byte changed anywhere): read into the
// storage of a freed list of full tables, a list fails or throws as it does
// into new storage, and leaves the same tables (a read that threw used to
// leave the freed list's old tables after the failing one).
TEST(TableStorageReuse, BrokenListsLeaveTheSameTablesAsInNewStorage) {
    const std::uint32_t version = 308;
    const Bytes fullBytes = listBytes(fullTables(1), version);
    const Bytes sparseBytes = listBytes(sparseTables(5000, 0), version);
    struct Outcome {
        bool threw = false;
        bool failed = false;
        std::vector<CTableInfo> tables;
    };
    auto readInto = [&](const Bytes& bytes, bool reused) {
        // Takes whatever storage earlier lists left; the list then reads
        // into storage of its own, or into that of a freed list of full
        // tables left as read.
        const auto drain = readList(fullBytes, version);
        if (reused) readList(fullBytes, version).reset();
        Outcome outcome;
        TableList list(false, 0);
        CInStream in(bytes.data(), bytes.size(), version);
        try {
            list.read(in);
        } catch (const std::exception&) {
            outcome.threw = true;
        }
        outcome.failed = in.hasError();
        outcome.tables = std::as_const(list).getValue();
        return outcome;
    };
    int checked = 0;
    for (std::size_t position = 0; position < sparseBytes.size(); position += 1499) {
        for (const int edit : {-1, 0x01, 0x80}) {
            Bytes bytes = sparseBytes;
            if (edit < 0) {
                bytes.resize(position);
            } else {
                bytes[position] = static_cast<std::uint8_t>(bytes[position] ^ edit);
            }
            SCOPED_TRACE(std::to_string(position) + " edit " + std::to_string(edit));
            const Outcome fresh = readInto(bytes, false);
            const Outcome reused = readInto(bytes, true);
            EXPECT_EQ(fresh.threw, reused.threw);
            EXPECT_EQ(fresh.failed, reused.failed);
            ASSERT_EQ(fresh.tables.size(), reused.tables.size());
            for (std::size_t i = 0; i < fresh.tables.size(); ++i) {
                SCOPED_TRACE(i);
                ASSERT_TRUE(fresh.tables[i] == reused.tables[i])
                    << fresh.tables[i].toString(version).c_str() << "\n"
                    << reused.tables[i].toString(version).c_str();
                ASSERT_EQ(fresh.tables[i].updateKind, reused.tables[i].updateKind);
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 60);
}
