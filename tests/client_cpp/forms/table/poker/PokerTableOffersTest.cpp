// The poker table window's insurance and run-it-twice offers, as the server
// sends them to the window: the panel each offer opens, a newer offer in an
// open panel, and the answers given for offers the skin cannot show.

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>
#include <QtGui/QImage>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "PokerWindowSupport.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "client_cpp/forms/table/window/CommonWindowConfigured.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "common/game/ClientGameState.h"
#include "common/protocol/Message.h"
#include "forms/table/TableDialogImpl.h"
#include "forms/table/TableDialogOffers.h"
#include "scl/ui/iwindow.h"

namespace offers {

using Poker::CClientGameState;
using Poker::forms::ITableDialog;

// The checkout's skins, with the panels named taken out of the table skin.
std::function<void(QByteArray&)> without(const std::vector<std::string>& nodes) {
    return [nodes](QByteArray& res) {
        QString xml = QString::fromUtf8(res);
        for (const std::string& node : nodes) {
            const QString name = QString::fromStdString(node);
            xml.remove(QRegularExpression("  <" + name + ">.*</" + name + ">\\n",
                                          QRegularExpression::DotMatchesEverythingOption |
                                              QRegularExpression::InvertedGreedinessOption));
        }
        res = xml.toUtf8();
    };
}

std::unique_ptr<Poker::cdm::CNotification> runItTwiceOffer(std::uint32_t table, std::uint64_t seat) {
    Poker::CRunItTwiceOffer offer(seat, 1000, Poker::CCards{12, 25});
    offer.timeout = 20;
    auto message = cdmtest::make("RunItTwiceOffer");
    Poker::cdm::setField(*message, "tableId", static_cast<unsigned int>(table));
    Poker::cdm::setRecordField(*message, "offer", offer);
    auto n = std::make_unique<Poker::cdm::CNotification>(Poker::cdm::ntMessage, 0u);
    n->setMessage(message);
    return n;
}

bool panelShown(Poker::forms::IOfferPanel* offer) {
    auto* panel = dynamic_cast<Poker::gui::IPokerPanel*>(offer);
    return panel != nullptr && panel->hasWindow() && !panel->dialogWindow()->isHidden();
}

// A real-money table that offers insurance, in the middle of an all-in.
class PokerTableOffers : public pokerwindowtest::CPokerWindowTest {
protected:
    std::unique_ptr<Poker::forms::CWidgetTableDialog> open(std::uint32_t id, const QString& skins) {
        // A hand is played only with a model a server has configured (a
        // model never configured shows its tables empty).
        wintest::configureByServer(*m.model);
        auto window = CPokerWindowTest::open(pokerwindowtest::realMoneyTable(id, 0x4000), true, skins);
        window->show(true);
        window->dataHelper()->setDrawingState(pokerwindowtest::allInOnTheTurn());
        return window;
    }
};

TEST_F(PokerTableOffers, TheClientsOwnOfferOpensTheSmallPanelAndANewerOfferUpdatesIt) {
    auto window = open(9601, QString(TVL_SOURCE_DIR) + "/skins/");
    ASSERT_TRUE(window->isWindow());
    window->onNotification(pokerwindowtest::insuranceOfferNotice(9601, 0, 1000, 30).get());
    Poker::forms::IInsuranceMiniPanel* panel = window->openInsurancePanel();
    ASSERT_NE(nullptr, panel);
    EXPECT_FALSE(panel->isFull());
    EXPECT_TRUE(dlgtest::waitFor([&] { return panelShown(panel); }));
    EXPECT_EQ(30u, panel->secondsLeft());
    const std::string first = Poker::scl::WIN(panel->messageLabel())->getText().c_str();
    EXPECT_NE(std::string::npos, first.find("2 outs")) << first;
    for (auto id : {Poker::forms::IOfferPanel::kAcceptButtonId, Poker::forms::IOfferPanel::kDeclineButtonId,
                    Poker::forms::IOfferPanel::kMoreButtonId})
        EXPECT_TRUE(Poker::scl::WIN(panel->panelButton(id))->isWindow()) << id;
    const QImage picture = pokerwindowtest::pictureOf(dynamic_cast<Poker::gui::IPokerPanel*>(panel)->dialogWindow());
    std::set<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2) colours.insert(picture.pixel(x, y));
    EXPECT_GT(colours.size(), 8u) << "the panel's skin and texts are drawn";

