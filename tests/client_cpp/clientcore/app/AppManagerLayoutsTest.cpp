// Arrangements of the table windows: tiling over the screens, the cascade,
// the tolerance that keeps an arrangement alive and the saved layouts as
// they reach the settings file.

#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QWidget>

#include <memory>
#include <set>

#include "AppTestSupport.h"
#include "clientcore/app/AppManagerLayouts.h"
#include "clientcore/app/LocalData.h"

namespace {

using namespace Poker;
using namespace Poker::cc::layouts;
using tvl::base::CStringUtf8;

// A table window of 400 x 300 content, no form extra and a frame of 10 x 30:
// the cell unit is 410 x 330.
TileMeasures tableMeasures() {
    TileMeasures m;
    EXPECT_TRUE(tileMeasures(scl::CSize(400, 300), scl::CSize(0, 0), scl::CSize(10, 30), scl::CSize(0, 0), m));
    return m;
}

TEST(AppManagerLayoutsTest, MeasuresNeedAContentArea) {
    TileMeasures m;
    EXPECT_FALSE(tileMeasures(scl::CSize(0, 300), scl::CSize(400, 300), scl::CSize(), scl::CSize(), m));
    EXPECT_FALSE(tileMeasures(scl::CSize(400, 0), scl::CSize(400, 300), scl::CSize(), scl::CSize(), m));
    ASSERT_TRUE(tileMeasures(scl::CSize(400, 300), scl::CSize(420, 0), scl::CSize(10, 30), scl::CSize(4, 6), m));
    EXPECT_EQ(m.unit, scl::CSize(430, 330));  // height falls back to the content's
    EXPECT_EQ(m.fixed, scl::CSize(14, 36));
    EXPECT_DOUBLE_EQ(m.aspect, 400.0 / 300.0);
}

TEST(AppManagerLayoutsTest, FourWindowsOnASixCellScreenDropAColumn) {
    const TileMeasures m = tableMeasures();
    const std::vector<QRect> screens{QRect(0, 0, 1230, 660)};  // 3 x 2 cells
    const std::vector<TileGrid> grids = planTileGrids(screens, 4, m);
    ASSERT_EQ(grids.size(), 1u);
    EXPECT_EQ(grids[0].cols, 2);
    EXPECT_EQ(grids[0].rows, 2);
    EXPECT_EQ(grids[0].count, 4);
    const std::vector<QRect> rects = tileRects(screens, 4, m);
    ASSERT_EQ(rects.size(), 4u);
    for (const QRect& r : rects) {
        EXPECT_EQ(r.size(), rects[0].size());
        EXPECT_TRUE(screens[0].contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    }
    // Row by row, left to right, without overlap.
    EXPECT_EQ(rects[1].y(), rects[0].y());
    EXPECT_GT(rects[1].x(), rects[0].x());
    EXPECT_GT(rects[2].y(), rects[0].y());
    EXPECT_FALSE(rects[0].intersects(rects[1]));
    EXPECT_FALSE(rects[0].intersects(rects[2]));
}

TEST(AppManagerLayoutsTest, NineWindowsOnASixCellScreenGrowTheGridAndOverlapBelowTheUnit) {
    const TileMeasures m = tableMeasures();
    const std::vector<QRect> screens{QRect(0, 0, 1230, 660)};
    const std::vector<TileGrid> grids = planTileGrids(screens, 9, m);
    ASSERT_EQ(grids.size(), 1u);
    EXPECT_EQ(grids[0].count, 9);
    EXPECT_GE(grids[0].rows * grids[0].cols, 9);
    const std::vector<QRect> rects = tileRects(screens, 9, m);
    ASSERT_EQ(rects.size(), 9u);
    // A cell of the grown grid is smaller than the unit: every window keeps
    // the unit size and the steps shrink so that all stay on the screen.
    for (const QRect& r : rects) {
        EXPECT_EQ(r.size(), QSize(m.unit.width, m.unit.height));
        EXPECT_TRUE(screens[0].contains(r)) << r.x() << "," << r.y();
    }
    EXPECT_TRUE(rects[0].intersects(rects[1]));
}

TEST(AppManagerLayoutsTest, GrownGridKeepsTheAspectAboveTheUnit) {
    // A large screen of 6 cells wide enough that seven windows still fit
    // above the unit: the windows shrink with the content's aspect.
    TileMeasures m;
    ASSERT_TRUE(tileMeasures(scl::CSize(200, 100), scl::CSize(0, 0), scl::CSize(0, 0), scl::CSize(0, 0), m));
    const std::vector<QRect> screens{QRect(0, 0, 1800, 1000)};
    const std::vector<QRect> rects = tileRects(screens, 7, m);
    ASSERT_EQ(rects.size(), 7u);
    std::set<std::pair<int, int>> corners;
    for (const QRect& r : rects) {
        EXPECT_EQ(r.size(), rects[0].size());
        EXPECT_NEAR(static_cast<double>(r.width()) / r.height(), 2.0, 0.02);
        EXPECT_GE(r.width(), m.unit.width);
        EXPECT_TRUE(screens[0].contains(r));
        corners.insert({r.x(), r.y()});
    }
    EXPECT_EQ(corners.size(), 7u);
}

TEST(AppManagerLayoutsTest, TwoScreensTakeSixAndTwo) {
    const TileMeasures m = tableMeasures();
    const std::vector<QRect> screens{QRect(0, 0, 1280, 1000), QRect(1280, 0, 1280, 1000)};  // 3 x 3 cells each
    const std::vector<TileGrid> grids = planTileGrids(screens, 8, m);
    ASSERT_EQ(grids.size(), 2u);
    EXPECT_EQ(grids[0].count, 6);
    EXPECT_EQ(grids[1].count, 2);
    const std::vector<QRect> rects = tileRects(screens, 8, m);
    ASSERT_EQ(rects.size(), 8u);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(screens[0].contains(rects[i])) << i;
    for (int i = 6; i < 8; ++i) EXPECT_TRUE(screens[1].contains(rects[i])) << i;
}

TEST(AppManagerLayoutsTest, ASingleWindowIsCentred) {
    const TileMeasures m = tableMeasures();
    const QRect screen(100, 50, 1230, 660);
    const std::vector<QRect> rects = tileRects({screen}, 1, m);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].x() - screen.x(), (screen.width() - rects[0].width()) / 2);
    EXPECT_EQ(rects[0].y() - screen.y(), (screen.height() - rects[0].height()) / 2);
    // Fitted to the whole screen with the aspect: the height is the limit.
    EXPECT_EQ(rects[0].height(), 660);
    EXPECT_EQ(rects[0].width(), 10 + 840);
}

