// Player levels, fast messages, features, jackpot records, referrals, batch
// transaction items, agents' players and entity collections: exact bytes,
// gates with the values read below them, texts and helpers.

#include <gtest/gtest.h>

#include <string>

#include "RecordTestHelpers.h"
#include "common/records/PromotionRecords.h"
#include "common/records/ReferralRecords.h"
#include "tvl/Core/Exception.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace promotion_and_referral_records_test {

using namespace Poker;
using rectest::Bytes;

namespace {

std::string text(const ISerializable& record, std::uint32_t version) { return record.toString(version).c_str(); }

bool has(const std::string& haystack, const std::string& needle) { return haystack.find(needle) != std::string::npos; }

TEST(PromotionRecords, PlayerLevelWireAndRights) {
    CPlayerLevelInfo level;
    level.id = 300;
    level.order = 2;
    level.flags = 0xF5;  // rights 1, 0, 1 and higher bits
    level.minCashAmount = -1;
    level.name = "Gold";
    EXPECT_EQ(rectest::hex(rectest::writeBytes(level, 300)), "AC 02 02 F5 01 21 04 00 47 6F 6C 64");
    EXPECT_EQ(level.size(300), 12u);
    EXPECT_TRUE(level.allowUseChat());
    EXPECT_FALSE(level.allowChangeChatColor());
    EXPECT_TRUE(level.allowChangeAvatar());
    EXPECT_EQ(text(level, 300),
              "CPlayerLevelInfo( id = 300, order=2, name = Gold, minCashAmount = -1, allowUseChat = 1, "
              "allowChangeChatColor = 0, allowChangeAvatar = 1 )");

    CPlayerLevelInfo copy;
    ASSERT_TRUE(rectest::readBytes(copy, rectest::writeBytes(level, 300), 300));
    EXPECT_EQ(copy.flags, 0xF5u);
}

TEST(PromotionRecords, SmallTexts) {
    CFastMessageInfo message;
    message.id = 5;
    message.message_name = "gg";
    message.translated_name = "Good game";
    EXPECT_EQ(text(message, 300), "CFastMessageInfo( id = 5, message_name = gg, translated_name = Good game )");

    EXPECT_EQ(text(CJackpotCandidateInfo(7, 8), 300), "CJackpotCandidateInfo( playerId=7, tableId=8 )");
    EXPECT_EQ(CJackpotCandidateInfo(7, 8).size(300), 8u);

    CJackpotGameInfo game;
    game.reset(3, 4);
    game.jrp = -5;
    EXPECT_EQ(text(game, 300), "CGameInfo( tableId=3, gameId=4, jpp=0, jrp=-5)");
}

TEST(PromotionRecords, JackpotGameHelpers) {
    CJackpotGameInfo game;
    game.jpp = 0;
    game.jrp = -5;
    EXPECT_FALSE(game.hasJackpot());
    game.jrp = 1;
    EXPECT_TRUE(game.hasJackpot());
    game.jrp = 0;
    game.jpp = 1;
    EXPECT_TRUE(game.hasJackpot());

    CJackpotGameInfo other = game;
    EXPECT_TRUE(other == game);
    other.reset(9, 10);
    EXPECT_EQ(other.tableId, 9u);
    EXPECT_EQ(other.gameId, 10u);
    EXPECT_EQ(other.jpp, 0);
    EXPECT_FALSE(other.hasJackpot());
    EXPECT_FALSE(other == game);
}

TEST(PromotionRecords, FeatureTypesPrintTheirKeys) {
    CPlayerFeatureInfo player;
    EXPECT_EQ(rectest::writeBytes(player, 300).size(), 37u);
    EXPECT_EQ(player.size(300), 37u);
    EXPECT_EQ(text(player, 300),
              "CPlayerFeatureInfo( plr=0, FT=pft.unknown, on=0, exp=0000-00-00 00:00:00, expc=0, icon=, param=0 )");

    struct Case {
        char code;
        const char* playerKey;
        const char* clubKey;
    };
    const Case cases[] = {{'R', "pft.rabbit-hunting", "default"},
                          {'L', "default", "cft.level"},
                          {'X', "pft.unknown", "cft.unknown"},
                          {static_cast<char>(0xC8), "default", "default"}};
    for (const Case& c : cases) {
        player.FT = c.code;
        CClubFeatureInfo club;
        club.FT = c.code;
        EXPECT_TRUE(has(player.fieldsToString().c_str(), std::string(", FT=") + c.playerKey + ", on="));
        EXPECT_TRUE(has(text(club, 300), std::string(", FT=") + c.clubKey + ", on="));
    }

    CClubFeatureInfo club;
    club.clb = 4;
    club.FT = 'L';
    club.on = true;
    club.lvl = 2;
    club.latju = true;
    EXPECT_EQ(text(club, 300),
              "CClubFeatureInfo( clb=4, FT=cft.level, on=1, exp=0000-00-00 00:00:00, expc=0, lvl=2, lcmmgr=0, "
              "lcmmbr=0, latcu=0, latju=1 )");
    EXPECT_EQ(club.size(300), 24u + 21u);
}

TEST(ReferralRecords, ReferralPrintsTheInviterLast) {
    CReferalInfo referral;
    referral.rrplr = 1;
    referral.rlplr = 2;
    referral.iplr = 3;
    referral.rrplrn = "a";
    referral.rlplnr = "b";
    EXPECT_EQ(rectest::hex(rectest::writeBytes(referral, 300)),
              "01 00 00 00 02 00 00 00 03 00 00 00 01 00 61 01 00 62");
    EXPECT_STREQ(referral.fieldsToString().c_str(), "rrplr=1, rlplr=2, rrplrn=a, rlplnr=b, iplr=3");
    EXPECT_EQ(text(referral, 300), "CReferalInfo( rrplr=1, rlplr=2, rrplrn=a, rlplnr=b, iplr=3 )");
}

TEST(ReferralRecords, BatchItemSpendingPriorityFrom263) {
    CBatchTransactionItem item;
    item.playerId = 1;
    item.moneyType = 200;
    item.amount = 5;
    item.isResultSuccess = true;
    item.resultTransactionId = 0x01020304;
    item.spendingPriority = 3;
    const Bytes old = rectest::writeBytes(item, 262);
    EXPECT_EQ(item.size(262) + 4, item.size(263));
    EXPECT_EQ(old.size(), item.size(262));
    EXPECT_EQ(rectest::hex(Bytes(old.end() - 4, old.end())), "04 03 02 01");
    EXPECT_EQ(rectest::hex(Bytes(old.begin(), old.begin() + 6)), "01 00 00 00 C8 05");

    CBatchTransactionItem target;
    target.spendingPriority = 6;
    ASSERT_TRUE(rectest::readBytes(target, old, 262));
    EXPECT_EQ(target.spendingPriority, 0);
    EXPECT_EQ(target.moneyType, -56);

    const char* expected =
        "CBatchTransactionItem( playerId=1, moneyType=200, amount=5, subtype=0, notes=, isReverse=0, "
        "isResultSuccess=1, resultText=, resultTransactionId=16909060, spendingPriority=3)";
    EXPECT_EQ(text(item, 262), expected);
    EXPECT_EQ(CBatchTransactionItem().size(300), 15u + 1u + 4u + 4u);
}

TEST(ReferralRecords, AgentsPlayerLoginFieldsAndWeekSumsByVersion) {
    CClubPlayerOfAgentInfo sent;
    sent.lastLogin = "2026-01-01 12:00:00";
    sent.lastLoginSessionId = 77;
    sent.lastActivity = "2026-01-02 12:00:00";
    sent.weekSumOnTable = 5;
    sent.lastWeekSumOnTable = 6;
    sent.sumInTournament = 7;

    CClubPlayerOfAgentInfo held;
    held.lastLoginSessionId = 1;
    held.weekSumOnTable = 1;
    ASSERT_TRUE(rectest::readBytes(held, rectest::writeBytes(sent, 202), 202));
    EXPECT_STREQ(held.lastLogin.c_str(), "0000-00-00 00:00:00");
    EXPECT_STREQ(held.lastActivity.c_str(), "0000-00-00 00:00:00");
    EXPECT_EQ(held.lastLoginSessionId, 0u);
    EXPECT_EQ(held.sumInTournament, 7);

    ASSERT_TRUE(rectest::readBytes(held, rectest::writeBytes(sent, 208), 208));
    EXPECT_STREQ(held.lastLogin.c_str(), "2026-01-01 12:00:00");
    EXPECT_EQ(held.lastLoginSessionId, 77u);
    EXPECT_EQ(held.weekSumOnTable, 0);
    EXPECT_EQ(held.lastWeekSumOnTable, 0);

    // A new record holds empty login texts and no-date check stamps; every
    // field prints at every version.
    const CClubPlayerOfAgentInfo fresh;
    EXPECT_TRUE(fresh.lastLogin.empty());
    EXPECT_STREQ(fresh.weekCheckStamp.c_str(), "0000-00-00 00:00:00");
    EXPECT_STREQ(fresh.lastWeekCheckStamp.c_str(), "0000-00-00 00:00:00");
    const std::string t = text(fresh, 185);
    EXPECT_EQ(t.rfind("ClubPlayerOfAgentInfo( agentPlayerId=0, playerId=0, sumToTable=0, sumCommission=0, ", 0), 0u);
    EXPECT_TRUE(has(t, ", trnClubFee=0, weekSumToTable=0, "));
    EXPECT_TRUE(has(t, ", weekTrnClubFee=0, weekCheckStamp=0000-00-00 00:00:00, lastWeekSumToTable=0, "));
    EXPECT_TRUE(has(t, ", sumOnTable=0, sumInTournament=0, lastLogin=, lastLoginSessionId=0, lastActivity=, "
                       "weekSumOnTable=0, lastWeekSumOnTable=0 )"));
    // 8 for the ids, 4 per count, 1 per zero amount, 21 per check stamp, then
    // from 209 the tournament and week sums, two empty texts and the session id.
    EXPECT_EQ(fresh.size(185), 8u + 24u + 28u + 42u);
    EXPECT_EQ(fresh.size(209), 8u + 24u + 31u + 42u + 4u + 4u);
}

TEST(ReferralRecords, AgentsPlayerAccessors) {
    CClubPlayerOfAgentInfo p;
    p.trnClubResult = 1;
    p.weekTrnClubResult = 2;
    p.lastWeekTrnClubResult = 3;
    p.trnClubFee = 4;
    p.weekTrnClubFee = 5;
    p.lastWeekTrnClubFee = 6;
    EXPECT_EQ(p.getTrnClubResult(), 1);
    EXPECT_EQ(p.getWeekTrnClubResult(), 2);
    EXPECT_EQ(p.getLastWeekTrnClubResult(), 3);
    EXPECT_EQ(p.getTrnClubFee(), 4);
    EXPECT_EQ(p.getWeekTrnClubFee(), 5);
    EXPECT_EQ(p.getLastWeekTrnClubFee(), 6);
}

TEST(ReferralRecords, EntityGroupWithoutItems) {
    const CEntityCollectionGroupInfo group(3, 2, "g", true);
    EXPECT_EQ(rectest::hex(rectest::writeBytes(group, 300)), "03 00 00 00 02 01 00 67 01 00");
    EXPECT_EQ(group.size(300), 10u);
    EXPECT_EQ(text(group, 300), "CEntityCollectionGroupInfo( id=3, type=2, name=g, system=1, items[0]={})");
}

TEST(ReferralRecords, EntityGroupReadAppendsToTheItemsHeld) {
    const CEntityCollectionGroupInfo sent(1, 300, "", false, {7, 8});
    CEntityCollectionGroupInfo held(0, 0, "", false, {1, 2});
    ASSERT_TRUE(rectest::readBytes(held, rectest::writeBytes(sent, 300), 300));
    EXPECT_EQ(held.items, (std::vector<std::uint32_t>{1, 2, 7, 8}));
    EXPECT_EQ(text(held, 300), "CEntityCollectionGroupInfo( id=1, type=300, name=, system=0, items[4]={1,2,7,8})");
}

TEST(ReferralRecords, EntityGroupCountBeyondTheBytesLeftFailsTheStream) {
    CEntityCollectionGroupInfo held;
    // id, type, empty name, system, 0x0FFFFFFF items with four bytes left.
    EXPECT_FALSE(rectest::readBytes(held, rectest::fromHex("01 00 00 00 00 00 00 00 FF FF FF 7F 01 00 00 00"), 300));
    EXPECT_TRUE(held.items.empty());
    // A variable count of more than five bytes is refused outright.
    EXPECT_THROW(rectest::readBytes(held, rectest::fromHex("01 00 00 00 00 00 00 00 FF FF FF FF FF FF"), 300),
                 tvl::base::ELogicError);
}

TEST(ReferralRecords, EntityPermission) {
    const CEntityCollectionPermissionInfo permission(1, 2, 300, 4, 5, true);
    EXPECT_EQ(rectest::hex(rectest::writeBytes(permission, 300)), "01 02 00 00 00 AC 02 04 00 00 00 05 01");
    EXPECT_EQ(permission.size(300), 13u);
    EXPECT_EQ(text(permission, 300),
              "CEntityCollectionPermissionInfo( subjectType=1, subjectId=2, type=300, itemId=4, permission=5, allow=1)");
}

}  // namespace

}  // namespace promotion_and_referral_records_test
