#pragma once

// Which of the windows that need the player (the table windows) comes to the
// front: windows queue themselves; with no queued window active the new one
// comes forward, while the player works in another queued window it is only
// shown without the focus (and brought forward after a delay when one is
// set); when the active window leaves the queue the next one comes forward.
// The window operations are the subclass's. GUI thread only.

#include <cstdint>
#include <list>
#include <memory>

#include <QtCore/QPointer>

#include "common/config/Singleton.h"
#include "scl/ui/scltimer.h"

class QObject;

namespace Poker {
namespace gui {

class CForegroundQueueBase : public scl::ITimerEvents {
public:
    CForegroundQueueBase();
    ~CForegroundQueueBase() override;
    CForegroundQueueBase(const CForegroundQueueBase&) = delete;
    CForegroundQueueBase& operator=(const CForegroundQueueBase&) = delete;

    void push(QObject* object);
    void pop(QObject* object);
    void setAutoActivate(int value) { m_autoActivate = value; }
    // The delay after which a window queued behind an active one comes to
    // the front (0: never); the product configuration's
    // bringTableToFrontAfterMilliseconds.
    void setBringToFrontAfterMs(std::int32_t ms) { m_bringToFrontAfterMs = ms; }
    std::size_t size() const { return m_entries.size(); }

    void onTimerFired(scl::CTimer* timer) override;
    // A fired timer is freed once its Qt timer has gone.
    void onTimerReleased(scl::CTimer* timer) override { delete timer; }

protected:
    virtual bool isObjectActive(QObject* object, bool countMessageBoxes) = 0;
    virtual void activateObject(QObject* object, int autoActivate) = 0;
    virtual void showObjectInactive(QObject* object) = 0;

private:
    struct CEntry {
        QPointer<QObject> object;
        std::unique_ptr<scl::CTimer> timer;
    };
    void bringForward(QObject* object);
    bool isActive(const CEntry& entry, bool countMessageBoxes);

    std::list<CEntry> m_entries;
    int m_autoActivate = 1;
    std::int32_t m_bringToFrontAfterMs = 0;
};

// The queue of the table windows: the operations through their forms.
class CForegroundQueue : public CForegroundQueueBase, public CSingleton<CForegroundQueue> {
public:
    // The single queue, made on first use and destroyed at program exit.
    static CForegroundQueue& instance();

    // The operations on a queued object, through the form it carries; an
    // object without a form, or whose form's window is gone, is left alone
    // and answers false.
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

protected:
    bool isObjectActive(QObject* object, bool countMessageBoxes) override;
    void activateObject(QObject* object, int autoActivate) override;
    void showObjectInactive(QObject* object) override;
};

}  // namespace gui
}  // namespace Poker
