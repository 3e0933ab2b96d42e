#include "cdm/handhistory/HandHistoryWriter.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "cdm/handhistory/HandDescription.h"
#include "cdm/handhistory/HandHistoryFiles.h"
#include "cdm/stores/TournamentsStore.h"
#include "common/datetime/DateTime.h"
#include "common/game/ClientGameState.h"
#include "common/game/GameParameters.h"
#include "common/game/Money.h"
#include "tvl/Core/Exception.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace cdm {

using tvl::base::CStringUtf8;
using tvl::base::formatArg;

namespace detail_hh_writer {

tvl::base::logging::CLogger g_hhwLogger("HHW");

constexpr std::uint64_t kNoSeat = 255;
constexpr std::int32_t kEndData = Poker::CAnimationEvent::AT_END_DATA;
constexpr std::uint32_t kHiddenCard = 0xFFFFFFFFu;

bool isFlopGame(std::int32_t gameType) {
    switch (gameType) {
    case 54: case 71: case 72: case 74: case 79: case 80: case 88: case 89: case 90: case 91: case 93: return true;
    default: return false;
    }
}

bool isDealtIn(const Poker::CClientSeat& seat) { return (seat.status & 0x0A) == 0x02; }

// The smallest number of cards of a seat dealt in and not folded; 0 for none
// or 14 and more.
std::size_t dealtCardCount(const Poker::CClientGameStateBase& state) {
    std::size_t smallest = SIZE_MAX;
    for (const Poker::CClientSeat& seat : state.seats)
        if (isDealtIn(seat)) smallest = std::min(smallest, seat.cards.count());
    return smallest == SIZE_MAX || smallest >= 14 ? 0 : smallest;
}

bool lastCardHidden(const Poker::CCardsSet& cards) {
    return !cards.empty() && static_cast<std::uint32_t>(cards.at(cards.count() - 1)) == kHiddenCard;
}

bool anyDealtSeatHoldsCards(const Poker::CClientGameStateBase& state) {
    for (const Poker::CClientSeat& seat : state.seats)
        if ((seat.status & 0x02) != 0 && !seat.cards.empty()) return true;
    return false;
}

// "2026-02-02 09:05:00" -> "2026/02/02 9:05:00".
CStringUtf8 headerTime(const CStringUtf8& time) {
    std::string text(time.c_str(), time.size());
    std::replace(text.begin(), text.end(), '-', '/');
    const std::size_t blankZero = text.find(" 0");
    if (blankZero != std::string::npos) text.erase(blankZero + 1, 1);
    return CStringUtf8(text.data(), text.size());
}

void logError(const char* text) { TVL_LOG_ERROR(g_hhwLogger, text); }

// "tvl::base::EOSError" rather than the compiler's mangled name.
CStringUtf8 typeName(const std::type_info& type) {
    int status = 0;
    char* plain = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    CStringUtf8 name(status == 0 && plain ? plain : type.name());
    std::free(plain);
    return name;
}

}  // namespace detail_hh_writer

namespace hhw = detail_hh_writer;

struct CHandHistoryWriter::SeatSummary {
    CStringUtf8 text;
    bool acted = false;
    std::int32_t showdownAction = 0;
    CStringUtf8 handText;
    std::int64_t won = 0;
};

struct CHandHistoryWriter::Pass {
    bool withHeader = false;
    std::vector<CStringUtf8> lines;
    std::vector<CStringUtf8> headerLines;
    std::vector<CStringUtf8> seatLines;
    std::vector<SeatSummary> summaries;
    CStringUtf8 streetName;
    std::vector<std::int64_t> showdownPots;
    std::int64_t showdownTotal = 0;
    // Stacks and players of the seats at the first state of the hand.
    std::vector<std::int64_t> startStacks;
    std::vector<std::uint32_t> startPlayers;
};

CHandHistoryWriter::CHandHistoryWriter(const CHandHistoryServices& services, const Poker::CTableInfoPermanent& table,
                                       const Poker::CTournamentInfoEx& tournament, std::uint32_t gameId)
    : m_services(services), m_table(table), m_tournament(tournament), m_gameId(gameId) {
    if (!m_services.chooseDisplayName)
        m_services.chooseDisplayName = [](const CStringUtf8& nick, const CStringUtf8& displayName) {
            return displayName.empty() ? nick : displayName;
        };
    if (!m_services.smallestAmount) m_services.smallestAmount = [](const Poker::CTableInfoPermanent&) { return 1; };
    if (!m_services.markFinished) {
        CGames* games = m_services.games;
        m_services.markFinished = [games](std::uint32_t id) { games->setHandHistoryWritten(id); };
    }
    m_position = m_services.games->makeReplayPosition(gameId, false);
    auto empty = std::make_shared<Poker::CClientGameState>(static_cast<std::size_t>(table.seats));
    m_step.before = m_step.during = m_step.after = empty;
}

