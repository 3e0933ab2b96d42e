// Operations of the poker window over the table base's: the note of a table
// that offers insurance among the table's texts, and no animated event while
// an insurance panel waits for the player's answer.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PokerWindowSkins.h"
#include "cdm/MessageFields.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/ValueTextConverter.h"
#include "common/game/ClientGameState.h"
#include "common/protocol/Message.h"
#include "forms/table/TableDialogImpl.h"
#include "forms/table/TableDialogOffers.h"
#include "gui/table/scene/TableGraphicsData.h"

namespace pokertablefurthertest {

using tvl::base::CStringUtf8;

Poker::CTableInfo tableOf(std::uint32_t id, std::uint32_t flags) {
    Poker::CTableInfo info;
    info.tableId = id;
    info.GT = 72;
    info.PType = 'U';
    info.MT = 'R';
    info.seats = 6;
    info.blindsSmall = 10;
    info.blindsBig = 20;
    info.tableFlags = flags;
    return info;
}

// All in on the turn: the client at seat 0 against seat 3.
std::shared_ptr<Poker::CClientGameState> allIn() {
    auto state = std::make_shared<Poker::CClientGameState>(6);
    state->tableState = 1;
    state->clientIdx = 0;
    for (std::size_t seat : {0u, 3u}) {
        state->seats[seat].playerId = 4242 + static_cast<std::uint32_t>(seat);
        state->seats[seat].stack = 0;
        state->seats[seat].status = Poker::SEAT_DEALT;
    }
    return state;
}

std::unique_ptr<Poker::cdm::CNotification> insuranceOffer(std::uint32_t table) {
    Poker::CInsuranceOffer offer(0, 0, 1000, Poker::CCards{12, 25}, 200, 0.5);
    offer.timeout = 30;
    offer.bet = 200;
    auto message = cdmtest::make("InsuranceOffer");
    Poker::cdm::setField(*message, "tableId", static_cast<unsigned int>(table));
    Poker::cdm::setRecordField(*message, "offer", offer);
    auto n = std::make_unique<Poker::cdm::CNotification>(Poker::cdm::ntMessage, 0u);
    n->setMessage(message);
    return n;
}

std::string insuranceNote(Poker::forms::CWidgetTableDialog& window) {
    auto* graphics = dynamic_cast<Poker::gui::CTableGraphicsData*>(window.tableGraphics());
    if (graphics == nullptr) return "(no graphics)";
    CStringUtf8 text;
    graphics->m_tableInsuranceText.getText(text);
    return text.c_str();
}

class PokerTableFurtherOperations : public ::testing::Test {
protected:
    void SetUp() override {
        dlgtest::app();
        Poker::initValueTextConverters();
        Poker::common::CPokerConfiguration::instance()->setProperty("tableSceneAnimationDurationFactor", 0.0);
        Poker::gui::skinEnvironment().contentFolder = [] {
            return CStringUtf8((QString(TVL_SOURCE_DIR) + "/").toUtf8().constData());
        };
    }

    std::unique_ptr<Poker::forms::CWidgetTableDialog> open(std::uint32_t id, std::uint32_t flags) {
        pokerwindowtest::applyPokerTableSkins(id);
        const Poker::CTableInfo table = tableOf(id, flags);
        auto window = std::make_unique<Poker::forms::CWidgetTableDialog>(m.model.get(), m.pump.get(), table, nullptr);
        window->initTable(table, 0, false);
        window->createTopLevelForm(nullptr);
        window->show(true);
        return window;
    }

    dlgtest::CModel m;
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
        window->dataHelper()->setDrawingState(allIn());
        window->setAnimation(true);
        ASSERT_TRUE(window->isEventAnimated(pot)) << "animated without a panel";
        // A panel of the insurance kind, as the offer opens it.
        window->showInsurancePanel(Poker::cdm::recordField<Poker::CInsuranceOffer>(
                                       *insuranceOffer(c.id)->getMessage(), "offer"),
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

}  // namespace pokertablefurthertest
