#include "scl/base/sclcolor.h"

#include <cstdio>

#include <QtGui/QColor>

namespace Poker {
namespace scl {

QColor toQColor(std::uint32_t colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF), static_cast<int>((colour >> 24) & 0xFF));
}

std::uint32_t fromQColor(const QColor& colour) {
    return static_cast<std::uint32_t>(colour.red()) | (static_cast<std::uint32_t>(colour.green()) << 8) |
           (static_cast<std::uint32_t>(colour.blue()) << 16) | (static_cast<std::uint32_t>(colour.alpha()) << 24);
}

}  // namespace scl

namespace utils {

tvl::base::CStringUtf8 colorToCss(std::uint32_t colour, bool withAlpha) {
    char text[96];
    const unsigned red = colour & 0xFF;
    const unsigned green = (colour >> 8) & 0xFF;
    const unsigned blue = (colour >> 16) & 0xFF;
    if (withAlpha)
        std::snprintf(text, sizeof text, "rgba( %u, %u, %u, %0.13g )", red, green, blue,
                      static_cast<double>((colour >> 24) & 0xFF) / 255.0);
    else
        std::snprintf(text, sizeof text, "rgb( %u, %u, %u )", red, green, blue);
    return tvl::base::CStringUtf8(text);
}

tvl::base::CStringUtf8 colorToHexString(std::uint32_t colour, bool withAlpha) {
    char text[16];
    const unsigned red = colour & 0xFF;
    const unsigned green = (colour >> 8) & 0xFF;
    const unsigned blue = (colour >> 16) & 0xFF;
    if (withAlpha)
        std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", (colour >> 24) & 0xFF, red, green, blue);
    else
        std::snprintf(text, sizeof text, "#%02X%02X%02X", red, green, blue);
    return tvl::base::CStringUtf8(text);
}

}  // namespace utils
}  // namespace Poker
