#include "clientcore/store/InAppPurchasingService.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include <QtCore/QDebug>

#include "tvl/Core/StringUtf8.h"
#include "tvl/Logging/Logger.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace cc {

using tvl::base::formatArg;

namespace detail_inapppurchase {

// The one store of the process, built before main like the lists below.
CInAppStore g_store;
std::vector<CInAppPurchasingService::PendingRequest> g_pendingRequests;
std::vector<CInAppPurchasingService::PendingPurchase> g_pendingPurchases;

const char* const kCaption = "tarvoline";
const char* const kPendingPurchasesKey = "PendingPurchases";

tvl::base::logging::CLogger& logger() {
    static tvl::base::logging::CLogger instance("CC.InAppPurchasingService");
    return instance;
}

using Requests = std::vector<CInAppPurchasingService::PendingRequest>;

Requests::iterator findRequest(std::int32_t type) {
    return std::find_if(g_pendingRequests.begin(), g_pendingRequests.end(),
                        [type](const CInAppPurchasingService::PendingRequest& r) { return r.requestType == type; });
}

Requests::iterator findRequest(std::int32_t type, std::uint32_t requestId, const CStringUtf8& productId) {
    return std::find_if(g_pendingRequests.begin(), g_pendingRequests.end(),
                        [&](const CInAppPurchasingService::PendingRequest& r) {
                            return r.requestType == type && r.requestId == requestId && r.productId == productId;
                        });
}

std::int64_t toInt64OrDefault(const CStringUtf8& text, std::int64_t fallback) {
    try {
        return text.toInt64();
    } catch (const std::exception&) {
        return fallback;
    }
}

std::uint32_t leadingUInt(const CStringUtf8& text) {
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t') ++p;
    std::uint64_t value = 0;
    bool any = false;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + static_cast<std::uint64_t>(*p - '0');
        if (value > 0xFFFFFFFFull) return 0;
        any = true;
    }
    return any ? static_cast<std::uint32_t>(value) : 0;
}

}  // namespace detail_inapppurchase

CInAppStore* inAppStore() { return &detail_inapppurchase::g_store; }

std::vector<CInAppPurchasingService::PendingRequest>& CInAppPurchasingService::pendingRequests() {
    return detail_inapppurchase::g_pendingRequests;
}

std::vector<CInAppPurchasingService::PendingPurchase>& CInAppPurchasingService::pendingPurchases() {
    return detail_inapppurchase::g_pendingPurchases;
}

void CInAppPurchasingService::loadPendingPurchases(IInAppPurchasingHost* host) {
    auto& list = detail_inapppurchase::g_pendingPurchases;
    const CStringUtf8 text = host->readSetting(CStringUtf8(detail_inapppurchase::kPendingPurchasesKey));
    list.clear();
    for (const CStringUtf8& entry : text.split(CStringUtf8(";"))) {
        const std::vector<CStringUtf8> pieces = entry.split(CStringUtf8(","));
        if (pieces.size() != 2 || pieces[0].empty()) continue;
        list.push_back(PendingPurchase{pieces[0], detail_inapppurchase::leadingUInt(pieces[1])});
    }
}

void CInAppPurchasingService::savePendingPurchases(IInAppPurchasingHost* host) {
    CStringUtf8 text;
    for (const PendingPurchase& p : detail_inapppurchase::g_pendingPurchases) {
        if (!text.empty()) text += ";";
        text += formatArg(CStringUtf8("%1, %2"), p.productId, CStringUtf8::fromUInt32(p.clubId));
    }
    host->writeSetting(CStringUtf8(detail_inapppurchase::kPendingPurchasesKey), text);
}

CInAppPurchasingService::CInAppPurchasingService(IInAppPurchasingHost* host, bool isClubsService)
    : m_host(host), m_isClubsService(isClubsService ? 1 : 0) {
    inAppStore()->addListener(this);
    if (CWebServicesRequestor* requestor = m_host->getWebApiRequestor()) requestor->addListener(this);
    if (pendingPurchases().empty()) loadPendingPurchases(m_host);
    resetProducts();
}

CInAppPurchasingService::~CInAppPurchasingService() {
    if (CWebServicesRequestor* requestor = m_host->getWebApiRequestor()) requestor->removeListener(this);
    inAppStore()->removeListener(this);
}

WebServiceRequestType CInAppPurchasingService::productListType() const noexcept {
    return static_cast<WebServiceRequestType>(wsrtStoreProducts | (2 * m_isClubsService));
}

