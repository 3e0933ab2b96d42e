// Loaders of the widget-only controls: the column grid and the list box.

#include <map>
#include <memory>
#include <utility>

#include "gui/base/guiresloader.h"
#include "gui/base/guiresloaderframe.h"
#include "scl/base/sclgradient.h"
#include "scl/base/sclimage.h"
#include "scl/base/sclimagematrix.h"
#include "scl/ui/widgets/sclcalendar.h"
#include "scl/ui/widgets/sclgrid.h"
#include "scl/ui/widgets/scllistbox.h"
#include "scl/ui/widgets/sclstatusbar.h"

using tvl::base::CStringUtf8;
using tvl::base::xml::CXmlElem;

namespace Poker {
namespace gui {

using detail_frame::CAttrValue;
using detail_frame::CControlFrame;
using detail_frame::EAttrKind;
using detail_frame::firstChild;

void CResLoader::loadListBox(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                             scl::CListBox* control) const {
    CControlFrame frame(*this, parent, path, flags);
    frame.readPosition();
    scl::CFont font;
    frame.readFont(font, "font");
    frame.readTabStop();
    frame.readResizeRules(*control);
    control->m_itemImages.clear();
    control->m_itemIcons.clear();
    if (frame.flags & detail_frame::sbItemImages) {
        parseImageMatrix(firstChild(frame.node, "item-background"), control->m_itemImages);
        parseImageMatrix(firstChild(frame.node, "item-image"), control->m_itemIcons);
        frame.readFont(control->m_itemFont, "item-font");
        frame.readFont(control->m_selectedItemFont, "selected-item-font");
    }
    control->create(parent, frame.position, font, frame.flags, static_cast<int>(ctrlId));
    frame.applyVisibility(*control);
}

void CResLoader::loadGrid(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                          scl::CGrid& grid) const {
    CControlFrame frame(*this, parent, path, flags);
    frame.readPosition();
    scl::CFont font;
    frame.readFont(font, "font");
    scl::CFont headerFont;
    // The header's look is in the grid before its window exists: the window
    // is styled from it.
    const CXmlElem header = firstChild(frame.node, "header");
    std::unique_ptr<scl::CGradient> gradient;
    if (!header.isNull()) {
        parseFont(header, headerFont, "font");
        const std::pair<const char*, void (scl::CGrid::*)(const scl::CImageMatrix&)> matrices[] = {
            {"item-sep-img", &scl::CGrid::setSectionSeparatorImages},
            {"item-sort-img", &scl::CGrid::setSortIndicatorImages},
            {"face-img", &scl::CGrid::setHeaderFaceImages},
        };
        for (const auto& entry : matrices) {
            const CXmlElem element = firstChild(header, entry.first);
            if (element.isNull()) continue;
            scl::CImageMatrix images;
            parseImageMatrix(element, images);
            (grid.*entry.second)(images);
        }
        const CXmlElem backgroundImage = firstChild(header, "bkgnd-img");
        if (!backgroundImage.isNull()) {
            scl::CImage image;
            parseImageAttribute(backgroundImage, image);
            grid.setHeaderBackgroundImage(image);
        }
        const CXmlElem gradientElement = firstChild(header, "gradient");
        if (!gradientElement.isNull()) parseGradient(gradientElement, gradient);
        const CXmlElem separator = firstChild(header, "section-separator");
        grid.setSectionSeparator(separator.isNull() || !detail_frame::hasAttr(separator, "enabled") ||
                                 detail_frame::attrIs(separator, "enabled", "true"));
    }
    // A skin without a (linear) gradient leaves none from an earlier skin.
    grid.setHeaderGradient(gradient.release());
    const CXmlElem background = firstChild(frame.node, "bkgnd-color");
    if (!background.isNull()) grid.setBackgroundColor(parseColorText(background.attribute("value").text()));
    frame.readTabStop();
    frame.readResizeRules(grid);
    const bool scaling = isScalingNeeded();
    scl::CImageResize scaler = makeScaler();

    grid.create(parent, frame.position, font, headerFont, frame.flags, static_cast<int>(ctrlId));
    frame.applyVisibility(grid);

    // Columns naming the same picture (or the same plain box) share it.
    std::map<CStringUtf8, std::shared_ptr<scl::CImage>> shared;
    int index = 0;
    for (CXmlElem col = firstChild(frame.node, "col"); !col.isNull(); col = CXmlElem(col->NextSiblingElement("col")), ++index) {
        CStringUtf8 name("n/a");
        CStringUtf8 title;
        bool hasId = false;
        std::int32_t width = 50;
        std::uint32_t align = 0;
        std::uint32_t iconsAlign = 0;
        std::uint32_t textColour = font.getColor();
        bool bold = font.isBold();
        detail_frame::readAttributes(col, {
            {"id", EAttrKind::text, [&](const CAttrValue& v) { name = v.text; hasId = true; }},
            {"title", EAttrKind::text, [&](const CAttrValue& v) { title = v.text; }},
            {"width", EAttrKind::integer, [&](const CAttrValue& v) { width = v.integer; }},
            {"align", EAttrKind::hAlign, [&](const CAttrValue& v) { align = v.number; }},
            {"icons-align", EAttrKind::hAlign, [&](const CAttrValue& v) { iconsAlign = v.number; }},
            {"textColor", EAttrKind::colour, [&](const CAttrValue& v) { textColour = v.number; }},
            {"bold", EAttrKind::exactTrue, [&](const CAttrValue& v) { bold = v.flag; }},
        });
        if (!detail_frame::hasAttr(col, "title") && hasId) title = name;
        scl::CResizeInfo rule;
        if (scaling && parseResizeRule(col, rule, "resize")) {
            scaler.setResizeInfo(rule);
            width = scaler.scaleX(width);
        }
        grid.addColumn(title, name, width, static_cast<int>(align), static_cast<int>(iconsAlign), textColour, bold);
        const CXmlElem columnImage = firstChild(col, "bkgnd-img");
        if (columnImage.isNull()) continue;
        CStringUtf8 key;
        scl::CSize box;
        std::uint32_t boxColour = 0;
        if (const char* src = columnImage->Attribute("src")) {
            key = CStringUtf8(src);
        } else if (readPlainImageBox(columnImage, box, boxColour)) {
            key = CStringUtf8::fromInt32(box.width) + "|" + CStringUtf8::fromInt32(box.height) + "|" +
                  CStringUtf8::fromUInt32(boxColour);
        }
        std::shared_ptr<scl::CImage> image;
        auto found = key.empty() ? shared.end() : shared.find(key);
        if (found != shared.end()) {
            image = found->second;
        } else {
            image = std::make_shared<scl::CImage>();
            parseImageAttribute(columnImage, *image);
            if (!key.empty()) shared[key] = image;
        }
        grid.setColumnBackgroundImage(index, image);
    }

    const CXmlElem img = firstChild(frame.node, "img");
    if (!img.isNull()) {
        scl::CImage picture;
        parseImageAttribute(img, picture);
        grid.m_images.loadImage(picture, 1, 1);
    }

    const CXmlElem item = firstChild(frame.node, "item");
    if (!item.isNull()) {
        grid.m_oddRowColorSet = false;
        grid.m_evenRowColorSet = false;
        std::uint32_t selection = 0, selectionText = 0, border = 0;
        detail_frame::readAttributes(item, {
            {"odd-background-color", EAttrKind::colour, [&](const CAttrValue& v) { grid.setOddRowColor(v.number); }},
            {"even-background-color", EAttrKind::colour, [&](const CAttrValue& v) { grid.setEvenRowColor(v.number); }},
            {"row-selection-color", EAttrKind::colour, [&](const CAttrValue& v) { selection = v.number; }},
            {"row-selection-text-color", EAttrKind::colour, [&](const CAttrValue& v) { selectionText = v.number; }},
            {"row-border-line-color", EAttrKind::colour, [&](const CAttrValue& v) { border = v.number; }},
        });
        grid.setRowSelectionColor(selection);
        grid.setRowSelectionTextColor(selectionText);
        grid.setRowBorderLineColor(border);
    }

    const CXmlElem icons = firstChild(frame.node, "icons");
    if (!icons.isNull()) {
        if (const char* space = icons->Attribute("space-between-icons")) {
            grid.setSpaceBetweenIcons(static_cast<int>(CStringUtf8(space).toUInt32(10)));
        }
        std::vector<CSkinIcon> list;
        readIconList(frame.node, list);
        for (const CSkinIcon& icon : list) grid.addImage(scl::CGridImageInfo{icon.m_id, icon.m_image, icon.m_toolTip});
    }

    const CXmlElem settings = firstChild(frame.node, "settings");
    if (!settings.isNull()) {
        std::int32_t rowHeight = 0, headerHeight = 0, headerPadding = 0, cellPadding = 0;
        bool hasHeaderPadding = false, hasCellPadding = false;
        detail_frame::readAttributes(settings, {
            {"row-height", EAttrKind::integer, [&](const CAttrValue& v) { rowHeight = v.integer; }},
            {"header-height", EAttrKind::integer, [&](const CAttrValue& v) { headerHeight = v.integer; }},
            {"header-text-padding", EAttrKind::integer, [&](const CAttrValue& v) { headerPadding = v.integer; hasHeaderPadding = true; }},
            {"cell-text-padding", EAttrKind::integer, [&](const CAttrValue& v) { cellPadding = v.integer; hasCellPadding = true; }},
            {"draw-focus", EAttrKind::exactTrue, [&](const CAttrValue& v) { grid.m_drawFocus = v.flag; }},
        });
        scl::CResizeInfo rule;
        if (isScalingNeeded() && parseResizeRule(settings, rule, "resize")) {
            scl::CImageResize sizes = makeScaler();
            sizes.setResizeInfo(rule);
            rowHeight = sizes.scaleY(rowHeight);
            headerHeight = sizes.scaleY(headerHeight);
            // -1 stands for no padding at all and is no length to scale.
            if (hasHeaderPadding && headerPadding != -1) headerPadding = sizes.scaleY(headerPadding);
            if (hasCellPadding && cellPadding != -1) cellPadding = sizes.scaleY(cellPadding);
        }
        grid.setHeaderHeight(headerHeight);
        grid.setRowHeight(rowHeight);
        if (hasHeaderPadding) grid.setHeaderTextPadding(headerPadding);
        if (hasCellPadding) grid.setCellTextPadding(cellPadding);
    }
    // Last, so that a skin gradient replaces the header style built so far.
    grid.applyHeaderGradient();
}

void CResLoader::loadCalendar(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                              scl::CCalendar& calendar) const {
    CControlFrame frame(*this, parent, path, flags);
    frame.readPosition();
    scl::CFont font;
    frame.readFont(font, "font");
    frame.readTabStop();
    frame.readResizeRules(calendar);
    detail_frame::readAttributes(firstChild(frame.node, "caption"), {
        {"height", EAttrKind::integer, [&](const CAttrValue& v) {
             std::int32_t height = v.integer;
             if (isScalingNeeded()) {
                 scl::CImageResize scaler = makeScaler();
                 scaler.setResizeInfo(calendar.m_resizeInfo);
                 height = scaler.scaleHeight(height);
             }
             calendar.setNavigationBarHeight(height);
         }},
        {"color", EAttrKind::colour, [&](const CAttrValue& v) { calendar.setNavigationBarColor(v.number); }},
    });
    calendar.applySkin(parent, frame.position, font, frame.flags, static_cast<int>(ctrlId));
    frame.applyVisibility(calendar);
}

void CResLoader::loadStatusBar(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                               scl::CStatusBar& bar) const {
    CControlFrame frame(*this, parent, path, flags);
    frame.readPosition();
    scl::CFont font;
    frame.readFont(font, "font");
    frame.readResizeRules(bar);
    detail_frame::readAttributes(firstChild(frame.node, "colors"), {
        {"top-gradient-color", EAttrKind::colour, [&](const CAttrValue& v) { bar.setTopGradientColor(v.number); }},
        {"bottom-gradient-color", EAttrKind::colour, [&](const CAttrValue& v) { bar.setBottomGradientColor(v.number); }},
    });
    // A node whose panels all lack names keeps the panes the bar had.
    bool namedPanel = false;
    for (CXmlElem panel = firstChild(frame.node, "panel"); !panel.isNull(); panel = CXmlElem(panel->NextSiblingElement("panel"))) {
        if (panel->Attribute("name") != nullptr) namedPanel = true;
    }
    if (namedPanel) bar.clearPanes();
    bar.clearImages();
    bar.create(parent, frame.position, font, frame.flags, static_cast<int>(ctrlId));
    for (CXmlElem img = firstChild(frame.node, "img"); !img.isNull(); img = CXmlElem(img->NextSiblingElement("img"))) {
        const char* name = img->Attribute("name");
        if (name == nullptr) continue;
        scl::CImage image;
        if (parseImageAttribute(img, image)) bar.setImage(CStringUtf8(name), image);
    }
    std::vector<CStringUtf8> names;
    for (CXmlElem panel = firstChild(frame.node, "panel"); !panel.isNull(); panel = CXmlElem(panel->NextSiblingElement("panel"))) {
        if (const char* name = panel->Attribute("name")) names.emplace_back(name);
    }
    if (!names.empty()) bar.setPanes(names);
    for (CXmlElem panel = firstChild(frame.node, "panel"); !panel.isNull(); panel = CXmlElem(panel->NextSiblingElement("panel"))) {
        const char* name = panel->Attribute("name");
        const char* text = panel->Attribute("statictext");
        if (name != nullptr && text != nullptr) bar.setPaneText(CStringUtf8(name), CStringUtf8(text));
    }
}

}  // namespace gui
}  // namespace Poker
