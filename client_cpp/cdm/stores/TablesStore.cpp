#include "cdm/stores/TablesStore.h"

#include <algorithm>
#include <type_traits>

#include "cdm/NotificationQueue.h"
#include "cdm/stores/Games.h"
#include "common/config/PokerConfiguration.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace cdm {

using tvl::base::CMutexLocker;
using tvl::base::CStringUtf8;

namespace detail_tables_store {

tvl::base::logging::CLogger g_tablesLogger("CDM.Tables");

constexpr std::int32_t kMixedGameType = 35;
constexpr std::uint32_t kFastFoldFlag = 0x100;
// Wrong guesses of a list's next record after which a list stops guessing.
constexpr int kGuessMisses = 8;

bool anonymizeTableNames() {
    return Poker::common::CPokerConfiguration::instance()->anonymizeTablesAndTournamentsName();
}

// One part of a received record: a copy source from an lvalue, a move source
// from an rvalue (each part is taken once).
template <class Part, class Info>
decltype(auto) partOf(Info&& received) {
    if constexpr (std::is_lvalue_reference<Info>::value) {
        return static_cast<const Part&>(received);
    } else {
        return static_cast<Part&&>(received);
    }
}

}  // namespace detail_tables_store

using detail_tables_store::g_tablesLogger;
using detail_tables_store::kGuessMisses;

CTablesStore::CTablesStore(CNotificationQueue* queue) : m_queue(queue) { m_tables.max_load_factor(1.0f); }

CTablesStore::~CTablesStore() {
    CMutexLocker lock(m_mutex);
    m_records.clear();
    m_tables.clear();
    m_sharedLists.clear();
}

CTableRecord* CTablesStore::findRecord(std::uint32_t tableId) {
    auto it = m_tables.find(tableId);
    return it == m_tables.end() ? nullptr : it->second.get();
}

CTableRecord& CTablesStore::obtainRecord(std::uint32_t tableId) {
    std::unique_ptr<CTableRecord>& slot = m_tables[tableId];
    if (!slot) {
        auto record = std::make_unique<CTableRecord>(tableId);
        record->place = static_cast<std::uint32_t>(m_records.size());
        m_records.push_back(record.get());
        try {
            m_heads.emplace_back();
        } catch (...) {
            // The arrays keep one length: the record is not kept either.
            m_records.pop_back();
            throw;
        }
        m_heads.back().tableId = tableId;
        noteParts(*record);
        slot = std::move(record);
    }
    return *slot;
}

void CTablesStore::noteParts(CTableRecord& record) {
    const Poker::CTableInfoPermanent& permanent = permanentOf(record);
    CTableHead& head = headOf(record);
    head.partsId = permanent.tableId;
    head.tour = permanent.tour;
    head.gameType = permanent.GT;
    head.clubTable = permanent.isClubTable;
}

void CTablesStore::noteListed(CTableHead& head, const Poker::CTableListDigest& listed) {
    head.partsId = listed.tableId;
    head.tour = listed.tour;
    head.gameType = listed.GT;
    head.clubTable = listed.isClubTable;
}

const Poker::CTableInfoPermanent& CTablesStore::permanentOf(const CTableRecord& record) const {
    const Poker::CTableInfo* const listed = headOf(record).listed;
    return listed ? *listed : record.permanent;
}

Poker::CTableInfoState CTablesStore::stateOf(const CTableRecord& record) const {
    if (!headOf(record).listed) return record.state;
    Poker::CTableInfoState state = *headOf(record).listed;
    state.cash1 = record.state.cash1;
    state.cash2 = record.state.cash2;
    state.cash3 = record.state.cash3;
    return state;
}

const Poker::CAttributesMixin& CTablesStore::attributesOf(const CTableRecord& record) const {
    return headOf(record).listed ? *headOf(record).listed : record.attributes;
}

const Poker::CTableInfoGroupActivity& CTablesStore::groupActivityOf(const CTableRecord& record) const {
    return headOf(record).listed ? *headOf(record).listed : record.groupActivity;
}

std::uint32_t CTablesStore::holdSharedList(const std::shared_ptr<const std::vector<Poker::CTableInfo>>& list) {
    for (std::size_t slot = 0; slot < m_sharedLists.size(); ++slot) {
        if (m_sharedLists[slot].list) continue;
        m_sharedLists[slot].list = list;
        m_sharedLists[slot].users = 0;
        return static_cast<std::uint32_t>(slot);
    }
    m_sharedLists.push_back(CSharedList{list, 0});
    return static_cast<std::uint32_t>(m_sharedLists.size() - 1);
}

void CTablesStore::releaseListed(CTableHead& head) {
    if (!head.listed) return;
    head.listed = nullptr;
    if (--m_sharedLists[head.listSlot].users == 0) dropSharedList(head.listSlot);
}

