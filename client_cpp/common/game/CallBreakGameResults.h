#pragma once

// Results of the rounds of a call-break game: per round and seat the tricks
// declared and taken, the points, the amount won and the seat's rank.

#include <cstdint>
#include <map>
#include <vector>

#include "common/protocol/Serializable.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CallBreakGameResults : public ISerializable {
public:
    // The rank of a seat travels from this protocol version on.
    static constexpr std::uint32_t VERSION_SEAT_RANK = 281;

    class SeatResult : public ISerializable {
    public:
        SeatResult() = default;
        SeatResult(const SeatResult&) = default;
        SeatResult& operator=(const SeatResult&) = default;
        ~SeatResult() override = default;

        // pointsX10, numDeclaredTricks and numTakenTricks as 4 bytes each,
        // winAmount in the sign-and-length form, then from VERSION_SEAT_RANK
        // the rank in the zig-zag variable-length form.
        void write(COutStream& stream) const override;
        // An older peer sends no rank: it reads as 0.
        void read(CInStream& stream) override;
        std::uint64_t size(std::uint32_t protocolVersion) const override;
        tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

        bool operator==(const SeatResult& other) const {
            return pointsX10 == other.pointsX10 && numDeclaredTricks == other.numDeclaredTricks &&
                   numTakenTricks == other.numTakenTricks && winAmount == other.winAmount && rank == other.rank;
        }
        bool operator!=(const SeatResult& other) const { return !(*this == other); }

        std::int32_t pointsX10 = 0;  // points times ten: 4.5 points is 45
        std::int32_t numDeclaredTricks = 0;
        std::int32_t numTakenTricks = 0;
        std::int64_t winAmount = 0;
        std::int32_t rank = 0;
    };

    typedef std::map<std::uint64_t, SeatResult> Round;

    CallBreakGameResults() = default;
    CallBreakGameResults(const CallBreakGameResults&) = default;
    CallBreakGameResults& operator=(const CallBreakGameResults&) = default;
    ~CallBreakGameResults() override = default;

    // Round count (1 byte); per round the seat count (1 byte) and per seat in
    // ascending order its index (1 byte) and result; last `aa` (1 byte).
    void write(COutStream& stream) const override;
    // Appends the rounds read after those already held; a seat that occurs
    // twice in one round keeps the later result.
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    void addRound(const Round& round) { rounds.push_back(round); }
    void clear() {
        rounds.clear();
        aa = false;
    }
    bool isEmpty() const { return rounds.empty(); }
    // Appends a round with each seat's pointsX10 summed over every round (the
    // other fields 0) and marks the last round as the totals.
    void appendTotals();
    bool hasTotals() const { return aa; }

    bool operator==(const CallBreakGameResults& other) const { return rounds == other.rounds && aa == other.aa; }
    bool operator!=(const CallBreakGameResults& other) const { return !(*this == other); }

    std::vector<Round> rounds;  // oldest first
    bool aa = false;            // the last round holds the totals
};

}  // namespace Poker
