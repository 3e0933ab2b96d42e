// The poker table window's option check boxes: the player commands each one
// sends, the rules that say when each applies to the client's seat, their
// states across a rebuild of the controls, and the refresh that shows only
// those that apply.

#include <QtCore/QPointer>

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "common/config/MiniConfig.h"
#include "common/config/PokerConfiguration.h"
#include "common/game/ClientGameState.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableDialog.h"
#include "forms/table/TableDialogGameTypes.h"
#include "gui/table/GameDataHelper.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "gui/ui/iactionbutton.h"
#include "scl/ui/iwindow.h"

namespace Poker {
namespace forms {

using tvl::base::CStringUtf8;

namespace {

// Game flag A of a game state.
constexpr std::uint32_t kGameFlagA = 0x4;
constexpr std::int32_t kAnteByTable = 'A';
constexpr std::int32_t kRunItTwiceOffered = 'P';
constexpr std::int32_t kPotLimit = 'P';
constexpr std::int32_t kNoLimit = 'U';
constexpr std::int32_t kWaitBBAction = 14;
constexpr std::int32_t kReturnFromAwayRequest = 17;

bool isBoundWindow(scl::IWindow* window) { return window != nullptr && window->isWindow(); }

bool isStudLike(std::int32_t game) { return game >= 82 && game <= 84; }

// The client's seat in a state: whether there is one, and its flags.
struct CClientSeatFacts {
    explicit CClientSeatFacts(const CClientGameStateBase* state) {
        if (state == nullptr || state->clientIdx == kNoSeatIndex || state->clientIdx >= state->seats.size()) return;
        seat = &state->seats[state->clientIdx];
        seated = true;
        away = (seat->status & Poker::SEAT_AWAY) != 0;
        dealt = (seat->status & Poker::SEAT_DEALT) != 0;
        flagB = (seat->status & Poker::SEAT_B) != 0;
    }
    const Poker::CClientSeat* seat = nullptr;
    bool seated = false;
    bool away = false;
    bool dealt = false;
    bool flagB = false;
};

}  // namespace

// --- commands ---------------------------------------------------------------------------------

bool ITableDialog::sendOptionCommand(std::int32_t command) {
    cdm::CClientDataModel* model = m_dialog.dataModelPtr();
    gui::CGameDataHelper* helper = dataHelper();
    if (model == nullptr || helper == nullptr) return false;
    model->requestPlayerGameCommand(helper->tableInfo().tableId, helper->m_playerEntryIdx, command,
                                    static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&m_dialog)));
    return true;
}

void ITableDialog::setBoxSilently(scl::ICheckBox* box, bool checked) {
    if (box == nullptr || !isBoundWindow(scl::WIN(box))) return;
    scl::ICheckBoxEvents* events = box->m_eventProcessor;
    struct CSilent : scl::ICheckBoxEvents {
        void checkBoxClicked(scl::ICheckBox*) override {}
    } silent;
    box->m_eventProcessor = &silent;
    box->setChecked(checked, false);
    box->m_eventProcessor = events;
}

void ITableDialog::setSitOutNextBB(bool on) {
    gui::CGameDataHelper* helper = dataHelper();
    if (helper == nullptr || helper->tableInfo().tour != 0) return;
    setBoxSilently(checkBox(EControl::SitOutNextBB), on);
    sendOptionCommand(on ? kCommandSitOutNextBBOn : kCommandSitOutNextBBOff);
}

void ITableDialog::sendWaitBBCommand() {
    gui::CGameDataHelper* helper = dataHelper();
    if (helper == nullptr ||
        isGameOfFamily(EPokerGameFamily::Chinese, static_cast<std::int32_t>(helper->gameParams().m_gameType)))
        return;
    sendOptionCommand(isWaitBBEffective() ? kCommandWaitBBOn : kCommandWaitBBOff);
}

void ITableDialog::sendAnteCommand() { sendOptionCommand(isAnteChecked() ? kCommandAutoAnteOn : kCommandAutoAnteOff); }

void ITableDialog::sendAutoBlindsCommand() {
    sendOptionCommand(m_base.isAutoPostBlinds() ? kCommandAutoBlindsOn : kCommandAutoBlindsOff);
}

void ITableDialog::sendStraddleCommand(EStraddleSource from) {
    if (!isStraddleBaseAllowed()) return;
    const bool on = from == EStraddleSource::CheckBox ? isChecked(EControl::Straddle) : m_base.isAutoStraddle();
    sendOptionCommand(on ? kCommandStraddle : kCommandStraddleNeither);
}

