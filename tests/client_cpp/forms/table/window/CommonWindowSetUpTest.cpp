// A new table window's set-up: it takes over the player's table options and
// hot keys from the application (each through the window's own setter, the
// top-up ones without a request), starts the human check's waiting period
// with the first hand instead of with the window, takes the chat history's
// line format from the skin, subscribes to a tournament's news before it
// asks for the player's status, and asks for a club table's participation
// requests only for a player who may manage the table. The requests are
// read back from the local test room.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cdm/ClientDataModel.h"
#include "cdm/stores/ClubsStore.h"
#include "common/records/ClubInfo.h"
#include "client_cpp/forms/table/TableCommonRoom.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/Placeholders.h"
#include "gui/ui/gameoptionsholder.h"

namespace {

using Poker::forms::ITableDialogCommon;
using Poker::gui::CGameOptionsHolder;
using tvl::base::CStringUtf8;

class CSetUpManager : public Poker::cc::CAppManager {
public:
    explicit CSetUpManager(Poker::cc::IAppManagerHelper* helper) : CAppManager(helper) {}
};

class CommonWindowSetUpRoom : public tabletest::CCommonRoomTest {
protected:
    void SetUp() override {
        CCommonRoomTest::SetUp();
        m_manager = std::make_unique<CSetUpManager>(&m_helper);
        Poker::cc::g_appManager = m_manager.get();
    }
    void TearDown() override {
        windows.clear();
        Poker::cc::g_appManager = nullptr;
        m_manager.reset();
        CCommonRoomTest::TearDown();
    }

    // A window of the table, set up as the program sets one up; a skin
    // copy takes the place of the table's skin.
    wintest::CWidgetWindow& open(const Poker::CTableInfo& info, const wintest::CSkinCopy* skin = nullptr) {
        wintest::useCheckoutSkins(info.tableId);
        if (skin != nullptr)
            Poker::gui::applySkinToTable(Poker::gui::CClientTableSkinsManager::instance(), info.tableId,
                                         skin->path());
        model->tables().updateTable(info);
        windows.push_back(wintest::openWindow<wintest::CWidgetWindow>(model.get(), pump.get(), info));
        return *windows.back();
    }
    // The application's own copy of the options: the manager's setters
    // would ask the server first.
    void setApplicationOptions(const CGameOptionsHolder& options) {
        static_cast<CGameOptionsHolder&>(*m_manager) = options;
    }

    std::vector<std::unique_ptr<wintest::CWidgetWindow>> windows;

private:
    Poker::main::CAppManagerHelper m_helper;
    std::unique_ptr<CSetUpManager> m_manager;
};

TEST_F(CommonWindowSetUpRoom, TheWindowTakesOverTheApplicationsOptionsAndSendsNothingForThem) {
    using H = CGameOptionsHolder;
    // Each switch set to the opposite of a new holder's value: a window
    // that kept its own value shows the default.
    const struct {
        const char* name;
        bool (H::*get)() const;
        void (H::*set)(bool);
        bool taken;
    } switches[] = {
        {"Animation", &H::isAnimation, &H::setAnimation, true},
        {"Sound", &H::isSound, &H::setSound, true},
        {"AutoOpenTable", &H::isAutoOpenTable, &H::setAutoOpenTable, true},
        {"DisplayBetAmounts", &H::isDisplayBetAmounts, &H::setDisplayBetAmounts, true},
        {"BetOnEnterPressed", &H::isBetOnEnterPressed, &H::setBetOnEnterPressed, true},
        {"DisableStatistics", &H::isDisableStatistics, &H::setDisableStatistics, true},
        {"MuckLosingHand", &H::isMuckLosingHand, &H::setMuckLosingHand, true},
        {"AutoPostAnte", &H::isAutoPostAnte, &H::setAutoPostAnte, true},
        {"RunItTwice", &H::isRunItTwice, &H::setRunItTwice, true},
        {"BankUp", &H::isBankUp, &H::setBankUp, true},
        {"HideOtherPlayersBankUp", &H::isHideOtherPlayersBankUp, &H::setHideOtherPlayersBankUp, true},
        {"DisablePopUpChatMessages", &H::isDisablePopUpChatMessages, &H::setDisablePopUpChatMessages, true},
        {"DisableDealerChatMessages", &H::isDisableDealerChatMessages, &H::setDisableDealerChatMessages, true},
        {"AutoStraddle", &H::isAutoStraddle, &H::setAutoStraddle, true},
        {"LockTableOrientation", &H::isLockTableOrientation, &H::setLockTableOrientation, true},
        {"UseFoldAsFastFold", &H::isUseFoldAsFastFold, &H::setUseFoldAsFastFold, true},
        {"QuickSeatingEnabled", &H::isQuickSeatingEnabled, &H::setQuickSeatingEnabled, true},
        // Left to the window.
        {"AutoPostBlinds", &H::isAutoPostBlinds, &H::setAutoPostBlinds, false},
        {"DontConfirmFold", &H::isDontConfirmFold, &H::setDontConfirmFold, false},
    };
    const H fresh;
    H app;
    for (const auto& s : switches) (app.*s.set)(!(fresh.*s.get)());
    app.setHidePlayerAvatar(31, true);
    app.setPlayerAvatarBacklight(32, 5);
    app.setBlockPlayerChatMessages(33, true);
    app.setQuickSeatingAmountInBb(70);
    app.m_chinesePocketCardsSortOrder = 0;
    app.m_tableHotKeys.m_useHotKeys = true;
    app.m_tableHotKeys.m_foldHotKeySequence = "F5";
    app.setAutoRebuy(true, 30, 90);
    setApplicationOptions(app);

    Poker::CTableInfo info = wintest::table(kTable);
    info.MT = 'R';
    info.blindsSmall = 5;
    info.blindsBig = 10;
    model->tables().setTableBuyInRange(kTable, 400, 2000);
    H& window = open(info);

    for (const auto& s : switches) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ((window.*s.get)(), s.taken ? !(fresh.*s.get)() : (fresh.*s.get)());
    }
    EXPECT_TRUE(window.isPlayerAvatarHidden(31));
    std::uint32_t colour = 0;
    EXPECT_TRUE(window.getPlayerAvatarBacklight(32, colour));
    EXPECT_EQ(colour, 5u);
    EXPECT_TRUE(window.isPlayerChatMessagesBlocked(33));
    EXPECT_EQ(window.getQuickSeatingAmountInBb(), 70);
    EXPECT_EQ(window.m_chinesePocketCardsSortOrder, 2u) << "a stored 0 shows the cards by value";
    EXPECT_TRUE(window.m_tableHotKeys.m_useHotKeys);
    EXPECT_EQ(std::string(window.m_tableHotKeys.m_foldHotKeySequence.c_str()), "F5");
    EXPECT_TRUE(window.isAutoRebuyEnabled());
    EXPECT_EQ(window.getAutoRebuyMinLimitInBb(), 30);
    EXPECT_EQ(window.getAutoRebuyAmountInBb(), 90);
    EXPECT_EQ(sentSinceLastLook(), std::vector<std::string>()) << "taking the options over sends no command";
}

