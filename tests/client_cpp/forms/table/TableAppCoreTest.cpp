// The table window's commands through the real application core: the
// favourite seat goes to the room as the player option "FavoriteSeat", the
// avatar options land in the core, and a table closed by its play-time
// limit posts the results-due notification (kind 100) for its table.

#include <memory>
#include <string>
#include <vector>

#include "client_cpp/forms/table/TableRoomFixture.h"
#include "clientcore/app/CoreAppManager.h"
#include "common/records/AccountRecords.h"

namespace appcore {

using tabletest::CCommonWindow;
using tabletest::stateWith;
using tabletest::tableInfo;
using tvl::base::CStringUtf8;

// An application core over the test's data model, installed as the
// application's manager while it lives.
struct CCore : Poker::cc::CCoreAppManager {
    explicit CCore(std::unique_ptr<Poker::cdm::CClientDataModel>& model) : m_lent(model) {
        m_dataModel = std::move(model);
        Poker::cc::g_appManager = this;
    }
    ~CCore() override {
        Poker::cc::g_appManager = nullptr;
        m_lent = std::move(m_dataModel);
    }
    using Text = CStringUtf8;
    void showInfoAlertMessage(const Text&, const Text&, const std::function<void(bool)>&, bool) override {}
    void showWarningAlertMessage(const Text&, const Text&, const std::function<void(bool)>&, bool) override {}
    void showErrorAlertMessage(const Text&, const Text&, const std::function<void(bool)>&, bool) override {}
    void showYesNoQuestionDialog(const Text&, const Text&, const std::function<void(bool)>&, const Text&, const Text&,
                                 bool) override {}
    std::unique_ptr<Poker::cdm::CClientDataModel>& m_lent;
};

class AppCore : public tabletest::CRoomTest {
protected:
    // The values of "FavoriteSeat" the room received since the last look.
    std::vector<std::string> favouriteSeatOptions() {
        std::vector<std::string> values;
        cdmtest::eventually([&] {
            values.clear();
            const auto all = received();
            for (std::size_t i = seen; i < all.size(); ++i) {
                if (std::string(all[i]->getType().getName().c_str()) != "CustomOptionsQuery") continue;
                for (const auto& o : Poker::cdm::recordListField<Poker::CPlayerOptionInfo>(*all[i], "optionsList"))
                    if (std::string(o.key.c_str()) == "FavoriteSeat") values.push_back(o.value.c_str());
            }
            return !values.empty();
        });
        return values;
    }
};

TEST_F(AppCore, TheFavouriteSeatBecomesThePlayersOption) {
    Poker::cdm::CClientDataModel* shared = model.get();
    {
        CCore core(model);
        Poker::CTableInfo table = tableInfo(9111, 0, 9);
        table.tour = 5;
        CCommonWindow w(shared, pump.get(), table);
        std::vector<std::pair<std::uint32_t, std::uint32_t>> seats(9, {0, 0});
        seats[7] = {kPlayerId, 0};
        w.setState(stateWith(9111, seats, 7));
        w.favoriteSeatMenuItemClicked(3);
        EXPECT_EQ(3u, core.favoriteSeats().seatFor(9));
        EXPECT_EQ(std::vector<std::string>{"9:3"}, favouriteSeatOptions());
        seen = received().size();
        w.favoriteSeatMenuItemClicked(3);
        EXPECT_EQ(255u, core.favoriteSeats().seatFor(9)) << "chosen again: cleared";
        EXPECT_EQ(std::vector<std::string>{""}, favouriteSeatOptions());

        // The avatar of a seated player is hidden and shown in the core's options.
        w.setState(stateWith(9111, {{0, 0}, {777, 0}, {kPlayerId, 0}}, 2));
        w.hideAvatarMenuItemClicked(1);
        EXPECT_TRUE(core.isPlayerAvatarHidden(777));
        w.hideAvatarMenuItemClicked(1);
        EXPECT_FALSE(core.isPlayerAvatarHidden(777));

        // The play-time limit's close: the results-due notification.
        w.ITableDialogCommon::postPlayTimeLimitNotification(9111);
        EXPECT_TRUE(log->waitFor([](const Poker::cdm::CNotification& n) {
            return n.getKind() == 100 && n.getObjectId() == 9111;
        }));
    }
    EXPECT_EQ(shared, model.get()) << "the model is given back";
}

}  // namespace appcore
