#pragma once

// What the web API requestors, the avatar downloader and the marketing
// reporter need of the core: the server's endpoint options, the
// page address builder, the display texts, the notifications of ready or
// failed avatars, the logged-in player's identity and the core's requestor.

#include <cstdint>

#include "clientcore/AvatarDownloader.h"
#include "clientcore/WebEngage.h"
#include "clientcore/WebServicesRequestor.h"

namespace Poker {
namespace cc {

class CCoreAppManager;

class CCoreWebHost : public IWebServicesHost, public IAvatarHost, public IWebEngageHost {
public:
    explicit CCoreWebHost(CCoreAppManager& core) : m_core(core) {}
    virtual ~CCoreWebHost() = default;

    // The server option resolved as an endpoint; when the server names none,
    // the same-named key of the "Services" section of Client.ini (which the
    // local test room's set-up fills).
    tvl::base::CStringUtf8 getEndpointUrl(const tvl::base::CStringUtf8& option) override;
    tvl::base::CStringUtf8 buildWebPageUrl(const tvl::base::CStringUtf8& url) override;
    tvl::base::CStringUtf8 getWebApiClientId() override;
    tvl::base::CStringUtf8 getDisplayText(const tvl::base::CStringUtf8& key) override;
    tvl::base::CStringUtf8 getAvatarBaseUrl() override;
    void postAvatarReady(std::uint32_t avatarId) override;
    void postAvatarFailed(std::uint32_t avatarId, const tvl::base::CStringUtf8& text) override;
    void dropCachedImages(const tvl::base::CStringUtf8&) override {}

    std::uint32_t getLoggedInPlayerId() override;
    tvl::base::CStringUtf8 getAccountPhone() override;
    tvl::base::CStringUtf8 getAccountEmail() override;
    tvl::base::CStringUtf8 getAccountNickname() override;
    tvl::base::CStringUtf8 getDeviceString() override;


private:
    CCoreAppManager& m_core;
};

}  // namespace cc
}  // namespace Poker
