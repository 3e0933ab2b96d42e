#include "scl/ui/widgets/sclselectionarea.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include "common/config/QtHelpers.h"
#include "scl/base/sclfont.h"
#include "scl/ui/sclassert.h"
#include "scl/ui/istatic.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

namespace {

CPosition grown(const CPosition& rect, int by) {
    CPosition result(rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by);
    result.widthSet = result.heightSet = true;
    return result;
}

// The selection area's cursor for a hit part.
Qt::CursorShape cursorOfPart(int part) {
    switch (part) {
        case QtSelectionArea::pTopLeft:
        case QtSelectionArea::pBottomRight:
            return Qt::SizeFDiagCursor;
        case QtSelectionArea::pBottomLeft:
        case QtSelectionArea::pTopRight:
            return Qt::SizeBDiagCursor;
        case QtSelectionArea::pLeft:
        case QtSelectionArea::pRight:
            return Qt::SizeHorCursor;
        case QtSelectionArea::pTop:
        case QtSelectionArea::pBottom:
            return Qt::SizeVerCursor;
        case QtSelectionArea::pInside:
            return Qt::SizeAllCursor;
        default:
            return Qt::ArrowCursor;
    }
}

// Replaces `delta` by the value that meets `value + delta <= limit` with
// equality when the condition fails (and the same for >=).
void limitAtMost(int& delta, int value, int limit) {
    if (value + delta > limit) delta = limit - value;
}
void limitAtLeast(int& delta, int value, int limit) {
    if (value + delta < limit) delta = limit - value;
}

}  // namespace

ISelectionAreaEvents::~ISelectionAreaEvents() = default;

int CSelectionArea::s_frameWidth = 2;

CSelectionArea::CSelectionArea(IControl* targetControl, ISelectionAreaEvents* events)
    : m_targetControl(targetControl), m_events(events) {}

CSelectionArea::~CSelectionArea() {
    if (isWindow()) {
        if (auto* area = qobject_cast<QtSelectionArea*>(qObject())) area->detachOwner();
    }
}

bool CSelectionArea::getControlSize(CSize& size) {
    if (m_position.widthSet && m_position.heightSet) {
        size = m_position.getSize();
        return true;
    }
    size = getTextSize(m_text, m_position.widthSet ? m_position.width : 0);
    return true;
}

TSavedParams CSelectionArea::saveParams(std::uint32_t flags) {
    const bool wordWrap = isWindow() && qobject_cast<QLabel*>(qObject())->wordWrap();
    TSavedParams params = CWidgetControl::saveParams(flags);
    params.emplace_front(wordWrap);
    return params;
}

void CSelectionArea::postCreateControlAndRestoreParams(QObject* object, int ctrlId, TSavedParams& params) {
    bool wordWrap = false;
    const bool saved = !params.empty();
    if (saved) wordWrap = takeFrontSavedParam<bool>(params);
    CWidgetControl::postCreateControlAndRestoreParams(object, ctrlId, params);
    auto* label = qobject_cast<QLabel*>(object);
    if (label == nullptr) return;
    if (label->wordWrap() != wordWrap) label->setWordWrap(wordWrap);
}

void CSelectionArea::setText(const CStringUtf8& text) {
    const CStringUtf8 display = getDisplayText(text);
    if (display != m_text) m_text = display;
    if (!isWindow()) return;
    auto* label = qobject_cast<QLabel*>(qObject());
    label->setWordWrap(Poker::common::toQString(m_text).contains(QLatin1Char('\n')));
    updateLabelText();
    const QSize before = label->frameGeometry().size();
    updatePosition();
    const QSize after = label->frameGeometry().size();
    if (after.width() < before.width() || after.height() < before.height()) {
        if (IWindow* parent = getParent(false)) parent->update();
    }
}

void CSelectionArea::updateLabelText() {
    auto* label = qobject_cast<QLabel*>(qObject());
    QString shown = Poker::common::toQString(m_text);
    if (!label->wordWrap() && label->textFormat() != Qt::RichText) {
        shown = Poker::common::toQString(elideText(m_text, getFont(), label->width(), Qt::TextShowMnemonic));
    }
    const bool blocked = label->blockSignals(true);
    label->setText(shown);
    label->blockSignals(blocked);
    repaint();
}

void CSelectionArea::detach() {
    if (isWindow()) {
        if (auto* area = qobject_cast<QtSelectionArea*>(qObject())) area->detachOwner();
    }
    CWidgetControl::detach();
}

CStringUtf8 CSelectionArea::buildStyleSheet() const {
    CStringUtf8 sheet = CWidgetWindow::buildStyleSheet();
    sheet.append("background-color: transparent; }");
    return sheet;
}

