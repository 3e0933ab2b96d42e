#pragma once

// The widget banner: its window object is the web host's banner widget, which
// shows the page in Qt WebEngine; the banner answers the host's questions.

#include "scl/ui/sclwebbanner.h"
#include "scl/ui/widgets/sclwidgetcontrol.h"

namespace Poker {
namespace scl {

class QtWebBannerWidget;

class CWidgetBanner : public CWebBanner<CWidgetControl> {
public:
    CWidgetBanner();
    ~CWidgetBanner() override;

    void applySkin(IWindow* parent, const CPosition& position, std::uint32_t flags, int ctrlId) override;
    tvl::base::CStringUtf8 buildStyleSheet() const override { return tvl::base::CStringUtf8(); }

protected:
    QtWebHost* webHost() const override;

private:
    QtWebBannerWidget* host() const;
};

}  // namespace scl
}  // namespace Poker
