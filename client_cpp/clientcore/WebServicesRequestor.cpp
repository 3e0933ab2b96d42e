#include "clientcore/WebServicesRequestor.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "common/config/QtHelpers.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace cc {

namespace detail_wsreq {

enum class PathRule { Fixed, UnionClubPrefix, UnionClubIdPrefix, PushDevice, ClubIdPrefix };
enum class ParamRule { None, OwnTextAsNick, Form, Query, PathQuery, Login, Logout };
enum class AnswerRule {
    NickInfo,
    NickAvailability,
    FriendsCount,
    ChestCount,
    OkText,
    Nothing,
    AccountData,
    Messages,
    Chance,
    Location,
    ProductList,
    ErrorsOnly,
    Purchase,
    Balance,
    Login,
    Items,
    Tfa,
    DataObjectOrArray,
    DataUnlessErrors,
};

struct CRequestShape {
    std::int32_t type;
    const char* name;
    CNetworkRequest::EMethod method;
    const char* path;
    const char* pathChild;
    PathRule pathRule;
    ParamRule params;
    const char* endpoint;
    AnswerRule answer;
};

const CRequestShape kRequests[] = {
#define TVL_WS_REQUEST(type, name, method, path, pathChild, pathRule, params, endpoint, answer) \
    {type, #name, CNetworkRequest::method, path, pathChild, PathRule::pathRule, ParamRule::params, endpoint, AnswerRule::answer},
#include "clientcore/WebServiceRequests.def"
#undef TVL_WS_REQUEST
};

static_assert(sizeof(kRequests) / sizeof(kRequests[0]) == kWebServiceRequestTypeCount,
              "the request table covers the kinds 1 to 43");

// The table is in kind order; a dummy switch makes the compiler refuse a
// number used twice.
constexpr bool checkUniqueKinds(std::int32_t t) {
    switch (t) {
#define TVL_WS_REQUEST(type, name, method, path, pathChild, pathRule, params, endpoint, answer) case type:
#include "clientcore/WebServiceRequests.def"
#undef TVL_WS_REQUEST
        return true;
    default:
        return false;
    }
}
static_assert(checkUniqueKinds(1) && checkUniqueKinds(43) && !checkUniqueKinds(44), "kinds 1 to 43");

const CRequestShape* findShape(std::int32_t type) {
    if (type < 1 || type > kWebServiceRequestTypeCount) return nullptr;
    const CRequestShape* shape = &kRequests[type - 1];
    return shape->type == type ? shape : nullptr;
}

QString qtext(const CStringUtf8& text) { return Poker::common::toQString(text); }

CStringUtf8 fromBytes(const QByteArray& bytes) {
    return CStringUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

CStringUtf8 utf8(const QString& text) { return fromBytes(text.toUtf8()); }

CStringUtf8 queryValue(const CStringUtf8& value) { return fromBytes(QUrl::toPercentEncoding(qtext(value))); }

// "%1" becomes the argument; "%" before any other character yields that
// character; a "%" at the very end is dropped.
CStringUtf8 fillArg(const char* pattern, const CStringUtf8& arg) {
    CStringUtf8 out;
    for (const char* p = pattern; *p != '\0'; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        ++p;
        if (*p == '\0') break;
        if (*p == '1')
            out += arg;
        else
            out += *p;
    }
    return out;
}

CStringUtf8 decimal(std::uint32_t value) { return CStringUtf8::fromUInt32(value); }

bool isBlank(char c) { return c == '\t' || c == '\n' || c == '\v' || c == '\r' || c == ' '; }

CStringUtf8 lowerAscii(const CStringUtf8& text) {
    std::string s(text.c_str(), text.size());
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return CStringUtf8(s.c_str(), s.size());
}

bool looksLikeJsonObject(const CStringUtf8& text) {
    const char* b = text.begin();
    const char* e = text.end();
    while (b < e && isBlank(*b)) ++b;
    while (e > b && isBlank(e[-1])) --e;
    return e - b >= 2 && *b == '{' && e[-1] == '}';
}

bool allDigitsToU32(const CStringUtf8& key, std::uint32_t& value) {
    if (key.empty()) return false;
    std::uint64_t v = 0;
    for (const char c : std::string(key.c_str(), key.size())) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
        if (v > 0xFFFFFFFFull) return false;
    }
    value = static_cast<std::uint32_t>(v);
    return true;
}

CStringUtf8 numberText(double v) {
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9007199254740992.0)
        return CStringUtf8::fromInt64(static_cast<std::int64_t>(v));
    char buffer[40];
    for (int precision = 15; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, v);
        if (std::strtod(buffer, nullptr) == v) break;
    }
    return CStringUtf8(buffer);
}