CHandHistoryWriter::~CHandHistoryWriter() = default;

// --- formatting helpers ---------------------------------------------------------

CStringUtf8 CHandHistoryWriter::toRoman(std::uint32_t value) {
    if (value == 0) return CStringUtf8();
    if (value >= 4000) return CStringUtf8::fromUInt32(value);
    static const std::pair<std::uint32_t, const char*> kParts[] = {
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"},
        {40, "XL"},  {10, "X"},   {9, "IX"},  {5, "V"},    {4, "IV"},  {1, "I"}};
    CStringUtf8 text;
    for (const auto& part : kParts)
        while (value >= part.first) {
            text += part.second;
            value -= part.first;
        }
    return text;
}

CStringUtf8 CHandHistoryWriter::ordinalText(std::int64_t value) {
    const std::int64_t magnitude = value < 0 ? -value : value;
    const char* suffix = "th";
    if ((magnitude / 10) % 10 != 1) {
        switch (magnitude % 10) {
        case 1: suffix = "st"; break;
        case 2: suffix = "nd"; break;
        case 3: suffix = "rd"; break;
        default: break;
        }
    }
    return CStringUtf8::fromInt64(value) + suffix;
}

CStringUtf8 CHandHistoryWriter::seatName(const Poker::CClientSeat& seat) const {
    return m_services.chooseDisplayName(seat.nick, seat.displayName);
}

CStringUtf8 CHandHistoryWriter::amount(std::int64_t value) const {
    return Poker::formatMoney(value, m_table.MT, true, true, false, Poker::MONEY_TYPE_NONE);
}

std::int64_t CHandHistoryWriter::allInThreshold() const { return m_services.smallestAmount(m_table); }

bool CHandHistoryWriter::isAllIn(const Poker::CClientSeat& seat) const { return isAllIn(seat, seat.stack); }

bool CHandHistoryWriter::isAllIn(const Poker::CClientSeat& seat, std::int64_t stack) const {
    return (seat.status & 0x02) != 0 && stack < allInThreshold();
}

// The seats' stacks once the bets of the current step's actions have left
// them. An update brings a player's action before the bet change it makes,
// so at the action's own step the stack still holds the bet: a bet of the
// last chips would not read as all-in (and a raise nobody calls never gets
// another step that shows it). The later steps of the same update, up to
// the next action, are looked at on a copy of the replay position.
std::vector<std::int64_t> CHandHistoryWriter::stacksOnceBetsAreMade(const Poker::CClientGameState& current) {
    std::vector<std::int64_t> stacks;
    for (const Poker::CClientSeat& seat : current.seats) stacks.push_back(seat.stack);
    CReplayPosition ahead = m_position;
    CGameStep step;
    while (m_services.games->stepGameStateForward(ahead, step, true)) {
        const std::int32_t type = step.event.type;
        if (type == Poker::CAnimationEvent::AT_END_STATE || type == hhw::kEndData ||
            type == Poker::CAnimationEvent::AT_PLAYER_ACTION)
            break;
        if (type != Poker::CAnimationEvent::AT_CHANGE_BET && type != Poker::CAnimationEvent::AT_CHANGE_ANTE) continue;
        for (std::size_t i = 0; i < stacks.size() && i < step.after->seats.size(); ++i)
            stacks[i] = std::min(stacks[i], step.after->seats[i].stack);
    }
    return stacks;
}

std::uint64_t CHandHistoryWriter::holeCards() const { return m_rules->m_holeCards; }

std::uint64_t CHandHistoryWriter::alternativeHoleCards() const {
    return m_rules->m_firstDealCards != 0 ? m_rules->m_firstDealCards : m_rules->m_holeCards;
}

CStringUtf8 CHandHistoryWriter::bestHand(const Poker::CClientGameState& state, const Poker::CClientSeat& seat) const {
    return describeBestHand(*m_rules, seat.cards.cards(), state.desk.getBoard(0), state.lowerCard);
}

