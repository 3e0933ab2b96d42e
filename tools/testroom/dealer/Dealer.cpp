#include "Dealer.h"

#include <algorithm>
#include <map>

#include "common/game/CardsSet.h"
#include "common/game/Combination.h"
#include "common/game/GameParameters.h"
#include "common/game/HandSearch.h"
#include "common/game/Seat.h"
#include "tvl/Core/Exception.h"

namespace Poker {
namespace testroom {

using tvl::base::CStringUtf8;

namespace {

constexpr std::size_t kNone = 255;

// The tables a script can name, as data: kind name, kind, seats, blinds,
// ante, bring-in, fixed bets, buy-in.
struct CKindRow {
    const char* name;
    ETableKind kind;
    std::uint32_t seats;
    std::int64_t smallBlind, bigBlind, ante, bringIn, lowBet, highBet, buyIn;
    const char* title;
};

const CKindRow kKinds[] = {
    {"nl6", ETableKind::NoLimitHoldem, 6, 50, 100, 0, 0, 0, 0, 10000, "Hold'em NL 6-max"},
    {"nl9", ETableKind::NoLimitHoldem, 9, 25, 50, 0, 0, 0, 0, 5000, "Hold'em NL 9-max"},
    {"plo", ETableKind::PotLimitOmaha, 6, 50, 100, 0, 0, 0, 0, 10000, "Omaha PL"},
    {"stud", ETableKind::FixedLimitStud, 6, 0, 0, 10, 25, 100, 200, 5000, "Seven Card Stud FL"},
    {"chinese", ETableKind::ChinesePoker, 4, 0, 0, 0, 0, 0, 0, 1000, "Chinese Poker"},
};

// The cards a game deals before the board, and how a showdown uses them.
std::size_t holeCards(ETableKind kind) {
    return kind == ETableKind::NoLimitHoldem ? 2 : kind == ETableKind::PotLimitOmaha ? 4 : 3;
}

int rankOf(int card) { return card / 4; }

}  // namespace

CTableSetup CTableSetup::ofKind(const std::string& kindName, std::uint32_t id, std::uint32_t bots) {
    for (const CKindRow& row : kKinds) {
        if (kindName != row.name) continue;
        CTableSetup setup;
        setup.id = id;
        setup.name = std::string(row.title) + " #" + std::to_string(id);
        setup.kind = row.kind;
        setup.seats = row.seats;
        setup.bots = std::min(bots, row.seats - 1);
        setup.smallBlind = row.smallBlind;
        setup.bigBlind = row.bigBlind;
        setup.ante = row.ante;
        setup.bringIn = row.bringIn;
        setup.lowBet = row.lowBet;
        setup.highBet = row.highBet;
        setup.buyIn = row.buyIn;
        return setup;
    }
    throw tvl::base::ELogicError(CStringUtf8("testroom: unknown table kind ") + kindName.c_str());
}

std::int32_t CTableSetup::gameType() const {
    if (kind == ETableKind::ChinesePoker) return CDealerTable::kChineseGameType;
    return kind == ETableKind::NoLimitHoldem ? 'H' : kind == ETableKind::PotLimitOmaha ? 'O' : 'S';
}

std::int32_t CTableSetup::potType() const {
    return kind == ETableKind::NoLimitHoldem ? 'U' : kind == ETableKind::PotLimitOmaha ? 'P' : 'F';
}

CDealerTable::CDealerTable(const CTableSetup& setup, std::uint64_t seed, const CDealerTiming& timing,
                           std::function<std::uint32_t()> nextGameId)
    : m_setup(setup),
      m_timing(timing),
      m_nextGameId(std::move(nextGameId)),
      m_deckRandom(seed * 1000003u + setup.id),
      m_botRandom(seed * 7919u + setup.id * 31u + 1u),
      m_seats(setup.seats) {
    tidySeats();
    m_seatingChanged = true;
    m_current.state = buildState();
    m_current.open.assign(m_seats.size(), {});
}

// --- seating ------------------------------------------------------------------

std::string CDealerTable::sitDown(std::uint32_t playerId, const std::string& nick, std::int32_t seat,
                                  std::int64_t cash, std::int64_t nowMs) {
    if (playerId == 0) return "no player";
    if (seatOf(playerId) >= 0) return "already seated at this table";
    if (cash <= 0) return "no chips to sit down with";
    if (seat < 0) {
        for (std::size_t i = 0; i < m_seats.size() && seat < 0; ++i)
            if (!occupied(i)) seat = static_cast<std::int32_t>(i);
        if (seat < 0) return "the table is full";
    }
    if (static_cast<std::size_t>(seat) >= m_seats.size()) return "no such seat";
    if (occupied(static_cast<std::size_t>(seat))) return "the seat is taken";
    CSeat& s = m_seats[static_cast<std::size_t>(seat)];
    s = CSeat();
    s.playerId = playerId;
    s.nick = nick;
    s.stack = cash;
    m_seatingChanged = true;
    publish();
    if (m_phase == kWaiting) tick(nowMs);
    return std::string();
}

std::string CDealerTable::addCash(std::uint32_t playerId, std::int64_t cash) {
    const std::int32_t at = seatOf(playerId);
    if (at < 0) return "not seated at this table";
    if (cash <= 0) return "no money to add";
    CSeat& s = m_seats[static_cast<std::size_t>(at)];
    if (m_phase == kBetting && s.dealt && !s.folded) return "the seat is in a hand";
    s.stack += cash;
    publish();
    return std::string();
}

void CDealerTable::standUp(std::uint32_t playerId, std::int64_t nowMs) {
    const std::int32_t at = seatOf(playerId);
    if (at < 0) return;
    const std::size_t i = static_cast<std::size_t>(at);
    CSeat& s = m_seats[i];
    if (m_phase == kBetting && s.dealt && !s.folded) {
        s.leaving = true;
        if (m_active == i) {
            apply(i, PLAY_FOLD, 0, false, nowMs);
        } else {
            s.folded = true;
            event(CAnimationEvent::AT_PLAYER_ACTION, i, PLAY_FOLD);
            if (countIn() <= 1) {
                finishUncontested(nowMs);
            } else {
                publish();
            }
        }
        return;
    }
    if (m_phase == kBetting && s.dealt) {
        s.leaving = true;  // its chips in the pot stay until the hand ends
        return;
    }
    s = CSeat();
    m_seatingChanged = true;
    publish();
}

bool CDealerTable::setAway(std::uint32_t playerId, bool away, std::int64_t nowMs) {
    const std::int32_t at = seatOf(playerId);
    if (at < 0) return false;
    CSeat& s = m_seats[static_cast<std::size_t>(at)];
    s.sitOutNext = false;
    if (s.away == away) return true;
    s.away = away;
    publish();
    if (m_phase == kBetting && away && m_active == static_cast<std::size_t>(at)) tick(nowMs);
    if (m_phase == kWaiting) tick(nowMs);
    return true;
}

bool CDealerTable::sitOutNextHand(std::uint32_t playerId, bool sitOut, std::int64_t nowMs) {
    const std::int32_t at = seatOf(playerId);
    if (at < 0) return false;
    if (sitOut && m_phase != kBetting) return setAway(playerId, true, nowMs);
    m_seats[static_cast<std::size_t>(at)].sitOutNext = sitOut;
    return true;
}

std::int32_t CDealerTable::seatOf(std::uint32_t playerId) const {
    for (std::size_t i = 0; i < m_seats.size(); ++i)
        if (m_seats[i].playerId == playerId && playerId != 0) return static_cast<std::int32_t>(i);
    return -1;
}

std::int32_t CDealerTable::firstFreeSeat() const {
    for (std::size_t i = 0; i < m_seats.size(); ++i)
        if (m_seats[i].playerId == 0) return static_cast<std::int32_t>(i);
    return -1;
}

// Bots fill the table up to their number; a busted bot leaves. True when a
// seat changed.
bool CDealerTable::tidySeats() {
    std::uint32_t bots = 0;
    bool changed = false;
    for (std::size_t i = 0; i < m_seats.size(); ++i) {
        CSeat& s = m_seats[i];
        if (!occupied(i)) continue;
        if (s.leaving || (s.bot && s.stack <= 0)) {
            s = CSeat();
            changed = true;
            continue;
        }
        bots += s.bot ? 1 : 0;
    }
    if (m_botsMade == 0 || m_timing.refillBots) {
        for (std::size_t i = 0; i < m_seats.size() && bots < m_setup.bots; ++i) {
            if (occupied(i)) continue;
            // The first seat, and a seat a script names for the player, are
            // kept for a player.
            if (i == 0 || static_cast<std::int32_t>(i) == m_setup.playerSeat) continue;
            CSeat& s = m_seats[i];
            s = CSeat();
            ++m_botsMade;
            s.playerId = 900000000u + m_setup.id * 1000u + m_botsMade;
            s.nick = "Bot" + std::to_string(m_setup.id) + "_" + std::to_string(m_botsMade);
            s.stack = m_setup.buyIn;
            s.bot = true;
            ++bots;
            changed = true;
        }
    }
    m_seatingChanged = m_seatingChanged || changed;
    return changed;
}

bool CDealerTable::canAct(std::size_t i) const {
    const CSeat& s = m_seats[i];
    return s.dealt && !s.folded && !s.allIn;
}

std::size_t CDealerTable::countIn() const {
    std::size_t n = 0;
    for (const CSeat& s : m_seats) n += (s.dealt && !s.folded) ? 1 : 0;
    return n;
}

std::size_t CDealerTable::countCanAct() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < m_seats.size(); ++i) n += canAct(i) ? 1 : 0;
    return n;
}

