// The exit panel over a table window of either back end: drawn from the
// table skin with its three buttons, each choice closing it, the lobby and
// leave choices handed back to the window as its own buttons, and presses
// beside the caption background closing it.

#include <gtest/gtest.h>

#include "client_cpp/forms/table/panels/TablePanelSupport.h"
#include "forms/table/TableExitPanel.h"

namespace exitpaneltest {

using paneltest::CStringUtf8;
using Poker::forms::ITableExitPanel;

constexpr std::uint32_t kTable = 2703;

template <class TWindow>
class TableExitPanelTest : public ::testing::Test {
protected:
    void SetUp() override { configtest::builtInTexts(); }
    // The panel opened in a shown window.
    Poker::gui::IPokerPanel* open() {
        host = std::make_unique<paneltest::CHost<TWindow>>(m, wintest::table(kTable));
        host->show();
        return host->open([&]() -> Poker::gui::IPokerPanel* {
            exit = ITableExitPanel::create(host->window.get());
            return dynamic_cast<Poker::gui::IPokerPanel*>(exit);
        });
    }
    dlgtest::CModel m;
    std::unique_ptr<paneltest::CHost<TWindow>> host;
    ITableExitPanel* exit = nullptr;
};
TYPED_TEST_SUITE(TableExitPanelTest, paneltest::Windows, paneltest::BackendName);

TYPED_TEST(TableExitPanelTest, IsDrawnFromTheTableSkinWithItsCaptionAndThreeButtons) {
    Poker::gui::IPokerPanel* panel = this->open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getFormNodeName(), CStringUtf8("/table_exit_panel"));
    EXPECT_EQ(panel->getWindowTitle(), CStringUtf8("Leave the table?"));
    const QImage shot = this->host->grab();
    const Poker::scl::CPosition frame = panel->dialogWindow()->getFramePosition();
    EXPECT_TRUE(paneltest::near(shot.pixel(frame.x + 4, frame.y + frame.height / 2), paneltest::kPanelBackground))
        << "the panel's background is drawn";
    const struct {
        Poker::scl::IButton* button;
        int id;
        const char* text;
    } buttons[] = {{this->exit->lobbyButton(), 11612, "Lobby"},
                   {this->exit->leaveButton(), 7, "Leave"},
                   {this->exit->cancelButton(), 0, "Cancel"}};
    for (const auto& b : buttons) {
        Poker::scl::IWindow* window = Poker::scl::WIN(b.button);
        ASSERT_TRUE(window->isWindow()) << b.text;
        EXPECT_EQ(window->getCtrlId(), b.id) << b.text;
        EXPECT_EQ(window->getText(), CStringUtf8(b.text));
        const Poker::scl::CPosition place = paneltest::placeInWindow(*panel, window);
        const QRgb face = shot.pixel(place.x + 3, place.y + place.height / 2);
        const double text = paneltest::shareDiffering(shot, place, face);
        EXPECT_GT(text, 0.02) << b.text << ": the caption is readable on the button";
        EXPECT_LT(text, 0.6) << b.text;
    }
    if (panel->captionStatic() != nullptr && Poker::scl::WIN(panel->captionStatic())->isWindow()) {
        const Poker::scl::CPosition caption = paneltest::placeInWindow(*panel, Poker::scl::WIN(panel->captionStatic()));
        EXPECT_GT(paneltest::shareDiffering(shot, caption, paneltest::kPanelBackground), 0.01);
    }
}

TYPED_TEST(TableExitPanelTest, EveryChoiceClosesAndOnlyLobbyAndLeaveReachTheWindow) {
    const struct {
        const char* what;
        Poker::scl::IButton* (ITableExitPanel::*button)() const;
        std::vector<int> handed;
    } cases[] = {
        {"cancel", &ITableExitPanel::cancelButton, {}},
        {"lobby", &ITableExitPanel::lobbyButton, {11612}},
        {"leave", &ITableExitPanel::leaveButton, {7}},
    };
    for (const auto& c : cases) {
        Poker::gui::IPokerPanel* panel = this->open();
        ASSERT_NE(panel, nullptr) << c.what;
        this->exit->buttonClicked((this->exit->*c.button)());
        EXPECT_TRUE(panel->isClosing()) << c.what;
        EXPECT_EQ(panel->dialogForm()->getModalResult(), 0) << c.what;
        EXPECT_TRUE(paneltest::waitClosed(panel)) << c.what;
        EXPECT_EQ(this->host->window->handed, c.handed) << c.what << ": handed over after the click";
    }
}

TYPED_TEST(TableExitPanelTest, APressBesideTheCaptionBackgroundCloses) {
    Poker::gui::IPokerPanel* panel = this->open();
    ASSERT_NE(panel, nullptr);
    const Poker::scl::CPosition text = Poker::scl::WIN(this->exit->textBackground())->getFramePosition();
    panel->dialogForm()->formMouseDown(QPoint(text.x + 4, text.y + 4), true, false);
    EXPECT_FALSE(panel->isClosing()) << "a press on the caption background";
    panel->dialogForm()->formMouseDown(QPoint(text.x + 4, text.y + text.height + 2), true, false);
    EXPECT_TRUE(panel->isClosing());
    EXPECT_TRUE(paneltest::waitClosed(panel));
    EXPECT_TRUE(this->host->window->handed.empty());

    // Without a caption background no press closes the panel.
    panel = this->open();
    ASSERT_NE(panel, nullptr);
    Poker::scl::WIN(this->exit->textBackground())->destroy();
    panel->dialogForm()->formMouseDown(QPoint(2, 2), true, false);
    EXPECT_FALSE(panel->isClosing());
}

}  // namespace exitpaneltest
