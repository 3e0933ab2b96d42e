// Positions, resize rules, text offsets, alignments, switches and fonts of
// the layout document.

#include <cstring>

#include "gui/base/guiresloader.h"
#include "gui/base/guiresloaderframe.h"
#include "scl/base/sclfont.h"
#include "scl/ui/iwindow.h"

using tvl::base::CStringUtf8;
using tvl::base::xml::CXmlAttribute;
using tvl::base::xml::CXmlElem;

namespace Poker {
namespace gui {

struct CFontVariant {
    std::int32_t m_minWidth = 0;
    std::int32_t m_minHeight = 0;
    scl::CFont m_font;
    scl::CResizeInfo m_resize;
    scl::CResizeInfo m_resizeAlt;
};

void ParseFontNode(const CXmlElem& fontNode, std::vector<CFontVariant>& variants);
void ParseSingleFontNode(const CXmlElem& fontNode, scl::CFont& font);

namespace detail_layout {

using detail_frame::firstChild;
using detail_frame::parentOf;

CXmlAttribute findAttr(const CXmlElem& element, const char* name) {
    if (element.isNull()) return CXmlAttribute();
    for (TiXmlAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next()) {
        if (std::strcmp(a->Name(), name) == 0) return CXmlAttribute(a);
    }
    return CXmlAttribute();
}

bool attrIs(const CXmlElem& element, const char* name, const char* value) {
    const CXmlAttribute a = findAttr(element, name);
    return !a.isNull() && std::strcmp(a.get()->Value(), value) == 0;
}

// The rule element: the node itself when it has the rule's name, else the
// first child of that name on the node or the nearest element above it.
CXmlElem findRuleElement(const CXmlElem& node, const CStringUtf8& ruleName) {
    if (node.isNull()) return CXmlElem();
    if (node.name() == ruleName) return node;
    for (CXmlElem level = node; !level.isNull(); level = parentOf(level)) {
        CXmlElem child = firstChild(level, ruleName.c_str());
        if (!child.isNull()) return child;
    }
    return CXmlElem();
}

void readRule(const CXmlElem& element, scl::CResizeInfo& out) {
    out = scl::CResizeInfo();
    out.m_xMode = CResLoader::parseResizeMode(element.hasAttribute("x") ? element.attribute("x").text() : CStringUtf8());
    out.m_yMode = CResLoader::parseResizeMode(element.hasAttribute("y") ? element.attribute("y").text() : CStringUtf8());
    out.m_widthMode = CResLoader::parseResizeMode(element.hasAttribute("w") ? element.attribute("w").text() : CStringUtf8());
    out.m_heightMode = CResLoader::parseResizeMode(element.hasAttribute("h") ? element.attribute("h").text() : CStringUtf8());
    out.m_applyToScaled = attrIs(element, "apply-to-scaled", "true");
    out.m_saveProportions = attrIs(element, "save-proportions", "true");
    out.m_scalePosOnProportionalResizing = attrIs(element, "scale-pos-on-proportional-resizing", "true");
    if (element.hasAttribute("scaling-template")) out.m_scalingTemplate = element.attribute("scaling-template").text();
    out.m_round = true;
    for (CXmlElem s = firstChild(element, "scaling"); !s.isNull(); s = CXmlElem(s->NextSiblingElement("scaling"))) {
        const float from = static_cast<float>(s.attribute("from").asFloat());
        const float factor = static_cast<float>(s.attribute("factor").asFloat());
        out.addScaling(from, factor);
    }
}

bool findRule(const CXmlElem& node, scl::CResizeInfo& out, const CStringUtf8& ruleName) {
    const CXmlElem element = findRuleElement(node, ruleName);
    if (element.isNull()) return false;
    readRule(element, out);
    return true;
}

}  // namespace detail_layout

// --- positions ---------------------------------------------------------------------

scl::CPosition CResLoader::parsePositionNode(const CXmlElem& element) {
    scl::CPosition pos = defaultSkinPosition();
    if (element.hasAttribute("x")) pos.x = element.attribute("x").asInt32();
    if (element.hasAttribute("y")) pos.y = element.attribute("y").asInt32();
    if (element.hasAttribute("w")) {
        pos.width = element.attribute("w").asInt32();
        pos.widthSet = true;
    }
    if (element.hasAttribute("h")) {
        pos.height = element.attribute("h").asInt32();
        pos.heightSet = true;
    }
    parseHAlign(pos.hAnchor, element, "align");
    parseVAlign(pos.vAnchor, element, "valign");
    return pos;
}

bool CResLoader::parsePosition(const CXmlElem& element, scl::CPosition& out, const CStringUtf8& childName) const {
    if (element.isNull()) return false;
    out = parsePositionNode(element);
    if (!detail_layout::attrIs(element, "abs", "true")) {
        for (CXmlElem level = detail_layout::parentOf(detail_layout::parentOf(element)); !level.isNull();
             level = detail_layout::parentOf(level)) {
            const CXmlElem ancestorPos = detail_layout::firstChild(level, childName.c_str());
            if (ancestorPos.isNull()) continue;
            const scl::CPoint corner = parsePositionNode(ancestorPos).topLeft();
            out.x += corner.x;
            out.y += corner.y;
            if (detail_layout::attrIs(ancestorPos, "abs", "true")) break;
        }
    }
    if (isScalingNeeded()) {
        scl::CResizeInfo rule;
        if (detail_layout::findRule(element, rule, "resize")) {
            scl::CImageResize scaler = makeScaler();
            scaler.setResizeInfo(rule);
            scaler.scalePosition(out);
        }
    }
    return true;
}

bool CResLoader::readPosition(const CStringUtf8& path, scl::CPosition& out, const CStringUtf8& childName) const {
    out = defaultSkinPosition();
    const CXmlElem node = getNode(path);
    const CXmlElem child = detail_layout::firstChild(node, childName.c_str());
    if (child.isNull()) return false;
    return parsePosition(child, out, childName);
}

bool CResLoader::parseResizeRule(const CXmlElem& node, scl::CResizeInfo& out, const CStringUtf8& ruleName) const {
    return detail_layout::findRule(node, out, ruleName);
}

bool CResLoader::readResizeRule(const CStringUtf8& path, scl::CResizeInfo& out, const CStringUtf8& ruleName) const {
    const CXmlElem node = getNode(path);
    if (node.isNull()) return false;
    return parseResizeRule(node, out, ruleName);
}

std::uint32_t CResLoader::parseResizeMode(const CStringUtf8& text) {
    if (text == CStringUtf8("K")) return scl::CResizeInfo::rmProportional;
    if (text == CStringUtf8("D")) return scl::CResizeInfo::rmDelta;
    return scl::CResizeInfo::rmFixed;
}

bool CResLoader::parseHAlign(std::uint32_t& anchor, const CXmlElem& node, const CStringUtf8& attrName) {
    const CXmlAttribute a = detail_layout::findAttr(node, attrName.c_str());
    if (a.isNull()) return false;
    static const char* const words[] = {"left", "center", "right"};
    for (std::uint32_t i = 0; i < 3; ++i) {
        if (std::strcmp(a.get()->Value(), words[i]) == 0) {
            anchor = i;
            return true;
        }
    }
    return false;
}

bool CResLoader::parseVAlign(std::uint32_t& anchor, const CXmlElem& node, const CStringUtf8& attrName) {
    const CXmlAttribute a = detail_layout::findAttr(node, attrName.c_str());
    if (a.isNull()) return false;
    static const char* const words[] = {"top", "middle", "bottom"};
    for (std::uint32_t i = 0; i < 3; ++i) {
        if (std::strcmp(a.get()->Value(), words[i]) == 0) {
            anchor = i;
            return true;
        }
    }
    return false;
}

void CResLoader::readTextOffsets(const CXmlElem& node, std::int32_t& left, std::int32_t& top, std::int32_t& right,
                                 std::int32_t& bottom) const {
    if (node.isNull()) throw tvl::base::xml::EXmlNullNode();
    left = top = right = bottom = 0;
    const CXmlElem offset = detail_layout::firstChild(node, "offset");
    if (offset.isNull()) return;
    if (offset.hasAttribute("l")) left = offset.attribute("l").asInt32();
    if (offset.hasAttribute("t")) top = offset.attribute("t").asInt32();
    if (offset.hasAttribute("r")) right = offset.attribute("r").asInt32();
    if (offset.hasAttribute("b")) bottom = offset.attribute("b").asInt32();
    scl::CResizeInfo rule;
    if (isScalingNeeded() && detail_layout::findRule(offset, rule, "resize")) {
        scl::CImageResize scaler = makeScaler();
        scaler.setResizeInfo(rule);
        left = scaler.scaleWidth(left);
        right = scaler.scaleWidth(right);
        top = scaler.scaleHeight(top);
        bottom = scaler.scaleHeight(bottom);
    }
}

bool CResLoader::readVisible(const CStringUtf8& path) const { return !detail_layout::attrIs(getNode(path), "visible", "false"); }

bool CResLoader::readTabStop(const CStringUtf8& path) const { return !detail_layout::attrIs(getNode(path), "tabStop", "false"); }

void CResLoader::applyCapitalize(const CXmlElem& node, scl::IWindow* window) {
    if (node.isNull()) throw tvl::base::xml::EXmlNullNode();
    const CXmlAttribute a = detail_layout::findAttr(node, "capitalize");
    if (a.isNull() || window == nullptr) return;
    window->setUpperCase(std::strcmp(a.get()->Value(), "true") == 0);
}

bool CResLoader::readCapitalize(const CStringUtf8& path, const CStringUtf8& childName) const {
    if (!path.empty() && !hasNode(path)) return false;
    const CXmlElem child = detail_layout::firstChild(getNode(path), childName.c_str());
    return detail_layout::attrIs(child, "capitalize", "true");
}

// --- fonts ------------------------------------------------------------------------------

void ParseSingleFontNode(const CXmlElem& fontNode, scl::CFont& font);

bool CResLoader::readFont(const CStringUtf8& path, scl::CFont& font, const CStringUtf8& name) const {
    return parseFont(getNode(path), font, name);
}

bool CResLoader::parseFont(const CXmlElem& node, scl::CFont& font, const CStringUtf8& name) const {
    if (node.isNull()) throw tvl::base::xml::EXmlNullNode();
    font = scl::CFont();
    CXmlElem fontElement;
    for (CXmlElem level = node; !level.isNull() && fontElement.isNull(); level = detail_layout::parentOf(level)) {
        fontElement = detail_layout::firstChild(level, name.c_str());
    }
    std::vector<CFontVariant> variants;
    if (!fontElement.isNull()) ParseFontNode(fontElement, variants);
    if (variants.empty()) return !fontElement.isNull();
    const CFontVariant* chosen = &variants.front();
    const bool scaling = isScalingNeeded();
    scl::CImageResize scaler = makeScaler();
    if (scaling && variants.size() > 1) {
        const scl::CSize& target = scaler.getCurrentSize();
        for (auto it = variants.rbegin(); it != variants.rend(); ++it) {
            if (it->m_minWidth <= target.width && it->m_minHeight <= target.height) {
                chosen = &*it;
                break;
            }
        }
    }
    font = chosen->m_font;
    font.setResizeInfo(chosen->m_resize);
    font.setResizeInfoAlt(chosen->m_resizeAlt);
    if (scaling) {
        scaler.setResizeInfo(chosen->m_resize);
        const double size = scaler.scaleFontSize(font.getSize());
        font.setSize(size);
        font.setUnscaledSize(size);
    }
    return true;
}

namespace detail_layout {

void fontRules(const CXmlElem& element, CFontVariant& variant) {
    if (!findRule(element, variant.m_resize, "resize")) variant.m_resize = scl::CResizeInfo();
    if (!findRule(element, variant.m_resizeAlt, "resize-alt")) variant.m_resizeAlt = variant.m_resize;
}

CXmlAttribute findFontAttr(const CXmlElem& fontNode, const char* attrName) {
    CXmlAttribute own = findAttr(fontNode, attrName);
    if (!own.isNull()) return own;
    const CStringUtf8 name = fontNode.name();
    const bool isFont = name == CStringUtf8("font");
    for (CXmlElem level = parentOf(parentOf(fontNode)); !level.isNull(); level = parentOf(level)) {
        const CXmlAttribute same = findAttr(firstChild(level, name.c_str()), attrName);
        if (!same.isNull()) return same;
        if (!isFont) {
            const CXmlAttribute plain = findAttr(firstChild(level, "font"), attrName);
            if (!plain.isNull()) return plain;
        }
    }
    return CXmlAttribute();
}

}  // namespace detail_layout

CXmlAttribute CResLoader::findFontAttribute(const CXmlElem& fontNode, const CStringUtf8& attrName) const {
    return detail_layout::findFontAttr(fontNode, attrName.c_str());
}

void ParseFontNode(const CXmlElem& fontNode, std::vector<CFontVariant>& variants) {
    if (fontNode.isNull()) throw tvl::base::ELogicError("Assertion failed: !fontNode.isNull()");
    const CStringUtf8 name = fontNode.name();
    std::vector<CXmlElem> sizeVariants;
    fontNode.children(name, sizeVariants);
    if (sizeVariants.empty()) {
        CFontVariant variant;
        ParseSingleFontNode(fontNode, variant.m_font);
        detail_layout::fontRules(fontNode, variant);
        variants.push_back(variant);
        return;
    }
    for (const CXmlElem& child : sizeVariants) {
        if (!child.hasAttribute("w") || !child.hasAttribute("h")) continue;
        CFontVariant variant;
        variant.m_minWidth = child.attribute("w").asInt32();
        variant.m_minHeight = child.attribute("h").asInt32();
        ParseSingleFontNode(child, variant.m_font);
        detail_layout::fontRules(child, variant);
        variants.push_back(variant);
    }
}

void ParseSingleFontNode(const CXmlElem& fontNode, scl::CFont& font) {
    if (fontNode.isNull()) throw tvl::base::ELogicError("Assertion failed: !fontNode.isNull()");
    using detail_layout::findFontAttr;
    font = scl::CFont();
    CXmlAttribute a = findFontAttr(fontNode, "face");
    if (!a.isNull()) font.setFace(a.text());
    a = findFontAttr(fontNode, "size");
    if (!a.isNull()) {
        const double size = a.text().toFloat();
        font.setSize(size);
        font.setUnscaledSize(size);
    }
    a = findFontAttr(fontNode, "bold");
    if (!a.isNull()) font.setBold(a.toBool());
    a = findFontAttr(fontNode, "italic");
    if (!a.isNull()) font.setItalic(a.toBool());
    a = findFontAttr(fontNode, "underline");
    if (!a.isNull()) font.setUnderline(a.toBool());
    a = findFontAttr(fontNode, "quality");
    if (!a.isNull()) {
        std::uint32_t quality = font.getQuality();
        if (scl::CFont::parseQuality(a.text(), quality)) font.setQuality(quality);
    }
    a = findFontAttr(fontNode, "color");
    if (!a.isNull()) font.setColor(CResLoader::parseColorText(a.text()));
    a = findFontAttr(fontNode, "shadow-blur-radius");
    if (!a.isNull()) font.setShadowBlurRadius(a.text().toUInt32(10));
    a = findFontAttr(fontNode, "shadow-color");
    if (!a.isNull()) font.setShadowColor(CResLoader::parseColorText(a.text()));
    scl::CPoint offset;
    a = findFontAttr(fontNode, "shadow-offset-x");
    if (!a.isNull()) offset.x = a.asInt32();
    a = findFontAttr(fontNode, "shadow-offset-y");
    if (!a.isNull()) offset.y = a.asInt32();
    font.setShadowOffset(offset);
}

}  // namespace gui
}  // namespace Poker
