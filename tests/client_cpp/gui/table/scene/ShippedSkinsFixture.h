#pragma once

// The base table skins as shipped in the checkout (or under the folder
// TVL_SOURCE_DIR names), read with settings that are neither read nor
// kept, and the table graphics loaded from them for a table size.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "SceneTestSupport.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/table/scene/TableGraphicsData.h"
#include "gui/table/scene/TableGraphicsLoader.h"
#include "tvl/Core/StringUtf8.h"

namespace scenetest {

inline tvl::base::CStringUtf8 shippedSourceRoot() {
    const char* dir = std::getenv("TVL_SOURCE_DIR");
    return tvl::base::CStringUtf8(dir != nullptr ? dir : TVL_SOURCE_DIR) + "/";
}

class CShippedSkinsTest : public ::testing::Test {
protected:
    void SetUp() override {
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
    void TearDown() override { Poker::gui::resetSkinEnvironment(); }

    // The poker table's graphics at that size, on the window background named.
    std::unique_ptr<Poker::gui::CTableGraphicsData> load(std::uint32_t seats, const char* background = "background") {
        m_table.seats = seats;
        auto data = std::make_unique<Poker::gui::CTableGraphicsData>(m_table, 0);
        Poker::scl::CResizeInfo rule;
        Poker::gui::loadTableGraphics(nullptr, m_skin, m_background, m_felt, m_cards, m_back, *data, "/table", seats,
                                      background, rule);
        return data;
    }

    CFakeTable m_table;
    Poker::gui::CTableSkinsManager m_skin{0, false};
    Poker::gui::CTableBackgroundSkinsManager m_background;
    Poker::gui::CFeltSkinsManager m_felt;
    Poker::gui::CCardsSkinsManager m_cards;
    Poker::gui::CCardBackSkinsManager m_back;
};

}  // namespace scenetest
