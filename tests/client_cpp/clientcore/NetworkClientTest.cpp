// The HTTP client against a real HTTP server on loopback (http_peer.py).

#include "clientcore/NetworkClient.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimeZone>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "client_cpp/clientcore/CoreTestSupport.h"

using Poker::cc::CNetworkClient;
using Poker::cc::CNetworkRequest;
using tvl::base::CStringUtf8;

namespace test_networkclient {

struct Completion {
    bool ok = false;
    std::string text;
    std::string url;
    bool checkModified = false;
    std::int32_t tag = 0;
    bool onOwnerThread = false;
};

class Recorder final : public Poker::cc::INetworkClientEvents {
public:
    void networkRequestStarted(CNetworkClient*, const CNetworkRequest*) override { ++started; }
    void networkRequestProgress(CNetworkClient*, const CNetworkRequest*, qint64 done, qint64 total) override {
        progress.emplace_back(done, total);
    }
    bool networkRequestDataReceived(CNetworkClient*, const CNetworkRequest*, bool, const char* bytes,
                                    qint64 size) override {
        data.assign(bytes, static_cast<std::size_t>(size));
        ++dataCalls;
        return consumeData;
    }
    void networkRequestComplete(CNetworkClient*, const CNetworkRequest* request, bool succeeded,
                                const CStringUtf8& text) override {
        Completion c;
        c.ok = succeeded;
        c.text = text.c_str();
        c.url = request->m_url.c_str();
        c.checkModified = request->m_checkModified;
        c.tag = request->m_tag;
        c.onOwnerThread = QThread::currentThread() == coretest::app()->thread();
        done.push_back(c);
        ++completed;
    }
    bool isSuccessfulResponse(CNetworkClient* client, const CNetworkRequest* request,
                              const CStringUtf8& text) override {
        if (judgeJson) return text.startsWith(CStringUtf8("{"));
        return INetworkClientEvents::isSuccessfulResponse(client, request, text);
    }

    int started = 0;
    int dataCalls = 0;
    std::vector<std::pair<qint64, qint64>> progress;
    std::string data;
    std::vector<Completion> done;
    std::atomic<int> completed{0};
    bool consumeData = false;
    bool judgeJson = false;
};

class NetworkClientTest : public ::testing::Test {
protected:
    void SetUp() override { coretest::app(); }
    void TearDown() override { coretest::drainDeferredDeletes(); }

    CNetworkRequest* get(const std::string& path, const QString& file = QString(), bool checkModified = false) {
        auto* r = new CNetworkRequest(CNetworkRequest::GET, CStringUtf8(peer.url(path).c_str()));
        if (!file.isEmpty()) r->m_filePath = CStringUtf8(file.toUtf8().constData());
        r->m_checkModified = checkModified;
        return r;
    }

    // Runs one request to its end and returns its completion.
    Completion run(CNetworkRequest* request, Recorder& rec, bool multipart = true) {
        const int before = rec.completed;
        client.executeRequest(request, &rec, multipart, false);
        EXPECT_TRUE(coretest::waitFor([&] { return rec.completed > before; }));
        return rec.done.empty() ? Completion() : rec.done.back();
    }

    // The requests the server has seen, oldest first.
    QJsonArray serverLog() {
        Recorder rec;
        rec.consumeData = true;
        run(get("/log"), rec);
        return QJsonDocument::fromJson(QByteArray::fromStdString(rec.data)).array();
    }

    QJsonObject lastLogged(const QString& path) {
        const QJsonArray log = serverLog();
        for (int i = log.size() - 1; i >= 0; --i)
            if (log[i].toObject()[QStringLiteral("path")].toString() == path) return log[i].toObject();
        return QJsonObject();
    }

    static QByteArray readFile(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    coretest::HttpPeer peer;
    CNetworkClient client;
};

const QDateTime kServerStamp(QDate(2026, 12, 15), QTime(18, 42, 5), Qt::UTC);

TEST_F(NetworkClientTest, ConditionalDownloadThroughTemporaryFile) {
    CORETEST_REQUIRE_PEER(peer);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("a.png"));
    Recorder rec;

