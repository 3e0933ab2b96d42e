#pragma once

// The table graphics data of one table window: every picture, text and place
// the table scene draws, read once per load from the table skin's graphics
// section, and the small view state the table windows change (seat rotation,
// selected and turned-down cards, seat texts and colours, chip piles).
// The object is itself the window's background picture. GUI thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "common/game/CardsSet.h"
#include "gui/guiplayerrating.h"
#include "gui/table/scene/ChipGraphicsData.h"
#include "gui/table/scene/SeatGraphicsData.h"
#include "gui/table/scene/TableGraphicsHelper.h"
#include "gui/table/scene/TimeBar.h"
#include "gui/table/TableSceneInterfaces.h"
#include "scl/base/sclfont.h"
#include "scl/base/sclimage.h"
#include "scl/base/sclimagematrix.h"
#include "scl/base/sclimagewithpoint.h"
#include "scl/base/sclposition.h"
#include "scl/ui/sclgraphicstext.h"
#include "tvl/Core/StringUtf8.h"
#include "utils/SkinIconsTable.h"

namespace Poker {
class CClientGameStateBase;

namespace gui {

class CSkinLSBase;

// One text of a seat with its colour and, for action texts, its action code.
struct CSeatText {
    tvl::base::CStringUtf8 text;
    std::uint32_t colour = 0;
    std::uint32_t code = 0;
};

// One player look (template) of the players section, kept by its id. Each
// look holds one appearance for other players' seats and one for the
// client's own seat.
struct PlayerSeatDesc {
    // The state pictures of one appearance.
    enum EPicture : std::size_t {
        kFolded,
        kFoldedAvatarBg,
        kDisconnected,
        kDisconnectedAvatarBg,
        kAbsent,
        kAbsentAvatarBg,
        kAvatarMask,
        kTurnMark,
        kActive,
        kActiveAvatarBg,
        kActiveHighlighted,
        kActiveHighlightedAvatarBg,
        kFrameDefault,
        kFrameHighlighted,
        kPictureCount
    };
    // The pictures of the look as a whole.
    enum ETemplatePicture : std::size_t {
        kEmptySeat,
        kEmptySeatAlt,
        kEmptySeatAvatarBg,
        kEmptySeatAvatarBgAlt,
        kFrameColored,
        kFrameShadow,
        kTemplatePictureCount
    };
    // The seat texts of one appearance; each seat layout holds their places
    // in the same order (SeatLayout::textPositions).
    enum EText : std::size_t {
        kNickText,
        kMoneyText,
        kStackInBlindsText,
        kActionText,
        kPersistentActionText,
        kSittingOutText,
        kTextCount
    };

    // The bars drawn at a seat: the strength of the player's combination
    // (plain and winning, for one, two and four combinations), the rummy
    // units and the chance to win.
    enum EBar : std::size_t {
        kCombinationOneBar,
        kCombinationTwoBar,
        kCombinationFourBar,
        kWinCombinationOneBar,
        kWinCombinationTwoBar,
        kWinCombinationFourBar,
        kRummyUnitsBar,
        kWinChanceBar,
        kBarCount
    };

    struct Appearance {
        std::array<scl::CImage, kPictureCount> pictures;
        std::array<scl::CFont, kTextCount> fonts;
        // The places as the skin gives them, relative to the seat's box.
        std::array<scl::CPosition, kTextCount> textPositions;
        std::array<bool, kTextCount> capitalize{};
        // The nick's font shrinks to fit its place.
        bool adjustNickFont = false;
        // Badge pictures (null for the text badges) and fonts of the text badges.
        std::array<scl::CImage, kSeatBadgeCount> badgePictures;
        std::array<scl::CFont, kSeatBadgeCount> badgeFonts;
        // Behind the stack-in-blinds text.
        scl::CImage stackBackground;
        // Shown while the insurance shield appears.
        scl::CImage insuranceShieldAnimation;
        // The player's rating pictures, and the level pictures by level code.
        CPlayerRating ratings;
        utils::TSkinIconsTable levelPictures;
        // Bar pictures and the fonts of the texts on them; all but the win
        // chance bar are the same for both appearances.
        std::array<scl::CImage, kBarCount> bars;
        std::array<scl::CFont, kBarCount> barFonts;
        // The texts drawn on a seat whose player lost the connection or is away.
        scl::CGraphicsText disconnectedSeatText;
        scl::CGraphicsText absentSeatText;
        bool topOnSeat = false;
        // The seats' turn time bars: their kind (0 a straight bar, 1 a round
        // one), whether they are drawn above the seat, and what the seats of
        // the look share: the background, the bar pictures (those shown
        // while the player is disconnected apart), the time's font and the
        // plate behind the time.
        std::uint32_t timeBarKind = 0;
        bool timeBarTopOnSeat = true;
        scl::CImage timeBarBackground;
        scl::CImageMatrix timeBarImages;
        scl::CImageMatrix disconnectedTimeBarImages;
        scl::CFont timeBarFont;
        scl::CImage timeBarTextBackground;
    };

