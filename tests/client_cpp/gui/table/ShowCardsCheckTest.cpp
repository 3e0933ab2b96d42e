// The poker helper's show-cards check of the client's seat: when it may run
// (asked outright, with the pointer's flag, or during the short while after
// the answer turned false), what it answers, and the pointer's bookkeeping
// that only an unasked check keeps.

#include <gtest/gtest.h>

#include <memory>

#include "TableTestSupport.h"
#include "common/game/ClientGameState.h"
#include "common/game/Seat.h"
#include "gui/table/GameDataHelper.h"

using Poker::gui::CGameDataHelper;
using tabletest::ModelFixture;

namespace showcardscheck {

constexpr std::uint64_t kClient = 1;

// A finished hand at three seats, the client at seat 1 no longer dealt in
// and holding no cards: the client may show.
std::shared_ptr<Poker::CClientGameState> finishedHand() {
    auto state = std::make_shared<Poker::CClientGameState>(ModelFixture::state(12, 3, 3));
    state->clientIdx = kClient;
    state->seats[kClient].status = 0;
    return state;
}

TEST(ShowCardsCheck, AnswersForTheClientsSeatOnly) {
    ModelFixture f;
    CGameDataHelper helper(f.table(3), 0, &f.model, false, false);
    auto state = finishedHand();
    helper.setDrawingState(state);
    EXPECT_TRUE(helper.isShowCardsAvailable(kClient, true)) << "asked outright";
    EXPECT_FALSE(helper.isShowCardsAvailable(0, true)) << "another seat";
    EXPECT_FALSE(helper.isShowCardsAvailable(kClient, false)) << "unasked, without the pointer's flag";
    state->seats[kClient].status = Poker::SEAT_DEALT;
    EXPECT_FALSE(helper.isShowCardsAvailable(kClient, true)) << "a seat still dealt in";
    state->seats[kClient].status = 0;
    state->seats[kClient].cards = Poker::CCards{5};
    EXPECT_FALSE(helper.isShowCardsAvailable(kClient, true)) << "cards, and no show move of the game";
    state->clientIdx = 255;
    EXPECT_FALSE(helper.isShowCardsAvailable(kClient, true)) << "the client not seated";
}

TEST(ShowCardsCheck, ThePointersWhileOutlastsTheFlagOnlyWhenUnasked) {
    ModelFixture f;
    CGameDataHelper helper(f.table(3), 0, &f.model, false, false);
    helper.setDrawingState(finishedHand());

    // An asked check keeps no bookkeeping.
    helper.m_showCardsFlagA = true;
    EXPECT_TRUE(helper.isShowCardsAvailable(kClient, true));
    EXPECT_FALSE(helper.m_showCardsFlagB);
    EXPECT_FALSE(helper.m_showCardsFlagC);

    // Under the pointer: the first true answer marks the while.
    EXPECT_TRUE(helper.isShowCardsAvailable(kClient, false));
    EXPECT_TRUE(helper.m_showCardsFlagB);
    EXPECT_TRUE(helper.m_showCardsFlagC);
    EXPECT_FALSE(helper.m_delayArmed);

    // The answer turns false (another seat): the short delay is armed once.
    EXPECT_FALSE(helper.isShowCardsAvailable(0, false));
    EXPECT_TRUE(helper.m_delayArmed);
    EXPECT_FALSE(helper.m_showCardsFlagB);
    EXPECT_FALSE(helper.m_showCardsFlagC);
    const std::int64_t armedAt = helper.m_delayStart;

    // The pointer has left (flag clear): the check still runs in the delay.
    helper.m_showCardsFlagA = false;
    EXPECT_TRUE(helper.isShowCardsAvailable(kClient, false)) << "within the delay";
    EXPECT_FALSE(helper.m_showCardsFlagC) << "no new while without the pointer";
    EXPECT_FALSE(helper.isShowCardsAvailable(0, false));
    EXPECT_EQ(armedAt, helper.m_delayStart) << "an armed delay is not armed again";

    // After the delay nothing runs without the pointer.
    helper.m_delayStart = CGameDataHelper::nowMicroseconds() - 3 * 1000000;
    EXPECT_FALSE(helper.isShowCardsAvailable(kClient, false)) << "after the delay";
}

TEST(ShowCardsCheck, ChineseTablesNeverShow) {
    ModelFixture f;
    Poker::CTableInfo info = f.table(3);
    info.GT = 78;
    CGameDataHelper helper(info, 0, &f.model, false, false);
    helper.setDrawingState(finishedHand());
    EXPECT_FALSE(helper.isShowCardsAvailable(kClient, true));
}

}  // namespace showcardscheck
