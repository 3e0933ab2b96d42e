#pragma once

// The graphics data of a rummy table window: the table base plus the places
// and pictures of the rummy table (expanded cards, wild joker, decks and
// slots with their frames and labels, the joker card) and the hints of a
// practice table.

#include "gui/table/scene/TableGraphicsDataBase.h"

namespace Poker {
namespace gui {

class CTableGraphicsDataRummy : public CTableGraphicsDataBase {
public:
    CTableGraphicsDataRummy(const ITableGraphicsHelper& dataHelper, std::uint8_t helperMode);
    ~CTableGraphicsDataRummy() override;

    scl::CPosition m_cardsExpandPos;
    scl::CPosition m_wildJokerPos;
    scl::CPosition m_closedDeckPos;
    scl::CImageWithPoint m_finishSlot;
    scl::CImageWithPoint m_openedDeck;
    scl::CImage m_newGroupSlot;
    scl::CGraphicsText m_finishSlotLabel;
    scl::CGraphicsText m_newGroupSlotLabel;
    scl::CGraphicsText m_openedDeckLabel;
    scl::CImageWithPoint m_closedDeckFrame;
    scl::CImageWithPoint m_openedDeckFrame;
    scl::CImageWithPoint m_finishSlotFrame;
    scl::CImage m_jokerCard;
    scl::CImage m_jokerMask;

    // Practice tables: the backgrounds and hint texts of the joker, the two
    // decks and the finish slot, and how a valid and an invalid group of
    // cards are marked.
    scl::CImageWithPoint m_practiceJokerBg;
    scl::CImageWithPoint m_practiceClosedDeckBg;
    scl::CImageWithPoint m_practiceOpenedDeckBg;
    scl::CImageWithPoint m_practiceFinishSlotBg;
    scl::CImage m_validGroupImage;
    scl::CImage m_invalidGroupImage;
    scl::CGraphicsText m_practiceJokerText;
    scl::CGraphicsText m_practiceClosedDeckText;
    scl::CGraphicsText m_practiceOpenedDeckText;
    scl::CGraphicsText m_practiceFinishSlotText;
    // Their texts are set by the scene on copies, per group.
    scl::CGraphicsText m_validGroupText;
    scl::CGraphicsText m_invalidGroupText;
    scl::CPosition m_validGroupPos;
    scl::CPosition m_invalidGroupPos;
};

}  // namespace gui
}  // namespace Poker
