#pragma once

// Small text, URL and file-name helpers shared by the forms, the client core
// and the service endpoints.

#include <cstdint>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
class CClientSeat;
class CAttributesMixin;

namespace common {

// Replaces every occurrence of `from` by `to`; text that a replacement
// inserts is not searched again. An empty `from` changes nothing.
void replaceAll(tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& from, const tvl::base::CStringUtf8& to);
tvl::base::CStringUtf8 ensureTrailingNewline(const tvl::base::CStringUtf8& text);

// The scheme of a URL in lower case, or an empty text when the text has no
// scheme or the scheme holds anything but letters ("svn+ssh" gives empty).
tvl::base::CStringUtf8 getUrlScheme(const tvl::base::CStringUtf8& url);
// The host of a URL with a scheme and an authority, ASCII letters lowered;
// empty when there is none.
tvl::base::CStringUtf8 getUrlHost(const tvl::base::CStringUtf8& url);
// Whether a URL that comes from outside the program may be handed to the
// desktop's default handler: only http, https and mailto URLs.
bool isOpenableUrl(const tvl::base::CStringUtf8& url);

// "<id % 1000>/<id>.png"
tvl::base::CStringUtf8 getAvatarFileName(std::uint32_t avatarId);
// The folder, "/" and "avatars/" unless already there, then the file name.
tvl::base::CStringUtf8 getAvatarFilePath(const tvl::base::CStringUtf8& folder, std::uint32_t avatarId);

inline bool toBool(std::int32_t value) noexcept { return value != 0; }
// True when the record's attribute "pinToTop" reads as the number 1.
bool isPinToTop(const CAttributesMixin& record);
// The level plus one when the product shows player levels as rating, else
// the seat's pro value.
std::uint32_t getPlayerRating(const CClientSeat& seat);

}  // namespace common
}  // namespace Poker
