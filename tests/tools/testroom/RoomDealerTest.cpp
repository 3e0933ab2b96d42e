// The test room's tables against the client's data model, without windows:
// the account seated at log-in plays two hundred hands with its moves sent
// by the test, the model's stores and hand-history files follow; a refused
// move; a bot that busts; the lobby's list of the room's twelve tables.

#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "client_cpp/cdm/RoomFixture.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/stores/Games.h"
#include "cdm/stores/IdListStore.h"
#include "common/game/ClientGameState.h"
#include "common/game/Combination.h"
#include "common/game/GameParameters.h"
#include "common/game/HandSearch.h"
#include "common/protocol/Message.h"
#include "support/BestSeats.h"

namespace {

using Poker::CClientGameState;
using Poker::cdm::CClientDataModel;
using Poker::cdm::CNotification;
using Poker::cdm::CServerAddress;
using tvl::base::CStringUtf8;
using namespace cdmtest;

constexpr std::uint64_t kRequester = 91;
constexpr std::uint32_t kPlayerId = 4242;

enum : std::int32_t { kFold = 1, kCheck = 2, kCall = 3, kBet = 8, kRaise = 9 };

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') names.push_back(dir + "/" + e->d_name);
        closedir(d);
    }
    return names;
}

std::size_t countOf(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

std::int64_t chipsIn(const CClientGameState& s) {
    std::int64_t sum = s.desk.m_pot;
    for (const Poker::CClientSeat& seat : s.seats) sum += seat.stack + seat.bet;
    return sum;
}

class RoomDealerTest : public ::testing::Test {
protected:
    bool start(const std::string& script) {
        room = std::make_unique<CRoom>("credentials player secret 4242\nseed 17\n" + script);
        EXPECT_TRUE(room->started()) << room->error();
        if (!room->started()) return false;
        model = std::make_unique<CClientDataModel>(CServerAddress(CStringUtf8("127.0.0.1"), room->tlsPort(), CStringUtf8()),
                                                   CStringUtf8(), CStringUtf8(room->authorityPem().c_str()));
        log = std::make_unique<CNotificationLog>(*model);
        return true;
    }

    bool logIn() {
        if (!log->waitForKind(Poker::cdm::ntReady)) return false;
        model->login(CStringUtf8("player"), CStringUtf8("secret"), CStringUtf8(), '_', kRequester);
        return log->waitFor([](const CNotification& n) {
            return n.getKind() == Poker::cdm::ntEndRequest && n.getIntParam() == 4;
        });
    }

    // The newest state the model holds for the table's last game.
    std::shared_ptr<CClientGameState> latest(std::uint32_t tableId) {
        const std::uint32_t game = model->tables().findLastTableGameId(tableId, 0, false);
        if (game == 0) return nullptr;
        auto state = model->games().getLatestGameState(game, false);
        auto poker = std::dynamic_pointer_cast<const CClientGameState>(state);
        return poker ? std::make_shared<CClientGameState>(*poker) : nullptr;
    }

    // Every state the model stored for a game, oldest first (the two
    // snapshots it makes before the deal included).
    std::vector<CClientGameState> statesOf(std::uint32_t gameId) {
        std::vector<CClientGameState> out;
        tvl::base::CMutexLocker lock(model->games().mutex());
        if (Poker::cdm::CGameRecord* record = model->games().findGame(gameId))
            for (const auto& snapshot : record->snapshots)
                if (auto poker = std::dynamic_pointer_cast<const CClientGameState>(snapshot->state))
                    out.push_back(*poker);
        return out;
    }

    // Answers to the play requests: request message id -> (code, text).
    std::map<std::uint32_t, std::pair<int, std::string>> answers() {
        log->drain();
        std::map<std::uint32_t, std::pair<int, std::string>> out;
        for (const auto& n : log->all()) {
            if (n->getKind() != Poker::cdm::ntResponse || !n->getRequest() || !n->getMessage()) continue;
            const Poker::CMessage& reply = *n->getMessage();
            if (reply.getType().getName() != CStringUtf8("Result") ||
                n->getRequest()->getType().getName() != CStringUtf8("PlayEx"))
                continue;
            out[n->getRequest()->getId()] = {Poker::cdm::fieldValue<int>(reply, "resultCode"),
                                             Poker::cdm::fieldValue<CStringUtf8>(reply, "text").c_str()};
        }
        return out;
    }

    std::unique_ptr<CRoom> room;
    std::unique_ptr<CClientDataModel> model;
    std::unique_ptr<CNotificationLog> log;
};

// The player's move in a hand, by the hand's number: fold, call, the
// smallest raise, all-in, the clock running out (every second round of six,
// to spare the time), check or call.
// The deals are seeded, but which hand gets which move depends on the
// machine's timing, and a bot that won the player's all-ins can come to
// cover the player. So the player stakes its whole stack only while it
// covers every other seat, and never puts its last chip in otherwise: it
// stays dealt in to the end, and every hand has a history.
std::pair<std::int32_t, std::int64_t> moveFor(const CClientGameState& s, std::uint32_t hand) {
    const auto can = [&](std::int32_t a) { return s.availableActions.count(a) != 0; };
    const std::int64_t stack = s.seats.at(s.clientIdx).stack;
    bool covers = true;
    for (std::size_t i = 0; i < s.seats.size(); ++i)
        if (i != s.clientIdx && (s.seats[i].status & Poker::SEAT_DEALT) && s.seats[i].stack + s.seats[i].bet >= stack)
            covers = false;
    const std::int32_t raise = can(kRaise) ? kRaise : can(kBet) ? kBet : 0;
    const std::int32_t safeRaise = raise && (covers || s.minRaiseFunds < stack) ? raise : 0;
    const std::int32_t passive = can(kCheck) ? kCheck : (covers || s.callFunds < stack) ? kCall : kFold;
    switch (hand % 6) {
        case 0: return {can(kCheck) ? kCheck : kFold, 0};
        case 1: return {passive, 0};
        case 2:
            return safeRaise ? std::make_pair(safeRaise, s.minRaiseFunds) : std::make_pair(passive, std::int64_t(0));
        case 3:
            if (raise && covers) return {raise, s.maxRaiseFunds};
            return safeRaise ? std::make_pair(safeRaise, s.minRaiseFunds) : std::make_pair(passive, std::int64_t(0));
        case 4:
            if (hand % 12 == 4) return {0, 0};
            return {passive, 0};
        default: return {passive, 0};
    }
}

TEST_F(RoomDealerTest, TwoHundredHandsWithThePlayersMovesEndKeepTheChipsAndAreWrittenDown) {
    // The clock leaves the test time to answer each state; the player's
    // moves (above) keep it from going bust.
    // A busy machine (the whole suite at once on two cores) can take seconds
    // to answer a state, so the clock gives 4 s and runs out once in a
    // time-out hand.
    if (!start("table 1 nl6 3\nseat-at-login 1 0 10000000\naction-clock 4000\nhand-pause 20\nbot-delay 0\n"
               "lifetime 400\n"))
        return;
    const std::string history = makeTempDir();
    model->setHandsHistoryOptions(true, CStringUtf8(history.c_str()), 30);
    ASSERT_TRUE(logIn());
    // The lobby's list names the table for the hand histories.
    model->requestTablesList(0, true, kRequester);

    // A hand is checked as soon as the next one is dealt: the model keeps
    // only the newest games of a table whole.
    std::size_t ended = 0, showdowns = 0, allIns = 0, timeOuts = 0;
    // What the model held of each hand, to say why a hand has no history.
    std::map<std::uint32_t, std::string> traces;
    const auto checkGame = [&](std::uint32_t game) {
        const std::vector<CClientGameState> states = statesOf(game);
        ASSERT_FALSE(states.empty()) << "game " << game;
        {
            const Poker::cdm::CGameSummary summary = model->games().getGameSummary(game);
            std::ostringstream trace;
            trace << "started " << summary.handHistoryStarted << " written " << summary.handHistoryWritten
                  << " states";
            for (const CClientGameState& s : states)
                trace << " [t" << s.tableState << " r" << s.roundN << " c" << s.clientIdx << " b" << s.getMaxBet()
                      << " k" << (s.clientIdx < s.seats.size() ? s.seats[s.clientIdx].cards.count() : 0) << "]";
            traces[game] = trace.str();
        }
        EXPECT_EQ(3, states.back().tableState) << "game " << game << " did not end";
        ended += states.back().tableState == 3 ? 1 : 0;
        // The chips stay the same through the hand, from the deal on.
        std::int64_t total = -1;
        for (const CClientGameState& s : states) {
            if (s.tableState == 0) continue;
            if (total < 0) total = chipsIn(s);
            EXPECT_EQ(total, chipsIn(s)) << "game " << game;
        }
        const auto showdown = std::find_if(states.begin(), states.end(), [](const CClientGameState& s) {
            return s.tableState == 2;
        });
        if (showdown != states.end()) {
            ++showdowns;
            // The evaluator's best hand won: its stack grew from the showdown
            // to the end, and the game's winners name it.
            const Poker::cdm::CGameSummary summary = model->games().getGameSummary(game);
            for (std::size_t seat : bestHighSeats(*showdown)) {
                EXPECT_GT(states.back().seats[seat].stack, showdown->seats[seat].stack) << "game " << game;
                EXPECT_NE(summary.winners.end(),
                          std::find(summary.winners.begin(), summary.winners.end(), showdown->seats[seat].nick))
                    << "game " << game;
            }
            for (const Poker::CClientSeat& seat : showdown->seats)
                allIns += (seat.status & Poker::SEAT_DEALT) && seat.stack == 0 ? 1 : 0;
        }
        tvl::base::CMutexLocker lock(model->games().mutex());
        if (Poker::cdm::CGameRecord* record = model->games().findGame(game))
            for (const auto& snapshot : record->snapshots)
                for (const Poker::CAnimationEvent& e : snapshot->events)
                    timeOuts += e.isTimedOut() && e.seatIdx == 0 ? 1 : 0;
    };
    std::uint32_t current = 0;

    std::set<std::uint32_t> games;
    std::set<std::pair<std::uint32_t, std::size_t>> movedAt;  // (game, snapshot count)
    std::size_t moves = 0;
    std::size_t timeOutsLeft = 0;
    std::set<std::uint32_t> timedOut;  // games where the clock ran out once
    ASSERT_TRUE(eventually(
        [&] {
            log->drain();
            const std::uint32_t game = model->tables().findLastTableGameId(1, 0, false);
            if (game == 0) return false;
            games.insert(game);
            if (game != current) {
                if (current != 0) checkGame(current);
                current = game;
            }
            // The state and its place in the game are read together: a move
            // is sent once for each state that asks for one.
            const std::vector<CClientGameState> states = statesOf(game);
            if (states.empty()) return false;
            const CClientGameState* state = &states.back();
            if (state->activeIdx == state->clientIdx && state->clientIdx != 255 && state->tableState == 1) {
                const std::size_t snapshots = states.size();
                if (movedAt.insert({game, snapshots}).second) {
                    auto move = moveFor(*state, game);
                    if (move.first == 0 && !timedOut.insert(game).second)
                        move = {state->availableActions.count(kCheck) != 0 ? kCheck : kFold, 0};
                    if (move.first == 0) {
                        ++timeOutsLeft;
                    } else {
                        model->requestPlayAction(1, 0, move.first, move.second, {}, kRequester);
                        ++moves;
                    }
                }
            }
            return games.size() > 201;
        },
        std::chrono::seconds(600)))
        << games.size() << " hands seen";

    // Every move sent was taken.
    for (const auto& answer : answers()) EXPECT_EQ(0, answer.second.first) << answer.second.second;
    EXPECT_GT(moves, 200u);
    EXPECT_GE(timeOutsLeft, 10u);

    EXPECT_GE(ended, 200u);
    EXPECT_GT(showdowns, 20u);
    EXPECT_GT(allIns, 0u);
    EXPECT_GE(timeOuts, 10u);

    // The hand histories of those hands, read back from the player's folder.
    // The first hand may be dealt before the lobby's list has named the
    // table; the others go to the file named after it.
    std::string text;
    std::size_t named = 0;
    for (const std::string& file : filesIn(history + "/player")) {
        const std::string part = readFile(file);
        text += part;
        if (file.find("Hold_em NL 6-max #1 (#1) - ") != std::string::npos &&
            file.find(" - Real Money No Limit Hold_em.txt") != std::string::npos)
            named += countOf(part, "Tarvoline Hand #");
    }
    EXPECT_GE(named, 190u);
    const std::size_t headers = countOf(text, "Tarvoline Hand #");
    EXPECT_GE(headers, 195u);
    EXPECT_GE(countOf(text, "*** SUMMARY ***") + 1, headers);
    EXPECT_GE(countOf(text, "Dealt to player ["), headers);
    EXPECT_GT(countOf(text, "*** SHOW DOWN ***"), 20u);
    EXPECT_GE(countOf(text, "player has timed out"), 10u);
    EXPECT_GT(countOf(text, "player: folds"), 10u);
    const std::uint32_t last = *games.rbegin();
    for (std::uint32_t game : {*games.begin() + 1, last - 1})
        EXPECT_NE(std::string::npos, text.find("Tarvoline Hand #" + std::to_string(game) + ":")) << game;
    // The first hand may have been joined late; more than a few hands
    // without a history is a fault, and the model's view of them says why.
    std::ostringstream missing;
    std::size_t missingCount = 0;
    for (const auto& entry : traces)
        if (text.find("Tarvoline Hand #" + std::to_string(entry.first) + ":") == std::string::npos) {
            ++missingCount;
            missing << "\nno history of game " << entry.first << ": " << entry.second;
        }
    EXPECT_LE(missingCount, 5u) << missing.str();
}

TEST_F(RoomDealerTest, AMoveOutOfTurnOrOutOfBoundsIsRefusedAndTheHandGoesOn) {
    if (!start("table 1 nl6 2\nseat-at-login 1 0 50000\naction-clock 5000\nhand-pause 20\nbot-delay 300\n")) return;
    ASSERT_TRUE(logIn());
    // Wait for a bot's turn, and move then.
    std::shared_ptr<CClientGameState> state;
    ASSERT_TRUE(eventually([&] {
        state = latest(1);
        return state && state->tableState == 1 && state->activeIdx != 255 && state->activeIdx != state->clientIdx;
    }));
    model->requestPlayAction(1, 0, kCall, 0, {}, kRequester);
    // Then the player's turn: a raise beyond its chips.
    ASSERT_TRUE(eventually([&] {
        state = latest(1);
        return state && state->tableState == 1 && state->activeIdx == state->clientIdx;
    }));
    const std::int32_t raise = state->availableActions.count(kRaise) ? kRaise : kBet;
    model->requestPlayAction(1, 0, raise, state->maxRaiseFunds + 1, {}, kRequester);
    std::map<std::uint32_t, std::pair<int, std::string>> got;
    ASSERT_TRUE(eventually([&] {
        got = answers();
        return got.size() >= 2;
    }));
    std::vector<std::string> refusals;
    for (const auto& answer : got) {
        EXPECT_EQ(1, answer.second.first);
        refusals.push_back(answer.second.second);
    }
    EXPECT_EQ("not your turn", refusals[0]);
    EXPECT_EQ(0u, refusals[1].rfind("amount ", 0)) << refusals[1];
    // The player still holds the move and takes it; the hand goes on.
    EXPECT_EQ(state->activeIdx, latest(1)->activeIdx);
    const std::uint32_t game = state->gameId;
    const std::int64_t total = chipsIn(*state);
    model->requestPlayAction(1, 0, kFold, 0, {}, kRequester);
    ASSERT_TRUE(eventually([&] {
        const auto states = statesOf(game);
        return !states.empty() && states.back().tableState == 3;
    }));
    EXPECT_EQ(total, chipsIn(statesOf(game).back()));
    EXPECT_TRUE(eventually([&] { return answers().size() >= 3; }));
    EXPECT_EQ(0, answers().rbegin()->second.first);
}

// The window sends what the player adds to his bet of the round; the room
// must take a raise from the big blind and the smallest bet for exactly that.
TEST_F(RoomDealerTest, ARaiseFromTheBigBlindAndTheSmallestBetAreTakenForTheAmountMeant) {
    if (!start("table 1 nl6 2\nseat-at-login 1 0 50000\naction-clock 5000\nhand-pause 20\nbot-delay 200\n")) return;
    ASSERT_TRUE(logIn());
    struct CSent {
        const char* name;
        std::uint32_t game = 0;
        std::size_t statesBefore = 0;
        std::int64_t stackBefore = 0, added = 0, total = 0;
    };
    CSent raise{"raise from the big blind"}, bet{"smallest bet"};
    std::set<std::pair<std::uint32_t, std::size_t>> movedAt;
    ASSERT_TRUE(eventually(
        [&] {
            log->drain();
            const std::uint32_t game = model->tables().findLastTableGameId(1, 0, false);
            const std::vector<CClientGameState> states = statesOf(game);
            const CClientGameState* state = states.empty() ? nullptr : &states.back();
            if (!state || state->tableState != 1 || state->clientIdx == 255 || state->activeIdx != state->clientIdx ||
                !movedAt.insert({game, states.size()}).second)
                return raise.game != 0 && bet.game != 0;
            const Poker::CClientSeat& me = state->seats[state->clientIdx];
            const auto can = [&](std::int32_t a) { return state->availableActions.count(a) != 0; };
            // The stake controls' "Min": the smallest raise, or the bet step
            // when only a bet is offered, on top of the round bet; the window
            // sends the entered total minus the round bet.
            CSent* sent = nullptr;
            std::int32_t action = can(kCheck) ? kCheck : kCall;
            std::int64_t total = 0;
            if (raise.game == 0 && can(kRaise) && state->roundN == 0 && state->BBIdx == state->clientIdx && me.bet > 0) {
                sent = &raise;
                action = kRaise;
                total = me.bet + state->minRaiseFunds;
            } else if (bet.game == 0 && can(kBet)) {
                sent = &bet;
                action = kBet;
                total = me.bet + state->stepFunds;
            }
            if (sent) {
                sent->game = game;
                sent->statesBefore = states.size();
                sent->stackBefore = me.stack;
                sent->total = total;
                sent->added = total - me.bet;
            }
            model->requestPlayAction(1, 0, action, sent ? sent->added : 0, {}, kRequester);
            return false;
        },
        std::chrono::seconds(90)));
    for (const CSent* sent : {&raise, &bet}) {
        // The client's chips move only by his own move until the pot is
        // awarded: the first state that shows them moved shows the move.
        ASSERT_TRUE(eventually([&] {
            const std::vector<CClientGameState> states = statesOf(sent->game);
            for (std::size_t i = sent->statesBefore; i < states.size(); ++i) {
                const Poker::CClientSeat& me = states[i].seats[states[i].clientIdx];
                if (me.stack == sent->stackBefore) continue;
                EXPECT_EQ(sent->stackBefore - sent->added, me.stack) << sent->name;
                EXPECT_EQ(sent->total, me.bet) << sent->name;
                return true;
            }
            return false;
        })) << sent->name;
    }
    for (const auto& answer : answers()) EXPECT_EQ(0, answer.second.first) << answer.second.second;
}

TEST_F(RoomDealerTest, ABotThatBustsLeavesAndTheTableWaits) {
    if (!start("table 5 nl6 1\nbot-refill off\naction-clock 2000\nhand-pause 20\nbot-delay 0\n")) return;
    ASSERT_TRUE(logIn());
    model->requestTablesList(0, true, kRequester);
    ASSERT_TRUE(eventually([&] { return model->tables().getTableInfoState(5).plrs == 1; }));
    model->requestSelectTable(5, 0, CStringUtf8(), kRequester);
    model->requestSitDown(5, 1, 0, 1000000, CStringUtf8(), false, 0, 100000, 5, false, 0, {}, kRequester);
    ASSERT_TRUE(log->waitForKind(Poker::cdm::ntPlayerSeated));
    // The player pushes every hand until the bot has nothing left.
    std::set<std::pair<std::uint32_t, std::size_t>> movedAt;
    ASSERT_TRUE(eventually(
        [&] {
            log->drain();
            const std::uint32_t game = model->tables().findLastTableGameId(5, 0, false);
            const std::vector<CClientGameState> states = statesOf(game);
            const CClientGameState* state = states.empty() ? nullptr : &states.back();
            if (state && state->tableState == 1 && state->activeIdx == state->clientIdx && state->clientIdx != 255 &&
                movedAt.insert({game, states.size()}).second) {
                const bool raise = state->availableActions.count(kRaise) != 0;
                const bool bet = state->availableActions.count(kBet) != 0;
                model->requestPlayAction(5, 0, raise ? kRaise : bet ? kBet : kCall,
                                         raise || bet ? state->maxRaiseFunds : 0, {}, kRequester);
            }
            return model->tables().getTablePlayers(5).size() == 1;
        },
        std::chrono::seconds(60)));
    const auto players = model->tables().getTablePlayers(5);
    ASSERT_EQ(1u, players.size());
    EXPECT_EQ(kPlayerId, players[0].playerId);
    EXPECT_EQ(1010000, players[0].cash) << "the player holds the bot's chips as well";
    const auto last = latest(5);
    ASSERT_TRUE(last);
    EXPECT_EQ(3, last->tableState);
    EXPECT_EQ(1010000, chipsIn(*last));
    // No hand starts with one player.
    const std::uint32_t game = last->gameId;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(game, model->tables().findLastTableGameId(5, 0, false));
}

TEST_F(RoomDealerTest, TheLobbyListsTwelveTablesWithTheirSeatsAndTheyAllDeal) {
    if (!start("seat-at-login 1 0\naction-clock 2000\nhand-pause 50\nbot-delay 20\n")) return;
    ASSERT_TRUE(logIn());
    // The search the application manager makes at log-in finds the table at
    // which the room seated the player, to reopen it.
    const std::uint32_t search = model->requestPlayerTablesByPlayerId(kPlayerId, kRequester);
    ASSERT_TRUE(log->waitForKind(Poker::cdm::ntPlayerFoundTablesUpdated));
    const Poker::cdm::CPlayerTablesEntry found = model->idLists().getEntry(search);
    ASSERT_EQ(1u, found.tables.size());
    EXPECT_EQ(1u, found.tables[0].tableId);
    EXPECT_EQ(std::vector<std::uint32_t>{0u}, found.tables[0].playerEntryIdxs);
    model->requestTablesList(0, true, kRequester);
    ASSERT_TRUE(log->waitForKind(Poker::cdm::ntTablesListUpdated));
    const std::vector<std::uint32_t> ids = model->tables().getTableIds();
    ASSERT_EQ(12u, ids.size());
    std::map<std::int32_t, std::size_t> kinds;
    for (std::uint32_t id : ids) {
        const Poker::CTableInfo info = model->tables().getTableInfo(id);
        ++kinds[info.GT * 256 + info.PType];
        EXPECT_GE(info.plrs, 2u) << id;
    }
    EXPECT_EQ(model->tables().getTableInfo(1).plrs, 6u) << "five bots and the player";
    EXPECT_EQ(model->tables().getTableInfo(2).seats, 9u);
    EXPECT_GT(kinds['H' * 256 + 'U'], 0u);
    EXPECT_GT(kinds['O' * 256 + 'P'], 0u);
    EXPECT_GT(kinds['S' * 256 + 'F'], 0u);
    // Watching every table: each deals hands at once.
    for (std::uint32_t id : ids) model->requestSubscribeTable(id, 0, CStringUtf8(), kRequester);
    std::map<std::uint32_t, std::set<std::uint32_t>> played;
    EXPECT_TRUE(eventually(
        [&] {
            log->drain();
            for (std::uint32_t id : ids) {
                const std::uint32_t game = model->tables().findLastTableGameId(id, 0, false);
                if (game != 0) played[id].insert(game);
            }
            // A third game at a table means that two have ended there.
            return std::all_of(ids.begin(), ids.end(), [&](std::uint32_t id) { return played[id].size() >= 3; });
        },
        std::chrono::seconds(120)));
    // The player's table: its seat is the client seat of the states.
    const auto mine = latest(1);
    ASSERT_TRUE(mine);
    EXPECT_EQ(0u, mine->clientIdx);
}

}  // namespace
