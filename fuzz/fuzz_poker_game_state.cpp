// Reads arbitrary bytes as poker game states, desks and Chinese poker result
// records at a protocol version taken from the input. Each record read goes
// through the checks of FuzzRecordCheck.h, and must write again after the
// read-back to the very same bytes.

#include <cstddef>
#include <cstdint>

#include "FuzzRecordCheck.h"

#include "common/game/ChineseResults.h"
#include "common/game/ClientGameState.h"
#include "common/game/Desk.h"

using namespace Poker;
using fuzzrecords::readAndCheck;
using fuzzrecords::TSame;

namespace {

const fuzzrecords::TCheck kChecks[] = {
    readAndCheck<CClientGameState, TSame::Bytes>,
    readAndCheck<CDesk, TSame::Bytes>,
    readAndCheck<CChinesePlayerHandResults, TSame::Bytes>,
    readAndCheck<CChineseHandResults, TSame::Bytes>,
    readAndCheck<CChineseP2PResult, TSame::Bytes>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // Versions around the gates of the shared state (274, 284, 297) and the
    // seats (191 to 299).
    const uint32_t version = 185u + data[1] % 130u;
    fuzzrecords::runCheck(kChecks, data[0], data + 2, size - 2, version);
    return 0;
}
