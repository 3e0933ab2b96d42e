// The rebuy, add-on and prize-sharing controls of a tournament table and
// the anti-bot question's count of attempts, over real widget controls.

#include <gtest/gtest.h>

#include <ctime>

#include "cdm/stores/TournamentsStore.h"
#include "client_cpp/forms/table/TableCommonSupport.h"
#include "client_cpp/forms/table/TableControlsSupport.h"
#include "common/records/TournamentInfoEx.h"
#include "gui/table/GameDataHelperBase.h"

namespace {

using Poker::forms::ITableDialogCommon;
using tabletest::CControlHost;

constexpr std::uint32_t kInfoTable = 50;
constexpr std::uint32_t kInfoTournament = 41;
constexpr std::uint32_t kInfoPlayer = 4242;

class CRebuyInfoWindow : public tabletest::CCommonWindow {
public:
    using CCommonWindow::CCommonWindow;
    bool isLoggedIn() override { return true; }
    void startCommonTimer(int id, unsigned ms, bool repeat) override {
        started.push_back(id);
        EXPECT_EQ(ITableDialogCommon::kRebuyInfoTimerMs, ms);
        EXPECT_TRUE(repeat);
    }
    void stopCommonTimer(int id) override { stopped.push_back(id); }
    bool isSharePrizeOffered() override { return shareOffered; }
    char tournamentTypeLetter() override { return typeLetter; }
    int runAntiBotCodeDialog(std::uint32_t attempt) override {
        attempts.push_back(attempt);
        return answer;
    }
    void setAntiBotBlocked() override { ++blocked; }
    std::vector<int> started;
    std::vector<int> stopped;
    bool shareOffered = true;
    char typeLetter = 'S';
    std::vector<std::uint32_t> attempts;
    int answer = 1;
    int blocked = 0;
};

Poker::CTableInfo infoTable() {
    Poker::CTableInfo t = tabletest::tableInfo(kInfoTable);
    t.tour = kInfoTournament;
    return t;
}

void putTournament(dlgtest::CModel& m, std::uint32_t flags, std::uint32_t limit, std::int32_t state) {
    Poker::CTournamentInfoEx info;
    info.id = kInfoTournament;
    info.flags = flags;
    info.numRebuyAllowed = limit;
    info.state = state;
    info.guaranteedPrize = 1500;
    info.MT = 'T';
    m.model->tournaments().updateTournamentInfoEx(info);
}

void putEntry(dlgtest::CModel& m, std::uint32_t rebuysLeft, std::int32_t secondsLeft) {
    Poker::cdm::CPlayerInTournamentStatus status;
    status.tournamentId = kInfoTournament;
    status.isRebuyPeriodActive = true;
    status.rebuyAllowedPersonal = true;
    status.isAddonPeriodActive = true;
    status.addonAllowedPersonal = true;
    status.numberOfRebuyAllowed = rebuysLeft;
    status.secondsToRebuyPeriodEnd = secondsLeft;
    status.receivedAt = std::time(nullptr);
    m.model->tournaments().setPlayerInTournamentStatus(kInfoTournament, 0, status);
}

// The window seated at a tournament table with every rebuy control.
struct CRebuyArea {
    explicit CRebuyArea(dlgtest::CModel& m) : w(m.model.get(), m.pump.get(), infoTable()) {
        w.setState(tabletest::stateWith(kInfoTable, {{777, 0}, {kInfoPlayer, 0}, {0, 0}}, 1));
        host.label(w.m_lblRebuyNumberTitle, 11665);
        host.label(w.m_lblRebuyNumber, 11666);
        host.box(w.m_chkAutoRebuy, 11660, &w);
        host.box(w.m_chkAutoRebuy2x, 11661, &w);
        host.label(w.m_lblRebuyTimerTitle, 11663);
        host.label(w.m_lblRebuyTimer, 11664);
        host.box(w.m_chkAutoAddon, 11662, &w);
        hideAll();
    }
    Poker::scl::IWindow* win(Poker::scl::IWindow* control) { return control; }
    std::vector<Poker::scl::IWindow*> all() {
        return {Poker::scl::WIN(w.m_lblRebuyNumberTitle.get()), Poker::scl::WIN(w.m_lblRebuyNumber.get()),
                Poker::scl::WIN(w.m_chkAutoRebuy.get()),        Poker::scl::WIN(w.m_chkAutoRebuy2x.get()),
                Poker::scl::WIN(w.m_lblRebuyTimerTitle.get()),  Poker::scl::WIN(w.m_lblRebuyTimer.get()),
                Poker::scl::WIN(w.m_chkAutoAddon.get())};
    }
    void hideAll() {
        for (Poker::scl::IWindow* c : all()) c->show(false);
    }
    // Which of the seven show, as 0 and 1 in their order.
    std::string shown() {
        std::string out;
        for (Poker::scl::IWindow* c : all()) out += c->isHidden() ? '0' : '1';
        return out;
    }
    CControlHost host;
    CRebuyInfoWindow w;
};

TEST(RebuyInfo, TheControlsFollowTheEntry) {
    dlgtest::CModel m;
    struct Case {
        const char* label;
        std::uint32_t flags, limit, left;
        std::int32_t seconds;
        const char* shown;  // number title, number, auto, auto 2x, timer title, timer, add-on
        const char* number;
    } const cases[] = {
        {"two rebuys left of a limit", 0x10 | 0x20, 3, 2, 300, "1111110", "2"},
        {"one rebuy left", 0x10 | 0x20, 3, 1, 300, "1110110", "1"},
        {"no limit", 0x10 | 0x20, 0, 1, 300, "1111110", "Unlimited"},
        // The time left counts down from the status's arrival: the cases above
        // five minutes keep a margin for a slow machine.
        {"more than five minutes left", 0x10, 3, 2, 360, "1110000", "2"},
        {"with an add-on", 0x10 | 0x40, 3, 2, 360, "1110001", "2"},
    };
    for (const Case& c : cases) {
        CRebuyArea a(m);
        a.w.texts["dlg.tournament-lobby.lbl-rebuy-number-value"] = "Unlimited";
        putTournament(m, c.flags, c.limit, 'R');
        putEntry(m, c.left, c.seconds);
        a.w.updateRebuyInfo();
        EXPECT_EQ(std::string(c.shown), a.shown()) << c.label;
        EXPECT_EQ(std::string(c.number), Poker::scl::WIN(a.w.m_lblRebuyNumber.get())->getText().c_str()) << c.label;
    }

    // A tournament without rebuys leaves every control as it is.
    CRebuyArea a(m);
    putTournament(m, 0x20 | 0x40, 3, 'R');
    Poker::scl::WIN(a.w.m_chkAutoAddon.get())->show(true);
    a.w.updateRebuyInfo();
    EXPECT_EQ("0000001", a.shown());
    EXPECT_TRUE(a.w.started.empty());
}

TEST(RebuyInfo, TheRefreshTimerRunsWhileTheTournamentRuns) {
    dlgtest::CModel m;
    CRebuyArea a(m);
    putEntry(m, 2, 600);
    putTournament(m, 0x10, 3, 'R');
    a.w.updateRebuyInfo();
    a.w.updateRebuyInfo();
    EXPECT_EQ(std::vector<int>{ITableDialogCommon::kTimerRebuyInfo}, a.w.started) << "started once";
    EXPECT_TRUE(a.w.m_rebuyTimerRunning);
    putTournament(m, 0x10, 3, 'F');
    a.w.updateRebuyInfo();
    EXPECT_FALSE(a.w.m_rebuyTimerRunning);
}

TEST(RebuyInfo, RebuyControlsGiveWayToTheLateRegistrationLabel) {
    dlgtest::CModel m;
    CRebuyArea a(m);
    // The label (as wide as its text) covers the auto-rebuy box only.
    a.host.labelOver(a.w.m_stLateRegistrationTime, 11670, 2, 1);
    putTournament(m, 0x10 | 0x20, 0, 'R');
    putEntry(m, 2, 120);
    a.w.updateRebuyInfo();
    EXPECT_EQ("1101110", a.shown());
    Poker::scl::WIN(a.w.m_stLateRegistrationTime.get())->show(false);
    a.w.updateRebuyInfo();
    EXPECT_EQ("1111110", a.shown()) << "a hidden label takes no place";
}

TEST(RebuyInfo, TheReadyToSharePrizeCount) {
    dlgtest::CModel m;
    CControlHost host;
    CRebuyInfoWindow w(m.model.get(), m.pump.get(), infoTable());
    putTournament(m, 0, 0, 'R');
    host.box(w.m_chkSharePrize, 11711, &w);
    host.label(w.m_lblReadyToSharePrize, 11715);
    host.label(w.m_lblSharePrize, 11713);
    w.texts["dlg.table.stat-ready-to-share-prize"] = "%1 of %2 ready";
    const std::uint32_t ready = ITableDialogCommon::kSeatFlagReadyToShare;
    w.setState(tabletest::stateWith(kInfoTable, {{777, ready}, {0, 0}, {kInfoPlayer, ready}, {778, 0}}, 2));
    w.refreshSharePrizeControls();
    EXPECT_EQ(std::string("2 of 3 ready"), Poker::scl::WIN(w.m_lblReadyToSharePrize.get())->getText().c_str());
    EXPECT_FALSE(Poker::scl::WIN(w.m_chkSharePrize.get())->isHidden());
    EXPECT_NE(std::string(), Poker::scl::WIN(w.m_lblSharePrize.get())->getText().c_str());

    w.shareOffered = false;
    w.refreshSharePrizeControls();
    EXPECT_TRUE(Poker::scl::WIN(w.m_chkSharePrize.get())->isHidden());
    EXPECT_EQ(std::string(), Poker::scl::WIN(w.m_lblReadyToSharePrize.get())->getText().c_str());
    EXPECT_EQ(std::string(), Poker::scl::WIN(w.m_lblSharePrize.get())->getText().c_str());
}

TEST(AntiBotQuestion, AttemptsRunOutOrEndWithTheBlock) {
    dlgtest::CModel m;
    CRebuyInfoWindow w(m.model.get(), m.pump.get(), infoTable());
    EXPECT_EQ(3u, w.m_antiBotAttemptsLeft);
    EXPECT_NE(0, w.m_antiBotCheckTime) << "the first interval starts with the window";
    for (std::uint32_t left : {3u, 2u, 1u}) {
        w.showAntiBotCodeDialog(w.m_antiBotAttemptsLeft);
        EXPECT_EQ(left - 1, w.m_antiBotAttemptsLeft);
        EXPECT_EQ(0, w.m_antiBotCheckTime);
    }
    EXPECT_EQ((std::vector<std::uint32_t>{0, 1, 2}), w.attempts) << "the attempt numbers";

    CRebuyInfoWindow giveUp(m.model.get(), m.pump.get(), infoTable());
    giveUp.answer = 5;
    giveUp.showAntiBotCodeDialog(3);
    EXPECT_EQ(0u, giveUp.m_antiBotAttemptsLeft);
    EXPECT_EQ(1, giveUp.blocked);
}

TEST(AddonPrompt, FiresOnceWhenTheCountdownRunsOut) {
    dlgtest::CModel m;
    CRebuyInfoWindow w(m.model.get(), m.pump.get(), infoTable());
    w.alive = true;
    w.setState(tabletest::stateWith(kInfoTable, {{777, 0}, {kInfoPlayer, 0}}, 1));
    putTournament(m, 0x10 | 0x40, 0, 'R');
    putEntry(m, 1, 30);
    w.checkAddonPrompt();
    EXPECT_TRUE(w.attention.empty()) << "time is left";
    putEntry(m, 1, 0);
    w.checkAddonPrompt();
    w.checkAddonPrompt();
    EXPECT_EQ(std::vector<bool>{true}, w.attention) << "once, with sound";
    EXPECT_FALSE(w.m_addonPromptArmed);
    w.bindTournamentEntry(0);
    w.checkAddonPrompt();
    EXPECT_EQ(2u, w.attention.size()) << "a bound entry re-arms it";
}

}  // namespace
