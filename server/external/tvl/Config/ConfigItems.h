#pragma once

// The configuration items registry: binds configurable objects to names and
// element paths of one configuration document, configures them from it and
// saves them back into one document under the root element "config".

#include <vector>

#include "tvl/Config/Configurable.h"
#include "tvl/Core/StringUtf8.h"
#include "tvl/Xml/XmlFwd.h"

namespace tvl {
namespace base {
namespace config {

struct CConfigItem {
    CStringUtf8 name;        // shown in log lines and in the saved comment
    CStringUtf8 path;        // element path relative to the configuration's root
    IConfigurable* object;   // not owned
    bool reconfigurable;     // configured again by reconfigure()
    bool mandatory;          // the element must exist
};

class CConfigItems {
public:
    // The process-wide registry, created on first use.
    static CConfigItems& instance();

    void add(const CStringUtf8& name, const CStringUtf8& path, IConfigurable* object, bool reconfigurable,
             bool mandatory);
    // Removes the first item bound to `object`, if any.
    void remove(IConfigurable* object);

    // Configures every item from the configuration's root element, in
    // registration order; the first failure is logged and passed on.
    void configure(const xml::CXmlElem& root);
    // The same for the reconfigurable items only.
    void reconfigure(const xml::CXmlElem& root);

    // Writes the header and the whole configuration under "config".
    void save(xml::CXmlWriter& writer);
    // Saves into a file created with mode 0600 (or truncated when it exists).
    void saveToFile(const CStringUtf8& path);

    const std::vector<CConfigItem>& items() const noexcept { return m_items; }

private:
    void run(const xml::CXmlElem& root, bool reconfiguring);
    void configureItem(const CConfigItem& item, const xml::CXmlElem& root);

    std::vector<CConfigItem> m_items;
};

}  // namespace config
}  // namespace base
}  // namespace tvl
