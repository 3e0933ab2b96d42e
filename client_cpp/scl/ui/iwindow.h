#pragma once

// The window interface of the toolkit: every form, dialog, panel and control
// stands in front of exactly one Qt object (a widget or a Qt Quick object)
// that draws it. The interface binds the toolkit object to its Qt object
// (dynamic properties "sclObjAddress", "sclDlgCtrlID", "sclCtrlTag", object
// name "TVL<address>"), owns the window's timers and leaves everything that
// touches Qt's drawing classes to the back ends.

#include <utility>
#include <vector>

#include <QtCore/QPointer>

#include "scl/base/sclcontroltext.h"
#include "scl/base/sclposition.h"
#include "scl/ui/sclassert.h"
#include "scl/ui/scltimer.h"
#include "tvl/Core/StringUtf8.h"

class QCursor;
class QFont;
class QObject;
class QScreen;

namespace Poker {
namespace scl {

class CImage;

enum class WindowingSubsystem : int { wsWidgets = 0, wsQuick = 1 };

// The factories of the interfaces with both back ends: the widget or the
// Qt Quick implementation made from the same arguments, null for any other kind.
template <class TInterface, class TWidgets, class TQuick, class... TArgs>
TInterface* createForSubsystem(WindowingSubsystem kind, TArgs&&... args) {
    switch (kind) {
        case WindowingSubsystem::wsWidgets:
            return new TWidgets(std::forward<TArgs>(args)...);
        case WindowingSubsystem::wsQuick:
            return new TQuick(std::forward<TArgs>(args)...);
    }
    return nullptr;
}

class IWindow : public CControlText, public CTimersHolder {
public:
    IWindow();
    IWindow(QObject* object, bool owns);
    ~IWindow() override;
    // Attaches this window to the other's Qt object without owning it.
    IWindow& operator=(const IWindow& other);
    IWindow(const IWindow&) = delete;

    // Font setters: store, then re-apply to the Qt object while it exists.
    void setFont(const CFont& font) override;
    void setFontAlt(const CFont& font) override;
    void setFontHover(const CFont& font) override;
    void setAdjustFont(bool adjust) override;
    void setTextOffsets(const CTextOffsets& offsets) override;
    using CControlText::setTextOffsets;

    virtual void attach(QObject* object, bool owns);
    virtual void detach();
    virtual void destroy();
    virtual void show(bool visible);
    virtual WindowingSubsystem windowingSubsystem() const = 0;
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool hasFocus() const = 0;
    virtual bool isTabStop() const = 0;
    virtual void setTabStop(bool tabStop) = 0;
    virtual void setFocus() = 0;
    virtual bool isTopLevel() const = 0;
    virtual IWindow* getParent(bool includeOwner) const = 0;
    virtual void setParent(IWindow* parent) = 0;
    virtual QCursor getCursor() const = 0;
    virtual void setCursor(const QCursor& cursor) = 0;
    virtual void unsetCursor() = 0;
    virtual bool isVisible() const = 0;
    virtual bool isHidden() const = 0;
    virtual bool isModal() const = 0;
    virtual bool isActiveWindow() const = 0;
    virtual bool isFullScreen() const = 0;
    virtual CPosition getPosition() const = 0;
    virtual CPosition getFramePosition() const = 0;
    virtual CPosition getOuterPosition() const = 0;
    virtual CPoint mapFromGlobal(const CPoint& point) const = 0;
    virtual CPoint mapToGlobal(const CPoint& point) const = 0;
    virtual tvl::base::CStringUtf8 getStyleSheet() const = 0;
    virtual bool isAncestorOf(const IWindow* other) const = 0;
    virtual bool close() = 0;
    virtual void update() = 0;
    virtual void lockUpdates(bool lock) = 0;
    virtual bool grab(CImage& image, const CPoint& offset) = 0;
    virtual void setModal(bool modal, bool applicationModal) = 0;
    // Places the frame: top-left after the anchors, the frame size asked.
    virtual void setPosition(const CPosition& frame) = 0;
    virtual void repaint() = 0;
    virtual CSize getMinimumSize() const = 0;
    virtual void setMinimumSize(const CSize& size) = 0;
    virtual void showWindowImmediately(bool visible) = 0;
    virtual void setQFont(const QFont& font) = 0;
    virtual void onTextStyleChanged(const tvl::base::CStringUtf8& displayText) = 0;
    virtual void applyTextStyle() = 0;
    virtual void invalidate() = 0;
    virtual void lower() = 0;
    virtual void raise() = 0;
    virtual void stackUnder(IWindow* other) = 0;
    virtual void postCreateWindow(QObject* object, int ctrlId);

