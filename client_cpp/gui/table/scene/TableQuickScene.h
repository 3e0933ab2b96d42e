#pragma once

// The table scene of poker tables: the base scene plus the pot chips of the
// side pots and the dealing speed of classic Chinese poker.

#include "gui/table/scene/TableGraphicsData.h"
#include "gui/table/scene/TableQuickSceneBase.h"

namespace Poker {
namespace gui {

class CTableQuickScene : public CTableQuickSceneBase {
    Q_OBJECT

public:
    CTableQuickScene(ITableQuickSceneHost& host, CTableGraphicsData& graphics);
    ~CTableQuickScene() override;

    static bool isChineseFamily(std::int32_t gameType);

protected:
    int getCardDealSpeedFactor() const override;
    // The base's texts, then whether the table offers insurance.
    void updateTableInfoTexts() override;
    // The base's redraw, then the insurance the client paid this hand.
    void updateTableItems() override;
    // Chinese tables show the rake only at a cash table's result.
    bool isRakeInfoShown() const override;
    // In a hand run twice, a second run's card beyond the first run's
    // length leaves the row line as a differing card does.
    bool offsetsUnmatchedBoardCards() const override;
    // Face-up cards are opaque unless the table marks the winning
    // combination, which dims the others.
    std::uint8_t getSeatCardOpacity(std::uint64_t seat, int card) const override;
    // No pots at Chinese tables; else the pot texts and one chip pile per
    // side pot at its pot place.
    void updatePot() override;
    // The base's seat, then the insurance shield of an insured player.
    void updateSeat(bool ownSeat, std::uint64_t seat, const CSeatGraphicsData& seatGraphics,
                    const SeatLayout& layout, const PlayerSeatDesc& desc,
                    const PlayerSeatDesc::Appearance& variant) override;

private:
    CTableGraphicsData& m_pokerGraphics;
};

}  // namespace gui
}  // namespace Poker
