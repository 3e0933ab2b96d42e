// The club purchasing service against canned web API answers and real icon
// downloads from the loopback peer.

#include "clientcore/store/ClubPurchasingService.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <memory>
#include <string>
#include <vector>

#include "client_cpp/clientcore/CoreTestSupport.h"
#include "client_cpp/clientcore/WebApiTestSupport.h"

using Poker::cc::CClubPurchasingProduct;
using Poker::cc::CClubPurchasingService;
using tvl::base::CStringUtf8;

namespace test_clubpurchasing {

class Host : public Poker::cc::IClubPurchasingHost {
public:
    Poker::cc::CWebServicesRequestor* getWebApiRequestor() override { return requestor; }
    Poker::cc::CNetworkClient* getNetworkClient() override { return client; }
    void reloadClubLists() override { ++reloads; }
    Poker::cc::CWebServicesRequestor* requestor = nullptr;
    Poker::cc::CNetworkClient* client = nullptr;
    int reloads = 0;
};

class Receiver : public Poker::cc::IClubPurchasingServiceEvents {
public:
    void productsRequestFinished(CClubPurchasingService*, std::int32_t kind, bool ok, const CStringUtf8& error) override {
        events.push_back("list " + std::to_string(kind) + (ok ? " ok" : " failed") + ":" + error.c_str());
    }
    void purchaseFinished(CClubPurchasingService*, std::int32_t kind, bool ok, const CStringUtf8& error,
                          const std::shared_ptr<CClubPurchasingProduct>& product) override {
        events.push_back("buy " + std::to_string(kind) + (ok ? " ok" : " failed") + ":" + error.c_str() + ":" +
                         (product ? std::to_string(product->m_id) : "-"));
    }
    std::vector<std::string> events;
};

class ClubPurchasingTest : public coretest::WebApiTest {
protected:
    void SetUp() override {
        coretest::app();
        CClubPurchasingService::pendingRequests().clear();
        host.client = &client;
    }
    void TearDown() override {
        service.reset();
        CClubPurchasingService::pendingRequests().clear();
        coretest::drainDeferredDeletes();
    }

    void answerWith(const std::string& answer, int delayMs = 0) {
        if (!serveAnswer(answer, delayMs)) return;
        host.requestor = requestor.get();
        service = std::make_unique<CClubPurchasingService>(&host);
        service->addListener(&receiver);
    }

    int served(const std::string& path) {
        int count = 0;
        for (const QJsonValue& e : coretest::peerLog(client, peer))
            count += e.toObject()[QStringLiteral("path")].toString().toStdString().find(path) != std::string::npos;
        return count;
    }

    Host host;
    Receiver receiver;
    std::unique_ptr<CClubPurchasingService> service;
};

TEST_F(ClubPurchasingTest, PlayerProductsAreParsedFilteredAndTheirIconsFetchedOnce) {
    CORETEST_REQUIRE_PEER(peer);
    const std::string icon = peer.url("/png/shared");
    answerWith(R"({"data":[
        {"id":1,"attributes":{"type":"T","icon":")" + icon + R"(","small-blind-from":"10","small-blind-to":"20",
            "game-type":[0,5,7],"is-fast-purchase":true},
         "relationships":{"included-products":{"data":[{"id":"100"},{"id":"404"}]}}},
        {"id":2,"attributes":{"type":"R","icon":")" + icon + R"("}},
        {"id":3,"attributes":{"type":"L","club-level":"2"}},
        {"id":4},
        {"id":5,"attributes":{"type":"I","time":"x"}}
    ],"included":[{"id":100,"attributes":{"type":"S","name":"bonus"}}]})", 200);
    service->requestProducts(nullptr, 5, 0, 0, true, false);
    service->requestProducts(nullptr, 5, 0, 0, true, false);  // pending: not sent again
    ASSERT_TRUE(coretest::waitFor([&] { return !receiver.events.empty(); }));
    EXPECT_EQ(receiver.events, std::vector<std::string>{"list 5 ok:"});
    EXPECT_EQ(served("/player-internal") + served("in-app-purchase/internal/products"), 1);
    EXPECT_EQ(served("filter=%7B%22isFastPurchase%22%3A%7B%22operator%22%3A%22%3D%22%2C%22value%22%3A1%7D%7D"), 1);
    EXPECT_EQ(served("include="), 0);

    const auto& products = service->getPlayerProducts();
    ASSERT_EQ(products.size(), 4u);
    EXPECT_EQ(products[0]->m_gameTypes, (std::set<std::int32_t>{5, 7}));
    EXPECT_TRUE(products[0]->m_isFastPurchase);
    ASSERT_EQ(products[0]->m_includedProducts.size(), 1u);
    EXPECT_STREQ(products[0]->m_includedProducts[0]->m_name.c_str(), "bonus");
    EXPECT_STREQ(products[2]->m_clubLevel.c_str(), "2");
    EXPECT_EQ(products[3]->m_time, 0);

    EXPECT_TRUE(service->getProductsByType('L').empty());
    EXPECT_EQ(service->getProductsByType('R').size(), 1u);
    const struct {
        std::int32_t gameType;
        std::int64_t blind;
        std::size_t count;
    } table[] = {{5, 10, 1}, {5, 20, 1}, {5, 21, 0}, {7, 9, 0}, {0, 15, 0}, {6, 15, 0}};
    for (const auto& t : table) EXPECT_EQ(service->getProductsForTable('T', t.gameType, t.blind).size(), t.count);

    ASSERT_TRUE(coretest::waitFor([&] {
        QImage image;
        return service->getIcon(coretest::u8(icon), image);
    }));
    QImage image;
    EXPECT_TRUE(service->getProductIcon('T', 1, image));
    EXPECT_EQ(image.size(), QSize(1, 1));
    EXPECT_TRUE(service->getProductIcon('R', 2, image));
    EXPECT_FALSE(service->getProductIcon('R', 1, image));
    EXPECT_EQ(served("/png/shared"), 1);
}

