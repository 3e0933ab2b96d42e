#pragma once

// What the store services (player and club purchases) need of the core: the
// web API requestor, the HTTP client, texts, messages over the main lobby,
// reports and the settings store.

#include <cstdint>

#include "clientcore/store/ClubPurchasingService.h"
#include "clientcore/store/InAppPurchasingService.h"

namespace Poker {
namespace cc {

class CCoreAppManager;

class CCoreStoreHost final : public IInAppPurchasingHost, public IClubPurchasingHost {
public:
    explicit CCoreStoreHost(CCoreAppManager& core) : m_core(core) {}

    CWebServicesRequestor* getWebApiRequestor() override;
    tvl::base::CStringUtf8 getDisplayText(const tvl::base::CStringUtf8& key) override;
    // Real money in the currency of the player's selected money type.
    tvl::base::CStringUtf8 formatRealMoney(std::int64_t amount) override;
    void showErrorAlertMessage(const tvl::base::CStringUtf8& caption, const tvl::base::CStringUtf8& text) override;
    void showInfoAlertMessage(const tvl::base::CStringUtf8& caption, const tvl::base::CStringUtf8& text) override;
    void reportException(const tvl::base::CStringUtf8& description, bool fatal) override;
    void sendApplicationFailureEvent(const tvl::base::CStringUtf8& description) override;
    bool useGoogleAnalytics() override;
    bool useWebengage() override;
    tvl::base::CStringUtf8 readSetting(const tvl::base::CStringUtf8& key) override;
    void writeSetting(const tvl::base::CStringUtf8& key, const tvl::base::CStringUtf8& value) override;
    CNetworkClient* getNetworkClient() override;
    void reloadClubLists() override;

private:
    CCoreAppManager& m_core;
};

}  // namespace cc
}  // namespace Poker
