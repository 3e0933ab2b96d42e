#pragma once

// What the skins need of the client core and of the local-data services: the
// content folder, the player settings store, the sound reload after a client
// skin change, the avatar cache folder and the layout idiom. The skins sit
// below those services, so they reach them through these hooks, which the
// client core sets at start-up; the defaults serve tools and tests.

#include <functional>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace gui {

enum class ELayoutIdiom { desktop, phone, tablet };

struct CSkinEnvironment {
    // The folder of the installed content, ending with "/".
    std::function<tvl::base::CStringUtf8()> contentFolder;
    // Player settings: the value under the key, or the default when absent.
    std::function<tvl::base::CStringUtf8(const tvl::base::CStringUtf8& key, const tvl::base::CStringUtf8& def)> readSetting;
    std::function<void(const tvl::base::CStringUtf8& key, const tvl::base::CStringUtf8& value)> writeSetting;
    std::function<void(const tvl::base::CStringUtf8& key)> removeSetting;
    // Reloads the sounds from the client skin that was just loaded.
    std::function<void()> reloadSounds;
    // The folder of the downloaded avatar pictures.
    std::function<tvl::base::CStringUtf8()> avatarCacheFolder;
    ELayoutIdiom idiom = ELayoutIdiom::desktop;
};

// The process-wide hooks; GUI thread only.
CSkinEnvironment& skinEnvironment();
// Puts the defaults back (application data folder, QSettings, no sounds, desktop).
void resetSkinEnvironment();

tvl::base::CStringUtf8 contentFolder();
bool isXPhone();
bool isTabletIdiom();
bool isDesktopIdiom();

// Whether `path` lies inside `folder` once "." and ".." steps are resolved
// by text (no links are followed). An empty folder contains nothing.
bool isPathInsideFolder(const tvl::base::CStringUtf8& path, const tvl::base::CStringUtf8& folder);
// The path with "/" separators and its "." and ".." steps resolved by text;
// ".." steps above the start are kept.
tvl::base::CStringUtf8 normalizePath(const tvl::base::CStringUtf8& path);

}  // namespace gui
}  // namespace Poker
