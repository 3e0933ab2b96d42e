// The poker table window against the test room's dealer: at a showdown the
// names of the hands shown reach the window, which writes each under its
// seat as the evaluator names that seat's cards with the board, and draws
// them on the table.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <memory>
#include <string>

#include "PokerWindowRoom.h"
#include "cdm/ClientDataModel.h"
#include "cdm/handhistory/HandDescription.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "common/game/ClientGameState.h"
#include "common/game/GameParameters.h"
#include "forms/table/TableDialogImpl.h"
#include "gui/table/scene/TableGraphicsDataBase.h"

namespace pokertableshowdownroomtest {

using tvl::base::CStringUtf8;
using Graphics = Poker::gui::CTableGraphicsDataBase;

constexpr std::uint32_t kPlayerId = 4545;
constexpr std::uint32_t kTable = 1;

class PokerTableShowdownRoom : public pokerwindowtest::CPokerRoomTest {
protected:
    void SetUp() override {
        // The player's turns run out at once and fold; the bots play on.
        startRoom("credentials player secret " + std::to_string(kPlayerId) +
                      "\nseed 7\ntable 1 nl6 5\nseat-at-login 1 0 100000\n"
                      "hand-pause 1500\nlifetime 600\naction-clock 500\nbot-delay 20\n",
                  {kTable});
    }
};

// The seat whose shown hand carries a name in the state on screen; -1
// while there is none.
int namedSeat(const Poker::CClientGameStateBase& state) {
    if (state.tableState != 2 && state.tableState != 3) return -1;
    for (std::size_t i = 0; i < state.seats.size(); ++i) {
        const Poker::CClientSeat& seat = state.seats[i];
        if (seat.highCombinationNameUpper.empty() || (seat.status & Poker::SEAT_DEALT) == 0) continue;
        const Poker::CCards cards = seat.cards.cards();
        if (cards.empty() || std::find(cards.begin(), cards.end(), Poker::CCardsSet::HIDDEN_CARD) != cards.end())
            continue;
        return static_cast<int>(i);
    }
    return -1;
}

TEST_F(PokerTableShowdownRoom, TheHandsShownAreNamedUnderTheirSeats) {
    const Poker::CTableInfo table = model->tables().getTableInfo(kTable);
    auto window = openAtRoomTable<Poker::forms::CWidgetTableDialog>(kTable);
    auto* graphics = dynamic_cast<Graphics*>(window->tableGraphics());
    ASSERT_NE(nullptr, graphics);

    auto* widget = qobject_cast<QWidget*>(window->dialogWindow()->qObject());
    ASSERT_NE(nullptr, widget);
    int seat = -1;
    QImage shot;
    ASSERT_TRUE(run(
        [&] {
            seat = namedSeat(window->dataHelper()->drawingState());
            // The picture while the showdown is on screen.
            if (seat >= 0) shot = widget->grab().toImage();
            return seat >= 0;
        },
        120000))
        << "no showdown reached the window";
    const Poker::CClientGameStateBase& state = window->dataHelper()->drawingState();
    const Poker::CClientSeat& shown = state.seats[static_cast<std::size_t>(seat)];
    // The evaluator's name of the seat's cards with the board.
    const CStringUtf8 evaluated = Poker::cdm::describeBestHand(
        Poker::CGameParameters(static_cast<std::uint32_t>(table.GT), static_cast<std::uint32_t>(table.PType)),
        shown.cards.cards(), state.desk.m_boardCards, 0);
    EXPECT_EQ(std::string(evaluated.c_str()), shown.highCombinationNameUpper.c_str()) << "the room's name";
    EXPECT_EQ(std::string(tvl::base::formatArg(window->getText(CStringUtf8("dlg.table.player-combination")),
                                               evaluated)
                              .c_str()),
              graphics->seatText(Graphics::kCombinationText, static_cast<std::size_t>(seat)).text.c_str());
    EXPECT_TRUE(graphics->m_combinationBarsShown);
    EXPECT_EQ(Poker::forms::ITableDialog::kOneHand, graphics->m_combinationBarsMode);

    // On the picture: the table is drawn with the names on it.
    ASSERT_FALSE(shot.isNull());
    shot.save(QDir::temp().filePath(QStringLiteral("tvl_poker_table_showdown_names.png")));
    EXPECT_GT(dlgtest::shareDiffering(shot, shot.pixel(0, 0)), 0.2) << "the table is drawn";
    window->destroy();
}

}  // namespace pokertableshowdownroomtest
