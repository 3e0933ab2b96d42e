// The joint between the table window's game data helper and its table
// graphics data: what the graphics data learns of the table, and the graphics
// data answering the window as its ITableGraphics.

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "TableTestSupport.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "common/config/StringBundle.h"
#include "gui/base/guiskinls.h"
#include "gui/table/GameDataGraphicsHelper.h"
#include "gui/table/scene/TableGraphicsData.h"

using Poker::gui::CGameDataGraphicsHelper;
using Poker::gui::CGameDataHelperBase;
using Poker::gui::CTableGraphicsData;
using Poker::gui::ITableGraphics;
using Poker::gui::ITableGraphicsHelper;
using tabletest::ModelFixture;

namespace {

std::string str(const tvl::base::CStringUtf8& s) { return s.c_str(); }

class GameDataGraphicsTest : public ::testing::Test {
protected:
    // Chip piles are pictures: they need the program's one GUI application,
    // made as every other table test makes it.
    static void SetUpTestSuite() { dlgtest::app(); }

    // Four seats, the client at seat 1 holding two cards, seat 2 acting.
    std::shared_ptr<Poker::CClientGameState> makeState() const {
        auto s = std::make_shared<Poker::CClientGameState>(ModelFixture::state(5, 2, 4));
        s->clientIdx = 1;
        s->activeIdx = 2;
        s->seats[1].cards.addCard(12);
        s->seats[1].cards.addCard(51);
        s->seats[3].status = Poker::SEAT_AWAY;
        s->desk.getBoard(0) = {1, 2, 3};
        return s;
    }