// The JSON reader keeps numbers as doubles, which hold 15 significant digits
// safely; a number written with more (a 64-bit id, an exact amount) is turned
// into a string before reading, so its text reaches the tree digit for digit.
QByteArray quoteLongNumbers(const QByteArray& json) {
    QByteArray out;
    out.reserve(json.size() + 16);
    bool inString = false;
    for (int i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            out += c;
            if (c == '\\' && i + 1 < json.size()) out += json[++i];
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            out += c;
            continue;
        }
        if (c != '-' && (c < '0' || c > '9')) {
            out += c;
            continue;
        }
        int end = i;
        int digits = 0;
        bool leading = true;
        bool inExponent = false;
        while (end < json.size()) {
            const char d = json[end];
            if (d >= '0' && d <= '9') {
                if (!inExponent && !(leading && d == '0')) {
                    leading = false;
                    ++digits;
                }
            } else if (d == 'e' || d == 'E') {
                inExponent = true;
            } else if (d != '-' && d != '+' && d != '.') {
                break;
            }
            ++end;
        }
        const QByteArray token = json.mid(i, end - i);
        if (digits > 15)
            out += '"' + token + '"';
        else
            out += token;
        i = end - 1;
    }
    return out;
}

}  // namespace detail_wsreq

// --- CWebServicesDataItem --------------------------------------------------------

bool CWebServicesDataItem::keyLess::operator()(const CStringUtf8& a, const CStringUtf8& b) const noexcept {
    std::uint32_t na = 0;
    std::uint32_t nb = 0;
    const bool da = detail_wsreq::allDigitsToU32(a, na);
    const bool db = detail_wsreq::allDigitsToU32(b, nb);
    if (da && db) return na < nb;
    if (da != db) return da;
    return std::strcmp(a.c_str(), b.c_str()) < 0;
}

const CStringUtf8& CWebServicesDataItem::getValue(const CStringUtf8& key) const noexcept {
    static const CStringUtf8 empty;
    const auto found = m_children.find(key);
    return found == m_children.end() ? empty : found->second.m_value;
}

const CWebServicesDataItem* CWebServicesDataItem::child(const CStringUtf8& key) const {
    const auto found = m_children.find(key);
    return found == m_children.end() ? nullptr : &found->second;
}

CWebServicesDataItem& CWebServicesDataItem::set(const CStringUtf8& key, const CStringUtf8& value) {
    CWebServicesDataItem& item = m_children[key];
    item = CWebServicesDataItem(value);
    return item;
}

std::int32_t CWebServicesDataItem::toInt(const CStringUtf8& text) noexcept {
    try {
        return text.toInt32();
    } catch (const std::exception&) {
        return 0;
    }
}

std::uint32_t CWebServicesDataItem::toUInt(const CStringUtf8& text) noexcept {
    try {
        return text.toUInt32();
    } catch (const std::exception&) {
        return 0;
    }
}

double CWebServicesDataItem::toDouble(const CStringUtf8& text) noexcept {
    try {
        return text.toFloat();
    } catch (const std::exception&) {
        return 0.0;
    }
}

std::int32_t CWebServicesDataItem::getInt(const CStringUtf8& key) const noexcept { return toInt(getValue(key)); }
std::uint32_t CWebServicesDataItem::getUInt(const CStringUtf8& key) const noexcept { return toUInt(getValue(key)); }
double CWebServicesDataItem::getDouble(const CStringUtf8& key) const noexcept { return toDouble(getValue(key)); }

bool CWebServicesDataItem::getBool(const CStringUtf8& key) const noexcept {
    const CWebServicesDataItem* item = child(key);
    return item != nullptr && isTrue(item->m_value);
}

void CWebServicesDataItem::clear() {
    m_value.clear();
    m_children.clear();
}

