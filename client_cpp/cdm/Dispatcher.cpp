#include "cdm/Dispatcher.h"

#include <cstdlib>
#include <set>

#include "cdm/ClientDataModel.h"
#include "cdm/Connection.h"
#include "cdm/ExceptionText.h"
#include "cdm/MessageTrace.h"
#include "cdm/Notification.h"
#include "cdm/NotificationQueue.h"
#include "common/config/StringBundle.h"
#include "common/datetime/DateTime.h"
#include "common/protocol/Clock.h"
#include "common/protocol/Holder.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "tvl/Core/Exception.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace cdm {

using tvl::base::CMutexLocker;
using tvl::base::CStringUtf8;

namespace detail_dispatcher {

tvl::base::logging::CLogger s_dispatcherLogger("ClientDM.Dispatcher");

constexpr std::int32_t kTypeResult = 1;
constexpr std::int32_t kTypeSitDown = 11;
constexpr std::int32_t kTypeTournamentConfirm = 21;
constexpr std::int32_t kTypeClientPing = 277;

// The field's value read as an unsigned 32-bit number whatever its holder
// (the registry compares ids and indexes this way).
std::uint32_t fieldAsUInt(const CMessage& message, const char* field) {
    const CHolder& holder = message.getField(field);
    if (const auto* u = dynamic_cast<const CVHolder<unsigned int>*>(&holder))
        return u->getValue();
    if (const auto* i = dynamic_cast<const CVHolder<int>*>(&holder))
        return static_cast<std::uint32_t>(i->getValue());
    if (const auto* l = dynamic_cast<const CVHolder<long long>*>(&holder))
        return static_cast<std::uint32_t>(l->getValue());
    if (const auto* b = dynamic_cast<const CVHolder<bool>*>(&holder))
        return b->getValue() ? 1u : 0u;
    return 0;
}

}  // namespace detail_dispatcher

using detail_dispatcher::s_dispatcherLogger;


CDispatcher::CDispatcher(CClientDataModel& owner)
    : m_requestTimeout(15), m_owner(owner), m_clock(&Poker::getTimeMicroseconds) {
    const double r = static_cast<double>(std::rand()) / 2147483647.0;
    m_requestTimeout.store(static_cast<std::int32_t>(65.0 + 10.0 * r));
}

CDispatcher::~CDispatcher() = default;

void CDispatcher::registerMessageHandler(std::int32_t type, MessageHandler handler) {
    CMutexLocker lock(m_mutex);
    if (m_messageHandlers.count(type))
        throw tvl::base::ELogicError(tvl::base::formatArg("Overwrite message handler in dispatcher type=%1", type));
    m_messageHandlers.emplace(type, handler);
}

void CDispatcher::registerResponseHandler(std::int32_t requestType, ResponseHandler handler) {
    CMutexLocker lock(m_mutex);
    if (m_responseHandlers.count(requestType))
        throw tvl::base::ELogicError(
            tvl::base::formatArg("Overwrite response handler in dispatcher type=%1", requestType));
    m_responseHandlers.emplace(requestType, handler);
}

std::size_t CDispatcher::messageHandlerCount() const {
    CMutexLocker lock(m_mutex);
    return m_messageHandlers.size();
}

std::size_t CDispatcher::responseHandlerCount() const {
    CMutexLocker lock(m_mutex);
    return m_responseHandlers.size();
}

void CDispatcher::registerRequest(CServerCB& server, const std::shared_ptr<CMessage>& request,
                                  std::uint64_t requester) {
    CMutexLocker lock(m_mutex);
    const std::uint32_t key = request->getId();
    if (m_requests.count(key))
        throw tvl::base::ELogicError(CStringUtf8("Request already registered with id=") + CStringUtf8::fromUInt32(key));
    auto begin = std::make_unique<CNotification>(ntBeginRequest, server.getServerId(), requester);
    begin->setIntParam(static_cast<std::int32_t>(request->getType().getId()));
    begin->setTag(server.getTag());
    m_owner.notificationQueue().push(std::move(begin));
    CPendingRequest entry;
    entry.request = request->clone();
    entry.server = CServerRef(&server);
    entry.requester = requester;
    entry.sentAt = now();
    m_requests.emplace(key, std::move(entry));
}


