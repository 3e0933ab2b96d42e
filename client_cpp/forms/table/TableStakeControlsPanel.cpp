#include "forms/table/TableStakeControlsPanel.h"

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "forms/table/TablePanelSupport.h"
#include "gui/base/guiresloader.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iform.h"
#include "scl/ui/iwindow.h"

namespace Poker {
namespace forms {

using tvl::base::CStringUtf8;

namespace {

// The form that binds the controls onto the table window itself.
class CTableStakeControlsOnTable : public ITableStakeControlsPanel {
public:
    CTableStakeControlsOnTable(gui::IPokerDialog* table, gui::CGameOptionsHolder* options,
                               gui::CGameDataHelper* helper, const TConfirm& onConfirm, const TShown& onShown,
                               scl::IEditEvents* ownerEdit, scl::ITrackBarEvents* ownerTrackBar,
                               scl::IButtonEvents* ownerButtons)
        : ITableStakeControlsPanel(false, table, options, helper, onConfirm, onShown, ownerEdit, ownerTrackBar,
                                   ownerButtons) {}
};

constexpr std::int32_t kRaiseAction = 9;

}  // namespace

ITableStakeControlsPanel::ITableStakeControlsPanel(bool inPanel, gui::IPokerDialog* controlsDialog,
                                                   gui::CGameOptionsHolder* options, gui::CGameDataHelper* helper,
                                                   const TConfirm& onConfirm, const TShown& onShown,
                                                   scl::IEditEvents* ownerEdit, scl::ITrackBarEvents* ownerTrackBar,
                                                   scl::IButtonEvents* ownerButtons)
    : m_onConfirm(onConfirm),
      m_onShown(onShown),
      m_container(std::make_unique<CTableStakeControlsContainer>(inPanel, controlsDialog, options, helper, ownerEdit,
                                                                 ownerTrackBar, ownerButtons)) {}

ITableStakeControlsPanel::~ITableStakeControlsPanel() = default;

ITableStakeControlsPanel* ITableStakeControlsPanel::create(bool form, gui::IPokerDialog* table,
                                                           gui::CGameOptionsHolder* options,
                                                           gui::CGameDataHelper* helper, const TConfirm& onConfirm,
                                                           const TShown& onShown, scl::IEditEvents* ownerEdit,
                                                           scl::ITrackBarEvents* ownerTrackBar,
                                                           scl::IButtonEvents* ownerButtons) {
    if (table == nullptr || table->dialogWindow() == nullptr) return nullptr;
    if (!form)
        return new CTableStakeControlsOnTable(table, options, helper, onConfirm, onShown, ownerEdit, ownerTrackBar,
                                              ownerButtons);
    switch (table->dialogWindow()->windowingSubsystem()) {
        case scl::WindowingSubsystem::wsWidgets:
            return new CTableStakeControlsPanelImpl<gui::CWidgetPokerPanel>(
                table, options, helper, onConfirm, onShown, ownerEdit, ownerTrackBar, ownerButtons);
        case scl::WindowingSubsystem::wsQuick:
            return new CTableStakeControlsPanelImpl<gui::CQuickPokerPanel>(
                table, options, helper, onConfirm, onShown, ownerEdit, ownerTrackBar, ownerButtons);
        default:
            return nullptr;
    }
}

CStringUtf8 ITableStakeControlsPanel::formNodePath(const gui::CResLoader& loader, std::uint32_t orientation,
                                                   bool phone, bool* plainExists, bool* verticalExists) {
    const CStringUtf8 suffix = phone ? CStringUtf8("_xphone") : CStringUtf8();
    const bool plain = loader.hasNode(CStringUtf8("/stake_controls") + suffix);
    const bool vertical = loader.hasNode(CStringUtf8("/stake_controls_vertical") + suffix);
    const bool useVertical = vertical && orientation == 1;
    if (plainExists != nullptr) *plainExists = plain || useVertical;
    if (verticalExists != nullptr) *verticalExists = vertical;
    return CStringUtf8("/stake_controls") + (useVertical ? CStringUtf8("_vertical") : CStringUtf8()) + suffix;
}

void ITableStakeControlsPanel::showForAction(std::int32_t action) { m_pendingAction = action; }

void ITableStakeControlsPanel::closeStakeControls() {
    m_pendingAction = 0;
    m_container->resetActionButtonCaption();
}

bool ITableStakeControlsPanel::confirm() { return m_onConfirm(m_pendingAction); }

void ITableStakeControlsPanel::announceShown(bool shown) { m_onShown(shown); }

// --- form 1: the panel of its own ------------------------------------------------------------

template <class PanelBase>
CTableStakeControlsPanelImpl<PanelBase>::CTableStakeControlsPanelImpl(
    gui::IPokerDialog* table, gui::CGameOptionsHolder* options, gui::CGameDataHelper* helper,
    const TConfirm& onConfirm, const TShown& onShown, scl::IEditEvents* ownerEdit, scl::ITrackBarEvents* ownerTrackBar,
    scl::IButtonEvents* ownerButtons)
    : PanelBase(table->dataModelPtr(), table->pumpPtr(), nullptr, false),
      ITableStakeControlsPanel(true, this, options, helper, onConfirm, onShown, ownerEdit, ownerTrackBar,
                               ownerButtons),
      m_table(table) {
    // The panel lays itself out for the table window's orientation.
    if (const scl::IForm* form = table->dialogForm()) this->setOrientation(form->getOrientation());
    m_stTextBg.reset(scl::IStatic::createInstance(PanelBase::backEnd()));
    m_btnOk.reset(scl::IButton::createInstance(PanelBase::backEnd(), this, false, false));
    m_btnCancel.reset(scl::IButton::createInstance(PanelBase::backEnd(), this, false, false));
}

template <class PanelBase>
CTableStakeControlsPanelImpl<PanelBase>::~CTableStakeControlsPanelImpl() {
    m_container.reset();
    m_btnCancel.reset();
    m_btnOk.reset();
    m_stTextBg.reset();
}

template <class PanelBase>
CStringUtf8 CTableStakeControlsPanelImpl<PanelBase>::getWindowTitle() const {
    return this->getText(CStringUtf8("dlg.stake-controls.caption"));
}

template <class PanelBase>
CStringUtf8 CTableStakeControlsPanelImpl<PanelBase>::getFormNodeName() const {
    return formNodePath(getResLoader(), this->getOrientation(), gui::isXPhone(), nullptr, nullptr);
}

template <class PanelBase>
gui::CResLoader& CTableStakeControlsPanelImpl<PanelBase>::getResLoader() const {
    return m_table->getResLoader();
}

template <class PanelBase>
CStringsBundle& CTableStakeControlsPanelImpl<PanelBase>::getTextTable() const {
    return m_table->getTextTable();
}

template <class PanelBase>
void CTableStakeControlsPanelImpl<PanelBase>::LoadSkin() {
    PanelBase::LoadSkin();
    gui::CResLoader& loader = getResLoader();
    const CStringUtf8 path = getFormNodePath();
    const std::uint32_t none = static_cast<std::uint32_t>(-1);
    loadTextBackground(loader, this, path, m_stTextBg.get(), this->captionStatic());
    m_container->loadControls(loader, path);
    loader.loadButton(this, none, path + "/btn_ok", 0, CStringUtf8(), m_btnOk.get());
    loader.loadButton(this, none, path + "/btn_cancel", 0, this->getText(CStringUtf8("common-string.button.cancel")),
                      m_btnCancel.get());
}

template <class PanelBase>
bool CTableStakeControlsPanelImpl<PanelBase>::isShownNow() const {
    return this->hasWindow() && !this->dialogWindow()->isHidden();
}

template <class PanelBase>
void CTableStakeControlsPanelImpl<PanelBase>::showForAction(std::int32_t action) {
    ITableStakeControlsPanel::showForAction(action);
    if (!this->hasWindow()) return;
    scl::IWindow* ok = scl::WIN(m_btnOk.get());
    if (ok != nullptr && ok->isWindow())
        ok->setText(this->getText(CStringUtf8(action == kRaiseAction ? "dlg.stake-controls.button.raise"
                                                                     : "dlg.stake-controls.button.bet")));
    this->dialogWindow()->raise();
    if (this->dialogWindow()->isHidden()) {
        m_container->updateSliderFromAmount();
        this->showPanel();
    }
}

template <class PanelBase>
void CTableStakeControlsPanelImpl<PanelBase>::closeStakeControls() {
    m_pendingAction = 0;
    if (!isShownNow()) return;
    m_container->resetActionButtonCaption();
    dismiss();
}

template <class PanelBase>
void CTableStakeControlsPanelImpl<PanelBase>::keepForTable() {
    m_keptForTable = true;
    this->m_deleteOnClose = false;
}

template <class PanelBase>
void CTableStakeControlsPanelImpl<PanelBase>::dismiss() {
    if (!m_keptForTable) {
        this->closePanel(0);
        return;
    }
    m_pendingAction = 0;
    if (!isShownNow()) return;
    m_container->resetActionButtonCaption();
    // Out of view the way it came, without ending the panel.
    this->dropViewStackController();
    this->PostWillShowHide(false);
    this->animatePanel(false);
}

template <class PanelBase>
void CTableStakeControlsPanelImpl<PanelBase>::buttonClicked(scl::IButton* button) {
    if (button == m_btnOk.get()) {
        if (confirm()) dismiss();
    } else if (button == m_btnCancel.get()) {
        dismiss();
    }
}

template <class PanelBase>
bool CTableStakeControlsPanelImpl<PanelBase>::formKeyPressed(int key, unsigned modifiers, const CStringUtf8& text) {
    const unsigned held = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (modifiers & held) == 0 && confirm()) {
        dismiss();
        return true;
    }
    return PanelBase::formKeyPressed(key, modifiers, text);
}

template <class PanelBase>
void CTableStakeControlsPanelImpl<PanelBase>::formMouseDown(const QPoint& pos, bool, bool) {
    scl::IWindow* background = scl::WIN(m_stTextBg.get());
    if (background == nullptr || !background->isWindow()) return;
    if (!isPressOnTextBackground(m_stTextBg.get(), pos.x(), pos.y())) dismiss();
}

template <class PanelBase>
void CTableStakeControlsPanelImpl<PanelBase>::onNotification(const cdm::CNotification* notification) {
    if (notification == nullptr || !this->hasWindow()) return;
    if (notification->getKind() == cdm::ntAuthorizationStateUpdated) {
        cdm::CClientDataModel* model = this->dataModelPtr();
        if ((model == nullptr || model->playerData().getPlayerId() == 0) && isShownNow()) dismiss();
    }
    if (this->hasWindow()) PanelBase::onNotification(notification);
}

template <class PanelBase>
void CTableStakeControlsPanelImpl<PanelBase>::viewStackWillShowView(scl::CViewStackController* controller,
                                                                    scl::IWindow* view, scl::CViewStackItemInfo* info,
                                                                    bool animated) {
    if (view != nullptr && view == this->dialogWindow()) announceShown(true);
    PanelBase::viewStackWillShowView(controller, view, info, animated);
}

template <class PanelBase>
void CTableStakeControlsPanelImpl<PanelBase>::viewStackDidHideView(scl::CViewStackController* controller,
                                                                   scl::IWindow* view, bool animated) {
    // Told before the base may end the dialog on its own closing.
    if (view != nullptr && view == this->dialogWindow()) announceShown(false);
    PanelBase::viewStackDidHideView(controller, view, animated);
}

template class CTableStakeControlsPanelImpl<gui::CWidgetPokerPanel>;
template class CTableStakeControlsPanelImpl<gui::CQuickPokerPanel>;

}  // namespace forms
}  // namespace Poker
