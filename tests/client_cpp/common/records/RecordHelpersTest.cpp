#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "common/datetime/DateTime.h"
#include "common/records/ChatMessageInfo.h"
#include "common/records/TableInfo.h"
#include "common/records/TournamentInfo.h"
#include "tvl/Core/Exception.h"

using namespace Poker;

namespace {

const char* const kNow = "2024-05-01 12:00:00";

class FixedClock : public ::testing::Test {
protected:
    void SetUp() override { g_timeSource.reset(new FakeTimeSource(kNow)); }
    void TearDown() override { g_timeSource.reset(); }
};

using TournamentClock = FixedClock;
using TableClock = FixedClock;

TEST_F(TournamentClock, UnregisterDisabled) {
    struct Case {
        std::int32_t type;
        std::int32_t state;
        const char* start;
        std::int32_t period;
        bool expected;
    } cases[] = {
        {'S', 'A', "2024-06-01 00:00:00", 60, true},    // not registering: always
        {'G', 'A', "0000-00-00 00:00:00", 0, true},
        {'G', 'G', "2024-05-01 12:00:30", 60, false},   // sit-and-go
        {'S', 'G', "0000-00-00 00:00:00", 60, false},   // no start date
        {'S', 'G', "2024-05-01 12:00:59", 60, true},    // 59 s away, period 60
        {'S', 'G', "2024-05-01 12:01:00", 60, false},   // exactly the period away
        {'S', 'G', "2024-05-01 11:00:00", 60, true},    // already past
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CTournamentInfo::isUnregisterDisabled(c.type, c.state, c.start, c.period), c.expected) << c.start;
    }
    EXPECT_THROW(CTournamentInfo::isUnregisterDisabled('S', 'G', "soon", 60), tvl::base::EException);
}

TEST(TournamentHelpers, LateRegistration) {
    CTournamentInfo t;
    t.lateRegistrationTimeLimit = 600;
    EXPECT_TRUE(t.isLateRegistrationAllowed());
    t.TT = 'G';
    EXPECT_FALSE(t.isLateRegistrationAllowed());
    t.setAttribute("uselateregisteringforsitandgo", "1");
    EXPECT_TRUE(t.usesSitAndGoLateRegistration());
    EXPECT_TRUE(t.isLateRegistrationAllowed());
    t.lateRegistrationTimeLimit = 0;
    EXPECT_FALSE(t.isLateRegistrationAllowed());
    t.TT = 'M';
    t.lateRegistrationTimeLimit = 600;
    EXPECT_FALSE(t.isLateRegistrationAllowed());
}

TEST(TournamentHelpers, FeesAndGuarantee) {
    CTournamentInfo t;
    t.buyIn = 1000;
    t.entryFee = 101;
    t.entryFeeSharePercent = 50;
    t.reEntryBuyIn = 800;
    t.reEntryEntryFee = 80;
    EXPECT_EQ(t.getBuyIn(true), 1000);
    t.useSeparateBuyInForReEntry = true;
    t.useSeparateEntryFeeForReEntry = true;
    EXPECT_EQ(t.getBuyIn(true), 800);
    EXPECT_EQ(t.getBuyIn(false), 1000);
    EXPECT_EQ(t.getEntryFee(true), 80);
    EXPECT_EQ(t.getEntryFeeShare(false), 50);  // 101 * 50 / 100, toward zero
    EXPECT_EQ(t.getEntryFeeWithoutShare(false), 51);
    t.entryFee = -101;
    EXPECT_EQ(t.getEntryFeeShare(false), -50);

    CTournamentInfo g;
    g.guaranteedPrize = 1000;
    EXPECT_EQ(g.applyGuarantee(700), 1000);
    EXPECT_EQ(g.applyGuarantee(1200), 1200);
    g.flags2 = CTournamentInfo::FLAG2_GUARANTEE_COUNTS_BOUNTY;
    g.bountyPrizePool = 400;
    EXPECT_EQ(g.applyGuarantee(700), 700);
    g.bountyPrizePool = 200;
    EXPECT_EQ(g.applyGuarantee(700), 800);
    g.bnty_MoneyType = 'R';  // another money type: the bounty does not count
    EXPECT_EQ(g.applyGuarantee(700), 1000);
    g.bnty_MoneyType = 'P';
    EXPECT_EQ(g.applyGuarantee(std::numeric_limits<long long>::max()), std::numeric_limits<long long>::max());
    g.guaranteedPrize = 0;
    EXPECT_EQ(g.applyGuarantee(-5), -5);
}

