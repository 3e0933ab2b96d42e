#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/game/Seat.h"
#include "tvl/Core/Exception.h"
#include "WireHelpers.h"

using Poker::CCards;
using Poker::CCardsSet;
using Poker::CClientSeat;
using tvl::base::CStringUtf8;
using gametest::Bytes;
using gametest::fromHex;
using gametest::hex;

namespace {

using gametest::text;

// A seat with every field away from its default.
CClientSeat fullSeat() {
    CClientSeat seat;
    seat.status = Poker::SEAT_CHANGED | Poker::SEAT_DEALT;
    seat.status2 = Poker::SEAT2_SIT_IN;
    seat.stack = 300;
    seat.bet = 5;
    seat.ante = -5;
    seat.seatValue = -2;
    seat.handValue = 0x0102;
    seat.level = 300;
    seat.cards = CCardsSet(CCards{50, -1});
    seat.secondCards = CCardsSet(CCards{45});
    seat.moneyType = 'R';
    seat.setAttribute("k", "v");
    seat.infoMask = Poker::SEAT_INFO_HIGH_UPPER | Poker::SEAT_INFO_R | (2u << Poker::SEAT_INFO_INSURANCE_SHIFT);
    seat.playerId = 7;
    seat.nick = "Bo";
    seat.avatar = 128;
    seat.rate = 1;
    seat.playerEntryIdx = 2;
    seat.entryCount = 3;
    seat.winChance = 0.5f;
    seat.highCombinationNameUpper = "P";
    seat.insuranceFee = 32;
    seat.countryId = 0x01020304;
    seat.ct = -5;
    seat.ctp = 31;
    seat.ctf = true;
    return seat;
}

const char* const kBaseOld =  // status .. cards
    "02 80 00 00 08 00 00 00 4C 09 00 05 25 FE FF 02 01 AC 02 02 32 FF 00";
const char* const kBaseNew = "01 2D 00 52 01 01 00 6B 01 00 76";  // second cards, money type, attributes
const char* const kClientOld =  // infoMask .. winChance
    "51 00 00 00 07 00 00 00 02 00 42 6F 80 01 01 00 00 00 00 00 02 03 00 00 00 00 00 00 E0 3F";
const char* const kWinChanceLow = "00 00 00 00 00 00 F0 BF";
const char* const kClientTail = "01 00 50 40 01 00 00 04 03 02 01";  // hcnu .. countryId
const char* const kCallTime = "09 1F";
const char* const kCallTimeFlag = "01";

std::string join(std::initializer_list<const char*> parts) {
    std::string out;
    for (const char* part : parts) {
        if (!out.empty()) out += ' ';
        out += part;
    }
    return out;
}

const std::uint32_t kGateVersions[] = {0, 190, 191, 224, 225, 259, 260, 261, 270, 271, 298, 299, 308};

struct TablePlayer {
    std::uint32_t playerId = 0;
    std::uint64_t playerEntryIdx = 0;
    CStringUtf8 playerNick;
    long long cash = 0;
    std::uint32_t playerRate = 0;
    std::uint32_t playerAvatar = 0;
    std::uint32_t playerLevel = 0;
    bool pro = false;
    CStringUtf8 displayName;
    std::uint32_t playerCountryId = 0;
    std::uint64_t entryCnt = 0;
    bool isSeatReserved = false;
};

}  // namespace

// --- wire form -------------------------------------------------------------------

TEST(SeatWire, EmptySeatIsOneZeroByte) {
    CClientSeat seat;
    EXPECT_EQ(hex(gametest::writeExact(seat, 308)), "00");
    EXPECT_EQ(text(seat.toString(308)), "--EMPTY--");
    // The changed flag alone does not make a seat worth sending.
    seat.markChanged();
    EXPECT_TRUE(seat.isFree());
    EXPECT_EQ(hex(gametest::writeExact(seat, 308)), "00");
    EXPECT_EQ(text(seat.toString(308)), "--EMPTY--");
    // An ante or second cards alone do not count either.
    seat.ante = 5;
    seat.secondCards = CCardsSet(CCards{1});
    EXPECT_EQ(hex(gametest::writeExact(seat, 308)), "00");
}

