// The shared check boxes and the away controls of the common table window,
// over real widget controls and a data model logged in to the test room:
// a click on a box is read back as the command the room received.

#include <gtest/gtest.h>

#include <set>

#include "client_cpp/forms/table/TableControlsSupport.h"
#include "client_cpp/forms/table/TableCommonRoom.h"
#include "common/records/TournamentInfo.h"
#include "gui/guipokerdialogsholder.h"

namespace {

using Poker::forms::ITableDialogCommon;
using tabletest::CControlHost;
using tabletest::stateWith;
using tabletest::tableInfo;
using CommonRoom = tabletest::CCommonRoomTest;

constexpr std::uint32_t kBoxTournament = 7;

class CFakeSitOutPanel : public Poker::forms::ITableSitOutPanel {
public:
    explicit CFakeSitOutPanel(int& alive) : m_alive(alive) { ++m_alive; }
    ~CFakeSitOutPanel() override { --m_alive; }
    bool hidesReturnButton() override { return hidesButton; }
    bool isPanelHidden() override { return hidden; }
    void showPanel() override {
        hidden = false;
        ++shows;
    }
    void stackUnder(Poker::scl::IWindow*) override {}
    bool hidesButton = true;
    bool hidden = true;
    int shows = 0;

private:
    int& m_alive;
};

class CBoxWindow : public tabletest::CCommonWindow {
public:
    using CCommonWindow::CCommonWindow;
    void playTableSound(std::uint32_t sound) override { sounds.push_back(sound); }
    int tablesWherePlayerIsAway() override { return awayTables; }
    Poker::forms::ITableSitOutPanel* createSitOutPanel(const Poker::CClientSeat&) override {
        if (!withPanel) return nullptr;
        panel = new CFakeSitOutPanel(panelsAlive);
        return panel;
    }
    std::vector<std::uint32_t> sounds;
    int awayTables = 1;
    bool withPanel = false;
    CFakeSitOutPanel* panel = nullptr;
    int panelsAlive = 0;
};

template <class T>
Poker::scl::IWindow* win(const std::unique_ptr<T>& control) {
    return Poker::scl::WIN(control.get());
}

using BoxNames = std::vector<std::string>;

TEST_F(CommonRoom, EachSharedCheckBoxSendsItsCommand) {
    CControlHost host;
    Poker::CTableInfo table = tableInfo(kTable);
    table.tour = kBoxTournament;
    CBoxWindow w(model.get(), pump.get(), table);
    host.box(w.m_chkSitOutControl, ITableDialogCommon::kSitOutBoxId, &w);
    w.m_chkSitOut = w.m_chkSitOutControl.get();
    host.box(w.m_chkSharePrize, ITableDialogCommon::kSharePrizeBoxId, &w);
    host.box(w.m_chkAutoRebuy, ITableDialogCommon::kAutoRebuyBoxId, &w);
    host.box(w.m_chkAutoRebuy2x, ITableDialogCommon::kAutoRebuy2xBoxId, &w);
    host.box(w.m_chkAutoAddon, ITableDialogCommon::kAutoAddonBoxId, &w);
    host.box(w.m_chkSound, ITableDialogCommon::kSoundBoxId, &w);
    host.box(w.m_chkDealerChat, ITableDialogCommon::kDealerChatBoxId, &w);

    // The player's commands of the table, by real clicks on the boxes.
    struct PlayerCase {
        std::unique_ptr<Poker::scl::ICheckBox>& box;
        int command;
    } const playerCases[] = {
        {w.m_chkSitOutControl, 47}, {w.m_chkSitOutControl, 48}, {w.m_chkSharePrize, 15}, {w.m_chkSharePrize, 16}};
    for (const PlayerCase& c : playerCases) {
        c.box->click();
        const auto sent = next("PlayerCommand");
        ASSERT_TRUE(sent) << c.command;
        EXPECT_EQ(c.command, i32(*sent, "command"));
        EXPECT_EQ(kTable, u32(*sent, "tableId"));
    }

    // The automatic rebuys go to the tournament; one excludes the other and
    // all three boxes wait for the next refresh.
    struct TournamentCase {
        std::unique_ptr<Poker::scl::ICheckBox>& box;
        unsigned command;
    } const tournamentCases[] = {
        {w.m_chkAutoRebuy, 1}, {w.m_chkAutoRebuy2x, 2}, {w.m_chkAutoRebuy2x, 3}, {w.m_chkAutoAddon, 4}};
    for (const TournamentCase& c : tournamentCases) {
        for (auto* box : {&w.m_chkAutoRebuy, &w.m_chkAutoRebuy2x, &w.m_chkAutoAddon}) win(*box)->setEnabled(true);
        c.box->click();
        const auto sent = next("TournamentPlayerCommand");
        ASSERT_TRUE(sent) << c.command;
        EXPECT_EQ(c.command, u32(*sent, "command"));
        EXPECT_EQ(kBoxTournament, u32(*sent, "tournamentId"));
        for (auto* box : {&w.m_chkAutoRebuy, &w.m_chkAutoRebuy2x, &w.m_chkAutoAddon})
            EXPECT_FALSE(win(*box)->isEnabled()) << c.command;
        if (c.command == 2) EXPECT_FALSE(w.m_chkAutoRebuy->isChecked()) << "double rebuy clears the plain one";
    }

    // Sound and dealer chat are the table's own options.
    const bool dealerChatOff = w.isDisableDealerChatMessages();
    w.m_chkDealerChat->click();
    EXPECT_NE(dealerChatOff, w.isDisableDealerChatMessages());
    w.m_chkSound->setChecked(false);
    w.m_chkSound->click();
    EXPECT_TRUE(w.Poker::gui::CGameOptionsHolder::isSound());
    EXPECT_EQ(BoxNames{}, sentSinceLastLook());
}

TEST_F(CommonRoom, PrizeSharingChoicesOnlyAtASpinAndGoTable) {
    CControlHost host;
    Poker::CTableInfo table = tableInfo(kTable);
    table.tour = kBoxTournament;
    CBoxWindow w(model.get(), pump.get(), table);
    host.box(w.m_chkSharedPrizeNone, 11779, &w);
    host.box(w.m_chkSharedPrizeEqual, 11780, &w);
    host.box(w.m_chkSharedPrizeStake, 11781, &w);
    host.box(w.m_chkSharedPrizeIcm, 11782, &w);

    Poker::CTournamentInfo info;
    info.id = kBoxTournament;
    info.TT = 'S';
    model->tournaments().updateTournament(info);
    w.m_chkSharedPrizeEqual->click();
    EXPECT_EQ(BoxNames{}, sentSinceLastLook()) << "not a spin-and-go tournament";

    info.TT = 'P';
    model->tournaments().updateTournament(info);
    struct Case {
        std::unique_ptr<Poker::scl::ICheckBox>& box;
        int command;
    } const cases[] = {{w.m_chkSharedPrizeNone, 44}, {w.m_chkSharedPrizeEqual, 41},
                       {w.m_chkSharedPrizeStake, 42}, {w.m_chkSharedPrizeIcm, 43}};
    for (const Case& c : cases) {
        c.box->setChecked(false);
        c.box->click();
        const auto sent = next("PlayerCommand");
        ASSERT_TRUE(sent) << c.command;
        EXPECT_EQ(c.command, i32(*sent, "command"));
    }
    // A box being cleared sends nothing.
    w.m_chkSharedPrizeIcm->click();
    EXPECT_FALSE(w.m_chkSharedPrizeIcm->isChecked());
    EXPECT_EQ(BoxNames{}, sentSinceLastLook());
}

TEST_F(CommonRoom, TheAwayControlsFollowTheClientSeat) {
    CControlHost host;
    CBoxWindow w(model.get(), pump.get(), tableInfo(kTable));
    host.button(w.m_btnBack, ITableDialogCommon::kBackButtonId, static_cast<Poker::scl::IButtonEvents*>(&w));
    host.button(w.m_btnBackAnywhere, ITableDialogCommon::kBackAnywhereButtonId,
                static_cast<Poker::scl::IButtonEvents*>(&w));
    win(w.m_btnBack)->show(false);
    win(w.m_btnBackAnywhere)->show(false);
    w.setSound(true);
    const auto away = stateWith(kTable, {{kPlayerId, ITableDialogCommon::kSeatFlagAway}, {kOther, 0}}, 0);
    const auto playing = stateWith(kTable, {{kPlayerId, 0}, {kOther, 0}}, 0);

    w.setState(away);
    w.checkAwayControlsVisibility();
    EXPECT_FALSE(win(w.m_btnBack)->isHidden());
    EXPECT_TRUE(win(w.m_btnBackAnywhere)->isHidden()) << "away at one table only";
    EXPECT_EQ(std::vector<std::uint32_t>{ITableDialogCommon::kSitOutSound}, w.sounds);
    w.checkAwayControlsVisibility();
    EXPECT_EQ(1u, w.sounds.size()) << "nothing changed, no sound";

    w.awayTables = 2;
    w.checkAwayControlsVisibility();
    EXPECT_FALSE(win(w.m_btnBackAnywhere)->isHidden());

    w.setState(playing);
    w.checkAwayControlsVisibility();
    EXPECT_TRUE(win(w.m_btnBack)->isHidden());
    EXPECT_TRUE(win(w.m_btnBackAnywhere)->isHidden());

    // A sit-out panel that takes the return button's place.
    w.withPanel = true;
    w.setState(away);
    w.checkAwayControlsVisibility();
    ASSERT_NE(nullptr, w.panel);
    EXPECT_EQ(1, w.panel->shows);
    EXPECT_TRUE(win(w.m_btnBack)->isHidden());
    w.setState(playing);
    w.checkAwayControlsVisibility();
    EXPECT_EQ(0, w.panelsAlive) << "the panel goes with the away state";
    EXPECT_EQ(nullptr, w.m_sitOutPanel);
}

}  // namespace

