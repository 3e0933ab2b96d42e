#pragma once

// The QML check box and radio button: one class over a QtQuickCheckBox or a
// QtQuickRadioButton item, chosen by the radio style flags.

#include "scl/ui/icheckbox.h"
#include "scl/ui/quick/sclquickcontrol.h"

namespace Poker {
namespace scl {

class CQuickCheckBox : public CCheckBoxImpl<CQuickControl> {
public:
    explicit CQuickCheckBox(ICheckBoxEvents* events);
    ~CQuickCheckBox() override;

    void applySkin(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& caption,
                   const CFont& font, std::uint32_t flags, int ctrlId, const CFont* fontAlt = nullptr) override;
    using ICheckBox::applySkin;
    bool isDown() const override;
    bool isChecked() const override;
    void setChecked(bool checked, bool asClick = false) override;
    void click() override;

    bool isFontAltActive() const override;
    void onTextStyleChanged(const tvl::base::CStringUtf8& text) override;
    void applyTextStyle() override;
    void getText(tvl::base::CStringUtf8& out) const override;
    using CControlText::getText;
    tvl::base::CStringUtf8 getDisplayText(const tvl::base::CStringUtf8& text) const override { return text; }

protected:
    void createControl(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& caption,
                       const CFont& font, std::uint32_t flags, int ctrlId) override;
};

}  // namespace scl
}  // namespace Poker