TEST_F(ClubPurchasingTest, ClubProductsFeaturesAndPurchases) {
    CORETEST_REQUIRE_PEER(peer);
    answerWith(R"({"data":[
        {"id":1,"attributes":{"type":"L","club-level":"3","members":"50"}},
        {"id":2,"attributes":{"type":"Lx","club-level":"9"}},
        {"id":3,"attributes":{"type":"M"}}
    ]})");
    service->requestProducts(nullptr, 6, 12, 0, false, true);
    ASSERT_TRUE(coretest::waitFor([&] { return receiver.events.size() == 1; }));
    EXPECT_EQ(served("include=included-products"), 1);
    const auto clubs = service->getClubProductsByCategory(3);
    ASSERT_EQ(clubs.size(), 2u);
    EXPECT_STREQ(clubs[0]->m_clubLevel.c_str(), "3");
    EXPECT_STREQ(clubs[0]->m_members.c_str(), "50");
    EXPECT_TRUE(clubs[1]->m_clubLevel.empty());
    EXPECT_EQ(service->getClubProductsByCategory(1).size(), 1u);
    EXPECT_EQ(service->getClubProductsByCategory(0).size(), 3u);

    answerWith(R"({"data":[{"id":8,"attributes":{"value":"x","is-active":true}},{"id":9,"attributes":{"type":"Gold","value":"12"}}]})");
    service->requestProducts(nullptr, 4, 0, 0, false, false);
    ASSERT_TRUE(coretest::waitFor([&] { return receiver.events.size() == 2; }));
    ASSERT_EQ(service->getFeatures().size(), 2u);
    EXPECT_EQ(service->getFeatures()[0]->m_typeLetter, 'X');
    EXPECT_EQ(service->getFeatures()[0]->m_value, 0);
    EXPECT_TRUE(service->getFeatures()[0]->m_isActive);
    EXPECT_EQ(service->getFeatures()[1]->m_typeLetter, 'G');
    EXPECT_EQ(service->getFeatures()[1]->m_value, 12);

    auto product = std::make_shared<CClubPurchasingProduct>();
    product->m_id = 77;
    answerWith(R"({"data":{"attributes":{"success":true,"product-id":77}}})");
    service->purchaseProduct(&receiver, product, 6, 12, 0, CStringUtf8(), 2);
    ASSERT_TRUE(coretest::waitFor([&] { return receiver.events.size() == 3; }));
    EXPECT_EQ(receiver.events[2], "buy 6 ok::77");
    EXPECT_EQ(served("clubs/12/in-app-purchase/internal/product/purchase"), 1);

    answerWith(R"({"errors":[{"detail":"Not enough chips"}]})");
    service->purchaseProduct(nullptr, product, 5, 0, 0, CStringUtf8("x"), 0);
    ASSERT_TRUE(coretest::waitFor([&] { return receiver.events.size() == 4; }));
    EXPECT_EQ(receiver.events[3], "buy 5 failed:Not enough chips:-");
    EXPECT_EQ(host.reloads, 2);
}

TEST_F(ClubPurchasingTest, ReceiverThatLeftHearsNothingButTheListFills) {
    CORETEST_REQUIRE_PEER(peer);
    answerWith(R"({"data":[{"id":1,"attributes":{"store-product-id":"44","name":"Chest"}}]})", 100);
    Receiver leaving;
    service->addListener(&leaving);
    service->requestProducts(&leaving, 1, 0, 0, false, false);
    service->removeListener(&leaving);
    ASSERT_TRUE(coretest::waitFor([&] { return service->getStoreProducts().size() == 1; }));
    coretest::waitFor([] { return false; }, 30);
    EXPECT_TRUE(leaving.events.empty());
    EXPECT_TRUE(receiver.events.empty());
    EXPECT_EQ(service->getStoreProducts()[0]->m_storeProductId, 44u);
    EXPECT_TRUE(CClubPurchasingService::pendingRequests().empty());
}

}  // namespace
