#include "forms/table/TableSitOutPanel.h"

#include <cstdio>
#include <string>

#include "common/game/ClientGameStateBase.h"
#include "common/game/Seat.h"
#include "gui/base/guiresloader.h"
#include "gui/table/GameDataHelperBase.h"
#include "gui/table/ITableDialogBase.h"
#include "scl/ui/iform.h"
#include "scl/ui/iwindow.h"
#include "scl/ui/scltimer.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace forms {

namespace {

bool liveWindow(scl::IWindow* window) { return window != nullptr && window->isWindow(); }

// The texts the panel shows, by their names.
constexpr const char* kSitOutStatus = "sitout-status";
constexpr const char* kAutoplayStatus = "autoplay-status";
constexpr const char* kSitInText = "btn-sitin";
constexpr const char* kHelpHint = "help-hint";

// 0 widgets, 1 Qt Quick: the back end of the table window.
int backEndKind(gui::IPokerDialog* dialog) {
    auto* window = dynamic_cast<scl::IWindow*>(dialog);
    if (window == nullptr) return -1;
    return window->windowingSubsystem() == scl::WindowingSubsystem::wsQuick ? 1 : 0;
}

std::uint32_t formOrientation(ITableDialogCommon* window) {
    scl::IForm* form = window != nullptr ? window->tableForm() : nullptr;
    return form != nullptr ? form->getOrientation() : 0;
}

bool phoneLayout(ITableDialogCommon* window) {
    gui::CGameDataHelperBase* helper = window != nullptr ? window->getGameDataHelper() : nullptr;
    return helper != nullptr && helper->m_isXPhoneLayout;
}

// Hands the panel to the window's panel creation; null when the panel's
// window could not be made (the panel is gone then).
ITableSitOutPanel* placeSitOutPanel(gui::IPokerDialog& dialog, ITableSitOutPanel* made) {
    auto* panel = dynamic_cast<gui::IPokerPanel*>(made);
    if (panel == nullptr) {
        delete made;
        return nullptr;
    }
    gui::IPokerPanel* handed = panel;
    const auto factory = [&handed]() -> gui::IPokerPanel* {
        gui::IPokerPanel* once = handed;
        handed = nullptr;
        return once;
    };
    return dialog.createPanel(dialog.dialogWindow(), factory, true, true) != nullptr ? made : nullptr;
}

}  // namespace

// --- the window's side ------------------------------------------------------------------------------

ITableSitOutPanel* ITableSitOutPanel::create(int uiKind, cdm::CClientDataModel* dataModel,
                                             cc::CNotificationPump* pump, ITableDialogCommon* tableDialog) {
    switch (uiKind) {
        case 0: return new CTableSitOutPanelImpl<gui::CWidgetPokerPanel>(dataModel, pump, tableDialog);
        case 1: return new CTableSitOutPanelImpl<gui::CQuickPokerPanel>(dataModel, pump, tableDialog);
        default: return nullptr;
    }
}

ITableSitOutPanel* createTableSitOutPanel(ITableDialogCommon& window, const Poker::CClientSeat& seat) {
    static_cast<void>(seat);
    Poker::CClientGameStateBase state;
    gui::IPokerDialog* dialog = window.pokerDialog();
    if (dialog == nullptr || !dialog->hasWindow() || !window.readCurrentState(state) || state.secSitOut == 0)
        return nullptr;
    std::unique_ptr<ITableSitOutPanel> made(
        ITableSitOutPanel::create(backEndKind(dialog), dialog->dataModelPtr(), dialog->pumpPtr(), &window));
    auto* panel = dynamic_cast<CTableSitOutPanelBase*>(made.get());
    if (panel == nullptr) return nullptr;
    panel->setTimeLeft(state.secSitOut);
    // A skin without the panel's node keeps the window's own back button.
    gui::CResLoader& loader = dialog->getResLoader();
    if (!loader.hasNode(panel->makeFormNodeName(loader, phoneLayout(&window), formOrientation(&window))))
        return nullptr;
    return placeSitOutPanel(*dialog, made.release());
}

void ITableDialogCommon::rebuildSitOutPanel() {
    if (m_sitOutPanel == nullptr) return;
    const std::uint32_t timeLeft = m_sitOutPanel->getTimeLeft();
    destroySitOutPanel();
    gui::IPokerDialog* dialog = pokerDialog();
    if (dialog == nullptr || !dialog->hasWindow()) return;
    std::unique_ptr<ITableSitOutPanel> made(
        ITableSitOutPanel::create(backEndKind(dialog), dialog->dataModelPtr(), dialog->pumpPtr(), this));
    auto* panel = dynamic_cast<CTableSitOutPanelBase*>(made.get());
    if (panel == nullptr) return;
    panel->setTimeLeft(timeLeft);
    // A new skin without the panel's node leaves the back button to the
    // window's next check of the away controls.
    gui::CResLoader& loader = dialog->getResLoader();
    if (!loader.hasNode(panel->makeFormNodeName(loader, phoneLayout(this), formOrientation(this)))) return;
    m_sitOutPanel = placeSitOutPanel(*dialog, made.release());
}

