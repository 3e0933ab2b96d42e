#include "UiTestSupport.h"

#include <cstdlib>

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace Poker {
namespace scl {
namespace test {

namespace {

// One offscreen application for the whole program: widgets need it, and Qt
// allows only one.
class CQtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "test_scl_ui";
        static char* argv[] = {name, nullptr};
        m_app = new QApplication(argc, argv);
    }
    void TearDown() override {
        // Objects deleted later may post further deletions.
        for (int round = 0; round < 5; ++round) processEvents();
        delete m_app;
        m_app = nullptr;
    }

private:
    QApplication* m_app = nullptr;
};

const ::testing::Environment* const s_environment =
    ::testing::AddGlobalTestEnvironment(new CQtApplicationEnvironment());

}  // namespace

}  // namespace test
}  // namespace scl
}  // namespace Poker

// Qt 5's offscreen platform never frees the screen it makes for the
// application, and fontconfig keeps its caches for the life of the process;
// neither is a leak of the code under test. Qt 5 also drops, unfreed, the
// flick recogniser of a scroller that is let go before it saw a gesture.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libqoffscreen.so\nleak:QPlatformScreen::QPlatformScreen\nleak:QScreen::QScreen\n"
           "leak:QWindowSystemInterface::handleScreenAdded\nleak:libfontconfig\n"
           "leak:QScroller::grabGesture\n";
}
