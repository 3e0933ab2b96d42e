// Chinese poker at the poker table window: the player arranges the dealt
// cards into the front, middle and back rows by clicks and drags, the
// arrangement goes to the server as player command 34, the sort buttons
// order the hand, the row buttons take cards back, the seat buttons follow
// the confirm-playing state and the results panel shows the batch's hands.
// The rows, the hand, the selection and the dragged card belong to the
// table graphics data; this file decides which events change them.

#include <algorithm>
#include <cstdlib>

#include "cdm/ClientDataModel.h"
#include "common/config/PokerConfiguration.h"
#include "common/game/ChineseHands.h"
#include "common/game/ClientGameState.h"
#include "common/game/Seat.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableChineseCombinationsPanel.h"
#include "forms/table/TableChineseResultsPanel.h"
#include "forms/table/TableDialog.h"
#include "forms/table/TableDialogGameTypes.h"
#include "gui/base/guiresloader.h"
#include "gui/table/GameDataHelper.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/table/scene/TableGraphicsData.h"
#include "gui/table/TableSceneInterfaces.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iform.h"
#include "scl/ui/iwindow.h"

namespace Poker {
namespace forms {

using tvl::base::CStringUtf8;

namespace {

constexpr std::int32_t kSelectShowCardsMove = 10;
constexpr std::int32_t kSelectHideWinningMove = 16;
constexpr std::int32_t kSelectPlayRequest = 307;
// Seat flags: the arrangement is final (Y); all cards at once (L).
constexpr std::uint32_t kChineseSeatReady = Poker::SEAT_Y;
constexpr std::uint32_t kChineseAllAtOnce = Poker::SEAT_L;
// Seat flags of the confirm-playing state and the seat buttons.
constexpr std::uint32_t kChineseConfirmAsked = 0x2000000u;    // bit 25
constexpr std::uint32_t kChineseConfirmGiven = 0x4000000u;    // bit 26
constexpr std::uint32_t kChineseSeatButtonsOff = 0x181u;      // bits 0, 7 and 8
// A selected hand card starts a drag only this far from the press.
constexpr int kChineseSelectedDragSlack = 10;

bool liveChineseControl(scl::IWindow* window) { return window != nullptr && window->isWindow(); }

// The most cards the player may select by game type (0: selection by the
// show rules only).
std::uint64_t maxSelectableCardsOf(std::int32_t gameType, std::uint64_t playerCards) {
    switch (gameType) {
        case 66: case 67: case 68: case 81: case 94: return playerCards;
        case 69: return 5;
        case kPineappleHoldemGameType: return 1;
        case kTurkishGameType: return 4;
        default: return 0;
    }
}

const char* chineseSortStateKey(std::uint32_t order) {
    switch (order) {
        case 1: return "dlg.table.order-state.by-suit";
        case 2: return "dlg.table.order-state.by-value";
        default: return "dlg.table.order-state.none";
    }
}

}  // namespace

// --- facts ------------------------------------------------------------------------------------------

bool ITableDialog::isChineseTable() const {
    gui::CGameDataHelper* helper = dataHelper();
    return helper != nullptr &&
           isGameOfFamily(EPokerGameFamily::Chinese, static_cast<std::int32_t>(helper->gameParams().m_gameType));
}

gui::CTableGraphicsData* ITableDialog::pokerGraphics() const {
    return dynamic_cast<gui::CTableGraphicsData*>(m_base.tableGraphics());
}

bool ITableDialog::clientTakesPartInChineseHand() const {
    const CClientGameState* state = gameState();
    if (state == nullptr || state->clientIdx >= state->seats.size()) return false;
    if (state->tableState < 1 || state->tableState > 3) return false;
    const std::uint32_t status = state->seats[state->clientIdx].status;
    return (status & Poker::SEAT_DEALT) != 0 && (status & (Poker::SEAT_AWAY | Poker::SEAT_FOLDED)) == 0;
}

bool ITableDialog::isChineseSeatReady() const {
    const CClientGameState* state = gameState();
    return state != nullptr && state->clientIdx < state->seats.size() &&
           (state->seats[state->clientIdx].status & kChineseSeatReady) != 0;
}

void ITableDialog::redrawPlayersCards() {
    if (gui::ITableScene* scene = m_base.tableScene()) scene->redrawPlayersCards();
}

bool ITableDialog::streetLimitReached() const {
    gui::CTableGraphicsData* graphics = pokerGraphics();
    gui::CGameDataHelper* helper = dataHelper();
    const CClientGameState* state = gameState();
    if (graphics == nullptr || helper == nullptr || state == nullptr || state->clientIdx >= state->seats.size())
        return true;
    const Poker::CGameParameters& params = helper->gameParams();
    const Poker::CClientSeat& seat = state->seats[state->clientIdx];
    const std::size_t placed = graphics->placedCardsCount();
    // Street by street the rows take only the first street's cards; else
    // every card but the discards.
    if (seat.cards.valuesCount() >= 1 && seat.cards.valuesCount() <= 3 && seat.cards.getCardsInHandsCount() != 0 &&
        (seat.status & kChineseAllAtOnce) == 0)
        return placed >= params.m_firstDealCards;
    return placed + params.m_hasDiscard >= graphics->getChineseRowsCardsCount();
}

// --- sending --------------------------------------------------------------------------------------

void ITableDialog::sendCardIndexes(const std::vector<std::int64_t>& indexes, bool always) {
    if (!always && indexes == m_gameCardIndexes) return;
    cdm::CClientDataModel* model = m_dialog.dataModelPtr();
    gui::CGameDataHelper* helper = dataHelper();
    if (model == nullptr || helper == nullptr) return;
    std::vector<std::uint64_t> wire;
    for (const std::int64_t index : indexes) wire.push_back(static_cast<std::uint64_t>(index));
    model->requestPlayerGameCommand(helper->tableInfo().tableId, helper->m_playerEntryIdx, kCommandCardIndexes, wire,
                                    static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&m_dialog)));
    m_gameCardIndexes = indexes;
}

