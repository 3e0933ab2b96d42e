#include "common/game/CallBreakClientGameState.h"

#include <string>
#include <typeinfo>

#include "common/game/CardGameStateText.h"
#include "common/game/GameKeys.h"
#include "common/game/GameStateWire.h"

namespace Poker {

using namespace gswire;

namespace {

// Smallest wire forms, used to bound counts read from the wire.
constexpr std::uint64_t kTrickEntryBytes = 2;
constexpr std::uint64_t kBidEntryBytes = 6;

}  // namespace

CallBreakClientGameState::CallBreakClientGameState() : gameTableState(0), bestSeatIdxSoFar(NO_SEAT) {}

CallBreakClientGameState::CallBreakClientGameState(std::size_t seatCount) : CallBreakClientGameState() {
    seats.resize(seatCount);
}

CallBreakClientGameState::~CallBreakClientGameState() = default;

CClientGameStateBase* CallBreakClientGameState::clone() const { return new CallBreakClientGameState(*this); }

// --- wire form ------------------------------------------------------------------

void CallBreakClientGameState::write(COutStream& stream) const {
    writeBase(stream);
    putI8(stream, gameTableState);
    handResults.write(stream);
    putFundsList8(stream, sharedPrizes);
    suitableCards.write(stream);
    putCount8(stream, currentTrick.size());
    for (const TrickEntry& entry : currentTrick) {
        putU8(stream, entry.seat);
        putI8(stream, entry.card);
    }
    putCount8(stream, seatsBids.size());
    for (const BidEntry& entry : seatsBids) {
        putU8(stream, entry.seat);
        putU8(stream, entry.bid);
        putU32(stream, static_cast<std::uint32_t>(entry.value));
    }
    putU8(stream, bestSeatIdxSoFar);
}

void CallBreakClientGameState::read(CInStream& stream) {
    readBase(stream);
    gameTableState = takeI8(stream);
    // The results record appends what it reads; a state read replaces them,
    // so rounds of an earlier read are not counted twice.
    handResults.clear();
    handResults.read(stream);

    takeFundsList8(stream, sharedPrizes);
    suitableCards.read(stream);

    const std::uint8_t trickCount = takeU8(stream);
    if (countFits(stream, trickCount, kTrickEntryBytes)) {
        currentTrick.resize(trickCount);
        for (TrickEntry& entry : currentTrick) {
            entry.seat = takeU8(stream);
            entry.card = takeU8(stream);
        }
    }

    const std::uint8_t bidCount = takeU8(stream);
    if (countFits(stream, bidCount, kBidEntryBytes)) {
        seatsBids.resize(bidCount);
        for (BidEntry& entry : seatsBids) {
            entry.seat = takeU8(stream);
            entry.bid = takeU8(stream);
            entry.value = static_cast<std::int32_t>(takeU32(stream));
        }
    }
    bestSeatIdxSoFar = takeU8(stream);
    markReceived();
}

std::uint64_t CallBreakClientGameState::size(std::uint32_t protocolVersion) const {
    std::uint64_t total = baseSize(protocolVersion) + 1 + handResults.size(protocolVersion);
    total += fundsList8Size(sharedPrizes);
    total += suitableCards.size(protocolVersion);
    total += 1 + kTrickEntryBytes * currentTrick.size();
    total += 1 + kBidEntryBytes * seatsBids.size();
    return total + 1;
}

// --- text form ------------------------------------------------------------------

tvl::base::CStringUtf8 CallBreakClientGameState::toString(std::uint32_t protocolVersion) const {
    std::vector<std::string> lines;
    lines.push_back("CallBreakClientGameState( tableState=" + std::to_string(gameTableState) +
                    " gameType=" + gameTypeKey(gameType) + " secFromStart=" + doubleText(secFromStart));
    gstext::appendSeatLines(lines, seats, protocolVersion);
    lines.push_back(availableText());
    lines.push_back("dealerIdx=" + std::to_string(dealerIdx) + "   activeIdx=" + std::to_string(activeIdx) +
                    "   clientIdx=" + std::to_string(clientIdx) + "   playerEntryIdx=" +
                    std::to_string(playerEntryIdx) + "   bestSeatIdxSoFar=" + std::to_string(bestSeatIdxSoFar));
    lines.push_back(gstext::tableIdsLine(*this));
    lines.push_back("tournLevel=" + std::to_string(tournLevel) + "   roundN=" + std::to_string(roundN));
    lines.push_back(gstext::timersLine(*this) + "   secSitout=" + std::to_string(secSitOut));
    lines.push_back(gstext::flagsAF(flags));
    if (!seatRakes.empty()) lines.push_back(seatRakesText());
    if (!sharedPrizes.empty()) lines.push_back(gstext::sharedPrizesLine(sharedPrizes));
    if (!handResults.isEmpty()) {
        lines.push_back("Hand results [\n    " + str(handResults.toString(protocolVersion)) + "\n]");
    }
    lines.push_back("SuitableCards=[" + str(suitableCards.toString(protocolVersion)) + "]");
    std::string trick = "CurrentTrick=[";
    for (const TrickEntry& entry : currentTrick) {
        trick += "{" + std::to_string(entry.seat) + "," + std::to_string(entry.card) + "}";
    }
    trick += "]";
    if (!seatsBids.empty()) {
        trick += "SeatsBids=[";
        for (const BidEntry& entry : seatsBids) {
            trick += "{" + std::to_string(entry.seat) + "," + std::to_string(entry.bid) + "," +
                     std::to_string(entry.value) + "}";
        }
        trick += "]";
    }
    lines.push_back(trick);
    return gstext::finish(lines);
}

// --- events -----------------------------------------------------------------------

void CallBreakClientGameState::processEvent(const CGameEvent& event, const CClientGameStateBase& next,
                                            bool parallel, bool withRemovals) {
    (void)nextOfKind<CallBreakClientGameState>(event, next);
    CClientGameStateBase::processEvent(event, next, parallel, withRemovals);
}

void CallBreakClientGameState::processEventFunds(const CGameEvent& event, const CClientGameStateBase& next,
                                                 bool parallel, bool withRemovals) {
    (void)nextOfKind<CallBreakClientGameState>(event, next);
    CClientGameStateBase::processEventFunds(event, next, parallel, withRemovals);
}

bool CallBreakClientGameState::operator==(const CallBreakClientGameState& other) const {
    return CClientGameStateBase::operator==(other) && gameTableState == other.gameTableState &&
           handResults == other.handResults && sharedPrizes == other.sharedPrizes &&
           suitableCards == other.suitableCards && currentTrick == other.currentTrick &&
           seatsBids == other.seatsBids && bestSeatIdxSoFar == other.bestSeatIdxSoFar;
}

}  // namespace Poker
