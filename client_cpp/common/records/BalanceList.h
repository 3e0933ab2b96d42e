#pragma once

// Balances by money type, as clubs, unions and club table players carry
// them: the wire form and the text form they share.

#include <cstdint>
#include <unordered_map>

#include "common/protocol/Stream.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

// Money type -> amount. Only the money type's low byte travels; entries
// travel in the map's own order, which carries no meaning.
typedef std::unordered_map<std::int32_t, long long> TBalanceList;

namespace balancelist {
// A 4-byte count, then per entry the money type's byte and the amount.
void write(COutStream& stream, const TBalanceList& list);
// Empties the list, then reads; a repeated money type keeps its last amount.
// A count the remaining bytes cannot hold fails the stream.
void read(CInStream& stream, TBalanceList& list);
std::uint64_t size(const TBalanceList& list);
// `label`, the entry count, and when there are entries a line feed and one
// line per entry: "[n] (money type key, amount)".
void appendText(tvl::base::CStringUtf8& out, const char* label, const TBalanceList& list);
}  // namespace balancelist

}  // namespace Poker
