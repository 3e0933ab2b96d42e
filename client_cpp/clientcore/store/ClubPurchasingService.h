#pragma once

// The client side of the operator's own store, whose products the player,
// clubs and unions buy through the web API; it also lists the club products
// of the platform store and the player's purchases and features, and keeps
// the products' icons, downloaded once each. GUI thread only.

#include <QtGui/QImage>

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "clientcore/NetworkClient.h"
#include "clientcore/WebServicesRequestor.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cc {

// What the service needs of the application; the core implements it.
class IClubPurchasingHost {
public:
    virtual CWebServicesRequestor* getWebApiRequestor() = 0;
    virtual CNetworkClient* getNetworkClient() = 0;
    // Asks the data model to reload the player's owned and joined club lists
    // (not forced, without requester).
    virtual void reloadClubLists() = 0;

protected:
    ~IClubPurchasingHost() = default;
};

class CClubPurchasingProduct {
public:
    // The category of the type's first letter: I O P R S T V give 2, L gives
    // 3, M gives 1, everything else 0.
    std::int32_t getCategory() const;
    bool isType(char letter) const { return !m_type.empty() && m_type.c_str()[0] == letter; }
    bool hasGameType(std::int32_t gameType) const { return m_gameTypes.count(gameType) != 0; }
    void setSmallBlindFrom(const tvl::base::CStringUtf8& text);
    void setSmallBlindTo(const tvl::base::CStringUtf8& text);

    std::uint32_t m_id = 0;
    std::uint32_t m_storeProductId = 0;
    tvl::base::CStringUtf8 m_name;
    tvl::base::CStringUtf8 m_description;
    tvl::base::CStringUtf8 m_value;
    tvl::base::CStringUtf8 m_type;
    tvl::base::CStringUtf8 m_price;
    tvl::base::CStringUtf8 m_icon;
    tvl::base::CStringUtf8 m_duration;
    tvl::base::CStringUtf8 m_clubLevel;
    tvl::base::CStringUtf8 m_managers;
    tvl::base::CStringUtf8 m_members;
    tvl::base::CStringUtf8 m_unionsAvailable;
    std::int32_t m_time = 0;
    tvl::base::CStringUtf8 m_count;
    bool m_isFastPurchase = false;
    std::vector<std::shared_ptr<CClubPurchasingProduct>> m_includedProducts;
    std::set<std::int32_t> m_gameTypes;
    std::int64_t m_smallBlindFrom = 0;
    std::int64_t m_smallBlindTo = 0;
};

struct CClubPurchase {
    std::uint32_t m_id = 0;
    std::uint32_t m_productId = 0;
    tvl::base::CStringUtf8 m_expiration;
};

struct CClubFeature {
    std::uint32_t m_id = 0;
    char m_typeLetter = 'X';
    tvl::base::CStringUtf8 m_name;
    tvl::base::CStringUtf8 m_icon;
    bool m_isActive = false;
    tvl::base::CStringUtf8 m_expirationDate;
    std::int64_t m_value = 0;
    bool m_canBePurchased = false;
};

class CClubPurchasingService;

class IClubPurchasingServiceEvents {
public:
    virtual void productsRequestFinished(CClubPurchasingService* service, std::int32_t kind, bool succeeded,
                                         const tvl::base::CStringUtf8& errorText) = 0;
    virtual void purchaseFinished(CClubPurchasingService* service, std::int32_t kind, bool succeeded,
                                  const tvl::base::CStringUtf8& errorText,
                                  const std::shared_ptr<CClubPurchasingProduct>& product) = 0;

protected:
    ~IClubPurchasingServiceEvents() = default;
};

class CClubPurchasingService final : public IWebServicesRequestorEvents, public INetworkClientEvents {
public:
    using ProductKind = std::int32_t;
    using Products = std::vector<std::shared_ptr<CClubPurchasingProduct>>;

    struct PendingRequest {
        std::int32_t requestType = 0;
        std::uint32_t requestId = 0;
        std::shared_ptr<CClubPurchasingProduct> product;
        IClubPurchasingServiceEvents* listener = nullptr;
    };

    explicit CClubPurchasingService(IClubPurchasingHost* host);
    ~CClubPurchasingService();

    CClubPurchasingService(const CClubPurchasingService&) = delete;
    CClubPurchasingService& operator=(const CClubPurchasingService&) = delete;