// --- the panel's logic ------------------------------------------------------------------------------

CTableSitOutPanelBase::CTableSitOutPanelBase(ITableDialogCommon* tableDialog)
    : m_tableDialog(tableDialog), m_tableAlive(tableDialog != nullptr ? tableDialog->lifetimeToken() : nullptr) {}

ITableDialogCommon* CTableSitOutPanelBase::tableDialog() const {
    return m_tableAlive.isNull() ? nullptr : m_tableDialog;
}

CTableSitOutPanelBase::~CTableSitOutPanelBase() = default;

void CTableSitOutPanelBase::leaveTableDialog() {
    // The window, when it is still there, forgets a panel that goes without
    // it asking.
    ITableDialogCommon* window = tableDialog();
    if (window != nullptr && window->m_sitOutPanel == static_cast<ITableSitOutPanel*>(this))
        window->m_sitOutPanel = nullptr;
    m_tableDialog = nullptr;
}

const char* CTableSitOutPanelBase::gameFamilyOf(std::int32_t gameType) {
    switch (gameType) {
        case 70: case 73: case 76: case 77: case 78: case 85: return "chinese";
        case 65: case 86: case 87: return "rummy";
        case 98: return "callbreak";
        default: return "";
    }
}

const char* CTableSitOutPanelBase::getGameFamily() const {
    gui::CGameDataHelperBase* helper = tableDialog() != nullptr ? tableDialog()->getGameDataHelper() : nullptr;
    return helper != nullptr ? gameFamilyOf(static_cast<std::int32_t>(helper->tableInfo().GT)) : "";
}

CStringUtf8 CTableSitOutPanelBase::makeFormNodeName(const gui::CResLoader& loader, const char* family, bool phone,
                                                    std::uint32_t orientation) {
    CStringUtf8 name("/table");
    if (family != nullptr && *family != '\0') name += CStringUtf8("_") + family;
    name += "_sitout";
    const CStringUtf8 device(phone ? "_xphone" : "");
    if (orientation == 1 && loader.hasNode(name + "_vertical" + device)) name += "_vertical";
    return name + device;
}

CStringUtf8 CTableSitOutPanelBase::makeTextKey(const char* family, const char* name) {
    const CStringUtf8 word = family != nullptr && *family != '\0' ? CStringUtf8("-") + family : CStringUtf8();
    return tvl::base::formatArg(CStringUtf8("dlg.table%1-sitout.%2"), word, CStringUtf8(name));
}

CStringUtf8 CTableSitOutPanelBase::formatTimeLeft(std::int32_t seconds) {
    const std::int32_t minutes = seconds / 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds - 60 * minutes);
    std::string shown(text);
    if (shown.size() > kTimeLeftLength) shown.resize(kTimeLeftLength);
    return CStringUtf8(shown.c_str());
}

bool CTableSitOutPanelBase::hasSitInButton() const {
    return m_btnSitIn && liveWindow(scl::WIN(m_btnSitIn.get()));
}

void CTableSitOutPanelBase::buttonClicked(scl::IButton* button) {
    ITableDialogCommon* window = tableDialog();
    if (button == nullptr || button != m_btnSitIn.get() || window == nullptr) return;
    window->sitInButtonClicked(button);
}

void CTableSitOutPanelBase::updateTimeLeftText() {
    scl::IWindow* window = scl::WIN(m_stTimeout.get());
    if (liveWindow(window)) window->setText(formatTimeLeft(m_timeLeft));
}

void CTableSitOutPanelBase::makeControls(scl::WindowingSubsystem backEnd) {
    m_stStatus.reset(scl::IStatic::createInstance(backEnd));
    m_btnSitIn.reset(scl::IButton::createInstance(backEnd, this, false, false));
    m_stTimeout.reset(scl::IStatic::createInstance(backEnd));
    m_stTimeoutCap.reset(scl::IStatic::createInstance(backEnd));
    m_stHint.reset(scl::IStatic::createInstance(backEnd));
}

void CTableSitOutPanelBase::releaseControls() {
    m_btnSitIn.reset();
    m_stHint.reset();
    m_stTimeoutCap.reset();
    m_stTimeout.reset();
    m_stStatus.reset();
}

