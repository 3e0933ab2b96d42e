#include "common/records/HistoryRecords.h"

#include "common/game/GameStateWire.h"
#include "common/game/Money.h"
#include "common/protocol/Serializer.h"
#include "common/records/RecordKeys.h"
#include "tvl/Core/Exception.h"

namespace Poker {

using tvl::base::CStringUtf8;

namespace {

// Only the codes of a card set travel: a one-byte count, then each code's low
// byte.
void checkCardCount(const CCardsSet& set) {
    if (set.count() > 255) throw tvl::base::ELogicError("vector size too long");
}

void writeCardCodes(COutStream& stream, const CCardsSet& set) {
    stream.writeByte(static_cast<std::uint8_t>(set.count()));
    for (int card : set.cards()) stream.writeByte(static_cast<std::uint8_t>(card));
}

// Sizes the card list to the count read (new places hidden, surplus dropped)
// and reads each code sign-extended; the set's values stay. A count the
// remaining bytes cannot hold fails the stream and leaves the set as it was.
void readCardCodes(CInStream& stream, CCardsSet& set) {
    std::uint8_t count = 0;
    stream.readByte(&count);
    if (!gswire::countFits(stream, count, 1)) return;
    set.resize(count, CCardsSet::HIDDEN_CARD);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t byte = 0;
        stream.readByte(&byte);
        if (stream.hasError()) return;
        set.at(i) = static_cast<std::int8_t>(byte);
    }
}

const CSerializer<CStringUtf8>& historyTextSerializer() { return CSerializer<CStringUtf8>::instance(); }
const CVarUIntMSBSerializer<unsigned int>& countSerializer() {
    return CVarUIntMSBSerializer<unsigned int>::instance();
}

// The shortest text on the wire: its 2-byte length alone.
const std::uint64_t kMinTextBytes = 2;

}  // namespace

// CHandHistoryRec keeps code of its own: two card sets travel as bare codes
// among its fields, the winners follow as a list, and its text order differs
// from the wire order.

const CRecordLayout& CHandHistoryRec::headLayout() {
    using C = CHandHistoryRec;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::gameId, ECodec::U32)
        .wire(&C::tableId, ECodec::U32)
        .wire(&C::tableName, ECodec::Text)
        .wire(&C::gameEnd, ECodec::Text)
        .wire(&C::result, ECodec::Text)
        .wire(&C::gameStart, ECodec::Text)
        .wire(&C::playerPot, ECodec::I64)
        .wire(&C::tablePot, ECodec::I64, Gate::from(232), Closed::value(0))
        .wire(&C::replayReady, ECodec::U8)
        // The text up to the card sets.
        .lit("CHandHistoryRec( ")
        .text("gameId=", &C::gameId)
        .text(", tableId=", &C::tableId)
        .text(", tournamentId=", &C::tournamentId)
        .text(", tableName=", &C::tableName)
        .text(", gameStart=", &C::gameStart)
        .text(", gameEnd=", &C::gameEnd)
        .text(", playerPot=", &C::playerPot)
        .text(", tablePot=", &C::tablePot)
        .build();
    return s;
}

const CRecordLayout& CHandHistoryRec::tailLayout() {
    using C = CHandHistoryRec;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::tournamentId, ECodec::U32)
        .wire(&C::gameType, ECodec::I8)
        .wire(&C::potType, ECodec::I8)
        .wire(&C::moneyType, ECodec::I8)
        .wire(&C::smallBlind, ECodec::I64)
        .wire(&C::bigBlind, ECodec::I64)
        .wire(&C::tableFlags, ECodec::U32, Gate::from(235), Closed::value(0))
        // The text after the card sets, up to the winners.
        .boolWord(", replayReady=", &C::replayReady)
        .text(", result=", &C::result)
        .key(", gameType=", &C::gameType, EKeyTable::GameType)
        .key(", potType=", &C::potType, EKeyTable::PotType)
        .dec(", moneyType=", &C::moneyType)
        .text(", blinds=", &C::smallBlind)
        .text("/", &C::bigBlind)
        .text(", tableFlags=", &C::tableFlags, Gate::from(235))
        .build();
    return s;
}

