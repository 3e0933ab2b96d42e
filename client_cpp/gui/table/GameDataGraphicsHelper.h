#pragma once

// The table graphics data's view of its table, answered from the table
// window's game data helper: the table record for the fixed values and the
// state the window draws right now for the seats and cards. The helper must
// outlive this object and every graphics data that refers to it.

#include "gui/table/GameDataHelperBase.h"
#include "gui/table/scene/TableGraphicsHelper.h"

namespace Poker {
namespace gui {

class CGameDataGraphicsHelper : public ITableGraphicsHelper {
public:
    explicit CGameDataGraphicsHelper(const CGameDataHelperBase& helper) : m_helper(helper) {}

    std::uint32_t maxPlayers() const override;
    std::uint32_t gameType() const override;
    std::uint32_t tableFlags() const override;
    std::uint64_t tournamentId() const override;
    std::uint32_t moneyType() const override;
    std::int64_t smallBlind() const override;
    std::uint32_t clientSeat() const override;
    bool seatHasCards(std::uint32_t seat) const override;
    CCardsSet playerCards(std::uint32_t seat) const override;
    std::uint32_t boardCardsCount(bool secondRun) const override;
    CCards boardCards() const override;
    CCards secondBoardCards() const override;
    char runItTwiceMode() const override;
    std::uint32_t potType() const override;
    tvl::base::CStringUtf8 formatTableFunds(std::int64_t amount) const override;
    bool usesSpinAndGoLook() const override;
    void loadSpinAndGoTableBackground(const tvl::base::CStringUtf8& nodePath, CTableGraphicsDataBase& data,
                                      const CResLoader& tableLoader,
                                      const tvl::base::CStringUtf8& backgroundRoot) const override;
    void loadSpinAndGoTableInfo(const tvl::base::CStringUtf8& nodePath, CTableGraphicsDataBase& data,
                                const CResLoader& tableLoader, const CSkinLSBase& texts) const override;

    const CGameDataHelperBase& gameDataHelper() const { return m_helper; }

private:
    // The drawing state's entry of a seat; null for kNoSeat and seats the
    // state does not hold.
    const Poker::CClientSeat* seatEntry(std::uint32_t seat) const;

    const CGameDataHelperBase& m_helper;
};

}  // namespace gui
}  // namespace Poker