    // The newer offer takes the place of the one shown, with its own time.
    window->onNotification(pokerwindowtest::insuranceOfferNotice(9601, 0, 2500, 45).get());
    EXPECT_EQ(panel, window->openInsurancePanel()) << "no second panel";
    EXPECT_EQ(2500, panel->offer().pot);
    EXPECT_EQ(45u, panel->secondsLeft());
    const std::string second = Poker::scl::WIN(panel->messageLabel())->getText().c_str();
    EXPECT_NE(first, second) << "the text shows the newer offer";
    std::size_t insurancePanels = 0;
    for (const auto& entry : window->m_childPanelList)
        if (dynamic_cast<Poker::forms::IInsuranceMiniPanel*>(entry.panel) != nullptr) ++insurancePanels;
    EXPECT_EQ(1u, insurancePanels);
    window->destroy();
}

TEST_F(PokerTableOffers, AnotherPlayersOfferOpensTheFullPanelThatOnlyCloses) {
    auto window = open(9602, QString(TVL_SOURCE_DIR) + "/skins/");
    ASSERT_TRUE(window->isWindow());
    window->onNotification(pokerwindowtest::insuranceOfferNotice(9602, 3, 1000, 30).get());
    Poker::forms::IInsuranceMiniPanel* panel = window->openInsurancePanel();
    ASSERT_NE(nullptr, panel);
    EXPECT_TRUE(panel->isFull());
    EXPECT_FALSE(panel->isOwnOffer());
    EXPECT_TRUE(Poker::scl::WIN(panel->panelButton(Poker::forms::IOfferPanel::kCloseButtonId))->isWindow());
    EXPECT_FALSE(Poker::scl::WIN(panel->panelButton(Poker::forms::IOfferPanel::kAcceptButtonId))->isWindow());
    // An offer for another table leaves the window alone.
    window->onNotification(runItTwiceOffer(9999, 0).get());
    EXPECT_EQ(nullptr, window->openRunItTwicePanel());
    window->onNotification(runItTwiceOffer(9602, 0).get());
    ASSERT_NE(nullptr, window->openRunItTwicePanel());
    EXPECT_TRUE(dlgtest::waitFor([&] { return panelShown(window->openRunItTwicePanel()); }));
    // A press beside an offer panel keeps it.
    EXPECT_TRUE(window->isInsuranceMiniPanel(dynamic_cast<Poker::gui::IPokerPanel*>(window->openRunItTwicePanel())));
    window->destroy();
}

// Without the panels in the skin an offer is still answered, but only an
// offer made to the client: another player's offer is not the client's to
// refuse.
TEST_F(PokerTableOffers, OffersThatCannotBeShownAreDeclinedOnlyForTheClient) {
    pokerwindowtest::CSkinsCopy skins(without({"insurance_full_panel", "insurance_mini_panel", "runittwice_panel"}));
    auto window = open(9603, skins.skinsRoot());
    ASSERT_TRUE(window->isWindow());
    struct CRequests : Poker::cc::INotificationPumpListener {
        void onPumpNotification(const Poker::cdm::CNotification* n) override {
            if (n->getKind() == Poker::cdm::ntBeginRequest) types.push_back(n->getIntParam());
        }
        std::vector<int> types;
    } requests;
    m.pump->addListener(&requests);
    const auto sentAfter = [&](const std::function<void()>& step) {
        requests.types.clear();
        step();
        for (int i = 0; i < 20; ++i) m.pass();
        return requests.types;
    };
    sentAfter([] {});  // what the window sent on opening
    EXPECT_EQ(std::vector<int>{}, sentAfter([&] { window->onNotification(pokerwindowtest::insuranceOfferNotice(9603, 3, 1000, 30).get()); }));
    EXPECT_EQ(std::vector<int>{}, sentAfter([&] { window->onNotification(runItTwiceOffer(9603, 3).get()); }));
    EXPECT_EQ(std::vector<int>{605}, sentAfter([&] { window->onNotification(pokerwindowtest::insuranceOfferNotice(9603, 0, 1000, 30).get()); }))
        << "the client's own insurance offer is declined";
    EXPECT_EQ(std::vector<int>{161}, sentAfter([&] { window->onNotification(runItTwiceOffer(9603, 0).get()); }))
        << "the client's own run-it-twice offer is refused";
    EXPECT_EQ(nullptr, window->openInsurancePanel());
    EXPECT_EQ(nullptr, window->openRunItTwicePanel());
    m.pump->removeListener(&requests);
    window->destroy();
}

}  // namespace offers

