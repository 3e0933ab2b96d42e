#include "gui/guiscenegraph.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QOffscreenSurface>
#include <QtGui/QOpenGLContext>
#include <QtGui/QOpenGLFunctions>
#include <QtGui/QSurfaceFormat>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGRendererInterface>

#include "tvl/Logging/Logger.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace gui {

namespace detail_scenegraph {

tvl::base::logging::CLogger& logger() {
    static tvl::base::logging::CLogger instance("GUI.SceneGraph");
    return instance;
}

// Renderer names of the software rasterizers, matched anywhere in the name
// ("llvmpipe (LLVM 15.0.6, 256 bits)").
const char* const kSoftwareRenderers[] = {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"};

// The variables through which a user picks Qt Quick's scene graph; Qt reads
// the older one first.
const char* const kUserVariables[] = {"QMLSCENE_DEVICE", "QT_QUICK_BACKEND"};

CStringUtf8 utf8(const QString& text) { return CStringUtf8(text.toUtf8().constData()); }

void chooseAtStart() { chooseSceneGraph(); }

}  // namespace detail_scenegraph

bool isSoftwareRasterizer(const QString& rendererName) {
    for (const char* name : detail_scenegraph::kSoftwareRenderers)
        if (rendererName.contains(QLatin1String(name), Qt::CaseInsensitive))
            return true;
    return false;
}

CSceneGraphChoice decideSceneGraph(const QByteArray& userVariable, const QByteArray& userValue,
                                   const QString& rendererName) {
    CSceneGraphChoice choice;
    if (!userVariable.isEmpty()) {
        choice.userChoice = true;
        choice.reason = CStringUtf8("Scene graph: left as the user chose it, ") + userVariable.constData() + "=\"" +
                        userValue.constData() + "\"";
        return choice;
    }
    if (rendererName.isEmpty()) {
        choice.reason = "Scene graph: OpenGL, Qt Quick's default (no OpenGL context could be made to read its renderer)";
        return choice;
    }
    const CStringUtf8 renderer = detail_scenegraph::utf8(rendererName);
    if (isSoftwareRasterizer(rendererName)) {
        choice.software = true;
        choice.reason = CStringUtf8("Scene graph: software, the OpenGL renderer \"") + renderer +
                        "\" is a software rasterizer";
    } else {
        choice.reason = CStringUtf8("Scene graph: OpenGL, the OpenGL renderer \"") + renderer + "\" is not a software rasterizer";
    }
    return choice;
}

QString probeOpenGlRenderer() {
    if (!QCoreApplication::instance())
        return QString();
    QOpenGLContext context;
    context.setFormat(QSurfaceFormat::defaultFormat());
    if (!context.create())
        return QString();
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return QString();
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    const QString renderer = name ? QString::fromUtf8(name) : QString();
    context.doneCurrent();
    return renderer;
}

CSceneGraphChoice chooseSceneGraph() {
    QByteArray userVariable;
    QByteArray userValue;
    for (const char* variable : detail_scenegraph::kUserVariables) {
        if (!qEnvironmentVariableIsEmpty(variable)) {
            userVariable = variable;
            userValue = qgetenv(variable);
            break;
        }
    }
    // The user's choice is not second-guessed: no context is even made then.
    const QString renderer = userVariable.isEmpty() ? probeOpenGlRenderer() : QString();
    CSceneGraphChoice choice = decideSceneGraph(userVariable, userValue, renderer);
    if (choice.software)
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    TVL_LOG_INFO(detail_scenegraph::logger(), choice.reason);
    return choice;
}

void chooseSceneGraphOnApplicationStart() {
    // Runs from the application's constructor (or at once, should the
    // application exist already), before the program can make any window.
    qAddPreRoutine(&detail_scenegraph::chooseAtStart);
}

}  // namespace gui
}  // namespace Poker
