// The desktop store and the in-app purchasing service, with the web API
// answers served by the loopback peer.

#include "clientcore/store/InAppPurchasingService.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client_cpp/clientcore/CoreTestSupport.h"
#include "client_cpp/clientcore/WebApiTestSupport.h"

using Poker::cc::CInAppPurchasingProduct;
using Poker::cc::CInAppPurchasingService;
using Poker::cc::CInAppStore;
using Poker::cc::CInAppTransaction;
using tvl::base::CStringUtf8;

namespace test_inapppurchasing {

class Transaction : public CInAppTransaction {
public:
    Transaction(std::int32_t status, const char* product, const char* order)
        : m_status(status), m_product(product), m_order(order) {}
    CStringUtf8 getProductId() const override { return m_product; }
    CStringUtf8 getOrderId() const override { return m_order; }
    std::int32_t getStatus() const override { return m_status; }
    CStringUtf8 getReceipt() const override { return "receipt-" + m_order; }
    void finalize() override { ++finalized; }

    std::int32_t m_status;
    CStringUtf8 m_product;
    CStringUtf8 m_order;
    int finalized = 0;
};

class StoreReceiver : public Poker::cc::IInAppStoreEvents {
public:
    void inAppProductRegistered(CInAppStore*, std::shared_ptr<Poker::cc::CInAppProduct>) override {}
    void inAppProductNotExists(CInAppStore*, const CStringUtf8&) override {}
    void inAppPurchaseResponse(CInAppStore* store, std::shared_ptr<CInAppTransaction> t) override {
        if (store == Poker::cc::inAppStore()) heard.push_back(t->getOrderId().c_str());
    }
    std::vector<std::string> heard;
};

TEST(InAppStore, TransactionsAreHeldHeardAndFinalizedByStatus) {
    CInAppStore* store = Poker::cc::inAppStore();
    StoreReceiver receiver;
    store->addListener(&receiver);
    store->addListener(&receiver);
    auto failed = std::make_shared<Transaction>(2, "p", "o-failed");
    auto unknown = std::make_shared<Transaction>(0, "p", "o-unknown");
    auto first = std::make_shared<Transaction>(1, "p1", "o-same");
    auto second = std::make_shared<Transaction>(1, "p2", "o-same");
    const std::size_t held = store->heldCount();
    store->generatePurchaseResponseEvent(failed);
    store->generatePurchaseResponseEvent(unknown);
    store->generatePurchaseResponseEvent(first);
    store->generatePurchaseResponseEvent(second);
    store->generatePurchaseResponseEvent(nullptr);
    EXPECT_EQ(receiver.heard, (std::vector<std::string>{"o-failed", "o-same", "o-same"}));
    EXPECT_EQ(failed->finalized, 1);
    EXPECT_EQ(unknown->finalized, 1);
    EXPECT_EQ(store->heldCount(), held + 1);  // one order id, the second replaced the first
    EXPECT_FALSE(store->findTransaction(CStringUtf8("p1")));
    EXPECT_EQ(store->findTransaction(CStringUtf8("p2")), second);
    EXPECT_FALSE(store->findTransaction(CStringUtf8("none")));
    store->finalizeTransaction(second);
    EXPECT_EQ(second->finalized, 1);
    EXPECT_EQ(store->heldCount(), held);
    store->removeListener(&receiver);

    CInAppTransaction desktop;
    EXPECT_EQ(desktop.getStatus(), 1);
    EXPECT_STREQ(desktop.getProductId().c_str(), "product.purchased");
    EXPECT_STREQ(desktop.getOrderId().c_str(), "order-1234567890");
    EXPECT_STREQ(Poker::cc::CInAppProduct().getId().c_str(), "android.test.purchased");
}

class PurchasingHost : public Poker::cc::IInAppPurchasingHost {
public:
    Poker::cc::CWebServicesRequestor* getWebApiRequestor() override { return requestor; }
    CStringUtf8 getDisplayText(const CStringUtf8& key) override { return "[" + key + "]" + (key.endsWith(CStringUtf8("product")) || key.endsWith(CStringUtf8("products")) || key.endsWith(CStringUtf8("purchased")) ? CStringUtf8(" %1 %2") : CStringUtf8()); }
    CStringUtf8 formatRealMoney(std::int64_t amount) override { return "R" + CStringUtf8::fromInt64(amount); }
    void showErrorAlertMessage(const CStringUtf8& caption, const CStringUtf8& text) override {
        alerts.push_back(std::string("error:") + caption.c_str() + ":" + text.c_str());
    }
    void showInfoAlertMessage(const CStringUtf8& caption, const CStringUtf8& text) override {
        alerts.push_back(std::string("info:") + caption.c_str() + ":" + text.c_str());
    }
    void reportException(const CStringUtf8& description, bool) override { reports.push_back(description.c_str()); }
    void sendApplicationFailureEvent(const CStringUtf8& description) override { reports.push_back(description.c_str()); }
    bool useGoogleAnalytics() override { return true; }
    bool useWebengage() override { return true; }
    CStringUtf8 readSetting(const CStringUtf8& key) override { return coretest::u8(settings[key.c_str()]); }
    void writeSetting(const CStringUtf8& key, const CStringUtf8& value) override { settings[key.c_str()] = value.c_str(); }

