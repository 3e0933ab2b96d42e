#include "cdm/MessageTrace.h"

#include <cstring>
#include <memory>

#include "cdm/Connection.h"
#include "common/protocol/Holder.h"
#include "common/protocol/Message.h"

namespace Poker {
namespace cdm {

using tvl::base::CStringUtf8;

namespace detail_trace {

struct CMaskedField {
    unsigned typeId;
    const char* field;
};

constexpr CMaskedField kMaskedFields[] = {
#define TVL_TRACE_MASK(type, field) {type, field},
#include "cdm/TraceMaskedFields.def"
#undef TVL_TRACE_MASK
};

bool typeHasMaskedField(unsigned typeId) {
    for (const CMaskedField& m : kMaskedFields)
        if (m.typeId == typeId)
            return true;
    return false;
}

}  // namespace detail_trace

bool isTraceMaskedField(unsigned typeId, const char* field) {
    for (const detail_trace::CMaskedField& m : detail_trace::kMaskedFields)
        if (m.typeId == typeId && std::strcmp(m.field, field) == 0)
            return true;
    return false;
}

CStringUtf8 maskedMessageText(const CMessage& message) {
    const unsigned typeId = message.getType().getId();
    if (!detail_trace::typeHasMaskedField(typeId))
        return message.toString(kClientProtocolVersion);
    // Only the copy is changed; the message itself goes on unchanged.
    std::shared_ptr<CMessage> copy = message.clone();
    for (const detail_trace::CMaskedField& m : detail_trace::kMaskedFields) {
        if (m.typeId != typeId || !copy->getType().hasField(m.field))
            continue;
        auto* text = dynamic_cast<CVHolder<CStringUtf8>*>(&copy->getField(m.field));
        if (text && !text->getValue().empty())
            text->setValue(CStringUtf8("***"));
    }
    return copy->toString(kClientProtocolVersion);
}

}  // namespace cdm
}  // namespace Poker
