#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ConfigTestUtil.h"
#include "common/config/CashRules.h"
#include "common/config/CustomOptionsConfig.h"
#include "common/config/GameRulesConfig.h"
#include "common/config/MiniConfig.h"
#include "common/config/MoneyRules.h"
#include "server/external/tvl/Logging/LoggingTestSupport.h"

using namespace Poker;
using configtest::Doc;
using tvl::base::CStringUtf8;

namespace {

class RuleSetLogLines : public ::testing::Test {
protected:
    void SetUp() override { useLevel("info"); }
    void TearDown() override {
        TiXmlDocument document;
        tvl::base::logging::CLoggingManager::instance().configure(
            logtest::parse(document, tvl::base::logging::CLoggingManager::kDefaultConfiguration));
    }

    static void useLevel(const std::string& level) {
        logtest::configureLogging("<logging appenders=\"cap\" level=\"" + level +
                                  "\"><appender name=\"cap\" type=\"capture\"/></logging>");
        logtest::clearReceived();
    }

    static std::vector<std::string> linesWith(const std::string& part) {
        std::vector<std::string> out;
        for (const std::string& line : logtest::textsOf("cap"))
            if (line.find(part) != std::string::npos) out.push_back(line);
        return out;
    }
};

template <class T>
void configureFrom(const char* xml) {
    Doc doc(xml);
    T rules;
    rules.configure(doc.root);
}

void miniConfigFrom(const std::string& body) {
    Doc doc("<config><custom-options/><rate-table/>" + body + "</config>");
    CMiniConfig config;
    config.configure(doc.root, 1);
}

struct CLogCase {
    const char* what;
    std::function<void()> action;
    const char* line;
    const char* level;
    std::size_t count;
};

const char* kOverlappingUnits = R"(<r default-min-units="1" default-max-units="2">
    <cash-entry unit-cost-from="1" unit-cost-to="10" min-units="1" max-units="2"/>
    <cash-entry unit-cost-from="5" unit-cost-to="6" min-units="3" max-units="4"/></r>)";

