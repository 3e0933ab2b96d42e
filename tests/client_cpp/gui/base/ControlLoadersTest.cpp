// The loaders of buttons, check boxes, statics and hyperlinks over the
// widget back end's controls.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QWidget>
#include <QImage>

#include <memory>

#include "SkinTestUtil.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "scl/base/sclimagematrix.h"
#include "scl/ui/ibanner.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/icheckbox.h"
#include "scl/ui/icombobox.h"
#include "scl/ui/icontrol.h"
#include "scl/ui/idatetimepicker.h"
#include "scl/ui/iedit.h"
#include "scl/ui/ihyperlink.h"
#include "scl/ui/iprogressbar.h"
#include "scl/ui/irichedit.h"
#include "scl/ui/istatic.h"
#include "scl/ui/iswipeview.h"
#include "scl/ui/widgets/scldatetimepicker.h"
#include "scl/ui/widgets/sclwidgetcontrol.h"
#include "scl/ui/itrackbar.h"
#include "scl/ui/iwindow.h"
#include "scl/ui/sclgraphicstext.h"
#include "support/ExceptionText.h"

using tvl::base::CStringUtf8;
using namespace Poker::gui;
using namespace Poker::scl;
using skintest::pngBytes;
using skintest::str;

namespace {

struct CNoEvents : IButtonEvents, ICheckBoxEvents, IHyperLinkEvents, ITrackBarEvents, IEditEvents, IComboBoxEvents,
                   IRichEditEvents, IDateTimePickerEvents {
    void buttonClicked(IButton*) override {}
    void checkBoxClicked(ICheckBox*) override {}
    void trackBarChanged(ITrackBar*, std::int32_t) override {}
};

// A web view without a browser engine: the loader's work is what is checked.
class CPagelessBanner : public CWidgetControl, public IBanner {
public:
    CPagelessBanner() : CWidgetControl(new QWidget, true) {}
    void loadHtml(const CStringUtf8&, const CStringUtf8&) override {}
    CStringUtf8 runJavaScript(const CStringUtf8&, bool) override { return CStringUtf8(); }
    void loadUrl(const CStringUtf8& url) override { m_loaded.push_back(str(url)); }
    void grabPage(CImage&) override {}
    void baseShowWindowImmediately(bool visible) override { m_visible = visible; }
    std::vector<std::string> m_loaded;
    bool m_visible = true;
};

// A page view without pages: the loader fills its pictures.
class CPagelessSwipeView : public CWidgetControl, public ISwipeView {
public:
    CPagelessSwipeView() : CWidgetControl(new QWidget, true) {}
    int getCount() const override { return 0; }
    int getCurrentIndex() const override { return -1; }
    IWindow* getCurrentItem() const override { return nullptr; }
    std::vector<IWindow*> getItems() const override { return {}; }
    void addItem(IWindow*) override {}
    void decrementCurrentIndex() override {}
    void incrementCurrentIndex() override {}
    void insertItem(int, IWindow*) override {}
    IWindow* itemAt(int) const override { return nullptr; }
    using ISwipeView::takeItem;
    IWindow* takeItem(int) override { return nullptr; }
    void setCurrentIndex(int) override {}
};

const char kControlsLayout[] = R"(<res>
  <calendar-style-sheet>QCalendarWidget { background: white; }</calendar-style-sheet>
  <dlg>
    <b2><pos x='1' y='2' w='100' h='28'/><img src='strip.png'/></b2>
    <b3><pos w='100' h='28'/><img src='strip.png' hasHot='true'/></b3>
    <b4><pos w='100' h='28'/><img src='strip.png' hasHot='true' hasDisabled='true'/></b4>
    <bcaps><pos w='100' h='28'/><img src='strip.png' hasHot='TRUE'/></bcaps>
    <bnoimg tabStop='False'><pos w='100' h='28'/></bnoimg>
    <button_without_images><pos w='100' h='28'/></button_without_images>
    <btext useText='true' tabStop='false'><pos w='100' h='28'/><img src='strip.png'/></btext>
    <bicon><pos w='100' h='28'/><img src='strip.png'/><icon><img src='strip.png'/><pos x='4' y='4'/><resize w='K'/></icon></bicon>
    <biconbad><pos w='100' h='28'/><img src='strip.png'/><icon><img src='strip.png'/></icon></biconbad>
    <chk useText='no'><pos x='5' y='5'/><img src='strip.png'/><top-left-text-offset x='20' y='2'/></chk>
    <st><pos x='3' y='4'/><img src='strip.png' w='120' h='40'/></st>
    <stboth><pos x='3' y='4'/><img src='strip.png' w='30' h='10'/><imgm cols='1' rows='2'><img src='strip.png'/></imgm></stboth>
    <ed bgcolor='  '><pos w='100' h='20'/><img src='strip.png'/><offset l='3' r='3'/></ed>
    <ed2 bgcolor='#102030'><pos w='100' h='20'/></ed2>
    <ed3><pos w='100' h='20'/></ed3>
    <sw><pos x='2' y='2'/><img src='strip.png' w='120' h='40'/><imgm cols='1' rows='2'><img src='strip.png'/></imgm>
      <page-indicator><img src='strip.png'/></page-indicator></sw>
    <swbad><pos x='2' y='2'/><page-indicator/></swbad>
    <de1><pos w='100' h='20'/><img src='strip.png' hasHot='true'/></de1>
    <de2 tabStop='false'><pos w='100' h='20'/><img src='strip.png' hasHot='yes'/></de2>
    <pb1><pos w='100' h='20'/><img src='strip.png'/></pb1>
    <pb2><pos w='100' h='20'/><img src='strip.png' hasState='true'/></pb2>
    <cb1 align='right' editable='true'><pos w='100' h='20'/><img src='strip.png' hasHot='true'/>
      <popup-colors><color type='bg' color='#FF0000'/><color type='pressed' color=' '/><color type='text' color='#00FF00'/></popup-colors>
      <style-sheet>QComboBox { border: none; }</style-sheet></cb1>
    <cb2><pos w='100' h='20'/></cb2>
    <cbbad><pos w='100' h='20'/><popup-colors><color type='bg' color='#FF0000'/><color type='border'/></popup-colors></cbbad>
    <sl vertical='true'><pos w='100' h='20'/><img src='strip.png'/><img-thumb src='strip.png'/><img-progress src='strip.png'/></sl>
    <sl2><pos w='100' h='20'/><img src='strip.png'/><img-thumb src='strip.png'/></sl2>
    <lnk><pos w='80' h='20'/><text capitalize='true'>help</text></lnk>
  </dlg>
  <other><cb3><pos w='100' h='20'/></cb3></other>
  <web>
    <url src='pages/home.html'/>
    <wv1><pos x='5' y='5'/><img w='300' h='250'/><params url='pages/promo.html' scrollbars='true'
      enable-navigation='true' url-options-key=' promo '/></wv1>
    <wv2><pos x='5' y='5' w='500'/><img w='300' h='250'/><params base-url='https://example.test/' url='promo'/></wv2>
    <wv3><pos w='10' h='10'/></wv3>
    <wv4><pos w='10' h='10'/><params url='https://example.test/a?b=1'/></wv4>
  </web>
  <chatpanel>
    <emoticons cols='1' rows='2'><img src='strip.png'/><e id=':)' imgIndex='0'/><e id=':(' imgIndex='1'/></emoticons>
    <chat><pos w='200' h='100'/><text>&lt;b&gt;Welcome&lt;/b&gt;</text>
      <icons><icon id='star' src='strip.png' w='8' h='8'/></icons>
      <colorset player='#FF0000' dealer=' '/><background_colors odd='#00FF00'/></chat>
  </chatpanel>
  <scene>
    <gtr capitalize='true'><pos x='10' y='5' w='100' h='30' align='right' valign='bottom'/><font size='14'/></gtr>
    <gtc capitalize='TRUE'><pos x='10' y='5' w='101' h='31' align='center' valign='middle'/></gtc>
    <gtn><pos x='10' y='5' align='right' valign='bottom'/></gtn>
    <gtnopos capitalize='true'><font size='14'/></gtnopos>
    <inked><font size='9'/><gti><pos x='1' y='2'/></gti></inked>
  </scene>
</res>)";

