#pragma once

// The transitions of a view stack. The base holds what both back ends share:
// which views take part and in which role, the slide geometry, and the
// completion that hides, moves, closes or deletes views and tells the
// controller's sinks. The widget animator runs Qt property animations on
// "pos", "size" and "opacity" in one parallel group per transition; the QML
// animator builds on the same base.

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
    static constexpr int kDefaultDurationMs = 200;

    explicit QtViewStackAnimatorBase(CViewStackController* controller);
    ~QtViewStackAnimatorBase() override;

    virtual WindowingSubsystem windowingSubsystem() const = 0;
    // Starts the group of the prepared transition.
    virtual void startAnimation() = 0;
    // Push or pop geometry: the incoming view starts dx beside its place and
    // the outgoing one leaves by dx the other way.
    virtual void slideViews(int dx);
    // Geometry of a slide of the last sliding view over the given edges.
    virtual void slideInOut(bool in, int edges);
    // Completes the transition: hides, moves, closes or deletes the views and
    // tells the controller's sinks; the group goes.
    virtual void finishAnimation();
    virtual void fadeInOut(bool in, IWindow* background) = 0;
    virtual void animateOpacity(bool in) = 0;
    virtual void applyViewGeometry(const CPosition& rect) = 0;
    virtual void animateSlide(IWindow* incoming, IWindow* outgoing, const QPoint& incomingEnd,
                              const QPoint& outgoingEnd) = 0;
    virtual void animateMove(IWindow* view, bool in, bool moveX, bool moveY, const QPoint& from, const QPoint& to) = 0;
    virtual void stopAnimation() = 0;

    // Preparing operations; each does nothing while a transition runs.
    void pushViews(IWindow* outgoing, IWindow* incoming, int outgoingLeaves);
    void popViews(IWindow* outgoing, IWindow* incoming, int outgoingLeaves);
    void fadeView(IWindow* view, IWindow* background, bool in);
    void fadeViewOpacity(IWindow* view, bool in);
    void slideView(IWindow* view, bool in, int edges);
    void resizeView(IWindow* view, const CPosition& rect);

    // Stops a running transition where its animations are (no jump to the
    // end) and completes it at once.
    void stop();

    // The frame of a view: a form's whole frame (its scroll area when it has
    // one), else the window's frame.
    static CPosition frameGeometryOf(IWindow* view);
    // What moves for a view: a form's content object (its scroll area) when
    // it has one, else the view's own object.
    static QObject* animationTarget(IWindow* view);
    // Shows or hides `window` at once, then gives `other` the position.
    static void showAndPlace(IWindow* window, bool show, IWindow* other, const CPosition& position);
    void backButton(IWindow* button, bool show, IWindow* title, const CPosition& titlePosition) {
        showAndPlace(button, show, title, titlePosition);
    }

    bool isRunning() const { return m_isAnimation; }
    bool hasGroup() const { return !m_group.isNull(); }
    // The group of the transition being prepared or run, or null.
    QObject* animationGroup() const { return m_group.data(); }
    int duration() const { return m_duration; }
    void setDuration(int duration) { m_duration = duration; }

    // The live window of a view's object, or null once the view is gone or
    // being destroyed.
    static IWindow* liveWindow(const QPointer<QObject>& object);

protected:
    // Whether a view waits for the completion of a transition.
    bool hasViews() const;

    CViewStackController* m_controller;
    QPointer<QObject> m_outgoing;
    QPointer<QObject> m_incoming;
    QPointer<QObject> m_fading;
    std::vector<QPointer<QObject>> m_sliding;
    bool m_outgoingLeaves = false;
    bool m_isAnimation = false;
    int m_duration = kDefaultDurationMs;
    QPointer<QObject> m_group;
};

class QtViewStackAnimator : public QtViewStackAnimatorBase {
    Q_OBJECT
public:
    explicit QtViewStackAnimator(CViewStackController* controller) : QtViewStackAnimatorBase(controller) {}
    ~QtViewStackAnimator() override;

    WindowingSubsystem windowingSubsystem() const override { return WindowingSubsystem::wsWidgets; }
    void startAnimation() override;
    void finishAnimation() override;
    // Picture fade: an overlay shows the view's picture fading over what lies
    // behind it (the background and its ancestors, else the view's
    // ancestors); a main window without background fades at once.
    void fadeInOut(bool in, IWindow* background) override;
    // Opacity fade: animated opacity effects on the view and its parts.
    void animateOpacity(bool in) override;
    void applyViewGeometry(const CPosition& rect) override;
    void animateSlide(IWindow* incoming, IWindow* outgoing, const QPoint& incomingEnd,
                      const QPoint& outgoingEnd) override;
    void animateMove(IWindow* view, bool in, bool moveX, bool moveY, const QPoint& from, const QPoint& to) override;
    void stopAnimation() override;

    QParallelAnimationGroup* parallelGroup() const;
    QGraphicsView* overlay() const { return m_overlay.data(); }

protected slots:
    void onAnimationDone();

private:
    // The transition's group, made when missing.
    QParallelAnimationGroup* group();
    void addPropertyAnimation(QObject* target, const char* property, const QVariant& from, const QVariant& to,
                              int duration, int easing);

    QPointer<QGraphicsView> m_overlay;
};

}  // namespace scl
}  // namespace Poker
