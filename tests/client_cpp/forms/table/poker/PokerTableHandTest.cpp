// The poker table window on the X server against the test room's dealer:
// logged in, seated at the room's hold'em table, the player plays hands
// through mouse clicks and key presses on the window's action buttons, bet
// edit and quick bet buttons (call, check, a raise typed in the edit, a
// raise from a quick button, fold, all-in with its question), the board and
// the pot are seen on a picture of the window, and the pot of a showdown
// goes to the seat the evaluator names, in the data model and in the hand
// history written to disk.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtGui/QImage>
#include <QtGui/QWindow>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "cdm/ClientDataModel.h"
#include "cdm/stores/Games.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/ValueTextConverter.h"
#include "common/game/ClientGameState.h"
#include "common/game/Combination.h"
#include "common/game/GameParameters.h"
#include "common/game/HandSearch.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableDialogImpl.h"
#include "forms/table/TableQuickBetButtons.h"
#include "forms/table/TableStakeControls.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/ui/iactionbutton.h"
#include "scl/ui/iform.h"
#include "scl/ui/iwindow.h"

namespace {

using Poker::CClientGameState;
using Poker::forms::ITableDialog;
using tvl::base::CStringUtf8;

constexpr std::uint32_t kPlayerId = 4242;
constexpr std::uint32_t kTable = 1;
enum : std::int32_t { kFold = 1, kCheck = 2, kCall = 3, kBet = 8, kRaise = 9 };

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string allFilesIn(const std::string& dir) {
    std::string text;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') text += readFile(dir + "/" + e->d_name);
        closedir(d);
    }
    return text;
}

// The seats holding the best high hand among those still in.
std::set<std::size_t> bestSeats(const CClientGameState& s) {
    const Poker::CGameParameters rules(static_cast<std::uint32_t>(s.gameType), static_cast<std::uint32_t>(s.potType));
    std::set<std::size_t> best;
    Poker::CCombination top;
    for (std::size_t i = 0; i < s.seats.size(); ++i) {
        const Poker::CClientSeat& seat = s.seats[i];
        if ((seat.status & (Poker::SEAT_DEALT | Poker::SEAT_FOLDED)) != Poker::SEAT_DEALT) continue;
        Poker::CEvaluationInput input(static_cast<std::uint32_t>(s.gameType), seat.cards.cards(), s.desk.m_boardCards,
                                      rules.m_maxHoleCardsUsed, rules.m_maxBoardCardsUsed, 0);
        const Poker::CCombination hand = Poker::findBestHigh(input);
        const int order = best.empty() ? 1 : Poker::CCombination::compare(hand, top);
        if (order > 0) {
            best = {i};
            top = hand;
        } else if (order == 0) {
            best.insert(i);
        }
    }
    return best;
}

QObject* objectOf(Poker::scl::IWindow* window) { return window != nullptr ? window->qObject() : nullptr; }

// A press and release of the left button in the middle of the control.
void click(Poker::scl::IWindow* window) {
    QObject* object = objectOf(window);
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    } else if (auto* item = qobject_cast<QQuickItem*>(object)) {
        const QPointF middle = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(item->window(), Qt::LeftButton, Qt::NoModifier, middle.toPoint());
    }
}

