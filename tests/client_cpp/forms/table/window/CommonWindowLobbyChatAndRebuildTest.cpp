// The lobby chat view of a table window, and the window rebuilt over the
// same controls: the set-up shows the lobby lines the model holds as one
// table with the skin's columns (a player's markup written as text, the
// room's own lines as they are, at most the newest 300), a later lobby line
// adds its row, and a rebuild puts the table back on the view, restarts the
// human check when no animation ran and shows the pushed side tab.

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

#include <memory>
#include <string>

#include "cdm/ClientDataModel.h"
#include "cdm/stores/ChatFloodControl.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "common/records/ChatMessageInfo.h"
#include "forms/table/TableCommonControls.h"
#include "scl/ui/irichedit.h"
#include "scl/ui/iwindow.h"

namespace {

using tvl::base::CStringUtf8;

constexpr std::uint32_t kTable = 2971;
const std::string kOpening = "<table width=\"100%\" cellspacing=\"5\">\n";

// The base skin with a lobby chat view: a colour set (player, admin,
// system) and four columns, the last of an id without a meaning.
QString lobbyChatNode() {
    return "<lobbychatwindow><pos x=\"10\" y=\"380\" w=\"300\" h=\"120\"/>"
           "<font face=\"Arial\" size=\"9\" color=\"#FFFFFF\"/>"
           "<colorset player=\"#112233\" admin=\"#445566\" system=\"#778899\"/>"
           "<columns><col id=\"nick\" width=\"25%\" align=\"right\" textColor=\"#FFCC00\"/>"
           "<col id=\"text\" width=\"70%\" align=\"left\"/><note/><col id=\"extra\" width=\"5%\"/></columns>"
           "</lobbychatwindow>";
}

Poker::CChatMessageInfo line(int second, std::uint32_t authorId, const char* author, const char* text,
                             const char* colour = "") {
    Poker::CChatMessageInfo info;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "2026-03-01 %02d:%02d:%02d", second / 3600, (second / 60) % 60, second % 60);
    info.creationTime = stamp;
    info.authorId = authorId;
    info.author = author;
    info.message = text;
    info.mColor = colour;
    return info;
}

std::string row(const std::string& nick, const std::string& textColour, const std::string& text) {
    return "<tr><td width=\"25%\" align=\"right\" style=\"color:#FFCC00\">" + nick +
           "</td><td width=\"70%\" align=\"left\" style=\"color:" + textColour + "\">" + text +
           "</td><td width=\"5%\" align=\"\" style=\"color:\"></td></tr>\n";
}

template <class TWindow>
class CommonWindowLobbyChat : public ::testing::Test {
protected:
    void SetUp() override {
        wintest::useCheckoutSkins(kTable);
        skin = std::make_unique<wintest::CSkinCopy>([](QString& res) { wintest::addNode(res, lobbyChatNode()); });
        Poker::gui::applySkinToTable(Poker::gui::CClientTableSkinsManager::instance(), kTable, skin->path());
    }
    void TearDown() override {
        if (window && window->isWindow()) window->destroy();
    }
    void open() {
        window = wintest::openWindow<TWindow>(model, wintest::table(kTable));
        ASSERT_TRUE(window->isWindow());
    }
    Poker::utils::LobbyChatProcessor& processor() { return *window->m_lobbyChatProcessor; }
    Poker::scl::IRichEdit& view() { return *window->m_reLobbyChat; }
    std::string shown() { return view().getPlainText().c_str(); }

    dlgtest::CModel model;
    std::unique_ptr<wintest::CSkinCopy> skin;
    std::unique_ptr<TWindow> window;
};
using Windows = ::testing::Types<wintest::CWidgetWindow, wintest::CQuickWindow>;
TYPED_TEST_SUITE(CommonWindowLobbyChat, Windows, wintest::NameOfBackend);

TYPED_TEST(CommonWindowLobbyChat, TheSetUpShowsTheStoredLinesAndALaterLineAddsItsRow) {
    Poker::cdm::CChatFloodControl& store = this->model.model->chat();
    store.addMessage(line(1, 77, "Al<b>", "5 < 6 & \"x\" 'y'"));
    store.addMessage(line(2, 0, "Room", "<i>closing</i>"));
    store.addMessage(line(3, 78, "Bea", "hi", "#00FF00"));
    this->open();
    ASSERT_TRUE(Poker::scl::WIN(&this->view())->isWindow()) << "the skin's lobby chat view";

    const std::string expected = kOpening + row("Al&lt;b&gt;:", "#112233", "5 &lt; 6 &amp; &quot;x&quot; &apos;y&apos;") +
                                 row("Room:", "#445566", "<i>closing</i>") + row("Bea:", "#00FF00", "hi");
    EXPECT_EQ(expected, this->processor().html().c_str());
    const std::string text = this->shown();
    EXPECT_NE(std::string::npos, text.find("Al<b>:")) << text;
    EXPECT_NE(std::string::npos, text.find("5 < 6 & \"x\" 'y'")) << text;
    EXPECT_NE(std::string::npos, text.find("closing")) << text;
    EXPECT_EQ(std::string::npos, text.find("<i>")) << "the room's markup is markup";
    EXPECT_EQ(2, this->processor().getMessageIndex(2));
    EXPECT_EQ(-1, this->processor().getMessageIndex(3));
    EXPECT_EQ(-1, this->processor().getMessageIndex(-1));

    // A lobby line that arrives later: its row only.
    store.addMessage(line(4, 79, "Cy", "later"));
    this->window->onLobbyChatMessage();
    EXPECT_EQ(expected + row("Cy:", "#112233", "later"), this->processor().html().c_str());
    EXPECT_NE(std::string::npos, this->shown().find("later"));
    this->window->onLobbyChatMessage();
    EXPECT_EQ(3, this->processor().getMessageIndex(3)) << "no row twice";
    EXPECT_EQ(-1, this->processor().getMessageIndex(4));
}

