// The tournament panel's summary and standings, and the hand statistics of a
// table, of a game type and the position at the end of a table's last game.

#include <algorithm>
#include <limits>

#include <QString>

#include "cdm/ClientDataModel.h"
#include "common/records/TournamentInfoEx.h"
#include "common/records/TournamentPlayerRecords.h"

namespace Poker {
namespace cdm {

using tvl::base::CStringUtf8;

namespace detail_tournament_queries {

constexpr std::int32_t kNoPlace = -1;
constexpr std::int32_t kNotOut = -1;

bool isBlindsGameType(std::int32_t gameType) {
    for (const std::int32_t t : {54, 66, 67, 68, 69, 71, 72, 74, 75, 79, 80, 81, 88, 89, 90, 91, 93, 94})
        if (t == gameType)
            return true;
    return false;
}

bool isChineseGameType(std::int32_t gameType) {
    for (const std::int32_t t : {70, 73, 76, 77, 78, 85})
        if (t == gameType)
            return true;
    return false;
}

}  // namespace detail_tournament_queries

namespace dtq = detail_tournament_queries;

bool CClientDataModel::standingsLess(const Poker::CTournamentInfoEx& tournament, const Poker::CPlayerInTournamentInfo& a,
                                     const Poker::CPlayerInTournamentInfo& b) const {
    if (a.place != b.place)
        return a.place < b.place;
    if (a.expectedPlace != b.expectedPlace)
        return a.expectedPlace < b.expectedPlace;
    const bool aOut = a.outLevel != dtq::kNotOut;
    const bool bOut = b.outLevel != dtq::kNotOut;
    if (aOut != bOut)
        return aOut;
    auto value = [&](const Poker::CPlayerInTournamentInfo& p) -> long long {
        if (p.outLevel != dtq::kNotOut)
            return p.wonTicket || p.wonGrantTicket || p.wonTokenPrize ? tournament.ticketPrice : p.mainPrizeAmount;
        if ((tournament.flags & (1u << 30)) != 0 && (tournament.state == 'S' || tournament.state == 'G'))
            return p.initialFundsForShow;
        return p.cash;
    };
    const long long va = value(a);
    const long long vb = value(b);
    if (va != vb)
        return va > vb;
    const QString na = QString::fromLatin1(chooseDisplayName(a.nick, a.displayName).c_str()).toLower();
    const QString nb = QString::fromLatin1(chooseDisplayName(b.nick, b.displayName).c_str()).toLower();
    return na < nb;
}

CClientDataModel::CTournamentSummary CClientDataModel::getTournamentSummary(std::uint32_t tournamentId,
                                                                            std::uint64_t entryIdx) {
    CTournamentSummary summary;
    const Poker::CTournamentInfoEx info = m_tournaments.getTournamentInfo(tournamentId);
    if (info.id != tournamentId)
        return summary;
    summary.blindsGame = dtq::isBlindsGameType(info.GT) && info.gameAnteType != 'D' && info.GT != 75;
    summary.chineseGame = dtq::isChineseGameType(info.GT);
    summary.running = info.state == 'R' || info.state == 'S';
    summary.flag0 = (info.flags & 1u) != 0;
    summary.registered = info.playerRegistered;
    summary.registeredCount = info.numEntries;
    summary.playersCount = info.state == 'R' && info.playerRegistered
                               ? info.numPlayersLeft
                               : static_cast<std::uint32_t>(info.numEntries - info.numPlayersKicked);
    if (summary.running)
        summary.extra = m_tournaments.getTournamentExtraInfo(tournamentId);
    if (summary.running || info.state == 'D')
        summary.placesPaid = getPrizedPlaces(m_tournaments.getPrizeDistribution(tournamentId)).size();
    std::vector<Poker::CPlayerInTournamentInfo> players = m_tournaments.getTournamentPlayers(tournamentId);
    std::sort(players.begin(), players.end(),
              [&](const Poker::CPlayerInTournamentInfo& a, const Poker::CPlayerInTournamentInfo& b) {
                  return standingsLess(info, a, b);
              });
    const std::uint32_t me = m_playerData.getPlayerId();
    for (std::size_t i = 0; i < players.size(); ++i) {
        const Poker::CPlayerInTournamentInfo& p = players[i];
        if (p.place == dtq::kNoPlace) {
            summary.minCash = std::min<std::int64_t>(summary.minCash, p.cash);
            summary.maxCash = std::max<std::int64_t>(summary.maxCash, p.cash);
            summary.totalCash += p.cash;
            ++summary.playersLeft;
        }
        if (p.id == me && p.plEntryIdx == entryIdx) {
            summary.registered = true;
            summary.clientOut = p.outLevel != dtq::kNotOut;
            summary.clientPlace = static_cast<std::int64_t>(i) + 1;
        }
    }
    if (summary.minCash > summary.maxCash)
        summary.minCash = summary.maxCash;
    summary.averageCash =
        summary.playersLeft == 0 ? 0 : summary.totalCash / static_cast<std::int64_t>(summary.playersLeft);
    return summary;
}

CGameStatistics CClientDataModel::getTableStatistics(std::uint32_t tableId, std::uint32_t firstGameId) {
    CGameStatistics sum;
    std::vector<CTablesStore::GameEntry> games = m_tables.getTableGames(tableId);
    games.erase(std::unique(games.begin(), games.end(),
                            [](const CTablesStore::GameEntry& a, const CTablesStore::GameEntry& b) {
                                return a.first == b.first;
                            }),
                games.end());
    bool included = firstGameId == 0;
    for (const CTablesStore::GameEntry& game : games) {
        included = included || game.first == firstGameId;
        if (included)
            sum += m_games.getGameStatistics(game.first);
    }
    return sum;
}

CGameStatistics CClientDataModel::getGameTypeStatistics(std::int32_t gameType, std::uint32_t firstGameId) {
    CGameStatistics sum;
    for (const std::uint32_t tableId : m_tables.getTableIds()) {
        const Poker::CTableInfoPermanent permanent = m_tables.getTableInfoPermanent(tableId);
        if (permanent.tableId != 0 && permanent.GT == gameType)
            sum += getTableStatistics(tableId, firstGameId);
    }
    return sum;
}

CReplayPosition CClientDataModel::getLastGamePosition(std::uint32_t tableId, std::uint32_t entryIdx, bool isLiveGame) {
    return m_games.makeLastReplayPosition(m_tables.findLastTableGameId(tableId, entryIdx, false), isLiveGame);
}

}  // namespace cdm
}  // namespace Poker
