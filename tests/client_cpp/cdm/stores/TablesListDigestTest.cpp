// The digests a received tables list carries beside its records (what the
// tables store reads of every entry when it applies the list): they must
// match the records read, vanish when they may no longer match, and a store
// applying a list through them must end as one that reads the entries.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "cdm/MessageFields.h"
#include "cdm/stores/TablesStore.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "common/protocol/Stream.h"
#include "common/records/TableInfo.h"

using Poker::CTableInfo;
using Poker::CTableListDigest;
using Poker::cdm::CTablesStore;
using tvl::base::CStringUtf8;

namespace {

constexpr std::uint32_t kVersion = 308;
using Holder = Poker::CVecHolder<CTableInfo, Poker::CSerializer<Poker::ISerializable>>;
using Digests = std::vector<CTableListDigest>;
using SharedList = std::shared_ptr<const std::vector<CTableInfo>>;
using Range = std::pair<std::int64_t, std::int64_t>;

CTableInfo table(std::uint32_t id, std::int32_t gameType) {
    CTableInfo info;
    info.tableId = id;
    info.GT = gameType;
    return info;
}

// Tables of every shape a list carries, `round` varying what changes
// between lists: defaults only, a few fields, every field, kind 2
// ("unchanged"), a club table, a tournament table, a mixed game, no name.
std::vector<CTableInfo> mixedTables(std::uint32_t count, std::uint32_t round) {
    std::vector<CTableInfo> tables;
    for (std::uint32_t i = 0; i < count; ++i) {
        CTableInfo t = table(100 + i, 72);
        switch (i % 8) {
        case 0:
            break;
        case 1:
            t.name = CStringUtf8(("Table " + std::to_string(i)).c_str());
            t.cash1 = 10 * (i + round);
            t.cash2 = 100 * (i + round);
            break;
        case 2:
            Poker::CTableInfoPermanent::layout().fillSample(static_cast<Poker::CTableInfoPermanent*>(&t), i + round);
            Poker::CTableInfoState::layout().fillSample(static_cast<Poker::CTableInfoState*>(&t), i + round);
            t.gactivities = {1, 4};
            t.setAttribute("pinToTop", "1");
            t.tableId = 100 + i;
            t.GT = 72;
            t.tour = 0;
            t.club = 0;
            t.isClubTable = false;
            break;
        case 3:
            t.updateKind = CTableInfo::kUnchanged;
            break;
        case 4:
            t.club = 6;
            t.isClubTable = true;
            t.cash1 = 5;
            break;
        case 5:
            t.tour = 900 + round;
            break;
        case 6:
            t.GT = CTableInfo::kMixedGameType;
            t.blindsSmall = 5 + round;
            t.blindsBig = 10 + 2 * round;
            break;
        default:
            t.name.clear();
            t.cash2 = 7;
            break;
        }
        tables.push_back(t);
    }
    return tables;
}

std::string wire(const std::vector<CTableInfo>& tables) {
    auto message = Poker::CMessageFactory::instance().createInstance(CStringUtf8("TablesList"));
    for (const CTableInfo& t : tables) Poker::cdm::addRecordListItem(*message, "tables", t);
    std::ostringstream out;
    Poker::COutStream stream(out, kVersion);
    message->write(stream);
    return out.str();
}

std::shared_ptr<Poker::CMessage> decode(const std::string& bytes, bool* failed = nullptr) {
    Poker::CInStream stream(bytes.data(), bytes.size(), kVersion);
    auto message = Poker::CMessageFactory::instance().readMessage(nullptr, stream);
    if (failed) *failed = stream.hasError();
    return message;
}

auto fields(const CTableListDigest& d) {
    return std::make_tuple(d.cash1, d.cash2, d.tableId, d.tour, d.club, d.GT, d.updateKind, d.isClubTable, d.named);
}

void expectDigestsOf(const std::vector<CTableInfo>& tables, const Digests* digests) {
    ASSERT_NE(nullptr, digests);
    ASSERT_EQ(tables.size(), digests->size());
    for (std::size_t i = 0; i < tables.size(); ++i) {
        CTableListDigest expected;
        tables[i].digestForList(expected);
        EXPECT_EQ(fields(expected), fields((*digests)[i])) << "entry " << i;
    }
}

void expectSameStore(CTablesStore& expected, CTablesStore& actual, const std::vector<std::uint32_t>& ids) {
    for (const std::uint32_t id : ids) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(expected.getTableInfo(id) == actual.getTableInfo(id));
        EXPECT_EQ(expected.getTableInfo(id).tableId, actual.getTableInfo(id).tableId);
        EXPECT_TRUE(expected.getTableInfoState(id) == actual.getTableInfoState(id));
        EXPECT_EQ(expected.getTableBuyInRange(id), actual.getTableBuyInRange(id));
    }
    for (const std::int32_t gameType : {0, 72, CTableInfo::kMixedGameType}) {
        std::vector<std::uint32_t> a, b;
        for (const CTableInfo& t : expected.getTables(gameType)) a.push_back(t.tableId);
        for (const CTableInfo& t : actual.getTables(gameType)) b.push_back(t.tableId);
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(a, b) << "open tables of type " << gameType;
    }
}

}  // namespace

