#pragma once

// The mini configuration: the options, service endpoints and rule sets that
// the lobby server sends after log-in, with their defaults before that. One
// recursive lock guards everything; every reader takes it and gets copies.
// The plain options are data (MiniConfigOptions.def); each is read from its
// XML element by one reader per kind.

#include <atomic>
#include <cstdint>
#include <map>
#include <set>
#include <variant>
#include <vector>

#include "common/config/CashRules.h"
#include "common/config/ClubRules.h"
#include "common/config/CustomOptionsConfig.h"
#include "common/config/GameRulesConfig.h"
#include "common/config/MoneyRules.h"
#include "common/records/LevelsConfig.h"
#include "common/records/PrizeConfig.h"
#include "tvl/Core/Mutex.h"
#include "tvl/Core/StringUtf8.h"
#include "tvl/Xml/XmlFwd.h"

class QUrl;

namespace Poker {

enum class EMiniOption : int {
#define TVL_MINI_OPTION(kind, name, replace, sorting, converter, ...) name,
#include "common/config/MiniConfigOptions.def"
#undef TVL_MINI_OPTION
    Count
};

class CMiniConfig {
public:
    using COptionValue =
        std::variant<tvl::base::CStringUtf8, std::uint32_t, std::int64_t, bool, double, std::vector<std::uint32_t>,
                     std::vector<std::int64_t>, std::vector<double>, std::vector<tvl::base::CStringUtf8>>;

    struct CRateItem {
        std::uint32_t level = 0;
        std::int64_t amountFrom = 0;
        tvl::base::CStringUtf8 name;
    };

    struct CVpipRange {
        tvl::base::CStringUtf8 name;
        std::int64_t bbFrom = 0;
        std::int64_t bbTo = 0;
    };

    struct EndpointUrl {
        bool tested = false;
        bool available = false;
        tvl::base::CStringUtf8 url;
        tvl::base::CStringUtf8 ping;
    };

    struct Endpoint {
        tvl::base::CStringUtf8 name;
        std::vector<EndpointUrl> urls;
    };

    using CUrlPairs = std::vector<std::pair<tvl::base::CStringUtf8, tvl::base::CStringUtf8>>;

    // A named list of the server's addresses, as the core reads the group of
    // update sources: the endpoint group of that name, each address an item
    // whose path is its test address.
    struct ListOptionItem {
        tvl::base::CStringUtf8 endpoint;
        tvl::base::CStringUtf8 path;
    };

    struct ListOption {
        tvl::base::CStringUtf8 name;  // empty when the server sent no such list
        std::vector<ListOptionItem> items;
    };

    // The defaults; those that follow the product configuration read it now.
    CMiniConfig();
    ~CMiniConfig();

    CMiniConfig(const CMiniConfig&) = delete;
    CMiniConfig& operator=(const CMiniConfig&) = delete;

    tvl::base::CRecursiveMutex& mutex() const noexcept { return m_mutex; }

    // Builds a new configuration from the root element and replaces this one;
    // an exception that escapes leaves this configuration unchanged.
    void configure(const tvl::base::xml::CXmlElem& root, std::int64_t version);

    // --- plain options (copies, under the lock) -----------------------------
    COptionValue getOption(EMiniOption option) const;
    bool getBool(EMiniOption option) const { return std::get<bool>(getOption(option)); }
    std::uint32_t getUInt(EMiniOption option) const;  // UInt, Enum and MoneyKey options
    std::int64_t getFunds(EMiniOption option) const { return std::get<std::int64_t>(getOption(option)); }
    double getFloat(EMiniOption option) const { return std::get<double>(getOption(option)); }
    tvl::base::CStringUtf8 getStr(EMiniOption option) const;
    std::vector<std::uint32_t> getUIntList(EMiniOption option) const;
    std::vector<std::int64_t> getFundsList(EMiniOption option) const;
    std::vector<double> getFloatList(EMiniOption option) const;
    std::vector<tvl::base::CStringUtf8> getStrList(EMiniOption option) const;
    static const char* optionName(EMiniOption option);

    // The value of the first top-level custom option of the name, or empty.
    tvl::base::CStringUtf8 getStrValue(const tvl::base::CStringUtf8& name) const;

