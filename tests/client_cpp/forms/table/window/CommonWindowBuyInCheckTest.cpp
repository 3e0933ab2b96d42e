// The money check after a reserved seat's buy-in range arrives: at a club
// table that counts club money, the club's balance in the money type paired
// with club money 'X' decides (not the player's own money); short of the
// minimum the seat is given back with the low-money box, at the minimum
// exactly the buy-in opens. A cash table counts the player's own money.

#include <gtest/gtest.h>

#include <vector>

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "clientcore/app/QueuedNotificationSink.h"
#include "common/config/StringBundle.h"
#include "common/protocol/MessageFactory.h"
#include "common/records/ClubInfo.h"

namespace buyincheck {

using Poker::forms::CTableBuyInRange;

constexpr std::uint32_t kClubTable = 2695;
constexpr std::uint32_t kCashTable = 2696;
constexpr std::uint32_t kClub = 31;
constexpr long long kMinimum = 10000;
// The money type the club money configuration pairs with club money 'X'
// unless the server configures another.
constexpr std::int32_t kClubMoneyType = 'B';

class CBuyInWindow : public wintest::CWidgetWindow {
public:
    using wintest::CWidgetWindow::CWidgetWindow;
    bool isClubMoneyEnabled() override { return true; }
    // The buy-in dialog the window would open, recorded.
    Poker::gui::IPokerDialog* createSeatCashDialog(const CTableBuyInRange& range) override {
        opened.push_back(range);
        return nullptr;
    }
    std::vector<CTableBuyInRange> opened;
};

class CommonWindowBuyInCheck : public ::testing::Test {
protected:
    void SetUp() override {
        Poker::CStringsBundle::instance().withBundle([](Poker::CStringBundle& b) {
            b.setString("dlg.table.reserve-seat.low-money", "This table needs at least %1; you have %2.");
        });
    }
    std::unique_ptr<CBuyInWindow> open(std::uint32_t tableId, bool club) {
        wintest::useCheckoutSkins(tableId);
        Poker::CTableInfo info = wintest::table(tableId);
        info.isClubTable = club;
        info.club = club ? kClub : 0;
        auto window = wintest::openWindow<CBuyInWindow>(m_model, info);
        return window;
    }
    // The server's buy-in range for this window's request.
    void range(CBuyInWindow& window) {
        auto n = std::make_unique<Poker::cdm::CNotification>(Poker::cdm::ntResponse, window.tableId(),
                                                             Poker::cc::requesterOf(&window));
        n->setRequest(Poker::CMessageFactory::instance().createInstance(191));
        auto reply = Poker::CMessageFactory::instance().createInstance(192);
        Poker::cdm::setField<long long>(*reply, "minAmount", kMinimum);
        Poker::cdm::setField<long long>(*reply, "maxAmount", 4 * kMinimum);
        Poker::cdm::setField<unsigned int>(*reply, "secondsRangeValid", 60u);
        Poker::cdm::setField(*reply, "returnAfterLeaveWithoutCalculation", false);
        n->setMessage(reply);
        m_model.push(std::move(n));
        m_model.pass();
    }
    void clubBalance(std::int64_t amount) {
        Poker::CClubInfo club;
        club.id = kClub;
        club.setBalance(kClubMoneyType, amount);
        m_model.model->clubs().setClub(club);
        m_model.model->clubs().setTableClub(kClubTable, kClub);
    }

    dlgtest::CModel m_model;
};

TEST_F(CommonWindowBuyInCheck, AClubTableCountsTheClubsBalance) {
    auto window = open(kClubTable, true);
    Poker::scl::IForm& form = *window;
    // The player's own money would pay for any seat; the club's does not.
    m_model.model->playerData().setBalance(window->tableRecord().MT, 1000 * kMinimum);
    clubBalance(kMinimum - 1);
    range(*window);
    EXPECT_TRUE(window->opened.empty()) << "no buy-in for the club's 9,999";
    EXPECT_TRUE(form.hasMessageBoxes()) << "the low-money box";
    // An open box would hold the input of the program's later windows.
    form.closeMessageBoxes();

    clubBalance(kMinimum);
    range(*window);
    ASSERT_EQ(window->opened.size(), 1u) << "the club pays the minimum exactly";
    EXPECT_EQ(window->opened[0].minBuyIn, kMinimum);
}

TEST_F(CommonWindowBuyInCheck, ACashTableCountsThePlayersOwnMoney) {
    auto window = open(kCashTable, false);
    Poker::scl::IForm& form = *window;
    clubBalance(100 * kMinimum);
    m_model.model->playerData().setBalance(window->tableRecord().MT, kMinimum);
    range(*window);
    EXPECT_EQ(window->opened.size(), 1u);
    EXPECT_FALSE(form.hasMessageBoxes());
}

}  // namespace buyincheck
