#include "clientcore/app/LegacySettingsCipher.h"

#include <openssl/evp.h>

#include <memory>

#include <QtCore/QCryptographicHash>

#include "clientcore/app/CoreHelpers.h"
#include "clientcore/app/LocalData.h"

namespace Poker {
namespace cc {

CLegacySettingsCipher::CLegacySettingsCipher(const QByteArray& passPhrase, const QByteArray& saltSource) {
    if (passPhrase.isEmpty() || saltSource.isEmpty())
        return;
    const QByteArray data = QCryptographicHash::hash(passPhrase, QCryptographicHash::Md5).toHex();
    const QByteArray salt = QCryptographicHash::hash(saltSource, QCryptographicHash::Md5).toHex().toUpper().left(8);
    m_ready = EVP_BytesToKey(EVP_aes_256_cbc(), EVP_sha1(), reinterpret_cast<const unsigned char*>(salt.constData()),
                             reinterpret_cast<const unsigned char*>(data.constData()), data.size(), 10, m_key,
                             m_iv) == 32;
}

QByteArray CLegacySettingsCipher::run(const QByteArray& input, bool encrypting, bool& ok) const {
    ok = false;
    if (!m_ready)
        return QByteArray();
    std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!context ||
        EVP_CipherInit_ex(context.get(), EVP_aes_256_cfb128(), nullptr, m_key, m_iv, encrypting ? 1 : 0) != 1)
        return QByteArray();
    // A stream mode: the output is as long as the input (plus room for the
    // final step, which adds nothing).
    QByteArray output(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    int written = 0;
    int last = 0;
    if (EVP_CipherUpdate(context.get(), reinterpret_cast<unsigned char*>(output.data()), &written,
                         reinterpret_cast<const unsigned char*>(input.constData()), input.size()) != 1 ||
        EVP_CipherFinal_ex(context.get(), reinterpret_cast<unsigned char*>(output.data()) + written, &last) != 1)
        return QByteArray();
    output.truncate(written + last);
    ok = true;
    return output;
}

QByteArray CLegacySettingsCipher::decrypt(const QByteArray& bytes, bool& ok) const {
    return run(bytes, false, ok);
}

QByteArray CLegacySettingsCipher::encrypt(const QByteArray& plain, bool& ok) const {
    return run(plain, true, ok);
}

QByteArray CLegacySettingsCipher::setting(const char* key) {
    CSettings ini(getContentFolder() + "Client.ini");
    const tvl::base::CStringUtf8 value = ini.getString(tvl::base::CStringUtf8(key), tvl::base::CStringUtf8());
    return QByteArray(value.c_str(), static_cast<int>(value.size()));
}

}  // namespace cc
}  // namespace Poker
