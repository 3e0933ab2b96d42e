#pragma once

// The client of the operator's JSON web API. A caller names a request kind,
// hands over a parameter tree and gets a request id at once; the answer comes
// later, parsed into a result tree, to every listener of the requestor. All
// of it runs on the HTTP client's owner thread (the GUI thread).

#include <cstdint>
#include <map>
#include <vector>

#include "clientcore/NetworkClient.h"
#include "tvl/Core/StringUtf8.h"

class QJsonObject;
class QJsonValue;

namespace Poker {
namespace cc {

// A node of a parameter or result tree; copies are deep.
class CWebServicesDataItem {
public:
    // Keys made only of decimal digits that fit 32 bits order as numbers
    // ("2" before "10"; "01" and "1" are one key) and come before all other
    // keys, which order byte-wise. Keeping the digit keys apart keeps the
    // order strict, which a map needs.
    struct keyLess {
        bool operator()(const tvl::base::CStringUtf8& a, const tvl::base::CStringUtf8& b) const noexcept;
    };
    using Children = std::map<tvl::base::CStringUtf8, CWebServicesDataItem, keyLess>;

    CWebServicesDataItem() = default;
    explicit CWebServicesDataItem(const tvl::base::CStringUtf8& value) : m_value(value) {}

    const tvl::base::CStringUtf8& getValue(const tvl::base::CStringUtf8& key) const noexcept;
    std::int32_t getInt(const tvl::base::CStringUtf8& key) const noexcept;
    std::uint32_t getUInt(const tvl::base::CStringUtf8& key) const noexcept;
    double getDouble(const tvl::base::CStringUtf8& key) const noexcept;
    bool getBool(const tvl::base::CStringUtf8& key) const noexcept;
    bool isEmpty() const noexcept { return m_value.empty() && m_children.empty(); }
    void clear();
    bool has(const tvl::base::CStringUtf8& key) const { return m_children.count(key) != 0; }
    // The children in key order (array items by ascending index).
    const Children& children() const noexcept { return m_children; }
    // The child under the key, or null.
    const CWebServicesDataItem* child(const tvl::base::CStringUtf8& key) const;
    // The child under the key, made empty when missing.
    CWebServicesDataItem& operator[](const tvl::base::CStringUtf8& key) { return m_children[key]; }
    // Sets a child with a text.
    CWebServicesDataItem& set(const tvl::base::CStringUtf8& key, const tvl::base::CStringUtf8& value);

    static std::int32_t toInt(const tvl::base::CStringUtf8& text) noexcept;
    static std::uint32_t toUInt(const tvl::base::CStringUtf8& text) noexcept;
    static double toDouble(const tvl::base::CStringUtf8& text) noexcept;
    static bool isTrue(const tvl::base::CStringUtf8& text) noexcept { return text == tvl::base::CStringUtf8("true"); }

    // "code" = the code; for a code other than 0 also "error" = the message,
    // or the failure text given when the message is empty.
    void setError(std::int32_t code, const tvl::base::CStringUtf8& message,
                  const tvl::base::CStringUtf8& failureText);

    tvl::base::CStringUtf8 m_value;
    Children m_children;
};

// A JSON value as a tree: strings as they are, numbers with every digit they
// carry (integers below 2^53 in decimal, others in the shortest form that
// reads back the same), true/false as texts, arrays under "0", "1", ...
CWebServicesDataItem webServicesItemFromJson(const QJsonValue& value);

enum WebServiceRequestType : std::int32_t {
    wsrtNone = 0,
#define TVL_WS_REQUEST(type, name, method, path, pathChild, pathRule, params, endpoint, answer) name = type,
#include "clientcore/WebServiceRequests.def"
#undef TVL_WS_REQUEST
};

constexpr std::int32_t kWebServiceRequestTypeCount = 43;

class CWebServicesRequestor;

// Listeners of a requestor. They unregister before they go away.
class IWebServicesRequestorEvents {
public:
    virtual void webServiceRequestDidStart(CWebServicesRequestor* requestor, WebServiceRequestType type,
                                           std::uint32_t id);
    virtual void webServiceRequestDidFinish(CWebServicesRequestor* requestor, WebServiceRequestType type,
                                            std::uint32_t id, bool succeeded, CWebServicesDataItem& result) = 0;

protected:
    ~IWebServicesRequestorEvents() = default;
};

// What the requestor needs of the application: the server options, the
// strings bundle, the product configuration and the web page address builder
// of the core. The core implements it.
class IWebServicesHost {
public:
    // The endpoint URL of a server option; empty when it is not set.
    virtual tvl::base::CStringUtf8 getEndpointUrl(const tvl::base::CStringUtf8& option) = 0;
    // Adds the client's common query parameters to an address; the session
    // token only to https addresses of trusted hosts.
    virtual tvl::base::CStringUtf8 buildWebPageUrl(const tvl::base::CStringUtf8& url) = 0;
    virtual tvl::base::CStringUtf8 getWebApiClientId() = 0;
    // The display text of a text key (the key itself when it has none).
    virtual tvl::base::CStringUtf8 getDisplayText(const tvl::base::CStringUtf8& key) = 0;

protected:
    ~IWebServicesHost() = default;
};

// Sets one query item of an address, percent-encoding key and value, so that
// no text can add items or end the query; an item with the same key is
// replaced and the new one goes last.
tvl::base::CStringUtf8 addUrlParameter(const tvl::base::CStringUtf8& url, const tvl::base::CStringUtf8& key,
                                       const tvl::base::CStringUtf8& value);

// A text as one step of an address's path, percent-encoded (dots too); empty
// for an empty text, "." and "..", which no encoding keeps a step of their
// own. Path values of web API requests and banner places go through it.
tvl::base::CStringUtf8 encodePathStep(const tvl::base::CStringUtf8& value);

// The nickname-change allowance that answers of kinds 1 and 3 carry.
struct CCanChangeNickInfo {
    bool m_loaded = false;
    bool m_canChange = false;
    std::int32_t m_requiredPoints = 100;
    std::int32_t m_remainingPoints = 100;
    std::int32_t m_receivedPoints = 0;

