#include "common/config/PokerConfiguration.h"

#include <cstdio>
#include <cstdlib>

#include <QtCore/QMetaEnum>
#include <QtCore/QVariantMap>
#include <QtCore/QtGlobal>

#include "common/config/QtHelpers.h"
#include "tvl/Core/Exception.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace common {

// ---------------------------------------------------------------------------
// BuyInSliderButton

const char* BuyInSliderButton::typeKey(std::int32_t type) noexcept {
    const char* key = QMetaEnum::fromType<Type>().valueToKey(type);
    return key != nullptr ? key : "";
}

bool BuyInSliderButton::typeFromKey(const char* key, Type& type) noexcept {
    bool ok = false;
    const int value = QMetaEnum::fromType<Type>().keyToValue(key, &ok);
    if (ok) type = static_cast<Type>(value);
    return ok;
}

// ---------------------------------------------------------------------------
// CPokerGamesConfiguration

CPokerGamesConfiguration::CPokerGamesConfiguration() = default;
CPokerGamesConfiguration::~CPokerGamesConfiguration() = default;

bool CPokerGamesConfiguration::enableRummyGames() const noexcept {
    return m_enableRummyPoints || m_enableRummyDeals || m_enableRummyPool;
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

// ---------------------------------------------------------------------------
// CPokerConfiguration

CPokerConfiguration::CPokerConfiguration()
    : m_gamesConfiguration(new CPokerGamesConfiguration()),
      m_scheduledBuyInPlusEntryFeeLevelConfiguration(new CPokerStakesConfiguration()),
      m_sngBuyInPlusEntryFeeLevelConfiguration(new CPokerStakesConfiguration()),
      m_tableStakesConfiguration(new CPokerStakesConfiguration()) {
    // QObject::property() answers an invalid value for a property whose type
    // the meta-type system has not seen yet, so the list type is registered
    // before anyone can read a property.
    qRegisterMetaType<std::vector<int>>("std::vector<int>");
}

CPokerConfiguration::~CPokerConfiguration() = default;

// The accessors of the property system, one pair per table row.
#define TVL_PROPERTY(kind, name, ...) TVL_PC_DEFINE_##kind(name)
#define TVL_PC_DEFINE_VALUE(name, T)                                                       \
    T CPokerConfiguration::read_##name() const { return m_##name; }                        \
    void CPokerConfiguration::write_##name(T const& value) { writeValue(m_##name, value); }
#define TVL_PC_DEFINE_Bool(name) TVL_PC_DEFINE_VALUE(name, bool)
#define TVL_PC_DEFINE_UInt(name) TVL_PC_DEFINE_VALUE(name, uint)
#define TVL_PC_DEFINE_Int(name) TVL_PC_DEFINE_VALUE(name, int)
#define TVL_PC_DEFINE_Double(name) TVL_PC_DEFINE_VALUE(name, double)
#define TVL_PC_DEFINE_IntList(name) TVL_PC_DEFINE_VALUE(name, std::vector<int>)
#define TVL_PC_DEFINE_Text(name)                                                            \
    QString CPokerConfiguration::read_##name() const { return toQString(m_##name); }        \
    void CPokerConfiguration::write_##name(const QString& value) { writeValue(m_##name, fromQString(value)); }
// Button lists are replaced by their parsed value, without comparison and
// without the signal.
#define TVL_PC_DEFINE_Buttons(name)                                                                          \
    QVariantList CPokerConfiguration::read_##name() const { return buyInSliderButtonsToVariantList(m_##name); } \
    void CPokerConfiguration::write_##name(const QVariantList& value) {                                      \
        m_##name = parseBuyInSliderButtons(value, QStringLiteral(#name));                                     \
    }
// Constants of this desktop product: always false, writes ignored.
#define TVL_PC_DEFINE_Constant(name)                                \
    bool CPokerConfiguration::read_##name() const { return false; } \
    void CPokerConfiguration::write_##name(const bool&) {}
// The configuration owns its objects. A write may only name the object it
// already holds: taking over a foreign pointer could free an object twice
// or keep a dangling one, so any other pointer is refused and changes nothing.
#define TVL_PC_DEFINE_OBJECT(name, T)                                        \
    T* CPokerConfiguration::read_##name() const { return m_##name.get(); }   \
    void CPokerConfiguration::write_##name(T* const&) {}
