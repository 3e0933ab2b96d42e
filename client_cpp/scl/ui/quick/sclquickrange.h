#pragma once

// The QML range controls: the track bar over a QtQuickSlider item and the
// progress bar over a QtQuickProgressBar item. Both map the integer range
// onto the real "from", "to" and "value" of Qt Quick Controls.

#include "scl/ui/iprogressbar.h"
#include "scl/ui/itrackbar.h"
#include "scl/ui/quick/sclquickcontrol.h"

namespace Poker {
namespace scl {

class CQuickTrackBar : public CTrackBarImpl<CQuickControl> {
public:
    explicit CQuickTrackBar(ITrackBarEvents* events);
    ~CQuickTrackBar() override;

    void applySkin(IWindow* parent, const CPosition& position, std::uint32_t flags, int ctrlId) override;
    using ITrackBar::applySkin;
    int getMinimum() const override;
    void setMinimum(int value) override;
    int getMaximum() const override;
    void setMaximum(int value) override;
    int getSingleStep() const override;
    void setSingleStep(int value) override;
    // The page step is the single step.
    int getPageStep() const override { return getSingleStep(); }
    void setPageStep(int value) override { setSingleStep(value); }
    int getValue() const override;
    void setValue(int value) override;
    bool isSliderDown() const override;
    void setSliderDown(bool down) override;
    void applyTextStyle() override;

protected:
    void createControl(IWindow* parent, const CPosition& position, std::uint32_t flags, int ctrlId) override;

private:
    int readRounded(const char* property) const;
    void writeReal(const char* property, int value);
};

class CQuickProgressBar : public CProgressBarImpl<CQuickControl> {
public:
    explicit CQuickProgressBar(int orientation);

    void setTextFormat(const tvl::base::CStringUtf8& format) override;
    void applySkin(IWindow* parent, const CPosition& position, const CFont& font, std::uint32_t flags,
                   int ctrlId) override;
    using IProgressBar::applySkin;
    int getMinimum() const override;
    void setMinimum(int value) override;
    int getMaximum() const override;
    void setMaximum(int value) override;
    int getValue() const override;
    void setValue(int value) override;
    bool isTextVisible() const override;
    void setTextVisible(bool visible) override;
    void applyTextStyle() override;
    // The text item shows the format with the value.
    void updateText();

protected:
    void createControl(IWindow* parent, const CPosition& position, const CFont& font, std::uint32_t flags,
                       int ctrlId) override;

private:
    int readTruncated(const char* property) const;
    void writeReal(const char* property, int value);
};

}  // namespace scl
}  // namespace Poker