TEST(AppManagerLayoutsTest, NoWindowsOrNoScreensGiveNothing) {
    const TileMeasures m = tableMeasures();
    EXPECT_TRUE(tileRects({QRect(0, 0, 1000, 800)}, 0, m).empty());
    EXPECT_TRUE(tileRects({}, 3, m).empty());
    EXPECT_TRUE(cascadeRects(QRect(0, 0, 1000, 800), 0, CascadeMeasures()).empty());
}

CascadeMeasures cascadeMeasures() {
    CascadeMeasures m;
    m.designSize = scl::CSize(800, 600);
    m.scaledSize = scl::CSize(400, 300);
    m.frameExtra = scl::CSize(10, 30);
    m.formExtra = scl::CSize(0, 0);
    return m;
}

TEST(AppManagerLayoutsTest, CascadeSizeRules) {
    const CascadeMeasures m = cascadeMeasures();
    // Less room than the design height: the design size.
    EXPECT_EQ(cascadeWindowSize(QRect(0, 0, 1600, 1000), 20, m), scl::CSize(810, 630));
    // More room than the scaled height: the scaled size.
    EXPECT_EQ(cascadeWindowSize(QRect(0, 0, 1600, 1000), 1, cascadeMeasures()).height, 1000 > 630 ? 330 : 0);
    // In between: the room's height at the design aspect.
    CascadeMeasures between = m;
    between.scaledSize = scl::CSize(1200, 900);
    const scl::CSize size = cascadeWindowSize(QRect(0, 0, 1600, 800), 2, between);
    EXPECT_EQ(size.height, 760);
    EXPECT_EQ(size.width, 10 + 973);  // (760 - 30) * 4 / 3
    // A design without height divides by nothing.
    CascadeMeasures flat = m;
    flat.designSize = scl::CSize(0, 0);
    flat.frameExtra = scl::CSize(0, 0);
    EXPECT_EQ(cascadeWindowSize(QRect(0, 0, 1600, 1000), 30, flat), scl::CSize(0, 0));
}

