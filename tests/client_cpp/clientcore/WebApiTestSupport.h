#pragma once

// A stand-in for the core's side of the web API requestor, and the canned
// answers that the loopback peer serves (http_peer.py, /answer/MS/B64/...).

#include <QtCore/QByteArray>

#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "client_cpp/clientcore/CoreTestSupport.h"
#include "clientcore/NetworkClient.h"
#include "clientcore/WebServicesRequestor.h"

namespace coretest {

inline tvl::base::CStringUtf8 u8(const std::string& text) { return tvl::base::CStringUtf8(text.c_str(), text.size()); }

class FakeWebHost : public Poker::cc::IWebServicesHost {
public:
    tvl::base::CStringUtf8 getEndpointUrl(const tvl::base::CStringUtf8& option) override {
        const auto found = endpoints.find(option.c_str());
        return found == endpoints.end() ? tvl::base::CStringUtf8() : u8(found->second);
    }
    tvl::base::CStringUtf8 buildWebPageUrl(const tvl::base::CStringUtf8& url) override {
        return Poker::cc::addUrlParameter(url, tvl::base::CStringUtf8("channel"), tvl::base::CStringUtf8("clients"));
    }
    tvl::base::CStringUtf8 getWebApiClientId() override { return u8(clientId); }
    tvl::base::CStringUtf8 getDisplayText(const tvl::base::CStringUtf8& key) override {
        const auto found = texts.find(key.c_str());
        return found == texts.end() ? key : u8(found->second);
    }

    std::map<std::string, std::string> endpoints;
    std::string clientId = "tarvoline";
    std::map<std::string, std::string> texts = {
        {"error-message.url-not-configured", "Address %1 is not configured"},
        {"error-message.web-service.unknown-request-type", "Unknown request %1"},
        {"error-message.web-service.clientId-not-found", "No client id"},
        {"error-message.operation-failed", "Operation failed"},
    };
};

// The path segment of a canned answer.
inline std::string cannedAnswer(const std::string& text) {
    if (text.empty()) return "empty";
    return QByteArray::fromStdString(text)
        .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals)
        .toStdString();
}

// A test whose service talks to the web API: the loopback peer serves canned
// answers to a requestor made on the first answer.
class WebApiTest : public ::testing::Test {
protected:
    // The next request gets the answer after the delay; true when this call
    // made the requestor.
    bool serveAnswer(const std::string& answer, int delayMs) {
        web.endpoints["webApiUrl"] = peer.url("/answer/" + std::to_string(delayMs) + "/" + cannedAnswer(answer));
        const bool made = !requestor;
        if (made)
            requestor = std::make_unique<Poker::cc::CWebServicesRequestor>(&web, &client,
                                                                           tvl::base::CStringUtf8("webApiUrl"));
        requestor->updateBaseUrl();
        return made;
    }

    HttpPeer peer;
    Poker::cc::CNetworkClient client;
    FakeWebHost web;
    std::unique_ptr<Poker::cc::CWebServicesRequestor> requestor;
};

}  // namespace coretest
