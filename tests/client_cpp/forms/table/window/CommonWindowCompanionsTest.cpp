// The windows beside a closing table window, as the application manager
// keeps them: a tournament table's companion dialog (kept under the table id)
// closes with it; the last table window brings its tournament's lobby (kept
// under the tournament id) forward when one is open, else the main lobby.
// The server's closing of the table is forgotten with the window.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/Placeholders.h"
#include "gui/guipokerdialogsholder.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/widgets/sclform.h"

namespace {

using Poker::forms::ITableDialogCommon;
using tvl::base::CStringUtf8;

constexpr std::uint32_t kCompanionFirstTable = 2911;
constexpr std::uint32_t kCompanionSecondTable = 2912;
constexpr std::uint32_t kCompanionTournament = 2970;

// A plain top-level poker dialog: how it was closed, and whether it shows.
class CBesideWindow : public Poker::scl::CWidgetForm, public Poker::gui::IPokerDialog {
public:
    CBesideWindow() {
        createTopLevelForm(nullptr);
        qWidget()->setGeometry(30, 30, 160, 120);
    }
    CStringUtf8 getFormNodeName() const override { return CStringUtf8("/beside"); }
    // The dialog's deferred calls (its close among them) run on its timer.
    void onTimerFired(Poker::scl::CTimer* timer) override {
        if (!dialogTimerFired(timer)) Poker::scl::CWidgetForm::onTimerFired(timer);
    }
    void formClosing(int result) override {
        closedWith = result;
        Poker::scl::CWidgetForm::formClosing(result);
    }
    bool shown() const { return isWindow() && !isHidden(); }
    int closedWith = 1000;
};

// The program's application manager over its own helper; the windows keep
// their own data model.
class CCompanionsManager : public Poker::cc::CAppManager {
public:
    explicit CCompanionsManager(Poker::cc::IAppManagerHelper* helper) : CAppManager(helper) {}
};

class CommonWindowCompanions : public ::testing::Test {
protected:
    void SetUp() override {
        m_manager = std::make_unique<CCompanionsManager>(&m_helper);
        Poker::cc::g_appManager = m_manager.get();
        m_mainLobby = std::make_unique<CBesideWindow>();
        m_manager->setMainLobby(m_mainLobby.get());
    }
    void TearDown() override {
        m_manager->setMainLobby(nullptr);
        Poker::cc::g_appManager = nullptr;
        m_manager.reset();
    }

    // A shown table window, registered with the manager as the program's
    // windows register.
    std::unique_ptr<wintest::CWidgetWindow> open(std::uint32_t tableId, std::uint32_t tournament) {
        wintest::useCheckoutSkins(tableId);
        const Poker::CTableInfo info = wintest::table(tableId, 72, tournament);
        auto window = std::make_unique<wintest::CWidgetWindow>(m_model, info);
        window->initTable(info, 0, false);
        window->createTopLevelForm(nullptr);
        window->m_deleteOnClose = false;
        EXPECT_TRUE(window->waitShown());
        m_manager->registerPokerDialog(window.get(), CStringUtf8());
        return window;
    }
    // Closes the window as the player does; the manager forgets it as the
    // dialog's owner would.
    void close(wintest::CWidgetWindow& window) {
        window.closeDialog(-1);
        EXPECT_TRUE(dlgtest::waitFor([&] { return !window.isWindow(); }));
        m_manager->unregisterPokerDialog(&window, CStringUtf8(), -1);
    }
    // A window kept under the key, hidden.
    std::unique_ptr<CBesideWindow> keep(std::uint32_t key) {
        auto window = std::make_unique<CBesideWindow>();
        m_manager->registerPokerDialog(window.get(), Poker::gui::toDecimalString(key));
        return window;
    }

