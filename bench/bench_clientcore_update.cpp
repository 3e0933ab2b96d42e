// The update worker fetching, checking and installing a signed release of
// 1,000 files (200 MiB in all) from the test room's https update service,
// beside two baselines on the same files in the same run: curl fetching them
// over the same service (five at once, as the worker does) and unzip
// unpacking them from one archive on disk. The release's version list
// carries its hashes already, so that the service signs it without hashing
// 200 MiB on every request and the figures are the client's.

#include "TestSourceDir.h"

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "clientcore/NetworkClient.h"
#include "clientcore/app/CoreHelpers.h"
#include "clientcore/app/LoadThread.h"
#include "support/TestApplication.h"

namespace {

using Poker::cc::CLoadThread;
using tvl::base::CStringUtf8;

const int kFiles = 1000;
const int kFileSize = 200 * 1024 * 1024 / kFiles;

bool writeFile(const QString& path, const QByteArray& data) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool runTool(const QString& program, const QStringList& args, const QString& workDir = QString()) {
    QProcess p;
    if (!workDir.isEmpty())
        p.setWorkingDirectory(workDir);
    p.start(program, args);
    return p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString fileName(int i) {
    return "dir/f" + QString::number(i) + ".bin";
}

// Ends the pass: a finished pass (or a failed source) leaves the worker.
class Recorder : public Poker::cc::IUpdateProgressNotifier {
public:
    void notifyProgress(int, const CStringUtf8&, std::size_t, std::size_t, unsigned, unsigned) override {}
    void notifyFinished(int state, const CStringUtf8& text) override {
        std::lock_guard<std::mutex> lock(mutex);
        lastState = state;
        lastText = text.c_str();
        if (state == 7 && worker != nullptr)
            worker->cancel();
        finished = true;
    }
    void notifySourceFailed() override {
        if (worker != nullptr)
            worker->cancel();
    }
    void notifyFileCount(std::size_t) override {}
    void notifyFileProgress(const CStringUtf8&, std::size_t done, std::size_t) override { filesDone = done; }

    std::mutex mutex;
    CLoadThread* worker = nullptr;
    std::atomic<bool> finished{false};
    int lastState = 0;
    std::string lastText;
    std::atomic<std::size_t> filesDone{0};
};

// The room's certificates, the signing key, the release, its archive and the
// running update service: made once for every benchmark of the run.
class Room {
public:
    static Room& get() {
        static Room room;
        return room;
    }

    std::string error;
    QTemporaryDir dir;
    QByteArray port;
    QByteArray publicKey;
    std::unique_ptr<QProcess> service;

    QString release() const { return dir.path() + "/releases/r2/content/"; }
    QString archive() const { return dir.path() + "/release.zip"; }
    QByteArray baseUrl() const { return "https://127.0.0.1:" + port + "/update/r2"; }
    QString caFile() const { return dir.path() + "/ca.pem"; }

    ~Room() {
        if (service) {
            service->kill();
            service->waitForFinished(5000);
        }
    }

private:
    Room() {
        tvltest::makeTestApplication("bench_clientcore_update", "tvl-updbench", "offscreen", true);
        const QString d = dir.path();
        if (!writeFile(d + "/room.ext", "subjectAltName=IP:127.0.0.1,DNS:localhost\n") ||
            !runTool("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                                 "/CN=update CA", "-keyout", d + "/ca.key", "-out", d + "/ca.pem"}) ||
            !runTool("openssl", {"req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout",
                                 d + "/room.key", "-out", d + "/room.csr"}) ||
            !runTool("openssl", {"x509", "-req", "-in", d + "/room.csr", "-CA", d + "/ca.pem", "-CAkey",
                                 d + "/ca.key", "-CAcreateserial", "-days", "2", "-extfile", d + "/room.ext",
                                 "-out", d + "/room.crt"}) ||
            !runTool("openssl", {"genpkey", "-algorithm", "ed25519", "-out", d + "/signing.pem"})) {
            error = "openssl could not make the certificates and the signing key";
            return;
        }
        // The raw public key: the last 32 bytes of its DER form.
        QProcess p;
        p.start("openssl", {"pkey", "-in", d + "/signing.pem", "-pubout", "-outform", "DER"});
        p.waitForFinished(30000);
        publicKey = p.readAllStandardOutput().right(32).toBase64();

        // Random contents: neither the transfer nor the archive gains from
        // compression, as with the real, already packed content.
        QByteArray list = "[Version]\nMajor=3\n[Content]\nLoader.ini=2\nClient.ini=1\n";
        QByteArray hashes = "[SHA256]\n";
        QByteArray data(kFileSize, Qt::Uninitialized);
        for (int i = 0; i < kFiles; ++i) {
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(data.data()),
                                                  data.size() / int(sizeof(quint32)));
            const QString name = fileName(i);
            if (!writeFile(release() + name, data)) {
                error = "the release could not be written";
                return;
            }
            list += name.toUtf8() + "=2\n";
            hashes += "Content/" + name.toUtf8() + "=" +
                      QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex() + "\n";
        }
        if (!writeFile(release() + "Loader.ini", list + hashes)) {
            error = "the version list could not be written";
            return;
        }
        // The same files as one archive, stored as they are (they do not
        // compress).
        if (!runTool("zip", {"-q", "-r", "-0", archive(), "dir"}, release())) {
            error = "zip could not pack the release";
            return;
        }

        service.reset(new QProcess());
        service->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        service->start("python3", {QString(TVL_SOURCE_DIR) + "/tools/testroom/http/webapi.py", "--port-file",
                                   d + "/port.txt", "--lifetime", "3600", "--cert", d + "/room.crt", "--key",
                                   d + "/room.key", "--update-root", d + "/releases", "--signing-key",
                                   d + "/signing.pem"});
        QElapsedTimer timer;
        timer.start();
        QByteArray ports;
        while (timer.elapsed() < 30000) {
            ports = readFile(d + "/port.txt");
            if (ports.startsWith("https=") && ports.endsWith('\n'))
                break;
            QThread::msleep(20);
        }
        port = ports.mid(6).trimmed();
        if (port.isEmpty())
            error = "the test room's web service did not start";
    }
};

QString content() {
    return QString::fromUtf8(Poker::cc::getContentFolder().c_str());
}

// Runs this thread's event loop (it sleeps while there is nothing to do, as
// the program's own does) until `done` holds or the time is up.
void serveUntil(const std::function<bool()>& done, int milliseconds) {
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    poll.start(10);
    if (!done())
        loop.exec();
}

// Version 1 installed: the list names none of the release's files.
bool installVersion1(const Room& room) {
    QDir(content()).removeRecursively();
    QFile::remove(QString::fromUtf8(Poker::cc::getUpdateListPath().c_str()));
    return writeFile(content() + "Loader.ini", "[Version]\nMajor=3\n[Content]\nLoader.ini=1\nClient.ini=1\n") &&
           writeFile(content() + "Client.ini", "[Connection]\nLobbyAddress=127.0.0.1\nCAFile=" +
                                                   room.caFile().toUtf8() + "\n[Update]\nPublicKey=" +
                                                   room.publicKey + "\nStatusHost=127.0.0.1:" + room.port +
                                                   "/status\n");
}

void BM_LoadThreadInstallsRelease(benchmark::State& state) {
    Room& room = Room::get();
    if (!room.error.empty()) {
        state.SkipWithError(room.error.c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!installVersion1(room)) {
            state.SkipWithError("version 1 could not be installed");
            break;
        }
        Poker::cc::trustConfiguredAuthority();
        Recorder recorder;
        Poker::cc::CNetworkClient client;
        CLoadThread worker(&recorder, &client);
        recorder.worker = &worker;
        worker.setSource(CStringUtf8(room.baseUrl().constData()), CStringUtf8(""));
        state.ResumeTiming();

        // The downloads run over the network client on this thread.
        std::thread thread([&] { worker.run(); });
        serveUntil([&] { return recorder.finished && !worker.isRunning(); }, 600000);
        worker.cancel();
        serveUntil([&] { return !worker.isRunning(); }, 600000);
        thread.join();
        recorder.worker = nullptr;

        state.PauseTiming();
        if (recorder.lastState != 6 || !recorder.lastText.empty() ||
            QFileInfo(content() + fileName(kFiles - 1)).size() != kFileSize) {
            const std::string why = "the release was not installed: state " + std::to_string(recorder.lastState) +
                                    " " + recorder.lastText;
            state.SkipWithError(why.c_str());
            break;
        }
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFiles * kFileSize);
    state.counters["files"] = kFiles;
}
BENCHMARK(BM_LoadThreadInstallsRelease)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// curl fetching the same files from the same service, five at once, into a
// fresh folder.
void BM_CurlFetchesSameFiles(benchmark::State& state) {
    Room& room = Room::get();
    if (!room.error.empty()) {
        state.SkipWithError(room.error.c_str());
        return;
    }
    const QString target = room.dir.path() + "/curl/";
    QByteArray config;
    for (int i = 0; i < kFiles; ++i)
        config += "url = \"" + room.baseUrl() + "/content/" + fileName(i).toUtf8() + "\"\noutput = \"" +
                  target.toUtf8() + fileName(i).toUtf8() + "\"\n";
    const QString configFile = room.dir.path() + "/curl.cfg";
    if (!writeFile(configFile, config)) {
        state.SkipWithError("the curl configuration could not be written");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        QDir(target).removeRecursively();
        state.ResumeTiming();
        if (!runTool("curl", {"-s", "-f", "--create-dirs", "-Z", "--parallel-max", "5", "--cacert", room.caFile(),
                              "-K", configFile})) {
            state.SkipWithError("curl failed");
            break;
        }
        state.PauseTiming();
        if (QFileInfo(target + fileName(kFiles - 1)).size() != kFileSize) {
            state.SkipWithError("curl did not fetch every file");
            break;
        }
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFiles * kFileSize);
    state.counters["files"] = kFiles;
}
BENCHMARK(BM_CurlFetchesSameFiles)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// unzip unpacking the same files from one archive into a fresh folder.
void BM_UnzipSameFiles(benchmark::State& state) {
    Room& room = Room::get();
    if (!room.error.empty()) {
        state.SkipWithError(room.error.c_str());
        return;
    }
    const QString target = room.dir.path() + "/unzip/";
    for (auto _ : state) {
        state.PauseTiming();
        QDir(target).removeRecursively();
        state.ResumeTiming();
        if (!runTool("unzip", {"-q", "-o", room.archive(), "-d", target})) {
            state.SkipWithError("unzip failed");
            break;
        }
        state.PauseTiming();
        if (QFileInfo(target + fileName(kFiles - 1)).size() != kFileSize) {
            state.SkipWithError("unzip did not unpack every file");
            break;
        }
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kFiles * kFileSize);
    state.counters["files"] = kFiles;
}
BENCHMARK(BM_UnzipSameFiles)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
