// The poker table window's answers to the events of its form: the paced
// refresh of its controls, closing, transient panels, the cancel request,
// the mouse wheel, typed amounts, Enter and Escape, the hot keys, a press
// beside the stake controls, and the texts that confirm leaving.

#include <QtGui/QKeySequence>

#include <algorithm>
#include <stdexcept>
#include <cctype>
#include <string>
#include <vector>

#include "cdm/ClientDataModel.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/store/ClubPurchasingService.h"
#include "common/config/MiniConfig.h"
#include "common/config/PokerConfiguration.h"
#include "common/game/Money.h"
#include "common/game/ClientGameState.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableDialog.h"
#include "forms/table/TableDialogGameTypes.h"
#include "forms/table/TablePanelInterfaces.h"
#include "forms/table/TableStakeControls.h"
#include "forms/table/TableStakeControlsPanel.h"
#include "gui/base/guiresloader.h"
#include "gui/table/GameDataHelper.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "gui/ui/gameoptionsholder.h"
#include "gui/table/scene/TableGraphicsDataBase.h"
#include "gui/ui/iactionbutton.h"
#include "scl/ui/iedit.h"
#include "scl/ui/iform.h"
#include "scl/ui/irichedit.h"
#include "scl/ui/itrackbar.h"
#include "scl/ui/iwindow.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace forms {

using tvl::base::CStringUtf8;

