// History rows, achievements, statistics, bounties, replays, name
// translations and countries.

#include "RoundTripSupport.h"
#include "common/records/AchievementRecords.h"
#include "common/records/ClubFinancialHistoryRecords.h"
#include "common/records/ClubHistoryRecords.h"
#include "common/records/HistoryRecords.h"
#include "common/records/ReplayAndBountyRecords.h"
#include "common/records/TableHistoryRecords.h"

using namespace Poker;

namespace rectest {

namespace {

template <class Row>
std::vector<Row> sampleRows(std::size_t count, std::uint32_t seed) {
    std::vector<Row> rows(count);
    for (std::size_t i = 0; i < count; ++i) Row::layout().fillSample(&rows[i], seed * 10 + static_cast<std::uint32_t>(i));
    return rows;
}

void fillHandHistory(CHandHistoryRec& r, std::uint32_t seed) {
    CHandHistoryRec::headLayout().fillSample(&r, seed);
    CHandHistoryRec::tailLayout().fillSample(&r, seed + 1);
    r.tableCards = CCards{0, 51, -1, 52, static_cast<int>(seed)};
    r.handCards = CCards{12, 13};
    r.winners.clear();
    for (std::uint32_t i = 0; i < seed % 3; ++i) r.winners.push_back(("w\xC3\xA9" + std::to_string(i)).c_str());
}

CClientGameState sampleState(std::uint32_t seed) {
    CClientGameState state(3);
    state.gameId = 900 + seed;
    state.tableId = 77;
    state.dealerIdx = 1;
    state.gameType = 'H';
    return state;
}

void fillReplay(CGameReplayInfo& r, std::uint32_t seed, bool tournament) {
    r.gameId = 5000 + seed;
    r.tableInfo.tableId = 321;
    r.tableInfo.tour = tournament ? 44 : 0;
    r.tableInfo.name = "Replay table";
    r.tourInfo.id = tournament ? 44 : 0;
    r.tourInfo.lvl = 7 + seed;
    r.playerExpectedPrize = tournament ? 150000 : 0;
    r.snapshots.clear();
    for (std::uint32_t i = 0; i < 1 + seed % 3; ++i) {
        std::vector<CAnimationEvent> events;
        for (std::uint32_t j = 0; j < i; ++j) {
            CAnimationEvent e(CAnimationEvent::AT_PLAYER_ACTION);
            e.action = 3;
            e.funds = 1000 * (j + 1);
            e.seatIdx = j;
            e.highCMnemoU = "AA";
            events.push_back(e);
        }
        r.snapshots.emplace_back(sampleState(seed + i), events);
    }
}

RecordCase replayCase(const std::string& name, bool tournament) {
    return make<CGameReplayInfo>(
        name, [tournament](CGameReplayInfo& r, std::uint32_t seed) { fillReplay(r, seed, tournament); },
        {CGameReplayInfo::kLevelVersion, CGameReplayInfo::kTourInfoVersion});
}

}  // namespace

std::vector<RecordCase> historyAndExtrasRecordCases() {
    std::vector<RecordCase> cases;
    cases.push_back(declared<CPlayerAchievement>("CPlayerAchievement"));
    cases.push_back(declared<CInterserverAchievement>("CInterserverAchievement"));

    cases.push_back(declared<CPlayerStatisticBaseInfo>("CPlayerStatisticBaseInfo"));
    cases.push_back(declared<CPlayerStatisticInfo>("CPlayerStatisticInfo"));
    cases.push_back(withEquality<CHandHistoryRec>(make<CHandHistoryRec>(
        "CHandHistoryRec", fillHandHistory, gatesOf({&CHandHistoryRec::headLayout(), &CHandHistoryRec::tailLayout()}))));

    cases.push_back(declaredWithEquality<CTransHistoryRec>("CTransHistoryRec"));
    cases.push_back(declared<CClubPlayerHistoryInfoForTable>("CClubPlayerHistoryInfoForTable"));
    cases.push_back(declared<CClubPlayerHistoryInfoForTournament>("CClubPlayerHistoryInfoForTournament"));
    cases.push_back(declaredWithEquality<CClubOwnerHistoryPlayerInfoForTable>("CClubOwnerHistoryPlayerInfoForTable"));
    cases.push_back(
        declaredWithEquality<CClubOwnerHistoryPlayerInfoForTournament>("CClubOwnerHistoryPlayerInfoForTournament"));
    cases.push_back(withEquality<CClubOwnerHistoryInfoForTable>(make<CClubOwnerHistoryInfoForTable>(
        "CClubOwnerHistoryInfoForTable",
        [](CClubOwnerHistoryInfoForTable& t, std::uint32_t seed) {
            CClubOwnerHistoryInfoForTable::layout().fillSample(&t, seed);
            t.playersInfo = sampleRows<CClubOwnerHistoryPlayerInfoForTable>(seed % 3, seed);
        },
        gatesOf({&CClubOwnerHistoryInfoForTable::layout()}, {219 /* inside the player rows */}))));
    cases.push_back(withEquality<CClubOwnerHistoryInfoForTournament>(make<CClubOwnerHistoryInfoForTournament>(
        "CClubOwnerHistoryInfoForTournament",
        [](CClubOwnerHistoryInfoForTournament& t, std::uint32_t seed) {
            CClubOwnerHistoryInfoForTournament::layout().fillSample(&t, seed);
            t.playersInfo = sampleRows<CClubOwnerHistoryPlayerInfoForTournament>(1 + seed % 2, seed);
        },
        gatesOf({&CClubOwnerHistoryInfoForTournament::layout(), &CClubOwnerHistoryPlayerInfoForTournament::layout()}))));

    cases.push_back(declaredWithEquality<CClubFinancialHistoryInfo>("CClubFinancialHistoryInfo"));
    cases.push_back(declaredWithEquality<CClubUnionFinancialHistoryInfo>("CClubUnionFinancialHistoryInfo"));
    cases.push_back(declaredWithEquality<CPlayerInfoForTableHistory>("CPlayerInfoForTableHistory"));
    cases.push_back(withEquality<CTableInfoForTableHistory>(make<CTableInfoForTableHistory>(
        "CTableInfoForTableHistory",
        [](CTableInfoForTableHistory& t, std::uint32_t seed) {
            CTableInfoForTableHistory::layout().fillSample(&t, seed);
            t.playersInfo = sampleRows<CPlayerInfoForTableHistory>(seed % 3, seed);
        },
        gatesOf({&CTableInfoForTableHistory::layout(), &CPlayerInfoForTableHistory::layout()}))));

    cases.push_back(declaredWithEquality<CBountyKnockoutInfo>("CBountyKnockoutInfo"));
    cases.push_back(declared<CBountyPlayerInfo>("CBountyPlayerInfo"));
    cases.push_back(declaredWithEquality<CTournamentGroupActivityAssignementInfo>(
        "CTournamentGroupActivityAssignementInfo"));
    cases.push_back(declared<CNameTranslation>("CNameTranslation"));
    cases.push_back(declared<CCountryInfo>("CCountryInfo"));
    cases.push_back(replayCase("CGameReplayInfo cash table", false));
    cases.push_back(replayCase("CGameReplayInfo tournament table", true));
    return cases;
}

}  // namespace rectest