void CTablesStore::dropSharedList(std::uint32_t slot) {
    if (m_keepLetGo) {
        m_letGo.push_back(std::move(m_sharedLists[slot].list));
    } else {
        m_sharedLists[slot].list.reset();
    }
}

void CTablesStore::ownParts(CTableRecord& record) {
    if (!headOf(record).listed) return;
    const Poker::CTableInfo* const listed = headOf(record).listed;
    record.permanent = *listed;
    const std::int64_t cash1 = record.state.cash1, cash2 = record.state.cash2, cash3 = record.state.cash3;
    record.state = *listed;
    record.state.cash1 = cash1;
    record.state.cash2 = cash2;
    record.state.cash3 = cash3;
    record.groupActivity.gaFlags = listed->gaFlags;
    record.groupActivity.gactivities = listed->gactivities;
    record.attributes = *listed;
    releaseListed(headOf(record));
}

Poker::CTableInfo CTablesStore::assembleInfo(const CTableRecord& record) const {
    Poker::CTableInfo info;
    static_cast<Poker::CTableInfoPermanent&>(info) = permanentOf(record);
    // The state part shares the virtual base: keep the permanent part's id.
    const std::uint32_t id = info.tableId;
    if (headOf(record).listed) {
        static_cast<Poker::CTableInfoState&>(info) = *headOf(record).listed;
        info.cash1 = record.state.cash1;
        info.cash2 = record.state.cash2;
        info.cash3 = record.state.cash3;
    } else {
        static_cast<Poker::CTableInfoState&>(info) = record.state;
    }
    info.tableId = id;
    static_cast<Poker::CTableInfoGroupActivity&>(info) = groupActivityOf(record);
    return info;
}

// --- reading ---------------------------------------------------------------

std::vector<Poker::CTableInfo> CTablesStore::listCashTables(std::int32_t gameType, const std::uint32_t* clubId) {
    CMutexLocker lock(m_mutex);
    std::vector<Poker::CTableInfo> result;
    for (const auto& entry : m_tables) {
        const CTableRecord& record = *entry.second;
        const Poker::CTableInfoPermanent& permanent = permanentOf(record);
        if (headOf(record).closed || permanent.tour != 0) continue;
        if (gameType != 0 && permanent.GT != gameType) continue;
        if (clubId && (!permanent.isClubTable || permanent.club != *clubId)) continue;
        result.push_back(assembleInfo(record));
    }
    return result;
}

std::vector<Poker::CTableInfo> CTablesStore::getTables(std::int32_t gameType) { return listCashTables(gameType, nullptr); }

std::vector<Poker::CTableInfo> CTablesStore::getClubTables(std::uint32_t clubId, std::int32_t gameType) {
    return listCashTables(gameType, &clubId);
}

Poker::CTableInfo CTablesStore::getTableInfo(std::uint32_t tableId) {
    CMutexLocker lock(m_mutex);
    const CTableRecord* record = findRecord(tableId);
    return record ? assembleInfo(*record) : Poker::CTableInfo();
}

template <typename T>
T CTablesStore::recordField(std::uint32_t tableId, T CTableRecord::*field) {
    CMutexLocker lock(m_mutex);
    const CTableRecord* record = findRecord(tableId);
    return record ? record->*field : T();
}

Poker::CTableInfoPermanent CTablesStore::getTableInfoPermanent(std::uint32_t tableId) {
    CMutexLocker lock(m_mutex);
    const CTableRecord* record = findRecord(tableId);
    return record ? permanentOf(*record) : Poker::CTableInfoPermanent();
}

Poker::CTableInfoState CTablesStore::getTableInfoState(std::uint32_t tableId) {
    CMutexLocker lock(m_mutex);
    const CTableRecord* record = findRecord(tableId);
    return record ? stateOf(*record) : Poker::CTableInfoState();
}

Poker::CAttributesMixin CTablesStore::getTableAttributes(std::uint32_t tableId) {
    CMutexLocker lock(m_mutex);
    const CTableRecord* record = findRecord(tableId);
    return record ? attributesOf(*record) : Poker::CAttributesMixin();
}

std::vector<Poker::CTablePlayerInfo> CTablesStore::getTablePlayers(std::uint32_t tableId) {
    return recordField(tableId, &CTableRecord::players);
}

std::vector<Poker::CTablePlayerInfo> CTablesStore::getTableWaitList(std::uint32_t tableId) {
    return recordField(tableId, &CTableRecord::waitList);
}

std::vector<CTablesStore::GameEntry> CTablesStore::getTableGames(std::uint32_t tableId) {
    return recordField(tableId, &CTableRecord::games);
}