WebServiceRequestType CInAppPurchasingService::verificationType() const noexcept {
    return static_cast<WebServiceRequestType>(wsrtStoreVerifyTransaction + 4 * m_isClubsService);
}

void CInAppPurchasingService::addListener(IInAppPurchasingServiceEvents* listener) {
    if (listener == nullptr) return;
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) m_listeners.push_back(listener);
}

void CInAppPurchasingService::removeListener(IInAppPurchasingServiceEvents* listener) {
    const auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found != m_listeners.end()) m_listeners.erase(found);
}

std::shared_ptr<CInAppPurchasingProduct> CInAppPurchasingService::findProductByStoreId(
    const CStringUtf8& storeProductId) const {
    for (const auto& product : m_products)
        if (product->m_storeProductId == storeProductId) return product;
    return std::shared_ptr<CInAppPurchasingProduct>();
}

void CInAppPurchasingService::resetProducts() {
    if (m_building) return;
    m_building = true;
    m_loaded = false;
    m_products.clear();
    m_storeQueries.clear();
    inAppStore()->resetProductRequests();
}

void CInAppPurchasingService::requestProducts() {
    if (detail_inapppurchase::findRequest(productListType()) != pendingRequests().end()) return;
    const std::vector<IInAppPurchasingServiceEvents*> listeners = m_listeners;
    for (IInAppPurchasingServiceEvents* listener : listeners) listener->productsRequestStarted(this);
    if (!m_loaded) resetProducts();
    const CWebServicesRequestor::SendResult sent =
        sendWebServiceRequest(m_host->getWebApiRequestor(), productListType(), CWebServicesDataItem(), 0, 0);
    if (sent.requestId != 0)
        pendingRequests().push_back(PendingRequest{CStringUtf8(), productListType(), sent.requestId, 0});
    else
        reportProductRequest(false, sent.errorText);
}

void CInAppPurchasingService::productListAnswer(bool succeeded, CWebServicesDataItem& result) {
    auto found = detail_inapppurchase::findRequest(productListType());
    if (found == pendingRequests().end()) return;
    const CWebServicesDataItem& data = result[CStringUtf8("data")];
    if (!succeeded) {
        pendingRequests().erase(found);
        reportProductRequest(false, data.getValue(CStringUtf8("error")));
        return;
    }
    const std::vector<std::shared_ptr<CInAppPurchasingProduct>> previous = m_products;
    m_products.clear();
    if (const CWebServicesDataItem* products = data.child(CStringUtf8("products"))) {
        for (const auto& child : products->m_children) {
            const CWebServicesDataItem& item = child.second;
            auto product = std::make_shared<CInAppPurchasingProduct>(item.getUInt(CStringUtf8("id")));
            const CWebServicesDataItem* attributes = item.child(CStringUtf8("attributes"));
            if (attributes == nullptr) continue;
            product->m_storeProductId = attributes->getValue(CStringUtf8("store-product-id"));
            product->m_name = attributes->getValue(CStringUtf8("name"));
            product->m_description = attributes->getValue(CStringUtf8("description"));
            product->m_price = attributes->getValue(CStringUtf8("price"));
            if (product->m_price.empty()) {
                const std::string name(product->m_name.c_str(), product->m_name.size());
                const std::string word = name.substr(0, name.find(' '));
                if (!word.empty()) {
                    const std::int64_t fallback =
                        static_cast<std::int32_t>(static_cast<std::uint32_t>(product->m_id) * 100u + 100u);
                    const std::int64_t amount =
                        detail_inapppurchase::toInt64OrDefault(CStringUtf8(word.c_str(), word.size()), fallback);
                    product->m_price = m_host->formatRealMoney(amount);
                }
            }
            for (const auto& old : previous) {
                if (old->m_id != product->m_id) continue;
                if (old->m_storeProductId == product->m_storeProductId && old->m_storeProduct)
                    product->m_storeProduct = old->m_storeProduct;
                break;
            }
            m_products.push_back(product);
        }
    }
    completeProductRequest();
}

void CInAppPurchasingService::reportProductRequest(bool succeeded, const CStringUtf8& errorText) {
    const std::vector<IInAppPurchasingServiceEvents*> listeners = m_listeners;
    for (IInAppPurchasingServiceEvents* listener : listeners) listener->productsRequestFinished(this, succeeded, errorText);
    if (!succeeded) {
        m_host->showErrorAlertMessage(
            CStringUtf8(detail_inapppurchase::kCaption),
            formatArg(m_host->getDisplayText(CStringUtf8("common-string.in-app-store.error-requesting-products")),
                      m_host->getDisplayText(errorText)));
    }
}

