#pragma once

// Short reads and writes of message fields by name for the handlers and the
// request builders. A value field of any width (a byte-sent integer or flag,
// a password text) is reached through its value type; an unknown or deleted
// name raises the message layer's field-lookup error.

#include <vector>

#include "common/protocol/Holder.h"
#include "common/protocol/Message.h"

namespace Poker {
namespace cdm {

template <class T>
const T& fieldValue(const CMessage& message, const char* name) {
    return message.getHolder<CVHolder<T>>(name).getValue();
}

template <class T>
void setField(CMessage& message, const char* name, const T& value) {
    message.getHolder<CVHolder<T>>(name).setValue(value);
}

template <class R>
const R& recordField(const CMessage& message, const char* name) {
    return message.getHolder<CSelfHolder<R>>(name).getValue();
}

template <class R>
void setRecordField(CMessage& message, const char* name, const R& value) {
    message.getHolder<CSelfHolder<R>>(name).setValue(value);
}

template <class R>
const std::vector<R>& recordListField(const CMessage& message, const char* name) {
    return message.getHolder<CVecHolder<R, CSerializer<ISerializable>>>(name).getValue();
}

// The digests the list's reader gathered of its records (see CListDigestOf),
// null when it has none that match the list.
template <class R>
const std::vector<typename CListDigestOf<R>::type>* recordListDigests(const CMessage& message, const char* name) {
    return message.getHolder<CVecHolder<R, CSerializer<ISerializable>>>(name).getListDigests();
}

template <class R>
void addRecordListItem(CMessage& message, const char* name, const R& value) {
    message.getHolder<CVecHolder<R, CSerializer<ISerializable>>>(name).addValue(value);
}

template <class T>
const std::vector<T>& listField(const CMessage& message, const char* name) {
    return message.getHolder<CVecHolder<T, CListSpecificSerializer<T>>>(name).getValue();
}

template <class T>
void addListItem(CMessage& message, const char* name, const T& value) {
    message.getHolder<CVecHolder<T, CListSpecificSerializer<T>>>(name).addValue(value);
}

}  // namespace cdm
}  // namespace Poker
