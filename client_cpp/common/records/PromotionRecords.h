#pragma once

// Records of promotions and player privileges: jackpot candidates and the
// jackpot amounts of a game, player levels with their chat and avatar
// rights, ready-made chat messages, and features switched on for a player or
// a club.

#include <cstdint>

#include "common/records/RecordFields.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

// A player at a table who may win a jackpot.
class CJackpotCandidateInfo : public CDeclaredRecord<CJackpotCandidateInfo> {
public:
    CJackpotCandidateInfo() = default;
    CJackpotCandidateInfo(std::uint32_t playerId_, std::uint32_t tableId_) : playerId(playerId_), tableId(tableId_) {}

    std::uint32_t playerId = 0;
    std::uint32_t tableId = 0;

    static const CRecordLayout& layout();
};

class CPlayerLevelInfo : public CDeclaredRecord<CPlayerLevelInfo> {
public:
    // Rights in `flags`.
    enum : std::uint32_t { ALLOW_USE_CHAT = 0x1, ALLOW_CHANGE_CHAT_COLOR = 0x2, ALLOW_CHANGE_AVATAR = 0x4 };

    std::uint32_t id = 0;
    std::uint32_t order = 0;  // position of the level
    std::uint32_t flags = 0;
    long long minCashAmount = 0;
    tvl::base::CStringUtf8 name;

    bool allowUseChat() const { return (flags & ALLOW_USE_CHAT) != 0; }
    bool allowChangeChatColor() const { return (flags & ALLOW_CHANGE_CHAT_COLOR) != 0; }
    bool allowChangeAvatar() const { return (flags & ALLOW_CHANGE_AVATAR) != 0; }

    static const CRecordLayout& layout();
};

class CFastMessageInfo : public CDeclaredRecord<CFastMessageInfo> {
public:
    std::uint32_t id = 0;
    tvl::base::CStringUtf8 message_name;     // the message's key
    tvl::base::CStringUtf8 translated_name;  // the message as shown

    static const CRecordLayout& layout();
};

class CPlayerFeatureInfo : public CDeclaredRecord<CPlayerFeatureInfo> {
public:
    // Player feature types.
    static constexpr char FEATURE_UNKNOWN = 'X';
    static constexpr char FEATURE_RABBIT_HUNTING = 'R';

    CPlayerFeatureInfo();

    std::uint32_t plr = 0;  // player id
    char FT = FEATURE_UNKNOWN;
    bool on = false;
    tvl::base::CStringUtf8 exp;  // expiry date-time
    std::uint32_t expc = 0;
    tvl::base::CStringUtf8 icon;
    std::uint32_t param = 0;

    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;
    virtual tvl::base::CStringUtf8 fieldsToString() const;

    static const CRecordLayout& layout();
};

// The jackpot amounts of one game.
class CJackpotGameInfo : public CDeclaredRecord<CJackpotGameInfo> {
public:
    std::uint32_t tableId = 0;
    std::uint32_t gameId = 0;
    long long jpp = 0;
    long long jrp = 0;

    // Sets the table and game and clears both amounts.
    void reset(std::uint32_t tableId_, std::uint32_t gameId_);
    bool hasJackpot() const { return jpp > 0 || jrp > 0; }

    bool operator==(const CJackpotGameInfo& other) const { return declaredEquals(other); }
    bool operator!=(const CJackpotGameInfo& other) const { return !(*this == other); }

    static const CRecordLayout& layout();
};

class CClubFeatureInfo : public CDeclaredRecord<CClubFeatureInfo> {
public:
    // Club feature types.
    static constexpr char FEATURE_UNKNOWN = 'X';
    static constexpr char FEATURE_LEVEL = 'L';

    CClubFeatureInfo();

    std::uint32_t clb = 0;  // club id
    char FT = FEATURE_UNKNOWN;
    bool on = false;
    tvl::base::CStringUtf8 exp;  // expiry date-time
    std::uint32_t expc = 0;
    std::uint32_t lvl = 0;
    std::uint32_t lcmmgr = 0;
    std::uint32_t lcmmbr = 0;
    bool latcu = false;
    bool latju = false;

    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;
    virtual tvl::base::CStringUtf8 fieldsToString() const;

    static const CRecordLayout& layout();
};

}  // namespace Poker
