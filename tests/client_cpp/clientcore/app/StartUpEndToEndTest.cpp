// The client program against the local test room, headless: the whole
// start-up, a log-in, lobby notifications through the pump on the GUI thread,
// the log-out and a clean stop with exit code 0; a second instance refused
// with 2; a room whose certificate does not chain to the trusted authority,
// and no authority at all, end the run without a log-in.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include "AppTestSupport.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "cdm/MessageFields.h"
#include "common/protocol/Message.h"

namespace startuptest {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool run(const QString& program, const QStringList& args, const QString& dir = QString()) {
    QProcess p;
    if (!dir.isEmpty())
        p.setWorkingDirectory(dir);
    p.start(program, args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A certificate authority and a room certificate it signed, made with openssl.
bool makeAuthority(const QString& dir, const QString& name) {
    const QString key = dir + "/" + name + ".key";
    const QString pem = dir + "/" + name + ".pem";
    return run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=" + name,
                           "-keyout", key, "-out", pem});
}

bool makeRoomCertificate(const QString& dir) {
    QFile ext(dir + "/room.ext");
    if (!ext.open(QIODevice::WriteOnly))
        return false;
    ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n");
    ext.close();
    if (!run("openssl", {"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout",
                         dir + "/room.key", "-out", dir + "/room.csr"}) ||
        !run("openssl", {"x509", "-req", "-in", dir + "/room.csr", "-CA", dir + "/ca.pem", "-CAkey", dir + "/ca.key",
                         "-CAcreateserial", "-days", "2", "-extfile", dir + "/room.ext", "-out", dir + "/room.crt"}))
        return false;
    QFile out(dir + "/room.pem");
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(readAll(dir + "/room.crt") + readAll(dir + "/room.key"));
    return true;
}

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        apptest::app();
        ASSERT_TRUE(dir.isValid());
        certs = dir.path() + "/certs";
        QDir().mkpath(certs);
        ASSERT_TRUE(makeAuthority(certs, "ca") && makeAuthority(certs, "other") && makeRoomCertificate(certs))
            << "openssl could not make the test certificates";
        startRoom(QByteArray());
    }

    // (Re)starts the room with the test account and the script lines given.
    void startRoom(const QByteArray& scriptLines) {
        if (room.state() != QProcess::NotRunning) {
            room.kill();
            room.waitForFinished(5000);
        }
        QFile::remove(dir.path() + "/ports.txt");
        port = 0;
        QFile script(dir.path() + "/script.txt");
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write("credentials player secret 4242\n" + scriptLines);
        script.close();
        room.start(TVL_TESTROOM, {"--cert", certs + "/room.pem", "--script", dir.path() + "/script.txt", "--port-file",
                                  dir.path() + "/ports.txt", "--lifetime", "90"});
        ASSERT_TRUE(room.waitForStarted(10000)) << "the test room did not start";
        ASSERT_TRUE(apptest::waitFor([&] { return readAll(dir.path() + "/ports.txt").contains("tls="); }, 20000));
        for (const QByteArray& line : readAll(dir.path() + "/ports.txt").split('\n'))
            if (line.startsWith("tls="))
                port = line.mid(4).toUInt();
        ASSERT_NE(port, 0u);
    }

    void TearDown() override {
        room.kill();
        room.waitForFinished(5000);
    }

    // The bundle content and a private home for one client run.
    QProcessEnvironment clientEnvironment(const QString& caFile, bool withLogin, const QString& servicesPort = QString()) {
        const QString bundle = dir.path() + "/bundle";
        QDir().mkpath(bundle + "/content");
        const QString source = QString(TVL_SOURCE_DIR) + "/tools/testroom/http/content/";
        for (const char* name : {"strings.txt", "Loader.ini"}) {
            QFile::remove(bundle + "/content/" + name);
            QFile::copy(source + name, bundle + "/content/" + name);
        }
        // The skins shipped with the program.
        QFile::link(QString(TVL_SOURCE_DIR) + "/skins", bundle + "/content/skins");
        QFile ini(bundle + "/content/Client.ini");
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(QString("[Connection]\nEnableWebSockets=false\nLobbyAddress=127.0.0.1\nLobbyClientPort=%1\n")
                      .arg(port)
                      .toUtf8());
        if (!caFile.isEmpty())
            ini.write(QString("CAFile=%1\n").arg(caFile).toUtf8());
        ini.write(extraConnectionLines);
        if (!servicesPort.isEmpty())
            ini.write(QString("[Services]\nwebApiUrl=http://127.0.0.1:%1/api/\n").arg(servicesPort).toUtf8());
        ini.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString home = dir.path() + "/home";
        env.insert("HOME", home);
        env.insert("XDG_CONFIG_HOME", home + "/config");
        env.insert("XDG_DATA_HOME", home + "/data");
        env.insert("XDG_CACHE_HOME", home + "/cache");
        env.insert("XDG_RUNTIME_DIR", dir.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TARVOLINE_AUTO_ANSWER", "no");
        env.insert("TARVOLINE_RESOURCES", bundle);
        env.insert("LSAN_OPTIONS", QString("fast_unwind_on_malloc=0:suppressions=") + TVL_SOURCE_DIR +
                                       "/tests/client_cpp/clientcore/app/lsan-qt-offscreen.supp");
        if (withLogin) {
            env.insert("TARVOLINE_LOGIN", "player");
            env.insert("TARVOLINE_PASSWORD", password);
            env.insert("TARVOLINE_QUIT_AFTER_LOGIN", "1");
        }
        return env;
    }

    QString logText() { return QString::fromUtf8(readAll(dir.path() + "/home/data/tarvoline/logs/log.txt")); }

    // Runs the client to its end; false when it did not end in time.
    bool runClient(QProcess& client, int ms = 60000) {
        client.start(TVL_CLIENT, QStringList());
        return client.waitForStarted(10000) && client.waitForFinished(ms);
    }

    QTemporaryDir dir{QDir::tempPath() + "/tvl-e2e-XXXXXX"};
    bool keep = [this] { dir.setAutoRemove(qgetenv("TVL_KEEP") != "1"); return true; }();
    QString certs;
    QProcess room;
    std::uint32_t port = 0;
    // More lines of the [Connection] section, and the password the log-in
    // window submits.
    QByteArray extraConnectionLines;
    QString password = "secret";
};

