#include "common/config/TextHelpers.h"

#include <cstring>
#include <string>

#include "common/config/CustomOptionsConfig.h"
#include "common/config/PokerConfiguration.h"
#include "common/game/AttributesMixin.h"
#include "common/game/Seat.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace common {

namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isSchemeChar(char c) { return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

// The length of the URL's scheme (without ':'), or 0 when it has none.
std::size_t schemeLength(const CStringUtf8& url) {
    const char* b = url.begin();
    const char* e = url.end();
    if (b == e || !isAsciiLetter(*b)) return 0;
    for (const char* p = b; p < e; ++p) {
        if (*p == ':') return static_cast<std::size_t>(p - b);
        if (!isSchemeChar(*p)) return 0;
    }
    return 0;
}

}  // namespace

void replaceAll(CStringUtf8& text, const CStringUtf8& from, const CStringUtf8& to) {
    const std::string f(from.c_str());
    if (f.empty()) return;
    std::string x(text.c_str());
    const std::string r(to.c_str());
    std::size_t pos = 0;
    while ((pos = x.find(f, pos)) != std::string::npos) {
        x.replace(pos, f.size(), r);
        pos += r.size();
    }
    text = CStringUtf8(x.data(), x.size());
}

CStringUtf8 ensureTrailingNewline(const CStringUtf8& text) {
    if (text.empty() || text.end()[-1] == '\n') return text;
    return text + "\n";
}

CStringUtf8 getUrlScheme(const CStringUtf8& url) {
    const std::size_t n = schemeLength(url);
    if (n == 0) return CStringUtf8();
    for (std::size_t i = 0; i < n; ++i)
        if (!isAsciiLetter(url.c_str()[i])) return CStringUtf8();
    return asciiLower(CStringUtf8(url.c_str(), n));
}

CStringUtf8 getUrlHost(const CStringUtf8& url) {
    const std::size_t n = schemeLength(url);
    if (n == 0) return CStringUtf8();
    const char* p = url.begin() + n + 1;
    const char* e = url.end();
    if (e - p < 2 || p[0] != '/' || p[1] != '/') return CStringUtf8();
    p += 2;
    const char* end = p;
    while (end < e && *end != '/' && *end != '?' && *end != '#') ++end;
    // Drop the user information and the port.
    for (const char* q = end; q > p; --q) {
        if (q[-1] == '@') {
            p = q;
            break;
        }
    }
    if (p < end && *p == '[') {
        const char* close = static_cast<const char*>(std::memchr(p, ']', static_cast<std::size_t>(end - p)));
        if (close == nullptr) return CStringUtf8();
        return asciiLower(CStringUtf8(p + 1, static_cast<std::size_t>(close - p - 1)));
    }
    const char* colon = static_cast<const char*>(std::memchr(p, ':', static_cast<std::size_t>(end - p)));
    if (colon != nullptr) end = colon;
    return asciiLower(CStringUtf8(p, static_cast<std::size_t>(end - p)));
}

bool isOpenableUrl(const CStringUtf8& url) {
    const CStringUtf8 scheme = getUrlScheme(url);
    if (scheme == CStringUtf8("mailto")) return true;
    return (scheme == CStringUtf8("http") || scheme == CStringUtf8("https")) && !getUrlHost(url).empty();
}

CStringUtf8 getAvatarFileName(std::uint32_t avatarId) {
    return CStringUtf8::fromUInt32(avatarId % 1000) + "/" + CStringUtf8::fromUInt32(avatarId) + ".png";
}

CStringUtf8 getAvatarFilePath(const CStringUtf8& folder, std::uint32_t avatarId) {
    CStringUtf8 path(folder);
    if (!path.endsWith(CStringUtf8("/"))) path += "/";
    if (!path.endsWith(CStringUtf8("avatars/"))) path += "avatars/";
    return path + getAvatarFileName(avatarId);
}

bool isPinToTop(const CAttributesMixin& record) { return record.getAttributeAsInt(CStringUtf8("pinToTop"), 0) == 1; }

std::uint32_t getPlayerRating(const CClientSeat& seat) {
    if (CPokerConfiguration::instance()->usePlayerLevelAsRaiting()) return seat.level + 1;
    return seat.rate;
}

}  // namespace common
}  // namespace Poker
