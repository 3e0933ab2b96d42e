// Touch-list templates from the layout: cells, header cells and data items.

#include <gtest/gtest.h>

#include "SkinTestUtil.h"
#include "common/config/StringBundle.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "scl/base/sclfont.h"
#include "scl/base/sclimagematrix.h"
#include "scl/ui/itouchedlistview.h"
#include "scl/ui/iwindow.h"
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
  <shown><pos x='5' y='6' w='200' h='120'/><font size='13'/>
    <cell id='row'><pos w='200' h='30'/><bg><normal color='#404040'/></bg></cell></shown>
  <hidden visible='false' tabStop='false'><pos w='50' h='60'/></hidden>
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

TEST(ListViewLoaderTest, LoadedListIsCreatedAndShownAsTheNodeSays) {
    skintest::CContentTree tree;
    tree.write("skins/client/base/bg.png", pngBytes(300, 100));
    CResFSDataProvider provider;
    CResLoader loader(&provider, nullptr);
    tree.loadBaseSkin(kLists, provider, loader);
    CListEvents events;

    struct Case {
        const char* path;
        std::uint32_t flags;
        bool visible;
        bool tabStop;
        CPosition position;
    } cases[] = {
        {"/shown", 0, true, true, CPosition(5, 6, 200, 120)},
        {"/shown", 0x40, false, true, CPosition(5, 6, 200, 120)},  // the caller keeps it hidden
        {"/hidden", 0, false, false, CPosition(0, 0, 50, 60)},     // visible and tabStop "false"
    };
    for (const auto& c : cases) {
        ITouchedListView* list = ITouchedListView::createInstance(WindowingSubsystem::wsWidgets, &events, false);
        ASSERT_NE(list, nullptr);
        std::unique_ptr<ITouchedListView> owner(list);
        loader.loadListView(nullptr, 42, c.path, c.flags, list);
        IWindow& window = WIN(*list);
        ASSERT_TRUE(list->hasNativeList()) << c.path;
        EXPECT_EQ(window.getCtrlId(), 42) << c.path;
        EXPECT_EQ(window.isVisible(), c.visible) << c.path << " " << c.flags;
        EXPECT_EQ(window.isTabStop(), c.tabStop) << c.path;
        const CPosition& at = CTRL(list)->m_position;
        EXPECT_EQ(CPosition(at.x, at.y, at.width, at.height), c.position) << c.path;
    }

    // The descriptions are loaded before the list exists and survive its creation.
    std::unique_ptr<ITouchedListView> list(ITouchedListView::createInstance(WindowingSubsystem::wsWidgets, &events, false));
    loader.loadListView(nullptr, 1, "/shown", 0, *list);
    ASSERT_TRUE(list->hasCellDesc("row"));
    EXPECT_EQ(list->cellDesc(CStringUtf8("row")).m_size, CSize(200, 30));
    EXPECT_EQ(list->cellDesc(CStringUtf8("row")).m_bgColor, 0xFF404040u);
    EXPECT_DOUBLE_EQ(WIN(*list).getFont().getSize(), 13.0);

    std::unique_ptr<ITouchedListView> missing(ITouchedListView::createInstance(WindowingSubsystem::wsWidgets, &events, false));
    EXPECT_THROW(loader.loadListView(nullptr, 1, "/none", 0, *missing), tvl::base::xml::EElementNotFound);
    EXPECT_FALSE(missing->hasNativeList());
}
