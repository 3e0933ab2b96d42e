#include "scl/ui/widgets/sclnoisygraphicstext.h"

#include <cstdlib>
#include <ctime>

#include <QtGui/QColor>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

namespace Poker {
namespace scl {

CWidgetNoisyGraphicsText::CWidgetNoisyGraphicsText() = default;
CWidgetNoisyGraphicsText::~CWidgetNoisyGraphicsText() = default;

void CWidgetNoisyGraphicsText::draw(CImage& image) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    const int width = image.width();
    const int height = image.height();
    if (width <= 0 || height <= 0) return;
    const std::uint32_t colour = getFont().getColor();
    const double red = static_cast<double>(colour & 0xFF);
    const double green = static_cast<double>((colour >> 8) & 0xFF);
    const double blue = static_cast<double>((colour >> 16) & 0xFF);
    QPainter painter(&image.getPixmap());
    for (int x0 = 0; x0 < width; x0 += 3) {
        for (int y0 = 0; y0 < height; y0 += 2) {
            const int x = std::rand() % width;
            const int y = std::rand() % height;
            const int factor = std::rand() % 95 + 160;
            painter.setPen(QColor(static_cast<int>(red / 255.0 * factor), static_cast<int>(green / 255.0 * factor),
                                  static_cast<int>(blue / 255.0 * factor), 255));
            const QPoint point(x, y);
            painter.drawPoints(&point, 1);
        }
    }
}

}  // namespace scl
}  // namespace Poker