    ModelFixture f;
    CGameDataHelperBase helper{f.table(4), 0, &f.model, false, false};
    CGameDataGraphicsHelper table{helper};
};

// A run-it-twice omaha hi-lo table at pot limit: the graphics data learns
// the table's letter, the pot type and the second board, and lights the
// second run's winning cards from them.
TEST(GameDataGraphicsRunTwiceTest, TheSecondRunReachesTheWinningCards) {
    dlgtest::app();
    ModelFixture f;
    Poker::CTableInfo info = f.table(4);
    info.GT = 80;
    info.PType = 'P';
    info.runItTwiceMode = 'Y';
    CGameDataHelperBase helper{info, 0, &f.model, false, false};
    CGameDataGraphicsHelper table{helper};
    auto s = std::make_shared<Poker::CClientGameState>(ModelFixture::state(5, 3, 4));
    s->gameType = 80;
    // A2KQ; first board 9c Th Js 8d 7d, second 3c 5h 8s Qd Qs.
    for (const int card : {51, 1, 44, 42}) s->seats[2].cards.addCard(card);
    s->desk.getBoard(0) = {28, 34, 39, 25, 21};
    s->desk.getBoard(1) = {4, 14, 27, 41, 43};
    helper.setDrawingState(s);
    EXPECT_EQ('Y', table.runItTwiceMode());
    EXPECT_EQ(static_cast<std::uint32_t>('P'), table.potType());
    EXPECT_EQ((Poker::CCards{4, 14, 27, 41, 43}), table.secondBoardCards());
    CTableGraphicsData data(table, 0);
    EXPECT_TRUE(data.isWinningCombinationCard(41, 2)) << "the second run's trip queens";
    EXPECT_TRUE(data.isWinningCombinationCard(4, 2)) << "the second run's eight-low";
    EXPECT_FALSE(data.isWinningCombinationCard(25, 2));
}

TEST_F(GameDataGraphicsTest, AnswersFromTheTableRecordAndTheDrawingState) {
    helper.setDrawingState(makeState());
    EXPECT_EQ(4u, table.maxPlayers());
    EXPECT_EQ(72u, table.gameType());
    EXPECT_EQ(static_cast<std::uint32_t>(helper.tableInfo().MT), table.moneyType());
    EXPECT_EQ(helper.getCurrentSmallBlind(), table.smallBlind());
    EXPECT_EQ(1u, table.clientSeat());
    EXPECT_TRUE(table.seatHasCards(1));
    EXPECT_FALSE(table.seatHasCards(3));
    EXPECT_EQ(2u, table.playerCards(1).count());
    EXPECT_EQ(3u, table.boardCardsCount(false));
    EXPECT_EQ(0u, table.boardCardsCount(true));
    EXPECT_EQ(str(CGameDataHelperBase::formatTableFunds(1250, helper.tableInfo(), helper.getCurrentBigBlind(), true)),
              str(table.formatTableFunds(1250)));

    // Seats the state does not hold, and the state's own no-seat value, are
    // no seat: nothing to read, no cards.
    for (const std::uint64_t client : {std::uint64_t(Poker::CClientGameStateBase::NO_SEAT), std::uint64_t(7)}) {
        auto s = makeState();
        s->clientIdx = client;
        helper.setDrawingState(s);
        EXPECT_EQ(ITableGraphicsHelper::kNoSeat, table.clientSeat()) << client;
    }
    EXPECT_FALSE(table.seatHasCards(9));
    EXPECT_TRUE(table.playerCards(ITableGraphicsHelper::kNoSeat).empty());
    EXPECT_TRUE(table.playerCards(9).empty());
}

TEST_F(GameDataGraphicsTest, GraphicsDataIsTheWindowsTableGraphics) {
    helper.setDrawingState(makeState());
    CTableGraphicsData data(table, 0);
    ITableGraphics& graphics = data;

    EXPECT_EQ(4u, graphics.seatCount());
    // The turn wraps by the seat count; both views of the mapping agree.
    graphics.setSeatRotation(5);
    EXPECT_EQ(1u, graphics.seatRotation());
    for (std::int32_t seat = 0; seat < 4; ++seat)
        EXPECT_EQ(static_cast<std::uint64_t>(data.mapSeatIndex(seat)),
                  graphics.mapSeatIndex(static_cast<std::uint64_t>(seat)))
            << seat;
    EXPECT_EQ(0u, graphics.mapSeatIndex(3));

    // The client's cards reach the graphics data through the helper.
    EXPECT_EQ(2u, data.ownCards().count());

    graphics.setTimeBarVisible(true);
    EXPECT_TRUE(graphics.isTimeBarVisible());
    graphics.setSeatWinner(2);
    EXPECT_EQ(2, data.winnerSeat());
    EXPECT_THROW(graphics.setSeatWinner(4), std::out_of_range);
}

TEST_F(GameDataGraphicsTest, StateAmountsBecomeChipPilesThatStayWhileUnchanged) {
    auto s = makeState();
    s->seats[0].bet = 40;
    s->seats[2].bet = 80;
    s->seatRakes = {3, 4};
    helper.setDrawingState(s);
    CTableGraphicsData data(table, 0);
    ITableGraphics& graphics = data;
    // A chip strip of the 14 denominations, 10 by 10 pixels each.
    data.m_chipSetInfo.chipsImg.loadImage(Poker::scl::CImage(140, 10, 0xFF00FF00u), 14, 1);

    graphics.refreshFromState(*s);
    ASSERT_EQ(4u, data.m_betsChips.size());
    ASSERT_TRUE(data.m_rakePile);
    EXPECT_EQ(7, data.m_rakePile->funds());
    EXPECT_TRUE(data.m_betsChips[0]->drawText());
    const auto* bet0 = data.m_betsChips[0].get();
    const auto* rake = data.m_rakePile.get();
    EXPECT_EQ(4u, data.m_anteChips.size());  // the unloaded layout gives every seat its ante place

    // The same amounts again keep every pile; a changed bet replaces its own.
    s->seats[2].bet = 120;
    graphics.refreshFromState(*s);
    EXPECT_EQ(bet0, data.m_betsChips[0].get());
    EXPECT_EQ(rake, data.m_rakePile.get());

    // Turning the amounts off rebuilds them all; the same value again does not.
    graphics.setDisplayBetAmounts(false);
    EXPECT_FALSE(data.m_showChipAmounts);
    for (const auto& pile : data.m_betsChips) EXPECT_FALSE(pile->drawText());
    EXPECT_FALSE(data.m_rakePile->drawText());
    const auto* rebuilt = data.m_betsChips[0].get();
    graphics.setDisplayBetAmounts(false);
    EXPECT_EQ(rebuilt, data.m_betsChips[0].get());

    // A state with fewer seats starts the piles afresh instead of failing.
    Poker::CClientGameState small = ModelFixture::state(6, 2, 2);
    graphics.refreshFromState(small);
    EXPECT_EQ(2u, data.m_betsChips.size());
}

TEST_F(GameDataGraphicsTest, ActiveSeatsHighlightsAndTurnMarks) {
    auto s = makeState();
    helper.setDrawingState(s);
    CTableGraphicsData data(table, 0);
    ITableGraphics& graphics = data;

    EXPECT_TRUE(data.isSeatActive(*s, 2));
    EXPECT_FALSE(data.isSeatActive(*s, 0));
    EXPECT_TRUE(data.showsTurnMark(*s, 2));
    EXPECT_FALSE(data.showsTurnMark(*s, 0));
    graphics.setSeatMarked(static_cast<std::uint64_t>(data.mapSeatIndex(0)), true);
    EXPECT_TRUE(data.showsTurnMark(*s, 0));

    // The client acting without the own-turn highlight: the seat's own mark.
    s->activeIdx = 1;
    data.m_highlightOwnTurn = false;
    EXPECT_FALSE(data.showsTurnMark(*s, 1));
    graphics.setSeatMarked(static_cast<std::uint64_t>(data.mapSeatIndex(1)), true);
    EXPECT_TRUE(data.showsTurnMark(*s, 1));
    data.m_highlightOwnTurn = true;
    graphics.setSeatMarked(static_cast<std::uint64_t>(data.mapSeatIndex(1)), false);
    EXPECT_TRUE(data.showsTurnMark(*s, 1));

    // Open-face Chinese poker arranging: every dealt seat that has not folded
    // nor finished acts at once.
    s->gameType = 78;
    s->tableState = 1;
    s->activeIdx = Poker::CClientGameStateBase::NO_SEAT;
    s->seats[2].status |= Poker::SEAT_FOLDED;
    s->seats[0].status |= Poker::SEAT_Y;
    EXPECT_TRUE(data.isSeatActive(*s, 1));
    EXPECT_FALSE(data.isSeatActive(*s, 2));
    EXPECT_FALSE(data.isSeatActive(*s, 0));
    EXPECT_FALSE(data.isSeatActive(*s, 3));  // away, not dealt
    s->tableState = 2;
    EXPECT_FALSE(data.isSeatActive(*s, 1));

    // A highlight needs the window's permission and a highlighted picture of
    // the seat's look; a graphics data without looks highlights nothing.
    graphics.setSeatHighlighted(static_cast<std::uint64_t>(data.mapSeatIndex(2)), true);
    EXPECT_FALSE(data.isSeatHighlighted(*s, 2));
    Poker::gui::PlayerSeatDesc& look = data.m_playerSeats[0];
    look.other.pictures[Poker::gui::PlayerSeatDesc::kActiveHighlighted] = Poker::scl::CImage(4, 4, 0xFF0000FFu);
    EXPECT_TRUE(data.isSeatHighlighted(*s, 2));
    EXPECT_FALSE(data.isSeatHighlighted(*s, 1));  // the client's own appearance has none
    graphics.setSeatHighlighted(static_cast<std::uint64_t>(data.mapSeatIndex(2)), false);
    EXPECT_FALSE(data.isSeatHighlighted(*s, 2));
}

class CTextsOnly : public Poker::gui::CSkinLSBase {
public:
    Poker::CStringsBundle& getTextTable() const override { return m_table; }
    mutable Poker::CStringsBundle m_table;
};

TEST_F(GameDataGraphicsTest, AllInAndNoCashTextsAreLookedUpInTheSkinTexts) {
    helper.setDrawingState(makeState());
    CTableGraphicsData data(table, 0);
    const std::string path = ::testing::TempDir() + "graphics_texts.txt";
    {
        std::ofstream out(path);
        out << "dlg.table.tablegraphics.player.allintext:=All in\n"
               "dlg.table.tablegraphics.player.nocashtext:=No cash\n"
               "custom.allin:=Everything\n";
    }
    CTextsOnly texts;
    texts.m_table.loadFromFile(path.c_str());
    std::remove(path.c_str());
    EXPECT_EQ("All in", str(data.allInText(texts)));
    EXPECT_EQ("No cash", str(data.noCashText(texts)));
    data.m_allInText = "custom.allin";
    EXPECT_EQ("Everything", str(data.allInText(texts)));
}

}  // namespace

