// The player, table player, table event, participation, game summary and
// account records, at every protocol version around each of their gates:
// size equals the bytes written, read consumes exactly those bytes, and the
// record read writes the same bytes again. At the version that opens every
// gate the record read also prints and compares equal to the original.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RecordTestHelpers.h"
#include "common/records/AccountRecords.h"
#include "common/records/GameSummaryRecords.h"
#include "common/records/ParticipationRecords.h"
#include "common/records/PlayerRecords.h"
#include "common/records/TableEventRecords.h"
#include "common/records/TablePlayerRecords.h"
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
        return dynamic_cast<const R&>(a) == dynamic_cast<const R&>(b);
    };
}

// A record of class R filled by `fill`, with the gates given.
template <class R>
RecordCase make(const std::string& name, std::function<void(R&, std::uint32_t)> fill,
                std::vector<std::uint32_t> gates) {
    RecordCase c;
    c.name = name;
    c.create = [] { return std::unique_ptr<ISerializable>(new R()); };
    c.fill = [fill](ISerializable& record, std::uint32_t seed) { fill(dynamic_cast<R&>(record), seed); };
    c.gates = std::move(gates);
    return c;
}

// A record whose wire form is its declaration alone.
template <class R>
RecordCase declared(const std::string& name) {
    return make<R>(name, [](R& r, std::uint32_t seed) { R::layout().fillSample(&r, seed); },
                   R::layout().gateVersions());
}

std::vector<std::uint32_t> gatesOf(std::initializer_list<const CRecordLayout*> layouts,
                                   std::vector<std::uint32_t> more = {}) {
    for (const CRecordLayout* layout : layouts) {
        for (std::uint32_t v : layout->gateVersions()) more.push_back(v);
    }
    return more;
}

// One attribute only: several would travel in the hash map's own order.
void setOneAttribute(CAttributesMixin& attributes, std::uint32_t seed) {
    attributes.clearAttributes();
    attributes.setAttribute("tag2", tvl::base::CStringUtf8::fromUInt32(seed * 11, 10));
}

void fillTablePlayer(CTablePlayerInfo& p, std::uint32_t seed) {
    CTablePlayerInfo::headLayout().fillSample(&p, seed);
    CTablePlayerInfo::tailLayout().fillSample(&p, seed + 7);
    p.stickers = {seed, 70000 + seed, seed};  // a vector: order and repeats kept
    setOneAttribute(p, seed);
}

void fillCards(CCardsSet& set, std::uint32_t seed) {
    set = CCards{static_cast<int>(seed), -1, 51, 52};
    set.setValues({1, 2});
}

void fillCallbackParticipation(CGameDoneCallbackParticipation& p, std::uint32_t seed) {
    CGameDoneCallbackParticipation::headLayout().fillSample(&p, seed);
    CGameDoneCallbackParticipation::middleLayout().fillSample(&p, seed + 1);
    CGameDoneCallbackParticipation::tailLayout().fillSample(&p, seed + 2);
    fillCards(p.highComb, seed);
    p.cards = CCards{static_cast<int>(seed) + 4, 8};
}

