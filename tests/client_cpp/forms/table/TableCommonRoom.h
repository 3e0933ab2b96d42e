#pragma once

// The common table window's tests over a data model logged in to the local
// test room: every request a window sends is read back from the room's
// record of received frames.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cdm/MessageFields.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "client_cpp/forms/table/TableCommonSupport.h"
#include "common/protocol/Message.h"

namespace tabletest {

// The requests of seats, money and the player's commands that the tests
// look for among everything the model sends.
inline const std::set<std::string>& commonRoomRequests() {
    static const std::set<std::string> names = {
        "ReserveSeat", "UnreserveSeat", "TableSitDownBuyInRangeRequest", "SitDown", "LeaveTableWithoutUnsubsribe",
        "PlayerCommand", "TableMoneyReturn", "ReturnFromAway", "JoinWaitList", "TournamentPlayerCommand",
        "RebuyRequest", "GoToAway", "ActivateRabbitHunting", "resumeClubTableByOwner"};
    return names;
}

class CCommonRoomTest : public ::testing::Test {
protected:
    static constexpr std::uint32_t kPlayerId = 4242;
    static constexpr std::uint32_t kOther = 777;
    // A table the room does not deal at, so that only the window's states count.
    static constexpr std::uint32_t kTable = 9050;
    static unsigned u32(const Poker::CMessage& m, const char* name) {
        return Poker::cdm::fieldValue<unsigned int>(m, name);
    }
    static int i32(const Poker::CMessage& m, const char* name) { return Poker::cdm::fieldValue<int>(m, name); }

    void SetUp() override {
        dlgtest::app();
        room = std::make_unique<cdmtest::CRoom>("credentials player secret " + std::to_string(kPlayerId) +
                                                "\nrecord received.bin\n");
        ASSERT_TRUE(room->started()) << "the test room did not start: " << room->error();
        model = std::make_unique<Poker::cdm::CClientDataModel>(
            Poker::cdm::CServerAddress(tvl::base::CStringUtf8("127.0.0.1"), room->tlsPort(), tvl::base::CStringUtf8()), tvl::base::CStringUtf8(),
            tvl::base::CStringUtf8(room->authorityPem().c_str()));
        log = std::make_unique<cdmtest::CNotificationLog>(*model);
        ASSERT_TRUE(log->waitForKind(Poker::cdm::ntReady));
        model->login(tvl::base::CStringUtf8("player"), tvl::base::CStringUtf8("secret"), tvl::base::CStringUtf8(), '_', 1);
        ASSERT_TRUE(log->waitFor([](const Poker::cdm::CNotification& n) {
            return n.getKind() == Poker::cdm::ntEndRequest && n.getIntParam() == 4;
        }));
        ASSERT_TRUE(cdmtest::eventually([&] { return model->playerData().getPlayerId() == kPlayerId; }));
        pump = std::make_unique<Poker::cc::CNotificationPump>(model.get());
        seen = received().size();
    }

    std::vector<std::shared_ptr<Poker::CMessage>> received() const {
        return cdmtest::readFrames(room->dir() + "/received.bin");
    }

    // The next message of the type the room received after those taken.
    std::shared_ptr<Poker::CMessage> next(const std::string& type) {
        std::shared_ptr<Poker::CMessage> found;
        cdmtest::eventually(
            [&] {
                const auto all = received();
                for (std::size_t i = seen; i < all.size(); ++i)
                    if (all[i]->getType().getName().c_str() == type) {
                        found = all[i];
                        seen = i + 1;
                        return true;
                    }
                return false;
            },
            std::chrono::milliseconds(5000));
        return found;
    }

    // The seat and money requests (by type name) the room received before a
    // marker request sent now arrived; the model's own log-in traffic
    // (balances, currencies) is left out.
    std::vector<std::string> sentSinceLastLook() {
        model->requestLobbyState(0);
        std::vector<std::string> names;
        cdmtest::eventually([&] {
            const auto all = received();
            names.clear();
            for (std::size_t i = seen; i < all.size(); ++i) {
                const std::string name = all[i]->getType().getName().c_str();
                if (name == "GetLobbyState") {
                    seen = i + 1;
                    return true;
                }
                if (commonRoomRequests().count(name) != 0) names.push_back(name);
            }
            return false;
        });
        return names;
    }

    std::unique_ptr<cdmtest::CRoom> room;
    std::unique_ptr<Poker::cdm::CClientDataModel> model;
    std::unique_ptr<cdmtest::CNotificationLog> log;
    std::unique_ptr<Poker::cc::CNotificationPump> pump;
    std::size_t seen = 0;
};

}  // namespace tabletest
