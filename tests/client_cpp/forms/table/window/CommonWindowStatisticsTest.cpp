// The table statistics of the table window: the games the client played at
// the table, summed into the statistics text or the statistics list at each
// new hand, restarted by the reset button; the list's rows, cell
// descriptions and colours as the skin gives them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cdm/ClientDataModel.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "common/config/StringBundle.h"
#include "common/game/ClientGameState.h"
#include "common/records/ChatMessageInfo.h"
#include "forms/table/TableStatProcessor.h"
#include "scl/ui/itouchedlistview.h"

namespace {

using Event = Poker::CAnimationEvent;
using Poker::utils::CTableStatProcessor;
using wintest::CStringUtf8;

constexpr std::uint32_t kTextTable = 2680;
constexpr std::uint32_t kListTable = 2681;
constexpr std::uint32_t kClient = 101;

template <class T>
bool live(T* control) {
    return control != nullptr && Poker::scl::WIN(control)->isWindow();
}

Event ev(std::int32_t type, std::uint64_t seat = 255, std::int64_t funds = 0, std::int32_t action = 0) {
    Event e(type);
    e.seatIdx = seat;
    e.funds = funds;
    e.action = action;
    return e;
}

const char kStatWindow[] =
    "<statwindow><pos x=\"10\" y=\"420\" w=\"300\" h=\"160\"/><font face=\"Arial\" size=\"9\" color=\"#000000\"/>"
    "</statwindow>";
const char kStatList[] =
    "<statlistview><pos x=\"10\" y=\"420\" w=\"300\" h=\"160\"/><font face=\"Arial\" size=\"9\" color=\"#000000\"/>"
    "<cell id=\"value\"><pos w=\"300\" h=\"20\"/><bg><normal color=\"#FFFFFF\"/></bg></cell>"
    "<cell id=\"caption\"><pos w=\"300\" h=\"24\"/><bg><normal color=\"#FFFFFF\"/></bg></cell>"
    "<colorset flop=\"#112233\" pot=\"#445566\" other=\"#FFFFFF\"/></statlistview>";

class CommonWindowTableStatistics : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Poker::CStringsBundle::instance().withBundle([](Poker::CStringBundle& b) {
            b.setString("dlg.table.stat.still-collecting", "Still collecting");
            b.setString("dlg.table.stat.caption", "Statistics of %1");
            b.setString("dlg.table.stat.total-hands.subcaption", "Hands played");
            b.setString("dlg.table.stat.total-hands", "Hands: %1");
            b.setString("dlg.table.stat.balance", "Balance: %1");
            b.setString("dlg.table.stat.holdem-family.subcaption", "Flops seen");
            b.setString("dlg.table.stat.holdem-family.flops.big-blind", "Big blind: %1 of %2");
            b.setString("dlg.table.stat.holdem-family.flops.small-blind", "Small blind: %1 of %2");
            b.setString("dlg.table.stat.holdem-family.flops.other", "Other: %1 of %2");
            b.setString("dlg.table.stat.holdem-family.flops.total", "Total: %1 of %2");
            b.setString("dlg.table.stat.won-pots.subcaption", "Pots won");
            b.setString("dlg.table.stat.won-pots.shown-cards", "Cards shown: %1 of %2");
            b.setString("dlg.table.stat.won-pots.hidden-cards", "Cards hidden: %1 of %2");
            b.setString("dlg.table.stat.won-pots.total", "Won: %1 of %2");
        });
    }

    std::unique_ptr<wintest::CWidgetWindow> open(std::uint32_t tableId, const char* node) {
        m_skins.push_back(std::make_unique<wintest::CSkinCopy>([node](QString& res) {
            wintest::addNode(res, node);
            wintest::addNode(res, wintest::button("btnresetstat", 400, 140));
        }));
        wintest::useCheckoutSkins(tableId);
        Poker::gui::applySkinToTable(Poker::gui::CClientTableSkinsManager::instance(), tableId,
                                     m_skins.back()->path());
        const Poker::CTableInfo info = wintest::table(tableId, 72);
        auto window = wintest::openWindow<wintest::CWidgetWindow>(m_model, info);
        return window;
    }

    // A hand the client played from seat 0, as the data model records it.
    void play(std::uint32_t tableId, std::uint32_t gameId, const std::vector<Event>& events) {
        Poker::cdm::CClientDataModel& model = *m_model.model;
        model.playerData().setPlayerId(kClient);
        Poker::CClientGameState dealing(3);
        dealing.gameId = gameId;
        dealing.tableId = tableId;
        dealing.tableState = 1;
        dealing.gameType = 72;
        dealing.clientIdx = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            dealing.seats[i].playerId = static_cast<std::uint32_t>(kClient + i);
            dealing.seats[i].stack = 1000;
            dealing.seats[i].status = Poker::SEAT_DEALT;
        }
        dealing.seats[0].addCard(1);
        dealing.seats[0].addCard(2);
        model.games().applyGameState({}, dealing);
        Poker::CClientGameState later = dealing;
        later.tableState = 2;
        model.games().applyGameState(events, later);
        model.tables().addTableGame(tableId, 0, gameId);
    }
    // The small blind wins a shown-down pot of 15 after a flop.
    void wonHand(std::uint32_t tableId, std::uint32_t gameId) {
        play(tableId, gameId,
             {ev(Event::AT_PLAYER_ACTION, 0, 5, 6), ev(Event::AT_CHANGE_BET, 0, 5), ev(Event::AT_CARD_TO_TABLE),
              ev(Event::AT_PLAYER_ACTION, 0, 0, 10), ev(Event::AT_PLAYER_WIN, 0), ev(Event::AT_POT_TO_PLAYER, 0, 15),
              ev(Event::AT_POT_TO_CASH, 0, 15)});
    }
    // The big blind folds and loses 10.
    void foldedHand(std::uint32_t tableId, std::uint32_t gameId) {
        play(tableId, gameId,
             {ev(Event::AT_PLAYER_ACTION, 0, 10, 7), ev(Event::AT_CHANGE_BET, 0, 10), ev(Event::AT_PAUSE),
              ev(Event::AT_POT_TO_PLAYER, 1, 15)});
    }

    // A new hand of that id at the window's table, raised for its helper.
    void newGame(wintest::CWidgetWindow& window, std::uint32_t gameId) {
        Poker::CClientGameState state(3);
        state.tableId = window.tableRecord().tableId;
        state.gameId = gameId;
        state.tableState = 2;
        window.gameDataHelper()->setDrawingState(std::make_shared<Poker::CClientGameState>(state));
        m_model.push(std::make_unique<Poker::cdm::CNotification>(
            Poker::cdm::ntGameNew, state.tableId,
            static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&window.gameDataHelper()->m_cursor))));
        m_model.pass();
    }

    static std::string textOf(wintest::CWidgetWindow& window) {
        return window.m_reStatistics->getPlainText().c_str();
    }

    dlgtest::CModel m_model;
    std::vector<std::unique_ptr<wintest::CSkinCopy>> m_skins;
};

