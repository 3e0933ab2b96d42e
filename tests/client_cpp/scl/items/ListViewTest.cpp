// The QML touch list: its row-count model, the item's reload, selection and
// deferred touch events, the cells' preparation from descriptions and data,
// and the widget that hosts the list.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <QtCore/QMetaObject>
#include <QtGui/QColor>
#include <QtQml/QQmlComponent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QTest>

#include "ListTestSupport.h"
#include "scl/private/Quick/QtQuickImageProvider.h"
#include "scl/private/Quick/sclquicklistview.h"
#include "scl/private/Quick/sclquicklistviewmodel.h"
#include "scl/private/Quick/sclquicklistviewwidget.h"

namespace itemstest {
namespace {

using Poker::scl::CImage;
using Poker::scl::CPosition;
using Poker::scl::QtQuickListView;
using Poker::scl::QtQuickListViewModel;

// Colour values are 0xAABBGGRR.
constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFFFF0000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

struct CModelCase {
    int count;    // -1: never loaded
    int columns;  // the owner's answer
    int rows;
};

TEST(QuickListModel, RowsAreCellsOverColumnsRoundedUp) {
    const CModelCase cases[] = {{-1, 1, 0}, {-1, 3, 0}, {0, 3, 0}, {7, 3, 3}, {6, 3, 2},
                                {7, 0, 7},  {7, -5, 7}, {5, 2, 3}, {1, 4, 1}};
    for (const CModelCase& c : cases) {
        CListOwner owner;
        owner.columns = c.columns;
        CTestList list(&owner);
        QtQuickListViewModel model(&list);
        model.m_count = c.count;
        EXPECT_EQ(model.rowCount(), c.rows) << c.count << " cells, " << c.columns << " columns";
        EXPECT_EQ(model.columnCount(), c.columns < 1 ? 1 : c.columns);
    }
}

TEST(QuickListModel, HoldsNoDataAndPassesQtsModelChecks) {
    CListOwner owner;
    owner.columns = 3;
    CTestList list(&owner);
    QtQuickListViewModel model(&list);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.resetCount(7);
    for (int role : {int(Qt::DisplayRole), int(Qt::EditRole), int(Qt::UserRole) + 3}) {
        EXPECT_FALSE(model.data(model.index(0, 0), role).isValid());
        EXPECT_FALSE(model.data(model.index(2, 2), role).isValid());
    }
    owner.columns = 2;  // a form may change it between reloads
    model.resetCount(0);
    EXPECT_EQ(model.rowCount(), 0);
}

// A list item shown in a window, with one cell description of two data items.
class QuickListTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QQuickWindow>();
        window->resize(300, 200);
        list = std::make_unique<CTestList>(&owner);
        Poker::scl::CListCellDesc& desc = list->cellDesc("");
        desc.m_size = Poker::scl::CSize(100, 40);
        desc.m_dataItems.clear();
        Poker::scl::CListCellDataItemDesc picture("leftImage");
        picture.m_position = CPosition(2, 2, 10, 10);
        picture.m_position.widthSet = picture.m_position.heightSet = true;
        desc.addDataItem(picture);
        Poker::scl::CListCellDataItemDesc text("leftText");
        text.m_position = CPosition(20, 0, 70, 40);
        text.m_position.widthSet = text.m_position.heightSet = true;
        desc.addDataItem(text);
        item = std::make_unique<QtQuickListView>(list.get());
    }
    void TearDown() override {
        item.reset();
        window.reset();
    }

    void create() {
        ASSERT_TRUE(item->createItem(window->contentItem())) << "the list's QML component did not load";
        ASSERT_NE(item->listView(), nullptr);
        item->item()->setSize(QSizeF(300, 200));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void load(int cells, int columns) {
        owner.cells = cells;
        owner.columns = columns;
        item->reloadData();
        settle();
        item->refreshVisibleCells();
    }
    QQuickItem* rowItem(int row) {
        QQuickItem* result = nullptr;
        QMetaObject::invokeMethod(item->listView(), "itemAtIndex", Q_RETURN_ARG(QQuickItem*, result), Q_ARG(int, row));
        return result;
    }
    QQuickItem* cell(int row, int position) {
        QQuickItem* delegate = rowItem(row);
        return delegate == nullptr ? nullptr : cellOfRow(delegate, position);
    }
    // The container of the cell's data item number i.
    QQuickItem* dataItem(QQuickItem* cellItem, int i) {
        QVariant result;
        QMetaObject::invokeMethod(cellItem, "cellItemAt", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, i));
        return qvariant_cast<QQuickItem*>(result);
    }
    // The colour of the image stored under the id, or an invalid colour.
    QColor storedColour(const char* id) {
        Poker::scl::QtQuickImageProvider* provider = item->imageProvider();
        if (!provider->hasImage(id)) return QColor();
        QSize size;
        const QPixmap pixmap = provider->requestPixmap(QString::fromLatin1(id), &size, QSize());
        return pixmap.toImage().pixelColor(0, 0);
    }

