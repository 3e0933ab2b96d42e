#include "common/game/RummyHandResults.h"

#include <string>

#include "common/game/GameStateWire.h"

namespace Poker {

using namespace gswire;

namespace {
// Smallest wire form of one seat entry: seat, won, score, one-byte funds,
// type and lostBatch.
constexpr std::uint64_t kMinRummySeatEntryBytes = 8;
}  // namespace

void CRummyHandResults::write(COutStream& stream) const {
    putU8(stream, static_cast<std::uint32_t>(handNumber));
    putCount8(stream, seats.size());
    for (const auto& entry : seats) {
        putU8(stream, entry.first);
        putI16(stream, entry.second.won);
        putI16(stream, entry.second.score);
        putFunds(stream, entry.second.funds);
        putU8(stream, entry.second.type);
        putBool(stream, entry.second.lostBatch);
    }
}

void CRummyHandResults::read(CInStream& stream) {
    handNumber = takeU8(stream);
    const std::uint8_t count = takeU8(stream);
    if (!countFits(stream, count, kMinRummySeatEntryBytes)) return;
    for (std::uint8_t i = 0; i < count && !stream.hasError(); ++i) {
        const std::uint64_t seat = takeU8(stream);
        SeatResult result;
        result.won = takeI16(stream);
        result.score = takeI16(stream);
        result.funds = takeFunds(stream);
        result.type = takeU8(stream);
        result.lostBatch = takeBool(stream);
        if (stream.hasError()) return;
        seats[seat] = result;
    }
}

std::uint64_t CRummyHandResults::size(std::uint32_t /*protocolVersion*/) const {
    std::uint64_t total = 2;
    for (const auto& entry : seats) total += 7 + fundsSize(entry.second.funds);
    return total;
}

tvl::base::CStringUtf8 CRummyHandResults::toString(std::uint32_t /*protocolVersion*/) const {
    std::string out = "CRummyHandResults( handNumber=" + std::to_string(handNumber);
    for (const auto& entry : seats) {
        const SeatResult& r = entry.second;
        out += ", [seat=" + std::to_string(entry.first) + ", type=" + std::to_string(r.type) +
               ", score=" + std::to_string(r.score) + ", won=" + std::to_string(r.won) +
               ", funds=" + std::to_string(r.funds) + ", lostBatch=" + (r.lostBatch ? "1" : "0") + "]";
    }
    out += " )";
    return utf8(out);
}

CRummyHandResults::SeatResult CRummyHandResults::getSeatResult(std::uint64_t seat) const {
    const auto found = seats.find(seat);
    return found == seats.end() ? SeatResult() : found->second;
}

void CRummyHandResults::setSeatResult(std::uint64_t seat, std::int32_t score, std::int32_t won, std::int64_t funds,
                                      std::uint32_t type) {
    SeatResult result;
    result.score = score;
    result.won = won;
    result.funds = funds;
    result.type = type;
    seats[seat] = result;
}

}  // namespace Poker
