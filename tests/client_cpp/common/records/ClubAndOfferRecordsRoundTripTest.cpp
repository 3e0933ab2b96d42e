// Offers, shoot-out rounds, the room's small records, clubs, unions and
// their members and requests, promotion records, referrals, batch items,
// agents' players and entity collections, at every protocol version around
// each of their gates: size equals the bytes written, read consumes exactly
// those bytes, and the record read writes the same bytes again. At the
// version that opens every gate the record read also prints the same and,
// where the record has equality, equals the original.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RecordTestHelpers.h"
#include "common/records/ClubInfo.h"
#include "common/records/ClubMemberRecords.h"
#include "common/records/ClubUnionRecords.h"
#include "common/records/OfferRecords.h"
#include "common/records/PromotionRecords.h"
#include "common/records/ReferralRecords.h"
#include "common/records/RoomExtrasRecords.h"
#include "common/records/ShootoutRecords.h"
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

template <class R>
RecordCase withEquality(RecordCase c) {
    c.equal = equality<R>();
    return c;
}

template <class Offer>
void fillOfferLists(Offer& offer, std::uint32_t seed) {
    offer.outs = CCards{static_cast<int>(seed), -1, 51, 52};
    offer.seats.resize(2);
    offer.seats[0].idx = seed;
    offer.seats[0].win = 0.3f;
    offer.seats[0].outs = 9;
    offer.seats[1].idx = 200;
    offer.seats[1].win = -1.5f * static_cast<float>(seed);
    offer.seats[1].outs = 255;
}

void fillShootoutTable(CTournamentShootoutRoundTableInfo& table, std::uint32_t seed) {
    CTournamentShootoutRoundTableInfo::layout().fillSample(&table, seed);
    table.players.resize(2);
    CTournamentShootoutRoundPlayerInfo::layout().fillSample(&table.players[0], seed);
    CTournamentShootoutRoundPlayerInfo::layout().fillSample(&table.players[1], seed + 1);
}

