// The application manager's commands reaching the program's own poker table
// window, on the X server, against the test room: the manager logs in over
// a real connection and opens the window itself (the table the account sits
// at, a play-now table), finds it through its window interface, and its
// sit-out and return over every table, its coloured frame of the active
// table and the seats it takes reach the window, the room and the data
// model. Both back ends (the skin's "windowType").

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtGui/QImage>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PokerWindowSupport.h"
#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "cdm/stores/Games.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/NotificationPump.h"
#include "clientcore/app/NotificationSink.h"
#include "clientcore/app/Placeholders.h"
#include "clientcore/app/QueuedNotificationSink.h"
#include "common/game/ClientGameStateBase.h"
#include "common/game/Seat.h"
#include "forms/table/TableDialogImpl.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/ui/gameoptionsholder.h"
#include "scl/ui/iwindow.h"

namespace winctltest {

using Poker::cc::ITableWindowControl;
using tvl::base::CStringUtf8;

constexpr std::uint32_t kPlayerId = 4242;
constexpr std::uint32_t kTable = 1;
// Magenta reads the same whichever byte the colour's red is in.
constexpr std::uint32_t kMagenta = 0xFFFF00FFu;

// The application manager of the program over a data model connected to
// the room, with its own notification pump and sink as at start-up; its
// boxes are recorded, not shown.
class CRoomManager : public Poker::cc::CAppManager {
public:
    explicit CRoomManager(Poker::cc::IAppManagerHelper* helper) : CAppManager(helper) {}
    ~CRoomManager() override { closeWindows(); }

    void connect(Poker::cdm::CClientDataModel* model, Poker::cc::INotificationPumpListener* listener) {
        m_dataModel.reset(model);
        m_notificationPump.reset(createNotificationPump());
        m_notificationPump->addListener(listener);
        m_notificationSink =
            std::make_unique<Poker::cc::CNotificationSinkBase>(m_dataModel.get(), m_notificationPump.get(), true);
        m_notificationSink->attachNotifications(this);
        m_notificationPump->resume();
    }
    // The table windows go before the model and the pump they use.
    void closeWindows() {
        while (!pokerDialogs().empty()) {
            Poker::gui::IPokerDialog* dialog = pokerDialogs().begin()->second;
            // A buy-in form the window opened goes first: it reads the model
            // while it is open.
            if (auto* common = dynamic_cast<Poker::forms::ITableDialogCommon*>(dialog)) {
                Poker::gui::IPokerDialog* cash = common->m_seatCashDialog;
                common->m_seatCashDialog = nullptr;
                if (cash != nullptr && Poker::gui::IPokerDialog::isPokerDialog(cash)) {
                    cash->setOwner(nullptr);
                    delete cash;
                }
            }
            unregisterPokerDialog(dialog, pokerDialogs().begin()->first, -1);
            delete dialog;
        }
    }
    void showInfoAlertMessage(const CStringUtf8& t, const CStringUtf8&, const std::function<void(bool)>&,
                              bool) override {
        alerts.push_back(t.c_str());
    }
    void showWarningAlertMessage(const CStringUtf8& t, const CStringUtf8&, const std::function<void(bool)>&,
                                 bool) override {
        alerts.push_back(t.c_str());
    }
    void showErrorAlertMessage(const CStringUtf8& t, const CStringUtf8&, const std::function<void(bool)>&,
                               bool) override {
        alerts.push_back(t.c_str());
    }
    std::vector<std::string> alerts;
};

class CKinds : public Poker::cc::INotificationPumpListener {
public:
    void onPumpNotification(const Poker::cdm::CNotification* n) override { kinds.insert(n->getKind()); }
    std::set<std::uint32_t> kinds;
};

struct CBackEnd {
    const char* name;
    bool widgets;
};

class PokerTableWindowControl : public ::testing::TestWithParam<CBackEnd> {
protected:
    void SetUp() override {
        pokerwindowtest::setUpPokerWindowTest();
        Poker::forms::registerPokerTableCreator();
        // For the widget back end the base table skin names the window type.
        const bool widgets = GetParam().widgets;
        skins = std::make_unique<pokerwindowtest::CSkinsCopy>([widgets](QByteArray& res) {
            if (widgets) pokerwindowtest::setWindowType(res, "widget");
        });
        pokerwindowtest::applyPokerTableSkins(kTable, skins->skinsRoot());
        manager = std::make_unique<CRoomManager>(&helper);
    }
    void TearDown() override {
        manager.reset();
        Poker::main::formCreators().pokerTable = nullptr;
        skins.reset();
    }

