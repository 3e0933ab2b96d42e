#include "scl/ui/widgets/scltouchedlistview.h"

#include <QtQuick/QQuickItem>

#include "scl/base/sclfont.h"
#include "scl/private/Quick/sclquicklistviewwidget.h"
#include "scl/private/QtTouchedListView.h"
#include "scl/ui/sclassert.h"

namespace Poker {
namespace scl {

CWidgetTouchedListView::CWidgetTouchedListView(ITouchedListViewEvents* events, bool useSystemScrollBar)
    : CTouchedListViewImpl<CWidgetControl>(events, useSystemScrollBar) {}

CWidgetTouchedListView::~CWidgetTouchedListView() = default;

QtTouchedListView* CWidgetTouchedListView::graphicsList() const {
    return isWindow() ? qobject_cast<QtTouchedListView*>(qObject()) : nullptr;
}

QtQuickListViewWidget* CWidgetTouchedListView::quickList() const {
    return isWindow() ? qobject_cast<QtQuickListViewWidget*>(qObject()) : nullptr;
}

void CWidgetTouchedListView::createNative(IWindow* parent, std::uint32_t flags, int ctrlId) {
    SCL_ASSERT(m_eventProcessor != nullptr, "create", "m_eventProcessor != nullptr");
    TSavedParams params = saveParams(flags);
    QWidget* parentWidget = nullptr;
    if (parent != nullptr && parent->isWindow()) parentWidget = qobject_cast<QWidget*>(parent->qObject());
    QWidget* widget = nullptr;
    if (m_useQuickListView) {
        auto* host = new QtQuickListViewWidget(this, parentWidget);
        if (host->hasList()) {
            widget = host;
        } else {
            delete host;
        }
    } else {
        widget = new QtTouchedListView(this, parentWidget);
        widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    postCreateControlAndRestoreParams(widget, ctrlId, params);
}

void CWidgetTouchedListView::setUseQuickListView(bool use) {
    if (use == m_useQuickListView) return;
    m_useQuickListView = use;
    if (!isWindow()) return;
    IWindow* parent = getParent(true);
    const CPosition position = m_position;
    const CFont font = getFont();
    const std::uint32_t flags = m_flags;
    const int ctrlId = getCtrlId();
    destroy();
    create(parent, position, font, flags, ctrlId);
}

void CWidgetTouchedListView::setUsePullToRefresh(bool use) {
    ITouchedListView::setUsePullToRefresh(use);
    if (QtQuickListViewWidget* host = quickList()) {
        if (host->hasList()) {
            host->m_listView.listView()->setProperty("usePullToRefresh", use);
            host->m_listView.reloadData();
        }
    }
}

int CWidgetTouchedListView::getCurrentIndex() {
    if (QtTouchedListView* list = graphicsList()) return list->m_selectedIndex;
    if (QtQuickListViewWidget* host = quickList()) return host->m_listView.selectedIndex();
    return -1;
}

void CWidgetTouchedListView::setCurrentIndex(int index) {
    if (QtTouchedListView* list = graphicsList()) list->setCurrentIndex(index);
    if (QtQuickListViewWidget* host = quickList()) host->m_listView.setSelectedIndex(index);
}

void CWidgetTouchedListView::clearSelection() {
    if (QtTouchedListView* list = graphicsList()) list->clearSelection();
    if (QtQuickListViewWidget* host = quickList()) host->m_listView.clearSelection();
}

void CWidgetTouchedListView::clearSelectionAnimated(int next) {
    if (QtTouchedListView* list = graphicsList()) list->clearSelectionAnimated(next);
    if (QtQuickListViewWidget* host = quickList()) host->m_listView.clearSelectionAnimated(next);
}

void CWidgetTouchedListView::clearSelectionDelayed() {
    if (QtTouchedListView* list = graphicsList()) list->clearSelectionDelayed();
    if (QtQuickListViewWidget* host = quickList()) host->m_listView.clearSelectionDelayed();
}

void CWidgetTouchedListView::selectCellAnimated(int next) { clearSelectionAnimated(next); }

void CWidgetTouchedListView::scrollToTop() {
    if (QtTouchedListView* list = graphicsList()) list->scrollToTop();
    if (QtQuickListViewWidget* host = quickList()) host->m_listView.scrollToTop();
}

void CWidgetTouchedListView::reloadData(int row) {
    if (QtTouchedListView* list = graphicsList()) list->reloadData(row);
    if (QtQuickListViewWidget* host = quickList()) host->m_listView.reloadData();
}

void CWidgetTouchedListView::showBackgroundImage() {
    if (QtTouchedListView* list = graphicsList()) list->setBackgroundImage();
    if (QtQuickListViewWidget* host = quickList()) host->m_listView.applyBackground();
}

void CWidgetTouchedListView::hideBackgroundImage() {
    if (QtTouchedListView* list = graphicsList()) list->removeBackgroundImage();
    if (QtQuickListViewWidget* host = quickList()) host->m_listView.clearBackground();
}

void CWidgetTouchedListView::updateBackgroundImage() {
    if (QtTouchedListView* list = graphicsList()) list->updateBackgroundImage();
    if (QtQuickListViewWidget* host = quickList()) host->m_listView.applyBackground();
}

void CWidgetTouchedListView::update() {
    CWidgetControl::update();
    if (QtTouchedListView* list = graphicsList()) list->invalidateScene();
    if (QtQuickListViewWidget* host = quickList()) {
        if (host->hasList()) host->m_listView.refreshVisibleCells();
    }
}

void CWidgetTouchedListView::repaint() {
    CWidgetControl::repaint();
    if (QtTouchedListView* list = graphicsList()) list->updateScene();
    if (QtQuickListViewWidget* host = quickList()) {
        if (host->hasList()) host->m_listView.refreshVisibleCells();
    }
}

}  // namespace scl
}  // namespace Poker
