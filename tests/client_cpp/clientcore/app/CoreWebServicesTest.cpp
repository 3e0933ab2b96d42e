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

using CCore = apptest::CQuietCore;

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

#include "clientcore/app/NotificationPump.h"

namespace corewebservicestest {

struct CCoreWithPump : CCore {
    void usePump() { m_notificationPump.reset(new Poker::cc::CNotificationPumpBase(dataModel())); }
};

TEST(CoreWebServicesTest, KeepsActiveBannerPlacesAndTheActiveCasinoCategories) {
    apptest::app();
    CCoreWithPump core;
    core.useModel(new Poker::cdm::CClientDataModel(CStringUtf8(), CStringUtf8(), false));
    core.usePump();
    Poker::cc::CWebServicesRequestor* api = core.getWebApiRequestor();
    ASSERT_NE(api, nullptr);
    EXPECT_EQ(core.getWebApiRequestor(), api) << "one requestor per endpoint";

    Poker::cc::CWebServicesDataItem banners;
    auto& items = banners["data"]["items"];
    items["0"]["attributes"].set("code", "lobby-top"); items["0"]["attributes"].set("has-active-banners", "true");
    items["1"]["attributes"].set("code", "lobby-side"); items["1"]["attributes"].set("has-active-banners", "false");
    items["2"].set("code", "no-attributes");
    core.webServiceRequestDidFinish(api, Poker::cc::wsrtBannerPlaces, 1, true, banners);
    EXPECT_EQ(core.activeBannerPlaces(), std::vector<CStringUtf8>{"lobby-top"});

    Poker::cc::CWebServicesDataItem categories;
    auto& data = categories["data"];
    data["0"].set("type", "game-category");
    data["0"]["attributes"].set("alias", "slots"); data["0"]["attributes"].set("name", "Slots"); data["0"]["attributes"].set("is-active", "1");
    data["1"].set("type", "promotion");
    data["1"]["attributes"].set("alias", "promo"); data["1"]["attributes"].set("name", "Promo");
    data["2"].set("is-active", "0");
    data["2"]["attributes"].set("alias", "off"); data["2"]["attributes"].set("name", "Off");
    data["3"]["attributes"].set("alias", "live"); data["3"]["attributes"].set("name", "");
    core.webServiceRequestDidFinish(api, Poker::cc::wsrtCasinoCategories, 2, true, categories);
    using Categories = std::vector<std::pair<CStringUtf8, CStringUtf8>>;
    EXPECT_EQ(core.casinoCategories(), (Categories{{"all", "All"}, {"slots", "Slots"}}));
    std::size_t announced = 0;
    while (auto n = core.dataModel()->notificationQueue().pop())
        announced += n->getKind() == 107 ? 1 : 0;
    EXPECT_EQ(announced, 1u);

    // A failed answer, or one of a requestor that is not the core's, keeps what is known.
    Poker::cc::CWebServicesDataItem empty;
    core.webServiceRequestDidFinish(api, Poker::cc::wsrtCasinoCategories, 3, false, empty);
    core.webServiceRequestDidFinish(nullptr, Poker::cc::wsrtCasinoCategories, 4, true, empty);
    EXPECT_EQ(core.casinoCategories().size(), 2u);
    EXPECT_FALSE(core.dataModel()->notificationQueue().pop());
}

}  // namespace corewebservicestest
