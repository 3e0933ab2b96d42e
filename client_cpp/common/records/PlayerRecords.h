#pragma once

// Records of a player: the short entry (id, avatar, nickname) that the
// transfer dialogs offer for completion, the full profile that the servers
// pass between them, a player's rights on an object of a group activity, and
// one player's win of a personal jackpot.

#include <cstdint>

#include "common/game/AttributesMixin.h"
#include "common/records/RecordFields.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

// Below protocol version 299 the player records carry only the attribute
// "tag2", as a plain text at a fixed place; from 299 the whole attribute set
// travels instead. Writing sends the attribute's value (empty when absent);
// reading stores the text under "tag2" (also when empty) and touches nothing
// else of the set.
constexpr std::uint32_t kWholeAttributeSetVersion = 299;
void writeTag2Attribute(const CAttributesMixin& attributes, COutStream& stream);
void readTag2Attribute(CAttributesMixin& attributes, CInStream& stream);
std::uint64_t tag2AttributeSize(const CAttributesMixin& attributes);

class CPlayerInfoLight : public CDeclaredRecord<CPlayerInfoLight> {
public:
    std::uint32_t id = 0;
    std::uint32_t avatar = 0;
    tvl::base::CStringUtf8 nick;

    static const CRecordLayout& layout();
};

class CPlayerInfo : public ISerializable, public CAttributesMixin {
public:
    std::uint32_t id = 0;
    tvl::base::CStringUtf8 firstName;
    tvl::base::CStringUtf8 familyName;
    tvl::base::CStringUtf8 middleName;
    tvl::base::CStringUtf8 nick;
    tvl::base::CStringUtf8 city;
    tvl::base::CStringUtf8 otherText;  // carried, never printed
    bool chatDisabled = false;
    bool blocked = false;
    std::uint32_t upTime = 0;
    std::uint32_t avatar = 0;
    std::int32_t gender = ' ';
    std::uint32_t lvl = 0;
    bool needApprove = false;
    std::uint32_t rate = 0;
    bool chatBanned = false;
    tvl::base::CStringUtf8 chatBanningLimit;  // end of a chat ban; empty by default
    bool affiliate = false;
    tvl::base::CStringUtf8 tag;
    bool pro = false;
    std::int32_t proColor = 0xFF0000;
    tvl::base::CStringUtf8 displayName;
    char blockingReason = ' ';
    std::uint32_t preferedCurrencyId = 0;
    bool isRabbitHuntingPurchased = false;
    std::uint32_t skinId = 0;
    std::uint32_t playerCountryId = 0;
    std::uint32_t numRegSteps = 0;  // registration steps still open

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    // First name, then " family" and " middle" for those not empty.
    tvl::base::CStringUtf8 getName() const;
    // True while a ban is on: `chatBanned`, or a ban end at least one second
    // after the current UTC time. An empty limit or the null date means no
    // ban end. A malformed limit throws (tvl::base::ELogicError or
    // tvl::base::EInvalidArgument from the date parser).
    bool isChatBanned() const;

    bool operator==(const CPlayerInfo& other) const;
    bool operator!=(const CPlayerInfo& other) const { return !(*this == other); }

    // The fields before the "tag2" place, and those after it.
    static const CRecordLayout& headLayout();
    static const CRecordLayout& tailLayout();
};

class CPlayerGroupAssignment : public CDeclaredRecord<CPlayerGroupAssignment> {
public:
    std::uint32_t playerId = 0;
    std::uint32_t objectId = 0;  // the object of the group activity
    bool canObserve = false;
    bool canPlay = false;

    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;
    virtual tvl::base::CStringUtf8 fieldsToString(std::uint32_t protocolVersion) const;

    static const CRecordLayout& layout();
};

class CPersonalJackpot : public CDeclaredRecord<CPersonalJackpot> {
public:
    std::uint32_t playerId = 0;
    std::uint32_t playerEntryIdx = 0;  // 0 to 255 on the wire
    tvl::base::CStringUtf8 playerNickOrDisplayName;
    long long amount = 0;
    std::uint32_t jackpotBankId = 0;
    std::int32_t jackpotType = '_';
    std::int32_t jackpotMoneyType = '_';
    std::int32_t jackpotPlayerType = '_';
    tvl::base::CStringUtf8 combination;

    static const CRecordLayout& layout();
};

}  // namespace Poker
