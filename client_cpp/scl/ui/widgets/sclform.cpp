#include "scl/ui/widgets/sclform.h"

#include <QtCore/QVariant>
#include <QtGui/QGuiApplication>
#include <QtGui/QPalette>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QScroller>

#include "scl/base/sclfont.h"
#include "scl/private/QtFormEventWatcher.h"
#include "scl/ui/imenu.h"
#include "scl/ui/widgets/sclstatic.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

void setOwnerScreenProperty(QObject* object, QWindow* first, QWindow* second) {
    if (QGuiApplication::screens().size() < 2) return;
    QScreen* screen = nullptr;
    if (first != nullptr) screen = first->screen();
    if (screen == nullptr && second != nullptr) screen = second->screen();
    if (screen == nullptr && QGuiApplication::focusWindow() != nullptr) {
        screen = QGuiApplication::focusWindow()->screen();
    }
    if (screen != nullptr) object->setProperty("ownerScreen", QVariant::fromValue(screen));
}

CWidgetForm::CWidgetForm() = default;
CWidgetForm::~CWidgetForm() = default;

QMainWindow* CWidgetForm::qForm() const {
    SCL_ASSERT(!m_isDialog && !m_isPanel, "qForm", "m_isDialog == false && m_isPanel == false");
    return qobject_cast<QMainWindow*>(qObject());
}

QDialog* CWidgetForm::qDialog() const {
    SCL_ASSERT(m_isDialog && !m_isPanel, "qDialog", "m_isDialog == true && m_isPanel == false");
    return qobject_cast<QDialog*>(qObject());
}

QGroupBox* CWidgetForm::qPanel() const {
    SCL_ASSERT(!m_isDialog && m_isPanel, "qPanel", "m_isDialog == false && m_isPanel == true");
    return qobject_cast<QGroupBox*>(qObject());
}

QMainWindow* CWidgetForm::qMainWindow() const {
    QWidget* widget = qWidget();
    return widget != nullptr ? qobject_cast<QMainWindow*>(widget->parent()) : nullptr;
}

QObject* CWidgetForm::createUnderlyingObject(IWindow* owner) {
    QWidget* ownerWidget = nullptr;
    QWindow* ownerQuickWindow = nullptr;
    IWindow* ownerWindow = nullptr;
    auto* ownerForm = dynamic_cast<IForm*>(owner);
    if (owner != nullptr) {
        if (ownerForm != nullptr && !(ownerForm->m_isPanel && owner->isWindow())) {
            ownerWindow = owner;
        } else if (m_isPanel) {
            ownerWidget = owner->isWindow() ? qobject_cast<QWidget*>(owner->qObject()) : nullptr;
        } else {
            ownerWindow = owner->getTopParent(true);
            if (ownerWindow == nullptr) ownerWindow = owner;
        }
    }
    if (ownerWidget == nullptr && ownerWindow != nullptr && ownerWindow->isWindow()) {
        if (ownerWindow->windowingSubsystem() == WindowingSubsystem::wsWidgets) {
            ownerWidget = qobject_cast<QWidget*>(ownerWindow->qObject());
        } else if (ownerWindow->windowingSubsystem() == WindowingSubsystem::wsQuick) {
            ownerQuickWindow = qobject_cast<QWindow*>(ownerWindow->qObject());
        }
    }
    if (m_isPanel) {
        SCL_ASSERT(ownerWidget != nullptr, "createUnderlyingObject", "qOwnerWidget != nullptr");
        return new QGroupBox(ownerWidget);
    }
    if (m_isDialog) return new QtCustomDialog(ownerWidget, ownerQuickWindow, this);
    auto* mainWindow = new QMainWindow(ownerWidget, Qt::WindowFlags());
    if (ownerWidget == nullptr && ownerQuickWindow != nullptr) {
        mainWindow->setProperty("ownerWindow", QVariant::fromValue(static_cast<QObject*>(ownerQuickWindow)));
    }
    setOwnerScreenProperty(mainWindow, ownerQuickWindow, ownerWidget != nullptr ? ownerWidget->windowHandle() : nullptr);
    return mainWindow;
}

QObject* CWidgetForm::createEventWatcher() { return new QtFormEventWatcher(this); }

