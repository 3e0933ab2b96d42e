#include "scl/private/Quick/QtQuickSwipeView.h"

#include <QtCore/QVariant>
#include <QtQuick/QQuickItem>

#include "scl/base/sclimage.h"
#include "scl/ui/iswipeview.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

QQmlComponent* QtQuickSwipeView::s_component = nullptr;

namespace detail_quickswipe {

// Delegates live in the item tree, not necessarily in the object tree.
void collectNamed(QQuickItem* root, const QString& name, QList<QQuickItem*>& found) {
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name) found.append(child);
        collectNamed(child, name, found);
    }
}

QQuickItem* firstNamed(QQuickItem* root, const QString& name) {
    QList<QQuickItem*> found;
    collectNamed(root, name, found);
    return found.isEmpty() ? nullptr : found.first();
}

}  // namespace detail_quickswipe

QtQuickSwipeView::QtQuickSwipeView(ISwipeView* owner)
    : QtQuickControl(sclCast<IControl>(owner, "icontrol")), m_swipeView(owner) {}

bool QtQuickSwipeView::createItem(QObject* parent) {
    if (!QtQuickControl::createItem(parent)) return false;
    if (!createComponentItem(parent, s_component)) return false;
    QQuickItem* view = m_item->findChild<QQuickItem*>(QStringLiteral("view"));
    QQuickItem* indicator = m_item->findChild<QQuickItem*>(QStringLiteral("pageIndicator"));
    m_view = view != nullptr ? view : m_item.data();
    m_indicator = indicator != nullptr ? indicator : m_item.data();
    return true;
}

QQuickItem* QtQuickSwipeView::view() const { return m_view.data(); }

QQuickItem* QtQuickSwipeView::indicator() const { return m_indicator.data(); }

void QtQuickSwipeView::updateItem() {
    QQuickItem* item = m_item.data();
    if (item == nullptr) return;
    item->setOpacity((m_control->hitTest() & htDisabled) != 0 ? 144.0 / 255.0 : 1.0);
    const CImageMatrix& background = m_swipeView->m_images;
    if (QQuickItem* backgroundImage = backgroundItem()) {
        const int column = m_swipeView->m_imageColumn;
        const int row = m_swipeView->m_imageRow;
        const bool inside = !background.isEmpty() && column >= 0 && row >= 0 && column < background.cols() &&
                            row < background.rows();
        setImageSource(backgroundImage, inside ? fitImageToControl(background.imageAt(column, row)) : CImage(),
                       CStringUtf8("bg"));
    }
    const CImageMatrix& marks = m_swipeView->m_indicatorImages;
    if (marks.isEmpty() || m_indicator.isNull() || marks.cols() < 1) return;
    const CImage& inactive = marks.imageAt(0, 0);
    const CImage& active = marks.rows() > 1 ? marks.imageAt(0, 1) : marks.imageAt(0, 0);
    QList<QQuickItem*> entries;
    detail_quickswipe::collectNamed(m_indicator.data(), QStringLiteral("indicatorItem"), entries);
    for (QQuickItem* entry : entries) {
        QQuickItem* off = detail_quickswipe::firstNamed(entry, QStringLiteral("inactiveImage"));
        QQuickItem* on = detail_quickswipe::firstNamed(entry, QStringLiteral("activeImage"));
        if (off != nullptr) {
            setImageSource(off, inactive, CStringUtf8("inactive"));
            off->setSize(QSizeF(inactive.width(), inactive.height()));
        }
        if (on != nullptr) {
            setImageSource(on, active, CStringUtf8("active"));
            on->setSize(QSizeF(active.width(), active.height()));
        }
    }
}

}  // namespace scl
}  // namespace Poker
