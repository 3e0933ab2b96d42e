#include "common/records/ParticipationRecords.h"

#include "common/game/GameStateWire.h"
#include "common/protocol/Serializer.h"

namespace Poker {

using tvl::base::CStringUtf8;

namespace {

// The least a call-break seat result takes on the wire: three 4-byte
// numbers and a one-byte amount (the rank adds at least one more byte).
constexpr std::uint64_t kMinSeatResultBytes = 13;

void appendThousandths(CStringUtf8& out, const char* label, long long value) {
    out += label;
    rectext::appendDouble(out, static_cast<double>(value) / 1000.0);
}

}  // namespace

// CParticipationInfo keeps code of its own: a nested card set sits among its
// plain fields, the call-break results form a vector, and two amounts print
// divided by 1000.

const CRecordLayout& CParticipationInfo::headLayout() {
    using C = CParticipationInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::plId, ECodec::U32)
        .wire(&C::plEntryIdx, ECodec::U8)
        .wire(&C::bet, ECodec::I64)
        .wire(&C::pot, ECodec::I64)
        .wire(&C::isOut, ECodec::U8)
        .wire(&C::isWin, ECodec::U8)
        .wire(&C::outRnd, ECodec::U8)
        .wire(&C::rake, ECodec::I64)
        .wire(&C::ratePoints, ECodec::I64)
        .wire(&C::jackpotPotAmountX100, ECodec::VarU64, Gate::from(255), Closed::value(0))
        .wire(&C::jackpotRakeAmountX100, ECodec::VarU64, Gate::from(255), Closed::value(0))
        // The text up to the rake.
        .lit("CParticipationInfo( ")
        .text("plId=", &C::plId)
        .text(", plEntryIdx=", &C::plEntryIdx)
        .text(", bet=", &C::bet)
        .text(", pot=", &C::pot)
        .boolWord(", isOut=", &C::isOut)
        .text(", outRnd=", &C::outRnd)
        .build();
    return s;
}

const CRecordLayout& CParticipationInfo::tailLayout() {
    using C = CParticipationInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::lastCashAmount, ECodec::I64)
        .wire(&C::lastCashValid, ECodec::U8)
        .wire(&C::firstCashAmount, ECodec::I64)
        .wire(&C::cardsShown, ECodec::U8)
        .wire(&C::isAway, ECodec::U8)
        .wire(&C::isSB, ECodec::U8)
        .wire(&C::isBB, ECodec::U8)
        .wire(&C::scorePoints, ECodec::VarS32)
        .wire(&C::wonPoints, ECodec::VarS32)
        .wire(&C::totalPoints, ECodec::VarS32)
        .wire(&C::loginSessionId, ECodec::U32)
        .wire(&C::extras, ECodec::I64)
        .wire(&C::jackpotFeeFromWinningAmount, ECodec::I64, Gate::from(189), Closed::value(0))
        .wire(&C::governmentFee, ECodec::I64, Gate::from(200), Closed::value(0))
        .wire(&C::betOnPreflop, ECodec::I64, Gate::from(285), Closed::value(0))
        .wire(&C::betOnFlop, ECodec::I64, Gate::from(285), Closed::value(0))
        .wire(&C::betOnTurn, ECodec::I64, Gate::from(285), Closed::value(0))
        .wire(&C::betOnRiver, ECodec::I64, Gate::from(285), Closed::value(0))
        .wire(&C::isVpip, ECodec::U8)
        .wire(&C::isPfr, ECodec::U8)
        .wire(&C::is3Bet1, ECodec::U8)
        .wire(&C::is3Bet2, ECodec::U8)
        .wire(&C::isFoldTo3Bet1, ECodec::U8)
        .wire(&C::isFoldTo3Bet2, ECodec::U8)
        .wire(&C::afq1, ECodec::U8)
        .wire(&C::afq2, ECodec::U8)
        .wire(&C::cbet1, ECodec::U8)
        .wire(&C::cbet2, ECodec::U8)
        .wire(&C::wtsd1, ECodec::U8)
        .wire(&C::wtsd2, ECodec::U8)
        .wire(&C::wsd1, ECodec::U8)
        .wire(&C::wsd2, ECodec::U8)
        // The text from after the rake up to the cards.
        .text(", jackpotPotAmountX100=", &C::jackpotPotAmountX100)
        .text(", jackpotRakeAmountX100=", &C::jackpotRakeAmountX100)
        .text(", lastCashAmount=", &C::lastCashAmount)
        .text(", lastCashValid=", &C::lastCashValid)
        .text(", firstCashAmount=", &C::firstCashAmount)
        .boolWord(", isWin=", &C::isWin)
        .boolWord(", cardsShown=", &C::cardsShown)
        .boolWord(", isAway=", &C::isAway)
        .boolWord(", isSB=", &C::isSB)
        .boolWord(", isBB=", &C::isBB)
        .text(", scorePoints=", &C::scorePoints)
        .text(", wonPoints=", &C::wonPoints)
        .text(", totalPoints=", &C::totalPoints)
        .text(", loginSessionId=", &C::loginSessionId)
        .text(", extras=", &C::extras)
        .text(", jackpotFeeFromWinningAmount=", &C::jackpotFeeFromWinningAmount)
        .text(", governmentFee=", &C::governmentFee)
        .text(", betOnPreflop=", &C::betOnPreflop)
        .text(", betOnFlop=", &C::betOnFlop)
        .text(", betOnTurn=", &C::betOnTurn)
        .text(", betOnRiver=", &C::betOnRiver)
        .boolWord(", isVpip=", &C::isVpip)
        .boolWord(", isPfr=", &C::isPfr)
        .boolWord(", is3Bet=", &C::is3Bet1)
        .boolWord("/", &C::is3Bet2)
        .boolWord(", isFoldTo3Bet=", &C::isFoldTo3Bet1)
        .boolWord("/", &C::isFoldTo3Bet2)
        .boolWord(", afq=", &C::afq1)
        .boolWord("/", &C::afq2)
        .boolWord(", cbet=", &C::cbet1)
        .boolWord("/", &C::cbet2)
        .boolWord(", wtsd=", &C::wtsd1)
        .boolWord("/", &C::wtsd2)
        .boolWord(", wsd=", &C::wsd1)
        .boolWord("/", &C::wsd2)
        .build();
    return s;
}

