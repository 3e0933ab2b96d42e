// A seat reserved and taken at a table window of either back end, against
// the test room's dealer: the click on a free seat reserves it, the room's
// acceptance asks for the buy-in range, the range opens the (automatic)
// buy-in, and the player sits at the dealer's table.

#include <gtest/gtest.h>

#include "cdm/MessageFields.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "client_cpp/forms/table/TableRoomSession.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "common/protocol/Message.h"

namespace {

using Poker::cdm::CClientDataModel;
using Poker::cdm::CNotification;
using Poker::forms::ITableDialogCommon;
using tvl::base::CStringUtf8;

constexpr std::uint32_t kSeatPlayer = 4545;
constexpr std::uint32_t kDealerTable = 50;  // the room deals here with two bots

// A window whose player buys in automatically with 100 big blinds.
template <class TBase>
class CSeatWindow : public TBase {
public:
    CSeatWindow(CClientDataModel* model, Poker::cc::CNotificationPump* pump, const Poker::CTableInfo& table)
        : TBase(model, pump, table) {}
    bool isAutoBuyInEnabled() override { return true; }
    std::int64_t autoBuyInBigBlinds() override { return 100; }
};

template <class TWindow>
class CommonWindowSeat : public ::testing::Test {
protected:
    void SetUp() override {
        dlgtest::app();
        wintest::useCheckoutSkins(kDealerTable);
        room = std::make_unique<cdmtest::CRoom>("credentials player secret " + std::to_string(kSeatPlayer) +
                                                "\nrecord received.bin\ntable " + std::to_string(kDealerTable) +
                                                " nl6 2\nhand-pause 60000\n");
        ASSERT_TRUE(room->started()) << "the test room did not start: " << room->error();
        model = tabletest::roomModel(*room);
        cdmtest::CNotificationLog log(*model);
        ASSERT_NO_FATAL_FAILURE(tabletest::logInAsPlayer(*model, log, kSeatPlayer));
        pump = std::make_unique<Poker::cc::CNotificationPump>(model.get());
        pump->resume();
    }
    void TearDown() override {
        window.reset();
        pump.reset();
        model.reset();
        room.reset();
    }
    bool until(const std::function<bool()>& condition, int milliseconds = 20000) {
        return tabletest::pumpUntil(*pump, condition, milliseconds);
    }
    std::vector<std::string> received() const {
        std::vector<std::string> names;
        for (const auto& message : cdmtest::readFrames(room->dir() + "/received.bin"))
            names.push_back(message->getType().getName().c_str());
        return names;
    }
    bool receivedType(const std::string& name) const {
        const auto names = received();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    std::unique_ptr<cdmtest::CRoom> room;
    std::unique_ptr<CClientDataModel> model;
    std::unique_ptr<Poker::cc::CNotificationPump> pump;
    std::unique_ptr<CSeatWindow<TWindow>> window;
};

using SeatWindows = ::testing::Types<wintest::CWidgetWindow, wintest::CQuickWindow>;
TYPED_TEST_SUITE(CommonWindowSeat, SeatWindows, wintest::NameOfBackend);

TYPED_TEST(CommonWindowSeat, AFreeSeatIsReservedBoughtInAndTaken) {
    const Poker::CTableInfo info = wintest::table(kDealerTable);
    this->window = wintest::openWindow<CSeatWindow<TypeParam>>(this->model.get(), this->pump.get(), info);
    auto& window = *this->window;
    ASSERT_TRUE(window.waitShown());
    ITableDialogCommon& common = window;

    // The table's state arrives once the window watches the table.
    this->model->requestSubscribeTable(kDealerTable, 0, CStringUtf8(), common.requester());
    Poker::CClientGameStateBase state;
    ASSERT_TRUE(this->until([&] { return common.readCurrentState(state) && state.countOccupiedSeats() == 2; }))
        << "the dealer's table with its two bots";
    std::uint64_t free = 0;
    while (free < state.seats.size() && state.seats[free].isOccupied()) ++free;
    ASSERT_LT(free, state.seats.size());
    EXPECT_STREQ(common.m_seatReservedAt.c_str(), "0000-00-00 00:00:00");

    common.takeSeat(free, false);
    ASSERT_TRUE(this->until([&] { return this->receivedType("SitDown"); })) << "the buy-in is sent";
    EXPECT_NE(std::string(common.m_seatReservedAt.c_str()), "0000-00-00 00:00:00") << "the reservation's answer";
    EXPECT_EQ(common.m_buyInRangeValidSeconds, 60u);
    const auto names = this->received();
    const auto at = [&](const char* name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    EXPECT_LT(at("ReserveSeat"), at("TableSitDownBuyInRangeRequest"));
    EXPECT_LT(at("TableSitDownBuyInRangeRequest"), at("SitDown"));

    // The dealer seats the player where he reserved.
    ASSERT_TRUE(this->until([&] {
        return common.readCurrentState(state) && free < state.seats.size() &&
               state.seats[free].playerId == kSeatPlayer;
    })) << "the player sits at the table";
}

}  // namespace
