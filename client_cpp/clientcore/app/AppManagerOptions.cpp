// The application manager's copy of the player's table options: each change
// is stored, applied where it matters outside the tables (sound, foreground
// queue) and passed on at once to every open dialog that keeps table options.
// Also the options' part of the start, the supported feature ids and the
// coloured frames of the table windows that wait for the player.

#include <algorithm>
#include <iterator>

#include "cdm/ClientDataModel.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/LocalData.h"
#include "clientcore/app/SoundProvider.h"
#include "gui/guiforegroundqueue.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "gui/ui/gameoptionsholder.h"

namespace Poker {
namespace cc {

namespace detail_options {

enum EPassOn { always, whenChanged, whenLoggedIn, whenChangedLoggedIn };

bool readsPrevious(EPassOn rule) { return rule == whenChanged || rule == whenChangedLoggedIn; }

// The feature ids the client supports, each once.
const std::uint32_t kSupportedFeatures[] = {
    0,     40000, 40001, 40002, 40003, 40004, 40005, 40006, 40101, 40102, 40103, 40104, 40105, 40108, 40109, 40110,
    40111, 40112, 40113, 40115, 40116, 40117, 40118, 40119, 40120, 40121, 40122, 40125, 40126, 40145, 40146, 40147,
    40148, 40149, 40150, 40151, 40152, 40155, 40156, 40157, 40164, 40165, 40166, 40167, 40168, 40169, 40170, 40171,
    40173, 40174, 40176, 40177, 40178, 40179, 40193, 40196, 40197, 40202, 40209, 40212, 40213,
};

// Shown by default only where the feature is supported.
constexpr std::uint32_t kFlagOnAvatarFeature = 40215;

}  // namespace detail_options

using namespace detail_options;

template <typename Call>
void CAppManager::passOnToHolders(Call call) {
    // A copy: a dialog may close or open another while it takes the value.
    const std::map<tvl::base::CStringUtf8, gui::IPokerDialog*> dialogs = m_pokerDialogs;
    for (const auto& entry : dialogs) {
        if (entry.second == nullptr) continue;
        if (auto* holder = dynamic_cast<gui::CGameOptionsHolder*>(entry.second)) call(*holder);
    }
}

#define TVL_APP_OPTION(setter, getter, params, args, rule)                                       \
    void CAppManager::setter params {                                                            \
        const bool before = readsPrevious(rule) ? static_cast<bool>(getter()) : false;           \
        CCoreAppManager::setter args;                                                            \
        bool passOn = true;                                                                      \
        if (readsPrevious(rule)) passOn = before != static_cast<bool>(getter());                 \
        if (rule == whenLoggedIn || rule == whenChangedLoggedIn) passOn = passOn && loggedIn();  \
        if (passOn) passOnToHolders([&](gui::CGameOptionsHolder& holder) { holder.setter args; }); \
    }
#include "clientcore/app/AppManagerOptions.def"
#undef TVL_APP_OPTION

void CAppManager::setSound(bool on) {
    gui::CGameOptionsHolder::setSound(on);
    CSoundProvider::setMuted(!on);
    passOnToHolders([on](gui::CGameOptionsHolder& holder) { holder.setSound(on); });
}

void CAppManager::setAutoOpenTable(bool on) {
    gui::CGameOptionsHolder::setAutoOpenTable(on);
    passOnToHolders([on](gui::CGameOptionsHolder& holder) { holder.setAutoOpenTable(on); });
    gui::CForegroundQueue::instance().setAutoActivate(on ? 1 : 0);
}

void CAppManager::loadGameOptions() {
    CCoreAppManager::loadGameOptions();
    CSoundProvider::setMuted(!isSound());
    gui::CForegroundQueue::instance().setAutoActivate(isAutoOpenTable() ? 1 : 0);
    const CSettings settings;
    if (settings.contains("DisplayFlagOnAvatar"))
        CCoreAppManager::setDisplayFlagOnAvatar(settings.getBool("DisplayFlagOnAvatar", false));
    else
        CCoreAppManager::setDisplayFlagOnAvatar(isFeatureSupported(kFlagOnAvatarFeature));
}

bool CAppManager::isFeatureSupported(std::uint32_t id) {
    return std::find(std::begin(kSupportedFeatures), std::end(kSupportedFeatures), id) != std::end(kSupportedFeatures);
}

void CAppManager::updateTableFrames() {
    const std::uint32_t active = actingTableId();
    const auto& waiting = tableAttention();
    std::uint32_t next = 0;
    for (const auto& entry : waiting) {
        if (entry.first != active) {
            next = entry.first;
            break;
        }
    }
    const gui::CTableHotKeys& keys = m_tableHotKeys;
    for (const auto& entry : m_pokerDialogs) {
        auto* window = dynamic_cast<ITableWindowControl*>(entry.second);
        if (window == nullptr) continue;
        const std::uint32_t tableId = describe(entry.second).tableId;
        std::uint32_t colour = 0;
        if (keys.m_useColoredFrames) {
            const bool isWaiting = std::any_of(waiting.begin(), waiting.end(),
                                               [tableId](const auto& row) { return row.first == tableId; });
            if (active != 0 && active == tableId)
                colour = keys.m_activeFrameColor;
            else if (next != 0 && next == tableId)
                colour = keys.m_nextFrameColor;
            else if (isWaiting)
                colour = keys.m_insistentFrameColor;
        }
        window->setFrameColor(colour);
    }
}

}  // namespace cc
}  // namespace Poker