class ControlLoadersTest : public ::testing::Test {
protected:
    ControlLoadersTest() {
        m_tree.write("skins/client/base/strip.png", pngBytes(100, 112));
        m_tree.loadBaseSkin(kControlsLayout, m_provider, m_loader);
    }
    std::unique_ptr<IButton> button(const char* node, std::uint32_t flags = 0, const char* caption = "Cap",
                                    const char* alt = "") {
        std::unique_ptr<IButton> b(IButton::createInstance(WindowingSubsystem::wsWidgets, &m_events));
        m_loader.loadButton(nullptr, 7, CStringUtf8("/dlg/") + node, flags, caption, b.get(), alt);
        return b;
    }

    skintest::CContentTree m_tree;
    CResFSDataProvider m_provider;
    CResLoader m_loader{&m_provider, nullptr};
    CNoEvents m_events;
};

}  // namespace

TEST_F(ControlLoadersTest, ButtonStateRowsFollowTheStyleBits) {
    struct Case {
        const char* node;
        std::uint32_t flags;
        int rows;
    } cases[] = {
        {"b2", 0, 2},
        {"b3", 0, 3},
        {"b4", 0, 4},
        {"b4", 0x4000, 1},            // single image whatever the attributes say
        {"bcaps", 0x0A, 2},           // only exactly "true" sets the hot bits; TRUE clears them
        {"b2", 0x1000 | 0x20, 4},     // no hasHot: the caller's disabled bit is kept, plus the pressed-hot row
    };
    for (const auto& c : cases) {
        const auto b = button(c.node, c.flags);
        EXPECT_EQ(b->m_images.rows(), c.rows) << c.node << " " << c.flags;
    }
}

