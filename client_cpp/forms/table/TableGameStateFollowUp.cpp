// What follows each drawn game state of the table window (the seats turned
// to the favourite place, the seat controls, the foreground queue, the human
// check, the rabbit-hunting button), and the window's small lookups.

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "cdm/ClientDataModel.h"
#include "clientcore/app/CoreAppManager.h"
#include "common/game/Seat.h"
#include "forms/table/ITableDialogCommon.h"
#include "gui/table/GameDataHelperBase.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/table/TableForegroundQueue.h"
#include "gui/table/TableSceneInterfaces.h"
#include "gui/table/scene/TableGraphicsDataBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/icontrol.h"
#include "scl/ui/iform.h"
#include "scl/ui/iwindow.h"
#include "tvl/Logging/Logger.h"
#include "utils/PokerFormatter.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace forms {

namespace {

constexpr std::int64_t kTicksPerSecond = 1000000;
constexpr std::int64_t kAntiBotWaitSeconds = 60;

}  // namespace

// --- the favourite seat ----------------------------------------------------------------------

std::uint32_t ITableDialogCommon::storedFavoriteSeat(std::uint32_t seatCount) {
    if (cc::g_appManager == nullptr) return static_cast<std::uint32_t>(kNoSeat);
    return cc::g_appManager->favoriteSeats().seatFor(static_cast<std::int32_t>(seatCount));
}

bool ITableDialogCommon::isClientSeatPlaceFixed() {
    gui::ITableDialogBase* base = getTableBase();
    gui::ITableGraphics* graphics = base ? base->tableGraphics() : nullptr;
    return graphics != nullptr && graphics->clientSeatPosition() >= 0;
}

std::uint32_t ITableDialogCommon::currentSeatRotation() {
    gui::ITableDialogBase* base = getTableBase();
    gui::ITableGraphics* graphics = base ? base->tableGraphics() : nullptr;
    return graphics ? graphics->seatRotation() : 0;
}

void ITableDialogCommon::turnSeats(std::uint32_t rotation) {
    if (gui::ITableDialogBase* base = getTableBase()) base->setSeatsRotation(rotation, true);
}

std::uint32_t ITableDialogCommon::wantedSeatRotation(const Poker::CClientGameStateBase& state) {
    if (state.clientIdx == kNoSeat) {
        m_seatsPlacedByHand = false;
        return 0;
    }
    if (m_seatsPlacedByHand) return currentSeatRotation();
    const Poker::CTableInfoPermanent& table = commonTableRecord();
    std::int64_t seats = static_cast<std::int64_t>(table.seats);
    if (seats <= 0) seats = static_cast<std::int64_t>(state.seats.size());
    if (seats <= 0) return 0;
    std::uint32_t favourite = storedFavoriteSeat(static_cast<std::uint32_t>(seats));
    if (favourite == kNoSeat) {
        if (table.tour == 0) return 0;
        if (seats == 6)
            favourite = 2;
        else if (seats == 9)
            favourite = 4;
        else
            return 0;
    }
    // The graphics data reads the turn unsigned: a negative turn is brought
    // into 0..seats-1 here, since 2^32 is no multiple of the seat count.
    std::int64_t turn = (static_cast<std::int64_t>(favourite) - static_cast<std::int64_t>(state.clientIdx)) % seats;
    if (turn < 0) turn += seats;
    return static_cast<std::uint32_t>(turn);
}

// --- after each game state -------------------------------------------------------------------

std::int64_t ITableDialogCommon::nowMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void ITableDialogCommon::leaveForegroundQueue() {
    scl::IForm* form = tableForm();
    if (form == nullptr) return;
    gui::CTableForegroundQueue::removeForm(form);
    gui::IPokerDialog* dialog = pokerDialog();
    if (dialog && dialog->hasWindow()) form->requestUserAttention(false);
}

int ITableDialogCommon::runAntiBotCodeDialog(std::uint32_t attempt) {
    static_cast<void>(attempt);
    TVL_LOG_WARN(tableCommonLogger(), "runAntiBotCodeDialog(): no code form");
    return 0;
}

void ITableDialogCommon::runAntiBotCheck(std::int32_t attemptsLeft) {
    // One question, asked as the rebuy controls ask it.
    showAntiBotCodeDialog(attemptsLeft > 0 ? static_cast<std::uint32_t>(attemptsLeft) : 0);
}

