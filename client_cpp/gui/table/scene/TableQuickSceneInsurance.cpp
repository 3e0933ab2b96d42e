// The animated insurance shield of a player whose insurance pays.

#include <QTimer>

#include "common/records/ChatMessageInfo.h"
#include "gui/table/scene/TableQuickScene.h"

namespace Poker {
namespace gui {

void CTableQuickScene::handleAnimationEvent(const Poker::CAnimationEvent& event) {
    if (event.type != Poker::CAnimationEvent::AT_INSURANCE_LOST_FAVOR) {
        CTableQuickSceneBase::handleAnimationEvent(event);
        return;
    }
    updateScene(m_host.isReplay());
    startSeatInsuranceShieldAnimation(event);
}

void CTableQuickScene::startSeatInsuranceShieldAnimation(const Poker::CAnimationEvent& event) {
    const std::uint64_t seat = event.seatIdx;
    if (seat >= drawingState().seats.size()) return;
    const bool own = isOwnSeat(seat);
    const scl::CImage& animated = seatDesc(seat).appearance(own).insuranceShieldAnimation;
    if (animated.isNull()) return;
    CTableQuickSceneItemGroup& group = *seatItemGroup(seat);
    group.removeItem("seatInsuranceShieldImage");
    const scl::CPosition place = seatGraphics(seat).layout(own).badgePositions[kInsuranceShield];
    group.updateImageItem("seatInsuranceAnimShieldImage", tvl::base::CStringUtf8(), animated, place.topLeft(), 7100,
                          255);
    m_shieldQueue.push_back(seat);
    QTimer::singleShot(kInsuranceShieldMs, Qt::CoarseTimer, this, &CTableQuickScene::onSeatInsuranceShieldTimerFinished);
}

void CTableQuickScene::onSeatInsuranceShieldTimerFinished() {
    if (m_shieldQueue.empty()) return;
    const std::uint64_t seat = m_shieldQueue.front();
    m_shieldQueue.pop_front();
    seatItemGroup(seat)->removeItem("seatInsuranceAnimShieldImage");
    if (seat < drawingState().seats.size()) refreshSeat(seat, true);
}

}  // namespace gui
}  // namespace Poker
