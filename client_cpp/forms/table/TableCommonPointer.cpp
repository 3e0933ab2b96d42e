// The pointer at the table window: the hand cursor over a seat the player
// can take, a click on a free seat sits down, a click on another player's
// seat opens the player menu, a double click next to a click the poker
// window consumed is not a new click, and a right click opens the table's
// popup menu.

#include <cstdlib>

#include <QtGui/QCursor>

#include "cdm/ClientDataModel.h"
#include "common/protocol/MessageFactory.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableControls.h"
#include "forms/table/TablePanelInterfaces.h"
#include "gui/table/GameDataHelperBase.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iform.h"
#include "scl/ui/imenu.h"
#include "scl/ui/iwindow.h"

namespace Poker {
namespace forms {

namespace pointer {

std::int32_t typeIdOf(const char* name) {
    const CMessageType* type = CMessageFactory::instance().findType(tvl::base::CStringUtf8(name));
    return type != nullptr ? static_cast<std::int32_t>(type->getId()) : -1;
}

}  // namespace pointer

void ITableDialogCommon::setTableCursor(int kind) {
    gui::IPokerDialog* dialog = pokerDialog();
    if (dialog == nullptr || !dialog->hasWindow()) return;
    if (kind == 0)
        dialog->dialogWindow()->unsetCursor();
    else
        dialog->dialogWindow()->setCursor(QCursor(Qt::PointingHandCursor));
}

bool ITableDialogCommon::canTakeSeatAt(std::uint64_t seat) {
    gui::CGameDataHelperBase* helper = gameData();
    return seat != kNoSeat && helper != nullptr && helper->canTakeSeat(seat);
}

void ITableDialogCommon::showPlayerContextMenu(const scl::CPoint& point) { updatePlayerContextMenu(point); }

void ITableDialogCommon::onPointerDown(const scl::CPoint& point, bool left, bool right) {
    bool consumed = false;
    closeChildPanelsOutside(point, left ? 1 : 0, right ? 1 : 0, consumed);
    if (consumed) {
        m_pressPoint = point;
        return;
    }
    if (right) {
        m_rightPressPoint = point;
        return;
    }
    if (!left) return;
    m_pressPoint = point;
    if (isClientSeated()) onTableHook4();
    gui::ITableDialogBase* base = tableBase();
    gui::IPokerDialog* dialog = pokerDialog();
    if (base != nullptr && base->m_tableHotKeys.m_useHotKeys && dialog != nullptr && dialog->hasWindow())
        dialog->dialogWindow()->setFocus();
}

void ITableDialogCommon::onPointerMove(const scl::CPoint& point, bool leftDown, bool rightDown) {
    m_clickConsumed = false;
    if (rightDown) return;
    if (leftDown) {
        onTableHook3();
        return;
    }
    // A skin that seats the player by its own button shows no seat cursor.
    if (CTableControlPass::takeRandomSeatMode(*this)) return;
    const bool takeable = canTakeSeatAt(seatAtPoint(point));
    if (takeable && m_cursorKind != 1) {
        m_cursorKind = 1;
        setTableCursor(1);
    } else if (!takeable && m_cursorKind == 1) {
        m_cursorKind = 0;
        setTableCursor(0);
    }
}

void ITableDialogCommon::onPointerUp(const scl::CPoint& point, bool left, bool right) {
    if (hitTestChildPanels(point, true)) return;
    if (!left && !right) {
        m_seatAreaClicked = false;
        return;
    }
    if (!m_sitDownDialogPending) {
        const std::uint64_t pressed = seatAtPoint(left ? m_pressPoint : m_rightPressPoint);
        const std::uint64_t released = seatAtPoint(point);
        Poker::CClientGameStateBase state;
        if (released != kNoSeat && released == pressed && readCurrentState(state)) {
            const std::uint64_t seat = released;
            gui::IPokerDialog* dialog = pokerDialog();
            const bool occupied = state.seats.at(static_cast<std::size_t>(seat)).playerId != 0;
            if (occupied && seat != state.clientIdx) {
                if (!left) {
                    m_seatAreaClicked = false;
                    return;
                }
                if (dialog != nullptr) dialog->invokeLater(whileAlive([this, seat] { playerMenuButtonClicked(seat); }), true);
            } else if (!occupied) {
                cdm::CClientDataModel* model = dataModel();
                const bool requestPending =
                    model != nullptr &&
                    (model->isRequestPending(pointer::typeIdOf("ReserveSeat"), tableId(), "tableId", entryIdx(),
                                             "playerEntryIdx") ||
                     model->isRequestPending(pointer::typeIdOf("Login")));
                if (state.clientIdx == kNoSeat && !CTableControlPass::takeRandomSeatMode(*this) && !requestPending) {
                    m_rightClickSitDown = right;
                    if (dialog != nullptr)
                        dialog->invokeLater(whileAlive([this, seat] { sitDownButtonClicked(seat); }), true);
                }
                if (!left) {
                    m_seatAreaClicked = false;
                    return;
                }
            }
        }
    }
    if (left) onTableHook1();
    m_seatAreaClicked = false;
}

bool ITableDialogCommon::onPointerDoubleClick(const scl::CPoint& point, bool left, bool right) {
    if (hitTestChildPanels(point, true) || !left) return false;
    if (m_clickConsumed) {
        m_clickConsumed = false;
        if (std::abs(m_pressPoint.x - point.x) <= kConsumedClickSlack &&
            std::abs(m_pressPoint.y - point.y) <= kConsumedClickSlack)
            return false;
    }
    onSeatAreaClicked(point, left, right);
    return true;
}

bool ITableDialogCommon::onTableContextMenu(const scl::CPoint& point) {
    scl::IMenu* menu = m_playerContextMenu.get();
    if (menu == nullptr || menu->isEmpty() || m_rightClickSitDown) return false;
    showPlayerContextMenu(point);
    gui::IPokerDialog* dialog = pokerDialog();
    const scl::CPoint screen =
        dialog != nullptr && dialog->hasWindow() ? dialog->dialogWindow()->mapToGlobal(point) : point;
    menu->popupAt(screen);
    return true;
}

bool ITableDialogCommon::keysReachTable() {
    for (gui::IPokerPanel* panel : m_floatingPanels) {
        if (panel == nullptr || dynamic_cast<ICustomTextMessagePanel*>(panel) != nullptr) continue;
        const bool hasWindow = panel->hasWindow();
        if (dynamic_cast<ITableChatPanel*>(panel) != nullptr && hasWindow && panel->dialogWindow()->isHidden())
            continue;
        if (dynamic_cast<ITableChatSelectorPanel*>(panel) != nullptr && hasWindow &&
            !panel->dialogWindow()->isVisible())
            continue;
        return false;
    }
    return true;
}

}  // namespace forms
}  // namespace Poker