void ITableDialog::sendNoStraddleCommand(EStraddleSource from) {
    if (!isStraddleBaseAllowed()) return;
    const bool on = from == EStraddleSource::CheckBox ? isChecked(EControl::NoStraddle) : m_base.isNoStraddle();
    sendOptionCommand(on ? kCommandNoStraddle : kCommandStraddleNeither);
}

void ITableDialog::sendAutoConfirmCommand() {
    if (!CClientSeatFacts(gameState()).seated || !isBoundWindow(controlWindow(EControl::AutoConfirm))) return;
    const bool on = isChecked(EControl::AutoConfirm);
    if (on) {
        scl::IWindow* confirm = scl::WIN(m_common.m_btnConfirmPlaying.get());
        if (isBoundWindow(confirm) && !confirm->isHidden()) sendCommand();
    }
    sendOptionCommand(on ? kCommandAutoConfirmOn : kCommandAutoConfirmOff);
}

void ITableDialog::sendInsuranceCommand() {
    gui::CGameDataHelper* helper = dataHelper();
    if (helper == nullptr || !isBoundWindow(controlWindow(EControl::Insurance)) || !CClientSeatFacts(gameState()).seated ||
        (helper->tableInfo().tableFlags & kTableFlagInsurance) == 0)
        return;
    sendOptionCommand(isChecked(EControl::Insurance) ? kCommandInsuranceOn : kCommandInsuranceOff);
}

void ITableDialog::onSitOutNextBBRequested() {
    gui::CGameDataHelper* helper = dataHelper();
    if (helper == nullptr || helper->tableInfo().tour != 0) return;
    // Every cash table of the player where the box applies (this one too).
    for (ITableDialogCommon* window : m_common.playerTableWindows()) {
        auto* poker = dynamic_cast<ITableDialog*>(window);
        if (poker == nullptr || poker->dataHelper() == nullptr || poker->dataHelper()->tableInfo().tour != 0) continue;
        const CClientSeatFacts seat(poker->gameState());
        if (seat.seated && !seat.away && isBoundWindow(poker->controlWindow(EControl::SitOutNextBB)))
            poker->setSitOutNextBB(true);
    }
}

// --- queries ----------------------------------------------------------------------------------

bool ITableDialog::isBetRaiseChecked() const {
    if (isChecked(EControl::BetRaise)) return true;
    return isChecked(EControl::BetRaiseAny);
}

bool ITableDialog::isWaitBBEffective() const {
    cdm::CClientDataModel* model = m_dialog.dataModelPtr();
    scl::IWindow* box = controlWindow(EControl::WaitBB);
    return model != nullptr && model->miniConfig().getBool(EMiniOption::WaitBBActionEnabled) &&
           isChecked(EControl::WaitBB) && isBoundWindow(box) && box->isVisible();
}

std::int64_t ITableDialog::tableMinimumAmount() const {
    gui::CGameDataHelper* helper = dataHelper();
    if (helper == nullptr) return 1;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    if (table.tour != 0 || (table.tableFlags & kTableFlagFastFold) != 0 ||
        isGameOfFamily(EPokerGameFamily::Chinese, static_cast<std::int32_t>(table.GT)))
        return 1;
    cdm::CClientDataModel* model = m_dialog.dataModelPtr();
    if (model == nullptr) return 1;
    return static_cast<std::int64_t>(model->currencies().getNoFundsThreshold(table.MT));
}

bool ITableDialog::isBlindOptionAllowed(bool strict) const {
    gui::CGameDataHelper* helper = dataHelper();
    const CClientGameState* state = gameState();
    if (helper == nullptr || state == nullptr) return false;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    const CClientSeatFacts seat(state);
    if (table.tour != 0 || !seat.seated || seat.away) return false;
    const std::int32_t game = static_cast<std::int32_t>(helper->gameParams().m_gameType);
    if (isStudLike(game) || isGameOfFamily(EPokerGameFamily::Chinese, game) ||
        isGameOfFamily(EPokerGameFamily::Telesina, game) || table.gameAnteType == kAnteOnlyTable)
        return false;
    if (game == kTurkishGameType) return false;
    if (!strict) return true;
    if (seat.dealt) {
        if (!helper->isClientTurnWithTimeLeft() && m_base.isAutoPostBlinds() && state->roundN == 0 && !seat.flagB)
            return !canArmPreAction();
        return (state->tableState == 0 || state->tableState == 3) && !canArmPreAction();
    }
    return !canArmPreAction();
}

