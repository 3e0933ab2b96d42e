#include "common/records/PrizeConfig.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/game/GameStateWire.h"
#include "common/protocol/Serializer.h"
#include "common/protocol/Stream.h"
#include "common/records/TournamentInfo.h"
#include "tvl/Core/Exception.h"

namespace Poker {

using tvl::base::CStringUtf8;

namespace {

const std::uint32_t kOpen = CPrizeTable::kOpenEnd;

const CPrizeTable::TRange kDefaultPlaceRanges[] = {
    {0, 0},     {1, 1},     {2, 2},     {3, 3},     {4, 4},       {5, 5},       {6, 6},
    {7, 7},     {8, 8},     {9, 9},     {10, 14},   {15, 19},     {20, 29},     {30, 39},
    {40, 49},   {50, 59},   {60, 69},   {70, 89},   {90, 109},    {110, 149},   {150, kOpen},
};

const CPrizeTable::TRange kDefaultSizeRanges[] = {
    {0, 3},     {4, 7},     {8, 20},    {21, 30},   {31, 50},     {51, 100},    {101, 200},  {201, 300},
    {301, 400}, {401, 500}, {501, 600}, {601, 800}, {801, 1000},  {1001, 1500}, {1501, kOpen},
};

// One line per place range, one column per size range.
const double kDefaultShares[21][15] = {
    {1.0, 0.65, 0.46, 0.43, 0.36, 0.3, 0.275, 0.27, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.23},
    {0, 0.35, 0.29, 0.24, 0.21, 0.2, 0.17, 0.165, 0.16, 0.15, 0.15, 0.145, 0.14, 0.14, 0.13},
    {0, 0, 0.16, 0.15, 0.14, 0.12, 0.115, 0.11, 0.105, 0.1, 0.095, 0.0925, 0.09, 0.085, 0.08},
    {0, 0, 0.09, 0.1, 0.11, 0.0925, 0.085, 0.08, 0.08, 0.075, 0.07, 0.0675, 0.065, 0.065, 0.06},
    {0, 0, 0, 0.05, 0.08, 0.075, 0.0725, 0.07, 0.07, 0.065, 0.06, 0.0575, 0.055, 0.0525, 0.0525},
    {0, 0, 0, 0.03, 0.05, 0.0625, 0.0575, 0.055, 0.055, 0.055, 0.05, 0.0475, 0.045, 0.0425, 0.0425},
    {0, 0, 0, 0, 0.03, 0.0525, 0.045, 0.045, 0.045, 0.045, 0.04, 0.0375, 0.035, 0.0325, 0.0325},
    {0, 0, 0, 0, 0.02, 0.0425, 0.03, 0.03, 0.03, 0.03, 0.03, 0.0275, 0.025, 0.0225, 0.0225},
    {0, 0, 0, 0, 0, 0.0325, 0.02, 0.0175, 0.0175, 0.0175, 0.0175, 0.0175, 0.015, 0.015, 0.015},
    {0, 0, 0, 0, 0, 0.0225, 0.015, 0.0125, 0.0125, 0.0125, 0.0125, 0.0125, 0.01, 0.01, 0.01},
    {0, 0, 0, 0, 0, 0, 0.012, 0.0095, 0.0095, 0.0095, 0.0095, 0.0095, 0.009, 0.0085, 0.0085},
    {0, 0, 0, 0, 0, 0, 0.011, 0.0075, 0.0075, 0.0075, 0.0075, 0.0075, 0.007, 0.0065, 0.0065},
    {0, 0, 0, 0, 0, 0, 0, 0.006, 0.005, 0.005, 0.005, 0.005, 0.005, 0.0045, 0.0045},
    {0, 0, 0, 0, 0, 0, 0, 0, 0.004, 0.0035, 0.0035, 0.0035, 0.0035, 0.0035, 0.0035},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0.003, 0.003, 0.003, 0.003, 0.003, 0.003},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0025, 0.0025, 0.0025, 0.0025, 0.0025},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.002, 0.002, 0.002, 0.002},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.0015, 0.0015, 0.0015},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.00125, 0.00125},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.001},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

CPrizeTable defaultTable() {
    CPrizeTable table;
    table.placeRanges.assign(std::begin(kDefaultPlaceRanges), std::end(kDefaultPlaceRanges));
    table.sizeRanges.assign(std::begin(kDefaultSizeRanges), std::end(kDefaultSizeRanges));
    for (std::size_t column = 0; column < table.sizeRanges.size(); ++column) {
        CPrizeTable::TShares row;
        for (std::size_t place = 0; place < table.placeRanges.size(); ++place) row.push_back(kDefaultShares[place][column]);
        table.shares.push_back(std::move(row));
    }
    return table;
}

