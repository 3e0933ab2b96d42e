#pragma once

// The toolkit's touch list: a kinetic list of cells drawn from named cell
// descriptions and filled, cell by cell, by its owner through
// ITouchedListViewEvents. This header holds the part both back ends share:
// the descriptions, the cell data and the list's own switches.

#include <cstdint>
#include <vector>

#include <QtCore/QString>

#include "scl/base/sclfont.h"
#include "scl/base/sclimage.h"
#include "scl/base/sclimagematrix.h"
#include "scl/base/sclposition.h"
#include "scl/base/sclresizeinfo.h"
#include "scl/ui/icontrol.h"
#include "scl/ui/sclcontrolbitmap.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace scl {

class ITouchedListView;

// One data item of a cell description: an image and a text at a place in the cell.
class CListCellDataItemDesc {
public:
    explicit CListCellDataItemDesc(const tvl::base::CStringUtf8& name = tvl::base::CStringUtf8());

    tvl::base::CStringUtf8 m_name;
    CPosition m_position;
    CFont m_font;
    bool m_capitalize = false;
    CResizeInfo m_resize;
    CResizeInfo m_resizeAlt;
    CImageMatrix m_images;  // row 0 normal, row 1 selected (pressed for a header cell)
    tvl::base::CStringUtf8 m_text;
    // Unscaled geometry kept by saveOriginalGeometry.
    CPosition m_originalPosition;
};

// What a description list does with its data items, shared by cells and header cells.
class CListCellDescItems {
public:
    std::vector<CListCellDataItemDesc> m_dataItems;

    // An unnamed item is ignored; an item of a known name replaces it.
    void addDataItem(const CListCellDataItemDesc& item) {
        if (item.m_name.empty()) return;
        for (auto& existing : m_dataItems) {
            if (existing.m_name == item.m_name) {
                existing = item;
                return;
            }
        }
        m_dataItems.push_back(item);
    }
    const CListCellDataItemDesc* findDataItem(const tvl::base::CStringUtf8& name) const {
        for (const auto& item : m_dataItems) {
            if (item.m_name == name) return &item;
        }
        return nullptr;
    }
};

class CListCellDesc : public CListCellDescItems {
public:
    CListCellDesc();

    tvl::base::CStringUtf8 m_name;
    CSize m_size;
    CResizeInfo m_resize;
    CResizeInfo m_resizeAlt;
    std::uint32_t m_selTextColor = 0;
    CImageMatrix m_bgImages;  // rows normal, selected; columns even, odd rows
    std::uint32_t m_bgColor = 0;
    std::uint32_t m_bgColorSelected = 0;
    CPoint m_controlCenter;
    CSize m_originalSize;
    CPoint m_originalControlCenter;

    void saveOriginalGeometry();
};

class CListHeaderCellDesc : public CListCellDescItems {
public:
    CListHeaderCellDesc();

    tvl::base::CStringUtf8 m_name;
    CSize m_size;
    CResizeInfo m_resize;
    CResizeInfo m_resizeAlt;
    CImageMatrix m_bgImages;  // row 0 normal, row 1 pressed
    std::uint32_t m_bgColor = 0;
    CSize m_originalSize;

    void saveOriginalGeometry();
};

class CTouchedListViewCellDataItem {
public:
    CTouchedListViewCellDataItem() = default;
    explicit CTouchedListViewCellDataItem(const tvl::base::CStringUtf8& name) : m_name(name) {}

    tvl::base::CStringUtf8 m_name;
    CImage m_image;
    tvl::base::CStringUtf8 m_text;
    std::uint32_t m_textColor = 0;
};

// The data of one cell as the owner fills it; a null background means the description's.
class CTouchedListViewCellData {
public:
    CTouchedListViewCellData();

    CImage m_background;
    std::uint32_t m_backgroundColor = 0;
    std::vector<CTouchedListViewCellDataItem> m_items;
    // A control the widget list shows inside this cell (not owned); null for none.
    IWindow* m_control = nullptr;

    CTouchedListViewCellDataItem* findItem(const tvl::base::CStringUtf8& name);
};

class ITouchedListViewEvents {
public:
    virtual ~ITouchedListViewEvents();