void CSelectionArea::create(IWindow* parent, const CStringUtf8& text, const CFont& font, std::uint32_t flags,
                            int ctrlId) {
    SCL_ASSERT(m_targetControl != nullptr, "client_cpp/scl/ui/widgets/sclselectionarea", "m_targetControl != NULL");
    TSavedParams params = saveParams(flags);
    QWidget* parentWidget = nullptr;
    if (parent != nullptr && parent->isWindow()) parentWidget = qobject_cast<QWidget*>(parent->qObject());
    auto* area = new QtSelectionArea(this, parentWidget);
    postCreateControlAndRestoreParams(area, ctrlId, params);
    const CPosition& target = m_targetControl->m_position;
    area->setAlignment(toQtAlignment(target.hAnchor, target.vAnchor));
    area->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (!text.empty()) setText(text);
    setFont(font);
    fitToTarget();
}

CPoint CSelectionArea::pictureOffset() const {
    auto* label = dynamic_cast<IStatic*>(m_targetControl);
    if (label == nullptr || WIN(*m_targetControl).windowingSubsystem() != WindowingSubsystem::wsWidgets ||
        label->currentImage() == nullptr) {
        return CPoint(0, 0);
    }
    const CPosition picture = label->getImageRect();
    return CPoint(picture.x, picture.y);
}

CPosition CSelectionArea::targetRect() const {
    const CPosition& target = m_targetControl->m_position;
    auto* label = dynamic_cast<IStatic*>(m_targetControl);
    if (label != nullptr && WIN(*m_targetControl).windowingSubsystem() == WindowingSubsystem::wsWidgets &&
        label->currentImage() != nullptr) {
        const CPosition picture = label->getImageRectInParent();
        return CPosition(picture.x, picture.y, picture.width, picture.height);
    }
    return CPosition(target.left(), target.top(), target.width, target.height);
}

CSize CSelectionArea::aspectSize() const {
    if (m_minimumSize.width > 0 && m_minimumSize.height > 0) return m_minimumSize;
    return targetRect().getSize();
}

bool CSelectionArea::isSquareAspect() const {
    const CSize size = aspectSize();
    return size.width == size.height;
}

double CSelectionArea::aspectRatio() const {
    if (isSquareAspect()) return 1.0;
    const CPosition target = targetRect();
    if (target.height == 0) return 1.0;
    return static_cast<double>(target.width) / target.height;
}

void CSelectionArea::fitToTarget() {
    const CPosition& target = m_targetControl->m_position;
    IControl::setPosition(grown(CPosition(target.left(), target.top(), target.width, target.height), s_frameWidth));
    m_selection = grown(getMaximumFrame(), -s_frameWidth);
}

CPosition CSelectionArea::getSelection() const {
    CPosition selection = m_selection;
    const CPoint offset = pictureOffset();
    selection.x -= offset.x;
    selection.y -= offset.y;
    return selection;
}

void CSelectionArea::setMinimumSelectionSize(const CSize& size) { m_minimumSize = size; }

CPosition CSelectionArea::getFrameRect() const { return grown(m_selection, s_frameWidth); }

CPosition CSelectionArea::getMaximumFrame() const {
    CPosition frame = grown(targetRect(), s_frameWidth);
    if (isSquareAspect()) {
        if (frame.width > frame.height) {
            frame.x += (frame.width - frame.height) / 2;
            frame.width = frame.height;
        } else if (frame.height > frame.width) {
            frame.y += (frame.height - frame.width) / 2;
            frame.height = frame.width;
        }
    }
    frame.x -= m_position.left();
    frame.y -= m_position.top();
    return frame;
}

CPosition CSelectionArea::getBounds() const {
    CPosition bounds = grown(targetRect(), s_frameWidth);
    bounds.x -= m_position.left();
    bounds.y -= m_position.top();
    const CPosition maximum = getMaximumFrame();
    if (bounds.width >= maximum.width && bounds.x > maximum.x) bounds.x = maximum.x;
    if (bounds.height >= maximum.height && bounds.y > maximum.y) bounds.y = maximum.y;
    return bounds;
}

void CSelectionArea::setSelectionFromFrame(const CPosition& frame) {
    m_selection = grown(frame, -s_frameWidth);
    if (m_events != nullptr) m_events->selectionAreaChanged(this, m_selection);
}

// ---------------------------------------------------------------------------