namespace detail_dispatcher {

CStringUtf8 failedMessageText(const CMessage& message) {
    return CStringUtf8("Exception during handling message:\n") + maskedMessageText(message);
}

}  // namespace detail_dispatcher

void CDispatcher::handleMessage(CServerCB& server, const std::shared_ptr<CMessage>& message) {
    handleMessageLocked(server, message);
    runPutOffWork();
}

void CDispatcher::runAfterUnlock(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(m_putOffMutex);
    m_putOff.push_back(std::move(work));
}

void CDispatcher::runPutOffWork() {
    for (;;) {
        std::vector<std::function<void()>> work;
        {
            std::lock_guard<std::mutex> lock(m_putOffMutex);
            work.swap(m_putOff);
        }
        if (work.empty())
            return;
        for (const std::function<void()>& step : work) {
            try {
                step();
            } catch (const std::exception& e) {
                TVL_LOG_ERROR(s_dispatcherLogger, caughtExceptionText("Exception in work after a message:", &e));
            } catch (...) {
                TVL_LOG_ERROR(s_dispatcherLogger, caughtExceptionText("Exception in work after a message:", nullptr));
            }
        }
    }
}

void CDispatcher::handleMessageLocked(CServerCB& server, const std::shared_ptr<CMessage>& message) {
    CMutexLocker lock(m_mutex);
    try {
        const std::int32_t type = static_cast<std::int32_t>(message->getType().getId());
        const auto handler = m_messageHandlers.find(type);
        if (handler != m_messageHandlers.end())
            (m_owner.*(handler->second))(server, message);
        if (message->getType().hasField("srcMsgId"))
            processResponse(detail_dispatcher::fieldAsUInt(*message, "srcMsgId"), server, message);
    } catch (const tvl::base::EException& e) {
        TVL_LOG_ERROR(s_dispatcherLogger, caughtExceptionText(detail_dispatcher::failedMessageText(*message), &e));
    } catch (const std::exception& e) {
        TVL_LOG_ERROR(s_dispatcherLogger,
                      caughtExceptionText(detail_dispatcher::failedMessageText(*message), &e, false));
    } catch (...) {
        TVL_LOG_ERROR(s_dispatcherLogger,
                      caughtExceptionText(detail_dispatcher::failedMessageText(*message), nullptr, false));
    }
}

void CDispatcher::processResponse(std::uint32_t srcMsgId, CServerCB& server, const std::shared_ptr<CMessage>& reply) {
    auto it = m_requests.find(srcMsgId);
    if (it == m_requests.end())
        return;
    // Copies: a handler may register further requests, which may rehash the
    // registry and move the entry.
    const std::shared_ptr<CMessage> request = it->second.request;
    const std::uint64_t requester = it->second.requester;
    const std::int32_t requestType = static_cast<std::int32_t>(request->getType().getId());
    const bool isResult = reply->getType().getId() == static_cast<std::uint32_t>(detail_dispatcher::kTypeResult);

    if (isResult && reply->getHolder<CAsHolder<int, char>>("resultCode").getValue() == 0) {
        if (requestType == detail_dispatcher::kTypeTournamentConfirm)
            m_owner.onTournamentEntryConfirmed(detail_dispatcher::fieldAsUInt(*request, "tournamentId"),
                                               detail_dispatcher::fieldAsUInt(*request, "playerEntryIdx"));
        else if (requestType == detail_dispatcher::kTypeSitDown)
            m_owner.raisePlayerSeated(*request);
    }

    const auto handler = m_responseHandlers.find(requestType);
    if (handler != m_responseHandlers.end())
        (m_owner.*(handler->second))(server, request, reply, requester);

    auto response = std::make_unique<CNotification>(ntResponse);
    response->setTag(server.getTag());
    response->setObjectId(server.getServerId());
    response->setObjectIds(server.getObjectIds());
    // The reply itself, not a copy: a received message is only read from
    // here on (a list of thousands of tables must not be copied for the
    // window). The request is the model's own and can stay registered after
    // a reply, so the window gets a copy of it (a request is small).
    response->setMessage(reply);
    response->setRequest(request->clone());
    response->setRequester(requester);
    m_owner.notificationQueue().push(std::move(response));

    if (requestType == detail_dispatcher::kTypeSitDown && !isResult)
        return;
    it = m_requests.find(srcMsgId);
    if (it != m_requests.end())
        finishRequest(it);
}

