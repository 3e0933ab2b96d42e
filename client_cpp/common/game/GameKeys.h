#pragma once

// Text keys of the enumerations that the game states print: game types, pot
// types, player actions and animation-event kinds. A value without a key
// prints as "default", as the display-text converters answer for it.

#include <cstdint>

namespace Poker {

const char* gameTypeKey(std::int64_t gameType);
const char* potTypeKey(std::int64_t potType);
const char* playerActionKey(std::int64_t action);
const char* animationTypeKey(std::int64_t type);

}  // namespace Poker
