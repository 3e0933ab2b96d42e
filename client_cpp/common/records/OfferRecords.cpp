#include "common/records/OfferRecords.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/game/GameStateWire.h"
#include "common/protocol/Serializer.h"
#include "tvl/Core/Exception.h"

namespace Poker {

using tvl::base::CStringUtf8;

namespace {

constexpr std::uint64_t kSeatBytes = 10;  // index byte, double, outs byte

}  // namespace

// The two offers keep code of their own for their lists: a seat's `win` is a
// float that travels as a double, which the declared fields do not hold.

void COfferLists::checkListSizes() const {
    if (outs.size() > kMaxEntries || seats.size() > kMaxEntries) {
        throw tvl::base::ELogicError("vector size too long");
    }
}

void COfferLists::writeLists(COutStream& stream) const {
    stream.writeByte(static_cast<std::uint8_t>(outs.size()));
    for (int card : outs) stream.writeByte(static_cast<std::uint8_t>(card));
    stream.writeByte(static_cast<std::uint8_t>(seats.size()));
    for (const COfferSeatInfo& seat : seats) {
        stream.writeByte(static_cast<std::uint8_t>(seat.idx));
        detail::writeLE(stream, static_cast<double>(seat.win));
        stream.writeByte(static_cast<std::uint8_t>(seat.outs));
    }
}

void COfferLists::readLists(CInStream& stream) {
    std::uint8_t count = 0;
    stream.readByte(&count);
    // A count the remaining bytes cannot hold fails the stream before the list changes.
    if (!gswire::countFits(stream, count, 1)) return;
    outs.resize(count);
    for (int& card : outs) {
        card = detail::readLE<std::int8_t>(stream);
        if (stream.hasError()) return;
    }
    count = 0;
    stream.readByte(&count);
    if (!gswire::countFits(stream, count, kSeatBytes)) return;
    seats.resize(count);
    for (COfferSeatInfo& seat : seats) {
        seat.idx = detail::readLE<std::uint8_t>(stream);
        seat.win = static_cast<float>(detail::readLE<double>(stream));
        seat.outs = detail::readLE<std::uint8_t>(stream);
        if (stream.hasError()) return;
    }
}

std::uint64_t COfferLists::listsSize() const { return 2 + outs.size() + kSeatBytes * seats.size(); }

void COfferLists::appendLists(CStringUtf8& out) const {
    out += ", outs=";
    out += cardNamesToString(outs);
    out += ", seats=[";
    for (const COfferSeatInfo& seat : seats) {
        out += "( idx=";
        out += CStringUtf8::fromUInt64(seat.idx, 10);
        out += ", win=";
        rectext::appendDouble(out, static_cast<double>(seat.win));
        out += ", outs=";
        out += CStringUtf8::fromUInt64(seat.outs, 10);
        out += ") ";
    }
    out += "]";
}

CInsuranceOffer::CInsuranceOffer(std::uint64_t favSeatIdx_, std::uint64_t potIdx_, long long pot_, const CCards& outs_,
                                 long long turn_, double maxPotPart_)
    : favSeatIdx(favSeatIdx_), potIdx(potIdx_), pot(pot_), turn(turn_), maxPotPart(maxPotPart_) {
    outs = outs_;
}

const CRecordLayout& CInsuranceOffer::layout() {
    using C = CInsuranceOffer;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::favSeatIdx, ECodec::U8)
        .wire(&C::potIdx, ECodec::U8)
        .wire(&C::pot, ECodec::I64)
        .wire(&C::timeout, ECodec::VarU32)
        .wire(&C::turn, ECodec::I64)
        .wire(&C::bet, ECodec::I64)
        .wire(&C::maxPotPart, ECodec::F64)
        .lit("InsuranceOffer( ")
        .text("favSeatIdx=", &C::favSeatIdx)
        .text(", potIdx=", &C::potIdx)
        .text(", pot=", &C::pot)
        .text(", timeout=", &C::timeout)
        .text(", turn=", &C::turn)
        .text(", bet=", &C::bet)
        .text(", maxPotPart=", &C::maxPotPart)
        .build();
    return s;
}

void CInsuranceOffer::write(COutStream& stream) const {
    checkListSizes();
    layout().write(this, stream);
    writeLists(stream);
}

void CInsuranceOffer::read(CInStream& stream) {
    layout().read(this, stream);
    if (stream.hasError()) return;
    readLists(stream);
}

std::uint64_t CInsuranceOffer::size(std::uint32_t protocolVersion) const {
    return layout().size(this, protocolVersion) + listsSize();
}

CStringUtf8 CInsuranceOffer::toString(std::uint32_t protocolVersion) const {
    CStringUtf8 out = layout().toString(this, protocolVersion);
    appendLists(out);
    return out;
}