std::size_t CDealerTable::eligibleCount() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < m_seats.size(); ++i)
        n += (occupied(i) && m_seats[i].stack > 0 && !m_seats[i].away) ? 1 : 0;
    return n;
}

std::size_t CDealerTable::nextSeat(std::size_t from, const std::function<bool(std::size_t)>& test) const {
    const std::size_t n = m_seats.size();
    for (std::size_t k = 1; k <= n; ++k) {
        const std::size_t i = ((from == kNone ? n - 1 : from) + k) % n;
        if (test(i)) return i;
    }
    return kNone;
}

// --- the hand -----------------------------------------------------------------

void CDealerTable::tick(std::int64_t nowMs) {
    switch (m_phase) {
        case kWaiting:
        case kPause: {
            if (m_phase == kPause && nowMs < m_until) return;
            m_phase = kWaiting;
            bool changed = tidySeats();
            // Who asked to sit out at the next hand is away from now on.
            for (CSeat& s : m_seats)
                if (s.sitOutNext) {
                    s.sitOutNext = false;
                    s.away = changed = true;
                }
            if (eligibleCount() >= 2) {
                startHand(nowMs);
            } else if (changed) {
                publish();
            }
            return;
        }
        case kBetting:
            if (m_setup.kind == ETableKind::ChinesePoker) {
                tickChinese(nowMs);
                return;
            }
            if (m_active == kNone) return;
            if (m_seats[m_active].bot) {
                // Bots whose time has come move one after the other.
                while (m_phase == kBetting && m_active != kNone && m_seats[m_active].bot && nowMs >= m_botAt)
                    botMove(m_active, nowMs);
            } else if (nowMs >= m_until || m_seats[m_active].away) {
                const CBounds b = bounds(m_active);
                apply(m_active, b.canCheck ? PLAY_CHECK : PLAY_FOLD, 0, true, nowMs);
            }
            return;
    }
}

