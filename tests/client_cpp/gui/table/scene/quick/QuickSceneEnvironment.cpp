// One application on the X server for the Qt Quick scene tests (Qt Quick
// draws with OpenGL, which the offscreen platform lacks here), and a
// collector of every warning Qt and the QML engine print: a test fails on
// any of them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>

#include "QuickSceneTestSupport.h"

namespace quickscenetest {

namespace {

QMutex& warningMutex() {
    static QMutex mutex;
    return mutex;
}

QStringList& warningStore() {
    static QStringList warnings;
    return warnings;
}

QStringList& debugStore() {
    static QStringList lines;
    return lines;
}

void collectMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    QMutexLocker lock(&warningMutex());
    if (type == QtDebugMsg || type == QtInfoMsg) {
        debugStore().append(message);
        return;
    }
    warningStore().append(message);
}

class CQuickSceneEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "xcb");
        static int argc = 1;
        static char name[] = "test_gui_table_quick_scene";
        static char* argv[] = {name, nullptr};
        qInstallMessageHandler(collectMessages);
        m_app = new QApplication(argc, argv);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

private:
    // Kept to the end of the process, with the shared QML engine.
    QApplication* m_app = nullptr;
};

const ::testing::Environment* const s_environment =
    ::testing::AddGlobalTestEnvironment(new CQuickSceneEnvironment());

}  // namespace

QStringList takeWarnings() {
    QMutexLocker lock(&warningMutex());
    QStringList taken;
    taken.swap(warningStore());
    return taken;
}

QStringList takeDebugLines() {
    QMutexLocker lock(&warningMutex());
    QStringList taken;
    taken.swap(debugStore());
    return taken;
}

}  // namespace quickscenetest

// The shared QML engine lives until the process ends, and with it what the
// QML runtime, the GL driver and the platform plugin keep; fontconfig keeps
// its caches. Those are not leaks of the code under test.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt5Qml.so\nleak:libQt5Quick.so\nleak:libQt5QuickTemplates2.so\nleak:libqtquickcontrols2plugin.so\n"
           "leak:libqtquick2plugin.so\nleak:libQt5QuickControls2.so\nleak:libQt5QuickWidgets.so\nleak:libQt5Core.so\n"
           "leak:libQt5Gui.so\nleak:libQt5Widgets.so\nleak:libqxcb.so\nleak:libQt5XcbQpa.so\nleak:libfontconfig.so\n"
           "leak:libdbus-1.so\nleak:_dri.so\nleak:libGLX_mesa.so\nleak:libGL.so\nleak:libEGL_mesa.so\n"
           "leak:libglapi.so\nleak:libLLVM\n";
}
