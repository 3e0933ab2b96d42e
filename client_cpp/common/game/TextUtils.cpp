#include "common/game/TextUtils.h"

#include <array>
#include <cstdio>
#include <string>

#include "tvl/Core/Crc32.h"

namespace Poker {

using tvl::base::CStringUtf8;

namespace detail_text_utils {

using TCodePoint = CStringUtf8::CodePoint;

// Calls f(code point) for each code point of the text.
template <typename F>
void eachCodePoint(const CStringUtf8& text, F f) {
    for (const char* p = text.begin(); p < text.end(); p = CStringUtf8::nextChar(p)) f(CStringUtf8::decodeChar(p));
}

// Ranges of code points folded to one character; later rows win.
struct SFold {
    TCodePoint first;
    TCodePoint last;
    TCodePoint fold;  // 0: the code point minus 32 (the Cyrillic capital)
};

const SFold kFolds[] = {
    {1, 31, ' '}, {33, 35, ' '}, {37, 37, ' '}, {39, 47, ' '}, {58, 63, ' '}, {91, 96, ' '}, {123, 160, ' '},
    {36, 36, 'S'}, {38, 38, 'S'}, {48, 48, 'O'},
    {161, 161, 'I'}, {162, 162, 'C'}, {163, 163, 'L'}, {165, 165, 'Y'}, {169, 169, 'C'}, {170, 170, 'A'},
    {174, 174, 'R'},
    {192, 198, 'A'}, {224, 230, 'A'}, {199, 199, 'C'}, {231, 231, 'C'}, {200, 203, 'E'}, {232, 235, 'E'},
    {204, 207, 'I'}, {236, 239, 'I'}, {208, 208, 'D'}, {240, 240, 'D'}, {209, 209, 'N'}, {241, 241, 'N'},
    {210, 214, 'O'}, {216, 216, 'O'}, {242, 246, 'O'}, {248, 248, 'O'}, {215, 215, 'X'},
    {217, 220, 'U'}, {249, 252, 'U'}, {221, 221, 'Y'}, {253, 253, 'Y'}, {255, 255, 'Y'}, {223, 223, 'B'},
    {1025, 1025, 'E'}, {1040, 1040, 'A'}, {1042, 1042, 'B'}, {1045, 1045, 'E'}, {1050, 1050, 'K'},
    {1052, 1052, 'M'}, {1053, 1053, 'H'}, {1054, 1054, 'O'}, {1056, 1056, 'P'}, {1057, 1057, 'C'},
    {1058, 1058, 'T'}, {1059, 1059, 'Y'}, {1061, 1061, 'X'},
    {1047, 1047, '3'}, {1079, 1079, '3'}, {1063, 1063, '4'}, {1095, 1095, '4'},
    {1049, 1049, 1048}, {1080, 1081, 1048},
    {1072, 1072, 'A'}, {1074, 1074, 'B'}, {1077, 1077, 'E'}, {1082, 1082, 'K'}, {1084, 1084, 'M'},
    {1085, 1085, 'H'}, {1086, 1086, 'O'}, {1088, 1088, 'P'}, {1089, 1089, 'C'}, {1090, 1090, 'T'},
    {1091, 1091, 'Y'}, {1093, 1093, 'X'}, {1105, 1105, 'E'},
    {1073, 1073, 0}, {1075, 1076, 0}, {1078, 1078, 0}, {1083, 1083, 0}, {1087, 1087, 0}, {1092, 1092, 0},
    {1094, 1094, 0}, {1096, 1103, 0},
};

const std::size_t kFoldTableSize = 4096;

std::array<TCodePoint, kFoldTableSize> buildFoldTable() {
    std::array<TCodePoint, kFoldTableSize> table{};
    for (std::size_t i = 0; i < kFoldTableSize; ++i) table[i] = static_cast<TCodePoint>(i);
    for (TCodePoint c = 'a'; c <= 'z'; ++c) table[c] = c - 32;
    for (const SFold& f : kFolds) {
        for (TCodePoint c = f.first; c <= f.last; ++c) table[c] = f.fold == 0 ? c - 32 : f.fold;
    }
    return table;
}

// Built when the program starts, as the name checks may run on any thread.
const std::array<TCodePoint, kFoldTableSize> kFoldTable = buildFoldTable();

std::string twoDigits(std::int64_t value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(value));
    return buffer;
}

}  // namespace detail_text_utils

DataValidationException::~DataValidationException() = default;

