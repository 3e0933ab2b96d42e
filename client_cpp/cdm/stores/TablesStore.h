#pragma once

// The data model's memory of tables: one record per table id with the parts
// of the table record as last received, its attributes, players, waiting
// list, the games the client saw there, the password of the last entry and
// the buy-in range of a cash table. A record is never dropped when a table
// leaves a lobby list; it is marked closed so that open windows, the replay
// and the hand history can still read it.
//
// Every operation takes the store's recursive mutex; readers get copies.
// Handlers write on the model thread, forms read on any thread. A failed
// lock raises tvl::base::EOSError "lock mutex". Unknown ids never fail:
// readers give defaults, setters that do not create records do nothing.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/game/AttributesMixin.h"
#include "common/records/TableInfo.h"
#include "common/records/TablePlayerRecords.h"
#include "tvl/Core/Mutex.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cdm {

class CGames;
class CNotificationQueue;

// What a list's passes over the store read and write of a record, kept
// apart from the records in one array (the store's m_heads, at the record's
// place): a pass walks that array instead of visiting ten thousand records
// that lie a kilobyte apart, and storing a listed table touches only its head.
struct CTableHead {
    // The table as a shared list last gave it: the entry in the received
    // message itself, which is only read, instead of a copy of it; the store
    // holds that list (in its slot `listSlot`) while records use entries of
    // it. While set it stands for the permanent, state, group-activity and
    // attribute parts of the record, except the state part's cash columns,
    // which are always the store's own. Any change of those parts first
    // takes a copy.
    const Poker::CTableInfo* listed = nullptr;
    // The buy-in range of a cash table (written with every list entry).
    std::int64_t buyInMin = 0;
    std::int64_t buyInMax = 0;
    std::uint32_t tableId = 0;
    std::uint32_t listSlot = 0;
    // The last list that named the table (the store's own count of lists).
    std::uint32_t listPass = 0;
    // The permanent part's id, tournament, game type and club mark: a list's
    // pass over the whole store reads these instead of reaching into the
    // parts.
    std::uint32_t partsId = 0;
    std::uint32_t tour = 0;
    std::int32_t gameType = 0;
    bool closed = false;
    bool clubTable = false;
};

struct CTableRecord {
    explicit CTableRecord(std::uint32_t id) : tableId(id) {}

    // (game id, player entry index), sorted by game id then entry index.
    using GameEntry = std::pair<std::uint32_t, std::uint32_t>;

    std::uint32_t tableId;
    // The record's place in the store's list of records and of heads (see
    // m_records).
    std::uint32_t place = 0;
    Poker::CTableInfoPermanent permanent;
    Poker::CTableInfoState state;
    Poker::CTableInfoGroupActivity groupActivity;
    Poker::CAttributesMixin attributes;
    std::vector<Poker::CTablePlayerInfo> players;
    std::vector<Poker::CTablePlayerInfo> waitList;
    std::vector<GameEntry> games;
    tvl::base::CStringUtf8 text;
};

struct CSitDownCurrencyConversion {
    bool useCurrencyConversion = false;
    std::uint32_t srcCurrencyId = 0;
    std::int64_t acceptedExchangeRate = 100000;
    std::uint32_t acceptedPrecision = 5;
};

class CTablesStore {
public:
    using GameEntry = CTableRecord::GameEntry;

    // `queue` receives the store's notifications; null raises none.
    explicit CTablesStore(CNotificationQueue* queue);
    ~CTablesStore();
    CTablesStore(const CTablesStore&) = delete;
    CTablesStore& operator=(const CTablesStore&) = delete;

    // The game-state store that the game-id searches consult.
    void setGames(CGames* games) { m_games = games; }

    // --- reading ----------------------------------------------------------
    // Open tables outside tournaments (of a game type, 0 = any), without attributes.
    std::vector<Poker::CTableInfo> getTables(std::int32_t gameType);
    std::vector<Poker::CTableInfo> getClubTables(std::uint32_t clubId, std::int32_t gameType);
    // Table id 0 in the result when the table is unknown.
    Poker::CTableInfo getTableInfo(std::uint32_t tableId);
    Poker::CTableInfoPermanent getTableInfoPermanent(std::uint32_t tableId);
    Poker::CTableInfoState getTableInfoState(std::uint32_t tableId);
    Poker::CAttributesMixin getTableAttributes(std::uint32_t tableId);
    std::vector<Poker::CTablePlayerInfo> getTablePlayers(std::uint32_t tableId);
    std::vector<Poker::CTablePlayerInfo> getTableWaitList(std::uint32_t tableId);
    std::vector<GameEntry> getTableGames(std::uint32_t tableId);
    std::vector<std::uint32_t> getTableGameIds(std::uint32_t tableId, std::uint32_t playerEntryIdx);
    tvl::base::CStringUtf8 getTableText(std::uint32_t tableId);
    std::pair<std::int64_t, std::int64_t> getTableBuyInRange(std::uint32_t tableId);
    bool isPlayerSeated(std::uint32_t tableId, std::uint32_t playerId);
    bool findPlayerInWaitList(std::uint32_t tableId, std::uint32_t playerId, std::size_t& position);
    bool isPlayerInWaitList(std::uint32_t tableId, std::uint32_t playerId);
    std::vector<std::uint32_t> getTableIds();
    // Leaves the outputs untouched when the table has no entry.
    void getSitDownCurrencyConversion(std::uint32_t tableId, bool& useCurrencyConversion,
                                      std::uint32_t& srcCurrencyId, std::int64_t& acceptedExchangeRate,
                                      std::uint32_t& acceptedPrecision);
    // The info kept aside (stored first when the table is unknown), or a
    // default info.
    Poker::CTableInfo takePendingTableInfo(std::uint32_t tableId);

