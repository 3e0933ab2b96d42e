// The touch list: its descriptions, its control part and the widget
// back end's graphics-view list (geometry, touch, selection, wheel, bars).

#include <gtest/gtest.h>

#include <QtGui/QCursor>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QScrollBar>
#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

#include "UiTestSupport.h"
#include "scl/base/sclfont.h"
#include "scl/private/QtTouchedListView.h"
#include "scl/ui/widgets/sclform.h"
#include "scl/ui/widgets/scltouchedlistview.h"

namespace Poker {
namespace scl {
namespace {

using tvl::base::CStringUtf8;

// An owner whose answers the tests set and which records what it hears.
class CListOwner : public ITouchedListViewEvents {
public:
    int m_count = 0;
    int m_columns = 1;
    bool m_header = false;
    std::vector<CStringUtf8> m_lineDesc;  // description name per line; empty: default
    std::vector<std::pair<int, int>> m_selections;
    std::vector<std::tuple<int, int, CPoint>> m_clicks;
    int m_willReload = 0;
    int m_didReload = 0;
    bool m_holdAnswer = false;

    int listViewCellCount(ITouchedListView*) override { return m_count; }
    int listViewColumnCount(ITouchedListView*) override { return m_columns; }
    CStringUtf8 listViewCellDescName(ITouchedListView*, int row, int) override {
        return row < static_cast<int>(m_lineDesc.size()) ? m_lineDesc[static_cast<std::size_t>(row)] : CStringUtf8();
    }
    void listViewSelectionChanged(ITouchedListView*, int row, int column) override {
        m_selections.emplace_back(row, column);
    }
    void listViewCellClicked(ITouchedListView*, int row, int column, const CPoint& point) override {
        m_clicks.emplace_back(row, column, point);
    }
    bool listViewHasHeader(ITouchedListView*) override { return m_header; }
    void listViewWillReloadData(ITouchedListView*) override { ++m_willReload; }
    void listViewDidReloadData(ITouchedListView*) override { ++m_didReload; }
};

class CTouchedListTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_form.createTopLevelForm(nullptr);
        m_form.qWidget()->resize(400, 400);
        m_form.qWidget()->show();
    }
    // A widget list of `width` x `height` whose default cells are cellWidth x cellHeight.
    void makeList(int width, int height, int cellWidth, int cellHeight, std::uint32_t hAnchor = 0) {
        m_list.reset(static_cast<CWidgetTouchedListView*>(
            ITouchedListView::createInstance(WindowingSubsystem::wsWidgets, &m_owner, false)));
        m_list->cellDesc(CStringUtf8()).m_size = CSize(cellWidth, cellHeight);
        CPosition position(0, 0, width, height, hAnchor, 0);
        position.widthSet = position.heightSet = true;
        m_list->create(&m_form, position, CFont(), 0, 7);
        // The anchor of the position is also the list's line alignment.
        m_list->m_position.hAnchor = hAnchor;
    }
    QtTouchedListView* view() const { return m_list->graphicsList(); }
    std::vector<QtTouchedListViewCell*> cells() const { return view()->m_listObject->cells(); }
    QPoint cellCentre(int index) const {
        QtTouchedListViewCell* cell = cells().at(static_cast<std::size_t>(index));
        return view()->mapFromScene(cell->mapToScene(cell->boundingRect().center()));
    }

