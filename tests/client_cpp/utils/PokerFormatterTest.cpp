#include <gtest/gtest.h>

#include <vector>

#include "cdm/ClientDataModel.h"
#include "common/config/PokerConfiguration.h"
#include "common/datetime/DateTime.h"
#include "utils/AppModel.h"
#include "common/config/ValueTextConverter.h"
#include "common/game/CardsSet.h"
#include "common/records/AccountRecords.h"
#include "common/records/PrizeConfig.h"
#include "common/records/PrizeDistribution.h"
#include "common/records/TableInfo.h"
#include "common/records/TournamentInfoEx.h"
#include "common/records/TournamentPlayerRecords.h"
#include "gui/base/guiskinls.h"
#include "gui/base/guiskinsmanager.h"
#include "utils/PokerFormatter.h"
#include "UtilsFixture.h"

using namespace Poker;
using tvl::base::CStringUtf8;
namespace PF = Poker::PokerFormatter;

namespace {

// Sets product switches for one test and puts the old values back.
class CSwitch {
public:
    CSwitch(const char* name, const QVariant& value) : m_name(name) {
        m_old = common::CPokerConfiguration::instance()->property(name);
        common::CPokerConfiguration::instance()->setProperty(name, value);
    }
    ~CSwitch() { common::CPokerConfiguration::instance()->setProperty(m_name, m_old); }

private:
    const char* m_name;
    QVariant m_old;
};

class PokerFormatterTest : public test::CUtilsFixture {
protected:
    const gui::CSkinLS& texts() {
        static gui::CSkinLSImpl skin(&gui::CClientSkinsManager::instance());
        return skin;
    }
    static CTournamentInfoEx tournament() {
        CTournamentInfoEx t;
        t.id = 42;
        t.name = "Sunday";
        t.MT = 'R';
        t.buyIn = 0;
        t.entryFee = 0;
        t.prize2MoneyType = 'R';
        t.bnty_MoneyType = 'B';
        t.prizeDistribution = 'T';
        t.entryMethod = 'M';
        t.numEntries = 0;
        return t;
    }
};

TEST_F(PokerFormatterTest, MoneyTextUsesTheCurrencyOfTheAmount) {
    EXPECT_EQ(PF::formatMoney(123456, 'R'), "$1,234.56");
    EXPECT_EQ(PF::formatMoney(5, 'R'), "$0.05");
    EXPECT_EQ(PF::formatMoney(5000, 'P'), "5,000 PM");
    EXPECT_EQ(PF::formatMoney(100, 'R', false, true, true), "1.00");
}

TEST_F(PokerFormatterTest, TimePeriodsInEnglishAndGerman) {
    const struct {
        const char* language;
        std::int32_t seconds;
        bool label;
        const char* text;
    } cases[] = {
        {"en", 0, false, "now"},
        {"en", 59, false, "59 s"},
        {"en", 60, false, "1 min"},
        {"en", 90, false, "1 min 30 s"},
        {"en", -90, false, "1 min 30 s"},
        {"en", -90, true, "1 min 30 s ago"},
        {"en", 90, true, "in 1 min 30 s"},
        {"en", 3600, false, "1 h"},
        {"en", 3660, false, "1 h 1 min"},
        {"en", 3725, false, "1 h 2 min 5 s"},
        {"en", 86400, false, "24 h"},  // one day is written as 24 hours
        {"en", 86430, false, "24 h 0 min 30 s"},
        {"en", 86460, false, "1 d"},  // days-only line for one day and no hours
        {"en", 172800, false, "2 d"},
        {"en", 90061, false, "1 d 1 h 1 min"},  // the no-seconds days line wins over the full one
        {"de", 3725, false, "1 Std. 2 Min. 5 Sek."},
        {"de", -90, true, "vor 1 Min. 30 Sek."},
        {"de", 0, false, "jetzt"},
    };
    for (const auto& c : cases) {
        setLanguage(c.language);
        EXPECT_EQ(PF::formatTimePeriod(texts(), c.seconds, c.label), c.text) << c.language << " " << c.seconds;
    }
}

TEST_F(PokerFormatterTest, OptionalPeriodLinesFallBack) {
    removeText("common-format.date-time-period-now");
    removeText("common-format.date-time-period-only-days");
    removeText("common-format.date-time-period-days-no-secs");
    removeText("common-format.date-time-period-no-days-only-hours");
    EXPECT_EQ(PF::formatTimePeriod(texts(), 0, false), "0 s");
    EXPECT_EQ(PF::formatTimePeriod(texts(), 172800, false), "2 d 0 h 0 min 0 s");
    EXPECT_EQ(PF::formatTimePeriod(texts(), 86400, false), "24 h 0 min");
    EXPECT_EQ(PF::formatSecondsPeriod(0, texts()), "0 s");
    EXPECT_EQ(PF::formatSecondsPeriod(61, texts()), "1 min 1 s");
}

TEST_F(PokerFormatterTest, PrintfPeriodTemplatesAreNeverFormats) {
    const std::int32_t values[] = {1, 2, 5};
    const struct {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"%d:%02d:%02d", "1:%02d:%02d"},  // only plain integer conversions take values
        {"%dh %im %us", "1h 2m 5s"},
        {"%d %d %d %d %d", "1 2 5 %d %d"},  // no value beyond the three of the line
        {"%s%n%x", "%s%n%x"},               // never read as a format
        {"100%% %d", "100% 1"},
        {"%1 h %2 min %3 s", "1 h 2 min 5 s"},
        {"plain", "plain"},
        {"%d%", "1%"},
    };
    for (const auto& c : cases) EXPECT_EQ(PF::fillPeriodTemplate(c.pattern, values, 3), c.text) << c.pattern;
    EXPECT_EQ(PF::fillPeriodTemplate("100% now", values, 0), "100% now");
    setText("common-format.date-time-period-no-days", "%dh %dm %ds %s");
    EXPECT_EQ(PF::formatTimePeriod(texts(), 3725, false), "1h 2m 5s %s");
}

