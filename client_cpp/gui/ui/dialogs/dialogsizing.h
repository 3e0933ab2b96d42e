#pragma once

// Choosing the size a form is shown at from its skin node: size templates,
// sizes per aspect ratio and numbered candidate sizes. Kept apart from the
// dialog so that the choice can be made and checked without a window.

#include <cstdint>

#include "scl/base/sclposition.h"
#include "tvl/Core/StringUtf8.h"
#include "tvl/Xml/Xml.h"

namespace Poker {
namespace gui {

class CResLoader;

struct CDialogSizeInput {
    tvl::base::xml::CXmlElem formNode;  // the form's node (must not be null)
    scl::CSize available;               // screen area available to the window
    scl::CSize fullScreen;              // whole screen
    std::int32_t frameWidth = -1;       // frame minus client; -1 when the window does not exist
    std::int32_t frameHeight = -1;
    bool borderless = false;
    bool phone = false;
    bool tablet = false;
    std::int32_t aspectVariant = 0;  // the loader's aspect-ratio variant
    scl::CSize originalSize;
};

struct CDialogSizeResult {
    bool sizeChosen = false;  // true when the shown size differs from the design size
    scl::CSize shownSize;     // the size the form is shown at
    scl::CSize minimumSize;   // the minimum size, possibly adjusted
};

// `minimumSize` is the form's minimum from "min-size" (or the design size);
// `hasMinSizeNode` says whether the skin gave "min-size". The template lists
// are read through `loader`. Raises what the skin reading raises.
CDialogSizeResult chooseDialogSize(const CResLoader& loader, const CDialogSizeInput& input,
                                   const scl::CSize& minimumSize, bool hasMinSizeNode);

// The nearest integer, halves away from zero.
std::int32_t roundHalfAway(double value);

}  // namespace gui
}  // namespace Poker