    void addListener(IClubPurchasingServiceEvents* listener);
    void removeListener(IClubPurchasingServiceEvents* listener);

    void requestProducts(IClubPurchasingServiceEvents* listener, ProductKind kind, std::uint32_t clubId,
                         std::uint32_t unionId, bool isFastPurchase, bool includeProducts);
    void purchaseProduct(IClubPurchasingServiceEvents* listener, const std::shared_ptr<CClubPurchasingProduct>& product,
                         ProductKind kind, std::uint32_t clubId, std::uint32_t unionId,
                         const tvl::base::CStringUtf8& extraData, std::uint64_t quantity);

    Products getProductsByType(char letter) const;
    Products getProductsForTable(char letter, std::int32_t gameType, std::int64_t smallBlind) const;
    Products getClubProductsByCategory(std::int32_t category) const;
    bool getIcon(const tvl::base::CStringUtf8& url, QImage& image) const;
    bool getProductIcon(char letter, std::uint32_t productId, QImage& image) const;

    const Products& getStoreProducts() const noexcept { return m_storeProducts; }
    const Products& getInternalProducts() const noexcept { return m_internalProducts; }
    const Products& getPlayerProducts() const noexcept { return m_playerProducts; }
    const Products& getClubProducts() const noexcept { return m_clubProducts; }
    const std::vector<std::shared_ptr<CClubPurchase>>& getPurchases() const noexcept { return m_purchases; }
    const std::vector<std::shared_ptr<CClubFeature>>& getFeatures() const noexcept { return m_features; }

    static std::vector<PendingRequest>& pendingRequests();

    // IWebServicesRequestorEvents
    void webServiceRequestDidStart(CWebServicesRequestor* requestor, WebServiceRequestType type,
                                   std::uint32_t id) override;
    void webServiceRequestDidFinish(CWebServicesRequestor* requestor, WebServiceRequestType type, std::uint32_t id,
                                    bool succeeded, CWebServicesDataItem& result) override;
    // INetworkClientEvents: icon downloads
    bool networkRequestDataReceived(CNetworkClient* client, const CNetworkRequest* request, bool succeeded,
                                    const char* data, qint64 size) override;
    void networkRequestComplete(CNetworkClient* client, const CNetworkRequest* request, bool succeeded,
                                const tvl::base::CStringUtf8& text) override;

private:
    struct CHash {
        std::size_t operator()(const tvl::base::CStringUtf8& s) const noexcept { return static_cast<std::size_t>(s.hash()); }
    };

    void registerKind(ProductKind kind, std::int32_t listType, std::int32_t purchaseType);
    void listAnswer(std::int32_t type, bool succeeded, CWebServicesDataItem& result);
    void purchaseAnswer(std::int32_t type, bool succeeded, CWebServicesDataItem& result);
    void notifyListEnd(IClubPurchasingServiceEvents* listener, std::int32_t type, bool succeeded,
                       const tvl::base::CStringUtf8& errorText);
    void notifyPurchaseEnd(IClubPurchasingServiceEvents* listener, std::int32_t type, bool succeeded,
                           const tvl::base::CStringUtf8& errorText,
                           const std::shared_ptr<CClubPurchasingProduct>& product);
    Products* listOfKind(ProductKind kind);
    void startIconDownloads();
    void downloadNextIcon();

    IClubPurchasingHost* m_host;
    std::vector<IClubPurchasingServiceEvents*> m_listeners;
    Products m_storeProducts;
    Products m_internalProducts;
    Products m_playerProducts;
    Products m_clubProducts;
    std::vector<std::shared_ptr<CClubPurchase>> m_purchases;
    std::vector<std::shared_ptr<CClubFeature>> m_features;
    std::unordered_set<std::int32_t> m_listTypes;
    std::unordered_set<std::int32_t> m_purchaseTypes;
    std::unordered_map<std::int32_t, std::int32_t> m_kindToListType;
    std::unordered_map<std::int32_t, std::int32_t> m_kindToPurchaseType;
    std::unordered_map<std::int32_t, std::int32_t> m_listTypeToKind;
    std::unordered_map<std::int32_t, std::int32_t> m_purchaseTypeToKind;
    std::unordered_set<tvl::base::CStringUtf8, CHash> m_pendingIcons;
    std::unordered_map<tvl::base::CStringUtf8, QImage, CHash> m_icons;
};

}  // namespace cc
}  // namespace Poker
