#include "common/game/RummyClientGameState.h"

#include <string>
#include <typeinfo>

#include "common/game/CardGameStateText.h"
#include "common/game/GameKeys.h"
#include "common/game/GameStateWire.h"

namespace Poker {

using namespace gswire;

namespace {

// Smallest wire forms, used to bound counts read from the wire.
constexpr std::uint64_t kOpenDeckEntryBytes = 2;
constexpr std::uint64_t kMinHandResultBytes = 2;
constexpr std::uint64_t kMinBatchSeatBytes = 3;

std::string rummyCardName(int card) { return str(cardToString(card)); }

}  // namespace

CRummyClientGameState::CRummyClientGameState()
    : gameTableState(0), wildJoker(CCardsSet::HIDDEN_CARD), finishSlot(CCardsSet::HIDDEN_CARD), finishSeat(NO_SEAT),
      batchTotal(0), batchCurrent(0) {}

CRummyClientGameState::CRummyClientGameState(std::size_t seatCount) : CRummyClientGameState() {
    seats.resize(seatCount);
}

CRummyClientGameState::~CRummyClientGameState() = default;

CClientGameStateBase* CRummyClientGameState::clone() const { return new CRummyClientGameState(*this); }

// --- wire form ------------------------------------------------------------------

void CRummyClientGameState::write(COutStream& stream) const {
    writeBase(stream);
    putI8(stream, gameTableState);
    putI8(stream, wildJoker);
    putI8(stream, finishSlot);
    putCount8(stream, openDeck.size());
    for (const OpenDeckEntry& entry : openDeck) {
        putI8(stream, entry.card);
        putU8(stream, entry.seat);
    }
    putU8(stream, batchTotal);
    putU8(stream, batchCurrent);
    putCount8(stream, handResults.size());
    for (const CRummyHandResults& results : handResults) results.write(stream);
    putU8(stream, finishSeat);
    putFundsList8(stream, sharedPrizes);
    putCount8(stream, seatsAtBatchStart.size());
    for (const auto& entry : seatsAtBatchStart) {
        putU8(stream, entry.first);
        putText(stream, entry.second);
    }
}

void CRummyClientGameState::read(CInStream& stream) {
    readBase(stream);
    gameTableState = takeI8(stream);
    wildJoker = takeI8(stream);
    finishSlot = takeI8(stream);

    const std::uint8_t deckCount = takeU8(stream);
    if (countFits(stream, deckCount, kOpenDeckEntryBytes)) {
        openDeck.resize(deckCount);
        for (OpenDeckEntry& entry : openDeck) {
            entry.card = takeI8(stream);
            entry.seat = takeU8(stream);
        }
    }
    batchTotal = takeU8(stream);
    batchCurrent = takeU8(stream);

    // Every hand result is read into a fresh record, so that no seat entry of
    // an earlier read survives into a hand the server sent without it.
    const std::uint8_t resultCount = takeU8(stream);
    handResults.clear();
    if (countFits(stream, resultCount, kMinHandResultBytes)) {
        handResults.resize(resultCount, CRummyHandResults(0));
        for (CRummyHandResults& results : handResults) {
            results.read(stream);
            if (stream.hasError()) break;
        }
    }
    finishSeat = takeU8(stream);

    takeFundsList8(stream, sharedPrizes);

    const std::uint8_t batchSeatCount = takeU8(stream);
    seatsAtBatchStart.clear();
    if (countFits(stream, batchSeatCount, kMinBatchSeatBytes)) {
        for (std::uint8_t i = 0; i < batchSeatCount && !stream.hasError(); ++i) {
            const std::uint64_t seat = takeU8(stream);
            tvl::base::CStringUtf8 text;
            takeText(stream, text);
            if (!stream.hasError()) seatsAtBatchStart[seat] = text;
        }
    }
    markReceived();
}

std::uint64_t CRummyClientGameState::size(std::uint32_t protocolVersion) const {
    std::uint64_t total = baseSize(protocolVersion);
    total += 3 + 1 + kOpenDeckEntryBytes * openDeck.size() + 2 + 1;
    for (const CRummyHandResults& results : handResults) total += results.size(protocolVersion);
    total += 1 + fundsList8Size(sharedPrizes);
    total += 1;
    for (const auto& entry : seatsAtBatchStart) total += 1 + textSize(entry.second);
    return total;
}

// --- text form ------------------------------------------------------------------

tvl::base::CStringUtf8 CRummyClientGameState::toString(std::uint32_t protocolVersion) const {
    std::vector<std::string> lines;
    lines.push_back("CRummyClientGameState( tableState=" + std::to_string(gameTableState) +
                    " gameType=" + gameTypeKey(gameType) + " secFromStart=" + doubleText(secFromStart));
    gstext::appendSeatLines(lines, seats, protocolVersion);
    lines.push_back(availableText());
    lines.push_back("dealerIdx=" + std::to_string(dealerIdx) + "   activeIdx=" + std::to_string(activeIdx) +
                    "   clientIdx=" + std::to_string(clientIdx) +
                    "   playerEntryIdx=" + std::to_string(playerEntryIdx));
    std::string deck = "wildJoker=" + rummyCardName(wildJoker) + "   finishSlot=" + rummyCardName(finishSlot) +
                       "   finishSeat=" + std::to_string(finishSeat) + "   openDeck=[";
    for (const OpenDeckEntry& entry : openDeck) {
        deck += "( " + std::to_string(entry.seat) + " : " + rummyCardName(entry.card) + " )";
    }
    lines.push_back(deck + "]");
    lines.push_back(gstext::tableIdsLine(*this));
    lines.push_back("tournLevel=" + std::to_string(tournLevel) + "   roundN=" + std::to_string(roundN) +
                    "   batch=" + std::to_string(batchCurrent) + "/" + std::to_string(batchTotal));
    lines.push_back(gstext::timersLine(*this) + "   secSitout=" + std::to_string(secSitOut));
    lines.push_back(gstext::flagsAF(flags));
    if (!seatRakes.empty()) lines.push_back(seatRakesText());
    if (!sharedPrizes.empty()) lines.push_back(gstext::sharedPrizesLine(sharedPrizes));
    if (!handResults.empty()) {
        lines.push_back("Hand results [");
        for (const CRummyHandResults& results : handResults) {
            lines.push_back("    " + str(results.toString(protocolVersion)));
        }
        lines.push_back("]");
    }
    if (!seatsAtBatchStart.empty()) {
        std::string batchSeats = "seatsAtBatchStart={";
        for (const auto& entry : seatsAtBatchStart) {
            batchSeats += " [" + std::to_string(entry.first) + "] " + gstext::printable(entry.second);
        }
        lines.push_back(batchSeats + "}");
    }
    return gstext::finish(lines);
}

// --- events -----------------------------------------------------------------------

void CRummyClientGameState::takeSeatCardsFrom(const CRummyClientGameState& next, std::size_t seatIndex) {
    seats[seatIndex].setCards(next.seats.at(seatIndex).cards);
}

void CRummyClientGameState::processEvent(const CGameEvent& event, const CClientGameStateBase& next, bool parallel,
                                         bool withRemovals) {
    const CRummyClientGameState& nextState = nextOfKind<CRummyClientGameState>(event, next);
    switch (event.type) {
        case EVENT_CARD_TO_PLAYER:
            // In the dealing phase the card reaches the seat when the step starts.
            if (gameTableState == TABLE_STATE_DEAL_AT_ONCE) {
                CClientGameStateBase::processEventFunds(event, next, parallel, withRemovals);
            } else {
                CClientGameStateBase::processEvent(event, next, parallel, withRemovals);
            }
            break;
        case EVENT_RUMMY_CARD_FROM_OPEN_DECK:
            openDeck = nextState.openDeck;
            break;
        default:
            CClientGameStateBase::processEvent(event, next, parallel, withRemovals);
            break;
    }
}

void CRummyClientGameState::processEventFunds(const CGameEvent& event, const CClientGameStateBase& next,
                                              bool parallel, bool withRemovals) {
    const CRummyClientGameState& nextState = nextOfKind<CRummyClientGameState>(event, next);
    const std::size_t seatIndex = eventSeatIndex(event);
    switch (event.type) {
        case EVENT_CARD_TO_PLAYER:
            if (gameTableState != TABLE_STATE_DEAL_AT_ONCE) {
                CClientGameStateBase::processEventFunds(event, next, parallel, withRemovals);
            }
            break;
        case EVENT_RUMMY_CARD_TO_OPEN_DECK:
            takeSeatCardsFrom(nextState, seatIndex);
            openDeck = nextState.openDeck;
            break;
        case EVENT_RUMMY_CARD_FROM_OPEN_DECK:
        case EVENT_RUMMY_CARD_TO_FINISH_SLOT:
            takeSeatCardsFrom(nextState, seatIndex);
            break;
        default:
            CClientGameStateBase::processEventFunds(event, next, parallel, withRemovals);
            break;
    }
}

bool CRummyClientGameState::operator==(const CRummyClientGameState& other) const {
    return CClientGameStateBase::operator==(other) && gameTableState == other.gameTableState &&
           wildJoker == other.wildJoker && finishSlot == other.finishSlot && finishSeat == other.finishSeat &&
           openDeck == other.openDeck && batchTotal == other.batchTotal && batchCurrent == other.batchCurrent &&
           handResults == other.handResults && sharedPrizes == other.sharedPrizes &&
           seatsAtBatchStart == other.seatsAtBatchStart;
}

}  // namespace Poker
