#include "clientcore/WebEngage.h"

#include <QtCore/QJsonDocument>

#include <exception>
#include <string>

#include "common/config/QtHelpers.h"
#include "common/datetime/DateTime.h"
#include "common/records/TableInfo.h"
#include "common/records/TournamentInfo.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace cc {

namespace detail_webengage {

QString q(const CStringUtf8& text) { return Poker::common::toQString(text); }
QString num(std::uint32_t value) { return QString::number(value); }

}  // namespace detail_webengage

CWebEngage::CWebEngage(IWebEngageHost* host, CNetworkClient* client, const QString& endpoint,
                       const QString& authorization)
    : m_host(host), m_client(client), m_endpoint(endpoint, QUrl::TolerantMode), m_authorization(authorization) {
    // Events carry the player's identity: they go to a secured address or nowhere.
    if (m_endpoint.scheme() != QLatin1String("https")) m_endpoint = QUrl();
    m_timer.setInterval(kFlushIntervalMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { onTimerFired(); });
    m_timer.start();
}

CWebEngage::~CWebEngage() {
    m_timer.stop();
    if (m_client != nullptr) m_client->cancelRequests(this);
}

QJsonObject CWebEngage::makeEvent(const QString& eventName, std::uint32_t playerId, const QJsonObject* eventData) {
    QJsonObject event;
    event.insert(QStringLiteral("eventName"), eventName);
    if (playerId != 0)
        event.insert(QStringLiteral("userId"), detail_webengage::num(playerId));
    else
        event.insert(QStringLiteral("anonymousId"), QStringLiteral("anonimousIdForEvents"));
    if (eventData != nullptr) event.insert(QStringLiteral("eventData"), *eventData);
    return event;
}

void CWebEngage::addEvent(const CStringUtf8& json) {
    if (m_endpoint.isEmpty() || !m_endpoint.isValid()) return;
    while (m_queue.size() >= kMaxQueued) m_queue.pop_front();
    m_queue.push_back(json);
}

void CWebEngage::sendEvents() {
    if (m_queue.empty()) return;
    if (m_endpoint.isEmpty() || !m_endpoint.isValid() || m_authorization.isEmpty() || m_client == nullptr) {
        m_queue.clear();
        return;
    }
    const QByteArray url = m_endpoint.toString().toUtf8();
    try {
        while (!m_queue.empty()) {
            const CStringUtf8 event = m_queue.front();
            m_queue.pop_front();
            auto* request = new CNetworkRequest(CNetworkRequest::POST, CStringUtf8(url.constData(), static_cast<std::size_t>(url.size())));
            request->addHeader("Authorization", m_authorization.toUtf8());
            request->addHeader("Content-Type", "application/json");
            request->setBody(QByteArray(event.c_str(), static_cast<int>(event.size())));
            m_client->executeRequest(request, this, false, false);
        }
    } catch (const std::exception&) {
        // The event being prepared is lost; the rest wait for the next tick.
    }
}

void CWebEngage::queue(const QString& eventName, std::uint32_t playerId, const QJsonObject* data) {
    const QByteArray json = QJsonDocument(makeEvent(eventName, playerId, data)).toJson(QJsonDocument::Compact);
    addEvent(CStringUtf8(json.constData(), static_cast<std::size_t>(json.size())));
}

void CWebEngage::sendAppStartEvent() {
    QJsonObject data;
    data.insert(QStringLiteral("Device ID"), detail_webengage::q(m_host->getDeviceString()));
    queue(QStringLiteral("App Start"), 0, &data);
}

void CWebEngage::sendAppInstallUpdateEvent(std::int32_t installationState) {
    const char* description = installationState == 1 ? "has been updated"
                              : installationState == 2 ? "first installation"
                                                       : nullptr;
    if (description == nullptr) return;
    QJsonObject data;
    data.insert(QStringLiteral("description"), QString::fromLatin1(description));
    queue(QStringLiteral("App_Install_Update"), 0, &data);
}

void CWebEngage::sendLoginSuccessEvent(std::uint32_t playerId) {
    QJsonObject data;
    data.insert(QStringLiteral("Mobile Number"), detail_webengage::q(m_host->getAccountPhone()));
    queue(QStringLiteral("Application_Login_Success"), playerId, &data);
}

