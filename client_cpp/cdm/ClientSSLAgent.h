#pragma once

// The client's judge of the lobby server's certificate: a server whose
// certificate did not verify is reported to the model (notification 49) and
// its socket is closed right after the handshake.

#include "tvl/Net/SSLContext.h"

namespace Poker {
namespace cdm {
class CClientDataModel;
}  // namespace cdm
}  // namespace Poker

namespace tvl {
namespace base {
namespace net {

class CClientSSLAgent : public ISSLAgent {
public:
    explicit CClientSSLAgent(Poker::cdm::CClientDataModel* model) : m_model(model) {}

    void onPeerCertificate(ISocket& socket, const CPeerCertificateInfo& info) override;

private:
    Poker::cdm::CClientDataModel* m_model;
};

}  // namespace net
}  // namespace base
}  // namespace tvl
