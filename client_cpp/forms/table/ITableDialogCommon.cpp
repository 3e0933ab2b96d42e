#include "forms/table/ITableDialogCommon.h"

#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtQuick/QQuickWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cassert>
#include <chrono>
#include <cstdio>
#include <string>

#include "cdm/ClientDataModel.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/Placeholders.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/ValueTextConverter.h"
#include "common/game/Seat.h"
#include "common/records/CurrencyInfo.h"
#include "forms/table/TableEmoticonPicker.h"
#include "gui/table/GameDataHelperBase.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/icontrol.h"
#include "scl/ui/imenu.h"
#include "scl/ui/iform.h"
#include "scl/ui/iwindow.h"
#include "tvl/Core/Exception.h"
#include "tvl/Logging/Logger.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace forms {

tvl::base::logging::CLogger& tableCommonLogger() {
    static tvl::base::logging::CLogger logger("Client.TableCommon");
    return logger;
}

namespace {

template <class T, class F>
T* crossCast(F* object, const char* tag) {
    T* pointer = dynamic_cast<T*>(object);
    if (pointer == nullptr) {
        // A window that lacks one of its bases is built wrongly.
        std::fprintf(stderr, "obj == nullptr || ptr != nullptr (%s)\n", tag);
        assert(false && "obj == nullptr || ptr != nullptr");
    }
    return pointer;
}

std::int64_t nowMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Game types of rummy and the Chinese-poker variants: never call-time tables.
bool isWithoutCallTime(std::int32_t gameType) {
    switch (gameType) {
        case 65: case 70: case 73: case 76: case 77: case 78: case 85: case 86: case 87:
            return true;
        default:
            return false;
    }
}

}  // namespace

ITableDialogCommon::ITableDialogCommon(const Poker::CTableInfoPermanent& table)
    : m_antiBotCheckTime(nowMicroseconds()), m_tableAtConstruction(table) {
    if ((table.tableFlags & kTableFlagTimeBased) != 0 && table.tbtRakeSchema == 'W')
        m_leaveMethod = 'N';
}

ITableDialogCommon::~ITableDialogCommon() { cancelChatReports(); }

constexpr std::uint32_t ITableDialogCommon::kAttentionSound;

// --- cross-casts ----------------------------------------------------------------------------

gui::ITableDialogBase* ITableDialogCommon::getTableBase() {
    return crossCast<gui::ITableDialogBase>(this, "TABLE_BASE");
}

gui::IPokerDialog* ITableDialogCommon::pokerDialog() { return crossCast<gui::IPokerDialog>(this, "PDLG"); }

scl::IForm* ITableDialogCommon::tableForm() { return crossCast<scl::IForm>(this, "FORM"); }

cdm::CClientDataModel* ITableDialogCommon::dataModel() {
    gui::IPokerDialog* dialog = pokerDialog();
    return dialog ? dialog->dataModelPtr() : nullptr;
}

gui::CGameDataHelperBase* ITableDialogCommon::getGameDataHelper() {
    gui::ITableDialogBase* base = getTableBase();
    return base ? base->gameDataHelper() : nullptr;
}

const Poker::CTableInfoPermanent& ITableDialogCommon::commonTableRecord() {
    gui::CGameDataHelperBase* data = getGameDataHelper();
    return data ? data->tableInfo() : m_tableAtConstruction;
}

std::uint32_t ITableDialogCommon::tableId() { return commonTableRecord().tableId; }

std::uint32_t ITableDialogCommon::entryIdx() {
    gui::CGameDataHelperBase* data = getGameDataHelper();
    return data ? data->m_playerEntryIdx : 0;
}

bool ITableDialogCommon::readCurrentState(Poker::CClientGameStateBase& out) {
    gui::CGameDataHelperBase* data = getGameDataHelper();
    if (!data) return false;
    if (data->getCurrentGameState(out)) return true;
    out = data->drawingState();
    return true;
}

std::uint64_t ITableDialogCommon::requester() { return cc::requesterOf(pokerDialog()); }

bool ITableDialogCommon::isWindowAlive() {
    gui::IPokerDialog* dialog = dynamic_cast<gui::IPokerDialog*>(this);
    return dialog != nullptr && gui::IPokerDialog::isPokerDialog(dialog) && dialog->hasWindow();
}

// --- services of the rest of the window ------------------------------------------------------

void ITableDialogCommon::askTableQuestion(const CStringUtf8& text, const CStringUtf8& caption,
                                          const CStringUtf8& yesText, const CStringUtf8& noText,
                                          const TAnswer& answer) {
    scl::IForm* form = tableForm();
    if (!form) return;
    form->askQuestionAsync(text, caption, [answer](int result, bool) { answer(result); }, yesText, noText);
}

