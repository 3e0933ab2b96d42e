// What the table window does after each drawn game state: the no-funds
// threshold handed to the poker and rummy windows, the other windows told
// when the back button came or went; the animations an open insurance
// question holds back; the chat panel told of the dealer-chat option.

#include <gtest/gtest.h>

#include <algorithm>

#include "cdm/ClientDataModel.h"
#include "cdm/CurrenciesStore.h"
#include "cdm/Notification.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "common/config/PokerConfiguration.h"
#include "common/records/OfferRecords.h"
#include "forms/table/TableDialogOffers.h"
#include "gui/ui/dialogs/pokerdialogimpl.h"

namespace {

using Poker::forms::ITableDialogCommon;
using tvl::base::CStringUtf8;

constexpr std::uint32_t kDrawnTable = 2795;
constexpr std::int32_t kMoneyType = 'R';

class CDrawnWindow : public wintest::CWidgetWindow {
public:
    using wintest::CWidgetWindow::CWidgetWindow;
    void checkNoFunds(std::int64_t threshold) override { thresholds.push_back(threshold); }
    std::vector<std::int64_t> thresholds;
};

// The kinds of the notifications waiting in the model's queue, taken out.
std::vector<std::pair<std::uint32_t, std::uint32_t>> drainQueue(Poker::cdm::CClientDataModel& model) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> kinds;
    while (model.notificationQueue().size() != 0)
        if (auto n = model.notificationQueue().pop()) kinds.emplace_back(n->getKind(), n->getObjectId());
    return kinds;
}

class CommonWindowDrawnState : public ::testing::Test {
protected:
    void TearDown() override {
        Poker::common::CPokerConfiguration::instance()->setProperty("useCurrencyPrecisionsForNoFundsThreshold",
                                                                  false);
    }
    dlgtest::CModel m_model;
};

TEST_F(CommonWindowDrawnState, TheNoFundsThresholdFollowsTheTableAndItsMoney) {
    Poker::CCurrencyInfo currency;
    currency.id = 31;
    currency.mt = kMoneyType;
    currency.prec = 4;
    currency.precShow = 2;
    currency.flags |= Poker::CCurrencyInfo::FLAG_ACTIVE;
    m_model.model->currencies().addOrUpdateCurrency(currency);
    wintest::useCheckoutSkins(kDrawnTable);
    constexpr std::uint32_t kFixedRake = Poker::CTableInfoPermanent::FLAG_FIXED_RAKE_PER_HAND;
    const struct {
        const char* what;
        bool precisions;
        std::uint32_t flags;
        std::uint32_t tournament;
        std::int32_t gameType;
        long long rake;
        char rakeUse;
        std::int64_t expected;
    } cases[] = {
        {"a plain cash table", false, 0, 0, 72, 0, '_', 0},
        {"the money's hidden digits", true, 0, 0, 72, 0, '_', 99},
        {"a tournament table counts chips", true, 0, 77, 72, 0, '_', 0},
        {"a fast table counts chips", true, 0x100, 0, 72, 0, '_', 0},
        {"Chinese poker counts points", true, 0, 0, 70, 0, '_', 0},
        {"a fixed rake per hand", false, kFixedRake, 0, 72, 50, 'E', 51},
        {"a fixed rake left unset", false, kFixedRake, 0, 72, 50, '_', 0},
        {"a fixed rake of nothing", false, kFixedRake, 0, 72, 0, 'E', 0},
        {"a fixed rake without its flag", false, 0, 0, 72, 50, 'E', 0},
        {"a fixed rake below the hidden digits", true, kFixedRake, 0, 72, 50, 'E', 99},
        {"a fixed rake above them", true, kFixedRake, 0, 72, 500, 'E', 501},
    };
    for (const auto& c : cases) {
        Poker::common::CPokerConfiguration::instance()->setProperty("useCurrencyPrecisionsForNoFundsThreshold",
                                                                  c.precisions);
        Poker::CTableInfo info = wintest::table(kDrawnTable, c.gameType, c.tournament);
        info.MT = kMoneyType;
        info.tableFlags = c.flags;
        info.fixedRakePerHandValue = c.rake;
        info.useFixedRakePerHand = c.rakeUse;
        CDrawnWindow window(m_model, info);
        window.initTable(info, 0, false);
        window.onDrawingGameStateChanged(false);
        ASSERT_FALSE(window.thresholds.empty()) << c.what;
        EXPECT_EQ(window.thresholds.back(), c.expected) << c.what;
    }
    drainQueue(*m_model.model);
}

