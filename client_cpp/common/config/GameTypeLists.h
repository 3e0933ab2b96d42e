#pragma once

// The ordered lists of the game types that this product offers, grouped as
// the lobby groups them, built from the game switches of the product
// configuration. A list that comes out empty is built again on the next call;
// once it holds a game type it never changes. The lists have no lock: call
// these from the GUI thread only.

#include <cstdint>
#include <vector>

namespace Poker {
namespace common {

const std::vector<std::int32_t>& getEnabledHoldemGameTypes();
const std::vector<std::int32_t>& getEnabledOmahaGameTypes();
const std::vector<std::int32_t>& getEnabledStudGameTypes();
const std::vector<std::int32_t>& getEnabledDrawGameTypes();
const std::vector<std::int32_t>& getEnabledChineseGameTypes();
const std::vector<std::int32_t>& getEnabledChineseAndHoldemVariantGameTypes();
const std::vector<std::int32_t>& getEnabledStudDrawAndVariantGameTypes();
const std::vector<std::int32_t>& getEnabledRummyGameTypes();
const std::vector<std::int32_t>& getEnabledGameTypes();
const std::vector<std::int32_t>& getEnabledSelectableGameTypes();
const std::vector<std::int32_t>& getEnabledHoldemOmahaStudDrawGameTypes();

bool isEnabledHoldemGameType(std::int32_t gameType);
bool isEnabledOmahaGameType(std::int32_t gameType);
bool isEnabledStudGameType(std::int32_t gameType);
bool isEnabledDrawGameType(std::int32_t gameType);
bool isEnabledChineseAndHoldemVariantGameType(std::int32_t gameType);
bool isEnabledStudDrawAndVariantGameType(std::int32_t gameType);
bool isEnabledRummyGameType(std::int32_t gameType);
bool isEnabledGameType(std::int32_t gameType);
bool isEnabledHoldemOmahaStudDrawGameType(std::int32_t gameType);

// The six Chinese poker game types, whatever the switches say.
bool isChineseGameType(std::int32_t gameType);

}  // namespace common
}  // namespace Poker