    std::int32_t id = 0;
    std::array<scl::CImage, kTemplatePictureCount> pictures;
    bool drawAtSeatPosition = true;
    bool altDrawAtSeatPosition = true;
    // The text on an empty seat and its alternative, with their capitalise
    // flags (their draw-at-seat-position flags are the two above).
    scl::CGraphicsText emptySeatText;
    scl::CGraphicsText emptySeatTextAlt;
    bool emptySeatCapitalize = false;
    bool emptySeatAltCapitalize = false;
    // The players' chat popups: their font, whether it shrinks to fit, and
    // their pictures.
    scl::CFont chatPopupFont;
    bool chatAdjustFont = false;
    std::vector<scl::CImage> chatPopupImages;
    // The statistics of the look's seats are drawn in reverse order.
    bool statisticsReversed = false;
    // "bar" or "round": the kind of the seats' time bars, empty for none.
    tvl::base::CStringUtf8 timeBarType;
    Appearance other;
    Appearance own;

    const Appearance& appearance(bool ownSeat) const { return ownSeat ? own : other; }
};

class CTableGraphicsDataBase : public scl::CImage, public ITableGraphics {
public:
    using CStringUtf8 = tvl::base::CStringUtf8;

    // The texts of the table, in the order the loader reads them.
    enum ETableText : std::size_t {
        kTableInfo,
        kTournamentInfo,
        kPotLabel,
        kPotValue,
        kRakeLabel,
        kRakeValue,
        kTableMessage,
        kGameType,
        kTournamentGameType,
        kTableName,
        kClubName,
        kStakes,
        kPlacePlayer,
        kPlayersAndPrizes,
        kRestriction,
        kTableTextCount
    };
    // The opacities of seats in their states, in the order of the skin's
    // "opacity" attributes.
    enum EOpacity : std::size_t {
        kFoldedOpacity,
        kFoldedAvatarOpacity,
        kSittingOutOpacity,
        kSittingOutAvatarOpacity,
        kSittingOutAvatarShadowOpacity,
        kActionAvatarShadowOpacity,
        kDisconnectedOpacity,
        kDisconnectedAvatarOpacity,
        kEmptyTournamentOpacity,
        kOpacityCount
    };
    // The five kinds of chips, in the order of their creation infos.
    enum EChipKind : std::size_t { kBetChips, kAnteChips, kPotChips, kRakeChips, kWinChips, kChipKindCount };
    enum ESeatTextKind : std::size_t {
        kNameText,
        kCombinationText,
        kStackText,
        kPointsText,
        kActionText,
        kPersistentActionText,
        kStatusText,
        kStackInBlindsText,
        kBountyText,
        kTimerText,
        kChatText,
        kSeatTextKindCount
    };

    CTableGraphicsDataBase(const ITableGraphicsHelper& dataHelper, std::uint8_t helperMode);
    ~CTableGraphicsDataBase() override;
    CTableGraphicsDataBase(const CTableGraphicsDataBase&) = delete;
    CTableGraphicsDataBase& operator=(const CTableGraphicsDataBase&) = delete;

    const ITableGraphicsHelper& dataHelper() const { return m_dataHelper; }
    std::uint32_t maxPlayers() const { return m_maxPlayers; }
    std::uint8_t helperMode() const { return m_helperMode; }

