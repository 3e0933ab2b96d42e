// The first step run of a table window opened while its table's hand runs,
// over both back ends: the dialog's set-up walks the stored hand once, with
// the add-money command held off while it does (as while a buy-in dialog is
// open), and gives the command back afterwards while the scene still plays
// the animation that run started.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cdm/ClientDataModel.h"
#include "cdm/stores/Games.h"
#include "cdm/stores/TablesStore.h"
#include "client_cpp/forms/table/window/CommonWindowConfigured.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "common/game/ClientGameState.h"
#include "common/game/Seat.h"
#include "gui/table/GameDataHelperBase.h"
#include "gui/table/TableSceneInterfaces.h"

namespace {

constexpr std::uint32_t kTable = 2961;
constexpr std::uint32_t kGame = 77;
constexpr std::size_t kClientSeat = 0;

// What the window's step run saw of the add-money command, each time the
// dialog's set-up ran it.
struct SCheckSeen {
    bool buyInFlag = false;
    bool mayAddMoney = false;
};

template <class TBase>
class CFirstRunWindow : public wintest::CCommonWindowOf<TBase> {
public:
    using Base = wintest::CCommonWindowOf<TBase>;
    using Base::Base;

    void InitDialog() override {
        initialising = true;
        Base::InitDialog();
        initialising = false;
    }
    void CheckAnimationNeeded(bool honourPause) override {
        if (!initialising) {
            Base::CheckAnimationNeeded(honourPause);
            return;
        }
        seen.push_back({this->m_seatCashDialogOpen, this->canAddMoney()});
        Base::CheckAnimationNeeded(honourPause);
        const Poker::gui::ITableScene* scene = this->tableScene();
        animatingAfterFirstRun = scene != nullptr && scene->isAnimating();
    }

    bool initialising = false;
    std::vector<SCheckSeen> seen;
    bool animatingAfterFirstRun = false;
};

Poker::CClientGameState handState(std::int32_t tableState, std::uint64_t dealer) {
    Poker::CClientGameState s(6);
    s.gameId = kGame;
    s.tableId = kTable;
    s.tableState = tableState;
    s.gameType = 72;
    for (std::size_t i = 0; i < 4; ++i) {
        s.seats[i].playerId = static_cast<std::uint32_t>(901 + i);
        s.seats[i].stack = 1000;
        s.seats[i].status = Poker::SEAT_DEALT;
    }
    s.clientIdx = kClientSeat;
    s.dealerIdx = dealer;
    s.activeIdx = 2;
    return s;
}

// The client seated in a hand whose dealer chip moves: a step that the
// scene animates. The model's notices of storing it are gone, as for a
// window that did not exist yet.
void storeHandWithDealerMove(Poker::cdm::CClientDataModel& model) {
    model.tables().addTableGame(kTable, 0, kGame);
    Poker::CClientGameState dealt = handState(1, 1);
    model.games().applyGameState({}, dealt);
    Poker::CAnimationEvent moveDealer(Poker::CAnimationEvent::AT_CHANGE_DEALER);
    moveDealer.seatIdx = 3;
    Poker::CClientGameState moved = handState(2, 3);
    model.games().applyGameState({moveDealer}, moved);
    while (model.notificationQueue().pop()) {
    }
}

template <class TWindow>
class CommonWindowFirstStepRun : public ::testing::Test {};
using Windows = ::testing::Types<CFirstRunWindow<Poker::forms::CWidgetTableDialogCommon>,
                                 CFirstRunWindow<Poker::forms::CQuickTableDialogCommon>>;
struct NameOfWindow {
    template <class T>
    static std::string GetName(int) {
        return std::is_same<T, CFirstRunWindow<Poker::forms::CQuickTableDialogCommon>>::value ? "Quick" : "Widgets";
    }
};
TYPED_TEST_SUITE(CommonWindowFirstStepRun, Windows, NameOfWindow);

TYPED_TEST(CommonWindowFirstStepRun, TheSetUpRunsTheStepsOnceWithTheAddMoneyCommandHeldOff) {
    dlgtest::CModel m;
    wintest::configureByServer(*m.model);
    storeHandWithDealerMove(*m.model);
    wintest::useCheckoutSkins(kTable);
    const Poker::CTableInfo info = wintest::table(kTable);
    auto window = wintest::openWindow<TypeParam>(m, info);
    ASSERT_TRUE(window->isWindow());

    ASSERT_EQ(1u, window->seen.size()) << "one step run in the dialog's set-up";
    EXPECT_TRUE(window->seen.front().buyInFlag) << "the buy-in flag is set while it runs";
    EXPECT_FALSE(window->seen.front().mayAddMoney) << "no money added while it runs";
    EXPECT_TRUE(window->animatingAfterFirstRun) << "the run started the dealer chip's animation";
    EXPECT_FALSE(window->m_seatCashDialogOpen) << "the flag is cleared afterwards";
    EXPECT_TRUE(window->canAddMoney()) << "the seated client may add money again";
    EXPECT_EQ(kGame, window->gameDataHelper()->drawingState().gameId) << "the hand drawn as the window opens";

    // The run goes on when the animation ends; the window is drawn on the
    // screen with the hand's newest state.
    ASSERT_TRUE(window->waitShown());
    ASSERT_TRUE(dlgtest::waitFor(
        [&] {
            const Poker::gui::ITableScene* scene = window->tableScene();
            return scene != nullptr && !scene->isAnimating() &&
                   window->gameDataHelper()->drawingState().dealerIdx == 3u;
        },
        60000))
        << "dealer " << window->gameDataHelper()->drawingState().dealerIdx;
    EXPECT_FALSE(window->shot().isNull());
    EXPECT_FALSE(window->m_seatCashDialogOpen);
    window->destroy();
}

}  // namespace
