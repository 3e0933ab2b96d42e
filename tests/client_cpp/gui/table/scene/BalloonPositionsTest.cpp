// Balloon places of the player seat descriptions: per action from a
// container, one place from a single item, and a template's places.

#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "client_cpp/gui/base/SkinTestUtil.h"
#include "gui/base/guiskinsmanager.h"
#include "common/config/ValueTextConverter.h"
#include "gui/table/scene/BalloonPositions.h"
#include "gui/table/scene/TableGraphicsData.h"

using namespace Poker::gui;
using Poker::scl::CPosition;
using tvl::base::CStringUtf8;

namespace {

class BalloonPositionsTest : public ::testing::Test {
protected:
    void SetUp() override { Poker::initValueTextConverters(); }

    // Reads the balloons of player `id` (its template `templateId`, 0 none).
    CBalloonPositions read(const QByteArray& players, int id, int templateId = 0,
                           const char* container = "infoballoons", const char* item = "infoballoon") {
        m_tree.writeSkin("skins/table/base", "<res><table><tablegraphics><players>" + players +
                                                 "</players></tablegraphics></table></res>");
        m_skin.SetSkinPath(m_tree.path("skins/table/base"));
        CTableGraphicsData data(m_table, 0);
        CBalloonPositions balloons{{99, CPosition(1, 1, 1, 1)}};  // stale: must be cleared
        const CStringUtf8 players_path("/table/tablegraphics/players/player");
        CBalloonContext context{m_skin.m_resLoader,
                                data,
                                players_path + tvl::base::formatArg("[id=%1]", id),
                                templateId != 0,
                                players_path + tvl::base::formatArg("[id=%1]", templateId),
                                balloons};
        loadBalloonPositions(context, container, item);
        return balloons;
    }

    skintest::CContentTree m_tree;
    scenetest::CFakeTable m_table;
    CTableSkinsManager m_skin{0, false};
};

TEST_F(BalloonPositionsTest, ActionKeys) {
    struct CCase {
        const char* key;
        std::int32_t action;
    };
    for (const CCase& c : {CCase{"pa.fold", 1}, CCase{"pa.raise", 9}, CCase{"pa.callbreak.play", 37},
                           CCase{"pa.rummy.finish", 35}, CCase{"pa.nothing", 0}, CCase{"default", 0}, CCase{"", 0}}) {
        EXPECT_EQ(playerActionOfKey(c.key), c.action) << c.key;
    }
}

TEST_F(BalloonPositionsTest, ContainerGivesOnePlacePerAction) {
    const auto balloons = read(
        "<player id=\"1\"><infoballoons>"
        "<balloon type=\"pa.fold\" x=\"10\" y=\"20\" w=\"60\" h=\"30\"/>"
        "<balloon type=\"pa.call\" x=\"11\" y=\"21\"/>"
        "<balloon type=\"pa.fold\" x=\"12\" y=\"22\" w=\"61\" h=\"31\" align=\"center\"/>"
        "<balloon x=\"5\" y=\"6\"/>"
        "<balloon type=\"pa.unknown\" x=\"7\" y=\"8\"/>"
        "<other type=\"pa.check\" x=\"1\" y=\"1\"/>"
        "</infoballoons><infoballoon x=\"300\" y=\"300\"/></player>",
        1);
    ASSERT_EQ(balloons.size(), 3u);
    EXPECT_EQ(balloons.at(1), CPosition(12, 22, 61, 31, 1, 0));  // the later fold balloon
    EXPECT_EQ(balloons.at(3).x, 11);
    EXPECT_EQ(balloons.at(0).x, 7);  // untyped and unknown both count as 0; the later wins
    EXPECT_EQ(balloons.count(99), 0u);
}

TEST_F(BalloonPositionsTest, SingleItemAndTemplates) {
    const QByteArray players =
        "<player id=\"1\"><owninfoballoons><balloon type=\"pa.bet\" x=\"40\" y=\"50\"/></owninfoballoons>"
        "<infoballoon x=\"30\" y=\"31\" w=\"80\" h=\"20\"/></player>"
        "<player id=\"2\" templateId=\"1\"/>"
        "<player id=\"3\" templateId=\"1\"><infoballoon x=\"70\" y=\"71\"/></player>"
        "<player id=\"4\"/>";
    struct CCase {
        const char* name;
        int id, templateId;
        const char* container;
        const char* item;
        std::map<std::int32_t, std::int32_t> xs;
    };
    const std::vector<CCase> cases = {
        {"a single item is kept under action 0", 1, 0, "infoballoons", "infoballoon", {{0, 30}}},
        {"the template's item", 2, 1, "infoballoons", "infoballoon", {{0, 30}}},
        {"the description's own item before the template's", 3, 1, "infoballoons", "infoballoon", {{0, 70}}},
        {"the template's container", 3, 1, "owninfoballoons", "owninfoballoon", {{8, 40}}},
        {"neither container nor item", 4, 0, "infoballoons", "infoballoon", {}},
        {"without a template nothing is borrowed", 2, 0, "infoballoons", "infoballoon", {}},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto balloons = read(players, c.id, c.templateId, c.container, c.item);
        std::map<std::int32_t, std::int32_t> xs;
        for (const auto& entry : balloons) xs[entry.first] = entry.second.x;
        EXPECT_EQ(xs, c.xs);
    }
}

TEST_F(BalloonPositionsTest, GameSpecificContainer) {
    m_table.game = 72;
    const auto balloons = read(
        "<player id=\"1\"><infoballoons><balloon type=\"pa.fold\" x=\"1\" y=\"1\"/></infoballoons>"
        "<infoballoons game=\"H\"><balloon type=\"pa.fold\" x=\"2\" y=\"2\"/></infoballoons></player>",
        1);
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(balloons.at(1).x, 2);
}

}  // namespace