TEST(SeatWire, AddingACardSendsTheWholeSeat) {
    CClientSeat seat;
    seat.addCard(50);
    EXPECT_EQ(hex(gametest::writeExact(seat, 308)),
              join({"01",                                   // changed: whole seat
                    "00 80 00 00", "00 00 00 00",           // status (changed flag), status2
                    "00", "00", "00", "00 00", "00 00",     // stack, bet, ante, seat and hand values
                    "00", "01 32 00", "00 00", "5F", "00",  // level, cards, second cards, "_", attributes
                    "00 00 00 00", "00 00 00 00", "00 00",  // infoMask, playerId, nick
                    "00", "00 00 00 00", "00 00",           // avatar, rate, displayName
                    "00", "00",                             // entry index, entry count
                    "00 00 00 00 00 00 F0 BF",              // winChance -1
                    "00 00 00 00 00 00 F0 BF",              // winChanceLow -1
                    "00", "00", "00 00 00 00",              // insurance fee and claim, country
                    "01", "00", "00"}));                    // ct -1, ctp, ctf
}

TEST(SeatWire, ExactBytesAtEachGate) {
    struct Case {
        std::uint32_t version;
        std::string bytes;
    };
    const Case cases[] = {
        {190, join({"01", kBaseOld, kClientOld, kClientTail})},
        {191, join({"01", kBaseOld, "01 2D 00", kClientOld, kClientTail})},
        {225, join({"01", kBaseOld, "01 2D 00 52", kClientOld, kClientTail})},
        {260, join({"01", kBaseOld, "01 2D 00 52", kClientOld, kClientTail, kCallTime})},
        {261, join({"01", kBaseOld, "01 2D 00 52", kClientOld, kClientTail, kCallTime, kCallTimeFlag})},
        {271, join({"01", kBaseOld, "01 2D 00 52", kClientOld, kWinChanceLow, kClientTail, kCallTime, kCallTimeFlag})},
        {299, join({"01", kBaseOld, kBaseNew, kClientOld, kWinChanceLow, kClientTail, kCallTime, kCallTimeFlag})},
    };
    const CClientSeat seat = fullSeat();
    for (const Case& c : cases) EXPECT_EQ(hex(gametest::writeExact(seat, c.version)), c.bytes) << c.version;
}

TEST(SeatWire, RoundTripAroundEveryGate) {
    CClientSeat seat = fullSeat();
    seat.winChanceLow = 0.25f;
    seat.setLowCombinationName(1, "low");
    for (std::uint32_t version : kGateVersions) {
        const Bytes bytes = gametest::writeExact(seat, version);
        CClientSeat back;
        back.secondCards = CCardsSet(CCards{9});
        back.setAttribute("old", "1");
        const gametest::ReadResult r = gametest::readFrom(back, bytes, version);
        ASSERT_FALSE(r.failed) << version;
        EXPECT_EQ(r.consumed, bytes.size()) << version;

        CClientSeat expected = seat;
        if (version < CClientSeat::VERSION_SECOND_CARDS) expected.secondCards = CCardsSet(CCards{9});
        if (version < CClientSeat::VERSION_MONEY_TYPE) expected.moneyType = '_';
        if (version < CClientSeat::VERSION_ATTRIBUTES) {
            expected.clearAttributes();
            expected.setAttribute("old", "1");
        }
        if (version < CClientSeat::VERSION_CALL_TIME) {
            expected.ct = -1;
            expected.ctp = 0;
        }
        if (version < CClientSeat::VERSION_CALL_TIME_FLAG) expected.ctf = false;
        if (version < CClientSeat::VERSION_WIN_CHANCE_LOW) expected.winChanceLow = -1.0f;
        EXPECT_TRUE(back == expected) << "version " << version << "\n"
                                      << text(back.toString(version)) << "\n"
                                      << text(expected.toString(version));
        // The changed flag travels, so the seat goes out whole again.
        EXPECT_TRUE(back.isChanged());
        EXPECT_EQ(gametest::writeExact(back, version), bytes) << version;
    }
}

TEST(SeatWire, UnchangedSeatIsOneByteAndReadsAsAPlaceHolder) {
    CClientSeat seat = fullSeat();
    seat.status &= ~static_cast<std::uint32_t>(Poker::SEAT_CHANGED);
    EXPECT_EQ(hex(gametest::writeExact(seat, 308)), "02");
    EXPECT_EQ(text(seat.toString(308)), "--UNCHANGED--");

    for (const char* marker : {"02", "07", "FF"}) {
        CClientSeat back = fullSeat();
        back.playerId = 42;
        const gametest::ReadResult r = gametest::readFrom(back, fromHex(marker), 308);
        EXPECT_EQ(r.consumed, 1u);
        CClientSeat expected = fullSeat();
        expected.playerId = CClientSeat::PLACE_HOLDER_PLAYER;
        EXPECT_TRUE(back == expected) << marker;
    }
}

