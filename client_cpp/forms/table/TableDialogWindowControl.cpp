#include "forms/table/TableDialogWindowControl.h"

#include <map>

#include "cdm/ClientDataModel.h"
#include "common/game/ClientGameStateBase.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableControls.h"
#include "forms/table/TableDialog.h"
#include "forms/table/TableDialogGameTypes.h"
#include "gui/table/GameDataHelperBase.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/table/scene/TableQuickSceneBase.h"
#include "scl/ui/icheckbox.h"

namespace Poker {
namespace forms {

using tvl::base::CStringUtf8;

namespace detail_windowcontrol {

using SStates = ITableDialogCommon::SCheckBoxStates;

// The shared boxes of a handed-over record: the skin node, the box and its
// field of the common part's own record.
struct SCommonBox {
    const char* node;
    scl::ICheckBox* (*box)(ITableDialogCommon&);
    bool SStates::*field;
};

const SCommonBox kCommonBoxes[] = {
    {"/chksitout", [](ITableDialogCommon& c) { return c.m_chkSitOut; }, &SStates::sitOutNextHand},
    {"/chkdealerchat", [](ITableDialogCommon& c) { return c.m_chkDealerChat.get(); }, &SStates::dealerChat},
    {"/chk-auto-rebuy", [](ITableDialogCommon& c) { return c.m_chkAutoRebuy.get(); }, &SStates::autoRebuy},
    {"/chk-auto-rebuy2x", [](ITableDialogCommon& c) { return c.m_chkAutoRebuy2x.get(); }, &SStates::autoRebuy2x},
    {"/chk-auto-addon", [](ITableDialogCommon& c) { return c.m_chkAutoAddon.get(); }, &SStates::autoAddon},
    {"/chk-sound", [](ITableDialogCommon& c) { return c.m_chkSound.get(); }, &SStates::sound},
    {"/chk-share-prize", [](ITableDialogCommon& c) { return c.m_chkSharePrize.get(); }, &SStates::sharePrize},
};

// The prize-sharing choice: one of these boxes, carried as its control id.
struct SChoiceBox {
    const char* node;
    scl::ICheckBox* (*box)(ITableDialogCommon&);
};

const SChoiceBox kChoiceBoxes[] = {
    {"/chk-shared-prize-none", [](ITableDialogCommon& c) { return c.m_chkSharedPrizeNone.get(); }},
    {"/chk-shared-prize-equal", [](ITableDialogCommon& c) { return c.m_chkSharedPrizeEqual.get(); }},
    {"/chk-shared-prize-stake", [](ITableDialogCommon& c) { return c.m_chkSharedPrizeStake.get(); }},
    {"/chk-shared-prize-icm", [](ITableDialogCommon& c) { return c.m_chkSharedPrizeIcm.get(); }},
};

constexpr std::uint32_t kNoSeat = 255;

const bool* findState(const cc::TableOptionStates& states, const char* node) {
    const auto it = states.find(CStringUtf8(node));
    return it != states.end() ? &it->second : nullptr;
}

}  // namespace detail_windowcontrol

ITableDialog* CTableWindowControl::poker() const { return dynamic_cast<ITableDialog*>(&m_common); }

void CTableWindowControl::sendPlayerCommand(std::int32_t command) const {
    if (cdm::CClientDataModel* model = m_common.dataModel())
        model->requestPlayerGameCommand(m_common.tableId(), m_common.entryIdx(), command, m_common.requester());
}

// --- seats and entries ----------------------------------------------------------------------------

void CTableWindowControl::takeSeat(std::uint32_t seatIndex, bool deferred) {
    if (seatIndex == detail_windowcontrol::kNoSeat) return;
    m_common.takeSeat(seatIndex, deferred);
}

void CTableWindowControl::switchPlayerEntry(std::uint32_t entryIndex) {
    m_common.bindTournamentEntry(entryIndex);
    // The seat the window was taking belonged to the entry before.
    m_common.m_seatIndex = ITableDialogCommon::kNoSeat;
    m_common.m_sittingDown = false;
    m_common.m_sitDownDialogPending = false;
}

void CTableWindowControl::setPreventLeaveCommand(bool prevent) { m_common.setKeepSubscription(prevent); }

void CTableWindowControl::showSpinAndGoSlotMachinePanel(std::int64_t prize,
                                                        const std::vector<std::int64_t>& prizePools) {
    m_common.showSpinAndGoSlotMachinePanel(prize, prizePools);
}

void CTableWindowControl::setDeferSpinAndGoPrize(bool defer) {
    if (gui::CGameDataHelperBase* data = m_common.getGameDataHelper()) data->m_deferSpinAndGoPrize = defer;
}

void CTableWindowControl::showTournamentEndMessage(const CStringUtf8& text, bool withPrize, bool proposeRematch) {
    if (withPrize)
        m_common.showTournamentEndWithPrize(text, proposeRematch);
    else
        m_common.showTournamentEndWithoutPrize(text, proposeRematch);
}

// --- the frame --------------------------------------------------------------------------------------

void CTableWindowControl::setFrameColor(std::uint32_t argb) {
    gui::ITableDialogBase* base = m_common.getTableBase();
    if (base == nullptr || base->tableGraphics() == nullptr) return;
    // The scene keeps the colour it draws and repaints only a new one.
    if (auto* scene = dynamic_cast<gui::CTableQuickSceneBase*>(base->tableScene())) scene->updateColoredFrames(argb);
}

// --- the table ----------------------------------------------------------------------------------------

bool CTableWindowControl::isPokerTable() const { return poker() != nullptr; }

std::int32_t CTableWindowControl::gameType() const {
    const gui::CGameDataHelperBase* data = m_common.getGameDataHelper();
    return data != nullptr ? data->tableInfo().GT : 0;
}

std::int32_t CTableWindowControl::potType() const {
    const gui::CGameDataHelperBase* data = m_common.getGameDataHelper();
    return data != nullptr ? data->tableInfo().PType : 0;
}

// --- sitting out --------------------------------------------------------------------------------------

bool CTableWindowControl::isSitOutChecked() const { return m_common.isSitOutNextHandChecked(); }

bool CTableWindowControl::isSitOutNextBigBlindChecked() const {
    const ITableDialog* window = poker();
    return window != nullptr && window->isChecked(ITableDialog::EControl::SitOutNextBB);
}

void CTableWindowControl::setSitOut(bool sitOut) { m_common.setSitOutNextHand(sitOut); }

void CTableWindowControl::sitOutAtNextBigBlind() {
    ITableDialog* window = poker();
    if (window == nullptr || m_common.commonTableRecord().tour != 0) return;
    scl::ICheckBox* box = window->checkBox(ITableDialog::EControl::SitOutNextBB);
    if (liveWindow(box) != nullptr) box->setChecked(true);
    sendPlayerCommand(kCommandSitOutNextBigBlind);
}

void CTableWindowControl::returnFromSitOut() { m_common.cancelSitOut(); }

// --- check-box states ------------------------------------------------------------------------------

cc::TableOptionStates CTableWindowControl::getOptionStates() const {
    cc::TableOptionStates states;
    detail_windowcontrol::SStates common;
    m_common.getCheckBoxStates(common);
    for (const detail_windowcontrol::SCommonBox& row : detail_windowcontrol::kCommonBoxes)
        if (liveWindow(row.box(m_common)) != nullptr) states[CStringUtf8(row.node)] = common.*row.field;
    for (const detail_windowcontrol::SChoiceBox& row : detail_windowcontrol::kChoiceBoxes)
        if (scl::ICheckBox* box = row.box(m_common); liveWindow(box) != nullptr)
            states[CStringUtf8(row.node)] = box->isChecked();
    if (const ITableDialog* window = poker()) {
        for (const ITableDialog::CControlRow& row : ITableDialog::controlRows()) {
            if (row.kind != ITableDialog::EKind::CheckBox) continue;
            if (scl::ICheckBox* box = window->checkBox(row.control); liveWindow(box) != nullptr)
                states[CStringUtf8(row.node)] = box->isChecked();
        }
    }
    return states;
}

void CTableWindowControl::updateActionControls(const cc::TableOptionStates& states) {
    // The common part's record, as the window has it now, with the handed
    // states laid over it. Its restore sets the table's sound option from
    // the record: unless the handed record names the sound box, the option
    // stays as it is (the option itself, not the sound of an active window).
    detail_windowcontrol::SStates common;
    m_common.getCheckBoxStates(common);
    if (gui::ITableDialogBase* base = m_common.getTableBase()) common.sound = base->CGameOptionsHolder::isSound();
    for (const detail_windowcontrol::SCommonBox& row : detail_windowcontrol::kCommonBoxes)
        if (const bool* state = detail_windowcontrol::findState(states, row.node)) common.*row.field = *state;
    for (const detail_windowcontrol::SChoiceBox& row : detail_windowcontrol::kChoiceBoxes)
        if (const bool* state = detail_windowcontrol::findState(states, row.node); state != nullptr && *state)
            if (scl::IWindow* window = liveWindow(row.box(m_common))) common.sharedPrizeChoice = window->getCtrlId();
    m_common.setCheckBoxStates(common);

    ITableDialog* window = poker();
    if (window == nullptr) return;
    gui::ITableDialogBase* base = m_common.getTableBase();
    for (const ITableDialog::CControlRow& row : ITableDialog::controlRows()) {
        if (row.kind != ITableDialog::EKind::CheckBox) continue;
        const bool* state = detail_windowcontrol::findState(states, row.node);
        scl::ICheckBox* box = window->checkBox(row.control);
        if (state == nullptr || liveWindow(box) == nullptr) continue;
        box->setChecked(*state);
        switch (row.control) {
            // The options these boxes show live in the table's options.
            case ITableDialog::EControl::Muck:
                if (base != nullptr) base->setMuckLosingHand(*state);
                break;
            case ITableDialog::EControl::RunItTwice:
                if (base != nullptr) base->setRunItTwice(*state);
                break;
            // The server learns the straddle choices again.
            case ITableDialog::EControl::Straddle:
                if (canStraddle()) sendPlayerCommand(*state ? kCommandStraddle : kCommandStraddleOff);
                break;
            case ITableDialog::EControl::NoStraddle:
                if (canStraddle()) sendPlayerCommand(*state ? kCommandNoStraddle : kCommandStraddleOff);
                break;
            default:
                break;
        }
    }
}

bool CTableWindowControl::canStraddle() const {
    const gui::CGameDataHelperBase* data = m_common.getGameDataHelper();
    if (data == nullptr) return false;
    const Poker::CTableInfoPermanent& table = data->tableInfo();
    const Poker::CClientGameStateBase& state = data->drawingState();
    return table.tour == 0 && (table.tableFlags & kTableFlagStraddle) != 0 &&
           isGameOfFamily(EPokerGameFamily::Blinds, static_cast<std::int32_t>(data->gameParams().m_gameType)) &&
           state.clientIdx < state.seats.size();
}

}  // namespace forms
}  // namespace Poker