void ITableDialog::sendChineseArrangement() {
    gui::CTableGraphicsData* graphics = pokerGraphics();
    const CClientGameState* state = gameState();
    if (graphics == nullptr || state == nullptr || state->clientIdx >= state->seats.size()) return;
    const Poker::CCardsSet& cards = state->seats[state->clientIdx].cards;
    std::vector<std::int64_t> indexes;
    const auto& rows = graphics->chineseRows();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (const int card : rows[r]) {
            const auto& all = cards.cards();
            const auto it = std::find(all.begin(), all.end(), card);
            if (it != all.end()) indexes.push_back(it - all.begin());
        }
        if (r + 1 < rows.size()) indexes.push_back(-1);
    }
    sendCardIndexes(indexes, false);
}

void ITableDialog::sendSelectedCards() {
    gui::CTableGraphicsData* graphics = pokerGraphics();
    const CClientGameState* state = gameState();
    if (graphics == nullptr || state == nullptr || state->clientIdx >= state->seats.size()) return;
    const Poker::CCardsSet& cards = state->seats[state->clientIdx].cards;
    std::vector<std::int64_t> indexes;
    for (std::size_t i = 0; i < cards.count(); ++i)
        if (graphics->selectedCards().count(cards.at(i)) != 0) indexes.push_back(static_cast<std::int64_t>(i));
    sendCardIndexes(indexes, false);
}

void ITableDialog::sendDiscardSelection() {
    gui::CGameDataHelper* helper = dataHelper();
    if (helper == nullptr || !liveChineseControl(controlWindow(EControl::AutoDiscard)) ||
        helper->tableInfo().GT != kPineappleHoldemGameType)
        return;
    std::vector<std::int64_t> indexes;
    gui::CTableGraphicsData* graphics = pokerGraphics();
    const CClientGameState* state = gameState();
    if (m_base.isAutoDiscard() && graphics != nullptr && state != nullptr && state->clientIdx < state->seats.size()) {
        const Poker::CCardsSet& cards = state->seats[state->clientIdx].cards;
        for (std::size_t i = 0; i < cards.count(); ++i)
            if (graphics->selectedCards().count(cards.at(i)) != 0) indexes.push_back(static_cast<std::int64_t>(i));
    }
    sendCardIndexes(indexes, true);
}

// --- buttons --------------------------------------------------------------------------------------

void ITableDialog::updateChineseCards(scl::IButton* clicked) {
    scl::IWindow* window = scl::WIN(clicked);
    gui::CTableGraphicsData* graphics = pokerGraphics();
    if (!liveChineseControl(window) || graphics == nullptr) return;
    switch (window->getCtrlId()) {
        case kClearFrontId: graphics->takeBackUnconfirmedCards(0); break;
        case kClearMiddleId: graphics->takeBackUnconfirmedCards(1); break;
        case kClearBackId: graphics->takeBackUnconfirmedCards(2); break;
        default: break;
    }
    refreshChineseCombinationsPanel();
    redrawPlayersCards();
    sendChineseArrangement();
    m_dialog.forceEnableControls();
}

