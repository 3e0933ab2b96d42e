// The seat cash dialog at the poker table window against the local test
// room: a free seat taken opens it after the room's buy-in range, the amount
// typed into its edit goes out with the sit-down and the room seats the
// player with it; amounts outside the range are refused; Cancel gives the
// seat back; money is added to the held seat through it; a range that runs
// out falls back to the table's. What counts is what the room receives and
// what the model then holds.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSlider>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "cdm/MessageFields.h"
#include "client_cpp/cdm/RoomFixture.h"
#include "client_cpp/forms/table/poker/PokerWindowRoom.h"
#include "common/datetime/DateTime.h"
#include "common/game/ClientGameStateBase.h"
#include "common/protocol/Message.h"
#include "forms/table/SeatCashDialog.h"
#include "forms/table/TableDialogImpl.h"
#include "scl/ui/widgets/sclbutton.h"
#include "scl/ui/widgets/sclcheckbox.h"
#include "scl/ui/widgets/sclhyperlink.h"
#include "scl/ui/widgets/scledit.h"
#include "scl/ui/widgets/sclstatic.h"
#include "scl/ui/widgets/scltrackbar.h"

namespace seatcashroomtest {

using Poker::CMessage;
using Poker::cdm::fieldValue;
using Poker::forms::CSeatCashDialog;
using Poker::forms::CWidgetTableDialog;
using tvl::base::CStringUtf8;

constexpr std::uint32_t kPlayerId = 4343;
// A nine-seat no-limit table at 25/50 where two bots play; the room's
// range for a sit-down is its buy-in (50.00) up to four times it. Between
// hands it pauses long enough for a buy-in.
constexpr std::uint32_t kTable = 3;
static_assert(kTable == pokerwindowtest::CNineSeatTableBetweenHandsTest::kNineSeatTable &&
                  kPlayerId == pokerwindowtest::CNineSeatTableBetweenHandsTest::kNineSeatPlayerId,
              "the fixture's table and player");
constexpr std::int64_t kRangeMin = 5000;
constexpr std::int64_t kRangeMax = 20000;

class SeatCashRoom : public pokerwindowtest::CNineSeatTableBetweenHandsTest {
protected:
    // The dialog the window has open, once it is shown and the currency
    // lists it asked for have come (their arrival renews the amounts).
    CSeatCashDialog* openDialog() {
        CSeatCashDialog* dialog = nullptr;
        run([&] {
            dialog = dynamic_cast<CSeatCashDialog*>(window->m_seatCashDialog);
            return dialog != nullptr && dialog->isWindow() && dialog->okButton()->isWindow() &&
                   !model->isRequestPending(443) && !model->isRequestPending(446);
        });
        pump->pumpNotifications();
        return dialog;
    }

    // A click on a free seat: the reservation, the range, the dialog.
    CSeatCashDialog* takeFreeSeat() {
        seat = freeSeat();
        window->takeSeat(seat, false);
        return openDialog();
    }

    // Types the amount into the dialog's edit as a player does.
    static void typeAmount(CSeatCashDialog& dialog, const QString& text) {
        auto* edit = qobject_cast<QLineEdit*>(dialog.amountEdit()->qObject());
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    static void click(Poker::scl::CWidgetButton* button) {
        auto* widget = qobject_cast<QAbstractButton*>(button->qObject());
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isEnabled());
        widget->click();
    }
    static QString labelText(Poker::scl::CWidgetStatic* label) { return QString::fromUtf8(label->getText().c_str()); }
    static bool shown(Poker::scl::IWindow* control) { return control->isWindow() && !control->isHidden(); }