CStringUtf8 CHandHistoryWriter::makeFileName(std::uint64_t clientEntryIdx) const {
    std::string date(Poker::utcNowAsString().c_str());
    date = date.substr(0, date.find(' '));
    date.erase(std::remove(date.begin(), date.end(), '-'), date.end());
    const CStringUtf8 day(date.c_str());
    CStringUtf8 name;
    if (m_table.tour == 0) {
        const CStringUtf8 head = formatArg("HH%1 %2 (#%3) - %4-%5", day, m_table.name,
                                           CStringUtf8::fromUInt32(m_table.tableId), amount(m_table.blindsSmall),
                                           amount(m_table.blindsBig));
        name = formatArg("%1 - %2 %3 %4.txt", head, m_names.moneyType(m_table.MT), m_names.potType(m_table.PType),
                         m_names.gameType(m_table.GT));
    } else {
        const CStringUtf8 entry = CStringUtf8::fromUInt64(clientEntryIdx + 1);
        CStringUtf8 suffix;
        if ((m_tournament.flags & 0x200000) != 0)
            suffix = formatArg(" (#%1)", entry);
        else if (m_tournament.maxEntries >= 2)
            suffix = formatArg(" (%1/%2)", entry, CStringUtf8::fromUInt32(m_tournament.maxEntries));
        name = formatArg("HH%1 T%2%3 %4 %5 %6 + %7.txt", day, CStringUtf8::fromUInt32(m_table.tour), suffix,
                         m_names.potType(m_table.PType), m_names.gameType(m_table.GT), amount(m_tournament.buyIn),
                         amount(m_tournament.entryFee));
    }
    return fileSafeName(name);
}

// --- decision --------------------------------------------------------------------

void CHandHistoryWriter::writeHandHistory(const CStringUtf8& folder) {
    try {
        writeHandHistoryUnguarded(folder);
    } catch (const tvl::base::EException& e) {
        CStringUtf8 text = " Exception " + hhw::typeName(typeid(e)) + " caught. Message: " + e.what();
        const char* backtrace = e.getBacktrace();
        if (backtrace && *backtrace) text += CStringUtf8("\nBacktrace:\n") + backtrace;
        TVL_LOG_ERROR(hhw::g_hhwLogger, text);
    } catch (const std::exception& e) {
        CStringUtf8 text = " Exception " + hhw::typeName(typeid(e)) + " caught. Message: " + e.what();
        TVL_LOG_ERROR(hhw::g_hhwLogger, text);
    } catch (...) {
        hhw::logError(" Unknown exception caught.");
    }
}

void CHandHistoryWriter::writeHandHistoryUnguarded(const CStringUtf8& folder) {
    if (!hhw::isFlopGame(m_table.GT)) return;
    m_rules = std::make_unique<Poker::CGameParameters>(static_cast<std::uint32_t>(m_table.GT),
                                                       static_cast<std::uint32_t>(m_table.PType), m_table.blindsSmall,
                                                       m_table.blindsBig, m_table.ante);
    CGames& games = *m_services.games;
    m_position = games.makeReplayPosition(m_gameId, false);
    m_position.notify = false;
    if (!games.stepGameStateForward(m_position, m_step, true)) return;
    while (m_step.after->tableState <= 0 && m_step.event.type != hhw::kEndData) {
        if (!games.stepGameStateForward(m_position, m_step, true)) return;
    }

    const Poker::CClientGameStateBase& first = *m_step.after;
    if (first.tableState != 1 || first.allDealtSeatsHaveOneCard()) return;
    // The hand's own game, too: the table's record may be the one the data
    // model made up for a table it has not been told about yet, whose game
    // type is hold'em whatever is dealt there.
    if (!hhw::isFlopGame(first.gameType)) return;
    if (first.clientIdx == hhw::kNoSeat || !hhw::isDealtIn(first.seats.at(first.clientIdx))) return;
    if (!dynamic_cast<const Poker::CClientGameState*>(&first)) {
        hhw::logError("Casting to CClientGameState failed");
        return;
    }
    if (first.roundN != 0 || hhw::anyDealtSeatHoldsCards(first) || !first.desk.getBoard(0).empty() ||
        first.getMaxBet() >= 1)
        return;
    const std::uint64_t client = first.clientIdx;
    const std::uint32_t clientPlayer = first.seats[client].playerId;
    const std::uint64_t clientEntry = first.playerEntryIdx;

    // The writer is not always run between two consecutive updates of the
    // game: more states may have been stored by the time it looks, or the
    // start and the end of the hand may both be stored already. So every
    // stored pair of consecutive states is looked at, not only the newest
    // two, and the part that is due is written once, whenever that is.
    std::vector<CGameStatePtr> states;
    {
        tvl::base::CMutexLocker lock(games.mutex());
        const CGameRecord* record = games.findGame(m_gameId);
        if (!record) return;
        if (record->snapshots.size() < 2 && record->initialState) states.push_back(record->initialState);
        for (const auto& snapshot : record->snapshots) states.push_back(snapshot->getState(true));
    }
    // The pair at which the hole cards became complete.
    std::size_t holeAt = 0;
    for (std::size_t i = 1; i < states.size() && holeAt == 0; ++i) {
        const Poker::CClientGameStateBase& before = *states[i - 1];
        const Poker::CClientGameStateBase& after = *states[i];
        const std::size_t dealt = hhw::dealtCardCount(after);
        if (after.tableState == 1 && before.tableState == 1 && hhw::dealtCardCount(before) < dealt &&
            (dealt == holeCards() || dealt == alternativeHoleCards()))
            holeAt = i;
    }
    if (holeAt == 0) return;

    if (!games.getGameSummary(m_gameId).handHistoryStarted) {
        games.setHandHistoryFolder(m_gameId, folder);
        const CStringUtf8 fileName = makeFileName(clientEntry);
        if (!writeHand(folder, fileName, true)) return;
        games.setHandHistoryFile(m_gameId, fileName);
    }

    const CGameSummary summary = games.getGameSummary(m_gameId);
    // The end part joins the file of its start part; without a start part
    // written there is nothing to end.
    if (!summary.handHistoryStarted || summary.handHistoryWritten || summary.handHistoryFileName.empty()) return;
    bool ended = false;
    for (std::size_t i = holeAt + 1; i < states.size() && !ended; ++i) {
        const Poker::CClientGameStateBase& before = *states[i - 1];
        const Poker::CClientGameStateBase& after = *states[i];
        ended = (after.tableState == 3 && before.tableState != 3) ||
                (after.seats.at(client).playerId != clientPlayer && before.seats.at(client).playerId == clientPlayer);
    }
    if (!ended) return;
    if (writeHand(summary.handHistoryFolder, summary.handHistoryFileName, false)) m_services.markFinished(m_gameId);
}

