// The poker table window of a tournament table with the base skin, in both
// back ends: the window asks the skin for the tournament backgrounds by
// their own names, and the table is drawn on them (a window without its
// background had no size for the table and stayed black).

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtGui/QImage>

#include <memory>

#include "PokerWindowSupport.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "forms/table/TableDialogImpl.h"
#include "scl/ui/iwindow.h"

namespace tournamentwindowtest {

// A table of a tournament.
Poker::CTableInfo tournamentTable(std::uint32_t id) {
    Poker::CTableInfo info = pokerwindowtest::pokerTable(id);
    info.tour = 4711;
    info.gameAnteType = '_';
    return info;
}

using pokerwindowtest::shareNear;

class PokerTableTournamentWindow : public pokerwindowtest::CPokerWindowTest {
protected:
    template <class TWindow>
    void drawsTheTable(std::uint32_t table, const char* kind) {
        const std::unique_ptr<TWindow> opened = open<TWindow>(tournamentTable(table));
        TWindow& window = *opened;
        ASSERT_TRUE(window.isWindow());
        EXPECT_EQ(std::string("background_tournament"), window.getBackgroundName().c_str());
        window.show(true);
        QImage shot;
        ASSERT_TRUE(dlgtest::waitFor(
            [&] {
                // Not before the window is on the screen.
                if (!pokerwindowtest::isExposed(window.dialogWindow())) return false;
                shot = pokerwindowtest::pictureOf(window.dialogWindow());
                // The felt's green (#2e8b57) over a good part of the window.
                return shareNear(shot, qRgb(0x2e, 0x8b, 0x57)) > 0.25;
            },
            10000))
            << "the table is not drawn";
        shot.save(QDir::temp().filePath(QStringLiteral("tvl_tournament_table_%1.png").arg(kind)));
        EXPECT_GE(shot.width(), 800);
        EXPECT_GE(shot.height(), 560);
        EXPECT_LT(shareNear(shot, qRgb(0, 0, 0)), 0.05) << "a black window";
        window.destroy();
    }
};

}  // namespace tournamentwindowtest

using tournamentwindowtest::PokerTableTournamentWindow;

TEST_F(PokerTableTournamentWindow, TheWidgetWindowDrawsTheTableOnItsBackground) {
    drawsTheTable<Poker::forms::CWidgetTableDialog>(9401, "widget");
}

TEST_F(PokerTableTournamentWindow, TheQuickWindowDrawsTheTableOnItsBackground) {
    drawsTheTable<Poker::forms::CQuickTableDialog>(9402, "quick");
}