    std::uint64_t seat = 0;
};

// The free seat opens the dialog with the room's range; the typed amount
// moves the slider, goes out with the sit-down, and the room seats the
// player there with it. The dialog is drawn from the skin with its texts.
TEST_F(SeatCashRoom, TheTypedAmountIsSentAndThePlayerSitsWithIt) {
    CSeatCashDialog* dialog = takeFreeSeat();
    ASSERT_NE(dialog, nullptr) << "the dialog opens after the range answer";
    EXPECT_FALSE(dialog->isAddMoney());
    EXPECT_EQ(kRangeMin, dialog->buyInRange().minBuyIn);
    EXPECT_EQ(kRangeMax, dialog->buyInRange().maxBuyIn);
    EXPECT_TRUE(dialog->isRangeInForce());
    EXPECT_EQ(kRangeMin, dialog->getMinAmount());
    EXPECT_EQ(kRangeMax, dialog->getMaxAmount(false));
    EXPECT_EQ(kRangeMin, dialog->slider()->getMinimum());
    EXPECT_EQ(kRangeMax, dialog->slider()->getMaximum());
    EXPECT_EQ(kRangeMin, dialog->slider()->getValue()) << "the minimum is offered first";
    EXPECT_TRUE(shown(dialog->rangeTimeoutLabel())) << "the range's countdown";
    EXPECT_TRUE(labelText(dialog->rangeTimeoutValueLabel()).contains(':'));
    EXPECT_FALSE(shown(dialog->notEnoughMoneyLabel()));
    EXPECT_TRUE(dialog->okButton()->isEnabled());

    // Drawn: the skin's background with the texts on it, readable.
    ASSERT_TRUE(run([&] { return pokerwindowtest::isExposed(dialog); }));
    const QImage shot = pokerwindowtest::pictureOf(dialog);
    ASSERT_FALSE(shot.isNull());
    shot.save(QDir::tempPath() + "/tvl-seat-cash-dialog.png");
    EXPECT_GT(shot.width(), 400);
    EXPECT_LT(dlgtest::shareDiffering(shot, shot.pixel(shot.width() / 2, shot.height() - 4)), 0.95)
        << "the background fills the form";
    EXPECT_EQ("Buy-in", QString::fromUtf8(dialog->getWindowTitle().c_str()));
    EXPECT_FALSE(labelText(dialog->gameInfoLabel()).isEmpty());
    EXPECT_TRUE(labelText(dialog->blindsLabel()).contains('/'));
    EXPECT_FALSE(labelText(dialog->balanceLabel()).isEmpty());

    // The option section opens from its link, below the amounts.
    EXPECT_FALSE(shown(dialog->quickSeatingBox())) << "collapsed at first";
    const int collapsed = dialog->getFramePosition().height;
    dialog->hyperLinkClicked(dialog->optionLink());
    EXPECT_TRUE(shown(dialog->quickSeatingBox()));
    EXPECT_TRUE(shown(dialog->autoRebuyLimitEdit()));
    EXPECT_GT(dialog->getFramePosition().height, collapsed) << "the form grows";
    ASSERT_TRUE(run([&] { return pokerwindowtest::pictureOf(dialog).height() > shot.height(); }));
    pokerwindowtest::pictureOf(dialog).save(QDir::tempPath() + "/tvl-seat-cash-dialog-options.png");
    // Quick seating with 40 big blinds goes to the window's options on OK.
    dialog->quickSeatingBox()->setChecked(true);
    dialog->quickSeatingEdit()->setText(CStringUtf8("40"));

    typeAmount(*dialog, "75");
    EXPECT_EQ(7500, dialog->slider()->getValue()) << "the slider follows the edit";
    click(dialog->okButton());

    ASSERT_TRUE(run([&] { return !receivedOf("SitDown").empty(); })) << "the sit-down goes out";
    const auto sitDown = receivedOf("SitDown").front();
    EXPECT_EQ(7500, fieldValue<long long>(*sitDown, "cash"));
    EXPECT_EQ(static_cast<int>(seat), fieldValue<int>(*sitDown, "seatIdx"));
    EXPECT_EQ(kTable, fieldValue<unsigned int>(*sitDown, "tableId"));
    Poker::CClientGameStateBase state;
    ASSERT_TRUE(run([&] {
        return window->readCurrentState(state) && seat < state.seats.size() &&
               state.seats[seat].playerId == kPlayerId;
    })) << "the room seats the player";
    EXPECT_EQ(7500, state.seats[seat].stack);
    EXPECT_EQ(nullptr, window->m_seatCashDialog);
    EXPECT_FALSE(window->m_seatCashDialogOpen);
    EXPECT_TRUE(window->isQuickSeatingEnabled());
    EXPECT_EQ(40, window->getQuickSeatingAmountInBb());
}

// Amounts outside the range by a shown unit keep the dialog open with the
// range message; so do the quick-seating and top-up options checked with an
// empty, zero or negative value; Cancel sends no sit-down and gives the seat
// back.
TEST_F(SeatCashRoom, AmountsOutsideTheRangeAreRefusedAndCancelGivesTheSeatBack) {
    CSeatCashDialog* dialog = takeFreeSeat();
    ASSERT_NE(dialog, nullptr);
    struct Case {
        const char* label;
        QString typed;
    } const cases[] = {
        {"below the minimum", "49"},
        {"above the maximum", "200.01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        typeAmount(*dialog, c.typed);
        click(dialog->okButton());
        dlgtest::spin(100);
        ASSERT_TRUE(Poker::gui::IPokerDialog::isPokerDialog(static_cast<Poker::gui::IPokerDialog*>(dialog)))
            << "the dialog stays";
        EXPECT_TRUE(dialog->isWindow()) << "the dialog stays open";
        EXPECT_TRUE(dialog->hasMessageBoxes()) << "the range message";
        dialog->closeMessageBoxes();
        EXPECT_EQ(window->m_seatCashDialog, dialog);
    }
    EXPECT_TRUE(receivedOf("SitDown").empty());

    // A valid amount, but an option checked with a value it cannot take.
    typeAmount(*dialog, "60");
    struct COptionCase {
        const char* label;
        Poker::scl::CWidgetCheckBox* box;
        Poker::scl::CWidgetEdit* edit;
        const char* text;
    } const options[] = {
        {"quick seating without an amount", dialog->quickSeatingBox(), dialog->quickSeatingEdit(), ""},
        {"quick seating with 0", dialog->quickSeatingBox(), dialog->quickSeatingEdit(), "0"},
        {"quick seating below 0", dialog->quickSeatingBox(), dialog->quickSeatingEdit(), "-5"},
        {"top-up limit 0", dialog->autoRebuyBox(), dialog->autoRebuyLimitEdit(), "0"},
        {"top-up amount below 0", dialog->autoRebuyBox(), dialog->autoRebuyAmountEdit(), "-1"},
    };
    // Every option value valid to begin with.
    for (Poker::scl::CWidgetEdit* edit :
         {dialog->quickSeatingEdit(), dialog->autoRebuyLimitEdit(), dialog->autoRebuyAmountEdit()})
        edit->setText(CStringUtf8("10"));
    for (const COptionCase& c : options) {
        SCOPED_TRACE(c.label);
        c.box->setChecked(true);
        c.edit->setText(CStringUtf8(c.text));
        click(dialog->okButton());
        dlgtest::spin(100);
        ASSERT_TRUE(Poker::gui::IPokerDialog::isPokerDialog(static_cast<Poker::gui::IPokerDialog*>(dialog)));
        EXPECT_TRUE(dialog->hasMessageBoxes()) << "the option's message";
        dialog->closeMessageBoxes();
        c.edit->setText(CStringUtf8("10"));
        c.box->setChecked(false);
    }
    EXPECT_TRUE(receivedOf("SitDown").empty());

    click(dialog->cancelButton());
    ASSERT_TRUE(run([&] { return !receivedOf("UnreserveSeat").empty(); })) << "the seat goes back";
    EXPECT_TRUE(receivedOf("SitDown").empty()) << "Cancel sends no sit-down";
    EXPECT_FALSE(window->m_seatCashDialogOpen);
    EXPECT_FALSE(window->m_sittingDown);
}

// Seated, the add-money command opens the dialog for the held seat: the
// minimum is what brings the stack to the table's minimum (1 above it),
// the maximum what brings it to the table's maximum; the amount chosen with
// the minimum button and the edit goes out and the room adds it.
TEST_F(SeatCashRoom, MoneyIsAddedToTheHeldSeat) {
    CSeatCashDialog* sitDown = takeFreeSeat();
    ASSERT_NE(sitDown, nullptr);
    typeAmount(*sitDown, "50");
    click(sitDown->okButton());
    Poker::CClientGameStateBase state;
    ASSERT_TRUE(run([&] {
        return window->readCurrentState(state) && state.clientIdx == seat && state.seats[seat].stack == 5000;
    })) << "seated with 50.00";
    ASSERT_TRUE(run([&] { return !window->m_seatCashDialogOpen; }));

    // The table's own range for adding money (the room's lobby lists
    // stacks where a real room lists the range).
    model->tables().setTableBuyInRange(kTable, 2500, 12000);
    window->addMoneyMenuItemClicked();
    CSeatCashDialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr) << "the add-money dialog";
    EXPECT_TRUE(dialog->isAddMoney());
    EXPECT_FALSE(dialog->isRangeInForce());
    EXPECT_EQ(5000, dialog->getCashAtTable());
    EXPECT_EQ(1, dialog->getMinAmount()) << "the stack is above the table's minimum";
    EXPECT_EQ(7000, dialog->getMaxAmount(false)) << "up to the table's maximum";
    EXPECT_FALSE(shown(dialog->rangeTimeoutLabel()));
    EXPECT_FALSE(shown(dialog->reservedSeatLabel()));

    click(dialog->minButton());
    EXPECT_EQ(1, dialog->slider()->getValue());
    typeAmount(*dialog, "30");
    click(dialog->okButton());
    ASSERT_TRUE(run([&] { return receivedOf("SitDown").size() == 2; })) << "the add-cash request";
    const auto add = receivedOf("SitDown").back();
    EXPECT_EQ(3000, fieldValue<long long>(*add, "cash"));
    EXPECT_EQ(static_cast<int>(seat), fieldValue<int>(*add, "seatIdx"));
    ASSERT_TRUE(run([&] { return window->readCurrentState(state) && state.seats[seat].stack == 8000; }))
        << "the room adds the money";
    EXPECT_TRUE(receivedOf("UnreserveSeat").empty());
}

// A range that runs out while the dialog is open: the countdown stops and
// hides, and the amounts and the slider fall back to the table's range.
TEST_F(SeatCashRoom, ARangeThatRunsOutFallsBackToTheTableRange) {
    model->tables().setTableBuyInRange(kTable, 1000, 8000);
    Poker::forms::CTableBuyInRange range;
    range.minBuyIn = 6000;
    range.maxBuyIn = 9000;
    range.secondsRangeValid = 1;
    range.receivedAt = Poker::utcNowAsString();
    auto* dialog = new CSeatCashDialog(model.get(), pump.get(), nullptr, kTable, 0, range, false, window.get(),
                                       CStringUtf8());
    dialog->createTopLevelForm(window.get());
    dialog->show(true);
    ASSERT_TRUE(dialog->isWindow());
    EXPECT_EQ(6000, dialog->getMinAmount());
    EXPECT_EQ(9000, dialog->getMaxAmount(false));
    EXPECT_TRUE(shown(dialog->rangeTimeoutLabel()));
    EXPECT_TRUE(shown(dialog->timeoutCommentLabel()));

    ASSERT_TRUE(dlgtest::waitFor([&] { return !dialog->isRangeInForce() && !shown(dialog->rangeTimeoutLabel()); },
                                 5000))
        << "the countdown ends";
    EXPECT_FALSE(shown(dialog->rangeTimeoutValueLabel()));
    EXPECT_FALSE(shown(dialog->timeoutCommentLabel()));
    EXPECT_EQ(0, dialog->getSecondsLeft());
    EXPECT_EQ(1000, dialog->getMinAmount());
    EXPECT_EQ(8000, dialog->getMaxAmount(false));
    EXPECT_EQ(1000, dialog->slider()->getMinimum());
    EXPECT_EQ(8000, dialog->slider()->getMaximum());
    dialog->closeDialog(0);
    dlgtest::waitFor([] { return false; }, 200);
}

}  // namespace seatcashroomtest
