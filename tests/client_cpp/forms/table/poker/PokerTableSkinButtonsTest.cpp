// The common part's return-points and rabbit-hunting buttons and the
// bank-up display as the poker table window binds them from a table skin
// that has them (a copy of the shipped skins with the nodes added): the
// return-points button shows
// for a seat that may take points back and follows the control refresh at
// most every half second, the rabbit-hunting caption carries the table's
// price where the table sells the hunt, and a reload without the nodes
// takes the buttons away.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>
#include <string>

#include "PokerWindowSupport.h"
#include "cdm/ClientDataModel.h"
#include "client_cpp/common/config/ConfigTestUtil.h"
#include "client_cpp/gui/DialogTestSupport.h"
#include "clientcore/store/ClubPurchasingService.h"
#include "common/game/ClientGameState.h"
#include "common/game/Money.h"
#include "forms/table/TableDialogImpl.h"
#include "scl/ui/iwindow.h"
#include "scl/ui/scltimer.h"

namespace pokertableskinbuttonstest {

using Poker::forms::ITableDialog;
using tvl::base::CStringUtf8;
using CWindow = Poker::forms::CWidgetTableDialog;
using EControl = ITableDialog::EControl;

constexpr std::uint32_t kReturnPointsTable = 0x400;
constexpr std::uint32_t kRabbitHuntingTable = 0x20000;

// The two buttons and the bank-up display put into the table node.
void addButtons(QByteArray& xml) {
    const int table = xml.indexOf("<table resize=");
    const int opened = xml.indexOf('>', table) + 1;
    const QByteArray button = "<%1 useText=\"true\"><pos x=\"%2\" y=\"8\" w=\"90\" h=\"24\"/><img "
                              "src=\"controls/button.svg\"/><font face=\"Arial\" size=\"9\" color=\"#FFFFFF\"/></%1>";
    const QByteArray label = "<%1><pos x=\"%2\" y=\"40\" w=\"60\" h=\"16\"/><font face=\"Arial\" size=\"9\" "
                             "color=\"#FFFFFF\"/></%1>";
    xml.insert(opened, QString::fromLatin1(button).arg("btn-return-points").arg(300).toUtf8() +
                           QString::fromLatin1(button).arg("btn-rabbit-hunting").arg(400).toUtf8() +
                           QString::fromLatin1(label).arg("bank_up_background").arg(300).toUtf8() +
                           QString::fromLatin1(label).arg("st_bank_up_multiplier").arg(370).toUtf8() +
                           QString::fromLatin1(label).arg("st_bank_up_jackpot").arg(440).toUtf8());
}

// The client at seat 0 of a running hand.
std::shared_ptr<Poker::CClientGameState> seatedState(std::uint32_t seatFlags) {
    auto state = std::make_shared<Poker::CClientGameState>(6);
    state->gameId = 90;
    state->tableState = 1;
    state->clientIdx = 0;
    state->activeIdx = 1;
    for (std::size_t i = 0; i < 3; ++i) {
        state->seats[i].playerId = 900 + static_cast<std::uint32_t>(i);
        state->seats[i].status = Poker::SEAT_DEALT;
        state->seats[i].stack = 1000;
    }
    state->seats[0].status |= seatFlags;
    return state;
}

void fastPurchasing(Poker::cdm::CClientDataModel& model, bool on) {
    static std::int64_t version = 0;
    const configtest::Doc doc(std::string("<config><custom-options/><rate-table/>") +
                              "<property-bool name=\"UseRabbitHuntingFastPurchasing\" value=\"" +
                              (on ? "true" : "false") + "\"/></config>");
    model.miniConfig().configure(doc.root, ++version);
}

class PokerTableSkinButtons : public pokerwindowtest::CPokerWindowTest {
protected:
    // One copy of the shipped skins with the buttons for the suite.
    static void SetUpTestSuite() { skins = new pokerwindowtest::CSkinsCopy(addButtons); }
    static void TearDownTestSuite() {
        delete skins;
        skins = nullptr;
    }
    // The copy is the content folder: skins are taken only from inside it.
    void SetUp() override {
        CPokerWindowTest::SetUp();
        skins->use();
    }
    void TearDown() override { pokerwindowtest::useCheckoutContent(); }

    // The window of the client seated in a running hand.
    std::unique_ptr<CWindow> open(std::uint32_t id, std::uint32_t flags) {
        Poker::CTableInfo info = pokerwindowtest::pokerTable(id);
        info.tableFlags = flags;
        std::unique_ptr<CWindow> window = CPokerWindowTest::open<CWindow>(info, true, skins->skinsRoot());
        window->dataHelper()->setDrawingState(seatedState(0));
        return window;
    }

    static Poker::scl::IWindow* button(CWindow& window, EControl control) {
        Poker::scl::IWindow* found = window.controlWindow(control);
        return found != nullptr && found->isWindow() ? found : nullptr;
    }

