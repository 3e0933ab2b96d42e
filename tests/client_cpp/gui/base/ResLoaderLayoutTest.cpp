// Positions, resize rules, offsets, switches and fonts read from a layout,
// with a synthetic skin whose fonts and rules are inherited over several levels.

#include <gtest/gtest.h>

#include "SkinTestUtil.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "scl/base/sclfont.h"

using tvl::base::CStringUtf8;
using namespace Poker::gui;
using Poker::scl::CFont;
using Poker::scl::CPosition;
using Poker::scl::CResizeInfo;
using skintest::str;

namespace {

const char kLayout[] = R"(<res>
  <form>
    <pos x='100' y='50' w='200' align='center'/>
    <font face='Verdana' size='9' quality='ClearType'/>
    <font-alt face='Tahoma'/>
    <resize w='K' h='K' x='D'><scaling from='1.4' factor='2'/><scaling from='1.4' factor='1'/></resize>
    <ctl><pos x='10' y='20'/><font size='12'/></ctl>
    <absctl><pos x='10' y='20' abs='true'/></absctl>
    <bad><pos x='1' align='cetner' valign='bottom'/></bad>
    <fa><font-alt size='7'/></fa>
    <noface><font face=''/></noface>
    <off><offset l='4' t='2' r='6'/></off>
    <sw visible='False' tabStop='no' capitalize='true'/>
    <sw2 visible='false' tabStop='false'/>
    <inner><pos x='5' y='5' abs='true'/>
      <deep><pos x='1' y='1'/></deep>
    </inner>
  </form>
  <variants>
    <font size='10' color='  '>
      <font w='0' h='0' size='10'/>
      <font w='1280' h='800' size='14'/>
      <font w='1920' h='1080' size='18'/>
      <font size='99'/>
    </font>
    <q1><font quality='antialiased_quality'/></q1>
    <q2><font quality='high'/></q2>
  </variants>
  <dfont><resize h='D'/><font size='10'/></dfont>
</res>)";

class ResLoaderLayoutTest : public ::testing::Test {
protected:
    ResLoaderLayoutTest() {
        m_tree.loadBaseSkin(kLayout, m_provider, m_loader);
    }
    CPosition pos(const char* path) {
        CPosition p;
        m_loader.readPosition(path, p, "pos");
        return p;
    }
    CFont font(const char* path, const char* name = "font") {
        CFont f;
        m_loader.readFont(path, f, name);
        return f;
    }

    skintest::CContentTree m_tree;
    CResFSDataProvider m_provider;
    CResLoader m_loader{&m_provider, nullptr};
};

}  // namespace

TEST_F(ResLoaderLayoutTest, PositionsClimbTheAncestors) {
    struct Case {
        const char* path;
        int x, y, w, h;
        bool wSet;
    } cases[] = {
        {"/form/ctl", 10 + 100 - 100, 20 + 50, 100, 20, false},  // the centred form contributes its left edge
        {"/form/absctl", 10, 20, 100, 20, false},
        {"/form/inner/deep", 6, 6, 100, 20, false},  // the climb ends after the absolute ancestor
        {"/form", 100, 50, 200, 20, true},
    };
    for (const auto& c : cases) {
        const CPosition p = pos(c.path);
        EXPECT_EQ(p.x, c.x) << c.path;
        EXPECT_EQ(p.y, c.y) << c.path;
        EXPECT_EQ(p.width, c.w) << c.path;
        EXPECT_EQ(p.height, c.h) << c.path;
        EXPECT_EQ(p.widthSet, c.wSet) << c.path;
    }
    const CPosition bad = pos("/form/bad");
    EXPECT_EQ(bad.hAnchor, 0u);
    EXPECT_EQ(bad.vAnchor, 2u);
    CPosition untouched;
    EXPECT_FALSE(m_loader.readPosition("/form/sw", untouched, "pos"));
    EXPECT_EQ(untouched, defaultSkinPosition());
}

TEST_F(ResLoaderLayoutTest, ResizeRulesAreInheritedAndScale) {
    CResizeInfo rule;
    ASSERT_TRUE(m_loader.readResizeRule("/form/ctl", rule, "resize"));
    EXPECT_EQ(rule.m_widthMode, 2u);
    EXPECT_EQ(rule.m_xMode, 1u);
    EXPECT_EQ(rule.m_yMode, 0u);
    EXPECT_TRUE(rule.m_round);
    ASSERT_EQ(rule.m_scaling.size(), 1u);  // the later pair with the same "from" wins
    EXPECT_FLOAT_EQ(rule.m_scaling[0].second, 1.0f);
    EXPECT_FALSE(m_loader.readResizeRule("/variants", rule, "resize"));

    m_loader.setWindowSizes({1000, 800}, {1500, 1000});
    const CPosition p = pos("/form/ctl");
    EXPECT_EQ(p.x, 10 + 500);                 // shifted by the width difference
    EXPECT_EQ(p.y, 70);                        // fixed
    EXPECT_EQ(p.width, 150);                   // proportional, ratio 1.5
    EXPECT_EQ(p.height, 25);                   // 20 x 1.25

    std::int32_t l, t, r, b;
    m_loader.readTextOffsets(m_loader.getNode("/form/off"), l, t, r, b);
    EXPECT_EQ(l, 6);
    EXPECT_EQ(t, 3);  // 2 x 1.25 = 2.5, halves away from zero
    EXPECT_EQ(r, 9);
    EXPECT_EQ(b, 0);
}

