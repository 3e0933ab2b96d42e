#include "scl/ui/quick/sclquickform.h"

#include <cmath>

#include <QtCore/QVariant>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickWindow>
#include <QtWidgets/QWidget>

#include "scl/private/Quick/QtQuickControl.h"
#include "scl/private/Quick/QtQuickFormEventWatcher.h"
#include "scl/ui/istatic.h"
#include "scl/ui/quick/sclquickedit.h"
#include "scl/ui/quick/sclquickrichedit.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

namespace detail_quickform {

QQmlComponent*& scrollViewComponent() {
    static QQmlComponent* component = nullptr;
    return component;
}

const char* const kScrollViewDocument =
    "import QtQuick 2.12\nimport QtQuick.Controls 2.12\n"
    "Flickable {\n    objectName: \"scrollView\"\n    clip: true\n    pressDelay: 0\n"
    "    ScrollBar.horizontal: ScrollBar { %1 }\n    ScrollBar.vertical: ScrollBar { %2 }\n}\n";

int roundedSpan(qreal origin, qreal extent) { return qRound(origin + extent) - qRound(origin); }

}  // namespace detail_quickform

const char* const CQuickForm::kPolicyOn = "policy: ScrollBar.AlwaysOn; interactive: true";
const char* const CQuickForm::kPolicyOff = "policy: ScrollBar.AlwaysOff";

CQuickForm::CQuickForm() = default;

CQuickForm::~CQuickForm() { m_scrollView.clear(); }

QObject* CQuickForm::createUnderlyingObject(IWindow* owner) {
    QQuickItem* ownerItem = nullptr;
    QWindow* ownerWindow = nullptr;
    IWindow* lookup = nullptr;
    if (owner != nullptr) {
        auto* ownerForm = dynamic_cast<IForm*>(owner);
        if (ownerForm != nullptr && !(owner->isWindow() && ownerForm->m_isPanel)) {
            lookup = owner;
        } else if (m_isPanel) {
            if (owner->isWindow()) ownerItem = qobject_cast<QQuickItem*>(owner->qObject());
            lookup = owner;
        } else {
            lookup = owner->getTopParent(true);
        }
    }
    if (lookup != nullptr && lookup->isWindow()) {
        if (lookup->windowingSubsystem() == WindowingSubsystem::wsWidgets) {
            if (auto* widget = qobject_cast<QWidget*>(lookup->qObject())) ownerWindow = widget->windowHandle();
        } else if (lookup->windowingSubsystem() == WindowingSubsystem::wsQuick) {
            ownerWindow = qobject_cast<QWindow*>(lookup->qObject());
            if (ownerItem == nullptr) {
                if (auto* quickWindow = qobject_cast<QQuickWindow*>(ownerWindow)) ownerItem = quickWindow->contentItem();
            }
        }
    }
    if (m_isPanel) {
        SCL_ASSERT(ownerItem != nullptr, "createUnderlyingObject", "qOwnerItem != nullptr");
        return new QtCustomQuickItem(this, ownerItem);
    }
    auto* window = new QQuickWindow();
    QWindow* screenSource = ownerWindow;
    if (ownerWindow != nullptr) {
        window->setTransientParent(ownerWindow);
    } else if (ownerItem != nullptr) {
        screenSource = ownerItem->window();
    }
    if (QGuiApplication::screens().size() >= 2) {
        QScreen* screen = screenSource != nullptr ? screenSource->screen() : nullptr;
        if (screen == nullptr && QGuiApplication::focusWindow() != nullptr) screen = QGuiApplication::focusWindow()->screen();
        if (screen != nullptr) window->setProperty("ownerScreen", QVariant::fromValue(screen));
    }
    if (m_isDialog) {
        window->setFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    } else {
        window->setFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                         Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint | Qt::WindowFullscreenButtonHint);
    }
    return window;
}

QObject* CQuickForm::createEventWatcher() { return new QtQuickFormEventWatcher(this); }

QObject* CQuickForm::getContentObject() const { return m_scrollView.data(); }

CPosition CQuickForm::getFrameGeometry() const {
    if (m_scrollView.isNull()) return getFramePosition();
    QQuickItem* view = m_scrollView.data();
    return CPosition(static_cast<int>(view->x()), static_cast<int>(view->y()), static_cast<int>(view->width()),
                     static_cast<int>(view->height()), 0, 0);
}

