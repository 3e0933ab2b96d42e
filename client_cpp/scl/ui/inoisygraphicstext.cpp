#include "scl/ui/inoisygraphicstext.h"

#include "scl/ui/istatic.h"
#include "scl/ui/widgets/sclnoisygraphicstext.h"

namespace Poker {
namespace scl {

INoisyGraphicsText::INoisyGraphicsText() = default;
INoisyGraphicsText::~INoisyGraphicsText() = default;

INoisyGraphicsText* INoisyGraphicsText::createInstance(WindowingSubsystem kind) {
    if (kind == WindowingSubsystem::wsWidgets) return new CWidgetNoisyGraphicsText();
    return nullptr;
}

void INoisyGraphicsText::renderImage() {
    IStatic& label = noisyLabel();
    label.m_images.clear();
    CImage image(m_background);
    if (image.isNull()) {
        const CPosition client = WIN(label).getPosition();
        image = CImage(client.width, client.height);
    }
    drawTo(image, CPosition(0, 0, image.width(), image.height(), 0, 0));
    label.m_images.loadImage(image, 1, 1);
    label.updateBitmap(0, 0);
    if (m_noise) {
        draw(image);
        label.m_images.loadImage(image, 1, 1);
        label.updateBitmap(0, 0);
    }
}

}  // namespace scl
}  // namespace Poker
