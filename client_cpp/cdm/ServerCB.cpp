#include "cdm/ServerCB.h"

#include <algorithm>

#include "cdm/Connection.h"
#include "cdm/Dispatcher.h"
#include "cdm/MessageTrace.h"
#include "common/datetime/DateTime.h"
#include "common/protocol/Holder.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "tvl/Core/Exception.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace cdm {

using tvl::base::CMutexLocker;
using tvl::base::CStringUtf8;

namespace detail_servercb {

// A connection whose set-up fails (a certificate file that cannot be used)
// is not made: the error is logged, nothing throws into the model thread.
std::unique_ptr<CConnection> makeConnection(CClientDataModel* owner, const CStringUtf8& tag,
                                            const CServerAddress& address, const std::vector<std::uint32_t>& ids);

tvl::base::logging::CLogger s_serverLogger("CDM.ServerCB");

constexpr std::int32_t kTypeLogin = 4;
constexpr std::int32_t kTypeLogout = 5;

CStringUtf8 pointerText(const void* p) {
    return CStringUtf8::fromUInt64(reinterpret_cast<std::uintptr_t>(p), 16);
}

}  // namespace detail_servercb

using detail_servercb::s_serverLogger;

std::unique_ptr<CConnection> detail_servercb::makeConnection(CClientDataModel* owner, const CStringUtf8& tag,
                                                             const CServerAddress& address,
                                                             const std::vector<std::uint32_t>& ids) {
    try {
        return std::make_unique<CConnection>(owner, tag, address, ids);
    } catch (const std::exception& e) {
        TVL_LOG_ERROR(s_serverLogger, CStringUtf8("Cannot set up the connection to ") + address.toString() + ": " +
                                          e.what());
    }
    return nullptr;
}


CServerCB::CServerCB(CClientDataModel* owner, const CStringUtf8& tag)
    : m_owner(owner), m_tag(tag), m_releaseTime(Poker::nowDateTime()), m_serverId(0) {
    TVL_LOG_INFO(s_serverLogger, CStringUtf8("ServerCB created this=") + detail_servercb::pointerText(this) + " tag=" + m_tag);
}

CServerCB::~CServerCB() {
    CMutexLocker lock(m_mutex);
    m_queue.clear();
    TVL_LOG_INFO(s_serverLogger, CStringUtf8("ServerCB destroyed this=") + detail_servercb::pointerText(this) + " tag=" + m_tag);
    m_connection.reset();
}

void CServerCB::connect(const CServerAddress& address) {
    CMutexLocker lock(m_mutex);
    if (address.isEmpty())
        return;
    if (address == m_address && m_connection)
        return;
    m_address = address;
    m_connection.reset();
    m_connection = detail_servercb::makeConnection(m_owner, m_tag, m_address, m_objectIds);
}

void CServerCB::connect() {
    CMutexLocker lock(m_mutex);
    if (!m_address.isEmpty() && !m_connection)
        m_connection = detail_servercb::makeConnection(m_owner, m_tag, m_address, m_objectIds);
}

void CServerCB::disconnect() {
    CMutexLocker lock(m_mutex);
    if (!m_connection)
        return;
    m_connection->close();
    m_connection.reset();
    m_address = CServerAddress();
}

void CServerCB::poll() {
    CMutexLocker lock(m_mutex);
    if (m_connection)
        m_connection->poll();
}

void CServerCB::reconnect() {
    CMutexLocker lock(m_mutex);
    if (m_connection)
        m_connection->reconnect();
}

void CServerCB::reconnectAfter(std::int32_t seconds) {
    CMutexLocker lock(m_mutex);
    if (m_connection)
        m_connection->reconnectAfter(seconds);
}

