// The program's start-up, run and shut-down on the main thread, which
// becomes the GUI thread, with the exit codes of the client.

#include <cstdio>
#include <memory>

#include <QtGui/QPixmapCache>
#include <QtQuick/QQuickWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/CoreHelpers.h"
#include "clientcore/app/NotificationPump.h"
#include "clientcore/app/Placeholders.h"
#include "common/config/PokerConfiguration.h"
#include "tvl/Core/Exception.h"

namespace Poker {
namespace main {

namespace detail_entry {

bool unattended() {
    return !qgetenv("TARVOLINE_AUTO_ANSWER").isEmpty();
}

void critical(const char* text) {
    std::fprintf(stderr, "tarvoline: %s\n", text);
    if (!unattended())
        QMessageBox::critical(nullptr, "tarvoline", QString::fromUtf8(text), QMessageBox::Ok, QMessageBox::NoButton);
}

void versionError(const char* text) {
    std::fprintf(stderr, "tarvoline: %s\n", text);
    if (unattended())
        return;
    if (QMessageBox::information(nullptr, "tarvoline", QString::fromUtf8(text), QMessageBox::Yes | QMessageBox::No) ==
        QMessageBox::Yes)
        cc::openUrlInBrowser(cc::kProductWebSite);
}

}  // namespace detail_entry

int mainWrapped(int argc, char** argv) {
    initProductConfiguration();
    cc::platformName() = "desktop";
    CAppManagerHelper helper;
    auto appManager = std::make_unique<cc::CAppManager>(&helper);
    cc::g_appManager = appManager.get();
    cc::setUiIdiom(1);
    QQuickWindow::setDefaultAlphaBuffer(true);
    auto app = std::make_unique<QApplication>(argc, argv);
    QPixmapCache::setCacheLimit(102400);
    cc::rotateLogFiles(cc::getAppSupportFolder() + "logs/");

    try {
        checkProductConfiguration();
    } catch (const tvl::base::ELogicError& e) {
        detail_entry::critical(e.what());
        app.reset();
        cc::g_appManager = nullptr;
        appManager.reset();
        return 666;
    }

    int exitCode = 1;
    std::unique_ptr<cc::CPlaceholderMainLobby> mainLobby;
    bool run = false;
    bool started = false;
    try {
        if (!appManager->startApp(true, false)) {
            // Another instance runs: it has been brought to the front.
            app.reset();
            cc::g_appManager = nullptr;
            appManager.reset();
            return 2;
        }
        started = true;
        appManager->getNetworkClient();
        // No loader window yet: start-up proceeds and the lobby connection
        // is made here, as the loader would have made it when it closed.
        appManager->connectToLobby();

        const bool initialLogin = common::CPokerConfiguration::instance()->requireDesktopInitialLogin();
        auto continuation = [&](int result, bool) {
            if (initialLogin) {
                run = result == 1;
                if (result != 1) {
                    QCoreApplication::quit();
                    return;
                }
                cdm::CNotificationQueue& queue = appManager->dataModel()->notificationQueue();
                queue.push(std::make_unique<cdm::CNotification>(cdm::ntReady));
                queue.push(std::make_unique<cdm::CNotification>(cdm::ntLobbyStateUpdated));
                auto auth = std::make_unique<cdm::CNotification>(cdm::ntAuthorizationStateUpdated);
                auth->setTag("fake");
                queue.push(std::move(auth));
                auto account = std::make_unique<cdm::CNotification>(cdm::ntAccountUpdated);
                account->setIntParam(1);
                queue.push(std::move(account));
                queue.push(std::make_unique<cdm::CNotification>(75));
            }
            mainLobby.reset(new cc::CPlaceholderMainLobby(appManager->dataModel(), appManager->pump()));
            mainLobby->show();
            appManager->setMainLobby(mainLobby.get());
            appManager->platformWindowShown(false);
            appManager->pump()->resume();
            run = true;
        };
        if (initialLogin) {
            run = true;
            appManager->requestLogin(continuation, nullptr);
        } else {
            continuation(1, false);
        }
        exitCode = run ? QApplication::exec() : 1;
        mainLobby.reset();
    } catch (const tvl::base::xml::EXmlException& e) {
        mainLobby.reset();
        detail_entry::critical(e.what());
        exitCode = 1;
    } catch (const tvl::base::EIncorrectVersionError& e) {
        mainLobby.reset();
        detail_entry::versionError(e.what());
        exitCode = 1;
    } catch (const std::exception& e) {
        // Any other start-up failure (a folder that cannot be made, no
        // certificate authority to trust): said plainly, and no connection.
        mainLobby.reset();
        detail_entry::critical(e.what());
        exitCode = 1;
    }
    if (started || cc::g_appManager)
        appManager->stopApp();
    cc::g_appManager = nullptr;
    app.reset();
    appManager.reset();
    return exitCode;
}

}  // namespace main
}  // namespace Poker