TEST(AppManagerLayoutsTest, TwentyWindowsCascadeWithTheDesignSizeAndWrapUpwards) {
    const CascadeMeasures m = cascadeMeasures();
    const QRect screen(0, 0, 1600, 1000);  // 1000 - 760 is below 630
    const std::vector<QRect> rects = cascadeRects(screen, 20, m);
    ASSERT_EQ(rects.size(), 20u);
    EXPECT_EQ(rects[0], QRect(0, 0, 810, 630));
    bool wrapped = false;
    for (std::size_t i = 1; i < rects.size(); ++i) {
        EXPECT_EQ(rects[i].size(), QSize(810, 630));
        EXPECT_EQ(rects[i].x(), rects[i - 1].x() + 40) << i;
        EXPECT_LE(rects[i].y(), screen.bottom() + 1 - 630) << i;
        if (rects[i].y() == screen.y()) wrapped = true;
        else EXPECT_EQ(rects[i].y(), rects[i - 1].y() + 40) << i;
    }
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(rects[9].y(), 360);
    EXPECT_EQ(rects[10].y(), 0);
}

TEST(AppManagerLayoutsTest, CascadeStopsSteppingAtTheRightEdge) {
    const std::vector<QRect> rects = cascadeRects(QRect(0, 0, 200, 1000), 6, cascadeMeasures());
    ASSERT_EQ(rects.size(), 6u);
    // x + 40 <= 200 - 40 holds for x = 0, 40, 80, 120, not for 160.
    EXPECT_EQ(rects[4].x(), 160);
    EXPECT_EQ(rects[5].topLeft(), rects[4].topLeft());
}

