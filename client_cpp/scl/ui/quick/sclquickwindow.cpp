#include "scl/ui/quick/sclquickwindow.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtGui/QCursor>
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickItemGrabResult>
#include <QtQuick/QQuickWindow>

#include "common/config/QtHelpers.h"
#include "scl/base/sclcolor.h"
#include "scl/base/sclfont.h"
#include "scl/base/sclimage.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

namespace detail_quickwindow {

int truncated(qreal value) { return static_cast<int>(value); }

}  // namespace detail_quickwindow

CQuickWindow::CQuickWindow() = default;
CQuickWindow::CQuickWindow(QObject* object, bool owns) : IWindow(object, owns) {}
CQuickWindow::~CQuickWindow() = default;

QQuickWindow* CQuickWindow::qWindow() const {
    auto* window = qobject_cast<QQuickWindow*>(qObject());
    SCL_ASSERT(window != nullptr, "qWindow", "isTopLevel()");
    return window;
}

QQuickItem* CQuickWindow::qItem() const {
    auto* item = qobject_cast<QQuickItem*>(qObject());
    SCL_ASSERT(item != nullptr, "qItem", "!isTopLevel()");
    return item;
}

QQuickItem* CQuickWindow::contentItem() const { return qWindow()->contentItem(); }

QQuickItem* CQuickWindow::styleItem() const { return isTopLevel() ? contentItem() : qItem(); }

void CQuickWindow::getText(CStringUtf8& out) const {
    if (isWindow() && isTopLevel()) out = Poker::common::fromQString(qWindow()->title());
}

void CQuickWindow::setText(const CStringUtf8& text) {
    if (isTopLevel()) qWindow()->setTitle(Poker::common::toQString(getDisplayText(text)));
}

bool CQuickWindow::isEnabled() const {
    QQuickItem* item = styleItem();
    return item == nullptr || item->isEnabled();
}

void CQuickWindow::setEnabled(bool enabled) {
    if (QQuickItem* item = styleItem()) item->setEnabled(enabled);
    invalidate();
    applyTextStyle();
}

bool CQuickWindow::hasFocus() const { return isTopLevel() ? qWindow()->isActive() : qItem()->hasActiveFocus(); }

bool CQuickWindow::isTabStop() const { return isTopLevel() ? false : qItem()->activeFocusOnTab(); }

void CQuickWindow::setTabStop(bool tabStop) {
    if (!isTopLevel()) qItem()->setActiveFocusOnTab(tabStop);
}

void CQuickWindow::setFocus() {
    if (isTopLevel()) {
        qWindow()->requestActivate();
    } else {
        // Focus on the item alone is only its focus within the nearest
        // focus scope; every enclosing scope gets the focus too, so that the
        // item holds the active focus and takes the keys of its window.
        qItem()->forceActiveFocus(Qt::MouseFocusReason);
    }
}

bool CQuickWindow::isTopLevel() const { return qobject_cast<QQuickWindow*>(qObject()) != nullptr; }

IWindow* CQuickWindow::getParent(bool includeOwner) const {
    if (isTopLevel()) {
        return fromQObject(qWindow()->parent(includeOwner ? QWindow::IncludeTransients : QWindow::ExcludeTransients));
    }
    QQuickItem* item = qItem();
    QQuickItem* parentItem = item->parentItem();
    if (parentItem == nullptr) return nullptr;
    QQuickWindow* window = item->window();
    if (window != nullptr && parentItem == window->contentItem()) return fromQObject(window);
    return fromQObject(parentItem);
}

void CQuickWindow::setParent(IWindow* parent) {
    if (parent != nullptr && parent->windowingSubsystem() != windowingSubsystem()) return;
    auto* quickParent = static_cast<CQuickWindow*>(parent);
    if (isTopLevel()) {
        SCL_ASSERT(quickParent == nullptr || quickParent->isTopLevel(), "setParent", "parent->isTopLevel()");
        qWindow()->setParent(quickParent != nullptr ? quickParent->qWindow() : nullptr);
        return;
    }
    QQuickItem* parentItem = nullptr;
    if (quickParent != nullptr) parentItem = quickParent->isTopLevel() ? quickParent->contentItem() : quickParent->qItem();
    qItem()->setParentItem(parentItem);
}

QCursor CQuickWindow::getCursor() const { return isTopLevel() ? qWindow()->cursor() : qItem()->cursor(); }

void CQuickWindow::setCursor(const QCursor& cursor) {
    if (isTopLevel()) {
        qWindow()->setCursor(cursor);
    } else {
        qItem()->setCursor(cursor);
    }
}

void CQuickWindow::unsetCursor() {
    if (isTopLevel()) {
        qWindow()->unsetCursor();
    } else {
        qItem()->unsetCursor();
    }
}

bool CQuickWindow::isVisible() const { return isTopLevel() ? qWindow()->isVisible() : qItem()->isVisible(); }

