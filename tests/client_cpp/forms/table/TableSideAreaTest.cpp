// The side area of the common table window over real widget controls: which
// controls each side tab shows, the two chat sources with their unread
// labels, the pop-up information line, the mini-games buttons, the shared
// check boxes' states across a rebuild of the controls, and the refresh
// after a game state change while the data model is not connected.

#include <gtest/gtest.h>

#include <set>

#include "cdm/MessageFields.h"
#include "client_cpp/forms/table/TableCommonSupport.h"
#include "client_cpp/forms/table/TableControlsSupport.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "common/records/ChatMessageInfo.h"

using Poker::forms::ITableDialogCommon;
using tabletest::CCommonWindow;
using tabletest::CControlHost;
using tvl::base::CStringUtf8;

namespace {

constexpr std::uint32_t kSideTable = 50;

class CSideWindow : public CCommonWindow {
public:
    using CCommonWindow::CCommonWindow;
    void startCommonTimer(int id, unsigned ms, bool repeat) override {
        started.push_back({id, ms});
        static_cast<void>(repeat);
    }
    void stopCommonTimer(int id) override { stopped.push_back(id); }
    void showChatLine(const Poker::CChatMessageInfo& r, bool) override { lines.push_back(r.message.c_str()); }
    bool isMiniGamesDialogShown() override { return miniGamesShown; }
    void updatePreActionControls() override { steps.push_back("pre-action"); }
    void updateChildPanels() override { steps.push_back("child panels"); }
    void checkAwayControlsVisibility() override { steps.push_back("away"); }
    std::vector<std::pair<int, unsigned>> started;
    std::vector<int> stopped;
    std::vector<std::string> lines;
    std::vector<std::string> steps;
    bool miniGamesShown = false;
};

Poker::scl::IButtonEvents* buttonSink(CSideWindow& w) { return &w; }

template <class T>
Poker::scl::IWindow* win(const std::unique_ptr<T>& control) {
    return Poker::scl::WIN(control.get());
}

// The window with every side-area control the side tabs switch.
struct CSideArea {
    explicit CSideArea(dlgtest::CModel& m, std::uint32_t flags = 0)
        : w(m.model.get(), m.pump.get(), tabletest::tableInfo(kSideTable, flags)) {
        host.button(w.m_btnTabChat, ITableDialogCommon::kTabChat, buttonSink(w));
        host.button(w.m_btnTabNotes, ITableDialogCommon::kTabNotes, buttonSink(w));
        host.button(w.m_btnTabStat, ITableDialogCommon::kTabStat, buttonSink(w));
        host.button(w.m_btnTabInfo, ITableDialogCommon::kTabInfo, buttonSink(w));
        w.m_tabButtons.add(w.m_btnTabChat.get(), w.m_btnTabNotes.get(), w.m_btnTabStat.get(), w.m_btnTabInfo.get(),
                             nullptr);
        host.button(w.m_btnExpandTableChat, ITableDialogCommon::kChatTabTable, buttonSink(w));
        host.button(w.m_btnExpandLobbyChat, ITableDialogCommon::kChatTabLobby, buttonSink(w));
        w.m_chatTabButtons.add(w.m_btnExpandTableChat.get(), w.m_btnExpandLobbyChat.get(), nullptr);
        host.richEdit(w.m_reChatEdit, 11700, &w);
        host.box(w.m_chkDealerChat, ITableDialogCommon::kDealerChatBoxId, &w);
        host.richEdit(w.m_reLobbyChat, 11701, &w);
        host.button(w.m_btnEmoticons, 11719, buttonSink(w));
        host.button(w.m_btnSpecialChatFeatures, 11702, buttonSink(w));
        host.richEdit(w.m_reNotes, 11759, &w);
        host.combo(w.m_cmbPlayers, 11758, &w);
        host.richEdit(w.m_reStatistics, 11650, &w);
        host.richEdit(w.m_reInfo, 11655, &w);
        host.label(w.m_lblLobbyChatUnread, 11703, "untouched");
        host.label(w.m_lblTableChatUnread, 11704, "untouched");
        host.label(w.m_stPopupInfo, 11656, "");
    }
    // The side-area controls shown now, by name.
    std::set<std::string> shown() {
        std::set<std::string> out;
        const std::pair<const char*, Poker::scl::IWindow*> all[] = {
            {"chatedit", win(w.m_reChatEdit)},   {"dealerchat", win(w.m_chkDealerChat)},
            {"lobbychat", win(w.m_reLobbyChat)}, {"emoticons", win(w.m_btnEmoticons)},
            {"special", win(w.m_btnSpecialChatFeatures)}, {"notes", win(w.m_reNotes)},
            {"players", win(w.m_cmbPlayers)},    {"stat", win(w.m_reStatistics)},
            {"info", win(w.m_reInfo)},
        };
        for (const auto& c : all)
            if (!c.second->isHidden()) out.insert(c.first);
        return out;
    }
    CControlHost host;
    CSideWindow w;
};

using ShownSet = std::set<std::string>;

TEST(SideArea, EachSideTabShowsItsOwnControls) {
    dlgtest::CModel m;
    CSideArea a(m);
    a.w.selectChatTab(ITableDialogCommon::kChatTabTable);
    struct Case {
        int tab;
        ShownSet shown;
    } const cases[] = {
        {ITableDialogCommon::kTabNotes, {"notes", "players"}},
        {ITableDialogCommon::kTabStat, {"stat"}},
        {ITableDialogCommon::kTabInfo, {"info"}},
        {ITableDialogCommon::kTabChat, {"chatedit", "dealerchat", "emoticons", "special"}},
    };
    for (const Case& c : cases) {
        a.w.selectSideTab(c.tab);
        EXPECT_EQ(c.shown, a.shown()) << c.tab;
        EXPECT_EQ(c.tab == ITableDialogCommon::kTabChat, a.w.m_tableChatViewActive) << c.tab;
    }
    // -1 is the tab the group has pushed.
    a.w.m_tabButtons.pushByDlgCtlId(ITableDialogCommon::kTabStat);
    a.w.selectSideTab(-1);
    EXPECT_EQ(ShownSet{"stat"}, a.shown());

    // With the lobby chat as source the chat tab shows the lobby chat
    // window instead of the table chat's own buttons.
    a.w.selectChatTab(ITableDialogCommon::kChatTabLobby);
    a.w.selectSideTab(ITableDialogCommon::kTabChat);
    EXPECT_EQ((ShownSet{"chatedit", "dealerchat", "lobbychat"}), a.shown());
    EXPECT_FALSE(a.w.m_tableChatViewActive);
}

TEST(SideArea, ChatSourcesAndTheirUnreadLabels) {
    dlgtest::CModel m;
    CSideArea a(m);
    a.w.selectChatTab(ITableDialogCommon::kChatTabLobby);
    EXPECT_TRUE(a.w.isLobbyChatTabPushed());
    EXPECT_FALSE(win(a.w.m_reLobbyChat)->isHidden()) << "the lobby chat window shows with its source";
    // No unread lobby line: the label hides and keeps its text.
    EXPECT_TRUE(win(a.w.m_lblLobbyChatUnread)->isHidden());
    EXPECT_EQ(std::string("untouched"), win(a.w.m_lblLobbyChatUnread)->getText().c_str());

    // Table chat lines arriving while the lobby chat is the source count.
    auto chat = Poker::CMessageFactory::instance().createInstance(CStringUtf8("Chat"));
    Poker::cdm::setField(*chat, "tableId", kSideTable);
    Poker::cdm::setField(*chat, "playerEntryIdx", 0u);
    Poker::cdm::setField(*chat, "history", false);
    Poker::CChatMessageInfo line;
    line.authorId = 777;
    line.author = "P1";
    line.message = "hi";
    Poker::cdm::addRecordListItem(*chat, "chatMessage", line);
    a.w.onChatMessage(*chat);
    a.w.onChatMessage(*chat);
    EXPECT_EQ(2u, a.w.m_unreadTableChat);
    EXPECT_FALSE(win(a.w.m_lblTableChatUnread)->isHidden());
    EXPECT_EQ(std::string("2"), win(a.w.m_lblTableChatUnread)->getText().c_str());

    // A hidden tab button hides its label whatever the count.
    win(a.w.m_btnExpandTableChat)->show(false);
    a.w.updateUnreadChatLabels();
    EXPECT_TRUE(win(a.w.m_lblTableChatUnread)->isHidden());
    win(a.w.m_btnExpandTableChat)->show(true);

    // Choosing the table chat reads its lines; new ones no longer count.
    a.w.selectChatTab(ITableDialogCommon::kChatTabTable);
    EXPECT_EQ(0u, a.w.m_unreadTableChat);
    EXPECT_TRUE(win(a.w.m_lblTableChatUnread)->isHidden());
    EXPECT_TRUE(win(a.w.m_reLobbyChat)->isHidden());
    EXPECT_TRUE(a.w.m_tableChatViewActive);
    a.w.onChatMessage(*chat);
    EXPECT_EQ(0u, a.w.m_unreadTableChat);
}

TEST(SideArea, ThePopupInformationLine) {
    dlgtest::CModel m;
    CSideArea a(m);
    auto label = [&] { return std::string(win(a.w.m_stPopupInfo)->getText().c_str()); };

    // Time-out 0: no timer; the line stays until hidden.
    a.w.showPopupInfo("Seat 3 left", 0, "seat-left");
    EXPECT_FALSE(win(a.w.m_stPopupInfo)->isHidden());
    EXPECT_EQ("Seat 3 left", label());
    EXPECT_TRUE(a.w.started.empty());
    a.w.hidePopupInfo("another text");
    EXPECT_FALSE(win(a.w.m_stPopupInfo)->isHidden()) << "hiding another text leaves the line";
    a.w.hidePopupInfo("seat-left");
    EXPECT_TRUE(win(a.w.m_stPopupInfo)->isHidden());
    EXPECT_EQ("", label());

    // With a time-out timer 9080 takes it down; an empty text hides any line.
    a.w.showPopupInfo("Break in 5 minutes", 4000);
    ASSERT_EQ(1u, a.w.started.size());
    EXPECT_EQ(ITableDialogCommon::kTimerPopupInfo, a.w.started[0].first);
    EXPECT_EQ(4000u, a.w.started[0].second);
    a.w.hidePopupInfo();
    EXPECT_TRUE(win(a.w.m_stPopupInfo)->isHidden());

    // A system line shows for ten seconds and joins the chat history.
    a.w.showSystemChatMessage("Tournament starts");
    EXPECT_EQ("Tournament starts", label());
    EXPECT_EQ(10000u, a.w.started.back().second);
    ASSERT_EQ(1u, a.w.chatHistory().size());
    EXPECT_EQ(std::string("Tournament starts"), a.w.chatHistory()[0].message.c_str());
    EXPECT_EQ(19u, a.w.chatHistory()[0].creationTime.size()) << a.w.chatHistory()[0].creationTime.c_str();
    EXPECT_EQ(std::vector<std::string>{"Tournament starts"}, a.w.lines);
}

TEST(SideArea, TheMiniGamesButtons) {
    dlgtest::CModel m;
    CSideArea a(m);
    a.host.button(a.w.m_btnShowMiniGames, 11771, buttonSink(a.w));
    a.host.button(a.w.m_btnHideMiniGames, 11772, buttonSink(a.w));
    m.model->playerData().setPermissions({});
    a.w.updateMiniGamesButtons();
    EXPECT_TRUE(win(a.w.m_btnShowMiniGames)->isHidden()) << "without permission 104 neither shows";
    EXPECT_TRUE(win(a.w.m_btnHideMiniGames)->isHidden());
    m.model->playerData().setPermissions({ITableDialogCommon::kMiniGamesPermission});
    a.w.updateMiniGamesButtons();
    EXPECT_FALSE(win(a.w.m_btnShowMiniGames)->isHidden());
    EXPECT_TRUE(win(a.w.m_btnHideMiniGames)->isHidden());
}

TEST(SideArea, CheckBoxStatesSurviveARebuildOfTheControls) {
    dlgtest::CModel m;
    CControlHost host;
    CSideWindow w(m.model.get(), m.pump.get(), tabletest::tableInfo(kSideTable));
    auto make = [&] {
        host.box(w.m_chkDealerChat, ITableDialogCommon::kDealerChatBoxId, &w);
        host.box(w.m_chkSitOutControl, ITableDialogCommon::kSitOutBoxId, &w);
        w.m_chkSitOut = w.m_chkSitOutControl.get();
        host.box(w.m_chkAutoRebuy, ITableDialogCommon::kAutoRebuyBoxId, &w);
        host.box(w.m_chkAutoAddon, ITableDialogCommon::kAutoAddonBoxId, &w);
        host.box(w.m_chkSound, ITableDialogCommon::kSoundBoxId, &w);
        // Only two of the four prize-sharing boxes: the choice is the first.
        host.box(w.m_chkSharedPrizeEqual, 11780, &w);
        host.box(w.m_chkSharedPrizeIcm, 11782, &w);
    };
    make();
    w.m_chkDealerChat->setChecked(true);
    w.m_chkAutoAddon->setChecked(true);
    w.m_chkSound->setChecked(true);

    ITableDialogCommon::SCheckBoxStates states;
    states.autoRebuy2x = true;  // no such box: the field is left alone
    w.getCheckBoxStates(states);
    EXPECT_TRUE(states.dealerChat);
    EXPECT_FALSE(states.sitOutNextHand);
    EXPECT_FALSE(states.autoRebuy);
    EXPECT_TRUE(states.autoRebuy2x);
    EXPECT_TRUE(states.autoAddon);
    EXPECT_TRUE(states.sound);
    EXPECT_EQ(11780, states.sharedPrizeChoice);

    make();  // new controls, all clear
    EXPECT_FALSE(w.m_chkDealerChat->isChecked());
    w.setCheckBoxStates(states);
    EXPECT_TRUE(w.m_chkDealerChat->isChecked());
    EXPECT_FALSE(w.m_chkSitOut->isChecked());
    EXPECT_TRUE(w.m_chkAutoAddon->isChecked());
    EXPECT_TRUE(w.m_chkSound->isChecked());
    EXPECT_TRUE(w.Poker::gui::CGameOptionsHolder::isSound()) << "the table's sound follows the box";
    EXPECT_TRUE(w.m_chkSharedPrizeEqual->isChecked());
    EXPECT_FALSE(w.m_chkSharedPrizeIcm->isChecked());
}

TEST(SideArea, WithoutAConnectionTheRefreshOnlyResetsTheActionControls) {
    dlgtest::CModel m;
    CSideArea a(m);
    a.w.updateChatPanels();
    EXPECT_EQ(1, a.w.actionControlsShown);
    EXPECT_EQ((std::vector<std::string>{"child panels", "pre-action", "away"}), a.w.steps);
}

}  // namespace
