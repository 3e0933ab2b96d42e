#pragma once

// The QML banner: its window object is the web host's Qt Quick container,
// which keeps the WebEngine views over the item; the banner answers the
// host's questions. It has no QML component of its own.

#include "scl/ui/quick/sclquickcontrol.h"
#include "scl/ui/sclwebbanner.h"

namespace Poker {
namespace scl {

class QtQuickWebBannerItem;

class CQuickBanner : public CWebBanner<CQuickControl> {
public:
    CQuickBanner();
    ~CQuickBanner() override;

    void applySkin(IWindow* parent, const CPosition& position, std::uint32_t flags, int ctrlId) override;

protected:
    QtWebHost* webHost() const override;

private:
    QtQuickWebBannerItem* host() const;
};

}  // namespace scl
}  // namespace Poker
