// The panels that slide over the table window and the mini-games window:
// which click opens, shows or closes which panel, the hit test of the
// pointer handling, and the mini games behind a log-in.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client_cpp/forms/table/TableCommonSupport.h"

namespace childpanels {

using Poker::forms::ITableDialogCommon;
using Poker::scl::CPoint;
using Poker::scl::CPosition;
using tabletest::CCommonWindow;
using tabletest::tableInfo;
using tvl::base::CStringUtf8;
using Kind = ITableDialogCommon::EChildPanel;

// A panel that exists only as an object; the window's view of it is kept by
// the test window.
class CFakePanel : public Poker::gui::IPokerPanel {
public:
    CStringUtf8 getFormNodeName() const override { return "/fake-panel"; }
};

struct CPanelView {
    bool shown = false;
    bool animating = false;
    CPosition frame;
    CPosition moving;
    std::vector<std::string> calls;
};

class CPanelWindow : public CCommonWindow {
public:
    using CCommonWindow::CCommonWindow;
    Poker::gui::IPokerPanel* makeChildPanel(Kind kind) override {
        made.push_back(kind);
        if (!buildable) return nullptr;
        panels.push_back(std::make_unique<CFakePanel>());
        return panels.back().get();
    }
    Poker::gui::IPokerPanel* hostChildPanel(const std::function<Poker::gui::IPokerPanel*()>& factory) override {
        return factory();
    }
    bool isChildPanelShown(Poker::gui::IPokerPanel& p) override { return views[&p].shown; }
    bool isChildPanelAnimating(Poker::gui::IPokerPanel& p) override { return views[&p].animating; }
    void showChildPanel(Poker::gui::IPokerPanel& p) override {
        views[&p].calls.push_back("show");
        views[&p].shown = true;
    }
    void closeChildPanel(Poker::gui::IPokerPanel& p) override {
        views[&p].calls.push_back("close");
        views[&p].shown = false;
    }
    CPosition childPanelFrame(Poker::gui::IPokerPanel& p) override { return views[&p].frame; }
    CPosition childPanelAnimationRect(Poker::gui::IPokerPanel& p) override { return views[&p].moving; }
    bool isLoggedIn() override { return loggedIn; }
    void askForLogIn(const std::function<void(int, bool)>& done) override { logIns.push_back(done); }
    Poker::gui::IPokerDialog* openMiniGamesWindow(std::int32_t moneyType) override {
        miniGameMoney.push_back(moneyType);
        return miniGamesOpen ? miniGames : nullptr;
    }
    void closeMiniGamesWindow(Poker::gui::IPokerDialog* w) override { miniGamesClosed.push_back(w); }
    void updateMiniGamesButtons() override { ++miniGamesButtonsUpdated; }

