#pragma once

// Small records beside the tournament records: one translated text of a
// translation set, the notice that a tournament entry was seated at a table,
// and the text form of a mixed-game table's games ("72 70 100;79 80 200":
// game type, pot type and low bet per game).

#include <cstdint>
#include <vector>

#include "common/protocol/Holder.h"
#include "common/records/RecordFields.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CTranslation : public CDeclaredRecord<CTranslation> {
public:
    tvl::base::CStringUtf8 key;
    tvl::base::CStringUtf8 value;

    static const CRecordLayout& layout();

    bool operator==(const CTranslation& other) const { return declaredEquals(other); }
    bool operator!=(const CTranslation& other) const { return !declaredEquals(other); }
};

class CTournamentPlayerSeatedDown : public CDeclaredRecord<CTournamentPlayerSeatedDown> {
public:
    CTournamentPlayerSeatedDown() = default;
    CTournamentPlayerSeatedDown(std::uint32_t tableId_, std::uint32_t playerId_, std::uint64_t playerEntryIdx_)
        : tableId(tableId_), playerId(playerId_), playerEntryIdx(playerEntryIdx_) {}

    std::uint32_t tableId = 0;
    std::uint32_t playerId = 0;
    std::uint64_t playerEntryIdx = 0;  // one byte on the wire
    std::uint32_t skinId = 0;

    static const CRecordLayout& layout();

    bool operator==(const CTournamentPlayerSeatedDown& other) const { return declaredEquals(other); }
    bool operator!=(const CTournamentPlayerSeatedDown& other) const { return !declaredEquals(other); }
};

// One game of a mixed-game rotation. The configuration of mixed games builds
// its entries from XML; a table's own parameter text fills the first three.
struct CMixedGameEntry {
    std::int32_t gameType = 0;
    std::int32_t potType = 'F';
    long long lowBet = 0;
    bool allinOrFold = false;
    bool straddle = false;
    std::uint32_t numRestraddle = 0;
    char runItTwiceMode = '_';

    bool operator==(const CMixedGameEntry& o) const {
        return gameType == o.gameType && potType == o.potType && lowBet == o.lowBet && allinOrFold == o.allinOrFold &&
               straddle == o.straddle && numRestraddle == o.numRestraddle && runItTwiceMode == o.runItTwiceMode;
    }
};

// Empties `entries` and fills them from the text. False on the first number
// that does not convert (the entries before it stay); a trailing group of
// fewer than three numbers is ignored.
bool parseMixedGameParameters(const tvl::base::CStringUtf8& text, std::vector<CMixedGameEntry>& entries);

// The text of three parallel lists, as long as the shortest of them.
tvl::base::CStringUtf8 formatMixedGameParameters(const std::vector<std::int32_t>& gameTypes,
                                                 const std::vector<std::int32_t>& potTypes,
                                                 const std::vector<long long>& lowBets);
tvl::base::CStringUtf8 formatMixedGameParameters(const CVecHolder<int, CListSpecificSerializer<int>>& gameTypes,
                                                 const CVecHolder<int, CListSpecificSerializer<int>>& potTypes,
                                                 const CVecHolder<long long, CListSpecificSerializer<long long>>& lowBets);

}  // namespace Poker
