#include "common/records/GameSummaryRecords.h"

#include "common/game/GameStateWire.h"
#include "common/protocol/Serializer.h"
#include "common/records/ParticipationRecords.h"
#include "common/records/RecordKeys.h"
#include "common/records/RecordRowList.h"
#include "tvl/Core/Exception.h"

namespace Poker {

using tvl::base::CStringUtf8;

namespace {

const char* const kVectorSizeTooLong = "vector size too long";

}  // namespace

// CGameInfo keeps code of its own: its three card vectors have a one-byte
// count that refuses 256 codes, and its text prints them as card names.

const CRecordLayout& CGameInfo::headLayout() {
    using C = CGameInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::id, ECodec::U32)
        .wire(&C::tabId, ECodec::U32)
        .wire(&C::ffRealTabId, ECodec::U32)
        .wire(&C::gameStart, ECodec::Text)
        .wire(&C::gameEnd, ECodec::Text)
        .wire(&C::rake, ECodec::I64)
        // The text up to the card vectors.
        .lit("CGameInfo( ")
        .text("id=", &C::id)
        .text(", tabId=", &C::tabId)
        .text(", ffRealTabId=", &C::ffRealTabId)
        .key(", gameType=", &C::gameType, EKeyTable::GameType)
        .key(", potType=", &C::potType, EKeyTable::PotType)
        .money(", rake=", &C::rake)
        .text(", numOnFlop=", &C::numOnFlop)
        .text(", numOnTurn=", &C::numOnTurn)
        .text(", numOnRiver=", &C::numOnRiver)
        .text(", numOnShowdown=", &C::numOnShowdown)
        .dec(", moneyType=", &C::moneyType)
        .text(", blinds=", &C::smallBlind)
        .text("/", &C::bigBlind)
        .text(", ante=", &C::ante)
        .build();
    return s;
}

const CRecordLayout& CGameInfo::tailLayout() {
    using C = CGameInfo;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::gameType, ECodec::I8)
        .wire(&C::potType, ECodec::I8)
        .wire(&C::rakePart, ECodec::F64)
        .wire(&C::rakeCap, ECodec::I64)
        .wire(&C::numOnFlop, ECodec::VarU32, Gate::from(285), Closed::value(0))
        .wire(&C::numOnTurn, ECodec::VarU32, Gate::from(285), Closed::value(0))
        .wire(&C::numOnRiver, ECodec::VarU32, Gate::from(285), Closed::value(0))
        .wire(&C::numOnShowdown, ECodec::VarU32, Gate::from(285), Closed::value(0))
        .wire(&C::moneyType, ECodec::I8, Gate::from(291), Closed::value('_'))
        .wire(&C::smallBlind, ECodec::I64, Gate::from(291), Closed::value(0))
        .wire(&C::bigBlind, ECodec::I64, Gate::from(291), Closed::value(0))
        .wire(&C::ante, ECodec::I64, Gate::from(291), Closed::value(0))
        // The text after the card vectors.
        .text(", [", &C::gameStart)
        .text(" - ", &C::gameEnd)
        .lit("] )")
        .build();
    return s;
}

void CGameInfo::write(COutStream& stream) const {
    headLayout().write(this, stream);
    gswire::putCodes8(stream, tableCards);
    gswire::putCodes8(stream, cardList2);
    gswire::putCodes8(stream, cardList3);
    tailLayout().write(this, stream);
}

void CGameInfo::read(CInStream& stream) {
    headLayout().read(this, stream);
    if (stream.hasError()) return;
    for (std::vector<int>* cards : {&tableCards, &cardList2, &cardList3}) {
        gswire::takeCodes8(stream, *cards);
        if (stream.hasError()) return;
    }
    tailLayout().read(this, stream);
}

std::uint64_t CGameInfo::size(std::uint32_t protocolVersion) const {
    return headLayout().size(this, protocolVersion) + 3 + tableCards.size() + cardList2.size() + cardList3.size() +
           tailLayout().size(this, protocolVersion);
}

CStringUtf8 CGameInfo::toString(std::uint32_t protocolVersion) const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    headLayout().appendText(this, protocolVersion, out);
    for (const std::vector<int>* cards : {&tableCards, &cardList2, &cardList3}) {
        out += ", ";
        out += cardsToText(*cards);
    }
    tailLayout().appendText(this, protocolVersion, out);
    return out;
}