TEST(SeatWire, EmptyMarkerClearsTheSeatButKeepsSomeFields) {
    CClientSeat seat = fullSeat();
    seat.winChanceLow = 0.25f;
    gametest::readFrom(seat, fromHex("00"), 308);
    EXPECT_TRUE(seat.isFree());
    EXPECT_EQ(seat.status, 0u);
    EXPECT_EQ(seat.status2, 0u);
    EXPECT_EQ(seat.ante, 0);
    EXPECT_EQ(seat.seatValue, 0);
    EXPECT_EQ(seat.handValue, 0);
    EXPECT_TRUE(seat.secondCards.empty());
    EXPECT_EQ(seat.moneyType, '_');
    EXPECT_EQ(seat.infoMask, 0u);
    EXPECT_EQ(seat.playerEntryIdx, 0u);
    EXPECT_EQ(seat.entryCount, 0u);
    EXPECT_EQ(seat.avatar, 0u);
    EXPECT_EQ(seat.rate, 0u);
    EXPECT_EQ(seat.insuranceFee, 0);
    EXPECT_EQ(seat.ct, -1);
    EXPECT_EQ(seat.ctp, 0);
    EXPECT_FALSE(seat.ctf);
    for (const CStringUtf8* t : {&seat.nick, &seat.displayName, &seat.highCombinationNameUpper,
                                 &seat.lowCombinationNameUpper, &seat.highCombinationNameLower,
                                 &seat.lowCombinationNameLower}) {
        EXPECT_TRUE(t->empty());
    }
    // These survive an empty marker.
    EXPECT_EQ(seat.level, 300u);
    EXPECT_EQ(seat.countryId, 0x01020304u);
    EXPECT_EQ(seat.winChance, 0.5f);
    EXPECT_EQ(seat.winChanceLow, 0.25f);
    EXPECT_TRUE(seat.hasAttribute("k"));
}

TEST(SeatWire, CombinationNameNotFlaggedIsNotReadAndKeepsItsText) {
    CClientSeat sent = fullSeat();  // only the first-board high name is flagged
    CClientSeat back;
    back.lowCombinationNameLower = "kept";
    back.highCombinationNameUpper = "replaced";
    gametest::readFrom(back, gametest::writeExact(sent, 308), 308);
    EXPECT_EQ(text(back.lowCombinationNameLower), "kept");
    EXPECT_EQ(text(back.highCombinationNameUpper), "P");
}

TEST(SeatWire, MalformedInputFailsTheStream) {
    const Bytes whole = gametest::writeExact(fullSeat(), 308);
    // Every cut of the whole seat is refused: the stream fails, or a
    // variable-length number cut in the middle raises.
    for (std::size_t n = 1; n < whole.size(); ++n) {
        CClientSeat back;
        bool refused = false;
        try {
            refused = gametest::readFrom(back, Bytes(whole.begin(), whole.begin() + n), 308).failed;
        } catch (const tvl::base::EException&) {
            refused = true;
        }
        EXPECT_TRUE(refused) << "cut at " << n;
    }
    // A forged attribute count after a valid base part.
    Bytes forged = fromHex(join({"01", kBaseOld, "00 00 5F FF FF FF FF 0F 00 00"}));
    CClientSeat back;
    EXPECT_TRUE(gametest::readFrom(back, forged, 308).failed);
}

TEST(SeatWire, WinChanceBeyondTheFloatRangeReadsAsInfinity) {
    Bytes bytes = gametest::writeExact(fullSeat(), 308);
    // The first win chance follows the marker, the base part and 22 bytes of
    // player data.
    const std::size_t offset = 1 + gametest::fromHex(kBaseOld).size() + gametest::fromHex(kBaseNew).size() + 22;
    const Bytes huge = fromHex("9C 75 00 88 3C E4 37 FE");  // -1e300
    ASSERT_EQ(hex(Bytes(bytes.begin() + offset, bytes.begin() + offset + 8)), "00 00 00 00 00 00 E0 3F");
    std::copy(huge.begin(), huge.end(), bytes.begin() + offset);
    CClientSeat back;
    ASSERT_FALSE(gametest::readFrom(back, bytes, 308).failed);
    EXPECT_TRUE(std::isinf(back.winChance) && back.winChance < 0);
}

// --- text form ---------------------------------------------------------------------

