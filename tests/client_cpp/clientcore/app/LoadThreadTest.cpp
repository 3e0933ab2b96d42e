// The update worker against the test room's update service over https with
// the room's own certificate authority: a signed release is fetched (at most
// five files at once), checked and installed; a release whose signature or
// files do not verify installs nothing and the installed version stays; the
// status service, the probe and plain-http sources.

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "AppTestSupport.h"
#include "clientcore/NetworkClient.h"
#include "clientcore/app/CoreHelpers.h"
#include "clientcore/app/LoaderMainWindow.h"
#include "clientcore/app/LocalData.h"
#include "clientcore/app/MessageBoxForm.h"
#include "scl/ui/widgets/sclbutton.h"
#include "clientcore/app/LoadThread.h"
#include "clientcore/app/Updater.h"
#include "clientcore/app/UpdateSignature.h"

namespace loadthreadtest {

using Poker::cc::CLoadThread;
using tvl::base::CStringUtf8;

bool writeFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QByteArray();
    return p.readAllStandardOutput().isEmpty() ? QByteArray("ok") : p.readAllStandardOutput();
}

QString content() {
    return QString::fromUtf8(Poker::cc::getContentFolder().c_str());
}

// Records what the worker reports; a source failure cancels the worker.
class Recorder : public Poker::cc::IUpdateProgressNotifier {
public:
    void notifyProgress(int state, const CStringUtf8&, std::size_t, std::size_t slotCount, unsigned,
                        unsigned) override {
        std::lock_guard<std::mutex> lock(mutex);
        states.push_back(state);
        maxSlots = std::max(maxSlots, slotCount);
    }
    void notifyFinished(int state, const CStringUtf8& text) override {
        std::lock_guard<std::mutex> lock(mutex);
        finished.push_back({state, text.c_str()});
        if (state == 7 && worker != nullptr)
            worker->cancel();
    }
    void notifySourceFailed() override {
        std::lock_guard<std::mutex> lock(mutex);
        ++sourceFailures;
        worker->cancel();
    }
    void notifyFileCount(std::size_t count) override { fileCount = count; }
    void notifyFileProgress(const CStringUtf8&, std::size_t done, std::size_t) override { filesDone = done; }

    std::mutex mutex;
    CLoadThread* worker = nullptr;
    std::vector<int> states;
    std::vector<std::pair<int, std::string>> finished;
    std::size_t maxSlots = 0;
    int sourceFailures = 0;
    std::atomic<std::size_t> fileCount{0};
    std::atomic<std::size_t> filesDone{0};
};

class LoadThreadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        apptest::app();
        certs.reset(new QTemporaryDir());
        const QString dir = certs->path();
        QFile ext(dir + "/room.ext");
        if (!ext.open(QIODevice::WriteOnly))
            return;
        ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n");
        ext.close();
        made = !runTool("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                                   "/CN=update CA", "-keyout", dir + "/ca.key", "-out", dir + "/ca.pem"})
                    .isEmpty() &&
               !runTool("openssl", {"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout",
                                   dir + "/room.key", "-out", dir + "/room.csr"})
                    .isEmpty() &&
               !runTool("openssl", {"x509", "-req", "-in", dir + "/room.csr", "-CA", dir + "/ca.pem", "-CAkey",
                                   dir + "/ca.key", "-CAcreateserial", "-days", "2", "-extfile", dir + "/room.ext",
                                   "-out", dir + "/room.crt"})
                    .isEmpty() &&
               !runTool("openssl", {"genpkey", "-algorithm", "ed25519", "-out", dir + "/signing.pem"}).isEmpty() &&
               !runTool("openssl", {"genpkey", "-algorithm", "ed25519", "-out", dir + "/other.pem"}).isEmpty();
        if (!made)
            return;
        // The raw public key: the last 32 bytes of its DER form.
        QProcess p;
        p.start("openssl", {"pkey", "-in", dir + "/signing.pem", "-pubout", "-outform", "DER"});
        p.waitForFinished(30000);
        publicKey = p.readAllStandardOutput().right(32).toBase64();
        QProcess o;
        o.start("openssl", {"pkey", "-in", dir + "/other.pem", "-pubout", "-outform", "DER"});
        o.waitForFinished(30000);
        otherKey = o.readAllStandardOutput().right(32).toBase64();
        service.reset(new QProcess());
        service->start("python3", {QString(TVL_SOURCE_DIR) + "/tools/testroom/http/webapi.py", "--port-file",
                                   dir + "/port.txt", "--lifetime", "300", "--cert", dir + "/room.crt", "--key",
                                   dir + "/room.key", "--update-root", dir + "/releases", "--signing-key",
                                   dir + "/signing.pem"});
        QByteArray ports;
        apptest::waitFor([&] {
            ports = readFile(dir + "/port.txt");
            return ports.startsWith("https=") && ports.endsWith('\n');
        });
        port = ports.mid(6).trimmed();
    }
    static void TearDownTestSuite() {
        if (service) {
            service->kill();
            service->waitForFinished(5000);
        }
        service.reset();
        certs.reset();
    }

    void SetUp() override {
        ASSERT_TRUE(made) << "openssl could not make the test certificates and keys";
        ASSERT_FALSE(port.isEmpty()) << "the test room's web service did not start";
        QDir(content()).removeRecursively();
        QFile::remove(QString::fromUtf8(Poker::cc::getUpdateListPath().c_str()));
        QDir(releases()).removeRecursively();
        writeClientIni(publicKey, "127.0.0.1");
        Poker::cc::trustConfiguredAuthority();
    }

    static QString releases() { return certs->path() + "/releases/"; }

    void writeClientIni(const QByteArray& key, const QByteArray& lobby) {
        ASSERT_TRUE(writeFile(content() + "Client.ini",
                              "[Connection]\nLobbyAddress=" + lobby + "\nCAFile=" + certs->path().toUtf8() +
                                  "/ca.pem\n[Update]\nPublicKey=" + key + "\nStatusHost=127.0.0.1:" + port +
                                  "/status\n"));
    }

    // Installed: version 1 of a.txt and Client.ini, and a stray file.
    void installVersion1() {
        ASSERT_TRUE(writeFile(content() + "Loader.ini",
                              "[Version]\nMajor=3\n[Content]\nLoader.ini=1\nClient.ini=1\na.txt=1\n"));
        ASSERT_TRUE(writeFile(content() + "a.txt", "version 1"));
        ASSERT_TRUE(writeFile(content() + "stray.txt", "not listed"));
    }

    // Release `name`: a.txt version 2 and `count` new files.
    void publishVersion2(const QString& name, int count, const QByteArray& major = "3") {
        QByteArray list = "[Version]\nMajor=" + major + "\n[Content]\nLoader.ini=2\nClient.ini=1\na.txt=2\n";
        for (int i = 0; i < count; ++i) {
            const QByteArray file = "dir/f" + QByteArray::number(i) + ".bin";
            list += file + "=2\n";
            ASSERT_TRUE(writeFile(releases() + name + "/content/" + file, QByteArray(1000 + i, char('a' + i % 26))));
        }
        ASSERT_TRUE(writeFile(releases() + name + "/content/a.txt", "version 2"));
        ASSERT_TRUE(writeFile(releases() + name + "/content/Loader.ini", list));
    }

    // Runs one worker to its end while the GUI thread serves the network.
    void runWorker(const QByteArray& base, const QByteArray& probe = QByteArray()) {
        Poker::cc::CNetworkClient client;
        CLoadThread worker(&recorder, &client);
        recorder.worker = &worker;
        worker.setSource(CStringUtf8(base.constData()), CStringUtf8(probe.constData()));
        std::thread thread([&] { worker.run(); });
        const bool ended = apptest::waitFor([&] { return !worker.isRunning() && !recorder.finished.empty(); }, 60000) ||
                           apptest::waitFor([&] { return !worker.isRunning(); }, 5000);
        worker.cancel();
        while (worker.isRunning())
            apptest::spin(20);
        thread.join();
        recorder.worker = nullptr;
        ASSERT_TRUE(ended) << "the worker did not end";
    }

    QByteArray url(const QString& release) const { return "https://127.0.0.1:" + port + "/update/" + release.toUtf8(); }

    // Nothing of release 2 is installed and no temporary file is left.
    void expectVersion1Kept() {
        EXPECT_EQ(readFile(content() + "a.txt"), "version 1");
        EXPECT_TRUE(readFile(content() + "Loader.ini").contains("a.txt=1"));
        EXPECT_FALSE(QFile::exists(content() + "dir/f0.bin"));
        EXPECT_FALSE(QFile::exists(content() + "Loader.ini.tmp"));
        EXPECT_FALSE(QFile::exists(content() + "a.txt.tmp"));
        EXPECT_FALSE(QFile::exists(content() + "dir/f0.bin.tmp"));
        EXPECT_EQ(readFile(content() + "stray.txt"), "not listed");
    }

    static std::unique_ptr<QTemporaryDir> certs;
    static std::unique_ptr<QProcess> service;
    static bool made;
    static QByteArray port;
    static QByteArray publicKey;
    static QByteArray otherKey;
    Recorder recorder;
};

