// Reads arbitrary bytes as extended tournament records, tournament players
// and fees, prize rows, prize and level configurations, translations and
// seated-down notices, at a protocol version taken from the input. Each record
// read goes through the checks of FuzzRecordCheck.h; the prize computation
// then runs on every tournament read.

#include <cstddef>
#include <cstdint>

#include "FuzzRecordCheck.h"

#include "common/records/LevelsConfig.h"
#include "common/records/PrizeCalculation.h"
#include "common/records/TournamentPlayerRecords.h"
#include "common/records/TranslationRecords.h"
#include "tvl/Core/Exception.h"

using namespace Poker;

namespace {

// A prize configuration read with two tables of one name cannot be written.
bool writable(const ISerializable&) { return true; }
bool writable(const CPrizeConfig& config) { return config.tableNames.size() == config.tables.size(); }

void computePrizes(const CTournamentInfoEx& tournament) {
    const CPrizeConfig config(1);
    TPrizeRows rows;
    TPrizeRows merged;
    TFuturePrizeRows future;
    try {
        buildPrizeRows(config, tournament, CPrizeCalcOptions(), rows);
        calculatePrizeDistribution(config, tournament, CPrizeCalcOptions(), rows, merged);
        calculateFuturePrizeDistribution(config, tournament, future);
        const CLevelsConfig levels(1);
        (void)levels.levels(tournament);
    } catch (const tvl::base::EException&) {
    }
}

void afterRead(const ISerializable&) {}
void afterRead(const CTournamentInfoEx& tournament) { computePrizes(tournament); }

template <class R>
void readOne(const uint8_t* data, size_t size, uint32_t version) {
    R record;
    if (!fuzzrecords::readRecord(data, size, version, record)) return;
    fuzzrecords::checkText(record, version);
    if (writable(record)) (void)fuzzrecords::checkRoundTrip(record, version);
    afterRead(record);
}

const fuzzrecords::TCheck kChecks[] = {
    readOne<CTournamentInfoEx>,
    readOne<CInterserverTournamentsCacheTournamentInfoEx>,
    readOne<CPlayerInTournamentInfo>,
    readOne<CPlayerInTournamentFeesInfo>,
    readOne<CTournamentPrizeDistribution>,
    readOne<CTournamentFuturePrizeDistribution>,
    readOne<CPrizeConfig>,
    readOne<CLevelsConfig>,
    readOne<CTranslation>,
    readOne<CTournamentPlayerSeatedDown>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const uint32_t version = 185u + data[0] % 124u;
    fuzzrecords::runCheck(kChecks, data[1], data + 2, size - 2, version);
    return 0;
}