    // First download: no file yet, so an unconditional request.
    Completion c = run(get("/file/a", target, true), rec);
    EXPECT_TRUE(c.ok) << c.text;
    EXPECT_EQ(c.text, "");
    EXPECT_EQ(readFile(target), QByteArray("content of a"));
    EXPECT_EQ(QFileInfo(target).lastModified().toUTC(), kServerStamp);
    EXPECT_FALSE(QFile::exists(target + ".downloading"));
    QJsonObject headers = lastLogged(QStringLiteral("/file/a"))[QStringLiteral("headers")].toObject();
    EXPECT_EQ(headers[QStringLiteral("Cache-Control")].toString(), QStringLiteral("max-age=0"));
    EXPECT_FALSE(headers.contains(QStringLiteral("If-Modified-Since")));

    // Second: the file's time goes out in the fixed English format; 304
    // leaves the file alone and clears the flag on the request.
    QFile::remove(target);
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("local copy");
        f.flush();
        f.setFileTime(kServerStamp, QFileDevice::FileModificationTime);
    }
    c = run(get("/file/a", target, true), rec);
    EXPECT_TRUE(c.ok) << c.text;
    EXPECT_EQ(c.text, "");
    EXPECT_FALSE(c.checkModified);
    EXPECT_EQ(readFile(target), QByteArray("local copy"));
    EXPECT_FALSE(QFile::exists(target + ".downloading"));
    headers = lastLogged(QStringLiteral("/file/a"))[QStringLiteral("headers")].toObject();
    EXPECT_EQ(headers[QStringLiteral("If-Modified-Since")].toString(), QStringLiteral("Tue, 15 Dec 2026 18:42:05 GMT"));
    EXPECT_FALSE(headers.contains(QStringLiteral("Cache-Control")));

    // An older local file is replaced and stamped with the server's time.
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(kServerStamp.addDays(-3), QFileDevice::FileModificationTime);
    }
    c = run(get("/file/a", target, true), rec);
    EXPECT_TRUE(c.ok);
    EXPECT_EQ(readFile(target), QByteArray("content of a"));
    EXPECT_EQ(QFileInfo(target).lastModified().toUTC(), kServerStamp);

    // Without the flag the request is unconditional even though the file exists.
    c = run(get("/file/a", target, false), rec);
    EXPECT_TRUE(c.ok);
    headers = lastLogged(QStringLiteral("/file/a"))[QStringLiteral("headers")].toObject();
    EXPECT_EQ(headers[QStringLiteral("Cache-Control")].toString(), QStringLiteral("max-age=0"));

    // Without Last-Modified the file keeps the time at which it was written.
    const QString plain = dir.filePath(QStringLiteral("b.png"));
    c = run(get("/plain/b", plain), rec);
    EXPECT_TRUE(c.ok);
    EXPECT_LT(qAbs(QFileInfo(plain).lastModified().secsTo(QDateTime::currentDateTime())), 60);
}

TEST_F(NetworkClientTest, FailedDownloadsKeepOrDropTheTargetAsTheyMust) {
    CORETEST_REQUIRE_PEER(peer);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("keep.png"));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    Recorder rec;
    // An HTTP failure drops the temporary file and leaves the target alone.
    Completion c = run(get("/status/404", target), rec);
    EXPECT_FALSE(c.ok);
    EXPECT_FALSE(c.text.empty());
    EXPECT_EQ(readFile(target), QByteArray("old"));
    EXPECT_FALSE(QFile::exists(target + ".downloading"));

    // A temporary file that cannot be opened aborts the request at once.
    const QString unwritable = dir.filePath(QStringLiteral("missing-folder/x.png"));
    c = run(get("/file/x", unwritable), rec);
    EXPECT_FALSE(c.ok);
    EXPECT_FALSE(c.text.empty());
    EXPECT_FALSE(QFile::exists(unwritable));
}

