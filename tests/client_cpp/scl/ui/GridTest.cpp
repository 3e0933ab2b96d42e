// The grid control, its model and its view.

#include <gtest/gtest.h>

#include <algorithm>

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QTest>
#include <QtGui/QHelpEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QToolTip>

#include "UiTestSupport.h"
#include "common/config/QtHelpers.h"
#include "scl/base/sclgradient.h"
#include "scl/ui/widgets/sclform.h"
#include "scl/ui/widgets/sclgrid.h"

namespace Poker {
namespace scl {
namespace {

using tvl::base::CStringUtf8;

// A lobby-like list: table names and stakes, sortable by either column.
class CLobbyForm : public CWidgetForm, public IGridEvents {
public:
    explicit CLobbyForm(int rows) {
        createTopLevelForm(nullptr);
        qWidget()->resize(500, 400);
        qWidget()->show();
        for (int i = 0; i < rows; ++i) {
            names.push_back(CStringUtf8(("Table " + std::to_string((i * 7919) % rows)).c_str()));
            stakes.push_back((i * 31) % 97);
        }
    }
    int gridRowCount(CGrid*) override { return static_cast<int>(names.size()); }
    CStringUtf8 gridRowColData(CGrid*, int row, const CStringUtf8& column) override {
        if (column == CStringUtf8("name")) return names[static_cast<std::size_t>(row)];
        return CStringUtf8::fromInt32(stakes[static_cast<std::size_t>(row)]);
    }
    bool gridSortEnabled(CGrid*) override { return true; }
    void gridSort(CGrid*, const CStringUtf8& column, bool ascending) override {
        ++sorts;
        std::vector<std::size_t> order(names.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        const bool byName = column == CStringUtf8("name");
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            const bool less = byName ? std::string(names[a].c_str()) < std::string(names[b].c_str()) : stakes[a] < stakes[b];
            const bool greater = byName ? std::string(names[b].c_str()) < std::string(names[a].c_str()) : stakes[b] < stakes[a];
            return ascending ? less : greater;
        });
        std::vector<CStringUtf8> sortedNames;
        std::vector<int> sortedStakes;
        for (std::size_t i : order) {
            sortedNames.push_back(names[i]);
            sortedStakes.push_back(stakes[i]);
        }
        names.swap(sortedNames);
        stakes.swap(sortedStakes);
    }
    void gridSelectionChanged(CGrid*, int newRow, int) override { selections.push_back(newRow); }
    void gridCellClicked(CGrid*, int row, int column, const CPoint&) override { clicks.push_back({row, column}); }

