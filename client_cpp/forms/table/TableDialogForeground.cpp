// A poker move and the foreground queue of table windows: once the move is
// sent (or cannot be made) the window no longer waits for the player. And
// the cards a move names by their places.

#include "common/game/ClientGameState.h"
#include "forms/table/TableDialog.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/table/TableForegroundQueue.h"
#include "gui/table/scene/TableGraphicsData.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iform.h"

namespace Poker {
namespace forms {

namespace {

enum : std::int32_t { kShowCardsMove = 10, kDiscardCardsMove = 18, kChinesePlayCardsMove = 21 };

}  // namespace

void ITableDialog::leaveForegroundQueueAfterMove() { gui::CTableForegroundQueue::removeForm(m_dialog.dialogForm()); }

std::vector<std::uint64_t> ITableDialog::moveCardIndexes(std::int32_t action) {
    std::vector<std::uint64_t> indexes;
    const CClientGameState* state = gameState();
    auto* graphics = dynamic_cast<gui::CTableGraphicsData*>(m_base.tableGraphics());
    if (state == nullptr || graphics == nullptr || state->clientIdx >= state->seats.size()) return indexes;
    if (action == kShowCardsMove || action == kDiscardCardsMove) {
        const Poker::CCardsSet& hand = state->seats[state->clientIdx].cards;
        for (std::uint64_t place = 0; place < hand.count(); ++place)
            if (graphics->selectedCards().count(hand.at(place)) != 0) indexes.push_back(place);
    } else if (action == kChinesePlayCardsMove) {
        for (const std::int64_t index : graphics->getChineseMoveIndexes())
            indexes.push_back(static_cast<std::uint64_t>(index));
        m_gameCardIndexes.clear();
    }
    return indexes;
}

}  // namespace forms
}  // namespace Poker
