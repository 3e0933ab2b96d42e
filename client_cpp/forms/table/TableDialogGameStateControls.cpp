// What follows a game-state change at a poker table beyond the common part:
// whether each action button may be pressed now, the draws label and the
// stand-pat box of draw games, the card indexes kept for one game, and
// poker's answer to whether the table is at rest.

#include <algorithm>
#include <limits>

#include "common/game/ClientGameState.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableChineseResultsPanel.h"
#include "forms/table/TableDialog.h"
#include "forms/table/TableDialogGameTypes.h"
#include "gui/table/GameDataHelper.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/table/scene/TableGraphicsData.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "gui/ui/iactionbutton.h"
#include "scl/ui/iwindow.h"
#include "utils/PokerFormatter.h"

namespace Poker {
namespace forms {

namespace {

enum : std::int32_t { kNoMove = 0, kTimeBankMove = 15, kDrawCardsMove = 18, kChinesePlayMove = 21 };
// Seat flags of a seat dealt into the hand: dealt (2) and not folded (8).
constexpr std::uint32_t kDealtInMask = 0xA;
constexpr std::uint32_t kDealtInFlags = 0x2;

bool liveStateControl(scl::IWindow* window) { return window != nullptr && window->isWindow(); }

}  // namespace

std::uint64_t ITableDialog::drawsRemaining() const {
    gui::CGameDataHelper* helper = dataHelper();
    const CClientGameState* state = gameState();
    if (helper == nullptr || state == nullptr) return 0;
    return helper->gameParams().getDrawsLeft(state->roundN);
}

void ITableDialog::updateActionButtonState(gui::IActionButton& button) {
    auto* window = dynamic_cast<scl::IWindow*>(&button);
    if (!liveStateControl(window) || !window->isVisible()) return;
    const std::int32_t action = button.getAction();
    if (action == kTimeBankMove) return;
    bool enabled = action != kNoMove;
    gui::CGameDataHelper* helper = dataHelper();
    const std::int32_t game = helper != nullptr ? static_cast<std::int32_t>(helper->gameParams().m_gameType) : 0;
    auto* graphics = dynamic_cast<gui::CTableGraphicsData*>(m_base.tableGraphics());
    if (enabled && action == kDrawCardsMove && isGameOfFamily(EPokerGameFamily::Draw, game))
        enabled = graphics != nullptr && graphics->hasSelectedCards();
    if (enabled && action == kChinesePlayMove && isGameOfFamily(EPokerGameFamily::Chinese, game) && graphics != nullptr &&
        graphics->hasUndistributedCards()) {
        const Poker::CGameParameters& params = helper->gameParams();
        const std::size_t unplaced = graphics->undistributedCards().size();
        if (graphics->getChineseRowsCardsCount() <= params.m_firstDealCards)
            enabled = false;
        else if (unplaced <= params.m_hasDiscard)
            enabled = true;
        else
            enabled = graphics->placedCardsCount() >= params.m_holeCards;
    }
    window->setEnabled(enabled);
}

void ITableDialog::onGameStateChanged() {
    gui::CGameDataHelper* helper = dataHelper();
    const CClientGameState* state = gameState();
    if (helper == nullptr || state == nullptr) return;
    const std::int32_t game = static_cast<std::int32_t>(helper->gameParams().m_gameType);
    const bool pineapple = game == kPineappleHoldemGameType;
    const std::uint64_t draws = drawsRemaining();
    if (isGameOfFamily(EPokerGameFamily::Draw, game) || pineapple) {
        if (draws == 0 && liveStateControl(controlWindow(EControl::StandPat))) {
            showControl(EControl::StandPat, false);
            checkBox(EControl::StandPat)->setChecked(false);
        }
        scl::IWindow* label = controlWindow(EControl::DrawsRemained);
        if (liveStateControl(label)) {
            bool shown = false;
            if (!pineapple && m_common.isLoggedIn() && state->clientIdx != kNoSeatIndex && state->tableState == 1) {
                bool allHoldOne = true;
                std::size_t fewest = std::numeric_limits<std::size_t>::max();
                for (const Poker::CClientSeat& seat : state->seats) {
                    if ((seat.status & kDealtInMask) != kDealtInFlags) continue;
                    const std::size_t cards = seat.cards.count();
                    if (cards != 1) allHoldOne = false;
                    fewest = std::min(fewest, cards);
                }
                shown = !allHoldOne && (state->roundN >= 2 || (fewest >= 1 && fewest <= 13));
            }
            label->show(shown);
            if (!pineapple) {
                const tvl::base::CStringUtf8 key = PokerFormatter::getPluralFormKey(
                    "dlg.table.draws-remain", m_common.textLanguage(), static_cast<std::int32_t>(draws));
                label->setText(tvl::base::formatArg(m_dialog.getString(key), draws));
            }
        }
    }
    if (isGameOfFamily(EPokerGameFamily::Chinese, game)) {
        if (m_chineseHandsResultsPanel != nullptr) m_chineseHandsResultsPanel->reloadResults();
        updateChineseSeatStateButtons();
    }
    // The card indexes chosen belong to one game: a new game starts without
    // them, the next state of the same game keeps them.
    if (state->gameId != m_cardIndexesGameId) {
        m_gameCardIndexes.clear();
        m_cardIndexesGameId = state->gameId;
    }
}

bool ITableDialog::isTableAtRest(bool commonAtRest) const {
    if (commonAtRest) return true;
    gui::CGameDataHelper* helper = dataHelper();
    if (helper == nullptr) return commonAtRest;
    const std::int32_t game = static_cast<std::int32_t>(helper->gameParams().m_gameType);
    if (isGameOfFamily(EPokerGameFamily::Chinese, game)) {
        auto* graphics = dynamic_cast<gui::CTableGraphicsData*>(m_base.tableGraphics());
        return graphics == nullptr || !graphics->hasUndistributedCards();
    }
    if (drawsRemaining() == 0) return game != 72 && game != 74 && game != 79;
    return false;
}

}  // namespace forms
}  // namespace Poker
