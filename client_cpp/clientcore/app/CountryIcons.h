#pragma once

// The table of country flags of a skin node (one flag per row of an image
// matrix) for the countries the room knows, the build's version texts and the
// text form of points and sizes used in debug texts.

#include <map>
#include <memory>

#include "scl/base/sclimage.h"
#include "scl/base/sclposition.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cdm {
class CCountriesStore;
}
namespace gui {
class CResLoader;
}

namespace cc {

class CCountryIcons {
public:
    // Loads at once; errors are logged, never raised.
    CCountryIcons(const gui::CResLoader& loader, const tvl::base::CStringUtf8& nodePath, cdm::CCountriesStore& countries);
    ~CCountryIcons();
    CCountryIcons(const CCountryIcons&) = delete;
    CCountryIcons& operator=(const CCountryIcons&) = delete;

    bool isEmpty() const { return m_icons.empty(); }
    bool contains(const tvl::base::CStringUtf8& code) const { return m_icons.count(code) != 0; }
    const std::map<tvl::base::CStringUtf8, std::shared_ptr<scl::CImage>>& getIcons() const { return m_icons; }
    std::shared_ptr<scl::CImage> getDefaultIcon() const { return m_defaultIcon; }
    // The icon of exactly that code, else the unknown country's icon (may be null).
    std::shared_ptr<scl::CImage> getIcon(const tvl::base::CStringUtf8& code) const;

    void load();

    std::map<tvl::base::CStringUtf8, std::shared_ptr<scl::CImage>> m_icons;
    std::shared_ptr<scl::CImage> m_defaultIcon;

private:
    const gui::CResLoader& m_loader;
    tvl::base::CStringUtf8 m_nodePath;
    cdm::CCountriesStore& m_countries;
};

const tvl::base::CStringUtf8& getClientVersion();
const tvl::base::CStringUtf8& getPlatformFullVersion();
const tvl::base::CStringUtf8& getPlatformVersion();

// "(x, y)" and "(width, height)".
tvl::base::CStringUtf8 pointToText(const scl::CPoint& point);
tvl::base::CStringUtf8 sizeToText(const scl::CSize& size);

}  // namespace cc
}  // namespace Poker
