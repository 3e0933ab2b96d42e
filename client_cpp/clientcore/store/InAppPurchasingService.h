#pragma once

// Sells products through the platform app store and lets the operator's
// server confirm every purchase: loads the product list from the web API,
// sends the receipt of every purchased store transaction for verification,
// finalizes verified transactions, and keeps the purchases that still await
// their result in the setting "PendingPurchases". One instance for the
// player's purchases and one for clubs; GUI thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "clientcore/WebServicesRequestor.h"
#include "clientcore/store/InAppStore.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cc {

// What the service needs of the application; the core implements it.
class IInAppPurchasingHost {
public:
    virtual CWebServicesRequestor* getWebApiRequestor() = 0;
    virtual tvl::base::CStringUtf8 getDisplayText(const tvl::base::CStringUtf8& key) = 0;
    // An amount as real money of the player's selected money type.
    virtual tvl::base::CStringUtf8 formatRealMoney(std::int64_t amount) = 0;
    // Messages over the main lobby, with the no-op completion.
    virtual void showErrorAlertMessage(const tvl::base::CStringUtf8& caption, const tvl::base::CStringUtf8& text) = 0;
    virtual void showInfoAlertMessage(const tvl::base::CStringUtf8& caption, const tvl::base::CStringUtf8& text) = 0;
    // The core's reports, each under its own further conditions.
    virtual void reportException(const tvl::base::CStringUtf8& description, bool fatal) = 0;
    virtual void sendApplicationFailureEvent(const tvl::base::CStringUtf8& description) = 0;
    virtual bool useGoogleAnalytics() = 0;
    virtual bool useWebengage() = 0;
    // The application's settings.
    virtual tvl::base::CStringUtf8 readSetting(const tvl::base::CStringUtf8& key) = 0;
    virtual void writeSetting(const tvl::base::CStringUtf8& key, const tvl::base::CStringUtf8& value) = 0;

protected:
    ~IInAppPurchasingHost() = default;
};

class CInAppPurchasingProduct {
public:
    explicit CInAppPurchasingProduct(std::uint32_t id) : m_id(id) {}

    tvl::base::CStringUtf8 getTitle() const { return m_storeProduct ? m_storeProduct->getTitle() : m_name; }
    tvl::base::CStringUtf8 getDescription() const {
        return m_storeProduct ? m_storeProduct->getDescription() : m_description;
    }
    tvl::base::CStringUtf8 getPrice() const { return m_storeProduct ? m_storeProduct->getPrice() : m_price; }

    std::uint32_t m_id;
    tvl::base::CStringUtf8 m_storeProductId;
    std::int32_t m_moneyType = '_';
    tvl::base::CStringUtf8 m_name;
    tvl::base::CStringUtf8 m_description;
    tvl::base::CStringUtf8 m_price;
    std::shared_ptr<CInAppProduct> m_storeProduct;
};

class CInAppPurchasingService;

class IInAppPurchasingServiceEvents {
public:
    virtual void productsRequestStarted(CInAppPurchasingService* service) = 0;
    virtual void productsRequestFinished(CInAppPurchasingService* service, bool succeeded,
                                         const tvl::base::CStringUtf8& errorText) = 0;
    virtual void purchaseStarted(CInAppPurchasingService* service,
                                 const std::shared_ptr<CInAppPurchasingProduct>& product) = 0;
    virtual void purchaseFinished(CInAppPurchasingService* service,
                                  const std::shared_ptr<CInAppPurchasingProduct>& product, bool succeeded,
                                  const tvl::base::CStringUtf8& errorText) = 0;

protected:
    ~IInAppPurchasingServiceEvents() = default;
};

class CInAppPurchasingService final : public IInAppStoreEvents, public IWebServicesRequestorEvents {
public:
    struct PendingRequest {
        tvl::base::CStringUtf8 productId;
        std::int32_t requestType = 0;
        std::uint32_t requestId = 0;
        std::uint32_t clubId = 0;
    };
    struct PendingPurchase {
        tvl::base::CStringUtf8 productId;
        std::uint32_t clubId = 0;
    };

    CInAppPurchasingService(IInAppPurchasingHost* host, bool isClubsService);
    ~CInAppPurchasingService();

    CInAppPurchasingService(const CInAppPurchasingService&) = delete;
    CInAppPurchasingService& operator=(const CInAppPurchasingService&) = delete;

    void addListener(IInAppPurchasingServiceEvents* listener);
    void removeListener(IInAppPurchasingServiceEvents* listener);

    void requestProducts();
    void requestProductPurchase(std::shared_ptr<CInAppPurchasingProduct> product, std::uint32_t clubId);
    std::shared_ptr<CInAppPurchasingProduct> findProductByStoreId(const tvl::base::CStringUtf8& storeProductId) const;

    bool isClubsService() const noexcept { return m_isClubsService != 0; }
    bool isLoaded() const noexcept { return m_loaded; }
    bool isBuilding() const noexcept { return m_building; }
    const std::vector<std::shared_ptr<CInAppPurchasingProduct>>& getProducts() const noexcept { return m_products; }
    WebServiceRequestType productListType() const noexcept;
    WebServiceRequestType verificationType() const noexcept;

    // The process-wide lists that both instances share.
    static std::vector<PendingRequest>& pendingRequests();
    static std::vector<PendingPurchase>& pendingPurchases();
    static void loadPendingPurchases(IInAppPurchasingHost* host);
    static void savePendingPurchases(IInAppPurchasingHost* host);

    // IInAppStoreEvents
    void inAppProductRegistered(CInAppStore* store, std::shared_ptr<CInAppProduct> product) override;
    void inAppProductNotExists(CInAppStore* store, const tvl::base::CStringUtf8& productId) override;
    void inAppPurchaseResponse(CInAppStore* store, std::shared_ptr<CInAppTransaction> transaction) override;
    // IWebServicesRequestorEvents
    void webServiceRequestDidFinish(CWebServicesRequestor* requestor, WebServiceRequestType type, std::uint32_t id,
                                    bool succeeded, CWebServicesDataItem& result) override;

private:
    void resetProducts();
    void productListAnswer(bool succeeded, CWebServicesDataItem& result);
    void reportProductRequest(bool succeeded, const tvl::base::CStringUtf8& errorText);
    void completeProductRequest();
    void verifyTransaction(const std::shared_ptr<CInAppTransaction>& transaction);
    void verificationAnswer(std::uint32_t requestId, bool succeeded, CWebServicesDataItem& result);
    void reportPurchaseResult(const std::shared_ptr<CInAppPurchasingProduct>& product, std::uint32_t clubId,
                              bool succeeded, const tvl::base::CStringUtf8& errorText);
    void storeQueryAnswered(const tvl::base::CStringUtf8& storeProductId,
                            const std::shared_ptr<CInAppProduct>& storeProduct);

    IInAppPurchasingHost* m_host;
    std::int32_t m_isClubsService;
    std::vector<IInAppPurchasingServiceEvents*> m_listeners;
    bool m_building = false;
    bool m_loaded = false;
    std::vector<std::shared_ptr<CInAppPurchasingProduct>> m_products;
    std::vector<std::shared_ptr<CInAppPurchasingProduct>> m_storeQueries;
};

}  // namespace cc
}  // namespace Poker
