#pragma once

// The dealer of one table of the test room: seats, a seeded deck, forced bets
// (blinds, or antes and the bring-in), betting rounds that wait for the
// seated players and play the bots, the action clock, all-ins with side pots,
// the showdown with the game library's evaluator and the pot awarded. It owns
// no socket: the room asks it for the updates it made (the whole state with
// every card known, the animation events that lead to it and the cards that
// every viewer may see) and cuts one view per viewer out of each.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "common/game/ChineseResults.h"
#include "common/game/ClientGameState.h"
#include "common/records/ChatMessageInfo.h"
#include "common/records/TableInfo.h"
#include "common/records/TablePlayerRecords.h"

namespace Poker {
namespace testroom {

// ChinesePoker: classic Chinese poker (game type 78), thirteen cards each,
// arranged into three rows and scored row by row in batches of hands.
enum class ETableKind { NoLimitHoldem, PotLimitOmaha, FixedLimitStud, ChinesePoker };

struct CTableSetup {
    std::uint32_t id = 0;
    std::string name;
    ETableKind kind = ETableKind::NoLimitHoldem;
    std::uint32_t seats = 6;
    std::uint32_t bots = 3;
    std::int64_t smallBlind = 0;
    std::int64_t bigBlind = 0;
    std::int64_t ante = 0;
    std::int64_t bringIn = 0;
    std::int64_t lowBet = 0;   // fixed limit: the bet of the early streets
    std::int64_t highBet = 0;  // fixed limit: the bet of the late streets
    std::int64_t buyIn = 0;    // the chips a bot or a seated-at-login player brings
    // A seat the bots leave free for a player (besides the first); -1: none.
    std::int32_t playerSeat = -1;
    // The table record's option bits (insurance 0x4000, straddle 0x20, …)
    // and run-it-twice mode ('_' none, 'P' the player chooses), as a
    // script's "table-options" line sets them.
    std::uint32_t tableFlags = 0;
    char runItTwiceMode = '_';

    // The table of a kind named in scripts: "nl6", "nl9", "plo", "stud" or
    // "chinese".
    // Throws tvl::base::ELogicError for another name.
    static CTableSetup ofKind(const std::string& kindName, std::uint32_t id, std::uint32_t bots);
    std::int32_t gameType() const;  // 'H', 'O' or 'S'; 78 for Chinese poker
    std::int32_t potType() const;   // 'U', 'P' or 'F'
};

struct CDealerTiming {
    std::int64_t actionClockMs = 15000;
    std::int64_t handPauseMs = 2500;
    std::int64_t botDelayMs = 700;
    bool refillBots = true;  // a busted bot is replaced by a new one
    // The seconds an away seat is granted, sent with every state
    // ("sit-out-seconds"); 0 sends none.
    std::uint32_t sitOutSeconds = 0;
};

// Player actions of the play requests (the hand-history's codes).
enum EPlayAction : std::int32_t {
    PLAY_FOLD = 1,
    PLAY_CHECK = 2,
    PLAY_CALL = 3,
    PLAY_ANTE = 4,
    PLAY_BRING_IN = 5,
    PLAY_SMALL_BLIND = 6,
    PLAY_BIG_BLIND = 7,
    PLAY_BET = 8,
    PLAY_RAISE = 9,
    PLAY_SHOW_CARDS = 10,
};

// One step of the table, complete: the state holds every card.
struct CDealerUpdate {
    CClientGameState state;
    std::vector<CAnimationEvent> events;
    // Per seat, per card: open to every viewer (stud's up cards, shown hands).
    std::vector<std::vector<bool>> open;
};

// A finished hand, for tests and the room's log.
struct CHandRecord {
    std::uint32_t gameId = 0;
    std::vector<std::int64_t> won;          // per seat, what the pots gave it
    std::vector<std::uint32_t> showdownWinners;  // player ids that won a pot at a showdown
    bool showdown = false;
};

class CDealerTable {
public:
    CDealerTable(const CTableSetup& setup, std::uint64_t seed, const CDealerTiming& timing,
                 std::function<std::uint32_t()> nextGameId);

    const CTableSetup& setup() const { return m_setup; }

