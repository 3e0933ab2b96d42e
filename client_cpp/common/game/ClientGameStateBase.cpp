#include "common/game/ClientGameStateBase.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "common/datetime/DateTime.h"
#include "common/game/GameKeys.h"
#include "common/game/GameStateWire.h"
#include "common/game/Money.h"

namespace Poker {

using tvl::base::CStringUtf8;
using namespace gswire;

namespace {

const std::int32_t kNoPause = 'N';
// The smallest wire form of one seat and of one seat rake.
const std::uint64_t kMinSeatBytes = 1;
const std::uint64_t kMinRakeBytes = 1;

std::string baseMoneyText(std::int64_t amount) { return str(formatMoney(amount, -1, true, true, false, MONEY_TYPE_NONE)); }

// The card that a seat of the next state holds at a position, or a hidden
// card when it holds none there.
int nextCardAt(const CCardsSet& next, std::size_t position) {
    return position < next.count() ? next.at(position) : CCardsSet::HIDDEN_CARD;
}

}  // namespace

CClientGameStateBase::CClientGameStateBase()
    : tableState(0), gameType('H'), potType('F'), dealerIdx(NO_SEAT), activeIdx(NO_SEAT), clientIdx(NO_SEAT),
      playerEntryIdx(0), gameId(0), tableId(0), tournId(0), tournLevel(0), roundN(0), tablePauseType(kNoPause),
      pausedSec(-1), secPerMove(0), secRemains(0), secTimeBank(0), secSitOut(0), collectedBets(0), flags(0),
      fastFoldRealTableId(0), secFromStart(0) {}

CClientGameStateBase::CClientGameStateBase(std::size_t seatCount) : CClientGameStateBase() { seats.resize(seatCount); }

CClientGameStateBase::~CClientGameStateBase() = default;

CClientGameStateBase* CClientGameStateBase::clone() const { return new CClientGameStateBase(*this); }

// --- wire form ------------------------------------------------------------------

void CClientGameStateBase::writeBase(COutStream& stream) const {
    const std::uint32_t version = stream.m_protocolVersion;
    putU32(stream, flags);
    putI8(stream, tableState);
    putI8(stream, gameType);
    putI8(stream, potType);
    putCount8(stream, seats.size());
    for (const CClientSeat& seat : seats) seat.write(stream);
    desk.write(stream);
    putCount8(stream, availableActions.size());
    for (std::int32_t action : availableActions) putI8(stream, action);
    putU8(stream, dealerIdx);
    putU8(stream, activeIdx);
    putU8(stream, clientIdx);
    putU8(stream, playerEntryIdx);
    putU32(stream, gameId);
    putU32(stream, tableId);
    putU32(stream, tournId);
    putU8(stream, tournLevel);
    putU8(stream, roundN);
    putI8(stream, tablePauseType);
    putI16(stream, pausedSec);
    putU16(stream, secPerMove);
    putU16(stream, secRemains);
    putU16(stream, secTimeBank);
    if (version >= VERSION_SIT_OUT) putVarUInt(stream, secSitOut);
    putCount8(stream, seatRakes.size());
    for (std::int64_t rake : seatRakes) putFunds(stream, rake);
    if (version >= VERSION_FAST_FOLD_TABLE) putU32(stream, fastFoldRealTableId);
    if (version >= VERSION_SEC_FROM_START) putDouble(stream, secFromStart);
}

void CClientGameStateBase::readBase(CInStream& stream) {
    const std::uint32_t version = stream.m_protocolVersion;
    flags = takeU32(stream);
    tableState = takeI8(stream);
    gameType = takeI8(stream);
    potType = takeI8(stream);
    const std::uint8_t seatCount = takeU8(stream);
    if (!countFits(stream, seatCount, kMinSeatBytes)) return;
    // Seats are read in place: a seat sent as unchanged keeps what it held.
    seats.resize(seatCount);
    for (CClientSeat& seat : seats) {
        seat.read(stream);
        if (stream.hasError()) return;
    }
    desk.read(stream);
    const std::uint8_t actionCount = takeU8(stream);
    if (!countFits(stream, actionCount, 1)) return;
    availableActions.clear();
    for (std::uint8_t i = 0; i < actionCount; ++i) availableActions.insert(takeI8(stream));
    dealerIdx = takeU8(stream);
    activeIdx = takeU8(stream);
    clientIdx = takeU8(stream);
    playerEntryIdx = takeU8(stream);
    gameId = takeU32(stream);
    tableId = takeU32(stream);
    tournId = takeU32(stream);
    tournLevel = takeU8(stream);
    roundN = takeU8(stream);
    tablePauseType = takeI8(stream);
    pausedSec = takeI16(stream);
    secPerMove = takeU16(stream);
    secRemains = takeU16(stream);
    secTimeBank = takeU16(stream);
    secSitOut = version >= VERSION_SIT_OUT ? takeVarUInt(stream) : 0;
    const std::uint8_t rakeCount = takeU8(stream);
    if (!countFits(stream, rakeCount, kMinRakeBytes)) return;
    seatRakes.clear();
    seatRakes.reserve(rakeCount);
    for (std::uint8_t i = 0; i < rakeCount; ++i) seatRakes.push_back(takeFunds(stream));
    fastFoldRealTableId = version >= VERSION_FAST_FOLD_TABLE ? takeU32(stream) : 0;
    secFromStart = version >= VERSION_SEC_FROM_START ? takeDouble(stream) : 0.0;
}

std::uint64_t CClientGameStateBase::baseSize(std::uint32_t version) const {
    std::uint64_t total = 4 + 3 + 1;
    for (const CClientSeat& seat : seats) total += seat.size(version);
    total += desk.size(version);
    total += 1 + availableActions.size() + 4 + 12 + 2 + 1 + 2 + 6;
    if (version >= VERSION_SIT_OUT) total += varUIntSize(secSitOut);
    total += 1;
    for (std::int64_t rake : seatRakes) total += fundsSize(rake);
    if (version >= VERSION_FAST_FOLD_TABLE) total += 4;
    if (version >= VERSION_SEC_FROM_START) total += 8;
    return total;
}

void CClientGameStateBase::markReceived() { receivedAt = utcNowAsString(); }

void CClientGameStateBase::write(COutStream& stream) const { writeBase(stream); }

void CClientGameStateBase::read(CInStream& stream) {
    readBase(stream);
    markReceived();
}

std::uint64_t CClientGameStateBase::size(std::uint32_t protocolVersion) const { return baseSize(protocolVersion); }

// --- text form ------------------------------------------------------------------

std::string CClientGameStateBase::seatLines(std::uint32_t protocolVersion) const {
    std::string out;
    for (std::size_t i = 0; i < seats.size(); ++i) {
        out += "  " + std::to_string(i) + ". " + str(seats[i].toString(protocolVersion)) + "\n";
    }
    return out;
}

std::string CClientGameStateBase::availableText() const {
    std::string out = "Available[";
    for (std::int32_t action : availableActions) {
        out += playerActionKey(action);
        out += " ";
    }
    return out + "] )";
}

std::string CClientGameStateBase::seatRakesText() const {
    std::string out = "Seat rakes [ ";
    for (std::int64_t rake : seatRakes) out += baseMoneyText(rake) + " ";
    return out + "]";
}

CStringUtf8 CClientGameStateBase::toString(std::uint32_t protocolVersion) const {
    std::string out = "CClientGameStateBase( tableState=" + std::to_string(tableState);
    out += std::string(" gameType=") + gameTypeKey(gameType);
    out += std::string(" potType=") + potTypeKey(potType);
    out += " secFromStart=" + doubleText(secFromStart) + "\n";
    out += seatLines(protocolVersion);
    out += str(desk.toString(protocolVersion)) + "\n";
    out += availableText() + "\n";
    out += "dealerIdx=" + std::to_string(dealerIdx) + "   activeIdx=" + std::to_string(activeIdx) +
           "   clientIdx=" + std::to_string(clientIdx) + "   playerEntryIdx=" + std::to_string(playerEntryIdx) + "\n";
    out += "gameId=" + std::to_string(gameId) + "   tableId=" + std::to_string(tableId) +
           "   tournId=" + std::to_string(tournId) + "   fastFoldRealTableId=" + std::to_string(fastFoldRealTableId) +
           "\n";
    out += "tournLevel=" + std::to_string(tournLevel) + "   roundN=" + std::to_string(roundN) + "\n";
    out += "tablePauseType=" + std::to_string(tablePauseType) + "   pausedSec=" + std::to_string(pausedSec) +
           "   secPerMove=" + std::to_string(secPerMove) + "   secRemains=" + std::to_string(secRemains) +
           "   secTimeBank=" + std::to_string(secTimeBank) + "   secSitOut=" + std::to_string(secSitOut) + "\n";
    out += "Flags=[";
    out += (flags & STATE_FLAG_A) ? 'A' : '_';
    out += (flags & STATE_FLAG_F) ? 'F' : '_';
    out += (flags & STATE_FLAG_J) ? 'J' : '_';
    out += "]\n";
    if (!seatRakes.empty()) out += "\n" + seatRakesText() + "\n";
    return utf8(out);
}

// --- queries ----------------------------------------------------------------------

std::size_t CClientGameStateBase::countOccupiedSeats() const {
    return static_cast<std::size_t>(
        std::count_if(seats.begin(), seats.end(), [](const CClientSeat& s) { return s.isOccupied(); }));
}

std::size_t CClientGameStateBase::countDealtSeats() const {
    return static_cast<std::size_t>(
        std::count_if(seats.begin(), seats.end(), [](const CClientSeat& s) { return (s.status & SEAT_DEALT) != 0; }));
}

std::size_t CClientGameStateBase::countDealtSeatsWithStackBelow(std::int64_t amount) const {
    return static_cast<std::size_t>(std::count_if(seats.begin(), seats.end(), [amount](const CClientSeat& s) {
        return (s.status & SEAT_DEALT) != 0 && s.stack < amount;
    }));
}

bool CClientGameStateBase::allDealtSeatsHaveOneCard() const {
    return std::all_of(seats.begin(), seats.end(), [](const CClientSeat& s) {
        return (s.status & SEAT_DEALT) == 0 || s.cards.count() == 1;
    });
}

std::size_t CClientGameStateBase::getMinCardsInHand() const {
    const std::size_t start = 14;
    std::size_t least = start;
    for (const CClientSeat& seat : seats) {
        if ((seat.status & SEAT_DEALT) != 0 && (seat.status & SEAT_FOLDED) == 0) {
            least = std::min(least, seat.cards.count());
        }
    }
    return least == start ? 0 : least;
}

std::uint64_t CClientGameStateBase::getSeatIndexByPlayerId(std::uint32_t playerId) const {
    for (std::size_t i = 0; i < seats.size(); ++i) {
        if (seats[i].playerId == playerId) return i;
    }
    return NO_SEAT;
}

std::int64_t CClientGameStateBase::getMaxBet() const {
    std::int64_t best = 0;
    bool any = false;
    for (const CClientSeat& seat : seats) {
        if (!seat.isOccupied()) continue;
        best = any ? std::max(best, seat.bet) : seat.bet;
        any = true;
    }
    return best;
}

std::int64_t CClientGameStateBase::getMaxStack() const {
    std::int64_t best = 0;
    bool any = false;
    for (const CClientSeat& seat : seats) {
        if (!seat.isOccupied()) continue;
        best = any ? std::max(best, seat.stack) : seat.stack;
        any = true;
    }
    return best;
}

std::int64_t CClientGameStateBase::getMinStack() const {
    std::int64_t least = 0;
    bool any = false;
    for (const CClientSeat& seat : seats) {
        if (!seat.isOccupied()) continue;
        least = any ? std::min(least, seat.stack) : seat.stack;
        any = true;
    }
    return least;
}

std::size_t CClientGameStateBase::countOccupiedSeatsFlaggedH() const {
    return static_cast<std::size_t>(std::count_if(seats.begin(), seats.end(), [](const CClientSeat& s) {
        return s.isOccupied() && (s.status & SEAT_H) != 0;
    }));
}

std::int64_t CClientGameStateBase::getSeatRake(std::uint64_t seatIndex) const {
    if (seatIndex == NO_SEAT || seatIndex >= seatRakes.size()) return 0;
    return seatRakes[static_cast<std::size_t>(seatIndex)];
}

std::int64_t CClientGameStateBase::getSeatRake(const CClientSeat& seat) const {
    for (std::size_t i = 0; i < seats.size(); ++i) {
        if (seats[i].playerId == seat.playerId) return i < seatRakes.size() ? seatRakes[i] : 0;
    }
    return 0;
}

// --- mutators ---------------------------------------------------------------------

void CClientGameStateBase::clearActiveSeat() {
    activeIdx = NO_SEAT;
    secPerMove = 0;
    secRemains = 0;
    secTimeBank = 0;
    availableActions.clear();
}

void CClientGameStateBase::clearClientSeat() {
    if (clientIdx == NO_SEAT) return;
    if (activeIdx == clientIdx) clearActiveSeat();
    clientIdx = NO_SEAT;
}

void CClientGameStateBase::clearSeatCards() {
    for (CClientSeat& seat : seats) seat.setCards(CCardsSet());
}

void CClientGameStateBase::applyTimeBank() {
    if (secTimeBank == 0 || activeIdx == NO_SEAT) return;
    secPerMove = secTimeBank;
    secRemains = secTimeBank;
    secTimeBank = 0;
}

void CClientGameStateBase::clearRoundData() { desk.m_pot = 0; }

bool CClientGameStateBase::operator==(const CClientGameStateBase& o) const {
    return tableState == o.tableState && gameType == o.gameType && potType == o.potType &&
           availableActions == o.availableActions && dealerIdx == o.dealerIdx && activeIdx == o.activeIdx &&
           clientIdx == o.clientIdx && playerEntryIdx == o.playerEntryIdx && gameId == o.gameId &&
           tableId == o.tableId && tournId == o.tournId && tournLevel == o.tournLevel && roundN == o.roundN &&
           tablePauseType == o.tablePauseType && pausedSec == o.pausedSec && secPerMove == o.secPerMove &&
           secRemains == o.secRemains && secTimeBank == o.secTimeBank && collectedBets == o.collectedBets &&
           lastTableMessage == o.lastTableMessage && flags == o.flags && seatRakes == o.seatRakes &&
           desk == o.desk && seats == o.seats;
}

// --- events -----------------------------------------------------------------------

std::size_t CClientGameStateBase::eventSeatIndex(const CGameEvent& event) const {
    if (seats.empty()) throw std::out_of_range("game state without seats");
    return event.seatIdx < seats.size() ? static_cast<std::size_t>(event.seatIdx) : 0;
}

CClientSeat& CClientGameStateBase::seatAt(std::uint64_t index) {
    if (index >= seats.size()) throw std::out_of_range("seat index beyond the seats");
    return seats[static_cast<std::size_t>(index)];
}

void CClientGameStateBase::removeWidowCards(const CGameEvent& event, bool parallel) {
    seats[eventSeatIndex(event)].removeCardAt(static_cast<std::size_t>(static_cast<std::uint32_t>(event.action)));
    if (!parallel) return;
    const std::vector<std::uint64_t>& items = event.parallelItems;
    for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
        seatAt(items[i]).removeCardAt(static_cast<std::size_t>(items[i + 1]));
    }
}