int acceptedConnections(const QString& file) {
    return readAll(file).count('\n');
}

TEST_F(StartUpTest, LogsInGetsLobbyNotificationsOnTheGuiThreadLogsOutAndStopsWithZero) {
    // The room's web service answers the web API with canned JSON.
    QProcess service;
    service.start("python3", {QString(TVL_SOURCE_DIR) + "/tools/testroom/http/webapi.py", "--port-file",
                              dir.path() + "/http.txt", "--lifetime", "60"});
    ASSERT_TRUE(service.waitForStarted(10000)) << "python3 is needed for the room's web service";
    ASSERT_TRUE(apptest::waitFor([&] { return readAll(dir.path() + "/http.txt").endsWith("\n"); }));
    const QString httpPort = QString::fromUtf8(readAll(dir.path() + "/http.txt").mid(5).trimmed());
    QProcess client;
    client.setProcessEnvironment(clientEnvironment(certs + "/ca.pem", true, httpPort));
    ASSERT_TRUE(runClient(client)) << "the client did not end by itself";
    const QString stderrText = QString::fromUtf8(client.readAllStandardError());
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.exitCode(), 0) << stderrText.toStdString();
    const QString log = logText();
    for (const char* line : {"The simple app manager has been started.", "The app manager has been started.",
                             "Logged in", "Lobby notifications arrive on the GUI thread", "Logged out, closing",
                             "The app manager is being stopped", "MSG[t=369", "All libraries have been shut down",
                             "Web Service request finished. Type: 35, ID: 1, succeeded: yes", "Skins loaded from"})
        EXPECT_TRUE(log.contains(line)) << "missing in the log: " << line;
    EXPECT_LT(log.indexOf("Logged in"), log.indexOf("Logged out, closing"));
    // The session the room granted is kept for the next connection, not in the clear.
    const QByteArray settings = readAll(dir.path() + "/home/config/tarvoline.conf") +
                                readAll(dir.path() + "/home/config/tarvoline.example/tarvoline.conf");
    EXPECT_TRUE(settings.contains("LastSessionAuth"));
    EXPECT_FALSE(settings.contains("token-1")) << "the room's session token must not be stored in the clear";
    service.kill();
    service.waitForFinished(5000);
}

