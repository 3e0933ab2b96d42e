#pragma once

// A table window for the scene tests: it hands the scene its game states,
// shows it in a plain widget on the X server, counts what the scene tells it
// and answers the table graphics' questions from the drawing state. The
// graphics are the shipped base table skin.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>
#include <QQuickItem>
#include <QQuickWidget>
#include <QRectF>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "../ShippedSkins.h"
#include "common/game/ClientGameState.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/table/scene/TableGraphicsData.h"
#include "gui/table/scene/TableGraphicsLoader.h"
#include "gui/table/scene/TableQuickScene.h"
#include "gui/table/scene/TableQuickSceneHost.h"
#include "common/config/PokerConfiguration.h"
#include "scl/ui/quick/sclquickstatic.h"

namespace quickscenetest {

using tvl::base::CStringUtf8;

// Every warning printed since the last call (Qt's and the QML engine's).
QStringList takeWarnings();
// Every debug line printed since the last call (QML console.log).
QStringList takeDebugLines();

template <class Predicate>
bool waitFor(Predicate predicate, int timeoutMs = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!predicate()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

inline void settle(int rounds = 5) {
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
}

inline CStringUtf8 sourceRoot() { return scenetest::shippedSourceRoot(); }

class CSceneHost : public Poker::gui::ITableQuickSceneHost, public Poker::gui::ITableGraphicsHelper {
public:
    explicit CSceneHost(std::size_t seats) : state(seats), seatCount(static_cast<std::uint32_t>(seats)) {
        state.gameType = 72;
        widget.resize(800, 600);
    }

    // --- the scene's host ---------------------------------------------------------------
    const Poker::CClientGameStateBase& drawingState() const override { return state; }
    const Poker::CClientGameStateBase* previousState() const override { return previous.get(); }
    const Poker::CClientGameStateBase* stepStartState() const override { return stepStart.get(); }
    const Poker::CClientGameStateBase* nextState() const override { return next.get(); }
    bool isTournamentTable() const override { return tournament; }
    bool hidePlayerNames() const override { return anonymous; }
    std::uint32_t cardsPerHand() const override { return handCards; }
    CStringUtf8 skinText(const CStringUtf8& key) const override {
        const auto it = texts.find(key);
        return it == texts.end() ? CStringUtf8() : it->second;
    }
    CStringUtf8 countryName(std::uint32_t countryId) const override {
        const auto it = countries.find(countryId);
        return it == countries.end() ? CStringUtf8() : it->second;
    }
    CStringUtf8 playerNote(std::uint32_t playerId) const override {
        const auto it = notes.find(playerId);
        return it == notes.end() ? CStringUtf8() : it->second;
    }
    std::int32_t turnTimeTotal() const override { return turnTotal; }
    std::int32_t seatTurnTimeLeft(std::uint64_t) const override { return turnLeft; }
    const Poker::gui::CSkinLSBase* timeBarSkin() const override { return timeTexts; }
    Poker::scl::CImageWithPoint seatAvatar(std::uint64_t seat, bool) const override { return pictureOf(avatars, seat); }
    Poker::scl::CImageWithPoint seatFlag(std::uint64_t seat, bool) const override { return pictureOf(flags, seat); }
    std::int64_t seatRating(std::uint64_t seat) const override {
        const auto it = ratings.find(seat);
        return it == ratings.end() ? 0 : it->second;
    }
    CStringUtf8 seatLevelCode(std::uint64_t seat) const override {
        const auto it = levelCodes.find(seat);
        return it == levelCodes.end() ? CStringUtf8() : it->second;
    }
    bool seatStickers(std::uint64_t seat, std::vector<Poker::scl::CImage>& out) const override {
        const auto it = stickers.find(seat);
        if (it == stickers.end()) return false;
        out = it->second;
        return true;
    }
    bool playerBounty(std::uint32_t playerId, CStringUtf8& tip) const override {
        const auto it = bounties.find(playerId);
        if (it == bounties.end()) return false;
        tip = it->second;
        return true;
    }
    bool showsPopupChat(std::uint32_t playerId) const override { return chatBlocked.count(playerId) == 0; }
    QWidget* sceneParentWidget() const override { return const_cast<QWidget*>(&widget); }
    void onSceneEvent(Poker::gui::ITableScene&, std::int32_t kind) override { ++sceneEvents; }
    void onSceneAnimationStateChanged(Poker::gui::ITableScene&, std::int32_t kind) override {
        ++animationEnds;
        lastKind = kind;
    }

    // --- the graphics' table -----------------------------------------------------------
    std::uint32_t maxPlayers() const override { return seatCount; }
    std::uint32_t gameType() const override { return 72; }
    std::uint32_t clientSeat() const override {
        return state.clientIdx == 255 ? kNoSeat : static_cast<std::uint32_t>(state.clientIdx);
    }
    bool seatHasCards(std::uint32_t seat) const override {
        return seat < state.seats.size() && !state.seats[seat].cards.empty();
    }
    Poker::CCardsSet playerCards(std::uint32_t seat) const override {
        return seat < state.seats.size() ? state.seats[seat].cards : Poker::CCardsSet();
    }
    std::uint32_t boardCardsCount(bool secondRun) const override {
        return static_cast<std::uint32_t>(state.desk.getBoard(secondRun ? 1 : 0).size());
    }
    CStringUtf8 formatTableFunds(std::int64_t amount) const override {
        return tvl::base::formatArg("$%1", amount);
    }

    static Poker::scl::CImageWithPoint pictureOf(const std::map<std::uint64_t, Poker::scl::CImageWithPoint>& pictures,
                                                 std::uint64_t seat) {
        const auto it = pictures.find(seat);
        return it == pictures.end() ? Poker::scl::CImageWithPoint() : it->second;
    }

    Poker::CClientGameState state;
    std::shared_ptr<Poker::CClientGameState> previous;
    std::shared_ptr<Poker::CClientGameState> stepStart;
    std::shared_ptr<Poker::CClientGameState> next;
    std::uint32_t seatCount;
    bool tournament = false;
    bool anonymous = false;
    std::uint32_t handCards = 2;
    std::map<CStringUtf8, CStringUtf8> texts;
    std::map<std::uint32_t, CStringUtf8> countries;
    std::map<std::uint32_t, CStringUtf8> notes;
    std::map<std::uint64_t, Poker::scl::CImageWithPoint> avatars;
    std::map<std::uint64_t, Poker::scl::CImageWithPoint> flags;
    std::map<std::uint64_t, std::int64_t> ratings;
    std::map<std::uint64_t, CStringUtf8> levelCodes;
    std::map<std::uint64_t, std::vector<Poker::scl::CImage>> stickers;
    std::set<std::uint32_t> chatBlocked;
    std::map<std::uint32_t, CStringUtf8> bounties;
    std::int32_t turnTotal = 0;
    std::int32_t turnLeft = 0;
    const Poker::gui::CSkinLSBase* timeTexts = nullptr;
    QWidget widget;
    int sceneEvents = 0;
    int animationEnds = 0;
    int lastKind = -1;
};

// Seats a player at `seat` with a stack, dealt into the hand.
inline void seatPlayer(Poker::CClientGameState& state, std::size_t seat, const char* nick, std::int64_t stack) {
    Poker::CClientSeat& entry = state.seats.at(seat);
    entry.playerId = static_cast<std::uint32_t>(1000 + seat);
    entry.nick = nick;
    entry.stack = stack;
    entry.status = Poker::SEAT_DEALT;
}

// The shipped base skins, read as a table window reads them.
class CShippedSkins : private scenetest::CShippedSkinManagers {
public:
    ~CShippedSkins() { Poker::gui::resetSkinEnvironment(); }

    std::unique_ptr<Poker::gui::CTableGraphicsData> load(const Poker::gui::ITableGraphicsHelper& table,
                                                         std::uint32_t seats) {
        auto data = std::make_unique<Poker::gui::CTableGraphicsData>(table, 0);
        Poker::scl::CResizeInfo rule;
        Poker::gui::loadTableGraphics(nullptr, m_skin, m_background, m_felt, m_cards, m_back, *data, "/table", seats,
                                      "background", rule);
        // Upright cards: the shipped base skin writes its card angles as 0,
        // which leans every card a quarter turn; the tests draw them upright
        // (-90) unless a test turns them itself.
        for (auto& seat : data->m_seats) {
            seat.m_downCardAngle = -90;
            seat.m_layout.upCardAngle = -90;
            seat.m_ownLayout.upCardAngle = -90;
        }
        return data;
    }
    const Poker::gui::CTableSkinsManager& skin() const { return m_skin; }
};

// A scene over the shipped skin, shown in the host's widget, with the
// animation duration factor 0; any warning printed during a test fails it.
class CSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        Poker::common::CPokerConfiguration::instance()->setProperty("tableSceneAnimationDurationFactor", 0.0);
        takeWarnings();
    }
    void TearDown() override {
        m_scene.reset();
        m_graphics.reset();
        m_host.reset();
        settle();
        const QStringList warnings = takeWarnings();
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    }

