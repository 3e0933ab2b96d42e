// The player context menu of the common table window (built once from one
// table of rows, refreshed for each right click) and the sit-out controls.

#include <QtGui/QCursor>

#include <string>

#include "cdm/ClientDataModel.h"
#include "common/config/GameTypeLists.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableControls.h"
#include "gui/table/GameDataHelperBase.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/table/TableSceneInterfaces.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/icheckbox.h"
#include "scl/ui/imenu.h"
#include "scl/ui/scltimer.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace forms {

namespace {

using M = ITableDialogCommon;

// When a row of the menu is there.
enum class EShown {
    always,
    popupChat,        // the product shows players' chat as pop-ups
    straddleWithText, // the text table has the key and the table flag S is set
    returnMoney,      // table flag bit 10
    tournament,
    tournamentWithText,
    cash,
    seatChoice,       // no fixed client seat, no flag F, not a 6- or 9-seat tournament table
    betAmounts,       // the application manager supports the option
    timeBased,        // table flag T
};

// A row of the menu; a row without a key is a separator, and a separator
// marked "once" is left out when the menu already ends with one.
struct SMenuRow {
    const char* key;
    int command;
    EShown shown;
    bool once;
};

constexpr SMenuRow separator(EShown shown = EShown::always, bool once = false) {
    return SMenuRow{nullptr, 0, shown, once};
}

// The rows after the backlight submenu, in menu order.
const SMenuRow kMenuRows[] = {
    {"dlg.table.context-menu.hide-avatar", M::kCmdHideAvatar, EShown::always, false},
    separator(),
    {"dlg.table.context-menu.player-note", M::kCmdPlayerNote, EShown::always, false},
    separator(),
    {"dlg.table.context-menu.hide-player-popup-chat-messages", M::kCmdHidePopupChat, EShown::popupChat, false},
    {"dlg.mainlobby.menu.options.disable-dealer-chat-messages", M::kCmdDisableDealerChat, EShown::always, false},
    {"dlg.table.context-menu.block-player-chat-messages", M::kCmdBlockChat, EShown::always, false},
    {"dlg.table.context-menu.report-player-chat-messages", M::kCmdReportChat, EShown::always, false},
    separator(),
    {"dlg.table.context-menu.auto-straddle", M::kCmdAutoStraddle, EShown::straddleWithText, false},
    {"dlg.table.context-menu.get-money", M::kCmdGetMoney, EShown::always, false},
    {"dlg.table.context-menu.return-money", M::kCmdReturnMoney, EShown::returnMoney, false},
    {"dlg.table.context-menu.rebuy", M::kCmdRebuy, EShown::tournament, false},
    {"dlg.table.context-menu.rebuy-2x", M::kCmdRebuy2x, EShown::tournamentWithText, false},
    {"dlg.table.context-menu.change-avatar", M::kCmdChangeAvatar, EShown::always, false},
    separator(EShown::always, true),
    {"dlg.table.context-menu.sit-out-at-next-bb-on-all-tables", M::kCmdSitOutNextBbAll, EShown::cash, false},
    {"dlg.table.context-menu.sit-out-on-all-tables", M::kCmdSitOutAll, EShown::always, false},
    {"dlg.table.context-menu.sit-in-on-all-tables", M::kCmdSitInAll, EShown::always, false},
    separator(EShown::seatChoice),
    {"dlg.table.context-menu.sit-down-here", M::kCmdSitDownHere, EShown::seatChoice, false},
    {"dlg.table.context-menu.favorite-seat", M::kCmdFavoriteSeat, EShown::seatChoice, false},
    separator(),
    {"dlg.table.context-menu.replay", M::kCmdReplay, EShown::always, false},
    separator(),
    {"dlg.mainlobby.menu.options.animation", M::kCmdAnimation, EShown::always, false},
    {"dlg.mainlobby.menu.options.sound", M::kCmdSound, EShown::always, false},
    {"dlg.mainlobby.menu.options.bet-amounts", M::kCmdBetAmounts, EShown::betAmounts, false},
    {"dlg.mainlobby.menu.options.auto-open-table", M::kCmdAutoOpenTable, EShown::always, false},
    {"dlg.mainlobby.menu.options.bet-on-enter-pressed", M::kCmdBetOnEnter, EShown::always, false},
    separator(EShown::timeBased),
    {"dlg.table.context-menu.count-and-exit", M::kCmdCountAndExit, EShown::timeBased, false},
};

bool endsWithSeparator(const scl::IMenu& menu) {
    return !menu.items().empty() && menu.items().back()->isSeparator();
}

// The Chinese-poker variants: no seat choice from the menu.
bool isChinesePoker(std::int32_t gameType) { return common::isChineseGameType(gameType); }

}  // namespace

