// A table window over the widget back end on the X server, with its Qt Quick
// scene built in the form from the shipped base skins: a 6-seat hold'em hand
// at the flop is grabbed from the screen and checked by pixels (felt, the
// seats' nicks, the board), and the window's step run plays a stored hand
// through the scene's animations to its end.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickWidgets/QQuickWidget>
#include <QtWidgets/QWidget>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "client_cpp/gui/DialogTestSupport.h"
#include "common/config/PokerConfiguration.h"
#include "cdm/MessageFields.h"
#include "common/game/ClientGameState.h"
#include "common/protocol/MessageFactory.h"
#include "common/records/PromotionRecords.h"
#include "common/records/TablePlayerRecords.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/table/GameDataGraphicsHelper.h"
#include "gui/table/TableDialogBaseImpl.h"
#include "gui/table/TableSceneHost.h"
#include "gui/table/TableWindowGraphics.h"
#include "scl/ui/quick/sclquickstatic.h"

namespace {

using Poker::gui::CTableDialogBaseImpl;
using Poker::gui::CTableWindowGraphics;
using Poker::gui::CTableWindowScene;
using Poker::gui::PlayerSeatDesc;
using tvl::base::CStringUtf8;

constexpr std::uint32_t kTable = 778;  // a table with the base skins of its own
constexpr std::size_t kSeats = 6;
const int kBoard[] = {48, 37, 2};  // the ace of clubs, the jack of diamonds, the deuce of hearts

int colourDistance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// A skin colour (red in the lowest byte) as Qt's.
QRgb skinColour(std::uint32_t colour) {
    return qRgb(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

int pixelsNear(const QImage& shot, const QRect& rect, QRgb colour) {
    int count = 0;
    const QRect inside = rect.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (colourDistance(shot.pixel(x, y), colour) <= 60)
                ++count;
    return count;
}

// The middle x of the pixels in the text's colour in its rows between x0
// and x1 of the shot; -1 when fewer than 8 are found.
int drawnMiddle(const QImage& shot, const Poker::scl::CGraphicsText& text, int x0, int x1) {
    const Poker::scl::CPosition& place = text.m_position;
    const QRgb colour = skinColour(text.getFont().getColor());
    const QRect band = QRect(x0, place.top(), x1 - x0, place.height).intersected(shot.rect());
    long sumX = 0;
    int count = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            if (colourDistance(shot.pixel(x, y), colour) <= 60) {
                sumX += x;
                ++count;
            }
    return count < 8 ? -1 : static_cast<int>(sumX / count);
}

// The share of the picture's opaque pixels found at `at` in the shot.
double pictureMatch(const QImage& shot, const Poker::scl::CImage& picture, const QPoint& at, int rows) {
    const QImage image = picture.getPixmap().toImage();
    int opaque = 0;
    int same = 0;
    for (int y = 0; y < std::min(rows, image.height()); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) < 255 || !shot.rect().contains(at.x() + x, at.y() + y))
                continue;
            ++opaque;
            if (colourDistance(shot.pixel(at.x() + x, at.y() + y), pixel) <= 40)
                ++same;
        }
    }
    return opaque == 0 ? 0.0 : static_cast<double>(same) / opaque;
}

Poker::CTableInfo holdemTable() {
    Poker::CTableInfo info;
    info.tableId = kTable;
    info.GT = 72;
    info.seats = kSeats;
    return info;
}

// Every seat taken with two hidden cards, the flop on the board, a pot.
Poker::CClientGameState flopState(std::uint32_t gameId, std::int32_t tableState) {
    Poker::CClientGameState state(kSeats);
    state.gameId = gameId;
    state.tableId = kTable;
    state.tableState = tableState;
    state.gameType = 72;
    for (std::size_t seat = 0; seat < kSeats; ++seat) {
        Poker::CClientSeat& entry = state.seats[seat];
        entry.playerId = static_cast<std::uint32_t>(2000 + seat);
        entry.nick = seat % 2 == 0 ? "Alice" : "Bob";
        entry.stack = 1000 + static_cast<std::int64_t>(seat) * 25;
        entry.status = Poker::SEAT_DEALT;
        entry.cards.addCard(-1);
        entry.cards.addCard(-1);
    }
    state.dealerIdx = 1;
    state.activeIdx = 2;
    state.desk.m_boardCards.assign(std::begin(kBoard), std::end(kBoard));
    state.desk.m_pot = 300;
    state.sidePots = {300};
    return state;
}

