#pragma once

// The model's handle on one server: its address, the connection to it, the
// queue of messages waiting until the session is open and no log-in is
// pending, and the log-in and log-out messages. CServerRef is a counted
// reference to a link; every pending request holds one.

#include <cstdint>
#include <memory>
#include <vector>

#include "cdm/stores/ServerAddress.h"
#include "tvl/Core/Mutex.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
class CMessage;

namespace cdm {

class CClientDataModel;
class CConnection;
class CDispatcher;
class CServerRef;

class CServerCB {
public:
    CServerCB(CClientDataModel* owner, const tvl::base::CStringUtf8& tag);
    ~CServerCB();

    CServerCB(const CServerCB&) = delete;
    CServerCB& operator=(const CServerCB&) = delete;

    // Stores the address and opens a new connection to it (nothing for an
    // empty address, or for the stored one while a connection exists).
    void connect(const CServerAddress& address);
    // Opens a connection to the stored address when there is none.
    void connect();
    // Closes the connection (its loss is notified), deletes it and forgets
    // the address.
    void disconnect();
    void poll();
    // Closes the connection and lets it try again shortly (for a server that
    // looks dead); nothing without a connection.
    void reconnect();
    // Closes the connection now and connects again after the pause.
    void reconnectAfter(std::int32_t seconds);
    // Forgets the queued messages with these ids.
    void dropQueued(const std::vector<std::uint32_t>& ids);
    std::shared_ptr<CMessage> popReceivedMessage();
    bool isConnected() const;
    // What the model thread needs of the connection, read under the link's
    // lock (the connection itself may be replaced by another thread at any
    // time, so it is never handed out): the time of the last message
    // received and sent; false, with both left as they are, without one.
    bool getTrafficTimes(tvl::base::CStringUtf8& lastReceived, tvl::base::CStringUtf8& lastSent) const;
    bool usesWebSocket() const;

    // Hands the message to the connection when the link is ready (connected,
    // session open, no log-in pending); otherwise queues it and, without a
    // connection, connects to the stored address.
    void send(const std::shared_ptr<CMessage>& message);
    // Hands the message to a connected connection; otherwise drops it with a
    // WARN line.
    void sendDirect(const std::shared_ptr<CMessage>& message);
    void flushQueue();
    // Drops the waiting messages unsent and returns their ids.
    std::vector<std::uint32_t> takeQueuedMessages();
    std::size_t queuedCount() const;

    void sendLogin(CDispatcher& dispatcher, const tvl::base::CStringUtf8& login, const tvl::base::CStringUtf8& password,
                   const tvl::base::CStringUtf8& tfaAuth, std::int32_t tfaType, const tvl::base::CStringUtf8& oldAuth,
                   std::uint64_t requester, bool sendNow);
    void sendLogout(CDispatcher& dispatcher, std::uint64_t requester);

    void addRef(CServerRef* reference);
    void releaseRef(CServerRef* reference);
    std::size_t getRefCount() const;

    // The connection's log-in flags: false without a connection; setting is
    // ignored unless the connection is connected.
    bool isLoginPending() const;
    void setLoginPending(bool value);
    bool isSessionOpen() const;
    void setSessionOpen(bool value);
    bool isLoggedIn() const;
    void setLoggedIn(bool value);

    std::uint32_t getServerId() const;
    void setServerId(std::uint32_t id);
    std::vector<std::uint32_t> getObjectIds() const;
    CServerAddress getAddress() const;
    const tvl::base::CStringUtf8& getTag() const { return m_tag; }
    tvl::base::CStringUtf8 toString() const;

private:
    bool isReady() const;

    mutable tvl::base::CRecursiveMutex m_mutex;
    CClientDataModel* m_owner;
    const tvl::base::CStringUtf8 m_tag;
    std::vector<CServerRef*> m_references;
    tvl::base::CStringUtf8 m_releaseTime;
    std::vector<std::uint32_t> m_objectIds;
    std::uint32_t m_serverId;
    CServerAddress m_address;
    std::unique_ptr<CConnection> m_connection;
    std::vector<std::shared_ptr<CMessage>> m_queue;
};

class CServerRef {
public:
    CServerRef() noexcept : m_server(nullptr) {}
    explicit CServerRef(CServerCB* server);
    CServerRef(const CServerRef& other);
    CServerRef& operator=(const CServerRef& other);
    ~CServerRef();

    CServerCB* get() const noexcept { return m_server; }
    CServerCB* operator->() const noexcept { return m_server; }
    explicit operator bool() const noexcept { return m_server != nullptr; }

private:
    CServerCB* m_server;
};

}  // namespace cdm
}  // namespace Poker
