// The grid and list box loaders over the widget back end.

#include <gtest/gtest.h>

#include <memory>

#include "SkinTestUtil.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "gui/base/guiskinls.h"
#include "scl/base/sclimagematrix.h"
#include "scl/ui/icontrol.h"
#include "scl/ui/widgets/sclcalendar.h"
#include "scl/ui/widgets/sclgrid.h"
#include "scl/ui/widgets/scllistbox.h"
#include "scl/ui/widgets/sclstatusbar.h"

using tvl::base::CStringUtf8;
using namespace Poker::gui;
using namespace Poker::scl;
using skintest::pngBytes;
using skintest::str;

namespace {

struct CGridNoData : IGridEvents, IListBoxEvents, ICalendarEvents {
    void calendarPageChanged(CCalendar*, int, int) override {}
    void calendarSelectionChanged(CCalendar*, const CStringUtf8&) override {}
    void calendarClicked(CCalendar*) override {}
    int gridRowCount(CGrid*) override { return 0; }
    CStringUtf8 gridRowColData(CGrid*, int, const CStringUtf8&) override { return CStringUtf8(); }
};

class CGridTexts : public CSkinLS {
public:
    Poker::CStringsBundle& getTextTable() const override { return m_table; }
    mutable Poker::CStringsBundle m_table;
};

const char kGrids[] = R"(<res>
  <lobby><font size='9' color='#102030' bold='true'/>
    <grid tabStop='false'>
      <pos x='0' y='0' w='300' h='200'/>
      <col/>
      <col id='name'/>
      <col id='stakes' title='Stakes' width='80' align='right' textColor='#FF0000' bold='false'><bkgnd-img src='cell.png'/></col>
      <col id='a'><bkgnd-img src='cell.png'/></col>
      <col id='b'><bkgnd-img src='cell.png'/></col>
      <col id='c'><bkgnd-img/></col>
      <item/>
      <settings row-height='22' header-height='0' cell-text-padding='3' draw-focus='false'/>
      <icons space-between-icons='4'><icon id='lock' src='cell.png'/><icon id='gone' src='none.png'/></icons>
    </grid>
    <list><pos w='100' h='100'/><item-background cols='1' rows='2'><img src='cell.png'/></item-background>
      <item-font size='12'/></list>
    <bar><pos w='300' h='20'/><colors top-gradient-color='#FFFFFF'/>
      <img name='net' src='cell.png'/><img src='cell.png'/><img name='lost' src='none.png'/>
      <panel name='status' statictext='Connected'/><panel statictext='orphan'/><panel name='clock'/></bar>
    <cal1><pos w='200' h='150'/><caption height='0' color='#00FF00'/></cal1>
    <cal2><pos w='200' h='150'/><resize h='K'/><caption height='20'/></cal2>
    <bar2><pos w='300' h='20'/><panel statictext='x'/></bar2>
  </lobby>
</res>)";

class GridLoaderTest : public ::testing::Test {
protected:
    GridLoaderTest() {
        m_tree.write("skins/client/base/cell.png", pngBytes(20, 20));
        m_tree.loadBaseSkin(kGrids, m_provider, m_loader);
    }
    skintest::CContentTree m_tree;
    CResFSDataProvider m_provider;
    CResLoader m_loader{&m_provider, nullptr};
    CGridNoData m_events;
};

}  // namespace

TEST_F(GridLoaderTest, ColumnsSharedImagesAndSettings) {
    CGrid grid(&m_events);
    grid.setOddRowColor(5);
    m_loader.loadGrid(nullptr, 20, "/lobby/grid", 0x40, grid);
    const auto& columns = grid.columns();
    ASSERT_EQ(columns.size(), 6u);
    EXPECT_EQ(str(columns[0].name), "n/a");
    EXPECT_EQ(str(columns[0].title), "");
    EXPECT_EQ(columns[0].width, 50);
    EXPECT_EQ(columns[0].textColor, 0xFF302010u);  // the grid font's colour and bold flag
    EXPECT_TRUE(columns[0].bold);
    EXPECT_EQ(str(columns[1].title), "name");     // an id alone is also the title
    EXPECT_EQ(columns[2].alignment, 2);
    EXPECT_FALSE(columns[2].bold);
    EXPECT_EQ(grid.getColumnBackgroundImage(2), grid.getColumnBackgroundImage(4));  // one shared picture
    EXPECT_NE(grid.getColumnBackgroundImage(5), grid.getColumnBackgroundImage(2));
    EXPECT_FALSE(grid.m_oddRowColorSet);  // an empty item element turns the fills off
    EXPECT_FALSE(grid.m_drawFocus);
    EXPECT_EQ(grid.getCellTextPadding(), 3);
    EXPECT_EQ(grid.m_spaceBetweenIcons, 4);
    EXPECT_EQ(grid.findImage("lock").image != nullptr, true);
    EXPECT_EQ(grid.findImage("gone").image, nullptr);
    EXPECT_NE(CTRL(&grid)->m_flags & 0x800u, 0u);
    EXPECT_FALSE(grid.isVisible());

    CGridTexts texts;
    texts.m_table.withBundle([](Poker::CStringBundle& b) { b.setString("grid.col.stakes", "Blinds"); });
    texts.translateGridColumns("grid.col.", grid);
    EXPECT_EQ(str(grid.getColumnTitle("stakes")), "Blinds");
    EXPECT_EQ(str(grid.getColumnTitle("name")), "name");
}

TEST_F(GridLoaderTest, ListBoxItemImagesOnlyWithTheStyleBit) {
    CListBox list(&m_events);
    m_loader.loadListBox(nullptr, 21, "/lobby/list", 0, &list);
    EXPECT_TRUE(list.m_itemImages.isEmpty());
    m_loader.loadListBox(nullptr, 21, "/lobby/list", 0x200, &list);
    EXPECT_EQ(list.m_itemImages.rows(), 2);
    EXPECT_DOUBLE_EQ(list.m_itemFont.getSize(), 12.0);
    EXPECT_DOUBLE_EQ(list.m_selectedItemFont.getSize(), 10.0);  // no selected-item-font anywhere: the default font
    m_loader.loadListBox(nullptr, 21, "/lobby/list", 0, &list);
    EXPECT_TRUE(list.m_itemImages.isEmpty());  // cleared even without the bit
}

TEST_F(GridLoaderTest, StatusBarPanesAndImages) {
    CStatusBar bar;
    m_loader.loadStatusBar(nullptr, 22, "/lobby/bar", 0, bar);
    EXPECT_EQ(bar.getPaneNames(), (std::vector<CStringUtf8>{"status", "clock"}));
    ASSERT_NE(bar.pane("status"), nullptr);
    EXPECT_NE(str(CStatusBar::getPaneDisplayText(*bar.pane("status"))).find("Connected"), std::string::npos);
    m_loader.loadStatusBar(nullptr, 22, "/lobby/bar2", 0, bar);  // no named panel: the panes stay
    EXPECT_EQ(bar.getPaneNames(), (std::vector<CStringUtf8>{"status", "clock"}));
}

TEST_F(GridLoaderTest, CalendarCaptionHeight) {
    CCalendar calendar(&m_events);
    m_loader.loadCalendar(nullptr, 23, "/lobby/cal1", 0, calendar);
    EXPECT_EQ(calendar.navigationBarHeight(), 0);  // 0 hides the navigation bar
    m_loader.setWindowSizes({100, 100}, {100, 150});
    m_loader.loadCalendar(nullptr, 23, "/lobby/cal2", 0, calendar);
    EXPECT_EQ(calendar.navigationBarHeight(), 30);  // scaled with the calendar's own rule
}