    Poker::cc::CWebServicesRequestor* requestor = nullptr;
    std::vector<std::string> alerts;
    std::vector<std::string> reports;
    std::map<std::string, std::string> settings;
};

class Receiver : public Poker::cc::IInAppPurchasingServiceEvents {
public:
    void productsRequestStarted(CInAppPurchasingService*) override { events.push_back("started"); }
    void productsRequestFinished(CInAppPurchasingService*, bool ok, const CStringUtf8& error) override {
        events.push_back(std::string("products:") + (ok ? "ok" : "failed") + ":" + error.c_str());
    }
    void purchaseStarted(CInAppPurchasingService*, const std::shared_ptr<CInAppPurchasingProduct>&) override {
        events.push_back("purchase-started");
    }
    void purchaseFinished(CInAppPurchasingService*, const std::shared_ptr<CInAppPurchasingProduct>& product, bool ok,
                          const CStringUtf8& error) override {
        events.push_back(std::string("purchase:") + (product ? product->m_storeProductId.c_str() : "-") + ":" +
                         (ok ? "ok" : "failed") + ":" + error.c_str());
    }
    std::vector<std::string> events;
};

class InAppPurchasingTest : public coretest::WebApiTest {
protected:
    void SetUp() override {
        coretest::app();
        CInAppPurchasingService::pendingRequests().clear();
        CInAppPurchasingService::pendingPurchases().clear();
    }
    void TearDown() override {
        CInAppPurchasingService::pendingRequests().clear();
        CInAppPurchasingService::pendingPurchases().clear();
        coretest::drainDeferredDeletes();
    }

    void answerWith(const std::string& answer, int delayMs = 0) {
        if (serveAnswer(answer, delayMs)) host.requestor = requestor.get();
    }

