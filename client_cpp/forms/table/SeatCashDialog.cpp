#include "forms/table/SeatCashDialog.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <QtCore/QSignalBlocker>

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/CoreHelpers.h"
#include "clientcore/app/LocalData.h"
#include "common/config/StringBundle.h"
#include "common/config/ValueTextConverter.h"
#include "common/datetime/DateTime.h"
#include "common/game/ClientGameStateBase.h"
#include "common/game/GameParameters.h"
#include "common/game/Money.h"
#include "common/game/TextUtils.h"
#include "forms/table/TablePanelInterfaces.h"
#include "gui/base/guiresloader.h"
#include "gui/ui/gameoptionsholder.h"
#include "scl/ui/scltimer.h"
#include "scl/ui/widgets/sclbutton.h"
#include "scl/ui/widgets/sclcheckbox.h"
#include "scl/ui/widgets/scledit.h"
#include "scl/ui/widgets/sclhyperlink.h"
#include "scl/ui/widgets/sclstatic.h"
#include "scl/ui/widgets/scltrackbar.h"
#include "tvl/Core/Exception.h"
#include "utils/EditControlCurrencyFormatter.h"
#include "utils/PokerFormatter.h"
#include "utils/QtPokerUtils/QtPokerUtils.h"

namespace Poker {
namespace forms {

using tvl::base::CStringUtf8;

namespace detail_seatcash {

constexpr std::uint32_t kNoId = static_cast<std::uint32_t>(-1);
constexpr std::uint32_t kHiddenAfterLoad = 64;
constexpr std::uint64_t kNoSeat = 255;
constexpr std::uint32_t kSeatReserved = 0x80;
constexpr std::uint32_t kSeatDealt = 0x2;
constexpr std::uint32_t kTableFlagAllInOrFold = 0x400;
constexpr std::uint32_t kTableFlagTimerFree = 0x200000;
constexpr std::uint32_t kTableFlagRapid = 0x100;
constexpr std::int32_t kSitDownRequest = 11;
constexpr std::int32_t kNoLimit = 85;
// The open-face Chinese game types: the blinds label shows the table's
// minimum in small blinds, and adding money closes at the start of a batch.
constexpr std::int32_t kOpenFaceChinese[] = {70, 73, 76, 77, 78, 85};
// Game types whose game info shows no pot type.
constexpr std::int32_t kNoPotTypeGames[] = {35, 65, 70, 73, 76, 77, 85, 86, 87};
// The no-limit presets of the first three intermediate buttons, in big blinds.
constexpr std::int64_t kNoLimitPresets[] = {50, 100, 150};

template <std::size_t N>
bool isOneOf(std::int32_t value, const std::int32_t (&list)[N]) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

std::int32_t clampToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(
        std::max<std::int64_t>(INT32_MIN, std::min<std::int64_t>(INT32_MAX, value)));
}

bool isNullTime(const CStringUtf8& text) { return text.empty() || text == Poker::nullDateTimeString(); }

std::uint32_t reservedSeatTimeout(cdm::CClientDataModel* model) {
    return model != nullptr ? model->miniConfig().getUInt(Poker::EMiniOption::ReservedSeatTimeout) : 0;
}

}  // namespace detail_seatcash

namespace dsc = detail_seatcash;

// --- construction ------------------------------------------------------------------------

CSeatCashDialog::CSeatCashDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                 gui::CPokerDialogsHolder* owner, std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                 const CTableBuyInRange& range, bool isAddMoney, gui::CGameOptionsHolder* gameOptions,
                                 const CStringUtf8& seatReservedAt)
    : gui::CWidgetPokerDialog(dataModel, pump, owner, false),
      m_seatReservedAt(seatReservedAt),
      m_tableId(tableId),
      m_playerEntryIdx(playerEntryIdx),
      m_buyInRange(range),
      m_isAddMoney(isAddMoney),
      m_gameOptions(gameOptions) {
    construct();
}

CSeatCashDialog::CSeatCashDialog(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                                 gui::CPokerDialogsHolder* owner, std::uint32_t tableId, std::uint32_t playerEntryIdx,
                                 bool isAddMoney, gui::CGameOptionsHolder* gameOptions)
    : gui::CWidgetPokerDialog(dataModel, pump, owner, false),
      m_tableId(tableId),
      m_playerEntryIdx(playerEntryIdx),
      m_isAddMoney(isAddMoney),
      m_gameOptions(gameOptions) {
    m_buyInRange.minBuyIn = 0;
    m_buyInRange.maxBuyIn = 0;
    m_buyInRange.secondsRangeValid = 0;
    m_buyInRange.receivedAt = Poker::utcNowAsString();
    construct();
}

void CSeatCashDialog::construct() {
    m_lblGameInfo = std::make_unique<scl::CWidgetStatic>();
    m_lblBalance = std::make_unique<scl::CWidgetStatic>();
    m_lblBalanceVal = std::make_unique<scl::CWidgetStatic>();
    m_lblAllStakes = std::make_unique<scl::CWidgetStatic>();
    m_lblAllStakesVal = std::make_unique<scl::CWidgetStatic>();
    m_lblAvgStake = std::make_unique<scl::CWidgetStatic>();
    m_lblAvgStakeVal = std::make_unique<scl::CWidgetStatic>();
    m_lblConversion = std::make_unique<scl::CWidgetStatic>();
    m_lblExchangeRateCaption = std::make_unique<scl::CWidgetStatic>();
    m_lblExchangeRate = std::make_unique<scl::CWidgetStatic>();
    m_lblBlinds = std::make_unique<scl::CWidgetStatic>();
    m_edtMoney = std::make_unique<scl::CWidgetEdit>(this, false);
    m_lnkCashier = std::make_unique<scl::CWidgetHyperLink>(this);
    m_btnCashier = std::make_unique<scl::CWidgetButton>(this, false, false);
    m_btnOk = std::make_unique<scl::CWidgetButton>(this, false, false);
    m_btnCancel = std::make_unique<scl::CWidgetButton>(this, false, false);
    m_lblNotEnoughMoney = std::make_unique<scl::CWidgetStatic>();
    m_lblTimeout = std::make_unique<scl::CWidgetStatic>();
    m_lblTimeoutVal = std::make_unique<scl::CWidgetStatic>();
    m_lblTimeoutComment = std::make_unique<scl::CWidgetStatic>();
    m_btnMin = std::make_unique<scl::CWidgetButton>(this, false, false);
    m_btnMax = std::make_unique<scl::CWidgetButton>(this, false, false);
    m_slider = std::make_unique<scl::CWidgetTrackBar>(this);
    m_quickSeatingDivider = std::make_unique<scl::CWidgetStatic>();
    m_autoRebuyDivider = std::make_unique<scl::CWidgetStatic>();
    m_chkQuickSeating = std::make_unique<scl::CWidgetCheckBox>(this);
    m_chkAutoRebuy = std::make_unique<scl::CWidgetCheckBox>(this);
    m_chkShowBalance = std::make_unique<scl::CWidgetCheckBox>(this);
    m_chkApplyToAll = std::make_unique<scl::CWidgetCheckBox>(this);
    m_stQuickSeatingInfo = std::make_unique<scl::CWidgetStatic>();
    m_stAutoRebuyInfo = std::make_unique<scl::CWidgetStatic>();
    m_stApplyToAllInfo = std::make_unique<scl::CWidgetStatic>();
    m_stAutoRebuyTextInfo = std::make_unique<scl::CWidgetStatic>();
    m_edtQuickSeating = std::make_unique<scl::CWidgetEdit>(this, false);
    m_edtAutoRebuyMinLimit = std::make_unique<scl::CWidgetEdit>(this, false);
    m_edtAutoRebuyAmount = std::make_unique<scl::CWidgetEdit>(this, false);
    m_stQuickSeatingAmount = std::make_unique<scl::CWidgetStatic>();
    m_stQuickSeatingAmountBb = std::make_unique<scl::CWidgetStatic>();
    m_stAutoRebuyMinLimit = std::make_unique<scl::CWidgetStatic>();
    m_stAutoRebuyMinLimitBb = std::make_unique<scl::CWidgetStatic>();
    m_stAutoRebuyAmount = std::make_unique<scl::CWidgetStatic>();
    m_stAutoRebuyAmountBb = std::make_unique<scl::CWidgetStatic>();
    m_lnkOptions = std::make_unique<scl::CWidgetHyperLink>(this);
    m_stReservedSeatTimeout = std::make_unique<scl::CWidgetStatic>();

    if (m_gameOptions != nullptr) {
        m_isAutoRebuyEnabled = m_gameOptions->isAutoRebuyEnabled();
        m_autoRebuyMinLimitInBb = m_gameOptions->getAutoRebuyMinLimitInBb();
        m_autoRebuyAmountInBb = m_gameOptions->getAutoRebuyAmountInBb();
    }
    m_quickSeatingAmountInBb = 0;
    m_balance = 0;
    fillCurrencies();
    m_hasExchangeRate = false;
    // Typing replaces the amount shown while the edit has the focus.
    m_edtMoney->m_swapPlaceholderOnFocus = true;
}