TEST_F(StartUpTest, ASecondInstanceIsRefusedWithExitCodeTwo) {
    QProcess first;
    first.setProcessEnvironment(clientEnvironment(certs + "/ca.pem", false));
    first.start(TVL_CLIENT, QStringList());
    ASSERT_TRUE(first.waitForStarted(10000));
    ASSERT_TRUE(apptest::waitFor([&] { return logText().contains("The app manager has been started."); }, 30000));
    QProcess second;
    second.setProcessEnvironment(clientEnvironment(certs + "/ca.pem", true));
    ASSERT_TRUE(runClient(second, 30000));
    EXPECT_EQ(second.exitCode(), 2) << second.readAllStandardError().toStdString();
    EXPECT_EQ(first.state(), QProcess::Running) << "the first instance goes on";
    first.kill();
    first.waitForFinished(10000);
}

TEST_F(StartUpTest, ARoomCertificateOfAnotherAuthorityEndsTheRunWithoutALogIn) {
    startRoom("accepts accepts.txt\n");
    QProcess client;
    client.setProcessEnvironment(clientEnvironment(certs + "/other.pem", true));
    ASSERT_TRUE(runClient(client));
    EXPECT_EQ(client.exitCode(), 1) << client.readAllStandardError().toStdString();
    const QString log = logText();
    EXPECT_TRUE(log.contains("The lobby server's certificate was refused"));
    EXPECT_FALSE(log.contains("Logged in"));
    // The lobby link stops with the refusal: no further connection while the
    // program shuts down (the room would have seen it within its poll).
    apptest::waitFor([] { return false; }, 500);
    EXPECT_EQ(1, acceptedConnections(dir.path() + "/accepts.txt"));
}

// Certificate files named by Client.ini are read and checked at start: one
// that cannot be used ends the start with a message and exit code 1, before
// any connection; so does an installation without any authority, as the
// program has none of its own.
TEST_F(StartUpTest, UnusableCertificateSettingsEndTheStartWithOneAndAMessage) {
    QFile broken(certs + "/broken.pem");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("-----BEGIN CERTIFICATE-----\nMIIB this is no certificate %%%\n-----END CERTIFICATE-----\n");
    broken.close();
    struct Case {
        QString authority;
        QByteArray extra;
        const char* message;
    };
    const Case cases[] = {
        {certs + "/broken.pem", QByteArray(), "Cannot read the certificate authority"},
        {certs + "/ca.pem", "ClientCertificateFile=" + (dir.path() + "/no-such.pem").toUtf8() + "\n",
         "Cannot use the client certificate"},
        {QString(), QByteArray(), "No certificate authority is configured"},
    };
    for (const Case& c : cases) {
        extraConnectionLines = c.extra;
        QProcess client;
        client.setProcessEnvironment(clientEnvironment(c.authority, true));
        ASSERT_TRUE(runClient(client)) << c.message;
        const QByteArray stderrText = client.readAllStandardError();
        EXPECT_EQ(QProcess::NormalExit, client.exitStatus()) << c.message;
        EXPECT_EQ(1, client.exitCode()) << c.message << "\n" << stderrText.toStdString();
        EXPECT_TRUE(stderrText.contains(c.message)) << stderrText.toStdString();
        EXPECT_FALSE(stderrText.contains(":/certs/")) << "no path to an authority the program does not have";
        EXPECT_FALSE(logText().contains("Connecting to")) << c.message;
    }
}

// Unattended, a refused log-in ends the run with exit code 1 instead of
// waiting for somebody to type.
TEST_F(StartUpTest, AnUnattendedRunWhoseLogInIsRefusedEndsWithOne) {
    password = "not-the-password";
    QProcess client;
    client.setProcessEnvironment(clientEnvironment(certs + "/ca.pem", true));
    ASSERT_TRUE(runClient(client, 40000)) << "the client waited for input";
    EXPECT_EQ(1, client.exitCode()) << client.readAllStandardError().toStdString();
    const QString log = logText();
    EXPECT_TRUE(log.contains("The log-in was refused")) << log.toStdString();
    EXPECT_FALSE(log.contains("Logged in"));
}

