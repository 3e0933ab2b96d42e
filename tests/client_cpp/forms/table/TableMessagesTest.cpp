// The server's messages to the common table window: table events by type,
// the closing of the table (one box, whatever repeats), server texts, and
// the table chat as far as the chat log and the unread count go.

#include <gtest/gtest.h>

#include "cdm/MessageFields.h"
#include "client_cpp/forms/table/TableCommonSupport.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "common/records/ChatMessageInfo.h"
#include "common/records/TableEventRecords.h"

using Poker::forms::ITableDialogCommon;
using tabletest::CCommonWindow;
using tvl::base::CStringUtf8;

namespace {

constexpr std::uint32_t kMsgTable = 50;

struct CBox {
    ITableDialogCommon::EBoxKind kind;
    std::string text;
    std::string caption;
    ITableDialogCommon::TAnswer done;
};

class CMessagesWindow : public CCommonWindow {
public:
    using CCommonWindow::CCommonWindow;
    void showServerBox(EBoxKind kind, const CStringUtf8& text, const CStringUtf8& caption,
                        const TAnswer& done) override {
        boxes.push_back({kind, text.c_str(), caption.c_str(), done});
    }
    void playTableSound(std::uint32_t sound) override { sounds.push_back(sound); }
    void bringToFrontForServer() override { ++fronts; }
    void showPopupInfo(const CStringUtf8& text, unsigned ms) override { popups.emplace_back(text.c_str(), ms); }
    void closeAllMessageBoxes() override { ++boxesClosed; }
    void handleTableClosed() override { ITableDialogCommon::handleTableClosed(); }
    void postPlayTimeLimitNotification(std::uint32_t table) override { notified.push_back(table); }
    void showBountyMessageBox(const CStringUtf8& text) override { bounty.push_back(text.c_str()); }
    void startCommonTimer(int id, unsigned, bool) override { timers.push_back(id); }
    bool showSeatEmoji(const Poker::CChatMessageInfo& r) override {
        emojis.push_back(r.message.c_str());
        return true;
    }
    bool isLobbyChatTabPushed() override { return lobbyTab; }
    bool isPlayerChatBlocked(std::uint32_t id) override { return id == 666; }
    void showChatLine(const Poker::CChatMessageInfo& r, bool) override { shown.push_back(r.message.c_str()); }