TEST(SeatText, WholeSeat) {
    const std::string flags = "_D" + std::string(15, '_') + "___s_";
    const std::string base = "[" + flags + " 300     300       5 -5 {Ah ##} *{Kd} R -2 258]";
    const std::string client =
        " id=7 nk=Bo gnd=M avt=128 lvl=300 pr=1 dn= pei=2 ec=3 hcnu='P' wc=0.5 insFee=32 insClaim=0"
        " playerCountryId=16909060";
    const CClientSeat seat = fullSeat();
    EXPECT_EQ(text(seat.toString(259)), base + client + " [R2] attrs=['k':'v']");
    EXPECT_EQ(text(seat.toString(260)), base + client + " ct=-5 ctp=31 [R2] attrs=['k':'v']");
    EXPECT_EQ(text(seat.toString(308)), base + client + " ct=-5 ctp=31 ctf=1 [R2] attrs=['k':'v']");
}

TEST(SeatText, FlagLettersInOrder) {
    CClientSeat seat;
    seat.playerId = 1;
    seat.status = 0xFFFFFFFFu;
    seat.status2 = 0xFFFFFFFFu;
    EXPECT_EQ(text(seat.toString(308)).substr(0, 23), "[ADBPRTWXSCHOIUYLFZapsr");
    seat.status = Poker::SEAT_CHANGED | 0x800000;  // one of the three 'L' bits
    seat.status2 = 0x40;                            // not printed
    EXPECT_EQ(text(seat.toString(308)).substr(0, 23), "[_______________L______");
    seat.status |= Poker::SEAT_FEMALE;
    EXPECT_NE(text(seat.toString(308)).find(" gnd=F "), std::string::npos);
}

TEST(SeatText, OptionalPartsAndOddMoneyTypes) {
    CClientSeat seat;
    seat.playerId = 3;
    seat.markChanged();
    seat.winChance = 0.1f;
    seat.winChanceLow = 0.0f;
    seat.setHighCombinationName(1, "H");
    seat.setLowCombinationName(0, "L");
    std::string t = text(seat.toString(308));
    EXPECT_NE(t.find(" lcnu='L' hcnl='H' wc=0.1000000014901 wcLow=0 "), std::string::npos) << t;
    EXPECT_EQ(t.find("attrs="), std::string::npos);
    EXPECT_NE(t.find("{} _ 0 0]"), std::string::npos) << t;

    // A money type that is no character on its own must not break a trace.
    seat.moneyType = 0xE9;
    EXPECT_NE(text(seat.toString(308)).find("{} \\xE9 0 0]"), std::string::npos);
    seat.moneyType = 0;
    EXPECT_NE(text(seat.toString(308)).find("{} \\0 0 0]"), std::string::npos);
    // And a seat carrying it still round-trips.
    seat.moneyType = 0xE9;
    CClientSeat back;
    gametest::readFrom(back, gametest::writeExact(seat, 308), 308);
    EXPECT_EQ(back.moneyType, 0xE9);
}

// --- seat operations ---------------------------------------------------------------

