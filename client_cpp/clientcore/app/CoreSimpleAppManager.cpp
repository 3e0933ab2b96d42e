#include "clientcore/app/CoreSimpleAppManager.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QtGlobal>
#include <QtGui/QFontDatabase>

#include <tinyxml.h>

#include "clientcore/NetworkClient.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/CoreHelpers.h"
#include "clientcore/app/LocalData.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/StringBundle.h"
#include "common/config/ValueTextConverter.h"
#include "tvl/Config/ConfigItems.h"
#include "tvl/Core/Exception.h"
#include "tvl/Core/StringUtf8.h"
#include "tvl/Logging/Logger.h"
#include "tvl/Logging/LoggingManager.h"
#include "tvl/Xml/Xml.h"
#include "common/config/QtHelpers.h"

namespace Poker {
namespace cc {

using tvl::base::formatArg;

const char* const kContentRevision = "100001";

namespace detail_simple {

class CLocaleObserver : public QObject {
public:
    explicit CLocaleObserver(CCoreSimpleAppManager& manager) : m_manager(manager) {
        if (QCoreApplication* application = QCoreApplication::instance())
            application->installEventFilter(this);
    }

protected:
    // Qt hands the change to the application and then to every window: the
    // application's own event is the one that counts.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance()) {
            m_manager.applyLocale();
            m_manager.saveLocale();
        }
        return false;
    }

private:
    CCoreSimpleAppManager& m_manager;
};

tvl::base::logging::CLogger simpleLogger_instance("CC.CoreSimpleAppManager");

tvl::base::logging::CLogger& simpleLogger() {
    return simpleLogger_instance;
}

QString qs(const tvl::base::CStringUtf8& text) { return Poker::common::toQString(text); }

// The interface languages: the empty code is English.
const char* const kLanguages[] = {"", "ru", "de", "it", "tr", "ko"};

void makeFolder(const tvl::base::CStringUtf8& folder) {
    if (QFileInfo(qs(folder)).isDir())
        return;
    if (!QDir().mkpath(qs(folder)))
        throw tvl::base::EOSError(tvl::base::CStringUtf8("Cannot create ") + folder);
}

tvl::base::CStringUtf8 xmlEscaped(const tvl::base::CStringUtf8& text) {
    std::string out;
    for (const char* p = text.c_str(); *p; ++p) {
        switch (*p) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += *p;
        }
    }
    return tvl::base::CStringUtf8(out.c_str());
}

}  // namespace detail_simple

CCoreSimpleAppManager::CCoreSimpleAppManager() {
    QCoreApplication::setApplicationName("tarvoline");
    QCoreApplication::setOrganizationDomain("tarvoline.example");
}

CCoreSimpleAppManager::~CCoreSimpleAppManager() = default;

bool CCoreSimpleAppManager::isPortraitOrientation() const {
    std::int32_t orientation = m_orientationOverride;
    if (orientation == 0)
        orientation = g_appManager ? g_appManager->deviceOrientation() : m_deviceOrientation;
    return orientation == 1;
}

bool CCoreSimpleAppManager::startApp(bool installContent, bool) {
    if (!m_instanceGuard)
        m_instanceGuard.reset(new CSingleInstanceGuard());
    // A second instance brings the first to the front and touches nothing.
    if (!m_instanceGuard->claim())
        return false;
    try {
        detail_simple::makeFolder(getAppSupportFolder());
        detail_simple::makeFolder(getAppDataFolder());
        loadSounds();
        loadLocalSettings();
        if (installContent)
            this->installContent();
        initLogging();
        reloadStrings();
        // The built-in rows of the code tables (player actions, game types,
        // ...) are there before any form reads them; the server's
        // configuration later only replaces their texts.
        initValueTextConverters();
        checkInstallation();
        loadFonts();
        loadSkins();
        createLocaleObserver();
        TVL_LOG_INFO(detail_simple::simpleLogger(), "The simple app manager has been started.");
        return true;
    } catch (const std::exception& e) {
        qWarning("%s%s", "CCoreSimpleAppManager::startApp(): error starting Poker subsystem: ", e.what());
        throw;
    }
}

void CCoreSimpleAppManager::stopApp() {
    TVL_LOG_INFO(detail_simple::simpleLogger(), "The simple app manager is being stopped");
    m_networkClient.reset();
    m_loadedFonts.clear();
    m_localeObserver.reset();
    if (m_instanceGuard)
        m_instanceGuard->release();
}

void CCoreSimpleAppManager::createLocaleObserver() {
    m_localeObserver.reset(new detail_simple::CLocaleObserver(*this));
}

void CCoreSimpleAppManager::platformWindowShown(bool shown) {
    if (m_instanceGuard)
        m_instanceGuard->platformWindowShown(shown);
}

CNetworkClient* CCoreSimpleAppManager::getNetworkClient() {
    if (!m_networkClient)
        m_networkClient.reset(new CNetworkClient());
    return m_networkClient.get();
}

