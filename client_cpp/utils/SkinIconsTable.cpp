#include "utils/SkinIconsTable.h"

#include <vector>

#include "gui/base/guiresloader.h"
#include "scl/base/sclimagematrix.h"
#include "tvl/Xml/Xml.h"

namespace Poker {
namespace utils {

using tvl::base::CStringUtf8;

void loadSkinIconsTable(TSkinIconsTable& table, const gui::CResLoader& loader, const CStringUtf8& nodePath) {
    table.clear();
    if (nodePath.empty()) return;
    scl::CImageMatrix strip;
    if (!loader.readImageMatrix(nodePath, strip, "icons")) return;
    const tvl::base::xml::CXmlElem rows = loader.getNode(nodePath + "/rows");
    if (rows.isNull()) return;
    std::vector<tvl::base::xml::CXmlElem> elements;
    rows.children("row", elements);
    std::int32_t n = 0;
    for (const tvl::base::xml::CXmlElem& row : elements) {
        if (!row.hasAttribute("code")) continue;
        const CStringUtf8 code = row.attribute("code").text();
        if (row.hasAttribute("idx")) n = row.attribute("idx").text().toInt32();
        // A row past the strip has no icon to take (the matrix asserts on it).
        if (n >= 0 && n < strip.rows() && strip.cols() > 0)
            table[code] = std::make_shared<scl::CImage>(strip.imageAt(0, n));
        n = n + 1;
    }
}

}  // namespace utils
}  // namespace Poker
