// Colour sets, row colours and page addresses of text and web views.

#include <gtest/gtest.h>

#include "SkinTestUtil.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"

using tvl::base::CStringUtf8;
using namespace Poker::gui;
using skintest::str;

namespace {

class TextViewReadersTest : public ::testing::Test {
protected:
    TextViewReadersTest() {
        m_tree.loadBaseSkin("<res><chat><colorset player='#FF0000' dealer=' '/><background_colors odd='#00FF00'/></chat>"
                            "<plain/></res>",
                            m_provider, m_loader);
    }
    skintest::CContentTree m_tree;
    CResFSDataProvider m_provider;
    CResLoader m_loader{&m_provider, nullptr};
    const std::vector<const char*> m_names{"player", "dealer", "action", "author", "admin"};
};

}  // namespace

TEST_F(TextViewReadersTest, ColourSetsAndRowColours) {
    std::vector<std::uint32_t> colours{1, 2};
    m_loader.readColorSet("/chat", "colorset", false, colours, m_names);
    EXPECT_EQ(colours, (std::vector<std::uint32_t>{0xFF0000FFu, 0u, 0xFF000000u, 0xFF000000u, 0xFF000000u}));
    m_loader.readColorSet("/plain", "colorset", false, colours, m_names);
    EXPECT_EQ(colours, std::vector<std::uint32_t>(5, 0xFF000000u));
    m_loader.readColorSet("/nowhere", "colorset", true, colours, m_names);
    EXPECT_EQ(colours, std::vector<std::uint32_t>(5, 0u));

    const auto rows = m_loader.readBackgroundColors("/chat");
    EXPECT_EQ(rows.first, 0u);
    EXPECT_EQ(rows.second, 0xFF00FF00u);
    EXPECT_EQ(m_loader.readBackgroundColors("/nowhere"), (std::pair<std::uint32_t, std::uint32_t>(0, 0)));
    std::int32_t l = 1, t = 1, r = 1, b = 1;
    m_loader.readTextOffsets(CStringUtf8("/nowhere"), l, t, r, b);
    EXPECT_EQ(l + t + r + b, 0);
}

TEST_F(TextViewReadersTest, PageAddresses) {
    const std::string skin = str(m_tree.path("skins/client/base"));
    EXPECT_EQ(str(m_loader.composePageAddress("pages/promo.html", false)), "file://" + skin + "/pages/promo.html");
    EXPECT_EQ(str(m_loader.composePageAddress("https://example.test/a?b=1", false)), "https://example.test/a?b=1");
    EXPECT_EQ(str(m_loader.composePageAddress("promo", true)), "promo");
}