void CWebServicesDataItem::setError(std::int32_t code, const CStringUtf8& message, const CStringUtf8& failureText) {
    clear();
    set(CStringUtf8("code"), CStringUtf8::fromInt32(code));
    if (code != 0) set(CStringUtf8("error"), message.empty() ? failureText : message);
}

CWebServicesDataItem webServicesItemFromJson(const QJsonValue& value) {
    CWebServicesDataItem item;
    switch (value.type()) {
    case QJsonValue::String:
        item.m_value = detail_wsreq::utf8(value.toString());
        break;
    case QJsonValue::Double:
        item.m_value = detail_wsreq::numberText(value.toDouble());
        break;
    case QJsonValue::Bool:
        item.m_value = value.toBool() ? "true" : "false";
        break;
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        for (int i = 0; i < array.size(); ++i)
            item.m_children[CStringUtf8::fromInt32(i)] = webServicesItemFromJson(array.at(i));
        break;
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            item.m_children[detail_wsreq::utf8(it.key())] = webServicesItemFromJson(it.value());
        break;
    }
    default:
        break;
    }
    return item;
}

void IWebServicesRequestorEvents::webServiceRequestDidStart(CWebServicesRequestor*, WebServiceRequestType,
                                                            std::uint32_t) {}

// --- addresses ---------------------------------------------------------------------

// Encoding alone does not keep out the dot steps: the URL parser decodes
// "%2E%2E" back to ".." and resolves it.
CStringUtf8 encodePathStep(const CStringUtf8& value) {
    if (value.empty() || value == CStringUtf8(".") || value == CStringUtf8("..")) return CStringUtf8();
    return detail_wsreq::fromBytes(QUrl::toPercentEncoding(detail_wsreq::qtext(value), QByteArray(), QByteArray(".")));
}

CStringUtf8 addUrlParameter(const CStringUtf8& url, const CStringUtf8& key, const CStringUtf8& value) {
    const CStringUtf8 item = detail_wsreq::queryValue(key) + "=" + detail_wsreq::queryValue(value);
    const std::string text(url.c_str(), url.size());
    const std::size_t mark = text.find('?');
    if (mark == std::string::npos) return url + "?" + item;
    const std::string query = text.substr(mark + 1);
    std::string kept;
    bool removed = false;
    std::size_t start = 0;
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string part = query.substr(start, end - start);
        const std::string partKey = part.substr(0, part.find('='));
        const bool same = !removed && QUrl::fromPercentEncoding(QByteArray::fromStdString(partKey)) == detail_wsreq::qtext(key);
        if (same)
            removed = true;
        else if (!part.empty())
            kept += (kept.empty() ? "" : "&") + part;
        start = end + 1;
    }
    kept += (kept.empty() ? "" : "&") + std::string(item.c_str(), item.size());
    const std::string out = text.substr(0, mark + 1) + kept;
    return CStringUtf8(out.c_str(), out.size());
}

// --- CWebServicesRequestor -----------------------------------------------------------

CWebServicesRequestor::CWebServicesRequestor(IWebServicesHost* host, CNetworkClient* client,
                                             const CStringUtf8& optionName)
    : m_host(host), m_client(client), m_optionName(optionName) {
    updateBaseUrl();
}

CWebServicesRequestor::~CWebServicesRequestor() {
    m_listeners.clear();
    m_pending.clear();
    // The client would otherwise call a receiver that no longer exists.
    if (m_client != nullptr) m_client->cancelRequests(this);
}

void CWebServicesRequestor::addListener(IWebServicesRequestorEvents* listener) {
    if (listener == nullptr) return;
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void CWebServicesRequestor::removeListener(IWebServicesRequestorEvents* listener) {
    const auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found != m_listeners.end()) m_listeners.erase(found);
}

void CWebServicesRequestor::updateBaseUrl() {
    CStringUtf8 url = m_host->getEndpointUrl(m_optionName);
    if (!url.empty() && url.find(CStringUtf8("://")) == url.end()) url = "https://" + url;
    if (!url.empty() && !url.endsWith(CStringUtf8("/"))) url += "/";
    m_baseUrl = url;
}

void CWebServicesRequestor::onNotificationType(std::int32_t type) {
    if (type == 6) updateBaseUrl();
}

