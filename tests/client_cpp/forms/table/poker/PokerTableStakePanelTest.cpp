// The bet-amount controls in a panel of their own (the table skin gives them
// the node "/stake_controls"), over both back ends: opened for a bet or a
// raise with the matching OK text, drawn on the table window, and closed by
// OK or Return only when the move is accepted; Cancel closes, Return with
// Shift held does not confirm.

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtQuick/QQuickWindow>
#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

#include "PokerWindowSupport.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "common/game/ClientGameState.h"
#include "forms/table/TableDialogImpl.h"
#include "forms/table/TableStakeControlsPanel.h"
#include "scl/ui/iwindow.h"

namespace pokertablestakepaneltest {

using Poker::forms::ITableStakeControlsPanel;
using tvl::base::CStringUtf8;

// The panel's node, as a skin that puts the bet controls in a panel has it.
const char* const kStakePanelNode =
    "  <stake_controls><pos x=\"250\" y=\"360\" w=\"300\" h=\"130\"/>"
    "<img src=\"panels/panel_bg_300x130.svg\" w=\"300\" h=\"130\"/>"
    "<st-caption align=\"center\" valign=\"middle\"><pos x=\"150\" y=\"18\" w=\"280\" h=\"24\" align=\"center\" "
    "valign=\"middle\" abs=\"true\"/><font face=\"Arial\" size=\"11\" bold=\"true\" color=\"#F2D16B\"/></st-caption>"
    "<st_text_bg><pos x=\"8\" y=\"36\" w=\"284\" h=\"60\" abs=\"true\"/><img src=\"panels/text_bg_284x60.svg\"/>"
    "</st_text_bg>"
    "<cash_edit><pos x=\"20\" y=\"44\" w=\"110\" h=\"22\" abs=\"true\"/><img src=\"controls/edit.svg\"/>"
    "<offset l=\"4\" r=\"4\"/><font face=\"Arial\" size=\"11\" color=\"#000000\"/></cash_edit>"
    "<cashlabel><pos x=\"134\" y=\"44\" w=\"40\" h=\"22\" align=\"left\" valign=\"middle\" abs=\"true\"/>"
    "<font face=\"Arial\" size=\"10\" bold=\"true\" color=\"#F2D16B\"/></cashlabel>"
    "<cashslider><pos x=\"20\" y=\"70\" w=\"260\" h=\"18\" abs=\"true\"/></cashslider>"
    "<btn_ok useText=\"true\"><pos x=\"40\" y=\"98\" w=\"100\" h=\"26\" abs=\"true\"/><img src=\"panels/button.svg\" "
    "hasHot=\"true\" hasDisabled=\"true\"/><font face=\"Arial\" size=\"10\" bold=\"true\" color=\"#FFFFFF\"/></btn_ok>"
    "<btn_cancel useText=\"true\"><pos x=\"160\" y=\"98\" w=\"100\" h=\"26\" abs=\"true\"/>"
    "<img src=\"panels/button.svg\" hasHot=\"true\" hasDisabled=\"true\"/><font face=\"Arial\" size=\"10\" "
    "bold=\"true\" color=\"#FFFFFF\"/></btn_cancel></stake_controls>\n";

template <class TWindow>
class PokerTableStakePanel : public pokerwindowtest::CPokerWindowTest {
protected:
    void SetUp() override {
        CPokerWindowTest::SetUp();
        // A copy of the checkout's skins whose table skin has the panel's node.
        skins = std::make_unique<pokerwindowtest::CSkinsCopy>(
            [](QByteArray& res) { res.replace("</res>", QByteArray(kStakePanelNode) + "</res>"); });
        const std::uint32_t id = 9601 + static_cast<std::uint32_t>(++count());
        window = this->template open<TWindow>(pokerwindowtest::pokerTable(id), true, skins->skinsRoot());
        window->show(true);
        ASSERT_TRUE(window->isWindow());
        openPanel();
        prepare();
    }

    // A new panel in the table window (a closed one is gone).
    void openPanel() {
        Poker::gui::IPokerPanel* made = window->createPanel(window->dialogWindow(), [this]() -> Poker::gui::IPokerPanel* {
            holder = ITableStakeControlsPanel::create(
                true, window.get(), window.get(), window->dataHelper(),
                [this](std::int32_t action) {
                    confirmed.push_back(action);
                    return accept;
                },
                [this](bool shown) { announced.push_back(shown); }, static_cast<Poker::forms::ITableDialog*>(window.get()),
                static_cast<Poker::forms::ITableDialog*>(window.get()),
                static_cast<Poker::gui::ITableDialogBase*>(window.get()));
            return dynamic_cast<Poker::gui::IPokerPanel*>(holder);
        }, true, true);
        ASSERT_NE(nullptr, made);
        panel = dynamic_cast<Poker::forms::CTableStakeControlsPanelImpl<PanelBase>*>(holder);
        ASSERT_NE(nullptr, panel) << "the panel of the window's back end";
        object = panel->dialogWindow()->qObject();
    }
    // The player's turn, with room to bet, as the window last drew it.
    void prepare() {
        auto state = std::make_shared<Poker::CClientGameState>(6);
        state->gameId = 3;
        state->tableState = 1;
        state->roundN = 2;
        state->clientIdx = 0;
        state->activeIdx = 0;
        state->seats[0].playerId = 4242;
        state->seats[0].stack = 2000;
        state->stepFunds = 20;
        state->minRaiseFunds = 20;
        state->maxRaiseFunds = 2000;
        state->availableActions = {1, 2, 8};
        window->dataHelper()->setDrawingState(state);
        panel->container().setupSlider(2000);
        panel->container().setAmount(20, 0);
    }
    void TearDown() override {
        if (window && window->isWindow()) window->destroy();
        window.reset();
        skins.reset();
    }