TEST_F(CommonWindowSetUpRoom, TheHumanCheckWaitsForTheFirstHandAndTheChatHistoryTakesTheSkinsFormat) {
    // The skin's own line format; a skin without one keeps the built-in.
    const wintest::CSkinCopy skin([](QString&) {},
                                  [](QString& texts) {
                                      texts += "\ndlg.table.chat-history-one-message-format:=[%1] %2 > %3\n";
                                  });
    const wintest::CSkinCopy emptyFormat([](QString&) {},
                                         [](QString& texts) {
                                             texts += "\ndlg.table.chat-history-one-message-format:=\n";
                                         });
    auto& formatted = open(wintest::table(kTable + 1), &skin);
    auto& plain = open(wintest::table(kTable));
    auto& empty = open(wintest::table(kTable + 2), &emptyFormat);

    for (auto* window : {&formatted, &plain, &empty}) {
        const ITableDialogCommon& common = *window;
        EXPECT_EQ(common.m_antiBotCheckTime, 0) << "no waiting period before the first hand";
        EXPECT_EQ(common.m_antiBotAttemptsLeft, 3u);
    }
    ITableDialogCommon& a = formatted;
    ITableDialogCommon& b = plain;
    EXPECT_EQ(std::string(a.chatHistoryFormat().c_str()), "[%1] %2 > %3");
    EXPECT_EQ(std::string(b.chatHistoryFormat().c_str()), "%1 %2: %3");
    ITableDialogCommon& c = empty;
    EXPECT_EQ(std::string(c.chatHistoryFormat().c_str()), "%1 %2: %3") << "an empty format keeps the built-in one";
}

TEST_F(CommonWindowSetUpRoom, ATournamentWindowSubscribesBeforeItAsksForThePlayersStatus) {
    constexpr std::uint32_t kTournament = 9077;
    open(wintest::table(kTable, 72, kTournament));
    std::shared_ptr<Poker::CMessage> subscribe = next("SubscribeTournament");
    ASSERT_NE(subscribe, nullptr);
    EXPECT_EQ(u32(*subscribe, "tournamentId"), kTournament);
    std::shared_ptr<Poker::CMessage> status = next("PlayerInTournamentStatusRequest");
    ASSERT_NE(status, nullptr) << "the status request comes after the subscription";
    EXPECT_EQ(u32(*status, "tournamentId"), kTournament);
}

TEST_F(CommonWindowSetUpRoom, OnlyAPlayerWhoMayManageAClubTableAsksForItsParticipationRequests) {
    constexpr std::uint32_t kClub = 61;
    const struct {
        const char* who;
        std::uint32_t creator;
        char role;
        bool asks;
    } cases[] = {
        {"the table's creator", kPlayerId, 'P', true},
        {"a manager of the club", kOther, 'M', true},
        {"a plain member", kOther, 'P', false},
    };
    std::uint32_t tableId = kTable;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        Poker::CClubInfo club;
        club.id = kClub;
        club.playerRole = c.role;
        model->clubs().setClub(club);
        Poker::CTableInfo info = wintest::table(++tableId);
        info.club = kClub;
        info.isClubTable = true;
        info.creatorId = c.creator;
        open(info);
        if (c.asks) {
            std::shared_ptr<Poker::CMessage> asked = next("getClubTableParticipationRequestList");
            ASSERT_NE(asked, nullptr);
            EXPECT_EQ(u32(*asked, "clubId"), kClub);
            EXPECT_EQ(u32(*asked, "tableId"), tableId);
        }
        EXPECT_EQ(sentSinceLastLook({"getClubTableParticipationRequestList"}).size(), 0u) << "asked once at most";
    }
}

}  // namespace
