// The table window's answers to its tournament's notices (level raises,
// automatic-rebuy answers, rebuy and add-on results) and to the server's
// messages about its table (server texts, table closed, server down, the
// operator's custom texts, the welcome panel after a real sit-down), each
// sent through the data model's queue and the notification pump.

#include <gtest/gtest.h>

#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "cdm/stores/TournamentsStore.h"
#include "client_cpp/common/config/ConfigTestUtil.h"
#include "common/config/StringBundle.h"
#include "client_cpp/forms/table/TableCommonSupport.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "common/protocol/MessageFactory.h"
#include "common/records/TableEventRecords.h"
#include "forms/table/TableCommonLoader.h"
#include "forms/table/TablePanelInterfaces.h"
#include "forms/table/TableWelcomePanel.h"
#include "utils/PokerFormatter.h"

namespace {

using Poker::cdm::CNotification;
using Poker::forms::ITableDialogCommon;
using tvl::base::CStringUtf8;

constexpr std::uint32_t kNoticeTable = 2710;
constexpr std::uint32_t kNoticeTournament = 915;
constexpr std::uint32_t kOwnPlayer = 77;

// A panel for the operator's custom texts, drawn as the welcome panel is;
// its node is the one the test names.
class CTextPanel : public Poker::forms::CTableWelcomePanelImpl<Poker::gui::CWidgetPokerPanel>,
                   public Poker::forms::ICustomTextMessagePanel {
public:
    CTextPanel(Poker::gui::ITableDialogBase* owner, const char* node, std::vector<CTextPanel*>& alive)
        : CTableWelcomePanelImpl(owner), m_node(node), m_alive(alive) {
        m_alive.push_back(this);
    }
    ~CTextPanel() override {
        const auto it = std::find(m_alive.begin(), m_alive.end(), this);
        if (it != m_alive.end()) m_alive.erase(it);
    }
    CStringUtf8 getFormNodeName() const override { return m_node; }
    CStringUtf8 text;

private:
    CStringUtf8 m_node;
    std::vector<CTextPanel*>& m_alive;
};

class CNoticeWindow : public wintest::CWidgetWindow {
public:
    using Base = wintest::CWidgetWindow;
    CNoticeWindow(dlgtest::CModel& m, const Poker::CTableInfo& table) : Base(m, table) {}

    void showServerBox(EBoxKind kind, const CStringUtf8& text, const CStringUtf8& caption,
                       const TAnswer& done) override {
        boxes.push_back(text);
        if (keepBoxes) {
            pendingAnswers.push_back(done);
            return;
        }
        Base::showServerBox(kind, text, caption, done);
    }
    void openAddonQuestion(std::uint32_t tournamentId, std::uint32_t entry) override {
        addonQuestions.emplace_back(tournamentId, entry);
    }
    void postPlayTimeLimitNotification(std::uint32_t tableId) override { resultsDue.push_back(tableId); }
    void closeForServerDown() override {
        ++serverDownCloses;
        Base::closeForServerDown();
    }
    Poker::gui::IPokerPanel* makeCustomTextMessagePanel(const CStringUtf8& text, std::int32_t type,
                                                        bool flag) override {
        customTexts.push_back({text, type, flag});
        auto* panel = new CTextPanel(this, textPanelNode, *textPanels);
        panel->text = text;
        return panel;
    }
    void reportSitToTable() override { ++sitReports; }
    void onServerTextMessage(const Poker::CMessage& m) override {
        if (onText) onText();
        Base::onServerTextMessage(m);
    }
    std::function<void()> onText;

    // The state the window draws, with the client at the seat (255: none).
    void seatClient(std::uint64_t seat) {
        auto state = std::make_shared<Poker::CClientGameState>(
            tabletest::stateWith(kNoticeTable, {{kOwnPlayer, 0}, {5, 0}, {0, 0}}, seat));
        this->gameDataHelper()->setDrawingState(state);
    }
    std::size_t welcomePanels() const {
        return static_cast<std::size_t>(std::count_if(m_floatingPanels.begin(), m_floatingPanels.end(), [](auto* p) {
            return dynamic_cast<Poker::forms::ITableWelcomePanel*>(p) != nullptr &&
                   dynamic_cast<CTextPanel*>(p) == nullptr;
        }));
    }