void CInAppPurchasingService::completeProductRequest() {
    if (!m_building || !m_storeQueries.empty()) return;
    auto found = detail_inapppurchase::findRequest(productListType());
    if (found != pendingRequests().end()) pendingRequests().erase(found);
    m_building = false;
    m_loaded = true;
    reportProductRequest(true, CStringUtf8());
}

void CInAppPurchasingService::requestProductPurchase(std::shared_ptr<CInAppPurchasingProduct> product,
                                                     std::uint32_t clubId) {
    assert((!m_isClubsService && clubId == 0) || (m_isClubsService && clubId != 0));
    if (!product) return;
    for (const PendingRequest& r : pendingRequests())
        if (r.requestType == verificationType() && r.productId == product->m_storeProductId) return;
    const std::vector<IInAppPurchasingServiceEvents*> listeners = m_listeners;
    for (IInAppPurchasingServiceEvents* listener : listeners) listener->purchaseStarted(this, product);
    // The desktop has no store to sell through.
    reportPurchaseResult(product, clubId, false, CStringUtf8("In App Purchase not implemented yet!"));
}

void CInAppPurchasingService::storeQueryAnswered(const CStringUtf8& storeProductId,
                                                 const std::shared_ptr<CInAppProduct>& storeProduct) {
    const auto query = std::find_if(m_storeQueries.begin(), m_storeQueries.end(),
                                     [&](const std::shared_ptr<CInAppPurchasingProduct>& p) {
                                         return p->m_storeProductId == storeProductId;
                                     });
    if (query != m_storeQueries.end()) {
        const std::uint32_t id = (*query)->m_id;
        m_storeQueries.erase(query);
        const auto product = std::find_if(m_products.begin(), m_products.end(),
                                          [id](const std::shared_ptr<CInAppPurchasingProduct>& p) { return p->m_id == id; });
        if (product != m_products.end()) {
            if (storeProduct) {
                qDebug("InAppProductRegistered: %s (success of searching internal product)", storeProductId.c_str());
                (*product)->m_storeProduct = storeProduct;
            } else {
                qDebug("InAppProductNotExists: %s (success of searching internal product)", storeProductId.c_str());
                m_products.erase(product);
            }
        }
    }
    completeProductRequest();
}

void CInAppPurchasingService::inAppProductRegistered(CInAppStore* store, std::shared_ptr<CInAppProduct> product) {
    if (store != inAppStore() || !product) return;
    qDebug("InAppProductRegistered: %s", product->getId().c_str());
    storeQueryAnswered(product->getId(), product);
}

void CInAppPurchasingService::inAppProductNotExists(CInAppStore* store, const CStringUtf8& productId) {
    if (store != inAppStore()) return;
    qDebug("InAppProductNotExists: %s", productId.c_str());
    storeQueryAnswered(productId, std::shared_ptr<CInAppProduct>());
}

void CInAppPurchasingService::inAppPurchaseResponse(CInAppStore* store, std::shared_ptr<CInAppTransaction> transaction) {
    if (store != inAppStore() || !transaction) return;
    const std::int32_t status = transaction->getStatus();
    TVL_LOG_INFO(detail_inapppurchase::logger(), "InAppPurchaseResponse: product: " + transaction->getProductId() +
                                                     ", status: " + CStringUtf8::fromInt32(status));
    if (status == CInAppTransaction::Failed) {
        std::uint32_t clubId = 0;
        auto found = detail_inapppurchase::findRequest(verificationType(), 0, transaction->getProductId());
        if (found != pendingRequests().end()) {
            clubId = found->clubId;
            pendingRequests().erase(found);
        }
        reportPurchaseResult(findProductByStoreId(transaction->getProductId()), clubId, false,
                             transaction->getFailureReason());
    } else if (status == CInAppTransaction::Purchased) {
        TVL_LOG_INFO(detail_inapppurchase::logger(),
                     "InAppPurchaseResponse: add for verification, order ID: " + transaction->getOrderId());
        verifyTransaction(transaction);
    }
}