    // --- what the table window asks of its graphics ---------------------------
    // Drawn-seat indexes of these calls are those of the layout; the flags
    // are what the scene reads back through isSeatHighlighted/showsTurnMark.
    std::size_t seatCount() const override { return m_maxPlayers; }
    std::uint32_t seatRotation() const override { return static_cast<std::uint32_t>(m_seatRotation); }
    void setSeatRotation(std::uint32_t rotation) override;
    std::int32_t clientSeatPosition() const override { return m_clientSeatSlot; }
    bool allowsAnimatedTurn() const override { return m_animateSeatShift; }
    void setDisplayBetAmounts(bool on) override;
    // Rebuilds every chip pile from the amounts of the last state taken.
    void refreshItems() override;
    // Takes the bets, antes and rakes of the state; unchanged piles stay.
    void refreshFromState(const Poker::CClientGameStateBase& state) override;
    void setSeatHighlighted(std::uint64_t drawnSeat, bool on) override;
    void setSeatMarked(std::uint64_t drawnSeat, bool on) override;
    void setSeatWinner(std::uint64_t drawnSeat) override;
    // The drawn seat last marked as the winner, negative for none.
    std::int64_t winnerSeat() const { return m_winnerSeat; }
    // The seat hit test: an occupied seat answers for its seat place, its
    // avatar and its face-down cards (the client's own variants at the
    // client's seat), an empty seat for its empty-seat picture (the variant
    // for a seated client while the client sits at the table).
    bool seatContains(std::uint64_t drawnSeat, const scl::CPoint& point, bool occupied, bool ownSeat,
                      bool clientSeated) const override;
    bool isTimeBarVisible() const override { return m_timeBarVisible; }
    void setTimeBarVisible(bool visible) override { m_timeBarVisible = visible; }
    void setGameStateFlags(std::uint32_t flags) override { m_gameStateFlags = flags; }
    std::uint32_t gameStateFlags() const override { return m_gameStateFlags; }

    // --- seat states the scene draws ---------------------------------------------
    // The acting seat, or at open-face Chinese poker while all seats arrange
    // together, every dealt seat that has not folded.
    bool isSeatActive(const Poker::CClientGameStateBase& state, std::uint64_t seat) const;
    // Whether the seat is drawn with its look's active highlighted pictures.
    bool isSeatHighlighted(const Poker::CClientGameStateBase& state, std::uint64_t seat) const;
    bool showsTurnMark(const Poker::CClientGameStateBase& state, std::uint64_t seat) const;
    // The all-in and no-cash texts of the skin, looked up in its texts.
    CStringUtf8 allInText(const CSkinLSBase& texts) const;
    CStringUtf8 noCashText(const CSkinLSBase& texts) const;
    void setSeatPopupImage(std::size_t seat, const scl::CImage& image) { m_seatPopupImages.at(seat) = image; }
    const scl::CImage& seatPopupImage(std::size_t seat) const { return m_seatPopupImages.at(seat); }
    void setDealerChatText(const CStringUtf8& text) { m_dealerChatText = text; }
    const CStringUtf8& dealerChatText() const { return m_dealerChatText; }

    // --- seat mapping -------------------------------------------------------
    std::int32_t mapSeatIndex(std::int32_t idx) const;
    std::int32_t unmapSeatIndex(std::int32_t idx) const;
    // The seat of the layout showing server seat `seat`.
    const CSeatGraphicsData& seatAt(std::int32_t serverSeat) const;

    virtual void copyStateFrom(const CTableGraphicsDataBase& other);

    // --- selection and turned-down cards -------------------------------------
    void setSelectedCards(const std::set<std::int32_t>& cards);
    const std::set<std::int32_t>& selectedCards() const { return m_selectedCards; }
    virtual bool hasSelectedCards() const;
    virtual std::uint64_t selectedCardsCount() const;
    virtual void clearSelectedCards(std::int32_t draggedCard, const scl::CPoint& dragStart);
    void clearSelectedCards() { clearSelectedCards(-1, scl::CPoint()); }
    virtual bool selectCardAt(const scl::CPoint& point, std::uint64_t maxCount);
    bool toggleTurnedDownCardAt(const scl::CPoint& point);
    bool isCardTurnedDown(std::int32_t card) const { return m_turnedDownCards.count(card) != 0; }
    bool removeTurnedDownCard(std::int32_t card) { return m_turnedDownCards.erase(card) != 0; }
    void clearTurnedDownCards() { m_turnedDownCards.clear(); }
    std::uint64_t turnedDownCardsCount() const { return m_turnedDownCards.size(); }
    void startDrag(std::int32_t cardIndex, const scl::CPoint& start);
    virtual void cancelDrag();
    virtual void dropDraggedCard(const scl::CPoint& point) {}
    virtual void sortHandCards() {}

