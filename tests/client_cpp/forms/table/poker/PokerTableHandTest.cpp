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
#include <QtQuickWidgets/QQuickWidget>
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

#include "PokerWindowRoom.h"
#include "cdm/ClientDataModel.h"
#include "cdm/stores/Games.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "common/config/PokerConfiguration.h"
#include "common/game/ClientGameState.h"
#include "common/game/Combination.h"
#include "common/game/GameParameters.h"
#include "common/game/HandSearch.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableDialogImpl.h"
#include "forms/table/TableQuickBetButtons.h"
#include "forms/table/TableStakeControls.h"
#include "gui/table/scene/TableQuickSceneBase.h"
#include "gui/table/scene/TableQuickSceneItemGroup.h"
#include "scl/ui/quick/sclquickstatic.h"
#include "gui/ui/iactionbutton.h"
#include "scl/ui/iform.h"
#include "scl/ui/iwindow.h"
#include "support/BestSeats.h"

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

// The place of an item of the window's table scene on the window's picture
// (pokerwindowtest::pictureOf): the widget window shows its scene in a
// child view, the Qt Quick window is the scene's own window. Null when the
// item is not shown in this window.
QRect placeOnPicture(Poker::scl::IWindow* dialog, const QQuickItem* item) {
    const QRect inScene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect();
    QObject* form = objectOf(dialog);
    if (auto* widget = qobject_cast<QWidget*>(form)) {
        for (QQuickWidget* view : widget->findChildren<QQuickWidget*>())
            if (view->quickWindow() == item->window()) return inScene.translated(view->mapTo(widget, QPoint(0, 0)));
        return QRect();
    }
    return pokerwindowtest::sceneOf(form) == item->window() ? inScene : QRect();
}

// The share of the area's pixels that are light (every channel 200 or
// more): a card face is mostly light, the felt is not.
double lightShare(const QImage& picture, const QRect& area) {
    const QRect inside = area.intersected(picture.rect());
    if (inside.isEmpty()) return 0.0;
    long light = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (qRed(p) >= 200 && qGreen(p) >= 200 && qBlue(p) >= 200) ++light;
        }
    return static_cast<double>(light) / (static_cast<double>(inside.width()) * inside.height());
}

// The share of the area's pixels that differ clearly between two pictures
// of the same window.
double changedShare(const QImage& before, const QImage& after, const QRect& area) {
    const QRect inside = area.intersected(before.rect()).intersected(after.rect());
    if (inside.isEmpty()) return 0.0;
    long changed = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb a = before.pixel(x, y), b = after.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 60)
                ++changed;
        }
    return static_cast<double>(changed) / (static_cast<double>(inside.width()) * inside.height());
}

// The share of the area's pixels far from its most common colour: the
// strokes of a text on its background.
double strokeShare(const QImage& picture, const QRect& area) {
    const QRect inside = area.intersected(picture.rect());
    if (inside.isEmpty()) return 0.0;
    std::map<QRgb, long> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) ++counts[picture.pixel(x, y)];
    const QRgb common =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    return 1.0 - pokerwindowtest::shareNear(picture, common, inside);
}

class PokerTableHand : public pokerwindowtest::CPokerRoomTest {
protected:
    // The room's pace: the player's clock and the bots' thinking time.
    virtual std::string pace() const { return "action-clock 60000\nbot-delay 50\n"; }
    // The game of the room's table 1.
    virtual std::string tableKind() const { return "nl6"; }

    void SetUp() override {
        // A box an earlier case of this program left open would hold the
        // input of the window played here.
        while (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
            modal->deleteLater();
            QCoreApplication::processEvents();
            if (QApplication::activeModalWidget() == modal) break;
        }
        startRoom("credentials player secret " + std::to_string(kPlayerId) + "\nseed 5\ntable 1 " + tableKind() +
                      " 1\nseat-at-login 1 0 100000\nhand-pause 300\nlifetime 600\n" + pace(),
                  {kTable});
        auto& config = *Poker::common::CPokerConfiguration::instance();
        config.setProperty("useChangeCashButtons", true);
        config.setProperty("useAllInConfirmationMsgBox", true);
        QSettings().remove(QString::fromLatin1(ITableDialog::kAllInMessageBoxKey));
    }

