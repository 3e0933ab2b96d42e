#include "common/config/MoneyRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/config/RuleXml.h"
#include "common/config/ValueTextConverter.h"
#include "common/game/Money.h"
#include "tvl/Core/Exception.h"
#include "tvl/Logging/Logger.h"

using tvl::base::CStringUtf8;
using tvl::base::xml::CXmlElem;
using tvl::base::xml::CXmlWriter;
using Poker::rulexml::attrText;
using Poker::rulexml::isNamed;

namespace Poker {

namespace {

tvl::base::logging::CLogger s_addMoneyLogger("Poker.CClientAddMoneyLimistConfig");
tvl::base::logging::CLogger s_rakeLogger("Poker.Config.FixedRakeConfig");

// The value cut toward zero, held to the range of a signed 64-bit amount;
// not-a-number gives 0. Parts far out of the usual range must not turn the
// conversion into undefined behaviour.
std::int64_t saturatedToInt64(long double value) {
    if (std::isnan(value)) return 0;
    if (value >= 9223372036854775807.0L) return std::numeric_limits<std::int64_t>::max();
    if (value <= -9223372036854775808.0L) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

}  // namespace

// ---------------------------------------------------------------------------

CClientAddMoneyLimistConfig::CClientAddMoneyLimistConfig() { reset(); }

void CClientAddMoneyLimistConfig::reset() { m_items.assign(1, CDepositItem()); }

void CClientAddMoneyLimistConfig::configure(const CXmlElem& element) {
    if (element.isNull()) throw tvl::base::xml::EXmlNullNode();
    std::vector<CDepositItem> items;
    for (CXmlElem c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        if (!isNamed(c, "item")) continue;
        const CStringUtf8 key = attrText(c, "money-type");
        const std::int32_t moneyType = g_moneyTypeConverter.findByKey(key).value;
        if (moneyType == 0) {
            TVL_LOG_WARN(s_addMoneyLogger, "Unknown money type " + key);
            continue;
        }
        CDepositItem item;
        item.moneyType = static_cast<std::uint32_t>(moneyType);
        item.amountFrom = attrText(c, "amount-from").toInt64();
        item.amountLimit = attrText(c, "amount-limit").toInt64();
        item.amountStep = attrText(c, "amount-step").toInt64();
        item.useTimeLimitation = c.attribute(CStringUtf8("use-time-limitation")).toBool();
        items.push_back(item);
    }
    m_items = std::move(items);
}

void CClientAddMoneyLimistConfig::save(CXmlWriter& writer) {
    for (const CDepositItem& item : m_items) {
        writer.writeStartElement("item");
        writer.writeAttribute("money-type", g_moneyTypeConverter.findByValue(static_cast<std::int32_t>(item.moneyType)).key);
        writer.writeAttribute("amount-from", CStringUtf8::fromInt64(item.amountFrom));
        writer.writeAttribute("amount-limit", CStringUtf8::fromInt64(item.amountLimit));
        writer.writeAttribute("amount-step", CStringUtf8::fromInt64(item.amountStep));
        writer.writeAttribute("use-time-limitation", item.useTimeLimitation ? "true" : "false");
        writer.writeEndElement();
    }
}

bool CClientAddMoneyLimistConfig::hasItem(std::uint32_t moneyType) const {
    for (const CDepositItem& item : m_items)
        if (item.moneyType == moneyType) return true;
    return false;
}

const CClientAddMoneyLimistConfig::CDepositItem& CClientAddMoneyLimistConfig::getItem(std::uint32_t moneyType) const {
    for (const CDepositItem& item : m_items)
        if (item.moneyType == moneyType) return item;
    throw tvl::base::ELogicError("deposit item not found");
}

void CClientAddMoneyLimistConfig::forEachItem(const std::function<void(const CDepositItem&)>& action) const {
    for (const CDepositItem& item : m_items) action(item);
}

CStringUtf8 CClientAddMoneyLimistConfig::toXmlText(tvl::base::config::IConfigurable& config) {
    CXmlWriter writer;
    writer.setFormat(true, ' ', 2);
    writer.writeStartElement("client-add-money-limits");
    config.save(writer);
    writer.writeEndElement();
    return writer.output();
}

// ---------------------------------------------------------------------------

CFixedRakeConfig::CFixedRakeConfig() = default;

void CFixedRakeConfig::reset() {
    m_rakeEntries.clear();
    m_capEntries.clear();
    m_defaultRakePart = 0.01;
    m_defaultCapPart = 1.0;
}

void CFixedRakeConfig::configure(const CXmlElem& element) {
    if (element.isNull()) throw tvl::base::xml::EXmlNullNode();
    CFixedRakeConfig fresh;
    fresh.m_defaultRakePart = attrText(element, "default-rake-part").toFloat();
    fresh.m_defaultCapPart = attrText(element, "default-cap-part").toFloat();
    for (CXmlElem c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        if (isNamed(c, "rake-entry")) {
            CFixedRakeEntry e;
            e.playersMin = c.attribute(CStringUtf8("players-min")).asUInt32();
            e.playersMax = c.attribute(CStringUtf8("players-max")).asUInt32();
            e.rakePart = attrText(c, "rake-part").toFloat();
            fresh.m_rakeEntries.push_back(e);
        } else if (isNamed(c, "cap-entry")) {
            CFixedCapEntry e;
            e.lowBetMin = attrText(c, "low-bet-min").toInt64();
            e.lowBetMax = attrText(c, "low-bet-max").toInt64();
            e.capPart = attrText(c, "cap-part").toFloat();
            fresh.m_capEntries.push_back(e);
        }
    }
    *this = std::move(fresh);
}

void CFixedRakeConfig::save(CXmlWriter& writer) {
    writer.writeAttribute("default-rake-part", CStringUtf8::fromDouble(m_defaultRakePart));
    writer.writeAttribute("default-cap-part", CStringUtf8::fromDouble(m_defaultCapPart));
    for (const CFixedRakeEntry& e : m_rakeEntries) {
        writer.writeStartElement("rake-entry");
        writer.writeAttribute("players-min", CStringUtf8::fromUInt32(e.playersMin));
        writer.writeAttribute("players-max", CStringUtf8::fromUInt32(e.playersMax));
        writer.writeAttribute("rake-part", CStringUtf8::fromDouble(e.rakePart));
        writer.writeEndElement();
    }
    for (const CFixedCapEntry& e : m_capEntries) {
        writer.writeStartElement("cap-entry");
        writer.writeAttribute("low-bet-min", CStringUtf8::fromInt64(e.lowBetMin));
        writer.writeAttribute("low-bet-max", CStringUtf8::fromInt64(e.lowBetMax));
        writer.writeAttribute("cap-part", CStringUtf8::fromDouble(e.capPart));
        writer.writeEndElement();
    }
}

void CFixedRakeConfig::saveWithRoot(CXmlWriter& writer) {
    writer.writeStartElement("fixed-rake");
    save(writer);
    writer.writeEndElement();
}

std::vector<double> CFixedRakeConfig::getRakeParts(std::uint32_t players) const {
    std::vector<double> parts;
    for (const CFixedRakeEntry& e : m_rakeEntries)
        if (e.playersMin <= players && e.playersMax >= players) parts.push_back(e.rakePart);
    if (parts.empty()) parts.push_back(m_defaultRakePart);
    std::sort(parts.begin(), parts.end());
    return parts;
}

std::vector<double> CFixedRakeConfig::getCapParts(std::int64_t lowBet) const {
    std::vector<double> parts;
    for (const CFixedCapEntry& e : m_capEntries)
        if (e.lowBetMin <= lowBet && e.lowBetMax >= lowBet) parts.push_back(e.capPart);
    if (parts.empty()) parts.push_back(m_defaultCapPart);
    std::sort(parts.begin(), parts.end());
    return parts;
}

std::int64_t CFixedRakeConfig::calculateRake(std::int64_t amount, std::int64_t cap, double p, double q,
                                             std::int64_t& share) {
    const double total = p + q;
    std::int64_t rake = saturatedToInt64(static_cast<long double>(static_cast<double>(amount) * total));
    rake = std::min(rake, cap);
    rake = std::min(rake, amount);
    share = 0;
    if (total > 0) share = roundAmount(static_cast<long double>(rake) * q * 100.0 / total);
    return rake;
}

}  // namespace Poker
