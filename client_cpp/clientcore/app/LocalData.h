#pragma once

// The player's local data used by the client core: the settings store (the
// application's QSettings or an INI file), the cipher that protects the
// secrets kept there, and the single-instance guard.
//
// Secrets ("InfoData", "LastSessionAuth", launch tokens) are enciphered with
// a random key made once per installation and kept in a file of mode 0600
// beside the settings, never with a key compiled into the program.

#include <cstdint>
#include <memory>

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include "tvl/Core/StringUtf8.h"

class QLocalServer;
class QLockFile;
class QSettings;

namespace Poker {
namespace cc {

class CSettings {
public:
    // The application's settings store.
    CSettings();
    // An INI file, written when the object goes away.
    explicit CSettings(const tvl::base::CStringUtf8& iniPath);
    ~CSettings();

    bool contains(const tvl::base::CStringUtf8& key) const;
    QVariant value(const tvl::base::CStringUtf8& key, const QVariant& def = QVariant()) const;
    int getInt(const tvl::base::CStringUtf8& key, int def) const;
    tvl::base::CStringUtf8 getString(const tvl::base::CStringUtf8& key, const tvl::base::CStringUtf8& def) const;
    void setString(const tvl::base::CStringUtf8& key, const tvl::base::CStringUtf8& text);
    void setInt(const tvl::base::CStringUtf8& key, int value);
    bool getBool(const tvl::base::CStringUtf8& key, bool def) const;
    void setBool(const tvl::base::CStringUtf8& key, bool value);
    // A negative length takes the bytes up to the first NUL.
    void setByteArray(const tvl::base::CStringUtf8& key, const char* data, int length);
    QByteArray getByteArray(const tvl::base::CStringUtf8& key) const;
    void setValue(const tvl::base::CStringUtf8& key, const QVariant& value);
    unsigned getUInt(const tvl::base::CStringUtf8& key, unsigned def) const;
    void setUInt(const tvl::base::CStringUtf8& key, unsigned value);
    std::int64_t getInt64(const tvl::base::CStringUtf8& key, std::int64_t def) const;
    void setInt64(const tvl::base::CStringUtf8& key, std::int64_t value);
    double getDouble(const tvl::base::CStringUtf8& key, double def) const;
    void setDouble(const tvl::base::CStringUtf8& key, double value);
    void remove(const tvl::base::CStringUtf8& key);
    // The settings store's own file.
    QString fileName() const;

    // A secret kept enciphered (Base64 of the cipher text); empty when absent
    // or when it does not decipher with this installation's key.
    tvl::base::CStringUtf8 getProtected(const tvl::base::CStringUtf8& key) const;
    void setProtected(const tvl::base::CStringUtf8& key, const tvl::base::CStringUtf8& text);

private:
    std::unique_ptr<QSettings> m_settings;
    bool m_ini;
};

// AES-256-GCM under the installation's key (or a key given by the caller):
// nonce, cipher text and tag in one byte array.
class CSettingsCipher {
public:
    // The installation's key, made on first use.
    CSettingsCipher();
    explicit CSettingsCipher(const QByteArray& key);

    // Empty on failure.
    QByteArray encrypt(const QByteArray& plain) const;
    // Empty on failure (wrong key, damaged text).
    QByteArray decrypt(const QByteArray& sealed) const;
    // Sealed for one context (such as the nick a password belongs to): the
    // text opens only with the same context.
    QByteArray encrypt(const QByteArray& plain, const QByteArray& context) const;
    QByteArray decrypt(const QByteArray& sealed, const QByteArray& context) const;

    // The key file of the installation: "install.key" in the settings folder,
    // 32 random bytes, created exclusively with mode 0600. A file that is not
    // a regular file of this user, that others may read or change, or that
    // is unreadable or short is replaced (a link is never followed). Raises
    // EOSError when no key can be kept.
    static QByteArray installationKey();
    static QString installationKeyPath();

private:
    QByteArray m_key;
};

// The launch token: the current UTC time, enciphered and Base64-encoded.
tvl::base::CStringUtf8 createLaunchToken();
// True for a token made in the last 600 seconds (or in the future); the
// token is replaced by its deciphered time text.
bool isLaunchTokenValid(tvl::base::CStringUtf8& token);

// The primary screen's orientation: 1 (portrait) for a portrait or inverted
// portrait screen, else 2 (landscape), 2 also without a screen.
std::int32_t screenOrientation();
// True for an inverted portrait or inverted landscape screen.
bool isScreenOrientationInverted();
// The platform's hook for a form's orientation; a desktop window does not
// turn, so it does nothing here.
void setPlatformOrientation(std::int32_t orientation);

// One running client per user and installation: the first instance listens
// on a local socket named after its data folder; a second one finds it there
// and asks it to come to the front. The socket lies in a folder no other user
// can enter: the user's runtime folder (XDG_RUNTIME_DIR) when it is private,
// else the folder "run" (mode 0700) of the application support folder.
// A lock file beside the socket is taken first, so that two instances
// starting at the same moment cannot both find the name free; a lock left
// by a crashed instance is stale once its process is gone.
class CSingleInstanceGuard {
public:
    CSingleInstanceGuard();
    ~CSingleInstanceGuard();

    // True when another instance answers; it is asked to come to the front.
    bool isAnotherInstanceRunning();
    // Claims the name for this instance; false when another holds it.
    bool claim();
    void release();
    void platformWindowShown(bool) {}
    // The socket's full path; empty when no private folder can be had.
    static QString serverName();

private:
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

}  // namespace cc
}  // namespace Poker
