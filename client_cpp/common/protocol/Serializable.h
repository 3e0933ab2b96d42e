#pragma once

#include <cstdint>

#include "tvl/Core/StringUtf8.h"

namespace Poker {

class COutStream;
class CInStream;

// Everything that travels in the binary protocol: records, messages, field
// holders. The protocol version comes from the stream (or the argument), never
// from the object itself.
//
// Contract kept by every implementation:
//  - size(v) equals the number of bytes write() produces on a stream of
//    version v (the frame writer reserves exactly that much);
//  - read() at version v consumes exactly what write() produced at v;
//  - failures are exceptions of the tvl::base::EException family; reading
//    past the data is a stream failure (CInStream::hasError), tested by the
//    caller.
class ISerializable {
public:
    virtual void write(COutStream& stream) const = 0;
    virtual void read(CInStream& stream) = 0;
    virtual uint64_t size(uint32_t protocolVersion) const = 0;
    virtual tvl::base::CStringUtf8 toString(uint32_t protocolVersion) const = 0;
    virtual ~ISerializable() = default;

protected:
    ISerializable() = default;
    ISerializable(const ISerializable&) = default;
    ISerializable& operator=(const ISerializable&) = default;
};

} // namespace Poker