void CWidgetForm::postCreateWindow(QObject* object, int ctrlId) {
    CFormImpl<CWidgetWindow>::postCreateWindow(object, ctrlId);
    if (!isWindow()) return;
    if (m_isPanel) {
        if (auto* box = qobject_cast<QGroupBox*>(object)) box->setFlat(true);
        return;
    }
    if (m_isDialog) return;
    auto* mainWindow = qobject_cast<QMainWindow*>(object);
    if (mainWindow == nullptr) return;
    // The central label keeps the main window's layout happy; the control
    // object is dropped at once and the QLabel stays with the main window.
    CWidgetStatic label;
    CPosition position = getPosition();
    position.widthSet = true;
    position.heightSet = true;
    label.applySkin(this, position, CStringUtf8(), getFont(), 2048, -10);
    QWidget* labelWidget = label.qWidget();
    labelWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    labelWidget->setAttribute(Qt::WA_TransparentForMouseEvents);
    mainWindow->setCentralWidget(labelWidget);
    labelWidget->lower();
    label.detach();
}

CStringUtf8 CWidgetForm::buildStyleSheet() const {
    CStringUtf8 sheet = CWidgetWindow::buildStyleSheet();
    if (m_isPanel) {
        sheet.append("background-color: transparent; border: none; }");
    } else if (qWidget()->property("sclBorderlessFlag").toBool()) {
        sheet.append("background-color: transparent; }");
    } else {
        sheet.append("background-color: black; }");
    }
    return sheet;
}

void CWidgetForm::applyOwnerWindow(QWidget* widget) {
    const QVariant value = widget->property("ownerWindow");
    if (!value.isValid()) return;
    widget->setProperty("ownerWindow", QVariant());
    auto* owner = qobject_cast<QWindow*>(value.value<QObject*>());
    if (owner == nullptr) return;
    QWindow* handle = widget->windowHandle();
    if (handle == nullptr) return;
    handle->setTransientParent(owner);
    if (auto* form = dynamic_cast<IForm*>(IWindow::fromQObject(widget))) form->centerWindow();
    if (widget->isVisible()) {
        widget->hide();
        widget->show();
    }
}

void CWidgetForm::showWindowImmediately(bool visible) {
    CWidgetWindow::showWindowImmediately(visible);
    if (visible && !m_isDialog && !m_isPanel && qWidget()->isVisible()) applyOwnerWindow(qWidget());
}

IWindow* CWidgetForm::getParent(bool includeOwner) const {
    if (!m_scrollArea.isNull()) return fromQObject(m_scrollArea->parent());
    return CWidgetWindow::getParent(includeOwner);
}

void CWidgetForm::setWindowPosition(const CPosition& frame) {
    if (m_scrollArea.isNull()) {
        CWidgetWindow::setWindowPosition(frame);
        return;
    }
    CPosition current = getFramePosition();
    if (frame.width != current.width || frame.height != current.height) {
        const int dw = frame.width - current.width;
        const int dh = frame.height - current.height;
        current.width = frame.width;
        current.height = frame.height;
        CWidgetWindow::setWindowPosition(current);
        m_scrollArea->resize(m_scrollArea->width() + dw, m_scrollArea->height() + dh);
    }
    const CPoint topLeft = frame.topLeft();
    m_scrollArea->move(topLeft.x, topLeft.y);
}

CPosition CWidgetForm::getFrameGeometry() const {
    if (!m_scrollArea.isNull()) return CPosition::fromQRect(m_scrollArea->frameGeometry());
    return getFramePosition();
}

QObject* CWidgetForm::getContentObject() const { return m_scrollArea.data(); }

void CWidgetForm::unwrap() {
    if (m_scrollArea.isNull()) return;
    QScrollArea* area = m_scrollArea.data();
    const bool areaHidden = area->isHidden();
    QWidget* widget = area->takeWidget();
    if (widget != nullptr) {
        widget->setParent(area->parentWidget());
        widget->move(area->pos());
        if (!areaHidden) widget->show();
    }
    m_scrollArea.clear();
    delete area;
}

void CWidgetForm::checkForScrollable(bool showScrollBars) {
    if (!isWindow() || !m_isPanel) return;
    IWindow* parent = getParent(true);
    if (parent == nullptr) return;
    CPosition frame = getFramePosition();
    if (!m_scrollArea.isNull()) {
        frame.x = m_scrollArea->x();
        frame.y = m_scrollArea->y();
    }
    const CPosition parentClient = parent->getPosition();
    const int pw = parentClient.width;
    const int ph = parentClient.height;
    const bool inside = frame.x < pw && frame.y < ph;
    const bool overflow = frame.x + frame.width > pw + 2 || frame.y + frame.height > ph + 2;
    if (inside && overflow) {
        if (!m_scrollArea.isNull()) return;
        QWidget* widget = qWidget();
        const bool wasHidden = widget->isHidden();
        auto* area = new QScrollArea(widget->parentWidget());
        m_scrollArea = area;
        QPalette palette = area->palette();
        palette.setBrush(QPalette::All, area->backgroundRole(), QBrush(Qt::transparent, Qt::SolidPattern));
        area->setPalette(palette);
        area->setFrameStyle(QFrame::NoFrame | QFrame::Plain);
        if (!showScrollBars) {
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        area->resize(pw - frame.x, ph - frame.y);
        area->move(widget->pos());
        area->setWidget(widget);
        if (!wasHidden) {
            area->show();
            widget->show();
        }
        if (!showScrollBars) setupScroller(area->viewport(), false, Qt::Vertical);
        return;
    }
    unwrap();
}

void CWidgetForm::updateScrollBars() {
    if (m_scrollArea.isNull()) return;
    QScrollArea* area = m_scrollArea.data();
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScroller::ungrabGesture(area->viewport());
    for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
        if (bar->maximum() > bar->minimum()) bar->setValue((bar->maximum() - bar->minimum()) / 2);
    }
}

