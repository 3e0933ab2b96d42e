// The background of a form with its background theme: a picture from the
// selected client-background or table-background skin laid under the form's
// own background image.

#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "gui/base/guiresloaderframe.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/base/guiskinsmanager.h"
#include "scl/base/sclimage.h"
#include "scl/base/sclimagematrix.h"
#include "scl/ui/icontrol.h"
#include "scl/ui/iform.h"
#include "scl/ui/istatic.h"
#include "scl/ui/iwindow.h"

using tvl::base::CStringUtf8;
using tvl::base::xml::CXmlElem;

namespace Poker {
namespace gui {

namespace detail_theme {

CStringUtf8 lastComponent(CStringUtf8 path) {
    while (path.endsWith(CStringUtf8("/"))) path = path.substr(0, path.length() - 1);
    const char* slash = nullptr;
    for (const char* p = path.begin(); p < path.end(); ++p) {
        if (*p == '/') slash = p;
    }
    return slash != nullptr ? CStringUtf8(slash + 1, path.end()) : path;
}

template <class TRegistry>
const CTableSkinsManager* ownerOf(const TRegistry& registry, const CResLoader* loader) {
    for (const CTableSkinsManager* manager : registry.getSkinsManagers()) {
        if (&manager->m_resLoader == loader) return manager;
    }
    return nullptr;
}

}  // namespace detail_theme

bool CResLoader::resolveBackgroundTheme(CStringUtf8& themeName, CStringUtf8& themeFolder) const {
    CStringUtf8 name;
    CStringUtf8 folder;
    if (this == &CClientSkinsManager::instance().m_resLoader) {
        const CClientBackgroundSkinsManager& background = CClientBackgroundSkinsManager::instance();
        if (!background.m_isLoaded) return false;
        name = background.getSkinRootPath();
        folder = "client_backgrounds/";
        if (!directoryExists(getFullPath(folder))) folder = "../../../client_backgrounds";
    } else {
        const CTableSkinsManager* owner = detail_theme::ownerOf(CClientTableSkinsManager::instance(), this);
        if (owner == nullptr) owner = detail_theme::ownerOf(CClientTableSkinsManager::chineseInstance(), this);
        if (owner == nullptr) return false;
        // Without a table-background manager the default theme serves.
        const CTableBackgroundSkinsManager* background =
            CClientTableBackgroundSkinsManager::instance().getSkinsManager(owner->m_tableId);
        name = background != nullptr ? background->getSkinRootPath() : CStringUtf8("base");
        folder = "table_backgrounds/";
        if (!directoryExists(getFullPath(folder))) folder = "../../../table_backgrounds";
    }
    if (!folder.endsWith(CStringUtf8("/"))) {
        if (!isDesktopIdiom()) folder += "_mobile";
        folder += "/";
    }
    name = detail_theme::lastComponent(name);
    if (name != CStringUtf8("base") && !directoryExists(getFullPath(folder + name))) name = "base";
    themeName = name;
    themeFolder = folder;
    return true;
}

bool CResLoader::loadBackgroundImage(const CStringUtf8& formPath, scl::CImage& image, scl::CResizeInfo& rule,
                                     const CStringUtf8& childName) const {
    const CXmlElem form = getNode(formPath);
    bool read = false;
    const CXmlElem child = detail_frame::firstChild(form, childName.c_str());
    if (!child.isNull()) read = parseImageAttribute(child, image);
    if (!parseResizeRule(form, rule, "resize")) rule = scl::CResizeInfo(0, 0, 0, 0);
    return read;
}

void CResLoader::loadBackgroundTheme(const CStringUtf8& formPath, scl::CFormBackground& background,
                                     const CStringUtf8& childName) const {
    scl::CImage image;
    scl::CResizeInfo rule(0, 0, 0, 0);
    loadBackgroundImage(formPath, image, rule, childName);

    CStringUtf8 themeName;
    CStringUtf8 themeFolder;
    const CStringUtf8 themePath = formPath + "/bg-theme";
    if (hasNode(themePath) && resolveBackgroundTheme(themeName, themeFolder)) {
        const CXmlElem themeImg = detail_frame::firstChild(getNode(themePath), "img");
        if (!themeImg.isNull()) {
            CStringUtf8 source;
            if (const char* src = themeImg->Attribute("src")) {
                CStringUtf8 text(src);
                if (!isAbsolutePath(text)) text = resolveImageSource(getNode(themePath), true) + text;
                source = themeFolder + themeName + (text.startsWith(CStringUtf8("/")) ? CStringUtf8() : CStringUtf8("/")) + text;
            }
            scl::CImage theme;
            if (parseImageAttribute(themeImg, theme, source)) {
                if (!image.isNull()) image.drawTo(0, 0, theme, 255);
                image = theme;
            }
        }
    }

    scl::IStatic* backgroundStatic = background.backgroundStatic();
    scl::IWindow& staticWindow = *scl::WIN(backgroundStatic);
    scl::IControl& staticControl = *scl::CTRL(backgroundStatic);
    if (staticWindow.isWindow()) {
        scl::CPosition position = staticControl.m_position;
        const std::int32_t left = position.left();
        const std::int32_t top = position.top();
        if (left != 0 || top != 0) {
            position.x -= left;
            position.y -= top;
            staticWindow.setPosition(position);
            staticControl.setPosition(position);
        }
    }
    const bool stretches = rule.m_widthMode != 0 || rule.m_heightMode != 0;
    const CXmlElem form = getNode(formPath);
    background.m_manualResize = stretches && (!detail_frame::hasAttr(form, "manual-resize") ||
                                              detail_frame::attrIs(form, "manual-resize", "true"));
    background.m_originalSize = image.size();
    staticControl.setResizeInfo(rule);
    scl::CResizeInfo alt;
    if (parseResizeRule(form, alt, "resize-alt")) staticControl.setResizeInfoAlt(alt);
    background.setBackgroundImage(image);
}

}  // namespace gui
}  // namespace Poker
