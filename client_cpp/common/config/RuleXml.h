#pragma once

// Small readers shared by the loaders of the server-sent configuration and
// rule sets.

#include <cstring>

#include "tvl/Core/StringUtf8.h"
#include "tvl/Xml/Xml.h"

namespace Poker {
namespace rulexml {

// Whether the (non-null) element has that name, byte for byte; builds no text.
inline bool isNamed(const tvl::base::xml::CXmlElem& e, const char* name) { return std::strcmp(e->Value(), name) == 0; }

// The text of the element's attribute; the XML library's exceptions for a
// null element or a missing attribute pass through.
inline tvl::base::CStringUtf8 attrText(const tvl::base::xml::CXmlElem& e, const char* name) {
    return e.attribute(tvl::base::CStringUtf8(name)).text();
}

}  // namespace rulexml
}  // namespace Poker
