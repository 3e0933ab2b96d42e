#pragma once

// The graphics data of a rummy table window. Besides the rummy pictures of
// the table skin (decks, finish slot, new-group slot, practice hints) it keeps
// the client's own hand as an ordered list of card groups that the player
// edits before declaring: merged with the server's card list, selected,
// sorted, grouped, moved, judged and laid out for drawing and dragging.
//
// Invariants kept by every edit: the cards of a group are contiguous and the
// groups follow each other in order, the group sizes add up to the number of
// cards, and after an edit no group is empty. GUI thread only.

#include <cstdint>
#include <set>
#include <vector>

#include "gui/table/scene/TableGraphicsDataBase.h"
#include "scl/base/sclimage.h"
#include "scl/base/sclimagewithpoint.h"
#include "scl/base/sclposition.h"
#include "scl/ui/sclgraphicstext.h"

namespace Poker {
namespace gui {

// What a rummy table adds to the questions the graphics data asks its table.
class IRummyTableGraphicsHelper : public ITableGraphicsHelper {
public:
    // The card naming the wild rank of the running hand, -1 while unknown.
    // The table's helper raises std::bad_cast when its drawing state is not
    // a rummy state.
    virtual std::int32_t wildJoker() const = 0;
    // Cards dealt to each player at the start of a hand.
    virtual std::uint32_t dealtCardsCount() const { return 13; }
};

class CTableGraphicsDataRummy : public CTableGraphicsDataBase {
public:
    static constexpr std::uint64_t kNone = static_cast<std::uint64_t>(-1);
    // The player builds at most this many groups; sorting makes at most 5.
    static constexpr std::size_t kMaxGroups = 6;

    // One card of the client's hand.
    struct CClientCard {
        // Index of the card in the server's list of the client's hand: the
        // list the moves' card indexes refer to.
        std::uint64_t serverIndex = kNone;
        std::int32_t card = -1;
        std::uint64_t groupIndex = kNone;
        bool selected = false;
        // Filled by layoutClientCards; zero until the hand is laid out.
        scl::CPosition position;
    };

    // Validity of a group, as getGroupsValidity reports it.
    enum EGroupValidity : std::uint32_t {
        kInvalidGroup = 0,
        kPureSequence = 1,
        kImpureSequence = 2,
        kSetGroup = 3,
    };

    CTableGraphicsDataRummy(const IRummyTableGraphicsHelper& dataHelper, std::uint8_t helperMode);
    ~CTableGraphicsDataRummy() override;

    const IRummyTableGraphicsHelper& getGameDataHelper() const { return m_rummyHelper; }

    // --- overrides of the base -----------------------------------------------
    // Carries the arrangement over when the window re-creates its graphics.
    void copyStateFrom(const CTableGraphicsDataBase& other) override;
    bool hasSelectedCards() const override;
    std::uint64_t selectedCardsCount() const override;
    void clearSelectedCards(std::int32_t draggedCard, const scl::CPoint& dragStart) override;
    using CTableGraphicsDataBase::clearSelectedCards;
    // A printed joker (52..55) shows the skin's joker face.
    const scl::CImage& cardImage(std::int32_t card) const override;
    void cancelDrag() override { endCardDrag(); }
    void dropDraggedCard(const scl::CPoint& point) override { dropCard(point); }
    void sortHandCards() override { sortCards(); }

    // --- editing the hand ------------------------------------------------------
    // Merges the server's card list of the client's hand into the arrangement;
    // a list that carries group sizes replaces the arrangement.
    void updateClientCards(const CCardsSet& cards);
    void clearClientCards();
    bool isCardSelected(std::uint64_t index) const;
    void selectCard(std::uint64_t index);
    // Returns whether the card was selected.
    bool deselectCard(std::uint64_t index);
    // While a drag runs, only the dragged card's server index.
    std::set<std::uint64_t> getSelectedServerIndexes() const;
    std::set<std::uint64_t> getSelectedGroups() const;
    std::vector<CClientCard> takeSelectedCards(bool removeEmptied);
    void removeSelectedCards();
    // Takes a discarded card out of the hand at once; the next game states
    // still list it until the server applies the move, so it is remembered.
    void removeCardByServerIndex(std::uint64_t serverIndex);
    void removeEmptyGroups();
    // One group per suit present, then one for printed jokers.
    void sortCards();
    void groupSelectedCards();
    void moveSelectedCardsToGroup(std::uint64_t group);
    // Server indexes in display order, -1 between groups.
    std::vector<std::int64_t> getGroupedServerIndexes() const;
    // Rebuilds the arrangement from a stored card-index list (-1 ends a group).
    void applyStoredCardIndexes(const std::vector<std::int32_t>& indexes);

