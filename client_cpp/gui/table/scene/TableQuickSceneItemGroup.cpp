#include "gui/table/scene/TableQuickSceneItemGroup.h"

#include <QMetaObject>
#include <QPixmap>
#include <QPointF>
#include <QQuickItem>
#include <QVariant>
#include <QVector3D>

#include <cmath>

#include "scl/base/sclfont.h"
#include "scl/ui/icontrol.h"
#include "scl/ui/quick/sclquickstatic.h"

namespace Poker {
namespace gui {

namespace {

const char kKeySeparator = '\r';

scl::CPosition imagePlace(const scl::CImageWithPoint& image) {
    scl::CPosition place(image.getPoint().x, image.getPoint().y, image.width(), image.height(), 0, 0);
    place.widthSet = true;
    place.heightSet = true;
    return place;
}

// Plain pixmaps with one cache key are the same picture; so are pictures
// drawn by one SVG renderer at one size from one part of it (the skins draw
// most pictures from SVG, and a redraw must not load them again).
bool samePicture(const scl::CImage* shown, const scl::CImage& fresh) {
    if (shown == nullptr || shown->isNull() || fresh.isNull()) return false;
    if (shown->isAnimated() || fresh.isAnimated()) return false;
    if (shown->isVector() || fresh.isVector()) {
        return shown->getSvgRenderer() == fresh.getSvgRenderer() && shown->size() == fresh.size() &&
               shown->getPosition() == fresh.getPosition() && shown->getOpacity() == fresh.getOpacity() &&
               shown->getBrightness() == fresh.getBrightness();
    }
    return shown->getPixmap().cacheKey() == fresh.getPixmap().cacheKey() && shown->width() == fresh.width() &&
           shown->height() == fresh.height();
}

// An animation moves the item itself; the control still holds the place it
// was given, so a redraw compares the item's own position too.
bool movedAway(const scl::CQuickStatic* control, const scl::CPosition& place) {
    const QQuickItem* item = control->qItem();
    if (item == nullptr) return false;
    const scl::CPoint topLeft = place.topLeft();
    return item->x() != topLeft.x || item->y() != topLeft.y;
}

bool sameFont(const scl::CFont& a, const scl::CFont& b) {
    return a.getFace() == b.getFace() && a.getSize() == b.getSize() && a.isBold() == b.isBold() &&
           a.isItalic() == b.isItalic() && a.isUnderline() == b.isUnderline() && a.getColor() == b.getColor() &&
           a.getShadowBlurRadius() == b.getShadowBlurRadius() && a.getShadowColor() == b.getShadowColor() &&
           a.getShadowOffset() == b.getShadowOffset();
}

std::string plain(const tvl::base::CStringUtf8& text) { return std::string(text.c_str(), text.size()); }

QObject* callScene(QObject* scene, const char* function, const QVariant& a = QVariant(),
                   const QVariant& b = QVariant()) {
    if (scene == nullptr) return nullptr;
    QVariant result;
    bool ok = false;
    if (!a.isValid()) {
        ok = QMetaObject::invokeMethod(scene, function, Qt::DirectConnection, Q_RETURN_ARG(QVariant, result));
    } else if (!b.isValid()) {
        ok = QMetaObject::invokeMethod(scene, function, Qt::DirectConnection, Q_RETURN_ARG(QVariant, result),
                                      Q_ARG(QVariant, a));
    } else {
        ok = QMetaObject::invokeMethod(scene, function, Qt::DirectConnection, Q_RETURN_ARG(QVariant, result),
                                      Q_ARG(QVariant, a), Q_ARG(QVariant, b));
    }
    return ok ? result.value<QObject*>() : nullptr;
}

}  // namespace

CTableQuickSceneItemGroup::CTableQuickSceneItemGroup(scl::CQuickWindow* parent, QObject* scene)
    : m_parent(parent), m_scene(scene) {
    m_items.max_load_factor(1.0F);
}

CTableQuickSceneItemGroup::~CTableQuickSceneItemGroup() { clearItems(); }

tvl::base::CStringUtf8 CTableQuickSceneItemGroup::makeKey(const CStringUtf8& name, const CStringUtf8& index) {
    CStringUtf8 key = name;
    key += CStringUtf8("\r");
    key += index;
    return key;
}

QQuickItem* CTableQuickSceneItemGroup::itemOf(const scl::CQuickWindow* control) {
    return control == nullptr ? nullptr : control->qItem();
}

scl::CGraphicsText CTableQuickSceneItemGroup::moved(const scl::CGraphicsText& text, const scl::CPoint& offset) {
    scl::CGraphicsText copy(text);
    scl::CPosition place = copy.m_position;
    place.x += offset.x;
    place.y += offset.y;
    copy.m_position = place;
    scl::CPosition original = copy.m_originalPosition;
    original.x += offset.x;
    original.y += offset.y;
    copy.m_originalPosition = original;
    return copy;
}

scl::CQuickStatic* CTableQuickSceneItemGroup::find(const CStringUtf8& key) const {
    const auto it = m_items.find(key);
    return it == m_items.end() ? nullptr : it->second.control.get();
}

void CTableQuickSceneItemGroup::remove(const CStringUtf8& key) { m_items.erase(key); }

scl::CQuickStatic* CTableQuickSceneItemGroup::createText(const CStringUtf8& key, const scl::CGraphicsText& text) {
    remove(key);
    auto control = std::make_unique<scl::CQuickStatic>();
    control->applySkin(m_parent, text.m_position, text.getText(), text.getFont(), 0, 0);
    control->setAdjustFont(text.isAdjustFont());
    ++m_created;
    CItem& item = m_items[key];
    item.control = std::move(control);
    return item.control.get();
}

scl::CQuickStatic* CTableQuickSceneItemGroup::createImage(const CStringUtf8& key, const scl::CImageWithPoint& image,
                                                          std::uint8_t opacity) {
    remove(key);
    auto control = std::make_unique<scl::CQuickStatic>();
    control->applySkin(image, m_parent, imagePlace(image), CStringUtf8(), scl::CFont(), 0, 0);
    ++m_created;
    ++m_loadedPictures;
    CItem& item = m_items[key];
    item.control = std::move(control);
    item.opacity = opacity / 255.0;
    return item.control.get();
}

scl::CQuickStatic* CTableQuickSceneItemGroup::updateText(const CStringUtf8& key, const scl::CGraphicsText& text,
                                                         std::int32_t z) {
    const scl::CPosition& place = text.m_position;
    if (text.getText().empty() || place.width < 1 || place.height <= 0) {
        remove(key);
        return nullptr;
    }
    scl::CQuickStatic* control = find(key);
    if (control != nullptr) {
        CStringUtf8 shown;
        control->getText(shown);
        // Only what changed is set again: a redraw of the same text is free.
        if (!sameFont(control->getFont(), text.getFont())) control->setFont(text.getFont());
        if (!(control->m_position == place) || movedAway(control, place)) {
            static_cast<scl::IControl&>(*control).setPosition(place);
        }
        if (shown != text.getText()) control->setText(text.getText());
    } else {
        control = createText(key, text);
    }
    if (z != kKeepZ && control->qItem() != nullptr) control->qItem()->setZ(z);
    return control;
}

scl::CQuickStatic* CTableQuickSceneItemGroup::updateImage(const CStringUtf8& key, const scl::CImageWithPoint& image,
                                                          const CStringUtf8& tag, std::int32_t z,
                                                          std::uint8_t opacity) {
    if (image.isNull()) {
        remove(key);
        return nullptr;
    }
    auto it = m_items.find(key);
    if (it != m_items.end() && it->second.tag == tag) {
        scl::CQuickStatic* control = it->second.control.get();
        const scl::CPosition place = imagePlace(image);
        if (!samePicture(control->currentImage(), image)) {
            control->m_images.loadImage(image, 1, 1);
            ++m_loadedPictures;
            static_cast<scl::IControl&>(*control).setPosition(place);
            control->refresh();
        } else if (!(control->m_position == place) || movedAway(control, place)) {
            static_cast<scl::IControl&>(*control).setPosition(place);
        }
    } else {
        if (it != m_items.end()) m_items.erase(it);
        createImage(key, image, opacity);
        it = m_items.find(key);
        it->second.tag = tag;
    }
    CItem& item = it->second;
    QQuickItem* quick = item.control->qItem();
    if (quick != nullptr) {
        if (z != kKeepZ) quick->setZ(z);
        item.opacity = opacity / 255.0;
        quick->setOpacity(item.opacity);
    }
    return item.control.get();
}

void CTableQuickSceneItemGroup::clearItems() { m_items.clear(); }

std::vector<CTableQuickSceneItemGroup::CEntry> CTableQuickSceneItemGroup::itemList() const {
    std::vector<CEntry> list;
    list.reserve(m_items.size());
    for (const auto& entry : m_items) {
        const std::string key = plain(entry.first);
        const std::size_t cut = key.find(kKeySeparator);
        const std::string name = key.substr(0, cut);
        const std::string index = cut == std::string::npos ? std::string() : key.substr(cut + 1);
        list.push_back(CEntry{CStringUtf8(name.c_str(), name.size()), CStringUtf8(index.c_str(), index.size()),
                              entry.second.control.get()});
    }
    return list;
}

std::vector<scl::CQuickStatic*> CTableQuickSceneItemGroup::itemsWithName(const CStringUtf8& name) const {
    const CStringUtf8 prefix = makeKey(name, CStringUtf8());
    std::vector<scl::CQuickStatic*> found;
    for (const auto& entry : m_items) {
        if (entry.first.startsWith(prefix)) found.push_back(entry.second.control.get());
    }
    return found;
}

void CTableQuickSceneItemGroup::removeItemsWithName(const CStringUtf8& name) {
    const CStringUtf8 prefix = makeKey(name, CStringUtf8());
    for (auto it = m_items.begin(); it != m_items.end();) {
        if (it->first.startsWith(prefix)) {
            it = m_items.erase(it);
        } else {
            ++it;
        }
    }
}

double CTableQuickSceneItemGroup::itemOpacity(const scl::CQuickStatic* control) const {
    for (const auto& entry : m_items) {
        if (entry.second.control.get() == control) return entry.second.opacity;
    }
    return -1.0;
}

void CTableQuickSceneItemGroup::applyItemScaling(scl::CQuickWindow* control, const scl::CSize& referenceSize,
                                                 const scl::CSize& targetSize) {
    QQuickItem* item = itemOf(control);
    if (item == nullptr) return;
    if (referenceSize.width <= 0 || referenceSize.height <= 0 || referenceSize == targetSize) {
        resetItemScaling(control);
        return;
    }
    const double sx = static_cast<double>(targetSize.width) / referenceSize.width;
    const double sy = static_cast<double>(targetSize.height) / referenceSize.height;
    const scl::CPosition place = control->getPosition();
    if (std::fabs(sx - sy) <= 0.01) {
        // A Scale transform of an earlier size would scale a second time.
        callScene(m_scene, "resetItemScalingTransform", QVariant::fromValue<QObject*>(item));
        item->setTransformOrigin(QQuickItem::TopLeft);
        item->setTransformOriginPoint(QPointF(-place.left(), -place.top()));
        item->setScale(sx);
        return;
    }
    QObject* scale = callScene(m_scene, "createScale");
    if (scale == nullptr) return;
    // Likewise the item's own uniform scale of an earlier size.
    item->setScale(1.0);
    scale->setProperty("xScale", sx);
    scale->setProperty("yScale", sy);
    scale->setProperty("origin", QVariant::fromValue(QVector3D(-place.left(), -place.top(), 0)));
    callScene(m_scene, "addItemTransform", QVariant::fromValue<QObject*>(item), QVariant::fromValue(scale));
}

void CTableQuickSceneItemGroup::resetItemScaling(scl::CQuickWindow* control) {
    QQuickItem* item = itemOf(control);
    if (item == nullptr) return;
    item->setScale(1.0);
    item->setTransformOriginPoint(QPointF(0, 0));
    item->setTransformOrigin(QQuickItem::Center);
    callScene(m_scene, "resetItemScalingTransform", QVariant::fromValue<QObject*>(item));
}

}  // namespace gui
}  // namespace Poker