TEST_F(CommonWindowTableStatistics, TheTextSumsTheClientsHandsAtEachNewGameAndTheResetRestartsIt) {
    auto window = open(kTextTable, kStatWindow);
    ASSERT_TRUE(live(window->m_reStatistics.get()));
    ASSERT_TRUE(window->m_statProcessor);
    EXPECT_FALSE(live(window->m_lvStatistics.get())) << "the skin has no statistics list";

    // Nothing recorded yet: the still-collecting line alone.
    newGame(*window, 79);
    EXPECT_EQ(textOf(*window), "Still collecting");

    foldedHand(kTextTable, 80);
    wonHand(kTextTable, 81);
    newGame(*window, 81);
    const std::string both = textOf(*window);
    EXPECT_NE(both.find("Statistics of "), std::string::npos) << both;
    EXPECT_NE(both.find("Hands played\nHands: 2\n"), std::string::npos) << both;
    EXPECT_NE(both.find("Small blind: 1 of 1"), std::string::npos) << both;
    EXPECT_NE(both.find("Big blind: 0 of 1"), std::string::npos) << both;
    EXPECT_NE(both.find("Won: 1 of 2"), std::string::npos) << both;
    EXPECT_NE(both.find("Balance: "), std::string::npos) << both;

    // The reset button counts from the hand under way.
    window->takeCommands = false;
    window->buttonClicked(window->m_btnResetStat.get());
    EXPECT_EQ(window->m_statProcessor->gameFilter(), 81u);
    const std::string restarted = textOf(*window);
    EXPECT_NE(restarted.find("Hands: 1\n"), std::string::npos) << restarted;
    EXPECT_NE(restarted.find("Won: 1 of 1"), std::string::npos) << restarted;
    // A later hand does not widen the count back to the older games.
    foldedHand(kTextTable, 82);
    newGame(*window, 82);
    EXPECT_NE(textOf(*window).find("Hands: 2\n"), std::string::npos) << textOf(*window);
}

