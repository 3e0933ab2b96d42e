#include "common/game/ClientGameState.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "common/game/GameKeys.h"
#include "common/game/GameStateWire.h"
#include "common/game/Money.h"
#include "tvl/Core/Exception.h"

namespace Poker {

using tvl::base::CStringUtf8;
using namespace gswire;

namespace {

// Side pots are counted in one byte on the wire.
const std::uint64_t kMaxPotIndex = 255;
// The smallest wire forms of the counted elements.
const std::uint64_t kMinSidePotBytes = 1;
const std::uint64_t kP2PBytes = 10;
const std::uint64_t kMinPlayerHandResultsBytes = 7;
const std::uint64_t kMinHandResultsBytes = 2;

std::string money(std::int64_t amount) { return str(formatMoney(amount, -1, true, true, false, MONEY_TYPE_NONE)); }

template <class TRecord>
void writeRecords(COutStream& stream, const std::vector<TRecord>& records) {
    putCount8(stream, records.size());
    for (const TRecord& record : records) record.write(stream);
}

// Resizes to the count (new elements default) and reads each element in
// place; a count the bytes left cannot hold fails the stream first.
template <class TRecord>
bool readRecords(CInStream& stream, std::vector<TRecord>& records, std::uint64_t minBytes) {
    const std::uint8_t count = takeU8(stream);
    if (!countFits(stream, count, minBytes)) return false;
    records.resize(count);
    for (TRecord& record : records) {
        record.read(stream);
        if (stream.hasError()) return false;
    }
    return true;
}

template <class TRecord>
std::uint64_t recordsSize(const std::vector<TRecord>& records, std::uint32_t version) {
    std::uint64_t total = 1;
    for (const TRecord& record : records) total += record.size(version);
    return total;
}

template <class TRecord>
std::string recordLines(const std::vector<TRecord>& records, std::uint32_t version) {
    std::string out;
    if (records.empty()) return out;
    out += "\n";
    for (std::size_t i = 0; i < records.size(); ++i) {
        out += "  " + std::to_string(i) + ". " + str(records[i].toString(version)) + "\n";
    }
    return out;
}

std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

const CClientGameState& asPokerState(const CClientGameStateBase& next) {
    return dynamic_cast<const CClientGameState&>(next);
}

}  // namespace

CClientGameState::CClientGameState()
    : SBIdx(NO_SEAT), BBIdx(NO_SEAT), callFunds(0), minRaiseFunds(0), maxRaiseFunds(0), stepFunds(0), maxBet(0),
      chineseBatchTotal(0), chineseBatchCurrent(0), mixedBatchTotal(0), mixedBatchCurrent(0), lowerCard(0) {}

CClientGameState::CClientGameState(std::size_t seatCount) : CClientGameState() {
    seats.resize(seatCount);
    sidePots.push_back(0);
}

CClientGameState::~CClientGameState() = default;

CClientGameState* CClientGameState::clone() const { return new CClientGameState(*this); }

// --- wire form ------------------------------------------------------------------

void CClientGameState::write(COutStream& stream) const {
    writeBase(stream);
    putCount8(stream, sidePots.size());
    for (std::int64_t pot : sidePots) putFunds(stream, pot);
    putU8(stream, SBIdx);
    putU8(stream, BBIdx);
    putFunds(stream, callFunds);
    putFunds(stream, minRaiseFunds);
    putFunds(stream, maxRaiseFunds);
    putFunds(stream, stepFunds);
    putFunds(stream, maxBet);
    putText(stream, highCName);
    putText(stream, lowCName);
    putText(stream, highCMnemo);
    putText(stream, lowCMnemo);
    writeRecords(stream, p2pResults);
    writeRecords(stream, playerHandResults);
    writeRecords(stream, handResults);
    putU8(stream, chineseBatchTotal);
    putU8(stream, chineseBatchCurrent);
    putU8(stream, mixedBatchTotal);
    putU8(stream, mixedBatchCurrent);
    putI8(stream, lowerCard);
}

void CClientGameState::read(CInStream& stream) {
    readBase(stream);
    if (!stream.hasError()) {
        const std::uint8_t potCount = takeU8(stream);
        if (countFits(stream, potCount, kMinSidePotBytes)) {
            sidePots.clear();
            sidePots.reserve(potCount);
            for (std::uint8_t i = 0; i < potCount; ++i) sidePots.push_back(takeFunds(stream));
            SBIdx = takeU8(stream);
            BBIdx = takeU8(stream);
            callFunds = takeFunds(stream);
            minRaiseFunds = takeFunds(stream);
            maxRaiseFunds = takeFunds(stream);
            stepFunds = takeFunds(stream);
            maxBet = takeFunds(stream);
            takeText(stream, highCName);
            takeText(stream, lowCName);
            takeText(stream, highCMnemo);
            takeText(stream, lowCMnemo);
            if (readRecords(stream, p2pResults, kP2PBytes) &&
                readRecords(stream, playerHandResults, kMinPlayerHandResultsBytes) &&
                readRecords(stream, handResults, kMinHandResultsBytes)) {
                chineseBatchTotal = takeU8(stream);
                chineseBatchCurrent = takeU8(stream);
                mixedBatchTotal = takeU8(stream);
                mixedBatchCurrent = takeU8(stream);
                lowerCard = takeI8(stream);
            }
        }
    }
    markReceived();
}

std::uint64_t CClientGameState::size(std::uint32_t protocolVersion) const {
    std::uint64_t total = baseSize(protocolVersion) + 1;
    for (std::int64_t pot : sidePots) total += fundsSize(pot);
    total += 2 + fundsSize(callFunds) + fundsSize(minRaiseFunds) + fundsSize(maxRaiseFunds) + fundsSize(stepFunds) +
             fundsSize(maxBet);
    total += textSize(highCName) + textSize(lowCName) + textSize(highCMnemo) + textSize(lowCMnemo);
    total += recordsSize(p2pResults, protocolVersion) + recordsSize(playerHandResults, protocolVersion) +
             recordsSize(handResults, protocolVersion);
    return total + 4 + 1;
}

// --- text form ------------------------------------------------------------------

CStringUtf8 CClientGameState::toString(std::uint32_t protocolVersion) const {
    const auto n = [](auto value) { return std::to_string(value); };
    std::string out = "CClientGameState( tableState=" + n(tableState);
    out += std::string(" gameType=") + gameTypeKey(gameType);
    out += std::string(" potType=") + potTypeKey(potType);
    out += " secFromStart=" + doubleText(secFromStart) + "\n";
    out += seatLines(protocolVersion);
    out += str(desk.toString(protocolVersion)) + "\n";
    out += "Side pots [ ";
    for (std::int64_t pot : sidePots) out += money(pot) + " ";
    out += "]\n";
    out += availableText() + "\n";
    out += "dealerIdx=" + n(dealerIdx) + " SBIdx=" + n(SBIdx) + " BBIdx=" + n(BBIdx) + "   activeIdx=" + n(activeIdx) +
           "   clientIdx=" + n(clientIdx) + "   playerEntryIdx=" + n(playerEntryIdx) + "\n";
    out += "gameId=" + n(gameId) + "   tableId=" + n(tableId) + "   tournId=" + n(tournId) +
           "   fastFoldRealTableId=" + n(fastFoldRealTableId) + "\n";
    out += "tournLevel=" + n(tournLevel) + "   roundN=" + n(roundN) + "\n";
    out += "callFunds=" + money(callFunds) + "   minRaiseFunds=" + money(minRaiseFunds) +
           "   maxRaiseFunds=" + money(maxRaiseFunds) + "   stepFunds=" + money(stepFunds) + "   maxBet=" + money(maxBet) +
           "\n";
    out += "tablePauseType=" + n(tablePauseType) + "   pausedSec=" + n(pausedSec) + "   secPerMove=" + n(secPerMove) +
           "   secRemains=" + n(secRemains) + "   secTimeBank=" + n(secTimeBank) + "   secSitout=" + n(secSitOut) + "\n";
    out += "Flags=[";
    out += (flags & STATE_FLAG_L) ? 'L' : '_';
    out += (flags & STATE_FLAG_TWO_BOARDS) ? 'T' : '_';
    out += (flags & STATE_FLAG_A) ? 'A' : '_';
    out += (flags & STATE_FLAG_F) ? 'F' : '_';
    out += (flags & STATE_FLAG_J) ? 'J' : '_';
    out += "]\n";
    out += "highCName=" + str(highCName) + "\n";
    out += "lowCName=" + str(lowCName) + "\n";
    out += "highCMnemo=" + str(highCMnemo) + "\n";
    out += "lowCMnemo=" + str(lowCMnemo);
    if (chineseBatchTotal != 0) out += "\nchineseBatch=" + n(chineseBatchCurrent) + "/" + n(chineseBatchTotal);
    if (mixedBatchTotal != 0) out += "\nmixedBatch=" + n(mixedBatchCurrent) + "/" + n(mixedBatchTotal);
    out += recordLines(p2pResults, protocolVersion);
    out += recordLines(playerHandResults, protocolVersion);
    out += recordLines(handResults, protocolVersion);
    if (!seatRakes.empty()) out += "\n" + seatRakesText() + "\n";
    if (lowerCard > 0) out += "\nLowerCard=" + n(lowerCard);
    return utf8(out);
}

// --- comparison and small operations ----------------------------------------------

bool CClientGameState::operator==(const CClientGameState& o) const {
    return CClientGameStateBase::operator==(o) && sidePots == o.sidePots && SBIdx == o.SBIdx && BBIdx == o.BBIdx &&
           callFunds == o.callFunds && minRaiseFunds == o.minRaiseFunds && maxRaiseFunds == o.maxRaiseFunds &&
           stepFunds == o.stepFunds && maxBet == o.maxBet && highCName == o.highCName && lowCName == o.lowCName &&
           highCMnemo == o.highCMnemo && lowCMnemo == o.lowCMnemo && p2pResults == o.p2pResults &&
           playerHandResults == o.playerHandResults && handResults == o.handResults &&
           chineseBatchTotal == o.chineseBatchTotal && chineseBatchCurrent == o.chineseBatchCurrent &&
           mixedBatchTotal == o.mixedBatchTotal && mixedBatchCurrent == o.mixedBatchCurrent && lowerCard == o.lowerCard;
}

std::int64_t CClientGameState::getCallTarget() const {
    if (activeIdx == NO_SEAT) return 0;
    return callFunds + seats.at(static_cast<std::size_t>(activeIdx)).bet;
}

void CClientGameState::setSidePot(std::size_t index, std::int64_t amount) {
    if (index < sidePots.size()) sidePots[index] = amount;
}

void CClientGameState::clearAllBets() {
    for (CClientSeat& seat : seats) seat.clearBet();
}

void CClientGameState::clearRoundData() {
    CClientGameStateBase::clearRoundData();
    std::fill(sidePots.begin(), sidePots.end(), 0);
}

// --- combination names ------------------------------------------------------------

CStringUtf8 CClientGameState::selectLine(const CStringUtf8& text, std::size_t seatCount, std::uint64_t seatIndex,
                                         int part) {
    if (seatIndex >= seatCount || part < 0 || part > HAND_BACK) return CStringUtf8();
    const std::vector<std::string> lines = splitAt(str(text), '\n');
    if (lines.size() != seatCount) return text;
    const std::string& line = lines[static_cast<std::size_t>(seatIndex)];
    const std::vector<std::string> names = splitAt(line, '\t');
    return utf8(names.size() == 3 ? names[static_cast<std::size_t>(part)] : line);
}

CStringUtf8 CClientGameState::getHighCombinationName(std::uint64_t seatIndex, int part) const {
    return selectLine(highCName, seats.size(), seatIndex, part);
}

CStringUtf8 CClientGameState::getClientHighCombinationName(int part) const {
    return getHighCombinationName(clientIdx, part);
}

CStringUtf8 CClientGameState::getHighCombinationName(const CClientSeat& seat, int part) const {
    return getHighCombinationName(getSeatIndexByPlayerId(seat.playerId), part);
}

CCombination CClientGameState::getHighCombination(std::uint64_t seatIndex, int part) const {
    const CCombination empty('H', 0);
    if (seatIndex >= seats.size() || part < 0 || part > HAND_BACK) return empty;
    if (splitAt(str(highCMnemo), '\n').size() != seats.size()) return empty;
    return CCombination(selectLine(highCMnemo, seats.size(), seatIndex, part));
}

CCombination CClientGameState::getClientHighCombination(int part) const { return getHighCombination(clientIdx, part); }

CCombination CClientGameState::getHighCombination(const CClientSeat& seat, int part) const {
    return getHighCombination(getSeatIndexByPlayerId(seat.playerId), part);
}

// --- Chinese poker results ----------------------------------------------------------

CChineseP2PResult CClientGameState::getP2PResult(const CClientSeat& a, const CClientSeat& b) const {
    for (const CChineseP2PResult& result : p2pResults) {
        if (result.playerId == a.playerId && result.opponentId == b.playerId) return result;
        if (result.playerId == b.playerId && result.opponentId == a.playerId) {
            return CChineseP2PResult(a.playerId, b.playerId, -result.points);
        }
    }
    return CChineseP2PResult();
}

CChineseP2PResult CClientGameState::getP2PResult(std::uint64_t a, std::uint64_t b) const {
    return getP2PResult(seats.at(static_cast<std::size_t>(a)), seats.at(static_cast<std::size_t>(b)));
}

CChineseP2PResult CClientGameState::getPlayerTotalPoints(const CClientSeat& seat) const {
    std::int32_t total = 0;
    for (const CChineseP2PResult& result : p2pResults) {
        if (result.playerId == seat.playerId) {
            total += result.points;
        } else if (result.opponentId == seat.playerId) {
            total -= result.points;
        }
    }
    return CChineseP2PResult(0, 0, total);
}

CChineseP2PResult CClientGameState::getPlayerTotalPoints(std::uint64_t seatIndex) const {
    return getPlayerTotalPoints(seats.at(static_cast<std::size_t>(seatIndex)));
}

CChinesePlayerHandResults CClientGameState::getPlayerHandResults(const CClientSeat& seat) const {
    for (const CChinesePlayerHandResults& results : playerHandResults) {
        if (results.playerId == seat.playerId) return results;
    }
    return CChinesePlayerHandResults(seat.playerId);
}

CChinesePlayerHandResults CClientGameState::getPlayerHandResults(std::uint64_t seatIndex) const {
    return getPlayerHandResults(seats.at(static_cast<std::size_t>(seatIndex)));
}

CChineseHandResults CClientGameState::getHandResults(std::int32_t handNumber) const {
    if (handNumber < 0) return handResults.empty() ? CChineseHandResults(handNumber) : handResults.back();
    for (const CChineseHandResults& results : handResults) {
        if (results.handNumber == handNumber) return results;
    }
    return CChineseHandResults(handNumber);
}

std::uint64_t CClientGameState::getChineseHandsCount() const {
    return std::max<std::uint64_t>(chineseBatchCurrent, handResults.size());
}

// --- events -------------------------------------------------------------------------

void CClientGameState::catchUpChineseHands(std::uint64_t seatIndex, const CClientGameState& next) {
    CClientSeat& seat = seatAt(seatIndex);
    if (seatIndex >= next.seats.size()) throw std::out_of_range("next state without the seat");
    const CCardsSet& nextCards = next.seats[static_cast<std::size_t>(seatIndex)].cards;
    const std::uint64_t held = seat.cards.getCardsInHandsCount();
    const std::uint64_t nextHeld = nextCards.getCardsInHandsCount();
    if (held >= nextHeld || seat.cards.count() < nextHeld) return;
    CCards cards;
    for (int hand = HAND_FRONT; hand <= HAND_BACK; ++hand) {
        const CCards handCards = nextCards.getHandCards(hand);
        cards.insert(cards.end(), handCards.begin(), handCards.end());
    }
    CCardsSet rebuilt(cards);
    for (int hand = HAND_FRONT; hand <= HAND_BACK; ++hand) {
        rebuilt.setHandSize(static_cast<std::size_t>(hand), nextCards.getHandSize(hand));
    }
    seat.setCards(rebuilt);
}

void CClientGameState::updatePot(std::uint64_t potIndex, std::int64_t amount, const CClientGameState& next) {
    // An index the one-byte count of side pots cannot reach leaves the side
    // pots alone; the chips still leave the desk's pot.
    if (potIndex <= kMaxPotIndex) {
        const std::size_t p = static_cast<std::size_t>(potIndex);
        // New entries take the next state's pots where it has them.
        for (std::size_t i = sidePots.size(); i < p; ++i) sidePots.push_back(i < next.sidePots.size() ? next.sidePots[i] : 0);
        if (sidePots.size() <= p) sidePots.resize(p + 1, 0);
        sidePots[p] = p < next.sidePots.size() ? next.sidePots[p] : 0;
    }
    if (amount > 0) desk.moveFundsFromPot(std::min(amount, desk.m_pot));
}

void CClientGameState::potTail() {
    if (sidePots.empty()) sidePots.push_back(0);
    desk.addFundsToPot(collectedBets);
    sidePots[0] += collectedBets;
    collectedBets = 0;
}

void CClientGameState::collectBets() {
    collectedBets = 0;
    for (CClientSeat& seat : seats) {
        collectedBets += seat.bet;
        seat.clearBet();
    }
    maxBet = 0;
}

void CClientGameState::collectAntes() {
    collectedBets = 0;
    for (CClientSeat& seat : seats) {
        collectedBets += seat.ante;
        seat.clearAnte();
    }
}

void CClientGameState::processEvent(const CGameEvent& event, const CClientGameStateBase& nextBase, bool parallel,
                                    bool withRemovals) {
    CClientGameStateBase::processEvent(event, nextBase, parallel, withRemovals);
    const std::size_t index = eventSeatIndex(event);
    const CClientGameState& next = asPokerState(nextBase);
    const std::vector<std::uint64_t>& items = event.parallelItems;
    const std::uint64_t potIndex = static_cast<std::uint32_t>(event.action);

    switch (event.type) {
        case EVENT_CARD_TO_PLAYER:
            catchUpChineseHands(index, next);
            if (parallel) {
                for (std::uint64_t item : items) catchUpChineseHands(item, next);
            }
            break;
        case EVENT_CARD_TO_TABLE: {
            const bool twoBoards = (next.flags & STATE_FLAG_TWO_BOARDS) != 0 || next.desk.hasSecondBoard();
            flags = twoBoards ? (flags | STATE_FLAG_TWO_BOARDS) : (flags & ~static_cast<std::uint32_t>(STATE_FLAG_TWO_BOARDS));
            if (twoBoards && desk.m_secondBoardCards.empty()) {
                // The runs share the cards dealt before the board was run twice.
                const std::vector<int>& first = desk.m_boardCards;
                const std::vector<int>& nextSecond = next.desk.m_secondBoardCards;
                for (std::size_t i = 0; i < first.size() && i < nextSecond.size() && first[i] == nextSecond[i]; ++i) {
                    desk.m_secondBoardCards.push_back(first[i]);
                }
            }
            break;
        }
        case EVENT_BETS_TO_POT:
            if (withRemovals) collectBets();
            break;
        case EVENT_CHANGE_BET:
        case EVENT_CHANGE_ANTE:
            // The merged pairs (amount, seat index) apply whatever `parallel`
            // says.
            seats[index].takeFromStack(event.funds);
            for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
                seatAt(items[i + 1]).takeFromStack(static_cast<std::int64_t>(items[i]));
            }
            break;
        case EVENT_POT_TO_PLAYER:
        case EVENT_POT_TO_RAKE: {
            updatePot(potIndex, event.funds, next);
            if (parallel && items.size() > 2) {
                const std::size_t group = event.type == EVENT_POT_TO_PLAYER ? 4 : 3;
                for (std::size_t i = 0; i + 2 < items.size(); i += group) {
                    updatePot(items[i + 2], static_cast<std::int64_t>(items[i + 1]), next);
                }
            }
            break;
        }
        case EVENT_PLAYER_ACTION:
            if (event.action == ACTION_CHINESE_PLAY) catchUpChineseHands(index, next);
            break;
        case EVENT_SINGLE_BET_TO_POT:
            if (withRemovals) {
                collectedBets = seats[index].bet;
                seats[index].clearBet();
                maxBet = next.maxBet;
            }
            break;
        case EVENT_BET_TO_WINNER:
            seats[index].reduceBet(event.funds);
            if (parallel) {
                for (std::size_t i = 0; i + 2 < items.size(); i += 3) {
                    seatAt(items[i]).reduceBet(static_cast<std::int64_t>(items[i + 1]));
                }
            }
            break;
        case EVENT_BET_TO_RAKE:
            tableState = next.tableState;
            seats[index].reduceBet(event.funds);
            if (parallel) {
                for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
                    seatAt(items[i]).reduceBet(static_cast<std::int64_t>(items[i + 1]));
                }
            }
            break;
        case EVENT_ANTE_TO_POT:
            if (withRemovals) collectAntes();
            break;
        default:
            break;
    }
    flags &= ~static_cast<std::uint32_t>(STATE_FLAG_A);
}