void ITableDialogCommon::showTableError(const CStringUtf8& text) {
    if (scl::IForm* form = tableForm())
        form->showErrorMessageAsync(text, windowCaption(), scl::IForm::noCompletion);
}

void ITableDialogCommon::requestTablePassword(const std::function<void(const CStringUtf8&)>& given) {
    // The password form belongs to the side dialogs; without it nothing is
    // sent, so a password table never gets a sit-down without a password.
    const main::CFormCreators& creators = main::formCreators();
    if (!creators.tablePassword) {
        TVL_LOG_ERROR(tableCommonLogger(), "requestTablePassword(): no password form");
        return;
    }
    // A password form that is cancelled gives nothing and the command is
    // not tried again; the caller's step checks that the window still lives.
    creators.tablePassword(dataModel(), pokerDialog() ? pokerDialog()->pumpPtr() : nullptr, commonTableRecord(),
                           pokerDialog(), [given](bool ok, const CStringUtf8& password) {
                               if (ok) given(password);
                           });
}

void ITableDialogCommon::requestAttention(bool withSound) {
    // Sound 8 calls the player.
    gui::ITableDialogBase* base = getTableBase();
    if (base != nullptr && withSound && base->isSound()) base->playGameSound(kAttentionSound);
    gui::IPokerDialog* dialog = pokerDialog();
    scl::IForm* form = dynamic_cast<scl::IForm*>(this);
    if (dialog == nullptr || !dialog->hasWindow() || form == nullptr) return;
    scl::IWindow* window = dialog->dialogWindow();
    // Tables come forward one after another through the foreground queue
    // when the player wants them to; otherwise the window asks once.
    if (window->isEnabled() && bringsTablesForward()) {
        queueForForeground();
        return;
    }
    if (!window->isActiveWindow()) form->requestUserAttention(false);
}

void ITableDialogCommon::bringWindowToFront() {
    gui::IPokerDialog* dialog = pokerDialog();
    if (dialog && dialog->hasWindow()) dialog->dialogWindow()->raise();
}

CStringUtf8 ITableDialogCommon::commonText(const CStringUtf8& key) {
    gui::ITableDialogBase* base = getTableBase();
    return base ? base->tableText(key) : key;
}

CStringUtf8 ITableDialogCommon::windowCaption() {
    gui::ITableDialogBase* base = getTableBase();
    return base ? base->windowTitle() : CStringUtf8();
}

gui::IPokerDialog* ITableDialogCommon::createSeatCashDialog(const CTableBuyInRange& range) {
    static_cast<void>(range);
    return nullptr;
}

bool ITableDialogCommon::canReenterTournament(std::uint32_t tournamentId) {
    static_cast<void>(tournamentId);
    return false;
}

bool ITableDialogCommon::takePendingTournamentSitDown(std::uint32_t tableId, std::uint32_t entryIdx) {
    static_cast<void>(tableId);
    static_cast<void>(entryIdx);
    return false;
}

void ITableDialogCommon::applyAutoRebuySettings(bool enabled, std::int64_t minLimitInBb, std::int64_t amountInBb) {
    if (gui::ITableDialogBase* base = getTableBase()) base->setAutoRebuy(enabled, minLimitInBb, amountInBb);
}

void ITableDialogCommon::queueCall(const std::function<void()>& call) {
    if (gui::ITableDialogBase* base = getTableBase()) base->queueDialogCall(call);
}

// --- calls of the application manager --------------------------------------------------------

void ITableDialogCommon::showTournamentEndWithPrize(const CStringUtf8& text, bool proposeRematch) {
    m_prizeMessageText = text;
    showTournamentEndWithPrizeMessage(proposeRematch);
}

void ITableDialogCommon::showTournamentEndWithoutPrize(const CStringUtf8& text, bool proposeRematch) {
    m_noPrizeMessageText = text;
    showTournamentEndWOPrizeMessage(proposeRematch);
}

void ITableDialogCommon::bindTournamentEntry(std::uint32_t entry) {
    closeAllMessageBoxes();
    if (gui::CGameDataHelperBase* data = getGameDataHelper()) data->m_playerEntryIdx = entry;
    m_reentryQuestionOpen = false;
    m_addonPromptArmed = true;
    m_rebuyPromptArmed = true;
}

// --- taking a seat -----------------------------------------------------------------------

