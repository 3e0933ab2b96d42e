#include "scl/ui/quick/sclquicktouchedlistview.h"

#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>

#include "scl/private/Quick/sclquicklistview.h"
#include "scl/ui/sclassert.h"

namespace Poker {
namespace scl {

CQuickTouchedListView::CQuickTouchedListView(ITouchedListViewEvents* events, bool useSystemScrollBar)
    : CTouchedListViewImpl<CQuickControl>(events, useSystemScrollBar) {}

CQuickTouchedListView::~CQuickTouchedListView() = default;

QtQuickListView* CQuickTouchedListView::quickList() const {
    if (!isWindow() || m_quickControl == nullptr) return nullptr;
    auto* list = static_cast<QtQuickListView*>(m_quickControl);
    // The item can go away under the control (a parent item deleting its
    // children); nothing is forwarded to a list that is gone.
    return list->listView() != nullptr ? list : nullptr;
}

QQuickItem* CQuickTouchedListView::listViewItem() const {
    QtQuickListView* list = quickList();
    return list != nullptr ? list->listView() : nullptr;
}

void CQuickTouchedListView::createNative(IWindow* parent, std::uint32_t flags, int ctrlId) {
    SCL_ASSERT(m_eventProcessor != nullptr, "create", "m_eventProcessor != nullptr");
    // The list's pictures are its background, not state images: unlike the
    // other QML controls it never sets the no-images flag.
    TSavedParams params = saveParams(flags);
    createQuickItem(new QtQuickListView(this), parent, ctrlId, params);
}

void CQuickTouchedListView::setUsePullToRefresh(bool use) {
    ITouchedListView::setUsePullToRefresh(use);
    QtQuickListView* list = quickList();
    if (list == nullptr) return;
    list->listView()->setProperty("usePullToRefresh", use);
    reloadData(-1);
}

int CQuickTouchedListView::getCurrentIndex() {
    QtQuickListView* list = quickList();
    return list != nullptr ? list->selectedIndex() : -1;
}

void CQuickTouchedListView::setCurrentIndex(int index) {
    if (QtQuickListView* list = quickList()) list->setSelectedIndex(index);
}

void CQuickTouchedListView::clearSelection() {
    if (QtQuickListView* list = quickList()) list->clearSelection();
}

void CQuickTouchedListView::clearSelectionAnimated(int next) {
    if (QtQuickListView* list = quickList()) list->clearSelectionAnimated(next);
}

void CQuickTouchedListView::clearSelectionDelayed() {
    if (QtQuickListView* list = quickList()) list->clearSelectionDelayed();
}

void CQuickTouchedListView::selectCellAnimated(int next) { clearSelectionAnimated(next); }

void CQuickTouchedListView::scrollToTop() {
    if (QtQuickListView* list = quickList()) list->scrollToTop();
}

void CQuickTouchedListView::reloadData(int) {
    // The QML list reloads every row whatever row is asked for.
    if (QtQuickListView* list = quickList()) list->reloadData();
}

void CQuickTouchedListView::showBackgroundImage() {
    if (QtQuickListView* list = quickList()) list->applyBackground();
}

void CQuickTouchedListView::hideBackgroundImage() {
    if (QtQuickListView* list = quickList()) list->clearBackground();
}

void CQuickTouchedListView::updateBackgroundImage() { showBackgroundImage(); }

}  // namespace scl
}  // namespace Poker
