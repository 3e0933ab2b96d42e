// The shipped table skin's bet panel in a portrait table window, over both
// back ends, while the player sits at the test room's hold'em table: the
// window puts its bet-amount controls into the panel, a raise (or bet)
// opens it with its OK text, the panel is drawn on the table, the amount
// set in it goes to the room with OK, and the panel leaves the view while
// the window keeps it for the next decision.

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "PokerWindowRoom.h"
#include "PokerWindowSkins.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/ValueTextConverter.h"
#include "common/game/ClientGameState.h"
#include "common/protocol/Message.h"
#include "forms/table/TableDialogImpl.h"
#include "forms/table/TableStakeControls.h"
#include "forms/table/TableStakeControlsPanel.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/ui/iactionbutton.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/iwindow.h"

namespace pokerstakepanelroom {

using tvl::base::CStringUtf8;

constexpr std::uint32_t kPlayerId = 4646;
constexpr std::uint32_t kTable = 1;
constexpr std::uint32_t kPortrait = 1;

template <class TWindow>
class PokerTableStakePanelRoom : public pokerwindowtest::CPokerRoomTest {
protected:
    using PanelBase = std::conditional_t<std::is_same<TWindow, Poker::forms::CWidgetTableDialog>::value,
                                         Poker::gui::CWidgetPokerPanel, Poker::gui::CQuickPokerPanel>;

    void SetUp() override {
        startRoom("credentials player secret " + std::to_string(kPlayerId) +
                      "\nseed 11\ntable 1 nl6 1\nseat-at-login 1 0 100000\n"
                      "hand-pause 300\nlifetime 600\naction-clock 8000\nbot-delay 100\n"
                      "record received.bin\n",
                  {kTable});
        window = this->template openAtRoomTable<TWindow>(kTable, [](TWindow& w) { w.setOrientation(kPortrait); });
        ASSERT_TRUE(window->isWindow());
        // The pictures below are of the window as drawn: it is on the screen
        // first. (The window draws a running hand as it opens, so the wait
        // for a turn may hold before the event loop ever ran; a Qt Quick
        // window grabbed before its first exposure crashes in Qt.)
        ASSERT_TRUE(dlgtest::waitFor([&] { return pokerwindowtest::isExposed(window->dialogWindow()); }, 60000))
            << "the window on the screen";
    }

    void TearDown() override {
        if (window && window->isWindow()) window->destroy();
    }

    bool run(const std::function<bool()>& until, int milliseconds = 30000) {
        return pokerwindowtest::CPokerRoomTest::run(until, milliseconds);
    }

    const Poker::CClientGameState* state() const {
        return dynamic_cast<const Poker::CClientGameState*>(&window->dataHelper()->drawingState());
    }

    // The shown action button of a bet or raise, at a turn with an amount to choose.
    Poker::gui::IActionButton* betButton() {
        const Poker::CClientGameState* s = state();
        if (s == nullptr || !window->dataHelper()->isClientTurnWithTimeLeft()) return nullptr;
        Poker::forms::CTableStakeControlsContainer* stake = window->stakeControls();
        if (stake == nullptr || !stake->isAmountEditingEnabled()) return nullptr;
        for (const auto& button : window->m_actionButtons)
            if ((button->getAction() == 9 || button->getAction() == 8) && !window->isActionButtonHidden(*button))
                return button.get();
        return nullptr;
    }

    std::vector<std::shared_ptr<Poker::CMessage>> plays() const {
        std::vector<std::shared_ptr<Poker::CMessage>> found;
        for (const auto& message : cdmtest::readFrames(room->dir() + "/received.bin"))
            if (std::string(message->getType().getName().c_str()) == "PlayEx") found.push_back(message);
        return found;
    }

    QImage shot() const { return pokerwindowtest::pictureOf(window->dialogWindow()); }