TEST_F(CommonWindowDrawnState, TheOtherWindowsHearWhenTheBackButtonComesOrGoes) {
    wintest::useCheckoutSkins(kDrawnTable);
    const Poker::CTableInfo info = wintest::table(kDrawnTable);
    const auto opened = wintest::openWindow<CDrawnWindow>(m_model, info);
    CDrawnWindow& window = *opened;
    ASSERT_TRUE(window.isWindow());
    Poker::scl::IWindow* back = Poker::scl::WIN(window.m_btnBack.get());
    if (!back->isWindow()) GTEST_SKIP() << "the base skin has no back button";
    drainQueue(*m_model.model);
    const std::pair<std::uint32_t, std::uint32_t> told(ITableDialogCommon::kBackButtonChangedNotification,
                                                       kDrawnTable);

    // The player is not away: a back button left showing goes, and the
    // change is told.
    back->show(true);
    window.onDrawingGameStateChanged(false);
    EXPECT_TRUE(back->isHidden());
    auto kinds = drainQueue(*m_model.model);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), told), 1);
    // Nothing changed: nothing told.
    window.onDrawingGameStateChanged(false);
    kinds = drainQueue(*m_model.model);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), told), 0);
}

class CInsurancePanel : public Poker::gui::CWidgetPokerPanel, public Poker::forms::IInsuranceMiniPanel {
public:
    CInsurancePanel(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPump* pump)
        : CWidgetPokerPanel(model, pump, nullptr, false),
          IInsuranceMiniPanel(nullptr, nullptr, Poker::CInsuranceOffer(), true) {}
    CStringUtf8 getFormNodeName() const override { return "/insurance_mini_panel"; }

protected:
    Poker::gui::IPokerPanel& panelItself() override { return *this; }
    Poker::gui::IPokerDialog& panelDialog() override { return *this; }
};

TEST_F(CommonWindowDrawnState, AnOpenInsuranceQuestionHoldsTheAnimationsOfAnInsuranceTable) {
    wintest::useCheckoutSkins(kDrawnTable);
    CInsurancePanel insurance(m_model.model.get(), m_model.pump.get());
    Poker::CAnimationEvent event;
    for (const bool insuranceTable : {false, true}) {
        Poker::CTableInfo info = wintest::table(kDrawnTable);
        info.tableFlags = insuranceTable ? ITableDialogCommon::kTableFlagInsurance : 0;
        const auto opened = wintest::openWindow<CDrawnWindow>(m_model, info);
        CDrawnWindow& window = *opened;
        ASSERT_TRUE(window.isWindow());
        window.Poker::gui::CGameOptionsHolder::setAnimation(true);
        EXPECT_TRUE(window.isEventAnimated(event));
        window.m_childPanelList.push_back({ITableDialogCommon::EChildPanel::other, &insurance});
        EXPECT_EQ(window.isEventAnimated(event), !insuranceTable) << insuranceTable;
        window.m_childPanelList.clear();
        // The player's own choice still counts.
        window.Poker::gui::CGameOptionsHolder::setAnimation(false);
        EXPECT_EQ(window.isEventAnimated(event), false);
    }
}

// A chat panel that hears the dealer-chat option.
template <class Kind>
class CChatPanel : public Poker::gui::CWidgetPokerPanel, public Kind, public Poker::forms::ITableChatOptionsSink {
public:
    CChatPanel(Poker::cdm::CClientDataModel* model, Poker::cc::CNotificationPump* pump)
        : CWidgetPokerPanel(model, pump, nullptr, false) {}
    CStringUtf8 getFormNodeName() const override { return "/panel"; }
    void setDisableDealerChatMessages(bool disabled) override { told.push_back(disabled); }
    std::vector<bool> told;
};

class CSelectorChatPanel : public CChatPanel<Poker::forms::ITableChatSelectorPanel> {
public:
    using CChatPanel::CChatPanel;
    int pushedChatTab() const override { return ITableDialogCommon::kChatTabTable; }
};

TEST_F(CommonWindowDrawnState, TheChatPanelOfTheWindowsKindHearsTheDealerChatOption) {
    wintest::useCheckoutSkins(kDrawnTable);
    const Poker::CTableInfo info = wintest::table(kDrawnTable);
    CChatPanel<Poker::forms::ITableChatPanel> plain(m_model.model.get(), m_model.pump.get());
    CSelectorChatPanel selector(m_model.model.get(), m_model.pump.get());
    for (const bool usesSelector : {false, true}) {
        CDrawnWindow window(m_model, info);
        window.initTable(info, 0, false);
        window.m_hasTableChatSelector = usesSelector;
        window.m_floatingPanels = {&plain, &selector};
        plain.told.clear();
        selector.told.clear();
        window.setDisableDealerChatMessages(true);
        window.setDisableDealerChatMessages(false);
        const std::vector<bool> both{true, false};
        EXPECT_EQ(plain.told, usesSelector ? std::vector<bool>{} : both) << usesSelector;
        EXPECT_EQ(selector.told, usesSelector ? both : std::vector<bool>{}) << usesSelector;
        window.m_floatingPanels.clear();
    }
}

}  // namespace
