// What the table window's buttons, hyperlinks and menu items ask for: one
// table of button ids and one of menu command ids, each naming a command,
// and the one place that carries the commands out.

#include <stdexcept>

#include "common/game/ClientGameStateBase.h"
#include "forms/table/TableCommonLoader.h"
#include "gui/table/GameDataHelperBase.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "gui/ui/iactionbutton.h"
#include "scl/ui/imenu.h"
#include "scl/ui/iwindow.h"

namespace Poker {
namespace forms {

namespace {

using T = ETableCommand;

struct SIdCommand {
    int id;
    ETableCommand command;
};

// The buttons of the common part by control id. The argument a command
// gets is the button's id.
const SIdCommand kButtonCommands[] = {
    {11605, T::chatSettings},      {11612, T::lobby},           {11613, T::back},
    {11614, T::home},              {11648, T::sideTab},         {11649, T::sideTab},
    {11654, T::sideTab},           {11718, T::sideTab},         {11651, T::resetStatistics},
    {11652, T::replay},            {11657, T::joinWaitList},    {11658, T::leaveWaitList},
    {11680, T::standUp},           {11684, T::combinationsHelp}, {11706, T::sitOut},
    {11707, T::popupMenu},         {11710, T::expandChat},      {11716, T::options},
    {11719, T::emoticons},         {11720, T::specialChatFeatures}, {11721, T::rebuyAddon},
    {11722, T::rebuyAddon},        {11723, T::rebuyAddon},      {11724, T::backAnywhere},
    {11729, T::takeRandomSeat},    {11754, T::account},         {11755, T::wallet},
    {11757, T::tournamentInfo},    {11760, T::resumeClub},      {11764, T::requestTableState},
    {11765, T::chatTab},           {11766, T::chatTab},         {11767, T::authorizedToBuyIn},
    {11768, T::gameResults},       {11771, T::miniGames},       {11772, T::miniGames},
    {11774, T::tableInfo},         {11775, T::realTimeResults}, {11779, T::casino},
    {11783, T::settingsMenu},      {11784, T::waitingListPanel}, {41673, T::addMoney},
    {41674, T::rebuy},             {41713, T::returnMoney},     {41720, T::rebuy2x},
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
    {40103, 40104, T::option, false},         {40112, 40112, T::option, false},
    {40117, 40117, T::option, false},         {40174, 40174, T::dealerChatToggle, false},
    {40211, 40211, T::transfer, true},        {41673, 41673, T::addMoney, false},
    {41674, 41674, T::rebuy, false},          {41675, 41675, T::avatar, false},
    {41676, 41676, T::playerNote, true},      {41677, 41677, T::replay, false},
    {41678, 41678, T::sitDownHere, true},     {41679, 41679, T::favoriteSeat, true},
    {41682, 41682, T::sitOutOnAllTables, false}, {41683, 41683, T::sitInOnAllTables, false},
    {41684, 41684, T::aboutStatistics, false}, {41685, 41685, T::disableStatistics, false},
    {41695, 41695, T::hideAvatar, true},      {41697, 41697, T::disableBacklight, true},
    {41707, 41707, T::chooseCustomColor, true}, {41708, 41708, T::hidePopupChat, true},
    {41709, 41709, T::blockChat, true},       {41710, 41710, T::reportChat, true},
    {41713, 41713, T::returnMoney, false},    {41720, 41720, T::rebuy2x, false},
    {41722, 41722, T::countAndExit, false},   {42101, 42112, T::backlightColour, true},
};

constexpr int kFirstActionButtonId = 11800;
constexpr int kLastActionButtonId = 11840;  // both ends excluded
constexpr int kPreviousHandLink = 11623;
constexpr int kPreviousHandValueLink = 11696;

}  // namespace

bool dispatchTableButton(ITableDialogCommon& common, gui::IPokerDialog& dialog, scl::IButton& button) {
    auto* window = dynamic_cast<scl::IWindow*>(&button);
    if (window == nullptr) return false;
    const int id = window->getCtrlId();
    if (id > kFirstActionButtonId && id < kLastActionButtonId) {
        // The action the button shows at the moment of the click.
        auto* actionButton = dynamic_cast<gui::IActionButton*>(&button);
        const std::uint64_t action = actionButton != nullptr ? static_cast<std::uint64_t>(actionButton->getAction()) : 0;
        ITableDialogCommon* target = &common;
        dialog.invokeLater([target, action] { runTableCommand(*target, T::actionButton, action); }, true);
        return true;
    }
    for (const SIdCommand& row : kButtonCommands) {
        if (row.id != id) continue;
        if (row.command == T::emoticons && !CTableCommonSkinLoader::isEmoticonsEnabled()) return true;
        if (row.command == T::replay) {
            ITableDialogCommon* target = &common;
            dialog.invokeLater([target] { runTableCommand(*target, T::replay, 0); }, true);
        } else {
            runTableCommand(common, row.command, static_cast<std::uint64_t>(id));
        }
        return true;
    }
    return false;
}

bool dispatchTableLink(ITableDialogCommon& common, int linkId) {
    if (linkId != kPreviousHandLink && linkId != kPreviousHandValueLink) return false;
    runTableCommand(common, T::handReplay, static_cast<std::uint64_t>(linkId));
    return true;
}

void dispatchTableMenu(ITableDialogCommon& common, scl::IMenuItem* item, int commandId) {
    for (const SMenuCommand& row : kMenuCommands) {
        if (commandId < row.firstId || commandId > row.lastId) continue;
        const std::uint64_t value = row.takesItemValue && item != nullptr ? static_cast<std::uint64_t>(item->getData())
                                                                           : static_cast<std::uint64_t>(commandId);
        if (row.command == T::backlightColour) {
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
        case T::actionButton:
            if (value == 0) {
                common.updatePreActionControls();
                common.updateChildPanels();
            }
            break;
        case T::back:
        case T::backAnywhere: common.backButtonClicked(static_cast<int>(value)); break;
        case T::joinWaitList: common.joinWaitListButtonClicked(); break;
        case T::leaveWaitList: common.leaveWaitList(); break;
        case T::standUp: {
            const Poker::CTableInfoPermanent& table = common.commonTableRecord();
            const bool timeBased = (table.tableFlags & ITableDialogCommon::kTableFlagTimeBased) != 0;
            common.standUpButtonClicked(timeBased && table.tbtRakeSchema == 'W' ? 'N' : 'C');
            break;
        }
        case T::countAndExit: common.standUpButtonClicked('C'); break;
        case T::takeRandomSeat: common.takeRandomSeatButtonClicked(0); break;
        case T::sitInOnAllTables: common.sitInOnAllTablesMenuItemClicked(); break;
        case T::reportChat: common.reportPlayerChat(value); break;
        case T::sideTab: {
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