TEST_F(PokerFormatterTest, TemplateFormatter) {
    using tvl::base::formatArg;
    EXPECT_EQ(formatArg("50%", 1), "50");
    EXPECT_EQ(formatArg("%1%%", 7), "7%");
    EXPECT_EQ(formatArg("%1%", "x"), "x");
    EXPECT_EQ(formatArg("%1 %3", "a", "b"), "a 3");
    EXPECT_EQ(formatArg("%12", "a"), "a2");
    EXPECT_EQ(formatArg("%1 %2 %3 %4", -1, 2, -3, 4), "-1 2 -3 4");
    EXPECT_EQ(formatArg("%1/%2/%3", std::uint64_t(18446744073709551615ull), std::uint64_t(2), CStringUtf8("z")),
              "18446744073709551615/2/z");
    EXPECT_EQ(formatArg("%1", "%2"), "%2");  // argument texts are not scanned again
}

TEST_F(PokerFormatterTest, PluralKeys) {
    const struct {
        const char* language;
        std::int32_t count;
        const char* key;
    } cases[] = {
        {"en", 1, "k-ending1"},  {"en", 0, "k-ending0"},  {"en", 2, "k-ending0"},   {"en", -1, "k-ending1"},
        {"", 1, "k-ending1"},    {"ru", 1, "k-ending1"},  {"ru", 21, "k-ending1"},  {"ru", 101, "k-ending1"},
        {"ru", 2, "k-ending2"},  {"ru", 4, "k-ending2"},  {"ru", 22, "k-ending2"},  {"ru", 5, "k-ending0"},
        {"ru", 11, "k-ending0"}, {"ru", 14, "k-ending0"}, {"ru", 111, "k-ending0"}, {"ru", 0, "k-ending0"},
        {"de", 1, "k"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PF::getPluralFormKey("k", c.language, c.count), c.key) << c.language << c.count;
}

TEST_F(PokerFormatterTest, CardsAndCombinations) {
    EXPECT_EQ(PF::formatCardValueName(8), "10");
    EXPECT_EQ(PF::formatCardValueName(14), "");
    EXPECT_EQ(PF::formatCardSuitName(4), "");
    CStringUtf8 out;
    PF::appendCardsText(out, {50, 51, -1});
    EXPECT_EQ(out, "AhAs##");
    setLanguage("de");
    out = CStringUtf8();
    PF::appendCardsText(out, {48, 39});
    EXPECT_EQ(out, "AkBp");
    setLanguage("");

    CCardsSet set;
    set.appendCards({0, 1, 4, 5, 8});
    EXPECT_EQ(PF::formatCardsSet(set), "2c2d3c3d4c");
    set.setValues({2, 3});
    EXPECT_EQ(PF::formatCardsSet(set), "2c2d | 3c3d4c");

    EXPECT_EQ(PF::formatCombinationName(72, 1, 0), "Pair");
    EXPECT_EQ(PF::formatCombinationName(82, 1, 0), "");      // razz has no pairs to name
    EXPECT_EQ(PF::formatCombinationName(67, 1, 1), "");      // badacey's second part is razz
    EXPECT_EQ(PF::formatCombinationName(69, 1, 1), "Pair");  // badeucy's second part is 2-7
    EXPECT_EQ(PF::formatCombinationName(72, 10, 0), "Unknown");
    EXPECT_EQ(PF::formatCombinationName(72, -112, 0), "Unknown");
    EXPECT_EQ(PF::formatCombinationName(72, -50, 0), "Unknown");
    EXPECT_EQ(PF::formatCombinationName(72, -79, 0), "Wheel");
    setLanguage("de");
    EXPECT_EQ(PF::formatCombinationName(72, 6, 0), "Full House");
    EXPECT_EQ(PF::formatCombinationName(72, 3, 0), "Drilling");
}

TEST_F(PokerFormatterTest, RoundTimePeriod) {
    const std::int32_t cases[][2] = {{3599, 3599}, {3661, 3660}, {90061, 90000}, {700000, 691200}, {-3661, -3660}};
    for (const auto& c : cases) EXPECT_EQ(PF::roundTimePeriod(c[0]), c[1]) << c[0];
}

TEST_F(PokerFormatterTest, PrizePools) {
    CSwitch summarize("useTournamentSummarizedPrizePoolDisplay", false);
    CTournamentInfoEx t = tournament();
    t.guaranteedPrize = 10000;  // pool 100 from the guarantee
    t.prize2 = 5000;
    EXPECT_EQ(PF::formatPrizePool(t, {}), "$100 + $50");
    {
        CSwitch on("useTournamentSummarizedPrizePoolDisplay", true);
        EXPECT_EQ(PF::formatPrizePool(t, {}), "$150");
        // A bounty in another money type stays apart and unconverted.
        t.bnty_useKnockout = true;
        t.bountyPrizePool = 700;
        EXPECT_EQ(PF::formatPrizePool(t, {}), "$150 + B7");
        EXPECT_EQ(PF::formatPrizePoolMoneyAndTickets(t, {}), "$150");
    }
    CTournamentInfoEx empty = tournament();
    EXPECT_EQ(PF::formatPrizePool(empty, {}), "0");
    EXPECT_EQ(PF::formatPrizePoolMoneyAndTickets(empty, {}), "");
    empty.prizeDistribution = 'P';
    EXPECT_EQ(PF::formatPrizePool(empty, {}), "Prize pool not yet drawn");
    setLanguage("de");
    EXPECT_EQ(PF::formatPrizePool(empty, {}), "Preispool noch nicht ausgelost");
}

TEST_F(PokerFormatterTest, SecondPrizeTicketRows) {
    CTournamentInfoEx t = tournament();
    t.guaranteedPrize = 100000;
    t.prize2Distribution = 'R';
    t.prize2Ticket = 9;
    t.prize2GrantTicketPrice = 10000;
    t.p2grantTicketTName = "Final seat";
    CTournamentPrizeDistribution row;
    row.secondPrizeHasGrantTicket = true;
    row.mainPrizeAmount = 20000;
    EXPECT_EQ(PF::formatPrizePool(t, {row}), "$900");  // one row: no ticket part
    EXPECT_EQ(PF::formatPrizePool(t, {row, row, row}), "$700 +  3 x Final seat");
    t.prize2 = 100;
    EXPECT_EQ(PF::formatPrizePool(t, {row, row, row}), "$700 + $1");  // a second prize hides the tickets
}

TEST_F(PokerFormatterTest, PlayerPrize) {
    CTournamentInfoEx t = tournament();
    t.flags |= 1u << 8;
    t.ticketPrice = 2500;
    CPlayerInTournamentInfo entry;
    entry.place = 0;
    entry.wonTicket = true;
    entry.mainPrizeAmount = 1000;
    EXPECT_EQ(PF::formatPlayerPrize(t, entry), "Ticket $25 + $10 + Special prize");
    entry.place = 1;
    EXPECT_EQ(PF::formatPlayerPrize(t, entry), "Ticket $25 + $10");
    t.grantTicketTName = "Seat";
    entry.wonTicket = false;
    entry.wonTokenPrize = true;
    t.tokenPrizeAmount = 3;
    t.tokenPrizeMoneyType = 'P';
    EXPECT_EQ(PF::formatPlayerPrize(t, entry), "Token 3 PM + $10");
    EXPECT_EQ(PF::formatPrizeShares(12.5, 0), "12.5%");
    EXPECT_EQ(PF::formatPrizeShares(50, 25), "50% + 25%");
}

TEST_F(PokerFormatterTest, PlacesPrizes) {
    CTournamentInfoEx t = tournament();
    t.prizeDistribution = 'W';  // the winner takes all
    t.guaranteedPrize = 10000;
    t.flags = 1u << 8;
    const CPrizeConfig config;
    EXPECT_EQ(PF::formatPlacesPrize(config, t, 0, 0), "$100 + Special prize");
    EXPECT_EQ(PF::formatPlacesPrize(config, t, 1, 1), "");
    EXPECT_EQ(PF::formatPlacesPrizeWithShares(config, t, 0, 0), "$100(0.0%) + Special prize");
    EXPECT_EQ(PF::formatPlacesPrizeWithShares(config, t, 1, 1), "$0(0.0%)");  // written even for nothing
}

TEST_F(PokerFormatterTest, TournamentNames) {
    CSwitch hide("hideNameSuffixInTableAndTournamentLists", false);
    CTournamentInfoEx t = tournament();
    t.flags = 1u << 30;
    EXPECT_EQ(PF::formatMultiFlightTournamentName(t), "Sunday - Final");
    removeText("common-string.tournament.multi-flight-final");
    EXPECT_EQ(PF::formatMultiFlightTournamentName(t), "Sunday - Final");
    t.flags = 0;
    t.mphTemplateTournamentId = 7;
    t.mphSubphaseNumber = 0;
    t.mphNumSubphases = 3;
    EXPECT_EQ(PF::formatMultiFlightTournamentName(t), "Sunday - Phase 1 of 3");
    setLanguage("de");
    EXPECT_EQ(PF::formatMultiFlightTournamentName(t), "Sunday - Phase 1 von 3");
    setLanguage("");
    t.mphTemplateTournamentId = 0;

    t.guaranteedPrize = 100000;
    EXPECT_EQ(PF::formatTournamentName(t, false, true), "Sunday (freeroll $1,000)");
    EXPECT_EQ(PF::formatTournamentName(t, true, true), "Sunday (freeroll $1,000)");  // no -formatted text
    EXPECT_EQ(PF::formatTournamentName(t, false, false), "Sunday");
    t.buyIn = 100;
    EXPECT_EQ(PF::formatTournamentName(t, false, true), "Sunday ($1,000 GTD)");
    EXPECT_EQ(PF::formatTournamentName(t, true, true), "Sundaycommon-string.guaranteed-formatted");
    t.flags = 2;
    t.MT = 'P';
    t.guaranteedPrize = 5;
    EXPECT_EQ(PF::formatTournamentName(t, false, true), "Sunday (private) (5 PM GTD) (PM)");
    setLanguage("de");
    EXPECT_EQ(PF::formatTournamentName(t, false, true), "Sunday (privat) (5 PM garantiert) (SG)");
    CSwitch hideOn("hideNameSuffixInTableAndTournamentLists", true);
    EXPECT_EQ(PF::formatTournamentName(t, false, true), "Sunday");
}

TEST_F(PokerFormatterTest, RegistrationQuestions) {
    CTournamentInfoEx t = tournament();
    t.club = 3;
    t.buyIn = 11000;
    t.clubBuyinCommission = 1000;
    t.entryFee = 500;
    CGrantTicketInfo none;
    EXPECT_EQ(PF::formatTournamentRegistrationQuestion(t, 1, none), "Register in Sunday (#42) for $100 + $15?");
    setText("pokerformatter.ask-tournament-buy-in-entry-fee", "%1");
    EXPECT_EQ(PF::formatTournamentRegistrationQuestion(t, 1, none), "Register in Sunday (#42) for $115?");
    EXPECT_EQ(PF::formatTournamentUnregistrationQuestion(t, 2),
              "Unregister 2 entries from Sunday (#42)? $115 each will be returned.");
    CGrantTicketInfo ticket;
    ticket.id = 5;
    ticket.name = "Weekly";
    EXPECT_EQ(PF::formatTournamentRegistrationQuestion(t, 1, ticket),
              "Register in Sunday (#42) for Ticket \"Weekly\"?");
    t.flags = 2;
    setLanguage("de");
    EXPECT_EQ(PF::formatTournamentRegistrationQuestion(t, 2, ticket),
              "2 Einträge für das private Turnier Sunday (privat) (#42) zu je Ticket \"Weekly\" anmelden?");
    EXPECT_EQ(PF::formatTablePasswordQuestion(), "Dieser Tisch ist privat. Bitte geben Sie sein Passwort ein.");
}

TEST_F(PokerFormatterTest, KnockoutBuyInQuestion) {
    CTournamentInfoEx t = tournament();
    t.buyIn = 10000;
    t.entryFee = 1000;
    t.bnty_useKnockout = true;
    t.bnty_knockoutValue = 5000;
    // No application: the server option counts as off and the buy-in keeps the bounty.
    EXPECT_EQ(PF::formatTournamentUnregistrationQuestion(t, 1),
              "Unregister from Sunday (#42)? Your buy-in of $100 + $10 + B50 will be returned.");
    setText("pokerformatter.ask-tournament-buy-in-entry-fee-knockout", "%1");
    EXPECT_EQ(PF::formatTournamentUnregistrationQuestion(t, 1),
              "Unregister from Sunday (#42)? Your buy-in of B160 will be returned.");
}

TEST_F(PokerFormatterTest, TableNamesAndStakeCells) {
    CSwitch hide("hideNameSuffixInTableAndTournamentLists", false);
    CTableInfoPermanent table;
    table.name = "Oak";
    table.MT = 'P';
    table.tableFlags = 1 | 0x8;
    EXPECT_EQ(PF::formatTableName(table, false), "Oak (private) (jackpot) (PM)");
    setText("common-string.jackpot.formatted", " [J]");
    EXPECT_EQ(PF::formatTableName(table, true), "Oak (private) [J] (PM)");
    table.MT = 'R';
    table.GT = 72;
    table.blindsSmall = 50;
    table.blindsBig = 100;
    EXPECT_EQ(PF::formatTiledTableStakes(table, texts()), "Stakes $0.50/$1");
    table.gameAnteType = 'D';
    EXPECT_EQ(PF::formatTiledTableStakes(table, texts()), "Stakes Ante $0.50");
    table.GT = 78;
    EXPECT_EQ(PF::formatTiledTableStakes(table, texts()), "Unit $0.50 per point");
    EXPECT_EQ(PF::formatTiledTableCell(table, 1000, 5000, texts()), "Unit $0.50 per point\nBuy-in $10 - $50");
    setLanguage("de");
    EXPECT_EQ(PF::formatTiledTableBuyIn(table, 1000, 5000, texts()), "Buy-in $10 - $50");
    EXPECT_EQ(PF::formatTiledTableStakes(table, texts()), "Punkt $0.50 pro Punkt");
}

TEST_F(PokerFormatterTest, StatisticsRows) {
    TableStatisticsCounters c{};
    c = {10, 0, 20, 5, 0, 4, 5, 2, 1, 2, 3, 4, 0};
    std::vector<TableStatisticsRow> rows;
    PF::formatTableStreetStatistics(texts(), rows, true, false, c);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1].text, "Big blind: 0 of 0 (0.0%)");
    EXPECT_EQ(rows[2].text, "Small blind: 5 of 10 (50.0%)");
    EXPECT_EQ(rows[4].text, "Total: 9 of 30 (30.0%)");
    EXPECT_TRUE(rows[4].caption);
    EXPECT_FALSE(rows[1].caption);
    PF::formatTableStreetStatistics(texts(), rows, true, true, c);
    EXPECT_EQ(rows.size(), 2u);
    PF::formatTableStreetStatistics(texts(), rows, false, true, c);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[4].text, "Other: 4");
    PF::formatTableWonPotsStatistics(texts(), rows, c);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2].text, "Cards hidden: 3 of 5 (60.0%)");
    EXPECT_EQ(rows[3].text, "Won: 5 of 30 (16.6%)");
    setLanguage("de");
    PF::formatTableWonPotsStatistics(texts(), rows, c);
    EXPECT_EQ(rows[1].text, "Karten gezeigt: 2 von 5 (40.0%)");
}