std::unique_ptr<QTemporaryDir> LoadThreadTest::certs;
std::unique_ptr<QProcess> LoadThreadTest::service;
bool LoadThreadTest::made = false;
QByteArray LoadThreadTest::port;
QByteArray LoadThreadTest::publicKey;
QByteArray LoadThreadTest::otherKey;

TEST_F(LoadThreadTest, ASignedReleaseIsFetchedFiveAtATimeCheckedAndInstalled) {
    installVersion1();
    publishVersion2("r2", 12);
    runWorker(url("slow-r2"));
    ASSERT_EQ(recorder.finished.size(), 1u);
    EXPECT_EQ(recorder.finished[0].first, 6);
    EXPECT_EQ(recorder.finished[0].second, "");
    EXPECT_EQ(readFile(content() + "a.txt"), "version 2");
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(readFile(content() + "dir/f" + QString::number(i) + ".bin").size(), 1000 + i);
    EXPECT_TRUE(readFile(content() + "Loader.ini").contains("a.txt=2")) << "the version list is installed";
    EXPECT_FALSE(QFile::exists(content() + "stray.txt")) << "a file the list does not name goes";
    EXPECT_TRUE(QFile::exists(content() + "Client.ini"));
    EXPECT_EQ(recorder.fileCount, 14u) << "twelve new files, a.txt and the list fetched by the check";
    EXPECT_EQ(recorder.filesDone, 14u);
    EXPECT_LE(recorder.maxSlots, 5u) << "never more than five downloads at once";
    EXPECT_GE(recorder.maxSlots, 2u) << "downloads run side by side";
    EXPECT_FALSE(QFile::exists(QString::fromUtf8(Poker::cc::getUpdateListPath().c_str())));
}

