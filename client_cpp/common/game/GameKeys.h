#pragma once

// Text keys of the enumerations that the game states print: game types, pot
// types, player actions and animation-event kinds; the records' built-in key
// tables answer from these too. A value without a key prints as "default",
// as the display-text converters answer for it.

#include <cstdint>
#include <string>

namespace Poker {

const char* gameTypeKey(std::int64_t gameType);
const char* potTypeKey(std::int64_t potType);
const char* playerActionKey(std::int64_t action);
const char* animationTypeKey(std::int64_t type);

// A one-character code (game type, money type, ...) as text that is always
// valid UTF-8, so that a trace or message built from it can never fail:
// 1..127 as that character, 0 as "\0", anything else as "\xNN" of its low
// byte.
std::string codeCharText(std::uint32_t code);

}  // namespace Poker
