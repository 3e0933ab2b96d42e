#pragma once

// Shared helpers of the client core tests: one QCoreApplication for the whole
// program, waiting on the event loop with a bound, and the loopback HTTP peer
// (http_peer.py) started per test and stopped with it.

#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "clientcore/NetworkClient.h"

namespace coretest {

inline QCoreApplication* app() {
    static int argc = 1;
    static char name[] = "test_poker_clientcore";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) new QCoreApplication(argc, argv);
    return QCoreApplication::instance();
}

// Runs the event loop until the condition holds or the time is up; returns
// the condition.
inline bool waitFor(const std::function<bool()>& condition, int milliseconds = 10000) {
    app();
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}

inline void drainDeferredDeletes() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline bool requirePeers() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

// The loopback HTTP server of the tests; ends with the object, and by itself
// after a minute at the latest.
class HttpPeer {
public:
    // With a certificate and its key the peer speaks https.
    explicit HttpPeer(const QString& certificate = QString(), const QString& key = QString()) {
        app();
        const QString script = QString::fromUtf8(TVL_SOURCE_DIR) + QStringLiteral("/tests/client_cpp/clientcore/http_peer.py");
        QStringList arguments = {script, QStringLiteral("60")};
        if (!certificate.isEmpty()) arguments << certificate << key;
        m_scheme = certificate.isEmpty() ? "http" : "https";
        m_process.start(QStringLiteral("/usr/bin/python3"), arguments);
        if (!m_process.waitForStarted(5000)) return;
        QByteArray line;
        QElapsedTimer timer;
        timer.start();
        while (!line.contains('\n') && timer.elapsed() < 10000) {
            m_process.waitForReadyRead(200);
            line += m_process.readAllStandardOutput();
        }
        if (line.startsWith("port ")) m_port = line.mid(5).trimmed().toInt();
    }
    ~HttpPeer() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.closeWriteChannel();
            if (!m_process.waitForFinished(3000)) {
                m_process.kill();
                m_process.waitForFinished(3000);
            }
        }
    }
    bool ok() const { return m_port > 0; }
    int port() const { return m_port; }
    std::string url(const std::string& path) const {
        return m_scheme + "://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    QProcess m_process;
    int m_port = 0;
    std::string m_scheme;
};

// The requests the peer served, oldest first, as its "/log" page lists them
// (read through the given client).
inline QJsonArray peerLog(Poker::cc::CNetworkClient& client, const HttpPeer& peer) {
    struct Log : Poker::cc::INetworkClientEvents {
        void networkRequestComplete(Poker::cc::CNetworkClient*, const Poker::cc::CNetworkRequest*, bool,
                                    const tvl::base::CStringUtf8& t) override {
            text = t.c_str();
            done = true;
        }
        std::string text;
        bool done = false;
    } log;
    const std::string url = peer.url("/log");
    client.executeRequest(new Poker::cc::CNetworkRequest(Poker::cc::CNetworkRequest::GET,
                                                         tvl::base::CStringUtf8(url.c_str(), url.size())),
                          &log, true, false);
    waitFor([&] { return log.done; });
    return QJsonDocument::fromJson(QByteArray::fromStdString(log.text)).array();
}

}  // namespace coretest

// Skips the test when the peer could not start, or fails it under CI=true.
#define CORETEST_REQUIRE_PEER(peer)                                                      \
    do {                                                                                 \
        if (!(peer).ok()) {                                                              \
            if (coretest::requirePeers()) FAIL() << "the loopback HTTP peer did not start"; \
            GTEST_SKIP() << "the loopback HTTP peer did not start";                      \
        }                                                                                \
    } while (0)
