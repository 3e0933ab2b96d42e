#include "tvl/Config/ConfigItems.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "tvl/Config/ConfigLogger.h"
#include "tvl/Files/File.h"
#include "tvl/Xml/Xml.h"

namespace tvl {
namespace base {
namespace config {

namespace {

// One element of the configuration being saved: a pure branch, or the
// element of one item's object.
struct CConfigNode {
    CStringUtf8 name;
    std::unique_ptr<CConfigNode> next;
    std::unique_ptr<CConfigNode> firstChild;
    IConfigurable* object = nullptr;
    CStringUtf8 itemName;

    explicit CConfigNode(const CStringUtf8& nodeName) : name(nodeName) {}

    ~CConfigNode() {
        // Unlink siblings iteratively so that a long list cannot exhaust the stack.
        std::unique_ptr<CConfigNode> sibling = std::move(next);
        while (sibling) sibling = std::move(sibling->next);
    }

    CConfigNode& childNamed(const CStringUtf8& childName) {
        std::unique_ptr<CConfigNode>* slot = &firstChild;
        while (*slot) {
            if ((*slot)->name == childName) return **slot;
            slot = &(*slot)->next;
        }
        slot->reset(new CConfigNode(childName));
        return **slot;
    }
};

// Binds `item` to `node`; one element holds one object at most.
void placeItem(CConfigNode& node, const CConfigItem& item) {
    if (node.object != nullptr) throw EConfigException("The duplicvated config paths detected");
    node.object = item.object;
    node.itemName = item.name;
}

// Places `item` at `path` (the rest of its path, beginning with "/") below `node`.
void insertItem(CConfigNode& node, const CStringUtf8& path, const CConfigItem& item) {
    if (path.empty() || *path.begin() != '/') throw EConfigException("Item path should start from '/'");
    const char* stepBegin = path.begin() + 1;
    const char* stepEnd = stepBegin;
    while (stepEnd < path.end() && *stepEnd != '/') ++stepEnd;
    const CStringUtf8 step(stepBegin, stepEnd);
    if (std::find(step.begin(), step.end(), '[') != step.end()) {
        throw EConfigException("Advanced paths (with []) not supported by save config");
    }
    if (step.empty()) {
        // "/" alone, or a final "/": the path names the node reached so far.
        if (stepEnd < path.end()) throw EConfigException("Item path should not hold an empty step");
        placeItem(node, item);
        return;
    }
    CConfigNode& child = node.childNamed(step);
    if (stepEnd < path.end()) {
        insertItem(child, CStringUtf8(stepEnd, path.end()), item);
        return;
    }
    placeItem(child, item);
}

void writeNode(CConfigNode& node, xml::CXmlWriter& writer) {
    if (node.object != nullptr) {
        if (node.firstChild) {
            throw EConfigException("Nested root objects not supported, create separate brach for each object");
        }
        writer.writeNewLine();
        if (!node.itemName.empty()) writer.writeComment("[ " + node.itemName + " ]");
        writer.writeStartElement(node.name);
        node.object->save(writer);
        writer.writeEndElement();
        return;
    }
    writer.writeStartElement(node.name);
    for (CConfigNode* child = node.firstChild.get(); child != nullptr; child = child->next.get()) {
        writeNode(*child, writer);
    }
    writer.writeEndElement();
}

}  // namespace

CConfigItems& CConfigItems::instance() {
    static CConfigItems items;
    return items;
}

void CConfigItems::add(const CStringUtf8& name, const CStringUtf8& path, IConfigurable* object, bool reconfigurable,
                       bool mandatory) {
    m_items.push_back(CConfigItem{name, path, object, reconfigurable, mandatory});
}

void CConfigItems::remove(IConfigurable* object) {
    auto it = std::find_if(m_items.begin(), m_items.end(),
                           [object](const CConfigItem& item) { return item.object == object; });
    if (it != m_items.end()) m_items.erase(it);
}

void CConfigItems::configureItem(const CConfigItem& item, const xml::CXmlElem& root) {
    try {
        if (!item.mandatory && !xml::CXmlParser::hasPath(root, item.path)) {
            TVL_LOG_WARN(configLogger(), "Configuring item '" + item.name + "' from " + item.path + " not found, use defaults");
            return;
        }
        TVL_LOG_INFO(configLogger(), "Configuring item '" + item.name + "' from " + item.path);
        const xml::CXmlElem element = root.childByPath(item.path);
        item.object->configure(element);
        TVL_LOG_INFO(configLogger(), "Configured item '" + item.name + "'");
    } catch (const std::exception& e) {
        TVL_LOG_ERROR(configLogger(), "Can't configure item '" + item.name + "' from " + item.path + " [" + e.what() + "]");
        throw;
    }
}

void CConfigItems::run(const xml::CXmlElem& root, bool reconfiguring) {
    TVL_LOG_INFO(configLogger(), reconfiguring ? "Reconfiguring started" : "Configuring started");
    for (const CConfigItem& item : m_items) {
        if (reconfiguring && !item.reconfigurable) continue;
        configureItem(item, root);
    }
    TVL_LOG_INFO(configLogger(), reconfiguring ? "Reconfiguring finished" : "Configuring finished");
}

void CConfigItems::configure(const xml::CXmlElem& root) { run(root, false); }

void CConfigItems::reconfigure(const xml::CXmlElem& root) { run(root, true); }

void CConfigItems::save(xml::CXmlWriter& writer) {
    CConfigNode root("config");
    for (const CConfigItem& item : m_items) insertItem(root, item.path, item);
    writer.writeHeader();
    writeNode(root, writer);
}

void CConfigItems::saveToFile(const CStringUtf8& path) {
    xml::CXmlWriter writer;
    writer.setFormat(true, ' ', 2);
    save(writer);
    CFile file(path, CFile::eWrite | CFile::eCreate | CFile::eTruncate, 0600);
    const CStringUtf8& output = writer.output();
    if (!output.empty()) file.write(output.c_str(), output.size());
    file.close();
}

}  // namespace config
}  // namespace base
}  // namespace tvl
