// The page-command tests: pages come from the tests' own servers on
// loopback, the https one with a certificate Chromium takes only when told
// to. The settings, data and cache folders lie in a temporary home, so that
// the page storage never reaches the user's settings.

#include <QtCore/QCoreApplication>

#include "support/TestApplication.h"
#include "support/WebTestMain.h"

int main(int argc, char** argv) {
    const QByteArray home = tvltest::testHome("tvl-pages").toUtf8();
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/config");
    qputenv("XDG_DATA_HOME", home + "/data");
    qputenv("XDG_CACHE_HOME", home + "/cache");
    qputenv("XDG_RUNTIME_DIR", home);
    QCoreApplication::setApplicationName("tarvoline");
    return tvltest::runWebTests(argc, argv, true);
}