bool ITableDialogCommon::isCallTimeTable() const {
    const Poker::CTableInfoPermanent& table =
        const_cast<ITableDialogCommon*>(this)->commonTableRecord();
    return table.callTimeSec != 0 && (table.tableFlags & (kTableFlagFast | kTableFlagReturnMoney)) == 0 &&
           !isWithoutCallTime(table.GT);
}

CStringUtf8 ITableDialogCommon::formatCallTime(std::uint64_t seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%02llu:%02llu:%02llu", static_cast<unsigned long long>(seconds / 3600),
                  static_cast<unsigned long long>(seconds / 60 % 60), static_cast<unsigned long long>(seconds % 60));
    std::string s = text;
    // Leading zero groups go, the last group stays.
    while (s.size() > 2 && s.compare(0, 3, "00:") == 0) s.erase(0, 3);
    if (s.size() > 1 && s[0] == '0') s.erase(0, 1);
    return CStringUtf8(s.c_str());
}

std::int64_t ITableDialogCommon::autoBuyInAmount(const CTableBuyInRange& range, std::int64_t bigBlinds,
                                                 std::int64_t bigBlind) {
    std::int64_t amount = std::max(range.minBuyIn, bigBlinds * bigBlind);
    if (range.maxBuyIn >= 0 && range.maxBuyIn < amount) amount = range.maxBuyIn;
    return amount;
}

void ITableDialogCommon::takeSeat(std::uint64_t seat, bool force) {
    cdm::CClientDataModel* model = dataModel();
    if (!model) return;
    const std::uint32_t table = tableId();
    if (seat == kNoSeat) {
        Poker::CClientGameStateBase state;
        if (!readCurrentState(state)) return;
        if (state.clientIdx == kNoSeat && state.countOccupiedSeats() < commonTableRecord().seats &&
            !model->isTableRequestPending(kRequestReserveSeat, table))
            queueCall([this] { takeRandomSeatButtonClicked(0); });
        return;
    }
    if (force) {
        m_seatIndex = seat;
        sitDownAfterReservation();
        return;
    }
    Poker::CClientGameStateBase state;
    if (!readCurrentState(state)) return;
    if (seat >= state.seats.size()) {
        TVL_LOG_ERROR(tableCommonLogger(), CStringUtf8(("takeSeat(): incorrect seat index " + std::to_string(seat) +
                                                        ", max: " + std::to_string(state.seats.size()))
                                                           .c_str()));
        return;
    }
    const Poker::CClientSeat& record = state.seats[seat];
    const std::uint32_t playerId = model->playerData().getPlayerId();
    if (record.isOccupied() && record.playerId != playerId) return;
    m_seatIndex = seat;
    if (!record.isOccupied()) {
        if (entryIdx() != 0) return;
        if (!isCallTimeTable()) {
            model->requestReserveSeat(table, static_cast<std::int32_t>(seat), requester());
            return;
        }
        const CStringUtf8 text = tvl::base::formatArg(commonText("confirmation-message.table.call-time"),
                                                      formatCallTime(commonTableRecord().callTimeSec));
        const CStepGuard guard = stepGuard();
        askTableQuestion(text, windowCaption(), commonText("confirmation-message.table.call-time-ok-button-caption"),
                         commonText("confirmation-message.table.call-time-cancel-button-caption"),
                         [this, guard, table](int result) {
                             if (!guard.alive()) return;
                             if (!isAccepted(result) || m_seatIndex == kNoSeat) return;
                             if (cdm::CClientDataModel* m = dataModel())
                                 m->requestReserveSeat(table, static_cast<std::int32_t>(m_seatIndex), requester());
                         });
        return;
    }
    // The player's own seat: only a reservation leads on to the buy-in.
    if ((record.status & kSeatFlagReserved) != 0) sitDownAfterReservation();
}

void ITableDialogCommon::sitDownAfterReservation() {
    cdm::CClientDataModel* model = dataModel();
    if (!model) return;
    const std::uint32_t table = tableId();
    const std::uint32_t entry = entryIdx();
    if (entry == 0) {
        model->requestTableSitDownBuyInRange(table, 0, requester());
        return;
    }
    if (takePendingTournamentSitDown(table, entry)) {
        model->requestTableSitDownBuyInRange(table, entry, requester());
        return;
    }
    const CStringUtf8 password = model->tables().getTableText(table);
    const bool cashFast = commonTableRecord().tour == 0 && (commonTableRecord().tableFlags & kTableFlagFast) != 0;
    if (cashFast)
        model->requestSeatReconnect(table, entry, static_cast<std::int32_t>(m_seatIndex), password, requester());
    else
        model->requestSeatReconnect(table, entry, static_cast<std::int32_t>(m_seatIndex), password, [this] {
            std::vector<std::uint32_t> commands = getChildPanels();
            return commands;
        }(), requester());
}