bool ITableDialog::isMuckOptionAllowed(bool strict) const {
    gui::CGameDataHelper* helper = dataHelper();
    const CClientGameState* state = gameState();
    if (helper == nullptr || state == nullptr) return false;
    const CClientSeatFacts seat(state);
    if (!seat.seated || seat.away) return false;
    if (isGameOfFamily(EPokerGameFamily::Chinese, static_cast<std::int32_t>(helper->gameParams().m_gameType)))
        return false;
    if (!strict) return true;
    if (helper->isClientTurnWithTimeLeft() || !seat.dealt) return false;
    return state->tableState == 2;
}

bool ITableDialog::isRunItTwiceAllowed() const {
    gui::CGameDataHelper* helper = dataHelper();
    const CClientSeatFacts seat(gameState());
    if (helper == nullptr) return false;
    const std::int32_t pot = static_cast<std::int32_t>(helper->gameParams().m_potType);
    return isGameOfFamily(EPokerGameFamily::Community, static_cast<std::int32_t>(helper->gameParams().m_gameType)) &&
           (pot == kNoLimit || pot == kPotLimit) && helper->tableInfo().runItTwiceMode == kRunItTwiceOffered &&
           seat.seated && !seat.away;
}

bool ITableDialog::isAnteOptionAllowed(bool strict) const {
    gui::CGameDataHelper* helper = dataHelper();
    const CClientGameState* state = gameState();
    if (helper == nullptr || state == nullptr) return false;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    const CClientSeatFacts seat(state);
    if (table.tour != 0 || !seat.seated || seat.away) return false;
    const std::int32_t game = static_cast<std::int32_t>(helper->gameParams().m_gameType);
    if (isStudLike(game) || isGameOfFamily(EPokerGameFamily::Telesina, game) || game == kTurkishGameType) return false;
    if (helper->gameParams().m_ante < 1 || table.gameAnteType == kAnteOnlyTable) return false;
    if (table.gameAnteType == kAnteByTable) return false;
    if (!strict || !seat.dealt) return true;
    if (!helper->isClientTurnWithTimeLeft() && isAnteChecked() && state->roundN == 0) return !seat.flagB;
    return state->tableState == 0 || state->tableState == 3;
}

bool ITableDialog::isStraddleBaseAllowed() const {
    gui::CGameDataHelper* helper = dataHelper();
    const CClientGameState* state = gameState();
    if (helper == nullptr || state == nullptr) return false;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    return table.tour == 0 &&
           isGameOfFamily(EPokerGameFamily::Blinds, static_cast<std::int32_t>(helper->gameParams().m_gameType)) &&
           (table.tableFlags & kTableFlagStraddle) != 0 && state->clientIdx != kNoSeatIndex;
}

bool ITableDialog::isStraddleAllowed(bool strict) const {
    static_cast<void>(strict);
    gui::CGameDataHelper* helper = dataHelper();
    const CClientGameState* state = gameState();
    if (helper == nullptr || state == nullptr || !isStraddleBaseAllowed()) return false;
    const CClientSeatFacts seat(state);
    if (!seat.seated || seat.away) return false;
    if (seat.dealt && helper->isClientTurnWithTimeLeft() && state->tableState != 0 && state->tableState != 3)
        return false;
    if (!common::CPokerConfiguration::instance()->useNoStraddle()) return true;
    return !m_base.isNoStraddle();
}

bool ITableDialog::isNoStraddleAllowed(bool strict) const {
    static_cast<void>(strict);
    if (!common::CPokerConfiguration::instance()->useNoStraddle() || !isStraddleBaseAllowed()) return false;
    if (!isStraddleAllowed(false)) return true;
    return !m_base.isNoStraddle();
}

bool ITableDialog::isInsuranceOptionAllowed() const {
    gui::CGameDataHelper* helper = dataHelper();
    const CClientSeatFacts seat(gameState());
    return helper != nullptr && (helper->tableInfo().tableFlags & kTableFlagInsurance) != 0 && seat.seated && !seat.away;
}

bool ITableDialog::isAutoDiscardAllowed() const {
    gui::CGameDataHelper* helper = dataHelper();
    const CClientGameState* state = gameState();
    const CClientSeatFacts seat(state);
    return helper != nullptr && state != nullptr && helper->tableInfo().GT == kPineappleHoldemGameType &&
           state->roundN < 3 && seat.seated && !seat.away;
}

