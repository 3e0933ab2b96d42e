#include "cdm/stores/SessionCredentials.h"

#include "common/datetime/DateTime.h"

namespace Poker {
namespace cdm {

using tvl::base::CMutexLocker;
using tvl::base::CStringUtf8;

CLobbyState::CLobbyState() { zeroFigures(); tablesNonEmpty = 0; }

void CLobbyState::zeroFigures() {
    upTime = 0;
    sessions = activePlayers = activeTables = activeTournaments = 0;
    softPaused = chatDisabled = false;
    badBeatJackpot = monteCarloBoardJackpot = monteCarloBoardJackpotAllInOrFold = smartJackpot = 0;
    prizedealJackpot_micro = prizedealJackpot_low = prizedealJackpot_middle = 0;
    prizedealJackpot_high = prizedealJackpot_vip = 0;
    tablesEffective = sessionsEffective = playingPlayersEffective = 0;
}

CSessionCredentials::CSessionCredentials()
    : m_sessionStart(Poker::zeroDateTime()), m_lobbyStateTime(Poker::zeroDateTime()) {}

void CSessionCredentials::resetConnectionState() {
    CMutexLocker lock(m_mutex);
    m_lobbyConnected.store(false);
    m_lobbyState.zeroFigures();
}

void CSessionCredentials::markLoggedIn() {
    CMutexLocker lock(m_mutex);
    m_authorised.store(true);
    m_authorisationPromptShown = false;
    if (m_sessionStart == Poker::nullDateTimeString()) m_sessionStart = Poker::nowDateTime();
}

void CSessionCredentials::resetSession() {
    CMutexLocker lock(m_mutex);
    m_sessionStart = Poker::zeroDateTime();
    m_initialTotals.clear();
}

std::int64_t CSessionCredentials::getSessionSeconds() {
    CMutexLocker lock(m_mutex);
    if (m_sessionStart == Poker::nullDateTimeString()) return 0;
    return static_cast<std::int64_t>(Poker::timeDiffMs(Poker::nowDateTime(), m_sessionStart) / 1000.0);
}

bool CSessionCredentials::hasInitialTotal(std::int32_t moneyType) {
    CMutexLocker lock(m_mutex);
    return m_initialTotals.count(moneyType) != 0;
}

std::int64_t CSessionCredentials::getInitialTotal(std::int32_t moneyType) {
    CMutexLocker lock(m_mutex);
    auto it = m_initialTotals.find(moneyType);
    return it == m_initialTotals.end() ? 0 : it->second;
}

void CSessionCredentials::setInitialTotal(std::int32_t moneyType, std::int64_t amount) {
    CMutexLocker lock(m_mutex);
    m_initialTotals[moneyType] = amount;
}

void CSessionCredentials::setLobbyState(const CLobbyState& state) {
    CMutexLocker lock(m_mutex);
    m_lobbyState = state;
    m_lobbyStateTime = Poker::nowDateTime();
}

CLobbyState CSessionCredentials::getLobbyState() {
    CMutexLocker lock(m_mutex);
    return m_lobbyState;
}

std::int64_t CSessionCredentials::getServerUpTime() {
    CMutexLocker lock(m_mutex);
    if (m_lobbyStateTime == Poker::nullDateTimeString()) return 0;
    return static_cast<std::int64_t>(m_lobbyState.upTime +
                                     Poker::timeDiffMs(Poker::nowDateTime(), m_lobbyStateTime) / 1000.0);
}

void CSessionCredentials::setLogin(const CStringUtf8& login, const CStringUtf8& password) {
    CMutexLocker lock(m_mutex);
    m_login = login;
    m_password = password;
}

void CSessionCredentials::setLogin(const CStringUtf8& login) {
    CMutexLocker lock(m_mutex);
    m_login = login;
}

void CSessionCredentials::setPassword(const CStringUtf8& password) {
    CMutexLocker lock(m_mutex);
    m_password = password;
}

void CSessionCredentials::clearLogin() {
    CMutexLocker lock(m_mutex);
    m_login.clear();
    m_password.clear();
}

CStringUtf8 CSessionCredentials::getLogin() {
    CMutexLocker lock(m_mutex);
    return m_login;
}

CStringUtf8 CSessionCredentials::getPassword() {
    CMutexLocker lock(m_mutex);
    return m_password;
}

bool CSessionCredentials::isAuthorisationPromptShown() {
    CMutexLocker lock(m_mutex);
    return m_authorisationPromptShown;
}

void CSessionCredentials::setAuthorisationPromptShown(bool shown) {
    CMutexLocker lock(m_mutex);
    m_authorisationPromptShown = shown;
}

}  // namespace cdm
}  // namespace Poker
