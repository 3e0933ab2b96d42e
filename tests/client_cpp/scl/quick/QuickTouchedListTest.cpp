// The touch list of the QML back end made through its factory on the Qt Quick
// subsystem, filled by an owner and driven with real mouse input: taps,
// holds, drags, the wheel and pulls, and the list operations a form calls.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtGui/QStyleHints>
#include <QtGui/QWheelEvent>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "QuickTestSupport.h"
#include "client_cpp/gui/base/SkinTestUtil.h"
#include "common/config/QtHelpers.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "scl/base/sclfont.h"
#include "scl/private/Quick/QtQuickControl.h"
#include "scl/private/Quick/QtQuickImageProvider.h"
#include "scl/private/Quick/sclquicklistview.h"
#include "scl/ui/quick/sclquickform.h"
#include "scl/ui/quick/sclquicktouchedlistview.h"
#include "tvl/Core/Exception.h"

namespace Poker {
namespace scl {
namespace quicklisttest {

using tvl::base::CStringUtf8;

constexpr std::uint32_t kGreenAbgr = 0xFF00FF00;
constexpr std::uint32_t kBlueAbgr = 0xFFFF0000;

// An owner whose answers the tests set and which records what it hears, in order.
class CQuickListOwner : public ITouchedListViewEvents {
public:
    int cells = 0;
    int columns = 1;
    bool header = false;
    bool holdAnswer = false;
    int cellDataCalls = 0;
    std::string suffix;
    std::string nick;  // when set, the text of every cell
    int willReload = 0;
    int didReload = 0;
    std::vector<std::string> log;

    int listViewCellCount(ITouchedListView*) override { return cells; }
    int listViewColumnCount(ITouchedListView*) override { return columns; }
    void listViewCellData(ITouchedListView*, int row, int column, bool selected,
                          CTouchedListViewCellData& data) override {
        ++cellDataCalls;
        std::string text = "Cell " + std::to_string(row) + "." + std::to_string(column);
        if (selected) text += " (selected)";
        text += suffix;
        if (!nick.empty()) text = nick;
        data.findItem("leftText")->m_text = CStringUtf8(text.c_str());
        data.findItem("leftImage")->m_image = CImage(16, 16, row % 2 == 0 ? kGreenAbgr : kBlueAbgr);
    }
    void listViewSelectionChanged(ITouchedListView*, int row, int column) override {
        log.push_back("selection " + std::to_string(row) + "," + std::to_string(column));
    }
    void listViewCellClicked(ITouchedListView*, int row, int column, const CPoint& point) override {
        log.push_back("click " + std::to_string(row) + "," + std::to_string(column) + " at " +
                      std::to_string(point.x) + "," + std::to_string(point.y));
    }
    bool listViewCellTapAndHold(ITouchedListView*, int row, int column, const CPoint& point) override {
        log.push_back("hold " + std::to_string(row) + "," + std::to_string(column) + " at " +
                      std::to_string(point.x) + "," + std::to_string(point.y));
        return holdAnswer;
    }
    bool listViewHasHeader(ITouchedListView*) override { return header; }
    void listViewHeaderCellClicked(ITouchedListView*, int index) override {
        log.push_back("header " + std::to_string(index));
    }
    void listViewWillReloadData(ITouchedListView*) override { ++willReload; }
    void listViewDidReloadData(ITouchedListView*) override { ++didReload; }
    void listViewRefreshRequested(ITouchedListView*) override { log.push_back("refresh"); }

    long count(const std::string& prefix) const {
        return std::count_if(log.begin(), log.end(),
                             [&](const std::string& entry) { return entry.rfind(prefix, 0) == 0; });
    }
};

QObject* findNamedObject(QObject* root, const QString& name) {
    if (root == nullptr) return nullptr;
    if (root->objectName() == name) return root;
    if (auto* item = qobject_cast<QQuickItem*>(root)) {
        for (QQuickItem* child : item->childItems()) {
            if (QObject* found = findNamedObject(child, name)) return found;
        }
    }
    for (QObject* child : root->children()) {
        if (QObject* found = findNamedObject(child, name)) return found;
    }
    return nullptr;
}

// The list sits at (10, 20) in the window, 200 x 160; its default cells are
// 200 x 40 with a picture at (2, 2) and a text at (30, 0).
class QuickTouchedListTest : public ::testing::Test {
protected:
    static constexpr int kLeft = 10;
    static constexpr int kTop = 20;
    static constexpr int kCellHeight = 40;

