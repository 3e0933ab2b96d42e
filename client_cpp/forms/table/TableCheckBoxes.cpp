// The shared check boxes of the common table window: their routing by
// control id, the commands they send, and their states carried across a
// rebuild of the window's controls.

#include "cdm/ClientDataModel.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableControls.h"
#include "cdm/stores/TournamentsStore.h"
#include "gui/table/ITableDialogBase.h"
#include "scl/ui/icheckbox.h"

namespace Poker {
namespace forms {

namespace {


// Tournament commands of the automatic rebuy boxes.
constexpr std::uint32_t kCommandAutoRebuy = 1;
constexpr std::uint32_t kCommandAutoRebuy2x = 2;
constexpr std::uint32_t kCommandNoAutoRebuy = 3;
constexpr std::uint32_t kCommandAutoAddon = 4;
constexpr std::uint32_t kCommandNoAutoAddon = 5;
// Player commands of the share-prize box.
constexpr std::int32_t kCommandSharePrize = 15;
constexpr std::int32_t kCommandNoSharePrize = 16;

}  // namespace

// --- states across a rebuild --------------------------------------------------------------

void ITableDialogCommon::getCheckBoxStates(SCheckBoxStates& states) {
    struct SBox {
        scl::ICheckBox* box;
        bool& state;
    } const boxes[] = {
        {m_chkDealerChat.get(), states.dealerChat}, {m_chkSitOut, states.sitOutNextHand},
        {m_chkAutoRebuy.get(), states.autoRebuy},   {m_chkAutoRebuy2x.get(), states.autoRebuy2x},
        {m_chkAutoAddon.get(), states.autoAddon},   {m_chkSound.get(), states.sound},
        {m_chkSharePrize.get(), states.sharePrize},
    };
    for (const SBox& b : boxes)
        if (liveWindow(b.box)) b.state = b.box->isChecked();
    // The choice is the first prize-sharing box the window has.
    states.sharedPrizeChoice = 0;
    for (const auto* box : {&m_chkSharedPrizeNone, &m_chkSharedPrizeEqual, &m_chkSharedPrizeStake, &m_chkSharedPrizeIcm})
        if (liveWindow(*box)) {
            states.sharedPrizeChoice = controlId(*box);
            break;
        }
}

void ITableDialogCommon::setCheckBoxStates(const SCheckBoxStates& states) {
    struct SBox {
        scl::ICheckBox* box;
        bool state;
    } const boxes[] = {
        {m_chkDealerChat.get(), states.dealerChat}, {m_chkSitOut, states.sitOutNextHand},
        {m_chkAutoRebuy.get(), states.autoRebuy},   {m_chkAutoRebuy2x.get(), states.autoRebuy2x},
        {m_chkAutoAddon.get(), states.autoAddon},   {m_chkSound.get(), states.sound},
    };
    for (const SBox& b : boxes)
        if (liveWindow(b.box)) b.box->setChecked(b.state);
    if (gui::ITableDialogBase* base = getTableBase()) base->setSound(states.sound);
    if (liveWindow(m_chkSharePrize)) {
        m_chkSharePrize->setChecked(states.sharePrize);
        sharePrizeCheckBoxClicked();
    }
    for (const auto* box : {&m_chkSharedPrizeNone, &m_chkSharedPrizeEqual, &m_chkSharedPrizeStake, &m_chkSharedPrizeIcm})
        if (liveWindow(*box) && controlId(*box) == states.sharedPrizeChoice) (*box)->setChecked(true);
}

// --- routing -------------------------------------------------------------------------------

void ITableDialogCommon::checkBoxClicked(scl::ICheckBox* checkBox) {
    if (checkBox == nullptr) return;
    const int id = controlId(checkBox);
    if (id >= kSharedPrizeNoneId && id <= kSharedPrizeIcmId) {
        sharedPrizeCheckBoxClicked(checkBox);
        return;
    }
    if (!templateCheckBoxClicked(checkBox)) commonCheckBoxClicked(checkBox);
}

void ITableDialogCommon::commonCheckBoxClicked(scl::ICheckBox* checkBox) {
    switch (controlId(checkBox)) {
        case kSitOutBoxId:
        case kSitOutNextBbBoxId:
            sitOutCheckBoxClicked(checkBox, checkBox->isChecked());
            break;
        case kDealerChatBoxId:
            dealerChatCheckBoxClicked();
            break;
        case kSharePrizeBoxId:
            sharePrizeCheckBoxClicked();
            break;
        case kAutoRebuyBoxId:
            autoRebuyCheckBoxClicked();
            break;
        case kAutoRebuy2xBoxId:
            autoRebuy2xCheckBoxClicked();
            break;
        case kAutoAddonBoxId:
            autoAddonCheckBoxClicked();
            break;
        case kSoundBoxId:
            if (gui::ITableDialogBase* base = getTableBase()) base->setSound(checkBox->isChecked());
            break;
        default:
            break;
    }
}

void ITableDialogCommon::sitOutCheckBoxClicked(scl::ICheckBox* checkBox, bool checked) {
    // Only "/chksitout" here; the poker window takes the next-big-blind box.
    if (checkBox != nullptr && controlId(checkBox) == kSitOutBoxId) setSitOutNextHand(checked);
}

void ITableDialogCommon::dealerChatCheckBoxClicked() {
    if (gui::ITableDialogBase* base = getTableBase())
        base->setDisableDealerChatMessages(!base->isDisableDealerChatMessages());
}

void ITableDialogCommon::sharePrizeCheckBoxClicked() {
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr || !liveWindow(m_chkSharePrize)) return;
    model->requestPlayerGameCommand(tableId(), entryIdx(),
                                    m_chkSharePrize->isChecked() ? kCommandSharePrize : kCommandNoSharePrize,
                                    requester());
}

namespace {

// After a rebuy command the three boxes wait for the next refresh.
void disableRebuyBoxes(std::initializer_list<scl::ICheckBox*> boxes) {
    for (scl::ICheckBox* box : boxes)
        if (scl::IWindow* window = liveWindow(box)) window->setEnabled(false);
}

}  // namespace

void ITableDialogCommon::autoRebuyCheckBoxClicked() {
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr || !liveWindow(m_chkAutoRebuy)) return;
    const bool checked = m_chkAutoRebuy->isChecked();
    if (checked && liveWindow(m_chkAutoRebuy2x)) m_chkAutoRebuy2x->setChecked(false);
    model->requestTournamentPlayerCommand(commonTableRecord().tour, entryIdx(),
                                          checked ? kCommandAutoRebuy : kCommandNoAutoRebuy, requester());
    disableRebuyBoxes({m_chkAutoRebuy.get(), m_chkAutoRebuy2x.get(), m_chkAutoAddon.get()});
}

