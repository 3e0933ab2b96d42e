// A table window of either back end over a data model logged in to the
// local test room: the room drops the connection, the window shows the
// "disconnected" tip and stops the action clock; the model connects again
// and the window subscribes to its table anew, which the room receives.
// The connection was made (and the client configured) before the loss, so
// the loss is seen although the model has been configured once already.

#include <gtest/gtest.h>

#include "cdm/MessageFields.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "client_cpp/forms/table/TableRoomSession.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "forms/table/TableCommonLoader.h"
#include "scl/ui/iinfotip.h"

namespace {

using Poker::cdm::CClientDataModel;
using Poker::cdm::CNotification;
using Poker::forms::ITableDialogCommon;
using tvl::base::CStringUtf8;

constexpr std::uint32_t kConnectionPlayer = 4343;
constexpr std::uint32_t kConnectionTable = 9061;  // a table the room does not deal at
// The request on which the room closes the connection.
constexpr std::int32_t kDropOn = 44;

template <class TWindow>
class CConnectionWindow : public TWindow {
public:
    CConnectionWindow(CClientDataModel* model, Poker::cc::CNotificationPump* pump, const Poker::CTableInfo& table)
        : TWindow(model, pump, table) {}
    bool infoTipShown() const {
        Poker::scl::IWindow* tip = Poker::scl::WIN(this->m_infoTip.get());
        return tip != nullptr && tip->isWindow() && !tip->isHidden();
    }
    CStringUtf8 infoTipText() const {
        Poker::scl::IWindow* tip = Poker::scl::WIN(this->m_infoTip.get());
        return tip != nullptr ? tip->getText() : CStringUtf8();
    }
};

template <class TWindow>
class CommonWindowConnection : public ::testing::Test {
protected:
    void SetUp() override {
        dlgtest::app();
        wintest::useCheckoutSkins(kConnectionTable);
        const std::string dropOn = Poker::CMessageFactory::instance().getTypeName(kDropOn).c_str();
        room = std::make_unique<cdmtest::CRoom>("credentials player secret " + std::to_string(kConnectionPlayer) +
                                                "\nrecord received.bin\non " + dropOn + " close\n");
        ASSERT_TRUE(room->started()) << "the test room did not start: " << room->error();
        model = tabletest::roomModel(*room);
        cdmtest::CNotificationLog log(*model);
        ASSERT_NO_FATAL_FAILURE(tabletest::logInAsPlayer(*model, log, kConnectionPlayer));
        pump = std::make_unique<Poker::cc::CNotificationPump>(model.get());
        pump->resume();
    }
    void TearDown() override {
        window.reset();
        pump.reset();
        model.reset();
        room.reset();
    }

    // The pump's and the window's turns until the condition holds.
    bool until(const std::function<bool()>& condition, int milliseconds = 20000) {
        return tabletest::pumpUntil(*pump, condition, milliseconds);
    }

    // Subscriptions of the table the room received from now on.
    std::size_t subscriptions() const {
        std::size_t count = 0;
        for (const auto& message : cdmtest::readFrames(room->dir() + "/received.bin"))
            if (message->getType().getId() == 668 &&
                Poker::cdm::fieldValue<unsigned int>(*message, "tableId") == kConnectionTable)
                ++count;
        return count;
    }

    std::unique_ptr<cdmtest::CRoom> room;
    std::unique_ptr<CClientDataModel> model;
    std::unique_ptr<Poker::cc::CNotificationPump> pump;
    std::unique_ptr<CConnectionWindow<TWindow>> window;
};

using ConnectionWindows = ::testing::Types<wintest::CWidgetWindow, wintest::CQuickWindow>;
TYPED_TEST_SUITE(CommonWindowConnection, ConnectionWindows, wintest::NameOfBackend);

TYPED_TEST(CommonWindowConnection, ALostConnectionIsShownAndTheTableSubscribedAgainWhenItIsBack) {
    const Poker::CTableInfo info = wintest::table(kConnectionTable);
    this->window = wintest::openWindow<CConnectionWindow<TypeParam>>(this->model.get(), this->pump.get(), info);
    auto& window = *this->window;
    ASSERT_TRUE(window.waitShown());
    ITableDialogCommon& common = window;
    ASSERT_TRUE(Poker::forms::CTableConnectionWatch::isServerConnected(common));
    EXPECT_FALSE(common.m_tableDisconnected);

    // The action clock runs for the player.
    window.gameDataHelper()->m_actionTimeLeftMs = 9000;
    window.gameDataHelper()->m_actionTimeTotalMs = 15000;

    const std::size_t before = this->subscriptions();
    this->model->requestTournamentsList(0, 0);
    ASSERT_TRUE(this->until([&] { return common.m_tableDisconnected; })) << "the loss reaches the window";
    EXPECT_FALSE(common.m_tableConnected);
    EXPECT_TRUE(common.m_disconnectReported);
    EXPECT_EQ(window.gameDataHelper()->m_actionTimeLeftMs, 0) << "the action clock stops";
    EXPECT_EQ(window.gameDataHelper()->m_actionTimeTotalMs, 0);
    EXPECT_TRUE(window.infoTipShown());
    EXPECT_STREQ(window.infoTipText().c_str(), window.getText("dlg.table.disconnected").c_str());

    // The model connects again by itself; the window takes its table back.
    ASSERT_TRUE(this->until([&] { return common.m_tableConnected; })) << "the connection comes back";
    EXPECT_FALSE(common.m_tableDisconnected);
    EXPECT_FALSE(common.m_disconnectReported);
    EXPECT_FALSE(window.infoTipShown());
    EXPECT_TRUE(cdmtest::eventually([&] { return this->subscriptions() > before; }))
        << "the room receives the table's subscription again";
}

// The watch alone, without the notifications: a record that says
// "disconnected" while the connection is up becomes "connected" within a
// second, with the table subscribed again.
TYPED_TEST(CommonWindowConnection, TheWatchTakesTheTableBackWithoutANotification) {
    const Poker::CTableInfo info = wintest::table(kConnectionTable);
    this->window = wintest::openWindow<CConnectionWindow<TypeParam>>(this->model.get(), this->pump.get(), info);
    auto& window = *this->window;
    ASSERT_TRUE(window.waitShown());
    ITableDialogCommon& common = window;
    common.m_tableDisconnected = true;
    const std::size_t before = this->subscriptions();
    ASSERT_TRUE(dlgtest::waitFor([&] { return common.m_tableConnected; }, 3000));
    EXPECT_TRUE(cdmtest::eventually([&] { return this->subscriptions() > before; }));
}

}  // namespace