    struct SCustomText {
        CStringUtf8 text;
        std::int32_t type;
        bool flag;
    };
    std::vector<CStringUtf8> boxes;
    bool keepBoxes = true;
    std::vector<TAnswer> pendingAnswers;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> addonQuestions;
    std::vector<std::uint32_t> resultsDue;
    std::vector<SCustomText> customTexts;
    // Kept by the test: the panels outlive the window's own members.
    std::vector<CTextPanel*>* textPanels = nullptr;
    const char* textPanelNode = "/table_welcome_panel";
    int serverDownCloses = 0;
    int sitReports = 0;
};

std::vector<CTextPanel*>& alivePanels() {
    static std::vector<CTextPanel*> panels;
    return panels;
}

std::shared_ptr<Poker::CMessage> message(const char* type) {
    return Poker::CMessageFactory::instance().createInstance(CStringUtf8(type));
}

class CommonWindowNotices : public ::testing::Test {
protected:
    void open(std::uint32_t tournament, std::int32_t gameType = 72) {
        m_window.reset();
        wintest::useCheckoutSkins(kNoticeTable);
        Poker::CTableInfo info = wintest::table(kNoticeTable, gameType, tournament);
        m_window = std::make_unique<CNoticeWindow>(m_model, info);
        m_window->textPanels = &m_textPanels;
        m_window->initTable(info, 0, false);
        m_window->createTopLevelForm(nullptr);
        ASSERT_TRUE(m_window->isWindow());
        // A closed window would delete itself; the test looks at it after.
        m_window->m_deleteOnClose = false;
        m_model.pass();
        m_window->boxes.clear();
    }
    void SetUp() override {
        configtest::builtInTexts();
        // The room's texts, as the server sends them.
        Poker::CStringsBundle::instance().loadFromFile(
            CStringUtf8((QString(TVL_SOURCE_DIR) + "/tools/testroom/http/content/strings.txt").toUtf8().constData()));
        open(kNoticeTournament);
    }
    // The other tests of the program read the keys, not the room's texts.
    void TearDown() override {
        m_window.reset();
        Poker::CStringsBundle::instance().withBundle([](Poker::CStringBundle& bundle) { bundle.clear(); });
    }

    void send(std::unique_ptr<CNotification> n) {
        m_model.push(std::move(n));
        m_model.pass();
    }
    std::unique_ptr<CNotification> note(std::uint32_t kind, std::uint32_t objectId, std::uint64_t requester = 0) {
        return std::make_unique<CNotification>(kind, objectId, requester);
    }
    std::unique_ptr<CNotification> serverMessage(std::shared_ptr<Poker::CMessage> m, const char* tag = "table") {
        auto n = std::make_unique<CNotification>(Poker::cdm::ntMessage);
        n->setTag(CStringUtf8(tag));
        n->setMessage(std::move(m));
        return n;
    }
    void setLevel(std::int32_t level, std::int64_t blind, std::int64_t ante) {
        Poker::cdm::CTournamentExtraInfo block;
        block.level = level;
        block.currentBlind = blind;
        block.currentBigBlind = 2 * blind;
        block.currentAnte = ante;
        m_model.model->tournaments().setTournamentExtraInfo(kNoticeTournament, block);
    }
    // The notice waiting on the level timer, empty when none waits.
    CStringUtf8 pendingNotice() {
        Poker::scl::CTimer* timer = m_window->commonTimers()->getTimer(ITableDialogCommon::kTimerBlindsAnnouncement);
        return timer != nullptr && timer->isActive() ? timer->getName() : CStringUtf8();
    }
    std::uint64_t self() const { return Poker::cc::requesterOf(m_window.get()); }
    static CStringUtf8 chips(std::int64_t amount) { return Poker::PokerFormatter::formatMoney(amount, 'T'); }