// The poker table window of the client in small, over either back end: its
// graphics from the table's skins, its scene the table window scene.
template <class TBackEnd>
class CSceneTableOf : public CTableDialogBaseImpl<TBackEnd> {
public:
    using Base = CTableDialogBaseImpl<TBackEnd>;
    CSceneTableOf(dlgtest::CModel& m, const Poker::CTableInfo& table)
        : Base(m.model.get(), m.pump.get(), table, nullptr) {}
    CStringUtf8 getFormNodeName() const override { return "/table"; }
    Poker::gui::ITableGraphics* createTableGraphicsData() override {
        m_views.push_back(std::make_unique<Poker::gui::CGameDataGraphicsHelper>(*this->gameDataHelper()));
        return new CTableWindowGraphics(*m_views.back(), 0);
    }
    Poker::gui::ITableScene* createTableScene() override {
        return Poker::gui::createTableWindowScene(this->sceneHost(), this->tableGraphics());
    }
    bool hasPortraitTableNode() const override { return false; }
    void onSceneAnimationStateChanged(Poker::gui::ITableScene* scene, std::int32_t state) override {
        ++animationEnds;
        Base::onSceneAnimationStateChanged(scene, state);
    }

    CTableWindowScene* scene() const { return dynamic_cast<CTableWindowScene*>(this->tableScene()); }
    CTableWindowGraphics* graphics() const { return dynamic_cast<CTableWindowGraphics*>(this->tableGraphics()); }
    QWidget* widget() const { return qobject_cast<QWidget*>(this->dialogWindow()->qObject()); }

    int animationEnds = 0;

private:
    std::vector<std::unique_ptr<Poker::gui::CGameDataGraphicsHelper>> m_views;
};

using CSceneTable = CSceneTableOf<Poker::gui::CWidgetPokerDialog>;
using CQuickSceneTable = CSceneTableOf<Poker::gui::CQuickPokerDialog>;

class TableWindowSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        dlgtest::app();
        Poker::common::CPokerConfiguration::instance()->setProperty("tableSceneAnimationDurationFactor", 0.0);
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

    // The window opened on the screen with its scene built.
    template <class TTable = CSceneTable>
    std::unique_ptr<TTable> openTable() {
        auto table = std::make_unique<TTable>(m_model, holdemTable());
        table->initTable(holdemTable(), 0, false);
        table->createTopLevelForm(nullptr);
        table->show(true);
        return table;
    }

    // The hand at the flop stored in the data model and drawn by the
    // window's own step run, once the window is on the screen (its
    // activation redraws from the model).
    template <class TTable>
    void drawFlop(TTable& table, QWindow* window, std::uint32_t gameId,
                  const std::function<void(Poker::CClientGameState&)>& change = {}) {
        ASSERT_TRUE(dlgtest::waitFor([window] { return window->isExposed(); }));
        Poker::cdm::CClientDataModel& model = *m_model.model;
        model.tables().addTableGame(kTable, 0, gameId);
        Poker::CClientGameState flop = flopState(gameId, 2);
        if (change)
            change(flop);
        model.games().applyGameState({}, flop);
        table.CheckAnimationNeeded(false);
        ASSERT_TRUE(dlgtest::waitFor(
            [&] { return table.sceneHost().drawingState().gameId == gameId && !table.scene()->isAnimating(); }));
        dlgtest::spin(300);
        ASSERT_EQ(table.sceneHost().drawingState().gameId, gameId);
    }

    // The window's client area as it renders, scene included. Taken from
    // the window rather than from the screen: other programs' windows on the
    // same X server may lie over it.
    static QImage screenShot(QWidget* widget) {
        dlgtest::waitFor([widget] { return widget->isVisible() && widget->windowHandle() != nullptr &&
                                           widget->windowHandle()->isExposed(); });
        dlgtest::spin(300);
        return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    dlgtest::CModel m_model;
};