void ITableDialog::toggleCardsOrder() {
    if (gui::CTableGraphicsData* graphics = pokerGraphics()) graphics->clearSelectedCards();
    const std::uint32_t current = m_base.m_chinesePocketCardsSortOrder;
    const std::uint32_t order = current == 1 ? 2 : 1;
    if (auto* master = const_cast<gui::CGameOptionsHolder*>(m_base.masterOptions()))
        master->setChinesePocketCardsSortOrder(order);
    applyChinesePocketCardsSortOrder(order);
}

void ITableDialog::setCardsOrderFromButton(scl::ICheckBox* box) {
    if (gui::CTableGraphicsData* graphics = pokerGraphics()) graphics->clearSelectedCards();
    scl::IWindow* window = scl::WIN(box);
    const int id = liveChineseControl(window) ? window->getCtrlId() : kSortCardsNoneId;
    const std::uint32_t order = id == kSortCardsSuitId ? 1 : id == kSortCardsValueId ? 2 : 0;
    if (auto* master = const_cast<gui::CGameOptionsHolder*>(m_base.masterOptions()))
        master->setChinesePocketCardsSortOrder(order);
    applyChinesePocketCardsSortOrder(order);
}


void ITableDialog::applyChinesePocketCardsSortOrder(std::uint32_t order) {
    m_base.gui::CGameOptionsHolder::setChinesePocketCardsSortOrder(order);
    if (!isChineseTable()) return;
    gui::CTableGraphicsData* graphics = pokerGraphics();
    if (graphics != nullptr && m_base.tableScene() != nullptr) {
        graphics->setHandSortMode(order);
        graphics->sortHandCards();
        graphics->setKeepHandSlots(false);
        redrawPlayersCards();
    }
    const struct {
        EControl box;
        std::uint32_t order;
    } boxes[] = {{EControl::SortCardsNone, 0}, {EControl::SortCardsSuit, 1}, {EControl::SortCardsValue, 2}};
    for (const auto& b : boxes)
        if (scl::ICheckBox* box = checkBox(b.box); box != nullptr && liveChineseControl(scl::WIN(box)))
            box->setChecked(order == b.order, false);
    if (scl::IWindow* toggle = controlWindow(EControl::ToggleSortCards); liveChineseControl(toggle))
        toggle->setText(tvl::base::formatArg(text("dlg.table.order-state"), text(chineseSortStateKey(order))));
}

void ITableDialog::applyChineseLeavedCardsDisplayOption(std::uint32_t option) {
    m_base.gui::CGameOptionsHolder::setChineseLeavedCardsDisplayOption(option);
    gui::CTableGraphicsData* graphics = pokerGraphics();
    if (graphics == nullptr) return;
    graphics->setChineseLeavedCardsDisplayOption(option);
    gui::CGameDataHelper* helper = dataHelper();
    const std::int32_t game = helper != nullptr ? static_cast<std::int32_t>(helper->tableInfo().GT) : 0;
    gui::ITableScene* scene = m_base.tableScene();
    if (isGameOfFamily(EPokerGameFamily::Chinese, game) && game != kClassicChineseGameType && scene != nullptr &&
        !scene->isAnimating())
        scene->redrawDiscardedCards();
}

// --- the pointer ----------------------------------------------------------------------------------

void ITableDialog::afterChineseRowsChanged() {
    m_chineseArrangementChanged = true;
    if (gui::ITableScene* scene = m_base.tableScene()) {
        scene->redrawPlayersCards();
        scene->redrawDiscardedCards();
    }
    refreshChineseCombinationsPanel();
    sendChineseArrangement();
    setupActionControls(true);
    m_dialog.forceEnableControls();
}

