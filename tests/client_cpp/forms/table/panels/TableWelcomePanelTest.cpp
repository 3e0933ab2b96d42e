// The welcome panel over a table window of either back end: the seated
// player greeted by name in the skin's message, the skin's time-out, and its
// closing by timer, by a press beside its text or by its close button.

#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>

#include "client_cpp/forms/table/panels/TablePanelSupport.h"
#include "common/game/ClientGameState.h"
#include "forms/table/TableWelcomePanel.h"
#include "gui/table/GameDataHelperBase.h"

namespace welcomepaneltest {

using paneltest::CStringUtf8;
using Poker::forms::ITableWelcomePanel;

constexpr std::uint32_t kTable = 2707;

template <class TWindow>
class TableWelcomePanelTest : public ::testing::Test {
protected:
    void SetUp() override { configtest::builtInTexts(); }
    // A shown window whose drawing state seats the client at `clientSeat`
    // (255: not seated); `skin` edits the loaded table skin first.
    void makeHost(std::uint64_t clientSeat, const std::function<void(Poker::gui::CResLoader&)>& skin = nullptr) {
        host = std::make_unique<paneltest::CHost<TWindow>>(m, wintest::table(kTable));
        if (skin) skin(host->window->getResLoader());
        host->show();
        // After the window's own set-up, which starts from an empty state.
        auto state = std::make_shared<Poker::CClientGameState>();
        state->seats.resize(6);
        state->seats[2].nick = "Alice";
        state->seats[2].displayName = "Alice A.";
        state->clientIdx = clientSeat;
        host->window->gameDataHelper()->setDrawingState(state);
    }
    Poker::gui::IPokerPanel* open() {
        return host->open([&]() -> Poker::gui::IPokerPanel* {
            welcome = ITableWelcomePanel::create(host->window.get());
            return dynamic_cast<Poker::gui::IPokerPanel*>(welcome);
        });
    }
    void TearDown() override {
        host.reset();
        wintest::useCheckoutSkins(kTable);
    }
    dlgtest::CModel m;
    std::unique_ptr<paneltest::CHost<TWindow>> host;
    ITableWelcomePanel* welcome = nullptr;
};
TYPED_TEST_SUITE(TableWelcomePanelTest, paneltest::Windows, paneltest::BackendName);

TYPED_TEST(TableWelcomePanelTest, GreetsTheSeatedPlayerReadablyAndClosesAfterThreeSeconds) {
    this->makeHost(2);
    QElapsedTimer clock;
    clock.start();
    Poker::gui::IPokerPanel* panel = this->open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getFormNodeName(), CStringUtf8("/table_welcome_panel"));
    EXPECT_EQ(panel->getWindowTitle(), CStringUtf8("Welcome"));
    EXPECT_EQ(this->welcome->timeoutMs(), 3000u);
    Poker::scl::IWindow* message = Poker::scl::WIN(this->welcome->message());
    EXPECT_EQ(message->getText(), CStringUtf8("Good luck, Alice!")) << "the nick while the room shows nicks";

    const QImage shot = this->host->grab();
    const Poker::scl::CPosition place = paneltest::placeInWindow(*panel, message);
    const double text = paneltest::shareDiffering(shot, place, paneltest::kTextBackground);
    EXPECT_GT(text, 0.02) << "the greeting is readable on its background";
    EXPECT_LT(text, 0.6);

    EXPECT_FALSE(panel->isClosing());
    ASSERT_TRUE(dlgtest::waitFor([&] { return panel->isClosing(); }, 6000));
    EXPECT_GE(clock.elapsed(), 2700) << "not before its time-out (a coarse timer may fire a little early)";
    EXPECT_EQ(panel->dialogForm()->getModalResult(), 0);
    EXPECT_TRUE(paneltest::waitClosed(panel));
}

TYPED_TEST(TableWelcomePanelTest, AStandingPlayerKeepsTheSkinTextAndTheSkinSetsTheTimeOut) {
    this->makeHost(255, [](Poker::gui::CResLoader& loader) {
        loader.getNode("/table_welcome_panel")->SetAttribute("timeout", "5000");
    });
    Poker::gui::IPokerPanel* panel = this->open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(this->welcome->timeoutMs(), 5000u);
    EXPECT_EQ(Poker::scl::WIN(this->welcome->message())->getText(), CStringUtf8());
    Poker::scl::CTimer* timer = panel->dialogWindow()->getTimer(ITableWelcomePanel::kCloseTimer);
    ASSERT_NE(timer, nullptr) << "the timer runs for a standing player too";
    EXPECT_FALSE(timer->isRepeating());
}

TYPED_TEST(TableWelcomePanelTest, APressOnTheTextKeepsItAndOneBesideOrTheCloseButtonCloses) {
    this->makeHost(2);
    Poker::gui::IPokerPanel* panel = this->open();
    ASSERT_NE(panel, nullptr);
    const Poker::scl::CPosition text = Poker::scl::WIN(this->welcome->textBackground())->getFramePosition();
    panel->dialogForm()->formMouseDown(QPoint(text.x + 4, text.y + 4), true, false);
    EXPECT_FALSE(panel->isClosing());
    panel->dialogForm()->formMouseDown(QPoint(text.x + 4, text.y + text.height + 2), true, false);
    EXPECT_TRUE(panel->isClosing());
    EXPECT_EQ(panel->dialogForm()->getModalResult(), 0);
    EXPECT_TRUE(paneltest::waitClosed(panel));

    panel = this->open();
    ASSERT_NE(panel, nullptr);
    this->welcome->buttonClicked(this->welcome->closeButton());
    EXPECT_TRUE(panel->isClosing());
    EXPECT_EQ(panel->dialogForm()->getModalResult(), -1) << "the close button's identifier";
    EXPECT_TRUE(paneltest::waitClosed(panel));
}

}  // namespace welcomepaneltest