// --- states across a rebuild ------------------------------------------------------------------

namespace {

template <class TStates, class TVisit>
void forEachOptionBox(TStates& states, const TVisit& visit) {
    using C = ITableDialog::EControl;
    visit(C::SitOutNextBB, states.sitOutNextBB);
    visit(C::Ante, states.ante);
    visit(C::Blind, states.blind);
    visit(C::WaitBB, states.waitBB);
    visit(C::Muck, states.muck);
    visit(C::RunItTwice, states.runItTwice);
    visit(C::BankUp, states.bankUp);
    visit(C::CheckFold, states.checkFold);
    visit(C::Fold, states.fold);
    visit(C::CheckCallAny, states.checkCallAny);
    visit(C::CheckCall, states.checkCall);
    visit(C::BetRaiseAny, states.betRaiseAny);
    visit(C::BetRaise, states.betRaise);
    visit(C::StandPat, states.standPat);
    visit(C::Straddle, states.straddle);
    visit(C::NoStraddle, states.noStraddle);
    visit(C::AutoDiscard, states.autoDiscard);
}

}  // namespace

void ITableDialog::saveOptionBoxes(COptionBoxStates& states) const {
    forEachOptionBox(states, [this](EControl control, bool& state) {
        if (isBoundWindow(controlWindow(control))) state = isChecked(control);
    });
}

void ITableDialog::restoreOptionBoxes(const COptionBoxStates& states) {
    forEachOptionBox(states, [this](EControl control, bool state) {
        if (!isBoundWindow(controlWindow(control))) return;
        switch (control) {
            case EControl::Muck:
                m_base.setMuckLosingHand(state);
                break;
            case EControl::RunItTwice:
                m_base.setRunItTwice(state);
                break;
            default:
                setBoxSilently(checkBox(control), state);
                break;
        }
        if (control == EControl::Straddle) sendStraddleCommand(EStraddleSource::CheckBox);
        if (control == EControl::NoStraddle) sendNoStraddleCommand(EStraddleSource::CheckBox);
    });
}

// --- seating and the dialog's start -------------------------------------------------------------

namespace {

bool isOwnSeating(const cdm::CNotification& notification, const gui::CGameDataHelper& helper) {
    return notification.getObjectId() == helper.tableInfo().tableId &&
           notification.getUIntParam() == helper.m_playerEntryIdx;
}

}  // namespace

void ITableDialog::beforePlayerSeated(const cdm::CNotification& notification) {
    gui::CGameDataHelper* helper = dataHelper();
    if (helper == nullptr || !isOwnSeating(notification, *helper)) return;
    sendAutoConfirmCommand();
    sendStraddleCommand(EStraddleSource::Option);
    if (common::CPokerConfiguration::instance()->useNoStraddle()) sendNoStraddleCommand(EStraddleSource::Option);
}

void ITableDialog::afterPlayerSeated(const cdm::CNotification& notification) {
    gui::CGameDataHelper* helper = dataHelper();
    if (helper == nullptr || !isOwnSeating(notification, *helper)) return;
    if (common::CPokerConfiguration::instance()->useNoStraddle()) sendNoStraddleCommand(EStraddleSource::Option);
}

void ITableDialog::initOptionBoxes() {
    gui::CGameDataHelper* helper = dataHelper();
    cdm::CClientDataModel* model = m_dialog.dataModelPtr();
    if (helper == nullptr || !isLiveWindow()) return;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    const bool waitBBFlags = model != nullptr &&
                             model->miniConfig().getBool(EMiniOption::WaitBBActionEnabled) &&
                             model->miniConfig().getBool(EMiniOption::WaitBBCheckedByDefault);
    setBoxSilently(checkBox(EControl::WaitBB), waitBBFlags);
    const gui::CGameOptionsHolder* master = m_base.masterOptions();
    const bool appAutoBlinds = master != nullptr ? master->isAutoPostBlinds() : m_base.isAutoPostBlinds();
    const bool blindsOff = !appAutoBlinds && (table.tableFlags & kTableFlagWaitBBHelpOff) == 0;
    m_base.setAutoPostBlinds(!blindsOff);
    if (scl::ICheckBox* blind = checkBox(EControl::Blind); blind != nullptr && isBoundWindow(scl::WIN(blind)))
        setBoxSilently(blind, !blindsOff);
    if (scl::IWindow* blind = controlWindow(EControl::Blind); (isBoundWindow(blind) && blind->isVisible()) || table.club != 0)
        sendAutoBlindsCommand();
    setControlText(EControl::WaitBBHelp,
                   text(blindsOff ? "dlg.table.label-wait-bb-help.on" : "dlg.table.label-wait-bb-help.off"));
    setBoxSilently(checkBox(EControl::Straddle), m_base.isAutoStraddle());
    if (common::CPokerConfiguration::instance()->useNoStraddle()) {
        m_base.setNoStraddle(master != nullptr ? master->isNoStraddle() : m_base.isNoStraddle());
        setBoxSilently(checkBox(EControl::NoStraddle), m_base.isNoStraddle());
    }
    if (table.club != 0) setBoxSilently(checkBox(EControl::AutoConfirm), false);
    setBoxSilently(checkBox(EControl::Insurance),
                   model != nullptr && model->miniConfig().getBool(EMiniOption::IsInsuranceActiveByDefault));
}

