#pragma once

// The player's favourite seat per table size and favourite tables, kept as
// the texts of the server options "FavoriteSeat" ("6:2 9:5") and
// "FavoriteTable" ("12;40").

#include <cstdint>
#include <map>
#include <set>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cc {

class CFavoriteSeats {
public:
    // Seat 255 removes the size.
    void set(std::int32_t size, std::uint32_t seat);
    std::uint32_t seatFor(std::int32_t size) const;
    tvl::base::CStringUtf8 toText() const;
    // An empty text reads the global settings key "FavoriteSeat" instead.
    void fromText(const tvl::base::CStringUtf8& text);

    // The same under the names the lobby and table forms use.
    void load(const tvl::base::CStringUtf8& text) { fromText(text); }
    tvl::base::CStringUtf8 toString() const { return toText(); }
    std::uint32_t getSeat(std::int32_t size) const { return seatFor(size); }
    void setSeat(std::int32_t size, std::uint32_t seat) { set(size, seat); }

private:
    std::map<std::int32_t, std::uint32_t> m_seats;
};

class CFavoriteTables {
public:
    void add(std::uint32_t id);
    void remove(std::uint32_t id) { m_ids.erase(id); }
    bool contains(std::uint32_t id) const { return m_ids.count(id) != 0; }
    tvl::base::CStringUtf8 toText() const;
    // An empty text reads the global settings key "FavoriteTable" instead.
    void fromText(const tvl::base::CStringUtf8& text);

    void load(const tvl::base::CStringUtf8& text) { fromText(text); }
    tvl::base::CStringUtf8 toString() const { return toText(); }

private:
    std::set<std::uint32_t> m_ids;
};

}  // namespace cc
}  // namespace Poker
