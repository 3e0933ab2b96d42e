#include "gui/guiforegroundqueue.h"

#include <QtCore/QObject>
#include <QtWidgets/QWidget>

#include "scl/ui/iform.h"
#include "scl/ui/iwindow.h"

namespace Poker {
namespace gui {

CForegroundQueueBase::CForegroundQueueBase() = default;

CForegroundQueueBase::~CForegroundQueueBase() = default;

bool CForegroundQueueBase::isActive(const CEntry& entry, bool countMessageBoxes) {
    return !entry.object.isNull() && isObjectActive(entry.object.data(), countMessageBoxes);
}

void CForegroundQueueBase::bringForward(QObject* object) {
    activateObject(object, m_autoActivate);
    if (m_autoActivate != 0 && !isObjectActive(object, false)) showObjectInactive(object);
}

void CForegroundQueueBase::push(QObject* object) {
    if (object == nullptr) return;
    auto own = std::find_if(m_entries.begin(), m_entries.end(),
                            [object](const CEntry& e) { return !e.object.isNull() && e.object.data() == object; });
    if (own == m_entries.end()) {
        m_entries.push_back(CEntry{QPointer<QObject>(object), nullptr});
        own = std::prev(m_entries.end());
    }
    auto active = std::find_if(m_entries.begin(), m_entries.end(), [this](const CEntry& e) { return isActive(e, false); });
    if (active == m_entries.end()) {
        bringForward(object);
        return;
    }
    if (active == own) return;
    showObjectInactive(object);
    if (m_bringToFrontAfterMs != 0 && !own->timer) {
        own->timer.reset(new scl::CTimer(this, static_cast<std::uint32_t>(-1)));
        own->timer->start(m_bringToFrontAfterMs, 0);
    }
}

void CForegroundQueueBase::onTimerFired(scl::CTimer* timer) {
    auto entry = std::find_if(m_entries.begin(), m_entries.end(), [timer](const CEntry& e) { return e.timer.get() == timer; });
    if (entry == m_entries.end()) return;
    // Released once the timer has unwound: the timer's own call is on the stack.
    entry->timer.release()->stop();
    if (!entry->object.isNull()) bringForward(entry->object.data());
}

void CForegroundQueueBase::pop(QObject* object) {
    m_entries.remove_if([](const CEntry& e) { return e.object.isNull(); });
    if (m_entries.empty()) return;
    auto own = std::find_if(m_entries.begin(), m_entries.end(),
                            [object](const CEntry& e) { return e.object.data() == object; });
    if (own == m_entries.end()) {
        for (const CEntry& e : m_entries)
            if (isActive(e, false)) return;
        if (!m_entries.front().object.isNull()) bringForward(m_entries.front().object.data());
        return;
    }
    QObject* successor = nullptr;
    if (isObjectActive(object, true)) {
        auto next = std::next(own);
        if (next == m_entries.end()) {
            next = std::find_if(m_entries.begin(), m_entries.end(),
                                [object](const CEntry& e) { return e.object.data() != object; });
        }
        if (next != m_entries.end() && !next->object.isNull()) successor = next->object.data();
    }
    m_entries.erase(own);
    if (successor != nullptr) bringForward(successor);
}

CForegroundQueue& CForegroundQueue::instance() {
    return *CSingleton<CForegroundQueue>::instance();
}

namespace detail_foreground {

scl::IForm* formOf(QObject* object) {
    if (object == nullptr) return nullptr;
    scl::IWindow* window = scl::IWindow::fromQObject(object);
    auto* form = dynamic_cast<scl::IForm*>(window);
    return form != nullptr && window->isWindow() ? form : nullptr;
}

}  // namespace detail_foreground

bool CForegroundQueue::isFormActive(QObject* object, bool countMessageBoxes) {
    scl::IForm* form = detail_foreground::formOf(object);
    return form != nullptr && form->isActiveForm(countMessageBoxes);
}

bool CForegroundQueue::bringFormToFront(QObject* object, int mode) {
    scl::IForm* form = detail_foreground::formOf(object);
    if (form == nullptr) return false;
    if (mode != 0) {
        form->bringToFront();
        return true;
    }
    scl::IWindow& window = scl::WIN(*form);
    if (window.isHidden()) window.showWindowImmediately(true);
    window.raise();
    return true;
}

bool CForegroundQueue::requestFormAttention(QObject* object) {
    scl::IForm* form = detail_foreground::formOf(object);
    if (form == nullptr) return false;
    form->requestUserAttention(true);
    return true;
}

bool CForegroundQueue::serveForm(QObject* object, int mode) {
    if (!bringFormToFront(object, mode)) return false;
    if (mode != 0 && !isFormActive(object, false)) requestFormAttention(object);
    return true;
}

bool CForegroundQueue::isObjectActive(QObject* object, bool countMessageBoxes) {
    return isFormActive(object, countMessageBoxes);
}

// The queue's mode decides whether the form takes the focus; a form left
// behind the active window asks for the player's attention.
void CForegroundQueue::activateObject(QObject* object, int autoActivate) { serveForm(object, autoActivate); }

void CForegroundQueue::showObjectInactive(QObject* object) {
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        widget->setAttribute(Qt::WA_ShowWithoutActivating, true);
        widget->show();
    }
}

}  // namespace gui
}  // namespace Poker