QtSelectionArea::QtSelectionArea(CSelectionArea* owner, QWidget* parent)
    : QLabel(parent), m_owner(owner), m_timer(new QTimer(nullptr)) {
    setAttribute(Qt::WA_MouseTracking, true);
    setFocusPolicy(Qt::StrongFocus);
    m_framePen = QPen(QBrush(Qt::yellow, Qt::SolidPattern), 1.0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
    connect(m_timer, &QTimer::timeout, this, &QtSelectionArea::onTimerFired);
    m_timer->start(100);
}

QtSelectionArea::~QtSelectionArea() { delete m_timer; }

void QtSelectionArea::detachOwner() {
    m_owner = nullptr;
    m_dragging = false;
}

void QtSelectionArea::onTimerFired() {
    double pattern = 0;
    for (qreal dash : m_framePen.dashPattern()) pattern += dash;
    double offset = m_framePen.dashOffset() + 1;
    if (offset >= pattern) offset = 0;
    m_framePen.setDashOffset(offset);
    QWidget::update();
}

int QtSelectionArea::hitTest(const QPoint& point) const {
    if (m_owner == nullptr) return pNone;
    const CPosition frame = m_owner->getFrameRect();
    const int x1 = frame.x;
    const int y1 = frame.y;
    const int x2 = frame.x + frame.width - 1;
    const int y2 = frame.y + frame.height - 1;
    const int w = 2 * CSelectionArea::s_frameWidth + 1;
    struct Region {
        int left, top, right, bottom, part;
    };
    const Region regions[] = {
        {x1, y1, x1 + w - 1, y1 + w - 1, pTopLeft},
        {x2 + 1 - w, y2 + 1 - w, x2, y2, pBottomRight},
        {x1, y2 + 1 - w, x1 + w - 1, y2, pBottomLeft},
        {x2 + 1 - w, y1, x2, y1 + w - 1, pTopRight},
        {x1, y1 + w, x1 + w - 1, y2 - w, pLeft},
        {x2 + 1 - w, y1 + w, x2, y2 - w, pRight},
        {x1 + w, y1, x2 - w, y1 + w - 1, pTop},
        {x1 + w, y2 + 1 - w, x2 - w, y2, pBottom},
        {x1 + w, y1 + w, x2 - w, y2 - w, pInside},
    };
    for (const Region& region : regions) {
        if (point.x() >= region.left && point.x() <= region.right && point.y() >= region.top &&
            point.y() <= region.bottom) {
            return region.part;
        }
    }
    return pNone;
}

void QtSelectionArea::updateCursor(const QPoint& point) {
    m_part = hitTest(point);
    const bool wantSet = m_part != pNone;
    const Qt::CursorShape shape = cursorOfPart(m_part);
    if (wantSet == m_cursorSet && (!wantSet || shape == m_cursorShape)) return;
    m_cursorSet = wantSet;
    m_cursorShape = shape;
    if (wantSet) {
        QWidget::setCursor(shape);
    } else {
        QWidget::unsetCursor();
    }
}

void QtSelectionArea::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || event->buttons() != Qt::LeftButton) return;
    const QPoint point = event->localPos().toPoint();
    updateCursor(point);
    m_dragging = m_part != pNone;
    if (m_dragging) m_last = point;
}

void QtSelectionArea::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (!m_dragging || event->button() != Qt::LeftButton) return;
    m_dragging = false;
    updateCursor(event->localPos().toPoint());
}

void QtSelectionArea::mouseMoveEvent(QMouseEvent* event) {
    QLabel::mouseMoveEvent(event);
    const QPoint point = event->localPos().toPoint();
    if (!m_dragging) {
        updateCursor(point);
        return;
    }
    const int dx = point.x() - m_last.x();
    const int dy = point.y() - m_last.y();
    m_last = point;
    drag(dx, dy);
}

