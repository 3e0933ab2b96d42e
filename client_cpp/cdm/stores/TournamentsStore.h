#pragma once

// The data model's memory of tournaments: one record per tournament id with
// the tournament record and what the server sends about its running: the
// level block, its tables, prize tables, shoot-out rounds, players, the
// statuses of the player's own entries and the players awaiting a rebuy.
//
// Every operation takes the store's recursive mutex; readers get copies.
// Handlers write on the model thread, forms read on any thread. A failed
// lock raises tvl::base::EOSError "lock mutex". Unknown ids never fail.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cdm/stores/TournamentExtraInfo.h"
#include "common/records/PrizeDistribution.h"
#include "common/records/ShootoutRecords.h"
#include "common/records/TournamentInfoEx.h"
#include "common/records/TournamentPlayerRecords.h"
#include "tvl/Core/Mutex.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cdm {

class CNotificationQueue;

// The values of one status notification of a player's own entry.
struct CPlayerInTournamentStatus {
    std::uint32_t tournamentId = 0;
    bool isRebuyPeriodActive = false;
    bool isAddonPeriodActive = false;
    bool isReEntryPeriodActive = false;
    bool rebuyAllowedPersonal = false;
    bool addonAllowedPersonal = false;
    bool reEntryAllowedPersonal = false;
    std::uint32_t numberOfRebuyAllowed = 1;
    std::int32_t secondsToRebuyPeriodEnd = 0;
    std::int32_t secondsToAddonPeriodEnd = 0;
    std::int32_t secondsToReEntryPeriodEnd = 0;
    std::int32_t secondsToLateRegistrationPeriodEnd = 0;
    bool enableCountDownSecondsToLRE = true;
    std::int64_t receivedAt = 0;  // system-clock seconds; 0 for none
    bool sharedPrizeAvaliable = false;
    std::int64_t sharedPrizeAmount = 0;
    std::uint32_t finalTournamentTableId = 0;
    bool awaitingPlayerRebuyAddonDecision = false;
};

struct CAwaitingRebuyInfo {
    std::uint32_t tableId = 0;
    std::uint32_t secondsLeft = 0;
    // Player index -> entry indexes.
    std::map<std::uint32_t, std::vector<std::uint32_t>> players;
    // UTC date-time text of the start of the countdown; empty for none.
    tvl::base::CStringUtf8 receivedAt;
};

struct CTournamentRecord {
    Poker::CTournamentInfoEx info;
    bool hasExInfo = false;
    bool closed = false;
    CTournamentExtraInfo extraInfo;
    std::vector<std::uint32_t> tableIds;
    std::map<std::uint32_t, std::pair<bool, CPlayerInTournamentStatus>> entryStatuses;
    std::vector<Poker::CPlayerInTournamentInfo> players;
    std::unordered_map<std::uint32_t, std::vector<Poker::CPlayerInTournamentInfo>> entriesByPlayer;
    std::vector<CAwaitingRebuyInfo> awaitingRebuy;
    std::vector<std::uint32_t> satelliteIds;
    std::vector<Poker::CTournamentPrizeDistribution> prizeDistribution;
    std::vector<Poker::CTournamentFuturePrizeDistribution> futurePrizeDistribution;
    std::vector<Poker::CTournamentShootoutRoundInfo> shootoutRounds;
};

// (buy-in, fee, prize table name, money type) of a spin-and-go offer.
using CSpinAndGoOffer = std::tuple<std::int64_t, std::int64_t, tvl::base::CStringUtf8, std::int32_t>;

class CTournamentsStore {
public:
    // `queue` receives the store's notifications; null raises none.
    explicit CTournamentsStore(CNotificationQueue* queue);
    ~CTournamentsStore();
    CTournamentsStore(const CTournamentsStore&) = delete;
    CTournamentsStore& operator=(const CTournamentsStore&) = delete;

    // --- reading ----------------------------------------------------------
    std::vector<Poker::CTournamentInfo> getTournaments();
    std::vector<Poker::CTournamentInfoEx> getTournamentsEx();
    std::vector<std::uint32_t> getTournamentIds();
    Poker::CTournamentInfoEx getTournamentInfo(std::uint32_t tournamentId);
    bool hasTournamentInfoEx(std::uint32_t tournamentId);
    CTournamentExtraInfo getTournamentExtraInfo(std::uint32_t tournamentId);
    std::vector<std::uint32_t> getTournamentTableIds(std::uint32_t tournamentId);
    std::vector<Poker::CTournamentPrizeDistribution> getPrizeDistribution(std::uint32_t tournamentId);
    std::vector<Poker::CTournamentFuturePrizeDistribution> getFuturePrizeDistribution(std::uint32_t tournamentId);
    std::vector<Poker::CTournamentShootoutRoundInfo> getShootoutRounds(std::uint32_t tournamentId);
    std::vector<Poker::CTournamentInfo> getSatelliteTournaments(std::uint32_t tournamentId);
    std::vector<Poker::CTournamentInfo> getMphSubphaseTournaments(std::uint32_t tournamentId);
    std::vector<CSpinAndGoOffer> getSpinAndGoOffers(std::int32_t moneyType);