    // --- game-id searches (they read game summaries outside this lock) -----
    std::uint32_t findLastTableGameId(std::uint32_t tableId, std::uint32_t playerEntryIdx, bool completedOnly);
    std::uint32_t findFirstTableGameId(std::uint32_t tableId, std::uint32_t playerEntryIdx, bool completedOnly);
    std::uint32_t findNextTableGameId(std::uint32_t tableId, std::uint32_t playerEntryIdx, std::uint32_t gameId,
                                      bool completedOnly);
    std::uint32_t findLastTableGameIdEx(std::uint32_t tableId, std::uint32_t playerEntryIdx, std::uint32_t gameId,
                                        bool completedOnly);

    // --- writing ----------------------------------------------------------
    // A received list of tables: each one stored (update kind 2 left out),
    // and for a cash list the open cash tables of the game type that it no
    // longer holds closed (club tables excepted). The rvalue form moves the
    // records' parts into the store instead of copying them.
    void applyTables(const std::vector<Poker::CTableInfo>& tables, std::int32_t gameType, bool isTournament);
    void applyTables(std::vector<Poker::CTableInfo>&& tables, std::int32_t gameType, bool isTournament);
    // The same for a list that stays in a received message other readers
    // share: each stored table refers to its entry in the list (the list,
    // and what holds it, live as long as one does) instead of copying it.
    // Entries the store must keep otherwise (a mixed game's kept blinds,
    // names hidden by the configuration) are copied. A list the store lets
    // go of meanwhile (the previous one, once this one replaced its
    // entries) is freed after the store's lock is released: readers on
    // other threads do not wait for ten thousand records to be freed.
    // `digests`, when given, are the list's digests as its reader gathered
    // them (one per entry, in order): the store reads those instead of the
    // entries. Digests of another length are not used.
    void applySharedTables(const std::shared_ptr<const std::vector<Poker::CTableInfo>>& tables,
                           std::int32_t gameType, bool isTournament,
                           const std::vector<Poker::CTableListDigest>* digests = nullptr);
    void applyClubTables(const std::vector<Poker::CTableInfo>& tables, std::int32_t gameType,
                         std::uint32_t clubId, bool keepAbsent);
    void updateTable(const Poker::CTableInfo& info);
    void updateTableSetClosed(const Poker::CTableInfo& info, bool closed);
    void addHistoryTable(std::uint32_t gameId, const Poker::CTableInfo& info);
    void updateTableInfoPermanent(const Poker::CTableInfoPermanent& permanent);
    void updateTableInfoState(const Poker::CTableInfoState& state);
    void updateTableAttributes(const Poker::CTableInfo& info);
    void updateTableGroupActivity(const Poker::CTableInfoGroupActivity& groupActivity, std::uint32_t tableId);
    void setTableBuyInRange(std::uint32_t tableId, std::int64_t minimum, std::int64_t maximum);
    void setTableCash(std::uint32_t tableId, std::int64_t cash1, std::int64_t cash2, std::int64_t cash3);
    void setTableBlinds(std::uint32_t tableId, std::int32_t gameType, std::int32_t potType, std::int64_t smallBlind,
                        std::int64_t bigBlind);
    void setTablePlayers(std::uint32_t tableId, const std::vector<Poker::CTablePlayerInfo>& players);
    void mergeTablePlayers(std::uint32_t tableId, const std::vector<Poker::CTablePlayerInfo>& players);
    void setTableWaitList(std::uint32_t tableId, const std::vector<Poker::CTablePlayerInfo>& waitList);
    void addToTableWaitList(std::uint32_t tableId, std::uint32_t playerId, const tvl::base::CStringUtf8& nick,
                            const tvl::base::CStringUtf8& displayName);
    void removeFromTableWaitList(std::uint32_t tableId, std::uint32_t playerId);
    void setTableText(std::uint32_t tableId, const tvl::base::CStringUtf8& text);
    void addTableGame(std::uint32_t tableId, std::uint32_t playerEntryIdx, std::uint32_t gameId);
    // Forgets the games played at the table (it closed; the game-state store
    // drops them too).
    void clearTableGames(std::uint32_t tableId);
    void markTableClosed(std::uint32_t tableId);
    void eraseTable(std::uint32_t tableId);
    // After the lobby connection closed: players, waiting lists and state
    // parts cleared (the game server id stays); raises ntTablesListUpdated.
    void resetTableStates();
    void putPendingTableInfo(const Poker::CTableInfo& info);
    void setSitDownCurrencyConversion(std::uint32_t tableId, bool useCurrencyConversion, std::uint32_t srcCurrencyId,
                                      std::int64_t acceptedExchangeRate, std::uint32_t acceptedPrecision);
    void eraseSitDownCurrencyConversion(std::uint32_t tableId);

private:
    CTableRecord* findRecord(std::uint32_t tableId);
    // A copy of one field of a record, taken under the lock; the field's empty
    // value when the id is unknown.
    template <typename T>
    T recordField(std::uint32_t tableId, T CTableRecord::*field);
    CTableRecord& obtainRecord(std::uint32_t tableId);
    // Logs the list and closes the open cash tables of the game type that it
    // does not hold (cash lists only). `store` stores the listed tables and
    // marks each record it keeps (or finds) with the pass given.
    template <class Store>
    void applyList(const std::vector<Poker::CTableInfo>& tables, std::int32_t gameType, bool isTournament,
                   Store&& store);
    // Stores one received table under one look-up; Info is a CTableInfo,
    // moved from when given as an rvalue.
    template <class Info>
    void storeTable(Info&& received);
    // Stores one table of the shared list in that slot (not of kind 2) and
    // gives the place of its record; `found` is that place when the caller
    // knows it, else a negative number.
    std::uint32_t storeSharedTable(std::uint32_t slot, const Poker::CTableInfo& received,
                                   const Poker::CTableListDigest& digest, bool anonymize, std::int64_t found);
    // A slot holding the list (a free one reused).
    std::uint32_t holdSharedList(const std::shared_ptr<const std::vector<Poker::CTableInfo>>& list);
    // The record stops using its shared entry; a list no record uses any
    // more is let go.
    void releaseListed(CTableHead& head);
    // Lets a slot's list go: at once, or kept in m_letGo while a list is
    // applied.
    void dropSharedList(std::uint32_t slot);
    // The head of a record (valid until a record is made or erased).
    CTableHead& headOf(const CTableRecord& record) { return m_heads[record.place]; }
    const CTableHead& headOf(const CTableRecord& record) const { return m_heads[record.place]; }
    Poker::CTableInfo assembleInfo(const CTableRecord& record) const;
    // The parts of a record, from the shared entry when it has one.
    const Poker::CTableInfoPermanent& permanentOf(const CTableRecord& record) const;
    Poker::CTableInfoState stateOf(const CTableRecord& record) const;
    const Poker::CAttributesMixin& attributesOf(const CTableRecord& record) const;
    const Poker::CTableInfoGroupActivity& groupActivityOf(const CTableRecord& record) const;
    // Copies a shared entry into the record's own parts (before they change)
    // and lets it go.
    void ownParts(CTableRecord& record);
    // Copies the permanent part's summary to the record's head (after the
    // part changed).
    void noteParts(CTableRecord& record);
    // The same for a record that now uses a list entry, from its digest.
    static void noteListed(CTableHead& head, const Poker::CTableListDigest& listed);
    // The open cash tables of a game type (0: all), only those of one club
    // when a club is given.
    std::vector<Poker::CTableInfo> listCashTables(std::int32_t gameType, const std::uint32_t* clubId);
    // Copies the games (and the flag word) of a table under the lock.
    bool copyGames(std::uint32_t tableId, std::vector<GameEntry>& games, std::uint32_t* flags);
    bool isCompletedGame(std::uint32_t gameId);

