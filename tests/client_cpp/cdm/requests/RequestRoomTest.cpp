// The request builders through the real connection to the local test room:
// what the room receives, field by field, for a table of builders; the
// pending rules, the subscriptions and the device position as the room sees
// them.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "common/config/PokerConfiguration.h"
#include "common/protocol/Message.h"
#include "common/records/AccountRecords.h"
#include "common/records/ChatMessageInfo.h"
#include "common/records/ClubUnionRecords.h"
#include "common/records/TableHistoryRecords.h"
#include "common/records/TableInfo.h"
#include "common/records/TournamentInfoEx.h"

namespace {

using Poker::CMessage;
using Poker::cdm::CClientDataModel;
using Poker::cdm::CNotification;
using Poker::cdm::CServerAddress;
using Poker::cdm::fieldValue;
using Poker::cdm::listField;
using Poker::cdm::recordField;
using Poker::cdm::recordListField;
using tvl::base::CStringUtf8;
using namespace cdmtest;

constexpr std::uint32_t kPlayerId = 4242;
constexpr std::uint64_t kRequester = 91;

CStringUtf8 text(const CMessage& m, const char* name) {
    return fieldValue<CStringUtf8>(m, name);
}
unsigned u32(const CMessage& m, const char* name) {
    return fieldValue<unsigned int>(m, name);
}
int i32(const CMessage& m, const char* name) {
    return fieldValue<int>(m, name);
}
long long i64(const CMessage& m, const char* name) {
    return fieldValue<long long>(m, name);
}
bool flag(const CMessage& m, const char* name) {
    return fieldValue<bool>(m, name);
}

// A model logged in to a fresh room that records what it receives.
class RequestRoomTest : public ::testing::Test {
protected:
    void SetUp() override { start(""); }

    void start(const std::string& extraScript) {
        room = std::make_unique<CRoom>("credentials player secret " + std::to_string(kPlayerId) +
                                       "\nrecord received.bin\n" + extraScript);
        ASSERT_TRUE(room->started()) << "the test room did not start: " << room->error();
        model = std::make_unique<CClientDataModel>(CServerAddress(CStringUtf8("127.0.0.1"), room->tlsPort(), CStringUtf8()),
                                                   CStringUtf8(), CStringUtf8(room->authorityPem().c_str()));
        log = std::make_unique<CNotificationLog>(*model);
        ASSERT_TRUE(log->waitForKind(Poker::cdm::ntReady));
        model->login(CStringUtf8("player"), CStringUtf8("secret"), CStringUtf8(), '_', 1);
        ASSERT_TRUE(log->waitFor([](const CNotification& n) {
            return n.getKind() == Poker::cdm::ntEndRequest && n.getIntParam() == 4;
        }));
        ASSERT_TRUE(eventually([&] { return model->playerData().getPlayerId() == kPlayerId; }));
        seen = received().size();
    }

    std::vector<std::shared_ptr<CMessage>> received() const { return readFrames(room->dir() + "/received.bin"); }

    // The next message of that type that the room received after the ones
    // already taken; null when none arrives in time.
    std::shared_ptr<CMessage> next(const std::string& type) {
        std::shared_ptr<CMessage> found;
        eventually(
            [&] {
                const auto all = received();
                for (std::size_t i = seen; i < all.size(); ++i)
                    if (all[i]->getType().getName().c_str() == type) {
                        found = all[i];
                        seen = i + 1;
                        return true;
                    }
                return false;
            },
            std::chrono::milliseconds(5000));
        return found;
    }

    // How many messages of the type the room received after the ones taken,
    // once a marker request sent afterwards has arrived (so that a message
    // that was going to come has come).
    std::size_t countBeforeMarker(const std::string& type) {
        model->requestLobbyState(0);
        std::size_t count = 0;
        eventually([&] {
            const auto all = received();
            count = 0;
            for (std::size_t i = seen; i < all.size(); ++i) {
                const std::string name = all[i]->getType().getName().c_str();
                if (name == "GetLobbyState") {
                    seen = i + 1;
                    return true;
                }
                count += name == type ? 1 : 0;
            }
            return false;
        });
        return count;
    }

    std::size_t beginRequests(std::int32_t type) {
        log->drain();
        std::size_t n = 0;
        for (const auto& seenNotification : log->all())
            n += seenNotification->getKind() == Poker::cdm::ntBeginRequest && seenNotification->getIntParam() == type;
        return n;
    }

