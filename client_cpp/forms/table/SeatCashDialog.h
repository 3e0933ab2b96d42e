#pragma once

// The seat cash dialog: how much money a player brings to a cash-table seat,
// either to sit down (after the server's buy-in range answer) or to add
// money to a seat already held. The dialog works out the allowed range from
// the table, the range the server gave for this sit-down, the cash already
// at the table, the entries and the player's balance (converted from the
// preferred currency when the table's own balance is short), offers presets,
// a slider and an amount edit, counts down the range and the reserved seat,
// and checks the amount and the quick-seating and auto-rebuy options on OK.
// It sends no game request itself: the table window reads the outcome back
// through ISeatCashDialog when it closes. Widget back end only; GUI thread.

#include <cstdint>
#include <memory>
#include <vector>

#include "cdm/CurrenciesStore.h"
#include "common/records/CurrencyInfo.h"
#include "common/records/TableInfo.h"
#include "common/records/TablePlayerRecords.h"
#include "forms/table/ITableDialogCommon.h"
#include "gui/ui/dialogs/pokerdialogimpl.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/icheckbox.h"
#include "scl/ui/iedit.h"
#include "scl/ui/ihyperlink.h"
#include "scl/ui/itrackbar.h"

namespace Poker {
class CClientGameStateBase;
namespace scl {
class CWidgetButton;
class CWidgetCheckBox;
class CWidgetEdit;
class CWidgetHyperLink;
class CWidgetStatic;
class CWidgetTrackBar;
}  // namespace scl
namespace utils {
class CEditControlCurrencyFormatter;
}
namespace forms {

class CSeatCashDialog : public gui::CWidgetPokerDialog,
                        public scl::IButtonEvents,
                        public scl::ICheckBoxEvents,
                        public scl::IHyperLinkEvents,
                        public scl::IEditEvents,
                        public scl::ITrackBarEvents,
                        public ISeatCashDialog {
public:
    // Control ids of the form.
    enum EControlId : int {
        kCancelId = 0,
        kOkId = 1,
        kAmountEditId = 11501,
        kCashierLinkId = 11506,
        kGameInfoId = 11510,
        kBalanceCaptionId = 11515,
        kBalanceValueId = 11516,
        kCashierButtonId = 11523,
        kNotEnoughMoneyId = 11524,
        kRangeTimeoutValueId = 11525,
        kTimeoutCommentId = 11526,
        kBlindsId = 11527,
        kMinButtonId = 11528,
        kMaxButtonId = 11531,
        kSliderId = 11532,
        kQuickSeatingBoxId = 11533,
        kAutoRebuyBoxId = 11534,
        kApplyToAllBoxId = 11535,
        kQuickSeatingEditId = 11536,
        kAutoRebuyLimitEditId = 11537,
        kAutoRebuyAmountEditId = 11538,
        kOptionLinkId = 11539,
        kFirstIntermediateId = 11541,
        kShowBalanceBoxId = 11552,
    };
    // Timers: the range countdown and the reserved seat.
    enum ETimerId : int { kRangeTimer = 1, kReservedSeatTimer = 2 };

    // A sit-down with the server's range and the time the seat was reserved.
    CSeatCashDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump, gui::CPokerDialogsHolder* owner,
                    std::uint32_t tableId, std::uint32_t playerEntryIdx, const CTableBuyInRange& range,
                    bool isAddMoney, gui::CGameOptionsHolder* gameOptions, const tvl::base::CStringUtf8& seatReservedAt);
    // Money added to a held seat: no range of its own.
    CSeatCashDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump, gui::CPokerDialogsHolder* owner,
                    std::uint32_t tableId, std::uint32_t playerEntryIdx, bool isAddMoney,
                    gui::CGameOptionsHolder* gameOptions);
    ~CSeatCashDialog() override;

