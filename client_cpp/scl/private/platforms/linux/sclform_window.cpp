#include "scl/private/platforms/linux/sclform_window.h"

#include <vector>

#include <QtCore/QTimer>
#include <QtCore/QVariant>
#include <QtGui/QGuiApplication>
#include <QtGui/QResizeEvent>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include "scl/ui/iform.h"

namespace Poker {
namespace scl {

namespace detail_formwindow {

// The attention requests made while the application was in the background,
// oldest first; each holds the window that asked.
std::vector<QPointer<QWidget>>& attentionStack() {
    static std::vector<QPointer<QWidget>> stack;
    return stack;
}

}  // namespace detail_formwindow

CFormWindowDelegate::CFormWindowDelegate(IForm* form) : QObject(nullptr), m_form(form), m_quietTimer(new QTimer(this)) {
    m_quietTimer->setSingleShot(true);
    m_quietTimer->setInterval(kLiveResizeQuietMs);
    connect(m_quietTimer, SIGNAL(timeout()), this, SLOT(onLiveResizeQuiet()));
    IWindow& window = WIN(*form);
    m_object = window.qObject();
    m_object->installEventFilter(this);
}

CFormWindowDelegate::~CFormWindowDelegate() {
    if (!m_object.isNull()) m_object->removeEventFilter(this);
}

void CFormWindowDelegate::detachForm() {
    m_quietTimer->stop();
    if (!m_object.isNull()) m_object->removeEventFilter(this);
    m_object.clear();
    m_form = nullptr;
}

bool CFormWindowDelegate::isResizable() const { return m_form != nullptr && m_form->m_manualResize; }

void CFormWindowDelegate::setup() {
    if (m_form == nullptr || !WIN(*m_form).isWindow()) return;
    auto* widget = qobject_cast<QWidget*>(WIN(*m_form).qObject());
    if (widget == nullptr) return;
    Qt::WindowFlags flags = widget->windowFlags();
    const bool resizable = isResizable();
    const Qt::WindowFlags buttons = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    const Qt::WindowFlags wanted = resizable ? (flags | buttons) : (flags & ~Qt::WindowMaximizeButtonHint);
    if (wanted != flags && widget->isWindow()) {
        const bool visible = widget->isVisible();
        widget->setWindowFlags(wanted);
        if (visible) widget->show();
    }
    if (resizable) {
        widget->setMinimumSize(10, 10);
        widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else if (widget->isWindow()) {
        // A form the skin does not let the user resize keeps its size.
        widget->setMinimumSize(widget->size());
        widget->setMaximumSize(widget->size());
    }
    if (widget->property("IsAttachedWindow").toBool() && widget->windowHandle() != nullptr) {
        widget->windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, false);
    }
}

CPosition CFormWindowDelegate::fittedMaximizedFrame(const CPosition& available) const {
    if (m_form == nullptr || !WIN(*m_form).isWindow()) return available;
    IWindow& window = WIN(*m_form);
    const CPosition frame = window.getFramePosition();
    const CPosition client = window.getPosition();
    const int extraWidth = frame.width - client.width;
    const int extraHeight = frame.height - client.height;
    QSize content(available.width - extraWidth, available.height - extraHeight);
    m_form->scaleToOriginalSize(content);
    CPosition result(available.x + (available.width - extraWidth - content.width()) / 2, available.y,
                     content.width() + extraWidth, content.height() + extraHeight, 0, 0);
    return result;
}

void CFormWindowDelegate::liveResizeStep(const QSize& oldSize, const QSize& newSize) {
    IWindow& window = WIN(*m_form);
    // The window has its new size already: that is the proposal, and the
    // step goes from the old size.
    const CPosition asked = window.getFramePosition();
    CPosition current = asked;
    if (oldSize.isValid()) {
        current.width -= newSize.width() - oldSize.width();
        current.height -= newSize.height() - oldSize.height();
    }
    if (!m_inLiveResize) {
        m_inLiveResize = true;
        m_form->beginUpdate(current);
    }
    m_quietTimer->start();
    CPosition proposal = asked;
    if (m_form->formResizing(current, proposal, 10) && proposal != asked) {
        // Applied once the resize that is being delivered has finished, so the
        // window system does not overwrite the correction with it.
        QTimer::singleShot(0, this, [this, proposal]() {
            if (m_form == nullptr || !WIN(*m_form).isWindow()) return;
            m_applying = true;
            WIN(*m_form).setPosition(proposal);
            m_applying = false;
        });
    }
}

void CFormWindowDelegate::onLiveResizeQuiet() {
    if (!m_inLiveResize) return;
    m_inLiveResize = false;
    if (m_form == nullptr || !WIN(*m_form).isWindow()) return;
    m_form->endUpdate(WIN(*m_form).getFramePosition(), false);
}

bool CFormWindowDelegate::eventFilter(QObject* watched, QEvent* event) {
    if (m_form == nullptr || watched != m_object.data() || !WIN(*m_form).isWindow()) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
        case QEvent::Resize:
            // Only a resize the user makes on a visible, resizable window is a
            // live resize; the program's own positioning runs through
            // setFormPosition, which brackets itself.
            if (!m_applying && (!m_form->m_isUpdating || m_inLiveResize) && isResizable() && widget != nullptr &&
                widget->isVisible() && !(widget->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
                auto* resize = static_cast<QResizeEvent*>(event);
                liveResizeStep(resize->oldSize(), resize->size());
            }
            return false;
        case QEvent::WindowStateChange:
            if (widget != nullptr && (widget->windowState() & Qt::WindowMaximized) && isResizable()) {
                // A maximised form keeps its proportions: the fitted frame is
                // applied once the window system has placed the window.
                QPointer<QWidget> guard(widget);
                QTimer::singleShot(0, this, [this, guard]() {
                    if (guard.isNull() || m_form == nullptr || !WIN(*m_form).isWindow()) return;
                    const CPosition available = IForm::availableScreenGeometry(&WIN(*m_form));
                    m_applying = true;
                    WIN(*m_form).setPosition(fittedMaximizedFrame(available));
                    m_applying = false;
                });
            }
            return false;
        case QEvent::WindowActivate:
            if (!detail_formwindow::attentionStack().empty()) detail_formwindow::attentionStack().clear();
            return false;
        default:
            return false;
    }
}

void installWindowDelegate(IForm* form, QPointer<CFormWindowDelegate>& slot) {
    if (!slot.isNull() || form == nullptr) return;
    if (WIN(*form).isWindow() && form->m_isPanel) return;
    if (!WIN(*form).isWindow()) return;
    // The slot is filled before the set-up, which may show the window again.
    slot = new CFormWindowDelegate(form);
    slot->setup();
}

void releaseWindowDelegate(QPointer<CFormWindowDelegate>& slot) {
    if (slot.isNull()) return;
    CFormWindowDelegate* delegate = slot.data();
    slot.clear();
    // Released from the form's watcher, never from inside the delegate's own
    // event handling, so it can go at once.
    delegate->detachForm();
    delete delegate;
}

void showWithoutActivating(IWindow* owner, QObject* object, WindowingSubsystem kind) {
    if (object == nullptr || QGuiApplication::applicationState() != Qt::ApplicationActive) return;
    if (owner != nullptr && owner->isWindow()) {
        QObject* ownerObject = owner->qObject();
        if (ownerObject == QApplication::activeWindow() || ownerObject == QGuiApplication::focusWindow()) return;
    }
    if (kind == WindowingSubsystem::wsQuick) {
        if (qobject_cast<QWindow*>(object) != nullptr) object->setProperty("_q_showWithoutActivating", true);
    } else if (kind == WindowingSubsystem::wsWidgets) {
        if (auto* widget = qobject_cast<QWidget*>(object)) widget->setAttribute(Qt::WA_ShowWithoutActivating);
    }
}

void requestUserAttention(IForm* form, bool on) {
    requestUserAttention(form, on, QGuiApplication::applicationState() == Qt::ApplicationActive);
}

void requestUserAttention(IForm* form, bool on, bool applicationActive) {
    auto& stack = detail_formwindow::attentionStack();
    if (on) {
        if (applicationActive) {
            stack.clear();
            return;
        }
        QWidget* widget = nullptr;
        if (form != nullptr && WIN(*form).isWindow()) {
            widget = qobject_cast<QWidget*>(WIN(*form).qObject());
            if (widget != nullptr) widget = widget->window();
        }
        // Zero: the desktop keeps asking until the window is activated.
        QApplication::alert(widget, 0);
        stack.emplace_back(widget);
        return;
    }
    if (stack.empty()) return;
    QPointer<QWidget> last = stack.back();
    stack.pop_back();
    // The desktop has no way to withdraw a request; a short alert replaces the
    // endless one of the withdrawn request when no older request remains.
    if (stack.empty() && !last.isNull()) QApplication::alert(last, 1);
}

int pendingAttentionRequests() { return static_cast<int>(detail_formwindow::attentionStack().size()); }

}  // namespace scl
}  // namespace Poker
