// Parses arbitrary bytes as a mini configuration document and applies it.
// Nothing may crash; a load either completes or leaves the previous
// configuration exactly as it was.

#include <tinyxml.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/config/MiniConfig.h"
#include "common/config/ValueTextConverter.h"
#include "tvl/Core/Exception.h"
#include "tvl/Xml/Xml.h"

using namespace Poker;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        initValueTextConverters();
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    TiXmlDocument document;
    tvl::base::xml::CXmlElem root;
    try {
        root = tvl::base::xml::CXmlParser::parseText(document, tvl::base::CStringUtf8(text.c_str()));
    } catch (const tvl::base::EException&) {
        return 0;
    }
    CMiniConfig config;
    const auto seatsBefore = config.getUIntList(EMiniOption::TableAllowedSeats);
    try {
        config.configure(root, 42);
    } catch (const tvl::base::EException&) {
        if (config.miniConfigVersion() != 0 || config.getUIntList(EMiniOption::TableAllowedSeats) != seatsBefore)
            std::abort();
        return 0;
    }
    if (config.miniConfigVersion() != 42) std::abort();
    config.getEndpointUrl(tvl::base::CStringUtf8("webApiUrl"), false);
    config.getUIntValue(tvl::base::CStringUtf8("TablesListUpdateInterval"), 30);
    config.isTrustedUrl(tvl::base::CStringUtf8("https://a.example/"));
    return 0;
}