// Every way a release can fail its checks: nothing is installed, the running
// version stays, and the pass ends telling the player (the start goes on).
TEST_F(LoadThreadTest, AReleaseThatDoesNotVerifyInstallsNothing) {
    struct Case {
        const char* what;
        const char* release;
        bool otherKey;
        bool noKey;
    };
    const Case cases[] = {
        {"a signature over other bytes", "badsig-r2", false, false},
        {"files changed after they were listed", "broken-r2", false, false},
        {"a list signed with another key", "r2", true, false},
        {"no key configured", "r2", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        installVersion1();
        publishVersion2("r2", 3);
        if (c.otherKey || c.noKey)
            writeClientIni(c.noKey ? QByteArray() : otherKey, "127.0.0.1");
        recorder.finished.clear();
        runWorker(url(c.release));
        ASSERT_EQ(recorder.finished.size(), 1u);
        EXPECT_EQ(recorder.finished[0].first, 6);
        EXPECT_EQ(recorder.finished[0].second, "dlg.loader-main.update-not-verified");
        expectVersion1Kept();
    }
}

TEST_F(LoadThreadTest, AMissingFileFailsThePassAndInstallsNothing) {
    installVersion1();
    publishVersion2("r2", 3);
    ASSERT_TRUE(QFile::remove(releases() + "r2/content/dir/f1.bin"));
    runWorker(url("r2"));
    ASSERT_GE(recorder.finished.size(), 1u);
    EXPECT_EQ(recorder.finished[0].first, 7);
    EXPECT_NE(recorder.finished[0].second.find("Not Found"), std::string::npos) << recorder.finished[0].second;
    EXPECT_EQ(recorder.finished[0].second.find("127.0.0.1:" + port.toStdString() + "/update/r2/"), std::string::npos)
        << "the source's address is kept out of the text";
    EXPECT_EQ(recorder.sourceFailures, 1);
    expectVersion1Kept();
}

TEST_F(LoadThreadTest, OnlyHttpsSourcesAreUsed) {
    installVersion1();
    publishVersion2("r2", 1);
    runWorker("http://127.0.0.1:" + port + "/update/r2");
    ASSERT_GE(recorder.finished.size(), 1u);
    EXPECT_EQ(recorder.finished[0].first, 7);
    EXPECT_EQ(recorder.finished[0].second, "dlg.loader-main.update-source-not-secure");
    expectVersion1Kept();
}

TEST_F(LoadThreadTest, TheStatusServiceCanStopTheUpdate) {
    installVersion1();
    publishVersion2("r2", 1);
    writeClientIni(publicKey, "maintenance");
    runWorker(url("r2"));
    ASSERT_EQ(recorder.finished.size(), 1u);
    EXPECT_EQ(recorder.finished[0].first, 9);
    EXPECT_EQ(recorder.finished[0].second, "The room is closed for maintenance.");
    expectVersion1Kept();
}

TEST_F(LoadThreadTest, TheLobbyAddressStaysOnePathElementOfTheStatusUrl) {
    writeClientIni(publicKey, "a b/../x?y#z");
    Poker::cc::CNetworkClient client;
    CLoadThread worker(nullptr, &client);
    const std::string status = worker.statusUrl().c_str();
    EXPECT_EQ(status.rfind("https://127.0.0.1:" + port.toStdString() + "/status/a%20b%2F..%2Fx%3Fy%23z/status.json"
                           "?anticache=",
                           0),
              0u)
        << status;
}

TEST_F(LoadThreadTest, AProbeMustBeAnswered) {
    installVersion1();
    publishVersion2("r2", 1);
    runWorker(url("r2"), "https://127.0.0.1:" + port + "/probe/no");
    ASSERT_GE(recorder.finished.size(), 1u);
    EXPECT_EQ(recorder.finished[0].first, 7);
    EXPECT_EQ(recorder.sourceFailures, 0) << "a failed probe is reported as the probe's outcome";
    expectVersion1Kept();

    SetUp();
    installVersion1();
    publishVersion2("r2", 1);
    recorder.finished.clear();
    runWorker(url("r2"), "https://127.0.0.1:" + port + "/probe/code0");
    ASSERT_EQ(recorder.finished.size(), 2u);
    EXPECT_EQ(recorder.finished[0].first, 2) << "the probe answered";
    EXPECT_EQ(recorder.finished[1].first, 6);
    EXPECT_EQ(readFile(content() + "a.txt"), "version 2");
}

TEST_F(LoadThreadTest, ADifferentMajorVersionAsksForANewClient) {
    installVersion1();
    publishVersion2("r2", 1, "4");
    runWorker(url("r2"));
    ASSERT_EQ(recorder.finished.size(), 1u);
    EXPECT_EQ(recorder.finished[0].first, 8);
    EXPECT_EQ(recorder.finished[0].second, "common-string.ask-install-new-version");
    EXPECT_EQ(readFile(content() + "a.txt"), "version 1");
}

// The loader window runs the update from its sources as the program's start
// does, and leaves the result the entry reads.
class LoaderUpdateTest : public LoadThreadTest {
protected:
    void SetUp() override {
        LoadThreadTest::SetUp();
        Poker::cc::CSettings().remove("InfoData");
        QDir(shipped.path()).removeRecursively();
        QDir().mkpath(shipped.path());
    }
    void TearDown() override { Poker::cc::CSettings().remove("InfoData"); }

    void setSource(const QByteArray& base) {
        QByteArray list = readFile(content() + "Loader.ini");
        ASSERT_TRUE(writeFile(content() + "Loader.ini", list + "[Update-Linux]\nURL=" + base + "\n"));
    }

    // True when the window's loop ended within the bound; `result` is what
    // the entry would read.
    bool runWindow(bool& result) {
        QEventLoop loop;
        Poker::forms::CLoaderMainWindow window(&loop, Poker::cc::getContentFolder(),
                                               CStringUtf8((shipped.path() + "/").toUtf8().constData()));
        const bool ended = apptest::runFormLoop(window, loop, 60000);
        result = window.continueStart();
        return ended;
    }

    QTemporaryDir shipped;
};

TEST_F(LoaderUpdateTest, TheWindowInstallsASignedReleaseAndTheStartGoesOn) {
    installVersion1();
    publishVersion2("r2", 7);
    setSource(url("r2"));
    bool result = false;
    ASSERT_TRUE(runWindow(result));
    EXPECT_TRUE(result);
    EXPECT_EQ(readFile(content() + "a.txt"), "version 2");
    EXPECT_EQ(readFile(content() + "dir/f6.bin").size(), 1006);
}

TEST_F(LoaderUpdateTest, ABadSignatureKeepsTheInstalledVersionAndTheStartGoesOn) {
    installVersion1();
    publishVersion2("r2", 2);
    setSource(url("badsig-r2"));
    bool result = false;
    ASSERT_TRUE(runWindow(result));
    EXPECT_TRUE(result) << "the installed version runs";
    expectVersion1Kept();
}

// The program itself in a release: a stand-in program (a script under the
// running program's name) in a folder of its own is replaced, stays
// executable, and is started again with "-f"; this window's start ends.
class LoaderProgramUpdateTest : public LoaderUpdateTest {
protected:
    void SetUp() override {
        LoaderUpdateTest::SetUp();
        programName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        Poker::cc::setApplicationFolder(CStringUtf8((program.path() + "/").toUtf8().constData()));
        ASSERT_TRUE(writeFile(program.path() + "/" + programName,
                              "#!/bin/sh\necho \"version 1 $*\" > \"$(dirname \"$0\")/ran.txt\"\n"));
        ASSERT_TRUE(QFile::setPermissions(program.path() + "/" + programName,
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    void TearDown() override {
        Poker::cc::setApplicationFolder(CStringUtf8());
        LoaderUpdateTest::TearDown();
    }
    // Release 2 with a new program (published without any execute bit).
    void publishProgram(const QString& name) {
        publishVersion2(name, 1);
        QByteArray list = readFile(releases() + name + "/content/Loader.ini");
        list += "[App]\n" + programName.toUtf8() + "=2\n";
        ASSERT_TRUE(writeFile(releases() + name + "/content/Loader.ini", list));
        ASSERT_TRUE(writeFile(releases() + name + "/" + programName,
                              "#!/bin/sh\necho \"version 2 $*\" > \"$(dirname \"$0\")/ran.txt\"\n"));
    }
    QString ranText() const { return QString::fromUtf8(readFile(program.path() + "/ran.txt")).trimmed(); }

    QTemporaryDir program;
    QString programName;
};

TEST_F(LoaderProgramUpdateTest, ANewProgramIsInstalledAndRelaunchedInsteadOfGoingOn) {
    installVersion1();
    publishProgram("r2");
    setSource(url("r2"));
    bool result = true;
    ASSERT_TRUE(runWindow(result));
    EXPECT_FALSE(result) << "the relaunched program takes over the start";
    EXPECT_EQ(readFile(content() + "a.txt"), "version 2");
    EXPECT_TRUE(QFileInfo(program.path() + "/" + programName).isExecutable());
    ASSERT_TRUE(apptest::waitFor([&] { return QFile::exists(program.path() + "/ran.txt"); }, 10000));
    EXPECT_EQ(ranText(), "version 2 -f") << "the new program ran, given -f";
}

TEST_F(LoaderProgramUpdateTest, ABadSignatureKeepsTheRunningProgramAndRelaunchesNothing) {
    installVersion1();
    publishProgram("r2");
    setSource(url("badsig-r2"));
    bool result = false;
    ASSERT_TRUE(runWindow(result));
    EXPECT_TRUE(result) << "the installed version goes on";
    expectVersion1Kept();
    EXPECT_TRUE(readFile(program.path() + "/" + programName).contains("version 1"));
    apptest::spin(500);
    EXPECT_FALSE(QFile::exists(program.path() + "/ran.txt")) << "nothing was started";
}

TEST_F(LoaderUpdateTest, AFailedSourceGivesWayToTheNextOneAndAFailureAfterwardsAsks) {
    installVersion1();
    publishVersion2("r2", 2);
    setSource(url("gone"));
    // The server's sources: one that is not https (never used) and one that
    // answers its probe and has the release.
    Poker::cc::CSettings().setProtected(
        "InfoData", CStringUtf8(("http://127.0.0.1:" + port + "/update/r2|" + url("r2") + "\nhttps://127.0.0.1:" +
                                 port + "/probe/ok|")
                                    .constData()));
    bool result = false;
    ASSERT_TRUE(runWindow(result));
    EXPECT_TRUE(result);
    EXPECT_EQ(readFile(content() + "a.txt"), "version 2");

    // Every source fails once files were being fetched: the retry question
    // is answered No (unattended), and the start ends.
    SetUp();
    installVersion1();
    publishVersion2("r2", 2);
    ASSERT_TRUE(QFile::remove(releases() + "r2/content/dir/f1.bin"));
    setSource(url("r2"));
    ASSERT_TRUE(runWindow(result));
    EXPECT_FALSE(result);
    expectVersion1Kept();
}

// After downloads began on the second source, "Retry" runs that source
// again instead of ending the start.
TEST_F(LoaderUpdateTest, RetryOnALaterSourceRetriesIt) {
    installVersion1();
    publishVersion2("r2", 3);
    const QString missing = releases() + "r2/content/dir/f1.bin";
    const QByteArray kept = readFile(missing);
    ASSERT_TRUE(QFile::remove(missing));
    setSource(url("gone"));
    Poker::cc::CSettings().setProtected("InfoData", CStringUtf8((url("r2") + "|").constData()));
    const QByteArray autoAnswer = qgetenv("TARVOLINE_AUTO_ANSWER");
    qunsetenv("TARVOLINE_AUTO_ANSWER");
    Poker::scl::IForm::messageBoxFactory = Poker::cc::createMessageBoxForm;
    int asked = 0;
    // The retry question: the missing file is published, then Yes.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = apptest::visibleForm<Poker::cc::CMessageBoxForm>()) {
            ++asked;
            writeFile(missing, kept);
            box->button(Poker::cc::CMessageBoxForm::ctYes)->click();
        }
    });
    answer.start(50);
    bool result = false;
    const bool ended = runWindow(result);
    answer.stop();
    Poker::scl::IForm::messageBoxFactory = nullptr;
    qputenv("TARVOLINE_AUTO_ANSWER", autoAnswer);
    ASSERT_TRUE(ended);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(result) << "the retried source delivered";
    EXPECT_EQ(readFile(content() + "dir/f1.bin"), kept);
}

TEST(LoaderSourcesTest, TheInstalledListComesFirstThenTheServersSourcesInOrder) {
    apptest::app();
    QTemporaryDir dir;
    const CStringUtf8 folder((dir.path() + "/").toUtf8().constData());
    Poker::cc::CSettings().remove("InfoData");
    {
        QEventLoop loop;
        Poker::forms::CLoaderMainWindow window(&loop, folder, folder);
        window.loadUpdateSources();
        ASSERT_EQ(window.sources().size(), 1u) << "no Loader.ini, no InfoData";
        EXPECT_EQ(window.sources()[0].baseUrl, "http://");
        EXPECT_FALSE(Poker::forms::CLoaderMainWindow::isUsableSource(window.sources()[0]));
    }
    ASSERT_TRUE(writeFile(dir.path() + "/Loader.ini", "[Update-Linux]\nURL=https://updates.example/base/\n"));
    Poker::cc::CSettings().setProtected(
        "InfoData", CStringUtf8("https://a.example/\nhttps://a.example/probe|https://b.example/|"));
    QEventLoop loop;
    Poker::forms::CLoaderMainWindow window(&loop, folder, folder);
    window.loadUpdateSources();
    ASSERT_EQ(window.sources().size(), 3u) << "a \"|\" at the end adds no entry";
    EXPECT_EQ(window.sources()[0].baseUrl, "https://updates.example/base/");
    EXPECT_TRUE(window.sources()[0].probeUrl.empty()) << "the installed list's source is never probed";
    EXPECT_EQ(window.sources()[1].baseUrl, "https://a.example/");
    EXPECT_EQ(window.sources()[1].probeUrl, "https://a.example/probe");
    EXPECT_EQ(window.sources()[2].baseUrl, "https://b.example/");
    EXPECT_TRUE(window.sources()[2].probeUrl.empty());
    for (const char* url : {"http://b.example/", "ftp://b.example/", "https:///nohost", "file:///etc/"})
        EXPECT_FALSE(Poker::forms::CLoaderMainWindow::isUsableSource({CStringUtf8(url), CStringUtf8()})) << url;
    Poker::cc::CSettings().remove("InfoData");
}

TEST(UpdateSignatureTest, Ed25519SignaturesVerifyOnlyForTheirDataAndKey) {
    QTemporaryDir dir;
    const QString key = dir.path() + "/k.pem";
    ASSERT_FALSE(runTool("openssl", {"genpkey", "-algorithm", "ed25519", "-out", key}).isEmpty());
    ASSERT_TRUE(writeFile(dir.path() + "/data", "signed bytes"));
    ASSERT_FALSE(runTool("openssl", {"pkeyutl", "-sign", "-rawin", "-inkey", key, "-in", dir.path() + "/data", "-out",
                                     dir.path() + "/sig"})
                     .isEmpty());
    QProcess p;
    p.start("openssl", {"pkey", "-in", key, "-pubout", "-outform", "DER"});
    p.waitForFinished(30000);
    const QByteArray publicKey = p.readAllStandardOutput().right(32);
    const QByteArray signature = readFile(dir.path() + "/sig");
    EXPECT_TRUE(Poker::cc::verifyEd25519("signed bytes", signature, publicKey));
    EXPECT_FALSE(Poker::cc::verifyEd25519("signed bytes!", signature, publicKey));
    QByteArray flipped = signature;
    flipped[10] = static_cast<char>(flipped[10] ^ 1);
    EXPECT_FALSE(Poker::cc::verifyEd25519("signed bytes", flipped, publicKey));
    EXPECT_FALSE(Poker::cc::verifyEd25519("signed bytes", signature.left(63), publicKey));
    EXPECT_FALSE(Poker::cc::verifyEd25519("signed bytes", signature, publicKey.left(31)));
    EXPECT_EQ(Poker::cc::sha256OfFile(dir.path() + "/data"),
              QCryptographicHash::hash("signed bytes", QCryptographicHash::Sha256).toHex());
    EXPECT_TRUE(Poker::cc::sha256OfFile(dir.path() + "/none").isEmpty());
}

}  // namespace loadthreadtest