void CServerCB::dropQueued(const std::vector<std::uint32_t>& ids) {
    CMutexLocker lock(m_mutex);
    m_queue.erase(std::remove_if(m_queue.begin(), m_queue.end(),
                                 [&](const std::shared_ptr<CMessage>& m) {
                                     return std::find(ids.begin(), ids.end(), m->getId()) != ids.end();
                                 }),
                  m_queue.end());
}

std::shared_ptr<CMessage> CServerCB::popReceivedMessage() {
    CMutexLocker lock(m_mutex);
    return m_connection ? m_connection->popReceived() : nullptr;
}

bool CServerCB::isConnected() const {
    CMutexLocker lock(m_mutex);
    return m_connection && m_connection->isConnected();
}

bool CServerCB::getTrafficTimes(CStringUtf8& lastReceived, CStringUtf8& lastSent) const {
    CMutexLocker lock(m_mutex);
    if (!m_connection)
        return false;
    lastReceived = m_connection->getLastReceived();
    lastSent = m_connection->getLastSent();
    return true;
}

bool CServerCB::usesWebSocket() const {
    CMutexLocker lock(m_mutex);
    return m_connection && m_connection->usesWebSocket();
}

bool CServerCB::isReady() const {
    return m_connection && m_connection->isConnected() && !m_connection->isLoginPending() &&
           m_connection->isSessionOpen();
}

void CServerCB::send(const std::shared_ptr<CMessage>& message) {
    CMutexLocker lock(m_mutex);
    if (isReady()) {
        m_connection->send(message);
        return;
    }
    m_queue.push_back(message);
    if (!m_connection)
        connect(m_address);
}

void CServerCB::sendDirect(const std::shared_ptr<CMessage>& message) {
    CMutexLocker lock(m_mutex);
    if (m_connection && m_connection->isConnected()) {
        m_connection->send(message);
        return;
    }
    TVL_LOG_WARN(s_serverLogger, CStringUtf8("Trying to send to not connected server: ") + maskedMessageText(*message));
}

void CServerCB::flushQueue() {
    CMutexLocker lock(m_mutex);
    while (!m_queue.empty()) {
        std::shared_ptr<CMessage> message = m_queue.front();
        m_queue.erase(m_queue.begin());
        sendDirect(message);
    }
}

std::vector<std::uint32_t> CServerCB::takeQueuedMessages() {
    CMutexLocker lock(m_mutex);
    std::vector<std::uint32_t> ids;
    for (const auto& message : m_queue)
        ids.push_back(message->getId());
    m_queue.clear();
    return ids;
}

std::size_t CServerCB::queuedCount() const {
    CMutexLocker lock(m_mutex);
    return m_queue.size();
}

void CServerCB::sendLogin(CDispatcher& dispatcher, const CStringUtf8& login, const CStringUtf8& password,
                          const CStringUtf8& tfaAuth, std::int32_t tfaType, const CStringUtf8& oldAuth,
                          std::uint64_t requester, bool sendNow) {
    std::shared_ptr<CMessage> message = CMessageFactory::instance().createInstance(detail_servercb::kTypeLogin);
    message->getHolder<CVHolder<CStringUtf8>>("login").setValue(login);
    message->getHolder<CVHolder<CStringUtf8>>("password").setValue(password);
    message->getHolder<CVHolder<CStringUtf8>>("oldAuth").setValue(oldAuth);
    message->getHolder<CVHolder<CStringUtf8>>("tfaAuth").setValue(tfaAuth);
    message->getHolder<CVHolder<int>>("tfaType").setValue(tfaType);
    dispatcher.registerRequest(*this, message, requester);
    if (sendNow)
        sendDirect(message);
    else
        send(message);
}

void CServerCB::sendLogout(CDispatcher& dispatcher, std::uint64_t requester) {
    std::shared_ptr<CMessage> message = CMessageFactory::instance().createInstance(detail_servercb::kTypeLogout);
    dispatcher.registerRequest(*this, message, requester);
    send(message);
}