    dlgtest::CModel m_model;
    // The panels the window made and that still exist; a panel may go after
    // its test, so the list lives as long as the program.
    std::vector<CTextPanel*>& m_textPanels = alivePanels();
    std::unique_ptr<CNoticeWindow> m_window;
};

// --- the tournament's level ------------------------------------------------------------------

TEST_F(CommonWindowNotices, ALevelRaiseIsAnnouncedOnlyAfterTheFirstLevelWasSeen) {
    ITableDialogCommon& common = *m_window;
    struct SStep {
        std::int32_t level;
        bool announced;
    } const steps[] = {
        {3, false},  // the first level the window sees is only recorded
        {4, true},   // raised
        {4, false},  // the same level again
        {2, false},  // down
        {3, true},   // raised from the recorded lower level
    };
    for (const SStep& step : steps) {
        m_window->commonTimers()->stopTimer(ITableDialogCommon::kTimerBlindsAnnouncement);
        setLevel(step.level, 50 * step.level, 0);
        send(note(Poker::cdm::ntTournamentLevelUpdate, kNoticeTournament));
        EXPECT_EQ(!pendingNotice().empty(), step.announced) << "level " << step.level;
        EXPECT_EQ(common.m_lastAnnouncedLevel, step.level);
    }
    // The notice names the new blinds as the table shows its stakes.
    EXPECT_STREQ(pendingNotice().c_str(),
                 ("The blinds are raised: Blinds " + std::string(chips(150).c_str()) + "/" + chips(300).c_str())
                     .c_str());
}

TEST_F(CommonWindowNotices, TwoQuickRaisesShowOnlyTheSecondNoticeInTheChatAndThePopUp) {
    ITableDialogCommon& common = *m_window;
    setLevel(1, 10, 0);
    common.refreshTournamentExtraInfo(true);
    ASSERT_EQ(common.m_lastAnnouncedLevel, 1);
    setLevel(2, 20, 0);
    send(note(Poker::cdm::ntTournamentLevelUpdate, kNoticeTournament));
    setLevel(3, 40, 5);
    send(note(Poker::cdm::ntTournamentLevelUpdate, kNoticeTournament));
    const std::string expected = std::string("The blinds are raised: Blinds ") +
                                 tvl::base::formatArg(CStringUtf8("%1/%2 (ante %3)"), chips(40), chips(80), chips(5))
                                     .c_str();
    ASSERT_STREQ(pendingNotice().c_str(), expected.c_str());
    const std::size_t before = common.chatHistory().size();
    ASSERT_TRUE(dlgtest::waitFor([&] { return common.chatHistory().size() > before; }, 6000))
        << "the notice reaches the chat three seconds later";
    ASSERT_EQ(common.chatHistory().size(), before + 1) << "one notice, the second";
    EXPECT_STREQ(common.chatHistory().back().message.c_str(), expected.c_str());
    Poker::scl::IWindow* popup = Poker::scl::WIN(common.m_stPopupInfo.get());
    if (popup != nullptr && popup->isWindow()) EXPECT_STREQ(popup->getText().c_str(), expected.c_str());
}

TEST_F(CommonWindowNotices, NoticesFollowTheGamesWayOfNamingStakes) {
    struct SCase {
        std::int32_t gameType;
        std::int64_t ante;
        std::string expected;
    };
    const SCase cases[] = {
        // Chinese poker counts units; an ante nests the unit text.
        {70, 0, "The unit cost is raised: " + std::string(chips(20).c_str()) + " per point"},
        {70, 3, "The unit cost is raised: " + std::string(chips(20).c_str()) + " per point (ante " + chips(3).c_str() + ")"},
        // Game 75 shows its one amount under "Stakes".
        {75, 0, "The blinds are raised: Stakes Ante " + std::string(chips(20).c_str())},
        {82, 0, "The blinds are raised: Stakes " + std::string(chips(20).c_str()) + "/" + chips(40).c_str()},
    };
    for (const SCase& c : cases) {
        // The window is set up while the tournament plays level 1: it takes
        // that level over as the one it has seen.
        setLevel(1, 10, 0);
        open(kNoticeTournament, c.gameType);
        setLevel(2, 20, c.ante);
        send(note(Poker::cdm::ntTournamentLevelUpdate, kNoticeTournament));
        EXPECT_STREQ(pendingNotice().c_str(), c.expected.c_str()) << "game " << c.gameType << " ante " << c.ante;
    }
}

// --- the automatic-rebuy boxes ------------------------------------------------------------------

TEST_F(CommonWindowNotices, ARefusedSettingPutsItsBoxBackAndEveryAnswerEnablesTheBoxes) {
    ITableDialogCommon& common = *m_window;
    Poker::scl::ICheckBox* rebuy = common.m_chkAutoRebuy.get();
    Poker::scl::ICheckBox* rebuy2x = common.m_chkAutoRebuy2x.get();
    Poker::scl::ICheckBox* addon = common.m_chkAutoAddon.get();
    if (!Poker::scl::WIN(rebuy)->isWindow() || !Poker::scl::WIN(rebuy2x)->isWindow() ||
        !Poker::scl::WIN(addon)->isWindow())
        GTEST_SKIP() << "the base skin has no automatic-rebuy boxes";
    struct SCase {
        std::int32_t code;
        bool rebuy, rebuy2x, addon;  // after the refusal, starting from the opposite of each
    } const cases[] = {
        {1, false, true, true},
        {2, true, false, true},
        // Turning rebuy off was refused: rebuy is on again, whichever box was cleared.
        {3, true, true, true},
        {4, true, true, false},
        {5, true, true, true},
        {9, true, true, true},
    };
    for (const SCase& c : cases) {
        for (Poker::scl::ICheckBox* box : {rebuy, rebuy2x, addon}) {
            box->setChecked(true, false);
            Poker::scl::WIN(box)->setEnabled(false);
        }
        if (c.code == 3 || c.code == 5) (c.code == 3 ? rebuy : addon)->setChecked(false, false);
        // Another window's answer changes nothing here.
        auto other = note(45, kNoticeTournament, self() + 8);
        other->setIntParam(c.code);
        send(std::move(other));
        EXPECT_FALSE(Poker::scl::WIN(rebuy)->isEnabled()) << c.code;
        auto refused = note(45, kNoticeTournament, self());
        refused->setIntParam(c.code);
        send(std::move(refused));
        EXPECT_EQ(rebuy->isChecked(), c.rebuy) << c.code;
        EXPECT_EQ(rebuy2x->isChecked(), c.rebuy2x) << c.code;
        EXPECT_EQ(addon->isChecked(), c.addon) << c.code;
        for (Poker::scl::ICheckBox* box : {rebuy, rebuy2x, addon})
            EXPECT_TRUE(Poker::scl::WIN(box)->isEnabled()) << c.code;
    }
    // A done answer enables them as well.
    for (Poker::scl::ICheckBox* box : {rebuy, rebuy2x, addon}) Poker::scl::WIN(box)->setEnabled(false);
    send(note(44, kNoticeTournament, self()));
    for (Poker::scl::ICheckBox* box : {rebuy, rebuy2x, addon}) EXPECT_TRUE(Poker::scl::WIN(box)->isEnabled());
}

// --- rebuy and add-on results -------------------------------------------------------------------

TEST_F(CommonWindowNotices, RebuyResultsReachOnlyASeatedPlayer) {
    ITableDialogCommon& common = *m_window;
    const auto rebuy = [&](std::uint32_t kind, char type, const char* text) {
        auto n = note(kind, kNoticeTournament);
        n->setIntParam(type);
        n->setTag(CStringUtf8(text));
        send(std::move(n));
    };
    // Not seated: nothing at all.
    m_window->seatClient(255);
    rebuy(42, 'R', "Rebuy done");
    rebuy(56, 'A', "No money");
    EXPECT_TRUE(m_window->boxes.empty());
    EXPECT_TRUE(m_window->addonQuestions.empty());

    m_window->seatClient(0);
    common.m_rebuyPromptArmed = false;
    common.m_addonPromptArmed = false;
    rebuy(43, 'R', "Rebuy refused");
    EXPECT_FALSE(common.m_rebuyPromptArmed) << "a failed rebuy does not re-arm the prompt";
    rebuy(42, '2', "Double rebuy done");
    EXPECT_TRUE(common.m_rebuyPromptArmed);
    rebuy(43, 'A', "Add-on refused");
    EXPECT_TRUE(common.m_addonPromptArmed);
    EXPECT_EQ(m_window->boxes,
              (std::vector<CStringUtf8>{"Rebuy refused", "Double rebuy done", "Add-on refused"}));
    // Short of money for the add-on: the question, no box.
    rebuy(56, 'A', "No money");
    EXPECT_EQ(m_window->boxes.size(), 3u);
    EXPECT_EQ(m_window->addonQuestions,
              (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{kNoticeTournament, 0}}));
    rebuy(42, 'X', "Unknown");
    EXPECT_EQ(m_window->boxes.size(), 3u);
}

