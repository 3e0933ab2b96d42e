#include "scl/ui/iwindow.h"

#include <vector>

#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtGui/QCursor>
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickWidgets/QQuickWidget>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QWidget>

#include "common/config/QtHelpers.h"
#include "scl/base/sclfont.h"
#include "scl/ui/iform.h"

namespace Poker {
namespace scl {

namespace detail_iwindow {

const char* const kObjAddress = "sclObjAddress";
const char* const kCtrlId = "sclDlgCtrlID";
const char* const kCtrlTag = "sclCtrlTag";

QScreen* primaryOr(QScreen* screen) { return screen ? screen : QGuiApplication::primaryScreen(); }

QScreen* screenOfWidget(const QWidget* widget) {
    if (widget == nullptr) return nullptr;
    const QWindow* handle = widget->windowHandle();
    return handle ? handle->screen() : nullptr;
}

IWindow* resolveChild(QObject* child) {
    if (IWindow* window = IWindow::fromQObject(child)) return window;
    if (auto* area = qobject_cast<QScrollArea*>(child)) return IWindow::fromQObject(area->widget());
    if (auto* item = qobject_cast<QQuickItem*>(child)) {
        if (item->objectName() == QLatin1String("scrollView")) {
            return IWindow::fromQObject(item->property("contentItem").value<QObject*>());
        }
    }
    return nullptr;
}

// Gives up the native windows of a widget and of the windows it holds while
// the widgets are still whole. Releasing a native window may deliver the
// window system's pending events (the offscreen platform does so when a
// backing store that drew OpenGL content goes); an activation of the window
// among them made the widget the application's active window again after
// its destructor had cleared that, and the next activation of any window
// reached the deleted widget. Released here, such an activation reaches a
// live widget, and the destructor clears it.
void releaseNativeWindows(QWidget* widget) {
    struct CNativeRelease : QWidget {
        static void release(QWidget* w) { (w->*(&CNativeRelease::destroy))(true, true); }
    };
    // The events delivered meanwhile may delete any of these widgets.
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* child : widget->findChildren<QWidget*>())
        if (child->isWindow()) windows.emplace_back(child);
    windows.emplace_back(widget);
    for (const QPointer<QWidget>& window : windows)
        if (window && window->isWindow() && window->testAttribute(Qt::WA_WState_Created))
            CNativeRelease::release(window);
}

}  // namespace detail_iwindow

const char* const IWindow::verticalScrollBarStyleTemplate =
    "*#%1:vertical {    border: none;    background: %2;    width: 9px;    margin: %3px 0px 0px 0px;}"
    "*#%1::handle:vertical {    background: rgb( 74, 80, 80 );    border-style: solid;    border-width: 1px;"
    "    border-radius: 4px;    border-color: rgba( 74, 80, 80, 159 );    min-height: 0px;}"
    "*#%1::add-line:vertical {    border: none;    background: transparent;    height: 0px;}"
    "*#%1::sub-line:vertical {    border: none;    background: transparent;    height: 0 px;}";

const char* const IWindow::horizontalScrollBarStyleTemplate =
    "*#%1:horizontal {    border: none;    background: %2;    height: 9px;    margin: 0px 0px 0px 0px;}"
    "*#%1::handle:horizontal {    background: rgb( 74, 80, 80 );    border-style: solid;    border-width: 1px;"
    "    border-radius: 4px;    border-color: rgba( 74, 80, 80, 159 );    min-width: 0px;}"
    "*#%1::add-line:horizontal {    border: none;    background: transparent;    width: 0px;}"
    "*#%1::sub-line:horizontal {    border: none;    background: transparent;    width: 0 px;}";

IWindow::IWindow() = default;

IWindow::IWindow(QObject* object, bool owns) {
    if (object != nullptr) attach(object, owns);
}

IWindow::~IWindow() {
    if (m_owns) {
        destroy();
    } else {
        detach();
    }
}

IWindow& IWindow::operator=(const IWindow& other) {
    SCL_ASSERT(other.isWindow(), "operator=", "other.isWindow()");
    attach(other.qObject(), false);
    return *this;
}

QString IWindow::objectNameFor(const QObject* object) {
    return QStringLiteral("TVL") + QString::number(reinterpret_cast<quintptr>(object), 16).toUpper();
}

void IWindow::attach(QObject* object, bool owns) {
    // A previous object must not keep the address of a window that no longer wraps it.
    if (!m_window.isNull() && m_window != object && fromQObject(m_window) == this) {
        m_window->setProperty(detail_iwindow::kObjAddress, QVariant());
    }
    m_window = object;
    m_owns = owns;
    if (object != nullptr) {
        object->setProperty(detail_iwindow::kObjAddress, QVariant::fromValue(static_cast<void*>(this)));
        object->setObjectName(objectNameFor(object));
    }
}

void IWindow::postCreateWindow(QObject* object, int ctrlId) {
    SCL_ASSERT(m_window.isNull() && object != nullptr, "postCreateWindow", "m_window == nullptr && qObject != nullptr");
    m_window = object;
    m_owns = true;
    object->setObjectName(objectNameFor(object));
    object->setProperty(detail_iwindow::kCtrlId, ctrlId);
    object->setProperty(detail_iwindow::kObjAddress, QVariant::fromValue(static_cast<void*>(this)));
}

void IWindow::detach() {
    stopAllTimers();
    if (m_window.isNull()) return;
    m_window->setProperty(detail_iwindow::kObjAddress, QVariant());
    m_window.clear();
    m_owns = false;
}

void IWindow::destroy() {
    stopAllTimers();
    if (m_window.isNull()) return;
    std::vector<QPointer<QObject>> children;
    for (IWindow* child : childWindows()) {
        SCL_ASSERT(child->isWindow(), "destroy", "child->isWindow()");
        children.emplace_back(child->qObject());
    }
    for (const QPointer<QObject>& child : children) {
        if (child.isNull()) continue;
        IWindow* window = fromQObject(child);
        if (window == nullptr) continue;
        if (auto* form = dynamic_cast<IForm*>(window)) {
            form->closeForm(-1);
        } else {
            window->destroy();
        }
    }
    QObject* object = m_window.data();
    m_window.clear();
    m_owns = false;
    if (object == nullptr) return;
    if (auto* quickWindow = qobject_cast<QQuickWindow*>(object)) {
        quickWindow->hide();
    } else if (auto* widget = qobject_cast<QWidget*>(object)) {
        if (widget->isWindow()) widget->hide();
        detail_iwindow::releaseNativeWindows(widget);
    }
    delete object;
}

void IWindow::show(bool visible) { showWindowImmediately(visible); }

QObject* IWindow::qObject() const {
    SCL_ASSERT(!m_window.isNull(), "qObject", "!m_window.isNull()");
    return m_window.data();
}

int IWindow::getCtrlId() const {
    if (m_window.isNull()) return -1;
    bool ok = false;
    const int id = m_window->property(detail_iwindow::kCtrlId).toInt(&ok);
    return ok ? id : -1;
}

void IWindow::setCtrlId(int id) { qObject()->setProperty(detail_iwindow::kCtrlId, id); }

tvl::base::CStringUtf8 IWindow::getCtrlTag() const {
    return Poker::common::fromQString(qObject()->property(detail_iwindow::kCtrlTag).toString());
}

void IWindow::setCtrlTag(const char* tag) { qObject()->setProperty(detail_iwindow::kCtrlTag, QString::fromUtf8(tag)); }

IWindow* IWindow::fromQObject(const QObject* object) {
    if (object == nullptr) return nullptr;
    const QVariant address = object->property(detail_iwindow::kObjAddress);
    if (!address.isValid()) return nullptr;
    if (address.userType() == QMetaType::VoidStar) return static_cast<IWindow*>(address.value<void*>());
    if (!address.canConvert<void*>()) return nullptr;
    return static_cast<IWindow*>(address.value<void*>());
}

std::vector<IWindow*> IWindow::childWindows() const {
    SCL_ASSERT(isWindow(), "childWindows", "isWindow()");
    QList<QObject*> candidates;
    QObject* object = m_window.data();
    if (auto* quickWidget = qobject_cast<QQuickWidget*>(object)) {
        if (QQuickItem* root = quickWidget->rootObject()) {
            for (QQuickItem* item : root->childItems()) candidates.append(item);
        }
    } else if (qobject_cast<QWidget*>(object) != nullptr) {
        for (QObject* child : object->children()) {
            if (child->isWidgetType()) candidates.append(child);
        }
    } else if (auto* quickWindow = qobject_cast<QQuickWindow*>(object)) {
        for (QQuickItem* item : quickWindow->contentItem()->childItems()) candidates.append(item);
    } else if (auto* item = qobject_cast<QQuickItem*>(object)) {
        for (QQuickItem* child : item->childItems()) candidates.append(child);
    }
    std::vector<IWindow*> result;
    for (QObject* candidate : candidates) {
        if (IWindow* window = detail_iwindow::resolveChild(candidate)) result.push_back(window);
    }
    return result;
}

IWindow* IWindow::getChildWindowById(int id) const {
    for (IWindow* child : childWindows()) {
        if (child->getCtrlId() == id) return child;
    }
    return nullptr;
}

IWindow* IWindow::getTopParent(bool includeOwner) const {
    IWindow* last = nullptr;
    for (IWindow* parent = getParent(includeOwner); parent != nullptr; parent = parent->getParent(includeOwner)) {
        last = parent;
    }
    return last;
}

IWindow* IWindow::getTopLevelParent(bool includeOwner) const {
    IWindow* last = nullptr;
    for (IWindow* parent = getParent(includeOwner); parent != nullptr; parent = parent->getParent(includeOwner)) {
        if (parent->isTopLevel()) return parent;
        last = parent;
    }
    return last;
}

IWindow* IWindow::getParentForm() const {
    for (IWindow* parent = getParent(false); parent != nullptr; parent = parent->getParent(false)) {
        if (dynamic_cast<IForm*>(parent) != nullptr) return parent;
    }
    return nullptr;
}

QScreen* IWindow::getOwnerScreen() const {
    using detail_iwindow::primaryOr;
    if (m_window.isNull()) return primaryOr(nullptr);
    const QVariant owner = m_window->property("ownerScreen");
    if (owner.isValid() && !owner.isNull()) return primaryOr(owner.value<QScreen*>());
    switch (windowingSubsystem()) {
        case WindowingSubsystem::wsQuick: {
            if (auto* window = qobject_cast<QQuickWindow*>(m_window.data())) return primaryOr(window->screen());
            if (auto* item = qobject_cast<QQuickItem*>(m_window.data())) {
                return primaryOr(item->window() ? item->window()->screen() : nullptr);
            }
            return primaryOr(nullptr);
        }
        case WindowingSubsystem::wsWidgets: {
            if (isTopLevel()) {
                return primaryOr(detail_iwindow::screenOfWidget(qobject_cast<QWidget*>(m_window.data())));
            }
            IWindow* top = getTopParent(false);
            if (top == nullptr || !top->isWindow()) return primaryOr(nullptr);
            return primaryOr(detail_iwindow::screenOfWidget(qobject_cast<QWidget*>(top->qObject())));
        }
    }
    return primaryOr(nullptr);
}

CPosition IWindow::mapFromGlobal(const CPosition& position) const {
    CPosition result = position;
    const CPoint point = mapFromGlobal(CPoint(position.x, position.y));
    result.x = point.x;
    result.y = point.y;
    return result;
}

CPosition IWindow::mapToGlobal(const CPosition& position) const {
    CPosition result = position;
    const CPoint point = mapToGlobal(CPoint(position.x, position.y));
    result.x = point.x;
    result.y = point.y;
    return result;
}

void IWindow::move(int x, int y) {
    const CPosition frame = getFramePosition();
    setPosition(CPosition(x, y, frame.width, frame.height, 0, 0));
}

void IWindow::setGeometry(int x, int y, int width, int height) { setPosition(CPosition(x, y, width, height, 0, 0)); }

void IWindow::resize(const CSize& size) {
    CPosition frame = getFramePosition();
    frame.width = size.width;
    frame.height = size.height;
    setPosition(frame);
}

void IWindow::setClientSize(const CSize& size) {
    const CPosition client = getPosition();
    const int dw = size.width - client.width;
    const int dh = size.height - client.height;
    if (dw == 0 && dh == 0) return;
    CPosition frame = getFramePosition();
    frame.width += dw;
    frame.height += dh;
    if (isFullScreen()) {
        frame.x -= dw / 2;
        frame.y -= dh / 2;
    }
    setPosition(frame);
}

std::vector<IWindow*> IWindow::getTopLevelWindows() {
    std::vector<IWindow*> result;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (IWindow* w = fromQObject(window)) result.push_back(w);
    }
    return result;
}

