#pragma once

// Small text and data helpers shared by the forms, the skin loader and the
// web-service code: the exception for rejected input data, characters outside
// the Basic Multilingual Plane, duration texts, escaping and masking, list
// splitting, a CRC-32, colour and file-name helpers, and the folding of
// look-alike characters used to compare player names. Texts are walked by
// code point, not by byte.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tvl/Core/Exception.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

// Input data refused by a check.
class DataValidationException : public tvl::base::EException {
public:
    explicit DataValidationException(const char* message) : tvl::base::EException(message) {}
    explicit DataValidationException(const tvl::base::CStringUtf8& message) : tvl::base::EException(message) {}
    ~DataValidationException() override;
};

bool hasNonBmpChars(const tvl::base::CStringUtf8& text);
// Throws DataValidationException "4-byte char strings not avaliable".
void checkNoNonBmpChars(const tvl::base::CStringUtf8& text);
// Every code point above 65535 replaced by "#".
tvl::base::CStringUtf8 replaceNonBmpChars(const tvl::base::CStringUtf8& text);

// "-" for a negative value, "Nd " for whole days, then hh:mm:ss.
tvl::base::CStringUtf8 formatDuration(std::int32_t seconds);
// The same text under the name the seat dialogs' countdowns use.
tvl::base::CStringUtf8 secondsToDurationText(std::int32_t seconds);
// formatDuration without leading zero fields: 65 gives "1:05".
tvl::base::CStringUtf8 formatDurationShort(std::int32_t seconds);

// Each character of `text` that occurs in `chars` preceded by a backslash.
tvl::base::CStringUtf8 escapeChars(const tvl::base::CStringUtf8& text, const tvl::base::CStringUtf8& chars);
// Characters start .. start + count - 1 (as far as the text goes) as "*".
tvl::base::CStringUtf8 maskText(const tvl::base::CStringUtf8& text, std::size_t start, std::size_t count);
// The trimmed pieces between separators; empty pieces dropped.
std::vector<tvl::base::CStringUtf8> splitString(const tvl::base::CStringUtf8& text, std::uint32_t separator);
tvl::base::CStringUtf8 boolToString(bool flag);

// CRC-32 of IEEE 802.3; 0 for no bytes.
std::uint32_t crc32(const void* bytes, std::size_t length);
// 0x00BBGGRR to 0xFFRRGGBB.
std::uint32_t colorToArgb(std::uint32_t color);
// "card.png" with "2x" gives "card.2x.png"; a name without "." gets ".2x"
// appended; an empty suffix leaves the name.
tvl::base::CStringUtf8 insertBeforeExtension(const tvl::base::CStringUtf8& fileName,
                                             const tvl::base::CStringUtf8& suffix);

// Folds a character to the one it looks like (Latin capitals, digits, blank)
// for code points below 4096; other code points are returned unchanged.
std::uint32_t foldLookAlikeChar(std::uint32_t codePoint);
tvl::base::CStringUtf8 foldLookAlikeText(const tvl::base::CStringUtf8& text);

}  // namespace Poker
