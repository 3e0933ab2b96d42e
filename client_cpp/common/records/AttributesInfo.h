#pragma once

// The attribute set as a record of its own (the "attributes" field of the
// account messages): the set's wire form and its text, nothing around them.

#include <cstdint>

#include "common/game/AttributesMixin.h"
#include "common/protocol/Serializable.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CAttributesInfo : public CAttributesMixin, public ISerializable {
public:
    CAttributesInfo() = default;
    CAttributesInfo(const CAttributesInfo&) = default;
    CAttributesInfo& operator=(const CAttributesInfo&) = default;

    void write(COutStream& stream) const override { writeAttributes(stream); }
    void read(CInStream& stream) override { readAttributes(stream); }
    std::uint64_t size(std::uint32_t /*protocolVersion*/) const override { return attributesSize(); }
    tvl::base::CStringUtf8 toString(std::uint32_t /*protocolVersion*/) const override {
        return attributesToString();
    }
};

}  // namespace Poker
