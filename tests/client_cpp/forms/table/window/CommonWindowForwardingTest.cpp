// What the table window does with the notifications that only forward: each
// reaches the one operation of the window that belongs to it (a move reply
// the chat panels, a game phase its hook, another table's back button the
// away controls); and a click of any button closes the window's small
// panels first.

#include <gtest/gtest.h>

#include <QtTest/QTest>

#include <map>
#include <string>

#include "cdm/Notification.h"
#include "client_cpp/common/config/ConfigTestUtil.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "clientcore/app/QueuedNotificationSink.h"
#include "common/protocol/MessageFactory.h"
#include "forms/table/TableEmoticonPicker.h"
#include "scl/ui/imenu.h"

namespace {

using Poker::forms::ETableCommand;
using Poker::forms::ITableDialogCommon;
using TNote = Poker::cdm::CNotification;

constexpr std::uint32_t kForwardTable = 2690;
constexpr std::uint32_t kPanelsTable = 2691;

// A window that counts the calls of the operations the notifications
// forward to.
class CCountingWindow : public wintest::CWidgetWindow {
public:
    using wintest::CWidgetWindow::CWidgetWindow;
    void updateChatPanels() override { ++calls["chat panels"]; }
    void refreshStatistics() override { ++calls["statistics"]; }
    void onMessageHook() override { ++calls["deal"]; }
    void onTableMessage() override { ++calls["showdown"]; }
    void onPlayerAction() override { ++calls["results"]; }
    void checkAwayControlsVisibility() override { ++calls["away controls"]; }
    void updateUnreadChatLabels() override { ++calls["unread chat"]; }
    void onLobbyStateUpdated(const Poker::cdm::CNotification& notification) override {
        static_cast<void>(notification);
        ++calls["lobby state"];
    }
    std::map<std::string, int> calls;
};

class CommonWindowForwarding : public ::testing::Test {
protected:
    void SetUp() override {
        wintest::useCheckoutSkins(kForwardTable);
        const Poker::CTableInfo info = wintest::table(kForwardTable);
        m_window = wintest::openWindow<CCountingWindow>(m_model, info);
        ASSERT_TRUE(m_window->isWindow());
    }
    void send(std::unique_ptr<TNote> n) {
        m_model.push(std::move(n));
        m_model.pass();
    }
    std::uint64_t self() const { return Poker::cc::requesterOf(m_window.get()); }
    std::uint64_t helper() const {
        return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&m_window->gameDataHelper()->m_cursor));
    }

    dlgtest::CModel m_model;
    std::unique_ptr<CCountingWindow> m_window;
};

TEST_F(CommonWindowForwarding, EachNotificationReachesItsOperationOnce) {
    const auto reply = [this](std::int32_t requestType) {
        auto n = std::make_unique<TNote>(Poker::cdm::ntResponse, kForwardTable, self());
        n->setRequest(Poker::CMessageFactory::instance().createInstance(requestType));
        n->setMessage(Poker::CMessageFactory::instance().createInstance(1));
        return n;
    };
    struct SCase {
        const char* label;
        std::function<std::unique_ptr<TNote>()> make;
        const char* operation;  // null: none of the counted operations
    };
    const SCase cases[] = {
        {"move reply", [&] { return reply(307); }, "chat panels"},
        {"game actions changed", [&] { return std::make_unique<TNote>(26, kForwardTable, helper()); }, "chat panels"},
        {"wait started", [&] { return std::make_unique<TNote>(28, kForwardTable, helper()); }, "statistics"},
        {"deal started", [&] { return std::make_unique<TNote>(29, kForwardTable, helper()); }, "deal"},
        {"showdown started", [&] { return std::make_unique<TNote>(30, kForwardTable, helper()); }, "showdown"},
        {"results started", [&] { return std::make_unique<TNote>(31, kForwardTable, helper()); }, "results"},
        {"a table window opened", [] { return std::make_unique<TNote>(66); }, "away controls"},
        {"a table window closed", [] { return std::make_unique<TNote>(67); }, "away controls"},
        {"another table's back button", [] { return std::make_unique<TNote>(74, kForwardTable + 3); }, "away controls"},
        {"this table's own back button", [] { return std::make_unique<TNote>(74, kForwardTable); }, nullptr},
        {"lobby chat unread", [] { return std::make_unique<TNote>(95); }, "unread chat"},
        {"lobby state", [] { return std::make_unique<TNote>(14); }, "lobby state"},
        {"another table's deal", [&] { return std::make_unique<TNote>(29, kForwardTable + 1, helper()); }, nullptr},
    };
    for (const SCase& c : cases) {
        m_model.pass();
        const std::map<std::string, int> before = m_window->calls;
        send(c.make());
        std::map<std::string, int> expected = before;
        if (c.operation != nullptr) ++expected[c.operation];
        EXPECT_EQ(m_window->calls, expected) << c.label;
    }
}