TEST_F(PokerFormatterTest, TournamentStatistics) {
    TournamentStatisticsSummary s;
    s.placed = true;
    s.place = 3;
    s.playersLeft = 9;
    s.entries = 20;
    s.registered = 18;
    s.placesPaid = 0;
    s.minStack = 100;
    s.maxStack = 900;
    s.avgStack = 500;
    std::vector<TableStatisticsRow> rows;
    PF::formatTournamentStatistics(texts(), rows, s, 'T', 1000);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, "Place 3 of 9");
    EXPECT_EQ(rows[1].text, "Places paid: none");
    s.levelInfo = true;
    s.levelNumber = -1;
    PF::formatTournamentStatistics(texts(), rows, s, 'T', 1000);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[2].text, "Largest stack: 900");
    s.levelNumber = 1;
    s.blinds = true;
    s.levelAmount1 = 10;
    s.levelAmount2 = 20;
    s.nextAmount1 = 15;
    s.secondsLeft = 120;
    s.stamp = 970;  // taken 30 seconds ago
    PF::formatTournamentStatistics(texts(), rows, s, 'T', 1000);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[2].text, "Blinds: 10/20");
    EXPECT_EQ(rows[4].text, "Level 3 blinds: 15");
    EXPECT_EQ(rows[6].text, "Next level in 1 min 30 s");
    s.stamp = 500;  // older than the seconds left
    PF::formatTournamentStatistics(texts(), rows, s, 'T', 1000);
    EXPECT_EQ(rows[6].text, "Next level in now");
    removeText("dlg.tournament.stat.places-paid");
    s.placed = false;
    PF::formatTournamentStatistics(texts(), rows, s, 'T', 1000);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3].text, "Players: 9 of 18");
}

