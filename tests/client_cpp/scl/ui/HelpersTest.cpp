// The core's two-placeholder fill and device pixel ratio.

#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>

#include "scl/ui/sclhelpers.h"

namespace Poker {
namespace scl {
namespace {

using tvl::base::CStringUtf8;

TEST(FormatArgs, FillsBothPlaceholdersOnceEachAndUnescapesPercent) {
    struct Case {
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {"*#%1 { color: %2;", "*#TVL7 { color: rgba( 1, 2, 3, 1 );"},
        {"%2-%1-%1", "rgba( 1, 2, 3, 1 )-TVL7-TVL7"},
        {"100%% of %1", "100% of TVL7"},
        {"%3 %x", "3 x"},
        {"trailing %", "trailing %"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CStringUtf8(c.expected),
                  formatArgs(CStringUtf8(c.format), CStringUtf8("TVL7"), CStringUtf8("rgba( 1, 2, 3, 1 )")))
            << c.format;
    }
    EXPECT_EQ(CStringUtf8("a%2 b"), formatArgs(CStringUtf8("%1 %2"), CStringUtf8("a%2"), CStringUtf8("b")));
}

TEST(ApplicationDevicePixelRatio, IsTheApplicationsRatio) {
    EXPECT_DOUBLE_EQ(qGuiApp->devicePixelRatio(), applicationDevicePixelRatio());
}

}  // namespace
}  // namespace scl
}  // namespace Poker
