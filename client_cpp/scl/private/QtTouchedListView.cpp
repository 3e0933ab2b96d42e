#include "scl/private/QtTouchedListView.h"

#include <QtCore/QPropertyAnimation>
#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QGestureEvent>
#include <QtWidgets/QGraphicsPixmapItem>
#include <QtWidgets/QGraphicsProxyWidget>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsSceneWheelEvent>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTapAndHoldGesture>
#include <algorithm>
#include <cmath>

#include "common/config/QtHelpers.h"
#include "scl/base/sclcolor.h"
#include "scl/ui/iwindow.h"
#include "scl/ui/widgets/sclwidgetwindow.h"
#include "scl/ui/widgets/scltextpainter.h"

namespace Poker {
namespace scl {

using tvl::base::CStringUtf8;

namespace detail_touchedlistview {

constexpr double kBarWidth = 7.0;
constexpr double kPlatformBarMark = -777.0;
constexpr int kCenterUnset = -666;

IControl& controlOf(ITouchedListView* owner) { return *dynamic_cast<IControl*>(owner); }
IWindow& windowOf(ITouchedListView* owner) { return *dynamic_cast<IWindow*>(owner); }

bool hasBackgroundImages(ITouchedListView* owner) { return !owner->m_images.isEmpty(); }

const CImage* currentBackground(ITouchedListView* owner) {
    const CImageMatrix& images = owner->m_images;
    if (images.isEmpty() || owner->m_bitmapColumn < 0 || owner->m_bitmapRow < 0 ||
        owner->m_bitmapColumn >= images.cols() || owner->m_bitmapRow >= images.rows()) {
        return nullptr;
    }
    return &images.imageAt(owner->m_bitmapColumn, owner->m_bitmapRow);
}

// The platform bar of a direction while it is always on, else null.
QScrollBar* shownPlatformBar(const QtTouchedListView* view, bool vertical) {
    if (!view->m_owner->m_useSystemScrollBar) return nullptr;
    const Qt::ScrollBarPolicy policy =
        vertical ? view->verticalScrollBarPolicy() : view->horizontalScrollBarPolicy();
    if (policy != Qt::ScrollBarAlwaysOn) return nullptr;
    return vertical ? view->verticalScrollBar() : view->horizontalScrollBar();
}

QPropertyAnimation* startAnimation(QObject* target, const QByteArray& property, const QVariant& from,
                                   const QVariant& to, int duration) {
    auto* animation = new QPropertyAnimation(target, property, target);  // dies with its target
    animation->setDuration(duration);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

}  // namespace detail_touchedlistview


// ---------------------------------------------------------------- the view

QtTouchedListView::QtTouchedListView(ITouchedListView* owner, QWidget* parent) : QGraphicsView(parent), m_owner(owner) {
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setFrameStyle(0);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setOptimizationFlags(QGraphicsView::DontSavePainterState | QGraphicsView::DontAdjustForAntialiasing);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_scene = new QGraphicsScene();
    // The whole content moves on every scroll step: a spatial index would be
    // rebuilt for every cell each time.
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    if (detail_touchedlistview::hasBackgroundImages(m_owner)) {
        setBackgroundBrush(Qt::NoBrush);
        m_scene->setBackgroundBrush(Qt::NoBrush);
        setBackgroundImage();
    } else {
        QPalette transparent = palette();
        transparent.setBrush(QPalette::All, QPalette::Base, QBrush(Qt::transparent, Qt::SolidPattern));
        if (viewport() != nullptr) viewport()->setPalette(transparent);
        setPalette(transparent);
    }
    setScene(m_scene);
    m_listObject = new QtTouchedListObject(this, 0);
    m_listObject->setZValue(1.0);
    m_listObject->setPos(0, headerHeight());
    m_scene->addItem(m_listObject);
    if (!m_owner->m_useSystemScrollBar) {
        m_verticalBar = new QtTouchedListScrollBar(nullptr, this, true);
        m_verticalBar->setZValue(3.0);
        m_verticalBar->setPos(width() - detail_touchedlistview::kBarWidth, headerHeight());
        m_horizontalBar = new QtTouchedListScrollBar(nullptr, this, false);
        m_horizontalBar->setZValue(3.0);
        m_horizontalBar->setPos(0, height() - detail_touchedlistview::kBarWidth);
        m_scene->addItem(m_verticalBar);
        m_scene->addItem(m_horizontalBar);
    }
    reloadData(-1);
}

QtTouchedListView::~QtTouchedListView() {
    delete m_verticalBar;
    m_verticalBar = nullptr;
    delete m_horizontalBar;
    m_horizontalBar = nullptr;
    delete m_listObject;
    m_listObject = nullptr;
    delete m_background;
    m_background = nullptr;
    setScene(nullptr);
    delete m_scene;
    m_scene = nullptr;
}

int QtTouchedListView::headerHeight() const {
    ITouchedListViewEvents* events = m_owner->m_eventProcessor;
    if (events == nullptr || !events->listViewHasHeader(m_owner)) return 0;
    return m_owner->headerCellDesc(CStringUtf8()).m_size.height;
}

QtTouchedListViewPort* QtTouchedListView::port() const { return m_listObject ? m_listObject->m_port : nullptr; }

void QtTouchedListView::reloadData(int row) {
    ITouchedListViewEvents* events = m_owner->m_eventProcessor;
    if (events == nullptr) return;
    events->listViewWillReloadData(m_owner);
    m_contentWidth = m_owner->cellDesc(CStringUtf8()).m_size.width;
    m_itemCount = events->listViewCellCount(m_owner);
    m_lines.clear();
    m_contentHeight = 0;
    if (m_itemCount > 0) {
        const int columns = events->listViewColumnCount(m_owner);
        m_itemsPerLine = std::max(1, columns);
        if (columns >= 2) {
            if (m_owner->m_isHorizontal) {
                m_contentWidth *= m_itemsPerLine;
                if (m_owner->m_useSystemScrollBar && horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) {
                    m_contentHeight -= horizontalScrollBar()->frameGeometry().height();
                }
            } else {
                m_contentWidth = detail_touchedlistview::controlOf(m_owner).m_position.width;
                if (m_owner->m_useSystemScrollBar && verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) {
                    m_contentWidth -= verticalScrollBar()->frameGeometry().width();
                }
            }
        }
        const int lines = (m_itemCount + m_itemsPerLine - 1) / m_itemsPerLine;
        m_lines.reserve(static_cast<std::size_t>(lines));
        for (int i = 0; i < lines; ++i) {
            const int lineHeight = m_owner->cellDescFor(i, 0).m_size.height;
            const int offset = i == 0 ? 0 : m_lines.back().first + m_lines.back().second;
            m_lines.emplace_back(offset, lineHeight);
            m_contentHeight += lineHeight;
        }
    } else {
        m_itemsPerLine = 1;
    }
    if (m_listObject != nullptr) m_listObject->reloadCells(row);
    if (m_verticalBar != nullptr) m_verticalBar->update();
    if (m_horizontalBar != nullptr) m_horizontalBar->update();
    if (events->listViewHasHeader(m_owner) && m_scene != nullptr) {
        int kept = 0;
        for (QGraphicsItem* item : m_scene->items(Qt::DescendingOrder)) {
            auto* header = dynamic_cast<QtTouchedListViewHeaderCell*>(item);
            if (header == nullptr) continue;
            if (kept < m_itemsPerLine) {
                header->m_index = kept++;
                header->updatePosition();
                header->update();
            } else {
                delete header;
            }
        }
        for (int column = kept; column < m_itemsPerLine; ++column) {
            const CStringUtf8 name = events->listViewHeaderCellDescName(m_owner, column);
            m_owner->ownerHeaderCellDesc(name);  // an unknown name gets its description here
            auto* header = new QtTouchedListViewHeaderCell(name, column, this);
            m_scene->addItem(header);
            header->setZValue(4.0);
            header->updatePosition();
            header->update();
        }
    }
}

void QtTouchedListView::setCurrentIndex(int index) {
    if (index == m_selectedIndex) return;
    m_selectedIndex = index;
    if (m_scene == nullptr || m_listObject == nullptr || port() == nullptr) return;
    const bool blocked = m_scene->blockSignals(true);
    for (QGraphicsItem* child : port()->childItems()) {
        auto* cell = dynamic_cast<QtTouchedListViewCell*>(child);
        if (cell == nullptr) continue;
        if (cell->m_index != index) {
            if (cell->isSelected()) cell->setSelected(false);
        } else if (!cell->isSelected()) {
            cell->setSelected(true);
        }
    }
    m_scene->blockSignals(blocked);
}

void QtTouchedListView::clearSelection() {
    if (m_selectedIndex < 0) return;
    m_selectedIndex = -1;
    clearCellsSelection();
}

void QtTouchedListView::clearSelectionAnimated(int postSelectedIndex) {
    if (m_selectedIndex < 0) return;
    m_selectedIndex = -1;
    std::vector<QtTouchedListViewCell*> selected;
    if (m_scene != nullptr) {
        for (QGraphicsItem* item : m_scene->selectedItems()) {
            if (auto* cell = dynamic_cast<QtTouchedListViewCell*>(item)) selected.push_back(cell);
        }
    }
    if (selected.empty()) {
        clearCellsSelection();
        return;
    }
    if (postSelectedIndex >= 0) setProperty("postSelectedIndex", postSelectedIndex);
    for (std::size_t i = 0; i < selected.size(); ++i) {
        QPropertyAnimation* animation = detail_touchedlistview::startAnimation(selected[i], "selectionOpacity", 1.0, 0.0, 500);
        if (i + 1 == selected.size()) {
            connect(animation, &QAbstractAnimation::finished, this, &QtTouchedListView::clearCellsSelection);
        }
    }
}

void QtTouchedListView::clearSelectionDelayed() {
    if (m_selectedIndex < 0) return;
    m_selectedIndex = -1;
    QTimer::singleShot(500, this, &QtTouchedListView::clearCellsSelection);
}

void QtTouchedListView::clearCellsSelection() {
    if (m_scene != nullptr) {
        const bool blocked = m_scene->blockSignals(true);
        for (QGraphicsItem* item : m_scene->selectedItems()) {
            item->setSelected(false);
            if (auto* cell = dynamic_cast<QtTouchedListViewCell*>(item)) cell->setSelectionOpacity(1.0);
        }
        m_scene->blockSignals(blocked);
    }
    const QVariant post = property("postSelectedIndex");
    if (post.isValid()) {
        setCurrentIndex(post.toInt());
    } else if (m_owner->m_eventProcessor != nullptr) {
        m_owner->m_eventProcessor->listViewSelectionChanged(m_owner, -1, -1);
    }
}

void QtTouchedListView::restoreCellSelection() {
    if (m_scene == nullptr || m_listObject == nullptr || port() == nullptr) return;
    const bool blocked = m_scene->blockSignals(true);
    for (QGraphicsItem* child : port()->childItems()) {
        auto* cell = dynamic_cast<QtTouchedListViewCell*>(child);
        if (cell != nullptr && cell->m_index == m_selectedIndex && !cell->isSelected()) cell->setSelected(true);
    }
    m_scene->blockSignals(blocked);
}

void QtTouchedListView::updateSystemScrollBar() {
    if (!m_owner->m_useSystemScrollBar) return;
    const CPosition& position = detail_touchedlistview::controlOf(m_owner).m_position;
    QtTouchedListViewPort* contentPort = port();
    if (!m_owner->m_isHorizontal && verticalScrollBar() != nullptr) {
        QScrollBar* bar = verticalScrollBar();
        const int maximum = m_contentHeight - position.height + headerHeight();
        const bool blocked = bar->blockSignals(true);
        bar->setRange(0, maximum);
        if (contentPort != nullptr) {
            contentPort->setPos(0, contentPort->y());
            bar->setValue(static_cast<int>(-contentPort->y()));
        }
        setVerticalScrollBarPolicy(m_contentHeight > position.height ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        bar->blockSignals(blocked);
    } else if (m_owner->m_isHorizontal && horizontalScrollBar() != nullptr) {
        QScrollBar* bar = horizontalScrollBar();
        const int maximum = m_contentWidth - position.width;
        const bool blocked = bar->blockSignals(true);
        bar->setRange(0, maximum);
        if (contentPort != nullptr) {
            contentPort->setPos(contentPort->x(), 0);
            bar->setValue(static_cast<int>(-contentPort->x()));
        }
        setHorizontalScrollBarPolicy(m_contentWidth > position.width ? Qt::ScrollBarAlwaysOn
                                                                     : Qt::ScrollBarAlwaysOff);
        bar->blockSignals(blocked);
    }
}

void QtTouchedListView::scrollToTop() {
    if (port() != nullptr) port()->setPos(0, 0);
}

void QtTouchedListView::setBackgroundImage() {
    if (m_background != nullptr || !detail_touchedlistview::hasBackgroundImages(m_owner)) return;
    const CImage* image = detail_touchedlistview::currentBackground(m_owner);
    m_background = new QGraphicsPixmapItem(image != nullptr ? image->getPixmap() : QPixmap());
    m_background->setZValue(0.0);
    m_background->setPos(0, 0);
    if (m_scene != nullptr) m_scene->addItem(m_background);
}

void QtTouchedListView::removeBackgroundImage() {
    delete m_background;
    m_background = nullptr;
}

void QtTouchedListView::updateBackgroundImage() {
    if (m_background == nullptr) return;
    const CImage* image = detail_touchedlistview::currentBackground(m_owner);
    m_background->setPixmap(image != nullptr ? image->getPixmap() : QPixmap());
    m_background->setPos(0, 0);
}

void QtTouchedListView::invalidateScene() {
    if (m_scene != nullptr) m_scene->invalidate(QRectF(), QGraphicsScene::AllLayers);
}

void QtTouchedListView::updateScene() {
    if (m_scene != nullptr) m_scene->update();
}

void QtTouchedListView::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    if (m_scene != nullptr) m_scene->setSceneRect(0, 0, width(), height());
    CImageMatrix& images = m_owner->m_images;
    if (!images.isEmpty() && (images.cellWidth() != width() || images.cellHeight() != height())) {
        images.resize(width(), height());
        updateBackgroundImage();
    }
    if (m_verticalBar != nullptr) m_verticalBar->setPos(width() - detail_touchedlistview::kBarWidth, headerHeight());
    if (m_horizontalBar != nullptr) m_horizontalBar->setPos(0, height() - detail_touchedlistview::kBarWidth);
    reloadData(-1);
}

void QtTouchedListView::scrollContentsBy(int dx, int dy) {
    if (!m_owner->m_useSystemScrollBar) {
        QGraphicsView::scrollContentsBy(dx, dy);
        return;
    }
    if (m_listObject == nullptr || port() == nullptr) return;
    QScrollEvent event(QPointF(-port()->x() - dx, -port()->y() - dy),
                       QPointF(detail_touchedlistview::kPlatformBarMark, detail_touchedlistview::kPlatformBarMark), QScrollEvent::ScrollUpdated);
    m_listObject->event(&event);
}

// ---------------------------------------------------------------- port and bars

QtTouchedListViewPort::QtTouchedListViewPort(QtTouchedListView* view, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_view(view) {}

QRectF QtTouchedListViewPort::boundingRect() const {
    return QRectF(0, 0, m_view->m_contentWidth, m_view->m_contentHeight);
}

QtTouchedListScrollBar::QtTouchedListScrollBar(QGraphicsItem* parent, QtTouchedListView* view, bool vertical)
    : QGraphicsObject(parent), m_view(view), m_vertical(vertical) {}

QRectF QtTouchedListScrollBar::boundingRect() const {
    if (m_vertical) return QRectF(0, 0, detail_touchedlistview::kBarWidth, m_view->height() - m_view->headerHeight());
    return QRectF(0, 0, m_view->width(), detail_touchedlistview::kBarWidth);
}

bool QtTouchedListScrollBar::barExtent(double& top, double& length) const {
    const QRectF track = boundingRect();
    const double trackLength = m_vertical ? track.height() : track.width();
    const double content = m_vertical ? m_view->m_contentHeight : m_view->m_contentWidth;
    if (content <= 0) return false;
    const double ratio = trackLength / content;
    length = trackLength * ratio;
    if (length > trackLength) return false;
    QtTouchedListViewPort* port = m_view->port();
    const double offset = port == nullptr ? 0.0 : (m_vertical ? port->y() : port->x());
    const double d = ratio * offset;
    if (d > 0) {
        top = 0;
        length -= d;
    } else {
        top = -d;
        if (top + length > trackLength) length = trackLength - top;
    }
    if (length < detail_touchedlistview::kBarWidth) {
        length = detail_touchedlistview::kBarWidth;
        if (top + detail_touchedlistview::kBarWidth > trackLength) top = trackLength - detail_touchedlistview::kBarWidth;
    }
    return true;
}

void QtTouchedListScrollBar::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    if (m_barOpacity <= 0) return;
    double top = 0;
    double length = 0;
    if (!barExtent(top, length)) return;
    const QRectF track = boundingRect();
    const double w = detail_touchedlistview::kBarWidth;
    const double half = w / 2;
    const double savedOpacity = painter->opacity();
    painter->setOpacity(m_barOpacity);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(144, 144, 144, 180));
    QPainterPath first;
    QPainterPath middle;
    QPainterPath last;
    if (m_vertical) {
        const QRectF upper(track.x(), top, w, w);
        first.arcMoveTo(upper, 180);
        first.arcTo(upper, 0, 180);
        if (length > w) middle.addRect(QRectF(QPointF(track.x(), top + half), QPointF(track.x() + w, top + length - half)));
        const QRectF lower(track.x(), top + length - w, w, w);
        last.arcMoveTo(lower, 180);
        last.arcTo(lower, 180, 180);
    } else {
        const QRectF left(top, track.y(), w, w);
        first.arcMoveTo(left, 90);
        first.arcTo(left, 90, 180);
        if (length > w) middle.addRect(QRectF(QPointF(top + half, track.y()), QPointF(top + length - half, track.y() + w)));
        const QRectF right(top + length - w, track.y(), w, w);
        last.arcMoveTo(right, -90);
        last.arcTo(right, -90, 180);
    }
    for (QPainterPath* path : {&first, &middle, &last}) {
        if (path->isEmpty()) continue;
        path->closeSubpath();
        painter->drawPath(*path);
    }
    painter->setOpacity(savedOpacity);
}

void QtTouchedListScrollBar::setBarOpacity(double opacity) {
    if (opacity == m_barOpacity) return;
    m_barOpacity = opacity;
    update();
    if (m_view->viewport() != nullptr) {
        const QRectF bounds = boundingRect();
        m_view->viewport()->repaint(static_cast<int>(x()), static_cast<int>(y()), static_cast<int>(bounds.width()),
                                    static_cast<int>(bounds.height()));
    }
}

// ---------------------------------------------------------------- the list object

QtTouchedListObject::QtTouchedListObject(QtTouchedListView* view, int touchOnly)
    : QGraphicsObject(nullptr), m_view(view), m_touchOnly(touchOnly) {
    setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    m_port = new QtTouchedListViewPort(view, this);
    m_port->setPos(0, 0);
    grabGesture(Qt::TapAndHoldGesture);
}

// The scroller's gesture recogniser is let go whatever the view's visibility:
// kept, it would outlive the item.
QtTouchedListObject::~QtTouchedListObject() { dropScroller(); }

QRectF QtTouchedListObject::boundingRect() const { return QRectF(0, 0, m_view->width(), m_view->height()); }

bool QtTouchedListObject::sceneEvent(QEvent* event) {
    if (event->type() == QEvent::GraphicsSceneMousePress || event->type() == QEvent::TouchBegin) return true;
    return QGraphicsItem::sceneEvent(event);
}

QPointF QtTouchedListObject::cursorScenePoint() const {
    return m_view->mapToScene(m_view->mapFromGlobal(QCursor::pos()));
}

void QtTouchedListObject::untouchCell() {
    if (m_touchedCell != nullptr) m_touchedCell->untouch(true);
    m_touchedCell = nullptr;
    m_pressPosition = QPointF();
}

bool QtTouchedListObject::event(QEvent* event) {
    ITouchedListView* owner = m_view->m_owner;
    switch (event->type()) {
        case QEvent::WindowActivate:
            QTimer::singleShot(0, this, &QtTouchedListObject::setupScroller);
            break;
        case QEvent::WindowDeactivate:
            QTimer::singleShot(0, this, &QtTouchedListObject::releaseScroller);
            break;
        case QEvent::ScrollPrepare: {
            auto* prepare = static_cast<QScrollPrepareEvent*>(event);
            const int header = m_view->headerHeight();
            const QSizeF viewport(m_view->width(), m_view->height() - header);
            prepare->setViewportSize(viewport);
            const QRectF content = m_port->boundingRect();
            prepare->setContentPosRange(QRectF(0, 0, std::max(content.width() - viewport.width(), 0.0),
                                               std::max(content.height() - viewport.height(), 0.0)));
            prepare->setContentPos(-m_port->pos());
            prepare->accept();
            return true;
        }
        case QEvent::Scroll: {
            auto* scroll = static_cast<QScrollEvent*>(event);
            if (scroll->overshootDistance() == QPointF(detail_touchedlistview::kPlatformBarMark, detail_touchedlistview::kPlatformBarMark) &&
                owner->m_useSystemScrollBar) {
                m_port->setPos(-scroll->contentPos());
                return true;
            }
            QScroller* scroller = QScroller::hasScroller(this) ? QScroller::scroller(this) : nullptr;
            if (scroller != nullptr && scroller->state() == QScroller::Dragging) {
                scrollerStateChanged(QScroller::Dragging);
            }
            if (m_touchedCell == nullptr) m_port->setPos(-(scroll->contentPos() + scroll->overshootDistance()));
            if (owner->m_useSystemScrollBar) {
                QScrollBar* bar = owner->m_isHorizontal ? m_view->horizontalScrollBar() : m_view->verticalScrollBar();
                const bool blocked = bar->blockSignals(true);
                bar->setValue(static_cast<int>(owner->m_isHorizontal ? -m_port->x() : -m_port->y()));
                bar->blockSignals(blocked);
            }
            return true;
        }
        case QEvent::GraphicsSceneWheel: {
            if (owner->m_useSystemScrollBar || QGuiApplication::mouseButtons() != Qt::NoButton) break;
            auto* wheel = static_cast<QGraphicsSceneWheelEvent*>(event);
            const int delta = wheel->delta();
            if (delta == 0) {
                event->accept();
                return true;
            }
            int step = delta / 4;
            if (step == 0) step = delta;
            const bool horizontal = owner->m_isHorizontal;
            const double current = horizontal ? m_port->x() : m_port->y();
            const double lower = std::min(0, horizontal ? m_view->width() - m_view->m_contentWidth
                                                        : m_view->height() - m_view->m_contentHeight);
            double move = step;
            if (move < 0 && current + move < lower) move = lower - current;
            if (move > 0 && current + move > 0) move = -current;
            if (horizontal) {
                m_port->setX(current + move);
                if (m_view->m_horizontalBar != nullptr) m_view->m_horizontalBar->update();
                showScrollBars(false, true);
            } else {
                m_port->setY(current + move);
                if (m_view->m_verticalBar != nullptr) m_view->m_verticalBar->update();
                showScrollBars(true, false);
            }
            event->accept();
            return QGraphicsObject::event(event);
        }
        case QEvent::Gesture: {
            auto* gestureEvent = static_cast<QGestureEvent*>(event);
            auto* hold = static_cast<QTapAndHoldGesture*>(gestureEvent->gesture(Qt::TapAndHoldGesture));
            if (hold == nullptr || m_touchedCell == nullptr || scene() == nullptr) break;
            const QPoint global(static_cast<int>(hold->position().x()), static_cast<int>(hold->position().y()));
            const QPointF scenePoint = m_view->mapToScene(m_view->mapFromGlobal(global));
            if (scene()->itemAt(scenePoint, QTransform()) != m_touchedCell) break;
            const QPointF local = m_touchedCell->mapFromScene(scenePoint);
            const CPoint point(qRound(local.x()), qRound(local.y()));
            const int perLine = m_view->m_itemsPerLine;
            const int row = perLine < 1 ? 0 : m_touchedCell->m_index / perLine;
            const int column = m_touchedCell->m_index - row * perLine;
            if (owner->m_eventProcessor != nullptr &&
                owner->m_eventProcessor->listViewCellTapAndHold(owner, row, column, point)) {
                m_touchedCell->m_touched = false;
                m_touchedCell = nullptr;
                m_pressPosition = QPointF();
                if (QScroller::hasScroller(this)) QScroller::scroller(this)->stop();
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QGraphicsObject::event(event);
}

void QtTouchedListObject::setupScroller() {
    ITouchedListView* owner = m_view->m_owner;
    Poker::scl::setupScroller(this, m_touchOnly != 0, owner->m_scrollOrientation);
    if (!QScroller::hasScroller(this)) return;
    QScroller* scroller = QScroller::scroller(this);
    if (owner->m_isHorizontal) {
        QScrollerProperties properties = scroller->scrollerProperties();
        properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy,
                                   QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff));
        properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy,
                                   QVariant::fromValue(QScrollerProperties::OvershootAlwaysOn));
        scroller->setScrollerProperties(properties);
    }
    connect(scroller, &QScroller::stateChanged, this, &QtTouchedListObject::scrollerStateChanged,
            Qt::UniqueConnection);
}

void QtTouchedListObject::releaseScroller() {
    if (m_view->isVisible()) return;
    dropScroller();
}

void QtTouchedListObject::dropScroller() {
    if (m_touchedCell != nullptr) untouchCell();
    if (QScroller::hasScroller(this)) {
        disconnect(QScroller::scroller(this), &QScroller::stateChanged, this,
                   &QtTouchedListObject::scrollerStateChanged);
    }
    QScroller::ungrabGesture(this);
}

void QtTouchedListObject::scrollerStateChanged(QScroller::State state) {
    ITouchedListView* owner = m_view->m_owner;
    switch (state) {
        case QScroller::Pressed: {
            const QPointF scenePoint = cursorScenePoint();
            QGraphicsItem* item = scene() != nullptr ? scene()->itemAt(scenePoint, QTransform()) : nullptr;
            if (auto* proxy = dynamic_cast<QGraphicsProxyWidget*>(item)) {
                QWidget* widget = proxy->widget();
                if (auto* group = qobject_cast<QGroupBox*>(widget)) {
                    widget = group->childAt(proxy->mapFromScene(scenePoint).toPoint());
                }
                auto* scroller = qobject_cast<QScroller*>(sender());
                if (widget != nullptr && qobject_cast<QLabel*>(widget) == nullptr &&
                    qobject_cast<QGroupBox*>(widget) == nullptr && scroller != nullptr) {
                    scroller->stop();
                    m_view->invalidateScene();
                    return;
                }
                // A label or a group box takes no press: the cell under it is touched.
                item = proxy->parentItem();
            }
            QtTouchedListViewCell* cell = dynamic_cast<QtTouchedListViewCell*>(item);
            if (dynamic_cast<QtTouchedListViewHeaderCell*>(item) != nullptr) cell = nullptr;
            if (cell != m_touchedCell) {
                if (m_touchedCell != nullptr) m_touchedCell->untouch(true);
                m_touchedCell = cell;
                m_pressPosition = scenePoint;
                if (cell != nullptr) {
                    cell->m_touched = true;
                    QTimer::singleShot(200, cell, &QtTouchedListViewCell::makeTouched);
                }
            }
            break;
        }
        case QScroller::Dragging: {
            const QPointF scenePoint = cursorScenePoint();
            const bool horizontal = owner->m_isHorizontal;
            const double moved = horizontal ? std::fabs(std::fabs(scenePoint.x()) - std::fabs(m_pressPosition.x()))
                                            : std::fabs(std::fabs(scenePoint.y()) - std::fabs(m_pressPosition.y()));
            if (moved < 10.0) break;
            m_view->clearCellsSelection();
            untouchCell();
            QtTouchedListScrollBar* bar = horizontal ? m_view->m_horizontalBar : m_view->m_verticalBar;
            QPropertyAnimation*& fade = horizontal ? m_horizontalFade : m_verticalFade;
            if (bar != nullptr) {
                if (fade != nullptr) fade->stop();
                fade = nullptr;
                bar->setBarOpacity(1.0);
            }
            break;
        }
        case QScroller::Inactive: {
            m_view->restoreCellSelection();
            if (m_touchedCell != nullptr) {
                if (!m_touchedCell->m_animating && !hasAnimatingCell() &&
                    QGuiApplication::mouseButtons() == Qt::NoButton) {
                    m_touchedCell->release(m_touchedCell->mapFromScene(m_pressPosition));
                } else {
                    m_touchedCell->untouch(true);
                }
            }
            m_touchedCell = nullptr;
            m_pressPosition = QPointF();
            m_verticalFade = startBarFade(m_view->m_verticalBar);
            m_horizontalFade = startBarFade(m_view->m_horizontalBar);
            break;
        }
        case QScroller::Scrolling:
            break;
    }
    if (m_view->m_verticalBar != nullptr) m_view->m_verticalBar->update();
    if (m_view->m_horizontalBar != nullptr) m_view->m_horizontalBar->update();
}

void QtTouchedListObject::showScrollBars(bool vertical, bool horizontal) {
    if (vertical && m_view->m_verticalBar != nullptr) {
        if (m_verticalFade != nullptr) m_verticalFade->stop();
        m_verticalFade = nullptr;
        m_view->m_verticalBar->setBarOpacity(1.0);
    }
    if (horizontal && m_view->m_horizontalBar != nullptr) {
        if (m_horizontalFade != nullptr) m_horizontalFade->stop();
        m_horizontalFade = nullptr;
        m_view->m_horizontalBar->setBarOpacity(1.0);
    }
    m_verticalFade = startBarFade(m_view->m_verticalBar);
    m_horizontalFade = startBarFade(m_view->m_horizontalBar);
}

QPropertyAnimation* QtTouchedListObject::startBarFade(QtTouchedListScrollBar* bar) {
    if (bar == nullptr || bar->barOpacity() <= 0) return nullptr;
    QPropertyAnimation* animation = detail_touchedlistview::startAnimation(bar, "barOpacity", bar->opacity(), 0.0, 500);
    connect(animation, &QAbstractAnimation::finished, this, &QtTouchedListObject::onScrollBarFadeAnimationFinished);
    return animation;
}

void QtTouchedListObject::onScrollBarFadeAnimationFinished() {
    auto* animation = qobject_cast<QPropertyAnimation*>(sender());
    if (animation == nullptr) return;
    if (animation->targetObject() == m_view->m_verticalBar) m_verticalFade = nullptr;
    if (animation->targetObject() == m_view->m_horizontalBar) m_horizontalFade = nullptr;
}

bool QtTouchedListObject::hasAnimatingCell() const {
    if (m_port == nullptr) return false;
    for (QGraphicsItem* child : m_port->childItems()) {
        auto* cell = dynamic_cast<QtTouchedListViewCell*>(child);
        if (cell != nullptr && cell->m_animating) return true;
    }
    return false;
}

std::vector<QtTouchedListViewCell*> QtTouchedListObject::cells() const {
    std::vector<QtTouchedListViewCell*> found;
    if (m_port == nullptr) return found;
    for (QGraphicsItem* child : m_port->childItems()) {
        // A frozen cell is on its way out: it no longer stands for an item.
        auto* cell = dynamic_cast<QtTouchedListViewCell*>(child);
        if (cell != nullptr && !cell->m_frozen) found.push_back(cell);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const QtTouchedListViewCell* a, const QtTouchedListViewCell* b) { return a->m_index < b->m_index; });
    return found;
}

void QtTouchedListObject::refreshCell(QtTouchedListViewCell* cell, int index) {
    ITouchedListView* owner = m_view->m_owner;
    const int perLine = m_view->m_itemsPerLine;
    const int row = perLine < 1 ? 0 : index / perLine;
    const int column = perLine < 1 ? index : index - row * perLine;
    cell->m_index = index;
    cell->m_descName = owner->m_eventProcessor->listViewCellDescName(owner, row, column);
    owner->ownerCellDesc(cell->m_descName);  // an unknown name gets its description here
    cell->setZValue(index);
    cell->updatePosition();
    CTouchedListViewCellData data;
    cell->fetchCellData(data);
    cell->setEmbeddedWindow(data.m_control);
}

int QtTouchedListObject::lineTop(int line) const {
    const auto& lines = m_view->m_lines;
    if (line < 0 || lines.empty()) return 0;
    if (static_cast<std::size_t>(line) >= lines.size()) return lines.back().first + lines.back().second;
    return lines[static_cast<std::size_t>(line)].first;
}

void QtTouchedListObject::slideCell(QtTouchedListViewCell* cell, int line, bool flagAnimating) {
    QPropertyAnimation* slide =
        detail_touchedlistview::startAnimation(cell, "pos", cell->pos(), QPointF(cell->pos().x(), lineTop(line)), 450);
    if (flagAnimating) {
        cell->m_animating = true;
        connect(slide, &QAbstractAnimation::finished, cell, &QtTouchedListViewCell::animationFinished);
    }
}

void QtTouchedListObject::animateCells(const std::vector<QtTouchedListViewCell*>& existing, int keep, int diff) {
    ITouchedListView* owner = m_view->m_owner;
    const int n = static_cast<int>(existing.size());
    for (int i = 0; i < keep; ++i) refreshCell(existing[static_cast<std::size_t>(i)], i);
    if (diff > 0) {
        for (int j = keep; j < keep + diff; ++j) {
            auto* cell = new QtTouchedListViewCell(owner->m_eventProcessor->listViewCellDescName(owner, j, 0), -1,
                                                   m_port, m_view);
            cell->m_index = j;
            cell->m_descName = owner->m_eventProcessor->listViewCellDescName(owner, j, 0);
            cell->setZValue(j);
            cell->updatePosition();
            detail_touchedlistview::startAnimation(cell, "opacity", 0.0, 1.0, 400);
            if (j > keep) {
                CTouchedListViewCellData data;
                cell->fetchCellData(data);
                cell->setEmbeddedWindow(data.m_control);
                slideCell(cell, j, true);
            }
        }
    } else if (diff < 0) {
        for (int i = keep; i < keep - diff && i < n; ++i) {
            QtTouchedListViewCell* cell = existing[static_cast<std::size_t>(i)];
            if (cell == m_touchedCell) m_touchedCell = nullptr;
            cell->m_frozen = true;
            cell->m_animating = true;
            QPropertyAnimation* fade = detail_touchedlistview::startAnimation(cell, "opacity", 1.0, 0.0, 400);
            if (i == keep) {
                connect(fade, &QAbstractAnimation::finished, cell, &QtTouchedListViewCell::kill);
            } else {
                QPropertyAnimation* slide =
                    detail_touchedlistview::startAnimation(cell, "pos", cell->pos(), QPointF(cell->pos().x(), lineTop(keep)), 450);
                connect(slide, &QAbstractAnimation::finished, cell, &QtTouchedListViewCell::kill);
            }
        }
    }
    const int behind = diff >= 0 ? keep : keep - diff;
    for (int k = behind; k < n; ++k) {
        QtTouchedListViewCell* cell = existing[static_cast<std::size_t>(k)];
        const int index = k + diff;
        cell->m_index = index;
        cell->m_descName = owner->m_eventProcessor->listViewCellDescName(owner, index, 0);
        cell->setZValue(index);
        CTouchedListViewCellData data;
        cell->fetchCellData(data);
        cell->setEmbeddedWindow(data.m_control);
        slideCell(cell, index, true);
    }
}

void QtTouchedListObject::reloadCells(int row) {
    if (m_port == nullptr) return;
    ITouchedListView* owner = m_view->m_owner;
    QPointF position = m_port->pos();
    if (position.y() < 0) {
        const int lastTop = m_view->m_lines.empty() ? 0 : m_view->m_lines.back().first;
        if (static_cast<int>(position.y()) + lastTop < 0) {
            position.setY(m_view->m_lines.empty() ? 0 : m_view->m_lines.back().second - m_view->m_contentHeight);
            m_port->setPos(position);
        }
    }
    if (position.x() < 0) {
        if (m_view->m_itemCount <= 0) {
            position.setX(0);
        } else if (position.x() + m_view->m_contentWidth < 0) {
            position.setX(-(m_view->m_contentWidth / 4));
        }
        m_port->setPos(position);
    }
    m_view->updateSystemScrollBar();
    QTimer::singleShot(0, m_view, &QtTouchedListView::updateSystemScrollBar);
    std::vector<QtTouchedListViewCell*> existing = cells();
    const int count = m_view->m_itemCount;
    const int perLine = m_view->m_itemsPerLine;
    const int n = static_cast<int>(existing.size());
    const int keep = perLine * (row + 1);
    // Only one item a line with the row's line still there after the change is animated.
    const bool animated = row >= 0 && perLine == 1 && n % perLine == 0 && keep <= n && keep <= count &&
                          (count - n >= -1 || keep < count);
    if (animated) {
        animateCells(existing, keep, count - n);
    } else {
        int kept = n;
        if (count < kept) {
            for (int i = count; i < kept; ++i) {
                if (existing[static_cast<std::size_t>(i)] == m_touchedCell) m_touchedCell = nullptr;
                delete existing[static_cast<std::size_t>(i)];
            }
            kept = std::max(count, 0);
        }
        for (int i = 0; i < kept; ++i) refreshCell(existing[static_cast<std::size_t>(i)], i);
        for (int i = kept; i < count; ++i) {
            auto* cell = new QtTouchedListViewCell(CStringUtf8(), -1, m_port, m_view);
            refreshCell(cell, i);
        }
    }
    update();
    if (owner->m_eventProcessor != nullptr) owner->m_eventProcessor->listViewDidReloadData(owner);
}

// ---------------------------------------------------------------- cells

QtTouchedListViewCell::QtTouchedListViewCell(const CStringUtf8& descName, int index, QGraphicsItem* parent,
                                             QtTouchedListView* view)
    : QGraphicsObject(parent), m_view(view), m_descName(descName), m_index(index) {
    setFlag(QGraphicsItem::ItemClipsToShape);
    setFlag(QGraphicsItem::ItemIsSelectable);
}

QtTouchedListViewCell::~QtTouchedListViewCell() { releaseEmbeddedWindow(); }

const CListCellDesc& QtTouchedListViewCell::desc() const {
    return static_cast<const ITouchedListView*>(m_view->m_owner)->cellDesc(m_descName);
}

int QtTouchedListViewCell::row() const {
    const int perLine = m_view->m_itemsPerLine;
    return perLine < 1 ? 0 : m_index / perLine;
}

int QtTouchedListViewCell::column() const {
    const int perLine = m_view->m_itemsPerLine;
    return perLine < 1 ? m_index : m_index - row() * perLine;
}

int QtTouchedListViewCell::cellWidth(int column) const {
    const int w = desc().m_size.width;
    const int perLine = m_view->m_itemsPerLine;
    if (perLine < 2 || m_view->m_owner->m_isHorizontal) return w;
    int avail = detail_touchedlistview::controlOf(m_view->m_owner).m_position.width;
    if (QScrollBar* bar = detail_touchedlistview::shownPlatformBar(m_view, true)) avail -= bar->frameGeometry().width();
    const int share = avail / perLine;
    if (share >= w) return w;
    if (column + 1 >= perLine) return avail - share * column;
    return share;
}

QRectF QtTouchedListViewCell::boundingRect() const { return QRectF(0, 0, cellWidth(column()), desc().m_size.height); }

void QtTouchedListViewCell::updatePosition() {
    const int perLine = m_view->m_itemsPerLine;
    const int w0 = cellWidth(0);
    int x = 0;
    if (perLine >= 1) {
        x = column() * w0;
        const std::uint32_t align = detail_touchedlistview::controlOf(m_view->m_owner).m_position.hAnchor;
        if (perLine > 1 && (align == 1 || align == 2)) {
            const int lineWidth = w0 * (perLine - 1) + cellWidth(perLine - 1);
            const int freeSpace = m_view->m_contentWidth - lineWidth;
            x += align == 2 ? freeSpace : freeSpace / 2;
        }
    } else {
        x = m_index * w0;
    }
    const std::size_t line = static_cast<std::size_t>(perLine < 1 ? 0 : row());
    int y = m_view->m_lines.at(line).first;
    if (QScrollBar* bar = detail_touchedlistview::shownPlatformBar(m_view, true)) x += bar->width() / 2;
    if (QScrollBar* bar = detail_touchedlistview::shownPlatformBar(m_view, false)) y += bar->height() / 2;
    setPos(x, y);
}

void QtTouchedListViewCell::fetchCellData(CTouchedListViewCellData& data) {
    if (m_frozen) {
        data = m_cached;
        data.m_control = m_cachedWindow;
        return;
    }
    m_view->m_owner->fetchCellData(desc(), row(), column(), isSelected(), data);
    m_cached = data;
    m_cachedWindow = data.m_control;
}

void QtTouchedListViewCell::paintItems(QPainter& painter, const CListCellDescItems& items,
                                       const CTouchedListViewCellData& data, int width, int descWidth) {
    for (const CTouchedListViewCellDataItem& value : data.m_items) {
        const CListCellDataItemDesc* d = items.findDataItem(value.m_name);
        if (d == nullptr) continue;  // the cell data should not carry names its description lacks
        if (!value.m_image.isNull()) {
            CPosition target = d->m_position;
            if (!d->m_position.widthSet) target.width = value.m_image.width();
            if (!d->m_position.heightSet) target.height = value.m_image.height();
            CImage image = value.m_image;
            image.draw(painter, target);
        }
        if (!value.m_text.empty()) {
            CPosition target = d->m_position;
            const int delta = width - descWidth;
            if (delta != 0) {
                target.width += delta;
                if (target.hAnchor == 2) target.x += delta;
                if (target.hAnchor == 1) target.x += delta / 2;
            }
            const QString text = ITouchedListView::itemText(*d, value);
            CFont font = d->m_font;
            font.setColor(value.m_textColor);
            const QRect rect = target.toQRect();
            drawControlText(text, font, rect.topLeft(), rect.bottomRight(), static_cast<int>(d->m_position.hAnchor),
                            static_cast<int>(d->m_position.vAnchor), detail_touchedlistview::windowOf(m_view->m_owner), painter, false,
                            m_view->m_owner->isItemTextRich(text));
        }
    }
}

void QtTouchedListViewCell::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    // The scene hands every cell of the content to the painter; a cell the
    // list object clips away entirely asks its owner for nothing.
    QtTouchedListObject* clip = m_view->m_listObject;
    if (clip != nullptr && !m_frozen &&
        !mapRectToItem(clip, boundingRect()).intersects(clip->boundingRect())) {
        return;
    }
    const CListCellDesc& cell = desc();
    CTouchedListViewCellData data;
    const bool selected = isSelected();
    fetchCellData(data);
    CImage overlay =
        ITouchedListView::applyBackground(cell.m_bgImages, m_view->m_itemsPerLine > 0 ? row() : 0, selected, data);
    const int width = cellWidth(column());
    const int height = cell.m_size.height;
    const CPosition area(0, 0, width, height);
    if (data.m_background.isNull()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(toQColor(data.m_backgroundColor), Qt::SolidPattern));
        painter->drawRect(QRect(QPoint(0, 0), QPoint(width - 1, height - 1)));
    } else {
        data.m_background.draw(*painter, area);
    }
    if (!overlay.isNull()) {
        const double saved = painter->opacity();
        painter->setOpacity(m_selectionOpacity);
        overlay.draw(*painter, area);
        painter->setOpacity(saved);
    }
    paintItems(*painter, cell, data, width, cell.m_size.width);
}

