#pragma once

// The scene graph Qt Quick draws with. Where the OpenGL renderer the program
// would get is a software rasterizer (no graphics hardware: Mesa's llvmpipe,
// softpipe or swrast), Qt Quick's own software scene graph draws the same
// scenes several times faster than rasterising OpenGL on the processor, so
// it is chosen then; a scene graph the user asked for in the environment
// (QT_QUICK_BACKEND, or the older QMLSCENE_DEVICE) is always left as it is.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace gui {

struct CSceneGraphChoice {
    // The software scene graph was chosen (QQuickWindow's backend set).
    bool software = false;
    // The user's own choice from the environment was left in place.
    bool userChoice = false;
    // The one log line that says what was chosen and why.
    tvl::base::CStringUtf8 reason;
};

// Whether an OpenGL renderer name (GL_RENDERER) is that of a software
// rasterizer; case does not matter.
bool isSoftwareRasterizer(const QString& rendererName);

// The choice itself, from what was found: the variable and value of the
// user's own choice (empty name: none), and the renderer name (empty: no
// OpenGL context could be made, and Qt Quick keeps its own default).
CSceneGraphChoice decideSceneGraph(const QByteArray& userVariable, const QByteArray& userValue,
                                   const QString& rendererName);

// GL_RENDERER of a context made on an offscreen surface as Qt Quick would
// make one; empty when none can be made. Needs the application object.
QString probeOpenGlRenderer();

// Reads the environment and the renderer, sets the software scene graph
// where chosen and logs the reason (logger "GUI.SceneGraph"). Call it once
// the application object exists and before the first Qt Quick window or
// QQuickWidget is made: Qt Quick fixes its scene graph with its first window.
CSceneGraphChoice chooseSceneGraph();

// For the program's entry, which runs before its application object exists:
// makes chooseSceneGraph run as that object is made (a Qt start-up routine),
// before any window.
void chooseSceneGraphOnApplicationStart();

}  // namespace gui
}  // namespace Poker