bool ITableDialogCommon::isMenuRowShown(int shown) {
    const Poker::CTableInfoPermanent& table = commonTableRecord();
    const bool tournament = table.tour != 0;
    switch (static_cast<EShown>(shown)) {
        case EShown::always: return true;
        case EShown::popupChat: return isPlayerPopupChatEnabled();
        case EShown::straddleWithText:
            return hasCommonText("dlg.table.context-menu.auto-straddle") &&
                   (table.tableFlags & kTableFlagStraddle) != 0;
        case EShown::returnMoney: return (table.tableFlags & kTableFlagReturnMoney) != 0;
        case EShown::tournament: return tournament;
        case EShown::tournamentWithText: return tournament && hasCommonText("dlg.table.context-menu.rebuy-2x");
        case EShown::cash: return !tournament;
        case EShown::seatChoice:
            return fixedClientSeat() < 0 && (table.tableFlags & kTableFlagFast) == 0 &&
                   !(tournament && (table.seats == 6 || table.seats == 9));
        case EShown::betAmounts: return isFeatureSupported(kCmdBetAmounts);
        case EShown::timeBased: return (table.tableFlags & kTableFlagTimeBased) != 0;
    }
    return false;
}

void ITableDialogCommon::buildPlayerContextMenu() {
    if (!m_playerContextMenu)
        m_playerContextMenu.reset(scl::IMenu::createInstance(scl::WindowingSubsystem::wsWidgets, false));
    scl::IMenu& menu = *m_playerContextMenu;
    menu.deleteAllMenuItems();
    const auto kind = menu.windowingSubsystem();

    scl::IMenu* backlight = scl::IMenu::createInstance(kind, commonText("dlg.table.context-menu.backlight-avatar"));
    backlight->addMenuItem(
        scl::IMenuItem::createInstance(kind, commonText("dlg.table.context-menu.backlight-avatar.disable"),
                                       kCmdBacklightDisable));
    backlight->addSeparator();
    // Only the colours the text table names; each keeps its own id.
    for (int colour = 1; colour <= kBacklightColours; ++colour) {
        const CStringUtf8 key(("dlg.table.context-menu.backlight-avatar.color-" + std::to_string(colour)).c_str());
        if (hasCommonText(key))
            backlight->addMenuItem(scl::IMenuItem::createInstance(kind, commonText(key), kCmdBacklightFirst + colour - 1));
    }
    backlight->addSeparator();
    backlight->addMenuItem(scl::IMenuItem::createInstance(
        kind, commonText("dlg.table.context-menu.backlight-avatar.choose"), kCmdBacklightChoose));
    scl::IMenuItem* submenu = scl::IMenuItem::createInstance(backlight);
    submenu->setCommandId(kCmdBacklight);
    menu.addMenuItem(submenu);

    for (const SMenuRow& row : kMenuRows) {
        if (!isMenuRowShown(static_cast<int>(row.shown))) continue;
        if (row.key == nullptr) {
            if (!row.once || !endsWithSeparator(menu)) menu.addSeparator();
            continue;
        }
        menu.addMenuItem(scl::IMenuItem::createInstance(kind, commonText(row.key), row.command));
    }
}