TEST_F(ControlLoadersTest, ButtonCaptionTabStopAndIcon) {
    const auto noImage = button("bnoimg");
    EXPECT_EQ(str(WIN(noImage.get())->getText()), "../dlg/bnoimg");  // a path of 12 characters or fewer, whole
    EXPECT_EQ(str(WIN(button("button_without_images").get())->getText()), "..thout_images");
    EXPECT_EQ(CTRL(noImage.get())->m_flags & 0x800u, 0u);           // "False" keeps the tab stop

    const auto text = button("btext", 0, "Normal", "Alternative");
    EXPECT_EQ(str(WIN(text.get())->getText()), "Alternative");
    EXPECT_NE(CTRL(text.get())->m_flags & 0x800u, 0u);
    EXPECT_EQ(str(WIN(button("btext", 0, "Normal", "").get())->getText()), "Normal");
    EXPECT_EQ(str(WIN(button("b2", 0, "Normal", "Alternative").get())->getText()), "Normal");

    const auto icon = button("bicon");
    EXPECT_EQ(icon->m_icon.m_images.rows(), 2);
    EXPECT_EQ(icon->m_icon.m_position.x, 4);
    EXPECT_EQ(icon->m_icon.m_resizeInfo.m_widthMode, 2u);
    EXPECT_EQ(icon->m_icon.m_resizeInfoAlt.m_widthMode, 2u);  // no resize-alt: a copy of resize
    std::unique_ptr<IButton> bad(IButton::createInstance(WindowingSubsystem::wsWidgets, &m_events));
    EXPECT_THROW(m_loader.loadButton(nullptr, 1, "/dlg/biconbad", 0, "x", bad.get()), tvl::base::xml::EElementNotFound);
    EXPECT_EQ(bad->m_images.rows(), 2);  // the state images were loaded before the icon failed

    // loadImages false keeps the images the caller set.
    const auto keep = button("b4");
    m_loader.loadButton(nullptr, 7, "/dlg/b2", 0, "x", keep.get(), "", false);
    EXPECT_EQ(keep->m_images.rows(), 4);
}

