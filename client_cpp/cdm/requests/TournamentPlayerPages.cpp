#include "cdm/requests/TournamentPlayerPages.h"

#include <algorithm>

namespace Poker {
namespace cdm {
namespace requests {

bool isCollectablePageSize(std::int32_t pageSize) {
    return pageSize > 0;
}

CPlayersPageStep nextPlayersPage(std::int32_t offset, std::int32_t pageSize, std::int32_t total,
                                 std::size_t playersInPage, std::size_t collected) {
    CPlayersPageStep step;
    if (!isCollectablePageSize(pageSize) || total <= 0 || collected >= static_cast<std::size_t>(total) ||
        playersInPage == 0 || playersInPage < static_cast<std::size_t>(pageSize))
        return step;
    // In 64 bits: an offset near the top of the 32-bit range must not wrap
    // round to a small one.
    const std::int64_t next = static_cast<std::int64_t>(offset) + pageSize;
    if (next >= total)
        return step;
    step.finished = false;
    step.nextOffset = static_cast<std::int32_t>(next);
    step.nextAmount = static_cast<std::int32_t>(std::min<std::int64_t>(total - next, pageSize));
    return step;
}

}  // namespace requests
}  // namespace cdm
}  // namespace Poker
