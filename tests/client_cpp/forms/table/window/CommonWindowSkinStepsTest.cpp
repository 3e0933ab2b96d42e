// Steps of the table window's skin load and of its game-state follow-up that
// reach the controls: the balance label written as soon as it is loaded,
// and the stand-up button kept in step with the client's seat.

#include <gtest/gtest.h>

#include "cdm/ClientDataModel.h"
#include "cdm/stores/PlayerDataStore.h"
#include "client_cpp/common/config/ConfigTestUtil.h"
#include "client_cpp/forms/table/TableCommonSupport.h"
#include "client_cpp/forms/table/window/CommonWindowConfigured.h"
#include "client_cpp/forms/table/window/CommonWindowSupport.h"
#include "common/config/StringBundle.h"
#include "utils/PokerFormatter.h"

namespace {

using Poker::forms::ITableDialogCommon;
using tvl::base::CStringUtf8;

constexpr std::uint32_t kStepsTable = 2840;
constexpr std::uint32_t kStepsPlayer = 93;

class CommonWindowSkinSteps : public ::testing::Test {
protected:
    void SetUp() override {
        configtest::builtInTexts();
        Poker::CStringsBundle::instance().loadFromFile(
            CStringUtf8((QString(TVL_SOURCE_DIR) + "/tools/testroom/http/content/strings.txt").toUtf8().constData()));
    }
    void TearDown() override {
        m_window.reset();
        Poker::CStringsBundle::instance().withBundle([](Poker::CStringBundle& bundle) { bundle.clear(); });
    }
    void open(const CStringUtf8& skin) {
        wintest::useCheckoutSkins(kStepsTable);
        Poker::gui::applySkinToTable(Poker::gui::CClientTableSkinsManager::instance(), kStepsTable, skin);
        Poker::CTableInfo info = wintest::table(kStepsTable);
        info.MT = 'R';
        m_window = wintest::openWindow<wintest::CWidgetWindow>(m_model, info);
        ASSERT_TRUE(m_window->isWindow());
    }

    dlgtest::CModel m_model;
    std::unique_ptr<wintest::CWidgetWindow> m_window;
};

TEST_F(CommonWindowSkinSteps, TheBalanceLabelShowsTheBalanceOnceLoaded) {
    wintest::CSkinCopy skin([](QString& res) {
        wintest::addNode(res, "<user-balance><pos x=\"20\" y=\"460\" w=\"200\" h=\"20\"/>"
                              "<font face=\"Arial\" size=\"9\" color=\"#FFFFFF\"/></user-balance>");
    });
    m_model.model->playerData().setBalance('R', 12345);
    open(skin.path());
    ITableDialogCommon& common = *m_window;
    Poker::scl::IWindow* label = Poker::scl::WIN(common.m_stUserBalance.get());
    ASSERT_TRUE(label->isWindow()) << "the copied skin's balance label was not loaded";
    const CStringUtf8 amount = Poker::PokerFormatter::formatMoney(12345, 'R', 1, 1, 0);
    EXPECT_STREQ(label->getText().c_str(), (std::string("Balance: ") + amount.c_str()).c_str());
}

class CLoggedInWindow : public wintest::CWidgetWindow {
public:
    using wintest::CWidgetWindow::CWidgetWindow;
    bool isLoggedIn() override { return true; }
};

TEST_F(CommonWindowSkinSteps, TheStandUpButtonFollowsTheClientsSeat) {
    wintest::useCheckoutSkins(kStepsTable);
    const Poker::CTableInfo info = wintest::table(kStepsTable);
    const auto opened = wintest::openWindow<CLoggedInWindow>(m_model, info);
    CLoggedInWindow& window = *opened;
    ASSERT_TRUE(window.isWindow());
    ITableDialogCommon& common = window;
    // A logged-in player's model has been configured by a server.
    wintest::configureByServer(*m_model.model);
    Poker::scl::IWindow* standUp = Poker::scl::WIN(common.m_btnStandUp.get());
    ASSERT_TRUE(standUp->isWindow());
    const auto seatAt = [&](std::uint64_t clientSeat) {
        window.gameDataHelper()->setDrawingState(std::make_shared<Poker::CClientGameState>(
            tabletest::stateWith(kStepsTable, {{kStepsPlayer, 0}, {6, 0}, {0, 0}}, clientSeat)));
        window.onDrawingGameStateChanged(false);
    };
    seatAt(0);
    EXPECT_FALSE(standUp->isHidden()) << "seated at a cash table";
    seatAt(255);
    EXPECT_TRUE(standUp->isHidden()) << "watching";
}

}  // namespace
