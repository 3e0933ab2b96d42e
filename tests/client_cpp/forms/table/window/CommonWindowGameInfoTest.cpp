// The table window's tournament lines of the game information, its club and
// timed pause texts, the bounds of the automatic top-up and the sound box
// following the sound option.

#include <gtest/gtest.h>

#include "cdm/ClientDataModel.h"
#include "cdm/stores/PlayerDataStore.h"
#include "client_cpp/common/config/ConfigTestUtil.h"
#include "client_cpp/forms/table/TableCommonSupport.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "clientcore/app/SoundProvider.h"
#include "common/config/StringBundle.h"
#include "common/game/Seat.h"

namespace {

using Poker::forms::ITableDialogCommon;
using tvl::base::CStringUtf8;

constexpr std::uint32_t kInfoTable = 2790;
constexpr std::uint32_t kInfoTournament = 933;

class CInfoWindow : public wintest::CWidgetWindow {
public:
    using wintest::CWidgetWindow::CWidgetWindow;
    bool isPlainClubMember() override { return plainMember; }
    bool plainMember = false;
};

class CommonWindowGameInfo : public ::testing::Test {
protected:
    void SetUp() override {
        configtest::builtInTexts();
        Poker::CStringsBundle::instance().loadFromFile(
            CStringUtf8((QString(TVL_SOURCE_DIR) + "/tools/testroom/http/content/strings.txt").toUtf8().constData()));
    }
    void TearDown() override {
        m_window.reset();
        Poker::CStringsBundle::instance().withBundle([](Poker::CStringBundle& bundle) { bundle.clear(); });
    }
    void open(Poker::CTableInfo info) {
        m_window.reset();
        wintest::useCheckoutSkins(kInfoTable);
        m_model.model->tables().updateTable(info);
        m_window = wintest::openWindow<CInfoWindow>(m_model, info);
        ASSERT_TRUE(m_window->isWindow());
        m_model.pass();
    }
    static void setText(const std::unique_ptr<Poker::scl::IStatic>& label, const char* text) {
        Poker::scl::WIN(label.get())->setText(CStringUtf8(text));
    }

