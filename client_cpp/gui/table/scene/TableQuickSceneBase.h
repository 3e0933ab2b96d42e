#pragma once

// The Qt Quick scene of one table window: it draws the table (felt, seats,
// cards, chips, pots and texts) from the window's drawing state into the
// compiled-in QtTableScene.qml document, and plays each animation event of a
// hand as a tree of QML animation groups. One animation runs at a time; it
// is started and ended through zero-time single shots (QML calls back inside
// start and stop), guarded by a 2000 ms control timer, and its end is told
// to the window once.
//
// Every item is kept in an item group under a name and an index; a redraw
// removes what is not wanted and updates or creates the rest, so it is
// always complete. GUI thread only.

#include <QObject>
#include <QQuickItem>
#include <QQuickWidget>
#include <QPointer>
#include <QTimer>

#include <array>
#include <climits>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "common/game/ClientGameStateBase.h"
#include "gui/table/TableSceneInterfaces.h"
#include "gui/table/scene/TableGraphicsDataBase.h"
#include "gui/table/scene/TableQuickSceneHost.h"
#include "gui/table/scene/TableQuickSceneItemGroup.h"
#include "scl/base/sclposition.h"

class QQmlContext;
class QQuickItem;
class QQuickWidget;

namespace Poker {
class CAnimationEvent;

namespace scl {
class CQuickStatic;
class CQuickWindow;
}  // namespace scl

namespace gui {

class CTableQuickSceneBase : public QObject, public ITableScene {
    Q_OBJECT

public:
    static constexpr std::int32_t kNoRotation = INT_MIN;
    static constexpr std::uint64_t kNoSeat = 255;
    static constexpr std::int32_t kControlTimerMs = 2000;
    // Flying items stack above everything else.
    static constexpr std::int32_t kFlyingZ = INT_MAX - 2000;

    // The durations, by their base in milliseconds, in the order they are
    // kept; each is scaled once by the duration factor.
    enum EDuration : std::size_t {
        kCardMove,        // 300
        kBoardMove,       // 200
        kDealerChip,      // 600
        kTurnMark,        // 400
        kBetsToPot,       // 550
        kSingleBetToPot,  // 550
        kPotToPlayer,     // 550
        kPotToCash,       // 250
        kRotationStep,    // 100
        kRake,            // 700
        kTableMessage,    // 2000
        kDurationCount
    };
    static const std::array<std::int32_t, kDurationCount> kDurationBases;

    enum EAnimationKind : std::int32_t { kEventAnimation = 0, kRotationAnimation = 1 };

    // The duration factor is the configuration's
    // tableSceneAnimationDurationFactor.
    CTableQuickSceneBase(ITableQuickSceneHost& host, CTableGraphicsDataBase& graphics);
    ~CTableQuickSceneBase() override;
    CTableQuickSceneBase(const CTableQuickSceneBase&) = delete;
    CTableQuickSceneBase& operator=(const CTableQuickSceneBase&) = delete;

    // Builds the view, the QML scene, the background, the table item group
    // and the control timer; once. Throws tvl::base::EXmlException when the
    // scene document cannot be made.
    void initialize();

    // --- the table window's calls (ITableScene) ---------------------------------
    bool isAnimating() const override { return m_animationRunning; }
    void stopAnimation() override { stopAnimations(); }
    bool turnSeats(std::uint32_t rotation) override { return requestSeatsRotation(static_cast<std::int32_t>(rotation)); }
    void update() override { updateScene(true); }
    // The table's texts (the caption's) were set anew: only their items are
    // drawn again, not the seats, cards and chips, which did not change.
    void redrawTexts() override {
        if (m_scene.isNull() || !m_tableItemGroup) return;
        updateTableInfoTexts();
        repaint();
    }
    void animateEvent(const Poker::CAnimationEvent& event) override;