const CStringUtf8& defaultName() {
    static const CStringUtf8 name("Default");
    return name;
}

// Places of a range, in 32-bit arithmetic: an open range counts 2^32 - first.
std::uint32_t rangeLength(const CPrizeTable::TRange& r) { return static_cast<std::uint32_t>(r.second + 1u - r.first); }

double shareAt(const CPrizeTable::TShares& row, std::size_t index) { return index < row.size() ? row[index] : 0.0; }

// The range holding the value, or -1.
std::ptrdiff_t rangeHolding(std::uint32_t value, const CPrizeTable::TRanges& ranges) {
    for (std::size_t i = 0; i < ranges.size(); ++i)
        if (ranges[i].first <= value && value <= ranges[i].second) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

// --- wire helpers ---

void writeU32(COutStream& stream, std::uint32_t v) { detail::writeLE(stream, v); }

// A 4-byte count; one that the bytes left cannot hold fails the stream and
// reads as 0, before anything is allocated.
std::uint32_t readPrizeCount(CInStream& stream, std::uint64_t minElementBytes) {
    const std::uint32_t count = detail::readLE<std::uint32_t>(stream);
    return gswire::countFits(stream, count, minElementBytes) ? count : 0;
}

void writeRanges(COutStream& stream, const CPrizeTable::TRanges& ranges) {
    writeU32(stream, static_cast<std::uint32_t>(ranges.size()));
    for (const CPrizeTable::TRange& r : ranges) {
        writeU32(stream, r.first);
        writeU32(stream, r.second);
    }
}

void readRanges(CInStream& stream, CPrizeTable::TRanges& ranges) {
    const std::uint32_t count = readPrizeCount(stream, 8);
    for (std::uint32_t i = 0; i < count && !stream.hasError(); ++i) {
        CPrizeTable::TRange r;
        r.first = detail::readLE<std::uint32_t>(stream);
        r.second = detail::readLE<std::uint32_t>(stream);
        ranges.push_back(r);
    }
}

void writeTable(COutStream& stream, const CPrizeTable& table) {
    writeU32(stream, static_cast<std::uint32_t>(table.tournamentTypes.size()));
    for (std::uint32_t type : table.tournamentTypes) writeU32(stream, type);
    writeRanges(stream, table.placeRanges);
    writeRanges(stream, table.sizeRanges);
    writeU32(stream, static_cast<std::uint32_t>(table.shares.size()));
    for (const CPrizeTable::TShares& row : table.shares) {
        writeU32(stream, static_cast<std::uint32_t>(row.size()));
        for (double share : row) CSerializer<double>::instance().write(stream, &share);
    }
}

void readTable(CInStream& stream, CPrizeTable& table) {
    const std::uint32_t types = readPrizeCount(stream, 4);
    for (std::uint32_t i = 0; i < types && !stream.hasError(); ++i)
        table.tournamentTypes.push_back(detail::readLE<std::uint32_t>(stream));
    readRanges(stream, table.placeRanges);
    readRanges(stream, table.sizeRanges);
    const std::uint32_t rows = readPrizeCount(stream, 4);
    for (std::uint32_t i = 0; i < rows && !stream.hasError(); ++i) {
        const std::uint32_t count = readPrizeCount(stream, 8);
        CPrizeTable::TShares row;
        for (std::uint32_t j = 0; j < count && !stream.hasError(); ++j) {
            double share = 0.0;
            CSerializer<double>::instance().read(stream, &share);
            row.push_back(share);
        }
        table.shares.push_back(std::move(row));
    }
}

std::uint64_t tableSize(const CPrizeTable& table) {
    std::uint64_t total = 4 + 4 * static_cast<std::uint64_t>(table.tournamentTypes.size());
    total += 4 + 8 * static_cast<std::uint64_t>(table.placeRanges.size());
    total += 4 + 8 * static_cast<std::uint64_t>(table.sizeRanges.size());
    total += 4;
    for (const CPrizeTable::TShares& row : table.shares) total += 4 + 8 * static_cast<std::uint64_t>(row.size());
    return total;
}

}  // namespace

CPrizeConfig::CPrizeConfig(std::int32_t kind) : updateKind(kind) {
    tables[defaultName()] = defaultTable();
    tableNames.push_back(defaultName());
}

void CPrizeConfig::write(COutStream& stream) const {
    if (stream.m_protocolVersion >= 256) stream.writeByte(static_cast<std::uint8_t>(updateKind));
    if (updateKind == 2) return;
    writeU32(stream, static_cast<std::uint32_t>(tables.size()));
    std::size_t written = 0;
    for (const CStringUtf8& name : tableNames) {
        const auto it = tables.find(name);
        if (it == tables.end()) continue;
        CSerializer<CStringUtf8>::instance().write(stream, &name);
        writeTable(stream, it->second);
        ++written;
    }
    if (written != tables.size()) throw tvl::base::ELogicError("CPrizeConfig::write elements count mismatch");
}