    CWidgetForm m_form;
    CListOwner m_owner;
    std::unique_ptr<CWidgetTouchedListView> m_list;
};

TEST(TouchedListDescriptions, FirstNamedDescriptionTakesTheDefaultsPlaceAndConstLookupNeverCreates) {
    CListOwner owner;
    std::unique_ptr<ITouchedListView> list(ITouchedListView::createInstance(WindowingSubsystem::wsWidgets, &owner, false));
    ASSERT_NE(nullptr, list);
    CListCellDesc& a = list->cellDesc("A");
    EXPECT_EQ(&list->m_cellDesc.front(), &a);
    EXPECT_EQ(&a, &list->cellDesc(CStringUtf8()));
    a.m_size = CSize(120, 30);
    // The skin loader's second cell builds on the first one.
    EXPECT_EQ(120, list->cellDesc("B").m_size.width);
    EXPECT_EQ((std::vector<CStringUtf8>{"A", "B"}), list->cellDescNames());
    // A name only the owner gives is a description with default fields.
    EXPECT_EQ(0, list->ownerCellDesc("C").m_size.width);
    EXPECT_EQ(&list->m_cellDesc.front(), &list->ownerCellDesc(CStringUtf8()));
    EXPECT_EQ(0, list->ownerHeaderCellDesc("H").m_size.height);
    EXPECT_EQ(1u, list->headerCellDescNames().size());

    const ITouchedListView& constList = *list;
    EXPECT_EQ(&list->m_cellDesc.front(), &constList.cellDesc("missing"));
    EXPECT_FALSE(constList.hasCellDesc("missing"));
    EXPECT_EQ(3u, list->m_cellDesc.size());
    EXPECT_EQ(&list->m_headerCellDesc.front(), &constList.headerCellDesc("missing"));
    EXPECT_EQ(1u, list->headerCellDescNames().size());
}

// The cell data both back ends draw from, as the list interface prepares it
// before the owner fills it.
TEST(TouchedListCellData, PrefilledFromTheDescriptionForTheCellsState) {
    CListOwner owner;
    std::unique_ptr<ITouchedListView> list(ITouchedListView::createInstance(WindowingSubsystem::wsWidgets, &owner, false));
    CListCellDesc& desc = list->cellDesc(CStringUtf8());
    desc.m_bgColor = 0xff111111u;
    desc.m_bgColorSelected = 0xff222222u;
    desc.m_dataItems.clear();
    CListCellDataItemDesc icon("icon");
    icon.m_images.loadImage(test::makeStrip(8, 8, 2), 1, 2);  // normal, selected
    icon.m_text = CStringUtf8("fixed");
    icon.m_font.setColor(0xff0000ffu);
    desc.addDataItem(icon);
    CListCellDataItemDesc flat("flat");
    flat.m_images.loadImage(test::makeStrip(8, 8, 1), 1, 1);  // one picture for both states
    flat.m_font.setColor(0xff00ff00u);
    desc.addDataItem(flat);

    struct {
        std::uint32_t selColour;
        bool selected;
        std::uint32_t iconColour;
        QColor iconPicture;
        std::uint32_t background;
    } const cases[] = {
        {0, false, 0xff0000ffu, test::stripColour(0), 0xff111111u},
        {0xffabcdefu, false, 0xff0000ffu, test::stripColour(0), 0xff111111u},
        {0xffabcdefu, true, 0xffabcdefu, test::stripColour(1), 0xff222222u},
        // A selected-text colour without alpha counts as not set.
        {0x00abcdefu, true, 0xff0000ffu, test::stripColour(1), 0xff222222u},
    };
    for (const auto& c : cases) {
        desc.m_selTextColor = c.selColour;
        CTouchedListViewCellData data;
        data.m_background = test::makeStrip(4, 4, 1);  // left over from an earlier cell
        list->fetchCellData(desc, 0, 0, c.selected, data);
        ASSERT_EQ(2u, data.m_items.size());
        const CTouchedListViewCellDataItem* item = data.findItem("icon");
        ASSERT_NE(nullptr, item);
        EXPECT_EQ(c.iconColour, item->m_textColor) << c.selColour << "/" << c.selected;
        EXPECT_EQ(CStringUtf8("fixed"), item->m_text);
        EXPECT_EQ(c.iconPicture, item->m_image.getPixmap().toImage().pixelColor(4, 4));
        EXPECT_EQ(test::stripColour(0), data.findItem("flat")->m_image.getPixmap().toImage().pixelColor(4, 4));
        EXPECT_EQ(c.selected && c.selColour >= 0x1000000u ? c.selColour : 0xff00ff00u,
                  data.findItem("flat")->m_textColor);
        EXPECT_EQ(c.background, data.m_backgroundColor);
        EXPECT_TRUE(data.m_background.isNull());
    }

    // Header cells: the pressed state picks the second pictures, the colours stay the fonts'.
    CListHeaderCellDesc& header = list->headerCellDesc(CStringUtf8());
    header.m_bgColor = 0xff333333u;
    header.m_dataItems.clear();
    header.addDataItem(icon);
    for (bool pressed : {false, true}) {
        CTouchedListViewCellData data;
        list->fetchHeaderCellData(header, 0, pressed, data);
        ASSERT_EQ(1u, data.m_items.size());
        EXPECT_EQ(test::stripColour(pressed ? 1 : 0), data.m_items[0].m_image.getPixmap().toImage().pixelColor(4, 4));
        EXPECT_EQ(0xff0000ffu, data.m_items[0].m_textColor);
        EXPECT_EQ(0xff333333u, data.m_backgroundColor);
    }
}

TEST(TouchedListCellData, BackgroundsComeFromTheLinesColumnAndTheOverlayOnlyOverTheDescriptions) {
    // Two columns (even, odd lines) by two rows (background, selected overlay):
    // strip colours 0..3 run down the first column, then the second.
    CImageMatrix twoByTwo;
    QImage sheet(16, 16, QImage::Format_ARGB32);
    for (int column = 0; column < 2; ++column) {
        for (int row = 0; row < 2; ++row) {
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 8; ++x) {
                    sheet.setPixelColor(column * 8 + x, row * 8 + y, test::stripColour(column * 2 + row));
                }
            }
        }
    }
    CImage sheetImage;
    sheetImage.setPixmap(QPixmap::fromImage(sheet));
    ASSERT_TRUE(twoByTwo.loadImage(sheetImage, 2, 2));
    CImageMatrix oneRow;
    ASSERT_TRUE(oneRow.loadImage(test::makeStrip(8, 8, 1), 1, 1));
    auto colourOf = [](const CImage& image) {
        return image.isNull() ? QColor() : image.getPixmap().toImage().pixelColor(4, 4);
    };
    struct {
        const CImageMatrix* images;
        int line;
        bool highlighted;
        bool ownBackground;
        QColor background;
        QColor overlay;
    } const cases[] = {
        {&twoByTwo, 0, false, false, test::stripColour(0), QColor()},
        {&twoByTwo, 0, true, false, test::stripColour(0), test::stripColour(1)},
        {&twoByTwo, 3, true, false, test::stripColour(2), test::stripColour(3)},
        {&oneRow, 3, true, false, test::stripColour(0), QColor()},
        // The owner's own background stays, with no overlay over it.
        {&twoByTwo, 1, true, true, QColor(Qt::black), QColor()},
    };
    for (const auto& c : cases) {
        CTouchedListViewCellData data;
        if (c.ownBackground) data.m_background = CImage(8, 8, 0xff000000u);
        const CImage overlay = ITouchedListView::applyBackground(*c.images, c.line, c.highlighted, data);
        EXPECT_EQ(c.background, colourOf(data.m_background)) << c.line << "/" << c.highlighted;
        EXPECT_EQ(c.overlay, colourOf(overlay)) << c.line << "/" << c.highlighted;
    }
    CTouchedListViewCellData bare;
    EXPECT_TRUE(ITouchedListView::applyBackground(CImageMatrix(), 1, true, bare).isNull());
    EXPECT_TRUE(bare.m_background.isNull());
}

