#include "common/config/MiniConfig.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

#include <QtCore/QUrl>

#include "common/config/GameTypeLists.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/QtHelpers.h"
#include "common/config/RuleXml.h"
#include "common/config/TextHelpers.h"
#include "common/config/ValueTextConverter.h"
#include "common/game/GameParameters.h"
#include "tvl/Core/Exception.h"
#include "tvl/Logging/Logger.h"

using tvl::base::CMutexLocker;
using tvl::base::CStringUtf8;
using tvl::base::xml::CXmlElem;
using Poker::common::asciiLower;
using Poker::rulexml::attrText;
using Poker::rulexml::isNamed;

namespace Poker {

namespace {

tvl::base::logging::CLogger s_miniConfigLogger("Poker.MiniConfig");

enum class EKind { Str, UInt, Funds, Bool, Float, Enum, MoneyKey, UIntList, FundsList, FloatList, StrList, EnumList };
enum class EReplace { Always, IfNonEmpty, Title, Scoring };

struct COptionDesc {
    const char* name;
    EKind kind;
    EReplace replace;
    bool sorted;
    CValueTextConverter* converter;
    CMiniConfig::COptionValue defaultValue;
};

// Stands in for the converter of options that need none.
CValueTextConverter none("", "");
constexpr bool Sorted = true;
constexpr bool Unsorted = false;

#define TVL_MC_VALUE_Str(...) CStringUtf8(__VA_ARGS__)
#define TVL_MC_VALUE_UInt(...) std::uint32_t(__VA_ARGS__)
#define TVL_MC_VALUE_Funds(...) std::int64_t(__VA_ARGS__)
#define TVL_MC_VALUE_Bool(...) bool(__VA_ARGS__)
#define TVL_MC_VALUE_Float(...) double(__VA_ARGS__)
#define TVL_MC_VALUE_Enum(...) std::uint32_t(__VA_ARGS__)
#define TVL_MC_VALUE_MoneyKey(...) std::uint32_t(__VA_ARGS__)
#define TVL_MC_VALUE_UIntList(...) std::vector<std::uint32_t>{__VA_ARGS__}
#define TVL_MC_VALUE_FundsList(...) std::vector<std::int64_t>{__VA_ARGS__}
#define TVL_MC_VALUE_FloatList(...) std::vector<double>{__VA_ARGS__}
#define TVL_MC_VALUE_StrList(...) std::vector<CStringUtf8>{__VA_ARGS__}
#define TVL_MC_VALUE_EnumList(...) std::vector<std::uint32_t>{__VA_ARGS__}

const std::vector<COptionDesc>& optionTable() {
    static const std::vector<COptionDesc> table = {
#define TVL_MINI_OPTION(kind, name, replace, sorting, converter, ...) \
    {#name, EKind::kind, EReplace::replace, sorting, &converter, CMiniConfig::COptionValue(TVL_MC_VALUE_##kind(__VA_ARGS__))},
#include "common/config/MiniConfigOptions.def"
#undef TVL_MINI_OPTION
    };
    return table;
}
#undef TVL_MC_VALUE_Str
#undef TVL_MC_VALUE_UInt
#undef TVL_MC_VALUE_Funds
#undef TVL_MC_VALUE_Bool
#undef TVL_MC_VALUE_Float
#undef TVL_MC_VALUE_Enum
#undef TVL_MC_VALUE_MoneyKey
#undef TVL_MC_VALUE_UIntList
#undef TVL_MC_VALUE_FundsList
#undef TVL_MC_VALUE_FloatList
#undef TVL_MC_VALUE_StrList
#undef TVL_MC_VALUE_EnumList

const COptionDesc& desc(EMiniOption option) { return optionTable()[static_cast<std::size_t>(option)]; }
std::size_t index(EMiniOption option) { return static_cast<std::size_t>(option); }

const char* elementName(EKind kind) {
    switch (kind) {
        case EKind::Str: case EKind::MoneyKey: return "property-str";
        case EKind::UInt: case EKind::Funds: return "property-uint";
        case EKind::Bool: return "property-bool";
        case EKind::Float: return "property-float";
        case EKind::Enum: return "property-enum";
        case EKind::UIntList: case EKind::FundsList: return "property-uint-list";
        case EKind::FloatList: return "property-float-list";
        case EKind::StrList: return "property-str-list";
        case EKind::EnumList: return "property-enum-list";
    }
    return "";
}

const char* readerName(EKind kind) {
    switch (kind) {
        case EKind::Str: case EKind::MoneyKey: return "CMiniConfig::loadStrValue ";
        case EKind::UInt: return "CMiniConfig::loadUIntValue ";
        case EKind::Funds: return "CMiniConfig::loadFundsValue ";
        case EKind::Bool: return "CMiniConfig::loadBoolValue ";
        case EKind::Float: return "CMiniConfig::loadFloatValue ";
        case EKind::EnumList: return "CMiniConfig::loadEnumListValue ";
        default: return "CMiniConfig::loadVector ";
    }
}

// Reads one item value of a list element.
template <class T>
T readItem(const CXmlElem& item, EKind kind, CValueTextConverter* converter);

template <>
std::uint32_t readItem<std::uint32_t>(const CXmlElem& item, EKind kind, CValueTextConverter* converter) {
    if (kind == EKind::EnumList) return static_cast<std::uint32_t>(converter->findByKey(attrText(item, "value")).value);
    return item.attribute(CStringUtf8("value")).asUInt32();
}
template <>
std::int64_t readItem<std::int64_t>(const CXmlElem& item, EKind, CValueTextConverter*) {
    return item.attribute(CStringUtf8("value")).asInt64();
}
template <>
double readItem<double>(const CXmlElem& item, EKind, CValueTextConverter*) {
    return item.attribute(CStringUtf8("value")).asFloat();
}
template <>
CStringUtf8 readItem<CStringUtf8>(const CXmlElem& item, EKind, CValueTextConverter*) {
    return attrText(item, "value");
}

template <class T>
void readList(const CXmlElem& element, const COptionDesc& d, CMiniConfig::COptionValue& value) {
    std::vector<T> list;
    for (CXmlElem item = element.firstChildElement(); !item.isNull(); item = item.nextSiblingElement())
        if (isNamed(item, "item")) list.push_back(readItem<T>(item, d.kind, d.converter));
    if (d.sorted) std::sort(list.begin(), list.end());
    value = std::move(list);
}

void clearList(CMiniConfig::COptionValue& value) {
    std::visit(
        [](auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (!std::is_same<V, CStringUtf8>::value && !std::is_arithmetic<V>::value) v.clear();
        },
        value);
}

// The option elements of a document by element name and "name" attribute,
// the first of each pair only, so that a large document is searched once.
class COptionIndex {
public:
    explicit COptionIndex(const CXmlElem& root) : m_root(root) {
        for (CXmlElem e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            const char* name = e->Attribute("name");
            if (name != nullptr) m_elements.emplace(key(e->Value(), name), e);
        }
    }

    // The element, or the base library's element-not-found error.
    CXmlElem find(const char* elementName, const char* name) const {
        const auto it = m_elements.find(key(elementName, name));
        if (it != m_elements.end()) return it->second;
        return m_root.child(CStringUtf8(elementName), CStringUtf8("name"), CStringUtf8(name));
    }

private:
    static std::string key(const char* elementName, const char* name) {
        std::string k(elementName);
        k.push_back('\0');
        k.append(name);
        return k;
    }

    CXmlElem m_root;
    std::unordered_map<std::string, CXmlElem> m_elements;
};

// Reads one option into `value`, which holds its default. A missing element
// logs a warning and leaves the default (a list reader leaves it empty; the
// enum readers stay silent or keep their default as their rules say).
void readOption(const COptionIndex& root, const COptionDesc& d, CMiniConfig::COptionValue& value) {
    const bool plainList = d.kind == EKind::UIntList || d.kind == EKind::FundsList || d.kind == EKind::FloatList ||
                           d.kind == EKind::StrList;
    if (plainList) clearList(value);
    if (d.kind == EKind::Enum) {
        try {
            const CXmlElem e = root.find(elementName(d.kind), d.name);
            value = static_cast<std::uint32_t>(d.converter->findByKey(attrText(e, "value")).value);
        } catch (const tvl::base::EException&) {
        }
        return;
    }
    CXmlElem e;
    try {
        e = root.find(elementName(d.kind), d.name);
    } catch (const tvl::base::xml::EElementNotFound& ex) {
        TVL_LOG_WARN(s_miniConfigLogger, CStringUtf8(readerName(d.kind)) + ex.message());
        return;
    }
    switch (d.kind) {
        case EKind::Str: value = attrText(e, "value"); break;
        case EKind::MoneyKey: {
            const CStringUtf8 key = attrText(e, "value");
            if (!key.empty()) value = static_cast<std::uint32_t>(d.converter->findByKey(key).value);
            break;
        }
        case EKind::UInt: value = e.attribute(CStringUtf8("value")).asUInt32(); break;
        case EKind::Funds: value = e.attribute(CStringUtf8("value")).asInt64(); break;
        case EKind::Bool: value = e.attribute(CStringUtf8("value")).toBool(); break;
        case EKind::Float: value = e.attribute(CStringUtf8("value")).asFloat(); break;
        case EKind::UIntList: case EKind::EnumList: readList<std::uint32_t>(e, d, value); break;
        case EKind::FundsList: readList<std::int64_t>(e, d, value); break;
        case EKind::FloatList: readList<double>(e, d, value); break;
        case EKind::StrList: readList<CStringUtf8>(e, d, value); break;
        case EKind::Enum: break;
    }
}

bool isEmptyList(const CMiniConfig::COptionValue& value) {
    return std::visit(
        [](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (!std::is_same<V, CStringUtf8>::value && !std::is_arithmetic<V>::value) return v.empty();
            return false;
        },
        value);
}

// Runs one guarded step of the loader: an XML error ends the step quietly.
template <class Step>
void guarded(Step step) {
    try {
        step();
    } catch (const tvl::base::xml::EXmlException&) {
    }
}

std::vector<std::uint32_t> toUIntList(const std::vector<int>& list) {
    std::vector<std::uint32_t> out;
    for (int v : list) out.push_back(static_cast<std::uint32_t>(v));
    return out;
}

std::vector<std::int64_t> toFundsList(const std::vector<int>& list) {
    return std::vector<std::int64_t>(list.begin(), list.end());
}

double randomBetween(double low, double high) {
    if (low >= high) return high;
    return low + (high - low) * static_cast<double>(std::rand()) / static_cast<double>(RAND_MAX);
}

bool isRefreshInterval(const CStringUtf8& name) {
    static const CStringUtf8 names[] = {CStringUtf8("TablesListUpdateInterval"),
                                        CStringUtf8("TournamentsListUpdateInterval"),
                                        CStringUtf8("TournamentTablesUpdateInterval"),
                                        CStringUtf8("LobbyStatsUpdateInterval")};
    for (const CStringUtf8& n : names)
        if (n == name) return true;
    return false;
}

const char* const kPlatform = "macosx";

}  // namespace

// ---------------------------------------------------------------------------

CMiniConfig::CMiniConfig() {
    const common::CPokerConfiguration& product = *common::CPokerConfiguration::instance();
    m_values.reserve(optionTable().size());
    for (const COptionDesc& d : optionTable()) m_values.push_back(d.defaultValue);

    if (product.useClubsParadigm()) {
        m_values[index(EMiniOption::TableAllowedBuyInsInBB)] = toUIntList(product.clubTableAllowedBuyInsInBb());
        m_values[index(EMiniOption::TableAllowedPlayTimeSeconds)] = toUIntList(product.clubGameAllowedPlayTimeSeconds());
        m_values[index(EMiniOption::TournamentAllowedBuyIns)] = toFundsList(product.clubTournamentAllowedBuyIns());
        m_values[index(EMiniOption::TournamentAllowedStartingChips)] = toFundsList(product.clubTournamentAllowedChips());
        m_values[index(EMiniOption::TournamentAllowedMaxPlayers)] = toUIntList(product.clubTournamentAllowedMaxPlayers());
        m_values[index(EMiniOption::TournamentAllowedLevelTimeSeconds)] =
            toUIntList(product.clubTournamentAllowedLevelTimeSeconds());
        m_values[index(EMiniOption::TournamentAllowedLevelsBeforeBreak)] =
            toUIntList(product.clubTournamentAllowedLevelsBeforeBreak());
    } else {
        m_values[index(EMiniOption::TournamentAllowedMaxPlayers)] = toUIntList(product.tournamentAllowedMaxPlayers());
    }
    m_values[index(EMiniOption::TournamentSnGAllowedMaxPlayers)] = m_values[index(EMiniOption::TournamentAllowedMaxPlayers)];
    m_values[index(EMiniOption::TournamentAllowedPostAddonLevelTimeSeconds)] =
        m_values[index(EMiniOption::TournamentAllowedLevelTimeSeconds)];
    m_values[index(EMiniOption::TableAllowedChineseUnits)] = m_values[index(EMiniOption::TableAllowedLowBets)];
    if (product.useHardcodedAppCaption()) m_values[index(EMiniOption::ClientTitle)] = CStringUtf8("tarvoline");

    m_clubTransferOptions.reset();
    m_clubTableAutoResume.reset();
    m_insuranceOdds.reset();
    m_insuranceSliderSteps.reset();
    m_insurancePlayers.reset();
}

CMiniConfig::~CMiniConfig() = default;

const char* CMiniConfig::optionName(EMiniOption option) { return desc(option).name; }

CMiniConfig::COptionValue CMiniConfig::getOption(EMiniOption option) const {
    CMutexLocker lock(m_mutex);
    return m_values[index(option)];
}

std::uint32_t CMiniConfig::getUInt(EMiniOption option) const { return std::get<std::uint32_t>(getOption(option)); }
CStringUtf8 CMiniConfig::getStr(EMiniOption option) const { return std::get<CStringUtf8>(getOption(option)); }
std::vector<std::uint32_t> CMiniConfig::getUIntList(EMiniOption option) const {
    return std::get<std::vector<std::uint32_t>>(getOption(option));
}
std::vector<std::int64_t> CMiniConfig::getFundsList(EMiniOption option) const {
    return std::get<std::vector<std::int64_t>>(getOption(option));
}
std::vector<double> CMiniConfig::getFloatList(EMiniOption option) const {
    return std::get<std::vector<double>>(getOption(option));
}
std::vector<CStringUtf8> CMiniConfig::getStrList(EMiniOption option) const {
    return std::get<std::vector<CStringUtf8>>(getOption(option));
}

CStringUtf8 CMiniConfig::getStrValue(const CStringUtf8& name) const {
    CMutexLocker lock(m_mutex);
    return m_customOptions.getValue(name);
}

CStringUtf8 CMiniConfig::getSavedAuthorization() const {
    CMutexLocker lock(m_mutex);
    return m_savedAuthorization;
}

void CMiniConfig::setSavedAuthorization(const CStringUtf8& text) {
    CMutexLocker lock(m_mutex);
    m_savedAuthorization = text;
}

#define TVL_MC_LOCKED_GETTER(type, name, member) \
    type CMiniConfig::name() const {            \
        CMutexLocker lock(m_mutex);             \
        return member;                          \
    }
TVL_MC_LOCKED_GETTER(std::int64_t, miniConfigVersion, m_miniConfigVersion)
TVL_MC_LOCKED_GETTER(std::int64_t, convertersVersion, m_convertersVersion)
TVL_MC_LOCKED_GETTER(std::uint64_t, prizeConfigVersion, m_prizeConfigVersion)
TVL_MC_LOCKED_GETTER(std::uint64_t, levelsConfigVersion, m_levelsConfigVersion)
TVL_MC_LOCKED_GETTER(bool, filterMixedGameLikeComposingGames, m_filterMixedGameLikeComposingGames)
TVL_MC_LOCKED_GETTER(std::vector<CMiniConfig::CRateItem>, getRateTable, m_rateTable)
using CSpinPrizeTables = std::map<CStringUtf8, std::uint32_t>;
TVL_MC_LOCKED_GETTER(CSpinPrizeTables, getSpinPrizeTables, m_spinPrizeTables)
TVL_MC_LOCKED_GETTER(std::vector<CStringUtf8>, getReservedEndpoints, m_reservedEndpoints)
TVL_MC_LOCKED_GETTER(CTableCashTableConfig, getTableCashTable, m_tableCashTable)
TVL_MC_LOCKED_GETTER(CChineseTableCashTableConfig, getChineseTableCashTable, m_chineseTableCashTable)
TVL_MC_LOCKED_GETTER(CClientAddMoneyLimistConfig, getAddMoneyLimits, m_addMoneyLimits)
TVL_MC_LOCKED_GETTER(CCustomOptionsConfig, getCustomOptions, m_customOptions)
TVL_MC_LOCKED_GETTER(CMixedGamesConfig, getMixedGames, m_mixedGames)
TVL_MC_LOCKED_GETTER(CClubMoneyTableConfig, getClubMoneyTable, m_clubMoneyTable)
TVL_MC_LOCKED_GETTER(CClubTransferOptionsConfig, getClubTransferOptions, m_clubTransferOptions)
TVL_MC_LOCKED_GETTER(CClubTableAutoResumeConfig, getClubTableAutoResume, m_clubTableAutoResume)
TVL_MC_LOCKED_GETTER(CFixedRakeConfig, getFixedRake, m_fixedRake)
TVL_MC_LOCKED_GETTER(CInsuranceOdds, getInsuranceOdds, m_insuranceOdds)
TVL_MC_LOCKED_GETTER(CInsuranceSliderStepsConfig, getInsuranceSliderSteps, m_insuranceSliderSteps)
TVL_MC_LOCKED_GETTER(CInsurancePlayersConfig, getInsurancePlayers, m_insurancePlayers)
TVL_MC_LOCKED_GETTER(std::vector<CMiniConfig::Endpoint>, getEndpoints, m_endpoints)
TVL_MC_LOCKED_GETTER(std::vector<CMiniConfig::CVpipRange>, getVpipLimits, m_vpipRanges)
TVL_MC_LOCKED_GETTER(CPrizeConfig, getPrizeConfig, m_prizeConfig)
TVL_MC_LOCKED_GETTER(CLevelsConfig, getLevelsConfig, m_levelsConfig)
#undef TVL_MC_LOCKED_GETTER

void CMiniConfig::setConvertersVersion(std::int64_t version) {
    CMutexLocker lock(m_mutex);
    m_convertersVersion = version;
}

// ---------------------------------------------------------------------------
// Loading

void CMiniConfig::configure(const CXmlElem& root, std::int64_t version) {
    CMutexLocker lock(m_mutex);
    const bool hardcodedCaption = common::CPokerConfiguration::instance()->useHardcodedAppCaption();
    std::unique_ptr<CMiniConfig> fresh(new CMiniConfig());
    CMiniConfig& n = *fresh;
    const COptionIndex options(root);

    for (std::size_t i = 0; i < optionTable().size(); ++i) {
        const COptionDesc& d = optionTable()[i];
        if (d.replace == EReplace::Title && hardcodedCaption) continue;
        if (d.replace == EReplace::Scoring) continue;
        readOption(options, d, n.m_values[i]);
    }
    for (CStringUtf8& host : std::get<std::vector<CStringUtf8>>(n.m_values[index(EMiniOption::ClientTrustedHosts)]))
        host = asciiLower(host);

    guarded([&] { n.m_addMoneyLimits.configure(root.child(CStringUtf8("client-add-money-limits"))); });
    n.m_customOptions.configure(root.child(CStringUtf8("custom-options")));
    n.m_filterMixedGameLikeComposingGames =
        n.getStrValue(CStringUtf8("FilterMixedGameLikeComposingGames")) == CStringUtf8("true");
    guarded([&] { n.m_tableCashTable.configure(root.child(CStringUtf8("table-cash-table"))); });
    guarded([&] { n.m_chineseTableCashTable.configure(root.child(CStringUtf8("chinese-table-cash-table"))); });
    guarded([&] {
        readOption(options, desc(EMiniOption::AllowedChineseScoringMethods),
                   n.m_values[index(EMiniOption::AllowedChineseScoringMethods)]);
        const CXmlElem e = options.find("property-enum", "ChineseOpenFaceScoringMethod");
        n.m_values[index(EMiniOption::ChineseOpenFaceScoringMethod)] =
            static_cast<std::uint32_t>(g_potTypeConverter.findByKey(attrText(e, "value")).value);
    });

    for (CXmlElem item = root.child(CStringUtf8("rate-table")).firstChildElement(); !item.isNull();
         item = item.nextSiblingElement()) {
        if (!isNamed(item, "rate-item")) continue;
        CRateItem rate;
        rate.level = item.attribute(CStringUtf8("level")).asUInt32();
        rate.amountFrom = item.attribute(CStringUtf8("amount-from")).asInt64();
        rate.name = attrText(item, "name");
        n.m_rateTable.push_back(rate);
    }
    guarded([&] {
        for (CXmlElem t = root.child(CStringUtf8("spin-prize-tables")).firstChildElement(); !t.isNull();
             t = t.nextSiblingElement()) {
            if (!isNamed(t, "spin-prize-table")) continue;
            const std::uint32_t multiplier = t.attribute(CStringUtf8("max-multiplier")).asUInt32();
            n.m_spinPrizeTables[attrText(t, "name")] = multiplier;
        }
    });

    const auto readReserved = [&](const CStringUtf8& elementName) {
        CXmlElem e;
        try {
            e = root.child(elementName);
        } catch (const tvl::base::xml::EElementNotFound& ex) {
            TVL_LOG_WARN(s_miniConfigLogger, "CMiniConfig::loadVector " + ex.message());
            return false;
        }
        n.m_reservedEndpoints.clear();
        for (CXmlElem c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
            if (isNamed(c, "endpoint")) n.m_reservedEndpoints.push_back(attrText(c, "value"));
        std::sort(n.m_reservedEndpoints.begin(), n.m_reservedEndpoints.end());
        return true;
    };
    if (!readReserved(CStringUtf8("reserved-endpoints-") + kPlatform)) readReserved(CStringUtf8("reserved-endpoints"));

    CStringUtf8& avatarUrl = std::get<CStringUtf8>(n.m_values[index(EMiniOption::AvatarUrl)]);
    if (!avatarUrl.empty() && !avatarUrl.endsWith(CStringUtf8("/"))) avatarUrl += "/";

    n.loadHttpEndpoints(root);

    guarded([&] { n.m_mixedGames.configure(root.child(CStringUtf8("mixed-games"))); });
    guarded([&] { n.m_clubMoneyTable.configure(root.child(CStringUtf8("club-money-table"))); });
    guarded([&] { n.m_clubTransferOptions.configure(root.child(CStringUtf8("club-transfer-options"))); });
    guarded([&] { n.m_clubTableAutoResume.configure(root.child(CStringUtf8("club-table-auto-resume-num-players"))); });
    guarded([&] { n.m_fixedRake.configure(root.child(CStringUtf8("fixed-rake"))); });
    guarded([&] { n.m_insurancePlayers.configure(root.child(CStringUtf8("insurance-players"))); });
    guarded([&] { n.m_insuranceOdds.configure(root.child(CStringUtf8("insurance-odds"))); });
    guarded([&] { n.m_insuranceSliderSteps.configure(root.child(CStringUtf8("insurance-slider-steps"))); });
    guarded([&] {
        for (CXmlElem r = root.child(CStringUtf8("vpip-limits")).firstChildElement(); !r.isNull();
             r = r.nextSiblingElement()) {
            if (!isNamed(r, "range")) continue;
            CVpipRange range;
            range.name = attrText(r, "name");
            range.bbFrom = r.attribute(CStringUtf8("bb-from")).asInt64();
            range.bbTo = r.attribute(CStringUtf8("bb-to")).asInt64();
            n.m_vpipRanges.push_back(range);
        }
    });

    // Replace the live configuration; nothing above has touched it.
    for (std::size_t i = 0; i < optionTable().size(); ++i) {
        const COptionDesc& d = optionTable()[i];
        if (d.replace == EReplace::Title && hardcodedCaption) continue;
        if (d.replace == EReplace::IfNonEmpty && isEmptyList(n.m_values[i])) continue;
        m_values[i] = std::move(n.m_values[i]);
    }
    m_tableCashTable = std::move(n.m_tableCashTable);
    m_chineseTableCashTable = std::move(n.m_chineseTableCashTable);
    m_addMoneyLimits = std::move(n.m_addMoneyLimits);
    m_customOptions = std::move(n.m_customOptions);
    m_mixedGames = std::move(n.m_mixedGames);
    m_clubMoneyTable = std::move(n.m_clubMoneyTable);
    m_clubTransferOptions = std::move(n.m_clubTransferOptions);
    m_clubTableAutoResume = std::move(n.m_clubTableAutoResume);
    m_fixedRake = std::move(n.m_fixedRake);
    m_insuranceOdds = std::move(n.m_insuranceOdds);
    m_insuranceSliderSteps = std::move(n.m_insuranceSliderSteps);
    m_insurancePlayers = std::move(n.m_insurancePlayers);
    m_filterMixedGameLikeComposingGames = n.m_filterMixedGameLikeComposingGames;
    m_rateTable = std::move(n.m_rateTable);
    m_spinPrizeTables = std::move(n.m_spinPrizeTables);
    m_reservedEndpoints = std::move(n.m_reservedEndpoints);
    m_vpipRanges = std::move(n.m_vpipRanges);
    for (const Endpoint& old : m_endpoints)
        for (const EndpointUrl& url : old.urls) n.applyEndpointUrlState(old, url);
    m_endpoints = std::move(n.m_endpoints);
    m_miniConfigVersion = version;
}

// ---------------------------------------------------------------------------
// Service endpoints

bool CMiniConfig::loadHttpEndpoints(const CXmlElem& root) {
    CMutexLocker lock(m_mutex);
    m_endpoints.clear();
    std::map<CStringUtf8, Endpoint> platformGroups;
    std::map<CStringUtf8, Endpoint> anyGroups;
    try {
        const CXmlElem reserved = root.child(CStringUtf8("reserved-endpoints"));
        for (CXmlElem g = reserved.firstChildElement(); !g.isNull(); g = g.nextSiblingElement()) {
            if (!isNamed(g, "endpoints")) continue;
            std::map<CStringUtf8, Endpoint>* target = &anyGroups;
            if (g.hasAttribute(CStringUtf8("platform"))) {
                const CStringUtf8 platform = attrText(g, "platform");
                if (platform == CStringUtf8(kPlatform)) target = &platformGroups;
                else if (platform != CStringUtf8("any")) continue;
            }
            Endpoint group;
            group.name = attrText(g, "type");
            for (CXmlElem e = g.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
                if (!isNamed(e, "endpoint")) continue;
                EndpointUrl url;
                url.url = attrText(e, "value");
                if (e.hasAttribute(CStringUtf8("ping"))) url.ping = attrText(e, "ping");
                if (!url.url.empty()) group.urls.push_back(url);
            }
            if (!group.name.empty() && !group.urls.empty()) (*target)[group.name] = group;
        }
    } catch (const tvl::base::xml::EXmlException& e) {
        TVL_LOG_WARN(s_miniConfigLogger, "CMiniConfig::loadHttpEndpoints " + e.message());
        return false;
    }
    for (auto& entry : platformGroups) m_endpoints.push_back(entry.second);
    for (auto& entry : anyGroups)
        if (platformGroups.count(entry.first) == 0) m_endpoints.push_back(entry.second);
    return true;
}

namespace {

void joinUrl(std::string& u, const std::string& x) {
    if (x == "/") return;
    if (!x.empty() && x[0] == '/') {
        if (!u.empty() && u.back() == '/') u.pop_back();
    } else if (x.empty() || (x[0] != '?' && x[0] != '&')) {
        if ((u.empty() || u.back() != '/') && u.find('?') == std::string::npos) u.push_back('/');
    }
    if (u.find('?') != std::string::npos && !x.empty() && x[0] == '?') {
        u.push_back('&');
        u.append(x, 1, std::string::npos);
    } else {
        u.append(x);
    }
}

}  // namespace

CStringUtf8 CMiniConfig::buildUrl(const CStringUtf8& base, const CStringUtf8& path) {
    if (!common::getUrlScheme(path).empty()) return path;
    if (base.empty()) return CStringUtf8();
    std::string u(base.begin(), base.end());
    std::string tail;
    const std::size_t placeholder = u.find("%option-path%");
    if (placeholder != std::string::npos) {
        tail = u.substr(placeholder + std::strlen("%option-path%"));
        u.erase(placeholder);
    }
    joinUrl(u, std::string(path.begin(), path.end()));
    if (!tail.empty()) joinUrl(u, tail);
    CStringUtf8 result(u.data(), u.size());
    // Addresses the server names without a scheme are reached over TLS.
    if (common::getUrlScheme(result).empty()) result = "https://" + result;
    return result;
}

const CMiniConfig::Endpoint* CMiniConfig::findEndpoint(const CStringUtf8& name) const {
    for (const Endpoint& e : m_endpoints)
        if (e.name == name) return &e;
    return nullptr;
}

CStringUtf8 CMiniConfig::getEndpointUrl(const CStringUtf8& option, bool onlyAvailable) const {
    CMutexLocker lock(m_mutex);
    const CStringUtf8 value = m_customOptions.getValue(option);
    if (!common::getUrlScheme(value).empty()) return value;
    const CStringUtf8 base = getEndpointBaseUrl(m_customOptions.getAttribute(option, CStringUtf8("endpoint")), onlyAvailable);
    return buildUrl(base, value);
}

CMiniConfig::CUrlPairs CMiniConfig::getEndpointUrls(const CStringUtf8& option) const {
    CMutexLocker lock(m_mutex);
    const CStringUtf8 value = m_customOptions.getValue(option);
    if (!common::getUrlScheme(value).empty()) return {{value, CStringUtf8()}};
    CUrlPairs out;
    for (const auto& pair : getEndpointUrlPairs(m_customOptions.getAttribute(option, CStringUtf8("endpoint")))) {
        CStringUtf8 url = buildUrl(pair.first, value);
        if (url.empty()) continue;
        out.emplace_back(std::move(url), buildUrl(pair.first, pair.second));
    }
    return out;
}

CStringUtf8 CMiniConfig::getAvatarUrl() const {
    const CStringUtf8 url = getEndpointUrl(CStringUtf8("AvatarURL"), false);
    if (!url.empty()) return url;
    return getStr(EMiniOption::AvatarUrl);
}

CMiniConfig::Endpoint CMiniConfig::getEndpoint(const CStringUtf8& name) const {
    CMutexLocker lock(m_mutex);
    const Endpoint* e = findEndpoint(name);
    return e ? *e : Endpoint();
}

CMiniConfig::ListOption CMiniConfig::getListOption(const CStringUtf8& name) const {
    CMutexLocker lock(m_mutex);
    ListOption list;
    const Endpoint* e = findEndpoint(name);
    if (e == nullptr) return list;
    list.name = e->name;
    list.items.reserve(e->urls.size());
    for (const EndpointUrl& u : e->urls) list.items.push_back(ListOptionItem{u.url, u.ping});
    return list;
}

CStringUtf8 CMiniConfig::getEndpointBaseUrl(const CStringUtf8& name, bool onlyAvailable) const {
    CMutexLocker lock(m_mutex);
    const Endpoint* e = findEndpoint(name);
    if (e == nullptr) return CStringUtf8();
    for (const EndpointUrl& u : e->urls)
        if (!onlyAvailable || u.available) return u.url;
    return CStringUtf8();
}

CMiniConfig::CUrlPairs CMiniConfig::getEndpointUrlPairs(const CStringUtf8& name) const {
    CMutexLocker lock(m_mutex);
    CUrlPairs out;
    if (const Endpoint* e = findEndpoint(name))
        for (const EndpointUrl& u : e->urls) out.emplace_back(u.url, u.ping);
    return out;
}

CMiniConfig::EndpointUrl CMiniConfig::selectEndpointUrl(const CStringUtf8& name) const {
    CMutexLocker lock(m_mutex);
    const Endpoint* e = findEndpoint(name);
    if (e == nullptr) return EndpointUrl();
    for (const EndpointUrl& u : e->urls)
        if (u.tested && u.available) return u;
    for (const EndpointUrl& u : e->urls)
        if (!u.tested) return u;
    return EndpointUrl();
}

CMiniConfig::Endpoint CMiniConfig::getEndpointForOption(const CStringUtf8& option) const {
    CMutexLocker lock(m_mutex);
    return getEndpoint(m_customOptions.getAttribute(option, CStringUtf8("endpoint")));
}

CMiniConfig::EndpointUrl CMiniConfig::selectEndpointUrlForOption(const CStringUtf8& option) const {
    CMutexLocker lock(m_mutex);
    return selectEndpointUrl(m_customOptions.getAttribute(option, CStringUtf8("endpoint")));
}

void CMiniConfig::applyEndpointStates(const std::vector<Endpoint>& endpoints) {
    for (const Endpoint& e : endpoints) applyEndpointState(e);
}

void CMiniConfig::applyEndpointState(const Endpoint& endpoint) {
    for (const EndpointUrl& u : endpoint.urls) applyEndpointUrlState(endpoint, u);
}

void CMiniConfig::applyEndpointUrlState(const Endpoint& endpoint, const EndpointUrl& url) {
    CMutexLocker lock(m_mutex);
    for (Endpoint& e : m_endpoints) {
        if (e.name != endpoint.name) continue;
        for (EndpointUrl& u : e.urls) {
            if (u.url == url.url && u.ping == url.ping) {
                u.tested = url.tested;
                u.available = url.available;
                return;
            }
        }
        return;
    }
}

bool CMiniConfig::isTrustedHost(const CStringUtf8& host) const {
    const CStringUtf8 lowered = asciiLower(host);
    if (lowered == CStringUtf8("127.0.0.1") || lowered == CStringUtf8("localhost")) return true;
    return isOnTrustedList(lowered);
}

bool CMiniConfig::isOnTrustedList(const CStringUtf8& loweredHost) const {
    CMutexLocker lock(m_mutex);
    for (const CStringUtf8& h : std::get<std::vector<CStringUtf8>>(m_values[index(EMiniOption::ClientTrustedHosts)]))
        if (h == loweredHost) return true;
    return false;
}

namespace {

// Whether the authority of a URL text (after "//", up to the first "/", "?"
// or "#") holds a backslash, a blank or a control character. Browsers read a
// backslash there as the start of the path, so "https://evil\@room/" would
// open the host before it while the host after the "@" looks trusted.
bool hasAmbiguousAuthority(const CStringUtf8& url) {
    const std::string text(url.begin(), url.end());
    const std::size_t start = text.find("//");
    if (start == std::string::npos) return false;
    for (std::size_t i = start + 2; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '/' || c == '?' || c == '#') break;
        if (c == '\\' || c <= 0x20 || c == 0x7F) return true;
    }
    return false;
}

}  // namespace

bool CMiniConfig::isTrustedUrl(const CStringUtf8& url) const {
    // Only pages of the room's own hosts, reached over TLS, may see the
    // session: never local files, loopback services or plain http.
    if (common::getUrlScheme(url) != CStringUtf8("https")) return false;
    if (hasAmbiguousAuthority(url)) return false;
    const CStringUtf8 host = common::getUrlHost(url);  // ASCII letters already lowered
    return !host.empty() && isOnTrustedList(host);
}

bool CMiniConfig::isTrustedUrl(const QUrl& url) const {
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) return false;
    if (url.userName(QUrl::FullyDecoded).contains(QLatin1Char('\\')) ||
        url.password(QUrl::FullyDecoded).contains(QLatin1Char('\\')))
        return false;
    const CStringUtf8 host = asciiLower(common::fromQString(url.host(QUrl::FullyDecoded)));
    return !host.empty() && isOnTrustedList(host);
}

// ---------------------------------------------------------------------------
// Queries

std::vector<std::uint32_t> CMiniConfig::getTableAllowedMaxPlayers(std::uint32_t gameType) const {
    std::vector<std::uint32_t> seats = getUIntList(EMiniOption::TableAllowedSeats);
    if (gameType == 0 || gameType == 35) return seats;
    // The game rules report a game type they do not know on standard error
    // and then seat nobody.
    const std::uint64_t maxPlayers = CGameParameters(gameType).getMaxPlayers();
    std::vector<std::uint32_t> out;
    for (std::uint32_t s : seats)
        if (s <= maxPlayers) out.push_back(s);
    return out;
}

std::vector<std::int64_t> CMiniConfig::getAllowedValuesForGame(std::uint32_t gameType, bool practice) const {
    if (common::isChineseGameType(static_cast<std::int32_t>(gameType)))
        return getFundsList(EMiniOption::TableAllowedChineseUnits);
    switch (gameType) {
        case 65:
            return getFundsList(practice ? EMiniOption::TableAllowedPracticeRummyPointsEntryFee
                                         : EMiniOption::TableAllowedRummyPointsEntryFee);
        case 86:
            return getFundsList(practice ? EMiniOption::TableAllowedPracticeRummyDealsEntryFee
                                         : EMiniOption::TableAllowedRummyDealsEntryFee);
        case 87:
            return getFundsList(practice ? EMiniOption::TableAllowedPracticeRummyPoolEntryFee
                                         : EMiniOption::TableAllowedRummyPoolEntryFee);
        default: return getFundsList(EMiniOption::TableAllowedLowBets);
    }
}

std::int32_t CMiniConfig::spreadRefreshInterval(const CStringUtf8& name, std::int32_t value) const {
    if (!isRefreshInterval(name)) return value;
    const double v = value;
    const double high = value <= 20 ? v + 5.0 : v + 0.25 * v;
    // Held to the 32-bit range, so a spread above a huge value cannot wrap.
    return common::roundToUInt(randomBetween(v, high));
}

std::int32_t CMiniConfig::getUIntValue(const CStringUtf8& name, std::int32_t def) const {
    std::int32_t value = def;
    {
        CMutexLocker lock(m_mutex);
        try {
            value = m_customOptions.getIntValue(name, def);
        } catch (const tvl::base::EConversionException& e) {
            // A bad server text must not break the form that asks.
            TVL_LOG_WARN(s_miniConfigLogger, "Custom option " + name + " is not a number, default used: " + e.message());
        }
    }
    return spreadRefreshInterval(name, value);
}

std::int32_t CMiniConfig::getUIntValue(const CStringUtf8& name, const CStringUtf8& attr, std::int32_t def) const {
    std::int32_t value = def;
    {
        CMutexLocker lock(m_mutex);
        try {
            value = m_customOptions.getAttributeIntValue(name, attr, def);
        } catch (const tvl::base::EConversionException& e) {
            TVL_LOG_WARN(s_miniConfigLogger, "Custom option " + name + " attribute " + attr +
                                       " is not a number, default used: " + e.message());
        }
    }
    return spreadRefreshInterval(name, value);
}

std::int32_t CMiniConfig::randomizeAbove(std::int32_t value, double spread) {
    return common::roundToUInt(randomBetween(value, value + spread));
}

std::uint32_t CMiniConfig::nearestAllowedValue(std::uint32_t value, const std::vector<std::uint32_t>& list) {
    if (list.empty()) return value;
    for (std::uint32_t v : list)
        if (v >= value) return v;
    return list.back();
}

bool CMiniConfig::isChineseScoringMethodAllowed(std::uint32_t potType) const {
    const auto list = getUIntList(EMiniOption::AllowedChineseScoringMethods);
    return std::find(list.begin(), list.end(), potType) != list.end();
}

namespace {

// One amount of the first add-money row of the money type, in one pass over
// the rows; 0 when the money type has none.
std::int64_t addMoneyAmount(const CClientAddMoneyLimistConfig& limits, std::uint32_t moneyType,
                            std::int64_t CClientAddMoneyLimistConfig::CDepositItem::*amount) {
    for (const CClientAddMoneyLimistConfig::CDepositItem& item : limits.items())
        if (item.moneyType == moneyType) return item.*amount;
    return 0;
}

}  // namespace

std::int64_t CMiniConfig::getAddMoneyAmountFrom(std::uint32_t moneyType) const {
    CMutexLocker lock(m_mutex);
    return addMoneyAmount(m_addMoneyLimits, moneyType, &CClientAddMoneyLimistConfig::CDepositItem::amountFrom);
}

std::int64_t CMiniConfig::getAddMoneyAmountLimit(std::uint32_t moneyType) const {
    CMutexLocker lock(m_mutex);
    return addMoneyAmount(m_addMoneyLimits, moneyType, &CClientAddMoneyLimistConfig::CDepositItem::amountLimit);
}

std::int64_t CMiniConfig::getAddMoneyAmountStep(std::uint32_t moneyType) const {
    CMutexLocker lock(m_mutex);
    return addMoneyAmount(m_addMoneyLimits, moneyType, &CClientAddMoneyLimistConfig::CDepositItem::amountStep);
}

std::uint32_t CMiniConfig::getSpinPrizeTableMaxMultiplier(const CStringUtf8& name) const {
    CMutexLocker lock(m_mutex);
    const auto it = m_spinPrizeTables.find(name);
    return it != m_spinPrizeTables.end() ? it->second : 0;
}

bool CMiniConfig::isGameTypeAllowedForVpip(std::uint32_t gameType) const {
    const auto list = getUIntList(EMiniOption::TableAllowedGameTypesForVPIP);
    return std::find(list.begin(), list.end(), gameType) != list.end();
}

bool CMiniConfig::isInVpipLimits(std::int64_t value) const {
    CMutexLocker lock(m_mutex);
    for (const CVpipRange& r : m_vpipRanges)
        if (r.bbFrom <= value && value <= r.bbTo) return true;
    return false;
}

bool CMiniConfig::mixedGameHasAnyGameType(const CStringUtf8& name, const std::set<std::int32_t>& gameTypes) const {
    CMutexLocker lock(m_mutex);
    return m_mixedGames.containsGameTypes(name, gameTypes);
}

bool CMiniConfig::mixedGameHasAnyGameType(const CStringUtf8& name, const std::vector<std::int32_t>& gameTypes) const {
    return mixedGameHasAnyGameType(name, std::set<std::int32_t>(gameTypes.begin(), gameTypes.end()));
}

void CMiniConfig::setPrizeConfig(const CPrizeConfig& config, std::uint64_t version) {
    CMutexLocker lock(m_mutex);
    if (config.updateKind == 1) {
        m_prizeConfig.updateKind = 1;
        m_prizeConfig.tables = config.tables;
        m_prizeConfig.tableNames = config.tableNames;
    }
    m_prizeConfigVersion = version;
}

void CMiniConfig::setLevelsConfig(const CLevelsConfig& config, std::uint64_t version) {
    CMutexLocker lock(m_mutex);
    if (config.updateKind == 1) {
        m_levelsConfig.updateKind = 1;
        m_levelsConfig.levelTables = config.levelTables;
    }
    m_levelsConfigVersion = version;
}

}  // namespace Poker