void CPrizeConfig::read(CInStream& stream) {
    if (stream.m_protocolVersion >= 256) {
        std::uint8_t kind = static_cast<std::uint8_t>(updateKind);
        stream.readByte(&kind);
        if (stream.hasError()) return;
        updateKind = static_cast<std::int8_t>(kind);
        if (updateKind == 2) return;
    } else {
        updateKind = 1;
    }
    tables.clear();
    tableNames.clear();
    // name length, type count, two range counts, row count
    const std::uint32_t count = readPrizeCount(stream, 2 + 4 * 4);
    for (std::uint32_t i = 0; i < count && !stream.hasError(); ++i) {
        CStringUtf8 name;
        CSerializer<CStringUtf8>::instance().read(stream, &name);
        if (stream.hasError()) return;
        CPrizeTable table;
        readTable(stream, table);
        if (stream.hasError()) return;
        tableNames.push_back(name);
        tables.insert(std::make_pair(name, std::move(table)));  // the first table of a name stays
    }
}

std::uint64_t CPrizeConfig::size(std::uint32_t protocolVersion) const {
    std::uint64_t total = protocolVersion >= 256 ? 1 : 0;
    if (updateKind == 2) return total;
    total += 4;
    for (const CStringUtf8& name : tableNames) {
        const auto it = tables.find(name);
        if (it == tables.end()) continue;
        total += CSerializer<CStringUtf8>::instance().size(&name, protocolVersion) + tableSize(it->second);
    }
    return total;
}

CStringUtf8 CPrizeConfig::toString(std::uint32_t /*protocolVersion*/) const {
    CStringUtf8 out("CPrizeConfig(");
    if (updateKind == 1) {
        for (const auto& entry : tables) {
            out += "(";
            out += entry.first;
            out += " placeRanges=";
            out += CStringUtf8::fromUInt64(entry.second.placeRanges.size(), 10);
            out += ", sizeRanges=";
            out += CStringUtf8::fromUInt64(entry.second.sizeRanges.size(), 10);
            out += ", tournamentTypes=";
            out += CStringUtf8::fromUInt64(entry.second.tournamentTypes.size(), 10);
            out += ")";
        }
    }
    out += ")";
    return out;
}

bool CPrizeConfig::operator==(const CPrizeConfig& other) const {
    return updateKind == other.updateKind && tables == other.tables && tableNames == other.tableNames;
}

CPrizeTable CPrizeConfig::getPrizeTable(const CStringUtf8& name) const {
    auto it = tables.find(name);
    if (it == tables.end()) it = tables.find(defaultName());
    return it == tables.end() ? CPrizeTable() : it->second;
}

bool CPrizeConfig::hasPrizeTable(const CStringUtf8& name) const {
    return name.empty() || tables.find(name) != tables.end();
}

std::vector<CStringUtf8> CPrizeConfig::getPrizeTableNames() const { return tableNames; }

void CPrizeConfig::getPrizeTableNames(std::uint32_t tournamentType, std::vector<CStringUtf8>& names) const {
    if (tournamentType == kAllTournamentTypes) {
        names = tableNames;
        return;
    }
    for (const auto& entry : tables) {
        const std::vector<std::uint32_t>& types = entry.second.tournamentTypes;
        if (types.empty() || std::find(types.begin(), types.end(), tournamentType) != types.end())
            names.push_back(entry.first);
    }
}

std::size_t CPrizeConfig::findRangeIndex(std::uint32_t value, const CPrizeTable::TRanges& ranges) {
    const std::ptrdiff_t index = rangeHolding(value, ranges);
    return index < 0 ? 0 : static_cast<std::size_t>(index);
}

CPrizeTable::TRanges CPrizeConfig::getPlaceRanges(const CTournamentInfo& tournament) const {
    return getPrizeTable(tournament.prizeTableName).placeRanges;
}

CPrizeTable::TRanges CPrizeConfig::getSizeRanges(const CTournamentInfo& tournament) const {
    return getPrizeTable(tournament.prizeTableName).sizeRanges;
}

CPrizeTable::TShares CPrizeConfig::sharesFor(const CPrizeTable& table, std::uint32_t players) {
    const std::size_t index = findRangeIndex(players, table.sizeRanges);
    return index < table.shares.size() ? table.shares[index] : CPrizeTable::TShares();
}

CPrizeTable::TShares CPrizeConfig::getShares(const CTournamentInfo& tournament, std::uint32_t players) const {
    return sharesFor(getPrizeTable(tournament.prizeTableName), players);
}

