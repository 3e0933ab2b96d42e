#pragma once

// Small records of the room around its tables: the prize bank of spin
// tournaments, spectators, how notifications reach a player outside the
// room, stickers, the stored account of a stay at a table, and skins.

#include <cstdint>

#include "common/records/RecordFields.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CSpinTournamentBankInfo : public CDeclaredRecord<CSpinTournamentBankInfo> {
public:
    std::uint32_t id = 0;
    std::int32_t moneyType = '_';
    tvl::base::CStringUtf8 prizeTable{tvl::base::CStringUtf8::inlineLiteral("Default")};  // name of the prize table
    long long pool = 0;
    long long poolUpperLimit = 0;
    long long autoTopUp = 0;

    bool operator==(const CSpinTournamentBankInfo& other) const { return declaredEquals(other); }
    bool operator!=(const CSpinTournamentBankInfo& other) const { return !(*this == other); }

    static const CRecordLayout& layout();
};

class CTableSpectatorInfo : public CDeclaredRecord<CTableSpectatorInfo> {
public:
    std::uint32_t tableId = 0;
    std::uint32_t playerId = 0;
    std::uint32_t avatarId = 0;
    tvl::base::CStringUtf8 nickName;
    tvl::base::CStringUtf8 displayName;
    tvl::base::CStringUtf8 lastVisitStamp;
    std::uint32_t playerCountryId = 0;

    bool operator==(const CTableSpectatorInfo& other) const { return declaredEquals(other); }
    bool operator!=(const CTableSpectatorInfo& other) const { return !(*this == other); }
    // The spectators list order: the latest visit first (byte-wise comparison
    // of the date-time texts).
    bool operator<(const CTableSpectatorInfo& other) const;

    static const CRecordLayout& layout();
};

class CPlayerNotificationInfo : public CDeclaredRecord<CPlayerNotificationInfo> {
public:
    std::uint32_t playerId = 0;
    tvl::base::CStringUtf8 externalId;
    tvl::base::CStringUtf8 externalSystemCode;
    std::uint32_t skinId = 0;

    static const CRecordLayout& layout();
};

class CStickerInfo : public CDeclaredRecord<CStickerInfo> {
public:
    std::uint32_t id = 0;
    std::uint32_t tableId = 0;
    std::uint32_t srcPlayerId = 0;   // sender
    std::uint32_t destPlayerId = 0;  // receiver
    std::uint32_t stickerProductId = 0;
    tvl::base::CStringUtf8 beginTimeStamp;
    std::int32_t showTimeSeconds = 0;
    bool active = false;

    static const CRecordLayout& layout();
};

// The type under which the servers' table-list cache passes stickers on.
class CInterserverTableListCacheStickerInfo : public CStickerInfo {};

class CPlayerOnTableInfoDataBase : public CDeclaredRecord<CPlayerOnTableInfoDataBase> {
public:
    std::uint32_t id = 0;
    std::uint32_t playerId = 0;
    std::uint64_t plEntryIdx = 0;
    std::uint32_t tableId = 0;
    tvl::base::CStringUtf8 standupStamp;
    tvl::base::CStringUtf8 sitdownStamp;
    long long sumToTable = 0;
    long long sumFromTable = 0;
    long long sumRake = 0;
    std::uint64_t sumHands = 0;
    char leaveMethod = '_';
    tvl::base::CStringUtf8 leaveStamp;
    long long leaveAmount = 0;
    long long maxPot = 0;
    long long sumInsuranceFee = 0;
    long long sumInsuranceClaimBack = 0;
    long long sumOnTable = 0;
    long long sumBet = 0;
    long long sumUseStackForPurchase = 0;
    long long sumJackpotPotAmountX100 = 0;   // hundredths
    long long sumJackpotRakeAmountX100 = 0;  // hundredths

    bool operator==(const CPlayerOnTableInfoDataBase& other) const { return declaredEquals(other); }
    bool operator!=(const CPlayerOnTableInfoDataBase& other) const { return !(*this == other); }

    static const CRecordLayout& layout();
};

class CSkinInfo : public CDeclaredRecord<CSkinInfo> {
public:
    enum : std::uint32_t { FLAG_EXTERNAL_LOGIN = 0x1, FLAG_ENABLED = 0x2 };

    std::uint32_t id = 0;
    std::uint32_t skinFlags = 0;
    tvl::base::CStringUtf8 key;
    tvl::base::CStringUtf8 name;

    bool externalLogin() const { return (skinFlags & FLAG_EXTERNAL_LOGIN) != 0; }
    void setExternalLogin(bool on) { setFlag(FLAG_EXTERNAL_LOGIN, on); }
    bool enabled() const { return (skinFlags & FLAG_ENABLED) != 0; }
    void setEnabled(bool on) { setFlag(FLAG_ENABLED, on); }

    static const CRecordLayout& layout();

private:
    void setFlag(std::uint32_t flag, bool on) { skinFlags = on ? (skinFlags | flag) : (skinFlags & ~flag); }
};

}  // namespace Poker