    void updateScene(bool repaint) override;
    void repaint();
    // Paints the table's frame images in the colour (red in the lowest
    // byte); 0 removes them. The same colour again changes nothing.
    void updateColoredFrames(std::uint32_t colour);
    // The whole scene follows the window's size.
    void setSceneScale(const scl::CSize& size);
    void reloadBackground();
    void refreshSeats(bool withTooltips);
    // What the window redraws on its timers and handlers.
    void updateSeatsStatusTexts(bool withTooltips);
    void updateAllPlayersCards(bool withTooltips);
    void updateAllSeats();
    // A point of the window in the scene's coordinates, and a point of the
    // screen in the root item's; a tool tip shown at a scene point.
    scl::CPoint mapFromParent(const scl::CPoint& point) const;
    scl::CPoint mapFromGlobal(const scl::CPoint& point) const;
    void showToolTipAt(const scl::CPoint& point);
    void refreshSeat(std::uint64_t seat, bool withTooltip);
    bool requestSeatsRotation(std::int32_t rotation);
    void stopAnimations();

    // --- per seat ---------------------------------------------------------------------
    virtual void updatePlayerTexts(std::uint64_t seat, bool withTooltip);
    void updateSeatStatusTexts(std::uint64_t seat, bool withTooltip);
    void updateSeatTimeBar(std::uint64_t seat);
    void drawSeatNick(std::uint64_t seat);
    // The emoji the player sent, stretched to the seat's emoji place.
    void updateSeatEmoji(std::uint64_t seat);
    void updateTimeBars();
    // The player's avatar (shaded while away or acting, by the skin) and
    // flag; then the tooltip when asked.
    void updateSeatAvatar(std::uint64_t seat, bool withTooltip);
    void updateAvatars(bool withTooltip);
    void updateSeatRating(std::uint64_t seat);
    void updateSeatLevel(std::uint64_t seat);
    // One sticker item per slot of the seat, up to the player's stickers.
    void updateSeatStickers(std::uint64_t seat);
    // The bounty marks and reward text of a player who carries a bounty.
    void updateSeatBounty(std::uint64_t seat);
    // The chat bubble of a drawn seat: the smallest bubble the text fits,
    // the font shrunk in quarter points while the text does not fit.
    void updatePlayerChatPopup(std::uint64_t drawnSeat);
    // The player's chance to win and the name of the combination.
    void updateSeatWinChance(std::uint64_t seat);
    // The dealer's chat bubble: the smallest one whose lines hold the text.
    void updateDealerChatPopup();
    void updateSeatCombination(std::uint64_t seat);
    // The win chance text by the skin's pattern (%1 high, %2 low, %3 their
    // mean; "%%" is a percent sign).
    static tvl::base::CStringUtf8 formatWinChance(const tvl::base::CStringUtf8& pattern, std::int64_t high,
                                                  std::int64_t low, std::int64_t mean);
    void updateSeatTooltip(std::uint64_t seat);
    void updateSeatsTooltips();
    // Item and avatar opacity of a seat by its state (callers preset 1.0).
    void getSeatOpacity(std::uint64_t seat, double& itemOpacity, double& avatarOpacity) const;
    void applySeatOpacity(std::uint64_t seat);
    // The tooltip of a seat as set on its items (HTML; every outside part
    // escaped).
    tvl::base::CStringUtf8 seatTooltip(std::uint64_t seat) const;

    // --- the QML documents -------------------------------------------------------------
    QObject* createParallelAnimationGroup(bool root);
    QObject* createSequentialAnimationGroup();
    int animationCount(QObject* group) const;
    QObject* animationAt(QObject* group, int index) const;
    QObject* removeAnimationAt(QObject* group, int index) const;
    bool addAnimation(QObject* animation, QObject* group) const;
    void clearAnimations();
    // Moves an item from one place to another within the current animation
    // group (X and Y animators, in a parallel group when both move); null
    // when the item does not move and `force` is off.
    QObject* createMoveAnimation(scl::CQuickWindow* item, const scl::CPoint& from, const scl::CPoint& to,
                                 std::int32_t duration, int easing, bool force);
    QObject* animateItemTo(scl::CQuickWindow* item, const scl::CPoint& to, std::int32_t duration, int easing,
                           bool force);

