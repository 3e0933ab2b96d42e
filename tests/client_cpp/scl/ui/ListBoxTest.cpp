// The list box of the widget back end.

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QListWidget>

#include "UiTestSupport.h"
#include "scl/ui/widgets/scllistbox.h"
#include "scl/ui/widgets/sclform.h"
#include "tvl/Core/Exception.h"

namespace Poker {
namespace scl {
namespace {

using tvl::base::CStringUtf8;

class CSkinsPage : public CWidgetForm, public IListBoxEvents {
public:
    CSkinsPage() {
        createTopLevelForm(nullptr);
        qWidget()->resize(300, 300);
        qWidget()->show();
    }
    void listBoxCurrentRowChanged(CListBox*, int row) override { rows.push_back(row); }
    void listBoxRowClicked(CListBox*, int row) override { clicks.push_back(row); }
    std::vector<int> rows;
    std::vector<int> clicks;
};

TEST(ListBox, ItemsCurrentRowAndBackgrounds) {
    EXPECT_THROW(CListBox(nullptr), tvl::base::ELogicError);
    CSkinsPage page;
    CListBox list(&page);
    list.m_itemImages.loadImage(test::makeStrip(200, 24, 2), 1, 2);
    CPosition position(10, 10, 200, 200, 0, 0);
    position.widthSet = position.heightSet = true;
    list.create(&page, position, CFont(), 0, 60);
    list.addItem(CStringUtf8("Classic"), 0);
    list.addItem(CStringUtf8("Modern"), 1);
    list.addItem(CStringUtf8("Night"), 2);
    EXPECT_TRUE(page.rows.empty());
    EXPECT_EQ(3, list.getCount());
    EXPECT_EQ(2, list.getItemData(2));
    auto* widget = qobject_cast<QListWidget*>(list.qObject());
    EXPECT_EQ(24, widget->item(0)->sizeHint().height());
    list.setCurrentRow(1);
    EXPECT_EQ(std::vector<int>{1}, page.rows);
    EXPECT_EQ(test::stripColour(1), widget->item(1)->background().texture().toImage().pixelColor(5, 5));
    list.setCurrentRow(2);
    EXPECT_EQ(test::stripColour(0), widget->item(1)->background().texture().toImage().pixelColor(5, 5));
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, Qt::NoModifier,
                      widget->visualItemRect(widget->item(0)).center());
    EXPECT_EQ(std::vector<int>{0}, page.clicks);
    // A second skin keeps items, values and the current row.
    list.create(&page, position, CFont(), 0, 60);
    EXPECT_EQ(3, list.getCount());
    EXPECT_EQ(CStringUtf8("Modern"), list.getItemText(1));
    EXPECT_EQ(0, list.getCurrentRow());
}

TEST(ListBox, StyleSheetFlags) {
    CSkinsPage page;
    CListBox list(&page);
    list.create(&page, CPosition(0, 0, 100, 100, 0, 0), CFont(), 0, 1);
    EXPECT_TRUE(list.buildStyleSheet().endsWith(CStringUtf8("1 );}")));
    list.setTransparent(true);
    list.setBorderless(true);
    EXPECT_TRUE(list.buildStyleSheet().endsWith(CStringUtf8("background-color: transparent; border: none; }")));
}

}  // namespace
}  // namespace scl
}  // namespace Poker
