#pragma once

// The families of poker games the poker table window tells apart, by game
// type id. One table holds every family; the window asks it by name.

#include <cstdint>

namespace Poker {
namespace forms {

enum class EPokerGameFamily {
    Chinese,    // the Chinese-poker games
    Blinds,     // games played with blinds rather than antes only
    Community,  // games with board cards shared by all
    SplitPot,   // high-low games
    Draw,       // games with a draw
    Telesina,   // the telesina family
};

bool isGameOfFamily(EPokerGameFamily family, std::int32_t gameType);

constexpr std::int32_t kPineappleHoldemGameType = 74;
constexpr std::int32_t kTurkishGameType = 75;
constexpr std::int32_t kMixedGameType = 35;
constexpr std::int32_t kClassicChineseGameType = 78;
// The game ante type of a table that plays with antes only.
constexpr std::int32_t kAnteOnlyTable = 'D';

// Bits of the table record's flags word that the poker window reads.
constexpr std::uint32_t kTableFlagStraddle = 0x20;
constexpr std::uint32_t kTableFlagFastFold = 0x100;
constexpr std::uint32_t kTableFlagWaitBBHelpOff = 0x400;
constexpr std::uint32_t kTableFlagInsurance = 0x4000;
// The seat index of a game state that names no seat.
constexpr std::uint64_t kNoSeatIndex = 255;

}  // namespace forms
}  // namespace Poker