TEST(SeatOps, EveryChangingOperationMarksTheSeat) {
    const std::vector<std::pair<const char*, std::function<void(CClientSeat&)>>> changing = {
        {"initSeat", [](CClientSeat& s) { s.initSeat(10, 5, true); }},
        {"startHand", [](CClientSeat& s) { s.startHand(false, 0); }},
        {"addCard", [](CClientSeat& s) { s.addCard(3); }},
        {"removeCardAt", [](CClientSeat& s) { s.removeCardAt(0); }},
        {"setCards", [](CClientSeat& s) { s.setCards(CCardsSet(CCards{1})); }},
        {"setCardAt", [](CClientSeat& s) { s.setCardAt(0, 4); }},
        {"addSecondCard", [](CClientSeat& s) { s.addSecondCard(3); }},
        {"removeSecondCardAt", [](CClientSeat& s) { s.removeSecondCardAt(0); }},
        {"setSecondCards", [](CClientSeat& s) { s.setSecondCards(CCardsSet(CCards{1})); }},
        {"setSecondCardAt", [](CClientSeat& s) { s.setSecondCardAt(0, 4); }},
        {"clearCards", [](CClientSeat& s) { s.clearCards(); }},
        {"setWaitFlags", [](CClientSeat& s) { s.setWaitFlags(true, false); }},
        {"clearHandFlags", [](CClientSeat& s) { s.clearHandFlags(); }},
        {"moveBetToStack", [](CClientSeat& s) { s.moveBetToStack(); }},
        {"betFromStack", [](CClientSeat& s) { s.betFromStack(1); }},
        {"anteFromStack", [](CClientSeat& s) { s.anteFromStack(1); }},
        {"returnBetToStack", [](CClientSeat& s) { s.returnBetToStack(1); }},
        {"takeFromStack", [](CClientSeat& s) { s.takeFromStack(1); }},
        {"addToBet", [](CClientSeat& s) { s.addToBet(1); }},
        {"addToAnte", [](CClientSeat& s) { s.addToAnte(1); }},
        {"addToStack", [](CClientSeat& s) { s.addToStack(1); }},
        {"clearBet", [](CClientSeat& s) { s.clearBet(); }},
        {"clearAnte", [](CClientSeat& s) { s.clearAnte(); }},
        {"reduceBet", [](CClientSeat& s) { s.reduceBet(1); }},
        {"setInsuranceState", [](CClientSeat& s) { s.setInsuranceState(1); }},
        {"setHighCombinationName", [](CClientSeat& s) { s.setHighCombinationName(2, "x"); }},
        {"setLowCombinationName", [](CClientSeat& s) { s.setLowCombinationName(0, "x"); }},
        {"fillFromPlayer", [](CClientSeat& s) { s.fillFromPlayer(TablePlayer()); }},
    };
    for (const auto& op : changing) {
        CClientSeat seat = fullSeat();
        seat.status &= ~static_cast<std::uint32_t>(Poker::SEAT_CHANGED);
        op.second(seat);
        EXPECT_TRUE(seat.isChanged()) << op.first;
    }

    const std::vector<std::pair<const char*, std::function<void(CClientSeat&)>>> quiet = {
        {"resetSeat", [](CClientSeat& s) { s.resetSeat(); }},
        {"canBeDealtIn", [](CClientSeat& s) { s.canBeDealtIn(true, 0); }},
        {"same insurance fee", [](CClientSeat& s) { s.setInsuranceFee(s.insuranceFee); }},
        {"same claim", [](CClientSeat& s) { s.setInsuranceClaim(s.insuranceClaim); }},
        {"same ct", [](CClientSeat& s) { s.setCt(s.ct); }},
        {"same ctp", [](CClientSeat& s) { s.setCtp(s.ctp); }},
        {"same ctf", [](CClientSeat& s) { s.setCtf(s.ctf); }},
        {"clearCombinationNames without names", [](CClientSeat& s) {
             s.infoMask &= ~static_cast<std::uint32_t>(Poker::SEAT_INFO_COMBINATIONS);
             s.clearCombinationNames();
         }},
    };
    for (const auto& op : quiet) {
        CClientSeat seat = fullSeat();
        seat.status &= ~static_cast<std::uint32_t>(Poker::SEAT_CHANGED);
        op.second(seat);
        EXPECT_FALSE(seat.isChanged()) << op.first;
    }
}

TEST(SeatOps, ChipMovements) {
    struct Case {
        const char* name;
        std::function<std::int64_t(CClientSeat&)> op;
        std::int64_t moved, stack, bet, ante;
    };
    // Start: stack 100, bet 20, ante 0.
    const Case cases[] = {
        {"betFromStack negative", [](CClientSeat& s) { return s.betFromStack(-5); }, 0, 100, 20, 0},
        {"betFromStack over stack", [](CClientSeat& s) { return s.betFromStack(500); }, 100, 0, 120, 0},
        {"betFromStack", [](CClientSeat& s) { return s.betFromStack(30); }, 30, 70, 50, 0},
        {"anteFromStack over stack", [](CClientSeat& s) { return s.anteFromStack(101); }, 100, 0, 20, 100},
        {"anteFromStack negative", [](CClientSeat& s) { return s.anteFromStack(-1); }, 0, 100, 20, 0},
        {"returnBetToStack over bet", [](CClientSeat& s) { return s.returnBetToStack(50); }, 20, 120, 0, 0},
        {"returnBetToStack", [](CClientSeat& s) { return s.returnBetToStack(5); }, 5, 105, 15, 0},
        {"moveBetToStack", [](CClientSeat& s) { return s.moveBetToStack(); }, 20, 120, 0, 0},
        {"reduceBet negative raises", [](CClientSeat& s) { s.reduceBet(-7); return std::int64_t(0); }, 0, 100, 27, 0},
        {"reduceBet over bet", [](CClientSeat& s) { s.reduceBet(99); return std::int64_t(0); }, 0, 100, 0, 0},
        {"takeFromStack unchecked", [](CClientSeat& s) { s.takeFromStack(150); return std::int64_t(0); }, 0, -50, 20, 0},
        {"addToStack negative ignored", [](CClientSeat& s) { s.addToStack(-9); return std::int64_t(0); }, 0, 100, 20, 0},
        {"addToBet negative", [](CClientSeat& s) { s.addToBet(-9); return std::int64_t(0); }, 0, 100, 11, 0},
        {"addToAnte", [](CClientSeat& s) { s.addToAnte(4); return std::int64_t(0); }, 0, 100, 20, 4},
    };
    for (const Case& c : cases) {
        CClientSeat seat;
        seat.stack = 100;
        seat.bet = 20;
        EXPECT_EQ(c.op(seat), c.moved) << c.name;
        EXPECT_EQ(seat.stack, c.stack) << c.name;
        EXPECT_EQ(seat.bet, c.bet) << c.name;
        EXPECT_EQ(seat.ante, c.ante) << c.name;
    }
}

