// The server's closing of a table, sent by the local test room over the
// wire: the window of that table shows the closed-table box and closes
// once the box is answered; a window of another table stays.

#include <gtest/gtest.h>

#include "cdm/MessageFields.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "client_cpp/forms/table/TableRoomSession.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"

namespace {

using Poker::cdm::CClientDataModel;
using Poker::cdm::CNotification;
using Poker::forms::ITableDialogCommon;
using tvl::base::CStringUtf8;

constexpr std::uint32_t kClosingPlayer = 4411;
constexpr std::uint32_t kClosingTable = 9071;  // tables the room does not deal at
constexpr std::uint32_t kOtherTable = 9072;
// The request on which the room sends the table's closing.
constexpr std::int32_t kCloseOn = 44;

class CClosingWindow : public wintest::CWidgetWindow {
public:
    using wintest::CWidgetWindow::CWidgetWindow;
    void showServerBox(EBoxKind kind, const CStringUtf8& text, const CStringUtf8& caption,
                       const TAnswer& done) override {
        static_cast<void>(kind);
        static_cast<void>(caption);
        boxes.push_back(text);
        answers.push_back(done);
    }
    std::vector<CStringUtf8> boxes;
    std::vector<TAnswer> answers;
};

TEST(CommonWindowNoticesRoom, TheRoomsClosingOfATableClosesOnlyItsWindow) {
    dlgtest::app();
    const std::string closeOn = Poker::CMessageFactory::instance().getTypeName(kCloseOn).c_str();
    cdmtest::CRoom room("credentials player secret " + std::to_string(kClosingPlayer) + "\non " + closeOn +
                        " frames closed.bin\n");
    ASSERT_TRUE(room.started()) << "the test room did not start: " << room.error();
    auto closed = Poker::CMessageFactory::instance().createInstance(CStringUtf8("TableClosed"));
    Poker::cdm::setField<unsigned int>(*closed, "tableId", kClosingTable);
    Poker::cdm::setField(*closed, "byPlayTimeLimit", false);
    cdmtest::writeFrames(room.dir() + "/closed.bin", {closed});

    const std::unique_ptr<CClientDataModel> owner = tabletest::roomModel(room);
    CClientDataModel& model = *owner;
    {
        cdmtest::CNotificationLog log(model);
        ASSERT_NO_FATAL_FAILURE(tabletest::logInAsPlayer(model, log, kClosingPlayer));
    }
    Poker::cc::CNotificationPump pump(&model);
    pump.resume();

    std::vector<std::unique_ptr<CClosingWindow>> windows;
    for (std::uint32_t table : {kClosingTable, kOtherTable}) {
        wintest::useCheckoutSkins(table);
        const Poker::CTableInfo info = wintest::table(table);
        windows.push_back(wintest::openWindow<CClosingWindow>(&model, &pump, info));
        windows.back()->m_deleteOnClose = false;
        ASSERT_TRUE(windows.back()->waitShown());
    }
    CClosingWindow& closing = *windows[0];
    CClosingWindow& other = *windows[1];
    const auto until = [&](const std::function<bool()>& condition) { return tabletest::pumpUntil(pump, condition); };

    model.requestTournamentsList(0, 0);
    ASSERT_TRUE(until([&] { return !closing.boxes.empty(); })) << "the closing reaches the table's window";
    EXPECT_STREQ(closing.boxes[0].c_str(), closing.getText("info-message.table.closed").c_str());
    const ITableDialogCommon& common = closing;
    EXPECT_TRUE(common.m_tableClosedHandled);
    ASSERT_TRUE(closing.isWindow()) << "the window waits for the box";
    closing.answers[0](1);
    EXPECT_TRUE(until([&] { return !closing.isWindow(); }));
    EXPECT_TRUE(other.boxes.empty());
    EXPECT_TRUE(other.isWindow());
    windows.clear();
}

}  // namespace