// Types the text into the edit as a player does: a click into it, select
// all, the keys.
void typeInto(Poker::scl::IWindow* window, const QString& text) {
    QObject* object = objectOf(window);
    if (auto* widget = qobject_cast<QWidget*>(object)) {
        click(window);
        QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(widget, Qt::Key_Backspace);
        QTest::keyClicks(widget, text);
    } else if (auto* item = qobject_cast<QQuickItem*>(object)) {
        click(window);
        item->forceActiveFocus();
        QWindow* scene = item->window();
        QTest::keyClick(scene, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(scene, Qt::Key_Backspace);
        for (const QChar c : text) QTest::keyClick(scene, c.toLatin1());
    }
}

bool visible(Poker::scl::IWindow* window) { return window != nullptr && window->isWindow() && !window->isHidden(); }

class PokerTableHand : public ::testing::Test {
protected:
    void SetUp() override {
        dlgtest::app();
        Poker::initValueTextConverters();
        room = std::make_unique<cdmtest::CRoom>(
            "credentials player secret " + std::to_string(kPlayerId) +
            "\nseed 5\ntable 1 nl6 1\nseat-at-login 1 0 100000\naction-clock 60000\nhand-pause 300\nbot-delay 50\n"
            "lifetime 600\n");
        ASSERT_TRUE(room->started()) << room->error();
        model = std::make_unique<Poker::cdm::CClientDataModel>(
            Poker::cdm::CServerAddress(CStringUtf8("127.0.0.1"), room->tlsPort(), CStringUtf8()), CStringUtf8(),
            CStringUtf8(room->authorityPem().c_str()));
        history = cdmtest::makeTempDir();
        model->setHandsHistoryOptions(true, CStringUtf8(history.c_str()), 30);
        log = std::make_unique<cdmtest::CNotificationLog>(*model);
        ASSERT_TRUE(log->waitForKind(Poker::cdm::ntReady));
        model->login(CStringUtf8("player"), CStringUtf8("secret"), CStringUtf8(), '_', 1);
        ASSERT_TRUE(log->waitFor([](const Poker::cdm::CNotification& n) {
            return n.getKind() == Poker::cdm::ntEndRequest && n.getIntParam() == 4;
        }));
        model->requestTablesList(0, true, 1);
        ASSERT_TRUE(cdmtest::eventually([&] { return model->tables().getTableInfo(kTable).tableId == kTable; }));
        log->drain();
        pump = std::make_unique<Poker::cc::CNotificationPump>(model.get());
        pump->resume();

        auto& config = *Poker::common::CPokerConfiguration::instance();
        config.setProperty("tableSceneAnimationDurationFactor", 0.0);
        config.setProperty("useChangeCashButtons", true);
        config.setProperty("useAllInConfirmationMsgBox", true);
        QSettings().remove(QString::fromLatin1(ITableDialog::kAllInMessageBoxKey));
        Poker::gui::skinEnvironment().contentFolder = [] {
            return CStringUtf8((QString(TVL_SOURCE_DIR) + "/").toUtf8().constData());
        };
        const CStringUtf8 root((QString(TVL_SOURCE_DIR) + "/skins/").toUtf8().constData());
        Poker::gui::applySkinToTable(Poker::gui::CClientTableSkinsManager::instance(), kTable, root + "table/base");
        Poker::gui::applySkinToTable(Poker::gui::CClientTableBackgroundSkinsManager::instance(), kTable,
                                     root + "table_background/base");
        Poker::gui::applySkinToTable(Poker::gui::CClientFeltSkinsManager::instance(), kTable, root + "felt/base");
        Poker::gui::applySkinToTable(Poker::gui::CClientCardsSkinsManager::instance(), kTable, root + "cards/base");
        Poker::gui::applySkinToTable(Poker::gui::CClientCardBackSkinsManager::instance(), kTable,
                                     root + "card_back/base");
    }

    void TearDown() override {
        auto& config = *Poker::common::CPokerConfiguration::instance();
        config.setProperty("useChangeCashButtons", false);
        config.setProperty("useAllInConfirmationMsgBox", false);
    }

    // Lets the model's notifications reach the window and the window run.
    bool run(const std::function<bool()>& until, int milliseconds = 20000) {
        return dlgtest::waitFor(
            [&] {
                pump->pumpNotifications();
                return until();
            },
            milliseconds);
    }

    template <class TWindow>
    std::unique_ptr<TWindow> open() {
        const Poker::CTableInfo table = model->tables().getTableInfo(kTable);
        auto window = std::make_unique<TWindow>(model.get(), pump.get(), table, nullptr);
        window->initTable(table, 0, false);
        window->setShowRatesSliderButtons(true);
        window->createTopLevelForm(nullptr);
        window->show(true);
        return window;
    }

    std::shared_ptr<CClientGameState> latest() {
        const std::uint32_t game = model->tables().findLastTableGameId(kTable, 0, false);
        if (game == 0) return nullptr;
        auto poker = std::dynamic_pointer_cast<const CClientGameState>(model->games().getLatestGameState(game, false));
        return poker ? std::make_shared<CClientGameState>(*poker) : nullptr;
    }

    // The window's action button now showing the move, null when none does.
    static Poker::scl::IWindow* buttonFor(Poker::forms::ITableDialogCommon& common, std::int32_t action) {
        for (const auto& button : common.m_actionButtons)
            if (button->getAction() == action && visible(Poker::scl::WIN(button.get())))
                return Poker::scl::WIN(button.get());
        return nullptr;
    }

    // The open question of the window's form: answered with Return.
    static bool answerQuestionWithReturn(const QString& caption) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || top->windowTitle() != caption) continue;
            top->activateWindow();
            QTest::keyClick(top, Qt::Key_Return);
            return true;
        }
        for (QWindow* top : QGuiApplication::topLevelWindows()) {
            if (!top->isVisible() || top->title() != caption) continue;
            QTest::keyClick(top, Qt::Key_Return);
            return true;
        }
        return false;
    }

    template <class TWindow>
    void playHands();

    std::unique_ptr<cdmtest::CRoom> room;
    std::unique_ptr<Poker::cdm::CClientDataModel> model;
    std::unique_ptr<cdmtest::CNotificationLog> log;
    std::unique_ptr<Poker::cc::CNotificationPump> pump;
    std::string history;
};

