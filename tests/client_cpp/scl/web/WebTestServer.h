#pragma once

// What the web tests share: waiting on the event loop, and python3's
// http.server on loopback serving pages written at start.

#include <gtest/gtest.h>

#include <functional>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>
#include <QtCore/QUrl>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtWidgets/QApplication>

#include "common/config/QtHelpers.h"
#include "scl/private/platforms/linux/sclwebhost.h"
#include "tvl/Core/StringUtf8.h"

namespace webtest {

// Processes GUI events until the condition holds or the time is up.
inline bool waitUntil(const std::function<bool()>& condition, int milliseconds = 15000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// Lets the event loop run for a while (to show that something does not happen).
inline void settle(int milliseconds) {
    waitUntil([] { return false; }, milliseconds);
}

// One python3 http.server on loopback for a test suite, serving a temporary
// folder; it ends by itself after five minutes at the latest.
class CPageServer {
public:
    static void start() {
        s_dir = new QTemporaryDir;
        ASSERT_TRUE(s_dir->isValid());
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        s_port = probe.serverPort();
        probe.close();
        s_server = new QProcess;
        s_server->setWorkingDirectory(s_dir->path());
        s_server->start(QStringLiteral("timeout"),
                        {QStringLiteral("300"), QStringLiteral("/usr/bin/python3"), QStringLiteral("-m"),
                         QStringLiteral("http.server"), QString::number(s_port), QStringLiteral("--bind"),
                         QStringLiteral("127.0.0.1")});
        ASSERT_TRUE(s_server->waitForStarted(5000)) << "python3 http.server did not start";
        const bool up = waitUntil(
            [] {
                QTcpSocket socket;
                socket.connectToHost(QHostAddress::LocalHost, s_port);
                return socket.waitForConnected(200);
            },
            10000);
        ASSERT_TRUE(up) << "python3 http.server does not answer";
    }

    static void stop() {
        if (s_server != nullptr) {
            // timeout hands a terminate on to the server; a kill would end
            // only timeout and leave the server behind.
            s_server->terminate();
            if (!s_server->waitForFinished(5000)) {
                s_server->kill();
                s_server->waitForFinished(5000);
            }
            delete s_server;
            s_server = nullptr;
        }
        delete s_dir;
        s_dir = nullptr;
    }

    static bool running() { return s_server != nullptr; }

    static void writePage(const char* name, const char* html) {
        QFile file(s_dir->filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(html);
    }

    static tvl::base::CStringUtf8 page(const char* name) {
        return Poker::common::fromQString(QStringLiteral("http://127.0.0.1:%1/%2").arg(s_port).arg(QLatin1String(name)));
    }

    // Trusts exactly the pages of this server, as the configuration trusts
    // the room's https hosts.
    static void trustIt() {
        Poker::scl::QtWebHost::setTrustPolicy(
            [](const QUrl& url) { return url.host() == QLatin1String("127.0.0.1") && url.port() == s_port; });
    }

private:
    static inline QTemporaryDir* s_dir = nullptr;
    static inline QProcess* s_server = nullptr;
    static inline quint16 s_port = 0;
};

}  // namespace webtest