const char* CWebServicesRequestor::getRequestName(WebServiceRequestType type) {
    const detail_wsreq::CRequestShape* shape = detail_wsreq::findShape(type);
    return shape == nullptr ? "" : shape->name;
}

const char* CWebServicesRequestor::getRequestEndpoint(WebServiceRequestType type) {
    const detail_wsreq::CRequestShape* shape = detail_wsreq::findShape(type);
    return shape == nullptr ? "" : shape->endpoint;
}

CStringUtf8 CWebServicesRequestor::getRequestPath(WebServiceRequestType type, const CWebServicesDataItem& parameters,
                                                  std::uint32_t clubId, std::uint32_t unionId) const {
    using detail_wsreq::PathRule;
    const detail_wsreq::CRequestShape* shape = detail_wsreq::findShape(type);
    if (shape == nullptr) return CStringUtf8();
    CStringUtf8 step;
    if (shape->pathChild[0] != '\0') {
        step = encodePathStep(parameters.getValue(CStringUtf8(shape->pathChild)));
        if (step.empty()) return CStringUtf8();
    }
    CStringUtf8 path = detail_wsreq::fillArg(shape->path, step);
    switch (shape->pathRule) {
    case PathRule::UnionClubPrefix:
        if (unionId != 0) path = "unions/" + path;
        else if (clubId != 0) path = "clubs/" + path;
        break;
    case PathRule::UnionClubIdPrefix:
        if (unionId != 0) path = "unions/" + detail_wsreq::decimal(unionId) + "/" + path;
        else if (clubId != 0) path = "clubs/" + detail_wsreq::decimal(clubId) + "/" + path;
        break;
    case PathRule::PushDevice:
        if (clubId != 0) path += "/bind-user";
        break;
    case PathRule::ClubIdPrefix:
        path = "clubs/" + detail_wsreq::decimal(clubId) + "/" + path;
        break;
    case PathRule::Fixed:
        break;
    }
    if (shape->params == detail_wsreq::ParamRule::PathQuery)
        for (const auto& child : parameters.m_children) path = addUrlParameter(path, child.first, child.second.m_value);
    return path;
}

CWebServicesRequestor::SendResult CWebServicesRequestor::sendRequest(WebServiceRequestType type, std::uint32_t clubId,
                                                                     std::uint32_t unionId) {
    return sendRequest(type, CWebServicesDataItem(), clubId, unionId);
}

CWebServicesRequestor::SendResult CWebServicesRequestor::sendRequest(WebServiceRequestType type,
                                                                     const CWebServicesDataItem& parameters,
                                                                     std::uint32_t clubId, std::uint32_t unionId) {
    using detail_wsreq::ParamRule;
    SendResult result;
    if (m_baseUrl.empty()) {
        result.errorText = detail_wsreq::fillArg(
            m_host->getDisplayText(CStringUtf8("error-message.url-not-configured")).c_str(), m_optionName);
        return result;
    }
    const detail_wsreq::CRequestShape* known = detail_wsreq::findShape(type);
    if (known != nullptr && known->pathChild[0] != '\0' &&
        encodePathStep(parameters.getValue(CStringUtf8(known->pathChild))).empty()) {
        result.errorText = failureText();
        return result;
    }
    const CStringUtf8 path = getRequestPath(type, parameters, clubId, unionId);
    if (path.empty()) {
        result.errorText =
            detail_wsreq::fillArg(m_host->getDisplayText(CStringUtf8("error-message.web-service.unknown-request-type")).c_str(),
                                  CStringUtf8::fromInt32(type));
        return result;
    }
    const detail_wsreq::CRequestShape& shape = *detail_wsreq::findShape(type);
    CStringUtf8 url = m_host->buildWebPageUrl(m_baseUrl + path);
    if (m_optionName == CStringUtf8("webApiUrl")) {
        const CStringUtf8 clientId = m_host->getWebApiClientId();
        if (clientId.empty()) {
            result.errorText = m_host->getDisplayText(CStringUtf8("error-message.web-service.clientId-not-found"));
            return result;
        }
        url = addUrlParameter(url, CStringUtf8("clientId"), clientId);
    }
    if (shape.params == ParamRule::Query)
        for (const auto& child : parameters.m_children) url = addUrlParameter(url, child.first, child.second.m_value);
    if (shape.params == ParamRule::Login)
        url = addUrlParameter(url, CStringUtf8("identityProvider"), parameters.getValue(CStringUtf8("identityProvider")));

    auto* request = new CNetworkRequest(shape.method, url);
    request->m_checkModified = false;
    switch (shape.params) {
    case ParamRule::OwnTextAsNick:
        request->addFormData(CStringUtf8("nick"), parameters.m_value);
        break;
    case ParamRule::Form:
        for (const auto& child : parameters.m_children) request->addFormData(child.first, child.second.m_value);
        break;
    case ParamRule::Login:
        request->addFormData(CStringUtf8("accessToken"), parameters.getValue(CStringUtf8("accessToken")));
        break;
    case ParamRule::Logout:
        request->addFormData(CStringUtf8("accessToken"), parameters.getValue(CStringUtf8("accessToken")));
        request->addFormData(CStringUtf8("identityProvider"), parameters.getValue(CStringUtf8("identityProvider")));
        break;
    case ParamRule::None:
    case ParamRule::Query:
    case ParamRule::PathQuery:
        break;
    }
    ++m_counter;
    if (m_counter == 0) m_counter = 1;
    m_pending[request] = CPending{type, m_counter, request};
    result.requestId = m_counter;
    m_client->executeRequest(request, this, true, false);
    return result;
}