std::uint32_t CPrizeConfig::getNumPrizePlaces(const CTournamentInfo& tournament, std::uint32_t players) const {
    switch (tournament.prizeDistribution) {
        case 'D':
        case 'F': return players / 2;
        case 'S': return std::min<std::uint32_t>(players, 3);
        case 'W': return 1;
        case 'T': {
            const CPrizeTable table = getPrizeTable(tournament.prizeTableName);
            const CPrizeTable::TShares row = sharesFor(table, players);
            if (row.empty()) return 0;
            std::size_t k = 0;
            if (row[0] > 0) {
                while (k + 1 < row.size() && row[k + 1] > 0) ++k;
            }
            if (k >= table.placeRanges.size()) return 0;
            return static_cast<std::uint32_t>(table.placeRanges[k].second + 1u);
        }
        default: return 0;
    }
}

double CPrizeConfig::averageShare(const CPrizeTable& table, std::uint32_t from, std::uint32_t to,
                                  std::uint32_t players) {
    if (from > to) return 0.0;
    const CPrizeTable::TShares row = sharesFor(table, players);
    double sum = 0.0;
    std::uint64_t place = from;
    while (place <= to) {
        const std::ptrdiff_t index = rangeHolding(static_cast<std::uint32_t>(place), table.placeRanges);
        std::uint64_t last;
        double share = 0.0;
        if (index < 0) {
            // A place no range holds is paid nothing; go on at the next range.
            last = to;
            for (const CPrizeTable::TRange& r : table.placeRanges)
                if (r.first > place && r.first - 1u < last) last = r.first - 1u;
        } else {
            share = shareAt(row, static_cast<std::size_t>(index));
            last = std::min<std::uint64_t>(table.placeRanges[static_cast<std::size_t>(index)].second, to);
        }
        if (share == 0.0) {
            place = last + 1;
            continue;
        }
        // Each place of the range adds the share; a very long run is added in
        // one step so that an open range cannot hold the loop for long.
        const std::uint64_t run = last - place + 1;
        if (run > 4096) {
            sum += share * static_cast<double>(run);
            place = last + 1;
        } else {
            for (; place <= last; ++place) sum += share;
        }
    }
    return sum / static_cast<double>(static_cast<std::uint64_t>(to) - from + 1);
}

double CPrizeConfig::getAverageShare(const CTournamentInfo& tournament, std::uint32_t from, std::uint32_t to,
                                     std::uint32_t players) const {
    return averageShare(getPrizeTable(tournament.prizeTableName), from, to, players);
}

double CPrizeConfig::totalShare(const CPrizeTable& table, std::uint32_t players) {
    const CPrizeTable::TShares row = sharesFor(table, players);
    double sum = 0.0;
    for (std::size_t i = 0; i < table.placeRanges.size(); ++i)
        sum += static_cast<double>(rangeLength(table.placeRanges[i])) * shareAt(row, i);
    return std::fabs(sum - 1.0) < 1e-6 ? 1.0 : sum;
}

double CPrizeConfig::getTotalShare(const CTournamentInfo& tournament, std::uint32_t players) const {
    return totalShare(getPrizeTable(tournament.prizeTableName), players);
}

bool CPrizeConfig::isTotalShareComplete(const CTournamentInfo& tournament, std::uint32_t players) const {
    return std::fabs(getTotalShare(tournament, players) - 1.0) < 1e-6;
}

std::uint32_t CPrizeConfig::getPlayersForPlaces(const CTournamentInfo& tournament, std::uint32_t places) const {
    const CPrizeTable table = getPrizeTable(tournament.prizeTableName);
    if (table.sizeRanges.empty()) return 1;
    for (std::size_t i = 0; i < table.sizeRanges.size(); ++i) {
        const CPrizeTable::TShares row = i < table.shares.size() ? table.shares[i] : CPrizeTable::TShares();
        std::uint64_t paid = 0;
        for (std::size_t j = 0; j < table.placeRanges.size(); ++j)
            if (shareAt(row, j) > 0) paid += rangeLength(table.placeRanges[j]);
        if (paid >= places) return table.sizeRanges[i].first;
    }
    return table.sizeRanges.back().first;
}

std::uint32_t CPrizeConfig::getParticipatingPlayers(const CTournamentInfo& tournament) {
    const std::int64_t entries = tournament.TT == 'G' ? tournament.maxPl : tournament.numEntries;
    const std::int64_t players = entries - static_cast<std::int64_t>(tournament.numPlayersNotParticipated) -
                                 static_cast<std::int64_t>(tournament.numPlayersKicked);
    return static_cast<std::uint32_t>(std::max<std::int64_t>(players, 0));
}

}  // namespace Poker