void CCoreSimpleAppManager::setDeviceOrientation(std::int32_t orientation, bool) {
    if (orientation != m_deviceOrientation)
        m_deviceOrientation = orientation;
}

void CCoreSimpleAppManager::setOrientationOverride(std::int32_t orientation) {
    m_orientationOverride = orientation;
}

tvl::base::CStringUtf8 CCoreSimpleAppManager::getAppsFlyerId() const {
    return common::CPokerConfiguration::instance()->enableAppsFlyer() ? tvl::base::CStringUtf8("Xq7mTz2LpWn4RbK")
                                                                       : tvl::base::CStringUtf8();
}

tvl::base::CStringUtf8 CCoreSimpleAppManager::loggingConfigText(const tvl::base::CStringUtf8& logFile) {
    // The path goes into an attribute: a folder holding "&", "<" or a quote
    // must not break (or change) the configuration.
    return formatArg("<config><logging level=\"info\" appenders=\"main\"><appender name=\"main\" type=\"file\" "
                     "file-name=\"%1\" truncate=\"true\"/></logging></config>",
                     detail_simple::xmlEscaped(logFile));
}

void CCoreSimpleAppManager::initLogging() {
    const tvl::base::CStringUtf8 folder = getAppSupportFolder() + "logs";
    if (!QFileInfo(detail_simple::qs(folder)).isDir())
        QDir().mkpath(detail_simple::qs(folder));
    const tvl::base::CStringUtf8 logFile = folder + "/" + formatArg("log%1.txt", "");
    try {
        const tvl::base::CStringUtf8 text = loggingConfigText(logFile);
        tvl::base::config::CConfigItems& items = tvl::base::config::CConfigItems::instance();
        tvl::base::logging::CLoggingManager& manager = tvl::base::logging::CLoggingManager::instance();
        items.remove(&manager);
        items.add("Logging subsystem", "/logging", &manager, true, true);
        TiXmlDocument document;
        const tvl::base::xml::CXmlElem root = tvl::base::xml::CXmlParser::parseText(document, text);
        items.configure(root);
    } catch (const std::exception& e) {
        qWarning("%s%s", "CAppManager::initLogging(): error configuring logging subsystem: ", e.what());
    }
}

void CCoreSimpleAppManager::reloadStrings() {
    CStringsBundle::instance().loadFromFile(getContentFolder() + "strings.txt");
    applyLocale();
}

tvl::base::CStringUtf8 CCoreSimpleAppManager::chooseLanguage(const tvl::base::CStringUtf8& stored, bool present,
                                                            const tvl::base::CStringUtf8& systemLanguage,
                                                            const tvl::base::CStringUtf8& currentVariant) {
    std::string text = stored.c_str();
    if (text.empty() && !present)
        text = systemLanguage.c_str();
    if (text.size() >= 3)
        text = text.substr(0, 2);
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    std::string chosen = currentVariant.c_str();
    if (!text.empty()) {
        for (const char* code : detail_simple::kLanguages) {
            std::string lower = code;
            for (char& c : lower)
                if (c >= 'A' && c <= 'Z')
                    c = static_cast<char>(c - 'A' + 'a');
            if (lower == text || (lower.empty() && text == "en") || (lower == "ge" && text == "ka")) {
                chosen = code;
                break;
            }
        }
    }
    if (chosen == "en")
        chosen.clear();
    bool known = false;
    for (const char* code : detail_simple::kLanguages)
        known = known || chosen == code;
    if (!known)
        chosen = detail_simple::kLanguages[0];
    return tvl::base::CStringUtf8(chosen.c_str());
}

void CCoreSimpleAppManager::applyLocale() {
    bool present = false;
    tvl::base::CStringUtf8 stored;
    {
        CSettings ini(getContentFolder() + "Client.ini");
        present = ini.contains("Settings/locale2");
        stored = ini.getString("Settings/locale2", tvl::base::CStringUtf8());
    }
    const QStringList languages = QLocale::system().uiLanguages();
    const tvl::base::CStringUtf8 system(languages.isEmpty() ? "" : languages.first().left(63).toUtf8().constData());
    CStringsBundle& bundle = CStringsBundle::instance();
    bundle.setVariant(chooseLanguage(stored, present, system, bundle.getVariant()));
}

void CCoreSimpleAppManager::saveLocale() {
    CSettings ini(getContentFolder() + "Client.ini");
    ini.setString("Settings/locale2", CStringsBundle::instance().getVariant());
}

void CCoreSimpleAppManager::checkInstallation() {
    if (QFile::exists(detail_simple::qs(getContentFolder() + "Loader.ini")))
        return;
    const tvl::base::CStringUtf8 text =
        formatArg(CStringsBundle::instance().getString("common-string.ask-install-new-version"), "tarvoline");
    throw tvl::base::EIncorrectVersionError(text);
}

