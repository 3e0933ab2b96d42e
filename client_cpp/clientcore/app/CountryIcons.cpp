// Country flags cut from a skin picture, and the build's version texts.

#include "clientcore/app/CountryIcons.h"

#include <exception>
#include <string>
#include <vector>

#include "cdm/stores/CountriesStore.h"
#include "gui/base/guiresloader.h"
#include "scl/base/sclimagematrix.h"
#include "tvl/Logging/Logger.h"
#include "tvl/Xml/Xml.h"

namespace Poker {
namespace cc {

using tvl::base::CStringUtf8;

namespace detail_countryicons {

tvl::base::logging::CLogger& logger() {
    static tvl::base::logging::CLogger instance("CC.CountryIcons");
    return instance;
}

CStringUtf8 upper(const CStringUtf8& text) {
    std::string out(text.c_str(), text.size());
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return CStringUtf8(out.c_str());
}

const char* const kUnknownCountry = "??";

}  // namespace detail_countryicons

CCountryIcons::CCountryIcons(const gui::CResLoader& loader, const CStringUtf8& nodePath, cdm::CCountriesStore& countries)
    : m_loader(loader), m_nodePath(nodePath), m_countries(countries) {
    load();
}

CCountryIcons::~CCountryIcons() {
    m_icons.clear();
    m_defaultIcon.reset();
}

std::shared_ptr<scl::CImage> CCountryIcons::getIcon(const CStringUtf8& code) const {
    const auto it = m_icons.find(code);
    return it != m_icons.end() ? it->second : m_defaultIcon;
}

void CCountryIcons::load() {
    m_icons.clear();
    m_defaultIcon.reset();
    try {
        if (m_countries.isEmpty() || m_nodePath.empty() || !m_loader.hasNode(m_nodePath)) return;
        scl::CImageMatrix matrix;
        if (!m_loader.readImageMatrix(m_nodePath, matrix, CStringUtf8("icons"))) return;
        std::vector<tvl::base::xml::CXmlElem> rows;
        const CStringUtf8 rowsPath = m_nodePath + "/rows";
        if (m_loader.hasNode(rowsPath)) m_loader.getNode(rowsPath).children(CStringUtf8("row"), rows);
        std::int32_t counter = 0;
        for (const auto& row : rows) {
            if (!row.hasAttribute("code")) continue;
            const CStringUtf8 code = detail_countryicons::upper(row.attribute("code").text());
            const std::int32_t index = row.hasAttribute("idx") ? row.attribute("idx").text().toInt32() : counter;
            if (!m_countries.getCountryByKey(code).isoCode.empty()) {
                m_icons[code] = std::make_shared<scl::CImage>(matrix.imageAt(0, index));
            } else if (code == CStringUtf8(detail_countryicons::kUnknownCountry)) {
                m_defaultIcon = std::make_shared<scl::CImage>(matrix.imageAt(0, index));
            }
            ++counter;
        }
        TVL_LOG_INFO(detail_countryicons::logger(), CStringUtf8("Country Icons: loaded ") +
                                                        CStringUtf8(std::to_string(m_icons.size()).c_str()) + " items");
    } catch (const std::exception& error) {
        TVL_LOG_ERROR(detail_countryicons::logger(), CStringUtf8("Error loading Country Icons: ") + error.what());
    }
}

const CStringUtf8& getClientVersion() {
    static const CStringUtf8 text("1.0.0.100001");
    return text;
}

const CStringUtf8& getPlatformFullVersion() {
    static const CStringUtf8 text("1.0.0.1.100001");
    return text;
}

const CStringUtf8& getPlatformVersion() {
    static const CStringUtf8 text("1.0.0.1");
    return text;
}

CStringUtf8 pointToText(const scl::CPoint& point) {
    return tvl::base::formatArg(CStringUtf8("(%1, %2)"), point.x, point.y);
}

CStringUtf8 sizeToText(const scl::CSize& size) {
    return tvl::base::formatArg(CStringUtf8("(%1, %2)"), size.width, size.height);
}

}  // namespace cc
}  // namespace Poker
