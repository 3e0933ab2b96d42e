// Tournament structures, prizes, levels, tournament players and
// translations. Every record here has equality.

#include "RoundTripSupport.h"
#include "common/records/LevelsConfig.h"
#include "common/records/PrizeConfig.h"
#include "common/records/PrizeDistribution.h"
#include "common/records/TournamentInfoEx.h"
#include "common/records/TournamentPlayerRecords.h"
#include "common/records/TranslationRecords.h"

using namespace Poker;

namespace rectest {

namespace {

void fillTournamentEx(CTournamentInfoEx& t, std::uint32_t seed) {
    CTournamentInfo::layout().fillSample(static_cast<CTournamentInfo*>(&t), seed);
    CTournamentInfoEx::extLayout().fillSample(&t, seed + 40);
    // One attribute: several would travel in the hash map's own order.
    t.clearAttributes();
    t.setAttribute("pinToTop", "1");
}

void fillLevels(CLevelsConfig& c, std::uint32_t seed) {
    c.levelTables.clear();
    for (std::uint32_t t = 0; t < 3; ++t) {
        CLevelsConfig::CLevelTable table;
        table.name = tvl::base::CStringUtf8(("levels-" + std::to_string(seed) + "-" + std::to_string(t)).c_str());
        for (std::uint32_t l = 0; l < 4 + t; ++l)
            table.levels.push_back(CLevelsConfig::CLevel{(100LL << (8 * l)) + seed, -static_cast<long long>(l)});
        c.levelTables.push_back(table);
    }
}

void fillPrizes(CPrizeConfig& c, std::uint32_t seed) {
    CPrizeTable table;
    table.tournamentTypes = {'S', 'G', seed};
    table.placeRanges = {{0, 0}, {1, 4}, {5, CPrizeTable::kOpenEnd}};
    table.sizeRanges = {{0, 10}, {11, CPrizeTable::kOpenEnd}};
    table.shares = {{0.6, 0.1, 0.0}, {0.4, 0.1, 0.0 + seed / 1000.0}};
    const tvl::base::CStringUtf8 name(("prizes-" + std::to_string(seed)).c_str());
    c.tables[name] = table;
    c.tableNames.push_back(name);
}

}  // namespace

std::vector<RecordCase> tournamentRecordCases() {
    std::vector<RecordCase> cases;

    cases.push_back(withEquality<CTournamentInfoEx>(
        make<CTournamentInfoEx>("CTournamentInfoEx", fillTournamentEx,
                                gatesOf({&CTournamentInfo::layout(), &CTournamentInfoEx::extLayout()}))));
    cases.push_back(withEquality<CInterserverTournamentsCacheTournamentInfoEx>(
        make<CInterserverTournamentsCacheTournamentInfoEx>(
            "CInterserverTournamentsCacheTournamentInfoEx",
            [](CInterserverTournamentsCacheTournamentInfoEx& c, std::uint32_t seed) {
                fillTournamentEx(c, seed);
                CInterserverTournamentsCacheTournamentInfoEx::cacheLayout().fillSample(&c, seed);
            },
            gatesOf({&CTournamentInfo::layout(), &CTournamentInfoEx::extLayout(),
                     &CInterserverTournamentsCacheTournamentInfoEx::cacheLayout()}))));
    cases.push_back(withEquality<CPlayerInTournamentInfo>(make<CPlayerInTournamentInfo>(
        "CPlayerInTournamentInfo",
        [](CPlayerInTournamentInfo& p, std::uint32_t seed) {
            CPlayerInTournamentInfo::headLayout().fillSample(&p, seed);
            CPlayerInTournamentInfo::tailLayout().fillSample(&p, seed + 70);
            // "tag2" alone travels below 299; with only it the set reads back whole.
            p.clearAttributes();
            p.setAttribute("tag2", "\xC3\xA9t\xC3\xA9");
        },
        gatesOf({&CPlayerInTournamentInfo::headLayout(), &CPlayerInTournamentInfo::tailLayout()}))));

    cases.push_back(declaredWithEquality<CPlayerInTournamentFeesInfo>("CPlayerInTournamentFeesInfo"));
    cases.push_back(declaredWithEquality<CTournamentPrizeDistribution>("CTournamentPrizeDistribution"));
    cases.push_back(declaredWithEquality<CTournamentFuturePrizeDistribution>("CTournamentFuturePrizeDistribution"));
    cases.push_back(declaredWithEquality<CTranslation>("CTranslation"));
    cases.push_back(declaredWithEquality<CTournamentPlayerSeatedDown>("CTournamentPlayerSeatedDown"));

    cases.push_back(withEquality<CLevelsConfig>(make<CLevelsConfig>("CLevelsConfig", fillLevels, {256})));
    cases.push_back(withEquality<CPrizeConfig>(make<CPrizeConfig>("CPrizeConfig", fillPrizes, {256})));
    return cases;
}

}  // namespace rectest
