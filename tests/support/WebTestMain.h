#pragma once

// The main of a test program that shows web pages. WebEngine needs OpenGL,
// which Qt's offscreen platform lacks: the tests run on an X server. Without
// a display the program starts itself again under xvfb-run with a 1280x800
// screen; as root, Chromium's sandbox is off. Include it from the program's
// main file only: it defines the program's leak suppressions.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include <QtCore/QByteArray>
#include <QtWidgets/QApplication>

#include "scl/private/platforms/linux/sclwebhost.h"

// Qt's platform plugins, Chromium and Mesa keep some objects for the life of
// the process; those are theirs.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libqxcb.so\nleak:libQt5XcbQpa.so\nleak:libQt5WebEngineCore.so\nleak:libfontconfig.so\n"
           "leak:libdbus-1.so\nleak:QPlatformScreen::QPlatformScreen\nleak:QScreen::QScreen\n"
           "leak:_dri.so\nleak:libGLX_mesa.so\nleak:libGL.so\nleak:libEGL_mesa.so\nleak:libglapi.so\n"
           "leak:libLLVM\nleak:libQt5Qml.so\nleak:libQt5Quick.so\nleak:libQt5Core.so\nleak:libQt5Gui.so\n";
}

// Present only in sanitized builds. The leak check runs while the GL driver
// is still loaded, so that its allocations can be told apart by their
// library; at exit the driver is unloaded and they would show as unknown.
extern "C" __attribute__((weak)) void __lsan_do_leak_check();

namespace tvltest {
namespace detail_webmain {

inline bool listingOnly(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
    return false;
}

// Starts the program again, under xvfb-run when there is no display. The X
// keyboard library hands counted, unterminated buffers to strndup, which
// AddressSanitizer's strict string checks report wrongly: they are switched
// off for the relaunched program.
inline int relaunch(int argc, char** argv, bool underXvfb) {
    std::vector<std::string> words;
    // Test programs start side by side: each looks for a free display from a
    // number of its own, so that two do not race for the same one.
    if (underXvfb)
        words = {"xvfb-run", "-a", "-n", std::to_string(100 + getpid() % 5000), "-s", "-screen 0 1280x800x24"};
    words.emplace_back(argv[0]);
    for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
    std::vector<char*> args;
    for (std::string& word : words) args.push_back(word.data());
    args.push_back(nullptr);
    setenv("TVL_WEB_RELAUNCHED", "1", 1);
    const char* asan = std::getenv("ASAN_OPTIONS");
    if (asan != nullptr && *asan != '\0') setenv("ASAN_OPTIONS", (std::string(asan) + ":strict_string_checks=0").c_str(), 1);
    execvp(args[0], args.data());
    std::perror(args[0]);
    return 1;
}

}  // namespace detail_webmain

// Runs the program's tests on an X server with WebEngine set up. The pages
// of a test's own https server carry a certificate of its own making, which
// Chromium takes only when `acceptAnyCertificate` is set.
inline int runWebTests(int argc, char** argv, bool acceptAnyCertificate) {
    if (detail_webmain::listingOnly(argc, argv)) {
        ::testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    }
    if (!qEnvironmentVariableIsSet("TVL_WEB_RELAUNCHED")) return detail_webmain::relaunch(argc, argv, qEnvironmentVariableIsEmpty("DISPLAY"));
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "no display even under xvfb-run\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (geteuid() == 0 && !flags.contains("--no-sandbox")) flags += " --no-sandbox";
    // Pages are composited in software: Chromium's GPU thread and the GL of
    // the X server's Mesa then never wait on each other.
    if (!flags.contains("--disable-gpu")) flags += " --disable-gpu";
    if (acceptAnyCertificate && !flags.contains("--ignore-certificate-errors")) flags += " --ignore-certificate-errors";
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    Poker::scl::QtWebHost::registerUrlSchemes();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (__lsan_do_leak_check != nullptr) __lsan_do_leak_check();
    return result;
}

}  // namespace tvltest