// --- the replay pass -----------------------------------------------------------------

bool CHandHistoryWriter::writeHand(const CStringUtf8& folder, const CStringUtf8& fileName, bool withHeader) {
    CGames& games = *m_services.games;
    Pass pass;
    pass.withHeader = withHeader;
    m_position = games.makeReplayPosition(m_gameId, false);
    m_position.notify = false;
    Poker::CClientGameState previous;
    previous.gameId = 0;
    bool holeDone = false;
    // Cards come one event at a time, so a game whose hole cards arrive as
    // three (pineapple) passes two on the way; the client's largest hand of
    // the game tells which of the two counts this hand was dealt.
    const std::size_t dealtHand = games.getGameSummary(m_gameId).handCards.count();
    const bool knownHand = dealtHand == holeCards() || dealtHand == alternativeHoleCards();
    auto isHoleCount = [&](std::size_t n) {
        return knownHand ? n == dealtHand : (n == holeCards() || n == alternativeHoleCards());
    };

    auto plainFinish = [&]() {
        appendHandHistoryLines(folder, fileName, pass.lines, false);
        return true;
    };

    for (;;) {
        if (!games.stepGameStateForward(m_position, m_step, true) || m_step.event.type == hhw::kEndData)
            return plainFinish();
        const auto* after = dynamic_cast<const Poker::CClientGameState*>(m_step.after.get());
        if (!after) {
            hhw::logError("Casting to CClientGameState failed");
            continue;
        }
        const Poker::CClientGameState current(*after);
        if (current.tableState <= 0 && previous.gameId == 0) continue;
        if (pass.summaries.empty()) {
            if (withHeader) {
                writeHeader(pass, current);
                pass.seatLines.resize(current.seats.size());
            }
            pass.summaries.resize(current.seats.size());
            for (const Poker::CClientSeat& seat : current.seats) {
                pass.startStacks.push_back(seat.stack);
                pass.startPlayers.push_back(seat.playerId);
            }
        }
        const bool drop = withHeader == holeDone;
        bool doneNow = holeDone;
        const bool sameGame = previous.gameId == current.gameId;
        if (sameGame) {
            const std::size_t before = hhw::dealtCardCount(previous), now = hhw::dealtCardCount(current);
            if (now > before && isHoleCount(now)) doneNow = true;
            const std::uint64_t seat = writeSeatChanges(pass, current, previous, drop);
            if (seat != hhw::kNoSeat) {
                if (seat == previous.clientIdx) return false;
                pass.summaries.at(seat).text.clear();
                if (withHeader) pass.seatLines.at(seat).clear();
            }
            if (current.clientIdx == hhw::kNoSeat) return plainFinish();
        }
        if (current.tableState == 2 && previous.tableState != 2) {
            pass.showdownTotal = current.desk.m_pot;
            pass.showdownPots = current.sidePots;
            pass.lines.push_back("*** SHOW DOWN ***");
        }
        if (m_step.event.type == Poker::CAnimationEvent::AT_POT_TO_PLAYER)
            writeCollected(pass, current, previous, m_step.event, drop);
        if (m_step.event.type == Poker::CAnimationEvent::AT_PLAYER_ACTION &&
            !writeActions(pass, current, m_step.event, drop))
            return false;
        if (withHeader && !holeDone && current.clientIdx != hhw::kNoSeat) {
            const Poker::CClientSeat& seat = current.seats.at(current.clientIdx);
            const std::size_t n = seat.cards.count();
            if (isHoleCount(n) && !hhw::lastCardHidden(seat.cards)) {
                bool fewerBefore = previous.clientIdx == hhw::kNoSeat || previous.clientIdx >= previous.seats.size();
                if (!fewerBefore) {
                    const Poker::CClientSeat& was = previous.seats[previous.clientIdx];
                    fewerBefore = was.cards.count() < n || hhw::lastCardHidden(was.cards);
                }
                if (fewerBefore) {
                    pass.lines.push_back("*** HOLE CARDS ***");
                    pass.lines.push_back(formatArg("Dealt to %1 %2", seatName(seat), cardsText(seat.cards.cards())));
                }
            }
        }
        if (sameGame) {
            if (withHeader && doneNow) break;  // the header finish
            writeStreet(pass, current, previous);
        }
        if (current.tableState == 3 && previous.tableState != 3) {
            if (m_table.tour != 0) writeTournamentFinish(pass, current);
            writeSummary(pass, current);
            return plainFinish();
        }
        previous = current;
        holeDone = doneNow;
    }

    // Header finish: the seats still without a line, then header, seats and body.
    const Poker::CClientGameState& current = static_cast<const Poker::CClientGameState&>(*m_step.after);
    for (std::size_t i = 0; i < pass.seatLines.size() && i < current.seats.size(); ++i) {
        const Poker::CClientSeat& seat = current.seats[i];
        if (pass.seatLines[i].empty() && hhw::isDealtIn(seat))
            pass.seatLines[i] = formatArg("Seat %1: %2 (%3 in chips)", CStringUtf8::fromUInt64(i + 1), seatName(seat),
                                          amount(seat.stack));
    }
    std::vector<CStringUtf8> all = pass.headerLines;
    for (const CStringUtf8& line : pass.seatLines)
        if (!line.empty()) all.push_back(line);
    all.insert(all.end(), pass.lines.begin(), pass.lines.end());
    appendHandHistoryLines(folder, fileName, all, true);
    return true;
}

