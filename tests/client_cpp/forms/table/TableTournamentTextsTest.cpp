// The tournament and wait-list texts of the common table window: the stakes
// rule of a level, the countdown window and texts, and the wait-list label.

#include <gtest/gtest.h>

#include "client_cpp/forms/table/TableCommonSupport.h"
#include "common/records/TablePlayerRecords.h"

using Poker::forms::ITableDialogCommon;
using tabletest::CCommonWindow;

namespace {

constexpr std::uint32_t kTextsTable = 50;

class CTextsWindow : public CCommonWindow {
public:
    using CCommonWindow::CCommonWindow;
    bool isWaitListControlShown(EWaitListControl c) override {
        return c == EWaitListControl::label ? labelShown : c == EWaitListControl::join ? joinShown : leaveShown;
    }
    void setWaitListLabel(const tvl::base::CStringUtf8& text) override { label = text.c_str(); }
    std::uint32_t ownPlayerId() override { return 4242; }
    bool labelShown = true, joinShown = false, leaveShown = true;
    std::string label = "untouched";
};

TEST(TournamentTexts, TheStakesRuleOfALevel) {
    dlgtest::CModel m;
    CCommonWindow w(m.model.get(), m.pump.get(), tabletest::tableInfo(kTextsTable));
    w.texts = {{"common-string.table-stakes-chinese-fmt-ext", "unit %1"},
               {"common-string.tournament.stakes-ante-only-no-ante-fmt", "only %1"},
               {"common-string.tournament.blinds-no-ante-fmt", "%1/%2"},
               {"common-string.tournament.unit-cost-ante-fmt", "unit %1 ante %2"},
               {"common-string.tournament.stakes-ante-only-fmt", "only %1 ante %2"},
               {"common-string.tournament.blinds-fmt", "%1/%2 ante %3"}};
    struct Case {
        std::int32_t gameType;
        char anteType;
        bool ante;
        const char* text;
    } const cases[] = {
        {78, '_', false, "unit U"},         {75, '_', false, "only F"},       {72, '_', false, "S/B"},
        {72, 'D', false, "S/B"},            {70, '_', true, "unit U ante A"}, {75, '_', true, "only F ante A"},
        {72, 'D', true, "only F ante A"},   {72, '_', true, "S/B ante A"},
    };
    for (const Case& c : cases) {
        ITableDialogCommon::SLevelStakes level;
        level.gameType = c.gameType;
        level.anteType = c.anteType;
        level.hasAnte = c.ante;
        level.unit = "U";
        level.first = "F";
        level.smallBlind = "S";
        level.bigBlind = "B";
        level.ante = "A";
        EXPECT_EQ(std::string(c.text), w.levelStakesText(level).c_str()) << c.gameType << " " << c.ante;
    }
}

TEST(TournamentTexts, CountdownsShowInTheirLastFiveMinutesAndTheEarliestWins) {
    struct Case {
        std::int64_t left, a, b;
        bool shown;
    } const cases[] = {
        {0, 0, 0, false},   {1, 0, 0, true},     {300, 0, 0, true},   {301, 0, 0, false},
        {120, 200, 0, true}, {120, 100, 0, false}, {120, 0, 120, true}, {-5, 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shown, ITableDialogCommon::isCountdownShown(c.left, c.a, c.b)) << c.left << " " << c.a << " " << c.b;
    EXPECT_EQ(std::string("Break in 4:00"), ITableDialogCommon::countdownText("Break in %1", "4:00").c_str());
    EXPECT_EQ(std::string("Break: 4:00"), ITableDialogCommon::countdownText("Break: ", "4:00").c_str());
}

TEST(TournamentTexts, TheWaitListLabel) {
    dlgtest::CModel m;
    std::vector<Poker::CTablePlayerInfo> list(5);
    for (std::size_t i = 0; i < list.size(); ++i) list[i].playerId = static_cast<std::uint32_t>(100 + i);
    list[2].playerId = 4242;
    m.model->tables().setTableWaitList(kTextsTable, list);

    CTextsWindow w(m.model.get(), m.pump.get(), tabletest::tableInfo(kTextsTable));
    w.texts["dlg.table.waitlist"] = "You are %1 of %2";
    w.texts["dlg.table.waitlist-join"] = "Join as %1";
    w.updateWaitListState();
    EXPECT_EQ("You are 3 of 5", w.label);

    w.leaveShown = false;
    w.updateWaitListState();
    EXPECT_EQ("", w.label);

    list[2].playerId = 999;
    m.model->tables().setTableWaitList(kTextsTable, list);
    w.joinShown = true;
    w.updateWaitListState();
    EXPECT_EQ("Join as 6", w.label);

    w.texts.erase("dlg.table.waitlist-join");
    w.updateWaitListState();
    EXPECT_EQ("", w.label);

    w.labelShown = false;
    w.label = "untouched";
    w.updateWaitListState();
    EXPECT_EQ("untouched", w.label) << "a hidden label is left alone";
}

}  // namespace