TYPED_TEST(CommonWindowLobbyChat, OnlyTheNewest300LinesAreInTheTable) {
    Poker::cdm::CChatFloodControl& store = this->model.model->chat();
    for (int i = 0; i < 305; ++i) store.addMessage(line(i, 100, "P", ("line " + std::to_string(i)).c_str()));
    this->open();
    EXPECT_EQ(5, this->processor().getMessageIndex(0));
    EXPECT_EQ(304, this->processor().getMessageIndex(299));
    EXPECT_EQ(-1, this->processor().getMessageIndex(300));
    const std::string text = this->shown();
    EXPECT_EQ(std::string::npos, text.find("line 4\n")) << "the oldest lines left out";
    EXPECT_NE(std::string::npos, text.find("line 304"));

    store.addMessage(line(400, 100, "P", "line 305"));
    this->window->onLobbyChatMessage();
    EXPECT_EQ(6, this->processor().getMessageIndex(0)) << "rebuilt from the newest 300";
    EXPECT_EQ(305, this->processor().getMessageIndex(299));
}

TYPED_TEST(CommonWindowLobbyChat, ARebuildPutsTheLobbyTableBackAndRestartsTheHumanCheck) {
    Poker::cdm::CChatFloodControl& store = this->model.model->chat();
    store.addMessage(line(1, 77, "Al", "before the rebuild"));
    this->open();
    ASSERT_TRUE(this->window->waitShown());
    Poker::forms::ITableDialogCommon& common = *this->window;
    common.m_antiBotAttemptsLeft = 1;
    common.m_antiBotCheckTime = 123456;
    this->view().setFormattedText("emptied");
    ASSERT_EQ(std::string::npos, this->shown().find("before the rebuild"));

    this->window->ReinitDialog(false);
    ASSERT_TRUE(this->window->isWindow());
    EXPECT_NE(std::string::npos, this->shown().find("before the rebuild")) << this->shown();
    EXPECT_EQ(3u, common.m_antiBotAttemptsLeft) << "no animation ran: the check starts afresh";
    EXPECT_EQ(0, common.m_antiBotCheckTime);
    // The pushed side tab shows its page: the chat tab with the table chat.
    EXPECT_FALSE(Poker::scl::WIN(common.m_reChatEdit.get())->isHidden());
}

// The time column: the line's creation time as a local time of day in the
// column's colour, not the server's text.
TEST(CommonWindowLobbyChatTime, TheTimeColumnShowsTheLocalTimeOfTheLine) {
    dlgtest::CModel model;
    const std::uint32_t table = kTable + 1;
    wintest::useCheckoutSkins(table);
    wintest::CSkinCopy skin([](QString& res) {
        QString node = lobbyChatNode();
        node.replace("<col id=\"extra\" width=\"5%\"/>",
                     "<col id=\"time\" width=\"5%\" align=\"center\" textColor=\"#ABCDEF\"/>");
        wintest::addNode(res, node);
    });
    Poker::gui::applySkinToTable(Poker::gui::CClientTableSkinsManager::instance(), table, skin.path());
    model.model->chat().addMessage(line(3723, 77, "Al", "hi"));
    auto window = wintest::openWindow<wintest::CWidgetWindow>(model, wintest::table(table));
    const QString html = window->m_lobbyChatProcessor->html().c_str();
    const QRegularExpression cell("<td width=\"5%\" align=\"center\" style=\"color:#ABCDEF\">([^<]*)</td>");
    const QRegularExpressionMatch match = cell.match(html);
    ASSERT_TRUE(match.hasMatch()) << html.toStdString();
    EXPECT_TRUE(QRegularExpression("^\\d{1,2}:\\d{2}").match(match.captured(1)).hasMatch())
        << match.captured(1).toStdString();
    EXPECT_NE(std::string::npos, std::string(window->m_reLobbyChat->getPlainText().c_str())
                                     .find(match.captured(1).toStdString()));
    window->destroy();
}

}  // namespace
