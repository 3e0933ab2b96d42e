#pragma once

// The widget progress bar: a QtCustomProgressBar that paints the skin's
// background, the fill cropped to the value and the caption.

#include <QtWidgets/QProgressBar>

#include "scl/ui/iprogressbar.h"
#include "scl/ui/widgets/sclwidgetcontrol.h"

namespace Poker {
namespace scl {

class CWidgetProgressBar : public CProgressBarImpl<CWidgetControl> {
public:
    explicit CWidgetProgressBar(int orientation);
    ~CWidgetProgressBar() override;

    void setOrientation(int orientation) override;
    void setTextFormat(const tvl::base::CStringUtf8& format) override;
    int getMinimum() const override;
    void setMinimum(int value) override;
    int getMaximum() const override;
    void setMaximum(int value) override;
    int getValue() const override;
    void setValue(int value) override;
    bool isTextVisible() const override;
    void setTextVisible(bool visible) override;

protected:
    void createControl(IWindow* parent, const CPosition& position, const CFont& font, std::uint32_t flags,
                       int ctrlId) override;

private:
    QProgressBar* bar() const;
};

class QtCustomProgressBar : public QProgressBar {
    Q_OBJECT
public:
    QtCustomProgressBar(IProgressBar* owner, QWidget* parent);
    void detachOwner() { m_owner = nullptr; }
    // The filled rectangle of the area for the bar's state.
    QRect filledRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IProgressBar* m_owner;
};

}  // namespace scl
}  // namespace Poker
