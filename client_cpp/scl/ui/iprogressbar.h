#pragma once

// The progress bar of the toolkit: range, value, orientation and a caption
// made from a text format, drawn natively or from skin images.

#include <cstdint>

#include "scl/ui/icontrol.h"
#include "scl/ui/sclcontrolbitmap.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace scl {

class CFont;
class CImage;

class IProgressBar : public CControlBitmap {
public:
    std::int32_t m_orientation;
    tvl::base::CStringUtf8 m_textFormat;

    explicit IProgressBar(int orientation);
    ~IProgressBar() override;

    static IProgressBar* createInstance(WindowingSubsystem kind, int orientation);
    static int getImageCount(std::uint32_t flags) { return (flags & 0x4000) ? 1 : 2; }

    virtual void setOrientation(int orientation) { m_orientation = orientation; }
    virtual void setTextFormat(const tvl::base::CStringUtf8& format) { m_textFormat = format; }
    virtual void applySkin(IWindow* parent, const CPosition& position, const CFont& font, std::uint32_t flags,
                           int ctrlId);
    virtual int getMinimum() const = 0;
    virtual void setMinimum(int value) = 0;
    virtual int getMaximum() const = 0;
    virtual void setMaximum(int value) = 0;
    virtual int getValue() const = 0;
    virtual void setValue(int value) = 0;
    virtual bool isTextVisible() const = 0;
    virtual void setTextVisible(bool visible) = 0;

    void applySkin(IWindow* parent, const CPosition& position, const CFont& font, const CImage& background,
                   std::uint32_t flags, int ctrlId);
    int getOrientation() const { return m_orientation; }
    tvl::base::CStringUtf8 getTextFormat() const { return m_textFormat; }
    // The caption for the current value.
    tvl::base::CStringUtf8 captionText() const;
    // The filled part of `length` pixels for a value in a range; an empty
    // range fills nothing.
    static int filledLength(int minimum, int maximum, int value, int length);

protected:
    virtual void createControl(IWindow* parent, const CPosition& position, const CFont& font, std::uint32_t flags,
                               int ctrlId) = 0;
    IControl& barControl() const;
    bool barGetControlSize(CSize& size);
    // Set while a re-creation restored the range and value of the old object.
    bool m_restoredRange = false;
};

template <class B>
class CProgressBarImpl : public IProgressBar, public B {
public:
    explicit CProgressBarImpl(int orientation) : IProgressBar(orientation) {}
    ~CProgressBarImpl() override { B::destroy(); }

    TSavedParams saveParams(std::uint32_t flags) override {
        const bool live = B::isWindow();
        const int minimum = live ? getMinimum() : 0;
        const int maximum = live ? getMaximum() : 100;
        const int value = live ? getValue() : 0;
        const bool textVisible = live ? isTextVisible() : true;
        TSavedParams params = B::saveParams(flags);
        if (params.empty()) return params;
        params.emplace_back(minimum);
        params.emplace_back(maximum);
        params.emplace_back(value);
        params.emplace_back(textVisible);
        return params;
    }
    void postCreateControlAndRestoreParams(QObject* object, int ctrlId, TSavedParams& params) override {
        m_restoredRange = false;
        bool textVisible = false;
        int value = 0;
        int maximum = 100;
        int minimum = 0;
        const bool saved = !params.empty();
        if (saved) {
            textVisible = std::any_cast<bool>(params.back());
            params.pop_back();
            value = std::any_cast<int>(params.back());
            params.pop_back();
            maximum = std::any_cast<int>(params.back());
            params.pop_back();
            minimum = std::any_cast<int>(params.back());
            params.pop_back();
        }
        B::postCreateControlAndRestoreParams(object, ctrlId, params);
        if (!B::isWindow()) return;
        if (getMinimum() != minimum) setMinimum(minimum);
        if (getMaximum() != maximum) setMaximum(maximum);
        if (getValue() != value) setValue(value);
        if (isTextVisible() != textVisible) setTextVisible(textVisible);
        m_restoredRange = saved;
    }
    bool getControlSize(CSize& size) override { return barGetControlSize(size); }
    void updatePosition() override {
        B::updatePosition();
        fitImagesToPosition(m_images, B::m_position);
    }
};

}  // namespace scl
}  // namespace Poker