CStringUtf8 CWebServicesRequestor::failureText() const {
    return m_host->getDisplayText(CStringUtf8("error-message.operation-failed"));
}

bool CWebServicesRequestor::isSuccessfulResponse(CNetworkClient* client, const CNetworkRequest* request,
                                                 const CStringUtf8& text) {
    if (client == m_client) {
        const auto found = m_pending.find(request);
        if (found == m_pending.end() || found->second.type != wsrtGameEnvironmentSettings)
            return detail_wsreq::looksLikeJsonObject(text);
    }
    return detail_wsreq::lowerAscii(text) == CStringUtf8("ok:0:success");
}

void CWebServicesRequestor::networkRequestStarted(CNetworkClient* client, const CNetworkRequest* request) {
    if (client != m_client) return;
    const auto found = m_pending.find(request);
    if (found == m_pending.end()) return;
    const CPending pending = found->second;
    const std::vector<IWebServicesRequestorEvents*> listeners = m_listeners;
    for (IWebServicesRequestorEvents* listener : listeners)
        listener->webServiceRequestDidStart(this, pending.type, pending.id);
}

void CWebServicesRequestor::networkRequestComplete(CNetworkClient* client, const CNetworkRequest* request,
                                                   bool succeeded, const CStringUtf8& text) {
    if (client != m_client) return;
    const auto found = m_pending.find(request);
    if (found == m_pending.end()) return;
    const CPending pending = found->second;
    m_pending.erase(found);

    CWebServicesDataItem result;
    bool ok = false;
    if (succeeded) {
        if (pending.type == wsrtGameEnvironmentSettings) {
            ok = true;
        } else {
            const QJsonDocument document =
                QJsonDocument::fromJson(detail_wsreq::quoteLongNumbers(QByteArray(text.c_str(), static_cast<int>(text.size()))));
            if (!document.isNull() && document.isObject()) {
                const QJsonObject answer = document.object();
                const QJsonValue code = answer.value(QStringLiteral("code"));
                const detail_wsreq::CRequestShape* shape = detail_wsreq::findShape(pending.type);
                const bool codeRequired = shape != nullptr && (shape->answer == detail_wsreq::AnswerRule::NickInfo ||
                                                              shape->answer == detail_wsreq::AnswerRule::NickAvailability ||
                                                              shape->answer == detail_wsreq::AnswerRule::FriendsCount);
                if (!(code.isUndefined() && codeRequired)) {
                    const int number = code.isUndefined() ? 0 : code.toInt(0);
                    if (number == 0) {
                        result.setError(0, CStringUtf8(), failureText());
                        ok = parseResponse(pending.type, answer, result);
                    } else {
                        result.setError(number, detail_wsreq::utf8(answer.value(QStringLiteral("error")).toString()),
                                        failureText());
                    }
                }
            }
        }
    }
    if (!ok && result.isEmpty()) {
        result.setError(-1, text, failureText());
        CWebServicesDataItem copy;
        copy.setError(-1, text, failureText());
        result[CStringUtf8("data")] = copy;
    }
    const std::vector<IWebServicesRequestorEvents*> listeners = m_listeners;
    for (IWebServicesRequestorEvents* listener : listeners)
        listener->webServiceRequestDidFinish(this, pending.type, pending.id, ok, result);
}