    void makeScene(std::size_t seats) {
        m_host = std::make_unique<CSceneHost>(seats);
        m_graphics = m_skins.load(*m_host, static_cast<std::uint32_t>(seats));
        m_host->widget.resize(m_graphics->width(), m_graphics->height());
        m_host->widget.show();
        m_host->texts["dlg.table.tablegraphics.pot-label"] = "Pot:";
        m_host->texts["dlg.table.tablegraphics.rake-label"] = "Rake:";
        m_scene = std::make_unique<Poker::gui::CTableQuickScene>(*m_host, *m_graphics);
        m_scene->initialize();
    }

    // A hand at the flop: every seat taken, two hidden cards each, the
    // client at seat 0 with its cards shown, the board and the pot.
    void dealFlop() {
        Poker::CClientGameState& state = m_host->state;
        for (std::size_t seat = 0; seat < state.seats.size(); ++seat) {
            seatPlayer(state, seat, seat % 2 == 0 ? "Alice" : "Bob", 1000 + static_cast<std::int64_t>(seat) * 25);
            state.seats[seat].cards.addCard(-1);
            state.seats[seat].cards.addCard(-1);
        }
        state.gameId = 77;
        state.dealerIdx = 1;
        state.activeIdx = 2;
        state.desk.m_boardCards = {48, 37, 2};  // the ace of clubs, the jack of diamonds, the deuce of hearts
        state.desk.m_pot = 300;
        m_scene->update();
    }


    // Every item the scene shows, with its rectangle in the scene.
    std::vector<QRectF> shownItemRects() {
        std::vector<QRectF> rects;
        std::vector<Poker::gui::CTableQuickSceneItemGroup*> groups{m_scene->tableItemGroup()};
        for (std::size_t seat = 0; seat < m_host->state.seats.size(); ++seat) {
            groups.push_back(m_scene->seatItemGroup(seat));
        }
        for (auto* group : groups) {
            for (const auto& entry : group->itemList()) {
                QQuickItem* item = entry.control->qItem();
                if (item != nullptr && item->isVisible()) {
                    rects.emplace_back(item->x(), item->y(), item->width(), item->height());
                }
            }
        }
        return rects;
    }

    QImage grab() {
        settle(10);
        return m_scene->view()->grabFramebuffer();
    }

    CShippedSkins m_skins;
    std::unique_ptr<CSceneHost> m_host;
    std::unique_ptr<Poker::gui::CTableGraphicsData> m_graphics;
    std::unique_ptr<Poker::gui::CTableQuickScene> m_scene;
};

}  // namespace quickscenetest
