#include "forms/table/TableStakeControls.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>

#include "cdm/ClientDataModel.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/StringBundle.h"
#include "common/config/ValueTextConverter.h"
#include "common/game/ClientGameState.h"
#include "forms/table/TableQuickBetButtons.h"
#include "forms/table/TableDialogGameTypes.h"
#include "gui/base/guiresloader.h"
#include "gui/table/GameDataHelper.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "gui/ui/gameoptionsholder.h"
#include "gui/ui/ichangecashbutton.h"
#include "scl/ui/istatic.h"
#include "scl/ui/iwindow.h"
#include "utils/EditControlCurrencyFormatter.h"
#include "utils/QtPokerUtils/QtPokerUtils.h"

namespace Poker {
namespace forms {

using tvl::base::CStringUtf8;

namespace {

constexpr std::int32_t kSliderPositionsWithoutStep = 10;

// Stud, razz and the telesina family step by the minimum bet, not by blinds.
bool stepsByMinimumBet(std::int32_t gameType) {
    return (gameType >= 82 && gameType <= 84) || gameType == 92 || (gameType >= 95 && gameType <= 97);
}

template <class T>
scl::IWindow* win(const std::unique_ptr<T>& control) {
    return control ? scl::WIN(control.get()) : nullptr;
}

template <class T>
scl::IWindow* win(T* control) {
    return control != nullptr ? scl::WIN(control) : nullptr;
}

bool live(scl::IWindow* window) { return window != nullptr && window->isWindow(); }

// The caption with a line feed at its end.
CStringUtf8 withLineEnd(CStringUtf8 text) {
    if (text.empty() || text.c_str()[text.size() - 1] != '\n') text.append("\n");
    return text;
}

}  // namespace

CTableStakeControlsContainer::CTableStakeControlsContainer(bool inPanel, gui::IPokerDialog* dialog,
                                                           gui::CGameOptionsHolder* options,
                                                           gui::CGameDataHelper* helper, scl::IEditEvents* ownerEdit,
                                                           scl::ITrackBarEvents* ownerTrackBar,
                                                           scl::IButtonEvents* ownerButtons)
    : m_inPanel(inPanel),
      m_dialog(dialog),
      m_options(options),
      m_helper(helper),
      m_ownerEdit(ownerEdit),
      m_ownerTrackBar(ownerTrackBar),
      m_ownerButtons(ownerButtons) {
    scl::IWindow* parent = m_dialog->dialogWindow();
    const scl::WindowingSubsystem kind =
        parent != nullptr ? parent->windowingSubsystem() : scl::WindowingSubsystem::wsWidgets;
    m_label.reset(scl::IStatic::createInstance(kind));
    m_edit.reset(scl::IEdit::createInstance(kind, this));
    m_slider.reset(scl::ITrackBar::createInstance(kind, this));
    m_plus.reset(scl::IButton::createInstance(kind, this));
    m_minus.reset(scl::IButton::createInstance(kind, this));
    m_edit->m_swapPlaceholderOnFocus = true;
    if (common::CPokerConfiguration::instance()->useChangeCashButtons())
        m_quickButtons = std::make_unique<CChangeCashButtons>(m_dialog, this, &m_options->getChangeCashButtons(),
                                                              m_helper);
}

CTableStakeControlsContainer::~CTableStakeControlsContainer() {
    // The edit may still call the formatter while it goes.
    if (m_edit) m_edit->m_currencyFormatter = nullptr;
    m_quickButtons.reset();
}

const CClientGameState& CTableStakeControlsContainer::state() const {
    return dynamic_cast<const CClientGameState&>(m_helper->drawingState());
}

const CClientSeat& CTableStakeControlsContainer::clientSeat() const {
    const CClientGameState& s = state();
    return s.seats.at(s.clientIdx);
}

bool CTableStakeControlsContainer::showsBigBlinds() const {
    return gui::CGameDataHelperBase::isFundsInBigBlindsShown(m_helper->tableInfo());
}

CStringUtf8 CTableStakeControlsContainer::localeName() const { return CStringsBundle::instance().getVariant(); }

void CTableStakeControlsContainer::loadControls(gui::CResLoader& loader, const CStringUtf8& basePath) {
    scl::IWindow* parent = m_dialog->dialogWindow();
    const Poker::CTableInfoPermanent& table = m_helper->tableInfo();
    loader.loadStatic(parent, kLabelId, basePath + "/cashlabel", kHiddenUntilShown, CStringUtf8(), m_label.get());
    loader.loadEdit(parent, kEditId, basePath + "/cash_edit", kHiddenUntilShown, CStringUtf8(), m_edit.get());
    m_edit->setMaxLength(kEditMaxLength);

    const bool bigBlinds = showsBigBlinds();
    if (bigBlinds) {
        m_edit->m_currencyFormatter = nullptr;
        m_formatter.reset();
        m_edit->setNumberMaskAsDouble(true, localeName(), 1);
    } else if (table.tour != 0) {
        m_edit->m_currencyFormatter = nullptr;
        m_formatter.reset();
        m_edit->setNumberMaskAsInteger(true, localeName(), std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::max());
    } else {
        cdm::CClientDataModel* model = m_dialog->dataModelPtr();
        CCurrencyInfo currency;
        if (model != nullptr) currency = model->currencies().getCurrencyInfoByMoneyType(table.MT);
        auto formatter = std::make_unique<utils::CEditControlCurrencyFormatter>(m_edit.get(), model, currency);
        m_edit->setNumberMaskAsCurrency(true, localeName(), formatter.get(), formatter->displayCurrency().prec);
        m_formatter = std::move(formatter);
    }
    updateAmountLabel();

    loader.loadSlider(parent, kSliderId, basePath + "/cashslider", 0, m_slider.get());
    scl::WIN(m_slider.get())->show(false);

    if (m_quickButtons) m_quickButtons->loadButtons(loader, basePath);

    if (loader.hasNode(basePath + "/btn_change_cash_plus")) {
        // The client's strings first; a table skin may bring its own.
        const auto caption = [this](const char* key) {
            CStringsBundle& bundle = CStringsBundle::instance();
            return bundle.hasString(key) ? bundle.getString(key) : m_dialog->getString(key);
        };
        loader.loadButton(parent, kPlusId, basePath + "/btn_change_cash_plus", kHiddenUntilShown,
                          caption("dlg.table.btn-change-cash-plus"), m_plus.get());
        m_plus->setAutoRepeat(true);
        loader.loadButton(parent, kMinusId, basePath + "/btn_change_cash_minus", kHiddenUntilShown,
                          caption("dlg.table.btn-change-cash-minus"), m_minus.get());
        m_minus->setAutoRepeat(true);
    }
}

void CTableStakeControlsContainer::updateAmountLabel() {
    if (!live(win(m_label))) return;
    CStringUtf8 text;
    if (showsBigBlinds()) {
        text = m_dialog->getString("dlg.table.cashlabel-bb");
    } else {
        QString format = QString::fromUtf8(g_moneyTypeConverter.findByValue(m_helper->tableInfo().MT).format.c_str());
        for (int i = 1; i <= 10; ++i) {
            const QString mark = QStringLiteral("%") + QString::number(i);
            const int at = format.indexOf(mark);
            if (at < 0) break;
            format.remove(at, mark.size());
        }
        format = format.trimmed();
        text = format.isEmpty() ? m_dialog->getString("dlg.table.cashlabel")
                                : CStringUtf8(format.toUtf8().constData());
    }
    win(m_label)->setText(text);
}

// --- amount ------------------------------------------------------------------------------------

bool CTableStakeControlsContainer::parseTypedAmount(const CStringUtf8& text, const CStringUtf8& localeName,
                                                    double& value) {
    value = 0;
    const QString typed = QString::fromUtf8(text.c_str(), static_cast<int>(text.size())).trimmed();
    if (typed.isEmpty()) return false;
    const QLocale language(localeName.empty() ? QStringLiteral("en") : QString::fromUtf8(localeName.c_str()));
    bool ok = false;
    value = language.toDouble(typed, &ok);
    if (ok) return true;
    // A point typed as the decimal mark in a language with a comma.
    value = QLocale::c().toDouble(typed, &ok);
    if (ok) return true;
    value = 0;
    return false;
}

std::int64_t CTableStakeControlsContainer::roundToChips(double value) {
    if (std::isnan(value)) return 0;
    // The largest doubles that still fit a 64-bit integer.
    constexpr double kHighest = 9223372036854774784.0;
    constexpr double kLowest = -9223372036854775808.0;
    value = std::min(std::max(value, kLowest), kHighest);
    const double whole = std::trunc(value);
    const double fraction = value - whole;
    std::int64_t result = static_cast<std::int64_t>(whole);
    if (fraction >= 0.5 && result < std::numeric_limits<std::int64_t>::max()) ++result;
    return result;
}

std::int64_t CTableStakeControlsContainer::getAmount() {
    scl::IWindow* editWindow = win(m_edit);
    if (!live(editWindow)) return 0;
    CStringUtf8 text = editWindow->getText();
    if (text.empty() && m_edit->m_swapPlaceholderOnFocus && editWindow->hasFocus()) text = m_edit->getPlaceholderText();
    if (m_formatter) {
        // Group separators out, the currency's decimal mark to the language's.
        text = m_formatter->toEditText(text);
    }
    double value = 0;
    if (!parseTypedAmount(text, localeName(), value)) value = 0;
    const Poker::CTableInfoPermanent& table = m_helper->tableInfo();
    if (showsBigBlinds()) {
        const std::int64_t bigBlind = table.tour != 0 ? m_helper->getCurrentBigBlind() : table.blindsBig;
        value *= static_cast<double>(bigBlind);
    } else {
        // Money in the client's currency back to chips of the table; a value
        // beyond any stake is held first so that the conversion cannot overflow.
        constexpr double kHighestMoney = 9.0e15;
        value = std::min(std::max(value, -kHighestMoney), kHighestMoney);
        return utils::doubleToFunds(table.MT, value);
    }
    return roundToChips(value);
}

CStringUtf8 CTableStakeControlsContainer::tableFundsText(std::int64_t amount, bool currency) const {
    return gui::CGameDataHelperBase::formatTableFunds(amount, m_helper->tableInfo(), m_helper->getCurrentBigBlind(),
                                                      currency);
}

void CTableStakeControlsContainer::setAmount(std::int64_t a, std::int64_t b) {
    scl::IWindow* editWindow = win(m_edit);
    if (!live(editWindow)) return;
    const std::int64_t total = a + b;
    const CStringUtf8 text = m_formatter ? tableFundsText(total, false)
                                         : utils::formatTableAmountPlain(total, m_helper->tableInfo(),
                                                                         m_helper->getCurrentBigBlind());
    const bool wasWriting = m_writing;
    m_writing = true;
    if (m_edit->m_swapPlaceholderOnFocus && editWindow->hasFocus()) {
        m_edit->setPlaceholderText(text);
        editWindow->setText(CStringUtf8());
    } else {
        editWindow->setText(text);
    }
    m_writing = wasWriting;
}

void CTableStakeControlsContainer::setAmountText(const CStringUtf8& text) {
    scl::IWindow* editWindow = win(m_edit);
    if (!live(editWindow)) return;
    const bool wasWriting = m_writing;
    m_writing = true;
    editWindow->setText(text);
    m_writing = wasWriting;
}

void CTableStakeControlsContainer::setPotFraction(double fraction) {
    const CClientGameState& s = state();
    const CClientSeat& seat = clientSeat();
    const std::int64_t pot = CChangeCashButtons::potBase(s, m_helper->tableInfo().PType);
    const std::int64_t total = s.maxBet + static_cast<std::int64_t>(static_cast<double>(pot) * fraction);
    const std::int64_t add = total - seat.bet;
    const std::int64_t lower = CChangeCashButtons::lowerBound(s);
    setAmount(seat.bet + std::min(seat.stack, std::max(lower, add)), 0);
    updateSliderFromAmount();
}

void CTableStakeControlsContainer::setBigBlinds(double count) {
    setAmount(static_cast<std::int64_t>(static_cast<double>(m_helper->getCurrentBigBlind()) * count), 0);
    updateSliderFromAmount();
}

// --- slider ------------------------------------------------------------------------------------

std::pair<std::int64_t, std::int64_t> CTableStakeControlsContainer::blindUnits(bool forSliderRange) const {
    const Poker::CGameParameters& rules = m_helper->gameParams();
    std::int64_t small = rules.m_smallBlind;
    std::int64_t big = rules.m_bigBlind;
    if (stepsByMinimumBet(static_cast<std::int32_t>(rules.m_gameType))) small = big = rules.m_lowBet;
    if (m_helper->isTournamentTable()) {
        small = m_helper->getCurrentSmallBlind();
        big = m_helper->getCurrentBigBlind();
        if (forSliderRange) {
            small = std::max<std::int64_t>(small, 1);
            if (big < 1) big = 2 * small;
        }
    }
    return {small, big};
}

std::int64_t CTableStakeControlsContainer::stepUnit(bool forSliderRange) const {
    const auto units = blindUnits(forSliderRange);
    const bool byBigBlind = m_options->isRatesSliderWheelStepEqualBB() &&
                            m_helper->tableInfo().gameAnteType != kAnteOnlyTable &&
                            static_cast<std::int32_t>(m_helper->gameParams().m_gameType) != kTurkishGameType;
    return byBigBlind ? units.second : units.first;
}

bool CTableStakeControlsContainer::controlsWindowHidden() const {
    scl::IWindow* window = m_inPanel ? m_dialog->dialogWindow() : win(m_slider);
    return live(window) && window->isHidden();
}

void CTableStakeControlsContainer::setupSlider(std::int64_t amount) {
    scl::ITrackBar* slider = m_slider.get();
    if (controlsWindowHidden() && live(win(slider))) {
        const std::int64_t step = stepUnit(true);
        std::int64_t maximum = kSliderPositionsWithoutStep;
        if (step != 0) {
            const std::int64_t span = state().maxRaiseFunds - amount;
            const std::int64_t n = span / step;
            maximum = span % step == 0 ? n + 1 : n + 2;
        }
        maximum = std::min<std::int64_t>(std::max<std::int64_t>(maximum, 1), std::numeric_limits<std::int32_t>::max());
        const bool wasWriting = m_writing;
        m_writing = true;
        slider->setMinimum(1);
        slider->setMaximum(static_cast<int>(maximum));
        slider->setSingleStep(1);
        slider->setPageStep(1);
        slider->setValue(1);
        m_writing = wasWriting;
    }
    if (m_quickButtons) m_quickButtons->updateButtons();
}

std::int64_t CTableStakeControlsContainer::sliderPositionToAmount(std::int32_t position) {
    const CClientGameState& s = state();
    const std::int64_t lower = s.availableActions.count(8) != 0 ? s.stepFunds : s.minRaiseFunds;
    const std::int64_t step = stepUnit(false);
    const std::int64_t offset = static_cast<std::int64_t>(static_cast<std::int32_t>(position - 1));
    return std::min(s.maxRaiseFunds, std::min(lower + step * offset, clientSeat().stack));
}

void CTableStakeControlsContainer::setSliderValue(std::int32_t value) {
    const bool wasWriting = m_writing;
    m_writing = true;
    m_slider->setValue(value);
    m_writing = wasWriting;
}

void CTableStakeControlsContainer::setActionCaption(std::int64_t total) {
    scl::IWindow* button = win(m_actionButton);
    if (!live(button)) return;
    button->setText(withLineEnd(button->getCtrlTag() + tableFundsText(total, true)));
}

void CTableStakeControlsContainer::updateSliderFromAmount() {
    if (!live(win(m_slider))) return;
    const std::int64_t roundBet = clientSeat().bet;
    const std::int64_t add = getAmount() - roundBet;
    const std::int32_t minimum = m_slider->getMinimum();
    const std::int32_t maximum = m_slider->getMaximum();
    const std::int64_t lo = sliderPositionToAmount(minimum);
    const std::int64_t hi = sliderPositionToAmount(maximum);
    const std::int64_t a = std::max(add, lo);
    std::int32_t position = 1;
    if (hi > lo) {
        const std::int64_t product = (a - lo) * static_cast<std::int64_t>(maximum - minimum);
        position = minimum + static_cast<std::int32_t>(std::trunc(static_cast<double>(product) /
                                                                  static_cast<double>(hi - lo)));
    }
    setSliderValue(position);
    setActionCaption(roundBet + a);
}

std::uint64_t CTableStakeControlsContainer::getSliderRange() const {
    if (!live(win(m_slider))) return 0;
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(m_slider->getMinimum())) |
           (static_cast<std::uint64_t>(static_cast<std::uint32_t>(m_slider->getMaximum())) << 32);
}

void CTableStakeControlsContainer::setSliderRange(std::pair<std::uint32_t, std::uint32_t> range) {
    if (!live(win(m_slider))) return;
    const bool wasWriting = m_writing;
    m_writing = true;
    m_slider->setMinimum(static_cast<int>(range.first));
    m_slider->setMaximum(static_cast<int>(range.second));
    m_writing = wasWriting;
}

void CTableStakeControlsContainer::stepUp(std::int32_t n) {
    scl::IWindow* window = win(m_slider);
    if (!live(window) || window->isHidden()) return;
    const std::int32_t value = m_slider->getValue();
    if (static_cast<std::int64_t>(value) + n > m_slider->getMaximum()) n = m_slider->getMaximum() - value;
    if (n < 1) return;
    setSliderValue(value + n);
    trackBarChanged(m_slider.get(), value + n);
}

void CTableStakeControlsContainer::stepDown(std::int32_t n) {
    scl::IWindow* window = win(m_slider);
    if (!live(window) || window->isHidden()) return;
    n = n < 0 ? -n : n;
    const std::int32_t value = m_slider->getValue();
    if (static_cast<std::int64_t>(value) - n < m_slider->getMinimum()) n = value - m_slider->getMinimum();
    if (n < 1) return;
    setSliderValue(value - n);
    trackBarChanged(m_slider.get(), value - n);
}

// --- visibility and focus -------------------------------------------------------------------------

bool CTableStakeControlsContainer::isShown() const {
    scl::IWindow* window = m_inPanel ? m_dialog->dialogWindow() : win(m_edit);
    return live(window) && !window->isHidden();
}

void CTableStakeControlsContainer::setVisible(bool visible) {
    for (scl::IWindow* window : {win(m_slider), win(m_label), win(m_edit), win(m_plus), win(m_minus)})
        if (live(window)) window->show(visible);
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    if (m_quickButtons && config.useChangeCashButtons() && !config.useChangeCashButtonsOnTable())
        m_quickButtons->setVisible(visible && m_options->isShowRatesSliderButtons());
}

void CTableStakeControlsContainer::hide() {
    for (scl::IWindow* window : {win(m_edit), win(m_label), win(m_slider), win(m_plus), win(m_minus)})
        if (live(window)) window->show(false);
    if (m_quickButtons && common::CPokerConfiguration::instance()->useChangeCashButtons()) m_quickButtons->hideAll();
}

void CTableStakeControlsContainer::setFocus(bool editFirst) {
    scl::IWindow* editWindow = win(m_edit);
    if (!isShown() || !live(editWindow) || editWindow->hasFocus()) return;
    scl::IWindow* target = editFirst ? editWindow : win(m_slider);
    if (live(target)) target->setFocus();
}

void CTableStakeControlsContainer::moveCursorToEnd() {
    // The end of the text: a position beyond it is refused by the edit.
    if (live(win(m_edit))) m_edit->setSelection(static_cast<int>(win(m_edit)->getText().size()), 0);
}

void CTableStakeControlsContainer::resetActionButtonCaption() {
    scl::IWindow* button = win(m_actionButton);
    if (live(button)) button->setText(button->getCtrlTag());
}

// --- saved amount ---------------------------------------------------------------------------------

void CTableStakeControlsContainer::saveAmount() {
    const CClientGameState& s = state();
    m_savedGameId = s.gameId;
    m_savedRound = s.roundN;
    m_savedAmount = getAmount();
    m_savedSliderPosition = live(win(m_slider)) ? static_cast<std::uint32_t>(m_slider->getValue()) : 0;
}

void CTableStakeControlsContainer::restoreSavedAmount() {
    setAmount(m_savedAmount, 0);
    if (live(win(m_slider))) setSliderValue(static_cast<std::int32_t>(m_savedSliderPosition));
}

void CTableStakeControlsContainer::clearSavedAmount() {
    m_savedGameId = 0;
    m_savedRound = 0;
    m_savedAmount = 0;
    m_savedSliderPosition = 0;
}

// --- quick buttons --------------------------------------------------------------------------------

void CTableStakeControlsContainer::markQuickButtonsDirty() {
    if (m_quickButtons && common::CPokerConfiguration::instance()->useChangeCashButtons()) m_quickButtons->markDirty();
}

void CTableStakeControlsContainer::applyQuickButtonSettings() {
    if (m_quickButtons && common::CPokerConfiguration::instance()->useChangeCashButtons())
        m_quickButtons->applySettings();
}

// --- events ---------------------------------------------------------------------------------------

void CTableStakeControlsContainer::editTextChanged(scl::IEdit* edit) {
    if (edit != m_edit.get() || m_writing) return;
    updateSliderFromAmount();
    setActionCaption(getAmount());
    if (m_ownerEdit != nullptr) m_ownerEdit->editTextChanged(edit);
}

void CTableStakeControlsContainer::editFocusIn(scl::IEdit* edit) {
    if (edit == m_edit.get()) m_edit->selectAll();
}

void CTableStakeControlsContainer::trackBarChanged(scl::ITrackBar* trackBar, std::int32_t value) {
    if (trackBar != m_slider.get() || m_writing) return;
    const std::int64_t roundBet = clientSeat().bet;
    const std::int64_t add = sliderPositionToAmount(m_slider->getValue());
    setAmount(add, roundBet);
    setActionCaption(roundBet + add);
    if (m_ownerTrackBar != nullptr) m_ownerTrackBar->trackBarChanged(trackBar, value);
}

void CTableStakeControlsContainer::trackBarReleased(scl::ITrackBar* trackBar) {
    if (m_ownerTrackBar != nullptr) m_ownerTrackBar->trackBarReleased(trackBar);
}

void CTableStakeControlsContainer::buttonClicked(scl::IButton* button) {
    const int id = live(win(button)) ? scl::WIN(button)->getCtrlId() : 0;
    if (id == kMinusId) {
        stepDown(1);
        return;
    }
    if (id == kPlusId) {
        stepUp(1);
        return;
    }
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    if (!config.useChangeCashButtons()) return;
    auto* quick = dynamic_cast<gui::IChangeCashButton*>(button);
    if (quick == nullptr) return;
    const CClientGameState& s = state();
    const CClientSeat& seat = clientSeat();
    switch (quick->getType()) {
        case gui::cbtMin:
            setAmount(CChangeCashButtons::lowerBound(s), seat.bet);
            updateSliderFromAmount();
            break;
        case gui::cbtBank:
            setPotFraction(1.0);
            break;
        case gui::cbtAllIn:
            setAmount(std::min(s.maxRaiseFunds, seat.stack), seat.bet);
            updateSliderFromAmount();
            break;
        case gui::cbtBB:
            setAmount(static_cast<std::int64_t>(quick->m_bigBlinds *
                                                static_cast<double>(m_helper->getCurrentBigBlind())),
                      0);
            updateSliderFromAmount();
            break;
        case gui::cbt13:
            setPotFraction(0.3333333333333333);
            break;
        case gui::cbt12:
            setPotFraction(0.5);
            break;
        case gui::cbt23:
            setPotFraction(0.6666666666666666);
            break;
        case gui::cbt34:
            setPotFraction(0.75);
            break;
        case gui::cbtPercent:
            setPotFraction(quick->m_percent / 100.0);
            break;
        default:
            // A button emptied for this decision offers nothing: it goes
            // out of sight and the amount stays.
            scl::WIN(button)->show(false);
            return;
    }
    if (m_ownerButtons != nullptr && config.useAdvancedBetSliderLogic()) m_ownerButtons->buttonClicked(button);
}

}  // namespace forms
}  // namespace Poker
