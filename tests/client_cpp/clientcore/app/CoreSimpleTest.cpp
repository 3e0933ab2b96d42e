// The simple layer of the application manager and the local data it uses:
// content installation by revision, the language choice, the logging
// configuration, log rotation and the secrets of the settings store.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QEvent>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLockFile>
#include <QtCore/QSettings>
#include <QtCore/QSysInfo>
#include <QtWidgets/QWidget>
#include <QtCore/QTemporaryDir>

#include <tinyxml.h>

#include "AppTestSupport.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/CoreHelpers.h"
#include "clientcore/app/CoreSimpleAppManager.h"
#include "clientcore/app/LocalData.h"
#include "common/config/ValueTextConverter.h"
#include "tvl/Core/Exception.h"
#include "tvl/Xml/Xml.h"

namespace coresimpletest {

using Poker::cc::CCoreSimpleAppManager;
using tvl::base::CStringUtf8;

QString qs(const CStringUtf8& t) { return QString::fromUtf8(t.c_str()); }

void writeFile(const QString& path, const QByteArray& bytes, const QDateTime& time = QDateTime()) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
    f.flush();
    if (time.isValid())
        f.setFileTime(time, QFileDevice::FileModificationTime);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

struct CSimple : CCoreSimpleAppManager {
    int kind = -1;
    void setInstallationKind(int k) override { kind = k; }
};

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        apptest::app();
        bundle = apptest::home() + "/bundle-" + QString::number(++counter);
        qputenv("TARVOLINE_RESOURCES", bundle.toUtf8());
        QDir(qs(Poker::cc::getAppDataFolder())).removeRecursively();
        QSettings().remove("LastRunningRevision");
        old = QDateTime::currentDateTime().addDays(-2);
        writeFile(bundle + "/content/Client.ini", "[Connection]\n", old);
        writeFile(bundle + "/content/skins/main/lobby.xml", "<lobby/>", old);
        installed = qs(Poker::cc::getContentFolder());
    }

    static int counter;
    QString bundle;
    QString installed;
    QDateTime old;
    CSimple simple;
};
int ContentTest::counter = 0;

TEST_F(ContentTest, FirstRunFillsTheFolderAndLaterRunsKeepWhatTheUpdaterReplaced) {
    simple.installContent();
    EXPECT_EQ(simple.kind, 2);
    EXPECT_EQ(QSettings().value("LastRunningRevision").toString(), "100001");
    EXPECT_EQ(readFile(installed + "skins/main/lobby.xml"), "<lobby/>");
    EXPECT_EQ(QFileInfo(installed + "Client.ini").lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch())
        << "a copy takes the bundle's modification time";

    // The updater replaced a file with a newer one; a file exists only here.
    writeFile(installed + "skins/main/lobby.xml", "<updated/>", QDateTime::currentDateTime());
    writeFile(installed + "mine.txt", "kept");
    // Top-level pages of the data folder go at every start; one inside content stays.
    writeFile(qs(Poker::cc::getAppDataFolder()) + "index.html", "x");
    writeFile(qs(Poker::cc::getAppDataFolder()) + "app.JS", "x");
    writeFile(installed + "index.html", "inside");
    simple.installContent();
    EXPECT_EQ(simple.kind, 0);
    EXPECT_EQ(readFile(installed + "skins/main/lobby.xml"), "<updated/>");
    EXPECT_EQ(readFile(installed + "mine.txt"), "kept");
    EXPECT_FALSE(QFile::exists(qs(Poker::cc::getAppDataFolder()) + "index.html"));
    EXPECT_FALSE(QFile::exists(qs(Poker::cc::getAppDataFolder()) + "app.JS"));
    EXPECT_EQ(readFile(installed + "index.html"), "inside");

    // A bundle file newer than the installed one replaces it.
    writeFile(bundle + "/content/Client.ini", "[Connection]\nLobbyClientPort=1\n", QDateTime::currentDateTime().addSecs(60));
    simple.installContent();
    EXPECT_EQ(readFile(installed + "Client.ini"), "[Connection]\nLobbyClientPort=1\n");
}

