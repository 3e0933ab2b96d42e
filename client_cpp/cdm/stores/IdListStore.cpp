#include "cdm/stores/IdListStore.h"

#include <algorithm>

namespace Poker {
namespace cdm {

using tvl::base::CMutexLocker;

void CPlayerTablesEntry::addTableSeat(std::uint32_t tableId, std::uint32_t playerEntryIdx) {
    for (CPlayerTableResult& table : tables) {
        if (table.tableId != tableId) continue;
        auto& idxs = table.playerEntryIdxs;
        if (std::find(idxs.begin(), idxs.end(), playerEntryIdx) == idxs.end()) idxs.push_back(playerEntryIdx);
        return;
    }
    tables.push_back(CPlayerTableResult{tableId, {playerEntryIdx}});
}

void CIdListStore::addEntry(std::uint32_t requestId) {
    CMutexLocker lock(m_mutex);
    CPlayerTablesEntry entry;
    entry.requestId = requestId;
    m_entries.push_back(entry);
}

void CIdListStore::updateEntry(std::uint32_t requestId, std::uint32_t playerId, const std::vector<TableSeat>& seats) {
    CMutexLocker lock(m_mutex);
    for (CPlayerTablesEntry& entry : m_entries) {
        if (entry.requestId != requestId) continue;
        entry.playerId = playerId;
        for (const TableSeat& seat : seats) entry.addTableSeat(seat.first, seat.second);
        return;
    }
}

CPlayerTablesEntry CIdListStore::getEntry(std::uint32_t requestId) {
    CMutexLocker lock(m_mutex);
    for (const CPlayerTablesEntry& entry : m_entries)
        if (entry.requestId == requestId) return entry;
    CPlayerTablesEntry empty;
    empty.requestId = requestId;
    return empty;
}

CPlayerTablesEntry CIdListStore::getEntriesOfPlayer(std::uint32_t playerId) {
    CMutexLocker lock(m_mutex);
    CPlayerTablesEntry merged;
    merged.playerId = playerId;
    for (const CPlayerTablesEntry& entry : m_entries) {
        if (entry.playerId != playerId) continue;
        for (const CPlayerTableResult& table : entry.tables)
            for (std::uint32_t idx : table.playerEntryIdxs) merged.addTableSeat(table.tableId, idx);
    }
    return merged;
}

void CIdListStore::removeAnswered() {
    CMutexLocker lock(m_mutex);
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const CPlayerTablesEntry& entry) { return entry.playerId != 0; }),
                    m_entries.end());
}

void CIdListStore::clear() {
    CMutexLocker lock(m_mutex);
    m_entries.clear();
}

}  // namespace cdm
}  // namespace Poker
