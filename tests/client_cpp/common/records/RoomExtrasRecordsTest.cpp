// Spin banks, spectators, notifications, stickers, table stays and skins:
// the spectator's country gate, the spectators order, exact texts and the
// derived sticker's identical forms.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RecordTestHelpers.h"
#include "common/records/RoomExtrasRecords.h"

using namespace Poker;
using rectest::Bytes;

namespace {

CTableSpectatorInfo spectator() {
    CTableSpectatorInfo s;
    s.tableId = 1;
    s.playerId = 2;
    s.avatarId = 3;
    s.nickName = "nick";
    s.displayName = "Shown";
    s.lastVisitStamp = "2023-05-01 10:00:00";
    s.playerCountryId = 49;
    return s;
}

TEST(RoomExtrasRecords, SpectatorCountryTravelsAndPrintsFrom292) {
    const CTableSpectatorInfo s = spectator();
    const std::uint64_t texts = 4 + 5 + 19;
    EXPECT_EQ(s.size(291), 18u + texts);
    EXPECT_EQ(s.size(292), 22u + texts);

    CTableSpectatorInfo old;
    old.playerCountryId = 7;
    ASSERT_TRUE(rectest::readBytes(old, rectest::writeBytes(s, 291), 291));
    EXPECT_EQ(old.playerCountryId, 0u);
    EXPECT_EQ(old.lastVisitStamp, s.lastVisitStamp);

    EXPECT_STREQ(s.toString(291).c_str(),
                 "CTableSpectatorInfo( tableId=1, playerId=2, avatarId=3, nickName=nick, displayName=Shown, "
                 "lastVisitStamp=2023-05-01 10:00:00)");
    EXPECT_STREQ(s.toString(292).c_str(),
                 "CTableSpectatorInfo( tableId=1, playerId=2, avatarId=3, nickName=nick, displayName=Shown, "
                 "lastVisitStamp=2023-05-01 10:00:00, playerCountryId=49)");
}

TEST(RoomExtrasRecords, SpectatorsSortLatestVisitFirst) {
    std::vector<CTableSpectatorInfo> list(3, spectator());
    list[0].lastVisitStamp = "2023-05-01 10:00:00";
    list[1].lastVisitStamp = "2023-05-02 09:00:00";
    list[2].lastVisitStamp = "";
    std::sort(list.begin(), list.end());
    EXPECT_STREQ(list[0].lastVisitStamp.c_str(), "2023-05-02 09:00:00");
    EXPECT_STREQ(list[1].lastVisitStamp.c_str(), "2023-05-01 10:00:00");
    EXPECT_STREQ(list[2].lastVisitStamp.c_str(), "");
}

TEST(RoomExtrasRecords, DefaultTexts) {
    EXPECT_STREQ(CSpinTournamentBankInfo().toString(300).c_str(),
                 "CSpinTournamentBankInfo( id=0, moneyType=95, prizeTable=Default, pool=0, poolUpperLimit=0, "
                 "autoTopUp=0)");
    EXPECT_STREQ(CPlayerOnTableInfoDataBase().toString(300).c_str(),
                 "CPlayerOnTableInfoDataBase( id=0, playerId=0, plEntryIdx=0, tableId=0, standupStamp=, "
                 "sitdownStamp=, sumToTable=0, sumFromTable=0, sumRake=0, sumHands=0, leaveMethod=_, leaveStamp=, "
                 "leaveAmount=0, maxPot=0, sumInsuranceFee=0, sumInsuranceClaimBack=0, sumOnTable=0, sumBet=0, "
                 "sumUseStackForPurchase=0, sumJackpotPotAmountX100=0, sumJackpotRakeAmountX100=0 )");

    CPlayerNotificationInfo notification;
    notification.playerId = 4;
    notification.externalId = "ext";
    notification.externalSystemCode = "sys";
    notification.skinId = 2;
    EXPECT_STREQ(notification.toString(300).c_str(),
                 "CPlayerNotificationInfo( playerId=4 externalId=ext externalSystemCode=sys skinId=2)");
}

TEST(RoomExtrasRecords, TableStayLeaveMethodPrintsWithoutThrowing) {
    struct Case {
        char code;
        const char* text;
    };
    const Case cases[] = {{'_', "leaveMethod=_,"}, {'L', "leaveMethod=L,"}, {0, "leaveMethod=\\0,"},
                          {static_cast<char>(200), "leaveMethod=\\xC8,"}};
    for (const Case& c : cases) {
        CPlayerOnTableInfoDataBase stay;
        stay.leaveMethod = c.code;
        EXPECT_NE(std::string(stay.toString(300).c_str()).find(c.text), std::string::npos) << c.text;
    }
}

TEST(RoomExtrasRecords, SkinFlagsReadAndSetTheirBits) {
    CSkinInfo skin;
    skin.id = 3;
    skin.skinFlags = 2;
    skin.key = "main";
    skin.name = "Main";
    EXPECT_FALSE(skin.externalLogin());
    EXPECT_TRUE(skin.enabled());
    EXPECT_STREQ(skin.toString(300).c_str(), "CSkinInfo( id=3, key=main, name=Main, externalLogin=0, enabled=1)");
    skin.setExternalLogin(true);
    skin.setEnabled(false);
    EXPECT_EQ(skin.skinFlags, 1u);
    skin.skinFlags = 0xF0;
    skin.setEnabled(true);
    EXPECT_EQ(skin.skinFlags, 0xF2u);
}

TEST(RoomExtrasRecords, DerivedStickerWritesAndPrintsAsItsBase) {
    CStickerInfo base;
    base.id = 1;
    base.tableId = 2;
    base.srcPlayerId = 3;
    base.destPlayerId = 4;
    base.stickerProductId = 5;
    base.beginTimeStamp = "2026-01-01 00:00:00";
    base.showTimeSeconds = -6;
    base.active = true;
    CInterserverTableListCacheStickerInfo derived;
    static_cast<CStickerInfo&>(derived) = base;
    EXPECT_EQ(rectest::hex(rectest::writeBytes(derived, 300)), rectest::hex(rectest::writeBytes(base, 300)));
    EXPECT_STREQ(derived.toString(300).c_str(), base.toString(300).c_str());
    EXPECT_STREQ(base.toString(300).c_str(),
                 "StickerInfo( id=1, tableId=2, srcPlayerId=3, destPlayerId=4, stickerProductId=5, "
                 "beginTimeStamp=2026-01-01 00:00:00, showTimeSeconds=-6, active=1 )");
}

}  // namespace
