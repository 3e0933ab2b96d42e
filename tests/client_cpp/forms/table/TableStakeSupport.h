#pragma once

// A table window stand-in for the bet-amount controls: a widget dialog with
// its window, a small table skin holding the controls' nodes, the table's
// game data helper with a state the test writes, the player's options and
// the caption texts.

#include <algorithm>
#include <memory>
#include <string>

#include "client_cpp/gui/DialogTestSupport.h"
#include "client_cpp/gui/base/SkinTestUtil.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/StringBundle.h"
#include "common/game/ClientGameState.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "gui/table/GameDataHelper.h"
#include "gui/ui/gameoptionsholder.h"
#include "scl/ui/iwindow.h"

namespace staketest {

using tvl::base::CStringUtf8;

// "/table": three quick buttons, the amount controls and plus and minus;
// "/table_one": a single quick button.
constexpr char kStakeLayout[] = R"(<res>
  <table>
    <btn_change_cash_1><pos x='10' y='10' w='80' h='24'/></btn_change_cash_1>
    <btn_change_cash_2><pos x='100' y='10' w='80' h='24'/></btn_change_cash_2>
    <btn_change_cash_3><pos x='190' y='10' w='80' h='24'/></btn_change_cash_3>
    <cashlabel><pos x='10' y='40' w='40' h='20'/></cashlabel>
    <cash_edit><pos x='60' y='40' w='100' h='22'/></cash_edit>
    <cashslider><pos x='10' y='70' w='200' h='20'/></cashslider>
    <btn_change_cash_plus><pos x='220' y='70' w='20' h='20'/></btn_change_cash_plus>
    <btn_change_cash_minus><pos x='250' y='70' w='20' h='20'/></btn_change_cash_minus>
  </table>
  <table_one>
    <btn_change_cash_1><pos x='10' y='10' w='80' h='24'/></btn_change_cash_1>
  </table_one>
</res>)";

// Switches a product configuration switch for the life of the object.
class CSwitch {
public:
    CSwitch(const char* name, bool on) : m_name(name) { set(on); }
    ~CSwitch() { set(false); }
    CSwitch(const CSwitch&) = delete;
    CSwitch& operator=(const CSwitch&) = delete;

private:
    void set(bool on) { Poker::common::CPokerConfiguration::instance()->setProperty(m_name, on); }
    const char* m_name;
};

inline Poker::CTableInfo table(std::int32_t potType, std::int32_t gameType = 72) {
    Poker::CTableInfo t;
    t.tableId = 7001;
    t.GT = gameType;
    t.PType = potType;
    t.MT = 'T';
    t.blindsSmall = 10;
    t.blindsBig = 20;
    t.seats = 3;
    return t;
}

// The client at seat 0 with the stack and round bet given, two opponents.
struct CDecisionFacts {
    std::int64_t stack = 1000;
    std::int64_t roundBet = 0;
    std::int64_t call = 0;
    std::int64_t minRaise = 40;
    std::int64_t maxRaise = 1000;
    std::int64_t step = 20;
    std::int64_t pot = 0;
    std::int64_t otherBets = 0;
    std::size_t boardCards = 0;
    bool raise = false;  // raise offered (else bet)
};

inline Poker::CClientGameState decision(const CDecisionFacts& f) {
    Poker::CClientGameState s(3);
    s.tableId = 7001;
    s.gameType = 72;
    s.tableState = 1;
    s.clientIdx = 0;
    s.activeIdx = 0;
    s.gameId = 55;
    s.roundN = 2;
    for (std::size_t i = 0; i < 3; ++i) {
        s.seats[i].playerId = static_cast<std::uint32_t>(100 + i);
        s.seats[i].stack = 1000;
    }
    s.seats[0].stack = f.stack;
    s.seats[0].bet = f.roundBet;
    s.seats[1].bet = f.otherBets;
    s.callFunds = f.call;
    s.minRaiseFunds = f.minRaise;
    s.maxRaiseFunds = f.maxRaise;
    s.stepFunds = f.step;
    s.maxBet = std::max(f.roundBet, f.otherBets);
    s.desk.m_pot = f.pot;
    for (std::size_t i = 0; i < f.boardCards; ++i) s.desk.m_boardCards.push_back(static_cast<int>(i));
    s.availableActions = f.raise ? std::set<std::int32_t>{1, 3, 9} : std::set<std::int32_t>{1, 2, 8};
    return s;
}

inline std::string textOf(Poker::scl::IWindow* window) {
    const CStringUtf8 text = window->getText();
    return std::string(text.c_str(), text.size());
}

class CStakeTable {
public:
    explicit CStakeTable(const Poker::CTableInfo& info)
        : dialog("/dlg_sample", m.model.get(), m.pump.get()), helper(info, 0, nullptr, false, false) {
        tree.write("skins/table/base/res.xml", kStakeLayout);
        provider.setRootPath(tree.path("skins/table/base"));
        loader.loadDocument(tree.path("skins/table/base/res.xml"));
        dialog.createTopLevelForm(nullptr);
        Poker::CStringsBundle::instance().withBundle([](Poker::CStringBundle& bundle) {
            const char* const texts[][2] = {
                {"dlg.table.btn-change-cash-min", "Min %1"},       {"dlg.table.btn-change-cash-bank", "Pot %1"},
                {"dlg.table.btn-change-cash-allin", "All-in %1"},  {"dlg.table.btn-change-cash-bb", "%1 BB %2"},
                {"dlg.table.btn-change-cash-ante", "%1 ante %2"},  {"dlg.table.btn-change-cash-13", "1/3 %1"},
                {"dlg.table.btn-change-cash-12", "1/2 %1"},        {"dlg.table.btn-change-cash-23", "2/3 %1"},
                {"dlg.table.btn-change-cash-34", "3/4 %1"},        {"dlg.table.btn-change-cash-percent", "%1%% %2"},
                {"dlg.table.cashlabel", "Chips"},                  {"dlg.table.cashlabel-bb", "BB"},
            };
            for (const auto& t : texts) bundle.setString(CStringUtf8(t[0]), CStringUtf8(t[1]));
        });
    }
    ~CStakeTable() { dialog.destroy(); }

    void play(const CDecisionFacts& f) { helper.setDrawingState(std::make_shared<Poker::CClientGameState>(decision(f))); }
    void presets(int button, const char* pre, const char* post, std::int32_t percent = 0, double bb = 0) {
        auto& p = options.getChangeCashButtons();
        p.m_buttons[button].m_preFlopKey = pre;
        p.m_buttons[button].m_postFlopKey = post;
        p.m_percents[button] = percent;
        p.m_bbValues[button] = bb;
    }

    dlgtest::CModel m;
    skintest::CContentTree tree;
    Poker::gui::CResFSDataProvider provider;
    Poker::gui::CResLoader loader{&provider, nullptr};
    dlgtest::CWidgetTestDialog dialog;
    Poker::gui::CGameDataHelper helper;
    Poker::gui::CGameOptionsHolder options;
};

}  // namespace staketest
