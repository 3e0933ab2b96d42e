// The automatic top-up of a cash table, as the local test room receives it:
// the bounded setting goes out as the player command that switches it on
// (with the threshold and the target in chips) or off, only while the
// client is seated or no game of the table is known.

#include <gtest/gtest.h>

#include "cdm/ClientDataModel.h"
#include "cdm/CurrenciesStore.h"
#include "cdm/stores/PlayerDataStore.h"
#include "client_cpp/forms/table/TableCommonRoom.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"

namespace {

using Poker::forms::ITableDialogCommon;

class CommonWindowTopUpRoom : public tabletest::CCommonRoomTest {
protected:
    void open() {
        wintest::useCheckoutSkins(kTable);
        const Poker::CTableInfo made = wintest::table(kTable);
        info = made;
        info.MT = 'R';
        info.blindsSmall = 5;
        info.blindsBig = 10;
        model->tables().updateTable(info);
        model->tables().setTableBuyInRange(kTable, 400, 2000);  // 40 to 200 big blinds
        window = std::make_unique<wintest::CWidgetWindow>(model.get(), pump.get(), info);
        window->initTable(info, 0, false);
    }
    // The player commands the room received since the last look.
    std::vector<std::shared_ptr<Poker::CMessage>> commandsSent() {
        model->requestLobbyState(0);
        std::vector<std::shared_ptr<Poker::CMessage>> commands;
        cdmtest::eventually([&] {
            const auto all = received();
            commands.clear();
            for (std::size_t i = seen; i < all.size(); ++i) {
                const std::string name = all[i]->getType().getName().c_str();
                if (name == "GetLobbyState") {
                    seen = i + 1;
                    return true;
                }
                if (name == "PlayerCommand") commands.push_back(all[i]);
            }
            return false;
        });
        return commands;
    }
    static long long i64(const Poker::CMessage& m, const char* name) {
        return Poker::cdm::fieldValue<long long>(m, name);
    }

    Poker::CTableInfo info;
    std::unique_ptr<wintest::CWidgetWindow> window;
};

TEST_F(CommonWindowTopUpRoom, TheBoundedSettingReachesTheServerInChips) {
    open();
    model->playerData().setBalance(info.MT, 100000);
    const struct {
        bool enabled;
        std::int64_t threshold, target;
        int command;
        long long amount1, amount2;
    } cases[] = {
        {true, 50, 150, ITableDialogCommon::kCommandAutoTopUpOn, 500, 1500},
        {true, 50, 500, ITableDialogCommon::kCommandAutoTopUpOn, 500, 2000},  // the table's maximum
        {true, 0, 150, ITableDialogCommon::kCommandAutoTopUpOn, 1, 1500},     // no chips is one chip
        {false, 50, 150, ITableDialogCommon::kCommandAutoTopUpOff, 0, 0},
    };
    for (const auto& c : cases) {
        window->setAutoRebuy(c.enabled, c.threshold, c.target);
        const auto sent = commandsSent();
        ASSERT_EQ(sent.size(), 1u) << c.threshold << "/" << c.target;
        EXPECT_EQ(u32(*sent[0], "tableId"), kTable);
        EXPECT_EQ(u32(*sent[0], "playerEntryIdx"), 0u);
        EXPECT_EQ(i32(*sent[0], "command"), c.command);
        EXPECT_EQ(i64(*sent[0], "amount1"), c.amount1);
        EXPECT_EQ(i64(*sent[0], "amount2"), c.amount2);
    }
}

TEST_F(CommonWindowTopUpRoom, AWatcherOfAKnownGameSendsNothing) {
    open();
    model->playerData().setBalance(info.MT, 100000);
    Poker::CClientGameState state = tabletest::stateWith(kTable, {{kOther, 0}, {0, 0}}, 255);
    state.gameId = 7001;
    model->tables().addTableGame(kTable, 0, state.gameId);
    model->games().applyGameState({}, state);
    window->setAutoRebuy(true, 50, 150);
    EXPECT_TRUE(commandsSent().empty());
    // The option is stored all the same.
    EXPECT_EQ(window->getAutoRebuyAmountInBb(), 150);

    // Seated: the server hears it.
    state.seats[1].playerId = kPlayerId;
    state.seats[1].stack = 1000;
    state.clientIdx = 1;
    state.gameId = 7002;
    model->tables().addTableGame(kTable, 0, state.gameId);
    model->games().applyGameState({}, state);
    window->setAutoRebuy(true, 50, 150);
    EXPECT_EQ(commandsSent().size(), 1u);
}

TEST_F(CommonWindowTopUpRoom, TooLittleMoneyOfTheTableFallsBackToThePreferredMoney) {
    open();
    // The preferred currency converts into the table's money at 1.0.
    const Poker::CCurrencyInfo table = model->currencies().getCurrencyInfoByMoneyType('R');
    ASSERT_NE(table.id, 0u) << "the room names no currency of the table's money";
    Poker::CCurrencyInfo preferred;
    preferred.id = 62;
    preferred.mt = 'P';
    preferred.prec = table.prec;
    preferred.flags |= Poker::CCurrencyInfo::FLAG_ACTIVE;
    model->currencies().addOrUpdateCurrency(preferred);
    Poker::CCurrencyExchangeRateInfo rate;
    rate.cf = preferred.id;
    rate.ct = table.id;
    rate.mtf = preferred.mt;
    rate.mtt = table.mt;
    model->exchangeRates().addOrUpdateRate(rate);
    Poker::cdm::CPlayerAccountData account = model->playerData().getAccountData();
    account.preferedCurrencyId = preferred.id;
    model->playerData().setAccountData(account);
    model->playerData().setBalance('P', 1200);  // 120 big blinds
    const struct {
        std::int64_t own;
        std::int64_t target;
    } cases[] = {
        {0, 120},     // nothing of the table's money: the preferred money counts
        {300, 120},   // below the minimum: the preferred money counts
        {1500, 150},  // enough of the table's money
    };
    for (const auto& c : cases) {
        model->playerData().setBalance('R', c.own);
        window->setAutoRebuy(true, 10, 190);
        EXPECT_EQ(window->getAutoRebuyAmountInBb(), c.target) << c.own;
    }
    model->playerData().setBalance('P', 100);  // 10 big blinds: no better off
    model->playerData().setBalance('R', 300);
    window->setAutoRebuy(true, 10, 190);
    EXPECT_EQ(window->getAutoRebuyAmountInBb(), 30);
    commandsSent();
}

}  // namespace