    // --- values the client keeps here (not in the XML) -----------------------
    tvl::base::CStringUtf8 getSavedAuthorization() const;
    void setSavedAuthorization(const tvl::base::CStringUtf8& text);
    std::int32_t getServerClockOffset() const noexcept { return m_serverClockOffset.load(); }
    void setServerClockOffset(std::int32_t seconds) noexcept { m_serverClockOffset.store(seconds); }
    // The versions, read and written under the lock.
    std::int64_t miniConfigVersion() const;
    std::int64_t convertersVersion() const;
    void setConvertersVersion(std::int64_t version);
    std::uint64_t prizeConfigVersion() const;
    std::uint64_t levelsConfigVersion() const;
    bool filterMixedGameLikeComposingGames() const;

    // --- structured parts (copies) -----------------------------------------
    std::vector<CRateItem> getRateTable() const;
    std::map<tvl::base::CStringUtf8, std::uint32_t> getSpinPrizeTables() const;
    std::vector<tvl::base::CStringUtf8> getReservedEndpoints() const;
    CTableCashTableConfig getTableCashTable() const;
    CChineseTableCashTableConfig getChineseTableCashTable() const;
    CClientAddMoneyLimistConfig getAddMoneyLimits() const;
    CCustomOptionsConfig getCustomOptions() const;
    CMixedGamesConfig getMixedGames() const;
    CClubMoneyTableConfig getClubMoneyTable() const;
    CClubTransferOptionsConfig getClubTransferOptions() const;
    CClubTableAutoResumeConfig getClubTableAutoResume() const;
    CFixedRakeConfig getFixedRake() const;
    CInsuranceOdds getInsuranceOdds() const;
    CInsuranceSliderStepsConfig getInsuranceSliderSteps() const;
    CInsurancePlayersConfig getInsurancePlayers() const;

    // --- service endpoints ---------------------------------------------------
    bool loadHttpEndpoints(const tvl::base::xml::CXmlElem& root);
    // Joins a path to a base URL; a path with a scheme is returned unchanged,
    // a base without scheme gets "https://".
    static tvl::base::CStringUtf8 buildUrl(const tvl::base::CStringUtf8& base, const tvl::base::CStringUtf8& path);
    tvl::base::CStringUtf8 getEndpointUrl(const tvl::base::CStringUtf8& option, bool onlyAvailable) const;
    CUrlPairs getEndpointUrls(const tvl::base::CStringUtf8& option) const;
    tvl::base::CStringUtf8 getAvatarUrl() const;
    std::vector<Endpoint> getEndpoints() const;
    Endpoint getEndpoint(const tvl::base::CStringUtf8& name) const;
    ListOption getListOption(const tvl::base::CStringUtf8& name) const;
    tvl::base::CStringUtf8 getEndpointBaseUrl(const tvl::base::CStringUtf8& name, bool onlyAvailable) const;
    CUrlPairs getEndpointUrlPairs(const tvl::base::CStringUtf8& name) const;
    EndpointUrl selectEndpointUrl(const tvl::base::CStringUtf8& name) const;
    Endpoint getEndpointForOption(const tvl::base::CStringUtf8& option) const;
    EndpointUrl selectEndpointUrlForOption(const tvl::base::CStringUtf8& option) const;
    void applyEndpointStates(const std::vector<Endpoint>& endpoints);
    void applyEndpointState(const Endpoint& endpoint);
    void applyEndpointUrlState(const Endpoint& endpoint, const EndpointUrl& url);
    // Loopback names, or a host on the trusted-host list (any letter case).
    bool isTrustedHost(const tvl::base::CStringUtf8& host) const;
    // Whether the session may be handed to a web page: only https URLs whose
    // host is on the trusted-host list.
    bool isTrustedUrl(const tvl::base::CStringUtf8& url) const;
    // The same test on a parsed URL, its host taken fully decoded.
    bool isTrustedUrl(const QUrl& url) const;