TEST(SeatOps, StartHand) {
    struct Case {
        const char* name;
        std::uint32_t status;
        std::uint32_t playerId;
        std::int64_t stack;
        bool includeAway;
        bool dealt;
    };
    const std::uint32_t A = Poker::SEAT_AWAY, R = Poker::SEAT_RESERVED, D = Poker::SEAT_DEALT;
    const Case cases[] = {
        {"plain", 0, 5, 100, false, true},
        {"reserved with chips", R | D, 5, 100, true, false},
        {"away, not included", A | D, 5, 100, false, false},
        {"away, included", A, 5, 100, true, true},
        {"no player", D, 0, 100, true, false},
        {"short stack", D, 5, 9, true, false},  // 9 + bet 20 is not looked at
        {"stack at the minimum", 0, 5, 10, false, true},
        {"stack beyond the limit", D, 5, CClientSeat::MAX_DEALT_STACK + 1, true, false},
        {"stack at the limit", 0, 5, CClientSeat::MAX_DEALT_STACK, true, true},
    };
    for (const Case& c : cases) {
        CClientSeat seat;
        seat.status = c.status | Poker::SEAT_B | Poker::SEAT_HAND_FLAGS | Poker::SEAT_FOLDED;
        seat.status2 = 0xFFFFFFFFu;
        seat.playerId = c.playerId;
        seat.stack = c.stack;
        seat.bet = c.stack > 1000 ? 0 : 20;
        seat.ante = 3;
        seat.handValue = 9;
        seat.seatValue = 4;
        seat.addCard(1);
        seat.addSecondCard(2);
        seat.startHand(c.includeAway, 10);
        EXPECT_EQ((seat.status & D) != 0, c.dealt) << c.name;
        EXPECT_EQ(seat.status & (Poker::SEAT_B | Poker::SEAT_HAND_FLAGS), 0u) << c.name;
        EXPECT_NE(seat.status & Poker::SEAT_FOLDED, 0u) << c.name;
        EXPECT_EQ(seat.status2, ~static_cast<std::uint32_t>(Poker::SEAT2_HAND_FLAGS)) << c.name;
        EXPECT_EQ(seat.stack, c.stack + (c.stack > 1000 ? 0 : 20)) << c.name;
        EXPECT_EQ(seat.bet, 0) << c.name;
        EXPECT_EQ(seat.ante, 0) << c.name;
        EXPECT_EQ(seat.handValue, 0) << c.name;
        EXPECT_EQ(seat.seatValue, 4) << c.name;
        EXPECT_TRUE(seat.cards.empty() && seat.secondCards.empty()) << c.name;
        EXPECT_TRUE(seat.isChanged()) << c.name;
    }
}

TEST(SeatOps, CanBeDealtIn) {
    struct Case {
        const char* name;
        std::uint32_t status, status2, playerId;
        std::int64_t stack, bet, ante;
        bool withCards, includeAway, expected;
    };
    const std::uint32_t A = Poker::SEAT_AWAY, R = Poker::SEAT_RESERVED, W = Poker::SEAT_WAITING;
    const std::uint32_t s = Poker::SEAT2_SIT_IN;
    const Case cases[] = {
        {"plain", 0, 0, 1, 100, 0, 0, false, false, true},
        {"no player", 0, 0, 0, 100, 0, 0, false, false, false},
        {"short, nothing in play", 0, 0, 1, 5, 0, 0, false, false, false},
        {"short with a bet", 0, 0, 1, 5, 1, 0, false, false, true},
        {"short with an ante", 0, 0, 1, 5, 0, 1, false, false, true},
        {"short with cards", 0, 0, 1, 5, 0, 0, true, false, true},
        {"waiting", W, 0, 1, 100, 0, 0, false, true, false},
        {"away", A, 0, 1, 100, 0, 0, false, false, false},
        {"away, included", A, 0, 1, 100, 0, 0, false, true, true},
        {"away, sitting in", A, s, 1, 100, 0, 0, false, false, true},
        {"reserved", R, 0, 1, 100, 0, 0, false, false, false},
        {"away, included, reserved", A | R, 0, 1, 100, 0, 0, false, true, false},
    };
    for (const Case& c : cases) {
        CClientSeat seat;
        seat.status = c.status;
        seat.status2 = c.status2;
        seat.playerId = c.playerId;
        seat.stack = c.stack;
        seat.bet = c.bet;
        seat.ante = c.ante;
        if (c.withCards) seat.cards = CCardsSet(CCards{-1});
        EXPECT_EQ(seat.canBeDealtIn(c.includeAway, 10), c.expected) << c.name;
    }
}

