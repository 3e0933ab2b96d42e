// Reads arbitrary bytes as card sets, attribute sets and client seats at a
// protocol version taken from the input. Nothing may crash, read outside the
// input or allocate beyond what the input can hold; the text form of whatever
// was read must never throw; and a record read from an intact stream must
// write exactly size() bytes, which read back and write again unchanged.

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "FuzzRecordCheck.h"

#include "common/game/CardsSet.h"
#include "common/game/Seat.h"
#include "tvl/Core/Exception.h"

using namespace Poker;

namespace {

// Whether the record read back from its own bytes must equal it: an empty or
// unchanged seat goes out as its one-byte marker only, and a win chance that
// is not a number equals nothing, itself included.
bool comparable(const CCardsSet&) { return true; }
bool comparable(const CClientSeat& seat) {
    return seat.isChanged() && !seat.isFree() && !std::isnan(seat.winChance) && !std::isnan(seat.winChanceLow);
}

template <class R>
void checkRecord(const R& record, uint32_t version) {
    fuzzrecords::checkText(record, version);
    const R back = fuzzrecords::checkRoundTrip(record, version);
    if (comparable(record) && !(back == record)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // Versions around every gate of the seat (191, 225, 260, 261, 271, 299).
    const uint32_t version = 185u + data[0] % 120u;
    CInStream in(data + 1, size - 1, version);
    try {
        while (!in.hasError() && in.getRemainingSize() > 0) {
            uint8_t op = 0;
            in.readByte(&op);
            if (op % 3 == 0) {
                CCardsSet set;
                set.read(in);
                if (!in.hasError()) checkRecord(set, version);
            } else {
                CClientSeat seat;
                seat.read(in);
                if (!in.hasError()) checkRecord(seat, version);
            }
        }
    } catch (const tvl::base::EException&) {
        // Malformed input is reported by exceptions of the family: fine.
    }
    return 0;
}
