// The location check of a logged-in player as the application manager
// enforces it: refusals and failed checks log out and explain, nothing
// happens with the product's switches off or on a permission.

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "ProductSwitches.h"
#include "clientcore/app/AppManager.h"
#include "common/config/StringBundle.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/widgets/sclform.h"

using tvl::base::CStringUtf8;

namespace {

// A shown main lobby that runs its deferred calls.
struct CGeoLobby : Poker::scl::CWidgetForm, Poker::gui::IPokerDialog {
    CGeoLobby() {
        createTopLevelForm(nullptr);
        qWidget()->show();
    }
    CStringUtf8 getFormNodeName() const override { return CStringUtf8("/main-lobby"); }
    void onTimerFired(Poker::scl::CTimer* timer) override {
        if (!dialogTimerFired(timer))
            CWidgetForm::onTimerFired(timer);
    }
};

struct CGeoApp : Poker::cc::CAppManager {
    CGeoApp() : Poker::cc::CAppManager(nullptr) {}

    void logoutForLocation() override { events.push_back("logout"); }
    void openLocationSettings() override { events.push_back("settings"); }
    void showWarningAlertMessage(const CStringUtf8& text, const CStringUtf8& caption,
                                 const std::function<void(bool)>& callback, bool) override {
        events.push_back(std::string("warning:") + caption.c_str() + ":" + text.c_str());
        pending = callback;
    }
    void showErrorAlertMessage(const CStringUtf8& text, const CStringUtf8& caption,
                               const std::function<void(bool)>& callback, bool) override {
        events.push_back(std::string("error:") + caption.c_str() + ":" + text.c_str());
        pending = callback;
    }

    std::vector<std::string> events;
    std::function<void(bool)> pending;
};

void loadTexts() {
    static QTemporaryDir dir;
    const QString path = dir.path() + "/strings.txt";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("error-message.incorrect-location-for-login:=Not from here: %1\n"
               "error-message.error-checking-location-for-login:=Location unknown: %1\n"
               "error-message.geo-location.access-error:=no access\n"
               "error-message.operation-failed:=failed\n");
    file.close();
    Poker::CStringsBundle::instance().loadFromFile(CStringUtf8(path.toUtf8().constData()));
}

}  // namespace

TEST(AppManagerGeoLocation, NothingHappensWithTheSwitchesOffOrOnAPermission) {
    apptest::app();
    loadTexts();
    CGeoApp app;
    CGeoLobby lobby;
    app.setMainLobby(&lobby);
    app.geoLocationChecked(nullptr, 1, 2, false, "x");
    app.geoLocationError(nullptr, "error-message.operation-failed", true);
    apptest::spin(30);
    EXPECT_TRUE(app.events.empty());

    apptest::CProductSwitches switches;
    switches.set("useGeoLocationCheckForLogin", true);
    app.geoLocationChecked(nullptr, 1, 2, true, "whatever");
    apptest::spin(30);
    EXPECT_TRUE(app.events.empty());
}

TEST(AppManagerGeoLocation, ARefusalLogsOutAtOnceAndExplainsOnTheLobby) {
    apptest::app();
    loadTexts();
    apptest::CProductSwitches switches;
    switches.set("useGeoLocationCheckForLogin", true);
    CGeoApp app;
    CGeoLobby lobby;
    app.setMainLobby(&lobby);
    app.geoLocationChecked(nullptr, 1, 2, false, "error-message.operation-failed");
    ASSERT_EQ(std::vector<std::string>{"logout"}, app.events);
    ASSERT_TRUE(apptest::waitFor([&] { return app.events.size() == 2; }, 3000));
    EXPECT_EQ("warning:tarvoline:Not from here: failed", app.events[1]);
    // Not connected: no new log-in is offered when the box closes.
    ASSERT_TRUE(app.pending);
    app.pending(true);
    apptest::spin(30);
    EXPECT_EQ(2u, app.events.size());

    // Without a main lobby the log-out still happens, silently.
    CGeoApp alone;
    alone.geoLocationChecked(nullptr, 1, 2, false, "x");
    EXPECT_EQ(std::vector<std::string>{"logout"}, alone.events);
}

// A check that could not be made, even after the position was found, is
// no permission to stay.
TEST(AppManagerGeoLocation, AFailedCheckLogsOutAndOpensTheSettingsOnAnAccessError) {
    apptest::app();
    loadTexts();
    for (const char* sw : {"useGeoLocationCheckForLogin", "useGeoLocationStartAtLogin"}) {
        apptest::CProductSwitches switches;
        switches.set(sw, true);
        CGeoApp app;
        CGeoLobby lobby;
        app.setMainLobby(&lobby);
        app.geoLocationError(nullptr, "error-message.geo-location.access-error", true);
        EXPECT_TRUE(app.events.empty()) << "the log-out follows the current handler";
        ASSERT_TRUE(apptest::waitFor([&] { return app.events.size() == 2; }, 3000)) << sw;
        EXPECT_EQ("logout", app.events[0]);
        EXPECT_EQ("error:tarvoline:Location unknown: no access", app.events[1]);
        app.pending(true);
        ASSERT_EQ(3u, app.events.size());
        EXPECT_EQ("settings", app.events[2]);

        CGeoApp failed;
        failed.setMainLobby(&lobby);
        failed.geoLocationError(nullptr, "error-message.operation-failed", false);
        ASSERT_TRUE(apptest::waitFor([&] { return failed.events.size() == 2; }, 3000)) << sw;
        failed.pending(true);
        EXPECT_EQ(2u, failed.events.size()) << "no settings without an access error";

        CGeoApp alone;
        alone.geoLocationError(nullptr, "error-message.operation-failed", false);
        EXPECT_EQ(std::vector<std::string>{"logout"}, alone.events) << "no lobby: logged out all the same";
    }
}
