#pragma once

// The permissions a player holds before the server has sent any: fixed lists
// by kind. The client asks for kind 0; id 91 is the permission to chat.

#include <cstdint>
#include <vector>

namespace Poker {

// The list of the kind (kinds 2 and 12, and 3 and 13, share a list; any
// other kind than 0, 2, 3, 12, 13 has an empty one). The reference stays
// valid for the life of the program.
const std::vector<std::uint32_t>& getDefaultPermissions(std::int32_t kind);

}  // namespace Poker