std::uint32_t ITableDialogCommon::clientSeatFlags(const Poker::CClientGameStateBase& state) const {
    if (state.clientIdx >= state.seats.size()) return 0;
    return state.seats[state.clientIdx].status;
}

void ITableDialogCommon::showSitDownDialog(const CTableBuyInRange& range, bool returnAfterLeave) {
    if (m_seatCashDialogOpen) return;
    m_seatCashDialogOpen = true;
    m_sittingDown = true;
    const Poker::CTableInfoPermanent& table = commonTableRecord();
    if ((table.tableFlags & kTableFlagFast) != 0) {
        Poker::CClientGameStateBase state;
        if (readCurrentState(state) && state.clientIdx != kNoSeat) {
            const bool reserved = (clientSeatFlags(state) & kSeatFlagReserved) != 0;
            if (!reserved || entryIdx() != 0) m_sittingDown = false;
        }
    }
    if (isAutoBuyInEnabled() && !m_sitDownFailed && !m_sitDownButtonPressed) {
        const std::int64_t amount = autoBuyInAmount(range, autoBuyInBigBlinds(), table.blindsBig);
        if ((table.tableFlags & kTableFlagPassword) == 0) {
            sitDownWithBuyIn(amount, returnAfterLeave, CStringUtf8());
        } else {
            const CStepGuard guard = stepGuard();
            requestTablePassword([this, guard, amount, returnAfterLeave](const CStringUtf8& password) {
                if (!guard.alive()) return;
                sitDownWithBuyIn(amount, returnAfterLeave, password);
            });
        }
        m_sitDownButtonPressed = false;
        return;
    }
    m_seatCashDialog = createSeatCashDialog(range);
    m_sitDownFailed = false;
    m_sitDownButtonPressed = false;
    if (m_seatCashDialog == nullptr) {
        // Without a buy-in form the seat would stay reserved and every later
        // buy-in would be refused as already open: give both back.
        TVL_LOG_ERROR(tableCommonLogger(), "showSitDownDialog(): no seat-cash dialog");
        m_seatCashDialogOpen = false;
        if (m_sittingDown) {
            m_sittingDown = false;
            if (cdm::CClientDataModel* model = dataModel()) model->requestUnreserve(tableId(), requester());
        }
    }
}

void ITableDialogCommon::sitDownWithBuyIn(std::int64_t amount, bool returnAfterLeave, const CStringUtf8& password) {
    cdm::CClientDataModel* model = dataModel();
    if (!model) return;
    Poker::CCurrencyExchangeRateInfo rate;
    const bool convert = needsCurrencyConversion(amount, rate);
    model->requestSitDown(tableId(), 1, static_cast<std::int32_t>(m_seatIndex), amount, password, convert,
                          convert ? rate.cf : 0, convert ? rate.er : 0, convert ? rate.prec : 0, returnAfterLeave, 0,
                          getChildPanels(), requester());
    if (gui::ITableDialogBase* base = getTableBase())
        applyAutoRebuySettings(base->isAutoRebuyEnabled(), base->getAutoRebuyMinLimitInBb(),
                               base->getAutoRebuyAmountInBb());
    m_seatCashDialogOpen = false;
    m_sittingDown = false;
}

void ITableDialogCommon::sendSitDownRequest(bool useCurrencyConversion, const Poker::CCurrencyExchangeRateInfo& rate,
                                            std::uint32_t entryCount, std::int64_t amount, const CStringUtf8& password,
                                            bool returnAfterLeave) {
    cdm::CClientDataModel* model = dataModel();
    if (!model) return;
    const std::uint32_t club = commonTableRecord().club != 0 ? paymentClubId() : 0;
    model->requestSitDown(tableId(), entryCount, static_cast<std::int32_t>(m_seatIndex), amount, password,
                          useCurrencyConversion, rate.cf, rate.er, rate.prec, returnAfterLeave, club,
                          getChildPanels(), requester());
    m_sittingDown = false;
}