void CDispatcher::finishRequest(std::unordered_map<std::uint32_t, CPendingRequest>::iterator it) {
    auto end = std::make_unique<CNotification>(ntEndRequest);
    end->setRequester(it->second.requester);
    if (it->second.server) {
        end->setObjectId(it->second.server->getServerId());
        end->setTag(it->second.server->getTag());
    }
    if (it->second.request)
        end->setIntParam(static_cast<std::int32_t>(it->second.request->getType().getId()));
    m_requests.erase(it);
    m_owner.notificationQueue().push(std::move(end));
}

double CDispatcher::secondsSince(std::uint64_t sentAt) const {
    const std::uint64_t current = now();
    const double delta =
        current >= sentAt ? static_cast<double>(current - sentAt) : -static_cast<double>(sentAt - current);
    return delta / static_cast<double>(Poker::getTicksPerSecond());
}

void CDispatcher::checkRequests() {
    CMutexLocker lock(m_mutex);
    std::vector<std::pair<std::uint32_t, CServerCB*>> failed;
    std::set<CServerCB*> silent;
    std::vector<CServerCB*> silentOrder;
    const std::int32_t pingInterval = m_owner.getPingInterval();
    const std::int32_t requestTimeout = m_requestTimeout.load();

    for (const auto& entry : m_requests) {
        const CPendingRequest& pending = entry.second;
        double limit = requestTimeout;
        if (pending.request->getType().getId() == static_cast<std::uint32_t>(detail_dispatcher::kTypeClientPing) &&
            pingInterval < requestTimeout)
            limit = pingInterval;
        if (!(secondsSince(pending.sentAt) > limit))
            continue;
        TVL_LOG_WARN(s_dispatcherLogger, CStringUtf8("Request timeout ") + maskedMessageText(*pending.request));
        CServerCB* server = pending.server.get();
        failed.emplace_back(entry.first, server);
        if (!server || silent.count(server))
            continue;
        // A link without a connection is taken as one that received nothing.
        CStringUtf8 lastReceived = Poker::zeroDateTime();
        CStringUtf8 lastSent;
        server->getTrafficTimes(lastReceived, lastSent);
        if (lastReceived == Poker::nullDateTimeString()) {
            silent.insert(server);
            silentOrder.push_back(server);
            TVL_LOG_WARN(s_dispatcherLogger, CStringUtf8("Timeouted server: ") + server->toString() + ", no messages received yet");
            continue;
        }
        const double s = static_cast<double>(Poker::timeDiffMs(Poker::nowDateTime(), lastReceived)) / 1000.0;
        if (s >= requestTimeout) {
            silent.insert(server);
            silentOrder.push_back(server);
            TVL_LOG_WARN(s_dispatcherLogger, CStringUtf8("Timeouted server: ") + server->toString() + ", last msg received " +
                                        CStringUtf8::fromDouble(s) + " seconds ago");
        }
    }

    if (!silent.empty()) {
        for (const auto& entry : m_requests) {
            CServerCB* server = entry.second.server.get();
            if (!silent.count(server))
                continue;
            bool listed = false;
            for (const auto& f : failed)
                listed = listed || f.first == entry.first;
            if (listed)
                continue;
            TVL_LOG_WARN(s_dispatcherLogger, CStringUtf8("Request denied because other request timeout has been occurred before\n") +
                                        maskedMessageText(*entry.second.request));
            failed.emplace_back(entry.first, server);
        }
    }

    for (const auto& f : failed) {
        auto it = m_requests.find(f.first);
        if (it == m_requests.end())
            continue;
        std::shared_ptr<CMessage> result = CMessageFactory::instance().createInstance(detail_dispatcher::kTypeResult);
        result->getHolder<CVHolder<unsigned int>>("srcMsgId").setValue(f.first);
        result->getHolder<CAsHolder<int, char>>("resultCode").setValue(1);
        result->getHolder<CVHolder<int>>("resultCodeExt").setValue(-1);
        result->getHolder<CVHolder<CStringUtf8>>("text").setValue(
            CStringsBundle::instance().getString("error-message.request-timeout-expired"));
        if (f.second) {
            processResponse(f.first, *f.second, result);
        } else {
            finishRequest(it);
        }
    }

    for (CServerCB* server : silentOrder) {
        if (server->isConnected()) {
            TVL_LOG_INFO(s_dispatcherLogger, CStringUtf8("Before connection->reconnect() from checkRequests. server=") +
                                        server->toString());
            // Through the link, under its lock: other threads read the
            // connection's socket through it.
            server->reconnect();
        }
    }
}

