// One QApplication for the table-control tests, on the offscreen platform.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

namespace {

class CGuiUiQtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Another environment of the same program may have made it already.
        if (QCoreApplication::instance() != nullptr) return;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "test_gui_ui";
        static char* argv[] = {name, nullptr};
        m_app = new QApplication(argc, argv);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

private:
    // Kept to the end of the process: the offscreen platform leaves objects
    // behind when the application is destroyed.
    static inline QApplication* m_app = nullptr;
};

const auto* const sm_guiUiQtEnvironment = ::testing::AddGlobalTestEnvironment(new CGuiUiQtEnvironment);

}  // namespace

// Fontconfig keeps its caches for the life of the process (captions draw
// text); those are not leaks of the code under test. Weak, so that another
// source of this program may bring its own list.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
