#pragma once

// How a table window joins and leaves the client's foreground queue: through
// its form, whose window object is what the queue holds. A form without a
// live window is never queued.

class QObject;

namespace Poker {
namespace scl {
class IForm;
}

namespace gui {

class CForegroundQueueBase;

struct CTableForegroundQueue {
    // Queues the form's window object; nothing for a null form or one whose
    // window is gone.
    static void addForm(CForegroundQueueBase& queue, scl::IForm* form);
    static void removeForm(CForegroundQueueBase& queue, scl::IForm* form);
    // The same on the client's single queue.
    static void addForm(scl::IForm* form);
    static void removeForm(scl::IForm* form);

    // The queue's operations on a queued object, through the form it
    // carries; an object without a form, or whose form's window is gone,
    // is left alone and answers false.
    static bool isFormActive(QObject* object, bool countMessageBoxes);
    // Mode not 0: the form comes to the front and is activated; mode 0: it
    // is shown and raised without taking the focus.
    static bool bringFormToFront(QObject* object, int mode);
    // The platform draws the user's attention to the application while it
    // is not the active one.
    static bool requestFormAttention(QObject* object);
    // Serving an entry: to the front with the mode, then, with a mode and
    // the form still not active, the user's attention.
    static bool serveForm(QObject* object, int mode);
};

}  // namespace gui
}  // namespace Poker
