#include "clientcore/store/ClubPurchasingService.h"

#include <algorithm>
#include <exception>
#include <map>

using tvl::base::CStringUtf8;

namespace Poker {
namespace cc {

namespace detail_clubpurchase {

std::vector<CClubPurchasingService::PendingRequest> g_pendingRequests;

using Requests = std::vector<CClubPurchasingService::PendingRequest>;

Requests::iterator findRequest(std::int32_t type) {
    return std::find_if(g_pendingRequests.begin(), g_pendingRequests.end(),
                        [type](const CClubPurchasingService::PendingRequest& r) { return r.requestType == type; });
}

std::int64_t toInt64(const CStringUtf8& text) {
    try {
        return text.toInt64();
    } catch (const std::exception&) {
        return 0;
    }
}

bool isCategory2(char c) { return c == 'I' || c == 'O' || c == 'P' || c == 'R' || c == 'S' || c == 'T' || c == 'V'; }

char firstLetter(const CClubPurchasingProduct& p) { return p.m_type.empty() ? '\0' : p.m_type.c_str()[0]; }

const CStringUtf8& text(const CWebServicesDataItem& item, const char* key) { return item.getValue(CStringUtf8(key)); }

// The resources of a list answer that carry "attributes", each as one item
// with the resource's id; the caller's fill reads the rest of the attributes.
template <typename Item, typename Fill>
void readResources(const CWebServicesDataItem& items, std::vector<std::shared_ptr<Item>>& target, Fill fill) {
    target.clear();
    for (const auto& child : items.m_children) {
        const CWebServicesDataItem* attributes = child.second.child(CStringUtf8("attributes"));
        if (attributes == nullptr) continue;
        auto item = std::make_shared<Item>();
        item->m_id = child.second.getUInt(CStringUtf8("id"));
        fill(*item, *attributes);
        target.push_back(item);
    }
}

// A resource of the answer as a product; empty without "attributes".
std::shared_ptr<CClubPurchasingProduct> parseProduct(const CWebServicesDataItem& resource) {
    const CWebServicesDataItem* attributes = resource.child(CStringUtf8("attributes"));
    if (attributes == nullptr) return nullptr;
    auto product = std::make_shared<CClubPurchasingProduct>();
    product->m_id = resource.getUInt(CStringUtf8("id"));
    const CWebServicesDataItem& a = *attributes;
    product->m_name = text(a, "name");
    product->m_description = text(a, "description");
    product->m_value = text(a, "value");
    product->m_type = text(a, "type");
    product->m_price = text(a, "price");
    product->m_icon = text(a, "icon");
    product->m_isFastPurchase = a.getBool(CStringUtf8("is-fast-purchase"));
    product->m_count = text(a, "count");
    product->m_duration = text(a, "duration");
    if (product->m_type == CStringUtf8("L")) {
        product->m_clubLevel = text(a, "club-level");
        product->m_managers = text(a, "managers");
        product->m_members = text(a, "members");
        product->m_unionsAvailable = text(a, "unions-available");
        return product;
    }
    if (product->isType('T')) {
        product->setSmallBlindFrom(text(a, "small-blind-from"));
        product->setSmallBlindTo(text(a, "small-blind-to"));
        // A product without the list keeps no game type and so matches no table.
        if (const CWebServicesDataItem* gameTypes = a.child(CStringUtf8("game-type"))) {
            for (const auto& child : gameTypes->m_children) {
                const std::int64_t value = toInt64(child.second.m_value);
                if (value != 0 && value >= INT32_MIN && value <= INT32_MAX)
                    product->m_gameTypes.insert(static_cast<std::int32_t>(value));
            }
        }
    } else if (product->isType('I')) {
        product->m_time = a.getInt(CStringUtf8("time"));
    }
    return product;
}

void parseProductList(const CWebServicesDataItem& data, CClubPurchasingService::Products& target) {
    target.clear();
    std::map<std::uint32_t, std::shared_ptr<CClubPurchasingProduct>> included;
    if (const CWebServicesDataItem* list = data.child(CStringUtf8("included")))
        for (const auto& child : list->m_children)
            if (auto product = parseProduct(child.second)) included[product->m_id] = product;
    const CWebServicesDataItem* products = data.child(CStringUtf8("products"));
    if (products == nullptr) return;
    for (const auto& child : products->m_children) {
        auto product = parseProduct(child.second);
        if (!product) continue;
        // A product without the relationship keeps no included products.
        const CWebServicesDataItem* relationships = child.second.child(CStringUtf8("relationships"));
        const CWebServicesDataItem* includedProducts =
            relationships != nullptr ? relationships->child(CStringUtf8("included-products")) : nullptr;
        const CWebServicesDataItem* references =
            includedProducts != nullptr ? includedProducts->child(CStringUtf8("data")) : nullptr;
        if (references != nullptr) {
            for (const auto& reference : references->m_children) {
                const auto found = included.find(reference.second.getUInt(CStringUtf8("id")));
                if (found != included.end()) product->m_includedProducts.push_back(found->second);
            }
        }
        target.push_back(product);
    }
}

}  // namespace detail_clubpurchase

std::int32_t CClubPurchasingProduct::getCategory() const {
    const char c = detail_clubpurchase::firstLetter(*this);
    if (detail_clubpurchase::isCategory2(c)) return 2;
    if (c == 'L') return 3;
    if (c == 'M') return 1;
    return 0;
}

void CClubPurchasingProduct::setSmallBlindFrom(const CStringUtf8& text) {
    m_smallBlindFrom = detail_clubpurchase::toInt64(text);
}

void CClubPurchasingProduct::setSmallBlindTo(const CStringUtf8& text) { m_smallBlindTo = detail_clubpurchase::toInt64(text); }

std::vector<CClubPurchasingService::PendingRequest>& CClubPurchasingService::pendingRequests() {
    return detail_clubpurchase::g_pendingRequests;
}

CClubPurchasingService::CClubPurchasingService(IClubPurchasingHost* host) : m_host(host) {
    if (CWebServicesRequestor* requestor = m_host->getWebApiRequestor()) requestor->addListener(this);
    for (auto* table : {&m_listTypes, &m_purchaseTypes}) table->max_load_factor(1.0f);
    for (auto* table : {&m_kindToListType, &m_kindToPurchaseType, &m_listTypeToKind, &m_purchaseTypeToKind})
        table->max_load_factor(1.0f);
    m_pendingIcons.max_load_factor(1.0f);
    m_icons.max_load_factor(1.0f);
    registerKind(1, wsrtClubStoreProducts, wsrtNone);
    registerKind(2, wsrtInternalProducts, wsrtInternalPurchase);
    registerKind(3, wsrtUserPurchases, wsrtNone);
    registerKind(4, wsrtUserFeatures, wsrtNone);
    registerKind(5, wsrtPlayerInternalProducts, wsrtPlayerInternalPurchase);
    registerKind(6, wsrtClubInternalProducts, wsrtClubInternalPurchase);
}

CClubPurchasingService::~CClubPurchasingService() {
    if (CWebServicesRequestor* requestor = m_host->getWebApiRequestor()) requestor->removeListener(this);
    // A running icon download must not call back into a service that is gone.
    if (CNetworkClient* client = m_host->getNetworkClient()) client->cancelRequests(this);
}

void CClubPurchasingService::registerKind(ProductKind kind, std::int32_t listType, std::int32_t purchaseType) {
    m_listTypes.insert(listType);
    m_purchaseTypes.insert(purchaseType);
    m_kindToListType.emplace(kind, listType);
    m_kindToPurchaseType.emplace(kind, purchaseType);
    m_listTypeToKind.emplace(listType, kind);
    m_purchaseTypeToKind.emplace(purchaseType, kind);
}

void CClubPurchasingService::addListener(IClubPurchasingServiceEvents* listener) {
    if (listener == nullptr) return;
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) m_listeners.push_back(listener);
}

void CClubPurchasingService::removeListener(IClubPurchasingServiceEvents* listener) {
    const auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found != m_listeners.end()) m_listeners.erase(found);
}

