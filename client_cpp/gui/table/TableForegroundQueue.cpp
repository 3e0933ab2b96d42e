#include "gui/table/TableForegroundQueue.h"

#include "gui/guiforegroundqueue.h"
#include "scl/ui/iform.h"
#include "scl/ui/iwindow.h"

namespace Poker {
namespace gui {

namespace {

QObject* liveObject(scl::IForm* form) {
    if (form == nullptr)
        return nullptr;
    scl::IWindow& window = scl::WIN(*form);
    return window.isWindow() ? window.qObject() : nullptr;
}

}  // namespace

// The table windows are served by the client's queue itself.
bool CTableForegroundQueue::isFormActive(QObject* object, bool countMessageBoxes) {
    return CForegroundQueue::isFormActive(object, countMessageBoxes);
}

bool CTableForegroundQueue::bringFormToFront(QObject* object, int mode) {
    return CForegroundQueue::bringFormToFront(object, mode);
}

bool CTableForegroundQueue::requestFormAttention(QObject* object) {
    return CForegroundQueue::requestFormAttention(object);
}

bool CTableForegroundQueue::serveForm(QObject* object, int mode) { return CForegroundQueue::serveForm(object, mode); }

void CTableForegroundQueue::addForm(CForegroundQueueBase& queue, scl::IForm* form) {
    if (QObject* object = liveObject(form))
        queue.push(object);
}

void CTableForegroundQueue::removeForm(CForegroundQueueBase& queue, scl::IForm* form) {
    if (QObject* object = liveObject(form))
        queue.pop(object);
}

void CTableForegroundQueue::addForm(scl::IForm* form) { addForm(CForegroundQueue::instance(), form); }

void CTableForegroundQueue::removeForm(scl::IForm* form) { removeForm(CForegroundQueue::instance(), form); }

}  // namespace gui
}  // namespace Poker
