#include "forms/table/TableDialog.h"

#include <QtCore/QSettings>

#include <algorithm>
#include <cctype>
#include <string>

#include "cdm/ClientDataModel.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/ValueTextConverter.h"
#include "common/game/ClientGameState.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableDialogBetRules.h"
#include "forms/table/TableDialogGameTypes.h"
#include "forms/table/TableJackpotPanel.h"
#include "forms/table/TableQuickBetButtons.h"
#include "forms/table/TableStakeControls.h"
#include "forms/table/TableStakeControlsPanel.h"
#include "gui/base/guiresloader.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/table/GameDataHelper.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/table/scene/TableGraphicsData.h"
#include "gui/table/scene/TableGraphicsDataBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "gui/ui/iactionbutton.h"
#include "scl/ui/iform.h"
#include "scl/ui/scltimer.h"
#include "scl/ui/iwindow.h"
#include "tvl/Core/Exception.h"
#include "utils/QtPokerUtils/QtPokerUtils.h"

namespace Poker {
namespace forms {

using tvl::base::CStringUtf8;

namespace {

constexpr std::uint32_t kHidden = 0x40;
constexpr std::int32_t kFixedLimit = 'F';

enum : std::int32_t {
    kFold = 1,
    kCheck = 2,
    kCall = 3,
    kAnte = 4,
    kBringIn = 5,
    kBigBlind = 7,
    kBet = 8,
    kRaise = 9,
    kShowCards = 10,
    kWaitBB = 14,
    kTimeBank = 15,
    kDrawCards = 18,
    kStandPat = 19,
    kChinesePlay = 21,
    kDoubleBet = 24,
    kStraddle = 25,
    kFastFold = 27,
};

// Seat state bits of the time bank.
constexpr std::uint32_t kTimeBankRunning = 0x20000000u;
constexpr std::uint32_t kAutoTimeBank = 0x40000000u;

bool carriesAmount(std::int32_t action) {
    switch (action) {
        case kCall: case kAnte: case kBringIn: case 6: case kBigBlind: case kBet: case kRaise: case kDoubleBet:
        case kStraddle:
            return true;
        default:
            return false;
    }
}

std::string lowered(const CStringUtf8& text) {
    std::string s(text.c_str(), text.size());
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

CStringUtf8 withLineEnd(CStringUtf8 text) {
    if (std::string(text.c_str(), text.size()).find('\n') == std::string::npos) text.append("\n");
    return text;
}

bool live(scl::IWindow* window) { return window != nullptr && window->isWindow(); }

}  // namespace

const std::vector<ITableDialog::CControlRow>& ITableDialog::controlRows() {
    using C = EControl;
    using K = EKind;
    using W = ECondition;
    using B = EBinding;
    static const std::vector<CControlRow> rows = {
        {C::SitOutNextBB, K::CheckBox, "/chksitoutnextbb", 11725, "dlg.table.chksitoutnextbb", W::SitOutNextBB, B::Guarded, kHidden},
        {C::Ante, K::CheckBox, "/chkante", 11603, "dlg.table.chkante", W::Always, B::Mandatory, kHidden},
        {C::Blind, K::CheckBox, "/chkblind", 11619, "dlg.table.chkblind", W::Always, B::Mandatory, kHidden},
        {C::WaitBB, K::CheckBox, "/chkwaitbb", 11653, "dlg.table.chkwaitbb", W::Always, B::Mandatory, kHidden},
        {C::WaitBBHelp, K::Static, "/label-wait-bb-help", 11682, nullptr, W::Always, B::Mandatory, kHidden},
        {C::Muck, K::CheckBox, "/chkmuck", 11620, "dlg.table.chkmuck", W::Always, B::Mandatory, kHidden},
        {C::RunItTwice, K::CheckBox, "/chk-run-it-twice", 11621, "dlg.table.chk-run-it-twice", W::Always, B::Mandatory, kHidden},
        {C::BankUp, K::CheckBox, "/chk-bank-up", 11727, "dlg.table.chk-bank-up", W::Always, B::Optional, kHidden},
        {C::Straddle, K::CheckBox, "/chk-straddle", 41714, "dlg.table.chk-straddle", W::Always, B::Optional, kHidden},
        {C::NoStraddle, K::CheckBox, "/chk-no-straddle", 11761, "dlg.table.chk-no-straddle", W::NoStraddle, B::Optional, kHidden},
        {C::CheckFold, K::CheckBox, "/chkcheckfold", 11608, "dlg.table.chkcheckfold", W::Always, B::Mandatory, kHidden},
        {C::Fold, K::CheckBox, "/chkfold", 11629, "dlg.table.chkfold", W::Always, B::Mandatory, kHidden},
        {C::ReturnPoints, K::CommonButton, "/btn-return-points", 41713, "dlg.table.btn-return-points", W::Always, B::Guarded, kHidden},
        {C::RabbitHunting, K::CommonButton, "/btn-rabbit-hunting", 11764, nullptr, W::Always, B::Guarded, kHidden},
        {C::AutoDiscard, K::CheckBox, "/chk-auto-discard", 11669, "dlg.table.chk-auto-discard", W::PineappleTable, B::Guarded, kHidden},
        {C::CheckCallAny, K::CheckBox, "/chkcheckcallany", 11624, nullptr, W::Always, B::Mandatory, kHidden},
        {C::CheckCall, K::CheckBox, "/chkcheckcall", 11609, nullptr, W::Always, B::Mandatory, kHidden},
        {C::BankUpInfo, K::Button, "/btn_bank_up_info", 11728, nullptr, W::Always, B::Optional, 0x4A},
        {C::BetRaiseAny, K::CheckBox, "/chkbetraiseany", 11625, "dlg.table.chkbetraiseany", W::BetRaiseAny, B::Mandatory, kHidden},
        {C::BetRaise, K::CheckBox, "/chkbetraise", 11610, nullptr, W::Always, B::Mandatory, kHidden},
        {C::StandPat, K::CheckBox, "/chkstandpat", 11611, "dlg.table.chkstandpat", W::Always, B::Optional, kHidden},
        {C::BankUpBackground, K::Static, "/bank_up_background", -1, nullptr, W::Always, B::Optional, kHidden},
        {C::BankUpMultiplier, K::Static, "/st_bank_up_multiplier", -1, nullptr, W::Always, B::Optional, kHidden},
        {C::BankUpJackpot, K::Static, "/st_bank_up_jackpot", -1, nullptr, W::Always, B::Optional, kHidden},
        {C::DrawsRemained, K::Static, "/lbl-draws-remained", 11693, nullptr, W::Always, B::Optional, kHidden},
        {C::DrawHint, K::Static, "/lbl-draw-hint", 11694, "dlg.table.draw-hint", W::Always, B::Optional, kHidden},
        {C::SortCardsNone, K::CheckBox, "/btn-sort-cards-none", 11699, "dlg.table.no-order", W::ChineseGame, B::Mandatory, kHidden},
        {C::SortCardsSuit, K::CheckBox, "/btn-sort-cards-suit", 11700, "dlg.table.order-by-suit", W::ChineseGame, B::Mandatory, kHidden},
        {C::SortCardsValue, K::CheckBox, "/btn-sort-cards-value", 11701, "dlg.table.order-by-value", W::ChineseGame, B::Mandatory, kHidden},
        {C::ToggleSortCards, K::Button, "/btn-toggle-sort-cards", 11726, nullptr, W::ChineseGame, B::Optional, 0x41},
        {C::ClearFront, K::Button, "/btn-clear-front", 11702, "dlg.table.clear-front", W::ChineseGame, B::Mandatory, 0x41},
        {C::ClearMiddle, K::Button, "/btn-clear-middle", 11703, "dlg.table.clear-middle", W::ChineseGame, B::Mandatory, 0x41},
        {C::ClearBack, K::Button, "/btn-clear-back", 11704, "dlg.table.clear-back", W::ChineseGame, B::Mandatory, 0x41},
        {C::AutoConfirm, K::CheckBox, "/chkautoconfirm", 11770, "dlg.table.chk-auto-ready", W::ChineseAutoConfirm, B::WhenPresent, kHidden},
        {C::Insurance, K::CommonCheckBox, "/chk-insurance", 11773, "dlg.table.chk-insurance", W::InsuranceTable, B::WhenPresent, kHidden},
        // The jackpot display when the skin has no jackpot container.
        {C::JackpotBackground, K::Static, "/jackpot-background", 11678, nullptr, W::JackpotStatics, B::Mandatory, 0},
        {C::JackpotLabel, K::Static, "/jackpot-label", 11679, nullptr, W::JackpotStatics, B::Mandatory, 0},
    };
    return rows;
}

bool ITableDialog::selectsWidgets(const CStringUtf8& windowType) {
    const std::string type(windowType.c_str(), windowType.size());
    if (type.find("quick") != std::string::npos) return false;
    return type.find("widget") != std::string::npos;
}

ITableDialog::ITableDialog(ITableDialogCommon& common, gui::ITableDialogBase& base, gui::IPokerDialog& dialog)
    : m_common(common), m_base(base), m_dialog(dialog) {}

ITableDialog::~ITableDialog() {
    // The controls last to first, then the quick buttons, then the stake
    // controls.
    destroyChineseResultsPanel();
    destroyChineseCombinationsPanel();
    while (!m_controls.empty()) m_controls.pop_back();
    m_changeCashButtons.reset();
    m_stakeControlsPanel.reset();
}

void ITableDialog::createControls(scl::WindowingSubsystem kind, scl::IButtonEvents* buttons) {
    m_controls.clear();
    m_controls.resize(static_cast<std::size_t>(EControl::Count));
    for (const CControlRow& row : controlRows()) {
        CControl& control = m_controls[static_cast<std::size_t>(row.control)];
        switch (row.kind) {
            case EKind::CheckBox:
                control.box.reset(scl::ICheckBox::createInstance(kind, this));
                break;
            case EKind::Static:
                control.label.reset(scl::IStatic::createInstance(kind));
                break;
            case EKind::Button:
                control.button.reset(scl::IButton::createInstance(kind, buttons));
                break;
            case EKind::CommonCheckBox:
                control.shared = row.control == EControl::Insurance ? m_common.m_chkInsurance.get() : nullptr;
                break;
            case EKind::CommonButton:
                control.sharedButton = row.control == EControl::ReturnPoints ? m_common.m_btnReturnPoints.get()
                                       : row.control == EControl::RabbitHunting ? m_common.m_btnRabbitHunting.get()
                                                                                 : nullptr;
                break;
        }
    }
}

gui::CGameDataHelper* ITableDialog::dataHelper() const {
    return dynamic_cast<gui::CGameDataHelper*>(m_base.gameDataHelper());
}

const CClientGameState* ITableDialog::gameState() const {
    gui::CGameDataHelper* helper = dataHelper();
    return helper != nullptr ? dynamic_cast<const CClientGameState*>(&helper->drawingState()) : nullptr;
}

scl::IWindow* ITableDialog::controlWindow(EControl control) const {
    const std::size_t index = static_cast<std::size_t>(control);
    if (index >= m_controls.size()) return nullptr;
    const CControl& c = m_controls[index];
    if (c.box) return scl::WIN(c.box.get());
    if (c.label) return scl::WIN(c.label.get());
    if (c.button) return scl::WIN(c.button.get());
    if (c.shared != nullptr) return scl::WIN(c.shared);
    if (c.sharedButton != nullptr) return scl::WIN(c.sharedButton);
    return nullptr;
}

scl::ICheckBox* ITableDialog::checkBox(EControl control) const {
    const std::size_t index = static_cast<std::size_t>(control);
    if (index >= m_controls.size()) return nullptr;
    return m_controls[index].box ? m_controls[index].box.get() : m_controls[index].shared;
}

CTableStakeControlsContainer* ITableDialog::stakeControls() const {
    return m_stakeControlsPanel ? &m_stakeControlsPanel->container() : nullptr;
}

CStringUtf8 ITableDialog::text(const char* key) const { return m_dialog.getString(CStringUtf8(key)); }

CStringUtf8 ITableDialog::fundsText(std::int64_t amount, bool currency) const {
    gui::CGameDataHelper* helper = dataHelper();
    if (helper == nullptr) return CStringUtf8(std::to_string(amount).c_str());
    return gui::CGameDataHelperBase::formatTableFunds(amount, helper->tableInfo(), helper->getCurrentBigBlind(),
                                                      currency);
}

bool ITableDialog::isLiveWindow() const { return m_dialog.hasWindow(); }

// --- skin -------------------------------------------------------------------------------------------

bool ITableDialog::isConditionMet(ECondition condition) const {
    gui::CGameDataHelper* helper = dataHelper();
    if (helper == nullptr) return false;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    const std::int32_t game = static_cast<std::int32_t>(helper->gameParams().m_gameType);
    const bool chinese = isGameOfFamily(EPokerGameFamily::Chinese, game);
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    switch (condition) {
        case ECondition::Always:
            return true;
        case ECondition::SitOutNextBB:
            return !chinese && table.gameAnteType != kAnteOnlyTable && game != kTurkishGameType;
        case ECondition::NoStraddle:
            return config.useNoStraddle();
        case ECondition::PineappleTable:
            return table.GT == kPineappleHoldemGameType;
        case ECondition::BetRaiseAny:
            return !(config.hideBetRaiseAnyCheckBoxOnUnlimitedTables() && table.PType != kFixedLimit);
        case ECondition::ChineseGame:
            return chinese;
        case ECondition::ChineseAutoConfirm:
            return chinese && table.chineseContinuousPlay == 'D';
        case ECondition::InsuranceTable:
            return (table.tableFlags & kTableFlagInsurance) != 0;
        case ECondition::JackpotStatics:
            return hasTableJackpot(table.tour, table.tableFlags) && (table.tableFlags & kTableFlagBadBeatJackpot) != 0 &&
                   m_jackpotContainerPanel == nullptr;
    }
    return false;
}

void ITableDialog::destroyControlWindow(EControl control) {
    scl::IWindow* window = controlWindow(control);
    if (live(window)) window->destroy();
}

void ITableDialog::bindControl(const CControlRow& row, gui::CResLoader& loader, const CStringUtf8& base) {
    const CStringUtf8 path = base + row.node;
    if (row.binding == EBinding::Guarded || row.binding == EBinding::WhenPresent) {
        if (!loader.hasNode(path)) {
            if (row.binding == EBinding::Guarded) destroyControlWindow(row.control);
            return;
        }
    }
    const char* key = row.textKey;
    if (row.control == EControl::DrawHint && dataHelper() != nullptr &&
        static_cast<std::int32_t>(dataHelper()->gameParams().m_gameType) == kPineappleHoldemGameType)
        key = "dlg.table.draw-hint-pineapple";
    const CStringUtf8 caption = key != nullptr ? text(key) : CStringUtf8();
    scl::IWindow* parent = m_dialog.dialogWindow();
    CControl& control = m_controls[static_cast<std::size_t>(row.control)];
    const std::uint32_t id = static_cast<std::uint32_t>(row.id);
    try {
        switch (row.kind) {
            case EKind::CheckBox:
                loader.loadCheckBox(parent, id, path, row.flags, caption, control.box.get());
                break;
            case EKind::Static:
                loader.loadStatic(parent, id, path, row.flags, caption, control.label.get());
                break;
            case EKind::Button:
                loader.loadButton(parent, id, path, row.flags, caption, control.button.get());
                break;
            case EKind::CommonCheckBox:
                if (control.shared != nullptr) loader.loadCheckBox(parent, id, path, row.flags, caption, control.shared);
                break;
            case EKind::CommonButton:
                if (control.sharedButton != nullptr)
                    loader.loadButton(parent, id, path, row.flags, caption, control.sharedButton);
                break;
        }
    } catch (const tvl::base::xml::EXmlException&) {
        if (row.binding != EBinding::Optional) throw;
    }
}

void ITableDialog::afterLoadSkin() {
    gui::CResLoader& loader = m_dialog.getResLoader();
    const CStringUtf8 base = m_dialog.getFormNodePath();
    // The rows and the pointer over the table follow the game the skin was
    // loaded for, not one the table switched to since.
    if (gui::CTableGraphicsData* graphics = pokerGraphics()) graphics->setChineseGame(isChineseTable());
    loadJackpotDisplays();
    for (const CControlRow& row : controlRows()) {
        if (isConditionMet(row.when))
            bindControl(row, loader, base);
        else
            destroyControlWindow(row.control);
    }
    updateJackpotLabel();
    loadInsuranceStatusPanel();
    if (isChineseTable()) {
        applyChinesePocketCardsSortOrder(m_base.m_chinesePocketCardsSortOrder);
        loadChineseResultsPanel();
        loadChineseCombinationsPanel();
    }
    afterPokerControlsBound();
    rebuildStakeControls(loader, base);
}

void ITableDialog::rebuildStakeControls(gui::CResLoader& loader, const CStringUtf8& base) {
    gui::CGameDataHelper* helper = dataHelper();
    if (helper == nullptr) return;
    std::int64_t savedAmount = 0;
    std::uint64_t savedRange = 0;
    if (CTableStakeControlsContainer* old = stakeControls()) {
        if (old->isShown() && old->isAmountEditingEnabled()) {
            savedAmount = old->getAmount();
            savedRange = old->getSliderRange();
        }
    }
    m_stakeControlsPanel.reset();
    const auto make = [&](bool form) {
        return ITableStakeControlsPanel::create(
            form, &m_dialog, &m_base, helper,
            [this](std::int32_t action) { return performPlayerAction(action, true, false); },
            [this](bool shown) { onStakePanelShown(shown); }, this, this, &m_base);
    };
    m_stakeControlsPanel.reset(make(false));
    // A skin with the panel's node for the window's orientation puts the
    // controls in a panel of their own, opened for each bet or raise.
    bool plain = false;
    bool vertical = false;
    const scl::IForm* form = m_dialog.dialogForm();
    const std::uint32_t orientation = form != nullptr ? form->getOrientation() : 0;
    ITableStakeControlsPanel::formNodePath(loader, orientation, gui::isXPhone(), &plain, &vertical);
    if (orientation == 1 ? vertical : plain) {
        if (ITableStakeControlsPanel* panel = make(true)) {
            panel->keepForTable();
            auto* poker = dynamic_cast<gui::IPokerPanel*>(panel);
            // The panel's window, placed by the skin; a panel whose skin
            // failed is gone and the controls stay on the table.
            if (poker != nullptr &&
                m_dialog.createPanel(m_dialog.dialogWindow(), [poker] { return poker; }, true, true) != nullptr) {
                poker->dialogWindow()->show(false);
                m_stakeControlsPanel.reset(panel);
            } else if (poker == nullptr) {
                delete panel;
            }
        }
    }
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    if (config.useChangeCashButtons() && config.useChangeCashButtonsOnTable()) {
        m_changeCashButtons.reset();
        m_changeCashButtons = std::make_unique<CChangeCashButtons>(&m_dialog, &m_base,
                                                                   &m_base.getChangeCashButtons(), helper);
        m_changeCashButtons->loadButtons(loader, base);
    }
    if (!m_stakeControlsPanel) return;
    CTableStakeControlsContainer& container = m_stakeControlsPanel->container();
    if (!container.isInPanel()) container.loadControls(loader, base);
    if (config.useChangeCashButtons()) container.applyQuickButtonSettings();
    if (savedAmount != 0) {
        container.setAmount(savedAmount, 0);
        container.setSliderRange({static_cast<std::uint32_t>(savedRange & 0xFFFFFFFFu),
                                  static_cast<std::uint32_t>(savedRange >> 32)});
        container.updateSliderFromAmount();
        container.setVisible(true);
        if (container.isInPanel() && orientation == 1) m_stakeControlsPanel->closeStakeControls();
    }
}

// --- the player's turn --------------------------------------------------------------------------------

void ITableDialog::setupActionControls(bool quiet) {
    const CClientGameState* state = gameState();
    gui::CGameDataHelper* helper = dataHelper();
    if (state == nullptr || helper == nullptr) return;
    if (m_base.isPlayActionPending() || isTurnAnswered()) return;
    CTableStakeControlsContainer* container = stakeControls();
    if (container != nullptr) {
        container->setAmountEditingEnabled(false);
        container->setActionButton(nullptr);
    }
    std::vector<gui::IActionButton*> spare;
    for (const auto& button : m_common.m_actionButtons) {
        spare.push_back(button.get());
        m_common.clearActionButtonTag(*button);
    }
    if (spare.empty()) return;
    const auto idleButtons = [this](const std::vector<gui::IActionButton*>& idle) {
        for (gui::IActionButton* button : idle) {
            m_common.showActionButton(*button, false);
            button->m_action = 0;
            m_common.setActionButtonText(*button, CStringUtf8());
        }
        for (const auto& button : m_common.m_actionButtons) updateActionButtonState(*button);
    };
    // A window set up before a state names the client's seat, or a watcher's
    // window, has no move to offer.
    if (state->clientIdx >= state->seats.size()) {
        if (container != nullptr) container->setVisible(false);
        idleButtons(spare);
        return;
    }
    const Poker::CClientSeat& seat = state->seats[state->clientIdx];
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    const bool fastFold = (table.tableFlags & kTableFlagFastFold) != 0;
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    const CStringUtf8 allInCaption = text("dlg.table.tablegraphics.player.allintext");
    bool changed = false;
    bool editing = false;
    bool drawButton = false;
    bool anyMove = false;

    for (const std::int32_t action : state->availableActions) {
        gui::IActionButton* button = nullptr;
        const auto usable = [&](gui::IActionButton* b) {
            if (!b->hasAction(action)) return false;
            if (!fastFold) return true;
            if (action == kFastFold && ((!m_base.isUseFoldAsFastFold() && state->availableActions.count(kFold)) ||
                                        !helper->isClientTurnWithTimeLeft()))
                return false;
            if (action == kFold && m_base.isUseFoldAsFastFold() && state->availableActions.count(kFastFold))
                return false;
            return true;
        };
        if (fastFold) {
            for (auto it = m_common.m_actionButtons.rbegin(); it != m_common.m_actionButtons.rend(); ++it)
                if (usable(it->get())) {
                    button = it->get();
                    break;
                }
        } else {
            for (const auto& b : m_common.m_actionButtons)
                if (usable(b.get())) {
                    button = b.get();
                    break;
                }
        }
        if (button == nullptr) continue;
        spare.erase(std::remove(spare.begin(), spare.end(), button), spare.end());

        CStringUtf8 caption = (action == kFold && fastFold)
                                  ? text("dlg.table.btn-fold-and-view")
                                  : g_playerActionConverter.findByValue(action == kDoubleBet ? kBet : action).text;
        if (carriesAmount(action)) {
            std::int64_t base = action == kCall ? state->callFunds
                                : (action == kRaise || action == kStraddle) ? state->minRaiseFunds
                                                                           : state->stepFunds;
            const bool shown = container != nullptr && container->isShown();
            if (shown && action != kCall) {
                const std::int64_t entered = container->getAmount();
                base = entered - seat.bet;
                if (base > state->maxRaiseFunds && entered > 0) base = state->maxRaiseFunds;
            }
            if (action == kCall) {
                if (state->maxRaiseFunds <= state->callFunds) caption = allInCaption;
                caption = caption + "\n" + fundsText(std::min(state->callFunds, state->maxRaiseFunds), true);
            } else if (action == kBringIn) {
                const std::int64_t sum = seat.bet + base;
                caption = caption + "\n" + fundsText(sum < 2 ? 1 : sum / 2, true);
            } else {
                const std::int64_t capped = std::min(base, state->maxRaiseFunds);
                if (action == kBet && state->availableActions.count(kBringIn) && capped >= seat.stack)
                    caption = allInCaption;
                const bool betting = action == kBet || action == kRaise || action == kDoubleBet;
                const bool nothingToChoose = state->maxRaiseFunds <= base && state->minRaiseFunds >= capped;
                if (!nothingToChoose && (action == kBet || action == kRaise) && table.PType != kFixedLimit &&
                    container != nullptr) {
                    editing = true;
                    container->setAmountEditingEnabled(true);
                    container->setupSlider(capped);
                    if (m_changeCashButtons && config.useChangeCashButtons() && config.useChangeCashButtonsOnTable()) {
                        m_changeCashButtons->updateButtons();
                        m_changeCashButtons->applySettings();
                        m_changeCashButtons->setVisible(true);
                    }
                }
                std::int64_t total = action == kAnte ? capped : seat.bet + capped;
                if (betting && container != nullptr) {
                    if (!shown && container->isAmountEditingEnabled() && container->savedGameId() == state->gameId &&
                        container->savedRound() == state->roundN) {
                        container->restoreSavedAmount();
                        total = container->getAmount();
                    } else if (!(shown && container->isAmountEditingEnabled())) {
                        container->setAmount(capped, seat.bet);
                    } else {
                        total = container->getAmount();
                    }
                }
                if (action == kDoubleBet) total *= 2;
                caption = caption + (m_dialog.hasText("dlg.table.btn-raise-or-bet-format")
                                         ? text("dlg.table.btn-raise-or-bet-format")
                                         : CStringUtf8("\n"));
                if (auto* window = dynamic_cast<scl::IWindow*>(button)) window->setCtrlTag(caption.c_str());
                if (betting && container != nullptr) container->setActionButton(dynamic_cast<scl::IButton*>(button));
                caption = caption + fundsText(total, true);
            }
        } else if (action == kTimeBank) {
            // With a time-bank format the caption counts the seconds down on
            // its own timer; without one it names the time bank's period.
            const bool formatted = m_dialog.hasText("dlg.table.btn-time-bank-format");
            if (formatted) {
                m_common.m_timeBankButton = nullptr;
                m_common.stopCommonTimer(ITableDialogCommon::kTimerTimeBank);
                caption = CStringUtf8();
            } else if (state->secTimeBank != 0 && (seat.status & kAutoTimeBank) != 0) {
                caption = tvl::base::formatArg(text("dlg.table.btn-auto-time-bank"), caption);
            }
            if ((seat.status & kTimeBankRunning) == 0) {
                if (!formatted) caption = withLineEnd(caption);
                if (state->secTimeBank == 0) {
                    caption = formatted ? m_common.formatTimeBankText(0)
                                        : caption + tvl::base::formatArg(text("common-format.date-time-period-no-mins"),
                                                                         static_cast<std::uint64_t>(0));
                } else if (formatted) {
                    m_common.m_timeBankButton = button;
                    caption = m_common.formatTimeBankText(static_cast<int>(state->secTimeBank));
                } else {
                    caption = caption + tvl::base::formatArg(text("common-format.date-time-period-no-mins"),
                                                             static_cast<std::uint64_t>(state->secTimeBank));
                }
            } else if (formatted) {
                m_common.m_timeBankButton = button;
                m_common.startCommonTimer(ITableDialogCommon::kTimerTimeBank, 1000, true);
                caption = m_common.formatTimeBankText(helper->getActionTimeLeftMs(*state, state->clientIdx) / 1000);
            }
            if (auto* window = dynamic_cast<scl::IWindow*>(button))
                window->setEnabled(state->secTimeBank != 0 && (seat.status & kAutoTimeBank) == 0);
        } else if (action == kDrawCards) {
            drawButton = true;
            if (helper->gameParams().m_gameType == static_cast<std::uint32_t>(kPineappleHoldemGameType)) {
                caption = text("dlg.table.btn-draw-cards-pineapple");
            } else {
                std::string pattern = text("dlg.table.btn-draw-cards").c_str();
                for (std::size_t at = pattern.find("%lu"); at != std::string::npos; at = pattern.find("%lu", at))
                    pattern.replace(at, 3, "%1");
                caption = tvl::base::formatArg(CStringUtf8(pattern.c_str()), selectedCardCount());
            }
        } else if (action == kShowCards && selectedCardCount() > 0 && m_dialog.hasText("dlg.table.btn-show-n-cards")) {
            caption = tvl::base::formatArg(text("dlg.table.btn-show-n-cards"), selectedCardCount());
        }

        if (!changed) changed = button->getAction() != action;
        button->setAction(action);
        caption = withLineEnd(scl::IStatic::escapeAmpersands(caption));
        if (!changed) changed = lowered(m_common.actionButtonText(*button)) != lowered(caption);
        m_common.setActionButtonText(*button, caption);
        if (!changed) changed = m_common.isActionButtonHidden(*button);
        m_common.showActionButton(*button, sharesPlaceShown(*button, action, *state));
        hideSideTabPagesForAction();
        anyMove = true;
    }
    if (changed) m_common.requestAttention(!quiet);
    // The play controls show the client's turn: the turn is noticed for
    // the rest of this hand (a new game clears the mark).
    if (anyMove && helper->isClientTurnWithTimeLeft()) helper->m_clientTurnNoticed = true;
    if (container != nullptr) container->setVisible(editing);
    focusAmountControls(editing);
    if (scl::IWindow* hint = controlWindow(EControl::DrawHint); live(hint)) hint->show(drawButton);
    idleButtons(spare);
    if (anyMove) showChineseArrangementControls();
    if (anyMove) {
        if (auto* graphics = dynamic_cast<gui::CTableGraphicsDataBase*>(m_base.tableGraphics()))
            graphics->m_highlightOwnTurn = true;
        showPreActionGroup(false);
        if (m_common.isFormEventProcessingSuspended())
            m_common.queueCall([this] { m_common.packActionButtons(); });
        else
            m_common.packActionButtons();
    }
}

bool ITableDialog::sharesPlaceShown(gui::IActionButton& button, std::int32_t action,
                                    const CClientGameState& state) const {
    // Discard and Stand Pat on one place of the table: Stand Pat while no
    // card is selected, Discard once one is.
    const std::int32_t other = action == kDrawCards ? kStandPat : action == kStandPat ? kDrawCards : 0;
    if (other == 0 || state.availableActions.count(other) == 0) return true;
    for (const auto& candidate : m_common.m_actionButtons) {
        if (!candidate->hasAction(other)) continue;
        auto* mine = dynamic_cast<scl::IWindow*>(&button);
        auto* theirs = dynamic_cast<scl::IWindow*>(candidate.get());
        if (candidate.get() == &button || mine == nullptr || theirs == nullptr) return true;
        const scl::CPosition overlap = mine->getPosition().intersected(theirs->getPosition());
        if (overlap.width <= 0 || overlap.height <= 0) return true;
        return (action == kDrawCards) == (selectedCardCount() > 0);
    }
    return true;
}

std::uint64_t ITableDialog::selectedCardCount() const {
    auto* graphics = dynamic_cast<gui::CTableGraphicsDataBase*>(m_base.tableGraphics());
    return graphics != nullptr ? graphics->selectedCardsCount() : 0;
}

void ITableDialog::hidePlayControls() {
    for (const auto& button : m_common.m_actionButtons) {
        m_common.showActionButton(*button, false);
        button->m_action = 0;
    }
    if (CTableStakeControlsContainer* container = stakeControls()) {
        if (container->isInPanel())
            m_stakeControlsPanel->closeStakeControls();
        else
            container->hide();
        container->setActionButton(nullptr);
    }
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    if (m_changeCashButtons && config.useChangeCashButtons() && config.useChangeCashButtonsOnTable() &&
        m_changeCashButtons->isVisible())
        m_changeCashButtons->setVisible(false);
    gui::CGameDataHelper* helper = dataHelper();
    if (helper != nullptr &&
        isGameOfFamily(EPokerGameFamily::Chinese, static_cast<std::int32_t>(helper->gameParams().m_gameType)))
        for (EControl control : {EControl::SortCardsNone, EControl::SortCardsSuit, EControl::SortCardsValue,
                                 EControl::ClearFront, EControl::ClearMiddle, EControl::ClearBack,
                                 EControl::ToggleSortCards})
            showControl(control, false);
    showControl(EControl::DrawHint, false);
    m_focusAmountOnActivation = false;
    // An amount typed at the table belongs to its turn: the next turn's
    // first digit starts a new one.
    m_stakeTyping = false;
    showSideTabPageAfterAction();
}

void ITableDialog::onGameStateShown() {
    gui::CGameDataHelper* helper = dataHelper();
    if (helper == nullptr || !isLiveWindow()) return;
    try {
        updateTableOptionCheckBoxes();
        updateInsuranceStatusPanel();
        checkToShowAddMoneyDlg(addMoneyThreshold());
        if (helper->isClientTurnWithTimeLeft()) {
            if (!performTickedPreAction()) setupActionControls(false);
        } else if (!m_base.isPlayActionPending()) {
            hidePlayControls();
            updateAutoActionCheckboxes();
        }
    } catch (const std::out_of_range&) {
        // A state without the client's seat shows no moves.
        hidePlayControls();
    }
}

bool ITableDialog::onPokerButtonClicked(scl::IButton* button) {
    for (const auto& action : m_common.m_actionButtons) {
        if (dynamic_cast<scl::IButton*>(action.get()) != button) continue;
        reportActionEvent(action->getAction());
        if (action->getAction() != 0) performPlayerAction(action->getAction(), true, false);
        return true;
    }
    return false;
}

void ITableDialog::onStakePanelShown(bool shown) {
    if (!common::CPokerConfiguration::instance()->useAdvancedBetSliderLogic()) return;
    bool otherVisible = false;
    for (const auto& button : m_common.m_actionButtons)
        if (button->getAction() != kBet && button->getAction() != kRaise && button->getAction() != 0 &&
            !m_common.isActionButtonHidden(*button))
            otherVisible = true;
    for (const auto& button : m_common.m_actionButtons) {
        const bool betting = button->getAction() == kBet || button->getAction() == kRaise;
        if (shown && betting) m_common.showActionButton(*button, false);
        if (!shown && betting && otherVisible) m_common.showActionButton(*button, true);
    }
}

// --- moves ------------------------------------------------------------------------------------------

bool ITableDialog::performPlayerAction(std::int32_t action, bool confirm, bool automatic) {
    gui::CGameDataHelper* helper = dataHelper();
    const CClientGameState* state = gameState();
    if (helper == nullptr || state == nullptr || !helper->isClientTurnWithTimeLeft()) return true;
    const Poker::CClientSeat& seat = state->seats.at(state->clientIdx);
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();

    if (action == kFold && confirm && state->availableActions.count(kCheck) != 0 &&
        m_base.isDontConfirmFold() == config.inverseDontConfirmFold()) {
        m_common.bringWindowToFront();
        scl::IForm* form = m_dialog.dialogForm();
        if (form == nullptr) return true;
        QPointer<QObject> guard = m_dialog.dialogWindow()->qObject();
        form->askQuestionAsync(
            text("confirmation-message.table.fold-on-check"), m_common.windowCaption(),
            text("dlg.messagebox.checkbox.dont-remind-fold-on-check"), false,
            [this, guard, automatic](int result, bool ticked) {
                if (!ITableDialogCommon::isAccepted(result) || guard.isNull()) return;
                if (ticked) {
                    const bool value = common::CPokerConfiguration::instance()->inverseDontConfirmFold() != ticked;
                    QSettings().setValue(QStringLiteral("DontConfirmFold"), value);
                    m_base.setDontConfirmFold(value);
                }
                if (dataHelper() != nullptr && dataHelper()->isClientTurnWithTimeLeft())
                    performPlayerAction(kFold, false, automatic);
            });
        return true;
    }
    if (state->availableActions.count(action) == 0) {
        leaveForegroundQueueAfterMove();
        return true;
    }

    CBetFacts facts;
    facts.stack = seat.stack;
    facts.roundBet = seat.bet;
    facts.stepFunds = state->stepFunds;
    facts.minRaiseFunds = state->minRaiseFunds;
    facts.maxRaiseFunds = state->maxRaiseFunds;
    facts.maxBet = state->maxBet;
    CTableStakeControlsContainer* container = stakeControls();
    const std::int64_t entered = container != nullptr ? container->getAmount() : 0;
    std::int64_t amount = 0;
    bool allIn = false;
    const bool betting = action == kBet || action == kRaise || action == kDoubleBet;
    if (action == kCall || (betting && helper->tableInfo().PType == kFixedLimit)) {
        allIn = isAllInWithoutAmount(action, entered, facts);
    } else if (betting) {
        const bool quickOnTable = config.useChangeCashButtons() && config.useChangeCashButtonsOnTable() &&
                                  m_changeCashButtons && m_changeCashButtons->isVisible() && !confirm;
        if (!automatic && container != nullptr && !container->isShown() && container->isAmountEditingEnabled() &&
            !quickOnTable) {
            if (container->isInPanel()) {
                m_stakeControlsPanel->showForAction(action);
                return false;
            }
            sendMove(action, 0);
            leaveForegroundQueueAfterMove();
            return true;
        }
        const Poker::CTableInfoPermanent& table = helper->tableInfo();
        const CBetCheck check = checkBetAmount(
            action, automatic, entered, facts, [this](std::int64_t a) { return fundsText(a, false); },
            [&table](std::int64_t difference) { return utils::hasVisibleFunds(difference, table.MT); });
        // Without the warning the amount goes to the server as it is.
        if (!check.inRange && !config.hideErrorMsgAboutStakeOutOfRange()) {
            warnOutOfRange(check.amount, check.lower, check.upper, check.correction);
            return false;
        }
        amount = check.amount;
        allIn = check.allIn;
    }
    if (allIn && config.useAllInConfirmationMsgBox()) {
        askAllIn(action, amount);
        return true;
    }
    if (action == kChinesePlay && askInvalidChineseHand(action, amount)) {
        leaveForegroundQueueAfterMove();
        return true;
    }
    sendMove(action, amount);
    leaveForegroundQueueAfterMove();
    return true;
}

void ITableDialog::warnOutOfRange(std::int64_t amount, std::int64_t lower, std::int64_t upper,
                                  std::int64_t correction) {
    const CStringUtf8 warning = tvl::base::formatArg(text("error-message.table.cash-out-of-range"),
                                                     fundsText(amount, true), fundsText(lower, true),
                                                     fundsText(upper, true));
    m_common.bringWindowToFront();
    scl::IForm* form = m_dialog.dialogForm();
    if (form == nullptr) return;
    if (CTableStakeControlsContainer* container = stakeControls())
        if (form->isActiveForm(false)) container->setFocus(false);
    QPointer<QObject> guard = m_dialog.dialogWindow()->qObject();
    form->showWarningMessageAsync(warning, m_common.windowCaption(), [this, guard, correction](int result, bool) {
        if (!ITableDialogCommon::isAccepted(result) || guard.isNull() || correction < 1) return;
        if (CTableStakeControlsContainer* container = stakeControls()) {
            container->setAmount(correction, 0);
            container->updateSliderFromAmount();
        }
    });
}

void ITableDialog::askAllIn(std::int32_t action, std::int64_t amount) {
    QSettings settings;
    if (settings.value(QString::fromLatin1(kAllInMessageBoxKey), false).toBool()) {
        sendMove(action, amount);
        return;
    }
    scl::IForm* form = m_dialog.dialogForm();
    if (form == nullptr) return;
    QPointer<QObject> guard = m_dialog.dialogWindow()->qObject();
    form->askQuestionAsync(text("dlg.table.allin-messagebox.message"), text("dlg.table.allin-messagebox.caption"),
                           text("common-string.dont-show-again"), false,
                           [this, guard, action, amount](int result, bool ticked) {
                               if (guard.isNull()) return;
                               if (ticked) QSettings().setValue(QString::fromLatin1(kAllInMessageBoxKey), true);
                               if (ITableDialogCommon::isAccepted(result)) sendMove(action, amount);
                           });
}

void ITableDialog::sendMove(std::int32_t action, std::int64_t amount) {
    gui::CGameDataHelper* helper = dataHelper();
    const CClientGameState* state = gameState();
    if (helper == nullptr || state == nullptr || !isLiveWindow()) return;
    const std::int64_t roundBet = state->seats.at(state->clientIdx).bet;
    if (action != kTimeBank) {
        // The turn is answered: its clock and its mark at the client's seat
        // stop until the next turn.
        if (scl::CTimersHolder* timers = m_base.tableTimers())
            timers->stopTimer(gui::ITableDialogBase::kTimerActionTimeBar);
        if (auto* graphics = dynamic_cast<gui::CTableGraphicsDataBase*>(m_base.tableGraphics()))
            graphics->m_highlightOwnTurn = false;
        updateTableOptionCheckBoxes();
        hidePlayControls();
        m_answeredState = helper->m_drawingState;
    }
    const std::vector<std::uint64_t> cards = moveCardIndexes(action);
    if (cdm::CClientDataModel* model = m_dialog.dataModelPtr())
        model->requestPlayAction(helper->tableInfo().tableId, helper->m_playerEntryIdx, action, amount - roundBet, cards,
                                 static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&m_dialog)));
    if (action == kWaitBB) {
        scl::ICheckBox* box = checkBox(EControl::WaitBB);
        if (box != nullptr && live(scl::WIN(box)) && !box->isChecked()) {
            box->setChecked(true);
            if (scl::IWindow* help = controlWindow(EControl::WaitBBHelp); live(help))
                help->setText(text("dlg.table.label-wait-bb-help.on"));
        }
    } else if (action == kBigBlind) {
        scl::IWindow* box = controlWindow(EControl::WaitBB);
        if (live(box) && box->isVisible()) {
            box->show(false);
            if (scl::IWindow* help = controlWindow(EControl::WaitBBHelp); live(help)) help->show(false);
        }
    } else if (action == kDrawCards || action == kStandPat) {
        if (scl::ICheckBox* box = checkBox(EControl::StandPat); box != nullptr && live(scl::WIN(box)))
            box->setChecked(false);
    } else if (action == kTimeBank) {
        if (CTableStakeControlsContainer* container = stakeControls()) container->saveAmount();
    }
}

// --- other events -----------------------------------------------------------------------------------

void ITableDialog::trackBarReleased(scl::ITrackBar* trackBar) {
    CTableStakeControlsContainer* container = stakeControls();
    if (container == nullptr || trackBar != container->slider() ||
        !common::CPokerConfiguration::instance()->useAdvancedBetSliderLogic())
        return;
    const CClientGameState* state = gameState();
    if (state == nullptr) return;
    if (trackBar->getValue() != trackBar->getMinimum()) {
        if (state->availableActions.count(kRaise))
            performPlayerAction(kRaise, false, false);
        else if (state->availableActions.count(kBet))
            performPlayerAction(kBet, false, false);
    } else {
        container->hide();
    }
}

void ITableDialog::checkBoxClicked(scl::ICheckBox* checkBox) {
    if (preHandleCheckBox(checkBox) || onCheckBoxClicked(checkBox)) return;
    // Everything else (the sit-out boxes among it) is the common part's.
    m_common.checkBoxClicked(checkBox);
}

// --- pre-actions ---------------------------------------------------------------------------------

bool ITableDialog::isChecked(EControl control) const {
    scl::ICheckBox* box = checkBox(control);
    return box != nullptr && live(scl::WIN(box)) && box->isChecked();
}

void ITableDialog::showControl(EControl control, bool shown) {
    scl::IWindow* window = controlWindow(control);
    if (live(window)) window->show(shown);
}

void ITableDialog::setControlText(EControl control, const CStringUtf8& caption) {
    scl::IWindow* window = controlWindow(control);
    if (live(window)) window->setText(caption);
}

void ITableDialog::resetPreActionBoxes() {
    for (EControl box : {EControl::CheckFold, EControl::Fold, EControl::CheckCall, EControl::BetRaise,
                         EControl::CheckCallAny, EControl::BetRaiseAny})
        if (scl::ICheckBox* b = checkBox(box); b != nullptr && live(scl::WIN(b))) b->setChecked(false);
}

void ITableDialog::showPreActionGroup(bool show) {
    if (show)
        for (const auto& button : m_common.m_actionButtons)
            if (!m_common.isActionButtonHidden(*button)) return;
    gui::CGameDataHelper* helper = dataHelper();
    if (helper == nullptr) return;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    showControl(EControl::CheckCall, show);
    showControl(EControl::CheckCallAny, show && (table.tableFlags & 0x400u) == 0);
    const std::int32_t game = static_cast<std::int32_t>(helper->gameParams().m_gameType);
    if ((isGameOfFamily(EPokerGameFamily::Draw, game) || game == kPineappleHoldemGameType) &&
        !(show && drawsRemaining() == 0))
        showControl(EControl::StandPat, show);
    if (show) return;
    for (EControl box : {EControl::Fold, EControl::CheckFold, EControl::BetRaise, EControl::BetRaiseAny})
        showControl(box, false);
}

bool ITableDialog::canArmPreAction() const {
    gui::CGameDataHelper* helper = dataHelper();
    const CClientGameState* state = gameState();
    if (helper == nullptr || state == nullptr) return false;
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    if (state->roundN == 0 && table.gameAnteType != kAnteOnlyTable &&
        static_cast<std::int32_t>(helper->gameParams().m_gameType) != kTurkishGameType)
        return false;
    if (state->clientIdx >= state->seats.size() || state->tableState != 1) return false;
    if ((state->seats[state->clientIdx].status & Poker::SEAT_DEALT) == 0) return false;
    if (m_base.isPlayActionPending()) return false;
    for (const auto& button : m_common.m_actionButtons)
        if (!m_common.isActionButtonHidden(*button)) return false;
    return true;
}

void ITableDialog::updateAutoActionCheckboxes() {
    gui::CGameDataHelper* helper = dataHelper();
    const CClientGameState* state = gameState();
    if (helper == nullptr || state == nullptr) return;
    if (isGameOfFamily(EPokerGameFamily::Chinese, static_cast<std::int32_t>(helper->gameParams().m_gameType))) return;
    if (!live(controlWindow(EControl::CheckCall))) return;
    // While the players decide on sharing the prize nobody moves in advance.
    if (!common::CPokerConfiguration::instance()->alwaysShowSharePrizePanel() && helper->tableInfo().tour != 0 &&
        helper->isSharedPrizeOfferAvailable() && live(scl::WIN(m_common.m_chkSharePrize.get()))) {
        showPreActionGroup(false);
        return;
    }
    if (!canArmPreAction()) {
        showPreActionGroup(false);
        return;
    }
    const std::int64_t highest = state->getMaxBet();
    if (isChecked(EControl::CheckCall) && m_checkCallMode != 3 && m_preActionMaxBet != highest)
        checkBox(EControl::CheckCall)->setChecked(false);
    if (isChecked(EControl::BetRaise) && m_preActionMaxBet != highest) checkBox(EControl::BetRaise)->setChecked(false);
    const Poker::CClientSeat& seat = state->seats.at(state->clientIdx);
    if (state->clientIdx == state->activeIdx || (seat.status & Poker::SEAT_AWAY) != 0) {
        showPreActionGroup(false);
        return;
    }
    const bool plainCallHidden = (helper->tableInfo().tableFlags & 0x400u) != 0;
    const auto withAmount = [this](const char* key, std::int64_t amount) {
        return withLineEnd(tvl::base::formatArg(text(key), fundsText(amount, true)));
    };
    const std::int64_t betAmount = std::min(seat.stack, state->minRaiseFunds) + seat.bet;
    bool showCheckFold = false;
    bool showBetRaise = false;
    if (seat.bet <= 0 && state->maxBet < 1) {
        setControlText(EControl::CheckCall, withLineEnd(text("dlg.table.chkcheck")));
        m_checkCallMode = 1;
        setControlText(EControl::CheckCallAny, withLineEnd(text("dlg.table.chkcheckcallany")));
        showBetRaise = betAmount > 0;
        if (showBetRaise) setControlText(EControl::BetRaise, withAmount("dlg.table.chkbet", betAmount));
        showCheckFold = true;
    } else {
        const std::int64_t callFunds = state->maxBet - seat.bet;
        if (callFunds <= 0 && !plainCallHidden) {
            setControlText(EControl::CheckCall, withLineEnd(text("dlg.table.chkcheck")));
            m_checkCallMode = 1;
            setControlText(EControl::CheckCallAny, withLineEnd(text("dlg.table.chkcheckcallany")));
            showCheckFold = true;
            showBetRaise = true;
        } else {
            showControl(EControl::Fold, true);
            if (seat.stack > callFunds && !plainCallHidden) {
                setControlText(EControl::CheckCall, withAmount("dlg.table.chkcall", callFunds));
                m_checkCallMode = 2;
                showBetRaise = true;
            } else {
                CStringUtf8 caption = text("dlg.table.tablegraphics.player.allintext");
                if (!plainCallHidden) caption = caption + " " + fundsText(std::min(seat.stack, callFunds), true);
                setControlText(EControl::CheckCall, withLineEnd(caption));
                m_checkCallMode = 3;
                showBetRaise = false;
            }
            setControlText(EControl::CheckCallAny, withLineEnd(text("dlg.table.chkcallany")));
            showCheckFold = false;
        }
        if (state->maxBet > 0) {
            setControlText(EControl::BetRaise,
                           withAmount("dlg.table.chkraise", std::min(seat.stack, callFunds + state->stepFunds) + seat.bet));
        } else if (betAmount <= 0) {
            showBetRaise = false;
        } else {
            setControlText(EControl::BetRaise, withAmount("dlg.table.chkbet", betAmount));
        }
    }
    if (!((helper->tableInfo().tableFlags & kTableFlagFastFold) != 0 && m_base.isUseFoldAsFastFold())) {
        showControl(EControl::CheckFold, showCheckFold);
        if (!showCheckFold && isChecked(EControl::CheckFold)) {
            // A check-or-fold choice becomes a fold once a bet is made.
            resetPreActionBoxes();
            checkBox(EControl::Fold)->setChecked(true);
        }
    }
    showPreActionGroup(true);
    showControl(EControl::BetRaise, showBetRaise);
    showControl(EControl::BetRaiseAny, showBetRaise);
}

bool ITableDialog::performTickedPreAction() {
    gui::CGameDataHelper* helper = dataHelper();
    const CClientGameState* state = gameState();
    if (helper == nullptr || state == nullptr) return false;
    const CClientGameState copy = *state;
    const bool betRaise = isChecked(EControl::BetRaise) || isChecked(EControl::BetRaiseAny);
    const bool callAny = isChecked(EControl::CheckCallAny);
    const bool checkCall = isChecked(EControl::CheckCall);
    const bool foldSkipped = (helper->tableInfo().tableFlags & kTableFlagFastFold) != 0 && m_base.isUseFoldAsFastFold();
    struct CRule {
        bool ticked;
        std::int32_t action;
        bool kindA;
    };
    const CRule rules[] = {
        {betRaise, kRaise, true},
        {betRaise, kBet, true},
        {callAny, kCall, true},
        {checkCall && m_checkCallMode == 2, kCall, true},
        {checkCall && m_checkCallMode == 3, kCall, true},
        {callAny, kCheck, true},
        {isChecked(EControl::CheckFold), kCheck, true},
        {checkCall && m_checkCallMode == 1, kCheck, true},
        {isChecked(EControl::Fold) && !foldSkipped, kFold, true},
        {isChecked(EControl::CheckFold) && !foldSkipped, kFold, true},
        {isChecked(EControl::Ante), kAnte, true},
        {checkCall && m_checkCallMode == 3, 28, true},
        {m_base.isMuckLosingHand(), 16, false},
        {m_base.isMuckLosingHand() && (copy.flags & 2u) != 0, 11, false},
        {isChecked(EControl::WaitBB) && live(controlWindow(EControl::WaitBB)) &&
             controlWindow(EControl::WaitBB)->isVisible(),
         kWaitBB, false},
        {isChecked(EControl::StandPat), kStandPat, false},
    };
    for (const CRule& rule : rules) {
        if (!rule.ticked || copy.availableActions.count(rule.action) == 0) continue;
        if (rule.kindA) {
            performPlayerAction(rule.action, false, true);
            resetPreActionBoxes();
        } else {
            performPlayerAction(rule.action, true, true);
        }
        return true;
    }
    return false;
}

void ITableDialog::sendCommand() {
    cdm::CClientDataModel* model = m_dialog.dataModelPtr();
    gui::CGameDataHelper* helper = dataHelper();
    if (model == nullptr || helper == nullptr) return;
    const std::uint32_t table = helper->tableInfo().tableId;
    if (model->isTableEntryRequestPending(kPlayerCommandRequest, table, helper->m_playerEntryIdx)) return;
    model->requestPlayerGameCommand(table, helper->m_playerEntryIdx, kCommandConfirmPlaying,
                                    static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&m_dialog)));
    m_dialog.forceEnableControls();
}

}  // namespace forms
}  // namespace Poker