void CHandHistoryWriter::writeHeader(Pass& pass, const Poker::CClientGameState& state) {
    CStringUtf8 first;
    const CStringUtf8 gameId = CStringUtf8::fromUInt32(state.gameId);
    if (m_table.tour == 0) {
        first = formatArg("%1 Hand #%2:  %3 %4", CStringUtf8("Tarvoline"), gameId, m_names.gameType(m_table.GT),
                          m_names.potType(m_table.PType));
    } else {
        first = formatArg("%1 Hand #%2: Tournament (%3)#%4", CStringUtf8("Tarvoline"), gameId, m_tournament.name,
                          CStringUtf8::fromUInt32(m_table.tour));
        first = formatArg("%1, %2+%3 %4 %5 - Level %6", first, amount(m_tournament.buyIn),
                          amount(m_tournament.entryFee), m_names.gameType(m_table.GT), m_names.potType(m_table.PType),
                          toRoman(state.tournLevel + 1));
    }
    const CStringUtf8 start = hhw::headerTime(m_services.games->getGameSummary(m_gameId).gameStart);
    pass.headerLines.push_back(
        formatArg("%1 (%2/%3) - %4 UTC", first, amount(state.stepFunds), amount(2 * state.stepFunds), start));

    std::uint64_t button = state.dealerIdx;
    if (state.tableState == 1) {
        CReplayPosition ahead = m_position;
        ahead.notify = false;
        CGameStep step;
        while (m_services.games->stepGameStateForward(ahead, step, false) && step.after->tableState == 1 &&
               step.event.type != hhw::kEndData) {
            if (step.event.type == Poker::CAnimationEvent::AT_CHANGE_DEALER) {
                button = step.after->dealerIdx;
                break;
            }
        }
    }
    const CStringUtf8 seats = CStringUtf8::fromUInt64(m_table.seats);
    const CStringUtf8 buttonSeat = CStringUtf8::fromUInt64(button + 1);
    if (m_table.tour == 0) {
        pass.headerLines.push_back(formatArg("Table '%1'(%2) %3-max (%4) Seat #%5 is the button", m_table.name,
                                             CStringUtf8::fromUInt32(m_table.tableId), seats,
                                             m_names.moneyType(m_table.MT), buttonSeat));
    } else {
        std::uint32_t tableNumber = m_table.tableId;
        if (m_services.tournaments) {
            const std::vector<std::uint32_t> ids = m_services.tournaments->getTournamentTableIds(m_table.tour);
            auto it = std::find(ids.begin(), ids.end(), m_table.tableId);
            if (it != ids.end()) tableNumber = static_cast<std::uint32_t>(it - ids.begin() + 1);
        }
        pass.headerLines.push_back(formatArg("Table '%1 %2'(%3) %4-max Seat #%5 is the button",
                                             CStringUtf8::fromUInt32(m_table.tour),
                                             CStringUtf8::fromUInt32(tableNumber),
                                             CStringUtf8::fromUInt32(m_table.tableId), seats, buttonSeat));
    }
}

