#pragma once

// The rummy form of a table window's game data helper (game types 65, 86
// and 87): the rummy game state, the rummy table layout of the skin, and the
// rummy layout query of the chat panels. Every rummy table counts as a
// tournament table.

#include <cstdint>

#include "gui/table/GameDataGraphicsHelper.h"
#include "gui/table/GameDataHelperBase.h"
#include "gui/table/scene/TableGraphicsDataRummy.h"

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

// The rummy graphics data's view of a rummy table window: the answers of the
// common view, plus the wild joker of the drawing state and the number of
// cards dealt at the start of a hand. The helper must outlive this object.
class CGameDataRummyGraphicsHelper : public IRummyTableGraphicsHelper {
public:
    explicit CGameDataRummyGraphicsHelper(const CGameDataHelperRummy& helper) : m_helper(helper), m_common(helper) {}

    std::uint32_t maxPlayers() const override { return m_common.maxPlayers(); }
    std::uint32_t gameType() const override { return m_common.gameType(); }
    std::uint32_t tableFlags() const override { return m_common.tableFlags(); }
    std::uint64_t tournamentId() const override { return m_common.tournamentId(); }
    std::uint32_t moneyType() const override { return m_common.moneyType(); }
    std::int64_t smallBlind() const override { return m_common.smallBlind(); }
    std::uint32_t clientSeat() const override { return m_common.clientSeat(); }
    bool seatHasCards(std::uint32_t seat) const override { return m_common.seatHasCards(seat); }
    CCardsSet playerCards(std::uint32_t seat) const override { return m_common.playerCards(seat); }
    std::uint32_t boardCardsCount(bool secondRun) const override { return m_common.boardCardsCount(secondRun); }
    tvl::base::CStringUtf8 formatTableFunds(std::int64_t amount) const override {
        return m_common.formatTableFunds(amount);
    }

    // Raises std::bad_cast while the drawing state is not a rummy state.
    std::int32_t wildJoker() const override;
    std::uint32_t dealtCardsCount() const override;

private:
    const CGameDataHelperRummy& m_helper;
    CGameDataGraphicsHelper m_common;
};

}  // namespace gui
}  // namespace Poker