bool CTableSitOutPanelBase::loadControls(gui::IPokerDialog& dialog, scl::IWindow* parent, const CStringUtf8& nodeName) {
    gui::CResLoader& loader = dialog.getResLoader();
    const auto none = static_cast<std::uint32_t>(-1);
    const auto text = [&](const char* name) { return dialog.getText(makeTextKey(name)); };
    bool counting = false;

    if (const CStringUtf8 path = nodeName + "/st-status"; loader.hasNode(path)) {
        loader.loadStatic(parent, none, path, 0, CStringUtf8(), m_stStatus.get());
        // The state the window judged the seat away by: the data model's
        // newest, else the one drawn.
        Poker::CClientGameStateBase state;
        ITableDialogCommon* window = tableDialog();
        if (window != nullptr && window->readCurrentState(state)) {
            if (state.clientIdx != 255) {
                // An own seat beyond the seat list is an error of the state.
                const Poker::CClientSeat& seat = state.seats.at(state.clientIdx);
                const bool satOut = (seat.status2 & Poker::SEAT2_A) != 0;
                scl::WIN(m_stStatus.get())->setText(text(satOut ? kSitOutStatus : kAutoplayStatus));
            }
        }
    }
    if (const CStringUtf8 path = nodeName + "/btn-sitin"; loader.hasNode(path))
        loader.loadButton(parent, static_cast<std::uint32_t>(kSitInButtonId), path, 1, text(kSitInText),
                          m_btnSitIn.get(), CStringUtf8(), true);
    if (const CStringUtf8 path = nodeName + "/st-timeout"; loader.hasNode(path)) {
        loader.loadStatic(parent, none, path, 0, CStringUtf8(), m_stTimeout.get());
        counting = true;
    }
    if (const CStringUtf8 path = nodeName + "/st-timeout-cap"; loader.hasNode(path))
        loader.loadStatic(parent, none, path, 0, CStringUtf8(), m_stTimeoutCap.get());
    if (const CStringUtf8 path = nodeName + "/st-hint"; loader.hasNode(path)) {
        loader.loadStatic(parent, none, path, 0, CStringUtf8(), m_stHint.get());
        scl::CTRL(m_stHint.get())->setToolTip(text(kHelpHint));
    }
    return counting;
}

bool CTableSitOutPanelBase::countDown(scl::CTimersHolder& timers) {
    bool running = true;
    if (m_timeLeft > 0) {
        --m_timeLeft;
    } else {
        timers.stopTimer(kCountdownTimer);
        running = false;
    }
    updateTimeLeftText();
    return running;
}

// --- the panel over one back end --------------------------------------------------------------------

template <class PanelBase>
CTableSitOutPanelImpl<PanelBase>::CTableSitOutPanelImpl(cdm::CClientDataModel* dataModel,
                                                        cc::CNotificationPump* pump, ITableDialogCommon* tableDialog)
    : PanelBase(dataModel, pump, tableDialog, false), CTableSitOutPanelBase(tableDialog) {
    m_orientation = formOrientation(tableDialog);
    makeControls(PanelBase::backEnd());
}

template <class PanelBase>
CTableSitOutPanelImpl<PanelBase>::~CTableSitOutPanelImpl() {
    leaveTableDialog();
    releaseControls();
}

template <class PanelBase>
CStringUtf8 CTableSitOutPanelImpl<PanelBase>::getFormNodeName() const {
    return makeFormNodeName(getResLoader(), phoneLayout(tableDialog()), m_orientation);
}

template <class PanelBase>
gui::CResLoader& CTableSitOutPanelImpl<PanelBase>::getResLoader() const {
    gui::IPokerDialog* window = tableDialog() != nullptr ? tableDialog()->pokerDialog() : nullptr;
    return window != nullptr ? window->getResLoader() : PanelBase::getResLoader();
}

template <class PanelBase>
CStringsBundle& CTableSitOutPanelImpl<PanelBase>::getTextTable() const {
    gui::IPokerDialog* window = tableDialog() != nullptr ? tableDialog()->pokerDialog() : nullptr;
    return window != nullptr ? window->getTextTable() : PanelBase::getTextTable();
}

template <class PanelBase>
void CTableSitOutPanelImpl<PanelBase>::LoadSkin() {
    PanelBase::LoadSkin();
    if (loadControls(*this, this, getFormNodeName())) {
        this->startTimer(kCountdownTimer, kCountdownMs, true);
        updateTimeLeftText();
    }
}

template <class PanelBase>
void CTableSitOutPanelImpl<PanelBase>::onTimerFired(scl::CTimer* timer) {
    // A timer that the tick stopped may be freed already: it goes no further.
    if (timer != nullptr && timer->getId() == static_cast<std::uint32_t>(kCountdownTimer) && !countDown(*this))
        return;
    PanelBase::onTimerFired(timer);
}

template <class PanelBase>
bool CTableSitOutPanelImpl<PanelBase>::isPanelHidden() {
    scl::IWindow* window = this->dialogWindow();
    return !liveWindow(window) || window->isHidden();
}

template <class PanelBase>
void CTableSitOutPanelImpl<PanelBase>::stackUnder(scl::IWindow* window) {
    scl::IWindow* own = this->dialogWindow();
    if (liveWindow(own) && window != nullptr) own->stackUnder(window);
}

template class CTableSitOutPanelImpl<gui::CWidgetPokerPanel>;
template class CTableSitOutPanelImpl<gui::CQuickPokerPanel>;

}  // namespace forms
}  // namespace Poker
