#pragma once

// The answers to player-table searches, one entry per search request keyed
// by the request's message id, so that the form that asked picks up its own
// answer. Every operation takes the store's mutex; readers get copies.

#include <cstdint>
#include <utility>
#include <vector>

#include "tvl/Core/Mutex.h"

namespace Poker {
namespace cdm {

struct CPlayerTableResult {
    std::uint32_t tableId = 0;
    // Seat entries of the player at the table, without repeats, in arrival order.
    std::vector<std::uint32_t> playerEntryIdxs;
};

struct CPlayerTablesEntry {
    std::uint32_t playerId = 0;
    std::vector<CPlayerTableResult> tables;
    std::uint32_t requestId = 0;

    void addTableSeat(std::uint32_t tableId, std::uint32_t playerEntryIdx);
};

class CIdListStore {
public:
    using TableSeat = std::pair<std::uint32_t, std::uint32_t>;  // (table id, entry index)

    CIdListStore() = default;
    CIdListStore(const CIdListStore&) = delete;
    CIdListStore& operator=(const CIdListStore&) = delete;

    void addEntry(std::uint32_t requestId);
    // Nothing when no entry has the request id.
    void updateEntry(std::uint32_t requestId, std::uint32_t playerId, const std::vector<TableSeat>& seats);
    // An empty entry carrying the id when none has it.
    CPlayerTablesEntry getEntry(std::uint32_t requestId);
    // The tables of every answer about the player, merged.
    CPlayerTablesEntry getEntriesOfPlayer(std::uint32_t playerId);
    void removeAnswered();
    void clear();

private:
    tvl::base::CRecursiveMutex m_mutex;
    std::vector<CPlayerTablesEntry> m_entries;
};

}  // namespace cdm
}  // namespace Poker
