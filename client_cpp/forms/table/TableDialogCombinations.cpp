// The hand names written under the seats at a showdown, and the switch of a
// mixed-game table to its next game.

#include <algorithm>

#include "common/game/ClientGameState.h"
#include "forms/table/TableDialog.h"
#include "forms/table/TableDialogGameTypes.h"
#include "gui/table/GameDataHelper.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/table/scene/TableGraphicsDataBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace forms {

using tvl::base::CStringUtf8;

namespace detail_table_combinations {

// The game flag of a state whose hands are being shown (F).
constexpr std::uint32_t kGameFlagShowdown = 8;

// The text of one seat's hands and the layout it needs; kind 0: no text.
struct CSeatCombination {
    std::int32_t kind = ITableDialog::kNoCombination;
    CStringUtf8 text;
};

bool hasFaceDownCard(const Poker::CClientSeat& seat) {
    const Poker::CCards cards = seat.cards.cards();
    return std::any_of(cards.begin(), cards.end(), [](int card) { return card == Poker::CCardsSet::HIDDEN_CARD; });
}

}  // namespace detail_table_combinations

using namespace detail_table_combinations;

void ITableDialog::updatePlayerCombinations() {
    gui::CGameDataHelper* helper = dataHelper();
    auto* graphics = dynamic_cast<gui::CTableGraphicsDataBase*>(m_base.tableGraphics());
    if (helper == nullptr || graphics == nullptr) return;
    const Poker::CClientGameStateBase& state = helper->drawingState();
    const bool splitPot =
        isGameOfFamily(EPokerGameFamily::SplitPot, static_cast<std::int32_t>(helper->gameParams().m_gameType));
    std::int32_t kind = kNoCombination;
    const bool showdown = (state.flags & kGameFlagShowdown) != 0 || state.tableState == 2 || state.tableState == 3;
    // A single card each is a draw for the button, not a hand.
    const bool named = !state.allDealtSeatsHaveOneCard() && showdown;
    for (std::size_t seat = 0; named && seat < state.seats.size() && seat < graphics->maxPlayers(); ++seat) {
        const Poker::CClientSeat& entry = state.seats[seat];
        CSeatCombination combination;
        if (entry.isOccupied() && (entry.status & Poker::SEAT_DEALT) != 0 && !hasFaceDownCard(entry)) {
            const CStringUtf8& high = entry.highCombinationNameUpper;
            const CStringUtf8& low = entry.lowCombinationNameUpper;
            const CStringUtf8& secondHigh = entry.highCombinationNameLower;
            const CStringUtf8& secondLow = entry.lowCombinationNameLower;
            if (splitPot) {
                if (!high.empty() && !low.empty()) {
                    if (!secondHigh.empty() && !secondLow.empty())
                        combination = {kHighLowTwoBoards,
                                       tvl::base::formatArg(text("dlg.table.player-high-low-combination-run-it-twice"),
                                                            high, low, secondHigh, secondLow)};
                    else
                        combination = {kHighLowHand, tvl::base::formatArg(
                                                         text("dlg.table.player-high-low-combination"), high, low)};
                }
            } else if (!high.empty()) {
                if (!secondHigh.empty())
                    combination = {kOneHandTwoBoards, tvl::base::formatArg(
                                                          text("dlg.table.player-combination-run-it-twice"), high,
                                                          secondHigh)};
                else
                    combination = {kOneHand, tvl::base::formatArg(text("dlg.table.player-combination"), high)};
            }
        }
        graphics->setSeatText(gui::CTableGraphicsDataBase::kCombinationText, seat, combination.text);
        if (combination.kind != kNoCombination) kind = combination.kind;
    }
    graphics->setCombinationBarsMode(kind);
    graphics->setCombinationBarsShown(kind != kNoCombination);
}

bool ITableDialog::takeMixedGameChange(gui::CGameDataHelper& helper, const Poker::CClientGameStateBase& state) {
    const Poker::CTableInfoPermanent& table = helper.tableInfo();
    if (table.GT != kMixedGameType || state.gameType == 0) return false;
    const Poker::CGameParameters& held = helper.gameParams();
    const std::uint32_t gameType = static_cast<std::uint32_t>(state.gameType);
    const std::uint32_t potType = static_cast<std::uint32_t>(state.potType);
    if (held.m_gameType == gameType && held.m_potType == potType) return false;
    helper.m_gameParameters = Poker::CGameParameters(gameType, potType, table.blindsSmall, table.blindsBig, table.ante);
    return true;
}

void ITableDialog::updateMixedGameType() {
    gui::CGameDataHelper* helper = dataHelper();
    if (helper == nullptr || !takeMixedGameChange(*helper, helper->drawingState())) return;
    // The skin is loaded again for the new game, after the current handler.
    gui::IPokerDialog* dialog = &m_dialog;
    m_dialog.invokeLater([dialog] { dialog->safeReinitDialog(); }, true);
}

}  // namespace forms
}  // namespace Poker
