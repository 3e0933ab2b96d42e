// The image operations of the resource data providers.

#include "gui/base/guiresdataprovider.h"
#include "scl/base/sclimage.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace gui {

bool CResFSDataProvider::loadImage(const CStringUtf8& name, scl::CImage& image) const {
    const CStringUtf8 full = getFullPath(name);
    if (!fileExists(full)) return false;
    return image.load(full, scl::CPosition());
}

bool CResFSDataProvider::getImageSize(const CStringUtf8& name, scl::CSize& size) const {
    const CStringUtf8 full = getFullPath(name);
    if (!fileExists(full)) {
        size = scl::CSize();
        return false;
    }
    size = scl::CImage::imageFileSize(full);
    return size.width > 0 && size.height > 0;
}

bool CResFSDataProviderWithNLS::loadImage(const CStringUtf8& name, scl::CImage& image) const {
    const CStringUtf8 tagged = getNLSFileName(name);
    if (CResFSDataProvider::loadImage(tagged, image)) return true;
    return tagged != name && CResFSDataProvider::loadImage(name, image);
}

bool CResFSDataProviderWithNLS::getImageSize(const CStringUtf8& name, scl::CSize& size) const {
    const CStringUtf8 tagged = getNLSFileName(name);
    if (CResFSDataProvider::getImageSize(tagged, size)) return true;
    return tagged != name && CResFSDataProvider::getImageSize(name, size);
}

}  // namespace gui
}  // namespace Poker
