#pragma once

// How a table window joins and leaves the client's foreground queue: through
// its form, whose window object is what the queue holds. A form without a
// live window is never queued.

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
};

}  // namespace gui
}  // namespace Poker