void ITableDialog::followStraddleOptions() {
    if (isBoundWindow(controlWindow(EControl::Straddle)) && isChecked(EControl::Straddle) != m_base.isAutoStraddle())
        setBoxSilently(checkBox(EControl::Straddle), m_base.isAutoStraddle());
    if (isBoundWindow(controlWindow(EControl::NoStraddle)) && isChecked(EControl::NoStraddle) != m_base.isNoStraddle())
        setBoxSilently(checkBox(EControl::NoStraddle), m_base.isNoStraddle());
}

// --- refresh ------------------------------------------------------------------------------------

void ITableDialog::applyShown(scl::IWindow* window, bool rule) {
    if (!isBoundWindow(window)) return;
    if (rule && window->isHidden())
        window->show(true);
    else if (!rule && !window->isHidden())
        window->show(false);
}

void ITableDialog::applyShown(EControl control, bool rule) { applyShown(controlWindow(control), rule); }

void ITableDialog::updateTableOptionCheckBoxes() {
    gui::CGameDataHelper* helper = dataHelper();
    const CClientGameState* state = gameState();
    if (helper == nullptr || state == nullptr || !isLiveWindow()) return;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    const std::int32_t game = static_cast<std::int32_t>(helper->gameParams().m_gameType);
    const bool chinese = isGameOfFamily(EPokerGameFamily::Chinese, game);
    const CClientSeatFacts seat(state);
    const bool present = seat.seated && !seat.away;
    const bool strict = m_strictOptionQueries;

    // 1. Sit out at the next big blind.
    if (scl::IWindow* box = controlWindow(EControl::SitOutNextBB); isBoundWindow(box)) {
        if (table.tour != 0) {
            applyShown(box, false);
        } else {
            const bool applies = present && isGameOfFamily(EPokerGameFamily::Blinds, game) &&
                                 table.gameAnteType != kAnteOnlyTable && game != kTurkishGameType &&
                                 (m_sitOutMode == 0 || m_sitOutMode == 2);
            applyShown(box, applies);
            if (!applies) setBoxSilently(checkBox(EControl::SitOutNextBB), false);
        }
    }
    // 2. The common part's sit-out box.
    if (scl::ICheckBox* sitOut = m_common.m_chkSitOut; sitOut != nullptr && isBoundWindow(scl::WIN(sitOut))) {
        const bool applies = present && m_sitOutMode < 2 && (!chinese || table.chineseContinuousPlay == 'E');
        applyShown(scl::WIN(sitOut), applies);
        if (!applies) setBoxSilently(sitOut, false);
    }
    // 3. Blind and wait for the big blind.
    const bool blindAllowed = isBlindOptionAllowed(strict);
    applyShown(EControl::Blind, blindAllowed);
    if (blindAllowed) {
        updateWaitBBBox(strict);
    } else if (scl::IWindow* wait = controlWindow(EControl::WaitBB); isBoundWindow(wait) && !wait->isHidden()) {
        wait->show(false);
        showControl(EControl::WaitBBHelp, false);
    }
    // 4.-6.
    applyShown(EControl::Muck, isMuckOptionAllowed(strict));
    applyShown(EControl::RunItTwice, isRunItTwiceAllowed());
    applyShown(EControl::Insurance, isInsuranceOptionAllowed());
    applyShown(EControl::AutoDiscard, isAutoDiscardAllowed());
    applyShown(EControl::Ante, isAnteOptionAllowed(strict));
    // 7. The Chinese arrangement's controls while the client arranges.
    const bool ownTurn = helper->isClientTurnWithTimeLeft();
    if (chinese && ownTurn) {
        for (EControl control : {EControl::SortCardsNone, EControl::SortCardsSuit, EControl::SortCardsValue,
                                 EControl::ClearFront, EControl::ClearMiddle, EControl::ClearBack,
                                 EControl::ToggleSortCards})
            showControl(control, true);
    }
    // 8.-10.
    updateBankUpBoxes();
    applyShown(EControl::Straddle, isStraddleAllowed(strict));
    applyShown(EControl::NoStraddle, isNoStraddleAllowed(strict));
    if (chinese) applyShown(EControl::AutoConfirm, seat.seated);
    // 11.
    if (ownTurn) showPreActionGroup(false);
}

