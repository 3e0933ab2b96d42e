#pragma once

// The selection area of the widget back end: a transparent label over a
// target control on which the user picks a rectangle (dragged, resized by its
// edges and corners, moved with the keyboard), kept inside the target and,
// for a square aspect, square. Every change goes to the sink.

#include <QtGui/QPen>
#include <QtWidgets/QLabel>

#include "scl/ui/widgets/sclwidgetcontrol.h"

class QTimer;

namespace Poker {
namespace scl {

class CSelectionArea;

class ISelectionAreaEvents {
public:
    virtual ~ISelectionAreaEvents();
    virtual void selectionAreaChanged(CSelectionArea* area, const CPosition& selection) = 0;
};

class CSelectionArea : public CWidgetControl {
public:
    // Shared by every selection area.
    static int s_frameWidth;

    CSelectionArea(IControl* targetControl, ISelectionAreaEvents* events);
    ~CSelectionArea() override;

    bool getControlSize(CSize& size) override;
    TSavedParams saveParams(std::uint32_t flags) override;
    void postCreateControlAndRestoreParams(QObject* object, int ctrlId, TSavedParams& params) override;
    void getText(tvl::base::CStringUtf8& out) const override { out = m_text; }
    using CControlText::getText;
    void setText(const tvl::base::CStringUtf8& text) override;
    void detach() override;
    tvl::base::CStringUtf8 buildStyleSheet() const override;

    void create(IWindow* parent, const tvl::base::CStringUtf8& text, const CFont& font, std::uint32_t flags,
                int ctrlId);
    // Covers the target with a margin of the frame width and selects as much as allowed.
    void fitToTarget();
    // The selection; over a label showing a picture, relative to the picture.
    CPosition getSelection() const;
    // Also defines the aspect (square when width equals height).
    void setMinimumSelectionSize(const CSize& size);
    CSize minimumSelectionSize() const { return m_minimumSize; }
    // The selection in the area's own coordinates.
    const CPosition& selection() const { return m_selection; }
    CPosition getFrameRect() const;
    CPosition getBounds() const;
    CPosition getMaximumFrame() const;
    void setSelectionFromFrame(const CPosition& frame);

    // The target's rectangle in the parent: its picture over a label showing one.
    CPosition targetRect() const;
    bool isSquareAspect() const;
    double aspectRatio() const;
    IControl* targetControl() const { return m_targetControl; }

private:
    CSize aspectSize() const;
    // The picture's offset inside the target, (0, 0) without a picture.
    CPoint pictureOffset() const;
    void updateLabelText();

    IControl* m_targetControl;
    CPosition m_selection;
    tvl::base::CStringUtf8 m_text;
    ISelectionAreaEvents* m_events;
    CSize m_minimumSize;
};

class QtSelectionArea : public QLabel {
    Q_OBJECT
public:
    // Hit parts.
    enum EPart { pNone, pInside, pLeft, pRight, pTop, pBottom, pTopLeft, pBottomRight, pBottomLeft, pTopRight };

    QtSelectionArea(CSelectionArea* owner, QWidget* parent);
    ~QtSelectionArea() override;

    void detachOwner();
    CSelectionArea* owner() const { return m_owner; }
    int hitTest(const QPoint& point) const;
    void updateCursor(const QPoint& point);
    int currentPart() const { return m_part; }
    bool isDragging() const { return m_dragging; }
    const QPen& framePen() const { return m_framePen; }
    QTimer* timer() const { return m_timer; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private slots:
    void onTimerFired();

private:
    void drag(int dx, int dy);

    CSelectionArea* m_owner;
    Qt::CursorShape m_cursorShape = Qt::ArrowCursor;
    bool m_cursorSet = false;
    int m_part = pNone;
    bool m_dragging = false;
    QPoint m_last;
    QTimer* m_timer;
    QPen m_framePen;
};

}  // namespace scl
}  // namespace Poker
