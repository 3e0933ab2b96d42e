#pragma once

// The skinned push button: a caption over a strip of state images (normal,
// pressed, hot, disabled, pressed-and-hot), an optional icon, a latched
// "pushed" state for button groups and a click reported to the owner.

#include <cstdint>
#include <memory>

#include "scl/base/sclresizeinfo.h"
#include "scl/ui/icontrol.h"
#include "scl/ui/sclcontrolbitmap.h"
#include "tvl/Core/StringUtf8.h"

class QTimer;

namespace Poker {
namespace scl {

class CFont;
class CImage;
class IButton;

class IButtonEvents {
public:
    virtual void buttonClicked(IButton* button) = 0;

protected:
    ~IButtonEvents() = default;
};

struct CButtonIcon {
    CImageMatrix m_images;
    CSize m_originalSize;
    CPosition m_position;
    CPosition m_originalPosition;
    CResizeInfo m_resizeInfo;
    CResizeInfo m_resizeInfoAlt;
};

class IButton : public CControlBitmap {
public:
    CButtonIcon m_icon;
    bool m_clickOnPress;
    bool m_adjustWidth;
    std::uint32_t m_textAlign = 1;
    std::uint32_t m_textVAlign = 1;
    bool m_pushed = false;
    IButtonEvents* m_eventProcessor;

    IButton(IButtonEvents* events, bool clickOnPress, bool adjustWidth);
    ~IButton() override;

    // 0 widgets, 1 Qt Quick; the caller owns the button.
    static IButton* createInstance(WindowingSubsystem kind, IButtonEvents* events, bool clickOnPress = false,
                                   bool adjustWidth = false);
    // Rows of the state strip for a flag word.
    static int getImageCount(std::uint32_t flags);
    // The row a back end paints and its opacity, from the hit test and the flags.
    static int paintRow(unsigned hit, std::uint32_t flags, bool pressTimerRunning, double& opacity);
    // How long a click-on-press button waits after the press before it
    // reports the click by itself.
    static constexpr int kPressDelayMs = 200;

    virtual void applySkin(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& caption,
                           const CFont& font, std::uint32_t flags, int ctrlId, const CFont* fontAlt = nullptr,
                           const CFont* fontHover = nullptr);
    virtual bool isDown() const = 0;
    virtual void setDown(bool down) = 0;
    virtual bool isCheckable() const = 0;
    virtual void setCheckable(bool checkable) = 0;
    virtual bool isChecked() const = 0;
    virtual void setChecked(bool checked) = 0;
    virtual bool isAutoRepeat() const = 0;
    virtual void setAutoRepeat(bool repeat) = 0;
    virtual void click() = 0;

    void applySkin(const CImage& image, IWindow* parent, const CPosition& position,
                   const tvl::base::CStringUtf8& caption, const CFont& font, std::uint32_t flags, int ctrlId,
                   const CFont* fontAlt = nullptr, const CFont* fontHover = nullptr);
    void notifyClicked();
    // The state logic both back ends draw from. The row of the state strip
    // shown now and its opacity (row 0 and full opacity without images).
    int imageState(double* opacity = nullptr) const;
    // Whether a click-on-press button is within its press delay: it shows
    // its normal row, and a release now reports the click.
    bool isPressTimerRunning() const;
    // What the back ends hand on from their native button: a press (starts
    // the delay of a click-on-press button), a click (reported at once by a
    // plain button; by a click-on-press one only while its delay runs, as the
    // delay reports a held press by itself) and a cancelled press.
    void onNativePressed();
    void onNativeClicked();
    void onNativeCanceled();
    void setPushed(bool pushed);
    bool isPushed() const { return m_pushed; }
    void setTextAlign(std::uint32_t align);
    void setTextVAlign(std::uint32_t align);
    CPosition getTextRect(const CPosition& rect) const;
    void fitImagesToText(const tvl::base::CStringUtf8& caption);

protected:
    virtual void createControl(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& caption,
                               const CFont& font, std::uint32_t flags, int ctrlId) = 0;
    // How a back end reports a click (the Qt Quick one lets a dialog's own
    // buttons end the dialog) and redraws the button after a change of state.
    virtual void reportClick() { notifyClicked(); }
    virtual void refreshState() {}
    IWindow& buttonWindow() const;
    IControl& buttonControl() const;
    void buttonSetText(const tvl::base::CStringUtf8& text);
    bool buttonGetControlSize(CSize& size);
    void buttonAfterRestore();

private:
    void onPressDelayOver();

    std::unique_ptr<QTimer> m_pressTimer;
};

template <class From>
IButton* BTN(From* object) {
    return sclCast<IButton>(object, "BTN");
}

template <class B>
class CButtonImpl : public IButton, public B {
public:
    CButtonImpl(IButtonEvents* events, bool clickOnPress, bool adjustWidth)
        : IButton(events, clickOnPress, adjustWidth) {}

    unsigned hitTest() const override {
        unsigned result = B::hitTest();
        if (m_pushed || isDown() || isChecked()) result |= htPressed;
        return result;
    }
    void setText(const tvl::base::CStringUtf8& text) override { buttonSetText(text); }
    void postCreateControlAndRestoreParams(QObject* object, int ctrlId, TSavedParams& params) override {
        B::postCreateControlAndRestoreParams(object, ctrlId, params);
        buttonAfterRestore();
    }
    bool getControlSize(CSize& size) override { return buttonGetControlSize(size); }
    void updatePosition() override {
        B::updatePosition();
        fitImagesToPosition(m_images, B::m_position);
        fitImagesToPosition(m_icon.m_images, m_icon.m_position);
    }
};

}  // namespace scl
}  // namespace Poker