TEST(TouchedListCellData, ItemTextsAreCapitalizedOnRequestAndRichOnlyWhenTheListMarksItsOwn) {
    CListOwner owner;
    std::unique_ptr<ITouchedListView> list(ITouchedListView::createInstance(WindowingSubsystem::wsWidgets, &owner, false));
    CListCellDataItemDesc desc("leftText");
    CTouchedListViewCellDataItem value("leftText");
    value.m_text = CStringUtf8("<b>Shark</b>");
    EXPECT_EQ(QStringLiteral("<b>Shark</b>"), ITouchedListView::itemText(desc, value));
    desc.m_capitalize = true;
    EXPECT_EQ(QStringLiteral("<B>SHARK</B>"), ITouchedListView::itemText(desc, value));
    EXPECT_FALSE(list->isItemTextRich(QStringLiteral("<b>Shark</b>")));
    WIN(*list).setOwnRichText(true);
    EXPECT_TRUE(list->isItemTextRich(QStringLiteral("<b>Shark</b>")));
    EXPECT_FALSE(list->isItemTextRich(QStringLiteral("a < b")));
}

TEST(TouchedListDescriptions, TheWidgetKindMakesTheWidgetListAndUnknownKindsNone) {
    CListOwner owner;
    std::unique_ptr<ITouchedListView> list(ITouchedListView::createInstance(WindowingSubsystem::wsWidgets, &owner, true));
    ASSERT_NE(nullptr, dynamic_cast<CWidgetTouchedListView*>(list.get()));
    EXPECT_TRUE(list->m_useSystemScrollBar);
    EXPECT_EQ(nullptr, ITouchedListView::createInstance(static_cast<WindowingSubsystem>(7), &owner, false));
}

TEST_F(CTouchedListTest, ListWithoutNativeObjectIgnoresReloadsAndAnswersMinusOne) {
    m_list.reset(static_cast<CWidgetTouchedListView*>(
        ITouchedListView::createInstance(WindowingSubsystem::wsWidgets, &m_owner, false)));
    m_list->reloadData();
    m_list->reloadRow(3);
    m_list->setHorizontal(true);
    m_list->setCurrentIndex(2);
    EXPECT_EQ(0, m_owner.m_willReload);
    EXPECT_EQ(-1, m_list->getCurrentIndex());
}

TEST_F(CTouchedListTest, SwitchesReloadOnlyWhenTheyChange) {
    m_owner.m_count = 3;
    makeList(200, 200, 200, 40);
    const int before = m_owner.m_willReload;
    m_list->setHorizontal(false);
    m_list->setUseSystemScrollBar(false);
    m_list->setOvershootPolicy(0);
    m_list->setUsePullToRefresh(true);  // the graphics view has no pull to refresh
    EXPECT_EQ(before, m_owner.m_willReload);
    m_list->setHorizontal(true);
    EXPECT_EQ(before + 1, m_owner.m_willReload);
    EXPECT_EQ(m_owner.m_willReload, m_owner.m_didReload);
}

TEST_F(CTouchedListTest, SetFontReachesOnlyTheFirstItemOfEachCellDescription) {
    makeList(200, 200, 200, 40);
    m_list->cellDesc("second");
    CFont big;
    big.setColor(0xff0000ffu);
    m_list->setFont(big);
    for (const CListCellDesc& desc : m_list->m_cellDesc) {
        EXPECT_EQ(0xff0000ffu, desc.m_dataItems.at(0).m_font.getColor());
        EXPECT_NE(0xff0000ffu, desc.m_dataItems.at(1).m_font.getColor());
    }
    EXPECT_NE(0xff0000ffu, m_list->m_headerCellDesc.front().m_dataItems.at(0).m_font.getColor());
}

TEST_F(CTouchedListTest, LineTableFollowsTheDescriptionsOfEachLinesFirstCell) {
    m_owner.m_count = 7;
    m_owner.m_columns = 3;
    m_owner.m_lineDesc = {"base", "tall", "short"};
    makeList(300, 200, 100, 30);
    m_list->cellDesc("base");  // names the default, which keeps its 100 x 30
    m_list->cellDesc("tall").m_size = CSize(100, 50);
    m_list->cellDesc("short").m_size = CSize(100, 20);
    m_list->reloadData();
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 30}, {30, 50}, {80, 20}}), view()->m_lines);
    EXPECT_EQ(100, view()->m_contentHeight);
    EXPECT_EQ(300, view()->m_contentWidth);  // several cells a line: the control's width
    EXPECT_EQ(7u, cells().size());
    EXPECT_EQ(QPointF(0, 80), cells()[6]->pos());  // line 2, column 0

    // Fewer items delete their cells; none leaves an empty table.
    m_owner.m_count = 0;
    m_list->reloadData();
    EXPECT_TRUE(view()->m_lines.empty());
    EXPECT_EQ(0, view()->m_contentHeight);
    EXPECT_EQ(1, view()->m_itemsPerLine);
    EXPECT_TRUE(cells().empty());
}

TEST_F(CTouchedListTest, ColumnCountBelowOneCountsAsOneAndKeepsTheDescriptionWidth) {
    for (int columns : {0, -3}) {
        m_owner.m_count = 4;
        m_owner.m_columns = columns;
        makeList(300, 200, 120, 25);
        EXPECT_EQ(1, view()->m_itemsPerLine) << columns;
        EXPECT_EQ(120, view()->m_contentWidth) << columns;
        EXPECT_EQ(100, view()->m_contentHeight) << columns;
        EXPECT_EQ(QPointF(0, 75), cells().at(3)->pos()) << columns;
    }
}

