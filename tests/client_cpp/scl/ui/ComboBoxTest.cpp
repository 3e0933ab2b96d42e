// The combo box on the widget back end.

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>

#include "UiTestSupport.h"
#include "scl/base/sclfont.h"
#include "scl/ui/widgets/sclcombobox.h"
#include "scl/ui/widgets/sclform.h"

namespace Poker {
namespace scl {
namespace {

using tvl::base::CStringUtf8;

class CComboForm : public CWidgetForm, public IComboBoxEvents {
public:
    CComboForm() {
        createTopLevelForm(nullptr);
        qWidget()->resize(300, 200);
        qWidget()->show();
    }
    void comboBoxSelectionChanged(IComboBox*, int index) override { selections.push_back(index); }
    void comboBoxPopupWillShow(IComboBox* combo) override {
        popupVisibleWhenTold = qobject_cast<QComboBox*>(WIN(*combo).qObject())->view()->isVisible();
        ++popups;
    }
    std::vector<int> selections;
    int popups = 0;
    bool popupVisibleWhenTold = true;
};

std::unique_ptr<IComboBox> makeCombo(CComboForm& form) {
    std::unique_ptr<IComboBox> combo(IComboBox::createInstance(WindowingSubsystem::wsWidgets, &form));
    CPosition position(10, 10, 150, 24, 0, 0);
    position.widthSet = position.heightSet = true;
    combo->m_images.loadImage(test::makeStrip(150, 24, 2), 1, 2);
    combo->applySkin(&form, position, CFont(), 0, 40);
    combo->addItem(CStringUtf8("Hold'em"), 1);
    combo->addItem(CStringUtf8("Omaha"), 2);
    combo->addItem(CStringUtf8("Stud"));
    return combo;
}

TEST(ComboBox, ItemsDataAndSilentSetters) {
    CComboForm form;
    auto combo = makeCombo(form);
    EXPECT_EQ(3, combo->getCount());
    EXPECT_EQ(2, combo->getItemData(1));
    EXPECT_EQ(0, combo->getItemData(2));
    combo->setCurrentIndex(1);
    EXPECT_TRUE(form.selections.empty());
    WIN(*combo).setText(CStringUtf8("Stud"));
    EXPECT_EQ(2, combo->getCurrentIndex());
    EXPECT_EQ(CStringUtf8("Stud"), WIN(*combo).getText());
    EXPECT_TRUE(form.selections.empty());
    EXPECT_EQ(2, IComboBox::getImageCount(0));
    EXPECT_EQ(3, IComboBox::getImageCount(0xA));
    EXPECT_EQ(4, IComboBox::getImageCount(0x28));
}

TEST(ComboBox, EachUserChoiceIsReportedOnce) {
    CComboForm form;
    auto combo = makeCombo(form);
    auto* widget = qobject_cast<QComboBox*>(WIN(*combo).qObject());
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_Down);
    EXPECT_EQ(std::vector<int>{1}, form.selections);
    // Choosing the current item again from the list reports it once too.
    emit widget->activated(1);
    EXPECT_EQ((std::vector<int>{1, 1}), form.selections);
    widget->showPopup();
    EXPECT_EQ(1, form.popups);
    EXPECT_FALSE(form.popupVisibleWhenTold);
    widget->hidePopup();
    EXPECT_FALSE(combo->m_pressed);
}

TEST(ComboBox, ItemsAndIndexSurviveASecondSkinButNotTheField) {
    CComboForm form;
    auto combo = makeCombo(form);
    combo->setCurrentIndex(2);
    combo->setEditable(true);
    EXPECT_TRUE(combo->isEditable());
    CPosition position(10, 10, 150, 24, 0, 0);
    position.widthSet = position.heightSet = true;
    combo->applySkin(&form, position, CFont(), 0, 40);
    EXPECT_EQ(3, combo->getCount());
    EXPECT_EQ(CStringUtf8("Omaha"), combo->getItemText(1));
    EXPECT_EQ(2, combo->getItemData(1));
    EXPECT_EQ(2, combo->getCurrentIndex());
    EXPECT_FALSE(combo->isEditable());
    EXPECT_TRUE(form.selections.empty());
}

TEST(ComboBox, StyleSheetColoursThePopupAndSettersRestyleOnlyOnChange) {
    CComboForm form;
    auto combo = makeCombo(form);
    const std::string plain(WIN(*combo).getStyleSheet().c_str());
    EXPECT_EQ(0u, plain.find("QAbstractItemView::item { height: "));
    combo->setPopupListBgColor(0xFF000080u);
    combo->setPopupListSelectionColor(0xFF00FF00u);
    const std::string coloured(WIN(*combo).getStyleSheet().c_str());
    EXPECT_NE(std::string::npos, coloured.find("} QAbstractItemView { background-color: rgb( 128, 0, 0 ); "
                                               "selection-background-color: rgb( 0, 255, 0 ); outline: none; } "));
    EXPECT_NE(std::string::npos,
              coloured.find("QAbstractItemView::item:selected { background-color: rgb( 0, 255, 0 ); } "));
    combo->setComboStyleSheet(CStringUtf8("QComboBox { color: red; }"));
    EXPECT_EQ(CStringUtf8("QComboBox { color: red; }"), WIN(*combo).getStyleSheet());
    combo->resetPopupColors();
    EXPECT_EQ(0u, combo->m_popupListBgColor);
}

}  // namespace
}  // namespace scl
}  // namespace Poker
