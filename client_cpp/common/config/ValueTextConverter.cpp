#include "common/config/ValueTextConverter.h"

#include <cstring>

#include "common/records/RecordKeys.h"
#include "tvl/Core/Exception.h"
#include "tvl/Logging/Logger.h"
#include "tvl/Xml/Xml.h"

using tvl::base::CMutexLocker;
using tvl::base::CStringUtf8;
using tvl::base::xml::CXmlElem;

namespace Poker {

namespace {

tvl::base::logging::CLogger s_converterLogger("Poker.Config.CValueTextConverter");

const CValueTextConverter::CItem& defaultItemForValue() {
    static const CValueTextConverter::CItem item(0, "default", "unknown", "%1");
    return item;
}

const CValueTextConverter::CItem& defaultItemForKey() {
    static const CValueTextConverter::CItem item(0, "default", "unknown", "%1");
    return item;
}

}  // namespace

CValueTextConverter::CItem::CItem(std::int32_t v, const CStringUtf8& k, const CStringUtf8& t, const CStringUtf8& f)
    : value(v), key(k), text(t), format(f) {}

CValueTextConverter::CValueTextConverter(const CStringUtf8& unknownText, const CStringUtf8& name)
    : m_unknownText(unknownText), m_name(name) {}

CValueTextConverter::~CValueTextConverter() = default;

CValueTextConverter::CItem CValueTextConverter::findByValue(std::int32_t value) const {
    CMutexLocker lock(m_mutex);
    const auto it = m_byValue.find(value);
    return it != m_byValue.end() ? it->second : defaultItemForValue();
}

CValueTextConverter::CItem CValueTextConverter::findByKey(const CStringUtf8& key) const {
    CMutexLocker lock(m_mutex);
    const auto it = m_byKey.find(key);
    return it != m_byKey.end() ? it->second : defaultItemForKey();
}

void CValueTextConverter::clear() {
    CMutexLocker lock(m_mutex);
    m_byValue.clear();
    m_byKey.clear();
    m_builtInTexts.clear();
}

void CValueTextConverter::setItems(const CItem* items, std::size_t count) {
    clear();
    CMutexLocker lock(m_mutex);
    for (std::size_t i = 0; i < count; ++i) {
        m_byKey[items[i].key] = items[i];
        m_byValue.emplace(items[i].value, items[i]);
    }
}

void CValueTextConverter::setItems(const std::vector<CItem>& items) { setItems(items.data(), items.size()); }

void CValueTextConverter::setBuiltInItems(const std::vector<CItem>& items) {
    CMutexLocker lock(m_mutex);
    setItems(items);
    // The key map holds the last row of a key, so its text is the one kept.
    for (const auto& entry : m_byKey) m_builtInTexts[entry.first] = entry.second.text;
}

void CValueTextConverter::getKeys(std::vector<CStringUtf8>& keys) const {
    keys.clear();
    CMutexLocker lock(m_mutex);
    for (const auto& entry : m_byKey) keys.push_back(entry.first);
}

CXmlElem CValueTextConverter::findConverterElement(const CXmlElem& root) const {
    return root.child(CStringUtf8("converter"), CStringUtf8("name"), m_name);
}

void CValueTextConverter::configure(CXmlElem root) {
    CMutexLocker lock(m_mutex);
    const CXmlElem converter = findConverterElement(root);
    const CStringUtf8 itemName("item");
    const CStringUtf8 keyName("key");
    const CStringUtf8 textName("text");
    const CStringUtf8 formatName("format");
    for (auto& entry : m_byKey) {
        CItem& item = entry.second;
        const CXmlElem element = converter.findChild(itemName, keyName, entry.first);
        if (!element.isNull()) {
            item.text = element.attribute(textName).text();
            if (element.hasAttribute(formatName)) item.format = element.attribute(formatName).text();
        } else {
            // The gap in the server's configuration is logged. A built-in row
            // keeps its English text: the player should never see a bare key
            // where the program has a text of its own. Other rows have no
            // text to fall back on and show their key.
            const auto builtIn = m_builtInTexts.find(entry.first);
            item.text = builtIn != m_builtInTexts.end() ? builtIn->second : entry.first;
            TVL_LOG_ERROR(s_converterLogger, "ValueTextConverter configure error. Item=" + entry.first + " not configured.");
        }
        m_byValue[item.value] = item;
    }
}

void CValueTextConverter::load(CXmlElem root) {
    clear();
    CMutexLocker lock(m_mutex);
    const CXmlElem converter = findConverterElement(root);
    std::vector<CItem> items;
    for (CXmlElem e = converter.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (std::strcmp(e->Value(), "item") != 0) continue;
        CItem item;
        item.key = e.attribute(CStringUtf8("key")).text();
        item.text = e.attribute(CStringUtf8("text")).text();
        item.value = e.attribute(CStringUtf8("value")).text().toInt32();
        item.format = e.hasAttribute(CStringUtf8("format")) ? e.attribute(CStringUtf8("format")).text() : CStringUtf8("%1");
        items.push_back(std::move(item));
    }
    setItems(items);
}

bool CValueTextConverter::isEnumKey(const CStringUtf8& text) { return std::strncmp(text.c_str(), "enum.", 5) == 0; }

// ---------------------------------------------------------------------------
// The process-wide converters and their built-in rows

#define TVL_CONVERTER(xmlName, object, unknownText) CValueTextConverter object(unknownText, #xmlName);
#include "common/config/ValueTextConverters.def"
#undef TVL_CONVERTER

namespace {

enum EConverterId {
#define TVL_CONVERTER(xmlName, object, unknownText) kConverter_##xmlName,
#include "common/config/ValueTextConverters.def"
#undef TVL_CONVERTER
    kConverterCount
};

struct BuiltInText {
    EConverterId converter;
    std::int32_t value;
    const char* key;
    const char* text;
};

const BuiltInText kBuiltInTexts[] = {
#define TVL_TEXT(xmlName, value, key, text) {kConverter_##xmlName, value, key, text},
#include "common/config/BuiltInTexts.def"
#undef TVL_TEXT
};

CValueTextConverter* const kConverters[] = {
#define TVL_CONVERTER(xmlName, object, unknownText) &object,
#include "common/config/ValueTextConverters.def"
#undef TVL_CONVERTER
};

// The rows of every converter, built once on first use.
const std::vector<CValueTextConverter::CItem>& builtInRows(EConverterId id) {
    static const std::vector<std::vector<CValueTextConverter::CItem>> rows = [] {
        std::vector<std::vector<CValueTextConverter::CItem>> out(kConverterCount);
        for (const BuiltInText& row : kBuiltInTexts)
            out[row.converter].emplace_back(row.value, row.key, row.text, "%1");
        return out;
    }();
    return rows[id];
}

// Runs one step of applying the converters XML; a missing element of an
// optional converter is no error.
template <class Step>
void optionalStep(Step step) {
    try {
        step();
    } catch (const tvl::base::xml::EElementNotFound&) {
    }
}

const CValueTextConverter* converterOf(EKeyTable table) {
    switch (table) {
        case EKeyTable::MoneyType: return &g_moneyTypeConverter;
        case EKeyTable::GameType: return &g_gameTypeConverter;
        case EKeyTable::PotType: return &g_potTypeConverter;
        case EKeyTable::GameSpeed: return &g_gameSpeedConverter;
        case EKeyTable::TournamentType: return &g_tournamentTypeConverter;
        case EKeyTable::TournamentState: return &g_tournamentStateConverter;
        case EKeyTable::PrizeDistribution: return &g_tournamentPrizeDistributionConverter;
        case EKeyTable::AnimationType: return &g_animationTypeConverter;
        case EKeyTable::PlayerAction: return &g_playerActionConverter;
        case EKeyTable::MoneyTransactionType: return &g_moneyTransactionTypeConverter;
        case EKeyTable::ClubTransferOption: return &g_clubTransferOptionConverter;
        case EKeyTable::PlayerFeatureType: return &g_playerFeatureTypeConverter;
        case EKeyTable::ClubFeatureType: return &g_clubFeatureTypeConverter;
    }
    return nullptr;
}

// A code the converter does not hold gives its default item's key, "default".
CStringUtf8 converterKey(EKeyTable table, std::int32_t code) {
    const CValueTextConverter* converter = converterOf(table);
    if (converter == nullptr) return CStringUtf8(builtInRecordKey(table, code));
    return converter->findByValue(code).key;
}

}  // namespace

void installRecordKeyResolver() { setRecordKeyResolver(&converterKey); }

void initValueTextConverters() {
    for (int id = 0; id < kConverterCount; ++id) {
        if (id == kConverter_PlayerRate) continue;
        kConverters[id]->setBuiltInItems(builtInRows(static_cast<EConverterId>(id)));
    }
    installRecordKeyResolver();
}

void configureValueTextConverters(CXmlElem root) {
    for (CValueTextConverter* c :
         {&g_moneyTransactionTypeConverter, &g_playerActionConverter, &g_gameTypeConverter, &g_gameSpeedConverter,
          &g_ticketSchemeConverter, &g_tournamentStateConverter, &g_tournamentTypeConverter,
          &g_tournamentPrizeDistributionConverter, &g_potTypeConverter, &g_configFileTypeConverter})
        c->configure(root);
    optionalStep([&] { g_blockViolatorMethodTypeConverter.configure(root); });
    optionalStep([&] { g_playerRateConverter.load(root); });
    for (CValueTextConverter* c :
         {&g_chineseHandTypeConverter, &g_chineseNaturalTypeConverter, &g_sharedPrizeTypeConverter})
        c->configure(root);
    optionalStep([&] { g_runItTwiceModeConverter.configure(root); });
}

}  // namespace Poker