TEST_F(ContentTest, SameRevisionRecreatesADeletedFolderAndANewBuildStartsAfresh) {
    simple.installContent();
    QDir(installed).removeRecursively();
    simple.installContent();
    EXPECT_EQ(simple.kind, 0);
    EXPECT_EQ(readFile(installed + "Client.ini"), "[Connection]\n");

    QSettings().setValue("LastRunningRevision", "99999");
    writeFile(installed + "stale.txt", "old build");
    writeFile(qs(Poker::cc::getAppDataFolder()) + "fonts/old.ttf", "font");
    simple.installContent();
    EXPECT_EQ(simple.kind, 1);
    EXPECT_FALSE(QFile::exists(installed + "stale.txt")) << "a new build clears the installed content";
    EXPECT_FALSE(QFileInfo(qs(Poker::cc::getAppDataFolder()) + "fonts").exists());
    EXPECT_EQ(readFile(installed + "skins/main/lobby.xml"), "<lobby/>");
    EXPECT_EQ(QSettings().value("LastRunningRevision").toString(), "100001");
}

TEST_F(ContentTest, AMissingLoaderIniIsAVersionError) {
    simple.installContent();
    EXPECT_THROW(simple.checkInstallation(), tvl::base::EIncorrectVersionError);
    writeFile(installed + "Loader.ini", "[Loader]\n");
    EXPECT_NO_THROW(simple.checkInstallation());
}

TEST(LanguageTest, ChoosesTheInterfaceLanguage) {
    struct Case {
        const char* stored;
        bool present;
        const char* system;
        const char* current;
        const char* expected;
    };
    const Case cases[] = {
        {"de-AT", true, "", "", "de"},
        {"en-GB", true, "", "ru", ""},
        {"RU", true, "", "", "ru"},
        {"ka", true, "", "", ""},       // no "ge" entry in this product's table: the first entry
        {"xx", true, "", "it", "it"},   // unknown: the current variant stays
        {"", true, "de", "", ""},       // present but empty: the system is not asked
        {"", false, "tr-TR", "", "tr"}, // absent: the system's first language
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CCoreSimpleAppManager::chooseLanguage(c.stored, c.present, c.system, c.current).c_str(), c.expected)
            << c.stored << " present=" << c.present;
}

TEST(LoggingConfigTest, ALogPathWithXmlCharactersStaysOneValidAttribute) {
    const CStringUtf8 path("/tmp/a&b<c\"d'e/logs/log.txt");
    const CStringUtf8 text = CCoreSimpleAppManager::loggingConfigText(path);
    TiXmlDocument document;
    ASSERT_NO_THROW(tvl::base::xml::CXmlParser::parseText(document, text));
    const TiXmlElement* appender = document.RootElement()->FirstChildElement("logging")->FirstChildElement("appender");
    ASSERT_NE(appender, nullptr);
    EXPECT_STREQ(appender->Attribute("file-name"), path.c_str());
    EXPECT_STREQ(appender->Attribute("truncate"), "true");
}

TEST(LogRotationTest, KeepsFourGenerations) {
    apptest::app();
    // A folder of its own: the program's home outlives the test.
    QTemporaryDir dir(apptest::home() + "/rotation-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + "/";
    Poker::cc::rotateLogFiles(CStringUtf8((folder).toUtf8().constData()));
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty()) << "nothing to rotate, nothing made";
    for (const char* g : {"", "1", "2", "3"})
        writeFile(folder + "log" + g + ".txt", QByteArray("gen") + g);
    Poker::cc::rotateLogFiles(CStringUtf8((folder).toUtf8().constData()));
    EXPECT_FALSE(QFile::exists(folder + "log.txt"));
    EXPECT_EQ(readFile(folder + "log1.txt"), "gen");
    EXPECT_EQ(readFile(folder + "log2.txt"), "gen1");
    EXPECT_EQ(readFile(folder + "log3.txt"), "gen2");
}

