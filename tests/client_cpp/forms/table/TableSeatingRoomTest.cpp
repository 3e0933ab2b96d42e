// Taking a seat, buying in, re-connecting and standing up at the common table
// window, checked by what the local test room receives: the window runs over
// a data model logged in to the room, and every request it sends is read
// back from the room's record of received frames.

#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "cdm/MessageFields.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "client_cpp/forms/table/TableCommonSupport.h"
#include "client_cpp/forms/table/TableRoomFixture.h"
#include "common/protocol/Message.h"
#include "common/records/CurrencyInfo.h"
#include "common/records/TablePlayerRecords.h"

namespace {

using Poker::CMessage;
using Poker::cdm::CClientDataModel;
using Poker::cdm::CNotification;
using Poker::cdm::fieldValue;
using Poker::forms::ITableDialogCommon;
using tabletest::CCommonWindow;
using tabletest::stateWith;
using tabletest::tableInfo;
using tvl::base::CStringUtf8;

constexpr std::uint32_t kPlayerId = 4242;
constexpr std::uint32_t kOther = 777;
// Tables the room does not deal at, so that only the window's states count.
constexpr std::uint32_t kTable = 9050;

const std::set<std::string> kSeatRequests = {
    "ReserveSeat", "UnreserveSeat", "TableSitDownBuyInRangeRequest", "SitDown", "LeaveTableWithoutUnsubsribe",
    "PlayerCommand", "TableMoneyReturn", "ReturnFromAway", "JoinWaitList"};

unsigned u32(const CMessage& m, const char* name) { return fieldValue<unsigned int>(m, name); }
int i32(const CMessage& m, const char* name) { return fieldValue<int>(m, name); }
long long i64(const CMessage& m, const char* name) { return fieldValue<long long>(m, name); }

class SeatingRoom : public tabletest::CRoomTest {
protected:
    // The seat and money requests (by type name) the room received before a
    // marker request sent now arrived; the model's own log-in traffic
    // (balances, currencies) is left out.
    std::vector<std::string> sentSinceLastLook() { return CRoomTest::sentSinceLastLook(kSeatRequests); }

