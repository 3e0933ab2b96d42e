// Reads arbitrary bytes as rummy, call-break and big-two game states and their
// results records, at a protocol version taken from the input. Each record
// read goes through the checks of FuzzRecordCheck.h.

#include <cstddef>
#include <cstdint>

#include "FuzzRecordCheck.h"

#include "common/game/Big2ClientGameState.h"
#include "common/game/CallBreakClientGameState.h"
#include "common/game/CallBreakGameResults.h"
#include "common/game/RummyClientGameState.h"
#include "common/game/RummyHandResults.h"

using namespace Poker;
using fuzzrecords::readAndCheck;

namespace {

const fuzzrecords::TCheck kChecks[] = {
    readAndCheck<CRummyClientGameState>,
    readAndCheck<CallBreakClientGameState>,
    readAndCheck<CBig2ClientGameState>,
    readAndCheck<CRummyHandResults>,
    readAndCheck<CallBreakGameResults>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // Versions around the gates of the shared state (274, 284, 297), the seat
    // rank of call-break results (281) and the seats (191 to 299).
    const uint32_t version = 185u + data[1] % 130u;
    fuzzrecords::runCheck(kChecks, data[0], data + 2, size - 2, version);
    return 0;
}
