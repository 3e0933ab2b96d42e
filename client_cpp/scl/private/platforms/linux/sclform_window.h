#pragma once

// The form window layer of the Linux desktop: what the window system must
// decide for a form's native window (size limits, fitted maximise, the start
// and end of a live resize), showing a window without taking the activation,
// and the attention requests of the application.

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSize>

#include "scl/ui/iwindow.h"

class QTimer;

namespace Poker {
namespace scl {

class IForm;

// Watches the native window of a top-level form or dialog. A user's resize
// arrives as a run of resize events: the first one opens a live resize
// (`beginUpdate`), each one is offered to `formResizing`, and the run ends
// (`endUpdate`) once no resize came for `kLiveResizeQuietMs`.
class CFormWindowDelegate : public QObject {
    Q_OBJECT
public:
    static constexpr int kLiveResizeQuietMs = 250;

    explicit CFormWindowDelegate(IForm* form);
    ~CFormWindowDelegate() override;

    // Re-reads the form's resize rule: a form without "manual-resize" keeps its
    // size (minimum = maximum) and has no maximise button.
    void setup();
    bool isInLiveResize() const { return m_inLiveResize; }
    // The frame a maximise gives: the available area of the screen with the
    // client fitted to the form's proportions, centred horizontally.
    CPosition fittedMaximizedFrame(const CPosition& available) const;
    // Forgets the form (it is going); no callback reaches it any more.
    void detachForm();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onLiveResizeQuiet();

private:
    bool isResizable() const;
    void liveResizeStep(const QSize& oldSize, const QSize& newSize);

    IForm* m_form;
    QPointer<QObject> m_object;
    QTimer* m_quietTimer;
    bool m_inLiveResize = false;
    bool m_applying = false;
};

// Installs the delegate of a form's window (once; not for panels) and releases it.
void installWindowDelegate(IForm* form, QPointer<CFormWindowDelegate>& slot);
void releaseWindowDelegate(QPointer<CFormWindowDelegate>& slot);

// Prepares a window about to be shown so that it does not take the
// activation from the window the user works in (only while the application
// is active and the owner is not itself the active window).
void showWithoutActivating(IWindow* owner, QObject* object, WindowingSubsystem kind);

// Attention requests: on while the application is inactive asks the desktop
// for attention and remembers the request; on while active forgets every
// request; off takes back the newest one.
void requestUserAttention(IForm* form, bool on);
// The same with the application's activity given (tests).
void requestUserAttention(IForm* form, bool on, bool applicationActive);
int pendingAttentionRequests();

}  // namespace scl
}  // namespace Poker