TEST(ProtectedSettingsTest, SecretsAreEncipheredWithAKeyOfThisInstallation) {
    apptest::app();
    Poker::cc::CSettings settings;
    settings.setProtected("LastSessionAuth", "session-token-42");
    const QString stored = QSettings().value("LastSessionAuth").toString();
    EXPECT_FALSE(stored.contains("session-token-42"));
    EXPECT_EQ(settings.getProtected("LastSessionAuth"), "session-token-42");

    struct stat info{};
    ASSERT_EQ(::stat(Poker::cc::CSettingsCipher::installationKeyPath().toUtf8().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the key file is the owner's alone";

    // Another installation's key, or a damaged text, reads nothing.
    const QByteArray sealed = QByteArray::fromBase64(stored.toLatin1());
    EXPECT_TRUE(Poker::cc::CSettingsCipher(QByteArray(32, 'k')).decrypt(sealed).isEmpty());
    QByteArray damaged = sealed;
    damaged[damaged.size() - 1] = static_cast<char>(damaged[damaged.size() - 1] ^ 1);
    EXPECT_TRUE(Poker::cc::CSettingsCipher().decrypt(damaged).isEmpty());
    // The same key is found again by a later run.
    EXPECT_EQ(Poker::cc::CSettingsCipher::installationKey(), Poker::cc::CSettingsCipher::installationKey());
}

// What lies under the key's name when the client looks for its key: only a
// private regular file of this user is taken; anything else gives way to a
// new owner-only file, and no link is followed, neither for reading nor for
// writing.
TEST(ProtectedSettingsTest, OnlyAPrivateKeyFileIsTakenAndLinksAreNotFollowed) {
    apptest::app();
    const QString keyPath = Poker::cc::CSettingsCipher::installationKeyPath();
    const QByteArray native = QFile::encodeName(keyPath);
    const QString outside = apptest::home() + "/outside-key";
    const QByteArray planted(32, 'p');
    auto keyFileIsPrivate = [&] {
        struct stat info{};
        return ::lstat(native.constData(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0777) == 0600;
    };
    auto reset = [&] {
        QFile::remove(keyPath);
        QFile::remove(keyPath + ".new");
        QFile::remove(outside);
    };

    // A private key is found again.
    reset();
    const QByteArray first = Poker::cc::CSettingsCipher::installationKey();
    ASSERT_EQ(first.size(), 32);
    EXPECT_TRUE(keyFileIsPrivate());
    EXPECT_EQ(Poker::cc::CSettingsCipher::installationKey(), first);

    // Readable by others: replaced.
    ASSERT_EQ(::chmod(native.constData(), 0644), 0);
    const QByteArray second = Poker::cc::CSettingsCipher::installationKey();
    EXPECT_NE(second, first);
    EXPECT_TRUE(keyFileIsPrivate());
    EXPECT_EQ(readFile(keyPath), second);

    // A link to a private key of the right size elsewhere: not taken, and
    // the file it points to stays as it was.
    struct Case {
        const char* what;
        bool targetExists;
        const char* linkName;  // suffix of the key path that is a link
    };
    const Case cases[] = {{"link to a key file", true, ""},
                          {"dangling link", false, ""},
                          {"link where the new key is written", true, ".new"},
                          {"dangling link where the new key is written", false, ".new"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        reset();
        if (k.targetExists) {
            writeFile(outside, planted);
            ASSERT_EQ(::chmod(QFile::encodeName(outside).constData(), 0600), 0);
        }
        if (std::string(k.linkName).empty() == false)
            writeFile(keyPath, QByteArray("short"));
        ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), (native + k.linkName).constData()), 0);
        const QByteArray key = Poker::cc::CSettingsCipher::installationKey();
        EXPECT_EQ(key.size(), 32);
        EXPECT_NE(key, planted);
        EXPECT_TRUE(keyFileIsPrivate());
        EXPECT_EQ(readFile(keyPath), key);
        if (k.targetExists)
            EXPECT_EQ(readFile(outside), planted) << "the link's target is left alone";
        else
            EXPECT_FALSE(QFileInfo::exists(outside)) << "nothing is made through the link";
    }
    reset();
}

// The single-instance socket lies where no other user can take its name:
// the runtime folder when it is private, else a folder of the user's own.
TEST(SingleInstanceTest, SocketLiesInAPrivateFolder) {
    apptest::app();
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QString own = qs(Poker::cc::getAppSupportFolder()) + "run";
    auto mode = [](const QString& path) {
        struct stat info{};
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 07777u;
    };
    auto guardedPair = [](const QString& folder) {
        const QString name = Poker::cc::CSingleInstanceGuard::serverName();
        EXPECT_EQ(QFileInfo(name).absolutePath(), QFileInfo(folder).absoluteFilePath());
        Poker::cc::CSingleInstanceGuard first;
        ASSERT_TRUE(first.claim());
        EXPECT_TRUE(QFileInfo(name).exists()) << name.toStdString();
        Poker::cc::CSingleInstanceGuard second;
        EXPECT_TRUE(second.isAnotherInstanceRunning());
        EXPECT_FALSE(second.claim());
        first.release();
    };

    const QString privateRuntime = apptest::home() + "/runtime-private";
    QDir().mkpath(privateRuntime);
    ASSERT_EQ(::chmod(QFile::encodeName(privateRuntime).constData(), 0700), 0);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(privateRuntime));
    guardedPair(privateRuntime);

    // A runtime folder that others may enter, one that is a link, or none:
    // the user's own folder, made owner-only.
    const QString shared = apptest::home() + "/runtime-shared";
    QDir().mkpath(shared);
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
    const QString linked = apptest::home() + "/runtime-link";
    ASSERT_EQ(::symlink(QFile::encodeName(privateRuntime).constData(), QFile::encodeName(linked).constData()), 0);
    for (const QString& folder : {shared, linked, QString()}) {
        SCOPED_TRACE(folder.toStdString());
        QDir(own).removeRecursively();
        if (folder == linked) {
            // Left open by an earlier run: closed to the owner again.
            QDir().mkpath(own);
            ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0755), 0);
        }
        if (folder.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
        guardedPair(own);
        EXPECT_EQ(mode(own), 0700u);
        EXPECT_TRUE(QDir(shared).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).isEmpty());
    }
    QFile::remove(linked);
    qputenv("XDG_RUNTIME_DIR", runtime);
}

