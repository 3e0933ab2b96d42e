#pragma once

// The short names of keys in hot-key texts ("Ctrl+F5"), by Windows
// virtual-key code.

#include <cstdint>
#include <unordered_map>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace utils {

class CKeyNames {
public:
    CKeyNames();
    // The key's name; empty for a code without one (Tab, for example).
    tvl::base::CStringUtf8 getKeyName(std::uint32_t code) const;

private:
    std::unordered_map<std::int32_t, tvl::base::CStringUtf8> m_names;
};

}  // namespace utils
}  // namespace Poker
