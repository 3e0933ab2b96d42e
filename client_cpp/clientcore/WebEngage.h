#pragma once

// What the player does in the client, reported to the marketing service as
// small JSON events: kept in a queue of at most 101 and posted one request
// per event to the one configured endpoint every 15 seconds. Nothing the
// service answers is read and a lost event is not retried. Off unless an
// https endpoint and its authorization value are configured; the program
// carries neither. GUI thread only.

#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtCore/QUrl>

#include <cstdint>
#include <deque>
#include <functional>

#include "clientcore/NetworkClient.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
class CTableInfoPermanent;
class CTournamentInfo;

namespace cc {

// What the reporter reads of the application; the core implements it.
class IWebEngageHost {
public:
    // The logged-in player's id, 0 when nobody is logged in.
    virtual std::uint32_t getLoggedInPlayerId() = 0;
    // Fields of the logged-in player's account record.
    virtual tvl::base::CStringUtf8 getAccountPhone() = 0;
    virtual tvl::base::CStringUtf8 getAccountEmail() = 0;
    virtual tvl::base::CStringUtf8 getAccountNickname() = 0;
    // The client's device identity string.
    virtual tvl::base::CStringUtf8 getDeviceString() = 0;

protected:
    ~IWebEngageHost() = default;
};

class CWebEngage : public INetworkClientEvents {
public:
    static constexpr std::size_t kMaxQueued = 101;
    static constexpr int kFlushIntervalMs = 15000;

    // The endpoint (parsed tolerantly) and the authorization value come from
    // the product's settings; an endpoint that is not https turns reporting off.
    CWebEngage(IWebEngageHost* host, CNetworkClient* client, const QString& endpoint, const QString& authorization);
    virtual ~CWebEngage();

    static QJsonObject makeEvent(const QString& eventName, std::uint32_t playerId, const QJsonObject* eventData);
    void addEvent(const tvl::base::CStringUtf8& json);
    void sendEvents();
    void onTimerFired() { sendEvents(); }

    const std::deque<tvl::base::CStringUtf8>& queuedEvents() const noexcept { return m_queue; }

    // The events the client reports.
    void sendAppStartEvent();
    void sendAppInstallUpdateEvent(std::int32_t installationState);
    void sendLoginSuccessEvent(std::uint32_t playerId);
    void sendRegisteredEvent(std::uint32_t playerId);
    void sendLoginFailureEvent(const tvl::base::CStringUtf8& login);
    void sendExitApplicationEvent(std::uint32_t playerId);
    // `requestField` gives a field of the request the reply answers, by name.
    void sendProfileEditEvent(std::uint32_t playerId, bool succeeded,
                              const std::function<tvl::base::CStringUtf8(const char*)>& requestField,
                              std::int32_t requestType);
    void sendCashGameRegisterEvent(std::uint32_t playerId, const Poker::CTableInfoPermanent& table,
                                   std::int64_t entryAmount, std::int32_t players);
    void sendCashGameNetworkHandlingEvent(std::uint32_t playerId, std::uint32_t tableId);
    void sendTableEvent(std::uint32_t playerId, std::uint32_t tableId, std::uint32_t gameId, const QString& eventName);
    void sendDropEvent(std::uint32_t playerId, std::uint32_t tableId, std::uint32_t gameId, std::int32_t round);
    void sendDeclareEvent(std::uint32_t playerId, std::uint32_t tableId, std::uint32_t gameId);
    void sendTournamentRegisterEvent(std::uint32_t playerId, const Poker::CTournamentInfo& tournament);
    void sendTournamentRegisterCancelEvent(std::uint32_t playerId, const Poker::CTournamentInfo& tournament);
    void sendApplicationFailureEvent(std::uint32_t playerId, const tvl::base::CStringUtf8& description);
    void sendButtonClickedEvent(std::uint32_t playerId, const tvl::base::CStringUtf8& buttonName);

    // Events offered without a sender in the client (placeholder values).
#define TVL_WE_EVENT(operation, eventName, identity, keys) void operation();
#include "clientcore/WebEngagePlaceholderEvents.def"
#undef TVL_WE_EVENT

    void networkRequestComplete(CNetworkClient* client, const CNetworkRequest* request, bool succeeded,
                                const tvl::base::CStringUtf8& text) override;

private:
    void queue(const QString& eventName, std::uint32_t playerId, const QJsonObject* data);
    void queuePlaceholder(const char* eventName, bool player, std::initializer_list<const char*> keys);
    void queueTournament(const char* eventName, const char* timeKey, std::uint32_t playerId,
                         const Poker::CTournamentInfo& tournament);
    void queueTableIds(const QString& eventName, std::uint32_t playerId, std::uint32_t tableId, std::uint32_t gameId);

    IWebEngageHost* m_host;
    CNetworkClient* m_client;
    std::deque<tvl::base::CStringUtf8> m_queue;
    QUrl m_endpoint;
    QString m_authorization;
    QTimer m_timer;
};

}  // namespace cc
}  // namespace Poker