    CListOwner owner;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<CTestList> list;
    std::unique_ptr<QtQuickListView> item;
};

TEST_F(QuickListTest, ComponentLoadsAndRowsFollowTheCellCount) {
    create();
    EXPECT_EQ(QtQuickListView::sharedComponent()->status(), QQmlComponent::Ready)
        << QtQuickListView::sharedComponent()->errorString().toStdString();
    QObject* model = item->model();
    EXPECT_EQ(item->listView()->property("model").value<QObject*>(), model);
    EXPECT_EQ(item->model(), model) << "the model is made once";
    load(5, 2);
    EXPECT_EQ(item->listView()->property("count").toInt(), 3);
    EXPECT_EQ(item->rowSubCellsCount(0), 2);
    EXPECT_EQ(item->rowSubCellsCount(2), 1);
    EXPECT_EQ(item->colSubCellsCount(2), 1);
    EXPECT_EQ(item->cellDataItemsCount(2, 0), 2);
    EXPECT_EQ(item->cellDataItemsCount(2, 1), 0);
    EXPECT_EQ(item->cellDataItemsCount(-1, 0), 0);
    ASSERT_NE(cell(2, 0), nullptr);
    EXPECT_EQ(cell(2, 1), nullptr);
    // An out-of-range or foreign object is left alone.
    QQuickItem* first = cell(0, 0);
    ASSERT_NE(first, nullptr);
    first->setWidth(7);
    item->prepareCell(first, 2, 1);
    item->prepareCell(item->listView(), 0, 0);
    EXPECT_EQ(first->width(), 7);
    item->prepareCell(first, 0, 0);
    EXPECT_EQ(first->width(), 100);
    EXPECT_EQ(first->height(), 40);
}

TEST_F(QuickListTest, AHorizontalListStacksARowsCellsVertically) {
    list->m_isHorizontal = true;
    create();
    load(5, 2);
    QQuickItem* view = item->listView();
    EXPECT_EQ(view->property("orientation").toInt(), 1);
    EXPECT_EQ(item->rowSubCellsCount(0), 1);
    EXPECT_EQ(item->colSubCellsCount(0), 2);
    EXPECT_EQ(item->colSubCellsCount(2), 1);
    QQuickItem* second = cell(1, 1);
    ASSERT_NE(second, nullptr);
    QQuickItem* first = cell(1, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second->mapToItem(view, QPointF()).x(), first->mapToItem(view, QPointF()).x());
    EXPECT_GT(second->mapToItem(view, QPointF()).y(), first->mapToItem(view, QPointF()).y());
    // Back to vertical: the orientation change resets the model.
    list->m_isHorizontal = false;
    item->reloadData();
    EXPECT_EQ(view->property("orientation").toInt(), 2);
}

TEST_F(QuickListTest, CellShowsTheOwnersDataAndDropsWhatItLost) {
    create();
    bool withContent = true;
    owner.fill = [&](int row, int, bool, Poker::scl::CTouchedListViewCellData& data) {
        if (!withContent) return;
        data.findItem("leftImage")->m_image = CImage(10, 10, kGreen);
        data.findItem("leftText")->m_text = ("Row " + std::to_string(row)).c_str();
    };
    load(3, 1);
    QQuickItem* second = cell(1, 0);
    ASSERT_NE(second, nullptr);
    QQuickItem* pictureBox = dataItem(second, 0);
    QQuickItem* textBox = dataItem(second, 1);
    ASSERT_NE(pictureBox, nullptr);
    ASSERT_NE(textBox, nullptr);
    QObject* picture = findNamed(pictureBox, "image");
    QObject* text = findNamed(textBox, "text");
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("Row 1"));
    EXPECT_TRUE(picture->property("visible").toBool());
    EXPECT_EQ(storedColour("cell-item-0-1-0"), QColor(Qt::green));
    // The container sits on its content and the content keeps its place in the cell.
    EXPECT_EQ(pictureBox->x(), 2);
    EXPECT_EQ(picture->property("x").toInt(), 0);
    EXPECT_EQ(textBox->x(), 20);

    withContent = false;
    item->refreshVisibleCells();
    EXPECT_EQ(text->property("text").toString(), QString());
    EXPECT_FALSE(picture->property("visible").toBool());
    EXPECT_FALSE(item->imageProvider()->hasImage("cell-item-0-1-0"));
}

