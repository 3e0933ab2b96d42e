#pragma once

// The room's blind-level tables: named lists of levels, each a stake and an
// ante, and the geometric rule of tournaments that compute their levels from
// a start stake and a factor instead of naming a table. An update kind of 2
// means the client's copy is current: nothing else travels.

#include <cstdint>
#include <vector>

#include "common/protocol/Serializable.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CTournamentInfoEx;

class CLevelsConfig : public ISerializable {
public:
    struct CLevel {
        long long stake = 0;
        long long ante = 0;
        bool operator==(const CLevel& o) const { return stake == o.stake && ante == o.ante; }
        bool operator!=(const CLevel& o) const { return !(*this == o); }
    };
    typedef std::vector<CLevel> TLevels;

    struct CLevelTable {
        tvl::base::CStringUtf8 name;
        TLevels levels;
        bool operator==(const CLevelTable& o) const { return name == o.name && levels == o.levels; }
        bool operator!=(const CLevelTable& o) const { return !(*this == o); }
    };

    // The name of the built-in table, also the default level table of a
    // tournament.
    static const tvl::base::CStringUtf8& defaultTableName();

    explicit CLevelsConfig(std::int32_t updateKind = 1);

    std::int32_t updateKind;
    std::vector<CLevelTable> levelTables;

    // Holds only the built-in table "Default".
    void resetToDefault();

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    bool operator==(const CLevelsConfig& other) const;
    bool operator!=(const CLevelsConfig& other) const { return !(*this == other); }

    void getLevelTableNames(std::vector<tvl::base::CStringUtf8>& names) const;
    // The levels of the first table of that name, else of the first table
    // "Default", else none.
    TLevels findLevels(const tvl::base::CStringUtf8& name) const;
    // The level of that index (the last one beyond the list); throws
    // tvl::base::ELogicError when findLevels gives no level.
    CLevel levelStakes(std::uint32_t levelIndex, const tvl::base::CStringUtf8& name) const;

    // The geometric rule: the values start, start*factor, ... up to and
    // including the first that reaches limit; each level's stake is half its
    // value, its ante 0.
    static std::uint32_t computedLevelCount(long long start, std::uint32_t factor, long long limit);
    static long long computedLevelStake(std::uint32_t levelIndex, long long start, std::uint32_t factor,
                                        long long limit);
    static TLevels computedLevels(long long start, std::uint32_t factor, long long limit);

    // The tournament's table when its level start stake and factor are both
    // 0, else the geometric rule up to its total starting chips.
    CLevel levelStakes(std::uint32_t levelIndex, const CTournamentInfoEx& tournament) const;
    std::uint32_t levelCount(const CTournamentInfoEx& tournament) const;
    TLevels levels(const CTournamentInfoEx& tournament) const;
};

}  // namespace Poker