    // Starts the room (table 1: hold'em with two bots), connects the
    // manager's model and logs in through it.
    void logIn(const std::string& script) {
        room = std::make_unique<cdmtest::CRoom>("credentials player secret " + std::to_string(kPlayerId) +
                                                "\nrecord received.bin\nseed 5\ntable 1 nl6 2\nhand-pause 300\n"
                                                "action-clock 1500\nbot-delay 50\nlifetime 600\n" + script);
        ASSERT_TRUE(room->started()) << room->error();
        manager->connect(new Poker::cdm::CClientDataModel(
                             Poker::cdm::CServerAddress(CStringUtf8("127.0.0.1"), room->tlsPort(), CStringUtf8()),
                             CStringUtf8(), CStringUtf8(room->authorityPem().c_str())),
                         &kinds);
        ASSERT_TRUE(run([&] { return kinds.kinds.count(Poker::cdm::ntReady) != 0; })) << "no connection";
        model()->login(CStringUtf8("player"), CStringUtf8("secret"), CStringUtf8(), '_',
                       Poker::cc::requesterOf(manager.get()));
        ASSERT_TRUE(run([&] { return model()->credentials().isAuthorised(); })) << "no log-in";
    }
    Poker::cdm::CClientDataModel* model() const { return manager->dataModel(); }

    // Lets the notifications reach the manager and its windows. The limits
    // are generous for a loaded machine: a wait ends as soon as its
    // condition holds.
    bool run(const std::function<bool()>& until, int milliseconds = 90000) {
        return dlgtest::waitFor(
            [&] {
                if (manager->pump() != nullptr) manager->pump()->pumpNotifications();
                return until();
            },
            milliseconds);
    }

    // The manager's window of table 1, null while there is none.
    Poker::gui::IPokerDialog* tableWindow() const { return manager->findPokerDialog(CStringUtf8("1_e"), false); }

    // The window the manager opened at log-in, once it draws the client's seat.
    Poker::gui::IPokerDialog* seatedWindow() {
        Poker::gui::IPokerDialog* found = nullptr;
        run([&] {
            found = tableWindow();
            auto* table = dynamic_cast<Poker::gui::ITableDialogBase*>(found);
            return table != nullptr && table->gameDataHelper() != nullptr && table->isClientSeated();
        });
        return found;
    }

    // The requests of the type the room received since the last look, once
    // one came.
    std::shared_ptr<Poker::CMessage> nextRequest(const char* type,
                                                 const std::function<bool(const Poker::CMessage&)>& wanted = {}) {
        std::shared_ptr<Poker::CMessage> found;
        run([&] {
            const auto all = cdmtest::readFrames(room->dir() + "/received.bin");
            for (std::size_t i = m_seen; i < all.size(); ++i)
                if (std::string(all[i]->getType().getName().c_str()) == type && (!wanted || wanted(*all[i]))) {
                    found = all[i];
                    m_seen = i + 1;
                    return true;
                }
            return false;
        }, 60000);
        return found;
    }

    // The client's seat in the newest state of table 1 the model holds.
    bool seatAwayInModel() {
        const std::uint32_t game = model()->tables().findLastTableGameId(kTable, 0, false);
        if (game == 0) return false;
        const auto state = model()->games().getLatestGameState(game, false);
        if (!state) return false;
        for (const Poker::CClientSeat& seat : state->seats)
            if (seat.playerId == kPlayerId) return (seat.status & Poker::SEAT_AWAY) != 0;
        return false;
    }

    // A picture of the window as the X server shows it.
    static QImage picture(Poker::gui::IPokerDialog* dialog) { return pokerwindowtest::pictureOf(dialog->dialogWindow()); }
    // The pixels of the window's picture in the frame colour.
    static int magentaPixels(Poker::gui::IPokerDialog* dialog) {
        const QImage shot = picture(dialog).convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QRgb p = shot.pixel(x, y);
                if (qRed(p) > 235 && qGreen(p) < 25 && qBlue(p) > 235) ++count;
            }
        return count;
    }

