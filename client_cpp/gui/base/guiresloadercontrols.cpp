// Control loaders of buttons, check boxes, statics, info tips and hyperlinks.

#include <QString>

#include "gui/base/guiresloader.h"
#include "gui/base/guiresloaderframe.h"
#include "scl/base/sclimagematrix.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/icheckbox.h"
#include "scl/ui/icontrol.h"
#include "scl/ui/sclgraphicstext.h"
#include "scl/ui/ihyperlink.h"
#include "scl/ui/iinfotip.h"
#include "scl/ui/istatic.h"
#include "scl/ui/iwindow.h"

using tvl::base::CStringUtf8;
using tvl::base::xml::CXmlElem;

namespace Poker {
namespace gui {

using detail_frame::CAttrRow;
using detail_frame::CAttrValue;
using detail_frame::CControlFrame;
using detail_frame::EAttrKind;
using detail_frame::firstChild;

namespace detail_controls {

// "hasHot" and "hasDisabled" of an image element: "true" sets, any other value clears.
void readStripBits(const CXmlElem& img, std::uint32_t& flags) {
    detail_frame::readHotBit(img, flags);
    detail_frame::readAttributes(img, {
        {"hasDisabled", EAttrKind::exactTrue, [&](const CAttrValue& v) {
             flags = v.flag ? (flags | detail_frame::sbDisabledRow) : (flags & ~detail_frame::sbDisabledRow);
         }},
    });
}

}  // namespace detail_controls

std::int32_t CResLoader::buttonImageRows(std::uint32_t flags) {
    if (flags & detail_frame::sbSingleImage) return 1;
    std::int32_t rows = 3;
    if ((flags & detail_frame::sbHotRow) == 0) --rows;
    if (flags & detail_frame::sbDisabledRow) ++rows;
    if (flags & detail_frame::sbPressedHotRow) ++rows;
    return rows;
}

std::int32_t CResLoader::checkBoxImageRows(std::uint32_t flags) {
    std::int32_t rows = 3;
    if ((flags & detail_frame::sbHotRow) == 0) --rows;
    if (flags & detail_frame::sbDisabledRow) ++rows;
    return rows;
}

void CResLoader::readSizedImages(const CXmlElem& node, scl::CPosition& position, const scl::CResizeInfo& lastRule,
                                 scl::CImageMatrix& images) {
    const CXmlElem img = firstChild(node, "img");
    const CXmlElem imgm = img.isNull() ? firstChild(node, "imgm") : CXmlElem();
    const CXmlElem sized = !img.isNull() ? img : firstChild(imgm, "img");
    scl::CSize declared;
    if (!sized.isNull() && readImageSize(sized, declared)) {
        scl::CImageResize scaler = makeScaler();
        scaler.setResizeInfo(lastRule);
        const bool scaling = isScalingNeeded();
        if (!position.widthSet) position.width = scaling ? scaler.scaleWidth(declared.width) : declared.width;
        if (!position.heightSet) position.height = scaling ? scaler.scaleHeight(declared.height) : declared.height;
        // The picture is scaled from its declared size to the control's size.
        CScalingContextGuard guard(*this);
        setWindowSizes(declared, position.getSize());
        clearSafeAreaInsets();
        if (!img.isNull()) {
            buildImageMatrix(img, images, 1, 1);
        } else {
            parseImageMatrix(imgm, images);
        }
    } else if (!img.isNull()) {
        buildImageMatrix(img, images, 1, 1);
    } else if (!imgm.isNull()) {
        parseImageMatrix(imgm, images);
    }
}

scl::CPosition CResLoader::parseLocalPosition(const CXmlElem& element) const {
    scl::CPosition position = parsePositionNode(element);
    scl::CResizeInfo rule;
    if (isScalingNeeded() && parseResizeRule(element, rule, "resize")) {
        scl::CImageResize scaler = makeScaler();
        scaler.setResizeInfo(rule);
        scaler.scalePosition(position);
    }
    return position;
}

void resetButtonIcon(scl::CButtonIcon& icon) {
    icon.m_images.clear();
    icon.m_originalSize = scl::CSize();
    icon.m_position = scl::CPosition();
    icon.m_originalPosition = scl::CPosition();
    icon.m_resizeInfo = scl::CResizeInfo();
    icon.m_resizeInfoAlt = scl::CResizeInfo();
}

void CResLoader::loadButton(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                            const CStringUtf8& caption, scl::IButton* control, const CStringUtf8& altCaption,
                            bool loadImages) const {
    scl::IWindow& window = *scl::WIN(control);
    scl::IControl& ctl = *scl::CTRL(control);
    CControlFrame frame(*this, parent, path, flags);
    frame.readPosition();
    scl::CFont font, fontAlt, fontHover;
    frame.readFont(font, "font");
    const bool hasAlt = frame.readFont(fontAlt, "font-alt");
    const bool hasHover = frame.readFont(fontHover, "font-hover");
    frame.readTabStop();
    if (loadImages) {
        control->m_images.clear();
        resetButtonIcon(control->m_icon);
        const CXmlElem img = firstChild(frame.node, "img");
        if (!img.isNull()) {
            detail_controls::readStripBits(img, frame.flags);
            const std::int32_t rows = buttonImageRows(frame.flags);
            buildImageMatrix(img, control->m_images, 1, rows);
            const CXmlElem icon = firstChild(frame.node, "icon");
            if (!icon.isNull()) {
                buildImageMatrix(icon.child("img"), control->m_icon.m_images, 1, rows);
                control->m_icon.m_originalSize =
                    scl::CSize(control->m_icon.m_images.cellWidth(), control->m_icon.m_images.cellHeight());
                const scl::CPosition iconPosition = parseLocalPosition(icon.child("pos"));
                control->m_icon.m_position = iconPosition;
                control->m_icon.m_originalPosition = iconPosition;
                scl::CResizeInfo rule;
                if (parseResizeRule(icon, rule, "resize")) {
                    control->m_icon.m_resizeInfo = rule;
                    scl::CResizeInfo alt;
                    control->m_icon.m_resizeInfoAlt = parseResizeRule(icon, alt, "resize-alt") ? alt : rule;
                }
            }
        }
    }
    bool useText = false;
    bool hasAdjustFont = false;
    detail_frame::readAttributes(frame.node, {
        {"useText", EAttrKind::exactTrue, [&](const CAttrValue& v) { useText = v.flag; }},
        {"capitalize", EAttrKind::exactTrue, [&](const CAttrValue& v) { window.setUpperCase(v.flag); }},
        {"align", EAttrKind::hAlign, [&](const CAttrValue& v) { control->setTextAlign(v.number); }},
        {"valign", EAttrKind::vAlign, [&](const CAttrValue& v) { control->setTextVAlign(v.number); }},
    });
    frame.readResizeRules(ctl);
    detail_frame::readAttributes(frame.node, {
        {"adjust-font", EAttrKind::exactTrue, [&](const CAttrValue& v) {
             hasAdjustFont = true;
             window.setAdjustFont(v.flag);
         }},
    });
    if (!hasAdjustFont) {
        detail_frame::readAttributes(frame.node, {
            {"adjust-width", EAttrKind::exactTrue, [&](const CAttrValue& v) { control->m_adjustWidth = v.flag; }},
        });
    }
    detail_frame::setAreaThenOffsets(window, frame.readOffsets());
    const CStringUtf8& shown = useText && !altCaption.empty() ? altCaption : caption;
    control->applySkin(parent, frame.position, shown, font, frame.flags, static_cast<int>(ctrlId),
                       hasAlt ? &fontAlt : nullptr, hasHover ? &fontHover : nullptr);
    frame.applyVisibility(window);
    if (control->m_images.isEmpty()) window.setText(CStringUtf8("..") + path.right(12));
}

void CResLoader::loadCheckBox(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                              const CStringUtf8& caption, scl::ICheckBox* control) const {
    scl::IWindow& window = *scl::WIN(control);
    scl::IControl& ctl = *scl::CTRL(control);
    CControlFrame frame(*this, parent, path, flags);
    frame.readPosition();
    scl::CFont font, fontAlt;
    frame.readFont(font, "font");
    const bool hasAlt = frame.readFont(fontAlt, "font-alt");
    frame.readTabStop();
    control->m_images.clear();
    detail_frame::readAttributes(frame.node, {
        {"capitalize", EAttrKind::exactTrue, [&](const CAttrValue& v) { window.setUpperCase(v.flag); }},
    });
    frame.readStateImages("img", control->m_images, checkBoxImageRows(frame.flags));
    frame.readResizeRules(ctl);
    detail_frame::readAttributes(frame.node, {
        {"adjust-font", EAttrKind::exactTrue, [&](const CAttrValue& v) { window.setAdjustFont(v.flag); }},
    });
    const CXmlElem textOffset = firstChild(frame.node, "top-left-text-offset");
    if (!textOffset.isNull()) {
        std::int32_t x = 0;
        std::int32_t y = 0;
        detail_frame::readAttributes(textOffset, {
            {"x", EAttrKind::integer, [&](const CAttrValue& v) { x = v.integer; }},
            {"y", EAttrKind::integer, [&](const CAttrValue& v) { y = v.integer; }},
        });
        scl::CResizeInfo rule;
        if (isScalingNeeded() && parseResizeRule(textOffset, rule, "resize")) {
            scl::CImageResize scaler = makeScaler();
            scaler.setResizeInfo(rule);
            x = scaler.scaleX(x);
            y = scaler.scaleY(y);
        }
        detail_frame::setOffsetsThenArea(window, scl::CTextOffsets{x, y, 0, 0});
    }
    CStringUtf8 shown = caption;
    detail_frame::readAttributes(frame.node, {
        {"useText", EAttrKind::exactTrue, [&](const CAttrValue& v) {
             if (!v.flag) shown.clear();
         }},
    });
    control->applySkin(parent, frame.position, shown, font, frame.flags, static_cast<int>(ctrlId), hasAlt ? &fontAlt : nullptr);
    frame.applyVisibility(window);
}

void CResLoader::loadStatic(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                            const CStringUtf8& caption, scl::IStatic* control) {
    scl::IWindow& window = *scl::WIN(control);
    scl::IControl& ctl = *scl::CTRL(control);
    CControlFrame frame(*this, parent, path, flags);
    frame.readPosition();
    scl::CFont font;
    frame.readFont(font, "font");
    control->m_images.clear();
    detail_frame::readAttributes(frame.node, {
        {"capitalize", EAttrKind::exactTrue, [&](const CAttrValue& v) { window.setUpperCase(v.flag); }},
    });
    const scl::CResizeInfo lastRule = frame.readResizeRules(ctl);
    readSizedImages(frame.node, frame.position, lastRule, control->m_images);
    detail_frame::setOffsetsThenArea(window, frame.readOffsets());
    detail_frame::readAttributes(frame.node, {
        {"adjust-font", EAttrKind::exactTrue, [&](const CAttrValue& v) { window.setAdjustFont(v.flag); }},
    });
    control->applySkin(parent, frame.position, caption, font, frame.flags, static_cast<int>(ctrlId));
    detail_frame::readAttributes(frame.node, {
        {"info", EAttrKind::exactTrue, [&](const CAttrValue& v) { control->setHelpHint(v.flag); }},
    });
    frame.applyVisibility(window);
}

void CResLoader::loadStatic(scl::IWindow* parent, std::uint32_t ctrlId, const CXmlElem& element, std::uint32_t flags,
                            const CStringUtf8& caption, scl::IStatic* control) const {
    scl::IWindow& window = *scl::WIN(control);
    scl::IControl& ctl = *scl::CTRL(control);
    scl::CPosition position;
    parsePosition(element.child("pos"), position, "pos");
    applySafeAreaOffset(parent, position);
    scl::CFont font;
    parseFont(element, font, "font");
    control->m_images.clear();
    const CXmlElem img = firstChild(element, "img");
    if (!img.isNull()) {
        buildImageMatrix(img, control->m_images, 1, 1);
    } else if (!firstChild(element, "imgm").isNull()) {
        parseImageMatrix(firstChild(element, "imgm"), control->m_images);
    }
    scl::CResizeInfo rule;
    if (parseResizeRule(element, rule, "resize")) {
        ctl.setResizeInfo(rule);
        scl::CResizeInfo alt;
        if (parseResizeRule(element, alt, "resize-alt")) ctl.setResizeInfoAlt(alt);
    }
    detail_frame::readAttributes(element, {
        {"adjust-font", EAttrKind::exactTrue, [&](const CAttrValue& v) { window.setAdjustFont(v.flag); }},
    });
    control->applySkin(parent, position, caption, font, flags, static_cast<int>(ctrlId));
    detail_frame::readAttributes(element, {
        {"info", EAttrKind::exactTrue, [&](const CAttrValue& v) { control->setHelpHint(v.flag); }},
    });
    // This form shows the static only for an exact "true" (or no attribute).
    const bool shown = detail_frame::hasAttr(element, "visible") ? detail_frame::attrIs(element, "visible", "true") : true;
    window.showWindowImmediately(shown && (flags & detail_frame::sbHidden) == 0);
}

void CResLoader::loadInfoTip(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                             const CStringUtf8& caption, scl::IInfoTip* control) const {
    scl::IWindow& window = *scl::WIN(control);
    scl::IControl& ctl = *scl::CTRL(control);
    scl::IStatic& label = *scl::sclCast<scl::IStatic>(control, "loadInfoTip");
    CControlFrame frame(*this, parent, path, flags);
    frame.readPosition();
    scl::CFont font;
    frame.readFont(font, "font");
    label.m_images.clear();
    detail_frame::readAttributes(frame.node, {
        {"capitalize", EAttrKind::exactTrue, [&](const CAttrValue& v) { window.setUpperCase(v.flag); }},
    });
    if (!firstChild(frame.node, "img").isNull()) {
        frame.readStateImages("img", label.m_images, 1);
    } else if (!firstChild(frame.node, "imgm").isNull()) {
        parseImageMatrix(firstChild(frame.node, "imgm"), label.m_images);
    }
    frame.readResizeRules(ctl);
    control->applySkin(parent, frame.position, caption, font, frame.flags, static_cast<int>(ctrlId));
    frame.applyVisibility(window);
}

bool CResLoader::readNodeText(const CStringUtf8& path, CStringUtf8& text, const CStringUtf8& childName) const {
    const CXmlElem child = firstChild(getNode(path), childName.c_str());
    if (child.isNull()) return false;
    text = child.text();
    if (detail_frame::attrIs(child, "capitalize", "true")) {
        text = CStringUtf8(QString::fromUtf8(text.c_str()).toUpper().toUtf8().constData());
    }
    return true;
}

bool CResLoader::loadGraphicsText(const CStringUtf8& path, const CStringUtf8& text, scl::CGraphicsText& item) const {
    CControlFrame frame(*this, nullptr, path, 0);
    frame.readPosition(false);
    bool fontFound = false;
    if (!firstChild(frame.node, "pos").isNull()) {
        // The skin gives the text's box; the item keeps the point its anchors name.
        scl::CPosition position = frame.position;
        if (position.widthSet) {
            if (position.hAnchor == 2) position.x += position.width;
            else if (position.hAnchor == 1) position.x += position.width / 2;
        }
        if (position.heightSet) {
            if (position.vAnchor == 2) position.y += position.height;
            else if (position.vAnchor == 1) position.y += position.height / 2;
        }
        item.setPosition(position);
        scl::CFont font;
        fontFound = frame.readFont(font, "font");
        if (fontFound) item.setFont(font);
    }
    detail_frame::readAttributes(frame.node, {
        {"capitalize", EAttrKind::exactTrue, [&](const CAttrValue& v) { item.setUpperCase(v.flag); }},
    });
    item.setText(text);
    return fontFound;
}

void CResLoader::loadHyperLink(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                               const CStringUtf8& linkText, scl::IHyperLink* control) const {
    scl::IWindow& window = *scl::WIN(control);
    scl::IControl& ctl = *scl::CTRL(control);
    CControlFrame frame(*this, parent, path, flags);
    frame.readPosition();
    scl::CFont font, fontHover;
    frame.readFont(font, "font");
    frame.readFont(fontHover, "font-hover");
    frame.readTabStop();
    CStringUtf8 text = linkText;
    if (text.empty()) readNodeText(path, text, "text");
    frame.readResizeRules(ctl);
    control->applySkin(parent, frame.position, text, CStringUtf8(), font, fontHover, frame.flags, static_cast<int>(ctrlId));
    frame.applyVisibility(window);
}

}  // namespace gui
}  // namespace Poker