TEST(AppManagerLayoutsTest, PositionsMatchWithinTheTolerance) {
    const scl::CPosition base(100, 200, 400, 300);
    struct Case {
        scl::CPosition other;
        bool matches;
    };
    const Case cases[] = {
        {scl::CPosition(100, 200, 400, 300), true},  {scl::CPosition(101, 199, 401, 299), true},
        {scl::CPosition(102, 200, 400, 300), false}, {scl::CPosition(100, 198, 400, 300), false},
        {scl::CPosition(100, 200, 402, 300), false}, {scl::CPosition(100, 200, 400, 302), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(positionsMatch(base, c.other, 1), c.matches) << c.other.x << "," << c.other.y;
}

// Reads the INI file with Python's configparser and prints "key=value" for
// every key of the player's layouts, QSettings' "\" turned back into "/".
QStringList readWithConfigParser(const QString& path) {
    const char* script =
        "import configparser, sys\n"
        "cp = configparser.ConfigParser(interpolation=None)\n"
        "cp.optionxform = str\n"
        "cp.read(sys.argv[1])\n"
        "for section in cp.sections():\n"
        "    for key, value in cp.items(section):\n"
        "        print(section + '/' + key.replace('\\\\', '/') + '=' + value)\n";
    QProcess python;
    python.start("/usr/bin/python3", {"-c", script, path});
    if (!python.waitForFinished(30000) || python.exitCode() != 0) return {};
    QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    lines.sort();
    return lines;
}

TEST(AppManagerLayoutsTest, SavedLayoutsReachTheSettingsFileAndComeBack) {
    apptest::app();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("layouts.ini");
    const CStringUtf8 iniPath(path.toUtf8().constData());
    {
        cc::CSettings settings(iniPath);
        saveLayout(settings, 7, "Evening",
                   {scl::CPosition(0, 0, 410, 330), scl::CPosition(410, 0, 410, 330), scl::CPosition(820, 5, 400, 320)});
        storeCurrentLayout(settings, 7, "Evening");
        saveLayout(settings, 7, "Morning", {scl::CPosition(5, 6, 7, 8), scl::CPosition(9, 10, 11, 12)});
        // Saving again replaces the whole group: the second window is gone.
        saveLayout(settings, 7, "Morning", {scl::CPosition(1, 2, 3, 4)});
        saveLayout(settings, 8, "OtherPlayer", {scl::CPosition(1, 1, 1, 1)});
    }
    const QStringList lines = readWithConfigParser(path);
    const QStringList expected{
        "PlayerSpecificOptions/7/TablesLayouts/CurrentLayout=Evening",
        "PlayerSpecificOptions/7/TablesLayouts/Evening/Table0/h=330",
        "PlayerSpecificOptions/7/TablesLayouts/Evening/Table0/w=410",
        "PlayerSpecificOptions/7/TablesLayouts/Evening/Table0/x=0",
        "PlayerSpecificOptions/7/TablesLayouts/Evening/Table0/y=0",
        "PlayerSpecificOptions/7/TablesLayouts/Evening/Table1/h=330",
        "PlayerSpecificOptions/7/TablesLayouts/Evening/Table1/w=410",
        "PlayerSpecificOptions/7/TablesLayouts/Evening/Table1/x=410",
        "PlayerSpecificOptions/7/TablesLayouts/Evening/Table1/y=0",
        "PlayerSpecificOptions/7/TablesLayouts/Evening/Table2/h=320",
        "PlayerSpecificOptions/7/TablesLayouts/Evening/Table2/w=400",
        "PlayerSpecificOptions/7/TablesLayouts/Evening/Table2/x=820",
        "PlayerSpecificOptions/7/TablesLayouts/Evening/Table2/y=5",
        "PlayerSpecificOptions/7/TablesLayouts/Morning/Table0/h=4",
        "PlayerSpecificOptions/7/TablesLayouts/Morning/Table0/w=3",
        "PlayerSpecificOptions/7/TablesLayouts/Morning/Table0/x=1",
        "PlayerSpecificOptions/7/TablesLayouts/Morning/Table0/y=2",
        "PlayerSpecificOptions/8/TablesLayouts/OtherPlayer/Table0/h=1",
        "PlayerSpecificOptions/8/TablesLayouts/OtherPlayer/Table0/w=1",
        "PlayerSpecificOptions/8/TablesLayouts/OtherPlayer/Table0/x=1",
        "PlayerSpecificOptions/8/TablesLayouts/OtherPlayer/Table0/y=1",
    };
    EXPECT_EQ(lines, expected);

    cc::CSettings settings(iniPath);
    EXPECT_EQ(readCurrentLayout(settings, 7), CStringUtf8("Evening"));
    const std::vector<scl::CPosition> evening = readLayout(settings, 7, "Evening");
    ASSERT_EQ(evening.size(), 3u);
    EXPECT_TRUE(positionsMatch(evening[2], scl::CPosition(820, 5, 400, 320), 0));
    EXPECT_EQ(readLayout(settings, 7, "Morning").size(), 1u);
    EXPECT_TRUE(readLayout(settings, 7, "Missing").empty());

    const QSettings plain(path, QSettings::IniFormat);
    const std::vector<CStringUtf8> names = savedLayoutNames(plain.allKeys(), 7);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], CStringUtf8("Evening"));
    EXPECT_EQ(names[1], CStringUtf8("Morning"));
}

TEST(AppManagerLayoutsTest, ReadingStopsAtTheFirstEmptyGroup) {
    apptest::app();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Written by hand: index 1 is missing, so index 2 is never reached.
    {
        QSettings ini(dir.filePath("gap.ini"), QSettings::IniFormat);
        const QString base = "PlayerSpecificOptions/3/TablesLayouts/Gap/";
        for (const char* field : {"x", "y", "w", "h"}) {
            ini.setValue(base + "Table0/" + field, 10);
            ini.setValue(base + "Table2/" + field, 20);
        }
    }
    cc::CSettings settings(CStringUtf8(dir.filePath("gap.ini").toUtf8().constData()));
    const std::vector<scl::CPosition> frames = readLayout(settings, 3, "Gap");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].x, 10);
}

TEST(AppManagerLayoutsTest, SavedLayoutNamesSkipOtherPlayersAndTheCurrentKey) {
    const QStringList keys{
        "PlayerSpecificOptions/7/TablesLayouts/CurrentLayout",
        "PlayerSpecificOptions/7/TablesLayouts/B/Table0/x",
        "PlayerSpecificOptions/7/TablesLayouts/A/Table0/x",
        "PlayerSpecificOptions/7/TablesLayouts/B/Table1/x",
        "PlayerSpecificOptions/77/TablesLayouts/C/Table0/x",
        "PlayerSpecificOptions/7/Other/D/Table0/x",
        "PlayerSpecificOptions/7/TablesLayouts",
    };
    const std::vector<CStringUtf8> names = savedLayoutNames(keys, 7);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], CStringUtf8("B"));
    EXPECT_EQ(names[1], CStringUtf8("A"));
}