void QtTouchedListViewCell::setEmbeddedWindow(IWindow* window) {
    if (window == nullptr) {
        if (m_proxy != nullptr) releaseEmbeddedWindow();
        return;
    }
    auto* widget = qobject_cast<QWidget*>(window->qObject());
    if (widget == nullptr) return;
    if (m_proxy != nullptr && m_proxy->widget() == widget) return;
    releaseEmbeddedWindow();
    const CPosition frame = window->getFramePosition();
    QSize size;
    const QVariant original = widget->property("sclOriginalSize");
    if (original.isValid()) {
        size = original.toSize();
    } else {
        size = QSize(frame.width, frame.height);
        widget->setProperty("sclOriginalSize", size);
    }
    const CListCellDesc& cell = desc();
    CPoint centre = cell.m_controlCenter;
    if (centre.x == detail_touchedlistview::kCenterUnset && centre.y == detail_touchedlistview::kCenterUnset) {
        const QRectF bounds = boundingRect();
        centre = CPoint(static_cast<int>(bounds.width() / 2), static_cast<int>(bounds.height() / 2));
    }
    const CPoint topLeft(centre.x - size.width() / 2, centre.y - size.height() / 2);
    window->showWindowImmediately(false);
    widget->setParent(nullptr);
    widget->setAttribute(Qt::WA_NoSystemBackground);
    widget->setFixedSize(size);
    m_proxy = new QGraphicsProxyWidget(this);
    m_proxy->setWidget(widget);
    QEvent parentChange(QEvent::ParentChange);
    QCoreApplication::sendEvent(widget, &parentChange);
    window->setPosition(CPosition(topLeft, CSize(size.width(), size.height()), 0, 0));
    window->showWindowImmediately(true);
}