void CDealerTable::startHand(std::int64_t nowMs) {
    if (m_setup.kind == ETableKind::ChinesePoker) {
        startChineseHand(nowMs);
        return;
    }
    m_gameId = m_nextGameId();
    m_hand = CHandRecord();
    m_hand.gameId = m_gameId;
    m_hand.won.assign(m_seats.size(), 0);
    m_board.clear();
    m_pot = 0;
    m_sidePots.assign(1, 0);
    m_round = 0;
    m_currentBet = 0;
    m_bets = 0;
    m_lastRaise = m_setup.kind == ETableKind::FixedLimitStud ? m_setup.lowBet : m_setup.bigBlind;
    m_tableState = 1;
    m_phase = kBetting;
    m_active = kNone;
    m_smallBlindSeat = m_bigBlindSeat = kNone;
    for (std::size_t i = 0; i < m_seats.size(); ++i) {
        CSeat& s = m_seats[i];
        s.dealt = occupied(i) && s.stack > 0 && !s.away;
        s.folded = s.allIn = s.acted = s.shown = false;
        s.bet = s.total = 0;
        s.cards.clear();
        s.open.clear();
        s.combination.clear();
    }
    // A seeded shuffle of its own (Fisher-Yates), the same on every platform.
    m_deck.resize(52);
    for (int c = 0; c < 52; ++c) m_deck[static_cast<std::size_t>(c)] = c;
    for (std::size_t i = m_deck.size() - 1; i > 0; --i) {
        const std::size_t j = static_cast<std::size_t>(m_deckRandom() % (i + 1));
        std::swap(m_deck[i], m_deck[j]);
    }
    m_deckAt = 0;

    const auto dealtTest = [this](std::size_t i) { return m_seats[i].dealt; };
    m_dealer = nextSeat(m_dealer, dealtTest);
    event(CAnimationEvent::AT_CHANGE_DEALER, m_dealer);

    auto post = [&](std::size_t seat, std::int32_t action, std::int64_t amount) {
        CSeat& s = m_seats[seat];
        const std::int64_t paid = std::min(amount, s.stack);
        s.stack -= paid;
        s.bet += paid;
        s.total += paid;
        if (s.stack == 0) s.allIn = true;
        event(CAnimationEvent::AT_PLAYER_ACTION, seat, action, paid);
        event(CAnimationEvent::AT_CHANGE_BET, seat, 0, paid);
        return paid;
    };

    if (m_setup.kind == ETableKind::FixedLimitStud) {
        for (std::size_t k = 1; k <= m_seats.size(); ++k) {
            const std::size_t i = (m_dealer + k) % m_seats.size();
            if (!m_seats[i].dealt) continue;
            CSeat& s = m_seats[i];
            const std::int64_t paid = std::min(m_setup.ante, s.stack);
            s.stack -= paid;
            s.total += paid;
            m_pot += paid;
            if (s.stack == 0) s.allIn = true;
            event(CAnimationEvent::AT_PLAYER_ACTION, i, PLAY_ANTE, paid);
            event(CAnimationEvent::AT_CHANGE_ANTE, i, 0, paid);
        }
        event(CAnimationEvent::AT_ANTE_TO_POT, kNone);
        m_sidePots[0] = m_pot;
        for (std::size_t round = 0; round < 3; ++round)
            for (std::size_t k = 1; k <= m_seats.size(); ++k) {
                const std::size_t i = (m_dealer + k) % m_seats.size();
                if (m_seats[i].dealt) dealCard(i, round == 2);
            }
        const std::size_t bringer = studFirst(true);
        const std::int64_t paid = post(bringer, PLAY_BRING_IN, m_setup.bringIn);
        m_currentBet = paid;
        m_seats[bringer].acted = true;
        const std::size_t first = nextSeat(bringer, [this](std::size_t i) {
            return canAct(i) && (!m_seats[i].acted || m_seats[i].bet < m_currentBet);
        });
        if (first == kNone) {
            publish();
            endRound(nowMs);
            return;
        }
        setActive(first, nowMs);
    } else {
        const std::size_t players = std::count_if(m_seats.begin(), m_seats.end(), [](const CSeat& s) { return s.dealt; });
        m_smallBlindSeat = players == 2 ? m_dealer : nextSeat(m_dealer, dealtTest);
        m_bigBlindSeat = nextSeat(m_smallBlindSeat, dealtTest);
        post(m_smallBlindSeat, PLAY_SMALL_BLIND, m_setup.smallBlind);
        const std::int64_t big = post(m_bigBlindSeat, PLAY_BIG_BLIND, m_setup.bigBlind);
        m_currentBet = std::max(big, m_seats[m_smallBlindSeat].bet);
        m_currentBet = std::max(m_currentBet, m_setup.bigBlind);
        const std::size_t cards = holeCards(m_setup.kind);
        for (std::size_t round = 0; round < cards; ++round)
            for (std::size_t k = 1; k <= m_seats.size(); ++k) {
                const std::size_t i = (m_dealer + k) % m_seats.size();
                if (m_seats[i].dealt) dealCard(i, false);
            }
        const std::size_t first = nextSeat(m_bigBlindSeat, [this](std::size_t i) {
            return canAct(i) && (!m_seats[i].acted || m_seats[i].bet < m_currentBet);
        });
        if (first == kNone || (countCanAct() <= 1 && m_seats[first].bet >= m_currentBet)) {
            publish();
            endRound(nowMs);
            return;
        }
        setActive(first, nowMs);
    }
    publish();
}

