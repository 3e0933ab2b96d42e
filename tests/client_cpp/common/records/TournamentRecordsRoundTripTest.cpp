// The tournament structure, prize, level, tournament-player and translation
// records at every protocol version around each of their gates: size equals
// the bytes written, read consumes exactly those bytes and writes them again,
// and at the top version the record read equals the original.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RecordTestHelpers.h"
#include "common/records/LevelsConfig.h"
#include "common/records/PrizeConfig.h"
#include "common/records/PrizeDistribution.h"
#include "common/records/TournamentInfoEx.h"
#include "common/records/TournamentPlayerRecords.h"
#include "common/records/TranslationRecords.h"
#include "tvl/Core/Exception.h"

using namespace Poker;
using rectest::Bytes;

namespace {

const std::uint32_t kLowestVersion = 185;
const std::uint32_t kHighestVersion = 308;

struct TournamentRecordCase {
    std::string name;
    std::function<std::unique_ptr<ISerializable>()> create;
    std::function<void(ISerializable&, std::uint32_t seed)> fill;
    std::vector<std::uint32_t> gates;
    std::function<bool(const ISerializable&, const ISerializable&)> equal;
};

template <class R>
std::function<bool(const ISerializable&, const ISerializable&)> equality() {
    return [](const ISerializable& a, const ISerializable& b) {
        return dynamic_cast<const R&>(a) == dynamic_cast<const R&>(b);
    };
}

template <class R>
TournamentRecordCase declared(const std::string& name) {
    TournamentRecordCase c;
    c.name = name;
    c.create = [] { return std::unique_ptr<ISerializable>(new R()); };
    c.fill = [](ISerializable& record, std::uint32_t seed) { R::layout().fillSample(&dynamic_cast<R&>(record), seed); };
    c.gates = R::layout().gateVersions();
    c.equal = equality<R>();
    return c;
}

void fillTournamentEx(CTournamentInfoEx& t, std::uint32_t seed) {
    CTournamentInfo::layout().fillSample(static_cast<CTournamentInfo*>(&t), seed);
    CTournamentInfoEx::extLayout().fillSample(&t, seed + 40);
    // One attribute: several would travel in the hash map's own order.
    t.clearAttributes();
    t.setAttribute("pinToTop", "1");
}

std::vector<std::uint32_t> tournamentExGates() {
    std::vector<std::uint32_t> gates = CTournamentInfo::layout().gateVersions();
    for (std::uint32_t v : CTournamentInfoEx::extLayout().gateVersions()) gates.push_back(v);
    return gates;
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

std::vector<TournamentRecordCase> allCases() {
    std::vector<TournamentRecordCase> cases;

    TournamentRecordCase ex;
    ex.name = "CTournamentInfoEx";
    ex.create = [] { return std::unique_ptr<ISerializable>(new CTournamentInfoEx()); };
    ex.fill = [](ISerializable& r, std::uint32_t seed) { fillTournamentEx(dynamic_cast<CTournamentInfoEx&>(r), seed); };
    ex.gates = tournamentExGates();
    ex.equal = equality<CTournamentInfoEx>();
    cases.push_back(ex);

    TournamentRecordCase cache = ex;
    cache.name = "CInterserverTournamentsCacheTournamentInfoEx";
    cache.create = [] { return std::unique_ptr<ISerializable>(new CInterserverTournamentsCacheTournamentInfoEx()); };
    cache.fill = [](ISerializable& r, std::uint32_t seed) {
        auto& c = dynamic_cast<CInterserverTournamentsCacheTournamentInfoEx&>(r);
        fillTournamentEx(c, seed);
        CInterserverTournamentsCacheTournamentInfoEx::cacheLayout().fillSample(&c, seed);
    };
    cache.equal = equality<CInterserverTournamentsCacheTournamentInfoEx>();
    cases.push_back(cache);

    TournamentRecordCase player;
    player.name = "CPlayerInTournamentInfo";
    player.create = [] { return std::unique_ptr<ISerializable>(new CPlayerInTournamentInfo()); };
    player.fill = [](ISerializable& r, std::uint32_t seed) {
        auto& p = dynamic_cast<CPlayerInTournamentInfo&>(r);
        CPlayerInTournamentInfo::headLayout().fillSample(&p, seed);
        CPlayerInTournamentInfo::tailLayout().fillSample(&p, seed + 70);
        // "tag2" alone travels below 299; with only it the set reads back whole.
        p.clearAttributes();
        p.setAttribute("tag2", "\xC3\xA9t\xC3\xA9");
    };
    player.gates = CPlayerInTournamentInfo::headLayout().gateVersions();
    for (std::uint32_t v : CPlayerInTournamentInfo::tailLayout().gateVersions()) player.gates.push_back(v);
    player.equal = equality<CPlayerInTournamentInfo>();
    cases.push_back(player);

    cases.push_back(declared<CPlayerInTournamentFeesInfo>("CPlayerInTournamentFeesInfo"));
    cases.push_back(declared<CTournamentPrizeDistribution>("CTournamentPrizeDistribution"));
    cases.push_back(declared<CTournamentFuturePrizeDistribution>("CTournamentFuturePrizeDistribution"));
    cases.push_back(declared<CTranslation>("CTranslation"));
    cases.push_back(declared<CTournamentPlayerSeatedDown>("CTournamentPlayerSeatedDown"));

    TournamentRecordCase levels;
    levels.name = "CLevelsConfig";
    levels.create = [] { return std::unique_ptr<ISerializable>(new CLevelsConfig(1)); };
    levels.fill = [](ISerializable& r, std::uint32_t seed) { fillLevels(dynamic_cast<CLevelsConfig&>(r), seed); };
    levels.gates = {256};
    levels.equal = equality<CLevelsConfig>();
    cases.push_back(levels);

    TournamentRecordCase prizes;
    prizes.name = "CPrizeConfig";
    prizes.create = [] { return std::unique_ptr<ISerializable>(new CPrizeConfig(1)); };
    prizes.fill = [](ISerializable& r, std::uint32_t seed) { fillPrizes(dynamic_cast<CPrizeConfig&>(r), seed); };
    prizes.gates = {256};
    prizes.equal = equality<CPrizeConfig>();
    cases.push_back(prizes);
    return cases;
}

std::vector<std::uint32_t> versionsFor(const TournamentRecordCase& c) {
    std::vector<std::uint32_t> versions = {kLowestVersion, kHighestVersion, kAllProtocolVersions};
    for (std::uint32_t g : c.gates) {
        for (std::uint32_t v : {g - 1, g, g + 1}) {
            if (v >= kLowestVersion && v <= kHighestVersion) versions.push_back(v);
        }
    }
    std::sort(versions.begin(), versions.end());
    versions.erase(std::unique(versions.begin(), versions.end()), versions.end());
    return versions;
}

void PrintTo(const TournamentRecordCase& c, std::ostream* os) { *os << c.name; }

class TournamentRecordRoundTrip : public ::testing::TestWithParam<TournamentRecordCase> {};

TEST_P(TournamentRecordRoundTrip, SizeMatchesBytesAndReadRestoresThem) {
    const TournamentRecordCase& c = GetParam();
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        auto original = c.create();
        c.fill(*original, seed);
        for (std::uint32_t version : versionsFor(c)) {
            SCOPED_TRACE(c.name + " seed " + std::to_string(seed) + " version " + std::to_string(version));
            const Bytes bytes = rectest::writeBytes(*original, version);
            EXPECT_EQ(original->size(version), bytes.size());

            auto copy = c.create();
            ASSERT_TRUE(rectest::readBytes(*copy, bytes, version));
            EXPECT_EQ(rectest::hex(rectest::writeBytes(*copy, version)), rectest::hex(bytes));
            if (version == kAllProtocolVersions) {
                EXPECT_EQ(std::string(copy->toString(version).c_str()), original->toString(version).c_str());
                EXPECT_TRUE(c.equal(*original, *copy));
            }
        }
    }
}

TEST_P(TournamentRecordRoundTrip, FilledRecordDiffersFromDefault) {
    const TournamentRecordCase& c = GetParam();
    auto filled = c.create();
    c.fill(*filled, 1);
    auto plain = c.create();
    EXPECT_NE(rectest::hex(rectest::writeBytes(*filled, kHighestVersion)),
              rectest::hex(rectest::writeBytes(*plain, kHighestVersion)));
    EXPECT_FALSE(c.equal(*filled, *plain));
}

TEST_P(TournamentRecordRoundTrip, EveryTruncationFailsTheStreamWithoutCrashing) {
    const TournamentRecordCase& c = GetParam();
    auto original = c.create();
    c.fill(*original, 5);
    const Bytes bytes = rectest::writeBytes(*original, kHighestVersion);
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        SCOPED_TRACE(c.name + " prefix " + std::to_string(n));
        const Bytes prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        auto target = c.create();
        CInStream in(prefix.data(), prefix.size(), kHighestVersion);
        try {
            target->read(in);
            EXPECT_TRUE(in.hasError());
        } catch (const tvl::base::EException&) {
            // A cut inside a variable-length number may also end in an exception.
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TournamentRecords, TournamentRecordRoundTrip, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<TournamentRecordCase>& info) { return info.param.name; });

}  // namespace
