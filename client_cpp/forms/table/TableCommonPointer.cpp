// The pointer at the table window: the hand cursor over a seat the player
// can take, a click on a free seat sits down, a click on another player's
// seat opens the player menu, a double click next to a click the poker
// window consumed is not a new click, and a right click opens the table's
// popup menu.

#include <cstdlib>

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

#include "cdm/ClientDataModel.h"
#include "common/protocol/MessageFactory.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableControls.h"
#include "forms/table/TablePanelInterfaces.h"
#include "gui/table/GameDataHelperBase.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/table/scene/TableGraphicsDataBase.h"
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
    gui::CGameDataHelperBase* helper = getGameDataHelper();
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
    if (isClientSeated()) onTableHook4(point, true, false);
    gui::ITableDialogBase* base = getTableBase();
    gui::IPokerDialog* dialog = pokerDialog();
    if (base != nullptr && base->m_tableHotKeys.m_useHotKeys && dialog != nullptr && dialog->hasWindow())
        dialog->dialogWindow()->setFocus();
}

void ITableDialogCommon::onPointerMove(const scl::CPoint& point, bool leftDown, bool rightDown) {
    m_clickConsumed = false;
    activateUnderPointer();
    if (rightDown) return;
    if (leftDown) {
        onTableHook3(point);
        return;
    }
    if (addChipsSpotCounts()) {
        const bool over = isOnAddChipsSpot(point);
        if (over && m_cursorKind != 2) {
            m_cursorKind = 2;
            setTableCursor(2);
        } else if (!over && m_cursorKind == 2) {
            m_cursorKind = 0;
            setTableCursor(0);
        }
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
    if (addChipsSpotCounts() && isOnAddChipsSpot(m_pressPoint) && isOnAddChipsSpot(point))
        if (gui::IPokerDialog* dialog = pokerDialog())
            dialog->invokeLater(whileAlive([this] { addChipsClicked(); }), true);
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
    if (left) onTableHook1(point);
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

bool ITableDialogCommon::onTableContextMenu(const scl::CPoint& globalPoint, const scl::CPoint& point,
                                            bool byMouse) {
    scl::IWindow* chat = chatWebViewWindow();
    if (chat != nullptr && chat->isWindow() && chat == scl::IWindow::getFocusWindow() && chat->isVisible() &&
        chat->isEnabled()) {
        if (!byMouse) return true;
        QWidget* view = qobject_cast<QWidget*>(chat->qObject());
        if (view != nullptr && view->geometry().contains(view->parentWidget() != nullptr
                                                             ? view->parentWidget()->mapFromGlobal(
                                                                   QPoint(globalPoint.x, globalPoint.y))
                                                             : QPoint(globalPoint.x, globalPoint.y)))
            return true;
    }
    scl::IMenu* menu = m_playerContextMenu.get();
    if (menu == nullptr || menu->isEmpty() || m_rightClickSitDown) return false;
    showPlayerContextMenu(point);
    gui::IPokerDialog* dialog = pokerDialog();
    const scl::CPoint screen =
        dialog != nullptr && dialog->hasWindow() ? dialog->dialogWindow()->mapToGlobal(point) : point;
    menu->popupAt(screen);
    return true;
}

bool ITableDialogCommon::addChipsSpotCounts() {
    if (!isClientSeated()) return false;
    if (commonTableRecord().tour == 0) return true;
    gui::CGameDataHelperBase* helper = getGameDataHelper();
    return helper != nullptr && (helper->getTournamentInfo().flags & kTournamentFlagRebuys) != 0;
}

bool ITableDialogCommon::isOnAddChipsSpot(const scl::CPoint& point) {
    gui::ITableDialogBase* base = getTableBase();
    if (base == nullptr) return false;
    const auto* graphics = dynamic_cast<const gui::CTableGraphicsDataBase*>(base->tableGraphics());
    if (graphics == nullptr) return false;
    const scl::CImageWithPoint& spot = graphics->m_rakeInfoImage;
    if (spot.width() <= 0 || spot.height() <= 0) return false;
    const scl::CPoint at = base->tableScene() != nullptr ? base->tableScene()->toScenePoint(point) : point;
    return at.x >= spot.x && at.x < spot.x + spot.width() && at.y >= spot.y && at.y < spot.y + spot.height();
}

void ITableDialogCommon::addChipsClicked() {
    if (commonTableRecord().tour == 0)
        addMoneyMenuItemClicked();
    else
        rebuyMenuItemClicked();
}

std::vector<ITableDialogCommon::SActiveWindow> ITableDialogCommon::otherActiveWindows() {
    std::vector<SActiveWindow> found;
    gui::IPokerDialog* dialog = pokerDialog();
    if (dialog == nullptr || !dialog->hasWindow()) return found;
    QObject* own = dialog->dialogWindow()->qObject();
    QWindow* ownHandle = qobject_cast<QWindow*>(own);
    if (auto* widget = qobject_cast<QWidget*>(own)) ownHandle = widget->window()->windowHandle();
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window == nullptr || window == ownHandle || !window->isVisible() || !window->isActive()) continue;
        bool owned = false;
        for (QWindow* parent = window->transientParent(); parent != nullptr; parent = parent->transientParent())
            if (parent == ownHandle) owned = true;
        found.push_back({window, owned});
    }
    return found;
}

void ITableDialogCommon::activateTableWindow(bool moveCursor) {
    scl::IForm* form = tableForm();
    gui::IPokerDialog* dialog = pokerDialog();
    if (form == nullptr || dialog == nullptr || !dialog->hasWindow()) return;
    form->activate();
    scl::IWindow* window = dialog->dialogWindow();
    // The pointer is over the window already when a move activates it;
    // elsewhere it is brought to the window's middle.
    if (moveCursor) {
        const QPoint cursor = QCursor::pos();
        const scl::CPosition frame = window->getPosition();
        const scl::CPosition local(0, 0, frame.width, frame.height);
        if (!local.contains(window->mapFromGlobal(scl::CPoint(cursor.x(), cursor.y()))))
            scl::IWindow::setCursorPos(window->mapToGlobal(scl::CPoint(frame.width / 2, frame.height / 2)));
    }
    window->setFocus();
}

void ITableDialogCommon::activateUnderPointer() {
    gui::ITableDialogBase* base = getTableBase();
    scl::IForm* form = tableForm();
    if (base == nullptr || form == nullptr || !base->m_tableHotKeys.m_activateTableOnMouseMove) return;
    if (form->isActiveForm(false)) return;
    for (const SActiveWindow& other : otherActiveWindows())
        if (other.ownedByTable) return;
    activateTableWindow(base->m_tableHotKeys.m_useMoveCursorOnActiveTable);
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