void QtTouchedListViewCell::releaseEmbeddedWindow() {
    if (m_proxy == nullptr) return;
    QGraphicsProxyWidget* proxy = m_proxy;
    m_proxy = nullptr;
    if (m_view->m_listObject != nullptr) {
        QPointer<QWidget> widget = proxy->widget();
        proxy->hide();
        if (widget != nullptr) {
            QEvent aboutToChange(QEvent::ParentAboutToChange);
            QCoreApplication::sendEvent(widget, &aboutToChange);
        }
        proxy->setWidget(nullptr);
        if (widget != nullptr) {
            QEvent changed(QEvent::ParentChange);
            QCoreApplication::sendEvent(widget, &changed);
        }
    }
    proxy->deleteLater();
}

void QtTouchedListViewCell::makeTouched() {
    if (!m_touched) return;
    m_view->clearCellsSelection();
    if (!isSelected()) setSelected(true);
}

void QtTouchedListViewCell::untouch(bool deselect) {
    if (!m_touched) return;
    m_touched = false;
    if (deselect && isSelected()) setSelected(false);
}

void QtTouchedListViewCell::release(const QPointF& point) {
    ITouchedListView* owner = m_view->m_owner;
    if (!m_touched) {
        if (isSelected()) setSelected(false);
        return;
    }
    m_touched = false;
    if (m_view->m_selectedIndex != m_index) {
        m_view->setCurrentIndex(m_index);
        owner->m_eventProcessor->listViewSelectionChanged(owner, row(), column());
    } else if (!isSelected()) {
        setSelected(true);
    }
    owner->m_eventProcessor->listViewCellClicked(owner, row(), column(), CPoint(qRound(point.x()), qRound(point.y())));
}