void CDealerTable::dealCard(std::size_t seat, bool open) {
    CSeat& s = m_seats[seat];
    s.cards.push_back(m_deck[m_deckAt++]);
    s.open.push_back(open);
    event(CAnimationEvent::AT_CARD_TO_PLAYER, seat);
}

void CDealerTable::dealBoard(std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
        m_board.push_back(m_deck[m_deckAt++]);
        event(CAnimationEvent::AT_CARD_TO_TABLE, kNone);
    }
}

void CDealerTable::setActive(std::size_t seat, std::int64_t nowMs) {
    m_active = seat;
    if (seat == kNone) return;
    m_until = nowMs + m_timing.actionClockMs;
    m_botAt = nowMs + m_timing.botDelayMs;
    event(CAnimationEvent::AT_CHANGE_ACTIVE, seat);
}

std::int64_t CDealerTable::fixedSize() const { return m_round < 2 ? m_setup.lowBet : m_setup.highBet; }

CDealerTable::CBounds CDealerTable::bounds(std::size_t seat) const {
    CBounds b;
    const CSeat& s = m_seats[seat];
    b.toCall = std::max<std::int64_t>(0, m_currentBet - s.bet);
    b.canCheck = b.toCall == 0;
    b.canCall = b.toCall > 0;
    const std::int64_t all = s.bet + s.stack;
    if (s.stack <= b.toCall) return b;  // a call is all it can do
    if (m_setup.kind == ETableKind::FixedLimitStud) {
        if (m_bets >= 4) return b;
        const bool completion = m_round == 0 && m_currentBet < m_setup.lowBet;
        b.minTo = b.maxTo = completion ? m_setup.lowBet : m_currentBet + fixedSize();
    } else {
        // The smallest opening bet is the bet step the game state announces,
        // which the client offers as its least bet.
        b.minTo = m_currentBet == 0 ? stepFunds() : m_currentBet + std::max(m_lastRaise, m_setup.bigBlind);
        b.maxTo = all;
        if (m_setup.kind == ETableKind::PotLimitOmaha) {
            std::int64_t pot = m_pot;
            for (const CSeat& other : m_seats) pot += other.bet;
            b.maxTo = std::min(all, m_currentBet + pot + b.toCall);
        }
    }
    b.minTo = std::min(b.minTo, all);
    b.maxTo = std::min(std::max(b.maxTo, b.minTo), all);
    (m_currentBet == 0 ? b.canBet : b.canRaise) = true;
    return b;
}

std::string CDealerTable::play(std::uint32_t playerId, std::int32_t action, std::int64_t funds, std::int64_t nowMs) {
    const std::int32_t at = seatOf(playerId);
    if (at < 0) return "not seated at this table";
    if (m_setup.kind == ETableKind::ChinesePoker) return playCards(playerId, action, {}, nowMs);
    if (m_phase != kBetting || m_active != static_cast<std::size_t>(at)) return "not your turn";
    return apply(static_cast<std::size_t>(at), action, funds, false, nowMs);
}

std::int64_t CDealerTable::stepFunds() const {
    return m_setup.kind == ETableKind::FixedLimitStud ? m_setup.lowBet / 2 : m_setup.smallBlind;
}

