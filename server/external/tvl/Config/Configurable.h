#pragma once

// An object configured from one XML element, returned to its built-in
// defaults, and saved back as XML.

#include "tvl/Xml/XmlFwd.h"

namespace tvl {
namespace base {
namespace config {

class IConfigurable {
public:
    virtual ~IConfigurable() = default;
    // Reads the settings from the object's own element.
    virtual void configure(const xml::CXmlElem& element) = 0;
    // Returns to the built-in settings.
    virtual void setDefaults() = 0;
    // Writes the settings as attributes and child elements of the writer's
    // current element, which is the object's own element, just opened.
    virtual void save(xml::CXmlWriter& writer) = 0;
};

}  // namespace config
}  // namespace base
}  // namespace tvl
