// Touch-list templates from the layout: cells, header cells and data items.

#include <gtest/gtest.h>

#include "SkinTestUtil.h"
#include "common/config/StringBundle.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "scl/base/sclfont.h"
#include "scl/base/sclimagematrix.h"
#include "scl/ui/itouchedlistview.h"
#include "scl/ui/widgets/sclwidgetcontrol.h"

using tvl::base::CStringUtf8;
using namespace Poker::gui;
using namespace Poker::scl;
using skintest::pngBytes;
using skintest::str;

namespace {

struct CListEvents : ITouchedListViewEvents {
    int listViewCellCount(ITouchedListView*) override { return 0; }
};

class CTestList : public CWidgetControl, public ITouchedListView {
public:
    explicit CTestList(ITouchedListViewEvents* events) : ITouchedListView(events) {}
};

const char kLists[] = R"(<res>
  <lst><pos w='300' h='400'/><font size='11'/><resize w='K'/>
    <cell id='menu'><pos w='300' h='40'/><sel-text color='#FFFFFF'/>
      <bg><imgm cols='1' rows='2'><img src='bg.png'/></imgm><normal color='#F4F4F4'/><selected color='#00FF00'/></bg>
      <left><text text='menu.title' capitalize='true'><pos x='40' y='4' w='200' h='18'/></text></left>
      <control-center x='250' y='20' w='10' h='10' align='center' valign='middle'/>
    </cell>
    <cell id='sel'><bg><normal color='#000000'/></bg>
      <items><item id='a'/><item id='b'><font size='7'/></item></items></cell>
    <header-cell><bg/><text><pos x='1' y='1' w='10' h='10'/></text></header-cell>
  </lst>
  <bad><cell id='x'/></bad>
</res>)";

}  // namespace

TEST(ListViewLoaderTest, CellTemplatesAndDataItems) {
    skintest::CContentTree tree;
    tree.write("skins/client/base/bg.png", pngBytes(300, 100));
    CResFSDataProvider provider;
    CResLoader loader(&provider, nullptr);
    tree.loadBaseSkin(kLists, provider, loader);
    Poker::CStringsBundle::instance().withBundle([](Poker::CStringBundle& b) { b.setString("menu.title", "Main menu"); });

    CListEvents events;
    CTestList list(&events);
    CPosition position;
    CFont font;
    loader.loadListViewDescriptions(nullptr, "/lst", list, position, font);
    ASSERT_EQ(list.m_cellDesc.size(), 2u);
    const CListCellDesc& menu = list.m_cellDesc[0];
    EXPECT_EQ(str(menu.m_name), "menu");           // the first named cell names the default
    EXPECT_EQ(menu.m_size, CSize(300, 50));         // one image of the 1 x 2 matrix, not the pos
    EXPECT_EQ(menu.m_bgColorSelected, 0xFF00FF00u);
    EXPECT_EQ(menu.m_controlCenter, CPoint(245, 15));
    EXPECT_EQ(menu.m_resize.m_widthMode, 2u);       // the list's own rule
    EXPECT_EQ(menu.m_dataItems.size(), 6u);         // leftText replaced, the five other defaults kept
    const CListCellDataItemDesc* title = menu.findDataItem("leftText");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(str(title->m_text), "Main menu");
    EXPECT_TRUE(title->m_capitalize);
    EXPECT_DOUBLE_EQ(title->m_font.getSize(), 11.0);  // no font of its own: the list font

    const CListCellDesc& sel = list.m_cellDesc[1];
    EXPECT_EQ(str(sel.m_name), "sel");
    EXPECT_EQ(sel.m_size, CSize(300, 50));          // copied from "menu" as loaded so far
    EXPECT_EQ(sel.m_bgColor, 0xFF000000u);
    ASSERT_EQ(sel.m_dataItems.size(), 2u);          // items replace the data items
    EXPECT_EQ(str(sel.m_dataItems[1].m_name), "b");
    EXPECT_DOUBLE_EQ(sel.m_dataItems[1].m_font.getSize(), 7.0);

    const CListHeaderCellDesc& header = list.m_headerCellDesc[0];
    EXPECT_EQ(header.m_size, CSize(300, 50));       // no pos, no picture: the default cell's size
    EXPECT_EQ(header.m_bgColor, menu.m_bgColor);
    EXPECT_NE(header.findDataItem("text"), nullptr);

    CTestList broken(&events);
    EXPECT_THROW(loader.loadListViewDescriptions(nullptr, "/bad", broken, position, font), tvl::base::xml::EElementNotFound);
    Poker::CStringsBundle::instance().withBundle([](Poker::CStringBundle& b) { b.removeString("menu.title"); });
}