void ITableDialogCommon::updatePlayerContextMenu(const scl::CPoint& point) {
    if (!m_playerContextMenu || m_playerContextMenu->isEmpty()) return;
    scl::IMenu& menu = *m_playerContextMenu;
    gui::ITableDialogBase* base = getTableBase();
    menu.enableMenuItem(kCmdGetMoney, canAddMoney());
    menu.enableMenuItem(kCmdReturnMoney, canReturnMoney());
    gui::CGameDataHelperBase* data = getGameDataHelper();
    menu.enableMenuItem(kCmdRebuy, data != nullptr && data->isRebuyAvailable());
    menu.enableMenuItem(kCmdRebuy2x, data != nullptr && data->isDoubleRebuyAvailable());
    if (base != nullptr) {
        // The player's options, not whether a minimised window animates now.
        menu.checkMenuItem(kCmdAnimation, base->CGameOptionsHolder::isAnimation());
        menu.checkMenuItem(kCmdSound, base->CGameOptionsHolder::isSound());
        menu.checkMenuItem(kCmdAutoOpenTable, base->isAutoOpenTable());
    }

    // Sitting out everywhere needs a table to leave; sitting in everywhere
    // needs more than one table to come back to.
    bool playingSomewhere = false;
    int sittingOut = 0;
    for (ITableDialogCommon* window : playerTableWindows()) {
        if (!window->isClientSeated()) continue;
        const bool away = window->isClientAway();
        playingSomewhere = playingSomewhere || !away;
        if (away || window->isSitOutNextHandChecked() || window->isSitOutNextBigBlindChecked()) ++sittingOut;
    }
    menu.enableMenuItem(kCmdSitOutAll, playingSomewhere);
    menu.enableMenuItem(kCmdSitInAll, sittingOut > 1);

    Poker::CClientGameStateBase state;
    const bool haveState = readCurrentState(state);
    const std::uint64_t drawn = seatAtPoint(point);
    const std::uint64_t seat = drawn == kNoSeat ? kNoSeat : unmapSeat(drawn);
    const bool onSeat = haveState && seat < state.seats.size();
    const bool ownSeat = onSeat && seat == state.clientIdx;
    const bool seated = haveState && state.clientIdx < state.seats.size();
    const bool occupied = onSeat && state.seats[seat].isOccupied();
    const bool otherPlayer = occupied && !ownSeat;

    std::uint64_t choiceSeat = kNoSeat;
    if (!onSeat) {
        menu.enableMenuItem(kCmdPlayerNote, false);
    } else if (ownSeat) {
        menu.enableMenuItem(kCmdPlayerNote, false);
        choiceSeat = drawn;
    } else {
        const bool note = occupied && (commonTableRecord().tableFlags & kTableFlagOtherAvatarsOff) == 0;
        menu.enableMenuItem(kCmdPlayerNote, note);
        if (note) menu.setMenuItemData(kCmdPlayerNote, static_cast<std::int64_t>(seat));
        if (seated) choiceSeat = drawn;
    }
    if (choiceSeat != kNoSeat) {
        const bool allowed = !isChinesePoker(commonTableRecord().GT);
        for (int command : {kCmdSitDownHere, kCmdFavoriteSeat}) {
            menu.setMenuItemData(command, static_cast<std::int64_t>(choiceSeat));
            menu.enableMenuItem(command, allowed);
        }
        menu.checkMenuItem(kCmdFavoriteSeat, isFavoriteSeat(choiceSeat));
    } else {
        menu.enableMenuItem(kCmdSitDownHere, false);
        menu.enableMenuItem(kCmdFavoriteSeat, false);
        menu.checkMenuItem(kCmdFavoriteSeat, false);
    }

    menu.enableMenuItem(kCmdChangeAvatar, seated && canChangeAvatar());

    // The entries about another player need one at the point.
    const bool avatarsShown = (commonTableRecord().tableFlags & kTableFlagOtherAvatarsOff) == 0;
    const std::uint32_t other = otherPlayer ? state.seats[seat].playerId : 0;
    const auto seatData = static_cast<std::int64_t>(seat);
    scl::IMenuItem* backlight = menu.itemByCommandId(kCmdBacklight);
    if (otherPlayer && avatarsShown && isLoggedIn()) {
        std::uint32_t colour = 0;
        const bool coloured = base != nullptr && base->getPlayerAvatarBacklight(other, colour);
        for (int command : {kCmdBacklight, kCmdBacklightDisable, kCmdBacklightChoose})
            menu.setMenuItemData(command, seatData);
        menu.checkMenuItem(kCmdBacklightDisable, !coloured);
        for (int k = 1; k <= kBacklightColours; ++k) {
            const int command = kCmdBacklightFirst + k - 1;
            if (menu.itemByCommandId(command) == nullptr) continue;
            menu.setMenuItemData(command, seatData);
            menu.checkMenuItem(command, coloured && colour == static_cast<std::uint32_t>(k));
        }
        if (backlight != nullptr) backlight->setEnabled(true);
    } else if (backlight != nullptr) {
        backlight->setEnabled(false);
    }
    menu.enableMenuItem(kCmdHideAvatar, otherPlayer && avatarsShown && state.seats[seat].avatar != 0);
    if (otherPlayer) {
        menu.setMenuItemData(kCmdHideAvatar, seatData);
        menu.checkMenuItem(kCmdHideAvatar, base != nullptr && base->isPlayerAvatarHidden(other));
    }
    menu.enableMenuItem(kCmdBlockChat, otherPlayer);
    if (otherPlayer) {
        menu.setMenuItemData(kCmdBlockChat, seatData);
        menu.checkMenuItem(kCmdBlockChat, base != nullptr && base->isPlayerChatMessagesBlocked(other));
    }
    if (isPlayerPopupChatEnabled()) {
        menu.enableMenuItem(kCmdHidePopupChat, otherPlayer);
        if (otherPlayer) {
            menu.setMenuItemData(kCmdHidePopupChat, seatData);
            menu.checkMenuItem(kCmdHidePopupChat, base != nullptr && base->isPlayerPopupChatMessagesHidden(other));
        }
    }
    // A report goes with the blocking entry, never twice within the
    // cool-down of the seat.
    const bool reportCoolingDown = otherPlayer && isReportCoolDownRunning(seat);
    menu.enableMenuItem(kCmdReportChat, otherPlayer && !reportCoolingDown);
    if (otherPlayer) menu.setMenuItemData(kCmdReportChat, seatData);
    if (base != nullptr) menu.checkMenuItem(kCmdDisableDealerChat, base->isDisableDealerChatMessages());

    if ((commonTableRecord().tableFlags & kTableFlagTimeBased) != 0) {
        cdm::CClientDataModel* model = dataModel();
        const bool loggedIn = model && model->playerData().getPlayerId() != 0;
        menu.enableMenuItem(kCmdCountAndExit,
                            loggedIn && seated && !model->isTableRequestPending(kRequestStandUp, tableId()));
    }
}

