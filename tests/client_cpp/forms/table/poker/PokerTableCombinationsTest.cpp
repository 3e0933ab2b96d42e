// The hand names the poker table window writes under the seats at a
// showdown, and the switch of a mixed-game table to its next game, on
// states handed to the window's game data helper.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PokerWindowSupport.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "common/game/ClientGameState.h"
#include "forms/table/TableDialogGameTypes.h"
#include "forms/table/TableDialogImpl.h"
#include "gui/table/scene/TableGraphicsDataBase.h"

namespace pokertablecombinationstest {

using Poker::forms::ITableDialog;
using tvl::base::CStringUtf8;
using CWindow = Poker::forms::CWidgetTableDialog;
using Graphics = Poker::gui::CTableGraphicsDataBase;

constexpr int kHidden = Poker::CCardsSet::HIDDEN_CARD;

// A seat's hand names as the state carries them: high, low, and the same
// on the second board.
struct CNames {
    const char* high = "";
    const char* low = "";
    const char* secondHigh = "";
    const char* secondLow = "";
};

// Two dealt seats with two open cards each at the given table state; seat 1
// also has names unless a case gives it others.
std::shared_ptr<Poker::CClientGameState> showdownState(std::int32_t tableState, std::uint32_t flags,
                                                       const CNames& names, bool seatZeroHidden) {
    auto state = std::make_shared<Poker::CClientGameState>(6);
    state->gameId = 31;
    state->tableState = tableState;
    state->flags = flags;
    state->clientIdx = 255;
    for (std::size_t i = 0; i < 2; ++i) {
        Poker::CClientSeat& seat = state->seats[i];
        seat.playerId = 500 + static_cast<std::uint32_t>(i);
        seat.status = Poker::SEAT_DEALT;
        Poker::CCards cards;
        cards.push_back(static_cast<int>(10 + 2 * i));
        cards.push_back(i == 0 && seatZeroHidden ? kHidden : static_cast<int>(11 + 2 * i));
        seat.setCards(Poker::CCardsSet(cards));
        seat.highCombinationNameUpper = CStringUtf8(names.high);
        seat.lowCombinationNameUpper = CStringUtf8(names.low);
        seat.highCombinationNameLower = CStringUtf8(names.secondHigh);
        seat.lowCombinationNameLower = CStringUtf8(names.secondLow);
    }
    return state;
}

class PokerTableCombinations : public pokerwindowtest::CPokerWindowTest {
protected:
    std::unique_ptr<CWindow> open(std::uint32_t id, std::int32_t gameType, char potType = 'U') {
        Poker::CTableInfo info = pokerwindowtest::pokerTable(id, gameType);
        info.PType = potType;
        return CPokerWindowTest::open<CWindow>(info);
    }

    static Graphics& graphicsOf(CWindow& window) {
        auto* graphics = dynamic_cast<Graphics*>(window.tableGraphics());
        EXPECT_NE(nullptr, graphics);
        return *graphics;
    }
};

// Which text each seat gets and which layout the graphics learn, by game,
// table state and the names the state carries.
TEST_F(PokerTableCombinations, SeatsGetTheirHandNamesAtAShowdown) {
    struct Case {
        const char* label;
        std::int32_t gameType;
        std::int32_t tableState;
        std::uint32_t flags;
        CNames names;
        bool seatZeroHidden;
        const char* seatZero;
        const char* seatOne;
        std::int32_t kind;
    };
    const Case cases[] = {
        {"hold'em showdown", 72, 3, 0, {"a flush"}, false, "a flush", "a flush", ITableDialog::kOneHand},
        {"hold'em, hands being shown", 72, 2, 0, {"two pair"}, false, "two pair", "two pair", ITableDialog::kOneHand},
        {"a running hand marked as shown", 72, 1, 8, {"a pair"}, false, "a pair", "a pair", ITableDialog::kOneHand},
        {"a running hand", 72, 1, 0, {"a pair"}, false, "", "", ITableDialog::kNoCombination},
        {"a face-down card hides the seat's name", 72, 3, 0, {"a pair"}, true, "", "a pair", ITableDialog::kOneHand},
        {"hold'em on two boards", 72, 3, 0, {"a pair", "", "a straight"}, false, "a pair | a straight",
         "a pair | a straight", ITableDialog::kOneHandTwoBoards},
        {"high-low, both hands", 71, 3, 0, {"a flush", "eight low"}, false, "a flush / eight low",
         "a flush / eight low", ITableDialog::kHighLowHand},
        {"high-low without a low hand", 71, 3, 0, {"a flush"}, false, "", "", ITableDialog::kNoCombination},
        {"high-low, only the second board's high", 71, 3, 0, {"a flush", "eight low", "a pair"}, false,
         "a flush / eight low", "a flush / eight low", ITableDialog::kHighLowHand},
        {"high-low on two boards", 71, 3, 0, {"a flush", "eight low", "a pair", "seven low"}, false,
         "a flush / eight low | a pair / seven low", "a flush / eight low | a pair / seven low",
         ITableDialog::kHighLowTwoBoards},
    };
    // One window per game; each case starts from texts of its own.
    std::unique_ptr<CWindow> holdem = open(9601, 72);
    std::unique_ptr<CWindow> highLow = open(9602, 71);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CWindow& window = c.gameType == 72 ? *holdem : *highLow;
        Graphics& graphics = graphicsOf(window);
        for (std::size_t seat = 0; seat < 2; ++seat)
            graphics.setSeatText(Graphics::kCombinationText, seat, CStringUtf8());
        window.dataHelper()->setDrawingState(showdownState(c.tableState, c.flags, c.names, c.seatZeroHidden));
        window.parseGraphicData(false);
        EXPECT_EQ(std::string(c.seatZero), graphics.seatText(Graphics::kCombinationText, 0).text.c_str());
        EXPECT_EQ(std::string(c.seatOne), graphics.seatText(Graphics::kCombinationText, 1).text.c_str());
        EXPECT_EQ(c.kind, graphics.m_combinationBarsMode);
        EXPECT_EQ(c.kind != ITableDialog::kNoCombination, graphics.m_combinationBarsShown);
    }
    holdem->destroy();
    highLow->destroy();
}

