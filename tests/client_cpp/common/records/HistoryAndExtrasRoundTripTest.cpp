// The history rows, achievements, statistics, bounties, replays, name
// translations and countries, at every protocol version around each of their
// gates: size equals the bytes written, read consumes exactly those bytes,
// and the record read writes the same bytes again. At the version that opens
// every gate the record read also equals the original and prints the same.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RecordTestHelpers.h"
#include "common/records/AchievementRecords.h"
#include "common/records/ClubFinancialHistoryRecords.h"
#include "common/records/ClubHistoryRecords.h"
#include "common/records/HistoryRecords.h"
#include "common/records/ReplayAndBountyRecords.h"
#include "common/records/TableHistoryRecords.h"
#include "tvl/Core/Exception.h"

using namespace Poker;
using rectest::Bytes;

namespace {

const std::uint32_t kLowestVersion = 185;
const std::uint32_t kHighestVersion = 308;

struct RecordCase {
    std::string name;
    std::function<std::unique_ptr<ISerializable>()> create;
    std::function<void(ISerializable&, std::uint32_t seed)> fill;
    std::vector<std::uint32_t> gates;
    std::function<bool(const ISerializable&, const ISerializable&)> equal;
};

template <class R>
std::function<bool(const ISerializable&, const ISerializable&)> equality() {
    return [](const ISerializable& a, const ISerializable& b) {
        return static_cast<const R&>(a) == static_cast<const R&>(b);
    };
}

// A record whose fields are exactly its layout.
template <class R>
RecordCase declared(const std::string& name) {
    RecordCase c;
    c.name = name;
    c.create = [] { return std::unique_ptr<ISerializable>(new R()); };
    c.fill = [](ISerializable& record, std::uint32_t seed) { R::layout().fillSample(&static_cast<R&>(record), seed); };
    c.gates = R::layout().gateVersions();
    return c;
}

template <class R>
RecordCase declaredWithEquality(const std::string& name) {
    RecordCase c = declared<R>(name);
    c.equal = equality<R>();
    return c;
}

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
    RecordCase c;
    c.name = name;
    c.create = [] { return std::unique_ptr<ISerializable>(new CGameReplayInfo()); };
    c.fill = [tournament](ISerializable& r, std::uint32_t seed) {
        fillReplay(dynamic_cast<CGameReplayInfo&>(r), seed, tournament);
    };
    c.gates = {CGameReplayInfo::kLevelVersion, CGameReplayInfo::kTourInfoVersion};
    return c;
}

