#include "scl/ui/iform.h"

#include <QtCore/QVariant>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtQuick/QQuickWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QWidget>

#include "common/config/QtHelpers.h"
#include "scl/private/QtFormEventWatcher.h"
#include "scl/private/platforms/linux/sclform_window.h"
#include "scl/ui/widgets/sclform.h"
#include "scl/ui/quick/sclquickform.h"

namespace Poker {
namespace scl {

namespace detail_iform {

const char* const kModalResult = "sclDlgModalResult";
const char* const kBorderless = "sclBorderlessFlag";

// Qt window flags and states used by the form operations.
const unsigned kDialogFlags = 0x3;
const unsigned kFramelessDialogFlags = 0x803;
const unsigned kFixedSizeHint = 0x100;
const unsigned kMinimizeButton = 0x4000;
const unsigned kMaximizeButton = 0x8000;
const unsigned kContextHelpButton = 0x10000;
const unsigned kFullScreenButton = 0x80000000u;
const unsigned kMaximizeUsingFullscreenGeometry = 0x400000;

QtFormEventWatcherBase* watcherOf(QObject* watcher) { return static_cast<QtFormEventWatcherBase*>(watcher); }

}  // namespace detail_iform

void IMenuEvents::menuBarResized(IMenu*, const QSize&, const QSize&) {}
void IMenuEvents::menuItemClicked(IMenu*, IMenuItem*, int) {}
void IMenuEvents::popupMenuWillShow(IMenu*) {}
void IMenuEvents::popupMenuWillHide(IMenu*) {}

IForm::IForm() : CFormBackground(this) {}

IForm::~IForm() {
    m_modalCallback = nullptr;
    m_messageBoxes.clear();
}

IForm* IForm::createInstance(WindowingSubsystem kind) {
    return createForSubsystem<IForm, CWidgetForm, CQuickForm>(kind);
}

IWindow& IForm::formWindow() const { return WIN(*const_cast<IForm*>(this)); }

void IForm::setGestureFlags(std::uint8_t flags) {
    if (flags == m_gestureFlags) return;
    m_gestureFlags = flags;
    if (m_eventWatcher != nullptr) detail_iform::watcherOf(m_eventWatcher)->updateSwipeGesture(true, false);
}

int IForm::getModalResult() const {
    const QVariant value = formWindow().qObject()->property(detail_iform::kModalResult);
    if (!value.isValid() || value.isNull()) return 0;
    return value.toInt();
}

void IForm::setModalResult(int result) { formWindow().qObject()->setProperty(detail_iform::kModalResult, result); }

unsigned IForm::getWindowFlags() const {
    if (m_isPanel) return 0;
    QObject* object = formWindow().qObject();
    if (auto* widget = qobject_cast<QWidget*>(object)) return static_cast<unsigned>(widget->windowFlags());
    if (auto* window = qobject_cast<QQuickWindow*>(object)) return static_cast<unsigned>(window->flags());
    return 0;
}

void IForm::setWindowFlags(unsigned flags) {
    if (m_isPanel) return;
    QObject* object = formWindow().qObject();
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        widget->setWindowFlags(Qt::WindowFlags(static_cast<int>(flags)));
    } else if (auto* window = qobject_cast<QQuickWindow*>(object)) {
        window->setFlags(Qt::WindowFlags(static_cast<int>(flags)));
    }
}

bool IForm::isMinimized() const {
    if (m_isPanel) return false;
    QObject* object = formWindow().qObject();
    if (auto* widget = qobject_cast<QWidget*>(object)) return widget->isMinimized();
    if (auto* window = qobject_cast<QQuickWindow*>(object)) return (window->windowStates() & Qt::WindowMinimized) != 0;
    return false;
}

void IForm::setMinimized() {
    if (m_isPanel || isMinimized()) return;
    QObject* object = formWindow().qObject();
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        widget->setWindowState(widget->windowState() | Qt::WindowMinimized);
    } else if (auto* window = qobject_cast<QQuickWindow*>(object)) {
        window->setWindowState(Qt::WindowMinimized);
    }
}

bool IForm::isMaximized() const {
    if (m_isPanel) return false;
    QObject* object = formWindow().qObject();
    if (auto* widget = qobject_cast<QWidget*>(object)) return widget->isMaximized();
    if (auto* window = qobject_cast<QQuickWindow*>(object)) return (window->windowStates() & Qt::WindowMaximized) != 0;
    return false;
}

