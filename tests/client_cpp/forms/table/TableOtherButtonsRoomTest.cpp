// The other table buttons and money items of the common table window, read
// back from what the test room received: going away, rebuys with their
// questions and refusals, adding money, the club table's resume and the
// rabbit hunt.

#include <gtest/gtest.h>

#include "client_cpp/forms/table/TableCommonRoom.h"
#include "client_cpp/forms/table/TableControlsSupport.h"

namespace {

using Poker::forms::ITableDialogCommon;
using tabletest::CControlHost;
using tabletest::stateWith;
using tabletest::tableInfo;
using ButtonsRoom = tabletest::CCommonRoomTest;

class CButtonsWindow : public tabletest::CCommonWindow {
public:
    using CCommonWindow::CCommonWindow;
    void showTableWarning(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& caption) override {
        warnings.push_back(std::string(text.c_str()) + " | " + caption.c_str());
    }
    bool isRebuyAvailableNow() override { return rebuy; }
    bool isDoubleRebuyAvailableNow() override { return rebuy2x; }
    Poker::gui::IPokerDialog* createAddMoneyDialog() override {
        ++addMoneyDialogs;
        return nullptr;
    }
    std::vector<std::string> warnings;
    bool rebuy = false;
    bool rebuy2x = false;
    int addMoneyDialogs = 0;
};

using SentNames = std::vector<std::string>;

TEST_F(ButtonsRoom, GoingAwaySendsTheRequestOfTheTableAndEntry) {
    CButtonsWindow w(model.get(), pump.get(), tableInfo(kTable));
    w.sendSitOutCommand();
    const auto away = next("GoToAway");
    ASSERT_TRUE(away);
    EXPECT_EQ(kTable, u32(*away, "tableId"));
    EXPECT_EQ(0u, u32(*away, "playerEntryIdx"));
}

TEST_F(ButtonsRoom, RebuysAskFirstAndAreRefusedWhenNotAllowed) {
    Poker::CTableInfo table = tableInfo(kTable);
    table.tour = 77;
    CButtonsWindow w(model.get(), pump.get(), table);
    w.alive = true;
    w.texts = {{"confirmation-message.tournament.rebuy", "Rebuy?"},
               {"error-message.table.maynot-make-rebuy", "No rebuy now"}};

    w.rebuyMenuItemClicked();
    w.rebuy2xMenuItemClicked();
    EXPECT_EQ((std::vector<std::string>{"No rebuy now | Table 50", "No rebuy now | Table 50"}), w.warnings)
        << "the double rebuy falls back to the rebuy's texts";
    EXPECT_TRUE(w.questions.empty());

    w.rebuy = true;
    w.rebuy2x = true;
    struct Case {
        void (ITableDialogCommon::*item)();
        int type;
    } const cases[] = {{&ITableDialogCommon::rebuyMenuItemClicked, 'R'},
                       {&ITableDialogCommon::rebuy2xMenuItemClicked, '2'}};
    for (const Case& c : cases) {
        w.questions.clear();
        w.m_rebuyPromptArmed = true;
        (w.*c.item)();
        ASSERT_EQ(1u, w.questions.size());
        EXPECT_EQ("Rebuy?", w.questions[0].text);
        w.questions[0].answer(2);
        EXPECT_EQ(SentNames{}, sentSinceLastLook()) << "declined";
        EXPECT_TRUE(w.m_rebuyPromptArmed);
        w.questions[0].answer(5);
        const auto rebuy = next("RebuyRequest");
        ASSERT_TRUE(rebuy) << c.type;
        EXPECT_EQ(c.type, i32(*rebuy, "type"));
        EXPECT_EQ(77u, u32(*rebuy, "tournamentId"));
        EXPECT_FALSE(w.m_rebuyPromptArmed) << "the prompt is not needed any more";
    }
}

TEST_F(ButtonsRoom, AddingMoneyOpensTheDialogOnlyWhenAllowed) {
    CButtonsWindow w(model.get(), pump.get(), tableInfo(kTable));
    w.texts["error-message.table.maynot-get-money-out"] = "Not now";
    w.setState(stateWith(kTable, {{kPlayerId, 0}, {0, 0}}));
    w.addMoneyButtonClicked();
    EXPECT_EQ(std::vector<std::string>{"Not now | Table 50"}, w.warnings) << "not seated";
    w.setState(stateWith(kTable, {{kPlayerId, 0}, {0, 0}}, 0));
    w.addMoneyButtonClicked();
    EXPECT_EQ(1, w.addMoneyDialogs);
    EXPECT_FALSE(w.m_seatCashDialogOpen) << "no dialog came, nothing is open";
    EXPECT_FALSE(w.m_sittingDown);
}

TEST_F(ButtonsRoom, TheClubTableResumeAndTheRabbitHunt) {
    CControlHost host;
    Poker::CTableInfo table = tableInfo(kTable);
    table.club = 313;
    CButtonsWindow w(model.get(), pump.get(), table);
    w.resumeClubTableButtonClicked();
    const auto resume = next("resumeClubTableByOwner");
    ASSERT_TRUE(resume);
    EXPECT_EQ(313u, u32(*resume, "clubId"));
    EXPECT_EQ(kTable, u32(*resume, "tableId"));

    host.button(w.m_btnRabbitHunting, 11790, static_cast<Poker::scl::IButtonEvents*>(&w));
    w.rabbitHuntingButtonClicked();
    const auto rabbit = next("ActivateRabbitHunting");
    ASSERT_TRUE(rabbit);
    EXPECT_EQ(0u, u32(*rabbit, "productId"));
    EXPECT_TRUE(Poker::scl::WIN(w.m_btnRabbitHunting.get())->isHidden());
    EXPECT_TRUE(w.m_rabbitHuntingRequested);
}

TEST_F(ButtonsRoom, ASideTabButtonChoosesItsTabOnce) {
    CControlHost host;
    CButtonsWindow w(model.get(), pump.get(), tableInfo(kTable));
    auto* sink = static_cast<Poker::scl::IButtonEvents*>(&w);
    host.button(w.m_btnTabChat, ITableDialogCommon::kTabChat, sink);
    host.button(w.m_btnTabNotes, ITableDialogCommon::kTabNotes, sink);
    w.m_tabButtons.add(w.m_btnTabChat.get(), w.m_btnTabNotes.get(), nullptr);
    host.richEdit(w.m_reNotes, 11759, &w);
    Poker::scl::WIN(w.m_reNotes.get())->show(false);
    w.sideTabButtonPushed(w.m_btnTabNotes.get());
    EXPECT_EQ(ITableDialogCommon::kTabNotes, w.m_tabButtons.pushedButtonDlgCtlId());
    EXPECT_FALSE(Poker::scl::WIN(w.m_reNotes.get())->isHidden());
    w.notImplementedButtonClicked();
    EXPECT_EQ(std::vector<std::string>{"Not implmented yet! | tarvoline"}, w.warnings);
}

}  // namespace