namespace detail_table_events {

enum EMove : std::int32_t {
    kMoveFold = 1,
    kMoveCheck = 2,
    kMoveCall = 3,
    kMoveBet = 8,
    kMoveRaise = 9,
    kMoveFastFold = 27,
    kMoveAllIn = 28,
};

// The seat's state bit that keeps the return-points button away (bit 7).
constexpr std::uint32_t kSeatFlagNoReturnPoints = 0x80;
// The table option that offers points back (bit 10).
constexpr std::uint32_t kTableFlagReturnPoints = 0x400;
// A call time that was never set.
constexpr std::int32_t kCallTimeUnset = -1;
// The table sells the rabbit hunt (the cards the board would have dealt).
constexpr std::uint32_t kTableFlagRabbitHunting = 0x20000;
// The store's feature type of the rabbit hunt.
constexpr char kRabbitHuntingFeature = 'R';

tvl::base::logging::CLogger& tableLogger() {
    static tvl::base::logging::CLogger logger("Client.Table");
    return logger;
}

bool isLive(scl::IWindow* window) { return window != nullptr && window->isWindow(); }

bool isDecimalNumber(const CStringUtf8& text) {
    const std::string s(text.c_str(), text.size());
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool matches(const QKeySequence& pressed, const CStringUtf8& hotKey) {
    if (hotKey.empty()) return false;
    const QKeySequence wanted = QKeySequence::fromString(QString::fromUtf8(hotKey.c_str()), QKeySequence::PortableText);
    return !wanted.isEmpty() && wanted.matches(pressed) == QKeySequence::ExactMatch;
}

}  // namespace detail_table_events

using namespace detail_table_events;

bool ITableDialog::isEnableControlsDue() const {
    return m_dialog.getMsSinceLastUpdate() >= kEnableControlsIntervalMs;
}

void ITableDialog::afterEnableControls() {
    // Points go back only to a seat without bit 7 at a table that offers it.
    scl::IWindow* points = scl::WIN(m_common.m_btnReturnPoints.get());
    if (!isLive(points)) return;
    bool shown = false;
    Poker::CClientGameStateBase state;
    gui::CGameDataHelper* helper = dataHelper();
    if (helper != nullptr && m_common.readCurrentState(state) && state.clientIdx < state.seats.size())
        shown = (state.seats[state.clientIdx].status & kSeatFlagNoReturnPoints) == 0 &&
                (helper->tableInfo().tableFlags & kTableFlagReturnPoints) != 0;
    if (points->isHidden() == shown) points->show(shown);
}

scl::IWindow* ITableDialog::stakePanelWindow() const {
    auto* panel = dynamic_cast<gui::IPokerPanel*>(m_stakeControlsPanel.get());
    if (panel == nullptr || !panel->hasWindow()) return nullptr;
    return panel->dialogWindow();
}

bool ITableDialog::isStakePanelOpen() const {
    scl::IWindow* window = stakePanelWindow();
    return isLive(window) && !window->isHidden();
}

void ITableDialog::onFormClosing() {
    destroyChineseCombinationsPanel();
    destroyInsuranceStatusPanel();
    if (isStakePanelOpen())
        if (auto* panel = dynamic_cast<gui::IPokerPanel*>(m_stakeControlsPanel.get()))
            if (scl::IForm* form = panel->dialogForm()) form->closeForm(ITableDialogCommon::kCloseResult);
}

void ITableDialog::closeTransientPanels(bool resize) {
    // A copy: a destroyed panel leaves the list.
    const std::vector<gui::IPokerPanel*> panels = m_common.m_floatingPanels;
    for (gui::IPokerPanel* panel : panels) {
        if (panel == nullptr) continue;
        if (dynamic_cast<ICustomTextMessagePanel*>(panel) != nullptr || isOfferPanel(panel)) continue;
        if (resize && dynamic_cast<ISpinAndGoSlotMachinePanel*>(panel) != nullptr) continue;
        if (m_common.m_hasTableChatSelector) {
            if (dynamic_cast<ITableChatSelectorPanel*>(panel) != nullptr) continue;
        } else if (dynamic_cast<ITableChatPanel*>(panel) == nullptr) {
            // Without a chat selector only the table chat panels go.
            continue;
        }
        gui::IPokerPanel* doomed = panel;
        gui::destroyPanel(doomed);
    }
}

void ITableDialog::onFormActivated(bool active) {
    if (!active) m_stakeTyping = false;
    if (active) focusKeptControlOnActivation();
}

bool ITableDialog::onCancelRequest() {
    const std::vector<gui::IPokerPanel*>& panels = m_common.m_floatingPanels;
    // The list holds the newest panel first.
    gui::IPokerPanel* newest = nullptr;
    for (gui::IPokerPanel* panel : panels) {
        if (panel == nullptr || dynamic_cast<ICustomTextMessagePanel*>(panel) != nullptr) continue;
        newest = panel;
        break;
    }
    if (newest == nullptr || isOfferPanel(newest))
        m_common.lobbyButtonClicked(false);
    else
        newest->closePanel(0);
    return true;
}

bool ITableDialog::onWheelStep(int delta) {
    CTableStakeControlsContainer* container = stakeControls();
    if (delta == 0 || container == nullptr || !common::CPokerConfiguration::instance()->useChangeCashButtons() ||
        !m_base.isActivateWheelEventForRatesSlider())
        return false;
    scl::IWindow* slider = scl::WIN(container->slider());
    if (!isLive(slider) || !slider->isVisible()) return false;
    if (delta > 0)
        container->stepUp(1);
    else
        container->stepDown(1);
    return true;
}

bool ITableDialog::onTableKeyPress(int key, unsigned modifiers, const CStringUtf8& text) {
    const unsigned commandKeys = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    CTableStakeControlsContainer* container = stakeControls();
    scl::IWindow* chat = scl::WIN(m_common.m_reChatEdit.get());
    scl::IForm* form = m_dialog.dialogForm();
    const bool active = form != nullptr && form->isActiveForm(false);

    // A number typed at the table goes into the bet amount.
    if ((modifiers & commandKeys) == 0 && isDecimalNumber(text) && container != nullptr) {
        scl::IWindow* edit = scl::WIN(container->edit());
        if (isLive(edit) && edit->isEnabled() && !edit->isHidden() && !(isLive(chat) && chat->hasFocus()) &&
            !edit->hasFocus()) {
            // The first digit starts a new amount, the next ones add to it.
            const CStringUtf8 typed = m_stakeTyping ? edit->getText() + text : text;
            m_stakeTyping = true;
            // The edit takes the focus before the amount is written: taking
            // it moves the text shown into the edit's placeholder, which
            // would swallow the digit just typed.
            if (active) edit->setFocus();
            container->setAmountText(typed);
            container->updateSliderFromAmount();
            if (active) container->moveCursorToEnd();
            return true;
        }
    }
    if ((modifiers & (commandKeys | Qt::ShiftModifier)) != 0) return false;

    if ((key == Qt::Key_Return && active) || key == Qt::Key_Enter) {
        // Enter in the chat input belongs to the chat.
        if (isLive(chat) && chat->hasFocus()) return false;
        bool anyShown = false;
        for (const auto& button : m_common.m_actionButtons)
            if (!m_common.isActionButtonHidden(*button)) anyShown = true;
        const CClientGameState* state = gameState();
        if (anyShown && m_base.isBetOnEnterPressed() && state != nullptr) {
            if (state->availableActions.count(kMoveBet) != 0)
                performPlayerAction(kMoveBet, true, false);
            else if (state->availableActions.count(kMoveRaise) != 0)
                performPlayerAction(kMoveRaise, true, false);
        }
        return true;
    }
    if (key == Qt::Key_Escape && active) {
        // A card on its way to a row goes back; otherwise the form's
        // cancel request.
        auto* graphics = dynamic_cast<gui::CTableGraphicsDataBase*>(m_base.tableGraphics());
        if (graphics != nullptr && graphics->m_draggedCard >= 0) {
            graphics->cancelDrag();
            m_dialog.forceEnableControls();
            return true;
        }
        return onCancelRequest();
    }
    return false;
}

gui::IActionButton* ITableDialog::actionButtonFor(std::int32_t action) const {
    for (const auto& button : m_common.m_actionButtons)
        if (button->getAction() == action) return button.get();
    return nullptr;
}

bool ITableDialog::clickActionButton(gui::IActionButton* button) {
    auto* control = dynamic_cast<scl::IButton*>(button);
    scl::IWindow* window = scl::WIN(control);
    if (control == nullptr || !isLive(window) || !window->isEnabled() || window->isHidden()) return false;
    control->click();
    return true;
}

bool ITableDialog::onPokerHotKey(const QKeySequence& pressed, const gui::CTableHotKeys& keys) {
    CTableStakeControlsContainer* container = stakeControls();
    if (matches(pressed, keys.m_incrementBetAmountHotKeySequence)) {
        if (container == nullptr) return false;
        container->stepUp(1);
        return true;
    }
    if (matches(pressed, keys.m_decrementBetAmountHotKeySequence)) {
        if (container == nullptr) return false;
        container->stepDown(1);
        return true;
    }
    if (matches(pressed, keys.m_checkHotKeySequence)) return clickActionButton(actionButtonFor(kMoveCheck));
    if (matches(pressed, keys.m_foldHotKeySequence)) {
        gui::IActionButton* fold = actionButtonFor(kMoveFold);
        gui::CGameDataHelper* helper = dataHelper();
        if (fold == nullptr && helper != nullptr && (helper->tableInfo().tableFlags & kTableFlagFastFold) != 0)
            fold = actionButtonFor(kMoveFastFold);
        return clickActionButton(fold);
    }
    if (matches(pressed, keys.m_betHotKeySequence)) {
        gui::IActionButton* bet = actionButtonFor(kMoveBet);
        return clickActionButton(bet != nullptr ? bet : actionButtonFor(kMoveRaise));
    }
    if (matches(pressed, keys.m_callHotKeySequence)) return clickActionButton(actionButtonFor(kMoveCall));
    if (matches(pressed, keys.m_allInHotKeySequence)) {
        gui::IActionButton* picked = nullptr;
        for (std::int32_t action : {kMoveAllIn, kMoveBet, kMoveRaise, kMoveCall})
            if (picked == nullptr) picked = actionButtonFor(action);
        const CClientGameState* state = gameState();
        if (picked == nullptr || state == nullptr || state->clientIdx >= state->seats.size()) return false;
        const Poker::CClientSeat& seat = state->seats[state->clientIdx];
        if (container != nullptr) {
            container->setAmount(std::min(state->maxRaiseFunds, seat.stack), seat.bet);
            container->updateSliderFromAmount();
        }
        if (keys.m_useHotKeys || keys.m_useAutoBet) return clickActionButton(picked);
        return true;
    }
    if (matches(pressed, keys.m_extraEntryHotKeySequence)) {
        // A further entry: of the tournament, or at a fast-fold cash table.
        m_common.onReentryAccepted();
        return true;
    }
    return false;
}

bool ITableDialog::onStakeControlsPress(const scl::CPoint& point) {
    if (!isStakePanelOpen()) return false;
    if (!stakePanelWindow()->getFramePosition().contains(point) && m_stakeControlsPanel)
        m_stakeControlsPanel->closeStakeControls();
    return true;
}

CStringUtf8 ITableDialog::pokerLeaveConfirmationKey() const {
    gui::CGameDataHelper* helper = dataHelper();
    const CClientGameState* shown = gameState();
    if (helper == nullptr || shown == nullptr) return CStringUtf8();
    const CClientGameState& state = *shown;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    const bool seated = state.clientIdx < state.seats.size();
    const Poker::CClientSeat* seat = seated ? &state.seats[state.clientIdx] : nullptr;
    const std::int32_t game = static_cast<std::int32_t>(helper->gameParams().m_gameType);
    if (isGameOfFamily(EPokerGameFamily::Chinese, game) && seat != nullptr) {
        const bool lastHand = state.chineseBatchTotal != 0 && state.chineseBatchCurrent == state.chineseBatchTotal;
        if (!(lastHand && state.tableState > 1)) {
            const bool begun = state.chineseBatchCurrent != 0;
            const bool inHand = (seat->status & Poker::SEAT_DEALT) != 0 && (seat->status & Poker::SEAT_FOLDED) == 0;
            const bool waiting = state.tableState == 0 && (seat->status & Poker::SEAT_S) != 0 &&
                                 (seat->status & Poker::SEAT_C) != 0;
            if ((begun && inHand) || (!begun && waiting)) return CStringUtf8("confirmation-message.table.leave-chinese");
        }
    }
    if (table.callTimeSec != 0 && seat != nullptr && seat->ct != kCallTimeUnset &&
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(seat->ct)) < table.callTimeSec && seat->ctp >= 1)
        return CStringUtf8("confirmation-message.table.leave-call-time");
    return CStringUtf8();
}

