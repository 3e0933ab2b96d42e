// The program's start-up, run and shut-down on the main thread, which
// becomes the GUI thread, with the exit codes of the client.

#include <cstdio>
#include <memory>

#include <QtCore/QEventLoop>
#include <QtGui/QPixmapCache>
#include <QtQuick/QQuickWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/CoreHelpers.h"
#include "clientcore/app/LoaderMainWindow.h"
#include "clientcore/app/MessageBoxForm.h"
#include "clientcore/app/NotificationPump.h"
#include "clientcore/app/Placeholders.h"
#include "common/config/PokerConfiguration.h"
#include "gui/base/guiresdataprovider.h"
#include "scl/private/platforms/linux/sclwebhost.h"
#include "scl/ui/iform.h"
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

// The loader window refused the start.
struct CStartRefused {};

// The loader window in a local loop; true when the start may go on, and the
// lobby connection is then made.
bool runLoaderWindow(cc::CAppManager& appManager) {
    {
        QEventLoop loop;
        forms::CLoaderMainWindow loader(&loop);
        loader.createTopLevelForm(nullptr);
        if (loader.isWindow()) {
            loader.show(true);
            appManager.platformWindowShown(false);
            loop.exec(QEventLoop::DialogExec);
            if (!loader.continueStart())
                return false;
        }
    }
    // Also without a loader window: the connection is made here, or never.
    appManager.connectToLobby();
    return true;
}

}  // namespace detail_entry

int mainWrapped(int argc, char** argv) {
    {
        scl::IForm::TMessageBoxFactory factory(cc::createMessageBoxForm);
        scl::IForm::messageBoxFactory.swap(factory);
    }
    initProductConfiguration();
    cc::platformName() = "desktop";
    CAppManagerHelper helper;
    auto appManager = std::make_unique<cc::CAppManager>(&helper);
    cc::g_appManager = appManager.get();
    cc::setUiIdiom(1);
    QQuickWindow::setDefaultAlphaBuffer(true);
    // Qt WebEngine takes its schemes only before the application exists.
    scl::QtWebHost::registerUrlSchemes();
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
    // Set once the event loop has ended: a failure after it keeps its result.
    bool afterLoop = false;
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
        if (!detail_entry::runLoaderWindow(*appManager))
            throw detail_entry::CStartRefused();
        gui::enableFileSystemCache(true);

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
            mainLobby->createTopLevelForm(nullptr);
            if (!mainLobby->isWindow())
                return;
            mainLobby->show(true);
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
        afterLoop = true;
        closeCashier();
    } catch (const detail_entry::CStartRefused&) {
        // The loader window said no: the cashier goes, the lobby never came.
        closeCashier();
        exitCode = 1;
    } catch (const tvl::base::xml::EXmlException& e) {
        mainLobby.reset();
        detail_entry::critical(e.what());
        exitCode = afterLoop ? exitCode : 1;
    } catch (const tvl::base::EIncorrectVersionError& e) {
        mainLobby.reset();
        detail_entry::versionError(e.what());
        exitCode = afterLoop ? exitCode : 1;
    } catch (const std::exception& e) {
        // Any other start-up failure (a folder that cannot be made, no
        // certificate authority to trust): said plainly, and no connection.
        mainLobby.reset();
        detail_entry::critical(e.what());
        exitCode = afterLoop ? exitCode : 1;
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
