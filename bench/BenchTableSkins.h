#pragma once

// The shipped base table skins (table, background, felt, cards, card back)
// read from the source tree, with settings that are neither read nor kept:
// what the table benchmarks load their graphics from.

#include "TestSourceDir.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/base/guiskinsmanager.h"
#include "tvl/Core/StringUtf8.h"

inline tvl::base::CStringUtf8 benchSourceRoot() { return tvl::base::CStringUtf8(TVL_SOURCE_DIR) + "/"; }

struct CBenchTableSkins {
    CBenchTableSkins() {
        using tvl::base::CStringUtf8;
        auto& env = Poker::gui::skinEnvironment();
        env.contentFolder = [] { return benchSourceRoot(); };
        env.readSetting = [](const CStringUtf8&, const CStringUtf8& def) { return def; };
        env.writeSetting = [](const CStringUtf8&, const CStringUtf8&) {};
        env.reloadSounds = [] {};
        table.SetSkinPath(benchSourceRoot() + "skins/table/base");
        background.SetSkinPath(benchSourceRoot() + "skins/table_background/base");
        felt.SetSkinPath(benchSourceRoot() + "skins/felt/base");
        cards.SetSkinPath(benchSourceRoot() + "skins/cards/base");
        back.SetSkinPath(benchSourceRoot() + "skins/card_back/base");
    }
    Poker::gui::CTableSkinsManager table{0, false};
    Poker::gui::CTableBackgroundSkinsManager background;
    Poker::gui::CFeltSkinsManager felt;
    Poker::gui::CCardsSkinsManager cards;
    Poker::gui::CCardBackSkinsManager back;
};
