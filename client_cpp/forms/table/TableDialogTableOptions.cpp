// The player's table options at a poker table: what the window does once an
// option changed (its check box, its player command, the bet controls), the
// option commands of the table menu, the first look at a clicked poker check
// box and the player commands that go with a sit-down request.

#include <algorithm>

#include "cdm/ClientDataModel.h"
#include "common/config/PokerConfiguration.h"
#include "common/game/ClientGameState.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableDialog.h"
#include "forms/table/TableDialogGameTypes.h"
#include "forms/table/TableQuickBetButtons.h"
#include "forms/table/TableStakeControls.h"
#include "gui/table/GameDataHelper.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/table/TableSceneInterfaces.h"
#include "gui/table/scene/TableGraphicsData.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/imenu.h"
#include "scl/ui/iwindow.h"

namespace Poker {
namespace forms {

namespace {

constexpr std::int32_t kRaiseMove = 9;

// Control ids of the poker check boxes handled here.
enum : int {
    kAnteBox = 11603,
    kAutoDiscardBox = 11669,
    kSortNoneBox = 11699,
    kSortSuitBox = 11700,
    kSortValueBox = 11701,
    kStraddleBox = 41714,
    kNoStraddleBox = 11761,
    kAutoConfirmBox = 11770,
    kInsuranceBox = 11773,
    kSitOutNextBBBox = 11725,
    kCheckFoldBox = 11608,
    kCheckCallBox = 11609,
    kBetRaiseBox = 11610,
    kBlindBox = 11619,
    kMuckBox = 11620,
    kRunItTwiceBox = 11621,
    kCheckCallAnyBox = 11624,
    kBetRaiseAnyBox = 11625,
    kFoldBox = 11629,
    kWaitBBBox = 11653,
    kBankUpBox = 11727,
};

bool liveOptionControl(scl::IWindow* window) { return window != nullptr && window->isWindow(); }

int optionBoxId(scl::ICheckBox* box) {
    scl::IWindow* window = scl::WIN(box);
    return liveOptionControl(window) ? window->getCtrlId() : 0;
}

void setOptionBox(scl::ICheckBox* box, bool checked) {
    if (box != nullptr && liveOptionControl(scl::WIN(box))) box->setChecked(checked);
}

}  // namespace

bool ITableDialog::storesQuickBetOptions() { return common::CPokerConfiguration::instance()->useChangeCashButtons(); }

bool ITableDialog::isClientSeatedNow() const {
    const CClientGameState* state = gameState();
    return state != nullptr && state->clientIdx != kNoSeatIndex;
}

void ITableDialog::onTableOptionChanged(ETableOption option) {
    gui::CGameDataHelper* helper = dataHelper();
    if (helper == nullptr) return;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    const bool seated = isClientSeatedNow();
    const std::int32_t game = static_cast<std::int32_t>(helper->gameParams().m_gameType);
    switch (option) {
        case ETableOption::MuckLosingHand: {
            const bool on = m_base.isMuckLosingHand();
            setOptionBox(checkBox(EControl::Muck), on);
            if (!seated) break;
            sendOptionCommand(on ? kCommandMuckOnFirst : kCommandMuckOffFirst);
            sendOptionCommand(on ? kCommandMuckOn : kCommandMuckOff);
            break;
        }
        case ETableOption::AutoPostBlinds: {
            setOptionBox(checkBox(EControl::Blind), m_base.isAutoPostBlinds());
            scl::IWindow* box = controlWindow(EControl::Blind);
            if ((liveOptionControl(box) && box->isVisible()) || table.club != 0)
                sendAutoBlindsCommand();
            break;
        }
        case ETableOption::AutoPostAnte: {
            setOptionBox(checkBox(EControl::Ante), m_base.isAutoPostAnte());
            scl::IWindow* box = controlWindow(EControl::Ante);
            if (liveOptionControl(box) && box->isVisible())
                sendAnteCommand();
            break;
        }
        case ETableOption::RunItTwice: {
            const bool on = m_base.isRunItTwice();
            setOptionBox(checkBox(EControl::RunItTwice), on);
            const std::uint32_t pot = helper->gameParams().m_potType;
            if (seated && isGameOfFamily(EPokerGameFamily::Community, game) && (pot == 'U' || pot == 'P') &&
                table.runItTwiceMode != '_')
                sendOptionCommand(on ? kCommandRunItTwiceOn : kCommandRunItTwiceOff);
            break;
        }
        case ETableOption::BankUp:
            setOptionBox(checkBox(EControl::BankUp), m_base.isBankUp());
            break;
        case ETableOption::RatesSliderWheelStep:
            setupActionControls(false);
            break;
        case ETableOption::ChangeCashButtons:
            if (config.useChangeCashButtonsOnTable() && m_changeCashButtons) m_changeCashButtons->markDirty();
            if (CTableStakeControlsContainer* container = stakeControls()) container->markQuickButtonsDirty();
            break;
        case ETableOption::UseFoldAsFastFold:
            if ((table.tableFlags & kTableFlagFastFold) != 0 &&
                (m_base.tableScene() == nullptr || !m_base.tableScene()->isAnimating()))
                onGameStateShown();
            break;
        case ETableOption::AutoDiscard:
            sendDiscardSelection();
            break;
        case ETableOption::AutoStraddle:
            // The straddle commands concern a seated player at a cash table
            // of a blind game that allows straddles.
            sendStraddleCommand(EStraddleSource::Option);
            break;
        case ETableOption::NoStraddle:
            if (!config.useNoStraddle()) break;
            setOptionBox(checkBox(EControl::NoStraddle), m_base.isNoStraddle());
            updateTableMenu();
            sendNoStraddleCommand(EStraddleSource::Option);
            break;
        case ETableOption::TableFundsInBigBlinds:
        case ETableOption::TournamentFundsInBigBlinds: {
            // The redraw of the table is the base's; the typed amount is
            // written again in the new unit.
            const bool tournamentOption = option == ETableOption::TournamentFundsInBigBlinds;
            if (tournamentOption != (table.tour != 0) || !seated) break;
            const CClientGameState* state = gameState();
            CTableStakeControlsContainer* container = stakeControls();
            if (state == nullptr || container == nullptr || state->clientIdx >= state->seats.size()) break;
            const std::int64_t lowest =
                state->availableActions.count(kRaiseMove) != 0 ? state->minRaiseFunds : state->stepFunds;
            container->setAmount(lowest, state->seats[state->clientIdx].bet);
            container->updateSliderFromAmount();
            break;
        }
    }
}

// --- the table menu ----------------------------------------------------------------------------

void ITableDialog::updateTableMenu() {
    scl::IMenu* menu = m_common.m_popupMenu.get();
    if (menu == nullptr || menu->isEmpty()) return;
    const bool seated = isClientSeatedNow();
    menu->checkMenuItem(kMenuBetAmounts, m_base.isDisplayBetAmounts());
    menu->checkMenuItem(kMenuBetOnEnter, m_base.isBetOnEnterPressed());
    menu->checkMenuItem(kMenuAutoMuck, m_base.isMuckLosingHand());
    menu->checkMenuItem(kMenuRunItTwice, m_base.isRunItTwice());
    menu->checkMenuItem(kMenuBankUp, m_base.isBankUp());
    menu->checkMenuItem(kMenuAutoBlinds, m_base.isAutoPostBlinds());
    menu->checkMenuItem(kMenuAutoAnte, m_base.isAutoPostAnte());
    menu->checkMenuItem(kMenuAutoStraddle, m_base.isAutoStraddle());
    menu->enableMenuItem(kMenuRunItTwice, seated);
    menu->enableMenuItem(kMenuBankUp, seated);
    gui::CGameDataHelper* helper = dataHelper();
    if (helper == nullptr) return;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    const std::int32_t game = static_cast<std::int32_t>(helper->gameParams().m_gameType);
    menu->enableMenuItem(kMenuAutoStraddle, table.tour == 0 && isGameOfFamily(EPokerGameFamily::Blinds, game) &&
                                                (table.tableFlags & kTableFlagStraddle) != 0 && seated);
    if (table.tour == 0) {
        bool anyChecked = false;
        for (ITableDialogCommon* window : m_common.openTableWindows())
            if (window->isClientSeated() && window->isSitOutNextBigBlindChecked()) anyChecked = true;
        menu->enableMenuItem(kMenuSitOutNextBBAll, !anyChecked);
    }
}

bool ITableDialog::onOptionMenuItem(int commandId) {
    switch (commandId) {
        case kMenuBetAmounts: m_base.setDisplayBetAmounts(!m_base.isDisplayBetAmounts()); return true;
        case kMenuBetOnEnter: m_base.setBetOnEnterPressed(!m_base.isBetOnEnterPressed()); return true;
        case kMenuAutoMuck: m_base.setMuckLosingHand(!m_base.isMuckLosingHand()); return true;
        case kMenuAutoBlinds: m_base.setAutoPostBlinds(!m_base.isAutoPostBlinds()); return true;
        case kMenuRunItTwice: m_base.setRunItTwice(!m_base.isRunItTwice()); return true;
        case kMenuBankUp: m_base.setBankUp(!m_base.isBankUp()); return true;
        case kMenuAutoAnte: m_base.setAutoPostAnte(!m_base.isAutoPostAnte()); return true;
        case kMenuAutoStraddle: m_base.setAutoStraddle(!m_base.isAutoStraddle()); return true;
        default: return false;
    }
}

bool ITableDialog::onPokerMenuCommand(int commandId) {
    switch (commandId) {
        case kMenuAutoMuck:
        case kMenuAutoBlinds:
        case kMenuBetOnEnter:
        case kMenuRunItTwice:
        case kMenuBankUp:
        case kMenuAutoAnte:
        case kMenuAutoStraddle:
            onOptionMenuItem(commandId);
            updateTableMenu();
            return true;
        case kMenuSitOutNextBBAll:
            onSitOutNextBBRequested();
            updateTableMenu();
            return true;
        default:
            // The bet amounts are the common part's.
            return false;
    }
}

// --- check boxes ---------------------------------------------------------------------------------

bool ITableDialog::preHandleCheckBox(scl::ICheckBox* box) {
    if (box == nullptr) return false;
    const int id = optionBoxId(box);
    switch (id) {
        case kAnteBox: m_base.setAutoPostAnte(!m_base.isAutoPostAnte()); return true;
        case kBlindBox: m_base.setAutoPostBlinds(!m_base.isAutoPostBlinds()); return true;
        case kMuckBox: m_base.setMuckLosingHand(!m_base.isMuckLosingHand()); return true;
        case kRunItTwiceBox: m_base.setRunItTwice(!m_base.isRunItTwice()); return true;
        case kAutoDiscardBox: m_base.setAutoDiscard(!m_base.isAutoDiscard()); return true;
        case kBankUpBox: m_base.setBankUp(!m_base.isBankUp()); return true;
        default: break;
    }
    if (!isClientSeatedNow()) return false;
    switch (id) {
        case kCheckFoldBox:
        case kFoldBox:
        case kCheckCallBox:
        case kBetRaiseBox:
        case kCheckCallAnyBox:
        case kBetRaiseAnyBox: {
            if (!box->isChecked()) return true;
            // One move at a time: the clicked box alone stays ticked.
            resetPreActionBoxes();
            box->setChecked(true);
            if (id == kCheckCallBox || id == kBetRaiseBox) {
                if (const CClientGameState* state = gameState()) m_preActionMaxBet = state->getMaxBet();
            } else if (id == kCheckCallAnyBox || id == kBetRaiseAnyBox) {
                m_preActionMaxBet = -1;
            }
            return true;
        }
        case kWaitBBBox: {
            scl::IWindow* window = controlWindow(EControl::WaitBB);
            const bool effective = isChecked(EControl::WaitBB) && liveOptionControl(window) && window->isVisible();
            gui::CGameDataHelper* helper = dataHelper();
            if (effective && helper != nullptr && helper->isClientTurnWithTimeLeft()) performTickedPreAction();
            setControlText(EControl::WaitBBHelp, text(effective ? "dlg.table.label-wait-bb-help.on"
                                                                : "dlg.table.label-wait-bb-help.off"));
            gui::CGameDataHelper* data = dataHelper();
            if (data != nullptr &&
                !isGameOfFamily(EPokerGameFamily::Chinese, static_cast<std::int32_t>(data->gameParams().m_gameType)))
                sendOptionCommand(effective ? kCommandWaitBBOn : kCommandWaitBBOff);
            return true;
        }
        default:
            return false;
    }
}

bool ITableDialog::onCheckBoxClicked(scl::ICheckBox* box) {
    if (box == nullptr) return false;
    switch (optionBoxId(box)) {
        case kSortNoneBox:
        case kSortSuitBox:
        case kSortValueBox: setCardsOrderFromButton(box); return true;
        // The bank-up option was flipped on the first look already.
        case kBankUpBox: return true;
        case kInsuranceBox: sendInsuranceCommand(); return true;
        case kStraddleBox: m_base.setAutoStraddle(box->isChecked()); return true;
        case kNoStraddleBox: m_base.setNoStraddle(box->isChecked()); return true;
        case kAutoConfirmBox: sendAutoConfirmCommand(); return true;
        default: return false;
    }
}

bool ITableDialog::applyCheckBoxState(scl::ICheckBox* box, bool state) {
    if (box == nullptr || optionBoxId(box) != kSitOutNextBBBox) return false;
    setSitOutNextBB(state);
    return true;
}

void ITableDialog::onImBack(int controlId) {
    static_cast<void>(controlId);
    cdm::CClientDataModel* model = m_dialog.dataModelPtr();
    gui::CGameDataHelper* helper = dataHelper();
    if (model == nullptr || helper == nullptr) return;
    if (!model->isTableEntryRequestPending(ITableDialogCommon::kRequestReturnFromAway, helper->tableInfo().tableId,
                                          helper->m_playerEntryIdx))
        setSitOutNextBB(false);
}

std::vector<std::uint32_t> ITableDialog::getSitDownCommands() const {
    gui::CGameDataHelper* helper = dataHelper();
    if (helper == nullptr) return {};
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    if (isGameOfFamily(EPokerGameFamily::Chinese, table.GT)) return {};
    std::vector<std::uint32_t> commands = {
        static_cast<std::uint32_t>(isChecked(EControl::Blind) ? kCommandAutoBlindsOn : kCommandAutoBlindsOff),
        static_cast<std::uint32_t>(isChecked(EControl::Ante) ? kCommandAutoAnteOn : kCommandAutoAnteOff),
        static_cast<std::uint32_t>(isChecked(EControl::WaitBB) ? kCommandWaitBBOn : kCommandWaitBBOff),
    };
    scl::ICheckBox* insurance = m_common.m_chkInsurance.get();
    if ((table.tableFlags & kTableFlagInsurance) != 0 && insurance != nullptr && liveOptionControl(scl::WIN(insurance)))
        commands.push_back(static_cast<std::uint32_t>(insurance->isChecked() ? kCommandInsuranceOn
                                                                             : kCommandInsuranceOff));
    return commands;
}

}  // namespace forms
}  // namespace Poker
