// Classic Chinese poker at a test room table: thirteen cards to every seat
// at once, each player arranges them into a front row of three and middle
// and back rows of five and plays the arrangement (move 21 with its card
// indexes); bots arrange at once, a player whose clock runs out gets the
// bots' arrangement. Once every seat is ready the rows are compared pair by
// pair, one point a row (a fouled hand loses every row to a sound one), and
// the hand's points join the results of its batch of three hands.

#include <algorithm>

#include "Dealer.h"

#include "common/game/CardsSet.h"
#include "common/game/ChineseHands.h"
#include "common/game/Combination.h"
#include "common/game/GameParameters.h"
#include "common/game/HandSearch.h"
#include "common/game/Seat.h"

namespace Poker {
namespace testroom {

namespace {

constexpr std::size_t kNoChineseSeat = 255;
constexpr std::size_t kChineseCards = 13;
const std::uint64_t kRowSizes[3] = {3, 5, 5};

CCombination bestOfRow(const CGameParameters& rules, const CCards& row) {
    CEvaluationInput input(rules.m_gameType, row, CCards(), rules.m_maxHoleCardsUsed, rules.m_maxBoardCardsUsed, 0);
    return findBestHigh(input);
}

CCardsSet rowsOf(const std::vector<int>& cards) {
    CCardsSet set(cards);
    set.setValues({kRowSizes[0], kRowSizes[1], kRowSizes[2]});
    set.setSplitMode(CCardsSet::SPLIT_CHINESE);
    return set;
}

}  // namespace

std::size_t CDealerTable::nextChineseSeat() const {
    for (std::size_t i = 0; i < m_seats.size(); ++i)
        if (m_seats[i].dealt && !m_seats[i].ready && !m_seats[i].bot) return i;
    return kNoChineseSeat;
}

void CDealerTable::startChineseHand(std::int64_t nowMs) {
    // Bots alone play no hands: the batch starts with a player.
    const bool player = std::any_of(m_seats.begin(), m_seats.end(),
                                    [](const CSeat& s) { return s.playerId != 0 && !s.bot && !s.away; });
    if (!player) return;
    m_gameId = m_nextGameId();
    m_hand = CHandRecord();
    m_hand.gameId = m_gameId;
    m_hand.won.assign(m_seats.size(), 0);
    if (m_chineseHand == 0 || m_chineseHand >= kChineseBatchHands) {
        m_chineseHand = 1;
        m_chineseResults.clear();
    } else {
        ++m_chineseHand;
    }
    m_board.clear();
    m_pot = 0;
    m_sidePots.assign(1, 0);
    m_round = 1;
    m_currentBet = 0;
    m_tableState = 1;
    m_phase = kBetting;
    m_active = kNoChineseSeat;
    for (std::size_t i = 0; i < m_seats.size(); ++i) {
        CSeat& s = m_seats[i];
        s.dealt = occupied(i) && !s.away;
        s.folded = s.allIn = s.acted = s.shown = s.ready = false;
        s.bet = s.total = 0;
        s.cards.clear();
        s.open.clear();
    }
    m_deck.resize(52);
    for (int c = 0; c < 52; ++c) m_deck[static_cast<std::size_t>(c)] = c;
    for (std::size_t i = m_deck.size() - 1; i > 0; --i) {
        const std::size_t j = static_cast<std::size_t>(m_deckRandom() % (i + 1));
        std::swap(m_deck[i], m_deck[j]);
    }
    m_deckAt = 0;
    m_dealer = nextSeat(m_dealer, [this](std::size_t i) { return m_seats[i].dealt; });
    event(CAnimationEvent::AT_CHANGE_DEALER, m_dealer);
    for (std::size_t round = 0; round < kChineseCards; ++round)
        for (std::size_t i = 0; i < m_seats.size(); ++i)
            if (m_seats[i].dealt) dealCard(i, false);
    for (std::size_t i = 0; i < m_seats.size(); ++i)
        if (m_seats[i].dealt && m_seats[i].bot) arrangeChineseForBot(i);
    const std::size_t first = nextChineseSeat();
    if (first == kNoChineseSeat) {
        publish();
        settleChinese(nowMs);
        return;
    }
    setActive(first, nowMs);
    publish();
}

void CDealerTable::tickChinese(std::int64_t nowMs) {
    if (m_active == kNoChineseSeat || (nowMs < m_until && !m_seats[m_active].away)) return;
    // The clock ran out: the seat plays the bots' arrangement.
    arrangeChineseForBot(m_active);
    const std::size_t next = nextChineseSeat();
    if (next == kNoChineseSeat) {
        settleChinese(nowMs);
        return;
    }
    setActive(next, nowMs);
    publish();
}

std::string CDealerTable::playCards(std::uint32_t playerId, std::int32_t action, const std::vector<int>& cardIndexes,
                                    std::int64_t nowMs) {
    const std::int32_t at = seatOf(playerId);
    if (at < 0) return "not seated at this table";
    if (m_setup.kind != ETableKind::ChinesePoker) return play(playerId, action, 0, nowMs);
    const std::size_t seat = static_cast<std::size_t>(at);
    if (m_phase != kBetting || !m_seats[seat].dealt || m_seats[seat].ready) return "not your turn";
    if (action != kChinesePlay) return "only the play of the rows is taken here";
    const std::string why = arrangeChinese(seat, cardIndexes);
    if (!why.empty()) return why;
    event(CAnimationEvent::AT_PLAYER_ACTION, seat, kChinesePlay);
    const std::size_t next = nextChineseSeat();
    if (next == kNoChineseSeat) {
        settleChinese(nowMs);
    } else {
        setActive(next, nowMs);
        publish();
    }
    return std::string();
}

std::string CDealerTable::arrangeChinese(std::size_t seat, const std::vector<int>& indexes) {
    CSeat& s = m_seats[seat];
    std::vector<std::vector<int>> rows(1);
    std::vector<bool> used(s.cards.size(), false);
    for (const int index : indexes) {
        if (index == -1) {
            rows.emplace_back();
            continue;
        }
        if (index < 0 || static_cast<std::size_t>(index) >= s.cards.size() || used[static_cast<std::size_t>(index)])
            return "a card index is out of range or given twice";
        used[static_cast<std::size_t>(index)] = true;
        rows.back().push_back(s.cards[static_cast<std::size_t>(index)]);
    }
    if (rows.size() != 3) return "the arrangement needs three rows";
    for (std::size_t r = 0; r < 3; ++r)
        if (rows[r].size() != kRowSizes[r]) return "a row holds the wrong number of cards";
    std::vector<int> ordered;
    for (const auto& row : rows) ordered.insert(ordered.end(), row.begin(), row.end());
    s.cards = ordered;
    s.ready = true;
    return std::string();
}

void CDealerTable::arrangeChineseForBot(std::size_t seat) {
    CSeat& s = m_seats[seat];
    std::vector<int> cards = s.cards;
    std::sort(cards.begin(), cards.end());  // by rank, lowest first
    // Front: the three lowest; middle: the next five; back: the five highest.
    s.cards = cards;
    s.ready = true;
}

void CDealerTable::settleChinese(std::int64_t nowMs) {
    const CGameParameters rules(static_cast<std::uint32_t>(kChineseGameType), 'F');
    std::vector<std::size_t> players;
    for (std::size_t i = 0; i < m_seats.size(); ++i)
        if (m_seats[i].dealt && m_seats[i].ready) players.push_back(i);
    std::vector<std::int32_t> points(m_seats.size(), 0);
    for (std::size_t a = 0; a < players.size(); ++a) {
        for (std::size_t b = a + 1; b < players.size(); ++b) {
            const CCardsSet first = rowsOf(m_seats[players[a]].cards);
            const CCardsSet second = rowsOf(m_seats[players[b]].cards);
            const bool firstSound = isValidChineseHands(rules, CCards(), first);
            const bool secondSound = isValidChineseHands(rules, CCards(), second);
            for (int r = 0; r < 3; ++r) {
                int result = 0;
                if (firstSound != secondSound) {
                    result = firstSound ? 1 : -1;
                } else if (firstSound) {
                    result = CCombination::compare(bestOfRow(rules, first.getHandCards(r)),
                                                   bestOfRow(rules, second.getHandCards(r)));
                    result = result > 0 ? 1 : result < 0 ? -1 : 0;
                }
                points[players[a]] += result;
                points[players[b]] -= result;
            }
        }
    }
    CChineseHandResults results(static_cast<std::int32_t>(m_chineseHand));
    for (const std::size_t i : players) results.setPoints(m_seats[i].playerId, points[i]);
    m_chineseResults.push_back(results);
    for (const std::size_t i : players) {
        m_seats[i].shown = true;
        m_seats[i].open.assign(m_seats[i].cards.size(), true);
        m_hand.won[i] = points[i];
    }
    m_hand.showdown = true;
    m_active = kNoChineseSeat;
    m_tableState = 3;
    m_phase = kPause;
    m_until = nowMs + m_timing.handPauseMs;
    ++m_handsPlayed;
    m_finished.push_back(m_hand);
    publish();
}

void CDealerTable::addChineseState(CClientGameState& state) const {
    state.chineseBatchTotal = kChineseBatchHands;
    state.chineseBatchCurrent = m_chineseHand;
    state.handResults = m_chineseResults;
    state.availableActions.clear();
    state.callFunds = state.minRaiseFunds = state.maxRaiseFunds = state.stepFunds = 0;
    if (m_active != kNoChineseSeat) state.availableActions.insert(kChinesePlay);
    for (std::size_t i = 0; i < m_seats.size(); ++i) {
        const CSeat& s = m_seats[i];
        if (!occupied(i)) continue;
        if (s.ready) {
            state.seats[i].setCards(rowsOf(s.cards));
            state.seats[i].status |= SEAT_Y;
        }
    }
}

}  // namespace testroom
}  // namespace Poker