std::vector<RecordCase> myRecords() {
    std::vector<RecordCase> cases;

    RecordCase light = declared<CPlayerInfoLight>("CPlayerInfoLight");
    cases.push_back(light);

    RecordCase player = make<CPlayerInfo>(
        "CPlayerInfo",
        [](CPlayerInfo& p, std::uint32_t seed) {
            CPlayerInfo::headLayout().fillSample(&p, seed);
            CPlayerInfo::tailLayout().fillSample(&p, seed + 3);
            setOneAttribute(p, seed);
        },
        gatesOf({&CPlayerInfo::headLayout(), &CPlayerInfo::tailLayout()}, {299}));
    player.equal = equality<CPlayerInfo>();
    cases.push_back(player);

    cases.push_back(declared<CPlayerGroupAssignment>("CPlayerGroupAssignment"));
    cases.push_back(declared<CPersonalJackpot>("CPersonalJackpot"));
    cases.push_back(declared<CTableSeat>("CTableSeat"));

    const std::vector<std::uint32_t> tablePlayerGates =
        gatesOf({&CTablePlayerInfo::headLayout(), &CTablePlayerInfo::tailLayout()}, {243, 299});
    cases.push_back(make<CTablePlayerInfo>("CTablePlayerInfo", fillTablePlayer, tablePlayerGates));
    cases.push_back(make<CTablePlayerInfoEx>(
        "CTablePlayerInfoEx",
        [](CTablePlayerInfoEx& p, std::uint32_t seed) {
            fillTablePlayer(p, seed);
            CTablePlayerInfoEx::layout().fillSample(&p, seed);
        },
        tablePlayerGates));
    std::vector<std::uint32_t> clubGates = tablePlayerGates;
    for (std::uint32_t v : CClubTablePlayerInfoEx::layout().gateVersions()) clubGates.push_back(v);
    cases.push_back(make<CClubTablePlayerInfoEx>(
        "CClubTablePlayerInfoEx",
        [](CClubTablePlayerInfoEx& p, std::uint32_t seed) {
            fillTablePlayer(p, seed);
            CTablePlayerInfoEx::layout().fillSample(&p, seed);
            CClubTablePlayerInfoEx::layout().fillSample(&p, seed + 2);
            // One balance: several would travel in the hash map's own order.
            p.clearBalances();
            p.setBalance('R', -3000000000LL - seed);
        },
        clubGates));

    RecordCase event = declared<CTableEvent>("CTableEvent");
    event.equal = equality<CTableEvent>();
    cases.push_back(event);

    RecordCase server = make<CServerInfo>(
        "CServerInfo",
        [](CServerInfo& s, std::uint32_t seed) {
            CServerInfo::layout().fillSample(&s, seed);
            s.gameTypes = {72, 79, -56, static_cast<std::int32_t>(seed)};
        },
        CServerInfo::layout().gateVersions());
    server.equal = equality<CServerInfo>();
    cases.push_back(server);

    cases.push_back(make<CRndBlock>(
        "CRndBlock",
        [](CRndBlock& b, std::uint32_t seed) {
            CRndBlock::TBlock bytes;
            for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * seed + 1);
            b = CRndBlock(bytes);
        },
        {}));

    cases.push_back(make<CParticipationInfo>(
        "CParticipationInfo",
        [](CParticipationInfo& p, std::uint32_t seed) {
            CParticipationInfo::headLayout().fillSample(&p, seed);
            CParticipationInfo::tailLayout().fillSample(&p, seed + 1);
            p.jackpotRakeAmountX100 = -5;  // ten bytes in the variable form
            fillCards(p.cards, seed);
            p.callbreak.resize(2);
            p.callbreak[0].pointsX10 = -45;
            p.callbreak[1].winAmount = 1LL << 40;
            p.callbreak[1].rank = -static_cast<std::int32_t>(seed);
        },
        gatesOf({&CParticipationInfo::headLayout(), &CParticipationInfo::tailLayout()},
                {CallBreakGameResults::VERSION_SEAT_RANK})));

    RecordCase database = declared<CParticipationInfoDataBase>("CParticipationInfoDataBase");
    database.equal = equality<CParticipationInfoDataBase>();
    cases.push_back(database);

    RecordCase game = make<CGameInfo>(
        "CGameInfo",
        [](CGameInfo& g, std::uint32_t seed) {
            CGameInfo::headLayout().fillSample(&g, seed);
            CGameInfo::tailLayout().fillSample(&g, seed + 1);
            g.tableCards = {static_cast<int>(seed), -1, 51};
            g.cardList2 = {52};
            g.cardList3 = std::vector<int>(255, 7);
        },
        gatesOf({&CGameInfo::headLayout(), &CGameInfo::tailLayout()}));
    game.equal = equality<CGameInfo>();
    cases.push_back(game);

    RecordCase callbackParticipation = make<CGameDoneCallbackParticipation>(
        "CGameDoneCallbackParticipation", fillCallbackParticipation,
        gatesOf({&CGameDoneCallbackParticipation::headLayout(), &CGameDoneCallbackParticipation::middleLayout(),
                 &CGameDoneCallbackParticipation::tailLayout()}));
    callbackParticipation.equal = equality<CGameDoneCallbackParticipation>();
    cases.push_back(callbackParticipation);

    RecordCase callback = make<CGameDoneCallback>(
        "CGameDoneCallback",
        [](CGameDoneCallback& c, std::uint32_t seed) {
            CGameDoneCallback::headLayout().fillSample(&c, seed);
            CGameDoneCallback::tailLayout().fillSample(&c, seed + 1);
            fillCards(c.cards, seed);
            c.cardList2 = CCards{-1};
            c.participations.resize(2);
            fillCallbackParticipation(c.participations[0], seed);
            fillCallbackParticipation(c.participations[1], seed + 9);
        },
        gatesOf({&CGameDoneCallback::headLayout(), &CGameDoneCallback::tailLayout(),
                 &CGameDoneCallbackParticipation::tailLayout()}));
    callback.equal = equality<CGameDoneCallback>();
    cases.push_back(callback);

    RecordCase ticket = make<CGrantTicketInfo>(
        "CGrantTicketInfo",
        [](CGrantTicketInfo& t, std::uint32_t seed) {
            CGrantTicketInfo::layout().fillSample(&t, seed);
            t.flags = seed % 2 ? 0x7Fu : 0x2u;
        },
        CGrantTicketInfo::layout().gateVersions());
    ticket.equal = equality<CGrantTicketInfo>();
    cases.push_back(ticket);

    cases.push_back(declared<CHistoryPlayerInTournamentRec>("CHistoryPlayerInTournamentRec"));
    cases.push_back(declared<CPlayerOptionInfo>("CPlayerOptionInfo"));
    cases.push_back(declared<CLobbyStatDetail>("CLobbyStatDetail"));

    RecordCase limits = make<CPlayerLimitsInfo>(
        "CPlayerLimitsInfo",
        [](CPlayerLimitsInfo& l, std::uint32_t seed) {
            l.playerId = 1000 + seed;
            l.moneyType = 'R';
            // Only what the older layout carries, so that equality holds at
            // every version: start and end of type 1, amount and start of the
            // others.
            l.limits[1].start = "2026-01-01 00:00:00";
            l.limits[1].end = "2026-02-01 00:00:00";
            l.limits[6].amount = 100000 + seed;
            l.limits[3].amount = -1;
            l.limits[3].start = "2026-03-01 00:00:00";
        },
        {CPlayerLimitsInfo::kListVersion});
    limits.equal = equality<CPlayerLimitsInfo>();
    cases.push_back(limits);

    RecordCase limitsWide = make<CPlayerLimitsInfo>(
        "CPlayerLimitsInfo list only",
        [](CPlayerLimitsInfo& l, std::uint32_t seed) {
            l.playerId = seed;
            l.limits[7].param = 1LL << 40;  // a type and a member that only the list carries
            l.limits[7].end = "x";
        },
        {});
    cases.push_back(limitsWide);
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

class PlayerAndGameRecordRoundTrip : public ::testing::TestWithParam<RecordCase> {};

TEST_P(PlayerAndGameRecordRoundTrip, SizeMatchesBytesAndReadRestoresThem) {
    const RecordCase& c = GetParam();
    for (std::uint32_t seed : {1u, 2u, 3u}) {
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

TEST_P(PlayerAndGameRecordRoundTrip, FilledRecordDiffersFromDefault) {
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

TEST_P(PlayerAndGameRecordRoundTrip, EveryTruncationFailsTheStreamWithoutCrashing) {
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

INSTANTIATE_TEST_SUITE_P(PlayerAndGameRecords, PlayerAndGameRecordRoundTrip, ::testing::ValuesIn(myRecords()),
                         [](const ::testing::TestParamInfo<RecordCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

}  // namespace
