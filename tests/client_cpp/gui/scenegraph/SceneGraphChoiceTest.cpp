// The choice of Qt Quick's scene graph: software where the OpenGL renderer is
// a software rasterizer, the user's own choice from the environment left in
// place, and windows of both kinds (a Qt Quick window and a QQuickWidget)
// drawn on the test run's X server (Mesa) with what was chosen.
//
// The cases run in file order in one process: Qt Quick fixes its scene graph
// with its first window, so the window case comes last.

#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRendererInterface>
#include <QtQuickWidgets/QQuickWidget>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <string>

#include "support/TestApplication.h"
#include "gui/guiscenegraph.h"
#include "tvl/Logging/LoggingManager.h"

using Poker::gui::CSceneGraphChoice;

namespace {

// Made as the program makes it: the start-up routine is registered before
// the application exists.
void programApplication() {
    static bool made = [] {
        Poker::gui::chooseSceneGraphOnApplicationStart();
        tvltest::makeTestApplication("test_gui_scene_graph", "tvl-scenegraph", "xcb", false);
        return true;
    }();
    (void)made;
}

// The scene graph variable the test run itself may set (both are run).
QByteArray runUserVariable() {
    for (const char* name : {"QMLSCENE_DEVICE", "QT_QUICK_BACKEND"})
        if (!qEnvironmentVariableIsEmpty(name))
            return name;
    return QByteArray();
}

std::string startupLog() {
    return tvl::base::logging::CLoggingManager::instance().getStartupBufferText().c_str();
}

// Sets or clears an environment variable for one scope, then restores it.
class CScopedVariable {
public:
    CScopedVariable(const char* name, const char* value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name)) {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~CScopedVariable() {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

TEST(SceneGraphChoiceTest, SoftwareRasterizersAreKnownByTheirRendererNames) {
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"LLVMPIPE (LLVM 11.0.1, 128 bits)", true},
        {"softpipe", true},
        {"Gallium 0.4 on softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa DRI Intel(R) HD Graphics 620 (KBL GT2) swrast", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Poker::gui::isSoftwareRasterizer(QString::fromUtf8(c.renderer)), c.software) << c.renderer;
}

TEST(SceneGraphChoiceTest, DecisionAndItsReason) {
    struct Case {
        const char* variable;
        const char* value;
        const char* renderer;
        bool software;
        bool userChoice;
        const char* reason;
    };
    const Case cases[] = {
        {"", "", "llvmpipe (LLVM 15.0.6, 256 bits)", true, false,
         "Scene graph: software, the OpenGL renderer \"llvmpipe (LLVM 15.0.6, 256 bits)\" is a software rasterizer"},
        {"", "", "Mesa Intel(R) UHD Graphics 620", false, false,
         "Scene graph: OpenGL, the OpenGL renderer \"Mesa Intel(R) UHD Graphics 620\" is not a software rasterizer"},
        {"", "", "", false, false,
         "Scene graph: OpenGL, Qt Quick's default (no OpenGL context could be made to read its renderer)"},
        // The user's choice wins even over a software rasterizer, whichever
        // way it goes.
        {"QT_QUICK_BACKEND", "rhi", "llvmpipe (LLVM 15.0.6, 256 bits)", false, true,
         "Scene graph: left as the user chose it, QT_QUICK_BACKEND=\"rhi\""},
        {"QT_QUICK_BACKEND", "software", "", false, true,
         "Scene graph: left as the user chose it, QT_QUICK_BACKEND=\"software\""},
        {"QMLSCENE_DEVICE", "softwarecontext", "Mesa Intel(R) UHD Graphics 620", false, true,
         "Scene graph: left as the user chose it, QMLSCENE_DEVICE=\"softwarecontext\""},
    };
    for (const Case& c : cases) {
        const CSceneGraphChoice choice =
            Poker::gui::decideSceneGraph(c.variable, c.value, QString::fromUtf8(c.renderer));
        EXPECT_EQ(choice.software, c.software) << c.renderer << " " << c.variable;
        EXPECT_EQ(choice.userChoice, c.userChoice) << c.renderer << " " << c.variable;
        EXPECT_EQ(std::string(choice.reason.c_str()), c.reason);
    }
}

// The program's start: the choice is made as the application is, reads the
// X server's Mesa renderer and asks for the software scene graph, unless the
// test run chose one itself; the reason reaches the log.
TEST(SceneGraphChoiceTest, ProgramStartChoosesSoftwareForMesaSoftwareRendering) {
    const QByteArray userVariable = runUserVariable();
    programApplication();
    const QString renderer = Poker::gui::probeOpenGlRenderer();
    ASSERT_TRUE(Poker::gui::isSoftwareRasterizer(renderer))
        << "the test run's X server renders with Mesa on the processor, got \"" << renderer.toStdString() << "\"";
    if (userVariable.isEmpty()) {
        EXPECT_EQ(QQuickWindow::sceneGraphBackend(), QStringLiteral("software"));
        EXPECT_NE(startupLog().find("[GUI.SceneGraph] Scene graph: software, the OpenGL renderer \"" +
                                    renderer.toStdString() + "\" is a software rasterizer"),
                  std::string::npos)
            << startupLog();
    } else {
        // Qt reads the variable itself with its first window.
        EXPECT_EQ(QQuickWindow::sceneGraphBackend(), QString());
        EXPECT_NE(startupLog().find("[GUI.SceneGraph] Scene graph: left as the user chose it, " +
                                    userVariable.toStdString() + "=\""),
                  std::string::npos)
            << startupLog();
    }
}

// With a variable set, not even a software rasterizer makes the choice.
TEST(SceneGraphChoiceTest, UserChoiceInTheEnvironmentIsLeftAsItIs) {
    programApplication();
    const QString requested = QQuickWindow::sceneGraphBackend();
    // No window yet: the request can still be taken back and made again.
    QQuickWindow::setSceneGraphBackend(QString());
    ASSERT_EQ(QQuickWindow::sceneGraphBackend(), QString()) << "a Qt Quick window was made before this case";
    struct Case {
        const char* variable;
        const char* other;
    };
    for (const Case& c : {Case{"QT_QUICK_BACKEND", "QMLSCENE_DEVICE"}, Case{"QMLSCENE_DEVICE", "QT_QUICK_BACKEND"}}) {
        CScopedVariable set(c.variable, "rhi");
        CScopedVariable cleared(c.other, nullptr);
        const CSceneGraphChoice choice = Poker::gui::chooseSceneGraph();
        EXPECT_TRUE(choice.userChoice) << c.variable;
        EXPECT_FALSE(choice.software) << c.variable;
        EXPECT_EQ(QQuickWindow::sceneGraphBackend(), QString()) << c.variable;
        EXPECT_NE(startupLog().find(std::string("Scene graph: left as the user chose it, ") + c.variable + "=\"rhi\""),
                  std::string::npos)
            << startupLog();
    }
    QQuickWindow::setSceneGraphBackend(requested);
}

bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// A red square of 40 by 40 at (10, 10) on green, drawn by Qt Quick.
const char* const kScene =
    "import QtQuick 2.15\n"
    "Rectangle { width: 120; height: 90; color: \"#00ff00\"\n"
    "  Rectangle { x: 10; y: 10; width: 40; height: 40; color: \"#ff0000\" } }\n";

void expectDrawn(const QImage& shot, const char* what) {
    ASSERT_GE(shot.width(), 120) << what;
    ASSERT_GE(shot.height(), 90) << what;
    EXPECT_EQ(QColor(shot.pixel(30, 30)), QColor(255, 0, 0)) << what;
    EXPECT_EQ(QColor(shot.pixel(90, 60)), QColor(0, 255, 0)) << what;
    EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor(0, 255, 0)) << what;
}

QImage screenShot(WId window) {
    return QGuiApplication::primaryScreen()->grabWindow(window).toImage().convertToFormat(QImage::Format_RGB32);
}

// Both kinds of Qt Quick window the program shows are drawn on the X server
// with the scene graph the start chose (this fixes the process's scene graph).
TEST(SceneGraphChoiceTest, WindowsAreDrawnWithTheChosenSceneGraph) {
    programApplication();
    const QByteArray userVariable = runUserVariable();
    const bool software =
        userVariable.isEmpty() || qgetenv(userVariable.constData()).startsWith("software");
    const QSGRendererInterface::GraphicsApi api = software ? QSGRendererInterface::Software : QSGRendererInterface::OpenGL;

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(kScene, QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    QQuickWindow window;
    window.setFlags(Qt::FramelessWindowHint);
    window.resize(120, 90);
    qobject_cast<QQuickItem*>(root.get())->setParentItem(window.contentItem());
    int frames = 0;
    QObject::connect(&window, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    window.show();
    ASSERT_TRUE(waitFor([&] { return window.isExposed() && frames >= 2; }));
    ASSERT_NE(window.rendererInterface(), nullptr);
    EXPECT_EQ(window.rendererInterface()->graphicsApi(), api);
    expectDrawn(screenShot(window.winId()), "Qt Quick window");

    QWidget top;
    top.setWindowFlags(Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(&top);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* widget = new QQuickWidget(&top);
    widget->setResizeMode(QQuickWidget::SizeRootObjectToView);
    widget->setFixedSize(120, 90);
    layout->addWidget(widget);
    QQmlComponent widgetComponent(widget->engine());
    widgetComponent.setData(kScene, QUrl());
    auto* widgetRoot = qobject_cast<QQuickItem*>(widgetComponent.create());
    ASSERT_NE(widgetRoot, nullptr) << widgetComponent.errorString().toStdString();
    widgetRoot->setParent(widget);
    widget->setContent(QUrl(), &widgetComponent, widgetRoot);
    top.show();
    ASSERT_TRUE(waitFor([&] {
        return top.windowHandle() && top.windowHandle()->isExposed() && widget->quickWindow() &&
               widget->quickWindow()->rendererInterface();
    }));
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(widget->quickWindow()->rendererInterface()->graphicsApi(), api);
    expectDrawn(screenShot(top.winId()), "QQuickWidget");
}

}  // namespace

// What the QML runtime, the GL driver and the platform plugin keep until the
// process ends is not a leak of the code under test.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt5Qml.so\nleak:libQt5Quick.so\nleak:libQt5QuickWidgets.so\nleak:libqtquick2plugin.so\n"
           "leak:libQt5Core.so\nleak:libQt5Gui.so\nleak:libqxcb.so\nleak:libQt5XcbQpa.so\nleak:libfontconfig.so\n"
           "leak:libdbus-1.so\nleak:_dri.so\nleak:libGLX_mesa.so\nleak:libGL.so\nleak:libEGL_mesa.so\n"
           "leak:libglapi.so\nleak:libLLVM\n";
}