TEST_F(CommonWindowTableStatistics, TheListTakesRowsAndColoursFromTheSkin) {
    auto window = open(kListTable, kStatList);
    ASSERT_TRUE(live(window->m_lvStatistics.get()));
    EXPECT_FALSE(live(window->m_reStatistics.get())) << "the list is preferred";
    CTableStatProcessor& processor = *window->m_statProcessor;
    // Colours with red in the lowest byte, as the skin reader gives them.
    EXPECT_EQ(processor.colourOf("flop"), 0xFF332211u);
    EXPECT_EQ(processor.colourOf("pot"), 0xFF665544u);
    EXPECT_EQ(processor.colourOf("caption"), CTableStatProcessor::kDefaultColour) << "not in the skin";
    EXPECT_EQ(processor.colourOf("other"), CTableStatProcessor::kDefaultColour) << "not a key of the set";

    newGame(*window, 90);
    ASSERT_EQ(processor.rows().size(), 1u);
    EXPECT_EQ(processor.rows()[0].style, CStringUtf8("collecting"));

    wonHand(kListTable, 91);
    newGame(*window, 91);
    std::vector<std::string> styles;
    for (const Poker::utils::CTableStatRow& row : processor.rows()) styles.push_back(row.style.c_str());
    // Caption, the total hands; the flops group (its subcaption sharing a
    // row with the big-blind line, the small-blind and other lines, the
    // total), the won-pots group (subcaption and shown cards, hidden cards,
    // the total); a break after each; no balance row.
    const std::vector<std::string> expected = {"caption", "subcaption", "break",      "subcaption",
                                               "value",   "value",      "value-bold", "break",
                                               "subcaption", "value",   "value-bold", "break"};
    EXPECT_EQ(styles, expected);
    const Poker::utils::CTableStatRow& hands = processor.rows()[1];
    EXPECT_EQ(hands.left, CStringUtf8("Hands played"));
    EXPECT_EQ(hands.right, CStringUtf8("Hands: 1"));

    // The list asks the processor for its rows and cells.
    Poker::scl::ITouchedListView* list = window->m_lvStatistics.get();
    EXPECT_EQ(processor.listViewCellCount(list), static_cast<int>(expected.size()));
    EXPECT_EQ(processor.listViewCellCount(nullptr), 0) << "another list";
    EXPECT_EQ(processor.listViewCellDescName(list, 0, 0), CStringUtf8("caption"));
    EXPECT_EQ(processor.listViewCellDescName(list, 1, 0), CStringUtf8("value")) << "no subcaption cell in the skin";
    Poker::scl::CTouchedListViewCellData cell;
    cell.m_items.emplace_back("leftText");
    cell.m_items.emplace_back("rightText");
    processor.listViewCellData(list, 1, 0, false, cell);
    EXPECT_EQ(cell.findItem("leftText")->m_text, CStringUtf8("Hands played"));
    EXPECT_EQ(cell.findItem("rightText")->m_text, CStringUtf8("Hands: 1"));
    EXPECT_EQ(cell.findItem("rightText")->m_textColor, 0xFF332211u);
    EXPECT_THROW(processor.listViewCellDescName(list, static_cast<int>(expected.size()), 0), std::out_of_range);
}

TEST(TableStatProcessor, CellDescriptionsFallBackToTheNearestTheListHas) {
    const std::vector<CStringUtf8> valueAndCaption = {"value", "caption"};
    const std::vector<CStringUtf8> full = {"tourn-value", "value-bold", "value", "subcaption"};
    const std::vector<CStringUtf8> none = {"caption"};
    struct SCase {
        const char* style;
        const std::vector<CStringUtf8>& names;
        const char* expected;
    } cases[] = {
        {"tourn-value-bold", valueAndCaption, "value"},
        {"tourn-value-bold", full, "tourn-value"},
        {"tourn-value", full, "tourn-value"},
        {"tourn-caption", full, "value"},
        {"value-bold", full, "value-bold"},
        {"subcaption", valueAndCaption, "value"},
        {"break", valueAndCaption, "value"},
        {"caption", valueAndCaption, "caption"},
        {"subcaption", none, ""},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CTableStatProcessor::cellDescFor(c.style, c.names), CStringUtf8(c.expected)) << c.style;
}

TEST(TableStatProcessor, OnlyTheDrawAndChineseGamesHaveNoStatistics) {
    for (const std::int32_t none : {66, 67, 68, 69, 70, 73, 75, 76, 77, 78, 81, 85, 94})
        EXPECT_FALSE(CTableStatProcessor::gameHasStatistics(none)) << none;
    for (const std::int32_t some : {0, 65, 71, 72, 74, 79, 80, 86, 93, 95, 200})
        EXPECT_TRUE(CTableStatProcessor::gameHasStatistics(some)) << some;
}

}  // namespace