    dlgtest::CModel m_model;
    std::unique_ptr<CInfoWindow> m_window;
};

TEST_F(CommonWindowGameInfo, OnlyATournamentTableAppendsItsLevelAndBlinds) {
    open(wintest::table(kInfoTable));
    EXPECT_STREQ(m_window->appendGameInfo("Hand #5").c_str(), "Hand #5");

    open(wintest::table(kInfoTable, 72, kInfoTournament));
    ITableDialogCommon& common = *m_window;
    Poker::scl::IWindow* levelTitle = Poker::scl::WIN(common.m_stLevelTitle.get());
    if (!levelTitle->isWindow()) GTEST_SKIP() << "the base skin has no level title";
    levelTitle->show(true);
    setText(common.m_stLevelTitle, "Level");
    setText(common.m_stLevel, "4");
    setText(common.m_stLevelTimeTitle, "Time");
    setText(common.m_stLevelTime, "3:10");
    setText(common.m_stBreakTimeTitle, "Break");
    setText(common.m_stBreakTime, "20:00");
    setText(common.m_stCurBlindTitle, "Blinds");
    setText(common.m_stCurBlind, "50/100");
    setText(common.m_stNextBlindTitle, "Next");
    setText(common.m_stNextBlind, "75/150");
    // The skin's format takes the five title and value pairs.
    EXPECT_STREQ(m_window->appendGameInfo("Hand #5").c_str(),
                 "Hand #5\nLevel4 · Time3:10 · Break20:00\nBlinds50/100 · Next75/150");
    // Without it: two lines.
    Poker::CStringsBundle::instance().withBundle(
        [](Poker::CStringBundle& bundle) { bundle.removeString("dlg.table-game.info-fmt"); });
    EXPECT_STREQ(m_window->appendGameInfo("Hand #5").c_str(),
                 "Hand #5\nLevel 4; Time 3:10; Break 20:00\nBlinds 50/100; Next 75/150");
    // A hidden level title adds nothing.
    levelTitle->show(false);
    EXPECT_STREQ(m_window->appendGameInfo("Hand #5").c_str(), "Hand #5");
}

TEST_F(CommonWindowGameInfo, TheTopUpStaysWithinTheBuyInRangeAndTheBalance) {
    Poker::CTableInfo info = wintest::table(kInfoTable);
    info.blindsSmall = 5;
    info.blindsBig = 10;
    open(info);
    m_model.model->tables().setTableBuyInRange(kInfoTable, 400, 2000);  // 40 to 200 big blinds
    struct SCase {
        std::int64_t balance, threshold, target;
        std::int64_t storedThreshold, storedTarget;
    } const cases[] = {
        {100000, 50, 150, 50, 150},
        {100000, 50, 500, 50, 200},   // above the table's maximum
        {100000, 50, 10, 40, 40},     // below the minimum: the minimum, and the threshold follows
        {100000, 180, 150, 150, 150}, // the threshold never above the target
        {1200, 50, 150, 50, 120},     // the balance is the limit
    };
    for (const SCase& c : cases) {
        m_model.model->playerData().setBalance(info.MT, c.balance);
        m_window->setAutoRebuy(true, c.threshold, c.target);
        EXPECT_TRUE(m_window->isAutoRebuyEnabled());
        EXPECT_EQ(m_window->getAutoRebuyMinLimitInBb(), c.storedThreshold) << c.threshold << "/" << c.target;
        EXPECT_EQ(m_window->getAutoRebuyAmountInBb(), c.storedTarget) << c.threshold << "/" << c.target;
    }

    // A table without a stake to count in keeps what it had.
    Poker::CTableInfo free = wintest::table(kInfoTable);
    free.blindsSmall = 0;
    free.blindsBig = 0;
    open(free);
    m_window->setAutoRebuy(false, 20, 60);
    const bool enabled = m_window->isAutoRebuyEnabled();
    const std::int64_t threshold = m_window->getAutoRebuyMinLimitInBb();
    m_window->setAutoRebuy(!enabled, threshold + 7, threshold + 70);
    EXPECT_EQ(m_window->isAutoRebuyEnabled(), enabled);
    EXPECT_EQ(m_window->getAutoRebuyMinLimitInBb(), threshold);
}

TEST_F(CommonWindowGameInfo, PauseTextsOfTimedAndClubTables) {
    const auto pauseText = [&](std::int32_t pauseType, std::uint64_t clientSeat, std::int64_t chips,
                               std::uint32_t status, bool& shown) {
        Poker::CClientGameState state = tabletest::stateWith(kInfoTable, {{77, status}, {5, 0}}, clientSeat);
        state.seats[0].stack = chips;
        state.tablePauseType = pauseType;
        CStringUtf8 text;
        shown = m_window->showPauseInfo(state, text);
        return std::string(text.c_str());
    };
    bool shown = false;
    Poker::CTableInfo timed = wintest::table(kInfoTable);
    timed.tableFlags = ITableDialogCommon::kTableFlagTimeBased;
    open(timed);
    EXPECT_EQ(pauseText('A', 255, 0, 0, shown), "The table is paused until its players resume the game.");
    EXPECT_TRUE(shown);
    EXPECT_EQ(pauseText('N', 255, 0, 0, shown), "");
    EXPECT_TRUE(shown);

    Poker::CTableInfo club = wintest::table(kInfoTable);
    club.club = 41;
    open(club);
    // A watcher sees the club's pause.
    EXPECT_EQ(pauseText('A', 255, 0, 0, shown), "The club table is paused.");
    EXPECT_TRUE(shown);
    // A seated member without chips at a table paused for the buy-in.
    EXPECT_EQ(pauseText('N', 0, 0, 0, shown), "");
    EXPECT_FALSE(shown);
    m_window->plainMember = true;
    EXPECT_EQ(pauseText('N', 0, 0, 0, shown), "Waiting for the club to confirm your buy-in.");
    EXPECT_TRUE(shown);
    // Chips, or a seat dealt in: the plain pause rules.
    EXPECT_EQ(pauseText('N', 0, 500, 0, shown), "");
    EXPECT_TRUE(shown);
    EXPECT_EQ(pauseText('N', 0, 0, Poker::SEAT_DEALT, shown), "");
    EXPECT_FALSE(shown);
}

TEST_F(CommonWindowGameInfo, TheSoundOptionMutesTheApplicationAndSetsItsBox) {
    open(wintest::table(kInfoTable));
    ITableDialogCommon& common = *m_window;
    Poker::scl::IWindow* box = Poker::scl::WIN(common.m_chkSound.get());
    for (bool on : {false, true}) {
        m_window->setSound(on);
        EXPECT_EQ(Poker::cc::CSoundProvider::isMuted(), !on);
        if (box->isWindow()) EXPECT_EQ(common.m_chkSound->isChecked(), on);
    }
}

}  // namespace