    dlgtest::CModel m_model;
    Poker::main::CAppManagerHelper m_helper;
    std::unique_ptr<CCompanionsManager> m_manager;
    std::unique_ptr<CBesideWindow> m_mainLobby;
};

TEST_F(CommonWindowCompanions, ATournamentTableClosesItsCompanionAndTheLastOneBringsTheTournamentLobby) {
    auto companion = keep(kCompanionFirstTable);
    auto lobby = keep(kCompanionTournament);
    auto first = open(kCompanionFirstTable, kCompanionTournament);
    auto second = open(kCompanionSecondTable, kCompanionTournament);
    ASSERT_FALSE(lobby->shown());

    // Not the last table window: its companion closes (with -1), no lobby
    // comes forward.
    close(*first);
    EXPECT_TRUE(dlgtest::waitFor([&] { return companion->closedWith == -1; }));
    EXPECT_FALSE(companion->isWindow());
    EXPECT_FALSE(lobby->shown());
    EXPECT_FALSE(m_mainLobby->shown());

    // The last one: the tournament's lobby, not the main one.
    close(*second);
    EXPECT_TRUE(lobby->shown());
    EXPECT_FALSE(m_mainLobby->shown());
    EXPECT_EQ(lobby->closedWith, 1000) << "the lobby stays open";
    m_manager->unregisterPokerDialog(lobby.get(), CStringUtf8(), 0);
}

TEST_F(CommonWindowCompanions, WithoutATournamentLobbyOrAtACashTableTheMainLobbyComesForward) {
    const struct {
        const char* what;
        std::uint32_t tournament;
    } cases[] = {{"a tournament without an open lobby", kCompanionTournament}, {"a cash table", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_mainLobby->show(false);
        // At a cash table a window under the table's id is no companion of it.
        auto keptUnderTable = keep(kCompanionFirstTable);
        auto window = open(kCompanionFirstTable, c.tournament);
        close(*window);
        EXPECT_TRUE(m_mainLobby->shown());
        if (c.tournament == 0) {
            EXPECT_EQ(keptUnderTable->closedWith, 1000);
            EXPECT_TRUE(keptUnderTable->isWindow());
        } else {
            EXPECT_TRUE(dlgtest::waitFor([&] { return keptUnderTable->closedWith == -1; }));
        }
        m_manager->unregisterPokerDialog(keptUnderTable.get(), CStringUtf8(), 0);
    }
}

TEST_F(CommonWindowCompanions, AnotherTableWindowUnderTheKeyIsNoCompanion) {
    // Another table's window, kept under this table's id.
    auto other = open(kCompanionSecondTable, kCompanionTournament);
    m_manager->unregisterPokerDialog(other.get(), CStringUtf8(), 0);
    m_manager->Poker::gui::CPokerDialogsHolder::registerPokerDialog(other.get(),
                                                                   Poker::gui::toDecimalString(kCompanionFirstTable));
    auto window = open(kCompanionFirstTable, kCompanionTournament);
    m_mainLobby->show(false);
    close(*window);
    dlgtest::spin(100);
    EXPECT_TRUE(other->isWindow());
    EXPECT_FALSE(m_mainLobby->shown()) << "the other table window is still open";
    m_manager->unregisterPokerDialog(other.get(), CStringUtf8(), 0);
}

TEST_F(CommonWindowCompanions, AMinimisedLastWindowBringsNoLobbyForward) {
    auto window = open(kCompanionFirstTable, 0);
    m_mainLobby->show(false);
    window->widget()->showMinimized();
    ASSERT_TRUE(dlgtest::waitFor([&] { return window->isMinimized(); }));
    close(*window);
    EXPECT_FALSE(m_mainLobby->shown());
}

TEST_F(CommonWindowCompanions, TheServersClosingOfTheTableIsForgottenWithTheWindow) {
    auto window = open(kCompanionFirstTable, 0);
    ITableDialogCommon& common = *window;
    common.m_tableClosedHandled = true;
    common.m_closedByPlayTimeLimit = true;
    close(*window);
    EXPECT_FALSE(common.m_tableClosedHandled);
    EXPECT_FALSE(common.m_closedByPlayTimeLimit);
}

}  // namespace
