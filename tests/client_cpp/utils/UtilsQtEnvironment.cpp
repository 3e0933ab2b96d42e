// One QApplication for the utilities tests, on the offscreen platform.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QStandardPaths>

namespace {

class CUtilsQtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (QCoreApplication::instance() != nullptr) return;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "test_poker_utils";
        static char* argv[] = {name, nullptr};
        m_app = new QApplication(argc, argv);
        // Settings the tests write stay out of the user's own.
        QStandardPaths::setTestModeEnabled(true);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

private:
    // Kept to the end of the process: the offscreen platform leaves objects
    // behind when the application is destroyed.
    static inline QApplication* m_app = nullptr;
};

const auto* const sm_utilsQtEnvironment = ::testing::AddGlobalTestEnvironment(new CUtilsQtEnvironment);

}  // namespace

extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