    // --- the form ---------------------------------------------------------------------
    tvl::base::CStringUtf8 getFormNodePath() const override { return getFormNodeName(); }
    tvl::base::CStringUtf8 getCaptionControlName() const override;
    tvl::base::CStringUtf8 getWindowTitle() const override;
    tvl::base::CStringUtf8 getFormNodeName() const override;
    void InitDialog() override;
    void LoadSkin() override;
    bool formTextInput(int key, unsigned modifiers, const tvl::base::CStringUtf8& text,
                       unsigned nativeVirtualKey) override;
    bool formMayClose(int result) override;
    bool doDataExchange(bool save) override;
    void buttonClicked(scl::IButton* button) override;
    void checkBoxClicked(scl::ICheckBox* checkBox) override;
    bool hyperLinkClicked(scl::IHyperLink* link) override;
    void trackBarChanged(scl::ITrackBar* trackBar, std::int32_t value) override;
    void trackBarReleased(scl::ITrackBar* trackBar) override;
    void editTextChanged(scl::IEdit* edit) override;
    void onNotification(N notification) override;
    void formClosing(int result) override;
    void onTimerFired(scl::CTimer* timer) override;

    // --- what the table window reads back -------------------------------------------------
    std::int64_t chosenAmount() const override { return m_amount; }
    bool useCurrencyConversion() const override { return m_isConversionUsed; }
    std::uint32_t sourceCurrencyId() const override { return m_exchangeRate.cf; }
    std::int64_t acceptedExchangeRate() const override { return m_exchangeRate.er; }
    std::uint32_t acceptedPrecision() const override { return m_exchangeRate.prec; }
    bool autoRebuyChecked() const override;
    std::int64_t autoRebuyMinLimitInBb() const override { return m_autoRebuyMinLimitInBb; }
    std::int64_t autoRebuyAmountInBb() const override { return m_autoRebuyAmountInBb; }

    // --- amounts (minor units of the table's money type) ---------------------------------
    // The minimum to bring now; `rangeRaised` tells whether the server's
    // range raises it above the table's own.
    std::int64_t getMinAmount(bool& rangeRaised);
    std::int64_t getMinAmount();
    std::int64_t getMaxAmount(bool capByTableWhenPoor);
    std::int64_t getCashAtTable();
    Poker::CTablePlayerInfo getOwnPlayerInfo();
    std::int64_t getBuyInBalance();
    static bool hasEnoughMoney(std::int64_t minimum, std::int64_t balance);
    bool isMaxBuyInReached();
    std::int64_t getIntermediateAmount(unsigned index, bool nested);
    void setAmount(std::int64_t amount, bool moveSlider);
    bool readAmount(double& out, bool reportErrors);
    bool normalizeAmount();
    void updateAmounts();
    void updateState();
    void updateTimeoutText();
    void updateStakes();
    void reloadBalances();
    void updateExchangeRate();
    void openCashier();
    void focusDefaultControl();

    // Whether the server's range holds now, and its seconds left (0 when not).
    bool isRangeInForce() const;
    std::int32_t getSecondsLeft() const;