std::vector<std::uint32_t> CTablesStore::getTableGameIds(std::uint32_t tableId, std::uint32_t playerEntryIdx) {
    CMutexLocker lock(m_mutex);
    std::vector<std::uint32_t> ids;
    if (const CTableRecord* record = findRecord(tableId)) {
        for (const GameEntry& game : record->games)
            if (game.second == playerEntryIdx) ids.push_back(game.first);
    }
    return ids;
}

CStringUtf8 CTablesStore::getTableText(std::uint32_t tableId) {
    return recordField(tableId, &CTableRecord::text);
}

std::pair<std::int64_t, std::int64_t> CTablesStore::getTableBuyInRange(std::uint32_t tableId) {
    CMutexLocker lock(m_mutex);
    const CTableRecord* record = findRecord(tableId);
    if (!record) return {0, 0};
    const Poker::CTableInfoPermanent& permanent = permanentOf(*record);
    if (permanent.club != 0) return {permanent.minBuyinAmount, permanent.maxBuyinAmount};
    return {headOf(*record).buyInMin, headOf(*record).buyInMax};
}

bool CTablesStore::isPlayerSeated(std::uint32_t tableId, std::uint32_t playerId) {
    CMutexLocker lock(m_mutex);
    const CTableRecord* record = findRecord(tableId);
    if (!record) return false;
    return std::any_of(record->players.begin(), record->players.end(),
                       [playerId](const Poker::CTablePlayerInfo& p) { return p.playerId == playerId; });
}

bool CTablesStore::findPlayerInWaitList(std::uint32_t tableId, std::uint32_t playerId, std::size_t& position) {
    CMutexLocker lock(m_mutex);
    position = 0;
    const CTableRecord* record = findRecord(tableId);
    if (!record) return false;
    for (position = 0; position < record->waitList.size(); ++position)
        if (record->waitList[position].playerId == playerId) return true;
    return false;
}

bool CTablesStore::isPlayerInWaitList(std::uint32_t tableId, std::uint32_t playerId) {
    std::size_t position = 0;
    return findPlayerInWaitList(tableId, playerId, position);
}

std::vector<std::uint32_t> CTablesStore::getTableIds() {
    CMutexLocker lock(m_mutex);
    std::vector<std::uint32_t> ids;
    ids.reserve(m_tables.size());
    for (const auto& entry : m_tables) ids.push_back(entry.first);
    return ids;
}

void CTablesStore::getSitDownCurrencyConversion(std::uint32_t tableId, bool& useCurrencyConversion,
                                                std::uint32_t& srcCurrencyId, std::int64_t& acceptedExchangeRate,
                                                std::uint32_t& acceptedPrecision) {
    CMutexLocker lock(m_mutex);
    auto it = m_sitDownCurrencyConversions.find(tableId);
    if (it == m_sitDownCurrencyConversions.end()) return;
    useCurrencyConversion = it->second.useCurrencyConversion;
    srcCurrencyId = it->second.srcCurrencyId;
    acceptedExchangeRate = it->second.acceptedExchangeRate;
    acceptedPrecision = it->second.acceptedPrecision;
}

Poker::CTableInfo CTablesStore::takePendingTableInfo(std::uint32_t tableId) {
    if (tableId == 0) return Poker::CTableInfo();
    Poker::CTableInfo info;
    {
        CMutexLocker lock(m_mutex);
        auto it = m_pendingTableInfos.find(tableId);
        if (it == m_pendingTableInfos.end()) return Poker::CTableInfo();
        info = it->second;
        m_pendingTableInfos.erase(it);
    }
    if (getTableInfo(tableId).tableId != tableId) updateTable(info);
    return info;
}

// --- game-id searches --------------------------------------------------------

bool CTablesStore::copyGames(std::uint32_t tableId, std::vector<GameEntry>& games, std::uint32_t* flags) {
    CMutexLocker lock(m_mutex);
    const CTableRecord* record = findRecord(tableId);
    if (!record) return false;
    games = record->games;
    if (flags) *flags = permanentOf(*record).tableFlags;
    return true;
}

bool CTablesStore::isCompletedGame(std::uint32_t gameId) {
    if (!m_games) return false;
    const CGameSummary summary = m_games->getGameSummary(gameId);
    return summary.replayReady && summary.started;
}

std::uint32_t CTablesStore::findLastTableGameId(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                                bool completedOnly) {
    std::vector<GameEntry> games;
    if (!copyGames(tableId, games, nullptr)) return 0;
    for (auto it = games.rbegin(); it != games.rend(); ++it) {
        if (it->second != playerEntryIdx) continue;
        if (!completedOnly || isCompletedGame(it->first)) return it->first;
    }
    return 0;
}

