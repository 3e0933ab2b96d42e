// The core's avatar downloads against the local test room's web service
// (tools/testroom/http/webapi.py) on loopback: an avatar the forms want is
// fetched once into the avatars folder and announced as ready.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include "AppTestSupport.h"
#include "cdm/ClientDataModel.h"
#include "clientcore/AvatarDownloader.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/CoreHelpers.h"
#include "common/config/TextHelpers.h"

namespace corewebservicestest {

using tvl::base::CStringUtf8;

struct CCore : Poker::cc::CCoreAppManager {
    void showInfoAlertMessage(const CStringUtf8&, const CStringUtf8&, const std::function<void(bool)>&, bool) override {}
    void showWarningAlertMessage(const CStringUtf8&, const CStringUtf8&, const std::function<void(bool)>&, bool) override {}
    void showErrorAlertMessage(const CStringUtf8&, const CStringUtf8&, const std::function<void(bool)>&, bool) override {}
    void showYesNoQuestionDialog(const CStringUtf8&, const CStringUtf8&, const std::function<void(bool)>&,
                                 const CStringUtf8&, const CStringUtf8&, bool) override {}
    void useModel(Poker::cdm::CClientDataModel* model) { m_dataModel.reset(model); }
};

TEST(CoreWebServicesTest, FetchesAWantedAvatarFromTheRoomsWebServiceAndAnnouncesIt) {
    apptest::app();
    QTemporaryDir dir;
    QProcess service;
    service.start("python3", {QString(TVL_SOURCE_DIR) + "/tools/testroom/http/webapi.py", "--port-file",
                              dir.path() + "/port.txt", "--lifetime", "60"});
    if (!service.waitForStarted(10000)) {
        if (apptest::peersRequired())
            FAIL() << "python3 is needed for the web service";
        GTEST_SKIP() << "python3 is not installed";
    }
    QByteArray ports;
    ASSERT_TRUE(apptest::waitFor([&] {
        QFile f(dir.path() + "/port.txt");
        ports = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        return ports.startsWith("http=") && ports.endsWith('\n');
    }));
    const QByteArray port = ports.mid(5).trimmed();

    const QString content = QString::fromUtf8(Poker::cc::getContentFolder().c_str());
    QDir().mkpath(content);
    QFile ini(content + "Client.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write("[Services]\nAvatarURL=http://127.0.0.1:" + port + "/\n");
    ini.close();

    CCore core;
    core.useModel(new Poker::cdm::CClientDataModel(CStringUtf8(), CStringUtf8(), false));
    core.initAvatarsAndPlayerNotes();
    ASSERT_NE(core.avatarDownloader(), nullptr);
    Poker::cdm::CNotification wanted(Poker::cc::CAvatarDownloader::kAvatarWanted, 42);
    core.onNotification(&wanted);
    const QString file = QString::fromUtf8(
        Poker::common::getAvatarFilePath(core.avatarFolder(), 42).c_str());
    std::uint32_t announced = 0;
    ASSERT_TRUE(apptest::waitFor([&] {
        while (auto n = core.dataModel()->notificationQueue().pop())
            if (n->getKind() == Poker::cc::CAvatarDownloader::kAvatarReady)
                announced = n->getObjectId();
        return announced != 0;
    })) << "no avatar-ready notification";
    EXPECT_EQ(announced, 42u);
    EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
    core.stopApp();
    service.kill();
    service.waitForFinished(5000);
}

}  // namespace corewebservicestest
