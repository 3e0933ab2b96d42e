#pragma once

// Keys of the enumeration codes that record texts print ("gt.holdem",
// "mt.tour", "at.none"). The configuration layer owns the value-text
// converters and installs a resolver at start-up so that records print what
// those converters hold (the money types follow the server's currency list);
// until then, and in programs without the configuration layer, the built-in
// tables below answer. A code without an entry gives "default".

#include <cstdint>

#include "tvl/Core/StringUtf8.h"

namespace Poker {

enum class EKeyTable : std::uint8_t {
    MoneyType,
    GameType,
    PotType,
    GameSpeed,
    TournamentType,
    TournamentState,
    PrizeDistribution,
    AnimationType,
    PlayerAction,
    MoneyTransactionType,
    ClubTransferOption,
    PlayerFeatureType,
    ClubFeatureType,
};

// Answers the key of a code; must answer "default" for a code it does not know.
typedef tvl::base::CStringUtf8 (*TRecordKeyResolver)(EKeyTable table, std::int32_t code);

// Installs a resolver (null restores the built-in tables). Thread-safe.
void setRecordKeyResolver(TRecordKeyResolver resolver);

tvl::base::CStringUtf8 recordKey(EKeyTable table, std::int32_t code);
// The built-in tables alone, whatever resolver is installed.
const char* builtInRecordKey(EKeyTable table, std::int32_t code);

}  // namespace Poker