// Amounts on the wire are what the seat adds to its bet of the round: the
// funds of a play request, and the call, smallest and largest raise of the
// game state. Inside, the dealer counts in round totals.
std::string CDealerTable::apply(std::size_t seat, std::int32_t action, std::int64_t funds, bool timedOut,
                                std::int64_t nowMs) {
    CSeat& s = m_seats[seat];
    const CBounds b = bounds(seat);
    const char* mark = timedOut ? "TO" : nullptr;
    switch (action) {
        case PLAY_FOLD:
            s.folded = true;
            event(CAnimationEvent::AT_PLAYER_ACTION, seat, PLAY_FOLD, 0, 0, mark);
            break;
        case PLAY_CHECK:
            if (!b.canCheck) return "check is not allowed: there is a bet to call";
            event(CAnimationEvent::AT_PLAYER_ACTION, seat, PLAY_CHECK, 0, 0, mark);
            break;
        case PLAY_CALL: {
            if (!b.canCall) return "call is not allowed: there is no bet";
            const std::int64_t paid = std::min(b.toCall, s.stack);
            s.stack -= paid;
            s.bet += paid;
            s.total += paid;
            if (s.stack == 0) s.allIn = true;
            event(CAnimationEvent::AT_PLAYER_ACTION, seat, PLAY_CALL, paid);
            event(CAnimationEvent::AT_CHANGE_BET, seat, 0, paid);
            break;
        }
        case PLAY_BET:
        case PLAY_RAISE: {
            if (action == PLAY_BET ? !b.canBet : !b.canRaise)
                return action == PLAY_BET ? "bet is not allowed" : "raise is not allowed";
            const std::int64_t all = s.bet + s.stack;
            // A fixed-limit bet or raise may come without an amount (the
            // client's funds are then its round bet taken from nothing): it
            // is the table's fixed size.
            std::int64_t to = s.bet + funds;
            if (m_setup.kind == ETableKind::FixedLimitStud && funds <= 0) to = b.minTo;
            if (to < b.minTo || to > b.maxTo) {
                if (to != all || all <= m_currentBet || to > b.maxTo)
                    return "amount " + std::to_string(funds) + " outside " + std::to_string(b.minTo - s.bet) + ".." +
                           std::to_string(b.maxTo - s.bet);
            }
            const std::int64_t added = to - s.bet;
            const std::int64_t raise = to - m_currentBet;
            if (raise >= m_lastRaise) m_lastRaise = raise;
            m_currentBet = to;
            ++m_bets;
            s.stack -= added;
            s.bet = to;
            s.total += added;
            if (s.stack == 0) s.allIn = true;
            event(CAnimationEvent::AT_PLAYER_ACTION, seat, action, added);
            event(CAnimationEvent::AT_CHANGE_BET, seat, 0, added);
            break;
        }
        default:
            return "action " + std::to_string(action) + " is not a betting action";
    }
    s.acted = true;
    afterAction(seat, nowMs);
    return std::string();
}

void CDealerTable::afterAction(std::size_t seat, std::int64_t nowMs) {
    if (countIn() <= 1) {
        m_active = kNone;
        finishUncontested(nowMs);
        return;
    }
    const std::size_t next = nextSeat(seat, [this](std::size_t i) {
        return canAct(i) && (!m_seats[i].acted || m_seats[i].bet < m_currentBet);
    });
    if (next == kNone) {
        m_active = kNone;
        publish();
        endRound(nowMs);
        return;
    }
    setActive(next, nowMs);
    publish();
}

bool CDealerTable::moreStreets() const {
    return m_setup.kind == ETableKind::FixedLimitStud ? m_round < 4 : m_round < 3;
}

void CDealerTable::collectBets() {
    bool any = false;
    for (CSeat& s : m_seats) {
        any = any || s.bet != 0;
        m_pot += s.bet;
        s.bet = 0;
        s.acted = false;
    }
    if (any) event(CAnimationEvent::AT_BETS_TO_POT, kNone);
    m_sidePots.assign(1, m_pot);
    m_currentBet = 0;
    m_bets = 0;
    m_lastRaise = m_setup.kind == ETableKind::FixedLimitStud ? fixedSize() : m_setup.bigBlind;
}

void CDealerTable::dealStreet() {
    ++m_round;
    if (m_setup.kind == ETableKind::FixedLimitStud) {
        for (std::size_t k = 1; k <= m_seats.size(); ++k) {
            const std::size_t i = (m_dealer + k) % m_seats.size();
            if (m_seats[i].dealt && !m_seats[i].folded) dealCard(i, m_round < 4);
        }
        m_lastRaise = fixedSize();
    } else {
        dealBoard(m_round == 1 ? 3 : 1);
    }
}

void CDealerTable::endRound(std::int64_t nowMs) {
    collectBets();
    // With one player or none left to act, the cards are run out.
    while (moreStreets() && countCanAct() <= 1) {
        dealStreet();
        publish();
    }
    if (!moreStreets()) {
        showdown(nowMs);
        return;
    }
    dealStreet();
    std::size_t first;
    if (m_setup.kind == ETableKind::FixedLimitStud) {
        first = studFirst(false);
    } else {
        first = nextSeat(m_dealer, [this](std::size_t i) { return canAct(i); });
    }
    setActive(first, nowMs);
    publish();
}

// Stud: the bring-in is the lowest up card (suits c, d, h, s from low to
// high); later streets open with the best showing hand.
std::size_t CDealerTable::studFirst(bool bringIn) const {
    std::size_t best = kNone;
    std::vector<int> bestKey;
    for (std::size_t i = 0; i < m_seats.size(); ++i) {
        const CSeat& s = m_seats[i];
        if (!s.dealt || s.folded || (!bringIn && s.allIn)) continue;
        std::vector<int> key;
        if (bringIn) {
            key.push_back(-s.cards[2]);
        } else {
            std::map<int, int> counts;
            std::vector<int> up;
            for (std::size_t c = 0; c < s.cards.size(); ++c)
                if (s.open[c]) {
                    ++counts[rankOf(s.cards[c])];
                    up.push_back(s.cards[c]);
                }
            std::vector<std::pair<int, int>> groups;
            for (const auto& kv : counts) groups.emplace_back(kv.second, kv.first);
            std::sort(groups.rbegin(), groups.rend());
            for (const auto& g : groups) {
                key.push_back(g.first);
                key.push_back(g.second);
            }
            std::sort(up.rbegin(), up.rend());
            key.insert(key.end(), up.begin(), up.end());
        }
        if (best == kNone || key > bestKey) {
            best = i;
            bestKey = key;
        }
    }
    return best;
}

