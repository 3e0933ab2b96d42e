#include "cdm/Connection.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "cdm/ClientDataModel.h"
#include "cdm/ClientSSLAgent.h"
#include "cdm/ConnectionIndicator.h"
#include "cdm/MessageTrace.h"
#include "cdm/Notification.h"
#include "cdm/NotificationQueue.h"
#include "common/config/PokerConfiguration.h"
#include "common/datetime/DateTime.h"
#include "common/protocol/Distiler.h"
#include "common/protocol/Holder.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "common/protocol/WSFrameDistiler.h"
#include "tvl/Core/Exception.h"
#include "tvl/Logging/Logger.h"
#include "tvl/Net/NetUtils.h"
#include "tvl/Net/SSLContext.h"
#include "tvl/Net/SSLSocket.h"
#include "tvl/Net/SimpleSocket.h"

namespace Poker {
namespace cdm {

using tvl::base::CMutexLocker;
using tvl::base::CStringUtf8;
using tvl::base::net::ESocketState;

namespace detail_connection {

tvl::base::logging::CLogger s_connectionLogger("CDM.Connection");

constexpr std::uint32_t kTypeConnectionClosed = 2;
constexpr std::uint32_t kTypeConnectionOpened = 3;
constexpr std::uint32_t kTypeServerVersion = 669;
constexpr std::int32_t kConnectTimeoutSeconds = 20;
constexpr std::int64_t kRepeatNotificationNs = 5000000000LL;

// Each host and port is resolved once per run.
class CAddressFamilyCache {
public:
    bool hasIPv4(const CServerAddress& address) { return lookup(address).hasIPv4; }
    bool hasIPv6(const CServerAddress& address) { return lookup(address).hasIPv6; }

private:
    struct CEntry {
        CServerAddress address;
        bool hasIPv4;
        bool hasIPv6;
    };
    CEntry lookup(const CServerAddress& address) {
        CMutexLocker lock(m_mutex);
        for (const CEntry& e : m_entries)
            if (e.address.host == address.host && e.address.port == address.port)
                return e;
        CEntry entry{address, tvl::base::net::CNetUtils::hasIPv4Address(address.host, address.port),
                     tvl::base::net::CNetUtils::hasIPv6Address(address.host, address.port)};
        m_entries.push_back(entry);
        return entry;
    }