void CWidgetForm::setMenuBar(IMenu* menu) {
    QMainWindow* mainWindow = qForm();
    auto* bar = qobject_cast<QMenuBar*>(menu->qObject());
    mainWindow->setMenuBar(bar);
    menu->setEventProcessor(this);
    if (bar == nullptr || bar->isHidden()) return;
    const QRect frame = bar->frameGeometry();
    const int height = frame.bottom() - frame.top() + 1;
    if (height != 0) applyToChildWindows(height);
}

void CWidgetForm::removeMenuBar() {
    QMainWindow* mainWindow = qForm();
    QWidget* menuWidget = mainWindow->menuWidget();
    if (menuWidget == nullptr) return;
    const QRect frame = menuWidget->frameGeometry();
    const int barHeight = frame.bottom() - frame.top() + 1;
    const int d = menuWidget->isHidden() ? 0 : -barHeight;
    if (IMenu* menu = IMenu::fromQObject(menuWidget)) {
        menuWidget->setParent(nullptr);
        menu->setEventProcessor(nullptr);
        menu->releaseMenu();
        // The detached menu bar is the menu's again only if it still owns it; a
        // released one is deleted with the main window's menu slot below.
        menuWidget->deleteLater();
    }
    mainWindow->setMenuBar(nullptr);
    if (d != 0) mainWindow->setMinimumHeight(mainWindow->minimumHeight() + d);
    suspendEventProcessing();
    mainWindow->resize(getBackgroundWidth(), getBackgroundHeight());
    resumeEventProcessing();
    if (d != 0) applyToChildWindows(d);
}

int CWidgetForm::getExtraHeight() {
    if (!isWindow() || m_isDialog || m_isPanel) return 0;
    auto* mainWindow = qobject_cast<QMainWindow*>(qObject());
    if (mainWindow == nullptr || mainWindow->menuWidget() == nullptr) return 0;
    const QRect frame = mainWindow->menuWidget()->frameGeometry();
    return frame.bottom() + 1 - frame.top();
}

void CWidgetForm::formActivated(bool active, bool activeForm) {
    IForm::formActivated(active, activeForm);
    if (!active || !isWindow()) return;
    QWindow* handle = qWidget()->windowHandle();
    if (handle != nullptr && !handle->property("sclObjAddress").isValid()) {
        handle->setProperty("sclObjAddress", QVariant::fromValue(static_cast<void*>(static_cast<IWindow*>(this))));
    }
}

void CWidgetForm::formClosing(int result) {
    IForm::formClosing(result);
    unwrap();
}

QtCustomDialog::QtCustomDialog(QWidget* parent, QWindow* ownerWindow, IForm* form)
    : QDialog(parent, Qt::WindowFlags()), m_form(form) {
    if (parent == nullptr && ownerWindow != nullptr) {
        setProperty("ownerWindow", QVariant::fromValue(static_cast<QObject*>(ownerWindow)));
    }
    setOwnerScreenProperty(this, parent != nullptr ? parent->windowHandle() : nullptr, ownerWindow);
}

void QtCustomDialog::resizeEvent(QResizeEvent* event) {
    IForm::applyOwnerScreen(this);
    QDialog::resizeEvent(event);
}

void QtCustomDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (isVisible()) CWidgetForm::applyOwnerWindow(this);
}

void QtCustomDialog::done(int result) {
    if (m_form != nullptr && m_form->m_isDialog) {
        if (result == QDialog::Accepted && !m_form->doDataExchange(true)) return;
        if (!m_form->formMayClose(result)) return;
        m_form->formClosing(result);
    }
    QPointer<QtCustomDialog> guard(this);
    QDialog::done(result);
    if (!guard.isNull() && m_form != nullptr) m_form->onModalDialogFinished(nullptr, this, result);
}

}  // namespace scl
}  // namespace Poker
