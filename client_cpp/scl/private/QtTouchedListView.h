#pragma once

// The graphics-view kinetic list of the widget back end: a view with its own
// scene, a clipping list object that scrolls a content port of cells, an
// optional header line and thin overlay scroll bars that fade out.

#include <QtCore/QPointer>
#include <QtWidgets/QGraphicsObject>
#include <QtWidgets/QGraphicsView>
#include <QtWidgets/QScroller>
#include <utility>
#include <vector>

#include "scl/ui/itouchedlistview.h"

class QGraphicsPixmapItem;
class QGraphicsProxyWidget;
class QPropertyAnimation;

namespace Poker {
namespace scl {

class IWindow;
class QtTouchedListObject;
class QtTouchedListScrollBar;
class QtTouchedListViewPort;

class QtTouchedListView : public QGraphicsView {
    Q_OBJECT
public:
    QtTouchedListView(ITouchedListView* owner, QWidget* parent);
    ~QtTouchedListView() override;

    void reloadData(int row);
    void setCurrentIndex(int index);
    void clearSelection();
    void clearSelectionAnimated(int postSelectedIndex);
    void clearSelectionDelayed();
    void scrollToTop();
    void setBackgroundImage();
    void removeBackgroundImage();
    void updateBackgroundImage();
    void invalidateScene();
    void updateScene();
    int headerHeight() const;
    QtTouchedListViewPort* port() const;

    ITouchedListView* m_owner;
    std::vector<std::pair<int, int>> m_lines;
    int m_contentWidth = 0;
    int m_contentHeight = 0;
    int m_itemCount = 0;
    int m_itemsPerLine = 1;
    int m_selectedIndex = -1;
    QGraphicsScene* m_scene = nullptr;
    QGraphicsPixmapItem* m_background = nullptr;
    QtTouchedListObject* m_listObject = nullptr;
    QtTouchedListScrollBar* m_verticalBar = nullptr;
    QtTouchedListScrollBar* m_horizontalBar = nullptr;

public slots:
    void clearCellsSelection();
    void restoreCellSelection();
    void updateSystemScrollBar();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
};

class QtTouchedListViewPort : public QGraphicsObject {
    Q_OBJECT
public:
    QtTouchedListViewPort(QtTouchedListView* view, QGraphicsItem* parent);
    QRectF boundingRect() const override;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

private:
    QtTouchedListView* m_view;
};

class QtTouchedListScrollBar : public QGraphicsObject {
    Q_OBJECT
    Q_PROPERTY(double barOpacity READ barOpacity WRITE setBarOpacity)
public:
    QtTouchedListScrollBar(QGraphicsItem* parent, QtTouchedListView* view, bool vertical);
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;
    double barOpacity() const { return m_barOpacity; }
    void setBarOpacity(double opacity);
    // The track offset and length of the bar, or false when the content fits.
    bool barExtent(double& top, double& length) const;

private:
    double m_barOpacity = 0;
    QtTouchedListView* m_view;
    bool m_vertical;
};

class QtTouchedListViewCell;

class QtTouchedListObject : public QGraphicsObject {
    Q_OBJECT
public:
    QtTouchedListObject(QtTouchedListView* view, int touchOnly);
    ~QtTouchedListObject() override;

    QRectF boundingRect() const override;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
    bool event(QEvent* event) override;

    void reloadCells(int row);
    void showScrollBars(bool vertical, bool horizontal);
    QPropertyAnimation* startBarFade(QtTouchedListScrollBar* bar);
    bool hasAnimatingCell() const;
    // The cells of the port in index order.
    std::vector<QtTouchedListViewCell*> cells() const;

    QtTouchedListView* m_view;
    QtTouchedListViewPort* m_port;
    int m_touchOnly;
    QPointF m_pressPosition;
    QtTouchedListViewCell* m_touchedCell = nullptr;
    QPropertyAnimation* m_verticalFade = nullptr;
    QPropertyAnimation* m_horizontalFade = nullptr;

public slots:
    void scrollerStateChanged(QScroller::State state);
    void setupScroller();
    void releaseScroller();
    void onScrollBarFadeAnimationFinished();

protected:
    bool sceneEvent(QEvent* event) override;

private:
    QPointF cursorScenePoint() const;
    void dropScroller();
    void refreshCell(QtTouchedListViewCell* cell, int index);
    void untouchCell();
    // The top of a line; past the last line, the end of the content.
    int lineTop(int line) const;
    void slideCell(QtTouchedListViewCell* cell, int line, bool flagAnimating);
    void animateCells(const std::vector<QtTouchedListViewCell*>& existing, int keep, int diff);
};

class QtTouchedListViewCell : public QGraphicsObject {
    Q_OBJECT
    Q_PROPERTY(double selectionOpacity READ selectionOpacity WRITE setSelectionOpacity)
public:
    QtTouchedListViewCell(const tvl::base::CStringUtf8& descName, int index, QGraphicsItem* parent,
                          QtTouchedListView* view);
    ~QtTouchedListViewCell() override;

    virtual void updatePosition();
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

    int cellWidth(int column) const;
    int row() const;
    int column() const;
    void fetchCellData(CTouchedListViewCellData& data);
    void setEmbeddedWindow(IWindow* window);
    void releaseEmbeddedWindow();
    void untouch(bool deselect);
    void release(const QPointF& point);
    double selectionOpacity() const { return m_selectionOpacity; }
    void setSelectionOpacity(double opacity);

    QtTouchedListView* m_view;
    tvl::base::CStringUtf8 m_descName;
    int m_index;
    bool m_touched = false;
    double m_selectionOpacity = 1.0;
    CTouchedListViewCellData m_cached;
    IWindow* m_cachedWindow = nullptr;
    QPointer<QGraphicsProxyWidget> m_proxy;
    bool m_frozen = false;
    bool m_animating = false;

public slots:
    void kill();
    void animationFinished();
    void makeTouched();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent*) override {}
    void mouseReleaseEvent(QGraphicsSceneMouseEvent*) override {}
    const CListCellDesc& desc() const;
    void paintItems(QPainter& painter, const CListCellDescItems& desc, const CTouchedListViewCellData& data,
                    int width, int descWidth);
};

class QtTouchedListViewHeaderCell : public QtTouchedListViewCell {
    Q_OBJECT
public:
    QtTouchedListViewHeaderCell(const tvl::base::CStringUtf8& descName, int index, QtTouchedListView* view);
    void updatePosition() override;
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;
};

}  // namespace scl
}  // namespace Poker
