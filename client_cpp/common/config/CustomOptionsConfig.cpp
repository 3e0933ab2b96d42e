#include "common/config/CustomOptionsConfig.h"

#include <cstring>
#include <string>
#include <unordered_set>

#include "tvl/Core/Exception.h"
#include "tvl/Logging/Logger.h"
#include "tvl/Xml/Xml.h"

using tvl::base::CStringUtf8;
using tvl::base::xml::CXmlElem;
using tvl::base::xml::CXmlWriter;
using Poker::common::asciiLower;
using Poker::common::trimBlanks;

namespace Poker {

namespace {
tvl::base::logging::CLogger s_customOptionsLogger("Poker.CustomOptionsConfig");

bool isBlank(char c) { return c == '\t' || c == '\n' || c == '\v' || c == '\r' || c == ' '; }
}  // namespace

namespace common {

CStringUtf8 asciiLower(const CStringUtf8& text) {
    std::string bytes(text.begin(), text.end());
    for (char& c : bytes)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return CStringUtf8(bytes.data(), bytes.size());
}

CStringUtf8 trimBlanks(const CStringUtf8& text) {
    const char* b = text.begin();
    const char* e = text.end();
    while (b < e && isBlank(*b)) ++b;
    while (e > b && isBlank(e[-1])) --e;
    return CStringUtf8(b, static_cast<std::size_t>(e - b));
}

}  // namespace common

CCustomOptionsConfig::CCustomOptionsConfig(bool skin) : m_skin(skin) {}

void CCustomOptionsConfig::configure(const CXmlElem& element) {
    if (element.isNull()) throw tvl::base::xml::EXmlNullNode();
    CCustomOptionsConfig fresh(m_skin);
    for (CXmlElem child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const char* name = child->Value();
        if (std::strcmp(name, "option") == 0) {
            COption option;
            for (TiXmlAttribute* a = child->FirstAttribute(); a != nullptr; a = a->Next()) {
                const CStringUtf8 attrName(a->Name());
                const CStringUtf8 attrValue(a->Value());
                if (attrName == CStringUtf8("name")) option.name = attrValue;
                else if (attrName == CStringUtf8("value")) option.value = attrValue;
                else if (attrName == CStringUtf8("use-in-client")) option.useInClient = tvl::base::xml::CXmlAttribute(a).toBool();
                else if (!attrName.empty() && !attrValue.empty()) option.attributes.emplace_back(attrName, attrValue);
            }
            if (!option.name.empty() && !option.value.empty()) fresh.m_options.push_back(std::move(option));
        } else if (std::strcmp(name, "skin") == 0 && !m_skin) {
            CStringUtf8 skinName;
            for (const TiXmlAttribute* a = child->FirstAttribute(); a != nullptr; a = a->Next())
                if (std::strcmp(a->Name(), "name") == 0) skinName = CStringUtf8(a->Value());
            skinName = asciiLower(skinName);
            if (trimBlanks(skinName).empty()) continue;
            auto skin = std::make_shared<CCustomOptionsConfig>(true);
            skin->configure(child);
            fresh.m_skinsInOrder.emplace_back(skinName, *skin);
            fresh.m_skinsByName.emplace(skinName, skin);
        } else {
            TVL_LOG_WARN(s_customOptionsLogger, CStringUtf8("CCustomOptionsConfig::configure.Unknown node:") + name);
        }
    }
    if (!m_skin) {
        // Each skin sees its own options first, then every top-level option
        // whose name it does not define, in top-level order.
        for (auto& entry : fresh.m_skinsByName) {
            auto& list = entry.second->m_options;
            std::unordered_set<CStringUtf8> names;
            for (const COption& own : list) names.insert(own.name);
            for (const COption& option : fresh.m_options)
                if (names.insert(option.name).second) list.push_back(option);
        }
    }
    m_options = std::move(fresh.m_options);
    m_skinsByName = std::move(fresh.m_skinsByName);
    m_skinsInOrder = std::move(fresh.m_skinsInOrder);
}

void CCustomOptionsConfig::reset() { m_options.clear(); }

void CCustomOptionsConfig::save(CXmlWriter& writer) { writeOptions(writer, CStringUtf8(), false); }

void CCustomOptionsConfig::writeClientOptions(CXmlWriter& writer, const CStringUtf8& skinName) {
    writeOptions(writer, skinName, true);
}

void CCustomOptionsConfig::writeOptions(CXmlWriter& writer, const CStringUtf8& skinName, bool forClient) {
    if (forClient) writer.writeStartElement("custom-options");
    const CStringUtf8 skin = asciiLower(trimBlanks(skinName));
    const std::vector<COption>* list = &m_options;
    if (!skin.empty() && skin != CStringUtf8("default")) {
        const auto it = m_skinsByName.find(skin);
        if (it != m_skinsByName.end()) list = &it->second->m_options;
    }
    for (const COption& option : *list) {
        if (forClient && !option.useInClient) continue;
        writer.writeStartElement("option");
        writer.writeAttribute("name", option.name);
        writer.writeAttribute("value", option.value);
        for (const auto& attr : option.attributes) writer.writeAttribute(attr.first, attr.second);
        if (!forClient) writer.writeAttribute("use-in-client", option.useInClient ? "true" : "false");
        writer.writeEndElement();
    }
    if (skinName.empty() && !forClient) {
        for (auto& entry : m_skinsInOrder) {
            writer.writeStartElement("skin");
            writer.writeAttribute("name", entry.first);
            entry.second.writeOptions(writer, CStringUtf8(), false);
            writer.writeEndElement();
        }
    }
    if (forClient) writer.writeEndElement();
}

CStringUtf8 CCustomOptionsConfig::getValue(const CStringUtf8& name) const {
    for (const COption& option : m_options)
        if (option.name == name) return option.value;
    return CStringUtf8();
}

CStringUtf8 CCustomOptionsConfig::getAttribute(const CStringUtf8& name, const CStringUtf8& attr) const {
    for (const COption& option : m_options) {
        if (option.name != name) continue;
        for (const auto& a : option.attributes)
            if (a.first == attr) return a.second;
        return CStringUtf8();
    }
    return CStringUtf8();
}

std::int32_t CCustomOptionsConfig::getIntValue(const CStringUtf8& name, std::int32_t def) const {
    const CStringUtf8 text = getValue(name);
    return text.empty() ? def : text.toInt32();
}

std::int32_t CCustomOptionsConfig::getAttributeIntValue(const CStringUtf8& name, const CStringUtf8& attr,
                                                       std::int32_t def) const {
    const CStringUtf8 text = getAttribute(name, attr);
    return text.empty() ? def : text.toInt32();
}

void CCustomOptionsConfig::getSkinNames(std::set<CStringUtf8>& names) const {
    for (const auto& entry : m_skinsByName) names.insert(entry.first);
}

}  // namespace Poker