const std::vector<CLogCase>& logCases() {
    static const std::vector<CLogCase> cases = {
        {"unknown child of the options",
         [] { configureFrom<CCustomOptionsConfig>(R"(<c><option name="a" value="1"/><group/></c>)"); },
         "[Poker.CustomOptionsConfig] CCustomOptionsConfig::configure.Unknown node:group", "WARN", 1},
        {"skin inside a skin",
         [] { configureFrom<CCustomOptionsConfig>(R"(<c><skin name="s"><skin name="inner"/></skin></c>)"); },
         "CCustomOptionsConfig::configure.Unknown node:skin", "WARN", 1},
        {"add-money row of an unknown money type",
         [] { configureFrom<CClientAddMoneyLimistConfig>(R"(<l><item money-type="mt.nothing"/></l>)"); },
         "[Poker.CClientAddMoneyLimistConfig] Unknown money type mt.nothing", "WARN", 1},
        {"two unnamed cash rule sets",
         [] {
             configureFrom<CTableCashTableConfig>(R"(<t><table-cash-item default-min-rate="1" default-max-rate="2"/>
                 <table-cash-item default-min-rate="3" default-max-rate="4"/></t>)");
         },
         "[Poker.Config.TableCashTable] Duplicate cashTableItem found. Name=Default", "INFO", 1},
        {"two unnamed Chinese rule sets",
         [] {
             configureFrom<CChineseTableCashTableConfig>(
                 R"(<t><chinese-table-cash-item default-min-units="1" default-max-units="2"/>
                 <chinese-table-cash-item default-min-units="3" default-max-units="4"/></t>)");
         },
         "Duplicate chinese cashTableItem found. Name=Default", "INFO", 1},
        {"overlapping Chinese units",
         [] {
             Doc doc(kOverlappingUnits);
             CChineseTableCashConfig rules;
             rules.configure(doc.root);
             rules.getUnits(5);
         },
         "[Poker.Config.Tablecash] More than one chinese TableCash entry can be applied to params:  UnitCost=5", "WARN",
         1},
        {"overlapping rummy units",
         [] {
             Doc doc(kOverlappingUnits);
             CRummyTableCashConfig rules;
             rules.configure(doc.root);
             rules.getUnits(6);
         },
         "More than one rummy TableCash entry can be applied to params:  UnitCost=6", "WARN", 1},
        {"three overlapping cash rates warn once per further entry",
         [] {
             Doc doc(R"(<r default-min-rate="1" default-max-rate="2">
                 <cash-entry pot-type="pt.pot-limit" bb-from="1" bb-to="10" min-rate="2" max-rate="3"/>
                 <cash-entry pot-type="pt.unlimited" bb-from="1" bb-to="10" min-rate="4" max-rate="5"/>
                 <cash-entry pot-type="pt.pot-limit" bb-from="5" bb-to="20" min-rate="6" max-rate="7"/>
                 <cash-entry pot-type="pt.pot-limit" bb-from="10" bb-to="10" min-rate="8" max-rate="9"/></r>)");
             CTableCashConfig rules;
             rules.configure(doc.root);
             EXPECT_EQ(rules.getRates('P', 10), std::make_pair(2.0, 3.0));
         },
         "[Poker.Config.Tablecash] More than one TableCash entry can be applied to params: pt.pot-limit  BB=10", "WARN",
         2},
        {"overlapping all-in-or-fold rates",
         [] {
             Doc doc(R"(<r default-rate="1">
                 <cash-entry pot-type="pt.pot-limit" bb-from="1" bb-to="10" rate="2"/>
                 <cash-entry pot-type="pt.pot-limit" bb-from="10" bb-to="20" rate="3"/></r>)");
             CAllinOrFoldTableCashConfig rules;
             rules.configure(doc.root);
             rules.getRate('P', 10);
         },
         "More than one all-in or fold TableCash entry can be applied to params: pt.pot-limit  BB=10", "WARN", 1},
        {"all-in-or-fold and run-it-twice where the game has none",
         [] {
             configureFrom<CMixedGamesConfig>(R"(<m><mixed-game name="x">
                 <game type="gt.razz" pot-type="pt.fixed" allin-or-fold="true"/>
                 <game type="gt.holdem" pot-type="pt.fixed" run-it-twice="rit.always-on"/>
                 <game type="gt.holdem" pot-type="pt.pot-limit" run-it-twice="rit.off"/></mixed-game></m>)");
         },
         "[Poker.Config.MixedGames] Allin or fold used for unsupported mixed game: type=gt.razz, pot=pt.fixed", "WARN",
         1},
        {"run-it-twice with fixed limit",
         [] {
             configureFrom<CMixedGamesConfig>(R"(<m><mixed-game name="x">
                 <game type="gt.holdem" pot-type="pt.fixed" run-it-twice="rit.always-on"/>
                 <game type="gt.holdem" pot-type="pt.pot-limit" run-it-twice="rit.off"/></mixed-game></m>)");
         },
         "runItTwiceMode used for unsupported mixed game: type=gt.holdem, pot=pt.fixed", "WARN", 1},
        {"no reserved endpoints for this platform nor any",
         [] { miniConfigFrom(""); },
         "[Poker.MiniConfig] CMiniConfig::loadVector CXmlElem: Child node reserved-endpoints", "WARN", 2},
        {"the platform's reserved endpoints present",
         [] { miniConfigFrom(R"(<reserved-endpoints-macosx/>)"); },
         "CMiniConfig::loadVector CXmlElem: Child node reserved-endpoints", "WARN", 0},
        {"a missing string option",
         [] { miniConfigFrom(""); },
         "CMiniConfig::loadStrValue CXmlElem: Child node property-str[name='AvatarUrl'] not found in", "WARN", 1},
        {"a missing list",
         [] { miniConfigFrom(""); },
         "CMiniConfig::loadVector CXmlElem: Child node property-uint-list[name='TableAllowedSeats'] not found in",
         "WARN", 1},
    };
    return cases;
}

}  // namespace

TEST_F(RuleSetLogLines, TextsLevelsAndLoggers) {
    configtest::builtInTexts();
    for (const CLogCase& c : logCases()) {
        logtest::clearReceived();
        c.action();
        const auto lines = linesWith(c.line);
        ASSERT_EQ(lines.size(), c.count) << c.what;
        for (const std::string& line : lines) EXPECT_NE(line.find(std::string("-") + c.level), std::string::npos) << line;
    }
}

TEST_F(RuleSetLogLines, NothingBelowTheLoggersLevel) {
    configtest::builtInTexts();
    useLevel("error");
    for (const CLogCase& c : logCases()) {
        logtest::clearReceived();
        c.action();
        EXPECT_TRUE(linesWith(c.line).empty()) << c.what;
    }
}
