#pragma once

// The frame that every control loader shares (position, fonts, tab stop,
// resize rules, offsets, visibility) and the one table-driven reader of node
// attributes by value kind. Internal to the resource loader's units.

#include <cstdint>
#include <functional>
#include <initializer_list>

#include "gui/base/guiresloader.h"
#include "scl/base/sclcontroltext.h"
#include "scl/base/sclfont.h"
#include "scl/base/sclposition.h"
#include "tvl/Core/StringUtf8.h"
#include "tvl/Xml/Xml.h"

namespace Poker {
namespace scl {
class IWindow;
class IControl;
}  // namespace scl

namespace gui {
namespace detail_frame {

// Style bits that the loaders read or set.
enum EStyleBits : std::uint32_t {
    sbHot = 0x02,
    sbHotRow = 0x08,
    sbDisabledRow = 0x20,
    sbHidden = 0x40,
    sbItemImages = 0x200,
    sbScrollBars = 0x400,
    sbNoTabStop = 0x800,
    sbPressedHotRow = 0x1000,
    sbSingleImage = 0x4000,
};

// How an attribute's text becomes a value.
enum class EAttrKind {
    exactTrue,  // true only for exactly "true"
    notFalse,   // false only for exactly "false"
    colour,     // trimmed colour text; empty gives 0
    integer,    // strict signed decimal
    hAlign,     // "left", "center", "right" (others: not applied)
    vAlign,     // "top", "middle", "bottom" (others: not applied)
    text,       // the value as written
};

struct CAttrValue {
    bool flag = false;
    std::uint32_t number = 0;
    std::int32_t integer = 0;
    tvl::base::CStringUtf8 text;
};

// One row of a loader's attribute table: the attribute, its kind, and what
// to do with the value when the attribute is present (and, for alignments,
// recognised).
struct CAttrRow {
    const char* name;
    EAttrKind kind;
    std::function<void(const CAttrValue&)> apply;
};

// Reads the rows in order from the node.
void readAttributes(const tvl::base::xml::CXmlElem& node, std::initializer_list<CAttrRow> rows);

tvl::base::xml::CXmlElem firstChild(const tvl::base::xml::CXmlElem& element, const char* name);
// The parent element, null at the document or for a null element.
tvl::base::xml::CXmlElem parentOf(const tvl::base::xml::CXmlElem& element);
bool hasAttr(const tvl::base::xml::CXmlElem& element, const char* name);
bool attrIs(const tvl::base::xml::CXmlElem& element, const char* name, const char* value);
// "hasHot" of an image element: "true" sets the hot bits, any other value clears them.
void readHotBit(const tvl::base::xml::CXmlElem& img, std::uint32_t& flags);
// A control's text offsets and text area from the same offsets, in the order
// each control has always set them.
void setOffsetsThenArea(scl::IWindow& window, const scl::CTextOffsets& offsets);
void setAreaThenOffsets(scl::IWindow& window, const scl::CTextOffsets& offsets);

// The working data of one control load.
class CControlFrame {
public:
    CControlFrame(const CResLoader& loader, scl::IWindow* parent, const tvl::base::CStringUtf8& path, std::uint32_t flags);

    // Frame step 1: the "pos" of the node and the safe-area offset. Resolves
    // the node first, so a missing node raises before anything changes.
    void readPosition(bool safeAreaOffset = true);
    // Frame step 2: a font by name; false when none was found.
    bool readFont(scl::CFont& font, const char* name) const;
    // Frame step 3: "tabStop" exactly "false" sets the no-tab-stop bit.
    void readTabStop();
    // "resize" to setResizeInfo, then (only then) "resize-alt" to
    // setResizeInfoAlt. Returns the last rule read, the empty rule when none.
    scl::CResizeInfo readResizeRules(scl::IControl& control) const;
    // The child "offset" (l, t, r, b), scaled as the context says.
    scl::CTextOffsets readOffsets() const;
    // Frame step 7.
    void applyVisibility(scl::IWindow& window) const;
    // State images: the child as one column of `rows` rows; false without it.
    bool readStateImages(const char* child, scl::CImageMatrix& matrix, std::int32_t rows) const;
    // The "img" child as a check box's state strip, its "hasHot" first
    // changing the hot bits of the flags; nothing without the child.
    void readHotStateImages(scl::CImageMatrix& matrix);

    const CResLoader& loader;
    scl::IWindow* parent;
    tvl::base::CStringUtf8 path;
    tvl::base::xml::CXmlElem node;
    scl::CPosition position;
    std::uint32_t flags;
};

}  // namespace detail_frame
}  // namespace gui
}  // namespace Poker