    PurchasingHost host;
    Receiver receiver;
};

TEST_F(InAppPurchasingTest, PendingPurchasesLoadOnlyWellFormedEntriesAndSaveInOrder) {
    host.settings["PendingPurchases"] = "nocomma;;a,b,c;, 3;prod, 7";
    CInAppPurchasingService::loadPendingPurchases(&host);
    ASSERT_EQ(CInAppPurchasingService::pendingPurchases().size(), 1u);
    EXPECT_STREQ(CInAppPurchasingService::pendingPurchases()[0].productId.c_str(), "prod");
    EXPECT_EQ(CInAppPurchasingService::pendingPurchases()[0].clubId, 7u);

    CInAppPurchasingService::pendingPurchases() = {{CStringUtf8("p1"), 0}, {CStringUtf8("p2"), 12}};
    CInAppPurchasingService::savePendingPurchases(&host);
    EXPECT_EQ(host.settings["PendingPurchases"], "p1, 0;p2, 12");
    CInAppPurchasingService::pendingPurchases().clear();
    CInAppPurchasingService::savePendingPurchases(&host);
    EXPECT_EQ(host.settings["PendingPurchases"], "");
}

TEST_F(InAppPurchasingTest, ProductListIsRequestedOnceAndParsed) {
    CORETEST_REQUIRE_PEER(peer);
    answerWith(R"({"data":[
        {"id":1,"attributes":{"store-product-id":"s1","name":"500 chips","price":""}},
        {"id":2,"attributes":{"store-product-id":"s2","name":"Big pack"}},
        {"id":3,"attributes":{"store-product-id":"s3","name":"","price":""}},
        {"attributes":{"store-product-id":"s4","name":"x","price":"$1"}},
        {"id":5}
    ]})", 200);
    CInAppPurchasingService service(&host, false);
    service.addListener(&receiver);
    EXPECT_EQ(service.productListType(), Poker::cc::wsrtStoreProducts);
    EXPECT_EQ(service.verificationType(), Poker::cc::wsrtStoreVerifyTransaction);
    service.requestProducts();
    service.requestProducts();  // already pending: not even "started"
    EXPECT_EQ(CInAppPurchasingService::pendingRequests().size(), 1u);
    ASSERT_TRUE(coretest::waitFor([&] { return service.isLoaded(); }));
    EXPECT_EQ(receiver.events, (std::vector<std::string>{"started", "products:ok:"}));
    const auto& products = service.getProducts();
    ASSERT_EQ(products.size(), 4u);
    EXPECT_STREQ(products[0]->getPrice().c_str(), "R500");
    EXPECT_STREQ(products[1]->getPrice().c_str(), "R300");  // id 2: 2 * 100 + 100
    EXPECT_STREQ(products[2]->getPrice().c_str(), "");
    EXPECT_EQ(products[3]->m_id, 0u);
    EXPECT_STREQ(products[3]->getPrice().c_str(), "$1");
    EXPECT_EQ(service.findProductByStoreId(CStringUtf8("s2")), products[1]);
    EXPECT_TRUE(CInAppPurchasingService::pendingRequests().empty());
    EXPECT_TRUE(host.alerts.empty());
}

TEST_F(InAppPurchasingTest, FailedProductListShowsTheRequestingError) {
    CORETEST_REQUIRE_PEER(peer);
    answerWith(R"({"code":3,"error":"down"})");
    CInAppPurchasingService service(&host, true);
    service.addListener(&receiver);
    EXPECT_EQ(service.productListType(), Poker::cc::wsrtClubStoreProducts);
    EXPECT_EQ(service.verificationType(), Poker::cc::wsrtClubStoreVerifyTransaction);
    service.requestProducts();
    ASSERT_TRUE(coretest::waitFor([&] { return receiver.events.size() == 2; }));
    // The error sits at the top level, so data/error is empty.
    EXPECT_EQ(receiver.events[1], "products:failed:");
    ASSERT_EQ(host.alerts.size(), 1u);
    // One argument: the pattern's "%2" is no placeholder, and "%" before
    // another character gives that character.
    EXPECT_EQ(host.alerts[0], "error:tarvoline:[common-string.in-app-store.error-requesting-products] [] 2");
    EXPECT_FALSE(service.isLoaded());
    EXPECT_TRUE(CInAppPurchasingService::pendingRequests().empty());
}

TEST_F(InAppPurchasingTest, DesktopPurchaseFailsAtOnce) {
    CInAppPurchasingService service(&host, false);
    service.addListener(&receiver);
    auto product = std::make_shared<CInAppPurchasingProduct>(4);
    product->m_storeProductId = "s4";
    product->m_name = "Pack";
    service.requestProductPurchase(product, 0);
    EXPECT_EQ(receiver.events,
              (std::vector<std::string>{"purchase-started", "purchase:s4:failed:In App Purchase not implemented yet!"}));
    ASSERT_EQ(host.alerts.size(), 1u);
    EXPECT_EQ(host.alerts[0],
              "error:tarvoline:[common-string.in-app-store.error-purchasing-product] Pack [In App Purchase not implemented yet!]");
    EXPECT_EQ(host.reports.size(), 2u);
}