CSeatCashDialog::~CSeatCashDialog() {
    // The native window goes first, then the controls it held.
    if (isWindow()) destroy();
    m_amountFormatter.reset();
    m_intermediate.clear();
}

void CSeatCashDialog::fillCurrencies() {
    cdm::CClientDataModel* model = dataModelPtr();
    if (model == nullptr) return;
    m_preferredCurrency = model->currencies().getCurrencyInfo(model->getPreferredCurrencyId());
    m_tableCurrency = model->currencies().getCurrencyInfoByMoneyType(tableRecord().MT);
}

// --- the form ----------------------------------------------------------------------------

CStringUtf8 CSeatCashDialog::getCaptionControlName() const { return CStringUtf8("/lbl-caption"); }

CStringUtf8 CSeatCashDialog::getWindowTitle() const { return getText(CStringUtf8("dlg.seat-cash.lbl-caption")); }

CStringUtf8 CSeatCashDialog::getFormNodeName() const {
    CStringUtf8 name("/seat_cash");
    const CStringUtf8 phone = cc::isXPhone() ? CStringUtf8("_xphone") : CStringUtf8();
    if (cc::screenOrientation() == 1 && getResLoader().hasNode(name + "_vertical" + phone)) name += "_vertical";
    return name + phone;
}

void CSeatCashDialog::InitDialog() {
    try {
        gui::CWidgetPokerDialog::InitDialog();
    } catch (const std::exception& error) {
        scl::IForm::showInformationMessageAsyncStatic(getText(CStringUtf8(error.what())), CStringUtf8("tarvoline"),
                                                      scl::IForm::noCompletion);
        closeForm(0);
        return;
    }
    doDataExchange(false);
    reloadBalances();
    updateAmounts();
    updateTimeoutText();
    updateState();

    // The quick-seating and auto-rebuy section opens from its link.
    scl::IWindow* const section[] = {
        m_quickSeatingDivider.get(), m_chkQuickSeating.get(),     m_stQuickSeatingInfo.get(),
        m_stQuickSeatingAmount.get(), m_edtQuickSeating.get(),    m_stQuickSeatingAmountBb.get(),
        m_autoRebuyDivider.get(),    m_chkAutoRebuy.get(),        m_stAutoRebuyInfo.get(),
        m_stAutoRebuyTextInfo.get(), m_stAutoRebuyMinLimit.get(), m_edtAutoRebuyMinLimit.get(),
        m_stAutoRebuyMinLimitBb.get(), m_stAutoRebuyAmount.get(), m_edtAutoRebuyAmount.get(),
        m_stAutoRebuyAmountBb.get(), m_chkApplyToAll.get(),       m_stApplyToAllInfo.get()};
    bool anyOption = false;
    for (scl::IWindow* control : section) {
        if (!control->isWindow()) continue;
        AddExpandingControl(control);
        anyOption = true;
    }
    if (anyOption && m_lnkOptions->isWindow()) {
        SetExpandingAnchor(m_lnkOptions.get());
        LoadResizeRules();
    }

    if (hasEnoughMoney(getMinAmount(), getBuyInBalance())) invokeLater([this] { focusDefaultControl(); }, true);
    if (isRangeInForce()) startTimer(kRangeTimer, 1000, true);
    if (m_stReservedSeatTimeout->isWindow()) startTimer(kReservedSeatTimer, 1000, true);
    if (cdm::CClientDataModel* model = dataModelPtr()) {
        const std::uint64_t requester = cc::requesterOf(this);
        model->requestCurrencyList(requester);
        model->requestCurrencyExchangeRateList(requester);
    }
}

CStringUtf8 CSeatCashDialog::textOr(const char* key, const char* fallback) {
    const CStringUtf8 wanted(key);
    return hasText(wanted) ? getText(wanted) : getText(CStringUtf8(fallback));
}

