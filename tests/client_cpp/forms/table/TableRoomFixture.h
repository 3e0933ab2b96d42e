#pragma once

// A common table window over a data model logged in to the local test room:
// every request the window sends is read back from the room's record of
// received frames.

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
namespace room {

using Poker::CMessage;
using Poker::cdm::CClientDataModel;
using Poker::cdm::CNotification;
using Poker::cdm::fieldValue;
using tvl::base::CStringUtf8;

constexpr std::uint32_t kPlayerId = 4242;
constexpr std::uint32_t kOther = 777;
// Tables the room does not deal at, so that only the window's states count.
constexpr std::uint32_t kTable = 9050;

inline const std::set<std::string> kSeatRequests = {
    "ReserveSeat", "UnreserveSeat", "TableSitDownBuyInRangeRequest", "SitDown", "LeaveTableWithoutUnsubsribe",
    "PlayerCommand", "TableMoneyReturn", "ReturnFromAway", "JoinWaitList"};

inline unsigned u32(const CMessage& m, const char* name) { return fieldValue<unsigned int>(m, name); }
inline int i32(const CMessage& m, const char* name) { return fieldValue<int>(m, name); }
inline long long i64(const CMessage& m, const char* name) { return fieldValue<long long>(m, name); }

class SeatingRoom : public ::testing::Test {
protected:
    void SetUp() override {
        dlgtest::app();
        room = std::make_unique<cdmtest::CRoom>("credentials player secret " + std::to_string(kPlayerId) +
                                                "\nrecord received.bin\n");
        ASSERT_TRUE(room->started()) << "the test room did not start: " << room->error();
        model = std::make_unique<CClientDataModel>(
            Poker::cdm::CServerAddress(CStringUtf8("127.0.0.1"), room->tlsPort(), CStringUtf8()), CStringUtf8(),
            CStringUtf8(room->authorityPem().c_str()));
        log = std::make_unique<cdmtest::CNotificationLog>(*model);
        ASSERT_TRUE(log->waitForKind(Poker::cdm::ntReady));
        model->login(CStringUtf8("player"), CStringUtf8("secret"), CStringUtf8(), '_', 1);
        ASSERT_TRUE(log->waitFor([](const CNotification& n) {
            return n.getKind() == Poker::cdm::ntEndRequest && n.getIntParam() == 4;
        }));
        ASSERT_TRUE(cdmtest::eventually([&] { return model->playerData().getPlayerId() == kPlayerId; }));
        pump = std::make_unique<Poker::cc::CNotificationPump>(model.get());
        seen = received().size();
    }

    std::vector<std::shared_ptr<CMessage>> received() const {
        return cdmtest::readFrames(room->dir() + "/received.bin");
    }

    // The next message of the type the room received after those taken.
    std::shared_ptr<CMessage> next(const std::string& type) {
        std::shared_ptr<CMessage> found;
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
                if (kSeatRequests.count(name) != 0) names.push_back(name);
            }
            return false;
        });
        return names;
    }

    std::unique_ptr<CCommonWindow> window(const Poker::CTableInfo& table, std::uint32_t entry = 0) {
        return std::make_unique<CCommonWindow>(model.get(), pump.get(), table, entry);
    }
    // A window that counts as alive (a dialog with its window).
    std::unique_ptr<CCommonWindow> shownWindow(const Poker::CTableInfo& table) {
        auto w = window(table);
        w->alive = true;
        return w;
    }

    std::unique_ptr<cdmtest::CRoom> room;
    std::unique_ptr<CClientDataModel> model;
    std::unique_ptr<cdmtest::CNotificationLog> log;
    std::unique_ptr<Poker::cc::CNotificationPump> pump;
    std::size_t seen = 0;
};

}  // namespace room
}  // namespace tabletest
