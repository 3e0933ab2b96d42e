#pragma once

// The one sender behind the request builders that only fill fields: a builder
// is a line of RequestTable.def (message type, frame variant, pending rule,
// fields with the argument each takes, traced arguments), and this sender
// runs the common frame for it: pending check, creation, fields by catalogue
// name, registration with the lobby link, sending, and the WARN line of a
// traced failure. Builders that do more call it from their own code.

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <set>
#include <type_traits>
#include <vector>

#include "cdm/MessageFields.h"
#include "tvl/Core/Exception.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
class CHolder;
class CMessage;

namespace cdm {

class CClientDataModel;

namespace requests {

enum class EVariant : std::uint8_t {
    traced,        // failures of the frame are written and swallowed
    untraced,      // failures pass to the caller
    guardedBool,   // pending check inside the guard too; "name : text", no arguments
    queued,        // not registered: no requester, no begin-request, no time-out
};

enum class EPending : std::uint8_t {
    none,
    byType,    // any pending request of the type stops the builder
    byField,   // a pending request of the type with the same value in `pendingField`
};

struct CRequestShape {
    const char* builder;  // the member's name, for the log lines
    std::int32_t type;
    EVariant variant;
    EPending pending;
    const char* pendingField;
};

// One value for a field. Numbers go into whatever width the catalogue gives
// the field (an id widened, a 64-bit index cut to its low 32 bits); texts,
// lists and records must meet a field of their own kind. Lists and records
// are referenced, not copied: a value lives only as long as the call.
class CFieldValue {
public:
    enum EKind : std::uint8_t { kSigned, kUnsigned, kBool, kDouble, kText, kList, kRecord };
    using Apply = void (*)(CMessage& message, const char* field, const void* data);

    CFieldValue(bool value) : m_kind(kBool), m_unsigned(value ? 1u : 0u) {}
    CFieldValue(double value) : m_kind(kDouble), m_double(value) {}
    CFieldValue(const tvl::base::CStringUtf8& value) : m_kind(kText), m_text(&value) {}
    // A literal would otherwise turn into a bool.
    CFieldValue(const char* value) = delete;
    template <class T, typename std::enable_if<std::is_integral<T>::value && !std::is_same<T, bool>::value &&
                                                   std::is_signed<T>::value,
                                               int>::type = 0>
    CFieldValue(T value) : m_kind(kSigned), m_signed(static_cast<long long>(value)) {}
    template <class T, typename std::enable_if<std::is_integral<T>::value && !std::is_same<T, bool>::value &&
                                                   !std::is_signed<T>::value,
                                               int>::type = 0>
    CFieldValue(T value) : m_kind(kUnsigned), m_unsigned(static_cast<unsigned long long>(value)) {}

    // A value applied by a typed function (lists and records).
    CFieldValue(EKind kind, const void* data, Apply apply) : m_kind(kind), m_data(data), m_apply(apply) {}

    EKind kind() const { return m_kind; }
    // The value as the 32-bit number that pending checks compare.
    std::uint32_t asUInt32() const;
    void applyTo(CMessage& message, const char* field) const;

private:
    EKind m_kind;
    union {
        long long m_signed;
        unsigned long long m_unsigned;
        double m_double;
        const tvl::base::CStringUtf8* m_text;
        const void* m_data;
    };
    Apply m_apply = nullptr;
};

struct CField {
    const char* name;
    CFieldValue value;
};

// A number written into a traced failure line.
struct CTraceArg {
    CTraceArg(std::int32_t value) : isSigned(true), number(value) {}
    CTraceArg(std::uint32_t value) : isSigned(false), number(static_cast<long long>(value)) {}
    bool isSigned;
    long long number;
};

// Lists of integers of any width: each element goes in as the holder's
// element type (a 64-bit element keeps its low 32 bits in a 32-bit list).
// Ordered sets go in ascending order, which is their order.
void appendIntegerList(CHolder& holder, const std::vector<long long>& values);

template <class C>
void applyIntegerList(CMessage& message, const char* field, const void* data);

template <class C>
CFieldValue listArg(const C& values) {
    return CFieldValue(CFieldValue::kList, &values, &applyIntegerList<C>);
}

template <class R>
void applyRecord(CMessage& message, const char* field, const void* data);
template <class R>
void applyRecordList(CMessage& message, const char* field, const void* data);

template <class R>
CFieldValue recordArg(const R& record) {
    return CFieldValue(CFieldValue::kRecord, &record, &applyRecord<R>);
}
// Appends the one record to a list field.
template <class R>
void applyOneRecord(CMessage& message, const char* field, const void* data);
template <class R>
CFieldValue appendedRecordArg(const R& record) {
    return CFieldValue(CFieldValue::kList, &record, &applyOneRecord<R>);
}
// Appends every record of the vector, in order.
template <class R>
CFieldValue recordListArg(const std::vector<R>& records) {
    return CFieldValue(CFieldValue::kList, &records, &applyRecordList<R>);
}

// Runs the frame for one builder. Returns the id of the message handed to
// the lobby link, or 0 when nothing was sent (pending, refused, or a traced
// failure). skipPending is a builder's force flag.
std::uint32_t sendRequest(CClientDataModel& model, const CRequestShape& shape, std::initializer_list<CField> fields,
                          std::initializer_list<CTraceArg> trace, std::uint64_t requester, bool skipPending = false);

// The WARN line of a traced failure ("ClientDM.Requests"). The message's type
// and id name the request that was dropped (id 0: none made yet).
void writeTracedFailure(const char* builder, std::initializer_list<CTraceArg> trace, const char* text,
                        std::int32_t typeId, std::uint32_t messageId);

// Runs a hand-written builder's steps inside the traced guard: an ELogicError
// is written as "CClientDataModel::<builder>( <args> ): <text>" and false is
// returned.
template <class F>
bool runTraced(const char* builder, std::int32_t typeId, std::initializer_list<CTraceArg> trace, F&& steps) {
    try {
        steps();
        return true;
    } catch (const tvl::base::ELogicError& e) {
        writeTracedFailure(builder, trace, e.what(), typeId, 0);
        return false;
    }
}

template <class C>
void applyIntegerList(CMessage& message, const char* field, const void* data) {
    std::vector<long long> values;
    for (const auto& value : *static_cast<const C*>(data))
        values.push_back(static_cast<long long>(value));
    appendIntegerList(message.getField(field), values);
}

template <class R>
void applyRecord(CMessage& message, const char* field, const void* data) {
    setRecordField<R>(message, field, *static_cast<const R*>(data));
}

template <class R>
void applyOneRecord(CMessage& message, const char* field, const void* data) {
    addRecordListItem<R>(message, field, *static_cast<const R*>(data));
}

template <class R>
void applyRecordList(CMessage& message, const char* field, const void* data) {
    for (const R& record : *static_cast<const std::vector<R>*>(data))
        addRecordListItem<R>(message, field, record);
}

// The lines of RequestTable.def as data, for the self-check of the test.
struct CTableEntry {
    const char* builder;
    std::int32_t type;
    const char* name;
};
const CTableEntry* tableEntries(std::size_t& count);

}  // namespace requests
}  // namespace cdm
}  // namespace Poker
