// The avatar downloader against the loopback peer.

#include "clientcore/AvatarDownloader.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>

#include <string>
#include <vector>

#include "client_cpp/clientcore/CoreTestSupport.h"

using Poker::cc::CAvatarDownloader;
using tvl::base::CStringUtf8;

namespace test_avatardownloader {

class Host : public Poker::cc::IAvatarHost {
public:
    CStringUtf8 getAvatarBaseUrl() override { return CStringUtf8(base.c_str()); }
    CStringUtf8 getDisplayText(const CStringUtf8&) override { return "Address %1 is not configured"; }
    void postAvatarReady(std::uint32_t id) override { posted.push_back("58:" + std::to_string(id)); }
    void postAvatarFailed(std::uint32_t id, const CStringUtf8& text) override {
        posted.push_back("59:" + std::to_string(id) + ":" + text.c_str());
    }
    void dropCachedImages(const CStringUtf8& prefix) override { dropped.push_back(prefix.c_str()); }
    std::string base;
    std::vector<std::string> posted;
    std::vector<std::string> dropped;
};

class AvatarDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        coretest::app();
        folder = CStringUtf8(dir.path().toUtf8().constData());
    }
    void TearDown() override { coretest::drainDeferredDeletes(); }

    int served(const std::string& needle) {
        int count = 0;
        for (const QJsonValue& e : coretest::peerLog(client, peer))
            count += e.toObject()[QStringLiteral("path")].toString().toStdString() == needle;
        return count;
    }

    coretest::HttpPeer peer;
    Poker::cc::CNetworkClient client;
    QTemporaryDir dir;
    CStringUtf8 folder;
    Host host;
};

TEST(AvatarPaths, FileAndAddressOfAnId) {
    EXPECT_STREQ(CAvatarDownloader::imagePath(CStringUtf8("/data/av"), 1234).c_str(), "/data/av/234/1234.png");
    EXPECT_STREQ(CAvatarDownloader::imageUrl(CStringUtf8("https://cdn.test"), 1234).c_str(),
                 "https://cdn.test/avatars/234/1234.png");
    EXPECT_STREQ(CAvatarDownloader::imageUrl(CStringUtf8("https://cdn.test/avatars/"), 1234).c_str(),
                 "https://cdn.test/avatars/234/1234.png");
    EXPECT_STREQ(CAvatarDownloader::imageUrl(CStringUtf8("https://cdn.test/x/"), 7).c_str(),
                 "https://cdn.test/x/avatars/7/7.png");
}

TEST_F(AvatarDownloaderTest, DownloadsOncePerIdAndAnswersFromTheFileAfterwards) {
    CORETEST_REQUIRE_PEER(peer);
    host.base = peer.url("/av");
    CAvatarDownloader downloader(&host, &client, &folder);
    downloader.onNotification(57, CStringUtf8("1234"));
    downloader.onNotification(57, CStringUtf8("1234"));
    EXPECT_TRUE(downloader.isPending(1234));
    ASSERT_TRUE(coretest::waitFor([&] { return !host.posted.empty(); }));
    coretest::waitFor([] { return false; }, 50);
    EXPECT_EQ(host.posted, std::vector<std::string>{"58:1234"});
    const std::string path = std::string(folder.c_str()) + "/234/1234.png";
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));
    EXPECT_EQ(host.dropped, std::vector<std::string>{path});
    EXPECT_EQ(served("/av/avatars/234/1234.png"), 1);

    // Present on disk: answered at once, without traffic.
    host.posted.clear();
    downloader.onNotification(57, CStringUtf8("1234"));
    EXPECT_EQ(host.posted, std::vector<std::string>{"58:1234"});
    EXPECT_EQ(served("/av/avatars/234/1234.png"), 1);

    // Nothing at all for id 0 or an id that is not a number; other kinds are ignored.
    host.posted.clear();
    downloader.onNotification(57, CStringUtf8("0"));
    downloader.onNotification(57, CStringUtf8("abc"));
    downloader.onNotification(58, CStringUtf8("99"));
    EXPECT_TRUE(host.posted.empty());
}

TEST_F(AvatarDownloaderTest, FailuresAreAnsweredAndRetried) {
    CORETEST_REQUIRE_PEER(peer);
    CAvatarDownloader downloader(&host, &client, &folder);
    downloader.requestAvatar(5);
    EXPECT_EQ(host.posted, std::vector<std::string>{"59:5:Address AvatarUrl is not configured"});

    host.posted.clear();
    host.base = peer.url("/av/fail/avatars/");
    downloader.requestAvatar(5);
    ASSERT_TRUE(coretest::waitFor([&] { return !host.posted.empty(); }));
    EXPECT_EQ(host.posted[0].rfind("59:5:", 0), 0u);
    EXPECT_GT(host.posted[0].size(), 5u);
    EXPECT_FALSE(downloader.isPending(5));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("5/5.png"))));
    downloader.requestAvatar(5);
    ASSERT_TRUE(coretest::waitFor([&] { return host.posted.size() == 2; }));
    EXPECT_EQ(served("/av/fail/avatars/5/5.png"), 2);
}

}  // namespace
