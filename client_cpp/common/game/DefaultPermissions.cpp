#include "common/game/DefaultPermissions.h"

namespace Poker {

namespace detail_default_permissions {

const std::vector<std::uint32_t> kPlayer = {1,   2,   3,   4,   5,   31,  32,  33,  34,  35,  91,  94,
                                            101, 102, 103, 104, 105, 106, 107, 109, 110, 111, 112, 113,
                                            114, 120, 121, 122, 123, 124, 125, 126, 127, 128};
const std::vector<std::uint32_t> kClub = {1001, 1002, 1003, 1007, 1008, 1009, 1010};
const std::vector<std::uint32_t> kUnion = {2001, 2002, 2003, 2005, 2006, 2007};
const std::vector<std::uint32_t> kNone;

}  // namespace detail_default_permissions

const std::vector<std::uint32_t>& getDefaultPermissions(std::int32_t kind) {
    switch (kind) {
        case 0: return detail_default_permissions::kPlayer;
        case 2: case 12: return detail_default_permissions::kClub;
        case 3: case 13: return detail_default_permissions::kUnion;
        default: return detail_default_permissions::kNone;
    }
}

}  // namespace Poker
