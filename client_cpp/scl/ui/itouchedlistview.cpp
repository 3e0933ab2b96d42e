#include "scl/ui/itouchedlistview.h"

#include "common/config/QtHelpers.h"
#include "scl/ui/iwindow.h"

#include "scl/ui/quick/sclquicktouchedlistview.h"
#include "scl/ui/sclassert.h"
#include "scl/ui/widgets/scltouchedlistview.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

namespace detail_touchedlist {

const char* const kDefaultCellItems[] = {"leftImage", "leftText", "leftSubText", "rightImage", "rightText", "rightSubText"};
const char* const kDefaultHeaderItems[] = {"text", "rightImage", "rightText", "rightSubText"};
constexpr int kUnsetCenter = -666;

// How a missing name is added: as a copy of the default description (the
// skin loader's cells build on what the skin gave before them), or with the
// default fields of a new description.
enum class EAddAs { CopyOfDefault, DefaultFields };

template <class Desc>
Desc& findOrAddDesc(std::vector<Desc>& list, const CStringUtf8& name, EAddAs addAs) {
    if (name.empty()) return list.front();
    for (auto& desc : list) {
        if (desc.m_name == name) return desc;
    }
    if (list.front().m_name.empty()) {
        list.front().m_name = name;
        return list.front();
    }
    if (addAs == EAddAs::CopyOfDefault) {
        list.push_back(list.front());
    } else {
        list.emplace_back();
    }
    list.back().m_name = name;
    return list.back();
}

}  // namespace detail_touchedlist

CListCellDataItemDesc::CListCellDataItemDesc(const CStringUtf8& name) : m_name(name) {}

CListCellDesc::CListCellDesc() {
    m_controlCenter.x = detail_touchedlist::kUnsetCenter;
    m_controlCenter.y = detail_touchedlist::kUnsetCenter;
    for (const char* name : detail_touchedlist::kDefaultCellItems) addDataItem(CListCellDataItemDesc(name));
}

void CListCellDesc::saveOriginalGeometry() {
    m_originalSize = m_size;
    m_originalControlCenter = m_controlCenter;
    for (auto& item : m_dataItems) item.m_originalPosition = item.m_position;
}

CListHeaderCellDesc::CListHeaderCellDesc() {
    for (const char* name : detail_touchedlist::kDefaultHeaderItems) addDataItem(CListCellDataItemDesc(name));
}

void CListHeaderCellDesc::saveOriginalGeometry() {
    m_originalSize = m_size;
    for (auto& item : m_dataItems) item.m_originalPosition = item.m_position;
}

CTouchedListViewCellData::CTouchedListViewCellData() {
    for (const char* name : detail_touchedlist::kDefaultCellItems) m_items.emplace_back(name);
}

CTouchedListViewCellDataItem* CTouchedListViewCellData::findItem(const CStringUtf8& name) {
    for (auto& item : m_items) {
        if (item.m_name == name) return &item;
    }
    return nullptr;
}

ITouchedListViewEvents::~ITouchedListViewEvents() = default;
int ITouchedListViewEvents::listViewColumnCount(ITouchedListView*) { return 1; }
CStringUtf8 ITouchedListViewEvents::listViewCellDescName(ITouchedListView*, int, int) { return CStringUtf8(); }
void ITouchedListViewEvents::listViewCellData(ITouchedListView*, int, int, bool, CTouchedListViewCellData&) {}
void ITouchedListViewEvents::listViewSelectionChanged(ITouchedListView*, int, int) {}
void ITouchedListViewEvents::listViewCellClicked(ITouchedListView*, int, int, const CPoint&) {}
bool ITouchedListViewEvents::listViewCellTapAndHold(ITouchedListView*, int, int, const CPoint&) { return false; }
bool ITouchedListViewEvents::listViewHasHeader(ITouchedListView*) { return false; }
CStringUtf8 ITouchedListViewEvents::listViewHeaderCellDescName(ITouchedListView*, int) { return CStringUtf8(); }
void ITouchedListViewEvents::listViewHeaderCellData(ITouchedListView*, int, CTouchedListViewCellData&) {}
void ITouchedListViewEvents::listViewHeaderCellClicked(ITouchedListView*, int) {}
void ITouchedListViewEvents::listViewWillReloadData(ITouchedListView*) {}
void ITouchedListViewEvents::listViewDidReloadData(ITouchedListView*) {}
void ITouchedListViewEvents::listViewRefreshRequested(ITouchedListView*) {}

ITouchedListView::ITouchedListView(ITouchedListViewEvents* events, bool useSystemScrollBar)
    : m_cellDesc(1), m_headerCellDesc(1), m_eventProcessor(events), m_useSystemScrollBar(useSystemScrollBar) {}

ITouchedListView::~ITouchedListView() = default;

CListCellDesc& ITouchedListView::cellDesc(const CStringUtf8& name) {
    SCL_ASSERT(!m_cellDesc.empty(), "cellDesc", "!m_cellDesc.empty()");
    return detail_touchedlist::findOrAddDesc(m_cellDesc, name, detail_touchedlist::EAddAs::CopyOfDefault);
}

