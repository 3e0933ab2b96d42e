#include "tvl/System/SSLInitializer.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include "tvl/Core/Exception.h"

namespace tvl {
namespace base {
namespace config {

void CSSLInitializer::initialize()
{
    if (OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS | OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr) != 1)
        throw EConfigException("OPENSSL_init_ssl failed");
    ERR_clear_error();
}

}  // namespace config
}  // namespace base
}  // namespace tvl
