#pragma once

// Colour words of the toolkit: red in bits 0-7, green 8-15, blue 16-23 and
// alpha 24-31; where a colour is optional, alpha 0 means no colour.

#include <cstdint>

#include "tvl/Core/StringUtf8.h"

class QColor;

namespace Poker {
namespace scl {

QColor toQColor(std::uint32_t colour);
std::uint32_t fromQColor(const QColor& colour);

}  // namespace scl

namespace utils {

// "rgba( r, g, b, a )" with the alpha as a fraction of 255 written like
// printf "%0.13g" (1 for opaque), or "rgb( r, g, b )" without alpha.
tvl::base::CStringUtf8 colorToCss(std::uint32_t colour, bool withAlpha);
// "#RRGGBB", or "#AARRGGBB" with alpha, in upper-case hexadecimal digits.
tvl::base::CStringUtf8 colorToHexString(std::uint32_t colour, bool withAlpha);

}  // namespace utils
}  // namespace Poker