    // An empty text when the player sits; else why not. A seat of -1 takes
    // the first free one.
    std::string sitDown(std::uint32_t playerId, const std::string& nick, std::int32_t seat, std::int64_t cash,
                        std::int64_t nowMs);
    // Folds a hand in play first; the seat is freed at once or when the hand ends.
    void standUp(std::uint32_t playerId, std::int64_t nowMs);
    // Money added to the seat the player holds, between hands only; the
    // reason of a refusal, empty when the stack grew.
    std::string addCash(std::uint32_t playerId, std::int64_t cash);
    // The player sits out now (true) or comes back (false); an away seat is
    // dealt no cards, and a hand it is still in checks or folds for it when
    // its turn comes. False when the player has no seat here.
    bool setAway(std::uint32_t playerId, bool away, std::int64_t nowMs);
    // The player sits out from the next hand on (at once between hands), or
    // takes that back. False when the player has no seat here.
    bool sitOutNextHand(std::uint32_t playerId, bool sitOut, std::int64_t nowMs);
    // The seat index of the player, -1 when not seated.
    std::int32_t seatOf(std::uint32_t playerId) const;
    // The lowest free seat index, -1 when the table is full.
    std::int32_t firstFreeSeat() const;

    // An empty text when the action was taken, else why it was refused (the
    // hand goes on unchanged). For a bet or a raise `funds` is what the seat
    // adds to its bet of the round, as the client sends it.
    std::string play(std::uint32_t playerId, std::int32_t action, std::int64_t funds, std::int64_t nowMs);
    // A move with card indexes: at a Chinese table the play (21) with the
    // arrangement (front, -1, middle, -1, back; indexes into the seat's
    // cards). Other moves go to play().
    std::string playCards(std::uint32_t playerId, std::int32_t action, const std::vector<int>& cardIndexes,
                          std::int64_t nowMs);
    static constexpr std::int32_t kChinesePlay = 21;
    static constexpr std::int32_t kChineseGameType = 78;
    static constexpr std::uint64_t kChineseBatchHands = 3;
    // Lets bots act, runs the clock out and starts hands.
    void tick(std::int64_t nowMs);

    // Updates since the last call, oldest first.
    std::vector<CDealerUpdate> takeUpdates();
    // Whether the seating changed since the last call.
    bool takeSeatingChanged();
    std::vector<CHandRecord> takeFinishedHands();

    // The current step, for a viewer that arrives in the middle.
    const CDealerUpdate& current() const { return m_current; }
    CTableInfo tableInfo() const;
    std::vector<CTablePlayerInfo> players() const;
    // Stacks, bets and pot: constant while nobody sits down or stands up.
    std::int64_t chipsOnTable() const;
    std::uint64_t handsPlayed() const { return m_handsPlayed; }
    bool handRunning() const { return m_phase == kBetting; }
    std::uint32_t gameId() const { return m_gameId; }

private:
    struct CSeat {
        std::uint32_t playerId = 0;
        std::string nick;
        std::int64_t stack = 0;
        bool bot = false;
        bool leaving = false;
        bool dealt = false;
        bool folded = false;
        bool allIn = false;
        bool acted = false;
        bool shown = false;
        bool away = false;        // sitting out: not dealt in
        bool sitOutNext = false;  // away from the next hand on
        std::int64_t bet = 0;    // this round
        std::int64_t total = 0;  // this hand
        std::vector<int> cards;
        std::vector<bool> open;
        // Chinese poker: the arrangement is final; the cards are then in row
        // order (front, middle, back).
        bool ready = false;
        // The evaluator's name of the hand shown at the showdown ("a flush,
        // Ace high"); empty until then.
        std::string combination;
    };
    enum EPhase { kWaiting, kBetting, kPause };

    bool occupied(std::size_t i) const { return m_seats[i].playerId != 0; }
    bool canAct(std::size_t i) const;
    std::size_t countIn() const;      // dealt and not folded
    std::size_t countCanAct() const;  // ...and not all-in
    std::size_t nextSeat(std::size_t from, const std::function<bool(std::size_t)>& test) const;
    std::size_t eligibleCount() const;

