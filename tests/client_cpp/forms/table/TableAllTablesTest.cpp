// Sitting out and coming back on every table at once: only the tables where
// the client is seated send their player command or return, read back on
// the wire of the test room.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client_cpp/forms/table/TableRoomFixture.h"
#include "common/game/Seat.h"

namespace alltables {

using Poker::cdm::fieldValue;
using Poker::forms::ITableDialogCommon;
using tabletest::CCommonWindow;
using tabletest::stateWith;
using tabletest::tableInfo;
using Names = std::vector<std::string>;

const std::set<std::string> kRequests = {"PlayerCommand", "ReturnFromAway"};

class CListedWindow : public CCommonWindow {
public:
    using CCommonWindow::CCommonWindow;
    std::vector<ITableDialogCommon*> openTableWindows() override { return *all; }
    std::vector<ITableDialogCommon*>* all = nullptr;
};

class AllTables : public tabletest::CRoomTest {
protected:
    std::unique_ptr<CListedWindow> window(std::uint32_t table, std::uint64_t clientSeat, std::uint32_t status = 0) {
        auto w = std::make_unique<CListedWindow>(model.get(), pump.get(), tableInfo(table));
        w->all = &windows;
        w->setState(stateWith(table, {{777, 0}, {kPlayerId, status}}, clientSeat));
        windows.push_back(w.get());
        return w;
    }
    // "Name table" of the seat requests since the last look, in order.
    Names look() {
        model->requestLobbyState(0);
        Names out;
        cdmtest::eventually([&] {
            out.clear();
            const auto all = received();
            for (std::size_t i = seen; i < all.size(); ++i) {
                const std::string name = all[i]->getType().getName().c_str();
                if (name == "GetLobbyState") {
                    seen = i + 1;
                    return true;
                }
                if (kRequests.count(name) != 0)
                    out.push_back(name + " " + std::to_string(fieldValue<unsigned int>(*all[i], "tableId")));
            }
            return false;
        });
        return out;
    }
    std::vector<ITableDialogCommon*> windows;
};

TEST_F(AllTables, OnlyTheTablesWhereTheClientSitsFollow) {
    auto a = window(9101, 1);
    auto b = window(9102, 255);  // watching only
    auto c = window(9103, 1, Poker::SEAT_AWAY);
    b->sitOutOnAllTablesMenuItemClicked();
    EXPECT_EQ((Names{"PlayerCommand 9101", "PlayerCommand 9103"}), look());
    EXPECT_TRUE(a->isSitOutNextHandChecked());
    EXPECT_FALSE(b->isSitOutNextHandChecked());

    // Back on all tables: the sit-out is cancelled where it was set, and the
    // away seat returns.
    a->sitInOnAllTablesMenuItemClicked();
    EXPECT_EQ((Names{"PlayerCommand 9101", "PlayerCommand 9103", "ReturnFromAway 9103"}), look());
    EXPECT_FALSE(a->isSitOutNextHandChecked());
    EXPECT_FALSE(c->isSitOutNextHandChecked());
}

}  // namespace alltables