TEST_F(CTouchedListTest, ColumnWidthsShareTheControlAndLinesAlign) {
    struct Case {
        int control;
        int descWidth;
        int columns;
        std::uint32_t anchor;
        std::vector<int> widths;
        std::vector<int> xs;
    };
    const Case cases[] = {
        {301, 200, 2, 0, {150, 151}, {0, 150}},
        {301, 100, 2, 0, {100, 100}, {0, 100}},
        {320, 100, 3, 1, {100, 100, 100}, {10, 110, 210}},  // centred: 20 px free, half of it in front
        {320, 100, 3, 2, {100, 100, 100}, {20, 120, 220}},
    };
    for (const Case& c : cases) {
        m_owner.m_count = c.columns;
        m_owner.m_columns = c.columns;
        makeList(c.control, 200, c.descWidth, 30, c.anchor);
        m_list->reloadData();
        for (int column = 0; column < c.columns; ++column) {
            QtTouchedListViewCell* cell = cells().at(static_cast<std::size_t>(column));
            EXPECT_EQ(c.widths[static_cast<std::size_t>(column)], static_cast<int>(cell->boundingRect().width()))
                << c.control << "/" << c.descWidth << " column " << column;
            EXPECT_EQ(c.xs[static_cast<std::size_t>(column)], static_cast<int>(cell->pos().x()))
                << c.control << "/" << c.descWidth << " column " << column;
        }
    }
}

TEST_F(CTouchedListTest, ReleaseOfATouchedCellSelectsReportsAndClicks) {
    m_owner.m_count = 5;
    makeList(200, 200, 200, 40);
    QtTouchedListViewCell* cell = cells().at(2);
    cell->m_touched = true;
    cell->release(QPointF(10.5, 3.4));
    EXPECT_EQ(2, m_list->getCurrentIndex());
    EXPECT_TRUE(cell->isSelected());
    ASSERT_EQ(1u, m_owner.m_selections.size());
    EXPECT_EQ(std::make_pair(2, 0), m_owner.m_selections[0]);
    ASSERT_EQ(1u, m_owner.m_clicks.size());
    EXPECT_EQ(CPoint(11, 3), std::get<2>(m_owner.m_clicks[0]));

    // The current cell tapped again: only the click.
    cell->m_touched = true;
    cell->release(QPointF(1, 1));
    EXPECT_EQ(1u, m_owner.m_selections.size());
    EXPECT_EQ(2u, m_owner.m_clicks.size());

    // An untouched release only takes the highlight away.
    cell->release(QPointF(1, 1));
    EXPECT_FALSE(cell->isSelected());
    EXPECT_EQ(2u, m_owner.m_clicks.size());
}

TEST_F(CTouchedListTest, SelectionOperations) {
    m_owner.m_count = 8;
    makeList(200, 200, 200, 40);
    // Made current by the program: no report; the same index again changes nothing on screen.
    m_list->setCurrentIndex(3);
    EXPECT_TRUE(cells().at(3)->isSelected());
    cells().at(3)->setSelected(false);
    m_list->setCurrentIndex(3);
    EXPECT_FALSE(cells().at(3)->isSelected());
    EXPECT_TRUE(m_owner.m_selections.empty());

    m_list->clearSelection();
    EXPECT_EQ(-1, m_list->getCurrentIndex());
    ASSERT_EQ(1u, m_owner.m_selections.size());
    EXPECT_EQ(std::make_pair(-1, -1), m_owner.m_selections[0]);

    // Nothing selected: an animated clear does not select its next cell.
    m_list->selectCellAnimated(5);
    EXPECT_EQ(-1, m_list->getCurrentIndex());
    EXPECT_FALSE(view()->property("postSelectedIndex").isValid());

    // A fading clear ends on its next cell, and every later clear goes back to it silently.
    m_list->setCurrentIndex(1);
    m_list->clearSelectionAnimated(5);
    EXPECT_EQ(-1, m_list->getCurrentIndex());
    ASSERT_TRUE(test::waitFor([&] { return m_list->getCurrentIndex() == 5; }, 3000));
    EXPECT_TRUE(cells().at(5)->isSelected());
    EXPECT_DOUBLE_EQ(1.0, cells().at(1)->selectionOpacity());
    // A later clear (a drag does one) keeps 5 current without a report; the end of the touch shows it again.
    view()->clearCellsSelection();
    EXPECT_EQ(5, m_list->getCurrentIndex());
    EXPECT_EQ(1u, m_owner.m_selections.size());
    view()->restoreCellSelection();
    EXPECT_TRUE(cells().at(5)->isSelected());

    // The delayed clear waits half a second.
    view()->setProperty("postSelectedIndex", QVariant());
    m_list->setCurrentIndex(2);
    m_list->clearSelectionDelayed();
    EXPECT_TRUE(cells().at(2)->isSelected());
    ASSERT_TRUE(test::waitFor([&] { return !cells().at(2)->isSelected(); }, 3000));
    EXPECT_EQ(std::make_pair(-1, -1), m_owner.m_selections.back());
}

TEST_F(CTouchedListTest, PressThenReleaseThroughTheScrollerStatesClicksAndADragDoesNot) {
    m_owner.m_count = 10;
    makeList(200, 200, 200, 40);
    QtTouchedListObject* object = view()->m_listObject;
    QCursor::setPos(view()->mapToGlobal(cellCentre(1)));
    if (view()->mapFromGlobal(QCursor::pos()) != cellCentre(1)) GTEST_SKIP() << "the platform cannot place the cursor";

    object->scrollerStateChanged(QScroller::Pressed);
    ASSERT_EQ(cells().at(1), object->m_touchedCell);
    EXPECT_FALSE(cells().at(1)->isSelected());  // the highlight waits 200 ms
    object->scrollerStateChanged(QScroller::Inactive);
    EXPECT_EQ(1, m_list->getCurrentIndex());
    ASSERT_EQ(1u, m_owner.m_clicks.size());
    EXPECT_EQ(CPoint(100, 20), std::get<2>(m_owner.m_clicks[0]));

    // 9 px along the axis still counts as a tap; 10 px makes it a drag.
    for (const int moved : {9, 10}) {
        m_owner.m_clicks.clear();
        QCursor::setPos(view()->mapToGlobal(cellCentre(3)));
        object->scrollerStateChanged(QScroller::Pressed);
        QCursor::setPos(view()->mapToGlobal(cellCentre(3) + QPoint(0, moved)));
        object->scrollerStateChanged(QScroller::Dragging);
        object->scrollerStateChanged(QScroller::Inactive);
        EXPECT_EQ(moved < 10 ? 1u : 0u, m_owner.m_clicks.size()) << moved;
    }
    EXPECT_EQ(std::make_pair(-1, -1), m_owner.m_selections.back());
}

