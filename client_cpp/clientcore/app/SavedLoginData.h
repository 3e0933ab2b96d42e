#pragma once

// The log-in that the client remembers between runs: what the player chose
// to keep of nick, password and log-in codes, and the guest account of this
// computer. Plain values go to the top level of the application's settings
// store; the two passwords are stored as sealed byte arrays under
// "UserPwd" and "GuestUserPwd", each bound to the nick it belongs to, so a
// password opens only for the nick it was saved with.

#include <QtCore/QByteArray>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cc {

class CSavedLoginData {
public:
    CSavedLoginData() = default;

    // Replaces the fields with what the settings store keeps; a password
    // that does not open stays empty.
    void load();
    // Writes the fields; a value whose keep flag is off is removed (the
    // password also when the nick is not kept), and a
    // password that cannot be sealed leaves the stored one as it was.
    void save() const;

    tvl::base::CStringUtf8 alphaCode;
    tvl::base::CStringUtf8 numericCode;
    tvl::base::CStringUtf8 nick;
    tvl::base::CStringUtf8 password;
    bool saveAlphaCode = false;
    bool saveNumericCode = false;
    bool savePassword = false;
    bool saveUser = false;
    tvl::base::CStringUtf8 guestNick;
    tvl::base::CStringUtf8 guestPassword;

    // The sealed form of a password for a nick; an empty password gives an
    // empty array. Empty (and `ok` false) when sealing fails.
    static QByteArray sealPassword(const tvl::base::CStringUtf8& nick, const tvl::base::CStringUtf8& password,
                                   bool& ok);
    // The password of a sealed form; empty when it does not open for the nick
    // or is not valid UTF-8.
    static tvl::base::CStringUtf8 openPassword(const tvl::base::CStringUtf8& nick, const QByteArray& sealed);
};

}  // namespace cc
}  // namespace Poker
