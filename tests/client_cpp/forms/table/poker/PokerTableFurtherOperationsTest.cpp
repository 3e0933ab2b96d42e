// Operations of the poker window over the table base's: the note of a table
// that offers insurance among the table's texts, and no animated event while
// an insurance panel waits for the player's answer.

#include <gtest/gtest.h>

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <memory>
#include <string>
#include <vector>

#include "PokerWindowSupport.h"
#include "cdm/MessageFields.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "clientcore/WebEngage.h"
#include "clientcore/app/CoreAppManager.h"
#include "common/config/PokerConfiguration.h"
#include "common/game/ClientGameState.h"
#include "common/protocol/Message.h"
#include "forms/table/TableDialogImpl.h"
#include "forms/table/TableDialogOffers.h"
#include "gui/table/scene/TableGraphicsData.h"
#include "gui/ui/iactionbutton.h"

namespace pokertablefurthertest {

using tvl::base::CStringUtf8;

// A real-money table.
Poker::CTableInfo tableOf(std::uint32_t id, std::uint32_t flags) {
    Poker::CTableInfo info = pokerwindowtest::pokerTable(id);
    info.MT = 'R';
    info.tableFlags = flags;
    return info;
}

std::string insuranceNote(Poker::forms::CWidgetTableDialog& window) {
    auto* graphics = dynamic_cast<Poker::gui::CTableGraphicsData*>(window.tableGraphics());
    if (graphics == nullptr) return "(no graphics)";
    CStringUtf8 text;
    graphics->m_tableInsuranceText.getText(text);
    return text.c_str();
}

class PokerTableFurtherOperations : public pokerwindowtest::CPokerWindowTest {
protected:
    // The shown window.
    std::unique_ptr<Poker::forms::CWidgetTableDialog> open(std::uint32_t id, std::uint32_t flags) {
        auto window = CPokerWindowTest::open(tableOf(id, flags));
        window->show(true);
        return window;
    }
};

TEST_F(PokerTableFurtherOperations, OnlyATableThatOffersInsuranceShowsTheInsuranceNote) {
    auto insurance = open(9801, 0x4000);
    ASSERT_TRUE(insurance->isWindow());
    EXPECT_EQ("Insurance offered", insuranceNote(*insurance));
    insurance->destroy();
    auto plain = open(9802, 0);
    ASSERT_TRUE(plain->isWindow());
    EXPECT_EQ("", insuranceNote(*plain));
    plain->destroy();
}

TEST_F(PokerTableFurtherOperations, NoEventIsAnimatedWhileAnInsurancePanelIsOpen) {
    Poker::CAnimationEvent pot;
    pot.type = Poker::CAnimationEvent::AT_POT_TO_PLAYER;
    struct Case {
        const char* label;
        std::uint32_t id;
        std::uint32_t flags;
        bool animatedWithPanel;
    };
    const Case cases[] = {
        {"insurance table", 9811, 0x4000, false},
        {"a table without insurance keeps animating", 9812, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto window = open(c.id, c.flags);
        ASSERT_TRUE(window->isWindow());
        window->dataHelper()->setDrawingState(pokerwindowtest::allInOnTheTurn(0, 4245, false));
        window->setAnimation(true);
        ASSERT_TRUE(window->isEventAnimated(pot)) << "animated without a panel";
        // A panel of the insurance kind, as the offer opens it.
        window->showInsurancePanel(Poker::cdm::recordField<Poker::CInsuranceOffer>(
                                       *pokerwindowtest::insuranceOfferNotice(c.id)->getMessage(), "offer"),
                                   false, Poker::forms::CInsuranceDecision());
        ASSERT_NE(nullptr, window->openInsurancePanel());
        EXPECT_EQ(c.animatedWithPanel, window->isEventAnimated(pot));
        Poker::gui::IPokerPanel* panel = dynamic_cast<Poker::gui::IPokerPanel*>(window->openInsurancePanel());
        Poker::gui::destroyPanel(panel);
        EXPECT_EQ(nullptr, window->openInsurancePanel());
        EXPECT_TRUE(window->isEventAnimated(pot)) << "animated again once the panel went";
        window->destroy();
    }
}

// An application manager whose marketing reporter only queues its events.
struct CHost : Poker::cc::IWebEngageHost {
    std::uint32_t getLoggedInPlayerId() override { return 321; }
    CStringUtf8 getAccountPhone() override { return CStringUtf8(); }
    CStringUtf8 getAccountEmail() override { return CStringUtf8(); }
    CStringUtf8 getAccountNickname() override { return CStringUtf8(); }
    CStringUtf8 getDeviceString() override { return "test-device"; }
};

struct CReportingCore : Poker::cc::CCoreAppManager {
    using Text = CStringUtf8;
    void showInfoAlertMessage(const Text&, const Text&, const std::function<void(bool)>&, bool) override {}
    void showWarningAlertMessage(const Text&, const Text&, const std::function<void(bool)>&, bool) override {}
    void showErrorAlertMessage(const Text&, const Text&, const std::function<void(bool)>&, bool) override {}
    void showYesNoQuestionDialog(const Text&, const Text&, const std::function<void(bool)>&, const Text&, const Text&,
                                 bool) override {}
    void use(Poker::cdm::CClientDataModel* model, CHost* host) {
        m_dataModel.reset(model);
        m_marketing.reset(new Poker::cc::CWebEngage(host, nullptr, "https://127.0.0.1:9/events", "key"));
    }
    std::vector<std::string> events() const {
        std::vector<std::string> names;
        for (const CStringUtf8& json : m_marketing->queuedEvents())
            names.push_back(QJsonDocument::fromJson(json.c_str()).object().value("eventName").toString().toStdString());
        return names;
    }
};

// A click on an action button reports its move, for the four moves that
// have a usage event.
TEST_F(PokerTableFurtherOperations, AnActionButtonsClickReportsItsMove) {
    auto window = open(9821, 0);
    ASSERT_TRUE(window->isWindow());
    ASSERT_FALSE(window->m_actionButtons.empty());
    Poker::common::CPokerConfiguration::instance()->setProperty("useWebengage", true);
    CHost host;
    CReportingCore core;
    auto* model = new Poker::cdm::CClientDataModel(CStringUtf8(), CStringUtf8(), false);
    model->playerData().setPlayerId(321);
    model->credentials().markLoggedIn();
    core.use(model, &host);
    Poker::cc::g_appManager = &core;
    struct Case {
        Poker::PlayerAction action;
        const char* event;  // null: none
    };
    const Case cases[] = {{1, "Fold"}, {2, "Check"}, {3, "Call"}, {28, "All-in"}, {8, nullptr}, {9, nullptr}};
    Poker::gui::IActionButton& button = *window->m_actionButtons.front();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        const std::size_t before = core.events().size();
        button.addAction(c.action);
        ASSERT_TRUE(button.setAction(c.action));
        window->buttonClicked(dynamic_cast<Poker::scl::IButton*>(&button));
        const std::vector<std::string> events = core.events();
        if (c.event == nullptr) {
            EXPECT_EQ(before, events.size());
        } else {
            ASSERT_EQ(before + 1, events.size());
            EXPECT_EQ(c.event, events.back());
        }
    }
    Poker::cc::g_appManager = nullptr;
    Poker::common::CPokerConfiguration::instance()->setProperty("useWebengage", false);
    window->destroy();
}

}  // namespace pokertablefurthertest