TEST_F(TableWindowSceneTest, TheWidgetWindowShowsItsSceneInAQuickWidgetOfTheForm) {
    std::unique_ptr<CSceneTable> table = openTable();
    ASSERT_TRUE(table->isWindow());
    CTableWindowScene* scene = table->scene();
    ASSERT_NE(scene, nullptr) << "the scene is made for the poker graphics";
    ASSERT_NE(scene->view(), nullptr);
    EXPECT_EQ(scene->view()->parentWidget(), table->widget()) << "a child of the form";
    ASSERT_NE(scene->rootItem(), nullptr);
    CTableWindowGraphics* graphics = table->graphics();
    ASSERT_NE(graphics, nullptr);
    EXPECT_EQ(scene->view()->size(), QSize(graphics->width(), graphics->height()));
    EXPECT_EQ(&scene->graphicsData(), graphics);
    EXPECT_EQ(&scene->host(), &table->sceneHost());

    // Loading the skin again makes a new scene over the new graphics, built
    // in the same form; the old one has gone with its view.
    QPointer<QQuickWidget> oldView = scene->view();
    table->LoadBackground();
    EXPECT_TRUE(oldView.isNull());
    ASSERT_NE(table->scene(), nullptr);
    EXPECT_NE(table->scene()->view(), nullptr);
    EXPECT_EQ(&table->scene()->graphicsData(), table->graphics());
    table->destroy();
    EXPECT_EQ(table->tableScene(), nullptr);
}

// The hand at the flop as the window draws it: the felt where nothing lies
// on it, each seat's nick in the nick's colour where the skin places it,
// the three board cards' faces at their places.
TEST_F(TableWindowSceneTest, AHoldemHandAtTheFlopIsDrawnOnTheScreen) {
    std::unique_ptr<CSceneTable> table = openTable();
    ASSERT_NE(table->scene(), nullptr);
    table->widget()->winId();
    drawFlop(*table, table->widget()->windowHandle(), 77);
    if (HasFatalFailure())
        return;
    const QImage window = screenShot(table->widget());
    ASSERT_FALSE(window.isNull());
    CTableWindowScene& scene = *table->scene();
    const QPoint origin = scene.view()->mapTo(table->widget(), QPoint(0, 0));
    const QImage shot = window.copy(QRect(origin, scene.view()->size()));
    // Kept for a look by eye.
    shot.save(QDir::temp().filePath("tvl_table_window_flop.png"));
    CTableWindowGraphics& graphics = *table->graphics();

    // Items the scene lays over the felt.
    std::vector<QRectF> items;
    std::vector<Poker::gui::CTableQuickSceneItemGroup*> groups{scene.tableItemGroup()};
    for (std::size_t seat = 0; seat < kSeats; ++seat)
        groups.push_back(scene.seatItemGroup(seat));
    for (auto* group : groups)
        for (const auto& entry : group->itemList())
            if (QQuickItem* item = entry.control->qItem())
                if (item->isVisible())
                    items.emplace_back(item->x(), item->y(), item->width(), item->height());
    ASSERT_FALSE(items.empty());

    const Poker::scl::CImageWithPoint& felt = graphics.m_felt;
    const QImage feltImage = felt.getPixmap().toImage();
    const QImage rim = graphics.m_tableImage.getPixmap().toImage();
    int checked = 0;
    for (int y = 0; y < feltImage.height(); y += 17) {
        for (int x = 0; x < feltImage.width(); x += 17) {
            const QPoint at(felt.getPoint().x + x, felt.getPoint().y + y);
            const QRgb expected = feltImage.pixel(x, y);
            if (qAlpha(expected) < 255 || !shot.rect().contains(at))
                continue;
            const QPoint onRim = at - QPoint(graphics.m_tableImage.getPoint().x, graphics.m_tableImage.getPoint().y);
            if (rim.rect().contains(onRim) && qAlpha(rim.pixel(onRim)) != 0 &&
                colourDistance(rim.pixel(onRim), expected) > 12)
                continue;
            bool covered = false;
            for (const QRectF& rect : items)
                covered = covered || rect.adjusted(-3, -3, 3, 3).contains(at);
            if (covered)
                continue;
            ++checked;
            EXPECT_LE(colourDistance(shot.pixel(at), expected), 12) << "felt at " << at.x() << "," << at.y();
        }
    }
    EXPECT_GT(checked, 100);

    for (std::size_t seat = 0; seat < kSeats; ++seat) {
        SCOPED_TRACE(seat);
        const auto& place = graphics.seatAt(static_cast<std::int32_t>(graphics.mapSeatIndex(seat)));
        const auto& look = graphics.playerSeatDesc(static_cast<std::int32_t>(place.m_playerId)).other;
        const Poker::scl::CPosition nick = place.layout(false).textPositions[PlayerSeatDesc::kNickText];
        const QRect rect(nick.left(), nick.top(), nick.width, nick.height);
        EXPECT_GE(pixelsNear(shot, rect, skinColour(look.fonts[PlayerSeatDesc::kNickText].getColor())), 8);
    }

    for (std::size_t card = 0; card < std::size(kBoard); ++card) {
        const auto* item = scene.tableItemGroup()->findItem("tableCardImages", static_cast<std::uint64_t>(card));
        ASSERT_NE(item, nullptr);
        const QPoint at(static_cast<int>(item->qItem()->x()), static_cast<int>(item->qItem()->y()));
        const Poker::scl::CImage& face = graphics.m_cardSet.imageAt(kBoard[card] >> 2, kBoard[card] & 3);
        EXPECT_GT(pictureMatch(shot, face, at, face.height() / 2), 0.9) << "board card " << card;
    }
    table->destroy();
}