    void SetUp() override {
        m_window.resize(400, 300);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        m_parent = std::make_unique<CQuickWindow>(&m_window, false);
        m_font.setSize(10);
        quicktest::takeQmlWarnings();
        ITouchedListView* made = ITouchedListView::createInstance(WindowingSubsystem::wsQuick, &m_owner, false);
        m_list.reset(dynamic_cast<CQuickTouchedListView*>(made));
        ASSERT_NE(m_list, nullptr) << "the Qt Quick kind makes the QML list";
        CListCellDesc& desc = m_list->cellDesc(CStringUtf8());
        desc.m_size = CSize(200, kCellHeight);
        desc.m_dataItems.clear();
        CListCellDataItemDesc picture("leftImage");
        picture.m_position = CPosition(2, 2, 16, 16);
        picture.m_position.widthSet = picture.m_position.heightSet = true;
        desc.addDataItem(picture);
        CListCellDataItemDesc text("leftText");
        text.m_position = CPosition(30, 0, 160, kCellHeight);
        text.m_position.widthSet = text.m_position.heightSet = true;
        desc.addDataItem(text);
    }
    void TearDown() override {
        m_list.reset();
        quicktest::processEvents();
        const QStringList warnings = quicktest::takeQmlWarnings();
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
        m_parent.reset();
    }

    void create() {
        CPosition position(kLeft, kTop, 200, 160, 0, 0);
        position.widthSet = position.heightSet = true;
        m_list->create(m_parent.get(), position, m_font, 0, 7);
        ASSERT_TRUE(m_list->hasNativeList()) << "the list's QML component did not load";
        ASSERT_NE(m_list->listViewItem(), nullptr);
    }
    void load(int cells, int columns = 1) {
        m_owner.cells = cells;
        m_owner.columns = columns;
        m_list->reloadData();
        settle();
    }
    static void settle(int ms = 50) {
        QTest::qWait(ms);
        quicktest::processEvents();
    }
    QQuickItem* view() const { return m_list->listViewItem(); }
    // The window point of a place inside cell `row` (single column).
    QPoint inCell(int row, int x, int y) const {
        const double scrolled = view()->property("contentY").toDouble();
        return view()->mapToScene(QPointF(x, y + row * kCellHeight - scrolled)).toPoint();
    }
    QQuickItem* cellItem(int row) const {
        QQuickItem* delegate = nullptr;
        QMetaObject::invokeMethod(view(), "itemAtIndex", Q_RETURN_ARG(QQuickItem*, delegate), Q_ARG(int, row));
        return delegate == nullptr ? nullptr : qobject_cast<QQuickItem*>(findNamedObject(delegate, "cell"));
    }
    // The shown text of data item `index` of the cell of `row`.
    QString cellText(int row, int index = 1) const {
        QQuickItem* cell = cellItem(row);
        if (cell == nullptr) return QStringLiteral("<no cell>");
        QVariant container;
        QMetaObject::invokeMethod(cell, "cellItemAt", Q_RETURN_ARG(QVariant, container), Q_ARG(QVariant, index));
        QObject* text = findNamedObject(qvariant_cast<QQuickItem*>(container), "text");
        return text == nullptr ? QStringLiteral("<no text>") : text->property("text").toString();
    }
    QColor storedColour(const char* id) const {
        QtQuickImageProvider* provider = m_list->quickList()->imageProvider();
        if (!provider->hasImage(id)) return QColor();
        QSize size;
        return provider->requestPixmap(QString::fromLatin1(id), &size, QSize()).toImage().pixelColor(0, 0);
    }

