// Blind-level tables: wire form, the built-in table, look-ups with their
// fallback and failure, and the computed-level rule.

#include <gtest/gtest.h>

#include <string>

#include "RecordTestHelpers.h"
#include "common/records/LevelsConfig.h"
#include "common/records/TournamentInfoEx.h"
#include "tvl/Core/Exception.h"

using namespace Poker;
using rectest::Bytes;

namespace {

using rectest::str;

typedef CLevelsConfig::CLevel Level;

TEST(LevelsConfig, NewConfigurationWireForm) {
    const CLevelsConfig config(1);
    const Bytes at256 = rectest::writeBytes(config, 256);
    // Kind, one table, "Default", 31 levels, then 100 (44 03 00) and ante 0.
    EXPECT_EQ(rectest::hex(Bytes(at256.begin(), at256.begin() + 22)),
              "01 01 00 00 00 07 00 44 65 66 61 75 6C 74 1F 00 00 00 44 03 00 00");
    EXPECT_EQ(config.size(256), at256.size());
    const Bytes at255 = rectest::writeBytes(config, 255);
    EXPECT_EQ(Bytes(at256.begin() + 1, at256.end()), at255);
    EXPECT_EQ(config.size(255), at255.size());
    EXPECT_EQ(str(config.toString(256)), "CLevelsConfig( numberOfLevelTables=1)");
}

TEST(LevelsConfig, UnchangedConfigurationIsOneByteAndKeepsTheTables) {
    CLevelsConfig unchanged(2);
    EXPECT_EQ(rectest::hex(rectest::writeBytes(unchanged, 256)), "02");
    EXPECT_EQ(unchanged.size(256), 1u);
    EXPECT_EQ(str(unchanged.toString(256)), "CLevelsConfig( )");

    CLevelsConfig held(1);
    held.levelTables[0].name = "Mine";
    ASSERT_TRUE(rectest::readBytes(held, rectest::fromHex("02"), 300));
    EXPECT_EQ(held.updateKind, 2);
    ASSERT_EQ(held.levelTables.size(), 1u);
    EXPECT_EQ(str(held.levelTables[0].name), "Mine");

    // Below 256 the kind does not travel and reads as 1; readers there always
    // expect the tables, so an unchanged configuration sends them too.
    CLevelsConfig old(2);
    ASSERT_TRUE(rectest::readBytes(old, rectest::writeBytes(CLevelsConfig(1), 255), 255));
    EXPECT_EQ(old.updateKind, 1);
    EXPECT_EQ(rectest::writeBytes(unchanged, 255), rectest::writeBytes(CLevelsConfig(1), 255));
    EXPECT_EQ(unchanged.size(255), rectest::writeBytes(unchanged, 255).size());
}

TEST(LevelsConfig, ReadResizesTablesInPlace) {
    CLevelsConfig source(1);
    source.levelTables[0].levels.resize(2);
    CLevelsConfig::CLevelTable extra;
    extra.name = "Turbo";
    extra.levels = {{20, 0}, {40, 5}};
    source.levelTables.push_back(extra);

    CLevelsConfig target(1);
    ASSERT_TRUE(rectest::readBytes(target, rectest::writeBytes(source, 300), 300));
    EXPECT_EQ(target, source);

    CLevelsConfig none(1);
    none.levelTables.clear();
    ASSERT_TRUE(rectest::readBytes(target, rectest::writeBytes(none, 300), 300));
    EXPECT_TRUE(target.levelTables.empty());
}

TEST(LevelsConfig, HugeCountsFailTheStreamBeforeAllocating) {
    struct Case {
        const char* what;
        const char* hex;
    } cases[] = {
        {"table count", "01 FF FF FF FF"},
        {"level count", "01 01 00 00 00 01 00 41 FF FF FF 7F 00 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CLevelsConfig config(1);
        EXPECT_FALSE(rectest::readBytes(config, rectest::fromHex(c.hex), 300));
        EXPECT_LE(config.levelTables.size(), 1u);
    }
}

TEST(LevelsConfig, EqualityWeighsKindAndTableOrder) {
    CLevelsConfig a(1);
    CLevelsConfig b(1);
    EXPECT_TRUE(a == b);
    b.updateKind = 2;
    EXPECT_FALSE(a == b);

    CLevelsConfig::CLevelTable turbo;
    turbo.name = "Turbo";
    turbo.levels = {{20, 0}};
    CLevelsConfig c(1);
    CLevelsConfig d(1);
    c.levelTables.push_back(turbo);
    d.levelTables.insert(d.levelTables.begin(), turbo);
    EXPECT_FALSE(c == d);
}

TEST(LevelsConfig, LevelStakesByTableName) {
    CLevelsConfig config(1);
    CLevelsConfig::CLevelTable turbo;
    turbo.name = "Turbo";
    turbo.levels = {{20, 0}, {40, 5}};
    config.levelTables.push_back(turbo);

    struct Case {
        std::uint32_t level;
        const char* table;
        long long stake, ante;
    } cases[] = {
        {0, "Default", 100, 0},
        {5, "Default", 1000, 100},
        {15, "Default", 100000, 10000},
        {7, "Default", 2500, 200},             // the ante steps of the built-in table
        {16, "Default", 150000, 15000},
        {22, "Default", 2500000, 250000},
        {29, "Default", 60000000, 6000000},
        {40, "Default", 100000000, 10000000},  // beyond the list: the last level
        {3, "No such table", 400, 0},          // falls back to "Default"
        {1, "Turbo", 40, 5},
        {9, "Turbo", 40, 5},
        {1, "turbo", 150, 0},                  // names are case-sensitive
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + std::to_string(c.level));
        EXPECT_EQ(config.levelStakes(c.level, tvl::base::CStringUtf8(c.table)), (Level{c.stake, c.ante}));
    }

    std::vector<tvl::base::CStringUtf8> names = {"stale"};
    config.getLevelTableNames(names);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(str(names[0]), "Default");
    EXPECT_EQ(str(names[1]), "Turbo");
    EXPECT_EQ(config.findLevels("Default").size(), 31u);
}

TEST(LevelsConfig, NoUsableTableRaises) {
    CLevelsConfig config(1);
    ASSERT_TRUE(rectest::readBytes(config, rectest::fromHex("01 00 00 00 00"), 300));
    try {
        config.levelStakes(0, "Turbo");
        FAIL() << "no exception";
    } catch (const tvl::base::ELogicError& e) {
        EXPECT_EQ(std::string(e.what()), "CLevelsConfig::levelStakes: No level table with the name 'Default' has been found.");
    }
    // A "Default" table without levels is no better.
    config.levelTables.resize(1);
    config.levelTables[0].name = "Default";
    EXPECT_THROW(config.levelStakes(0, "Default"), tvl::base::ELogicError);
}

TEST(LevelsConfig, ComputedLevels) {
    EXPECT_EQ(CLevelsConfig::computedLevelCount(100, 2, 1000), 5u);
    const CLevelsConfig::TLevels levels = CLevelsConfig::computedLevels(100, 2, 1000);
    const CLevelsConfig::TLevels expected = {{50, 0}, {100, 0}, {200, 0}, {400, 0}, {800, 0}};
    EXPECT_EQ(levels, expected);
    EXPECT_EQ(CLevelsConfig::computedLevelStake(9, 100, 2, 1000), 800);

    struct Case {
        long long start;
        std::uint32_t factor;
        long long limit;
        std::uint32_t count;
    } noLevels[] = {{100, 1, 1000, 0}, {0, 2, 1000, 0}, {100, 2, 100, 0}, {100, 2, 101, 2}};
    for (const Case& c : noLevels) {
        SCOPED_TRACE(std::to_string(c.start) + "/" + std::to_string(c.factor) + "/" + std::to_string(c.limit));
        EXPECT_EQ(CLevelsConfig::computedLevelCount(c.start, c.factor, c.limit), c.count);
    }
    // Without levels the rule still lists the first one, for every index.
    EXPECT_EQ(CLevelsConfig::computedLevels(100, 1, 1000), (CLevelsConfig::TLevels{{50, 0}}));
    EXPECT_EQ(CLevelsConfig::computedLevelStake(7, 100, 1, 1000), 50);

    // Stakes keep every digit far beyond single precision.
    const long long start = 100000001;  // odd, above 2^24
    EXPECT_EQ(CLevelsConfig::computedLevelStake(0, start, 3, 1LL << 62), 50000000);
    EXPECT_EQ(CLevelsConfig::computedLevelStake(1, start, 3, 1LL << 62), 150000001);
    // A limit near the top of the range ends the count instead of overflowing.
    const long long top = 0x7FFFFFFFFFFFFFFFLL;
    const std::uint32_t count = CLevelsConfig::computedLevelCount(1, 2, top);
    EXPECT_EQ(count, 64u);
    EXPECT_EQ(CLevelsConfig::computedLevelStake(62, 1, 2, top), 1LL << 61);
    EXPECT_EQ(CLevelsConfig::computedLevelStake(100, 1, 2, top), top / 2);
}

TEST(LevelsConfig, TournamentForms) {
    CLevelsConfig config(1);
    CTournamentInfoEx t;
    EXPECT_EQ(config.levelCount(t), 31u);
    EXPECT_EQ(config.levelStakes(5, t), (Level{1000, 100}));
    EXPECT_EQ(config.levels(t).size(), 31u);

    t.levelStartStake = 100;
    t.levelStakeFactor = 2;
    t.numEntries = 1;
    t.startFunds = 1000;  // limit: 1 entry * 1000 chips
    EXPECT_EQ(config.levelCount(t), 5u);
    EXPECT_EQ(config.levelStakes(2, t), (Level{200, 0}));
    EXPECT_EQ(config.levels(t).back(), (Level{800, 0}));

    // A scheduled tournament without entries has a limit of 0.
    t.numEntries = 0;
    EXPECT_EQ(config.levelCount(t), 0u);
    EXPECT_EQ(config.levels(t), (CLevelsConfig::TLevels{{50, 0}}));
    EXPECT_EQ(config.levelStakes(12, t), (Level{50, 0}));
}

}  // namespace