TEST(SeatOps, InitResetAndClear) {
    CClientSeat seat = fullSeat();
    seat.initSeat(50, 10, true);
    EXPECT_EQ(seat.status, Poker::SEAT_CHANGED | Poker::SEAT_DEALT);
    EXPECT_EQ(seat.stack, 50);
    EXPECT_EQ(seat.status2, 0u);
    EXPECT_EQ(seat.moneyType, '_');
    EXPECT_TRUE(seat.cards.empty() && seat.secondCards.empty());
    seat.initSeat(5, 10, true);
    EXPECT_EQ(seat.status, static_cast<std::uint32_t>(Poker::SEAT_CHANGED));
    seat.initSeat(50, 10, false);
    EXPECT_EQ(seat.status, static_cast<std::uint32_t>(Poker::SEAT_CHANGED));

    seat = fullSeat();
    seat.resetSeat();
    EXPECT_EQ(seat.status, 0u);
    EXPECT_EQ(seat.stack, 0);
    EXPECT_EQ(seat.seatValue, 0);
    EXPECT_EQ(seat.bet, 5);
    EXPECT_EQ(seat.ante, -5);
    EXPECT_EQ(seat.handValue, 0x0102);
    EXPECT_EQ(seat.playerId, 7u);

    seat = fullSeat();
    seat.clear();
    EXPECT_EQ(seat.bet, 0);
    EXPECT_EQ(seat.ante, 0);
    EXPECT_EQ(seat.handValue, 0);
    EXPECT_EQ(seat.moneyType, '_');
    EXPECT_EQ(seat.playerId, 7u);  // player data is the client seat's, not cleared here
}

TEST(SeatOps, CardsAndWaitFlags) {
    CClientSeat seat;
    seat.addCard(1);
    seat.addCard(2);
    EXPECT_THROW(seat.setCardAt(2, 9), std::out_of_range);
    EXPECT_THROW(seat.setSecondCardAt(0, 9), std::out_of_range);
    seat.setCardAt(1, 9);
    EXPECT_EQ(seat.cards.cards(), (CCards{1, 9}));

    CCardsSet grouped(CCards{4, 5});
    grouped.setSplitMode(CCardsSet::SPLIT_CHINESE);
    seat.setCards(grouped);
    EXPECT_EQ(seat.cards.getSplitMode(), CCardsSet::SPLIT_CHINESE);
    EXPECT_EQ(seat.cards.valuesCount(), 3u);

    seat.setWaitFlags(true, false);
    EXPECT_NE(seat.status & Poker::SEAT_WAITING, 0u);
    seat.setWaitFlags(true, true);
    EXPECT_EQ(seat.status & Poker::SEAT_WAITING, 0u);
    EXPECT_NE(seat.status2 & Poker::SEAT2_OTHER_WAIT, 0u);
    seat.setWaitFlags(false, false);
    EXPECT_EQ(seat.status & Poker::SEAT_WAITING, 0u);
    EXPECT_EQ(seat.status2 & Poker::SEAT2_OTHER_WAIT, 0u);
}

TEST(SeatOps, ClientSeatState) {
    CClientSeat seat;
    EXPECT_FALSE(seat.allCardsKnown());
    seat.status = Poker::SEAT_DEALT;
    seat.cards = CCardsSet(CCards{1, 2});
    EXPECT_TRUE(seat.allCardsKnown());
    seat.cards.addCard(-1);
    EXPECT_FALSE(seat.allCardsKnown());

    for (std::uint32_t state = 0; state < 4; ++state) {
        seat.infoMask = Poker::SEAT_INFO_R | Poker::SEAT_INFO_HIGH_UPPER;
        seat.setInsuranceState(state);
        EXPECT_EQ(seat.getInsuranceState(), state);
        EXPECT_EQ(seat.infoMask & 0x1Fu, static_cast<std::uint32_t>(Poker::SEAT_INFO_R | Poker::SEAT_INFO_HIGH_UPPER));
    }

    seat.infoMask = 0;
    seat.setHighCombinationName(0, "hu");
    seat.setHighCombinationName(1, "hl");
    seat.setLowCombinationName(0, "lu");
    seat.setLowCombinationName(1, "ll");
    seat.setLowCombinationName(2, "ignored");
    EXPECT_EQ(seat.infoMask, 0xFu);
    EXPECT_EQ(text(seat.highCombinationNameUpper) + text(seat.highCombinationNameLower) +
                  text(seat.lowCombinationNameUpper) + text(seat.lowCombinationNameLower),
              "huhllull");
    seat.status = 0;
    seat.clearCombinationNames();
    EXPECT_EQ(seat.infoMask, 0u);
    EXPECT_TRUE(seat.isChanged());
    EXPECT_TRUE(seat.highCombinationNameUpper.empty() && seat.lowCombinationNameLower.empty());
}