void CClientGameState::processEventFunds(const CGameEvent& event, const CClientGameStateBase& nextBase,
                                         bool parallel, bool withRemovals) {
    CClientGameStateBase::processEventFunds(event, nextBase, parallel, withRemovals);
    const std::size_t index = eventSeatIndex(event);
    const CClientGameState& next = asPokerState(nextBase);
    const std::vector<std::uint64_t>& items = event.parallelItems;

    switch (event.type) {
        case EVENT_CARD_TO_TABLE: {
            const bool twoBoards = (next.flags & STATE_FLAG_TWO_BOARDS) != 0 || next.desk.hasSecondBoard();
            flags = twoBoards ? (flags | STATE_FLAG_TWO_BOARDS) : (flags & ~static_cast<std::uint32_t>(STATE_FLAG_TWO_BOARDS));
            break;
        }
        case EVENT_BETS_TO_POT:
            if (withRemovals) collectBets();
            potTail();
            break;
        case EVENT_CHANGE_BET: {
            CClientSeat& seat = seats[index];
            seat.addToBet(event.funds);
            maxBet = std::max(next.maxBet, seat.bet);
            for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
                CClientSeat& other = seatAt(items[i + 1]);
                other.addToBet(static_cast<std::int64_t>(items[i]));
                maxBet = std::max(maxBet, other.bet);
            }
            break;
        }
        case EVENT_POT_TO_PLAYER:
            // The winnings lie in front of the player until they go to cash.
            seats[index].addToBet(event.funds);
            if (parallel && items.size() > 3) {
                for (std::size_t i = 0; i + 3 < items.size(); i += 4) {
                    seatAt(items[i]).addToBet(static_cast<std::int64_t>(items[i + 1]));
                }
            }
            break;
        case EVENT_POT_TO_RAKE:
            desk.addRake(event.funds);
            if (parallel && items.size() > 2) {
                for (std::size_t i = 0; i + 2 < items.size(); i += 3) desk.addRake(static_cast<std::int64_t>(items[i + 1]));
            }
            if (desk.m_boardCards.size() == next.desk.m_boardCards.size()) {
                desk.m_boardCards = next.desk.m_boardCards;
                desk.m_secondBoardCards = next.desk.m_secondBoardCards;
            }
            break;
        case EVENT_SINGLE_BET_TO_POT:
            if (withRemovals) {
                collectedBets = seats[index].bet;
                seats[index].clearBet();
                maxBet = next.maxBet;
            }
            potTail();
            break;
        case EVENT_POT_TO_CASH:
            seats[index].reduceBet(event.extraFunds);
            seats[index].addToStack(event.funds);
            if (parallel && items.size() >= 3) {
                for (std::size_t i = 0; i + 2 < items.size(); i += 3) {
                    CClientSeat& seat = seatAt(items[i]);
                    seat.reduceBet(static_cast<std::int64_t>(items[i + 1]));
                    seat.addToStack(static_cast<std::int64_t>(items[i + 1]));
                }
            }
            break;
        case EVENT_ANTE_TO_POT:
            if (withRemovals) collectAntes();
            potTail();
            break;
        case EVENT_CHANGE_ANTE:
            seats[index].addToAnte(event.funds);
            for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
                seatAt(items[i + 1]).addToAnte(static_cast<std::int64_t>(items[i]));
            }
            break;
        default:
            break;
    }
}

}  // namespace Poker