std::uint64_t CHandHistoryWriter::writeSeatChanges(Pass& pass, const Poker::CClientGameState& current,
                                                   const Poker::CClientGameState& previous, bool drop) {
    auto add = [&pass, drop](const CStringUtf8& line) {
        if (!drop) pass.lines.push_back(line);
    };
    for (std::size_t i = 0; i < current.seats.size() && i < previous.seats.size(); ++i) {
        const Poker::CClientSeat& c = current.seats[i];
        const Poker::CClientSeat& p = previous.seats[i];
        if ((c.isFree() || c.playerId != p.playerId) && !p.isFree() && (p.status & 0x80) == 0) {
            add(formatArg("%1 leaves the table", seatName(p)));
            if (current.clientIdx == hhw::kNoSeat) return hhw::kNoSeat;
        } else if (!c.isFree() && (c.status & 0x80) == 0 &&
                   (p.isFree() || (p.status & 0x80) != 0 || p.playerId != c.playerId)) {
            add(formatArg("%1 joins the table at seat #%2", seatName(c), CStringUtf8::fromUInt64(i + 1)));
        } else if (!c.isFree() && !p.isFree()) {
            if ((c.status & 0x01) != 0 && (p.status & 0x01) == 0) {
                if (!pass.summaries.at(i).acted) return i;
                CStringUtf8 line = formatArg("%1: sits out ", seatName(c));
                if ((c.status & 0x100) != 0) line += "while being disconnected";
                add(line);
            } else if ((p.status & 0x100) != 0 && (c.status & 0x100) == 0) {
                add(formatArg("%1 is connected ", seatName(c)));
            } else if ((c.status & 0x100) != 0 && (p.status & 0x100) == 0) {
                add(formatArg("%1 is disconnected ", seatName(c)));
            }
        }
    }
    return hhw::kNoSeat;
}

