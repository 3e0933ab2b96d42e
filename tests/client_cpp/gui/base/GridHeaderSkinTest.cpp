// The grid header's skin: pictures, gradient, section separator and padding
// as the grid loader reads them, and the header as it is drawn from them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <memory>
#include <string>

#include "SkinTestUtil.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "scl/base/sclgradient.h"
#include "scl/base/sclimagematrix.h"
#include "scl/ui/widgets/sclgrid.h"
#include "scl/ui/widgets/sclwidgetwindow.h"

using tvl::base::CStringUtf8;
using namespace Poker::gui;
using namespace Poker::scl;
using skintest::pngBytes;

namespace {

struct CSortedNoRows : IGridEvents {
    int gridRowCount(CGrid*) override { return 0; }
    CStringUtf8 gridRowColData(CGrid*, int, const CStringUtf8&) override { return CStringUtf8(); }
    bool gridSortEnabled(CGrid*) override { return true; }
};

// A PNG of horizontal bands of equal height, top to bottom.
QByteArray bandsPng(int width, int bandHeight, std::initializer_list<QColor> bands) {
    QImage image(width, bandHeight * static_cast<int>(bands.size()), QImage::Format_ARGB32);
    QPainter painter(&image);
    int y = 0;
    for (const QColor& colour : bands) {
        painter.fillRect(0, y, width, bandHeight, colour);
        y += bandHeight;
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

const char kHeaders[] = R"(<res>
  <lobby>
    <full><pos w='300' h='200'/>
      <header><font size='9' color='#000000'/>
        <item-sep-img cols='1' rows='1'><img src='sep.png'/></item-sep-img>
        <item-sort-img cols='1' rows='2'><img src='sort.png'/></item-sort-img>
        <face-img cols='1' rows='2'><img src='faces.png'/></face-img>
        <bkgnd-img src='back.png'/>
      </header>
      <col id='a' title='A' width='100'/><col id='b' title='B' width='100'/>
      <settings header-height='24'/>
    </full>
    <wide><pos w='300' h='200'/>
      <header>
        <item-sep-img cols='1' rows='1'><img src='widesep.png'/></item-sep-img>
        <item-sort-img cols='1' rows='2'><img src='sort.png'/></item-sort-img>
        <face-img cols='1' rows='2'><img src='faces.png'/></face-img>
        <bkgnd-img src='back.png'/>
      </header>
      <col id='a' width='100'/><col id='b' width='100'/><col id='c' width='50'/>
      <settings header-height='24'/>
    </wide>
    <graded><pos w='300' h='200'/>
      <header><gradient><stops><stop position='0' color='#FFFFFF'/><stop position='1' color='#000000'/></stops></gradient>
        <section-separator enabled='false'/></header>
      <col id='a'/>
      <settings header-text-padding='7'/>
    </graded>
    <radial><pos w='300' h='200'/>
      <header><gradient type='radial'><stops><stop position='0' color='#FFFFFF'/></stops></gradient></header>
      <col id='a'/>
    </radial>
    <bare><pos w='300' h='200'/>
      <header><gradient/><section-separator/></header>
      <col id='a'/>
      <settings header-text-padding='-1'/>
    </bare>
    <nohead><pos w='300' h='200'/><col id='a'/></nohead>
    <sep1><header><section-separator enabled='TRUE'/></header></sep1>
    <sep2><header><section-separator enabled='true'/></header></sep2>
    <scaled><pos w='300' h='200'/><resize y='K' h='K'/><col id='a'/>
      <settings header-text-padding='6' cell-text-padding='-1'/></scaled>
  </lobby>
</res>)";

class GridHeaderSkinTest : public ::testing::Test {
protected:
    GridHeaderSkinTest() {
        m_tree.write("skins/client/base/back.png", pngBytes(20, 24, QColor(0, 0, 255)));
        m_tree.write("skins/client/base/faces.png", bandsPng(20, 24, {QColor(255, 0, 0), QColor(255, 255, 0)}));
        m_tree.write("skins/client/base/sort.png", bandsPng(8, 16, {QColor(0, 255, 0), QColor(255, 0, 255)}));
        m_tree.write("skins/client/base/sep.png", pngBytes(1, 20, QColor(0, 0, 0)));
        // Left half black, right half white.
        QImage wide(6, 20, QImage::Format_ARGB32);
        wide.fill(Qt::white);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 3; ++x) wide.setPixelColor(x, y, Qt::black);
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        wide.save(&buffer, "PNG");
        m_tree.write("skins/client/base/widesep.png", bytes);
        m_tree.loadBaseSkin(kHeaders, m_provider, m_loader);
        m_page.resize(320, 220);
    }

    // Loads the grid on the page, shows it and draws its header.
    QImage drawnHeader(CGrid& grid, const char* node) {
        m_loader.loadGrid(&m_pageWindow, 3, CStringUtf8("/lobby/") + node, 0, grid);
        m_page.show();
        QApplication::processEvents();
        return grabHeader(grid);
    }
    static QImage grabHeader(CGrid& grid) {
        QApplication::processEvents();
        return grid.header()->grab().toImage();
    }
    static std::string styleOf(CGrid& grid) { return grid.header()->styleSheet().toStdString(); }

    skintest::CContentTree m_tree;
    CResFSDataProvider m_provider;
    CResLoader m_loader{&m_provider, nullptr};
    CSortedNoRows m_events;
    QWidget m_page;
    CWidgetWindow m_pageWindow{&m_page, false};
};

::testing::AssertionResult hasColour(const QImage& image, int x, int y, QColor expected) {
    const QColor actual = image.pixelColor(x, y);
    if (actual.rgb() == expected.rgb()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << actual.name().toStdString()
                                         << ", expected " << expected.name().toStdString();
}

}  // namespace

TEST_F(GridHeaderSkinTest, HeaderPicturesAreReadBeforeTheWindowIsStyled) {
    CGrid grid(&m_events);
    m_loader.loadGrid(&m_pageWindow, 3, "/lobby/full", 0, grid);
    EXPECT_EQ(grid.m_sectionSeparatorImages.rows(), 1);
    EXPECT_EQ(grid.m_sectionSeparatorImages.imageAt(0, 0).size(), CSize(1, 20));
    EXPECT_EQ(grid.m_sortIndicatorImages.rows(), 2);
    EXPECT_EQ(grid.m_sortIndicatorImages.imageAt(0, 1).size(), CSize(8, 16));
    EXPECT_EQ(grid.m_headerFaceImages.rows(), 2);
    EXPECT_EQ(grid.m_headerBackgroundImage.size(), CSize(20, 24));
    EXPECT_EQ(grid.getHeaderGradient(), nullptr);
    EXPECT_TRUE(grid.hasSectionSeparator());
    // The header's style has the middle colour of its background picture.
    EXPECT_NE(styleOf(grid).find("background: #FF0000FF;"), std::string::npos) << styleOf(grid);
}

TEST_F(GridHeaderSkinTest, GradientSeparatorAndPaddingStyleTheSections) {
    CGrid grid(&m_events);
    m_loader.loadGrid(&m_pageWindow, 3, "/lobby/graded", 0, grid);
    ASSERT_NE(grid.getHeaderGradient(), nullptr);
    EXPECT_FALSE(grid.hasSectionSeparator());
    EXPECT_EQ(grid.getHeaderTextPadding(), 7);
    const std::string style = styleOf(grid);
    EXPECT_NE(style.find("::section { background-color: qlineargradient("), std::string::npos) << style;
    EXPECT_EQ(style.find("border-left"), std::string::npos) << style;
    EXPECT_NE(style.find("padding-left: 7px;padding-right: 7px; }"), std::string::npos) << style;

    // A radial gradient builds nothing and drops the earlier one; the header
    // goes back to its padding style.
    m_loader.loadGrid(&m_pageWindow, 3, "/lobby/radial", 0, grid);
    EXPECT_EQ(grid.getHeaderGradient(), nullptr);
    EXPECT_TRUE(grid.hasSectionSeparator());
    EXPECT_EQ(styleOf(grid).find("qlineargradient"), std::string::npos) << styleOf(grid);
    EXPECT_NE(styleOf(grid).find("::section { border: default;padding-left: 7px;"), std::string::npos) << styleOf(grid);

    // A gradient without stops is handed over but not applied; padding -1
    // leaves the header without a style.
    m_loader.loadGrid(&m_pageWindow, 3, "/lobby/bare", 0, grid);
    ASSERT_NE(grid.getHeaderGradient(), nullptr);
    EXPECT_TRUE(grid.getHeaderGradient()->isEmpty());
    EXPECT_EQ(grid.getHeaderTextPadding(), -1);
    EXPECT_EQ(styleOf(grid), "");
}

TEST_F(GridHeaderSkinTest, SectionSeparatorSwitch) {
    struct CCase {
        const char* node;
        bool before;
        bool after;
    };
    // Only a present "enabled" other than exactly "true" turns it off; a
    // grid without a header keeps what it had.
    const CCase cases[] = {
        {"graded", true, false}, {"bare", false, true}, {"sep1", true, false},
        {"sep2", false, true},   {"nohead", false, false},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.node);
        CGrid grid(&m_events);
        grid.setSectionSeparator(c.before);
        m_loader.loadGrid(&m_pageWindow, 3, CStringUtf8("/lobby/") + c.node, 0, grid);
        EXPECT_EQ(grid.hasSectionSeparator(), c.after);
    }
}

