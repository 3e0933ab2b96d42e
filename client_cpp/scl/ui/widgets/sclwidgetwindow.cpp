#include "scl/ui/widgets/sclwidgetwindow.h"

#include <QtCore/QEasingCurve>
#include <QtCore/QMetaType>
#include <QtCore/QVariant>
#include <QtGui/QCursor>
#include <QtGui/QFont>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QRegion>
#include <QtGui/QWindow>
#include <QtWidgets/QScroller>
#include <QtWidgets/QScrollerProperties>
#include <QtWidgets/QWidget>

#include "common/config/QtHelpers.h"
#include "scl/base/sclcolor.h"
#include "scl/base/sclimage.h"
#include "scl/ui/sclhelpers.h"


namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

CWidgetWindow::CWidgetWindow() = default;
CWidgetWindow::CWidgetWindow(QObject* object, bool owns) : IWindow(object, owns) {}
CWidgetWindow::~CWidgetWindow() = default;

QWidget* CWidgetWindow::qWidget() const { return qobject_cast<QWidget*>(qObject()); }

void CWidgetWindow::getText(CStringUtf8& out) const {
    out = isWindow() ? Poker::common::fromQString(qWidget()->windowTitle()) : CStringUtf8();
}

void CWidgetWindow::setText(const CStringUtf8& text) {
    qWidget()->setWindowTitle(Poker::common::toQString(getDisplayText(text)));
}

bool CWidgetWindow::isEnabled() const { return !qWidget()->testAttribute(Qt::WA_Disabled); }
void CWidgetWindow::setEnabled(bool enabled) { qWidget()->setEnabled(enabled); }
bool CWidgetWindow::hasFocus() const { return qWidget()->hasFocus(); }
bool CWidgetWindow::isTabStop() const { return (qWidget()->focusPolicy() & Qt::TabFocus) != 0; }

void CWidgetWindow::setTabStop(bool tabStop) {
    QWidget* widget = qWidget();
    int policy = widget->focusPolicy();
    policy = tabStop ? (policy | Qt::TabFocus) : (policy & ~Qt::TabFocus);
    widget->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy));
}

void CWidgetWindow::setFocus() { qWidget()->setFocus(Qt::MouseFocusReason); }
bool CWidgetWindow::isTopLevel() const { return qWidget()->isWindow(); }

IWindow* CWidgetWindow::getParent(bool includeOwner) const {
    QWidget* widget = qWidget();
    if (!includeOwner && widget->isWindow()) return nullptr;
    IWindow* parent = fromQObject(widget->parent());
    if (parent != nullptr || !includeOwner) return parent;
    if (widget->isWindow()) {
        QWindow* handle = widget->windowHandle();
        if (handle != nullptr && handle->transientParent() != nullptr) return fromQObject(handle->transientParent());
    }
    return nullptr;
}

void CWidgetWindow::setParent(IWindow* parent) {
    QWidget* widget = qWidget();
    auto* widgetParent = dynamic_cast<CWidgetWindow*>(parent);
    QWidget* parentWidget = widgetParent != nullptr && widgetParent->isWindow() ? widgetParent->qWidget() : nullptr;
    widget->setParent(parentWidget, widget->windowFlags());
}

QCursor CWidgetWindow::getCursor() const { return qWidget()->cursor(); }
void CWidgetWindow::setCursor(const QCursor& cursor) { qWidget()->setCursor(cursor); }
void CWidgetWindow::unsetCursor() { qWidget()->unsetCursor(); }

bool CWidgetWindow::isVisible() const {
    QWidget* widget = qWidget();
    if (widget->isWindow()) return widget->testAttribute(Qt::WA_WState_Visible);
    return !widget->testAttribute(Qt::WA_WState_Hidden);
}

bool CWidgetWindow::isHidden() const { return qWidget()->testAttribute(Qt::WA_WState_Hidden); }
bool CWidgetWindow::isModal() const { return qWidget()->windowModality() != Qt::NonModal; }
bool CWidgetWindow::isActiveWindow() const { return qWidget()->isActiveWindow(); }
bool CWidgetWindow::isFullScreen() const { return (qWidget()->windowState() & Qt::WindowFullScreen) != 0; }

CPosition CWidgetWindow::getPosition() const {
    const QWidget* widget = qWidget();
    return CPosition(0, 0, widget->width(), widget->height(), 0, 0);
}

CPosition CWidgetWindow::getFramePosition() const { return CPosition::fromQRect(qWidget()->frameGeometry()); }
CPosition CWidgetWindow::getOuterPosition() const { return getFramePosition(); }

CPoint CWidgetWindow::mapFromGlobal(const CPoint& point) const {
    const QPoint mapped = qWidget()->mapFromGlobal(QPoint(point.x, point.y));
    return CPoint(mapped.x(), mapped.y());
}

CPoint CWidgetWindow::mapToGlobal(const CPoint& point) const {
    const QPoint mapped = qWidget()->mapToGlobal(QPoint(point.x, point.y));
    return CPoint(mapped.x(), mapped.y());
}

CStringUtf8 CWidgetWindow::getStyleSheet() const { return buildStyleSheet(); }

bool CWidgetWindow::isAncestorOf(const IWindow* other) const {
    auto* widgetOther = dynamic_cast<const CWidgetWindow*>(other);
    if (widgetOther == nullptr || !widgetOther->isWindow()) return false;
    return qWidget()->isAncestorOf(widgetOther->qWidget());
}

bool CWidgetWindow::close() { return qWidget()->close(); }

