// The core's reports to the analytics and marketing reporters, the
// remembered log-in it stores for the forms, and its small overrides of the
// simple application manager (installation check, reloaded texts).

#include <string>

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "clientcore/GoogleAnalytics.h"
#include "clientcore/WebEngage.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/SavedLoginData.h"
#include "clientcore/app/Updater.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/StringBundle.h"
#include "common/config/ValueTextConverter.h"
#include "common/protocol/Message.h"
#include "common/records/TableInfo.h"
#include "common/records/TournamentInfo.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cc {

namespace detail_reports {

const common::CPokerConfiguration& config() {
    return *common::CPokerConfiguration::instance();
}

// A text field of a message, empty when it has none of that type.
tvl::base::CStringUtf8 textField(const CMessage& message, const char* name) {
    if (!message.getType().hasField(name))
        return tvl::base::CStringUtf8();
    try {
        return cdm::fieldValue<tvl::base::CStringUtf8>(message, name);
    } catch (const std::exception&) {
        return tvl::base::CStringUtf8();
    }
}

// Every enumeration-to-text table takes the texts of the language now
// loaded for its rows whose text comes from the strings bundle.
void rebuildEnumTexts() {
    const CStringsBundle& bundle = CStringsBundle::instance();
    for (Poker::CValueTextConverter* converter : {
#define TVL_CONVERTER(xmlName, object, unknownText) &object,
#include "common/config/ValueTextConverters.def"
#undef TVL_CONVERTER
         }) {
        // Rows whose text comes from the strings bundle ("enum." and the
        // row's key) take the text of the language now loaded.
        std::vector<tvl::base::CStringUtf8> keys;
        converter->getKeys(keys);
        std::vector<Poker::CValueTextConverter::CItem> rows;
        bool changed = false;
        for (const tvl::base::CStringUtf8& key : keys) {
            Poker::CValueTextConverter::CItem row = converter->findByKey(key);
            const tvl::base::CStringUtf8 textKey = tvl::base::CStringUtf8("enum.") + key;
            if (bundle.hasString(textKey)) {
                const tvl::base::CStringUtf8 text = bundle.getString(textKey);
                if (text != row.text) {
                    row.text = text;
                    changed = true;
                }
            }
            rows.push_back(row);
        }
        if (changed)
            converter->setItems(rows);
    }
}

}  // namespace detail_reports

bool CCoreAppManager::loggedIn() const {
    return m_dataModel && m_dataModel->credentials().isAuthorised();
}

std::uint32_t CCoreAppManager::loggedInPlayerId() const {
    return m_dataModel ? m_dataModel->playerData().getPlayerId() : 0;
}

bool CCoreAppManager::marketingForPlayer() const {
    return detail_reports::config().useWebengage() && m_marketing && loggedIn();
}

void CCoreAppManager::saveLoginData(const tvl::base::CStringUtf8& nick, const tvl::base::CStringUtf8& password,
                                    bool saveUser, bool savePassword, const tvl::base::CStringUtf8& guestNick,
                                    const tvl::base::CStringUtf8& guestPassword,
                                    const tvl::base::CStringUtf8& alphaCode,
                                    const tvl::base::CStringUtf8& numericCode, bool saveAlphaCode,
                                    bool saveNumericCode) {
    CSavedLoginData data;
    data.nick = nick;
    data.password = password;
    data.saveUser = saveUser;
    data.savePassword = savePassword;
    data.guestNick = guestNick;
    data.guestPassword = guestPassword;
    data.alphaCode = alphaCode;
    data.numericCode = numericCode;
    data.saveAlphaCode = saveAlphaCode;
    data.saveNumericCode = saveNumericCode;
    data.save();
}

void CCoreAppManager::reportSignUpToAnalytics() {
    if (analyticsForPlayer())
        m_analytics->reportSignUp(m_analyticsUserId);
}

void CCoreAppManager::reportLoginToAnalytics() {
    if (analyticsForPlayer())
        m_analytics->reportLogin(m_analyticsUserId);
}

void CCoreAppManager::reportRegisteredEvent() {
    if (marketingForPlayer())
        m_marketing->sendRegisteredEvent(loggedInPlayerId());
}