void CSeatCashDialog::LoadSkin() {
    gui::CWidgetPokerDialog::LoadSkin();
    setText(getText(CStringUtf8("dlg.seat-cash.caption")));
    gui::CResLoader& loader = getResLoader();
    const CStringUtf8 node = getFormNodeName();
    const Poker::CTableInfoPermanent table = tableRecord();
    const Poker::CGameParameters game(static_cast<std::uint32_t>(table.GT), static_cast<std::uint32_t>(table.PType),
                                      table.blindsSmall, table.blindsBig, table.ante);
    auto text = [this](const char* key) { return getText(CStringUtf8(key)); };
    auto staticAt = [&](std::uint32_t id, const char* path, std::uint32_t flags, const CStringUtf8& caption,
                        scl::CWidgetStatic* control) {
        if (!hasControlNode(CStringUtf8(path), control)) return false;
        loader.loadStatic(this, id, node + path, flags, caption, static_cast<scl::IStatic*>(control));
        return true;
    };
    auto buttonAt = [&](std::uint32_t id, const char* path, const CStringUtf8& caption, scl::CWidgetButton* control) {
        if (!hasControlNode(CStringUtf8(path), control)) return false;
        loader.loadButton(this, id, node + path, 3, caption, static_cast<scl::IButton*>(control));
        return true;
    };
    auto checkAt = [&](std::uint32_t id, const char* path, const char* key, scl::CWidgetCheckBox* control) {
        if (!hasControlNode(CStringUtf8(path), control)) return false;
        loader.loadCheckBox(this, id, node + path, 0, text(key), static_cast<scl::ICheckBox*>(control));
        return true;
    };
    auto editAt = [&](std::uint32_t id, const char* path, scl::CWidgetEdit* control) {
        if (!hasControlNode(CStringUtf8(path), control)) return false;
        loader.loadEdit(this, id, node + path, 0, CStringUtf8(), static_cast<scl::IEdit*>(control));
        return true;
    };

    // The game: pot type, game type and the rapid marker.
    const CStringUtf8 potType = dsc::isOneOf(static_cast<std::int32_t>(game.m_gameType), dsc::kNoPotTypeGames)
                                    ? CStringUtf8()
                                    : Poker::g_potTypeConverter.findByValue(table.PType).text;
    const CStringUtf8 gameType = Poker::g_gameTypeConverter.findByValue(table.GT).text;
    const CStringUtf8 rapid = (table.tableFlags & dsc::kTableFlagRapid) != 0 ? text("dlg.seat-cash.lbl-rapid-game")
                                                                             : CStringUtf8();
    staticAt(kGameInfoId, "/label_game_type_val", 0,
             tvl::base::formatArg(text("dlg.seat-cash.lbl-game-info"), potType, gameType, rapid), m_lblGameInfo.get());

    if (loader.hasNode(node + "/chk_show_balance")) {
        checkAt(kShowBalanceBoxId, "/chk_show_balance", "dlg.seat-cash.chk-show-balance", m_chkShowBalance.get());
        if (m_chkShowBalance->isWindow()) m_chkShowBalance->setChecked(false);
    }
    staticAt(kBalanceCaptionId, "/label_balance", 0, text("dlg.seat-cash.lbl-account-balance"), m_lblBalance.get());
    staticAt(kBalanceValueId, "/label_balance_val", 0, text("dlg.seat-cash.lbl-balance-value"), m_lblBalanceVal.get());
    if (loader.hasNode(node + "/label_all_stakes_val")) {
        staticAt(dsc::kNoId, "/label_all_stakes", 0, text("dlg.seat-cash.lbl-all-stakes"), m_lblAllStakes.get());
        staticAt(dsc::kNoId, "/label_all_stakes_val", 0, CStringUtf8(), m_lblAllStakesVal.get());
    }
    if (loader.hasNode(node + "/label_avg_stake_val")) {
        staticAt(dsc::kNoId, "/label_avg_stake", 0, text("dlg.seat-cash.lbl-avg-stake"), m_lblAvgStake.get());
        staticAt(dsc::kNoId, "/label_avg_stake_val", 0, CStringUtf8(), m_lblAvgStakeVal.get());
    }
    updateStakes();
    staticAt(dsc::kNoId, "/label-conversion", 0, CStringUtf8(), m_lblConversion.get());
    staticAt(dsc::kNoId, "/label-exchange-rate-caption", 0, CStringUtf8(), m_lblExchangeRateCaption.get());
    staticAt(dsc::kNoId, "/label-exchange-rate", 0, CStringUtf8(), m_lblExchangeRate.get());

    // Blinds; open-face Chinese shows the table's minimum in small blinds
    // (nothing after the stroke when the small blind is 0).
    CStringUtf8 second;
    if (dsc::isOneOf(static_cast<std::int32_t>(game.m_gameType), dsc::kOpenFaceChinese)) {
        if (table.blindsSmall != 0 && dataModelPtr() != nullptr)
            second = CStringUtf8::fromInt32(static_cast<std::int32_t>(
                dataModelPtr()->tables().getTableBuyInRange(m_tableId).first / table.blindsSmall));
    } else {
        second = PokerFormatter::formatMoney(table.blindsBig, table.MT, true, true, false);
    }
    staticAt(kBlindsId, "/label_blinds", 0,
             tvl::base::formatArg(CStringUtf8("%1/%2"),
                                  PokerFormatter::formatMoney(table.blindsSmall, table.MT, true, true, false), second),
             m_lblBlinds.get());

    staticAt(kNotEnoughMoneyId, "/label-not-enough-money", dsc::kHiddenAfterLoad, CStringUtf8(),
             m_lblNotEnoughMoney.get());
    editAt(kAmountEditId, "/edt_money", m_edtMoney.get());
    staticAt(dsc::kNoId, "/label-timeout", 0, CStringUtf8(), m_lblTimeout.get());
    if (staticAt(kRangeTimeoutValueId, "/label-timeout-val", 0, CStringUtf8(), m_lblTimeoutVal.get()) &&
        m_lblTimeout->isWindow())
        m_lblTimeout->setText(text("dlg.seat-cash.lbl-timeout-cap"));
    staticAt(kTimeoutCommentId, "/label-timeout-comment", 0, text("dlg.seat-cash.lbl-timeout-comment"),
             m_lblTimeoutComment.get());

    // The cashier: the link, the button or both; a skin without either
    // cannot be loaded (the missing button's node error ends the load).
    const CStringUtf8 cashierText = text("dlg.seat-cash.hyperlink-cashier");
    const bool hasLink = hasControlNode(CStringUtf8("/hyperlink_cashier"), m_lnkCashier.get());
    if (hasLink)
        loader.loadHyperLink(this, kCashierLinkId, node + "/hyperlink_cashier", 2, cashierText,
                             static_cast<scl::IHyperLink*>(m_lnkCashier.get()));
    if (!hasLink || hasControlNode(CStringUtf8("/btn_cashier"), m_btnCashier.get()))
        loader.loadButton(this, kCashierButtonId, node + "/btn_cashier", 3, cashierText,
                          static_cast<scl::IButton*>(m_btnCashier.get()));

    buttonAt(kMinButtonId, "/btn_money_min", text("dlg.seat-cash.btn-money-min"), m_btnMin.get());
    for (auto& button : m_intermediate)
        if (button->isWindow()) button->destroy();
    m_intermediate.clear();
    const std::size_t limit = table.PType == dsc::kNoLimit ? 10 : 2;
    for (std::size_t i = 0; i < limit; ++i) {
        const CStringUtf8 path = "/btn_money_intermediate" + CStringUtf8::fromInt32(static_cast<std::int32_t>(i + 1));
        if (!loader.hasNode(node + path)) break;
        auto button = std::make_shared<scl::CWidgetButton>(this, false, false);
        loader.loadButton(this, static_cast<std::uint32_t>(kFirstIntermediateId + static_cast<int>(i)), node + path, 3,
                          CStringUtf8(), static_cast<scl::IButton*>(button.get()));
        m_intermediate.push_back(button);
    }
    buttonAt(kMaxButtonId, "/btn_money_max", text("dlg.seat-cash.btn-money-max"), m_btnMax.get());
    if (hasControlNode(CStringUtf8("/money_slider"), m_slider.get()))
        loader.loadSlider(this, kSliderId, node + "/money_slider", 3, static_cast<scl::ITrackBar*>(m_slider.get()));
    staticAt(dsc::kNoId, "/quick-seating-divider", 0, CStringUtf8(), m_quickSeatingDivider.get());
    staticAt(dsc::kNoId, "/auto-rebuy-divider", 0, CStringUtf8(), m_autoRebuyDivider.get());
    checkAt(kQuickSeatingBoxId, "/chk_quick_seating", "dlg.seat-cash.chk-quick-seating", m_chkQuickSeating.get());
    checkAt(kAutoRebuyBoxId, "/chk_auto_rebuy", "dlg.seat-cash.chk-auto-rebuy", m_chkAutoRebuy.get());
    checkAt(kApplyToAllBoxId, "/chk_apply_to_all_tables", "dlg.seat-cash.chk-apply-to-all-tables",
            m_chkApplyToAll.get());
    auto helpAt = [&](const char* path, const char* key, scl::CWidgetStatic* control) {
        if (staticAt(dsc::kNoId, path, 0, CStringUtf8("?"), control)) control->setToolTip(text(key));
    };
    helpAt("/st-quick-seating-info", "dlg.seat-cash.quick-seating-info", m_stQuickSeatingInfo.get());
    helpAt("/st-auto-rebuy-info", "dlg.seat-cash.auto-rebuy-info", m_stAutoRebuyInfo.get());
    helpAt("/st_apply_to_all_tables_info", "dlg.seat-cash.apply-to-all-tables-info", m_stApplyToAllInfo.get());
    staticAt(dsc::kNoId, "/st_auto_rebuy_text_info", 0, text("dlg.seat-cash.st-auto-rebuy-text-info"),
             m_stAutoRebuyTextInfo.get());
    editAt(kQuickSeatingEditId, "/edt_quick_seating_amount", m_edtQuickSeating.get());
    editAt(kAutoRebuyLimitEditId, "/edt_auto_rebuy_min_limit", m_edtAutoRebuyMinLimit.get());
    editAt(kAutoRebuyAmountEditId, "/edt_auto_rebuy_amount", m_edtAutoRebuyAmount.get());

    // Option values.
    if (m_autoRebuyAmountInBb == 0 && m_gameOptions != nullptr) {
        m_isAutoRebuyEnabled = m_gameOptions->isAutoRebuyEnabled();
        m_autoRebuyMinLimitInBb = m_gameOptions->getAutoRebuyMinLimitInBb();
        m_autoRebuyAmountInBb = m_gameOptions->getAutoRebuyAmountInBb();
    }
    if ((table.tableFlags & dsc::kTableFlagAllInOrFold) != 0) {
        // The buy-in of an all-in-or-fold table is fixed: so is its rebuy.
        const std::int64_t inBb = table.blindsBig != 0 ? getMinAmount() / table.blindsBig : 0;
        m_autoRebuyMinLimitInBb = inBb;
        m_autoRebuyAmountInBb = inBb;
        enableControl(m_edtAutoRebuyMinLimit.get(), false);
        enableControl(m_edtAutoRebuyAmount.get(), false);
        cdm::CClientDataModel* model = dataModelPtr();
        if (model != nullptr && model->miniConfig().getBool(Poker::EMiniOption::AllInOrFoldAutoBuyIn)) {
            m_isAutoRebuyEnabled = true;
            if (m_chkAutoRebuy->isWindow()) m_chkAutoRebuy->setChecked(true);
            enableControl(m_chkAutoRebuy.get(), false);
        }
    }
    if (m_chkAutoRebuy->isWindow()) m_chkAutoRebuy->setChecked(m_isAutoRebuyEnabled);
    if (m_gameOptions != nullptr) {
        m_quickSeatingAmountInBb = m_gameOptions->getQuickSeatingAmountInBb();
        if (m_chkQuickSeating->isWindow()) m_chkQuickSeating->setChecked(m_gameOptions->isQuickSeatingEnabled());
    }
    const CStringUtf8 variant = Poker::CStringsBundle::instance().getVariant();
    for (scl::CWidgetEdit* edit : {m_edtQuickSeating.get(), m_edtAutoRebuyMinLimit.get(), m_edtAutoRebuyAmount.get()})
        if (edit->isWindow()) edit->setNumberMaskAsInteger(true, variant, INT32_MIN, INT32_MAX);

    staticAt(dsc::kNoId, "/st_quick_seating_amount", 0, text("dlg.seat-cash.st-quick-seating-amount"),
             m_stQuickSeatingAmount.get());
    staticAt(dsc::kNoId, "/st_quick_seating_amount_bb", 0, text("dlg.seat-cash.st-bb"), m_stQuickSeatingAmountBb.get());
    staticAt(dsc::kNoId, "/st_auto_rebuy_min_limit", 0, text("dlg.seat-cash.st-auto-rebuy-min-limit"),
             m_stAutoRebuyMinLimit.get());
    staticAt(dsc::kNoId, "/st_auto_rebuy_min_limit_bb", 0, text("dlg.seat-cash.st-bb"), m_stAutoRebuyMinLimitBb.get());
    staticAt(dsc::kNoId, "/st_auto_rebuy_amount", 0, text("dlg.seat-cash.st-auto-rebuy-amount"),
             m_stAutoRebuyAmount.get());
    staticAt(dsc::kNoId, "/st_auto_rebuy_amount_bb", 0, text("dlg.seat-cash.st-bb"), m_stAutoRebuyAmountBb.get());
    if (hasControlNode(CStringUtf8("/lnk_quick_seating_and_auto_rebuy"), m_lnkOptions.get()))
        loader.loadHyperLink(this, kOptionLinkId, node + "/lnk_quick_seating_and_auto_rebuy", 0,
                             text("dlg.seat-cash.lnk-quick-seating-and-auto-rebuy"),
                             static_cast<scl::IHyperLink*>(m_lnkOptions.get()));
    buttonAt(kOkId, "/btn_ok", textOr("dlg.seat-cash.ok", "common-string.button.ok"), m_btnOk.get());
    buttonAt(kCancelId, "/btn_cancel", textOr("dlg.seat-cash.cancel", "common-string.button.cancel"),
             m_btnCancel.get());

    // Without a known reservation time the server gives no deadline, and a
    // countdown from nothing would close the dialog at its first second.
    if (hasControlNode(CStringUtf8("/st-reserverd-seat-timeout"), m_stReservedSeatTimeout.get()) &&
        !dsc::isNullTime(m_seatReservedAt) && dsc::reservedSeatTimeout(dataModelPtr()) > 0) {
        const std::int32_t full = static_cast<std::int32_t>(dsc::reservedSeatTimeout(dataModelPtr())) - 1;
        staticAt(dsc::kNoId, "/st-reserverd-seat-timeout", 0, Poker::secondsToDurationText(full),
                 m_stReservedSeatTimeout.get());
    }
    updateAmounts();
    updateState();
}