    tvl::base::CRecursiveMutex m_mutex;
    CNotificationQueue* m_queue;
    std::uint32_t m_listPass = 0;
    CGames* m_games = nullptr;
    std::unordered_map<std::uint32_t, std::unique_ptr<CTableRecord>> m_tables;
    // Every record of m_tables, in one array, and their heads in another
    // beside it (a record's `place` is its index in both).
    std::vector<CTableRecord*> m_records;
    std::vector<CTableHead> m_heads;
    // The shared lists whose entries records use, and how many records do.
    // A count kept under the store's lock instead of a reference count per
    // record: no atomic step per table, and a list that few records still
    // use is found (they take copies and it goes, see applyList).
    struct CSharedList {
        std::shared_ptr<const std::vector<Poker::CTableInfo>> list;
        std::size_t users = 0;
    };
    std::vector<CSharedList> m_sharedLists;
    // Lists let go of while applySharedTables holds the lock; that call
    // frees them once it released it.
    std::vector<std::shared_ptr<const std::vector<Poker::CTableInfo>>> m_letGo;
    bool m_keepLetGo = false;
    std::unordered_map<std::uint32_t, Poker::CTableInfo> m_pendingTableInfos;
    std::unordered_map<std::uint32_t, CSitDownCurrencyConversion> m_sitDownCurrencyConversions;
};

}  // namespace cdm
}  // namespace Poker
