#include "forms/table/TableDialogGameTypes.h"

#include <algorithm>
#include <initializer_list>

namespace Poker {
namespace forms {

namespace {

struct CFamilyRow {
    EPokerGameFamily family;
    std::initializer_list<std::int32_t> gameTypes;
};

const CFamilyRow kFamilies[] = {
    {EPokerGameFamily::Chinese, {70, 73, 76, 77, 78, 85}},
    {EPokerGameFamily::Blinds, {54, 66, 67, 68, 69, 71, 72, 74, 75, 79, 80, 81, 88, 89, 90, 91, 93, 94}},
    {EPokerGameFamily::Community, {54, 71, 72, 74, 79, 80, 88, 89, 90, 91, 93, 95, 97}},
    {EPokerGameFamily::SplitPot, {67, 69, 71, 80, 84, 93}},
    {EPokerGameFamily::Draw, {66, 67, 68, 69, 75, 81, 94}},
    {EPokerGameFamily::Telesina, {92, 95, 96, 97}},
};

}  // namespace

bool isGameOfFamily(EPokerGameFamily family, std::int32_t gameType) {
    for (const CFamilyRow& row : kFamilies)
        if (row.family == family)
            return std::find(row.gameTypes.begin(), row.gameTypes.end(), gameType) != row.gameTypes.end();
    return false;
}

}  // namespace forms
}  // namespace Poker