// --- server messages -----------------------------------------------------------------------------

TEST_F(CommonWindowNotices, AServerTextReachesTheTableUnlessTheLobbyShowsIt) {
    auto text = [] {
        auto m = message("NotifyFromServer");
        Poker::cdm::setField(*m, "message", CStringUtf8("Maintenance at noon"));
        return m;
    };
    send(serverMessage(text(), "lobby"));
    EXPECT_TRUE(m_window->boxes.empty());
    send(serverMessage(text(), "table"));
    EXPECT_EQ(m_window->boxes, std::vector<CStringUtf8>{"Maintenance at noon"});
}

TEST_F(CommonWindowNotices, TheTableClosesOnceForItsOwnClosedMessage) {
    open(0);
    ITableDialogCommon& common = *m_window;
    const auto closed = [](std::uint32_t table, bool byLimit) {
        auto m = message("TableClosed");
        Poker::cdm::setField<unsigned int>(*m, "tableId", table);
        Poker::cdm::setField(*m, "byPlayTimeLimit", byLimit);
        return m;
    };
    send(serverMessage(closed(kNoticeTable + 1, false)));
    EXPECT_FALSE(common.m_tableClosedHandled);
    EXPECT_TRUE(m_window->boxes.empty());

    send(serverMessage(closed(kNoticeTable, true)));
    EXPECT_TRUE(common.m_tableClosedHandled);
    EXPECT_TRUE(common.m_closedByPlayTimeLimit);
    ASSERT_EQ(m_window->boxes.size(), 1u);
    EXPECT_STREQ(m_window->boxes[0].c_str(), "The table was closed.");
    EXPECT_NE(m_window->commonTimers()->getTimer(ITableDialogCommon::kTimerTableClosed), nullptr);
    // A second one and the server going down do not close it at once.
    send(serverMessage(closed(kNoticeTable, false)));
    send(serverMessage(message("ServerDown")));
    EXPECT_EQ(m_window->boxes.size(), 1u);
    EXPECT_TRUE(common.m_closedByPlayTimeLimit);
    EXPECT_EQ(m_window->serverDownCloses, 0);
    EXPECT_TRUE(m_window->isWindow());
    // The box answered: the window closes; a table without the time flag posts no results.
    m_window->pendingAnswers.front()(1);
    EXPECT_TRUE(dlgtest::waitFor([&] { return !m_window->isWindow(); }));
    EXPECT_TRUE(m_window->resultsDue.empty());
}