bool CGameInfo::operator==(const CGameInfo& other) const {
    return headLayout().equals(this, &other) && tailLayout().equals(this, &other) && tableCards == other.tableCards &&
           cardList2 == other.cardList2 && cardList3 == other.cardList3 && inMemoryValue1 == other.inMemoryValue1 &&
           inMemoryValue2 == other.inMemoryValue2;
}

// CGameDoneCallbackParticipation keeps code of its own: two nested card
// sets sit among its plain fields, and its text prints them compactly.

const CRecordLayout& CGameDoneCallbackParticipation::headLayout() {
    using C = CGameDoneCallbackParticipation;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::playerId, ECodec::U32)
        .wire(&C::externalId, ECodec::Text)
        .wire(&C::externalSystemCode, ECodec::Text)
        .wire(&C::bet, ECodec::I64)
        .wire(&C::pot, ECodec::I64)
        .wire(&C::rake, ECodec::I64)
        .wire(&C::isOut, ECodec::U8)
        .wire(&C::outRound, ECodec::U8)
        .wire(&C::isWin, ECodec::U8)
        // The text up to the high combination's cards.
        .text("playerId=", &C::playerId)
        .text(", externalId=", &C::externalId)
        .text(", externalSystemCode=", &C::externalSystemCode)
        .text(", skinId=", &C::skinId)
        .text(", bet=", &C::bet)
        .text(", pot=", &C::pot)
        .text(", rake=", &C::rake)
        .boolWord(", isOut=", &C::isOut)
        .text(", outRound=", &C::outRound)
        .boolWord(", isWin=", &C::isWin)
        .boolWord(", isAway=", &C::isAway)
        .boolWord(", isSB=", &C::isSB)
        .boolWord(", isBB=", &C::isBB)
        .text(", stackAtBegin=", &C::stackAtBegin)
        .text(", stackAtEnd=", &C::stackAtEnd)
        .text(", betOnPreflop=", &C::betOnPreflop)
        .text(", betOnFlop=", &C::betOnFlop)
        .text(", betOnTurn=", &C::betOnTurn)
        .text(", betOnRiver=", &C::betOnRiver)
        .text(", playerOnTableId=", &C::playerOnTableId)
        .text(", playerInTournamentId=", &C::playerInTournamentId)
        .build();
    return s;
}

const CRecordLayout& CGameDoneCallbackParticipation::middleLayout() {
    using C = CGameDoneCallbackParticipation;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::highCombinationCode, ECodec::Text)
        .wire(&C::lowCombinationCode, ECodec::Text)
        .wire(&C::isAway, ECodec::U8)
        .wire(&C::isSB, ECodec::U8)
        .wire(&C::isBB, ECodec::U8)
        .text(", highCombinationCode=", &C::highCombinationCode)
        .text(", lowCombinationCode=", &C::lowCombinationCode)
        .build();
    return s;
}

const CRecordLayout& CGameDoneCallbackParticipation::tailLayout() {
    using C = CGameDoneCallbackParticipation;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::stackAtBegin, ECodec::I64)
        .wire(&C::stackAtEnd, ECodec::I64)
        .wire(&C::skinId, ECodec::U32)
        .wire(&C::betOnPreflop, ECodec::I64, Gate::from(285), Closed::value(0)).notCompared()
        .wire(&C::betOnFlop, ECodec::I64, Gate::from(285), Closed::value(0)).notCompared()
        .wire(&C::betOnTurn, ECodec::I64, Gate::from(285), Closed::value(0)).notCompared()
        .wire(&C::betOnRiver, ECodec::I64, Gate::from(285), Closed::value(0)).notCompared()
        .wire(&C::playerOnTableId, ECodec::U32, Gate::from(288), Closed::value(0)).notCompared()
        .wire(&C::playerInTournamentId, ECodec::U32, Gate::from(288), Closed::value(0)).notCompared()
        .build();
    return s;
}

void CGameDoneCallbackParticipation::write(COutStream& stream) const {
    headLayout().write(this, stream);
    highComb.write(stream);
    middleLayout().write(this, stream);
    cards.write(stream);
    tailLayout().write(this, stream);
}

