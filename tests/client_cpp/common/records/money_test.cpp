// Money through the currency records: the installed currency source, money
// text and conversions, minor and major units, the money-type code sets, and
// the game library's texts once this library's backend is in place.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <utility>

#include "common/game/Seat.h"
#include "common/records/CurrencyInfo.h"
#include "common/records/Money.h"
#include "RecordTestHelpers.h"

using namespace Poker;
using tvl::base::CStringUtf8;

namespace {

using rectest::str;

// A source with the currencies and rates a test puts into it.
class CTestCurrencySource : public ICurrencyInfoSource {
public:
    virtual ~CTestCurrencySource() = default;

    bool getCurrencyInfo(CCurrencyInfo& info, int moneyType) override {
        ++currencyLookups;
        const auto it = currencies.find(moneyType);
        if (it == currencies.end()) return false;
        info = it->second;
        return true;
    }
    bool getExchangeRate(CCurrencyExchangeRateInfo& rate, int from, int to) override {
        const auto it = rates.find(std::make_pair(from, to));
        if (it == rates.end()) return false;
        rate = it->second;
        return true;
    }

    void addRate(int from, int to, long long er, std::uint32_t prec) {
        CCurrencyExchangeRateInfo rate;
        rate.mtf = from;
        rate.mtt = to;
        rate.er = er;
        rate.prec = prec;
        rates[std::make_pair(from, to)] = rate;
    }

    std::map<int, CCurrencyInfo> currencies;
    std::map<std::pair<int, int>, CCurrencyExchangeRateInfo> rates;
    int currencyLookups = 0;
};

CCurrencyInfo currency(int mt, std::int32_t prec, const char* format, const char* groupSep, char groupType) {
    CCurrencyInfo c;
    c.id = static_cast<std::uint32_t>(mt);
    c.mt = mt;
    c.prec = prec;
    c.precShow = prec;
    c.format = format;
    c.digitGroupSep = groupSep;
    c.digitGroupType = groupType;
    return c;
}

// Two currencies: 'R' with cents, a euro sign and grouping by thousands;
// 'j' in whole units, grouped Indian style. One rate: 1 R is 1.5 j.
class MoneyWithSource : public ::testing::Test {
protected:
    void SetUp() override {
        resetCurrencyInfoSource();
        source.currencies['R'] = currency('R', 2, "%1 \xE2\x82\xAC", ",", 'A');
        source.currencies['j'] = currency('j', 0, "J %1", "\xC2\xA0", 'C');
        source.addRate('R', 'j', 15, 1);
        setCurrencyInfoSource(&source);
    }
    void TearDown() override { resetCurrencyInfoSource(); }

