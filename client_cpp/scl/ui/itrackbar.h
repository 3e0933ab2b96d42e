#pragma once

// The slider of the toolkit: an integer value in a range, moved in single and
// page steps, drawn by the platform or from three skin images; the owner hears
// the user's changes and the release of the thumb.

#include <cstdint>

#include "scl/ui/icontrol.h"
#include "scl/ui/sclcontrolbitmap.h"

namespace Poker {
namespace scl {

class CImage;
class ITrackBar;

class ITrackBarEvents {
public:
    virtual void trackBarChanged(ITrackBar* trackBar, std::int32_t value) = 0;
    virtual void trackBarReleased(ITrackBar* trackBar);

protected:
    ~ITrackBarEvents() = default;
};

class ITrackBar : public CControlBitmap {
public:
    CImageMatrix m_thumbImages;
    CImageMatrix m_progressImages;
    bool m_vertical = false;
    ITrackBarEvents* m_eventProcessor;

    explicit ITrackBar(ITrackBarEvents* events);
    ~ITrackBar() override;

    static ITrackBar* createInstance(WindowingSubsystem kind, ITrackBarEvents* events);
    static int thumbImageCount(std::uint32_t flags) { return (flags & 0x8) ? 2 : 1; }

    virtual void applySkin(IWindow* parent, const CPosition& position, std::uint32_t flags, int ctrlId);
    virtual int getMinimum() const = 0;
    virtual void setMinimum(int value) = 0;
    virtual int getMaximum() const = 0;
    virtual void setMaximum(int value) = 0;
    virtual int getSingleStep() const = 0;
    virtual void setSingleStep(int value) = 0;
    virtual int getPageStep() const = 0;
    virtual void setPageStep(int value) = 0;
    virtual int getValue() const = 0;
    virtual void setValue(int value) = 0;
    virtual bool isSliderDown() const = 0;
    virtual void setSliderDown(bool down) = 0;

    void applySkin(IWindow* parent, const CPosition& position, const CImage& background, const CImage& thumb,
                   std::uint32_t flags, int ctrlId);
    void notifyChanged(std::int32_t value);
    void notifyReleased();

protected:
    virtual void createControl(IWindow* parent, const CPosition& position, std::uint32_t flags, int ctrlId) = 0;
    IControl& barControl() const;
    bool barGetControlSize(CSize& size);
};

template <class B>
class CTrackBarImpl : public ITrackBar, public B {
public:
    explicit CTrackBarImpl(ITrackBarEvents* events) : ITrackBar(events) {}

    unsigned hitTest() const override {
        unsigned result = B::hitTest();
        if (isSliderDown()) result |= htPressed;
        return result;
    }
    TSavedParams saveParams(std::uint32_t flags) override {
        const bool valid = B::isWindow();
        const int minimum = valid ? getMinimum() : 0;
        const int maximum = valid ? getMaximum() : 0;
        const int single = valid ? getSingleStep() : 0;
        const int page = valid ? getPageStep() : 0;
        const int value = valid ? getValue() : 0;
        TSavedParams params = B::saveParams(flags);
        if (params.empty()) return params;
        params.emplace_front(valid);
        params.emplace_front(minimum);
        params.emplace_front(maximum);
        params.emplace_front(single);
        params.emplace_front(page);
        params.emplace_front(value);
        return params;
    }
    void postCreateControlAndRestoreParams(QObject* object, int ctrlId, TSavedParams& params) override {
        if (params.empty()) {
            B::postCreateControlAndRestoreParams(object, ctrlId, params);
            return;
        }
        const int value = B::template takeFrontSavedParam<int>(params);
        const int page = B::template takeFrontSavedParam<int>(params);
        const int single = B::template takeFrontSavedParam<int>(params);
        const int maximum = B::template takeFrontSavedParam<int>(params);
        const int minimum = B::template takeFrontSavedParam<int>(params);
        const bool valid = B::template takeFrontSavedParam<bool>(params);
        B::postCreateControlAndRestoreParams(object, ctrlId, params);
        if (!valid) return;
        if (getMinimum() != minimum) setMinimum(minimum);
        if (getMaximum() != maximum) setMaximum(maximum);
        if (getValue() != value) setValue(value);
        if (getPageStep() != page) setPageStep(page);
        if (getSingleStep() != single) setSingleStep(single);
    }
    bool getControlSize(CSize& size) override { return barGetControlSize(size); }
    void updatePosition() override {
        B::updatePosition();
        fitImagesToPosition(m_images, B::m_position);
    }
};

}  // namespace scl
}  // namespace Poker
