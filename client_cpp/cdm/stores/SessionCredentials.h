#pragma once

// The credentials and figures of the current session: whether the lobby
// connection is up, whether the player is authorised, when the session
// began, the first total seen per money type, and the lobby's last state
// with the time it arrived. Every member takes the object's mutex; the two
// flags are atomics so that forms may read them without it.

#include <atomic>
#include <cstdint>
#include <map>
#include <vector>

#include "common/records/AccountRecords.h"
#include "tvl/Core/Mutex.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace cdm {

struct CLobbyState {
    // Every number and flag zero, the detail rows empty.
    CLobbyState();
    // Every number and flag zero; the detail rows are left as they are.
    void zeroFigures();

    std::uint32_t upTime;
    std::int32_t sessions;
    std::int32_t activePlayers;
    std::int32_t activeTables;
    std::int32_t activeTournaments;
    bool softPaused;
    bool chatDisabled;
    std::int64_t badBeatJackpot;
    std::int64_t monteCarloBoardJackpot;
    std::int64_t monteCarloBoardJackpotAllInOrFold;
    std::int64_t smartJackpot;
    std::int64_t prizedealJackpot_micro;
    std::int64_t prizedealJackpot_low;
    std::int64_t prizedealJackpot_middle;
    std::int64_t prizedealJackpot_high;
    std::int64_t prizedealJackpot_vip;
    std::int32_t tablesEffective;
    std::int32_t sessionsEffective;
    std::int32_t playingPlayersEffective;
    std::vector<Poker::CLobbyStatDetail> lobbyStatDetails;
    std::int32_t tablesNonEmpty;
};

class CSessionCredentials {
public:
    CSessionCredentials();
    CSessionCredentials(const CSessionCredentials&) = delete;
    CSessionCredentials& operator=(const CSessionCredentials&) = delete;

    bool isLobbyConnected() const noexcept { return m_lobbyConnected.load(); }
    void setLobbyConnected(bool connected) noexcept { m_lobbyConnected.store(connected); }
    bool isAuthorised() const noexcept { return m_authorised.load(); }
    void setAuthorised(bool authorised) noexcept { m_authorised.store(authorised); }

    // After the lobby connection closed: not connected, lobby figures zero
    // (the detail rows, tablesNonEmpty and the state's time stay).
    void resetConnectionState();
    // A successful log-in; starts the session clock unless it runs already.
    void markLoggedIn();
    // The end of the session: the clock stops, the initial totals are forgotten.
    void resetSession();
    // Whole seconds since the session began; 0 without a session.
    std::int64_t getSessionSeconds();

    bool hasInitialTotal(std::int32_t moneyType);
    std::int64_t getInitialTotal(std::int32_t moneyType);
    void setInitialTotal(std::int32_t moneyType, std::int64_t amount);

    void setLobbyState(const CLobbyState& state);
    CLobbyState getLobbyState();
    // The server's up-time now, in seconds; 0 before any lobby state arrived.
    std::int64_t getServerUpTime();

    void setLogin(const tvl::base::CStringUtf8& login, const tvl::base::CStringUtf8& password);
    void setLogin(const tvl::base::CStringUtf8& login);
    void setPassword(const tvl::base::CStringUtf8& password);
    // Empties login and password.
    void clearLogin();
    tvl::base::CStringUtf8 getLogin();
    tvl::base::CStringUtf8 getPassword();

    bool isAuthorisationPromptShown();
    void setAuthorisationPromptShown(bool shown);

private:
    tvl::base::CRecursiveMutex m_mutex;
    std::atomic<bool> m_lobbyConnected{false};
    std::atomic<bool> m_authorised{false};
    tvl::base::CStringUtf8 m_sessionStart;
    std::map<std::int32_t, std::int64_t> m_initialTotals;
    tvl::base::CStringUtf8 m_login;
    tvl::base::CStringUtf8 m_password;
    CLobbyState m_lobbyState;
    tvl::base::CStringUtf8 m_lobbyStateTime;
    bool m_authorisationPromptShown = false;
};

}  // namespace cdm
}  // namespace Poker
