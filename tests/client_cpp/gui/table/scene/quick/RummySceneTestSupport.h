#pragma once

// A rummy table window for the scene tests: it hands the rummy scene its
// rummy game state, shows it on the X server, answers the rummy graphics'
// questions from the drawing state and, like the rummy window, turns mouse
// presses, moves and releases over the scene into the hand's drag. The
// graphics are the shipped base skin's rummy table.

#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QQuickWidget>
#include <QWidget>

#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "QuickSceneTestSupport.h"
#include "ShownPicture.h"
#include "common/game/RummyClientGameState.h"
#include "gui/base/guiskinls.h"
#include "gui/table/scene/TableGraphicsDataRummy.h"
#include "gui/table/scene/TableQuickSceneRummy.h"

namespace quickscenetest {

class CRummySceneHost : public Poker::gui::ITableQuickSceneHost, public Poker::gui::IRummyTableGraphicsHelper {
public:
    explicit CRummySceneHost(std::size_t seats) : state(seats), seatCount(static_cast<std::uint32_t>(seats)) {
        state.gameType = 65;
        widget.resize(800, 600);
    }

    // --- the scene's host ---------------------------------------------------------------
    const Poker::CClientGameStateBase& drawingState() const override { return state; }
    bool isTournamentTable() const override { return true; }
    CStringUtf8 skinText(const CStringUtf8& key) const override {
        const auto it = captions.find(key);
        return it == captions.end() ? CStringUtf8() : it->second;
    }
    std::uint32_t tableOptions() const override { return options; }
    const Poker::gui::CSkinLSBase* skinTexts() const override { return texts; }
    QWidget* sceneParentWidget() const override { return const_cast<QWidget*>(&widget); }
    void onSceneAnimationStateChanged(Poker::gui::ITableScene&, std::int32_t) override { ++animationEnds; }

    // --- the graphics' table -----------------------------------------------------------
    std::uint32_t maxPlayers() const override { return seatCount; }
    std::uint32_t gameType() const override { return 65; }
    std::uint32_t clientSeat() const override {
        return state.clientIdx == 255 ? kNoSeat : static_cast<std::uint32_t>(state.clientIdx);
    }
    bool seatHasCards(std::uint32_t seat) const override {
        return seat < state.seats.size() && !state.seats[seat].cards.empty();
    }
    Poker::CCardsSet playerCards(std::uint32_t seat) const override {
        return seat < state.seats.size() ? state.seats[seat].cards : Poker::CCardsSet();
    }
    CStringUtf8 formatTableFunds(std::int64_t amount) const override { return tvl::base::formatArg("%1", amount); }
    std::int32_t wildJoker() const override { return state.wildJoker; }

    Poker::CRummyClientGameState state;
    std::uint32_t seatCount;
    std::uint32_t options = 0;
    const Poker::gui::CSkinLSBase* texts = nullptr;
    std::map<CStringUtf8, CStringUtf8> captions{{"dlg.table.tablegraphics.pot-label", "Pot:"},
                                                {"dlg.table.tablegraphics.rake-label", "Rake:"}};
    QWidget widget;
    int animationEnds = 0;
};

// What the rummy window does with the mouse over its scene: a press on a
// card of the hand starts its drag (held where it was grabbed), a move
// redraws, a release lets the card go there.
class CHandDragger : public QObject {
public:
    CHandDragger(Poker::gui::CTableQuickSceneRummy& scene, Poker::gui::CTableGraphicsDataRummy& graphics)
        : m_scene(scene), m_graphics(graphics) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) {
            return QObject::eventFilter(watched, event);
        }
        const QPoint at = static_cast<QMouseEvent*>(event)->pos();
        const Poker::scl::CPoint point = m_scene.mapFromParent(Poker::scl::CPoint(at.x(), at.y()));
        if (type == QEvent::MouseButtonPress) {
            std::uint64_t index = 0;
            Poker::scl::CPosition card;
            if (m_graphics.hitTestClientCard(point, index, &card)) {
                m_graphics.startClientCardDrag(index, Poker::scl::CPoint(point.x - card.left(), point.y - card.top()));
            }
        } else if (type == QEvent::MouseButtonRelease) {
            m_graphics.dropCard(point);
        }
        ++events;
        m_scene.update();
        return QObject::eventFilter(watched, event);
    }

    int events = 0;