void CInAppPurchasingService::verifyTransaction(const std::shared_ptr<CInAppTransaction>& transaction) {
    const CStringUtf8 productId = transaction->getProductId();
    auto& requests = pendingRequests();
    auto record = detail_inapppurchase::findRequest(wsrtClubStoreVerifyTransaction, 0, productId);
    std::uint32_t clubId = 0;
    bool reuse = false;
    if (!m_isClubsService) {
        if (record != requests.end()) return;
        record = detail_inapppurchase::findRequest(wsrtStoreVerifyTransaction, 0, productId);
        if (record != requests.end()) {
            if (record->clubId != 0) return;
            reuse = true;
        }
    } else if (record != requests.end()) {
        if (record->clubId == 0) return;
        clubId = record->clubId;
        reuse = true;
    }
    if (!reuse) {
        const auto purchase = std::find_if(pendingPurchases().begin(), pendingPurchases().end(),
                                           [&](const PendingPurchase& p) { return p.productId == productId && p.clubId != 0; });
        if (purchase != pendingPurchases().end()) {
            if (!m_isClubsService) return;
            clubId = purchase->clubId;
        } else if (m_isClubsService) {
            return;
        }
        requests.push_back(PendingRequest{productId, verificationType(), 0, m_isClubsService ? clubId : 0});
        record = requests.end() - 1;
    }
    const std::size_t index = static_cast<std::size_t>(record - requests.begin());

    CWebServicesDataItem parameters;
    parameters.set(CStringUtf8("productId"), productId);
    if (m_isClubsService) parameters.set(CStringUtf8("clubId"), CStringUtf8::fromUInt32(clubId));
    parameters.set(CStringUtf8("receiptData"), transaction->getReceipt());
    const CWebServicesRequestor::SendResult sent =
        sendWebServiceRequest(m_host->getWebApiRequestor(), verificationType(), parameters, 0, 0);
    if (sent.requestId != 0) {
        requests[index].requestId = sent.requestId;
    } else {
        requests.erase(requests.begin() + static_cast<std::ptrdiff_t>(index));
        reportPurchaseResult(findProductByStoreId(productId), clubId, false, sent.errorText);
    }
}

void CInAppPurchasingService::verificationAnswer(std::uint32_t requestId, bool succeeded, CWebServicesDataItem& result) {
    auto& requests = pendingRequests();
    const auto found = std::find_if(requests.begin(), requests.end(), [&](const PendingRequest& r) {
        return r.requestType == verificationType() && r.requestId == requestId;
    });
    if (found == requests.end()) return;
    const CStringUtf8 productId = found->productId;
    const std::uint32_t clubId = found->clubId;
    requests.erase(found);
    CStringUtf8 errorText;
    if (succeeded) {
        if (auto transaction = inAppStore()->findTransaction(productId)) inAppStore()->finalizeTransaction(transaction);
    } else {
        errorText = result[CStringUtf8("data")].getValue(CStringUtf8("error"));
    }
    reportPurchaseResult(findProductByStoreId(productId), clubId, succeeded, errorText);
}

void CInAppPurchasingService::reportPurchaseResult(const std::shared_ptr<CInAppPurchasingProduct>& product,
                                                   std::uint32_t clubId, bool succeeded, const CStringUtf8& errorText) {
    if (!product) return;
    auto& purchases = pendingPurchases();
    const auto found = std::find_if(purchases.begin(), purchases.end(), [&](const PendingPurchase& p) {
        return p.productId == product->m_storeProductId && p.clubId == clubId;
    });
    if (found != purchases.end()) {
        purchases.erase(found);
        savePendingPurchases(m_host);
    }
    const std::vector<IInAppPurchasingServiceEvents*> listeners = m_listeners;
    for (IInAppPurchasingServiceEvents* listener : listeners)
        listener->purchaseFinished(this, product, succeeded, errorText);

    const CStringUtf8 caption(detail_inapppurchase::kCaption);
    if (!succeeded) {
        if (errorText.empty()) return;
        const CStringUtf8 pattern = m_host->getDisplayText(CStringUtf8("common-string.in-app-store.error-purchasing-product"));
        m_host->showErrorAlertMessage(caption, formatArg(pattern, product->getTitle(), m_host->getDisplayText(errorText)));
        if (m_host->useGoogleAnalytics()) m_host->reportException(pattern, false);
        if (m_host->useWebengage()) m_host->sendApplicationFailureEvent(pattern);
        return;
    }
    // A purchase that went through is news for the player, not a failure
    // report for the analytics or marketing services.
    m_host->showInfoAlertMessage(
        caption, formatArg(m_host->getDisplayText(CStringUtf8("common-string.in-app-store.product-purchased")),
                           product->getTitle()));
}

void CInAppPurchasingService::webServiceRequestDidFinish(CWebServicesRequestor*, WebServiceRequestType type,
                                                         std::uint32_t id, bool succeeded, CWebServicesDataItem& result) {
    if (type == productListType())
        productListAnswer(succeeded, result);
    else if (type == verificationType())
        verificationAnswer(id, succeeded, result);
}

}  // namespace cc
}  // namespace Poker
