#pragma once

// The game side of the test room: its tables, each with a dealer, the lobby's
// tables list, the table requests of the client (open, subscribe, table
// state, sit down, leave, play) and the game states that go to every
// connection watching a table, each cut for the player behind it.

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dealer/Dealer.h"

namespace Poker {
class CMessage;

namespace testroom {

// Besides the table requests the room answers play now (ClientPlayNowRequest)
// with the first free seat of a table where the player does not sit. A
// seated player goes away (GoToAway, or the player command 47 at the next
// hand) and comes back (ReturnFromAway); an away seat is dealt no cards.
//
// The script words of the game side:
//   seed <n>                      the seed of every deck and bot (default 1)
//   table <id> <kind> <bots>      a table: kind nl6, nl9, plo, stud or chinese
//                                 (classic Chinese poker, batches of three
//                                 hands); without
//                                 any table line the room has its twelve
//                                 default tables (ids 1 to 12)
//   seat-at-login <table> <seat> [<chips>]
//                                 seats the account at log-in
//   action-clock <ms>             the time a player has for a move
//   hand-pause <ms>               the pause between two hands
//   bot-delay <ms>                how long a bot thinks
//   bot-refill on|off             whether a busted bot is replaced
//   sit-out-seconds <s>           the time an away seat is granted, sent in
//                                 every state (0, the default, sends none)
//   table-flags <table> <bits>    the table record's option bits (decimal, or
//                                 hexadecimal with 0x): 0x4000 insurance,
//                                 0x20 straddle
//   run-it-twice-mode <table> <letter>
//                                 the table's run-it-twice mode ('P': the
//                                 player chooses)
//   offer insurance|run-it-twice <table> <seat> <delay ms> [<timeout s> [<pot>]]
//                                 the offer, made to the seat, goes to every
//                                 connection watching the table that long
//                                 after it started watching (once each); an
//                                 insurance offer's bet is a fifth of the pot,
//                                 its outs two cards
// The room answers a player command (PlayerCommand) and an insurance
// decision (InsuranceDecision) with an accepting Result.
struct COfferScript {
    bool insurance = true;  // false: run it twice
    std::uint32_t table = 0;
    std::uint32_t seat = 0;
    std::int64_t delayMs = 0;
    std::uint32_t timeoutSeconds = 20;
    long long pot = 1000;
};

struct CGameScript {
    std::uint64_t seed = 1;
    std::vector<CTableSetup> tables;
    std::uint32_t seatAtLoginTable = 0;
    std::int32_t seatAtLoginSeat = -1;
    std::int64_t seatAtLoginChips = 0;
    CDealerTiming timing;
    std::vector<COfferScript> offers;

    // Takes the line when its first word is one of the words above.
    bool parse(const std::string& word, std::istream& rest);
    // The twelve default tables when the script named none.
    void complete();
};

class CRoomTables {
public:
    explicit CRoomTables(const CGameScript& script);
    ~CRoomTables();

    // A connection of the room, known by its address while it lives.
    using ClientKey = const void*;
    void addClient(ClientKey key, std::deque<std::shared_ptr<CMessage>>* out);
    void removeClient(ClientKey key);
    // The connection logged in as that player.
    void loggedIn(ClientKey key, std::uint32_t playerId, const std::string& nick);

    // Answers a game request; false for a message of another kind.
    bool answer(ClientKey key, const CMessage& message);
    // Runs the dealers and sends what they did.
    void poll();

    CDealerTable* table(std::uint32_t tableId);

private:
    struct CViewer {
        std::deque<std::shared_ptr<CMessage>>* out = nullptr;
        std::uint32_t playerId = 0;
        std::string nick;
        std::set<std::uint32_t> tables;
        // Tables just opened: their current step goes out with the next poll
        // unless the dealer has news of its own.
        std::set<std::uint32_t> opened;
        // When the viewer started watching each table (ms), and the offers
        // it has been sent (by their place in the script).
        std::map<std::uint32_t, std::int64_t> watchingSince;
        std::set<std::size_t> offersSent;
    };
    void sendDueOffers(CViewer& viewer, std::int64_t at);

    void reply(CViewer& viewer, const std::shared_ptr<CMessage>& message, std::uint32_t srcMsgId);
    void result(CViewer& viewer, std::uint32_t srcMsgId, std::int32_t code, const std::string& text);
    void watch(CViewer& viewer, std::uint32_t tableId);
    void sendState(CViewer& viewer, const CDealerTable& table, const CDealerUpdate& update);
    std::shared_ptr<CMessage> tableState(const CDealerTable& table, std::uint32_t srcMsgId) const;
    std::int64_t now() const;

    CGameScript m_script;
    std::map<std::uint32_t, std::unique_ptr<CDealerTable>> m_tables;
    std::map<ClientKey, CViewer> m_viewers;
    std::uint32_t m_lastGameId = 0;
};

}  // namespace testroom
}  // namespace Poker
