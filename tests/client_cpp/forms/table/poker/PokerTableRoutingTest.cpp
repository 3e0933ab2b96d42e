// Which of the table base's handlers a notification reaches: the routing
// table on its own (kind and condition, first match), then the poker window
// getting the model's notifications through it: a game notification of
// another game state at the same table is not handled here but still reaches
// the generic dialog handling, and a handler that closes the window ends the
// chain.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PokerWindowSupport.h"
#include "cdm/Notification.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "common/game/ClientGameState.h"
#include "forms/table/TableDialogImpl.h"
#include "gui/table/TableDialogRouting.h"

namespace pokertableroutingtest {

using Poker::cdm::CNotification;
using Poker::gui::CTableRouteKeys;
using Poker::gui::ETableRoute;
using Poker::gui::findTableRoute;

constexpr std::uint32_t kTable = 7;
constexpr std::uint32_t kTournament = 30;
constexpr std::uint64_t kOwnGame = 0x1000;
constexpr std::uint64_t kOtherGame = 0x2000;

TEST(TableRouting, EachKindReachesItsHandlerOnlyUnderItsCondition) {
    struct Case {
        const char* label;
        std::uint32_t kind;
        std::uint32_t objectId;
        std::uint64_t requester;
        std::uint32_t tournament;  // of the window's table
        ETableRoute expected;
    };
    const Case cases[] = {
        {"deal started in this game", 29, kTable, kOwnGame, 0, ETableRoute::newGameState},
        {"showdown started in this game", 30, kTable, kOwnGame, 0, ETableRoute::newGameState},
        {"deal started in another game state of the table", 29, kTable, kOtherGame, 0, ETableRoute::none},
        {"deal started at another table", 29, kTable + 1, kOwnGame, 0, ETableRoute::none},
        {"wait started in this game", 28, kTable, kOwnGame, 0, ETableRoute::gameWaitStarted},
        {"wait started in another game state", 28, kTable, kOtherGame, 0, ETableRoute::none},
        {"avatar changed in this game", 27, kTable, kOwnGame, 0, ETableRoute::avatarChanged},
        {"avatar changed in another game state", 27, kTable, kOtherGame, 0, ETableRoute::none},
        {"this table updated", 17, kTable, 0, 0, ETableRoute::tableUpdated},
        {"another table updated", 17, kTable + 1, 0, 0, ETableRoute::none},
        {"the table's tournament", 40, kTournament, 0, kTournament, ETableRoute::tournamentTables},
        {"another tournament", 40, kTournament + 1, 0, kTournament, ETableRoute::none},
        {"no tournament at a cash table", 40, 0, 0, 0, ETableRoute::none},
        {"avatar downloaded", 59, 555, 0, 0, ETableRoute::avatarDownloaded},
        {"avatar stored", 58, 555, 0, 0, ETableRoute::seatAvatarsStored},
        {"rebuy awaited at this table", 71, kTable, 0, kTournament, ETableRoute::rebuyAwaited},
        {"rebuy awaited at another table", 71, kTable + 1, 0, kTournament, ETableRoute::none},
        {"sound settings", 76, 0, 0, 0, ETableRoute::soundSettings},
        {"avatar options", 75, 0, 0, 0, ETableRoute::avatarOptions},
        {"tables list, checked by its handler", 20, 0, 0, 0, ETableRoute::tablesListUpdated},
        {"a new game is the common level's", 24, kTable, kOwnGame, 0, ETableRoute::none},
        {"a jackpot is the poker level's", 52, kTable, 0, 0, ETableRoute::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CTableRouteKeys keys;
        keys.tableId = kTable;
        keys.tournamentId = c.tournament;
        keys.gameRequester = kOwnGame;
        CNotification notification(c.kind, c.objectId, c.requester);
        EXPECT_EQ(c.expected, findTableRoute(notification, keys));
    }
}

TEST(TableRouting, AWindowWithoutAGameStateHandlesNoGameNotification) {
    CTableRouteKeys keys;
    keys.tableId = kTable;
    // No game state: requester 0 must not pass for "this window's game".
    CNotification notification(29, kTable, 0);
    EXPECT_EQ(ETableRoute::none, findTableRoute(notification, keys));
}

// The widget poker window with the routed handlers and the generic
// handling's control refresh counted.
struct CRoutedWindow : Poker::forms::CWidgetTableDialog {
    using Base = Poker::forms::CWidgetTableDialog;
    using Base::Base;
    void updateSeatAvatar(std::uint64_t seat, bool redraw) override {
        avatarSeats.push_back(seat);
        Base::updateSeatAvatar(seat, redraw);
    }
    void onSoundSettingsChanged() override {
        ++soundChanges;
        if (closeOnSoundChange)
            this->destroy();
        else
            Base::onSoundSettingsChanged();
    }
    void EnableControls() override {
        ++genericPasses;
        Base::EnableControls();
    }
    std::uint64_t ownGame() { return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&gameDataHelper()->m_cursor)); }