TEST_F(PokerFormatterTest, BuyInTexts) {
    CSwitch summarized("useTournamentSummarizedBuyInDisplay", false);
    const CStringUtf8 p = "dlg.tournament-info.";
    CTournamentInfoEx t = tournament();
    t.entryMethod = 'T';
    t.buyIn = 100;
    EXPECT_EQ(PF::formatBuyIn(t, texts(), p), "Buy-in: ticket only");
    t = tournament();
    t.bnty_useKnockout = true;
    EXPECT_EQ(PF::formatBuyIn(t, texts(), p), "Freeroll");
    t.bnty_knockoutValue = -5;
    EXPECT_EQ(PF::formatBuyIn(t, texts(), p), "");
    t = tournament();
    t.entryFee = 100;
    EXPECT_EQ(PF::formatBuyIn(t, texts(), p), "Buy-in: $0 + $1");
    t = tournament();
    t.buyIn = 1000;
    t.bnty_useKnockout = true;
    t.bnty_knockoutValue = 500;
    EXPECT_EQ(PF::formatBuyIn(t, texts(), p), "Buy-in: $10 + B5");
    setText("dlg.tournament-info.buy-in-entry-fee", "%1");
    EXPECT_EQ(PF::formatBuyIn(t, texts(), p), "Buy-in: $15");
    t.entryFee = 100;
    {
        CSwitch on("useTournamentSummarizedBuyInDisplay", true);
        EXPECT_EQ(PF::formatBuyIn(t, texts(), p), "Buy-in: $16");
    }
    setLanguage("de");
    t.bnty_useKnockout = false;
    removeText("dlg.tournament-info.buy-in-entry-fee");
    EXPECT_EQ(PF::formatTournamentInfoBuyIn(t), "Buy-in: $10 + $1");
}

