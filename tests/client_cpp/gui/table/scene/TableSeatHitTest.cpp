// The seat under the pointer, as the table graphics answer it: an occupied
// seat by its seat place, its avatar and its face-down cards (the client's
// own variants at the client's seat), an empty seat by its empty-seat
// picture (another place while the client is seated); places the skin did
// not give hold no point. Then the shipped base skin: the middle of every
// seat's place finds that seat and no other, at every table size.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "SceneTestSupport.h"
#include "ShippedSkinsFixture.h"
#include "gui/table/scene/SeatGraphicsData.h"
#include "gui/table/scene/TableGraphicsData.h"

using Poker::gui::CSeatGraphicsData;
using Poker::gui::CTableGraphicsData;
using Poker::scl::CPoint;
using Poker::scl::CPosition;

namespace seathittest {

constexpr std::uint32_t kLeft = 0, kCentre = 1;

// One drawn seat with every place apart from the others: the seat centred
// on (400, 500), 120 by 80 (x 340..459, y 460..539).
CSeatGraphicsData handMadeSeat() {
    CSeatGraphicsData seat;
    seat.m_pos = CPosition(400, 500, 120, 80, kCentre, kCentre);
    seat.m_layout.avatarPos = CPosition(100, 100, 64, 64, kLeft, kLeft);
    seat.m_ownLayout.avatarPos = CPosition(200, 100, 72, 72, kLeft, kLeft);
    seat.m_layout.hiddenCardsPos = CPosition(100, 300, 100, 20, kLeft, kLeft);
    seat.m_ownLayout.hiddenCardsPos = CPosition(300, 300, 100, 20, kLeft, kLeft);
    seat.m_emptySeatPos = CPosition(600, 100, 100, 70, kLeft, kLeft);
    seat.m_emptySeatAltPos = CPosition(600, 300, 100, 70, kLeft, kLeft);
    return seat;
}

TEST(SeatHit, EachPlaceAnswersForItsSeatAndItsVariant) {
    scenetest::CFakeTable table;
    table.seats = 2;
    CTableGraphicsData data(table, 0);
    data.m_seats.assign(2, CSeatGraphicsData());
    data.m_seats[1] = handMadeSeat();
    // The second seat's places lie where the first's do not: only seat 1
    // answers below.
    const struct {
        const char* what;
        CPoint point;
        bool occupied, own, seated;
        bool hit;
    } cases[] = {
        {"the seat's top-left corner (centred place)", {340, 460}, true, false, false, true},
        {"left of the seat", {339, 460}, true, false, false, false},
        {"above the seat", {340, 459}, true, false, false, false},
        {"the seat's bottom-right pixel", {459, 539}, true, false, false, true},
        {"right of the seat", {460, 539}, true, false, false, false},
        {"the seat place is the same for the client", {400, 500}, true, true, true, true},
        {"another player's avatar", {110, 110}, true, false, true, true},
        {"another player's avatar is not the client's", {110, 110}, true, true, true, false},
        {"the client's avatar", {210, 110}, true, true, true, true},
        {"the client's avatar is not another player's", {210, 110}, true, false, true, false},
        {"another player's face-down cards", {150, 310}, true, false, false, true},
        {"the client's face-down cards", {350, 310}, true, true, true, true},
        {"the client's cards place is not another player's", {350, 310}, true, false, true, false},
        {"an empty seat is not found by its seat place", {400, 500}, false, false, false, false},
        {"an empty seat while the client is not seated", {650, 130}, false, false, false, true},
        {"that picture while the client is seated", {650, 130}, false, false, true, false},
        {"an empty seat while the client is seated", {650, 330}, false, false, true, true},
        {"that picture while the client is not seated", {650, 330}, false, false, false, false},
        {"an occupied seat is not found by its empty-seat picture", {650, 130}, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.hit, data.seatContains(1, c.point, c.occupied, c.own, c.seated));
        EXPECT_FALSE(data.seatContains(0, c.point, c.occupied, c.own, c.seated)) << "the seat without places";
    }
    EXPECT_FALSE(data.seatContains(2, CPoint(400, 500), true, false, false)) << "beyond the layout's seats";
}

TEST(SeatHit, PlacesTheSkinDidNotGiveHoldNoPoint) {
    scenetest::CFakeTable table;
    table.seats = 1;
    CTableGraphicsData data(table, 0);
    data.m_seats.assign(1, CSeatGraphicsData());
    CSeatGraphicsData& seat = data.m_seats[0];
    // Not given, centred: its edges would lie below the smallest integer.
    const CPosition notGiven(Poker::gui::kPositionNotGiven, Poker::gui::kPositionNotGiven, 100, 100, kCentre, kCentre);
    seat.m_pos = notGiven;
    seat.m_layout.avatarPos = notGiven;
    seat.m_layout.hiddenCardsPos = CPosition(10, 10, 0, 0, kLeft, kLeft);
    seat.m_emptySeatPos = notGiven;
    for (const CPoint point : {CPoint(INT_MIN, INT_MIN), CPoint(INT_MIN + 10, INT_MIN + 10), CPoint(10, 10)}) {
        EXPECT_FALSE(data.seatContains(0, point, true, false, false));
        EXPECT_FALSE(data.seatContains(0, point, false, false, false));
    }
}

using ShippedSeatHit = scenetest::CShippedSkinsTest;

TEST_F(ShippedSeatHit, TheMiddleOfEverySeatFindsThatSeatOnly) {
    for (std::uint32_t seats = 2; seats <= 10; ++seats) {
        auto data = load(seats);
        ASSERT_EQ(seats, data->m_seats.size());
        for (std::uint64_t drawn = 0; drawn < seats; ++drawn) {
            const CSeatGraphicsData& seat = data->m_seats[drawn];
            SCOPED_TRACE(std::to_string(seats) + " seats, drawn seat " + std::to_string(drawn));
            const CPoint occupiedMiddle = seat.m_pos.center();
            const CPoint emptyMiddle = seat.m_emptySeatPos.center();
            EXPECT_TRUE(data->seatContains(drawn, occupiedMiddle, true, false, true));
            EXPECT_TRUE(data->seatContains(drawn, occupiedMiddle, true, true, true));
            EXPECT_TRUE(data->seatContains(drawn, emptyMiddle, false, false, false));
            for (std::uint64_t other = 0; other < seats; ++other) {
                if (other == drawn) continue;
                EXPECT_FALSE(data->seatContains(other, occupiedMiddle, true, false, true)) << "seat " << other;
                EXPECT_FALSE(data->seatContains(other, emptyMiddle, false, false, false)) << "seat " << other;
            }
        }
    }
}

}  // namespace seathittest