std::vector<RecordCase> allRecords() {
    std::vector<RecordCase> cases;
    cases.push_back(declared<CPlayerAchievement>("CPlayerAchievement"));
    cases.push_back(declared<CInterserverAchievement>("CInterserverAchievement"));

    RecordCase statBase;
    statBase.name = "CPlayerStatisticBaseInfo";
    statBase.create = [] { return std::unique_ptr<ISerializable>(new CPlayerStatisticBaseInfo()); };
    statBase.fill = [](ISerializable& r, std::uint32_t seed) {
        CPlayerStatisticBaseInfo::layout().fillSample(&dynamic_cast<CPlayerStatisticBaseInfo&>(r), seed);
    };
    cases.push_back(statBase);

    RecordCase stat;
    stat.name = "CPlayerStatisticInfo";
    stat.create = [] { return std::unique_ptr<ISerializable>(new CPlayerStatisticInfo()); };
    stat.fill = [](ISerializable& r, std::uint32_t seed) {
        CPlayerStatisticInfo::layout().fillSample(&dynamic_cast<CPlayerStatisticInfo&>(r), seed);
    };
    stat.gates = CPlayerStatisticInfo::layout().gateVersions();
    cases.push_back(stat);

    RecordCase hand;
    hand.name = "CHandHistoryRec";
    hand.create = [] { return std::unique_ptr<ISerializable>(new CHandHistoryRec()); };
    hand.fill = [](ISerializable& r, std::uint32_t seed) { fillHandHistory(dynamic_cast<CHandHistoryRec&>(r), seed); };
    hand.gates = CHandHistoryRec::headLayout().gateVersions();
    for (std::uint32_t v : CHandHistoryRec::tailLayout().gateVersions()) hand.gates.push_back(v);
    hand.equal = equality<CHandHistoryRec>();
    cases.push_back(hand);

    cases.push_back(declaredWithEquality<CTransHistoryRec>("CTransHistoryRec"));
    cases.push_back(declared<CClubPlayerHistoryInfoForTable>("CClubPlayerHistoryInfoForTable"));
    cases.push_back(declared<CClubPlayerHistoryInfoForTournament>("CClubPlayerHistoryInfoForTournament"));
    cases.push_back(declaredWithEquality<CClubOwnerHistoryPlayerInfoForTable>("CClubOwnerHistoryPlayerInfoForTable"));
    cases.push_back(
        declaredWithEquality<CClubOwnerHistoryPlayerInfoForTournament>("CClubOwnerHistoryPlayerInfoForTournament"));

    RecordCase ownerTable;
    ownerTable.name = "CClubOwnerHistoryInfoForTable";
    ownerTable.create = [] { return std::unique_ptr<ISerializable>(new CClubOwnerHistoryInfoForTable()); };
    ownerTable.fill = [](ISerializable& r, std::uint32_t seed) {
        auto& t = dynamic_cast<CClubOwnerHistoryInfoForTable&>(r);
        CClubOwnerHistoryInfoForTable::layout().fillSample(&t, seed);
        t.playersInfo = sampleRows<CClubOwnerHistoryPlayerInfoForTable>(seed % 3, seed);
    };
    ownerTable.gates = CClubOwnerHistoryInfoForTable::layout().gateVersions();
    ownerTable.gates.push_back(219);  // inside the player rows
    ownerTable.equal = equality<CClubOwnerHistoryInfoForTable>();
    cases.push_back(ownerTable);

    RecordCase ownerTour;
    ownerTour.name = "CClubOwnerHistoryInfoForTournament";
    ownerTour.create = [] { return std::unique_ptr<ISerializable>(new CClubOwnerHistoryInfoForTournament()); };
    ownerTour.fill = [](ISerializable& r, std::uint32_t seed) {
        auto& t = dynamic_cast<CClubOwnerHistoryInfoForTournament&>(r);
        CClubOwnerHistoryInfoForTournament::layout().fillSample(&t, seed);
        t.playersInfo = sampleRows<CClubOwnerHistoryPlayerInfoForTournament>(1 + seed % 2, seed);
    };
    ownerTour.equal = equality<CClubOwnerHistoryInfoForTournament>();
    cases.push_back(ownerTour);

    cases.push_back(declaredWithEquality<CClubFinancialHistoryInfo>("CClubFinancialHistoryInfo"));
    cases.push_back(declaredWithEquality<CClubUnionFinancialHistoryInfo>("CClubUnionFinancialHistoryInfo"));
    cases.push_back(declaredWithEquality<CPlayerInfoForTableHistory>("CPlayerInfoForTableHistory"));

    RecordCase tableHistory;
    tableHistory.name = "CTableInfoForTableHistory";
    tableHistory.create = [] { return std::unique_ptr<ISerializable>(new CTableInfoForTableHistory()); };
    tableHistory.fill = [](ISerializable& r, std::uint32_t seed) {
        auto& t = dynamic_cast<CTableInfoForTableHistory&>(r);
        CTableInfoForTableHistory::layout().fillSample(&t, seed);
        t.playersInfo = sampleRows<CPlayerInfoForTableHistory>(seed % 3, seed);
    };
    tableHistory.gates = CTableInfoForTableHistory::layout().gateVersions();
    for (std::uint32_t v : CPlayerInfoForTableHistory::layout().gateVersions()) tableHistory.gates.push_back(v);
    tableHistory.equal = equality<CTableInfoForTableHistory>();
    cases.push_back(tableHistory);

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

std::vector<std::uint32_t> versionsFor(const RecordCase& c) {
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

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class HistoryAndExtrasRoundTrip : public ::testing::TestWithParam<RecordCase> {};

TEST_P(HistoryAndExtrasRoundTrip, SizeMatchesBytesAndReadRestoresThem) {
    const RecordCase& c = GetParam();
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
                if (c.equal) {
                    EXPECT_TRUE(c.equal(*original, *copy));
                }
            }
        }
    }
}

TEST_P(HistoryAndExtrasRoundTrip, FilledRecordDiffersFromDefault) {
    // Guards the filler: a round trip of default values would prove little.
    const RecordCase& c = GetParam();
    auto filled = c.create();
    c.fill(*filled, 1);
    auto plain = c.create();
    EXPECT_NE(rectest::hex(rectest::writeBytes(*filled, kHighestVersion)),
              rectest::hex(rectest::writeBytes(*plain, kHighestVersion)));
    if (c.equal) {
        EXPECT_FALSE(c.equal(*filled, *plain));
    }
}

TEST_P(HistoryAndExtrasRoundTrip, EveryTruncationFailsTheStreamWithoutCrashing) {
    const RecordCase& c = GetParam();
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

INSTANTIATE_TEST_SUITE_P(HistoryAndExtras, HistoryAndExtrasRoundTrip, ::testing::ValuesIn(allRecords()),
                         [](const ::testing::TestParamInfo<RecordCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

}  // namespace
