// One QApplication for the whole test program, on the offscreen platform.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include <cstdlib>

namespace {

class CQtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "test_gui_base";
        static char* argv[] = {name, nullptr};
        m_app = new QApplication(argc, argv);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

private:
    // Kept to the end of the process: the offscreen platform leaves objects
    // behind when the application is destroyed.
    static inline QApplication* m_app = nullptr;
};

const auto* const sm_qtEnvironment = ::testing::AddGlobalTestEnvironment(new CQtEnvironment);

}  // namespace

// Fontconfig keeps its caches for the life of the process (SVG card faces
// draw text); those are not leaks of the code under test.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
