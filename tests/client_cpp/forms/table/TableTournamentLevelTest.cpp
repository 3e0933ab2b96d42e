// The level texts and the countdowns of a tournament table over real
// labels: shown only while the tournament runs a level, the stakes by the
// game's rule, and the countdown that ends first in the shared area.

#include <gtest/gtest.h>

#include "cdm/stores/TournamentsStore.h"
#include "client_cpp/forms/table/TableCommonSupport.h"
#include "client_cpp/forms/table/TableControlsSupport.h"
#include "common/records/TournamentInfoEx.h"

namespace {

using Poker::forms::ITableDialogCommon;
using tabletest::CControlHost;

constexpr std::uint32_t kLevelTable = 50;
constexpr std::uint32_t kLevelTournament = 43;
constexpr std::int64_t kNow = 1800000000;

class CLevelWindow : public tabletest::CCommonWindow {
public:
    using CCommonWindow::CCommonWindow;
    std::int64_t nowSeconds() override { return kNow; }
    void startCommonTimer(int id, unsigned, bool) override { running.insert(id); }
    void stopCommonTimer(int id) override { running.erase(id); }
    std::set<int> running;
};

Poker::scl::IWindow* win(const std::unique_ptr<Poker::scl::IStatic>& label) { return Poker::scl::WIN(label.get()); }
std::string text(const std::unique_ptr<Poker::scl::IStatic>& label) { return win(label)->getText().c_str(); }

struct CLevelArea {
    CLevelArea(dlgtest::CModel& m, std::int32_t gameType = 72)
        : w(m.model.get(), m.pump.get(), [gameType] {
              Poker::CTableInfo t = tabletest::tableInfo(kLevelTable);
              t.tour = kLevelTournament;
              t.GT = gameType;
              return t;
          }()) {
        for (auto* label : {&w.m_stLevelTitle, &w.m_stLevel, &w.m_stCurBlindTitle, &w.m_stCurBlind,
                            &w.m_stNextBlindTitle, &w.m_stNextBlind, &w.m_stLevelTimeTitle, &w.m_stLevelTime,
                            &w.m_stBreakTime, &w.m_stLateRegistrationTime, &w.m_stPlayTime})
            host.label(*label, 11636);
        w.texts = {{"common-string.tournament.blinds-no-ante-fmt", "%1/%2"},
                   {"common-string.tournament.blinds-fmt", "%1/%2 (%3)"},
                   {"common-string.tournament.stakes-ante-only-fmt", "%1 ante %2"},
                   {"dlg.table.break-time-title", "Break in "},
                   {"dlg.table.late-registration-time-title", "Registration ends in %1"},
                   {"dlg.table.play-time-title", "Playing "}};
    }
    CControlHost host;
    CLevelWindow w;
};

void putLevel(dlgtest::CModel& m, std::int32_t state, std::int32_t level, std::uint32_t flags = 0,
              std::int32_t levelTime = 600, std::int32_t breakTime = 0, std::int64_t ante = 0) {
    Poker::CTournamentInfoEx info;
    info.id = kLevelTournament;
    info.state = state;
    info.flags = flags;
    info.numPlayersLeft = 7;
    info.numEntries = 9;
    m.model->tournaments().updateTournamentInfoEx(info);
    Poker::cdm::CTournamentExtraInfo extra;
    extra.level = level;
    extra.currentBlind = 100;
    extra.currentBigBlind = 200;
    extra.currentAnte = ante;
    extra.nextBlind = 150;
    extra.nextBigBlind = 300;
    extra.levelTime = levelTime;
    extra.breakTime = breakTime;
    extra.receivedAt = kNow - 10;
    m.model->tournaments().setTournamentExtraInfo(kLevelTournament, extra);
}

TEST(TournamentLevel, TheTextsShowOnlyWhileALevelRuns) {
    dlgtest::CModel m;
    CLevelArea a(m);
    putLevel(m, 'R', -1);
    a.w.updateTournamentTexts();
    EXPECT_TRUE(win(a.w.m_stCurBlind)->isHidden()) << "before the first level";
    EXPECT_TRUE(win(a.w.m_stLevelTitle)->isHidden());
    EXPECT_EQ(0u, a.w.running.count(ITableDialogCommon::kTimerTournamentTexts));

    putLevel(m, 'R', 2);
    for (auto* label : {&a.w.m_stCurBlind, &a.w.m_stLevelTitle}) win(*label)->show(true);
    a.w.updateTournamentTexts();
    EXPECT_EQ(1u, a.w.running.count(ITableDialogCommon::kTimerTournamentTexts));
    EXPECT_EQ("3", text(a.w.m_stLevel));
    EXPECT_NE(std::string::npos, text(a.w.m_stCurBlind).find('/')) << text(a.w.m_stCurBlind);
    EXPECT_FALSE(win(a.w.m_stCurBlind)->isHidden());

    putLevel(m, 'F', 2);
    a.w.updateTournamentTexts();
    EXPECT_TRUE(win(a.w.m_stCurBlind)->isHidden()) << "a finished tournament";
    EXPECT_EQ(0u, a.w.running.count(ITableDialogCommon::kTimerTournamentTexts));
}

TEST(TournamentLevel, AnAnteOnlyGameShowsItsOneAmountAndTheAnte) {
    dlgtest::CModel m;
    CLevelArea a(m, 75);
    putLevel(m, 'R', 0, 0, 600, 0, 25);
    a.w.updateTournamentTexts();
    EXPECT_NE(std::string::npos, text(a.w.m_stCurBlind).find(" ante ")) << text(a.w.m_stCurBlind);
}

TEST(TournamentLevel, TheCountdownEndingFirstTakesTheSharedArea) {
    dlgtest::CModel m;
    // Late registration (flag 0x2 with late registration allowed) ends with
    // the level; the break clock runs apart. 10 s have passed since both.
    const std::uint32_t late = 0x2 | Poker::CTournamentInfo::FLAG_LATE_REGISTRATION;
    struct Case {
        const char* label;
        std::int32_t levelTime, breakTime;
        bool breakShown, lateShown;
    } const cases[] = {
        {"the break first", 250, 130, true, false},
        {"registration first", 130, 250, false, true},
        {"the break outside five minutes", 130, 400, false, true},
    };
    for (const Case& c : cases) {
        CLevelArea a(m);
        putLevel(m, 'R', 1, late, c.levelTime, c.breakTime);
        a.w.updateTournamentCountdowns();
        EXPECT_EQ(c.breakShown, !win(a.w.m_stBreakTime)->isHidden()) << c.label;
        EXPECT_EQ(c.lateShown, !win(a.w.m_stLateRegistrationTime)->isHidden()) << c.label;
        if (c.breakShown) EXPECT_EQ(0u, text(a.w.m_stBreakTime).find("Break in ")) << c.label;
        if (c.lateShown) EXPECT_EQ(0u, text(a.w.m_stLateRegistrationTime).find("Registration ends in ")) << c.label;
    }
}

TEST(TournamentLevel, ThePlayTimeShowsWhileItsClockRuns) {
    dlgtest::CModel m;
    CLevelArea a(m);
    putLevel(m, 'R', 1);
    a.w.updateTournamentCountdowns();
    EXPECT_TRUE(win(a.w.m_stPlayTime)->isHidden());
    Poker::cdm::CTournamentExtraInfo extra = m.model->tournaments().getTournamentExtraInfo(kLevelTournament);
    extra.playTime = 3600;
    m.model->tournaments().setTournamentExtraInfo(kLevelTournament, extra);
    a.w.updateTournamentCountdowns();
    EXPECT_FALSE(win(a.w.m_stPlayTime)->isHidden());
    EXPECT_EQ(0u, text(a.w.m_stPlayTime).find("Playing ")) << text(a.w.m_stPlayTime);
}

}  // namespace