void CCoreSimpleAppManager::loadFonts() {
    QString folder = detail_simple::qs(getBundleContentFolder());
    folder.chop(static_cast<int>(std::string("content/").size()));
    folder += "fonts";
    QDirIterator it(folder, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith('.') || QFileInfo(path).isDir())
            continue;
        const int id = QFontDatabase::addApplicationFont(path);
        const tvl::base::CStringUtf8 p(path.toUtf8().constData());
        if (id < 0) {
            TVL_LOG_ERROR(detail_simple::simpleLogger(), p + " couldn't be loaded.");
        } else {
            TVL_LOG_INFO(detail_simple::simpleLogger(), p + " loaded.");
            m_loadedFonts.emplace_back(id, p);
        }
    }
}

void CCoreSimpleAppManager::clearContent() {
    const QString folder = detail_simple::qs(getContentFolder());
    if (QFileInfo(folder).isDir()) {
        qDebug("CCoreSimpleAppManager::clearContent() - removing the cache folder...");
        QDir(folder).removeRecursively();
    }
}

void CCoreSimpleAppManager::installContent() {
    const QString dataFolder = detail_simple::qs(getAppDataFolder());
    for (const QFileInfo& entry : QDir(dataFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString suffix = entry.suffix().toLower();
        if (suffix == "html" || suffix == "js")
            QFile::remove(entry.absoluteFilePath());
    }
    const tvl::base::CStringUtf8 installed = getContentFolder();
    const tvl::base::CStringUtf8 bundle = getBundleContentFolder();
    const bool existed = QFileInfo(detail_simple::qs(installed)).isDir();
    CSettings settings;
    const tvl::base::CStringUtf8 stored = settings.getString("LastRunningRevision", tvl::base::CStringUtf8());
    bool create = !existed;
    if (stored != kContentRevision) {
        settings.setString("LastRunningRevision", kContentRevision);
        const QString oldFonts = dataFolder + "fonts/";
        if (QFileInfo(oldFonts).isDir())
            QDir(oldFonts).removeRecursively();
        if (existed && bundle != installed) {
            clearContent();
            create = !QFileInfo(detail_simple::qs(installed)).isDir();
        }
    }
    if (create)
        QDir().mkpath(detail_simple::qs(installed));
    checkAndInstallFolder(bundle, installed);
    setInstallationKind(stored.empty() ? 2 : (stored == kContentRevision ? 0 : 1));
}

void CCoreSimpleAppManager::checkAndInstallFolder(const tvl::base::CStringUtf8& source,
                                                  const tvl::base::CStringUtf8& target) {
    const QString src = detail_simple::qs(source);
    const QString dst = detail_simple::qs(target);
    if (!QFileInfo(src).isDir()) {
        qWarning("CAppManager::checkAndInstallFolder(): source content path does not exist (%s)",
                 src.toUtf8().constData());
        return;
    }
    for (const QString& name : QDir(src).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString from = src + name;
        const QString to = dst + name;
        if (QFileInfo(from).isDir()) {
            if (!QFileInfo(to).isDir())
                QDir().mkpath(to);
            checkAndInstallFolder(tvl::base::CStringUtf8((from + "/").toUtf8().constData()),
                                  tvl::base::CStringUtf8((to + "/").toUtf8().constData()));
            continue;
        }
        const bool exists = QFileInfo::exists(to);
        const QDateTime sourceTime = QFileInfo(from).lastModified();
        bool copy = !exists;
        if (exists && sourceTime.isValid()) {
            const QDateTime targetTime = QFileInfo(to).lastModified();
            if (targetTime.isValid() && sourceTime.toSecsSinceEpoch() > targetTime.toSecsSinceEpoch()) {
                QFile::remove(to);
                copy = true;
            }
        }
        if (!copy)
            continue;
        if (!QFile::copy(from, to)) {
            qWarning("CAppManager::checkAndInstallFolder: cannot copy!");
            throw tvl::base::EOSError(tvl::base::CStringUtf8("Cannot copy ") + from.toUtf8().constData() + " to\n" +
                                      to.toUtf8().constData());
        }
        changeFileModificationTime(tvl::base::CStringUtf8(to.toUtf8().constData()), sourceTime);
    }
}

void CCoreSimpleAppManager::changeFileModificationTime(const tvl::base::CStringUtf8& path, const QDateTime& time) {
    if (!time.isValid()) {
        qWarning("CCoreSimpleAppManager::changeFileModificationTime: cannot change file time of %s: src time is invalid!",
                 path.c_str());
        return;
    }
    QFile file(detail_simple::qs(path));
    const QDateTime own = QFileInfo(file).lastModified();
    if (!own.isValid() || own.toSecsSinceEpoch() == time.toSecsSinceEpoch())
        return;
    const QDateTime whole = QDateTime::fromSecsSinceEpoch(time.toSecsSinceEpoch());
    if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(whole, QFileDevice::FileModificationTime))
        qWarning("CCoreSimpleAppManager::changeFileModificationTime: cannot change file time of %s", path.c_str());
}

bool defaultLockTableOrientation() {
    return true;
}

}  // namespace cc
}  // namespace Poker