// The seats' texts lie in the player's box where the skin means them: the
// nick, centred in the skin's text place, is centred over the centred box
// (it used to be drawn half a box to the right of it).
TEST_F(TableWindowSceneTest, SeatNicksAreCentredInTheirBoxes) {
    std::unique_ptr<CSceneTable> table = openTable();
    ASSERT_NE(table->scene(), nullptr);
    table->widget()->winId();
    drawFlop(*table, table->widget()->windowHandle(), 78);
    if (HasFatalFailure())
        return;
    const QImage window = screenShot(table->widget());
    CTableWindowScene& scene = *table->scene();
    const QImage shot = window.copy(QRect(scene.view()->mapTo(table->widget(), QPoint(0, 0)), scene.view()->size()));
    CTableWindowGraphics& graphics = *table->graphics();
    for (std::size_t seat = 0; seat < kSeats; ++seat) {
        SCOPED_TRACE(seat);
        const auto& place = graphics.seatAt(static_cast<std::int32_t>(graphics.mapSeatIndex(seat)));
        const Poker::gui::SeatLayout& layout = place.layout(false);
        const Poker::scl::CPosition& box = layout.infoPos;
        const Poker::scl::CPosition& nick = layout.textPositions[PlayerSeatDesc::kNickText];
        EXPECT_LE(std::abs(nick.centerX() - box.centerX()), 2) << "the text's place";
        EXPECT_GE(nick.left(), box.left());
        EXPECT_LE(nick.right(), box.right());

        // The drawn item, and the nick's pixels across the box (a nick half a
        // box to the right would be cut at the box's edge, its middle far
        // right of the box's).
        const auto* item = scene.seatItemGroup(seat)->findItem("seatNickText");
        ASSERT_NE(item, nullptr);
        const double itemMiddle = item->qItem()->x() + item->qItem()->width() / 2;
        EXPECT_LE(std::abs(itemMiddle - box.centerX()), 2.0) << "the drawn text item";
        const auto& look = graphics.playerSeatDesc(static_cast<std::int32_t>(place.m_playerId)).other;
        const QRgb colour = skinColour(look.fonts[PlayerSeatDesc::kNickText].getColor());
        const QRect band = QRect(box.left(), nick.top(), box.width, nick.height).intersected(shot.rect());
        long sumX = 0;
        int count = 0;
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x)
                if (colourDistance(shot.pixel(x, y), colour) <= 60) {
                    sumX += x;
                    ++count;
                }
        ASSERT_GE(count, 8);
        EXPECT_LE(std::abs(static_cast<int>(sumX / count) - box.centerX()), 8) << "the drawn nick's middle";
    }
    table->destroy();
}

