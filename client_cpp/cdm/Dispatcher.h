#pragma once

// Stands between the server links and the model: every received message runs
// the model's handler registered for its type and, when it answers a pending
// request, is matched to it; every request sent is registered here first and
// stays pending until answered, failed by the time-out scan, ended by a lost
// connection or dropped by clear(). One recursive mutex serialises all of it
// and is held while handlers run.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "cdm/ServerCB.h"
#include "tvl/Core/Mutex.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
class CMessage;

namespace cdm {

class CClientDataModel;
class CServerAddress;

using MessageHandler = void (CClientDataModel::*)(CServerCB& server, const std::shared_ptr<CMessage>& message);
using ResponseHandler = void (CClientDataModel::*)(CServerCB& server, const std::shared_ptr<CMessage>& request,
                                                   const std::shared_ptr<CMessage>& reply, std::uint64_t requester);

struct CPendingRequest {
    std::uint64_t sentAt = 0;
    std::shared_ptr<CMessage> request;
    CServerRef server;
    std::uint64_t requester = 0;
};

class CDispatcher {
public:
    // The clock of the pending requests, in microseconds; replaceable so a
    // test can step past the time-outs without waiting.
    using Clock = std::uint64_t (*)();

    explicit CDispatcher(CClientDataModel& owner);
    ~CDispatcher();

    CDispatcher(const CDispatcher&) = delete;
    CDispatcher& operator=(const CDispatcher&) = delete;

    // A second handler for a type raises ELogicError
    // "Overwrite message handler in dispatcher type=<type>" (response:
    // "Overwrite response handler ...").
    void registerMessageHandler(std::int32_t type, MessageHandler handler);
    void registerResponseHandler(std::int32_t requestType, ResponseHandler handler);
    std::size_t messageHandlerCount() const;
    std::size_t responseHandlerCount() const;

    // Records the request (a deep copy) and raises the begin-request
    // notification. An id already pending raises ELogicError
    // "Request already registered with id=<id>".
    void registerRequest(CServerCB& server, const std::shared_ptr<CMessage>& request, std::uint64_t requester);

    // Runs the handler and the reply matching; logs and swallows failures.
    // Then, with the mutex released, runs the work the handlers put off.
    void handleMessage(CServerCB& server, const std::shared_ptr<CMessage>& message);
    // Work of a handler that must not hold the mutex (slow file writes that
    // would keep every other thread's requests waiting): it runs on the same
    // thread once the message's handling has let the mutex go, in the order
    // it was put off; its failures are logged and swallowed.
    void runAfterUnlock(std::function<void()> work);
    // Runs what was put off; handleMessage does this itself.
    void runPutOffWork();
    // Matches a reply to its pending request; the caller holds the mutex.
    void processResponse(std::uint32_t srcMsgId, CServerCB& server, const std::shared_ptr<CMessage>& reply);

    // The request time-out scan, once per pass of the model thread.
    void checkRequests();

    bool hasPendingRequests() const;
    bool isRequestPending(std::int32_t type, double* seconds = nullptr) const;
    // Field values compare as unsigned 32-bit numbers. The strict form raises
    // the field-lookup error for a pending request whose type lacks the field.
    bool isRequestPending(std::int32_t type, std::uint32_t value, const char* field, double* seconds = nullptr) const;
    bool isRequestPendingLenient(std::int32_t type, std::uint32_t value, const char* field,
                                 double* seconds = nullptr) const;
    bool isRequestPending(std::int32_t type, std::uint32_t value1, const char* field1, std::uint32_t value2,
                          const char* field2, double* seconds = nullptr) const;
    bool isRequestPending(std::int32_t type, std::uint32_t value1, const char* field1, std::uint32_t value2,
                          const char* field2, std::uint32_t value3, const char* field3,
                          double* seconds = nullptr) const;
    bool isPingPending(const CServerCB* server) const;

    void collectRequestsForServer(const CServerAddress& address, std::vector<std::uint32_t>& ids) const;
    void finishRequests(const std::vector<std::uint32_t>& ids);
    void collectRequestsOfType(std::int32_t type, std::vector<std::shared_ptr<CMessage>>& requests) const;
    void clear();
    // Whether the pending request of that id went through that link.
    bool isRequestOfServer(std::uint32_t id, const CServerCB* server) const;

    std::int32_t getRequestTimeout() const { return m_requestTimeout.load(); }
    // Test seams: a fixed time-out and another clock.
    void setRequestTimeout(std::int32_t seconds) { m_requestTimeout.store(seconds); }
    void setClock(Clock clock) { m_clock.store(clock); }
    std::uint64_t now() const { return m_clock.load()(); }

    tvl::base::CRecursiveMutex& mutex() const { return m_mutex; }

private:
    void handleMessageLocked(CServerCB& server, const std::shared_ptr<CMessage>& message);
    struct CFieldCondition {
        std::uint32_t value;
        const char* field;
        bool strict;
    };
    bool findPending(std::int32_t type, const CFieldCondition* conditions, std::size_t count, double* seconds) const;
    void finishRequest(std::unordered_map<std::uint32_t, CPendingRequest>::iterator it);
    double secondsSince(std::uint64_t sentAt) const;

    mutable tvl::base::CRecursiveMutex m_mutex;
    std::atomic<std::int32_t> m_requestTimeout;
    CClientDataModel& m_owner;
    std::unordered_map<std::int32_t, MessageHandler> m_messageHandlers;
    std::unordered_map<std::int32_t, ResponseHandler> m_responseHandlers;
    std::unordered_map<std::uint32_t, CPendingRequest> m_requests;
    std::atomic<Clock> m_clock;
    std::mutex m_putOffMutex;
    std::vector<std::function<void()>> m_putOff;
};

}  // namespace cdm
}  // namespace Poker
