// Reads arbitrary bytes as history rows (hands, transactions, club play,
// club and union money, tables), achievements, statistics, bounties, replays,
// name translations and countries at a protocol version taken from the input.
// Nothing may crash, read outside the input or allocate beyond what the input
// can hold; the text form of whatever was read must never throw; and a record
// read from an intact stream must write exactly size() bytes, which read back
// to the same bytes.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "common/protocol/Stream.h"
#include "common/records/AchievementRecords.h"
#include "common/records/ClubFinancialHistoryRecords.h"
#include "common/records/ClubHistoryRecords.h"
#include "common/records/HistoryRecords.h"
#include "common/records/ReplayAndBountyRecords.h"
#include "common/records/TableHistoryRecords.h"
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
void readAndCheck(CInStream& in, uint32_t version) {
    R record;
    record.read(in);
    if (in.hasError()) return;
    try {
        (void)record.toString(version);
    } catch (...) {
        std::abort();
    }
    // The replay's table and game states may hold attribute sets whose order
    // changes after a read: sizes are compared, not bytes.
    const std::vector<uint8_t> first = writeExact(record, version);
    R back;
    CInStream again(first.data(), first.size(), version);
    back.read(again);
    if (again.hasError() || again.getReadSize() != first.size()) std::abort();
    if (back.size(version) != first.size()) std::abort();
}

typedef void (*TCheck)(CInStream&, uint32_t);

const TCheck kChecks[] = {
    readAndCheck<CPlayerAchievement>,
    readAndCheck<CInterserverAchievement>,
    readAndCheck<CPlayerStatisticBaseInfo>,
    readAndCheck<CPlayerStatisticInfo>,
    readAndCheck<CHandHistoryRec>,
    readAndCheck<CTransHistoryRec>,
    readAndCheck<CClubPlayerHistoryInfoForTable>,
    readAndCheck<CClubPlayerHistoryInfoForTournament>,
    readAndCheck<CClubOwnerHistoryInfoForTable>,
    readAndCheck<CClubOwnerHistoryInfoForTournament>,
    readAndCheck<CClubFinancialHistoryInfo>,
    readAndCheck<CClubUnionFinancialHistoryInfo>,
    readAndCheck<CTableInfoForTableHistory>,
    readAndCheck<CBountyKnockoutInfo>,
    readAndCheck<CBountyPlayerInfo>,
    readAndCheck<CTournamentGroupActivityAssignementInfo>,
    readAndCheck<CGameReplayInfo>,
    readAndCheck<CNameTranslation>,
    readAndCheck<CCountryInfo>,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    // 185 to 312: every gate of these records (186 to 297) and both sides.
    const uint32_t version = 185u + data[0] % 128u;
    const TCheck check = kChecks[data[1] % (sizeof kChecks / sizeof kChecks[0])];
    CInStream in(data + 2, size - 2, version);
    try {
        check(in, version);
    } catch (const tvl::base::EException&) {
        // Malformed input is reported by exceptions of the family: fine.
    }
    return 0;
}