TEST_F(ControlLoadersTest, MissingNodeRaisesBeforeTheControlChanges) {
    const auto b = button("b3");
    const std::string text = testsupport::whatOf<tvl::base::xml::EElementNotFound>(
        [&] { m_loader.loadButton(nullptr, 1, "/dlg/none", 0, "x", b.get()); });
    EXPECT_EQ(text.rfind("CXmlElem: Child node /dlg/none not found in ", 0), 0u) << text;
    EXPECT_EQ(b->m_images.rows(), 3);
}

TEST_F(ControlLoadersTest, CheckBoxStaticAndHyperLink) {
    std::unique_ptr<ICheckBox> box(ICheckBox::createInstance(WindowingSubsystem::wsWidgets, &m_events));
    m_loader.loadCheckBox(nullptr, 3, "/dlg/chk", 0, "Remember me", box.get());
    EXPECT_EQ(str(WIN(box.get())->getText()), "");  // useText other than "true" empties the caption
    EXPECT_EQ(box->m_images.rows(), 2);
    EXPECT_EQ(WIN(box.get())->getTextOffsets().left, 20);

    std::unique_ptr<IStatic> label(IStatic::createInstance(WindowingSubsystem::wsWidgets));
    m_loader.loadStatic(nullptr, 0xFFFFFFFFu, "/dlg/st", 0, "", label.get());
    EXPECT_EQ(CTRL(label.get())->m_position.width, 120);  // the declared size of the image
    EXPECT_EQ(CTRL(label.get())->m_position.height, 40);
    EXPECT_EQ(label->m_images.imageAt(0, 0).size(), CSize(120, 40));
    m_loader.loadStatic(nullptr, 0xFFFFFFFFu, "/dlg/stboth", 0, "", label.get());
    EXPECT_EQ(label->m_images.rows(), 1);  // img wins over imgm

    std::unique_ptr<IHyperLink> link(IHyperLink::createInstance(WindowingSubsystem::wsWidgets, &m_events));
    m_loader.loadHyperLink(nullptr, 4, "/dlg/lnk", 0, "", link.get());
    EXPECT_EQ(str(WIN(link.get())->getText()), "HELP");
    CStringUtf8 read;
    EXPECT_FALSE(m_loader.readNodeText("/dlg/st", read, "text"));
}

TEST_F(ControlLoadersTest, SliderKeepsItsProgressImagesWhenTheNodeHasNone) {
    std::unique_ptr<ITrackBar> slider(ITrackBar::createInstance(WindowingSubsystem::wsWidgets, &m_events));
    m_loader.loadSlider(nullptr, 5, "/dlg/sl", 0x08, slider.get());
    EXPECT_EQ(slider->m_thumbImages.rows(), 2);  // hover row with style bit 0x08
    EXPECT_EQ(slider->m_progressImages.rows(), 1);
    EXPECT_TRUE(slider->m_vertical);
    m_loader.loadSlider(nullptr, 5, "/dlg/sl2", 0, slider.get());
    EXPECT_EQ(slider->m_thumbImages.rows(), 1);
    EXPECT_FALSE(slider->m_progressImages.isEmpty());
    EXPECT_TRUE(slider->m_vertical);  // unchanged without the attribute
}

