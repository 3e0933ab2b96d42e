#pragma once

// The room's prize tables: for each named table, the groups of finishing
// places paid alike, the player-count ranges that each select one row of
// shares, the tournament types it serves, and per row the fraction of the
// prize pool that one place of each group gets. An update kind of 2 means the
// client's copy is current: nothing else travels.

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "common/protocol/Serializable.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CTournamentInfo;

struct CPrizeTable {
    // (first, last), both included; kOpenEnd as last: no upper bound.
    typedef std::pair<std::uint32_t, std::uint32_t> TRange;
    typedef std::vector<TRange> TRanges;
    typedef std::vector<double> TShares;

    static constexpr std::uint32_t kOpenEnd = 0xFFFFFFFFu;

    std::vector<std::uint32_t> tournamentTypes;  // empty: every type
    TRanges placeRanges;
    TRanges sizeRanges;
    std::vector<TShares> shares;  // one row per size range, one share per place range

    bool operator==(const CPrizeTable& o) const {
        return tournamentTypes == o.tournamentTypes && placeRanges == o.placeRanges && sizeRanges == o.sizeRanges &&
               shares == o.shares;
    }
    bool operator!=(const CPrizeTable& o) const { return !(*this == o); }
};

class CPrizeConfig : public ISerializable {
public:
    typedef std::map<tvl::base::CStringUtf8, CPrizeTable> TTables;
    static const std::uint32_t kAllTournamentTypes = 0xFFFFFFFFu;

    // Holds the built-in table "Default".
    explicit CPrizeConfig(std::int32_t updateKind = 1);

    std::int32_t updateKind;
    TTables tables;
    std::vector<tvl::base::CStringUtf8> tableNames;  // the order in which tables travel

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    bool operator==(const CPrizeConfig& other) const;
    bool operator!=(const CPrizeConfig& other) const { return !(*this == other); }

    // The table of that name, else "Default", else an empty table.
    CPrizeTable getPrizeTable(const tvl::base::CStringUtf8& name) const;
    bool hasPrizeTable(const tvl::base::CStringUtf8& name) const;
    std::vector<tvl::base::CStringUtf8> getPrizeTableNames() const;
    // kAllTournamentTypes: `names` becomes every name; otherwise the names of
    // the tables serving that type are appended in name order.
    void getPrizeTableNames(std::uint32_t tournamentType, std::vector<tvl::base::CStringUtf8>& names) const;
    // The index of the first range holding the value; 0 when none does.
    static std::size_t findRangeIndex(std::uint32_t value, const CPrizeTable::TRanges& ranges);

    CPrizeTable::TRanges getPlaceRanges(const CTournamentInfo& tournament) const;
    CPrizeTable::TRanges getSizeRanges(const CTournamentInfo& tournament) const;
    CPrizeTable::TShares getShares(const CTournamentInfo& tournament, std::uint32_t players) const;
    std::uint32_t getNumPrizePlaces(const CTournamentInfo& tournament, std::uint32_t players) const;
    double getAverageShare(const CTournamentInfo& tournament, std::uint32_t from, std::uint32_t to,
                           std::uint32_t players) const;
    double getTotalShare(const CTournamentInfo& tournament, std::uint32_t players) const;
    bool isTotalShareComplete(const CTournamentInfo& tournament, std::uint32_t players) const;
    std::uint32_t getPlayersForPlaces(const CTournamentInfo& tournament, std::uint32_t places) const;
    // The entries (seats of a sit-and-go) less those that did not take part
    // or were removed; never below 0.
    static std::uint32_t getParticipatingPlayers(const CTournamentInfo& tournament);

    // The same look-ups on a given table.
    static CPrizeTable::TShares sharesFor(const CPrizeTable& table, std::uint32_t players);
    static double averageShare(const CPrizeTable& table, std::uint32_t from, std::uint32_t to, std::uint32_t players);
    static double totalShare(const CPrizeTable& table, std::uint32_t players);
};

}  // namespace Poker
