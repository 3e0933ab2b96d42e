// Gradient elements of grid headers.

#include "gui/base/guiresloader.h"
#include "gui/base/guiresloaderframe.h"
#include "scl/base/sclgradient.h"

using tvl::base::CStringUtf8;
using tvl::base::xml::CXmlElem;

namespace Poker {
namespace gui {

bool CResLoader::parseGradient(const CXmlElem& element, std::unique_ptr<scl::CGradient>& owner) const {
    if (element.isNull()) throw tvl::base::xml::EXmlNullNode();
    const bool linear = !detail_frame::attrIs(element, "type", "radial") && !detail_frame::attrIs(element, "type", "conical");
    if (linear) {
        scl::CPoint start(0, 0);
        scl::CPoint end(0, 1);
        const CXmlElem startElement = detail_frame::firstChild(element, "start");
        if (!startElement.isNull()) {
            const scl::CPosition p = parsePositionNode(startElement.child("pos"));
            start = scl::CPoint(p.x, p.y);
        }
        const CXmlElem endElement = detail_frame::firstChild(element, "final_stop");
        if (!endElement.isNull()) {
            const scl::CPosition p = parsePositionNode(endElement.child("pos"));
            end = scl::CPoint(p.x, p.y);
        }
        owner = std::make_unique<scl::CLinearGradient>(start, end);
    }
    const CXmlElem stops = detail_frame::firstChild(element, "stops");
    if (!stops.isNull() && owner) {
        for (CXmlElem stop = detail_frame::firstChild(stops, "stop"); !stop.isNull();
             stop = CXmlElem(stop->NextSiblingElement("stop"))) {
            const double position = stop.attribute("position").asFloat();
            const tvl::base::xml::CXmlAttribute colour = findFontAttribute(stop, "color");
            if (colour.isNull()) throw tvl::base::xml::EXmlNullNode();
            owner->setColorAt(parseColorText(colour.text()), position);
        }
    }
    return true;
}

bool CResLoader::readGradient(const CStringUtf8& path, std::unique_ptr<scl::CGradient>& owner) const {
    return parseGradient(getNode(path), owner);
}

}  // namespace gui
}  // namespace Poker
