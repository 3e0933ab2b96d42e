// The poker table window around the player's turn: the helper's
// client-turn flag that follows the pointer over the client's own seat,
// where the keyboard goes when the play controls offer an amount, the turn
// the player answered that is not offered again, and the side tabs that
// give way to the play controls while the player acts.

#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "common/game/ClientGameState.h"
#include "common/protocol/Message.h"
#include "common/game/Seat.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableControls.h"
#include "forms/table/TableDialog.h"
#include "forms/table/TableStakeControls.h"
#include "gui/table/GameDataHelper.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/table/TableSceneInterfaces.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "gui/ui/gameoptionsholder.h"
#include "scl/ui/iedit.h"
#include "scl/ui/iform.h"
#include "scl/ui/irichedit.h"
#include "scl/ui/itrackbar.h"
#include "scl/ui/iwindow.h"

namespace Poker {
namespace forms {

namespace {

// A seat that takes part in the hand on the screen: a hand runs, the seat
// is dealt in and is not away.
bool seatCanAct(const Poker::CClientGameStateBase& state, std::uint64_t seat) {
    if (seat >= state.seats.size() || state.tableState < 1 || state.tableState > 3) return false;
    const std::uint32_t status = state.seats[seat].status;
    return (status & Poker::SEAT_DEALT) != 0 && (status & Poker::SEAT_AWAY) == 0;
}

}  // namespace

// --- the client-turn flag -------------------------------------------------------------------------

void ITableDialog::onPointerSeatChanged(std::uint64_t seat) {
    gui::CGameDataHelper* helper = dataHelper();
    if (helper == nullptr) return;
    const Poker::CClientGameStateBase& state = helper->drawingState();
    const bool before = helper->m_showCardsFlagA;
    const bool canAct = seatCanAct(state, seat);
    if (helper->isClientSeat(seat)) {
        if (canAct) helper->m_showCardsFlagA = true;
    } else if (!canAct) {
        helper->m_showCardsFlagA = false;
    }
    if (helper->m_showCardsFlagA == before) return;
    gui::ITableScene* scene = m_base.tableScene();
    if (scene != nullptr && !scene->isAnimating()) scene->update();
}

void ITableDialog::onGameStartedForPointer() {
    if (gui::CGameDataHelper* helper = dataHelper()) helper->m_showCardsFlagA = false;
}

// --- the keyboard focus of a turn -------------------------------------------------------------------

void ITableDialog::focusAmountControls(bool editing) {
    CTableStakeControlsContainer* container = stakeControls();
    if (container == nullptr) return;
    m_focusAmountOnActivation = false;
    if (!editing) return;
    const bool hotKeys = m_base.m_tableHotKeys.m_useHotKeys;
    const scl::IForm* form = m_dialog.dialogForm();
    if (form != nullptr && form->isActiveForm(false)) {
        // A chat input put away with the side tabs takes no typing, even
        // where the back end leaves it the focus.
        scl::IWindow* chat = liveWindow(m_common.m_reChatEdit);
        const bool chatHasFocus = chat != nullptr && !chat->isHidden() && chat->hasFocus();
        if (!chatHasFocus && !hotKeys) container->setFocus(false);
    } else if (!hotKeys) {
        m_focusAmountOnActivation = true;
    }
    container->moveCursorToEnd();
}

void ITableDialog::focusKeptControlOnActivation() {
    if (!m_focusAmountOnActivation) return;
    m_focusAmountOnActivation = false;
    CTableStakeControlsContainer* container = stakeControls();
    if (container == nullptr || !container->isAmountEditingEnabled()) return;
    scl::IWindow* edit = liveWindow(container->edit());
    if (edit == nullptr || edit->isHidden() || !edit->isEnabled() || edit->hasFocus()) return;
    edit->setFocus();
    container->moveCursorToEnd();
}

// --- the answered turn -------------------------------------------------------------------------------

bool ITableDialog::isTurnAnswered() const {
    const gui::CGameDataHelper* helper = dataHelper();
    const std::shared_ptr<const Poker::CClientGameStateBase> answered = m_answeredState.lock();
    return helper != nullptr && answered != nullptr && answered == helper->m_drawingState;
}

void ITableDialog::onPlayActionReplied(const cdm::CNotification& notification) {
    constexpr std::uint32_t kReplyNotification = 10;
    constexpr std::uint32_t kPlayActionRequest = 307;
    constexpr std::uint32_t kResultReply = 1;
    const std::uint64_t ownRequester = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&m_dialog));
    const std::shared_ptr<Poker::CMessage>& request = notification.getRequest();
    if (notification.getKind() != kReplyNotification || notification.getRequester() != ownRequester || !request ||
        request->getType().getId() != kPlayActionRequest)
        return;
    const std::shared_ptr<Poker::CMessage>& reply = notification.getMessage();
    const bool accepted =
        reply && reply->getType().getId() == kResultReply && cdm::fieldValue<int>(*reply, "resultCode") == 0;
    if (!accepted) m_answeredState.reset();
}

// --- side tabs while the player acts -----------------------------------------------------------------

void ITableDialog::hideSideTabPagesForAction() {
    // Only a skin with side tab buttons has tab pages; a skin without them
    // keeps its chat input.
    if (!m_common.m_hideTabsOnAction || !m_common.m_tabButtons.isWindow()) return;
    forms::showControl(m_common.m_reChatEdit, false);
    forms::showControl(m_common.m_chkDealerChat, false);
    forms::showControl(m_common.m_reLobbyChat, false);
    forms::showControl(m_common.m_btnEmoticons, false);
    forms::showControl(m_common.m_btnSpecialChatFeatures, false);
    forms::showControl(m_common.m_btnSpecialChatFeaturesSeatedOnly, false);
    forms::showControl(m_common.m_reNotes, false);
    forms::showControl(m_common.m_cmbPlayers, false);
    forms::showControl(m_common.m_reStatistics, false);
    forms::showControl(m_common.m_lvStatistics, false);
    forms::showControl(m_common.m_reInfo, false);
    m_common.setTableChatViewActive(false);
}

void ITableDialog::showSideTabPageAfterAction() {
    if (!m_common.m_hideTabsOnAction || !m_common.m_tabButtons.isWindow()) return;
    m_common.selectSideTab(-1);
}

void ITableDialog::afterChildPanelsUpdate() {
    gui::CGameDataHelper* helper = dataHelper();
    if (helper != nullptr && helper->isClientTurnWithTimeLeft()) hideSideTabPagesForAction();
}

}  // namespace forms
}  // namespace Poker
