#pragma once

// The one QApplication of a benchmark program that draws: made on first use
// on the given platform unless QT_QPA_PLATFORM names one, and never
// destroyed, since neither the offscreen platform nor a shared QML engine
// survives being torn down from a static destructor at exit.

#include <QtCore/QByteArray>
#include <QtWidgets/QApplication>

inline QApplication& benchApplication(const char* programName, const char* platform = "offscreen") {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", platform);
    static int argc = 1;
    static QByteArray name(programName);
    static char* argv[] = {name.data(), nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
