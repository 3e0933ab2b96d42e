#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RecordTestHelpers.h"
#include "common/datetime/DateTime.h"
#include "common/records/PlayerRecords.h"
#include "tvl/Core/Exception.h"

// Its own namespace keeps this file's helpers apart from those of the
// other files compiled with it in one unity batch.
namespace player_records_test {

using namespace Poker;
using rectest::Bytes;

namespace {

std::string text(const ISerializable& record, std::uint32_t version = 308) {
    return record.toString(version).c_str();
}

TEST(PlayerInfoLight, WritesAndPrintsTheShortEntry) {
    CPlayerInfoLight p;
    p.id = 7;
    p.avatar = 300;
    p.nick = "ab";
    EXPECT_EQ(rectest::hex(rectest::writeBytes(p, 250)), "07 00 00 00 AC 02 02 00 61 62");
    EXPECT_EQ(p.size(250), 10u);
    EXPECT_EQ(text(p), "CPlayerInfoLight( id=7, avatar=300, nick=ab )");
}

TEST(PlayerInfo, DefaultTextShowsSpacesAndTheDefaultColour) {
    EXPECT_EQ(text(CPlayerInfo()),
              "CPlayerInfo( id=0, name=, nick=, city=, chatDisabled=false, blocked=false, upTime=0, gender= , "
              "avatar=0, lvl=0, needApprove=0, rate=0, chatBanned=false, chatBanningLimit=, affiliate=false, tag=, "
              "pro=false, proColor=16711680, displayName=, playerCountryId=0, blocking-reason= , "
              "prefered-currency-id=0, is-rabbit-hunting-purchased=0, skinId=0, numRegSteps=0, attributes=[] )");
}

TEST(PlayerInfo, TextPrintsCodesThatAreNoCharactersWithoutThrowing) {
    CPlayerInfo p;
    p.gender = 0;
    p.blockingReason = static_cast<char>(0xC8);
    const std::string t = text(p);
    EXPECT_NE(t.find(", gender=\\0, "), std::string::npos) << t;
    EXPECT_NE(t.find(", blocking-reason=\\xC8, "), std::string::npos) << t;
}

TEST(PlayerInfo, Tag2TravelsAsTextBelow299AndTheWholeSetFrom299) {
    CPlayerInfo p;
    p.blockingReason = 'B';
    p.preferedCurrencyId = 0x01020304;
    p.setAttribute("tag2", "x");
    const std::uint64_t headBytes = CPlayerInfo::headLayout().size(&p, 298);

    const Bytes at298 = rectest::writeBytes(p, 298);
    ASSERT_EQ(at298.size(), p.size(298));
    // blocking-reason, the "tag2" text, then the preferred currency.
    EXPECT_EQ(rectest::hex(Bytes(at298.begin() + headBytes - 1, at298.begin() + headBytes + 7)),
              "42 01 00 78 04 03 02 01");
    // No attribute set after numRegSteps.
    EXPECT_EQ(at298.back(), 0x00);  // numRegSteps 0
    EXPECT_EQ(at298.size(), headBytes + 3 + 4 + 1 + 4 + 4 + 1);

    const Bytes at299 = rectest::writeBytes(p, 299);
    ASSERT_EQ(at299.size(), p.size(299));
    EXPECT_EQ(rectest::hex(Bytes(at299.begin() + headBytes - 1, at299.begin() + headBytes + 4)), "42 04 03 02 01");
    // Ends with the set: one entry "tag2" = "x".
    EXPECT_EQ(rectest::hex(Bytes(at299.end() - 10, at299.end())), "01 04 00 74 61 67 32 01 00 78");

    // Reading at 298 stores the text as "tag2" and keeps the other attributes.
    CPlayerInfo target;
    target.setAttribute("other", "1");
    ASSERT_TRUE(rectest::readBytes(target, at298, 298));
    EXPECT_EQ(std::string(target.findAttribute("TAG2", "").c_str()), "x");
    EXPECT_EQ(std::string(target.findAttribute("other", "").c_str()), "1");

    // At 299 the set replaces every attribute.
    CPlayerInfo replaced;
    replaced.setAttribute("other", "1");
    ASSERT_TRUE(rectest::readBytes(replaced, at299, 299));
    EXPECT_FALSE(replaced.hasAttribute("other"));
    EXPECT_TRUE(replaced.hasAttribute("tag2"));
}

TEST(PlayerInfo, AnEmptyTag2TextStillSetsTheAttribute) {
    const CPlayerInfo source;  // no "tag2": an empty text travels
    CPlayerInfo target;
    ASSERT_TRUE(rectest::readBytes(target, rectest::writeBytes(source, 298), 298));
    EXPECT_TRUE(target.hasAttribute("tag2"));
    EXPECT_EQ(std::string(target.findAttribute("tag2", "-").c_str()), "");
}

TEST(PlayerInfo, GetNameJoinsTheNonEmptyParts) {
    struct Case {
        const char* first;
        const char* family;
        const char* middle;
        const char* name;
    };
    const Case cases[] = {
        {"Ann", "", "Lee", "Ann Lee"},
        {"", "", "", ""},
        {"Ann", "Smith", "Lee", "Ann Smith Lee"},
        {"", "Smith", "", " Smith"},
    };
    for (const Case& c : cases) {
        CPlayerInfo p;
        p.firstName = c.first;
        p.familyName = c.family;
        p.middleName = c.middle;
        EXPECT_EQ(std::string(p.getName().c_str()), c.name);
    }
}

class ChatBan : public ::testing::Test {
protected:
    void SetUp() override { g_timeSource.reset(new FakeTimeSource("2026-05-01 12:00:00")); }
    void TearDown() override { g_timeSource.reset(); }
};

TEST_F(ChatBan, FlagOrALimitAtLeastOneSecondAheadBans) {
    struct Case {
        bool flag;
        const char* limit;
        bool banned;
    };
    const Case cases[] = {
        {true, "", true},
        {true, "garbage", true},  // the flag decides before the limit is parsed
        {false, "0000-00-00 00:00:00", false},
        {false, "", false},       // no date: not banned, no exception
        {false, "2026-05-01 12:00:01", true},
        {false, "2026-05-01 12:00:00", false},
        {false, "2026-05-01 11:59:59", false},
        {false, "2027-01-01 00:00:00", true},
    };
    for (const Case& c : cases) {
        CPlayerInfo p;
        p.chatBanned = c.flag;
        p.chatBanningLimit = c.limit;
        EXPECT_EQ(p.isChatBanned(), c.banned) << c.flag << " " << c.limit;
    }
}

TEST_F(ChatBan, MalformedLimitRaisesTheDateParserError) {
    CPlayerInfo p;
    p.chatBanningLimit = "2026-05-01";
    try {
        p.isChatBanned();
        FAIL() << "no exception";
    } catch (const tvl::base::ELogicError& e) {
        EXPECT_EQ(std::string(e.what()), "Wrong date time format: 2026-05-01");
    }
}

TEST(PlayerInfo, EqualityCoversEveryFieldAndTheAttributesByLowerCaseName) {
    CPlayerInfo a;
    CPlayerInfo b;
    a.setAttribute("Tag2", "v");
    b.setAttribute("tag2", "v");
    EXPECT_TRUE(a == b);
    b.otherText = "unprinted but compared";
    EXPECT_FALSE(a == b);
    b.otherText = "";
    b.numRegSteps = 1;
    EXPECT_FALSE(a == b);
    b.numRegSteps = 0;
    b.setAttribute("tag2", "w");
    EXPECT_FALSE(a == b);
}

TEST(PlayerGroupAssignment, PrintsWithSingleSpacesAndTakesTenBytes) {
    CPlayerGroupAssignment g;
    g.playerId = 1;
    g.objectId = 2;
    g.canObserve = true;
    g.canPlay = true;
    EXPECT_EQ(text(g), "CPlayerGroupAssignment( playerId=1 objectId=2 canObserve=1 canPlay=1 )");
    EXPECT_EQ(std::string(g.fieldsToString(308).c_str()), "playerId=1 objectId=2 canObserve=1 canPlay=1");
    EXPECT_EQ(g.size(308), 10u);
    EXPECT_EQ(rectest::hex(rectest::writeBytes(g, 308)), "01 00 00 00 02 00 00 00 01 01");
}

TEST(PersonalJackpot, PrintsCodesAndTheAmount) {
    CPersonalJackpot j;
    j.playerId = 5;
    j.playerEntryIdx = 2;
    j.playerNickOrDisplayName = "Bo";
    j.amount = 1500;
    j.jackpotBankId = 9;
    j.jackpotType = 0;
    j.jackpotMoneyType = 'R';
    j.combination = "RF";
    EXPECT_EQ(text(j),
              "CPersonalJackpot( playerId=5, playerEntryIdx=2, playerNickOrDisplayName=Bo, amount=1500, "
              "jackpotBankId=9, jackpotType=\\0, jackpotMoneyType=R, jackpotPlayerType=_, combination=RF )");
}

TEST(PersonalJackpot, EntryIndexTravelsAsItsLowByte) {
    CPersonalJackpot j;
    j.playerEntryIdx = 0x1FF;
    CPersonalJackpot back;
    ASSERT_TRUE(rectest::readBytes(back, rectest::writeBytes(j, 308), 308));
    EXPECT_EQ(back.playerEntryIdx, 0xFFu);
}

}  // namespace

}  // namespace player_records_test
