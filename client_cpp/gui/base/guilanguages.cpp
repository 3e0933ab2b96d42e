#include "gui/base/guilanguages.h"

namespace Poker {
namespace gui {

CInterfaceLanguages& interfaceLanguages() {
    static CInterfaceLanguages languages;
    if (languages.m_list.empty()) {
#define GUI_LANGUAGE(key, code) languages.m_list.push_back(CInterfaceLanguage{key, code});
#include "gui/base/guilanguages.def"
#undef GUI_LANGUAGE
    }
    return languages;
}

}  // namespace gui
}  // namespace Poker