void ITableDialog::onChinesePointerReleased(const scl::CPoint& point) {
    gui::CTableGraphicsData* graphics = pokerGraphics();
    if (graphics == nullptr) return;
    if (graphics->m_draggedCard != -1) {
        graphics->dropDraggedCard(point);
        redrawPlayersCards();
        refreshChineseCombinationsPanel();
        sendChineseArrangement();
        setupActionControls(true);
        m_dialog.forceEnableControls();
        return;
    }
    if (m_chineseInputBlocked || !clientTakesPartInChineseHand() || !graphics->isChineseGame() || isChineseSeatReady())
        return;
    if (graphics->placedCardAt(point) != -1) return;
    const std::int32_t row = graphics->rowAtPoint(point);
    if (row < 0) return;
    const auto r = static_cast<std::size_t>(row);
    if (!graphics->hasUndistributedCards() ||
        graphics->chineseRows()[r].size() >= gui::CTableGraphicsData::kRowCapacity[r] || streetLimitReached())
        return;
    bool moved = false;
    if (!graphics->hasSelectedCards()) {
        moved = graphics->placeCardInRow(graphics->undistributedCards().front(), r);
    } else {
        const std::set<std::int32_t> selected = graphics->selectedCards();  // in card-code order
        for (const std::int32_t card : selected) {
            if (streetLimitReached() || !graphics->placeCardInRow(card, r)) break;
            moved = true;
        }
    }
    if (moved) afterChineseRowsChanged();
}

void ITableDialog::onChineseTableClicked(const scl::CPoint& point) {
    gui::CTableGraphicsData* graphics = pokerGraphics();
    gui::CGameDataHelper* helper = dataHelper();
    const CClientGameState* state = gameState();
    if (graphics == nullptr || helper == nullptr || state == nullptr || !clientTakesPartInChineseHand() ||
        !graphics->isChineseGame() || isChineseSeatReady())
        return;
    const Poker::CCardsSet& cards = state->seats[state->clientIdx].cards;
    const std::size_t placed = graphics->placedCardsCount();
    bool changed = false;
    if (const int card = graphics->undistributedCardAt(point); card != -1) {
        const bool streetByStreet = cards.valuesCount() >= 1 && cards.getCardsInHandsCount() != 0;
        const bool allowed = !streetByStreet && placed < helper->gameParams().m_holeCards
                                 ? true
                                 : placed + helper->gameParams().m_hasDiscard < cards.count();
        if (allowed) {
            const std::size_t before = graphics->placedCardsCount();
            graphics->placeCardInFreeRow(card);
            changed = graphics->placedCardsCount() != before;
        }
    } else if (const int rowCard = graphics->placedCardAt(point); rowCard != -1) {
        if (!graphics->isCardConfirmedInRows(rowCard)) {
            graphics->moveCardToHand(rowCard);
            changed = true;
        }
    } else {
        return;
    }
    if (changed) m_chineseArrangementChanged = true;
    redrawPlayersCards();
    sendChineseArrangement();
    setupActionControls(true);
    m_dialog.forceEnableControls();
}

void ITableDialog::onChinesePointerMoved(const scl::CPoint& point, const scl::CPoint& pressPoint) {
    gui::CTableGraphicsData* graphics = pokerGraphics();
    gui::CGameDataHelper* helper = dataHelper();
    const CClientGameState* state = gameState();
    if (graphics == nullptr || helper == nullptr || state == nullptr || !clientTakesPartInChineseHand() ||
        !graphics->isChineseGame() || isChineseSeatReady())
        return;
    if (graphics->m_draggedCard != -1) {
        redrawPlayersCards();
        return;
    }
    const int dx = std::abs(point.x - pressPoint.x);
    const int dy = std::abs(point.y - pressPoint.y);
    if (dx <= 1 && dy <= 1) return;
    scl::CPosition rect;
    int card = graphics->undistributedCardAt(pressPoint, &rect);
    const bool fromHand = card != -1;
    if (fromHand) {
        if (graphics->selectedCards().count(card) != 0 && dx <= kChineseSelectedDragSlack && dy <= kChineseSelectedDragSlack) return;
    } else {
        card = graphics->placedCardAt(pressPoint, &rect);
    }
    if (card == -1 || (!fromHand && graphics->isCardConfirmedInRows(card))) return;
    if (fromHand) {
        const Poker::CCardsSet& cards = state->seats[state->clientIdx].cards;
        const bool streetByStreet = cards.valuesCount() >= 1 && cards.getCardsInHandsCount() != 0;
        const std::size_t placed = graphics->placedCardsCount();
        if (!(!streetByStreet && placed < helper->gameParams().m_holeCards) &&
            placed + helper->gameParams().m_hasDiscard >= cards.count())
            return;
    }
    graphics->startDrag(card, scl::CPoint(pressPoint.x - rect.x, pressPoint.y - rect.y));
    redrawPlayersCards();
}