    Poker::main::CAppManagerHelper helper;
    CKinds kinds;
    std::unique_ptr<pokerwindowtest::CSkinsCopy> skins;
    std::unique_ptr<cdmtest::CRoom> room;
    std::unique_ptr<CRoomManager> manager;

private:
    std::size_t m_seen = 0;
};

std::int32_t i32(const Poker::CMessage& m, const char* field) { return Poker::cdm::fieldValue<int>(m, field); }
std::uint32_t u32(const Poker::CMessage& m, const char* field) {
    return Poker::cdm::fieldValue<unsigned int>(m, field);
}

TEST_P(PokerTableWindowControl, TheManagersWindowIsTheBackEndsPokerWindowAndAnswersItsInterface) {
    logIn("seat-at-login 1 0 100000\n");
    Poker::gui::IPokerDialog* dialog = seatedWindow();
    ASSERT_NE(nullptr, dialog) << "the table the account sits at did not open seated";
    EXPECT_EQ(GetParam().widgets, dynamic_cast<Poker::forms::CWidgetTableDialog*>(dialog) != nullptr);
    EXPECT_EQ(!GetParam().widgets, dynamic_cast<Poker::forms::CQuickTableDialog*>(dialog) != nullptr);
    auto* control = dynamic_cast<ITableWindowControl*>(dialog);
    ASSERT_NE(nullptr, control) << "the manager reaches the window through its interface";
    EXPECT_TRUE(control->isPokerTable());
    EXPECT_EQ('H', control->gameType());
    EXPECT_EQ('U', control->potType());
    // The check boxes the window has, by node, handed on as they are.
    const Poker::cc::TableOptionStates states = control->getOptionStates();
    EXPECT_EQ(1u, states.count(CStringUtf8("/chksitout")));
    EXPECT_EQ(1u, states.count(CStringUtf8("/chksitoutnextbb")));
    EXPECT_EQ(1u, states.count(CStringUtf8("/chkmuck")));
}

TEST_P(PokerTableWindowControl, SittingOutAndComingBackOnEveryTableReachTheWindowAndTheRoom) {
    logIn("seat-at-login 1 0 100000\n");
    Poker::gui::IPokerDialog* dialog = seatedWindow();
    ASSERT_NE(nullptr, dialog);
    auto* control = dynamic_cast<ITableWindowControl*>(dialog);
    ASSERT_NE(nullptr, control);
    ASSERT_TRUE(manager->isActiveAtAnyTable());

    manager->sitOutOnAllTables();
    // The window's option boxes send player commands of their own as the
    // hand goes on; the sit-out is the one looked for.
    const auto commandOf = [this](std::int32_t value) {
        return nextRequest("PlayerCommand", [value](const Poker::CMessage& m) { return i32(m, "command") == value; });
    };
    auto command = commandOf(47);
    ASSERT_TRUE(command) << "the sit-out command did not reach the room";
    EXPECT_EQ(47, i32(*command, "command"));
    EXPECT_EQ(kTable, u32(*command, "tableId"));
    EXPECT_TRUE(control->isSitOutChecked());
    EXPECT_TRUE(manager->hasSittingOutTables(true));
    ASSERT_TRUE(run([&] { return seatAwayInModel(); })) << "the room sits the seat out at the next hand";
    ASSERT_TRUE(run([&] { return !manager->isActiveAtAnyTable(); })) << "the window draws the seat away";

    manager->returnOnAllTables();
    auto back = nextRequest("ReturnFromAway");
    ASSERT_TRUE(back) << "the return did not reach the room";
    EXPECT_EQ(kTable, u32(*back, "tableId"));
    EXPECT_FALSE(control->isSitOutChecked());
    ASSERT_TRUE(run([&] { return !seatAwayInModel(); })) << "the seat is back in the model";
    ASSERT_TRUE(run([&] { return manager->isActiveAtAnyTable(); }));
    EXPECT_FALSE(manager->hasSittingOutTables(true));

    // At a cash table the poker window also sits out at the next big blind.
    EXPECT_FALSE(manager->isSitOutNextBigBlindCheckedAnywhere());
    manager->sitOutAtNextBigBlindOnAllTables();
    auto bigBlind = commandOf(19);
    ASSERT_TRUE(bigBlind);
    EXPECT_EQ(19, i32(*bigBlind, "command"));
    EXPECT_EQ(kTable, u32(*bigBlind, "tableId"));
    EXPECT_TRUE(control->isSitOutNextBigBlindChecked());
    EXPECT_TRUE(manager->isSitOutNextBigBlindCheckedAnywhere());
    EXPECT_TRUE(manager->alerts.empty());
}

