#pragma once

// The QML push button: a QtQuickButton item with the skin's state rows in its
// background and the icon in its indicator.

#include "scl/ui/ibutton.h"
#include "scl/ui/quick/sclquickcontrol.h"

namespace Poker {
namespace scl {

class CQuickButton : public CButtonImpl<CQuickControl> {
public:
    CQuickButton(IButtonEvents* events, bool clickOnPress, bool adjustWidth);
    ~CQuickButton() override;

    void applySkin(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& caption,
                   const CFont& font, std::uint32_t flags, int ctrlId, const CFont* fontAlt = nullptr,
                   const CFont* fontHover = nullptr) override;
    using IButton::applySkin;
    bool isDown() const override;
    void setDown(bool down) override;
    bool isCheckable() const override;
    void setCheckable(bool checkable) override;
    bool isChecked() const override;
    void setChecked(bool checked) override;
    bool isAutoRepeat() const override;
    void setAutoRepeat(bool repeat) override;
    void click() override;

    bool isFontAltActive() const override;
    bool isFontHoverActive() const override;
    void setTabStop(bool tabStop) override;
    void onTextStyleChanged(const tvl::base::CStringUtf8& text) override;
    void applyTextStyle() override;
    void getText(tvl::base::CStringUtf8& out) const override;
    using CControlText::getText;
    tvl::base::CStringUtf8 getDisplayText(const tvl::base::CStringUtf8& text) const override { return text; }

protected:
    void createControl(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& caption,
                       const CFont& font, std::uint32_t flags, int ctrlId) override;
    void reportClick() override;
    void refreshState() override { applyTextStyle(); }
};

}  // namespace scl
}  // namespace Poker
