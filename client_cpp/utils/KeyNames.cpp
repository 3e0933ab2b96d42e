#include "utils/KeyNames.h"

#include <string>

namespace Poker {
namespace utils {

namespace {

struct KeyName {
    std::int32_t code;
    const char* name;
};

// The keys whose names follow no rule.
const KeyName kNamedKeys[] = {
    {8, "Backspace"}, {13, "Enter"},    {16, "Shift"},       {17, "Ctrl"},  {18, "Alt"},    {19, "Pause"},
    {20, "CapsLock"}, {27, "Esc"},      {32, "Space"},       {33, "PgUp"},  {34, "PgDown"}, {35, "End"},
    {36, "Home"},     {37, "Left"},     {38, "Up"},          {39, "Right"}, {40, "Down"},   {45, "Ins"},
    {46, "Del"},      {93, "Menu"},     {106, "*"},          {107, "+"},    {109, "-"},     {110, "."},
    {111, "/"},       {144, "NumLock"}, {145, "ScrollLock"}, {186, ";"},    {187, "="},     {188, ","},
    {189, "-"},       {190, "."},       {191, "/"},          {192, "`"},    {219, "["},     {220, "\\"},
    {221, "]"},       {222, "'"},
};

}  // namespace

CKeyNames::CKeyNames() {
    m_names.max_load_factor(1.0f);
    for (int d = 0; d <= 9; ++d) {
        const std::string digit(1, static_cast<char>('0' + d));
        m_names[48 + d] = digit.c_str();
        m_names[96 + d] = digit.c_str();
    }
    for (int l = 0; l < 26; ++l) m_names[65 + l] = std::string(1, static_cast<char>('A' + l)).c_str();
    for (int f = 1; f <= 12; ++f) m_names[111 + f] = ("F" + std::to_string(f)).c_str();
    for (const KeyName& key : kNamedKeys) m_names[key.code] = key.name;
}

tvl::base::CStringUtf8 CKeyNames::getKeyName(std::uint32_t code) const {
    const auto it = m_names.find(static_cast<std::int32_t>(code));
    return it != m_names.end() ? it->second : tvl::base::CStringUtf8();
}

}  // namespace utils
}  // namespace Poker
