#pragma once

// The poker form of a table window's game data helper: what only poker
// tables need on top of the base. Built so far: the stakes text of the
// Chinese-poker tables.

#include <utility>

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

    // A mixed cash table names the game of the batch and its place in it.
    tvl::base::CStringUtf8 adjustWindowCaption(const CSkinLS& skin,
                                               const tvl::base::CStringUtf8& caption) const override;
    tvl::base::CStringUtf8 adjustGameTypeLabel(const CSkinLS& skin,
                                               const tvl::base::CStringUtf8& label) const override;
    // The table layout with "_chinese" before the phone suffix while the
    // Chinese layout is on; the Chinese group's seat layouts are named
    // "table_chinese".
    tvl::base::CStringUtf8 getSkinNodePath(const CResLoader& loader, std::uint32_t orientation,
                                           bool* verticalFound) const override;

    // Chinese tables add the hand's place in the batch of the newest
    // stored game: "hand (current/total)".
    tvl::base::CStringUtf8 formatHandNumber(const CSkinLS& skin) const override;

    bool m_chineseLayout = false;

    // Whether the client's seat may show its cards now. The check runs while
    // the pointer is over the client's seat (the client-turn flag the table
    // window keeps), a little while after, or when `query` asks regardless;
    // without `query` the answer is remembered for that while.
    bool isShowCardsAvailable(std::uint64_t seatIdx, bool query) override;

private:
    // The answer of the show-cards check, without its bookkeeping.
    bool showCardsAnswer(std::uint64_t seatIdx, bool query) const;
    // The drawing state's place in the mixed-game batch: current, total.
    std::pair<std::uint64_t, std::uint64_t> mixedBatch() const;
};

}  // namespace gui
}  // namespace Poker
