#include <gtest/gtest.h>

#include <cstring>

#include "common/config/ValueTextConverter.h"
#include "common/records/CurrencyInfo.h"
#include "common/records/PromotionRecords.h"
#include "common/records/RecordKeys.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace record_key_resolver_test {

using namespace Poker;
using tvl::base::CStringUtf8;

namespace {

class RecordKeyResolver : public ::testing::Test {
protected:
    void SetUp() override { initValueTextConverters(); }
    void TearDown() override {
        initValueTextConverters();
        setRecordKeyResolver(nullptr);
    }
};

bool contains(const CStringUtf8& text, const char* part) { return std::strstr(text.c_str(), part) != nullptr; }

}  // namespace

TEST_F(RecordKeyResolver, BuiltInConvertersGiveTheRecordsTheirOwnKeys) {
    // With the built-in rows the converters answer what the records' own
    // tables answer, for every code they may print.
    const EKeyTable tables[] = {
        EKeyTable::MoneyType,         EKeyTable::GameType,        EKeyTable::PotType,
        EKeyTable::GameSpeed,         EKeyTable::TournamentType,  EKeyTable::TournamentState,
        EKeyTable::PrizeDistribution, EKeyTable::AnimationType,   EKeyTable::PlayerAction,
        EKeyTable::MoneyTransactionType, EKeyTable::ClubTransferOption, EKeyTable::PlayerFeatureType,
        EKeyTable::ClubFeatureType,
    };
    for (EKeyTable table : tables) {
        for (std::int32_t code = -2; code < 700; ++code)
            EXPECT_STREQ(recordKey(table, code).c_str(), builtInRecordKey(table, code))
                << static_cast<int>(table) << " " << code;
    }
}

TEST_F(RecordKeyResolver, RecordsPrintTheKeysOfReplacedConverters) {
    CCashInfo cash('R', 150);
    CPlayerFeatureInfo feature;
    feature.FT = 'R';
    CClubFeatureInfo clubFeature;
    clubFeature.FT = 'L';
    EXPECT_TRUE(contains(cash.toString(kAllProtocolVersions), "mt=mt.money-01")) << cash.toString(kAllProtocolVersions).c_str();
    EXPECT_TRUE(contains(feature.toString(0), "FT=pft.rabbit-hunting"));

    // The currency list of the server names the money types anew.
    const CValueTextConverter::CItem currencies[] = {{'R', "mt.dollar", "Dollar", "$%1"},
                                                      {'T', "mt.tour", "Chips", "%1"}};
    g_moneyTypeConverter.setItems(currencies, 2);
    const CValueTextConverter::CItem features[] = {{'R', "pft.peek", "Peek", "%1"}};
    g_playerFeatureTypeConverter.setItems(features, 1);
    g_clubFeatureTypeConverter.clear();

    EXPECT_TRUE(contains(cash.toString(kAllProtocolVersions), "mt=mt.dollar"));
    EXPECT_TRUE(contains(feature.toString(0), "FT=pft.peek"));
    // A code the converter no longer holds prints "default".
    EXPECT_TRUE(contains(clubFeature.toString(0), "FT=default"));
    CCashInfo euro('f', 1);
    EXPECT_TRUE(contains(euro.toString(kAllProtocolVersions), "mt=default"));
}

}  // namespace record_key_resolver_test