// A room that speaks too old a protocol: the player reads the shipped text,
// not its key.
TEST_F(StartUpTest, AnOldProtocolIsToldInTheShippedWords) {
    auto version = cdmtest::make("ServerVersion");
    Poker::cdm::setField(*version, "version", tvl::base::CStringUtf8("old room"));
    Poker::cdm::setField(*version, "protocolVersion", 100u);
    cdmtest::writeFrames((dir.path() + "/old.bin").toStdString(), {version});
    startRoom("on ClientVersion frames old.bin\n");
    QProcess client;
    client.setProcessEnvironment(clientEnvironment(certs + "/ca.pem", true));
    ASSERT_TRUE(runClient(client));
    const QString log = logText();
    const int at = log.indexOf("Alert: tarvoline: ");
    ASSERT_GE(at, 0) << log.toStdString();
    const QString alert = log.mid(at, log.indexOf('\n', at) - at);
    EXPECT_FALSE(alert.contains("error.server-protocol-inconsistence")) << alert.toStdString();
    EXPECT_TRUE(alert.contains("100")) << alert.toStdString();
    EXPECT_TRUE(alert.contains("308")) << alert.toStdString();
}

// A first configuration the client cannot read: the player is told, and the
// client keeps coming back instead of staying disconnected.
TEST_F(StartUpTest, AnUnreadableFirstConfigurationIsToldAndTheClientComesBack) {
    auto version = cdmtest::make("ServerVersion");
    Poker::cdm::setField(*version, "version", tvl::base::CStringUtf8("testroom"));
    Poker::cdm::setField(*version, "protocolVersion", 308u);
    auto configure = cdmtest::make("ConfigureClient");
    Poker::cdm::setField(*configure, "miniConfigXML", tvl::base::CStringUtf8("<config><option"));
    Poker::cdm::setField(*configure, "serverUTCTime", tvl::base::CStringUtf8("2026-01-01 00:00:00"));
    cdmtest::writeFrames((dir.path() + "/broken.bin").toStdString(), {version, configure});
    startRoom("on ClientVersion frames broken.bin\naccepts accepts.txt\n");
    QProcess client;
    client.setProcessEnvironment(clientEnvironment(certs + "/ca.pem", true));
    client.start(TVL_CLIENT, QStringList());
    ASSERT_TRUE(client.waitForStarted(10000));
    EXPECT_TRUE(apptest::waitFor(
        [&] { return logText().contains("Alert: Server: The server's configuration could not be read"); }, 30000))
        << logText().toStdString();
    EXPECT_TRUE(apptest::waitFor([&] { return acceptedConnections(dir.path() + "/accepts.txt") >= 2; }, 20000));
    EXPECT_EQ(QProcess::Running, client.state()) << "the client goes on";
    client.kill();
    client.waitForFinished(10000);
}

TEST_F(StartUpTest, NoCertificateAuthorityMeansNoConnectionAtAll) {
    QProcess client;
    client.setProcessEnvironment(clientEnvironment(dir.path() + "/missing.pem", true));
    ASSERT_TRUE(runClient(client));
    EXPECT_EQ(client.exitCode(), 1);
    EXPECT_TRUE(client.readAllStandardError().contains("Cannot read the certificate authority"));
    EXPECT_FALSE(logText().contains("Connected to"));
}

TEST_F(StartUpTest, ContentTheLoaderCannotPutBackEndsTheStartWithOneAndNoLobby) {
    // A first run installs this build's content.
    QProcess first;
    first.setProcessEnvironment(clientEnvironment(certs + "/ca.pem", true));
    ASSERT_TRUE(runClient(first));
    ASSERT_EQ(first.exitCode(), 0);
    // A folder stands where a shipped picture must be installed; newer than
    // the picture, so the installation leaves it, but the loader's check
    // cannot put the picture back. Unattended, its retry question is answered No.
    const QString blocked = dir.path() + "/home/cache/Tarvoline/content/skins/client/base/preview.png";
    ASSERT_TRUE(QFile::remove(blocked));
    ASSERT_TRUE(QDir().mkpath(blocked));
    ASSERT_TRUE(run("touch", {"-d", "2100-01-01", blocked}));
    QProcess client;
    client.setProcessEnvironment(clientEnvironment(certs + "/ca.pem", true));
    ASSERT_TRUE(runClient(client));
    EXPECT_EQ(client.exitCode(), 1) << client.readAllStandardError().toStdString();
    const QString log = logText();
    EXPECT_TRUE(log.contains("Cannot copy")) << "the loader says what failed";
    EXPECT_TRUE(log.contains("The app manager is being stopped"));
    EXPECT_FALSE(log.contains("Connecting to")) << "no lobby connection without the loader's consent";
    EXPECT_FALSE(log.contains("Logged in"));
}

}  // namespace startuptest