bool CSeatCashDialog::doDataExchange(bool save) {
    if (!isWindow()) return false;
    struct COption {
        int id;
        std::int64_t* field;
    };
    const COption options[] = {{kQuickSeatingEditId, &m_quickSeatingAmountInBb},
                               {kAutoRebuyLimitEditId, &m_autoRebuyMinLimitInBb},
                               {kAutoRebuyAmountEditId, &m_autoRebuyAmountInBb}};
    for (const COption& option : options) {
        auto* edit = dynamic_cast<scl::IEdit*>(getChildWindowById(option.id));
        if (edit == nullptr) continue;
        if (save) {
            std::int32_t value = 0;
            bool parsed = false;
            try {
                const CStringUtf8 typed = scl::WIN(edit)->getText();
                parsed = !typed.empty();
                if (parsed) value = typed.toInt32();
            } catch (const std::exception&) {
                parsed = false;
            }
            if (!parsed) {
                failDataExchange(option.id);
                return false;
            }
            *option.field = value;
        } else {
            scl::WIN(edit)->setText(CStringUtf8::fromInt32(dsc::clampToInt32(*option.field)));
        }
    }
    return true;
}

// --- amounts -----------------------------------------------------------------------------

Poker::CTableInfoPermanent CSeatCashDialog::tableRecord() {
    cdm::CClientDataModel* model = dataModelPtr();
    return model != nullptr ? model->tables().getTableInfoPermanent(m_tableId) : Poker::CTableInfoPermanent();
}

std::int64_t CSeatCashDialog::bigBlindUnit() {
    const Poker::CTableInfoPermanent table = tableRecord();
    const Poker::CGameParameters game(static_cast<std::uint32_t>(table.GT), static_cast<std::uint32_t>(table.PType),
                                      table.blindsSmall, table.blindsBig, table.ante);
    return game.m_bigBlind;
}

bool CSeatCashDialog::isBigBlindMode() {
    const Poker::CTableInfoPermanent table = tableRecord();
    return bigBlindUnit() != 0 && table.gameAnteType != 'D' && table.GT != 75;
}

std::int32_t CSeatCashDialog::tableMoneyType() {
    // The table's own money type until the currency list names its currency.
    return m_tableCurrency.mt != '_' ? m_tableCurrency.mt : tableRecord().MT;
}

bool CSeatCashDialog::isAllInOrFold() { return (tableRecord().tableFlags & dsc::kTableFlagAllInOrFold) != 0; }

bool CSeatCashDialog::isTimerFree() { return (tableRecord().tableFlags & dsc::kTableFlagTimerFree) != 0; }

bool CSeatCashDialog::isRangeInForce() const {
    if (m_buyInRange.secondsRangeValid == 0) return false;
    try {
        return Poker::timeDiff(Poker::utcNowAsString(), m_buyInRange.receivedAt) <= m_buyInRange.secondsRangeValid;
    } catch (const std::exception&) {
        return false;
    }
}

std::int32_t CSeatCashDialog::getSecondsLeft() const {
    if (!isRangeInForce()) return 0;
    return m_buyInRange.secondsRangeValid - Poker::timeDiff(Poker::utcNowAsString(), m_buyInRange.receivedAt);
}