    std::unique_ptr<CRoom> room;
    std::unique_ptr<CClientDataModel> model;
    std::unique_ptr<CNotificationLog> log;
    std::size_t seen = 0;
};

struct CCase {
    const char* label;
    std::function<void(CClientDataModel&)> send;
    const char* type;
    std::function<void(const CMessage&)> check;
};

TEST_F(RequestRoomTest, BuildersSendTheFieldsOfTheirFamilies) {
    Poker::CTableInfo clubTable;
    clubTable.tableId = 345;
    clubTable.club = 12;
    clubTable.name = CStringUtf8("club table");
    Poker::CTableInfo plainTable;
    plainTable.tableId = 346;
    Poker::CTournamentInfoEx clubTournament;
    clubTournament.club = 12;
    Poker::CPlayerInfoForTableHistory row1;
    row1.playerId = 11;
    row1.playerOnTableId = 901;
    Poker::CPlayerInfoForTableHistory row2;
    row2.playerId = 12;
    row2.playerOnTableId = 902;

    const std::vector<CCase> cases = {
        {"play action keeps the low 32 bits of each card index",
         [](CClientDataModel& m) { m.requestPlayAction(5, 1, 9, 2500, {4294967297ull, 3}, kRequester); }, "PlayEx",
         [](const CMessage& r) {
             EXPECT_EQ(5u, u32(r, "tableId"));
             EXPECT_EQ(1u, u32(r, "playerEntryIdx"));
             EXPECT_EQ(9, i32(r, "action"));
             EXPECT_EQ(2500, i64(r, "funds"));
             EXPECT_EQ((std::vector<int>{1, 3}), listField<int>(r, "cardIndexes"));
         }},
        {"leaving the wait list", [](CClientDataModel& m) { m.requestLeaveWaitList(7, kRequester); }, "JoinWaitList",
         [](const CMessage& r) {
             EXPECT_EQ(7u, u32(r, "tableId"));
             EXPECT_FALSE(flag(r, "join"));
             EXPECT_EQ(CStringUtf8(), text(r, "password"));
         }},
        {"joining the wait list",
         [](CClientDataModel& m) { m.requestJoinWaitList(8, CStringUtf8("pw"), kRequester); }, "JoinWaitList",
         [](const CMessage& r) {
             EXPECT_TRUE(flag(r, "join"));
             EXPECT_EQ(CStringUtf8("pw"), text(r, "password"));
         }},
        {"reading options names the logged-in player",
         [](CClientDataModel& m) {
             m.requestGetCustomOptions({CStringUtf8("a"), CStringUtf8("b")}, kRequester);
         },
         "CustomOptionsQuery",
         [](const CMessage& r) {
             EXPECT_EQ(kPlayerId, u32(r, "playerId"));
             EXPECT_EQ(71u, u32(r, "operation"));
             const auto& options = recordListField<Poker::CPlayerOptionInfo>(r, "optionsList");
             ASSERT_EQ(2u, options.size());
             EXPECT_EQ(CStringUtf8("a"), options[0].key);
             EXPECT_EQ(CStringUtf8("b"), options[1].key);
             EXPECT_EQ(CStringUtf8(), options[1].value);
         }},
        {"a double option value in %0.13g",
         [](CClientDataModel& m) { m.requestCustomOptionsQuery(CStringUtf8("d"), 1e20, kRequester); },
         "CustomOptionsQuery",
         [](const CMessage& r) {
             EXPECT_EQ(73u, u32(r, "operation"));
             const auto& options = recordListField<Poker::CPlayerOptionInfo>(r, "optionsList");
             ASSERT_EQ(1u, options.size());
             EXPECT_EQ(CStringUtf8("1e+20"), options[0].value);
         }},
        {"removing options",
         [](CClientDataModel& m) { m.requestRemoveCustomOptions({CStringUtf8("x")}, kRequester); },
         "CustomOptionsQuery",
         [](const CMessage& r) {
             EXPECT_EQ(82u, u32(r, "operation"));
             EXPECT_EQ(1u, recordListField<Poker::CPlayerOptionInfo>(r, "optionsList").size());
         }},
        {"limits carry empty dates",
         [](CClientDataModel& m) { m.requestChangePlayerLimits(3, true, 'R', 500, kRequester); },
         "ClientChangePlayerLimits",
         [](const CMessage& r) {
             EXPECT_EQ(3, i32(r, "operation"));
             EXPECT_TRUE(flag(r, "active"));
             EXPECT_EQ(500, i64(r, "value"));
             EXPECT_EQ('R', i32(r, "moneyType"));
             EXPECT_EQ(CStringUtf8(), text(r, "startDate"));
         }},
        {"a table's hand history", [](CClientDataModel& m) { m.requestTableHandsHistory(9, kRequester); },
         "GetHandsHistory",
         [](const CMessage& r) {
             EXPECT_EQ(9u, u32(r, "tableId"));
             EXPECT_EQ(0u, u32(r, "tournamentId"));
             EXPECT_EQ(CStringUtf8(), text(r, "dateFrom"));
         }},
        {"spin registration sends one buy-in twice",
         [](CClientDataModel& m) {
             m.requestRegisterInSpinTournaments(300, 2, 'R', CStringUtf8("spin"), kRequester, true, 4, 99000, 5);
         },
         "RegisterInSpinTournamentsRequest",
         [](const CMessage& r) {
             EXPECT_EQ(300, i64(r, "buyInFrom"));
             EXPECT_EQ(300, i64(r, "buyInTo"));
             EXPECT_EQ(2u, u32(r, "numberOfTournaments"));
             EXPECT_EQ(CStringUtf8("spin"), text(r, "prizeTableName"));
             EXPECT_EQ(99000, i64(r, "acceptedExchangeRate"));
         }},
        {"rebuy asks for no chips", [](CClientDataModel& m) { m.requestRebuy(3, 1, 2, kRequester); }, "RebuyRequest",
         [](const CMessage& r) {
             EXPECT_EQ(0, i64(r, "chipsAmount"));
             EXPECT_EQ(2, i32(r, "type"));
             EXPECT_EQ(1u, u32(r, "playerEntryIdx"));
         }},
        {"a club tournament names the club and its creator",
         [&](CClientDataModel& m) { m.requestCreateTournament(clubTournament, CStringUtf8("p"), kRequester); },
         "CreateTournamentForClub",
         [](const CMessage& r) {
             EXPECT_EQ(12u, u32(r, "clubId"));
             EXPECT_EQ(kPlayerId, u32(r, "creatorPlayerId"));
         }},
        {"a plain table ignores the mixed-game vectors",
         [&](CClientDataModel& m) { m.requestCreateTable(plainTable, CStringUtf8(), {1, 2}, {3}, {4}, kRequester); },
         "CreateTable", [](const CMessage& r) { EXPECT_EQ(346u, recordField<Poker::CTableInfo>(r, "info").tableId); }},
        {"a club table carries the mixed-game vectors",
         [&](CClientDataModel& m) { m.requestCreateTable(clubTable, CStringUtf8(), {1, 2}, {3}, {4}, kRequester); },
         "createTableForClub",
         [](const CMessage& r) {
             EXPECT_EQ(12u, u32(r, "clubId"));
             EXPECT_EQ(kPlayerId, u32(r, "creatorPlayerId"));
             EXPECT_EQ((std::vector<unsigned>{1, 2}), listField<unsigned>(r, "mixedGameGameTypes"));
             EXPECT_EQ((std::vector<long long>{4}), listField<long long>(r, "mixedGameLowBets"));
         }},
        {"a fast message", [](CClientDataModel& m) { m.requestPostFastMessage(5, 0, 7, kRequester); }, "Chat",
         [](const CMessage& r) {
             const auto& lines = recordListField<Poker::CChatMessageInfo>(r, "chatMessage");
             ASSERT_EQ(1u, lines.size());
             EXPECT_EQ(28, lines[0].messageType);
             EXPECT_EQ(CStringUtf8("7"), lines[0].message);
             EXPECT_FALSE(flag(r, "history"));
         }},
        {"a seat emoji", [](CClientDataModel& m) { m.requestPostSeatEmoji(5, 0, 7, kRequester); }, "Chat",
         [](const CMessage& r) {
             EXPECT_EQ(29, recordListField<Poker::CChatMessageInfo>(r, "chatMessage").at(0).messageType);
         }},
        {"a table chat line keeps the defaults of a new line",
         [](CClientDataModel& m) {
             m.requestPostTableChat(5, 2, CStringUtf8("hello"), CStringUtf8("#ff0000"), kRequester);
         },
         "Chat",
         [](const CMessage& r) {
             EXPECT_EQ(5u, u32(r, "tableId"));
             EXPECT_EQ(2u, u32(r, "playerEntryIdx"));
             const auto& line = recordListField<Poker::CChatMessageInfo>(r, "chatMessage").at(0);
             EXPECT_EQ(1, line.messageType);
             EXPECT_EQ(CStringUtf8("hello"), line.message);
             EXPECT_EQ(CStringUtf8("#ff0000"), line.mColor);
             EXPECT_EQ(CStringUtf8(), line.author);
             EXPECT_EQ(0u, line.authorId);
         }},
        {"a player command with cards and zero amounts",
         [](CClientDataModel& m) { m.requestPlayerGameCommand(6, 1, 12, {4294967297ull}, kRequester); },
         "PlayerCommand",
         [](const CMessage& r) {
             EXPECT_EQ(12, i32(r, "command"));
             EXPECT_EQ((std::vector<int>{1}), listField<int>(r, "cardIndexes"));
             EXPECT_EQ(0, i64(r, "amount1"));
         }},
        {"automatic top-up on", [](CClientDataModel& m) { m.requestTableAutoTopUpEnable(6, 0, 100, 200, kRequester); },
         "PlayerCommand",
         [](const CMessage& r) {
             EXPECT_EQ(39, i32(r, "command"));
             EXPECT_EQ(100, i64(r, "amount1"));
             EXPECT_EQ(200, i64(r, "amount2"));
         }},
        {"automatic top-up off", [](CClientDataModel& m) { m.requestTableAutoTopUpDisable(6, 0, kRequester); },
         "PlayerCommand",
         [](const CMessage& r) {
             EXPECT_EQ(40, i32(r, "command"));
             EXPECT_EQ(0, i64(r, "amount2"));
         }},
        {"insurance outs in order",
         [](CClientDataModel& m) { m.requestInsuranceDecision(6, 1, 50, 5, {9, 3, 7}, kRequester); },
         "InsuranceDecision",
         [](const CMessage& r) {
             EXPECT_EQ((std::vector<unsigned>{9, 3, 7}), listField<unsigned>(r, "outs"));
             EXPECT_EQ(50, i64(r, "insuranceAmount"));
         }},
        {"rabbit hunting", [](CClientDataModel& m) { m.requestActivateRabbitHunting(6, 2, 33, kRequester); },
         "ActivateRabbitHunting",
         [](const CMessage& r) {
             EXPECT_EQ(33u, u32(r, "productId"));
             EXPECT_EQ(2u, u32(r, "playerEntryIdx"));
         }},
        {"a replay carries the configured flags",
         [](CClientDataModel& m) {
             Poker::common::CPokerConfiguration::instance()->setProperty("replayRequestFlags", QVariant(6u));
             m.requestGameReplay(77, kRequester);
             Poker::common::CPokerConfiguration::instance()->setProperty("replayRequestFlags", QVariant(0u));
         },
         "GetGameReplay",
         [](const CMessage& r) {
             EXPECT_EQ(77u, u32(r, "gameId"));
             EXPECT_EQ(6u, u32(r, "flags"));
         }},
        {"an empty notification language is English",
         [](CClientDataModel& m) { m.requestChangeNotificationDetails(CStringUtf8(), true, false, kRequester); },
         "ChangeNotificationDetails",
         [](const CMessage& r) {
             EXPECT_EQ(CStringUtf8("en"), text(r, "notificationLang"));
             EXPECT_FALSE(flag(r, "sendSystemNotifications"));
         }},
        {"changing the referrer names the player as initiator",
         [](CClientDataModel& m) { m.requestChangeReferrer(3, kPlayerId, kRequester); }, "ReferalControl",
         [](const CMessage& r) {
             EXPECT_EQ(kPlayerId, u32(r, "initiatorPlayerId"));
             EXPECT_EQ(0u, u32(r, "action"));
         }},
        {"cancelling a tournament", [](CClientDataModel& m) { m.requestCancelTournament(70, kRequester); },
         "CancelTournament", [](const CMessage& r) { EXPECT_EQ(1, i32(r, "terminatePlanType")); }},
        {"table history rows become two parallel lists",
         [&](CClientDataModel& m) {
             m.requestTablesHistory(4, CStringUtf8("a"), CStringUtf8("b"), true, false, true, {row1, row2}, kRequester);
         },
         "GetTablesHistory",
         [](const CMessage& r) {
             EXPECT_EQ((std::vector<unsigned>{11, 12}), listField<unsigned>(r, "exactPlayerIdsList"));
             EXPECT_EQ((std::vector<unsigned>{901, 902}), listField<unsigned>(r, "exactPlayerOnTableIdsList"));
         }},
        {"my results: sets in ascending order, seat counts cut to 32 bits",
         [](CClientDataModel& m) {
             EXPECT_TRUE(m.requestGetMyGamesMyResults(CStringUtf8("f"), CStringUtf8("t"), 3, {5, 1, 3}, {4294967302ull},
                                                      {}, {}, 0, {}, 20, 40, kRequester));
         },
         "GetMyGamesMyResults",
         [](const CMessage& r) {
             EXPECT_EQ((std::vector<int>{1, 3, 5}), listField<int>(r, "gameTypes"));
             EXPECT_EQ((std::vector<int>{6}), listField<int>(r, "numSeats"));
             EXPECT_EQ(40, i32(r, "recordsOffset"));
         }},
        {"the replay list names the logged-in player",
         [](CClientDataModel& m) { EXPECT_TRUE(m.requestHandsListForReplay(4, 10, 0, kRequester)); },
         "GetHandsListForReplay", [](const CMessage& r) { EXPECT_EQ(kPlayerId, u32(r, "playerId")); }},
        {"a club table update takes its ids from the record",
         [&](CClientDataModel& m) { m.requestUpdateTableForClub(clubTable, kRequester); }, "updateTableForClub",
         [](const CMessage& r) {
             EXPECT_EQ(12u, u32(r, "clubId"));
             EXPECT_EQ(345u, u32(r, "tableId"));
             EXPECT_EQ(CStringUtf8("club table"), recordField<Poker::CTableInfo>(r, "info").name);
         }},
        {"owner to player: to-agent before from-agent",
         [](CClientDataModel& m) {
             m.requestClubOwnerToPlayerTransfer(1, 2, 'R', -40, true, false, 'C', CStringUtf8("n"), kRequester);
         },
         "clubOwnerToPlayerTransfer",
         [](const CMessage& r) {
             EXPECT_TRUE(flag(r, "toAgentTransfer"));
             EXPECT_FALSE(flag(r, "fromAgentTransfer"));
             EXPECT_EQ(67u, u32(r, "transferOption"));
             EXPECT_EQ(-40, i64(r, "amount"));
             EXPECT_EQ(0u, u32(r, "initiatorPlayerId"));
         }},
        {"player to owner: from-agent before to-agent",
         [](CClientDataModel& m) {
             m.requestClubPlayerToOwnerTransfer(1, 2, 'R', 40, true, false, 'C', CStringUtf8(), kRequester);
         },
         "clubPlayerToOwnerTransfer",
         [](const CMessage& r) {
             EXPECT_TRUE(flag(r, "fromAgentTransfer"));
             EXPECT_FALSE(flag(r, "toAgentTransfer"));
         }},
        {"owner history totals: the user id is not the owner",
         [](CClientDataModel& m) {
             m.requestClubOwnerHistoryStep1Total(0, 88, CStringUtf8("f"), CStringUtf8("t"), kRequester);
         },
         "GetClubOwnerHistoryStep1Total",
         [](const CMessage& r) {
             EXPECT_EQ(0u, u32(r, "clubId"));
             EXPECT_EQ(88u, u32(r, "userId"));
             EXPECT_EQ(0u, u32(r, "ownerPlayerId"));
         }},
        {"extra table time keeps its low 32 bits",
         [](CClientDataModel& m) { m.requestExtendClubTableDuration(1, 2, 4294967297ll, kRequester); },
         "extendClubTableDuration", [](const CMessage& r) { EXPECT_EQ(1u, u32(r, "extraTimeValue")); }},
        {"a role names the assigning player",
         [](CClientDataModel& m) { m.requestClubAssignRole(1, 2, 'M', 'A', kRequester); }, "ClubAssignRole",
         [](const CMessage& r) {
             EXPECT_EQ(77u, u32(r, "role"));
             EXPECT_EQ(65u, u32(r, "agentType"));
             EXPECT_EQ(kPlayerId, u32(r, "assignRolePlayerId"));
         }},
        {"kicking out a player", [](CClientDataModel& m) { m.requestClubKickOutPlayerFromTable(1, 2, 3, kRequester); },
         "ClubKickOutPlayerFromTable",
         [](const CMessage& r) {
             EXPECT_EQ(3u, u32(r, "playerId"));
             EXPECT_EQ(0u, u32(r, "kickoutPlayerId"));
         }},
        {"a negated union transfer",
         [](CClientDataModel& m) { m.requestUnionToClubTransfer(1, 2, 'R', 500, true, kRequester); },
         "unionToClubTransfer",
         [](const CMessage& r) {
             EXPECT_EQ(-500, i64(r, "amount"));
             EXPECT_EQ(CStringUtf8(), text(r, "paramNotes"));
         }},
        {"a union names its owner", [](CClientDataModel& m) { m.requestClubUnionCreate(1, CStringUtf8("u"), kRequester); },
         "ClubUnionCreate", [](const CMessage& r) { EXPECT_EQ(kPlayerId, u32(r, "unionOwnerPlayerId")); }},
        {"money back from a table is sent without registration",
         [](CClientDataModel& m) { m.requestTableMoneyReturn(kPlayerId, 6, 1500); }, "TableMoneyReturn",
         [](const CMessage& r) {
             EXPECT_EQ(6u, u32(r, "tableId"));
             EXPECT_EQ(1500, i64(r, "amount"));
         }},
    };

    for (const CCase& c : cases) {
        SCOPED_TRACE(c.label);
        c.send(*model);
        const std::shared_ptr<CMessage> arrived = next(c.type);
        ASSERT_TRUE(arrived) << "the room received no " << c.type;
        c.check(*arrived);
    }
    EXPECT_EQ(0u, beginRequests(460)) << "the money return is not registered";
    EXPECT_EQ(1u, beginRequests(307));
}

TEST_F(RequestRoomTest, SeatReconnectUsesTheTermsOfTheLastMultiEntrySitDown) {
    model->requestSitDown(30, 1, 2, 1000, CStringUtf8(), true, 9, 77000, 4, false, 0, {}, kRequester);
    ASSERT_TRUE(next("SitDown"));
    model->requestSeatReconnect(30, 0, 2, CStringUtf8(), kRequester);
    auto reconnect = next("SitDown");
    ASSERT_TRUE(reconnect);
    EXPECT_FALSE(flag(*reconnect, "useCurrencyConversion")) << "entry count 1 keeps no terms";
    EXPECT_EQ(100000, i64(*reconnect, "acceptedExchangeRate"));
    EXPECT_EQ(5u, u32(*reconnect, "acceptedPrecision"));

    model->requestSitDown(30, 2, 2, 1000, CStringUtf8("pw"), true, 9, 77000, 4, true, 3, {5, 6}, kRequester);
    auto sitDown = next("SitDown");
    ASSERT_TRUE(sitDown);
    EXPECT_EQ(2u, u32(*sitDown, "entryCnt"));
    EXPECT_EQ(0u, u32(*sitDown, "playerEntryIdx"));
    EXPECT_EQ((std::vector<unsigned>{5, 6}), listField<unsigned>(*sitDown, "playerCommands"));
    model->requestSeatReconnect(30, 1, 2, CStringUtf8(), kRequester);
    reconnect = next("SitDown");
    ASSERT_TRUE(reconnect);
    EXPECT_TRUE(flag(*reconnect, "useCurrencyConversion"));
    EXPECT_EQ(9u, u32(*reconnect, "srcCurrencyId"));
    EXPECT_EQ(77000, i64(*reconnect, "acceptedExchangeRate"));
    EXPECT_EQ(4u, u32(*reconnect, "acceptedPrecision"));
    EXPECT_EQ(1u, u32(*reconnect, "entryCnt"));
    EXPECT_EQ(0, i64(*reconnect, "cash"));

    // The form with commands never looks at stored terms.
    model->requestSeatReconnect(30, 1, 2, CStringUtf8(), {8}, kRequester);
    reconnect = next("SitDown");
    ASSERT_TRUE(reconnect);
    EXPECT_FALSE(flag(*reconnect, "useCurrencyConversion"));
    EXPECT_EQ((std::vector<unsigned>{8}), listField<unsigned>(*reconnect, "playerCommands"));
}

TEST_F(RequestRoomTest, PositionGoesBeforeTheSitDownWhereTheRoomDemandsIt) {
    Poker::CTableInfo enforced;
    enforced.tableId = 40;
    enforced.gpsRestrictionMode = 'E';
    Poker::CTableInfo free;
    free.tableId = 41;
    model->tables().applyTables({enforced, free}, 0, false);
    ASSERT_EQ(40u, model->tables().getTableInfoPermanent(40).tableId);

    model->requestSitDown(40, 1, 0, 100, CStringUtf8(), false, 0, 100000, 5, false, 0, {}, kRequester);
    EXPECT_EQ(0u, countBeforeMarker("SetDeviceGPSCoordinates")) << "no coordinates known yet";

    model->setGeoLocation(52.5, 13.25);
    model->requestSitDown(41, 1, 0, 100, CStringUtf8(), false, 0, 100000, 5, false, 0, {}, kRequester);
    EXPECT_EQ(0u, countBeforeMarker("SetDeviceGPSCoordinates")) << "the table does not demand it";

    const std::size_t before = seen;
    model->requestSitDown(40, 1, 0, 100, CStringUtf8(), false, 0, 100000, 5, false, 0, {}, kRequester);
    auto position = next("SetDeviceGPSCoordinates");
    ASSERT_TRUE(position);
    EXPECT_DOUBLE_EQ(52.5, fieldValue<double>(*position, "latitude"));
    const std::size_t positionAt = seen;
    seen = before;
    ASSERT_TRUE(next("SitDown"));
    EXPECT_GT(seen, positionAt) << "the position arrives before the sit-down";
}

TEST_F(RequestRoomTest, ForATournamentTableTheTournamentDecidesAboutThePosition) {
    Poker::CTournamentInfoEx free;
    free.id = 500;
    Poker::CTournamentInfoEx enforced;
    enforced.id = 501;
    enforced.gpsRestrictionMode = 'E';
    model->tournaments().updateTournamentInfoEx(free);
    model->tournaments().updateTournamentInfoEx(enforced);
    ASSERT_EQ('E', model->tournaments().getTournamentInfo(501).gpsRestrictionMode);
    Poker::CTableInfo demandingTableOfFreeTournament;
    demandingTableOfFreeTournament.tableId = 42;
    demandingTableOfFreeTournament.tour = 500;
    demandingTableOfFreeTournament.gpsRestrictionMode = 'E';
    Poker::CTableInfo tableOfEnforcedTournament;
    tableOfEnforcedTournament.tableId = 43;
    tableOfEnforcedTournament.tour = 501;
    model->tables().applyTables({demandingTableOfFreeTournament, tableOfEnforcedTournament}, 0, true);
    model->setGeoLocation(1.5, 2.5);

    model->requestAddSeatCash(42, 0, 1, 100, kRequester, false, 0, 100000, 5);
    EXPECT_EQ(0u, countBeforeMarker("SetDeviceGPSCoordinates"));
    model->requestAddSeatCash(43, 0, 1, 100, kRequester, false, 0, 100000, 5);
    EXPECT_EQ(1u, countBeforeMarker("SetDeviceGPSCoordinates"));
    model->requestTournamentConfirm(501, 0, kRequester);
    EXPECT_EQ(1u, countBeforeMarker("SetDeviceGPSCoordinates"));
    model->requestTournamentConfirm(500, 0, kRequester);
    EXPECT_EQ(0u, countBeforeMarker("SetDeviceGPSCoordinates"));
}

TEST_F(RequestRoomTest, PendingRulesHoldBackRepeatedRequests) {
    // Nothing answers these types, so each stays pending for the whole test.
    model->requestTournamentPrizeDistribution(7, kRequester);
    model->requestTournamentPrizeDistribution(7, kRequester);
    model->requestTournamentPrizeDistribution(8, kRequester);
    EXPECT_EQ(2u, countBeforeMarker("TournamentPrizeDistributionRequest"));
    EXPECT_EQ(2u, beginRequests(195));

    EXPECT_TRUE(model->requestGetMyGamesCashHands(CStringUtf8(), CStringUtf8(), 0, {}, {}, {}, {}, 0, {}, 10, 0, 1));
    EXPECT_FALSE(model->requestGetMyGamesCashHands(CStringUtf8("x"), CStringUtf8(), 0, {}, {}, {}, {}, 0, {}, 10, 0, 1));
    EXPECT_TRUE(model->requestGetMyGamesMyResultsDetails({1}, 10, 0, 1)) << "another type is not held back";
    EXPECT_EQ(1u, countBeforeMarker("GetMyGamesCashHands"));

    model->requestOwnerClubsList(false, 0);
    model->requestOwnerClubsList(false, 0);
    model->requestOwnerClubsList(true, 0);
    EXPECT_EQ(2u, countBeforeMarker("getOwerClubsList"));

    model->requestClubTablesList(9, false, 0);
    model->requestClubTablesList(7, false, 0);
    model->requestClubTablesList(7, false, 0);
    model->requestClubTablesList(7, true, 0);
    EXPECT_EQ(3u, countBeforeMarker("getClubTablesList"));

    model->requestClubTournamentsList(5, 0);
    model->requestClubTournamentsList(5, 0);
    model->requestClubTournamentsList(6, 0);
    EXPECT_EQ(2u, countBeforeMarker("GetClubTournamentsList"));

    model->requestTablesList(3, false, 0);
    model->requestTablesList(3, false, 0);
    model->requestTablesList(3, true, 0);
    EXPECT_EQ(2u, countBeforeMarker("GetTablesList"));

    model->requestTournamentsListForGrantTicket(4, 0);
    model->requestTournamentsListForGrantTicket(4, 0);
    EXPECT_EQ(1u, countBeforeMarker("GetTournamentsListForGrantTicket"));
}

TEST_F(RequestRoomTest, OnlyTheFirstFollowerSubscribesAndOnlyTheLastUnsubscribes) {
    room.reset();
    start("on SubscribeTournament result 0\n");
    model->requestSubscribeTournament(7, 1, false);
    ASSERT_TRUE(next("SubscribeTournament"));
    ASSERT_TRUE(eventually([&] { return model->getTournamentSubscribers(7).count(1) == 1; }))
        << "the agreeing answer enters the first follower";
    model->requestSubscribeTournament(7, 2, false);
    EXPECT_EQ(0u, countBeforeMarker("SubscribeTournament")) << "a later follower only enters the registry";
    EXPECT_EQ((std::set<std::uint64_t>{1, 2}), model->getTournamentSubscribers(7));

    model->requestSubscribeTournament(7, 2, true);
    EXPECT_EQ(1u, countBeforeMarker("SubscribeTournament")) << "force subscribes again";

    model->requestUnsubscribeTournament(7, 1);
    EXPECT_EQ(0u, countBeforeMarker("UnsubscribeTournament")) << "another follower remains";
    model->requestUnsubscribeTournament(7, 2);
    EXPECT_EQ(1u, countBeforeMarker("UnsubscribeTournament"));
    EXPECT_TRUE(model->getTournamentSubscribers(7).empty());
    model->requestUnsubscribeTournament(7, 2);
    EXPECT_EQ(0u, countBeforeMarker("UnsubscribeTournament")) << "no entry, nothing to do";
}

TEST_F(RequestRoomTest, TheTableStateFollowsASelectUnlessOneIsPending) {
    model->requestSelectTable(50, 0, CStringUtf8("pw"), kRequester);
    auto select = next("SelectTable");
    ASSERT_TRUE(select);
    EXPECT_EQ(CStringUtf8("pw"), text(*select, "password"));
    auto state = next("GetTableState");
    ASSERT_TRUE(state);
    EXPECT_TRUE(flag(*state, "isRealTable")) << "an unknown table counts as real";
    model->requestSubscribeTable(50, 0, CStringUtf8(), kRequester);
    ASSERT_TRUE(next("SubscribeTable"));
    EXPECT_EQ(0u, countBeforeMarker("GetTableState")) << "the first table state is still pending";
}

TEST_F(RequestRoomTest, UnionUpdatesSendTheStoredUnionWithTheirChangeOnly) {
    Poker::CClubUnionInfo stored;
    stored.id = 5;
    stored.name = CStringUtf8("old name");
    stored.unionOwnerClubId = 12;
    stored.badBeatJackpot = 7000;
    stored.jackpotAutoTopUp = true;
    model->clubs().setUnion(stored);

    model->requestClubUnionUpdateName(5, CStringUtf8("new name"), kRequester);
    auto update = next("ClubUnionUpdate");
    ASSERT_TRUE(update);
    EXPECT_EQ(0u, u32(*update, "unionOwnerPlayerId"));
    Poker::CClubUnionInfo sent = recordField<Poker::CClubUnionInfo>(*update, "union");
    EXPECT_EQ(CStringUtf8("new name"), sent.name);
    EXPECT_EQ(12u, sent.unionOwnerClubId);
    EXPECT_EQ(7000, sent.badBeatJackpot);

    model->requestClubUnionUpdateJackpotOptions(5, true, false, kRequester);
    update = next("ClubUnionUpdate");
    ASSERT_TRUE(update);
    sent = recordField<Poker::CClubUnionInfo>(*update, "union");
    EXPECT_TRUE(sent.useSeparateJackpotBank);
    EXPECT_FALSE(sent.jackpotAutoTopUp);
    EXPECT_EQ(CStringUtf8("old name"), sent.name) << "the store is not changed by the request";
    EXPECT_EQ(7000, sent.badBeatJackpot);

    model->requestClubUnionUpdateGamePermissionSchema(5, 'R', kRequester);
    update = next("ClubUnionUpdate");
    ASSERT_TRUE(update);
    EXPECT_EQ('R', recordField<Poker::CClubUnionInfo>(*update, "union").gamePermissionSchema);

    model->requestClubUnionUpdateName(6, CStringUtf8("x"), kRequester);
    EXPECT_EQ(0u, countBeforeMarker("ClubUnionUpdate")) << "union 6 is not stored";
}

TEST_F(RequestRoomTest, LeavingATableWhileConnected) {
    model->requestUnsubscribeTable(60, 2, 'C', kRequester);
    auto leave = next("LeaveTable");
    ASSERT_TRUE(leave);
    EXPECT_EQ(60u, u32(*leave, "tableId"));
    EXPECT_EQ(2u, u32(*leave, "playerEntryIdx"));
    EXPECT_EQ('C', i32(*leave, "tbtLeaveMethod"));
}

TEST_F(RequestRoomTest, PlayerTableSearchesReturnTheirIdsAndOpenAnEntry) {
    const std::uint32_t first = model->requestPlayerTablesByNick(CStringUtf8("bob"), kRequester);
    const std::uint32_t second = model->requestPlayerTablesByPlayerId(17, kRequester);
    EXPECT_NE(0u, first);
    EXPECT_NE(first, second);
    EXPECT_EQ(first, model->idLists().getEntry(first).requestId);
    EXPECT_EQ(second, model->idLists().getEntry(second).requestId);
    auto byNick = next("GetPlayerTablesByNick");
    ASSERT_TRUE(byNick);
    EXPECT_EQ(first, byNick->getId());
    EXPECT_FALSE(flag(*byNick, "synchronous"));
}

}  // namespace
