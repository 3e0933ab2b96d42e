// The poker table window of a tournament table with the base skin, in both
// back ends: the window asks the skin for the tournament backgrounds by
// their own names, and the table is drawn on them (a window without its
// background had no size for the table and stayed black).

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtWidgets/QWidget>

#include <memory>

#include "PokerWindowSkins.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/ValueTextConverter.h"
#include "forms/table/TableDialogImpl.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/base/guiskinsmanager.h"
#include "scl/ui/iwindow.h"

namespace tournamentwindowtest {

using tvl::base::CStringUtf8;



Poker::CTableInfo tournamentTable(std::uint32_t id) {
    Poker::CTableInfo info;
    info.tableId = id;
    info.tour = 4711;
    info.GT = 72;
    info.PType = 'U';
    info.MT = 'T';
    info.seats = 6;
    info.blindsSmall = 10;
    info.blindsBig = 20;
    info.gameAnteType = '_';
    return info;
}

QImage grab(Poker::scl::IWindow* window) {
    QObject* form = window != nullptr ? window->qObject() : nullptr;
    if (auto* widget = qobject_cast<QWidget*>(form)) return widget->grab().toImage();
    QQuickWindow* scene = qobject_cast<QQuickWindow*>(form);
    if (auto* item = qobject_cast<QQuickItem*>(form)) scene = item->window();
    // Not before the window is on the screen.
    if (scene != nullptr && scene->isExposed()) return scene->grabWindow();
    return QImage();
}

// Pixels of the picture near the colour, out of every pixel.
double shareOf(const QImage& picture, QRgb colour) {
    long near = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (std::abs(qRed(p) - qRed(colour)) + std::abs(qGreen(p) - qGreen(colour)) +
                    std::abs(qBlue(p) - qBlue(colour)) <=
                30)
                ++near;
        }
    return picture.isNull() ? 0.0 : static_cast<double>(near) / (picture.width() * picture.height());
}

class PokerTableTournamentWindow : public ::testing::Test {
protected:
    void SetUp() override {
        dlgtest::app();
        Poker::initValueTextConverters();
        Poker::common::CPokerConfiguration::instance()->setProperty("tableSceneAnimationDurationFactor", 0.0);
        Poker::gui::skinEnvironment().contentFolder = [] {
            return CStringUtf8((QString(TVL_SOURCE_DIR) + "/").toUtf8().constData());
        };
    }

    template <class TWindow>
    void drawsTheTable(std::uint32_t table, const char* kind) {
        pokerwindowtest::applyPokerTableSkins(table);
        const Poker::CTableInfo info = tournamentTable(table);
        TWindow window(m.model.get(), m.pump.get(), info, nullptr);
        window.initTable(info, 0, false);
        window.createTopLevelForm(nullptr);
        ASSERT_TRUE(window.isWindow());
        EXPECT_EQ(std::string("background_tournament"), window.getBackgroundName().c_str());
        window.show(true);
        QImage shot;
        ASSERT_TRUE(dlgtest::waitFor(
            [&] {
                shot = grab(window.dialogWindow());
                // The felt's green (#2e8b57) over a good part of the window.
                return shareOf(shot, qRgb(0x2e, 0x8b, 0x57)) > 0.25;
            },
            10000))
            << "the table is not drawn";
        shot.save(QDir::temp().filePath(QStringLiteral("tvl_tournament_table_%1.png").arg(kind)));
        EXPECT_GE(shot.width(), 800);
        EXPECT_GE(shot.height(), 560);
        EXPECT_LT(shareOf(shot, qRgb(0, 0, 0)), 0.05) << "a black window";
        window.destroy();
    }

    dlgtest::CModel m;
};

}  // namespace tournamentwindowtest

using tournamentwindowtest::PokerTableTournamentWindow;

TEST_F(PokerTableTournamentWindow, TheWidgetWindowDrawsTheTableOnItsBackground) {
    drawsTheTable<Poker::forms::CWidgetTableDialog>(9401, "widget");
}

TEST_F(PokerTableTournamentWindow, TheQuickWindowDrawsTheTableOnItsBackground) {
    drawsTheTable<Poker::forms::CQuickTableDialog>(9402, "quick");
}