// --- skin loading: what follows the binding rows ------------------------------------------------

void ITableDialog::afterPokerControlsBound() {
    // The chat selector panel of the window's layout, the Chinese one at
    // Chinese-layout tables.
    gui::CGameDataHelper* helper = dataHelper();
    gui::CResLoader& loader = m_dialog.getResLoader();
    CStringUtf8 path = m_dialog.getFormNodePath() + "/tablechatselectorpanel";
    if (m_base.uiOrientation() == 1 && loader.hasNode(path + "_vertical")) path += "_vertical";
    if (helper != nullptr && helper->m_chineseLayout) path += "_chinese";
    if (helper != nullptr && helper->m_isXPhoneLayout) path += "_xphone";
    m_common.m_hasTableChatSelector = loader.hasNode(path);

    if (isLive(controlWindow(EControl::RabbitHunting))) {
        if (cc::g_appManager != nullptr)
            if (cc::CClubPurchasingService* store = cc::g_appManager->getClubPurchasingService()) {
                const cc::CClubPurchasingService::Products products = store->getProductsByType(kRabbitHuntingFeature);
                if (!products.empty()) setRabbitHuntingProduct(products.front());
            }
        updateRabbitHuntingCaption();
    }
}

void ITableDialog::updateRabbitHuntingCaption() {
    scl::IWindow* button = controlWindow(EControl::RabbitHunting);
    gui::CGameDataHelper* helper = dataHelper();
    if (!isLive(button) || helper == nullptr) return;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    CStringUtf8 caption = text("dlg.table.btn-rabbit-hunting");
    if ((table.tableFlags & kTableFlagRabbitHunting) != 0) {
        cdm::CClientDataModel* model = m_dialog.dataModelPtr();
        const bool fast = model != nullptr && model->miniConfig().getBool(EMiniOption::UseRabbitHuntingFastPurchasing);
        bool priced = false;
        std::int64_t price = 0;
        if (fast && m_rabbitHuntingProduct) {
            priced = true;
            const std::string digits(m_rabbitHuntingProduct->m_price.c_str(), m_rabbitHuntingProduct->m_price.size());
            std::size_t used = 0;
            try {
                price = std::stoll(digits, &used);
                if (used != digits.size()) throw std::invalid_argument("not a whole decimal number: " + digits);
            } catch (const std::exception& e) {
                TVL_LOG_WARN(tableLogger(), CStringUtf8("afterLoadSkin (get price of rabbit hunting) tableId=") +
                                                CStringUtf8::fromUInt32(table.tableId) + ", error=" + e.what());
                price = 0;
            }
        } else if (table.rabbitHuntingPrice >= 1) {
            priced = true;
            price = table.rabbitHuntingPrice;
        }
        if (priced)
            caption = tvl::base::formatArg(text("dlg.table.btn-rabbit-hunting-with-price"),
                                           Poker::formatMoney(price, table.MT, true, true, false, Poker::MONEY_TYPE_NONE));
    }
    button->setText(caption);
}

}  // namespace forms
}  // namespace Poker