namespace offers {

// The status panel lists the opponents who bought insurance, and shows
// only while there is one to list.
TEST_F(PokerTableOffers, TheStatusPanelListsTheInsuredOpponentsDuringTheInsurancePause) {
    auto window = open(9604, QString(TVL_SOURCE_DIR) + "/skins/");
    ASSERT_TRUE(window->isWindow());
    Poker::forms::IInsuranceStatusPanel* status = window->insuranceStatusPanel();
    ASSERT_NE(nullptr, status) << "made by the skin load at a table that offers insurance";
    Poker::scl::IWindow* frame = status->panelItself().dialogWindow();
    struct Case {
        const char* label;
        std::uint32_t seat3Insurance;
        std::int32_t pause;
        bool shown;
        bool countdown;
    };
    const Case cases[] = {
        {"nobody insured", 0, 'I', false, false},
        {"an insured opponent in the insurance pause", 2, 'I', true, true},
        {"an insured opponent while the uninsured client plays on", 2, 'N', true, false},
        {"another pause", 2, 'T', false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto state = pokerwindowtest::allInOnTheTurn();
        state->seats[3].setInsuranceState(c.seat3Insurance);
        state->tablePauseType = c.pause;
        state->pausedSec = 12;
        window->dataHelper()->setDrawingState(state);
        window->updateInsuranceStatusPanel();
        EXPECT_EQ(c.shown, !frame->isHidden());
        EXPECT_EQ(c.countdown, status->isCountingDown());
        if (c.seat3Insurance != 0) EXPECT_EQ(1u, status->rowCount()) << "one row for the insured opponent";
    }
    window->destroy();
}

// The offer's time runs out a second at a time and the panel goes with
// it; the status panel's countdown of the insurance pause stops at none.
TEST_F(PokerTableOffers, CountdownsRunOutASecondAtATime) {
    auto window = open(9605, QString(TVL_SOURCE_DIR) + "/skins/");
    ASSERT_TRUE(window->isWindow());
    window->onNotification(pokerwindowtest::insuranceOfferNotice(9605, 0, 1000, 2).get());
    Poker::forms::IInsuranceMiniPanel* panel = window->openInsurancePanel();
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(2u, panel->secondsLeft());
    EXPECT_TRUE(dlgtest::waitFor([&] { return panel->secondsLeft() == 1; }, 3000)) << "a second off";
    EXPECT_TRUE(dlgtest::waitFor([&] { return window->openInsurancePanel() == nullptr; }, 5000))
        << "the panel goes when the time is up";

    Poker::forms::IInsuranceStatusPanel* status = window->insuranceStatusPanel();
    ASSERT_NE(nullptr, status);
    auto state = pokerwindowtest::allInOnTheTurn();
    state->seats[3].setInsuranceState(2);
    state->tablePauseType = 'I';
    state->pausedSec = 1;
    window->dataHelper()->setDrawingState(state);
    window->updateInsuranceStatusPanel();
    EXPECT_TRUE(status->isCountingDown());
    EXPECT_TRUE(dlgtest::waitFor([&] { return !status->isCountingDown(); }, 3000)) << "stopped at none left";
    EXPECT_FALSE(status->panelItself().dialogWindow()->isHidden()) << "the panel stays for the pause";
    window->destroy();
}

}  // namespace offers