bool hasNonBmpChars(const CStringUtf8& text) {
    bool found = false;
    detail_text_utils::eachCodePoint(text, [&found](std::uint32_t c) { found = found || c > 0xFFFF; });
    return found;
}

void checkNoNonBmpChars(const CStringUtf8& text) {
    if (hasNonBmpChars(text)) throw DataValidationException("4-byte char strings not avaliable");
}

CStringUtf8 replaceNonBmpChars(const CStringUtf8& text) {
    CStringUtf8 out(text.size());
    detail_text_utils::eachCodePoint(text, [&out](std::uint32_t c) { out.appendCodePoint(c > 0xFFFF ? '#' : c); });
    return out;
}

CStringUtf8 formatDuration(std::int32_t seconds) {
    std::int64_t magnitude = seconds;
    std::string text;
    if (magnitude < 0) {
        text = "-";
        magnitude = -magnitude;
    }
    if (magnitude >= 86400) text += std::to_string(magnitude / 86400) + "d ";
    const std::int64_t inDay = magnitude % 86400;
    text += detail_text_utils::twoDigits(inDay / 3600) + ":" + detail_text_utils::twoDigits(inDay / 60 % 60) + ":" +
            detail_text_utils::twoDigits(inDay % 60);
    return CStringUtf8(text.c_str());
}

CStringUtf8 secondsToDurationText(std::int32_t seconds) { return formatDuration(seconds); }

CStringUtf8 formatDurationShort(std::int32_t seconds) {
    std::string text = formatDuration(seconds).c_str();
    while (text.compare(0, 3, "00:") == 0) text.erase(0, 3);
    if (!text.empty() && text[0] == '0' && text.size() > 1) text.erase(0, 1);
    return CStringUtf8(text.c_str());
}

CStringUtf8 escapeChars(const CStringUtf8& text, const CStringUtf8& chars) {
    CStringUtf8 out(text.size());
    detail_text_utils::eachCodePoint(text, [&](std::uint32_t c) {
        if (chars.find(c) != chars.end()) out.appendCodePoint('\\');
        out.appendCodePoint(c);
    });
    return out;
}

CStringUtf8 maskText(const CStringUtf8& text, std::size_t start, std::size_t count) {
    CStringUtf8 out(text.size());
    std::size_t i = 0;
    detail_text_utils::eachCodePoint(text, [&](std::uint32_t c) {
        out.appendCodePoint(i >= start && i - start < count ? '*' : c);
        ++i;
    });
    return out;
}

std::vector<CStringUtf8> splitString(const CStringUtf8& text, std::uint32_t separator) {
    std::vector<CStringUtf8> pieces;
    CStringUtf8 piece;
    const auto flush = [&]() {
        const CStringUtf8 trimmed = piece.trimmed();
        if (!trimmed.empty()) pieces.push_back(trimmed);
        piece.clear();
    };
    detail_text_utils::eachCodePoint(text, [&](std::uint32_t c) {
        if (c == separator) {
            flush();
        } else {
            piece.appendCodePoint(c);
        }
    });
    flush();
    return pieces;
}

CStringUtf8 boolToString(bool flag) { return CStringUtf8(flag ? "1" : "0"); }

std::uint32_t crc32(const void* bytes, std::size_t length) {
    if (length == 0) return 0;
    return ~tvl::base::crc32Update(0xFFFFFFFFu, bytes, length);
}

std::uint32_t colorToArgb(std::uint32_t color) {
    return 0xFF000000u | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

CStringUtf8 insertBeforeExtension(const CStringUtf8& fileName, const CStringUtf8& suffix) {
    if (suffix.empty()) return fileName;
    const std::string name(fileName.c_str(), fileName.size());
    const std::string extra = std::string(".") + std::string(suffix.c_str(), suffix.size());
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return CStringUtf8((name + extra).c_str());
    return CStringUtf8((name.substr(0, dot) + extra + name.substr(dot)).c_str());
}

std::uint32_t foldLookAlikeChar(std::uint32_t codePoint) {
    return codePoint < detail_text_utils::kFoldTableSize ? detail_text_utils::kFoldTable[codePoint] : codePoint;
}

CStringUtf8 foldLookAlikeText(const CStringUtf8& text) {
    CStringUtf8 out(text.size());
    detail_text_utils::eachCodePoint(text, [&out](std::uint32_t c) { out.appendCodePoint(foldLookAlikeChar(c)); });
    return out;
}

}  // namespace Poker
