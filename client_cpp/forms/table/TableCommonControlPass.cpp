// The control pass of the table window: which common controls are shown,
// enabled and captioned for the seat, the table and the connection. It runs
// at most once per 500 ms (forceEnableControls lets the next one through).

#include "cdm/ClientDataModel.h"
#include "cdm/ConnectionIndicator.h"
#include "cdm/stores/TournamentsStore.h"
#include "common/game/ClientGameStateBase.h"
#include "common/protocol/MessageFactory.h"
#include "forms/table/TableCommonLoader.h"
#include "forms/table/TablePanelInterfaces.h"
#include "gui/table/GameDataHelperBase.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/ibutton.h"
#include "scl/ui/icontrol.h"
#include "scl/ui/irichedit.h"
#include "scl/ui/iwindow.h"
#include "utils/PokerFormatter.h"

namespace Poker {
namespace forms {

namespace {

std::int32_t typeIdOf(const char* name) {
    const CMessageType* type = CMessageFactory::instance().findType(tvl::base::CStringUtf8(name));
    return type != nullptr ? static_cast<std::int32_t>(type->getId()) : -1;
}

bool liveControl(scl::IWindow* window) { return window != nullptr && window->isWindow(); }

void showIfLive(scl::IWindow* window, bool shown) {
    if (liveControl(window) && window->isHidden() == shown) window->show(shown);
}

// The waiting-list controls of a cash table where the client does not sit,
// by the first row whose condition holds.
enum class EWaitListState { none, joining, leaving, listed, seatsFree, full };
struct SWaitListRow {
    EWaitListState state;
    bool join;
    bool leave;
    bool label;
    bool hint;  // the sit-down hint; not in take-random-seat mode
};
const SWaitListRow kWaitListRows[] = {
    {EWaitListState::none, false, false, false, false},
    {EWaitListState::joining, false, true, true, false},
    {EWaitListState::leaving, true, false, true, false},
    {EWaitListState::listed, false, true, true, false},
    {EWaitListState::seatsFree, false, false, false, true},
    {EWaitListState::full, true, false, true, false},
};

// The three rebuy and add-on buttons of a tournament table: what each one
// offers by the first row whose condition holds.
enum class EOffer { none, rebuy, rebuy2x, addon, leave };
struct SOfferFacts {
    bool canRebuy = false;
    bool canAddon = false;
    bool startedOrPaused = false;  // the tournament has started, or the table pauses for rebuys
    bool awaitingDecision = false;
    bool addonPeriod = false;
    bool rebuyAllowed = false;
    bool doubleRebuy = false;
};
struct SOfferRow {
    bool (*holds)(const SOfferFacts&);
    EOffer buttons[3];
};
const SOfferRow kOfferRows[] = {
    {[](const SOfferFacts& f) { return f.canRebuy && f.startedOrPaused; },
     {EOffer::none, EOffer::none, EOffer::rebuy}},
    {[](const SOfferFacts& f) { return f.canRebuy && f.awaitingDecision && f.doubleRebuy; },
     {EOffer::leave, EOffer::rebuy, EOffer::rebuy2x}},
    {[](const SOfferFacts& f) { return f.canRebuy && f.awaitingDecision; },
     {EOffer::none, EOffer::leave, EOffer::rebuy}},
    {[](const SOfferFacts& f) {
         return f.canAddon && f.addonPeriod && f.rebuyAllowed && f.canRebuy && f.doubleRebuy;
     },
     {EOffer::rebuy, EOffer::rebuy2x, EOffer::addon}},
    {[](const SOfferFacts& f) { return f.canAddon && f.addonPeriod && f.rebuyAllowed && f.canRebuy; },
     {EOffer::none, EOffer::rebuy, EOffer::addon}},
    {[](const SOfferFacts& f) { return f.canAddon && f.addonPeriod; }, {EOffer::none, EOffer::none, EOffer::addon}},
};

// Tournament flag "R2": double rebuys are offered.
constexpr std::uint32_t kTournamentFlagDoubleRebuys = 0x2000;

void tournamentOffers(ITableDialogCommon& common, gui::IPokerDialog& dialog, cdm::CClientDataModel& model,
                      const Poker::CClientGameStateBase& state, std::uint32_t entry) {
    const std::uint32_t tournamentId = common.commonTableRecord().tour;
    // The alerts run once the current handler has returned.
    dialog.invokeLater(common.whileAlive([&common] { common.checkRebuyPrompt(); }), true);
    dialog.invokeLater(common.whileAlive([&common] { common.checkAddonPrompt(); }), true);
    const auto hidden = [](scl::IWindow* window) { return window == nullptr || !window->isWindow() || window->isHidden(); };
    // The offers take the place of the back buttons.
    const bool noBackButton = hidden(scl::WIN(common.m_btnBack.get())) && hidden(scl::WIN(common.m_btnBackAnywhere.get()));

    const Poker::CTournamentInfoEx tournament = model.tournaments().getTournamentInfo(tournamentId);
    const cdm::CPlayerInTournamentStatus status = model.tournaments().getPlayerInTournamentStatus(tournamentId, entry);
    SOfferFacts facts;
    facts.canRebuy = common.isRebuyAvailableNow();
    facts.canAddon = common.canAddonNow();
    facts.startedOrPaused =
        tournament.state == 'S' || state.tablePauseType == 'Y' || state.tablePauseType == 'R';
    facts.awaitingDecision = status.awaitingPlayerRebuyAddonDecision;
    facts.addonPeriod = status.isAddonPeriodActive;
    facts.rebuyAllowed = status.rebuyAllowedPersonal;
    facts.doubleRebuy = (tournament.flags & kTournamentFlagDoubleRebuys) != 0 &&
                        (tournament.numRebuyAllowed == 0 || status.numberOfRebuyAllowed >= 2);

    const SOfferRow* row = nullptr;
    for (const SOfferRow& candidate : kOfferRows)
        if (candidate.holds(facts)) {
            row = &candidate;
            break;
        }
    const auto caption = [&](EOffer offer) -> tvl::base::CStringUtf8 {
        switch (offer) {
            case EOffer::rebuy:
                return tvl::base::formatArg(dialog.getString("dlg.table.btn-rebuy"),
                                            PokerFormatter::formatRebuyFeeTip(tournament, dialog, 1));
            case EOffer::rebuy2x:
                return tvl::base::formatArg(dialog.getString("dlg.table.btn-rebuy-2x"),
                                            PokerFormatter::formatRebuyFeeTip(tournament, dialog, 2));
            case EOffer::addon:
                return tvl::base::formatArg(dialog.getString("dlg.table.btn-addon"),
                                            PokerFormatter::formatAddonFeeTip(tournament, dialog));
            case EOffer::leave: return dialog.getText("dlg.table.btn-leave-tournament");
            case EOffer::none: break;
        }
        return {};
    };
    static const char* const kTags[] = {"", "rebuy", "rebuy2x", "addon", "leave"};
    scl::IButton* const buttons[3] = {common.m_btnRebuyAddon1.get(), common.m_btnRebuyAddon2.get(),
                                      common.m_btnRebuyAddon3.get()};
    for (int i = 0; i < 3; ++i) {
        scl::IWindow* button = scl::WIN(buttons[i]);
        if (!liveControl(button)) continue;
        const EOffer offer = row != nullptr ? row->buttons[i] : EOffer::none;
        if (offer != EOffer::none) {
            button->setText(caption(offer));
            button->setCtrlTag(kTags[static_cast<int>(offer)]);
        }
        showIfLive(button, offer != EOffer::none && noBackButton);
    }
    showIfLive(scl::WIN(common.m_btnRebuyThreshold.get()), row == nullptr && facts.canRebuy);
}

}  // namespace

bool CTableControlPass::due(gui::IPokerDialog& dialog) {
    if (dialog.getMsSinceLastUpdate() < kMinIntervalMs) return false;
    dialog.markUpdated();
    return true;
}

void CTableControlPass::run(ITableDialogCommon& common, gui::ITableDialogBase& base) {
    cdm::CClientDataModel* model = common.dataModel();
    const Poker::CTableInfoPermanent& table = common.commonTableRecord();
    Poker::CClientGameStateBase state;
    const bool hasState = common.readCurrentState(state);
    const std::uint64_t clientSeat = hasState ? state.clientIdx : ITableDialogCommon::kNoSeat;
    const bool loggedIn = common.isLoggedIn();
    const bool seated = loggedIn && clientSeat != ITableDialogCommon::kNoSeat;
    const bool tournament = table.tour != 0;
    const bool full = hasState && table.seats <= state.countOccupiedSeats();
    gui::CGameDataHelperBase* helper = base.gameDataHelper();
    const std::uint32_t entry = helper != nullptr ? helper->m_playerEntryIdx : 0;

    // The chat input, enabled by the chat's rules.
    if (ITableChatViewProvider* chat = common.chatViewProvider()) {
        scl::IWindow* edit = scl::WIN(common.m_reChatEdit.get());
        scl::IButton* emoticons = liveControl(scl::WIN(common.m_btnEmoticons.get())) ? common.m_btnEmoticons.get() : nullptr;
        scl::IButton* special = liveControl(scl::WIN(common.m_btnSpecialChatFeaturesSeatedOnly.get()))
                                    ? common.m_btnSpecialChatFeaturesSeatedOnly.get()
                                : liveControl(scl::WIN(common.m_btnSpecialChatFeatures.get()))
                                    ? common.m_btnSpecialChatFeatures.get()
                                    : nullptr;
        auto* input = liveControl(edit) ? dynamic_cast<scl::IControl*>(common.m_reChatEdit.get()) : nullptr;
        chat->enableControls(input, nullptr, emoticons, special);
    }

    // Emoticons and the seated players' chat features.
    if (CTableCommonSkinLoader::isEmoticonsEnabled()) showIfLive(scl::WIN(common.m_btnEmoticons.get()), true);
    showIfLive(scl::WIN(common.m_btnSpecialChatFeaturesSeatedOnly.get()), seated);

    // Standing up, unless a stand-up request is on its way.
    if (scl::IWindow* standUp = scl::WIN(common.m_btnStandUp.get()); liveControl(standUp)) {
        const bool leaving = model != nullptr && model->isTableEntryRequestPending(
                                                     typeIdOf("LeaveTableWithoutUnsubsribe"), table.tableId, entry);
        standUp->setEnabled(seated && !leaving);
    }

    // The waiting list.
    EWaitListState waitList = EWaitListState::none;
    if (!tournament && !seated) {
        const std::int32_t joinType = typeIdOf("JoinWaitList");
        if (model != nullptr && model->isRequestPending(joinType, table.tableId, "tableId", 1, "join"))
            waitList = EWaitListState::joining;
        else if (model != nullptr && model->isRequestPending(joinType, table.tableId, "tableId", 0, "join"))
            waitList = EWaitListState::leaving;
        else if (loggedIn && model != nullptr && model->tables().isPlayerInWaitList(table.tableId, common.ownPlayerId()))
            waitList = EWaitListState::listed;
        else
            waitList = full ? EWaitListState::full : EWaitListState::seatsFree;
    }
    for (const SWaitListRow& row : kWaitListRows) {
        if (row.state != waitList) continue;
        showIfLive(scl::WIN(common.m_btnJoinWaitListControl.get()), row.join);
        showIfLive(scl::WIN(common.m_btnLeaveWaitListControl.get()), row.leave);
        showIfLive(scl::WIN(common.m_lblWaitListStateControl.get()), row.label);
        showIfLive(scl::WIN(common.m_stHintSitDown.get()), row.hint && !takeRandomSeatMode(common));
        break;
    }
    // The label's text while it shows.
    common.updateWaitListState();

    // Taking a random seat at a Chinese table.
    if (takeRandomSeatMode(common)) {
        scl::IWindow* random = scl::WIN(common.m_btnTakeRandomSeat.get());
        showIfLive(random, clientSeat == ITableDialogCommon::kNoSeat && !full);
        if (liveControl(random))
            random->setEnabled(model == nullptr ||
                               (!model->isTableRequestPending(typeIdOf("ReserveSeat"), table.tableId) &&
                                !model->isRequestPending(typeIdOf("Login"))));
    }

    // The rebuy and add-on offers of a tournament table.
    if (tournament && model != nullptr)
        if (gui::IPokerDialog* dialog = common.pokerDialog())
            tournamentOffers(common, *dialog, *model, state, entry);

    if (!tournament) showIfLive(scl::WIN(common.m_btnAddMoney.get()), common.canAddMoney());
    if (scl::IWindow* account = scl::WIN(common.m_btnAccount.get()); liveControl(account))
        account->setEnabled(model != nullptr && model->isConfiguredOnce());

    // The connection's quality: the image of row 4 for the best link, row 0
    // for the worst.
    if (scl::IWindow* quality = scl::WIN(common.m_stConnectionState.get());
        liveControl(quality) && model != nullptr) {
        const std::uint32_t level = std::min<std::uint32_t>(model->connectionIndicator().getQualityLevel(), 4);
        const std::int32_t row = static_cast<std::int32_t>(4 - level);
        if (common.m_stConnectionState->m_imageRow != row) {
            common.m_stConnectionState->m_imageRow = row;
            quality->update();
        }
    }
}

bool CTableControlPass::takeRandomSeatMode(ITableDialogCommon& common) {
    return liveControl(scl::WIN(common.m_btnTakeRandomSeat.get()));
}

}  // namespace forms
}  // namespace Poker