// The window's own sit-out button goes away at once (GoToAway), in the
// middle of a hand too; the manager's return over every table brings the
// seat back.
TEST_P(PokerTableWindowControl, TheWindowsSitOutGoesAwayAtOnceAndTheManagersReturnBringsItBack) {
    logIn("seat-at-login 1 0 100000\n");
    Poker::gui::IPokerDialog* dialog = seatedWindow();
    ASSERT_NE(nullptr, dialog);
    auto* common = dynamic_cast<Poker::forms::ITableDialogCommon*>(dialog);
    ASSERT_NE(nullptr, common);
    ASSERT_FALSE(seatAwayInModel());

    common->sendSitOutCommand();
    auto away = nextRequest("GoToAway");
    ASSERT_TRUE(away) << "the sit-out button did not reach the room";
    EXPECT_EQ(kTable, u32(*away, "tableId"));
    ASSERT_TRUE(run([&] { return seatAwayInModel(); }, 30000)) << "the room sets the seat away at once";
    ASSERT_TRUE(run([&] { return manager->hasSittingOutTables(true); }));

    manager->returnOnAllTables();
    ASSERT_TRUE(nextRequest("ReturnFromAway"));
    ASSERT_TRUE(run([&] { return !seatAwayInModel(); }, 30000));
    ASSERT_TRUE(run([&] { return !manager->hasSittingOutTables(true); }));
}

TEST_P(PokerTableWindowControl, TheActiveTablesFrameIsDrawnInItsColourAndGoesAgain) {
    logIn("seat-at-login 1 0 100000\n");
    Poker::gui::IPokerDialog* dialog = seatedWindow();
    ASSERT_NE(nullptr, dialog);
    ASSERT_TRUE(run([&] { return !dialog->dialogWindow()->isHidden(); }));
    EXPECT_LT(magentaPixels(dialog), 50) << "no frame before the manager asks for one";

    Poker::gui::CTableHotKeys keys;
    keys.m_useColoredFrames = true;
    keys.m_activeFrameColor = kMagenta;
    manager->setTableHotKeys(keys);
    manager->setActiveTable(kTable, true);
    int drawn = 0;
    EXPECT_TRUE(run([&] { return (drawn = magentaPixels(dialog)) > 3000; }, 60000))
        << "the frame of the active table was not drawn: " << drawn << " pixels";
    picture(dialog).save(QDir::temp().filePath(QStringLiteral("tvl_poker_table_frame_%1.png").arg(GetParam().name)));

    manager->setActiveTable(kTable, false);
    EXPECT_TRUE(run([&] { return magentaPixels(dialog) < 50; }, 60000)) << "the frame stays after the table is left";
}

