#include "forms/table/TableWelcomePanel.h"

#include "cdm/ClientDataModel.h"
#include "common/game/ClientGameState.h"
#include "forms/table/TablePanelSupport.h"
#include "gui/table/GameDataHelperBase.h"
#include "scl/ui/scltimer.h"
#include "tvl/Core/Exception.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace forms {

ITableWelcomePanel* ITableWelcomePanel::create(gui::ITableDialogBase* owner) {
    switch (tableWindowKind(owner)) {
    case 0:
        return new CTableWelcomePanelImpl<gui::CWidgetPokerPanel>(owner);
    case 1:
        return new CTableWelcomePanelImpl<gui::CQuickPokerPanel>(owner);
    default:
        return nullptr;
    }
}

ITableWelcomePanel::ITableWelcomePanel(gui::ITableDialogBase* owner) : m_owner(owner) {}

ITableWelcomePanel::~ITableWelcomePanel() = default;

void ITableWelcomePanel::buttonClicked(scl::IButton* button) {
    panelItself().closePanel(button != nullptr ? scl::WIN(button)->getCtrlId() : 0);
}

template <class PanelBase>
CTableWelcomePanelImpl<PanelBase>::CTableWelcomePanelImpl(gui::ITableDialogBase* owner)
    : PanelBase(tableWindowDialog(owner)->dataModelPtr(), tableWindowDialog(owner)->pumpPtr(),
                tableWindowHolder(owner), false),
      ITableWelcomePanel(owner) {
    m_stTextBg.reset(scl::IStatic::createInstance(PanelBase::backEnd()));
    m_stMessage.reset(scl::IStatic::createInstance(PanelBase::backEnd()));
    m_btnClose.reset(scl::IButton::createInstance(PanelBase::backEnd(), this, false, false));
}

template <class PanelBase>
CTableWelcomePanelImpl<PanelBase>::~CTableWelcomePanelImpl() {
    m_btnClose.reset();
    m_stMessage.reset();
    m_stTextBg.reset();
}

template <class PanelBase>
CStringUtf8 CTableWelcomePanelImpl<PanelBase>::getWindowTitle() const {
    return this->getText(CStringUtf8("dlg.table-welcome-panel.caption"));
}

template <class PanelBase>
CStringUtf8 CTableWelcomePanelImpl<PanelBase>::getFormNodeName() const {
    return CStringUtf8(gui::isXPhone() ? "/table_welcome_panel_xphone" : "/table_welcome_panel");
}

template <class PanelBase>
gui::CResLoader& CTableWelcomePanelImpl<PanelBase>::getResLoader() const {
    if (gui::IPokerDialog* window = tableWindowDialog(m_owner)) return window->getResLoader();
    return PanelBase::getResLoader();
}

template <class PanelBase>
CStringsBundle& CTableWelcomePanelImpl<PanelBase>::getTextTable() const {
    if (gui::IPokerDialog* window = tableWindowDialog(m_owner)) return window->getTextTable();
    return PanelBase::getTextTable();
}

template <class PanelBase>
void CTableWelcomePanelImpl<PanelBase>::LoadSkin() {
    PanelBase::LoadSkin();
    gui::CResLoader& loader = getResLoader();
    const CStringUtf8 path = getFormNodePath();
    const std::uint32_t none = static_cast<std::uint32_t>(-1);
    loadTextBackground(loader, this, path, m_stTextBg.get(), this->captionStatic());
    loader.loadStatic(this, none, path + "/st_message", 0, CStringUtf8(), m_stMessage.get());
    loader.loadButton(this, none, path + "/btn_close", 11, this->getText(CStringUtf8("common-string.button.close")),
                      m_btnClose.get());
    if (!loader.hasNode(path)) throw tvl::base::xml::EXmlNullNode();
    CStringUtf8 timeout;
    if (loader.readAttribute(path, CStringUtf8("timeout"), timeout)) m_timeout = timeout.toUInt32(10);
}

template <class PanelBase>
void CTableWelcomePanelImpl<PanelBase>::InitDialog() {
    PanelBase::InitDialog();
    gui::CGameDataHelperBase* helper = m_owner != nullptr ? m_owner->gameDataHelper() : nullptr;
    if (m_stMessage && scl::WIN(m_stMessage.get())->isWindow() && helper != nullptr) {
        CClientGameState state;
        if (!helper->getCurrentGameState(state)) static_cast<CClientGameStateBase&>(state) = helper->drawingState();
        if (state.clientIdx != 255 && state.clientIdx < state.seats.size()) {
            const CClientSeat& seat = state.seats[static_cast<std::size_t>(state.clientIdx)];
            cdm::CClientDataModel* model = this->dataModelPtr();
            const CStringUtf8 name = model != nullptr ? model->chooseDisplayName(seat.nick, seat.displayName) : seat.nick;
            scl::WIN(m_stMessage.get())
                ->setText(tvl::base::formatArg(this->getText(CStringUtf8("dlg.table-welcome-panel.message")), name));
        }
    }
    this->startTimer(kCloseTimer, m_timeout, false);
}

template <class PanelBase>
void CTableWelcomePanelImpl<PanelBase>::onTimerFired(scl::CTimer* timer) {
    const bool closing = timer != nullptr && timer->getId() == static_cast<std::uint32_t>(kCloseTimer);
    if (closing) this->closePanel(0);
    PanelBase::onTimerFired(timer);
}

template <class PanelBase>
void CTableWelcomePanelImpl<PanelBase>::formMouseDown(const QPoint& pos, bool, bool) {
    if (isPressOnTextBackground(m_stTextBg.get(), pos.x(), pos.y())) return;
    this->closePanel(0);
}

template class CTableWelcomePanelImpl<gui::CWidgetPokerPanel>;
template class CTableWelcomePanelImpl<gui::CQuickPokerPanel>;

}  // namespace forms
}  // namespace Poker