void CDealerTable::finishUncontested(std::int64_t nowMs) {
    collectBets();
    std::size_t winner = kNone;
    for (std::size_t i = 0; i < m_seats.size(); ++i)
        if (m_seats[i].dealt && !m_seats[i].folded) winner = i;
    if (winner != kNone) {
        const std::int64_t amount = m_pot;
        event(CAnimationEvent::AT_POT_TO_PLAYER, winner, 0, amount);
        m_pot = 0;
        m_sidePots.assign(1, 0);
        m_seats[winner].stack += amount;
        m_hand.won[winner] += amount;
        event(CAnimationEvent::AT_POT_TO_CASH, winner, 0, amount, amount);
    }
    endHand(nowMs);
}

void CDealerTable::showdown(std::int64_t nowMs) {
    m_tableState = 2;
    m_active = kNone;
    const CGameParameters rules(static_cast<std::uint32_t>(m_setup.gameType()),
                                static_cast<std::uint32_t>(m_setup.potType()));
    std::vector<std::size_t> contenders;
    std::vector<CCombination> hands(m_seats.size());
    for (std::size_t i = 0; i < m_seats.size(); ++i) {
        CSeat& s = m_seats[i];
        if (!s.dealt || s.folded) continue;
        contenders.push_back(i);
        CEvaluationInput input(static_cast<std::uint32_t>(m_setup.gameType()), s.cards, m_board,
                               rules.m_maxHoleCardsUsed, rules.m_maxBoardCardsUsed, 0);
        hands[i] = findBestHigh(input);
        s.shown = true;
        s.combination = hands[i].getDescription().c_str();
        event(CAnimationEvent::AT_PLAYER_ACTION, i, PLAY_SHOW_CARDS);
    }
    // The pots, layer by layer of what the players still in put in; chips of
    // folded players above the last layer join the last pot.
    std::vector<std::int64_t> levels;
    for (std::size_t i : contenders) levels.push_back(m_seats[i].total);
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    struct CPot {
        std::int64_t amount = 0;
        std::vector<std::size_t> eligible;
    };
    std::vector<CPot> pots;
    std::int64_t previous = 0;
    for (std::size_t l = 0; l < levels.size(); ++l) {
        CPot pot;
        const bool last = l + 1 == levels.size();
        for (const CSeat& s : m_seats) {
            const std::int64_t top = last ? s.total : std::min(s.total, levels[l]);
            pot.amount += std::max<std::int64_t>(0, top - std::min(s.total, previous));
        }
        for (std::size_t i : contenders)
            if (m_seats[i].total >= levels[l]) pot.eligible.push_back(i);
        previous = levels[l];
        if (pot.amount > 0) pots.push_back(pot);
    }
    m_sidePots.clear();
    for (const CPot& pot : pots) m_sidePots.push_back(pot.amount);
    if (m_sidePots.empty()) m_sidePots.push_back(0);
    m_hand.showdown = true;
    publish();

    // The award.
    m_tableState = 3;
    std::vector<std::int64_t> won(m_seats.size(), 0);
    for (std::size_t p = 0; p < pots.size(); ++p) {
        const CPot& pot = pots[p];
        std::vector<std::size_t> winners;
        for (std::size_t i : pot.eligible) {
            if (winners.empty()) {
                winners.push_back(i);
                continue;
            }
            const int order = CCombination::compare(hands[i], hands[winners.front()]);
            if (order > 0) winners.assign(1, i);
            else if (order == 0) winners.push_back(i);
        }
        // Odd chips go one by one from the first winner left of the button.
        std::sort(winners.begin(), winners.end(), [this](std::size_t a, std::size_t b) {
            const std::size_t n = m_seats.size();
            return (a + n - m_dealer - 1) % n < (b + n - m_dealer - 1) % n;
        });
        const std::int64_t share = pot.amount / static_cast<std::int64_t>(winners.size());
        std::int64_t odd = pot.amount % static_cast<std::int64_t>(winners.size());
        for (std::size_t w : winners) {
            const std::int64_t amount = share + (odd-- > 0 ? 1 : 0);
            won[w] += amount;
            event(CAnimationEvent::AT_POT_TO_PLAYER, w, static_cast<std::int32_t>(p), amount);
            if (pot.eligible.size() > 1) event(CAnimationEvent::AT_PLAYER_WIN, w, static_cast<std::int32_t>(p), amount);
            if (pot.eligible.size() > 1 &&
                std::find(m_hand.showdownWinners.begin(), m_hand.showdownWinners.end(), m_seats[w].playerId) ==
                    m_hand.showdownWinners.end())
                m_hand.showdownWinners.push_back(m_seats[w].playerId);
        }
    }
    for (std::size_t i = 0; i < m_seats.size(); ++i) {
        if (won[i] == 0) continue;
        m_seats[i].stack += won[i];
        m_hand.won[i] += won[i];
        event(CAnimationEvent::AT_POT_TO_CASH, i, 0, won[i], won[i]);
    }
    m_pot = 0;
    m_sidePots.assign(m_sidePots.size(), 0);
    endHand(nowMs);
}