    std::unique_ptr<TWindow> window;
};

TYPED_TEST_SUITE(PokerTableStakePanelRoom, pokerwindowtest::BothPokerWindows, pokerwindowtest::PokerWindowName<false>);

TYPED_TEST(PokerTableStakePanelRoom, ARaiseGoesThroughThePanelToTheRoom) {
    using Panel = Poker::forms::CTableStakeControlsPanelImpl<typename TestFixture::PanelBase>;
    auto* panel = dynamic_cast<Panel*>(this->window->stakeControlsPanel());
    ASSERT_NE(nullptr, panel) << "the portrait skin puts the bet controls in their panel";
    ASSERT_TRUE(panel->hasWindow());
    EXPECT_TRUE(panel->dialogWindow()->isHidden()) << "closed until a bet or raise";
    Poker::forms::CTableStakeControlsContainer& stake = panel->container();
    EXPECT_TRUE(stake.isInPanel());
    ASSERT_TRUE(Poker::scl::WIN(stake.edit())->isWindow()) << "the amount edit in the panel";

    Poker::gui::IActionButton* button = nullptr;
    // Turns without a bet to choose are played on (check or call), so the
    // player is not sat out for letting the clock run.
    ASSERT_TRUE(this->run([&] {
        if ((button = this->betButton()) != nullptr) return true;
        const Poker::CClientGameState* now = this->state();
        if (now != nullptr && this->window->dataHelper()->isClientTurnWithTimeLeft() &&
            !this->window->isPlayActionPending()) {
            for (std::int32_t passive : {2, 3, 1})
                if (now->availableActions.count(passive) != 0) {
                    this->window->performPlayerAction(passive, false, false);
                    break;
                }
        }
        return false;
    }))
        << "a turn with a bet to choose: turn " << this->window->dataHelper()->isClientTurnWithTimeLeft() << ", editing "
        << stake.isAmountEditingEnabled() << ", moves " << (this->state() ? this->state()->availableActions.size() : 0u);
    const std::int32_t action = button->getAction();
    const std::size_t sentBefore = this->plays().size();
    const QImage tableBefore = this->shot();
    this->window->buttonClicked(dynamic_cast<Poker::scl::IButton*>(button));
    ASSERT_TRUE(dlgtest::waitFor([&] { return !panel->dialogWindow()->isHidden(); }, 5000)) << "the panel opens";
    EXPECT_EQ(action, panel->pendingAction());
    EXPECT_STREQ(action == 9 ? "Raise" : "Bet", Poker::scl::WIN(panel->okButton())->getText().c_str());
    EXPECT_EQ(sentBefore, this->plays().size()) << "nothing sent before OK";

    // Drawn: the panel's part of the window is more than the table behind it.
    // Faded in (the Qt Quick panel's opacity reaches 1; a widget panel has none).
    QObject* item = panel->dialogWindow()->qObject();
    EXPECT_TRUE(dlgtest::waitFor(
        [&] { return !item->property("opacity").isValid() || item->property("opacity").toDouble() >= 1.0; }, 5000));
    dlgtest::spin(100);
    const QImage picture = this->shot();
    const QImage area = picture.copy(250, 340, 300, 150);
    EXPECT_GT(dlgtest::shareDiffering(area, area.pixel(150, 20)), 0.05) << "the panel's controls on its background";
    const QImage before = tableBefore.copy(250, 340, 300, 150);
    int changed = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) changed += area.pixel(x, y) != before.pixel(x, y) ? 1 : 0;
    EXPECT_GT(changed, area.width() * area.height() / 2) << "the panel covers its place on the table";

    // One big blind over the lowest amount, when the table allows it.
    const Poker::CClientGameState& s = *this->state();
    const Poker::CClientSeat& seat = s.seats.at(s.clientIdx);
    const std::int64_t lowest = seat.bet + (action == 9 ? s.minRaiseFunds : s.stepFunds);
    const std::int64_t highest = seat.bet + s.maxRaiseFunds;
    const std::int64_t total = std::min(highest, lowest + static_cast<std::int64_t>(this->window->tableRecord().blindsBig));
    stake.setAmount(total, 0);
    panel->buttonClicked(panel->okButton());
    std::vector<std::shared_ptr<Poker::CMessage>> sent;
    ASSERT_TRUE(this->run([&] { return (sent = this->plays()).size() > sentBefore; })) << "the move reaches the room";
    EXPECT_EQ(action, Poker::cdm::fieldValue<int>(*sent.back(), "action"));
    EXPECT_EQ(total - seat.bet, Poker::cdm::fieldValue<long long>(*sent.back(), "funds"));
    EXPECT_TRUE(dlgtest::waitFor([&] { return panel->dialogWindow()->isHidden(); }, 5000)) << "out of view";
    EXPECT_EQ(panel, dynamic_cast<Panel*>(this->window->stakeControlsPanel())) << "kept for the next decision";
    EXPECT_EQ(0, panel->pendingAction());
}

}  // namespace pokerstakepanelroom