    // --- card layout ------------------------------------------------------------
    // Switches the table window sets around a load: the stud-like games draw
    // their face-down cards where the shown ones go, and keep them in the
    // row of known cards.
    void setMarkCombination(bool on) { m_markCombination = on; }
    void setDivideHidden(bool on) { m_divideHidden = on; }
    void setStudCardsAtShownPos(bool on) { m_studCardsAtShownPos = on; }
    // The order of the client's hand: 0 as dealt, 1 by suit, 2 by rank.
    void setHandSortMode(std::uint32_t mode) { m_handSortMode = mode; }
    virtual CCardsSet ownCards() const;
    virtual const scl::CImage& cardImage(std::int32_t card) const;
    const scl::CImage& cardBack() const { return m_cardBack; }
    const scl::CImage& defaultPlayerSticker() const { return m_defaultPlayerSticker; }
    const scl::CImageMatrix& seatCardImages(bool own) const { return own ? m_ownSeatCards : m_seatCards; }
    scl::CSize cardSize(bool own) const;
    // Where card k of server seat `seat`'s face-up row lies; the zero
    // position when the seat holds fewer cards.
    scl::CPosition seatCardRect(std::int32_t seat, std::size_t k) const;
    // The width and height of a face-up row of `cards` at a server seat,
    // into `out`; half height unless the skin draws cards at full height.
    void seatCardsSize(const CCardsSet& cards, std::int32_t seat, scl::CPosition& out) const;
    // The picture of a face-down card at a seat: the table's card back when
    // hidden cards are drawn apart with the table's back, else the seat
    // set's last picture of its first row.
    const scl::CImage& hiddenCardImage() const;
    // Top-left of face-down card k of a seat.
    scl::CPoint seatCardPoint(std::int32_t seat, std::size_t k) const;
    // Where the next table (board) card lands, `extra` places further; a full
    // row of the game's table cards is centred on the cards point.
    scl::CPoint nextTableCardPoint(std::uint32_t extra, bool secondRun) const;

    // --- texts, colours and looks ------------------------------------------------
    const scl::CGraphicsText& tableText(ETableText which) const { return m_tableTexts[which]; }
    scl::CGraphicsText& tableText(ETableText which) { return m_tableTexts[which]; }
    void setTableInfoText(const CStringUtf8& text) { setPlacedText(kTableInfo, text); }
    void setTournamentInfoText(const CStringUtf8& text) { setPlacedText(kTournamentInfo, text); }
    void setTableNameText(const CStringUtf8& text) { setPlacedText(kTableName, text); }
    void setClubNameText(const CStringUtf8& text) { setPlacedText(kClubName, text); }
    void setStakesText(const CStringUtf8& text) { setPlacedText(kStakes, text); }
    void setPlacePlayerText(const CStringUtf8& text) { setPlacedText(kPlacePlayer, text); }
    void setPlayersAndPrizesText(const CStringUtf8& text) { setPlacedText(kPlayersAndPrizes, text); }
    void setRestrictionText(const CStringUtf8& text) { setPlacedText(kRestriction, text); }
    void setGameTypeText(const CStringUtf8& text);
    void setPotValue(std::int64_t amount);

    const CSeatText& seatText(ESeatTextKind kind, std::size_t seat) const { return m_seatTexts[kind].at(seat); }
    void setSeatText(ESeatTextKind kind, std::size_t seat, const CStringUtf8& text);
    void setSeatTextColor(ESeatTextKind kind, std::size_t seat, std::uint32_t colour);
    // Sets the action text; a non-empty one also empties the status text.
    void setSeatActionText(std::size_t seat, std::uint32_t code, const CStringUtf8& text);
    bool hasSeatStatusText(std::size_t seat) const { return !m_seatTexts[kStatusText].at(seat).text.empty(); }
    // The colour label of a server seat: the look's coloured frame tinted
    // with the colour (red in the lowest byte), its shadow over it; colour 0
    // gives the look's default frame.
    void setSeatColor(std::size_t seat, std::uint32_t colour);
    std::uint32_t seatColor(std::size_t seat) const { return m_seatColors.at(seat); }
    const scl::CImage& seatColorImage(std::size_t seat) const { return m_seatColorImages.at(seat); }

    const PlayerSeatDesc& playerSeatDesc(std::int32_t id) const;
    PlayerSeatDesc& playerSeatDesc(std::int32_t id);