    bool buildable = true;
    std::vector<Kind> made;
    std::vector<std::unique_ptr<CFakePanel>> panels;
    std::map<Poker::gui::IPokerPanel*, CPanelView> views;
    bool loggedIn = true;
    std::vector<std::function<void(int, bool)>> logIns;
    std::vector<std::int32_t> miniGameMoney;
    bool miniGamesOpen = true;
    Poker::gui::IPokerDialog* miniGames = nullptr;
    std::vector<Poker::gui::IPokerDialog*> miniGamesClosed;
    int miniGamesButtonsUpdated = 0;
};

TEST(ChildPanels, TheResultsButtonOpensClosesAndReopensItsPanel) {
    dlgtest::CModel m;
    CPanelWindow w(m.model.get(), m.pump.get(), tableInfo(95));
    w.showRealTimeResultsPanel();
    ASSERT_EQ(1u, w.panels.size());
    Poker::gui::IPokerPanel* first = w.panels[0].get();
    EXPECT_EQ(first, w.findChildPanel(Kind::realTimeResults));
    w.showRealTimeResultsPanel();
    w.views[first].animating = true;
    w.views[first].shown = true;
    w.showRealTimeResultsPanel();  // shown but still moving: shown again, not closed
    EXPECT_EQ((std::vector<std::string>{"show", "close", "show"}), w.views[first].calls);

    // Closed and forgotten by the window: the next click makes a new one.
    w.forgetChildPanel(first);
    w.showRealTimeResultsPanel();
    ASSERT_EQ(2u, w.panels.size());
    EXPECT_EQ(w.panels[1].get(), w.findChildPanel(Kind::realTimeResults));

    // The waiting list is a panel of its own kind, kept in front.
    w.showWaitingListPanel();
    ASSERT_EQ(3u, w.panels.size());
    EXPECT_EQ(Kind::waitingList, w.m_childPanelList.front().kind);
    EXPECT_EQ((std::vector<Kind>{Kind::realTimeResults, Kind::realTimeResults, Kind::waitingList}), w.made);

    // A panel that cannot be built leaves the list as it was.
    CPanelWindow none(m.model.get(), m.pump.get(), tableInfo(96));
    none.buildable = false;
    none.tableInfoButtonClicked();
    EXPECT_TRUE(none.m_childPanelList.empty());
}

TEST(ChildPanels, TheTableInformationButtonClosesItsPanelEvenWhenHidden) {
    dlgtest::CModel m;
    CPanelWindow w(m.model.get(), m.pump.get(), tableInfo(95));
    w.tableInfoButtonClicked();
    ASSERT_EQ(1u, w.panels.size());
    Poker::gui::IPokerPanel* panel = w.panels[0].get();
    w.views[panel].shown = false;
    w.tableInfoButtonClicked();
    w.tableInfoButtonClicked();
    EXPECT_EQ((std::vector<std::string>{"show", "close", "close"}), w.views[panel].calls);
    EXPECT_EQ(1u, w.panels.size()) << "no second panel while one is in the list";
}

TEST(ChildPanels, HitTest) {
    dlgtest::CModel m;
    CPanelWindow w(m.model.get(), m.pump.get(), tableInfo(95));
    EXPECT_FALSE(w.hitTestChildPanels(CPoint(0, 0), true)) << "no panels";
    w.showRealTimeResultsPanel();
    Poker::gui::IPokerPanel* panel = w.panels[0].get();
    w.views[panel].frame = CPosition(100, 100, 50, 40);
    w.views[panel].moving = CPosition(300, 100, 50, 40);
    w.setPressPoint(CPoint(120, 120));
    struct Case {
        const char* label;
        bool shown;
        bool animating;
        CPoint point;
        bool alsoPress;
        bool hit;
    } const cases[] = {
        {"inside the frame", true, false, {100, 100}, false, true},
        {"right edge is outside", true, false, {150, 120}, false, false},
        {"bottom edge is outside", true, false, {120, 140}, false, false},
        {"the press point inside", true, false, {10, 10}, true, true},
        {"the press point not asked", true, false, {10, 10}, false, false},
        {"over the animation while it runs", true, true, {310, 110}, false, true},
        {"over the animation when still", true, false, {310, 110}, false, false},
        {"a hidden panel", false, false, {120, 120}, true, false},
    };
    for (const Case& c : cases) {
        w.views[panel].shown = c.shown;
        w.views[panel].animating = c.animating;
        EXPECT_EQ(c.hit, w.hitTestChildPanels(c.point, c.alsoPress)) << c.label;
    }
}

TEST(ChildPanels, TheMiniGamesOpenAfterALogInAndCloseOnHide) {
    dlgtest::CModel m;
    CCommonWindow other(m.model.get(), m.pump.get(), tableInfo(97));
    Poker::CTableInfo table = tableInfo(95);
    table.MT = 'R';
    CPanelWindow w(m.model.get(), m.pump.get(), table);
    w.alive = true;
    w.miniGames = &other;
    w.loggedIn = false;
    w.showHideMiniGamesButtonClicked(11771);
    ASSERT_EQ(1u, w.logIns.size());
    EXPECT_TRUE(w.miniGameMoney.empty()) << "not before the log-in";
    w.logIns[0](6, false);
    EXPECT_FALSE(w.pokerDialog()->hasPendingCallback()) << "a cancelled log-in opens nothing";

    w.showHideMiniGamesButtonClicked(11771);
    w.logIns[1](1, false);
    ASSERT_TRUE(w.pokerDialog()->hasPendingCallback());
    w.loggedIn = true;
    w.pokerDialog()->runPendingCallback();
    EXPECT_EQ(std::vector<std::int32_t>{'R'}, w.miniGameMoney) << "the table's money";
    EXPECT_EQ(&other, w.m_miniGamesWindow);
    EXPECT_EQ(1, w.miniGamesButtonsUpdated);

    w.showHideMiniGamesButtonClicked(11772);
    EXPECT_EQ(std::vector<Poker::gui::IPokerDialog*>{&other}, w.miniGamesClosed);
    EXPECT_EQ(nullptr, w.m_miniGamesWindow);
    w.showHideMiniGamesButtonClicked(11772);
    EXPECT_EQ(1u, w.miniGamesClosed.size()) << "nothing left to close";
    EXPECT_EQ(3, w.miniGamesButtonsUpdated);

    // A window that could not be made is not remembered.
    w.miniGamesOpen = false;
    w.showHideMiniGamesButtonClicked(11771);
    EXPECT_EQ(nullptr, w.m_miniGamesWindow);
}

}  // namespace childpanels
