#pragma once

// The table scene of poker tables: the base scene plus the pot chips of the
// side pots and the dealing speed of classic Chinese poker.

#include <deque>
#include <map>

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

    // --- Chinese poker -------------------------------------------------------------
    // The client's own rows: its arrangement while it places its cards,
    // else the rows the server holds.
    void updateClientChineseCards();
    // The cards still left in the deck, at open-face tables.
    void updateChineseLeavedCards();
    // The discarded cards of every seat.
    void updateChineseDiscardedCards();
    // The client places its cards now: not a replay, its arrangement may be
    // changed and its seat acts.
    bool isClientArrangingChinese() const;
    // Head-to-head templates: "%1" and "%2" replaced, anything else copied.
    static tvl::base::CStringUtf8 fillResultTemplate(const tvl::base::CStringUtf8& pattern,
                                                     const tvl::base::CStringUtf8& first,
                                                     const tvl::base::CStringUtf8& second);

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

    // Chinese games draw rows; a seat out of the hand loses them.
    void updateSeatCards(std::uint64_t seat, bool animate) override;
    // The base's texts, then the units text of a Chinese seat.
    void updatePlayerTexts(std::uint64_t seat, bool withTooltip) override;
    // The base's seat, then its head-to-head results at Chinese tables.
    void updateSeatAll(std::uint64_t seat, bool withTooltip) override;

private:
    // The side pots composed into one picture at the first pot place.
    void updateMultiPot(const std::vector<std::int64_t>& pots);

    // --- Chinese poker (rows, units, unplaced and discarded cards) -------------------
    void updateSeatChineseCards(std::uint64_t seat, const CCardsSet& cards);
    // Each returns the next free index of the seat's "playersMixedCards".
    std::size_t drawChineseRows(std::uint64_t seat, const CCardsSet& cards);
    std::size_t drawClientUnplacedCards(const CCards& cards, std::size_t firstIndex);
    std::size_t drawSeatUnplacedCards(std::uint64_t seat, const CCards& cards, const scl::CPosition& position,
                                      std::size_t firstIndex);
    void drawChineseUnits(std::uint64_t seat, bool own);
    void drawUnitsBadge(CTableQuickSceneItemGroup& group, const ChineseHandPointsDesc& badge,
                        const scl::CPosition& position, const tvl::base::CStringUtf8& text,
                        const tvl::base::CStringUtf8& imagesName, const tvl::base::CStringUtf8& textsName,
                        std::int32_t index);
    void removeChineseSeatItems(std::uint64_t seat);
    void updateSeatChineseGrid(bool own, std::uint64_t seat, const SeatLayout& layout);
    void updateSeatChineseUnitsText(std::uint64_t seat);
    void updateSeatChineseP2PResults(std::uint64_t seat);
    // A face by card code from the own or the other seats' matrix; -1 the back.
    const scl::CImage& chineseCardImage(int card, bool own) const;
    // The card with the undistributed-card mark centred over it (kept).
    const scl::CImage& selectorMarkedImage(const scl::CImage& card);

    CTableGraphicsData& m_pokerGraphics;
    // Seats whose animated shield shows, oldest first.
    std::deque<std::uint64_t> m_shieldQueue;
    std::map<qint64, scl::CImage> m_selectorMarkedImages;
};

}  // namespace gui
}  // namespace Poker
