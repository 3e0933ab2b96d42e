#pragma once

// What the client knows about the logged-in player: account record, balance
// and money at tables per money type, statistics, features, the permission
// ids the server grants, the player id and a few flags.
//
// Every operation takes the store's mutex for its whole run and copies in
// and out; no reference into the store leaves it. A failed lock raises
// tvl::base::EOSError "lock mutex". Handlers write on the model thread,
// forms and request builders read on any thread.

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "cdm/stores/PlayerAccountData.h"
#include "common/records/AchievementRecords.h"
#include "common/records/PromotionRecords.h"
#include "tvl/Core/Mutex.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cdm {

class CPlayerDataStore {
public:
    // The permission of the lobby chat.
    static constexpr std::uint32_t kLobbyChatPermission = 91;

    CPlayerDataStore();
    CPlayerDataStore(const CPlayerDataStore&) = delete;
    CPlayerDataStore& operator=(const CPlayerDataStore&) = delete;

    // The permissions granted before the server sends any.
    static const std::vector<std::uint32_t>& defaultPermissions();

    std::int64_t getBalance(std::int32_t moneyType);
    void setBalance(std::int32_t moneyType, std::int64_t balance);
    std::int64_t getTableStacks(std::int32_t moneyType);
    // Also stamps the entry with the current UTC date-time.
    void setTableStacks(std::int32_t moneyType, std::int64_t tableStacks);
    std::int64_t getBalanceWithTableStacks(std::int32_t moneyType);
    // "0000-00-00 00:00:00" until the first setTableStacks of the money type.
    tvl::base::CStringUtf8 getTableStacksTime(std::int32_t moneyType);

    void setPlayerStatistic(const Poker::CPlayerStatisticInfo& record);
    // False, leaving `out` unchanged, when the pair is not stored.
    bool getPlayerStatistic(char gameType, char statisticType, Poker::CPlayerStatisticInfo& out);
    // Replaces an entry of the same feature type in place, else appends.
    void setPlayerFeature(const Poker::CPlayerFeatureInfo& record);
    bool getPlayerFeature(char featureType, Poker::CPlayerFeatureInfo& out);

    void setPermissions(const std::vector<std::uint32_t>& permissions);
    bool hasPermission(std::uint32_t id);

    std::uint32_t getPlayerId();
    void setPlayerId(std::uint32_t playerId);
    CPlayerAccountData getAccountData();
    void setAccountData(const CPlayerAccountData& data);
    std::uint32_t getPlayerLevel();
    void setPlayerLevel(std::uint32_t playerRate);
    bool isLobbyShopActionBlocked();
    void setLobbyShopActionBlocked(bool blocked);
    bool isGroupActivityAssigned();
    void setGroupActivityAssigned(bool assigned);
    void setExternalLogin(const tvl::base::CStringUtf8& identityProvider, const tvl::base::CStringUtf8& accessToken);
    void getExternalLogin(tvl::base::CStringUtf8& identityProvider, tvl::base::CStringUtf8& accessToken);

    // The end of the player's authorisation: everything but the permissions
    // goes back to its start value.
    void clear();

    // The store's mutex, for callers that read several values as one.
    tvl::base::CRecursiveMutex& mutex() { return m_mutex; }

private:
    struct BalanceEntry {
        std::int32_t moneyType = 0;
        std::int64_t balance = 0;
        std::int64_t tableStacks = 0;
        tvl::base::CStringUtf8 tableStacksTime;
    };

    BalanceEntry* findBalance(std::int32_t moneyType);

    tvl::base::CRecursiveMutex m_mutex;
    std::vector<BalanceEntry> m_balances;
    std::unordered_map<char, std::unordered_map<char, Poker::CPlayerStatisticInfo>> m_statistics;
    std::vector<Poker::CPlayerFeatureInfo> m_features;
    std::unordered_set<std::uint32_t> m_permissions;
    std::uint32_t m_playerId = 0;
    CPlayerAccountData m_accountData;
    tvl::base::CStringUtf8 m_identityProvider;
    tvl::base::CStringUtf8 m_accessToken;
    std::uint32_t m_playerRate = 0;
    bool m_lobbyShopActionBlocked = false;
    bool m_isGroupActivityAssigned = false;
};

}  // namespace cdm
}  // namespace Poker