TEST_F(NetworkClientTest, InMemoryGetOutcomes) {
    CORETEST_REQUIRE_PEER(peer);
    struct Case {
        const char* path;
        bool consume;
        bool ok;
        const char* text;  // null: any non-empty text
    };
    const Case cases[] = {
        {"/plain/m", false, true, "content of m"},
        {"/plain/m", true, true, ""},
        {"/status/302", false, false, "HTTP 302"},
        {"/status/500", false, false, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path);
        Recorder rec;
        rec.consumeData = k.consume;
        const Completion c = run(get(k.path), rec);
        EXPECT_EQ(c.ok, k.ok);
        if (k.text != nullptr) EXPECT_EQ(c.text, k.text);
        else EXPECT_FALSE(c.text.empty());
        EXPECT_EQ(rec.started, 1);
        EXPECT_EQ(rec.dataCalls, k.ok ? 1 : 0);
    }
}

TEST_F(NetworkClientTest, ProgressTotalsAreNeverZeroOrBelowDone) {
    CORETEST_REQUIRE_PEER(peer);
    Recorder rec;
    rec.consumeData = true;
    const Completion c = run(get("/nolength"), rec);
    EXPECT_TRUE(c.ok);
    EXPECT_EQ(rec.data.size(), 5000u);
    ASSERT_FALSE(rec.progress.empty());
    for (const auto& p : rec.progress) {
        EXPECT_GE(p.second, p.first);
        EXPECT_GT(p.second, 0);
        if (p.first == 0) EXPECT_EQ(p.second, 2147483647);
        else EXPECT_EQ(p.second, p.first);  // no stated length: total follows done
    }
    EXPECT_EQ(rec.progress.back().first, 5000);
}

TEST_F(NetworkClientTest, DuplicateGetsAreAnsweredWithFailureAndNotSent) {
    CORETEST_REQUIRE_PEER(peer);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("dup.png"));
    Recorder a;
    Recorder b;
    // Same receiver, same target file (different URL): the second is dropped.
    client.executeRequest(get("/slow/400/one", target), &a, true, false);
    client.executeRequest(get("/slow/400/two", target), &a, true, false);
    // Same receiver, same URL without file: dropped too.
    client.executeRequest(get("/slow/400/mem"), &a, true, false);
    client.executeRequest(get("/slow/400/mem"), &a, true, false);
    // The same URL for another receiver runs.
    client.executeRequest(get("/slow/400/mem"), &b, true, false);
    // POSTs are never duplicates.
    for (int i = 0; i < 2; ++i) {
        auto* post = new CNetworkRequest(CNetworkRequest::POST, CStringUtf8(peer.url("/echo").c_str()));
        post->setBody("ok:0:success");
        client.executeRequest(post, &b, false, false);
    }
    ASSERT_TRUE(coretest::waitFor([&] { return a.completed == 4 && b.completed == 3; }));

    // The two rejections arrive first, as failures with the text key.
    ASSERT_EQ(a.done.size(), 4u);
    int failed = 0;
    for (const Completion& c : a.done) {
        if (!c.ok) {
            ++failed;
            EXPECT_EQ(c.text, "error-message.operation-failed");
        }
    }
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(a.started, 2);
    EXPECT_EQ(readFile(target), QByteArray("slow one"));
    for (const Completion& c : b.done) EXPECT_TRUE(c.ok) << c.url << " " << c.text;

    int two = 0, mem = 0, echo = 0;
    for (const auto& entry : serverLog()) {
        const QString path = entry.toObject()[QStringLiteral("path")].toString();
        two += path == QStringLiteral("/slow/400/two");
        mem += path == QStringLiteral("/slow/400/mem");
        echo += path == QStringLiteral("/echo");
    }
    EXPECT_EQ(two, 0);
    EXPECT_EQ(mem, 2);
    EXPECT_EQ(echo, 2);
}