TEST_F(CTouchedListTest, WheelMovesAQuarterOfItsDeltaWithinTheContent) {
    m_owner.m_count = 20;
    makeList(200, 200, 200, 40);  // 800 px of content in 200
    auto wheel = [&](int delta) {
        const QPointF at(100, 100);
        QWheelEvent event(at, view()->viewport()->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view()->viewport(), &event);
        return view()->port()->y();
    };
    EXPECT_DOUBLE_EQ(0, wheel(120));  // already at the top
    EXPECT_DOUBLE_EQ(-30, wheel(-120));
    EXPECT_DOUBLE_EQ(-32, wheel(-2));  // a small delta moves by itself
    for (int i = 0; i < 40; ++i) wheel(-120);
    EXPECT_DOUBLE_EQ(-600, view()->port()->y());  // stops with the last line at the bottom
    EXPECT_DOUBLE_EQ(1.0, view()->m_verticalBar->barOpacity());
    m_list->scrollToTop();
    EXPECT_DOUBLE_EQ(0, view()->port()->y());

    m_owner.m_count = 2;
    m_list->reloadData();
    EXPECT_DOUBLE_EQ(0, wheel(-120));  // a content shorter than the view does not move
}

TEST_F(CTouchedListTest, ReloadAfterRemovingItemsBringsTheLastLineToTheTop) {
    m_owner.m_count = 20;
    makeList(200, 200, 200, 40);
    view()->port()->setPos(0, -600);
    m_owner.m_count = 5;
    m_list->reloadData();
    EXPECT_DOUBLE_EQ(40 - 200, view()->port()->y());
}

TEST_F(CTouchedListTest, OverlayBarLengthFollowsTheContent) {
    struct Case {
        int count;
        bool drawn;
        double length;
    };
    // The view is 200 high with cells of 40 (vertical track 200).
    const Case cases[] = {{4, false, 0}, {5, true, 200}, {200, true, 7}};
    for (const Case& c : cases) {
        m_owner.m_count = c.count;
        makeList(200, 200, 200, 40);
        double top = -1;
        double length = -1;
        EXPECT_EQ(c.drawn, view()->m_verticalBar->barExtent(top, length)) << c.count;
        if (c.drawn) {
            EXPECT_DOUBLE_EQ(c.length, length) << c.count;
            EXPECT_DOUBLE_EQ(0, top) << c.count;
        }
    }
}

TEST_F(CTouchedListTest, CellsPaintStripesAndTheSelectedColour) {
    m_owner.m_count = 3;
    makeList(100, 90, 100, 30);
    CListCellDesc& desc = m_list->cellDesc(CStringUtf8());
    desc.m_bgColor = 0xff0000ffu;          // red
    desc.m_bgColorSelected = 0xff00ff00u;  // green
    m_list->setCurrentIndex(1);
    m_list->repaint();
    const QImage picture = view()->viewport()->grab().toImage();
    EXPECT_EQ(QColor(255, 0, 0), picture.pixelColor(50, 15));
    EXPECT_EQ(QColor(0, 255, 0), picture.pixelColor(50, 45));
    EXPECT_EQ(QColor(255, 0, 0), picture.pixelColor(50, 75));

    // A two-column background matrix stripes odd lines; row 1 highlights the selected cell.
    QImage strip(200, 60, QImage::Format_ARGB32);
    strip.fill(Qt::black);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 200; ++x) {
            strip.setPixelColor(x, y, x < 100 ? QColor(0, 0, 255) : QColor(255, 255, 0));
            strip.setPixelColor(x, y + 30, QColor(255, 255, 255));
        }
    }
    CImage matrix;
    matrix.setPixmap(QPixmap::fromImage(strip));
    desc.m_bgImages.loadImage(matrix, 2, 2);
    m_list->setCurrentIndex(2);
    m_list->repaint();
    const QImage striped = view()->viewport()->grab().toImage();
    EXPECT_EQ(QColor(0, 0, 255), striped.pixelColor(50, 15));
    EXPECT_EQ(QColor(255, 255, 0), striped.pixelColor(50, 45));
    EXPECT_EQ(QColor(255, 255, 255), striped.pixelColor(50, 75));
}

TEST_F(CTouchedListTest, UnknownDescriptionNameAddsADescriptionOfThatName) {
    m_owner.m_count = 2;
    m_owner.m_lineDesc = {"named", "nowhere"};
    makeList(200, 200, 200, 40);
    CListCellDesc& named = m_list->cellDesc("named");  // the default is named now
    named.m_selTextColor = 0xff00ff00u;
    named.m_bgColor = 0xff0000ffu;
    named.m_dataItems.clear();
    named.addDataItem(CListCellDataItemDesc("nick"));
    m_list->reloadData();
    ASSERT_TRUE(m_list->hasCellDesc("nowhere"));
    EXPECT_EQ((std::vector<CStringUtf8>{"named", "nowhere"}), m_list->cellDescNames());
    EXPECT_EQ("nowhere", cells().at(1)->m_descName);
    // Default fields, not a copy of the default description: no size, no
    // colours, the six standard items.
    const CListCellDesc& added = m_list->m_cellDesc.at(1);
    EXPECT_EQ(0, added.m_size.width);
    EXPECT_EQ(0, added.m_size.height);
    EXPECT_EQ(0u, added.m_selTextColor);
    EXPECT_EQ(0u, added.m_bgColor);
    EXPECT_EQ(-666, added.m_controlCenter.x);
    ASSERT_EQ(6u, added.m_dataItems.size());
    EXPECT_EQ("leftImage", added.m_dataItems.front().m_name);
    EXPECT_EQ("rightSubText", added.m_dataItems.back().m_name);
    EXPECT_EQ(0.0, cells().at(1)->boundingRect().height());
    EXPECT_EQ(40.0, cells().at(0)->boundingRect().height());
}

}  // namespace
}  // namespace scl
}  // namespace Poker

