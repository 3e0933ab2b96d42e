#pragma once

// The poker form of a table window's game data helper: what only poker
// tables need on top of the base. Built so far: the stakes text of the
// Chinese-poker tables.

#include "gui/table/GameDataHelperBase.h"

namespace Poker {
namespace gui {

class CGameDataHelper : public CGameDataHelperBase {
public:
    using CGameDataHelperBase::CGameDataHelperBase;

    // Chinese poker (70, 73, 76, 77, 78, 85).
    static bool isChineseGameType(std::int32_t gameType);

    // Chinese tables: the small blind and how many of them the minimum
    // buy-in holds; every other table the base's text.
    tvl::base::CStringUtf8 formatStakes(const CSkinLS& skin) const override;
};

}  // namespace gui
}  // namespace Poker