TEST_F(QuickListTest, BackgroundsFollowRowParitySelectionAndTheForm) {
    Poker::scl::CListCellDesc& desc = list->cellDesc("");
    // Columns even and odd rows, rows normal and selected.
    CImage strip(40, 20);
    const std::uint32_t quarters[] = {kRed, kGreen, kBlue, kWhite};
    for (int i = 0; i < 4; ++i) CImage(20, 10, quarters[i]).drawTo((i % 2) * 20, (i / 2) * 10, strip, 255);
    ASSERT_TRUE(desc.m_bgImages.loadImage(strip, 2, 2));
    create();
    load(3, 1);
    item->setSelectedIndex(1);
    EXPECT_EQ(storedColour("cell-bg-0-0"), QColor(Qt::red));
    EXPECT_FALSE(item->imageProvider()->hasImage("cell-bg-sel-0-0")) << "an unselected cell has no selected image";
    EXPECT_EQ(storedColour("cell-bg-1-0"), QColor(Qt::green)) << "odd rows use column 1";
    EXPECT_EQ(storedColour("cell-bg-sel-1-0"), QColor(Qt::white));
    EXPECT_EQ(item->listView()->property("currentIndex").toInt(), 1);

    // A background of the form's own: no selected image and no fill.
    owner.fill = [](int row, int, bool selected, Poker::scl::CTouchedListViewCellData& data) {
        if (row == 1 && selected) data.m_background = CImage(5, 5, kBlue);
    };
    item->refreshVisibleCells();
    EXPECT_EQ(storedColour("cell-bg-1-0"), QColor(Qt::blue));
    EXPECT_FALSE(item->imageProvider()->hasImage("cell-bg-sel-1-0"));
    EXPECT_FALSE(findNamed(cell(1, 0), "bg-fill")->property("visible").toBool());
}

TEST_F(QuickListTest, SelectedTextColourOnlyWhenNotTransparent) {
    Poker::scl::CListCellDesc& desc = list->cellDesc("");
    desc.m_dataItems[1].m_font.setColor(kRed);
    owner.fill = [](int, int, bool, Poker::scl::CTouchedListViewCellData& data) {
        data.findItem("leftText")->m_text = "x";
    };
    for (std::uint32_t selColour : {0x00FFFFFFu, kBlue}) {
        desc.m_selTextColor = selColour;
        create();
        load(2, 1);
        item->setSelectedIndex(0);
        QObject* text = findNamed(dataItem(cell(0, 0), 1), "text");
        EXPECT_EQ(text->property("color").value<QColor>(), QColor(selColour == kBlue ? Qt::blue : Qt::red));
        item->clearSelection();
    }
}

struct CTextCase {
    bool own;  // the list's texts are marked as the client's own rich text
    const char* given;
    const char* shown;
    const char* wrap;
    const char* format;
};