bool ITableDialogCommon::isRabbitHuntingWanted(const Poker::CClientGameStateBase& state) {
    if (state.clientIdx >= state.seats.size() || m_rabbitHuntingRequested) return false;
    const Poker::CClientSeat& seat = state.seats[state.clientIdx];
    if ((seat.status & Poker::SEAT_RESERVED) != 0 || state.tablePauseType != 'r' || state.desk.m_rh) return false;
    if ((seat.status2 & Poker::SEAT2_R) != 0) return true;
    const Poker::CTableInfoPermanent& table = commonTableRecord();
    return (table.tableFlags & kTableFlagRabbitHunting) != 0 &&
           (table.rabbitHuntingPrice >= 0 || hasRabbitHuntingProduct());
}

void ITableDialogCommon::popFromForegroundQueue(bool forward, bool flag) {
    gui::CGameDataHelperBase* data = getGameDataHelper();
    Poker::CClientGameStateBase state;
    const bool haveState = readCurrentState(state);

    if (haveState && !isClientSeatPlaceFixed()) {
        const std::uint32_t wanted = wantedSeatRotation(state);
        if (wanted != currentSeatRotation()) turnSeats(wanted);
    }

    updateStakeControls();
    updatePreActionControls();
    updateStandUpButton();

    if (forward)
        if (gui::ITableDialogBase* base = getTableBase()) base->gui::ITableDialogBase::onDrawingGameStateChanged(flag);

    const bool inHand = data != nullptr && haveState && data->isClientInHand(state, true);
    if (!inHand) {
        const bool rebuy = data != nullptr && data->isRebuyAvailable();
        if (!canAddonNow() && !rebuy) leaveForegroundQueue();
        if (!canSelectCardsAt(state.clientIdx)) clearSelectedCards();
    } else {
        if (m_antiBotCheckTime <= 0) {
            m_antiBotCheckTime = nowMicros();
        } else if (isAntiBotCheckDue() && m_antiBotAttemptsLeft >= 1) {
            const std::int64_t seconds = (nowMicros() - m_antiBotCheckTime) / kTicksPerSecond;
            if (seconds >= kAntiBotWaitSeconds && !data->isClientTurnWithTimeLeft(state)) {
                if (isHumanCheckEnabled()) {
                    const std::int32_t attempts = static_cast<std::int32_t>(m_antiBotAttemptsLeft);
                    queueCall([this, attempts] { runAntiBotCheck(attempts); });
                }
                // No second check starts before the deferred one has run.
                m_antiBotAttemptsLeft = 0;
            }
        }
        if (isHandOver()) clearSelectedCards();
        dropUnheldSelectedCards(state);
    }

    if (commonTableRecord().tour != 0) refreshSharePrizeControls();

    if (haveState && isFollowedControlLive(EFollowedControl::rabbitHunting))
        showFollowedControl(EFollowedControl::rabbitHunting, isRabbitHuntingWanted(state));
}

void ITableDialogCommon::updateStandUpButton() {
    Poker::CClientGameStateBase state;
    const bool seated = readCurrentState(state) && state.clientIdx != kNoSeat;
    const bool wanted = isLoggedIn() && seated && commonTableRecord().tour == 0;
    if (!isFollowedControlLive(EFollowedControl::standUp)) return;
    if (isFollowedControlHidden(EFollowedControl::standUp) == wanted)
        showFollowedControl(EFollowedControl::standUp, wanted);
}

void ITableDialogCommon::checkBoxStateChanged(int controlId, bool checked) {
    if (controlId == kSitOutCheckBoxId) sendPlayerGameCommand(checked);
}

bool ITableDialogCommon::isHandOver() {
    Poker::CClientGameStateBase state;
    if (!readCurrentState(state)) return true;
    return state.tableState != 1 && state.tableState != 2;
}

// --- small lookups -------------------------------------------------------------------------

bool ITableDialogCommon::isAwayFromPressPoint(const scl::CPoint& point) const {
    return std::abs(static_cast<std::int64_t>(point.x) - m_pressPoint.x) > 1 ||
           std::abs(static_cast<std::int64_t>(point.y) - m_pressPoint.y) > 1;
}

