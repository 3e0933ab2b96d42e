// The tables store: lists that close vanished cash tables, parts that keep
// what only other messages may change, sorted game lists and the game-id
// searches over them.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <tuple>

#include "StoresTestSupport.h"
#include "cdm/NotificationQueue.h"
#include "cdm/stores/Games.h"
#include "cdm/stores/PlayerDataStore.h"
#include "cdm/stores/TablesStore.h"
#include "cdm/stores/TournamentsStore.h"
#include "common/game/ClientGameState.h"

using Poker::CTableInfo;
using Poker::cdm::CTablesStore;
using storestest::str;

namespace {

using Range = std::pair<std::int64_t, std::int64_t>;

CTableInfo makeTable(std::uint32_t id, std::int32_t gameType, std::uint32_t tour = 0, std::uint32_t club = 0) {
    CTableInfo info;
    info.tableId = id;
    info.GT = gameType;
    info.tour = tour;
    info.club = club;
    info.isClubTable = club != 0;
    return info;
}

CTableInfo unchanged(std::uint32_t id) {
    CTableInfo info;
    info.tableId = id;
    info.updateKind = CTableInfo::kUnchanged;
    return info;
}

std::vector<std::uint32_t> sortedIds(const std::vector<CTableInfo>& tables) {
    std::vector<std::uint32_t> ids;
    for (const CTableInfo& t : tables) ids.push_back(t.tableId);
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace

TEST(TablesStore, CashListClosesOnlyVanishedOpenCashTablesOfItsType) {
    Poker::cdm::CNotificationQueue queue;
    CTablesStore store(&queue);
    store.applyTables({makeTable(1, 72), makeTable(2, 72), makeTable(3, 79)}, 0, false);
    store.applyClubTables({makeTable(4, 72, 0, 9)}, 0, 9, false);
    store.applyTables({makeTable(5, 72, 77)}, 0, true);  // a tournament table
    EXPECT_EQ((std::vector<std::uint32_t>{1, 2, 3, 4}), sortedIds(store.getTables(0)));

    store.markTableClosed(1);
    // Table 1 returns unchanged (kind 2), table 2 vanished; 3 is another type.
    store.applyTables({unchanged(1)}, 72, false);
    EXPECT_EQ((std::vector<std::uint32_t>{1, 3, 4}), sortedIds(store.getTables(0)));
    EXPECT_EQ(2u, store.getTableInfo(2).tableId) << "a closed table stays readable";
    EXPECT_EQ(5u, store.getTableInfo(5).tableId);

    // Tournament lists never close anything.
    store.applyTables({}, 0, true);
    EXPECT_EQ((std::vector<std::uint32_t>{1, 3, 4}), sortedIds(store.getTables(0)));

    // A vanished club table is erased, not closed.
    store.applyClubTables({}, 0, 9, false);
    EXPECT_EQ(0u, store.getTableInfo(4).tableId);

    // An unchanged entry for an unknown table creates nothing.
    store.applyTables({unchanged(42)}, 0, true);
    EXPECT_EQ(0u, store.getTableInfo(42).tableId);
}

TEST(TablesStore, CashAmountsAndMixedGameBlindsChangeOnlyThroughTheirOwnSetters) {
    CTablesStore store(nullptr);
    CTableInfo mixed = makeTable(7, 35);
    mixed.blindsSmall = 10;
    mixed.blindsBig = 20;
    store.updateTable(mixed);
    CTableInfo listed = mixed;
    listed.blindsSmall = 5;
    listed.blindsBig = 10;
    listed.cash1 = 400;
    listed.cash2 = 4000;
    store.applyTables({listed}, 0, false);
    EXPECT_EQ(10, store.getTableInfoPermanent(7).blindsSmall);
    EXPECT_EQ(20, store.getTableInfoPermanent(7).blindsBig);
    store.setTableBlinds(7, 72, 'F', 5, 10);
    EXPECT_EQ(5, store.getTableInfoPermanent(7).blindsSmall);

    CTableInfo fresh = makeTable(8, 35);
    fresh.blindsSmall = 5;
    fresh.blindsBig = 10;
    store.applyTables({fresh}, 0, false);
    EXPECT_EQ(5, store.getTableInfoPermanent(8).blindsSmall);

    store.setTableCash(7, 100, 2000, 550);
    store.applyTables({listed}, 0, false);
    const Poker::CTableInfoState state = store.getTableInfoState(7);
    EXPECT_EQ(100, state.cash1);
    EXPECT_EQ(2000, state.cash2);
    EXPECT_EQ(550, state.cash3);
    EXPECT_EQ(Range(400, 4000), store.getTableBuyInRange(7));

    CTableInfo club = makeTable(9, 72, 0, 3);
    club.minBuyinAmount = 11;
    club.maxBuyinAmount = 99;
    store.updateTable(club);
    EXPECT_EQ(Range(11, 99), store.getTableBuyInRange(9));
    EXPECT_EQ(Range(0, 0), store.getTableBuyInRange(1234));
}

TEST(TablesStore, GamesStaySortedWithoutDuplicates) {
    CTablesStore store(nullptr);
    for (auto g : {9u, 5u, 7u}) store.addTableGame(1, 0, g);
    store.addTableGame(1, 1, 7);
    store.addTableGame(1, 1, 7);
    store.addTableGame(0, 0, 3);
    store.addTableGame(1, 0, 0);
    using G = CTablesStore::GameEntry;
    EXPECT_EQ((std::vector<G>{{5, 0}, {7, 0}, {7, 1}, {9, 0}}), store.getTableGames(1));
    EXPECT_EQ((std::vector<std::uint32_t>{5, 7, 9}), store.getTableGameIds(1, 0));
    EXPECT_TRUE(store.getTableGames(0).empty());
}

TEST(TablesStore, WaitListPendingInfoAndErase) {
    Poker::cdm::CNotificationQueue queue;
    CTablesStore store(&queue);
    store.resetTableStates();
    EXPECT_EQ(0u, queue.size()) << "an empty store raises nothing";

    store.addToTableWaitList(3, 10, "a", "");
    store.addToTableWaitList(3, 11, "b", "");
    store.addToTableWaitList(3, 10, "a", "");
    std::size_t position = 99;
    EXPECT_TRUE(store.findPlayerInWaitList(3, 11, position));
    EXPECT_EQ(1u, position);
    EXPECT_FALSE(store.findPlayerInWaitList(3, 12, position));
    EXPECT_EQ(2u, position);
    EXPECT_FALSE(store.findPlayerInWaitList(4, 12, position));
    EXPECT_EQ(0u, position);
    store.removeFromTableWaitList(3, 99);
    EXPECT_EQ(2u, store.getTableWaitList(3).size());

    store.updateTable(makeTable(5, 72));
    CTableInfo kept = makeTable(5, 79);
    store.putPendingTableInfo(kept);
    EXPECT_EQ(79, store.takePendingTableInfo(5).GT);
    EXPECT_EQ(72, store.getTableInfoPermanent(5).GT) << "a known table is not overwritten";
    EXPECT_EQ(0u, store.takePendingTableInfo(5).tableId);

    store.setSitDownCurrencyConversion(5, true, 3, 7, 2);
    store.eraseTable(5);
    bool use = false;
    std::uint32_t src = 0, precision = 0;
    std::int64_t rate = -1;
    store.getSitDownCurrencyConversion(5, use, src, rate, precision);
    EXPECT_EQ(-1, rate);
    const auto ids = store.getTableIds();
    EXPECT_EQ(ids.end(), std::find(ids.begin(), ids.end(), 5u));

    store.resetTableStates();
    ASSERT_EQ(1u, queue.size());
    EXPECT_EQ(Poker::cdm::ntTablesListUpdated, queue.pop()->getKind());
    EXPECT_TRUE(store.getTableWaitList(3).empty());
}

TEST(TablesStore, MergedPlayersKeepWhatTheGameStateDoesNotCarry) {
    CTablesStore store(nullptr);
    Poker::CTablePlayerInfo stored;
    stored.playerId = 4;
    stored.cash = 900;
    stored.playerNick = "old";
    store.setTablePlayers(1, {stored});
    Poker::CTablePlayerInfo update = stored;
    update.cash = 1;
    update.playerNick = "new";
    Poker::CTablePlayerInfo other;
    other.playerId = 5;
    store.mergeTablePlayers(1, {update, other});
    const auto players = store.getTablePlayers(1);
    ASSERT_EQ(2u, players.size());
    EXPECT_EQ("new", str(players[0].playerNick));
    EXPECT_EQ(900, players[0].cash);
    EXPECT_TRUE(store.isPlayerSeated(1, 5));
}

// The searches consult game summaries: games the game-state store does not
// hold never count as completed.
TEST(TablesStore, GameIdSearches) {
    CTablesStore tables(nullptr);
    Poker::cdm::CTournamentsStore tournaments(nullptr);
    Poker::cdm::CPlayerDataStore players;
    Poker::cdm::CGames games(tables, tournaments, players, nullptr);
    tables.setGames(&games);
    for (auto g : {5u, 7u, 9u}) tables.addTableGame(1, 0, g);

    EXPECT_EQ(0u, tables.findNextTableGameId(1, 0, 9, false));
    EXPECT_EQ(0u, tables.findLastTableGameIdEx(1, 0, 5, false));
    EXPECT_EQ(7u, tables.findLastTableGameIdEx(1, 0, 9, false));
    EXPECT_EQ(9u, tables.findNextTableGameId(1, 0, 7, false));
    EXPECT_EQ(9u, tables.findLastTableGameId(1, 0, false));
    EXPECT_EQ(0u, tables.findLastTableGameId(1, 0, true));

    Poker::CHandHistoryRec rec;
    rec.gameId = 5;
    rec.tableId = 1;
    rec.replayReady = true;
    games.applyHandHistoryRec(rec);
    EXPECT_EQ(5u, tables.findLastTableGameId(1, 0, true));
    EXPECT_EQ(5u, tables.findFirstTableGameId(1, 0, true));
    EXPECT_EQ(0u, tables.findLastTableGameId(2, 0, false));
}

// Tables known only from history never show in lobby lists; a record made by
// other writes before any table info takes the history's info.
TEST(TablesStore, HistoryTablesStayOutOfTheLobby) {
    CTablesStore store(nullptr);
    store.addHistoryTable(70, makeTable(3, 72));
    EXPECT_TRUE(store.getTables(0).empty());
    EXPECT_EQ(72, store.getTableInfoPermanent(3).GT);
    EXPECT_EQ((std::vector<std::uint32_t>{70}), store.getTableGameIds(3, 0));

    store.setTableText(4, "secret");  // a record without table info (game type 0 is set below)
    CTableInfo bare = makeTable(4, 0);
    store.updateTable(bare);
    store.addHistoryTable(71, makeTable(4, 79));
    EXPECT_EQ(79, store.getTableInfoPermanent(4).GT);
    EXPECT_TRUE(store.getTables(0).empty());

    store.updateTable(makeTable(5, 72));
    store.addHistoryTable(72, makeTable(5, 79));
    EXPECT_EQ(72, store.getTableInfoPermanent(5).GT) << "a known table keeps its info";
    EXPECT_EQ(1u, store.getTables(0).size());

    store.updateTableSetClosed(makeTable(6, 72), true);
    EXPECT_EQ(1u, store.getTables(0).size());
    store.updateTableSetClosed(makeTable(6, 72), false);
    EXPECT_EQ(2u, store.getTables(0).size());
}

namespace {

// Three cash tables of type 72 (ids 1-3) with every field away from its
// default, a long name, group activities and an attribute.
std::vector<CTableInfo> listOf() {
    std::vector<CTableInfo> tables;
    for (std::uint32_t id = 1; id <= 3; ++id) {
        CTableInfo t = makeTable(id, 72);
        Poker::CTableInfoPermanent::layout().fillSample(static_cast<Poker::CTableInfoPermanent*>(&t), id);
        Poker::CTableInfoState::layout().fillSample(static_cast<Poker::CTableInfoState*>(&t), id);
        t.tableId = id;
        t.GT = 72;
        t.tour = 0;
        t.club = 0;
        t.isClubTable = false;
        t.name = "A table name longer than the inline room of a text";
        t.gaFlags = 0x6;
        t.gactivities = {1, 2, 30};
        t.setAttribute("MixedGameParameters", "H:F,O:P");
        tables.push_back(t);
    }
    return tables;
}

using SharedList = std::shared_ptr<const std::vector<CTableInfo>>;

SharedList shared(std::vector<CTableInfo> tables) {
    return std::make_shared<const std::vector<CTableInfo>>(std::move(tables));
}

// Everything a reader of the store sees of a table.
void expectSameTable(CTablesStore& expected, CTablesStore& actual, std::uint32_t id) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(expected.getTableInfo(id) == actual.getTableInfo(id));
    EXPECT_EQ(expected.getTableInfo(id).tableId, actual.getTableInfo(id).tableId);
    EXPECT_TRUE(expected.getTableInfoPermanent(id) == actual.getTableInfoPermanent(id));
    EXPECT_TRUE(expected.getTableInfoState(id) == actual.getTableInfoState(id));
    EXPECT_EQ(expected.getTableInfoState(id).tableId, actual.getTableInfoState(id).tableId);
    EXPECT_TRUE(expected.getTableAttributes(id) == actual.getTableAttributes(id));
    EXPECT_EQ(expected.getTableBuyInRange(id), actual.getTableBuyInRange(id));
}

}  // namespace

// A list the caller gives up is moved into the store; it must store exactly
// what the copying form stores, and the copying form must leave the caller's
// list as it was.
TEST(TablesStore, MovedListStoresWhatACopiedListStores) {
    const std::vector<CTableInfo> kept = listOf();
    std::vector<CTableInfo> copied = listOf();
    std::vector<CTableInfo> given = listOf();
    CTablesStore byCopy(nullptr), byMove(nullptr);
    // Both stores hold a table the lists no longer have.
    byCopy.updateTable(makeTable(9, 72));
    byMove.updateTable(makeTable(9, 72));
    byCopy.applyTables(copied, 72, false);
    byMove.applyTables(std::move(given), 72, false);

    ASSERT_EQ(kept.size(), copied.size());
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_TRUE(kept[i] == copied[i]) << i;
    EXPECT_TRUE(given.empty());  // NOLINT(bugprone-use-after-move): the store leaves a given-up list empty
    for (std::uint32_t id = 1; id <= 3; ++id) {
        SCOPED_TRACE(id);
        const CTableInfo fromCopy = byCopy.getTableInfo(id);
        const CTableInfo fromMove = byMove.getTableInfo(id);
        EXPECT_TRUE(fromCopy == fromMove);
        EXPECT_EQ(str(fromMove.name), "A table name longer than the inline room of a text");
        EXPECT_EQ(fromMove.gactivities, (std::set<std::uint32_t>{1, 2, 30}));
        EXPECT_EQ(str(byMove.getTableAttributes(id).findAttribute("MixedGameParameters", "")), "H:F,O:P");
        EXPECT_TRUE(byCopy.getTableAttributes(id) == byMove.getTableAttributes(id));
        EXPECT_EQ(byCopy.getTableBuyInRange(id), byMove.getTableBuyInRange(id));
    }
    EXPECT_EQ(sortedIds(byCopy.getTables(72)), (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ(sortedIds(byMove.getTables(72)), (std::vector<std::uint32_t>{1, 2, 3}));
}

// A list left in a received message is shared, not copied: the store reads
// what a copied list stores, and its own writes never reach the list.
TEST(TablesStore, SharedListStoresWhatACopiedListStoresAndTheStoreWritesOnlyItsOwnCopy) {
    using Write = std::function<void(CTablesStore&)>;
    Poker::CTableInfoPermanent permanent;
    permanent.tableId = 2;
    permanent.name = "renamed";
    Poker::CTableInfoState state;
    state.tableId = 2;
    state.plrs = 9;
    CTableInfo attributes = makeTable(2, 72);
    attributes.setAttribute("pinToTop", "1");
    Poker::CTableInfoGroupActivity activity;
    activity.gaFlags = 0x80;
    CTableInfo clubbed = listOf()[1];
    clubbed.club = 4;
    clubbed.isClubTable = true;
    const std::vector<std::pair<const char*, Write>> writes = {
        {"nothing", [](CTablesStore&) {}},
        {"permanent part", [&](CTablesStore& s) { s.updateTableInfoPermanent(permanent); }},
        {"state part", [&](CTablesStore& s) { s.updateTableInfoState(state); }},
        {"attributes", [&](CTablesStore& s) { s.updateTableAttributes(attributes); }},
        {"group activity", [&](CTablesStore& s) { s.updateTableGroupActivity(activity, 2); }},
        {"blinds", [](CTablesStore& s) { s.setTableBlinds(2, 72, 'F', 40, 80); }},
        {"cash", [](CTablesStore& s) { s.setTableCash(2, 7, 8, 9); }},
        {"buy-in range of a club table", [&](CTablesStore& s) {
             s.applyClubTables({clubbed}, 0, 4, true);
             s.setTableBuyInRange(2, 3, 33);
         }},
        {"states reset", [](CTablesStore& s) { s.resetTableStates(); }},
        {"whole table", [](CTablesStore& s) { s.updateTable(makeTable(2, 79)); }},
    };
    for (const auto& write : writes) {
        SCOPED_TRACE(write.first);
        const std::vector<CTableInfo> kept = listOf();
        const SharedList list = shared(listOf());
        CTablesStore byCopy(nullptr), byShare(nullptr);
        byCopy.updateTable(makeTable(9, 72));
        byShare.updateTable(makeTable(9, 72));
        byCopy.applyTables(listOf(), 72, false);
        byShare.applySharedTables(list, 72, false);
        byCopy.setTableCash(2, 1, 2, 3);
        byShare.setTableCash(2, 1, 2, 3);
        write.second(byCopy);
        write.second(byShare);

        for (std::uint32_t id = 1; id <= 3; ++id) expectSameTable(byCopy, byShare, id);
        EXPECT_EQ(sortedIds(byCopy.getTables(72)), sortedIds(byShare.getTables(72)));
        EXPECT_EQ(sortedIds(byCopy.getTables(0)), sortedIds(byShare.getTables(0)));
        EXPECT_TRUE(byShare.getTableInfo(9).tableId == 9 && byShare.getTables(72).size() < 4) << "9 was closed";
        ASSERT_EQ(kept.size(), list->size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_TRUE(kept[i] == (*list)[i]) << i;
            EXPECT_EQ(kept[i].cash1, (*list)[i].cash1) << i;
        }
    }
}

// The store keeps a shared list alive only while one of its tables refers to
// it: a later list naming the tables or closing them lets it go, and the
// stake columns and a mixed game's blinds stay the store's own throughout.
TEST(TablesStore, SharedListLivesWhileItsTablesReferToIt) {
    CTablesStore store(nullptr);
    std::vector<CTableInfo> first = listOf();
    first[0].GT = 35;
    first[0].blindsSmall = 10;
    first[0].blindsBig = 20;
    std::weak_ptr<const std::vector<CTableInfo>> firstList;
    {
        const SharedList list = shared(first);
        firstList = list;
        store.applySharedTables(list, 0, false);
        store.setTableCash(2, 5, 6, 7);
    }
    ASSERT_FALSE(firstList.expired()) << "the store refers to the list's tables";
    EXPECT_EQ(first[1].name, store.getTableInfo(2).name);
    const Poker::CTableInfoState cash = store.getTableInfoState(2);
    EXPECT_EQ(std::make_tuple(5, 6, 7), std::make_tuple(cash.cash1, cash.cash2, cash.cash3));
    EXPECT_EQ(Range(first[1].cash1, first[1].cash2), store.getTableBuyInRange(2));

    // Table 1 (a mixed game) comes with other blinds, table 3 no more.
    std::vector<CTableInfo> second = {first[0], first[1]};
    second[0].blindsSmall = 1;
    second[0].blindsBig = 2;
    second[1].plrs = 4;
    std::weak_ptr<const std::vector<CTableInfo>> secondList;
    {
        const SharedList list = shared(second);
        secondList = list;
        store.applySharedTables(list, 0, false);
    }
    EXPECT_TRUE(firstList.expired()) << "every table of the first list was replaced or closed";
    EXPECT_FALSE(secondList.expired());
    EXPECT_EQ(10, store.getTableInfoPermanent(1).blindsSmall) << "a known mixed game keeps its blinds";
    EXPECT_EQ(20, store.getTableInfo(1).blindsBig);
    EXPECT_EQ(4u, store.getTableInfoState(2).plrs);
    EXPECT_EQ(5, store.getTableInfoState(2).cash1);
    EXPECT_EQ((std::vector<std::uint32_t>{1, 2}), sortedIds(store.getTables(0)));
    EXPECT_EQ(first[2].name, store.getTableInfo(3).name) << "a closed table stays readable";

    // An unchanged entry keeps the table as it is; an empty list closes it.
    std::vector<CTableInfo> third = {unchanged(2)};
    store.applySharedTables(shared(third), 0, false);
    EXPECT_FALSE(secondList.expired());
    EXPECT_EQ(4u, store.getTableInfoState(2).plrs);
    EXPECT_EQ((std::vector<std::uint32_t>{2}), sortedIds(store.getTables(0)));
    store.applySharedTables(shared({}), 0, false);
    EXPECT_TRUE(secondList.expired());
    EXPECT_TRUE(store.getTables(0).empty());
    EXPECT_EQ(4u, store.getTableInfoState(2).plrs);
    EXPECT_EQ(second[1].name, store.getTableInfoPermanent(2).name);
}

// A shared list that only a few of its tables still use (the others changed
// since) is not kept for them: the next list's pass gives them copies.
TEST(TablesStore, SharedListThatFewTablesStillUseIsLetGo) {
    CTablesStore store(nullptr);
    std::vector<CTableInfo> tables;
    for (std::uint32_t id = 1; id <= 16; ++id) tables.push_back(makeTable(id, 72));
    tables[0].name = "kept from the list";
    std::weak_ptr<const std::vector<CTableInfo>> held;
    {
        const SharedList list = shared(tables);
        held = list;
        store.applySharedTables(list, 72, false);
    }
    for (std::uint32_t id = 2; id <= 15; ++id) store.updateTable(makeTable(id, 72));
    store.applySharedTables(shared({}), 79, false);
    EXPECT_FALSE(held.expired()) << "two of sixteen still use it";
    store.updateTable(makeTable(16, 72));
    store.applySharedTables(shared({}), 79, false);
    EXPECT_TRUE(held.expired());
    EXPECT_EQ("kept from the list", str(store.getTableInfo(1).name));
    EXPECT_EQ(16u, store.getTables(72).size());
}

// Tables erased from the middle, the front and the end of what the store
// holds leave every other table to the lists that follow: the next list
// still closes exactly the open tables it does not name, and a table erased
// and named again comes back as new.
TEST(TablesStore, ListsAfterErasedTablesCloseExactlyTheUnnamedOnes) {
    CTablesStore store(nullptr);
    std::vector<CTableInfo> all;
    for (std::uint32_t id = 1; id <= 6; ++id) all.push_back(makeTable(id, 72));
    store.applySharedTables(shared(all), 72, false);
    for (const std::uint32_t id : {3u, 1u, 6u}) store.eraseTable(id);
    EXPECT_EQ((std::vector<std::uint32_t>{2, 4, 5}), sortedIds(store.getTables(0)));

    store.applySharedTables(shared({makeTable(2, 72), makeTable(7, 72)}), 72, false);
    EXPECT_EQ((std::vector<std::uint32_t>{2, 7}), sortedIds(store.getTables(0)));
    EXPECT_EQ(4u, store.getTableInfo(4).tableId) << "a closed table stays readable";
    EXPECT_EQ(0u, store.getTableInfo(3).tableId) << "an erased table is unknown";

    store.eraseTable(2);
    store.eraseTable(7);
    CTableInfo back = makeTable(3, 72);
    back.name = "back again";
    store.applyTables({back, makeTable(5, 72)}, 72, false);
    EXPECT_EQ((std::vector<std::uint32_t>{3, 5}), sortedIds(store.getTables(0)));
    EXPECT_EQ("back again", str(store.getTableInfo(3).name));
    std::vector<std::uint32_t> ids = store.getTableIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ((std::vector<std::uint32_t>{3, 4, 5}), ids);
}

// Each listed table lands in its own record whatever the order of the
// list: the order of the last list, the reverse, one with a table dropped
// and new ones put in the middle.
TEST(TablesStore, SharedListsInAnyOrderStoreEachTableUnderItsOwnId) {
    CTablesStore store(nullptr);
    auto named = [](std::uint32_t id, const char* round) {
        CTableInfo t = makeTable(id, 72);
        t.name = (std::string(round) + " " + std::to_string(id)).c_str();
        return t;
    };
    const std::vector<std::vector<std::uint32_t>> rounds = {
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
        {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
        {1, 2, 3, 20, 21, 5, 6, 7, 8, 9, 10, 11, 12},
        {2, 1, 4, 3, 6, 5, 8, 7, 10, 9, 12, 11, 21, 20},
    };
    for (std::size_t r = 0; r < rounds.size(); ++r) {
        const std::string round = "round" + std::to_string(r);
        std::vector<CTableInfo> list;
        for (const std::uint32_t id : rounds[r]) list.push_back(named(id, round.c_str()));
        store.applySharedTables(shared(list), 72, false);
        std::vector<std::uint32_t> expected = rounds[r];
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(expected, sortedIds(store.getTables(0))) << round;
        for (const std::uint32_t id : rounds[r]) {
            const CTableInfo info = store.getTableInfo(id);
            EXPECT_EQ(id, info.tableId) << round;
            EXPECT_EQ(round + " " + std::to_string(id), str(info.name)) << round;
        }
    }
}

// The list a new one replaces is freed once the store's lock is released: a
// reader on another thread, started while the old list is being freed, gets
// its answer at once instead of waiting for the apply to end.
TEST(TablesStore, ReplacedSharedListIsFreedOutsideTheLock) {
    CTablesStore store(nullptr);
    // What holds the first list: its destructor asks the store from another
    // thread and notes whether the answer came while the list was freed.
    struct CHolder {
        CTablesStore* store = nullptr;
        std::vector<CTableInfo> tables;
        std::vector<std::uint32_t>* idsSeen = nullptr;
        bool* answered = nullptr;
        std::thread* reader = nullptr;
        ~CHolder() {
            auto done = std::make_shared<std::promise<std::vector<std::uint32_t>>>();
            std::future<std::vector<std::uint32_t>> answer = done->get_future();
            CTablesStore* s = store;
            *reader = std::thread([s, done] { done->set_value(s->getTableIds()); });
            *answered = answer.wait_for(std::chrono::seconds(2)) == std::future_status::ready;
            if (*answered) *idsSeen = answer.get();
        }
    };
    std::vector<std::uint32_t> idsSeen;
    bool answered = false;
    std::thread reader;
    {
        auto holder = std::make_shared<CHolder>();
        holder->store = &store;
        holder->tables = {makeTable(1, 72), makeTable(2, 72)};
        holder->idsSeen = &idsSeen;
        holder->answered = &answered;
        holder->reader = &reader;
        store.applySharedTables(SharedList(holder, &holder->tables), 72, false);
    }
    ASSERT_FALSE(reader.joinable()) << "the store still holds the first list";
    store.applySharedTables(shared({makeTable(1, 72), makeTable(2, 72)}), 72, false);
    ASSERT_TRUE(reader.joinable()) << "the first list was not freed by the second one";
    reader.join();
    EXPECT_TRUE(answered) << "the first list was freed while the store's lock was held";
    std::sort(idsSeen.begin(), idsSeen.end());
    EXPECT_EQ((std::vector<std::uint32_t>{1, 2}), idsSeen);
}
