// The clicks of the table window's buttons, links and menus reach their
// commands: by real mouse clicks on the X server, and button by button, id
// by id, through the window's own event handlers.

#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtTest/QTest>

#include <stdexcept>

#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "common/game/ClientGameState.h"
#include "scl/ui/ihyperlink.h"
#include "scl/ui/icontrol.h"
#include "scl/ui/imenu.h"

namespace {

using Poker::forms::ETableCommand;
using Poker::forms::ITableDialogCommon;
using Poker::scl::WIN;
using TCommand = std::pair<ETableCommand, std::uint64_t>;

constexpr std::uint32_t kDispatchTable = 2650;

template <class TWindow>
std::unique_ptr<TWindow> openDispatchWindow(dlgtest::CModel& model, std::uint32_t tableId,
                                            const wintest::CSkinCopy* skin = nullptr) {
    wintest::useCheckoutSkins(tableId);
    if (skin != nullptr)
        Poker::gui::applySkinToTable(Poker::gui::CClientTableSkinsManager::instance(), tableId, skin->path());
    auto window = wintest::openWindow<TWindow>(model, wintest::table(tableId));
    return window;
}

// A left click at a point of the window, as the X server delivers it to
// whatever lies there.
template <class TWindow>
void clickAt(TWindow& window, const QPoint& point) {
    if (QWidget* form = window.widget()) {
        QWidget* target = form->childAt(point);
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(form, point));
    } else {
        // A loaded machine may show the window before the X server exposes
        // it; a click before that reaches no item.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.quickWindow(), 10000));
        QTest::mouseClick(window.quickWindow(), Qt::LeftButton, Qt::NoModifier, point);
    }
}

QPoint centreOf(Poker::scl::IWindow* control) {
    const Poker::scl::CPosition p = Poker::scl::CTRL(control)->m_position;
    return QPoint(p.left() + p.width / 2, p.top() + p.height / 2);
}

template <class TWindow>
class CommonWindowDispatch : public ::testing::Test {
protected:
    dlgtest::CModel m_model;
};
using DispatchWindows = ::testing::Types<wintest::CWidgetWindow, wintest::CQuickWindow>;
TYPED_TEST_SUITE(CommonWindowDispatch, DispatchWindows, wintest::NameOfBackend);

// A click on the lobby button is its command at once; a click on an action
// button is the button's current action, run from the event loop.
TYPED_TEST(CommonWindowDispatch, MouseClicksReachTheirCommands) {
    auto window = openDispatchWindow<TypeParam>(this->m_model, kDispatchTable);
    ASSERT_TRUE(window->waitShown());
    ITableDialogCommon& common = *window;
    clickAt(*window, centreOf(WIN(common.m_btnGoto.get())));
    EXPECT_EQ(window->commands, (std::vector<TCommand>{{ETableCommand::lobby, 11612}}));

    window->commands.clear();
    Poker::gui::IActionButton& fold = *common.m_actionButtons[0];
    fold.m_action = 1;
    common.showActionButton(fold, true);
    dlgtest::spin(100);
    clickAt(*window, centreOf(WIN(&fold)));
    ASSERT_TRUE(dlgtest::waitFor([&] { return !window->commands.empty(); }));
    EXPECT_EQ(window->commands, (std::vector<TCommand>{{ETableCommand::actionButton, 1}}));
}

TEST(CommonWindowButtons, EveryButtonIdReachesItsCommand) {
    dlgtest::CModel model;
    // The base skin with the optional buttons as well.
    wintest::CSkinCopy skin([](QString& res) {
        for (const char* name : {"btnbackanywhere", "btntabnotes", "btnexpandlobbychat", "btn-show-mini-games",
                                 "btn-hide-mini-games", "btn-add-money", "btn-casino", "btn-real-time-results"})
            wintest::addNode(res, wintest::button(name));
    });
    auto window = openDispatchWindow<wintest::CWidgetWindow>(model, kDispatchTable + 1, &skin);
    ITableDialogCommon& common = *window;
    struct SCase {
        Poker::scl::IButton* button;
        int id;
        ETableCommand command;
    };
    const SCase cases[] = {
        {common.m_btnGoto.get(), 11612, ETableCommand::lobby},
        {common.m_btnBack.get(), 11613, ETableCommand::back},
        {common.m_btnBackAnywhere.get(), 11724, ETableCommand::backAnywhere},
        {common.m_btnMenu.get(), 11707, ETableCommand::popupMenu},
        {common.m_btnSettings.get(), 11783, ETableCommand::settingsMenu},
        {common.m_btnStandUp.get(), 11680, ETableCommand::standUp},
        {common.m_btnSitOut.get(), 11706, ETableCommand::sitOut},
        {common.m_btnRebuyAddon2.get(), 11722, ETableCommand::rebuyAddon},
        {common.m_btnTableSkins.get(), 11716, ETableCommand::options},
        {common.m_btnJoinWaitListControl.get(), 11657, ETableCommand::joinWaitList},
        {common.m_btnLeaveWaitListControl.get(), 11658, ETableCommand::leaveWaitList},
        {common.m_btnTabNotes.get(), 11718, ETableCommand::sideTab},
        {common.m_btnExpandLobbyChat.get(), 11766, ETableCommand::chatTab},
        {common.m_btnShowMiniGames.get(), 11771, ETableCommand::miniGames},
        {common.m_btnAddMoney.get(), 41673, ETableCommand::addMoney},
        {common.m_btnCasino.get(), 11779, ETableCommand::casino},
        {common.m_btnRealTimeResults.get(), 11775, ETableCommand::realTimeResults},
    };
    for (const SCase& c : cases) {
        window->commands.clear();
        window->buttonClicked(c.button);
        EXPECT_EQ(window->commands, (std::vector<TCommand>{{c.command, static_cast<std::uint64_t>(c.id)}}))
            << "button " << c.id;
    }
    // The replay runs from the event loop.
    window->commands.clear();
    window->buttonClicked(common.m_btnReplay.get());
    EXPECT_TRUE(window->commands.empty());
    ASSERT_TRUE(dlgtest::waitFor([&] { return !window->commands.empty(); }));
    EXPECT_EQ(window->commands, (std::vector<TCommand>{{ETableCommand::replay, 0}}));

    // An action button's action runs from the event loop as well.
    window->commands.clear();
    common.m_actionButtons[2]->m_action = 5;
    window->buttonClicked(dynamic_cast<Poker::scl::IButton*>(common.m_actionButtons[2].get()));
    EXPECT_TRUE(window->commands.empty());
    ASSERT_TRUE(dlgtest::waitFor([&] { return !window->commands.empty(); }));
    EXPECT_EQ(window->commands, (std::vector<TCommand>{{ETableCommand::actionButton, 5}}));

    // 11800 and 11840 lie outside the action buttons' ids: they are the
    // table base's.
    for (int id : {11800, 11840}) {
        window->commands.clear();
        WIN(common.m_btnConfirmPlaying.get())->setCtrlId(id);
        window->buttonClicked(common.m_btnConfirmPlaying.get());
        dlgtest::spin(50);
        EXPECT_TRUE(window->commands.empty()) << id;
    }
}

