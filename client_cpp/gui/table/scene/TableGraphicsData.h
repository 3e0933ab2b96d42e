#pragma once

// The graphics data of a poker table window: the table base plus side-pot
// piles and the client's open-face Chinese poker arrangement (three rows and
// the hand of cards not yet placed).

#include <array>
#include <unordered_map>
#include <cstdint>
#include <vector>

#include "gui/table/scene/TableGraphicsDataBase.h"

namespace Poker {
namespace gui {

// One points display of an open-face Chinese seat (hand, bonus or extra
// points, positive or negative): its background, font and place.
struct ChineseHandPointsDesc {
    scl::CImage image;
    scl::CFont font;
    scl::CPosition position;
};

// The points labels of a Chinese seat for one player template.
struct ChineseSeatDesc {
    enum EHandPoints : std::size_t {
        kPositiveHand,
        kNegativeHand,
        kPositiveBonus,
        kNegativeBonus,
        kPositiveExtra,
        kNegativeExtra,
        kHandPointsCount
    };
    // Its colour is the one of zero points.
    scl::CFont pointsFont;
    std::uint32_t positivePointsColor = 0xFF00FF00;
    std::uint32_t negativePointsColor = 0xFF0000FF;
    std::array<ChineseHandPointsDesc, kHandPointsCount> handPoints;

    // The colour of a points text showing `points`.
    std::uint32_t pointsColor(std::int64_t points) const;
};

// The Chinese points labels of a player template: for other players' seats
// and for the client's own seat.
struct PlayerChineseSeatDesc {
    ChineseSeatDesc other;
    ChineseSeatDesc own;
};

class CTableGraphicsData : public CTableGraphicsDataBase {
public:
    static constexpr std::array<std::size_t, 3> kRowCapacity{{3, 5, 5}};
    static constexpr std::size_t kChineseCardsPerPlayer = 13;

    CTableGraphicsData(const ITableGraphicsHelper& dataHelper, std::uint8_t helperMode);
    ~CTableGraphicsData() override;

    void copyStateFrom(const CTableGraphicsDataBase& other) override;
    bool selectCardAt(const scl::CPoint& point, std::uint64_t maxCount) override;
    void dropDraggedCard(const scl::CPoint& point) override;
    void sortHandCards() override;
    void updateSidePots(bool force) override;

    void setChineseLeavedCardsDisplayOption(std::uint32_t option) { m_chineseLeavedCardsDisplayOption = option; }
    // Whether the table's current game is of the Chinese family, as the
    // window found it at its last skin load: the rows take the client's
    // cards only then.
    void setChineseGame(bool chinese) { m_chineseGame = chinese; }
    bool isChineseGame() const { return m_chineseGame; }
    // The Chinese labels of a player template; an unknown id gets the labels
    // of the lowest id. Needs the player templates loaded.
    const PlayerChineseSeatDesc& playerChineseSeatDesc(std::int32_t id) const;
    PlayerChineseSeatDesc& playerChineseSeatDesc(std::int32_t id);
    // Shown only when the skin places a table insurance text.
    void setTableInsuranceText(const CStringUtf8& text);
    // Marks the table insurance text as not placed by the skin (a fixed
    // negative size that no measuring replaces), before a skin is read.
    void resetTableInsuranceText();
    // Per-seat Chinese points; a seat out of range throws std::out_of_range.
    void setSeatPointsText(std::size_t seat, const CStringUtf8& text) { setSeatText(kPointsText, seat, text); }
    void setSeatPointsColor(std::size_t seat, std::uint32_t colour) { setSeatTextColor(kPointsText, seat, colour); }

    // Whether the card belongs to the best high hand (or, in a high-low
    // split game, the best qualifying low hand) that the seat's known cards
    // make with the board under the rules of the table's game type; seat
    // kNoSeat asks about every seat. At a run-it-twice table of a board
    // game with pot type 'U' or 'P' the hands made with the second run's
    // board count too. A face-down card, a seat without known cards and a
    // game without poker hands never match.
    bool isWinningCombinationCard(int card, std::uint32_t seat) const;

    // Side pots in pot order; a pile whose amount is unchanged is kept.
    void setSidePots(const std::vector<std::int64_t>& pots) { m_sidePots = pots; }