void CClientGameStateBase::processEvent(const CGameEvent& event, const CClientGameStateBase& next, bool parallel,
                                        bool withRemovals) {
    eventSeatIndex(event);  // no seats: nothing is changed
    switch (event.type) {
        case EVENT_CHANGE_DEALER:
            if (withRemovals) dealerIdx = NO_SEAT;
            break;
        case EVENT_CHANGE_ACTIVE:
            if (withRemovals) activeIdx = NO_SEAT;
            break;
        case EVENT_PLAYER_ACTION:
            if (event.seatIdx == activeIdx) {
                activeIdx = NO_SEAT;
                secPerMove = 0;
                secTimeBank = 0;
            }
            break;
        case EVENT_TABLE_MESSAGE:
            lastTableMessage = event.tableMessage;
            break;
        case EVENT_CARD_TO_WIDOW:
            if (withRemovals) removeWidowCards(event, parallel);
            break;
        default:
            break;
    }
    // A running move timer follows the server's values while the events are
    // replayed; one stopped by a player action stays stopped.
    if (secPerMove != 0 && secRemains != 0) {
        secPerMove = next.secPerMove;
        secRemains = next.secRemains;
        secTimeBank = next.secTimeBank;
    }
}

void CClientGameStateBase::processEventFunds(const CGameEvent& event, const CClientGameStateBase& next,
                                             bool parallel, bool withRemovals) {
    const std::size_t index = eventSeatIndex(event);
    const std::vector<std::uint64_t>& items = event.parallelItems;
    switch (event.type) {
        case EVENT_CARD_TO_PLAYER: {
            auto deal = [&](std::uint64_t seatIndex) {
                CClientSeat& seat = seatAt(seatIndex);
                if (seatIndex >= next.seats.size()) throw std::out_of_range("next state without the seat");
                seat.addCard(nextCardAt(next.seats[static_cast<std::size_t>(seatIndex)].cards, seat.cards.count()));
            };
            deal(index);
            if (parallel) {
                for (std::uint64_t item : items) deal(item);
            }
            break;
        }
        case EVENT_CARD_TO_TABLE: {
            auto deal = [&](bool second) {
                std::vector<int>& board = desk.getBoard(second ? 1 : 0);
                const std::vector<int>& nextBoard = next.desk.getBoard(second ? 1 : 0);
                board.push_back(board.size() < nextBoard.size() ? nextBoard[board.size()] : CCardsSet::HIDDEN_CARD);
            };
            deal(event.action != 0);
            if (parallel) {
                for (std::uint64_t item : items) deal(item != 0);
            }
            break;
        }
        case EVENT_CHANGE_DEALER:
            dealerIdx = event.seatIdx == NO_SEAT ? NO_SEAT : index;
            break;
        case EVENT_CHANGE_ACTIVE:
            activeIdx = event.seatIdx == NO_SEAT ? NO_SEAT : index;
            break;
        case EVENT_PLAYER_ACTION:
            if (event.action == ACTION_SHOW_CARDS) {
                const CClientSeat& shown = next.seats.at(index);
                CClientSeat& seat = seats[index];
                seat.setCards(shown.cards);
                seat.setHighCombinationName(0, shown.highCombinationNameUpper);
                seat.setLowCombinationName(0, shown.lowCombinationNameUpper);
                seat.setHighCombinationName(1, shown.highCombinationNameLower);
                seat.setLowCombinationName(1, shown.lowCombinationNameLower);
            }
            break;
        case EVENT_TABLE_MESSAGE:
            lastTableMessage = CStringUtf8();
            break;
        case EVENT_CARD_TO_WIDOW:
            if (withRemovals) removeWidowCards(event, parallel);
            break;
        case EVENT_BET_TO_WINNER:
            seatAt(static_cast<std::uint64_t>(static_cast<std::uint32_t>(event.action))).addToBet(event.funds);
            if (parallel) {
                for (std::size_t i = 0; i + 2 < items.size(); i += 3) {
                    seatAt(items[i + 2]).addToBet(static_cast<std::int64_t>(items[i + 1]));
                }
            }
            break;
        case EVENT_BET_TO_RAKE:
            desk.addRake(event.funds);
            if (parallel) {
                for (std::size_t i = 0; i + 1 < items.size(); i += 2) desk.addRake(static_cast<std::int64_t>(items[i + 1]));
            }
            break;
        case EVENT_PLAYER_SHOW_CARDS:
            seats[index].setCards(next.seats.at(index).cards);
            break;
        default:
            break;
    }
}

}  // namespace Poker
