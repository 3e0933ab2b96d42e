// The module "SCL" 1.0: every component file in the compiled-in resources
// registers, compiles and instantiates without a single QML warning.

#include <memory>

#include <QtCore/QDir>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <gtest/gtest.h>

#include "QuickTestSupport.h"
#include "scl/private/Quick/QtQuickControl.h"

namespace Poker {
namespace scl {
namespace {

using quicktest::takeQmlWarnings;

// Stands in for a control object: the components only call it back.
class CSclControlStub : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* dataModel READ dataModel CONSTANT)
public:
    QObject* dataModel() { return nullptr; }
    Q_INVOKABLE void onTextChanged() {}
    Q_INVOKABLE void onLinkActivated(const QString&) {}
    Q_INVOKABLE bool onKeyPressed(int, int, const QString&) { return false; }
    Q_INVOKABLE void onPopupClosed() {}
    Q_INVOKABLE QObject* model() { return nullptr; }
};

QStringList moduleComponents() {
    QtQuickControl::sharedEngine();
    QStringList names;
    for (const QString& file : QDir(QStringLiteral(":/private/Quick/Qml")).entryList({QStringLiteral("*.qml")})) {
        names.append(file.left(file.size() - 4));
    }
    return names;
}

TEST(QuickModule, EveryComponentOfTheModuleLoadsAndInstantiatesWithoutWarnings) {
    const QStringList names = moduleComponents();
    const QStringList expected = {"QtQuickButton",      "QtQuickCheckBox", "QtQuickComboBox",    "QtQuickDateTimePicker",
                                  "QtQuickEdit",        "QtQuickLabel",    "QtQuickListView",    "QtQuickProgressBar",
                                  "QtQuickRadioButton", "QtQuickRichEdit", "QtQuickSlider",      "QtQuickSwipeView"};
    EXPECT_EQ(names, expected);

    QQuickWindow window;
    window.resize(400, 300);
    window.show();
    CSclControlStub stub;
    QQmlEngine* engine = QtQuickControl::sharedEngine();
    takeQmlWarnings();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(QtQuickControl::registerComponent(name));
        QQmlComponent component(engine);
        component.setData(QByteArray("import SCL 1.0\n") + name.toLatin1() + " {}", QUrl());
        ASSERT_EQ(component.status(), QQmlComponent::Ready) << component.errorString().toStdString();
        QQmlContext context(engine->rootContext());
        context.setContextProperty(QStringLiteral("sclControl"), &stub);
        std::unique_ptr<QObject> object(component.create(&context));
        ASSERT_NE(object, nullptr) << component.errorString().toStdString();
        auto* item = qobject_cast<QQuickItem*>(object.get());
        ASSERT_NE(item, nullptr);
        item->setParentItem(window.contentItem());
        item->setSize(QSizeF(120, 40));
        quicktest::processEvents();
        const QStringList warnings = takeQmlWarnings();
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    }
}

TEST(QuickModule, EachComponentTypeIsRegisteredOnce) {
    ASSERT_TRUE(QtQuickControl::registerComponent(QStringLiteral("QtQuickLabel")));
    const int count = QtQuickControl::registeredComponents().size();
    EXPECT_TRUE(QtQuickControl::registerComponent(QStringLiteral("QtQuickLabel")));
    EXPECT_EQ(QtQuickControl::registeredComponents().size(), count);
}

}  // namespace
}  // namespace scl
}  // namespace Poker

#include "ModuleTest.moc"