namespace Poker {
namespace scl {
namespace {

TEST_F(CTouchedListTest, ReloadOfARowAnimatesInsertionsAndRemovalsBehindIt) {
    m_owner.m_count = 5;
    makeList(200, 400, 200, 40);
    std::vector<QtTouchedListViewCell*> before = cells();

    // Two items after row 1: the cells of rows 0 and 1 stay, the old rows 2..4 slide to 4..6.
    m_owner.m_count = 7;
    m_list->reloadRow(1);
    std::vector<QtTouchedListViewCell*> after = cells();
    ASSERT_EQ(7u, after.size());
    EXPECT_EQ(before[0], after[0]);
    EXPECT_EQ(before[1], after[1]);
    EXPECT_EQ(before[2], after[4]);
    EXPECT_TRUE(after[4]->m_animating);
    EXPECT_TRUE(view()->m_listObject->hasAnimatingCell());
    // A release while cells still move is no tap.
    after[0]->m_touched = true;
    view()->m_listObject->m_touchedCell = after[0];
    view()->m_listObject->scrollerStateChanged(QScroller::Inactive);
    EXPECT_TRUE(m_owner.m_clicks.empty());
    ASSERT_TRUE(test::waitFor([&] { return !view()->m_listObject->hasAnimatingCell(); }, 3000));
    for (int i = 0; i < 7; ++i) {
        EXPECT_DOUBLE_EQ(40.0 * i, cells().at(static_cast<std::size_t>(i))->pos().y()) << i;
    }

    // Three items after row 0 go: they fade out and are deleted, the rest slide up.
    m_owner.m_count = 4;
    m_list->reloadRow(0);
    EXPECT_EQ(4u, cells().size());
    EXPECT_EQ(after[4], cells().at(1));
    ASSERT_TRUE(test::waitFor(
        [&] {
            test::processEvents();
            return view()->port()->childItems().size() == 4 && !view()->m_listObject->hasAnimatingCell();
        },
        3000));
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(40.0 * i, cells().at(static_cast<std::size_t>(i))->pos().y()) << i;
        EXPECT_EQ(i, cells().at(static_cast<std::size_t>(i))->m_index);
    }
}

TEST_F(CTouchedListTest, HeaderCellsFollowTheItemsPerLineAndPushTheListDown) {
    m_owner.m_header = true;
    m_owner.m_count = 6;
    m_owner.m_columns = 3;
    m_list.reset(static_cast<CWidgetTouchedListView*>(
        ITouchedListView::createInstance(WindowingSubsystem::wsWidgets, &m_owner, false)));
    m_list->cellDesc(CStringUtf8()).m_size = CSize(100, 40);
    m_list->headerCellDesc(CStringUtf8()).m_size = CSize(100, 25);
    CPosition position(0, 0, 300, 200, 0, 0);
    position.widthSet = position.heightSet = true;
    m_list->create(&m_form, position, CFont(), 0, 7);
    auto headers = [&] {
        std::vector<QtTouchedListViewHeaderCell*> found;
        for (QGraphicsItem* item : view()->m_scene->items()) {
            if (auto* header = dynamic_cast<QtTouchedListViewHeaderCell*>(item)) found.push_back(header);
        }
        return found;
    };
    EXPECT_EQ(3u, headers().size());
    EXPECT_DOUBLE_EQ(25, view()->m_listObject->pos().y());
    m_owner.m_columns = 2;
    m_list->reloadData();
    ASSERT_EQ(2u, headers().size());
    std::vector<int> xs;
    for (QtTouchedListViewHeaderCell* header : headers()) xs.push_back(static_cast<int>(header->pos().x()));
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ((std::vector<int>{0, 100}), xs);  // 150 px shares leave the 100 px cells their width
}

TEST_F(CTouchedListTest, PlatformScrollBarModeFollowsTheContent) {
    m_owner.m_count = 3;
    m_list.reset(static_cast<CWidgetTouchedListView*>(
        ITouchedListView::createInstance(WindowingSubsystem::wsWidgets, &m_owner, true)));
    m_list->cellDesc(CStringUtf8()).m_size = CSize(200, 40);
    CPosition position(0, 0, 200, 200, 0, 0);
    position.widthSet = position.heightSet = true;
    m_list->create(&m_form, position, CFont(), 0, 7);
    EXPECT_EQ(nullptr, view()->m_verticalBar);
    EXPECT_EQ(Qt::ScrollBarAlwaysOff, view()->verticalScrollBarPolicy());  // 120 px in 200

    m_owner.m_count = 10;
    m_list->reloadData();
    EXPECT_EQ(Qt::ScrollBarAlwaysOn, view()->verticalScrollBarPolicy());
    EXPECT_EQ(200, view()->verticalScrollBar()->maximum());
    // The bar moves the content exactly where it points, without being written back.
    view()->verticalScrollBar()->setValue(75);
    EXPECT_DOUBLE_EQ(-75, view()->port()->y());
    EXPECT_EQ(75, view()->verticalScrollBar()->value());
}

}  // namespace
}  // namespace scl
}  // namespace Poker

#include <QtWidgets/QGestureEvent>
#include <QtWidgets/QGraphicsProxyWidget>
#include <QtWidgets/QTapAndHoldGesture>

#include "scl/ui/istatic.h"

