#pragma once

// The bridge to a platform app store. The desktop has none: its products and
// transactions answer fixed test values and its platform operations do
// nothing, while the store still keeps its receivers and the purchased
// transactions that await the server's verification. One instance per
// process (inAppStore()); everything runs on the GUI thread.

#include <QtCore/QObject>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cc {

class CInAppProduct {
public:
    tvl::base::CStringUtf8 getId() const { return "android.test.purchased"; }
    tvl::base::CStringUtf8 getTitle() const { return "75M"; }
    tvl::base::CStringUtf8 getDescription() const { return "description"; }
    tvl::base::CStringUtf8 getPrice() const { return "$10"; }
};

class CInAppTransaction {
public:
    enum EStatus : std::int32_t { Unknown = 0, Purchased = 1, Failed = 2 };

    virtual ~CInAppTransaction() = default;
    virtual tvl::base::CStringUtf8 getProductId() const { return "product.purchased"; }
    virtual tvl::base::CStringUtf8 getOrderId() const { return "order-1234567890"; }
    virtual tvl::base::CStringUtf8 getDate() const;
    virtual std::int32_t getStatus() const { return Purchased; }
    virtual tvl::base::CStringUtf8 getFailureReason() const {
        return "common-string.in-app-transaction.failure-reason.error-occurred";
    }
    virtual tvl::base::CStringUtf8 getErrorString() const { return "@error_string@"; }
    virtual tvl::base::CStringUtf8 getReceipt() const { return "{}"; }
    // Tells the platform store that the transaction is done.
    virtual void finalize() {}
};

class CInAppStore;

// Receivers compare the store with inAppStore() and ignore other stores.
class IInAppStoreEvents {
public:
    virtual void inAppProductRegistered(CInAppStore* store, std::shared_ptr<CInAppProduct> product) = 0;
    virtual void inAppProductNotExists(CInAppStore* store, const tvl::base::CStringUtf8& productId) = 0;
    virtual void inAppPurchaseResponse(CInAppStore* store, std::shared_ptr<CInAppTransaction> transaction) = 0;

protected:
    ~IInAppStoreEvents() = default;
};

class CInAppStore : public QObject {
    Q_OBJECT
public:
    CInAppStore();
    ~CInAppStore() override;

    void addListener(IInAppStoreEvents* listener);
    void removeListener(IInAppStoreEvents* listener);

    // The first held transaction (in map order) of the store product id.
    std::shared_ptr<CInAppTransaction> findTransaction(const tvl::base::CStringUtf8& productId) const;
    void finalizeTransaction(std::shared_ptr<CInAppTransaction> transaction);

    // Entries of a platform back end, on the GUI thread.
    void generatePurchaseResponseEvent(std::shared_ptr<CInAppTransaction> transaction);
    void notifyProductRegistered(std::shared_ptr<CInAppProduct> product);
    void notifyProductNotExists(const tvl::base::CStringUtf8& productId);
    void resetProductRequests() {}

    std::size_t heldCount() const noexcept { return m_transactions.size(); }

private:
    struct CHash {
        std::size_t operator()(const tvl::base::CStringUtf8& s) const noexcept { return static_cast<std::size_t>(s.hash()); }
    };

    std::vector<IInAppStoreEvents*> m_listeners;
    std::unordered_map<tvl::base::CStringUtf8, std::shared_ptr<CInAppTransaction>, CHash> m_transactions;
};

// The process-wide store.
CInAppStore* inAppStore();

}  // namespace cc
}  // namespace Poker