    // --- queries ---------------------------------------------------------------
    std::vector<std::uint32_t> getTableAllowedMaxPlayers(std::uint32_t gameType) const;
    std::vector<std::int64_t> getAllowedValuesForGame(std::uint32_t gameType, bool practice) const;
    // A numeric custom option; the refresh intervals of the lobby lists get a
    // random spread above their value. A text that is no number gives the
    // default (with a warning).
    std::int32_t getUIntValue(const tvl::base::CStringUtf8& name, std::int32_t def) const;
    std::int32_t getUIntValue(const tvl::base::CStringUtf8& name, const tvl::base::CStringUtf8& attr,
                              std::int32_t def) const;
    static std::int32_t randomizeAbove(std::int32_t value, double spread);
    static std::uint32_t nearestAllowedValue(std::uint32_t value, const std::vector<std::uint32_t>& list);
    bool isChineseScoringMethodAllowed(std::uint32_t potType) const;
    std::int64_t getAddMoneyAmountFrom(std::uint32_t moneyType) const;
    std::int64_t getAddMoneyAmountLimit(std::uint32_t moneyType) const;
    std::int64_t getAddMoneyAmountStep(std::uint32_t moneyType) const;
    std::uint32_t getSpinPrizeTableMaxMultiplier(const tvl::base::CStringUtf8& name) const;
    bool isGameTypeAllowedForVpip(std::uint32_t gameType) const;
    std::vector<CVpipRange> getVpipLimits() const;
    bool isInVpipLimits(std::int64_t value) const;
    bool mixedGameHasAnyGameType(const tvl::base::CStringUtf8& name, const std::set<std::int32_t>& gameTypes) const;
    bool mixedGameHasAnyGameType(const tvl::base::CStringUtf8& name, const std::vector<std::int32_t>& gameTypes) const;

    // The prize and blind-level rules that the server sends apart from the
    // configuration message. A record sent without contents (its update kind
    // is not 1) keeps the stored rules; the version is stored either way.
    void setPrizeConfig(const CPrizeConfig& config, std::uint64_t version);
    void setLevelsConfig(const CLevelsConfig& config, std::uint64_t version);
    CPrizeConfig getPrizeConfig() const;
    CLevelsConfig getLevelsConfig() const;

private:

    std::int32_t spreadRefreshInterval(const tvl::base::CStringUtf8& name, std::int32_t value) const;
    const Endpoint* findEndpoint(const tvl::base::CStringUtf8& name) const;
    // Whether a host whose ASCII letters are already lowered is on the
    // trusted-host list (the list holds lowered names); takes the lock.
    bool isOnTrustedList(const tvl::base::CStringUtf8& loweredHost) const;

    mutable tvl::base::CRecursiveMutex m_mutex;
    std::vector<COptionValue> m_values;
    tvl::base::CStringUtf8 m_savedAuthorization;
    std::atomic<std::int32_t> m_serverClockOffset{0};
    std::vector<CRateItem> m_rateTable;
    std::map<tvl::base::CStringUtf8, std::uint32_t> m_spinPrizeTables;
    std::vector<tvl::base::CStringUtf8> m_reservedEndpoints;
    std::vector<Endpoint> m_endpoints;
    std::vector<CVpipRange> m_vpipRanges;
    CPrizeConfig m_prizeConfig{1};
    CLevelsConfig m_levelsConfig{1};
    CTableCashTableConfig m_tableCashTable;
    CChineseTableCashTableConfig m_chineseTableCashTable;
    CClientAddMoneyLimistConfig m_addMoneyLimits;
    CCustomOptionsConfig m_customOptions;
    CMixedGamesConfig m_mixedGames;
    CClubMoneyTableConfig m_clubMoneyTable;
    CClubTransferOptionsConfig m_clubTransferOptions;
    CClubTableAutoResumeConfig m_clubTableAutoResume;
    CFixedRakeConfig m_fixedRake;
    CInsuranceOdds m_insuranceOdds;
    CInsuranceSliderStepsConfig m_insuranceSliderSteps;
    CInsurancePlayersConfig m_insurancePlayers;
    bool m_filterMixedGameLikeComposingGames = false;
    std::int64_t m_miniConfigVersion = 0;
    std::int64_t m_convertersVersion = 0;
    std::uint64_t m_prizeConfigVersion = 0;
    std::uint64_t m_levelsConfigVersion = 0;
};

}  // namespace Poker