void IForm::setMaximized() {
    if (m_isPanel || isMaximized() || formWindow().isFullScreen()) return;
    bringToFront();
    QObject* object = formWindow().qObject();
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        widget->setWindowState(widget->windowState() | Qt::WindowMaximized);
    } else if (auto* window = qobject_cast<QQuickWindow*>(object)) {
        window->setWindowState(Qt::WindowMaximized);
    }
}

void IForm::showNormal() {
    if (m_isPanel) return;
    QObject* object = formWindow().qObject();
    if (auto* window = qobject_cast<QQuickWindow*>(object)) {
        window->showNormal();
    } else if (auto* widget = qobject_cast<QWidget*>(object)) {
        const Qt::WindowStates mask = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
        if (widget->windowState() & mask) widget->setWindowState(widget->windowState() & ~mask);
    }
}

void IForm::activate() {
    if (m_isPanel || formWindow().isActiveWindow()) return;
    QObject* object = formWindow().qObject();
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        widget->activateWindow();
    } else if (auto* window = qobject_cast<QQuickWindow*>(object)) {
        window->requestActivate();
    }
}

void IForm::requestUserAttention(bool on) { Poker::scl::requestUserAttention(this, on); }

IWindow* IForm::resolveOwnerWindow(IForm* owner) const {
    IForm* form = owner;
    while (form != nullptr) {
        IWindow& window = WIN(*form);
        if (!window.isWindow() || !form->m_isPanel) return &window;
        IWindow* parent = window.getParent(true);
        IForm* parentForm = dynamic_cast<IForm*>(parent);
        if (parentForm == nullptr) return &window;
        form = parentForm;
    }
    return nullptr;
}

void IForm::createTopLevelForm(IForm* owner) {
    SCL_ASSERT(!formWindow().isWindow() && !m_isDialog && !m_isPanel, "createTopLevelForm",
               "!WIN( *this ).isWindow() && !m_isDialog && !m_isPanel");
    m_isDialog = false;
    m_isPanel = false;
    m_isWindowForm = true;
    IWindow* ownerWindow = resolveOwnerWindow(owner);
    if (QObject* object = createUnderlyingObject(ownerWindow)) formWindow().postCreateWindow(object, -1);
}

void IForm::createDialog(IForm* owner) {
    SCL_ASSERT(!formWindow().isWindow() && !m_isPanel, "createDialog", "!WIN( *this ).isWindow() && !m_isPanel");
    m_isDialog = true;
    m_isPanel = false;
    m_isWindowForm = true;
    IWindow* ownerWindow = resolveOwnerWindow(owner);
    if (QObject* object = createUnderlyingObject(ownerWindow)) formWindow().postCreateWindow(object, -1);
    if (formWindow().isWindow()) {
        formWindow().setModal(true, false);
        doDataExchange(false);
    }
}

void IForm::createPanel(IWindow* parent) {
    SCL_ASSERT(!formWindow().isWindow() && !m_isDialog, "createPanel", "!WIN( *this ).isWindow() && !m_isDialog");
    m_isDialog = false;
    m_isPanel = true;
    m_isWindowForm = false;
    if (QObject* object = createUnderlyingObject(parent)) formWindow().postCreateWindow(object, -1);
}

void IForm::closeForm(int result) {
    IWindow& window = formWindow();
    setModalResult(result);
    if (m_isDialog) {
        if (window.isVisible()) {
            endModal(result);
        } else {
            window.destroy();
        }
        return;
    }
    if (m_isPanel) {
        if (!formMayClose(result)) return;
        formClosing(result);
        window.destroy();
        return;
    }
    if (window.close() && window.isWindow()) window.destroy();
}

IForm* IForm::getHostForm() {
    IWindow& window = formWindow();
    if (!window.isWindow() || !m_isPanel) return this;
    for (IWindow* parent = window.getParent(true); parent != nullptr; parent = parent->getParent(true)) {
        auto* form = dynamic_cast<IForm*>(parent);
        if (form != nullptr && (!parent->isWindow() || !form->m_isPanel)) return form;
    }
    return nullptr;
}

void IForm::bringToFront() {
    IForm* host = getHostForm();
    if (host == nullptr) return;
    IWindow& window = WIN(*host);
    if (window.isHidden()) window.showWindowImmediately(true);
    if (host->isMinimized()) host->showNormal();
    host->activate();
    window.raise();
}

