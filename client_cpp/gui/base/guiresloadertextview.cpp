// Readers of the text-view and web-view sub-elements: colour sets, row
// colours, offsets, icons by path, and the page address of a web view.

#include <cstring>

#include "common/config/TextHelpers.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "gui/base/guiresloaderframe.h"

using tvl::base::CStringUtf8;
using tvl::base::xml::CXmlElem;

namespace Poker {
namespace gui {

namespace detail_textview {

std::uint32_t colourAttribute(const CXmlElem& element, const char* name, std::uint32_t fallback) {
    const char* text = element.isNull() ? nullptr : element->Attribute(name);
    if (text == nullptr) return fallback;
    return CResLoader::parseColorText(CStringUtf8(text));
}

}  // namespace detail_textview

void CResLoader::fillDefaultColors(std::vector<std::uint32_t>& colors, const std::vector<const char*>& names,
                                   bool transparentDefault) {
    colors.assign(names.size(), transparentDefault ? 0u : 0xFF000000u);
}

void CResLoader::parseColorSet(const CXmlElem& element, const CStringUtf8& childName, bool transparentDefault,
                               std::vector<std::uint32_t>& colors, const std::vector<const char*>& names) const {
    if (element.isNull()) throw tvl::base::xml::EXmlNullNode();
    const CXmlElem set = detail_frame::firstChild(element, childName.c_str());
    const std::uint32_t fallback = transparentDefault ? 0u : 0xFF000000u;
    colors.clear();
    for (const char* name : names) colors.push_back(detail_textview::colourAttribute(set, name, fallback));
}

void CResLoader::readColorSet(const CStringUtf8& path, const CStringUtf8& childName, bool transparentDefault,
                              std::vector<std::uint32_t>& colors, const std::vector<const char*>& names) const {
    if (!hasNode(path)) {
        fillDefaultColors(colors, names, transparentDefault);
        return;
    }
    parseColorSet(getNode(path), childName, transparentDefault, colors, names);
}

std::pair<std::uint32_t, std::uint32_t> CResLoader::parseBackgroundColors(const CXmlElem& element) const {
    const CXmlElem colours = detail_frame::firstChild(element, "background_colors");
    return {detail_textview::colourAttribute(colours, "even", 0), detail_textview::colourAttribute(colours, "odd", 0)};
}

std::pair<std::uint32_t, std::uint32_t> CResLoader::readBackgroundColors(const CStringUtf8& path) const {
    if (!hasNode(path)) return {0, 0};
    return parseBackgroundColors(getNode(path));
}

void CResLoader::readTextOffsets(const CStringUtf8& path, std::int32_t& left, std::int32_t& top, std::int32_t& right,
                                 std::int32_t& bottom) const {
    if (!hasNode(path)) {
        left = top = right = bottom = 0;
        return;
    }
    readTextOffsets(getNode(path), left, top, right, bottom);
}

void CResLoader::readIconList(const CStringUtf8& path, std::vector<CSkinIcon>& icons) const {
    if (!hasNode(path)) {
        icons.clear();
        return;
    }
    readIconList(getNode(path), icons);
}

void CResLoader::readIconMatrix(const CStringUtf8& path, std::vector<CSkinIcon>& icons) const {
    if (!hasNode(path)) {
        icons.clear();
        return;
    }
    readIconMatrix(getNode(path), icons);
}

CStringUtf8 CResLoader::composePageAddress(const CStringUtf8& address, bool resolvedElsewhere) const {
    if (!Poker::common::getUrlScheme(address).empty() || resolvedElsewhere) return address;
    const CStringUtf8 full = getFullPath(address);
    return CStringUtf8("file://") + (full.startsWith(CStringUtf8("/")) ? CStringUtf8() : CStringUtf8("/")) + full;
}

}  // namespace gui
}  // namespace Poker