void ITableDialogCommon::checkSeatReconnect() {
    cdm::CClientDataModel* model = dataModel();
    if (!model || !model->lobby().isConnected()) return;
    const std::uint32_t playerId = model->playerData().getPlayerId();
    if (playerId == 0) return;
    Poker::CClientGameStateBase state;
    if (!readCurrentState(state) || state.clientIdx != kNoSeat) return;
    const std::uint32_t entry = entryIdx();
    for (std::size_t i = 0; i < state.seats.size(); ++i) {
        const Poker::CClientSeat& seat = state.seats[i];
        if (seat.playerId != playerId || seat.playerEntryIdx != entry) continue;
        if ((seat.status & kSeatFlagT) != 0 && !m_sitDownFailed &&
            !model->isTableEntryRequestPending(kRequestSitDown, tableId(), entry))
            model->requestSeatReconnect(tableId(), entry, static_cast<std::int32_t>(i),
                                        model->tables().getTableText(tableId()), getChildPanels(), requester());
        return;
    }
}

void ITableDialogCommon::checkForReentry() {
    if (!isWindowAlive() || m_reentryQuestionOpen) return;
    if (!canReenterTournament(commonTableRecord().tour)) return;
    m_reentryQuestionOpen = true;
    queueCall([this] { showReentryDlg(); });
}

void ITableDialogCommon::showReentryDlg() {
    bringWindowToFront();
    const CStepGuard guard = stepGuard();
    askTableQuestion(commonText("confirmation-message.tournament.reentry"),
                     commonText("dlg.messagebox-caption.reentry"), CStringUtf8(), CStringUtf8(),
                     [this, guard](int result) {
                         if (!guard.exists()) return;
                         if (isAccepted(result)) onReentryAccepted();
                         m_reentryQuestionOpen = false;
                         if (m_tableClosedDuringReentry) {
                             m_tableClosedDuringReentry = false;
                             handleTableClosed();
                         }
                     });
}

CStringUtf8 ITableDialogCommon::getLeaveConfirmationText(gui::IPokerDialog* parent) {
    const CStringUtf8 key("confirmation-message.table.leave");
    return parent ? parent->getText(key) : commonText(key);
}

void ITableDialogCommon::standUpFromTable(char leaveMethod) {
    const Poker::CTableInfoPermanent& table = commonTableRecord();
    if ((table.tableFlags & kTableFlagTimeBased) != 0) m_leaveMethod = leaveMethod;
    hideSeatMoneyButtons();
    if ((table.tableFlags & kTableFlagFast) != 0) {
        if (gui::ITableDialogBase* base = getTableBase()) base->closeTableDialog(kCloseResult);
        return;
    }
    if (cdm::CClientDataModel* model = dataModel())
        model->requestStandUpFromTable(tableId(), entryIdx(), static_cast<std::uint8_t>(m_leaveMethod), requester());
    gui::IPokerDialog* dialog = pokerDialog();
    if (dialog && dialog->hasWindow()) dialog->forceEnableControls();
}

bool ITableDialogCommon::isHandRunning() {
    Poker::CClientGameStateBase state;
    if (!readCurrentState(state)) return false;
    return state.tableState != 1 && state.tableState != 2;
}

bool ITableDialogCommon::isTournamentRunning() { return false; }

bool ITableDialogCommon::isClientAway() {
    Poker::CClientGameStateBase state;
    if (!readCurrentState(state) || state.clientIdx >= state.seats.size()) return false;
    return (state.seats[state.clientIdx].status & kSeatFlagAway) != 0;
}

bool ITableDialogCommon::canAddMoney() {
    Poker::CClientGameStateBase state;
    if (!readCurrentState(state) || m_seatCashDialogOpen || commonTableRecord().tour != 0) return false;
    if (state.clientIdx >= state.seats.size()) return false;
    cdm::CClientDataModel* model = dataModel();
    if (!model || model->isTableEntryRequestPending(kRequestSitDown, tableId(), entryIdx())) return false;
    if ((state.seats[state.clientIdx].status & kSeatFlagReserved) != 0)
        return (commonTableRecord().tableFlags & kTableFlagFast) != 0 && entryIdx() != 0;
    return true;
}

bool ITableDialogCommon::canReturnMoney() {
    Poker::CClientGameStateBase state;
    if (!readCurrentState(state) || m_returnCashDialogOpen) return false;
    if ((commonTableRecord().tableFlags & kTableFlagReturnMoney) == 0) return false;
    if (state.clientIdx >= state.seats.size()) return false;
    if ((state.seats[state.clientIdx].status & kSeatFlagReserved) != 0) return false;
    // Money goes back only between hands.
    return state.tableState == 1 || state.tableState == 2;
}

// --- child dialogs -----------------------------------------------------------------------

