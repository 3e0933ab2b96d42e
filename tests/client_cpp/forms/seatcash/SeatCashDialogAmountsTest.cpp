// The amounts of the seat cash dialog from the model's stores, without a
// room: the range in force, the entries, the cash already at the table and
// the balance give the minimum and maximum, the enough-money and full-table
// texts and the state of OK; the no-limit presets name big blinds.

#include <gtest/gtest.h>

#include <QtCore/QString>

#include <memory>
#include <vector>

#include "client_cpp/forms/table/poker/PokerWindowSupport.h"
#include "common/datetime/DateTime.h"
#include "common/records/TablePlayerRecords.h"
#include "forms/table/SeatCashDialog.h"
#include "forms/table/TableDialogImpl.h"
#include "scl/ui/widgets/sclbutton.h"
#include "scl/ui/widgets/sclstatic.h"
#include "scl/ui/widgets/scltrackbar.h"

namespace seatcashamountstest {

using Poker::forms::CSeatCashDialog;
using Poker::forms::CTableBuyInRange;
using tvl::base::CStringUtf8;

constexpr std::uint32_t kPlayer = 77;
constexpr std::uint32_t kTable = 9901;

class SeatCashAmounts : public pokerwindowtest::CPokerWindowTest {
protected:
    void SetUp() override {
        CPokerWindowTest::SetUp();
        Poker::CTableInfo table = pokerwindowtest::pokerTable(kTable);
        table.MT = 'P';
        table.PType = 'U';
        m.model->tables().updateTable(table);
        m.model->playerData().setPlayerId(kPlayer);
        window = open(table);
    }
    void TearDown() override {
        if (window) window->destroy();
    }

    // The dialog over the window with the stores as the case sets them.
    std::unique_ptr<CSeatCashDialog, void (*)(CSeatCashDialog*)> dialogFor(bool addMoney,
                                                                          const CTableBuyInRange& range) {
        CSeatCashDialog* dialog =
            addMoney ? new CSeatCashDialog(m.model.get(), m.pump.get(), nullptr, kTable, 0, true, window.get())
                     : new CSeatCashDialog(m.model.get(), m.pump.get(), nullptr, kTable, 0, range, false, window.get(),
                                           CStringUtf8());
        dialog->m_deleteOnClose = false;
        dialog->createTopLevelForm(window.get());
        return {dialog, [](CSeatCashDialog* d) {
                    if (d->isWindow()) d->destroy();
                    delete d;
                }};
    }