bool ITableDialog::isOnClientCard(const scl::CPoint& point) const {
    gui::CTableGraphicsData* graphics = pokerGraphics();
    if (graphics == nullptr) return false;
    if (isChineseTable()) return graphics->undistributedCardAt(point) != -1;
    const CClientGameState* state = gameState();
    if (state == nullptr || state->clientIdx >= state->seats.size()) return false;
    const Poker::CCardsSet& cards = state->seats[state->clientIdx].cards;
    for (std::size_t k = 0; k < cards.count(); ++k)
        if (graphics->seatCardRect(static_cast<std::int32_t>(state->clientIdx), k).contains(point)) return true;
    return false;
}

void ITableDialog::onClientCardClicked(const scl::CPoint& point) {
    gui::CTableGraphicsData* graphics = pokerGraphics();
    gui::CGameDataHelper* helper = dataHelper();
    const CClientGameState* state = gameState();
    if (graphics == nullptr || helper == nullptr || state == nullptr || state->clientIdx >= state->seats.size()) return;
    const Poker::CGameParameters& params = helper->gameParams();
    const std::int32_t game = static_cast<std::int32_t>(params.m_gameType);
    const Poker::CCardsSet& own = state->seats[state->clientIdx].cards;
    const bool canShow = state->availableActions.count(kSelectShowCardsMove) != 0 &&
                         m_dialog.hasText(CStringUtf8("dlg.table.btn-show-n-cards"));
    const bool blindShow = state->tableState > 0 && params.isBlindGame() && !params.isDrawGame();
    const bool showConditions = blindShow || canShow;
    const bool showMode =
        showConditions && common::CPokerConfiguration::instance()->showSelectedPartOfCardsInHoldem() &&
        (blindShow || state->availableActions.count(kSelectHideWinningMove) != 0 ||
         (state->seats[state->clientIdx].status & kChineseAllAtOnce) != 0);
    bool drawMode = false;
    if (game == kPineappleHoldemGameType) {
        drawMode = own.count() > params.m_holeCards;
    } else if (params.isDrawGame()) {
        drawMode = params.canDraw(static_cast<std::uint32_t>(state->roundN), true) &&
                   (drawsRemaining() != 0 || (params.isDrawRound(static_cast<std::uint32_t>(state->roundN)) && showConditions));
    }
    const bool chineseMode =
        isGameOfFamily(EPokerGameFamily::Chinese, game) && graphics->isChineseGame() && !isChineseSeatReady();
    if (!showMode && !drawMode && !chineseMode) return;
    bool everyOneCard = false;
    for (const Poker::CClientSeat& seat : state->seats) {
        if ((seat.status & Poker::SEAT_DEALT) == 0) continue;
        if (seat.cards.count() != 1) {
            everyOneCard = false;
            break;
        }
        everyOneCard = true;
    }
    if (everyOneCard) return;
    cdm::CClientDataModel* model = m_dialog.dataModelPtr();
    if (model != nullptr &&
        model->isTableEntryRequestPending(kSelectPlayRequest, helper->tableInfo().tableId, helper->m_playerEntryIdx))
        return;
    const std::uint64_t most = showConditions ? params.m_holeCards : maxSelectableCardsOf(game, own.count());
    if (!graphics->selectCardAt(point, most)) return;
    redrawPlayersCards();
    if (showMode) sendSelectedCards();
    setupActionControls(true);
    m_dialog.forceEnableControls();
    if (isChecked(EControl::AutoDiscard)) sendDiscardSelection();
}

// --- the window's refresh -------------------------------------------------------------------------

void ITableDialog::enableChineseControls() {
    if (!isChineseTable()) return;
    gui::CTableGraphicsData* graphics = pokerGraphics();
    const struct {
        EControl button;
        std::size_t row;
    } rows[] = {{EControl::ClearFront, 0}, {EControl::ClearMiddle, 1}, {EControl::ClearBack, 2}};
    for (const auto& r : rows) {
        scl::IWindow* window = controlWindow(r.button);
        if (liveChineseControl(window) && window->isVisible())
            window->setEnabled(graphics != nullptr && graphics->rowHasUnconfirmedCards(r.row));
    }
    const CClientGameState* state = gameState();
    if (m_chineseHandsResultsPanel != nullptr && state != nullptr) {
        auto* panel = dynamic_cast<gui::IPokerDialog*>(m_chineseHandsResultsPanel);
        if (panel != nullptr && panel->hasWindow()) {
            const bool shown = state->chineseBatchTotal >= 2 && state->chineseBatchCurrent >= 2;
            if (panel->dialogWindow()->isVisible() != shown) {
                panel->dialogWindow()->show(shown);
                m_chineseHandsResultsPanel->reloadResults();
            }
        }
    }
    updateChineseCombinationButtons();
    if (scl::IWindow* box = controlWindow(EControl::AutoConfirm); liveChineseControl(box) && state != nullptr)
        box->setText(text(state->tableState != 0 ? "dlg.table.chk-auto-continue" : "dlg.table.chk-auto-ready"));
    refreshChineseCombinationsPanel();
}

