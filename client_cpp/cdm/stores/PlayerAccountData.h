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
};

}  // namespace cdm
}  // namespace Poker