std::uint32_t CTablesStore::findFirstTableGameId(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                                 bool completedOnly) {
    std::vector<GameEntry> games;
    if (!copyGames(tableId, games, nullptr)) return 0;
    for (const GameEntry& game : games) {
        if (game.second != playerEntryIdx) continue;
        if (!completedOnly || isCompletedGame(game.first)) return game.first;
    }
    return 0;
}

std::uint32_t CTablesStore::findNextTableGameId(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                                std::uint32_t gameId, bool completedOnly) {
    std::vector<GameEntry> games;
    if (!copyGames(tableId, games, nullptr)) return 0;
    auto anchor = std::find(games.begin(), games.end(), GameEntry(gameId, playerEntryIdx));
    if (anchor == games.end()) return 0;
    for (auto it = anchor + 1; it != games.end(); ++it) {
        if (it->second != playerEntryIdx || it->first == gameId) continue;
        if (!completedOnly || isCompletedGame(it->first)) return it->first;
    }
    return 0;
}

std::uint32_t CTablesStore::findLastTableGameIdEx(std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                                  std::uint32_t gameId, bool completedOnly) {
    std::vector<GameEntry> games;
    std::uint32_t flags = 0;
    if (!copyGames(tableId, games, &flags)) return 0;
    auto anchor = std::find(games.begin(), games.end(), GameEntry(gameId, playerEntryIdx));
    if (anchor == games.end()) return 0;
    const bool fastFold = (flags & detail_tables_store::kFastFoldFlag) != 0;
    for (auto it = std::make_reverse_iterator(anchor); it != games.rend(); ++it) {
        if (it->second != playerEntryIdx || it->first == gameId) continue;
        if (fastFold && (!m_games || m_games->getGameSummary(it->first).fastFoldRealTableId < 2)) continue;
        if (!completedOnly || isCompletedGame(it->first)) return it->first;
    }
    return 0;
}

// --- writing ---------------------------------------------------------------

template <class Store>
void CTablesStore::applyList(const std::vector<Poker::CTableInfo>& tables, std::int32_t gameType, bool isTournament,
                             Store&& store) {
    TVL_LOG_INFO(g_tablesLogger, "Applying tables, size = " + CStringUtf8::fromUInt64(tables.size()) +
                                     ", game type = " + CStringUtf8::fromInt32(gameType) +
                                     ", is tournament = " + (isTournament ? "1" : "0"));
    // The open cash tables of the type as the list finds them (by the id
    // their parts carry); those that the list does not name are closed once
    // it is stored. Storing marks every record that a listed id reaches, so
    // no set of the listed ids is built.
    // (id, the record's place when that id is its own key, else kNoPlace).
    constexpr std::uint32_t kNoPlace = ~std::uint32_t{0};
    std::vector<std::pair<std::uint32_t, std::uint32_t>> open;
    if (!isTournament) {
        std::uint64_t existing = 0;
        open.reserve(m_tables.size());
        // The pass walks the heads; a record itself is reached only to take
        // a copy of its entry.
        const std::size_t count = m_heads.size();
        for (std::size_t i = 0; i < count; ++i) {
            const CTableHead& head = m_heads[i];
            // A shared list that fewer than an eighth of its entries still
            // use is not kept for them: they take copies and it goes.
            if (head.listed) {
                const CSharedList& shared = m_sharedLists[head.listSlot];
                if (shared.users * 8 < shared.list->size()) ownParts(*m_records[i]);
            }
            if (head.closed || head.tour != 0) continue;
            if (gameType != 0 && head.gameType != gameType) continue;
            ++existing;
            if (!head.clubTable)
                open.emplace_back(head.partsId, head.partsId == head.tableId ? static_cast<std::uint32_t>(i) : kNoPlace);
        }
        TVL_LOG_INFO(g_tablesLogger, "Checking existing cash tables, size = " + CStringUtf8::fromUInt64(existing));
    }
    const std::uint32_t pass = ++m_listPass;
    store(pass);
    // Storing may add records but drops none, and a record keeps its place.
    for (const auto& candidate : open) {
        const std::uint32_t id = candidate.first;
        std::uint32_t place = candidate.second;
        if (place == kNoPlace) {
            const CTableRecord* record = findRecord(id);
            if (!record) continue;
            place = record->place;
        }
        CTableHead& head = m_heads[place];
        if (head.closed || head.listPass == pass) continue;
        TVL_LOG_WARN(g_tablesLogger, "Cash table with ID = " + CStringUtf8::fromUInt32(id) + " removed");
        head.closed = true;
        // A closed table keeps its own copy: no list stays alive for it.
        ownParts(*m_records[place]);
    }
}