std::pair<std::int64_t, std::int64_t> CSeatCashDialog::effectiveRange(bool* rangeRaised) {
    cdm::CClientDataModel* model = dataModelPtr();
    const std::pair<std::int64_t, std::int64_t> table =
        model != nullptr ? model->tables().getTableBuyInRange(m_tableId) : std::pair<std::int64_t, std::int64_t>(0, -1);
    if (isRangeInForce()) {
        if (rangeRaised != nullptr) *rangeRaised = m_buyInRange.minBuyIn > table.first;
        return {m_buyInRange.minBuyIn, m_buyInRange.maxBuyIn};
    }
    if (rangeRaised != nullptr) *rangeRaised = false;
    return table;
}

bool CSeatCashDialog::readClientState(Poker::CClientGameStateBase& state) {
    cdm::CClientDataModel* model = dataModelPtr();
    if (model == nullptr) return false;
    const std::uint32_t gameId = model->tables().findLastTableGameId(m_tableId, m_playerEntryIdx, false);
    if (gameId == 0) return false;
    try {
        return model->games().getGameState(gameId, state, false);
    } catch (const std::exception&) {
        return false;
    }
}

Poker::CTablePlayerInfo CSeatCashDialog::getOwnPlayerInfo() {
    Poker::CTablePlayerInfo own;
    own.playerId = 0;
    own.cash = 0;
    if (cdm::CClientDataModel* model = dataModelPtr()) {
        const std::uint32_t playerId = model->playerData().getPlayerId();
        for (const Poker::CTablePlayerInfo& player : model->tables().getTablePlayers(m_tableId))
            if (player.playerId == playerId) {
                own = player;
                break;
            }
    }
    if (own.entryCnt == 0) own.entryCnt = 1;
    return own;
}

std::uint32_t CSeatCashDialog::entries() { return static_cast<std::uint32_t>(getOwnPlayerInfo().entryCnt & 0xFF); }

std::int64_t CSeatCashDialog::getCashAtTable() {
    if (m_isAddMoney) {
        Poker::CClientGameStateBase state;
        if (readClientState(state) && state.clientIdx != dsc::kNoSeat && state.clientIdx < state.seats.size() &&
            (state.seats[state.clientIdx].status & dsc::kSeatReserved) == 0)
            return state.seats[state.clientIdx].stack;
    }
    const Poker::CTablePlayerInfo own = getOwnPlayerInfo();
    return own.playerId != 0 ? own.cash : 0;
}

std::int64_t CSeatCashDialog::getMinAmount() {
    bool raised = false;
    return getMinAmount(raised);
}

std::int64_t CSeatCashDialog::getMinAmount(bool& rangeRaised) {
    cdm::CClientDataModel* model = dataModelPtr();
    Poker::CClientGameStateBase state;
    if (readClientState(state) && state.clientIdx != dsc::kNoSeat && state.clientIdx < state.seats.size()) {
        const std::uint32_t status = state.seats[state.clientIdx].status;
        const bool sitDownPending =
            model != nullptr && model->isRequestPending(dsc::kSitDownRequest, m_tableId, "tableId");
        if ((status & dsc::kSeatReserved) == 0 && !sitDownPending && state.tournId == 0 && state.tableState != 0 &&
            state.tableState != 3 && (status & dsc::kSeatDealt) != 0) {
            // Dealt into the running hand: any amount tops up after it.
            rangeRaised = false;
            return 0;
        }
    }
    const std::pair<std::int64_t, std::int64_t> range = effectiveRange(&rangeRaised);
    const std::int64_t low = range.first;
    const std::int64_t high = range.second;
    std::int64_t r = 0;
    if (m_isAddMoney) {
        r = low - getCashAtTable();
        if (r <= 0) r = high > 0 ? 1 : 0;
    } else {
        r = static_cast<std::int64_t>(entries()) * low - getCashAtTable();
    }
    return std::max<std::int64_t>(r, 0);
}

std::int64_t CSeatCashDialog::getBuyInBalance() {
    std::int64_t b = m_balance;
    if ((b == 0 || b < getMinAmount()) && m_hasExchangeRate)
        b = cdm::CClientDataModel::convertAmount(m_preferredBalance, m_preferredCurrency, m_tableCurrency,
                                                 m_exchangeRate);
    return b;
}

bool CSeatCashDialog::hasEnoughMoney(std::int64_t minimum, std::int64_t balance) {
    if (minimum > 0 && balance < minimum) return false;
    return balance != 0 || minimum > 0;
}

std::int64_t CSeatCashDialog::getMaxAmount(bool capByTableWhenPoor) {
    const std::pair<std::int64_t, std::int64_t> range = effectiveRange();
    const std::int64_t low = range.first;
    const std::int64_t high = range.second;
    std::int64_t b = getBuyInBalance();
    if (capByTableWhenPoor && !hasEnoughMoney(low, b)) b = high;
    if (high >= 0) {
        const std::int64_t cash = getCashAtTable();
        b = m_isAddMoney ? std::min(b, high - cash) : std::min(b, static_cast<std::int64_t>(entries()) * high - cash);
    }
    return std::max<std::int64_t>(b, 0);
}

bool CSeatCashDialog::isMaxBuyInReached() {
    const std::int64_t high = effectiveRange().second;
    if (high < 0) return false;
    const std::int64_t cash = getCashAtTable();
    return m_isAddMoney ? cash >= high : cash >= static_cast<std::int64_t>(entries()) * high;
}

std::int64_t CSeatCashDialog::getIntermediateAmount(unsigned index, bool nested) {
    const std::size_t n = std::max<std::size_t>(m_intermediate.size(), 1);
    const std::int64_t min = getMinAmount();
    const std::int64_t max = std::max(getMaxAmount(true), min);
    const Poker::CTableInfoPermanent table = tableRecord();
    const std::int64_t unit = bigBlindUnit();
    const bool bbMode = isBigBlindMode();
    const std::int64_t v = static_cast<std::int64_t>(static_cast<double>(index + 1) * static_cast<double>(max - min) /
                                                         static_cast<double>(n + 1) +
                                                     static_cast<double>(min));
    std::int64_t w = v;
    if (table.PType == dsc::kNoLimit && index <= 2 && dsc::kNoLimitPresets[index] > 0)
        w = dsc::kNoLimitPresets[index] * unit;
    std::int64_t q = 0;
    std::int64_t r = 0;
    if (bbMode) {
        q = w / unit;
        r = Poker::roundAmount(static_cast<long double>(q) / 10.0L);
    } else {
        q = v;
        const std::int64_t multiplier = std::max<std::int64_t>(m_tableCurrency.getMultiplier(), 1);
        r = Poker::roundAmount(static_cast<long double>(v) / 10.0L / static_cast<long double>(multiplier)) *
            multiplier;
    }
    std::int64_t result = 10 * r;
    if (!nested) {
        for (unsigned j = 0; j < static_cast<unsigned>(m_intermediate.size()); ++j) {
            if (j == index) continue;
            const std::int64_t other = getIntermediateAmount(j, true);
            if (r == 0 || result == other || other == 0) {
                result = q;
                break;
            }
        }
    }
    return result;
}

CStringUtf8 CSeatCashDialog::formatMoney(std::int64_t amount) {
    return PokerFormatter::formatMoney(amount, tableMoneyType(), true, true, false);
}

void CSeatCashDialog::setAmount(std::int64_t amount, bool moveSlider) {
    const std::int32_t moneyType = tableRecord().MT;
    const CStringUtf8 text = m_amountFormatter != nullptr
                                 ? PokerFormatter::formatMoney(amount, moneyType, false, true, false)
                                 : utils::formatMoneyPlain(amount, moneyType);
    const bool wasShowing = m_showingAmount;
    m_showingAmount = true;
    if (m_edtMoney->isWindow()) {
        if (m_edtMoney->m_swapPlaceholderOnFocus && m_edtMoney->hasFocus()) {
            m_edtMoney->setPlaceholderText(text);
            m_edtMoney->setText(CStringUtf8());
        } else {
            m_edtMoney->setText(text);
        }
    }
    if (moveSlider && m_slider->isWindow()) m_slider->setValue(dsc::clampToInt32(amount));
    m_showingAmount = wasShowing;
}