bool IForm::formIsActiveWindow() const {
    IForm* host = const_cast<IForm*>(this)->getHostForm();
    if (host == nullptr) return false;
    IWindow& window = WIN(*host);
    if (!window.isWindow()) return false;
    QObject* object = window.qObject();
    if (window.windowingSubsystem() == WindowingSubsystem::wsWidgets) {
        auto* widget = qobject_cast<QWidget*>(object);
        return widget != nullptr && widget == QApplication::activeWindow();
    }
    if (window.windowingSubsystem() == WindowingSubsystem::wsQuick) {
        auto* quickWindow = qobject_cast<QQuickWindow*>(object);
        return quickWindow != nullptr && quickWindow == QGuiApplication::focusWindow();
    }
    return false;
}

bool IForm::isActiveForm(bool modalCounts) const {
    const bool appActive = QGuiApplication::applicationState() == Qt::ApplicationActive;
    if (modalCounts) {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr) {
            const bool isBox = qobject_cast<QMessageBox*>(modal) != nullptr;
            bool ours = false;
            for (const CMessageBoxEntry& entry : m_messageBoxes) ours = ours || entry.box == modal;
            if (!isBox || ours) return appActive;
        }
    }
    IForm* host = const_cast<IForm*>(this)->getHostForm();
    if (host == nullptr) return false;
    IWindow& window = WIN(*host);
    if (!window.isWindow()) return false;
    QObject* object = window.qObject();
    bool hostActive = false;
    if (window.windowingSubsystem() == WindowingSubsystem::wsWidgets) {
        auto* widget = qobject_cast<QWidget*>(object);
        hostActive = widget != nullptr &&
                     (widget == QApplication::activeWindow() || widget == QApplication::activeModalWidget());
    } else if (window.windowingSubsystem() == WindowingSubsystem::wsQuick) {
        auto* quickWindow = qobject_cast<QQuickWindow*>(object);
        hostActive = quickWindow != nullptr &&
                     (quickWindow == QGuiApplication::focusWindow() || quickWindow == QGuiApplication::modalWindow());
    }
    return hostActive && appActive;
}

bool IForm::isBorderless() const {
    return formWindow().qObject()->property(detail_iform::kBorderless).toBool();
}

void IForm::setBorderless() {
    if (m_isPanel || isBorderless()) return;
    IWindow& window = formWindow();
    window.qObject()->setProperty(detail_iform::kBorderless, true);
    setWindowFlags(detail_iform::kFramelessDialogFlags);
    if (window.windowingSubsystem() == WindowingSubsystem::wsWidgets) {
        if (auto* widget = qobject_cast<QWidget*>(window.qObject())) widget->setAttribute(Qt::WA_TranslucentBackground);
    }
    window.applyTextStyle();
}

void IForm::applyFixedFrame() {
    if (m_isPanel) return;
    using namespace detail_iform;
    unsigned flags = getWindowFlags();
    flags &= ~(kMaximizeButton | kContextHelpButton | kFullScreenButton);
    if ((m_isDialog && formWindow().isWindow()) || formWindow().isModal()) flags &= ~kMinimizeButton;
    if (!isBorderless()) flags |= kFixedSizeHint;
    setWindowFlags(flags);
}

void IForm::centerWindow() {
    IWindow& window = formWindow();
    IWindow* top = window.getTopParent(true);
    const CPosition screen = availableScreenGeometry(top != nullptr ? top : &window);
    const CPosition reference = top != nullptr ? top->getFramePosition() : screen;
    CPosition frame = window.getFramePosition();
    if (frame.isNull()) return;
    int allowWidth = 0;
    int allowHeight = 0;
    if (!((m_isPanel && window.isWindow()) || isBorderless())) {
        const CPosition client = window.getPosition();
        allowWidth = frame.width - client.width;
        allowHeight = frame.height - client.height;
        if (allowWidth <= 0) allowWidth = 8;
        if (allowHeight <= 0) allowHeight = 22;
    }
    frame.y = (reference.height - allowHeight - frame.height) / 2 + reference.y;
    frame.x = (reference.width - allowWidth - frame.width) / 2 + reference.x;
    if (top != nullptr) alignPosition(frame, screen, allowWidth, allowHeight);
    window.setPosition(frame);
}

void IForm::alignPosition(CPosition& rect, const CPosition& area, int frameWidth, int frameHeight) {
    if (area.width >= rect.width) {
        if (rect.left() < area.left()) {
            rect.x = area.left();
        } else if (rect.right() > area.right()) {
            rect.x -= rect.right() - area.right();
        }
    } else {
        rect.x = (area.width - (rect.width + frameWidth)) / 2 + area.x;
    }
    if (area.height >= rect.height) {
        if (rect.top() < area.top()) {
            rect.y = area.top();
        } else if (rect.bottom() > area.bottom()) {
            rect.y -= rect.bottom() - area.bottom();
        }
    } else {
        rect.y = (area.height - (rect.height + frameHeight)) / 2 + area.y;
    }
}

