#pragma once

// The widget link label and the widget information tip, both over the widget
// label.

#include "scl/ui/ihyperlink.h"
#include "scl/ui/iinfotip.h"
#include "scl/ui/widgets/sclstatic.h"

namespace Poker {
namespace scl {

class CWidgetHyperLink : public CHyperLinkImpl<CWidgetStatic> {
public:
    explicit CWidgetHyperLink(IHyperLinkEvents* events);
    // The anchor style: the colour of the hover font while the pointer is over
    // the link, of the normal font otherwise.
    tvl::base::CStringUtf8 buildStyleSheet() const override;

protected:
    // The label shows the link as rich text and never opens it itself.
    void createControl(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& text,
                       const CFont& font, std::uint32_t flags, int ctrlId) override;
};

class CWidgetInfoTip : public CInfoTipImpl<CWidgetStatic> {
public:
    CWidgetInfoTip();
    // The font takes the platform's tool-tip text colour; the box keeps
    // margins of 5, 3, 9 and 7 pixels around the text.
    void applySkin(IWindow* parent, const CPosition& position, const tvl::base::CStringUtf8& text, const CFont& font,
                   std::uint32_t flags, int ctrlId) override;
};

}  // namespace scl
}  // namespace Poker
