// The animation builders of the table scene: each turns one animation event
// into moving items and animators added to the current animation group. They
// never start anything themselves.

#include <QEasingCurve>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVector3D>

#include <cmath>

#include "common/config/PokerConfiguration.h"
#include "common/config/QtHelpers.h"
#include "common/game/Seat.h"
#include "common/records/ChatMessageInfo.h"
#include "gui/table/scene/TableQuickSceneBase.h"
#include "scl/ui/quick/sclquickstatic.h"

namespace Poker {
namespace gui {

using tvl::base::CStringUtf8;

namespace {

constexpr int kOutSine = QEasingCurve::OutSine;

// The entries of an event: the event's own values first, then one group of
// `width` values per merged event.
std::vector<std::vector<std::int64_t>> eventEntries(const Poker::CAnimationEvent& event,
                                                    std::vector<std::int64_t> first, std::size_t width) {
    std::vector<std::vector<std::int64_t>> entries{std::move(first)};
    const std::vector<std::int64_t>& more = event.mergedValues;
    for (std::size_t i = 0; width > 0 && i + width <= more.size(); i += width) {
        entries.emplace_back(more.begin() + static_cast<std::ptrdiff_t>(i),
                             more.begin() + static_cast<std::ptrdiff_t>(i + width));
    }
    return entries;
}

// Games whose antes go with the bet when the seat has no ante place.
bool antesGoWithBets(std::int32_t gameType) {
    static const std::set<std::int32_t> kGames{54, 66, 67, 68, 69, 71, 72, 74, 75, 79,
                                               80, 81, 88, 89, 90, 91, 93, 94};
    return kGames.count(gameType) != 0;
}

bool placeGiven(const scl::CPosition& place) {
    return place.x != kPositionNotGiven || place.y != kPositionNotGiven;
}

// The top-left of something of `size` put at `place` (its anchors decide
// which point of it the place marks; its own size wins where it is set).
scl::CPoint placedAt(const scl::CPosition& place, const scl::CSize& size) {
    scl::CPosition sized = place;
    if (!sized.widthSet) sized.width = size.width;
    if (!sized.heightSet) sized.height = size.height;
    return sized.topLeft();
}

}  // namespace

void CTableQuickSceneBase::createPause(std::int32_t durationMs) {
    QObject* pause = callSceneFunction("createPauseAnimation");
    if (pause == nullptr) return;
    m_animationObjects.emplace_back(pause);
    pause->setProperty("duration", durationMs);
    addAnimation(pause, m_currentAnimationGroup.data());
}

void CTableQuickSceneBase::potToCash(const Poker::CAnimationEvent& event) { createPause(m_durations[kPotToCash]); }

void CTableQuickSceneBase::cardToPlayer(const Poker::CAnimationEvent& event) {
    const scl::CImage& back = m_graphicsData.cardBack();
    if (back.isNull()) return;
    const scl::CSize size(back.width(), back.height());
    const int divisor = getCardDealSpeedFactor();
    std::int32_t duration = m_durations[kCardMove];
    int easing = kOutSine;
    if (divisor >= 2) {
        easing = QEasingCurve::Linear;
        for (int k = divisor; k >= 1; --k) {
            if (m_durations[kCardMove] / k > 0 || k == 1) {
                duration = m_durations[kCardMove] / k;
                break;
            }
        }
    }
    const std::int32_t z = kFlyingZ + static_cast<std::int32_t>(m_host.cardsPerHand());
    std::map<std::uint64_t, std::uint64_t> dealt;
    for (const auto& entry : eventEntries(event, {static_cast<std::int64_t>(event.seatIdx)}, 1)) {
        const auto seat = static_cast<std::uint64_t>(entry[0]);
        if (seat >= m_graphicsData.m_seats.size()) continue;
        const std::uint64_t n = dealt[seat]++;
        const scl::CPoint target = m_graphicsData.seatCardPoint(static_cast<std::int32_t>(seat), n);
        scl::CPoint start(m_graphicsData.m_widowPoint.x - size.width / 2, m_graphicsData.m_widowPoint.y);
        if (n > 0) start.x += target.x - m_graphicsData.seatCardPoint(static_cast<std::int32_t>(seat), 0).x;
        createMovingItem(tvl::base::formatArg(CStringUtf8("cardToPlayer_%1"), n), seat, back, start, target, z,
                         duration, easing, true);
    }
}

void CTableQuickSceneBase::cardToWidow(const Poker::CAnimationEvent& event) {
    const scl::CImage& back = m_graphicsData.cardBack();
    if (back.isNull()) return;
    const scl::CSize size(back.width(), back.height());
    const std::int32_t z = kFlyingZ + static_cast<std::int32_t>(m_host.cardsPerHand());
    std::map<std::uint64_t, std::uint64_t> taken;
    for (const auto& entry : eventEntries(event, {static_cast<std::int64_t>(event.seatIdx), 0}, 2)) {
        const auto seat = static_cast<std::uint64_t>(entry[0]);
        if (seat >= m_graphicsData.m_seats.size()) continue;
        const std::uint64_t n = taken[seat]++;
        const scl::CPoint start = m_graphicsData.seatCardPoint(static_cast<std::int32_t>(seat), n);
        scl::CPoint target(m_graphicsData.m_widowPoint.x - size.width / 2, m_graphicsData.m_widowPoint.y);
        if (n > 0) target.x += start.x - m_graphicsData.seatCardPoint(static_cast<std::int32_t>(seat), 0).x;
        createMovingItem(tvl::base::formatArg(CStringUtf8("cardToWidow_%1"), n), seat, back, start, target, z,
                         m_durations[kCardMove], kOutSine, false);
    }
}

void CTableQuickSceneBase::animateBoardCards(const Poker::CAnimationEvent& event) {
    const Poker::CDesk& before = stepStartState().desk;
    const Poker::CDesk& after = nextState().desk;
    std::array<std::size_t, 2> running{{before.getBoard(0).size(), before.getBoard(1).size()}};
    const bool twoBoards = !after.getBoard(1).empty();
    std::uint64_t handled = 0;
    for (const auto& entry : eventEntries(event, {event.action}, 1)) {
        const int board = entry[0] == 0 ? 0 : 1;
        const std::size_t place = running[static_cast<std::size_t>(board)];
        animateCardToBoard(static_cast<std::uint32_t>(handled + before.getBoard(0).size() + before.getBoard(1).size()),
                           place, after.getBoard(board), running[static_cast<std::size_t>(board)], twoBoards, board);
        ++handled;
    }
}

void CTableQuickSceneBase::animateCardToBoard(std::uint32_t cardsAfter, std::size_t placeInRow,
                                              const std::vector<int>& rowCards, std::size_t& runningIndex,
                                              bool twoBoards, int row) {
    const std::int32_t duration = m_durations[kBoardMove];
    const scl::CImage& back = m_graphicsData.cardBack();
    if (back.isNull() || m_graphicsData.m_seats.empty()) return;
    const std::int32_t z = kFlyingZ + static_cast<std::int32_t>(m_graphicsData.dataHelper().tableCardsCount());
    // Every card leaves the deck a little further along, as the board grows.
    const std::int32_t shift =
        (m_graphicsData.seatCardPoint(0, cardsAfter).x - m_graphicsData.seatCardPoint(0, 0).x) / 2;
    const scl::CPoint start(m_graphicsData.m_widowPoint.x - back.width() / 2 + shift, m_graphicsData.m_widowPoint.y);
    std::int32_t rowShift = 0;
    if (twoBoards) {
        const std::int32_t h = boardCardSize().height + m_tableCardSpaceV;
        rowShift = (row == 1 ? h : 0) - h / 2;
    }
    scl::CPoint end = boardCardPoint(0);
    end.x += shift;
    end.y += rowShift;
    const CStringUtf8 backFamily = tvl::base::formatArg(CStringUtf8("hiddenCardToTable_%1"), row);
    scl::CQuickStatic* backCard =
        createMovingItem(backFamily, runningIndex, back, start, end, z, duration, kOutSine, true);
    if (backCard == nullptr || runningIndex >= rowCards.size()) return;
    const int card = rowCards[runningIndex];
    if (card == -1) return;

    // The flip: in the first queued group the back turns edge-on and then
    // the face turns flat; the face slides to its place in a later group.
    if (m_queuedAnimationGroups.empty()) queueAnimationGroup(createParallelAnimationGroup(false));
    QObject* first = m_queuedAnimationGroups.front().data();
    QObject* flip = createSequentialAnimationGroup();
    auto turn = [&](scl::CQuickStatic* item, double from, double to) {
        QQuickItem* quick = item->qItem();
        if (quick == nullptr || flip == nullptr) return;
        QVariant made;
        const QPointF origin(quick->width() / 2, quick->height() / 2);
        if (!QMetaObject::invokeMethod(rootItem(), "createItemRotationAnimation", Qt::DirectConnection,
                                       Q_RETURN_ARG(QVariant, made), Q_ARG(QVariant, QVariant::fromValue<QObject*>(quick)),
                                       Q_ARG(QVariant, QVariant::fromValue(QVector3D(0, 1, 0))),
                                       Q_ARG(QVariant, QVariant::fromValue(QVector3D(origin.x(), origin.y(), 0))),
                                       Q_ARG(QVariant, from))) {
            return;
        }
        QObject* rotation = made.value<QObject*>();
        if (rotation == nullptr) return;
        QQmlEngine::setObjectOwnership(rotation, QQmlEngine::CppOwnership);
        m_animationObjects.emplace_back(rotation);
        rotation->setProperty("duration", duration / 3);
        rotation->setProperty("from", from);
        rotation->setProperty("to", to);
        rotation->setProperty("easing", QVariant::fromValue(QEasingCurve(QEasingCurve::OutSine)));
        addAnimation(rotation, flip);
    };
    turn(backCard, 0, 90);
    if (m_queuedAnimationGroups.size() < 2) queueAnimationGroup(createParallelAnimationGroup(false));
    QObject* later = m_queuedAnimationGroups.back().data();
    const scl::CImage& face = boardCardImage(card);
    // The face ends exactly where the redraw after the step puts the card.
    scl::CPoint faceEnd = boardCardPoint(placeInRow);
    faceEnd.y += rowShift;
    CTableQuickSceneItemGroup& group = ensureAnimationItemGroup();
    const CStringUtf8 faceFamily = tvl::base::formatArg(CStringUtf8("shownCardToTable_%1"), row);
    scl::CQuickStatic* faceCard =
        group.updateImageItem(faceFamily, runningIndex, scl::CImageWithPoint(end, face), CStringUtf8(), z, 255);
    QObject* slide = faceCard == nullptr ? nullptr
                                         : createMoveAnimation(faceCard, end, faceEnd,
                                                               static_cast<std::int32_t>(duration * 0.75), kOutSine,
                                                               true);
    if (slide == nullptr) {
        if (faceCard != nullptr) group.removeItem(faceFamily, runningIndex);
    } else {
        if (faceCard->qItem() != nullptr) faceCard->qItem()->setVisible(false);
        QVariant removed;
        QMetaObject::invokeMethod(m_currentAnimationGroup.data(), "removeAnimation", Qt::DirectConnection,
                                  Q_RETURN_ARG(QVariant, removed), Q_ARG(QVariant, QVariant::fromValue(slide)));
        if (removed.toBool() && later != nullptr) {
            addAnimation(slide, later);
            turn(faceCard, 270, 360);
        }
    }
    if (flip != nullptr && first != nullptr) addAnimation(flip, first);
    ++runningIndex;
}

void CTableQuickSceneBase::dealerChipToSeat(const Poker::CAnimationEvent& event) {
    const Poker::CClientGameStateBase& next = nextState();
    const scl::CImage& button = m_graphicsData.m_dealerButton;
    if (button.isNull()) return;
    const scl::CSize size(button.width(), button.height());
    auto placeOf = [&](std::uint64_t seat, bool own) {
        if (seat == kNoSeat || seat >= next.seats.size() || seat >= m_graphicsData.m_seats.size()) {
            return scl::CPoint(m_graphicsData.m_widowPoint.x - size.width / 2, m_graphicsData.m_widowPoint.y);
        }
        const SeatLayout& layout = seatGraphics(seat).layout(own);
        return placedAt(next.seats[seat].isFree() ? layout.dealerButtonPos : layout.dealerButtonActivePos, size);
    };
    const std::uint64_t dealer = next.dealerIdx;
    const scl::CPoint target = placeOf(dealer, dealer != kNoSeat && dealer == next.clientIdx);
    CTableQuickSceneItemGroup& table = *m_tableItemGroup;
    scl::CQuickStatic* chip = table.findItem("dealerChipImage");
    if (chip == nullptr) {
        const std::uint64_t previous = !event.mergedValues.empty()
                                           ? static_cast<std::uint64_t>(event.mergedValues.front())
                                           : previousState().dealerIdx;
        const scl::CPoint start = placeOf(previous, previous != kNoSeat && previous == next.clientIdx);
        chip = table.updateImageItem("dealerChipImage", scl::CImageWithPoint(start, button), 7000, 255);
    }
    animateItemTo(chip, target, m_durations[kDealerChip], kOutSine, false);
}

void CTableQuickSceneBase::turnMarkToSeat(const Poker::CAnimationEvent& event) {
    const Poker::CClientGameStateBase& previous = previousState();
    const Poker::CClientGameStateBase& next = nextState();
    const std::uint64_t from =
        !event.mergedValues.empty() ? static_cast<std::uint64_t>(event.mergedValues.front()) : previous.activeIdx;
    const std::uint64_t to = next.activeIdx;
    if (from == kNoSeat || to == kNoSeat || from >= m_graphicsData.m_seats.size() ||
        to >= m_graphicsData.m_seats.size()) {
        return;
    }
    CTableQuickSceneItemGroup& group = *seatItemGroup(from);
    scl::CQuickStatic* mark = group.findItem("seatTurnMarkImage");
    if (mark == nullptr) {
        const bool own = from == previous.clientIdx;
        const PlayerSeatDesc::Appearance& variant = seatDesc(from).appearance(own);
        const scl::CPosition place = seatGraphics(from).layout(own).turnMarkPos;
        mark = group.updateImageItem("seatTurnMarkImage", CStringUtf8(), variant.pictures[PlayerSeatDesc::kTurnMark],
                                     place.topLeft(), avatarZ(variant), 255);
        if (mark == nullptr) return;
    }
    const scl::CPosition target = seatGraphics(to).layout(to == next.clientIdx).turnMarkPos;
    scl::CPoint at = target.topLeft();
    const scl::CPosition shown = mark->m_position;
    if (target.widthSet && target.heightSet && (target.width != shown.width || target.height != shown.height)) {
        at.x += static_cast<std::int32_t>(std::lround((target.width - shown.width) * 0.5));
        at.y += static_cast<std::int32_t>(std::lround((target.height - shown.height) * 0.5));
    }
    animateItemTo(mark, at, m_durations[kTurnMark], kOutSine, false);
}

void CTableQuickSceneBase::betsToPot(const Poker::CAnimationEvent& event) {
    const Poker::CClientGameStateBase& start = stepStartState();
    const Poker::CClientGameStateBase& previous = previousState();
    for (std::size_t seat = 0; seat < start.seats.size() && seat < previous.seats.size(); ++seat) {
        const Poker::CClientSeat& entry = previous.seats[seat];
        if (!entry.isOccupied()) continue;
        std::int64_t amount = entry.bet;
        if (seat < m_graphicsData.m_seats.size() && entry.ante > 0 && antesGoWithBets(start.gameType) &&
            m_graphicsData.dataHelper().tournamentId() == 0 &&
            !placeGiven(seatGraphics(seat).layout(seat == start.clientIdx).anteChipsPos)) {
            amount += entry.ante;
        }
        if (amount > 0) {
            singleBetToPot(seat, amount, static_cast<std::uint32_t>(event.action), m_durations[kBetsToPot],
                           kOutSine);
        }
    }
}

void CTableQuickSceneBase::antesToPot(const Poker::CAnimationEvent& event) {
    const Poker::CClientGameStateBase& start = stepStartState();
    const Poker::CClientGameStateBase& previous = previousState();
    for (std::size_t seat = 0; seat < start.seats.size() && seat < previous.seats.size(); ++seat) {
        const Poker::CClientSeat& entry = previous.seats[seat];
        if (!entry.isOccupied() || entry.ante < 1 || seat >= m_graphicsData.m_seats.size()) continue;
        const bool antePlace = placeGiven(seatGraphics(seat).layout(seat == start.clientIdx).anteChipsPos);
        if (antePlace) {
            singleAnteToPotAni(seat, entry.ante, static_cast<std::uint32_t>(event.action), m_durations[kBetsToPot],
                               kOutSine);
        } else {
            singleBetToPot(seat, entry.ante, static_cast<std::uint32_t>(event.action), m_durations[kBetsToPot],
                           kOutSine);
        }
    }
}

void CTableQuickSceneBase::singleBetToPot(std::uint64_t seat, std::int64_t amount, std::uint32_t potIndex,
                                          std::int32_t durationMs, int easing) {
    chipsToPot(seat, amount, potIndex, durationMs, easing, false);
}

void CTableQuickSceneBase::singleAnteToPotAni(std::uint64_t seat, std::int64_t amount, std::uint32_t potIndex,
                                              std::int32_t durationMs, int easing) {
    chipsToPot(seat, amount, potIndex, durationMs, easing, true);
}

void CTableQuickSceneBase::chipsToPot(std::uint64_t seat, std::int64_t amount, std::uint32_t potIndex,
                                      std::int32_t durationMs, int easing, bool ante) {
    if (amount <= 0 || seat >= m_graphicsData.m_seats.size()) return;
    const scl::CPosition pot = potPosition(potIndex);
    // The chips drawn at the seat go themselves, unless they show amounts
    // that the moving chips must not.
    const bool reuse = !(m_graphicsData.m_showChipAmounts && !m_graphicsData.m_animateChipsWithAmounts);
    if (reuse) {
        if (scl::CQuickStatic* chips =
                seatItemGroup(seat)->findItem(ante ? "playersAnteChipImage" : "playersChipImage")) {
            const scl::CSize size(chips->m_position.width, chips->m_position.height);
            animateItemTo(chips, placedAt(pot, size), durationMs, easing, false);
            return;
        }
    }
    const SeatLayout& layout = seatGraphics(seat).layout(isOwnSeat(seat));
    const auto chips = makeChips(amount, ante ? layout.anteTextPlacement : layout.chipsTextPlacement, ante);
    if (chips->isEmpty()) return;
    createMovingItem(ante ? "singleAnteToPotAni" : "singleBetToPot", seat, chips->image(),
                     chips->getTopLeft(ante ? layout.anteChipsPos : layout.chipsPos), chips->getTopLeft(pot),
                     kFlyingZ + static_cast<std::int32_t>(seat), durationMs, easing, false);
}

void CTableQuickSceneBase::potToPlayer(const Poker::CAnimationEvent& event) {
    const Poker::CClientGameStateBase& next = nextState();
    const bool uncalled = event.highCMnemoU == CStringUtf8("UB");
    auto entries = eventEntries(event, {static_cast<std::int64_t>(event.seatIdx), event.funds, event.action,
                                        uncalled ? 1 : 0},
                                4);
    const auto& config = common::CPokerConfiguration::instance();
    for (const auto& entry : entries) {
        const auto seat = static_cast<std::uint64_t>(entry[0]);
        const std::int64_t amount = entry[1];
        const auto potIndex = static_cast<std::uint32_t>(entry[2]);
        if (amount < 1 || seat >= m_graphicsData.m_seats.size()) continue;
        const bool own = seat == next.clientIdx;
        const SeatLayout& layout = seatGraphics(seat).layout(own);
        const bool popup = entry[3] == 0 && !m_graphicsData.m_winnerPopupImage.isNull();
        if (config->useSequentialAnimationsPotToPlayer() && popup) {
            m_winnerSeat = seat;
            updateBoardCards();
            const std::size_t seats = std::min(drawingState().seats.size(), m_graphicsData.m_seats.size());
            for (std::size_t s = 0; s < seats; ++s) updateSeatCards(s, true);
            createPause(m_durations[kPotToPlayer]);
        }
        const std::uint32_t placement = potIndex < m_graphicsData.m_potTextPlacements.size()
                                            ? static_cast<std::uint32_t>(m_graphicsData.m_potTextPlacements[potIndex])
                                            : 0u;
        const auto chips = makeChips(amount, placement, false);
        if (!chips->isEmpty()) {
            createMovingItem(tvl::base::formatArg(CStringUtf8("potToPlayer_%1"), potIndex), seat, chips->image(),
                             chips->getTopLeft(potPosition(potIndex)), chips->getTopLeft(layout.chipsPos), kFlyingZ,
                             m_durations[kPotToPlayer], kOutSine, false);
        }
        if (!popup) continue;
        scl::CImage image = m_graphicsData.m_winnerPopupImage;
        image.setPixmap(m_graphicsData.m_winnerPopupImage.getPixmap().copy());
        const bool main = potIndex == 0;
        CStringUtf8 caption = m_host.skinText(main ? CStringUtf8("dlg.table.tablegraphics.main-pot-winner")
                                                   : CStringUtf8("dlg.table.tablegraphics.side-pot-winner"));
        if (caption.empty()) caption = main ? CStringUtf8("Winner") : CStringUtf8("Side Pot");
        scl::CPosition centre(image.width() / 2, image.height() / 2, image.width(), image.height(), 1, 1);
        centre.widthSet = true;
        centre.heightSet = true;
        scl::CGraphicsText text(caption, centre);
        text.setFont(m_graphicsData.m_winnerPopupFont);
        text.drawTo(image, centre);
        const scl::CPoint start = m_graphicsData.m_winnerPopupImage.getPoint();
        CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
        scl::CQuickStatic* item =
            group.updateImageItem("winnerPopupImage", CStringUtf8(), image, start, kFlyingZ, 255);
        if (item != nullptr) {
            animateItemTo(item, placedAt(layout.winnerPopupPos, scl::CSize(image.width(), image.height())),
                          m_durations[kPotToPlayer], kOutSine, false);
        }
    }
}

void CTableQuickSceneBase::betToWinner(const Poker::CAnimationEvent& event) {
    for (const auto& entry :
         eventEntries(event, {static_cast<std::int64_t>(event.seatIdx), event.funds, event.action}, 3)) {
        const auto payer = static_cast<std::uint64_t>(entry[0]);
        const auto receiver = static_cast<std::uint64_t>(entry[2]);
        if (entry[1] <= 0 || payer >= m_graphicsData.m_seats.size() || receiver >= m_graphicsData.m_seats.size()) {
            continue;
        }
        const SeatLayout& from = seatGraphics(payer).layout(isOwnSeat(payer));
        const SeatLayout& to = seatGraphics(receiver).layout(isOwnSeat(receiver));
        const auto chips = makeChips(entry[1], from.chipsTextPlacement, false);
        if (chips->isEmpty()) continue;
        createMovingItem(tvl::base::formatArg(CStringUtf8("betToWinner_%1"), receiver), payer, chips->image(),
                         chips->getTopLeft(from.chipsPos), chips->getTopLeft(to.chipsPos), kFlyingZ,
                         m_durations[kPotToPlayer], kOutSine, false);
    }
}

void CTableQuickSceneBase::potToRake(const Poker::CAnimationEvent& event) {
    for (const auto& entry : eventEntries(event, {0, event.funds, event.action}, 3)) {
        if (entry[1] <= 0) continue;
        const auto potIndex = static_cast<std::uint32_t>(entry[2]);
        const std::uint32_t placement = potIndex < m_graphicsData.m_potTextPlacements.size()
                                            ? static_cast<std::uint32_t>(m_graphicsData.m_potTextPlacements[potIndex])
                                            : 0u;
        const auto chips = makeChips(entry[1], placement, false);
        if (chips->isEmpty()) continue;
        createMovingItem("potToRake", potIndex, chips->image(), chips->getTopLeft(potPosition(potIndex)),
                         chips->getTopLeft(m_graphicsData.m_rakePos), kFlyingZ, m_durations[kRake], kOutSine, true);
    }
}

void CTableQuickSceneBase::betToRake(const Poker::CAnimationEvent& event) {
    for (const auto& entry : eventEntries(event, {static_cast<std::int64_t>(event.seatIdx), event.funds}, 2)) {
        const auto seat = static_cast<std::uint64_t>(entry[0]);
        if (entry[1] <= 0 || seat >= m_graphicsData.m_seats.size()) continue;
        const SeatLayout& layout = seatGraphics(seat).layout(isOwnSeat(seat));
        const auto chips = makeChips(entry[1], layout.chipsTextPlacement, false);
        if (chips->isEmpty()) continue;
        createMovingItem("betToRake", seat, chips->image(), chips->getTopLeft(layout.chipsPos),
                         chips->getTopLeft(m_graphicsData.m_rakePos), kFlyingZ, m_durations[kRake], kOutSine, false);
    }
}

}  // namespace gui
}  // namespace Poker
