#include "gui/table/scene/TableQuickSceneRummy.h"

#include <QCursor>
#include <QEasingCurve>
#include <QPainter>
#include <QQmlEngine>

#include <climits>
#include <cmath>

#include "common/game/RummyClientGameState.h"
#include "common/game/RummyMelds.h"
#include "common/records/ChatMessageInfo.h"
#include "scl/ui/quick/sclquickstatic.h"

namespace Poker {
namespace gui {

namespace {

using tvl::base::CStringUtf8;

// Rummy phases of the table.
constexpr std::int32_t kPlaying = 2;
constexpr std::int32_t kPlayingToo = 3;
constexpr std::int32_t kHandOver = 4;
constexpr std::int32_t kDealing = 6;
// Deck actions the client may be offered.
constexpr std::int32_t kTakeOpenCard = 31;
constexpr std::int32_t kTakeOpenDeck = 33;
constexpr std::int32_t kTakeClosedDeck = 34;
constexpr std::int32_t kFinish = 35;

constexpr std::int32_t kWildJokerZ = 3999;
constexpr std::int32_t kDeckZ = 4000;
constexpr std::int32_t kDeckLabelZ = 4001;
constexpr std::int32_t kFrameZ = 4002;
constexpr std::int32_t kValidityZ = 7000;
constexpr std::int32_t kValidityTextZ = 7001;
constexpr std::int32_t kScoreZ = 7003;
constexpr std::int32_t kScoreBackgroundZ = 7000;
constexpr std::int32_t kDraggedZ = INT32_MAX;
constexpr std::int32_t kCardsPerPlayer = 13;
constexpr std::int32_t kMovingZ = CTableQuickSceneBase::kFlyingZ + kCardsPerPlayer;
constexpr int kOutSine = QEasingCurve::OutSine;
constexpr int kLinear = QEasingCurve::Linear;
constexpr int kOutQuad = QEasingCurve::OutQuad;
const char kBlinkName[] = "frameBlink";

scl::CPoint sized(scl::CPosition place, const scl::CSize& size) {
    place.width = size.width;
    place.height = size.height;
    return place.topLeft();
}

// A program-owned animator that dies with the item it belongs to.
QObject* ownAnimator(QObject* animator, QQuickItem* item) {
    if (animator == nullptr) return nullptr;
    QQmlEngine::setObjectOwnership(animator, QQmlEngine::CppOwnership);
    animator->setParent(item);
    animator->setProperty("target", QVariant::fromValue(item));
    return animator;
}

}  // namespace

CTableQuickSceneRummy::CTableQuickSceneRummy(ITableQuickSceneHost& host, CTableGraphicsDataRummy& graphics)
    : CTableQuickSceneBase(host, graphics), m_rummyGraphics(graphics) {}

CTableQuickSceneRummy::~CTableQuickSceneRummy() {
    try {
        stopAnimations();
        if (rootItem() != nullptr) releaseSceneItems();
    } catch (...) {
        // Nothing escapes a destructor.
    }
}

const Poker::CRummyClientGameState& CTableQuickSceneRummy::rummyState() const {
    return dynamic_cast<const Poker::CRummyClientGameState&>(drawingState());
}

std::int32_t CTableQuickSceneRummy::scaled(std::int32_t base) const {
    return static_cast<std::int32_t>(std::roundf(static_cast<float>(base) * durationFactor()));
}

const scl::CImage& CTableQuickSceneRummy::getRummyCardImage(int card) {
    const scl::CImage& image = m_rummyGraphics.cardImage(card);
    const scl::CImage& mask = m_rummyGraphics.m_jokerMaskImage;
    if ((m_host.tableOptions() & kMarkWildJokers) == 0 || image.isNull() || mask.isNull() ||
        !isWildJokerCard(card, rummyState().wildJoker)) {
        return image;
    }
    const qint64 key = image.getPixmap().cacheKey();
    auto it = m_maskedJokers.find(key);
    if (it != m_maskedJokers.end()) return it->second;
    QPixmap marked = image.getPixmap().copy();
    {
        QPainter painter(&marked);
        painter.drawPixmap(0, 0, mask.getPixmap());
    }
    scl::CImage made;
    made.setPixmap(marked);
    return m_maskedJokers.emplace(key, made).first->second;
}

// --- drawing -----------------------------------------------------------------------------------------

void CTableQuickSceneRummy::updateTableItems() {
    CTableQuickSceneBase::updateTableItems();
    updateDraggedCard();
    updateClientHand();
    updateDecks();
}

void CTableQuickSceneRummy::updateSeatCards(std::uint64_t seat, bool animate) {
    const std::int32_t phase = rummyState().gameTableState;
    if (phase == kHandOver || (phase == kDealing && currentAnimationGroup() != nullptr)) return;
    // The client's own cards are its hand, laid out in groups; the seat's
    // rows of face-down and face-up cards never show them.
    if (isOwnSeat(seat)) {
        CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
        group.removeItemsWithName("playersHiddenCards");
        group.removeItemsWithName("playersShownCards");
        return;
    }
    CTableQuickSceneBase::updateSeatCards(seat, animate);
}

void CTableQuickSceneRummy::updateMixedCards(std::uint64_t seat, const CCardsSet& cards) {
    const Poker::CRummyClientGameState& state = rummyState();
    if (state.gameTableState == kHandOver) return;
    if (state.gameTableState == kDealing && currentAnimationGroup() != nullptr) return;
    if (isOwnSeat(seat)) return;
    const CCardsSet copy = cards;
    CTableQuickSceneBase::updateMixedCards(seat, copy);
}

void CTableQuickSceneRummy::updateDraggedCard() {
    const std::uint64_t client = drawingState().clientIdx;
    if (client == kNoSeat) return;
    CTableQuickSceneItemGroup& group = *seatItemGroup(client);
    const bool dragging = m_rummyGraphics.isDragging() &&
                          m_rummyGraphics.draggedCardIndex() < m_rummyGraphics.clientCards().size();
    if (!dragging) {
        group.removeItem("draggedCard");
        m_lastDragPoint.reset();
        return;
    }
    const QPoint cursor = QCursor::pos();
    const scl::CPoint at = mapFromGlobal(scl::CPoint(cursor.x(), cursor.y()));
    // Over the hand the cards make room for the dragged card at once.
    m_rummyGraphics.layoutClientCards();
    if (!m_lastDragPoint || m_lastDragPoint->x != at.x || m_lastDragPoint->y != at.y) {
        m_lastDragPoint = at;
        std::uint64_t index = CTableGraphicsDataRummy::kNone;
        std::uint64_t target = CTableGraphicsDataRummy::kNone;
        if (m_rummyGraphics.findDropPosition(at, index, target)) m_rummyGraphics.moveDraggedCard(index, target);
    }
    const scl::CPoint grab = m_rummyGraphics.m_dragStart;
    group.updateImageItem("draggedCard", CStringUtf8(), getRummyCardImage(m_rummyGraphics.m_draggedCard),
                          scl::CPoint(at.x - grab.x, at.y - grab.y), kDraggedZ, kDraggedCopyOpacity);
}

void CTableQuickSceneRummy::updateClientHand() {
    CTableQuickSceneItemGroup& table = *tableItemGroup();
    table.removeItemsWithName("cardGroupsValidityText");
    table.removeItemsWithName("cardGroupsValidityBgImage");
    const std::uint64_t client = drawingState().clientIdx;
    if (client == kNoSeat) return;
    const std::int32_t phase = rummyState().gameTableState;
    if (phase == kHandOver || (phase == kDealing && !m_dealFinished)) {
        trimFamily(*seatItemGroup(client), "playersMixedCards", 0);
        return;
    }
    if (phase != kDealing) m_dealFinished = false;
    drawClientHand();
}

void CTableQuickSceneRummy::drawClientHand() {
    const std::uint64_t client = drawingState().clientIdx;
    if (client == kNoSeat) return;
    CTableQuickSceneItemGroup& group = *seatItemGroup(client);
    m_rummyGraphics.layoutClientCards();
    const auto& cards = m_rummyGraphics.clientCards();
    trimFamily(group, "playersMixedCards", cards.size());
    for (std::size_t k = 0; k < cards.size(); ++k) {
        const std::uint8_t opacity =
            k == m_rummyGraphics.draggedCardIndex() ? kDraggedInHandOpacity : std::uint8_t{255};
        group.updateImageItem("playersMixedCards", static_cast<std::uint64_t>(k),
                              scl::CImageWithPoint(cards[k].position.topLeft(), getRummyCardImage(cards[k].card)),
                              CStringUtf8::fromInt64(cards[k].card), seatBaseZ(), opacity);
    }
    const scl::CPosition& area = m_rummyGraphics.newGroupArea();
    if (m_rummyGraphics.isDragging() && m_rummyGraphics.canAddGroup()) {
        group.updateImageItem("newGroupImage", CStringUtf8(), m_rummyGraphics.m_newGroupSlotImage, area.topLeft(),
                              CTableQuickSceneItemGroup::kKeepZ, 255);
        scl::CGraphicsText label = m_rummyGraphics.m_newGroupSlotLabel;
        // The label's box starts at the slot's top-left.
        scl::CPosition place = label.m_position;
        place.x = area.left() + (place.hAnchor == 1 ? place.width / 2 : place.hAnchor == 2 ? place.width : 0);
        place.y = area.top() + (place.vAnchor == 1 ? place.height / 2 : place.vAnchor == 2 ? place.height : 0);
        label.setTextPosition(place);
        group.updateTextItem("newGroupText", label, CTableQuickSceneItemGroup::kKeepZ);
    } else {
        group.removeItem("newGroupImage");
        group.removeItem("newGroupText");
    }
    if (isPractice()) updateGroupsValidity();
}

void CTableQuickSceneRummy::updateGroupsValidity() {
    CTableQuickSceneItemGroup& table = *tableItemGroup();
    const std::vector<std::uint32_t> validity = m_rummyGraphics.getGroupsValidity();
    const CSkinLSBase* texts = m_host.skinTexts();
    for (std::uint64_t g = 0; g < validity.size(); ++g) {
        const scl::CPosition rect = m_rummyGraphics.getGroupRect(g);
        if (rect.width <= 0 || rect.height <= 0) continue;
        const bool valid = validity[g] != CTableGraphicsDataRummy::kInvalidGroup;
        const scl::CImage& image = valid ? m_rummyGraphics.m_validGroupImage : m_rummyGraphics.m_invalidGroupImage;
        const scl::CPosition& place = valid ? m_rummyGraphics.m_validGroupPos : m_rummyGraphics.m_invalidGroupPos;
        scl::CGraphicsText label = valid ? m_rummyGraphics.m_validGroupText : m_rummyGraphics.m_invalidGroupText;
        // The background lies under the group as its place's anchor says.
        std::int32_t left = rect.left();
        if (place.hAnchor == 1) left = (rect.left() + rect.right() - image.width()) / 2;
        if (place.hAnchor == 2) left = rect.right() - image.width();
        const scl::CPosition background(left, place.y, image.width(), place.height);
        const auto index = static_cast<std::int32_t>(g);
        table.updateImageItem("cardGroupsValidityBgImage", index,
                              scl::CImageWithPoint(background.topLeft(), image), CStringUtf8(), kValidityZ, 255);
        const CStringUtf8 text =
            texts != nullptr ? CTableGraphicsDataRummy::getGroupValidityText(*texts, validity[g]) : CStringUtf8();
        scl::CGraphicsText measure(text);
        measure.setFont(label.getFont());
        scl::CPosition limit(0, 0, image.width(), 0);
        limit.widthSet = true;
        measure.setTextPosition(limit);
        scl::CSize size;
        measure.getControlSize(size);
        // The skin nests the label in its validity place: its offset counts
        // from there.
        const scl::CPosition& own = label.m_position;
        const scl::CPoint offset(own.x - place.x, own.y - place.y);
        std::int32_t x = background.left() + offset.x;
        if (own.hAnchor == 1) x = background.left() + image.width() / 2 + offset.x - size.width / 2;
        if (own.hAnchor == 2) x = background.left() + image.width() + offset.x - size.width;
        scl::CPosition textPlace(x, background.top() + offset.y, size.width, size.height);
        textPlace.widthSet = true;
        textPlace.heightSet = true;
        label.setTextPosition(textPlace);
        label.setText(text);
        table.updateTextItem("cardGroupsValidityText", index, label, kValidityTextZ);
    }
}

void CTableQuickSceneRummy::updateDecks() {
    const Poker::CRummyClientGameState& state = rummyState();
    CTableQuickSceneItemGroup& table = *tableItemGroup();
    const CTableGraphicsDataRummy& g = m_rummyGraphics;
    const bool over = state.gameTableState == kHandOver;
    if (state.openDeck.empty() || over) {
        table.updateImageItem("openedCardImage", g.m_openedDeck, kDeckZ, 255);
        table.updateTextItem("openedDeckText", g.m_openedDeckLabel, kDeckLabelZ);
    } else {
        table.removeItem("openedDeckText");
        const scl::CPosition slot(g.m_openedDeck.x, g.m_openedDeck.y, g.m_openedDeck.width(), g.m_openedDeck.height());
        const scl::CImage& top = fittedImage(getRummyCardImage(state.openDeck.back().card), slot);
        table.updateImageItem("openedCardImage", CStringUtf8(), top, g.m_openedDeck.getPoint(), kDeckZ, 255);
    }
    if (state.finishSeat == kNoSeat || over) {
        table.updateImageItem("finishSlotImage", g.m_finishSlot, kDeckZ, 255);
        table.updateTextItem("finishSlotText", g.m_finishSlotLabel, kDeckLabelZ);
    } else {
        table.removeItem("finishSlotText");
        table.updateImageItem("finishSlotImage", CStringUtf8(), getRummyCardImage(state.finishSlot),
                              g.m_finishSlot.getPoint(), kDeckZ, 255);
    }
    if (state.wildJoker == -1 || over) {
        table.removeItem("wildJokerCardImage");
    } else if (state.gameTableState == kPlaying || state.gameTableState == kPlayingToo) {
        const scl::CImage& joker = getRummyCardImage(state.wildJoker);
        // The card lies across.
        scl::CQuickStatic* item = table.updateImageItem("wildJokerCardImage", CStringUtf8(), joker,
                                                        sized(g.m_wildJokerPos, joker.size()), kWildJokerZ, 255);
        setItemRotation(-90, item, 0, QQuickItem::Center);
    }
    const scl::CImage& back = g.cardBack();
    table.updateImageItem("closedDeckCardImage", CStringUtf8(), back, closedDeckPoint(back), kDeckZ, 255);
    const std::set<std::int32_t>& offered = state.availableActions;
    updateFrame("closedDeckFrameImage", g.m_closedDeckFrame, offered.count(kTakeClosedDeck) != 0);
    updateFrame("openedDeckFrameImage", g.m_openedDeckFrame,
                offered.count(kTakeOpenDeck) != 0 || offered.count(kTakeOpenCard) != 0);
    updateFrame("finishSlotFrameImage", g.m_finishSlotFrame, offered.count(kFinish) != 0);
    updatePracticeHints();
}

void CTableQuickSceneRummy::updateFrame(const char* name, const scl::CImageWithPoint& frame, bool shown) {
    CTableQuickSceneItemGroup& table = *tableItemGroup();
    if (!shown || frame.isNull()) {
        table.removeItem(name);
        return;
    }
    scl::CQuickStatic* item = table.updateImageItem(name, frame, kFrameZ, 255);
    QQuickItem* quick = item != nullptr ? item->qItem() : nullptr;
    if (quick == nullptr || rootItem() == nullptr || quick->findChild<QObject*>(kBlinkName) != nullptr) return;
    // A frame blinks for as long as it is shown: its animator goes with it.
    QObject* blink = ownAnimator(callSceneFunction("createOpacityAnimator"), quick);
    if (blink == nullptr) return;
    blink->setObjectName(kBlinkName);
    blink->setProperty("duration", kFrameBlinkMs);
    blink->setProperty("from", 0.0);
    blink->setProperty("to", 1.0);
    blink->setProperty("easing", QVariant::fromValue(QEasingCurve(static_cast<QEasingCurve::Type>(kOutQuad))));
    blink->setProperty("loops", -1);
    QMetaObject::invokeMethod(blink, "start", Qt::DirectConnection);
}

void CTableQuickSceneRummy::updatePracticeHints() {
    CTableQuickSceneItemGroup& table = *tableItemGroup();
    const CTableGraphicsDataRummy& g = m_rummyGraphics;
    const struct {
        const char* card;
        const char* background;
        const char* text;
        const scl::CImageWithPoint& backgroundImage;
        const scl::CGraphicsText& hint;
    } kHints[] = {
        {"wildJokerCardImage", "wildJokerHelpBgImage", "wildJokerHelpText", g.m_practiceJokerBg, g.m_practiceJokerText},
        {"openedCardImage", "openedDeckHelpBgImage", "openedDeckHelpText", g.m_practiceOpenedDeckBg,
         g.m_practiceOpenedDeckText},
        {"closedDeckCardImage", "closedDeckHelpBgImage", "closedDeckHelpText", g.m_practiceClosedDeckBg,
         g.m_practiceClosedDeckText},
        {"finishSlotImage", "finishSlotHelpBgImage", "finishSlotHelpText", g.m_practiceFinishSlotBg,
         g.m_practiceFinishSlotText},
    };
    const bool practice = isPractice();
    for (const auto& hint : kHints) {
        if (practice && table.findItem(hint.card) != nullptr) {
            table.updateImageItem(hint.background, hint.backgroundImage, CTableQuickSceneItemGroup::kKeepZ, 255);
            table.updateTextItem(hint.text, hint.hint, CTableQuickSceneItemGroup::kKeepZ);
        } else {
            table.removeItem(hint.background);
            table.removeItem(hint.text);
        }
    }
}

void CTableQuickSceneRummy::updatePlayerTexts(std::uint64_t seat, bool withTooltip) {
    CTableQuickSceneBase::updatePlayerTexts(seat, withTooltip);
    CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
    const Poker::CClientSeat& entry = drawnSeat(seat);
    if (!entry.isOccupied()) {
        group.removeItem("seatRummyUnitsText");
        return;
    }
    scl::CGraphicsText score(seatGraphics(seat).m_rummyUnitsTextPos);
    score.setFont(seatDesc(seat).appearance(isOwnSeat(seat)).barFonts[PlayerSeatDesc::kRummyUnitsBar]);
    score.setText(CStringUtf8::fromInt64(entry.seatValue));
    group.updateTextItem("seatRummyUnitsText", score, kScoreZ);
}

void CTableQuickSceneRummy::updateSeat(bool ownSeat, std::uint64_t seat, const CSeatGraphicsData& seatGraphics,
                                       const SeatLayout& layout, const PlayerSeatDesc& desc,
                                       const PlayerSeatDesc::Appearance& variant) {
    CTableQuickSceneBase::updateSeat(ownSeat, seat, seatGraphics, layout, desc, variant);
    const scl::CImage& background = variant.bars[PlayerSeatDesc::kRummyUnitsBar];
    seatItemGroup(seat)->updateImageItem("seatRummyUnitsBgImage", CStringUtf8(), background,
                                         sized(seatGraphics.m_rummyUnitsPos, background.size()), kScoreBackgroundZ,
                                         255);
}

// --- animations -----------------------------------------------------------------------------------------

void CTableQuickSceneRummy::finishAnimationGroup() {
    CTableQuickSceneItemGroup* moving = animationItemGroup();
    if (moving != nullptr && rummyState().gameTableState == kDealing &&
        !moving->itemsWithName("cardFromClosedDeck").empty()) {
        m_dealFinished = true;
        drawClientHand();
    }
    CTableQuickSceneBase::finishAnimationGroup();
}

void CTableQuickSceneRummy::handleAnimationEvent(const Poker::CAnimationEvent& event) {
    using E = Poker::CAnimationEvent;
    auto redraw = [&]() { updateScene(m_host.isReplay()); };
    switch (event.type) {
    case E::AT_CARD_TO_PLAYER:
        redraw();
        if (rummyState().gameTableState == kDealing) {
            animateDeal();
        } else {
            animateDraw(event);
        }
        break;
    case E::AT_CHANGE_DEALER: redraw(); dealerChipToSeat(event); break;
    case E::AT_CHANGE_ACTIVE: redraw(); turnMarkToSeat(event); break;
    case E::AT_PLAYER_WIN: redraw(); playerWin(event); break;
    case E::AT_BET_TO_WINNER: redraw(); betToWinner(event); break;
    case E::AT_RUMMY_CARD_TO_WILD_JOKER: redraw(); animateWildJokerTurn(); break;
    case E::AT_RUMMY_CARD_TO_OPEN_DECK:
        redraw();
        animateToPile(event, "cardToOpenDeck", m_rummyGraphics.m_openedDeck.getPoint());
        break;
    case E::AT_RUMMY_CARD_FROM_OPEN_DECK: redraw(); animateFromOpenDeck(event); break;
    case E::AT_RUMMY_CARD_TO_FINISH_SLOT:
        redraw();
        if (event.seatIdx != kNoSeat) animateToPile(event, "cardToFinishSlot", m_rummyGraphics.m_finishSlot.getPoint());
        break;
    default: break;
    }
}

scl::CPoint CTableQuickSceneRummy::closedDeckPoint(const scl::CImage& card) const {
    return sized(m_rummyGraphics.m_closedDeckPos, card.size());
}

scl::CPoint CTableQuickSceneRummy::drawTarget(std::uint64_t seat) const {
    if (!isOwnSeat(seat)) return m_rummyGraphics.seatCardPoint(static_cast<std::int32_t>(seat), 0);
    const auto& cards = m_rummyGraphics.clientCards();
    if (cards.empty()) return m_rummyGraphics.m_cardsExpandPos.topLeft();
    const scl::CPosition& last = cards.back().position;
    return scl::CPoint(last.left() + last.width / 2, last.top());
}

void CTableQuickSceneRummy::animateDeal() {
    const Poker::CRummyClientGameState& state = rummyState();
    m_rummyGraphics.layoutClientCards();
    std::int32_t length = scaled(kDealMs);
    int easing = kOutSine;
    std::int32_t factor = getCardDealSpeedFactor();
    if (factor >= 2) {
        while (factor > 1 && length / factor <= 0) --factor;
        length /= factor;
        easing = kLinear;
    }
    const auto& hand = m_rummyGraphics.clientCards();
    for (std::uint64_t seat = 0; seat < state.seats.size(); ++seat) {
        const CCardsSet& cards = state.seats[seat].cards;
        const bool own = isOwnSeat(seat);
        for (std::size_t k = 0; k < cards.count(); ++k) {
            const scl::CImage& image = own ? m_rummyGraphics.cardImage(cards.at(k)) : m_rummyGraphics.cardBack();
            scl::CPoint end;
            if (own) {
                end = k < hand.size() ? hand[k].position.topLeft() : m_rummyGraphics.m_cardsExpandPos.topLeft();
            } else {
                end = m_rummyGraphics.seatCardPoint(static_cast<std::int32_t>(seat), k);
            }
            createMovingItem("cardFromClosedDeck", 100 * seat + k, image, closedDeckPoint(image), end, kMovingZ,
                             length, easing, true);
        }
    }
}

void CTableQuickSceneRummy::animateDraw(const Poker::CAnimationEvent& event) {
    std::int32_t length = duration(kCardMove);
    int easing = kOutSine;
    if (rummyState().gameTableState == kDealing && getCardDealSpeedFactor() >= 2) {
        length /= getCardDealSpeedFactor();
        easing = kLinear;
    }
    std::vector<std::uint64_t> seats{event.seatIdx};
    for (const std::int64_t more : event.mergedValues) seats.push_back(static_cast<std::uint64_t>(more));
    const scl::CImage& back = m_rummyGraphics.cardBack();
    for (const std::uint64_t seat : seats) {
        if (seat == kNoSeat || seat >= drawingState().seats.size()) continue;
        createMovingItem("cardFromClosedDeck", seat, back, closedDeckPoint(back), drawTarget(seat), kMovingZ, length,
                         easing, true);
    }
}

void CTableQuickSceneRummy::animateFromOpenDeck(const Poker::CAnimationEvent& event) {
    if (event.seatIdx == kNoSeat) return;
    const scl::CImage& card = getRummyCardImage(event.action);
    createMovingItem("cardFromOpenDeck", event.seatIdx, card, m_rummyGraphics.m_openedDeck.getPoint(),
                     drawTarget(event.seatIdx), kMovingZ, duration(kCardMove), kOutSine, false);
}

void CTableQuickSceneRummy::animateToPile(const Poker::CAnimationEvent& event, const char* name,
                                          const scl::CPoint& end) {
    const std::uint64_t seat = event.seatIdx;
    const bool own = seat != kNoSeat && isOwnSeat(seat);
    // A card the client let go over the pile itself lies there already.
    if (own && m_rummyGraphics.discardedWhileDragging()) return;
    const CTableGraphicsDataRummy::CClientCard& discarded = m_rummyGraphics.discardedCard();
    const int card = own && discarded.card != -1 ? discarded.card : event.action;
    const scl::CImage& image = getRummyCardImage(card);
    scl::CPoint start;
    if (seat == kNoSeat) {
        start = closedDeckPoint(image);
    } else if (own) {
        start = discarded.position.topLeft();
    } else {
        start = m_rummyGraphics.seatCardPoint(static_cast<std::int32_t>(seat), 0);
    }
    createMovingItem(name, seat, image, start, end, kMovingZ, duration(kCardMove), kOutSine, false);
}

void CTableQuickSceneRummy::animateWildJokerTurn() {
    const std::int32_t wild = rummyState().wildJoker;
    const scl::CImage& joker = getRummyCardImage(wild);
    CTableQuickSceneItemGroup& table = *tableItemGroup();
    scl::CQuickStatic* item = table.updateImageItem("wildJokerCardImage", CStringUtf8(), joker,
                                                    sized(m_rummyGraphics.m_wildJokerPos, joker.size()), kWildJokerZ,
                                                    255);
    QQuickItem* quick = item != nullptr ? item->qItem() : nullptr;
    if (quick == nullptr || rootItem() == nullptr) return;
    // It turns from face up to lying across.
    setItemRotation(0, item, 0, QQuickItem::Center);
    quick->setTransformOrigin(QQuickItem::Center);
    QObject* turn = ownAnimator(callSceneFunction("createRotationAnimator"), quick);
    if (turn == nullptr) return;
    turn->setProperty("duration", scaled(kWildJokerTurnMs));
    turn->setProperty("from", 0.0);
    turn->setProperty("to", -90.0);
    turn->setProperty("easing", QVariant::fromValue(QEasingCurve(static_cast<QEasingCurve::Type>(kLinear))));
    addAnimation(turn, currentAnimationGroup());
}

}  // namespace gui
}  // namespace Poker
