// The table window's buttons open their panels on the X server: a real click
// on the lobby, emoticons, table information and tournament information
// buttons brings the panel up over the window (the screenshot shows it), a
// second click closes it, or, for the exit panel, goes on to the lobby.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtTest/QTest>

#include <string>
#include <vector>

#include "client_cpp/common/config/ConfigTestUtil.h"
#include "cdm/ClientDataModel.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "common/records/TournamentInfoEx.h"
#include "forms/table/TableEmoticonPicker.h"
#include "forms/table/TableExitPanel.h"
#include "forms/table/TableInfoPanel.h"
#include "forms/table/TableTournamentInfoPanel.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/icontrol.h"
#include "server/external/tvl/Logging/LoggingTestSupport.h"

namespace sidewindowtest {

using Poker::forms::ETableCommand;
using Poker::forms::ITableDialogCommon;
using Poker::scl::WIN;
using wintest::CStringUtf8;

constexpr std::uint32_t kCashTable = 2508;
constexpr std::uint32_t kTournamentTable = 2509;
constexpr std::uint32_t kNoExitPanelTable = 2510;
constexpr std::uint32_t kTournament = 2577;

// The panels' background colour in the table skin.
const QRgb kPanelBackground = qRgb(0x14, 0x20, 0x2a);

// A common window whose buttons go where the program sends them; only the
// lobby it would open is recorded.
using ESidePanel = ITableDialogCommon::ESidePanel;

template <class TBase>
class CSideWindow : public wintest::CCommonWindowOf<TBase> {
public:
    using wintest::CCommonWindowOf<TBase>::CCommonWindowOf;
    CStringUtf8 getBackgroundName() const override { return "background"; }
    bool onTableCommand(ETableCommand command, std::uint64_t value) override {
        return this->runSidePanelCommand(command, value);
    }
    void openTournamentLobby(std::uint32_t tournamentId, bool seated) override {
        lobbies.push_back("tournament " + std::to_string(tournamentId) + (seated ? " seated" : ""));
    }
    void bringMainLobbyToFront() override { lobbies.push_back("main"); }
    std::vector<std::string> lobbies;
    // The panels asked of the factories, with their skin node.
    Poker::gui::IPokerPanel* makeSidePanel(ESidePanel kind, const ITableDialogCommon::SSidePanelRequest& request) override {
        made.emplace_back(kind, request.node.c_str());
        return ITableDialogCommon::makeSidePanel(kind, request);
    }
    std::vector<std::pair<ESidePanel, std::string>> made;
    void requestLogin(const std::function<void()>& again) override { logins.push_back(again); }
    std::vector<std::function<void()>> logins;
};

using Windows = ::testing::Types<CSideWindow<Poker::forms::CWidgetTableDialogCommon>,
                                 CSideWindow<Poker::forms::CQuickTableDialogCommon>>;

struct BackendName {
    template <class T>
    static std::string GetName(int) {
        return std::is_base_of<Poker::forms::CQuickTableDialogCommon, T>::value ? "Quick" : "Widgets";
    }
};

template <class TWindow>
class TableSidePanels : public ::testing::Test {
protected:
    void SetUp() override { configtest::builtInTexts(); }
    void TearDown() override {
        if (window && window->isWindow()) window->destroy();
    }

    void open(const Poker::CTableInfo& table, const wintest::CSkinCopy* skin = nullptr) {
        wintest::useCheckoutSkins(table.tableId);
        if (skin != nullptr)
            Poker::gui::applySkinToTable(Poker::gui::CClientTableSkinsManager::instance(), table.tableId,
                                         skin->path());
        window = wintest::openWindow<TWindow>(m, table);
        ASSERT_TRUE(window->waitShown());
        dlgtest::spin(100);
    }

    // A left click on a control of the window, as the X server delivers it.
    void click(Poker::scl::IWindow* control) { wintest::clickControl(*window, control); }

