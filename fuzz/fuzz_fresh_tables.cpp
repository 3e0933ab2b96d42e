// Reads a table record three times: into a record just made through read()
// and through the read that passes over fields at their defaults, and
// through the latter into a record that held a full table and was reset for
// reuse. All must take the same bytes, fail or throw alike and leave the
// same record (as its full text, its kind and its bytes show).
//
// Input: the first byte picks the protocol version from 185 to 312. The
// second picks the bytes: with its top bit set, the rest of the input as it
// is; otherwise a default, sparse or full table written at that version,
// cut to the length in the next two bytes (0: whole) and changed by the
// (two-byte position, value) triples after them, XORed in. Edits of valid records
// reach the paths where the bytes agree with the defaults up to some point.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzRecordCheck.h"

#include "common/records/TableInfo.h"

using namespace Poker;

namespace {

std::vector<uint8_t> templateBytes(unsigned which, uint32_t version) {
    CTableInfo table;
    table.tableId = 77;
    if (which % 3 == 1) {
        table.name = "Table 77";
        table.plrs = 3;
        table.cash1 = 400;
        table.speed = 2;
    } else if (which % 3 == 2) {
        CTableInfoPermanent::layout().fillSample(static_cast<CTableInfoPermanent*>(&table), which);
        CTableInfoState::layout().fillSample(static_cast<CTableInfoState*>(&table), which);
        table.gactivities = {1, 5};
        table.setAttribute("pinToTop", "1");
    }
    return fuzzrecords::writeExact(table, version);
}

// How a record is read: plainly, passing over defaults, or passing over
// defaults after a reset of a record that held a full table (as a list reads
// into the storage of a freed one).
enum class Read { Plain, Fresh, Reused };

std::string outcome(const std::vector<uint8_t>& bytes, uint32_t version, Read how) {
    CTableInfo record;
    if (how == Read::Reused) {
        CTableInfoPermanent::layout().fillSample(static_cast<CTableInfoPermanent*>(&record), 3);
        CTableInfoState::layout().fillSample(static_cast<CTableInfoState*>(&record), 3);
        record.name = "A name too long for the inline store of a text";
        record.gactivities = {2, 7};
        record.setAttribute("pinToTop", "1");
        record.updateKind = CTableInfo::kUnchanged;
        record.resetForReuse();
    }
    const bool fresh = how != Read::Plain;
    CInStream in(bytes.data(), bytes.size(), version);
    std::string result;
    bool clean = false;
    try {
        if (fresh) {
            (void)record.readFresh(in);
        } else {
            record.read(in);
        }
        clean = !in.hasError();
        result = clean ? "read " : "failed ";
    } catch (const tvl::base::EException& e) {
        result = std::string("threw ") + e.what() + " ";
    }
    result += std::to_string(in.getReadSize()) + " kind " + std::to_string(record.updateKind) + " " +
              record.toString(kAllProtocolVersions).c_str();
    if (clean) {
        const std::vector<uint8_t> written = fuzzrecords::writeExact(record, version);
        result.append(written.begin(), written.end());
    }
    return result;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const uint32_t version = 185u + data[0] % 128u;
    std::vector<uint8_t> bytes;
    if ((data[1] & 0x80) != 0) {
        bytes.assign(data + 2, data + size);
    } else {
        bytes = templateBytes(data[1], version);
        std::size_t at = 2;
        if (size >= 4) {
            const std::size_t cut = static_cast<std::size_t>(data[2]) | (static_cast<std::size_t>(data[3]) << 8);
            if (cut != 0 && cut < bytes.size()) bytes.resize(cut);
            at = 4;
        }
        for (; at + 2 < size && !bytes.empty(); at += 3) {
            const std::size_t position = static_cast<std::size_t>(data[at]) | (static_cast<std::size_t>(data[at + 1]) << 8);
            bytes[position % bytes.size()] ^= data[at + 2];
        }
    }
    const std::string plain = outcome(bytes, version, Read::Plain);
    if (plain != outcome(bytes, version, Read::Fresh)) std::abort();
    if (plain != outcome(bytes, version, Read::Reused)) std::abort();
    return 0;
}
