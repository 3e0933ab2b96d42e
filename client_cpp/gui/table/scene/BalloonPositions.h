#pragma once

// Where a seat shows the balloon of a player's action: read from a player
// seat description of the table skin's players section, one place per player
// action (a container of "balloon" elements) or one place for every action
// (a single item element, kept under action 0).

#include <cstdint>
#include <map>

#include "scl/base/sclposition.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace gui {
class CResLoader;
class CTableGraphicsDataBase;

// Balloon places by player action.
using CBalloonPositions = std::map<std::int32_t, scl::CPosition>;

struct CBalloonContext {
    const CResLoader& loader;
    // Chooses the game-specific names.
    const CTableGraphicsDataBase& data;
    // The player element's path with its id predicate.
    tvl::base::CStringUtf8 playerPath;
    // Whether the description starts as a copy of a template, and the
    // template element's path.
    bool hasTemplate = false;
    tvl::base::CStringUtf8 templatePath;
    CBalloonPositions& balloons;
};

// The player action of a key such as "pa.fold" in the player-action
// converter; 0 for an unknown key.
std::int32_t playerActionOfKey(const tvl::base::CStringUtf8& key);

// Fills the context's map from the container (e.g. "infoballoons") or, when
// the description has none, the single item (e.g. "infoballoon"); a
// description made from a template takes the template's when it has neither.
// A balloon whose place does not parse is skipped; a later balloon of an
// action replaces an earlier one.
void loadBalloonPositions(CBalloonContext& context, const tvl::base::CStringUtf8& container,
                          const tvl::base::CStringUtf8& item);

}  // namespace gui
}  // namespace Poker