void ITableDialogCommon::autoRebuy2xCheckBoxClicked() {
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr || !liveWindow(m_chkAutoRebuy2x)) return;
    const bool checked = m_chkAutoRebuy2x->isChecked();
    if (checked && liveWindow(m_chkAutoRebuy)) m_chkAutoRebuy->setChecked(false);
    model->requestTournamentPlayerCommand(commonTableRecord().tour, entryIdx(),
                                          checked ? kCommandAutoRebuy2x : kCommandNoAutoRebuy, requester());
    disableRebuyBoxes({m_chkAutoRebuy.get(), m_chkAutoRebuy2x.get(), m_chkAutoAddon.get()});
}

void ITableDialogCommon::autoAddonCheckBoxClicked() {
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr || !liveWindow(m_chkAutoAddon)) return;
    model->requestTournamentPlayerCommand(commonTableRecord().tour, entryIdx(),
                                          m_chkAutoAddon->isChecked() ? kCommandAutoAddon : kCommandNoAutoAddon,
                                          requester());
    disableRebuyBoxes({m_chkAutoRebuy.get(), m_chkAutoRebuy2x.get(), m_chkAutoAddon.get()});
}

void ITableDialogCommon::sharedPrizeCheckBoxClicked(scl::ICheckBox* checkBox) {
    switch (controlId(checkBox)) {
        case kSharedPrizeNoneId: sharedPrizeNoneClicked(); break;
        case kSharedPrizeNoneId + 1: sharedPrizeEqualClicked(); break;
        case kSharedPrizeNoneId + 2: sharedPrizeStakeClicked(); break;
        case kSharedPrizeIcmId: sharedPrizeIcmClicked(); break;
        default: break;
    }
}

char ITableDialogCommon::tournamentTypeLetter() {
    cdm::CClientDataModel* model = dataModel();
    const std::uint32_t tournament = commonTableRecord().tour;
    if (model == nullptr || tournament == 0) return 0;
    return static_cast<char>(model->tournaments().getTournamentInfo(tournament).TT);
}

void ITableDialogCommon::sendSharedPrizeChoice(scl::ICheckBox* box, std::int32_t command) {
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr || liveWindow(box) == nullptr || !box->isChecked()) return;
    if (commonTableRecord().tour == 0 || tournamentTypeLetter() != 'P') return;
    model->requestPlayerGameCommand(tableId(), entryIdx(), command, requester());
}

}  // namespace forms
}  // namespace Poker
