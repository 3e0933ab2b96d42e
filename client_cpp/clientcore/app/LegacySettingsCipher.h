#pragma once

// The cipher of values that earlier clients wrote into the settings store:
// AES-256-CFB128 under a key and initialisation vector that EVP_BytesToKey
// (SHA-1, 10 rounds) derives from the lower-case hex MD5 of a pass phrase
// (the data) and the first 8 characters of the upper-case hex MD5 of a salt
// source (the salt). It is kept only to read such values once; everything
// the client writes is sealed with the installation's key (CSettingsCipher).
// Its output is exactly as long as its input, whatever the length.
//
// The pass phrases and salt sources that earlier builds carried are settings
// of Client.ini, never texts of this program: "Legacy/CipherPassPhrase" and
// "Legacy/CipherSaltSource" (values written with the defaults) and
// "Legacy/PasswordSaltSource" (saved passwords, whose pass phrase is the
// nick). Without them old values are not read.

#include <QtCore/QByteArray>

namespace Poker {
namespace cc {

class CLegacySettingsCipher {
public:
    CLegacySettingsCipher(const QByteArray& passPhrase, const QByteArray& saltSource);

    bool isReady() const { return m_ready; }
    // The plain bytes, as many as given; `ok` false when not ready or the
    // cipher fails.
    QByteArray decrypt(const QByteArray& bytes, bool& ok) const;
    QByteArray encrypt(const QByteArray& plain, bool& ok) const;

    // The settings named above; empty when not configured.
    static QByteArray setting(const char* key);

private:
    QByteArray run(const QByteArray& input, bool encrypting, bool& ok) const;

    bool m_ready = false;
    unsigned char m_key[32] = {};
    unsigned char m_iv[16] = {};
};

}  // namespace cc
}  // namespace Poker