bool CSeatCashDialog::readAmount(double& out, bool reportErrors) {
    if (!m_edtMoney->isWindow()) return false;
    CStringUtf8 text = m_edtMoney->getText();
    if (text.empty() && m_edtMoney->m_swapPlaceholderOnFocus && m_edtMoney->hasFocus())
        text = m_edtMoney->getPlaceholderText();
    if (m_amountFormatter != nullptr) {
        if (m_edtMoney->hasFocus()) text = m_amountFormatter->normalizeAmountText(text);
        return m_amountFormatter->parseAmount(text, out, reportErrors ? this : nullptr);
    }
    try {
        out = scl::IForm::stringToDouble(text);
        return true;
    } catch (const std::exception&) {
        if (reportErrors) failDataExchange(kAmountEditId);
        return false;
    }
}

bool CSeatCashDialog::normalizeAmount() {
    const std::int32_t moneyType = tableRecord().MT;
    const std::int64_t min = getMinAmount();
    const std::int64_t max = getMaxAmount(false);
    if (min <= m_amount && m_amount <= max) return true;
    if (m_amount < min && !utils::hasVisibleFunds(min - m_amount, moneyType)) {
        m_amount = min;
        return true;
    }
    if (m_amount > max && !utils::hasVisibleFunds(m_amount - max, moneyType)) {
        m_amount = max;
        return true;
    }
    return false;
}

void CSeatCashDialog::updateAmounts() {
    if (!isWindow()) return;
    const std::pair<std::int64_t, std::int64_t> range = effectiveRange();
    const std::int64_t m0 = range.first;
    if (m_lblBalanceVal->isWindow()) {
        const bool hidden = m_chkShowBalance->isWindow() && !m_chkShowBalance->isChecked();
        m_lblBalanceVal->setText(hidden ? getText(CStringUtf8("dlg.seat-cash.lbl-hide-balance"))
                                        : formatMoney(getBuyInBalance()));
    }
    std::int64_t a = getMinAmount();
    if (a == 0) a = m0 <= 0 ? getMaxAmount(false) : std::min(getMaxAmount(false), m0);
    // An amount the player chose stays: a balance or currency update while
    // the dialog is open must not overwrite what was typed.
    double typed = 0;
    if (m_amountChosen && readAmount(typed, false))
        a = utils::doubleToFunds(tableMoneyType(), typed);
    else
        setAmount(a, false);

    const std::int64_t min = getMinAmount();
    const std::int64_t max = getMaxAmount(false);
    const std::int64_t top = std::max(max, min);
    const bool bbMode = isBigBlindMode();
    const std::int64_t unit = bigBlindUnit();
    std::int64_t last = 0;
    for (std::size_t i = 0; i < m_intermediate.size(); ++i) {
        std::int64_t v = getIntermediateAmount(static_cast<unsigned>(i), false);
        CStringUtf8 caption;
        if (bbMode) {
            caption = tvl::base::formatArg(getText(CStringUtf8("dlg.seat-cash.btn-money-intermediate1")),
                                           CStringUtf8::fromInt64(v));
            v *= unit;
        } else {
            caption = formatMoney(v);
        }
        scl::CWidgetButton& button = *m_intermediate[i];
        if (button.isWindow()) {
            button.setText(caption);
            button.setEnabled(min < max && min <= v && v <= top);
        }
        last = v;
    }
    enableControl(m_btnMax.get(), min < max && (m_intermediate.empty() || last != top));
    if (m_slider->isWindow()) {
        m_slider->setMinimum(dsc::clampToInt32(min));
        m_slider->setMaximum(dsc::clampToInt32(top));
        m_slider->setValue(dsc::clampToInt32(a));
        m_slider->setSingleStep(100);
        m_slider->setPageStep(100);
    }
}

void CSeatCashDialog::setLabel(scl::CWidgetStatic* label, const CStringUtf8& text, bool visible) {
    if (!label->isWindow()) return;
    label->setText(text);
    label->show(visible);
}

void CSeatCashDialog::updateState() {
    if (!isWindow()) return;
    bool rangeRaised = false;
    const std::int64_t min = getMinAmount(rangeRaised);
    const std::int64_t max = getMaxAmount(false);
    const std::int64_t balance = getBuyInBalance();
    const bool enough = hasEnoughMoney(min, balance);
    const bool full = isMaxBuyInReached();
    const bool can = enough && !full;
    const bool allInOrFold = isAllInOrFold();
    const bool inForce = isRangeInForce();
    const bool timerFree = isTimerFree();

    enableControl(m_edtMoney.get(), can && (max > min || (allInOrFold && min > 0 && max >= min)));

    if (m_lblNotEnoughMoney->isWindow()) {
        if (enough) {
            if (full)
                setLabel(m_lblNotEnoughMoney.get(), getText(CStringUtf8("dlg.seat-cash.label-max-buy-in-exceeded")),
                         true);
            else
                m_lblNotEnoughMoney->show(false);
        } else if (m_isAddMoney) {
            setLabel(m_lblNotEnoughMoney.get(), getText(CStringUtf8("dlg.seat-cash.label-not-enough-money-to-add")),
                     true);
        } else {
            const CStringUtf8 previous("dlg.seat-cash.label-not-enough-money-to-sit.prev-played");
            CStringUtf8 text;
            if (rangeRaised && hasText(previous)) {
                text = tvl::base::formatArg(getString(previous), formatMoney(min));
            } else {
                text = getText(CStringUtf8("dlg.seat-cash.label-not-enough-money-to-sit"));
                if (min > 0)
                    text += tvl::base::formatArg(getString(CStringUtf8("dlg.seat-cash.label-min-buy-in")),
                                                 formatMoney(min));
            }
            setLabel(m_lblNotEnoughMoney.get(), text, true);
        }
    }
    enableControl(m_btnOk.get(), can);

    const bool timeoutShown = can && inForce && !timerFree;
    showControl(m_lblTimeout.get(), timeoutShown);
    showControl(m_lblTimeoutVal.get(), timeoutShown);
    showControl(m_lblTimeoutComment.get(), !shows(m_lblNotEnoughMoney.get()) && inForce && !timerFree);

    if ((m_balance == 0 || m_balance < min) && m_hasExchangeRate) {
        m_isConversionUsed = true;
        setLabel(m_lblConversion.get(), getText(CStringUtf8("dlg.seat-cash.conversion-caption")), true);
        setLabel(m_lblExchangeRateCaption.get(), getText(CStringUtf8("dlg.seat-cash.exchange-rate-caption")), true);
        setLabel(m_lblExchangeRate.get(),
                 tvl::base::formatArg(getString(CStringUtf8("dlg.seat-cash.exchange-rate")), m_preferredCurrency.name,
                                      m_tableCurrency.name, CStringUtf8("1"), m_exchangeRate.getRateText()),
                 true);
    } else {
        m_isConversionUsed = false;
    }

    if (m_edtMoney->isWindow()) {
        m_amountFormatter =
            std::make_unique<utils::CEditControlCurrencyFormatter>(m_edtMoney.get(), dataModelPtr(), m_tableCurrency);
        m_edtMoney->setNumberMaskAsCurrency(true, Poker::CStringsBundle::instance().getVariant(),
                                            m_amountFormatter.get(), m_amountFormatter->displayCurrency().precShow);
    }

    if (allInOrFold) {
        if (m_edtMoney->isWindow()) m_edtMoney->setReadOnly(true);
        enableControl(m_slider.get(), false);
        enableControl(m_btnMin.get(), false);
        enableControl(m_btnMax.get(), false);
        for (auto& button : m_intermediate) enableControl(button.get(), false);
    }
}

