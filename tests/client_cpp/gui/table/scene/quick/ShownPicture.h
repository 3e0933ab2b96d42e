#pragma once

// Which picture a scene item shows.

#include "scl/base/sclimage.h"
#include "scl/ui/quick/sclquickstatic.h"

namespace quickscenetest {

// Whether an item shows the picture (the same cell of the same drawing).
inline bool showsPicture(const Poker::scl::CQuickStatic* item, const Poker::scl::CImage& picture) {
    if (item == nullptr) return false;
    const Poker::scl::CImage* shown = item->currentImage();
    if (shown == nullptr || shown->isNull() || picture.isNull()) return false;
    if (shown->isVector() || picture.isVector()) {
        return shown->getSvgRenderer() == picture.getSvgRenderer() && shown->getPosition() == picture.getPosition() &&
               shown->size() == picture.size();
    }
    return shown->getPixmap().cacheKey() == picture.getPixmap().cacheKey();
}

}  // namespace quickscenetest