void CDealerTable::endHand(std::int64_t nowMs) {
    m_tableState = 3;
    m_active = kNone;
    m_phase = kPause;
    m_until = nowMs + m_timing.handPauseMs;
    ++m_handsPlayed;
    m_finished.push_back(m_hand);
    publish();
}

// --- bots -------------------------------------------------------------------------

// 0 weak, 1 fair, 2 strong: the seat's best hand so far.
int CDealerTable::strength(std::size_t seat) const {
    const CSeat& s = m_seats[seat];
    if (m_setup.kind != ETableKind::FixedLimitStud && m_board.empty()) {
        const int a = rankOf(s.cards[0]), b = rankOf(s.cards[1]);
        if (a == b) return a >= 7 ? 2 : 1;
        return std::max(a, b) >= 11 ? 1 : 0;
    }
    if (s.cards.size() + m_board.size() < 5) {
        std::map<int, int> counts;
        for (int c : s.cards) ++counts[rankOf(c)];
        for (const auto& kv : counts)
            if (kv.second >= 2) return kv.first >= 8 ? 2 : 1;
        return 0;
    }
    const CGameParameters rules(static_cast<std::uint32_t>(m_setup.gameType()),
                                static_cast<std::uint32_t>(m_setup.potType()));
    CEvaluationInput input(static_cast<std::uint32_t>(m_setup.gameType()), s.cards, m_board, rules.m_maxHoleCardsUsed,
                           rules.m_maxBoardCardsUsed, 0);
    const int kind = findBestHigh(input).m_kind;
    return kind >= 2 ? 2 : kind == 1 ? 1 : 0;
}

void CDealerTable::botMove(std::size_t seat, std::int64_t nowMs) {
    const CBounds b = bounds(seat);
    const int power = strength(seat);
    const std::uint64_t roll = m_botRandom() % 100;
    const CSeat& s = m_seats[seat];
    std::int32_t action = b.canCheck ? PLAY_CHECK : PLAY_CALL;
    std::int64_t funds = 0;
    if (power == 2 && (b.canBet || b.canRaise) && roll < 60) {
        action = b.canBet ? PLAY_BET : PLAY_RAISE;
        funds = (roll < 8 ? b.maxTo : b.minTo) - s.bet;
    } else if (power == 0 && b.canCall && b.toCall * 4 > s.stack && roll < 70) {
        action = PLAY_FOLD;
    } else if (power == 0 && b.canCall && roll < 15) {
        action = PLAY_FOLD;
    }
    if (!apply(seat, action, funds, false, nowMs).empty())
        apply(seat, b.canCheck ? PLAY_CHECK : PLAY_FOLD, 0, false, nowMs);
}

// --- what goes out ----------------------------------------------------------------

void CDealerTable::event(std::int32_t type, std::size_t seat, std::int32_t action, std::int64_t funds,
                         std::int64_t extraFunds, const char* mark) {
    CAnimationEvent e(type);
    e.seatIdx = seat;
    e.action = action;
    e.funds = funds;
    e.extraFunds = extraFunds;
    if (mark) e.highCMnemoU = CStringUtf8(mark);
    m_events.push_back(e);
}

void CDealerTable::publish() {
    CDealerUpdate update;
    update.state = buildState();
    update.events.swap(m_events);
    for (const CSeat& s : m_seats) {
        std::vector<bool> open = s.open;
        if (s.shown) open.assign(open.size(), true);
        update.open.push_back(open);
    }
    m_current = update;
    if (m_gameId != 0) m_updates.push_back(std::move(update));
}

CClientGameState CDealerTable::buildState() const {
    CClientGameState state(m_seats.size());
    state.tableId = m_setup.id;
    state.gameId = m_gameId;
    state.gameType = m_setup.gameType();
    state.potType = m_setup.potType();
    state.tableState = m_tableState;
    state.roundN = m_round;
    state.dealerIdx = m_dealer;
    state.activeIdx = m_active;
    state.SBIdx = m_smallBlindSeat;
    state.BBIdx = m_bigBlindSeat;
    state.stepFunds = stepFunds();
    state.maxBet = m_currentBet;
    state.desk.m_boardCards = m_board;
    state.desk.m_pot = m_pot;
    state.sidePots = m_sidePots;
    state.seatRakes.assign(m_seats.size(), 0);
    state.secSitOut = m_timing.sitOutSeconds;
    if (m_active != kNone) {
        const std::uint32_t clock = static_cast<std::uint32_t>((m_timing.actionClockMs + 999) / 1000);
        state.secPerMove = clock;
        state.secRemains = clock;
        const CBounds b = bounds(m_active);
        state.availableActions.insert(PLAY_FOLD);
        if (b.canCheck) state.availableActions.insert(PLAY_CHECK);
        if (b.canCall) state.availableActions.insert(PLAY_CALL);
        if (b.canBet) state.availableActions.insert(PLAY_BET);
        if (b.canRaise) state.availableActions.insert(PLAY_RAISE);
        state.callFunds = std::min(b.toCall, m_seats[m_active].stack);
        const std::int64_t roundBet = m_seats[m_active].bet;
        state.minRaiseFunds = b.minTo - roundBet;
        state.maxRaiseFunds = b.maxTo - roundBet;
    }
    for (std::size_t i = 0; i < m_seats.size(); ++i) {
        const CSeat& s = m_seats[i];
        CClientSeat& seat = state.seats[i];
        if (!occupied(i)) continue;
        seat.playerId = s.playerId;
        seat.nick = CStringUtf8(s.nick.c_str());
        seat.displayName = seat.nick;
        seat.stack = s.stack;
        seat.bet = s.bet;
        seat.setCards(CCardsSet(s.cards));
        seat.status = SEAT_CHANGED;
        if (s.dealt) seat.status |= SEAT_DEALT;
        if (s.folded) seat.status |= SEAT_FOLDED;
        if (s.away) {
            // The room's seats go away only when their players ask: sat out.
            seat.status |= SEAT_AWAY;
            seat.status2 |= SEAT2_A;
        }
        seat.moneyType = 'R';
        // A shown hand carries its name; no other seat's name leaves the room.
        if (s.shown && !s.combination.empty()) seat.setHighCombinationName(0, CStringUtf8(s.combination.c_str()));
    }
    if (m_setup.kind == ETableKind::ChinesePoker) addChineseState(state);
    return state;
}