CListHeaderCellDesc& ITouchedListView::headerCellDesc(const CStringUtf8& name) {
    SCL_ASSERT(!m_headerCellDesc.empty(), "headerCellDesc", "!m_headerCellDesc.empty()");
    return detail_touchedlist::findOrAddDesc(m_headerCellDesc, name, detail_touchedlist::EAddAs::CopyOfDefault);
}

// A name the skin never described (a misspelt or a new one) gets a
// description of its own with the default fields: no size, the standard
// items. Such cells stay invisible instead of passing for default cells.
CListCellDesc& ITouchedListView::ownerCellDesc(const CStringUtf8& name) {
    SCL_ASSERT(!m_cellDesc.empty(), "cellDesc", "!m_cellDesc.empty()");
    return detail_touchedlist::findOrAddDesc(m_cellDesc, name, detail_touchedlist::EAddAs::DefaultFields);
}

CListHeaderCellDesc& ITouchedListView::ownerHeaderCellDesc(const CStringUtf8& name) {
    SCL_ASSERT(!m_headerCellDesc.empty(), "headerCellDesc", "!m_headerCellDesc.empty()");
    return detail_touchedlist::findOrAddDesc(m_headerCellDesc, name, detail_touchedlist::EAddAs::DefaultFields);
}

// -- The control part (lists developer).

namespace detail_touchedlist {

template <class Desc>
const Desc& findDescConst(const std::vector<Desc>& list, const CStringUtf8& name) {
    for (const auto& desc : list) {
        if (desc.m_name == name) return desc;
    }
    return list.front();
}

template <class Desc>
bool hasDesc(const std::vector<Desc>& list, const CStringUtf8& name) {
    for (const auto& desc : list) {
        if (desc.m_name == name) return true;
    }
    return false;
}

template <class Desc>
std::vector<CStringUtf8> descNames(const std::vector<Desc>& list) {
    std::vector<CStringUtf8> names;
    names.reserve(list.size());
    for (const auto& desc : list) names.push_back(desc.m_name);
    return names;
}

}  // namespace detail_touchedlist

ITouchedListView* ITouchedListView::createInstance(WindowingSubsystem kind, ITouchedListViewEvents* events,
                                                   bool useSystemScrollBar) {
    switch (kind) {
        case WindowingSubsystem::wsWidgets:
            return new CWidgetTouchedListView(events, useSystemScrollBar);
        case WindowingSubsystem::wsQuick:
            return new CQuickTouchedListView(events, useSystemScrollBar);
    }
    return nullptr;
}

const CListCellDesc& ITouchedListView::cellDesc(const CStringUtf8& name) const {
    SCL_ASSERT(!m_cellDesc.empty(), "cellDesc", "!m_cellDesc.empty()");
    return detail_touchedlist::findDescConst(m_cellDesc, name);
}

const CListHeaderCellDesc& ITouchedListView::headerCellDesc(const CStringUtf8& name) const {
    SCL_ASSERT(!m_headerCellDesc.empty(), "headerCellDesc", "!m_headerCellDesc.empty()");
    return detail_touchedlist::findDescConst(m_headerCellDesc, name);
}

bool ITouchedListView::hasCellDesc(const CStringUtf8& name) const {
    return detail_touchedlist::hasDesc(m_cellDesc, name);
}
bool ITouchedListView::hasHeaderCellDesc(const CStringUtf8& name) const {
    return detail_touchedlist::hasDesc(m_headerCellDesc, name);
}
std::vector<CStringUtf8> ITouchedListView::cellDescNames() const { return detail_touchedlist::descNames(m_cellDesc); }
std::vector<CStringUtf8> ITouchedListView::headerCellDescNames() const {
    return detail_touchedlist::descNames(m_headerCellDesc);
}

void ITouchedListView::unloadImages() {
    CControlBitmap::unloadImages();
    hideBackgroundImage();
}

void ITouchedListView::reloadImages() {
    CControlBitmap::reloadImages();
    showBackgroundImage();
}

void ITouchedListView::setUseSystemScrollBar(bool use) {
    if (m_useSystemScrollBar == use) return;
    m_useSystemScrollBar = use;
    if (hasNativeList()) reloadData(-1);
}

void ITouchedListView::setHorizontal(bool horizontal) {
    if (m_isHorizontal == horizontal) return;
    m_isHorizontal = horizontal;
    if (hasNativeList()) reloadData(-1);
}

void ITouchedListView::create(IWindow*, const CPosition&, const CFont&, std::uint32_t, int) {}

void ITouchedListView::updateBitmap(int column, int row) {
    m_bitmapColumn = column;
    m_bitmapRow = row;
    if (auto* control = dynamic_cast<IControl*>(this)) control->updatePosition();
    updateBackgroundImage();
}

void ITouchedListView::finishCreate(IControl& control, const CPosition& position, const CFont& font) {
    if (!hasNativeList()) return;
    if (m_cellDesc.size() == 1 && m_cellDesc.front().m_name.empty() && !m_cellDesc.front().m_dataItems.empty()) {
        m_cellDesc.front().m_dataItems.front().m_font = font;
    }
    control.setPosition(position);
}

