#include "common/config/CashRules.h"

#include <set>

#include "common/config/RuleXml.h"
#include "common/config/ValueTextConverter.h"
#include "common/game/Money.h"
#include "tvl/Logging/Logger.h"

using tvl::base::CStringUtf8;
using tvl::base::xml::CXmlElem;
using tvl::base::xml::CXmlWriter;
using Poker::rulexml::isNamed;

namespace Poker {

namespace {

tvl::base::logging::CLogger s_cashLogger("Poker.Config.Tablecash");
tvl::base::logging::CLogger s_tableLogger("Poker.Config.TableCashTable");

const CStringUtf8 kDefaultName("Default");

double readDouble(const CXmlElem& e, const char* name) { return e.attribute(CStringUtf8(name)).text().toFloat(); }
std::int64_t readInt64(const CXmlElem& e, const char* name) { return e.attribute(CStringUtf8(name)).text().toInt64(); }
std::int32_t readPotType(const CXmlElem& e) {
    return g_potTypeConverter.findByKey(e.attribute(CStringUtf8("pot-type")).text()).value;
}

CStringUtf8 readName(const CXmlElem& e) {
    return e.hasAttribute(CStringUtf8("name")) ? e.attribute(CStringUtf8("name")).text() : kDefaultName;
}

CStringUtf8 amountText(std::int64_t amount) { return formatMoney(amount, -1, true, true, false, '_'); }

// The first entry that applies; every further one that applies calls
// `warnFurther`, since the server's table should not overlap.
template <class TEntry, class TApplies, class TWarn>
const TEntry* firstApplying(const std::vector<TEntry>& entries, TApplies applies, TWarn warnFurther) {
    const TEntry* found = nullptr;
    for (const TEntry& e : entries) {
        if (!applies(e)) continue;
        if (found == nullptr) found = &e;
        else warnFurther();
    }
    return found;
}

void warnPotTypeOverlap(const char* prefix, std::int32_t potType, std::int64_t bigBlind) {
    TVL_LOG_WARN(s_cashLogger, CStringUtf8(prefix) + g_potTypeConverter.findByValue(potType).key + " " + " BB=" +
                                   amountText(bigBlind));
}

}  // namespace

// ---------------------------------------------------------------------------

CTableCashConfig::CTableCashConfig() { reset(); }

void CTableCashConfig::reset() {
    m_defaultMinRate = 10.0;
    m_defaultMaxRate = -1.0;
    m_entries.clear();
    m_name = kDefaultName;
}

void CTableCashConfig::configure(const CXmlElem& element) {
    if (element.isNull()) throw tvl::base::xml::EXmlNullNode();
    CTableCashConfig fresh;
    fresh.m_defaultMinRate = readDouble(element, "default-min-rate");
    fresh.m_defaultMaxRate = readDouble(element, "default-max-rate");
    fresh.m_name = readName(element);
    for (CXmlElem c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        if (!isNamed(c, "cash-entry")) continue;
        CTableCashEntry entry;
        entry.potType = readPotType(c);
        entry.bbFrom = readInt64(c, "bb-from");
        entry.bbTo = readInt64(c, "bb-to");
        entry.minRate = readDouble(c, "min-rate");
        entry.maxRate = readDouble(c, "max-rate");
        fresh.m_entries.push_back(entry);
    }
    *this = std::move(fresh);
}

void CTableCashConfig::save(CXmlWriter& writer) {
    writer.writeAttribute("name", m_name);
    writer.writeAttribute("default-min-rate", CStringUtf8::fromDouble(m_defaultMinRate));
    writer.writeAttribute("default-max-rate", CStringUtf8::fromDouble(m_defaultMaxRate));
    for (const CTableCashEntry& e : m_entries) {
        writer.writeStartElement("cash-entry");
        writer.writeAttribute("pot-type", g_potTypeConverter.findByValue(e.potType).key);
        writer.writeAttribute("bb-from", CStringUtf8::fromInt64(e.bbFrom));
        writer.writeAttribute("bb-to", CStringUtf8::fromInt64(e.bbTo));
        writer.writeAttribute("min-rate", CStringUtf8::fromDouble(e.minRate));
        writer.writeAttribute("max-rate", CStringUtf8::fromDouble(e.maxRate));
        writer.writeEndElement();
    }
}

std::pair<double, double> CTableCashConfig::getRates(std::int32_t potType, std::int64_t bigBlind) const {
    const CTableCashEntry* found = firstApplying(
        m_entries,
        [&](const CTableCashEntry& e) { return e.potType == potType && e.bbFrom <= bigBlind && bigBlind <= e.bbTo; },
        [&] { warnPotTypeOverlap("More than one TableCash entry can be applied to params: ", potType, bigBlind); });
    if (found == nullptr) return {m_defaultMinRate, m_defaultMaxRate};
    return {found->minRate, found->maxRate};
}

// ---------------------------------------------------------------------------

CUnitsCashConfig::CUnitsCashConfig(double defaultMinUnits, const char* warningPrefix)
    : m_resetMinUnits(defaultMinUnits), m_warningPrefix(warningPrefix), m_defaultMinUnits(defaultMinUnits) {
    reset();
}

void CUnitsCashConfig::reset() {
    m_defaultMinUnits = m_resetMinUnits;
    m_defaultMaxUnits = -1.0;
    m_entries.clear();
    m_name = kDefaultName;
}

void CUnitsCashConfig::configure(const CXmlElem& element) {
    if (element.isNull()) throw tvl::base::xml::EXmlNullNode();
    const double minUnits = readDouble(element, "default-min-units");
    const double maxUnits = readDouble(element, "default-max-units");
    const CStringUtf8 name = readName(element);
    std::vector<CUnitsCashEntry> entries;
    for (CXmlElem c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        if (!isNamed(c, "cash-entry")) continue;
        CUnitsCashEntry entry;
        entry.unitCostFrom = readInt64(c, "unit-cost-from");
        entry.unitCostTo = readInt64(c, "unit-cost-to");
        entry.minUnits = readDouble(c, "min-units");
        entry.maxUnits = readDouble(c, "max-units");
        entries.push_back(entry);
    }
    m_defaultMinUnits = minUnits;
    m_defaultMaxUnits = maxUnits;
    m_name = name;
    m_entries = std::move(entries);
}

void CUnitsCashConfig::save(CXmlWriter& writer) {
    writer.writeAttribute("name", m_name);
    writer.writeAttribute("default-min-units", CStringUtf8::fromDouble(m_defaultMinUnits));
    writer.writeAttribute("default-max-units", CStringUtf8::fromDouble(m_defaultMaxUnits));
    for (const CUnitsCashEntry& e : m_entries) {
        writer.writeStartElement("cash-entry");
        writer.writeAttribute("unit-cost-from", CStringUtf8::fromInt64(e.unitCostFrom));
        writer.writeAttribute("unit-cost-to", CStringUtf8::fromInt64(e.unitCostTo));
        writer.writeAttribute("min-units", CStringUtf8::fromDouble(e.minUnits));
        writer.writeAttribute("max-units", CStringUtf8::fromDouble(e.maxUnits));
        writer.writeEndElement();
    }
}

std::pair<double, double> CUnitsCashConfig::getUnits(std::int64_t unitCost) const {
    const CUnitsCashEntry* found = firstApplying(
        m_entries, [&](const CUnitsCashEntry& e) { return e.unitCostFrom <= unitCost && unitCost <= e.unitCostTo; },
        [&] { TVL_LOG_WARN(s_cashLogger, CStringUtf8(m_warningPrefix) + " UnitCost=" + amountText(unitCost)); });
    if (found == nullptr) return {m_defaultMinUnits, m_defaultMaxUnits};
    return {found->minUnits, found->maxUnits};
}

CChineseTableCashConfig::CChineseTableCashConfig()
    : CUnitsCashConfig(100.0, "More than one chinese TableCash entry can be applied to params: ") {}

CRummyTableCashConfig::CRummyTableCashConfig()
    : CUnitsCashConfig(80.0, "More than one rummy TableCash entry can be applied to params: ") {}

// ---------------------------------------------------------------------------

CAllinOrFoldTableCashConfig::CAllinOrFoldTableCashConfig() = default;

void CAllinOrFoldTableCashConfig::reset() {
    m_defaultRate = 10.0;
    m_entries.clear();
}

void CAllinOrFoldTableCashConfig::configure(const CXmlElem& element) {
    if (element.isNull()) throw tvl::base::xml::EXmlNullNode();
    const double rate = readDouble(element, "default-rate");
    std::vector<CAllinOrFoldTableCashEntry> entries;
    for (CXmlElem c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        if (!isNamed(c, "cash-entry")) continue;
        CAllinOrFoldTableCashEntry entry;
        entry.potType = readPotType(c);
        entry.bbFrom = readInt64(c, "bb-from");
        entry.bbTo = readInt64(c, "bb-to");
        entry.rate = readDouble(c, "rate");
        entries.push_back(entry);
    }
    m_defaultRate = rate;
    m_entries = std::move(entries);
}

void CAllinOrFoldTableCashConfig::save(CXmlWriter& writer) {
    writer.writeAttribute("default-rate", CStringUtf8::fromDouble(m_defaultRate));
    for (const CAllinOrFoldTableCashEntry& e : m_entries) {
        writer.writeStartElement("cash-entry");
        writer.writeAttribute("pot-type", g_potTypeConverter.findByValue(e.potType).key);
        writer.writeAttribute("bb-from", CStringUtf8::fromInt64(e.bbFrom));
        writer.writeAttribute("bb-to", CStringUtf8::fromInt64(e.bbTo));
        writer.writeAttribute("rate", CStringUtf8::fromDouble(e.rate));
        writer.writeEndElement();
    }
}

double CAllinOrFoldTableCashConfig::getRate(std::int32_t potType, std::int64_t bigBlind) const {
    const CAllinOrFoldTableCashEntry* found = firstApplying(
        m_entries,
        [&](const CAllinOrFoldTableCashEntry& e) {
            return e.potType == potType && e.bbFrom <= bigBlind && bigBlind <= e.bbTo;
        },
        [&] {
            warnPotTypeOverlap("More than one all-in or fold TableCash entry can be applied to params: ", potType,
                               bigBlind);
        });
    return found != nullptr ? found->rate : m_defaultRate;
}

// ---------------------------------------------------------------------------

template <class TItem>
CCashTableConfig<TItem>::CCashTableConfig(const char* tableElement, const char* itemElement,
                                          const char* duplicateText, const char* noDefaultText)
    : m_tableElement(tableElement),
      m_itemElement(itemElement),
      m_duplicateText(duplicateText),
      m_noDefaultText(noDefaultText) {}

template <class TItem>
void CCashTableConfig<TItem>::configure(const CXmlElem& element) {
    if (element.isNull()) throw tvl::base::xml::EXmlNullNode();
    std::vector<TItem> items;
    for (CXmlElem c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        if (!isNamed(c, m_itemElement)) continue;
        TItem item;
        item.configure(c);
        items.push_back(item);
    }
    std::set<CStringUtf8> seen;
    bool hasDefault = false;
    for (auto it = items.begin(); it != items.end();) {
        if (!seen.insert(it->name()).second) {
            TVL_LOG_INFO(s_tableLogger, CStringUtf8(m_duplicateText) + it->name());
            it = items.erase(it);
            continue;
        }
        if (it->name() == kDefaultName) hasDefault = true;
        ++it;
    }
    if (!hasDefault) throw OperationFailedException(CStringUtf8(m_noDefaultText), 0);
    m_items = std::move(items);
}

template <class TItem>
void CCashTableConfig<TItem>::save(CXmlWriter& writer) {
    for (TItem& item : m_items) {
        writer.writeStartElement(m_itemElement);
        item.save(writer);
        writer.writeEndElement();
    }
}

template <class TItem>
const TItem& CCashTableConfig<TItem>::getItem(const CStringUtf8& name) const {
    for (const TItem& item : m_items)
        if (item.name() == name) return item;
    for (const TItem& item : m_items)
        if (item.name() == kDefaultName) return item;
    return m_defaultItem;
}

template <class TItem>
bool CCashTableConfig<TItem>::hasItem(const CStringUtf8& name) const {
    for (const TItem& item : m_items)
        if (item.name() == name) return true;
    return false;
}

template <class TItem>
CStringUtf8 CCashTableConfig<TItem>::getItemName(const CStringUtf8& name) {
    return name.empty() ? kDefaultName : name;
}

template <class TItem>
CStringUtf8 CCashTableConfig<TItem>::toXmlText() {
    CXmlWriter writer;
    writer.writeStartElement(m_tableElement);
    save(writer);
    writer.writeEndElement();
    return writer.output();
}

template class CCashTableConfig<CTableCashConfig>;
template class CCashTableConfig<CChineseTableCashConfig>;

CTableCashTableConfig::CTableCashTableConfig()
    : CCashTableConfig("table-cash-table", "table-cash-item", "Duplicate cashTableItem found. Name=",
                       "Table cash item config: No default item has been found.") {}

CChineseTableCashTableConfig::CChineseTableCashTableConfig()
    : CCashTableConfig("chinese-table-cash-table", "chinese-table-cash-item",
                       "Duplicate chinese cashTableItem found. Name=",
                       "Chinese table cash item config: No default item has been found.") {}

}  // namespace Poker
