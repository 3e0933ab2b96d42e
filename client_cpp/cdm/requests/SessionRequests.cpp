// Log-in, account and configuration requests, and the small unregistered
// messages of the session (ping, display money type, device position).

#include "cdm/ClientDataModel.h"
#include "cdm/Connection.h"
#include "cdm/MessageFields.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/StringBundle.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "common/records/AttributesInfo.h"

namespace Poker {
namespace cdm {

using tvl::base::CMutexLocker;
using tvl::base::CStringUtf8;

namespace detail_session_requests {

enum : std::int32_t {
    kClientVersion = 6,
    kGetBalance = 37,
    kAddPlayMoney = 38,
    kChangePassword = 39,
    kChangeEMail = 41,
    kGetTransactions = 142,
    kSetPassword = 186,
    kClientPing = 277,
    kGetPlayerBalanceWithTableStacks = 282,
    kRulesConfigRequest = 300,
    kGetCurrencyList = 443,
    kGetCountries = 474,
    kSetDeviceGPSCoordinates = 555,
    kSetSessionDisplayMoneyType = 680,
    kRefreshExternalPlayerBalances = 696,
    kGetClientConfig = 729,
    kRegister = 36,
    kChangeMailingAddress = 40,
    kUpdateRegistrationInfo = 381,
};

// The first protocol version whose servers take the configuration requests.
constexpr std::int32_t kConfigRequestsProtocol = 256;
// The play-money code.
constexpr std::int32_t kPlayMoney = 'P';

}  // namespace detail_session_requests

namespace dsr = detail_session_requests;

std::shared_ptr<CMessage> CClientDataModel::createMessage(std::int32_t type) {
    return CMessageFactory::instance().createInstance(type);
}

// The registered frame: register with the lobby link, then send or queue.
void CClientDataModel::sendRegistered(const std::shared_ptr<CMessage>& message, std::uint64_t requester) {
    m_dispatcher->registerRequest(m_lobby, message, requester);
    m_lobby.send(message);
}

void CClientDataModel::login(const CStringUtf8& login, const CStringUtf8& password, const CStringUtf8& tfaAuth,
                             std::int32_t tfaType, std::uint64_t requester) {
    m_credentials.setLogin(login, password);
    m_credentials.setAuthorisationPromptShown(false);
    m_lobby.sendLogin(*m_dispatcher, login, password, tfaAuth, tfaType, getSessionToken(), requester, false);
    if (m_lobby.isConnected())
        m_lobby.setLoginPending(true);
    CMutexLocker lock(m_mutex);
    sendDeviceGPSCoordinates(m_lobby);
}

void CClientDataModel::logout(std::uint64_t requester) {
    m_credentials.clearLogin();
    m_credentials.resetSession();
    if (m_credentials.isAuthorised())
        m_lobby.sendLogout(*m_dispatcher, requester);
}

void CClientDataModel::requestClientVersion() {
    if (m_lobby.isConnected()) {
        std::shared_ptr<CMessage> message = createMessage(dsr::kClientVersion);
        setField(*message, "clientVersion", CStringUtf8(kClientVersionText));
        setField(*message, "protocolVersion", static_cast<unsigned int>(kClientProtocolVersion));
        setField(*message, "locale", CStringsBundle::instance().getVariant());
        setField(*message, "skinName", Poker::common::CPokerConfiguration::instance()->clientSkinKey());
        m_lobby.sendDirect(message);
        m_miniConfig.setConvertersVersion(0);
        m_currencies.setVersion(0);
        setCountriesVersion(0);
        requestClientConfig(m_lobby);
        requestCountries();
        requestCurrencyList(0);
    }
    sendSessionDisplayMoneyType(m_lobby);
}

void CClientDataModel::requestClientConfig(CServerCB& server) {
    if (m_serverProtocolVersion.load() < dsr::kConfigRequestsProtocol)
        return;
    std::shared_ptr<CMessage> config = createMessage(dsr::kGetClientConfig);
    setField(*config, "convertersVersion", static_cast<long long>(m_miniConfig.convertersVersion()));
    setField(*config, "miniConfigVersion", static_cast<long long>(m_miniConfig.miniConfigVersion()));
    server.sendDirect(config);
    std::shared_ptr<CMessage> rules = createMessage(dsr::kRulesConfigRequest);
    setField(*rules, "prizeConfigVersion", static_cast<long long>(m_miniConfig.prizeConfigVersion()));
    setField(*rules, "levelsConfigVersion", static_cast<long long>(m_miniConfig.levelsConfigVersion()));
    server.sendDirect(rules);
}

void CClientDataModel::requestCountries() {
    std::shared_ptr<CMessage> message = createMessage(dsr::kGetCountries);
    setField(*message, "skin", CStringUtf8());
    setField(*message, "locale", CStringUtf8());
    setField(*message, "version", static_cast<long long>(countriesVersion()));
    m_lobby.send(message);
}

void CClientDataModel::requestCurrencyList(std::uint64_t requester) {
    if (m_dispatcher->isRequestPending(dsr::kGetCurrencyList))
        return;
    std::shared_ptr<CMessage> message = createMessage(dsr::kGetCurrencyList);
    setField(*message, "version", static_cast<long long>(m_currencies.getVersion()));
    sendRegistered(message, requester);
}

void CClientDataModel::requestClientPing(CServerCB& server, CDispatcher& dispatcher) {
    std::shared_ptr<CMessage> message = createMessage(dsr::kClientPing);
    dispatcher.registerRequest(server, message, 0);
    m_lobby.send(message);
}

void CClientDataModel::sendSessionDisplayMoneyType(CServerCB& server) {
    if (!server.isConnected())
        return;
    std::shared_ptr<CMessage> message = createMessage(dsr::kSetSessionDisplayMoneyType);
    setField(*message, "displayMoneyType", static_cast<int>(m_selectedMoneyType.load()));
    server.sendDirect(message);
}

void CClientDataModel::sendDeviceGPSCoordinates(CServerCB& server) {
    CMutexLocker lock(m_mutex);
    if (!m_geoLocationKnown || !server.isConnected())
        return;
    std::shared_ptr<CMessage> message = createMessage(dsr::kSetDeviceGPSCoordinates);
    setField(*message, "latitude", m_latitude);
    setField(*message, "longitude", m_longitude);
    server.sendDirect(message);
}

void CClientDataModel::setSelectedMoneyType(char moneyType) {
    CMutexLocker lock(m_mutex);
    m_selectedMoneyType.store(moneyType);
    sendSessionDisplayMoneyType(m_lobby);
}

void CClientDataModel::requestBalance(std::uint64_t requester) {
    sendRegistered(createMessage(dsr::kGetBalance), requester);
}

void CClientDataModel::requestPlayerBalanceWithTableStacks(std::int32_t moneyType, std::uint64_t requester) {
    std::shared_ptr<CMessage> message = createMessage(dsr::kGetPlayerBalanceWithTableStacks);
    setField(*message, "playerId", 0u);
    setField(*message, "moneyType", moneyType);
    sendRegistered(message, requester);
}

void CClientDataModel::requestRefreshExternalPlayerBalances(std::uint64_t requester) {
    sendRegistered(createMessage(dsr::kRefreshExternalPlayerBalances), requester);
}

void CClientDataModel::requestChangePassword(const CStringUtf8& oldPassword, const CStringUtf8& newPassword,
                                             std::uint64_t requester) {
    std::shared_ptr<CMessage> message = createMessage(dsr::kChangePassword);
    setField(*message, "oldPassword", oldPassword);
    setField(*message, "newPassword", newPassword);
    sendRegistered(message, requester);
}

void CClientDataModel::requestSetPassword(std::uint32_t playerId, const CStringUtf8& newPassword,
                                          std::uint64_t requester) {
    std::shared_ptr<CMessage> message = createMessage(dsr::kSetPassword);
    setField(*message, "playerId", static_cast<unsigned int>(playerId));
    setField(*message, "newPassword", newPassword);
    sendRegistered(message, requester);
}

void CClientDataModel::requestChangeEMail(const CStringUtf8& eMail, std::uint64_t requester) {
    std::shared_ptr<CMessage> message = createMessage(dsr::kChangeEMail);
    setField(*message, "eMail", eMail);
    sendRegistered(message, requester);
}

void CClientDataModel::requestAddPlayMoney(std::uint64_t requester) {
    std::shared_ptr<CMessage> message = createMessage(dsr::kAddPlayMoney);
    setField(*message, "moneyType", dsr::kPlayMoney);
    sendRegistered(message, requester);
}

void CClientDataModel::requestTransactions(const std::vector<std::int32_t>& moneyTypes, const CStringUtf8& fromStamp,
                                           const CStringUtf8& toStamp, std::uint64_t requester) {
    std::shared_ptr<CMessage> message = createMessage(dsr::kGetTransactions);
    for (const std::int32_t moneyType : moneyTypes)
        addListItem(*message, "moneyTypes", static_cast<int>(moneyType));
    setField(*message, "fromStamp", fromStamp);
    setField(*message, "toStamp", toStamp);
    sendRegistered(message, requester);
}

void CClientDataModel::requestRegister(const CRegistrationDetails& details, const CStringUtf8& password,
                                       std::uint32_t referrerPlayerId, std::uint64_t requester) {
    std::shared_ptr<CMessage> message = createMessage(dsr::kRegister);
    CMessage& m = *message;
    setField(m, "nickName", details.nickName);
    setField(m, "password", password);
    setField(m, "firstName", details.firstName);
    setField(m, "familyName", details.familyName);
    setField(m, "middleName", details.middleName);
    setField(m, "countryId", static_cast<unsigned int>(details.countryId));
    setField(m, "state", details.state);
    setField(m, "zipCode", details.zipCode);
    setField(m, "city", details.city);
    setField(m, "phoneNumber", details.phoneNumber);
    setField(m, "eMail", details.eMail);
    setField(m, "address", details.address);
    setField(m, "gender", static_cast<int>(details.gender));
    // The product's own bonus code wins over what the form entered.
    const CStringUtf8& productBonus = Poker::common::CPokerConfiguration::instance()->bonusCode();
    setField(m, "bonusCode", productBonus.empty() ? details.bonusCode : productBonus);
    setField(m, "referredBy", details.referredBy);
    setField(m, "tag", details.tag);
    setField(m, "pre", details.pre);
    setField(m, "dob", details.dob);
    setField(m, "pro", details.pro);
    setField(m, "proColor", static_cast<int>(details.proColor));
    setField(m, "displayName", details.displayName);
    setField(m, "notificationLang", CStringsBundle::instance().getVariant());
    setField(m, "sendInfoNotifications", true);
    setField(m, "sendSystemNotifications", true);
    setField(m, "tfaFlags", static_cast<unsigned int>(details.tfaFlags));
    setField(m, "tfaType", static_cast<int>(details.tfaType));
    setField(m, "skinKey", CStringUtf8());
    setField(m, "referrerPlayerId", static_cast<unsigned int>(referrerPlayerId));
    setField(m, "callbackParam", CStringUtf8());
    setField(m, "numRemainingRegistrationSteps", 0u);
    setField(m, "legalCountryId", 0u);
    setField(m, "legalState", CStringUtf8());
    setField(m, "legalZipCode", CStringUtf8());
    setField(m, "legalCity", CStringUtf8());
    setField(m, "legalAddress", CStringUtf8());
    Poker::CAttributesInfo attributes;
    for (const auto& a : details.attributes)
        attributes.setAttribute(a.first, a.second);
    for (const auto& a : details.extraAttributes)
        attributes.setAttribute(a.first, a.second);
    setRecordField(m, "attributes", attributes);
    sendRegistered(message, requester);
}

void CClientDataModel::requestChangeMailingAddress(const CStringUtf8& firstName, const CStringUtf8& lastName,
                                                   const CStringUtf8& address, const CStringUtf8& city,
                                                   const CStringUtf8& zipCode, std::uint32_t countryId,
                                                   const CStringUtf8& state, const CStringUtf8& phoneNumber,
                                                   std::uint64_t requester) {
    std::shared_ptr<CMessage> message = createMessage(dsr::kChangeMailingAddress);
    setField(*message, "firstName", firstName);
    setField(*message, "lastName", lastName);
    setField(*message, "countryId", static_cast<unsigned int>(countryId));
    setField(*message, "state", state);
    setField(*message, "zipCode", zipCode);
    setField(*message, "city", city);
    setField(*message, "address", address);
    setField(*message, "phoneNumber", phoneNumber);
    sendRegistered(message, requester);
}

void CClientDataModel::requestUpdateRegistrationInfo(std::uint32_t countryId, const CStringUtf8& city,
                                                     const CStringUtf8& dob, std::int32_t gender,
                                                     const CStringUtf8& firstName, const CStringUtf8& familyName,
                                                     std::uint64_t requester) {
    std::shared_ptr<CMessage> message = createMessage(dsr::kUpdateRegistrationInfo);
    setField(*message, "firstName", firstName);
    setField(*message, "familyName", familyName);
    setField(*message, "countryId", static_cast<unsigned int>(countryId));
    setField(*message, "city", city);
    setField(*message, "dob", dob);
    setField(*message, "gender", static_cast<int>(gender));
    sendRegistered(message, requester);
}

}  // namespace cdm
}  // namespace Poker
