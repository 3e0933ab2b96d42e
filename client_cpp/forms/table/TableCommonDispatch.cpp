// What the table window's buttons, hyperlinks and menu items ask for: one
// table of button ids and one of menu command ids, each naming a command,
// and the one place that carries the commands out.

#include <stdexcept>

#include "cdm/ClientDataModel.h"
#include "common/game/ClientGameStateBase.h"
#include "forms/table/TableCommonLoader.h"
#include "forms/table/TableEmoticonPicker.h"
#include "forms/table/TablePanelInterfaces.h"
#include "gui/table/GameDataHelperBase.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "gui/ui/iactionbutton.h"
#include "scl/ui/imenu.h"
#include "scl/ui/iwindow.h"

namespace Poker {
namespace forms {

namespace {

using TC = ETableCommand;

struct SIdCommand {
    int id;
    ETableCommand command;
};

// The buttons of the common part by control id. The argument a command
// gets is the button's id.
const SIdCommand kButtonCommands[] = {
    {11605, TC::chatSettings},      {11612, TC::lobby},           {11613, TC::back},
    {11614, TC::home},              {11648, TC::sideTab},         {11649, TC::sideTab},
    {11654, TC::sideTab},           {11718, TC::sideTab},         {11651, TC::resetStatistics},
    {11652, TC::replay},            {11657, TC::joinWaitList},    {11658, TC::leaveWaitList},
    {11680, TC::standUp},           {11684, TC::combinationsHelp}, {11706, TC::sitOut},
    {11707, TC::popupMenu},         {11710, TC::expandChat},      {11716, TC::options},
    {11719, TC::emoticons},         {11720, TC::specialChatFeatures}, {11721, TC::rebuyAddon},
    {11722, TC::rebuyAddon},        {11723, TC::rebuyAddon},      {11724, TC::backAnywhere},
    {11729, TC::takeRandomSeat},    {11754, TC::account},         {11755, TC::wallet},
    {11757, TC::tournamentInfo},    {11760, TC::resumeClub},      {11764, TC::requestTableState},
    {11765, TC::chatTab},           {11766, TC::chatTab},         {11767, TC::authorizedToBuyIn},
    {11768, TC::gameResults},       {11771, TC::miniGames},       {11772, TC::miniGames},
    {11774, TC::tableInfo},         {11775, TC::realTimeResults}, {11779, TC::casino},
    {11783, TC::settingsMenu},      {11784, TC::waitingListPanel}, {41673, TC::addMoney},
    {41674, TC::rebuy},             {41713, TC::returnMoney},     {41720, TC::rebuy2x},
};

// The menu items by command id. Where the table says so the argument is
// the item's value, else the command id.
struct SMenuCommand {
    int firstId;
    int lastId;
    ETableCommand command;
    bool takesItemValue;
};
const SMenuCommand kMenuCommands[] = {
    {40103, 40104, TC::option, false},         {40112, 40112, TC::option, false},
    {40117, 40117, TC::option, false},         {40174, 40174, TC::dealerChatToggle, false},
    {40211, 40211, TC::transfer, true},        {41673, 41673, TC::addMoney, false},
    {41674, 41674, TC::rebuy, false},          {41675, 41675, TC::avatar, false},
    {41676, 41676, TC::playerNote, true},      {41677, 41677, TC::replay, false},
    {41678, 41678, TC::sitDownHere, true},     {41679, 41679, TC::favoriteSeat, true},
    {41682, 41682, TC::sitOutOnAllTables, false}, {41683, 41683, TC::sitInOnAllTables, false},
    {41684, 41684, TC::aboutStatistics, false}, {41685, 41685, TC::disableStatistics, false},
    {41695, 41695, TC::hideAvatar, true},      {41697, 41697, TC::disableBacklight, true},
    {41707, 41707, TC::chooseCustomColor, true}, {41708, 41708, TC::hidePopupChat, true},
    {41709, 41709, TC::blockChat, true},       {41710, 41710, TC::reportChat, true},
    {41713, 41713, TC::returnMoney, false},    {41720, 41720, TC::rebuy2x, false},
    {41722, 41722, TC::countAndExit, false},   {42101, 42112, TC::backlightColour, true},
};

constexpr int kFirstActionButtonId = 11800;
constexpr int kLastActionButtonId = 11840;  // both ends excluded
constexpr int kPreviousHandLink = 11623;
constexpr int kPreviousHandValueLink = 11696;
// A point of no seat: the menu rebuilt without a player to act on.
const scl::CPoint kNoContext(-1, -1);

}  // namespace

void ITableDialogCommon::closeSmallPanels() {
    // Closing takes the panel out of the list once it has gone.
    const std::vector<gui::IPokerPanel*> panels = m_floatingPanels;
    for (gui::IPokerPanel* panel : panels)
        if (dynamic_cast<ITableMenuPanel*>(panel) != nullptr || dynamic_cast<IEmoticonsPanel*>(panel) != nullptr ||
            dynamic_cast<IFastMessagesPanel*>(panel) != nullptr)
            panel->closePanel(0);
}

bool dispatchTableButton(ITableDialogCommon& common, gui::IPokerDialog& dialog, scl::IButton& button) {
    auto* window = dynamic_cast<scl::IWindow*>(&button);
    if (window == nullptr) return false;
    // Any click of the window closes its small panels first, also one that
    // then does nothing else.
    common.closeSmallPanels();
    const int id = window->getCtrlId();
    if (id > kFirstActionButtonId && id < kLastActionButtonId) {
        // The action the button shows at the moment of the click.
        auto* actionButton = dynamic_cast<gui::IActionButton*>(&button);
        const std::uint64_t action = actionButton != nullptr ? static_cast<std::uint64_t>(actionButton->getAction()) : 0;
        ITableDialogCommon* target = &common;
        dialog.invokeLater([target, action] { runTableCommand(*target, TC::actionButton, action); }, true);
        return true;
    }
    for (const SIdCommand& row : kButtonCommands) {
        if (row.id != id) continue;
        if (row.command == TC::emoticons && !CTableCommonSkinLoader::isEmoticonsEnabled()) return true;
        if (row.command == TC::replay) {
            ITableDialogCommon* target = &common;
            dialog.invokeLater([target] { runTableCommand(*target, TC::replay, 0); }, true);
        } else {
            runTableCommand(common, row.command, static_cast<std::uint64_t>(id));
        }
        return true;
    }
    return false;
}

bool dispatchTableLink(ITableDialogCommon& common, int linkId) {
    if (linkId != kPreviousHandLink && linkId != kPreviousHandValueLink) return false;
    runTableCommand(common, TC::handReplay, static_cast<std::uint64_t>(linkId));
    return true;
}

void dispatchTableMenu(ITableDialogCommon& common, scl::IMenuItem* item, int commandId) {
    for (const SMenuCommand& row : kMenuCommands) {
        if (commandId < row.firstId || commandId > row.lastId) continue;
        const std::uint64_t value = row.takesItemValue && item != nullptr ? static_cast<std::uint64_t>(item->getData())
                                                                           : static_cast<std::uint64_t>(commandId);
        if (row.command == TC::backlightColour) {
            // The item names a seat of the current game state.
            Poker::CClientGameStateBase state;
            if (!common.readCurrentState(state) || value >= state.seats.size())
                throw std::out_of_range("The backlight colour names no seat of the current game");
            // The colour's command id travels in the high half.
            runTableCommand(common, row.command, (static_cast<std::uint64_t>(commandId) << 32) | value);
            return;
        }
        runTableCommand(common, row.command, value);
        return;
    }
}

void runTableCommand(ITableDialogCommon& common, ETableCommand command, std::uint64_t value) {
    // The window's own handling first: the poker and rummy windows and the
    // other parts of the common window carry out what is theirs.
    if (common.onTableCommand(command, value)) return;
    switch (command) {
        case TC::actionButton:
            if (value == 0) common.onButtonHook(0);
            break;
        case TC::back:
        case TC::backAnywhere: common.backButtonClicked(static_cast<int>(value)); break;
        case TC::joinWaitList: common.joinWaitListButtonClicked(); break;
        case TC::leaveWaitList: common.leaveWaitList(); break;
        case TC::standUp: {
            const Poker::CTableInfoPermanent& table = common.commonTableRecord();
            const bool timeBased = (table.tableFlags & ITableDialogCommon::kTableFlagTimeBased) != 0;
            common.standUpButtonClicked(timeBased && table.tbtRakeSchema == 'W' ? 'N' : 'C');
            break;
        }
        case TC::countAndExit: common.standUpButtonClicked('C'); break;
        case TC::takeRandomSeat: common.takeRandomSeatButtonClicked(0); break;
        case TC::sitInOnAllTables: common.sitInOnAllTablesMenuItemClicked(); break;
        case TC::sitOutOnAllTables: common.sitOutOnAllTablesMenuItemClicked(); break;
        case TC::sitOut: common.sendSitOutCommand(); break;
        // The button and the menu item share their id: money at a cash
        // table, a rebuy at a tournament table.
        case TC::addMoney: common.addMoneyButtonClicked(); break;
        case TC::rebuy: common.rebuyMenuItemClicked(); break;
        case TC::rebuy2x: common.rebuy2xMenuItemClicked(); break;
        case TC::returnMoney: common.returnMoneyMenuItemClicked(); break;
        case TC::resumeClub: common.resumeClubTableButtonClicked(); break;
        case TC::avatar: common.avatarMenuItemClicked(); break;
        case TC::hideAvatar: common.hideAvatarMenuItemClicked(value); break;
        case TC::disableBacklight: common.disableBacklightMenuItemClicked(value); break;
        case TC::chooseCustomColor: common.chooseCustomColor(value); break;
        case TC::sitDownHere: common.sitDownHereMenuItemClicked(value); break;
        case TC::favoriteSeat: common.favoriteSeatMenuItemClicked(value); break;
        // The menu shows the option's new state (rebuilt off any seat).
        case TC::option:
            common.optionMenuItemClicked(static_cast<int>(value));
            common.showPlayerContextMenu(kNoContext);
            break;
        case TC::aboutStatistics: common.aboutStatisticsMenuItemClicked(); break;
        case TC::disableStatistics: common.disableStatisticsMenuItemClicked(); break;
        case TC::transfer: common.transferMenuItemClicked(value); break;
        case TC::playerNote: common.playerNoteMenuItemClicked(value); break;
        case TC::hidePopupChat: common.togglePlayerPopupChat(value); break;
        case TC::blockChat: common.togglePlayerChatBlock(value); break;
        case TC::tableInfo: common.tableInfoButtonClicked(); break;
        case TC::miniGames: common.showHideMiniGamesButtonClicked(static_cast<int>(value)); break;
        case TC::realTimeResults: common.showRealTimeResultsPanel(); break;
        case TC::waitingListPanel: common.showWaitingListPanel(); break;
        case TC::chatTab: common.selectChatTab(static_cast<int>(value)); break;
        case TC::dealerChatToggle:
            common.dealerChatCheckBoxClicked();
            common.showPlayerContextMenu(kNoContext);
            break;
        case TC::requestTableState:
            if (cdm::CClientDataModel* model = common.dataModel())
                model->requestTableState(common.tableId(), common.requester());
            break;
        case TC::reportChat: common.reportPlayerChat(value); break;
        case TC::resetStatistics:
            if (common.m_statProcessor) common.m_statProcessor->reset();
            break;
        case TC::sideTab: {
            scl::CButtonsGroup& tabs = common.m_tabButtons;
            const int id = static_cast<int>(value);
            if (tabs.isPushedByDlgCtlId(id)) break;
            tabs.pushByDlgCtlId(id);
            common.selectSideTab(id);
            break;
        }
        default: break;
    }
}

}  // namespace forms
}  // namespace Poker