    void reset() { *this = CCanChangeNickInfo(); }
};

void parseCanChangeNickInfo(CCanChangeNickInfo& info, CWebServicesDataItem& result);

class CWebServicesRequestor : public INetworkClientEvents {
public:
    struct SendResult {
        std::uint32_t requestId = 0;
        tvl::base::CStringUtf8 errorText;
    };

    // The option name is "ServicesURL" or "webApiUrl".
    CWebServicesRequestor(IWebServicesHost* host, CNetworkClient* client, const tvl::base::CStringUtf8& optionName);
    // Cancels the requests still running without telling the listeners.
    virtual ~CWebServicesRequestor();

    CWebServicesRequestor(const CWebServicesRequestor&) = delete;
    CWebServicesRequestor& operator=(const CWebServicesRequestor&) = delete;

    void addListener(IWebServicesRequestorEvents* listener);
    void removeListener(IWebServicesRequestorEvents* listener);

    SendResult sendRequest(WebServiceRequestType type, const CWebServicesDataItem& parameters, std::uint32_t clubId,
                           std::uint32_t unionId);
    SendResult sendRequest(WebServiceRequestType type, std::uint32_t clubId = 0, std::uint32_t unionId = 0);

    // Re-reads the base URL; an endpoint without scheme is taken as https.
    void updateBaseUrl();
    // Called with the type of every notification the core's sink receives;
    // the ready notification (6) re-reads the base URL.
    void onNotificationType(std::int32_t type);

    // Empty for an unknown kind, and for a path value that is empty, "." or
    // ".." (sendRequest refuses those with the operation-failed text).
    tvl::base::CStringUtf8 getRequestPath(WebServiceRequestType type, const CWebServicesDataItem& parameters,
                                          std::uint32_t clubId, std::uint32_t unionId) const;
    // The name ("wsrtLogin") and the endpoint option of a kind; empty for an
    // unknown kind or one no caller sends.
    static const char* getRequestName(WebServiceRequestType type);
    static const char* getRequestEndpoint(WebServiceRequestType type);

    const tvl::base::CStringUtf8& getBaseUrl() const noexcept { return m_baseUrl; }
    const tvl::base::CStringUtf8& getOptionName() const noexcept { return m_optionName; }
    CNetworkClient* getNetworkClient() const noexcept { return m_client; }

    // INetworkClientEvents
    bool isSuccessfulResponse(CNetworkClient* client, const CNetworkRequest* request,
                              const tvl::base::CStringUtf8& text) override;
    void networkRequestStarted(CNetworkClient* client, const CNetworkRequest* request) override;
    void networkRequestComplete(CNetworkClient* client, const CNetworkRequest* request, bool succeeded,
                                const tvl::base::CStringUtf8& text) override;

private:
    struct CPending {
        WebServiceRequestType type;
        std::uint32_t id;
        const CNetworkRequest* request;
    };

    // Fills the result from the answer object; returns succeeded.
    bool parseResponse(WebServiceRequestType type, const QJsonObject& answer, CWebServicesDataItem& result) const;
    tvl::base::CStringUtf8 failureText() const;

    IWebServicesHost* m_host;
    CNetworkClient* m_client;
    tvl::base::CStringUtf8 m_baseUrl;
    tvl::base::CStringUtf8 m_optionName;
    std::uint32_t m_counter = 0;
    std::vector<IWebServicesRequestorEvents*> m_listeners;
    std::map<const CNetworkRequest*, CPending> m_pending;
};

// Sends through the requestor, or fails with the text key
// "error-message.operation-failed" when there is no requestor (yet).
CWebServicesRequestor::SendResult sendWebServiceRequest(CWebServicesRequestor* requestor, WebServiceRequestType type,
                                                        const CWebServicesDataItem& parameters, std::uint32_t clubId,
                                                        std::uint32_t unionId);

}  // namespace cc
}  // namespace Poker