TEST_F(QuickListTest, TextsAreUnescapedWrappedAndRichOnlyWhenMarkedAsTheClientsOwn) {
    const CTextCase cases[] = {
        {false, "Fish && Chips", "Fish & Chips", "NoWrap", "PlainText"},
        {false, "one line\n", "one line", "Wrap", "PlainText"},
        {false, "first\nsecond", "first\nsecond", "Wrap", "PlainText"},
        // A nick with markup is shown as typed.
        {false, "<b>bold</b>\nnext", "<b>bold</b>\nnext", "Wrap", "PlainText"},
        {false, "<img src=\"http://127.0.0.1:1/x.png\"/>", "<img src=\"http://127.0.0.1:1/x.png\"/>", "NoWrap",
         "PlainText"},
        {true, "<b>bold</b>\nnext", "<b>bold</b><br>next", "Wrap", "RichText"},
        {true, "a < b", "a < b", "NoWrap", "PlainText"},
    };
    create();
    const char* current = "";
    owner.fill = [&](int, int, bool, Poker::scl::CTouchedListViewCellData& data) {
        data.findItem("leftText")->m_text = current;
    };
    load(1, 1);
    QObject* text = findNamed(dataItem(cell(0, 0), 1), "text");
    ASSERT_NE(text, nullptr);
    for (const CTextCase& c : cases) {
        current = c.given;
        list->setOwnRichText(c.own);
        item->refreshVisibleCells();
        EXPECT_EQ(text->property("text").toString(), QString::fromUtf8(c.shown)) << c.given;
        const int wrap = text->property("wrapMode").toInt();
        const int format = text->property("textFormat").toInt();
        QMetaEnum wrapEnum = text->metaObject()->enumerator(text->metaObject()->indexOfEnumerator("WrapMode"));
        QMetaEnum formatEnum = text->metaObject()->enumerator(text->metaObject()->indexOfEnumerator("TextFormat"));
        EXPECT_EQ(wrap, wrapEnum.keyToValue(c.wrap)) << c.given;
        EXPECT_EQ(format, formatEnum.keyToValue(c.format)) << c.given;
    }
}

TEST_F(QuickListTest, PlainTextWithoutSizeIsMeasuredRichTextKeepsThePosition) {
    Poker::scl::CListCellDataItemDesc& textDesc = list->cellDesc("").m_dataItems[1];
    textDesc.m_position = CPosition(20, 5, 0, 0);
    const char* current = "measured";
    owner.fill = [&](int, int, bool, Poker::scl::CTouchedListViewCellData& data) {
        data.findItem("leftText")->m_text = current;
    };
    create();
    load(1, 1);
    QObject* text = findNamed(dataItem(cell(0, 0), 1), "text");
    EXPECT_GT(text->property("width").toInt(), 0);
    EXPECT_GT(text->property("height").toInt(), 0);
    current = "<i>rich</i>";
    list->setOwnRichText(true);
    item->refreshVisibleCells();
    EXPECT_EQ(text->property("width").toInt(), 0);
    EXPECT_EQ(text->property("height").toInt(), 0);
}

TEST_F(QuickListTest, NewDelegatesAreFilledWithoutAnExtraRefresh) {
    owner.fill = [](int row, int, bool, Poker::scl::CTouchedListViewCellData& data) {
        data.findItem("leftText")->m_text = ("Row " + std::to_string(row)).c_str();
    };
    create();
    owner.cells = 3;
    item->reloadData();
    settle();
    QQuickItem* second = cell(1, 0);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(findNamed(dataItem(second, 1), "text")->property("text").toString(), QStringLiteral("Row 1"));
}

TEST_F(QuickListTest, AnImageWithoutAGivenSizeTakesItsOwn) {
    list->cellDesc("").m_dataItems[0].m_position = CPosition(2, 2, 0, 0);
    owner.fill = [](int, int, bool, Poker::scl::CTouchedListViewCellData& data) {
        data.findItem("leftImage")->m_image = CImage(24, 12, kRed);
    };
    create();
    load(1, 1);
    QObject* picture = findNamed(dataItem(cell(0, 0), 0), "image");
    EXPECT_EQ(picture->property("width").toInt(), 24);
    EXPECT_EQ(picture->property("height").toInt(), 12);
}

