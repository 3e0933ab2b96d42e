// The data model's notifications reach the table window's handlers through
// the notification pump: by kind, object id, request type and requester, at
// most one handler each; the table base sees them afterwards unless the
// handler closed the window.

#include <gtest/gtest.h>

#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "clientcore/app/QueuedNotificationSink.h"
#include "common/protocol/MessageFactory.h"
#include "forms/table/TableCommonLoader.h"

namespace {

using Poker::forms::ETableNotification;
using Poker::forms::ITableDialogCommon;

constexpr std::uint32_t kRoutingTable = 2660;
constexpr std::uint32_t kRoutingTournament = 880;

// A window that records which handler each notification was routed to.
class CRoutingWindow : public wintest::CWidgetWindow {
public:
    using Base = wintest::CWidgetWindow;
    CRoutingWindow(dlgtest::CModel& m, const Poker::CTableInfo& table) : Base(m, table) {}
    bool onTableNotification(ETableNotification handler, const Poker::cdm::CNotification& notification) override {
        routed.emplace_back(handler, notification.getKind());
        return takeNotifications;
    }
    void onNotification(const Poker::cdm::CNotification* notification) override {
        ++delivered;
        Base::onNotification(notification);
    }
    std::vector<std::pair<ETableNotification, std::uint32_t>> routed;
    bool takeNotifications = true;
    int delivered = 0;
};

std::shared_ptr<Poker::CMessage> message(std::int32_t type) {
    return Poker::CMessageFactory::instance().createInstance(type);
}

class CommonWindowRouting : public ::testing::Test {
protected:
    void SetUp() override {
        wintest::useCheckoutSkins(kRoutingTable);
        Poker::CTableInfo info = wintest::table(kRoutingTable, 72, kRoutingTournament);
        m_window = wintest::openWindow<CRoutingWindow>(m_model, info);
        ASSERT_TRUE(m_window->isWindow());
    }
    // Through the data model's queue and the pump, as the model sends it.
    void send(std::unique_ptr<Poker::cdm::CNotification> n) {
        m_model.push(std::move(n));
        m_model.pass();
    }
    std::uint64_t self() const { return Poker::cc::requesterOf(m_window.get()); }
    std::uint64_t helper() const {
        return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&m_window->gameDataHelper()->m_cursor));
    }

    dlgtest::CModel m_model;
    std::unique_ptr<CRoutingWindow> m_window;
};

TEST_F(CommonWindowRouting, EachNotificationFindsItsHandlerOrNone) {
    using N = Poker::cdm::CNotification;
    struct SCase {
        const char* label;
        std::function<std::unique_ptr<N>()> make;
        ETableNotification expected;
    };
    const auto reply = [](std::int32_t requestType, std::uint64_t requester) {
        auto n = std::make_unique<N>(Poker::cdm::ntResponse, kRoutingTable, requester);
        n->setRequest(message(requestType));
        n->setMessage(message(1));
        return n;
    };
    const auto serverMessage = [](std::int32_t type) {
        auto n = std::make_unique<N>(Poker::cdm::ntMessage);
        n->setMessage(message(type));
        return n;
    };
    const SCase cases[] = {
        {"connected", [] { return std::make_unique<N>(2); }, ETableNotification::connected},
        {"disconnected", [] { return std::make_unique<N>(3); }, ETableNotification::disconnected},
        {"buy-in range for this window", [&] { return reply(191, self()); }, ETableNotification::sitDownBuyInRange},
        {"buy-in range for another window", [&] { return reply(191, self() + 8); }, ETableNotification::none},
        {"chat reply", [&] { return reply(0, self()); }, ETableNotification::chatReply},
        {"move reply", [&] { return reply(307, self()); }, ETableNotification::playActionReply},
        {"seat reply", [&] { return reply(162, self()); }, ETableNotification::reserveSeatReply},
        {"reply to another request", [&] { return reply(4, self()); }, ETableNotification::none},
        {"seat reserved", [] { return std::make_unique<N>(22); }, ETableNotification::seatReserved},
        {"club participation", [&] { return serverMessage(522); }, ETableNotification::clubTableParticipationRequest},
        {"other server message", [&] { return serverMessage(1); }, ETableNotification::serverMessage},
        {"own tournament", [] { return std::make_unique<N>(32, kRoutingTournament); }, ETableNotification::tournamentUpdated},
        {"other tournament", [] { return std::make_unique<N>(32, kRoutingTournament + 1); }, ETableNotification::none},
        {"level of own tournament", [] { return std::make_unique<N>(39, kRoutingTournament); }, ETableNotification::tournamentLevelUpdate},
        {"rebuy failed", [] { return std::make_unique<N>(56, kRoutingTournament); }, ETableNotification::rebuyNotification},
        {"own game updated", [] { return std::make_unique<N>(23, kRoutingTable); }, ETableNotification::gameUpdated},
        {"other game updated", [] { return std::make_unique<N>(23, kRoutingTable + 1); }, ETableNotification::none},
        {"new game for the helper", [&] { return std::make_unique<N>(24, kRoutingTable, helper()); }, ETableNotification::gameNew},
        {"new game for someone else", [&] { return std::make_unique<N>(24, kRoutingTable, self()); }, ETableNotification::none},
        {"new round for the helper", [&] { return std::make_unique<N>(25, kRoutingTable, helper()); }, ETableNotification::gameNewRound},
        {"showdown for the helper", [&] { return std::make_unique<N>(30, kRoutingTable, helper()); }, ETableNotification::gameShowDownStarted},
        {"table window opened", [] { return std::make_unique<N>(66); }, ETableNotification::tableWindowsChanged},
        {"another table's back button", [] { return std::make_unique<N>(74, kRoutingTable + 5); }, ETableNotification::otherTableChanged},
        {"kinds without a handler", [] { return std::make_unique<N>(63); }, ETableNotification::none},
    };
    for (const SCase& c : cases) {
        // What the window's own requests brought back is out of the way.
        m_model.pass();
        m_window->routed.clear();
        std::unique_ptr<N> n = c.make();
        const std::uint32_t kind = n->getKind();
        const int before = m_window->delivered;
        send(std::move(n));
        ASSERT_GT(m_window->delivered, before) << c.label << ": the pump delivers the notification";
        std::vector<ETableNotification> handlers;
        for (const auto& [handler, routedKind] : m_window->routed)
            if (routedKind == kind) handlers.push_back(handler);
        if (c.expected == ETableNotification::none)
            EXPECT_TRUE(handlers.empty()) << c.label;
        else
            EXPECT_EQ(handlers, std::vector<ETableNotification>{c.expected}) << c.label;
    }
}

