#include "gui/base/guiresloaderframe.h"

#include <cstring>

#include "scl/base/sclimagematrix.h"
#include "scl/ui/icontrol.h"
#include "scl/ui/iwindow.h"

using tvl::base::CStringUtf8;
using tvl::base::xml::CXmlElem;

namespace Poker {
namespace gui {
namespace detail_frame {

CXmlElem firstChild(const CXmlElem& element, const char* name) {
    if (element.isNull()) return CXmlElem();
    return CXmlElem(element->FirstChildElement(name));
}

CXmlElem parentOf(const CXmlElem& element) {
    if (element.isNull()) return CXmlElem();
    TiXmlNode* parent = element->Parent();
    return CXmlElem(parent != nullptr ? parent->ToElement() : nullptr);
}

bool hasAttr(const CXmlElem& element, const char* name) {
    return !element.isNull() && element->Attribute(name) != nullptr;
}

bool attrIs(const CXmlElem& element, const char* name, const char* value) {
    const char* text = element.isNull() ? nullptr : element->Attribute(name);
    return text != nullptr && std::strcmp(text, value) == 0;
}

void readAttributes(const CXmlElem& node, std::initializer_list<CAttrRow> rows) {
    for (const CAttrRow& row : rows) {
        const char* raw = node.isNull() ? nullptr : node->Attribute(row.name);
        if (raw == nullptr) continue;
        CAttrValue value;
        value.text = CStringUtf8(raw);
        switch (row.kind) {
            case EAttrKind::exactTrue:
                value.flag = std::strcmp(raw, "true") == 0;
                break;
            case EAttrKind::notFalse:
                value.flag = std::strcmp(raw, "false") != 0;
                break;
            case EAttrKind::colour:
                value.number = CResLoader::parseColorText(value.text);
                break;
            case EAttrKind::integer:
                value.integer = node.attribute(row.name).asInt32();
                break;
            case EAttrKind::hAlign:
                if (!CResLoader::parseHAlign(value.number, node, row.name)) continue;
                break;
            case EAttrKind::vAlign:
                if (!CResLoader::parseVAlign(value.number, node, row.name)) continue;
                break;
            case EAttrKind::text:
                break;
        }
        row.apply(value);
    }
}

CControlFrame::CControlFrame(const CResLoader& resLoader, scl::IWindow* parentWindow, const CStringUtf8& nodePath,
                             std::uint32_t styleFlags)
    : loader(resLoader), parent(parentWindow), path(nodePath), position(defaultSkinPosition()), flags(styleFlags) {}

void readHotBit(const CXmlElem& img, std::uint32_t& flags) {
    readAttributes(img, {
        {"hasHot", EAttrKind::exactTrue, [&](const CAttrValue& v) {
             flags = v.flag ? (flags | sbHot | sbHotRow) : (flags & ~(sbHot | sbHotRow));
         }},
    });
}

void setOffsetsThenArea(scl::IWindow& window, const scl::CTextOffsets& o) {
    window.setTextOffsets(o.left, o.top, o.right, o.bottom);
    window.setTextArea(o.left, o.top, o.right, o.bottom);
}

void setAreaThenOffsets(scl::IWindow& window, const scl::CTextOffsets& o) {
    window.setTextArea(o.left, o.top, o.right, o.bottom);
    window.setTextOffsets(o.left, o.top, o.right, o.bottom);
}

void CControlFrame::readPosition(bool safeAreaOffset) {
    node = loader.getNode(path);
    position = defaultSkinPosition();
    const CXmlElem pos = firstChild(node, "pos");
    if (!pos.isNull()) loader.parsePosition(pos, position, "pos");
    if (safeAreaOffset) loader.applySafeAreaOffset(parent, position);
}

bool CControlFrame::readFont(scl::CFont& font, const char* name) const { return loader.parseFont(node, font, name); }

void CControlFrame::readTabStop() {
    if (attrIs(node, "tabStop", "false")) flags |= sbNoTabStop;
}

scl::CResizeInfo CControlFrame::readResizeRules(scl::IControl& control) const {
    scl::CResizeInfo rule;
    if (!loader.parseResizeRule(node, rule, "resize")) return scl::CResizeInfo();
    control.setResizeInfo(rule);
    scl::CResizeInfo alt;
    if (loader.parseResizeRule(node, alt, "resize-alt")) {
        control.setResizeInfoAlt(alt);
        return alt;
    }
    return rule;
}

scl::CTextOffsets CControlFrame::readOffsets() const {
    scl::CTextOffsets offsets;
    loader.readTextOffsets(node, offsets.left, offsets.top, offsets.right, offsets.bottom);
    return offsets;
}

void CControlFrame::applyVisibility(scl::IWindow& window) const {
    window.showWindowImmediately(!attrIs(node, "visible", "false") && (flags & sbHidden) == 0);
}

bool CControlFrame::readStateImages(const char* child, scl::CImageMatrix& matrix, std::int32_t rows) const {
    const CXmlElem element = firstChild(node, child);
    if (element.isNull()) return false;
    return loader.buildImageMatrix(element, matrix, 1, rows);
}

void CControlFrame::readHotStateImages(scl::CImageMatrix& matrix) {
    const CXmlElem img = firstChild(node, "img");
    if (img.isNull()) return;
    readHotBit(img, flags);
    loader.buildImageMatrix(img, matrix, 1, CResLoader::checkBoxImageRows(flags));
}

}  // namespace detail_frame
}  // namespace gui
}  // namespace Poker