    // --- what the tests and the window read -------------------------------------------
    std::int32_t duration(EDuration which) const { return m_durations[which]; }
    float durationFactor() const { return m_animationDurationFactor; }
    QQuickItem* rootItem() const { return m_scene.data(); }
    QQuickWidget* view() const;
    CTableQuickSceneItemGroup* tableItemGroup() const { return m_tableItemGroup.get(); }
    CTableQuickSceneItemGroup* seatItemGroup(std::uint64_t seat);
    CTableQuickSceneItemGroup* animationItemGroup() const { return m_animationItemGroup.get(); }
    QObject* currentAnimationGroup() const { return m_currentAnimationGroup.data(); }
    std::size_t queuedAnimationGroupCount() const { return m_queuedAnimationGroups.size(); }
    // Queues a further top-level group, run after the current one.
    void queueAnimationGroup(QObject* group);
    std::int32_t animationKind() const { return m_animationKind; }
    std::int32_t pendingSeatsRotation() const { return m_pendingSeatsRotation; }
    // Controls and pictures made by every item group so far.
    std::uint64_t createdItemCount() const;
    std::uint64_t loadedPictureCount() const;
    const CTableGraphicsDataBase& graphicsData() const { return m_graphicsData; }
    ITableQuickSceneHost& host() const { return m_host; }

public slots:
    void startAnimationGroup();
    virtual void finishAnimationGroup();
    void onControlTimerFired();

public:
    Q_INVOKABLE void onAnimationGroupStarted(QObject* group);
    Q_INVOKABLE void onAnimationGroupFinished(QObject* group);

protected:
    // --- drawing ---------------------------------------------------------------------------
    virtual int getCardDealSpeedFactor() const { return 1; }
    // Items that keep a tooltip of their own (not the seat's).
    virtual std::set<tvl::base::CStringUtf8> getTooltipItemNames() const;
    virtual void handleAnimationEvent(const Poker::CAnimationEvent& event);
    virtual void releaseSceneItems();
    virtual void removeSeatCardItems(std::uint64_t seat, bool removeWinChance, bool removeCards);
    virtual void updateTableItems();
    virtual void updatePot();
    virtual void drawBoardCardRow(const scl::CPoint& start, std::int32_t spacing, std::int32_t offset,
                                  const std::vector<int>& cards, const std::vector<int>& compareWith, bool lowerRow,
                                  const tvl::base::CStringUtf8& itemName);
    virtual void updateSeat(bool ownSeat, std::uint64_t seat, const CSeatGraphicsData& seatGraphics,
                            const SeatLayout& layout, const PlayerSeatDesc& desc,
                            const PlayerSeatDesc::Appearance& variant);
    virtual void updateEmptySeat(std::uint64_t seat, const CSeatGraphicsData& seatGraphics,
                                 const PlayerSeatDesc& desc, const PlayerSeatDesc::Appearance& variant);
    virtual void updateSeatAll(std::uint64_t seat, bool withTooltip);
    virtual void applySeatItemsOpacity(std::uint64_t seat, double itemOpacity, double avatarOpacity);
    virtual void updateSeatCards(std::uint64_t seat, bool animate);
    // The seat's cards: face-down and face-up rows when the skin divides
    // them, else one mixed row; each card an item tagged with its code.
    void updatePlayerCards(std::uint64_t seat, bool withTooltip, const CCardsSet& cards);
    void updateHiddenCards(std::uint64_t seat, const CCardsSet& cards);
    void updateShownCards(std::uint64_t seat, const CCardsSet& cards);
    virtual void updateMixedCards(std::uint64_t seat, const CCardsSet& cards);
    virtual std::uint8_t getSeatCardOpacity(std::uint64_t seat, int card) const;
    virtual bool isCardInWinningCombination(std::uint64_t seat, int card) const { return false; }
    // Turns an item by an angle in degrees about a point `originOffset`
    // below its top (or about `origin` when the offset is 0). A turned
    // picture is drawn at its natural size in the middle of a square four
    // times its larger side, so that it is never clipped; an item turned
    // back to 0 fills its own place again.
    void setItemRotation(double angle, scl::CQuickStatic* item, std::int32_t originOffset,
                         QQuickItem::TransformOrigin origin);
    // The angle of the first card of a fanned row of `count` cards.
    static double fanStartAngle(std::size_t count, std::int32_t alignment, std::int32_t step);
    // The z of a seat's face-down cards by the skin's card switches.
    std::int32_t hiddenCardsZ() const;
    // The card with the raised-card mark drawn over it (the card itself when
    // the skin has no mark).
    const scl::CImage& markedImage(const scl::CImage& card);
    scl::CQuickStatic* setCardItem(CTableQuickSceneItemGroup& group, int card, const tvl::base::CStringUtf8& family,
                                   std::uint64_t index, const scl::CPoint& point, const scl::CImage& image,
                                   std::uint8_t alpha, std::int32_t z);
    // Removes a family's items from `count` on (all of them for 0).
    static void trimFamily(CTableQuickSceneItemGroup& group, const tvl::base::CStringUtf8& family, std::size_t count);
    // The part of a card shown: all of it, or its upper half.
    scl::CSize cardCrop(bool own) const;
    // The picture cropped (or, with `scale`, scaled) to a size and drawn
    // with an alpha; kept, so that redraws reuse the same pixmap.
    const scl::CImage& derivedImage(const scl::CImage& image, std::int32_t width, std::int32_t height,
                                    std::uint8_t alpha, bool scale = false);
    void updateBoardCards();
    // Whether a board card with no card beside it in the other row is
    // drawn off the row line too (a hand run twice).
    virtual bool offsetsUnmatchedBoardCards() const { return false; }
    // The table's texts, message, backgrounds, rake, the common time bar of
    // classic Chinese poker, the congratulation and the coloured frames.
    virtual void updateTableInfoTexts();
    void updateTableMessage();
    void updatePotBackground();
    // The pot background made `width` wide, its ends kept (kept for redraws).
    const scl::CImage& fittedPotBackground(std::int32_t width);
    void updateSharePrize();
    void updateRakeInfo();
    void updateCommonTimeBar();
    void updateCongratulation();
    virtual bool isRakeInfoShown() const { return drawingState().gameId != 0; }
    void updateBets();
    void updateDealerChip();

