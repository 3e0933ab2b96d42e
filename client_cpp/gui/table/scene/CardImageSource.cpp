#include "gui/table/scene/CardImageSource.h"

#include <string>

#include "gui/base/guiresloader.h"

namespace Poker {
namespace gui {

using tvl::base::CStringUtf8;
using CXmlElem = tvl::base::xml::CXmlElem;

CStringUtf8 sharedImageSource(const CResLoader& loader, const CXmlElem& img, const CStringUtf8& folder) {
    if (img.isNull() || !img.hasAttribute("src")) return CStringUtf8();
    CStringUtf8 source = img.attribute("src").text();
    // A plain file name takes the folders of the "rpath" elements.
    if (std::string(source.c_str(), source.size()).find_first_of("/\\") == std::string::npos) {
        TiXmlNode* parent = img->Parent();
        source = loader.resolveImageSource(CXmlElem(parent != nullptr ? parent->ToElement() : nullptr), true) + source;
    }
    if (source.empty()) return source;
    return folder + (source.startsWith(CStringUtf8("/")) ? CStringUtf8() : CStringUtf8("/")) + source;
}

CStringUtf8 resolveCardFaceSource(const CResLoader& loader, const CStringUtf8& cardsPath, const CStringUtf8& faceFolder,
                                  const CStringUtf8& child) {
    return sharedImageSource(loader, loader.getNode(cardsPath + "/" + child).findChild("img"), faceFolder);
}

}  // namespace gui
}  // namespace Poker
