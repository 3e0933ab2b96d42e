// Texts and skin nodes of the seats and the table's background.

#include <cmath>

#include "gui/table/ITableDialogBase.h"

namespace Poker {
namespace gui {

tvl::base::CStringUtf8 ITableDialogBase::getBackgroundName() const {
    const CGameDataHelperBase* helper = gameDataHelper();
    if (helper == nullptr || !helper->isTournamentTable())
        return tvl::base::CStringUtf8("background");
    if (helper->getTournamentInfo().TT == 'P')
        return tvl::base::CStringUtf8("background_spin_and_go");
    if (helper->isFinalTournamentTable())
        return tvl::base::CStringUtf8("background_final_tournament");
    return tvl::base::CStringUtf8("background_tournament");
}

bool ITableDialogBase::isStackInBlindsGameType(std::int32_t gameType) {
    switch (gameType) {
    case 54:
    case 66:
    case 67:
    case 68:
    case 69:
    case 71:
    case 72:
    case 74:
    case 75:
    case 79:
    case 80:
    case 81:
    case 88:
    case 89:
    case 90:
    case 91:
    case 93:
    case 94:
        return true;
    default:
        return false;
    }
}

tvl::base::CStringUtf8 ITableDialogBase::stackInBlindsText(std::int64_t stack) {
    const CGameDataHelperBase* helper = gameDataHelper();
    if (helper == nullptr)
        return tvl::base::CStringUtf8();
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    const std::int64_t bigBlind = helper->getCurrentBigBlind();
    if (table.tour == 0 || !isStackInBlindsGameType(table.GT) || CGameDataHelperBase::isFundsInBigBlindsShown(table) ||
        bigBlind <= 0)
        return tvl::base::CStringUtf8();
    // Halves round away from zero.
    const auto blinds = static_cast<std::int64_t>(std::llround(static_cast<double>(stack) / static_cast<double>(bigBlind)));
    const tvl::base::CStringUtf8 number = tvl::base::CStringUtf8::fromInt64(blinds);
    if (hasTableText("dlg.table.stack-in-blinds"))
        return tvl::base::formatArg(tableText("dlg.table.stack-in-blinds"), number);
    return number;
}

}  // namespace gui
}  // namespace Poker
