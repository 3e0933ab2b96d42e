// What the window's commands do later: a log-in that re-runs the command,
// and answers, passwords and log-ins that arrive after the window was
// closed or destroyed. Checked on the wire of the local test room.

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client_cpp/forms/table/TableRoomFixture.h"
#include "clientcore/app/Placeholders.h"

namespace deferredsteps {

using Poker::forms::ITableDialogCommon;
using tabletest::CCommonWindow;
using tabletest::stateWith;
using tabletest::tableInfo;
using tvl::base::CStringUtf8;
using Names = std::vector<std::string>;

constexpr std::uint32_t kTable = 9060;
const std::set<std::string> kRequests = {"ReserveSeat", "JoinWaitList", "LeaveTableWithoutUnsubsribe", "SitDown"};

// A window whose log-in facility is answered by the test.
class CLoginWindow : public CCommonWindow {
public:
    using CCommonWindow::CCommonWindow;
    bool isLoggedIn() override { return loggedIn; }
    void askForLogIn(const std::function<void(int, bool)>& done) override { logIns.push_back(done); }
    bool hasPendingCall() { return pokerDialog()->hasPendingCallback(); }
    void runPendingCall() { pokerDialog()->runPendingCallback(); }
    bool loggedIn = false;
    std::vector<std::function<void(int, bool)>> logIns;
};

class DeferredSteps : public tabletest::CRoomTest {
protected:
    std::unique_ptr<CLoginWindow> window(const Poker::CTableInfo& table) {
        auto w = std::make_unique<CLoginWindow>(model.get(), pump.get(), table);
        w->alive = true;
        w->setState(stateWith(table.tableId, {{0, 0}, {0, 0}, {0, 0}}));
        return w;
    }
    Names sent() { return sentSinceLastLook(kRequests); }
};

struct Command {
    const char* label;
    std::function<void(CLoginWindow&)> run;
    Names sent;
};

const Command kLoginCommands[] = {
    {"sit down", [](CLoginWindow& w) { w.sitDownButtonClicked(1); }, {"ReserveSeat"}},
    {"random seat", [](CLoginWindow& w) { w.takeRandomSeatButtonClicked(0); }, {"ReserveSeat"}},
    {"join the wait list", [](CLoginWindow& w) { w.joinWaitListButtonClicked(); }, {"JoinWaitList"}},
};

TEST_F(DeferredSteps, ACommandWaitingForALogInRunsAgainOnlyAfterOne) {
    for (const Command& command : kLoginCommands) {
        // Logged in (answer 1): the command becomes the dialog's pending
        // call, which the dialog runs once the log-in is through.
        auto w = window(tableInfo(kTable));
        command.run(*w);
        ASSERT_EQ(1u, w->logIns.size()) << command.label;
        EXPECT_EQ(Names{}, sent()) << command.label << ": nothing before the log-in";
        w->logIns[0](1, false);
        ASSERT_TRUE(w->hasPendingCall()) << command.label;
        w->loggedIn = true;
        w->runPendingCall();
        EXPECT_EQ(command.sent, sent()) << command.label;

        // Any other answer, 5 included, is a log-in that did not happen.
        for (int answer : {0, 5, 6}) {
            auto other = window(tableInfo(kTable));
            command.run(*other);
            ASSERT_EQ(1u, other->logIns.size());
            other->logIns[0](answer, false);
            EXPECT_FALSE(other->hasPendingCall()) << command.label << " answer " << answer;
        }
    }
    EXPECT_EQ(Names{}, sent());
}

TEST_F(DeferredSteps, ALogInEndingAfterTheWindowWentDoesNothing) {
    // Closed (no longer a live dialog) before the log-in ends.
    auto closed = window(tableInfo(kTable));
    closed->sitDownButtonClicked(1);
    closed->alive = false;
    closed->logIns[0](1, false);
    EXPECT_FALSE(closed->hasPendingCall());

    // Closed between the log-in and the pending call.
    auto later = window(tableInfo(kTable));
    later->sitDownButtonClicked(1);
    later->logIns[0](1, false);
    ASSERT_TRUE(later->hasPendingCall());
    later->loggedIn = true;
    later->alive = false;
    later->runPendingCall();
    EXPECT_EQ(Names{}, sent());

    // Destroyed: the log-in facility still holds the step.
    auto gone = window(tableInfo(kTable));
    gone->sitDownButtonClicked(1);
    const auto done = gone->logIns[0];
    gone.reset();
    done(1, false);
    EXPECT_EQ(Names{}, sent());
}

TEST_F(DeferredSteps, APasswordGivenAfterTheWindowWentSendsNothing) {
    struct Case {
        const char* label;
        std::function<void(CLoginWindow&)> ask;
        const char* request;
    } const cases[] = {
        {"wait list", [](CLoginWindow& w) { w.joinWaitListButtonClicked(); }, "JoinWaitList"},
        {"automatic buy-in",
         [](CLoginWindow& w) {
             w.autoBuyInBigBlinds_ = 50;
             w.showSitDownDialog({100, 1000}, false);
         },
         "SitDown"},
    };
    for (const Case& c : cases) {
        auto w = window(tableInfo(kTable, 0x1));
        w->loggedIn = true;
        c.ask(*w);
        ASSERT_EQ(1u, w->passwordAsks.size()) << c.label;
        w->passwordAsks[0]("secret word");
        EXPECT_EQ(Names{c.request}, sent()) << c.label << ": a live window sends";

        auto closed = window(tableInfo(kTable, 0x1));
        closed->loggedIn = true;
        c.ask(*closed);
        closed->alive = false;
        closed->passwordAsks[0]("secret word");
        EXPECT_EQ(Names{}, sent()) << c.label << ": closed";

        auto gone = window(tableInfo(kTable, 0x1));
        gone->loggedIn = true;
        c.ask(*gone);
        const auto given = gone->passwordAsks[0];
        gone.reset();
        given("secret word");
        EXPECT_EQ(Names{}, sent()) << c.label << ": destroyed";
    }
}

// The window's own password facility: the application's password form.
class CPasswordFormWindow : public CLoginWindow {
public:
    using CLoginWindow::CLoginWindow;
    void requestTablePassword(const std::function<void(const CStringUtf8&)>& given) override {
        ITableDialogCommon::requestTablePassword(given);
    }
};

TEST_F(DeferredSteps, ThePasswordFormsAnswerReachesTheRequestOnlyWhenGiven) {
    using Done = Poker::main::CFormCreators::PasswordDone;
    std::vector<Done> forms;
    std::vector<std::uint32_t> tables;
    Poker::main::CFormCreators& creators = Poker::main::formCreators();
    const auto saved = creators.tablePassword;
    creators.tablePassword = [&](Poker::main::CFormCreators::Model, Poker::main::CFormCreators::Pump,
                                 const Poker::CTableInfoPermanent& table, Poker::main::CFormCreators::Parent,
                                 const Done& done) {
        tables.push_back(table.tableId);
        forms.push_back(done);
    };
    CPasswordFormWindow w(model.get(), pump.get(), tableInfo(kTable, 0x1));
    w.alive = true;
    w.loggedIn = true;
    w.joinWaitListButtonClicked();
    ASSERT_EQ(1u, forms.size());
    EXPECT_EQ(kTable, tables[0]);
    forms[0](false, "typed but cancelled");
    EXPECT_EQ(Names{}, sent()) << "cancelled: nothing, and no second form";
    EXPECT_EQ(1u, forms.size());

    w.joinWaitListButtonClicked();
    ASSERT_EQ(2u, forms.size());
    forms[1](true, "open sesame");
    const auto join = lastOf("JoinWaitList");
    ASSERT_TRUE(join);
    EXPECT_EQ(CStringUtf8("open sesame"), Poker::cdm::fieldValue<CStringUtf8>(*join, "password"));
    creators.tablePassword = saved;
}

TEST_F(DeferredSteps, QuestionsAcceptOneAndFiveAndDropAnswersToAGoneWindow) {
    Poker::CTableInfo callTime = tableInfo(kTable);
    callTime.callTimeSec = 60;
    struct Case {
        const char* label;
        Poker::CTableInfo table;
        std::function<void(CLoginWindow&)> ask;
        const char* request;
    } const cases[] = {
        {"call time", callTime, [](CLoginWindow& w) { w.takeSeat(1, false); }, "ReserveSeat"},
        {"stand up", tableInfo(kTable), [](CLoginWindow& w) { w.standUpButtonClicked('C'); },
         "LeaveTableWithoutUnsubsribe"},
    };
    for (const Case& c : cases) {
        for (int answer : {0, 1, 5, 6}) {
            auto w = window(c.table);
            c.ask(*w);
            ASSERT_EQ(1u, w->questions.size()) << c.label;
            w->questions[0].answer(answer);
            const bool accepted = answer == 1 || answer == 5;
            EXPECT_EQ(accepted ? Names{c.request} : Names{}, sent()) << c.label << " answer " << answer;
        }
        auto gone = window(c.table);
        c.ask(*gone);
        const auto answer = gone->questions[0].answer;
        gone.reset();
        answer(1);
        EXPECT_EQ(Names{}, sent()) << c.label << ": destroyed";
    }

    // The call-time answer also needs a live dialog and the remembered seat.
    auto closed = window(callTime);
    closed->takeSeat(1, false);
    closed->alive = false;
    closed->questions[0].answer(1);
    auto reset = window(callTime);
    reset->takeSeat(1, false);
    reset->m_seatIndex = ITableDialogCommon::kNoSeat;
    reset->questions[0].answer(1);
    EXPECT_EQ(Names{}, sent());
}

TEST(DeferredStepHelpers, CellTemplates) {
    struct Case {
        const char* format;
        const char* cell;
        const char* filled;
    } const cases[] = {
        {"Duration: %1", "2 h", "Duration: 2 h"},
        {"%1 of %1", "x", "x of x"},
        {"100%% %1%", "ça", "100% ça"},
        {"%a%1%", "∞", "a∞"},
        {"Ткань %1 — конец", "дни", "Ткань дни — конец"},
        {"", "x", ""},
        {"%", "x", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.filled, ITableDialogCommon::fillCellTemplate(c.format, c.cell).c_str()) << c.format;
}

}  // namespace deferredsteps