void CWebEngage::sendRegisteredEvent(std::uint32_t playerId) {
    QJsonObject data;
    data.insert(QStringLiteral("EMail"), detail_webengage::q(m_host->getAccountEmail()));
    data.insert(QStringLiteral("Phone number"), detail_webengage::q(m_host->getAccountPhone()));
    queue(QStringLiteral("Registered"), playerId, &data);
}

void CWebEngage::sendLoginFailureEvent(const CStringUtf8& login) {
    QJsonObject data;
    data.insert(QStringLiteral("Mobile Number or login or email"), detail_webengage::q(login));
    queue(QStringLiteral("Application_Login_Failure"), 0, &data);
}

void CWebEngage::sendExitApplicationEvent(std::uint32_t playerId) {
    QJsonObject data;
    data.insert(QStringLiteral("Player ID"), detail_webengage::num(playerId));
    data.insert(QStringLiteral("Screen"), QStringLiteral("..."));
    queue(QStringLiteral("Exit Application"), playerId, &data);
}

void CWebEngage::sendProfileEditEvent(std::uint32_t playerId, bool succeeded,
                                      const std::function<CStringUtf8(const char*)>& requestField,
                                      std::int32_t requestType) {
    using detail_webengage::q;
    const QString suffix = succeeded ? QStringLiteral(" (success)") : QStringLiteral(" (failure)");
    QJsonObject data;
    switch (requestType) {
    case 39:
        data.insert(QStringLiteral("Email Address"), q(m_host->getAccountEmail()));
        data.insert(QStringLiteral("User edits"), QStringLiteral("Password") + suffix);
        break;
    case 40:
        data.insert(QStringLiteral("Phone Number"), q(requestField("phoneNumber")));
        data.insert(QStringLiteral("Email Address"), q(m_host->getAccountEmail()));
        data.insert(QStringLiteral("first name"), q(requestField("firstName")));
        data.insert(QStringLiteral("last name"), q(requestField("lastName")));
        data.insert(QStringLiteral("Address"), q(requestField("city")) + QStringLiteral(", ") + q(requestField("address")));
        data.insert(QStringLiteral("Postal code"), q(requestField("zipCode")));
        data.insert(QStringLiteral("User edits"), QStringLiteral("Personal Information") + suffix);
        break;
    case 41:
        data.insert(QStringLiteral("Email Address"), q(requestField("eMail")));
        data.insert(QStringLiteral("User edits"), QStringLiteral("EMail") + suffix);
        break;
    default:
        break;
    }
    queue(QStringLiteral("Profile_editEvent"), playerId, &data);
    queue(succeeded ? QStringLiteral("Profile_edit_Success") : QStringLiteral("Profile_edit_Failure"), playerId, nullptr);
}

void CWebEngage::sendCashGameRegisterEvent(std::uint32_t playerId, const Poker::CTableInfoPermanent& table,
                                           std::int64_t entryAmount, std::int32_t players) {
    QJsonObject data;
    data.insert(QStringLiteral("CashGame_Type"), QString(QChar(static_cast<char16_t>(table.GT))));
    data.insert(QStringLiteral("Table name"), detail_webengage::q(table.name));
    data.insert(QStringLiteral("Start_Time"), detail_webengage::q(Poker::nowDateTime()));
    data.insert(QStringLiteral("Entry fee"), QString::number(static_cast<qint64>(entryAmount)));
    data.insert(QStringLiteral("number of players on the table"), QString::number(players));
    queue(QStringLiteral("CashGame_Register"), playerId, &data);
}

void CWebEngage::sendCashGameNetworkHandlingEvent(std::uint32_t playerId, std::uint32_t tableId) {
    QJsonObject data;
    data.insert(QStringLiteral("Player ID"), detail_webengage::num(playerId));
    data.insert(QStringLiteral("Table ID"), detail_webengage::num(tableId));
    queue(QStringLiteral("CashGame_NetworkHandling"), playerId, &data);
}

void CWebEngage::queueTableIds(const QString& eventName, std::uint32_t playerId, std::uint32_t tableId,
                               std::uint32_t gameId) {
    QJsonObject data;
    data.insert(QStringLiteral("Table ID"), detail_webengage::num(tableId));
    data.insert(QStringLiteral("Game ID"), detail_webengage::num(gameId));
    data.insert(QStringLiteral("User ID"), detail_webengage::num(playerId));
    queue(eventName, playerId, &data);
}