// An option chosen in the window's menu shows its new state there at once.
TEST_F(CommonWindowForwarding, AnOptionChosenInTheMenuShowsItsNewStateThere) {
    ITableDialogCommon& common = *m_window;
    ASSERT_TRUE(common.m_playerContextMenu && !common.m_playerContextMenu->isEmpty());
    Poker::scl::IMenuItem* sound = common.m_playerContextMenu->itemByCommandId(ITableDialogCommon::kCmdSound);
    ASSERT_NE(sound, nullptr);
    m_window->takeCommands = false;
    Poker::gui::ITableDialogBase& base = *m_window;
    for (int round = 0; round < 2; ++round) {
        const bool before = base.Poker::gui::CGameOptionsHolder::isSound();
        m_window->menuItemClicked(common.m_playerContextMenu.get(), sound, ITableDialogCommon::kCmdSound);
        EXPECT_NE(base.Poker::gui::CGameOptionsHolder::isSound(), before) << round;
        EXPECT_EQ(sound->isChecked(), !before) << round;
    }
}

// The emoticons picker is open; a click of another button of the window
// (one whose command then does nothing here) closes it.
TEST(CommonWindowSmallPanels, AnyButtonClickClosesTheOpenEmoticonsPicker) {
    configtest::builtInTexts();
    dlgtest::CModel model;
    wintest::useCheckoutSkins(kPanelsTable);
    const Poker::CTableInfo info = wintest::table(kPanelsTable);
    struct CPanelsWindow : wintest::CWidgetWindow {
        using wintest::CWidgetWindow::CWidgetWindow;
        // The emoticons button opens its picker; the other commands are
        // only recorded.
        bool onTableCommand(ETableCommand command, std::uint64_t value) override {
            if (command == ETableCommand::emoticons) return this->runSidePanelCommand(command, value);
            commands.emplace_back(command, value);
            return true;
        }
    } window(model, info);
    window.initTable(info, 0, false);
    window.createTopLevelForm(nullptr);
    ASSERT_TRUE(window.waitShown());
    ITableDialogCommon& common = window;
    const auto picker = [&]() -> Poker::gui::IPokerPanel* {
        for (Poker::gui::IPokerPanel* panel : common.m_floatingPanels)
            if (dynamic_cast<Poker::forms::IEmoticonsPanel*>(panel) != nullptr) return panel;
        return nullptr;
    };
    const auto click = [&](Poker::scl::IButton* button) {
        Poker::scl::IWindow* control = Poker::scl::WIN(button);
        ASSERT_TRUE(control->isWindow() && !control->isHidden());
        const Poker::scl::CPosition p = Poker::scl::CTRL(control)->m_position;
        const QPoint point(p.left() + p.width / 2, p.top() + p.height / 2);
        QWidget* target = window.widget()->childAt(point);
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(window.widget(), point));
        dlgtest::spin(50);
    };
    click(common.m_btnEmoticons.get());
    ASSERT_TRUE(dlgtest::waitFor([&] {
        Poker::gui::IPokerPanel* panel = picker();
        return panel != nullptr && panel->hasWindow() && panel->dialogWindow()->isVisible();
    })) << "the picker opens";
    const void* opened = static_cast<Poker::gui::IPokerDialog*>(picker());

    click(common.m_btnReplay.get());
    EXPECT_TRUE(dlgtest::waitFor([&] { return !Poker::gui::IPokerDialog::isPokerDialog(opened); }, 5000))
        << "the picker closes";
    EXPECT_EQ(picker(), nullptr);
}

}  // namespace
