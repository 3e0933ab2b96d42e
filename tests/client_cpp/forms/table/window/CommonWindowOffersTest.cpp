// The control pass of a tournament table: the three rebuy and add-on buttons
// offer what the tournament and the player's entry allow, captioned and
// tagged for their click, in place of the back buttons.

#include <gtest/gtest.h>

#include "cdm/ClientDataModel.h"
#include "cdm/stores/TournamentsStore.h"
#include "client_cpp/common/config/ConfigTestUtil.h"
#include "client_cpp/forms/table/TableCommonSupport.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "common/config/StringBundle.h"

namespace {

using Poker::forms::ITableDialogCommon;
using tvl::base::CStringUtf8;

constexpr std::uint32_t kOffersTable = 2850;
constexpr std::uint32_t kOffersTournament = 944;

class COffersWindow : public wintest::CWidgetWindow {
public:
    using wintest::CWidgetWindow::CWidgetWindow;
    bool isRebuyAvailableNow() override { return rebuy; }
    bool canAddonNow() override { return addon; }
    bool rebuy = false;
    bool addon = false;
};

class CommonWindowOffers : public ::testing::Test {
protected:
    void SetUp() override {
        configtest::builtInTexts();
        Poker::CStringsBundle::instance().loadFromFile(
            CStringUtf8((QString(TVL_SOURCE_DIR) + "/tools/testroom/http/content/strings.txt").toUtf8().constData()));
        wintest::useCheckoutSkins(kOffersTable);
        const Poker::CTableInfo info = wintest::table(kOffersTable, 72, kOffersTournament);
        m_window = wintest::openWindow<COffersWindow>(m_model, info);
        ASSERT_TRUE(m_window->isWindow());
    }
    void TearDown() override {
        m_window.reset();
        Poker::CStringsBundle::instance().withBundle([](Poker::CStringBundle& bundle) { bundle.clear(); });
    }
    // "-" for a hidden button, else its tag.
    std::vector<std::string> offers() {
        ITableDialogCommon& common = *m_window;
        std::vector<std::string> out;
        for (auto* button : {common.m_btnRebuyAddon1.get(), common.m_btnRebuyAddon2.get(),
                             common.m_btnRebuyAddon3.get()}) {
            Poker::scl::IWindow* window = Poker::scl::WIN(button);
            out.push_back(window->isHidden() ? "-" : window->getCtrlTag().c_str());
        }
        return out;
    }

    dlgtest::CModel m_model;
    std::unique_ptr<COffersWindow> m_window;
};

TEST_F(CommonWindowOffers, TheButtonsOfferWhatTheTournamentAndTheEntryAllow) {
    using Offers = std::vector<std::string>;
    const struct {
        const char* what;
        bool rebuy, addon;
        std::int32_t state;
        std::uint32_t flags, numRebuyAllowed;
        bool awaiting, addonPeriod, rebuyAllowed;
        std::uint32_t rebuysLeft;
        Offers expected;
    } cases[] = {
        {"a rebuy while the tournament starts", true, false, 'S', 0, 0, false, false, true, 0, {"-", "-", "rebuy"}},
        {"busted with double rebuys, no limit", true, false, 'R', 0x2000, 0, true, false, true, 1,
         {"leave", "rebuy", "rebuy2x"}},
        {"busted with one rebuy left", true, false, 'R', 0x2000, 5, true, false, true, 1, {"-", "leave", "rebuy"}},
        {"the add-on period with double rebuys", true, true, 'R', 0x2000, 0, false, true, true, 3,
         {"rebuy", "rebuy2x", "addon"}},
        {"the add-on period with a rebuy", true, true, 'R', 0, 0, false, true, true, 3, {"-", "rebuy", "addon"}},
        {"the add-on period without rebuys", false, true, 'R', 0, 0, false, true, false, 0, {"-", "-", "addon"}},
        {"nothing to offer", true, false, 'R', 0, 0, false, false, true, 0, {"-", "-", "-"}},
    };
    for (const auto& c : cases) {
        m_window->rebuy = c.rebuy;
        m_window->addon = c.addon;
        Poker::CTournamentInfoEx tournament;
        tournament.id = kOffersTournament;
        tournament.state = c.state;
        tournament.flags = c.flags;
        tournament.numRebuyAllowed = c.numRebuyAllowed;
        m_model.model->tournaments().updateTournamentInfoEx(tournament);
        Poker::cdm::CPlayerInTournamentStatus status;
        status.awaitingPlayerRebuyAddonDecision = c.awaiting;
        status.isAddonPeriodActive = c.addonPeriod;
        status.rebuyAllowedPersonal = c.rebuyAllowed;
        status.numberOfRebuyAllowed = c.rebuysLeft;
        m_model.model->tournaments().setPlayerInTournamentStatus(kOffersTournament, 0, status);
        m_window->forceEnableControls();
        EXPECT_EQ(offers(), c.expected) << c.what;
    }
    // The captions name the fee of what they offer.
    EXPECT_TRUE(Poker::scl::WIN(static_cast<ITableDialogCommon&>(*m_window).m_btnRebuyAddon1.get())
                    ->getText()
                    .startsWith(CStringUtf8("Rebuy")));
}

TEST_F(CommonWindowOffers, TheOffersGiveWayToAShownBackButton) {
    ITableDialogCommon& common = *m_window;
    m_window->rebuy = true;
    Poker::CTournamentInfoEx tournament;
    tournament.id = kOffersTournament;
    tournament.state = 'S';
    m_model.model->tournaments().updateTournamentInfoEx(tournament);
    Poker::scl::WIN(common.m_btnBack.get())->show(true);
    m_window->forceEnableControls();
    EXPECT_EQ(offers(), (std::vector<std::string>{"-", "-", "-"}));
    Poker::scl::WIN(common.m_btnBack.get())->show(false);
    m_window->forceEnableControls();
    EXPECT_EQ(offers(), (std::vector<std::string>{"-", "-", "rebuy"}));
}

}  // namespace