TEST(TournamentHelpers, PrizePoolEstimate) {
    CTournamentInfo t;
    t.buyIn = 100;
    t.numEntries = 7;
    t.maxPl = 9;
    EXPECT_EQ(t.estimatePrizePool(), 700);
    t.TT = 'G';
    EXPECT_EQ(t.estimatePrizePool(), 900);  // a sit-and-go counts as full
    t.prizeDistribution = 'P';
    EXPECT_EQ(t.estimatePrizePool(), 0);
    t.prizeDistribution = 'T';
    t.TT = 'S';
    t.flags = CTournamentInfo::FLAG_REENTRY_PAYS_REENTRY_BUYIN;
    t.useSeparateBuyInForReEntry = true;
    t.numReEntries = 2;
    t.reEntryBuyIn = 50;
    EXPECT_EQ(t.estimatePrizePool(), 2 * 50 + 100 * 5);
    t.numReEntries = 9;  // more re-entries than entries: the first entries count 0
    EXPECT_EQ(t.estimatePrizePool(), 9 * 50);
    t.numReEntries = 2;
    t.bnty_useKnockout = true;
    t.bnty_knockoutValue = 30;
    EXPECT_EQ(t.getSitAndGoKnockoutPool(), 0);
    t.TT = 'G';
    EXPECT_EQ(t.getSitAndGoKnockoutPool(), 270);
}

TEST(TournamentHelpers, EqualityIgnoresOnlyTheUpdateKind) {
    CTournamentInfo a;
    CTournamentInfo b;
    b.updateKind = 2;
    EXPECT_TRUE(a == b);
    b.clubBuyinCommission = 1;
    EXPECT_FALSE(a == b);
    CTournamentInfo c;
    c.setAttribute("A", "1");
    CTournamentInfo d;
    d.setAttribute("a", "1");
    EXPECT_TRUE(c == d);
    d.bnty_progressiveKnockoutPart = std::numeric_limits<double>::quiet_NaN();
    CTournamentInfo e = d;
    EXPECT_FALSE(d == e);  // NaN equals nothing
}

TEST_F(TableClock, RemainingPlayTime) {
    CTableInfo t;
    t.tableFlags |= CTableInfoPermanent::FLAG_PLAY_TIME_LIMIT;
    t.playTimeLimit = 3600;
    EXPECT_EQ(t.getRemainingPlayTime(), 3600);
    t.resumeStamp = "2024-05-01 11:58:20";
    EXPECT_EQ(t.getRemainingPlayTime(), 3500);
    t.resumeStamp = "2024-05-01 10:00:00";
    EXPECT_EQ(t.getRemainingPlayTime(), -3600);
    t.tableFlags = 0;
    EXPECT_EQ(t.getRemainingPlayTime(), -1);
    t.tableFlags = CTableInfoPermanent::FLAG_PLAY_TIME_LIMIT;
    t.playTimeLimit = 0;
    EXPECT_EQ(t.getRemainingPlayTime(), -1);
}

