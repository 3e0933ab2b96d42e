#pragma once

// One note that the player keeps about another player, and its XML form as
// the value of the server option "player_note_<id>".

#include <cstdint>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cc {

struct CPlayerNote {
    std::uint32_t playerId = 0;
    tvl::base::CStringUtf8 nick;
    tvl::base::CStringUtf8 note;
    tvl::base::CStringUtf8 modified;
    bool dirty = false;
    std::int32_t unconfirmedUploads = 0;

    static const char* const kKeyPrefix;  // "player_note_"
    tvl::base::CStringUtf8 optionKey() const;
    // <player-note id="…" nick="…" note="…" modified="…"/>, every value escaped.
    tvl::base::CStringUtf8 toXml() const;
    // Raises tvl::base::EException for a text that is no such element.
    void fromXml(const tvl::base::CStringUtf8& text);
    // The player id of an option key; 0 for another key or a bad number.
    static std::uint32_t playerIdOfKey(const tvl::base::CStringUtf8& key);
};

}  // namespace cc
}  // namespace Poker
