#include "clientcore/app/PlayerOptionFields.h"

#include <exception>

#include "cdm/requests/RequestHelpers.h"
#include "scl/base/sclcolor.h"

namespace Poker {
namespace utils {

std::uint32_t colorFromHexString(const tvl::base::CStringUtf8& text) {
    const std::string s = text.c_str();
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9))
        return 0;
    std::uint32_t channels[4] = {255, 0, 0, 0};  // alpha, red, green, blue
    const std::size_t pairs = (s.size() - 1) / 2;
    const std::size_t first = pairs == 4 ? 0 : 1;
    for (std::size_t i = 0; i < pairs; ++i) {
        std::uint32_t value = 0;
        for (std::size_t j = 0; j < 2; ++j) {
            const char c = s[1 + 2 * i + j];
            std::uint32_t digit = 0;
            if (c >= '0' && c <= '9')
                digit = static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<std::uint32_t>(c - 'A' + 10);
            else
                return 0;
            value = value * 16 + digit;
        }
        channels[first + i] = value;
    }
    return channels[1] | (channels[2] << 8) | (channels[3] << 16) | (channels[0] << 24);
}

}  // namespace utils

namespace cc {
namespace playeroptions {

using tvl::base::CStringUtf8;

const std::vector<CHotKeyField>& hotKeyFields() {
    using gui::CTableHotKeys;
    static const std::vector<CHotKeyField> fields = {
#define TVL_HOT_KEY_OPTION_Bool(member, key) {key, FieldKind::Bool, &CTableHotKeys::member, nullptr, nullptr},
#define TVL_HOT_KEY_OPTION_Text(member, key) {key, FieldKind::Text, nullptr, &CTableHotKeys::member, nullptr},
#define TVL_HOT_KEY_OPTION_Colour(member, key) {key, FieldKind::Colour, nullptr, nullptr, &CTableHotKeys::member},
#define TVL_HOT_KEY_OPTION(kind, member, key) TVL_HOT_KEY_OPTION_##kind(member, key)
#include "clientcore/app/TableHotKeyOptions.def"
#undef TVL_HOT_KEY_OPTION
#undef TVL_HOT_KEY_OPTION_Bool
#undef TVL_HOT_KEY_OPTION_Text
#undef TVL_HOT_KEY_OPTION_Colour
    };
    return fields;
}

const std::vector<CChangeCashField>& changeCashFields() {
    static const std::vector<CChangeCashField> fields = [] {
        std::vector<CChangeCashField> out;
        const int buttons = gui::CChangeCashPresets::kButtons;
        for (int i = 0; i < buttons; ++i)
            out.push_back({tvl::base::formatArg("ChangeCashBtn%1PreKey", std::to_string(i + 1).c_str()),
                           FieldKind::Text, i, true});
        for (int i = 0; i < buttons; ++i)
            out.push_back({tvl::base::formatArg("ChangeCashBtn%1PostKey", std::to_string(i + 1).c_str()),
                           FieldKind::Text, i, false});
        for (int i = 0; i < buttons; ++i)
            out.push_back({tvl::base::formatArg("ChangeCashPercent%1", std::to_string(i + 1).c_str()),
                           FieldKind::Unsigned, i, false});
        for (int i = 0; i < buttons; ++i)
            out.push_back({tvl::base::formatArg("ChangeCashBBValue%1", std::to_string(i + 1).c_str()),
                           FieldKind::Double, i, false});
        return out;
    }();
    return fields;
}

const CHotKeyField* findHotKeyField(const CStringUtf8& key) {
    for (const CHotKeyField& field : hotKeyFields())
        if (key == CStringUtf8(field.key))
            return &field;
    return nullptr;
}

const CChangeCashField* findChangeCashField(const CStringUtf8& key) {
    for (const CChangeCashField& field : changeCashFields())
        if (key == field.key)
            return &field;
    return nullptr;
}

CStringUtf8 fieldText(const gui::CTableHotKeys& keys, const CHotKeyField& field) {
    switch (field.kind) {
    case FieldKind::Bool:
        return keys.*field.flag ? "1" : "0";
    case FieldKind::Colour:
        return utils::colorToHexString(keys.*field.colour, false);
    default:
        return keys.*field.text;
    }
}

CStringUtf8 fieldText(const gui::CChangeCashPresets& presets, const CChangeCashField& field) {
    const int i = field.button;
    switch (field.kind) {
    case FieldKind::Unsigned:
        return CStringUtf8::fromUInt32(static_cast<std::uint32_t>(presets.m_percents[i]));
    case FieldKind::Double:
        return cdm::requests::optionText(presets.m_bbValues[i]);
    default:
        return field.preFlop ? presets.m_buttons[i].m_preFlopKey : presets.m_buttons[i].m_postFlopKey;
    }
}

bool sameField(const gui::CTableHotKeys& a, const gui::CTableHotKeys& b, const CHotKeyField& field) {
    switch (field.kind) {
    case FieldKind::Bool:
        return a.*field.flag == b.*field.flag;
    case FieldKind::Colour:
        return a.*field.colour == b.*field.colour;
    default:
        return a.*field.text == b.*field.text;
    }
}

bool sameField(const gui::CChangeCashPresets& a, const gui::CChangeCashPresets& b, const CChangeCashField& field) {
    const int i = field.button;
    switch (field.kind) {
    case FieldKind::Unsigned:
        return a.m_percents[i] == b.m_percents[i];
    case FieldKind::Double:
        return a.m_bbValues[i] == b.m_bbValues[i];  // a NaN differs from everything
    default:
        return field.preFlop ? a.m_buttons[i].m_preFlopKey == b.m_buttons[i].m_preFlopKey
                             : a.m_buttons[i].m_postFlopKey == b.m_buttons[i].m_postFlopKey;
    }
}

bool readField(gui::CTableHotKeys& keys, const CHotKeyField& field, const CStringUtf8& value) {
    switch (field.kind) {
    case FieldKind::Bool:
        keys.*field.flag = boolFromText(value);
        return true;
    case FieldKind::Colour:
        return readColour(value, keys.*field.colour);
    default:
        keys.*field.text = value;
        return true;
    }
}

bool readField(gui::CChangeCashPresets& presets, const CChangeCashField& field, const CStringUtf8& value) {
    const int i = field.button;
    try {
        switch (field.kind) {
        case FieldKind::Unsigned:
            presets.m_percents[i] = static_cast<std::int32_t>(value.toUInt32());
            return true;
        case FieldKind::Double:
            presets.m_bbValues[i] = value.toFloat();
            return true;
        default:
            (field.preFlop ? presets.m_buttons[i].m_preFlopKey : presets.m_buttons[i].m_postFlopKey) = value;
            return true;
        }
    } catch (const std::exception&) {
        return false;
    }
}

bool boolFromText(const CStringUtf8& text) {
    return text.trimmed() == CStringUtf8("1");
}

bool readColour(const CStringUtf8& text, std::uint32_t& colour) {
    const CStringUtf8 trimmed = text.trimmed();
    if (trimmed.startsWith("#")) {
        colour = utils::colorFromHexString(trimmed);
        return true;
    }
    try {
        colour = text.toUInt32(16);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace playeroptions
}  // namespace cc
}  // namespace Poker