    // --- read by tests ---------------------------------------------------------------------
    bool isAddMoney() const { return m_isAddMoney; }
    const CTableBuyInRange& buyInRange() const { return m_buyInRange; }
    std::int64_t balance() const { return m_balance; }
    std::int64_t quickSeatingAmountInBb() const { return m_quickSeatingAmountInBb; }
    scl::CWidgetEdit* amountEdit() const { return m_edtMoney.get(); }
    scl::CWidgetTrackBar* slider() const { return m_slider.get(); }
    scl::CWidgetButton* okButton() const { return m_btnOk.get(); }
    scl::CWidgetButton* cancelButton() const { return m_btnCancel.get(); }
    scl::CWidgetButton* minButton() const { return m_btnMin.get(); }
    scl::CWidgetButton* maxButton() const { return m_btnMax.get(); }
    const std::vector<std::shared_ptr<scl::CWidgetButton>>& intermediateButtons() const { return m_intermediate; }
    scl::CWidgetStatic* notEnoughMoneyLabel() const { return m_lblNotEnoughMoney.get(); }
    scl::CWidgetStatic* balanceLabel() const { return m_lblBalanceVal.get(); }
    scl::CWidgetStatic* blindsLabel() const { return m_lblBlinds.get(); }
    scl::CWidgetStatic* gameInfoLabel() const { return m_lblGameInfo.get(); }
    scl::CWidgetStatic* rangeTimeoutLabel() const { return m_lblTimeout.get(); }
    scl::CWidgetStatic* rangeTimeoutValueLabel() const { return m_lblTimeoutVal.get(); }
    scl::CWidgetStatic* timeoutCommentLabel() const { return m_lblTimeoutComment.get(); }
    scl::CWidgetStatic* reservedSeatLabel() const { return m_stReservedSeatTimeout.get(); }
    scl::CWidgetStatic* conversionLabel() const { return m_lblConversion.get(); }
    scl::CWidgetStatic* exchangeRateLabel() const { return m_lblExchangeRate.get(); }
    scl::CWidgetCheckBox* quickSeatingBox() const { return m_chkQuickSeating.get(); }
    scl::CWidgetCheckBox* autoRebuyBox() const { return m_chkAutoRebuy.get(); }
    scl::CWidgetCheckBox* applyToAllBox() const { return m_chkApplyToAll.get(); }
    scl::CWidgetCheckBox* showBalanceBox() const { return m_chkShowBalance.get(); }
    scl::CWidgetEdit* quickSeatingEdit() const { return m_edtQuickSeating.get(); }
    scl::CWidgetEdit* autoRebuyLimitEdit() const { return m_edtAutoRebuyMinLimit.get(); }
    scl::CWidgetEdit* autoRebuyAmountEdit() const { return m_edtAutoRebuyAmount.get(); }
    scl::CWidgetHyperLink* optionLink() const { return m_lnkOptions.get(); }
    scl::CWidgetHyperLink* cashierLink() const { return m_lnkCashier.get(); }

private:
    void construct();
    // The table record and the game parameters' big blind; big-blind mode.
    Poker::CTableInfoPermanent tableRecord();
    std::int64_t bigBlindUnit();
    bool isBigBlindMode();
    // The effective range: the server's while it holds, else the table's.
    std::pair<std::int64_t, std::int64_t> effectiveRange(bool* rangeRaised = nullptr);
    bool readClientState(Poker::CClientGameStateBase& state);
    std::uint32_t entries();
    std::int32_t tableMoneyType();
    bool isAllInOrFold();
    bool isTimerFree();
    void fillCurrencies();
    void onGameUpdated();
    void handOverOptions();
    void showRangeMessage(std::int64_t min, std::int64_t max);
    tvl::base::CStringUtf8 formatMoney(std::int64_t amount);
    tvl::base::CStringUtf8 textOr(const char* key, const char* fallback);
    static bool shows(scl::IWindow* control);
    static void showControl(scl::IWindow* control, bool visible);
    static void enableControl(scl::IWindow* control, bool enabled);
    void setLabel(scl::CWidgetStatic* label, const tvl::base::CStringUtf8& text, bool visible);

