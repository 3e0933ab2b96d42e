// Tournament handlers: player lists in pages, levels, rebuy outcomes,
// registration answers and a player's tournament list.

#include <gtest/gtest.h>

#include "RoomFixture.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "common/records/TournamentInfoEx.h"
#include "common/records/TournamentPlayerRecords.h"

namespace {

using Poker::CMessage;
using Poker::cdm::CClientDataModel;
using Poker::cdm::fieldValue;
using Poker::cdm::setField;
using tvl::base::CStringUtf8;

using cdmtest::make;

class TournamentHandlerTest : public ::testing::Test {
protected:
    TournamentHandlerTest() : model(CStringUtf8(), CStringUtf8(), false), log(model) {}

    void receive(const std::shared_ptr<CMessage>& message) {
        model.dispatcher().handleMessage(model.lobby(), message);
        log.drain();
    }

    // The pending GetTournamentPlayers request (one at a time here).
    std::shared_ptr<CMessage> pendingPlayersRequest() {
        std::vector<std::shared_ptr<CMessage>> requests;
        model.dispatcher().collectRequestsOfType(20, requests);
        return requests.size() == 1 ? requests.front() : nullptr;
    }

    CClientDataModel model;
    cdmtest::CNotificationLog log;
};

TEST_F(TournamentHandlerTest, PlayersArriveInPagesAndAreStoredOnceComplete) {
    model.requestTournamentPlayers(8, 0, 50, CStringUtf8("place"), 3, true);
    const std::pair<int, int> pages[] = {{0, 50}, {50, 50}, {100, 20}};
    for (const auto& page : pages) {
        auto request = pendingPlayersRequest();
        ASSERT_NE(nullptr, request);
        EXPECT_EQ(page.first, fieldValue<int>(*request, "offset"));
        EXPECT_EQ(page.second, fieldValue<int>(*request, "amount"));
        EXPECT_EQ(CStringUtf8("place"), fieldValue<CStringUtf8>(*request, "sortBy"));
        EXPECT_EQ(0u, log.count(Poker::cdm::ntTournamentUpdated));
        auto answer = make("TournamentPlayers");
        setField(*answer, "srcMsgId", request->getId());
        setField(*answer, "tournamentId", 8u);
        setField(*answer, "offset", page.first);
        setField(*answer, "totalAmount", 120);
        for (int i = 0; i < page.second; ++i) {
            Poker::CPlayerInTournamentInfo p;
            p.id = static_cast<std::uint32_t>(1000 + page.first + i);
            Poker::cdm::addRecordListItem(*answer, "players", p);
        }
        receive(answer);
    }
    EXPECT_EQ(nullptr, pendingPlayersRequest());
    EXPECT_EQ(120u, model.tournaments().getTournamentPlayers(8).size());
    EXPECT_EQ(1u, log.count(Poker::cdm::ntTournamentUpdated));
}

TEST_F(TournamentHandlerTest, AnEmptyOrShortPageEndsTheCollection) {
    model.requestTournamentPlayers(8, 0, 0, CStringUtf8(), 3, true);
    EXPECT_EQ(nullptr, pendingPlayersRequest());
    model.requestTournamentPlayers(8, 0, 50, CStringUtf8(), 3, true);
    auto request = pendingPlayersRequest();
    ASSERT_NE(nullptr, request);
    auto answer = make("TournamentPlayers");
    setField(*answer, "srcMsgId", request->getId());
    setField(*answer, "tournamentId", 8u);
    setField(*answer, "totalAmount", 120);
    receive(answer);  // no players although 120 were announced
    EXPECT_EQ(nullptr, pendingPlayersRequest());
    EXPECT_EQ(1u, log.count(Poker::cdm::ntTournamentUpdated));
}

std::uint64_t g_pagesClock = 0;
std::uint64_t pagesClock() {
    return g_pagesClock;
}

TEST_F(TournamentHandlerTest, APageRequestThatTimesOutDropsTheCollectedPages) {
    model.dispatcher().setClock(&pagesClock);
    g_pagesClock = 1000000;
    auto answerPage = [&](const std::shared_ptr<CMessage>& request, int first, int count) {
        auto answer = make("TournamentPlayers");
        setField(*answer, "srcMsgId", request->getId());
        setField(*answer, "tournamentId", 8u);
        setField(*answer, "offset", first);
        setField(*answer, "totalAmount", 120);
        for (int i = 0; i < count; ++i) {
            Poker::CPlayerInTournamentInfo p;
            p.id = static_cast<std::uint32_t>(1000 + first + i);
            Poker::cdm::addRecordListItem(*answer, "players", p);
        }
        receive(answer);
    };
    model.requestTournamentPlayers(8, 0, 50, CStringUtf8("place"), 3, true);
    answerPage(pendingPlayersRequest(), 0, 50);
    ASSERT_NE(nullptr, pendingPlayersRequest());
    // The second page never comes.
    g_pagesClock += 1000000ULL * static_cast<std::uint64_t>(model.dispatcher().getRequestTimeout() + 1);
    model.dispatcher().checkRequests();
    ASSERT_EQ(nullptr, pendingPlayersRequest());

    // A new collection starts afresh with its own page size and order.
    model.requestTournamentPlayers(8, 0, 60, CStringUtf8("nick"), 3, true);
    answerPage(pendingPlayersRequest(), 0, 60);
    auto second = pendingPlayersRequest();
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(60, fieldValue<int>(*second, "offset"));
    EXPECT_EQ(60, fieldValue<int>(*second, "amount"));
    EXPECT_EQ(CStringUtf8("nick"), fieldValue<CStringUtf8>(*second, "sortBy"));
    answerPage(second, 60, 60);
    EXPECT_EQ(nullptr, pendingPlayersRequest());
    EXPECT_EQ(120u, model.tournaments().getTournamentPlayers(8).size()) << "no page of the first collection is left";
}

TEST_F(TournamentHandlerTest, PlayersWithoutAPageAreStoredAtOnce) {
    auto answer = make("TournamentPlayers");
    setField(*answer, "tournamentId", 9u);
    for (int i = 0; i < 10; ++i) {
        Poker::CPlayerInTournamentInfo p;
        p.id = static_cast<std::uint32_t>(i + 1);
        Poker::cdm::addRecordListItem(*answer, "players", p);
    }
    receive(answer);
    EXPECT_EQ(10u, model.tournaments().getTournamentPlayers(9).size());
    EXPECT_EQ(1u, log.count(Poker::cdm::ntTournamentPlayersUpdated));
}

TEST_F(TournamentHandlerTest, LevelKeepsTwiceTheBlindAsSecondBlind) {
    auto state = make("TournamentState");
    setField(*state, "tournamentId", 4u);
    setField(*state, "currentBlind", 50LL);
    setField(*state, "nextBlind", 75LL);
    receive(state);
    const auto level = model.tournaments().getTournamentExtraInfo(4);
    EXPECT_EQ(100, level.currentBigBlind);
    EXPECT_EQ(150, level.nextBigBlind);
    EXPECT_EQ(1u, log.count(Poker::cdm::ntTournamentLevelUpdate));
}

TEST_F(TournamentHandlerTest, RebuyOutcomeKindFollowsSuccessAndCause) {
    struct Case {
        bool success;
        int cause;
        std::uint32_t kind;
    };
    const Case cases[] = {{true, 'N', Poker::cdm::ntRebuySucceeded},
                          {false, 'N', Poker::cdm::ntRebuyFailedCauseN},
                          {false, 'X', Poker::cdm::ntRebuyFailed}};
    for (const Case& c : cases) {
        auto note = make("RebuyNotification");
        setField(*note, "tournamentId", 6u);
        setField(*note, "success", c.success);
        setField(*note, "cause", c.cause);
        setField(*note, "type", 2);
        receive(note);
        EXPECT_EQ(1u, log.count(c.kind)) << c.kind;
    }
    // Every outcome asks for the entry's status; a notification that
    // answers a request is left to the response handler.
    std::vector<std::shared_ptr<CMessage>> statusRequests;
    model.dispatcher().collectRequestsOfType(181, statusRequests);
    EXPECT_EQ(3u, statusRequests.size());
    auto answered = make("RebuyNotification");
    setField(*answered, "srcMsgId", 17u);
    receive(answered);
    EXPECT_EQ(1u, log.count(Poker::cdm::ntRebuyFailed));
}

TEST_F(TournamentHandlerTest, RegistrationChangesThePlayersTournamentsOnlyOnSuccess) {
    model.playerData().setPlayerId(31);
    auto answer = [&](int code) {
        auto request = make("RegisterInTournament");
        setField(*request, "tournamentId", 70u);
        model.dispatcher().registerRequest(model.lobby(), request, 0);
        auto result = make("Result");
        setField(*result, "srcMsgId", request->getId());
        setField(*result, "resultCode", code);
        receive(result);
    };
    answer(3);
    EXPECT_TRUE(model.tournaments().getPlayerTournamentIds(31).empty());
    EXPECT_EQ(0u, log.count(Poker::cdm::ntPlayerTournamentsUpdated));
    answer(0);
    EXPECT_EQ(std::vector<std::uint32_t>{70}, model.tournaments().getPlayerTournamentIds(31));
    EXPECT_EQ(1u, log.count(Poker::cdm::ntPlayerTournamentsUpdated));
}

TEST_F(TournamentHandlerTest, PlayerTournamentsDropRepeats) {
    auto list = make("PlayerTournaments");
    setField(*list, "playerId", 12u);
    for (int id : {5, 7, 5})
        Poker::cdm::addListItem(*list, "tournaments", id);
    receive(list);
    EXPECT_EQ((std::vector<std::uint32_t>{5, 7}), model.tournaments().getPlayerTournamentIds(12));
    EXPECT_EQ(1u, log.count(Poker::cdm::ntPlayerTournamentsUpdated));
}

}  // namespace

