// Table and lobby list handlers: table states with name masking, closing,
// player tables, table lists and tournament lists.

#include <gtest/gtest.h>

#include <algorithm>

#include "RoomFixture.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/StringBundle.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "common/records/TablePlayerRecords.h"
#include "common/records/TournamentInfo.h"
#include "common/records/GameSummaryRecords.h"
#include "common/records/ParticipationRecords.h"

namespace {

using Poker::CMessage;
using Poker::cdm::CClientDataModel;
using Poker::cdm::addRecordListItem;
using Poker::cdm::setField;
using tvl::base::CStringUtf8;

using cdmtest::make;

Poker::CTablePlayerInfo player(std::uint32_t id, const char* nick, long long cash) {
    Poker::CTablePlayerInfo p;
    p.playerId = id;
    p.playerNick = CStringUtf8(nick);
    p.cash = cash;
    return p;
}

class HandlerTest : public ::testing::Test {
protected:
    HandlerTest() : model(CStringUtf8(), CStringUtf8(), false), log(model) {}

    void receive(const std::shared_ptr<CMessage>& message) {
        model.dispatcher().handleMessage(model.lobby(), message);
        log.drain();
    }

    std::shared_ptr<CMessage> request(const char* type) {
        auto r = make(type);
        return r;
    }

    void answer(const std::shared_ptr<CMessage>& req, const std::shared_ptr<CMessage>& reply) {
        model.dispatcher().registerRequest(model.lobby(), req, 0);
        setField(*reply, "srcMsgId", req->getId());
        receive(reply);
    }

