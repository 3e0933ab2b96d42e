#pragma once

// The logged-in player's account details as the server's UserDetails message
// gives them; copied in and out of the player data store as a whole.

#include <cstdint>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cdm {

struct CPlayerAccountData {
    tvl::base::CStringUtf8 nickName;
    tvl::base::CStringUtf8 displayName;
    tvl::base::CStringUtf8 firstName;
    tvl::base::CStringUtf8 familyName;
    tvl::base::CStringUtf8 middleName;
    std::uint32_t countryId = 0;
    tvl::base::CStringUtf8 state;
    tvl::base::CStringUtf8 zipCode;
    tvl::base::CStringUtf8 city;
    tvl::base::CStringUtf8 address;
    tvl::base::CStringUtf8 phoneNumber;
    tvl::base::CStringUtf8 eMail;
    std::int32_t gender = ' ';
    std::uint32_t avatar = 0;
    tvl::base::CStringUtf8 dob;
    std::int32_t playerLevel = 0;
    bool pro = false;
    std::int32_t proColor = 0;
    bool verified = false;
    bool chatBanned = false;
    std::uint32_t preferedCurrencyId = 0;
    bool isClubPlayer = false;
    std::uint32_t clubId = 0;
    tvl::base::CStringUtf8 skinKey;
    tvl::base::CStringUtf8 bonusCode;
    tvl::base::CStringUtf8 referredBy;
    tvl::base::CStringUtf8 tag;
    tvl::base::CStringUtf8 notificationLang;
    bool sendInfoNotifications = false;
    bool sendSystemNotifications = false;
    // Further UserDetails fields kept by the log-in handler.
    tvl::base::CStringUtf8 pre;
    bool needApprove = false;
    bool affiliate = false;
    tvl::base::CStringUtf8 notes;
    tvl::base::CStringUtf8 pendedEmail;
    std::uint32_t playerRateFloor = 0;
    std::int32_t tfaType = '_';
    std::int32_t tfaAttemptsNumber = 0;
    std::uint32_t tfaFlags = 0;
    std::uint32_t numRemainingRegistrationSteps = 0;
};

}  // namespace cdm
}  // namespace Poker