    // --- animations ----------------------------------------------------------------------
    virtual void cardToPlayer(const Poker::CAnimationEvent& event);
    virtual void cardToWidow(const Poker::CAnimationEvent& event);
    virtual void animateBoardCards(const Poker::CAnimationEvent& event);
    // One card flies from the widow to its board row face down and, when it
    // is known, turns over and slides to its place in queued groups.
    void animateCardToBoard(std::uint32_t cardsAfter, std::size_t placeInRow, const std::vector<int>& rowCards,
                            std::size_t& runningIndex, bool twoBoards, int row);
    virtual void dealerChipToSeat(const Poker::CAnimationEvent& event);
    virtual void turnMarkToSeat(const Poker::CAnimationEvent& event);
    virtual void betsToPot(const Poker::CAnimationEvent& event);
    virtual void antesToPot(const Poker::CAnimationEvent& event);
    virtual void singleBetToPot(std::uint64_t seat, std::int64_t amount, std::uint32_t potIndex,
                                std::int32_t duration, int easing);
    virtual void singleAnteToPotAni(std::uint64_t seat, std::int64_t amount, std::uint32_t potIndex,
                                    std::int32_t duration, int easing);
    // The bet (or ante) chips of a seat to a pot.
    void chipsToPot(std::uint64_t seat, std::int64_t amount, std::uint32_t potIndex, std::int32_t duration,
                    int easing, bool ante);
    virtual void potToPlayer(const Poker::CAnimationEvent& event);
    virtual void playerWin(const Poker::CAnimationEvent& event) {}
    virtual void potToCash(const Poker::CAnimationEvent& event);
    virtual void createPause(std::int32_t duration);
    virtual void betToWinner(const Poker::CAnimationEvent& event);
    virtual void potToRake(const Poker::CAnimationEvent& event);
    virtual void betToRake(const Poker::CAnimationEvent& event);

