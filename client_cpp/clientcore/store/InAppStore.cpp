#include "clientcore/store/InAppStore.h"

#include <algorithm>

#include "common/datetime/DateTime.h"
#include "tvl/Logging/Logger.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace cc {

namespace detail_inappstore {

tvl::base::logging::CLogger& logger() {
    static tvl::base::logging::CLogger instance("CC.InAppStore");
    return instance;
}

}  // namespace detail_inappstore

CStringUtf8 CInAppTransaction::getDate() const { return Poker::utcNowAsString(); }

CInAppStore::CInAppStore() { m_transactions.max_load_factor(1.0f); }

CInAppStore::~CInAppStore() = default;

void CInAppStore::addListener(IInAppStoreEvents* listener) {
    if (listener == nullptr) return;
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) m_listeners.push_back(listener);
}

void CInAppStore::removeListener(IInAppStoreEvents* listener) {
    const auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found != m_listeners.end()) m_listeners.erase(found);
}

std::shared_ptr<CInAppTransaction> CInAppStore::findTransaction(const CStringUtf8& productId) const {
    for (const auto& held : m_transactions)
        if (held.second->getProductId() == productId) return held.second;
    return std::shared_ptr<CInAppTransaction>();
}

void CInAppStore::finalizeTransaction(std::shared_ptr<CInAppTransaction> transaction) {
    if (!transaction) return;
    TVL_LOG_INFO(detail_inappstore::logger(), "CInAppStore::finalizeTransaction: " + transaction->getOrderId());
    m_transactions.erase(transaction->getOrderId());
    transaction->finalize();
}

void CInAppStore::generatePurchaseResponseEvent(std::shared_ptr<CInAppTransaction> transaction) {
    if (!transaction) return;
    const std::int32_t status = transaction->getStatus();
    TVL_LOG_INFO(detail_inappstore::logger(),
                 "CInAppStore::generatePurchaseResponseEvent: " + CStringUtf8::fromInt32(status));
    if (status == CInAppTransaction::Unknown) {
        TVL_LOG_INFO(detail_inappstore::logger(),
                     "CInAppStore::generatePurchaseResponseEvent: finalize the trans with unknown status");
        transaction->finalize();
        return;
    }
    if (status == CInAppTransaction::Purchased) {
        TVL_LOG_INFO(detail_inappstore::logger(),
                     "CInAppStore::generatePurchaseResponseEvent: add trans ID " + transaction->getOrderId());
        m_transactions[transaction->getOrderId()] = transaction;
    }
    const std::vector<IInAppStoreEvents*> listeners = m_listeners;
    for (IInAppStoreEvents* listener : listeners) listener->inAppPurchaseResponse(this, transaction);
    if (status != CInAppTransaction::Purchased) {
        TVL_LOG_INFO(detail_inappstore::logger(), "CInAppStore::generatePurchaseResponseEvent: finalize the trans");
        finalizeTransaction(transaction);
    }
}

void CInAppStore::notifyProductRegistered(std::shared_ptr<CInAppProduct> product) {
    const std::vector<IInAppStoreEvents*> listeners = m_listeners;
    for (IInAppStoreEvents* listener : listeners) listener->inAppProductRegistered(this, product);
}

void CInAppStore::notifyProductNotExists(const CStringUtf8& productId) {
    const std::vector<IInAppStoreEvents*> listeners = m_listeners;
    for (IInAppStoreEvents* listener : listeners) listener->inAppProductNotExists(this, productId);
}

}  // namespace cc
}  // namespace Poker