    // --- controls, in the order of the layout --------------------------------------------
    std::unique_ptr<scl::CWidgetStatic> m_lblGameInfo;
    std::unique_ptr<scl::CWidgetStatic> m_lblBalance;
    std::unique_ptr<scl::CWidgetStatic> m_lblBalanceVal;
    std::unique_ptr<scl::CWidgetStatic> m_lblAllStakes;
    std::unique_ptr<scl::CWidgetStatic> m_lblAllStakesVal;
    std::unique_ptr<scl::CWidgetStatic> m_lblAvgStake;
    std::unique_ptr<scl::CWidgetStatic> m_lblAvgStakeVal;
    std::unique_ptr<scl::CWidgetStatic> m_lblConversion;
    std::unique_ptr<scl::CWidgetStatic> m_lblExchangeRateCaption;
    std::unique_ptr<scl::CWidgetStatic> m_lblExchangeRate;
    std::unique_ptr<scl::CWidgetStatic> m_lblBlinds;
    std::unique_ptr<scl::CWidgetEdit> m_edtMoney;
    std::unique_ptr<scl::CWidgetHyperLink> m_lnkCashier;
    std::unique_ptr<scl::CWidgetButton> m_btnCashier;
    std::unique_ptr<scl::CWidgetButton> m_btnOk;
    std::unique_ptr<scl::CWidgetButton> m_btnCancel;
    std::unique_ptr<scl::CWidgetStatic> m_lblNotEnoughMoney;
    std::unique_ptr<scl::CWidgetStatic> m_lblTimeout;
    std::unique_ptr<scl::CWidgetStatic> m_lblTimeoutVal;
    std::unique_ptr<scl::CWidgetStatic> m_lblTimeoutComment;
    std::unique_ptr<scl::CWidgetButton> m_btnMin;
    std::unique_ptr<scl::CWidgetButton> m_btnMax;
    std::unique_ptr<scl::CWidgetTrackBar> m_slider;
    std::unique_ptr<scl::CWidgetStatic> m_quickSeatingDivider;
    std::unique_ptr<scl::CWidgetStatic> m_autoRebuyDivider;
    std::unique_ptr<scl::CWidgetCheckBox> m_chkQuickSeating;
    std::unique_ptr<scl::CWidgetCheckBox> m_chkAutoRebuy;
    std::unique_ptr<scl::CWidgetCheckBox> m_chkShowBalance;
    std::unique_ptr<scl::CWidgetCheckBox> m_chkApplyToAll;
    std::unique_ptr<scl::CWidgetStatic> m_stQuickSeatingInfo;
    std::unique_ptr<scl::CWidgetStatic> m_stAutoRebuyInfo;
    std::unique_ptr<scl::CWidgetStatic> m_stApplyToAllInfo;
    std::unique_ptr<scl::CWidgetStatic> m_stAutoRebuyTextInfo;
    std::unique_ptr<scl::CWidgetEdit> m_edtQuickSeating;
    std::unique_ptr<scl::CWidgetEdit> m_edtAutoRebuyMinLimit;
    std::unique_ptr<scl::CWidgetEdit> m_edtAutoRebuyAmount;
    std::unique_ptr<scl::CWidgetStatic> m_stQuickSeatingAmount;
    std::unique_ptr<scl::CWidgetStatic> m_stQuickSeatingAmountBb;
    std::unique_ptr<scl::CWidgetStatic> m_stAutoRebuyMinLimit;
    std::unique_ptr<scl::CWidgetStatic> m_stAutoRebuyMinLimitBb;
    std::unique_ptr<scl::CWidgetStatic> m_stAutoRebuyAmount;
    std::unique_ptr<scl::CWidgetStatic> m_stAutoRebuyAmountBb;
    std::unique_ptr<scl::CWidgetHyperLink> m_lnkOptions;
    std::unique_ptr<scl::CWidgetStatic> m_stReservedSeatTimeout;
    std::vector<std::shared_ptr<scl::CWidgetButton>> m_intermediate;

    // --- state -------------------------------------------------------------------------------
    tvl::base::CStringUtf8 m_seatReservedAt;
    std::uint32_t m_tableId;
    std::uint32_t m_playerEntryIdx;
    std::int64_t m_amount = 0;
    CTableBuyInRange m_buyInRange;
    bool m_isAddMoney;
    gui::CGameOptionsHolder* m_gameOptions;
    bool m_isAutoRebuyEnabled = false;
    std::int64_t m_quickSeatingAmountInBb = 0;
    std::int64_t m_autoRebuyMinLimitInBb = 0;
    std::int64_t m_autoRebuyAmountInBb = 0;
    std::int64_t m_balance = 0;
    Poker::CCurrencyInfo m_tableCurrency;
    std::int64_t m_preferredBalance = 0;
    Poker::CCurrencyInfo m_preferredCurrency;
    Poker::cdm::CCurrencyExchangeRateInfoEx m_exchangeRate;
    bool m_hasExchangeRate = false;
    bool m_isConversionUsed = false;
    std::unique_ptr<utils::CEditControlCurrencyFormatter> m_amountFormatter;
    // The player set the amount (typed, slider, preset buttons).
    bool m_amountChosen = false;
    // setAmount is writing the edit.
    bool m_showingAmount = false;
};

// Opens the dialog over the table window as a top-level form and shows it
// without a modal loop: for a sit-down with the window's range and reserved
// time (centred), or, with no range, to add money to the held seat. Null
// when the window has no data model or form.
gui::IPokerDialog* openSeatCashDialog(ITableDialogCommon& window, const CTableBuyInRange* sitDownRange);

}  // namespace forms
}  // namespace Poker
