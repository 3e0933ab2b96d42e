// The web-view loader.

#include "gui/base/guiresloader.h"
#include "gui/base/guiresloaderframe.h"
#include "scl/ui/ibanner.h"
#include "scl/ui/icontrol.h"
#include "scl/ui/iwindow.h"

using tvl::base::CStringUtf8;
using tvl::base::xml::CXmlElem;

namespace Poker {
namespace gui {

using detail_frame::CAttrValue;
using detail_frame::EAttrKind;
using detail_frame::firstChild;

void CResLoader::loadWebView(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                             scl::IBanner* control) const {
    scl::IWindow& window = *scl::WIN(control);
    scl::IControl& ctl = *scl::CTRL(control);
    control->m_baseUrl.clear();
    control->m_urlOptionsKey.clear();

    detail_frame::CControlFrame frame(*this, parent, path, flags);
    frame.readPosition(false);
    const CXmlElem img = firstChild(frame.node, "img");
    if ((!frame.position.widthSet || !frame.position.heightSet) && !img.isNull()) {
        scl::CSize size;
        if (readImageSize(img, size)) {
            scl::CResizeInfo rule;
            if (isScalingNeeded() && parseResizeRule(img, rule, "resize")) {
                scl::CImageResize scaler = makeScaler();
                scaler.setResizeInfo(rule);
                size = scl::CSize(scaler.scaleX(size.width), scaler.scaleY(size.height));
            }
            if (!frame.position.widthSet) frame.position.width = size.width;
            if (!frame.position.heightSet) frame.position.height = size.height;
            frame.position.widthSet = true;
            frame.position.heightSet = true;
        }
    }
    applySafeAreaOffset(parent, frame.position);

    const CXmlElem params = firstChild(frame.node, "params");
    if (!params.isNull()) {
        detail_frame::readAttributes(params, {
            {"scrollbars", EAttrKind::exactTrue, [&](const CAttrValue& v) {
                 if (v.flag) frame.flags |= detail_frame::sbScrollBars;
             }},
            {"enable-navigation", EAttrKind::exactTrue, [&](const CAttrValue& v) { control->m_enableNavigation = v.flag; }},
        });
    }
    frame.readResizeRules(ctl);
    control->applySkin(parent, frame.position, frame.flags, static_cast<int>(ctrlId));
    frame.applyVisibility(window);

    if (!params.isNull()) {
        bool optionsKey = false;
        detail_frame::readAttributes(params, {
            {"default", EAttrKind::text, [&](const CAttrValue& v) { control->setDefaultPage(getFullPath(v.text)); }},
            {"error", EAttrKind::text, [&](const CAttrValue& v) { control->setErrorPage(getFullPath(v.text)); }},
        });
        if (const char* base = params->Attribute("base-url")) {
            control->m_baseUrl = CStringUtf8(base);
        } else if (const char* key = params->Attribute("url-options-key")) {
            control->m_urlOptionsKey = CStringUtf8(key).trimmed();
            optionsKey = true;
        }
        const char* url = params->Attribute("url");
        if (url == nullptr) return;
        control->m_url = composePageAddress(CStringUtf8(url), optionsKey || !control->m_baseUrl.empty());
        control->startLoading();
        return;
    }
    TiXmlNode* holder = frame.node->Parent();
    const CXmlElem urlElement = firstChild(CXmlElem(holder != nullptr ? holder->ToElement() : nullptr), "url");
    if (urlElement.isNull()) return;
    control->m_url = composePageAddress(urlElement.attribute("src").text(), false);
    control->startLoading();
}

}  // namespace gui
}  // namespace Poker
