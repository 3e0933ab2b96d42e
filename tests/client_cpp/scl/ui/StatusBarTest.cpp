// The status bar of the widget back end.

#include <gtest/gtest.h>

#include <QtWidgets/QStatusBar>

#include "UiTestSupport.h"
#include "scl/base/sclfont.h"
#include "scl/ui/widgets/sclform.h"
#include "scl/ui/widgets/sclstatusbar.h"

namespace Poker {
namespace scl {
namespace {

using tvl::base::CStringUtf8;

TEST(StatusBar, PanesTextsSeparatorsAndImages) {
    CWidgetForm form;
    form.createTopLevelForm(nullptr);
    CStatusBar bar;
    bar.create(&form, CPosition(0, 280, 400, 20, 0, 0), CFont(), 0, 70);
    bar.setPanes({CStringUtf8("players"), CStringUtf8("tables"), CStringUtf8("time")});
    bar.setPaneCaption(CStringUtf8("players"), CStringUtf8("Players:"));
    bar.setPaneText(CStringUtf8("players"), CStringUtf8("<b>1200</b>"));
    bar.setPaneText(CStringUtf8("tables"), CStringUtf8("310"));
    const CStatusBarPane* players = bar.pane(CStringUtf8("players"));
    const CStatusBarPane* tables = bar.pane(CStringUtf8("tables"));
    const CStatusBarPane* time = bar.pane(CStringUtf8("time"));
    EXPECT_EQ(QStringLiteral("Players: <b>1200</b>"), players->textLabel->text());
    EXPECT_EQ(Qt::PlainText, players->textLabel->textFormat());
    EXPECT_EQ(QStringLiteral(" 310"), tables->textLabel->text());
    EXPECT_TRUE(players->textLabel->styleSheet().contains(QStringLiteral("border-right")));
    EXPECT_TRUE(tables->textLabel->styleSheet().contains(QStringLiteral("border-right")));
    EXPECT_FALSE(time->textLabel->styleSheet().contains(QStringLiteral("border-right")));
    bar.setPaneVisible(CStringUtf8("time"), false);
    EXPECT_TRUE(time->textLabel.isNull());
    EXPECT_FALSE(tables->textLabel->styleSheet().contains(QStringLiteral("border-right")));
    bar.setPaneImage(CStringUtf8("tables"), CStringUtf8("table-icon"));
    EXPECT_TRUE(tables->imageName.empty());
    bar.setImage(CStringUtf8("table-icon"), test::makeStrip(12, 12, 1));
    bar.setPaneImage(CStringUtf8("tables"), CStringUtf8("table-icon"));
    EXPECT_EQ(12, tables->imageLabel->pixmap(Qt::ReturnByValue).width());
}

TEST(StatusBar, StyleAndSizeGripAcrossASecondSkin) {
    CWidgetForm form;
    form.createTopLevelForm(nullptr);
    CStatusBar bar;
    bar.create(&form, CPosition(0, 280, 400, 20, 0, 0), CFont(), 0, 70);
    EXPECT_TRUE(bar.buildStyleSheet().endsWith(CStringUtf8(", 1 ); } QStatusBar::item { border: none; }")));
    bar.setBottomGradientColor(0xFF0000FFu);
    const std::string sheet(bar.buildStyleSheet().c_str());
    EXPECT_NE(std::string::npos, sheet.find("stop:0 rgba( 0, 0, 0, 0 ), stop:1 rgba( 255, 0, 0, 1 )"));
    bar.setPanes({CStringUtf8("a")});
    bar.setSizeGripEnabled(false);
    bar.create(&form, CPosition(0, 280, 400, 20, 0, 0), CFont(), 0, 70);
    EXPECT_FALSE(qobject_cast<QStatusBar*>(bar.qObject())->isSizeGripEnabled());
    EXPECT_FALSE(bar.pane(CStringUtf8("a"))->textLabel.isNull());
}

}  // namespace
}  // namespace scl
}  // namespace Poker