void CWebEngage::sendTableEvent(std::uint32_t playerId, std::uint32_t tableId, std::uint32_t gameId,
                                const QString& eventName) {
    queueTableIds(eventName, playerId, tableId, gameId);
}

void CWebEngage::sendDropEvent(std::uint32_t playerId, std::uint32_t tableId, std::uint32_t gameId, std::int32_t round) {
    queueTableIds(round <= 1 ? QStringLiteral("Drop") : QStringLiteral("Mid Drop"), playerId, tableId, gameId);
}

void CWebEngage::sendDeclareEvent(std::uint32_t playerId, std::uint32_t tableId, std::uint32_t gameId) {
    queueTableIds(QStringLiteral("Declare"), playerId, tableId, gameId);
}

void CWebEngage::queueTournament(const char* eventName, const char* timeKey, std::uint32_t playerId,
                                 const Poker::CTournamentInfo& tournament) {
    QJsonObject data;
    data.insert(QStringLiteral("Tournament_Name"), detail_webengage::q(tournament.name));
    data.insert(QStringLiteral("Tournamnt ID"), detail_webengage::num(tournament.id));
    data.insert(QStringLiteral("Transaction_id"), QString());
    data.insert(QStringLiteral("Start_Time"), detail_webengage::q(tournament.start));
    data.insert(QStringLiteral("Buy-in"), QString::number(static_cast<qint64>(tournament.buyIn)));
    data.insert(QString::fromLatin1(timeKey), detail_webengage::q(Poker::nowDateTime()));
    queue(QString::fromLatin1(eventName), playerId, &data);
}

void CWebEngage::sendTournamentRegisterEvent(std::uint32_t playerId, const Poker::CTournamentInfo& tournament) {
    queueTournament("Tournament_Register", "Time of registration", playerId, tournament);
}

void CWebEngage::sendTournamentRegisterCancelEvent(std::uint32_t playerId, const Poker::CTournamentInfo& tournament) {
    queueTournament("Tournament_Register_Cancel", "Time of cancel registration", playerId, tournament);
}

void CWebEngage::sendApplicationFailureEvent(std::uint32_t playerId, const CStringUtf8& description) {
    QJsonObject data;
    data.insert(QStringLiteral("Player ID"), detail_webengage::num(playerId));
    data.insert(QStringLiteral("Error description"), detail_webengage::q(description));
    queue(QStringLiteral("Application_Failure"), playerId, &data);
}

void CWebEngage::sendButtonClickedEvent(std::uint32_t playerId, const CStringUtf8& buttonName) {
    QJsonObject data;
    data.insert(QStringLiteral("Button_name"), detail_webengage::q(buttonName));
    data.insert(QStringLiteral("ButtonClicked"), QStringLiteral("ButtonClicked"));
    queue(QStringLiteral("HomeScreen_button"), playerId, &data);
}

void CWebEngage::queuePlaceholder(const char* eventName, bool player, std::initializer_list<const char*> keys) {
    const std::uint32_t playerId = player ? m_host->getLoggedInPlayerId() : 0;
    QJsonObject data;
    for (const char* key : keys) {
        const std::string k(key);
        if (k.rfind("=id:", 0) == 0)
            data.insert(QString::fromStdString(k.substr(4)), detail_webengage::num(playerId));
        else if (k.rfind("=nick:", 0) == 0)
            data.insert(QString::fromStdString(k.substr(6)), detail_webengage::q(m_host->getAccountNickname()));
        else
            data.insert(QString::fromStdString(k), QString());
    }
    queue(QString::fromLatin1(eventName), playerId, &data);
}

#define TVL_WE_IDENTITY_Anonymous false
#define TVL_WE_IDENTITY_Player true
#define TVL_WE_EVENT(operation, eventName, identity, keys) \
    void CWebEngage::operation() { queuePlaceholder(eventName, TVL_WE_IDENTITY_##identity, std::initializer_list<const char*> keys); }
#include "clientcore/WebEngagePlaceholderEvents.def"
#undef TVL_WE_EVENT
#undef TVL_WE_IDENTITY_Anonymous
#undef TVL_WE_IDENTITY_Player

void CWebEngage::networkRequestComplete(CNetworkClient*, const CNetworkRequest*, bool, const CStringUtf8&) {}

}  // namespace cc
}  // namespace Poker
