#include <QPixmap>

#include "gui/base/guiresloader.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/base/guiskinsmanager.h"
#include "scl/base/sclimage.h"
#include "scl/base/sclposition.h"
#include "tvl/Xml/Xml.h"
#include "utils/QtPokerUtils/QtPokerUtils.h"

namespace Poker {
namespace utils {

using tvl::base::CStringUtf8;

namespace {

CStringUtf8 joined(const CStringUtf8& folder, const char* name) {
    return folder.endsWith(CStringUtf8("/")) ? folder + name : folder + "/" + name;
}

CStringUtf8 nodeName(const char* base) { return gui::isXPhone() ? CStringUtf8(base) + "_xphone" : CStringUtf8(base); }

// The preview's own size: the "w" and "h" of its image element, else the
// size of the image it names.
bool designSize(const gui::CResLoader& loader, const CStringUtf8& node, scl::CSize& size) {
    const tvl::base::xml::CXmlElem img = loader.getNode(node + "/img");
    if (img.isNull()) return false;
    if (img.hasAttribute("w") && img.hasAttribute("h")) {
        size = scl::CSize(img.attribute("w").text().toInt32(), img.attribute("h").text().toInt32());
        return size.width > 0 && size.height > 0;
    }
    scl::CImage image;
    if (!loader.readImage(node, image, "img") || image.isNull()) return false;
    size = image.size();
    return true;
}

}  // namespace

bool loadSkinPreview(const CStringUtf8& skinFolder, const scl::CSize& previewSize, scl::CImage& preview) {
    preview.clear();
    gui::CSkinsManagerBase skin(CStringUtf8(), "res.xml");
    bool fromLayout = false;
    try {
        skin.SetSkinPath(skinFolder);
        gui::CResLoader& loader = skin.m_resLoader;
        const CStringUtf8 previewNode = nodeName("/preview-image");
        if (loader.hasNode(previewNode)) {
            scl::CSize own;
            if (designSize(loader, previewNode, own)) loader.setWindowSizes(own, previewSize);
            fromLayout = loader.readImage(previewNode, preview, "img") && !preview.isNull();
        }
    } catch (const std::exception&) {
        // A skin whose layout cannot be read may still have its picture files.
        fromLayout = false;
    }
    if (!fromLayout && !preview.load(joined(skinFolder, "preview.png"))) return false;

    scl::CImage logo;
    const CStringUtf8 logoNode = nodeName("/logo-image");
    gui::CResLoader& loader = skin.m_resLoader;
    try {
        if (loader.hasNode(logoNode)) loader.readImage(logoNode, logo, "img");
    } catch (const std::exception&) {
        logo.clear();
    }
    if (logo.isNull() && !logo.load(joined(skinFolder, "logo.png"))) logo.load(joined(skinFolder, "../logo.png"));
    if (logo.isNull()) return true;

    scl::CPosition position;
    if (loader.hasNode(logoNode + "/pos") && loader.readPosition(logoNode, position, "pos")) {
        if (!position.widthSet) position.width = logo.width();
        if (!position.heightSet) position.height = logo.height();
    } else if (logo.size() == preview.size()) {
        position = scl::CPosition(0, 0, logo.width(), logo.height());
    } else {
        std::int32_t x = (preview.width() - logo.width()) / 2;
        const std::int32_t y = (preview.height() - logo.height()) / 2;
        // (-1, -1) would tell the copy to clear the preview first.
        if (x == -1 && y == -1) x = -2;
        position = scl::CPosition(x, y, logo.width(), logo.height());
    }
    if (position.width != logo.width() || position.height != logo.height()) {
        scl::CImage resized;
        logo.resize(position.width, position.height, resized);
        logo.setPixmap(resized.getPixmap());
    }
    logo.copyTo(scl::CPosition(0, 0, logo.width(), logo.height()), preview, position.topLeft());
    preview.setPixmap(QPixmap(preview.getPixmap()));
    return true;
}

}  // namespace utils
}  // namespace Poker
