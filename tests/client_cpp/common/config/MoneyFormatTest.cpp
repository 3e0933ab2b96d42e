#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "common/config/MoneyFormat.h"
#include "common/config/StringBundle.h"
#include "common/records/Money.h"

using namespace Poker;
using Poker::common::decimalToFunds;
using Poker::common::formatMoney;
using Poker::common::fromDisplayMoney;
using Poker::common::isShownAsNonZero;
using Poker::common::toDisplayMoney;
using tvl::base::CStringUtf8;

namespace {

class CFakeCurrencies : public ICurrencyInfoSource {
public:
    virtual ~CFakeCurrencies() = default;

    bool getCurrencyInfo(CCurrencyInfo& info, int moneyType) override {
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

    CCurrencyInfo& add(int mt, std::int32_t prec, std::int32_t precShow, char groupType = 'A') {
        CCurrencyInfo info;
        info.mt = mt;
        info.prec = prec;
        info.precShow = precShow;
        info.decimalSep = CStringUtf8(".");
        info.digitGroupSep = CStringUtf8(",");
        info.digitGroupType = groupType;
        info.flags = 0;
        return currencies[mt] = info;
    }
    // A rate stored only for the ordered pair (from, to), with five decimals.
    void addRate(int from, int to, long long er) {
        CCurrencyExchangeRateInfo rate;
        rate.mtf = from;
        rate.mtt = to;
        rate.er = er;
        rate.prec = 5;
        rates[std::make_pair(from, to)] = rate;
    }

    std::map<int, CCurrencyInfo> currencies;
    std::map<std::pair<int, int>, CCurrencyExchangeRateInfo> rates;
};

class MoneyFormat : public ::testing::Test {
protected:
    void SetUp() override {
        resetCurrencyInfoSource();
        setCurrencyInfoSource(&m_source);
        m_oldLanguage = CStringsBundle::instance().getVariant();
    }
    void TearDown() override {
        resetCurrencyInfoSource();
        CStringsBundle::instance().setVariant(m_oldLanguage);
    }