namespace {

Poker::CPlayerInTournamentInfo standing(std::uint32_t id, const char* nick, long long cash, std::int32_t place) {
    Poker::CPlayerInTournamentInfo p;
    p.id = id;
    p.nick = CStringUtf8(nick);
    p.cash = cash;
    p.place = place;
    return p;
}

TEST(TournamentSummary, StandingsAndCashFiguresOfThePlayersStillIn) {
    CClientDataModel model(CStringUtf8(), CStringUtf8(), false);
    const auto empty = model.getTournamentSummary(5, 0);
    EXPECT_EQ(-1, empty.clientPlace);
    EXPECT_EQ(INT64_MAX, empty.minCash);

    model.playerData().setPlayerId(3);
    Poker::CTournamentInfoEx info;
    info.id = 5;
    info.state = 'R';
    model.tournaments().updateTournamentInfoEx(info);
    model.tournaments().setTournamentPlayers(
        5, {standing(1, "Bob", 1000, -1), standing(2, "al", 1000, -1), standing(3, "me", 500, -1),
            standing(4, "x", 1500, -1), standing(6, "gone", 0, 2), standing(7, "gone too", 0, 3)});
    const auto summary = model.getTournamentSummary(5, 0);
    EXPECT_EQ(4u, summary.playersLeft);
    EXPECT_EQ(4000, summary.totalCash);
    EXPECT_EQ(1000, summary.averageCash);
    EXPECT_EQ(500, summary.minCash);
    EXPECT_EQ(1500, summary.maxCash);
    // 1500, then the two of 1000 by lower-cased name (al before Bob), then 500.
    EXPECT_EQ(4, summary.clientPlace);
    EXPECT_TRUE(summary.running);

    Poker::CPlayerInTournamentInfo al = standing(2, "al", 1000, -1);
    Poker::CPlayerInTournamentInfo bob = standing(1, "Bob", 1000, -1);
    EXPECT_TRUE(model.standingsLess(info, al, bob));
    EXPECT_FALSE(model.standingsLess(info, bob, al));
    EXPECT_TRUE(model.standingsLess(info, standing(8, "z", 0, 2), standing(9, "a", 900, 3)));
}

}  // namespace