    // --- helpers ---------------------------------------------------------------------------
    const Poker::CClientGameStateBase& drawingState() const { return m_host.drawingState(); }
    const Poker::CClientGameStateBase& previousState() const;
    const Poker::CClientGameStateBase& stepStartState() const;
    const Poker::CClientGameStateBase& nextState() const;
    const Poker::CClientSeat& drawnSeat(std::uint64_t seat) const { return drawingState().seats.at(seat); }
    bool isOwnSeat(std::uint64_t seat) const;
    // The seat graphics showing server seat `seat` (out of range throws).
    const CSeatGraphicsData& seatGraphics(std::uint64_t seat) const;
    const PlayerSeatDesc& seatDesc(std::uint64_t seat) const;
    // The seat base z and the z of the avatar by the skin's card switches.
    std::int32_t seatBaseZ() const;
    std::int32_t avatarZ(const PlayerSeatDesc::Appearance& variant) const;
    tvl::base::CStringUtf8 nickText(std::uint64_t seat) const;
    // A table text whose caption is a skin text key, with the skin's text.
    scl::CGraphicsText skinTextOf(const scl::CGraphicsText& text) const;
    // The picture stretched to the place's size (when it has one).
    const scl::CImage& fittedImage(const scl::CImage& image, const scl::CPosition& place);
    tvl::base::CStringUtf8 moneyText(std::uint64_t seat) const;
    // A face image by card code from the given face matrix (null for none).
    const scl::CImage& faceImage(int card, bool own) const;
    const scl::CImage& boardCardImage(int card) const;
    scl::CSize boardCardSize() const;
    scl::CPoint boardCardPoint(std::size_t index) const;
    // The chip pile of an amount as the table draws bets.
    std::unique_ptr<CChipGraphicsData> makeChips(std::int64_t amount, std::uint32_t placement, bool ante) const;
    scl::CPosition potPosition(std::uint32_t potIndex) const;
    // Creates a flying item in the animation item group and moves it; the
    // item is removed again when no animation results.
    scl::CQuickStatic* createMovingItem(const tvl::base::CStringUtf8& name, std::uint64_t index,
                                        const scl::CImage& image, const scl::CPoint& from, const scl::CPoint& to,
                                        std::int32_t z, std::int32_t duration, int easing, bool hidden);
    CTableQuickSceneItemGroup& ensureAnimationItemGroup();
    void startSeatsRotationAnimation();
    // Switches a seat's group between its empty and occupied drawings.
    void setSeatMode(std::uint64_t seat, bool occupied);
    QObject* callSceneFunction(const char* function) const;

    ITableQuickSceneHost& m_host;
    CTableGraphicsDataBase& m_graphicsData;

private:
    void createScene();
    void createBackground();
    void createView();

    std::unique_ptr<scl::CQuickWindow> m_viewControl;
    QPointer<QQuickWidget> m_view;
    QPointer<QQuickItem> m_sceneContainer;
    QPointer<QQuickItem> m_scene;
    std::unique_ptr<scl::CQuickWindow> m_sceneControl;
    std::unique_ptr<scl::CQuickStatic> m_background;
    std::unique_ptr<CTableQuickSceneItemGroup> m_tableItemGroup;
    std::vector<std::unique_ptr<CTableQuickSceneItemGroup>> m_seatItemGroups;
    std::int32_t m_pendingSeatsRotation = kNoRotation;
    std::map<std::tuple<qint64, std::int32_t, std::int32_t>, scl::CImage> m_fittedImages;
    using CDerivedKey = std::tuple<qint64, std::int32_t, std::int32_t, std::uint8_t, bool>;
    std::map<CDerivedKey, scl::CImage> m_derivedImages;
    std::pair<std::pair<qint64, std::int32_t>, scl::CImage> m_fittedPotBackground{{0, -1}, scl::CImage()};
    // Cards with the raised-card mark drawn over them, by picture.
    std::map<qint64, scl::CImage> m_markedImages;
    // The skin's vertical space between two board rows (tablecardspace-v;
    // the graphics data keeps none yet).
    std::int32_t m_tableCardSpaceV = 0;
    // Per seat: 0 not drawn yet, 1 occupied, 2 empty.
    std::vector<std::int8_t> m_seatModes;
    std::unique_ptr<QQmlContext> m_context;
    bool m_animationRunning = false;
    std::int32_t m_animationKind = kEventAnimation;
    std::uint64_t m_winnerSeat = kNoSeat;
    QPointer<QObject> m_currentAnimationGroup;
    std::list<QPointer<QObject>> m_queuedAnimationGroups;
    std::unique_ptr<CTableQuickSceneItemGroup> m_animationItemGroup;
    std::vector<QPointer<QObject>> m_animationObjects;
    QTimer m_controlTimer;
    float m_animationDurationFactor = 1.0F;
    std::array<std::int32_t, kDurationCount> m_durations{};
    // Counts of groups destroyed, so the totals survive their deletion.
    std::uint64_t m_createdBefore = 0;
    std::uint64_t m_loadedBefore = 0;
};

}  // namespace gui
}  // namespace Poker
