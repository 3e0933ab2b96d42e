#pragma once

// Prepares the TLS library with its error strings. Kept apart from the other
// initialisable services so that only programs that use it link OpenSSL.

#include "tvl/System/LibraryInit.h"

namespace tvl {
namespace base {
namespace config {

class CSSLInitializer : public IInitializable {
public:
    CSSLInitializer() : IInitializable("CSSLInitializer") {}
    // OPENSSL_init_ssl with the SSL and crypto error strings, then clears the
    // error queue.
    void initialize() override;
    void shutdown() override {}
};

}  // namespace config
}  // namespace base
}  // namespace tvl
