// Club lists prune only the clubs the answer speaks for; club money lands
// where the server said, and only when club money is kept.

#include <gtest/gtest.h>

#include <algorithm>

#include "RoomFixture.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "common/records/ClubInfo.h"
#include "common/records/ClubUnionRecords.h"

namespace {

using Poker::CMessage;
using Poker::cdm::CClientDataModel;
using Poker::cdm::setField;
using tvl::base::CStringUtf8;

constexpr std::uint32_t kMe = 11;

std::shared_ptr<CMessage> make(const char* type) {
    return Poker::CMessageFactory::instance().createInstance(CStringUtf8(type));
}

class ClubHandlerTest : public ::testing::Test {
protected:
    ClubHandlerTest() : model(CStringUtf8(), CStringUtf8(), false), log(model) {
        model.playerData().setPlayerId(kMe);
    }

    void clubsAnswer(const char* requestType, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& clubs) {
        auto request = make(requestType);
        model.dispatcher().registerRequest(model.lobby(), request, 0);
        auto list = make("clubsList");
        setField(*list, "srcMsgId", request->getId());
        for (const auto& c : clubs) {
            Poker::CClubInfo club;
            club.id = c.first;
            club.ownerPlayerId = c.second;
            Poker::cdm::addRecordListItem(*list, "clubs", club);
        }
        model.dispatcher().handleMessage(model.lobby(), list);
        log.drain();
    }

    std::vector<std::uint32_t> visibleClubs() {
        std::vector<std::uint32_t> ids;
        for (const auto& club : model.clubs().getClubs(true))
            ids.push_back(club.id);
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    CClientDataModel model;
    cdmtest::CNotificationLog log;
};

TEST_F(ClubHandlerTest, ListsPruneOnlyTheClubsTheyAnswerFor) {
    clubsAnswer("getPlayerClubsList", {{7, kMe}, {8, 99}, {9, 98}});
    EXPECT_EQ((std::vector<std::uint32_t>{7, 8, 9}), visibleClubs());
    clubsAnswer("getOwerClubsList", {});
    EXPECT_EQ((std::vector<std::uint32_t>{8, 9}), visibleClubs());
    clubsAnswer("getPlayerClubInfo", {{8, 99}});
    EXPECT_EQ((std::vector<std::uint32_t>{8}), visibleClubs());
    clubsAnswer("getOwerClubsList", {{7, kMe}});
    EXPECT_EQ((std::vector<std::uint32_t>{7, 8}), visibleClubs());
    EXPECT_EQ(4u, log.count(Poker::cdm::ntClubsListUpdated));
}

TEST_F(ClubHandlerTest, UnionListStopsAtAUnionWithoutId) {
    auto unions = make("clubUnionList");
    for (std::uint32_t id : {3u, 0u, 4u}) {
        Poker::CClubUnionInfo info;
        info.id = id;
        Poker::cdm::addRecordListItem(*unions, "unions", info);
    }
    model.dispatcher().handleMessage(model.lobby(), unions);
    log.drain();
    EXPECT_EQ(1u, model.clubs().getUnions().size());
    EXPECT_EQ(0u, log.count(Poker::cdm::ntUnionsListUpdated));
    model.dispatcher().handleMessage(model.lobby(), make("clubUnionList"));
    log.drain();
    EXPECT_EQ(1u, log.count(Poker::cdm::ntUnionsListUpdated));
}

TEST_F(ClubHandlerTest, OwnBalanceIsStoredWhateverTheClubMoneySwitch) {
    auto balance = make("ClubPlayerBalance");
    setField(*balance, "clubId", 7u);
    setField(*balance, "playerId", kMe);
    setField(*balance, "mt", static_cast<int>('R'));
    setField(*balance, "mtAmount", 4200LL);
    setField(*balance, "cmt", static_cast<int>('C'));
    setField(*balance, "cmtAmount", 99LL);
    model.dispatcher().handleMessage(model.lobby(), balance);
    log.drain();
    EXPECT_EQ(4200, model.playerData().getBalance('R'));
    EXPECT_EQ(1u, log.count(Poker::cdm::ntClubPlayerBalanceUpdated));
}

}  // namespace
