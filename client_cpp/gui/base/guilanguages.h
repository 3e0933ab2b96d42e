#pragma once

// The interface languages of the client, in the fixed order of the menus. The
// code is the variant of the strings bundles and the tag of language-specific
// skin files; English is the base language and has the empty code.

#include <vector>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace gui {

struct CInterfaceLanguage {
    tvl::base::CStringUtf8 m_textKey;
    tvl::base::CStringUtf8 m_code;
};

class CInterfaceLanguages {
public:
    const std::vector<CInterfaceLanguage>& list() const { return m_list; }

private:
    friend CInterfaceLanguages& interfaceLanguages();
    std::vector<CInterfaceLanguage> m_list;
};

// The process-wide table, filled with every language whenever it is empty.
CInterfaceLanguages& interfaceLanguages();

}  // namespace gui
}  // namespace Poker