bool CInsuranceOffer::operator==(const CInsuranceOffer& other) const {
    return layout().equals(this, &other) && listsEqual(other);
}

long long roundInsuranceAmount(bool roundUp, double value) {
    // Odds of 0 from the configuration give infinite amounts: such results are
    // held at the ends of the amount range (NaN gives 0) rather than converted
    // out of range.
    if (std::isnan(value)) return 0;
    if (value >= 9223372036854775807.0) return std::numeric_limits<long long>::max();
    if (value <= -9223372036854775808.0) return std::numeric_limits<long long>::min();
    const double whole = std::trunc(value);
    long long result = static_cast<long long>(whole);
    if (roundUp && value - whole > 0.1) ++result;
    return result;
}

long long CInsuranceOffer::getMaxInsuranceAmount(double odds) const {
    const double byShare = static_cast<double>(pot) * maxPotPart - static_cast<double>(turn);
    const double byOdds = static_cast<double>(pot) / odds;
    return roundInsuranceAmount(true, std::min(byShare, byOdds));
}

long long CInsuranceOffer::getBetCoverAmount(double odds) const {
    return roundInsuranceAmount(true, static_cast<double>(bet) / odds);
}

long long CInsuranceOffer::getTurnCoverAmount(bool flag, double a, double b) const {
    const double t = static_cast<double>(turn);
    return roundInsuranceAmount(true, flag ? t / a : (1.0 + b) * t / a / b);
}

long long CInsuranceOffer::getCoverAmount(bool flag, long long amount, double odds) const {
    if (flag) return 0;
    // Summed as doubles: the two 64-bit amounts may together leave the
    // integer range.
    return roundInsuranceAmount(true, (static_cast<double>(amount) + static_cast<double>(turn)) / odds);
}

CRunItTwiceOffer::CRunItTwiceOffer(std::uint64_t favSeatIdx_, long long pot_, const CCards& outs_)
    : favSeatIdx(favSeatIdx_), pot(pot_) {
    outs = outs_;
}

const CRecordLayout& CRunItTwiceOffer::layout() {
    using C = CRunItTwiceOffer;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::favSeatIdx, ECodec::U8)
        .wire(&C::pot, ECodec::I64)
        .wire(&C::timeout, ECodec::VarU32)
        .lit("RunItTwiceOffer( ")
        .text("favSeatIdx=", &C::favSeatIdx)
        .text(", pot=", &C::pot)
        .text(", timeout=", &C::timeout)
        .build();
    return s;
}

void CRunItTwiceOffer::write(COutStream& stream) const {
    checkListSizes();
    layout().write(this, stream);
    writeLists(stream);
}

void CRunItTwiceOffer::read(CInStream& stream) {
    layout().read(this, stream);
    if (stream.hasError()) return;
    readLists(stream);
}

std::uint64_t CRunItTwiceOffer::size(std::uint32_t protocolVersion) const {
    return layout().size(this, protocolVersion) + listsSize();
}

CStringUtf8 CRunItTwiceOffer::toString(std::uint32_t protocolVersion) const {
    CStringUtf8 out = layout().toString(this, protocolVersion);
    appendLists(out);
    return out;
}

bool CRunItTwiceOffer::operator==(const CRunItTwiceOffer& other) const {
    return layout().equals(this, &other) && listsEqual(other);
}

const CRecordLayout& CInsuranceHistoryInfo::layout() {
    using C = CInsuranceHistoryInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::plId, ECodec::U32)
        .wire(&C::plEntryIdx, ECodec::U8)
        .wire(&C::potIdx, ECodec::U8)
        .wire(&C::pot, ECodec::I64)
        .wire(&C::bet, ECodec::I64)
        .wire(&C::fee, ECodec::I64)
        .wire(&C::minFee, ECodec::I64)
        .wire(&C::subFee, ECodec::I64)
        .wire(&C::claim, ECodec::I64)
        .wire(&C::outs, ECodec::U8)
        .wire(&C::selOuts, ECodec::U8)
        .wire(&C::odds, ECodec::F64)
        .wire(&C::round, ECodec::U8)
        .wire(&C::retainFavor, ECodec::U8)
        .lit("CInsuranceHistoryInfo( ")
        .text("plId=", &C::plId)
        .text(", plEntryIdx=", &C::plEntryIdx)
        .text(", potIdx=", &C::potIdx)
        .text(", pot=", &C::pot)
        .text(", bet=", &C::bet)
        .text(", fee=", &C::fee)
        .text(", minFee=", &C::minFee)
        .text(", subFee=", &C::subFee)
        .text(", claim=", &C::claim)
        .text(", outs=", &C::outs)
        .text(", selOuts=", &C::selOuts)
        .text(", odds=", &C::odds)
        .text(", round=", &C::round)
        .text(", retainFavor=", &C::retainFavor)
        .build();
    return s;
}

}  // namespace Poker