// Over the Qt Quick back end the scene's items go into the form's own
// window: no QQuickWidget, the root item in the form's window, and the
// felt, the nicks and the board on the screen.
// The table's own texts across its middle (name, stakes, game type, and the
// message and insurance note when they are shown) are centred on the table,
// in their places, their drawn items and their pixels, and the pot's caption
// and amount stand either side of the middle (they all used to be drawn half
// a box to the right of the skin's place, the game type cut at its box).
TEST_F(TableWindowSceneTest, TheTablesOwnTextsAreCentredOnTheTable) {
    std::unique_ptr<CSceneTable> table = openTable();
    ASSERT_NE(table->scene(), nullptr);
    table->widget()->winId();
    drawFlop(*table, table->widget()->windowHandle(), 79);
    if (HasFatalFailure())
        return;
    const QImage window = screenShot(table->widget());
    CTableWindowScene& scene = *table->scene();
    const QImage shot = window.copy(QRect(scene.view()->mapTo(table->widget(), QPoint(0, 0)), scene.view()->size()));
    shot.save(QDir::temp().filePath("tvl_table_window_texts.png"));
    CTableWindowGraphics& graphics = *table->graphics();
    const int middle = graphics.m_tableImage.getPoint().x + graphics.m_tableImage.width() / 2;

    using G = Poker::gui::CTableGraphicsDataBase;
    EXPECT_LE(std::abs(graphics.tableText(G::kTableMessage).m_position.centerX() - middle), 1) << "the message";
    EXPECT_LE(std::abs(graphics.m_tableInsuranceText.m_position.centerX() - middle), 1) << "the insurance note";

    const struct {
        const char* item;
        G::ETableText text;
    } kDrawn[] = {
        {"tableNameText", G::kTableName},
        {"tableStakesText", G::kStakes},
        {"tableGameTypeText", G::kGameType},
    };
    for (const auto& entry : kDrawn) {
        SCOPED_TRACE(entry.item);
        const Poker::scl::CGraphicsText& text = graphics.tableText(entry.text);
        const Poker::scl::CPosition& place = text.m_position;
        EXPECT_LE(std::abs(place.centerX() - middle), 1) << "the text's place";
        const auto* item = scene.tableItemGroup()->findItem(entry.item);
        ASSERT_NE(item, nullptr);
        EXPECT_LE(std::abs(item->qItem()->x() + item->qItem()->width() / 2 - middle), 1.0) << "the drawn item";

        // The text's pixels in its rows, over twice its width about the
        // middle: their middle is the table's.
        const int drawn = drawnMiddle(shot, text, middle - place.width, middle + place.width);
        ASSERT_GE(drawn, 0);
        EXPECT_LE(std::abs(drawn - middle), 12) << "the drawn text's middle";
    }

    const Poker::scl::CGraphicsText& caption = graphics.tableText(G::kPotLabel);
    const Poker::scl::CGraphicsText& amount = graphics.tableText(G::kPotValue);
    EXPECT_LE(std::abs(caption.m_position.centerX() + amount.m_position.centerX() - 2 * middle), 1) << "the places";
    ASSERT_NE(scene.tableItemGroup()->findItem("potSizeCaptionText"), nullptr);
    ASSERT_NE(scene.tableItemGroup()->findItem("potSizeText"), nullptr);
    const int captionMiddle = drawnMiddle(shot, caption, middle - 120, middle + 120);
    const int amountMiddle = drawnMiddle(shot, amount, middle - 120, middle + 120);
    ASSERT_GE(captionMiddle, 0);
    ASSERT_GE(amountMiddle, 0);
    EXPECT_LT(captionMiddle, middle - 10) << "the caption left of the middle";
    EXPECT_GT(amountMiddle, middle + 10) << "the amount right of it";
    EXPECT_LE(std::abs(captionMiddle + amountMiddle - 2 * middle), 24) << "the pair about the middle";
    table->destroy();
}