    std::vector<CBox> boxes;
    std::vector<std::uint32_t> sounds;
    int fronts = 0;
    std::vector<std::pair<std::string, unsigned>> popups;
    int boxesClosed = 0;
    std::vector<std::uint32_t> notified;
    std::vector<std::string> bounty;
    std::vector<int> timers;
    std::vector<std::string> emojis;
    std::vector<std::string> shown;
    bool lobbyTab = false;
};

std::shared_ptr<Poker::CMessage> tableEvent(std::uint32_t table, std::uint64_t entry, std::int32_t type,
                                            const char* text = "event text") {
    auto m = Poker::CMessageFactory::instance().createInstance(CStringUtf8("TableEvent"));
    Poker::CTableEvent event;
    event.tableId = table;
    event.playerEntryIdx = entry;
    event.eventType = type;
    event.text = text;
    Poker::cdm::setRecordField(*m, "event", event);
    return m;
}

std::unique_ptr<CMessagesWindow> window(dlgtest::CModel& m, std::uint32_t flags = 0) {
    auto w = std::make_unique<CMessagesWindow>(m.model.get(), m.pump.get(), tabletest::tableInfo(kMsgTable, flags));
    w->texts["common-string.gameserver"] = "Game server";
    return w;
}

TEST(TableMessages, EventsOfOtherTablesEntriesOrTypesAreIgnored) {
    dlgtest::CModel m;
    auto w = window(m);
    for (auto event : {tableEvent(51, 0, 4), tableEvent(kMsgTable, 1, 4), tableEvent(kMsgTable, 0, 0),
                       tableEvent(kMsgTable, 0, 23), tableEvent(kMsgTable, 0, -1)})
        w->handleTableEventMessage(*event);
    EXPECT_TRUE(w->boxes.empty());
    EXPECT_TRUE(w->sounds.empty());
    EXPECT_FALSE(w->m_tableClosedHandled);
}

TEST(TableMessages, EachEventTypeHasItsReaction) {
    dlgtest::CModel m;
    struct Case {
        std::int32_t type;
        std::vector<std::uint32_t> sounds;
        std::size_t boxes;
        std::size_t popups;
        int fronts;
    } const cases[] = {
        {2, {6}, 0, 0, 0},  {10, {6}, 0, 0, 0}, {3, {7}, 0, 0, 0},  {11, {7}, 0, 0, 0}, {12, {7}, 0, 0, 0},
        {20, {7}, 0, 0, 0}, {4, {}, 1, 0, 1},   {15, {}, 1, 0, 1},  {5, {}, 0, 0, 0},   {9, {}, 0, 0, 0},
        {14, {}, 0, 0, 0},  {7, {}, 1, 0, 1},   {8, {}, 1, 0, 1},   {17, {11}, 0, 1, 0}, {18, {}, 0, 1, 0},
        {19, {}, 0, 1, 0},  {16, {}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        auto w = window(m);
        w->handleTableEventMessage(*tableEvent(kMsgTable, 0, c.type));
        EXPECT_EQ(c.sounds, w->sounds) << c.type;
        EXPECT_EQ(c.boxes, w->boxes.size()) << c.type;
        EXPECT_EQ(c.popups, w->popups.size()) << c.type;
        EXPECT_EQ(c.fronts, w->fronts) << c.type;
        for (const CBox& box : w->boxes) EXPECT_EQ("Game server", box.caption) << c.type;
        for (const auto& popup : w->popups) EXPECT_EQ(10000u, popup.second) << c.type;
    }
    auto tournament = window(m);
    tournament->handleTableEventMessage(*tableEvent(kMsgTable, 0, 7));
    ASSERT_EQ(1u, tournament->boxes.size());
    EXPECT_EQ("info-message.tournament.time-ended", tournament->boxes[0].text);
    EXPECT_EQ(ITableDialogCommon::EBoxKind::warning, tournament->boxes[0].kind);
    EXPECT_EQ(1, tournament->boxesClosed);

    auto bounty = window(m);
    bounty->handleTableEventMessage(*tableEvent(kMsgTable, 0, 16, "Bounty won"));
    EXPECT_EQ(std::vector<std::string>{"Bounty won"}, bounty->bounty);
}

TEST(TableMessages, AnInformationEventClosesOnlyAFastFoldWindow) {
    dlgtest::CModel m;
    for (std::uint32_t flags : {0u, 0x100u}) {
        auto w = window(m, flags);
        w->handleTableEventMessage(*tableEvent(kMsgTable, 0, 4, "moved"));
        ASSERT_EQ(1u, w->boxes.size());
        EXPECT_EQ("moved", w->boxes[0].text);
        w->boxes[0].done(2);
        EXPECT_EQ(flags ? std::vector<int>{-1} : std::vector<int>{}, w->closed) << flags;
    }
}

TEST(TableMessages, TheTableClosesOnceWhateverRepeats) {
    dlgtest::CModel m;
    for (std::uint32_t flags : {0u, 0x200000u}) {
        auto w = window(m, flags);
        w->handleTableEventMessage(*tableEvent(kMsgTable, 0, 21));
        w->handleTableEventMessage(*tableEvent(kMsgTable, 0, 1));
        w->handleTableClosedMessage();
        ASSERT_EQ(1u, w->boxes.size()) << flags;
        EXPECT_EQ("info-message.table.closed", w->boxes[0].text);
        EXPECT_EQ(std::vector<int>{ITableDialogCommon::kTimerTableClosed}, w->timers);
        w->boxes[0].done(1);
        EXPECT_EQ(flags ? std::vector<std::uint32_t>{kMsgTable} : std::vector<std::uint32_t>{}, w->notified)
            << "only a play-time-limited table reports why it closed";
        EXPECT_EQ(std::vector<int>{-1}, w->closed);
    }

    // While the re-entry question is open the closing waits for its answer.
    auto w = window(m);
    w->m_reentryQuestionOpen = true;
    w->handleTableEventMessage(*tableEvent(kMsgTable, 0, 1));
    EXPECT_TRUE(w->boxes.empty());
    EXPECT_TRUE(w->m_tableClosedDuringReentry);
    w->showReentryDlg();
    w->questions.back().answer(2);
    EXPECT_EQ(1u, w->boxes.size()) << "the closing runs once the question is answered";

    // A tournament's own end message closes the window instead.
    auto ended = window(m);
    ended->m_prizeMessageText = "You won";
    ended->handleTableClosedMessage();
    EXPECT_TRUE(ended->boxes.empty());
    EXPECT_TRUE(ended->m_tableClosedHandled);
}

TEST(TableMessages, ServerTexts) {
    dlgtest::CModel m;
    auto w = window(m);
    auto text = Poker::CMessageFactory::instance().createInstance(CStringUtf8("NotifyFromServer"));
    w->onServerTextMessage(*text);
    EXPECT_TRUE(w->boxes.empty()) << "an empty text shows nothing";
    Poker::cdm::setField(*text, "message", CStringUtf8("Maintenance at noon"));
    w->onServerTextMessage(*text);
    ASSERT_EQ(1u, w->boxes.size());
    EXPECT_EQ("Maintenance at noon", w->boxes[0].text);
    EXPECT_EQ("Game server", w->boxes[0].caption);
    EXPECT_EQ(1, w->fronts);
}

std::shared_ptr<Poker::CMessage> chat(std::uint32_t table, std::uint32_t entry, bool history,
                                      const std::vector<Poker::CChatMessageInfo>& lines) {
    auto m = Poker::CMessageFactory::instance().createInstance(CStringUtf8("Chat"));
    Poker::cdm::setField(*m, "tableId", table);
    Poker::cdm::setField(*m, "playerEntryIdx", entry);
    Poker::cdm::setField(*m, "history", history);
    for (const auto& line : lines) Poker::cdm::addRecordListItem(*m, "chatMessage", line);
    return m;
}

Poker::CChatMessageInfo line(std::uint32_t author, const char* nick, const char* text, std::int8_t type = 1) {
    Poker::CChatMessageInfo r;
    r.authorId = author;
    r.author = nick;
    r.message = text;
    r.messageType = type;
    return r;
}

TEST(TableMessages, ChatLinesReachTheLogTheViewAndTheUnreadCount) {
    dlgtest::CModel m;
    auto w = window(m);
    w->lobbyTab = true;
    const std::vector<Poker::CChatMessageInfo> lines = {
        line(0, "Dealer", "Deal"),          line(0, "ADMIN_PRIVATE", "Admin note"), line(777, "P1", "hi"),
        line(777, "P1", "5", 29),           line(666, "Troll", "spam"),
    };
    w->onChatMessage(*chat(51, 0, false, lines));
    EXPECT_TRUE(w->shown.empty()) << "another table's chat";
    w->onChatMessage(*chat(kMsgTable, 1, false, lines));
    EXPECT_TRUE(w->shown.empty()) << "another entry's chat";

    w->onChatMessage(*chat(kMsgTable, 0, false, lines));
    EXPECT_EQ((std::vector<std::string>{"Deal", "Admin note", "hi"}), w->shown) << "the blocked player's line is not shown";
    EXPECT_EQ(std::vector<std::string>{"5"}, w->emojis);
    EXPECT_EQ(3u, w->m_unreadTableChat) << "the admin's, the player's and the blocked player's lines; not the dealer's";
    EXPECT_EQ(2u, w->chatLogSize()) << "player lines are logged, the blocked one too, emojis not";

    w->onChatMessage(*chat(kMsgTable, 0, true, {line(777, "P1", "7", 29)}));
    EXPECT_EQ(1u, w->emojis.size()) << "the backlog shows no emoji";
}

}  // namespace