TEST(SeatOps, WinChanceMarksOnlyVisibleSteps) {
    struct Case {
        float from, to;
        bool marks;
    };
    const Case cases[] = {{0.5f, 0.504f, false}, {0.5f, 0.506f, true}, {0.5f, 0.496f, false},
                          {0.5f, 0.49f, true},   {-1.0f, 0.0f, true},  {0.3f, 0.3f, false}};
    for (const Case& c : cases) {
        for (int low = 0; low < 2; ++low) {
            CClientSeat seat;
            (low ? seat.winChanceLow : seat.winChance) = c.from;
            low ? seat.setWinChanceLow(c.to) : seat.setWinChance(c.to);
            EXPECT_EQ(low ? seat.winChanceLow : seat.winChance, c.to);
            EXPECT_EQ(seat.isChanged(), c.marks) << c.from << " -> " << c.to;
        }
    }
    CClientSeat seat;
    seat.setCt(3);
    EXPECT_TRUE(seat.isChanged());
    EXPECT_EQ(seat.ct, 3);
}

TEST(SeatOps, FillFromPlayer) {
    TablePlayer player;
    player.playerId = 12;
    player.playerEntryIdx = 1;
    player.playerNick = "nick";
    player.cash = 1500;
    player.playerRate = 4;
    player.playerAvatar = 9;
    player.playerLevel = 2;
    player.pro = true;
    player.displayName = "Nick";
    player.playerCountryId = 44;
    player.entryCnt = 3;
    player.isSeatReserved = true;

    CClientSeat seat;
    seat.status = Poker::SEAT_FEMALE | Poker::SEAT_AWAY;
    seat.fillFromPlayer(player);
    EXPECT_EQ(seat.playerId, 12u);
    EXPECT_EQ(seat.playerEntryIdx, 1u);
    EXPECT_EQ(text(seat.nick), "nick");
    EXPECT_EQ(seat.stack, 1500);
    EXPECT_EQ(seat.rate, 4u);
    EXPECT_EQ(seat.avatar, 9u);
    EXPECT_EQ(seat.level, 2u);
    EXPECT_EQ(text(seat.displayName), "Nick");
    EXPECT_EQ(seat.countryId, 44u);
    EXPECT_EQ(seat.entryCount, 3u);
    EXPECT_EQ(seat.status, Poker::SEAT_AWAY | Poker::SEAT_PRO | Poker::SEAT_RESERVED | Poker::SEAT_DEALT |
                               Poker::SEAT_CHANGED);

    player.pro = false;
    player.isSeatReserved = false;
    seat.fillFromPlayer(player);
    EXPECT_EQ(seat.status, Poker::SEAT_AWAY | Poker::SEAT_DEALT | Poker::SEAT_CHANGED);
}

TEST(SeatOps, EqualityCoversBothClassesAndAttributes) {
    const CClientSeat a = fullSeat();
    EXPECT_TRUE(a == fullSeat());
    const std::vector<std::function<void(CClientSeat&)>> changes = {
        [](CClientSeat& s) { s.stack += 1; },
        [](CClientSeat& s) { s.cards.addCard(1); },
        [](CClientSeat& s) { s.secondCards.clear(); },
        [](CClientSeat& s) { s.moneyType = 'P'; },
        [](CClientSeat& s) { s.setAttribute("k", "w"); },
        [](CClientSeat& s) { s.nick = "Bob"; },
        [](CClientSeat& s) { s.winChanceLow = 0.0f; },
        [](CClientSeat& s) { s.lowCombinationNameLower = "x"; },
        [](CClientSeat& s) { s.ctf = false; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        CClientSeat b = fullSeat();
        changes[i](b);
        EXPECT_TRUE(a != b) << i;
    }
    CClientSeat caseOnly = fullSeat();
    caseOnly.clearAttributes();
    caseOnly.setAttribute("K", "v");
    EXPECT_TRUE(a == caseOnly);
}
