#include "scl/ui/itouchedlistview.h"

#include "scl/ui/sclassert.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

namespace detail_touchedlist {

const char* const kDefaultCellItems[] = {"leftImage", "leftText", "leftSubText", "rightImage", "rightText", "rightSubText"};
const char* const kDefaultHeaderItems[] = {"text", "rightImage", "rightText", "rightSubText"};
constexpr int kUnsetCenter = -666;

template <class Desc>
Desc& findOrAddDesc(std::vector<Desc>& list, const CStringUtf8& name) {
    if (name.empty()) return list.front();
    for (auto& desc : list) {
        if (desc.m_name == name) return desc;
    }
    if (list.front().m_name.empty()) {
        list.front().m_name = name;
        return list.front();
    }
    list.push_back(list.front());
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
    return detail_touchedlist::findOrAddDesc(m_cellDesc, name);
}

CListHeaderCellDesc& ITouchedListView::headerCellDesc(const CStringUtf8& name) {
    SCL_ASSERT(!m_headerCellDesc.empty(), "headerCellDesc", "!m_headerCellDesc.empty()");
    return detail_touchedlist::findOrAddDesc(m_headerCellDesc, name);
}

}  // namespace scl
}  // namespace Poker
