#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/game/GameKeys.h"

namespace {

// Game types, money types and record codes all print through this one
// helper; whatever the value, the text must stay one valid UTF-8 piece.
TEST(CodeCharText, PrintableCharacterOrEscapedLowByte) {
    const struct {
        std::uint32_t code;
        const char* text;
    } cases[] = {
        {0, "\\0"},       {'H', "H"},        {'_', "_"},        {0x7F, "\x7F"},
        {0x80, "\\x80"},  {200, "\\xC8"},    {0xFF, "\\xFF"},   {0x1C8, "\\xC8"},
        {0x100, "\\x00"}, {0xFFFFFFFFu, "\\xFF"},
    };
    for (const auto& c : cases) EXPECT_EQ(Poker::codeCharText(c.code), std::string(c.text)) << c.code;
}

}  // namespace