TEST_F(NetworkClientTest, PostOutcomes) {
    CORETEST_REQUIRE_PEER(peer);
    struct Case {
        const char* path;
        QByteArray body;
        bool judgeJson;
        bool ok;
        const char* text;  // null: any non-empty text
    };
    const Case cases[] = {
        {"/echo", "ok:0:success", false, true, "ok:0:success"},
        {"/echo", "something else", false, false, "something else"},
        {"/echo", "\xff\xfe", false, false, "error-message.operation-failed"},
        {"/status/422/%7B%22code%22%3A1%7D", "", true, true, "{\"code\":1}"},
        {"/status/404/%7B%22e%22%3A%22User%20is%20not%20registered%22%7D", "", true, true,
         "{\"e\":\"User is not registered\"}"},
        {"/status/404/%7B%22e%22%3A%22other%22%7D", "", true, false, "{\"e\":\"other\"}"},
        {"/status/302", "", true, true, "{\"data\":{\"http_code\":\"302\",\"location\":\"/moved?a=\\\"b\\\"\"}}"},
        {"/status/201", "", true, false, "HTTP 201"},
        {"/status/500", "", true, false, nullptr},
        {"/image", "", false, true, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.path);
        Recorder rec;
        rec.judgeJson = k.judgeJson;
        auto* post = new CNetworkRequest(CNetworkRequest::POST, CStringUtf8(peer.url(k.path).c_str()));
        post->setBody(k.body);
        const Completion c = run(post, rec, false);
        EXPECT_EQ(c.ok, k.ok);
        if (k.text != nullptr) EXPECT_EQ(c.text, k.text);
        else EXPECT_FALSE(c.text.empty());
    }
}

TEST_F(NetworkClientTest, PlainPostSendsOctetStreamAndExtraHeadersInOrder) {
    CORETEST_REQUIRE_PEER(peer);
    Recorder rec;
    auto* post = new CNetworkRequest(CNetworkRequest::POST, CStringUtf8(peer.url("/echo").c_str()));
    post->addHeader("X-First", "1");
    post->addHeader("Authorization", "Basic abc");
    post->setBody("ok:0:success");
    EXPECT_TRUE(run(post, rec, false).ok);
    const QJsonObject headers = lastLogged(QStringLiteral("/echo"))[QStringLiteral("headers")].toObject();
    EXPECT_EQ(headers[QStringLiteral("Content-Type")].toString(), QStringLiteral("application/octet-stream"));
    EXPECT_EQ(headers[QStringLiteral("X-First")].toString(), QStringLiteral("1"));
    EXPECT_EQ(headers[QStringLiteral("Authorization")].toString(), QStringLiteral("Basic abc"));

    // An extra Content-Type replaces the default one (the marketing events
    // post JSON this way).
    auto* json = new CNetworkRequest(CNetworkRequest::POST, CStringUtf8(peer.url("/echo").c_str()));
    json->addHeader("Content-Type", "application/json");
    json->setBody("ok:0:success");
    EXPECT_TRUE(run(json, rec, false).ok);
    EXPECT_EQ(lastLogged(QStringLiteral("/echo"))[QStringLiteral("headers")].toObject()[QStringLiteral("Content-Type")]
                  .toString(),
              QStringLiteral("application/json"));
}