TEST_F(QuickListTest, TapsReportSelectionAndClicksInOrder) {
    create();
    load(4, 2);
    // A quick tap on an unselected cell: the selection at once, the click 20 ms later.
    item->onCellPressed(nullptr, 3.7, 4.2, 1, 1);
    item->onCellClicked(nullptr, 3.7, 4.2, 1, 1);
    EXPECT_EQ(item->selectedIndex(), 3);
    EXPECT_EQ(owner.log, std::vector<std::string>{"selection 1,1"});
    EXPECT_EQ(item->pendingEventType(), 3);
    QTest::qWait(60);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"selection 1,1", "click 1,1 at 3,4"}));

    // A press held past 200 ms highlights without a report; the click is reported alone.
    owner.log.clear();
    item->onCellPressed(nullptr, 1, 1, 0, 0);
    QTest::qWait(260);
    EXPECT_EQ(item->selectedIndex(), 0);
    item->onCellClicked(nullptr, 1, 1, 0, 0);
    QTest::qWait(60);
    EXPECT_EQ(owner.log, std::vector<std::string>{"click 0,0 at 1,1"});

    // Scrolling cancels a pending highlight and clears the selection.
    owner.log.clear();
    item->onCellPressed(nullptr, 1, 1, 1, 0);
    item->onScrollingStarted();
    QTest::qWait(260);
    EXPECT_EQ(item->selectedIndex(), -1);
    EXPECT_EQ(owner.log, std::vector<std::string>{"selection -1,-1"});

    // Clearing what is not selected reports nothing; a hold answers at once.
    owner.log.clear();
    item->clearSelection();
    owner.holdAnswer = true;
    EXPECT_TRUE(item->onCellTapAndHold(nullptr, 0, 0, 1, 0));
    EXPECT_EQ(owner.log, std::vector<std::string>{"hold 1,0"});
}

TEST_F(QuickListTest, DelayedAndAnimatedClearing) {
    create();
    load(3, 1);
    item->setSelectedIndex(2);
    item->clearSelectionDelayed();
    QTest::qWait(100);
    EXPECT_EQ(item->selectedIndex(), 2);
    QTest::qWait(600);
    EXPECT_EQ(item->selectedIndex(), -1);

    // Without a selected visible cell the animated form changes the selection at once.
    item->clearSelectionAnimated(1);
    EXPECT_EQ(item->selectedIndex(), 1);
    // With one, the fade runs first and the next index follows.
    item->clearSelectionAnimated(0);
    EXPECT_EQ(item->selectedIndex(), 1);
    QTest::qWait(400);
    EXPECT_EQ(item->selectedIndex(), 0);
}

TEST_F(QuickListTest, ASecondItemKeepsTheModelAndReportsTheDroppedSelection) {
    create();
    load(3, 1);
    QObject* model = item->model();
    item->setSelectedIndex(1);
    owner.log.clear();
    ASSERT_TRUE(item->createItem(window->contentItem()));
    EXPECT_EQ(item->model(), model);
    EXPECT_EQ(item->selectedIndex(), -1);
    EXPECT_EQ(owner.log, std::vector<std::string>{"selection -1,-1"});
    ASSERT_TRUE(item->createItem(window->contentItem()));
    EXPECT_EQ(owner.log.size(), 1u) << "nothing was selected the second time";
}

TEST_F(QuickListTest, ReloadKeepsOrClampsTheScrollPosition) {
    create();
    load(40, 1);  // 40 rows of 40 pixels in a 200 pixel list
    QQuickItem* view = item->listView();
    view->setProperty("contentY", 800.0);
    settle();
    // Same count: the delegates and the position stay.
    QQuickItem* before = rowItem(20);
    item->reloadData();
    EXPECT_EQ(view->property("contentY").toDouble(), 800.0);
    EXPECT_EQ(rowItem(20), before);
    // Shorter than the position allows: the view ends at the new end.
    owner.cells = 10;
    item->reloadData();
    settle();
    EXPECT_EQ(view->property("contentY").toDouble() + view->height(), view->property("contentHeight").toDouble());
}

struct CBounceCase {
    int mode;
    int cells;
    bool pull;
    int behavior;
    int movement;
};

TEST_F(QuickListTest, BoundsFollowTheBounceModeAndPullToRefresh) {
    // 2 rows fit into the 200 pixel list, 20 rows overflow it.
    const CBounceCase cases[] = {{0, 2, false, 0, 1}, {0, 20, false, 3, 1}, {0, 2, true, 3, 0},
                                 {1, 20, false, 0, 1}, {1, 20, true, 3, 0}, {2, 2, false, 3, 1}};
    create();
    for (const CBounceCase& c : cases) {
        list->m_bounceMode = c.mode;
        list->m_usePullToRefresh = c.pull;
        load(c.cells, 1);
        item->reloadData();
        EXPECT_EQ(item->listView()->property("boundsBehavior").toInt(), c.behavior) << c.mode << " " << c.cells;
        EXPECT_EQ(item->listView()->property("boundsMovement").toInt(), c.movement) << c.mode << " " << c.cells;
    }
}