namespace {

using AllTablesRoom = tabletest::CCommonRoomTest;

TEST_F(AllTablesRoom, SittingOutAndInOnEveryTableOfThePlayer) {
    Poker::gui::CPokerDialogsHolder holder;
    const std::uint32_t second = kTable + 1;
    const std::uint32_t watched = kTable + 2;
    CBoxWindow a(model.get(), pump.get(), tableInfo(kTable));
    CBoxWindow b(model.get(), pump.get(), tableInfo(second));
    CBoxWindow c(model.get(), pump.get(), tableInfo(watched));
    for (auto* w : {&a, &b, &c}) {
        holder.registerPokerDialog(w, tvl::base::CStringUtf8(std::to_string(w->tableId()).c_str()));
        w->setOwner(&holder);
    }
    a.setState(stateWith(kTable, {{kPlayerId, 0}, {kOther, 0}}, 0));
    b.setState(stateWith(second, {{kOther, 0}, {kPlayerId, 0}}, 1));
    c.setState(stateWith(watched, {{kOther, 0}, {0, 0}}));  // only watched

    a.sitOutOnAllTables();
    std::set<unsigned> tables;
    for (int i = 0; i < 2; ++i) {
        const auto command = next("PlayerCommand");
        ASSERT_TRUE(command);
        EXPECT_EQ(47, i32(*command, "command"));
        tables.insert(u32(*command, "tableId"));
    }
    EXPECT_EQ((std::set<unsigned>{kTable, second}), tables) << "not the table the player only watches";
    EXPECT_TRUE(b.isSitOutNextHandChecked());

    // The second table has sat the player out meanwhile.
    b.setState(stateWith(second, {{kOther, 0}, {kPlayerId, ITableDialogCommon::kSeatFlagAway}}, 1));
    b.sitInOnAllTables();
    const auto cancel = next("PlayerCommand");
    ASSERT_TRUE(cancel);
    EXPECT_EQ(48, i32(*cancel, "command")) << "the first table's pending sit-out is taken back";
    EXPECT_EQ(kTable, u32(*cancel, "tableId"));
    const auto back = next("ReturnFromAway");
    ASSERT_TRUE(back);
    EXPECT_EQ(second, u32(*back, "tableId"));
    EXPECT_FALSE(a.isSitOutNextHandChecked());
    EXPECT_FALSE(b.isSitOutNextHandChecked());
    for (auto* w : {&a, &b, &c}) w->setOwner(nullptr);
}

}  // namespace

