#include "clientcore/app/SavedLoginData.h"

#include "clientcore/app/LegacySettingsCipher.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

#include "clientcore/app/LocalData.h"
#include "tvl/Core/Exception.h"

namespace Poker {
namespace cc {

namespace detail_savedlogin {

// What a sealed password is bound to besides the installation's key: its
// purpose and the nick it belongs to.
QByteArray passwordContext(const tvl::base::CStringUtf8& nick) {
    return QByteArray("saved-login-password\n") + QByteArray(nick.c_str(), static_cast<int>(nick.size()));
}

bool readFlag(const CSettings& settings, const char* key) {
    return settings.getBool(key, false);
}

}  // namespace detail_savedlogin

QByteArray CSavedLoginData::sealPassword(const tvl::base::CStringUtf8& nick, const tvl::base::CStringUtf8& password,
                                         bool& ok) {
    ok = true;
    if (password.empty())
        return QByteArray();
    QByteArray sealed;
    try {
        sealed = CSettingsCipher().encrypt(QByteArray(password.c_str(), static_cast<int>(password.size())),
                                           detail_savedlogin::passwordContext(nick));
    } catch (const tvl::base::EException&) {
        // No installation key can be kept: the password is not written.
    }
    ok = !sealed.isEmpty();
    return sealed;
}

tvl::base::CStringUtf8 CSavedLoginData::openPassword(const tvl::base::CStringUtf8& nick, const QByteArray& sealed) {
    if (sealed.isEmpty())
        return tvl::base::CStringUtf8();
    QByteArray plain;
    try {
        plain = CSettingsCipher().decrypt(sealed, detail_savedlogin::passwordContext(nick));
    } catch (const tvl::base::EException&) {
        return tvl::base::CStringUtf8();
    }
    // A password an earlier client stored with its own cipher is read once;
    // the next save seals it with this installation's key.
    if (plain.isEmpty()) {
        const QByteArray salt = CLegacySettingsCipher::setting("Legacy/PasswordSaltSource");
        bool ok = false;
        if (!salt.isEmpty())
            plain = CLegacySettingsCipher(QByteArray(nick.c_str(), static_cast<int>(nick.size())), salt)
                        .decrypt(sealed, ok);
        if (!ok)
            plain.clear();
    }
    if (plain.isEmpty() || plain.contains('\0'))
        return tvl::base::CStringUtf8();
    // Bytes that are not UTF-8 are no password.
    const QString text = QString::fromUtf8(plain);
    if (text.toUtf8() != plain)
        return tvl::base::CStringUtf8();
    return tvl::base::CStringUtf8(plain.constData(), static_cast<std::size_t>(plain.size()));
}

void CSavedLoginData::load() {
    const CSettings settings;
    alphaCode = tvl::base::CStringUtf8();
    numericCode = tvl::base::CStringUtf8();
    nick = tvl::base::CStringUtf8();
    password = tvl::base::CStringUtf8();
    saveAlphaCode = detail_savedlogin::readFlag(settings, "SaveAlphaCode");
    saveNumericCode = detail_savedlogin::readFlag(settings, "SaveNumericCode");
    saveUser = detail_savedlogin::readFlag(settings, "SaveUser");
    savePassword = detail_savedlogin::readFlag(settings, "SavePwd");
    if (saveAlphaCode)
        alphaCode = settings.getString("UserAlphaCode", "");
    if (saveNumericCode)
        numericCode = settings.getString("UserNumericCode", "");
    if (saveUser)
        nick = settings.getString("UserNick", "");
    if (savePassword && !nick.empty())
        password = openPassword(nick, settings.value("UserPwd").toByteArray());
    guestPassword = tvl::base::CStringUtf8();
    guestNick = settings.getString("GuestUserNick", "");
    if (!guestNick.empty())
        guestPassword = openPassword(guestNick, settings.value("GuestUserPwd").toByteArray());
}

void CSavedLoginData::save() const {
    CSettings settings;
    settings.setBool("SaveAlphaCode", saveAlphaCode);
    settings.setBool("SaveNumericCode", saveNumericCode);
    settings.setBool("SaveUser", saveUser);
    settings.setBool("SavePwd", savePassword);
    const struct {
        const char* key;
        bool keep;
        const tvl::base::CStringUtf8& value;
    } plain[] = {{"UserAlphaCode", saveAlphaCode, alphaCode},
                 {"UserNumericCode", saveNumericCode, numericCode},
                 {"UserNick", saveUser, nick}};
    for (const auto& entry : plain) {
        if (entry.keep)
            settings.setString(entry.key, entry.value);
        else
            settings.remove(entry.key);
    }
    bool ok = false;
    // A password kept without its nick could never be opened again: it goes.
    if (!savePassword || !saveUser || nick.empty()) {
        settings.remove("UserPwd");
    } else {
        const QByteArray sealed = sealPassword(nick, password, ok);
        if (ok)
            settings.setByteArray("UserPwd", sealed.constData(), sealed.size());
    }
    if (guestNick.empty()) {
        settings.remove("GuestUserNick");
        settings.remove("GuestUserPwd");
        return;
    }
    settings.setString("GuestUserNick", guestNick);
    const QByteArray sealed = sealPassword(guestNick, guestPassword, ok);
    if (ok)
        settings.setByteArray("GuestUserPwd", sealed.constData(), sealed.size());
}

}  // namespace cc
}  // namespace Poker
