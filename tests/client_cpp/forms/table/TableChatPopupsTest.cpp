// The chat bubbles of the common table window and the new-message mark of
// the expand-chat button: which lines pop up where and for how long, and
// which lines mark the button.

#include <gtest/gtest.h>

#include "cdm/MessageFields.h"
#include "client_cpp/forms/table/TableCommonSupport.h"
#include "client_cpp/forms/table/TableControlsSupport.h"
#include "common/config/PokerConfiguration.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "common/records/ChatMessageInfo.h"

namespace {

using Poker::forms::ITableDialogCommon;
using tabletest::CControlHost;
using tvl::base::CStringUtf8;

constexpr std::uint32_t kPopupTable = 50;
constexpr std::uint32_t kOwnId = 4242;

class CPopupWindow : public tabletest::CCommonWindow {
public:
    using CCommonWindow::CCommonWindow;
    void startCommonTimer(int id, unsigned ms, bool repeat) override {
        EXPECT_TRUE(repeat) << id;
        EXPECT_EQ(ITableDialogCommon::kChatPopupMs, ms) << id;
        timers.push_back(id);
    }
    std::uint32_t ownPlayerId() override { return kOwnId; }
    bool isLoggedIn() override { return true; }
    std::vector<int> timers;
};

// A product switch on for the life of the object.
class CConfigSwitch {
public:
    CConfigSwitch(const char* name, bool on) : m_name(name) { set(on); }
    ~CConfigSwitch() { set(false); }
    CConfigSwitch(const CConfigSwitch&) = delete;
    CConfigSwitch& operator=(const CConfigSwitch&) = delete;

private:
    void set(bool on) { Poker::common::CPokerConfiguration::instance()->setProperty(m_name, on); }
    const char* m_name;
};

std::shared_ptr<Poker::CMessage> chatOf(bool history, const std::vector<Poker::CChatMessageInfo>& lines) {
    auto m = Poker::CMessageFactory::instance().createInstance(CStringUtf8("Chat"));
    Poker::cdm::setField(*m, "tableId", kPopupTable);
    Poker::cdm::setField(*m, "playerEntryIdx", 0u);
    Poker::cdm::setField(*m, "history", history);
    for (const auto& line : lines) Poker::cdm::addRecordListItem(*m, "chatMessage", line);
    return m;
}

Poker::CChatMessageInfo said(std::uint32_t author, const char* text) {
    Poker::CChatMessageInfo r;
    r.authorId = author;
    r.author = author == 0 ? "Dealer" : "P";
    r.message = text;
    return r;
}

TEST(ChatPopups, BubblesGoToTheAuthorsSeatOrTheDealer) {
    dlgtest::CModel m;
    CPopupWindow w(m.model.get(), m.pump.get(), tabletest::tableInfo(kPopupTable));
    w.setState(tabletest::stateWith(kPopupTable, {{777, 0}, {0, 0}, {kOwnId, 0}, {888, 0}}, 2));
    const auto lines = chatOf(false, {said(888, "gl"), said(0, "Seat 2 wins"), said(kOwnId, "ty"), said(999, "hi")});

    w.onChatMessage(*lines);
    EXPECT_TRUE(w.timers.empty()) << "the product shows no bubbles";

    CConfigSwitch popups("useChatMessagePopups", true);
    w.onChatMessage(*chatOf(true, {said(888, "old")}));
    EXPECT_TRUE(w.timers.empty()) << "the backlog pops nothing up";

    w.onChatMessage(*lines);
    // Seat 3 (888), the dealer; not the player's own line, not a player
    // without a seat.
    EXPECT_EQ((std::vector<int>{ITableDialogCommon::kTimerChatBubbleFirst + 3, ITableDialogCommon::kTimerDealerChat}),
              w.timers);

    w.timers.clear();
    {
        CConfigSwitch own("displayOwnPopupChatMessages", true);
        w.onChatMessage(*chatOf(false, {said(kOwnId, "ty")}));
    }
    EXPECT_EQ(std::vector<int>{ITableDialogCommon::kTimerChatBubbleFirst + 2}, w.timers) << "own lines when shown";

    w.timers.clear();
    w.setDisableDealerChatMessages(true);
    w.onChatMessage(*chatOf(false, {said(0, "Seat 2 wins")}));
    EXPECT_TRUE(w.timers.empty()) << "dealer lines turned off";
}

TEST(ChatPopups, OtherPlayersNewLinesMarkTheExpandChatButton) {
    dlgtest::CModel m;
    CControlHost host;
    CPopupWindow w(m.model.get(), m.pump.get(), tabletest::tableInfo(kPopupTable));
    auto* sink = static_cast<Poker::scl::IButtonEvents*>(&w);
    host.button(w.m_btnExpandChat, 11710, sink);
    host.button(w.m_btnExpandChatWithIndicator, 11710, sink);
    Poker::scl::IWindow* plain = Poker::scl::WIN(w.m_btnExpandChat.get());
    Poker::scl::IWindow* marked = Poker::scl::WIN(w.m_btnExpandChatWithIndicator.get());
    marked->show(false);

    w.onChatMessage(*chatOf(false, {said(kOwnId, "mine"), said(0, "dealer")}));
    EXPECT_TRUE(marked->getCtrlTag().empty()) << "neither the player's own line nor the dealer's marks";
    EXPECT_FALSE(plain->isHidden());

    w.onChatMessage(*chatOf(true, {said(777, "old")}));
    EXPECT_TRUE(marked->getCtrlTag().empty()) << "nor the backlog";

    w.onChatMessage(*chatOf(false, {said(777, "new")}));
    EXPECT_EQ(std::string("V"), marked->getCtrlTag().c_str());
    EXPECT_FALSE(marked->isHidden());
    EXPECT_TRUE(plain->isHidden());
}

TEST(ChatPopups, GoToTableOfThisTableReloadsTheChatView) {
    dlgtest::CModel m;
    struct CReloadWindow : tabletest::CCommonWindow {
        using CCommonWindow::CCommonWindow;
        void reloadChatView() override { ++reloads; }
        int reloads = 0;
    } w(m.model.get(), m.pump.get(), tabletest::tableInfo(kPopupTable));
    for (std::uint32_t table : {kPopupTable + 1, kPopupTable}) {
        auto go = Poker::CMessageFactory::instance().createInstance(CStringUtf8("GoToTable"));
        Poker::CTableInfo info;
        info.tableId = table;
        Poker::cdm::setRecordField(*go, "info", info);
        w.onInfoMessage(*go);
    }
    EXPECT_EQ(1, w.reloads);
}

TEST(ChatPopups, ThePlayerMenuBlocksAPlayersChatAndHidesItsBubbles) {
    dlgtest::CModel m;
    struct CLinesWindow : CPopupWindow {
        using CPopupWindow::CPopupWindow;
        void showChatLine(const Poker::CChatMessageInfo& r, bool) override { lines.push_back(r.message.c_str()); }
        std::vector<std::string> lines;
    } w(m.model.get(), m.pump.get(), tabletest::tableInfo(kPopupTable));
    w.setState(tabletest::stateWith(kPopupTable, {{777, 0}, {0, 0}, {kOwnId, 0}}, 2));
    CConfigSwitch popups("useChatMessagePopups", true);

    w.togglePlayerChatBlock(0);
    EXPECT_TRUE(w.isPlayerChatMessagesBlocked(777));
    w.onChatMessage(*chatOf(false, {said(777, "spam")}));
    EXPECT_TRUE(w.lines.empty()) << "a blocked player's line is not shown";
    EXPECT_TRUE(w.timers.empty()) << "nor popped up";
    EXPECT_EQ(1u, w.chatLogSize()) << "but kept for a report";
    w.togglePlayerChatBlock(0);
    w.onChatMessage(*chatOf(false, {said(777, "hello")}));
    EXPECT_EQ(std::vector<std::string>{"hello"}, w.lines);

    w.togglePlayerPopupChat(0);
    EXPECT_TRUE(w.isPlayerPopupChatMessagesHidden(777));
    w.togglePlayerPopupChat(1);  // a free seat
    w.togglePlayerPopupChat(9);  // no such seat
    w.togglePlayerPopupChat(0);
    EXPECT_FALSE(w.isPlayerPopupChatMessagesHidden(777));
}

TEST(ChatPopups, TheChatViewIsRebuiltBetweenHandsOnly) {
    dlgtest::CModel m;
    struct CViewWindow : CPopupWindow {
        using CPopupWindow::CPopupWindow;
        void rebuildChatView() override {
            ++rebuilds;
            CPopupWindow::rebuildChatView();
        }
        int rebuilds = 0;
    } w(m.model.get(), m.pump.get(), tabletest::tableInfo(kPopupTable));
    auto state = tabletest::stateWith(kPopupTable, {{777, 0}, {kOwnId, 0}}, 1);
    state.tableState = 5;  // a hand is running
    w.setState(state);
    std::vector<Poker::CChatMessageInfo> lines(ITableDialogCommon::kChatViewRebuildAt - 1, said(777, "x"));
    w.onChatMessage(*chatOf(true, lines));
    EXPECT_FALSE(w.m_chatViewRebuildPending);
    w.onChatMessage(*chatOf(true, {said(777, "the 1500th")}));
    EXPECT_EQ(0, w.rebuilds) << "not during a hand";
    EXPECT_TRUE(w.m_chatViewRebuildPending);
    state.tableState = 3;
    w.setState(state);
    w.onChatMessage(*chatOf(true, {said(777, "one more")}));
    EXPECT_EQ(1, w.rebuilds);
    EXPECT_EQ(0u, w.m_chatViewCount);
    ASSERT_EQ(ITableDialogCommon::kChatViewLines, w.chatHistory().size()) << "the history keeps what the view shows";
    EXPECT_EQ(std::string("one more"), w.chatHistory().back().message.c_str());
}

}  // namespace