bool CHandHistoryWriter::writeActions(Pass& pass, const Poker::CClientGameState& current,
                                      const Poker::CAnimationEvent& event, bool drop) {
    struct Action {
        std::int64_t action;
        std::uint64_t seat;
        std::int64_t amount;
        bool timedOut;
    };
    std::vector<Action> actions{{event.action, event.seatIdx, event.funds, event.isTimedOut()}};
    const std::vector<std::int64_t>& v = event.mergedValues;
    for (std::size_t i = 0; i + 3 < v.size(); i += 4)
        actions.push_back({v[i], static_cast<std::uint64_t>(v[i + 1]), v[i + 2], v[i + 3] != 0});

    const bool severalDealt = current.countDealtSeats() > 1;
    const std::vector<std::int64_t> stacksAfter = stacksOnceBetsAreMade(current);
    for (const Action& a : actions) {
        if (a.action == 0 || a.action == 39) continue;
        const Poker::CClientSeat& seat = current.seats.at(a.seat);
        SeatSummary& summary = pass.summaries.at(a.seat);
        const CStringUtf8 name = seatName(seat);
        const CStringUtf8 seatNumber = CStringUtf8::fromUInt64(a.seat + 1);
        if (summary.text.empty()) {
            summary.text = formatArg("Seat %1: %2 ", seatNumber, name);
            if (a.seat == current.dealerIdx) summary.text += "(button) ";
            // The chips the seat brought into the hand: whether the bet of
            // an action has already left the stack at the action's step
            // depends on how the events were merged, so the stack after the
            // step plus the amount can count a blind twice.
            if (pass.withHeader) {
                std::int64_t stackBefore = seat.stack + a.amount;
                if (a.seat < pass.startStacks.size() && pass.startPlayers[a.seat] == seat.playerId)
                    stackBefore = pass.startStacks[a.seat];
                pass.seatLines.at(a.seat) =
                    formatArg("Seat %1: %2 (%3 in chips)", seatNumber, name, amount(stackBefore));
            }
        }
        if (a.timedOut && !drop) {
            CStringUtf8 line = formatArg("%1 has timed out", name);
            if ((seat.status & 0x100) != 0) line += " while being disconnected";
            pass.lines.push_back(line);
        }
        const CStringUtf8 prefix = name + ":";
        const CStringUtf8 allIn = isAllIn(seat, stacksAfter.at(a.seat)) ? " and is all-in" : "";
        const CStringUtf8 value = amount(a.amount);
        CStringUtf8 line;
        auto foldPart = [&]() {
            if (pass.streetName.empty())
                summary.text += "before Flop ";
            else
                summary.text += formatArg("on the %1 ", pass.streetName);
            if (!summary.acted) summary.text += "(didn't bet)";
        };
        switch (a.action) {
        case 1:
            line = formatArg("%1 folds", prefix);
            summary.text += "folded ";
            foldPart();
            break;
        case 2:
            if (!isAllIn(seat)) line = formatArg("%1 checks", prefix);
            break;
        case 3:
            if (a.amount >= 1) line = formatArg("%1 calls %2", prefix, value) + allIn;
            summary.acted = true;
            break;
        case 4:
            line = formatArg("%1 posts the ante %2", prefix, value) + allIn;
            summary.acted = true;
            break;
        case 5:
            line = formatArg("%1 brings in %2", prefix, value) + allIn;
            summary.acted = true;
            break;
        case 6:
            line = formatArg("%1 posts small blind %2", prefix, value) + allIn;
            summary.acted = true;
            summary.text += "(small blind) ";
            break;
        case 7:
            line = formatArg("%1 posts big blind %2", prefix, value) + allIn;
            summary.acted = true;
            summary.text += "(big blind) ";
            break;
        case 8:
            line = formatArg("%1 bets %2", prefix, value) + allIn;
            summary.acted = true;
            break;
        case 9:
            line = formatArg("%1 raises %3 to %2", prefix, value, amount(seat.bet)) + allIn;
            summary.acted = true;
            break;
        case 10: {
            const CStringUtf8 hand = bestHand(current, seat);
            line = formatArg("%1 shows %2 (%3)", prefix, cardsText(seat.cards.cards()), hand);
            summary.handText = hand;
            if (severalDealt) summary.showdownAction = 10;
            break;
        }
        case 11:
            line = formatArg("%1 mucks hand", prefix);
            if (severalDealt) summary.showdownAction = 11;
            break;
        case 12:
        case 13:
        case 14:
            summary.text.clear();
            if (pass.withHeader) pass.seatLines.at(a.seat).clear();
            if (a.seat == current.clientIdx) return false;
            break;
        case 15: line = formatArg("%1 takes additional time", prefix); break;
        case 16:
            line = formatArg("%1 doesn't show hand", prefix);
            if (severalDealt) summary.showdownAction = 16;
            break;
        case 17: {
            const CStringUtf8 cards = cardsText(seat.cards.cards());
            const CStringUtf8 hand = bestHand(current, seat);
            line = formatArg("%1 folds and shows %2 (%3)", prefix, cards, hand);
            summary.text += formatArg("folded and showed %1 (%2) ", cards, hand);
            foldPart();
            break;
        }
        default:
            line = formatArg("%1 %2 %3", prefix, m_names.playerAction(static_cast<std::int32_t>(a.action)), value);
            break;
        }
        if (!line.empty() && !drop) pass.lines.push_back(line);
    }
    return true;
}

void CHandHistoryWriter::writeCollected(Pass& pass, const Poker::CClientGameState& current,
                                        const Poker::CClientGameState& previous, const Poker::CAnimationEvent& event,
                                        bool drop) {
    struct Collection {
        std::uint64_t seat;
        std::int64_t amount;
        std::int64_t pot;
        bool uncalled;
    };
    std::vector<Collection> collections{{event.seatIdx, event.funds, event.action, event.isUncalledBet()}};
    const std::vector<std::int64_t>& v = event.mergedValues;
    for (std::size_t i = 0; i + 3 < v.size(); i += 4)
        collections.push_back({static_cast<std::uint64_t>(v[i]), v[i + 1], v[i + 2], v[i + 3] != 0});
    const std::size_t pots = previous.sidePots.size();
    for (const Collection& c : collections) {
        const CStringUtf8 name = seatName(current.seats.at(c.seat));
        const CStringUtf8 value = amount(c.amount);
        CStringUtf8 line;
        if (c.uncalled) {
            line = formatArg("Uncalled bet (%2) returned to %1", name, value);
        } else {
            if (pots < 2)
                line = formatArg("%1 collected %2 from pot", name, value);
            else if (c.pot == 0)
                line = formatArg("%1 collected %2 from main pot", name, value);
            else if (pots < 3)
                line = formatArg("%1 collected %2 from side pot", name, value);
            else
                line = formatArg("%1 collected %2 from side pot-%3", name, value, CStringUtf8::fromInt64(c.pot));
            pass.summaries.at(c.seat).won += c.amount;
        }
        if (!drop) pass.lines.push_back(line);
    }
}