IWindow* CQuickForm::getParent(bool includeOwner) const {
    if (m_scrollView.isNull()) return CQuickWindow::getParent(includeOwner);
    CQuickWindow view(m_scrollView.data(), false);
    return view.getParent(includeOwner);
}

void CQuickForm::unwrap(bool keepPlace) {
    QQuickItem* view = m_scrollView.data();
    if (view == nullptr) return;
    m_scrollView.clear();
    if (isWindow()) {
        QQuickItem* item = qItem();
        item->setParentItem(view->parentItem());
        if (keepPlace) {
            item->setPosition(view->position());
            item->setVisible(view->isVisible());
        }
    }
    delete view;
}

void CQuickForm::checkForScrollable(bool) {
    if (!isWindow() || !m_isPanel) return;
    IWindow* parent = getParent(true);
    if (parent == nullptr) return;
    CPosition panel = getFramePosition();
    if (!m_scrollView.isNull()) {
        panel.x = static_cast<int>(m_scrollView->x());
        panel.y = static_cast<int>(m_scrollView->y());
    }
    const CPosition area = parent->getPosition();
    const bool needed = panel.x < area.width && panel.y < area.height &&
                        (panel.x + panel.width > area.width + 2 || panel.y + panel.height > area.height + 2);
    if (!needed) {
        unwrap(true);
        return;
    }
    if (!m_scrollView.isNull()) return;
    QQmlComponent*& component = detail_quickform::scrollViewComponent();
    if (component == nullptr) {
        const CStringUtf8 document = tvl::base::formatArg(
            CStringUtf8(detail_quickform::kScrollViewDocument),
            CStringUtf8(panel.x + panel.width > area.width ? kPolicyOn : kPolicyOff),
            CStringUtf8(panel.y + panel.height > area.height ? kPolicyOn : kPolicyOff));
        component = new QQmlComponent(QtQuickControl::sharedEngine());
        component->setData(QByteArray(document.c_str(), static_cast<int>(document.size())), QUrl());
    }
    if (component->status() != QQmlComponent::Ready) {
        QtQuickControl::logDebug(QStringLiteral("CQuickForm::checkForScrollable failed: ") + component->errorString());
        component->deleteLater();
        component = nullptr;
        return;
    }
    QObject* created = component->create();
    auto* view = qobject_cast<QQuickItem*>(created);
    if (view == nullptr) {
        delete created;
        return;
    }
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    QQuickItem* item = qItem();
    m_scrollView = view;
    view->setParentItem(item->parentItem());
    view->setClip(true);
    view->setSize(QSizeF(area.width - panel.x, area.height - panel.y));
    view->setPosition(item->position());
    view->setZ(item->z());
    auto* content = view->property("contentItem").value<QQuickItem*>();
    if (content == nullptr) {
        m_scrollView.clear();
        delete view;
        return;
    }
    item->setParentItem(content);
    item->setPosition(QPointF(0, 0));
    view->setProperty("contentWidth", static_cast<qreal>(panel.width));
    view->setProperty("contentHeight", static_cast<qreal>(panel.height));
    if (!isHidden()) {
        view->setVisible(true);
        item->setVisible(true);
    } else {
        view->setVisible(false);
    }
}

void CQuickForm::setWindowPosition(const CPosition& frame) {
    if (m_scrollView.isNull()) {
        CQuickWindow::setWindowPosition(frame);
        return;
    }
    QQuickItem* view = m_scrollView.data();
    const CPosition current = getFramePosition();
    if (frame.width != current.width || frame.height != current.height) {
        CQuickWindow::setWindowPosition(CPosition(current.x, current.y, frame.width, frame.height, 0, 0));
        view->setSize(QSizeF(static_cast<int>(view->width()) + frame.width - current.width,
                             static_cast<int>(view->height()) + frame.height - current.height));
        view->setProperty("contentWidth", static_cast<qreal>(frame.width));
        view->setProperty("contentHeight", static_cast<qreal>(frame.height));
    }
    const CPoint topLeft = frame.topLeft();
    view->setPosition(QPointF(topLeft.x, topLeft.y));
}