bool ITouchedListView::listGetControlSize(IControl& control, CSize& size) const {
    if (!m_images.isEmpty() && m_bitmapColumn >= 0 && m_bitmapRow >= 0 && m_bitmapColumn < m_images.cols() &&
        m_bitmapRow < m_images.rows() && !m_images.imageAt(m_bitmapColumn, m_bitmapRow).isNull()) {
        const CImage& image = m_images.imageAt(m_bitmapColumn, m_bitmapRow);
        size = control.stretchedSize(CSize(image.width(), image.height()));
        return true;
    }
    size = CSize(control.m_position.width, control.m_position.height);
    return true;
}

void ITouchedListView::fitListImages(const CPosition& position) {
    fitImagesToPosition(m_images, position);
    for (auto& desc : m_cellDesc) {
        CPosition cellPosition(0, 0, desc.m_size.width, desc.m_size.height, 0, 0);
        cellPosition.widthSet = true;
        cellPosition.heightSet = true;
        fitImagesToPosition(desc.m_bgImages, cellPosition);
        for (auto& item : desc.m_dataItems) fitImagesToPosition(item.m_images, item.m_position);
    }
    CListHeaderCellDesc& header = m_headerCellDesc.front();
    CPosition headerPosition(0, 0, header.m_size.width, header.m_size.height, 0, 0);
    headerPosition.widthSet = true;
    headerPosition.heightSet = true;
    fitImagesToPosition(header.m_bgImages, headerPosition);
    for (auto& item : header.m_dataItems) fitImagesToPosition(item.m_images, item.m_position);
}

namespace detail_touchedlist {

template <class Desc>
void prefillItems(const Desc& desc, bool selected, bool useSelColour, std::uint32_t selColour,
                  CTouchedListViewCellData& data) {
    data.m_items.clear();
    for (const CListCellDataItemDesc& item : desc.m_dataItems) {
        CTouchedListViewCellDataItem value(item.m_name);
        value.m_text = item.m_text;
        value.m_textColor = selected && useSelColour ? selColour : item.m_font.getColor();
        if (!item.m_images.isEmpty()) {
            const int imageRow = selected && item.m_images.rows() > 1 ? 1 : 0;
            value.m_image = item.m_images.imageAt(0, imageRow);
        }
        data.m_items.push_back(value);
    }
    data.m_background = CImage();
    data.m_control = nullptr;
}

}  // namespace detail_touchedlist

const CListCellDesc& ITouchedListView::cellDescFor(int row, int column) {
    return ownerCellDesc(m_eventProcessor->listViewCellDescName(this, row, column));
}

const CListHeaderCellDesc& ITouchedListView::headerCellDescFor(int index) {
    return ownerHeaderCellDesc(m_eventProcessor->listViewHeaderCellDescName(this, index));
}

void ITouchedListView::fetchCellData(const CListCellDesc& desc, int row, int column, bool selected,
                                     CTouchedListViewCellData& data) {
    // A selected-text colour without alpha counts as not set.
    detail_touchedlist::prefillItems(desc, selected, desc.m_selTextColor >= 0x1000000u, desc.m_selTextColor, data);
    data.m_backgroundColor = selected ? desc.m_bgColorSelected : desc.m_bgColor;
    m_eventProcessor->listViewCellData(this, row, column, selected, data);
}

void ITouchedListView::fetchHeaderCellData(const CListHeaderCellDesc& desc, int index, bool pressed,
                                           CTouchedListViewCellData& data) {
    detail_touchedlist::prefillItems(desc, pressed, false, 0, data);
    data.m_backgroundColor = desc.m_bgColor;
    m_eventProcessor->listViewHeaderCellData(this, index, data);
}

CImage ITouchedListView::applyBackground(const CImageMatrix& images, int line, bool highlighted,
                                         CTouchedListViewCellData& data) {
    if (!data.m_background.isNull() || images.isEmpty()) return CImage();
    const int column = line % 2 == 1 && images.cols() >= 2 ? 1 : 0;
    data.m_background = images.imageAt(column, 0);
    return highlighted && images.rows() >= 2 ? images.imageAt(column, 1) : CImage();
}

QString ITouchedListView::itemText(const CListCellDataItemDesc& desc, const CTouchedListViewCellDataItem& value) {
    QString text = Poker::common::toQString(value.m_text);
    if (desc.m_capitalize) text = text.toUpper();
    return text;
}

bool ITouchedListView::isItemTextRich(const QString& text) const {
    const auto* window = dynamic_cast<const IWindow*>(this);
    return window != nullptr && window->isOwnRichText() && CControlText::isMarkup(text);
}

void ITouchedListView::copyFontToCells(const CFont& font) {
    for (auto& desc : m_cellDesc) {
        if (!desc.m_dataItems.empty()) desc.m_dataItems.front().m_font = font;
    }
}

}  // namespace scl
}  // namespace Poker