TEST_F(CommonWindowNotices, TheClosedMessageWaitsForTheTournamentsEndMessage) {
    ITableDialogCommon& common = *m_window;
    common.m_noPrizeMessageText = "You finished 7th";
    auto m = message("TableClosed");
    Poker::cdm::setField<unsigned int>(*m, "tableId", kNoticeTable);
    send(serverMessage(m));
    EXPECT_TRUE(common.m_tableClosedHandled);
    EXPECT_TRUE(m_window->boxes.empty());
    EXPECT_EQ(m_window->commonTimers()->getTimer(ITableDialogCommon::kTimerTableClosed), nullptr);
}

TEST_F(CommonWindowNotices, TheServerGoingDownClosesTheWindow) {
    send(serverMessage(message("ServerDown")));
    EXPECT_EQ(m_window->serverDownCloses, 1);
    EXPECT_TRUE(dlgtest::waitFor([&] { return !m_window->isWindow(); }));
}

TEST_F(CommonWindowNotices, TheChatInputGetsTheFocusOnceAMessageSeatsTheClient) {
    ITableDialogCommon& common = *m_window;
    Poker::scl::IWindow* input = Poker::scl::WIN(common.m_reChatEdit.get());
    ASSERT_TRUE(input->isWindow());
    m_window->seatClient(255);
    common.m_focusTarget = nullptr;
    // A message that leaves the client unseated: no focus.
    send(serverMessage(message("NotifyFromServer")));
    EXPECT_EQ(common.m_focusTarget, nullptr);
    // One whose handling seats the client.
    m_window->onText = [&] { m_window->seatClient(1); };
    send(serverMessage(message("NotifyFromServer")));
    EXPECT_EQ(common.m_focusTarget, input) << "not active here: the focus waits for the activation";
}

// --- the operator's custom texts -----------------------------------------------------------------

