#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

#include "cdm/ClientDataModel.h"
#include "common/config/ValueTextConverter.h"
#include "scl/base/sclfont.h"
#include "scl/ui/icombobox.h"
#include "scl/ui/widgets/sclform.h"
#include "utils/AppModel.h"
#include "utils/QtPokerUtils/QtPokerUtils.h"
#include "UtilsFixture.h"
#include "../common/config/ConfigTestUtil.h"

using namespace Poker;
using namespace Poker::utils;
using tvl::base::CStringUtf8;

namespace {

class ComboBoxTest : public test::CUtilsFixture {
protected:
    void SetUp() override {
        test::CUtilsFixture::SetUp();
        initValueTextConverters();
        m_model = std::make_unique<cdm::CClientDataModel>(CStringUtf8(), CStringUtf8(), false);
        setAppDataModel(m_model.get());
    }
    void TearDown() override {
        setAppDataModel(nullptr);
        m_model.reset();
        test::CUtilsFixture::TearDown();
    }
    void configure(const std::string& body) {
        configtest::Doc doc("<config><custom-options/><rate-table/>" + body + "</config>");
        m_model->miniConfig().configure(doc.root, 1);
    }
    static QStringList texts(const QComboBox& combo) {
        QStringList out;
        for (int i = 0; i < combo.count(); ++i) out << combo.itemText(i);
        return out;
    }
    std::unique_ptr<cdm::CClientDataModel> m_model;
};

TEST_F(ComboBoxTest, NotSetEntriesAndSignalsDuringRefill) {
    QComboBox combo;
    QSignalSpy changes(&combo, SIGNAL(currentIndexChanged(int)));
    fillNumberComboBox(&combo, {}, true);
    ASSERT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.itemText(0), "Any");
    EXPECT_EQ(combo.itemData(0).type(), QVariant::Int);
    fillNumberComboBox(&combo, {}, false);
    EXPECT_EQ(combo.count(), 0);
    fillNumberComboBox(&combo, {5, 7}, false);
    EXPECT_EQ(texts(combo), (QStringList{"5", "7"}));
    EXPECT_EQ(combo.itemData(1).type(), QVariant::UInt);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(combo.signalsBlocked());
    setLanguage("de");
    fillPotTypeComboBox(&combo, true, -3);
    EXPECT_EQ(combo.itemText(0), "Beliebig");
    EXPECT_EQ(combo.itemData(0).toInt(), -3);
    EXPECT_EQ(combo.itemData(3).toInt(), 'U');
}

TEST_F(ComboBoxTest, SelectAndRead) {
    QComboBox combo;
    EXPECT_EQ(currentComboBoxValue(&combo), -1);
    fillSeatCountComboBox(&combo, {2, 6, 9}, true, 72);
    combo.addItem("no data");
    EXPECT_EQ(texts(combo), (QStringList{"Any", "2", "6", "9", "no data"}));
    QSignalSpy changes(&combo, SIGNAL(currentIndexChanged(int)));
    EXPECT_TRUE(selectComboBoxValue(&combo, 6));
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_EQ(currentComboBoxValue(&combo), 6);
    EXPECT_FALSE(selectComboBoxValue(&combo, 4));
    EXPECT_EQ(combo.currentIndex(), 2);
    selectComboBoxValueOr(&combo, 4, 9);
    EXPECT_EQ(currentComboBoxValue(&combo), 9);
    EXPECT_EQ(changes.count(), 0);
    combo.setCurrentIndex(4);
    EXPECT_EQ(currentComboBoxValue(&combo), -1);
    fillSeatCountComboBox(&combo, {2, 6, 9}, false, 73);
    EXPECT_EQ(texts(combo), (QStringList{"2", "3"}));
    fillSeatCountComboBox(&combo, {2, 6, 9}, false, 78);
    EXPECT_EQ(texts(combo), (QStringList{"2", "4"}));
}

TEST_F(ComboBoxTest, AToolkitComboBoxSelectsWithOrWithoutAnAnswer) {
    scl::CWidgetForm form;
    form.createTopLevelForm(nullptr);
    std::unique_ptr<scl::IComboBox> combo(scl::IComboBox::createInstance(scl::WindowingSubsystem::wsWidgets, nullptr));
    combo->applySkin(&form, scl::CPosition(0, 0, 120, 24), scl::CFont(), 0, 1);
    combo->addItem("three", 3);
    combo->addItem("wide", 0x100000005LL);
    combo->addItem("seven", 7);
    EXPECT_TRUE(selectComboBoxValue(combo.get(), 7));
    EXPECT_EQ(combo->getCurrentIndex(), 2);
    EXPECT_FALSE(selectComboBoxValue(combo.get(), 4));
    EXPECT_EQ(combo->getCurrentIndex(), 2) << "a value no item carries changes nothing";
    selectComboBoxValue(*combo, std::uint32_t{3});
    EXPECT_EQ(combo->getCurrentIndex(), 0);
    selectComboBoxValue(*combo, std::int64_t{0x100000005LL});
    EXPECT_EQ(combo->getCurrentIndex(), 1);
    selectComboBoxValue(*combo, std::uint32_t{5});
    EXPECT_EQ(combo->getCurrentIndex(), 1) << "the low half of a wider value is another value";
    selectComboBoxValueOr(combo.get(), 4, 7);
    EXPECT_EQ(combo->getCurrentIndex(), 2);
}

