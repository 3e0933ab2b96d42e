#include "cdm/ClientSSLAgent.h"

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "cdm/NotificationQueue.h"
#include "tvl/Logging/Logger.h"

namespace tvl {
namespace base {
namespace net {

namespace detail_sslagent {

logging::CLogger sm_logger("Tvl.ClientSSLAgent");

// The kind that tells the core about a refused server certificate.
constexpr std::uint32_t kCertificateViolation = 49;

}  // namespace detail_sslagent

void CClientSSLAgent::onPeerCertificate(ISocket& socket, const CPeerCertificateInfo& info) {
    if (info.isVerified)
        return;
    m_refused.store(true);
    TVL_LOG_INFO(detail_sslagent::sm_logger, CStringUtf8("Session with sid=") + CStringUtf8::fromInt32(socket.getHandle()) +
                                                 " will be disconnected due to certificate violation");
    if (m_model)
        m_model->notificationQueue().push(new Poker::cdm::CNotification(detail_sslagent::kCertificateViolation));
    socket.disconnect();
}

}  // namespace net
}  // namespace base
}  // namespace tvl