void CTablesStore::applyTables(const std::vector<Poker::CTableInfo>& tables, std::int32_t gameType,
                               bool isTournament) {
    CMutexLocker lock(m_mutex);
    applyList(tables, gameType, isTournament, [&](std::uint32_t pass) {
        for (const Poker::CTableInfo& table : tables) {
            storeTable(table);
            if (CTableRecord* record = findRecord(table.tableId)) {
                headOf(*record).closed = false;
                headOf(*record).listPass = pass;
            }
        }
    });
}

void CTablesStore::applyTables(std::vector<Poker::CTableInfo>&& tables, std::int32_t gameType, bool isTournament) {
    CMutexLocker lock(m_mutex);
    applyList(tables, gameType, isTournament, [&](std::uint32_t pass) {
        for (Poker::CTableInfo& table : tables) {
            const std::uint32_t id = table.tableId;
            storeTable(std::move(table));
            if (CTableRecord* record = findRecord(id)) {
                headOf(*record).closed = false;
                headOf(*record).listPass = pass;
            }
        }
    });
    tables.clear();
}

void CTablesStore::applySharedTables(const std::shared_ptr<const std::vector<Poker::CTableInfo>>& tables,
                                     std::int32_t gameType, bool isTournament,
                                     const std::vector<Poker::CTableListDigest>* digests) {
    static const std::vector<Poker::CTableInfo> kNone;
    // Declared before the lock: the lists let go of are freed after it.
    std::vector<std::shared_ptr<const std::vector<Poker::CTableInfo>>> letGo;
    CMutexLocker lock(m_mutex);
    // Lists let go of are kept aside until the lock is released (a
    // recursive call leaves that to the outer one).
    struct CKeepLetGo {
        CTablesStore& store;
        std::vector<std::shared_ptr<const std::vector<Poker::CTableInfo>>>& letGo;
        const bool outer = !store.m_keepLetGo;
        ~CKeepLetGo() {
            if (!outer) return;
            store.m_keepLetGo = false;
            letGo.swap(store.m_letGo);
        }
    } keep{*this, letGo};
    m_keepLetGo = true;
    const bool anonymize = detail_tables_store::anonymizeTableNames();
    applyList(tables ? *tables : kNone, gameType, isTournament, [&](std::uint32_t pass) {
        if (!tables || tables->empty()) return;
        const std::uint32_t slot = holdSharedList(tables);
        // A list usually names the tables in the order of the last one, in
        // which their records were made: the record after the one just
        // stored is tried before the map (and asked for a few places
        // ahead). Lists in another order soon stop trying.
        std::size_t next = 0;
        int misses = 0;
        // The entries themselves are long out of cache by now (a list of
        // ten thousand takes megabytes): the digests gathered while they
        // were read say what the loop needs, and an entry is only reached
        // in the rare cases that read more of it.
        const bool digested = digests && digests->size() == tables->size();
        Poker::CTableListDigest made;
        const std::size_t count = tables->size();
        for (std::size_t i = 0; i < count; ++i) {
            const Poker::CTableInfo& table = (*tables)[i];
            const Poker::CTableListDigest& digest =
                digested ? (*digests)[i] : (table.digestForList(made), made);
            if (digest.updateKind == Poker::CTableInfo::kUnchanged) {
                if (CTableRecord* record = findRecord(digest.tableId)) {
                    headOf(*record).closed = false;
                    headOf(*record).listPass = pass;
                }
                continue;
            }
            std::int64_t guess = -1;
            if (misses < kGuessMisses && next < m_heads.size()) {
                if (m_heads[next].tableId == digest.tableId) {
                    guess = static_cast<std::int64_t>(next);
                } else {
                    ++misses;
                }
            }
            const std::uint32_t place = storeSharedTable(slot, table, digest, anonymize, guess);
            CTableHead& head = m_heads[place];
            head.closed = false;
            head.listPass = pass;
            next = place + 1;
        }
        // Every entry was copied (or of kind 2): the list is not kept.
        if (m_sharedLists[slot].users == 0) dropSharedList(slot);
    });
}

std::uint32_t CTablesStore::storeSharedTable(std::uint32_t slot, const Poker::CTableInfo& info,
                                             const Poker::CTableListDigest& digest, bool anonymize,
                                             std::int64_t found) {
    const std::uint32_t id = digest.tableId;
    const std::uint32_t place = found >= 0 ? static_cast<std::uint32_t>(found) : obtainRecord(id).place;
    bool keepBlinds = false;
    if (digest.GT == detail_tables_store::kMixedGameType) {
        const Poker::CTableInfoPermanent& held = permanentOf(*m_records[place]);
        keepBlinds = held.tableId == id && (held.blindsSmall != info.blindsSmall || held.blindsBig != info.blindsBig);
    }
    if (keepBlinds || (anonymize && digest.named)) {
        // The store keeps something other than the entry: a copy of its own.
        storeTable(info);
        return place;
    }
    CTableHead& head = m_heads[place];
    if (head.listed != &info) {
        // Taken first: the record may be the last user of the list it leaves.
        ++m_sharedLists[slot].users;
        releaseListed(head);
        head.listed = &info;
        head.listSlot = slot;
        noteListed(head, digest);
    }
    head.closed = false;
    if (digest.tour == 0 && digest.club == 0) {
        head.buyInMin = digest.cash1;
        head.buyInMax = digest.cash2;
    }
    return place;
}

