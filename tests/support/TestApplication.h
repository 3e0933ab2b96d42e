#pragma once

// One QApplication per test program with a temporary home of its own: the
// settings, data, cache and runtime folders point into it, so that a test
// run never reads or writes the user's files. Message boxes are answered
// "no" instead of shown.

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

namespace tvltest {

// The home of this test program, made at the first call under the given
// name ("tvl-app" gives /tmp/tvl-app-XXXXXX).
inline const QString& testHome(const char* prefix) {
    static QTemporaryDir dir(QDir::tempPath() + "/" + prefix + "-XXXXXX");
    static const QString path = dir.path();
    return path;
}

// Makes the program's QApplication once; `platform` is used when
// QT_QPA_PLATFORM names none (`force`: whatever it names). Answers whether
// this call made it.
inline bool makeTestApplication(const char* programName, const char* homePrefix, const char* platform,
                                bool force) {
    if (QCoreApplication::instance() != nullptr) return false;
    const QByteArray h = testHome(homePrefix).toUtf8();
    if (force || qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", platform);
    qputenv("HOME", h);
    qputenv("XDG_CONFIG_HOME", h + "/config");
    qputenv("XDG_DATA_HOME", h + "/data");
    qputenv("XDG_CACHE_HOME", h + "/cache");
    qputenv("XDG_RUNTIME_DIR", h);
    qputenv("TARVOLINE_AUTO_ANSWER", "no");
    static int argc = 1;
    static QByteArray name = programName;
    static char* argv[] = {name.data(), nullptr};
    QCoreApplication::setApplicationName("tarvoline");
    new QApplication(argc, argv);
    return true;
}

}  // namespace tvltest
