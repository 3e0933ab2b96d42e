#pragma once

// The shared set-up of the formatting tests: the client's shipped strings
// bundle in a chosen language and a small set of currencies.

#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "clientcore/app/CoreAppManager.h"
#include "common/config/StringBundle.h"
#include "common/records/CurrencyInfo.h"
#include "common/records/Money.h"

namespace tvl {
namespace base {
inline void PrintTo(const CStringUtf8& text, std::ostream* os) { *os << '"' << text.c_str() << '"'; }
}  // namespace base
}  // namespace tvl

namespace Poker {
namespace test {

class CUtilsCurrencies : public ICurrencyInfoSource {
public:
    virtual ~CUtilsCurrencies() = default;
    bool getCurrencyInfo(CCurrencyInfo& info, int moneyType) override {
        const auto it = currencies.find(moneyType);
        if (it == currencies.end()) return false;
        info = it->second;
        return true;
    }
    bool getExchangeRate(CCurrencyExchangeRateInfo&, int, int) override { return false; }

    CCurrencyInfo& add(int mt, std::int32_t prec, const char* format, char groupType = 'A') {
        CCurrencyInfo info;
        info.mt = mt;
        info.prec = prec;
        info.precShow = prec;
        info.format = format;
        info.decimalSep = ".";
        info.digitGroupSep = ",";
        info.digitGroupType = groupType;
        info.flags = 0x3;
        return currencies[mt] = info;
    }
    std::map<int, CCurrencyInfo> currencies;
};

// An application core that shows nothing; it is the process's one while it
// lives, and holds the player's table options.
struct CQuietCore : cc::CCoreAppManager {
    using Text = tvl::base::CStringUtf8;
    CQuietCore() { cc::g_appManager = this; }
    ~CQuietCore() override { cc::g_appManager = nullptr; }
    void showInfoAlertMessage(const Text&, const Text&, const std::function<void(bool)>&, bool) override {}
    void showWarningAlertMessage(const Text&, const Text&, const std::function<void(bool)>&, bool) override {}
    void showErrorAlertMessage(const Text&, const Text&, const std::function<void(bool)>&, bool) override {}
    void showYesNoQuestionDialog(const Text&, const Text&, const std::function<void(bool)>&, const Text&, const Text&,
                                 bool) override {}
};

// Real money 'R' ("$", two decimals), play money 'P' (" PM", none), chips
// 'T' (plain, none), bounty money 'B' ("B", two decimals).
class CUtilsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetCurrencyInfoSource();
        m_currencies.add('R', 2, "$%1");
        m_currencies.add('P', 0, "%1 PM");
        m_currencies.add('T', 0, "%1");
        m_currencies.add('B', 2, "B%1");
        setCurrencyInfoSource(&m_currencies);
        m_oldVariant = CStringsBundle::instance().getVariant();
        CStringsBundle::instance().loadFromFile(tvl::base::CStringUtf8(TVL_SOURCE_DIR) +
                                                "/tools/testroom/http/content/strings.txt");
        CStringsBundle::instance().setVariant("");
    }
    void TearDown() override {
        resetCurrencyInfoSource();
        CStringsBundle::instance().withBundle([](CStringBundle& bundle) { bundle.clear(); });
        CStringsBundle::instance().setVariant(m_oldVariant);
    }
    void setLanguage(const char* code) { CStringsBundle::instance().setVariant(code); }
    // Adds or replaces a text of the global bundle for one test.
    void setText(const char* key, const char* text) {
        CStringsBundle::instance().withBundle([&](CStringBundle& bundle) { bundle.setString(key, text); });
    }
    void removeText(const char* key) {
        CStringsBundle::instance().withBundle([&](CStringBundle& bundle) { bundle.removeString(key); });
    }

    CUtilsCurrencies m_currencies;
    tvl::base::CStringUtf8 m_oldVariant;
};

}  // namespace test
}  // namespace Poker