    QQuickWindow m_window;
    std::unique_ptr<CQuickWindow> m_parent;
    CFont m_font;
    CQuickListOwner m_owner;
    std::unique_ptr<CQuickTouchedListView> m_list;
};

TEST_F(QuickTouchedListTest, WithoutAWindowEveryOperationWaitsAndTheFlagIsKeptForCreation) {
    EXPECT_FALSE(m_list->hasNativeList());
    EXPECT_EQ(m_list->getCurrentIndex(), -1);
    m_list->setCurrentIndex(2);
    m_list->clearSelection();
    m_list->clearSelectionAnimated(1);
    m_list->selectCellAnimated(1);
    m_list->clearSelectionDelayed();
    m_list->scrollToTop();
    m_list->reloadData(-1);
    m_list->reloadData();
    m_list->reloadRow(1);
    m_list->showBackgroundImage();
    m_list->hideBackgroundImage();
    m_list->setUsePullToRefresh(true);
    EXPECT_EQ(m_owner.willReload, 0);
    EXPECT_EQ(m_owner.cellDataCalls, 0);
    EXPECT_TRUE(m_owner.log.empty());
    EXPECT_TRUE(m_list->m_usePullToRefresh);

    create();
    EXPECT_TRUE(view()->property("usePullToRefresh").toBool()) << "a flag set before creation reaches the list";
}

TEST_F(QuickTouchedListTest, CreatingMakesTheListComponentUnderTheParentAtItsPosition) {
    create();
    QQuickItem* item = m_list->qItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(QtQuickControl::componentNameOf(m_list->quickList()), QStringLiteral("QtQuickListView"));
    EXPECT_EQ(item->parentItem(), m_window.contentItem());
    EXPECT_EQ(item->position(), QPointF(kLeft, kTop));
    EXPECT_EQ(item->size(), QSizeF(200, 160));
    EXPECT_EQ(m_list->getCtrlId(), 7);
    EXPECT_EQ(view()->size(), QSizeF(200, 160)) << "the ListView fills the list";

    // The list flicks 1.75 times as fast as a plain ListView.
    QQmlComponent plain(QtQuickControl::sharedEngine());
    plain.setData("import QtQuick 2.12\nListView {}", QUrl());
    std::unique_ptr<QObject> reference(plain.create());
    ASSERT_NE(reference, nullptr);
    EXPECT_DOUBLE_EQ(view()->property("maximumFlickVelocity").toDouble(),
                     reference->property("maximumFlickVelocity").toDouble() * 1.75);

    // A list created again (a new skin) replaces its object and starts without a selection.
    load(3);
    m_list->setCurrentIndex(1);
    QPointer<QQuickItem> old(item);
    create();
    settle();
    EXPECT_TRUE(old.isNull()) << "the old list object is gone";
    EXPECT_EQ(m_list->getCurrentIndex(), -1);
    EXPECT_EQ(m_list->getCtrlId(), 7);
    load(3);
    EXPECT_EQ(cellText(2), QStringLiteral("Cell 2.0"));
}

TEST_F(QuickTouchedListTest, CreatingWithoutAnOwnerIsAProgrammingError) {
    std::unique_ptr<ITouchedListView> orphan(
        ITouchedListView::createInstance(WindowingSubsystem::wsQuick, nullptr, false));
    ASSERT_NE(orphan, nullptr);
    try {
        orphan->create(m_parent.get(), CPosition(0, 0, 50, 50, 0, 0), m_font, 0, 1);
        FAIL() << "no assertion";
    } catch (const tvl::base::ELogicError& error) {
        EXPECT_NE(std::string(error.what()).find("m_eventProcessor != nullptr"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(orphan->hasNativeList());
}

TEST_F(QuickTouchedListTest, CellsShowTheOwnersDataAndRepaintAsksForEachVisibleCellOnce) {
    create();
    load(10);
    EXPECT_EQ(m_owner.willReload, 1);
    EXPECT_EQ(m_owner.didReload, 1);
    EXPECT_EQ(view()->property("count").toInt(), 10);
    EXPECT_EQ(cellText(0), QStringLiteral("Cell 0.0"));
    EXPECT_EQ(cellText(3), QStringLiteral("Cell 3.0"));
    EXPECT_EQ(storedColour("cell-item-0-0-0"), QColor(Qt::green));
    EXPECT_EQ(storedColour("cell-item-0-1-0"), QColor(Qt::blue));

    // An update or a repaint shows changed data, preparing each visible cell once.
    m_owner.cellDataCalls = 0;
    m_list->quickList()->refreshVisibleCells();
    const int once = m_owner.cellDataCalls;
    EXPECT_GE(once, 4) << "four cells fit into the 160 pixel list";
    m_owner.suffix = " new";
    m_owner.cellDataCalls = 0;
    m_list->repaint();
    EXPECT_EQ(m_owner.cellDataCalls, once);
    EXPECT_EQ(cellText(3), QStringLiteral("Cell 3.0 new"));
    m_owner.suffix = " newer";
    m_owner.cellDataCalls = 0;
    m_list->update();
    EXPECT_EQ(m_owner.cellDataCalls, once);
    EXPECT_EQ(cellText(0), QStringLiteral("Cell 0.0 newer"));
}

TEST_F(QuickTouchedListTest, MarkupInAPlayersTextFetchesNothingUnlessTheListMarksItsOwnRichText) {
    quicktest::CLoopbackWatch watch;
    ASSERT_TRUE(watch.isListening());
    m_owner.nick = watch.imageTag() + "Shark";
    create();
    load(2);
    m_window.grabWindow();
    settle(500);
    EXPECT_EQ(cellText(0), QString::fromStdString(m_owner.nick));
    EXPECT_EQ(watch.connections, 0) << "a nick's picture was fetched";
    // The same text as the client's own rich text is rendered, picture and all:
    // the watch does see a fetch when there is one.
    m_list->setOwnRichText(true);
    m_list->quickList()->refreshVisibleCells();
    m_window.grabWindow();
    EXPECT_TRUE(quicktest::waitFor([&]() { return watch.connections > 0; }, 5000));
    // Let the picture arrive before the items go.
    EXPECT_TRUE(quicktest::waitFor([&]() { return watch.served > 0; }, 5000));
    QTest::qWait(200);
}

TEST_F(QuickTouchedListTest, ATapSelectsAndReportsTheClickInCellCoordinates) {
    create();
    load(6);
    QTest::mouseClick(&m_window, Qt::LeftButton, Qt::NoModifier, inCell(1, 40, 15));
    settle(100);
    EXPECT_EQ(m_owner.log, (std::vector<std::string>{"selection 1,0", "click 1,0 at 40,15"}));
    EXPECT_EQ(m_list->getCurrentIndex(), 1);
    EXPECT_EQ(cellText(1), QStringLiteral("Cell 1.0 (selected)")) << "the selected cell is prepared as selected";
    EXPECT_EQ(cellText(0), QStringLiteral("Cell 0.0"));

    // Tapping the selected cell again clicks without a second selection report.
    m_owner.log.clear();
    QTest::mouseClick(&m_window, Qt::LeftButton, Qt::NoModifier, inCell(1, 5, 30));
    settle(100);
    EXPECT_EQ(m_owner.log, std::vector<std::string>{"click 1,0 at 5,30"});
}

struct CHoldCase {
    bool answer;
    std::vector<std::string> expected;
};

TEST_F(QuickTouchedListTest, AHoldIsOfferedToTheOwnerAndATakenHoldIsNoClick) {
    const CHoldCase cases[] = {
        {true, {"hold 2,0 at 50,20"}},
        {false, {"hold 2,0 at 50,20", "click 2,0 at 50,20"}},
    };
    create();
    load(6);
    const int holdMs = QGuiApplication::styleHints()->mousePressAndHoldInterval();
    for (const CHoldCase& c : cases) {
        SCOPED_TRACE(c.answer ? "taken" : "declined");
        m_owner.holdAnswer = c.answer;
        m_owner.log.clear();
        QTest::mousePress(&m_window, Qt::LeftButton, Qt::NoModifier, inCell(2, 50, 20));
        // Held at least the hold interval, and until the hold has come: a
        // slow frame on a busy machine may hold the timer's event back.
        QTest::qWait(holdMs + 300);
        quicktest::waitFor([&] { return m_owner.count("hold") > 0; }, 5000);
        QTest::mouseRelease(&m_window, Qt::LeftButton, Qt::NoModifier, inCell(2, 50, 20));
        settle(100);
        std::vector<std::string> reports;
        for (const std::string& entry : m_owner.log) {
            if (entry.rfind("selection", 0) != 0) reports.push_back(entry);
        }
        EXPECT_EQ(reports, c.expected);
        m_list->clearSelection();
    }
}

TEST_F(QuickTouchedListTest, ADragScrollsWithoutAClickAndDropsTheSelection) {
    create();
    load(20);
    m_list->setCurrentIndex(0);
    m_owner.log.clear();
    // The drag takes a fifth of a second of its own, but a slow frame on a
    // busy machine can stretch it past the hold interval: for this gesture
    // the hold is put out of reach (and back for the tests after it).
    QStyleHints* hints = QGuiApplication::styleHints();
    const int holdMs = hints->mousePressAndHoldInterval();
    hints->setMousePressAndHoldInterval(60000);
    const std::shared_ptr<void> restoreHold(nullptr, [&](void*) { hints->setMousePressAndHoldInterval(holdMs); });
    const QPoint start = inCell(3, 100, 20);
    QTest::mousePress(&m_window, Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 20; ++step) QTest::mouseMove(&m_window, start - QPoint(0, 6 * step), 10);
    QTest::mouseRelease(&m_window, Qt::LeftButton, Qt::NoModifier, start - QPoint(0, 120), 10);
    ASSERT_TRUE(quicktest::waitFor([&] { return !view()->property("moving").toBool(); }, 5000));
    settle(100);
    EXPECT_GT(view()->property("contentY").toDouble(), 60.0);
    EXPECT_EQ(m_owner.count("click"), 0);
    EXPECT_EQ(m_owner.count("hold"), 0);
    EXPECT_EQ(m_list->getCurrentIndex(), -1);
    EXPECT_EQ(m_owner.log.front(), "selection -1,-1");
}

TEST_F(QuickTouchedListTest, TheWheelScrollsTheListAndStopsAtItsEnd) {
    create();
    load(20);  // 800 pixels of cells in a 160 pixel list
    const QPointF at = inCell(1, 100, 20);
    ulong timestamp = 1000;
    auto wheel = [&](int steps) {
        for (int i = 0; i < std::abs(steps); ++i) {
            QWheelEvent event(at, m_window.mapToGlobal(at.toPoint()), QPoint(), QPoint(0, steps < 0 ? -120 : 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            timestamp += 20;
            event.setTimestamp(timestamp);
            QCoreApplication::sendEvent(&m_window, &event);
            QTest::qWait(20);
        }
        quicktest::waitFor([&] { return !view()->property("moving").toBool(); }, 5000);
        settle();
    };
    wheel(-2);
    const double down = view()->property("contentY").toDouble();
    EXPECT_GT(down, 0.0) << "a wheel turn towards the user scrolls down";
    wheel(-60);
    EXPECT_DOUBLE_EQ(view()->property("contentY").toDouble(), 800.0 - 160.0) << "the content's end is the limit";
    wheel(60);
    EXPECT_DOUBLE_EQ(view()->property("contentY").toDouble(), 0.0);
    EXPECT_EQ(m_owner.count("click"), 0);
}

TEST_F(QuickTouchedListTest, PullToRefreshSwitchedOnAShownListReloadsAndAPullRefreshes) {
    create();
    load(2);  // short: only a pull moves it
    const int reloads = m_owner.willReload;
    m_owner.cellDataCalls = 0;
    m_list->setUsePullToRefresh(true);
    EXPECT_TRUE(view()->property("usePullToRefresh").toBool());
    EXPECT_EQ(m_owner.willReload, reloads + 1);
    EXPECT_EQ(m_owner.didReload, reloads + 1);
    EXPECT_EQ(m_owner.cellDataCalls, 2) << "both cells are prepared again";

    const QPoint start = inCell(0, 100, 10);
    QTest::mousePress(&m_window, Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 20; ++step) QTest::mouseMove(&m_window, start + QPoint(0, 6 * step), 10);
    QTest::mouseRelease(&m_window, Qt::LeftButton, Qt::NoModifier, start + QPoint(0, 120), 10);
    QTest::qWait(1300);
    EXPECT_EQ(m_owner.count("refresh"), 1);
    EXPECT_EQ(m_owner.count("click"), 0);

    m_list->setUsePullToRefresh(false);
    EXPECT_FALSE(view()->property("usePullToRefresh").toBool());
}

struct CScrollToTopCase {
    bool horizontal;
    bool header;
    double x;
    double y;
};

TEST_F(QuickTouchedListTest, ScrollToTopLeavesTheHeaderInView) {
    const CScrollToTopCase cases[] = {
        {false, true, 0, -30},
        {true, true, -50, 0},
        {false, false, 0, 0},
    };
    for (const CScrollToTopCase& c : cases) {
        SCOPED_TRACE(std::string(c.horizontal ? "horizontal" : "vertical") + (c.header ? " with header" : ""));
        m_owner.header = c.header;
        m_list->headerCellDesc(CStringUtf8()).m_size = CSize(50, 30);
        m_list->m_isHorizontal = c.horizontal;
        create();
        load(30);
        view()->setProperty(c.horizontal ? "contentX" : "contentY", 300.0);
        m_list->scrollToTop();
        EXPECT_DOUBLE_EQ(view()->property("contentX").toDouble(), c.x);
        EXPECT_DOUBLE_EQ(view()->property("contentY").toDouble(), c.y);
    }
}

TEST_F(QuickTouchedListTest, AHeaderCellTapIsReported) {
    m_owner.header = true;
    m_list->headerCellDesc(CStringUtf8()).m_size = CSize(100, 30);
    create();
    load(8, 2);
    QTest::mouseClick(&m_window, Qt::LeftButton, Qt::NoModifier, QPoint(kLeft + 150, kTop + 15));
    settle(100);
    EXPECT_EQ(m_owner.log, std::vector<std::string>{"header 1"});
}

TEST_F(QuickTouchedListTest, SelectionOperationsReachTheList) {
    create();
    load(4);
    m_list->setCurrentIndex(2);
    EXPECT_EQ(m_list->getCurrentIndex(), 2);
    EXPECT_EQ(cellText(2), QStringLiteral("Cell 2.0 (selected)"));
    m_list->clearSelectionDelayed();
    EXPECT_EQ(m_list->getCurrentIndex(), 2) << "cleared only later";
    ASSERT_TRUE(quicktest::waitFor([&] { return m_list->getCurrentIndex() == -1; }, 2000));
    EXPECT_EQ(m_owner.log, std::vector<std::string>{"selection -1,-1"});

    // The animated forms fade the selected cell first, then select the next one.
    m_list->setCurrentIndex(0);
    m_list->selectCellAnimated(3);
    EXPECT_EQ(m_list->getCurrentIndex(), 0);
    ASSERT_TRUE(quicktest::waitFor([&] { return m_list->getCurrentIndex() == 3; }, 2000));
    m_list->clearSelectionAnimated(-1);
    ASSERT_TRUE(quicktest::waitFor([&] { return m_list->getCurrentIndex() == -1; }, 2000));
    m_list->clearSelectionAnimated(1);
    EXPECT_EQ(m_list->getCurrentIndex(), 1) << "without a selection the next one is selected at once";
    m_list->clearSelection();
    EXPECT_EQ(m_list->getCurrentIndex(), -1);
}

TEST_F(QuickTouchedListTest, BackgroundIsTheControlPictureAtItsColumnAndRow) {
    // Two columns, green and blue, painted into one picture.
    QPixmap pixels(40, 10);
    pixels.fill(Qt::green);
    QPainter(&pixels).fillRect(20, 0, 20, 10, Qt::blue);
    CImage strip;
    strip.setPixmap(pixels);
    ASSERT_TRUE(m_list->m_images.loadImage(strip, 2, 1));
    create();
    EXPECT_TRUE(m_list->qItem()->property("source").toString().endsWith(QStringLiteral("/bg")));
    EXPECT_EQ(storedColour("bg"), QColor(Qt::green));
    m_list->updateBitmap(1, 0);
    EXPECT_EQ(storedColour("bg"), QColor(Qt::blue));
    m_list->unloadImages();
    EXPECT_TRUE(m_list->qItem()->property("source").toUrl().isEmpty());
    m_list->reloadImages();
    EXPECT_FALSE(m_list->qItem()->property("source").toUrl().isEmpty());
    m_list->hideBackgroundImage();
    EXPECT_TRUE(m_list->qItem()->property("source").toUrl().isEmpty());
}

TEST_F(QuickTouchedListTest, AListDestroyedRightAfterATapReportsNothingMore) {
    create();
    load(4);
    QTest::mouseClick(&m_window, Qt::LeftButton, Qt::NoModifier, inCell(0, 20, 20));
    EXPECT_EQ(m_owner.count("click"), 0) << "the click is reported after a short delay";
    m_list.reset();
    settle(100);
    EXPECT_EQ(m_owner.count("click"), 0);
}

struct CSwitchCase {
    const char* what;
    std::function<void(ITouchedListView&)> change;
    int reloads;
};

TEST_F(QuickTouchedListTest, SwitchesReloadALiveListOnlyWhenTheyChange) {
    create();
    load(30);
    const CSwitchCase cases[] = {
        {"horizontal", [](ITouchedListView& list) { list.setHorizontal(true); }, 1},
        {"horizontal again", [](ITouchedListView& list) { list.setHorizontal(true); }, 0},
        {"system scroll bar", [](ITouchedListView& list) { list.setUseSystemScrollBar(true); }, 1},
        {"system scroll bar again", [](ITouchedListView& list) { list.setUseSystemScrollBar(true); }, 0},
        {"overshoot", [](ITouchedListView& list) { list.setOvershootPolicy(1); }, 0},
    };
    for (const CSwitchCase& c : cases) {
        const int before = m_owner.willReload;
        c.change(*m_list);
        EXPECT_EQ(m_owner.willReload - before, c.reloads) << c.what;
    }
    EXPECT_EQ(view()->property("orientation").toInt(), 1) << "the list runs left to right";
    // The overshoot policy takes effect at the next reload: 1 never lets the list pass its ends.
    m_list->reloadData();
    EXPECT_EQ(view()->property("boundsBehavior").toInt(), 0);
}

// A form of the QML back end as the parent: the list's object goes under
// the form's item and taps reach the list through the form's window.
TEST_F(QuickTouchedListTest, OnAFormTheListTakesTapsThroughTheFormsWindow) {
    CQuickForm form;
    form.createTopLevelForm(nullptr);
    ASSERT_TRUE(form.isWindow());
    form.setClientSize(300, 260);
    auto* window = qobject_cast<QQuickWindow*>(form.qObject());
    ASSERT_NE(window, nullptr);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    CPosition position(20, 30, 200, 160, 0, 0);
    position.widthSet = position.heightSet = true;
    m_list->create(&form, position, m_font, 0, 9);
    ASSERT_TRUE(m_list->hasNativeList());
    EXPECT_TRUE(window->contentItem()->isAncestorOf(m_list->qItem()));
    EXPECT_EQ(m_list->getParent(false), &form);
    load(5);
    const QPoint at = m_list->qItem()->mapToScene(QPointF(60, 2 * kCellHeight + 10)).toPoint();
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
    settle(100);
    EXPECT_EQ(m_owner.log, (std::vector<std::string>{"selection 2,0", "click 2,0 at 60,10"}));
    m_list.reset();
}

const char kQuickListSkin[] = R"(<res>
  <lst><pos x='10' y='20' w='200' h='160'/><font size='11'/>
    <cell id='row'><pos w='200' h='40'/><bg><normal color='#404040'/></bg>
      <left><text><pos x='30' y='0' w='160' h='40'/></text></left></cell>
  </lst>
  <hidden visible='false'><pos w='50' h='60'/></hidden>
</res>)";

TEST_F(QuickTouchedListTest, TheSkinLoaderCreatesAndShowsTheQuickList) {
    skintest::CContentTree tree;
    gui::CResFSDataProvider provider;
    gui::CResLoader loader(&provider, nullptr);
    tree.loadBaseSkin(kQuickListSkin, provider, loader);

    std::unique_ptr<ITouchedListView> list(
        ITouchedListView::createInstance(WindowingSubsystem::wsQuick, &m_owner, false));
    loader.loadListView(m_parent.get(), 42, "/lst", 0, *list);
    ASSERT_TRUE(list->hasNativeList());
    IWindow& window = *WIN(list.get());
    EXPECT_EQ(window.getCtrlId(), 42);
    EXPECT_TRUE(window.isVisible());
    auto* item = qobject_cast<QQuickItem*>(window.qObject());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->parentItem(), m_window.contentItem());
    EXPECT_EQ(QRectF(item->position(), item->size()), QRectF(10, 20, 200, 160));
    EXPECT_DOUBLE_EQ(window.getFont().getSize(), 11.0);

    m_owner.cells = 3;
    list->reloadData();
    settle();
    auto* quick = static_cast<CQuickTouchedListView*>(list.get());
    QQuickItem* delegate = nullptr;
    QMetaObject::invokeMethod(quick->listViewItem(), "itemAtIndex", Q_RETURN_ARG(QQuickItem*, delegate), Q_ARG(int, 1));
    auto* cell = qobject_cast<QQuickItem*>(findNamedObject(delegate, "cell"));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->size(), QSizeF(200, 40)) << "the skin's cell size";
    EXPECT_EQ(findNamedObject(cell, "bg-fill")->property("color").value<QColor>(), QColor(0x40, 0x40, 0x40));

    std::unique_ptr<ITouchedListView> hidden(
        ITouchedListView::createInstance(WindowingSubsystem::wsQuick, &m_owner, false));
    loader.loadListView(m_parent.get(), 43, "/hidden", 0, *hidden);
    ASSERT_TRUE(hidden->hasNativeList());
    EXPECT_FALSE(WIN(hidden.get())->isVisible());
}

}  // namespace quicklisttest
}  // namespace scl
}  // namespace Poker