namespace detail_wsresp {

using detail_wsreq::AnswerRule;

CWebServicesDataItem read(const QJsonObject& object, const char* key) {
    return webServicesItemFromJson(object.value(QLatin1String(key)));
}

bool isObject(const QJsonObject& object, const char* key) { return object.value(QLatin1String(key)).isObject(); }
bool isArray(const QJsonObject& object, const char* key) { return object.value(QLatin1String(key)).isArray(); }

// The "data" object, then its "attributes" when that is an object.
QJsonObject enterDataAttributes(const QJsonObject& answer) {
    const QJsonObject data = answer.value(QLatin1String("data")).toObject();
    const QJsonValue attributes = data.value(QLatin1String("attributes"));
    return attributes.isObject() ? attributes.toObject() : data;
}

// The "detail" texts of the "errors" array joined by line feeds into the
// payload's "error"; the payload becomes the result's "data".
void parseErrors(const QJsonObject& answer, CWebServicesDataItem payload, CWebServicesDataItem& result) {
    QString joined;
    bool first = true;
    for (const QJsonValue& element : answer.value(QLatin1String("errors")).toArray()) {
        if (!element.isObject() || !element.toObject().contains(QLatin1String("detail"))) continue;
        if (!first) joined += QLatin1Char('\n');
        joined += element.toObject().value(QLatin1String("detail")).toString();
        first = false;
    }
    payload.set(CStringUtf8("error"), detail_wsreq::utf8(joined));
    result[CStringUtf8("data")] = payload;
}

bool errors(const QJsonObject& answer, CWebServicesDataItem& result) {
    if (isArray(answer, "errors")) parseErrors(answer, CWebServicesDataItem(), result);
    return false;
}

void copy(CWebServicesDataItem& payload, const QJsonObject& from, std::initializer_list<const char*> keys) {
    for (const char* key : keys) payload[CStringUtf8(key)] = read(from, key);
}

}  // namespace detail_wsresp