    std::unique_ptr<Poker::forms::CWidgetTableDialog> window;
};

// One case per rule of the range: what the dialog offers and says.
TEST_F(SeatCashAmounts, TheRangeFollowsTheTableTheServerTheEntriesAndTheCashAtTheTable) {
    struct Case {
        const char* label;
        bool addMoney;
        std::int64_t tableMin, tableMax;
        std::int32_t rangeSeconds;  // 0: no range of the server
        std::int64_t rangeMin, rangeMax;
        std::uint64_t entries;
        std::int64_t cashAtTable;
        std::int64_t balance;
        std::int64_t min, max;
        bool okEnabled;
        const char* labelStart;  // the not-enough / full text, null when hidden
    } const cases[] = {
        {"the table's range", false, 1000, 4000, 0, 0, 0, 1, 0, 10000, 1000, 4000, true, nullptr},
        {"the balance caps the maximum", false, 1000, 4000, 0, 0, 0, 1, 0, 2500, 1000, 2500, true, nullptr},
        {"three entries", false, 1000, 4000, 0, 0, 0, 3, 0, 100000, 3000, 12000, true, nullptr},
        {"the server's range in force", false, 1000, 4000, 60, 2000, 5000, 1, 0, 100000, 2000, 5000, true, nullptr},
        {"a raised range beyond the balance", false, 1000, 4000, 60, 2000, 5000, 1, 0, 1500, 2000, 1500, false,
         "You left this table recently: you must bring at least"},
        {"too little for the table", false, 1000, 4000, 0, 0, 0, 1, 0, 500, 1000, 500, false,
         "You do not have enough money to sit down. The minimum buy-in is"},
        {"no maximum", false, 1000, -1, 0, 0, 0, 1, 0, 7000, 1000, 7000, true, nullptr},
        {"adding above the table's minimum", true, 1000, 4000, 0, 0, 0, 1, 1500, 10000, 1, 2500, true, nullptr},
        {"adding below the table's minimum", true, 1000, 4000, 0, 0, 0, 1, 400, 10000, 600, 3600, true, nullptr},
        {"adding at the table's maximum", true, 1000, 4000, 0, 0, 0, 1, 4000, 10000, 1, 0, false,
         "You already have the maximum buy-in"},
        {"adding without money", true, 1000, 4000, 0, 0, 0, 1, 1500, 0, 1, 0, false,
         "You do not have enough money to add"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        m.model->tables().setTableBuyInRange(kTable, c.tableMin, c.tableMax);
        Poker::CTablePlayerInfo own;
        own.playerId = kPlayer;
        own.cash = c.cashAtTable;
        own.entryCnt = c.entries;
        m.model->tables().setTablePlayers(kTable, {own});
        m.model->playerData().setBalance('P', c.balance);
        CTableBuyInRange range(c.rangeMin, c.rangeMax);
        range.secondsRangeValid = c.rangeSeconds;
        range.receivedAt = Poker::utcNowAsString();
        auto dialog = dialogFor(c.addMoney, range);
        ASSERT_TRUE(dialog->isWindow());
        EXPECT_EQ(c.min, dialog->getMinAmount());
        EXPECT_EQ(c.max, dialog->getMaxAmount(false));
        EXPECT_EQ(c.okEnabled, dialog->okButton()->isEnabled());
        const bool labelShown = !dialog->notEnoughMoneyLabel()->isHidden();
        EXPECT_EQ(c.labelStart != nullptr, labelShown);
        if (c.labelStart != nullptr)
            EXPECT_TRUE(QString::fromUtf8(dialog->notEnoughMoneyLabel()->getText().c_str()).startsWith(c.labelStart))
                << dialog->notEnoughMoneyLabel()->getText().c_str();
    }
}

// A no-limit table's two intermediate buttons name 50 and 100 big blinds,
// each enabled only while its amount lies in the range.
TEST_F(SeatCashAmounts, NoLimitPresetsAreBigBlindsEnabledInsideTheRange) {
    struct Case {
        const char* label;
        std::int64_t tableMin, tableMax;
        bool firstEnabled, secondEnabled;
    } const cases[] = {
        {"both inside", 500, 4000, true, true},
        {"50 big blinds below the minimum", 1500, 4000, false, true},
        {"100 big blinds above the maximum", 500, 1500, true, false},
    };
    m.model->playerData().setBalance('P', 100000);
    m.model->tables().setTablePlayers(kTable, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        m.model->tables().setTableBuyInRange(kTable, c.tableMin, c.tableMax);
        auto dialog = dialogFor(false, CTableBuyInRange());
        const auto& buttons = dialog->intermediateButtons();
        ASSERT_EQ(2u, buttons.size()) << "as many as the skin has";
        EXPECT_EQ("50 BB", QString::fromUtf8(buttons[0]->getText().c_str()));
        EXPECT_EQ("100 BB", QString::fromUtf8(buttons[1]->getText().c_str()));
        EXPECT_EQ(c.firstEnabled, buttons[0]->isEnabled());
        EXPECT_EQ(c.secondEnabled, buttons[1]->isEnabled());
        // The table's big blind is 20: 50 big blinds are 1000.
        if (c.firstEnabled) {
            dialog->buttonClicked(buttons[0].get());
            EXPECT_EQ(1000, dialog->slider()->getValue());
        }
    }
}

}  // namespace seatcashamountstest