TEST_F(ComboBoxTest, StakesWithBuyInLines) {
    QComboBox combo;
    fillStakesComboBox(&combo, {50}, true, 'R', "common-string.list.value-not-set");
    EXPECT_EQ(texts(combo), (QStringList{"Any", "$0.50/$1"}));
    EXPECT_EQ(combo.itemData(1).type(), QVariant::LongLong);
    fillStakesComboBox(&combo, {50}, false, '_', "x");
    EXPECT_EQ(texts(combo), (QStringList{"50/100"}));  // no money type: formatted as -1
    // No cash rules from the server yet: the built-in defaults answer.
    EXPECT_NO_THROW(fillStakesAndBuyInComboBox(&combo, {50}, false, 72, 'R', 'U'));
    EXPECT_TRUE(combo.itemText(0).startsWith("$0.50/$1\nBuy-in "));
    configure(R"(<table-cash-table><table-cash-item name="Default" default-min-rate="10" default-max-rate="50">)"
              R"(<cash-entry pot-type="pt.unlimited" bb-from="1" bb-to="1000" min-rate="40" max-rate="100"/>)"
              R"(<cash-entry pot-type="pt.fixed" bb-from="1" bb-to="1000" min-rate="-5" max-rate="20"/>)"
              R"(</table-cash-item></table-cash-table>)");
    fillStakesAndBuyInComboBox(&combo, {50}, false, 72, 'R', 'U');
    EXPECT_EQ(texts(combo), (QStringList{"$0.50/$1\nBuy-in $40 - $100"}));
    fillStakesAndBuyInComboBox(&combo, {50}, false, 72, 'R', 'F');
    EXPECT_EQ(texts(combo), (QStringList{"$0.50/$1\nBuy-in $0 - $20"}));
    removeText("common-string.table-stakes-chinese-fmt-ext");
    removeText("common-string.table-buyin-fmt");
    fillStakesAndBuyInComboBox(&combo, {50}, false, 78, 'R', 'O');
    EXPECT_EQ(texts(combo), (QStringList{"$0.50"}));
}

TEST_F(ComboBoxTest, CurrenciesForTableCreation) {
    QComboBox combo;
    fillCurrencyComboBox(&combo, {'R', 'P'}, false, true);
    // Neither is in the data model's store: the default record allows tables.
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemData(0).toInt(), 'P');
}

TEST(Scaling, WidgetsAndDialogs) {
    QWidget plain;
    plain.setGeometry(100, 10, 200, 50);
    QWidget* child = new QWidget(&plain);
    child->setGeometry(10, 10, 20, 20);
    QWidget* grandChild = new QWidget(child);
    grandChild->setGeometry(2, 2, 4, 4);
    scaleWidget(&plain, false, 2, 1);
    EXPECT_EQ(plain.geometry(), QRect(200, 10, 400, 50));
    EXPECT_EQ(child->geometry(), QRect(20, 10, 40, 20));
    EXPECT_EQ(grandChild->geometry(), QRect(4, 2, 8, 4));  // scaled exactly once

    QDialog dialog;
    dialog.setGeometry(100, 10, 200, 50);
    dialog.setBaseSize(300, 300);
    QFont font = dialog.font();
    font.setPixelSize(12);
    dialog.setFont(font);
    scaleWidget(&dialog, true, 2, 1);
    EXPECT_EQ(dialog.geometry(), QRect(0, 10, 400, 50));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_EQ(dialog.font().pixelSize(), 11);
    EXPECT_EQ(widgetBaseWidth(&dialog), defaultBaseWidth());

    QWidget points;
    QFont pointFont = points.font();
    pointFont.setPointSize(10);
    points.setFont(pointFont);
    scaleWidget(&points, true, 1, 1);
    EXPECT_EQ(points.font().pointSize(), 10);
}

TEST(Scaling, CentringAndLongLocales) {
    QWidget parent;
    parent.resize(401, 201);
    QWidget* child = new QWidget(&parent);
    child->resize(101, 51);
    moveDlgToCenterParent(child);
    EXPECT_EQ(child->pos(), QPoint(150, 75));
    QWidget lone;
    lone.resize(100, 100);
    moveDlgToCenterScreen(&lone);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(lone.x(), (area.left() + area.right()) / 2 - 99 / 2);

    QDialog filter;
    filter.resize(300, 200);
    QLabel* label = new QLabel("Game", &filter);
    label->setGeometry(10, 10, 80, 20);
    QComboBox* combo = new QComboBox(&filter);
    combo->setGeometry(100, 10, 150, 20);
    QPushButton* ok = new QPushButton("OK", &filter);
    ok->setGeometry(200, 150, 80, 24);
    ok->setDefault(true);
    QPushButton* cancel = new QPushButton("Cancel", &filter);
    cancel->setGeometry(110, 150, 80, 24);
    resizeFilterForLongLocale(&filter, 55, 40, 10);
    EXPECT_EQ(filter.width(), 365);
    EXPECT_EQ(label->geometry(), QRect(10, 10, 135, 20));
    EXPECT_EQ(combo->geometry(), QRect(155, 10, 160, 20));
    EXPECT_EQ(cancel->geometry(), QRect(135, 150, 120, 24));
    EXPECT_EQ(ok->geometry(), QRect(185, 150, 120, 24));
}

}  // namespace
