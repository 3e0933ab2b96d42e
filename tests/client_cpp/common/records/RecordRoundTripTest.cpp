// Every record built here, at every protocol version around each of its
// gates: size equals the bytes written, read consumes exactly those bytes,
// and the record read writes the same bytes again. At the top version, where
// every field travels, the record read also equals the original.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RecordTestHelpers.h"
#include "common/records/AttributesInfo.h"
#include "common/records/ChatMessageInfo.h"
#include "common/records/CurrencyInfo.h"
#include "common/records/TableInfo.h"
#include "common/records/TournamentInfo.h"
#include "tvl/Core/Exception.h"

using namespace Poker;
using rectest::Bytes;

namespace {

const std::uint32_t kLowestVersion = 185;
const std::uint32_t kHighestVersion = 308;

struct RecordCase {
    std::string name;
    std::function<std::unique_ptr<ISerializable>()> create;
    // Fills a record with values other than its defaults.
    std::function<void(ISerializable&, std::uint32_t seed)> fill;
    std::vector<std::uint32_t> gates;
    // Equality of two records of the case's class (null: none defined).
    std::function<bool(const ISerializable&, const ISerializable&)> equal;
};

template <class R>
RecordCase declared(const std::string& name, std::function<void(R&)> adjust = nullptr) {
    RecordCase c;
    c.name = name;
    c.create = [] { return std::unique_ptr<ISerializable>(new R()); };
    c.fill = [adjust](ISerializable& record, std::uint32_t seed) {
        R& r = static_cast<R&>(record);
        R::layout().fillSample(&r, seed);
        if (adjust) adjust(r);
    };
    c.gates = R::layout().gateVersions();
    return c;
}

template <class R>
std::function<bool(const ISerializable&, const ISerializable&)> equality() {
    return [](const ISerializable& a, const ISerializable& b) {
        return static_cast<const R&>(a) == static_cast<const R&>(b);
    };
}

void fillTable(CTableInfo& t, std::uint32_t seed) {
    t.tableId = 7000 + seed;
    CTableInfoPermanent::layout().fillSample(static_cast<CTableInfoPermanent*>(&t), seed);
    CTableInfoState::layout().fillSample(static_cast<CTableInfoState*>(&t), seed + 1);
    t.gaFlags = 0x80000001u;
    t.gactivities = {3, 7, 70000 + seed};
    // One attribute: several would travel in the hash map's own order.
    t.setAttribute("MixedGameParameters", "\xC3\xA9");
}

std::vector<RecordCase> allRecords() {
    std::vector<RecordCase> cases;

    RecordCase table;
    table.name = "CTableInfo";
    table.create = [] { return std::unique_ptr<ISerializable>(new CTableInfo()); };
    table.fill = [](ISerializable& r, std::uint32_t seed) { fillTable(dynamic_cast<CTableInfo&>(r), seed); };
    table.gates = CTableInfoPermanent::layout().gateVersions();
    for (std::uint32_t v : CTableInfoState::layout().gateVersions()) table.gates.push_back(v);
    table.gates.push_back(217);
    table.equal = [](const ISerializable& a, const ISerializable& b) {
        return dynamic_cast<const CTableInfo&>(a) == dynamic_cast<const CTableInfo&>(b);
    };
    cases.push_back(table);

    RecordCase permanent;
    permanent.name = "CTableInfoPermanent";
    permanent.create = [] { return std::unique_ptr<ISerializable>(new CTableInfoPermanent()); };
    permanent.fill = [](ISerializable& r, std::uint32_t seed) {
        auto& p = dynamic_cast<CTableInfoPermanent&>(r);
        p.tableId = 99;
        CTableInfoPermanent::layout().fillSample(&p, seed);
    };
    permanent.gates = CTableInfoPermanent::layout().gateVersions();
    permanent.equal = [](const ISerializable& a, const ISerializable& b) {
        return dynamic_cast<const CTableInfoPermanent&>(a) == dynamic_cast<const CTableInfoPermanent&>(b);
    };
    cases.push_back(permanent);

    RecordCase state;
    state.name = "CTableInfoState";
    state.create = [] { return std::unique_ptr<ISerializable>(new CTableInfoState()); };
    state.fill = [](ISerializable& r, std::uint32_t seed) {
        auto& s = dynamic_cast<CTableInfoState&>(r);
        s.tableId = 98;
        CTableInfoState::layout().fillSample(&s, seed);
        s.plrs = 9;  // fits both of its encodings
    };
    state.gates = CTableInfoState::layout().gateVersions();
    state.equal = [](const ISerializable& a, const ISerializable& b) {
        return dynamic_cast<const CTableInfoState&>(a) == dynamic_cast<const CTableInfoState&>(b);
    };
    cases.push_back(state);

    RecordCase tournament = declared<CTournamentInfo>("CTournamentInfo");
    tournament.equal = equality<CTournamentInfo>();
    cases.push_back(tournament);

    RecordCase currency = declared<CCurrencyInfo>("CCurrencyInfo");
    currency.equal = equality<CCurrencyInfo>();
    cases.push_back(currency);

    RecordCase interserver = declared<CCurrencyInfo>("CInterserverCurrencyCacheCurrencyInfo");
    interserver.create = [] { return std::unique_ptr<ISerializable>(new CInterserverCurrencyCacheCurrencyInfo()); };
    cases.push_back(interserver);

    cases.push_back(declared<CCurrencyExchangeRateInfo>("CCurrencyExchangeRateInfo"));
    cases.push_back(declared<CCashInfo>("CCashInfo"));
    cases.push_back(declared<CFinancialLimitsInfo>("CFinancialLimitsInfo"));
    cases.push_back(declared<CConnectedPlayerInfo>("CConnectedPlayerInfo"));

    RecordCase chat = declared<CChatMessageInfo>("CChatMessageInfo");
    chat.equal = equality<CChatMessageInfo>();
    cases.push_back(chat);

    // The animation event's optional texts travel only for some types.
    cases.push_back(declared<CAnimationEvent>("CAnimationEvent"));
    cases.push_back(declared<CAnimationEvent>("CAnimationEvent type 9",
                                              [](CAnimationEvent& e) { e.type = CAnimationEvent::AT_PLAYER_ACTION; }));
    cases.push_back(declared<CAnimationEvent>("CAnimationEvent type 15",
                                              [](CAnimationEvent& e) { e.type = CAnimationEvent::AT_TABLE_MESSAGE; }));
    cases.push_back(declared<CAnimationEvent>("CAnimationEvent negative type", [](CAnimationEvent& e) { e.type = -9; }));

    RecordCase attributes;
    attributes.name = "CAttributesInfo";
    attributes.create = [] { return std::unique_ptr<ISerializable>(new CAttributesInfo()); };
    attributes.fill = [](ISerializable& r, std::uint32_t) {
        auto& a = dynamic_cast<CAttributesInfo&>(r);
        a.setAttribute("tag2", std::string(40000, 'z').c_str());  // a 4-byte text length
    };
    attributes.equal = [](const ISerializable& a, const ISerializable& b) {
        return dynamic_cast<const CAttributesInfo&>(a) == dynamic_cast<const CAttributesInfo&>(b);
    };
    cases.push_back(attributes);
    return cases;
}

// The versions at and around each gate, within the client's range, and the
// version that opens every gate.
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

class RecordRoundTrip : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordRoundTrip, SizeMatchesBytesAndReadRestoresThem) {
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

TEST_P(RecordRoundTrip, FilledRecordDiffersFromDefault) {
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

TEST_P(RecordRoundTrip, EveryTruncationFailsTheStreamWithoutCrashing) {
    const RecordCase& c = GetParam();
    auto original = c.create();
    c.fill(*original, 5);
    const Bytes bytes = rectest::writeBytes(*original, kHighestVersion);
    // The long attribute text makes every prefix of the attribute record
    // expensive; a coarser walk covers it as well.
    const std::size_t step = bytes.size() > 4096 ? 997 : 1;
    for (std::size_t n = 0; n < bytes.size(); n += step) {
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

INSTANTIATE_TEST_SUITE_P(AllRecords, RecordRoundTrip, ::testing::ValuesIn(allRecords()),
                         [](const ::testing::TestParamInfo<RecordCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

}  // namespace
