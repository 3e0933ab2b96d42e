#pragma once

// Outcome of one rummy hand for every seat that took part. A rummy game state
// keeps one record per hand of the current batch, oldest first.

#include <cstdint>
#include <map>

#include "common/protocol/Serializable.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CRummyHandResults : public ISerializable {
public:
    // Kinds of result (SeatResult::type).
    enum EResultType : std::uint32_t {
        RESULT_WIN = 0,
        RESULT_LOST = 1,
        RESULT_INIT_DROP = 2,
        RESULT_WRONG_DECLARE = 3,
        RESULT_MID_DROP = 4,
        RESULT_DROP = 5,
        RESULT_WIN_OTHER = 6,
        RESULT_PLAY = 7,  // no result yet
    };

    struct SeatResult {
        std::int32_t score = 0;
        std::int32_t won = 0;
        std::int64_t funds = 0;
        std::uint32_t type = RESULT_PLAY;
        bool lostBatch = false;

        bool operator==(const SeatResult& other) const {
            return score == other.score && won == other.won && funds == other.funds && type == other.type &&
                   lostBatch == other.lostBatch;
        }
        bool operator!=(const SeatResult& other) const { return !(*this == other); }
    };

    explicit CRummyHandResults(std::int32_t handNumber = 0) : handNumber(handNumber) {}
    CRummyHandResults(const CRummyHandResults&) = default;
    CRummyHandResults& operator=(const CRummyHandResults&) = default;
    ~CRummyHandResults() override = default;

    // Wire form (the protocol version is not consulted): hand number (1 byte),
    // entry count (1 byte), then per seat in ascending order: seat (1 byte),
    // won and score (2 bytes each, won first), funds (sign-and-length form),
    // type (1 byte) and lostBatch (1 byte).
    void write(COutStream& stream) const override;
    // Inserts or replaces the entry of each seat read; entries of seats not
    // read stay.
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    // The seat's entry, or a "no result" entry (type 7) when it has none.
    SeatResult getSeatResult(std::uint64_t seat) const;
    void setSeatResult(std::uint64_t seat, std::int32_t score, std::int32_t won, std::int64_t funds,
                       std::uint32_t type);

    bool operator==(const CRummyHandResults& other) const {
        return handNumber == other.handNumber && seats == other.seats;
    }
    bool operator!=(const CRummyHandResults& other) const { return !(*this == other); }

    std::int32_t handNumber;
    std::map<std::uint64_t, SeatResult> seats;
};

}  // namespace Poker