template <class TWindow>
void PokerTableHand::playHands() {
    std::unique_ptr<TWindow> window = open<TWindow>();
    ASSERT_TRUE(window->isWindow());
    Poker::forms::ITableDialogCommon& common = *window;
    ASSERT_EQ(3u, common.m_actionButtons.size()) << "the skin's three action buttons";
    Poker::forms::CTableStakeControlsContainer* stake = window->stakeControls();
    ASSERT_NE(nullptr, stake);

    // The moves still to make, in this order of preference.
    std::vector<std::string> wanted = {"call", "check", "typed raise", "quick raise", "fold", "all-in"};
    std::map<std::string, std::uint32_t> madeIn;  // move -> game
    bool boardSeen = false;
    std::uint32_t lastGame = 0;
    std::size_t moves = 0;
    const bool done = run(
        [&] {
            auto state = latest();
            if (!state) return false;
            lastGame = state->gameId;
            // The board and the pot on a picture of the window, once.
            if (!boardSeen && state->desk.m_boardCards.size() >= 3 && state->desk.m_pot > 0 &&
                window->sceneHost().drawingState().gameId == state->gameId &&
                window->sceneHost().drawingState().desk.m_boardCards.size() >= 3) {
                QObject* form = window->dialogWindow()->qObject();
                QImage shot;
                if (auto* widget = qobject_cast<QWidget*>(form))
                    shot = widget->grab().toImage();
                else if (auto* item = qobject_cast<QQuickItem*>(form))
                    shot = item->window()->grabWindow();
                else if (auto* scene = qobject_cast<QQuickWindow*>(form))
                    shot = scene->grabWindow();
                if (!shot.isNull()) {
                    shot.save(QDir::temp().filePath(QStringLiteral("tvl_poker_table_%1.png").arg(window->windowingSubsystem() == Poker::scl::WindowingSubsystem::wsWidgets ? "widget" : "quick")));
                    boardSeen = true;
                }
            }
            if (wanted.empty()) return true;
            if (state->tableState != 1 || state->activeIdx != state->clientIdx || state->clientIdx == 255)
                return false;
            if (!window->dataHelper()->isClientTurnWithTimeLeft()) return false;
            const auto can = [&](std::int32_t a) { return state->availableActions.count(a) != 0; };
            const std::int32_t raise = can(kRaise) ? kRaise : can(kBet) ? kBet : 0;
            // Wait for the buttons of this turn.
            Poker::scl::IWindow* passive = buttonFor(common, can(kCheck) ? kCheck : kCall);
            if (passive == nullptr) return false;
            std::string move;
            for (const std::string& w : wanted) {
                if ((w == "call" && can(kCall)) || (w == "check" && can(kCheck)) ||
                    ((w == "typed raise" || w == "quick raise" || w == "all-in") && can(kRaise)) ||
                    (w == "fold" && can(kCall) && can(kFold))) {
                    move = w;
                    break;
                }
            }
            // The all-in ends the player's part: only when nothing else is left.
            if (move == "all-in" && wanted.size() > 1) move.clear();
            const std::size_t before = moves;
            if (move.empty() || move == "call" || move == "check") {
                click(passive);
            } else if (move == "fold") {
                click(buttonFor(common, kFold));
            } else if (move == "typed raise") {
                // The amount as the edit writes it for the table's money.
                const std::int64_t amount = state->seats[state->clientIdx].bet + state->minRaiseFunds + 7;
                stake->setAmount(amount, 0);
                const QString typed = QString::fromUtf8(Poker::scl::WIN(stake->edit())->getText().c_str());
                typeInto(Poker::scl::WIN(stake->edit()), typed);
                if (stake->getAmount() != amount) {
                    ADD_FAILURE() << "typed " << typed.toStdString() << " reads " << stake->getAmount();
                    return true;
                }
                click(buttonFor(common, raise));
            } else if (move == "quick raise") {
                Poker::forms::CChangeCashButtons* quick = stake->quickButtons();
                if (quick == nullptr || quick->buttons().empty()) return false;
                click(Poker::scl::WIN(quick->buttons()[0].get()));
                click(buttonFor(common, raise));
            } else if (move == "all-in") {
                stake->setAmount(state->seats[state->clientIdx].bet + state->maxRaiseFunds, 0);
                typeInto(Poker::scl::WIN(stake->edit()),
                         QString::fromUtf8(Poker::scl::WIN(stake->edit())->getText().c_str()));
                click(buttonFor(common, raise));
                if (!dlgtest::waitFor([&] { return answerQuestionWithReturn("All in"); }, 5000)) return false;
            }
            ++moves;
            if (!move.empty()) {
                madeIn[move] = state->gameId;
                wanted.erase(std::find(wanted.begin(), wanted.end(), move));
            }
            // The move is on its way: the buttons go until the next turn.
            static_cast<void>(before);
            return false;
        },
        240000);
    EXPECT_TRUE(done) << "moves left: " << wanted.size() << ", game " << lastGame;
    EXPECT_TRUE(boardSeen);
    EXPECT_EQ(6u, madeIn.size()) << "each move once";

    // The all-in hand ends.
    const std::uint32_t allInGame = madeIn.count("all-in") ? madeIn["all-in"] : lastGame;
    ASSERT_TRUE(run(
        [&] {
            auto state = latest();
            return state && state->gameId > allInGame;
        },
        60000));
    ASSERT_TRUE(run([&] { return allFilesIn(history + "/player").find("Tarvoline Hand #" + std::to_string(allInGame) + ":") != std::string::npos; }, 30000));
    const std::string text = allFilesIn(history + "/player");

    // Each pot of the session went to the seat the evaluator names (the
    // one left in when the others folded), in the model and in the hand
    // history.
    std::size_t checkedPots = 0;
    for (std::uint32_t game = madeIn["call"]; game <= allInGame; ++game) {
        SCOPED_TRACE("game " + std::to_string(game));
        std::vector<CClientGameState> states;
        {
            tvl::base::CMutexLocker lock(model->games().mutex());
            Poker::cdm::CGameRecord* record = model->games().findGame(game);
            if (record == nullptr) continue;
            for (const auto& snapshot : record->snapshots)
                if (auto poker = std::dynamic_pointer_cast<const CClientGameState>(snapshot->state))
                    states.push_back(*poker);
        }
        if (states.empty() || states.back().tableState != 3) continue;
        auto showdown = std::find_if(states.begin(), states.end(), [](const CClientGameState& s) { return s.tableState == 2; });
        // Without a showdown the seat that did not fold at the end.
        const CClientGameState& before = showdown != states.end() ? *showdown : states.back();
        std::set<std::size_t> winners = bestSeats(before);
        if (showdown == states.end() && winners.size() != 1) continue;
        const Poker::cdm::CGameSummary summary = model->games().getGameSummary(game);
        const std::size_t hand = text.find("Tarvoline Hand #" + std::to_string(game) + ":");
        ASSERT_NE(std::string::npos, hand);
        const std::size_t next = text.find("Tarvoline Hand #", hand + 1);
        const std::string handText = text.substr(hand, next == std::string::npos ? std::string::npos : next - hand);
        for (std::size_t seat : winners) {
            const std::string nick = before.seats[seat].nick.c_str();
            if (showdown != states.end()) EXPECT_GT(states.back().seats[seat].stack, before.seats[seat].stack) << nick;
            if (showdown != states.end())
                EXPECT_NE(summary.winners.end(),
                          std::find(summary.winners.begin(), summary.winners.end(), before.seats[seat].nick))
                    << nick;
            EXPECT_NE(std::string::npos, handText.find(nick + " collected")) << handText;
        }
        if (game == allInGame) {
            // Every chip of the player went in with the all-in raise.
            const bool allIn = std::any_of(states.begin(), states.end(), [](const CClientGameState& s) {
                return s.clientIdx < s.seats.size() && s.seats[s.clientIdx].stack == 0 && s.seats[s.clientIdx].bet > 0;
            });
            EXPECT_TRUE(allIn) << handText;
        }
        ++checkedPots;
    }
    EXPECT_GE(checkedPots, 3u);

    // Every move was taken by the dealer and written down as the player's.
    const auto count = [&](const std::string& what) {
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_GE(count("player: calls"), 1u);
    EXPECT_GE(count("player: checks"), 1u);
    EXPECT_GE(count("player: folds"), 1u);
    EXPECT_GE(count("player: raises"), 3u) << "the typed, the quick and the all-in raise";
    window->destroy();
}

TEST_F(PokerTableHand, TheWidgetWindowPlaysHandsThroughItsControls) { playHands<Poker::forms::CWidgetTableDialog>(); }

TEST_F(PokerTableHand, TheQuickWindowPlaysHandsThroughItsControls) { playHands<Poker::forms::CQuickTableDialog>(); }

}  // namespace