TEST_F(InAppPurchasingTest, VerifiedPurchaseIsFinalizedAndReportedAsSuccess) {
    CORETEST_REQUIRE_PEER(peer);
    answerWith(R"({"data":[{"id":9,"attributes":{"store-product-id":"gold","name":"Gold","price":"$5"}}]})");
    CInAppPurchasingService player(&host, false);
    CInAppPurchasingService clubs(&host, true);
    player.addListener(&receiver);
    clubs.addListener(&receiver);
    player.requestProducts();
    ASSERT_TRUE(coretest::waitFor([&] { return player.isLoaded(); }));
    receiver.events.clear();

    CInAppPurchasingService::pendingPurchases().push_back({CStringUtf8("gold"), 0});
    answerWith(R"({"data":{"ok":true}})");
    auto transaction = std::make_shared<Transaction>(1, "gold", "order-9");
    Poker::cc::inAppStore()->generatePurchaseResponseEvent(transaction);
    // Only the player instance verifies a purchase without a club.
    ASSERT_EQ(CInAppPurchasingService::pendingRequests().size(), 1u);
    EXPECT_EQ(CInAppPurchasingService::pendingRequests()[0].requestType, Poker::cc::wsrtStoreVerifyTransaction);
    ASSERT_TRUE(coretest::waitFor([&] { return !receiver.events.empty(); }));
    EXPECT_EQ(receiver.events, std::vector<std::string>{"purchase:gold:ok:"});
    EXPECT_EQ(transaction->finalized, 1);
    EXPECT_FALSE(Poker::cc::inAppStore()->findTransaction(CStringUtf8("gold")));
    EXPECT_TRUE(CInAppPurchasingService::pendingPurchases().empty());
    EXPECT_EQ(host.settings["PendingPurchases"], "");
    ASSERT_EQ(host.alerts.size(), 1u);
    EXPECT_EQ(host.alerts[0], "info:tarvoline:[common-string.in-app-store.product-purchased] Gold 2");
    EXPECT_TRUE(host.reports.empty()) << "a success is not reported as a failure";
}

TEST_F(InAppPurchasingTest, RefusedVerificationKeepsTheTransaction) {
    CORETEST_REQUIRE_PEER(peer);
    answerWith(R"({"data":[{"id":9,"attributes":{"store-product-id":"gold","name":"Gold","price":"$5"}}]})");
    CInAppPurchasingService clubs(&host, true);
    clubs.addListener(&receiver);
    clubs.requestProducts();
    ASSERT_TRUE(coretest::waitFor([&] { return clubs.isLoaded(); }));
    receiver.events.clear();

    auto orphan = std::make_shared<Transaction>(1, "gold", "order-orphan");
    Poker::cc::inAppStore()->generatePurchaseResponseEvent(orphan);
    EXPECT_TRUE(CInAppPurchasingService::pendingRequests().empty()) << "no club purchase: not the club instance's";

    CInAppPurchasingService::pendingPurchases().push_back({CStringUtf8("gold"), 12});
    answerWith(R"({"errors":[{"detail":"Bad receipt"}]})");
    auto transaction = std::make_shared<Transaction>(1, "gold", "order-10");
    Poker::cc::inAppStore()->generatePurchaseResponseEvent(transaction);
    ASSERT_EQ(CInAppPurchasingService::pendingRequests().size(), 1u);
    EXPECT_EQ(CInAppPurchasingService::pendingRequests()[0].clubId, 12u);
    ASSERT_TRUE(coretest::waitFor([&] { return !receiver.events.empty(); }));
    EXPECT_EQ(receiver.events, std::vector<std::string>{"purchase:gold:failed:Bad receipt"});
    EXPECT_EQ(transaction->finalized, 0);
    EXPECT_TRUE(Poker::cc::inAppStore()->findTransaction(CStringUtf8("gold")));
    EXPECT_TRUE(CInAppPurchasingService::pendingPurchases().empty());
    Poker::cc::inAppStore()->finalizeTransaction(transaction);
    Poker::cc::inAppStore()->finalizeTransaction(orphan);
}

}  // namespace