    CClientDataModel model;
    cdmtest::CNotificationLog log;
};

TEST_F(HandlerTest, TableStateMasksOtherPlayersNamesAndKeepsTheRange) {
    Poker::common::CPokerConfiguration::instance()->setProperty("anonymizePlayerNameWithNumOfStartingChars", 3u);
    model.playerData().setPlayerId(7);
    Poker::CTableInfo known;
    known.tableId = 5;
    model.tables().updateTable(known);
    auto state = make("TableState");
    setField(*state, "tableId", 5u);
    addRecordListItem(*state, "seats", player(7, "myselfname", 300));
    addRecordListItem(*state, "seats", player(8, "longnick8", 100));
    addRecordListItem(*state, "seats", player(9, "bob", 200));
    receive(state);
    Poker::common::CPokerConfiguration::instance()->setProperty("anonymizePlayerNameWithNumOfStartingChars", 0u);

    const auto players = model.tables().getTablePlayers(5);
    ASSERT_EQ(3u, players.size());
    EXPECT_EQ(CStringUtf8("myselfname"), players[0].playerNick);
    EXPECT_EQ(CStringUtf8("lon******"), players[1].playerNick);
    EXPECT_EQ(CStringUtf8("bob"), players[2].playerNick);
    const Poker::CTableInfoState summary = model.tables().getTableInfoState(5);
    EXPECT_EQ(100, summary.cash1);
    EXPECT_EQ(300, summary.cash2);
    EXPECT_EQ(3u, summary.plrs);
    EXPECT_EQ(1u, log.count(Poker::cdm::ntTableUpdated));
}

TEST_F(HandlerTest, GetTableStateFailureClosesAKnownTableButATimeOutDoesNot) {
    Poker::CTableInfo known;
    known.tableId = 6;
    known.GT = 'O';
    model.tables().updateTable(known);
    auto timeoutReply = make("Result");
    setField(*timeoutReply, "resultCode", 1);
    setField(*timeoutReply, "text", Poker::CStringsBundle::instance().getString("error-message.request-timeout-expired"));
    auto first = make("GetTableState");
    setField(*first, "tableId", 6u);
    answer(first, timeoutReply);
    EXPECT_EQ(0u, log.count(Poker::cdm::ntTablesListUpdated));

    auto refusal = make("Result");
    setField(*refusal, "resultCode", 5);
    setField(*refusal, "text", CStringUtf8("no such table"));
    auto second = make("GetTableState");
    setField(*second, "tableId", 6u);
    answer(second, refusal);
    ASSERT_EQ(1u, log.count(Poker::cdm::ntTablesListUpdated));
    for (const auto& n : log.all()) {
        if (n->getKind() == Poker::cdm::ntTablesListUpdated) {
            EXPECT_EQ('O', n->getIntParam());
        }
    }
}

TEST_F(HandlerTest, ClosingATableOfNoClubOrTournamentRaisesClosedAndListUpdated) {
    auto closed = make("TableClosed");
    setField(*closed, "tableId", 12u);
    receive(closed);
    std::vector<std::uint32_t> kinds;
    for (const auto& n : log.all())
        if (n->getKind() != Poker::cdm::ntMessage)
            kinds.push_back(n->getKind());
    EXPECT_EQ((std::vector<std::uint32_t>{Poker::cdm::ntTableClosed, Poker::cdm::ntTablesListUpdated}), kinds);
    auto event = make("TableEvent");
    Poker::CTableEvent other;
    other.tableId = 13;
    other.eventType = 2;
    Poker::cdm::setRecordField(*event, "event", other);
    receive(event);
    EXPECT_EQ(1u, log.count(Poker::cdm::ntTableClosed));
}

TEST_F(HandlerTest, PlayerTablesNeedOneEntryIndexPerTable) {
    model.idLists().addEntry(900);
    auto tables = make("PlayerTables");
    setField(*tables, "srcMsgId", 900u);
    setField(*tables, "playerId", 44u);
    Poker::CTableInfo a;
    a.tableId = 3;
    Poker::CTableInfo b;
    b.tableId = 2;
    addRecordListItem(*tables, "tables", a);
    addRecordListItem(*tables, "tables", b);
    Poker::cdm::addListItem(*tables, "playerEntryIdxs", 0u);
    receive(tables);
    EXPECT_EQ(0u, log.count(Poker::cdm::ntPlayerFoundTablesUpdated));

    Poker::cdm::addListItem(*tables, "playerEntryIdxs", 1u);
    receive(tables);
    EXPECT_EQ(1u, log.count(Poker::cdm::ntPlayerFoundTablesUpdated));
    std::vector<std::uint32_t> updated;
    for (const auto& n : log.all())
        if (n->getKind() == Poker::cdm::ntTableUpdated)
            updated.push_back(n->getObjectId());
    EXPECT_EQ((std::vector<std::uint32_t>{2, 3}), updated);
    EXPECT_EQ(2u, model.idLists().getEntry(900).tables.size());
    EXPECT_EQ(44u, model.idLists().getEntry(900).playerId);
}

TEST_F(HandlerTest, TablesListReplacesTheGameTypesTablesAndOtherRepliesAreIgnored) {
    auto listRequest = make("GetTablesList");
    setField(*listRequest, "gameType", static_cast<int>('H'));
    auto list = make("TablesList");
    for (std::uint32_t id : {21u, 22u}) {
        Poker::CTableInfo t;
        t.tableId = id;
        t.GT = 'H';
        addRecordListItem(*list, "tables", t);
    }
    answer(listRequest, list);
    EXPECT_EQ(2u, model.tables().getTables('H').size());
    // The window is handed the reply itself, its list whole: no copy of it.
    std::size_t responses = 0;
    for (const auto& n : log.all()) {
        if (n->getKind() != Poker::cdm::ntResponse) continue;
        ++responses;
        EXPECT_EQ(list.get(), n->getMessage().get());
        EXPECT_NE(listRequest.get(), n->getRequest().get());
        EXPECT_EQ(2u, Poker::cdm::recordListField<Poker::CTableInfo>(*n->getMessage(), "tables").size());
    }
    EXPECT_EQ(1u, responses);

    auto another = make("GetTablesList");
    setField(*another, "gameType", static_cast<int>('H'));
    auto result = make("Result");
    answer(another, result);
    EXPECT_EQ(2u, model.tables().getTables('H').size());
    EXPECT_EQ(1u, log.count(Poker::cdm::ntTablesListUpdated));
}

TEST_F(HandlerTest, TournamentsListHidesOmittedTournamentsAndShowsThemAgain) {
    auto listOf = [&](std::vector<std::pair<std::uint32_t, char>> records) {
        auto list = make("TournamentsList");
        for (const auto& r : records) {
            Poker::CTournamentInfo t;
            t.id = r.first;
            t.updateKind = r.second;
            addRecordListItem(*list, "tournaments", t);
        }
        receive(list);
    };
    auto visible = [&] {
        std::vector<std::uint32_t> ids;
        for (const auto& t : model.tournaments().getTournaments())
            ids.push_back(t.id);
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    listOf({{1, 1}, {2, 1}});
    EXPECT_EQ((std::vector<std::uint32_t>{1, 2}), visible());
    listOf({{1, 2}});
    EXPECT_EQ((std::vector<std::uint32_t>{1}), visible());
    listOf({{1, 2}, {2, 1}, {3, 2}});
    EXPECT_EQ((std::vector<std::uint32_t>{1, 2, 3}), visible());
    EXPECT_EQ(3u, log.count(Poker::cdm::ntTournamentsListUpdated));
}

TEST_F(HandlerTest, ALobbyListLeavesClubTournamentsVisibleByTheirOwnClubField) {
    auto listOf = [&](const char* type, std::uint32_t clubId, std::vector<std::pair<std::uint32_t, std::uint32_t>> records) {
        auto list = make(type);
        if (clubId != 0)
            setField(*list, "clubId", clubId);
        for (const auto& r : records) {
            Poker::CTournamentInfo t;
            t.id = r.first;
            t.updateKind = 1;
            t.club = r.second;
            addRecordListItem(*list, "tournaments", t);
        }
        receive(list);
    };
    auto visible = [&] {
        std::vector<std::uint32_t> ids;
        for (const auto& t : model.tournaments().getTournaments())
            ids.push_back(t.id);
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    // Tournament 7 belongs to club 5, whose own list never came.
    listOf("TournamentsList", 0, {{1, 0}, {7, 5}});
    listOf("TournamentsList", 0, {{1, 0}});
    EXPECT_EQ((std::vector<std::uint32_t>{1, 7}), visible()) << "a club tournament stays visible";
    listOf("TournamentsList", 0, {});
    EXPECT_EQ((std::vector<std::uint32_t>{7}), visible());
    // The club's own list hides the club's tournament it omits, and leaves
    // the tournaments of no club alone.
    listOf("TournamentsList", 0, {{1, 0}});
    listOf("ClubTournamentsList", 5, {{7, 5}, {8, 5}});
    listOf("ClubTournamentsList", 5, {{8, 5}});
    EXPECT_EQ((std::vector<std::uint32_t>{1, 8}), visible());
}

}  // namespace

namespace {

TEST_F(HandlerTest, HandsListForReplayNamesTablesAndNeedsOnePotPerGame) {
    auto list = make("HandsListForReplay");
    for (std::uint32_t id : {100u, 101u}) {
        Poker::CGameInfo game;
        game.id = id;
        game.tabId = 12;
        addRecordListItem(*list, "games", game);
    }
    Poker::cdm::addListItem(*list, "gamePots", 500LL);
    auto& names = list->getHolder<Poker::CVecHolder<CStringUtf8, Poker::CSerializer<CStringUtf8>>>("tableNames");
    names.addValue(CStringUtf8("12 Main Table"));
    names.addValue(CStringUtf8("13"));
    for (std::uint32_t game : {100u, 999u}) {
        Poker::CParticipationInfoDataBase participation;
        participation.gId = game;
        addRecordListItem(*list, "participations", participation);
    }
    receive(list);  // two games, one pot: nothing
    EXPECT_NE(CStringUtf8("Main Table"), model.tables().getTableInfo(12).name);

    Poker::cdm::addListItem(*list, "gamePots", 700LL);
    receive(list);
    EXPECT_EQ(CStringUtf8("Main Table"), model.tables().getTableInfo(12).name);
    const Poker::cdm::CGameSummary game = model.games().getGameSummary(100);
    EXPECT_EQ(100u, game.gameId);
    EXPECT_EQ(500, game.tablePot);
    EXPECT_TRUE(game.replayReady);
    EXPECT_EQ(0u, model.games().getGameSummary(999).gameId);
    EXPECT_EQ(0, model.tables().getTableInfo(999).tableId);
}

}  // namespace