TEST(TableHelpers, GroupActivities) {
    CTableInfo t;
    EXPECT_EQ(t.setGroupActivity(32), 1u);
    EXPECT_TRUE(t.hasGroupActivity(0));
    EXPECT_EQ(t.setGroupActivity(5), 32u);
    EXPECT_EQ(t.gaFlags, 33u);
    EXPECT_THROW(t.setGroupActivity(33), tvl::base::ELogicError);
    EXPECT_EQ(t.gaFlags, 33u);
    t.addGroupActivity(9);
    t.addGroupActivity(9);
    EXPECT_TRUE(t.containsGroupActivity(9));
    EXPECT_EQ(t.gactivities.size(), 1u);
    t.clearGroupActivities();
    EXPECT_TRUE(t.gactivities.empty());
    EXPECT_EQ(t.gaFlags, 33u);
    EXPECT_EQ(CTableInfoGroupActivity::flagBits(), 32u);
}

TEST(TableHelpers, PlayerTagAndRakeAndClub) {
    CTableInfo t;
    t.requirePlayerTag = true;
    t.tag = " VIP ";
    EXPECT_FALSE(t.isPlayerTagMismatch("vip"));
    EXPECT_TRUE(t.isPlayerTagMismatch("gold"));
    t.tag = "   ";
    EXPECT_FALSE(t.isPlayerTagMismatch("gold"));
    t.requirePlayerTag = false;
    t.tag = "VIP";
    EXPECT_FALSE(t.isPlayerTagMismatch("gold"));

    t.tableFlags = CTableInfoPermanent::FLAG_FIXED_RAKE_PER_HAND;
    t.fixedRakePerHandValue = 5;
    EXPECT_FALSE(t.isFixedRakePerHandUsed(false));
    EXPECT_TRUE(t.isFixedRakePerHandUsed(true));
    t.useFixedRakePerHand = 'E';
    EXPECT_TRUE(t.isFixedRakePerHandUsed(false));
    t.fixedRakePerHandValue = 0;
    EXPECT_FALSE(t.isFixedRakePerHandUsed(true));

    t.mixedGameTypeName = "HORSE";
    t.PType = 'U';
    t.normalizeMixedGameType();
    EXPECT_EQ(t.GT, 35);
    EXPECT_EQ(t.PType, 'F');

    t.isClubTable = true;
    t.club = 4;
    t.doneManualResume = true;
    t.resumeStamp = kNow;
    t.resetClubData();
    EXPECT_FALSE(t.isClubTable);
    EXPECT_EQ(t.club, 0u);
    EXPECT_FALSE(t.doneManualResume);
    EXPECT_EQ(std::string(t.resumeStamp.c_str()), "0000-00-00 00:00:00");
}

TEST(TableHelpers, EqualityAndPartAssignment) {
    CTableInfo a;
    CTableInfo b;
    b.updateKind = 2;
    EXPECT_TRUE(a == b);
    b.gactivities.insert(1);
    EXPECT_FALSE(a == b);
    b = a;
    b.setAttribute("x", "1");
    EXPECT_FALSE(a == b);

    // Assigning one part copies its fields and the shared id only.
    CTableInfo source;
    source.tableId = 42;
    source.name = "n";
    source.plrs = 3;
    CTableInfo target;
    static_cast<CTableInfoPermanent&>(target) = static_cast<const CTableInfoPermanent&>(source);
    EXPECT_EQ(target.tableId, 42u);
    EXPECT_EQ(std::string(target.name.c_str()), "n");
    EXPECT_EQ(target.plrs, 0u);

    // Any base view writes the whole record.
    const CTableInfoState& view = source;
    EXPECT_EQ(view.size(308), source.size(308));
}

TEST(ChatHelpers, EscapeAndEquality) {
    CChatMessageInfo line;
    line.message = "<b>\"a\" & b\r\n";
    line.escapeMessage();
    EXPECT_EQ(std::string(line.message.c_str()), "&lt;b&gt;&quot;a&quot; &amp; b&#13;&#10;");
    CChatMessageInfo other = line;
    EXPECT_TRUE(line == other);
    other.avatarId = 1;
    EXPECT_FALSE(line == other);
}

}  // namespace