TEST_F(TableWindowSceneTest, TheQuickWindowHoldsTheScenesItemsItself) {
    std::unique_ptr<CQuickSceneTable> table = openTable<CQuickSceneTable>();
    ASSERT_TRUE(table->isWindow());
    CTableWindowScene* scene = table->scene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->view(), nullptr);
    auto* window = qobject_cast<QQuickWindow*>(table->dialogWindow()->qObject());
    ASSERT_NE(window, nullptr);
    ASSERT_NE(scene->rootItem(), nullptr);
    EXPECT_EQ(scene->rootItem()->window(), window);
    drawFlop(*table, window, 79);
    if (HasFatalFailure())
        return;
    const QImage shot = window->grabWindow().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shot.isNull());
    shot.save(QDir::temp().filePath("tvl_table_window_quick.png"));
    CTableWindowGraphics& graphics = *table->graphics();
    // The felt left of the board, where nothing lies on it.
    const QImage tableImage = graphics.m_tableImage.getPixmap().toImage();
    const QPoint probe(graphics.m_tableCardsPoint.x - 200, graphics.m_tableCardsPoint.y - 40);
    EXPECT_LE(colourDistance(shot.pixel(probe), tableImage.pixel(probe)), 12);
    for (std::size_t seat = 0; seat < kSeats; ++seat) {
        SCOPED_TRACE(seat);
        const auto& place = graphics.seatAt(static_cast<std::int32_t>(graphics.mapSeatIndex(seat)));
        const auto& look = graphics.playerSeatDesc(static_cast<std::int32_t>(place.m_playerId)).other;
        const Poker::scl::CPosition nick = place.layout(false).textPositions[PlayerSeatDesc::kNickText];
        EXPECT_GE(pixelsNear(shot, QRect(nick.left(), nick.top(), nick.width, nick.height),
                             skinColour(look.fonts[PlayerSeatDesc::kNickText].getColor())),
                  8);
    }
    for (std::size_t card = 0; card < std::size(kBoard); ++card) {
        const auto* item = scene->tableItemGroup()->findItem("tableCardImages", static_cast<std::uint64_t>(card));
        ASSERT_NE(item, nullptr);
        const QPoint at(static_cast<int>(item->qItem()->x()), static_cast<int>(item->qItem()->y()));
        const Poker::scl::CImage& face = graphics.m_cardSet.imageAt(kBoard[card] >> 2, kBoard[card] & 3);
        EXPECT_GT(pictureMatch(shot, face, at, face.height() / 2), 0.9) << "board card " << card;
    }
    table->destroy();
}