TEST_F(ControlLoadersTest, EditBackgroundColourAndOffsets) {
    std::unique_ptr<IEdit> edit(IEdit::createInstance(WindowingSubsystem::wsWidgets, &m_events));
    m_loader.loadEdit(nullptr, 6, "/dlg/ed2", 0, "", edit.get());
    EXPECT_EQ(edit->m_backgroundColor, 0xFF302010u);
    m_loader.loadEdit(nullptr, 6, "/dlg/ed3", 0, "", edit.get());
    EXPECT_EQ(edit->m_backgroundColor, 0xFF302010u);  // no bgcolor: unchanged
    m_loader.loadEdit(nullptr, 6, "/dlg/ed", 0, "text", edit.get());
    EXPECT_EQ(edit->m_backgroundColor, 0u);            // present but blank: 0
    EXPECT_EQ(edit->m_images.rows(), 1);
    EXPECT_EQ(WIN(edit.get())->getTextOffsets().right, 3);
}

TEST_F(ControlLoadersTest, ProgressBarRowsFollowHasStateOnly) {
    struct Case {
        const char* node;
        std::uint32_t flags;
        int rows;
    } cases[] = {{"/dlg/pb1", 0, 1}, {"/dlg/pb1", 0x4000, 1}, {"/dlg/pb2", 0x4000, 2}, {"/dlg/pb2", 0, 2}};
    for (const auto& c : cases) {
        std::unique_ptr<IProgressBar> bar(IProgressBar::createInstance(WindowingSubsystem::wsWidgets, 1));
        m_loader.loadProgressBar(nullptr, 8, c.node, c.flags, bar.get());
        EXPECT_EQ(bar->m_images.rows(), c.rows) << c.node << " " << c.flags;
        EXPECT_EQ((CTRL(bar.get())->m_flags & 0x4000u) != 0, c.rows == 1) << c.node;
    }
}

TEST_F(ControlLoadersTest, ComboBoxPopupColours) {
    std::unique_ptr<IComboBox> combo(IComboBox::createInstance(WindowingSubsystem::wsWidgets, &m_events));
    m_loader.loadComboBox(nullptr, 9, "/dlg/cb1", 0, combo.get());
    EXPECT_EQ(combo->m_images.rows(), 3);
    EXPECT_EQ(combo->m_horizontalAlignment, 2);
    EXPECT_EQ(combo->m_popupListBgColor, 0xFF0000FFu);
    EXPECT_EQ(combo->m_popupListTextColor, 0xFF00FF00u);
    EXPECT_EQ(combo->m_popupListPressedColor, 0u);   // blank: 0
    EXPECT_EQ(combo->m_popupListBorderColor, 0u);    // not given: 0
    m_loader.loadComboBox(nullptr, 9, "/dlg/cb2", 0, combo.get());
    EXPECT_EQ(combo->m_popupListBgColor, 0u);        // no popup colours anywhere: all reset
    EXPECT_EQ(combo->m_horizontalAlignment, 2);      // alignment kept without align

    m_tree.write("skins/client/base/res2.xml",
                 "<res><combobox-popup-colors><color type='selection' color='#0000FF'/></combobox-popup-colors>"
                 "<dlg><cb><pos w='10' h='10'/></cb></dlg></res>");
    CResLoader skinWide(&m_provider, nullptr);
    skinWide.loadDocument(m_tree.path("skins/client/base/res2.xml"));
    skinWide.loadComboBox(nullptr, 9, "/dlg/cb", 0, combo.get());
    EXPECT_EQ(combo->m_popupListSelectionColor, 0xFFFF0000u);
    EXPECT_THROW(m_loader.loadComboBox(nullptr, 9, "/dlg/cbbad", 0, combo.get()), tvl::base::xml::EAttributeNotFound);
    EXPECT_EQ(combo->m_popupListBgColor, 0xFF0000FFu);  // set before the faulty entry
}