CClubPurchasingService::Products* CClubPurchasingService::listOfKind(ProductKind kind) {
    switch (kind) {
    case 1: return &m_storeProducts;
    case 2: return &m_internalProducts;
    case 5: return &m_playerProducts;
    case 6: return &m_clubProducts;
    default: return nullptr;
    }
}

void CClubPurchasingService::requestProducts(IClubPurchasingServiceEvents* listener, ProductKind kind,
                                             std::uint32_t clubId, std::uint32_t unionId, bool isFastPurchase,
                                             bool includeProducts) {
    const auto type = m_kindToListType.find(kind);
    if (type == m_kindToListType.end()) return;
    if (detail_clubpurchase::findRequest(type->second) != pendingRequests().end()) return;
    CWebServicesDataItem parameters;
    parameters.set(CStringUtf8("filter"), CStringUtf8(isFastPurchase ? "{\"isFastPurchase\":{\"operator\":\"=\",\"value\":1}}"
                                                                     : "{\"isFastPurchase\":{\"operator\":\"=\",\"value\":0}}"));
    if (includeProducts) parameters.set(CStringUtf8("include"), CStringUtf8("included-products"));
    const CWebServicesRequestor::SendResult sent = sendWebServiceRequest(
        m_host->getWebApiRequestor(), static_cast<WebServiceRequestType>(type->second), parameters, clubId, unionId);
    if (sent.requestId != 0)
        pendingRequests().push_back(PendingRequest{type->second, sent.requestId, nullptr, listener});
    else
        notifyListEnd(listener, type->second, false, sent.errorText);
}

