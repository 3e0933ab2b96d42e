#pragma once

// Keeps a change-nick button of its owner dialog up to date with the
// player's right to change the nickname: asks the operator's web API
// ("clientapi/users/can-change-nick"), keeps the answer in one record for
// the whole program, draws the progress towards the right into the button's
// images, and asks again at the server's interval until the change is
// allowed. GUI thread only.

#include <cstdint>
#include <memory>

#include "clientcore/WebServicesRequestor.h"
#include "clientcore/app/QueuedNotificationSink.h"
#include "scl/base/sclimagematrix.h"
#include "scl/ui/scltimer.h"

namespace Poker {
namespace cdm {
class CClientDataModel;
}
namespace cc {
class CNotificationSink;
class CNotificationPump;
}  // namespace cc
namespace gui {
class IPokerDialog;
}
namespace scl {
class CWidgetButton;
}
namespace utils {

class CCanChangeNickDataProcessor : public scl::ITimerEvents,
                                    public cc::IWebServicesRequestorEvents,
                                    public cc::IQueuedNotificationSink {
public:
    static constexpr std::uint32_t kTimerId = 777;
    static constexpr std::uint32_t kButtonId = 64873;

    // The owner shows the button and receives its clicks.
    CCanChangeNickDataProcessor(gui::IPokerDialog* owner, cdm::CClientDataModel* model, cc::CNotificationPump* pump,
                                bool requestsEnabled);
    ~CCanChangeNickDataProcessor() override;

    void start();
    void stop();
    void loadSkin();
    void requestCanChangeNick();
    void reloadRequestInterval();
    void authorizationChanged();

    void onTimerFired(scl::CTimer* timer) override;
    void onTimerReleased(scl::CTimer* timer) override;
    void webServiceRequestDidFinish(cc::CWebServicesRequestor* requestor, cc::WebServiceRequestType type,
                                    std::uint32_t id, bool succeeded, cc::CWebServicesDataItem& result) override;
    std::uint32_t getHandlerOverrideMask() override { return 0x400; }
    void onNotification(const cdm::CNotification* notification) override;

    // The record shared by every processor of the program.
    static cc::CCanChangeNickInfo& sharedData();
    // The filled part of the indicator for an image `size` long.
    static std::int32_t filledLength(const cc::CCanChangeNickInfo& info, std::int32_t size);

    scl::CWidgetButton* button() const { return m_button.get(); }
    bool isPolling() const { return m_timer != nullptr; }
    std::uint32_t requestIntervalMs() const { return m_requestInterval; }
    std::int32_t indicatorEdge() const { return m_indicatorEdge; }

private:
    void updateIndicator();
    cc::CWebServicesRequestor* requestor() const;
    bool loggedIn() const;

    std::unique_ptr<cc::CNotificationSink> m_sink;
    bool m_requestsEnabled;
    std::uint32_t m_requestInterval = 300000;
    gui::IPokerDialog* m_owner;
    cdm::CClientDataModel* m_model;
    std::unique_ptr<scl::CWidgetButton> m_button;
    scl::CImageMatrix m_savedImages;
    scl::CImageMatrix m_indicatorImages;
    std::int32_t m_indicatorEdge = 8;
    std::unique_ptr<scl::CTimer> m_timer;
    bool m_listening = false;
};

}  // namespace utils
}  // namespace Poker