void ITableDialogCommon::unregisterPokerDialog(gui::IPokerDialog* dialog, const CStringUtf8& id, int result) {
    if (m_seatCashDialogOpen)
        if (auto* cash = dynamic_cast<ISeatCashDialog*>(dialog)) onSeatCashDialogClosed(*cash, result);
    if (m_returnCashDialogOpen)
        if (auto* back = dynamic_cast<ISeatReturnCashDialog*>(dialog)) onReturnCashDialogClosed(*back, result);
    onChildPanelClosed(dialog, result);
    gui::CPokerDialogsHolder::unregisterPokerDialog(dialog, id, result);
}

void ITableDialogCommon::onSeatCashDialogClosed(ISeatCashDialog& dialog, int result) {
    m_seatCashDialogOpen = false;
    m_seatCashDialog = nullptr;
    cdm::CClientDataModel* model = dataModel();
    if (!model) return;
    const Poker::CTableInfoPermanent& table = commonTableRecord();
    const bool fast = (table.tableFlags & kTableFlagFast) != 0;
    if (result == 1 && table.club != 0) m_moneyRuleFlag2 = true;
    if (!m_sittingDown) {
        if (result != 1) {
            Poker::CClientGameStateBase state;
            if (fast && readCurrentState(state) && state.clientIdx < state.seats.size() &&
                state.seats[state.clientIdx].stack == 0)
                if (gui::ITableDialogBase* base = getTableBase()) base->closeTableDialog(kCloseResult);
            return;
        }
        if (!canAddMoney()) {
            showTableError(commonText("error-message.table.maynot-get-money-out"));
            return;
        }
        Poker::CClientGameStateBase state;
        readCurrentState(state);
        model->requestAddSeatCash(tableId(), entryIdx(), static_cast<std::int32_t>(state.clientIdx),
                                  dialog.chosenAmount(), requester(), dialog.useCurrencyConversion(),
                                  dialog.sourceCurrencyId(), dialog.acceptedExchangeRate(),
                                  dialog.acceptedPrecision());
        applyAutoRebuySettings(dialog.autoRebuyChecked(), dialog.autoRebuyMinLimitInBb(),
                               dialog.autoRebuyAmountInBb());
        return;
    }
    if (result != 1) {
        model->requestUnreserve(tableId(), requester());
        if (fast)
            if (gui::ITableDialogBase* base = getTableBase()) base->closeTableDialog(kCloseResult);
        m_sittingDown = false;
        return;
    }
    Poker::CCurrencyExchangeRateInfo rate;
    rate.cf = dialog.sourceCurrencyId();
    rate.er = dialog.acceptedExchangeRate();
    rate.prec = dialog.acceptedPrecision();
    const bool convert = dialog.useCurrencyConversion();
    const std::int64_t amount = dialog.chosenAmount();
    if ((table.tableFlags & kTableFlagPassword) != 0) {
        const CStepGuard guard = stepGuard();
        requestTablePassword([this, guard, convert, rate, amount](const CStringUtf8& password) {
            if (!guard.alive()) return;
            sendSitDownRequest(convert, rate, 1, amount, password, false);
        });
    } else {
        sendSitDownRequest(convert, rate, 1, amount, CStringUtf8(), false);
    }
    applyAutoRebuySettings(dialog.autoRebuyChecked(), dialog.autoRebuyMinLimitInBb(), dialog.autoRebuyAmountInBb());
}

void ITableDialogCommon::onReturnCashDialogClosed(ISeatReturnCashDialog& dialog, int result) {
    m_returnCashDialogOpen = false;
    if (result != 1) return;
    // Asked before the flag counts: the dialog that just closed is not open.
    if (!canReturnMoney()) {
        showTableError(commonText("error-message.table.maynot-return-money"));
        return;
    }
    cdm::CClientDataModel* model = dataModel();
    if (!model) return;
    if (dialog.returnAmount() > 0)
        model->requestTableMoneyReturn(model->playerData().getPlayerId(), tableId(), dialog.returnAmount());
    model->requestPlayerGameCommand(tableId(), entryIdx(), dialog.stayAtTable() ? 45 : 46, requester());
}

bool ITableDialogCommon::isClubMoneyEnabled() {
    cdm::CClientDataModel* model = dataModel();
    return model != nullptr && model->isClubMoneyEnabled();
}

// ==== the closing question, activation, front and the windows beside the table ================

namespace {

// The native window of a top-level form, whichever the back end.
QWindow* formHandle(const scl::IForm& form) {
    const scl::IWindow& window = scl::WIN(const_cast<scl::IForm&>(form));
    if (!window.isWindow()) return nullptr;
    QObject* object = window.qObject();
    if (auto* quick = qobject_cast<QQuickWindow*>(object)) return quick;
    if (auto* widget = qobject_cast<QWidget*>(object)) return widget->window()->windowHandle();
    return nullptr;
}

cc::CAppManager* closingManager() { return dynamic_cast<cc::CAppManager*>(cc::g_appManager); }

}  // namespace