    virtual int listViewCellCount(ITouchedListView* list) = 0;
    virtual int listViewColumnCount(ITouchedListView* list);
    virtual tvl::base::CStringUtf8 listViewCellDescName(ITouchedListView* list, int row, int column);
    virtual void listViewCellData(ITouchedListView* list, int row, int column, bool selected,
                                  CTouchedListViewCellData& data);
    virtual void listViewSelectionChanged(ITouchedListView* list, int row, int column);
    virtual void listViewCellClicked(ITouchedListView* list, int row, int column, const CPoint& point);
    virtual bool listViewCellTapAndHold(ITouchedListView* list, int row, int column, const CPoint& point);
    virtual bool listViewHasHeader(ITouchedListView* list);
    virtual tvl::base::CStringUtf8 listViewHeaderCellDescName(ITouchedListView* list, int index);
    virtual void listViewHeaderCellData(ITouchedListView* list, int index, CTouchedListViewCellData& data);
    virtual void listViewHeaderCellClicked(ITouchedListView* list, int index);
    virtual void listViewWillReloadData(ITouchedListView* list);
    virtual void listViewDidReloadData(ITouchedListView* list);
    virtual void listViewRefreshRequested(ITouchedListView* list);
};

class ITouchedListView : public CControlBitmap {
public:
    explicit ITouchedListView(ITouchedListViewEvents* events, bool useSystemScrollBar = false);
    ~ITouchedListView() override;

    std::vector<CListCellDesc> m_cellDesc;
    std::vector<CListHeaderCellDesc> m_headerCellDesc;
    ITouchedListViewEvents* m_eventProcessor;
    bool m_useSystemScrollBar;
    bool m_isHorizontal = false;
    bool m_usePullToRefresh = false;
    int m_bounceMode = 2;  // 0 bounce only when the content overflows, 1 never, other values always
    int m_bitmapColumn = 0;
    int m_bitmapRow = 0;
    int m_scrollOrientation = 2;  // handed to the widget list's scroller (2: vertical)

    // The description of that name; the empty name gives the default one. An
    // unknown name names the default while it is unnamed, else gets a copy of
    // it: the skin loader creates its cells here, each building on the default
    // cell the skin described first.
    CListCellDesc& cellDesc(const tvl::base::CStringUtf8& name);
    CListHeaderCellDesc& headerCellDesc(const tvl::base::CStringUtf8& name);
    // The same for a name the owner gives a cell (listViewCellDescName,
    // listViewHeaderCellDescName), except that an unknown name is appended as
    // a description with default fields (0 x 0, the standard items).
    CListCellDesc& ownerCellDesc(const tvl::base::CStringUtf8& name);
    CListHeaderCellDesc& ownerHeaderCellDesc(const tvl::base::CStringUtf8& name);

    // -- The control part (lists developer): the factory, the switches and the
    // list operations the back ends carry out on their native list.

    // wsWidgets gives the widget list, wsQuick the QML list; any other kind null.
    static ITouchedListView* createInstance(WindowingSubsystem kind, ITouchedListViewEvents* events,
                                            bool useSystemScrollBar);

    // Never create: the description of that name, else the default one.
    const CListCellDesc& cellDesc(const tvl::base::CStringUtf8& name) const;
    const CListHeaderCellDesc& headerCellDesc(const tvl::base::CStringUtf8& name) const;
    bool hasCellDesc(const tvl::base::CStringUtf8& name) const;
    bool hasHeaderCellDesc(const tvl::base::CStringUtf8& name) const;
    std::vector<tvl::base::CStringUtf8> cellDescNames() const;
    std::vector<tvl::base::CStringUtf8> headerCellDescNames() const;

    void unloadImages() override;
    void reloadImages() override;

