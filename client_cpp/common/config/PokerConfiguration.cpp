#include "common/config/PokerConfiguration.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QtCore/QtGlobal>

#include "tvl/Core/Exception.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace common {

// ---------------------------------------------------------------------------
// BuyInSliderButton

namespace {
const char* const kButtonTypeKeys[] = {"Min", "Max", "Percent", "BigBlind"};
}

const char* BuyInSliderButton::typeKey(std::int32_t type) noexcept {
    if (type < 0 || type > 3) return "";
    return kButtonTypeKeys[type];
}

bool BuyInSliderButton::typeFromKey(const CStringUtf8& key, Type& type) noexcept {
    for (int i = 0; i < 4; ++i) {
        if (std::strcmp(key.c_str(), kButtonTypeKeys[i]) == 0) {
            type = static_cast<Type>(i);
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// CPokerGamesConfiguration

CPokerGamesConfiguration::CPokerGamesConfiguration() = default;
CPokerGamesConfiguration::~CPokerGamesConfiguration() = default;

bool CPokerGamesConfiguration::enableRummyGames() const noexcept {
    return m_enableRummyPoints || m_enableRummyDeals || m_enableRummyPool;
}

const std::vector<const char*>& CPokerGamesConfiguration::propertyNames() {
    // The property order differs from the member order: enableRummyGames
    // follows enableSportsBook and enable7aDrawHoldem follows enableBadacey.
    static const std::vector<const char*> names = {
        "enablePromo", "enableCashTables", "enableTournaments", "enableSitAndGo", "enableRapidPoker",
        "enableSpinAndGo", "enableCasino", "enableSportsBook", "enableRummyGames", "enableLuckyHand",
        "enableRewards", "enableHoldem", "enablePineappleHoldem", "enableSixplusHoldem", "enableTritonHoldem",
        "enableOmaha", "enableOmahaHl", "enableOmaha5", "enableOmaha5Hl", "enableOmaha6", "enableOmaha6Hl",
        "enableCourchevel", "enableStud", "enableStudHl", "enableRazz", "enableChinese", "enableChineseOpenFace",
        "enableChineseOpenFaceTurbo", "enableChineseOpenFacePineapple", "enableChineseOpenFace27Pineapple",
        "enableChineseOpenFaceProgrPineapple", "enable27TripleDraw", "enable27SingleDraw", "enableBadugi",
        "enableBadeucy", "enableBadacey", "enable7aDrawHoldem", "enableRummyPoints", "enableRummyDeals",
        "enableRummyPool", "enableTurkish", "enableTelesina", "enableTelesinaVela", "enable7aTelesina",
        "enable7aTelesinaVela", "enableMixedGames", "enableCallBreak", "enableBig2"};
    return names;
}

bool* CPokerGamesConfiguration::switchByName(const char* name) noexcept {
#define TVL_GAME_SWITCH(sw, def, gameType) \
    if (std::strcmp(name, #sw) == 0) return &m_##sw;
#include "common/config/PokerGamesSwitches.def"
#undef TVL_GAME_SWITCH
    return nullptr;
}

CPropertyValue CPokerGamesConfiguration::property(const char* name) const {
    if (std::strcmp(name, "enableRummyGames") == 0) return CPropertyValue(std::in_place_type<bool>, enableRummyGames());
    bool* sw = const_cast<CPokerGamesConfiguration*>(this)->switchByName(name);
    if (sw == nullptr) return CPropertyValue();
    return CPropertyValue(std::in_place_type<bool>, *sw);
}

bool CPokerGamesConfiguration::setProperty(const char* name, const CPropertyValue& value) {
    const bool* v = std::get_if<bool>(&value);
    bool* sw = switchByName(name);
    if (v == nullptr || sw == nullptr) return false;
    if (*sw != *v) *sw = *v;
    return true;
}

bool CPokerGamesConfiguration::isGameTypeEnabled(std::int32_t gameType) const noexcept {
    if (gameType == 0) return false;
#define TVL_GAME_SWITCH(sw, def, type) \
    if (type == gameType) return m_##sw;
#include "common/config/PokerGamesSwitches.def"
#undef TVL_GAME_SWITCH
    return false;
}

// ---------------------------------------------------------------------------
// CPokerStakesConfiguration

CPokerStakesConfiguration::CPokerStakesConfiguration() = default;
CPokerStakesConfiguration::~CPokerStakesConfiguration() = default;

int CPokerStakesConfiguration::stakeLevel(std::int64_t amount) const noexcept {
    if (amount >= m_high) return 1;
    if (amount >= m_medium) return 2;
    if (amount >= m_low) return 3;
    if (amount < m_micro) return 5;
    if (m_micro > 0) return 4;
    return 5;
}

bool CPokerStakesConfiguration::setProperty(const char* name, std::int64_t value) {
    std::int64_t* target = nullptr;
    if (std::strcmp(name, "micro") == 0) target = &m_micro;
    else if (std::strcmp(name, "low") == 0) target = &m_low;
    else if (std::strcmp(name, "medium") == 0) target = &m_medium;
    else if (std::strcmp(name, "high") == 0) target = &m_high;
    if (target == nullptr) return false;
    if (*target != value) *target = value;
    return true;
}

bool CPokerStakesConfiguration::property(const char* name, std::int64_t& value) const {
    if (std::strcmp(name, "micro") == 0) value = m_micro;
    else if (std::strcmp(name, "low") == 0) value = m_low;
    else if (std::strcmp(name, "medium") == 0) value = m_medium;
    else if (std::strcmp(name, "high") == 0) value = m_high;
    else return false;
    return true;
}

// ---------------------------------------------------------------------------
// CPokerConfiguration: the property table

struct CPokerConfigurationAccess {
    using Getter = CPropertyValue (*)(const CPokerConfiguration&);
    using Setter = bool (*)(CPokerConfiguration&, const CPropertyValue&);
    struct Entry {
        const char* name;
        Getter get;
        Setter set;
    };

    // Stores a value of the property's own kind; emits the change signal
    // only when it differs (so a NaN always counts as a change).
    template <class T>
    static bool setPlain(CPokerConfiguration& c, T& member, const CPropertyValue& value) {
        const T* v = std::get_if<T>(&value);
        if (v == nullptr) return false;
        if (member == *v) return true;
        member = *v;
        c.emitConfigurationChanged();
        return true;
    }

    // The configuration owns its objects; a write may only name the object it
    // already holds (taking over a foreign pointer could free it twice).
    template <class T>
    static bool setObject(const std::unique_ptr<T>& member, const CPropertyValue& value) {
        T* const* v = std::get_if<T*>(&value);
        return v != nullptr && *v == member.get();
    }

    static bool setButtons(CPokerConfiguration& c, CPokerConfiguration::ButtonList& member, const char* name,
                           const CPropertyValue& value) {
        const CPropertyMapList* v = std::get_if<CPropertyMapList>(&value);
        if (v == nullptr) return false;
        member = c.parseBuyInSliderButtons(*v, CStringUtf8(name));
        return true;
    }

    static const std::vector<Entry>& table() {
#define TVL_PROPERTY(kind, name, ...) TVL_PA_##kind(name),
#define TVL_PA_VALUE(name, T)                                                                          \
    Entry {                                                                                            \
        #name, [](const CPokerConfiguration& c) { return CPropertyValue(std::in_place_type<T>, c.m_##name); }, \
            [](CPokerConfiguration& c, const CPropertyValue& v) { return setPlain<T>(c, c.m_##name, v); }  \
    }
#define TVL_PA_Bool(name) TVL_PA_VALUE(name, bool)
#define TVL_PA_UInt(name) TVL_PA_VALUE(name, std::uint32_t)
#define TVL_PA_Int(name) TVL_PA_VALUE(name, std::int32_t)
#define TVL_PA_Double(name) TVL_PA_VALUE(name, double)
#define TVL_PA_Text(name) TVL_PA_VALUE(name, CStringUtf8)
#define TVL_PA_IntList(name) TVL_PA_VALUE(name, std::vector<int>)
#define TVL_PA_Buttons(name)                                                                            \
    Entry {                                                                                             \
        #name,                                                                                          \
            [](const CPokerConfiguration& c) {                                                          \
                return CPropertyValue(CPokerConfiguration::buyInSliderButtonsToVariantList(c.m_##name)); \
            },                                                                                          \
            [](CPokerConfiguration& c, const CPropertyValue& v) { return setButtons(c, c.m_##name, #name, v); } \
    }
#define TVL_PA_Constant(name)                                                                        \
    Entry {                                                                                          \
        #name, [](const CPokerConfiguration&) { return CPropertyValue(std::in_place_type<bool>, false); }, \
            [](CPokerConfiguration&, const CPropertyValue& v) { return std::holds_alternative<bool>(v); } \
    }
#define TVL_PA_OBJECT(name, T)                                                                       \
    Entry {                                                                                          \
        #name, [](const CPokerConfiguration& c) { return CPropertyValue(std::in_place_type<T*>, c.m_##name.get()); }, \
            [](CPokerConfiguration& c, const CPropertyValue& v) { return setObject(c.m_##name, v); }  \
    }
#define TVL_PA_Games(name) TVL_PA_OBJECT(name, CPokerGamesConfiguration)
#define TVL_PA_Stakes(name) TVL_PA_OBJECT(name, CPokerStakesConfiguration)
        static const std::vector<Entry> entries = {
#include "common/config/PokerConfigurationProperties.def"
        };
#undef TVL_PROPERTY
        return entries;
    }

    static const Entry* find(const char* name) {
        for (const Entry& e : table())
            if (std::strcmp(e.name, name) == 0) return &e;
        return nullptr;
    }
};

CPokerConfiguration::CPokerConfiguration()
    : m_gamesConfiguration(new CPokerGamesConfiguration()),
      m_scheduledBuyInPlusEntryFeeLevelConfiguration(new CPokerStakesConfiguration()),
      m_sngBuyInPlusEntryFeeLevelConfiguration(new CPokerStakesConfiguration()),
      m_tableStakesConfiguration(new CPokerStakesConfiguration()) {}

CPokerConfiguration::~CPokerConfiguration() = default;

const std::vector<const char*>& CPokerConfiguration::propertyNames() {
    static const std::vector<const char*> names = [] {
        std::vector<const char*> out;
        for (const auto& e : CPokerConfigurationAccess::table()) out.push_back(e.name);
        return out;
    }();
    return names;
}

CPropertyValue CPokerConfiguration::property(const char* name) const {
    const auto* e = CPokerConfigurationAccess::find(name);
    return e ? e->get(*this) : CPropertyValue();
}

bool CPokerConfiguration::setProperty(const char* name, const CPropertyValue& value) {
    const auto* e = CPokerConfigurationAccess::find(name);
    return e ? e->set(*this, value) : false;
}

void CPokerConfiguration::connectConfigurationChanged(std::function<void()> slot) {
    m_changedSlots.push_back(std::move(slot));
}

void CPokerConfiguration::emitConfigurationChanged() {
    // Copy: a slot may connect further slots.
    const auto slots = m_changedSlots;
    for (const auto& slot : slots) slot();
}

void CPokerConfiguration::setReadOnly() {
    if (m_readOnly) return;
    m_readOnly = true;
    if (!m_readOnlySlotConnected) {
        m_readOnlySlotConnected = true;
        connectConfigurationChanged([this] { onConfigurationChanged(); });
    }
}

void CPokerConfiguration::onConfigurationChanged() {
    if (!m_readOnly) return;
    qCritical("!!!! CPokerConfiguration: a property value changed in read-only mode, exiting...");
    m_readOnly = false;
    std::exit(69);
}

void CPokerConfiguration::validate() {
    if (m_useGeoLocationCheckForLogin && (m_useGeoLocationStartAtLogin || m_useGeoLocationStartAtTableOpen)) {
        throw tvl::base::ELogicError(
            "Poker Configuration error: useGeoLocationStartAtLogin and useGeoLocationStartAtTableOpen must be "
            "disabled while useGeoLocationCheckForLogin enabled!");
    }
    if (m_clientSkinKey.empty()) m_clientSkinKey = m_webApiClientId;
}

void CPokerConfiguration::applyStartupValues() {
    m_alwaysConfirmClosingApp = true;
    m_clientSkinKey = "tarvoline";
    m_displayOwnNickAtTableSeat = true;
    m_displayOwnPerformedActions = true;
    m_dontUseRakeAnimation = true;
    m_enableAllGamesInTablesListByDefault = true;
    m_enableRemotePushNotificationsForAllUsers = true;
    m_gaUseNickname = true;
    m_hideBetRaiseAnyCheckBoxOnUnlimitedTables = true;
    m_hideMoneyTextWhileSittingOut = false;
    m_hideNameSuffixInTableAndTournamentLists = true;
    m_hideNickTextWhileActionBalloon = true;
    m_hideNickTextWhileTurnTimeBar = true;
    m_maxLoaderParallelDownloads = 5;
    m_showBalanceInPreferredCurrency = true;
    m_showWinChance = true;
    m_tableSceneAnimationDurationFactor = 0.5;
    m_timeToShowLastPlayerAction = 2500;
    m_tournamentAllowedMaxPlayers = {2, 4, 6, 9, 12, 18, 27, 45, 90};
    m_tournamentSpeeds = {180, 300, 480, 720, 900, 2147483647};
    for (bool* sw : {&m_useActionInfoBalloons, &m_useChangeCashButtons, &m_useChatMessagePopups,
                     &m_useChineseInvalidHandMsgBox, &m_useContextBanners, &m_useGeoLocationStartAtTableOpen,
                     &m_useGeoLocationReporting, &m_useGoogleAnalytics, &m_useParallelAnimations,
                     &m_useParallelAnimationsCardToPlayer, &m_useParallelAnimationsCardToWidow,
                     &m_usePreferredMoneyTypeAsDisplay, &m_useRemotePushNotifications, &m_useResponsibleGaming,
                     &m_useSeatHighlightingForPlayerTurn, &m_useServersPing, &m_useSittingOutText,
                     &m_useTableFundsToBbConversion, &m_useTournamentSummarizedBuyInDisplay,
                     &m_useTournamentSummarizedPrizePoolDisplay})
        *sw = true;
    m_webApiClientId = "tarvoline";

    CPokerGamesConfiguration& games = *m_gamesConfiguration;
    games.set_enablePromo(true);
    games.set_enableCasino(true);
    games.set_enableSixplusHoldem(true);
    games.set_enableOmaha5(true);
    games.set_enableOmaha5Hl(true);
    games.set_enableOmaha6(true);
    games.set_enableOmaha6Hl(true);
    games.set_enableCourchevel(true);
    games.set_enableStud(false);
    games.set_enableStudHl(false);

    for (CPokerStakesConfiguration* stakes :
         {m_scheduledBuyInPlusEntryFeeLevelConfiguration.get(), m_sngBuyInPlusEntryFeeLevelConfiguration.get()}) {
        stakes->setLow(500);
        stakes->setMedium(2000);
        stakes->setHigh(10000);
    }
    m_tableStakesConfiguration->setLow(26);
    m_tableStakesConfiguration->setMedium(101);
    m_tableStakesConfiguration->setHigh(601);
}

// ---------------------------------------------------------------------------
// Buy-in slider buttons

CPropertyMapList CPokerConfiguration::buyInSliderButtonsToVariantList(const ButtonList& buttons) {
    CPropertyMapList list;
    list.reserve(buttons.size());
    for (const BuyInSliderButton& b : buttons) {
        CPropertyMap map;
        map[CStringUtf8("type")] = CPropertyScalar(std::in_place_type<CStringUtf8>, BuyInSliderButton::typeKey(b.type));
        map[CStringUtf8("value")] = CPropertyScalar(std::in_place_type<double>, b.value);
        list.push_back(std::move(map));
    }
    return list;
}

namespace {

CStringUtf8 scalarToText(const CPropertyScalar& s) {
    if (const auto* t = std::get_if<CStringUtf8>(&s)) return *t;
    if (const auto* d = std::get_if<double>(&s)) return CStringUtf8::fromDouble(*d);
    return CStringUtf8::fromInt64(std::get<std::int64_t>(s));
}

bool scalarToDouble(const CPropertyScalar& s, double& out) {
    if (const auto* d = std::get_if<double>(&s)) {
        out = *d;
        return true;
    }
    if (const auto* i = std::get_if<std::int64_t>(&s)) {
        out = static_cast<double>(*i);
        return true;
    }
    try {
        out = std::get<CStringUtf8>(s).toFloat();
        return true;
    } catch (const tvl::base::EException&) {
        return false;
    }
}

}  // namespace

CPokerConfiguration::ButtonList CPokerConfiguration::parseBuyInSliderButtons(const CPropertyMapList& list,
                                                                             const CStringUtf8& propertyName) const {
    ButtonList buttons;
    buttons.reserve(list.size());
    for (const CPropertyMap& map : list) {
        const auto type = map.find(CStringUtf8("type"));
        const auto value = map.find(CStringUtf8("value"));
        if (type == map.end() || value == map.end()) {
            raiseScriptError(tvl::base::formatArg(
                "Invalid object is passed to %1 property. The object must have fields: type (string) and value (double)",
                propertyName));
            return ButtonList();
        }
        const CStringUtf8 typeText = scalarToText(type->second);
        double v = 0.0;
        if (!scalarToDouble(value->second, v)) {
            raiseScriptError(tvl::base::formatArg("Invalid object is passed to %1 property. Can't convert %2 to double",
                                                  propertyName, scalarToText(value->second)));
            return ButtonList();
        }
        BuyInSliderButton::Type t = BuyInSliderButton::Min;
        if (!BuyInSliderButton::typeFromKey(typeText, t)) {
            raiseScriptError(tvl::base::formatArg("Invalid object is passed to %1 property. Wrong type value %2",
                                                  propertyName, typeText));
            return ButtonList();
        }
        buttons.push_back(BuyInSliderButton{t, v});
    }
    return buttons;
}

void CPokerConfiguration::setBuyInSliderButtons(const CPropertyMapList& list) {
    m_buyInSliderButtons = parseBuyInSliderButtons(list, CStringUtf8("buyInSliderButtons"));
}

void CPokerConfiguration::setBuyInSliderButtonsWithBlinds(const CPropertyMapList& list) {
    m_buyInSliderButtonsWithBlinds = parseBuyInSliderButtons(list, CStringUtf8("buyInSliderButtonsWithBlinds"));
}

void CPokerConfiguration::setScriptErrorHandler(std::function<void(const CStringUtf8&)> handler) {
    m_scriptErrorHandler = std::move(handler);
}

void CPokerConfiguration::raiseScriptError(const CStringUtf8& message) const {
    if (m_scriptErrorHandler) {
        m_scriptErrorHandler(message);
        return;
    }
    std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace common

namespace main {

void initProductConfiguration() {
    common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    config.applyStartupValues();
    config.setReadOnly();
}

void checkProductConfiguration() { common::CPokerConfiguration::instance()->validate(); }

}  // namespace main
}  // namespace Poker