bool CDispatcher::hasPendingRequests() const {
    CMutexLocker lock(m_mutex);
    return !m_requests.empty();
}

bool CDispatcher::findPending(std::int32_t type, const CFieldCondition* conditions, std::size_t count,
                              double* seconds) const {
    CMutexLocker lock(m_mutex);
    for (const auto& entry : m_requests) {
        const CMessage& request = *entry.second.request;
        if (request.getType().getId() != static_cast<std::uint32_t>(type))
            continue;
        bool match = true;
        for (std::size_t i = 0; i < count && match; ++i) {
            const CFieldCondition& c = conditions[i];
            if (!c.strict && !request.getType().hasField(c.field)) {
                match = false;
                break;
            }
            // A strict name that the type lacks raises the field-lookup error.
            match = detail_dispatcher::fieldAsUInt(request, c.field) == c.value;
        }
        if (match) {
            if (seconds)
                *seconds = secondsSince(entry.second.sentAt);
            return true;
        }
    }
    return false;
}

bool CDispatcher::isRequestPending(std::int32_t type, double* seconds) const {
    return findPending(type, nullptr, 0, seconds);
}

bool CDispatcher::isRequestPending(std::int32_t type, std::uint32_t value, const char* field, double* seconds) const {
    const CFieldCondition c[] = {{value, field, true}};
    return findPending(type, c, 1, seconds);
}

bool CDispatcher::isRequestPendingLenient(std::int32_t type, std::uint32_t value, const char* field,
                                          double* seconds) const {
    const CFieldCondition c[] = {{value, field, false}};
    return findPending(type, c, 1, seconds);
}

bool CDispatcher::isRequestPending(std::int32_t type, std::uint32_t value1, const char* field1, std::uint32_t value2,
                                   const char* field2, double* seconds) const {
    const CFieldCondition c[] = {{value1, field1, true}, {value2, field2, false}};
    return findPending(type, c, 2, seconds);
}

bool CDispatcher::isRequestPending(std::int32_t type, std::uint32_t value1, const char* field1, std::uint32_t value2,
                                   const char* field2, std::uint32_t value3, const char* field3,
                                   double* seconds) const {
    const CFieldCondition c[] = {{value1, field1, true}, {value2, field2, false}, {value3, field3, false}};
    return findPending(type, c, 3, seconds);
}

bool CDispatcher::isPingPending(const CServerCB* server) const {
    if (!server)
        return false;
    CMutexLocker lock(m_mutex);
    for (const auto& entry : m_requests)
        if (entry.second.server.get() == server &&
            entry.second.request->getType().getId() == static_cast<std::uint32_t>(detail_dispatcher::kTypeClientPing))
            return true;
    return false;
}

void CDispatcher::collectRequestsForServer(const CServerAddress& address, std::vector<std::uint32_t>& ids) const {
    CMutexLocker lock(m_mutex);
    ids.clear();
    for (const auto& entry : m_requests)
        if (entry.second.server && entry.second.server->getAddress() == address)
            ids.push_back(entry.first);
}

void CDispatcher::finishRequests(const std::vector<std::uint32_t>& ids) {
    CMutexLocker lock(m_mutex);
    for (const std::uint32_t id : ids) {
        auto it = m_requests.find(id);
        if (it != m_requests.end())
            finishRequest(it);
    }
}

void CDispatcher::collectRequestsOfType(std::int32_t type, std::vector<std::shared_ptr<CMessage>>& requests) const {
    CMutexLocker lock(m_mutex);
    requests.clear();
    for (const auto& entry : m_requests)
        if (entry.second.request->getType().getId() == static_cast<std::uint32_t>(type))
            requests.push_back(entry.second.request);
}

bool CDispatcher::isRequestOfServer(std::uint32_t id, const CServerCB* server) const {
    CMutexLocker lock(m_mutex);
    const auto it = m_requests.find(id);
    return it != m_requests.end() && it->second.server.get() == server;
}

void CDispatcher::clear() {
    CMutexLocker lock(m_mutex);
    m_requests.clear();
}

}  // namespace cdm
}  // namespace Poker
