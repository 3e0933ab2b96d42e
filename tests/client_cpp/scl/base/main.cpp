// The toolkit base needs a GUI application for fonts, pixmaps and SVG
// rendering; without a display the tests use Qt's offscreen platform.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtWidgets/QApplication>

// Qt 5's offscreen platform plugin never frees the screen it creates for the
// application; that leak is Qt's, so LeakSanitizer is told to pass over
// allocations made on the way through the plugin and its screen.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libqoffscreen.so\nleak:QPlatformScreen::QPlatformScreen\nleak:QScreen::QScreen\n"
           "leak:QWindowSystemInterface::handleScreenAdded\n";
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