TEST(CommonWindowButtons, TheEmoticonsButtonFollowsThePlayersSetting) {
    dlgtest::CModel model;
    auto window = openDispatchWindow<wintest::CWidgetWindow>(model, kDispatchTable + 2);
    ITableDialogCommon& common = *window;
    for (bool on : {false, true}) {
        QSettings().setValue("Settings/Chat/UseEmoticons", on);
        window->commands.clear();
        window->buttonClicked(common.m_btnEmoticons.get());
        EXPECT_EQ(window->commands.size(), on ? 1u : 0u) << on;
    }
    QSettings().remove("Settings/Chat/UseEmoticons");
}

TEST(CommonWindowButtons, AnActionButtonWithoutActionRefreshesThePreActionControls) {
    dlgtest::CModel model;
    auto window = openDispatchWindow<wintest::CWidgetWindow>(model, kDispatchTable + 3);
    ITableDialogCommon& common = *window;
    window->takeCommands = false;
    common.m_actionButtons[1]->m_action = 0;
    const int before = window->preActionUpdates;
    window->buttonClicked(dynamic_cast<Poker::scl::IButton*>(common.m_actionButtons[1].get()));
    ASSERT_TRUE(dlgtest::waitFor([&] { return window->preActionUpdates > before; }));
}

TEST(CommonWindowLinksAndMenus, LinksAndMenuItemsReachTheirCommands) {
    dlgtest::CModel model;
    auto window = openDispatchWindow<wintest::CWidgetWindow>(model, kDispatchTable + 4);
    std::unique_ptr<Poker::scl::IMenu> menu(Poker::scl::IMenu::createInstance(Poker::scl::WindowingSubsystem::wsWidgets, false));
    std::unique_ptr<Poker::scl::IMenuItem> item(
        Poker::scl::IMenuItem::createInstance(Poker::scl::WindowingSubsystem::wsWidgets, "item", 0));
    item->setData(3);
    struct SCase {
        int id;
        TCommand expected;
    };
    const SCase cases[] = {
        {40103, {ETableCommand::option, 40103}},       {40117, {ETableCommand::option, 40117}},
        {40174, {ETableCommand::dealerChatToggle, 40174}}, {40211, {ETableCommand::transfer, 3}},
        {41676, {ETableCommand::playerNote, 3}},       {41677, {ETableCommand::replay, 41677}},
        {41678, {ETableCommand::sitDownHere, 3}},      {41679, {ETableCommand::favoriteSeat, 3}},
        {41710, {ETableCommand::reportChat, 3}},       {41720, {ETableCommand::rebuy2x, 41720}},
        {41722, {ETableCommand::countAndExit, 41722}},
    };
    for (const SCase& c : cases) {
        window->commands.clear();
        item->setCommandId(c.id);
        window->menuItemClicked(menu.get(), item.get(), c.id);
        EXPECT_EQ(window->commands, std::vector<TCommand>{c.expected}) << c.id;
    }
    window->commands.clear();
    window->menuItemClicked(menu.get(), item.get(), 40105);
    EXPECT_TRUE(window->commands.empty()) << "an id of no command does nothing";

    // A backlight colour names a seat of the current game.
    Poker::CClientGameState state(6);
    state.tableId = kDispatchTable + 4;
    window->gameDataHelper()->setDrawingState(std::make_shared<Poker::CClientGameState>(state));
    window->commands.clear();
    window->menuItemClicked(menu.get(), item.get(), 42105);
    EXPECT_EQ(window->commands, (std::vector<TCommand>{{ETableCommand::backlightColour, (42105ull << 32) | 3}}));
    item->setData(6);
    EXPECT_THROW(window->menuItemClicked(menu.get(), item.get(), 42101), std::out_of_range);

    // Only the previous-hand links are the window's.
    for (int id : {11623, 11696, 11622}) {
        window->commands.clear();
        EXPECT_EQ(Poker::forms::dispatchTableLink(*window, id), id != 11622) << id;
        EXPECT_EQ(window->commands.size(), id != 11622 ? 1u : 0u) << id;
    }
}

}  // namespace
