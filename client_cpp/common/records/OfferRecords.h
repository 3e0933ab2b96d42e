#pragma once

// Offers made to players who are all in before the last cards: insurance on
// a pot for the favourite, or running the remaining cards twice; and the row
// of an insurance bought in a hand.

#include <cstdint>
#include <vector>

#include "common/game/CardsSet.h"
#include "common/records/RecordFields.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

// One seat's chances in an offer.
struct COfferSeatInfo {
    std::uint64_t idx = 0;   // seat index; one byte on the wire
    float win = 0.0f;        // travels as a double
    std::uint64_t outs = 0;  // number of outs of the seat; one byte on the wire

    bool operator==(const COfferSeatInfo& other) const {
        return idx == other.idx && win == other.win && outs == other.outs;
    }
    bool operator!=(const COfferSeatInfo& other) const { return !(*this == other); }
};

// The outs and seats lists that both offers end with: one-byte counts, so at
// most 255 entries each.
class COfferLists {
public:
    static constexpr std::size_t kMaxEntries = 255;

    CCards outs;  // card codes, one byte each on the wire
    std::vector<COfferSeatInfo> seats;

protected:
    // Throws tvl::base::ELogicError "vector size too long" when a list holds
    // more than a one-byte count can tell; called before anything is written.
    void checkListSizes() const;
    void writeLists(COutStream& stream) const;
    void readLists(CInStream& stream);
    std::uint64_t listsSize() const;
    void appendLists(tvl::base::CStringUtf8& out) const;
    bool listsEqual(const COfferLists& other) const { return outs == other.outs && seats == other.seats; }
};

class CInsuranceOffer : public ISerializable, public COfferLists {
public:
    CInsuranceOffer() = default;
    CInsuranceOffer(std::uint64_t favSeatIdx_, std::uint64_t potIdx_, long long pot_, const CCards& outs_,
                    long long turn_, double maxPotPart_);

    std::uint64_t favSeatIdx = 255;  // the favourite's seat
    std::uint64_t potIdx = 0;        // the pot offered
    long long pot = 0;
    std::uint32_t timeout = 0;       // time to decide
    long long turn = 0;
    long long bet = 0;
    double maxPotPart = 0.0;         // share of the pot that may be insured

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    // Every field; doubles and the seats' `win` as numbers (NaN never equal).
    bool operator==(const CInsuranceOffer& other) const;
    bool operator!=(const CInsuranceOffer& other) const { return !(*this == other); }

    // Amounts of the insurance panels; each ends with roundInsuranceAmount(true, ...).
    // The smaller of pot * maxPotPart - turn and pot / odds.
    long long getMaxInsuranceAmount(double odds) const;
    long long getBetCoverAmount(double odds) const;
    // flag set: turn / a; clear: (1 + b) * turn / a / b.
    long long getTurnCoverAmount(bool flag, double a, double b) const;
    // flag set: 0; clear: (amount + turn) / odds.
    long long getCoverAmount(bool flag, long long amount, double odds) const;

    static const CRecordLayout& layout();
};

class CRunItTwiceOffer : public ISerializable, public COfferLists {
public:
    CRunItTwiceOffer() = default;
    CRunItTwiceOffer(std::uint64_t favSeatIdx_, long long pot_, const CCards& outs_);

    std::uint64_t favSeatIdx = 255;
    long long pot = 0;
    std::uint32_t timeout = 0;

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    bool operator==(const CRunItTwiceOffer& other) const;
    bool operator!=(const CRunItTwiceOffer& other) const { return !(*this == other); }

    static const CRecordLayout& layout();
};

// The integer part of `value` (toward zero), plus 1 when `roundUp` is set
// and the fraction is greater than 0.1.
long long roundInsuranceAmount(bool roundUp, double value);

class CInsuranceHistoryInfo : public CDeclaredRecord<CInsuranceHistoryInfo> {
public:
    std::uint32_t plId = 0;
    std::uint64_t plEntryIdx = 0;
    std::uint64_t potIdx = 0;
    long long pot = 0;
    long long bet = 0;
    long long fee = 0;
    long long minFee = 0;
    long long subFee = 0;
    long long claim = 0;
    std::uint64_t outs = 0;     // number of outs
    std::uint64_t selOuts = 0;  // number of outs selected
    double odds = 0.0;
    std::uint32_t round = 0;
    bool retainFavor = false;

    static const CRecordLayout& layout();
};

}  // namespace Poker
