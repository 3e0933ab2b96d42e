#include "common/records/LevelsConfig.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "common/game/GameStateWire.h"
#include "common/protocol/Serializer.h"
#include "common/protocol/Stream.h"
#include "common/records/TournamentInfoEx.h"
#include "tvl/Core/Exception.h"

namespace Poker {

using tvl::base::CStringUtf8;

namespace {

const CLevelsConfig::CLevel kDefaultLevels[] = {
    {100, 0},
    {150, 0},
    {250, 0},
    {400, 0},
    {600, 0},
    {1000, 100},
    {1500, 100},
    {2500, 200},
    {4000, 400},
    {6000, 600},
    {10000, 1000},
    {15000, 1500},
    {25000, 2500},
    {40000, 4000},
    {60000, 6000},
    {100000, 10000},
    {150000, 15000},
    {250000, 25000},
    {400000, 40000},
    {600000, 60000},
    {1000000, 100000},
    {1500000, 150000},
    {2500000, 250000},
    {4000000, 400000},
    {6000000, 600000},
    {10000000, 1000000},
    {15000000, 1500000},
    {25000000, 2500000},
    {40000000, 4000000},
    {60000000, 6000000},
    {100000000, 10000000},
};

// Smallest wire size of a table (empty name, level count) and of a level
// (two one-byte amounts): counts are checked against the bytes left.
const std::uint64_t kMinTableBytes = 2 + 4;
const std::uint64_t kMinLevelBytes = 2;

const CSerializer<long long>& amounts() { return CSerializer<long long>::instance(); }
const CSerializer<CStringUtf8>& texts() { return CSerializer<CStringUtf8>::instance(); }

// Reads a 4-byte count; a count that the remaining bytes cannot hold fails
// the stream and reads as 0.
std::uint32_t readCount(CInStream& stream, std::uint64_t minElementBytes) {
    const std::uint32_t count = detail::readLE<std::uint32_t>(stream);
    return gswire::countFits(stream, count, minElementBytes) ? count : 0;
}

}  // namespace

const CStringUtf8& CLevelsConfig::defaultTableName() {
    static const CStringUtf8 name("Default");
    return name;
}

CLevelsConfig::CLevelsConfig(std::int32_t kind) : updateKind(kind) { resetToDefault(); }

void CLevelsConfig::resetToDefault() {
    levelTables.clear();
    CLevelTable table;
    table.name = defaultTableName();
    table.levels.assign(std::begin(kDefaultLevels), std::end(kDefaultLevels));
    levelTables.push_back(std::move(table));
}

// Below version 256 the kind does not travel and readers always expect the
// tables, so an unchanged configuration still sends them there.
void CLevelsConfig::write(COutStream& stream) const {
    const bool kindTravels = stream.m_protocolVersion >= 256;
    if (kindTravels) stream.writeByte(static_cast<std::uint8_t>(updateKind));
    if (updateKind == 2 && kindTravels) return;
    detail::writeLE(stream, static_cast<std::uint32_t>(levelTables.size()));
    for (const CLevelTable& table : levelTables) {
        texts().write(stream, &table.name);
        detail::writeLE(stream, static_cast<std::uint32_t>(table.levels.size()));
        for (const CLevel& level : table.levels) {
            amounts().write(stream, &level.stake);
            amounts().write(stream, &level.ante);
        }
    }
}

void CLevelsConfig::read(CInStream& stream) {
    if (stream.m_protocolVersion >= 256) {
        std::uint8_t kind = static_cast<std::uint8_t>(updateKind);
        stream.readByte(&kind);
        if (stream.hasError()) return;
        updateKind = static_cast<std::int8_t>(kind);
    } else {
        updateKind = 1;
    }
    if (updateKind == 2) return;
    const std::uint32_t tableCount = readCount(stream, kMinTableBytes);
    if (stream.hasError()) return;
    levelTables.resize(tableCount);
    for (CLevelTable& table : levelTables) {
        texts().read(stream, &table.name);
        const std::uint32_t levelCount = readCount(stream, kMinLevelBytes);
        if (stream.hasError()) return;
        table.levels.resize(levelCount);
        for (CLevel& level : table.levels) {
            amounts().read(stream, &level.stake);
            amounts().read(stream, &level.ante);
        }
        if (stream.hasError()) return;
    }
}

std::uint64_t CLevelsConfig::size(std::uint32_t protocolVersion) const {
    const bool kindTravels = protocolVersion >= 256;
    std::uint64_t total = kindTravels ? 1 : 0;
    if (updateKind == 2 && kindTravels) return total;
    total += 4;
    for (const CLevelTable& table : levelTables) {
        total += texts().size(&table.name, protocolVersion) + 4;
        for (const CLevel& level : table.levels)
            total += amounts().size(&level.stake, protocolVersion) + amounts().size(&level.ante, protocolVersion);
    }
    return total;
}

CStringUtf8 CLevelsConfig::toString(std::uint32_t /*protocolVersion*/) const {
    CStringUtf8 out("CLevelsConfig( ");
    if (updateKind == 1) {
        out += "numberOfLevelTables=";
        out += CStringUtf8::fromUInt64(levelTables.size(), 10);
    }
    out += ")";
    return out;
}

bool CLevelsConfig::operator==(const CLevelsConfig& other) const {
    return updateKind == other.updateKind && levelTables == other.levelTables;
}

void CLevelsConfig::getLevelTableNames(std::vector<CStringUtf8>& names) const {
    names.clear();
    for (const CLevelTable& table : levelTables) names.push_back(table.name);
}

CLevelsConfig::TLevels CLevelsConfig::findLevels(const CStringUtf8& name) const {
    for (const CLevelTable& table : levelTables)
        if (table.name == name) return table.levels;
    for (const CLevelTable& table : levelTables)
        if (table.name == defaultTableName()) return table.levels;
    return TLevels();
}

CLevelsConfig::CLevel CLevelsConfig::levelStakes(std::uint32_t levelIndex, const CStringUtf8& name) const {
    const TLevels found = findLevels(name);
    if (found.empty()) {
        CStringUtf8 text("CLevelsConfig::levelStakes: No level table with the name '");
        text += defaultTableName();
        text += "' has been found.";
        throw tvl::base::ELogicError(text);
    }
    return found[std::min<std::size_t>(levelIndex, found.size() - 1)];
}

std::uint32_t CLevelsConfig::computedLevelCount(long long start, std::uint32_t factor, long long limit) {
    if (start < 1 || factor < 2 || start >= limit) return 0;
    std::uint32_t count = 1;
    long long value = start;
    while (value < limit) {
        ++count;
        // A product beyond the 64-bit range would reach the limit anyway.
        if (value > std::numeric_limits<long long>::max() / static_cast<long long>(factor)) break;
        value *= static_cast<long long>(factor);
    }
    return count;
}

long long CLevelsConfig::computedLevelStake(std::uint32_t levelIndex, long long start, std::uint32_t factor,
                                            long long limit) {
    const std::uint32_t count = computedLevelCount(start, factor, limit);
    const std::uint32_t power = count == 0 ? 0 : std::min(levelIndex, count - 1);
    // The half is taken in integers so that large stakes keep every digit.
    // Only the last value may pass the 64-bit range; it stops at its top.
    long long value = start;
    for (std::uint32_t i = 0; i < power; ++i) {
        if (value > std::numeric_limits<long long>::max() / static_cast<long long>(factor)) {
            value = std::numeric_limits<long long>::max();
            break;
        }
        value *= static_cast<long long>(factor);
    }
    return value / 2;
}

CLevelsConfig::TLevels CLevelsConfig::computedLevels(long long start, std::uint32_t factor, long long limit) {
    const std::uint32_t count = std::max<std::uint32_t>(computedLevelCount(start, factor, limit), 1);
    TLevels result;
    for (std::uint32_t k = 0; k < count; ++k) result.push_back(CLevel{computedLevelStake(k, start, factor, limit), 0});
    return result;
}

namespace {
bool usesLevelTable(const CTournamentInfoEx& tournament) {
    return tournament.levelStartStake == 0 && tournament.levelStakeFactor == 0;
}
}  // namespace

CLevelsConfig::CLevel CLevelsConfig::levelStakes(std::uint32_t levelIndex, const CTournamentInfoEx& tournament) const {
    if (usesLevelTable(tournament)) return levelStakes(levelIndex, tournament.levelTableName);
    return CLevel{computedLevelStake(levelIndex, tournament.levelStartStake, tournament.levelStakeFactor,
                                     tournament.getTotalStartingChips()),
                  0};
}

std::uint32_t CLevelsConfig::levelCount(const CTournamentInfoEx& tournament) const {
    if (usesLevelTable(tournament)) return static_cast<std::uint32_t>(findLevels(tournament.levelTableName).size());
    return computedLevelCount(tournament.levelStartStake, tournament.levelStakeFactor,
                              tournament.getTotalStartingChips());
}

CLevelsConfig::TLevels CLevelsConfig::levels(const CTournamentInfoEx& tournament) const {
    if (usesLevelTable(tournament)) return findLevels(tournament.levelTableName);
    return computedLevels(tournament.levelStartStake, tournament.levelStakeFactor, tournament.getTotalStartingChips());
}

}  // namespace Poker