void CGameDoneCallbackParticipation::read(CInStream& stream) {
    headLayout().read(this, stream);
    if (stream.hasError()) return;
    highComb.read(stream);
    if (stream.hasError()) return;
    middleLayout().read(this, stream);
    if (stream.hasError()) return;
    cards.read(stream);
    if (stream.hasError()) return;
    tailLayout().read(this, stream);
}

std::uint64_t CGameDoneCallbackParticipation::size(std::uint32_t protocolVersion) const {
    return headLayout().size(this, protocolVersion) + highComb.size(protocolVersion) +
           middleLayout().size(this, protocolVersion) + cards.size(protocolVersion) +
           tailLayout().size(this, protocolVersion);
}

CStringUtf8 CGameDoneCallbackParticipation::toString(std::uint32_t protocolVersion) const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    headLayout().appendText(this, protocolVersion, out);
    out += ", highComb=";
    out += cardCodesToString(highComb);
    middleLayout().appendText(this, protocolVersion, out);
    out += ", cards=";
    out += cardCodesToString(cards);
    return out;
}

void CGameDoneCallbackParticipation::setFromParticipation(const CParticipationInfo& p) {
    playerId = p.plId;
    bet = p.bet;
    pot = p.pot;
    rake = p.rake;
    isOut = p.isOut;
    isWin = p.isWin;
    isAway = p.isAway;
    isSB = p.isSB;
    isBB = p.isBB;
    outRound = p.outRnd;
    cards = p.cards;
    stackAtBegin = p.firstCashAmount;
    stackAtEnd = p.lastCashAmount;
    betOnPreflop = p.betOnPreflop;
    betOnFlop = p.betOnFlop;
    betOnTurn = p.betOnTurn;
    betOnRiver = p.betOnRiver;
    playerOnTableId = p.playerOnTableId;
    playerInTournamentId = p.playerInTournamentId;
}

bool CGameDoneCallbackParticipation::operator==(const CGameDoneCallbackParticipation& other) const {
    return headLayout().equals(this, &other) && middleLayout().equals(this, &other) &&
           tailLayout().equals(this, &other) && highComb == other.highComb && cards == other.cards;
}

// CGameDoneCallback keeps code of its own: two nested card sets, and a
// participation list whose one-byte count is read as signed.

const CRecordLayout& CGameDoneCallback::headLayout() {
    using C = CGameDoneCallback;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::gameId, ECodec::U32)
        .wire(&C::tableId, ECodec::U32)
        .wire(&C::tournamentId, ECodec::U32)
        .wire(&C::totalRake, ECodec::I64)
        .wire(&C::gameStart, ECodec::Text)
        .wire(&C::gameEnd, ECodec::Text)
        // The text up to the table's cards; it opens with the participation
        // record's name, as the log readers know it.
        .lit("CParticipationInfo")
        .text(" gameId=", &C::gameId)
        .text(", tableId=", &C::tableId)
        .text(", tournamentId=", &C::tournamentId)
        .text(", totalRake=", &C::totalRake)
        .build();
    return s;
}

const CRecordLayout& CGameDoneCallback::tailLayout() {
    using C = CGameDoneCallback;
    static const CRecordLayout s = CRecordDecl<C>()
        .wire(&C::rakePart, ECodec::F64)
        .wire(&C::rakeCap, ECodec::I64)
        .wire(&C::numOnFlop, ECodec::VarU32, Gate::from(285), Closed::value(0)).notCompared()
        .wire(&C::numOnTurn, ECodec::VarU32, Gate::from(285), Closed::value(0)).notCompared()
        .wire(&C::numOnRiver, ECodec::VarU32, Gate::from(285), Closed::value(0)).notCompared()
        .wire(&C::numOnShowdown, ECodec::VarU32, Gate::from(285), Closed::value(0)).notCompared()
        .wire(&C::gameType, ECodec::I8, Gate::from(291), Closed::value(0))
        .wire(&C::moneyType, ECodec::I8, Gate::from(291), Closed::value('_'))
        .wire(&C::smallBlind, ECodec::I64, Gate::from(291), Closed::value(0))
        .wire(&C::bigBlind, ECodec::I64, Gate::from(291), Closed::value(0))
        .wire(&C::ante, ECodec::I64, Gate::from(291), Closed::value(0))
        // The text after the table's cards, up to the participations.
        .text(", rakePart=", &C::rakePart)
        .text(", rakeCap=", &C::rakeCap)
        .text(", numOnFlop=", &C::numOnFlop)
        .text(", numOnTurn=", &C::numOnTurn)
        .text(", numOnRiver=", &C::numOnRiver)
        .text(", numOnShowdown=", &C::numOnShowdown)
        .text(", [", &C::gameStart)
        .text(" - ", &C::gameEnd)
        .lit("]")
        .text(", gameType=", &C::gameType)
        .dec(", moneyType=", &C::moneyType)
        .text(", blinds=", &C::smallBlind)
        .text("/", &C::bigBlind)
        .text(", ante=", &C::ante)
        .build();
    return s;
}