namespace {

using RefreshRoom = tabletest::CCommonRoomTest;

// A window whose stake controls take the keyboard focus when they refresh,
// as a rebuilt control does.
class CFocusWindow : public CBoxWindow {
public:
    using CBoxWindow::CBoxWindow;
    void updateStakeControls() override {
        steps.push_back("stake");
        if (thief != nullptr) thief->setFocus();
    }
    void checkAwayControlsVisibility() override { steps.push_back("away"); }
    void updatePreActionControls() override { steps.push_back("pre-action"); }
    void updateActionButtons(bool silent) override { steps.push_back(silent ? "buttons silent" : "buttons"); }
    Poker::scl::IWindow* thief = nullptr;
    std::vector<std::string> steps;
};

TEST_F(RefreshRoom, AfterAStateChangeTheCaretStaysInTheChatEdit) {
    CControlHost host;
    CFocusWindow w(model.get(), pump.get(), tableInfo(kTable));
    host.richEdit(w.m_reChatEdit, 11700, &w);
    host.richEdit(w.m_reNotes, 11759, &w);
    w.setState(stateWith(kTable, {{kPlayerId, 0}, {kOther, 0}}, 0));
    Poker::scl::IWindow* edit = Poker::scl::WIN(w.m_reChatEdit.get());
    Poker::scl::IWindow* notes = Poker::scl::WIN(w.m_reNotes.get());
    host.activate();
    edit->setFocus();
    // The X server is shared by the programs of a test run: another
    // program's window may hold the keyboard focus for a while.
    if (!dlgtest::waitFor([&] { return edit->hasFocus(); }, 5000)) GTEST_SKIP() << "the keyboard focus is elsewhere";
    w.thief = notes;

    w.updateChatPanels();
    EXPECT_EQ((std::vector<std::string>{"away", "stake", "pre-action", "buttons"}), w.steps)
        << "not the player's turn: the action buttons with attention";
    EXPECT_TRUE(edit->hasFocus()) << "the caret went back where it was";

    // Without the focus in a chat place nothing is given back.
    w.steps.clear();
    notes->setFocus();
    w.thief = edit;
    notes->show(false);
    w.updateChatPanels();
    EXPECT_TRUE(edit->hasFocus()) << "a hidden note window gets nothing back";
}

}  // namespace