std::vector<CDealerUpdate> CDealerTable::takeUpdates() {
    std::vector<CDealerUpdate> out;
    out.swap(m_updates);
    return out;
}

bool CDealerTable::takeSeatingChanged() {
    const bool changed = m_seatingChanged;
    m_seatingChanged = false;
    return changed;
}

std::vector<CHandRecord> CDealerTable::takeFinishedHands() {
    std::vector<CHandRecord> out;
    out.swap(m_finished);
    return out;
}

CTableInfo CDealerTable::tableInfo() const {
    CTableInfo info;
    info.tableId = m_setup.id;
    info.name = CStringUtf8(m_setup.name.c_str());
    info.GT = m_setup.gameType();
    info.PType = m_setup.potType();
    info.MT = 'R';
    info.seats = m_seats.size();
    info.blindsSmall = m_setup.kind == ETableKind::FixedLimitStud ? m_setup.lowBet : m_setup.smallBlind;
    info.blindsBig = m_setup.kind == ETableKind::FixedLimitStud ? m_setup.highBet : m_setup.bigBlind;
    info.ante = m_setup.ante;
    info.tableFlags = m_setup.tableFlags;
    info.runItTwiceMode = m_setup.runItTwiceMode;
    info.minBuyinAmount = m_setup.buyIn / 5;
    info.maxBuyinAmount = m_setup.buyIn * 2;
    std::int64_t low = 0, high = 0, sum = 0;
    std::uint64_t n = 0;
    for (std::size_t i = 0; i < m_seats.size(); ++i) {
        if (!occupied(i)) continue;
        const std::int64_t stack = m_seats[i].stack + m_seats[i].bet;
        low = n == 0 ? stack : std::min(low, stack);
        high = n == 0 ? stack : std::max(high, stack);
        sum += stack;
        ++n;
    }
    info.plrs = n;
    info.cash1 = low;
    info.cash2 = high;
    info.cash3 = n == 0 ? 0 : sum / static_cast<std::int64_t>(n);
    info.tableState = static_cast<std::uint32_t>(m_tableState);
    info.secPerMove = static_cast<std::uint32_t>((m_timing.actionClockMs + 999) / 1000);
    return info;
}

std::vector<CTablePlayerInfo> CDealerTable::players() const {
    std::vector<CTablePlayerInfo> out;
    for (std::size_t i = 0; i < m_seats.size(); ++i) {
        if (!occupied(i)) continue;
        CTablePlayerInfo p;
        p.playerId = m_seats[i].playerId;
        p.playerNick = CStringUtf8(m_seats[i].nick.c_str());
        p.displayName = p.playerNick;
        p.cash = m_seats[i].stack;
        p.seatIdx = i;
        out.push_back(p);
    }
    return out;
}

std::int64_t CDealerTable::chipsOnTable() const {
    std::int64_t sum = m_pot;
    for (const CSeat& s : m_seats) sum += s.stack + s.bet;
    return sum;
}

CClientGameState viewOf(const CDealerUpdate& update, std::uint32_t viewerId) {
    CClientGameState state = update.state;
    state.clientIdx = CClientGameStateBase::NO_SEAT;
    for (std::size_t i = 0; i < state.seats.size(); ++i) {
        CClientSeat& seat = state.seats[i];
        if (seat.playerId == viewerId && viewerId != 0) {
            state.clientIdx = i;
            continue;
        }
        CCards cards = seat.cards.cards();
        for (std::size_t c = 0; c < cards.size(); ++c) {
            const bool open = i < update.open.size() && c < update.open[i].size() && update.open[i][c];
            if (!open) cards[c] = CCardsSet::HIDDEN_CARD;
        }
        // Hidden cards keep their rows (Chinese poker).
        CCardsSet hidden(cards);
        hidden.setValues(seat.cards.values());
        hidden.setSplitMode(seat.cards.getSplitMode());
        seat.setCards(hidden);
        seat.status |= SEAT_CHANGED;
    }
    if (state.activeIdx == CClientGameStateBase::NO_SEAT || state.activeIdx != state.clientIdx) {
        state.availableActions.clear();
        state.callFunds = state.minRaiseFunds = state.maxRaiseFunds = 0;
    }
    return state;
}

}  // namespace testroom
}  // namespace Poker
