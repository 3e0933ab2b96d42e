// The simple layer of the application manager and the local data it uses:
// content installation by revision, the language choice, the logging
// configuration, log rotation and the secrets of the settings store.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>

#include <tinyxml.h>

#include "AppTestSupport.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/CoreHelpers.h"
#include "clientcore/app/CoreSimpleAppManager.h"
#include "clientcore/app/LocalData.h"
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