    static int& count() {
        static int n = 0;
        return n;
    }
    // A closed panel is destroyed: its window object goes first.
    bool shown() const { return !object.isNull() && panel->hasWindow() && !panel->dialogWindow()->isHidden(); }
    void settle() { dlgtest::spin(400); }

    using PanelBase = std::conditional_t<std::is_same<TWindow, Poker::forms::CWidgetTableDialog>::value,
                                         Poker::gui::CWidgetPokerPanel, Poker::gui::CQuickPokerPanel>;
    std::unique_ptr<pokerwindowtest::CSkinsCopy> skins;
    std::unique_ptr<TWindow> window;
    ITableStakeControlsPanel* holder = nullptr;
    Poker::forms::CTableStakeControlsPanelImpl<PanelBase>* panel = nullptr;
    QPointer<QObject> object;
    std::vector<std::int32_t> confirmed;
    std::vector<bool> announced;  // what the table window was told of the panel's view
    bool accept = false;
};

TYPED_TEST_SUITE(PokerTableStakePanel, pokerwindowtest::BothPokerWindows, pokerwindowtest::PokerWindowName<false>);

TYPED_TEST(PokerTableStakePanel, OpensForABetOrRaiseAndIsDrawnOnTheTable) {
    ASSERT_FALSE(this->shown());
    this->prepare();
    this->panel->showForAction(9);
    this->settle();
    ASSERT_TRUE(this->shown());
    EXPECT_EQ(9, this->panel->pendingAction());
    EXPECT_STREQ("Raise", Poker::scl::WIN(this->panel->okButton())->getText().c_str());
    EXPECT_STREQ("Your bet", this->panel->getWindowTitle().c_str());
    EXPECT_TRUE(Poker::scl::WIN(this->panel->container().edit())->isWindow()) << "the amount edit in the panel";
    this->panel->showForAction(8);
    EXPECT_STREQ("Bet", Poker::scl::WIN(this->panel->okButton())->getText().c_str());

    // Drawn: the panel's part of the window's picture is not the table's
    // background alone.
    const QImage shot = pokerwindowtest::pictureOf(this->window->dialogWindow());
    ASSERT_FALSE(shot.isNull());
    const QImage area = shot.copy(250, 360, 300, 130);
    EXPECT_GT(dlgtest::shareDiffering(area, area.pixel(150, 110)), 0.05) << "more than one colour";
}

TYPED_TEST(PokerTableStakePanel, ClosesOnlyOnAnAcceptedMoveOrCancel) {
    this->prepare();
    this->panel->showForAction(9);
    this->settle();
    ASSERT_TRUE(this->shown());
    this->accept = false;
    this->panel->buttonClicked(this->panel->okButton());
    EXPECT_EQ(std::vector<std::int32_t>{9}, this->confirmed);
    this->settle();
    EXPECT_TRUE(this->shown()) << "an amount out of range leaves it open";

    EXPECT_FALSE(this->panel->formKeyPressed(Qt::Key_Return, Qt::ShiftModifier, CStringUtf8()) &&
                 this->confirmed.size() > 1)
        << "Return with Shift does not confirm";
    EXPECT_EQ(1u, this->confirmed.size());

    this->accept = true;
    EXPECT_TRUE(this->panel->formKeyPressed(Qt::Key_Return, 0, CStringUtf8()));
    EXPECT_EQ((std::vector<std::int32_t>{9, 9}), this->confirmed);
    EXPECT_TRUE(dlgtest::waitFor([this] { return !this->shown(); }, 5000)) << "an accepted move closes it";
    EXPECT_TRUE(dlgtest::waitFor([this] { return this->announced == std::vector<bool>{true, false}; }, 5000))
        << "the table window hears the panel come and go";

    this->openPanel();
    this->prepare();
    this->panel->showForAction(8);
    this->settle();
    ASSERT_TRUE(this->shown());
    this->panel->buttonClicked(this->panel->cancelButton());
    EXPECT_TRUE(dlgtest::waitFor([this] { return !this->shown(); }, 5000));
    EXPECT_EQ(2u, this->confirmed.size()) << "Cancel sends nothing";
}

}  // namespace pokertablestakepaneltest
