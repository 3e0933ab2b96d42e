#pragma once

// What the registration form hands to the model for a new account.

#include <cstdint>
#include <unordered_map>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cdm {

struct CRegistrationDetails {
    using Attributes = std::unordered_map<tvl::base::CStringUtf8, tvl::base::CStringUtf8>;

    tvl::base::CStringUtf8 nickName;
    tvl::base::CStringUtf8 firstName;
    tvl::base::CStringUtf8 familyName;
    tvl::base::CStringUtf8 middleName;
    std::uint32_t countryId = 0;
    tvl::base::CStringUtf8 state;
    tvl::base::CStringUtf8 zipCode;
    tvl::base::CStringUtf8 city;
    tvl::base::CStringUtf8 phoneNumber;
    tvl::base::CStringUtf8 eMail;
    tvl::base::CStringUtf8 address;
    std::int32_t gender = ' ';  // 'M', 'F' or a blank when none was chosen
    tvl::base::CStringUtf8 bonusCode;
    tvl::base::CStringUtf8 referredBy;
    tvl::base::CStringUtf8 tag;
    tvl::base::CStringUtf8 pre;
    tvl::base::CStringUtf8 dob;
    bool pro = false;
    std::int32_t proColor = 0;
    tvl::base::CStringUtf8 displayName;
    std::uint32_t tfaFlags = 0;
    std::int32_t tfaType = '_';
    // Both go into the message's attribute set, the second after the first.
    Attributes attributes;
    Attributes extraAttributes;
};

}  // namespace cdm
}  // namespace Poker