void CSeatCashDialog::updateTimeoutText() {
    const CStringUtf8 left = Poker::secondsToMinutesString(getSecondsLeft());
    if (m_lblTimeoutVal->isWindow())
        m_lblTimeoutVal->setText(tvl::base::formatArg(getString(CStringUtf8("dlg.seat-cash.lbl-timeout-val")), left));
    else if (m_lblTimeout->isWindow())
        m_lblTimeout->setText(tvl::base::formatArg(getString(CStringUtf8("dlg.seat-cash.lbl-timeout")), left));
}

void CSeatCashDialog::updateStakes() {
    if (!m_lblAllStakesVal->isWindow() && !m_lblAvgStakeVal->isWindow()) return;
    cdm::CClientDataModel* model = dataModelPtr();
    if (model == nullptr) return;
    const Poker::CTableInfo table = model->tables().getTableInfo(m_tableId);
    std::int64_t count = 0;
    for (const Poker::CTablePlayerInfo& player : model->tables().getTablePlayers(m_tableId))
        if (player.cash > 0) ++count;
    scl::CWidgetStatic* const labels[] = {m_lblAllStakes.get(), m_lblAllStakesVal.get(), m_lblAvgStake.get(),
                                          m_lblAvgStakeVal.get()};
    if (count == 0) {
        for (scl::CWidgetStatic* label : labels) showControl(label, false);
        return;
    }
    const std::int64_t average = table.cash3;
    if (m_lblAllStakesVal->isWindow()) m_lblAllStakesVal->setText(formatMoney(count * average));
    if (m_lblAvgStakeVal->isWindow()) m_lblAvgStakeVal->setText(formatMoney(average));
    for (scl::CWidgetStatic* label : labels) showControl(label, true);
}

void CSeatCashDialog::reloadBalances() {
    cdm::CClientDataModel* model = dataModelPtr();
    if (model == nullptr) return;
    m_balance = model->playerData().getBalance(tableMoneyType());
    m_preferredBalance = m_preferredCurrency.mt != '_' ? model->playerData().getBalance(m_preferredCurrency.mt) : 0;
}

void CSeatCashDialog::updateExchangeRate() {
    cdm::CClientDataModel* model = dataModelPtr();
    m_hasExchangeRate = model != nullptr && m_preferredCurrency.mt != '_' &&
                        m_preferredCurrency.mt != m_tableCurrency.mt &&
                        model->exchangeRates().getExchangeRate(m_preferredCurrency.id, m_tableCurrency.id,
                                                               m_exchangeRate);
}

void CSeatCashDialog::openCashier() {
    auto* manager = dynamic_cast<cc::CAppManager*>(cc::g_appManager);
    if (manager != nullptr && manager->helper() != nullptr) manager->helper()->showCashier();
}

void CSeatCashDialog::focusDefaultControl() {
    if (shows(m_slider.get()) && m_slider->isEnabled())
        m_slider->setFocus();
    else if (shows(m_btnOk.get()) && m_btnOk->isEnabled())
        m_btnOk->setFocus();
    else if (m_btnCancel->isWindow())
        m_btnCancel->setFocus();
    if (m_edtMoney->isWindow()) m_edtMoney->deselect();
}

// --- controls ----------------------------------------------------------------------------

bool CSeatCashDialog::shows(scl::IWindow* control) {
    return control != nullptr && control->isWindow() && !control->isHidden();
}

void CSeatCashDialog::showControl(scl::IWindow* control, bool visible) {
    if (control != nullptr && control->isWindow()) control->show(visible);
}

void CSeatCashDialog::enableControl(scl::IWindow* control, bool enabled) {
    if (control != nullptr && control->isWindow()) control->setEnabled(enabled);
}

void CSeatCashDialog::buttonClicked(scl::IButton* button) {
    if (button == nullptr) return;
    const int id = scl::WIN(button)->getCtrlId();
    switch (id) {
        case kMinButtonId:
            m_amountChosen = true;
            setAmount(getMinAmount(), true);
            return;
        case kMaxButtonId:
            m_amountChosen = true;
            setAmount(getMaxAmount(false), true);
            return;
        case kOkId:
        case kCancelId: closeDialog(id); return;
        case kCashierButtonId: openCashier(); return;
        default: break;
    }
    if (id >= kFirstIntermediateId && id < kFirstIntermediateId + static_cast<int>(m_intermediate.size())) {
        std::int64_t v = getIntermediateAmount(static_cast<unsigned>(id - kFirstIntermediateId), false);
        if (isBigBlindMode()) v *= bigBlindUnit();
        m_amountChosen = true;
        setAmount(v, true);
    }
}

void CSeatCashDialog::checkBoxClicked(scl::ICheckBox* checkBox) {
    if (checkBox == nullptr || scl::WIN(checkBox)->getCtrlId() != kShowBalanceBoxId) return;
    if (!m_lblBalanceVal->isWindow()) return;
    m_lblBalanceVal->setText(checkBox->isChecked() ? formatMoney(getBuyInBalance())
                                                   : getText(CStringUtf8("dlg.seat-cash.lbl-hide-balance")));
}

bool CSeatCashDialog::hyperLinkClicked(scl::IHyperLink* link) {
    if (link == nullptr) return false;
    const int id = scl::WIN(link)->getCtrlId();
    if (id == kOptionLinkId) {
        LoadResizeRules();
        return true;
    }
    if (id == kCashierLinkId) {
        openCashier();
        return true;
    }
    return false;
}

void CSeatCashDialog::trackBarChanged(scl::ITrackBar* trackBar, std::int32_t value) {
    if (trackBar == nullptr) return;
    std::int64_t amount = value;
    if (value != trackBar->getMinimum() && value != trackBar->getMaximum() && value > 99) amount = (value / 100) * 100;
    m_amountChosen = true;
    setAmount(amount, false);
}

void CSeatCashDialog::trackBarReleased(scl::ITrackBar* trackBar) { static_cast<void>(trackBar); }

void CSeatCashDialog::editTextChanged(scl::IEdit* edit) {
    static_cast<void>(edit);
    double value = 0;
    if (!readAmount(value, false) || !m_slider->isWindow()) return;
    // Typed by the player, not shown by the dialog itself.
    if (!m_showingAmount) m_amountChosen = true;
    // The slider follows without moving the edit back.
    const QSignalBlocker quiet(m_slider->qObject());
    m_slider->setValue(dsc::clampToInt32(utils::doubleToFunds(tableRecord().MT, value)));
}

bool CSeatCashDialog::formTextInput(int key, unsigned modifiers, const CStringUtf8& text, unsigned nativeVirtualKey) {
    constexpr unsigned kBlocking = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if ((modifiers & kBlocking) == 0 && !text.empty() &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
        shows(m_edtMoney.get()) && m_edtMoney->isEnabled() && !m_edtMoney->hasFocus()) {
        m_edtMoney->setFocus();
        m_edtMoney->setText(text);
        editTextChanged(m_edtMoney.get());
        return true;
    }
    return gui::CWidgetPokerDialog::formTextInput(key, modifiers, text, nativeVirtualKey);
}

void CSeatCashDialog::showRangeMessage(std::int64_t min, std::int64_t max) {
    showWarningMessageAsync(tvl::base::formatArg(getString(CStringUtf8("dlg.seat-cash.msg-buy-only-range")),
                                                 formatMoney(min), formatMoney(max)),
                            getText(CStringUtf8("dlg.messagebox-caption.error")), noCompletion);
    if (m_edtMoney->isWindow()) {
        m_edtMoney->setFocus();
        m_edtMoney->selectAll();
    }
}