// The tiled rectangles, given to real top-level windows, stay inside the
// available geometry that QScreen reports for the screen they were meant for.
TEST(AppManagerLayoutsTest, TiledWindowsLieOnTheirScreens) {
    apptest::app();
    std::vector<QRect> screens;
    for (QScreen* screen : QGuiApplication::screens()) screens.push_back(screen->availableGeometry());
    ASSERT_FALSE(screens.empty());
    // The frame the platform adds, measured on a shown window as the
    // manager measures its first table window.
    QWidget probe;
    probe.resize(160, 120);
    probe.show();
    QCoreApplication::processEvents();
    const QSize frame = probe.frameGeometry().size() - probe.geometry().size();
    probe.hide();
    TileMeasures m;
    ASSERT_TRUE(tileMeasures(scl::CSize(160, 120), scl::CSize(0, 0), scl::CSize(frame.width(), frame.height()),
                             scl::CSize(0, 0), m));
    const std::vector<QRect> rects = tileRects(screens, 4, m);
    ASSERT_EQ(rects.size(), 4u);
    std::vector<std::unique_ptr<QWidget>> windows;
    for (const QRect& r : rects) {
        // Frame rectangles: the top-left corner is the frame's, the size
        // loses the frame.
        auto window = std::make_unique<QWidget>();
        window->resize(r.size() - frame);
        window->move(r.topLeft());
        window->show();
        windows.push_back(std::move(window));
    }
    QCoreApplication::processEvents();
    for (const auto& window : windows) {
        QScreen* screen = QGuiApplication::screenAt(window->geometry().center());
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->availableGeometry().contains(window->frameGeometry()))
            << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
            << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    }
    for (std::size_t i = 1; i < windows.size(); ++i)
        EXPECT_FALSE(windows[0]->frameGeometry().intersects(windows[i]->frameGeometry()));
}

// A window that only remembers where it was put.
class FakeWindow : public cc::layouts::IArrangedWindow {
public:
    explicit FakeWindow(QRect frame = QRect(5, 5, 300, 200)) : frame(frame) {}
    scl::CPosition framePosition() const override { return scl::CPosition::fromQRect(frame); }
    scl::CSize frameExtra() const override { return scl::CSize(10, 30); }
    scl::CSize formExtra() const override { return scl::CSize(0, 0); }
    scl::CSize minContentSize() const override { return scl::CSize(400, 300); }
    scl::CSize minWindowSize() const override { return scl::CSize(0, 0); }
    void placeFrame(const QRect& r) override {
        frame = r;
        ++moves;
    }
    QRect frame;
    int moves = 0;
};

class AppManagerArrangementTest : public ::testing::Test {
protected:
    void SetUp() override {
        apptest::app();
        ASSERT_TRUE(dir.isValid());
        iniPath = dir.filePath("player.ini");
        for (int i = 0; i < 5; ++i) windows.push_back(std::make_unique<FakeWindow>(QRect(5 + 3 * i, 5, 300, 200)));
    }
    std::vector<cc::layouts::IArrangedWindow*> first(std::size_t n) {
        std::vector<cc::layouts::IArrangedWindow*> out;
        for (std::size_t i = 0; i < n; ++i) out.push_back(windows[i].get());
        return out;
    }
    CTableArrangement arrangement() {
        const QByteArray path = iniPath.toUtf8();
        return CTableArrangement([path] { return std::make_unique<cc::CSettings>(CStringUtf8(path.constData())); });
    }
    QVariant stored(const QString& key) const { return QSettings(iniPath, QSettings::IniFormat).value(key); }

    QTemporaryDir dir;
    QString iniPath;
    std::vector<std::unique_ptr<FakeWindow>> windows;
    const QString current = "PlayerSpecificOptions/7/TablesLayouts/CurrentLayout";
};