    void setShowChipAmounts(bool show) { m_showChipAmounts = show; }
    void setCombinationBarsShown(bool shown);
    void clearCombinationWinners();
    void setCombinationBarsMode(std::int32_t mode) { m_combinationBarsMode = mode; }
    void setCombinationWinner(std::uint64_t seat, bool winner);
    bool isCombinationWinner(std::uint64_t seat) const { return m_combinationWinners.at(seat); }
    bool shouldMarkCombination() const;
    void setColoredFrameColor(std::uint32_t colour) { m_coloredFrameColor = colour; }

    // --- chips ---------------------------------------------------------------------
    void addPotPlace(const scl::CPosition& position, std::int32_t textPlacement);
    // Rebuilds the rake pile, the side pots and the bet and ante piles from
    // the game state's amounts (one bet and one ante per seat of the game
    // state); a pile whose amount is unchanged is kept unless `force` is set.
    // At games with ante piles an ante whose place the skin does not give is
    // drawn with the bet.
    void recreateChipsImages(std::int64_t rake, const std::vector<std::int64_t>& bets,
                             const std::vector<std::int64_t>& antes, bool force);
    void updateSeatChips(const std::vector<std::int64_t>& bets, const std::vector<std::int64_t>& antes, bool force);
    void updateRakePile(std::int64_t rake, bool force);
    static bool hasAntePiles(std::uint32_t gameType);
    virtual void updateSidePots(bool force) {}
    void deleteChipsImages();
    const CChipCreationInfo& chipCreationInfo(EChipKind kind) const { return m_chipCreationInfos[kind]; }
    CChipCreationInfo& chipCreationInfo(EChipKind kind) { return m_chipCreationInfos[kind]; }

