// Tournament players and fees, translations, seated-down notices and the
// mixed-game parameter text.

#include <gtest/gtest.h>

#include <string>

#include "RecordTestHelpers.h"
#include "common/records/TournamentPlayerRecords.h"
#include "common/records/TranslationRecords.h"
#include "tvl/Core/Exception.h"

using namespace Poker;
using rectest::Bytes;

namespace {

using rectest::str;

TEST(PlayerInTournament, UnchangedEntryIsFifteenBytes) {
    CPlayerInTournamentInfo p;
    p.id = 7;
    p.tournamentId = 9;
    p.updateKind = 2;
    p.nick = "not sent";
    for (std::uint32_t version : {185u, 250u, 298u, 299u, 308u}) {
        SCOPED_TRACE(version);
        EXPECT_EQ(rectest::hex(rectest::writeBytes(p, version)),
                  "00 00 00 00 07 00 00 00 09 00 00 00 00 00 02");
        EXPECT_EQ(p.size(version), 15u);
    }
    EXPECT_EQ(str(p.toString(300)), "CPlayerInTournamentInfo( id=7, plEntryIdx=0 [UNCHANGED] )");

    CPlayerInTournamentInfo held;
    held.nick = "kept";
    held.cash = 500;
    ASSERT_TRUE(rectest::readBytes(held, rectest::writeBytes(p, 300), 300));
    EXPECT_EQ(held.id, 7u);
    EXPECT_EQ(str(held.nick), "kept");
    EXPECT_EQ(held.cash, 500);
}

TEST(PlayerInTournament, NarrowFieldsTravelCut) {
    CPlayerInTournamentInfo p;
    p.plEntryIdx = 300;
    const Bytes bytes = rectest::writeBytes(p, 308);
    EXPECT_EQ(bytes[12], 0x2C);
    // nick (empty), level 0, then outLevel -1 as FF, cash 0, place -1 as FF FF.
    EXPECT_EQ(rectest::hex(Bytes(bytes.begin() + 15, bytes.begin() + 23)), "00 00 00 FF 00 FF FF FF");
    CPlayerInTournamentInfo read;
    ASSERT_TRUE(rectest::readBytes(read, bytes, 308));
    EXPECT_EQ(read.plEntryIdx, 44u);
    EXPECT_EQ(read.place, -1);
    EXPECT_EQ(read.outLevel, -1);
}

TEST(PlayerInTournament, Tag2TextBelow299AndAttributeSetFrom299) {
    CPlayerInTournamentInfo p;
    p.playerFamilyName = "Smith";
    p.setAttribute("tag2", "VIP");
    p.setAttribute("other", "x");

    const Bytes at298 = rectest::writeBytes(p, 298);
    // "Smith" is followed by the "tag2" text, then tableIdAtLeavingTournament.
    EXPECT_TRUE(rectest::contains(at298, rectest::fromHex("05 00 53 6D 69 74 68 03 00 56 49 50 00 00 00 00")));
    CPlayerInTournamentInfo old;
    old.setAttribute("kept", "1");
    ASSERT_TRUE(rectest::readBytes(old, at298, 298));
    EXPECT_EQ(str(old.findAttribute("tag2", tvl::base::CStringUtf8())), "VIP");
    EXPECT_TRUE(old.hasAttribute("kept"));
    EXPECT_FALSE(old.hasAttribute("other"));

    const Bytes at299 = rectest::writeBytes(p, 299);
    EXPECT_TRUE(rectest::contains(at299, rectest::fromHex("05 00 53 6D 69 74 68 00 00 00 00")));
    CPlayerInTournamentInfo current;
    current.setAttribute("kept", "1");
    ASSERT_TRUE(rectest::readBytes(current, at299, 299));
    EXPECT_TRUE(current == p);
    EXPECT_FALSE(current.hasAttribute("kept"));
}

TEST(PlayerInTournament, GatedFieldsReadAsDefaults) {
    CPlayerInTournamentInfo p;
    p.wonTokenPrize = true;
    p.secondPrizeWonGrantTicket = true;
    p.endingFunds = 11;
    p.subphaseWin = true;
    p.initialFundsForShow = 12;
    p.sumHands = 13;
    struct Case {
        std::uint32_t version;
        bool token, grant, funds, show, hands;
    } cases[] = {
        {193, false, false, false, false, false}, {194, false, false, true, false, false},
        {237, false, false, true, false, false},  {238, false, false, true, true, false},
        {241, false, false, true, true, false},   {242, true, false, true, true, false},
        {251, true, false, true, true, false},    {252, true, true, true, true, false},
        {285, true, true, true, true, false},     {286, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        CPlayerInTournamentInfo read;
        read.wonTokenPrize = read.secondPrizeWonGrantTicket = read.subphaseWin = true;
        read.endingFunds = read.initialFundsForShow = 99;
        read.sumHands = 99;
        ASSERT_TRUE(rectest::readBytes(read, rectest::writeBytes(p, c.version), c.version));
        EXPECT_EQ(read.wonTokenPrize, c.token);
        EXPECT_EQ(read.secondPrizeWonGrantTicket, c.grant);
        EXPECT_EQ(read.endingFunds, c.funds ? 11 : 0);
        EXPECT_EQ(read.subphaseWin, c.funds);
        EXPECT_EQ(read.initialFundsForShow, c.show ? 12 : 0);
        EXPECT_EQ(read.sumHands, c.hands ? 13u : 0u);
    }
}

TEST(PlayerInTournament, DefaultText) {
    const CPlayerInTournamentInfo p;
    EXPECT_EQ(str(p.toString(300)),
              "CPlayerInTournamentInfo( id=0, tournamentId=0, plEntryIdx=0, entryCnt=0, nick=, level=0, outLevel=-1, "
              "cash=0, place=-1, placeTo=-1, participated=0, playerRate=0, tableId=0, mainPrizeAmount=0, "
              "secondPrizeAmount=0, extraBuyIn=0, rebuyFee=0, addonFee=0, numberRebuy=0, numberAddon=0, "
              "expectedPlace=-1, expectedPlaceTo=-1, withTicket=0, pro=false, proColor=16711680, satelliteId=0, "
              "displayName=, playerCountryId=0, playerName=, playerFamilyName=, tableIdAtLeavingTournament=0, "
              "wonTicket=0, avatar=0, gender= , entryFeeTransactionId=0, secondEntryFeeTransactionId=0, "
              "wonGrantTicket=0, wonTokenPrize=0, secondPrizeWonGrantTicket=0, bounty=0, tournament-knockout=0, "
              "bntyKnockoutReward=0, bntyPrize=0, is-rabbit-hunting-purchased=0, shootout-round=0, endingFunds=0, "
              "subphaseWin=0, initialFundsForShow=0, sumHands=0, attributes=[] )");

    CPlayerInTournamentInfo coded;
    coded.gender = 0;
    EXPECT_NE(str(coded.toString(300)).find(", gender=\\0, "), std::string::npos);
    coded.gender = 0xC8;
    EXPECT_NE(str(coded.toString(300)).find(", gender=\\xC8, "), std::string::npos);
}

TEST(PlayerInTournament, EqualityIgnoresTournamentAndKind) {
    CPlayerInTournamentInfo a;
    CPlayerInTournamentInfo b;
    b.tournamentId = 5;
    b.updateKind = 2;
    EXPECT_TRUE(a == b);
    b.recordId = 1;
    EXPECT_FALSE(a == b);
    b = a;
    b.sumHands = 1;
    EXPECT_FALSE(a == b);
    b = a;
    b.setAttribute("tag2", "x");
    EXPECT_FALSE(a == b);
}

TEST(PlayerInTournamentFees, WireAndText) {
    CPlayerInTournamentFeesInfo fees;
    EXPECT_EQ(rectest::writeBytes(fees, 300).size(), 18u);
    EXPECT_EQ(fees.size(300), 18u);
    fees.playerId = 3;
    fees.playerEntryIdx = 1;
    fees.buyIn = 1000;
    fees.entryFee = -1;
    fees.numberAddon = 2;
    EXPECT_EQ(str(fees.toString(300)),
              "CPlayerInTournamentFeesInfo( playerId=3, playerEntryIdx=1, buyIn=1000, extraBuyIn=0, entryFee=-1, "
              "rebuyFee=0, addonFee=0, numberRebuy=0, numberAddon=2 )");
    CPlayerInTournamentFeesInfo other = fees;
    EXPECT_TRUE(other == fees);
    other.addonFee = 1;
    EXPECT_FALSE(other == fees);
}

TEST(Translation, WireAndText) {
    CTranslation t;
    t.key = "dlg.x";
    t.value = "Text";
    EXPECT_EQ(rectest::hex(rectest::writeBytes(t, 300)), "05 00 64 6C 67 2E 78 04 00 54 65 78 74");
    EXPECT_EQ(str(t.toString(300)), "CTranslation( dlg.x := Text )");
    t.key = "";
    EXPECT_EQ(str(t.toString(300)), "CTranslation(  := Text )");
}

TEST(SeatedDown, WireAndText) {
    const CTournamentPlayerSeatedDown notice(12, 345, 300);
    EXPECT_EQ(notice.skinId, 0u);
    const Bytes bytes = rectest::writeBytes(notice, 300);
    EXPECT_EQ(rectest::hex(bytes), "0C 00 00 00 59 01 00 00 2C 00 00 00 00");
    EXPECT_EQ(notice.size(300), 13u);
    CTournamentPlayerSeatedDown read;
    ASSERT_TRUE(rectest::readBytes(read, bytes, 300));
    EXPECT_EQ(read.playerEntryIdx, 44u);
    EXPECT_EQ(str(CTournamentPlayerSeatedDown(12, 345, 0).toString(300)),
              "CTournamentPlayerSeatedDown( tableId=12 playerId=345 playerEntryIdx=0 skinId=0 )");
}

TEST(MixedGameParameters, Parse) {
    struct Case {
        const char* text;
        bool ok;
        std::vector<CMixedGameEntry> entries;
    };
    CMixedGameEntry holdem;
    holdem.gameType = 72;
    holdem.potType = 70;
    holdem.lowBet = 100;
    CMixedGameEntry omaha;
    omaha.gameType = 79;
    omaha.potType = 80;
    omaha.lowBet = 200;
    const Case cases[] = {
        {"", true, {}},
        {"72 70 100;79 80 200", true, {holdem, omaha}},
        {"72 70 100;79 80", true, {holdem}},
        {"72 70", true, {}},
        {"72 70 x", false, {}},
        {"72 70 100;79 x 200", false, {holdem}},
        {"72  70 100", false, {}},
        {"72 99999999999 5", false, {}},  // out of the 32-bit range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<CMixedGameEntry> entries(3);
        EXPECT_EQ(parseMixedGameParameters(c.text, entries), c.ok);
        EXPECT_EQ(entries, c.entries);
    }
    std::vector<CMixedGameEntry> entries;
    ASSERT_TRUE(parseMixedGameParameters("72 70 100", entries));
    EXPECT_FALSE(entries[0].allinOrFold);
    EXPECT_FALSE(entries[0].straddle);
    EXPECT_EQ(entries[0].numRestraddle, 0u);
    EXPECT_EQ(entries[0].runItTwiceMode, '_');
}

typedef std::vector<std::int32_t> Ints;
typedef std::vector<long long> Amounts;

TEST(MixedGameParameters, Format) {
    EXPECT_EQ(str(formatMixedGameParameters(Ints{72, 79}, Ints{70}, Amounts{100, 200})), "72 70 100");
    EXPECT_EQ(str(formatMixedGameParameters(Ints{72, 79}, Ints{70, 80}, Amounts{100, -200})), "72 70 100;79 80 -200");
    EXPECT_EQ(str(formatMixedGameParameters(Ints{}, Ints{70}, Amounts{100})), "");

    CVecHolder<int, CListSpecificSerializer<int>> types(false, 0);
    CVecHolder<int, CListSpecificSerializer<int>> pots(false, 0);
    CVecHolder<long long, CListSpecificSerializer<long long>> bets(false, 0);
    types.setValue({72});
    pots.setValue({80});
    bets.setValue({5});
    EXPECT_EQ(str(formatMixedGameParameters(types, pots, bets)), "72 80 5");

    std::vector<CMixedGameEntry> back;
    ASSERT_TRUE(parseMixedGameParameters(formatMixedGameParameters(Ints{72, 79}, Ints{70, 80}, Amounts{100, 200}), back));
    EXPECT_EQ(back.size(), 2u);
}

}  // namespace