void CQuickForm::formClosing(int result) {
    CFormImpl<CQuickWindow>::formClosing(result);
    QQuickItem* view = m_scrollView.data();
    if (view == nullptr) return;
    m_scrollView.clear();
    if (isWindow()) {
        // The panel must not die with the scroll view.
        qItem()->setParentItem(view->parentItem());
        qItem()->setParent(view->parentItem());
    }
    delete view;
}

void CQuickForm::applyTextStyle() {
    if (m_isPanel || !isWindow() || !isTopLevel()) return;
    QQuickWindow* window = qWindow();
    if (window->property("sclBorderlessFlag").toBool()) {
        window->setColor(Qt::transparent);
        return;
    }
    if (!window->clearBeforeRendering()) window->setClearBeforeRendering(true);
    window->setColor(Qt::black);
}

void CQuickForm::invalidate() {
    if (!hasBackgroundStatic()) return;
    IWindow* background = dynamic_cast<IWindow*>(backgroundStatic());
    if (background != nullptr && background->isWindow()) background->invalidate();
}

bool CQuickForm::showContextMenu(const CPoint& globalPos, const CPoint& localPos, bool checkPoint) {
    IWindow* candidate = IWindow::getFocusWindow();
    if (candidate == nullptr || !candidate->isEnabled() || candidate->getTopParent(false) != this) return false;
    if (checkPoint) {
        const CPosition frame = candidate->getFramePosition();
        IWindow* candidateParent = candidate->getParent(false);
        const CPoint inParent = candidateParent != nullptr ? candidateParent->mapFromGlobal(globalPos) : globalPos;
        if (!frame.contains(inParent)) {
            candidate = nullptr;
            QQuickItem* item = isTopLevel() ? contentItem() : qItem();
            QPointF point(localPos.x, localPos.y);
            while (item != nullptr) {
                QQuickItem* child = item->childAt(point.x(), point.y());
                if (child == nullptr || IWindow::fromQObject(child) == nullptr) break;
                point = item->mapToItem(child, point);
                candidate = IWindow::fromQObject(child);
                item = child;
            }
            if (candidate == nullptr || !candidate->isEnabled()) return false;
        }
    }
    const CPoint local = candidate->mapFromGlobal(globalPos);
    if (auto* rich = dynamic_cast<CQuickRichEdit*>(candidate)) return rich->showContextMenu(globalPos, local);
    if (auto* edit = dynamic_cast<CQuickEdit*>(candidate)) return edit->showContextMenu(globalPos, local);
    return false;
}

QtCustomQuickItem::QtCustomQuickItem(IForm* form, QQuickItem* parentItem) : QQuickItem(parentItem), m_form(form) {
    setClip(true);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::AllButtons);
}

bool QtCustomQuickItem::reporting() const {
    return m_form != nullptr && m_form->m_eventWatcher != nullptr && !m_form->isEventProcessingSuspended();
}

void QtCustomQuickItem::hoverEnterEvent(QHoverEvent* event) {
    if (reporting()) m_form->formEnter(event->posF().toPoint());
    QQuickItem::hoverEnterEvent(event);
}

void QtCustomQuickItem::hoverLeaveEvent(QHoverEvent* event) {
    if (reporting()) m_form->formLeave();
    QQuickItem::hoverLeaveEvent(event);
}

void QtCustomQuickItem::geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry) {
    if (reporting()) {
        auto* watcher = qobject_cast<QtFormEventWatcherBase*>(m_form->m_eventWatcher);
        if (watcher != nullptr) {
            watcher->notifyMoved(oldGeometry.topLeft().toPoint(), newGeometry.topLeft().toPoint());
            using detail_quickform::roundedSpan;
            const QSize oldSize(roundedSpan(oldGeometry.x(), oldGeometry.width()),
                                roundedSpan(oldGeometry.y(), oldGeometry.height()));
            const QSize newSize(roundedSpan(newGeometry.x(), newGeometry.width()),
                                roundedSpan(newGeometry.y(), newGeometry.height()));
            if (oldSize != newSize) watcher->handleResize(oldSize, newSize);
        }
    }
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
}

}  // namespace scl
}  // namespace Poker
