#pragma once

// The table scene of rummy tables (points, deals and pool rummy): the base
// scene plus the client's own hand laid out in card groups (with a validity
// label under each group at practice tables), the card the client drags and
// the new-group slot it may go to, the closed and the opened deck, the
// finish slot and the wild joker with their labels, blinking frames where
// the client may act, practice hints and the seats' scores; and the rummy
// animations: dealing, drawing from either deck, discarding, finishing and
// the wild joker turning over. The hand and its drag live in the rummy
// graphics data. GUI thread only.

#include <map>
#include <optional>

#include "gui/table/scene/TableGraphicsDataRummy.h"
#include "gui/table/scene/TableQuickSceneBase.h"

namespace Poker {
class CRummyClientGameState;

namespace gui {

class CTableQuickSceneRummy : public CTableQuickSceneBase {
    Q_OBJECT

public:
    // Bits of the table record's option byte.
    static constexpr std::uint32_t kPracticeTable = 0x10;
    static constexpr std::uint32_t kMarkWildJokers = 0x04;
    // Base durations in milliseconds (scaled by the duration factor but the
    // frames' blinking, which runs for ever).
    static constexpr std::int32_t kDealMs = 1000;
    static constexpr std::int32_t kWildJokerTurnMs = 500;
    static constexpr std::int32_t kFrameBlinkMs = 1500;
    // Opacities of the dragged card: its place in the hand, the copy that
    // follows the cursor.
    static constexpr std::uint8_t kDraggedInHandOpacity = 144;
    static constexpr std::uint8_t kDraggedCopyOpacity = 160;

    CTableQuickSceneRummy(ITableQuickSceneHost& host, CTableGraphicsDataRummy& graphics);
    ~CTableQuickSceneRummy() override;

    // Set when the deal of a new hand has been animated: the hand then shows
    // while the table still deals.
    bool dealFinished() const { return m_dealFinished; }
    // The card's picture; at tables that mark wild jokers a wild joker
    // carries the joker mask (kept per picture).
    const scl::CImage& getRummyCardImage(int card);

public slots:
    // The end of a deal shows the hand at once.
    void finishAnimationGroup() override;

protected:
    void updatePlayerTexts(std::uint64_t seat, bool withTooltip) override;
    // Suppressed while the hand is over or the deal is animated; the
    // client's seat shows its hand instead.
    void updateSeatCards(std::uint64_t seat, bool animate) override;
    void updateMixedCards(std::uint64_t seat, const CCardsSet& cards) override;
    void handleAnimationEvent(const Poker::CAnimationEvent& event) override;
    void updateTableItems() override;
    void updateSeat(bool ownSeat, std::uint64_t seat, const CSeatGraphicsData& seatGraphics,
                    const SeatLayout& layout, const PlayerSeatDesc& desc,
                    const PlayerSeatDesc::Appearance& variant) override;

private:
    // The rummy state drawn (std::bad_cast for another kind of state).
    const Poker::CRummyClientGameState& rummyState() const;
    bool isPractice() const { return (m_host.tableOptions() & kPracticeTable) != 0; }
    std::int32_t scaled(std::int32_t base) const;

    void updateDraggedCard();
    void updateClientHand();
    void drawClientHand();
    void updateGroupsValidity();
    void updateDecks();
    void updateFrame(const char* name, const scl::CImageWithPoint& frame, bool shown);
    void updatePracticeHints();

    // The animations of the rummy events.
    void animateDeal();
    void animateDraw(const Poker::CAnimationEvent& event);
    void animateFromOpenDeck(const Poker::CAnimationEvent& event);
    void animateToPile(const Poker::CAnimationEvent& event, const char* name, const scl::CPoint& end);
    void animateWildJokerTurn();
    // Where a card drawn by a seat lands.
    scl::CPoint drawTarget(std::uint64_t seat) const;
    scl::CPoint closedDeckPoint(const scl::CImage& card) const;

    CTableGraphicsDataRummy& m_rummyGraphics;
    bool m_dealFinished = false;
    // Where the cursor was when the hand last made room for the dragged card:
    // a redraw with the cursor still there leaves the hand as it is, as the
    // room just made moves the cards under a cursor that has not moved.
    std::optional<scl::CPoint> m_lastDragPoint;
    std::map<qint64, scl::CImage> m_maskedJokers;
};

}  // namespace gui
}  // namespace Poker
