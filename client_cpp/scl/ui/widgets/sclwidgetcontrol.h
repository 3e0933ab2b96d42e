#pragma once

// The common base of every control of the widget back end: the control
// interface over a widget window, with the tool tip written in the colour of
// the platform's tool-tip palette.

#include "scl/ui/icontrol.h"
#include "scl/ui/widgets/sclwidgetwindow.h"

namespace Poker {
namespace scl {

class CWidgetControl : public CControlImpl<CWidgetWindow> {
public:
    CWidgetControl();
    CWidgetControl(QObject* object, bool owns);
    ~CWidgetControl() override;

    tvl::base::CStringUtf8 getToolTip() const override;
    // The text is shown as plain text unless the window is marked as showing
    // the client's own rich text (setOwnRichText): tool tips often carry nicks
    // and table names.
    void setToolTip(const tvl::base::CStringUtf8& text) override;
};

}  // namespace scl
}  // namespace Poker
