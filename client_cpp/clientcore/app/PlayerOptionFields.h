#pragma once

// The structured table options (bet-size presets and table hot keys) field by
// field as player options of the server, and the value texts of player
// options: bools "1"/"0", colours "#RRGGBB" or "#AARRGGBB".

#include <cstdint>
#include <vector>

#include "gui/ui/gameoptionsholder.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace utils {

// 0 unless the text is "#RRGGBB" (alpha 255) or "#AARRGGBB"; red lands in
// the low byte.
std::uint32_t colorFromHexString(const tvl::base::CStringUtf8& text);

}  // namespace utils

namespace cc {
namespace playeroptions {

enum class FieldKind { Bool, Text, Unsigned, Double, Colour };

// One field of a structure: its option key and kind. Exactly one of the
// member pointers that fit the structure is set.
struct CHotKeyField {
    const char* key;
    FieldKind kind;
    bool gui::CTableHotKeys::*flag;
    tvl::base::CStringUtf8 gui::CTableHotKeys::*text;
    std::uint32_t gui::CTableHotKeys::*colour;
};

struct CChangeCashField {
    tvl::base::CStringUtf8 key;
    FieldKind kind;  // Text (pre- or post-flop type), Unsigned (percent), Double (big blinds)
    int button;      // 0 to 3
    bool preFlop;    // for the Text fields
};

// In the order in which changes are sent.
const std::vector<CHotKeyField>& hotKeyFields();
const std::vector<CChangeCashField>& changeCashFields();
const CHotKeyField* findHotKeyField(const tvl::base::CStringUtf8& key);
const CChangeCashField* findChangeCashField(const tvl::base::CStringUtf8& key);

// The field as its value text on the wire.
tvl::base::CStringUtf8 fieldText(const gui::CTableHotKeys& keys, const CHotKeyField& field);
tvl::base::CStringUtf8 fieldText(const gui::CChangeCashPresets& presets, const CChangeCashField& field);
bool sameField(const gui::CTableHotKeys& a, const gui::CTableHotKeys& b, const CHotKeyField& field);
bool sameField(const gui::CChangeCashPresets& a, const gui::CChangeCashPresets& b, const CChangeCashField& field);

// Reads a received value into the field; a number or colour that does not
// read leaves the field as it was and answers false.
bool readField(gui::CTableHotKeys& keys, const CHotKeyField& field, const tvl::base::CStringUtf8& value);
bool readField(gui::CChangeCashPresets& presets, const CChangeCashField& field, const tvl::base::CStringUtf8& value);

// A received bool is true only when its trimmed text is "1".
bool boolFromText(const tvl::base::CStringUtf8& text);
// A received colour: a trimmed text beginning with "#" is a colour text;
// anything else is read as a hexadecimal number. False (colour untouched)
// when it does not read.
bool readColour(const tvl::base::CStringUtf8& text, std::uint32_t& colour);

}  // namespace playeroptions
}  // namespace cc
}  // namespace Poker
