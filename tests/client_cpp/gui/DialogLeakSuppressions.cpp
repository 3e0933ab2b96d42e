// The shared QML engine lives until the process ends, by design, and with it
// everything the QML runtime, the GL driver and the platform plugin keep;
// those are not leaks of the code under test.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libQt5Qml.so\nleak:libQt5Quick.so\nleak:libQt5QuickTemplates2.so\nleak:libqtquickcontrols2plugin.so\n"
           "leak:libqtquick2plugin.so\nleak:libQt5QuickControls2.so\nleak:libQt5Core.so\nleak:libQt5Gui.so\n"
           "leak:libqxcb.so\nleak:libQt5XcbQpa.so\nleak:libfontconfig.so\nleak:libdbus-1.so\nleak:libqoffscreen.so\n"
           "leak:_dri.so\nleak:libGLX_mesa.so\nleak:libGL.so\nleak:libEGL_mesa.so\nleak:libglapi.so\nleak:libLLVM\n";
}
