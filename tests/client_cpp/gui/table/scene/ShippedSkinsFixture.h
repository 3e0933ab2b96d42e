#pragma once

// A test over the base table skins as shipped, and the table graphics
// loaded from them for a table size.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "SceneTestSupport.h"
#include "ShippedSkins.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/table/scene/TableGraphicsData.h"
#include "gui/table/scene/TableGraphicsLoader.h"
#include "tvl/Core/StringUtf8.h"

namespace scenetest {

// The shipped skins for each test, and the poker table's graphics loaded
// from them.
class CShippedSkinsTest : public ::testing::Test, protected CShippedSkinManagers {
protected:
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
};

}  // namespace scenetest
