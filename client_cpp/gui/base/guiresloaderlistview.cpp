// Touch lists: background, rules, the cell and header-cell templates, and creating the list from them.

#include <cassert>

#include "common/config/StringBundle.h"
#include "gui/base/guipokerdialog.h"
#include "gui/base/guiresloader.h"
#include "gui/base/guiresloaderframe.h"
#include "scl/base/sclimage.h"
#include "scl/base/sclimagematrix.h"
#include "scl/ui/icontrol.h"
#include "scl/ui/itouchedlistview.h"
#include "scl/ui/iwindow.h"

using tvl::base::CStringUtf8;
using tvl::base::xml::CXmlElem;

namespace Poker {
namespace gui {

using detail_frame::firstChild;

namespace detail_listview {

// What the data-item reader shares with the list loader.
struct CListLoad {
    const CResLoader& loader;
    scl::IWindow* parent;
    scl::ITouchedListView& list;
    const scl::CFont& font;
};

CStringUtf8 lookUpText(const CListLoad& load, const CStringUtf8& key) {
    if (const auto* dialog = dynamic_cast<const IPokerDialog*>(load.parent)) return dialog->getText(key);
    return CStringsBundle::instance().getString(key);
}

template <class TDesc>
void readDataItem(const CListLoad& load, TDesc& desc, const CXmlElem& element, const CStringUtf8& givenName) {
    const CResLoader& loader = load.loader;
    scl::CListCellDataItemDesc item;
    item.m_name = givenName.empty() ? element.attribute("id").text() : givenName;
    const CXmlElem pos = firstChild(element, "pos");
    if (!pos.isNull()) loader.parsePosition(pos, item.m_position, "pos");
    const CXmlElem resize = firstChild(element, "resize");
    if (resize.isNull() || !loader.parseResizeRule(resize, item.m_resize, "resize")) item.m_resize = desc.m_resize;
    const CXmlElem resizeAlt = firstChild(element, "resize-alt");
    if (resizeAlt.isNull() || !loader.parseResizeRule(resizeAlt, item.m_resizeAlt, "resize-alt")) item.m_resizeAlt = item.m_resize;
    const CXmlElem font = firstChild(element, "font");
    if (font.isNull() || !loader.parseFont(element, item.m_font, "font")) item.m_font = load.font;
    item.m_capitalize = detail_frame::attrIs(element, "capitalize", "true");
    const CXmlElem imgm = firstChild(element, "imgm");
    if (!imgm.isNull()) {
        loader.parseImageMatrix(imgm, item.m_images);
    } else if (!firstChild(element, "img").isNull()) {
        loader.buildImageMatrix(firstChild(element, "img"), item.m_images, 1, 1);
    }
    if (const char* key = element->Attribute("text")) item.m_text = lookUpText(load, CStringUtf8(key));
    desc.addDataItem(item);
}

template <class TDesc>
void readItems(const CListLoad& load, TDesc& desc, const CXmlElem& cell, bool header) {
    const CXmlElem items = firstChild(cell, "items");
    if (!items.isNull()) {
        desc.m_dataItems.clear();
        for (CXmlElem item = firstChild(items, "item"); !item.isNull(); item = CXmlElem(item->NextSiblingElement("item"))) {
            readDataItem(load, desc, item, CStringUtf8());
        }
        return;
    }
    struct CSide {
        const char* element;
        const char* names[3];
    };
    static const CSide sides[] = {{"left", {"leftImage", "leftText", "leftSubText"}},
                                  {"right", {"rightImage", "rightText", "rightSubText"}}};
    static const char* const parts[] = {"img", "text", "sub-text"};
    if (header) {
        const CXmlElem text = firstChild(cell, "text");
        if (!text.isNull()) readDataItem(load, desc, text, CStringUtf8("text"));
    }
    for (const CSide& side : sides) {
        if (header && CStringUtf8(side.element) == CStringUtf8("left")) continue;
        const CXmlElem sideElement = firstChild(cell, side.element);
        if (sideElement.isNull()) continue;
        for (int i = 0; i < 3; ++i) {
            const CXmlElem part = firstChild(sideElement, parts[i]);
            if (!part.isNull()) readDataItem(load, desc, part, CStringUtf8(side.names[i]));
        }
    }
}

}  // namespace detail_listview

void CResLoader::loadListViewDescriptions(scl::IWindow* parent, const CStringUtf8& path, scl::ITouchedListView& list,
                                          scl::CPosition& position, scl::CFont& font) const {
    detail_frame::CControlFrame frame(*this, parent, path, 0);
    frame.readPosition();
    position = frame.position;
    frame.readFont(font, "font");
    list.m_images.clear();
    const CXmlElem img = firstChild(frame.node, "img");
    if (!img.isNull()) {
        buildImageMatrix(img, list.m_images, 1, 1);
    } else if (!firstChild(frame.node, "imgm").isNull()) {
        parseImageMatrix(firstChild(frame.node, "imgm"), list.m_images);
    }
    const CXmlElem theme = firstChild(frame.node, "bg-theme");
    CStringUtf8 themeName, themeFolder;
    if (!theme.isNull() && resolveBackgroundTheme(themeName, themeFolder)) {
        const CXmlElem themeMatrix = firstChild(theme, "imgm");
        const CXmlElem themeImage = !themeMatrix.isNull() ? themeMatrix.child("img") : theme.child("img");
        CStringUtf8 source;
        if (const char* src = themeImage->Attribute("src")) {
            CStringUtf8 text(src);
            if (!isAbsolutePath(text)) text = resolveImageSource(CXmlElem(themeImage->Parent()->ToElement()), true) + text;
            if (!text.empty()) source = themeFolder + themeName + (text.startsWith(CStringUtf8("/")) ? CStringUtf8() : CStringUtf8("/")) + text;
        }
        scl::CImageMatrix themed;
        if (!themeMatrix.isNull()) {
            parseImageMatrix(themeMatrix, themed, source);
        } else {
            buildImageMatrix(themeImage, themed, 1, 1, source);
        }
        if (!themed.isEmpty()) {
            if (list.m_images.isEmpty()) {
                list.m_images.loadImage(themed.image(), themed.cols(), themed.rows());
            } else {
                scl::CImage picture = themed.image();
                list.m_images.image().drawTo(0, 0, picture, 255);
                list.m_images.setImage(picture);
            }
        }
    }
    scl::CResizeInfo listRule(0, 0, 0, 0);
    if (parseResizeRule(frame.node, listRule, "resize")) {
        scl::CTRL(&list)->setResizeInfo(listRule);
        scl::CResizeInfo alt;
        if (parseResizeRule(frame.node, alt, "resize-alt")) scl::CTRL(&list)->setResizeInfoAlt(alt);
    }
    const detail_listview::CListLoad load{*this, parent, list, font};

    for (CXmlElem cell = firstChild(frame.node, "cell"); !cell.isNull(); cell = CXmlElem(cell->NextSiblingElement("cell"))) {
        scl::CListCellDesc& desc = list.cellDesc(cell->Attribute("id") != nullptr ? CStringUtf8(cell->Attribute("id")) : CStringUtf8());
        const CXmlElem selText = firstChild(cell, "sel-text");
        if (!selText.isNull()) desc.m_selTextColor = parseColorText(selText.attribute("color").text());
        const CXmlElem pos = firstChild(cell, "pos");
        if (!pos.isNull()) {
            scl::CPosition p;
            parsePosition(pos, p, "pos");
            desc.m_size = p.getSize();
        }
        const CXmlElem resize = firstChild(cell, "resize");
        if (resize.isNull() || !parseResizeRule(resize, desc.m_resize, "resize")) desc.m_resize = listRule;
        const CXmlElem resizeAlt = firstChild(cell, "resize-alt");
        if (resizeAlt.isNull() || !parseResizeRule(resizeAlt, desc.m_resizeAlt, "resize-alt")) desc.m_resizeAlt = desc.m_resize;
        const CXmlElem bg = cell.child("bg");
        const CXmlElem bgMatrix = firstChild(bg, "imgm");
        if (!bgMatrix.isNull() && parseImageMatrix(bgMatrix, desc.m_bgImages)) {
            desc.m_size = scl::CSize(desc.m_bgImages.imageAt(0, 0).width(), desc.m_bgImages.imageAt(0, 0).height());
        }
        const CXmlElem normal = firstChild(bg, "normal");
        if (!normal.isNull()) desc.m_bgColor = parseColorText(normal.attribute("color").text());
        const CXmlElem selected = firstChild(bg, "selected");
        if (!selected.isNull()) desc.m_bgColorSelected = parseColorText(selected.attribute("color").text());
        const CXmlElem center = firstChild(cell, "control-center");
        if (!center.isNull()) {
            scl::CPosition p;
            parsePosition(center, p, "control-center");
            desc.m_controlCenter = p.topLeft();
        }
        detail_listview::readItems(load, desc, cell, false);
        desc.saveOriginalGeometry();
    }

    const scl::CListCellDesc defaults = list.m_cellDesc.front();
    for (CXmlElem cell = firstChild(frame.node, "header-cell"); !cell.isNull();
         cell = CXmlElem(cell->NextSiblingElement("header-cell"))) {
        scl::CListHeaderCellDesc& desc =
            list.headerCellDesc(cell->Attribute("id") != nullptr ? CStringUtf8(cell->Attribute("id")) : CStringUtf8());
        desc.m_size = defaults.m_size;
        const CXmlElem pos = firstChild(cell, "pos");
        if (!pos.isNull()) {
            scl::CPosition p;
            parsePosition(pos, p, "pos");
            desc.m_size = p.getSize();
        }
        const CXmlElem resize = firstChild(cell, "resize");
        if (resize.isNull() || !parseResizeRule(resize, desc.m_resize, "resize")) desc.m_resize = defaults.m_resize;
        const CXmlElem resizeAlt = firstChild(cell, "resize-alt");
        if (resizeAlt.isNull() || !parseResizeRule(resizeAlt, desc.m_resizeAlt, "resize-alt")) desc.m_resizeAlt = desc.m_resize;
        const CXmlElem bg = cell.child("bg");
        bool read = false;
        if (!firstChild(bg, "img").isNull()) {
            read = buildImageMatrix(firstChild(bg, "img"), desc.m_bgImages, 1, 1);
        } else if (!firstChild(bg, "imgm").isNull()) {
            read = parseImageMatrix(firstChild(bg, "imgm"), desc.m_bgImages);
        }
        if (read) desc.m_size = scl::CSize(desc.m_bgImages.imageAt(0, 0).width(), desc.m_bgImages.imageAt(0, 0).height());
        const CXmlElem normal = firstChild(bg, "normal");
        desc.m_bgColor = normal.isNull() ? defaults.m_bgColor : parseColorText(normal.attribute("color").text());
        detail_listview::readItems(load, desc, cell, true);
        desc.saveOriginalGeometry();
    }
}

void CResLoader::loadListView(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                              scl::ITouchedListView& list) const {
    scl::IWindow& window = *scl::WIN(&list);
    scl::CPosition position;
    scl::CFont font;
    // Every description is complete before the list's window exists.
    loadListViewDescriptions(parent, path, list, position, font);
    detail_frame::CControlFrame frame(*this, parent, path, flags);
    frame.node = getNode(path);
    frame.readTabStop();
    list.create(parent, position, font, frame.flags, static_cast<int>(ctrlId));
    frame.applyVisibility(window);
}

void CResLoader::loadListView(scl::IWindow* parent, std::uint32_t ctrlId, const CStringUtf8& path, std::uint32_t flags,
                              scl::ITouchedListView*& list) const {
    assert(list != nullptr);
    loadListView(parent, ctrlId, path, flags, *list);
}

}  // namespace gui
}  // namespace Poker