TEST_F(NetworkClientTest, MultipartUploadParsesOnTheServer) {
    CORETEST_REQUIRE_PEER(peer);
    Recorder rec;
    rec.judgeJson = true;
    auto* post = new CNetworkRequest(CNetworkRequest::POST, CStringUtf8(peer.url("/form").c_str()));
    post->addFormData(CStringUtf8("nick"), CStringUtf8("Zo\xc3\xab"));
    // A quote in a field name must not end the header value early.
    post->addFormData(CStringUtf8("a\"b"), CStringUtf8("2"));
    const char bytes[] = {'\x89', 'P', 'N', 'G', '\0', '\xff', '\r', '\n'};
    EXPECT_TRUE(
        post->addFormFile(CStringUtf8("avatar"), bytes, sizeof bytes, CStringUtf8("me.png"), CStringUtf8("image/png")));
    // A backslash in a name reaches the server as it was; a line break in a
    // content type would add a header line, so that part is refused.
    EXPECT_TRUE(post->addFormFile(CStringUtf8("back\\slash"), bytes, 2, CStringUtf8("C:\\dir\\me.png"),
                                  CStringUtf8("image/png")));
    for (const char* type : {"image/png\r\nX-Injected: 1", "image/png\nX-Injected: 1", "image/png\r"})
        EXPECT_FALSE(post->addFormFile(CStringUtf8("bad"), bytes, 2, CStringUtf8("x.png"), CStringUtf8(type))) << type;
    const Completion c = run(post, rec, true);
    ASSERT_TRUE(c.ok) << c.text;
    const QJsonObject answer = QJsonDocument::fromJson(QByteArray::fromStdString(c.text)).object();
    EXPECT_EQ(answer[QStringLiteral("type")].toString(), QStringLiteral("multipart/form-data"));
    const QJsonArray parts = answer[QStringLiteral("parts")].toArray();
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0].toObject()[QStringLiteral("name")].toString(), QStringLiteral("nick"));
    EXPECT_EQ(parts[0].toObject()[QStringLiteral("payload")].toString(), QString::fromLatin1("Zo\xc3\xab"));
    EXPECT_TRUE(parts[0].toObject()[QStringLiteral("filename")].isNull());
    EXPECT_EQ(parts[1].toObject()[QStringLiteral("name")].toString(), QStringLiteral("a%22b"));
    EXPECT_EQ(parts[1].toObject()[QStringLiteral("payload")].toString(), QStringLiteral("2"));
    const QJsonObject file = parts[2].toObject();
    EXPECT_EQ(file[QStringLiteral("name")].toString(), QStringLiteral("avatar"));
    EXPECT_EQ(file[QStringLiteral("filename")].toString(), QStringLiteral("me.png"));
    EXPECT_EQ(file[QStringLiteral("type")].toString(), QStringLiteral("image/png"));
    EXPECT_EQ(file[QStringLiteral("payload")].toString(), QString::fromLatin1(bytes, sizeof bytes));
    const QJsonObject slashed = parts[3].toObject();
    EXPECT_EQ(slashed[QStringLiteral("name")].toString(), QStringLiteral("back\\slash"));
    EXPECT_EQ(slashed[QStringLiteral("filename")].toString(), QStringLiteral("C:\\dir\\me.png"));
    EXPECT_EQ(slashed[QStringLiteral("type")].toString(), QStringLiteral("image/png"));
    EXPECT_GE(rec.progress.size(), 1u);
}

TEST_F(NetworkClientTest, CancelFromAnotherThreadCompletesBeforeItReturns) {
    CORETEST_REQUIRE_PEER(peer);
    Recorder a;
    Recorder b;
    client.executeRequest(get("/stall"), &a, true, false);
    client.executeRequest(get("/slow/800/x"), &a, true, false);
    client.executeRequest(get("/slow/800/x"), &b, true, false);
    ASSERT_TRUE(coretest::waitFor([&] { return a.started == 2 && b.started == 1; }));

    std::atomic<bool> returned{false};
    std::atomic<int> seenOnReturn{-1};
    std::thread worker([&] {
        client.cancelRequests(&a);
        seenOnReturn = a.completed.load();
        returned = true;
    });
    ASSERT_TRUE(coretest::waitFor([&] { return returned.load(); }));
    worker.join();
    EXPECT_EQ(seenOnReturn.load(), 2);
    for (const Completion& c : a.done) {
        EXPECT_FALSE(c.ok);
        EXPECT_FALSE(c.text.empty());
        EXPECT_TRUE(c.onOwnerThread);
    }
    // The other receiver's request keeps running and succeeds.
    EXPECT_EQ(b.completed, 0);
    ASSERT_TRUE(coretest::waitFor([&] { return b.completed == 1; }));
    EXPECT_TRUE(b.done[0].ok);
    EXPECT_EQ(b.done[0].text, "slow x");
}