bool ITableDialogCommon::mayCloseTableWindow(int reason, const std::function<bool()>& baseAnswer) {
    onSeatStateChanged();
    const bool confirmQuit = common::CPokerConfiguration::instance()->alwaysConfirmClosingApp();
    if (reason == kCloseResult && confirmQuit) return true;
    if (reason == -1 || !isClientSeated()) return baseAnswer();
    if (confirmQuit) {
        if (cc::CAppManager* manager = closingManager()) {
            if (manager->isQuitPending()) return false;
            manager->leaveQuestionOpened();
        }
    }
    scl::IForm* form = tableForm();
    gui::IPokerDialog* dialog = pokerDialog();
    gui::ITableDialogBase* base = getTableBase();
    const CStringUtf8 caption = base != nullptr ? base->windowTitle() : CStringUtf8();
    // The window may be closed while its question is open; it is deleted
    // only once the question has returned and the event loop is back.
    QPointer<QObject> alive = m_stepToken.get();
    bool deleteOnClose = false;
    if (form != nullptr) {
        form->bringToFront();
        setCloseButtonEnabled(*form, false);
        deleteOnClose = form->m_deleteOnClose;
        form->m_deleteOnClose = false;
    }
    const bool leave = askLeaveQuestion(caption);
    cc::CAppManager* manager = confirmQuit ? closingManager() : nullptr;
    if (manager != nullptr) {
        manager->leaveQuestionClosed();
        if (!leave) manager->setQuitPending(false);
    }
    if (alive.isNull()) return false;
    bool closedMeanwhile = false;
    if (form != nullptr) {
        form->m_deleteOnClose = deleteOnClose;
        if (scl::WIN(form)->isWindow()) {
            setCloseButtonEnabled(*form, true);
        } else {
            closedMeanwhile = true;
            if (deleteOnClose && dialog != nullptr)
                QTimer::singleShot(0, alive.data(), [dialog] {
                    if (gui::IPokerDialog::isPokerDialog(dialog)) delete dialog;
                });
        }
    }
    if (!leave || closedMeanwhile) return false;
    if (manager != nullptr && manager->isQuitPending() && manager->leaveQuestionCount() == 0) {
        if (gui::IPokerDialog* lobby = manager->mainLobby()) lobby->closeDialog(kCloseResult);
        return true;
    }
    return baseAnswer();
}

bool ITableDialogCommon::askLeaveQuestion(const CStringUtf8& caption) {
    scl::IForm* form = tableForm();
    if (form == nullptr || !scl::WIN(form)->isWindow()) return false;
    return form->askQuestion(getLeaveConfirmationText(pokerDialog()), caption);
}

void ITableDialogCommon::onTableWindowActivated(bool active, bool second) {
    scl::IForm* form = tableForm();
    if (second) {
        if (m_focusTarget != nullptr) {
            if (m_focusTarget->isWindow()) m_focusTarget->setFocus();
            m_focusTarget = nullptr;
        }
        if (form != nullptr) showWithActivation(*form);
    }
    if (active) {
        if (gui::IPokerDialog* games = m_miniGamesWindow) {
            if (gui::IPokerDialog::isPokerDialog(games) && games->hasWindow()) games->dialogWindow()->raise();
        }
        gui::ITableDialogBase* base = getTableBase();
        gui::CGameDataHelperBase* data = getGameDataHelper();
        if (base != nullptr && data != nullptr) base->reportTableNeedsPlayer(data->isClientInHand(true));
        return;
    }
    if (QApplication::activeModalWidget() != nullptr || QGuiApplication::modalWindow() != nullptr) return;
    QWindow* focus = QGuiApplication::focusWindow();
    if (focus == nullptr || form == nullptr) return;
    // A window of the table itself (its boxes and panels) is not another one.
    QWindow* own = formHandle(*form);
    for (QWindow* w = focus; w != nullptr; w = w->transientParent())
        if (w == own) return;
    for (gui::IPokerPanel* panel : m_floatingPanels) {
        scl::IForm* panelForm = panel != nullptr && panel->hasWindow() ? panel->dialogForm() : nullptr;
        if (panelForm != nullptr && formHandle(*panelForm) == focus) return;
    }
    closePopupPanels();
}

