#pragma once

// The widget noisy text: the core's picture of the text in a widget label,
// with noise dots in shades of the text colour.

#include "scl/ui/inoisygraphicstext.h"
#include "scl/ui/widgets/sclstatic.h"

namespace Poker {
namespace scl {

class CWidgetNoisyGraphicsText : public CNoisyGraphicsTextImpl<CWidgetStatic> {
public:
    CWidgetNoisyGraphicsText();
    ~CWidgetNoisyGraphicsText() override;

    // Reseeds rand with the time in whole seconds, so two pictures of one
    // second get the same dots, then draws ceil(W / 3) x ceil(H / 2) dots.
    void draw(CImage& image) override;
};

}  // namespace scl
}  // namespace Poker