    virtual void setUseSystemScrollBar(bool use);
    virtual void setOvershootPolicy(int policy) { m_bounceMode = policy; }
    virtual void setHorizontal(bool horizontal);
    virtual void setUsePullToRefresh(bool use) { m_usePullToRefresh = use; }
    virtual void create(IWindow* parent, const CPosition& position, const CFont& font, std::uint32_t flags,
                        int ctrlId);
    virtual void updateBitmap(int column, int row);
    // The list operations; the defaults are those of a list without a native list.
    virtual int getCurrentIndex() { return -1; }
    virtual void setCurrentIndex(int) {}
    virtual void clearSelection() {}
    virtual void clearSelectionAnimated(int) {}
    virtual void clearSelectionDelayed() {}
    virtual void selectCellAnimated(int next) { clearSelectionAnimated(next); }
    virtual void scrollToTop() {}
    virtual void reloadData(int) {}
    virtual void showBackgroundImage() {}
    virtual void hideBackgroundImage() {}
    virtual void updateBackgroundImage() {}
    // Whether the native list exists.
    virtual bool hasNativeList() const { return false; }

    void reloadData() {
        if (hasNativeList()) reloadData(-1);
    }

    // -- What both back ends draw from: the data of a cell or header cell,
    // prefilled from its description and then filled by the owner.

    // The description the owner names for a cell, created when missing.
    const CListCellDesc& cellDescFor(int row, int column);
    const CListHeaderCellDesc& headerCellDescFor(int index);
    // Every item of the description with its fixed text, its image (row 1 of
    // the item's images, when there is one, for a selected cell) and its text
    // colour (the description's selected-text colour for a selected cell when
    // that colour is set, else the item font's), the cell's fill colour; then
    // the owner's listViewCellData.
    void fetchCellData(const CListCellDesc& desc, int row, int column, bool selected,
                       CTouchedListViewCellData& data);
    // The same for a header cell; `pressed` picks the items' second images
    // (the back ends that show a pressed header cell).
    void fetchHeaderCellData(const CListHeaderCellDesc& desc, int index, bool pressed,
                             CTouchedListViewCellData& data);
    // A cell's background pictures: when the owner gave none, the
    // description's picture of row 0 becomes the cell's (column 1 for odd
    // lines when the matrix has two columns); the answer is the overlay of a
    // highlighted cell (row 1 of the same column), null when there is none or
    // the background is the owner's own.
    static CImage applyBackground(const CImageMatrix& images, int line, bool highlighted,
                                  CTouchedListViewCellData& data);
    // The text an item shows: the cell's text, in capitals when the item asks.
    static QString itemText(const CListCellDataItemDesc& desc, const CTouchedListViewCellDataItem& value);
    // Whether an item's text is drawn as markup: only when the client marked
    // the list's texts as its own rich text, as for every other window. Cells
    // show nicks and table names, whose markup would otherwise load pictures.
    bool isItemTextRich(const QString& text) const;
    void reloadRow(int row) {
        if (hasNativeList()) reloadData(row);
    }

protected:
    // The shared creation step, run by the implementation template after the
    // back end made its native list.
    void finishCreate(IControl& control, const CPosition& position, const CFont& font);
    bool listGetControlSize(IControl& control, CSize& size) const;
    void fitListImages(const CPosition& position);
    void copyFontToCells(const CFont& font);
};

// Joins the list to a control base of a back end.
template <class B>
class CTouchedListViewImpl : public ITouchedListView, public B {
public:
    CTouchedListViewImpl(ITouchedListViewEvents* events, bool useSystemScrollBar)
        : ITouchedListView(events, useSystemScrollBar) {}
    ~CTouchedListViewImpl() override { B::destroy(); }

    using ITouchedListView::reloadData;
    bool hasNativeList() const override { return B::isWindow(); }
    void create(IWindow* parent, const CPosition& position, const CFont& font, std::uint32_t flags,
                int ctrlId) override {
        createNative(parent, flags, ctrlId);
        if (B::isWindow()) B::setFont(font);
        finishCreate(*this, position, font);
    }
    void setFont(const CFont& font) override {
        B::setFont(font);
        copyFontToCells(B::getFont());
        if (B::isWindow() && !B::isHidden()) B::repaint();
    }
    bool getControlSize(CSize& size) override { return listGetControlSize(*this, size); }
    void updatePosition() override {
        B::updatePosition();
        fitListImages(B::m_position);
    }

protected:
    // Saves the parameters, makes the native list and restores them.
    virtual void createNative(IWindow* parent, std::uint32_t flags, int ctrlId) = 0;
};

}  // namespace scl
}  // namespace Poker