void CParticipationInfo::write(COutStream& stream) const {
    headLayout().write(this, stream);
    cards.write(stream);
    tailLayout().write(this, stream);
    CVarUIntMSBSerializer<unsigned int>::instance().writeValue(stream, static_cast<unsigned int>(callbreak.size()));
    for (const auto& result : callbreak) result.write(stream);
}

void CParticipationInfo::read(CInStream& stream) {
    headLayout().read(this, stream);
    if (stream.hasError()) return;
    cards.read(stream);
    if (stream.hasError()) return;
    tailLayout().read(this, stream);
    if (stream.hasError()) return;
    const std::uint32_t count = CVarUIntMSBSerializer<unsigned int>::instance().readValue(stream);
    // A count the remaining bytes cannot hold is refused before the vector
    // is sized by it.
    if (!gswire::countFits(stream, count, kMinSeatResultBytes)) return;
    callbreak.resize(count);
    for (auto& result : callbreak) {
        result.read(stream);
        if (stream.hasError()) return;
    }
}

std::uint64_t CParticipationInfo::size(std::uint32_t protocolVersion) const {
    std::uint64_t total = headLayout().size(this, protocolVersion) + cards.size(protocolVersion) +
                          tailLayout().size(this, protocolVersion) +
                          CVarUIntMSBSerializer<unsigned int>::instance().sizeOf(static_cast<unsigned int>(callbreak.size()));
    for (const auto& result : callbreak) total += result.size(protocolVersion);
    return total;
}

CStringUtf8 CParticipationInfo::toString(std::uint32_t protocolVersion) const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    headLayout().appendText(this, protocolVersion, out);
    appendThousandths(out, ", rake=", rake);
    appendThousandths(out, ", ratePoints=", ratePoints);
    tailLayout().appendText(this, protocolVersion, out);
    out += ", ";
    out += cardsSetToText(cards);
    if (!callbreak.empty()) {
        out += ", callbreak=[";
        for (const auto& result : callbreak) {
            out += result.toString(protocolVersion);
            out += " ";
        }
        out += "]";
    }
    out += " )";
    return out;
}

const CRecordLayout& CParticipationInfoDataBase::layout() {
    using C = CParticipationInfoDataBase;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::id, ECodec::U32)
        .wire(&C::gId, ECodec::U32)
        .wire(&C::tId, ECodec::U32)
        .wire(&C::plId, ECodec::U32)
        .wire(&C::cards, ECodec::Text)
        .wire(&C::bet, ECodec::I64)
        .wire(&C::pot, ECodec::I64)
        .wire(&C::isOut, ECodec::U8)
        .wire(&C::outRnd, ECodec::U8)
        .wire(&C::isWin, ECodec::U8)
        .wire(&C::rake, ECodec::I64)
        .wire(&C::highComb, ECodec::Text)
        .wire(&C::lowComb, ECodec::Text)
        .wire(&C::cardsShown, ECodec::U8)
        .wire(&C::stackAtHandEnd, ECodec::I64)
        .wire(&C::plEntryIdx, ECodec::U8)
        .wire(&C::loginSessionId, ECodec::U32)
        .wire(&C::scorePoints, ECodec::VarS32)
        .wire(&C::wonPoints, ECodec::VarS32)
        .wire(&C::totalPoints, ECodec::VarS32)
        .wire(&C::extras, ECodec::I64)
        .wire(&C::potId, ECodec::U32)
        .wire(&C::pitId, ECodec::U32)
        .lit("CParticipationInfoDataBase( ")
        .text("id=", &C::id)
        .text(", gId=", &C::gId)
        .text(", tId=", &C::tId)
        .text(", plId=", &C::plId)
        .text(", cards=", &C::cards)
        .text(", bet=", &C::bet)
        .text(", pot=", &C::pot)
        .boolWord(", isOut=", &C::isOut)
        .text(", outRnd=", &C::outRnd)
        .boolWord(", isWin=", &C::isWin)
        .build();
    return s;
}

const CRecordLayout& CParticipationInfoDataBase::textTailLayout() {
    using C = CParticipationInfoDataBase;
    static const CRecordLayout s = CRecordDecl<C>()
        .text(", highComb=", &C::highComb)
        .text(", lowComb=", &C::lowComb)
        .boolWord(", cardsShown=", &C::cardsShown)
        .text(", stackAtHandEnd=", &C::stackAtHandEnd)
        .text(", plEntryIdx=", &C::plEntryIdx)
        .text(", loginSessionId=", &C::loginSessionId)
        .text(", scorePoints=", &C::scorePoints)
        .text(", wonPoints=", &C::wonPoints)
        .text(", totalPoints=", &C::totalPoints)
        .text(", extras=", &C::extras)
        .text(", potId=", &C::potId)
        .text(", pitId=", &C::pitId)
        .lit(" )")
        .build();
    return s;
}

CStringUtf8 CParticipationInfoDataBase::toString(std::uint32_t protocolVersion) const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    layout().appendText(this, protocolVersion, out);
    appendThousandths(out, ", rake=", rake);
    textTailLayout().appendText(this, protocolVersion, out);
    return out;
}

}  // namespace Poker