    // --- members filled by the loader (public as the scene reads them) -------
    bool m_showChipAmounts = true;
    bool m_combinationBarsShown = false;
    std::int32_t m_combinationBarsMode = 0;
    std::vector<bool> m_combinationWinners;
    std::int32_t m_seatRotation = 0;
    bool m_animateSeatShift = false;
    std::int32_t m_clientSeatSlot = -1;
    bool m_highlightOwnTurn = true;
    bool m_turnTimerRunning = false;
    bool m_animateChipsWithAmounts = true;
    bool m_multiPot = false;
    // Card layout settings.
    bool m_markCombination = false;
    bool m_divideHidden = false;
    bool m_useTableHiddenCard = false;
    bool m_studCardsAtShownPos = false;
    std::int32_t m_downCardSpace = 8;
    std::int32_t m_tableCardSpace = 0;
    std::array<std::int32_t, 2> m_upCardSpace{{23, 23}};
    std::array<std::int32_t, 2> m_upCardSpaceV{{0, 0}};
    // How far a selected card is raised ("selected-cards-ledge").
    std::int32_t m_selectedCardRaise = 10;
    std::uint8_t m_combinationAlpha = 95;
    bool m_drawFullHeight = false;
    bool m_topOnSeat = false;
    bool m_shownTopOnSeat = false;
    std::int32_t m_tableCardSpaceV = 3;
    std::int32_t m_downCardSpaceV = 0;
    std::int32_t m_downCardAngleBetween = 0;
    std::int32_t m_cardsLedge = 10;
    std::int32_t m_winningCombinationCardsLedge = 0;
    // Other seats, own seat: the fan angle between neighbouring cards, the
    // most cards still drawn as a fan, and where the fan is aligned (0 left,
    // 1 centre, 2 right).
    std::array<std::int32_t, 2> m_upCardAngleBetween{{0, 0}};
    std::array<std::int32_t, 2> m_upCardsMaxForRotation{{2147483647, 2147483647}};
    std::array<std::int32_t, 2> m_cardsAngleAlignment{{1, 1}};
    std::int32_t m_draggedCard = -1;
    scl::CPoint m_dragStart;
    scl::CPoint m_widowPoint;
    scl::CPoint m_tableCardsPoint;
    scl::CPosition m_rakePos;
    std::int32_t m_rakeTextPlacement = 1;
    std::vector<scl::CPosition> m_potPositions;
    std::vector<std::int32_t> m_potTextPlacements;
    scl::CImageWithPoint m_tableBackground;
    scl::CImageWithPoint m_felt;
    scl::CImageWithPoint m_chairs;
    scl::CImageWithPoint m_tableImage;
    scl::CImageWithPoint m_tableLogo;
    scl::CImageWithPoint m_logImage;
    scl::CImageWithPoint m_rakeInfoImage;
    scl::CImageWithPoint m_jackpotLogo;
    scl::CImageWithPoint m_potBackground;
    scl::CImageWithPoint m_sharePrizeBackground;
    scl::CImageWithPoint m_widowImage;
    scl::CImageWithPoint m_congratulationImage;
    scl::CGraphicsText m_congratulationText;
    scl::CImageWithPoint m_congratulationPotImage;
    scl::CGraphicsText m_congratulationPotText;
    std::vector<scl::CImageWithPoint> m_coloredFrameImages;
    scl::CImageWithPoint m_winnerPopupImage;
    scl::CFont m_winnerPopupFont;
    // The dealer's chat popups: their font, pictures and text places.
    scl::CFont m_dealerChatFont;
    std::vector<scl::CImageWithPoint> m_dealerChatImages;
    std::vector<scl::CPosition> m_dealerChatTextPositions;
    scl::CImage m_defaultPlayerSticker;
    std::uint32_t m_coloredFrameColor = 0;
    std::uint32_t m_allInTextColor = 0xFF0000C3;
    CStringUtf8 m_allInText{"dlg.table.tablegraphics.player.allintext"};
    std::uint32_t m_noCashTextColor = 0xFF0000C3;
    CStringUtf8 m_noCashText{"dlg.table.tablegraphics.player.nocashtext"};
    std::array<double, kOpacityCount> m_opacities{{1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}};
    std::array<std::array<scl::CImage, 13>, 4> m_cardFaces;
    scl::CImage m_cardBack;
    scl::CImageMatrix m_cardSet;
    // Marks the undistributed card the player picks at open-face Chinese poker.
    scl::CImage m_undistributedCardSelector;
    scl::CImageMatrix m_seatCards;
    scl::CImageMatrix m_ownSeatCards;
    scl::CImage m_selectedCardMask;
    scl::CImage m_dealerButton;
    std::unordered_map<std::uint32_t, scl::CImage> m_infoBalloons;
    std::shared_ptr<CTimeBar> m_commonTimeBar;
    std::vector<CSeatGraphicsData> m_seats;
    std::set<std::int32_t> m_selectedCards;
    std::set<std::int32_t> m_turnedDownCards;
    std::uint32_t m_handSortMode = 0;
    std::vector<std::unique_ptr<CChipGraphicsData>> m_sidePotPiles;
    CMultiPotGraphicsData m_multiPotGroup;
    std::unique_ptr<CChipGraphicsData> m_rakePile;
    std::vector<std::unique_ptr<CChipGraphicsData>> m_betsChips;
    std::vector<std::unique_ptr<CChipGraphicsData>> m_anteChips;
    CChipSetInfo m_chipSetInfo;
    std::array<CChipCreationInfo, kChipKindCount> m_chipCreationInfos;
    std::unordered_map<std::int32_t, PlayerSeatDesc> m_playerSeats;
    // ==== the take-random-seat switch ======================================================
    // Set by the table window's skin load while its skin has the
    // take-random-seat button: an empty seat then invites the player who is
    // not seated to take a random seat.
    bool m_takeRandomSeat = false;
    // ==== end of the take-random-seat switch ===============================================

protected:
    void setPlacedText(ETableText which, const CStringUtf8& text);
    // The layout seat and whether it is the client's, for a server seat.
    bool isClientSeat(std::int32_t serverSeat) const;
    // The card under the point among the cards of the client's row, -1 none.
    std::int32_t hitClientCard(const CCardsSet& cards, const scl::CPoint& point) const;

    const ITableGraphicsHelper& m_dataHelper;
    std::uint8_t m_helperMode;
    std::uint32_t m_maxPlayers;
    std::array<scl::CGraphicsText, kTableTextCount> m_tableTexts;
    std::array<std::vector<CSeatText>, kSeatTextKindCount> m_seatTexts;
    std::vector<std::uint32_t> m_seatColors;
    std::vector<scl::CImage> m_seatColorImages;
    std::vector<scl::CImage> m_seatPopupImages;
    CStringUtf8 m_dealerChatText;
    std::int64_t m_winnerSeat = -1;
    bool m_timeBarVisible = false;
    std::uint32_t m_gameStateFlags = 0;
    // The amounts of the last state taken, for refreshItems.
    std::int64_t m_lastRake = 0;
    std::vector<std::int64_t> m_lastBets;
    std::vector<std::int64_t> m_lastAntes;
};

}  // namespace gui
}  // namespace Poker
