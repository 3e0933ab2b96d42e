// The animated insurance shield of a claim paid: shown in place of the still
// shield, ended oldest first, the still shield back afterwards.

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QQuickItem>

#include "QuickSceneTestSupport.h"
#include "common/records/ChatMessageInfo.h"

namespace quickscenetest {
namespace {

using Poker::scl::CImage;
using Poker::scl::CPosition;

CImage shieldPicture(int width, Qt::GlobalColor colour) {
    QImage image(width, width, QImage::Format_ARGB32);
    image.fill(colour);
    CImage out;
    out.setPixmap(QPixmap::fromImage(image));
    return out;
}

class TableQuickSceneInsuranceShieldTest : public CSceneTest {
protected:
    void SetUp() override {
        CSceneTest::SetUp();
        makeScene(6);
        for (std::size_t seat : {std::size_t{2}, std::size_t{4}}) {
            seatPlayer(m_host->state, seat, "Insured", 300);
            m_host->state.seats[seat].setInsuranceState(2);
            auto& graphics = m_graphics->m_seats.at(static_cast<std::size_t>(m_graphics->mapSeatIndex(
                static_cast<std::int32_t>(seat))));
            graphics.m_layout.badgePositions[Poker::gui::kInsuranceShield] = CPosition(150, 150, 0, 0, 0, 0);
            auto& look = m_graphics->playerSeatDesc(static_cast<std::int32_t>(graphics.m_playerId)).other;
            look.badgePictures[Poker::gui::kInsuranceShield] = shieldPicture(16, Qt::blue);
            look.insuranceShieldAnimation = shieldPicture(24, Qt::yellow);
        }
        m_scene->update();
    }
    void claim(std::uint64_t seat) {
        Poker::CAnimationEvent event(Poker::CAnimationEvent::AT_INSURANCE_LOST_FAVOR);
        event.seatIdx = seat;
        m_scene->animateEvent(event);
        settle();
    }
    bool still(std::uint64_t seat) { return m_scene->seatItemGroup(seat)->findItem("seatInsuranceShieldImage"); }
    bool animated(std::uint64_t seat) {
        return m_scene->seatItemGroup(seat)->findItem("seatInsuranceAnimShieldImage") != nullptr;
    }
};

TEST_F(TableQuickSceneInsuranceShieldTest, TwoClaimsRunTogetherAndEndInTheirOrder) {
    ASSERT_TRUE(still(2));
    claim(2);
    claim(4);
    EXPECT_TRUE(animated(2));
    EXPECT_TRUE(animated(4));
    EXPECT_FALSE(still(2)) << "the animated shield replaces the still one";
    EXPECT_FALSE(still(4));
    auto* shield = m_scene->seatItemGroup(2)->findItem("seatInsuranceAnimShieldImage");
    EXPECT_EQ(shield->qItem()->z(), 7100.0);
    EXPECT_EQ(shield->qItem()->width(), 24);
    // A redraw while it runs keeps the still shield away.
    m_scene->update();
    EXPECT_FALSE(still(2));
    EXPECT_EQ(m_scene->runningShieldCount(), 2U);

    m_scene->onSeatInsuranceShieldTimerFinished();
    EXPECT_FALSE(animated(2));
    EXPECT_TRUE(still(2));
    EXPECT_TRUE(animated(4));
    m_scene->onSeatInsuranceShieldTimerFinished();
    EXPECT_FALSE(animated(4));
    EXPECT_TRUE(still(4));
    // A timer with nothing left to end changes nothing.
    m_scene->onSeatInsuranceShieldTimerFinished();
    EXPECT_EQ(m_scene->runningShieldCount(), 0U);
}

TEST_F(TableQuickSceneInsuranceShieldTest, TheShieldEndsByItsOwnTimer) {
    claim(2);
    ASSERT_TRUE(animated(2));
    EXPECT_TRUE(waitFor([this] { return !animated(2); }, 6000));
    EXPECT_TRUE(still(2));
}

TEST_F(TableQuickSceneInsuranceShieldTest, WithoutAnAnimatedPictureTheStillShieldStays) {
    auto& graphics = m_graphics->m_seats.at(static_cast<std::size_t>(m_graphics->mapSeatIndex(2)));
    m_graphics->playerSeatDesc(static_cast<std::int32_t>(graphics.m_playerId)).other.insuranceShieldAnimation =
        CImage();
    claim(2);
    EXPECT_FALSE(animated(2));
    EXPECT_TRUE(still(2));
    EXPECT_EQ(m_scene->runningShieldCount(), 0U);
}

}  // namespace
}  // namespace quickscenetest