void CClubPurchasingService::purchaseProduct(IClubPurchasingServiceEvents* listener,
                                             const std::shared_ptr<CClubPurchasingProduct>& product, ProductKind kind,
                                             std::uint32_t clubId, std::uint32_t unionId, const CStringUtf8& extraData,
                                             std::uint64_t quantity) {
    const auto type = m_kindToPurchaseType.find(kind);
    if (type == m_kindToPurchaseType.end() || !product) return;
    if (detail_clubpurchase::findRequest(type->second) != pendingRequests().end()) return;
    CWebServicesDataItem parameters;
    if (!extraData.empty()) parameters.set(CStringUtf8("extraData"), extraData);
    if (quantity != 0) parameters.set(CStringUtf8("quantity"), CStringUtf8::fromUInt64(quantity));
    parameters.set(CStringUtf8("productId"), CStringUtf8::fromUInt32(product->m_id));
    const CWebServicesRequestor::SendResult sent = sendWebServiceRequest(
        m_host->getWebApiRequestor(), static_cast<WebServiceRequestType>(type->second), parameters, clubId, unionId);
    if (sent.requestId != 0)
        pendingRequests().push_back(PendingRequest{type->second, sent.requestId, product, listener});
    else
        notifyPurchaseEnd(listener, type->second, false, sent.errorText, nullptr);
}

void CClubPurchasingService::webServiceRequestDidStart(CWebServicesRequestor*, WebServiceRequestType, std::uint32_t) {}

void CClubPurchasingService::webServiceRequestDidFinish(CWebServicesRequestor*, WebServiceRequestType type,
                                                        std::uint32_t, bool succeeded, CWebServicesDataItem& result) {
    if (m_listTypes.count(type) != 0)
        listAnswer(type, succeeded, result);
    else if (m_purchaseTypes.count(type) != 0)
        purchaseAnswer(type, succeeded, result);
}