void ITableDialogCommon::closePopupPanels() {
    // Closing takes the panel out of the list once it has gone.
    const std::vector<gui::IPokerPanel*> panels = m_floatingPanels;
    for (gui::IPokerPanel* panel : panels)
        if (dynamic_cast<ITableMenuPanel*>(panel) != nullptr || dynamic_cast<IFastMessagesPanel*>(panel) != nullptr ||
            dynamic_cast<IEmoticonsPanel*>(panel) != nullptr || dynamic_cast<ITableChatPanel*>(panel) != nullptr ||
            dynamic_cast<ITableChatSelectorPanel*>(panel) != nullptr)
            panel->closePanel(0);
}

void ITableDialogCommon::movePointerIntoWindow() {
    scl::IForm* form = tableForm();
    gui::ITableDialogBase* base = getTableBase();
    if (form == nullptr || base == nullptr || form->isActiveForm(false)) return;
    if (!base->m_tableHotKeys.m_useMoveCursorOnActiveTable) return;
    QWindow* handle = formHandle(*form);
    if (handle == nullptr) return;
    const QRect frame = handle->frameGeometry();
    if (frame.contains(QCursor::pos())) return;
    scl::IWindow::setCursorPos(frame.center().x(), frame.center().y());
}

void ITableDialogCommon::followMiniGamesWindow(bool raise) {
    gui::IPokerDialog* games = m_miniGamesWindow;
    if (games == nullptr || !gui::IPokerDialog::isPokerDialog(games) || !games->hasWindow()) return;
    placeMiniGamesWindow(*games, raise);
}

void ITableDialogCommon::placeMiniGamesWindow(gui::IPokerDialog& window, bool raise) {
    scl::IForm* table = tableForm();
    scl::IForm* games = window.dialogForm();
    if (table == nullptr || games == nullptr) return;
    QWindow* tableHandle = formHandle(*table);
    QWindow* gamesHandle = formHandle(*games);
    if (tableHandle == nullptr || gamesHandle == nullptr) return;
    const QRect frame = tableHandle->frameGeometry();
    gamesHandle->setFramePosition(QPoint(frame.right() + 1, frame.top()));
    if (raise) window.dialogWindow()->raise();
}

void ITableDialogCommon::applyOrientationToBuyInDialog(std::uint32_t orientation) {
    gui::IPokerDialog* dialog = m_seatCashDialog;
    if (!m_seatCashDialogOpen || dialog == nullptr || !gui::IPokerDialog::isPokerDialog(dialog)) return;
    dialog->ApplyDeviceOrientation(orientation);
}

void ITableDialogCommon::setCloseButtonEnabled(scl::IForm& form, bool enabled) {
    if (form.m_isPanel || !scl::WIN(form).isWindow()) return;
    QObject* object = scl::WIN(form).qObject();
    auto* widget = qobject_cast<QWidget*>(object);
    QWindow* handle = formHandle(form);
    Qt::WindowFlags flags = widget != nullptr ? widget->window()->windowFlags()
                            : handle != nullptr ? handle->flags()
                                                : Qt::WindowFlags();
    // The close hint counts only with customised hints; the other hints of
    // a plain window are kept.
    if (!flags.testFlag(Qt::CustomizeWindowHint))
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinMaxButtonsHint;
    flags.setFlag(Qt::WindowCloseButtonHint, enabled);
    // Told to the window system without re-creating (and hiding) the window.
    if (widget != nullptr) widget->window()->overrideWindowFlags(flags);
    if (handle != nullptr) handle->setFlags(flags);
}

bool ITableDialogCommon::isCloseButtonEnabled(const scl::IForm& form) {
    if (!scl::WIN(const_cast<scl::IForm&>(form)).isWindow()) return false;
    QObject* object = scl::WIN(const_cast<scl::IForm&>(form)).qObject();
    Qt::WindowFlags flags;
    if (auto* widget = qobject_cast<QWidget*>(object))
        flags = widget->window()->windowFlags();
    else if (QWindow* handle = formHandle(form))
        flags = handle->flags();
    return !flags.testFlag(Qt::CustomizeWindowHint) || flags.testFlag(Qt::WindowCloseButtonHint);
}

void ITableDialogCommon::showWithActivation(scl::IForm& form) {
    if (form.m_isPanel || !scl::WIN(form).isWindow()) return;
    QObject* object = scl::WIN(form).qObject();
    if (auto* widget = qobject_cast<QWidget*>(object))
        widget->setAttribute(Qt::WA_ShowWithoutActivating, false);
    else if (qobject_cast<QQuickWindow*>(object) != nullptr)
        object->setProperty("_q_showWithoutActivating", false);
}

// ==== end of the closing question, activation, front and the windows beside the table =========

}  // namespace forms
}  // namespace Poker