    QObject* qObject() const;
    bool isWindow() const { return !m_window.isNull(); }
    bool ownsObject() const { return m_owns; }
    int getCtrlId() const;
    void setCtrlId(int id);
    tvl::base::CStringUtf8 getCtrlTag() const;
    void setCtrlTag(const char* tag);
    static IWindow* fromQObject(const QObject* object);
    std::vector<IWindow*> childWindows() const;
    IWindow* getChildWindowById(int id) const;
    IWindow* getTopParent(bool includeOwner) const;
    IWindow* getTopLevelParent(bool includeOwner) const;
    IWindow* getParentForm() const;
    QScreen* getOwnerScreen() const;
    void getPosition(CPosition& out) const { out = getPosition(); }
    void getFramePosition(CPosition& out) const { out = getFramePosition(); }
    CPosition mapFromGlobal(const CPosition& position) const;
    CPosition mapToGlobal(const CPosition& position) const;
    void move(int x, int y);
    void move(const CPoint& point) { move(point.x, point.y); }
    void setGeometry(int x, int y, int width, int height);
    void resize(const CSize& size);
    void resize(int width, int height) { resize(CSize(width, height)); }
    void setClientSize(const CSize& size);
    void setClientSize(int width, int height) { setClientSize(CSize(width, height)); }
    void setMinimumSize(int width, int height) { setMinimumSize(CSize(width, height)); }

    static std::vector<IWindow*> getTopLevelWindows();
    static IWindow* getFocusWindow();
    static void showAllTopLevelWindows();
    static CPoint getCursorPos();
    static void setCursorPos(const CPoint& point);
    static void setCursorPos(int x, int y) { setCursorPos(CPoint(x, y)); }

    // "TVL" and the object's address in upper-case hexadecimal digits.
    static QString objectNameFor(const QObject* object);

    // Style sheets of the scroll bars of scroll areas: %1 the owner's object
    // name, %2 the background, %3 the top margin in pixels.
    static const char* const verticalScrollBarStyleTemplate;
    static const char* const horizontalScrollBarStyleTemplate;

protected:
    // Called by the back ends' setPosition after the object moved, so that a
    // control can record its new current position.
    virtual void onWindowPositionApplied(const CPosition& frame);

private:
    void reapplyFont(bool active);

    QPointer<QObject> m_window;
    bool m_owns = false;
};

// Checked conversions between a window and the other interfaces of its
// object: a non-null object without the wanted interface is a programming
// error ("obj == nullptr || ptr != nullptr" with the interface's tag).
template <class To, class From>
To* sclCast(From* object, const char* tag) {
    if (object == nullptr) return nullptr;
    To* result = dynamic_cast<To*>(object);
    SCL_ASSERT(result != nullptr, tag, "obj == nullptr || ptr != nullptr");
    return result;
}

template <class To, class From>
To& sclCast(From& object, const char* tag) {
    return *sclCast<To>(&object, tag);
}

template <class From>
IWindow* WIN(From* object) {
    return sclCast<IWindow>(object, "WIN");
}
template <class From>
IWindow& WIN(From& object) {
    return sclCast<IWindow>(object, "WIN");
}

}  // namespace scl
}  // namespace Poker
