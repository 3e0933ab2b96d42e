#pragma once

// Player pictures from the skin: the avatar from the avatar cache or the
// skin's default avatar, fitted to the skin's avatar size, with the first
// letter of the nick and a country flag drawn on it.

#include <cstdint>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace scl {
class CImage;
}

namespace gui {
class CResLoader;

// "avatars", or its phone ("_xphone") or tablet ("_xpad") variant when the skin has it.
tvl::base::CStringUtf8 getAvatarsNodeName(const CResLoader& loader);
// True when the player's own picture was loaded; false when the default avatar took its place.
bool loadPlayerAvatar(std::uint32_t avatarId, scl::CImage& image, const CResLoader& loader);
void loadDefaultAvatar(scl::CImage& image, const CResLoader& loader);
void fitAvatarImage(scl::CImage& image, bool own, const tvl::base::CStringUtf8& pathPrefix, const CResLoader& loader);
void drawNickAbbreviation(scl::CImage& image, const tvl::base::CStringUtf8& nick, const tvl::base::CStringUtf8& sizeNodePath,
                          const CResLoader& loader);
void drawFlagOnAvatar(scl::CImage& avatar, const scl::CImage& flag, const tvl::base::CStringUtf8& nodePath,
                      const CResLoader& loader);
// The letter drawn on an avatar: the first letter or digit of the nick in
// upper case, else its first character, "?" for an empty nick.
tvl::base::CStringUtf8 nickAbbreviation(const tvl::base::CStringUtf8& nick);

}  // namespace gui
}  // namespace Poker