    std::uint64_t getGroupsCount() const { return m_groupSizes.size(); }
    bool hasSeveralGroups() const { return m_groupSizes.size() >= 2; }
    bool canAddGroup() const { return m_groupSizes.size() < kMaxGroups; }
    scl::CPosition getGroupRect(std::uint64_t group) const;
    std::vector<std::uint32_t> getGroupsValidity() const;
    static tvl::base::CStringUtf8 getGroupValidityText(const CSkinLSBase& texts, std::uint32_t kind);
    // Points of the groups that do not count as melded, at most 80; 0 when
    // the client has no seat.
    std::int32_t getClientHandPoints() const;
    // "2c;3c;4d; " for the groups 2c 3c and 4d.
    tvl::base::CStringUtf8 cardsToString() const;

    const std::vector<CClientCard>& clientCards() const { return m_clientCards; }
    const std::vector<std::uint64_t>& groupSizes() const { return m_groupSizes; }
    const CClientCard& discardedCard() const { return m_discardedCard; }
    bool discardedWhileDragging() const { return m_discardedWhileDragging; }
    std::uint64_t draggedCardIndex() const { return m_draggedCardIndex; }
    const scl::CPosition& newGroupArea() const { return m_newGroupArea; }

    // --- layout, hit tests and dragging ------------------------------------------
    // Places every card of the hand and the new-group drop area.
    void layoutClientCards();
    // The topmost card under the point.
    bool hitTestClientCard(const scl::CPoint& point, std::uint64_t& index, scl::CPosition* position = nullptr) const;
    // Where a card let go at the point would be inserted, and into which group.
    bool findDropPosition(const scl::CPoint& point, std::uint64_t& index, std::uint64_t& group) const;
    bool isInClosedDeck(const scl::CPoint& point) const;
    bool isInOpenedDeck(const scl::CPoint& point) const;
    bool isInFinishSlot(const scl::CPoint& point) const;
    bool isInNewGroupArea(const scl::CPoint& point) const;
    void startClientCardDrag(std::uint64_t index, const scl::CPoint& grabPoint);
    // The dragged card's new index, kNone when nothing moved.
    std::uint64_t moveDraggedCard(std::uint64_t index, std::uint64_t group);
    std::uint64_t dragCardTo(const scl::CPoint& point);
    void moveDraggedCardBefore(std::uint64_t index);
    void moveDraggedCardToNewGroup();
    // Ends a drag at the point: a new group on the new-group area, the
    // arrangement of the drag's start when let go outside the hand.
    void dropCard(const scl::CPoint& point);
    void endCardDrag();
    bool isDragging() const { return m_draggedCard != -1; }

    // --- skin items ------------------------------------------------------------------
    scl::CPosition m_wildJokerPos;
    scl::CPosition m_closedDeckPos;
    scl::CPosition m_cardsExpandPos;
    scl::CPosition m_validGroupPos;
    scl::CPosition m_invalidGroupPos;
    scl::CImageWithPoint m_finishSlot;
    scl::CImageWithPoint m_openedDeck;
    scl::CImage m_newGroupSlotImage;
    scl::CImage m_jokerCardImage;
    scl::CImage m_jokerMaskImage;
    scl::CGraphicsText m_openedDeckLabel;
    scl::CGraphicsText m_finishSlotLabel;
    scl::CGraphicsText m_newGroupSlotLabel;
    scl::CGraphicsText m_practiceJokerText;
    scl::CGraphicsText m_practiceClosedDeckText;
    scl::CGraphicsText m_practiceOpenedDeckText;
    scl::CGraphicsText m_practiceFinishSlotText;
    scl::CGraphicsText m_validGroupText;
    scl::CGraphicsText m_invalidGroupText;
    scl::CImageWithPoint m_practiceJokerBg;
    scl::CImageWithPoint m_practiceClosedDeckBg;
    scl::CImageWithPoint m_practiceOpenedDeckBg;
    scl::CImageWithPoint m_practiceFinishSlotBg;
    scl::CImage m_validGroupImage;
    scl::CImage m_invalidGroupImage;
    scl::CImageWithPoint m_closedDeckFrame;
    scl::CImageWithPoint m_openedDeckFrame;
    scl::CImageWithPoint m_finishSlotFrame;

private:
    // Takes the card at index out of the hand, shrinking its group.
    CClientCard eraseCard(std::size_t index);
    // Moves the dragged card to index t of group g (both valid).
    std::uint64_t placeDraggedCard(std::uint64_t t, std::uint64_t g);

    const IRummyTableGraphicsHelper& m_rummyHelper;
    std::vector<CClientCard> m_clientCards;
    std::vector<std::uint64_t> m_groupSizes;
    CClientCard m_discardedCard;
    bool m_discardedWhileDragging = false;
    scl::CPosition m_newGroupArea;
    std::uint64_t m_draggedCardIndex = kNone;
    std::vector<CClientCard> m_dragStartCards;
    std::vector<std::uint64_t> m_dragStartGroupSizes;
    std::uint64_t m_dragStartCardIndex = kNone;
    std::uint64_t m_dragStartGroupIndex = kNone;
};

}  // namespace gui
}  // namespace Poker