// Each seat's player beyond the texts: the avatar (the default picture with
// the name's letter, fitted to the table's size) at the seat's avatar
// point, the rating and level pictures of a rated player of a known level,
// and a listed player's stickers; nothing of the kind where the player has
// none. The avatar is made once: redrawing shows the same picture.
TEST_F(TableWindowSceneTest, SeatsShowTheirPlayersAvatarsRatingsLevelsAndStickers) {
    Poker::cdm::CClientDataModel& model = *m_model.model;
    auto levels = Poker::CMessageFactory::instance().createInstance(CStringUtf8("PlayerLevels"));
    Poker::CPlayerLevelInfo gold;
    gold.id = 5;
    gold.name = CStringUtf8("gold");
    Poker::cdm::addRecordListItem(*levels, "levels", gold);
    model.dispatcher().handleMessage(model.lobby(), levels);
    std::vector<Poker::CTablePlayerInfo> players(kSeats);
    for (std::size_t seat = 0; seat < kSeats; ++seat) {
        players[seat].playerId = static_cast<std::uint32_t>(2000 + seat);
        players[seat].seatIdx = seat;
    }
    players[0].stickers = {11, 12, 13};
    players[0].playerLevel = 5;
    model.tables().setTablePlayers(kTable, players);

    std::unique_ptr<CSceneTable> table = openTable();
    ASSERT_NE(table->scene(), nullptr);
    table->widget()->winId();
    drawFlop(*table, table->widget()->windowHandle(), 80, [](Poker::CClientGameState& state) {
        state.seats[0].rate = 3;
        state.seats[0].level = 5;
    });
    if (HasFatalFailure())
        return;
    // The players' avatars as the data model announces them.
    for (std::size_t seat = 0; seat < kSeats; ++seat)
        table->onAvatarChanged(seat, false);
    const QImage window = screenShot(table->widget());
    CTableWindowScene& scene = *table->scene();
    const QImage shot = window.copy(QRect(scene.view()->mapTo(table->widget(), QPoint(0, 0)), scene.view()->size()));
    shot.save(QDir::temp().filePath("tvl_table_window_avatars.png"));
    CTableWindowGraphics& graphics = *table->graphics();
    Poker::gui::CTableSceneHost& host = table->sceneHost();
    for (std::size_t seat = 0; seat < kSeats; ++seat) {
        SCOPED_TRACE(seat);
        const auto& place = graphics.seatAt(static_cast<std::int32_t>(graphics.mapSeatIndex(seat)));
        Poker::gui::CTableQuickSceneItemGroup& group = *scene.seatItemGroup(seat);
        const Poker::scl::CImageWithPoint avatar = host.seatAvatar(seat, false);
        ASSERT_FALSE(avatar.isNull());
        EXPECT_EQ(avatar.width(), 64) << "the table's avatar size";
        EXPECT_EQ(avatar.getPoint(), place.layout(false).avatarPoint);
        EXPECT_EQ(host.seatAvatar(seat, false).getPixmap().cacheKey(), avatar.getPixmap().cacheKey())
            << "made once";
        const auto* item = group.findItem("playersAvatarImage");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(QPoint(static_cast<int>(item->qItem()->x()), static_cast<int>(item->qItem()->y())),
                  QPoint(avatar.getPoint().x, avatar.getPoint().y));
        EXPECT_GT(pictureMatch(shot, avatar, QPoint(avatar.getPoint().x, avatar.getPoint().y), avatar.height()), 0.7);
        EXPECT_TRUE(host.seatFlag(seat, false).isNull()) << "flags are off";
        EXPECT_EQ(group.findItem("playersFlagImage"), nullptr);

        const bool rated = seat == 0;
        EXPECT_EQ(group.findItem("seatRatingImage") != nullptr, rated);
        EXPECT_EQ(group.findItem("seatLevelImage") != nullptr, rated);
        EXPECT_EQ(std::string(host.seatLevelCode(seat).c_str()), rated ? "gold" : "");
        std::vector<Poker::scl::CImage> stickers;
        EXPECT_TRUE(host.seatStickers(seat, stickers)) << "every player is listed";
        EXPECT_EQ(stickers.size(), rated ? 3u : 0u);
        // Two sticker places at a seat of the base skin: two of the three drawn.
        EXPECT_EQ(group.findItem("seatPlayerStickerImage1") != nullptr, rated);
        EXPECT_EQ(group.findItem("seatPlayerStickerImage2") != nullptr, rated);
        EXPECT_EQ(group.findItem("seatPlayerStickerImage3"), nullptr);
        CStringUtf8 tip;
        EXPECT_FALSE(host.playerBounty(static_cast<std::uint32_t>(2000 + seat), tip)) << "a cash table";
        EXPECT_EQ(group.findItem("seatBountyImage"), nullptr);
        EXPECT_TRUE(host.showsPopupChat(static_cast<std::uint32_t>(2000 + seat)));
    }
    // The rating picture of rate 3 is where the look places it.
    const auto* rating = scene.seatItemGroup(0)->findItem("seatRatingImage");
    ASSERT_NE(rating, nullptr);
    const auto& place = graphics.seatAt(static_cast<std::int32_t>(graphics.mapSeatIndex(0)));
    const auto& look = graphics.playerSeatDesc(static_cast<std::int32_t>(place.m_playerId)).other;
    const Poker::scl::CImage ratingPicture = look.ratings.getImage(3, 0);
    const QPoint at(static_cast<int>(rating->qItem()->x()), static_cast<int>(rating->qItem()->y()));
    EXPECT_EQ(at, QPoint(place.layout(false).badgePositions[Poker::gui::kRatingBadge].topLeft().x,
                         place.layout(false).badgePositions[Poker::gui::kRatingBadge].topLeft().y));
    EXPECT_GT(pictureMatch(shot, ratingPicture, at, ratingPicture.height()), 0.7);
    // The stickers' pictures are not known: the skin's default sticker
    // stands in for each, in its orange.
    const auto* sticker = scene.seatItemGroup(0)->findItem("seatPlayerStickerImage1");
    ASSERT_NE(sticker, nullptr);
    EXPECT_GE(pixelsNear(shot,
                         QRect(static_cast<int>(sticker->qItem()->x()), static_cast<int>(sticker->qItem()->y()), 20, 20),
                         qRgb(0xe8, 0x87, 0x1f)),
              40);

    // A reloaded skin brings new graphics: the avatar is made again for them.
    const qint64 made = host.seatAvatar(0, false).getPixmap().cacheKey();
    table->LoadSkin();
    ASSERT_NE(table->scene(), nullptr);
    const Poker::scl::CImageWithPoint again = host.seatAvatar(0, false);
    ASSERT_FALSE(again.isNull());
    EXPECT_NE(again.getPixmap().cacheKey(), made);
    table->scene()->redrawAvatars(true);
    EXPECT_NE(table->scene()->seatItemGroup(0)->findItem("playersAvatarImage"), nullptr);
    table->destroy();
}

