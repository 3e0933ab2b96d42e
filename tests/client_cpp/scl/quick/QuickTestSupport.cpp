#include "QuickTestSupport.h"

#include <QtQml/QQmlEngine>
#include <QtQml/QQmlError>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include "scl/private/Quick/QtQuickControl.h"

namespace Poker {
namespace scl {
namespace quicktest {

namespace {

QStringList& warningStore() {
    static QStringList warnings;
    return warnings;
}

}  // namespace

QStringList takeQmlWarnings() {
    QStringList taken;
    taken.swap(warningStore());
    return taken;
}

namespace {

// One application for the whole program. Qt Quick renders with OpenGL, so the
// tests run on xcb (under xvfb-run where there is no display).
class CQuickApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "xcb");
        static int argc = 1;
        static char name[] = "test_scl_quick";
        static char* argv[] = {name, nullptr};
        m_app = new QApplication(argc, argv);
        QQmlEngine* engine = QtQuickControl::sharedEngine();
        engine->setOutputWarningsToStandardError(true);
        QObject::connect(engine, &QQmlEngine::warnings, [](const QList<QQmlError>& errors) {
            for (const QQmlError& error : errors) warningStore().append(error.toString());
        });
    }
    void TearDown() override {
        for (int round = 0; round < 5; ++round) processEvents();
        // The shared engine lives until the process ends; the application
        // goes with it.
    }

private:
    QApplication* m_app = nullptr;
};

const ::testing::Environment* const s_environment =
    ::testing::AddGlobalTestEnvironment(new CQuickApplicationEnvironment());

}  // namespace

}  // namespace quicktest
}  // namespace scl
}  // namespace Poker

// The shared QML engine lives until the process ends, by design, and with it
// everything the QML runtime, the GL driver and the platform plugin keep;
// those are not leaks of the code under test.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt5Qml.so\nleak:libQt5Quick.so\nleak:libQt5QuickTemplates2.so\nleak:libqtquickcontrols2plugin.so\n"
           "leak:libqtquick2plugin.so\nleak:libQt5QuickControls2.so\nleak:libQt5Core.so\nleak:libQt5Gui.so\n"
           "leak:libqxcb.so\nleak:libQt5XcbQpa.so\nleak:libfontconfig.so\nleak:libdbus-1.so\n"
           "leak:_dri.so\nleak:libGLX_mesa.so\nleak:libGL.so\nleak:libEGL_mesa.so\nleak:libglapi.so\nleak:libLLVM\n";
}
