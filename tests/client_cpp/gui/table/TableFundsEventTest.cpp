// The table base hands each stepped event to the window once its outcome is
// in the drawing state: at once for an event the scene does not animate, and
// only when the scene reports the end of its animation for one it does.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TableGraphicsStub.h"
#include "TableTestSupport.h"
#include "gui/table/ITableDialogBase.h"

namespace fundsevent {

using Poker::CAnimationEvent;
using Poker::gui::CGameDataHelperBase;
using Poker::gui::ITableDialogBase;
using tabletest::ModelFixture;

struct CGraphics : tabletest::CStubTableGraphics {};

// A scene that animates every event it is given and, while asked to, keeps
// animating until the test ends the animation.
struct CScene : Poker::gui::ITableScene {
    bool isAnimating() const override { return animating; }
    void stopAnimation() override { animating = false; }
    bool turnSeats(std::uint32_t) override { return true; }
    void update() override {}
    void animateEvent(const CAnimationEvent& event) override {
        animated.push_back(event.type);
        animating = hold;
    }
    bool animating = false;
    bool hold = false;
    std::vector<std::int32_t> animated;
};

struct SFunds {
    std::int32_t type;
    std::uint64_t seat;
    std::int64_t seatZeroStack;  // in the state handed over
};

class CTable : public ITableDialogBase {
public:
    explicit CTable(Poker::cdm::CClientDataModel* model) : m_model(model) {}
    Poker::gui::ITableGraphics* createTableGraphicsData() override { return new CGraphics; }
    Poker::gui::ITableScene* createTableScene() override { return new CScene; }
    CGameDataHelperBase* createGameDataHelper(const Poker::CTableInfo& table, std::uint32_t entry,
                                              bool isReplay) override {
        return new CGameDataHelperBase(table, entry, m_model, isReplay, false);
    }
    void onPlayerFundsEvent(const Poker::CClientGameStateBase& state, const CAnimationEvent& event) override {
        funds.push_back({event.type, event.seatIdx, state.seats.empty() ? -1 : state.seats[0].stack});
        ITableDialogBase::onPlayerFundsEvent(state, event);
    }
    void loadSkin() {
        setTableGraphics(createTableGraphicsData());
        setTableScene(createTableScene());
    }
    CScene& scene() { return *static_cast<CScene*>(tableScene()); }
    std::size_t fundsOf(std::int32_t type) const {
        std::size_t n = 0;
        for (const SFunds& f : funds) n += f.type == type ? 1 : 0;
        return n;
    }
    std::vector<SFunds> funds;

private:
    Poker::cdm::CClientDataModel* m_model;
};

TEST(TableFundsEvents, EachSteppedEventReachesTheWindowOnceItsOutcomeIsDrawn) {
    for (bool hold : {false, true}) {
        SCOPED_TRACE(hold ? "the scene animates until told" : "the scene does not wait");
        ModelFixture f;
        f.playHand(8, 6);
        CTable table(&f.model);
        table.initTable(f.table(6), 0, false);
        table.loadSkin();
        table.setAnimation(true);
        table.gameDataHelper()->resetCursor(8);
        table.scene().hold = hold;
        table.CheckAnimationNeeded(false);
        if (hold) {
            ASSERT_TRUE(table.scene().animating);
            // The animated step's outcome is not there yet.
            const std::int32_t running = table.scene().animated.back();
            EXPECT_EQ(0u, table.fundsOf(running));
            int guard = 0;
            while (table.scene().animating && guard++ < 20) {
                table.scene().animating = false;
                table.onSceneAnimationStateChanged(&table.scene(), 0);
            }
        }
        // The bet of seat 0 arrives once, with the seat's stack after the bet.
        ASSERT_EQ(1u, table.fundsOf(CAnimationEvent::AT_CHANGE_BET));
        for (const SFunds& f : table.funds) {
            if (f.type != CAnimationEvent::AT_CHANGE_BET) continue;
            EXPECT_EQ(0u, f.seat);
            EXPECT_EQ(990, f.seatZeroStack);
        }
        EXPECT_EQ(1u, table.fundsOf(CAnimationEvent::AT_CHANGE_DEALER)) << "an animated step, once";
    }
}

}  // namespace fundsevent
