// A new hand at the table window: the game id goes to the settings store
// ("LastGameID", read back by Python's configparser as another program
// would read the file), the client's game is noted only when the client
// plays, and the waiting-list polling follows the list.

#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QSettings>

#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "clientcore/app/LocalData.h"
#include "common/game/ClientGameState.h"
#include "forms/table/TableCommonLoader.h"

namespace {

using Poker::forms::ITableDialogCommon;

constexpr std::uint32_t kGamesTable = 2670;

class CommonWindowGames : public ::testing::Test {
protected:
    std::unique_ptr<wintest::CWidgetWindow> open(std::uint32_t tableId, std::uint32_t tournament = 0) {
        wintest::useCheckoutSkins(tableId);
        const Poker::CTableInfo info = wintest::table(tableId, 72, tournament);
        auto window = wintest::openWindow<wintest::CWidgetWindow>(m_model, info);
        return window;
    }
    // A new hand of that id at the window's table, as the model raises it
    // for the window's game data helper.
    void newGame(wintest::CWidgetWindow& window, std::uint32_t gameId) {
        Poker::CClientGameState state(6);
        state.tableId = window.tableRecord().tableId;
        state.gameId = gameId;
        state.tableState = 2;
        window.gameDataHelper()->setDrawingState(std::make_shared<Poker::CClientGameState>(state));
        auto n = std::make_unique<Poker::cdm::CNotification>(
            Poker::cdm::ntGameNew, state.tableId,
            static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&window.gameDataHelper()->m_cursor)));
        m_model.push(std::move(n));
        m_model.pass();
    }
    // The settings file as configparser reads it: the value of the key in
    // the section Qt writes top-level keys to.
    static std::string readWithConfigParser(const QString& file, const char* key) {
        QProcess python;
        python.start("/usr/bin/python3",
                     {"-c", QString("import configparser,sys\n"
                                    "c=configparser.ConfigParser(interpolation=None)\n"
                                    "c.optionxform=str\n"
                                    "c.read(sys.argv[1])\n"
                                    "print(c.get('General', sys.argv[2]))"),
                      file, key});
        python.waitForFinished(10000);
        return QString::fromUtf8(python.readAllStandardOutput()).trimmed().toStdString();
    }

    dlgtest::CModel m_model;
};

TEST_F(CommonWindowGames, TheLastGameStartedAnywhereIsKept) {
    auto first = open(kGamesTable);
    auto second = open(kGamesTable + 1);
    first->gameDataHelper()->m_clientGameId = 99;
    newGame(*first, 501);
    EXPECT_EQ(Poker::cc::CSettings().getUInt("LastGameID", 0), 501u);
    EXPECT_EQ(first->gameDataHelper()->m_clientGameId, 0u) << "the client only watches";
    newGame(*second, 777);
    EXPECT_EQ(Poker::cc::CSettings().getUInt("LastGameID", 0), 777u);
    // A hand without a game id changes nothing.
    newGame(*first, 0);
    const QString file = Poker::cc::CSettings().fileName();
    EXPECT_EQ(readWithConfigParser(file, "LastGameID"), "777");
}

TEST_F(CommonWindowGames, TheWaitingListPollingFollowsTheList) {
    // Nobody is logged in: a cash table's polling stops at the next hand.
    auto cash = open(kGamesTable + 2);
    Poker::scl::CTimersHolder* timers = static_cast<ITableDialogCommon&>(*cash).commonTimers();
    ASSERT_NE(timers, nullptr);
    timers->startTimer(ITableDialogCommon::kTimerTableState, 15000, true);
    newGame(*cash, 600);
    EXPECT_EQ(timers->getTimer(ITableDialogCommon::kTimerTableState), nullptr);
    // A tournament table leaves the timer alone.
    auto tournament = open(kGamesTable + 3, 55);
    Poker::scl::CTimersHolder* itsTimers = static_cast<ITableDialogCommon&>(*tournament).commonTimers();
    itsTimers->startTimer(ITableDialogCommon::kTimerTableState, 15000, true);
    newGame(*tournament, 601);
    EXPECT_NE(itsTimers->getTimer(ITableDialogCommon::kTimerTableState), nullptr);
}

}  // namespace
