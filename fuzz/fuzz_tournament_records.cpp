// Reads arbitrary bytes as extended tournament records, tournament players
// and fees, prize rows, prize and level configurations, translations and
// seated-down notices, at a protocol version taken from the input. Nothing
// may crash, read outside the input or allocate beyond what the input can
// hold; the text form of whatever was read must never throw; and a record
// read from an intact stream must write exactly size() bytes, which read back
// whole. The prize computation then runs on every tournament read.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "common/protocol/Stream.h"
#include "common/records/LevelsConfig.h"
#include "common/records/PrizeCalculation.h"
#include "common/records/TournamentPlayerRecords.h"
#include "common/records/TranslationRecords.h"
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

// A prize configuration read with two tables of one name cannot be written.
bool writable(const ISerializable&) { return true; }
bool writable(const CPrizeConfig& config) { return config.tableNames.size() == config.tables.size(); }

template <class R>
void checkRecord(const R& record, uint32_t version) {
    try {
        (void)record.toString(version);
    } catch (...) {
        std::abort();
    }
    if (!writable(record)) return;
    const std::vector<uint8_t> first = writeExact(record, version);
    R back;
    CInStream in(first.data(), first.size(), version);
    back.read(in);
    if (in.hasError() || in.getReadSize() != first.size()) std::abort();
    if (writeExact(back, version).size() != first.size()) std::abort();
}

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
    CInStream in(data, size, version);
    R record;
    try {
        record.read(in);
    } catch (const tvl::base::EException&) {
        return;
    }
    if (in.hasError()) return;
    checkRecord(record, version);
    afterRead(record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const uint32_t version = 185u + data[0] % 124u;
    const uint8_t kind = data[1];
    data += 2;
    size -= 2;
    switch (kind % 10) {
        case 0: readOne<CTournamentInfoEx>(data, size, version); break;
        case 1: readOne<CInterserverTournamentsCacheTournamentInfoEx>(data, size, version); break;
        case 2: readOne<CPlayerInTournamentInfo>(data, size, version); break;
        case 3: readOne<CPlayerInTournamentFeesInfo>(data, size, version); break;
        case 4: readOne<CTournamentPrizeDistribution>(data, size, version); break;
        case 5: readOne<CTournamentFuturePrizeDistribution>(data, size, version); break;
        case 6: readOne<CPrizeConfig>(data, size, version); break;
        case 7: readOne<CLevelsConfig>(data, size, version); break;
        case 8: readOne<CTranslation>(data, size, version); break;
        default: readOne<CTournamentPlayerSeatedDown>(data, size, version); break;
    }
    return 0;
}