gui::IActionButton* ITableDialogCommon::findActionButton(PlayerAction action) {
    for (const auto& button : m_actionButtons)
        if (button && button->getAction() == action) return button.get();
    return nullptr;
}

bool ITableDialogCommon::getClientTablePlayerInfo(Poker::CTablePlayerInfo& out) {
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr) return false;
    const std::uint32_t playerId = model->playerData().getPlayerId();
    for (const Poker::CTablePlayerInfo& player : model->tables().getTablePlayers(tableId()))
        if (player.playerId == playerId) {
            out = player;
            return true;
        }
    return false;
}

bool ITableDialogCommon::getClientExtraEntryIndex(std::uint64_t& out) {
    Poker::CTablePlayerInfo player;
    if (!getClientTablePlayerInfo(player)) return false;
    out = player.extraEntryIdx;
    return true;
}

bool ITableDialogCommon::getClientFirstLeftEntryIndex(std::uint64_t& out) {
    Poker::CTablePlayerInfo player;
    if (!getClientTablePlayerInfo(player) || player.entryCnt < 1) return false;
    for (std::uint64_t i = 0; i < player.entryCnt && i < 8; ++i)
        if ((player.leavedEntriesMask & (1u << i)) != 0) {
            out = i;
            return true;
        }
    return false;
}

void ITableDialogCommon::setInfoTip(scl::IControl& button, const CStringUtf8& key) {
    const CStringUtf8 tipKey = key + ".info-tip";
    if (hasCommonText(tipKey)) button.setToolTip(commonText(tipKey));
}

void ITableDialogCommon::updateUserBalanceLabel() {
    if (!isFollowedControlLive(EFollowedControl::userBalance)) return;
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr) return;
    const std::int32_t moneyType = commonTableRecord().MT;
    const CStringUtf8 amount = PokerFormatter::formatMoney(model->playerData().getBalance(moneyType), moneyType, 1, 1, 0);
    setFollowedControlText(EFollowedControl::userBalance,
                           tvl::base::formatArg(commonText("dlg.table.lbl-user-balance"), amount));
}

// --- the followed controls through their toolkit windows -----------------------------------------

bool ITableDialogCommon::isFollowedControlLive(EFollowedControl which) {
    scl::IWindow* window = followedControl(which);
    return window != nullptr && window->isWindow();
}

bool ITableDialogCommon::isFollowedControlHidden(EFollowedControl which) {
    scl::IWindow* window = followedControl(which);
    return window == nullptr || window->isHidden();
}

void ITableDialogCommon::showFollowedControl(EFollowedControl which, bool shown) {
    if (scl::IWindow* window = followedControl(which)) window->show(shown);
}

void ITableDialogCommon::setFollowedControlText(EFollowedControl which, const CStringUtf8& text) {
    if (scl::IWindow* window = followedControl(which)) window->setText(text);
}

// --- selected cards ------------------------------------------------------------------------------

namespace {

gui::CTableGraphicsDataBase* graphicsData(ITableDialogCommon& window) {
    gui::ITableDialogBase* base = window.getTableBase();
    return base ? dynamic_cast<gui::CTableGraphicsDataBase*>(base->tableGraphics()) : nullptr;
}

}  // namespace

void ITableDialogCommon::clearSelectedCards() {
    if (gui::CTableGraphicsDataBase* graphics = graphicsData(*this)) graphics->clearSelectedCards();
}

std::set<std::int32_t> ITableDialogCommon::heldCards(const std::set<std::int32_t>& selected,
                                                      const Poker::CClientGameStateBase& state) {
    std::set<std::int32_t> kept;
    if (state.clientIdx >= state.seats.size()) return kept;
    const Poker::CCards& held = state.seats[state.clientIdx].cards.cards();
    for (std::int32_t card : selected)
        if (std::find(held.begin(), held.end(), card) != held.end()) kept.insert(card);
    return kept;
}

void ITableDialogCommon::dropUnheldSelectedCards(const Poker::CClientGameStateBase& state) {
    gui::CTableGraphicsDataBase* graphics = graphicsData(*this);
    if (graphics == nullptr || !graphics->hasSelectedCards()) return;
    const std::set<std::int32_t> kept = heldCards(graphics->selectedCards(), state);
    if (kept.size() != graphics->selectedCards().size()) graphics->setSelectedCards(kept);
}

}  // namespace forms
}  // namespace Poker
