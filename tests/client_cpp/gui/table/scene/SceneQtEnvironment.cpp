// One QApplication for the table graphics tests, on the offscreen platform.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

namespace {

class CSceneQtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (QCoreApplication::instance() != nullptr) return;
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "test_gui_table_scene";
        static char* argv[] = {name, nullptr};
        m_app = new QApplication(argc, argv);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

private:
    // Kept to the end of the process: the offscreen platform leaves objects
    // behind when the application is destroyed.
    static inline QApplication* m_app = nullptr;
};

const auto* const sm_sceneQtEnvironment = ::testing::AddGlobalTestEnvironment(new CSceneQtEnvironment);

}  // namespace

// Fontconfig keeps its caches for the life of the process (texts are drawn);
// those are not leaks of the code under test.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
