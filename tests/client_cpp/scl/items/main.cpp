// Qt Quick needs OpenGL, which Qt's offscreen platform lacks here: the item
// tests run on an X server with Mesa. Without a display the program starts
// itself again under xvfb-run with a 1280x800 screen.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

#include <QtWidgets/QApplication>

// The QML back end keeps one engine for the life of the process; what it
// compiled and created stays with it, including the weak-pointer blocks and
// string data that Qt Core allocates for it (their stacks end in Qt Core).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libqxcb.so\nleak:libQt5XcbQpa.so\nleak:libfontconfig.so\nleak:libdbus-1.so\n"
           "leak:QPlatformScreen::QPlatformScreen\nleak:QScreen::QScreen\nleak:_dri.so\nleak:libGLX_mesa.so\n"
           "leak:libGL.so\nleak:libEGL_mesa.so\nleak:libglapi.so\nleak:libLLVM\nleak:libQt5Qml.so\n"
           "leak:QtSharedPointer::ExternalRefCountData::getAndRef\nleak:QArrayData::allocate\n"
           "leak:QArrayData::reallocateUnaligned\nleak:libqtquickcontrols2plugin.so\n";
}

// Present only in sanitized builds: the leak check runs while the GL driver
// is still loaded, so its allocations are told apart by their library.
extern "C" __attribute__((weak)) void __lsan_do_leak_check();

namespace {

bool itemsListingOnly(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0) return true;
    return false;
}

int itemsRelaunch(int argc, char** argv, bool underXvfb) {
    std::vector<std::string> words;
    if (underXvfb)
        words = {"xvfb-run", "-a", "-n", std::to_string(200 + getpid() % 5000), "-s", "-screen 0 1280x800x24"};
    words.emplace_back(argv[0]);
    for (int i = 1; i < argc; ++i) words.emplace_back(argv[i]);
    std::vector<char*> args;
    for (std::string& word : words) args.push_back(word.data());
    args.push_back(nullptr);
    setenv("TVL_ITEMS_RELAUNCHED", "1", 1);
    // The X keyboard library hands counted, unterminated buffers to strndup.
    const char* asan = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(asan != nullptr ? asan : "") + ":strict_string_checks=0").c_str(), 1);
    execvp(args[0], args.data());
    std::perror(args[0]);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (itemsListingOnly(argc, argv)) {
        ::testing::InitGoogleTest(&argc, argv);
        return RUN_ALL_TESTS();
    }
    if (!qEnvironmentVariableIsSet("TVL_ITEMS_RELAUNCHED"))
        return itemsRelaunch(argc, argv, qEnvironmentVariableIsEmpty("DISPLAY"));
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "no display even under xvfb-run\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", TVL_ITEMS_QPA_PLATFORM);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (__lsan_do_leak_check != nullptr) __lsan_do_leak_check();
    return result;
}