// Lists long enough to be read into the storage of a freed one, and short
// ones that are not: the digests follow the records read each time, also
// where the reused records and digests held other tables before.
TEST(TablesListDigest, ReadListsCarryTheDigestOfEveryRecord) {
    for (const std::uint32_t count : {0u, 1u, 9u, 300u, 700u}) {
        SCOPED_TRACE(count);
        for (std::uint32_t round = 0; round < 3; ++round) {
            const std::vector<CTableInfo> tables = mixedTables(count, round);
            const auto message = decode(wire(tables));
            const Poker::CMessage& read = *message;
            const std::vector<CTableInfo>& values = Poker::cdm::recordListField<CTableInfo>(read, "tables");
            ASSERT_EQ(tables.size(), values.size());
            expectDigestsOf(values, Poker::cdm::recordListDigests<CTableInfo>(read, "tables"));
            // And they describe what was sent.
            expectDigestsOf(tables, Poker::cdm::recordListDigests<CTableInfo>(read, "tables"));
        }
    }
}

// Digests that may not match the values any more are not given: a list
// built by hand, one handed out for change, one whose read failed.
TEST(TablesListDigest, ListsThatMayDifferFromTheirDigestsGiveNone) {
    const std::vector<CTableInfo> tables = mixedTables(300, 1);
    const std::string bytes = wire(tables);

    auto built = Poker::CMessageFactory::instance().createInstance(CStringUtf8("TablesList"));
    Poker::cdm::addRecordListItem(*built, "tables", tables[1]);
    EXPECT_EQ(nullptr, Poker::cdm::recordListDigests<CTableInfo>(*built, "tables"));

    const auto changed = decode(bytes);
    ASSERT_NE(nullptr, Poker::cdm::recordListDigests<CTableInfo>(*changed, "tables"));
    changed->getHolder<Holder>("tables").getValue()[1].cash1 = 123456;
    EXPECT_EQ(nullptr, Poker::cdm::recordListDigests<CTableInfo>(*changed, "tables"));

    for (const std::size_t cut : {bytes.size() - 1, bytes.size() / 2, std::size_t{12}}) {
        SCOPED_TRACE(cut);
        bool failed = false;
        const auto message = decode(bytes.substr(0, cut), &failed);
        ASSERT_TRUE(failed);
        if (message) EXPECT_EQ(nullptr, Poker::cdm::recordListDigests<CTableInfo>(*message, "tables"));
    }
    // A whole list read after the failed ones carries its digests again.
    const auto whole = decode(bytes);
    expectDigestsOf(tables, Poker::cdm::recordListDigests<CTableInfo>(*whole, "tables"));
}