#define TVL_PC_DEFINE_Games(name) TVL_PC_DEFINE_OBJECT(name, CPokerGamesConfiguration)
#define TVL_PC_DEFINE_Stakes(name) TVL_PC_DEFINE_OBJECT(name, CPokerStakesConfiguration)
#include "common/config/PokerConfigurationProperties.def"
#undef TVL_PROPERTY
#undef TVL_PC_DEFINE_VALUE
#undef TVL_PC_DEFINE_Bool
#undef TVL_PC_DEFINE_UInt
#undef TVL_PC_DEFINE_Int
#undef TVL_PC_DEFINE_Double
#undef TVL_PC_DEFINE_IntList
#undef TVL_PC_DEFINE_Text
#undef TVL_PC_DEFINE_Buttons
#undef TVL_PC_DEFINE_Constant
#undef TVL_PC_DEFINE_OBJECT
#undef TVL_PC_DEFINE_Games
#undef TVL_PC_DEFINE_Stakes

void CPokerConfiguration::setReadOnly() {
    if (m_readOnly) return;
    m_readOnly = true;
    // The flag is cleared only right before the process ends, so this runs
    // once; UniqueConnection keeps it to one connection regardless.
    connect(this, &CPokerConfiguration::configurationChanged, this, &CPokerConfiguration::onConfigurationChanged,
            static_cast<Qt::ConnectionType>(Qt::AutoConnection | Qt::UniqueConnection));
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

QVariantList CPokerConfiguration::buyInSliderButtonsToVariantList(const ButtonList& buttons) {
    QVariantList list;
    list.reserve(static_cast<int>(buttons.size()));
    for (const BuyInSliderButton& b : buttons) {
        QVariantMap map;
        map.insert(QStringLiteral("type"), QString::fromLatin1(BuyInSliderButton::typeKey(b.type)));
        map.insert(QStringLiteral("value"), b.value);
        list.append(map);
    }
    return list;
}

CPokerConfiguration::ButtonList CPokerConfiguration::parseBuyInSliderButtons(const QVariantList& list,
                                                                             const QString& propertyName) const {
    ButtonList buttons;
    buttons.reserve(static_cast<std::size_t>(list.size()));
    for (const QVariant& element : list) {
        // An element that is not a map gives an empty map.
        const QVariantMap map = element.toMap();
        const auto type = map.find(QStringLiteral("type"));
        const auto value = map.find(QStringLiteral("value"));
        if (type == map.end() || value == map.end()) {
            raiseScriptError(QStringLiteral("Invalid object is passed to %1 property. The object must have fields: "
                                            "type (string) and value (double)")
                                 .arg(propertyName));
            return ButtonList();
        }
        // The value is converted before the type is looked up.
        bool converted = false;
        const double v = value->toDouble(&converted);
        if (!converted) {
            raiseScriptError(QStringLiteral("Invalid object is passed to %1 property. Can't convert %2 to double")
                                 .arg(propertyName, value->toString()));
            return ButtonList();
        }
        const QString typeText = type->toString();
        BuyInSliderButton::Type t = BuyInSliderButton::Min;
        if (!BuyInSliderButton::typeFromKey(typeText.toUtf8().constData(), t)) {
            raiseScriptError(QStringLiteral("Invalid object is passed to %1 property. Wrong type value %2")
                                 .arg(propertyName, typeText));
            return ButtonList();
        }
        buttons.push_back(BuyInSliderButton{t, v});
    }
    return buttons;
}

void CPokerConfiguration::setBuyInSliderButtons(const QVariantList& list) {
    m_buyInSliderButtons = parseBuyInSliderButtons(list, QStringLiteral("buyInSliderButtons"));
}

void CPokerConfiguration::setBuyInSliderButtonsWithBlinds(const QVariantList& list) {
    m_buyInSliderButtonsWithBlinds = parseBuyInSliderButtons(list, QStringLiteral("buyInSliderButtonsWithBlinds"));
}

void CPokerConfiguration::setScriptErrorHandler(std::function<void(const CStringUtf8&)> handler) {
    m_scriptErrorHandler = std::move(handler);
}

void CPokerConfiguration::raiseScriptError(const QString& message) const {
    const CStringUtf8 text = fromQString(message);
    if (m_scriptErrorHandler) {
        m_scriptErrorHandler(text);
        return;
    }
    std::fprintf(stderr, "%s\n", text.c_str());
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
