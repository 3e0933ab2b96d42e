#pragma once

// A poker window test against the local test room: a data model logged in
// to the room, which has sent the table list, with its notification pump
// and the checkout's skins on the room's tables; the hands the model sees
// are written to a history folder of the test's own.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PokerWindowSupport.h"
#include "cdm/ClientDataModel.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "client_cpp/forms/table/TableRoomSession.h"
#include "common/game/ClientGameState.h"
#include "common/game/ClientGameStateBase.h"
#include "common/protocol/Message.h"
#include "forms/table/TableStakeControls.h"
#include "gui/table/GameDataHelper.h"

namespace pokerwindowtest {

class CPokerRoomTest : public ::testing::Test {
protected:
    // Starts the room with the script (`prepare` writes the files it names
    // into its folder), logs in as "player" and waits for the tables.
    void startRoom(const std::string& script, const std::vector<std::uint32_t>& tables,
                   const std::function<void(const std::string&)>& prepare = nullptr) {
        setUpPokerWindowTest();
        room = std::make_unique<cdmtest::CRoom>(script, prepare);
        ASSERT_TRUE(room->started()) << room->error();
        model = tabletest::roomModel(*room);
        // The window draws the states the model keeps with the table's games.
        history = cdmtest::makeTempDir();
        model->setHandsHistoryOptions(true, tvl::base::CStringUtf8(history.c_str()), 30);
        log = std::make_unique<cdmtest::CNotificationLog>(*model);
        ASSERT_NO_FATAL_FAILURE(tabletest::logInAsPlayer(*model, *log));
        model->requestTablesList(0, true, 1);
        const std::uint32_t first = tables.front();
        ASSERT_TRUE(cdmtest::eventually([&] { return model->tables().getTableInfo(first).tableId == first; }));
        log->drain();
        pump = std::make_unique<Poker::cc::CNotificationPump>(model.get());
        pump->resume();
        for (std::uint32_t table : tables) applyPokerTableSkins(table);
    }

    // Lets the model's notifications reach the windows and the windows run.
    // The limit is generous for a loaded machine: the wait ends as soon as
    // the condition holds.
    bool run(const std::function<bool()>& until, int milliseconds = 60000) {
        return tabletest::pumpUntil(*pump, until, milliseconds);
    }

    // The shown window of the room's table as the model has it; `beforeForm`
    // sets options the form is made with.
    template <class TWindow>
    std::unique_ptr<TWindow> openAtRoomTable(std::uint32_t id, const std::function<void(TWindow&)>& beforeForm = nullptr) {
        auto window = openPokerWindow<TWindow>(model.get(), pump.get(), model->tables().getTableInfo(id), false);
        if (beforeForm) beforeForm(*window);
        window->createTopLevelForm(nullptr);
        window->show(true);
        return window;
    }

    std::unique_ptr<cdmtest::CRoom> room;
    std::unique_ptr<Poker::cdm::CClientDataModel> model;
    std::unique_ptr<cdmtest::CNotificationLog> log;
    std::unique_ptr<Poker::cc::CNotificationPump> pump;
    std::string history;
};

// A widget window at the room's nine-seat no-limit table 3 (25/50, two bots
// playing, a minute's pause after each hand, what the room receives
// recorded), logged in as player 4343, open and subscribed once the bots'
// first hand has ended: the room then waits a minute and no game update
// reaches the window meanwhile (the room does not show a reserved seat as
// the player's, so an update would close a sit-down as a seat lost).
class CNineSeatTableBetweenHandsTest : public CPokerRoomTest {
public:
    static constexpr std::uint32_t kNineSeatPlayerId = 4343;
    static constexpr std::uint32_t kNineSeatTable = 3;

protected:
    void SetUp() override {
        startRoom("credentials player secret " + std::to_string(kNineSeatPlayerId) +
                      "\nrecord received.bin\ntable " + std::to_string(kNineSeatTable) + " nl9 2\nhand-pause 60000\n",
                  {kNineSeatTable});
        ASSERT_TRUE(cdmtest::eventually([&] { return model->playerData().getPlayerId() == kNineSeatPlayerId; }));
        window = openAtRoomTable<Poker::forms::CWidgetTableDialog>(kNineSeatTable);
        model->requestSubscribeTable(kNineSeatTable, 0, tvl::base::CStringUtf8(), window->requester());
        Poker::CClientGameStateBase state;
        ASSERT_TRUE(run([&] {
            return window->readCurrentState(state) && state.countOccupiedSeats() == 2 && state.tableState == 3;
        }, 60000))
            << "the table with its two bots, between hands";
    }

