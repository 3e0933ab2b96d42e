// A widget table window deleted while the window system still has an
// activation of it to deliver (asked for by bringing it to the front, by
// activating it, or left from before its native window was closed) must not
// stay the application's active window once it is gone: the next activation
// of any window would reach the deleted window.

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

#include "client_cpp/common/config/ConfigTestUtil.h"
#include "client_cpp/forms/table/TableCommonSupport.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/Placeholders.h"

namespace tabledeletiontest {

constexpr std::uint32_t kTable = 2650;

using TWindow = wintest::CCommonWindowOf<Poker::forms::CWidgetTableDialogCommon>;

class CDeletionManager : public Poker::cc::CAppManager {
public:
    explicit CDeletionManager(Poker::cc::IAppManagerHelper* helper) : CAppManager(helper) {}
};

// Whether the application's active window is none or a widget that exists.
bool activeWindowIsAlive() {
    QWidget* active = QApplication::activeWindow();
    return active == nullptr || QApplication::allWidgets().contains(active);
}

class TableWindowDeletion : public ::testing::Test {
protected:
    void SetUp() override {
        configtest::builtInTexts();
        m_manager = std::make_unique<CDeletionManager>(&m_helper);
        Poker::cc::g_appManager = m_manager.get();
    }
    void TearDown() override {
        if (window && window->isWindow()) window->destroy();
        window.reset();
        other.reset();
        Poker::cc::g_appManager = nullptr;
        m_manager.reset();
    }
    void open() {
        wintest::useCheckoutSkins(kTable);
        window = wintest::openWindow<TWindow>(m, wintest::table(kTable));
        window->m_deleteOnClose = false;
        ASSERT_TRUE(window->waitShown());
        dlgtest::spin(100);
    }
    // Another application window becomes the active one.
    bool activateOther() {
        if (!other) other = std::make_unique<QWidget>();
        other->resize(200, 100);
        other->move(0, 0);
        other->show();
        other->raise();
        other->activateWindow();
        return QTest::qWaitForWindowActive(other.get());
    }

    dlgtest::CModel m;
    std::unique_ptr<TWindow> window;
    std::unique_ptr<QWidget> other;

private:
    Poker::main::CAppManagerHelper m_helper;
    std::unique_ptr<CDeletionManager> m_manager;
};

TEST_F(TableWindowDeletion, AWindowDeletedWithAnActivationPendingIsNotLeftActive) {
    const struct {
        const char* what;
        std::function<void(TWindow&)> beforeDeletion;
    } cases[] = {
        {"brought to the front", [](TWindow& w) { w.bringToFront(); }},
        {"activated by the window system", [](TWindow& w) { w.widget()->window()->activateWindow(); }},
        {"activated, then closed by the window system",
         [](TWindow& w) {
             w.widget()->window()->activateWindow();
             w.widget()->window()->close();
         }},
        {"closed by the window system, then activated",
         [](TWindow& w) {
             QWidget* native = w.widget()->window();
             native->close();
             native->activateWindow();
         }},
    };
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(open());
        if (!activateOther()) GTEST_SKIP() << "the window system activates no window";
        c.beforeDeletion(*window);
        window.reset();
        // Checked before any other activation, which would reach a window
        // left active after its deletion.
        ASSERT_TRUE(activeWindowIsAlive()) << c.what;
        other->hide();
        EXPECT_TRUE(activateOther()) << c.what;
        dlgtest::spin(50);
        EXPECT_TRUE(activeWindowIsAlive()) << c.what;
    }
}

}  // namespace tabledeletiontest
