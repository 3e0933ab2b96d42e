#include "common/config/GameTypeLists.h"

#include <algorithm>

#include "common/config/PokerConfiguration.h"

namespace Poker {
namespace common {

namespace {

enum EList {
    kHoldem,
    kOmaha,
    kStud,
    kDraw,
    kChinese,
    kChineseAndHoldemVariant,
    kStudDrawAndVariant,
    kRummy,
    kAll,
    kSelectable,
    kHoldemOmahaStudDraw,
    kListCount
};

// The candidates of every list, in list order.
const std::vector<std::int32_t> kCandidates[kListCount] = {
    {72, 74, 54, 90},
    {79, 80, 88, 71, 91, 93, 89},
    {83, 84, 82, 92, 95, 96, 97},
    {68, 66, 69, 67, 81, 94},
    {78, 70, 85, 73, 77, 76},
    {78, 70, 85, 73, 77, 76, 74, 54, 90},
    {83, 84, 82, 68, 66, 69, 67, 81, 94, 74, 54, 90, 92, 95, 96, 97},
    {65, 86, 87},
    {72, 79, 80, 88, 71, 91, 93, 89, 83, 84, 82, 68, 66, 69, 67, 81, 94, 78, 70, 85, 73, 76, 77, 74, 35, 54, 90, 75, 65,
     86, 87, 92, 95, 96, 97, 98, 99},
    {72, 54, 79, 80, 88, 71, 91, 93, 89, 83, 84, 82, 68, 66, 69, 67, 75, 90, 81},
    {72, 79, 80, 88, 71, 91, 93, 89, 83, 84, 82, 68, 66, 69, 67},
};

const std::vector<std::int32_t>& enabledList(EList id) {
    static std::vector<std::int32_t> lists[kListCount];
    std::vector<std::int32_t>& list = lists[id];
    if (!list.empty()) return list;
    const CPokerGamesConfiguration& games = *CPokerConfiguration::instance()->gamesConfiguration();
    for (std::int32_t gameType : kCandidates[id])
        if (games.isGameTypeEnabled(gameType)) list.push_back(gameType);
    return list;
}

bool contains(const std::vector<std::int32_t>& list, std::int32_t gameType) {
    return std::find(list.begin(), list.end(), gameType) != list.end();
}

}  // namespace

const std::vector<std::int32_t>& getEnabledHoldemGameTypes() { return enabledList(kHoldem); }
const std::vector<std::int32_t>& getEnabledOmahaGameTypes() { return enabledList(kOmaha); }
const std::vector<std::int32_t>& getEnabledStudGameTypes() { return enabledList(kStud); }
const std::vector<std::int32_t>& getEnabledDrawGameTypes() { return enabledList(kDraw); }
const std::vector<std::int32_t>& getEnabledChineseGameTypes() { return enabledList(kChinese); }
const std::vector<std::int32_t>& getEnabledChineseAndHoldemVariantGameTypes() {
    return enabledList(kChineseAndHoldemVariant);
}
const std::vector<std::int32_t>& getEnabledStudDrawAndVariantGameTypes() { return enabledList(kStudDrawAndVariant); }
const std::vector<std::int32_t>& getEnabledRummyGameTypes() { return enabledList(kRummy); }
const std::vector<std::int32_t>& getEnabledGameTypes() { return enabledList(kAll); }
const std::vector<std::int32_t>& getEnabledSelectableGameTypes() { return enabledList(kSelectable); }
const std::vector<std::int32_t>& getEnabledHoldemOmahaStudDrawGameTypes() { return enabledList(kHoldemOmahaStudDraw); }

bool isEnabledHoldemGameType(std::int32_t t) { return contains(getEnabledHoldemGameTypes(), t); }
bool isEnabledOmahaGameType(std::int32_t t) { return contains(getEnabledOmahaGameTypes(), t); }
bool isEnabledStudGameType(std::int32_t t) { return contains(getEnabledStudGameTypes(), t); }
bool isEnabledDrawGameType(std::int32_t t) { return contains(getEnabledDrawGameTypes(), t); }
bool isEnabledChineseAndHoldemVariantGameType(std::int32_t t) {
    return contains(getEnabledChineseAndHoldemVariantGameTypes(), t);
}
bool isEnabledStudDrawAndVariantGameType(std::int32_t t) { return contains(getEnabledStudDrawAndVariantGameTypes(), t); }
bool isEnabledRummyGameType(std::int32_t t) { return contains(getEnabledRummyGameTypes(), t); }
bool isEnabledGameType(std::int32_t t) { return contains(getEnabledGameTypes(), t); }
bool isEnabledHoldemOmahaStudDrawGameType(std::int32_t t) {
    return contains(getEnabledHoldemOmahaStudDrawGameTypes(), t);
}

bool isChineseGameType(std::int32_t gameType) {
    switch (gameType) {
        case 70: case 73: case 76: case 77: case 78: case 85: return true;
        default: return false;
    }
}

}  // namespace common
}  // namespace Poker
