// Turning card items: fanned rows and seats whose cards lean.

#include <QPainter>
#include <QPixmap>
#include <QQuickItem>
#include <QVariant>

#include <algorithm>
#include <cmath>

#include "gui/table/scene/TableQuickSceneBase.h"
#include "scl/ui/quick/sclquickstatic.h"

namespace Poker {
namespace gui {

namespace {

// The QML image of an item: the animated one while it shows, else the still one.
QQuickItem* pictureChild(QQuickItem* item) {
    auto* animated = item->findChild<QQuickItem*>(QStringLiteral("animatedImage"));
    if (animated != nullptr && animated->isVisible()) return animated;
    return item->findChild<QQuickItem*>(QStringLiteral("staticImage"));
}

constexpr int kImageStretch = 0;
constexpr int kImagePad = 6;

}  // namespace

double CTableQuickSceneBase::fanStartAngle(std::size_t count, std::int32_t alignment, std::int32_t step) {
    if (count == 0) return 0.0;
    const double spread = static_cast<double>(step) * static_cast<double>(count - 1);
    if (alignment == 1) return -spread * 0.5;
    if (alignment == 2) return -spread;
    return 0.0;
}

std::int32_t CTableQuickSceneBase::hiddenCardsZ() const {
    if (m_graphicsData.m_topOnSeat) return 7110;
    return m_graphicsData.m_divideHidden ? 5500 : 6500;
}

const scl::CImage& CTableQuickSceneBase::markedImage(const scl::CImage& card) {
    const scl::CImage& mark = m_graphicsData.m_selectedCardMask;
    if (mark.isNull() || card.isNull()) return card;
    const qint64 key = card.getPixmap().cacheKey();
    auto it = m_markedImages.find(key);
    if (it != m_markedImages.end()) return it->second;
    QPixmap marked = card.getPixmap().copy();
    {
        QPainter painter(&marked);
        painter.drawPixmap(0, 0, mark.getPixmap());
    }
    scl::CImage made;
    made.setPixmap(marked);
    return m_markedImages.emplace(key, made).first->second;
}

void CTableQuickSceneBase::setItemRotation(double angle, scl::CQuickStatic* item, std::int32_t originOffset,
                                           QQuickItem::TransformOrigin origin) {
    if (item == nullptr || item->qItem() == nullptr) return;
    QQuickItem* quick = item->qItem();
    const double turn = std::fabs(angle);
    const bool rotated = angle != 0.0 && turn - 360.0 * std::floor(turn / 360.0) > 0.01;
    QQuickItem* picture = pictureChild(quick);
    QObject* anchors = picture != nullptr ? qvariant_cast<QObject*>(picture->property("anchors")) : nullptr;
    if (anchors != nullptr) {
        const bool centred = qvariant_cast<QQuickItem*>(anchors->property("centerIn")) != nullptr;
        if (rotated) {
            picture->setSmooth(true);
            picture->setAntialiasing(true);
            picture->setProperty("fillMode", kImagePad);
            anchors->setProperty("fill", QVariant::fromValue<QQuickItem*>(nullptr));
            anchors->setProperty("centerIn", QVariant::fromValue<QQuickItem*>(quick));
            const int width = static_cast<int>(quick->width());
            const int height = static_cast<int>(quick->height());
            const int side = std::max(width, height);
            const int left = static_cast<int>(quick->x());
            const int top = static_cast<int>(quick->y());
            quick->setPosition(QPointF(left - 2 * side + width / 2, top - 2 * side + height / 2));
            quick->setSize(QSizeF(4 * side, 4 * side));
        } else if (centred) {
            picture->setProperty("fillMode", kImageStretch);
            anchors->setProperty("centerIn", QVariant::fromValue<QQuickItem*>(nullptr));
            anchors->setProperty("fill", QVariant::fromValue<QQuickItem*>(quick));
            const scl::CPosition place = item->m_position;
            quick->setPosition(QPointF(place.x, place.y));
            quick->setSize(QSizeF(place.width, place.height));
        }
    }
    if (!rotated) {
        quick->setRotation(0.0);
        return;
    }
    if (originOffset == 0) {
        quick->setTransformOrigin(origin);
    } else {
        const double middle = std::floor(quick->width() * 0.5);
        double y = originOffset;
        if (origin == QQuickItem::Bottom) {
            y = originOffset + quick->height();
        } else if (origin == QQuickItem::Center) {
            y = originOffset + quick->height() * 0.5;
        }
        quick->setTransformOriginPoint(QPointF(middle, y));
    }
    quick->setRotation(angle);
}

}  // namespace gui
}  // namespace Poker