bool CQuickWindow::isHidden() const {
    if (isTopLevel()) return !qWindow()->isVisible();
    QQuickItem* item = qItem();
    if (item->isVisible()) return false;
    const QVariant hidden = item->property("hidden");
    return hidden.isValid() && hidden.toBool();
}

bool CQuickWindow::isModal() const { return isTopLevel() && qWindow()->modality() != Qt::NonModal; }

bool CQuickWindow::isActiveWindow() const { return isTopLevel() ? qWindow()->isActive() : qItem()->hasFocus(); }

bool CQuickWindow::isFullScreen() const {
    return isTopLevel() && (qWindow()->windowStates() & Qt::WindowFullScreen) != 0;
}

CPosition CQuickWindow::getPosition() const {
    if (isTopLevel()) {
        QQuickWindow* window = qWindow();
        const QRect frame = window->frameGeometry();
        const QMargins margins = window->frameMargins();
        return CPosition(0, 0, frame.width() - margins.left() - margins.right(),
                         frame.height() - margins.top() - margins.bottom(), 0, 0);
    }
    QQuickItem* item = qItem();
    return CPosition(0, 0, detail_quickwindow::truncated(item->width()), detail_quickwindow::truncated(item->height()),
                     0, 0);
}

CPosition CQuickWindow::getFramePosition() const {
    if (isTopLevel()) return CPosition::fromQRect(qWindow()->frameGeometry());
    QQuickItem* item = qItem();
    using detail_quickwindow::truncated;
    return CPosition(truncated(item->x()), truncated(item->y()), truncated(item->width()), truncated(item->height()),
                     0, 0);
}

CPosition CQuickWindow::getOuterPosition() const { return getFramePosition(); }

CPoint CQuickWindow::mapFromGlobal(const CPoint& point) const {
    if (isTopLevel()) {
        const QPoint mapped = qWindow()->mapFromGlobal(QPoint(point.x, point.y));
        return CPoint(mapped.x(), mapped.y());
    }
    const QPointF mapped = qItem()->mapFromGlobal(QPointF(point.x, point.y));
    return CPoint(detail_quickwindow::truncated(mapped.x()), detail_quickwindow::truncated(mapped.y()));
}

CPoint CQuickWindow::mapToGlobal(const CPoint& point) const {
    if (isTopLevel()) {
        const QPoint mapped = qWindow()->mapToGlobal(QPoint(point.x, point.y));
        return CPoint(mapped.x(), mapped.y());
    }
    const QPointF mapped = qItem()->mapToGlobal(QPointF(point.x, point.y));
    return CPoint(detail_quickwindow::truncated(mapped.x()), detail_quickwindow::truncated(mapped.y()));
}

CStringUtf8 CQuickWindow::getStyleSheet() const { return CStringUtf8(); }

bool CQuickWindow::isAncestorOf(const IWindow* other) const {
    auto* quickOther = dynamic_cast<const CQuickWindow*>(other);
    if (quickOther == nullptr || !quickOther->isWindow()) return false;
    if (isTopLevel()) {
        if (quickOther->isTopLevel()) return qWindow()->isAncestorOf(quickOther->qWindow(), QWindow::IncludeTransients);
        QQuickItem* content = contentItem();
        return content != nullptr && content->isAncestorOf(quickOther->qItem());
    }
    if (quickOther->isTopLevel()) return false;
    return qItem()->isAncestorOf(quickOther->qItem());
}

bool CQuickWindow::close() { return isTopLevel() ? qWindow()->close() : false; }

void CQuickWindow::update() {
    invalidate();
    if (isTopLevel()) {
        if (qWindow()->isVisible()) qWindow()->requestUpdate();
        return;
    }
    QQuickItem* item = qItem();
    if (item->isVisible() && (item->flags() & QQuickItem::ItemHasContents) != 0) item->update();
}

void CQuickWindow::lockUpdates(bool) {}

void CQuickWindow::repaint() { update(); }

