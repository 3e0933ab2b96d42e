#pragma once

// The Qt widgets implementation of the window interface: every window
// operation becomes the matching QWidget call, and the window's style sheet
// opens a rule for its object name in the colour of its active font.

#include "scl/ui/iwindow.h"

class QWidget;

namespace Poker {
namespace scl {

class CWidgetWindow : public IWindow {
public:
    CWidgetWindow();
    CWidgetWindow(QObject* object, bool owns);
    ~CWidgetWindow() override;

    QWidget* qWidget() const;

    void getText(tvl::base::CStringUtf8& out) const override;
    void setText(const tvl::base::CStringUtf8& text) override;
    using CControlText::getText;

    WindowingSubsystem windowingSubsystem() const override { return WindowingSubsystem::wsWidgets; }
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
    // The window's placement; see IControl::setPosition for why it has its own name.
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
    void postCreateWindow(QObject* object, int ctrlId) override;

    // The window's style sheet; forms and controls append their own rules.
    virtual tvl::base::CStringUtf8 buildStyleSheet() const;
};

// Kinetic scrolling with the toolkit's scroller settings.
void setupScroller(QObject* target, bool touchOnly, int orientation);

}  // namespace scl
}  // namespace Poker
