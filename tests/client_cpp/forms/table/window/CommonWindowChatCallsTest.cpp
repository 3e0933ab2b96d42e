// What the table window asks of its chat: each control pass hands the chat
// its input controls (the seated-only features button before the plain
// one), each skin load renews the web chat view below the sit-out button,
// and any click of the window closes an open fast-messages panel together
// with the table menus.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "forms/table/TablePanelInterfaces.h"
#include "gui/ui/dialogs/pokerdialogimpl.h"
#include "scl/ui/icontrol.h"

namespace {

using Poker::forms::ITableDialogCommon;
using Poker::scl::WIN;

constexpr std::uint32_t kChatCallsTable = 2961;

// The chat of the window, recording what the window asks of it.
class CRecordingChat : public Poker::forms::ITableChatViewProvider {
public:
    void setShowDealerMessages(bool) override {}
    void addMessage(const Poker::CChatMessageInfo&) override {}
    void clearQueuedItems() override {}
    void rebuildFromStoredMessages() override {}
    void enableControls(Poker::scl::IControl* edit, Poker::scl::IControl* reserved, Poker::scl::IButton* emoticons,
                        Poker::scl::IButton* special) override {
        inputs.push_back({edit, reserved, emoticons, special});
    }
    void renewChatView(Poker::scl::IWindow* below) override { renewedBelow.push_back(below); }

    struct SInputs {
        Poker::scl::IControl* edit;
        Poker::scl::IControl* reserved;
        Poker::scl::IButton* emoticons;
        Poker::scl::IButton* special;
    };
    std::vector<SInputs> inputs;
    std::vector<Poker::scl::IWindow*> renewedBelow;
};

// A floating panel of the given kinds whose closing is recorded.
template <class... Kinds>
class CRecordingPanel : public Poker::gui::CWidgetPokerPanel, public Kinds... {
public:
    explicit CRecordingPanel(dlgtest::CModel& m) : CWidgetPokerPanel(m.model.get(), m.pump.get(), nullptr, false) {}
    tvl::base::CStringUtf8 getFormNodeName() const override { return "/panel"; }
    void closePanel(int result) override { closed.push_back(result); }
    std::vector<int> closed;
};

bool live(Poker::scl::IWindow* window) { return window != nullptr && window->isWindow(); }

class CommonWindowChatCalls : public ::testing::Test {
protected:
    void SetUp() override {
        wintest::useCheckoutSkins(kChatCallsTable);
        m_window = wintest::openWindow<wintest::CWidgetWindow>(m_model, wintest::table(kChatCallsTable));
        ASSERT_TRUE(m_window->isWindow());
        // The window has asked its factory for its chat once already.
        ITableDialogCommon& common = *m_window;
        ASSERT_TRUE(common.m_chatViewProviderAsked);
        m_chat = new CRecordingChat;
        common.m_chatViewProvider.reset(m_chat);
    }

    dlgtest::CModel m_model;
    std::unique_ptr<wintest::CWidgetWindow> m_window;
    CRecordingChat* m_chat = nullptr;
};

TEST_F(CommonWindowChatCalls, AControlPassHandsTheChatItsLiveInputControls) {
    ITableDialogCommon& common = *m_window;
    const auto liveButton = [](const std::unique_ptr<Poker::scl::IButton>& button) {
        return live(WIN(button.get())) ? button.get() : nullptr;
    };
    const struct {
        const char* what;
        bool dropSeatedOnly;
    } cases[] = {{"as the skin made them", false}, {"without the seated-only features button", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.dropSeatedOnly && live(WIN(common.m_btnSpecialChatFeaturesSeatedOnly.get())))
            WIN(common.m_btnSpecialChatFeaturesSeatedOnly.get())->destroy();
        m_chat->inputs.clear();
        m_window->forceEnableControls();
        ASSERT_FALSE(m_chat->inputs.empty()) << "the pass reaches the chat";
        const CRecordingChat::SInputs& given = m_chat->inputs.back();
        EXPECT_EQ(given.edit, live(WIN(common.m_reChatEdit.get()))
                                  ? dynamic_cast<Poker::scl::IControl*>(common.m_reChatEdit.get())
                                  : nullptr);
        EXPECT_EQ(given.reserved, nullptr);
        EXPECT_EQ(given.emoticons, liveButton(common.m_btnEmoticons));
        Poker::scl::IButton* special = liveButton(common.m_btnSpecialChatFeaturesSeatedOnly);
        if (special == nullptr) special = liveButton(common.m_btnSpecialChatFeatures);
        EXPECT_EQ(given.special, special);
    }
    EXPECT_NE(m_chat->inputs.back().edit, nullptr) << "the base skin has a chat input";
}

TEST_F(CommonWindowChatCalls, ASkinLoadRenewsTheChatViewBelowTheSitOutButton) {
    ITableDialogCommon& common = *m_window;
    m_window->ReinitDialog(false);
    ASSERT_EQ(m_chat->renewedBelow.size(), 1u) << "once per load";
    EXPECT_EQ(m_chat->renewedBelow[0], WIN(common.m_btnSitOut.get()));
    EXPECT_TRUE(live(m_chat->renewedBelow[0]));
}

TEST_F(CommonWindowChatCalls, AnyClickClosesTheFastMessagesPanelWithTheTableMenus) {
    ITableDialogCommon& common = *m_window;
    CRecordingPanel<Poker::forms::IFastMessagesPanel> fastMessages(m_model);
    CRecordingPanel<Poker::forms::ITableMenuPanel> menu(m_model);
    CRecordingPanel<Poker::forms::IPlayerAccountNavControllerPanel> account(m_model);
    common.m_floatingPanels = {&fastMessages, &menu, &account};
    ASSERT_TRUE(live(WIN(common.m_btnGoto.get())));
    m_window->buttonClicked(common.m_btnGoto.get());
    EXPECT_EQ(fastMessages.closed, std::vector<int>{0});
    EXPECT_EQ(menu.closed, std::vector<int>{0});
    EXPECT_TRUE(account.closed.empty()) << "other panels stay open";
    common.m_floatingPanels.clear();
}

}  // namespace