void CWidgetWindow::update() {
    QWidget* widget = qWidget();
    if (!widget->testAttribute(Qt::WA_UpdatesDisabled) && widget->testAttribute(Qt::WA_WState_Visible)) {
        widget->update();
    }
}

void CWidgetWindow::repaint() { update(); }

void CWidgetWindow::lockUpdates(bool lock) {
    QWidget* widget = qWidget();
    if (widget->updatesEnabled() == lock) widget->setUpdatesEnabled(!lock);
}

bool CWidgetWindow::grab(CImage& image, const CPoint& offset) {
    if (image.isNull()) {
        const CPosition frame = getFramePosition();
        QPixmap pixmap(frame.width, frame.height);
        pixmap.fill(Qt::transparent);
        image.setPixmap(pixmap);
    }
    qWidget()->render(&image.getPixmap(), QPoint(offset.x, offset.y), QRegion(),
                      QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return true;
}

void CWidgetWindow::setModal(bool modal, bool applicationModal) {
    qWidget()->setWindowModality(applicationModal ? Qt::ApplicationModal : (modal ? Qt::WindowModal : Qt::NonModal));
}

void CWidgetWindow::setWindowPosition(const CPosition& frame) {
    QWidget* widget = qWidget();
    const CPosition current = getFramePosition();
    const CPosition client = getPosition();
    const CPoint topLeft = frame.topLeft();
    widget->move(topLeft.x, topLeft.y);
    widget->resize(frame.width - (current.width - client.width), frame.height - (current.height - client.height));
    onWindowPositionApplied(frame);
}

CSize CWidgetWindow::getMinimumSize() const {
    const QSize size = qWidget()->minimumSize();
    return CSize(size.width(), size.height());
}

void CWidgetWindow::setMinimumSize(const CSize& size) { qWidget()->setMinimumSize(size.width, size.height); }

void CWidgetWindow::showWindowImmediately(bool visible) {
    QWidget* widget = qWidget();
    const bool hidden = widget->testAttribute(Qt::WA_WState_Hidden);
    if (visible && hidden) {
        widget->show();
    } else if (!visible && !hidden) {
        widget->hide();
    }
}

void CWidgetWindow::setQFont(const QFont& font) { qWidget()->setFont(font); }
void CWidgetWindow::onTextStyleChanged(const CStringUtf8&) {}

CStringUtf8 CWidgetWindow::buildStyleSheet() const {
    const CStringUtf8 colour = Poker::utils::colorToCss(getActiveFont().getColor(), true);
    return formatArgs(CStringUtf8("*#%1 { color: %2;"), Poker::common::fromQString(qWidget()->objectName()), colour);
}

void CWidgetWindow::applyTextStyle() {
    CStringUtf8 sheet = buildStyleSheet().trimmed();
    if (sheet.empty()) return;
    if (sheet.find(CStringUtf8::CodePoint('{')) != sheet.end() && !sheet.endsWith(CStringUtf8("}"))) sheet.append(" }");
    qWidget()->setStyleSheet(Poker::common::toQString(sheet));
}

void CWidgetWindow::invalidate() { repaint(); }
void CWidgetWindow::lower() { qWidget()->lower(); }
void CWidgetWindow::raise() { qWidget()->raise(); }

void CWidgetWindow::stackUnder(IWindow* other) {
    if (other == nullptr || other->windowingSubsystem() != windowingSubsystem()) return;
    auto* widgetOther = dynamic_cast<CWidgetWindow*>(other);
    if (widgetOther != nullptr && widgetOther->isWindow()) qWidget()->stackUnder(widgetOther->qWidget());
}

void CWidgetWindow::postCreateWindow(QObject* object, int ctrlId) {
    IWindow::postCreateWindow(object, ctrlId);
    if (object != nullptr) applyTextStyle();
}

void setupScroller(QObject* target, bool touchOnly, int orientation) {
    QScroller::grabGesture(target, touchOnly ? QScroller::TouchGesture : QScroller::LeftMouseButtonGesture);
    QScroller* scroller = QScroller::scroller(target);
    if (scroller == nullptr) return;
    static const int overshootType = qRegisterMetaType<QScrollerProperties::OvershootPolicy>();
    (void)overshootType;
    QScrollerProperties properties = scroller->scrollerProperties();
    const double overshoot = orientation == Qt::Vertical ? 0.33 : 0.0;
    properties.setScrollMetric(QScrollerProperties::AxisLockThreshold, 0.66);
    properties.setScrollMetric(QScrollerProperties::ScrollingCurve, QEasingCurve(QEasingCurve::OutExpo));
    properties.setScrollMetric(QScrollerProperties::DecelerationFactor, 0.05);
    properties.setScrollMetric(QScrollerProperties::MaximumVelocity, 0.635);
    properties.setScrollMetric(QScrollerProperties::OvershootDragResistanceFactor, 0.33);
    properties.setScrollMetric(QScrollerProperties::OvershootDragDistanceFactor, overshoot);
    properties.setScrollMetric(QScrollerProperties::OvershootScrollDistanceFactor, overshoot);
    properties.setScrollMetric(QScrollerProperties::SnapPositionRatio, 0.93);
    properties.setScrollMetric(QScrollerProperties::DragStartDistance, 0.001);
    properties.setScrollMetric(QScrollerProperties::MaximumClickThroughVelocity, 0);
    properties.setScrollMetric(QScrollerProperties::MinimumVelocity, 0.0);
    properties.setScrollMetric(QScrollerProperties::MousePressEventDelay, 0.0);
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                               QVariant::fromValue(QScrollerProperties::OvershootAlwaysOn));
    scroller->setScrollerProperties(properties);
}

}  // namespace scl
}  // namespace Poker