    std::vector<CStringUtf8> names;
    std::vector<int> stakes;
    int sorts = 0;
    std::vector<int> selections;
    std::vector<std::pair<int, int>> clicks;
};

std::unique_ptr<CGrid> makeGrid(CLobbyForm& form) {
    auto grid = std::make_unique<CGrid>(&form);
    CPosition position(0, 0, 480, 380, 0, 0);
    position.widthSet = position.heightSet = true;
    grid->create(&form, position, CFont(), CFont(), 0, 50);
    grid->addColumn(CStringUtf8("Table"), CStringUtf8("name"), 200, 0, 0, 0xFF000000u, false);
    grid->addColumn(CStringUtf8("Stakes"), CStringUtf8("stakes"), 120, 2, 0, 0xFF000000u, true);
    return grid;
}

TEST(Grid, ModelPassesQtsModelTester) {
    CLobbyForm form(50);
    auto grid = makeGrid(form);
    QAbstractItemModelTester tester(grid->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    grid->applySortOrder();
    grid->setSortColumn(CStringUtf8("stakes"), false);
    form.names.resize(20);
    form.stakes.resize(20);
    grid->applySortOrder();
    EXPECT_EQ(20, grid->model()->rowCount());
    EXPECT_EQ(2, grid->model()->columnCount());
}

TEST(Grid, DataRolesComeFromTheEventProcessor) {
    CLobbyForm form(10);
    auto grid = makeGrid(form);
    grid->applySortOrder();
    QtTableDataModel* model = grid->model();
    const QModelIndex cell = model->index(3, 0);
    EXPECT_EQ(Poker::common::toQString(form.names[3]), model->data(cell, Qt::DisplayRole).toString());
    EXPECT_EQ(0x81, model->data(cell, Qt::TextAlignmentRole).toInt());
    EXPECT_EQ(0x82, model->data(model->index(3, 1), Qt::TextAlignmentRole).toInt());
    EXPECT_TRUE(model->data(model->index(3, 1), Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(model->data(cell, Qt::BackgroundRole).isValid());
    EXPECT_FALSE(model->data(model->index(99, 0), Qt::DisplayRole).isValid());
    EXPECT_EQ(QStringLiteral("Stakes"), model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString());
    EXPECT_FALSE(model->headerData(2, Qt::Horizontal, Qt::DisplayRole).isValid());
}

TEST(Grid, UnknownColumnsHaveTheDefaultWidth) {
    CLobbyForm form(1);
    auto grid = makeGrid(form);
    EXPECT_EQ(200, grid->getColumnWidth(CStringUtf8("name")));
    EXPECT_EQ(CGrid::kDefaultColumnWidth, grid->getColumnWidth(CStringUtf8("no-such-column")));
    EXPECT_EQ(CGrid::kDefaultColumnWidth, grid->getColumnWidth(7));
    EXPECT_EQ(CGrid::kDefaultColumnWidth, grid->getColumnWidth(-1));
    grid->setColumnWidth(CStringUtf8("no-such-column"), 50);
    EXPECT_EQ(0, grid->getSectionSize(CStringUtf8("no-such-column")));
    EXPECT_EQ(2, grid->getColumnAlignment(CStringUtf8("no-such-column")));
}

TEST(Grid, SortingALargeListThroughTheHeader) {
    CLobbyForm form(5000);
    auto grid = makeGrid(form);
    grid->setSortColumn(CStringUtf8("stakes"), true);
    EXPECT_TRUE(grid->header()->isSortIndicatorShown());
    EXPECT_TRUE(std::is_sorted(form.stakes.begin(), form.stakes.end()));
    const int sortsBefore = form.sorts;
    // A click on the other section's title sorts by it.
    grid->header()->setSortIndicator(0, Qt::DescendingOrder);
    EXPECT_GT(form.sorts, sortsBefore);
    EXPECT_EQ(CStringUtf8("name"), grid->getSortColumn());
    EXPECT_FALSE(grid->isAscending());
    EXPECT_TRUE(std::is_sorted(form.names.begin(), form.names.end(), [](const CStringUtf8& a, const CStringUtf8& b) {
        return std::string(b.c_str()) < std::string(a.c_str());
    }));
    EXPECT_EQ(5000, grid->model()->rowCount());
}

TEST(Grid, SelectionSetByTheFormIsSilentTheUsersIsReported) {
    CLobbyForm form(10);
    auto grid = makeGrid(form);
    grid->applySortOrder();
    form.selections.clear();
    grid->setSelectedRow(4);
    EXPECT_EQ(4, grid->getSelectedRow());
    EXPECT_TRUE(form.selections.empty());
    grid->setSelectedRow(-1);
    EXPECT_EQ(-1, grid->getSelectedRow());
    QTableView* view = grid->tableView();
    const QRect cell = view->visualRect(grid->model()->index(2, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(std::vector<int>{2}, form.selections);
    ASSERT_EQ(1u, form.clicks.size());
    EXPECT_EQ(std::make_pair(2, 1), form.clicks[0]);
}

TEST(Grid, ReloadKeepsTheSelectedRowWithinTheRows) {
    CLobbyForm form(10);
    auto grid = makeGrid(form);
    grid->applySortOrder();
    grid->setSelectedRow(8);
    form.names.resize(5);
    form.stakes.resize(5);
    form.selections.clear();
    grid->model()->refresh();
    EXPECT_EQ(4, grid->getSelectedRow());
    EXPECT_EQ(std::vector<int>{4}, form.selections);
}

TEST(Grid, ASkinAppliedAgainKeepsTheHeadersHeightAndTakesTheHeaderFont) {
    CLobbyForm form(10);
    auto grid = makeGrid(form);
    // No design height: the header's height of the moment is what is kept.
    grid->header()->setFixedHeight(37);
    CPosition position(0, 0, 480, 380, 0, 0);
    position.widthSet = position.heightSet = true;
    CFont headerFont;
    headerFont.setBold(true);
    grid->create(&form, position, CFont(), headerFont, 0, 50);
    ASSERT_TRUE(grid->isWindow());
    EXPECT_EQ(37, grid->header()->height());
    EXPECT_TRUE(grid->header()->font().bold());
}

TEST(Grid, RowsFollowTheFontAndCellRectsTheHeader) {
    CLobbyForm form(10);
    auto grid = makeGrid(form);
    // A 10-point font of 13 pixels: rows of 18 pixels.
    EXPECT_EQ(18, grid->getRowHeight());
    grid->setRowHeight(20);
    grid->applySortOrder();
    const CPosition rect = grid->getCellTextRect(3, CStringUtf8("stakes"));
    const int headerHeight = grid->header()->frameGeometry().height();
    EXPECT_EQ(headerHeight + 60 - 1 + grid->getFramePosition().top(), rect.y);
    EXPECT_EQ(200 + grid->getFramePosition().left(), rect.x);
}

// A lobby whose table names carry icons (the seat and speed marks).
class CIconLobby : public CLobbyForm {
public:
    CIconLobby() : CLobbyForm(3) {}
    std::vector<CGridImageInfo> gridCellImages(CGrid*, int, const CStringUtf8&) override { return icons; }
    void gridAdjustCellImage(CGrid*, int row, const CStringUtf8& column, CGridImageInfo& image) override {
        adjusted.push_back(std::to_string(row) + ":" + column.c_str() + ":" + image.name.c_str());
    }
    std::vector<CGridImageInfo> icons;
    std::vector<std::string> adjusted;
};

TEST(Grid, CellImagesAreLaidOutByTheColumnsAlignmentAndShowTheirToolTips) {
    CIconLobby form;
    auto grid = std::make_unique<CGrid>(&form);
    CPosition position(0, 0, 480, 380, 0, 0);
    position.widthSet = position.heightSet = true;
    grid->create(&form, position, CFont(), CFont(), 0, 50);
    grid->addColumn(CStringUtf8("Table"), CStringUtf8("name"), 200, 0, 0, 0xFF000000u, false);
    grid->addColumn(CStringUtf8("Stakes"), CStringUtf8("stakes"), 120, 2, 2, 0xFF000000u, false);
    grid->m_spaceBetweenIcons = 2;
    for (const char* name : {"seat", "fast", "deep"}) {
        grid->addImage(CGridImageInfo{CStringUtf8(name), std::make_shared<CImage>(test::makeStrip(16, 16, 1)),
                                      CStringUtf8("catalogue tip")});
    }
    // "unknown" has no image: it takes no place but keeps its slot.
    form.icons = {CGridImageInfo{CStringUtf8("seat"), nullptr, CStringUtf8("<b>Nick</b>")},
                  CGridImageInfo{CStringUtf8("unknown"), nullptr, CStringUtf8()},
                  CGridImageInfo{CStringUtf8("fast"), nullptr, CStringUtf8()},
                  CGridImageInfo{CStringUtf8("deep"), nullptr, CStringUtf8()}};
    grid->applySortOrder();
    auto* delegate = dynamic_cast<QtCustomLabelForColumnItemDelegate*>(grid->tableView()->itemDelegate());
    ASSERT_NE(nullptr, delegate);

    const QModelIndex left = grid->model()->index(1, 0);
    const std::vector<CGridImageInfo> entries = delegate->cellImages(left);
    ASSERT_EQ(4u, entries.size());
    EXPECT_EQ(CStringUtf8("<b>Nick</b>"), entries[0].toolTip);  // the cell's own tip wins
    EXPECT_EQ(CStringUtf8("catalogue tip"), entries[2].toolTip);
    EXPECT_EQ(nullptr, entries[1].image);
    EXPECT_EQ("1:name:seat", form.adjusted.front());
    const QRect cell(100, 10, 200, 30);
    const std::vector<QRect> places = delegate->layoutCellImages(entries, cell, left);
    EXPECT_EQ((std::vector<QRect>{QRect(102, 16, 16, 16), QRect(), QRect(120, 16, 16, 16), QRect(138, 16, 16, 16)}),
              places);
    const std::vector<QRect> right = delegate->layoutCellImages(entries, cell, grid->model()->index(1, 1));
    EXPECT_EQ(299 - 2 - 1, right[0].right());
    EXPECT_EQ(right[0].left() - 18, right[2].left());
    EXPECT_EQ(right[2].left() - 18, right[3].left());

    // Painted where laid out.
    QTableView* view = grid->tableView();
    const QRect visual = view->visualRect(left);
    const QRect first = delegate->layoutCellImages(entries, visual, left)[0];
    const QImage shot = view->viewport()->grab().toImage();
    EXPECT_EQ(test::stripColour(0), shot.pixelColor(first.center()));

    // The image's tip, as plain text; an image without a tip falls back to the cell.
    QStyleOptionViewItem option;
    option.rect = visual;
    QHelpEvent onSeat(QEvent::ToolTip, first.center(), view->viewport()->mapToGlobal(first.center()));
    EXPECT_TRUE(delegate->helpEvent(&onSeat, view, option, left));
    EXPECT_TRUE(QToolTip::text().contains("&lt;b&gt;Nick&lt;/b&gt;")) << QToolTip::text().toStdString();
    QToolTip::hideText();
    form.icons[2].toolTip = CStringUtf8();
    grid->clearImages();
    grid->addImage(CGridImageInfo{CStringUtf8("fast"), std::make_shared<CImage>(test::makeStrip(16, 16, 1)),
                                  CStringUtf8()});
    const QRect fast = delegate->layoutCellImages(delegate->cellImages(left), visual, left)[2];
    QHelpEvent onFast(QEvent::ToolTip, fast.center(), view->viewport()->mapToGlobal(fast.center()));
    delegate->helpEvent(&onFast, view, option, left);
    EXPECT_FALSE(QToolTip::text().contains("Nick"));
}

TEST(Grid, HeaderClicksSortAwayFromTheResizeEdges) {
    CLobbyForm form(30);
    auto grid = makeGrid(form);
    grid->setSortColumn(CStringUtf8("stakes"), true);
    QHeaderView* header = grid->header();
    QWidget* viewport = header->viewport();
    const int y = header->height() / 2;
    auto click = [&](int x, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(viewport, button, Qt::NoModifier, QPoint(x, y));
    };
    struct Case {
        const char* what;
        int x;
        Qt::MouseButton button;
        const char* column;
        bool ascending;
    };
    // Sections: name 0..199, stakes 200..
    const Case cases[] = {
        {"middle of the sort section toggles", 260, Qt::LeftButton, "stakes", false},
        {"again toggles back", 260, Qt::LeftButton, "stakes", true},
        {"within 4 px of the left edge", 203, Qt::LeftButton, "stakes", true},
        {"within 4 px of the right edge of name", 196, Qt::LeftButton, "stakes", true},
        {"right button never sorts", 100, Qt::RightButton, "stakes", true},
        {"another section starts ascending", 100, Qt::LeftButton, "name", true},
        {"then toggles", 100, Qt::LeftButton, "name", false},
    };
    for (const Case& c : cases) {
        click(c.x, c.button);
        EXPECT_EQ(CStringUtf8(c.column), grid->getSortColumn()) << c.what;
        EXPECT_EQ(c.ascending, grid->isAscending()) << c.what;
    }
    // Pressed on one section and released over another: nothing.
    const CStringUtf8 before = grid->getSortColumn();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(100, y));
    auto* custom = qobject_cast<QtCustomHeaderView*>(header);
    ASSERT_NE(nullptr, custom);
    EXPECT_EQ(0, custom->pressedSection());
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(260, y));
    EXPECT_EQ(before, grid->getSortColumn());
    EXPECT_FALSE(grid->isAscending());
    EXPECT_EQ(-1, custom->pressedSection());
    EXPECT_EQ(nullptr, QWidget::mouseGrabber());
}

// A picture of stacked solid bands, one per colour, each `height` high.
CImage bands(int width, int height, std::initializer_list<QColor> colours) {
    QImage image(width, height * static_cast<int>(colours.size()), QImage::Format_ARGB32);
    int row = 0;
    for (const QColor& colour : colours) {
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) image.setPixelColor(x, row * height + y, colour);
        }
        ++row;
    }
    CImage picture;
    picture.setPixmap(QPixmap::fromImage(image));
    return picture;
}

TEST(Grid, SkinnedHeaderPaintsFacesIndicatorAndSeparators) {
    CLobbyForm form(5);
    auto grid = makeGrid(form);
    grid->m_headerBackgroundImage = bands(20, 20, {Qt::gray});
    grid->m_headerFaceImages.loadImage(bands(20, 20, {Qt::red, Qt::green}), 1, 2);
    grid->m_sortIndicatorImages.loadImage(bands(8, 16, {Qt::magenta, Qt::yellow}), 1, 2);
    grid->m_sectionSeparatorImages.loadImage(bands(1, 10, {Qt::blue}), 1, 1);
    grid->setSortColumn(CStringUtf8("stakes"), true);
    QHeaderView* header = grid->header();
    const QImage shot = header->grab().toImage();
    const int y = header->height() / 2;
    EXPECT_EQ(QColor(Qt::gray), shot.pixelColor(100, 1));
    // A 1-pixel separator just left of the right edge of every section but the last.
    const int edge = header->sectionPosition(0) + header->sectionSize(0) - 1;
    EXPECT_EQ(QColor(Qt::blue), shot.pixelColor(edge - 1, y));
    const int lastEdge = header->sectionPosition(1) + header->sectionSize(1) - 1;
    EXPECT_NE(QColor(Qt::blue), shot.pixelColor(lastEdge - 1, y));
    // The ascending indicator in the sort section only.
    auto has = [&](const QImage& image, QColor colour, int from, int to) {
        for (int x = from; x < to; ++x) {
            if (image.pixelColor(x, y) == colour) return true;
        }
        return false;
    };
    EXPECT_TRUE(has(shot, Qt::magenta, header->sectionPosition(1), lastEdge));
    EXPECT_FALSE(has(shot, Qt::magenta, 0, edge));
    grid->setSortColumn(CStringUtf8("stakes"), false);
    header->setSortIndicator(1, Qt::DescendingOrder);
    EXPECT_TRUE(has(header->grab().toImage(), Qt::yellow, header->sectionPosition(1), lastEdge));
    // The pressed face while the button is down, the hovered one under the mouse.
    QTest::mousePress(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, y));
    EXPECT_EQ(QColor(Qt::red), header->grab().toImage().pixelColor(100, 1));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, y));
    QTest::mouseMove(header->viewport(), QPoint(100, y));
    QMouseEvent move(QEvent::MouseMove, QPointF(100, y), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(header->viewport(), &move);
    EXPECT_EQ(QColor(Qt::green), header->grab().toImage().pixelColor(100, 1));
    // Without the sort indicator the faces are not used.
    header->setSortIndicatorShown(false);
    EXPECT_EQ(QColor(Qt::gray), header->grab().toImage().pixelColor(100, 1));
}

TEST(Grid, HeaderTextPaddingWritesTheSectionRuleWithTheImagesMiddleColour) {
    CLobbyForm form(1);
    auto grid = makeGrid(form);
    QHeaderView* header = grid->header();
    const QString name = header->objectName();
    EXPECT_TRUE(name.startsWith("TVL"));
    grid->setHeaderTextPadding(-1);
    EXPECT_TRUE(header->styleSheet().isEmpty());
    grid->m_headerBackgroundImage = bands(4, 2, {QColor(0x11, 0x22, 0x33), QColor(0xFF, 0x00, 0xFF, 0x80)});
    grid->setHeaderTextPadding(5);
    EXPECT_EQ(QString("*#%1::section { border: default;padding-left: 5px;padding-right: 5px; }"
                      "*#%1 { background: #80FF00FF; }")
                  .arg(name)
                  .toStdString(),
              header->styleSheet().toStdString());
}

TEST(Grid, HeaderGradientReplacesTheSectionStyleOnlyWithColourStops) {
    CLobbyForm form(1);
    auto grid = makeGrid(form);
    QHeaderView* header = grid->header();
    const QString before = header->styleSheet();
    auto* gradient = new CLinearGradient(CPoint(0, 0), CPoint(0, 1));
    grid->setHeaderGradient(gradient);
    EXPECT_FALSE(grid->applyHeaderGradient());  // no stops yet
    EXPECT_EQ(before, header->styleSheet());
    gradient->setColorAt(0xFF0000FFu, 0.0);
    gradient->setColorAt(0xFFFF0000u, 1.0);
    for (bool separator : {true, false}) {
        grid->m_sectionSeparator = separator;
        ASSERT_TRUE(grid->applyHeaderGradient());
        const QString style = header->styleSheet();
        EXPECT_TRUE(style.startsWith(QString("*#%1::section { background-color: %2;border: none;")
                                         .arg(header->objectName(), Poker::common::toQString(gradient->toStyleSheet()))))
            << style.toStdString();
        EXPECT_EQ(separator, style.contains("border-left: 1px solid #b9b9b9;")) << style.toStdString();
        EXPECT_TRUE(style.endsWith("padding-left: 5px;padding-right: 5px; }")) << style.toStdString();
    }
    grid->setHeaderVisible(false);
    EXPECT_TRUE(header->isHidden());
    EXPECT_EQ(QHeaderView::Fixed, header->sectionResizeMode(0));
    grid->setHeaderVisible(true);
    EXPECT_FALSE(header->isHidden());
    EXPECT_EQ(QHeaderView::Interactive, header->sectionResizeMode(0));
}

}  // namespace
}  // namespace scl
}  // namespace Poker