// The chat reply: a line that went out empties the input; a refused one
// stays; either way the input has the focus back (now or at activation).
TEST_F(CommonWindowRouting, AChatReplyEmptiesTheInputOnlyWhenTheLineWentOut) {
    m_window->takeNotifications = false;
    ITableDialogCommon& common = *m_window;
    Poker::scl::IWindow* input = Poker::scl::WIN(common.m_reChatEdit.get());
    ASSERT_TRUE(input->isWindow());
    for (int result : {5, 0}) {
        input->setText("nice hand");
        common.m_focusTarget = nullptr;
        auto n = std::make_unique<Poker::cdm::CNotification>(Poker::cdm::ntResponse, kRoutingTable, self());
        n->setRequest(message(0));
        Poker::cdm::setField<unsigned int>(*n->getRequest(), "tableId", kRoutingTable);
        n->setMessage(message(1));
        Poker::cdm::setField<int>(*n->getMessage(), "resultCode", result);
        send(std::move(n));
        EXPECT_STREQ(input->getText().c_str(), result == 0 ? "" : "nice hand") << result;
        // The window is not active in this test: the focus waits for it.
        EXPECT_EQ(common.m_focusTarget, input) << result;
    }
}

// A club table disbanded on this window's request leaves the store, tells
// the club's list and closes the window; the base then sees nothing more.
TEST_F(CommonWindowRouting, ADisbandedClubTableClosesTheWindow) {
    m_window.reset();
    constexpr std::uint32_t kClubTable = kRoutingTable + 20;
    wintest::useCheckoutSkins(kClubTable);
    Poker::CTableInfo info = wintest::table(kClubTable);
    info.club = 31;
    m_window = wintest::openWindow<CRoutingWindow>(m_model, info);
    ASSERT_TRUE(m_window->isWindow());
    m_window->takeNotifications = false;
    // A closed table window deletes itself; the test keeps it to look at.
    m_window->m_deleteOnClose = false;

    auto n = std::make_unique<Poker::cdm::CNotification>(Poker::cdm::ntResponse, kClubTable, self());
    n->setRequest(message(506));
    Poker::cdm::setField<unsigned int>(*n->getRequest(), "tableId", kClubTable);
    n->setMessage(message(1));
    Poker::cdm::setField<int>(*n->getMessage(), "resultCode", 0);
    send(std::move(n));
    EXPECT_TRUE(dlgtest::waitFor([&] { return !m_window->isWindow(); })) << "the window closes";
}

}  // namespace