// Names shown at one showdown go once no seat qualifies any more; a draw
// for the button (one card each) names nothing.
TEST_F(PokerTableCombinations, NamesGoWhenNoSeatQualifies) {
    std::unique_ptr<CWindow> window = open(9631, 72);
    window->dataHelper()->setDrawingState(showdownState(3, 0, {"a flush"}, false));
    window->parseGraphicData(false);
    Graphics& graphics = graphicsOf(*window);
    ASSERT_TRUE(graphics.m_combinationBarsShown);

    auto draw = showdownState(3, 0, {"a flush"}, false);
    for (Poker::CClientSeat& seat : draw->seats) {
        Poker::CCards one;
        one.push_back(20);
        if (seat.isOccupied()) seat.setCards(Poker::CCardsSet(one));
    }
    window->dataHelper()->setDrawingState(draw);
    window->parseGraphicData(false);
    EXPECT_FALSE(graphics.m_combinationBarsShown);
    EXPECT_EQ(ITableDialog::kNoCombination, graphics.m_combinationBarsMode);

    window->dataHelper()->setDrawingState(showdownState(0, 0, {}, false));
    window->parseGraphicData(false);
    EXPECT_FALSE(graphics.m_combinationBarsShown);
    window->destroy();
}

// A mixed-game table follows the game the state names: a new game type or
// pot type is taken (and the window reloads its skin later), the same pair
// again changes nothing, and a table of one game never switches.
TEST_F(PokerTableCombinations, AMixedGameTableTakesTheNextGame) {
    std::unique_ptr<CWindow> window = open(9641, Poker::forms::kMixedGameType, 'F');
    Poker::gui::CGameDataHelper& helper = *window->dataHelper();
    struct Step {
        const char* label;
        std::int32_t gameType;
        char potType;
        bool changed;
    };
    const Step steps[] = {
        {"the first game", 72, 'U', true},
        {"the same game again", 72, 'U', false},
        {"the same game at another limit", 72, 'P', true},
        {"the next game", 79, 'P', true},
        {"a state naming no game", 0, 'P', false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.label);
        Poker::CClientGameState state(6);
        state.gameType = s.gameType;
        state.potType = s.potType;
        EXPECT_EQ(s.changed, ITableDialog::takeMixedGameChange(helper, state));
        if (s.gameType != 0) {
            EXPECT_EQ(static_cast<std::uint32_t>(s.gameType), helper.gameParams().m_gameType);
            EXPECT_EQ(static_cast<std::uint32_t>(s.potType), helper.gameParams().m_potType);
        }
    }
    window->destroy();

    std::unique_ptr<CWindow> single = open(9642, 72);
    Poker::CClientGameState state(6);
    state.gameType = 79;
    state.potType = 'P';
    EXPECT_FALSE(ITableDialog::takeMixedGameChange(*single->dataHelper(), state));
    EXPECT_EQ(72u, single->dataHelper()->gameParams().m_gameType);
    single->destroy();
}

// The window of a mixed-game table loads its skin again once the game
// changes, after the update that found it: the turkish game has no
// sit-out-at-the-next-big-blind box, hold'em has one.
TEST_F(PokerTableCombinations, TheSkinIsLoadedAgainForTheNextGame) {
    std::unique_ptr<CWindow> window = open(9651, Poker::forms::kMixedGameType, 'F');
    const auto boxLive = [&window] {
        Poker::scl::IWindow* box = window->controlWindow(ITableDialog::EControl::SitOutNextBB);
        return box != nullptr && box->isWindow();
    };
    const auto play = [&window](std::int32_t gameType) {
        auto state = std::make_shared<Poker::CClientGameState>(6);
        state->gameType = gameType;
        state->potType = 'F';
        window->dataHelper()->setDrawingState(state);
        window->onPreviewUpdated();
    };
    play(72);
    ASSERT_TRUE(dlgtest::waitFor([&] { return window->dataHelper()->gameParams().m_gameType == 72u && boxLive(); }));
    play(Poker::forms::kTurkishGameType);
    EXPECT_TRUE(boxLive()) << "not in the middle of the update";
    EXPECT_TRUE(dlgtest::waitFor([&] { return !boxLive(); })) << "gone after the reload for the turkish game";
    play(72);
    EXPECT_TRUE(dlgtest::waitFor(boxLive)) << "back for hold'em";
    window->destroy();
}

}  // namespace pokertablecombinationstest