TEST_F(PokerFormatterTest, InfoAndGameLines) {
    CTournamentInfoEx t = tournament();
    t.GT = 35;
    t.PT = 'U';
    t.buyIn = 1000;
    t.guaranteedPrize = 50000;
    t.maxEntries = 3;
    t.flags = 1u << 21;
    const CStringUtf8 mixed = g_gameTypeConverter.findByValue(35).text;
    const CStringUtf8 nl = g_potTypeConverter.findByValue('U').text;
    EXPECT_EQ(PF::formatTournamentInfoLine(t), "Sunday: $10 " + mixed + ", 2 re-entries, $500 guaranteed");
    EXPECT_EQ(PF::formatTournamentGameLine(t), nl + " " + mixed + ", 2 re-entries");
    t.flags = 0;
    EXPECT_EQ(PF::formatTournamentGameLine(t), nl + " " + mixed + ", up to 3 entries");
    t.maxEntries = 9999;
    t.flags = 1u << 21;
    EXPECT_EQ(PF::formatReEntries(t, texts(), "dlg.tournament-lobby.info-tourn-game.", "re-entry"),
              ", unlimited re-entries");
    removeText("dlg.tournament-lobby.info-tourn-game.re-entry-unlimited");
    EXPECT_EQ(PF::formatReEntries(t, texts(), "dlg.tournament-lobby.info-tourn-game.", "re-entry"),
              ", 9998 re-entries");
    // No entries allowed at all: never the wrap-around of 0 - 1.
    t.maxEntries = 0;
    EXPECT_EQ(PF::formatReEntries(t, texts(), "dlg.tournament-lobby.info-tourn-game.", "re-entry"),
              ", none re-entries");
    setLanguage("de");
    EXPECT_EQ(PF::formatReEntries(t, texts(), "dlg.tournament-lobby.info-tourn-game.", "re-entry"),
              ", keine Wiedereinstiege");
}