bool CSeatCashDialog::formMayClose(int result) {
    if (result != kOkId) return true;
    double value = 0;
    if (!doDataExchange(true) || !readAmount(value, true)) return false;
    const std::int32_t moneyType = tableRecord().MT;
    m_amount = utils::doubleToFunds(moneyType, value);
    if (!shows(m_edtMoney.get())) m_amount = getMaxAmount(false);
    if (!normalizeAmount()) {
        showRangeMessage(getMinAmount(), getMaxAmount(false));
        return false;
    }
    struct CCheck {
        scl::CWidgetCheckBox* box;
        std::int64_t value;
        const char* emptyKey;
        const char* negativeKey;
        scl::CWidgetEdit* edit;
    };
    const CCheck checks[] = {
        {m_chkQuickSeating.get(), m_quickSeatingAmountInBb, "dlg.seat-cash.msg-empty-quick-seating-amount",
         "dlg.seat-cash.msg-negative-quick-seating-amount", m_edtQuickSeating.get()},
        {m_chkAutoRebuy.get(), m_autoRebuyMinLimitInBb, "dlg.seat-cash.msg-empty-auto-rebuy-min-limit",
         "dlg.seat-cash.msg-negative-auto-rebuy-min-limit", m_edtAutoRebuyMinLimit.get()},
        {m_chkAutoRebuy.get(), m_autoRebuyAmountInBb, "dlg.seat-cash.msg-empty-auto-rebuy-amount",
         "dlg.seat-cash.msg-negative-auto-rebuy-amount", m_edtAutoRebuyAmount.get()},
    };
    for (const CCheck& check : checks) {
        if (!check.box->isWindow() || !check.box->isChecked() || check.value > 0) continue;
        showWarningMessageAsync(getText(CStringUtf8(check.value == 0 ? check.emptyKey : check.negativeKey)),
                                getText(CStringUtf8("dlg.messagebox-caption.error")), noCompletion);
        if (check.edit->isWindow()) check.edit->setFocus();
        return false;
    }
    return true;
}

bool CSeatCashDialog::autoRebuyChecked() const { return m_chkAutoRebuy->isWindow() && m_chkAutoRebuy->isChecked(); }

void CSeatCashDialog::handOverOptions() {
    if (m_gameOptions != nullptr) {
        const bool quick = m_chkQuickSeating->isWindow() && m_chkQuickSeating->isChecked();
        m_gameOptions->setQuickSeatingEnabled(quick);
        if (quick) m_gameOptions->setQuickSeatingAmountInBb(m_quickSeatingAmountInBb);
    }
    if (m_chkApplyToAll->isWindow() && m_chkApplyToAll->isChecked() && cc::g_appManager != nullptr) {
        const bool limitEditable = m_edtAutoRebuyMinLimit->isWindow() && m_edtAutoRebuyMinLimit->isEnabled();
        const bool amountEditable = m_edtAutoRebuyAmount->isWindow() && m_edtAutoRebuyAmount->isEnabled();
        cc::g_appManager->setAutoRebuy(autoRebuyChecked(), limitEditable ? m_autoRebuyMinLimitInBb : 0,
                                       amountEditable ? m_autoRebuyAmountInBb : 0);
    }
}

void CSeatCashDialog::formClosing(int result) {
    // The options go before the table window reads the outcome.
    if (result == kOkId) handOverOptions();
    stopTimer(kRangeTimer);
    stopTimer(kReservedSeatTimer);
    gui::CWidgetPokerDialog::formClosing(result);
}

// --- timers and notifications --------------------------------------------------------------

void CSeatCashDialog::onTimerFired(scl::CTimer* timer) {
    const int id = timer != nullptr ? static_cast<int>(timer->getId()) : -1;
    if (id == kRangeTimer) {
        if (isRangeInForce()) {
            updateTimeoutText();
            updateState();
        } else {
            stopTimer(kRangeTimer);
            updateAmounts();
            updateTimeoutText();
            updateState();
        }
        return;
    }
    if (id == kReservedSeatTimer && m_stReservedSeatTimeout->isWindow()) {
        std::int32_t left = 0;
        try {
            left = static_cast<std::int32_t>(dsc::reservedSeatTimeout(dataModelPtr())) - 1 -
                   Poker::timeDiff(Poker::utcNowAsString(), m_seatReservedAt);
        } catch (const std::exception&) {
            left = 0;
        }
        if (left <= 0) {
            stopTimer(kReservedSeatTimer);
            closeDialog(kCancelId);
            return;
        }
        m_stReservedSeatTimeout->setText(Poker::secondsToDurationText(left));
    }
    gui::CWidgetPokerDialog::onTimerFired(timer);
}

void CSeatCashDialog::onGameUpdated() {
    Poker::CClientGameStateBase state;
    if (!readClientState(state)) return;
    if (!m_isAddMoney) {
        if (state.clientIdx == dsc::kNoSeat) closeDialog(kCancelId);
        return;
    }
    const Poker::CTableInfoPermanent table = tableRecord();
    if (!dsc::isOneOf(table.GT, dsc::kOpenFaceChinese) || state.tableState != 0) return;
    if (state.clientIdx != dsc::kNoSeat && state.clientIdx < state.seats.size()) {
        const std::uint32_t flags = state.seats[state.clientIdx].status & (0x2000000u | 0x4000000u);
        if (flags == 0x2000000u) closeDialog(kCancelId);
    }
}

void CSeatCashDialog::onNotification(N notification) {
    if (notification != nullptr && isWindow()) {
        const std::uint32_t kind = notification->getKind();
        if (kind == cdm::ntGameUpdated && notification->getObjectId() == m_tableId) {
            onGameUpdated();
        } else if (kind == cdm::ntAccountUpdated) {
            reloadBalances();
            updateAmounts();
            updateState();
        } else if (kind == cdm::ntTableUpdated && notification->getObjectId() == m_tableId) {
            updateStakes();
        } else if (kind == cdm::ntCurrencyExchangeRatesUpdate) {
            if (!m_hasExchangeRate) {
                updateExchangeRate();
                updateAmounts();
                updateState();
            }
        } else if (kind == cdm::ntCurrenciesUpdate) {
            fillCurrencies();
            reloadBalances();
            updateAmounts();
            updateState();
        }
    }
    gui::CWidgetPokerDialog::onNotification(notification);
}

// --- opening over a table window ----------------------------------------------------------

gui::IPokerDialog* openSeatCashDialog(ITableDialogCommon& window, const CTableBuyInRange* sitDownRange) {
    cdm::CClientDataModel* model = window.dataModel();
    gui::IPokerDialog* table = window.pokerDialog();
    scl::IForm* form = window.tableForm();
    if (model == nullptr || table == nullptr || form == nullptr) return nullptr;
    gui::CGameOptionsHolder* options = window.getTableBase();
    CSeatCashDialog* dialog =
        sitDownRange != nullptr
            ? new CSeatCashDialog(model, table->pumpPtr(), &window, window.tableId(), window.entryIdx(), *sitDownRange,
                                  false, options, window.m_seatReservedAt)
            : new CSeatCashDialog(model, table->pumpPtr(), &window, window.tableId(), window.entryIdx(), true, options);
    dialog->createTopLevelForm(form);
    // A skin that cannot be laid out closes the form at once.
    if (!dialog->isWindow()) return nullptr;
    if (sitDownRange != nullptr) dialog->centerWindow();
    dialog->show(true);
    return dialog;
}

// The add-money command of the table window: the dialog for the held seat.
gui::IPokerDialog* createAddMoneyCashDialog(const CSidePanelHost& host, std::uint32_t tableId,
                                            std::uint32_t entryIdx, gui::ITableDialogBase* options) {
    static_cast<void>(tableId);
    static_cast<void>(entryIdx);
    static_cast<void>(options);
    return host.window != nullptr ? openSeatCashDialog(*host.window, nullptr) : nullptr;
}

}  // namespace forms
}  // namespace Poker