private:
    Poker::gui::CTableQuickSceneRummy& m_scene;
    Poker::gui::CTableGraphicsDataRummy& m_graphics;
};

// Over the shipped skins, which the fixture's making sets up.
class CRummySceneTest : public ::testing::Test, protected scenetest::CShippedSkinManagers {
protected:
    void SetUp() override {
        Poker::common::CPokerConfiguration::instance()->setProperty("tableSceneAnimationDurationFactor", 0.0);
        takeWarnings();
    }
    void TearDown() override {
        if (m_dragger != nullptr && m_scene != nullptr && m_scene->view() != nullptr) {
            m_scene->view()->removeEventFilter(m_dragger.get());
        }
        m_scene.reset();
        m_dragger.reset();
        m_graphics.reset();
        m_host.reset();
        Poker::gui::resetSkinEnvironment();
        settle();
        const QStringList warnings = takeWarnings();
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    }

    void makeScene(std::size_t seats) {
        m_host = std::make_unique<CRummySceneHost>(seats);
        m_graphics = std::make_unique<Poker::gui::CTableGraphicsDataRummy>(*m_host, 0);
        Poker::scl::CResizeInfo rule;
        Poker::gui::loadTableGraphics(nullptr, m_skin, m_background, m_felt, m_cards, m_back, *m_graphics,
                                      "/table_rummy", static_cast<std::uint32_t>(seats), "background", rule);
        for (auto& seat : m_graphics->m_seats) {
            seat.m_downCardAngle = -90;
            seat.m_layout.upCardAngle = -90;
            seat.m_ownLayout.upCardAngle = -90;
        }
        m_host->widget.resize(m_graphics->width(), m_graphics->height());
        m_host->widget.show();
        m_scene = std::make_unique<Poker::gui::CTableQuickSceneRummy>(*m_host, *m_graphics);
        m_scene->initialize();
    }

    // Seats everybody with thirteen cards; the client at seat 0 with the
    // given hand (server order), grouped as written ("|" between groups).
    void dealHand(const char* hand, std::int32_t phase) {
        Poker::CRummyClientGameState& state = m_host->state;
        for (std::size_t seat = 0; seat < state.seats.size(); ++seat) {
            Poker::CClientSeat& entry = state.seats[seat];
            entry.playerId = static_cast<std::uint32_t>(2000 + seat);
            entry.nick = seat == 0 ? "Me" : "Other";
            entry.stack = 1000;
            entry.status = Poker::SEAT_DEALT;
            state.seats[seat].cards = Poker::CCardsSet(std::vector<int>(13, -1));
        }
        state.clientIdx = 0;
        state.gameId = 9;
        state.gameTableState = phase;
        state.seats[0].cards = groupedHand(hand);
        m_graphics->clearClientCards();
        m_graphics->updateClientCards(state.seats[0].cards);
    }

    // "2c 3c | Kd" as the server's grouped card list.
    static Poker::CCardsSet groupedHand(const std::string& text) {
        std::string names;
        std::vector<std::uint64_t> sizes(1, 0);
        std::istringstream in(text);
        for (std::string token; in >> token;) {
            if (token == "|") {
                sizes.push_back(0);
                continue;
            }
            names += token + ";";
            ++sizes.back();
        }
        Poker::CCardsSet set;
        Poker::parseCardNames(CStringUtf8(names.c_str()), set);
        set.setValues(sizes);
        return set;
    }

    void watchMouse() {
        m_dragger = std::make_unique<CHandDragger>(*m_scene, *m_graphics);
        m_scene->view()->installEventFilter(m_dragger.get());
    }

    Poker::gui::CTableQuickSceneItemGroup& hand() { return *m_scene->seatItemGroup(0); }
    Poker::gui::CTableQuickSceneItemGroup& table() { return *m_scene->tableItemGroup(); }
    QQuickItem* tableItem(const char* name) {
        auto* found = table().findItem(name);
        return found == nullptr ? nullptr : found->qItem();
    }

    std::unique_ptr<CRummySceneHost> m_host;
    std::unique_ptr<Poker::gui::CTableGraphicsDataRummy> m_graphics;
    std::unique_ptr<Poker::gui::CTableQuickSceneRummy> m_scene;
    std::unique_ptr<CHandDragger> m_dragger;
};

}  // namespace quickscenetest
