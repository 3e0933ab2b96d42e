// Feeds arbitrary bytes, in pieces of a size the input chooses, to the binary
// frame reader as the connection would. Nothing may crash, read outside the
// input or take memory beyond one pooled buffer; every message read must frame
// back to a frame that reads again.

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "FuzzFrameTypes.h"
#include "common/protocol/Distiler.h"
#include "common/protocol/MemoryBufferedFakeSocket.h"
#include "tvl/Core/Exception.h"

using namespace Poker;
using tvl::base::net::CMemoryBuffer;

namespace {

void reframe(CRawDistiler& distiler, const std::shared_ptr<CMessage>& message) {
    CMemoryBufferedFakeSocket wire;
    try {
        distiler.write(wire, message);
    } catch (const tvl::base::EException&) {
        distiler.resetWrite();
        return;
    }
    CMemoryBuffer& out = wire.getOutBuffer();
    wire.appendInput(out.getData() + out.getReadPosition(), out.getDataSize());
    CRawDistiler reader;
    reader.setProtocolVersion(distiler.getProtocolVersion());
    std::shared_ptr<CMessage> back = reader.read(wire, nullptr);
    if (!back || back->size(reader.getProtocolVersion()) != message->size(distiler.getProtocolVersion()))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    fuzzframes::factory();
    CRawDistiler distiler;
    distiler.setProtocolVersion(240u + data[0] % 80u);
    const size_t chunk = 1 + data[1] % 64u;
    data += 2;
    size -= 2;

    CMemoryBufferedFakeSocket socket;
    size_t fed = 0;
    while (fed < size || socket.isDataToReadAvailable()) {
        if (fed < size) {
            const size_t n = size - fed < chunk ? size - fed : chunk;
            socket.getInBuffer().compact();
            socket.appendInput(data + fed, n);
            fed += n;
        }
        for (int guard = 0; guard < 1000; ++guard) {
            std::shared_ptr<CMessage> message;
            try {
                message = distiler.read(socket, nullptr);
            } catch (const tvl::base::EException&) {
                distiler.resetRead();
                continue;
            }
            if (!message)
                break;
            reframe(distiler, message);
        }
        if (fed >= size)
            break;
    }
    return 0;
}
