#pragma once

// The base table skins as shipped in the checkout (or under the folder
// TVL_SOURCE_DIR names), with settings that are neither read nor kept: what
// the table graphics and scene tests load the shipped skin from. Whoever
// makes one resets the skin environment when done.

#include <cstdlib>

#include "gui/base/guiskinenvironment.h"
#include "gui/base/guiskinsmanager.h"
#include "tvl/Core/StringUtf8.h"

namespace scenetest {

inline tvl::base::CStringUtf8 shippedSourceRoot() {
    const char* dir = std::getenv("TVL_SOURCE_DIR");
    return tvl::base::CStringUtf8(dir != nullptr ? dir : TVL_SOURCE_DIR) + "/";
}

struct CShippedSkinManagers {
    CShippedSkinManagers() {
        using tvl::base::CStringUtf8;
        auto& env = Poker::gui::skinEnvironment();
        env.contentFolder = [] { return shippedSourceRoot(); };
        env.readSetting = [](const CStringUtf8&, const CStringUtf8& def) { return def; };
        env.writeSetting = [](const CStringUtf8&, const CStringUtf8&) {};
        env.reloadSounds = [] {};
        m_skin.SetSkinPath(shippedSourceRoot() + "skins/table/base");
        m_background.SetSkinPath(shippedSourceRoot() + "skins/table_background/base");
        m_felt.SetSkinPath(shippedSourceRoot() + "skins/felt/base");
        m_cards.SetSkinPath(shippedSourceRoot() + "skins/cards/base");
        m_back.SetSkinPath(shippedSourceRoot() + "skins/card_back/base");
    }

    Poker::gui::CTableSkinsManager m_skin{0, false};
    Poker::gui::CTableBackgroundSkinsManager m_background;
    Poker::gui::CFeltSkinsManager m_felt;
    Poker::gui::CCardsSkinsManager m_cards;
    Poker::gui::CCardBackSkinsManager m_back;
};

}  // namespace scenetest
