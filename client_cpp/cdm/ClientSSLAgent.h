#pragma once

// The client's judge of the lobby server's certificate: a server whose
// certificate did not verify is reported to the model (notification 49) and
// its socket is closed right after the handshake. The link that owns the
// agent asks `refused()` before it tries again: a refused server is not
// called back, whatever the GUI thread has got round to.

#include <atomic>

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
    bool refused() const { return m_refused.load(); }

private:
    Poker::cdm::CClientDataModel* m_model;
    std::atomic<bool> m_refused{false};
};

}  // namespace net
}  // namespace base
}  // namespace tvl