void QtSelectionArea::drag(int dx, int dy) {
    if (m_owner == nullptr) return;
    CPosition f = m_owner->getFrameRect();
    const CPosition b = m_owner->getBounds();
    const CPosition m = m_owner->getMaximumFrame();
    const int s = 2 * CSelectionArea::s_frameWidth;
    const CSize minimum = m_owner->minimumSelectionSize();
    const double r = m_owner->aspectRatio();
    const int heightBefore = f.height;

    // The height that follows a new width; the frame moves up when it would
    // leave the bounds.
    auto followWidth = [&]() {
        f.height = static_cast<int>(r * f.width);
        const int excess = f.y + f.height - (b.y + b.height);
        if (excess > 0) {
            f.y -= excess;
            m_last.ry() -= excess;
        }
    };
    auto followHeight = [&]() {
        f.width = static_cast<int>(f.height / r);
        const int excess = f.x + f.width - (b.x + b.width);
        if (excess > 0) {
            f.x -= excess;
            m_last.rx() -= excess;
        }
    };
    auto moveLeftEdge = [&]() {
        limitAtLeast(dx, f.x, b.x);
        if (f.width - dx > m.width) dx = f.width - m.width;
        if (f.width - s - dx < minimum.width) dx = f.width - s - minimum.width;
        f.x += dx;
        f.width -= dx;
    };
    auto moveRightEdge = [&]() {
        limitAtMost(dx, f.x + f.width, b.x + b.width);
        limitAtMost(dx, f.width, m.width);
        limitAtLeast(dx, f.width - s, minimum.width);
        f.width += dx;
    };

    switch (m_part) {
        case pInside:
            limitAtMost(dx, f.x + f.width, b.x + b.width);
            limitAtLeast(dx, f.x, b.x);
            f.x += dx;
            limitAtMost(dy, f.y + f.height, b.y + b.height);
            limitAtLeast(dy, f.y, b.y);
            f.y += dy;
            break;
        case pLeft:
        case pBottomLeft:
            moveLeftEdge();
            followWidth();
            break;
        case pRight:
        case pBottomRight:
            moveRightEdge();
            followWidth();
            break;
        case pTop:
            limitAtLeast(dy, f.y, b.y);
            if (f.height - dy > m.height) dy = f.height - m.height;
            if (f.height - s - dy < minimum.height) dy = f.height - s - minimum.height;
            f.y += dy;
            f.height -= dy;
            followHeight();
            break;
        case pBottom:
            limitAtMost(dy, f.y + f.height, b.y + b.height);
            limitAtMost(dy, f.height, m.height);
            limitAtLeast(dy, f.height - s, minimum.height);
            f.height += dy;
            followHeight();
            break;
        case pTopLeft:
            moveLeftEdge();
            limitAtLeast(dy, f.y, b.y);
            if (heightBefore - s - dy < minimum.height) dy = heightBefore - s - minimum.height;
            f.height = static_cast<int>(r * f.width);
            if (f.y + f.height > b.y + b.height) dy = b.y + b.height - f.y - f.height;
            f.y += dy;
            break;
        case pTopRight:
            moveRightEdge();
            limitAtLeast(dy, f.y, b.y);
            f.height = static_cast<int>(r * f.width);
            if (f.y + f.height <= b.y + b.height) {
                if (heightBefore - s - dy < minimum.height) dy = heightBefore - s - minimum.height;
                f.y += dy;
            } else {
                f.y += b.y + b.height - f.y - f.height;
            }
            break;
        default:
            return;
    }
    m_owner->setSelectionFromFrame(f);
    QWidget::repaint();
}

void QtSelectionArea::keyPressEvent(QKeyEvent* event) {
    if (event->key() < Qt::Key_Home || event->key() > Qt::Key_PageDown || m_owner == nullptr) {
        QLabel::keyPressEvent(event);
        return;
    }
    int dx = 0;
    int dy = 0;
    switch (event->key()) {
        case Qt::Key_Home: dx = dy = -214748364; break;
        case Qt::Key_End: dx = dy = 214748364; break;
        case Qt::Key_Left: dx = -1; break;
        case Qt::Key_Up: dy = -1; break;
        case Qt::Key_Right: dx = 1; break;
        case Qt::Key_Down: dy = 1; break;
        case Qt::Key_PageUp: dy = -10; break;
        case Qt::Key_PageDown: dy = 10; break;
        default: break;
    }
    if ((event->modifiers() & Qt::ControlModifier) != 0) {
        dx *= 10;
        dy *= 10;
    }
    CPosition f = m_owner->getFrameRect();
    const CPosition b = m_owner->getBounds();
    limitAtMost(dx, f.x + f.width, b.x + b.width);
    limitAtLeast(dx, f.x, b.x);
    limitAtMost(dy, f.y + f.height, b.y + b.height);
    limitAtLeast(dy, f.y, b.y);
    f.x += dx;
    f.y += dy;
    m_owner->setSelectionFromFrame(f);
}

void QtSelectionArea::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (m_owner == nullptr) return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.setPen(QPen(m_framePen.brush(), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const CPosition frame = m_owner->getFrameRect();
    const int x1 = frame.x;
    const int y1 = frame.y;
    const int x2 = frame.x + frame.width - 1;
    const int y2 = frame.y + frame.height - 1;
    const int s = 2 * CSelectionArea::s_frameWidth;
    const int midX = x1 + (x2 - x1 + 1 - s) / 2;
    const int midY = y1 + (y2 - y1 + 1 - s) / 2;
    const QPoint corners[] = {{x1, y1},     {midX, y1},     {x2 - s, y1}, {x2 - s, midY},
                              {x2 - s, y2 - s}, {midX, y2 - s}, {x1, y2 - s}, {x1, midY}};
    for (const QPoint& corner : corners) painter.drawRect(QRect(corner, QSize(s, s)));
    painter.setPen(m_framePen);
    const CPosition& selection = m_owner->selection();
    painter.drawRect(QRect(selection.x, selection.y, selection.width, selection.height));
}

}  // namespace scl
}  // namespace Poker