    // The newest floating panel of the kind once its show has ended.
    template <class TKind>
    Poker::gui::IPokerPanel* shownPanel() {
        Poker::gui::IPokerPanel* found = nullptr;
        dlgtest::waitFor([&] {
            for (Poker::gui::IPokerPanel* panel : window->m_floatingPanels)
                if (dynamic_cast<TKind*>(panel) != nullptr && panel->hasWindow() &&
                    panel->dialogWindow()->isVisible() && !panel->isViewStackAnimating())
                    found = panel;
            return found != nullptr;
        });
        dlgtest::spin(300);
        return found;
    }

    // The screenshot shows the panel's background at its left edge.
    void expectDrawn(Poker::gui::IPokerPanel& panel, const char* what) {
        const QImage shot = window->shot();
        const Poker::scl::CPosition frame = panel.dialogWindow()->getFramePosition();
        const QRgb seen = shot.pixel(frame.x + 4, frame.y + frame.height / 2);
        EXPECT_TRUE(std::abs(qRed(seen) - qRed(kPanelBackground)) < 24 &&
                    std::abs(qGreen(seen) - qGreen(kPanelBackground)) < 24 &&
                    std::abs(qBlue(seen) - qBlue(kPanelBackground)) < 24)
            << what << ": the panel is drawn over the window";
        shot.save(QDir::tempPath() + "/tvl-side-panel-" + what + ".png");
    }

    bool waitClosed(Poker::gui::IPokerPanel* panel) {
        const void* address = static_cast<Poker::gui::IPokerDialog*>(panel);
        return dlgtest::waitFor([&] { return !Poker::gui::IPokerDialog::isPokerDialog(address); }, 5000);
    }

    template <class TKind>
    std::size_t countOf() const {
        std::size_t n = 0;
        for (Poker::gui::IPokerPanel* panel : window->m_floatingPanels)
            if (dynamic_cast<TKind*>(panel) != nullptr) ++n;
        return n;
    }

