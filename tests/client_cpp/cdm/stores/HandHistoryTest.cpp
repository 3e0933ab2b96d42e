// The hand-history writer: whole hands replayed from the game-state store and
// checked against golden files, the file names, the file layout, the
// clean-up of old files and the per-login folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>

#include "GamesTestSupport.h"
#include "cdm/handhistory/EnglishNames.h"
#include "cdm/handhistory/HandDescription.h"
#include "cdm/handhistory/HandHistoryFiles.h"
#include "cdm/handhistory/HandHistoryWriter.h"
#include "common/game/GameParameters.h"
#include "common/game/RummyClientGameState.h"
#include "server/external/tvl/Logging/LoggingTestSupport.h"
#include "tvl/Files/File.h"

using Poker::CClientGameState;
using Poker::cdm::CHandHistoryWriter;
using storestest::ev;
using storestest::Event;
using storestest::FrozenClock;
using storestest::GamesFixture;
using storestest::str;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> listFolder(const std::string& folder) {
    std::vector<std::string> names;
    for (tvl::base::CDirectoryIterator it(folder.c_str()); !it.atEnd(); ++it) {
        const std::string name = str(*it);
        if (name != "." && name != "..") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void removeFolder(const std::string& folder) { std::system(("rm -rf '" + folder + "'").c_str()); }

// A fresh folder under the test's temporary area.
std::string freshFolder(const char* name) {
    const std::string folder = std::string(::testing::TempDir()) + "hh_" + name + "_" + std::to_string(::getpid());
    removeFolder(folder);
    return folder;
}

// Compares with the golden file; TVL_UPDATE_GOLDEN=1 rewrites it instead.
void expectGolden(const std::string& actual, const char* goldenName) {
    const std::string path = std::string(TVL_SOURCE_DIR) + "/tests/client_cpp/cdm/stores/golden/" + goldenName;
    if (const char* update = std::getenv("TVL_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    EXPECT_EQ(readFile(path), actual) << "golden file " << goldenName;
}

int card(char rank, char suit) {
    const std::string ranks = "23456789TJQKA", suits = "cdhs";
    return static_cast<int>(ranks.find(rank) * 4 + suits.find(suit));
}

// A three-seat hold'em cash table; the client sits at seat 1 (index 0).
struct Table {
    GamesFixture f;
    Poker::CTableInfoPermanent table;
    Poker::CTournamentInfoEx tournament;
    std::uint32_t gameId = 500;
    std::string folder;

    ~Table() { removeFolder(folder); }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    explicit Table(const char* name) : folder(freshFolder(name)) {
        table.tableId = 50;
        table.name = "Brisbane 1";
        table.GT = 72;
        table.PType = 'U';
        table.MT = 'R';
        table.blindsSmall = 5;
        table.blindsBig = 10;
        table.seats = 3;
    }

    // The game the hand's states say is dealt.
    std::int32_t stateGameType = 72;

    CClientGameState state(std::int32_t tableState) const {
        CClientGameState s = GamesFixture::pokerState(gameId, tableState, 3, table.tableId);
        s.gameType = stateGameType;
        s.clientIdx = 0;
        s.dealerIdx = 0;
        s.stepFunds = 5;
        s.tournLevel = table.tour != 0 ? 4 : 0;
        s.tournId = table.tour;
        s.sidePots = {0};
        return s;
    }

    // Which updates the writer looks at, by their number from 0; none set:
    // every one, as when each update is handled before the next arrives.
    std::set<int> writerAfter;
    int updates = 0;

    // Applies a state as the handler does, then lets a writer look at it.
    void apply(std::vector<Event> events, CClientGameState s) {
        f.tables.addTableGame(table.tableId, 0, gameId);
        f.games.applyGameState(events, s);
        const int update = updates++;
        if (writerAfter.empty() || writerAfter.count(update)) write();
    }

    void write() {
        Poker::cdm::CHandHistoryServices services;
        services.games = &f.games;
        services.tournaments = &f.tournaments;
        CHandHistoryWriter writer(services, table, tournament, gameId);
        writer.writeHandHistory(folder.c_str());
    }

    // The whole hand: blinds, deal, a raise and a call, flop, turn, river and a
    // showdown that the client wins. `between` runs after the hole cards.
    void playHand(const std::function<void()>& between = nullptr) {
        CClientGameState blinds = state(1);
        blinds.seats[1].stack = 995;
        blinds.seats[1].bet = 5;
        blinds.seats[2].stack = 990;
        blinds.seats[2].bet = 10;
        apply({ev(Event::AT_CHANGE_DEALER, 0), ev(Event::AT_PLAYER_ACTION, 1, 5, 6), ev(Event::AT_CHANGE_BET, 1, 5),
               ev(Event::AT_PLAYER_ACTION, 2, 10, 7), ev(Event::AT_CHANGE_BET, 2, 10)},
              blinds);

        CClientGameState dealt = blinds;
        dealt.seats[0].cards = Poker::CCards{card('A', 's'), card('K', 's')};
        dealt.seats[1].cards = Poker::CCards{-1, -1};
        dealt.seats[2].cards = Poker::CCards{-1, -1};
        std::vector<Event> deal;
        for (int round = 0; round < 2; ++round)
            for (std::uint64_t seat = 0; seat < 3; ++seat) deal.push_back(ev(Event::AT_CARD_TO_PLAYER, seat));
        apply(deal, dealt);
        if (between) between();

        CClientGameState preflop = dealt;
        preflop.roundN = 1;
        preflop.seats[0].stack = 970;
        preflop.seats[0].bet = 0;
        preflop.seats[1].status |= Poker::SEAT_FOLDED;
        preflop.seats[1].cards = Poker::CCards{};
        preflop.seats[1].bet = 0;
        preflop.seats[2].stack = 970;
        preflop.seats[2].bet = 0;
        preflop.desk.m_pot = 65;
        preflop.desk.m_boardCards = {card('K', 'h'), card('7', 'd'), card('2', 'c')};
        apply({ev(Event::AT_PLAYER_ACTION, 0, 30, 9), ev(Event::AT_CHANGE_BET, 0, 30),
               ev(Event::AT_PLAYER_ACTION, 1, 0, 1), ev(Event::AT_PLAYER_ACTION, 2, 20, 3),
               ev(Event::AT_CHANGE_BET, 2, 20), ev(Event::AT_BETS_TO_POT), ev(Event::AT_CARD_TO_TABLE),
               ev(Event::AT_CARD_TO_TABLE), ev(Event::AT_CARD_TO_TABLE)},
              preflop);

        CClientGameState flop = preflop;
        flop.roundN = 2;
        flop.desk.m_boardCards.push_back(card('9', 's'));
        apply({ev(Event::AT_PLAYER_ACTION, 2, 0, 2), ev(Event::AT_PLAYER_ACTION, 0, 0, 2), ev(Event::AT_CARD_TO_TABLE)},
              flop);

        CClientGameState river = flop;
        river.roundN = 3;
        river.desk.m_boardCards.push_back(card('3', 'h'));
        river.seats[2].cards = Poker::CCards{card('Q', 'd'), card('Q', 'c')};
        river.tableState = 2;
        apply({ev(Event::AT_PLAYER_ACTION, 2, 0, 2), ev(Event::AT_PLAYER_ACTION, 0, 0, 2), ev(Event::AT_CARD_TO_TABLE),
               ev(Event::AT_PLAYER_ACTION, 0, 0, 10), ev(Event::AT_PLAYER_ACTION, 2, 0, 10)},
              river);

        CClientGameState results = river;
        results.tableState = 3;
        results.desk.m_pot = 0;
        results.desk.m_rake = 3;
        results.seats[0].stack = 1032;
        apply({ev(Event::AT_PLAYER_WIN, 0, 62), ev(Event::AT_POT_TO_PLAYER, 0, 62)}, results);
    }
};

}  // namespace

TEST(EnglishNames, WriterTablesAreItsOwn) {
    Poker::cdm::CEnglishNames names;
    EXPECT_EQ("Real Money", str(names.moneyType(82)));
    EXPECT_EQ("VKR", str(names.moneyType(69)));
    EXPECT_EQ("Unknown", str(names.moneyType(95)));
    EXPECT_EQ("Pot Limit", str(names.potType(80)));
    EXPECT_EQ("Play Money", str(names.moneyType(80)));
    EXPECT_EQ("Omaha H/L", str(names.gameType(80)));
    EXPECT_EQ("unknown", str(names.gameType(90)));
    EXPECT_EQ("Fold&Show", str(names.playerAction(17)));
}

TEST(HandHistoryText, CardsRomanNumeralsAndOrdinals) {
    EXPECT_EQ("As", str(Poker::cdm::cardText(51)));
    EXPECT_EQ("##", str(Poker::cdm::cardText(-1)));
    EXPECT_EQ("h", str(Poker::cdm::cardText(54)));
    EXPECT_EQ("[]", str(Poker::cdm::cardsText({})));
    EXPECT_EQ("[2c Td]", str(Poker::cdm::cardsText({0, 33})));

    const std::pair<std::uint32_t, const char*> romans[] = {{0, ""}, {4, "IV"}, {5, "V"}, {1994, "MCMXCIV"},
                                                            {3999, "MMMCMXCIX"}, {4000, "4000"}};
    for (const auto& r : romans) EXPECT_EQ(r.second, str(CHandHistoryWriter::toRoman(r.first))) << r.first;
    const std::pair<int, const char*> ordinals[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},
                                                    {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"},
                                                    {22, "22nd"}, {101, "101st"}, {111, "111th"}};
    for (const auto& o : ordinals) EXPECT_EQ(o.second, str(CHandHistoryWriter::ordinalText(o.first)));
}

TEST(HandHistoryText, BestHandIsTheEvaluatorsDescriptionUnderTheGameRules) {
    const int as = card('A', 's'), ks = card('K', 's'), qs = card('Q', 's'), js = card('J', 's'), ts = card('T', 's');
    struct Case {
        const char* what;
        std::uint32_t gameType;
        std::vector<int> hole;
        std::vector<int> board;
        std::int32_t lowestCard;
        const char* description;
    };
    const Case cases[] = {
        // The evaluator's royal flush text ends with its empty placeholder.
        {"royal flush", 72, {as, ks}, {qs, js, ts, card('2', 'd')}, 0, "a royal flush, "},
        {"board pair", 72, {as, ks}, {card('K', 'h'), card('2', 'c'), card('4', 'd')}, 0, "a pair of Kings"},
        {"wheel", 72, {as, card('2', 'd')}, {card('3', 'h'), card('4', 'c'), card('5', 'd')}, 0,
         "a straight, Ace to Five"},
        // Omaha takes exactly two hole cards: four spades in hand and one on
        // the board make no flush, two in hand and three on the board do.
        {"omaha four spades in hand", 79, {as, ks, qs, js}, {card('2', 's'), card('7', 'd'), card('9', 'c')}, 0,
         "high card Ace"},
        {"omaha two and three", 79, {as, ks, card('Q', 'd'), card('J', 'd')},
         {ts, card('9', 's'), card('2', 's'), card('3', 'h'), card('4', 'c')}, 0, "a flush, Ace high"},
        // Short deck starts at the six, so the ace also plays below the six.
        {"short deck wheel", 54, {as, card('9', 'd')},
         {card('8', 'h'), card('7', 'c'), card('6', 'd'), card('K', 'c'), card('Q', 'h')}, 16,
         "a straight, Ace to Nine"},
        {"hidden cards take no part", 79, {-1, ks, card('K', 'd'), -1}, {card('2', 'c'), card('7', 'd'), card('9', 'h')},
         0, "a pair of Kings"},
    };
    for (const Case& c : cases) {
        const Poker::CGameParameters rules(c.gameType);
        EXPECT_EQ(c.description, str(Poker::cdm::describeBestHand(rules, c.hole, c.board, c.lowestCard))) << c.what;
    }
}

TEST(HandHistoryWriter, WholeCashHandGoesIntoOneFileInTwoParts) {
    FrozenClock clock("2026-03-14 09:05:00");
    Table t("cash");
    t.playHand();
    const auto names = listFolder(t.folder);
    ASSERT_EQ(1u, names.size());
    EXPECT_EQ("HH20260314 Brisbane 1 (#50) - 5-10 - Real Money No Limit Hold_em.txt", names[0]);
    const std::string text = readFile(t.folder + "/" + names[0]);
    EXPECT_EQ(0, text.compare(0, 3, "\xEF\xBB\xBF")) << "a new file starts with the byte-order mark";
    EXPECT_EQ(std::string::npos, text.find('\r'));
    expectGolden(text, "cash_holdem_hand.txt");
    EXPECT_TRUE(t.f.games.getGameSummary(t.gameId).handHistoryWritten);
}

// The writer may look at the game only after later updates were stored (the
// model was busy, several states were taken in before it ran): the file is
// the same as when it looks after every update.
TEST(HandHistoryWriter, WriterLookingLateStillWritesBothPartsOnce) {
    const struct {
        const char* name;
        std::set<int> writerAfter;  // updates 0 blinds, 1 deal, 2 flop, 3 turn, 4 river, 5 results
    } cases[] = {
        {"only after the results", {5}},
        {"after the flop and after the results", {2, 5}},
        {"after the flop, then every later update", {2, 3, 4, 5}},
        {"after the deal, then only after the results", {1, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrozenClock clock("2026-03-14 09:05:00");
        Table t("late_writer");
        t.writerAfter = c.writerAfter;
        t.playHand();
        // A writer that comes again once all is written adds nothing.
        t.write();
        const auto names = listFolder(t.folder);
        ASSERT_EQ(1u, names.size());
        expectGolden(readFile(t.folder + "/" + names[0]), "cash_holdem_hand.txt");
        EXPECT_TRUE(t.f.games.getGameSummary(t.gameId).handHistoryWritten);
    }
}

TEST(HandHistoryWriter, WriterLookingLateAfterTheClientLeftEndsThePart) {
    FrozenClock clock("2026-03-14 11:00:00");
    Table t("late_leaves");
    t.writerAfter = {3};
    CClientGameState blinds = t.state(1);
    t.apply({ev(Event::AT_CHANGE_DEALER, 0), ev(Event::AT_PLAYER_ACTION, 1, 5, 6), ev(Event::AT_CHANGE_BET, 1, 5)},
            blinds);
    CClientGameState dealt = blinds;
    dealt.seats[0].cards = Poker::CCards{card('A', 's'), card('K', 's')};
    dealt.seats[1].cards = Poker::CCards{-1, -1};
    dealt.seats[2].cards = Poker::CCards{-1, -1};
    t.apply({ev(Event::AT_CARD_TO_PLAYER, 0), ev(Event::AT_CARD_TO_PLAYER, 1), ev(Event::AT_CARD_TO_PLAYER, 2)}, dealt);
    CClientGameState left = dealt;
    left.seats[0] = Poker::CClientSeat();
    left.clientIdx = 255;
    t.apply({ev(Event::AT_PAUSE)}, left);
    CClientGameState after = left;
    after.seats[2].status |= Poker::SEAT_FOLDED;
    t.apply({ev(Event::AT_PLAYER_ACTION, 2, 0, 1)}, after);
    const auto names = listFolder(t.folder);
    ASSERT_EQ(1u, names.size());
    const std::string text = readFile(t.folder + "/" + names[0]);
    EXPECT_NE(std::string::npos, text.find("Tarvoline Hand #500:"));
    EXPECT_NE(std::string::npos, text.find("Dealt to P1 [As Ks]\n"));
    EXPECT_NE(std::string::npos, text.find("P1 leaves the table\n"));
    EXPECT_TRUE(t.f.games.getGameSummary(t.gameId).handHistoryWritten);
}

TEST(HandHistoryWriter, HandAcrossMidnightStaysInTheFileOfItsStart) {
    FrozenClock clock("2026-03-31 23:59:50");
    Table t("midnight");
    t.playHand([&clock] { clock.set("2026-04-01 00:00:20"); });
    const auto names = listFolder(t.folder);
    ASSERT_EQ(1u, names.size());
    EXPECT_EQ(0, names[0].compare(0, 10, "HH20260331"));
    expectGolden(readFile(t.folder + "/" + names[0]), "cash_holdem_across_midnight.txt");
}

TEST(HandHistoryWriter, TournamentHandNamesLevelTableNumberAndFinishers) {
    FrozenClock clock("2026-03-14 19:05:00");
    Table t("tournament");
    t.table.tour = 77;
    t.table.MT = 'T';
    t.tournament.id = 77;
    t.tournament.name = "Sunday Special";
    t.tournament.buyIn = 100;
    t.tournament.entryFee = 10;
    t.tournament.maxEntries = 1;
    t.f.tournaments.updateTournamentInfoEx(t.tournament);
    t.f.tournaments.setTournamentTableIds(77, {49, 50});
    Poker::CPlayerInTournamentInfo winner, second;
    winner.id = 101;
    winner.place = 1;
    winner.mainPrizeAmount = 300;
    second.id = 103;
    second.place = 2;
    t.f.tournaments.setTournamentPlayers(77, {winner, second});
    t.playHand();
    const auto names = listFolder(t.folder);
    ASSERT_EQ(1u, names.size());
    EXPECT_EQ("HH20260314 T77 No Limit Hold_em 100 + 10.txt", names[0]);
    expectGolden(readFile(t.folder + "/" + names[0]), "tournament_holdem_hand.txt");
}

TEST(HandHistoryWriter, ClientLeavingDuringTheHandEndsThePartWithoutSummary) {
    FrozenClock clock("2026-03-14 11:00:00");
    Table t("leaves");
    // Blinds and deal as in the whole hand, then the client stands up.
    CClientGameState blinds = t.state(1);
    t.apply({ev(Event::AT_CHANGE_DEALER, 0), ev(Event::AT_PLAYER_ACTION, 1, 5, 6), ev(Event::AT_CHANGE_BET, 1, 5)},
            blinds);
    CClientGameState dealt = blinds;
    dealt.seats[0].cards = Poker::CCards{card('A', 's'), card('K', 's')};
    dealt.seats[1].cards = Poker::CCards{-1, -1};
    dealt.seats[2].cards = Poker::CCards{-1, -1};
    t.apply({ev(Event::AT_CARD_TO_PLAYER, 0), ev(Event::AT_CARD_TO_PLAYER, 1), ev(Event::AT_CARD_TO_PLAYER, 2)}, dealt);
    CClientGameState left = dealt;
    left.seats[0] = Poker::CClientSeat();
    left.clientIdx = 255;
    t.apply({ev(Event::AT_PAUSE)}, left);
    const auto names = listFolder(t.folder);
    ASSERT_EQ(1u, names.size());
    const std::string text = readFile(t.folder + "/" + names[0]);
    const std::string tail = "P1 leaves the table\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(tail, text.substr(text.size() - tail.size()));
    EXPECT_EQ(std::string::npos, text.find("*** SUMMARY ***"));
    EXPECT_TRUE(t.f.games.getGameSummary(t.gameId).handHistoryWritten);
}

TEST(HandHistoryWriter, PineappleHoleCardsArriveAsThree) {
    FrozenClock clock("2026-03-14 12:00:00");
    Table t("pineapple");
    t.table.GT = 74;
    CClientGameState blinds = t.state(1);
    blinds.seats[1].stack = 995;
    blinds.seats[1].bet = 5;
    t.apply({ev(Event::AT_CHANGE_DEALER, 0), ev(Event::AT_PLAYER_ACTION, 1, 5, 6), ev(Event::AT_CHANGE_BET, 1, 5)},
            blinds);
    CClientGameState dealt = blinds;
    dealt.seats[0].cards = Poker::CCards{card('A', 's'), card('K', 's'), card('Q', 's')};
    dealt.seats[1].cards = Poker::CCards{-1, -1, -1};
    dealt.seats[2].cards = Poker::CCards{-1, -1, -1};
    std::vector<Event> deal;
    for (int round = 0; round < 3; ++round)
        for (std::uint64_t seat = 0; seat < 3; ++seat) deal.push_back(ev(Event::AT_CARD_TO_PLAYER, seat));
    t.apply(deal, dealt);
    const auto names = listFolder(t.folder);
    ASSERT_EQ(1u, names.size());
    const std::string text = readFile(t.folder + "/" + names[0]);
    EXPECT_NE(std::string::npos, text.find("Hold'em No Limit"));
    EXPECT_NE(std::string::npos, text.find("*** HOLE CARDS ***\nDealt to P1 [As Ks Qs]\n"));
    EXPECT_NE(std::string::npos, text.find("Seat 3: P3 (1000 in chips)"));
}

TEST(HandHistoryWriter, SecondHandInAFileIsSeparatedByTwoEmptyLines) {
    FrozenClock clock("2026-03-14 10:00:00");
    Table t("two_hands");
    t.playHand();
    t.gameId = 501;
    t.playHand();
    const auto names = listFolder(t.folder);
    ASSERT_EQ(1u, names.size());
    const std::string text = readFile(t.folder + "/" + names[0]);
    const std::size_t second = text.find("Tarvoline Hand #501");
    ASSERT_NE(std::string::npos, second);
    EXPECT_EQ("\n\n\n", text.substr(second - 3, 3)) << "end of the last line, then two empty lines";
    EXPECT_EQ(1u, static_cast<std::size_t>(std::count(text.begin(), text.end(), '\xEF')));
}

TEST(HandHistoryWriter, NoTextForGamesOutsideFlopPokerOrJoinedLate) {
    FrozenClock clock("2026-03-14 10:00:00");
    for (std::int32_t gameType : {83, 65, 35}) {
        Table t("other_games");
        t.table.GT = gameType;
        t.playHand();
        EXPECT_TRUE(listFolder(t.folder).empty()) << gameType;
    }
    // A stud hand at a table the model knows nothing of yet: its made-up
    // record says hold'em, the hand's own states say stud.
    {
        Table unlisted("unlisted_stud");
        unlisted.table = Poker::CTableInfoPermanent();
        unlisted.table.tableId = 50;
        unlisted.table.seats = 3;
        ASSERT_EQ(72, unlisted.table.GT) << "the made-up record's game";
        unlisted.stateGameType = 83;
        unlisted.playHand();
        EXPECT_TRUE(listFolder(unlisted.folder).empty());
    }
    // Joined after the cards were dealt: the first dealing state already holds cards.
    Table late("late");
    CClientGameState dealt = late.state(1);
    dealt.seats[0].cards = Poker::CCards{1, 2};
    dealt.seats[1].cards = Poker::CCards{-1, -1};
    dealt.seats[2].cards = Poker::CCards{-1, -1};
    late.apply({}, dealt);
    CClientGameState results = dealt;
    results.tableState = 3;
    late.apply({ev(Event::AT_PAUSE)}, results);
    EXPECT_TRUE(listFolder(late.folder).empty());

    // A rummy table is never written.
    Table rummy("rummy");
    rummy.table.GT = 65;
    Poker::CRummyClientGameState state(3);
    state.gameId = 600;
    state.tableId = 50;
    state.tableState = 1;
    state.clientIdx = 0;
    rummy.f.games.applyGameState({ev(Event::AT_CHANGE_DEALER, 0)}, state);
    Poker::cdm::CHandHistoryServices services;
    services.games = &rummy.f.games;
    CHandHistoryWriter writer(services, rummy.table, Poker::CTournamentInfoEx(), 600);
    writer.writeHandHistory(rummy.folder.c_str());
    EXPECT_TRUE(listFolder(rummy.folder).empty());
}

// Each action comes in its own update, the action before the bet change it
// makes (as the room deals): the seat's stack at the action's step has not
// given up the bet yet. A bet that takes every chip is all-in all the same,
// whether anyone calls it or not.
TEST(HandHistoryWriter, BetsThatTakeTheLastChipAreAllInWhetherCalledOrNot) {
    const struct {
        const char* name;
        bool called;
    } cases[] = {{"the raise is not called", false}, {"the raise is called with all chips", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrozenClock clock("2026-03-14 12:00:00");
        Table t("all_in");
        CClientGameState blinds = t.state(1);
        blinds.seats[1].stack = 995;
        blinds.seats[1].bet = 5;
        blinds.seats[2].stack = 990;
        blinds.seats[2].bet = 10;
        t.apply({ev(Event::AT_CHANGE_DEALER, 0), ev(Event::AT_PLAYER_ACTION, 1, 5, 6), ev(Event::AT_CHANGE_BET, 1, 5),
                 ev(Event::AT_PLAYER_ACTION, 2, 10, 7), ev(Event::AT_CHANGE_BET, 2, 10)},
                blinds);
        CClientGameState dealt = blinds;
        dealt.seats[0].cards = Poker::CCards{card('A', 's'), card('A', 'h')};
        dealt.seats[1].cards = Poker::CCards{-1, -1};
        dealt.seats[2].cards = Poker::CCards{-1, -1};
        std::vector<Event> deal;
        for (int round = 0; round < 2; ++round)
            for (std::uint64_t seat = 0; seat < 3; ++seat) deal.push_back(ev(Event::AT_CARD_TO_PLAYER, seat));
        t.apply(deal, dealt);

        // The client raises with all its 1000.
        CClientGameState raised = dealt;
        raised.seats[0].stack = 0;
        raised.seats[0].bet = 1000;
        t.apply({ev(Event::AT_PLAYER_ACTION, 0, 1000, 9), ev(Event::AT_CHANGE_BET, 0, 1000)}, raised);
        CClientGameState folded = raised;
        folded.seats[1].status |= Poker::SEAT_FOLDED;
        folded.seats[1].cards = Poker::CCards{};
        t.apply({ev(Event::AT_PLAYER_ACTION, 1, 0, 1)}, folded);

        CClientGameState last = folded;
        std::vector<Event> events;
        if (c.called) {
            // The big blind calls with its last 990.
            last.seats[2].stack = 0;
            last.seats[2].bet = 1000;
            events = {ev(Event::AT_PLAYER_ACTION, 2, 990, 3), ev(Event::AT_CHANGE_BET, 2, 990)};
        } else {
            last.seats[2].status |= Poker::SEAT_FOLDED;
            last.seats[2].cards = Poker::CCards{};
            events = {ev(Event::AT_PLAYER_ACTION, 2, 0, 1)};
        }
        t.apply(events, last);

        CClientGameState results = last;
        results.tableState = 3;
        results.seats[0].bet = 0;
        results.seats[2].bet = 0;
        results.seats[0].stack = c.called ? 2005 : 1015;
        t.apply({ev(Event::AT_BETS_TO_POT), ev(Event::AT_POT_TO_PLAYER, 0, results.seats[0].stack)}, results);

        const auto names = listFolder(t.folder);
        ASSERT_EQ(1u, names.size());
        const std::string text = readFile(t.folder + "/" + names[0]);
        EXPECT_NE(std::string::npos, text.find("P1: raises 0 to 1000 and is all-in\n")) << text;
        if (c.called) {
            EXPECT_NE(std::string::npos, text.find("P3: calls 990 and is all-in\n")) << text;
        } else {
            EXPECT_NE(std::string::npos, text.find("P3: folds\n")) << text;
        }
        // Only the seats that had nothing left are all-in.
        EXPECT_EQ(std::string::npos, text.find("P2: posts small blind 5 and is all-in")) << text;
        EXPECT_EQ(std::string::npos, text.find("P3: posts big blind 10 and is all-in")) << text;
    }
}

TEST(HandHistoryWriter, EndPartIsNotWrittenWhenTheStartPartFailed) {
    FrozenClock clock("2026-03-14 10:00:00");
    Table t("blocked");
    // A plain file where the folder should be: the start part cannot be written.
    std::ofstream(t.folder) << "x";
    logtest::configureLogging(
        "<logging appenders=\"hh\" level=\"info\"><appender name=\"hh\" type=\"capture\"/></logging>");
    logtest::clearReceived();
    t.playHand();
    std::vector<std::string> errors;
    for (const std::string& text : logtest::textsOf("hh"))
        if (text.find("[HHW]") != std::string::npos) errors.push_back(text);
    logtest::configureLogging("<logging appenders=\"hh\" level=\"none\"><appender name=\"hh\" type=\"capture\"/></logging>");
    ASSERT_EQ(1u, errors.size()) << "one ERROR line for the lost start part";
    EXPECT_NE(std::string::npos, errors[0].find("ERROR"));
    EXPECT_NE(std::string::npos, errors[0].find("]  Exception "));
    EXPECT_NE(std::string::npos, errors[0].find("tvl::base::EOSError caught. Message: Cannot create path: "));
    std::remove(t.folder.c_str());
    const auto summary = t.f.games.getGameSummary(t.gameId);
    EXPECT_TRUE(summary.handHistoryStarted) << "a lost start part is not retried";
    EXPECT_FALSE(summary.handHistoryWritten);
    EXPECT_TRUE(listFolder(t.folder).empty()) << "no orphan end part";
}

TEST(HandHistoryWriter, FileNamesOfCashAndTournamentTables) {
    FrozenClock clock("2026-07-08 12:00:00");
    GamesFixture f;
    Poker::cdm::CHandHistoryServices services;
    services.games = &f.games;
    Poker::CTableInfoPermanent cash;
    cash.tableId = 9;
    cash.name = "A/B: C";
    cash.GT = 80;
    cash.PType = 'P';
    cash.MT = 'R';
    cash.blindsSmall = 1;
    cash.blindsBig = 2;
    EXPECT_EQ("HH20260708 A_B_ C (#9) - 1-2 - Real Money Pot Limit Omaha H_L.txt",
              str(CHandHistoryWriter(services, cash, Poker::CTournamentInfoEx(), 1).makeFileName(0)));

    Poker::CTableInfoPermanent tour = cash;
    tour.tour = 77;
    tour.GT = 72;
    tour.PType = 'U';
    Poker::CTournamentInfoEx info;
    info.buyIn = 100;
    info.entryFee = 10;
    info.maxEntries = 3;
    EXPECT_EQ("HH20260708 T77 (2_3) No Limit Hold_em 100 + 10.txt",
              str(CHandHistoryWriter(services, tour, info, 1).makeFileName(1)));
    info.flags |= 0x200000;
    EXPECT_EQ("HH20260708 T77 (#2) No Limit Hold_em 100 + 10.txt",
              str(CHandHistoryWriter(services, tour, info, 1).makeFileName(1)));
    info.flags = 0;
    info.maxEntries = 1;
    EXPECT_EQ("HH20260708 T77 No Limit Hold_em 100 + 10.txt",
              str(CHandHistoryWriter(services, tour, info, 1).makeFileName(0)));
}

TEST(HandHistoryFiles, OldFilesOfTheHandHistoryFormOnlyAreRemoved) {
    FrozenClock clock("2026-05-31 12:00:00");
    const std::string folder = freshFolder("cleanup");
    ::mkdir(folder.c_str(), 0777);
    const char* files[] = {"HH20260430 old.txt", "HH20260501 recent.txt", "HH202604301 x.txt", "HH20260101.txt",
                           "XX20260101 x.txt",   "HH20260101 x.log",     "notes.txt"};
    for (const char* name : files) std::ofstream(folder + "/" + name) << "x";
    Poker::cdm::removeOldHandHistories(folder.c_str(), 30);
    EXPECT_EQ((std::vector<std::string>{"HH20260101 x.log", "HH20260101.txt", "HH202604301 x.txt",
                                        "HH20260501 recent.txt", "XX20260101 x.txt", "notes.txt"}),
              listFolder(folder));
    removeFolder(folder);
}

TEST(HandHistoryFiles, PlayerFolderIsOneSafeComponentUnderTheRoot) {
    const std::pair<const char*, const char*> cases[] = {
        {"alice", "/hh/alice/"}, {"../../etc", "/hh/.._.._etc/"}, {"..", "/hh/_/"},
        {"", "/hh/_/"},          {"a/b\\c", "/hh/a_b_c/"},       {"x\ny", "/hh/x_y/"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.second, str(Poker::cdm::handHistoryPlayerFolder("/hh", c.first))) << c.first;
    EXPECT_EQ("/hh/bob/", str(Poker::cdm::handHistoryPlayerFolder("/hh/", "bob")));
    EXPECT_TRUE(Poker::cdm::handHistoryPlayerFolder("", "bob").empty());
}

TEST(HandHistoryFiles, NewFileGetsTheByteOrderMarkAndLaterPartsTheirSeparator) {
    const std::string root = freshFolder("append");
    const std::string folder = root + "/deeper";
    Poker::cdm::appendHandHistoryLines(folder.c_str(), "HH1 a.txt", {"one"}, true);
    Poker::cdm::appendHandHistoryLines(folder.c_str(), "HH1 a.txt", {"two"}, false);
    Poker::cdm::appendHandHistoryLines(folder.c_str(), "HH1 a.txt", {"three", "four"}, true);
    EXPECT_EQ("\xEF\xBB\xBFone\ntwo\n\n\nthree\nfour\n", readFile(folder + "/HH1 a.txt"));
    removeFolder(root);
}