TEST_F(QuickListTest, PullingPastAQuarterRefreshesOnceOnRelease) {
    list->m_usePullToRefresh = true;
    create();
    load(2, 1);  // short enough not to scroll: only the pull moves it
    auto pull = [&](int distance) {
        const QPoint start(150, 20);
        QTest::mousePress(window.get(), Qt::LeftButton, Qt::NoModifier, start);
        for (int step = 1; step <= 20; ++step) QTest::mouseMove(window.get(), start + QPoint(0, distance * step / 20), 10);
        QTest::mouseRelease(window.get(), Qt::LeftButton, Qt::NoModifier, start + QPoint(0, distance), 10);
        QTest::qWait(1300);
    };
    pull(35);  // less than a quarter of the 200 pixel list
    EXPECT_EQ(std::count(owner.log.begin(), owner.log.end(), "refresh"), 0);
    EXPECT_EQ(item->listView()->property("pullToRefreshIndicator").value<QObject*>(), nullptr);
    pull(140);
    EXPECT_EQ(std::count(owner.log.begin(), owner.log.end(), "refresh"), 1);
    EXPECT_EQ(item->listView()->property("contentY").toDouble(), 0.0) << "the content stays put";
}

TEST_F(QuickListTest, HeaderCellsAreMadeAndClicksReportedLater) {
    owner.header = true;
    Poker::scl::CListHeaderCellDesc& header = list->headerCellDesc("");
    header.m_size = Poker::scl::CSize(150, 30);
    create();
    load(4, 2);
    QQuickItem* headerItem = item->listView()->property("headerItem").value<QQuickItem*>();
    ASSERT_NE(headerItem, nullptr);
    QQuickItem* second = cellOfRow(headerItem, 1, QStringLiteral("headerCell"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->width(), 150);
    EXPECT_EQ(item->headerCellsCount(), 2);
    // The pressed background shows only while the header cell's button is down.
    header.m_bgImages.loadImage(CImage(10, 20, kBlue), 1, 2);
    item->prepareHeaderCell(second, 1, true);
    EXPECT_TRUE(item->imageProvider()->hasImage("header-cell-bg-sel-1-0"));
    item->prepareHeaderCell(second, 1, false);
    EXPECT_FALSE(item->imageProvider()->hasImage("header-cell-bg-sel-1-0"));
    EXPECT_TRUE(item->imageProvider()->hasImage("header-cell-bg-1-0"));
    item->onHeaderCellClicked(second, 1);
    EXPECT_TRUE(owner.log.empty());
    QTest::qWait(60);
    EXPECT_EQ(owner.log, std::vector<std::string>{"header 1"});
    // Scrolling back to the start puts the overlay header before the content.
    item->scrollToTop();
    EXPECT_EQ(item->listView()->property("contentY").toDouble(), -headerItem->height());
}

TEST_F(QuickListTest, BackgroundComesFromTheControlBitmap) {
    list->m_images.loadImage(CImage(20, 10, kBlue), 2, 1);
    list->m_bitmapColumn = 1;
    create();
    EXPECT_TRUE(item->item()->property("source").toString().endsWith(QStringLiteral("/bg")));
    EXPECT_EQ(storedColour("bg"), QColor(Qt::blue));
    item->clearBackground();
    EXPECT_TRUE(item->item()->property("source").toUrl().isEmpty());
}

TEST(QuickListWidget, HostsTheListAndSendsNothingAfterItGoes) {
    CListOwner owner;
    CTestList list(&owner);
    auto widget = std::make_unique<Poker::scl::QtQuickListViewWidget>(&list, nullptr);
    ASSERT_TRUE(widget->hasList()) << "the list's QML component did not load";
    widget->resize(240, 400);
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    owner.cells = 3;
    widget->m_listView.reloadData();
    settle();
    QQuickItem* view = widget->m_listView.listView();
    EXPECT_EQ(view->height(), 400);
    EXPECT_EQ(view->property("pullToRefreshBoundOffset").toInt(), 100);
    widget->resize(240, 200);
    settle();
    EXPECT_EQ(view->property("pullToRefreshBoundOffset").toInt(), 50);

    widget->m_listView.onCellClicked(nullptr, 0, 0, 0, 0);
    owner.log.clear();
    widget.reset();
    QTest::qWait(60);
    EXPECT_TRUE(owner.log.empty());
}

}  // namespace
}  // namespace itemstest