    dlgtest::CModel m;
    std::unique_ptr<TWindow> window;
};
TYPED_TEST_SUITE(TableSidePanels, Windows, BackendName);

// The lobby button asks through the exit panel; a second click, or the
// panel's own lobby button, goes to the lobby: the main lobby at a cash
// table, the tournament's lobby at a tournament table.
TYPED_TEST(TableSidePanels, TheLobbyButtonOpensTheExitPanelAndThenGoesToTheLobby) {
    this->open(wintest::table(kCashTable));
    ITableDialogCommon& common = *this->window;
    this->click(WIN(common.m_btnGoto.get()));
    Poker::gui::IPokerPanel* panel = this->template shownPanel<Poker::forms::ITableExitPanel>();
    ASSERT_NE(panel, nullptr) << "the exit panel opened";
    EXPECT_EQ(common.m_floatingPanels.front(), panel) << "at the front of the floating panels";
    this->expectDrawn(*panel, "exit");
    EXPECT_TRUE(this->window->lobbies.empty()) << "the first click only asks";

    this->click(WIN(common.m_btnGoto.get()));
    EXPECT_EQ(this->window->lobbies, std::vector<std::string>{"main"});
    EXPECT_EQ(this->template countOf<Poker::forms::ITableExitPanel>(), 1u) << "no second exit panel";

    // The panel's lobby button: the window acts on it, then the panel closes.
    auto* exit = dynamic_cast<Poker::forms::ITableExitPanel*>(panel);
    exit->buttonClicked(exit->lobbyButton());
    ASSERT_TRUE(this->waitClosed(panel));
    EXPECT_EQ(this->window->lobbies, (std::vector<std::string>{"main", "main"}));
    EXPECT_EQ(this->template countOf<Poker::forms::ITableExitPanel>(), 0u) << "a closed panel leaves the list";
}

TYPED_TEST(TableSidePanels, AtATournamentTableTheLobbyIsTheTournaments) {
    this->open(wintest::table(kTournamentTable, 72, kTournament));
    ITableDialogCommon& common = *this->window;
    common.lobbyButtonClicked(true);
    EXPECT_EQ(this->window->lobbies, std::vector<std::string>{"tournament 2577"}) << "at once: no panel";
    EXPECT_EQ(this->template countOf<Poker::forms::ITableExitPanel>(), 0u);
}

TYPED_TEST(TableSidePanels, WithoutTheExitPanelInTheSkinTheLobbyButtonGoesStraightToTheLobby) {
    const wintest::CSkinCopy skin([](QString& res) { wintest::dropNode(res, "table_exit_panel"); });
    this->open(wintest::table(kNoExitPanelTable), &skin);
    this->click(WIN(this->window->m_btnGoto.get()));
    EXPECT_EQ(this->window->lobbies, std::vector<std::string>{"main"});
    EXPECT_TRUE(this->window->m_floatingPanels.empty());
}

// The emoticons button toggles the picker over the chat input.
TYPED_TEST(TableSidePanels, TheEmoticonsButtonOpensThePickerAndASecondClickClosesIt) {
    this->open(wintest::table(kCashTable));
    ITableDialogCommon& common = *this->window;
    this->click(WIN(common.m_btnEmoticons.get()));
    Poker::gui::IPokerPanel* panel = this->template shownPanel<Poker::forms::IEmoticonsPanel>();
    ASSERT_NE(panel, nullptr) << "the picker opened";
    EXPECT_EQ(panel->getFormNodeName(), CStringUtf8("/table/emoticons_panel"));
    this->expectDrawn(*panel, "emoticons");

    this->click(WIN(common.m_btnEmoticons.get()));
    ASSERT_TRUE(this->waitClosed(panel)) << "the second click closes it";
    EXPECT_EQ(this->template countOf<Poker::forms::IEmoticonsPanel>(), 0u);
}

// The information buttons of the table skin: the table's at a cash table,
// the tournament's at a tournament table.
TYPED_TEST(TableSidePanels, TheTableInformationButtonOpensItsPanelAndASecondClickClosesIt) {
    this->open(wintest::table(kCashTable));
    ITableDialogCommon& common = *this->window;
    Poker::scl::IWindow* button = WIN(common.m_btnTableInfo.get());
    this->click(button);
    Poker::gui::IPokerPanel* panel = common.findChildPanel(ITableDialogCommon::EChildPanel::tableInfo);
    ASSERT_NE(panel, nullptr) << "the table information panel opened";
    ASSERT_TRUE(dlgtest::waitFor([&] { return panel->dialogWindow()->isVisible() && !panel->isViewStackAnimating(); }));
    dlgtest::spin(300);
    EXPECT_NE(dynamic_cast<Poker::forms::ITableInfoPanel*>(panel), nullptr);
    this->expectDrawn(*panel, "table-info");

    this->click(button);
    ASSERT_TRUE(this->waitClosed(panel));
    EXPECT_EQ(common.findChildPanel(ITableDialogCommon::EChildPanel::tableInfo), nullptr)
        << "a closed panel is forgotten: the next click makes a new one";
    this->click(button);
    Poker::gui::IPokerPanel* again = common.findChildPanel(ITableDialogCommon::EChildPanel::tableInfo);
    ASSERT_NE(again, nullptr) << "a third click opens it again";
}

TYPED_TEST(TableSidePanels, TheTournamentInformationButtonOpensItsPanelAndASecondClickClosesIt) {
    Poker::CTableInfo table = wintest::table(kTournamentTable, 72, kTournament);
    table.name = "Final";
    Poker::CTournamentInfoEx tournament;
    tournament.id = kTournament;
    tournament.state = 'R';
    this->m.model->tables().updateTable(table);
    this->m.model->tournaments().updateTournamentInfoEx(tournament);
    this->open(table);
    ITableDialogCommon& common = *this->window;
    Poker::scl::IWindow* button = WIN(common.m_btnTournamentInfo.get());
    this->click(button);
    Poker::gui::IPokerPanel* panel = this->template shownPanel<Poker::forms::ITableTournamentInfoPanel>();
    ASSERT_NE(panel, nullptr) << "the tournament information panel opened";
    this->expectDrawn(*panel, "tournament-info");

    this->click(button);
    ASSERT_TRUE(this->waitClosed(panel)) << "the second click closes it";
    EXPECT_EQ(this->template countOf<Poker::forms::ITableTournamentInfoPanel>(), 0u);
}

// The buttons of panels whose forms do not exist yet open nothing; the log
// says so once, however often they are pressed (in either back end).
std::size_t g_missingMenuLines = 0;

TYPED_TEST(TableSidePanels, AButtonWhosePanelDoesNotExistOpensNothingAndTheLogSaysSoOnce) {
    // A logger takes the configured appenders when it exists before them.
    Poker::forms::tableCommonLogger();
    logtest::configureLogging(
        "<logging appenders=\"cap\" level=\"info\"><appender name=\"cap\" type=\"capture\"/></logging>");
    logtest::clearReceived();
    this->open(wintest::table(kCashTable));
    ITableDialogCommon& common = *this->window;
    this->click(WIN(common.m_btnMenu.get()));
    this->click(WIN(common.m_btnMenu.get()));
    this->click(WIN(common.m_btnSettings.get()));
    dlgtest::spin(100);
    EXPECT_EQ(this->window->made,
              (std::vector<std::pair<ESidePanel, std::string>>{{ESidePanel::tableMenu, "/popupmenu"},
                                                               {ESidePanel::tableMenu, "/popupmenu"},
                                                               {ESidePanel::tableMenu, "/popupsettingsmenu"}}));
    EXPECT_TRUE(common.m_floatingPanels.empty()) << "nothing opened";
    std::size_t said = 0;
    for (const std::string& line : logtest::textsOf("cap"))
        if (line.find("The table menu panel is not available: its button opens nothing") != std::string::npos) ++said;
    // The first back end's run said it already; the second says nothing more.
    EXPECT_LE(said, 1u);
    g_missingMenuLines += said;
    EXPECT_EQ(g_missingMenuLines, 1u) << "once in the program's life";
    TiXmlDocument document;
    tvl::base::logging::CLoggingManager::instance().configure(
        logtest::parse(document, tvl::base::logging::CLoggingManager::kDefaultConfiguration));
}

// The account and wallet buttons ask for a log-in first; after it the same
// button runs again and asks its factory for the panel (the wallet's table
// node).
TYPED_TEST(TableSidePanels, TheAccountAndWalletButtonsAskForALogInFirst) {
    this->open(wintest::table(kCashTable));
    ITableDialogCommon& common = *this->window;
    const struct {
        const char* button;
        std::function<void()> click;
        ESidePanel kind;
        const char* node;
    } cases[] = {
        {"account", [&] { common.accountButtonClicked(); }, ESidePanel::account, ""},
        {"wallet", [&] { common.walletButtonClicked(); }, ESidePanel::wallet, "/wallet_table_panel"},
    };
    for (const auto& c : cases) {
        this->m.model->playerData().setPlayerId(0);
        this->window->made.clear();
        this->window->logins.clear();
        c.click();
        ASSERT_EQ(this->window->logins.size(), 1u) << c.button << ": a log-in is asked";
        EXPECT_TRUE(this->window->made.empty()) << c.button << ": nothing before the log-in";
        this->m.model->playerData().setPlayerId(7);
        this->window->logins[0]();
        EXPECT_EQ(this->window->made, (std::vector<std::pair<ESidePanel, std::string>>{{c.kind, c.node}}))
            << c.button;
        EXPECT_EQ(this->window->logins.size(), 1u) << c.button << ": logged in, no second log-in";
        EXPECT_TRUE(common.m_floatingPanels.empty());
    }
}

}  // namespace sidewindowtest