TEST_F(CommonWindowNotices, ACustomTextOpensOnlyForTableWindowsOfItsTableAndTournament) {
    const auto custom = [&](std::int32_t param, std::uint32_t table, std::uint32_t tournament, const char* text) {
        auto n = note(Poker::cdm::ntLobbyCustomTextMessage, table);
        n->setIntParam(param);
        n->setTag(CStringUtf8(text));
        if (tournament != 0) n->setUIntProperty("tournamentId", tournament);
        send(std::move(n));
    };
    custom(0x0007, 0, 0, "no table bit");
    custom(0x20007, kNoticeTable + 1, 0, "another table");
    custom(0x20007, 0, kNoticeTournament + 1, "another tournament");
    EXPECT_TRUE(m_window->customTexts.empty());
    custom(0x60007, 0, 0, "for every table");
    ASSERT_EQ(m_window->customTexts.size(), 1u);
    EXPECT_EQ(m_window->customTexts[0].type, 7);
    EXPECT_TRUE(m_window->customTexts[0].flag);
    ASSERT_EQ(m_textPanels.size(), 1u);
    // A second text replaces the first.
    custom(0x20009, kNoticeTable, kNoticeTournament, "for this table");
    ASSERT_TRUE(dlgtest::waitFor([&] { return m_textPanels.size() == 1; }));
    EXPECT_STREQ(m_textPanels[0]->text.c_str(), "for this table");
    EXPECT_FALSE(m_window->customTexts.back().flag);
    EXPECT_EQ(m_window->m_floatingPanels.size(), 1u);
}

TEST_F(CommonWindowNotices, ACustomTextWithoutItsSkinNodeIsDropped) {
    m_window->textPanelNode = "/customtextmessagepanel";
    auto n = note(Poker::cdm::ntLobbyCustomTextMessage, 0);
    n->setIntParam(0x20001);
    n->setTag(CStringUtf8("Happy hour"));
    send(std::move(n));
    EXPECT_EQ(m_window->customTexts.size(), 1u);
    EXPECT_TRUE(m_textPanels.empty()) << "the panel made for the text is deleted";
    EXPECT_TRUE(m_window->m_floatingPanels.empty());
}

TEST_F(CommonWindowNotices, PocketCardsPrizeTextsOfThisTableOnly) {
    ITableDialogCommon& common = *m_window;
    auto prize = [&](std::int32_t type, std::uint32_t table) {
        auto n = note(Poker::cdm::ntTableCustomTextMessage, table);
        n->setIntParam(type);
        n->setTag(CStringUtf8("Aces paid 100"));
        send(std::move(n));
    };
    prize(1501, kNoticeTable + 1);
    prize(1400, kNoticeTable);
    EXPECT_TRUE(m_window->boxes.empty());
    EXPECT_TRUE(common.m_prizeMessageText.empty());
    prize(1501, kNoticeTable);
    EXPECT_FALSE(m_window->boxes.empty() && common.m_prizeMessageText.empty());
}

// --- the welcome panel -----------------------------------------------------------------------------

TEST_F(CommonWindowNotices, TheWelcomePanelOpensOnceForARealSitDownAtACashTable) {
    const auto seated = [&](std::uint32_t table, std::uint32_t entry, bool real) {
        auto n = note(Poker::cdm::ntPlayerSeated, table);
        n->setUIntParam(entry);
        n->setIntProperty("isRealSitdown", real ? 1 : 0);
        send(std::move(n));
    };
    // A tournament table greets nobody.
    m_window->seatClient(0);
    seated(kNoticeTable, 0, true);
    EXPECT_EQ(m_window->welcomePanels(), 0u);

    open(0);
    m_window->seatClient(0);
    seated(kNoticeTable + 1, 0, true);
    seated(kNoticeTable, 1, true);
    seated(kNoticeTable, 0, false);
    EXPECT_EQ(m_window->welcomePanels(), 0u);
    EXPECT_EQ(m_window->sitReports, 0);
    seated(kNoticeTable, 0, true);
    EXPECT_EQ(m_window->welcomePanels(), 1u);
    EXPECT_EQ(m_window->sitReports, 1);
    seated(kNoticeTable, 0, true);
    EXPECT_EQ(m_window->welcomePanels(), 1u) << "a second sit-down opens no second panel";
    EXPECT_EQ(m_window->sitReports, 1);
}

}  // namespace
