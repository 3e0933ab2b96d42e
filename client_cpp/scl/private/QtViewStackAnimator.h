#pragma once

// The transitions of a view stack on the widget back end: push and pop
// slides, edge slides, fades and resizes, run as one parallel group; when the
// group finishes the animator completes the views and tells the controller.

#include <vector>

#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtWidgets/QGraphicsPixmapItem>
#include <QtWidgets/QGraphicsView>

#include "scl/base/sclposition.h"
#include "scl/ui/iwindow.h"

class QParallelAnimationGroup;
class QWidget;

namespace Poker {
namespace scl {

class CViewStackController;

// A pixmap item whose opacity a property animation can drive.
class CFadingPixmapItem : public QObject, public QGraphicsPixmapItem {
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)
public:
    explicit CFadingPixmapItem(const QPixmap& pixmap);
};

class QtViewStackAnimatorBase : public QObject {
    Q_OBJECT
public:
    explicit QtViewStackAnimatorBase(CViewStackController* controller);
    ~QtViewStackAnimatorBase() override;

    virtual WindowingSubsystem windowingSubsystem() const = 0;

    bool isRunning() const { return m_isAnimation; }
    bool hasGroup() const { return !m_group.isNull(); }
    // The group of the transition being prepared or run, or null.
    QParallelAnimationGroup* animationGroup() const;
    int duration() const { return m_duration; }
    void setDuration(int duration) { m_duration = duration; }

    void start();
    // Stops a running transition where its animations are (no jump to the
    // end) and completes it at once.
    void stop();
    void pushSlide(IWindow* outgoing, IWindow* incoming);
    void popSlide(IWindow* outgoing, IWindow* incoming);
    void edgeSlide(IWindow* view, bool in, int edges);
    void inPlaceSlide(IWindow* view, bool show);
    // Picture fade: an overlay shows the view's picture fading over what lies
    // behind it (the other window and its ancestors, else the view's
    // ancestors); a main window without background fades at once.
    void fade(IWindow* view, bool in, IWindow* other);
    // Opacity fade: animated opacity effects on the view and its parts.
    void fadeOpacity(IWindow* view, bool in);
    QGraphicsView* overlay() const { return m_overlay.data(); }
    void resize(IWindow* view, const CPosition& target);
    void backButton(IWindow* button, bool show, IWindow* title, const CPosition& titlePosition);

protected slots:
    void onAnimationDone();

protected:
    QParallelAnimationGroup* group();
    void slideViews(QWidget* in, QWidget* out, int dx);
    void addMove(QObject* target, const QPoint& from, const QPoint& to, int duration);
    void finishAnimation();

    CViewStackController* m_controller;
    QPointer<QObject> m_outgoing;
    QPointer<QObject> m_incoming;
    QPointer<QObject> m_fading;
    std::vector<QPointer<QObject>> m_sliding;
    QPointer<QObject> m_resizing;
    bool m_outgoingLeaves = false;
    bool m_fadeIn = false;
    bool m_isAnimation = false;
    int m_duration = 200;
    QPointer<QParallelAnimationGroup> m_group;
    QPointer<QGraphicsView> m_overlay;
};

class QtViewStackAnimator : public QtViewStackAnimatorBase {
    Q_OBJECT
public:
    explicit QtViewStackAnimator(CViewStackController* controller) : QtViewStackAnimatorBase(controller) {}
    WindowingSubsystem windowingSubsystem() const override { return WindowingSubsystem::wsWidgets; }
};

}  // namespace scl
}  // namespace Poker