bool IForm::setFormPosition(const CPosition& frame) {
    IWindow& window = formWindow();
    const CPosition current = window.getFramePosition();
    if (current == frame) return true;
    beginUpdate(current);
    CPosition proposal = frame;
    formResizing(current, proposal, 10);
    window.setPosition(proposal);
    return endUpdate(proposal, proposal.width != current.width || proposal.height != current.height);
}

bool IForm::setFormPosition(int x, int y, int width, int height) {
    return setFormPosition(CPosition(x, y, width, height, 0, 0));
}

bool IForm::isEventProcessingSuspended() const {
    return m_eventWatcher != nullptr && detail_iform::watcherOf(m_eventWatcher)->suspendCount() > 0;
}

void IForm::suspendEventProcessing() {
    if (m_eventWatcher != nullptr) detail_iform::watcherOf(m_eventWatcher)->suspendEvents();
}

void IForm::resumeEventProcessing() {
    if (m_eventWatcher != nullptr) detail_iform::watcherOf(m_eventWatcher)->resumeEvents();
}

bool IForm::beginUpdate(const CPosition&) {
    m_isUpdating = true;
    return false;
}

bool IForm::endUpdate(const CPosition&, bool) {
    m_isUpdating = false;
    return false;
}

void IForm::formClosing(int) {
    if (m_eventWatcher == nullptr) return;
    // The watcher may be inside its own event filter here: it is cut off from
    // the form now and deleted once control is back in the event loop.
    QtFormEventWatcherBase* watcher = detail_iform::watcherOf(m_eventWatcher);
    m_eventWatcher = nullptr;
    watcher->detachForm();
    watcher->deleteLater();
}

void IForm::formDestroyParts() {
    if (m_eventWatcher != nullptr) {
        QtFormEventWatcherBase* watcher = detail_iform::watcherOf(m_eventWatcher);
        m_eventWatcher = nullptr;
        watcher->detachForm();
        watcher->deleteLater();
    }
    destroyBackgroundWindow();
}

void IForm::formPostCreate() {
    IWindow& window = formWindow();
    if (!window.isWindow()) return;
    window.applyTextStyle();
    setupBackground();
    if (!m_isDialog) {
        if (m_isPanel) {
            window.showWindowImmediately(false);
        } else {
            setWindowFlags(getWindowFlags() | detail_iform::kMaximizeUsingFullscreenGeometry);
        }
    }
    SCL_ASSERT(m_eventWatcher == nullptr, "postCreateWindow", "m_eventWatcher == nullptr");
    m_eventWatcher = createEventWatcher();
}

void IForm::applyOwnerScreen(QObject* object) {
    if (object == nullptr) return;
    const QVariant value = object->property("ownerScreen");
    if (!value.isValid()) return;
    auto* screen = value.value<QScreen*>();
    if (screen == nullptr) {
        object->setProperty("ownerScreen", QVariant());
        return;
    }
    QWindow* window = nullptr;
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        window = widget->windowHandle();
    } else {
        window = qobject_cast<QWindow*>(object);
    }
    if (window == nullptr) return;
    object->setProperty("ownerScreen", QVariant());
    if (window->screen() != screen) {
        window->setScreen(screen);
        if (auto* form = dynamic_cast<IForm*>(IWindow::fromQObject(object))) form->centerWindow();
    }
}

CPosition IForm::availableScreenGeometry(IWindow* window) {
    QScreen* screen = window != nullptr ? window->getOwnerScreen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return CPosition();
    return CPosition::fromQRect(screen->availableGeometry());
}

CSize IForm::availableScreenSize(IWindow* window) { return availableScreenGeometry(window).getSize(); }

CSize IForm::screenSize(IWindow* window) {
    QObject* object = window != nullptr && window->isWindow() ? window->qObject() : nullptr;
    const QSize size = Poker::common::getScreenSize(object);
    CSize result(size.width(), size.height());
    auto* form = dynamic_cast<IForm*>(window);
    if (form != nullptr && form->getOrientation() == 2 && result.width < result.height) {
        std::swap(result.width, result.height);
    }
    return result;
}

CSize IForm::getContentSize() const {
    const CPosition client = formWindow().getPosition();
    auto* self = const_cast<IForm*>(this);
    return CSize(client.width - self->getExtraWidth(), client.height - self->getExtraHeight());
}

}  // namespace scl
}  // namespace Poker