    // --- Chinese poker rows -------------------------------------------------------
    const std::array<CCards, 3>& chineseRows() const { return m_chineseRows; }
    const CCards& undistributedCards() const { return m_undistributedCards; }
    bool placeCardInRow(int card, std::size_t row);
    void placeCardInFreeRow(int card);
    void moveCardToHand(int card);
    void clearChineseRows();
    bool setChineseRowsFromCardsSet(const CCardsSet& cards);
    bool syncChineseRowsFromGameState();
    CCardsSet getChineseRowsCards() const;
    std::vector<std::int64_t> getChineseMoveIndexes() const;
    void setKeepHandSlots(bool keep);
    bool keepHandSlots() const { return m_keepHandSlots; }
    std::size_t placedCardsCount() const;
    // Whether the server holds the card in one of the client's rows already.
    bool isCardConfirmedInRows(int card) const;
    bool rowHasUnconfirmedCards(std::size_t row) const;
    void takeBackUnconfirmedCards(std::size_t row);
    // The row card under the point and its rectangle; -1 none.
    int placedCardAt(const scl::CPoint& point, scl::CPosition* rect = nullptr) const;
    bool hasUndistributedCards() const { return !m_undistributedCards.empty(); }
    // The cards of the three rows and the undistributed ones.
    std::size_t getChineseRowsCardsCount() const { return placedCardsCount() + m_undistributedCards.size(); }
    bool isCardInRows(int card) const;
    // The cards seen in the game so far (the board's, then every seat's),
    // for the deck display; a new game id starts the list anew. True when
    // cards were added.
    bool updateSeenCards(std::uint32_t gameId);
    // Empties the list; true when it held cards.
    bool clearSeenCards();
    bool isCardSeen(int card) const;
    const CCards& seenCards() const { return m_seenCards; }
    // By suit ascending, within a suit by rank (highest first when
    // `descending`), and by card code.
    static void sortCardsBySuit(CCards& cards, bool descending);
    static void sortCards(CCards& cards, bool descending);
    // Row 0-2 under the point, -1 none.
    std::int32_t rowAtPoint(const scl::CPoint& point) const;
    // The undistributed card under the point and its rectangle; -1 none.
    int undistributedCardAt(const scl::CPoint& point, scl::CPosition* rect = nullptr) const;
    // The rectangles of the hand's slots, in slot order, as the scene draws them.
    std::vector<scl::CPosition> handSlotRects() const;
    const CCards& handSlotCards() const { return handSlotList(); }

    std::uint32_t m_chineseLeavedCardsDisplayOption = 0;
    bool m_chineseGame = false;
    scl::CPosition m_chineseCardsExpandPos;
    scl::CPosition m_chineseDiscardCardsPos;
    std::int32_t m_chineseCardsExpandMaxWidth = 0;
    scl::CFont m_chineseCombTextFont;
    scl::CFont m_chineseP2pResultTextFont;
    scl::CFont m_chineseWonResultTextFont;
    scl::CFont m_chineseLostResultTextFont;
    scl::CPosition m_chineseLeavedCardsPos;
    scl::CPosition m_chineseLeavedCardsBackgroundMatrixPos;
    scl::CImageWithPoint m_chineseLeavedCardsBackground;
    scl::CImageWithPoint m_chineseLeavedCardsSuitBackground;
    scl::CImageMatrix m_chineseLeavedCards;
    scl::CImageMatrix m_chineseLeavedCardsBackgroundMatrix;
    // The deck display is left out at four-seat tables.
    bool m_chineseLeavedCardsHideOnFourSeats = true;
    // The row grids under the Chinese cards: of another seat, of the client's
    // seat on its turn and otherwise; the same three for game type 76.
    scl::CImage m_opponentGrid;
    scl::CImage m_ownGrid;
    scl::CImage m_ownGridInactive;
    scl::CImage m_opponentGrid27;
    scl::CImage m_ownGrid27;
    scl::CImage m_ownGridInactive27;
    // Backgrounds of a row's combination name, another seat's and the client's.
    scl::CImage m_combinationImage;
    scl::CImage m_ownCombinationImage;
    // The results panel for one, two and three opponents, and its margin.
    std::array<scl::CImage, 3> m_chineseResultsImages;
    scl::CSize m_chineseResultsMargin;
    scl::CImageWithPoint m_insuranceBackground;
    scl::CGraphicsText m_insuranceLabel;
    scl::CGraphicsText m_insuranceValue;
    scl::CGraphicsText m_tableInsuranceText;
    std::unordered_map<std::int32_t, PlayerChineseSeatDesc> m_playerChineseSeats;

private:
    const CCards& handSlotList() const { return m_keepHandSlots ? m_handSlots : m_undistributedCards; }
    static void sortByCodeDescending(CCards& cards);
    bool isSeatCombinationCard(int card, std::uint32_t seat) const;
    // Whether the card is in the seat's best high hand (or its complete low
    // hand when `low`) made with the given board.
    bool isCardInSeatHand(int card, const CCards& own, const CCards& board, bool low) const;

    std::vector<std::int64_t> m_sidePots;
    std::array<CCards, 3> m_chineseRows;
    CCards m_undistributedCards;
    CCards m_handSlots;
    bool m_keepHandSlots = false;
    CCards m_seenCards;
    std::uint32_t m_seenCardsGameId = 0;
};

}  // namespace gui
}  // namespace Poker
