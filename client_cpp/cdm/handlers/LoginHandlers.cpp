// The log-in road of the lobby link: session opening, protocol check,
// configuration, log-in answer, forced log-out, account data and balances.

#include "cdm/ClientDataModel.h"
#include "cdm/Connection.h"
#include "cdm/ExceptionText.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/StringBundle.h"
#include "common/config/ValueTextConverter.h"
#include "common/datetime/DateTime.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "common/records/AccountRecords.h"
#include "common/records/CurrencyInfo.h"
#include "common/records/LevelsConfig.h"
#include "common/records/PrizeConfig.h"
#include "tinyxml.h"
#include "tvl/Core/Exception.h"
#include "tvl/Logging/Logger.h"
#include "tvl/Xml/Xml.h"

namespace Poker {
namespace cdm {

using tvl::base::CStringUtf8;

namespace detail_login_handlers {

tvl::base::logging::CLogger s_loginLogger("CDM.Handlers");

enum : std::int32_t {
    kResult = 1,
    kClientVersion = 6,
    kLogin = 4,
    kPlayerBalanceWithTableStacks = 283,
    kSetDeviceLabel = 358,
    kGetCurrencyExchangeRateList = 446,
};

constexpr std::int32_t kNoTfaType = '_';

// The pause before the next connection after a first configuration that
// could not be read: 2, 4, 8 ... seconds, at most about a minute.
std::int32_t unreadableConfigurationPause(std::int32_t failures) {
    std::int32_t pause = 2;
    for (std::int32_t i = 1; i < failures && pause < 64; ++i)
        pause *= 2;
    return pause;
}

// Where a lobby text is shown (the lobby, not a table).
constexpr std::int32_t kLobbyTextInLobby = 0x10000;


}  // namespace detail_login_handlers

namespace dlh = detail_login_handlers;
using dlh::s_loginLogger;

void CClientDataModel::handleConnectionOpened(CServerCB& server, const std::shared_ptr<CMessage>& /*message*/) {
    std::shared_ptr<CMessage> version = createMessage(dlh::kClientVersion);
    setField(*version, "clientVersion", CStringUtf8(kClientVersionText));
    setField(*version, "protocolVersion", static_cast<unsigned int>(kClientProtocolVersion));
    setField(*version, "locale", CStringsBundle::instance().getVariant());
    setField(*version, "skinName", Poker::common::CPokerConfiguration::instance()->clientSkinKey());
    server.sendDirect(version);
    server.setSessionOpen(true);
}

void CClientDataModel::handleConnectionClosed(CServerCB& /*server*/, const std::shared_ptr<CMessage>& /*message*/) {
    m_connectionIndicator.onConnectionLost();
    onConnectionLost();
}

void CClientDataModel::handleServerVersion(CServerCB& server, const std::shared_ptr<CMessage>& message) {
    if (server.getTag() != CStringUtf8("lobby"))
        return;
    const std::int32_t protocol = static_cast<std::int32_t>(fieldValue<unsigned int>(*message, "protocolVersion"));
    m_serverProtocolVersion.store(protocol);
    if (protocol < kMinServerProtocolVersion) {
        TVL_LOG_WARN(s_loginLogger, CStringUtf8("Server protocol inconsistence: protocol=") + CStringUtf8::fromInt32(protocol) +
                                    ", min=" + CStringUtf8::fromInt32(kMinServerProtocolVersion) + ", max=" +
                                    CStringUtf8::fromUInt32(kClientProtocolVersion));
        auto notification = std::make_unique<CNotification>(ntServerProtocolInconsistence);
        notification->setTag(tvl::base::formatArg(
            CStringsBundle::instance().getString("error.server-protocol-inconsistence"), protocol, server.getTag(),
            kMinServerProtocolVersion, kClientProtocolVersion));
        pushNotification(std::move(notification));
    }
    requestClientConfig(server);
    requestCurrencyList(0);
    m_lobby.sendDirect(createMessage(dlh::kGetCurrencyExchangeRateList));
    std::shared_ptr<CMessage> label = createMessage(dlh::kSetDeviceLabel);
    setField(*label, "deviceLabel", getDeviceLabel());
    server.sendDirect(label);
    sendSessionDisplayMoneyType(m_lobby);
    requestCountries();
    {
        tvl::base::CMutexLocker lock(m_mutex);
        sendDeviceGPSCoordinates(m_lobby);
    }
    if (m_credentials.isAuthorised()) {
        server.sendLogin(*m_dispatcher, m_credentials.getLogin(), m_credentials.getPassword(), CStringUtf8(),
                         dlh::kNoTfaType, getSessionToken(), 0, true);
        server.setLoginPending(true);
    }
    server.setSessionOpen(true);
    if (!server.isLoginPending())
        server.flushQueue();
}

// A Login of this link still waiting for its answer (the log-in window's,
// queued across a lost connection) answers for the stored credentials.
bool CClientDataModel::hasLoginPendingOn(CServerCB& server) const {
    std::vector<std::shared_ptr<CMessage>> logins;
    m_dispatcher->collectRequestsOfType(dlh::kLogin, logins);
    for (const auto& login : logins)
        if (m_dispatcher->isRequestOfServer(login->getId(), &server))
            return true;
    return false;
}

// Only the answer to the Login pending on this link logs the player in, and
// only once its text has been read as the player id: any other Result with
// code 2 changes nothing.
bool CClientDataModel::answersPendingLogin(CServerCB& server, std::uint32_t srcMsgId) const {
    std::vector<std::shared_ptr<CMessage>> logins;
    m_dispatcher->collectRequestsOfType(dlh::kLogin, logins);
    for (const auto& login : logins)
        if (login->getId() == srcMsgId)
            return m_dispatcher->isRequestOfServer(srcMsgId, &server);
    return false;
}

void CClientDataModel::handleResult(CServerCB& server, const std::shared_ptr<CMessage>& message) {
    const std::int32_t code = fieldValue<int>(*message, "resultCode");
    switch (code) {
        case 2: {
            if (!answersPendingLogin(server, fieldValue<unsigned int>(*message, "srcMsgId"))) {
                TVL_LOG_WARN(s_loginLogger, "Log-in success that answers no pending log-in ignored");
                return;
            }
            const std::uint32_t playerId = fieldValue<CStringUtf8>(*message, "text").toUInt32();
            server.setLoginPending(false);
            server.setLoggedIn(true);
            server.flushQueue();
            m_credentials.markLoggedIn();
            m_playerData.setPlayerId(playerId);
            pushNotification(std::make_unique<CNotification>(ntAuthorizationStateUpdated));
            if (Poker::common::CPokerConfiguration::instance()->postIpResolverRequest())
                raiseAddressResolverRequest(1, getSessionToken());
            requestCurrencyList(0);
            bool save = false;
            std::int32_t days = -1;
            {
                tvl::base::CMutexLocker lock(m_mutex);
                save = m_saveHandsHistory;
                days = m_handsHistoryDays;
            }
            if (save) {
                const CStringUtf8 folder = getPlayerHandsHistoryDir();
                // Old files go once the dispatcher's lock is released.
                if (!folder.empty())
                    m_dispatcher->runAfterUnlock([this, folder, days] { deleteOutdatedHandHistory(folder, days); });
            }
            break;
        }
        case 3:
        case 7:
        case 10:
        case 11:
        case 14:
        case 15:
        case 16:
        case 24:
            resetAuthorization(false);
            break;
        case 4:
        case 5:
            resetAuthorization(true);
            break;
        case 9: {
            try {
                server.disconnect();
            } catch (const std::exception& e) {
                TVL_LOG_WARN(s_loginLogger, caughtExceptionText("Protocol inconsistence:", &e));
            } catch (...) {
                TVL_LOG_WARN(s_loginLogger, caughtExceptionText("Protocol inconsistence:", nullptr));
            }
            auto notification = std::make_unique<CNotification>(ntServerProtocolInconsistence);
            notification->setTag(fieldValue<CStringUtf8>(*message, "text"));
            pushNotification(std::move(notification));
            break;
        }
        default:
            break;
    }
}

void CClientDataModel::handleNotifyFromServer(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const std::int32_t code = fieldValue<int>(*message, "resultCode");
    if (code == 4 || (code >= 19 && code <= 23))
        resetAuthorization(true);
}

void CClientDataModel::handleAuthState(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    m_miniConfig.setSavedAuthorization(fieldValue<CStringUtf8>(*message, "auth"));
}

void CClientDataModel::handleUserDetails(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const CMessage& m = *message;
    const bool firstDetails = m_playerData.getAccountData().nickName.empty();
    CPlayerAccountData account;
    account.nickName = fieldValue<CStringUtf8>(m, "nickName");
    account.firstName = fieldValue<CStringUtf8>(m, "firstName");
    account.familyName = fieldValue<CStringUtf8>(m, "familyName");
    account.middleName = fieldValue<CStringUtf8>(m, "middleName");
    account.countryId = fieldValue<unsigned int>(m, "countryId");
    account.state = fieldValue<CStringUtf8>(m, "state");
    account.zipCode = fieldValue<CStringUtf8>(m, "zipCode");
    account.city = fieldValue<CStringUtf8>(m, "city");
    account.phoneNumber = fieldValue<CStringUtf8>(m, "phoneNumber");
    account.eMail = fieldValue<CStringUtf8>(m, "eMail");
    account.address = fieldValue<CStringUtf8>(m, "address");
    account.gender = fieldValue<int>(m, "gender");
    account.avatar = fieldValue<unsigned int>(m, "avatar");
    account.bonusCode = fieldValue<CStringUtf8>(m, "bonusCode");
    account.referredBy = fieldValue<CStringUtf8>(m, "referredBy");
    account.tag = fieldValue<CStringUtf8>(m, "tag");
    account.pre = fieldValue<CStringUtf8>(m, "pre");
    account.dob = fieldValue<CStringUtf8>(m, "dob");
    account.playerLevel = fieldValue<int>(m, "playerLevel");
    account.needApprove = fieldValue<bool>(m, "needApprove");
    account.affiliate = fieldValue<bool>(m, "affiliate");
    account.pro = fieldValue<bool>(m, "pro");
    account.proColor = fieldValue<int>(m, "proColor");
    account.displayName = fieldValue<CStringUtf8>(m, "displayName");
    account.notes = fieldValue<CStringUtf8>(m, "notes");
    account.pendedEmail = fieldValue<CStringUtf8>(m, "pendedEmail");
    account.verified = fieldValue<bool>(m, "verified");
    account.notificationLang = fieldValue<CStringUtf8>(m, "notificationLang");
    account.sendInfoNotifications = fieldValue<bool>(m, "sendInfoNotifications");
    account.sendSystemNotifications = fieldValue<bool>(m, "sendSystemNotifications");
    account.playerRateFloor = fieldValue<unsigned int>(m, "playerRateFloor");
    account.preferedCurrencyId = fieldValue<unsigned int>(m, "preferedCurrencyId");
    account.tfaType = fieldValue<int>(m, "tfaType");
    account.tfaAttemptsNumber = fieldValue<int>(m, "tfaAttemptsNumber");
    account.tfaFlags = fieldValue<unsigned int>(m, "tfaFlags");
    account.numRemainingRegistrationSteps = fieldValue<unsigned int>(m, "numRemainingRegistrationSteps");
    m_playerData.setAccountData(account);

    std::vector<std::int32_t> moneyTypes;
    for (const Poker::CCashInfo& cash : recordListField<Poker::CCashInfo>(m, "cashInfoList")) {
        m_playerData.setBalance(cash.mt, cash.ma);
        moneyTypes.push_back(cash.mt);
    }
    m_playerData.setPlayerLevel(fieldValue<unsigned int>(m, "playerRate"));
    m_playerData.setLobbyShopActionBlocked(fieldValue<bool>(m, "lobbyShopActionBlocked"));
    m_playerData.setGroupActivityAssigned(fieldValue<bool>(m, "isGroupActivityAssigned"));

    auto notification = std::make_unique<CNotification>(ntAccountUpdated);
    notification->setIntParam(firstDetails ? 1 : 0);
    pushNotification(std::move(notification));

    if (!moneyTypes.empty())
        requestPlayerBalanceWithTableStacks(moneyTypes.front(), 0);

    if (!m_credentials.getLogin().empty()) {
        if (m_miniConfig.getBool(EMiniOption::UseEmailAsLoginAtAuthentication) && !account.eMail.empty())
            m_credentials.setLogin(account.eMail, m_credentials.getPassword());
        else if (m_miniConfig.getBool(EMiniOption::UsePhoneAsLoginAtAuthentication) && !account.phoneNumber.empty())
            m_credentials.setLogin(account.phoneNumber, m_credentials.getPassword());
    }

    for (const Poker::CPlayerStatisticInfo& statistic :
         recordListField<Poker::CPlayerStatisticInfo>(m, "playerStatisticsByGameTypes"))
        m_playerData.setPlayerStatistic(statistic);
    for (const Poker::CPlayerFeatureInfo& feature : recordListField<Poker::CPlayerFeatureInfo>(m, "playerFeatures"))
        m_playerData.setPlayerFeature(feature);
}

void CClientDataModel::handleGetPlayerBalanceWithTableStacksResponse(CServerCB& /*server*/,
                                                                     const std::shared_ptr<CMessage>& request,
                                                                     const std::shared_ptr<CMessage>& reply,
                                                                     std::uint64_t /*requester*/) {
    if (reply->getType().getId() != static_cast<std::uint32_t>(dlh::kPlayerBalanceWithTableStacks))
        return;
    const std::int32_t moneyType = fieldValue<int>(*request, "moneyType");
    const std::int64_t balance = fieldValue<long long>(*reply, "balance");
    const std::int64_t tableStacks = fieldValue<long long>(*reply, "tableStacks");
    m_playerData.setBalance(moneyType, balance);
    m_playerData.setTableStacks(moneyType, tableStacks);
    if (!m_credentials.hasInitialTotal(moneyType))
        m_credentials.setInitialTotal(moneyType, balance + tableStacks);
    for (const Poker::CCashInfo& cash : recordListField<Poker::CCashInfo>(*reply, "cashInfoList"))
        m_playerData.setTableStacks(cash.mt, cash.ma);
    auto notification = std::make_unique<CNotification>(ntAccountUpdated);
    notification->setTag(CStringUtf8("tableStacks"));
    pushNotification(std::move(notification));
}

void CClientDataModel::handleChangePasswordResponse(CServerCB& /*server*/, const std::shared_ptr<CMessage>& request,
                                                    const std::shared_ptr<CMessage>& reply,
                                                    std::uint64_t /*requester*/) {
    if (reply->getType().getId() != static_cast<std::uint32_t>(dlh::kResult) ||
        fieldValue<int>(*reply, "resultCode") != 0)
        return;
    m_credentials.setLogin(m_credentials.getLogin(), fieldValue<CStringUtf8>(*request, "newPassword"));
}

void CClientDataModel::handleConfigureClient(CServerCB& server, const std::shared_ptr<CMessage>& message) {
    if (&server != &m_lobby) {
        TVL_LOG_INFO(s_loginLogger, "ConfigureClient is not from Lobby - skip");
        return;
    }
    try {
        const CStringUtf8& converters = fieldValue<CStringUtf8>(*message, "convertersXML");
        if (!converters.empty()) {
            TiXmlDocument document;
            Poker::configureValueTextConverters(tvl::base::xml::CXmlParser::parseText(document, converters));
            m_miniConfig.setConvertersVersion(fieldValue<long long>(*message, "convertersVersion"));
        }
        const CStringUtf8& mini = fieldValue<CStringUtf8>(*message, "miniConfigXML");
        if (!mini.empty()) {
            TiXmlDocument document;
            m_miniConfig.configure(tvl::base::xml::CXmlParser::parseText(document, mini),
                                   fieldValue<long long>(*message, "miniConfigVersion"));
        }
        m_miniConfig.setServerClockOffset(
            Poker::timeDiff(Poker::utcNowAsString(), fieldValue<CStringUtf8>(*message, "serverUTCTime")));
        m_credentials.setLobbyConnected(true);
        m_configuredOnce.store(true);
        m_unreadableConfigurations = 0;
        pushNotification(std::make_unique<CNotification>(ntReady));
        if (server.isLoggedIn())
            return;
        // A second Login would send the password twice, and a server that
        // refuses it would undo the first one's good log-in.
        if (hasLoginPendingOn(server))
            return;
        const CStringUtf8 password = m_credentials.getPassword();
        if (!password.empty()) {
            server.sendLogin(*m_dispatcher, m_credentials.getLogin(), password, CStringUtf8(), dlh::kNoTfaType,
                             getSessionToken(), 0, false);
            server.setLoginPending(true);
        }
    } catch (...) {
        if (!m_configuredOnce.load())
            retryUnreadableConfiguration(server);
        throw;
    }
}

// Without a first configuration the client cannot work: the connection is
// closed, the player is told, and the client comes back after a pause that
// grows with every failure, so that a fixed server is found again.
void CClientDataModel::retryUnreadableConfiguration(CServerCB& server) {
    TVL_LOG_INFO(s_loginLogger, CStringUtf8("Before server->disconnect() due to exception. gs server=") +
                                    server.toString());
    m_unreadableConfigurations = m_unreadableConfigurations < 1000 ? m_unreadableConfigurations + 1 : 1000;
    const std::int32_t pause = dlh::unreadableConfigurationPause(m_unreadableConfigurations);
    TVL_LOG_ERROR(s_loginLogger, CStringUtf8("The lobby's configuration cannot be read; connecting again in ") +
                                     CStringUtf8::fromInt32(pause) + " seconds");
    try {
        server.reconnectAfter(pause);
    } catch (const std::exception& e) {
        TVL_LOG_WARN(s_loginLogger, caughtExceptionText("Reconnect:", &e));
    }
    auto notification = std::make_unique<CNotification>(ntLobbyCustomTextMessage, 0u);
    notification->setIntParam(dlh::kLobbyTextInLobby);
    notification->setIntProperty("unreadableConfiguration", 1);
    notification->setTag(tvl::base::formatArg(
        CStringsBundle::instance().getString("error-message.server-configuration-unreadable"), pause));
    pushNotification(std::move(notification));
}

void CClientDataModel::handleRulesConfig(CServerCB& server, const std::shared_ptr<CMessage>& message) {
    if (&server != &m_lobby) {
        TVL_LOG_INFO(s_loginLogger, "RulesConfig is not from Lobby - skip");
        return;
    }
    m_miniConfig.setPrizeConfig(recordField<Poker::CPrizeConfig>(*message, "prizeConfig"),
                                static_cast<std::uint64_t>(fieldValue<long long>(*message, "prizeConfigVersion")));
    m_miniConfig.setLevelsConfig(recordField<Poker::CLevelsConfig>(*message, "levelsConfig"),
                                 static_cast<std::uint64_t>(fieldValue<long long>(*message, "levelsConfigVersion")));
    pushNotification(std::make_unique<CNotification>(ntConfigUpdated));
}

void CClientDataModel::raiseAddressResolverRequest(std::int32_t flag, const CStringUtf8& text) {
    if (m_miniConfig.getEndpointUrl(CStringUtf8("AddressResolverURL"), false).empty())
        return;
    auto notification = std::make_unique<CNotification>(ntIpResolverRequested);
    notification->setIntParam(flag);
    notification->setTag(text);
    pushNotification(std::move(notification));
}

void CClientDataModel::handleCurrencyList(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    const std::int64_t version = fieldValue<long long>(*message, "version");
    const std::int64_t held = m_currencies.getVersion();
    if (held != 0 && version <= held) {
        pushNotification(std::make_unique<CNotification>(ntCurrenciesUpdate));
        return;
    }
    const bool wasEmpty = m_currencies.isEmpty();
    std::vector<Poker::CValueTextConverter::CItem> items;
    for (const Poker::CCurrencyInfo& currency : recordListField<Poker::CCurrencyInfo>(*message, "currencies")) {
        m_currencies.addOrUpdateCurrency(currency);
        items.emplace_back(currency.mt, currency.alias, currency.name, currency.format);
    }
    items.emplace_back('T', CStringUtf8("mt.tour"), CStringsBundle::instance().getString("enum.mt.tour"),
                       CStringUtf8("%1"));
    Poker::g_moneyTypeConverter.setItems(items);
    m_currencies.setVersion(version);
    if (Poker::common::CPokerConfiguration::instance()->useDefaultMoneyTypeAsDisplay() && wasEmpty) {
        const std::int32_t first = m_currencies.getFirstEnabledMoneyType();
        if (first != '_' && getSelectedMoneyType() == '_')
            setSelectedMoneyType(static_cast<char>(first));
    }
    pushNotification(std::make_unique<CNotification>(ntCurrenciesUpdate));
}

void CClientDataModel::handleCurrencyExchangeRateList(CServerCB& /*server*/, const std::shared_ptr<CMessage>& message) {
    for (const Poker::CCurrencyExchangeRateInfo& rate :
         recordListField<Poker::CCurrencyExchangeRateInfo>(*message, "currencyExchangeRates"))
        m_exchangeRates.addOrUpdateRate(rate);
    pushNotification(std::make_unique<CNotification>(ntCurrencyExchangeRatesUpdate));
}

}  // namespace cdm
}  // namespace Poker