    // --- writing ----------------------------------------------------------
    void updateTournament(const Poker::CTournamentInfo& info);
    void updateTournamentInfoEx(const Poker::CTournamentInfoEx& info);
    void setTournamentState(std::uint32_t tournamentId, std::int32_t state);
    void setTournamentExtraInfo(std::uint32_t tournamentId, const CTournamentExtraInfo& extraInfo);
    void setTournamentTableIds(std::uint32_t tournamentId, const std::vector<std::uint32_t>& tableIds);
    void addTournamentTableId(std::uint32_t tournamentId, std::uint32_t tableId);
    // The tournament that listed the table (which loses it), or 0.
    std::uint32_t takeTableTournament(std::uint32_t tableId);
    void setSatelliteTournaments(std::uint32_t tournamentId, const std::vector<std::uint32_t>& ids);
    void setPrizeDistribution(std::uint32_t tournamentId, const std::vector<Poker::CTournamentPrizeDistribution>& rows,
                              const std::vector<Poker::CTournamentFuturePrizeDistribution>& futureRows);
    void updateShootoutRounds(std::uint32_t tournamentId, const std::vector<Poker::CTournamentShootoutRoundInfo>& rounds);
    void closeTournament(std::uint32_t tournamentId);
    bool reopenTournament(std::uint32_t tournamentId);
    // After the lobby connection closed; raises ntTournamentsListUpdated when
    // something was emptied.
    void resetTournamentsLiveData();

    // --- players, entries and countdowns -------------------------------------
    void setTournamentPlayers(std::uint32_t tournamentId, const std::vector<Poker::CPlayerInTournamentInfo>& players);
    void updateTournamentPlayer(std::uint32_t tournamentId, const Poker::CPlayerInTournamentInfo& player);
    std::vector<Poker::CPlayerInTournamentInfo> getTournamentPlayers(std::uint32_t tournamentId);
    Poker::CPlayerInTournamentInfo getTournamentPlayer(std::uint32_t tournamentId, std::uint32_t playerId,
                                                       std::uint64_t entryIdx);
    void getPlayerEntries(std::uint32_t tournamentId, std::uint32_t playerId,
                          std::vector<Poker::CPlayerInTournamentInfo>& out);
    // The items kept for a tournament under a key: the entries of the player
    // with that id, as the core asks for them.
    void getTournamentItems(std::uint32_t tournamentId, std::uint32_t key,
                            std::vector<Poker::CPlayerInTournamentInfo>& out) {
        getPlayerEntries(tournamentId, key, out);
    }
    void setPlayerTournamentIds(std::uint32_t playerId, const std::vector<std::uint32_t>& tournamentIds);
    void addPlayerTournament(std::uint32_t playerId, std::uint32_t tournamentId);
    void removePlayerTournament(std::uint32_t playerId, std::uint32_t tournamentId);
    std::vector<std::uint32_t> getPlayerTournamentIds(std::uint32_t playerId);
    std::vector<Poker::CTournamentInfo> getPlayerTournaments(std::uint32_t playerId);
    bool isPlayerInTournament(std::uint32_t tournamentId, std::uint32_t playerId);
    std::uint32_t countPlayerEntries(std::uint32_t tournamentId, std::uint32_t playerId);
    void setPlayerInTournamentStatus(std::uint32_t tournamentId, std::uint32_t entryIdx,
                                     const CPlayerInTournamentStatus& status);
    CPlayerInTournamentStatus getPlayerInTournamentStatus(std::uint32_t tournamentId, std::uint32_t entryIdx);
    void setEntryConfirmed(std::uint32_t tournamentId, std::uint32_t entryIdx, bool confirmed);
    bool isEntryConfirmed(std::uint32_t tournamentId, std::uint32_t entryIdx);
    bool isAnyEntryConfirmed(std::uint32_t tournamentId);
    void setAwaitingRebuy(std::uint32_t tournamentId, const CAwaitingRebuyInfo& info);
    CAwaitingRebuyInfo getAwaitingRebuy(std::uint32_t tournamentId, std::uint32_t tableId);

private:
    CTournamentRecord* findRecord(std::uint32_t tournamentId);
    // A copy of one field of a record, taken under the lock; the field's empty
    // value when the id is unknown.
    template <typename T>
    T recordField(std::uint32_t tournamentId, T CTournamentRecord::*field);
    CTournamentRecord& obtainRecord(std::uint32_t tournamentId);
    std::vector<Poker::CTournamentInfo> playerTournamentsLocked(std::uint32_t playerId);

    tvl::base::CRecursiveMutex m_mutex;
    CNotificationQueue* m_queue;
    std::unordered_map<std::uint32_t, std::unique_ptr<CTournamentRecord>> m_tournaments;
    std::unordered_map<std::uint32_t, std::vector<std::uint32_t>> m_playerTournaments;
};

// The places that a prize table rewards.
std::set<std::uint32_t> getPrizedPlaces(const std::vector<Poker::CTournamentPrizeDistribution>& rows);
// "number#colour" with a zero number or a black colour left out.
tvl::base::CStringUtf8 normalizeColorMark(const tvl::base::CStringUtf8& colorMark);

// Countdowns of an entry status, from the moment it was received.
std::int32_t getTimerSecondsLeft(const CPlayerInTournamentStatus& status);
std::int32_t getAddonSecondsLeft(const CPlayerInTournamentStatus& status);
std::int32_t getReEntrySecondsLeft(const CPlayerInTournamentStatus& status);
std::int32_t getLateRegistrationSecondsLeft(const CPlayerInTournamentStatus& status);
bool hasLateRegistrationSecondsLeft(const CPlayerInTournamentStatus& status);
std::int32_t getSecondsSinceStatus(const CPlayerInTournamentStatus& status);
// Seconds left of the rebuy decision (negative once over), -1 without a countdown.
std::int32_t getAwaitingRebuySecondsLeft(const CAwaitingRebuyInfo& info);

}  // namespace cdm
}  // namespace Poker
