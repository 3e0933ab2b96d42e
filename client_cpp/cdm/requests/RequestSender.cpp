#include "cdm/requests/RequestSender.h"

#include "cdm/ClientDataModel.h"
#include "common/protocol/Holder.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "common/protocol/Serializer.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace cdm {
namespace requests {

using tvl::base::CStringUtf8;

namespace detail_request_sender {

tvl::base::logging::CLogger sm_logger("ClientDM.Requests");

template <class T>
bool setNumber(CHolder& holder, T value) {
    if (auto* h = dynamic_cast<CVHolder<unsigned int>*>(&holder))
        h->setValue(static_cast<unsigned int>(value));
    else if (auto* h = dynamic_cast<CVHolder<int>*>(&holder))
        h->setValue(static_cast<int>(value));
    else if (auto* h = dynamic_cast<CVHolder<long long>*>(&holder))
        h->setValue(static_cast<long long>(value));
    else if (auto* h = dynamic_cast<CVHolder<bool>*>(&holder))
        h->setValue(value != 0);
    else if (auto* h = dynamic_cast<CVHolder<double>*>(&holder))
        h->setValue(static_cast<double>(value));
    else
        return false;
    return true;
}

template <class T>
bool appendAll(CHolder& holder, const std::vector<long long>& values) {
    auto* list = dynamic_cast<CVecHolder<T, CListSpecificSerializer<T>>*>(&holder);
    if (!list)
        return false;
    for (const long long value : values)
        list->addValue(static_cast<T>(value));
    return true;
}

[[noreturn]] void throwWrongKind(const char* field) {
    throw tvl::base::ELogicError(CStringUtf8("Wrong holder type:") + field);
}

}  // namespace detail_request_sender

namespace drs = detail_request_sender;

std::uint32_t CFieldValue::asUInt32() const {
    switch (m_kind) {
        case kSigned:
            return static_cast<std::uint32_t>(m_signed);
        case kUnsigned:
        case kBool:
            return static_cast<std::uint32_t>(m_unsigned);
        default:
            return 0;
    }
}

void CFieldValue::applyTo(CMessage& message, const char* field) const {
    switch (m_kind) {
        case kSigned:
            if (!drs::setNumber(message.getField(field), m_signed))
                drs::throwWrongKind(field);
            return;
        case kUnsigned:
        case kBool:
            if (!drs::setNumber(message.getField(field), m_unsigned))
                drs::throwWrongKind(field);
            return;
        case kDouble:
            message.getHolder<CVHolder<double>>(field).setValue(m_double);
            return;
        case kText:
            message.getHolder<CVHolder<CStringUtf8>>(field).setValue(*m_text);
            return;
        case kList:
        case kRecord:
            m_apply(message, field, m_data);
            return;
    }
}

void appendIntegerList(CHolder& holder, const std::vector<long long>& values) {
    if (drs::appendAll<unsigned int>(holder, values) || drs::appendAll<int>(holder, values) ||
        drs::appendAll<long long>(holder, values))
        return;
    throw tvl::base::ELogicError("Wrong holder type: not a list of numbers");
}

void writeTracedFailure(const char* builder, std::initializer_list<CTraceArg> trace, const char* text,
                        std::int32_t typeId, std::uint32_t messageId) {
    CStringUtf8 line = CStringUtf8("CClientDataModel::") + builder + "( ";
    bool first = true;
    for (const CTraceArg& arg : trace) {
        if (!first)
            line += ", ";
        first = false;
        line += arg.isSigned ? CStringUtf8::fromInt64(arg.number)
                             : CStringUtf8::fromUInt32(static_cast<std::uint32_t>(arg.number));
    }
    line += CStringUtf8(" ): ") + text;
    // The request that was dropped, so that the line can be matched with the
    // traces of the connection.
    line += CStringUtf8(" [request type ") + CStringUtf8::fromInt64(typeId) +
            (messageId != 0 ? CStringUtf8(", id ") + CStringUtf8::fromUInt32(messageId) : CStringUtf8(", no id")) +
            "]";
    TVL_LOG_WARN(drs::sm_logger, line);
}

namespace detail_request_sender {

bool isPending(CClientDataModel& model, const CRequestShape& shape, std::initializer_list<CField> fields) {
    switch (shape.pending) {
        case EPending::none:
            return false;
        case EPending::byType:
            return model.dispatcher().isRequestPending(shape.type);
        case EPending::byField:
            for (const CField& field : fields)
                if (std::strcmp(field.name, shape.pendingField) == 0)
                    return model.dispatcher().isRequestPending(shape.type, field.value.asUInt32(), shape.pendingField);
            throw tvl::base::ELogicError(CStringUtf8("ERROR: pending check on a field the request does not set: ") +
                                         shape.pendingField);
    }
    return false;
}

// Steps 2 to 5 of the frame. `made` receives the id as soon as the message
// exists, for the failure line.
std::uint32_t buildAndSend(CClientDataModel& model, const CRequestShape& shape, std::initializer_list<CField> fields,
                           std::uint64_t requester, std::uint32_t& made) {
    std::shared_ptr<CMessage> message = CMessageFactory::instance().createInstance(shape.type);
    made = message->getId();
    for (const CField& field : fields)
        field.value.applyTo(*message, field.name);
    if (shape.variant != EVariant::queued)
        model.dispatcher().registerRequest(model.lobby(), message, requester);
    model.lobby().send(message);
    return made;
}

}  // namespace detail_request_sender

std::uint32_t sendRequest(CClientDataModel& model, const CRequestShape& shape, std::initializer_list<CField> fields,
                          std::initializer_list<CTraceArg> trace, std::uint64_t requester, bool skipPending) {
    std::uint32_t made = 0;
    switch (shape.variant) {
        case EVariant::untraced:
        case EVariant::queued:
            if (!skipPending && drs::isPending(model, shape, fields))
                return 0;
            return drs::buildAndSend(model, shape, fields, requester, made);
        case EVariant::traced:
            if (!skipPending && drs::isPending(model, shape, fields))
                return 0;
            try {
                return drs::buildAndSend(model, shape, fields, requester, made);
            } catch (const tvl::base::ELogicError& e) {
                writeTracedFailure(shape.builder, trace, e.what(), shape.type, made);
                return 0;
            }
        case EVariant::guardedBool:
            try {
                if (!skipPending && drs::isPending(model, shape, fields))
                    return 0;
                return drs::buildAndSend(model, shape, fields, requester, made);
            } catch (const tvl::base::ELogicError& e) {
                CStringUtf8 line = CStringUtf8("CClientDataModel::") + shape.builder + " : " + e.what();
                line += CStringUtf8(" [request type ") + CStringUtf8::fromInt64(shape.type) +
                        (made != 0 ? CStringUtf8(", id ") + CStringUtf8::fromUInt32(made) : CStringUtf8(", no id")) +
                        "]";
                TVL_LOG_WARN(drs::sm_logger, line);
                return 0;
            }
    }
    return 0;
}

}  // namespace requests
}  // namespace cdm
}  // namespace Poker
