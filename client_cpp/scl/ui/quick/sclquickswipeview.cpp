#include "scl/ui/quick/sclquickswipeview.h"

#include <QtCore/QVariant>
#include <QtGui/QFont>
#include <QtQuick/QQuickItem>

#include "scl/private/Quick/QtQuickSwipeView.h"

namespace Poker {
namespace scl {

CQuickSwipeView::CQuickSwipeView() = default;

CQuickSwipeView::~CQuickSwipeView() {
    destroy();
    dropHolders();
}

void CQuickSwipeView::dropHolders() {
    while (!m_pageHolders.empty()) {
        delete m_pageHolders.back();
        m_pageHolders.pop_back();
    }
    delete m_viewWindow;
    m_viewWindow = nullptr;
}

QQuickItem* CQuickSwipeView::qSwipeViewItem() const {
    QQuickItem* view = m_quickControl != nullptr ? static_cast<QtQuickSwipeView*>(m_quickControl)->view() : nullptr;
    SCL_ASSERT(view != nullptr, "qSwipeViewItem", "qItem != nullptr");
    return view;
}

void CQuickSwipeView::applySkin(IWindow* parent, const CPosition& position, std::uint32_t flags, int ctrlId) {
    dropHolders();
    m_defaultDrawing = m_images.isEmpty();
    TSavedParams params = saveParams(flags);
    if (!createQuickItem(new QtQuickSwipeView(this), parent, ctrlId, params)) return;
    m_viewWindow = new CQuickWindow(qSwipeViewItem(), false);
    ISwipeView::applySkin(parent, position, flags, ctrlId);
    if (!m_indicatorImages.isEmpty()) {
        QMetaObject::invokeMethod(qItem(), "enableCustomPageIndicator", Qt::DirectConnection);
    }
    applyTextStyle();
}

int CQuickSwipeView::getCount() const { return isWindow() ? qSwipeViewItem()->property("count").toInt() : 0; }

int CQuickSwipeView::getCurrentIndex() const {
    return isWindow() ? qSwipeViewItem()->property("currentIndex").toInt() : -1;
}

void CQuickSwipeView::setCurrentIndex(int index) {
    if (isWindow()) QMetaObject::invokeMethod(qSwipeViewItem(), "setCurrentIndex", Qt::DirectConnection, Q_ARG(int, index));
}

void CQuickSwipeView::decrementCurrentIndex() {
    if (isWindow()) QMetaObject::invokeMethod(qSwipeViewItem(), "decrementCurrentIndex", Qt::DirectConnection);
}

void CQuickSwipeView::incrementCurrentIndex() {
    if (isWindow()) QMetaObject::invokeMethod(qSwipeViewItem(), "incrementCurrentIndex", Qt::DirectConnection);
}

int CQuickSwipeView::holderIndexOf(QQuickItem* wrapper) const {
    for (std::size_t i = 0; i < m_pageHolders.size(); ++i) {
        if (m_pageHolders[i]->isWindow() && m_pageHolders[i]->qObject() == wrapper) return static_cast<int>(i);
    }
    return -1;
}

IWindow* CQuickSwipeView::pageOf(QQuickItem* wrapper) const {
    if (wrapper == nullptr || holderIndexOf(wrapper) < 0) return nullptr;
    const QList<QQuickItem*> children = wrapper->childItems();
    return children.isEmpty() ? nullptr : IWindow::fromQObject(children.first());
}

IWindow* CQuickSwipeView::getCurrentItem() const {
    if (!isWindow()) return nullptr;
    return pageOf(qSwipeViewItem()->property("currentItem").value<QQuickItem*>());
}

IWindow* CQuickSwipeView::itemAt(int index) const {
    if (!isWindow()) return nullptr;
    QQuickItem* wrapper = nullptr;
    if (!QMetaObject::invokeMethod(qSwipeViewItem(), "itemAt", Qt::DirectConnection,
                                   Q_RETURN_ARG(QQuickItem*, wrapper), Q_ARG(int, index))) {
        return nullptr;
    }
    return pageOf(wrapper);
}

std::vector<IWindow*> CQuickSwipeView::getItems() const {
    return std::vector<IWindow*>(m_pageHolders.begin(), m_pageHolders.end());
}

void CQuickSwipeView::refreshIndicator() {
    if (!m_indicatorImages.isEmpty() && m_quickControl != nullptr) m_quickControl->updateItem();
}

void CQuickSwipeView::placePage(IWindow* page, int index, bool insert) {
    if (!isWindow() || page == nullptr || page->windowingSubsystem() != windowingSubsystem() || !page->isWindow()) {
        return;
    }
    auto* pageItem = qobject_cast<QQuickItem*>(page->qObject());
    if (pageItem == nullptr) return;
    QVariant result;
    const QVariant pageArgument = QVariant::fromValue(pageItem);
    const bool called =
        insert ? QMetaObject::invokeMethod(qItem(), "insertSwipeViewItem", Qt::DirectConnection,
                                           Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, index),
                                           Q_ARG(QVariant, pageArgument))
               : QMetaObject::invokeMethod(qItem(), "addSwipeViewItem", Qt::DirectConnection,
                                           Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, pageArgument));
    if (!called || !result.isValid() || result.isNull()) return;
    auto* wrapper = result.value<QQuickItem*>();
    if (wrapper == nullptr) wrapper = qobject_cast<QQuickItem*>(result.value<QObject*>());
    SCL_ASSERT(wrapper != nullptr, insert ? "insertItem" : "addItem", "wrapperItem != nullptr");
    auto* holder = new CQuickWindow(wrapper, false);
    // An index beyond the pages appends, in the view as in the holders.
    if (insert && index >= 0 && index < static_cast<int>(m_pageHolders.size())) {
        m_pageHolders.insert(m_pageHolders.begin() + index, holder);
    } else {
        m_pageHolders.push_back(holder);
    }
    refreshIndicator();
}