// A stored hand: the window's step run hands each animated event to the
// scene, stops while it plays and goes on when the scene tells it the
// animation ended, until the hand's last state is drawn.
TEST_F(TableWindowSceneTest, TheStepRunGoesOnWhenTheScenesAnimationEnds) {
    std::unique_ptr<CSceneTable> table = openTable();
    ASSERT_NE(table->scene(), nullptr);
    Poker::cdm::CClientDataModel& model = *m_model.model;
    const std::uint32_t gameId = 91;
    model.tables().addTableGame(kTable, 0, gameId);
    Poker::CClientGameState dealt = flopState(gameId, 1);
    model.games().applyGameState({}, dealt);
    Poker::CClientGameState dealer = flopState(gameId, 2);
    dealer.dealerIdx = 4;
    Poker::CAnimationEvent moveDealer(Poker::CAnimationEvent::AT_CHANGE_DEALER);
    moveDealer.seatIdx = 4;
    model.games().applyGameState({moveDealer}, dealer);
    Poker::CClientGameState over = flopState(gameId, 3);
    over.dealerIdx = 4;
    over.seats[0].stack = 1300;
    model.games().applyGameState({moveDealer}, over);

    table->CheckAnimationNeeded(false);
    EXPECT_TRUE(table->scene()->isAnimating()) << "the run waits for the dealer chip to move";
    ASSERT_TRUE(dlgtest::waitFor([&] {
        const Poker::CClientGameStateBase& drawn = table->gameDataHelper()->drawingState();
        return !table->scene()->isAnimating() && drawn.tableState == 3;
    }));
    EXPECT_GE(table->animationEnds, 1);
    const Poker::CClientGameStateBase& drawn = table->gameDataHelper()->drawingState();
    EXPECT_EQ(drawn.seats[0].stack, 1300);
    EXPECT_EQ(drawn.dealerIdx, 4u);
    // The scene draws what the window draws: the dealer chip sits at seat 4.
    EXPECT_EQ(&table->sceneHost().drawingState(), &drawn);
    table->destroy();
}

}  // namespace
