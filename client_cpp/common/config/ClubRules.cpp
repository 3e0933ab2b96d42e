#include "common/config/ClubRules.h"

#include <set>

#include "common/config/RuleXml.h"
#include "common/config/ValueTextConverter.h"
#include "tvl/Core/Exception.h"
#include "tvl/Logging/Logger.h"

using tvl::base::CStringUtf8;
using tvl::base::xml::CXmlElem;
using tvl::base::xml::CXmlWriter;
using Poker::rulexml::attrText;
using Poker::rulexml::isNamed;

namespace Poker {

namespace {

tvl::base::logging::CLogger s_autoResumeLogger("Poker.Config.ClubTableAutoResumeConfig");

std::uint32_t attrUInt32(const CXmlElem& e, const char* name) { return e.attribute(CStringUtf8(name)).asUInt32(); }

}  // namespace

// ---------------------------------------------------------------------------
// Club table auto-resume

CClubTableAutoResumeConfig::CClubTableAutoResumeConfig() = default;

void CClubTableAutoResumeConfig::reset() {
    m_autoResumeNumPlayers[{2, 2}] = {2};
    m_autoResumeNumPlayers[{3, 3}] = {2, 3};
    m_autoResumeNumPlayers[{4, 6}] = {2, 3, 4, 5};
    m_autoResumeNumPlayers[{7, 10}] = {2, 3, 4, 5, 6};
}

void CClubTableAutoResumeConfig::configure(const CXmlElem& element) {
    m_autoResumeNumPlayers.clear();
    if (element.isNull()) throw tvl::base::xml::EXmlNullNode();
    for (CXmlElem players = element.firstChildElement(); !players.isNull(); players = players.nextSiblingElement()) {
        if (!isNamed(players, "players")) continue;
        const std::uint32_t from = attrUInt32(players, "from");
        const std::uint32_t to = attrUInt32(players, "to");
        if (from < 2) throw tvl::base::ELogicError("From value must be greater or equal than 2");
        if (from > to) throw tvl::base::ELogicError("From value must be less or equal than to value");
        std::vector<std::uint64_t> counts;
        for (CXmlElem r = players.firstChildElement(); !r.isNull(); r = r.nextSiblingElement())
            if (isNamed(r, "resume")) counts.push_back(attrUInt32(r, "value"));
        m_autoResumeNumPlayers[{from, to}] = std::move(counts);
    }
}

void CClubTableAutoResumeConfig::writeXml(CXmlWriter& writer, bool withRoot) {
    if (withRoot) writer.writeStartElement("club-table-auto-resume-num-players");
    for (const auto& entry : m_autoResumeNumPlayers) {
        writer.writeStartElement("players");
        writer.writeAttribute("from", CStringUtf8::fromUInt32(static_cast<std::uint32_t>(entry.first.first)));
        writer.writeAttribute("to", CStringUtf8::fromUInt32(static_cast<std::uint32_t>(entry.first.second)));
        for (std::uint64_t count : entry.second) {
            writer.writeStartElement("resume");
            writer.writeAttribute("value", CStringUtf8::fromUInt32(static_cast<std::uint32_t>(count)));
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    if (withRoot) writer.writeEndElement();
}

// ---------------------------------------------------------------------------
// Club transfer options

void CClubTransferOptionsConfig::configure(const CXmlElem& element) {
    m_options.clear();
    if (element.isNull()) throw tvl::base::xml::EXmlNullNode();
    std::set<std::uint8_t> transfers;
    std::set<std::uint8_t> claimBacks;
    for (CXmlElem c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        if (!isNamed(c, "option-entry")) continue;
        COption option;
        option.optionType =
            static_cast<std::uint8_t>(g_clubTransferOptionConverter.findByKey(attrText(c, "option-type")).value);
        option.direction =
            static_cast<std::uint8_t>(g_clubTransferDirectionConverter.findByKey(attrText(c, "direction")).value);
        if (option.direction == 'A' && !transfers.insert(option.optionType).second)
            throw tvl::base::ELogicError("club transfer options can not repeated");
        if (option.direction == 'C' && !claimBacks.insert(option.optionType).second)
            throw tvl::base::ELogicError("club claim back options can not repeated");
        m_options.push_back(option);
    }
}

void CClubTransferOptionsConfig::save(CXmlWriter& writer) {
    for (const COption& option : m_options) {
        writer.writeStartElement("option-entry");
        writer.writeAttribute("option-type", g_clubTransferOptionConverter.findByValue(option.optionType).key);
        writer.writeAttribute("direction", g_clubTransferDirectionConverter.findByValue(option.direction).key);
        writer.writeEndElement();
    }
}

CStringUtf8 CClubTransferOptionsConfig::toXmlText() {
    CXmlWriter writer;
    writer.writeStartElement("club-transfer-options");
    save(writer);
    writer.writeEndElement();
    return writer.output();
}

// ---------------------------------------------------------------------------
// Club money table

CClubMoneyTableConfig::CClubMoneyTableConfig() { reset(); }

void CClubMoneyTableConfig::addPair(const CClubMoneyEntry& entry) {
    m_moneyTypeByClubMoneyType[static_cast<std::int8_t>(entry.clubMoneyType)] = entry.moneyType;
    m_clubMoneyTypeByMoneyType[entry.moneyType] = entry.clubMoneyType;
}

void CClubMoneyTableConfig::reset() {
    m_entries = {{'P', 'D', true, 6400, true, 6450},
                 {'A', 'C', true, 8400, true, 8450},
                 {'B', 'X', false, 0, false, 0},
                 {'C', 'A', false, 0, false, 0}};
    for (const CClubMoneyEntry& e : m_entries) addPair(e);
}

void CClubMoneyTableConfig::configure(const CXmlElem& element) {
    m_entries.clear();
    if (element.isNull()) throw tvl::base::xml::EXmlNullNode();
    for (CXmlElem c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        if (!isNamed(c, "club-money-entry")) continue;
        CClubMoneyEntry entry;
        entry.moneyType = static_cast<std::uint32_t>(g_moneyTypeConverter.findByKey(attrText(c, "money-type")).value);
        for (const CClubMoneyEntry& e : m_entries)
            if (e.moneyType == entry.moneyType) throw tvl::base::ELogicError("money types can not repeated");
        entry.clubMoneyType = g_clubMoneyTypeConverter.findByKey(attrText(c, "club-money-type")).value;
        for (const CClubMoneyEntry& e : m_entries)
            if (e.clubMoneyType == entry.clubMoneyType)
                throw tvl::base::ELogicError("club money types can not repeated");
        entry.clubCreation = c.attribute(CStringUtf8("club-creation")).toBool();
        entry.clubCreationAmount = attrUInt32(c, "club-creation-amount");
        entry.unionCreation = c.attribute(CStringUtf8("union-creation")).toBool();
        entry.unionCreationAmount = attrUInt32(c, "union-creation-amount");
        m_entries.push_back(entry);
        addPair(entry);
    }
}

void CClubMoneyTableConfig::save(CXmlWriter& writer) {
    for (const CClubMoneyEntry& e : m_entries) {
        writer.writeStartElement("club-money-entry");
        writer.writeAttribute("money-type", g_moneyTypeConverter.findByValue(static_cast<std::int32_t>(e.moneyType)).key);
        writer.writeAttribute("club-money-type", g_clubMoneyTypeConverter.findByValue(e.clubMoneyType).key);
        writer.writeAttribute("club-creation", e.clubCreation ? "true" : "false");
        writer.writeAttribute("club-creation-amount", CStringUtf8::fromInt64(e.clubCreationAmount));
        writer.writeAttribute("union-creation", e.unionCreation ? "true" : "false");
        writer.writeAttribute("union-creation-amount", CStringUtf8::fromInt64(e.unionCreationAmount));
        writer.writeEndElement();
    }
}

CStringUtf8 CClubMoneyTableConfig::toXmlText() {
    CXmlWriter writer;
    writer.writeStartElement("club-money-table");
    save(writer);
    writer.writeEndElement();
    return writer.output();
}

const CClubMoneyEntry& CClubMoneyTableConfig::findEntry(std::uint32_t moneyType) const {
    for (const CClubMoneyEntry& e : m_entries)
        if (e.moneyType == moneyType) return e;
    return m_fallbackEntry;
}

std::uint32_t CClubMoneyTableConfig::getMoneyType(std::int8_t clubMoneyType) const {
    const auto it = m_moneyTypeByClubMoneyType.find(clubMoneyType);
    return it != m_moneyTypeByClubMoneyType.end() ? it->second : '_';
}

std::int32_t CClubMoneyTableConfig::getClubMoneyType(std::uint32_t moneyType) const {
    const auto it = m_clubMoneyTypeByMoneyType.find(moneyType);
    return it != m_clubMoneyTypeByMoneyType.end() ? it->second : '_';
}

}  // namespace Poker
