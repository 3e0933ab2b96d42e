#pragma once

// The player's table options as the core keeps them in memory, standing in
// for the table toolkit's options holder until that exists: bool options by
// key, the two straddle options (setting one clears the other), the
// per-player flags and the Chinese poker display options.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Poker {
namespace cc {

class CCoreGameOptions {
public:
    bool getBool(const std::string& key) const {
        auto it = m_bools.find(key);
        return it != m_bools.end() && it->second;
    }
    void setBool(const std::string& key, bool value) { m_bools[key] = value; }

    bool getAutoStraddle() const { return m_autoStraddle; }
    bool getNoStraddle() const { return m_noStraddle; }
    void setAutoStraddle(bool on) {
        m_autoStraddle = on;
        if (on)
            m_noStraddle = false;
    }
    void setNoStraddle(bool on) {
        m_noStraddle = on;
        if (on)
            m_autoStraddle = false;
    }

    // Per-player flags by list key ("HidePlayerAvatar" and the others).
    void setPlayerFlag(const std::string& list, std::uint32_t playerId, bool on) {
        if (on)
            m_playerFlags[list].insert(playerId);
        else
            m_playerFlags[list].erase(playerId);
    }
    bool getPlayerFlag(const std::string& list, std::uint32_t playerId) const {
        auto it = m_playerFlags.find(list);
        return it != m_playerFlags.end() && it->second.count(playerId) != 0;
    }
    std::vector<std::uint32_t> playersFlagged(const std::string& list) const {
        auto it = m_playerFlags.find(list);
        return it == m_playerFlags.end() ? std::vector<std::uint32_t>()
                                         : std::vector<std::uint32_t>(it->second.begin(), it->second.end());
    }

    int chineseLeavedCardsDisplayOption = 1;
    int chinesePocketCardsSortOrder = 0;
    bool displayFlagOnAvatar = false;
    bool quickSeatingEnabled = false;
    int quickSeatingAmountInBb = 0;
    bool autoRebuyEnabled = false;
    std::int64_t autoRebuyMinLimitInBb = 0;
    std::int64_t autoRebuyAmountInBb = 0;

private:
    std::map<std::string, bool> m_bools;
    bool m_autoStraddle = false;
    bool m_noStraddle = false;
    std::map<std::string, std::set<std::uint32_t>> m_playerFlags;
};

}  // namespace cc
}  // namespace Poker
