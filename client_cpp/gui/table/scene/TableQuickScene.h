#pragma once

// The table scene of poker tables: the base scene plus the pot chips of the
// side pots and the dealing speed of classic Chinese poker.

#include <deque>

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
    static constexpr int kInsuranceShieldMs = 3000;

    // Shows the animated insurance shield of the event's seat for 3000 ms
    // in place of its still shield; nothing when the skin has none.
    void startSeatInsuranceShieldAnimation(const Poker::CAnimationEvent& event);
    std::size_t runningShieldCount() const { return m_shieldQueue.size(); }

public slots:
    // Ends the oldest running shield: the still shield comes back.
    void onSeatInsuranceShieldTimerFinished();

protected:
    // Event 39 (a claim paid): a redraw, then the animated shield.
    void handleAnimationEvent(const Poker::CAnimationEvent& event) override;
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
    // The side pots composed into one picture at the first pot place.
    void updateMultiPot(const std::vector<std::int64_t>& pots);

    CTableGraphicsData& m_pokerGraphics;
    // Seats whose animated shield shows, oldest first.
    std::deque<std::uint64_t> m_shieldQueue;
};

}  // namespace gui
}  // namespace Poker