TEST_F(AppManagerArrangementTest, TileRecordsItsNameAndPlacesEveryWindow) {
    CTableArrangement a = arrangement();
    a.tile(7, first(4), {QRect(0, 0, 1230, 660)});
    EXPECT_EQ(a.kind(), lkTile);
    EXPECT_EQ(a.positions().size(), 4u);
    EXPECT_EQ(stored(current).toString(), "TileLayout");
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(windows[i]->moves, 1);
    EXPECT_EQ(windows[4]->moves, 0);

    // Without windows only the name is recorded.
    a.cascade(7, {}, QRect(0, 0, 1600, 1000), cascadeMeasures());
    EXPECT_EQ(a.kind(), lkCascade);
    EXPECT_TRUE(a.positions().empty());
    EXPECT_EQ(stored(current).toString(), "CascadeLayout");
}

TEST_F(AppManagerArrangementTest, MovingByTwoPixelsEndsTheArrangementAndByOneDoesNot) {
    CTableArrangement a = arrangement();
    a.tile(7, first(3), {QRect(0, 0, 1230, 660)});
    ASSERT_EQ(a.kind(), lkTile);
    windows[0]->frame.translate(1, 1);
    a.validate(first(3), nullptr);
    EXPECT_EQ(a.kind(), lkTile);
    windows[1]->frame.translate(2, 0);
    // The moved window is the one being closed: it does not count.
    a.validate(first(3), windows[1].get());
    EXPECT_EQ(a.kind(), lkTile);
    a.validate(first(3), nullptr);
    EXPECT_EQ(a.kind(), lkNone);
    EXPECT_TRUE(a.positions().empty());
    // Validation never touches the stored name.
    EXPECT_EQ(stored(current).toString(), "TileLayout");
}

TEST_F(AppManagerArrangementTest, LogoutKeepsAnIntactArrangementAndForgetsABrokenOne) {
    CTableArrangement a = arrangement();
    a.tile(7, first(2), {QRect(0, 0, 1230, 660)});
    a.resetAfterLogout(7, first(2));
    EXPECT_EQ(stored(current).toString(), "TileLayout");
    windows[0]->frame.translate(0, 40);
    a.resetAfterLogout(7, first(2));
    EXPECT_TRUE(stored(current).isValid());
    EXPECT_EQ(stored(current).toString(), "");
}

TEST_F(AppManagerArrangementTest, SaveThreeApplyToFive) {
    CTableArrangement a = arrangement();
    windows[0]->frame = QRect(10, 20, 400, 300);
    windows[1]->frame = QRect(420, 20, 400, 300);
    windows[2]->frame = QRect(830, 20, 400, 300);
    a.save(7, "Three", first(3));
    EXPECT_EQ(a.kind(), lkSaved);
    EXPECT_EQ(a.name(), CStringUtf8("Three"));
    EXPECT_EQ(stored(current).toString(), "Three");
    EXPECT_EQ(stored("PlayerSpecificOptions/7/TablesLayouts/Three/Table2/x").toInt(), 830);
    EXPECT_FALSE(stored("PlayerSpecificOptions/7/TablesLayouts/Three/Table3/x").isValid());

    // The windows wander off, two more open, the layout is applied again.
    for (auto& w : windows) w->frame = QRect(0, 0, 100, 100);
    CTableArrangement b = arrangement();
    b.apply(7, "Three", first(5));
    EXPECT_EQ(windows[0]->frame, QRect(10, 20, 400, 300));
    EXPECT_EQ(windows[2]->frame, QRect(830, 20, 400, 300));
    EXPECT_EQ(windows[3]->moves, 0);
    EXPECT_EQ(windows[4]->frame, QRect(0, 0, 100, 100));
    EXPECT_EQ(b.positions().size(), 3u);

    // With one window the other two places wait for windows opened later.
    CTableArrangement c = arrangement();
    c.apply(7, "Three", first(1));
    ASSERT_EQ(c.positions().size(), 3u);
    EXPECT_TRUE(positionsMatch(c.positions()[2], scl::CPosition(830, 20, 400, 300), 0));

    // An unknown layout applies nothing and keeps the kind.
    c.apply(7, "Unknown", first(2));
    EXPECT_EQ(c.kind(), lkSaved);
    EXPECT_TRUE(c.positions().empty());
}

}  // namespace
