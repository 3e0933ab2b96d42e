// The extended tournament record: fields that moved into the lobby record,
// the unchanged form, its text, and the prize-pool and purchase helpers.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>

#include "RecordTestHelpers.h"
#include "common/records/TournamentInfoEx.h"

using namespace Poker;
using rectest::Bytes;

namespace {

using rectest::str;

// The bytes after the lobby-record part of `t` at `version`.
Bytes extensionBytes(const CTournamentInfoEx& t, std::uint32_t version) {
    const CTournamentInfo base(t);
    const Bytes all = rectest::writeBytes(t, version);
    const Bytes head = rectest::writeBytes(base, version);
    EXPECT_TRUE(std::equal(head.begin(), head.end(), all.begin()));
    return Bytes(all.begin() + static_cast<std::ptrdiff_t>(head.size()), all.end());
}

CTournamentInfoEx movedFields() {
    CTournamentInfoEx t;
    t.seatTime = 0x11223344;
    t.regDate = "2026-01-02 03:04:05";
    t.rebuyTimeLimit = 0x55;
    t.lateRegistrationTimeLimit = 0x66;
    t.prize2MoneyType = 'R';
    t.prize2 = 7;
    t.prizeTableName = "Big";
    t.shadowCopyPrizePool = 9;
    t.bountyPrizePool = 10;
    return t;
}

TEST(TournamentInfoEx, MovedFieldsTravelInTheExtensionBelowTheirVersion) {
    const CTournamentInfoEx t = movedFields();
    // At 292 the extension opens with lvl, the empty `le`, then seatTime.
    const Bytes at292 = extensionBytes(t, 292);
    EXPECT_EQ(rectest::hex(Bytes(at292.begin(), at292.begin() + 7)), "00 00 00 44 33 22 11");
    const std::string date = "2026-01-02 03:04:05";
    Bytes regDate = {0x13, 0x00};
    regDate.insert(regDate.end(), date.begin(), date.end());
    EXPECT_TRUE(rectest::contains(at292, regDate));
    EXPECT_FALSE(rectest::contains(extensionBytes(t, 293), regDate));
    // At 293 the extension goes straight from `le` to playTime (1800 = 08 07).
    const Bytes at293 = extensionBytes(t, 293);
    EXPECT_EQ(rectest::hex(Bytes(at293.begin(), at293.begin() + 7)), "00 00 00 08 07 00 00");

    // Each moved field travels exactly once at every version: the whole
    // record has the same size on both sides of each move.
    struct Move {
        std::uint32_t version;  // first version carrying it in the lobby part
    } moves[] = {{215}, {264}, {266}, {270}, {293}};
    for (const Move& m : moves) {
        SCOPED_TRACE(m.version);
        for (std::uint32_t v : {m.version - 1, m.version}) {
            CTournamentInfoEx copy;
            ASSERT_TRUE(rectest::readBytes(copy, rectest::writeBytes(t, v), v));
            EXPECT_EQ(copy.prize2, 7);
            EXPECT_EQ(copy.prizeTableName, t.prizeTableName);
            EXPECT_EQ(copy.shadowCopyPrizePool, 9);
            EXPECT_EQ(copy.bountyPrizePool, 10);
            EXPECT_EQ(copy.seatTime, t.seatTime);
            EXPECT_EQ(copy.regDate, t.regDate);
            EXPECT_EQ(copy.rebuyTimeLimit, 0x55u);
            EXPECT_EQ(copy.lateRegistrationTimeLimit, 0x66u);
            EXPECT_EQ(copy.prize2MoneyType, 'R');
        }
    }
}

TEST(TournamentInfoEx, VersionGatedExtensionFields) {
    CTournamentInfoEx t;
    t.sngCancelDate = "2026-05-05 10:00:00";
    t.numGrantTicketPlaces = 3;
    t.prize2Ticket = 1;
    t.prize2GrantTicketPrice = 55;
    t.minCash = 1;
    t.numTables = 4;
    t.playerPlace = 2;
    t.playerPlaceTo = 5;
    t.playerExpectedPlace = 8;
    t.playerEntryCnt = 2;

    struct Case {
        std::uint32_t version;
        bool cancelDate, grantTicket, grantPrice, statistics;
    } cases[] = {
        {222, false, false, false, false}, {223, false, false, false, true}, {243, false, false, false, true},
        {244, true, false, false, true},   {251, true, false, false, true},  {252, true, true, false, true},
        {297, true, true, false, true},    {298, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        CTournamentInfoEx read;
        read.sngCancelDate = "stale";
        read.numGrantTicketPlaces = 99;
        read.prize2GrantTicketPrice = 99;
        read.numTables = 99;
        read.playerPlace = 99;
        ASSERT_TRUE(rectest::readBytes(read, rectest::writeBytes(t, c.version), c.version));
        EXPECT_EQ(str(read.sngCancelDate), c.cancelDate ? "2026-05-05 10:00:00" : "");
        EXPECT_EQ(read.numGrantTicketPlaces, c.grantTicket ? 3u : 0u);
        EXPECT_EQ(read.prize2Ticket, c.grantTicket ? 1u : 0u);
        EXPECT_EQ(read.prize2GrantTicketPrice, c.grantPrice ? 55 : 0);
        EXPECT_EQ(read.minCash, c.statistics ? 1 : 0);
        EXPECT_EQ(read.numTables, c.statistics ? 4u : 0u);
        EXPECT_EQ(read.playerPlace, c.statistics ? 2 : -1);
        EXPECT_EQ(read.playerPlaceTo, c.statistics ? 5 : -1);
        EXPECT_EQ(read.playerExpectedPlace, c.statistics ? 8 : -1);
        EXPECT_EQ(read.playerEntryCnt, c.statistics ? 2u : 0u);
    }
}

TEST(TournamentInfoEx, NarrowFieldsTravelCut) {
    CTournamentInfoEx t;
    t.lvl = 300;
    const Bytes ext = extensionBytes(t, 308);
    EXPECT_EQ(ext[0], 0x2C);
    CTournamentInfoEx read;
    ASSERT_TRUE(rectest::readBytes(read, rectest::writeBytes(t, 308), 308));
    EXPECT_EQ(read.lvl, 44u);
}

TEST(TournamentInfoEx, UnchangedRecordIsIdAndKindOnly) {
    CTournamentInfoEx t;
    t.id = 5;
    t.updateKind = 2;
    t.startFunds = 1;
    EXPECT_EQ(rectest::hex(rectest::writeBytes(t, 308)), "05 00 00 00 02");
    EXPECT_EQ(t.size(308), 5u);
    EXPECT_EQ(str(t.toString(308)), "CTournamentInfoEx( id=5 [UNCHANGED] )");

    CTournamentInfoEx held;
    held.startFunds = 777;
    held.le = "kept";
    ASSERT_TRUE(rectest::readBytes(held, rectest::fromHex("05 00 00 00 02"), 250));
    EXPECT_EQ(held.id, 5u);
    EXPECT_EQ(held.startFunds, 777);
    EXPECT_EQ(str(held.le), "kept");

    CInterserverTournamentsCacheTournamentInfoEx cache;
    cache.id = 5;
    cache.updateKind = 2;
    cache.originalStartDate = "x";
    EXPECT_EQ(cache.size(308), 5u);
    EXPECT_EQ(str(cache.toString(308)), "CInterserverTournamentsCacheTournamentInfoEx( id=5 [UNCHANGED] )");
}

TEST(TournamentInfoEx, DefaultTextPrintsTheExtensionAfterTheLobbyFields) {
    const CTournamentInfoEx t;
    const std::string text = str(t.toString(308));
    const std::string base = str(t.CTournamentInfo::fieldsToString(308));
    const std::string extension =
        " lvl=0 le= playTime=1800 brTime=240 regPeriod=0 minPlrs=2 startFunds=100000 sngCancelDate= lstBegDate= "
        "lstEndDuration=0 lstCancelDuration=0 tag= requirePlayerTag=0 levelChange=84 numRebuyAllowed=0 "
        "rebuyHiChipsAmountThreshold=0 rebuyChipsAmount=0 rebuyChipsCost=0 addonTimeLimit=0 addonChipsAmount=0 "
        "addonChipsCost=0 extraBuyIn=0 virtualPrizePool=0 numberOfRebuyMade=0 numberOfAddonMade=0 "
        "ticketDistribution=32 ticketPrice=0 levelTableName=Default specialPrizeDescription= sharedPrizeType=_ "
        "playingTimeoutPrizeType=_ ownerId=0 ownerGuaranteedPrizeTransactionId=0 ownerPrize2TransactionId=0 "
        "finishLRAfterFPLT=1 finishLRAfterBubble=0 templateTournamentId=0 spinTotalPrizeAmount=0 "
        "spinSelectedPrizeItemIndex=-1 rebuyFee=0 addonFee=0 bountyPrizePool=0 numDecks=1 rummyCardsOnHand=13 "
        "rummyNumDeals=1 shootoutRoundNumber=0 minCash=0 maxCash=0 avgCash=0 numTables=0 playerPlace=-1/-1 "
        "playerExpectedPlace=-1 playerEntryCnt=0 prize2GrantTicketPrice=0";
    EXPECT_EQ(text, "CTournamentInfoEx( " + base + extension + " )");

    CTournamentInfoEx computed;
    computed.levelStakeFactor = 2;
    computed.sharedPrizeType = 0;
    computed.playingTimeoutPrizeType = 0xE9;
    const std::string other = str(computed.toString(308));
    EXPECT_NE(other.find(" levelChange=67 "), std::string::npos);
    EXPECT_NE(other.find(" sharedPrizeType=\\0 playingTimeoutPrizeType=\\xE9 "), std::string::npos);

    CInterserverTournamentsCacheTournamentInfoEx cache;
    cache.originalEndedStamp = "2026-01-01 00:00:00";
    const std::string cacheText = str(cache.toString(308));
    EXPECT_EQ(cacheText.rfind("CInterserverTournamentsCacheTournamentInfoEx( id=0 ", 0), 0u);
    const std::string tail = " prize2GrantTicketPrice=0 originalStartDate = originalCreatedStamp = "
                             "originalStartedStamp = originalEndedStamp =2026-01-01 00:00:00 )";
    EXPECT_EQ(cacheText.substr(cacheText.size() - tail.size()), tail);
}

TEST(TournamentInfoEx, ConstructionAndAssignmentFromTheLobbyRecord) {
    CTournamentInfo base;
    base.id = 42;
    base.updateKind = 2;
    base.name = "Sunday";
    base.setAttribute("pinToTop", "1");

    const CTournamentInfoEx fresh(base);
    EXPECT_EQ(fresh.id, 42u);
    EXPECT_EQ(fresh.updateKind, 1);
    EXPECT_EQ(str(fresh.name), "Sunday");
    EXPECT_EQ(fresh.startFunds, 100000);

    CTournamentInfoEx held;
    held.startFunds = 5;
    held.le = "extension";
    held = base;
    EXPECT_EQ(held.id, 42u);
    EXPECT_EQ(str(held.name), "Sunday");
    EXPECT_TRUE(held.hasAttribute("pinToTop"));
    EXPECT_EQ(held.startFunds, 5);
    EXPECT_EQ(str(held.le), "extension");
}

TEST(TournamentInfoEx, EqualityCoversTheExtensionButNotMemoryOnlyState) {
    CTournamentInfoEx a;
    CTournamentInfoEx b;
    EXPECT_TRUE(a == b);
    b.suppressTicketLeftover = true;
    b.updateKind = 2;
    EXPECT_TRUE(a == b);
    b.avgCash = 1;
    EXPECT_FALSE(a == b);
    b = a;
    b.seatTime = 1;  // a lobby field, compared through the lobby part
    EXPECT_FALSE(a == b);

    CPersistentLikeTournamentInfoEx p;
    CPersistentLikeTournamentInfoEx q;
    q.persistentText = "local";
    EXPECT_FALSE(p == q);
    EXPECT_EQ(p.size(300), static_cast<const CTournamentInfoEx&>(q).size(300));
    EXPECT_EQ(str(q.toString(300)).rfind("CTournamentInfoEx( ", 0), 0u);
}

CTournamentInfoEx tenEntries() {
    CTournamentInfoEx t;
    t.prizeDistribution = 'T';
    t.TT = 'S';
    t.numEntries = 10;
    t.numPlayersKicked = 1;
    t.numPlayersWithTickets = 2;
    t.buyIn = 100;
    return t;
}

TEST(TournamentInfoEx, PrizePool) {
    struct Case {
        const char* what;
        std::function<void(CTournamentInfoEx&)> change;
        long long pool;
    } cases[] = {
        {"paying entries times the buy-in", [](CTournamentInfoEx&) {}, 700},
        {"raised to the guarantee", [](CTournamentInfoEx& t) { t.guaranteedPrize = 1000; }, 1000},
        {"guarantee below the pool", [](CTournamentInfoEx& t) { t.guaranteedPrize = 500; }, 700},
        {"guarantee less a bounty pool of the same money", [](CTournamentInfoEx& t) {
             t.guaranteedPrize = 1000;
             t.flags2 = CTournamentInfo::FLAG2_GUARANTEE_COUNTS_BOUNTY;
             t.bountyPrizePool = 200;
             t.bnty_MoneyType = t.MT;
         }, 800},
        {"extra buy-in added", [](CTournamentInfoEx& t) { t.extraBuyIn = 50; }, 750},
        {"spin pays its total", [](CTournamentInfoEx& t) {
             t.prizeDistribution = 'P';
             t.spinTotalPrizeAmount = 1234;
         }, 1234},
        {"club commission off each buy-in", [](CTournamentInfoEx& t) {
             t.club = 3;
             t.clubBuyinCommission = 10;
         }, 630},
        {"commission ignored without a club", [](CTournamentInfoEx& t) { t.clubBuyinCommission = 10; }, 700},
        {"sit-and-go counts its seats", [](CTournamentInfoEx& t) {
             t.TT = 'G';
             t.maxPl = 6;
             t.numEntries = 2;
         }, 300},
        {"re-entries at their own buy-in", [](CTournamentInfoEx& t) {
             t.flags = CTournamentInfo::FLAG_REENTRY_PAYS_REENTRY_BUYIN;
             t.useSeparateBuyInForReEntry = true;
             t.reEntryBuyIn = 50;
             t.numReEntries = 3;
         }, 550},
        {"shadow copy by flag", [](CTournamentInfoEx& t) {
             t.flags = CTournamentInfo::FLAG_PRIZE_POOL_IS_SHADOW_COPY;
             t.shadowCopyPrizePool = 4321;
         }, 4321},
        {"shadow copy for a ticket distribution G", [](CTournamentInfoEx& t) {
             t.ticketDistribution = 'G';
             t.shadowCopyPrizePool = 99;
         }, 99},
        {"negative pool counts as 0 before the extra buy-in", [](CTournamentInfoEx& t) {
             t.buyIn = -100;
             t.extraBuyIn = 50;
         }, 50},
        // More excluded entries than entries: no unsigned wrap into a huge pool.
        {"excluded entries beyond the entries", [](CTournamentInfoEx& t) { t.numPlayersKicked = 20; }, 0},
        {"re-entries beyond the paying entries", [](CTournamentInfoEx& t) {
             t.flags = CTournamentInfo::FLAG_REENTRY_PAYS_REENTRY_BUYIN;
             t.useSeparateBuyInForReEntry = true;
             t.reEntryBuyIn = 10;
             t.numReEntries = 9;
         }, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTournamentInfoEx t = tenEntries();
        c.change(t);
        EXPECT_EQ(t.getPrizePool(), c.pool);
    }

    CTournamentInfoEx t = tenEntries();
    t.guaranteedPrize = 699;
    EXPECT_TRUE(t.isPrizePoolOverGuarantee());
    t.guaranteedPrize = 700;
    EXPECT_FALSE(t.isPrizePoolOverGuarantee());
}

TEST(TournamentInfoEx, EffectivePrizePool) {
    CTournamentInfoEx t = tenEntries();
    EXPECT_EQ(t.getEffectivePrizePool(), 700);
    t.extraBuyIn = 50;
    EXPECT_EQ(t.getEffectivePrizePool(), 0);
    t.virtualPrizePool = 5000;
    EXPECT_EQ(t.getEffectivePrizePool(), 5000);
}

TEST(TournamentInfoEx, SitAndGoCancelDate) {
    CTournamentInfoEx t;
    // Neither the empty default nor the null date is a date.
    EXPECT_FALSE(t.hasSngCancelDate());
    t.sngCancelDate = "0000-00-00 00:00:00";
    EXPECT_FALSE(t.hasSngCancelDate());
    t.sngCancelDate = "2026-12-16 20:00:00";
    EXPECT_TRUE(t.hasSngCancelDate());
}

TEST(TournamentInfoEx, StartingChipsAndPurchases) {
    CTournamentInfoEx t;
    t.numEntries = 7;
    t.maxPl = 9;
    t.startFunds = 3000;
    EXPECT_EQ(t.getTotalStartingChips(), 21000);
    t.TT = 'G';
    EXPECT_EQ(t.getTotalStartingChips(), 27000);

    t.rebuyChipsAmount = 1500;
    t.rebuyChipsCost = 100;
    t.rebuyFee = 10;
    t.addonChipsAmount = 3000;
    t.addonChipsCost = 150;
    t.addonFee = 15;
    struct Case {
        char kind;
        long long chips, cost, fee;
    } cases[] = {{'R', 1500, 100, 10}, {'2', 3000, 200, 20}, {'A', 3000, 150, 15}, {'X', 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(t.getPurchaseChips(c.kind), c.chips);
        EXPECT_EQ(t.getPurchaseCost(c.kind), c.cost);
        EXPECT_EQ(t.getPurchaseFee(c.kind), c.fee);
    }
    EXPECT_EQ(t.getRebuyCostForChips(750), 50);
    EXPECT_EQ(t.getAddonCostForChips(1000), 50);  // 150 * 1000 / 3000
    EXPECT_EQ(t.getAddonCostForChips(1001), 50);  // truncated toward zero

    // Purchases of no chips have no price per chip: the cost is 0.
    t.rebuyChipsAmount = 0;
    t.addonChipsAmount = 0;
    EXPECT_EQ(t.getRebuyCostForChips(750), 0);
    EXPECT_EQ(t.getAddonCostForChips(750), 0);
    EXPECT_EQ(t.getPurchaseCost('R'), 0);
    EXPECT_EQ(t.getPurchaseCost('A'), 0);
    EXPECT_EQ(t.getPurchaseCost('X'), 0);
}

TEST(TournamentInfoEx, CostsBeyondTheAmountRangeStopAtItsEnds) {
    const long long top = std::numeric_limits<long long>::max();
    const long long bottom = std::numeric_limits<long long>::min();
    CTournamentInfoEx t;
    t.rebuyChipsAmount = 1;
    t.addonChipsAmount = 1;
    struct Case {
        long long cost, chips, expected;
    } cases[] = {{top, top, top}, {top, -top, bottom}, {-top, top, bottom}, {3, top, top}, {7, 1000, 7000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cost);
        t.rebuyChipsCost = c.cost;
        t.addonChipsCost = c.cost;
        EXPECT_EQ(t.getRebuyCostForChips(c.chips), c.expected);
        EXPECT_EQ(t.getAddonCostForChips(c.chips), c.expected);
    }
}

TEST(TournamentInfoEx, ExtremeClubCommissionDoesNotOverflow) {
    CTournamentInfoEx t = tenEntries();
    t.club = 1;
    t.clubBuyinCommission = std::numeric_limits<long long>::min();
    // The buy-in less the commission wraps to a negative amount: no pool.
    EXPECT_EQ(t.getPrizePool(), 0);
    t.guaranteedPrize = 500;
    EXPECT_EQ(t.getPrizePool(), 500);
}

TEST(TournamentInfoEx, MalformedInputFails) {
    CTournamentInfoEx t;
    t.le = "text";
    Bytes bytes = rectest::writeBytes(t, 308);
    const Bytes head = rectest::writeBytes(CTournamentInfo(t), 308);
    // The `le` text of the extension, made invalid UTF-8.
    bytes[head.size() + 1 + 2] = 0xFF;
    CTournamentInfoEx read;
    EXPECT_THROW(rectest::readBytes(read, bytes, 308), tvl::base::EUtf8EncodingException);
}

}  // namespace