void ITableDialog::showChineseArrangementControls() {
    if (!isChineseTable()) return;
    for (EControl control : {EControl::SortCardsNone, EControl::SortCardsSuit, EControl::SortCardsValue,
                             EControl::ToggleSortCards, EControl::ClearFront, EControl::ClearMiddle,
                             EControl::ClearBack})
        showControl(control, true);
    enableChineseControls();
}

bool ITableDialog::updateChineseSeatStateButtons() {
    if (!isChineseTable()) return false;
    const CClientGameState* state = gameState();
    const bool seated = state != nullptr && state->clientIdx < state->seats.size();
    const std::uint32_t flags = seated ? state->seats[state->clientIdx].status : 0;
    const bool confirmWanted =
        seated && state->tableState == 0 && (flags & kChineseConfirmAsked) != 0 && (flags & kChineseConfirmGiven) == 0;
    if (scl::IWindow* confirm = scl::WIN(m_common.m_btnConfirmPlaying.get()); liveChineseControl(confirm)) {
        if (confirm->isVisible() != confirmWanted) {
            confirm->show(confirmWanted);
            if (confirmWanted) m_common.requestAttention(true);
        }
    }
    bool seatButtons = confirmWanted;
    if (!confirmWanted && seated && (flags & kChineseConfirmAsked) == 0 && (flags & kChineseSeatButtonsOff) == 0) {
        const bool waitingInBatch =
            (flags & 0xAu) == 2u && (state->chineseBatchCurrent != 0 || state->tableState != 0);
        seatButtons = !waitingInBatch;
    }
    for (scl::IButton* button : {m_common.m_btnStandUp.get(), m_common.m_btnSitOut.get()}) {
        scl::IWindow* window = scl::WIN(button);
        if (liveChineseControl(window) && window->isVisible() != seatButtons) window->show(seatButtons);
    }
    return true;
}

// --- the move -------------------------------------------------------------------------------------

bool ITableDialog::askInvalidChineseHand(std::int32_t action, std::int64_t amount) {
    gui::CGameDataHelper* helper = dataHelper();
    const CClientGameState* state = gameState();
    gui::CTableGraphicsData* graphics = pokerGraphics();
    if (helper == nullptr || state == nullptr || graphics == nullptr || state->clientIdx >= state->seats.size() ||
        !common::CPokerConfiguration::instance()->useChineseInvalidHandMsgBox())
        return false;
    const bool judged = helper->gameParams().m_gameType == static_cast<std::uint32_t>(kClassicChineseGameType) ||
                        (state->seats[state->clientIdx].status & kChineseAllAtOnce) != 0;
    if (!judged || Poker::isValidChineseHands(helper->gameParams(), Poker::CCards(), graphics->getChineseRowsCards()))
        return false;
    scl::IForm* form = m_dialog.dialogForm();
    if (form == nullptr) return false;
    QPointer<QObject> guard = m_dialog.dialogWindow()->qObject();
    form->askQuestionAsync(text("dlg.table.invalid-chinese-hand.confirm"), text("dlg.table.invalid-chinese-hand.caption"),
                           CStringUtf8(), false, [this, guard, action, amount](int result, bool) {
                               if (guard.isNull() || !ITableDialogCommon::isAccepted(result) || !isLiveWindow()) return;
                               sendMove(action, amount);
                           });
    return true;
}

// --- the table's form -----------------------------------------------------------------------------

void ITableDialog::initChineseForms() {
    gui::CGameDataHelper* helper = dataHelper();
    if (helper == nullptr || !isChineseTable()) return;
    gui::CResLoader& loader = m_dialog.getResLoader();
    const bool phone = m_base.isPhoneLayout();
    const bool phoneNode = phone && loader.hasNode(CStringUtf8("/table_chinese_xphone"));
    if (loader.hasNode(CStringUtf8("/table_chinese")) || phoneNode) m_chineseForm = true;
    if (phoneNode) helper->m_isXPhoneLayout = true;
}