void CClubPurchasingService::listAnswer(std::int32_t type, bool succeeded, CWebServicesDataItem& result) {
    auto found = detail_clubpurchase::findRequest(type);
    if (found == pendingRequests().end()) return;
    IClubPurchasingServiceEvents* listener = found->listener;
    const CWebServicesDataItem& data = result[CStringUtf8("data")];
    if (!succeeded) {
        const CStringUtf8 error = data.getValue(CStringUtf8("error"));
        pendingRequests().erase(found);
        notifyListEnd(listener, type, false, error);
        return;
    }
    const ProductKind kind = m_listTypeToKind[type];
    const CWebServicesDataItem* products = data.child(CStringUtf8("products"));
    const CWebServicesDataItem none;
    const CWebServicesDataItem& items = products != nullptr ? *products : none;
    switch (kind) {
    case 1:
        detail_clubpurchase::readResources(items, m_storeProducts, [](CClubPurchasingProduct& product,
                                                                      const CWebServicesDataItem& a) {
            product.m_storeProductId = a.getUInt(CStringUtf8("store-product-id"));
            product.m_name = detail_clubpurchase::text(a, "name");
            product.m_description = detail_clubpurchase::text(a, "description");
            product.m_value = detail_clubpurchase::text(a, "value");
            product.m_type = detail_clubpurchase::text(a, "type");
            product.m_icon = detail_clubpurchase::text(a, "icon");
        });
        break;
    case 3:
        detail_clubpurchase::readResources(items, m_purchases, [](CClubPurchase& purchase,
                                                                  const CWebServicesDataItem& a) {
            purchase.m_productId = a.getUInt(CStringUtf8("product-id"));
            purchase.m_expiration = detail_clubpurchase::text(a, "expiration");
        });
        break;
    case 4:
        detail_clubpurchase::readResources(items, m_features, [](CClubFeature& feature,
                                                                 const CWebServicesDataItem& a) {
            const CStringUtf8& letter = detail_clubpurchase::text(a, "type");
            if (!letter.empty()) feature.m_typeLetter = letter.c_str()[0];
            feature.m_name = detail_clubpurchase::text(a, "name");
            feature.m_icon = detail_clubpurchase::text(a, "icon");
            feature.m_isActive = a.getBool(CStringUtf8("is-active"));
            feature.m_expirationDate = detail_clubpurchase::text(a, "expiration-date");
            feature.m_value = a.getInt(CStringUtf8("value"));
            feature.m_canBePurchased = a.getBool(CStringUtf8("can-be-purchased"));
        });
        break;
    default:
        if (Products* target = listOfKind(kind)) detail_clubpurchase::parseProductList(data, *target);
        break;
    }
    if (kind == 5) startIconDownloads();
    notifyListEnd(listener, type, true, CStringUtf8());
    found = detail_clubpurchase::findRequest(type);
    if (found != pendingRequests().end()) pendingRequests().erase(found);
}

void CClubPurchasingService::purchaseAnswer(std::int32_t type, bool succeeded, CWebServicesDataItem& result) {
    auto found = detail_clubpurchase::findRequest(type);
    if (found == pendingRequests().end()) return;
    const PendingRequest record = *found;
    pendingRequests().erase(found);
    if (succeeded)
        notifyPurchaseEnd(record.listener, type, true, CStringUtf8(), record.product);
    else
        notifyPurchaseEnd(record.listener, type, false, result[CStringUtf8("data")].getValue(CStringUtf8("error")),
                          nullptr);
}

void CClubPurchasingService::notifyListEnd(IClubPurchasingServiceEvents* listener, std::int32_t type, bool succeeded,
                                           const CStringUtf8& errorText) {
    const auto kind = m_listTypeToKind.find(type);
    if (kind == m_listTypeToKind.end()) return;
    const std::vector<IClubPurchasingServiceEvents*> listeners = m_listeners;
    for (IClubPurchasingServiceEvents* l : listeners)
        if (listener == nullptr || l == listener) l->productsRequestFinished(this, kind->second, succeeded, errorText);
}