void CTablesStore::applyClubTables(const std::vector<Poker::CTableInfo>& tables, std::int32_t gameType,
                                   std::uint32_t clubId, bool keepAbsent) {
    CMutexLocker lock(m_mutex);
    if (!keepAbsent) {
        for (const Poker::CTableInfo& table : getClubTables(clubId, gameType)) {
            const std::uint32_t id = table.tableId;
            if (table.tour != 0 || !table.isClubTable) continue;
            const bool listed = std::any_of(tables.begin(), tables.end(),
                                            [id](const Poker::CTableInfo& t) { return t.tableId == id; });
            if (listed) continue;
            const CTableRecord* record = findRecord(id);
            if (record && !headOf(*record).closed) eraseTable(id);
        }
    }
    for (const Poker::CTableInfo& table : tables) {
        updateTable(table);
        if (CTableRecord* record = findRecord(table.tableId)) headOf(*record).closed = false;
    }
}

void CTablesStore::updateTable(const Poker::CTableInfo& received) {
    CMutexLocker lock(m_mutex);
    storeTable(received);
}

template <class Info>
void CTablesStore::storeTable(Info&& received) {
    using detail_tables_store::partOf;
    if (received.isUnchanged()) return;
    const std::uint32_t id = received.tableId;
    const std::uint32_t tour = received.tour;
    const std::uint32_t club = received.club;
    const std::int64_t cash1 = received.cash1;
    const std::int64_t cash2 = received.cash2;
    CTableRecord& record = obtainRecord(id);
    // Blinds of a known mixed-game table change only through setTableBlinds.
    // A record just made holds a default permanent part, as an unknown id
    // reads.
    const Poker::CTableInfoPermanent& held = permanentOf(record);
    const bool keepBlinds = received.GT == detail_tables_store::kMixedGameType && held.tableId == id &&
                            (held.blindsSmall != received.blindsSmall || held.blindsBig != received.blindsBig);
    const long long blindsSmall = keepBlinds ? held.blindsSmall : received.blindsSmall;
    const long long blindsBig = keepBlinds ? held.blindsBig : received.blindsBig;
    // Every shared part is replaced below.
    releaseListed(headOf(record));

    record.permanent = partOf<Poker::CTableInfoPermanent>(std::forward<Info>(received));
    record.permanent.blindsSmall = blindsSmall;
    record.permanent.blindsBig = blindsBig;
    noteParts(record);
    if (detail_tables_store::anonymizeTableNames()) record.permanent.name.clear();

    // The stake columns of the state part stay as the store has them.
    const std::int64_t keptCash1 = record.state.cash1, keptCash2 = record.state.cash2,
                       keptCash3 = record.state.cash3;
    record.state = partOf<Poker::CTableInfoState>(std::forward<Info>(received));
    record.state.cash1 = keptCash1;
    record.state.cash2 = keptCash2;
    record.state.cash3 = keptCash3;
    headOf(record).closed = false;

    record.attributes = partOf<Poker::CAttributesMixin>(std::forward<Info>(received));
    record.groupActivity.gaFlags = received.gaFlags;
    record.groupActivity.gactivities = partOf<Poker::CTableInfoGroupActivity>(std::forward<Info>(received)).gactivities;
    if (tour == 0 && club == 0) {
        headOf(record).buyInMin = cash1;
        headOf(record).buyInMax = cash2;
    }
}

void CTablesStore::updateTableSetClosed(const Poker::CTableInfo& info, bool closed) {
    CMutexLocker lock(m_mutex);
    updateTable(info);
    if (CTableRecord* record = findRecord(info.tableId)) headOf(*record).closed = closed;
}

void CTablesStore::addHistoryTable(std::uint32_t gameId, const Poker::CTableInfo& info) {
    CMutexLocker lock(m_mutex);
    if (CTableRecord* record = findRecord(info.tableId)) {
        if (permanentOf(*record).GT == 0) {
            updateTable(info);
            headOf(*record).closed = true;
        }
    } else {
        updateTable(info);
        if (CTableRecord* created = findRecord(info.tableId)) headOf(*created).closed = true;
    }
    addTableGame(info.tableId, 0, gameId);
}