TEST_F(GridHeaderSkinTest, PaddingsScaleWithTheSettingsRuleButNoneStaysNone) {
    m_loader.setWindowSizes(CSize(300, 200), CSize(600, 400));
    CGrid grid(&m_events);
    m_loader.loadGrid(&m_pageWindow, 3, "/lobby/scaled", 0, grid);
    EXPECT_EQ(grid.getHeaderTextPadding(), 12);
    EXPECT_EQ(grid.getCellTextPadding(), -1);
    m_loader.clearWindowSizes();
}

TEST_F(GridHeaderSkinTest, HeaderDrawsFacesSortIndicatorAndSeparators) {
    CGrid grid(&m_events);
    QImage header = drawnHeader(grid, "full");
    ASSERT_EQ(header.height(), 24);
    // Without a sort indicator every section shows the background picture,
    // and a one-pixel separator stands just left of the right edge of every
    // section but the last.
    EXPECT_TRUE(hasColour(header, 2, 1, QColor(0, 0, 255)));
    EXPECT_TRUE(hasColour(header, 98, 12, QColor(0, 0, 0)));
    EXPECT_TRUE(hasColour(header, 97, 12, QColor(0, 0, 255)));
    EXPECT_TRUE(hasColour(header, 99, 12, QColor(0, 0, 255)));
    EXPECT_TRUE(hasColour(header, 102, 1, QColor(0, 0, 255)));
    EXPECT_TRUE(hasColour(header, header.width() - 2, 12, QColor(0, 0, 255)));

    // Sorted by the first column: its ascending picture follows the title.
    grid.setSortColumn(CStringUtf8("a"), true);
    header = grabHeader(grid);
    const QFontMetrics metrics(grid.header()->font());
    const int w = metrics.horizontalAdvance(QStringLiteral("A")) + metrics.horizontalAdvance(QLatin1Char(' '));
    const int indicatorX = 5 + w + 8;
    EXPECT_TRUE(hasColour(header, indicatorX + 4, 12, QColor(0, 255, 0)));
    EXPECT_TRUE(hasColour(header, indicatorX + 4, 3, QColor(0, 0, 255)));  // 16 high, centred in 24

    // The pointer over the second section shows its hover face.
    QMouseEvent move(QEvent::MouseMove, QPointF(150, 12), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid.header()->viewport(), &move);
    header = grabHeader(grid);
    EXPECT_TRUE(hasColour(header, 102, 1, QColor(255, 255, 0)));
    EXPECT_TRUE(hasColour(header, 2, 1, QColor(0, 0, 255)));

    // A click in the middle of the sorted section turns it descending.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 12), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid.header()->viewport(), &press);
    header = grabHeader(grid);
    EXPECT_TRUE(hasColour(header, 2, 1, QColor(255, 0, 0)));  // the pressed face
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(50, 12), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid.header()->viewport(), &release);
    header = grabHeader(grid);
    EXPECT_FALSE(grid.isAscending());
    EXPECT_TRUE(hasColour(header, indicatorX + 4, 12, QColor(255, 0, 255)));
    EXPECT_TRUE(hasColour(header, 2, 1, QColor(0, 0, 255)));
}

TEST_F(GridHeaderSkinTest, WideSeparatorIsSplitBetweenNeighbours) {
    CGrid grid(&m_events);
    const QImage header = drawnHeader(grid, "wide");
    // Six pixels: the left half (less one column) ends the left section, the
    // right half starts the right one; the outer edges get nothing.
    for (int section : {0, 1}) {
        SCOPED_TRACE(section);
        const int right = section * 100 + 99;
        EXPECT_TRUE(hasColour(header, right - 3, 12, QColor(0, 0, 0)));
        EXPECT_TRUE(hasColour(header, right - 1, 12, QColor(0, 0, 0)));
        EXPECT_TRUE(hasColour(header, right + 1, 12, QColor(255, 255, 255)));
        EXPECT_TRUE(hasColour(header, right + 4, 12, QColor(255, 255, 255)));
        EXPECT_TRUE(hasColour(header, right + 5, 12, QColor(0, 0, 255)));
    }
    EXPECT_TRUE(hasColour(header, 0, 12, QColor(0, 0, 255)));
    EXPECT_TRUE(hasColour(header, header.width() - 1, 12, QColor(0, 0, 255)));
}
