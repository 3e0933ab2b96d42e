#pragma once

#include <tinyxml.h>

#include <memory>
#include <string>

#include "common/config/ValueTextConverter.h"
#include "tvl/Xml/Xml.h"

namespace configtest {

// A parsed document kept alive with its root element.
struct Doc {
    explicit Doc(const std::string& text) : document(new TiXmlDocument()) {
        root = tvl::base::xml::CXmlParser::parseText(*document, tvl::base::CStringUtf8(text.c_str()));
    }
    std::unique_ptr<TiXmlDocument> document;
    tvl::base::xml::CXmlElem root;
};

// The converters hold their built-in rows in every test. The player-rate
// converter has none: what a server loaded into it is dropped, so that one
// test's server texts do not reach the next test in the same program.
inline void builtInTexts() {
    Poker::initValueTextConverters();
    Poker::g_playerRateConverter.clear();
}

}  // namespace configtest