    std::unique_ptr<CCommonWindow> window(const Poker::CTableInfo& table, std::uint32_t entry = 0) {
        return std::make_unique<CCommonWindow>(model.get(), pump.get(), table, entry);
    }
    // A window that counts as alive (a dialog with its window).
    std::unique_ptr<CCommonWindow> shownWindow(const Poker::CTableInfo& table) {
        auto w = window(table);
        w->alive = true;
        return w;
    }
};

using Names = std::vector<std::string>;

TEST_F(SeatingRoom, AClickOnASeatReservesItOrAsksForTheBuyIn) {
    constexpr std::uint32_t R = Poker::SEAT_RESERVED;
    struct Case {
        const char* label;
        std::uint32_t entry;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> seats;
        std::uint64_t clientSeat;
        std::uint64_t clicked;
        Names sent;
    } const cases[] = {
        {"a free seat is reserved", 0, {{kOther, 0}, {0, 0}, {0, 0}}, 255, 2, {"ReserveSeat"}},
        {"another player's seat", 0, {{kOther, 0}, {0, 0}}, 255, 0, {}},
        {"a seat beyond the table", 0, {{0, 0}, {0, 0}}, 255, 6, {}},
        {"a second entry reserves nothing", 1, {{0, 0}, {0, 0}}, 255, 1, {}},
        {"the own reserved seat asks for the buy-in", 0, {{0, 0}, {kPlayerId, R}}, 1, 1,
         {"TableSitDownBuyInRangeRequest"}},
        {"the own seat without a reservation", 0, {{0, 0}, {kPlayerId, 0}}, 1, 1, {}},
    };
    for (const Case& c : cases) {
        auto w = window(tableInfo(kTable), c.entry);
        w->setState(stateWith(kTable, c.seats, c.clientSeat));
        w->takeSeat(c.clicked, false);
        EXPECT_TRUE(w->questions.empty()) << c.label;
        EXPECT_EQ(c.sent, sentSinceLastLook()) << c.label;
    }
}

TEST_F(SeatingRoom, TheReservationNamesTheTableAndTheSeat) {
    auto w = window(tableInfo(kTable));
    w->setState(stateWith(kTable, {{0, 0}, {0, 0}, {0, 0}}));
    w->takeSeat(2, false);
    const auto reserve = next("ReserveSeat");
    ASSERT_TRUE(reserve);
    EXPECT_EQ(kTable, u32(*reserve, "tableId"));
    EXPECT_EQ(2, i32(*reserve, "seatIdx"));
    EXPECT_EQ(2u, w->m_seatIndex);
}

TEST_F(SeatingRoom, ACallTimeTableAsksBeforeItReserves) {
    Poker::CTableInfo table = tableInfo(kTable);
    table.callTimeSec = 90;
    auto w = shownWindow(table);
    w->texts["confirmation-message.table.call-time"] = "Stay at least %1 after you sit down.";
    w->setState(stateWith(kTable, {{0, 0}, {0, 0}, {0, 0}}));

    w->takeSeat(1, false);
    ASSERT_EQ(1u, w->questions.size());
    EXPECT_EQ("Stay at least 1:30 after you sit down.", w->questions[0].text);
    EXPECT_EQ("Table 50", w->questions[0].caption);
    EXPECT_EQ("confirmation-message.table.call-time-ok-button-caption", w->questions[0].yes);
    EXPECT_EQ("confirmation-message.table.call-time-cancel-button-caption", w->questions[0].no);
    EXPECT_EQ(Names{}, sentSinceLastLook()) << "nothing before the answer";

    w->questions[0].answer(2);
    EXPECT_EQ(Names{}, sentSinceLastLook()) << "declined";

    // Accepted (1 and 5 both accept): the seat stored at the click goes.
    for (int accept : {1, 5}) {
        w->takeSeat(2, false);
        w->questions.back().answer(accept);
        const auto reserve = next("ReserveSeat");
        ASSERT_TRUE(reserve) << accept;
        EXPECT_EQ(2, i32(*reserve, "seatIdx"));
    }

    // Fast tables, tables that return money and rummy are no call-time tables.
    for (auto change : std::vector<std::function<void(Poker::CTableInfo&)>>{
             [](Poker::CTableInfo& t) { t.tableFlags |= 0x100; },
             [](Poker::CTableInfo& t) { t.tableFlags |= 0x400; },
             [](Poker::CTableInfo& t) { t.GT = 65; }}) {
        Poker::CTableInfo other = table;
        change(other);
        auto plain = window(other);
        plain->setState(stateWith(kTable, {{0, 0}, {0, 0}}));
        plain->takeSeat(1, false);
        EXPECT_TRUE(plain->questions.empty());
        EXPECT_EQ(Names{"ReserveSeat"}, sentSinceLastLook());
    }
}

TEST(TableCommonHelpers, CallTimeTexts) {
    struct Case {
        std::uint64_t seconds;
        const char* text;
    } const cases[] = {{45, "45"}, {5, "5"}, {90, "1:30"}, {600, "10:00"}, {3600, "1:00:00"}, {3725, "1:02:05"},
                       {36000, "10:00:00"}};
    for (const Case& c : cases)
        EXPECT_EQ(std::string(c.text), CCommonWindow::formatCallTime(c.seconds).c_str()) << c.seconds;
}

TEST_F(SeatingRoom, AnySeatTakesTheFirstFreeSeatOnlyWhenThereIsOne) {
    auto w = window(tableInfo(kTable, 0, 3));
    w->setState(stateWith(kTable, {{kOther, 0}, {kOther + 1, 0}, {kOther + 2, 0}}));
    w->takeSeat(255, false);
    EXPECT_TRUE(w->deferred.empty()) << "a full table";

    w->setState(stateWith(kTable, {{kOther, 0}, {0, 0}, {0, 0}}));
    w->takeSeat(255, false);
    ASSERT_EQ(1u, w->deferred.size());
    w->runDeferred();
    const auto reserve = next("ReserveSeat");
    ASSERT_TRUE(reserve);
    EXPECT_EQ(1, i32(*reserve, "seatIdx"));
}

TEST_F(SeatingRoom, ARandomSeatWaitsForTheSeatsAHundredTimes) {
    auto w = window(tableInfo(kTable));
    Poker::CClientGameState none(0);
    none.tableId = kTable;
    w->setState(none);
    w->takeRandomSeatButtonClicked(0);
    EXPECT_EQ(1u, w->deferred.size()) << "tried again shortly";
    w->deferred.clear();
    w->takeRandomSeatButtonClicked(100);
    EXPECT_TRUE(w->deferred.empty()) << "given up after a hundred attempts";

    // The player already seated takes no second seat.
    w->setState(stateWith(kTable, {{0, 0}, {kPlayerId, 0}}, 1));
    w->takeRandomSeatButtonClicked(0);
    EXPECT_EQ(Names{}, sentSinceLastLook());
}

TEST_F(SeatingRoom, ABoundEntryRearmsThePromptsAndServesTheNewEntry) {
    Poker::CTableInfo table = tableInfo(kTable);
    table.tour = 31;
    auto w = window(table);
    w->m_rebuyPromptArmed = false;
    w->m_addonPromptArmed = false;
    w->m_reentryQuestionOpen = true;
    w->bindTournamentEntry(1);
    EXPECT_TRUE(w->m_rebuyPromptArmed);
    EXPECT_TRUE(w->m_addonPromptArmed);
    EXPECT_FALSE(w->m_reentryQuestionOpen);
    EXPECT_EQ(1u, w->getPlayerEntryIdx());
    // A free seat is no longer reserved from this window: it serves a second entry.
    w->setState(stateWith(kTable, {{0, 0}, {0, 0}}));
    w->takeSeat(1, false);
    EXPECT_EQ(Names{}, sentSinceLastLook());

    // A tournament's end message, while it is open, keeps the closing of the
    // table from closing the window under it.
    w->showTournamentEndWithoutPrize("Out in 7th place", false);
    EXPECT_TRUE(w->m_tournamentMessageShown);
}

TEST(TableCommonHelpers, AutomaticBuyIn) {
    struct Case {
        std::int64_t min, max, bigBlinds, bigBlind, amount;
    } const cases[] = {{50, 60, 40, 2, 60}, {100, 200, 40, 2, 100}, {50, -1, 40, 2, 80}, {50, 0, 40, 2, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.amount, CCommonWindow::autoBuyInAmount({c.min, c.max}, c.bigBlinds, c.bigBlind))
            << c.min << ".." << c.max;
}

TEST_F(SeatingRoom, TheAutomaticBuyInSitsDownAtOnceExceptAtAPasswordTable) {
    auto w = window(tableInfo(kTable));
    w->autoBuyInBigBlinds_ = 40;
    w->setState(stateWith(kTable, {{0, 0}, {kPlayerId, Poker::SEAT_RESERVED}}, 1));
    w->takeSeat(1, false);
    ASSERT_TRUE(next("TableSitDownBuyInRangeRequest"));
    w->showSitDownDialog({50, 60}, false);
    const auto sit = next("SitDown");
    ASSERT_TRUE(sit);
    EXPECT_EQ(kTable, u32(*sit, "tableId"));
    EXPECT_EQ(1, i32(*sit, "seatIdx"));
    EXPECT_EQ(60, i64(*sit, "cash"));
    EXPECT_EQ(1u, u32(*sit, "entryCnt"));
    EXPECT_EQ(0u, u32(*sit, "playerEntryIdx"));
    EXPECT_FALSE(w->m_seatCashDialogOpen);
    EXPECT_FALSE(w->m_sittingDown);
    EXPECT_TRUE(w->ranges.empty()) << "no dialog for an automatic buy-in";

    auto locked = shownWindow(tableInfo(kTable, 0x1));
    locked->autoBuyInBigBlinds_ = 40;
    locked->setState(stateWith(kTable, {{0, 0}, {kPlayerId, Poker::SEAT_RESERVED}}, 1));
    locked->m_seatIndex = 1;
    locked->showSitDownDialog({50, 60}, false);
    ASSERT_EQ(1u, locked->passwordAsks.size());
    EXPECT_EQ(Names{}, sentSinceLastLook()) << "no sit-down without the password";
    locked->passwordAsks[0]("secret word");
    const auto withPassword = next("SitDown");
    ASSERT_TRUE(withPassword);
    EXPECT_EQ(CStringUtf8("secret word"), fieldValue<CStringUtf8>(*withPassword, "password"));
}

// A buy-in dialog of the test: the player's choices, as the dialog hands them.
class CCashDialog : public dlgtest::CWidgetTestDialog, public Poker::forms::ISeatCashDialog {
public:
    CCashDialog(CClientDataModel* model, Poker::cc::CNotificationPump* pump)
        : dlgtest::CWidgetTestDialog("seatcash", model, pump) {}
    std::int64_t chosenAmount() const override { return amount; }
    bool useCurrencyConversion() const override { return convert; }
    std::uint32_t sourceCurrencyId() const override { return 9; }
    std::int64_t acceptedExchangeRate() const override { return 77000; }
    std::uint32_t acceptedPrecision() const override { return 4; }
    bool autoRebuyChecked() const override { return true; }
    std::int64_t autoRebuyMinLimitInBb() const override { return 20; }
    std::int64_t autoRebuyAmountInBb() const override { return 80; }
    std::int64_t amount = 150;
    bool convert = true;
};

TEST_F(SeatingRoom, TheBuyInDialogsAnswerSitsDownOrGivesTheSeatBack) {
    CCashDialog dialog(model.get(), pump.get());
    auto w = window(tableInfo(kTable));
    w->seatCashDialog = &dialog;
    w->setState(stateWith(kTable, {{0, 0}, {kPlayerId, Poker::SEAT_RESERVED}}, 1));
    w->m_seatIndex = 1;

    w->showSitDownDialog({100, 200}, false);
    ASSERT_EQ(1u, w->ranges.size());
    EXPECT_EQ(100, w->ranges[0].minBuyIn);
    EXPECT_TRUE(w->m_seatCashDialogOpen);
    w->showSitDownDialog({100, 200}, false);
    EXPECT_EQ(1u, w->ranges.size()) << "one buy-in dialog at a time";

    w->unregisterPokerDialog(&dialog, "seatcash", 1);
    const auto sit = next("SitDown");
    ASSERT_TRUE(sit);
    EXPECT_EQ(150, i64(*sit, "cash"));
    EXPECT_EQ(1, i32(*sit, "seatIdx"));
    EXPECT_TRUE(fieldValue<bool>(*sit, "useCurrencyConversion"));
    EXPECT_EQ(9u, u32(*sit, "srcCurrencyId"));
    EXPECT_EQ(77000, i64(*sit, "acceptedExchangeRate"));
    EXPECT_EQ(4u, u32(*sit, "acceptedPrecision"));
    EXPECT_FALSE(w->m_seatCashDialogOpen);
    EXPECT_FALSE(w->m_sittingDown);
    EXPECT_TRUE(w->isAutoRebuyEnabled());
    EXPECT_EQ(80, w->getAutoRebuyAmountInBb());

    // Cancelled: the seat goes back; a fast table's window closes as well.
    for (std::uint32_t flags : {0u, 0x100u}) {
        auto c = window(tableInfo(kTable, flags));
        c->seatCashDialog = &dialog;
        c->setState(stateWith(kTable, {{0, 0}, {kPlayerId, Poker::SEAT_RESERVED}}, 1));
        c->m_seatIndex = 1;
        c->showSitDownDialog({100, 200}, false);
        c->unregisterPokerDialog(&dialog, "seatcash", 2);
        EXPECT_EQ(Names{"UnreserveSeat"}, sentSinceLastLook()) << flags;
        EXPECT_FALSE(c->m_sittingDown);
        EXPECT_EQ(flags ? std::vector<int>{7} : std::vector<int>{}, c->closed) << flags;
    }
}

TEST_F(SeatingRoom, WithoutABuyInFormTheSeatIsGivenBack) {
    auto w = window(tableInfo(kTable));
    w->setState(stateWith(kTable, {{0, 0}, {kPlayerId, Poker::SEAT_RESERVED}}, 1));
    w->m_seatIndex = 1;
    w->showSitDownDialog({100, 200}, false);
    EXPECT_EQ(Names{"UnreserveSeat"}, sentSinceLastLook());
    EXPECT_FALSE(w->m_seatCashDialogOpen) << "a later buy-in may open";
    EXPECT_FALSE(w->m_sittingDown);
}

TEST_F(SeatingRoom, AddingMoneyIsRefusedWhileItIsNotAllowed) {
    CCashDialog dialog(model.get(), pump.get());
    // A tournament table never takes more money.
    Poker::CTableInfo table = tableInfo(kTable);
    table.tour = 12;
    auto w = window(table);
    w->setState(stateWith(kTable, {{0, 0}, {kPlayerId, 0}}, 1));
    w->m_seatCashDialogOpen = true;
    w->m_sittingDown = false;
    w->unregisterPokerDialog(&dialog, "seatcash", 1);
    EXPECT_EQ(std::vector<std::string>{"error-message.table.maynot-get-money-out"}, w->errors);
    EXPECT_EQ(Names{}, sentSinceLastLook());

    auto cash = window(tableInfo(kTable));
    cash->setState(stateWith(kTable, {{0, 0}, {kPlayerId, 0}}, 1));
    cash->m_seatCashDialogOpen = true;
    cash->m_sittingDown = false;
    cash->unregisterPokerDialog(&dialog, "seatcash", 1);
    EXPECT_TRUE(cash->errors.empty());
    const auto add = next("SitDown");
    ASSERT_TRUE(add) << "adding money travels as a sit-down with the amount";
    EXPECT_EQ(150, i64(*add, "cash"));
}

class CReturnDialog : public dlgtest::CWidgetTestDialog, public Poker::forms::ISeatReturnCashDialog {
public:
    CReturnDialog(CClientDataModel* model, Poker::cc::CNotificationPump* pump)
        : dlgtest::CWidgetTestDialog("returncash", model, pump) {}
    std::int64_t returnAmount() const override { return amount; }
    bool stayAtTable() const override { return stay; }
    std::int64_t amount = 0;
    bool stay = true;
};

TEST_F(SeatingRoom, ReturningMoneySendsTheAmountOnlyWhenThereIsOne) {
    CReturnDialog dialog(model.get(), pump.get());
    struct Case {
        std::int64_t amount;
        bool stay;
        Names sent;
        int command;
    } const cases[] = {{0, true, {"PlayerCommand"}, 45}, {0, false, {"PlayerCommand"}, 46},
                       {300, true, {"TableMoneyReturn", "PlayerCommand"}, 45}};
    for (const Case& c : cases) {
        auto w = window(tableInfo(kTable, 0x400));
        Poker::CClientGameState s = stateWith(kTable, {{0, 0}, {kPlayerId, 0}}, 1);
        w->setState(s);
        w->m_returnCashDialogOpen = true;
        dialog.amount = c.amount;
        dialog.stay = c.stay;
        w->unregisterPokerDialog(&dialog, "returncash", 1);
        const std::size_t from = seen;
        EXPECT_EQ(c.sent, sentSinceLastLook()) << c.amount;
        const auto all = received();
        for (std::size_t i = from; i < all.size(); ++i)
            if (all[i]->getType().getName() == CStringUtf8("PlayerCommand"))
                EXPECT_EQ(c.command, i32(*all[i], "command"));
        EXPECT_FALSE(w->m_returnCashDialogOpen);
    }
}

TEST_F(SeatingRoom, StandingUp) {
    auto w = shownWindow(tableInfo(kTable));
    w->standUpFromTable('N');
    auto leave = next("LeaveTableWithoutUnsubsribe");
    ASSERT_TRUE(leave);
    EXPECT_EQ(kTable, u32(*leave, "tableId"));
    EXPECT_EQ(int{'C'}, fieldValue<int>(*leave, "tbtLeaveMethod")) << "only a time-based table stores the method";

    auto timed = shownWindow(tableInfo(kTable, 0x200000));
    timed->standUpFromTable('N');
    leave = next("LeaveTableWithoutUnsubsribe");
    ASSERT_TRUE(leave);
    EXPECT_EQ(int{'N'}, fieldValue<int>(*leave, "tbtLeaveMethod"));

    auto fast = window(tableInfo(kTable, 0x100));
    fast->standUpFromTable('C');
    EXPECT_EQ(std::vector<int>{7}, fast->closed);
    EXPECT_EQ(Names{}, sentSinceLastLook());
}

TEST_F(SeatingRoom, SittingOutAtTheNextHandAndCancellingIt) {
    auto w = window(tableInfo(kTable));
    for (bool sitOut : {true, false}) {
        w->setSitOutNextHand(sitOut);
        EXPECT_EQ(sitOut, w->isSitOutNextHandChecked());
        const auto command = next("PlayerCommand");
        ASSERT_TRUE(command) << sitOut;
        EXPECT_EQ(sitOut ? 47 : 48, i32(*command, "command"));
        EXPECT_EQ(kTable, u32(*command, "tableId"));
    }
    w->setSitOutNextHand(true);
    ASSERT_TRUE(next("PlayerCommand"));
    w->cancelSitOut();
    EXPECT_FALSE(w->isSitOutNextHandChecked());
    EXPECT_EQ(Names{}, sentSinceLastLook()) << "cancelling sends nothing of its own";
}

TEST_F(SeatingRoom, BackFromAway) {
    auto w = window(tableInfo(kTable));
    w->backButtonClicked(ITableDialogCommon::kBackButtonId);
    const auto back = next("ReturnFromAway");
    ASSERT_TRUE(back);
    EXPECT_EQ(kTable, u32(*back, "tableId"));
    // The back-anywhere button leaves it to the application manager.
    w->backButtonClicked(ITableDialogCommon::kBackAnywhereButtonId);
    EXPECT_EQ(Names{}, sentSinceLastLook());
}

TEST_F(SeatingRoom, StandingUpAsksFirstExceptAtChinesePoker) {
    auto w = window(tableInfo(kTable));
    w->standUpButtonClicked('C');
    ASSERT_EQ(1u, w->questions.size());
    EXPECT_EQ("confirmation-message.table.standup", w->questions[0].text);
    w->questions[0].answer(2);
    EXPECT_EQ(Names{}, sentSinceLastLook());
    w->standUpButtonClicked('C');
    w->questions[1].answer(5);
    EXPECT_EQ(Names{"LeaveTableWithoutUnsubsribe"}, sentSinceLastLook());

    Poker::CTableInfo chinese = tableInfo(kTable);
    chinese.GT = 78;
    auto c = window(chinese);
    c->standUpButtonClicked('C');
    EXPECT_TRUE(c->questions.empty());
    EXPECT_EQ(Names{"LeaveTableWithoutUnsubsribe"}, sentSinceLastLook());
}

TEST_F(SeatingRoom, JoiningAndLeavingTheWaitList) {
    auto w = window(tableInfo(kTable));
    w->leaveWaitList();
    EXPECT_EQ(Names{}, sentSinceLastLook()) << "not on the list";
    w->joinWaitListButtonClicked();
    auto join = next("JoinWaitList");
    ASSERT_TRUE(join);
    EXPECT_TRUE(fieldValue<bool>(*join, "join"));

    std::vector<Poker::CTablePlayerInfo> list(1);
    list[0].playerId = kPlayerId;
    model->tables().setTableWaitList(kTable, list);
    w->joinWaitListButtonClicked();
    EXPECT_EQ(Names{}, sentSinceLastLook()) << "already on the list";
    w->leaveWaitList();
    join = next("JoinWaitList");
    ASSERT_TRUE(join);
    EXPECT_FALSE(fieldValue<bool>(*join, "join"));

    Poker::CTableInfo tournament = tableInfo(kTable + 1);
    tournament.tour = 3;
    auto t = window(tournament);
    t->joinWaitListButtonClicked();
    EXPECT_EQ(Names{}, sentSinceLastLook()) << "no wait list at a tournament table";
}

TEST_F(SeatingRoom, TheLeaveMethodOfATimeBasedTable) {
    Poker::CTableInfo table = tableInfo(kTable, 0x200000);
    table.tbtRakeSchema = 'W';
    EXPECT_EQ('N', window(table)->m_leaveMethod);
    table.tbtRakeSchema = 'X';
    EXPECT_EQ('C', window(table)->m_leaveMethod);
    table.tableFlags = 0;
    table.tbtRakeSchema = 'W';
    EXPECT_EQ('C', window(table)->m_leaveMethod);
}

TEST_F(SeatingRoom, ASeatTheServerStillHoldsIsReconnected) {
    // Seat 2 is the player's, flagged T, but the state has no client seat.
    auto w = window(tableInfo(kTable));
    Poker::CClientGameState s = stateWith(kTable, {{0, 0}, {kOther, 0}, {kPlayerId, Poker::SEAT_T}});
    w->setState(s);
    w->checkSeatReconnect();
    const auto sit = next("SitDown");
    ASSERT_TRUE(sit);
    EXPECT_EQ(2, i32(*sit, "seatIdx"));
    EXPECT_EQ(0, i64(*sit, "cash"));

    // Held back after a refused sit-down, and without flag T.
    w->m_sitDownFailed = true;
    w->checkSeatReconnect();
    auto plain = window(tableInfo(kTable));
    plain->setState(stateWith(kTable, {{0, 0}, {kPlayerId, 0}}));
    plain->checkSeatReconnect();
    EXPECT_EQ(Names{}, sentSinceLastLook());
}

TEST_F(SeatingRoom, TheReentryQuestion) {
    Poker::CTableInfo table = tableInfo(kTable);
    table.tour = 31;
    auto w = window(table);
    w->reentryPossible = true;
    w->checkForReentry();
    EXPECT_TRUE(w->deferred.empty()) << "without a window the question is never raised";

    auto live = shownWindow(table);
    live->reentryPossible = true;
    live->checkForReentry();
    EXPECT_TRUE(live->m_reentryQuestionOpen);
    ASSERT_EQ(1u, live->deferred.size());
    live->checkForReentry();
    EXPECT_EQ(1u, live->deferred.size()) << "one question at a time";
    live->runDeferred();
    EXPECT_EQ(1u, live->questions.size());
    live->reentryPossible = false;

    w->showReentryDlg();
    ASSERT_EQ(1u, w->questions.size());
    EXPECT_EQ("confirmation-message.tournament.reentry", w->questions[0].text);
    EXPECT_EQ("dlg.messagebox-caption.reentry", w->questions[0].caption);
    w->m_reentryQuestionOpen = true;
    w->m_tableClosedDuringReentry = true;
    w->questions[0].answer(5);
    EXPECT_EQ(1, w->reentries);
    EXPECT_FALSE(w->m_reentryQuestionOpen);
    EXPECT_EQ(1, w->tableClosedHandled) << "the closing held back runs now";

    w->showReentryDlg();
    w->questions[1].answer(2);
    EXPECT_EQ(1, w->reentries);
}

}  // namespace
