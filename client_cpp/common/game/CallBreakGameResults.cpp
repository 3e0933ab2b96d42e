#include "common/game/CallBreakGameResults.h"

#include <string>
#include <utility>

#include "common/game/GameStateWire.h"

namespace Poker {

using namespace gswire;

namespace {

// Smallest wire forms, used to bound counts read from the wire: a seat result
// is at least 13 bytes before the rank and a seat entry adds its index; a
// round is at least its seat count.
constexpr std::uint64_t kMinSeatEntryBytes = 14;
constexpr std::uint64_t kMinRoundBytes = 1;

const CVarSignIntMSBSerializer<int, unsigned int>& rankSerializer() {
    return CVarSignIntMSBSerializer<int, unsigned int>::instance();
}

}  // namespace

void CallBreakGameResults::SeatResult::write(COutStream& stream) const {
    putU32(stream, static_cast<std::uint32_t>(pointsX10));
    putU32(stream, static_cast<std::uint32_t>(numDeclaredTricks));
    putU32(stream, static_cast<std::uint32_t>(numTakenTricks));
    putFunds(stream, winAmount);
    if (stream.m_protocolVersion >= VERSION_SEAT_RANK) {
        const int value = rank;
        rankSerializer().write(stream, &value);
    }
}

void CallBreakGameResults::SeatResult::read(CInStream& stream) {
    pointsX10 = static_cast<std::int32_t>(takeU32(stream));
    numDeclaredTricks = static_cast<std::int32_t>(takeU32(stream));
    numTakenTricks = static_cast<std::int32_t>(takeU32(stream));
    winAmount = takeFunds(stream);
    rank = 0;
    if (stream.m_protocolVersion >= VERSION_SEAT_RANK) {
        int value = 0;
        rankSerializer().read(stream, &value);
        rank = value;
    }
}

std::uint64_t CallBreakGameResults::SeatResult::size(std::uint32_t protocolVersion) const {
    std::uint64_t total = 12 + fundsSize(winAmount);
    if (protocolVersion >= VERSION_SEAT_RANK) {
        const int value = rank;
        total += rankSerializer().size(&value, protocolVersion);
    }
    return total;
}

tvl::base::CStringUtf8 CallBreakGameResults::SeatResult::toString(std::uint32_t /*protocolVersion*/) const {
    return utf8("CallBreakSeatResult( pointsX10=" + std::to_string(pointsX10) +
                " numDeclaredTricks=" + std::to_string(numDeclaredTricks) +
                " numTakenTricks=" + std::to_string(numTakenTricks) + " winAmount=" + std::to_string(winAmount) +
                " rank=" + std::to_string(rank) + ")");
}

void CallBreakGameResults::write(COutStream& stream) const {
    putCount8(stream, rounds.size());
    for (const Round& round : rounds) {
        putCount8(stream, round.size());
        for (const auto& entry : round) {
            putU8(stream, entry.first);
            entry.second.write(stream);
        }
    }
    putBool(stream, aa);
}

void CallBreakGameResults::read(CInStream& stream) {
    const std::uint8_t roundCount = takeU8(stream);
    if (!countFits(stream, roundCount, kMinRoundBytes)) return;
    for (std::uint8_t r = 0; r < roundCount; ++r) {
        const std::uint8_t seatCount = takeU8(stream);
        if (!countFits(stream, seatCount, kMinSeatEntryBytes)) return;
        Round round;
        for (std::uint8_t s = 0; s < seatCount; ++s) {
            const std::uint64_t seat = takeU8(stream);
            SeatResult result;
            result.read(stream);
            if (stream.hasError()) return;
            round[seat] = result;
        }
        rounds.push_back(std::move(round));
    }
    aa = takeBool(stream);
}

std::uint64_t CallBreakGameResults::size(std::uint32_t protocolVersion) const {
    std::uint64_t total = 2;
    for (const Round& round : rounds) {
        total += 1;
        for (const auto& entry : round) total += 1 + entry.second.size(protocolVersion);
    }
    return total;
}

tvl::base::CStringUtf8 CallBreakGameResults::toString(std::uint32_t protocolVersion) const {
    std::string out = "CallBreakGameResults( ";
    for (const Round& round : rounds) {
        out += " [";
        for (const auto& entry : round) {
            out += "(seatIdx=" + std::to_string(entry.first) + " res=" + str(entry.second.toString(protocolVersion)) +
                   ")";
        }
        out += "]";
    }
    out += std::string(" aa=") + (aa ? "1" : "0") + " )";
    return utf8(out);
}

void CallBreakGameResults::appendTotals() {
    Round totals;
    for (const Round& round : rounds) {
        for (const auto& entry : round) {
            // Summed in unsigned arithmetic: a server's absurd values wrap
            // instead of overflowing.
            std::int32_t& sum = totals[entry.first].pointsX10;
            sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(sum) +
                                            static_cast<std::uint32_t>(entry.second.pointsX10));
        }
    }
    rounds.push_back(totals);
    aa = true;
}

}  // namespace Poker