IWindow* IWindow::getFocusWindow() {
    QObject* object = QGuiApplication::focusObject();
    while (object != nullptr) {
        if (IWindow* window = fromQObject(object)) return window->isVisible() ? window : nullptr;
        if (auto* item = qobject_cast<QQuickItem*>(object)) {
            object = item->parentItem();
        } else if (auto* widget = qobject_cast<QWidget*>(object)) {
            object = widget->parentWidget();
        } else {
            return nullptr;
        }
    }
    return nullptr;
}

void IWindow::showAllTopLevelWindows() {
    for (QWindow* window : QGuiApplication::topLevelWindows()) window->setVisible(true);
}

CPoint IWindow::getCursorPos() {
    const QPoint pos = QCursor::pos();
    return CPoint(pos.x(), pos.y());
}

void IWindow::setCursorPos(const CPoint& point) { QCursor::setPos(point.x, point.y); }

void IWindow::onWindowPositionApplied(const CPosition&) {}

void IWindow::reapplyFont(bool active) {
    if (!isWindow()) return;
    if (active) {
        const CFont& font = isFontAltActive() ? getFontAlt() : (isFontHoverActive() ? getFontHover() : getFont());
        setQFont(font.getQFont());
    }
    applyTextStyle();
    repaint();
}

void IWindow::setFont(const CFont& font) {
    CControlText::setFont(font);
    reapplyFont(!isFontAltActive() && !isFontHoverActive());
}

void IWindow::setFontAlt(const CFont& font) {
    CControlText::setFontAlt(font);
    reapplyFont(isFontAltActive());
}

void IWindow::setFontHover(const CFont& font) {
    CControlText::setFontHover(font);
    reapplyFont(isFontHoverActive() && !isFontAltActive());
}

void IWindow::setAdjustFont(bool adjust) {
    CControlText::setAdjustFont(adjust);
    reapplyFont(false);
}

void IWindow::setTextOffsets(const CTextOffsets& offsets) {
    CControlText::setTextOffsets(offsets);
    reapplyFont(false);
}

}  // namespace scl
}  // namespace Poker
