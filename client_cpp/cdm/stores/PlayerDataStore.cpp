#include "cdm/stores/PlayerDataStore.h"

#include "common/datetime/DateTime.h"

namespace Poker {
namespace cdm {

using tvl::base::CMutexLocker;
using tvl::base::CStringUtf8;

CPlayerDataStore::CPlayerDataStore() {
    const std::vector<std::uint32_t>& defaults = defaultPermissions();
    m_permissions.insert(defaults.begin(), defaults.end());
}

const std::vector<std::uint32_t>& CPlayerDataStore::defaultPermissions() {
    static const std::vector<std::uint32_t> list = {1,   2,   3,   4,   5,   31,  32,  33,  34,  35,  91,  94,
                                                    101, 102, 103, 104, 105, 106, 107, 109, 110, 111, 112, 113,
                                                    114, 120, 121, 122, 123, 124, 125, 126, 127, 128};
    return list;
}

CPlayerDataStore::BalanceEntry* CPlayerDataStore::findBalance(std::int32_t moneyType) {
    for (BalanceEntry& entry : m_balances)
        if (entry.moneyType == moneyType) return &entry;
    return nullptr;
}

std::int64_t CPlayerDataStore::getBalance(std::int32_t moneyType) {
    CMutexLocker lock(m_mutex);
    const BalanceEntry* entry = findBalance(moneyType);
    return entry ? entry->balance : 0;
}

void CPlayerDataStore::setBalance(std::int32_t moneyType, std::int64_t balance) {
    CMutexLocker lock(m_mutex);
    if (BalanceEntry* entry = findBalance(moneyType)) {
        entry->balance = balance;
        return;
    }
    m_balances.push_back(BalanceEntry{moneyType, balance, 0, Poker::zeroDateTime()});
}

std::int64_t CPlayerDataStore::getTableStacks(std::int32_t moneyType) {
    CMutexLocker lock(m_mutex);
    const BalanceEntry* entry = findBalance(moneyType);
    return entry ? entry->tableStacks : 0;
}

void CPlayerDataStore::setTableStacks(std::int32_t moneyType, std::int64_t tableStacks) {
    CMutexLocker lock(m_mutex);
    if (BalanceEntry* entry = findBalance(moneyType)) {
        entry->tableStacks = tableStacks;
        entry->tableStacksTime = Poker::nowDateTime();
        return;
    }
    m_balances.push_back(BalanceEntry{moneyType, 0, tableStacks, Poker::nowDateTime()});
}

std::int64_t CPlayerDataStore::getBalanceWithTableStacks(std::int32_t moneyType) {
    CMutexLocker lock(m_mutex);
    const BalanceEntry* entry = findBalance(moneyType);
    return entry ? entry->balance + entry->tableStacks : 0;
}

CStringUtf8 CPlayerDataStore::getTableStacksTime(std::int32_t moneyType) {
    CMutexLocker lock(m_mutex);
    const BalanceEntry* entry = findBalance(moneyType);
    return entry ? entry->tableStacksTime : Poker::zeroDateTime();
}

void CPlayerDataStore::setPlayerStatistic(const Poker::CPlayerStatisticInfo& record) {
    CMutexLocker lock(m_mutex);
    m_statistics[static_cast<char>(record.GT)][record.statisticType] = record;
}

bool CPlayerDataStore::getPlayerStatistic(char gameType, char statisticType, Poker::CPlayerStatisticInfo& out) {
    CMutexLocker lock(m_mutex);
    auto byGame = m_statistics.find(gameType);
    if (byGame == m_statistics.end()) return false;
    auto byType = byGame->second.find(statisticType);
    if (byType == byGame->second.end()) return false;
    out = byType->second;
    return true;
}

void CPlayerDataStore::setPlayerFeature(const Poker::CPlayerFeatureInfo& record) {
    CMutexLocker lock(m_mutex);
    for (Poker::CPlayerFeatureInfo& feature : m_features) {
        if (feature.FT == record.FT) {
            feature = record;
            return;
        }
    }
    m_features.push_back(record);
}

bool CPlayerDataStore::getPlayerFeature(char featureType, Poker::CPlayerFeatureInfo& out) {
    CMutexLocker lock(m_mutex);
    for (const Poker::CPlayerFeatureInfo& feature : m_features) {
        if (feature.FT == featureType) {
            out = feature;
            return true;
        }
    }
    return false;
}

void CPlayerDataStore::setPermissions(const std::vector<std::uint32_t>& permissions) {
    CMutexLocker lock(m_mutex);
    m_permissions.clear();
    m_permissions.insert(permissions.begin(), permissions.end());
}

bool CPlayerDataStore::hasPermission(std::uint32_t id) {
    CMutexLocker lock(m_mutex);
    return m_permissions.count(id) != 0;
}

std::uint32_t CPlayerDataStore::getPlayerId() {
    CMutexLocker lock(m_mutex);
    return m_playerId;
}

void CPlayerDataStore::setPlayerId(std::uint32_t playerId) {
    CMutexLocker lock(m_mutex);
    m_playerId = playerId;
}

CPlayerAccountData CPlayerDataStore::getAccountData() {
    CMutexLocker lock(m_mutex);
    return m_accountData;
}

void CPlayerDataStore::setAccountData(const CPlayerAccountData& data) {
    CMutexLocker lock(m_mutex);
    m_accountData = data;
}

std::uint32_t CPlayerDataStore::getPlayerLevel() {
    CMutexLocker lock(m_mutex);
    return m_playerRate;
}

void CPlayerDataStore::setPlayerLevel(std::uint32_t playerRate) {
    CMutexLocker lock(m_mutex);
    m_playerRate = playerRate;
}

bool CPlayerDataStore::isLobbyShopActionBlocked() {
    CMutexLocker lock(m_mutex);
    return m_lobbyShopActionBlocked;
}

void CPlayerDataStore::setLobbyShopActionBlocked(bool blocked) {
    CMutexLocker lock(m_mutex);
    m_lobbyShopActionBlocked = blocked;
}

bool CPlayerDataStore::isGroupActivityAssigned() {
    CMutexLocker lock(m_mutex);
    return m_isGroupActivityAssigned;
}

void CPlayerDataStore::setGroupActivityAssigned(bool assigned) {
    CMutexLocker lock(m_mutex);
    m_isGroupActivityAssigned = assigned;
}

void CPlayerDataStore::setExternalLogin(const CStringUtf8& identityProvider, const CStringUtf8& accessToken) {
    CMutexLocker lock(m_mutex);
    m_identityProvider = identityProvider;
    m_accessToken = accessToken;
}

void CPlayerDataStore::getExternalLogin(CStringUtf8& identityProvider, CStringUtf8& accessToken) {
    CMutexLocker lock(m_mutex);
    identityProvider = m_identityProvider;
    accessToken = m_accessToken;
}

void CPlayerDataStore::clear() {
    CMutexLocker lock(m_mutex);
    m_balances.clear();
    m_statistics.clear();
    m_features.clear();
    m_playerId = 0;
    m_accountData = CPlayerAccountData();
    m_identityProvider.clear();
    m_accessToken.clear();
    m_playerRate = 0;
    m_lobbyShopActionBlocked = false;
    m_isGroupActivityAssigned = false;
}

}  // namespace cdm
}  // namespace Poker
