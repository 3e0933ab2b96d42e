// The logging manager as a configurable object: the `logging` element declares
// the appenders and the logger entries; configuring builds them and binds
// every registered logger, saving writes the same vocabulary back.

#include <tinyxml.h>

#include "tvl/Logging/LoggingManager.h"
#include "tvl/Xml/Xml.h"

namespace tvl {
namespace base {
namespace logging {

const char* const CLoggingManager::kDefaultConfiguration =
    "<logging appenders=\"main\" level=\"info\">  <appender name=\"main\" type=\"console\"/></logging>";

void CLoggerEntry::save(xml::CXmlWriter& writer) const
{
    CStringUtf8 joined;
    for (std::size_t i = 0; i < m_appenders.size(); ++i) {
        if (i != 0) joined += ", ";
        joined += m_appenders[i];
    }
    writer.writeAttribute("prefix", m_prefix);
    writer.writeAttribute("appenders", joined);
    writer.writeAttribute("level", levelConfigWord(m_level));
}

std::uint32_t CLoggingManager::parseLevel(const CStringUtf8& word)
{
    for (std::uint32_t level = LEVEL_DEBUG; level <= LEVEL_NONE; ++level) {
        if (word == CStringUtf8(levelConfigWord(level))) return level;
    }
    CStringUtf8 message("Unknown logging level name: '");
    message += word;
    message += "'";
    throw ELoggingException(message);
}

std::vector<CStringUtf8> CLoggingManager::splitAppenderNames(const CStringUtf8& text)
{
    std::vector<CStringUtf8> names;
    for (const CStringUtf8& piece : text.split(",")) {
        CStringUtf8 name = piece.trimmed();
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

void CLoggingManager::configure(const xml::CXmlElem& element)
{
    CMutexLocker lock(m_lock);
    resetBindings();
    configureAppenders(element);
    configureLoggers(element);
    bindLoggers();
}

void CLoggingManager::setDefaults()
{
    TiXmlDocument document;
    const xml::CXmlElem root = xml::CXmlParser::parseText(document, kDefaultConfiguration);
    configure(root);
}

void CLoggingManager::configureAppenders(const xml::CXmlElem& element)
{
    CMutexLocker lock(m_lock);
    deleteAppenders();
    if (element.isNull()) throw xml::EXmlNullNode();
    for (xml::CXmlElem child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.name() == CStringUtf8("appender")) createAppender(child);
    }
}

void CLoggingManager::createAppender(const xml::CXmlElem& element)
{
    CMutexLocker lock(m_lock);
    const CStringUtf8 name = element.attribute("name").text();
    if (m_appenders.count(name) != 0) {
        CStringUtf8 message("Appender with name:");
        message += name;
        message += " already exists.";
        throw ELoggingException(message);
    }
    const CStringUtf8 type = element.attribute("type").text();
    auto factory = m_factories.find(type);
    if (factory == m_factories.end()) {
        CStringUtf8 message("Unknown appender type: '");
        message += type;
        message += "'";
        throw ELoggingException(message);
    }
    const std::uint32_t level =
        element.hasAttribute("level") ? parseLevel(element.attribute("level").text()) : LEVEL_DEBUG;

    std::unique_ptr<IAppender> appender(factory->second->create(name, level, m_baseFolder));
    appender->configure(element);
    IAppender* created = appender.get();
    m_appenders.emplace(name, std::make_pair(type, std::move(appender)));

    // Lines logged before the configuration go to the first appender created.
    if (!m_startupBuffer.isEmpty()) {
        const CStringUtf8 text = m_startupBuffer.getText();
        created->append(text.c_str(), text.size());
        m_startupBuffer.clear();
    }
}

void CLoggingManager::configureLoggers(const xml::CXmlElem& element)
{
    CMutexLocker lock(m_lock);
    deleteEntries();
    const std::vector<CStringUtf8> appenders = splitAppenderNames(element.attribute("appenders").text());
    const std::uint32_t level = parseLevel(element.attribute("level").text());
    m_entries.emplace_back(new CLoggerEntry(CStringUtf8(), appenders, level));
    for (xml::CXmlElem child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.name() == CStringUtf8("logger")) addLoggerEntry(child);
    }
}

void CLoggingManager::addLoggerEntry(const xml::CXmlElem& element)
{
    CMutexLocker lock(m_lock);
    const CStringUtf8 prefix = element.attribute("prefix").text();
    for (const auto& entry : m_entries) {
        if (entry->getPrefix() == prefix) {
            CStringUtf8 message("Logger entry with name: '");
            message += prefix;
            message += "' already exists.";
            throw ELoggingException(message);
        }
    }
    const std::vector<CStringUtf8> appenders = splitAppenderNames(element.attribute("appenders").text());
    const std::uint32_t level = parseLevel(element.attribute("level").text());
    m_entries.emplace_back(new CLoggerEntry(prefix, appenders, level));
}

void CLoggingManager::bindLoggers()
{
    CMutexLocker lock(m_lock);
    for (CLogger* logger : m_loggers) {
        const CLoggerEntry* chosen = nullptr;
        for (const auto& entry : m_entries) {
            if (!logger->getName().startsWith(entry->getPrefix())) continue;
            if (chosen == nullptr || entry->getPrefix().size() > chosen->getPrefix().size()) chosen = entry.get();
        }
        if (chosen == nullptr) continue;  // only before any configuration: no root entry yet

        std::vector<IAppender*> bound;
        for (const CStringUtf8& name : chosen->getAppenders()) {
            auto found = m_appenders.find(name);
            if (found == m_appenders.end()) {
                CStringUtf8 message("Cannot find appender '");
                message += name;
                message += "' for logger '";
                message += logger->getName();
                message += "'";
                throw ELoggingException(message);
            }
            bound.push_back(found->second.second.get());
        }
        logger->setLevel(chosen->getLevel());
        m_bindings[logger] = std::move(bound);
    }
}

void CLoggingManager::save(xml::CXmlWriter& writer)
{
    CMutexLocker lock(m_lock);
    // Before any configuration there is no root entry to write.
    m_entries.at(0)->save(writer);
    for (const auto& item : m_appenders) {
        const IAppender& appender = *item.second.second;
        writer.writeStartElement("appender");
        writer.writeAttribute("name", appender.getName());
        writer.writeAttribute("type", item.second.first);
        if (appender.getLevel() != LEVEL_DEBUG) writer.writeAttribute("level", levelConfigWord(appender.getLevel()));
        item.second.second->save(writer);
        writer.writeEndElement();
    }
    for (std::size_t i = 1; i < m_entries.size(); ++i) {
        writer.writeStartElement("logger");
        m_entries[i]->save(writer);
        writer.writeEndElement();
    }
}

}  // namespace logging
}  // namespace base
}  // namespace tvl