void CServerCB::addRef(CServerRef* reference) {
    CMutexLocker lock(m_mutex);
    if (std::find(m_references.begin(), m_references.end(), reference) == m_references.end())
        m_references.push_back(reference);
    TVL_LOG_INFO(s_serverLogger, CStringUtf8("ServerCB addRef = ") + CStringUtf8::fromUInt64(m_references.size()) +
                                " this=" + detail_servercb::pointerText(this) + " tag=" + m_tag +
                                " address = " + m_address.toString());
}

void CServerCB::releaseRef(CServerRef* reference) {
    CMutexLocker lock(m_mutex);
    const auto it = std::find(m_references.begin(), m_references.end(), reference);
    if (it != m_references.end())
        m_references.erase(it);
    if (m_references.empty())
        m_releaseTime = Poker::nowDateTime();
    TVL_LOG_INFO(s_serverLogger, CStringUtf8("ServerCB releaseRef = ") + CStringUtf8::fromUInt64(m_references.size()) +
                                " this=" + detail_servercb::pointerText(this) + " tag=" + m_tag +
                                " address = " + m_address.toString());
}

std::size_t CServerCB::getRefCount() const {
    CMutexLocker lock(m_mutex);
    return m_references.size();
}

bool CServerCB::isLoginPending() const {
    CMutexLocker lock(m_mutex);
    return m_connection && m_connection->isLoginPending();
}

void CServerCB::setLoginPending(bool value) {
    CMutexLocker lock(m_mutex);
    if (m_connection && m_connection->isConnected())
        m_connection->setLoginPending(value);
}

bool CServerCB::isSessionOpen() const {
    CMutexLocker lock(m_mutex);
    return m_connection && m_connection->isSessionOpen();
}

void CServerCB::setSessionOpen(bool value) {
    CMutexLocker lock(m_mutex);
    if (m_connection && m_connection->isConnected())
        m_connection->setSessionOpen(value);
}

bool CServerCB::isLoggedIn() const {
    CMutexLocker lock(m_mutex);
    return m_connection && m_connection->isLoggedIn();
}

void CServerCB::setLoggedIn(bool value) {
    CMutexLocker lock(m_mutex);
    if (m_connection && m_connection->isConnected())
        m_connection->setLoggedIn(value);
}

std::uint32_t CServerCB::getServerId() const {
    CMutexLocker lock(m_mutex);
    return m_serverId;
}

void CServerCB::setServerId(std::uint32_t id) {
    CMutexLocker lock(m_mutex);
    m_serverId = id;
}

std::vector<std::uint32_t> CServerCB::getObjectIds() const {
    CMutexLocker lock(m_mutex);
    return m_objectIds;
}

CServerAddress CServerCB::getAddress() const {
    CMutexLocker lock(m_mutex);
    return m_address;
}

CStringUtf8 CServerCB::toString() const {
    CMutexLocker lock(m_mutex);
    CStringUtf8 text("CServerCB[");
    if (m_connection)
        text += m_connection->toString();
    text += "]";
    return text;
}

CServerRef::CServerRef(CServerCB* server) : m_server(server) {
    if (m_server)
        m_server->addRef(this);
}

CServerRef::CServerRef(const CServerRef& other) : m_server(other.m_server) {
    if (m_server)
        m_server->addRef(this);
}

CServerRef& CServerRef::operator=(const CServerRef& other) {
    if (other.m_server == m_server)
        return *this;
    if (m_server)
        m_server->releaseRef(this);
    m_server = other.m_server;
    if (m_server)
        m_server->addRef(this);
    return *this;
}

CServerRef::~CServerRef() {
    try {
        if (m_server)
            m_server->releaseRef(this);
    } catch (const tvl::base::EOSError&) {
        TVL_LOG_ERROR(s_serverLogger, "CServerRef::~CServerRef(): exception caught!");
    }
    m_server = nullptr;
}

}  // namespace cdm
}  // namespace Poker
