// The tournament side of the common table window: the rebuy prompt and the
// blind levels completed from the table record.

#include <gtest/gtest.h>

#include "client_cpp/forms/table/TableCommonSupport.h"
#include "gui/table/GameDataHelperBase.h"

using tabletest::CCommonWindow;

namespace {

constexpr std::uint32_t kRebuyTable = 50;

class CRebuyWindow : public CCommonWindow {
public:
    using CCommonWindow::CCommonWindow;
    bool isRebuyAllowed() override { return rebuyAllowed; }
    bool isAutoRebuyChecked() override { return autoRebuy; }
    char blindStructureLetter() override { return structure; }
    bool rebuyAllowed = true;
    bool autoRebuy = false;
    char structure = '_';
};

Poker::CTableInfo tournamentTable() {
    Poker::CTableInfo t = tabletest::tableInfo(kRebuyTable);
    t.tour = 31;
    t.blindsSmall = 10;
    t.blindsBig = 20;
    t.ante = 2;
    return t;
}

TEST(RebuyPrompt, FiresOnceWhenTheChipsAreGone) {
    dlgtest::CModel m;
    struct Case {
        const char* label;
        std::int64_t stack, bet;
        std::uint32_t status;
        bool allowed, autoRebuy, sitOut;
        bool fires;
    } const cases[] = {
        {"no chips", 0, 0, 0, true, false, false, true},
        {"chips in front", 0, 5, 0, true, false, false, false},
        {"a stack", 100, 0, 0, true, false, false, false},
        {"no rebuy allowed", 0, 0, 0, false, false, false, false},
        {"auto rebuy on", 0, 0, 0, true, true, false, false},
        {"away", 0, 0, Poker::SEAT_AWAY, true, false, false, false},
        {"sitting out next hand", 0, 0, 0, true, false, true, false},
    };
    for (const Case& c : cases) {
        CRebuyWindow w(m.model.get(), m.pump.get(), tournamentTable());
        w.alive = true;
        w.rebuyAllowed = c.allowed;
        w.autoRebuy = c.autoRebuy;
        w.m_sitOutNextHand = c.sitOut;
        Poker::CClientGameState s = tabletest::stateWith(kRebuyTable, {{777, 0}, {4242, c.status}}, 1);
        s.seats[1].stack = c.stack;
        s.seats[1].bet = c.bet;
        w.setState(s);
        w.checkRebuyPrompt();
        EXPECT_EQ(c.fires ? std::vector<bool>{true} : std::vector<bool>{}, w.attention) << c.label;
        EXPECT_EQ(!c.fires, w.m_rebuyPromptArmed) << c.label;
        w.checkRebuyPrompt();
        EXPECT_EQ(c.fires ? 1u : 0u, w.attention.size()) << c.label << ": once until re-armed";
    }
}

TEST(TournamentBlinds, MissingLevelsComeFromTheTable) {
    dlgtest::CModel m;
    struct Case {
        const char* label;
        std::int32_t gameType;
        char structure;
        Poker::gui::CTournamentLevelState before;
        std::int64_t small, big, nextSmall, nextBig, ante;
    } cases[] = {
        {"nothing known", 72, '_', {}, 10, 20, 10, 20, 0},
        {"complete levels stay", 72, '_', {}, 50, 100, 75, 150, 0},
        {"a missing big blind", 72, '_', {}, 50, 20, 50, 20, 0},
        {"a game without blinds", 65, '_', {}, 0, 0, 0, 0, 0},
        {"a fixed structure", 72, 'D', {}, 0, 0, 0, 0, 0},
        {"an unknown ante", 65, '_', {}, 0, 0, 0, 0, 2},
    };
    cases[1].before.currentBlind = 50;
    cases[1].before.currentBigBlind = 100;
    cases[1].before.nextBlind = 75;
    cases[1].before.nextBigBlind = 150;
    cases[2].before.currentBlind = 50;
    cases[5].before.currentAnte = -1;
    for (const Case& c : cases) {
        Poker::CTableInfo table = tournamentTable();
        table.GT = c.gameType;
        CRebuyWindow w(m.model.get(), m.pump.get(), table);
        w.structure = c.structure;
        Poker::gui::CTournamentLevelState& level = w.gameDataHelper()->m_tournamentLevelState;
        level = c.before;
        w.updateTournamentBlinds(false);
        EXPECT_EQ(c.small, level.currentBlind) << c.label;
        EXPECT_EQ(c.big, level.currentBigBlind) << c.label;
        EXPECT_EQ(c.nextSmall, level.nextBlind) << c.label;
        EXPECT_EQ(c.nextBig, level.nextBigBlind) << c.label;
        EXPECT_EQ(c.ante, level.currentAnte) << c.label;
    }
}

}  // namespace
