// Exact text forms of the main records, and texts that must not throw.

#include <gtest/gtest.h>

#include <string>

#include "common/records/ChatMessageInfo.h"
#include "common/records/CurrencyInfo.h"
#include "common/records/RecordKeys.h"
#include "common/records/TableInfo.h"
#include "common/records/TournamentInfo.h"
#include "RecordTestHelpers.h"

using namespace Poker;

namespace {

using rectest::str;

bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

TEST(TableText, DefaultPermanentPartOnItsOwn) {
    const CTableInfoPermanent part;
    const std::string text = str(part.toString(308));
    EXPECT_EQ(text,
              "Table[0], tour=0, name=Unnamed table, GT=gt.holdem, PType=pt.fixed, MT=mt.money-17, blinds=1/2, "
              "speed=gs.normal, seats=6 ante=0 decks=1 tag= requirePlayerTag=0 templateTableId=0 "
              "numRestraddleAllowed=0 creatorId=0 rakeTN= ffMaxEntries=4 ffOccupancy=50 ffMinPlayers=2 "
              "useGroupActivityFilter=0 style= isClubTable=0 needClubOwnerConfirm=0 club=0 playTimeLimit=0 "
              "minBuyinAmount=0 maxBuyinAmount=0 mixedGameTypeName= cashTableName= ipRestrictionMode=_ "
              "gpsRestrictionMode=_ chineseContinuousPlay=_ watchersWriteToChatMode=_ useFixedRake=0 fixedRakePart=0 "
              "fixedRakeCap=0 useFixedRakePerHand=_ fixedRakePerHandValue=0 expectingStopStamp=0000-00-00 00:00:00 "
              "isAutoResumedByNumPlayers=0 autoResumedNumPlayers=0 runItTwiceMode=_ balancedMode=_ rummyCardsOnHand=13 "
              "rummyNumDeals=1 rummyPoolType=1 rabbitHuntingPrice=0 tbtRakeSchema=_ gameAnteType=_ "
              "prizeDealJackpotType=_ jackpotBankId=0 vpipMinValue=0 vpipMinHands=0 numOfTables=1 callTimeSec=0 "
              "freezeCallTimeSec=0 freezeCallTimeThresholdSec=0 callBreakNumRounds=0 "
              "callBreakSecondWinnerPrizePart=0 [_____Rj____]");
}

TEST(TableText, VersionGatesLeaveOutLabels) {
    const CTableInfoPermanent part;
    struct Case {
        std::uint32_t version;
        const char* label;
        bool present;
    } cases[] = {
        {272, " fixedRakePerHandValue=", false}, {273, " fixedRakePerHandValue=", true},
        {281, " useFixedRakePerHand=", false},   {282, " useFixedRakePerHand=", true},
        {185, " vpipMinValue=", false},          {186, " vpipMinValue=", true},
        {205, " numOfTables=", false},           {206, " numOfTables=", true},
        {258, " freezeCallTimeThresholdSec=", false}, {259, " freezeCallTimeThresholdSec=", true},
        {280, " callBreakSecondWinnerPrizePart=", false}, {281, " callBreakSecondWinnerPrizePart=", true},
        // Printed at every version although it travels only from 204.
        {203, " watchersWriteToChatMode=", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " at " + std::to_string(c.version));
        EXPECT_EQ(str(part.toString(c.version)).find(c.label) != std::string::npos, c.present);
    }
}

TEST(TableText, FlagLettersFollowTheirBits) {
    CTableInfoPermanent part;
    part.tableFlags = 0x1 | 0x2 | 0x1000 | 0x20 | 0x100 | 0x200000 | 0x8000000 | 0x10000000 | 0x20000000;
    EXPECT_TRUE(endsWith(str(part.toString(308)), " [PMJSF_TVSaCp]"));
    part.tableFlags = 0x400;  // the fixed-rake-per-hand bit has no letter
    EXPECT_TRUE(endsWith(str(part.toString(308)), " [__________]"));
}

TEST(TableText, WholeRecordAndItsParts) {
    CTableInfo table;
    EXPECT_TRUE(startsWith(str(table.toString(308)), "Table[0], tour=0, name=Unnamed table"));
    table.tableId = 15;
    table.updateKind = 2;
    EXPECT_EQ(str(table.toString(308)), "Table[15] [UNCHANGED]");

    table.updateKind = 1;
    table.plrs = 4;
    table.cash1 = 10;
    table.cash2 = -20;
    table.cash3 = 30;
    table.paused = true;
    table.gactivities = {7, 3};
    table.gaFlags = 5;
    table.setAttribute("pinToTop", "1");
    const std::string text = str(table.toString(308));
    EXPECT_NE(text.find(" [_____Rj____], plrs=4, cash=10--20-30, chDisabled=false, paused=true, adminPaused=false, "
                        "H/hr=0, avgPot=0, numAwaitingPlrs=0, gameServerId=0, doneAutoResumeByNumPlayers=0, "
                        "doneManualResume=0, resumeStamp=0000-00-00 00:00:00, rummyPrizePool=0, tableState=0, "
                        "numRemainingBatch=0, secPerMove=0, secTimeBank=0, gaFlags=5, gactivities=2\n"
                        "[0] (3)\n[1] (7)\n, attributes=['pinToTop':'1']"),
              std::string::npos)
        << text;
    // Below 300 the timers, below 187 the batch fields leave the state text.
    EXPECT_NE(str(table.toString(299)).find("numRemainingBatch=0, gaFlags"), std::string::npos);
    EXPECT_NE(str(table.toString(186)).find("rummyPrizePool=0, gaFlags"), std::string::npos);

    // The state part alone opens with the table id.
    const CTableInfoState& state = table;
    EXPECT_TRUE(startsWith(str(state.CTableInfoState::toString(308)), "Table[15], plrs=4, cash=10--20-30"));
}

TEST(TournamentText, DefaultAndUnchanged) {
    CTournamentInfo t;
    const std::string text = str(t.toString(308));
    EXPECT_TRUE(startsWith(text, "CTournamentInfo( id=0 name= state=A plrs=0/0/0 gameServerId=0")) << text;
    EXPECT_NE(text.find(" TT=S GT=H PT=F MT=P maxPl=0 start= regDate= seatTime=90 "), std::string::npos) << text;
    EXPECT_NE(text.find(" prizeDistribution=84 "), std::string::npos);
    EXPECT_NE(text.find(" entryMethod=77 "), std::string::npos);
    EXPECT_NE(text.find(" bnty_MoneyType=P bountyPrizePool=0 "), std::string::npos);
    EXPECT_NE(text.find(" prizeTableName=Default tokenPrizeMoneyType=_ "), std::string::npos);
    EXPECT_NE(text.find(" prize2=0 prize2MoneyType=P unregisterDisabledPeriod=0 groupActivities= "),
              std::string::npos);
    EXPECT_TRUE(endsWith(text, " attributes=[] [_________________] )")) << text;

    t.id = 7;
    t.updateKind = 2;
    EXPECT_EQ(str(t.toString(308)), "CTournamentInfo( id=7 [UNCHANGED] )");
    EXPECT_EQ(str(t.fieldsToString(308)), "id=7 [UNCHANGED]");
}

TEST(TournamentText, FlagsListsAndCodes) {
    CTournamentInfo t;
    t.flags = (1u << 1) | (1u << 9) | (1u << 31);
    t.flags2 = 1;
    t.groupActivities = {200, 3};
    t.handForHandMode = 0;
    t.bnty_progressiveKnockoutPart = 0.275;
    const std::string text = str(t.toString(308));
    EXPECT_TRUE(endsWith(text, " [Pr___________Lr__FrCp] )")) << text;
    EXPECT_NE(text.find(" groupActivities=3,200 "), std::string::npos);
    EXPECT_NE(text.find(" handForHandMode=\\0 "), std::string::npos);
    EXPECT_NE(text.find(" bnty_progressiveKnockoutPart=0.275 "), std::string::npos);
}

TEST(CurrencyText, DefaultRecordAndVersionGate) {
    const CCurrencyInfo c;
    const std::string head = "CurrencyInfo( id=0, alias=, mt=_, name=, fullName=, iso-code=, format=%1, active-flag=0, "
                             "default=0, activate-date=, prec=0, prec-show=0, ";
    const std::string tail = "round=0, allw-tbl-crtn=1, allw-trn-crtn=1, allw-deposit=1, allw-p2p=1, use-rake=1, "
                             "use-ratepoint=0, use-casino=0, act-afflt=1, real-mt=0, allowed-mt=0, play-mt=0, "
                             "custom-mt=0, allw-cnv-pref=0, allw-pl-rej-lim=0, scnd-prz-mt=0, use-sys-locale=0, "
                             "decimal-sep=., digit-group-sep=, digit-group-type=_, only-for-exchange=0, "
                             "display-money-type=0 )";
    EXPECT_EQ(str(c.toString(280)), head + "ext-prec=0, " + tail);
    EXPECT_EQ(str(c.toString(279)), head + tail);
    const CInterserverCurrencyCacheCurrencyInfo cached;
    EXPECT_EQ(str(cached.toString(280)), head + "ext-prec=0, " + tail);
}

TEST(CurrencyText, CodesThatAreNoCharactersStillPrint) {
    CCurrencyInfo c;
    c.mt = 0;
    c.digitGroupType = static_cast<char>(0xC8);
    const std::string text = str(c.toString(308));
    EXPECT_NE(text.find(", mt=\\0, "), std::string::npos) << text;
    EXPECT_NE(text.find(", digit-group-type=\\xC8, "), std::string::npos) << text;
}

TEST(MoneyText, RateBalanceAndLimits) {
    EXPECT_EQ(str(CCurrencyExchangeRateInfo().toString(308)),
              "CurrencyExchangeRateInfo( id=0, cf=0, ct=0, mtf=mt.unknown, mtt=mt.unknown, er=100000, cdt=, prec=5 )");
    EXPECT_EQ(str(CCashInfo('T', -5).toString(308)), "cashInfo( mt=mt.tour, ma=-5 )");
    EXPECT_EQ(str(CCashInfo('~', 1).toString(308)), "cashInfo( mt=mt.money-59, ma=1 )");
    EXPECT_EQ(str(CCashInfo(1, 1).toString(308)), "cashInfo( mt=default, ma=1 )");

    CFinancialLimitsInfo limits;
    limits.mt = 'R';
    limits.lwd = -7;
    EXPECT_EQ(str(limits.toString(305)),
              "finLimInfo( mt=mt.money-01, lcsh=0, lsng=0, lmtt=0, lp2p=0, lwd=-7, la=0, tranml=0, tournml=0, "
              "isBonusBalanceLimit=0 )");
    EXPECT_EQ(str(limits.toString(304)),
              "finLimInfo( mt=mt.money-01, lcsh=0, lsng=0, lmtt=0, lp2p=0, lwd=-7, la=0, tranml=0, tournml=0 )");
}

TEST(ChatText, LineAndPlayer) {
    CChatMessageInfo line;
    line.author = "ann";
    line.message = "hi";
    line.messageType = static_cast<std::int8_t>(200);
    EXPECT_EQ(str(line.toString(282)),
              "CChatMessageInfo( level=0, creationTime=, authorId=0, author=ann, messageType=-56, message=hi, "
              "m-color=, avatarId=0)");

    CConnectedPlayerInfo player;
    player.id = 4;
    player.nick = "bob";
    player.ip = "10.0.0.1";
    EXPECT_EQ(str(player.toString(308)), "CConnectedPlayerInfo( id=4, nick=bob, ip=10.0.0.1 )");
}

TEST(AnimationText, ByTypeAndVersion) {
    struct Case {
        std::int32_t type;
        std::uint32_t version;
        const char* expected;
    } cases[] = {
        {0, 308, "CAnimationEvent( type=at.none, action=0, funds=0, extraFunds=0, seatIdx=255 highCMnemo= lowCMnemo= )"},
        {0, 196, "CAnimationEvent( type=at.none, action=0, funds=0, seatIdx=255 highCMnemo= lowCMnemo= )"},
        {34, 308, "CAnimationEvent( type=default, action=0, funds=0, extraFunds=0, seatIdx=255 highCMnemo= lowCMnemo= )"},
        {-3, 308, "CAnimationEvent( type=default, action=0, funds=0, extraFunds=0, seatIdx=255 highCMnemo= lowCMnemo= )"},
        {9, 308, "CAnimationEvent( type=at.player-action, action=0, funds=0, extraFunds=0, seatIdx=255 highCMnemoU=TO "
                 "lowCMnemoU= highCMnemoL= lowCMnemoL= )"},
        {15, 308, "CAnimationEvent( type=at.table-message, action=0, funds=0, extraFunds=0, seatIdx=255 highCMnemo= "
                  "lowCMnemo= tableMessage=note )"},
        {43, 308, "CAnimationEvent( type=at.big2.play, action=0, funds=0, extraFunds=0, seatIdx=255 highCMnemo= "
                  "lowCMnemo= )"},
    };
    for (const Case& c : cases) {
        CAnimationEvent e(c.type);
        e.highCMnemoU = "TO";
        e.tableMessage = "note";
        EXPECT_EQ(str(e.toString(c.version)), c.expected);
    }
}

TEST(RecordKeys, InstalledResolverReplacesBuiltInKeys) {
    setRecordKeyResolver([](EKeyTable table, std::int32_t code) {
        return tvl::base::CStringUtf8(table == EKeyTable::MoneyType && code == 'R' ? "mt.dollar" : "other");
    });
    const std::string replaced = str(CCashInfo('R', 1).toString(308));
    setRecordKeyResolver(nullptr);
    EXPECT_EQ(replaced, "cashInfo( mt=mt.dollar, ma=1 )");
    EXPECT_EQ(str(CCashInfo('R', 1).toString(308)), "cashInfo( mt=mt.money-01, ma=1 )");
}

TEST(RecordKeys, BuiltInTables) {
    struct Case {
        EKeyTable table;
        std::int32_t code;
        const char* key;
    } cases[] = {
        {EKeyTable::MoneyType, '_', "mt.unknown"},  {EKeyTable::MoneyType, 'P', "mt.money-17"},
        {EKeyTable::MoneyType, 'q', "mt.money-12"}, {EKeyTable::MoneyType, 'p', "default"},
        {EKeyTable::GameType, '_', "gt.telesina-vela"}, {EKeyTable::GameType, 'T', "gt.stud-hl"},
        {EKeyTable::GameType, 100, "default"},     {EKeyTable::PotType, 0, "pt.none"},
        {EKeyTable::PotType, 'U', "pt.unlimited"}, {EKeyTable::GameSpeed, 12, "gs.very-slow"},
        {EKeyTable::TournamentState, 'C', "ts.cancelled"}, {EKeyTable::TournamentType, 'M', "tt.manual"},
        {EKeyTable::PrizeDistribution, 'D', "td.double-or-nothing"}, {EKeyTable::AnimationType, 33, "at.extra-time-bank"},
        {EKeyTable::AnimationType, 34, "default"}, {EKeyTable::AnimationType, 44, "default"},
        {EKeyTable::PlayerAction, 37, "pa.callbreak.play"}, {EKeyTable::PlayerAction, 38, "default"},
    };
    for (const Case& c : cases) EXPECT_STREQ(builtInRecordKey(c.table, c.code), c.key) << c.code;
}

}  // namespace