// --- the results panel ----------------------------------------------------------------------------

void ITableDialog::destroyChineseResultsPanel() {
    if (m_chineseHandsResultsPanel == nullptr) return;
    gui::IPokerPanel* panel = dynamic_cast<gui::IPokerPanel*>(m_chineseHandsResultsPanel);
    m_chineseHandsResultsPanel = nullptr;
    if (panel != nullptr) gui::destroyPanel(panel);
}

void ITableDialog::loadChineseResultsPanel() {
    gui::CGameDataHelper* helper = dataHelper();
    if (helper == nullptr || !isChineseTable() || helper->m_isReplay || !m_dialog.hasWindow()) return;
    destroyChineseResultsPanel();
    ITableChineseHandsResultsPanel* created = nullptr;
    gui::IPokerDialog* parent = &m_dialog;
    m_dialog.createPanel(
        m_dialog.dialogWindow(),
        [parent, helper, &created]() -> gui::IPokerPanel* {
            created = ITableChineseHandsResultsPanel::create(parent, helper);
            auto* panel = dynamic_cast<gui::IPokerPanel*>(created);
            // Without its node in the skin the table keeps no panel.
            if (panel != nullptr && !panel->getResLoader().hasNode(panel->getFormNodePath())) {
                delete panel;
                created = nullptr;
                return nullptr;
            }
            return panel;
        },
        true, true);
    m_chineseHandsResultsPanel = created;
    if (m_chineseHandsResultsPanel != nullptr) {
        auto* panel = dynamic_cast<gui::IPokerDialog*>(m_chineseHandsResultsPanel);
        if (panel != nullptr && panel->hasWindow()) panel->dialogWindow()->show(false);
    }
}

// --- the combinations panel ------------------------------------------------------------------------

bool ITableDialog::isCombinationsPanelHidden() const {
    return m_chineseCombinationsPanel == nullptr || m_chineseCombinationsPanel->isPanelHidden();
}

bool ITableDialog::chineseCombinationsApply() const {
    gui::CGameDataHelper* helper = dataHelper();
    gui::CTableGraphicsData* graphics = pokerGraphics();
    return helper != nullptr && graphics != nullptr && hasChineseCardsToArrange(*helper) &&
           graphics->hasUndistributedCards();
}

void ITableDialog::destroyChineseCombinationsPanel() {
    if (m_chineseCombinationsPanel == nullptr) return;
    gui::IPokerPanel* panel = &m_chineseCombinationsPanel->panelItself();
    m_chineseCombinationsPanel = nullptr;
    gui::destroyPanel(panel);
}

void ITableDialog::loadChineseCombinationsPanel() {
    gui::CGameDataHelper* helper = dataHelper();
    if (helper == nullptr || !isChineseTable() || helper->m_isReplay || !m_dialog.hasWindow()) return;
    const bool visible = m_chineseCombinationsPanel != nullptr
                             ? !m_chineseCombinationsPanel->isPanelHidden() && !m_chineseCombinationsPanel->isPanelClosing()
                             : chineseCombinationsApply();
    destroyChineseCombinationsPanel();
    std::unique_ptr<ITableChineseCombinationsPanel> candidate(
        ITableChineseCombinationsPanel::create(&m_dialog, helper, pokerGraphics(), m_base.tableScene()));
    if (candidate) {
        gui::IPokerPanel& panel = candidate->panelItself();
        if (panel.getResLoader().hasNode(panel.getFormNodePath())) {
            // The candidate is handed over once; a second call gets none.
            ITableChineseCombinationsPanel* handed = candidate.release();
            const auto factory = [&handed]() -> gui::IPokerPanel* {
                gui::IPokerPanel* once = handed != nullptr ? &handed->panelItself() : nullptr;
                handed = nullptr;
                return once;
            };
            ITableChineseCombinationsPanel* made = handed;
            if (panel.createPanel(m_dialog.dialogWindow(), factory, true, true) != nullptr) {
                m_chineseCombinationsPanel = made;
                if (scl::IWindow* window = panel.dialogWindow()) window->show(visible);
                if (visible) {
                    m_chineseCombinationsPanel->rebuildCombinationExamples();
                    m_chineseCombinationsPanel->updateCombinationButtons();
                }
            }
        }
    }
    // The buttons of the previous load go; the new ones start in opposite
    // visibility, as the panel starts.
    for (std::unique_ptr<scl::IButton>* button : {&m_btnShowChineseComb, &m_btnHideChineseComb}) {
        if (*button && liveChineseControl(scl::WIN(button->get()))) scl::WIN(button->get())->destroy();
        button->reset();
    }
    if (m_chineseCombinationsPanel == nullptr) return;
    auto* window = dynamic_cast<scl::IWindow*>(&m_dialog);
    auto* events = dynamic_cast<scl::IButtonEvents*>(&m_dialog);
    if (window == nullptr) return;
    gui::CResLoader& loader = m_dialog.getResLoader();
    const CStringUtf8 base = m_dialog.getFormNodePath();
    const struct {
        std::unique_ptr<scl::IButton>* button;
        const char* node;
        int id;
        const char* key;
        bool hiddenAtStart;
    } buttons[] = {
        {&m_btnShowChineseComb, "/btn-show-chinese-comb", kShowChineseCombId, "dlg.table.btn-show-chinese-comb", visible},
        {&m_btnHideChineseComb, "/btn-hide-chinese-comb", kHideChineseCombId, "dlg.table.btn-hide-chinese-comb", !visible},
    };
    for (const auto& b : buttons) {
        const CStringUtf8 path = base + b.node;
        if (!loader.hasNode(path)) continue;
        b.button->reset(scl::IButton::createInstance(window->windowingSubsystem(), events, false, false));
        loader.loadButton(window, static_cast<std::uint32_t>(b.id), path, b.hiddenAtStart ? 0x41u : 0x01u,
                          CStringUtf8(), b.button->get(), text(b.key));
    }
}