    CFakeCurrencies m_source;
    CStringUtf8 m_oldLanguage;
};

}  // namespace

TEST_F(MoneyFormat, TextOfTheCurrencyRecord) {
    m_source.add('R', 2, 2);
    CCurrencyInfo& cut = m_source.add('f', 2, 0);
    cut.digitGroupType = '_';
    m_source.add('g', 0, 0, 'B');
    m_source.add('h', 0, 0, 'C');
    m_source.add('i', 3, 1);
    const struct {
        std::int64_t amount;
        int mt;
        bool zeroInteger;
        bool wholeZeros;
        const char* text;
    } cases[] = {
        {123456, 'R', false, false, "1,234.56"}, {5, 'R', false, false, ".05"},   {5, 'R', true, false, "0.05"},
        {100000, 'R', false, false, "1,000"},    {100000, 'R', false, true, "1,000.00"},
        {-5, 'R', false, false, "-.05"},         {-123456, 'R', true, false, "-1,234.56"},
        {12345, 'f', false, false, "123"},  // the fraction is cut, not rounded
        {1234567, 'g', false, false, "1234,567"}, {123, 'g', false, false, "123"},
        {1234567, 'h', false, false, "12,34,567"},
        {1234, 'i', true, false, "1.2"},    // shown precision below the precision
    };
    for (const auto& c : cases)
        EXPECT_STREQ(formatMoney(c.amount, c.mt, c.mt, false, c.zeroInteger, c.wholeZeros).c_str(), c.text)
            << c.amount << " " << char(c.mt);
}

TEST_F(MoneyFormat, PatternAndUnknownCurrency) {
    m_source.add('R', 2, 2).format = CStringUtf8("\xE2\x82\xAC%1");
    EXPECT_EQ(formatMoney(123456, 'R', 'R', true, true, false), CStringUtf8("\xE2\x82\xAC" "1,234.56"));
    EXPECT_EQ(formatMoney(123456, 'R', 'R', false, true, false), CStringUtf8("1,234.56"));
    // A money type without a record prints the plain count of minor units.
    EXPECT_EQ(formatMoney(-1234567, 'q', '_', true, true, false), CStringUtf8("-1234567"));
    resetCurrencyInfoSource();
    EXPECT_EQ(formatMoney(1500, 'R', 'P', true, true, false), CStringUtf8("1500"));
}

TEST_F(MoneyFormat, LanguageSeparatorsForCurrenciesThatAskForThem) {
    CCurrencyInfo& r = m_source.add('R', 2, 2);
    r.flags = 0x10000;
    CCurrencyInfo& t = m_source.add('T', 2, 2);
    t.flags = 0x10000;
    CCurrencyInfo& noDecimal = m_source.add('P', 2, 2);
    noDecimal.flags = 0x10000;
    noDecimal.decimalSep = CStringUtf8();

    CStringsBundle::instance().setVariant(CStringUtf8("de"));
    EXPECT_EQ(formatMoney(123456, 'R', 'R', false, true, false), CStringUtf8("1.234,56"));
    // Tournament chips never take the language's separators.
    EXPECT_EQ(formatMoney(123456, 'T', 'R', false, true, false), CStringUtf8("1,234.56"));
    // A currency without a decimal separator keeps having none.
    EXPECT_EQ(formatMoney(123456, 'P', 'P', false, true, false), CStringUtf8("1.23456"));

    // Without a language the locale is English.
    r.decimalSep = CStringUtf8("*");
    r.digitGroupSep = CStringUtf8("'");
    CStringsBundle::instance().setVariant(CStringUtf8());
    EXPECT_EQ(formatMoney(123456, 'R', 'R', false, true, false), CStringUtf8("1,234.56"));

    // Without the flag the currency's own separators stay.
    r.flags = 0;
    CStringsBundle::instance().setVariant(CStringUtf8("de"));
    EXPECT_EQ(formatMoney(123456, 'R', 'R', false, true, false), CStringUtf8("1'234*56"));
}

TEST_F(MoneyFormat, ConversionsUseTheRateOfTheMoneyTypeToTheDisplayMoneyType) {
    m_source.add('R', 2, 2);
    m_source.add('P', 2, 2).format = CStringUtf8("%1 P");
    m_source.add('T', 0, 0);
    // Only the pair (R, P) has a rate: 1 R is 2 P.
    m_source.addRate('R', 'P', 200000);

    CCurrencyInfo shownIn;
    EXPECT_EQ(toDisplayMoney(150, 'R', shownIn, 'P'), 300);
    EXPECT_EQ(shownIn.mt, 'P');
    EXPECT_EQ(formatMoney(150, 'R', 'P', true, true, false), CStringUtf8("3 P"));

    // Back from the display money type through the same pair, backwards.
    EXPECT_EQ(fromDisplayMoney(300, 'R', 'P'), 150);
    EXPECT_EQ(decimalToFunds('R', 'P', 3.0), 150);

    // No rate for the pair: the amount stays in its own money type.
    m_source.add('f', 2, 2);
    CCurrencyInfo own;
    EXPECT_EQ(toDisplayMoney(150, 'f', own, 'P'), 150);
    EXPECT_EQ(own.mt, 'f');
    EXPECT_EQ(fromDisplayMoney(300, 'f', 'P'), 300);
    EXPECT_EQ(decimalToFunds('f', 'P', 3.0), 300);

    // Tournament chips and the display money type "none" convert nothing.
    m_source.addRate('T', 'P', 200000);
    CCurrencyInfo chips;
    EXPECT_EQ(toDisplayMoney(150, 'T', chips, 'P'), 150);
    EXPECT_EQ(chips.mt, 'T');
    EXPECT_EQ(fromDisplayMoney(300, 'T', 'P'), 300);
    EXPECT_EQ(fromDisplayMoney(300, 'R', '_'), 300);
    EXPECT_EQ(decimalToFunds('R', '_', 3.0), 300);
    EXPECT_EQ(decimalToFunds('T', 'P', 3.0), 3);

    // Without a currency source the record passed in is left as it was.
    resetCurrencyInfoSource();
    CCurrencyInfo untouched;
    untouched.mt = 'x';
    EXPECT_EQ(toDisplayMoney(150, 'R', untouched, 'P'), 150);
    EXPECT_EQ(untouched.mt, 'x');
}

TEST_F(MoneyFormat, TypedDecimalsAndZeroTests) {
    m_source.add('R', 2, 2);
    m_source.add('g', 0, 0);
    m_source.add('i', 3, 2);
    // 1.005 * 100 is 100.49999999999999 as a double.
    EXPECT_EQ(decimalToFunds('R', 'R', 1.005), 100);
    EXPECT_EQ(decimalToFunds('R', 'R', 12.345), 1235);
    EXPECT_EQ(decimalToFunds('g', 'g', 1.5), 2);
    EXPECT_EQ(decimalToFunds('g', 'g', 1.49), 1);

    EXPECT_FALSE(isShownAsNonZero(9, 'i', 'i'));
    EXPECT_TRUE(isShownAsNonZero(10, 'i', 'i'));
    EXPECT_TRUE(isShownAsNonZero(-10, 'i', 'i'));
    EXPECT_FALSE(isShownAsNonZero(0, 'R', 'R'));
    EXPECT_TRUE(isShownAsNonZero(1, 'R', 'R'));
}
