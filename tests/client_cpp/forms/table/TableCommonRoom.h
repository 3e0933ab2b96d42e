#pragma once

// The common table window's tests over a data model logged in to the local
// test room: every request a window sends is read back from the room's
// record of received frames.

#include <set>
#include <string>
#include <vector>

#include "cdm/MessageFields.h"
#include "client_cpp/forms/table/TableRoomFixture.h"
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

// The room fixture with the requests above looked for.
class CCommonRoomTest : public CRoomTest {
protected:
    static constexpr std::uint32_t kOther = 777;
    // A table the room does not deal at, so that only the window's states count.
    static constexpr std::uint32_t kTable = 9050;
    static unsigned u32(const Poker::CMessage& m, const char* name) {
        return Poker::cdm::fieldValue<unsigned int>(m, name);
    }
    static int i32(const Poker::CMessage& m, const char* name) { return Poker::cdm::fieldValue<int>(m, name); }

    // The seat and money requests (by type name) the room received before a
    // marker request sent now arrived; the model's own log-in traffic
    // (balances, currencies) is left out.
    using CRoomTest::sentSinceLastLook;
    std::vector<std::string> sentSinceLastLook() { return sentSinceLastLook(commonRoomRequests()); }
};

}  // namespace tabletest