// The start fills the code tables with their built-in rows before any form
// reads them: a table window names its buttons' moves by their keys.
TEST_F(ContentTest, TheCodeTablesHoldTheirBuiltInRowsAfterTheStart) {
    writeFile(bundle + "/content/strings.txt", "common-string.server:=Server\n", old);
    Poker::g_playerActionConverter.clear();
    ASSERT_EQ(0, Poker::g_playerActionConverter.findByKey("pa.fold").value);
    // The bundle here is no whole installation: the start stops at its
    // check, after the texts and the code tables were loaded.
    try {
        simple.startApp(true, false);
    } catch (const std::exception&) {
    }
    EXPECT_EQ(1, Poker::g_playerActionConverter.findByKey("pa.fold").value);
    EXPECT_EQ(9, Poker::g_playerActionConverter.findByKey("pa.raise").value);
}

// Two instances starting at once: the one that holds the lock keeps the
// name even before its socket listens, and a lock left by a process that
// is gone no longer counts.
TEST(SingleInstanceTest, TheLockDecidesBetweenInstancesStartingTogether) {
    apptest::app();
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QString folder = apptest::home() + "/runtime-lock";
    QDir().mkpath(folder);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
    const QString name = Poker::cc::CSingleInstanceGuard::serverName();
    {
        QLockFile starting(name + ".lock");
        ASSERT_TRUE(starting.tryLock(0));
        Poker::cc::CSingleInstanceGuard late;
        EXPECT_FALSE(late.isAnotherInstanceRunning()) << "no socket listens yet";
        EXPECT_FALSE(late.claim());
    }
    {
        // The lock of a process that no longer runs.
        QFile stale(name + ".lock");
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
        stale.write(QByteArray::number(std::numeric_limits<int>::max()) + "\ntarvoline\n" +
                    QSysInfo::machineHostName().toUtf8() + "\n");
        stale.close();
        Poker::cc::CSingleInstanceGuard next;
        EXPECT_TRUE(next.claim());
        Poker::cc::CSingleInstanceGuard second;
        EXPECT_FALSE(second.claim());
        next.release();
        EXPECT_TRUE(second.claim()) << "the name is free once released";
    }
    qputenv("XDG_RUNTIME_DIR", runtime);
}

