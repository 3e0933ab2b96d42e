#pragma once

// The Qt Quick implementation of the window interface: a top-level window is
// a QQuickWindow, every other window (a control, a panel) a QQuickItem, and
// each window operation becomes the matching call on the kind it holds.

#include "scl/ui/iwindow.h"

class QQuickItem;
class QQuickWindow;

namespace Poker {
namespace scl {

class CQuickWindow : public IWindow {
public:
    // Bound on the wait for an asynchronous item grab: iterations of 20 ms.
    static constexpr int kGrabWaitIterations = 250;
    static constexpr int kGrabWaitStepMs = 20;

    CQuickWindow();
    CQuickWindow(QObject* object, bool owns);
    ~CQuickWindow() override;

    QQuickWindow* qWindow() const;
    QQuickItem* qItem() const;
    QQuickItem* contentItem() const;

    void getText(tvl::base::CStringUtf8& out) const override;
    void setText(const tvl::base::CStringUtf8& text) override;
    using CControlText::getText;

    WindowingSubsystem windowingSubsystem() const override { return WindowingSubsystem::wsQuick; }
    bool isEnabled() const override;
    void setEnabled(bool enabled) override;
    bool hasFocus() const override;
    bool isTabStop() const override;
    void setTabStop(bool tabStop) override;
    void setFocus() override;
    bool isTopLevel() const override;
    IWindow* getParent(bool includeOwner) const override;
    void setParent(IWindow* parent) override;
    QCursor getCursor() const override;
    void setCursor(const QCursor& cursor) override;
    void unsetCursor() override;
    bool isVisible() const override;
    bool isHidden() const override;
    bool isModal() const override;
    bool isActiveWindow() const override;
    bool isFullScreen() const override;
    CPosition getPosition() const override;
    CPosition getFramePosition() const override;
    CPosition getOuterPosition() const override;
    CPoint mapFromGlobal(const CPoint& point) const override;
    CPoint mapToGlobal(const CPoint& point) const override;
    using IWindow::mapFromGlobal;
    using IWindow::mapToGlobal;
    using IWindow::getPosition;
    using IWindow::getFramePosition;
    using IWindow::setMinimumSize;
    tvl::base::CStringUtf8 getStyleSheet() const override;
    bool isAncestorOf(const IWindow* other) const override;
    bool close() override;
    void update() override;
    void lockUpdates(bool lock) override;
    bool grab(CImage& image, const CPoint& offset) override;
    void setModal(bool modal, bool applicationModal) override;
    void setPosition(const CPosition& frame) final { setWindowPosition(frame); }
    virtual void setWindowPosition(const CPosition& frame);
    void repaint() override;
    CSize getMinimumSize() const override;
    void setMinimumSize(const CSize& size) override;
    void showWindowImmediately(bool visible) override;
    void setQFont(const QFont& font) override;
    void onTextStyleChanged(const tvl::base::CStringUtf8& displayText) override;
    void applyTextStyle() override;
    void invalidate() override;
    void lower() override;
    void raise() override;
    void stackUnder(IWindow* other) override;

    // The item a font, a colour or the enabled state goes to: the item
    // itself, or a top-level window's content item (may be null).
    QQuickItem* styleItem() const;
};

}  // namespace scl
}  // namespace Poker
