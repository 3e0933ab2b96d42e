#include "cdm/stores/TournamentsStore.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "cdm/NotificationQueue.h"
#include "common/config/PokerConfiguration.h"
#include "common/datetime/DateTime.h"

namespace Poker {
namespace cdm {

using tvl::base::CMutexLocker;
using tvl::base::CStringUtf8;

namespace detail_tournaments_store {

constexpr std::uint32_t kLateRegistrationFlag = 0x200;
// Flags that, once seen with the extended info, stay while the tournament is
// neither cancelled nor done: Lr, Br, Ap, Rb, R2, Ad and bit 22.
constexpr std::uint32_t kStickyFlags = 0x200 | 0x1 | 0x20 | 0x1000 | 0x2000 | 0x4000 | (1u << 22);
constexpr std::uint32_t kMultiPhaseFlag = 1u << 30;

bool anonymizeTournamentNames() {
    return Poker::common::CPokerConfiguration::instance()->anonymizeTablesAndTournamentsName();
}

int stateRank(std::int32_t state) {
    switch (state) {
    case 'A': return 1;
    case 'G': return 2;
    case 'S': return 3;
    case 'R': return 4;
    case 'D': return 5;
    default: return 0;
    }
}

// A whole decimal number; false when the text is not one.
bool readDecimal(const CStringUtf8& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

bool rewardsSomething(const Poker::CTournamentPrizeDistribution& row) {
    if (row.mainPrizeAmount > 0 || row.secondPrizeAmount > 0 || row.secondPrizeHasGrantTicket ||
        row.satteliteTicket || row.specialPrize)
        return true;
    if (row.tokenPrize) return true;
    double percent = 0.0;
    if (readDecimal(row.mainPrizePercent, percent) && percent > 0.0) return true;
    if (readDecimal(row.secondPrizePercent, percent) && percent > 0.0) return true;
    return false;
}

std::int32_t elapsedSince(std::int64_t receivedAt) {
    if (receivedAt < 1) return 0;
    return static_cast<std::int32_t>(static_cast<std::int64_t>(std::time(nullptr)) - receivedAt);
}

bool hasLiveData(const CTournamentRecord& record) {
    return !record.extraInfo.isZero() || !record.tableIds.empty() || !record.entryStatuses.empty() ||
           !record.players.empty() || !record.awaitingRebuy.empty();
}

bool hasPlayer(const std::vector<Poker::CPlayerInTournamentInfo>& players, std::uint32_t playerId) {
    return std::any_of(players.begin(), players.end(),
                       [playerId](const Poker::CPlayerInTournamentInfo& p) { return p.id == playerId; });
}

bool contains(const std::vector<std::uint32_t>& ids, std::uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace detail_tournaments_store

namespace tstore = detail_tournaments_store;

CStringUtf8 normalizeColorMark(const CStringUtf8& colorMark) {
    const char* hash = colorMark.find('#');
    if (colorMark.empty() || hash == colorMark.end()) return colorMark;
    const CStringUtf8 number(colorMark.begin(), hash);
    const CStringUtf8 colour(hash + 1, colorMark.end());
    CStringUtf8 result;
    if (!number.empty()) {
        char* end = nullptr;
        const long long value = std::strtoll(number.c_str(), &end, 10);
        if (end == number.c_str() + number.size() && value != 0) {
            result = number;
            result += "#";
        }
    }
    if (!colour.empty() && colour != "000000" && colour != "00000000") {
        if (result.empty()) result = "#";
        result += colour;
    }
    return result;
}

std::set<std::uint32_t> getPrizedPlaces(const std::vector<Poker::CTournamentPrizeDistribution>& rows) {
    std::set<std::uint32_t> places;
    for (const Poker::CTournamentPrizeDistribution& row : rows) {
        if (!tstore::rewardsSomething(row)) continue;
        for (std::uint64_t place = row.placeFrom; place <= row.placeTo; ++place)
            places.insert(static_cast<std::uint32_t>(place));
    }
    return places;
}

std::int32_t getTimerSecondsLeft(const CPlayerInTournamentStatus& status) {
    return std::max(0, status.secondsToRebuyPeriodEnd - tstore::elapsedSince(status.receivedAt));
}

std::int32_t getAddonSecondsLeft(const CPlayerInTournamentStatus& status) {
    return std::max(0, status.secondsToAddonPeriodEnd - tstore::elapsedSince(status.receivedAt));
}

std::int32_t getReEntrySecondsLeft(const CPlayerInTournamentStatus& status) {
    return std::max(0, status.secondsToReEntryPeriodEnd - tstore::elapsedSince(status.receivedAt));
}

namespace detail_tournaments_store {
std::int32_t lateRegistrationUnclamped(const CPlayerInTournamentStatus& status) {
    if (!status.enableCountDownSecondsToLRE) return status.secondsToLateRegistrationPeriodEnd;
    return status.secondsToLateRegistrationPeriodEnd - elapsedSince(status.receivedAt);
}
}  // namespace detail_tournaments_store

std::int32_t getLateRegistrationSecondsLeft(const CPlayerInTournamentStatus& status) {
    return std::max(0, tstore::lateRegistrationUnclamped(status));
}

bool hasLateRegistrationSecondsLeft(const CPlayerInTournamentStatus& status) {
    return tstore::lateRegistrationUnclamped(status) > 0;
}

std::int32_t getSecondsSinceStatus(const CPlayerInTournamentStatus& status) {
    return tstore::elapsedSince(status.receivedAt);
}

std::int32_t getAwaitingRebuySecondsLeft(const CAwaitingRebuyInfo& info) {
    if (info.receivedAt.empty()) return -1;
    return static_cast<std::int32_t>(info.secondsLeft) - Poker::timeDiff(Poker::utcNowAsString(), info.receivedAt);
}

// --- the store -----------------------------------------------------------------

CTournamentsStore::CTournamentsStore(CNotificationQueue* queue) : m_queue(queue) {
    m_tournaments.max_load_factor(1.0f);
}

CTournamentsStore::~CTournamentsStore() {
    CMutexLocker lock(m_mutex);
    m_tournaments.clear();
}

CTournamentRecord* CTournamentsStore::findRecord(std::uint32_t tournamentId) {
    auto it = m_tournaments.find(tournamentId);
    return it == m_tournaments.end() ? nullptr : it->second.get();
}

CTournamentRecord& CTournamentsStore::obtainRecord(std::uint32_t tournamentId) {
    std::unique_ptr<CTournamentRecord>& slot = m_tournaments[tournamentId];
    if (!slot) {
        slot = std::make_unique<CTournamentRecord>();
        slot->info.id = tournamentId;
    }
    return *slot;
}

std::vector<Poker::CTournamentInfo> CTournamentsStore::getTournaments() {
    CMutexLocker lock(m_mutex);
    std::vector<Poker::CTournamentInfo> result;
    result.reserve(m_tournaments.size());
    for (const auto& entry : m_tournaments)
        if (!entry.second->closed) result.push_back(entry.second->info);
    return result;
}

std::vector<Poker::CTournamentInfoEx> CTournamentsStore::getTournamentsEx() {
    CMutexLocker lock(m_mutex);
    std::vector<Poker::CTournamentInfoEx> result;
    result.reserve(10);
    for (const auto& entry : m_tournaments)
        if (!entry.second->closed && entry.second->hasExInfo) result.push_back(entry.second->info);
    return result;
}

std::vector<std::uint32_t> CTournamentsStore::getTournamentIds() {
    CMutexLocker lock(m_mutex);
    std::vector<std::uint32_t> ids;
    for (const auto& entry : m_tournaments)
        if (!entry.second->closed) ids.push_back(entry.first);
    return ids;
}

template <typename T>
T CTournamentsStore::recordField(std::uint32_t tournamentId, T CTournamentRecord::*field) {
    CMutexLocker lock(m_mutex);
    const CTournamentRecord* record = findRecord(tournamentId);
    return record ? record->*field : T();
}

Poker::CTournamentInfoEx CTournamentsStore::getTournamentInfo(std::uint32_t tournamentId) {
    return recordField(tournamentId, &CTournamentRecord::info);
}

bool CTournamentsStore::hasTournamentInfoEx(std::uint32_t tournamentId) {
    CMutexLocker lock(m_mutex);
    const CTournamentRecord* record = findRecord(tournamentId);
    return record && !record->closed && record->hasExInfo;
}

CTournamentExtraInfo CTournamentsStore::getTournamentExtraInfo(std::uint32_t tournamentId) {
    return recordField(tournamentId, &CTournamentRecord::extraInfo);
}

std::vector<std::uint32_t> CTournamentsStore::getTournamentTableIds(std::uint32_t tournamentId) {
    return recordField(tournamentId, &CTournamentRecord::tableIds);
}

std::vector<Poker::CTournamentPrizeDistribution> CTournamentsStore::getPrizeDistribution(std::uint32_t tournamentId) {
    return recordField(tournamentId, &CTournamentRecord::prizeDistribution);
}

std::vector<Poker::CTournamentFuturePrizeDistribution> CTournamentsStore::getFuturePrizeDistribution(
    std::uint32_t tournamentId) {
    return recordField(tournamentId, &CTournamentRecord::futurePrizeDistribution);
}

std::vector<Poker::CTournamentShootoutRoundInfo> CTournamentsStore::getShootoutRounds(std::uint32_t tournamentId) {
    return recordField(tournamentId, &CTournamentRecord::shootoutRounds);
}

std::vector<Poker::CTournamentInfo> CTournamentsStore::getSatelliteTournaments(std::uint32_t tournamentId) {
    CMutexLocker lock(m_mutex);
    std::vector<Poker::CTournamentInfo> result;
    const CTournamentRecord* record = findRecord(tournamentId);
    if (!record) return result;
    for (std::uint32_t id : record->satelliteIds) {
        const CTournamentRecord* satellite = findRecord(id);
        if (satellite && !satellite->closed) result.push_back(satellite->info);
    }
    return result;
}

std::vector<Poker::CTournamentInfo> CTournamentsStore::getMphSubphaseTournaments(std::uint32_t tournamentId) {
    CMutexLocker lock(m_mutex);
    std::vector<Poker::CTournamentInfo> result;
    const CTournamentRecord* record = findRecord(tournamentId);
    if (!record || (record->info.flags & tstore::kMultiPhaseFlag) == 0) return result;
    for (const auto& entry : m_tournaments) {
        const CTournamentRecord& other = *entry.second;
        if (entry.first == tournamentId || other.closed) continue;
        if (other.info.mphTemplateTournamentId != 0 && other.info.mphFinalTournamentId == tournamentId)
            result.push_back(other.info);
    }
    return result;
}

std::vector<CSpinAndGoOffer> CTournamentsStore::getSpinAndGoOffers(std::int32_t moneyType) {
    CMutexLocker lock(m_mutex);
    std::vector<CSpinAndGoOffer> offers;
    for (const auto& entry : m_tournaments) {
        const Poker::CTournamentInfo& info = entry.second->info;
        if (info.TT != 'G' || info.prizeDistribution != 'P' || info.MT != moneyType) continue;
        if (info.state != 'G' && info.state != 'A') continue;
        CSpinAndGoOffer offer(info.buyIn, info.entryFee, info.prizeTableName, info.MT);
        if (std::find(offers.begin(), offers.end(), offer) == offers.end()) offers.push_back(offer);
    }
    return offers;
}

void CTournamentsStore::updateTournament(const Poker::CTournamentInfo& received) {
    if (received.updateKind == Poker::CTournamentInfo::kUnchanged) return;
    CMutexLocker lock(m_mutex);
    CTournamentRecord& record = obtainRecord(received.id);
    Poker::CTournamentInfo& stored = record.info;
    if (record.hasExInfo && stored.state != 'C' && received.state != 'C') {
        const int storedRank = tstore::stateRank(stored.state), receivedRank = tstore::stateRank(received.state);
        if (storedRank != 0 && receivedRank != 0 && storedRank > receivedRank) {
            // A known tournament's state never moves backwards through a list.
            record.closed = false;
            return;
        }
    }
    const CStringUtf8 grantTicketName = stored.grantTicketTName;
    const std::uint32_t keptFlags = record.hasExInfo ? (stored.flags & tstore::kStickyFlags) : 0;
    stored = received;
    if (stored.grantTicketTName.empty() && !grantTicketName.empty()) stored.grantTicketTName = grantTicketName;
    if (stored.state != 'C' && stored.state != 'D') stored.flags |= keptFlags;
    stored.colorMark = normalizeColorMark(stored.colorMark);
    if (tstore::anonymizeTournamentNames()) stored.name.clear();
    record.closed = false;
}

void CTournamentsStore::updateTournamentInfoEx(const Poker::CTournamentInfoEx& received) {
    if (received.updateKind == Poker::CTournamentInfo::kUnchanged) return;
    CMutexLocker lock(m_mutex);
    CTournamentRecord& record = obtainRecord(received.id);
    const CStringUtf8 grantTicketName = record.info.grantTicketTName;
    record.info = received;
    record.hasExInfo = true;
    if (record.info.grantTicketTName.empty() && !grantTicketName.empty()) record.info.grantTicketTName = grantTicketName;
    record.info.colorMark = normalizeColorMark(record.info.colorMark);
    if (tstore::anonymizeTournamentNames()) record.info.name.clear();
}

void CTournamentsStore::setTournamentState(std::uint32_t tournamentId, std::int32_t state) {
    CMutexLocker lock(m_mutex);
    obtainRecord(tournamentId).info.state = state;
}

void CTournamentsStore::setTournamentExtraInfo(std::uint32_t tournamentId, const CTournamentExtraInfo& extraInfo) {
    CMutexLocker lock(m_mutex);
    obtainRecord(tournamentId).extraInfo = extraInfo;
}

void CTournamentsStore::setTournamentTableIds(std::uint32_t tournamentId, const std::vector<std::uint32_t>& tableIds) {
    CMutexLocker lock(m_mutex);
    obtainRecord(tournamentId).tableIds = tableIds;
}

void CTournamentsStore::addTournamentTableId(std::uint32_t tournamentId, std::uint32_t tableId) {
    CMutexLocker lock(m_mutex);
    CTournamentRecord* record = findRecord(tournamentId);
    if (record && !tstore::contains(record->tableIds, tableId)) record->tableIds.push_back(tableId);
}

std::uint32_t CTournamentsStore::takeTableTournament(std::uint32_t tableId) {
    CMutexLocker lock(m_mutex);
    for (auto& entry : m_tournaments) {
        std::vector<std::uint32_t>& ids = entry.second->tableIds;
        auto it = std::find(ids.begin(), ids.end(), tableId);
        if (it == ids.end()) continue;
        ids.erase(it);
        return entry.second->info.id;
    }
    return 0;
}

void CTournamentsStore::setSatelliteTournaments(std::uint32_t tournamentId, const std::vector<std::uint32_t>& ids) {
    CMutexLocker lock(m_mutex);
    if (CTournamentRecord* record = findRecord(tournamentId)) record->satelliteIds = ids;
}

void CTournamentsStore::setPrizeDistribution(std::uint32_t tournamentId,
                                             const std::vector<Poker::CTournamentPrizeDistribution>& rows,
                                             const std::vector<Poker::CTournamentFuturePrizeDistribution>& futureRows) {
    CMutexLocker lock(m_mutex);
    if (CTournamentRecord* record = findRecord(tournamentId)) {
        record->prizeDistribution = rows;
        record->futurePrizeDistribution = futureRows;
    }
}

void CTournamentsStore::updateShootoutRounds(std::uint32_t tournamentId,
                                             const std::vector<Poker::CTournamentShootoutRoundInfo>& rounds) {
    std::map<std::uint32_t, const Poker::CTournamentShootoutRoundInfo*> received;
    for (const auto& round : rounds) received.emplace(round.roundId, &round);
    CMutexLocker lock(m_mutex);
    CTournamentRecord* record = findRecord(tournamentId);
    if (!record) return;
    std::vector<Poker::CTournamentShootoutRoundInfo> kept;
    for (const auto& stored : record->shootoutRounds) {
        auto it = received.find(stored.roundId);
        if (it == received.end()) continue;
        kept.push_back(it->second->updateKind == 1 ? *it->second : stored);
        received.erase(it);
    }
    for (const auto& entry : received)
        if (entry.second->updateKind == 1) kept.push_back(*entry.second);
    record->shootoutRounds = std::move(kept);
}

void CTournamentsStore::closeTournament(std::uint32_t tournamentId) {
    CMutexLocker lock(m_mutex);
    CTournamentRecord* record = findRecord(tournamentId);
    if (!record) return;
    if (!record->hasExInfo)
        m_tournaments.erase(tournamentId);
    else
        record->closed = true;
}

bool CTournamentsStore::reopenTournament(std::uint32_t tournamentId) {
    CMutexLocker lock(m_mutex);
    CTournamentRecord* record = findRecord(tournamentId);
    if (!record) return false;
    record->closed = false;
    return true;
}

void CTournamentsStore::resetTournamentsLiveData() {
    CMutexLocker lock(m_mutex);
    bool emptied = false;
    for (auto& entry : m_tournaments) {
        CTournamentRecord& record = *entry.second;
        if (!tstore::hasLiveData(record)) continue;
        record.extraInfo = CTournamentExtraInfo();
        record.tableIds.clear();
        record.entryStatuses.clear();
        record.players.clear();
        record.entriesByPlayer.clear();
        record.awaitingRebuy.clear();
        emptied = true;
    }
    if (emptied && m_queue) m_queue->push(std::make_unique<CNotification>(ntTournamentsListUpdated));
}

// --- players, entries and countdowns ---------------------------------------------

void CTournamentsStore::setTournamentPlayers(std::uint32_t tournamentId,
                                             const std::vector<Poker::CPlayerInTournamentInfo>& players) {
    CMutexLocker lock(m_mutex);
    CTournamentRecord& record = obtainRecord(tournamentId);
    std::vector<Poker::CPlayerInTournamentInfo> working(players);
    record.entriesByPlayer.clear();
    for (std::size_t i = working.size(); i-- > 0;) {
        Poker::CPlayerInTournamentInfo& entry = working[i];
        if (entry.updateKind == 2) {
            auto twin = std::find_if(record.players.begin(), record.players.end(),
                                     [&entry](const Poker::CPlayerInTournamentInfo& p) {
                                         return p.id == entry.id && p.plEntryIdx == entry.plEntryIdx;
                                     });
            if (twin == record.players.end()) {
                working.erase(working.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            entry = *twin;
        }
        record.entriesByPlayer[entry.id].push_back(entry);
    }
    record.players = std::move(working);

    for (auto& entry : m_playerTournaments) {
        std::vector<std::uint32_t>& ids = entry.second;
        const bool listed = tstore::hasPlayer(players, entry.first);
        auto it = std::find(ids.begin(), ids.end(), tournamentId);
        if (!listed && it != ids.end()) ids.erase(it);
        if (listed && it == ids.end()) ids.push_back(tournamentId);
    }
    for (const Poker::CPlayerInTournamentInfo& player : players)
        if (m_playerTournaments.find(player.id) == m_playerTournaments.end())
            m_playerTournaments[player.id].push_back(tournamentId);
}

void CTournamentsStore::updateTournamentPlayer(std::uint32_t tournamentId,
                                               const Poker::CPlayerInTournamentInfo& player) {
    CMutexLocker lock(m_mutex);
    CTournamentRecord& record = obtainRecord(tournamentId);
    for (Poker::CPlayerInTournamentInfo& stored : record.players) {
        if (stored.id == player.id && stored.plEntryIdx == player.plEntryIdx) {
            stored = player;
            stored.tournamentId = tournamentId;
            return;
        }
    }
}

std::vector<Poker::CPlayerInTournamentInfo> CTournamentsStore::getTournamentPlayers(std::uint32_t tournamentId) {
    return recordField(tournamentId, &CTournamentRecord::players);
}

Poker::CPlayerInTournamentInfo CTournamentsStore::getTournamentPlayer(std::uint32_t tournamentId,
                                                                      std::uint32_t playerId, std::uint64_t entryIdx) {
    CMutexLocker lock(m_mutex);
    if (const CTournamentRecord* record = findRecord(tournamentId)) {
        for (const Poker::CPlayerInTournamentInfo& p : record->players)
            if (p.id == playerId && p.plEntryIdx == entryIdx) return p;
    }
    return Poker::CPlayerInTournamentInfo();
}

void CTournamentsStore::getPlayerEntries(std::uint32_t tournamentId, std::uint32_t playerId,
                                         std::vector<Poker::CPlayerInTournamentInfo>& out) {
    CMutexLocker lock(m_mutex);
    const CTournamentRecord* record = findRecord(tournamentId);
    if (!record) return;
    auto it = record->entriesByPlayer.find(playerId);
    if (it != record->entriesByPlayer.end()) out = it->second;
}

void CTournamentsStore::setPlayerTournamentIds(std::uint32_t playerId, const std::vector<std::uint32_t>& ids) {
    CMutexLocker lock(m_mutex);
    m_playerTournaments[playerId] = ids;
}

void CTournamentsStore::addPlayerTournament(std::uint32_t playerId, std::uint32_t tournamentId) {
    if (playerId == 0 || tournamentId == 0) return;
    CMutexLocker lock(m_mutex);
    std::vector<std::uint32_t>& ids = m_playerTournaments[playerId];
    if (!tstore::contains(ids, tournamentId)) ids.push_back(tournamentId);
}

void CTournamentsStore::removePlayerTournament(std::uint32_t playerId, std::uint32_t tournamentId) {
    if (playerId == 0 || tournamentId == 0) return;
    CMutexLocker lock(m_mutex);
    auto entry = m_playerTournaments.find(playerId);
    if (entry == m_playerTournaments.end()) return;
    std::vector<std::uint32_t>& ids = entry->second;
    ids.erase(std::remove(ids.begin(), ids.end(), tournamentId), ids.end());
    if (ids.empty()) m_playerTournaments.erase(entry);
}

std::vector<std::uint32_t> CTournamentsStore::getPlayerTournamentIds(std::uint32_t playerId) {
    CMutexLocker lock(m_mutex);
    auto it = m_playerTournaments.find(playerId);
    return it == m_playerTournaments.end() ? std::vector<std::uint32_t>() : it->second;
}

std::vector<Poker::CTournamentInfo> CTournamentsStore::playerTournamentsLocked(std::uint32_t playerId) {
    std::vector<Poker::CTournamentInfo> result;
    auto listed = m_playerTournaments.find(playerId);
    for (const auto& entry : m_tournaments) {
        const CTournamentRecord& record = *entry.second;
        const bool byIndex = listed != m_playerTournaments.end() && tstore::contains(listed->second, entry.first);
        if ((byIndex || tstore::hasPlayer(record.players, playerId)) && !record.closed) result.push_back(record.info);
    }
    return result;
}

std::vector<Poker::CTournamentInfo> CTournamentsStore::getPlayerTournaments(std::uint32_t playerId) {
    CMutexLocker lock(m_mutex);
    return playerTournamentsLocked(playerId);
}

bool CTournamentsStore::isPlayerInTournament(std::uint32_t tournamentId, std::uint32_t playerId) {
    CMutexLocker lock(m_mutex);
    auto listed = m_playerTournaments.find(playerId);
    if (listed != m_playerTournaments.end() && tstore::contains(listed->second, tournamentId)) return true;
    const CTournamentRecord* record = findRecord(tournamentId);
    return record && (record->info.playerRegistered || tstore::hasPlayer(record->players, playerId));
}

std::uint32_t CTournamentsStore::countPlayerEntries(std::uint32_t tournamentId, std::uint32_t playerId) {
    CMutexLocker lock(m_mutex);
    const CTournamentRecord* record = findRecord(tournamentId);
    if (!record) return 0;
    const auto count = static_cast<std::uint32_t>(
        std::count_if(record->players.begin(), record->players.end(),
                      [playerId](const Poker::CPlayerInTournamentInfo& p) { return p.id == playerId; }));
    if (count > 0) return count;
    for (const Poker::CTournamentInfo& info : playerTournamentsLocked(playerId))
        if (info.id == tournamentId) return 1;
    return 0;
}

void CTournamentsStore::setPlayerInTournamentStatus(std::uint32_t tournamentId, std::uint32_t entryIdx,
                                                    const CPlayerInTournamentStatus& status) {
    CMutexLocker lock(m_mutex);
    obtainRecord(tournamentId).entryStatuses[entryIdx].second = status;
}

CPlayerInTournamentStatus CTournamentsStore::getPlayerInTournamentStatus(std::uint32_t tournamentId,
                                                                         std::uint32_t entryIdx) {
    CMutexLocker lock(m_mutex);
    const CTournamentRecord* record = findRecord(tournamentId);
    if (!record) return CPlayerInTournamentStatus();
    auto it = record->entryStatuses.find(entryIdx);
    return it == record->entryStatuses.end() ? CPlayerInTournamentStatus() : it->second.second;
}

void CTournamentsStore::setEntryConfirmed(std::uint32_t tournamentId, std::uint32_t entryIdx, bool confirmed) {
    CMutexLocker lock(m_mutex);
    obtainRecord(tournamentId).entryStatuses[entryIdx].first = confirmed;
}

bool CTournamentsStore::isEntryConfirmed(std::uint32_t tournamentId, std::uint32_t entryIdx) {
    CMutexLocker lock(m_mutex);
    const CTournamentRecord* record = findRecord(tournamentId);
    if (!record) return false;
    auto it = record->entryStatuses.find(entryIdx);
    return it != record->entryStatuses.end() && it->second.first;
}

bool CTournamentsStore::isAnyEntryConfirmed(std::uint32_t tournamentId) {
    CMutexLocker lock(m_mutex);
    const CTournamentRecord* record = findRecord(tournamentId);
    if (!record) return false;
    for (const auto& entry : record->entryStatuses)
        if (entry.second.first) return true;
    return false;
}

void CTournamentsStore::setAwaitingRebuy(std::uint32_t tournamentId, const CAwaitingRebuyInfo& info) {
    CMutexLocker lock(m_mutex);
    std::vector<CAwaitingRebuyInfo>& entries = obtainRecord(tournamentId).awaitingRebuy;
    for (CAwaitingRebuyInfo& entry : entries) {
        if (entry.tableId != info.tableId) continue;
        if (entry.players.empty()) {
            entry.tableId = info.tableId;
            entry.secondsLeft = info.secondsLeft;
            entry.players = info.players;
            entry.receivedAt = Poker::utcNowAsString();
        } else {
            entry.players = info.players;  // the running countdown stays
        }
        return;
    }
    entries.push_back(info);
    entries.back().receivedAt = Poker::utcNowAsString();
}

CAwaitingRebuyInfo CTournamentsStore::getAwaitingRebuy(std::uint32_t tournamentId, std::uint32_t tableId) {
    CMutexLocker lock(m_mutex);
    if (const CTournamentRecord* record = findRecord(tournamentId)) {
        for (const CAwaitingRebuyInfo& entry : record->awaitingRebuy)
            if (entry.tableId == tableId) return entry;
    }
    return CAwaitingRebuyInfo();
}

}  // namespace cdm
}  // namespace Poker
