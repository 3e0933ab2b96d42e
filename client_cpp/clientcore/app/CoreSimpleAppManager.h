#pragma once

// The innermost layer of the application manager: the process-local services
// every client needs before a server connection exists. It refuses a second
// instance, makes the application's folders, installs the content folder by
// revision, configures the log file, loads the display texts and the
// language, checks the installation, registers the bundle's fonts and owns
// the HTTP client.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "tvl/Core/StringUtf8.h"

class QDateTime;
class QObject;

namespace Poker {
namespace cc {

class CNetworkClient;
class CSingleInstanceGuard;

// The content revision of this build.
extern const char* const kContentRevision;  // "100001"

class CCoreSimpleAppManager {
public:
    CCoreSimpleAppManager();
    virtual ~CCoreSimpleAppManager();

    CCoreSimpleAppManager(const CCoreSimpleAppManager&) = delete;
    CCoreSimpleAppManager& operator=(const CCoreSimpleAppManager&) = delete;

    virtual bool isPortraitOrientation() const;
    virtual bool startApp(bool installContent, bool connectNow);
    virtual void stopApp();
    virtual void platformWindowShown(bool shown);
    virtual void applyLocale();
    virtual void saveLocale();
    virtual void clearContent();
    virtual void checkInstallation();
    // The first start-up hook: the sound settings.
    virtual void loadSounds() {}
    virtual void loadLocalSettings() {}
    virtual void initLogging();
    virtual void reloadStrings();
    virtual void loadFonts();
    virtual void loadSkins() {}
    virtual void setInstallationKind(int) {}

    CNetworkClient* getNetworkClient();
    void setDeviceOrientation(std::int32_t orientation, bool apply);
    void setOrientationOverride(std::int32_t orientation);
    std::int32_t deviceOrientation() const { return m_deviceOrientation; }

    // Content folder installation.
    void installContent();
    void checkAndInstallFolder(const tvl::base::CStringUtf8& source, const tvl::base::CStringUtf8& target);
    static void changeFileModificationTime(const tvl::base::CStringUtf8& path, const QDateTime& time);

    // The language chosen for a "Settings/locale2" text (see applyLocale);
    // `present` tells whether the key exists at all.
    static tvl::base::CStringUtf8 chooseLanguage(const tvl::base::CStringUtf8& stored, bool present,
                                                 const tvl::base::CStringUtf8& systemLanguage,
                                                 const tvl::base::CStringUtf8& currentVariant);
    // The logging configuration for a log file, the path escaped for XML.
    static tvl::base::CStringUtf8 loggingConfigText(const tvl::base::CStringUtf8& logFile);

    std::vector<tvl::base::CStringUtf8> getOpenedPushNotifications() { return {}; }
    void setAttributionUserName(const tvl::base::CStringUtf8&) {}
    void deviceOrientationApplied() {}
    tvl::base::CStringUtf8 getAppsFlyerId() const;

protected:
    // Watches the application for the system's locale changes (the
    // QEvent::LocaleChange Qt delivers to it): each applies and saves the
    // language anew. Made at the end of startApp, released by stopApp.
    void createLocaleObserver();
    std::unique_ptr<CNetworkClient> m_networkClient;
    std::int32_t m_deviceOrientation = 0;
    std::int32_t m_orientationOverride = 0;
    std::vector<std::pair<std::int32_t, tvl::base::CStringUtf8>> m_loadedFonts;
    std::unique_ptr<CSingleInstanceGuard> m_instanceGuard;
    std::unique_ptr<QObject> m_localeObserver;
};

bool defaultLockTableOrientation();

}  // namespace cc
}  // namespace Poker
