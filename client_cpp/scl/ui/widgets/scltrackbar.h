#pragma once

// The widget slider: a QtCustomSlider painting the track, the fill up to the
// handle's middle and the handle from the skin; clicks on the groove step by
// a page instead of jumping.

#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QSlider>

#include "scl/ui/itrackbar.h"
#include "scl/ui/widgets/sclwidgetcontrol.h"

namespace Poker {
namespace scl {

class CWidgetTrackBar : public CTrackBarImpl<CWidgetControl> {
public:
    explicit CWidgetTrackBar(ITrackBarEvents* events);
    ~CWidgetTrackBar() override;

    int getMinimum() const override;
    void setMinimum(int value) override;
    int getMaximum() const override;
    void setMaximum(int value) override;
    int getSingleStep() const override;
    void setSingleStep(int value) override;
    int getPageStep() const override;
    void setPageStep(int value) override;
    int getValue() const override;
    void setValue(int value) override;
    bool isSliderDown() const override;
    void setSliderDown(bool down) override;
    tvl::base::CStringUtf8 buildStyleSheet() const override;

protected:
    void createControl(IWindow* parent, const CPosition& position, std::uint32_t flags, int ctrlId) override;

private:
    QSlider* slider() const;
};

class CWidgetTrackBarProxyStyle : public QProxyStyle {
    Q_OBJECT
public:
    CWidgetTrackBarProxyStyle();
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    static CWidgetTrackBarProxyStyle* instance();
};

class QtCustomSlider : public QSlider {
    Q_OBJECT
public:
    QtCustomSlider(ITrackBar* owner, QWidget* parent);
    ~QtCustomSlider() override;
    void detachOwner() { m_owner = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void onValueChanged(int value);
    void onSliderReleased();

private:
    ITrackBar* m_owner;
};

}  // namespace scl
}  // namespace Poker
