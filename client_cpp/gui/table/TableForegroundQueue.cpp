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

// The live form an object of the queue carries.
scl::IForm* liveForm(QObject* object) {
    if (object == nullptr)
        return nullptr;
    scl::IWindow* window = scl::IWindow::fromQObject(object);
    auto* form = dynamic_cast<scl::IForm*>(window);
    return form != nullptr && window->isWindow() ? form : nullptr;
}

}  // namespace

bool CTableForegroundQueue::isFormActive(QObject* object, bool countMessageBoxes) {
    scl::IForm* form = liveForm(object);
    return form != nullptr && form->isActiveForm(countMessageBoxes);
}

bool CTableForegroundQueue::bringFormToFront(QObject* object, int mode) {
    scl::IForm* form = liveForm(object);
    if (form == nullptr)
        return false;
    if (mode != 0) {
        form->bringToFront();
        return true;
    }
    scl::IWindow& window = scl::WIN(*form);
    if (window.isHidden())
        window.showWindowImmediately(true);
    window.raise();
    return true;
}

bool CTableForegroundQueue::requestFormAttention(QObject* object) {
    scl::IForm* form = liveForm(object);
    if (form == nullptr)
        return false;
    form->requestUserAttention(true);
    return true;
}

bool CTableForegroundQueue::serveForm(QObject* object, int mode) {
    if (!bringFormToFront(object, mode))
        return false;
    if (mode != 0 && !isFormActive(object, false))
        requestFormAttention(object);
    return true;
}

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