bool ITableDialogCommon::canChangeAvatar() {
    cdm::CClientDataModel* model = dataModel();
    // Bit 2 of the player's level rights.
    return model != nullptr && (model->getCurrentPlayerLevelInfo().flags & 0x4) != 0;
}

std::uint64_t ITableDialogCommon::seatAtPoint(const scl::CPoint& point) {
    gui::ITableDialogBase* base = getTableBase();
    return base ? base->seatIndexAtPoint(point) : kNoSeat;
}

std::uint64_t ITableDialogCommon::unmapSeat(std::uint64_t drawnSeat) {
    gui::ITableDialogBase* base = getTableBase();
    gui::ITableGraphics* graphics = base ? base->tableGraphics() : nullptr;
    if (!graphics) return drawnSeat;
    const std::uint64_t count = graphics->seatCount();
    if (count == 0) return drawnSeat;
    return (drawnSeat + count - graphics->seatRotation() % count) % count;
}

std::uint64_t ITableDialogCommon::mapSeat(std::uint64_t seat) {
    gui::ITableDialogBase* base = getTableBase();
    gui::ITableGraphics* graphics = base ? base->tableGraphics() : nullptr;
    if (!graphics) return seat;
    const std::uint64_t count = graphics->seatCount();
    if (count == 0) return seat;
    return (seat + graphics->seatRotation()) % count;
}

