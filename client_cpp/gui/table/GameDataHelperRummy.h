#pragma once

// The rummy form of a table window's game data helper (game types 65, 86
// and 87): the rummy game state, the rummy table layout of the skin, and the
// rummy layout query of the chat panels. Every rummy table counts as a
// tournament table.

#include <cstdint>

#include "gui/table/GameDataHelperBase.h"

namespace Poker {
class CRummyClientGameState;

namespace gui {

class CGameDataHelperRummy : public CGameDataHelperBase {
public:
    using CGameDataHelperBase::CGameDataHelperBase;

    // The drawing state as the rummy state it must be; another kind of
    // state raises std::bad_cast.
    const Poker::CRummyClientGameState& gameState() const;

    // Whether the skin has the rummy variant of a panel node: kind 1 the
    // vertical one (path + "_vertical_rummy"), kind 2 the plain one (path +
    // "_rummy"), each with "_xphone" on the phone layout. False while the
    // rummy layout is off and for any other kind.
    bool hasRummyNode(std::uint32_t kind, const CResLoader& loader, const tvl::base::CStringUtf8& path) const;

    tvl::base::CStringUtf8 getSkinNodePath(const CResLoader& loader, std::uint32_t orientation,
                                           bool* verticalFound) const override;
    bool isTournamentTable() const override { return true; }

    bool m_rummyLayout = false;
};

}  // namespace gui
}  // namespace Poker