    static pokerwindowtest::CSkinsCopy* skins;
};

pokerwindowtest::CSkinsCopy* PokerTableSkinButtons::skins = nullptr;

// The button shows for a seat without bit 7 at a table that gives points
// back; a refresh inside half a second changes nothing unless forced.
TEST_F(PokerTableSkinButtons, TheReturnPointsButtonFollowsTheSeatAtMostEveryHalfSecond) {
    std::unique_ptr<CWindow> window = open(9901, kReturnPointsTable);
    Poker::scl::IWindow* points = button(*window, EControl::ReturnPoints);
    ASSERT_NE(nullptr, points) << "bound from the skin";
    EXPECT_EQ(std::string(window->getText(CStringUtf8("dlg.table.btn-return-points")).c_str()),
              points->getText().c_str());
    window->forceEnableControls();
    EXPECT_FALSE(points->isHidden());

    window->dataHelper()->setDrawingState(seatedState(0x80));
    window->EnableControls();
    EXPECT_FALSE(points->isHidden()) << "a second refresh at once does nothing";
    window->forceEnableControls();
    EXPECT_TRUE(points->isHidden()) << "the seat's bit 7";

    window->dataHelper()->setDrawingState(seatedState(0));
    window->dataHelper()->m_tableInfo.tableFlags = 0;
    window->forceEnableControls();
    EXPECT_TRUE(points->isHidden()) << "the table gives no points back";
    window->destroy();
}

// The caption: the plain one unless the table sells the hunt at a price,
// the store's product price with fast purchasing (0 when it is no number),
// else the table's own price.
TEST_F(PokerTableSkinButtons, TheRabbitHuntingCaptionCarriesThePrice) {
    std::unique_ptr<CWindow> window = open(9911, 0);
    ASSERT_NE(nullptr, button(*window, EControl::RabbitHunting)) << "bound from the skin";
    const CStringUtf8 plain = window->getText(CStringUtf8("dlg.table.btn-rabbit-hunting"));
    const auto priced = [&window](std::int64_t price) {
        return std::string(tvl::base::formatArg(window->getText(CStringUtf8("dlg.table.btn-rabbit-hunting-with-price")),
                                                Poker::formatMoney(price, 'T', true, true, false,
                                                                   Poker::MONEY_TYPE_NONE))
                               .c_str());
    };
    struct Case {
        const char* label;
        std::uint32_t flags;
        long long tablePrice;
        bool fast;
        const char* productPrice;  // null: no product
        std::string caption;
    };
    const Case cases[] = {
        {"not sold at the table", 0, 250, false, nullptr, plain.c_str()},
        {"the table's price", kRabbitHuntingTable, 250, false, nullptr, priced(250)},
        {"no price at the table", kRabbitHuntingTable, 0, false, nullptr, plain.c_str()},
        {"fast purchasing without a product", kRabbitHuntingTable, 250, true, nullptr, priced(250)},
        {"the product's price", kRabbitHuntingTable, 250, true, "120", priced(120)},
        {"a product price that is no number", kRabbitHuntingTable, 250, true, "abc", priced(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        window->dataHelper()->m_tableInfo.tableFlags = c.flags;
        window->dataHelper()->m_tableInfo.rabbitHuntingPrice = c.tablePrice;
        fastPurchasing(*m.model, c.fast);
        if (c.productPrice != nullptr) {
            auto product = std::make_shared<Poker::cc::CClubPurchasingProduct>();
            product->m_price = CStringUtf8(c.productPrice);
            window->setRabbitHuntingProduct(product);
        }
        window->afterLoadSkin();
        Poker::scl::IWindow* hunt = button(*window, EControl::RabbitHunting);
        ASSERT_NE(nullptr, hunt);
        EXPECT_EQ(c.caption, hunt->getText().c_str());
    }
    window->destroy();
}

// A reload from a skin without the nodes takes the buttons of the earlier
// load away.
TEST_F(PokerTableSkinButtons, AReloadWithoutTheNodesTakesTheButtonsAway) {
    std::unique_ptr<CWindow> window = open(9921, kReturnPointsTable);
    ASSERT_NE(nullptr, button(*window, EControl::ReturnPoints));
    ASSERT_NE(nullptr, button(*window, EControl::RabbitHunting));
    // The shipped skins, without the two nodes.
    pokerwindowtest::useCheckoutContent();
    pokerwindowtest::applyPokerTableSkins(9921);
    window->ReinitDialog(false);
    EXPECT_EQ(nullptr, button(*window, EControl::ReturnPoints));
    EXPECT_EQ(nullptr, button(*window, EControl::RabbitHunting));
    window->destroy();
}

// The end of the bank-up display hides its pictures and stops its timer.
TEST_F(PokerTableSkinButtons, TheBankUpDisplayEnds) {
    std::unique_ptr<CWindow> window = open(9931, 0);
    const EControl parts[] = {EControl::BankUpBackground, EControl::BankUpMultiplier, EControl::BankUpJackpot};
    for (EControl part : parts) {
        Poker::scl::IWindow* shown = button(*window, part);
        ASSERT_NE(nullptr, shown) << "bound from the skin";
        shown->show(true);
    }
    window->startCommonTimer(ITableDialog::kBankUpDisplayTimer, 60000, false);
    window->hideBankUpDisplay();
    for (EControl part : parts) EXPECT_TRUE(button(*window, part)->isHidden());
    Poker::scl::CTimersHolder* timers = window->commonTimers();
    ASSERT_NE(nullptr, timers);
    const Poker::scl::CTimer* timer = timers->getTimer(ITableDialog::kBankUpDisplayTimer);
    EXPECT_TRUE(timer == nullptr || !timer->isActive());
    window->destroy();
}

}  // namespace pokertableskinbuttonstest