bool CQuickWindow::grab(CImage& image, const CPoint& offset) {
    QImage grabbed;
    const qreal appRatio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
    if (isTopLevel()) {
        grabbed = qWindow()->grabWindow();
        if (grabbed.isNull()) return false;
    } else {
        QQuickItem* item = qItem();
        QSize requested(-1, -1);
        if (CImage::isHighDpiScreen()) {
            const CPosition frame = getFramePosition();
            requested = QSize(qRound(frame.width * appRatio), qRound(frame.height * appRatio));
        }
        const QSharedPointer<QQuickItemGrabResult> result = item->grabToImage(requested);
        if (result.isNull()) return false;
        if (result->image().isNull()) {
            // The result becomes ready on the scene graph's next frame; wait a
            // bounded time, noticing an item that goes away meanwhile.
            bool ready = false;
            const QMetaObject::Connection connection =
                QObject::connect(result.data(), &QQuickItemGrabResult::ready, [&ready]() { ready = true; });
            QPointer<QQuickItem> guard(item);
            int iterations = 0;
            while (!ready && !guard.isNull() && iterations < kGrabWaitIterations) {
                QCoreApplication::processEvents();
                if (ready || guard.isNull()) break;
                QThread::msleep(kGrabWaitStepMs);
                ++iterations;
            }
            QObject::disconnect(connection);
            if (!ready) return false;
        }
        grabbed = result->image();
        if (grabbed.isNull()) return false;
        if (appRatio > grabbed.devicePixelRatio()) {
            grabbed.setDevicePixelRatio(appRatio);
        } else if (requested.width() >= 1 && requested.height() >= 1) {
            grabbed.setDevicePixelRatio(appRatio * 2);
        }
    }
    CImage temporary;
    temporary.setPixmap(QPixmap::fromImage(grabbed));
    if (temporary.isNull()) return false;
    if (image.isNull()) {
        const qreal ratio = grabbed.devicePixelRatio() > 0 ? grabbed.devicePixelRatio() : 1.0;
        QPixmap blank(qRound(grabbed.width() / ratio), qRound(grabbed.height() / ratio));
        blank.fill(Qt::transparent);
        image.setPixmap(blank);
    }
    temporary.drawTo(offset.x, offset.y, image, 255);
    return true;
}

void CQuickWindow::setModal(bool modal, bool applicationModal) {
    if (!isTopLevel()) return;
    qWindow()->setModality(applicationModal ? Qt::ApplicationModal : (modal ? Qt::WindowModal : Qt::NonModal));
}

void CQuickWindow::setWindowPosition(const CPosition& frame) {
    const CPoint topLeft = frame.topLeft();
    if (isTopLevel()) {
        const CPosition current = getFramePosition();
        const CPosition client = getPosition();
        QQuickWindow* window = qWindow();
        window->setPosition(topLeft.x, topLeft.y);
        window->resize(client.width - current.width + frame.width, client.height - current.height + frame.height);
    } else {
        QQuickItem* item = qItem();
        item->setPosition(QPointF(topLeft.x, topLeft.y));
        item->setSize(QSizeF(frame.width, frame.height));
        invalidate();
    }
    onWindowPositionApplied(frame);
}

CSize CQuickWindow::getMinimumSize() const {
    if (!isTopLevel()) return CSize(0, 0);
    const QSize size = qWindow()->minimumSize();
    return CSize(size.width(), size.height());
}

void CQuickWindow::setMinimumSize(const CSize& size) {
    if (isTopLevel()) qWindow()->setMinimumSize(QSize(size.width, size.height));
}

void CQuickWindow::showWindowImmediately(bool visible) {
    const bool hidden = isHidden();
    if (visible) {
        if (!hidden) return;
        if (isTopLevel()) {
            qWindow()->show();
        } else {
            qItem()->setVisible(true);
            qItem()->setProperty("hidden", QVariant());
        }
        return;
    }
    if (hidden) return;
    if (isTopLevel()) {
        qWindow()->hide();
    } else {
        qItem()->setVisible(false);
        qItem()->setProperty("hidden", true);
    }
}

void CQuickWindow::setQFont(const QFont& font) {
    if (QQuickItem* item = styleItem()) item->setProperty("font", font);
}

void CQuickWindow::onTextStyleChanged(const CStringUtf8&) {}

void CQuickWindow::applyTextStyle() {
    QQuickItem* item = styleItem();
    if (item == nullptr) return;
    item->setProperty("color", toQColor(getActiveFont().getColor()));
}

void CQuickWindow::invalidate() {}

void CQuickWindow::lower() {
    if (isTopLevel()) {
        qWindow()->lower();
        return;
    }
    QQuickItem* item = qItem();
    QQuickItem* parentItem = item->parentItem();
    if (parentItem == nullptr) return;
    const QList<QQuickItem*> children = parentItem->childItems();
    if (!children.isEmpty() && children.first() != item) item->stackBefore(children.first());
}

void CQuickWindow::raise() {
    if (isTopLevel()) {
        qWindow()->raise();
        return;
    }
    QQuickItem* item = qItem();
    QQuickItem* parentItem = item->parentItem();
    if (parentItem == nullptr) return;
    const QList<QQuickItem*> children = parentItem->childItems();
    if (!children.isEmpty() && children.last() != item) item->stackAfter(children.last());
}

void CQuickWindow::stackUnder(IWindow* other) {
    if (other == nullptr || other->windowingSubsystem() != windowingSubsystem()) return;
    auto* quickOther = static_cast<CQuickWindow*>(other);
    if (isTopLevel() != quickOther->isTopLevel()) return;
    if (isTopLevel()) {
        qWindow()->raise();
        quickOther->qWindow()->raise();
        return;
    }
    qItem()->stackBefore(quickOther->qItem());
}

}  // namespace scl
}  // namespace Poker