    std::vector<std::uint64_t> avatarSeats;
    int soundChanges = 0;
    int genericPasses = 0;
    bool closeOnSoundChange = false;
};

class PokerTableRouting : public pokerwindowtest::CPokerWindowTest {
protected:
    void SetUp() override {
        CPokerWindowTest::SetUp();
        window = open<CRoutedWindow>(pokerwindowtest::pokerTable(kTable, 54));
        auto state = std::make_shared<Poker::CClientGameState>(6);
        state->gameId = 11;
        window->dataHelper()->setDrawingState(state);
    }
    void TearDown() override {
        if (window->isWindow()) window->destroy();
    }

    // Delivered by the model's notification pump, as the program gets it.
    void deliver(std::uint32_t kind, std::uint32_t objectId, std::uint64_t requester, std::int32_t intParam) {
        auto notification = std::make_unique<CNotification>(kind, objectId, requester);
        notification->setIntParam(intParam);
        m.push(std::move(notification));
        m.pass();
    }

    std::unique_ptr<CRoutedWindow> window;
};

TEST_F(PokerTableRouting, AGameNotificationOfAnotherGameStateReachesOnlyTheGenericHandling) {
    ASSERT_TRUE(window->isWindow());
    int passes = window->genericPasses;
    deliver(27, kTable, window->ownGame() + 1, 2);
    EXPECT_TRUE(window->avatarSeats.empty()) << "another game state's avatar change is not this window's";
    EXPECT_GT(window->genericPasses, passes) << "the generic handling still saw it";
    passes = window->genericPasses;
    deliver(27, kTable + 1, window->ownGame(), 2);
    EXPECT_TRUE(window->avatarSeats.empty()) << "another table's";
    EXPECT_GT(window->genericPasses, passes);
    deliver(27, kTable, window->ownGame(), 2);
    EXPECT_EQ(std::vector<std::uint64_t>{2}, window->avatarSeats) << "the seat of \"intParam\"";
}

TEST_F(PokerTableRouting, AHandlerThatClosesTheWindowEndsTheChain) {
    ASSERT_TRUE(window->isWindow());
    int passes = window->genericPasses;
    deliver(76, 0, 0, 0);
    EXPECT_EQ(1, window->soundChanges);
    EXPECT_GT(window->genericPasses, passes);
    passes = window->genericPasses;
    window->closeOnSoundChange = true;
    window->onNotification(std::make_unique<CNotification>(76u).get());
    EXPECT_EQ(2, window->soundChanges);
    EXPECT_FALSE(window->isWindow());
    EXPECT_EQ(passes, window->genericPasses) << "no generic handling after the window went";
    // Nothing more reaches a window that is gone.
    window->onNotification(std::make_unique<CNotification>(76u).get());
    EXPECT_EQ(2, window->soundChanges);
}

}  // namespace pokertableroutingtest