    tvl::base::CRecursiveMutex m_mutex;
    std::vector<CEntry> m_entries;
};

CAddressFamilyCache& addressFamilyCache() {
    static CAddressFamilyCache cache;
    return cache;
}

std::int64_t steadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace detail_connection

using detail_connection::s_connectionLogger;

bool isLoopbackPeer(const CStringUtf8& address) {
    const char* text = address.c_str();
    if (address == CStringUtf8("::1"))
        return true;
    if (address.startsWith(CStringUtf8("::ffff:")))
        text += 7;
    return std::strncmp(text, "127.", 4) == 0;
}


CConnection::CConnection(CClientDataModel* owner, const CStringUtf8& tag, const CServerAddress& address,
                         const std::vector<std::uint32_t>& objectIds)
    : m_retryInterval(5),
      m_tlsContext(std::make_unique<tvl::base::net::CSSLContext>(false, CStringUtf8("TLSv1"))),
      m_address(address),
      m_resolved(false),
      m_hasIPv4(true),
      m_hasIPv6(false),
      m_useIPv6(false),
      m_tls(false),
      m_webSocket(false),
      m_owner(owner),
      m_tag(tag),
      m_objectIds(objectIds),
      m_disconnected(false),
      m_attemptTime(Poker::zeroDateTime()),
      m_disconnectedSince(Poker::zeroDateTime()),
      m_lastSent(Poker::zeroDateTime()),
      m_lastReceived(Poker::zeroDateTime()),
      m_loginPending(false),
      m_sessionOpen(false),
      m_loggedIn(false),
      m_retryCounter(0),
      m_lastNotifiedKind(0),
      m_lastNotifiedAt(0) {
    const Poker::common::CPokerConfiguration& config = *Poker::common::CPokerConfiguration::instance();
    IDistiler* raw = new CRawDistiler();
    if (config.enableWebSocketFrameDistiler() || m_address.port < 10000) {
        m_distiller.reset(new CWSFrameDistiler(CWSFrameDistiler::roleClient, raw, m_address.wsURI));
        m_webSocket = true;
    } else {
        m_distiller.reset(raw);
    }
    m_distiller->setProtocolVersion(kClientProtocolVersion);
    if (m_owner) {
        // The client certificate and its key are never part of the program:
        // they come from the file named by the player's setting.
        const CStringUtf8 certificateFile = m_owner->getClientCertificateFile();
        if (!certificateFile.empty())
            m_tlsContext->setCertificateAndKeyFile(certificateFile);
        const CStringUtf8 authority = m_owner->getCACertificate();
        if (!authority.empty())
            m_tlsContext->addCACertificates(authority);
    }
    createSocket();
    const double r = static_cast<double>(std::rand()) / 2147483647.0;
    m_retryInterval = static_cast<std::int32_t>(std::lround(5.0 + 5.0 * r));
    // Whatever the product's switch says, a refused certificate ends the
    // session and the player is told (kind 49): the agent is always there.
    if (m_owner) {
        m_sslAgent = std::make_shared<tvl::base::net::CClientSSLAgent>(m_owner);
        m_tlsContext->setSSLAgent(m_sslAgent);
    }
}

CConnection::~CConnection() {
    clearQueues(false);
}

void CConnection::createSocket() {
    m_socket.reset();
    if (Poker::common::CPokerConfiguration::instance()->enableSimpleSocket()) {
        m_socket = std::make_shared<tvl::base::net::CSimpleSocket>(m_useIPv6);
        m_tls = false;
    } else {
        m_socket = std::make_shared<tvl::base::net::CSSLSocket>(m_useIPv6, m_tlsContext.get());
        m_tls = true;
    }
    m_socket->setNonBlockMode(true);
}

std::int32_t CConnection::secondsSince(const CStringUtf8& time) const {
    return static_cast<std::int32_t>(Poker::timeDiffMs(Poker::nowDateTime(), time) / 1000);
}

void CConnection::resolveAddressFamilies() {
    if (m_resolved)
        return;
    m_resolved = true;
    m_hasIPv4 = detail_connection::addressFamilyCache().hasIPv4(m_address);
    m_hasIPv6 = detail_connection::addressFamilyCache().hasIPv6(m_address);
    if (!m_hasIPv4 && m_hasIPv6) {
        m_useIPv6 = true;
        createSocket();
    }
}

void CConnection::poll() {
    // The name is looked up here, on the model thread, never where the
    // connection is made (which may be the GUI thread, under the link's lock).
    resolveAddressFamilies();
    switch (m_socket->getState()) {
        case tvl::base::net::ssNew: {
            if (m_sslAgent && m_sslAgent->refused())
                return;
            if (!m_disconnected && m_attemptTime != Poker::nullDateTimeString() &&
                !(secondsSince(m_attemptTime) > m_retryInterval))
                return;
            TVL_LOG_INFO(s_connectionLogger, CStringUtf8("Connecting to [INIT] ") + addressText());
            m_disconnected = false;
            m_distiller->resetRead();
            m_distiller->resetWrite();
            if (m_owner)
                m_owner->onServerStateChanged(m_address, 3);
            notifyState(ntConnecting, false);
            try {
                const bool connectedAtOnce = m_socket->connect(m_address.host, m_address.port);
                m_attemptTime = Poker::nowDateTime();
                // A plain socket may connect at once (loopback): the session
                // still needs its establishment step, or it would never open.
                if (connectedAtOnce)
                    onConnected();
            } catch (...) {
                TVL_LOG_INFO(s_connectionLogger, "Init connect exception ");
                m_socket->disconnect();
                throw;
            }
            break;
        }
        case tvl::base::net::ssConnecting: {
            if (secondsSince(m_attemptTime) >= detail_connection::kConnectTimeoutSeconds) {
                TVL_LOG_INFO(s_connectionLogger, CStringUtf8("Connecting timeout exceeded ") + " " + addressText());
                m_socket->disconnect();
                return;
            }
            try {
                if (m_socket->checkConnect())
                    onConnected();
            } catch (const tvl::base::net::ENetException& e) {
                TVL_LOG_INFO(s_connectionLogger, CStringUtf8("Retry connect exception ") + " " + addressText() + ", " + e.what());
                m_socket->disconnect();
                m_retryCounter = m_retryCounter < 4 ? m_retryCounter + 1 : 0;
            } catch (...) {
                TVL_LOG_INFO(s_connectionLogger, CStringUtf8("Retry connect exception ") + " " + addressText());
                m_socket->disconnect();
                m_retryCounter = m_retryCounter < 4 ? m_retryCounter + 1 : 0;
            }
            break;
        }
        case tvl::base::net::ssConnected:
            m_retryCounter = 0;
            readMessages();
            writeMessages();
            break;
        case tvl::base::net::ssClosing:
            readMessages();
            m_socket->disconnect();
            break;
        case tvl::base::net::ssDisconnected: {
            if (!m_disconnected) {
                const bool first = m_disconnectedSince == Poker::nullDateTimeString();
                m_disconnectedSince = Poker::nowDateTime();
                onDisconnected(first);
                TVL_LOG_INFO(s_connectionLogger, CStringUtf8("Cannot connect to ") + addressText());
                if (first)
                    m_retryCounter = 5;
                return;
            }
            // A server whose certificate was refused is not called again:
            // the refusal stands until the player starts anew.
            if (m_sslAgent && m_sslAgent->refused())
                return;
            const std::int32_t s = secondsSince(m_disconnectedSince);
            if ((m_retryCounter >= 1 && s >= 1) || s >= m_retryInterval) {
                TVL_LOG_INFO(s_connectionLogger, CStringUtf8("Try reconnect again ") + addressText());
                if (m_useIPv6 && m_hasIPv4)
                    m_useIPv6 = false;
                else if (!m_useIPv6 && m_hasIPv6)
                    m_useIPv6 = true;
                createSocket();
            }
            break;
        }
        default:
            break;
    }
}

void CConnection::onConnected() {
    if (refusesPlainPeer()) {
        // Nothing is said to such a peer, not even the client's version.
        m_socket->disconnect();
        return;
    }
    m_disconnected = false;
    m_disconnectedSince = Poker::zeroDateTime();
    m_loginPending = false;
    m_sessionOpen = false;
    m_loggedIn = false;
    TVL_LOG_INFO(s_connectionLogger, CStringUtf8("Connected to ") + addressText() + " sid=" +
                                CStringUtf8::fromInt32(m_socket->getHandle()));
    std::shared_ptr<CMessage> opened =
        CMessageFactory::instance().createInstance(static_cast<std::int32_t>(detail_connection::kTypeConnectionOpened));
    const CStringUtf8 remote = m_socket->getRemoteAddress();
    opened->getHolder<CVHolder<CStringUtf8>>("ip").setValue(remote);
    opened->getHolder<CVHolder<CStringUtf8>>("realIp").setValue(remote);
    m_receiveQueue.pushBack(opened);
    if (m_owner)
        m_owner->onServerStateChanged(m_address, 4);
    notifyState(ntConnected, false);
}

void CConnection::onDisconnected(bool first) {
    m_disconnected = true;
    m_loginPending = false;
    m_sessionOpen = false;
    m_loggedIn = false;
    clearQueues(true);
    m_receiveQueue.pushBack(
        CMessageFactory::instance().createInstance(static_cast<std::int32_t>(detail_connection::kTypeConnectionClosed)));
    if (m_owner)
        m_owner->onServerStateChanged(m_address, 6);
    notifyState(ntDisconnected, first);
    TVL_LOG_INFO(s_connectionLogger, CStringUtf8("Disconnected connection ") + addressText() + " sid=" +
                                CStringUtf8::fromInt32(m_socket ? m_socket->getHandle() : 0));
}

void CConnection::readMessages() {
    while (m_socket->getState() == tvl::base::net::ssConnected || m_socket->getState() == tvl::base::net::ssClosing) {
        std::shared_ptr<CMessage> message;
        try {
            message = m_distiller->read(*m_socket, nullptr);
        } catch (const tvl::base::EException& e) {
            m_distiller->resetRead();
            TVL_LOG_ERROR(s_connectionLogger, e.what());
            return;
        }
        if (!message)
            return;
        {
            CMutexLocker lock(m_mutex);
            m_lastReceived = Poker::nowDateTime();
        }
        trace("RECEIVED from ", *message);
        if (message->getType().getId() == detail_connection::kTypeServerVersion)
            m_distiller->setProtocolVersion(message->getHolder<CVHolder<unsigned int>>("protocolVersion").getValue());
        m_receiveQueue.pushBack(message);
        if (m_owner)
            m_owner->connectionIndicator().onMessageReceived(message);
    }
}

// Plain connections (the switch for test set-ups) are for this machine only:
// passwords, registrations and personal data never travel in the clear.
bool CConnection::refusesPlainPeer() {
    if (m_tls || isLoopbackPeer(m_socket->getRemoteAddress()))
        return false;
    TVL_LOG_ERROR(s_connectionLogger,
                  CStringUtf8("Refusing a connection without TLS to a host other than loopback: ") + addressText());
    return true;
}

void CConnection::writeMessages() {
    try {
        for (;;) {
            if (m_distiller->hasDataToWrite()) {
                m_distiller->flush(*m_socket);
                if (m_distiller->hasDataToWrite())
                    return;
                continue;
            }
            std::shared_ptr<CMessage> message = m_sendQueue.popFront();
            if (!message)
                return;
            if (refusesPlainPeer()) {
                m_socket->disconnect();
                return;
            }
            m_distiller->write(*m_socket, message);
            {
                CMutexLocker lock(m_mutex);
                m_lastSent = Poker::nowDateTime();
            }
            trace("SENT to ", *message);
            if (m_owner)
                m_owner->connectionIndicator().onMessageSent(message);
        }
    } catch (const tvl::base::EException& e) {
        m_distiller->resetWrite();
        TVL_LOG_ERROR(s_connectionLogger, e.what());
    }
}

void CConnection::trace(const char* prefix, const CMessage& message) {
    // The one-line form at INFO; the whole body, secrets and personal data
    // masked, only at DEBUG.
    if (!s_connectionLogger.isEnabled(tvl::base::logging::LEVEL_INFO))
        return;
    CStringUtf8 line(prefix);
    line += m_socket->getRemoteAddress();
    line += ":";
    line += CStringUtf8::fromUInt32(m_socket->getRemotePort());
    line += " ";
    if (s_connectionLogger.isEnabled(tvl::base::logging::LEVEL_DEBUG)) {
        line += maskedMessageText(message);
        line += " sid=";
        line += CStringUtf8::fromInt32(m_socket->getHandle());
        s_connectionLogger.log(tvl::base::logging::LEVEL_DEBUG, line);
    } else {
        line += message.toTraceString(kClientProtocolVersion);
        line += " sid=";
        line += CStringUtf8::fromInt32(m_socket->getHandle());
        s_connectionLogger.log(tvl::base::logging::LEVEL_INFO, line);
    }
}

void CConnection::send(const std::shared_ptr<CMessage>& message) {
    CMutexLocker lock(m_mutex);
    m_sendQueue.pushBack(message);
}

bool CConnection::isConnected() const {
    return m_socket && m_socket->getState() == tvl::base::net::ssConnected;
}

void CConnection::close() {
    const ESocketState state = m_socket->getState();
    if (state != tvl::base::net::ssNew && state != tvl::base::net::ssDisconnected)
        m_socket->disconnect();
    const bool first = m_disconnectedSince == Poker::nullDateTimeString();
    m_disconnectedSince = Poker::nowDateTime();
    onDisconnected(first);
}

void CConnection::reconnect() {
    close();
    m_disconnected = false;
    m_attemptTime = Poker::nowDateTime();
    Poker::dateTimeSubtractMs(m_attemptTime, static_cast<std::int64_t>(0.75 * m_retryInterval) * 1000);
    createSocket();
    TVL_LOG_INFO(s_connectionLogger, CStringUtf8("Reconnecting to [INIT] ") + addressText());
}

void CConnection::reconnectAfter(std::int32_t seconds) {
    close();
    m_disconnected = false;
    // The next attempt is due once the retry interval has passed since the
    // attempt time: placed that far back from now plus the pause.
    m_attemptTime = Poker::nowDateTime();
    Poker::dateTimeSubtractMs(m_attemptTime, static_cast<std::int64_t>(m_retryInterval - seconds) * 1000);
    createSocket();
    TVL_LOG_INFO(s_connectionLogger, CStringUtf8("Reconnecting in ") + CStringUtf8::fromInt32(seconds) +
                                         " seconds to [INIT] " + addressText());
}

std::shared_ptr<CMessage> CConnection::popReceived() {
    return m_receiveQueue.popFront();
}

void CConnection::clearQueues(bool keepReceived) {
    CMutexLocker lock(m_mutex);
    m_sendQueue.clear();
    if (!keepReceived)
        m_receiveQueue.clear();
}

CStringUtf8 CConnection::getLastReceived() const {
    CMutexLocker lock(m_mutex);
    return m_lastReceived;
}

CStringUtf8 CConnection::getLastSent() const {
    CMutexLocker lock(m_mutex);
    return m_lastSent;
}

CStringUtf8 CConnection::toString() const {
    CStringUtf8 text("CConnection[");
    if (m_socket) {
        text += "a=";
        text += m_socket->getRemoteAddress();
        text += ":";
        text += CStringUtf8::fromUInt32(m_socket->getRemotePort());
        text += ";lp=";
        text += CStringUtf8::fromUInt32(m_socket->getLocalPort());
        text += ";sid=";
        text += CStringUtf8::fromInt32(m_socket->getHandle());
    }
    text += "]";
    return text;
}

void CConnection::notifyState(std::uint32_t kind, bool first) {
    const std::int64_t now = detail_connection::steadyNanoseconds();
    if (kind == m_lastNotifiedKind && now - m_lastNotifiedAt < detail_connection::kRepeatNotificationNs)
        return;
    m_lastNotifiedKind = kind;
    m_lastNotifiedAt = now;
    if (!m_owner)
        return;
    auto notification = std::make_unique<CNotification>(kind);
    notification->setTag(m_tag);
    notification->setObjectIds(m_objectIds);
    notification->setIntProperty("referenceCount", 0);
    if (kind == ntDisconnected && first)
        notification->setIntProperty("firstDisconnect", 1);
    m_owner->notificationQueue().push(std::move(notification));
    for (const std::uint32_t tournamentId : m_owner->tournamentsOfServer(m_address)) {
        auto companion = std::make_unique<CNotification>(kind, tournamentId);
        companion->setTag(m_tag);
        if (kind == ntDisconnected && first)
            companion->setIntProperty("firstDisconnect", 1);
        m_owner->notificationQueue().push(std::move(companion));
    }
}

}  // namespace cdm
}  // namespace Poker