void CHandHistoryRec::write(COutStream& stream) const {
    // Refused before anything is written, so that no half record is left in
    // the stream.
    checkCardCount(tableCards);
    checkCardCount(handCards);
    headLayout().write(this, stream);
    writeCardCodes(stream, tableCards);
    writeCardCodes(stream, handCards);
    tailLayout().write(this, stream);
    countSerializer().writeValue(stream, static_cast<unsigned int>(winners.size()));
    for (const CStringUtf8& winner : winners) historyTextSerializer().write(stream, &winner);
}

void CHandHistoryRec::read(CInStream& stream) {
    headLayout().read(this, stream);
    if (stream.hasError()) return;
    readCardCodes(stream, tableCards);
    if (stream.hasError()) return;
    readCardCodes(stream, handCards);
    if (stream.hasError()) return;
    tailLayout().read(this, stream);
    if (stream.hasError()) return;
    const std::uint32_t count = countSerializer().readValue(stream);
    // A count the remaining bytes cannot hold is refused before the list is
    // sized by it.
    if (!gswire::countFits(stream, count, kMinTextBytes)) return;
    winners.resize(count);
    for (CStringUtf8& winner : winners) {
        historyTextSerializer().read(stream, &winner);
        if (stream.hasError()) return;
    }
}

std::uint64_t CHandHistoryRec::size(std::uint32_t protocolVersion) const {
    std::uint64_t total = headLayout().size(this, protocolVersion) + 2 + tableCards.count() + handCards.count() +
                          tailLayout().size(this, protocolVersion) +
                          countSerializer().sizeOf(static_cast<unsigned int>(winners.size()));
    for (const CStringUtf8& winner : winners) total += historyTextSerializer().size(&winner, protocolVersion);
    return total;
}

CStringUtf8 CHandHistoryRec::toString(std::uint32_t protocolVersion) const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    headLayout().appendText(this, protocolVersion, out);
    out += ", tableCards=";
    out += cardsSetToText(tableCards);
    out += ", handCards=";
    out += cardsSetToText(handCards);
    tailLayout().appendText(this, protocolVersion, out);
    out += ", winners=[";
    for (std::size_t i = 0; i < winners.size(); ++i) {
        if (i) out += ",";
        out += winners[i];
    }
    out += "])";
    return out;
}

bool CHandHistoryRec::operator==(const CHandHistoryRec& other) const {
    return headLayout().equals(this, &other) && tailLayout().equals(this, &other) &&
           tableCards.cards() == other.tableCards.cards() && handCards.cards() == other.handCards.cards() &&
           winners == other.winners;
}

const CRecordLayout& CTransHistoryRec::layout() {
    using C = CTransHistoryRec;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::transactionId, ECodec::U32)
        .wire(&C::stamp, ECodec::Text)
        .wire(&C::type, ECodec::I32)
        .wire(&C::subType, ECodec::U32)
        .wire(&C::amount, ECodec::I64)
        .wire(&C::notes, ECodec::Text)
        .wire(&C::moneyType, ECodec::I8)
        .wire(&C::bb, ECodec::I64)
        .wire(&C::ba, ECodec::I64)
        .build();
    return s;
}

namespace {

// Amounts of a transaction row print as money of no money type, whatever the
// row's own money type.
void appendMoney(CStringUtf8& out, const char* label, long long amount) {
    out += label;
    out += formatMoney(amount, MONEY_TYPE_NONE, true, true, false, MONEY_TYPE_NONE);
}

}  // namespace

// Written out by hand: the type prints as a character or as a number by its
// value, and the amounts print as money of no money type.
CStringUtf8 CTransHistoryRec::toString(std::uint32_t /*protocolVersion*/) const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    out += "CTransHistoryRec( transactionId=";
    out += CStringUtf8::fromUInt32(transactionId, 10);
    out += ", stamp=";
    out += stamp;
    out += ", type=";
    if (type > 255) {
        out += CStringUtf8::fromInt32(type, 10);
    } else {
        rectext::appendCode(out, type);
    }
    out += ", subType=";
    out += CStringUtf8::fromUInt32(subType, 10);
    appendMoney(out, ", amount=", amount);
    out += ", notes=";
    out += notes;
    out += ", moneyType=";
    out += CStringUtf8::fromInt32(moneyType, 10);
    appendMoney(out, ", bb=", bb);
    appendMoney(out, ", ba=", ba);
    out += ")";
    return out;
}

}  // namespace Poker