void CClubPurchasingService::notifyPurchaseEnd(IClubPurchasingServiceEvents* listener, std::int32_t type,
                                               bool succeeded, const CStringUtf8& errorText,
                                               const std::shared_ptr<CClubPurchasingProduct>& product) {
    const auto kind = m_purchaseTypeToKind.find(type);
    if (kind == m_purchaseTypeToKind.end()) return;
    const std::vector<IClubPurchasingServiceEvents*> listeners = m_listeners;
    for (IClubPurchasingServiceEvents* l : listeners)
        if (listener == nullptr || l == listener) l->purchaseFinished(this, kind->second, succeeded, errorText, product);
    m_host->reloadClubLists();
}

CClubPurchasingService::Products CClubPurchasingService::getProductsByType(char letter) const {
    Products out;
    if (!detail_clubpurchase::isCategory2(letter)) return out;
    for (const auto& product : m_playerProducts)
        if (detail_clubpurchase::firstLetter(*product) == letter) out.push_back(product);
    return out;
}

CClubPurchasingService::Products CClubPurchasingService::getProductsForTable(char letter, std::int32_t gameType,
                                                                             std::int64_t smallBlind) const {
    Products out;
    for (const auto& product : getProductsByType(letter))
        if (product->hasGameType(gameType) && product->m_smallBlindFrom <= smallBlind && smallBlind <= product->m_smallBlindTo)
            out.push_back(product);
    return out;
}

CClubPurchasingService::Products CClubPurchasingService::getClubProductsByCategory(std::int32_t category) const {
    Products out;
    for (const auto& product : m_clubProducts)
        if (category == 0 || product->getCategory() == category) out.push_back(product);
    return out;
}

bool CClubPurchasingService::getIcon(const CStringUtf8& url, QImage& image) const {
    const auto found = m_icons.find(url);
    if (found == m_icons.end()) return false;
    image = found->second;
    return true;
}

bool CClubPurchasingService::getProductIcon(char letter, std::uint32_t productId, QImage& image) const {
    if (!detail_clubpurchase::isCategory2(letter)) return false;
    for (const auto& product : m_playerProducts)
        if (detail_clubpurchase::firstLetter(*product) == letter && product->m_id == productId)
            return getIcon(product->m_icon, image);
    return false;
}

void CClubPurchasingService::startIconDownloads() {
    for (const auto& product : m_playerProducts)
        if (!product->m_icon.empty() && m_icons.count(product->m_icon) == 0) m_pendingIcons.insert(product->m_icon);
    downloadNextIcon();
}

void CClubPurchasingService::downloadNextIcon() {
    CNetworkClient* client = m_host->getNetworkClient();
    if (m_pendingIcons.empty() || client == nullptr) return;
    // One download at a time: the next starts when this one has ended.
    if (client->runningCountOf(this) != 0) return;
    client->executeRequest(new CNetworkRequest(CNetworkRequest::GET, *m_pendingIcons.begin()), this, true, false);
}

bool CClubPurchasingService::networkRequestDataReceived(CNetworkClient*, const CNetworkRequest* request, bool succeeded,
                                                        const char* data, qint64 size) {
    m_pendingIcons.erase(request->m_url);
    if (succeeded && request->m_handleResponse) {
        QImage image;
        if (image.loadFromData(reinterpret_cast<const uchar*>(data), static_cast<int>(size)))
            m_icons[request->m_url] = image;
    }
    return true;
}

void CClubPurchasingService::networkRequestComplete(CNetworkClient*, const CNetworkRequest* request, bool succeeded,
                                                    const CStringUtf8&) {
    // A failed icon is tried again with the next list; the others must not
    // wait for it.
    if (!succeeded) m_pendingIcons.erase(request->m_url);
    downloadNextIcon();
}

}  // namespace cc
}  // namespace Poker