namespace Poker {
namespace scl {
namespace {

// An owner that embeds a label into the cells named in m_embedIn and answers holds.
class CEmbeddingOwner : public CListOwner {
public:
    IWindow* m_control = nullptr;
    std::vector<int> m_embedIn;
    std::vector<std::pair<int, CPoint>> m_holds;
    void listViewCellData(ITouchedListView*, int row, int, bool, CTouchedListViewCellData& data) override {
        for (int embedded : m_embedIn) {
            if (embedded == row) data.m_control = m_control;
        }
    }
    bool listViewCellTapAndHold(ITouchedListView*, int row, int, const CPoint& point) override {
        m_holds.emplace_back(row, point);
        return m_holdAnswer;
    }
};

class CTouchedListEmbedTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_form.createTopLevelForm(nullptr);
        m_form.qWidget()->resize(400, 400);
        m_form.qWidget()->show();
        m_owner.m_count = 4;
        m_list.reset(static_cast<CWidgetTouchedListView*>(
            ITouchedListView::createInstance(WindowingSubsystem::wsWidgets, &m_owner, false)));
        m_list->cellDesc(CStringUtf8()).m_size = CSize(200, 40);
        CPosition position(0, 0, 200, 200, 0, 0);
        position.widthSet = position.heightSet = true;
        m_list->create(&m_form, position, CFont(), 0, 7);
    }
    QtTouchedListView* view() const { return m_list->graphicsList(); }
    QtTouchedListViewCell* cell(int index) const {
        return view()->m_listObject->cells().at(static_cast<std::size_t>(index));
    }

    CWidgetForm m_form;
    CEmbeddingOwner m_owner;
    std::unique_ptr<CWidgetTouchedListView> m_list;
};

TEST_F(CTouchedListEmbedTest, EmbeddedControlIsCentredAndKeepsItsFirstSize) {
    std::unique_ptr<IStatic> label(IStatic::createInstance(WindowingSubsystem::wsWidgets));
    CPosition labelPosition(0, 0, 60, 20, 0, 0);
    labelPosition.widthSet = labelPosition.heightSet = true;
    label->applySkin(&m_form, labelPosition, "Join", CFont(), 0, 11);
    IWindow& labelWindow = WIN(*label);
    m_owner.m_control = &labelWindow;
    m_owner.m_embedIn = {1};
    m_list->reloadData();
    QPointer<QGraphicsProxyWidget> proxy = cell(1)->m_proxy;
    ASSERT_NE(nullptr, proxy.data());
    EXPECT_EQ(qobject_cast<QWidget*>(labelWindow.qObject()), proxy->widget());
    EXPECT_EQ(QPointF(70, 10), proxy->pos());  // the centre of a 200 x 40 cell

    // The same control again: nothing changes.
    m_list->reloadData();
    EXPECT_EQ(proxy.data(), cell(1)->m_proxy.data());

    // Into another cell, resized meanwhile: it keeps the size it had the first time.
    qobject_cast<QWidget*>(labelWindow.qObject())->setFixedSize(80, 30);
    m_owner.m_embedIn = {2};
    m_list->reloadData();
    test::processEvents();
    EXPECT_EQ(nullptr, cell(1)->m_proxy.data());
    ASSERT_NE(nullptr, cell(2)->m_proxy.data());
    EXPECT_EQ(QSize(60, 20), cell(2)->m_proxy->widget()->size());

    // The list lets the control go before the label itself is destroyed.
    m_owner.m_embedIn.clear();
    m_list->reloadData();
    EXPECT_EQ(nullptr, cell(2)->m_proxy.data());
}

TEST_F(CTouchedListEmbedTest, TapAndHoldOnTheTouchedCellReportsItsPointAndEndsTheTouchWhenTaken) {
    QtTouchedListObject* object = view()->m_listObject;
    const QPointF local(30.4, 12.6);
    const QPoint global = view()->mapToGlobal(view()->mapFromScene(cell(2)->mapToScene(local)));
    for (const bool taken : {false, true}) {
        m_owner.m_holdAnswer = taken;
        cell(2)->m_touched = true;
        object->m_touchedCell = cell(2);
        auto* hold = new QTapAndHoldGesture();
        hold->setPosition(global);
        QGestureEvent event(QList<QGesture*>{hold});
        object->event(&event);
        delete hold;
        ASSERT_FALSE(m_owner.m_holds.empty()) << taken;
        EXPECT_EQ(2, m_owner.m_holds.back().first);
        EXPECT_EQ(CPoint(30, 13), m_owner.m_holds.back().second);
        EXPECT_EQ(taken ? nullptr : cell(2), object->m_touchedCell) << taken;
        EXPECT_EQ(!taken, cell(2)->m_touched) << taken;
    }
    EXPECT_EQ(2u, m_owner.m_holds.size());
    // A hold with no touched cell is not reported.
    auto* hold = new QTapAndHoldGesture();
    hold->setPosition(global);
    QGestureEvent event(QList<QGesture*>{hold});
    object->event(&event);
    delete hold;
    EXPECT_EQ(2u, m_owner.m_holds.size());
}

}  // namespace
}  // namespace scl
}  // namespace Poker

#include <QtWidgets/QGraphicsPixmapItem>

namespace Poker {
namespace scl {
namespace {

TEST_F(CTouchedListTest, BackgroundPictureIsStretchedToTheViewAndFollowsImageUnloading) {
    m_owner.m_count = 2;
    m_list.reset(static_cast<CWidgetTouchedListView*>(
        ITouchedListView::createInstance(WindowingSubsystem::wsWidgets, &m_owner, false)));
    m_list->m_images.loadImage(test::makeStrip(50, 40, 2), 1, 2);
    m_list->m_bitmapRow = 1;
    m_list->cellDesc(CStringUtf8()).m_size = CSize(100, 30);
    CPosition position(0, 0, 100, 80, 0, 0);
    position.widthSet = position.heightSet = true;
    m_list->create(&m_form, position, CFont(), 0, 7);
    view()->resize(100, 80);
    test::processEvents();
    ASSERT_NE(nullptr, view()->m_background);
    const QImage shown = view()->m_background->pixmap().toImage();
    EXPECT_EQ(QSize(100, 80), shown.size());
    EXPECT_EQ(test::stripColour(1).rgb(), shown.pixelColor(90, 70).rgb());

    m_list->updateBitmap(0, 0);
    EXPECT_EQ(test::stripColour(0).rgb(), view()->m_background->pixmap().toImage().pixelColor(10, 10).rgb());
    m_list->unloadImages();
    EXPECT_EQ(nullptr, view()->m_background);
    m_list->reloadImages();
    EXPECT_NE(nullptr, view()->m_background);
}

}  // namespace
}  // namespace scl
}  // namespace Poker