TEST_F(PokerFormatterTest, KnockoutRewards) {
    CTournamentInfoEx t = tournament();
    EXPECT_EQ(PF::formatKnockoutRewards(t, true), "\n");
    t.bnty_useKnockout = true;
    t.bnty_useProgressiveKnockout = true;
    t.bnty_progressiveKnockoutPart = 0.5;
    t.bnty_knockoutValue = 200;
    t.bnty_useBountyPro = true;
    t.bnty_bountyProValue = 100;
    EXPECT_EQ(PF::formatKnockoutRewards(t, true), "Rewards: B2 per knockout, 50% progressive, B1 bounty pro\n");
    setLanguage("de");
    t.bnty_useKnockout = false;
    EXPECT_EQ(PF::formatKnockoutRewards(t, false), " B1 Kopfgeld Pro\n");
}

TEST_F(PokerFormatterTest, SpeedStakesAndRebuys) {
    CSwitch speeds("tournamentSpeeds", QVariant::fromValue(std::vector<int>{600, 300, 180}));
    CTournamentInfoEx t = tournament();
    t.lvlTime = 200;
    EXPECT_EQ(PF::formatTournamentSpeedIndex(t), "1");
    EXPECT_EQ(PF::formatTournamentSpeed(t), "Hyper turbo");
    t.lvlTime = 700;
    EXPECT_EQ(PF::formatTournamentSpeedIndex(t), "");
    EXPECT_EQ(PF::formatTournamentSpeed(t), "none");

    const TournamentLevelStakes stakes{0, 10, 20, 0, 20, 40, 5};
    EXPECT_EQ(PF::formatLevelStakes(stakes, true, false, texts()), "10 per point");
    EXPECT_EQ(PF::formatNextLevelStakes(stakes, true, false, texts()), "20 per point (ante 5)");
    EXPECT_EQ(PF::formatLevelStakes(stakes, false, false, texts()), "10/20");
    EXPECT_EQ(PF::formatNextLevelStakes(stakes, false, true, texts()), "20 (ante 5)");

    EXPECT_EQ(PF::formatPlacesPaid({}, texts()), "none");
    CTournamentPrizeDistribution a;
    a.placeFrom = 0;
    a.placeTo = 2;
    a.mainPrizeAmount = 5;
    CTournamentPrizeDistribution b;
    b.placeFrom = 3;
    b.placeTo = 4;
    b.mainPrizePercent = "0.0";
    EXPECT_EQ(PF::formatPlacesPaid({a, b}, texts()), "3");

    t.flags = 1u << 12;
    t.rebuyChipsCost = 1000;
    t.rebuyFee = 100;
    t.rebuyChipsAmount = 5000;
    setText("dlg.tournament-lobby.lbl-rebuy-fee-tip-row", "%1 total");
    EXPECT_EQ(PF::formatRebuyFeeTip(t, texts(), 2), "$22 total");
    setText("rebuy.tip", "%1 chips for %2, %3 left");
    EXPECT_EQ(PF::formatRebuyTooltip(t, "rebuy.tip", texts(), 1), "5,000 chips for $11 total, %3 left");
    t.flags = 0;
    EXPECT_EQ(PF::formatRebuyTooltip(t, "rebuy.tip", texts(), 1), "none");
    EXPECT_EQ(PF::formatReEntryInfo(t, texts(), "dlg.x."), "none");
}