void CQuickSwipeView::addItem(IWindow* window) { placePage(window, -1, false); }

void CQuickSwipeView::insertItem(int index, IWindow* window) { placePage(window, index, true); }

IWindow* CQuickSwipeView::takeItem(int index) {
    if (!isWindow()) return nullptr;
    QQuickItem* wrapper = nullptr;
    if (!QMetaObject::invokeMethod(qSwipeViewItem(), "takeItem", Qt::DirectConnection,
                                   Q_RETURN_ARG(QQuickItem*, wrapper), Q_ARG(int, index)) ||
        wrapper == nullptr) {
        return nullptr;
    }
    const int holderIndex = holderIndexOf(wrapper);
    if (holderIndex < 0) {
        delete wrapper;
        refreshIndicator();
        return nullptr;
    }
    IWindow* page = pageOf(wrapper);
    // The page survives its wrapper under the swipe view's own parent.
    if (page != nullptr) page->setParent(getParent(false));
    delete m_pageHolders[static_cast<std::size_t>(holderIndex)];
    m_pageHolders.erase(m_pageHolders.begin() + holderIndex);
    delete wrapper;
    refreshIndicator();
    return page;
}

void CQuickSwipeView::takeItem(IWindow* window) {
    if (window == nullptr) return;
    for (std::size_t i = 0; i < m_pageHolders.size(); ++i) {
        CQuickWindow* holder = m_pageHolders[i];
        if (!holder->isWindow()) continue;
        if (pageOf(qobject_cast<QQuickItem*>(holder->qObject())) == window) {
            takeItem(static_cast<int>(i));
            return;
        }
    }
}

void CQuickSwipeView::setQFont(const QFont& font) {
    CQuickControl::setQFont(font);
    if (isWindow()) qSwipeViewItem()->setProperty("font", font);
}

void CQuickSwipeView::applyTextStyle() {
    CQuickControl::applyTextStyle();
    if (!isWindow()) return;
    QQuickItem* view = qSwipeViewItem();
    const CTextOffsets& offsets = getTextOffsets();
    setItemPadding(view, offsets);
    if (m_quickControl != nullptr) m_quickControl->updateItem();
}

}  // namespace scl
}  // namespace Poker