// A change of the system's locale reaches the application as
// QEvent::LocaleChange: the language is applied and saved anew, once per
// change, while the manager runs.
TEST(LocaleObserverTest, ASystemLocaleChangeAppliesAndSavesTheLanguage) {
    apptest::app();
    struct CWatched : CSimple {
        std::vector<std::string> calls;
        void applyLocale() override { calls.push_back("apply"); }
        void saveLocale() override { calls.push_back("save"); }
        using CCoreSimpleAppManager::createLocaleObserver;
    } manager;
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    EXPECT_TRUE(manager.calls.empty()) << "nothing is watched before the start";

    manager.createLocaleObserver();
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    EXPECT_EQ(manager.calls, (std::vector<std::string>{"apply", "save"}));
    QWidget window;
    QCoreApplication::sendEvent(&window, &change);
    EXPECT_EQ(manager.calls.size(), 2u) << "the windows' copies of the change are not counted again";

    manager.stopApp();
    QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
    EXPECT_EQ(manager.calls.size(), 2u) << "stopped: no longer watched";
}

TEST(ProtectedSettingsTest, LaunchTokensAreValidForTenMinutes) {
    apptest::app();
    CStringUtf8 token = Poker::cc::createLaunchToken();
    EXPECT_TRUE(Poker::cc::isLaunchTokenValid(token));
    EXPECT_EQ(std::string(token.c_str()).size(), 19u) << "the token is replaced by its time text";
    const QByteArray old = Poker::cc::CSettingsCipher().encrypt(
        QDateTime::currentDateTimeUtc().addSecs(-601).toString("yyyy-MM-dd HH:mm:ss").toLatin1());
    CStringUtf8 stale(old.toBase64().constData());
    EXPECT_FALSE(Poker::cc::isLaunchTokenValid(stale));
    CStringUtf8 empty;
    EXPECT_FALSE(Poker::cc::isLaunchTokenValid(empty));
    CStringUtf8 forged("MjAyNi0wMS0wMSAwMDowMDowMA==");  // a plain time, not enciphered
    EXPECT_FALSE(Poker::cc::isLaunchTokenValid(forged));
}

}  // namespace coresimpletest

namespace coresimpletest {

TEST(UpdateEndpointsTest, JoinsTheEndpointsAndKeepsThemProtected) {
    apptest::app();
    using Poker::cc::CCoreAppManager;
    EXPECT_EQ(CCoreAppManager::updateEndpointsText({{"a", "b"}, {"c", "d"}}, {"e1"}), "a\nb|c\nd|");
    EXPECT_EQ(CCoreAppManager::updateEndpointsText({}, {"e1", "e2"}), "e1|e2|");
    EXPECT_EQ(CCoreAppManager::updateEndpointsText({}, {}), "");

    CCoreAppManager::storeUpdateEndpoints("https://update.example/\nhttps://update.example/files|");
    EXPECT_FALSE(QSettings().value("InfoData").toString().contains("update.example"));
    EXPECT_EQ(Poker::cc::CSettings().getProtected("InfoData"), "https://update.example/\nhttps://update.example/files|");
    CCoreAppManager::storeUpdateEndpoints("");
    EXPECT_FALSE(QSettings().contains("InfoData"));
}

}  // namespace coresimpletest
