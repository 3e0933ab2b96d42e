#include "gui/ui/dialogs/dialogsizing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "gui/base/guiresloader.h"
#include "tvl/Core/Exception.h"

namespace Poker {
namespace gui {

using tvl::base::CStringUtf8;
using tvl::base::xml::CXmlElem;

namespace detail_sizing {

// A size node is read from its child "pos" when it has one, else from the
// node itself; only width and height matter here.
scl::CPosition sizeOf(const CXmlElem& node) {
    if (node.isNull()) return scl::CPosition();
    const CXmlElem pos = node.findChild("pos");
    return CResLoader::parsePositionNode(pos.isNull() ? node : pos);
}

bool hasExplicitSize(const scl::CPosition& position) { return position.widthSet && position.heightSet; }

bool smallerInEitherSide(const scl::CSize& a, const scl::CSize& b) { return a.width < b.width || a.height < b.height; }

double ratioFor(std::int32_t variant, bool phone) {
    // The 16x9 class of phones is slightly narrower than 16 / 9.
    if (variant == 4 && phone) return 1.775;
    return CResLoader::aspectRatioValue(variant);
}

scl::CSize scaledArea(std::int32_t width, std::int32_t height, double factor) {
    return scl::CPosition(0, 0, width, height).scaled(true, factor).getSize();
}

double parseFactor(const CXmlElem& node) { return node.attribute("screen-area-factor").asFloat(); }

CDialogSizeResult templateWay(const CResLoader& loader, const CDialogSizeInput& in, std::int32_t ew, std::int32_t eh,
                              scl::CSize minimum, bool hasMinSizeNode) {
    CDialogSizeResult result;
    const CStringUtf8 id = in.formNode.findChild("default-size-template").attribute("id").text();
    CStringUtf8 listPath;
    if (in.phone && loader.hasNode("/default-size-desktop-xphone")) listPath = "/default-size-desktop-xphone";
    else if (in.tablet && !in.phone && loader.hasNode("/default-size-desktop")) listPath = "/default-size-desktop";
    else listPath = in.phone ? "/default-size-xphone" : "/default-size";
    const CXmlElem list = loader.hasNode(listPath) ? loader.getNode(listPath) : CXmlElem();
    const CXmlElem tmpl = list.isNull() ? CXmlElem() : list.findChild("template", "id", id);
    if (tmpl.isNull()) {
        throw tvl::base::xml::EElementNotFound(CStringUtf8("CXmlElem: default-size-template node '") + id +
                                               "' not found!");
    }
    std::int32_t w = in.available.width;
    std::int32_t h = in.available.height;
    const CXmlElem original = tmpl.findChild("original-size");
    if (!original.isNull() && original.hasAttribute("orientation")) {
        const CStringUtf8 orientation = original.attribute("orientation").text();
        const bool turn = (orientation == CStringUtf8("portrait") && in.available.width > in.available.height) ||
                          (orientation == CStringUtf8("landscape") && in.available.width < in.available.height);
        if (turn) {
            if (h > w) h = roundHalfAway(static_cast<double>(w) / h * w);
            else if (w > h) w = roundHalfAway(static_cast<double>(h) / w * h);
        }
    }
    const bool saveProportions = tmpl.hasAttribute("save-proportions") && tmpl.attribute("save-proportions").toBool();
    w -= ew;
    h -= eh;
    if (w > 0 && h > 0) {
        if (in.aspectVariant == 0) {
            const scl::CSize full = in.fullScreen;
            if ((w != full.width || h != full.height) && full.width > 0 && full.height > 0) {
                if (static_cast<double>(full.width) / w > static_cast<double>(full.height) / h)
                    h = roundHalfAway(static_cast<double>(full.height) / full.width * w);
                else
                    w = roundHalfAway(static_cast<double>(full.width) / full.height * h);
            }
        } else {
            const double ratio = ratioFor(in.aspectVariant, in.phone);
            if (w < h) {
                const double t = h / ratio;
                if (roundHalfAway(t) > in.available.width) h = roundHalfAway(ratio * w);
                else w = roundHalfAway(t);
            } else {
                const double t = w / ratio;
                if (roundHalfAway(t) > in.available.height) w = roundHalfAway(ratio * h);
                else h = roundHalfAway(t);
            }
        }
    }
    if (tmpl.hasAttribute("screen-area-factor")) {
        const scl::CSize area = scaledArea(w, h, parseFactor(tmpl));
        w = area.width;
        h = area.height;
    }
    double x = 1.0;
    double y = 1.0;
    const scl::CPosition design = sizeOf(original);
    if (!original.isNull() && design.width > 0 && design.height > 0) {
        x = static_cast<double>(w) / design.width;
        y = static_cast<double>(h) / design.height;
    }
    if (saveProportions) x = y = std::min(x, y);
    scl::CSize shown(roundHalfAway(in.originalSize.width * x), roundHalfAway(in.originalSize.height * y));
    // A degenerate area (no width or no height) leaves the minimum alone.
    if (x != y && w > 0 && h > 0) {
        if (x > y) minimum.height = roundHalfAway(static_cast<double>(minimum.width) * h / w);
        else minimum.width = roundHalfAway(static_cast<double>(minimum.height) * w / h);
    }
    if (smallerInEitherSide(shown, minimum)) {
        if (hasMinSizeNode) shown = minimum;
        else minimum = shown;
    }
    result.minimumSize = minimum;
    result.shownSize = shown;
    result.sizeChosen = shown != in.originalSize;
    return result;
}

// The aspect way; false when no "aspect" entry names the current variant,
// so that the numbered way decides.
bool aspectWay(const CDialogSizeInput& in, std::int32_t ew, std::int32_t eh, const CXmlElem& initial,
               CDialogSizeResult& result) {
    const CStringUtf8 name = CResLoader::aspectRatioName(in.aspectVariant);
    const CXmlElem aspect = initial.findChild("aspect", "ratio", name);
    if (aspect.isNull()) return false;
    std::vector<CXmlElem> sizes;
    aspect.children("size", sizes);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const scl::CPosition def = sizeOf(sizes[i].findChild("default"));
        if (sizes[i].findChild("default").isNull() || !hasExplicitSize(def)) continue;
        const bool fits = def.width + ew <= in.available.width && def.height + eh <= in.available.height;
        if (!fits && i + 1 != sizes.size()) continue;
        const scl::CSize taken = def.getSize();
        const CXmlElem min = sizes[i].findChild("min");
        const scl::CPosition minPos = sizeOf(min);
        if (!min.isNull() && hasExplicitSize(minPos)) result.minimumSize = minPos.getSize();
        else if (smallerInEitherSide(taken, result.minimumSize)) result.minimumSize = taken;
        result.shownSize = taken;
        result.sizeChosen = taken != in.originalSize;
        break;
    }
    return true;
}

void numberedWay(const CDialogSizeInput& in, const scl::CSize& area, CDialogSizeResult& result) {
    bool taken = false;
    scl::CSize last;
    for (std::int32_t index = 1; index < std::numeric_limits<std::int32_t>::max(); ++index) {
        CStringUtf8 name("default-size");
        if (index > 1) name += CStringUtf8(std::to_string(index).c_str());
        const CXmlElem node = in.formNode.findChild(name);
        if (node.isNull()) break;
        last = sizeOf(node).getSize();
        taken = true;
        if (last.width <= area.width && last.height <= area.height) break;
    }
    if (!taken) return;
    result.shownSize = last;
    result.sizeChosen = last != in.originalSize;
}

}  // namespace detail_sizing

std::int32_t roundHalfAway(double value) { return static_cast<std::int32_t>(std::round(value)); }

CDialogSizeResult chooseDialogSize(const CResLoader& loader, const CDialogSizeInput& in, const scl::CSize& minimumSize,
                                   bool hasMinSizeNode) {
    if (in.formNode.isNull()) throw tvl::base::xml::EXmlNullNode();
    std::int32_t ew = 0;
    std::int32_t eh = 0;
    if (in.borderless) {
        ew = std::max(in.frameWidth, 0);
        eh = std::max(in.frameHeight, 0);
    } else {
        ew = in.frameWidth > 0 ? in.frameWidth : 8;
        eh = in.frameHeight > 0 ? in.frameHeight : 22;
    }
    if (in.formNode.hasChild("default-size-template"))
        return detail_sizing::templateWay(loader, in, ew, eh, minimumSize, hasMinSizeNode);

    CDialogSizeResult result;
    result.minimumSize = minimumSize;
    result.shownSize = in.originalSize;
    CDialogSizeInput input = in;
    if (in.formNode.hasAttribute("screen-area-factor"))
        input.available = detail_sizing::scaledArea(in.available.width, in.available.height,
                                                    detail_sizing::parseFactor(in.formNode));
    const CXmlElem initial = in.formNode.findChild("initial-size");
    if (!initial.isNull() && detail_sizing::aspectWay(input, ew, eh, initial, result)) return result;
    detail_sizing::numberedWay(input, input.available, result);
    return result;
}

}  // namespace gui
}  // namespace Poker
