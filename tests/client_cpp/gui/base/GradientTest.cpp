// Gradient elements: only linear gradients are built, with their points and stops.

#include <gtest/gtest.h>

#include <memory>

#include "SkinTestUtil.h"
#include "gui/base/guiresdataprovider.h"
#include "gui/base/guiresloader.h"
#include "scl/base/sclgradient.h"

using tvl::base::CStringUtf8;
using namespace Poker::gui;
using Poker::scl::CGradient;
using Poker::scl::CLinearGradient;
using Poker::scl::CPoint;

TEST(GradientTest, LinearRadialAndStops) {
    skintest::CContentTree tree;
    tree.write("res.xml",
               "<res><a><stop color='#00FF00'/><gradient><stops><stop position='0' color='#FFFFFF'/><stop position='1'/></stops></gradient></a>"
               "<b><gradient type='radial'><stops><stop position='0' color='#FFFFFF'/></stops></gradient></b>"
               "<c><gradient type='spiral'><start><pos x='1' y='2'/></start><final_stop><pos x='3' y='4' w='9'/></final_stop></gradient></c>"
               "<d><gradient><stops><stop color='#FFFFFF'/></stops></gradient></d>"
               "<e><gradient><start/></gradient></e></res>");
    CResFSDataProvider provider;
    CResLoader loader(&provider, nullptr);
    loader.loadDocument(tree.path("res.xml"));

    std::unique_ptr<CGradient> owner;
    ASSERT_TRUE(loader.readGradient("/a/gradient", owner));
    auto* linear = dynamic_cast<CLinearGradient*>(owner.get());
    ASSERT_NE(linear, nullptr);
    EXPECT_EQ(linear->getStart(), CPoint(0, 0));
    EXPECT_EQ(linear->getEnd(), CPoint(0, 1));
    EXPECT_FALSE(owner->isEmpty());  // the second stop took its colour from a stop above it
    EXPECT_NE(owner->getStopsText().find(CStringUtf8("1 ")), owner->getStopsText().end());

    std::unique_ptr<CGradient> none;
    loader.readGradient("/b/gradient", none);
    EXPECT_EQ(none, nullptr);  // radial: nothing built, its stops skipped

    loader.readGradient("/c/gradient", owner);  // an unknown type counts as linear
    linear = dynamic_cast<CLinearGradient*>(owner.get());
    ASSERT_NE(linear, nullptr);
    EXPECT_EQ(linear->getStart(), CPoint(1, 2));
    EXPECT_EQ(linear->getEnd(), CPoint(3, 4));
    EXPECT_TRUE(owner->isEmpty());

    EXPECT_THROW(loader.readGradient("/d/gradient", owner), tvl::base::xml::EAttributeNotFound);
    EXPECT_THROW(loader.readGradient("/e/gradient", owner), tvl::base::xml::EElementNotFound);
}