TEST_F(ControlLoadersTest, TextViewReplacesItsPaletteOnReload) {
    std::unique_ptr<IRichEdit> chat(IRichEdit::createInstance(WindowingSubsystem::wsWidgets, &m_events));
    const std::vector<const char*> names{"player", "dealer", "action", "author", "admin"};
    m_loader.loadTextView(nullptr, 10, "/chatpanel/chat", 0, chat.get(), names, "emoticons");
    m_loader.loadTextView(nullptr, 10, "/chatpanel/chat", 0, chat.get(), names, "emoticons");
    EXPECT_EQ(chat->m_textColors,
              (std::vector<std::uint32_t>{0xFF0000FFu, 0u, 0xFF000000u, 0xFF000000u, 0xFF000000u}));
    EXPECT_EQ(chat->m_evenRowColor, 0u);
    EXPECT_EQ(chat->m_oddRowColor, 0xFF00FF00u);
    EXPECT_EQ(chat->m_namedImages.count("star"), 1u);
    EXPECT_EQ(chat->m_namedImages.count(":("), 1u);  // from the icon matrix beside the view's node
    EXPECT_NE(str(chat->getPlainText()).find("Welcome"), std::string::npos);

    std::unique_ptr<IRichEdit> plain(IRichEdit::createInstance(WindowingSubsystem::wsWidgets, &m_events));
    plain->addTextColor(7);
    m_loader.loadTextView(nullptr, 11, "/chatpanel/chat", 0, plain.get(), {});
    EXPECT_EQ(plain->m_textColors, std::vector<std::uint32_t>{7});  // without names no colours are read
}

TEST_F(ControlLoadersTest, WebViewSizePagesAndAddresses) {
    const std::string skin = str(m_tree.path("skins/client/base"));
    std::unique_ptr<CPagelessBanner> web(new CPagelessBanner);
    m_loader.loadWebView(nullptr, 30, "/web/wv1", 0, web.get());
    EXPECT_EQ(CTRL(web.get())->m_position.width, 300);   // the size pos does not give comes from the image
    EXPECT_EQ(CTRL(web.get())->m_position.height, 250);
    EXPECT_TRUE(web->m_scrollBars);
    EXPECT_TRUE(web->m_enableNavigation);
    EXPECT_EQ(str(web->m_urlOptionsKey), "promo");
    // The key resolves the address later: the text stays as written.
    EXPECT_EQ(str(web->m_url), "pages/promo.html");

    m_loader.loadWebView(nullptr, 30, "/web/wv2", 0, web.get());
    EXPECT_EQ(CTRL(web.get())->m_position.width, 500);
    EXPECT_EQ(CTRL(web.get())->m_position.height, 250);
    EXPECT_EQ(str(web->m_baseUrl), "https://example.test/");
    EXPECT_EQ(str(web->m_urlOptionsKey), "");
    EXPECT_TRUE(web->m_enableNavigation);  // not mentioned: kept

    m_loader.loadWebView(nullptr, 30, "/web/wv3", 0, web.get());  // no params: the url beside the node
    EXPECT_EQ(str(web->m_url), "file://" + skin + "/pages/home.html?webview=true");
    m_loader.loadWebView(nullptr, 30, "/web/wv4", 0, web.get());
    EXPECT_EQ(str(web->m_url), "https://example.test/a?b=1&webview=true");
}

TEST_F(ControlLoadersTest, DateEditRows) {
    std::unique_ptr<IDateTimePicker> date(IDateTimePicker::createInstance(0, &m_events, 1));
    m_loader.loadDateEdit(nullptr, 40, "/dlg/de1", 0x20, date.get());
    EXPECT_EQ(date->m_images.rows(), 4);  // normal, pressed, hover, disabled
    m_loader.loadDateEdit(nullptr, 40, "/dlg/de2", 0x0A, date.get());
    EXPECT_EQ(date->m_images.rows(), 2);  // "yes" is not "true": the hover row goes
    EXPECT_NE(CTRL(date.get())->m_flags & 0x800u, 0u);
}

namespace {

// A widget date edit that records how it was skinned.
class CRecordingDateEdit : public CWidgetDateTimePicker {
public:
    explicit CRecordingDateEdit(IDateTimePickerEvents* events) : CWidgetDateTimePicker(events, dkDate) {}
    void applySkin(IWindow* parent, const CPosition& position, const CFont& font, std::uint32_t flags,
                   int ctrlId) override {
        ++m_skinned;
        m_flags = flags;
        CWidgetDateTimePicker::applySkin(parent, position, font, flags, ctrlId);
    }
    int m_skinned = 0;
    std::uint32_t m_flags = 0;
};

}  // namespace

