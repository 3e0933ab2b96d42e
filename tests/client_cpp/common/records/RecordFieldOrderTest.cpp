// Exact bytes of the records with many fields, built here field by field in
// the documented wire order with an encoder of this file's own. Round trips
// cannot see two fields of the same width written in swapped places, or a
// field sent in a width that both sides agree on wrongly; these tests do.
// Every field gets a value of its own, so any misplaced field shows.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "RecordTestHelpers.h"
#include "common/records/AccountRecords.h"
#include "common/records/AchievementRecords.h"
#include "common/records/ChatMessageInfo.h"
#include "common/records/GameSummaryRecords.h"
#include "common/records/ParticipationRecords.h"
#include "common/records/PlayerRecords.h"
#include "common/records/TableEventRecords.h"
#include "common/records/TableInfo.h"
#include "common/records/TablePlayerRecords.h"
#include "common/records/TournamentInfo.h"

using namespace Poker;
using rectest::Bytes;
using rectest::hex;
using rectest::writeBytes;

namespace {

// The expected bytes. `when(false)` drops the next field only, so a line
// can state a gate and still assign the member it encodes.
class Expected {
public:
    Expected& when(bool present) {
        m_skipNext = !present;
        return *this;
    }
    Expected& u8(std::uint64_t v) { return put(v, 1); }
    Expected& u16(std::uint64_t v) { return put(v, 2); }
    Expected& u32(std::uint64_t v) { return put(v, 4); }
    Expected& f64(double d) {
        std::uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        return put(bits, 8);
    }
    // The compact signed form: 5 low bits, a sign bit and a length code,
    // then the rest of the magnitude in 0, 2, 4 or 8 bytes.
    Expected& amount(long long v) {
        if (skip()) return *this;
        const unsigned long long m = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
        const std::uint8_t first = static_cast<std::uint8_t>((m & 0x1F) | (v < 0 ? 0x20 : 0));
        const unsigned long long rest = m >> 5;
        if (m < 32) return raw(first, 0, 0);
        if (m <= 2097151ULL) return raw(first | 0x40, rest, 2);
        if (m <= 137438953471ULL) return raw(first | 0x80, rest, 4);
        return raw(first | 0xC0, rest, 8);
    }
    Expected& var(unsigned long long v) {
        if (skip()) return *this;
        while (v >= 0x80) {
            m_bytes.push_back(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        m_bytes.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    Expected& zigzag(int v) {
        const std::uint32_t u = static_cast<std::uint32_t>(v);
        return var((u << 1) ^ (v < 0 ? 0xFFFFFFFFu : 0u));
    }
    Expected& text(const tvl::base::CStringUtf8& t) {
        if (skip()) return *this;
        put(t.size(), 2);
        m_bytes.insert(m_bytes.end(), t.c_str(), t.c_str() + t.size());
        return *this;
    }
    Expected& record(const ISerializable& r, std::uint32_t version) {
        if (skip()) return *this;
        const Bytes b = writeBytes(r, version);
        m_bytes.insert(m_bytes.end(), b.begin(), b.end());
        return *this;
    }
    std::string str() const { return hex(m_bytes); }

private:
    bool skip() {
        const bool s = m_skipNext;
        m_skipNext = false;
        return s;
    }
    Expected& put(std::uint64_t v, int n) {
        if (skip()) return *this;
        return raw(0, v, n, false);
    }
    Expected& raw(std::uint8_t first, std::uint64_t v, int n, bool withFirst = true) {
        if (withFirst) m_bytes.push_back(first);
        for (int i = 0; i < n; ++i) m_bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }

    Bytes m_bytes;
    bool m_skipNext = false;
};

// Each record is checked at the versions on both sides of its gates.
const std::uint32_t kVersions[] = {185, 186, 187, 189, 192, 194, 195, 197, 198, 200, 203, 204, 206, 215, 217, 221,
                                   224, 233, 234, 239, 241, 242, 243, 245, 246, 247, 248, 249, 250, 253, 254, 255,
                                   258, 259, 262, 264, 265, 266, 270, 272, 273, 281, 282, 283, 285, 287, 288, 290,
                                   291, 293, 298, 299, 300, 303, 304, 305, 308};

// --- table record ---------------------------------------------------------------------

// Fills every permanent field and appends its expected bytes at version v.
void permanentFields(CTableInfoPermanent& p, Expected& e, std::uint32_t v) {
    e.u32(p.tour = 101)
        .u8(p.GT = 'O')
        .text(p.name = "nm")
        .amount(p.blindsSmall = 3)
        .amount(p.blindsBig = 40)
        .amount(p.ante = -2)
        .u8(p.PType = 'P')
        .u8(p.MT = 'R')
        .u8(p.speed = 8)
        .u8(p.seats = 9)
        .u32(p.tableFlags = 0x1234)
        .text(p.tag = "tg")
        .u8(p.requirePlayerTag = true)
        .u32(p.templateTableId = 102)
        .u32(p.numRestraddleAllowed = 103)
        .u32(p.creatorId = 104)
        .text(p.rakeTN = "rk")
        .u8(p.decks = 2)
        .u8(p.ffMaxEntries = 5)
        .u8(p.ffOccupancy = 60)
        .u32(p.ffMinPlayers = 105)
        .u8(p.useGroupActivityFilter = true)
        .text(p.style = "st")
        .u8(p.isClubTable = true)
        .u8(p.needClubOwnerConfirm = false)
        .u32(p.club = 106)
        .u32(p.playTimeLimit = 107)
        .amount(p.minBuyinAmount = 1000)
        .amount(p.maxBuyinAmount = -70000)
        .text(p.mixedGameTypeName = "mx")
        .text(p.cashTableName = "ct")
        .u8(static_cast<std::uint8_t>(p.ipRestrictionMode = 'i'))
        .u8(static_cast<std::uint8_t>(p.gpsRestrictionMode = 'g'));
    e.when(v >= 204).u8(static_cast<std::uint8_t>(p.watchersWriteToChatMode = 'w'));
    e.u8(p.useFixedRake = true).f64(p.fixedRakePart = 0.125).amount(p.fixedRakeCap = 33);
    e.when(v >= 282).u8(static_cast<std::uint8_t>(p.useFixedRakePerHand = 'E'));
    e.when(v >= 273).amount(p.fixedRakePerHandValue = 34);
    e.u8(static_cast<std::uint8_t>(p.chineseContinuousPlay = 'c'))
        .text(p.expectingStopStamp = "2026-01-02 03:04:05")
        .u8(p.isAutoResumedByNumPlayers = true)
        .u8(static_cast<std::uint32_t>(p.autoResumedNumPlayers = 200))
        .u8(static_cast<std::uint8_t>(p.runItTwiceMode = 'r'))
        .u8(p.balancedMode = 'b')
        .var(p.rummyCardsOnHand = 300)
        .var(p.rummyNumDeals = 3)
        .amount(p.rabbitHuntingPrice = 35)
        .u8(p.rummyPoolType = 4)
        .u8(static_cast<std::uint8_t>(p.tbtRakeSchema = 't'))
        .u8(p.gameAnteType = 'a')
        .u8(p.prizeDealJackpotType = 'j')
        .u32(p.jackpotBankId = 108);
    e.when(v >= 186).f64(p.vpipMinValue = 0.5);
    e.when(v >= 186).var(p.vpipMinHands = 129);
    e.when(v >= 206).var(p.numOfTables = 7);
    e.when(v >= 258).var(p.callTimeSec = 11);
    e.when(v >= 258).var(p.freezeCallTimeSec = 12);
    e.when(v >= 259).var(p.freezeCallTimeThresholdSec = 13);
    e.when(v >= 262).var(p.callBreakNumRounds = 14);
    e.when(v >= 281).f64(p.callBreakSecondWinnerPrizePart = 0.25);
}

void stateFields(CTableInfoState& s, Expected& e, std::uint32_t v) {
    s.plrs = 300;
    if (v < 241) {
        e.u8(s.plrs);
    } else {
        e.var(s.plrs);
    }
    e.amount(s.cash1 = 1)
        .amount(s.cash2 = -40)
        .amount(s.cash3 = 3000000)
        .u8(s.chDisabled = true)
        .u8(s.paused = false)
        .u8(s.adminPaused = true)
        .u8(s.handsPerHour = 77)
        .amount(s.avgPot = 500)
        .u32(s.numAwaitingPlrs = 201)
        .u32(s.gameServerId = 202)
        .u8(s.doneAutoResumeByNumPlayers = false)
        .u8(s.doneManualResume = true)
        .text(s.resumeStamp = "2026-02-03 04:05:06")
        .amount(s.rummyPrizePool = 36);
    e.when(v >= 187).u8(s.tableState = 5);
    e.when(v >= 187).u8(s.numRemainingBatch = 6);
    e.when(v >= 300).var(s.secPerMove = 15);
    e.when(v >= 300).var(s.secTimeBank = 160);
}

TEST(RecordFieldOrder, TablePartsAndTheWholeTable) {
    for (std::uint32_t v : kVersions) {
        SCOPED_TRACE(v);
        CTableInfoPermanent permanent;
        Expected permanentBytes;
        permanentBytes.u32(permanent.tableId = 77);
        permanentFields(permanent, permanentBytes, v);
        EXPECT_EQ(hex(writeBytes(permanent, v)), permanentBytes.str());

        CTableInfoState state;
        Expected stateBytes;
        stateBytes.u32(state.tableId = 78);
        stateFields(state, stateBytes, v);
        EXPECT_EQ(hex(writeBytes(state, v)), stateBytes.str());

        CTableInfo table;
        Expected tableBytes;
        tableBytes.u32(table.tableId = 79).u8(table.updateKind = 3);
        permanentFields(table, tableBytes, v);
        stateFields(table, tableBytes, v);
        tableBytes.u32(table.gaFlags = 0x80000001u).u32(2).u32(4).u32(70000);
        table.gactivities = {70000, 4};
        table.setAttribute("k", "v");
        tableBytes.when(v >= 217).var(1).when(v >= 217).text("k").when(v >= 217).text("v");
        EXPECT_EQ(hex(writeBytes(table, v)), tableBytes.str());
        EXPECT_EQ(table.size(v), writeBytes(table, v).size());
    }
}

// --- table players ---------------------------------------------------------------------

void tablePlayerFields(CTablePlayerInfo& p, Expected& e, std::uint32_t v) {
    p.setAttribute("tag2", "t2");
    e.u32(p.playerId = 301)
        .text(p.playerNick = "nk")
        .amount(p.cash = -33)
        .u32(p.playerRate = 302)
        .var(p.playerAvatar = 303)
        .var(p.playerLevel = 4)
        .u8(p.pro = true)
        .u32(static_cast<std::uint32_t>(p.proColor = 0x123456))
        .text(p.displayName = "dn")
        .u32(p.playerCountryId = 304)
        .u8(p.entryCnt = 3)
        .u8(p.extraEntryIdx = 2)
        .u8(p.bounty = true)
        .amount(p.bntyKnockoutReward = 40)
        .u8(p.playerEntryIdx = 1)
        .u8(p.entryState = 'L')
        .u8(p.leavedEntriesMask = 5)
        .u8(p.seatIdx = 7)
        .u8(p.isSeatReserved = true)
        .text(p.playerName = "fn")
        .text(p.playerFamilyName = "ln");
    e.when(v < 299).text("t2");
    e.text(p.lastPlayerActivity = "2026-03-04 05:06:07").u8(p.isRabbitHuntingPurchased = true);
    p.stickers = {306, 305};
    e.when(v >= 243).u32(2).when(v >= 243).u32(306).when(v >= 243).u32(305);
    e.when(v >= 299).var(1).when(v >= 299).text("tag2").when(v >= 299).text("t2");
}

TEST(RecordFieldOrder, TablePlayerAndItsExtensions) {
    for (std::uint32_t v : kVersions) {
        SCOPED_TRACE(v);
        CClubTablePlayerInfoEx p;
        Expected e;
        tablePlayerFields(p, e, v);
        e.u8(p.chatDisabled = true)
            .u8(p.clubPlayerRole = 'O')
            .when(v >= 247)
            .u8(p.clubPlayerAgentType = 'G')
            .u32(p.clubAgentPlayerId = 307)
            .text(p.clubAgentPlayerNick = "ag")
            .u8(p.clubCanApproveMemberRequests = true)
            .when(v >= 247)
            .u8(p.clubAccessToAllGames = true)
            .amount(p.clubSumToTable = 41)
            .amount(p.clubSumCommission = 42)
            .amount(p.clubSumFromTable = -43)
            .amount(p.clubSumRake = 44)
            .text(p.clubLastLogin = "2026-04-05 06:07:08")
            .u32(p.clubSumGames = 308)
            .u32(p.clubSumHands = 309)
            .when(v >= 195)
            .amount(p.clubSumResult = 45)
            .when(v >= 195)
            .amount(p.clubSumFee = 46)
            .when(v >= 198)
            .amount(p.clubSumOnTable = 47)
            .when(v >= 198)
            .amount(p.clubSumInTournament = 48);
        p.setBalance('R', 5000);
        e.u32(1).u8('R').amount(5000);
        EXPECT_EQ(hex(writeBytes(p, v)), e.str());
    }
}

// --- player records ---------------------------------------------------------------------

TEST(RecordFieldOrder, PlayerProfile) {
    for (std::uint32_t v : kVersions) {
        SCOPED_TRACE(v);
        CPlayerInfo p;
        Expected e;
        p.setAttribute("tag2", "t2");
        e.u32(p.id = 401)
            .text(p.firstName = "fi")
            .text(p.familyName = "fa")
            .text(p.middleName = "mi")
            .text(p.nick = "ni")
            .text(p.city = "ci")
            .text(p.otherText = "ot")
            .u8(p.chatDisabled = true)
            .u8(p.blocked = false)
            .u32(p.upTime = 402)
            .var(p.avatar = 403)
            .u8(p.gender = 'F')
            .var(p.lvl = 5)
            .u8(p.needApprove = true)
            .u32(p.rate = 404)
            .u8(p.chatBanned = true)
            .text(p.chatBanningLimit = "2026-05-06 07:08:09")
            .u8(p.affiliate = true)
            .text(p.tag = "tg")
            .u8(p.pro = true)
            .u32(static_cast<std::uint32_t>(p.proColor = -2))
            .text(p.displayName = "dn")
            .u8(static_cast<std::uint8_t>(p.blockingReason = 'B'));
        e.when(v < 299).text("t2");
        e.u32(p.preferedCurrencyId = 405)
            .u8(p.isRabbitHuntingPurchased = true)
            .u32(p.skinId = 406)
            .u32(p.playerCountryId = 407)
            .var(p.numRegSteps = 130);
        e.when(v >= 299).var(1).when(v >= 299).text("tag2").when(v >= 299).text("t2");
        EXPECT_EQ(hex(writeBytes(p, v)), e.str());
    }
}

// --- hands ---------------------------------------------------------------------------

TEST(RecordFieldOrder, Participations) {
    for (std::uint32_t v : kVersions) {
        SCOPED_TRACE(v);
        CParticipationInfo p;
        Expected e;
        e.u32(p.plId = 501)
            .u8(p.plEntryIdx = 2)
            .amount(p.bet = 50)
            .amount(p.pot = -51)
            .u8(p.isOut = true)
            .u8(p.isWin = false)
            .u8(p.outRnd = 3)
            .amount(p.rake = 1234)
            .amount(p.ratePoints = 52)
            .when(v >= 255)
            .var(static_cast<unsigned long long>(p.jackpotPotAmountX100 = -1))
            .when(v >= 255)
            .var(static_cast<unsigned long long>(p.jackpotRakeAmountX100 = 200));
        p.cards = std::vector<int>{0, 13};
        e.record(p.cards, v)
            .amount(p.lastCashAmount = 53)
            .u8(p.lastCashValid = true)
            .amount(p.firstCashAmount = 54)
            .u8(p.cardsShown = true)
            .u8(p.isAway = false)
            .u8(p.isSB = true)
            .u8(p.isBB = false)
            .zigzag(p.scorePoints = -64)
            .zigzag(p.wonPoints = 64)
            .zigzag(p.totalPoints = -1)
            .u32(p.loginSessionId = 502)
            .amount(p.extras = 55)
            .when(v >= 189)
            .amount(p.jackpotFeeFromWinningAmount = 56)
            .when(v >= 200)
            .amount(p.governmentFee = 57)
            .when(v >= 285)
            .amount(p.betOnPreflop = 58)
            .when(v >= 285)
            .amount(p.betOnFlop = 59)
            .when(v >= 285)
            .amount(p.betOnTurn = 60)
            .when(v >= 285)
            .amount(p.betOnRiver = 61);
        // The fourteen statistics flags, alternating.
        bool* const flags[] = {&p.isVpip, &p.isPfr,  &p.is3Bet1, &p.is3Bet2, &p.isFoldTo3Bet1,
                               &p.isFoldTo3Bet2, &p.afq1, &p.afq2, &p.cbet1, &p.cbet2,
                               &p.wtsd1, &p.wtsd2, &p.wsd1, &p.wsd2};
        for (std::size_t i = 0; i < 14; ++i) e.u8(*flags[i] = (i % 3) != 1);
        p.callbreak.resize(1);
        p.callbreak[0].pointsX10 = 45;
        e.var(1).record(p.callbreak[0], v);
        EXPECT_EQ(hex(writeBytes(p, v)), e.str());

        CParticipationInfoDataBase d;
        Expected de;
        de.u32(d.id = 601)
            .u32(d.gId = 602)
            .u32(d.tId = 603)
            .u32(d.plId = 604)
            .text(d.cards = "0;13")
            .amount(d.bet = 62)
            .amount(d.pot = 63)
            .u8(d.isOut = true)
            .u8(d.outRnd = 4)
            .u8(d.isWin = false)
            .amount(d.rake = 64)
            .text(d.highComb = "hc")
            .text(d.lowComb = "lc")
            .u8(d.cardsShown = true)
            .amount(d.stackAtHandEnd = 65)
            .u8(d.plEntryIdx = 5)
            .u32(d.loginSessionId = 605)
            .zigzag(d.scorePoints = 3)
            .zigzag(d.wonPoints = -3)
            .zigzag(d.totalPoints = 300)
            .amount(d.extras = 66)
            .u32(d.potId = 606)
            .u32(d.pitId = 607);
        EXPECT_EQ(hex(writeBytes(d, v)), de.str());
    }
}

TEST(RecordFieldOrder, GameSummaries) {
    for (std::uint32_t v : kVersions) {
        SCOPED_TRACE(v);
        CGameInfo g;
        Expected e;
        e.u32(g.id = 701)
            .u32(g.tabId = 702)
            .u32(g.ffRealTabId = 703)
            .text(g.gameStart = "s")
            .text(g.gameEnd = "e")
            .amount(g.rake = 70);
        g.tableCards = {1, -1};
        g.cardList2 = {2};
        g.cardList3 = {};
        e.u8(2).u8(1).u8(0xFF).u8(1).u8(2).u8(0);
        e.u8(g.gameType = 'O')
            .u8(g.potType = 'U')
            .f64(g.rakePart = 0.05)
            .amount(g.rakeCap = 71)
            .when(v >= 285)
            .var(g.numOnFlop = 6)
            .when(v >= 285)
            .var(g.numOnTurn = 5)
            .when(v >= 285)
            .var(g.numOnRiver = 4)
            .when(v >= 285)
            .var(g.numOnShowdown = 3)
            .when(v >= 291)
            .u8(g.moneyType = 'R')
            .when(v >= 291)
            .amount(g.smallBlind = 72)
            .when(v >= 291)
            .amount(g.bigBlind = 73)
            .when(v >= 291)
            .amount(g.ante = 74);
        EXPECT_EQ(hex(writeBytes(g, v)), e.str());

        CGameDoneCallbackParticipation p;
        Expected pe;
        pe.u32(p.playerId = 801)
            .text(p.externalId = "ex")
            .text(p.externalSystemCode = "sy")
            .amount(p.bet = 80)
            .amount(p.pot = 81)
            .amount(p.rake = 82)
            .u8(p.isOut = true)
            .u8(p.outRound = 2)
            .u8(p.isWin = true);
        p.highComb = std::vector<int>{5, 6};
        pe.record(p.highComb, v)
            .text(p.highCombinationCode = "hc")
            .text(p.lowCombinationCode = "lc")
            .u8(p.isAway = false)
            .u8(p.isSB = true)
            .u8(p.isBB = false);
        p.cards = std::vector<int>{7};
        pe.record(p.cards, v)
            .amount(p.stackAtBegin = 83)
            .amount(p.stackAtEnd = 84)
            .u32(p.skinId = 802)
            .when(v >= 285)
            .amount(p.betOnPreflop = 85)
            .when(v >= 285)
            .amount(p.betOnFlop = 86)
            .when(v >= 285)
            .amount(p.betOnTurn = 87)
            .when(v >= 285)
            .amount(p.betOnRiver = 88)
            .when(v >= 288)
            .u32(p.playerOnTableId = 803)
            .when(v >= 288)
            .u32(p.playerInTournamentId = 804);
        EXPECT_EQ(hex(writeBytes(p, v)), pe.str());

        CGameDoneCallback c;
        Expected ce;
        ce.u32(c.gameId = 901)
            .u32(c.tableId = 902)
            .u32(c.tournamentId = 903)
            .amount(c.totalRake = 90)
            .text(c.gameStart = "s")
            .text(c.gameEnd = "e");
        c.cards = std::vector<int>{8};
        c.cardList2 = std::vector<int>{9, 10};
        ce.record(c.cards, v)
            .record(c.cardList2, v)
            .f64(c.rakePart = 0.5)
            .amount(c.rakeCap = 91)
            .when(v >= 285)
            .var(c.numOnFlop = 9)
            .when(v >= 285)
            .var(c.numOnTurn = 8)
            .when(v >= 285)
            .var(c.numOnRiver = 7)
            .when(v >= 285)
            .var(c.numOnShowdown = 6)
            .when(v >= 291)
            .u8(c.gameType = 'H')
            .when(v >= 291)
            .u8(c.moneyType = 'R')
            .when(v >= 291)
            .amount(c.smallBlind = 92)
            .when(v >= 291)
            .amount(c.bigBlind = 93)
            .when(v >= 291)
            .amount(c.ante = 94);
        c.participations = {p};
        ce.u8(1).record(p, v);
        EXPECT_EQ(hex(writeBytes(c, v)), ce.str());
    }
}

// --- tournament record --------------------------------------------------------------

TEST(RecordFieldOrder, Tournament) {
    for (std::uint32_t v : kVersions) {
        SCOPED_TRACE(v);
        CTournamentInfo t;
        Expected e;
        e.u32(t.id = 1001)
            .u8(static_cast<std::uint8_t>(t.updateKind = 3))
            .text(t.name = "nm")
            .u8(t.state = 'G')
            .text(t.start = "st")
            .when(v >= 293)
            .text(t.regDate = "rd")
            .when(v >= 293)
            .u32(t.seatTime = 1002)
            .when(v >= 293)
            .u32(t.lateRegistrationTimeLimit = 1003)
            .when(v >= 293)
            .u32(t.rebuyTimeLimit = 1004)
            .amount(t.buyIn = 100)
            .amount(t.entryFee = 101)
            .u32(t.numEntries = 1005)
            .when(v >= 224)
            .u32(t.numReEntries = 1006)
            .u32(t.numPlayersLeft = 1007)
            .u8(t.GT = 'O')
            .u8(t.MT = 'R')
            .u8(t.speed = 3)
            .u8(t.PT = 'U')
            .u8(t.TT = 'G')
            .u32(t.maxPl = 1008)
            .u32(t.flags = 0x1009)
            .when(v >= 245)
            .u32(t.flags2 = 0x100A)
            .amount(t.guaranteedPrize = 102)
            .u32(t.tblSize = 1011)
            .u32(t.numPlayersWithTickets = 1012)
            .u32(t.numPlayersNotParticipated = 1013)
            .u32(t.numPlayersKicked = 1014)
            .u8(t.prizeDistribution = 'W')
            .u8(t.auxiliaryCode = 'Q')
            .u32(t.entryFeeSharePercent = 1015)
            .u8(t.playerRegistered = true)
            .u8(t.playerReEntryPossible = false)
            .text(t.grantTicketTName = "g1")
            .when(v >= 253)
            .text(t.p2grantTicketTName = "g2")
            .u8(t.entryMethod = 'B')
            .text(t.colorMark = "cm")
            .u32(t.grantTicketTId = 1016)
            .u32(t.lvlTime = 1017)
            .when(v >= 192)
            .u32(t.postAddonLvlTime = 1018)
            .text(t.style = "sy")
            .u8(t.bnty_useKnockout = true)
            .amount(t.bnty_knockoutValue = 103)
            .u8(t.bnty_useProgressiveKnockout = false)
            .f64(t.bnty_progressiveKnockoutPart = 0.75)
            .u8(t.bnty_useBounty = true)
            .amount(t.bnty_bountyValue = 104)
            .u8(t.bnty_useBountyPro = true)
            .amount(t.bnty_bountyProValue = 105)
            .u8(t.bnty_MoneyType = 'T')
            .u32(t.maxEntries = 1019)
            .u32(t.entryUnionNumPlayers = 1020)
            .u32(t.fastFoldOccupancy = 1021)
            .u32(t.fastFoldMinPlayers = 1022)
            .u32(t.fastFoldFinalStageNumPlayers = 1023)
            .u32(t.reEntryTimeLimit = 1024)
            .when(v >= 221)
            .u8(t.useSeparateBuyInForReEntry = true)
            .when(v >= 221)
            .amount(t.reEntryBuyIn = 106)
            .when(v >= 221)
            .u8(t.useSeparateEntryFeeForReEntry = true)
            .when(v >= 221)
            .amount(t.reEntryEntryFee = 107)
            .u32(t.gameServerId = 1025);
        t.groupActivities = {200, 3};
        e.var(2).var(3).var(200)
            .text(t.mixedGameTypeName = "mg")
            .u8(static_cast<std::uint8_t>(t.ipRestrictionMode = 'i'))
            .u8(static_cast<std::uint8_t>(t.gpsRestrictionMode = 'g'))
            .u8(static_cast<std::uint8_t>(t.chineseContinuousPlay = 'c'))
            .when(v >= 239)
            .u8(static_cast<std::uint8_t>(t.handForHandMode = 'h'))
            .u8(t.needClubOwnerConfirm = true)
            .u32(t.club = 1026)
            .amount(t.clubBuyinCommission = 108)
            .when(v < 249)
            .u32(0)
            .when(v >= 249)
            .u32(t.playingTimeLimitInLevels = 1027)
            .u8(t.gameAnteType = 'a')
            .when(v >= 194)
            .u32(t.mphTemplateTournamentId = 1028)
            .when(v >= 194 && v <= 233)
            .u32(0)
            .when(v >= 194)
            .u32(t.mphPeriodBetweenSubphases = 1029)
            .when(v >= 194)
            .u32(t.mphPhaseNumber = 1030)
            .when(v >= 194)
            .u32(t.mphSubphaseNumber = 1031)
            .when(v >= 194)
            .u32(t.mphNumSubphases = 1032)
            .when(v >= 194 && v <= 248)
            .u32(0)
            .when(v >= 194 && v <= 233)
            .u32(0)
            .when(v >= 234)
            .u32(t.mphFinalTournamentId = 1033)
            .when(v >= 234)
            .text(t.mphSubphasesFinalDate = "fd")
            .when(v >= 215)
            .text(t.prizeTableName = "pt")
            .when(v >= 242)
            .u8(t.tokenPrizeMoneyType = 'R')
            .when(v >= 242)
            .amount(t.tokenPrizeAmount = 109)
            .when(v >= 242)
            .amount(t.tokenPrizeTicketPrice = 110);
        t.setAttribute("pinToTop", "1");
        e.when(v >= 217).var(1).when(v >= 217).text("pinToTop").when(v >= 217).text("1");
        e.when(v >= 250)
            .u8(t.rabbitHuntingAllowed = true)
            .when(v >= 250)
            .amount(t.rabbitHuntingPrice = 111)
            .when(v >= 264)
            .amount(t.shadowCopyPrizePool = 112)
            .when(v >= 266)
            .u8(t.prize2MoneyType = 'T')
            .when(v >= 266)
            .amount(t.prize2 = 113)
            .when(v >= 270)
            .amount(t.bountyPrizePool = 114)
            .when(v >= 290)
            .var(t.unregisterDisabledPeriod = 1034);
        EXPECT_EQ(hex(writeBytes(t, v)), e.str());
        EXPECT_EQ(t.size(v), writeBytes(t, v).size());
    }
}

// --- smaller records with several fields of one width ----------------------------------

TEST(RecordFieldOrder, AccountChatServerAndStatisticRecords) {
    for (std::uint32_t v : kVersions) {
        SCOPED_TRACE(v);
        CGrantTicketInfo ticket;
        Expected te;
        te.u32(ticket.id = 1101)
            .text(ticket.name = "tn")
            .u8(ticket.status = 'A')
            .text(ticket.expirationDate = "ed")
            .amount(ticket.amount = 120)
            .u8(ticket.moneyType = 'R');
        ticket.flags = 0x42;
        if (v < 265) {
            te.u8(1);  // flag C alone
        } else {
            te.u32(0x42)
                .var(ticket.ttl = 1102)
                .u32(ticket.playerId = 1103)
                .text(ticket.issueDate = "id")
                .u8(ticket.issueReason = 'r')
                .u32(ticket.obtainTournamentId = 1104)
                .u32(ticket.spendTournamentId = 1105);
        }
        EXPECT_EQ(hex(writeBytes(ticket, v)), te.str());

        CHistoryPlayerInTournamentRec row;
        Expected re;
        re.u32(row.tournamentId = 1201)
            .text(row.startDate = "sd")
            .text(row.tournamentName = "tn")
            .u8(row.tournamentType = 'S')
            .u8(row.moneyType = 'R')
            .amount(row.totalBuyIn = 121)
            .amount(row.mainPrizeAmount = 122)
            .u8(row.secondPrizeMoneyType = 'T')
            .amount(row.secondPrizeAmount = 123)
            .u32(static_cast<std::uint32_t>(row.placeFrom = 2))
            .u32(static_cast<std::uint32_t>(row.placeTo = 5))
            .u8(row.isTicket = true);
        EXPECT_EQ(hex(writeBytes(row, v)), re.str());

        CChatMessageInfo chat;
        Expected ch;
        ch.u32(static_cast<std::uint32_t>(chat.level = -3))
            .text(chat.creationTime = "ct")
            .u32(chat.authorId = 1301)
            .text(chat.author = "au")
            .text(chat.message = "ms")
            .u8(static_cast<std::uint8_t>(chat.messageType = 28))
            .text(chat.mColor = "co")
            .when(v >= 283)
            .u32(chat.avatarId = 1302);
        EXPECT_EQ(hex(writeBytes(chat, v)), ch.str());

        CServerInfo server;
        Expected se;
        se.u32(server.id = 1401)
            .text(server.slot = "sl")
            .u8(server.terminating = true)
            .u8(server.isAppServer = false)
            .u32(server.upTime = 1402)
            .text(server.host = "ho")
            .u32(server.port = 1403)
            .when(v >= 246)
            .text(server.wsURI = "ws")
            .when(v >= 254)
            .u8(server.type = 'G');
        server.gameTypes = {72, 200};
        se.u32(2).u8(72).u8(200);
        EXPECT_EQ(hex(writeBytes(server, v)), se.str());

        CPlayerStatisticInfo stat;
        Expected st;
        st.u32(stat.plr1 = 1501)
            .u32(stat.plr2 = 1502)
            .u8(stat.GT = 'O')
            .u8(static_cast<std::uint8_t>(stat.statisticType = 'B'))
            .when(v >= 186)
            .amount(stat.BB = 40)
            .u32(stat.numHands = 1503)
            .u32(stat.vpip = 1504)
            .u32(stat.pfr = 1505)
            .u32(stat.bet3 = 1506)
            .u32(stat.foldToBet3 = 1507)
            .u32(stat.afq = 1508)
            .u32(stat.cbet = 1509)
            .u32(stat.wtsd = 1510)
            .u32(stat.wsd = 1511);
        EXPECT_EQ(hex(writeBytes(stat, v)), st.str());

        CAnimationEvent event(CAnimationEvent::AT_POT_TO_PLAYER);
        Expected ev;
        ev.u8(7)
            .u8(event.action = 2)
            .amount(event.funds = 130)
            .when(v >= 197)
            .amount(event.extraFunds = 131)
            .u8(event.seatIdx = 4)
            .text(event.highCMnemoU = "UB")
            .text(event.lowCMnemoU = "lu")
            .text(event.highCMnemoL = "hl")
            .text(event.lowCMnemoL = "ll");
        event.tableMessage = "never for this type";
        EXPECT_EQ(hex(writeBytes(event, v)), ev.str());
    }
}

}  // namespace