void CGameDoneCallback::write(COutStream& stream) const {
    // A reader takes the count byte as signed: more than 127 entries could
    // not be read back, so nothing is written.
    if (participations.size() > kMaxParticipations) throw tvl::base::ELogicError(kVectorSizeTooLong);
    headLayout().write(this, stream);
    cards.write(stream);
    cardList2.write(stream);
    tailLayout().write(this, stream);
    stream.writeByte(static_cast<std::uint8_t>(participations.size()));
    for (const auto& participation : participations) participation.write(stream);
}

void CGameDoneCallback::read(CInStream& stream) {
    headLayout().read(this, stream);
    if (stream.hasError()) return;
    cards.read(stream);
    if (stream.hasError()) return;
    cardList2.read(stream);
    if (stream.hasError()) return;
    tailLayout().read(this, stream);
    if (stream.hasError()) return;
    std::uint8_t byte = 0;
    stream.readByte(&byte);
    if (stream.hasError()) return;
    const std::int8_t count = static_cast<std::int8_t>(byte);
    if (count < 0) {
        throw tvl::base::ELogicError(
            tvl::base::formatArg("CGameDoneCallback::read: negative participations count: %1", static_cast<int>(count)));
    }
    // A default participation is the shortest one: a count the remaining
    // bytes cannot hold is refused before the vector is sized by it.
    const std::uint64_t minBytes = CGameDoneCallbackParticipation().size(stream.m_protocolVersion);
    if (!gswire::countFits(stream, static_cast<std::uint64_t>(count), minBytes)) return;
    participations.resize(static_cast<std::size_t>(count));
    for (auto& participation : participations) {
        participation.read(stream);
        if (stream.hasError()) return;
    }
}

std::uint64_t CGameDoneCallback::size(std::uint32_t protocolVersion) const {
    std::uint64_t total = headLayout().size(this, protocolVersion) + cards.size(protocolVersion) +
                          cardList2.size(protocolVersion) + tailLayout().size(this, protocolVersion) + 1;
    for (const auto& participation : participations) total += participation.size(protocolVersion);
    return total;
}

CStringUtf8 CGameDoneCallback::toString(std::uint32_t protocolVersion) const {
    CStringUtf8 out(static_cast<std::size_t>(256));
    headLayout().appendText(this, protocolVersion, out);
    out += ", cards=";
    out += cardCodesToString(cards);
    tailLayout().appendText(this, protocolVersion, out);
    out += ", participations=";
    out += CStringUtf8::fromUInt64(participations.size(), 10);
    rowlist::appendBlock(out, participations, protocolVersion);
    return out;
}

void CGameDoneCallback::setFromGame(const CGameInfo& game, std::uint32_t tournamentId_) {
    gameId = game.id;
    tableId = game.tabId;
    tournamentId = tournamentId_;
    totalRake = game.rake;
    gameStart = game.gameStart;
    gameEnd = game.gameEnd;
    rakePart = game.rakePart;
    rakeCap = game.rakeCap;
    numOnFlop = game.numOnFlop;
    numOnTurn = game.numOnTurn;
    numOnRiver = game.numOnRiver;
    numOnShowdown = game.numOnShowdown;
    gameType = game.gameType;
    moneyType = game.moneyType;
    smallBlind = game.smallBlind;
    bigBlind = game.bigBlind;
    ante = game.ante;
    cards = game.tableCards;
    cardList2 = game.cardList2;
}

bool CGameDoneCallback::operator==(const CGameDoneCallback& other) const {
    return headLayout().equals(this, &other) && tailLayout().equals(this, &other) && cards == other.cards &&
           cardList2 == other.cardList2 && participations == other.participations;
}

}  // namespace Poker
