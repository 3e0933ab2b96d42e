// Reads arbitrary bytes as rummy, call-break and big-two game states and their
// results records, at a protocol version taken from the input. Nothing may
// crash, read outside the input or allocate beyond what the input can hold;
// the text form of whatever was read must never throw; and a record read from
// an intact stream must write exactly size() bytes, which read back whole.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "common/game/Big2ClientGameState.h"
#include "common/game/CallBreakClientGameState.h"
#include "common/game/CallBreakGameResults.h"
#include "common/game/RummyClientGameState.h"
#include "common/game/RummyHandResults.h"
#include "common/protocol/Stream.h"
#include "tvl/Core/Exception.h"

using namespace Poker;

namespace {

std::vector<uint8_t> writeExact(const ISerializable& record, uint32_t version) {
    std::vector<uint8_t> area(static_cast<std::size_t>(record.size(version)));
    COutStream out(area.data(), area.size(), version);
    record.write(out);
    if (out.hasError() || out.getWrittenSize() != area.size()) std::abort();
    return area;
}

template <class R>
void checkRecord(const R& record, uint32_t version) {
    try {
        (void)record.toString(version);
    } catch (...) {
        std::abort();
    }
    const std::vector<uint8_t> first = writeExact(record, version);
    R back;
    CInStream in(first.data(), first.size(), version);
    back.read(in);
    if (in.hasError() || in.getReadSize() != first.size()) std::abort();
    if (writeExact(back, version).size() != first.size()) std::abort();
}

template <class R>
void readOne(const uint8_t* data, size_t size, uint32_t version) {
    CInStream in(data, size, version);
    R record;
    try {
        record.read(in);
    } catch (const tvl::base::EException&) {
        return;  // an over-long variable-length count or a bad text
    }
    if (!in.hasError()) checkRecord(record, version);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // Versions around the gates of the shared state (274, 284, 297), the seat
    // rank of call-break results (281) and the seats (191 to 299).
    const uint32_t version = 185u + data[1] % 130u;
    const uint8_t* body = data + 2;
    const size_t bodySize = size - 2;
    switch (data[0] % 5) {
        case 0: readOne<CRummyClientGameState>(body, bodySize, version); break;
        case 1: readOne<CallBreakClientGameState>(body, bodySize, version); break;
        case 2: readOne<CBig2ClientGameState>(body, bodySize, version); break;
        case 3: readOne<CRummyHandResults>(body, bodySize, version); break;
        default: readOne<CallBreakGameResults>(body, bodySize, version); break;
    }
    return 0;
}