std::vector<RecordCase> allCases() {
    std::vector<RecordCase> cases;

    cases.push_back(withEquality<CInsuranceOffer>(make<CInsuranceOffer>(
        "CInsuranceOffer",
        [](CInsuranceOffer& o, std::uint32_t seed) {
            CInsuranceOffer::layout().fillSample(&o, seed);
            fillOfferLists(o, seed);
        },
        {})));
    cases.push_back(withEquality<CRunItTwiceOffer>(make<CRunItTwiceOffer>(
        "CRunItTwiceOffer",
        [](CRunItTwiceOffer& o, std::uint32_t seed) {
            CRunItTwiceOffer::layout().fillSample(&o, seed);
            fillOfferLists(o, seed);
        },
        {})));
    cases.push_back(declared<CInsuranceHistoryInfo>("CInsuranceHistoryInfo"));

    cases.push_back(declared<CTournamentShootoutRoundPlayerInfo>("CTournamentShootoutRoundPlayerInfo"));
    cases.push_back(make<CTournamentShootoutRoundTableInfo>("CTournamentShootoutRoundTableInfo", fillShootoutTable, {}));
    cases.push_back(make<CTournamentShootoutRoundInfo>(
        "CTournamentShootoutRoundInfo",
        [](CTournamentShootoutRoundInfo& r, std::uint32_t seed) {
            CTournamentShootoutRoundInfo::keyLayout().fillSample(&r, seed);
            CTournamentShootoutRoundInfo::bodyLayout().fillSample(&r, seed);
            r.tables.resize(2);
            fillShootoutTable(r.tables[0], seed);
            fillShootoutTable(r.tables[1], seed + 4);
        },
        {}));
    cases.push_back(make<CTournamentShootoutRoundInfo>(
        "CTournamentShootoutRoundInfo unchanged",
        [](CTournamentShootoutRoundInfo& r, std::uint32_t seed) {
            r.updateKind = CTournamentShootoutRoundInfo::kUnchanged;
            r.roundId = 70000 + seed;
        },
        {}));

    cases.push_back(withEquality<CSpinTournamentBankInfo>(declared<CSpinTournamentBankInfo>("CSpinTournamentBankInfo")));
    cases.push_back(withEquality<CTableSpectatorInfo>(declared<CTableSpectatorInfo>("CTableSpectatorInfo")));
    cases.push_back(declared<CPlayerNotificationInfo>("CPlayerNotificationInfo"));
    cases.push_back(declared<CStickerInfo>("CStickerInfo"));
    cases.push_back(declared<CInterserverTableListCacheStickerInfo>("CInterserverTableListCacheStickerInfo"));
    cases.push_back(withEquality<CPlayerOnTableInfoDataBase>(declared<CPlayerOnTableInfoDataBase>("CPlayerOnTableInfoDataBase")));
    cases.push_back(declared<CSkinInfo>("CSkinInfo"));

    // One entry per balance list: several would travel in the hash map's own order.
    cases.push_back(withEquality<CClubInfo>(make<CClubInfo>(
        "CClubInfo",
        [](CClubInfo& c, std::uint32_t seed) {
            CClubInfo::layout().fillSample(&c, seed);
            c.setBalance('R', -3000000000LL - seed);
            c.setUnionBalance('T', seed);
            c.setPlayerBalance(-56, 1LL << 40);
        },
        CClubInfo::layout().gateVersions())));
    cases.push_back(declared<CClubMemberInfo>("CClubMemberInfo"));
    cases.push_back(declared<CClubMembershipInviteInfo>("CClubMembershipInviteInfo"));
    cases.push_back(declared<CClubMembershipRequestInfo>("CClubMembershipRequestInfo"));
    cases.push_back(declared<CClubTableParticipationRequestInfo>("CClubTableParticipationRequestInfo"));
    cases.push_back(declared<CClubTournamentRegistrationRequestInfo>("CClubTournamentRegistrationRequestInfo"));
    cases.push_back(make<CClubUnionInfo>(
        "CClubUnionInfo",
        [](CClubUnionInfo& u, std::uint32_t seed) {
            CClubUnionInfo::layout().fillSample(&u, seed);
            u.setBalance('R', 12345 + seed);
        },
        {}));
    cases.push_back(declared<CClubUnionMembershipRequestInfo>("CClubUnionMembershipRequestInfo"));

    cases.push_back(declared<CJackpotCandidateInfo>("CJackpotCandidateInfo"));
    cases.push_back(declared<CPlayerLevelInfo>("CPlayerLevelInfo"));
    cases.push_back(declared<CFastMessageInfo>("CFastMessageInfo"));
    cases.push_back(declared<CPlayerFeatureInfo>("CPlayerFeatureInfo"));
    cases.push_back(withEquality<CJackpotGameInfo>(declared<CJackpotGameInfo>("CJackpotGameInfo")));
    cases.push_back(declared<CClubFeatureInfo>("CClubFeatureInfo"));

    cases.push_back(declared<CReferalInfo>("CReferalInfo"));
    cases.push_back(declared<CBatchTransactionItem>("CBatchTransactionItem"));
    cases.push_back(declared<CClubPlayerOfAgentInfo>("CClubPlayerOfAgentInfo"));
    cases.push_back(make<CEntityCollectionGroupInfo>(
        "CEntityCollectionGroupInfo",
        [](CEntityCollectionGroupInfo& g, std::uint32_t seed) {
            CEntityCollectionGroupInfo::layout().fillSample(&g, seed);
            g.items = {seed, 0xFFFFFFFFu, seed};
        },
        {}));
    cases.push_back(declared<CEntityCollectionPermissionInfo>("CEntityCollectionPermissionInfo"));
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

class ClubAndOfferRecordRoundTrip : public ::testing::TestWithParam<RecordCase> {};

TEST_P(ClubAndOfferRecordRoundTrip, SizeMatchesBytesAndReadRestoresThem) {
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

TEST_P(ClubAndOfferRecordRoundTrip, FilledRecordDiffersFromDefault) {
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

TEST_P(ClubAndOfferRecordRoundTrip, EveryTruncationFailsTheStreamWithoutCrashing) {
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

INSTANTIATE_TEST_SUITE_P(ClubAndOfferRecords, ClubAndOfferRecordRoundTrip, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<RecordCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

}  // namespace