void ITableDialog::raiseChinesePanels() {
    if (auto* results = dynamic_cast<gui::IPokerDialog*>(m_chineseHandsResultsPanel);
        results != nullptr && liveChineseControl(results->dialogWindow()))
        results->dialogWindow()->raise();
    if (m_chineseCombinationsPanel != nullptr) {
        scl::IWindow* panel = m_chineseCombinationsPanel->panelItself().dialogWindow();
        if (liveChineseControl(panel)) panel->raise();
    }
}

void ITableDialog::showChineseCombinationsPanel(bool show) {
    if (m_chineseCombinationsPanel == nullptr) return;
    if (show) {
        m_chineseCombinationsPanel->rebuildCombinationExamples();
        m_chineseCombinationsPanel->updateCombinationButtons();
        m_chineseCombinationsPanel->showCombinationsPanel();
        scl::IWindow* hide = scl::WIN(m_btnHideChineseComb.get());
        scl::IWindow* panel = m_chineseCombinationsPanel->panelItself().dialogWindow();
        if (liveChineseControl(hide)) {
            hide->raise();
            if (liveChineseControl(panel)) panel->stackUnder(hide);
        }
    } else {
        m_chineseCombinationsPanel->hideCombinationsPanel();
    }
    m_dialog.forceEnableControls();
}

void ITableDialog::refreshChineseCombinationsPanel() {
    if (!isChineseTable() || m_chineseCombinationsPanel == nullptr || isCombinationsPanelHidden()) return;
    m_chineseCombinationsPanel->rebuildCombinationExamples();
    m_chineseCombinationsPanel->updateCombinationButtons();
}

void ITableDialog::updateChineseCombinationButtons() {
    if (m_chineseCombinationsPanel == nullptr) return;
    const bool apply = chineseCombinationsApply();
    const bool hidden = isCombinationsPanelHidden();
    const bool closing = m_chineseCombinationsPanel->isPanelClosing();
    scl::IWindow* show = scl::WIN(m_btnShowChineseComb.get());
    scl::IWindow* hide = scl::WIN(m_btnHideChineseComb.get());
    if (liveChineseControl(show)) show->show(apply && (hidden || closing));
    if (liveChineseControl(hide)) hide->show(apply && !hidden && !closing);
    if (!liveChineseControl(show)) {
        // Without a show button the panel itself follows the hand.
        if (apply && hidden) {
            m_chineseCombinationsPanel->rebuildCombinationExamples();
            m_chineseCombinationsPanel->updateCombinationButtons();
            m_chineseCombinationsPanel->showCombinationsPanel();
        } else if (!apply && !hidden) {
            m_chineseCombinationsPanel->hideCombinationsPanel();
        }
    }
}

}  // namespace forms
}  // namespace Poker