void CTablesStore::updateTableInfoPermanent(const Poker::CTableInfoPermanent& permanent) {
    CMutexLocker lock(m_mutex);
    CTableRecord& record = obtainRecord(permanent.tableId);
    ownParts(record);
    record.permanent = permanent;
    noteParts(record);
    headOf(record).closed = false;
    if (detail_tables_store::anonymizeTableNames()) record.permanent.name.clear();
}

void CTablesStore::updateTableInfoState(const Poker::CTableInfoState& state) {
    CMutexLocker lock(m_mutex);
    CTableRecord& record = obtainRecord(state.tableId);
    ownParts(record);
    const std::int64_t cash1 = record.state.cash1, cash2 = record.state.cash2, cash3 = record.state.cash3;
    record.state = state;
    record.state.cash1 = cash1;
    record.state.cash2 = cash2;
    record.state.cash3 = cash3;
    headOf(record).closed = false;
}

void CTablesStore::updateTableAttributes(const Poker::CTableInfo& info) {
    CMutexLocker lock(m_mutex);
    CTableRecord& record = obtainRecord(info.tableId);
    ownParts(record);
    record.attributes = static_cast<const Poker::CAttributesMixin&>(info);
}

void CTablesStore::updateTableGroupActivity(const Poker::CTableInfoGroupActivity& groupActivity,
                                            std::uint32_t tableId) {
    CMutexLocker lock(m_mutex);
    CTableRecord& record = obtainRecord(tableId);
    ownParts(record);
    record.groupActivity.gaFlags = groupActivity.gaFlags;
    record.groupActivity.gactivities = groupActivity.gactivities;
}

void CTablesStore::setTableBuyInRange(std::uint32_t tableId, std::int64_t minimum, std::int64_t maximum) {
    CMutexLocker lock(m_mutex);
    CTableRecord& record = obtainRecord(tableId);
    headOf(record).buyInMin = minimum;
    headOf(record).buyInMax = maximum;
    if (permanentOf(record).club != 0) {
        ownParts(record);
        record.permanent.minBuyinAmount = minimum;
        record.permanent.maxBuyinAmount = maximum;
    }
}

void CTablesStore::setTableCash(std::uint32_t tableId, std::int64_t cash1, std::int64_t cash2, std::int64_t cash3) {
    CMutexLocker lock(m_mutex);
    if (CTableRecord* record = findRecord(tableId)) {
        record->state.cash1 = cash1;
        record->state.cash2 = cash2;
        record->state.cash3 = cash3;
    }
}

void CTablesStore::setTableBlinds(std::uint32_t tableId, std::int32_t, std::int32_t, std::int64_t smallBlind,
                                  std::int64_t bigBlind) {
    CMutexLocker lock(m_mutex);
    const CTableRecord* record = findRecord(tableId);
    if (!record) return;
    Poker::CTableInfoPermanent permanent = permanentOf(*record);
    permanent.blindsSmall = smallBlind;
    permanent.blindsBig = bigBlind;
    updateTableInfoPermanent(permanent);
}

void CTablesStore::setTablePlayers(std::uint32_t tableId, const std::vector<Poker::CTablePlayerInfo>& players) {
    CMutexLocker lock(m_mutex);
    obtainRecord(tableId).players = players;
}

void CTablesStore::mergeTablePlayers(std::uint32_t tableId, const std::vector<Poker::CTablePlayerInfo>& players) {
    CMutexLocker lock(m_mutex);
    std::vector<Poker::CTablePlayerInfo>& stored = obtainRecord(tableId).players;
    if (stored.empty()) {
        stored = players;
        return;
    }
    for (const Poker::CTablePlayerInfo& given : players) {
        auto match = std::find_if(stored.begin(), stored.end(), [&given](const Poker::CTablePlayerInfo& p) {
            return p.playerId == given.playerId && p.playerEntryIdx == given.playerEntryIdx &&
                   p.isEntryIdxInRange() == given.isEntryIdxInRange();
        });
        if (match == stored.end()) {
            stored.push_back(given);
            continue;
        }
        match->playerNick = given.playerNick;
        match->displayName = given.displayName;
        match->playerRate = given.playerRate;
        match->playerAvatar = given.playerAvatar;
        match->playerLevel = given.playerLevel;
        match->pro = given.pro;
        match->proColor = given.proColor;
        match->playerCountryId = given.playerCountryId;
        match->entryCnt = given.entryCnt;
        match->extraEntryIdx = given.extraEntryIdx;
        match->entryState = given.entryState;
    }
}