TEST_F(NetworkClientTest, ExecuteFromAnotherThreadRunsOnTheOwnerThread) {
    CORETEST_REQUIRE_PEER(peer);
    Recorder rec;
    std::atomic<bool> returned{false};
    std::thread worker([&] {
        auto* r = new CNetworkRequest(CNetworkRequest::GET, CStringUtf8(peer.url("/plain/t").c_str()));
        r->m_tag = 77;
        client.executeRequest(r, &rec, true, false);
        returned = true;
    });
    ASSERT_TRUE(coretest::waitFor([&] { return returned.load(); }));
    worker.join();
    // Started before executeRequest returned: still running, or already done
    // when waiting let the owner thread deliver the answer too.
    EXPECT_TRUE(client.runningCount() == 1u || rec.completed == 1);
    ASSERT_TRUE(coretest::waitFor([&] { return rec.completed == 1; }));
    EXPECT_TRUE(rec.done[0].ok);
    EXPECT_EQ(rec.done[0].tag, 77);
    EXPECT_TRUE(rec.done[0].onOwnerThread);
}

TEST_F(NetworkClientTest, StalledTransferEndsAtTheTimeout) {
    CORETEST_REQUIRE_PEER(peer);
    client.setTransferTimeout(300);
    Recorder rec;
    QElapsedTimer timer;
    timer.start();
    const Completion c = run(get("/stall"), rec);
    EXPECT_FALSE(c.ok);
    EXPECT_FALSE(c.text.empty());
    EXPECT_LT(timer.elapsed(), 8000);
}

TEST_F(NetworkClientTest, UnreachableServerAndDestroyedClient) {
    Recorder rec;
    {
        CNetworkClient local;
        // Port 9 on loopback: nothing listens there, the connection is refused.
        local.executeRequest(new CNetworkRequest(CNetworkRequest::GET, CStringUtf8("http://127.0.0.1:9/x")), &rec,
                             true, false);
        ASSERT_TRUE(coretest::waitFor([&] { return rec.completed == 1; }));
        EXPECT_FALSE(rec.done[0].ok);
        EXPECT_FALSE(rec.done[0].text.empty());
    }
    Recorder silent;
    {
        CNetworkClient local;
        local.executeRequest(new CNetworkRequest(CNetworkRequest::GET, CStringUtf8("http://127.0.0.1:9/y")),
                             &silent, true, false);
    }
    coretest::waitFor([] { return false; }, 200);
    EXPECT_EQ(silent.completed, 0);  // a client that goes away completes nothing
}

TEST_F(NetworkClientTest, DeletingTheClientRightAfterRequestsEndIsSafe) {
    CORETEST_REQUIRE_PEER(peer);
    // A request that has just ended, and the client deleted before the event
    // loop runs again (what the core's stop does with its last reports): the
    // request's remains must go with the client, not crash the network
    // thread later.
    enum class Ending { GetCancelled, GetCompleted, GetDuplicate, PostCancelled, PostCompleted };
    for (const Ending ending :
         {Ending::GetCancelled, Ending::GetCompleted, Ending::GetDuplicate, Ending::PostCancelled,
          Ending::PostCompleted}) {
        SCOPED_TRACE(static_cast<int>(ending));
        auto* local = new CNetworkClient();
        auto* rec = new Recorder();
        if (ending == Ending::PostCancelled || ending == Ending::PostCompleted) {
            auto* post = new CNetworkRequest(CNetworkRequest::POST, CStringUtf8(peer.url("/form").c_str()));
            post->addFormData(CStringUtf8("a"), CStringUtf8("1"));
            local->executeRequest(post, rec, true, false);
        } else {
            local->executeRequest(get(ending == Ending::GetCompleted ? "/plain/t" : "/slow/800/x"), rec, true,
                                  false);
        }
        if (ending == Ending::GetDuplicate) local->executeRequest(get("/slow/800/x"), rec, true, false);
        if (ending == Ending::GetCompleted || ending == Ending::PostCompleted)
            ASSERT_TRUE(coretest::waitFor([&] { return rec->completed == 1; }));
        local->cancelRequests(rec);
        EXPECT_EQ(rec->completed, ending == Ending::GetDuplicate ? 2 : 1);
        delete rec;
        delete local;
        coretest::drainDeferredDeletes();
        coretest::waitFor([] { return false; }, 100);
    }
}

