#pragma once

// The level block of one tournament as the TournamentState message gives
// it, kept by the tournaments store and copied into game summaries.

#include <cstdint>

namespace Poker {
namespace cdm {

struct CTournamentExtraInfo {
    std::int32_t level = 0;
    std::int64_t currentBlind = 0;
    std::int64_t currentBigBlind = 0;  // twice currentBlind
    std::int64_t currentAnte = 0;
    std::int64_t nextBlind = 0;
    std::int64_t nextBigBlind = 0;  // twice nextBlind
    std::int64_t nextAnte = 0;
    std::int32_t levelTime = 0;
    std::int32_t breakTime = 0;
    std::int32_t resumeTime = 0;
    std::int32_t playTime = 0;
    bool isLevelTimePaused = false;
    // System-clock seconds when the message was handled; 0 for none.
    std::int64_t receivedAt = 0;

    bool isZero() const {
        return level == 0 && currentBlind == 0 && currentBigBlind == 0 && currentAnte == 0 && nextBlind == 0 &&
               nextBigBlind == 0 && nextAnte == 0 && levelTime == 0 && breakTime == 0 && resumeTime == 0 &&
               playTime == 0 && !isLevelTimePaused && receivedAt == 0;
    }
};

}  // namespace cdm
}  // namespace Poker