std::int32_t ITableDialogCommon::fixedClientSeat() {
    gui::ITableDialogBase* base = getTableBase();
    gui::ITableGraphics* graphics = base ? base->tableGraphics() : nullptr;
    return graphics ? graphics->clientSeatPosition() : -1;
}

bool ITableDialogCommon::isReportCoolDownRunning(std::uint64_t seat) {
    scl::CTimersHolder* timers = commonTimers();
    if (!timers) return false;
    const scl::CTimer* timer = timers->getTimer(kReportTimerBase + static_cast<int>(seat));
    return timer != nullptr && timer->isActive();
}

bool ITableDialogCommon::hasCommonText(const CStringUtf8& key) {
    gui::ITableDialogBase* base = getTableBase();
    return base != nullptr && base->hasTableText(key);
}

// --- sitting out --------------------------------------------------------------------------

void ITableDialogCommon::setSitOutNextHand(bool sitOut) {
    setSitOutBoxChecked(sitOut);
    if (cdm::CClientDataModel* model = dataModel())
        model->requestPlayerGameCommand(tableId(), entryIdx(), sitOut ? kCommandSitOutNextHand : kCommandCancelSitOut,
                                        requester());
}

void ITableDialogCommon::cancelSitOut() {
    setSitOutBoxChecked(false);
    if (isClientAway()) backButtonClicked(kBackButtonId);
}

void ITableDialogCommon::setSitOutBoxChecked(bool checked) {
    m_sitOutNextHand = checked;
    if (liveWindow(m_chkSitOut) != nullptr) m_chkSitOut->setChecked(checked);
}

bool ITableDialogCommon::isSitOutNextHandChecked() {
    if (liveWindow(m_chkSitOut) != nullptr) return m_chkSitOut->isChecked();
    return m_sitOutNextHand;
}

// --- the player menu panel ----------------------------------------------------------------------

void ITableDialogCommon::playerMenuButtonClicked(std::uint64_t seat) {
    if (gui::IPokerPanel* open = findSidePanel(ESidePanel::playerMenu)) {
        open->closePanel(0);
        return;
    }
    if (seat == kNoSeat || (commonTableRecord().tableFlags & kTableFlagOtherAvatarsOff) != 0) return;
    Poker::CClientGameStateBase state;
    if (!readCurrentState(state) || seat >= state.seats.size() || state.seats[seat].playerId == 0) return;
    SSidePanelRequest request;
    request.seat = seat;
    request.playerId = state.seats[seat].playerId;
    gui::IPokerPanel* panel = placeSidePanel(makeSidePanel(ESidePanel::playerMenu, request));
    if (panel == nullptr) return;
    // The hand over the seat belongs to the seat, not to the menu over it.
    gui::IPokerDialog* dialog = pokerDialog();
    if (dialog != nullptr && dialog->hasWindow() &&
        dialog->dialogWindow()->getCursor().shape() == Qt::PointingHandCursor)
        dialog->dialogWindow()->unsetCursor();
    addFloatingPanel(panel);
    panel->showPanel();
}

}  // namespace forms
}  // namespace Poker