    void TearDown() override {
        if (window) window->destroy();
        window.reset();
    }

    std::vector<std::shared_ptr<Poker::CMessage>> received() const {
        return cdmtest::readFrames(room->dir() + "/received.bin");
    }
    std::vector<std::shared_ptr<Poker::CMessage>> receivedOf(const std::string& type) const {
        std::vector<std::shared_ptr<Poker::CMessage>> found;
        for (const auto& message : received())
            if (message->getType().getName().c_str() == type) found.push_back(message);
        return found;
    }

    // The first seat nobody holds.
    std::uint64_t freeSeat() {
        Poker::CClientGameStateBase state;
        window->readCurrentState(state);
        std::uint64_t seat = 0;
        while (seat < state.seats.size() && state.seats[seat].isOccupied()) ++seat;
        return seat;
    }

    std::unique_ptr<Poker::forms::CWidgetTableDialog> window;
};

// A window of the given back end at the room's six-seat no-limit table 1,
// where the room seats the player (`playerId`) at log-in with two bots:
// the player's turns come every hand, with a 30-second clock.
template <class TWindow>
class CSeatedAtRoomTableTest : public CPokerRoomTest {
protected:
    static constexpr std::uint32_t kSeatedTable = 1;

    explicit CSeatedAtRoomTableTest(std::uint32_t playerId) : m_playerId(playerId) {}

    void SetUp() override {
        startRoom("credentials player secret " + std::to_string(m_playerId) +
                      "\nseed 5\ntable 1 nl6 2\nseat-at-login 1 0 100000\n"
                      "hand-pause 300\nlifetime 600\naction-clock 30000\nbot-delay 100\n",
                  {kSeatedTable});
        window = this->template openAtRoomTable<TWindow>(kSeatedTable);
        ASSERT_TRUE(window->isWindow());
    }

    void TearDown() override {
        if (window && window->isWindow()) window->destroy();
        window.reset();
    }

    // The limits are generous for a loaded machine: a wait ends as soon as
    // its condition holds.
    bool run(const std::function<bool()>& until, int milliseconds = 120000) {
        return CPokerRoomTest::run(until, milliseconds);
    }

    Poker::gui::CGameDataHelper& helper() const { return *window->dataHelper(); }
    const Poker::CClientGameState* state() const {
        return dynamic_cast<const Poker::CClientGameState*>(&helper().drawingState());
    }

    // The client's turn with its play controls up.
    bool waitForTurn() {
        return run([&] {
            return state() != nullptr && helper().isClientTurnWithTimeLeft() && !window->isPlayActionPending();
        });
    }

    // A turn whose play controls offer an amount to type; the turns before
    // it are played passively (a few hands may pass first).
    bool waitForBetTurn() {
        return run([&] {
            if (state() == nullptr || !helper().isClientTurnWithTimeLeft() || window->isPlayActionPending())
                return false;
            Poker::forms::CTableStakeControlsContainer* stake = window->stakeControls();
            if (stake != nullptr && stake->isAmountEditingEnabled() && stake->isShown()) return true;
            playPassively();
            return false;
        }, 240000);
    }

    // At the client's turn: check, call or fold.
    void playPassively() {
        const Poker::CClientGameState* now = state();
        if (now == nullptr || !helper().isClientTurnWithTimeLeft() || window->isPlayActionPending()) return;
        for (std::int32_t passive : {2, 3, 1})
            if (now->availableActions.count(passive) != 0) {
                window->performPlayerAction(passive, false, false);
                return;
            }
    }

    std::unique_ptr<TWindow> window;

private:
    std::uint32_t m_playerId;
};

}  // namespace pokerwindowtest