// Deletes the client from inside one of its calls.
class ClientDeleter final : public Poker::cc::INetworkClientEvents {
public:
    enum EWhen { AtStart, AtProgress, AtData, AtJudging, AtCompletion };

    explicit ClientDeleter(EWhen when) : m_when(when) {}

    void networkRequestStarted(CNetworkClient* client, const CNetworkRequest*) override { hit(AtStart, client); }
    void networkRequestProgress(CNetworkClient* client, const CNetworkRequest*, qint64, qint64) override {
        hit(AtProgress, client);
    }
    bool networkRequestDataReceived(CNetworkClient* client, const CNetworkRequest*, bool, const char*,
                                    qint64) override {
        hit(AtData, client);
        return true;
    }
    bool isSuccessfulResponse(CNetworkClient* client, const CNetworkRequest*, const CStringUtf8&) override {
        hit(AtJudging, client);
        return true;
    }
    void networkRequestComplete(CNetworkClient* client, const CNetworkRequest*, bool, const CStringUtf8&) override {
        if (deleted) ++completedAfter;
        hit(AtCompletion, client);
    }

    bool deleted = false;
    int completedAfter = 0;  // completions heard after the client was deleted

private:
    void hit(EWhen when, CNetworkClient* client) {
        if (when != m_when || deleted) return;
        deleted = true;
        delete client;
    }

    EWhen m_when;
};

TEST_F(NetworkClientTest, DeletingTheClientFromItsOwnReceiverCallIsSafe) {
    CORETEST_REQUIRE_PEER(peer);
    const struct {
        ClientDeleter::EWhen when;
        CNetworkRequest::EMethod method;
        const char* path;
    } cases[] = {
        {ClientDeleter::AtStart, CNetworkRequest::GET, "/slow/300/x"},
        {ClientDeleter::AtProgress, CNetworkRequest::GET, "/plain/t"},
        {ClientDeleter::AtData, CNetworkRequest::GET, "/plain/t"},
        {ClientDeleter::AtCompletion, CNetworkRequest::GET, "/plain/t"},
        {ClientDeleter::AtProgress, CNetworkRequest::POST, "/form"},
        {ClientDeleter::AtJudging, CNetworkRequest::POST, "/form"},
        {ClientDeleter::AtCompletion, CNetworkRequest::POST, "/form"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " at " + std::to_string(c.when));
        ClientDeleter deleter(c.when);
        auto* local = new CNetworkClient();
        auto* request = new CNetworkRequest(c.method, CStringUtf8(peer.url(c.path).c_str()));
        if (c.method == CNetworkRequest::POST) request->addFormData(CStringUtf8("a"), CStringUtf8("1"));
        local->executeRequest(request, &deleter, true, false);
        // A second request of the same receiver is still running when the
        // client goes: it must end without a word.
        local->executeRequest(get("/slow/600/y"), &deleter, true, false);
        ASSERT_TRUE(coretest::waitFor([&] { return deleter.deleted; }));
        coretest::waitFor([] { return false; }, 300);
        coretest::drainDeferredDeletes();
        EXPECT_EQ(deleter.completedAfter, 0);
    }
}

TEST(NetworkClientFormat, HttpDateIsEnglishGmt) {
    EXPECT_EQ(CNetworkClient::httpDate(kServerStamp), QByteArray("Tue, 15 Dec 2026 18:42:05 GMT"));
    const QDateTime local = kServerStamp.toTimeZone(QTimeZone(3600 * 5));
    EXPECT_EQ(CNetworkClient::httpDate(local), QByteArray("Tue, 15 Dec 2026 18:42:05 GMT"));
}

}  // namespace