void QtTouchedListViewCell::setSelectionOpacity(double opacity) {
    if (opacity == m_selectionOpacity) return;
    m_selectionOpacity = opacity;
    update();
    if (m_view->viewport() != nullptr) {
        const CListCellDesc& cell = desc();
        m_view->viewport()->repaint(static_cast<int>(x()), static_cast<int>(y()), cell.m_size.width,
                                    cell.m_size.height);
    }
}

// Later: the animation that ends a removed cell is its child and still emitting.
void QtTouchedListViewCell::kill() { deleteLater(); }
void QtTouchedListViewCell::animationFinished() { m_animating = false; }

// ---------------------------------------------------------------- header cells

QtTouchedListViewHeaderCell::QtTouchedListViewHeaderCell(const CStringUtf8& descName, int index,
                                                         QtTouchedListView* view)
    : QtTouchedListViewCell(descName, index, nullptr, view) {}

void QtTouchedListViewHeaderCell::updatePosition() { setPos(m_index * cellWidth(0), 0); }

QRectF QtTouchedListViewHeaderCell::boundingRect() const {
    return QRectF(0, 0, cellWidth(m_index),
                  static_cast<const ITouchedListView*>(m_view->m_owner)->headerCellDesc(m_descName).m_size.height);
}

void QtTouchedListViewHeaderCell::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    const CListHeaderCellDesc& header = static_cast<const ITouchedListView*>(m_view->m_owner)->headerCellDesc(m_descName);
    CTouchedListViewCellData data;
    // The widget list has no pressed look for its header cells.
    m_view->m_owner->fetchHeaderCellData(header, m_index, false, data);
    ITouchedListView::applyBackground(header.m_bgImages, 0, false, data);
    const int width = cellWidth(m_index);
    const int height = header.m_size.height;
    if (data.m_background.isNull()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(toQColor(data.m_backgroundColor), Qt::SolidPattern));
        painter->drawRect(QRect(QPoint(0, 0), QPoint(width - 1, height - 1)));
    } else {
        data.m_background.draw(*painter, CPosition(0, 0, width, height));
    }
    paintItems(*painter, header, data, width, header.m_size.width);
}

}  // namespace scl
}  // namespace Poker
