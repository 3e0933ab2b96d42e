// Reads arbitrary bytes as one message body. Nothing may crash or read outside
// the input; a message read from an intact stream must write back exactly as
// many bytes as its size says, and read back to the same size.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "FuzzFrameTypes.h"
#include "common/protocol/Stream.h"
#include "tvl/Core/Exception.h"

using namespace Poker;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    CMessageFactory& factory = fuzzframes::factory();
    const uint32_t version = 240u + data[0] % 80u;
    CInStream in(data + 1, size - 1, version);
    std::shared_ptr<CMessage> message;
    try {
        message = factory.readMessage(nullptr, in);
    } catch (const tvl::base::EException&) {
        return 0;
    }
    if (!message || in.hasError())
        return 0;

    try {
        const uint64_t expected = message->size(version);
        std::vector<uint8_t> area(static_cast<size_t>(expected));
        COutStream out(area.data(), area.size(), version);
        message->write(out);
        if (out.hasError() || out.getWrittenSize() != expected)
            std::abort();
        CInStream again(area.data(), area.size(), version);
        std::shared_ptr<CMessage> back = factory.readMessage(nullptr, again);
        if (again.hasError() || again.getReadSize() != expected || back->size(version) != expected)
            std::abort();
        message->toString(version);
    } catch (const tvl::base::EException&) {
        // A value that the writer refuses (a count above the limit) is fine.
    }
    return 0;
}