// A stream of lists through two stores, one given the digests and one not,
// and one given digests of another length (which it must not use): each
// list adds, changes, leaves unchanged and drops tables, changes a mixed
// game's blinds and moves buy-in ranges.
TEST(TablesListDigest, StoreAppliesDigestedListsAsItAppliesTheirEntries) {
    CTablesStore plain(nullptr), digested(nullptr), mismatched(nullptr);
    std::vector<std::uint32_t> ids;
    const auto other = decode(wire(mixedTables(5, 0)));
    const Digests* otherDigests = Poker::cdm::recordListDigests<CTableInfo>(*other, "tables");
    ASSERT_NE(nullptr, otherDigests);
    for (std::uint32_t round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        // Each round's list drops the last 40 of the round before.
        std::vector<CTableInfo> tables = mixedTables(400 - 40 * round, round);
        for (const CTableInfo& t : tables) ids.push_back(t.tableId);
        const std::shared_ptr<const Poker::CMessage> message = decode(wire(tables));
        const auto& list = Poker::cdm::recordListField<CTableInfo>(*message, "tables");
        const Digests* digests = Poker::cdm::recordListDigests<CTableInfo>(*message, "tables");
        ASSERT_NE(nullptr, digests);
        plain.applySharedTables(SharedList(message, &list), 72, false);
        digested.applySharedTables(SharedList(message, &list), 72, false, digests);
        mismatched.applySharedTables(SharedList(message, &list), 72, false, otherDigests);
        {
            SCOPED_TRACE("digested");
            expectSameStore(plain, digested, ids);
        }
        {
            SCOPED_TRACE("digests of another list");
            expectSameStore(plain, mismatched, ids);
        }
    }
    // The list dropped tables and kept mixed-game blinds as the store had them.
    EXPECT_LT(digested.getTables(72).size(), plain.getTableIds().size());
    EXPECT_EQ(5, digested.getTableInfoPermanent(106).blindsSmall);
}

// Erasing a table moves the last record (and what the store keeps of it for
// the lists) into the erased one's place: every table must keep its own
// closed mark, buy-in range and listed entry through erases at the front,
// middle and end, and the lists that follow must close and reopen the right
// ones.
TEST(TablesListDigest, ErasedTablesLeaveEveryOtherTableAsItWas) {
    CTablesStore store(nullptr);
    std::vector<CTableInfo> tables;
    for (std::uint32_t id = 1; id <= 8; ++id) {
        CTableInfo t = table(id, 72);
        t.cash1 = 10 * id;
        t.cash2 = 100 * id;
        t.name = CStringUtf8(("T" + std::to_string(id)).c_str());
        tables.push_back(t);
    }
    const auto first = std::make_shared<const std::vector<CTableInfo>>(tables);
    store.applySharedTables(first, 72, false);
    store.markTableClosed(5);
    for (const std::uint32_t id : {1u, 4u, 8u}) store.eraseTable(id);

    const auto expectTable = [&store](std::uint32_t id, bool open, std::int64_t min, const char* name) {
        SCOPED_TRACE(id);
        EXPECT_EQ(id, store.getTableInfo(id).tableId);
        EXPECT_EQ(Range(min, 10 * min), store.getTableBuyInRange(id));
        EXPECT_EQ(name, std::string(store.getTableInfoPermanent(id).name.c_str()));
        bool listedOpen = false;
        for (const CTableInfo& t : store.getTables(72)) listedOpen = listedOpen || t.tableId == id;
        EXPECT_EQ(open, listedOpen);
    };
    for (const std::uint32_t id : {1u, 4u, 8u}) EXPECT_EQ(0u, store.getTableInfo(id).tableId) << id;
    expectTable(2, true, 20, "T2");
    expectTable(3, true, 30, "T3");
    expectTable(5, false, 50, "T5");
    expectTable(7, true, 70, "T7");

    // The next list names 2 (changed), 5 and 9 (new) in another order: 3, 6
    // and 7 vanish and close, 5 reopens.
    std::vector<CTableInfo> next = {tables[4], table(9, 72), tables[1]};
    next[2].cash1 = 21;
    next[2].cash2 = 210;
    next[2].name = "T2b";
    next[1].cash1 = 90;
    next[1].cash2 = 900;
    next[1].name = "T9";
    store.applySharedTables(std::make_shared<const std::vector<CTableInfo>>(next), 72, false);
    expectTable(2, true, 21, "T2b");
    expectTable(3, false, 30, "T3");
    expectTable(5, true, 50, "T5");
    expectTable(6, false, 60, "T6");
    expectTable(7, false, 70, "T7");
    expectTable(9, true, 90, "T9");
    store.eraseTable(9);
    store.eraseTable(2);
    expectTable(5, true, 50, "T5");
    expectTable(6, false, 60, "T6");
    EXPECT_EQ((std::vector<std::uint32_t>{5}), [&store] {
        std::vector<std::uint32_t> ids;
        for (const CTableInfo& t : store.getTables(0)) ids.push_back(t.tableId);
        return ids;
    }());
}
