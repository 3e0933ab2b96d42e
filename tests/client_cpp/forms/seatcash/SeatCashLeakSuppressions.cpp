// What the QML runtime, the GL driver, the platform plugin and fontconfig
// keep until the process ends is no leak of the code under test.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt5Qml.so\nleak:libQt5Quick.so\nleak:libQt5QuickTemplates2.so\nleak:libqtquickcontrols2plugin.so\n"
           "leak:libqtquick2plugin.so\nleak:libQt5QuickControls2.so\nleak:libQt5QuickWidgets.so\nleak:libQt5Core.so\n"
           "leak:libQt5Gui.so\nleak:libQt5Widgets.so\nleak:libqxcb.so\nleak:libQt5XcbQpa.so\nleak:libfontconfig.so\n"
           "leak:libdbus-1.so\nleak:_dri.so\nleak:libGLX_mesa.so\nleak:libGL.so\nleak:libEGL_mesa.so\n"
           "leak:libglapi.so\nleak:libLLVM\n";
}