void ITableDialog::updateWaitBBBox(bool strict) {
    gui::CGameDataHelper* helper = dataHelper();
    const CClientGameState* drawn = gameState();
    cdm::CClientDataModel* model = m_dialog.dataModelPtr();
    scl::IWindow* wait = controlWindow(EControl::WaitBB);
    if (helper == nullptr || drawn == nullptr || !isBoundWindow(wait)) return;
    Poker::CClientGameStateBase current;
    if (!m_common.readCurrentState(current)) current = *drawn;
    const CClientSeatFacts now(&current);
    const CClientSeatFacts shown(drawn);
    const auto hide = [&] {
        if (!wait->isHidden()) {
            wait->show(false);
            showControl(EControl::WaitBBHelp, false);
        }
    };
    // The seat has already put money in or holds cards: too late to wait.
    if (now.seated && current.tableState == 1 && now.dealt &&
        (now.flagB || (shown.seated && (shown.seat->bet > 0 || !shown.seat->cards.empty()))))
        return hide();
    const bool available = model != nullptr && model->miniConfig().getBool(EMiniOption::WaitBBActionEnabled);
    if (!available) return hide();
    if (!drawn->availableActions.empty() && wait->isHidden() && drawn->availableActions.count(kWaitBBAction) == 0)
        return hide();
    if (helper->isClientTurnWithTimeLeft()) {
        wait->show(false);
        showControl(EControl::WaitBBHelp, false);
        return;
    }
    if (!now.seated || (now.seat->status & (Poker::SEAT_P | Poker::SEAT_RESERVED)) != 0) return hide();
    const bool fresh = !now.flagB && (current.flags & kGameFlagA) == 0 && now.seat->bet <= 0 && now.seat->cards.empty();
    if (!fresh && current.tableState == 1 && !(current.allDealtSeatsHaveOneCard() && !now.dealt)) return hide();
    if (strict && now.dealt) return hide();
    if (!wait->isHidden()) return;
    if (!m_base.isAutoPostBlinds() && !isChecked(EControl::WaitBB) &&
        model->miniConfig().getBool(EMiniOption::WaitBBCheckedByDefault)) {
        setBoxSilently(checkBox(EControl::WaitBB), true);
        setControlText(EControl::WaitBBHelp, text("dlg.table.label-wait-bb-help.on"));
    }
    wait->show(true);
    showControl(EControl::WaitBBHelp, true);
    sendWaitBBCommand();
}

void ITableDialog::updateBankUpBoxes() {
    gui::CGameDataHelper* helper = dataHelper();
    if (helper == nullptr) return;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    const CClientSeatFacts seat(gameState());
    // Real-money cash tables only: the data model has no bank-up switch for
    // tournament tables.
    const bool applies = table.tour == 0 && table.MT == 'R' && seat.seated && !seat.away;
    showControl(EControl::BankUp, applies);
    showControl(EControl::BankUpInfo, applies);
}

void ITableDialog::enableWaitBBWhileAway() {
    gui::CGameDataHelper* helper = dataHelper();
    cdm::CClientDataModel* model = m_dialog.dataModelPtr();
    if (helper == nullptr || model == nullptr) return;
    Poker::CClientGameStateBase current;
    if (!m_common.readCurrentState(current)) return;
    const CClientSeatFacts seat(&current);
    scl::IWindow* back = scl::WIN(m_common.m_btnBack.get());
    if (seat.seated && seat.away &&
        !model->isTableEntryRequestPending(kReturnFromAwayRequest, helper->tableInfo().tableId,
                                           helper->m_playerEntryIdx) &&
        (!isBoundWindow(back) || back->isHidden()))
        if (scl::IWindow* wait = controlWindow(EControl::WaitBB); isBoundWindow(wait)) wait->setEnabled(true);
}

}  // namespace forms
}  // namespace Poker
