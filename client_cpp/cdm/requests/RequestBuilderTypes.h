#pragma once

// Names that the request builders' declarations (RequestBuilders.inc, inside
// the model's class) use beyond what the model's header already knows.

#include <cstdint>
#include <set>
#include <vector>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
class CChatMessageInfo;
class CClubUnionInfo;
class CPlayerInfoForTableHistory;
class CPlayerOptionInfo;
class CTableInfo;
class CTournamentInfoEx;
}  // namespace Poker