bool CWebServicesRequestor::parseResponse(WebServiceRequestType type, const QJsonObject& answer,
                                          CWebServicesDataItem& result) const {
    using detail_wsreq::AnswerRule;
    namespace r = detail_wsresp;
    const detail_wsreq::CRequestShape* shape = detail_wsreq::findShape(type);
    if (shape == nullptr) {
        result.setError(-1,
                        detail_wsreq::fillArg(
                            m_host->getDisplayText(CStringUtf8("error-message.web-service.unknown-request-type")).c_str(),
                            CStringUtf8::fromInt32(type)),
                        failureText());
        return false;
    }
    const CStringUtf8 data("data");
    CWebServicesDataItem payload;
    switch (shape->answer) {
    case AnswerRule::NickInfo:
        if (!r::isObject(answer, "data")) return false;
        r::copy(payload, answer.value(QLatin1String("data")).toObject(),
                {"canChange", "remainingPoints", "receivedPoints", "requiredPoints"});
        result[data] = payload;
        return true;
    case AnswerRule::NickAvailability:
        if (!r::isObject(answer, "data")) return false;
        r::copy(payload, answer.value(QLatin1String("data")).toObject(), {"available", "validationCode"});
        result[data] = payload;
        return true;
    case AnswerRule::FriendsCount:
        if (r::isObject(answer, "data")) return false;
        result[data] = r::read(answer, "data");
        return true;
    case AnswerRule::ChestCount:
        result[data] = r::read(answer, "count");
        return true;
    case AnswerRule::OkText:
    case AnswerRule::Nothing:
        return true;
    case AnswerRule::AccountData:
        result[data] = r::read(answer, "data");
        return true;
    case AnswerRule::Messages:
        result[data] = r::read(answer, "messages");
        return r::read(answer, "success").m_value == CStringUtf8("true");
    case AnswerRule::Chance:
        if (!r::isArray(answer, "data")) return false;
        if (answer.contains(QLatin1String("messageId"))) result[CStringUtf8("messageId")] = r::read(answer, "messageId");
        result[data] = r::read(answer, "data");
        return true;
    case AnswerRule::Location:
        if (r::isObject(answer, "data")) {
            const QJsonObject attributes = r::enterDataAttributes(answer);
            payload[CStringUtf8("canLogin")] = r::read(attributes, "success");
            payload[CStringUtf8("region")] = r::read(attributes, "region");
            payload[CStringUtf8("error")] = r::read(attributes, "message");
            result[data] = payload;
            return true;
        }
        if (r::isArray(answer, "errors")) {
            payload.set(CStringUtf8("canLogin"), CStringUtf8("false"));
            r::parseErrors(answer, payload, result);
        }
        return false;
    case AnswerRule::ProductList:
        if (!r::isArray(answer, "data")) return r::errors(answer, result);
        payload[CStringUtf8("products")] = r::read(answer, "data");
        if (r::isArray(answer, "included")) payload[CStringUtf8("included")] = r::read(answer, "included");
        result[data] = payload;
        return true;
    case AnswerRule::ErrorsOnly:
        if (r::isArray(answer, "errors")) return r::errors(answer, result);
        return true;
    case AnswerRule::Purchase: {
        if (!r::isObject(answer, "data")) return r::errors(answer, result);
        const QJsonObject attributes = r::enterDataAttributes(answer);
        payload[CStringUtf8("success")] = r::read(attributes, "success");
        payload[CStringUtf8("productId")] = r::read(attributes, "product-id");
        result[data] = payload;
        return true;
    }
    case AnswerRule::Balance:
        if (!r::isArray(answer, "data")) return r::errors(answer, result);
        payload[CStringUtf8("balances")] = r::read(answer, "data");
        result[data] = payload;
        return true;
    case AnswerRule::Login:
        if (!answer.contains(QLatin1String("data"))) return r::errors(answer, result);
        payload[data] = r::read(answer, "data");
        result[data] = payload;
        return true;
    case AnswerRule::Items:
        if (!r::isArray(answer, "data")) return r::errors(answer, result);
        payload[CStringUtf8("items")] = r::read(answer, "data");
        result[data] = payload;
        return true;
    case AnswerRule::Tfa: {
        if (!r::isObject(answer, "data")) return r::errors(answer, result);
        r::copy(payload, r::enterDataAttributes(answer), {"time-to-next-send", "is-valid"});
        result[data] = payload;
        return true;
    }
    case AnswerRule::DataObjectOrArray:
        if (!r::isObject(answer, "data") && !r::isArray(answer, "data")) return r::errors(answer, result);
        result[data] = r::read(answer, "data");
        return true;
    case AnswerRule::DataUnlessErrors:
        if (r::isArray(answer, "errors")) return r::errors(answer, result);
        result[data] = r::read(answer, "data");
        return true;
    }
    return false;
}

void parseCanChangeNickInfo(CCanChangeNickInfo& info, CWebServicesDataItem& result) {
    const CWebServicesDataItem& data = result[CStringUtf8("data")];
    info.m_canChange = data.getBool(CStringUtf8("canChange"));
    info.m_requiredPoints = data.getInt(CStringUtf8("requiredPoints"));
    info.m_remainingPoints = data.getInt(CStringUtf8("remainingPoints"));
    info.m_receivedPoints = data.getInt(CStringUtf8("receivedPoints"));
    if (info.m_requiredPoints < 1) info.m_requiredPoints = 100;
    if (info.m_remainingPoints < 0)
        info.m_remainingPoints = 0;
    else if (info.m_remainingPoints > info.m_requiredPoints)
        info.m_remainingPoints = info.m_requiredPoints;
}

CWebServicesRequestor::SendResult sendWebServiceRequest(CWebServicesRequestor* requestor, WebServiceRequestType type,
                                                        const CWebServicesDataItem& parameters, std::uint32_t clubId,
                                                        std::uint32_t unionId) {
    if (requestor == nullptr) return CWebServicesRequestor::SendResult{0, CStringUtf8("error-message.operation-failed")};
    return requestor->sendRequest(type, parameters, clubId, unionId);
}

}  // namespace cc
}  // namespace Poker
