// Reads arbitrary bytes as table, tournament, money, chat and animation
// records at a protocol version taken from the input. Each record read goes
// through the checks of FuzzRecordCheck.h.

#include <cstddef>
#include <cstdint>

#include "FuzzRecordCheck.h"

#include "common/records/AttributesInfo.h"
#include "common/records/ChatMessageInfo.h"
#include "common/records/CurrencyInfo.h"
#include "common/records/TableInfo.h"
#include "common/records/TournamentInfo.h"

using namespace Poker;
using fuzzrecords::readAndCheck;

namespace {

const fuzzrecords::TCheck kChecks[] = {
    readAndCheck<CTableInfo>,
    readAndCheck<CTableInfoPermanent>,
    readAndCheck<CTableInfoState>,
    readAndCheck<CTournamentInfo>,
    readAndCheck<CCurrencyInfo>,
    readAndCheck<CCurrencyExchangeRateInfo>,
    readAndCheck<CCashInfo>,
    readAndCheck<CFinancialLimitsInfo>,
    readAndCheck<CChatMessageInfo>,
    readAndCheck<CConnectedPlayerInfo>,
    readAndCheck<CAnimationEvent>,
    readAndCheck<CAttributesInfo>,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // 185 to 312: every gate of these records (186 to 305) and both sides.
    fuzzrecords::runListInput(kChecks, data, size);
    return 0;
}