    void TearDown() override {
        auto& config = *Poker::common::CPokerConfiguration::instance();
        config.setProperty("useChangeCashButtons", false);
        config.setProperty("useAllInConfirmationMsgBox", false);
    }

    template <class TWindow>
    std::unique_ptr<TWindow> open() {
        return openAtRoomTable<TWindow>(kTable, [](TWindow& window) { window.setShowRatesSliderButtons(true); });
    }

    // The model's newest state of the table as stored: the same object until
    // a newer state comes.
    Poker::cdm::CGameStatePtr newestStored() {
        const std::uint32_t game = model->tables().findLastTableGameId(kTable, 0, false);
        return game == 0 ? nullptr : model->games().getLatestGameState(game, false);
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

    // The open question of the window's form: answered with Return. A box
    // may carry the table window's own caption: the table window is skipped,
    // or Return would go to its bet edit and leave the box unanswered.
    static bool answerQuestionWithReturn(const QString& caption, const Poker::scl::IWindow* table = nullptr) {
        const QObject* own = table != nullptr ? table->qObject() : nullptr;
        const auto* ownWidget = qobject_cast<const QWidget*>(own);
        const QWindow* ownWindow = ownWidget != nullptr ? ownWidget->window()->windowHandle() : nullptr;
        if (ownWindow == nullptr) ownWindow = qobject_cast<const QWindow*>(own);
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || top->windowTitle() != caption) continue;
            if (ownWidget != nullptr && top == ownWidget->window()) continue;
            if (ownWindow != nullptr && top->windowHandle() == ownWindow) continue;
            top->activateWindow();
            QTest::keyClick(top, Qt::Key_Return);
            return true;
        }
        for (QWindow* top : QGuiApplication::topLevelWindows()) {
            if (!top->isVisible() || top->title() != caption || top == ownWindow) continue;
            QTest::keyClick(top, Qt::Key_Return);
            return true;
        }
        return false;
    }

    // Each finished pot of the games from..to went to the seat the client's
    // evaluator names under the rules of the table's game (the one left in
    // when the others folded), in the model and in the hand history text;
    // the all-in game's state shows the player's chips all in. Without
    // `written` (a game the client writes no hand history of) the model
    // alone is checked. The count of pots checked.
    std::size_t potsWentToTheBest(std::uint32_t from, std::uint32_t to, const std::string& text,
                                  std::uint32_t allInGame = 0, bool written = true) {
        std::size_t checkedPots = 0;
        for (std::uint32_t game = from; game <= to; ++game) {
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
            std::set<std::size_t> winners = bestHighSeats(before);
            if (showdown == states.end() && winners.size() != 1) continue;
            const Poker::cdm::CGameSummary summary = model->games().getGameSummary(game);
            const std::size_t hand = written ? text.find("Tarvoline Hand #" + std::to_string(game) + ":") : 0;
            EXPECT_NE(std::string::npos, hand) << "no hand history";
            if (hand == std::string::npos) continue;
            const std::size_t next = written ? text.find("Tarvoline Hand #", hand + 1) : std::string::npos;
            const std::string handText = text.substr(hand, next == std::string::npos ? std::string::npos : next - hand);
            for (std::size_t seat : winners) {
                const std::string nick = before.seats[seat].nick.c_str();
                if (showdown != states.end()) EXPECT_GT(states.back().seats[seat].stack, before.seats[seat].stack) << nick;
                if (showdown != states.end())
                    EXPECT_NE(summary.winners.end(),
                              std::find(summary.winners.begin(), summary.winners.end(), before.seats[seat].nick))
                        << nick;
                if (written) EXPECT_NE(std::string::npos, handText.find(nick + " collected")) << handText;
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
        return checkedPots;
    }

    template <class TWindow>
    void playHands();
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
    QImage emptyBoard;
    // On the picture: each board card's place holds a card face, lighter
    // than the felt the same place showed before the flop, and the pot's
    // amount is written in its place.
    const auto checkBoardAndPot = [&](const QImage& before, const QImage& after, std::size_t cards) {
        auto* scene = dynamic_cast<Poker::gui::CTableQuickSceneBase*>(window->tableScene());
        ASSERT_NE(nullptr, scene);
        for (std::size_t k = 0; k < cards; ++k) {
            SCOPED_TRACE("board card " + std::to_string(k));
            Poker::scl::CQuickStatic* item = scene->tableItemGroup()->findItem("tableCardImages", static_cast<std::uint64_t>(k));
            ASSERT_NE(nullptr, item);
            const QRect place = placeOnPicture(window->dialogWindow(), item->qItem());
            ASSERT_FALSE(place.isEmpty());
            EXPECT_GT(lightShare(after, place), 0.4);
            EXPECT_LT(lightShare(before, place), 0.2);
            EXPECT_GT(changedShare(before, after, place), 0.4);
        }
        Poker::scl::CQuickStatic* pot = scene->tableItemGroup()->findItem("potSizeText");
        ASSERT_NE(nullptr, pot);
        const QRect place = placeOnPicture(window->dialogWindow(), pot->qItem());
        ASSERT_FALSE(place.isEmpty());
        EXPECT_GT(strokeShare(after, place), 0.03) << "the pot's amount is written";
        EXPECT_GT(changedShare(before, after, place), 0.01) << "the pot's amount changed from before the flop";
    };
    std::uint32_t lastGame = 0;
    std::size_t moves = 0;
    const auto statesOf = [&](std::uint32_t game) {
        std::vector<CClientGameState> states;
        tvl::base::CMutexLocker lock(model->games().mutex());
        if (Poker::cdm::CGameRecord* record = model->games().findGame(game))
            for (const auto& snapshot : record->snapshots)
                if (auto poker = std::dynamic_pointer_cast<const CClientGameState>(snapshot->state))
                    states.push_back(*poker);
        return states;
    };
    // The typed raise: the round total the player entered, his stack then
    // and how many states the game had.
    std::int64_t typedTotal = 0, typedStack = 0;
    std::size_t typedStates = 0;
    // The model's newest state when the last move was made: that move is on
    // its way until a newer state comes, even once the room has answered (a
    // second click on the turn's buttons would be refused as not the
    // player's turn, and its error box would hold the window's input).
    Poker::cdm::CGameStatePtr movedAt;
    const bool done = run(
        [&] {
            const Poker::cdm::CGameStatePtr stored = newestStored();
            auto state = latest();
            if (!state) return false;
            lastGame = state->gameId;
            // The board and the pot on a picture of the window, once, and a
            // picture of the same window before the flop to tell them from
            // the felt.
            const Poker::CClientGameStateBase& shown = window->sceneHost().drawingState();
            const bool still = window->tableScene() != nullptr && !window->tableScene()->isAnimating() &&
                               pokerwindowtest::isExposed(window->dialogWindow());
            if (emptyBoard.isNull() && still && shown.gameId != 0 && shown.tableState == 1 &&
                shown.desk.m_boardCards.empty())
                emptyBoard = pokerwindowtest::pictureOf(window->dialogWindow());
            if (!boardSeen && !emptyBoard.isNull() && still && state->desk.m_boardCards.size() >= 3 &&
                state->desk.m_pot > 0 && shown.gameId == state->gameId && shown.desk.m_boardCards.size() >= 3) {
                const QImage shot = pokerwindowtest::pictureOf(window->dialogWindow());
                if (!shot.isNull()) {
                    shot.save(QDir::temp().filePath(QStringLiteral("tvl_poker_table_%1.png").arg(window->windowingSubsystem() == Poker::scl::WindowingSubsystem::wsWidgets ? "widget" : "quick")));
                    boardSeen = true;
                    checkBoardAndPot(emptyBoard, shot, shown.desk.m_boardCards.size());
                }
            }
            if (wanted.empty()) return true;
            if (state->tableState != 1 || state->activeIdx != state->clientIdx || state->clientIdx == 255)
                return false;
            if (!window->dataHelper()->isClientTurnWithTimeLeft()) return false;
            if (stored == movedAt || window->isPlayActionPending()) return false;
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
                typedTotal = amount;
                typedStack = state->seats[state->clientIdx].stack;
                typedStates = statesOf(state->gameId).size();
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
                if (!dlgtest::waitFor([&] { return answerQuestionWithReturn("All in"); }, 30000)) return false;
            }
            ++moves;
            movedAt = stored;
            if (!move.empty()) {
                madeIn[move] = state->gameId;
                wanted.erase(std::find(wanted.begin(), wanted.end(), move));
            }
            // The move is on its way: the buttons go until the next turn.
            static_cast<void>(before);
            return false;
        },
        240000);
    const Poker::CClientGameStateBase& drawn = window->dataHelper()->drawingState();
    EXPECT_TRUE(done) << "moves left: " << wanted.size() << ", game " << lastGame << "; the window draws game "
                      << drawn.gameId << " (table state " << drawn.tableState << ", active seat " << drawn.activeIdx
                      << ", client seat " << drawn.clientIdx << "), its scene "
                      << (window->tableScene() != nullptr && window->tableScene()->isAnimating() ? "animating"
                                                                                                  : "still")
                      << ", an action " << (window->isPlayActionPending() ? "pending" : "not pending");
    EXPECT_TRUE(boardSeen);
    EXPECT_EQ(6u, madeIn.size()) << "each move once";

    // The typed raise reached the table as the round total the player
    // entered: the first state that shows his chips moved shows that bet.
    if (madeIn.count("typed raise")) {
        const std::uint32_t game = madeIn["typed raise"];
        EXPECT_TRUE(run(
            [&] {
                const std::vector<CClientGameState> states = statesOf(game);
                for (std::size_t i = typedStates; i < states.size(); ++i) {
                    const Poker::CClientSeat& me = states[i].seats[states[i].clientIdx];
                    if (me.stack == typedStack) continue;
                    EXPECT_EQ(typedTotal, me.bet) << "game " << game;
                    return true;
                }
                return false;
            },
            60000))
            << "the typed raise of game " << game << " was not taken";
    }

    // The all-in hand ends.
    const std::uint32_t allInGame = madeIn.count("all-in") ? madeIn["all-in"] : lastGame;
    ASSERT_TRUE(run(
        [&] {
            auto state = latest();
            return state && state->gameId > allInGame;
        },
        60000));
    ASSERT_TRUE(run([&] { return allFilesIn(history + "/player").find("Tarvoline Hand #" + std::to_string(allInGame) + ":") != std::string::npos; }, 60000));
    const std::string text = allFilesIn(history + "/player");

    EXPECT_GE(potsWentToTheBest(madeIn["call"], allInGame, text, allInGame), 3u);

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

// Pot-limit omaha and seven-card stud at the room's table, in both back
// ends: a raise above the pot limit is refused by the window with a warning
// whose answer puts the limit into the edit, and that raise is taken; a stud
// raise goes without an amount; each finished pot goes to the seat the
// client's evaluator names under the game's rules (omaha: two hole cards and
// three of the board; stud: the best five of seven). Neither room game is
// hi-lo, so the high hand takes the whole pot.
struct SOtherGame {
    const char* kind;
    bool quick;
};

void PrintTo(const SOtherGame& game, std::ostream* out) { *out << game.kind << (game.quick ? " quick" : " widget"); }

class PokerTableOtherGames : public PokerTableHand, public ::testing::WithParamInterface<SOtherGame> {
protected:
    std::string tableKind() const override { return GetParam().kind; }

    template <class TWindow>
    void raisesStayWithinBounds();
};

TEST_P(PokerTableOtherGames, RaisesStayWithinTheGamesBoundsAndPotsGoToTheBestHand) {
    if (GetParam().quick)
        raisesStayWithinBounds<Poker::forms::CQuickTableDialog>();
    else
        raisesStayWithinBounds<Poker::forms::CWidgetTableDialog>();
}

template <class TWindow>
void PokerTableOtherGames::raisesStayWithinBounds() {
    std::unique_ptr<TWindow> window = open<TWindow>();
    ASSERT_TRUE(window->isWindow());
    Poker::forms::ITableDialogCommon& common = *window;
    Poker::forms::CTableStakeControlsContainer* stake = window->stakeControls();
    ASSERT_NE(nullptr, stake);
    const bool potLimit = std::string(GetParam().kind) == "plo";
    std::vector<std::string> wanted = {"passive", "raise", "fold"};
    std::uint32_t raiseGame = 0, firstGame = 0;
    bool warned = false;
    // As for the hands above: one move per state of the model.
    Poker::cdm::CGameStatePtr movedAt;
    const bool done = run(
        [&] {
            if (wanted.empty()) return true;
            const Poker::cdm::CGameStatePtr stored = newestStored();
            if (stored == movedAt || window->isPlayActionPending()) return false;
            auto state = latest();
            if (state && firstGame == 0) firstGame = state->gameId;
            if (!state || state->tableState != 1 || state->activeIdx != state->clientIdx || state->clientIdx == 255)
                return false;
            if (!window->dataHelper()->isClientTurnWithTimeLeft()) return false;
            // The window acts on the state it has drawn: wait until it has
            // caught up with the model's newest one, whose bounds are read here.
            const auto* drawn =
                dynamic_cast<const CClientGameState*>(&window->dataHelper()->drawingState());
            if (drawn == nullptr || drawn->gameId != state->gameId || drawn->activeIdx != state->clientIdx ||
                drawn->maxRaiseFunds != state->maxRaiseFunds || drawn->minRaiseFunds != state->minRaiseFunds ||
                drawn->seats.at(drawn->clientIdx).bet != state->seats[state->clientIdx].bet)
                return false;
            const auto can = [&](std::int32_t a) { return state->availableActions.count(a) != 0; };
            Poker::scl::IWindow* passive = buttonFor(common, can(kCheck) ? kCheck : can(kCall) ? kCall : 5);
            if (passive == nullptr) return false;
            std::string move;
            // The raise first whenever it is offered: it is what is checked here.
            for (const std::string& w : {std::string("raise"), std::string("passive"), std::string("fold")})
                if (std::find(wanted.begin(), wanted.end(), w) != wanted.end() &&
                    (w == "passive" || (w == "raise" && can(kRaise)) || (w == "fold" && can(kCall)))) {
                    move = w;
                    break;
                }
            if (move == "raise") {
                if (potLimit) {
                    // Beyond the pot: refused, the warning's answer writes the limit.
                    const std::int64_t limit = state->seats[state->clientIdx].bet + state->maxRaiseFunds;
                    stake->setAmount(limit + 100, 0);
                    const QString typed = QString::fromUtf8(Poker::scl::WIN(stake->edit())->getText().c_str());
                    typeInto(Poker::scl::WIN(stake->edit()), typed);
                    click(buttonFor(common, kRaise));
                    const QString caption = QString::fromUtf8(common.windowCaption().c_str());
                    if (!dlgtest::waitFor([&] { return answerQuestionWithReturn(caption, window->dialogWindow()); }, 30000)) {
                        ADD_FAILURE() << "no warning for a raise beyond the pot";
                        return true;
                    }
                    warned = true;
                    if (!dlgtest::waitFor([&] { return stake->getAmount() == limit; }, 30000)) {
                        ADD_FAILURE() << "the limit was not put into the edit: " << stake->getAmount();
                        return true;
                    }
                }
                click(buttonFor(common, kRaise));
                raiseGame = state->gameId;
            } else if (move == "fold") {
                click(buttonFor(common, kFold));
            } else {
                click(passive);
            }
            movedAt = stored;
            if (!move.empty()) wanted.erase(std::find(wanted.begin(), wanted.end(), move));
            return false;
        },
        240000);
    ASSERT_TRUE(done) << wanted.size() << " moves left";
    EXPECT_EQ(potLimit, warned);
    ASSERT_TRUE(run(
        [&] {
            auto state = latest();
            return state && state->gameId > raiseGame + 1;
        },
        60000));
    // The dealer took the raise: the game's events hold the player's raise.
    bool raised = false;
    {
        tvl::base::CMutexLocker lock(model->games().mutex());
        Poker::cdm::CGameRecord* record = model->games().findGame(raiseGame);
        ASSERT_NE(nullptr, record);
        for (const auto& snapshot : record->snapshots) {
            const auto* poker = dynamic_cast<const CClientGameState*>(snapshot->state.get());
            for (const Poker::CAnimationEvent& e : snapshot->events)
                raised = raised || (e.type == Poker::CAnimationEvent::AT_PLAYER_ACTION && e.action == kRaise &&
                                    poker != nullptr && e.seatIdx == poker->clientIdx);
        }
    }
    EXPECT_TRUE(raised) << "game " << raiseGame;

    // The pots of the games played, up to the one after the raise. The
    // client writes hand histories of flop games only: the stud pots are
    // checked in the data model alone.
    const bool written = std::string(GetParam().kind) != "stud";
    if (written) {
        const std::string lastHand = "Tarvoline Hand #" + std::to_string(raiseGame + 1) + ":";
        ASSERT_TRUE(run([&] { return allFilesIn(history + "/player").find(lastHand) != std::string::npos; }, 60000));
    }
    EXPECT_GE(potsWentToTheBest(firstGame, raiseGame + 1, written ? allFilesIn(history + "/player") : std::string(), 0,
                                written),
              2u);
    window->destroy();
}

INSTANTIATE_TEST_SUITE_P(RoomTables, PokerTableOtherGames,
                         ::testing::Values(SOtherGame{"plo", false}, SOtherGame{"plo", true}, SOtherGame{"stud", false},
                                           SOtherGame{"stud", true}),
                         [](const ::testing::TestParamInfo<SOtherGame>& info) {
                             return std::string(info.param.kind) + (info.param.quick ? "_QuickWindow" : "_WidgetWindow");
                         });

// The bots think long enough for the player to tick a move in advance, and
// the player's clock is short.
class PokerTablePreActions : public PokerTableHand {
protected:
    std::string pace() const override { return "action-clock 4000\nbot-delay 1500\n"; }
};

// A move ticked in advance (check or call any) is made by the window when
// the turn comes; a turn left alone runs out of time and the buttons go.
TEST_F(PokerTablePreActions, ATickedMoveIsMadeAtTheTurnAndAnUnansweredTurnTimesOut) {
    using EControl = Poker::forms::ITableDialog::EControl;
    std::unique_ptr<Poker::forms::CWidgetTableDialog> window = open<Poker::forms::CWidgetTableDialog>();
    ASSERT_TRUE(window->isWindow());
    Poker::forms::ITableDialogCommon& common = *window;
    std::set<std::uint32_t> tickedGames;
    bool buttonsSeen = false;
    const bool done = run(
        [&] {
            auto state = latest();
            if (!state || state->tableState != 1 || state->clientIdx == 255) return false;
            if (state->activeIdx == state->clientIdx) {
                for (const auto& button : common.m_actionButtons)
                    buttonsSeen = buttonsSeen || visible(Poker::scl::WIN(button.get()));
                return false;
            }
            if (tickedGames.size() >= 2 || tickedGames.count(state->gameId) != 0) return tickedGames.size() >= 2;
            Poker::scl::IWindow* box = window->controlWindow(EControl::CheckCallAny);
            if (!visible(box) || window->isChecked(EControl::CheckCallAny)) return false;
            click(box);
            if (window->isChecked(EControl::CheckCallAny)) tickedGames.insert(state->gameId);
            return false;
        },
        180000);
    ASSERT_TRUE(done) << tickedGames.size() << " hands with a ticked move";

    // Nothing is clicked from here on: a turn of a later hand runs out of
    // time.
    const std::string laterHand = "Tarvoline Hand #" + std::to_string(*tickedGames.rbegin() + 1) + ":";
    ASSERT_TRUE(run(
        [&] {
            const std::string text = allFilesIn(history + "/player");
            const std::size_t later = text.find(laterHand);
            return later != std::string::npos && text.find("player has timed out", later) != std::string::npos;
        },
        120000));
    EXPECT_TRUE(buttonsSeen) << "the turns without a ticked move showed the buttons";
    ASSERT_TRUE(run([&] {
        auto state = latest();
        return state && state->activeIdx != state->clientIdx;
    }));
    const auto buttonShown = [&] {
        for (const auto& button : common.m_actionButtons)
            if (visible(Poker::scl::WIN(button.get()))) return true;
        return false;
    };
    EXPECT_TRUE(dlgtest::waitFor([&] { return !buttonShown(); }, 30000)) << "no buttons after the turn ran out";

    // The ticked hands: the player checked or called without a click.
    const std::string text = allFilesIn(history + "/player");
    for (std::uint32_t game : tickedGames) {
        const std::size_t hand = text.find("Tarvoline Hand #" + std::to_string(game) + ":");
        ASSERT_NE(std::string::npos, hand) << game;
        const std::size_t next = text.find("Tarvoline Hand #", hand + 1);
        const std::string handText = text.substr(hand, next == std::string::npos ? std::string::npos : next - hand);
        EXPECT_TRUE(handText.find("player: checks") != std::string::npos ||
                    handText.find("player: calls") != std::string::npos)
            << handText;
    }
    window->destroy();
}

// Check/fold ticked before the turn: at the turn the window checks when no
// bet faces the player and folds when one does (a bet made after the tick
// turns the box into a plain fold), and the dealer takes that move rather
// than a time-out. The player calls or checks at his turns until a turn
// comes with the box shown.
class PokerTableCheckFold : public PokerTablePreActions {
protected:
    template <class TWindow>
    void checkOrFoldAtTheTurn();
};

template <class TWindow>
void PokerTableCheckFold::checkOrFoldAtTheTurn() {
    using EControl = Poker::forms::ITableDialog::EControl;
    std::unique_ptr<TWindow> window = open<TWindow>();
    ASSERT_TRUE(window->isWindow());
    Poker::forms::ITableDialogCommon& common = *window;
    std::uint32_t tickedGame = 0;
    std::size_t tickedAt = 0;  // the game's stored states when the box was ticked
    const auto snapshotCount = [&](std::uint32_t game) -> std::size_t {
        tvl::base::CMutexLocker lock(model->games().mutex());
        Poker::cdm::CGameRecord* record = model->games().findGame(game);
        return record != nullptr ? record->snapshots.size() : 0;
    };
    // At the player's own turn a plain check or call keeps him in the hand;
    // whether the state was the player's turn.
    Poker::cdm::CGameStatePtr movedAt;
    const auto playPassively = [&](const CClientGameState& state) {
        if (state.tableState != 1 || state.clientIdx == 255 || state.activeIdx != state.clientIdx) return false;
        const Poker::cdm::CGameStatePtr stored = newestStored();
        if (stored == movedAt || window->isPlayActionPending() || !window->dataHelper()->isClientTurnWithTimeLeft())
            return true;
        if (Poker::scl::IWindow* passive =
                buttonFor(common, state.availableActions.count(kCheck) != 0 ? kCheck : kCall)) {
            click(passive);
            movedAt = stored;
        }
        return true;
    };
    ASSERT_TRUE(run(
        [&] {
            auto state = latest();
            if (!state || state->tableState != 1 || state->clientIdx == 255) return false;
            if (playPassively(*state)) return false;
            Poker::scl::IWindow* box = window->controlWindow(EControl::CheckFold);
            if (!visible(box)) return false;
            const std::size_t count = snapshotCount(state->gameId);
            if (!window->isChecked(EControl::CheckFold)) click(box);
            if (!window->isChecked(EControl::CheckFold)) return false;
            tickedGame = state->gameId;
            tickedAt = count;
            return true;
        },
        180000))
        << "check/fold was never ticked before a turn";

    // The turn that follows the tick, whether a bet faced the player then,
    // and the move the dealer announced for him.
    bool facing = false;
    std::int32_t move = 0;
    ASSERT_TRUE(run(
        [&] {
            tvl::base::CMutexLocker lock(model->games().mutex());
            Poker::cdm::CGameRecord* record = model->games().findGame(tickedGame);
            if (record == nullptr) return false;
            bool turn = false;
            for (std::size_t i = std::min(tickedAt, record->snapshots.size()); i < record->snapshots.size(); ++i) {
                const auto* poker = dynamic_cast<const CClientGameState*>(record->snapshots[i]->state.get());
                if (poker == nullptr) continue;
                for (const Poker::CAnimationEvent& e : record->snapshots[i]->events)
                    if (turn && e.type == Poker::CAnimationEvent::AT_PLAYER_ACTION && e.seatIdx == poker->clientIdx) {
                        move = e.action;
                        return true;
                    }
                if (!turn && poker->tableState == 1 && poker->activeIdx == poker->clientIdx) {
                    turn = true;
                    facing = poker->availableActions.count(kCheck) == 0;
                }
            }
            return false;
        },
        120000))
        << "no move of the player after the tick in game " << tickedGame;
    EXPECT_EQ(facing ? kFold : kCheck, move) << (facing ? "a bet faced the player" : "no bet faced the player");

    // The rest of the hand played as before; its hand history has the move,
    // not a time-out.
    ASSERT_TRUE(run(
        [&] {
            auto state = latest();
            if (!state) return false;
            if (state->gameId > tickedGame) return true;
            playPassively(*state);
            return false;
        },
        120000));
    const std::string hand = "Tarvoline Hand #" + std::to_string(tickedGame) + ":";
    std::string handText;
    ASSERT_TRUE(run(
        [&] {
            const std::string text = allFilesIn(history + "/player");
            const std::size_t at = text.find(hand);
            if (at == std::string::npos) return false;
            const std::size_t next = text.find("Tarvoline Hand #", at + 1);
            handText = text.substr(at, next == std::string::npos ? std::string::npos : next - at);
            // The hand is written as it goes: wait for its end.
            return handText.find("*** SUMMARY ***") != std::string::npos;
        },
        120000))
        << handText;
    EXPECT_NE(std::string::npos, handText.find(facing ? "player: folds" : "player: checks")) << handText;
    EXPECT_EQ(std::string::npos, handText.find("player has timed out")) << handText;
    window->destroy();
}

TEST_F(PokerTableCheckFold, TheWidgetWindowChecksOrFoldsAtTheTurn) {
    checkOrFoldAtTheTurn<Poker::forms::CWidgetTableDialog>();
}

TEST_F(PokerTableCheckFold, TheQuickWindowChecksOrFoldsAtTheTurn) {
    checkOrFoldAtTheTurn<Poker::forms::CQuickTableDialog>();
}

}  // namespace