TEST_F(PokerFormatterTest, PrizeCell) {
    CTournamentInfoEx t = tournament();
    CTournamentPrizeDistribution row;
    row.mainPrizeAmount = 0;
    row.mainPrizePercent = "0.0";
    EXPECT_EQ(PF::formatPrizeCell(t, row), "$0 (0.0%)");
    row.mainPrizeAmount = 2500;
    EXPECT_EQ(PF::formatPrizeCell(t, row), "$25");
    row.mainPrizePercent = "27.5";
    EXPECT_EQ(PF::formatPrizeCell(t, row), "$25 (27.5%)");
    t.prize2Distribution = 'R';
    t.prize2GrantTicketPrice = 1000;
    row.secondPrizeHasGrantTicket = true;
    t.prizeDistribution = 'S';
    EXPECT_EQ(PF::formatPrizeCell(t, row), "$15");
}

class StatusTimeTest : public PokerFormatterTest {
protected:
    void SetUp() override {
        PokerFormatterTest::SetUp();
        initValueTextConverters();
        g_timeSource = std::make_unique<FakeTimeSource>("2024-05-01 12:00:00");
        m_model = std::make_unique<cdm::CClientDataModel>(CStringUtf8(), CStringUtf8(), false);
        utils::setAppDataModel(m_model.get());
    }
    void TearDown() override {
        utils::setAppDataModel(nullptr);
        m_model.reset();
        g_timeSource.reset();
        PokerFormatterTest::TearDown();
    }
    static CTournamentInfoEx at(std::int32_t state, std::int32_t startOffset) {
        CTournamentInfoEx t = tournament();
        t.TT = 'S';
        t.state = state;
        t.start = dateTimeAddSeconds("2024-05-01 12:00:00", startOffset);
        return t;
    }
    std::unique_ptr<cdm::CClientDataModel> m_model;
};

