#include "gui/table/TableSceneHost.h"

#include <QtQuick/QQuickItem>
#include <QtWidgets/QWidget>

#include "common/game/ClientGameState.h"
#include "gui/base/guiskinls.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iform.h"
#include "scl/ui/quick/sclquickwindow.h"

namespace Poker {
namespace gui {

namespace {

// What a window without a helper (being set up or taken down) draws.
const Poker::CClientGameStateBase& noState() {
    static const Poker::CClientGameState empty(0);
    return empty;
}

}  // namespace

const Poker::CClientGameStateBase& CTableSceneHost::drawingState() const {
    const CGameDataHelperBase* helper = m_table.gameDataHelper();
    return helper != nullptr && helper->m_drawingState ? helper->drawingState() : noState();
}

const Poker::CClientGameStateBase* CTableSceneHost::previousState() const {
    const CGameDataHelperBase* helper = m_table.gameDataHelper();
    return helper != nullptr ? helper->stepStateBefore() : nullptr;
}

const Poker::CClientGameStateBase* CTableSceneHost::stepStartState() const {
    const CGameDataHelperBase* helper = m_table.gameDataHelper();
    return helper != nullptr ? helper->stepStateAction() : nullptr;
}

const Poker::CClientGameStateBase* CTableSceneHost::nextState() const {
    const CGameDataHelperBase* helper = m_table.gameDataHelper();
    return helper != nullptr ? helper->stepStateAfter() : nullptr;
}

bool CTableSceneHost::isReplay() const {
    const CGameDataHelperBase* helper = m_table.gameDataHelper();
    return helper != nullptr && helper->m_isReplay;
}

bool CTableSceneHost::isTournamentTable() const {
    const CGameDataHelperBase* helper = m_table.gameDataHelper();
    return helper != nullptr && helper->isTournamentTable();
}

tvl::base::CStringUtf8 CTableSceneHost::skinText(const CStringUtf8& key) const {
    return m_table.hasTableText(key) ? m_table.tableText(key) : CStringUtf8();
}

std::int32_t CTableSceneHost::turnTimeTotal() const {
    const CGameDataHelperBase* helper = m_table.gameDataHelper();
    return helper != nullptr ? helper->m_actionTimeTotalMs : 0;
}

std::int32_t CTableSceneHost::seatTurnTimeLeft(std::uint64_t seat) const {
    const CGameDataHelperBase* helper = m_table.gameDataHelper();
    return helper != nullptr && helper->m_drawingState ? helper->getActionTimeLeftMs(seat) : 0;
}

bool CTableSceneHost::isCallTimeRunning(const Poker::CClientSeat& seat) const {
    const CGameDataHelperBase* helper = m_table.gameDataHelper();
    return helper != nullptr && helper->isCallTimeRunning(seat.playerId, seat.ct, seat.ctp);
}

std::int64_t CTableSceneHost::congratulationAmount() const {
    const CGameDataHelperBase* helper = m_table.gameDataHelper();
    return helper != nullptr ? helper->m_clientWinAmount : 0;
}

bool CTableSceneHost::isSharePrizeAvailable() const {
    const CGameDataHelperBase* helper = m_table.gameDataHelper();
    return helper != nullptr && helper->m_drawingState && helper->isSharedPrizeOfferAvailable();
}

const CSkinLSBase* CTableSceneHost::timeBarSkin() const { return m_table.tableSkin(); }

QWidget* CTableSceneHost::sceneParentWidget() const {
    IPokerDialog* dialog = m_table.tablePokerDialog();
    scl::IWindow* window = dialog != nullptr ? dialog->dialogWindow() : nullptr;
    if (window == nullptr || !window->isWindow() || window->windowingSubsystem() != scl::WindowingSubsystem::wsWidgets)
        return nullptr;
    return qobject_cast<QWidget*>(window->qObject());
}

QQuickItem* CTableSceneHost::sceneParentItem() const {
    IPokerDialog* dialog = m_table.tablePokerDialog();
    scl::IWindow* window = dialog != nullptr ? dialog->dialogWindow() : nullptr;
    if (window == nullptr || !window->isWindow() || window->windowingSubsystem() != scl::WindowingSubsystem::wsQuick)
        return nullptr;
    // A top-level form's items go into its window's content item, a form
    // shown inside another window holds them itself.
    auto* quick = dynamic_cast<scl::CQuickWindow*>(window);
    return quick != nullptr ? quick->styleItem() : nullptr;
}

void CTableSceneHost::onSceneEvent(ITableScene& scene, std::int32_t kind) {
    static_cast<void>(scene);
    static_cast<void>(kind);
    m_table.onSceneEvent();
}

void CTableSceneHost::onSceneAnimationStateChanged(ITableScene& scene, std::int32_t kind) {
    m_table.onSceneAnimationStateChanged(&scene, kind);
}

ITableScene* createTableWindowScene(CTableSceneHost& host, ITableGraphics* graphics) {
    auto* poker = dynamic_cast<CTableGraphicsData*>(graphics);
    return poker != nullptr ? new CTableWindowScene(host, *poker) : nullptr;
}

void buildSceneInForm(ITableScene* scene) {
    if (auto* quick = dynamic_cast<CTableQuickSceneBase*>(scene))
        quick->initialize();
}

}  // namespace gui
}  // namespace Poker