namespace Poker {
namespace scl {
namespace {

// Text of the owner, drawn right-aligned in the item "rightText".
class CTextOwner : public CListOwner {
public:
    void listViewCellData(ITouchedListView*, int, int, bool, CTouchedListViewCellData& data) override {
        if (CTouchedListViewCellDataItem* item = data.findItem("rightText")) item->m_text = "WWW";
    }
};

TEST(TouchedListCellText, RightAlignedTextFollowsTheRightEdgeOfANarrowerCell) {
    CWidgetForm form;
    form.createTopLevelForm(nullptr);
    form.qWidget()->resize(400, 100);
    form.qWidget()->show();
    auto rightmostTextPixel = [&](int controlWidth) {
        CTextOwner owner;
        owner.m_count = 2;
        owner.m_columns = 2;
        std::unique_ptr<CWidgetTouchedListView> list(static_cast<CWidgetTouchedListView*>(
            ITouchedListView::createInstance(WindowingSubsystem::wsWidgets, &owner, false)));
        CListCellDesc& desc = list->cellDesc(CStringUtf8());
        desc.m_size = CSize(200, 30);
        desc.m_bgColor = 0xff000000u;
        for (CListCellDataItemDesc& item : desc.m_dataItems) {
            if (item.m_name != "rightText") continue;
            item.m_position = CPosition(195, 5, 100, 20, 2, 0);
            item.m_position.widthSet = item.m_position.heightSet = true;
            item.m_font.setColor(0xffffffffu);
        }
        CPosition position(0, 0, controlWidth, 30, 0, 0);
        position.widthSet = position.heightSet = true;
        list->create(&form, position, CFont(), 0, 7);
        list->graphicsList()->resize(controlWidth, 30);
        const QImage picture = list->graphicsList()->viewport()->grab().toImage();
        const int cellWidth = static_cast<int>(list->graphicsList()->m_listObject->cells().at(0)->boundingRect().width());
        int rightmost = -1;
        for (int x = 0; x < cellWidth; ++x) {
            for (int y = 0; y < 30; ++y) {
                if (qGray(picture.pixel(x, y)) > 128) rightmost = x;
            }
        }
        return std::make_pair(cellWidth, rightmost);
    };
    const auto full = rightmostTextPixel(400);
    const auto narrow = rightmostTextPixel(340);
    EXPECT_EQ(200, full.first);
    EXPECT_EQ(170, narrow.first);
    ASSERT_GT(full.second, 100);
    EXPECT_EQ(full.second - 30, narrow.second);
}

}  // namespace
}  // namespace scl
}  // namespace Poker

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace Poker {
namespace scl {
namespace {

TEST_F(CTouchedListEmbedTest, PressOnAnEmbeddedButtonStopsTheScrollerAndOnALabelTouchesTheCell) {
    struct Case {
        bool button;
        bool touchesCell;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        QWidget* widget = c.button ? static_cast<QWidget*>(new QPushButton("Sit")) : new QLabel("Seat");
        widget->resize(80, 30);
        CWidgetControl control(widget, true);
        m_owner.m_control = &control;
        m_owner.m_embedIn = {0};
        m_list->reloadData();
        ASSERT_NE(nullptr, cell(0)->m_proxy.data());

        QtTouchedListObject* object = view()->m_listObject;
        object->setupScroller();
        ASSERT_TRUE(QScroller::hasScroller(object));
        const QPointF centre = cell(0)->m_proxy->mapToScene(cell(0)->m_proxy->boundingRect().center());
        QCursor::setPos(view()->mapToGlobal(view()->mapFromScene(centre)));
        if (view()->mapToScene(view()->mapFromGlobal(QCursor::pos())) != centre.toPoint()) {
            GTEST_SKIP() << "the platform cannot place the cursor";
        }
        emit QScroller::scroller(object)->stateChanged(QScroller::Pressed);
        EXPECT_EQ(c.touchesCell ? cell(0) : nullptr, object->m_touchedCell) << c.button;
        object->scrollerStateChanged(QScroller::Inactive);

        m_owner.m_embedIn.clear();
        m_list->reloadData();
        test::processEvents();
    }
}

}  // namespace
}  // namespace scl
}  // namespace Poker

#include <QtTest/QTest>

namespace Poker {
namespace scl {
namespace {

TEST_F(CTouchedListTest, MouseTapThroughTheRealScrollerSelectsAndClicks) {
    m_owner.m_count = 10;
    makeList(200, 200, 200, 40);
    QtTouchedListObject* object = view()->m_listObject;
    object->setupScroller();
    const QPoint at = cellCentre(2);
    QCursor::setPos(view()->viewport()->mapToGlobal(at));
    if (view()->viewport()->mapFromGlobal(QCursor::pos()) != at) GTEST_SKIP() << "the platform cannot place the cursor";
    QTest::mousePress(view()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(view()->viewport(), Qt::LeftButton, Qt::NoModifier, at, 20);
    ASSERT_TRUE(test::waitFor([&] { return !m_owner.m_clicks.empty(); }, 3000));
    EXPECT_EQ(2, std::get<0>(m_owner.m_clicks[0]));
    EXPECT_EQ(2, m_list->getCurrentIndex());
    EXPECT_EQ(std::make_pair(2, 0), m_owner.m_selections.back());
}

}  // namespace
}  // namespace scl
}  // namespace Poker