TEST_F(StatusTimeTest, BeforeTheStart) {
    EXPECT_EQ(PF::formatTournamentStatusTime(at('G', 3599), texts()), "Starts in 59 min");
    removeText("dlg.tournament-lobby.start-date");
    EXPECT_EQ(PF::formatTournamentStatusTime(at('G', 3600), texts()), "Starts in 1 h");
    setLanguage("de");
    EXPECT_EQ(PF::formatTournamentStatusTime(at('A', 150), texts()), "Beginnt in 2 Min.");
}

TEST_F(StatusTimeTest, RunningAndDone) {
    CSwitch endTime("useTournamentStatusLateRegEndTime", false);
    CTournamentInfoEx t = at('R', -600);
    t.flags = CTournamentInfo::FLAG_LATE_REGISTRATION;
    t.lateRegistrationTimeLimit = 1800;
    EXPECT_EQ(PF::formatTournamentStatusTime(t, texts()), "Late registration ends in 20 min");
    t = at('R', -1800);
    t.flags = CTournamentInfo::FLAG_LATE_REGISTRATION;
    t.lateRegistrationTimeLimit = 1800;
    EXPECT_EQ(PF::formatTournamentStatusTime(t, texts()), "Late registration");
    EXPECT_EQ(PF::formatTournamentStatusTime(at('R', -3725), texts()), "Running for 1 h 2 min");
    EXPECT_EQ(PF::formatTournamentStatusTime(at('R', -59), texts()), "Running for now");
    CTournamentInfoEx done = at('D', -7200);
    done.le = "2024-05-01 11:30:00";
    EXPECT_EQ(PF::formatTournamentStatusTime(done, texts()), "Completed 30 min ago");
    EXPECT_EQ(PF::formatTournamentStatusTime(at('C', -10), texts()), g_tournamentStateConverter.findByValue('C').text);
    // A plain record of a tournament the store does not know: the state.
    CTournamentInfo plain = at('D', -10);
    EXPECT_EQ(PF::formatTournamentStatusTime(plain, texts()), g_tournamentStateConverter.findByValue('D').text);
    CTournamentInfoEx broken = at('R', 0);
    broken.start = "yesterday";
    EXPECT_THROW(PF::formatTournamentStatusTime(broken, texts()), tvl::base::ELogicError);
}

}  // namespace