    CTestCurrencySource source;
};

TEST(CurrencySource, FirstInstalledStaysUntilReset) {
    resetCurrencyInfoSource();
    CCurrencyInfo info;
    CCurrencyExchangeRateInfo rate;
    EXPECT_FALSE(getCurrencyInfo(info, 'R'));
    EXPECT_FALSE(getExchangeRate(rate, 'R', 'j'));

    CTestCurrencySource first;
    first.currencies['R'] = currency('R', 2, "%1", "", '_');
    CTestCurrencySource second;
    second.currencies['R'] = currency('R', 3, "%1", "", '_');
    setCurrencyInfoSource(&first);
    setCurrencyInfoSource(&second);
    ASSERT_TRUE(getCurrencyInfo(info, 'R'));
    EXPECT_EQ(info.prec, 2);
    EXPECT_EQ(second.currencyLookups, 0);

    resetCurrencyInfoSource();
    EXPECT_FALSE(getCurrencyInfo(info, 'R'));
    setCurrencyInfoSource(&second);
    ASSERT_TRUE(getCurrencyInfo(info, 'R'));
    EXPECT_EQ(info.prec, 3);
    resetCurrencyInfoSource();
}

// With no source installed, the records' formatting and the game library's
// own fallback give the same text, so linking this library changes nothing
// until a source is installed.
TEST(FormatMoneyWithoutSource, SameTextAsTheGameFallback) {
    resetCurrencyInfoSource();
    const IMoneyBackend* const backend = getMoneyBackend();
    ASSERT_NE(backend, nullptr);
    const struct {
        std::int64_t amount;
        int moneyType;
        bool flags[3];
        int target;
    } cases[] = {
        {12345, 'R', {true, true, false}, '_'},
        {-5, -1, {true, false, false}, '_'},
        {0, 'T', {true, true, true}, 'R'},
        {1234567, 'j', {false, true, true}, 'R'},
        {std::numeric_limits<std::int64_t>::min(), -1, {true, true, false}, '_'},
    };
    for (const auto& c : cases) {
        const std::string withRecords =
            str(formatMoney(c.amount, c.moneyType, c.flags[0], c.flags[1], c.flags[2], c.target));
        setMoneyBackend(nullptr);
        const std::string fallback = str(formatMoney(c.amount, c.moneyType, c.flags[0], c.flags[1], c.flags[2], c.target));
        setMoneyBackend(backend);
        EXPECT_EQ(withRecords, fallback) << c.amount;
    }
    EXPECT_EQ(str(formatMoney(12345, 'R', true, true, false, '_')), "12345");
}

TEST_F(MoneyWithSource, FormatsInTheCurrencyAndConvertsToTheTarget) {
    const struct {
        std::int64_t amount;
        int moneyType;
        bool applyFormat;
        bool leadingZero;
        bool showZeroFraction;
        int target;
        const char* expected;
    } cases[] = {
        {123456789, 'R', true, true, false, '_', "1,234,567.89 \xE2\x82\xAC"},
        {123456789, 'R', false, true, false, '_', "1,234,567.89"},
        {-5, 'R', true, false, false, '_', "-.05 \xE2\x82\xAC"},
        {100, 'R', true, true, true, '_', "1.00 \xE2\x82\xAC"},
        {12345678, 'j', true, true, false, '_', "J 1\xC2\xA0" "23\xC2\xA0" "45\xC2\xA0" "678"},
        // 10.00 R at 1.5 is 15 j.
        {1000, 'R', true, true, false, 'j', "J 15"},
        // A target equal to the money type, or "_", converts nothing.
        {1000, 'R', true, true, false, 'R', "10 \xE2\x82\xAC"},
        // No rate from j to R: the amount stays in its own money type.
        {15, 'j', true, true, false, 'R', "J 15"},
        // A currency without a record prints with the default record.
        {1234567, 'P', true, true, false, '_', "1234567"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(str(formatMoney(c.amount, c.moneyType, c.applyFormat, c.leadingZero, c.showZeroFraction, c.target)),
                  c.expected)
            << c.amount << " " << static_cast<char>(c.moneyType) << " -> " << static_cast<char>(c.target);
    }
}

TEST_F(MoneyWithSource, TournamentChipsAreNeverConverted) {
    source.currencies['T'] = currency('T', 0, "%1", ",", 'A');
    source.addRate('T', 'R', 200, 0);
    source.addRate('T', 'j', 200, 0);
    EXPECT_EQ(str(formatMoney(1500, 'T', true, true, false, 'R')), "1,500");
    EXPECT_EQ(str(formatMoney(1500, 'T', true, true, false, 'j')), "1,500");
    int target = 'R';
    EXPECT_EQ(convertMoneyOrKeep(1500, 'T', target), 1500);
    EXPECT_EQ(target, 'T');
    EXPECT_EQ(toMajorUnits('T', 250.0), 250.0);
    EXPECT_EQ(toMinorUnits('T', 250.0), 250.0);
    // convertMoney itself does what it is asked; only the callers skip 'T'.
    std::int64_t result = 0;
    EXPECT_TRUE(convertMoney(3, 'T', 'R', false, result));
    EXPECT_EQ(result, 60000);
}

TEST_F(MoneyWithSource, ConvertsWithHalvesRoundedUp) {
    const struct {
        std::int64_t amount;
        int from;
        int to;
        bool inverse;
        std::int64_t expected;
    } cases[] = {
        {1000, 'R', 'j', false, 15},   // 10.00 R at 1.5
        {1100, 'R', 'j', false, 17},   // 16.5 rounds up
        {1033, 'R', 'j', false, 15},   // 15.495 rounds down
        {0, 'R', 'j', false, 0},
        // j to R through the rate from R to j, used backwards: 15 j / 1.5 = 10.00 R.
        {15, 'j', 'R', true, 1000},
        {1, 'j', 'R', true, 67},       // 0.6666... R
    };
    for (const auto& c : cases) {
        std::int64_t result = -1;
        ASSERT_TRUE(convertMoney(c.amount, c.from, c.to, c.inverse, result)) << c.amount;
        EXPECT_EQ(result, c.expected) << c.amount << (c.inverse ? " inverse" : "");
    }
}

TEST_F(MoneyWithSource, FailedConversionsLeaveTheResult) {
    std::int64_t result = 77;
    EXPECT_FALSE(convertMoney(1000, 'j', 'R', false, result));  // rate stored only from R to j
    EXPECT_FALSE(convertMoney(1000, 'R', 'j', true, result));   // needs the rate from j to R
    EXPECT_FALSE(convertMoney(1000, 'R', 'P', false, result));  // no record of P
    source.addRate('P', 'R', 1, 0);
    EXPECT_FALSE(convertMoney(1000, 'P', 'R', false, result));
    EXPECT_EQ(result, 77);

    int target = 'j';
    EXPECT_EQ(convertMoneyOrKeep(1000, 'R', target), 15);
    EXPECT_EQ(target, 'j');
    target = 'R';
    EXPECT_EQ(convertMoneyOrKeep(15, 'j', target), 15);
    EXPECT_EQ(target, 'j');
    target = '_';
    EXPECT_EQ(convertMoneyOrKeep(1000, 'R', target), 1000);
    EXPECT_EQ(target, 'R');
}

TEST(ConvertAmountByRate, Arithmetic) {
    const struct {
        std::int64_t amount;
        std::int32_t fromPrec;
        std::int32_t toPrec;
        std::int64_t rate;
        std::uint32_t ratePrec;
        bool inverse;
        std::int64_t expected;
    } cases[] = {
        {1000, 2, 0, 15, 1, false, 15},
        {1000, 2, 2, 100000, 5, false, 1000},      // the default rate is 1
        {7, 0, 3, 250000, 5, false, 17500},        // 7 at 2.5, three more decimals
        {1000, 2, 0, 15, 1, true, 7},              // 10 / 1.5 = 6.67
        {-1100, 2, 0, 15, 1, false, -17},          // negative halves round away from zero
        {1000, 0, 0, 3, 40, false, 3000},          // a rate precision beyond the table counts as 10^0
        {5, 40, 0, 1, 0, false, 5},                // so does a precision difference beyond it
    };
    for (const auto& c : cases) {
        std::int64_t result = 0;
        ASSERT_TRUE(convertAmountByRate(c.amount, c.fromPrec, c.toPrec, c.rate, c.ratePrec, c.inverse, result));
        EXPECT_EQ(result, c.expected) << c.amount << " at " << c.rate;
    }
    std::int64_t result = 0;
    ASSERT_TRUE(convertAmountByInverseRate(1000, 2, 0, 15, 1, result));
    EXPECT_EQ(result, 7);
    // The inverse of a zero rate has no value: no conversion.
    result = 99;
    EXPECT_FALSE(convertAmountByRate(1000, 2, 0, 0, 5, true, result));
    EXPECT_FALSE(convertAmountByInverseRate(0, 2, 0, 0, 5, result));
    EXPECT_EQ(result, 99);
    // A huge rate saturates instead of wrapping.
    ASSERT_TRUE(convertAmountByRate(std::numeric_limits<std::int64_t>::max(), 0, 0, 1000, 0, false, result));
    EXPECT_EQ(result, std::numeric_limits<std::int64_t>::max());
}

TEST_F(MoneyWithSource, InverseRateLookupAndPrecisionChange) {
    std::int64_t result = 0;
    // 15.00 R through the rate from R to j used backwards: 15 / 1.5 = 10, in j.
    ASSERT_TRUE(convertMoneyByInverseRate('R', 1500, 'j', result));
    EXPECT_EQ(result, 10);
    EXPECT_FALSE(convertMoneyByInverseRate('j', 1500, 'R', result));

    ASSERT_TRUE(convertMoneyPrecision(12345, 'R', 'j', result));
    EXPECT_EQ(result, 123);
    ASSERT_TRUE(convertMoneyPrecision(123, 'j', 'R', result, 0, 1));
    EXPECT_EQ(result, 123000);
    result = 5;
    EXPECT_FALSE(convertMoneyPrecision(12345, 'R', 'P', result));
    EXPECT_EQ(result, 5);
}

TEST(RescaleAmount, ScaleChanges) {
    const std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    const struct {
        std::int64_t amount;
        std::int32_t fromPrec;
        std::int32_t toPrec;
        std::int32_t fromExtra;
        std::int32_t toExtra;
        std::int64_t expected;
    } cases[] = {
        {12345, 2, 0, 0, 0, 123},
        {-12345, 2, 0, 0, 0, -123},   // truncates toward zero
        {5, 0, 2, 0, 0, 500},
        {5, 0, 0, 0, 3, 5000},
        {5000, 2, 2, 3, 0, 5},
        {7, 1, 1, 0, 0, 7},
        {5, 0, 30, 0, 0, 5},          // beyond the table: a factor of 1
        {kMax / 10, 0, 2, 0, 0, kMax},
        {kMin / 10, 0, 2, 0, 0, kMin},
        {kMin, 2, 0, 0, 0, kMin / 100},
    };
    for (const auto& c : cases) {
        std::int64_t result = 0;
        EXPECT_TRUE(rescaleAmount(c.amount, c.fromPrec, c.toPrec, result, c.fromExtra, c.toExtra));
        EXPECT_EQ(result, c.expected) << c.amount;
    }
}

TEST_F(MoneyWithSource, MajorAndMinorUnits) {
    EXPECT_DOUBLE_EQ(toMajorUnits('R', 250.0), 2.5);
    EXPECT_DOUBLE_EQ(toMinorUnits('R', 2.5), 250.0);
    EXPECT_DOUBLE_EQ(toMajorUnits('j', 250.0), 250.0);
    EXPECT_DOUBLE_EQ(toMajorUnits('P', 250.0), 250.0);  // no record: multiplier 1
    resetCurrencyInfoSource();
    EXPECT_DOUBLE_EQ(toMajorUnits('R', 250.0), 250.0);
}

TEST_F(MoneyWithSource, PlainTextHasNoFormatAndNoGrouping) {
    EXPECT_EQ(str(formatMoneyPlain(123456789, 'R', '_')), "1234567.89");
    EXPECT_EQ(str(formatMoneyPlain(100, 'R', '_')), "1.00");
    EXPECT_EQ(str(formatMoneyPlain(5, 'R', '_')), "0.05");
    // A currency without decimals still shows the separator of the fraction.
    EXPECT_EQ(str(formatMoneyPlain(110000, 'R', 'j')), "1650.");
    EXPECT_EQ(str(formatMoneyPlain(12345678, 'j', 'R')), "12345678.");
    // The stored record keeps its grouping.
    EXPECT_EQ(str(formatMoney(123456, 'R', false, true, false, '_')), "1,234.56");
}

TEST(MoneyTypeCodes, SetsAndLookups) {
    EXPECT_EQ(allMoneyTypes().size(), 61u);
    EXPECT_EQ(currencyMoneyTypes().size(), 59u);
    for (const int code : currencyMoneyTypes()) EXPECT_TRUE(isMoneyType(code)) << static_cast<char>(code);
    const struct {
        int code;
        bool money;
        bool currency;
    } codes[] = {
        {'_', true, false}, {'T', true, false}, {'R', true, true}, {'P', true, true},
        {'~', true, true},  {'a', false, false}, {'t', false, false}, {0, false, false},
        {-1, false, false}, {'R' + 256, false, false},
    };
    for (const auto& c : codes) {
        EXPECT_EQ(isMoneyType(c.code), c.money) << c.code;
        EXPECT_EQ(isCurrencyMoneyType(c.code), c.currency) << c.code;
    }
    const struct {
        const char* text;
        int expected;
    } texts[] = {
        {"", '_'}, {"R", 'R'}, {"Real", 'R'}, {"a", '_'}, {"T", 'T'}, {"\xE2\x82\xAC", '_'}, {" R", '_'},
    };
    for (const auto& t : texts) EXPECT_EQ(toMoneyType(CStringUtf8(t.text)), t.expected) << t.text;
}

// Records and game code format through the same function, so both show the
// currency's format once a source is installed.
TEST_F(MoneyWithSource, RecordAndSeatTextsUseTheCurrency) {
    CFinancialLimitsInfo limits;
    limits.mt = 'R';
    limits.lcsh = 123456;
    const std::string limitsText = str(limits.toString(308));
    EXPECT_NE(limitsText.find("lcsh=1,234.56 \xE2\x82\xAC"), std::string::npos) << limitsText;

    // Seats print their amounts with no money type (-1).
    source.currencies[-1] = currency(-1, 0, "%1", ",", 'A');
    CClientSeat seat;
    seat.status = SEAT_CHANGED;
    seat.stack = 1234567;
    seat.bet = 5;
    seat.ante = 2500;
    const std::string seatText = str(seat.toString(308));
    EXPECT_NE(seatText.find(" 1,234,567       5 2,500 "), std::string::npos) << seatText;

    resetCurrencyInfoSource();
    const std::string plainSeatText = str(seat.toString(308));
    EXPECT_NE(plainSeatText.find(" 1234567       5 2500 "), std::string::npos) << plainSeatText;
}

}  // namespace