    void startHand(std::int64_t nowMs);
    void dealCard(std::size_t seat, bool open);
    void dealBoard(std::size_t count);
    void beginRound(std::int64_t nowMs);
    void setActive(std::size_t seat, std::int64_t nowMs);
    void afterAction(std::size_t seat, std::int64_t nowMs);
    void endRound(std::int64_t nowMs);
    bool moreStreets() const;
    void dealStreet();
    void collectBets();
    void finishUncontested(std::int64_t nowMs);
    void showdown(std::int64_t nowMs);
    void endHand(std::int64_t nowMs);
    bool tidySeats();

    struct CBounds {
        bool canCheck = false, canCall = false, canBet = false, canRaise = false;
        std::int64_t toCall = 0, minTo = 0, maxTo = 0;
    };
    CBounds bounds(std::size_t seat) const;
    std::string apply(std::size_t seat, std::int32_t action, std::int64_t funds, bool timedOut, std::int64_t nowMs);
    void botMove(std::size_t seat, std::int64_t nowMs);
    int strength(std::size_t seat) const;
    std::size_t studFirst(bool bringIn) const;
    std::int64_t fixedSize() const;
    std::int64_t stepFunds() const;

    void event(std::int32_t type, std::size_t seat, std::int32_t action = 0, std::int64_t funds = 0,
               std::int64_t extraFunds = 0, const char* mark = nullptr);
    void publish();
    CClientGameState buildState() const;

    CTableSetup m_setup;
    CDealerTiming m_timing;
    std::function<std::uint32_t()> m_nextGameId;
    std::mt19937_64 m_deckRandom;
    std::mt19937_64 m_botRandom;
    std::vector<CSeat> m_seats;
    std::vector<int> m_deck;
    std::size_t m_deckAt = 0;
    std::vector<int> m_board;
    EPhase m_phase = kWaiting;
    std::int64_t m_until = 0;      // pause end or the active seat's deadline
    std::int64_t m_botAt = 0;      // when the active bot moves
    std::size_t m_dealer = 255;
    std::size_t m_active = 255;
    std::size_t m_smallBlindSeat = 255;
    std::size_t m_bigBlindSeat = 255;
    std::uint32_t m_round = 0;
    std::int32_t m_tableState = 0;
    std::int64_t m_currentBet = 0;
    std::int64_t m_lastRaise = 0;
    std::uint32_t m_bets = 0;  // bets and raises of this round (fixed limit cap)
    std::int64_t m_pot = 0;
    std::vector<std::int64_t> m_sidePots{0};
    std::uint32_t m_gameId = 0;
    std::uint64_t m_handsPlayed = 0;
    std::uint32_t m_botsMade = 0;
    bool m_seatingChanged = true;
    std::vector<CAnimationEvent> m_events;
    std::vector<CDealerUpdate> m_updates;
    std::vector<CHandRecord> m_finished;
    CHandRecord m_hand;
    CDealerUpdate m_current;

    // ==== Chinese poker (DealerChinese.cpp) ====
    void startChineseHand(std::int64_t nowMs);
    void tickChinese(std::int64_t nowMs);
    // Puts the seat's cards into rows from the indexes; an empty text when
    // taken.
    std::string arrangeChinese(std::size_t seat, const std::vector<int>& indexes);
    // A bot's rows: the highest five cards at the back, the next five in the
    // middle, the rest in front.
    void arrangeChineseForBot(std::size_t seat);
    // Every dealt seat is ready: rows compared pairwise, one point a row.
    void settleChinese(std::int64_t nowMs);
    void addChineseState(CClientGameState& state) const;
    std::size_t nextChineseSeat() const;
    std::uint64_t m_chineseHand = 0;  // the hand within the batch, from 1
    std::vector<CChineseHandResults> m_chineseResults;
};

// The update as one viewer sees it: the cards that are not open to everyone
// hidden unless they are the viewer's own, the viewer's seat as the client
// seat, and the limits of its next move while it is the one to act.
CClientGameState viewOf(const CDealerUpdate& update, std::uint32_t viewerId);

}  // namespace testroom
}  // namespace Poker