TEST_P(PokerTableWindowControl, TheSeatsTheManagerTakesReachTheRoom) {
    logIn("");
    // Play now: the room finds the first free seat of table 1, the manager
    // opens the table and its window takes the seat it was given at once.
    model()->requestClientPlayNow(CStringUtf8("GameTypes=gt.holdem;SortBy=seated4-bankroll"), false,
                                  Poker::cc::requesterOf(manager.get()));
    auto range = nextRequest("TableSitDownBuyInRangeRequest");
    ASSERT_TRUE(range) << "the play-now seat did not reach the room";
    EXPECT_EQ(kTable, u32(*range, "tableId"));
    ASSERT_NE(nullptr, tableWindow());
    ASSERT_TRUE(run([&] {
        auto* table = dynamic_cast<Poker::gui::ITableDialogBase*>(tableWindow());
        return table != nullptr && table->gameDataHelper() != nullptr &&
               table->gameDataHelper()->drawingState().gameId != 0;
    })) << "the window shows no hand";

    // The player said yes to a seat the room kept: the open window reserves it.
    auto answer = std::make_unique<Poker::cdm::CNotification>(62, kTable);
    answer->setIntParam(3);
    answer->setTag(CStringUtf8("OK"));
    model()->notificationQueue().push(std::move(answer));
    auto reserve = nextRequest("ReserveSeat");
    ASSERT_TRUE(reserve) << "the kept seat did not reach the room";
    EXPECT_EQ(kTable, u32(*reserve, "tableId"));
    EXPECT_EQ(3, i32(*reserve, "seatIdx"));
}

// A table replaced by another one of the same tournament hands its check
// boxes to the new window: the boxes the record names take its states (the
// muck and run-it-twice boxes as table options too), the others stay.
TEST_P(PokerTableWindowControl, CheckBoxStatesHandedToANewWindowSetItsBoxesAndLeaveTheRest) {
    dlgtest::CModel m;
    const Poker::CTableInfo table = pokerwindowtest::pokerTable(kTable, 'H');
    using Poker::forms::ITableDialog;
    const auto open = [&] {
        std::unique_ptr<ITableDialog> window(ITableDialog::create(m.model.get(), m.pump.get(), table, 0, nullptr));
        dynamic_cast<Poker::scl::IForm&>(window->pokerDialog()).createTopLevelForm(nullptr);
        return window;
    };
    const std::unique_ptr<ITableDialog> before = open();
    const std::unique_ptr<ITableDialog> after = open();
    auto* from = dynamic_cast<ITableWindowControl*>(&before->pokerDialog());
    auto* to = dynamic_cast<ITableWindowControl*>(&after->pokerDialog());
    ASSERT_TRUE(from != nullptr && to != nullptr);
    using EControl = ITableDialog::EControl;
    before->common().m_chkSitOut->setChecked(true);
    before->checkBox(EControl::Muck)->setChecked(true);
    before->checkBox(EControl::Ante)->setChecked(true);

    const Poker::cc::TableOptionStates states = from->getOptionStates();
    const auto state = [&](const char* node) {
        const auto it = states.find(CStringUtf8(node));
        return it == states.end() ? std::string("none") : it->second ? std::string("on") : std::string("off");
    };
    EXPECT_EQ("on", state("/chksitout"));
    EXPECT_EQ("on", state("/chkmuck"));
    EXPECT_EQ("on", state("/chkante"));
    EXPECT_EQ("off", state("/chkblind"));
    EXPECT_EQ("none", state("/chk-sort-cards-none")) << "a box the table does not have is not handed on";

    to->updateActionControls(states);
    EXPECT_TRUE(to->isSitOutChecked());
    EXPECT_TRUE(after->isChecked(EControl::Muck));
    EXPECT_TRUE(after->isChecked(EControl::Ante));
    EXPECT_FALSE(after->isChecked(EControl::Blind));
    EXPECT_TRUE(after->getTableBase().isMuckLosingHand()) << "the muck box is the table's option";

    // The table's sound option on while its box shows it off: a record without the
    // sound box leaves the sound alone.
    after->getTableBase().setSound(true);
    after->common().m_chkSound->setChecked(false);
    to->updateActionControls({{CStringUtf8("/chkmuck"), false}});
    EXPECT_FALSE(after->isChecked(EControl::Muck));
    EXPECT_FALSE(after->getTableBase().isMuckLosingHand());
    EXPECT_TRUE(to->isSitOutChecked()) << "a box the record does not name keeps its state";
    EXPECT_TRUE(after->isChecked(EControl::Ante));
    EXPECT_TRUE(after->getTableBase().CGameOptionsHolder::isSound());
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, PokerTableWindowControl,
                         ::testing::Values(CBackEnd{"quick", false}, CBackEnd{"widget", true}),
                         [](const ::testing::TestParamInfo<CBackEnd>& info) { return std::string(info.param.name); });

}  // namespace winctltest