void CHandHistoryWriter::writeStreet(Pass& pass, const Poker::CClientGameState& current,
                                     const Poker::CClientGameState& previous) {
    const std::vector<int>& board = current.desk.getBoard(0);
    const std::vector<int>& before = previous.desk.getBoard(0);
    const std::size_t n = board.size();
    if (n <= m_rules->m_preDealtBoardCards || static_cast<std::uint32_t>(board.back()) == hhw::kHiddenCard) return;
    if (!(before.size() < n || static_cast<std::uint32_t>(before.back()) == hhw::kHiddenCard)) return;
    const std::size_t total = m_rules->m_boardCards;
    // Board cards that arrive one by one name no street until the flop is
    // complete.
    if (n + 2 < total) return;
    if (n + 2 == total) {
        pass.streetName = "Flop";
        pass.lines.push_back(formatArg(formatArg("*** %1 *** %%1", pass.streetName.toUpper()), cardsText(board)));
        return;
    }
    pass.streetName = n + 1 == total ? "Turn" : "River";
    const std::vector<int> head(board.begin(), board.end() - 1);
    pass.lines.push_back(formatArg(formatArg("*** %1 *** %%1 %%2", pass.streetName.toUpper()), cardsText(head),
                                   cardsText({board.back()})));
}

void CHandHistoryWriter::writeTournamentFinish(Pass& pass, const Poker::CClientGameState& current) {
    if (!m_services.tournaments) return;
    const std::vector<Poker::CPlayerInTournamentInfo> players =
        m_services.tournaments->getTournamentPlayers(m_table.tour);
    for (std::size_t i = 0; i < current.seats.size() && i < pass.summaries.size(); ++i) {
        if (!pass.summaries[i].acted) continue;
        const Poker::CClientSeat& seat = current.seats[i];
        auto it = std::find_if(players.begin(), players.end(), [&seat](const Poker::CPlayerInTournamentInfo& p) {
            return p.id == seat.playerId && p.plEntryIdx == seat.playerEntryIdx;
        });
        if (it == players.end() || it->place == -1) continue;
        CStringUtf8 line = formatArg("%1 finished the tournament in %2 place", seatName(seat), ordinalText(it->place));
        const std::int64_t prize = it->mainPrizeAmount + it->secondPrizeAmount;
        if (prize > 0) line += formatArg(" and received %1.", amount(prize));
        pass.lines.push_back(line);
    }
}

void CHandHistoryWriter::writeSummary(Pass& pass, const Poker::CClientGameState& current) {
    pass.lines.push_back("*** SUMMARY ***");
    CStringUtf8 totals = formatArg("Total pot %1 ", amount(pass.showdownTotal));
    const std::vector<std::int64_t>& pots = pass.showdownPots;
    if (pots.size() >= 2) {
        totals += formatArg("Main pot %1. ", amount(pots[0]));
        if (pots.size() == 2) {
            totals += formatArg("Side pot %1. ", amount(pots[1]));
        } else {
            for (std::size_t k = 1; k < pots.size(); ++k)
                totals += formatArg("Side pot-%1 %2. ", CStringUtf8::fromUInt64(k), amount(pots[k]));
        }
    }
    totals += formatArg("| Rake %1 ", amount(current.desk.m_rake));
    pass.lines.push_back(totals);
    if (!current.desk.getBoard(0).empty()) pass.lines.push_back(formatArg("Board %1", cardsText(current.desk.getBoard(0))));
    for (std::size_t i = 0; i < pass.summaries.size() && i < current.seats.size(); ++i) {
        const SeatSummary& summary = pass.summaries[i];
        if (summary.text.empty()) continue;
        const Poker::CClientSeat& seat = current.seats[i];
        CStringUtf8 shown;
        if (!seat.cards.empty() && !hhw::lastCardHidden(seat.cards)) shown = " " + cardsText(seat.cards.cards());
        CStringUtf8 line = summary.text;
        switch (summary.showdownAction) {
        case 16: line += formatArg("collected (%1)", amount(summary.won)); break;
        case 11: line += formatArg("mucked%1", shown); break;
        case 10:
            line += formatArg("showed%1 and ", shown);
            line += summary.won < 1 ? CStringUtf8("lost ") : formatArg("won (%1) ", amount(summary.won));
            line += formatArg("with %1", summary.handText);
            break;
        default:
            if (summary.won > 0) line += formatArg("collected (%1)", amount(summary.won));
            break;
        }
        pass.lines.push_back(line);
    }
}

}  // namespace cdm
}  // namespace Poker
