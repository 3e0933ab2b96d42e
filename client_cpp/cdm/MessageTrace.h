#pragma once

// Texts of messages for log lines. Every secret and every item of personal
// data is printed as "***": passwords and session tokens by the message
// layer's password fields, registration and account data by the table in
// TraceMaskedFields.def.

#include "tvl/Core/StringUtf8.h"

namespace Poker {
class CMessage;

namespace cdm {

// The message's full text form (protocol version 308) with every masked
// field printed as "***". Meant for DEBUG lines and failure reports.
tvl::base::CStringUtf8 maskedMessageText(const CMessage& message);
// Whether a field of a message type is masked in traces.
bool isTraceMaskedField(unsigned typeId, const char* field);

}  // namespace cdm
}  // namespace Poker
