// Every component of the module "SCL" compiles and can be instantiated, and
// the combo box's entries pass Qt's checks of item models.

#include <gtest/gtest.h>

#include <memory>

#include <QtCore/QDir>
#include <QtCore/QUrl>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtTest/QAbstractItemModelTester>

#include "scl/private/Quick/QtQuickControl.h"
#include "scl/private/Quick/QtQuickItems.h"

static void itemsTestInitResources() { Q_INIT_RESOURCE(sclquickitems); }

namespace itemstest {
namespace {

TEST(QuickModule, EveryComponentLoadsWithoutErrors) {
    QQmlEngine* engine = Poker::scl::QtQuickControl::sharedEngine();
    itemsTestInitResources();
    const QStringList files = QDir(QStringLiteral(":/private/Quick/Qml")).entryList({QStringLiteral("*.qml")});
    for (const char* expected : {"QtQuickListView.qml", "QtQuickEdit.qml", "QtQuickSlider.qml",
                                 "QtQuickProgressBar.qml", "QtQuickComboBox.qml", "QtQuickDateTimePicker.qml",
                                 "QtQuickRichEdit.qml", "QtQuickRadioButton.qml", "QtQuickSwipeView.qml"}) {
        EXPECT_TRUE(files.contains(QString::fromLatin1(expected))) << expected << " is not in the module";
    }
    // The components call back into sclControl only from bindings and
    // handlers; a bare object is enough to instantiate them.
    QObject control;
    for (const QString& file : files) {
        QQmlComponent component(engine, QUrl(QStringLiteral("qrc:///private/Quick/Qml/") + file));
        ASSERT_EQ(component.status(), QQmlComponent::Ready)
            << file.toStdString() << ": " << component.errorString().toStdString();
        QQmlContext context(engine->rootContext());
        context.setContextProperty(QStringLiteral("sclControl"), &control);
        std::unique_ptr<QObject> created(component.create(&context));
        EXPECT_NE(created, nullptr) << file.toStdString() << ": " << component.errorString().toStdString();
    }
}

TEST(QuickComboBoxModel, EditsPassQtsModelChecks) {
    Poker::scl::QtQuickComboBoxModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.append(QStringLiteral("Hold'em"), 1);
    model.append(QStringLiteral("Omaha"), 2);
    model.append(QStringLiteral("Stud"), 0xFFFFFFFFFFFFFFFFull);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_TRUE(model.setText(1, QStringLiteral("Omaha Hi-Lo")));
    EXPECT_TRUE(model.setValue(2, 7));
    EXPECT_FALSE(model.setText(3, QStringLiteral("none")));
    EXPECT_FALSE(model.setValue(-1, 1));
    model.remove(0);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.entries()[0].text, QStringLiteral("Omaha Hi-Lo"));
    EXPECT_EQ(model.entries()[1].data, 7u);
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 0) << "a list has no children";
    model.clear();
    EXPECT_EQ(model.rowCount(), 0);
}

}  // namespace
}  // namespace itemstest