TEST_F(ResLoaderLayoutTest, SwitchesFollowTheirRules) {
    EXPECT_TRUE(m_loader.readVisible("/form/sw"));   // False with a capital F is not "false"
    EXPECT_TRUE(m_loader.readTabStop("/form/sw"));   // no is not "false"
    EXPECT_FALSE(m_loader.readVisible("/form/sw2"));
    EXPECT_FALSE(m_loader.readTabStop("/form/sw2"));
    EXPECT_TRUE(m_loader.readCapitalize("/form", "sw"));
    EXPECT_FALSE(m_loader.readCapitalize("/form", "sw2"));
    EXPECT_FALSE(m_loader.readCapitalize("/nowhere", "sw"));
}

TEST_F(ResLoaderLayoutTest, FontsInheritElementsAndAttributes) {
    CFont none;
    EXPECT_FALSE(m_loader.readFont("/variants/q1", none, "font-hover"));
    EXPECT_EQ(str(none.getFace()), "Arial");
    EXPECT_DOUBLE_EQ(none.getSize(), 10.0);
    EXPECT_EQ(none.getColor(), 0xFF000000u);
    EXPECT_EQ(none.getQuality(), 5u);

    EXPECT_EQ(str(font("/form/sw").getFace()), "Verdana");     // the form's font element
    const CFont ctl = font("/form/ctl");
    EXPECT_EQ(str(ctl.getFace()), "Verdana");                   // attribute inherited from the form's font
    EXPECT_DOUBLE_EQ(ctl.getSize(), 12.0);
    EXPECT_EQ(str(font("/form/fa", "font-alt").getFace()), "Tahoma");  // font-alt of the level above
    EXPECT_EQ(str(font("/form/noface").getFace()), "");
    EXPECT_EQ(font("/variants/q1").getQuality(), 4u);
    EXPECT_EQ(font("/variants/q2").getQuality(), 5u);
    EXPECT_EQ(font("/variants").getColor(), 0u);  // blanks give 0, not the default black
}

TEST_F(ResLoaderLayoutTest, FontSizeVariantsAndScaling) {
    EXPECT_DOUBLE_EQ(font("/variants").getSize(), 10.0);  // without scaling the first variant
    m_loader.setWindowSizes({1024, 768}, {1600, 900});
    EXPECT_DOUBLE_EQ(font("/variants").getSize(), 14.0);  // no rule: size unscaled
    m_loader.setWindowSizes({1024, 768}, {1024, 1152});
    const CFont scaled = font("/form/ctl");                // h "K" from the form's rule
    EXPECT_DOUBLE_EQ(scaled.getSize(), 18.0);
    EXPECT_DOUBLE_EQ(scaled.getUnscaledSize(), 18.0);
    EXPECT_DOUBLE_EQ(font("/dfont").getSize(), 10.0);      // a shifted h leaves the size
}

TEST(ResLoaderDeepInheritanceTest, FontsAndRulesAcrossManyLevels) {
    skintest::CContentTree tree;
    tree.write("res.xml", R"(<res>
      <font face='Georgia' size='8' color='#010203'/>
      <font-alt italic='true'/>
      <resize-alt w='D'/>
      <l1><resize w='K' h='K'/>
        <l2><font-alt face='Courier'/>
          <l3><font bold='true'/>
            <l4><font-alt size='20'/>
              <l5><font size='14'/><pos x='1' y='1' w='10' h='10'/></l5>
            </l4>
          </l3>
        </l2>
      </l1>
    </res>)");
    CResFSDataProvider provider;
    CResLoader loader(&provider, nullptr);
    loader.loadDocument(tree.path("res.xml"));

    CFont font;
    ASSERT_TRUE(loader.readFont("/l1/l2/l3/l4/l5", font, "font"));
    EXPECT_EQ(str(font.getFace()), "Georgia");  // from the root's font, four levels up
    EXPECT_TRUE(font.isBold());                 // from l3's font
    EXPECT_DOUBLE_EQ(font.getSize(), 14.0);     // its own
    EXPECT_EQ(font.getColor(), 0xFF030201u);
    EXPECT_EQ(font.getResizeInfo().m_widthMode, 2u);     // the rule of l1
    EXPECT_EQ(font.getResizeInfoAlt().m_widthMode, 1u);  // resize-alt of the root

    CFont alt;
    ASSERT_TRUE(loader.readFont("/l1/l2/l3/l4/l5", alt, "font-alt"));  // l4's font-alt
    EXPECT_DOUBLE_EQ(alt.getSize(), 20.0);
    EXPECT_EQ(str(alt.getFace()), "Courier");  // the nearest font-alt with a face (l2)
    EXPECT_TRUE(alt.isBold());                 // l3 has no font-alt: its font answers
    EXPECT_TRUE(alt.isItalic());               // the root's font-alt

    loader.setWindowSizes({100, 100}, {200, 300});
    CPosition p;
    loader.readPosition("/l1/l2/l3/l4/l5", p, "pos");
    EXPECT_EQ(p.width, 20);
    EXPECT_EQ(p.height, 30);
}