void CTablesStore::setTableWaitList(std::uint32_t tableId, const std::vector<Poker::CTablePlayerInfo>& waitList) {
    CMutexLocker lock(m_mutex);
    obtainRecord(tableId).waitList = waitList;
}

void CTablesStore::addToTableWaitList(std::uint32_t tableId, std::uint32_t playerId, const CStringUtf8& nick,
                                      const CStringUtf8& displayName) {
    CMutexLocker lock(m_mutex);
    std::vector<Poker::CTablePlayerInfo>& waitList = obtainRecord(tableId).waitList;
    for (const Poker::CTablePlayerInfo& entry : waitList)
        if (entry.playerId == playerId) return;
    Poker::CTablePlayerInfo entry;
    entry.playerId = playerId;
    entry.playerNick = nick;
    entry.displayName = displayName;
    waitList.push_back(entry);
}

void CTablesStore::removeFromTableWaitList(std::uint32_t tableId, std::uint32_t playerId) {
    CMutexLocker lock(m_mutex);
    std::vector<Poker::CTablePlayerInfo>& waitList = obtainRecord(tableId).waitList;
    auto it = std::find_if(waitList.begin(), waitList.end(),
                           [playerId](const Poker::CTablePlayerInfo& p) { return p.playerId == playerId; });
    if (it != waitList.end()) waitList.erase(it);
}

void CTablesStore::setTableText(std::uint32_t tableId, const CStringUtf8& text) {
    CMutexLocker lock(m_mutex);
    obtainRecord(tableId).text = text;
}

void CTablesStore::addTableGame(std::uint32_t tableId, std::uint32_t playerEntryIdx, std::uint32_t gameId) {
    if (tableId == 0 || gameId == 0) return;
    CMutexLocker lock(m_mutex);
    std::vector<GameEntry>& games = obtainRecord(tableId).games;
    const GameEntry entry(gameId, playerEntryIdx);
    auto position = std::lower_bound(games.begin(), games.end(), entry);
    if (position != games.end() && *position == entry) return;
    games.insert(position, entry);
}

void CTablesStore::clearTableGames(std::uint32_t tableId) {
    CMutexLocker lock(m_mutex);
    if (CTableRecord* record = findRecord(tableId)) {
        record->games.clear();
        record->games.shrink_to_fit();
    }
}

void CTablesStore::markTableClosed(std::uint32_t tableId) {
    CMutexLocker lock(m_mutex);
    if (CTableRecord* record = findRecord(tableId)) headOf(*record).closed = true;
}

void CTablesStore::eraseTable(std::uint32_t tableId) {
    CMutexLocker lock(m_mutex);
    const auto it = m_tables.find(tableId);
    if (it != m_tables.end()) {
        if (CTableRecord* record = it->second.get()) {
            releaseListed(headOf(*record));
            // The last record of the arrays takes the place of this one.
            CTableRecord* last = m_records.back();
            m_records[record->place] = last;
            m_heads[record->place] = m_heads.back();
            last->place = record->place;
            m_records.pop_back();
            m_heads.pop_back();
        }
        m_tables.erase(it);
    }
    m_sitDownCurrencyConversions.erase(tableId);
}

void CTablesStore::resetTableStates() {
    CMutexLocker lock(m_mutex);
    for (auto& entry : m_tables) {
        CTableRecord& record = *entry.second;
        record.players.clear();
        record.waitList.clear();
        ownParts(record);
        Poker::CTableInfoState fresh;
        fresh.tableId = record.state.tableId;
        fresh.gameServerId = record.state.gameServerId;
        record.state = fresh;
    }
    if (!m_tables.empty() && m_queue) m_queue->push(std::make_unique<CNotification>(ntTablesListUpdated));
}

void CTablesStore::putPendingTableInfo(const Poker::CTableInfo& info) {
    CMutexLocker lock(m_mutex);
    m_pendingTableInfos[info.tableId] = info;
}

void CTablesStore::setSitDownCurrencyConversion(std::uint32_t tableId, bool useCurrencyConversion,
                                                std::uint32_t srcCurrencyId, std::int64_t acceptedExchangeRate,
                                                std::uint32_t acceptedPrecision) {
    CMutexLocker lock(m_mutex);
    CSitDownCurrencyConversion& entry = m_sitDownCurrencyConversions[tableId];
    entry.useCurrencyConversion = useCurrencyConversion;
    entry.srcCurrencyId = srcCurrencyId;
    entry.acceptedExchangeRate = acceptedExchangeRate;
    entry.acceptedPrecision = acceptedPrecision;
}

void CTablesStore::eraseSitDownCurrencyConversion(std::uint32_t tableId) {
    CMutexLocker lock(m_mutex);
    m_sitDownCurrencyConversions.erase(tableId);
}

}  // namespace cdm
}  // namespace Poker
