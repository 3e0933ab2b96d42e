#pragma once

// The connection to one server: a non-blocking TLS (or, for tests and
// loopback set-ups, plain TCP) socket with binary or WebSocket framing, a
// send and a receive queue, and the state machine that the model thread steps
// every pass: connect, reconnect with short random pauses, switch between
// IPv4 and IPv6, and turn the link's establishment and loss into the local
// messages ConnectionOpened and ConnectionClosed.

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "cdm/stores/ServerAddress.h"
#include "common/protocol/MessageQueue.h"
#include "tvl/Core/Mutex.h"
#include "tvl/Core/StringUtf8.h"

namespace tvl {
namespace base {
namespace net {
class CSSLContext;
class CClientSSLAgent;
class ISocket;
}  // namespace net
}  // namespace base
}  // namespace tvl

namespace Poker {
class CMessage;
class IDistiler;

namespace cdm {

class CClientDataModel;

// Whether a peer's address text is on the loopback network (127.0.0.0/8,
// ::1 or an IPv4-mapped loopback address).
bool isLoopbackPeer(const tvl::base::CStringUtf8& address);

// Protocol version the client speaks and writes its messages in.
constexpr std::uint32_t kClientProtocolVersion = 308;

class CConnection {
public:
    CConnection(CClientDataModel* owner, const tvl::base::CStringUtf8& tag, const CServerAddress& address,
                const std::vector<std::uint32_t>& objectIds);
    // Empties both queues; raises nothing.
    ~CConnection();

    CConnection(const CConnection&) = delete;
    CConnection& operator=(const CConnection&) = delete;

    // One step of the state machine (model thread only).
    void poll();
    // Appends to the send queue from any thread.
    void send(const std::shared_ptr<CMessage>& message);
    bool isConnected() const;
    void close();
    void reconnect();
    // Closes now and connects again once `seconds` have passed.
    void reconnectAfter(std::int32_t seconds);
    std::shared_ptr<CMessage> popReceived();
    void clearQueues(bool keepReceived);
    tvl::base::CStringUtf8 toString() const;

    bool isLoginPending() const { return m_loginPending.load(); }
    void setLoginPending(bool value) { m_loginPending.store(value); }
    bool isSessionOpen() const { return m_sessionOpen.load(); }
    void setSessionOpen(bool value) { m_sessionOpen.store(value); }
    bool isLoggedIn() const { return m_loggedIn.load(); }
    void setLoggedIn(bool value) { m_loggedIn.store(value); }

    tvl::base::CStringUtf8 getLastReceived() const;
    tvl::base::CStringUtf8 getLastSent() const;
    const CServerAddress& getAddress() const { return m_address; }
    std::int32_t getRetryInterval() const { return m_retryInterval; }
    std::int32_t getRetryCounter() const { return m_retryCounter; }
    bool isUsingIPv6() const { return m_useIPv6; }
    bool usesWebSocket() const { return m_webSocket; }
    bool usesTls() const { return m_tls; }
    std::size_t sendQueueSize() const { return m_sendQueue.size(); }
    std::size_t receiveQueueSize() const { return m_receiveQueue.size(); }

private:
    void createSocket();
    // Looks up which address families the host has, once, before the first
    // attempt; a host with IPv6 only gets an IPv6 socket.
    void resolveAddressFamilies();
    void onConnected();
    void onDisconnected(bool first);
    void readMessages();
    void writeMessages();
    void notifyState(std::uint32_t kind, bool first);
    void trace(const char* prefix, const CMessage& message);
    bool refusesPlainPeer();
    std::int32_t secondsSince(const tvl::base::CStringUtf8& time) const;
    tvl::base::CStringUtf8 addressText() const { return m_address.toString(); }

    mutable tvl::base::CRecursiveMutex m_mutex;
    std::int32_t m_retryInterval;
    CMessageQueue m_sendQueue;
    CMessageQueue m_receiveQueue;
    std::unique_ptr<tvl::base::net::CSSLContext> m_tlsContext;
    std::shared_ptr<tvl::base::net::CClientSSLAgent> m_sslAgent;
    CServerAddress m_address;
    bool m_resolved;
    bool m_hasIPv4;
    bool m_hasIPv6;
    bool m_useIPv6;
    bool m_tls;
    bool m_webSocket;
    std::shared_ptr<tvl::base::net::ISocket> m_socket;
    std::unique_ptr<IDistiler> m_distiller;
    CClientDataModel* m_owner;
    tvl::base::CStringUtf8 m_tag;
    std::vector<std::uint32_t> m_objectIds;
    bool m_disconnected;
    tvl::base::CStringUtf8 m_attemptTime;
    tvl::base::CStringUtf8 m_disconnectedSince;
    tvl::base::CStringUtf8 m_lastSent;
    tvl::base::CStringUtf8 m_lastReceived;
    std::atomic<bool> m_loginPending;
    std::atomic<bool> m_sessionOpen;
    std::atomic<bool> m_loggedIn;
    std::int32_t m_retryCounter;
    std::uint32_t m_lastNotifiedKind;
    std::int64_t m_lastNotifiedAt;
};

}  // namespace cdm
}  // namespace Poker
