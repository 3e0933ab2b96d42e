#pragma once

// The two-state check box of the toolkit and, with style flag 0x100 or
// 0x2000, its radio button; every state change the user makes is reported.

#include <cstdint>

#include "scl/ui/icontrol.h"
#include "scl/ui/sclcontrolbitmap.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace scl {

class CFont;
class CImage;
class ICheckBox;

class ICheckBoxEvents {
public:
    virtual void checkBoxClicked(ICheckBox* checkBox) = 0;

protected:
    ~ICheckBoxEvents() = default;
};

class ICheckBox : public CControlBitmap {
public:
    // Style bits: 0x100 a radio button, 0x2000 a radio button that starts a group.
    static constexpr std::uint32_t kRadioFlag = 0x100;
    static constexpr std::uint32_t kNewGroupFlag = 0x2000;

    bool m_radioButton = false;
    ICheckBoxEvents* m_eventProcessor;

    explicit ICheckBox(ICheckBoxEvents* events);
    ~ICheckBox() override;

    static ICheckBox* createInstance(WindowingSubsystem kind, ICheckBoxEvents* events);
    static int getImageCount(std::uint32_t flags);

    virtual void applySkin(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& caption,
                           const CFont& font, std::uint32_t flags, int ctrlId, const CFont* fontAlt = nullptr);
    virtual bool isDown() const = 0;
    virtual bool isChecked() const = 0;
    virtual void setChecked(bool checked, bool asClick = false) = 0;
    virtual void click() = 0;

    void applySkin(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& caption,
                   const CFont& font, const CImage& image, std::uint32_t flags, int ctrlId,
                   const CFont* fontAlt = nullptr);
    bool isRadioStyle() const;
    void notifyClicked();

protected:
    virtual void createControl(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& caption,
                               const CFont& font, std::uint32_t flags, int ctrlId) = 0;
    IWindow& boxWindow() const;
    IControl& boxControl() const;
    CPoint boxTopLeftTextOffset() const;
    void boxSetText(const tvl::base::CStringUtf8& text);
    bool boxGetControlSize(CSize& size);
};

template <class B>
class CCheckBoxImpl : public ICheckBox, public B {
public:
    explicit CCheckBoxImpl(ICheckBoxEvents* events) : ICheckBox(events) {}

    unsigned hitTest() const override {
        unsigned result = B::hitTest();
        if (isDown() || isChecked()) result |= htPressed;
        return result;
    }
    CPoint getTopLeftTextOffset() const override { return boxTopLeftTextOffset(); }
    void setText(const tvl::base::CStringUtf8& text) override { boxSetText(text); }
    TSavedParams saveParams(std::uint32_t flags) override {
        const bool checked = B::isWindow() ? isChecked() : false;
        TSavedParams params = B::saveParams(flags);
        if (!params.empty()) params.emplace_front(checked);
        return params;
    }
    void postCreateControlAndRestoreParams(QObject* object, int ctrlId, TSavedParams& params) override {
        const bool checked = params.empty() ? false : B::template takeFrontSavedParam<bool>(params);
        B::postCreateControlAndRestoreParams(object, ctrlId, params);
        if (B::isWindow() && isChecked() != checked) setChecked(checked, false);
    }
    bool getControlSize(CSize& size) override { return boxGetControlSize(size); }
};

}  // namespace scl
}  // namespace Poker
