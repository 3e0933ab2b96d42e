// The timers of the common table window: which ids it handles alone and which
// the table base sees as well, the report guard and the pop-up timers that
// stop on their first expiry, the time-bank countdown and the play-time
// warning of a time-limited table.

#include <gtest/gtest.h>

#include <tuple>

#include "client_cpp/forms/table/TableCommonSupport.h"
#include "scl/ui/scltimer.h"

using tabletest::CCommonWindow;
using tvl::base::CStringUtf8;

namespace {

constexpr std::uint32_t kTimerTable = 50;

class CTimerWindow : public CCommonWindow {
public:
    using CCommonWindow::CCommonWindow;
    Poker::scl::CTimersHolder* commonTimers() override { return &holder; }
    void startCommonTimer(int id, unsigned ms, bool repeat) override {
        started.emplace_back(id, ms, repeat);
        CCommonWindow::startCommonTimer(id, ms, repeat);
    }
    std::int64_t playTimeRemainingSeconds() override { return remaining; }
    CStringUtf8 playTimeToEndText() override { return "3 min"; }
    void showPopupInfo(const CStringUtf8& text, unsigned ms) override { popups.emplace_back(text.c_str(), ms); }

    // Fires the timer of the id as the window's holder would.
    bool fire(int id) {
        Poker::scl::CTimer* timer = holder.getTimer(id);
        if (timer == nullptr) timer = holder.startTimer(id, 100000, true);
        return onTableTimerFired(timer);
    }
    bool running(int id) { return holder.getTimer(id) != nullptr && holder.getTimer(id)->isActive(); }

    Poker::scl::CTimersHolder holder;
    std::vector<std::tuple<int, unsigned, bool>> started;
    std::vector<std::pair<std::string, unsigned>> popups;
    std::int64_t remaining = 0;
};

TEST(TableTimers, WhichTimersTheTableBaseSeesAsWell) {
    dlgtest::CModel m;
    struct Case {
        int id;
        bool handledHere;
    } const cases[] = {
        {1078, false}, {1079, false}, {1080, false}, {1081, false}, {1082, true},  {1083, true},
        {6354, false}, {9079, true},  {9080, true},  {9081, false}, {9082, false}, {9083, true},
        {9084, false}, {9085, true},  {9094, true},  {9095, false}, {9104, false}, {9105, false},
        {10000, false}, {10001, true}, {10010, true}, {10011, false}, {10080, true},
    };
    for (const Case& c : cases) {
        CTimerWindow w(m.model.get(), m.pump.get(), tabletest::tableInfo(kTimerTable));
        EXPECT_EQ(c.handledHere, w.fire(c.id)) << c.id;
    }
    CTimerWindow w(m.model.get(), m.pump.get(), tabletest::tableInfo(kTimerTable));
    EXPECT_FALSE(w.onTableTimerFired(nullptr));
}

TEST(TableTimers, GuardsAndPopUpsStopOnTheirFirstExpiry) {
    dlgtest::CModel m;
    CTimerWindow w(m.model.get(), m.pump.get(), tabletest::tableInfo(kTimerTable));
    for (int id : {10001, 10007, 10010, 9080, 9083, 9085, 9094, 9095, 9104, 6354, 10080}) {
        w.holder.startTimer(id, 100000, true);
        w.fire(id);
        EXPECT_FALSE(w.running(id)) << id;
    }
    // The tournament texts and the rebuy status tick on.
    for (int id : {9079, 9081}) {
        w.holder.startTimer(id, 100000, true);
        w.fire(id);
        EXPECT_TRUE(w.running(id)) << id;
    }
}

TEST(TableTimers, TheReportGuardOfASeatKeepsItsReportOff) {
    dlgtest::CModel m;
    CTimerWindow w(m.model.get(), m.pump.get(), tabletest::tableInfo(kTimerTable));
    w.startReportCoolDown(3, true);
    EXPECT_TRUE(w.isReportCoolDownRunning(3));
    EXPECT_FALSE(w.isReportCoolDownRunning(2));
    EXPECT_EQ(std::make_tuple(10004, 300000u, true), w.started.back());
    w.fire(10004);
    EXPECT_FALSE(w.isReportCoolDownRunning(3));
}

TEST(TableTimers, TheTimeBankCountdown) {
    dlgtest::CModel m;
    CTimerWindow w(m.model.get(), m.pump.get(), tabletest::tableInfo(kTimerTable));
    w.texts["dlg.table.btn-time-bank-format"] = "Time %1:%2";
    Poker::gui::IActionButton* button = w.addButton({15});
    w.views[button].hidden = false;
    w.m_timeBankButton = button;
    w.setState(tabletest::stateWith(kTimerTable, {{0, 0}, {4242, 0}}, 1));
    w.holder.startTimer(1082, 1000, true);
    EXPECT_FALSE(w.fire(1082)) << "the base sees the timer while the button shows";
    EXPECT_EQ(0u, w.views[button].text.find("Time ")) << w.views[button].text;
    EXPECT_TRUE(w.running(1082));

    w.views[button].hidden = true;
    EXPECT_TRUE(w.fire(1082));
    EXPECT_EQ(nullptr, w.m_timeBankButton);
    EXPECT_FALSE(w.running(1082));
}

TEST(TableTimers, ThePlayTimeWarningComesFiveMinutesBeforeTheEnd) {
    dlgtest::CModel m;
    CTimerWindow w(m.model.get(), m.pump.get(), tabletest::tableInfo(kTimerTable));
    w.texts["info-message.table-duration.until-game-finish"] = "The game ends in %1";

    w.remaining = 600;
    w.fire(1083);
    EXPECT_TRUE(w.popups.empty());
    ASSERT_EQ(1u, w.started.size());
    EXPECT_EQ(std::make_tuple(1083, 300000u, false), w.started[0]);

    w.remaining = 300;
    w.fire(1083);
    ASSERT_EQ(1u, w.popups.size());
    EXPECT_EQ("The game ends in 3 min", w.popups[0].first);
    EXPECT_EQ(3000u, w.popups[0].second);
    EXPECT_EQ(std::make_tuple(1083, 300000u, false), w.started.back()) << "once more, at the end";

    w.remaining = 0;
    const std::size_t starts = w.started.size();
    w.fire(1083);
    EXPECT_EQ(1u, w.popups.size());
    EXPECT_EQ(starts, w.started.size()) << "nothing after the end";
}

}  // namespace