TEST_F(ControlLoadersTest, DateEditIsBuiltAndReskinnedThroughItsApplySkin) {
    CRecordingDateEdit date(&m_events);
    m_loader.loadDateEdit(nullptr, 40, "/dlg/de2", 0x40, &date);
    EXPECT_EQ(date.m_skinned, 1);
    EXPECT_EQ(date.m_flags, 0x840u);
    ASSERT_TRUE(WIN(&date)->isWindow());
    EXPECT_EQ(WIN(&date)->getCtrlId(), 40);
    EXPECT_FALSE(WIN(&date)->isVisible());
    m_loader.loadDateEdit(nullptr, 41, "/dlg/de1", 0, &date);
    EXPECT_EQ(date.m_skinned, 2);
    EXPECT_EQ(WIN(&date)->getCtrlId(), 41);
}

TEST_F(ControlLoadersTest, SwipeViewPictureAndPageDots) {
    CPagelessSwipeView view;
    m_loader.loadSwipeView(nullptr, 41, "/dlg/sw", 0, &view);
    EXPECT_EQ(view.m_images.rows(), 1);  // img wins over imgm
    EXPECT_EQ(view.m_images.imageAt(0, 0).size(), CSize(120, 40));
    EXPECT_EQ(CTRL(&view)->m_position.width, 120);
    EXPECT_EQ(view.m_indicatorImages.rows(), 2);
    EXPECT_THROW(m_loader.loadSwipeView(nullptr, 41, "/dlg/swbad", 0, &view), tvl::base::xml::EElementNotFound);
}

TEST_F(ControlLoadersTest, GraphicsTextSitsAtTheAnchorPointOfItsBox) {
    struct Case {
        const char* node;
        int x, y;
        bool font;
        const char* text;
    } cases[] = {
        {"gtr", 110, 35, true, "POT"},   // right and bottom edges; capitalize "true"
        {"gtc", 60, 20, false, "pot"},   // half of 101 and 31 truncated; only exactly "true" upper-cases
        {"gtn", 10, 5, false, "pot"},    // no w or h: the anchors do not move the point
    };
    for (const auto& c : cases) {
        CGraphicsText item;
        EXPECT_EQ(m_loader.loadGraphicsText(CStringUtf8("/scene/") + c.node, "pot", item), c.font) << c.node;
        EXPECT_EQ(item.m_position.x, c.x) << c.node;
        EXPECT_EQ(item.m_position.y, c.y) << c.node;
        EXPECT_EQ(str(item.getText()), c.text) << c.node;
    }
    CGraphicsText big;
    m_loader.loadGraphicsText("/scene/gtr", "pot", big);
    EXPECT_EQ(big.getFont().getSize(), 14.0);
    CGraphicsText inherited;
    EXPECT_TRUE(m_loader.loadGraphicsText("/scene/inked/gti", "pot", inherited));  // the ancestor's font
    EXPECT_EQ(inherited.getFont().getSize(), 9.0);
}

TEST_F(ControlLoadersTest, GraphicsTextWithoutPosKeepsPositionAndFont) {
    CGraphicsText item(CPosition(3, 4, 50, 20));
    const double defaultSize = item.getFont().getSize();
    EXPECT_FALSE(m_loader.loadGraphicsText("/scene/gtnopos", "pot", item));
    EXPECT_EQ(item.m_position.x, 3);
    EXPECT_EQ(item.m_position.y, 4);
    EXPECT_EQ(item.getFont().getSize(), defaultSize);
    EXPECT_EQ(str(item.getText()), "POT");
    EXPECT_THROW(m_loader.loadGraphicsText("/scene/none", "pot", item), tvl::base::xml::EElementNotFound);
    EXPECT_EQ(str(item.getText()), "POT");
}
