#include "gui/table/scene/BalloonPositions.h"

#include "common/config/ValueTextConverter.h"
#include "gui/base/guiresloader.h"
#include "gui/table/scene/TableGraphicsLoader.h"
#include "tvl/Xml/Xml.h"

namespace Poker {
namespace gui {

using tvl::base::CStringUtf8;

std::int32_t playerActionOfKey(const CStringUtf8& key) {
    // An unknown key answers the converter's default row, action 0.
    return g_playerActionConverter.findByKey(key).value;
}

void loadBalloonPositions(CBalloonContext& context, const CStringUtf8& container, const CStringUtf8& item) {
    const CResLoader& loader = context.loader;
    context.balloons.clear();

    // The node of `name` under the player element, else under its template.
    auto locate = [&](const CStringUtf8& name, CStringUtf8& parent, CStringUtf8& node) {
        parent = context.playerPath;
        node = gameSpecificNodeName(context.data, loader, parent, name);
        if (context.hasTemplate && !loader.hasNode(parent + "/" + node)) {
            parent = context.templatePath;
            node = gameSpecificNodeName(context.data, loader, parent, name);
        }
        return loader.hasNode(parent + "/" + node);
    };

    CStringUtf8 parent;
    CStringUtf8 node;
    if (locate(container, parent, node)) {
        const tvl::base::xml::CXmlElem list = loader.getNode(parent + "/" + node);
        for (auto balloon = list.firstChildElement(); !balloon.isNull(); balloon = balloon.nextSiblingElement()) {
            if (balloon.name() != CStringUtf8("balloon")) continue;
            const std::int32_t action =
                balloon.hasAttribute("type") ? playerActionOfKey(balloon.attribute("type").text()) : 0;
            scl::CPosition position;
            if (loader.parsePosition(balloon, position, "balloon")) context.balloons[action] = position;
        }
        return;
    }
    if (locate(item, parent, node)) {
        scl::CPosition position;
        if (loader.readPosition(parent, position, node)) context.balloons[0] = position;
    }
}

}  // namespace gui
}  // namespace Poker