void CCoreAppManager::reportLoginSuccessEvent() {
    if (marketingForPlayer())
        m_marketing->sendLoginSuccessEvent(loggedInPlayerId());
}

void CCoreAppManager::reportLoginFailureEvent(const tvl::base::CStringUtf8& login) {
    if (detail_reports::config().useWebengage() && m_marketing)
        m_marketing->sendLoginFailureEvent(login);
}

void CCoreAppManager::reportProfileEditEvent(std::uint32_t playerId, bool succeeded, const cdm::CNotification* n,
                                             std::int32_t requestType) {
    if (!marketingForPlayer())
        return;
    const std::shared_ptr<CMessage> request = n ? n->getRequest() : std::shared_ptr<CMessage>();
    m_marketing->sendProfileEditEvent(
        playerId, succeeded,
        [request](const char* name) {
            return request ? detail_reports::textField(*request, name) : tvl::base::CStringUtf8();
        },
        requestType);
}

void CCoreAppManager::reportTournamentRegistration(const CTournamentInfo& tournament, std::int32_t requestType) {
    if (!marketingForPlayer())
        return;
    if (requestType == 45)
        m_marketing->sendTournamentRegisterEvent(loggedInPlayerId(), tournament);
    else if (requestType == 46)
        m_marketing->sendTournamentRegisterCancelEvent(loggedInPlayerId(), tournament);
}

void CCoreAppManager::reportCashGameRegistration(const CTableInfoPermanent& table, std::int64_t amount,
                                                 std::int32_t players) {
    if (marketingForPlayer())
        m_marketing->sendCashGameRegisterEvent(loggedInPlayerId(), table, amount, players);
}

void CCoreAppManager::sendAppStartEvent() {
    if (detail_reports::config().useWebengage() && m_marketing)
        m_marketing->sendAppStartEvent();
}

void CCoreAppManager::sendAppInstallUpdateEvent() {
    if (detail_reports::config().useWebengage() && m_marketing)
        m_marketing->sendAppInstallUpdateEvent(m_installationKind);
}

void CCoreAppManager::sendApplicationFailureEvent(const tvl::base::CStringUtf8& description) {
    if (marketingForPlayer())
        m_marketing->sendApplicationFailureEvent(loggedInPlayerId(), description);
}

void CCoreAppManager::sendButtonClickedEvent(const tvl::base::CStringUtf8& buttonName) {
    if (marketingForPlayer())
        m_marketing->sendButtonClickedEvent(loggedInPlayerId(), buttonName);
}

void CCoreAppManager::sendCashGameNetworkHandlingEvent(std::uint32_t tableId) {
    if (marketingForPlayer())
        m_marketing->sendCashGameNetworkHandlingEvent(loggedInPlayerId(), tableId);
}

void CCoreAppManager::sendDropEvent(std::int32_t round, std::uint32_t tableId, std::uint32_t gameId) {
    if (marketingForPlayer())
        m_marketing->sendDropEvent(loggedInPlayerId(), tableId, gameId, round);
}

void CCoreAppManager::sendDeclareEvent(std::uint32_t tableId, std::uint32_t gameId) {
    if (marketingForPlayer())
        m_marketing->sendDeclareEvent(loggedInPlayerId(), tableId, gameId);
}

void CCoreAppManager::sendTableEvent(std::uint32_t tableId, std::uint32_t gameId,
                                     const tvl::base::CStringUtf8& eventName) {
    if (marketingForPlayer())
        m_marketing->sendTableEvent(loggedInPlayerId(), tableId, gameId, QString::fromUtf8(eventName.c_str()));
}

void CCoreAppManager::checkInstallation() {
    CCoreSimpleAppManager::checkInstallation();
    CUpdater::finishPendingUpdate();
}

void CCoreAppManager::reloadStrings() {
    CCoreSimpleAppManager::reloadStrings();
    detail_reports::rebuildEnumTexts();
}

std::vector<std::int64_t> CCoreAppManager::getSpinPrizePools(std::uint32_t tournamentId) const {
    const auto it = m_spinPrizePools.find(tournamentId);
    return it == m_spinPrizePools.end() ? std::vector<std::int64_t>() : it->second;
}

}  // namespace cc
}  // namespace Poker
