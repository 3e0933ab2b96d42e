// What the table window does with the notices of its tournament (level
// raises, rebuy and add-on results, the automatic-rebuy answers) and with the
// server's messages about the table: table events, texts, table closed,
// server down, the operator's custom texts, the pocket-cards prize texts and
// the welcome panel after a real sit-down.

#include <algorithm>
#include <string>

#include "cdm/ClientDataModel.h"
#include "cdm/MessageFields.h"
#include "cdm/Notification.h"
#include "cdm/stores/TournamentsStore.h"
#include "clientcore/app/CoreAppManager.h"
#include "common/config/GameTypeLists.h"
#include "common/protocol/Message.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableCommonLoader.h"
#include "forms/table/TableControls.h"
#include "forms/table/TablePanelInterfaces.h"
#include "forms/table/TableWelcomePanel.h"
#include "gui/base/guiresloader.h"
#include "gui/table/GameDataHelperBase.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iform.h"
#include "scl/ui/iwindow.h"
#include "tvl/Logging/Logger.h"
#include "utils/PokerFormatter.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace forms {

namespace notices {

// Codes of the tournament player command as the automatic-rebuy boxes send
// them; 6 asks for the entry's status afterwards.
constexpr std::int32_t kCmdAutoRebuyOn = 1;
constexpr std::int32_t kCmdAutoRebuy2xOn = 2;
constexpr std::int32_t kCmdAutoRebuyOff = 3;
constexpr std::int32_t kCmdAutoAddonOn = 4;
constexpr std::int32_t kCmdAutoAddonOff = 5;
constexpr std::int32_t kCmdRefreshStatus = 6;

// Notification kinds of the rebuy results.
constexpr std::uint32_t kRebuyDone = 42;
constexpr std::uint32_t kAddonShortOfMoney = 56;

// Server message types the table window answers.
enum EServerMessage : std::int32_t {
    kMsgChat = 0,
    kMsgTableEvent = 26,
    kMsgNotifyFromServer = 32,
    kMsgGoToTable = 34,
    kMsgTableClosed = 62,
    kMsgServerDown = 89,
};

// The lobby custom text: the type in the low half, the table-window bit and
// the panel's own flag above.
constexpr std::int32_t kCustomTextTypeMask = 0xFFFF;
constexpr std::int32_t kCustomTextForTables = 0x20000;
constexpr std::int32_t kCustomTextPanelFlag = 0x40000;

// The pocket-cards prize texts.
constexpr std::int32_t kPocketCardsPrize = 1501;
constexpr std::int32_t kTournamentPocketCardsPrize = 1502;

CStringUtf8 chips(std::int64_t amount) { return PokerFormatter::formatMoney(amount, 'T', true, true, false); }

bool liveBox(const std::unique_ptr<scl::ICheckBox>& box) {
    scl::IWindow* window = scl::WIN(box.get());
    return window != nullptr && window->isWindow();
}

void setBox(const std::unique_ptr<scl::ICheckBox>& box, bool checked) {
    if (liveBox(box)) box->setChecked(checked, false);
}

}  // namespace notices


// --- the tournament's notices ----------------------------------------------------------------

void ITableDialogCommon::refreshTournamentExtraInfo(bool force) {
    const std::uint32_t tournament = commonTableRecord().tour;
    cdm::CClientDataModel* model = dataModel();
    if (tournament == 0 || model == nullptr || (m_tournamentLevelCopied && !force)) return;
    m_tournamentLevelBlock = model->tournaments().getTournamentExtraInfo(tournament);
    m_tournamentLevelCopied = true;
    // A block the store does not hold yet (the window is set up before the
    // tournament's state arrives) names no level: the first real level
    // must not count as a raise over it.
    if (m_lastAnnouncedLevel < 0 && !m_tournamentLevelBlock.isZero())
        m_lastAnnouncedLevel = m_tournamentLevelBlock.level;
}

void ITableDialogCommon::onTournamentUpdated(const cdm::CNotification& notification) {
    static_cast<void>(notification);
    updateTournamentTexts();
}

CStringUtf8 ITableDialogCommon::levelRaisedNotice(const cdm::CTournamentExtraInfo& block) {
    const Poker::CTableInfoPermanent& table = commonTableRecord();
    const std::int32_t gameType = table.GT;
    if (common::isChineseGameType(gameType)) {
        CStringUtf8 unit = tvl::base::formatArg(commonText("common-string.table-stakes-chinese-fmt-ext"),
                                                notices::chips(block.currentBlind));
        if (block.currentAnte >= 1)
            unit = tvl::base::formatArg(commonText("common-string.tournament.unit-cost-ante-fmt"), unit,
                                        notices::chips(block.currentAnte));
        return tvl::base::formatArg(commonText("dlg.table.info.tourn-unit-cost-raised"), unit);
    }
    CStringUtf8 stakes;
    if (block.currentAnte < 1)
        stakes = tvl::base::formatArg(commonText(gameType == 75 ? "common-string.table-stakes-ante-only-fmt"
                                                                : "common-string.table-stakes-fmt"),
                                      notices::chips(block.currentBlind), notices::chips(block.currentBigBlind));
    else
        stakes = tvl::base::formatArg(commonText("common-string.tournament.blinds-fmt"), notices::chips(block.currentBlind),
                                      notices::chips(block.currentBigBlind), notices::chips(block.currentAnte));
    const bool stakesLabel =
        table.gameAnteType == 'D' || gameType == 82 || gameType == 83 || gameType == 84 || gameType == 75;
    const CStringUtf8 label =
        commonText(stakesLabel ? "common-string.tournament.stakes" : "common-string.tournament.blinds");
    return tvl::base::formatArg(commonText("dlg.table.info.tourn-blinds-raised"),
                                tvl::base::formatArg(CStringUtf8("%1 %2"), label, stakes));
}

void ITableDialogCommon::onTournamentLevelUpdate(const cdm::CNotification& notification) {
    static_cast<void>(notification);
    updateTournamentTexts();
    cdm::CClientDataModel* model = dataModel();
    const cdm::CTournamentExtraInfo block =
        model != nullptr ? model->tournaments().getTournamentExtraInfo(commonTableRecord().tour)
                         : cdm::CTournamentExtraInfo();
    if (m_lastAnnouncedLevel >= 0 && block.level > m_lastAnnouncedLevel) {
        // A second raise within the delay replaces the first notice.
        if (scl::CTimersHolder* timers = commonTimers())
            if (scl::CTimer* timer = timers->startTimer(kTimerBlindsAnnouncement, kLevelNoticeDelayMs, false))
                timer->setName(levelRaisedNotice(block));
    }
    m_lastAnnouncedLevel = block.level;
}

void ITableDialogCommon::onPlayerTournamentStatus(const cdm::CNotification& notification) {
    static_cast<void>(notification);
    refreshSharePrizeControls();
    updateRebuyInfo();
}

void ITableDialogCommon::onTournamentCommandDone(const cdm::CNotification& notification) {
    if (notification.getRequester() != requester()) return;
    if (notification.getIntParam() == notices::kCmdRefreshStatus)
        if (cdm::CClientDataModel* model = dataModel())
            model->requestPlayerInTournamentStatus(commonTableRecord().tour, entryIdx(), requester());
    for (const auto* box : {&m_chkAutoRebuy, &m_chkAutoRebuy2x, &m_chkAutoAddon})
        if (notices::liveBox(*box)) scl::WIN(box->get())->setEnabled(true);
}

void ITableDialogCommon::onTournamentCommandFailed(const cdm::CNotification& notification) {
    if (notification.getRequester() != requester()) return;
    // The box the player clicked goes back to where it was.
    switch (notification.getIntParam()) {
        case notices::kCmdAutoRebuyOn: notices::setBox(m_chkAutoRebuy, false); break;
        case notices::kCmdAutoRebuy2xOn: notices::setBox(m_chkAutoRebuy2x, false); break;
        case notices::kCmdAutoRebuyOff: notices::setBox(m_chkAutoRebuy, true); break;
        case notices::kCmdAutoAddonOn: notices::setBox(m_chkAutoAddon, false); break;
        case notices::kCmdAutoAddonOff: notices::setBox(m_chkAutoAddon, true); break;
        default: break;
    }
    for (const auto* box : {&m_chkAutoRebuy, &m_chkAutoRebuy2x, &m_chkAutoAddon})
        if (notices::liveBox(*box)) scl::WIN(box->get())->setEnabled(true);
}

void ITableDialogCommon::bringForwardForRebuyResult() {
    bringWindowToFront();
    leaveForegroundQueue();
}

void ITableDialogCommon::openAddonQuestion(std::uint32_t tournamentId, std::uint32_t entry) {
    TVL_LOG_WARN(tableCommonImplLogger(),
                 CStringUtf8(("Table: no add-on question form for tournament " + std::to_string(tournamentId) +
                              ", entry " + std::to_string(entry))
                                 .c_str()));
}

void ITableDialogCommon::onRebuyNotification(const cdm::CNotification& notification) {
    Poker::CClientGameStateBase state;
    if (!readCurrentState(state) || state.clientIdx == kNoSeat) return;
    bringForwardForRebuyResult();
    const std::uint32_t kind = notification.getKind();
    const CStringUtf8 caption = [this] {
        gui::ITableDialogBase* base = getTableBase();
        return base != nullptr ? base->getCaptionTemplate() : CStringUtf8();
    }();
    switch (notification.getIntParam()) {
        case 'R':
        case '2':
            showServerBox(EBoxKind::information, notification.getTag(), caption, nullptr);
            if (kind == notices::kRebuyDone) m_rebuyPromptArmed = true;
            break;
        case 'A':
            if (kind == notices::kAddonShortOfMoney) {
                openAddonQuestion(commonTableRecord().tour, entryIdx());
            } else {
                showServerBox(EBoxKind::information, notification.getTag(), caption, nullptr);
                m_addonPromptArmed = true;
            }
            break;
        default: break;
    }
}

// --- the server's messages about the table ----------------------------------------------------

void ITableDialogCommon::onTableClosedMessage(const Poker::CMessage& message) {
    if (m_tableClosedHandled || cdm::fieldValue<unsigned int>(message, "tableId") != tableId()) return;
    m_closedByPlayTimeLimit = cdm::fieldValue<bool>(message, "byPlayTimeLimit");
    handleTableClosedMessage();
}

void ITableDialogCommon::closeForServerDown() {
    if (gui::IPokerDialog* dialog = pokerDialog()) dialog->closeDialog(-1);
}

void ITableDialogCommon::onNTMessage(const cdm::CNotification& notification) {
    const std::shared_ptr<Poker::CMessage>& message = notification.getMessage();
    if (!message) return;
    Poker::CClientGameStateBase before;
    const std::uint64_t seatBefore = readCurrentState(before) ? before.clientIdx : kNoSeat;
    const CStepGuard guard = stepGuard();
    switch (static_cast<std::int32_t>(message->getType().getId())) {
        case notices::kMsgTableEvent: handleTableEventMessage(*message); break;
        case notices::kMsgNotifyFromServer:
            if (notification.getTag() != CStringUtf8("lobby")) onServerTextMessage(*message);
            break;
        case notices::kMsgGoToTable:
            if (cdm::fieldValue<unsigned int>(*message, "playerEntryIdx") == entryIdx()) onInfoMessage(*message);
            break;
        case notices::kMsgTableClosed: onTableClosedMessage(*message); break;
        case notices::kMsgChat: onChatMessage(*message); break;
        case notices::kMsgServerDown:
            if (!m_tableClosedHandled) closeForServerDown();
            break;
        default: break;
    }
    if (!guard.exists() || !isWindowAlive()) return;
    pokerDialog()->forceEnableControls();
    Poker::CClientGameStateBase after;
    const std::uint64_t seatAfter = readCurrentState(after) ? after.clientIdx : kNoSeat;
    scl::IWindow* input = scl::WIN(m_reChatEdit.get());
    if (seatBefore != kNoSeat || seatAfter == kNoSeat || input == nullptr || !input->isWindow()) return;
    scl::IForm* form = tableForm();
    if (form != nullptr && form->isActiveForm(false))
        input->setFocus();
    else
        m_focusTarget = input;
}

gui::IPokerPanel* ITableDialogCommon::makeCustomTextMessagePanel(const CStringUtf8& text, std::int32_t type,
                                                                 bool flag) {
    static_cast<void>(text);
    static_cast<void>(type);
    static_cast<void>(flag);
    return nullptr;
}

CStringUtf8 ITableDialogCommon::customTextMessagePanelNode(gui::IPokerPanel* panel) {
    return panel != nullptr ? panel->getFormNodeName() : CStringUtf8();
}

bool ITableDialogCommon::skinHasNode(const CStringUtf8& node) {
    gui::IPokerDialog* dialog = pokerDialog();
    return dialog != nullptr && !node.empty() && dialog->getResLoader().hasNode(node);
}

gui::IPokerPanel* ITableDialogCommon::hostMadePanel(gui::IPokerPanel* panel) {
    gui::IPokerDialog* dialog = pokerDialog();
    if (panel == nullptr) return nullptr;
    if (dialog == nullptr || !dialog->hasWindow()) {
        delete panel;
        return nullptr;
    }
    // The host deletes a panel it could not load.
    return dialog->createPanel(dialog->dialogWindow(), [panel] { return panel; }, true, true);
}

void ITableDialogCommon::onNTLobbyCustomTextMessage(const cdm::CNotification& notification) {
    const std::int32_t param = notification.getIntParam();
    if ((param & notices::kCustomTextForTables) == 0) return;
    if (notification.getObjectId() != 0 && notification.getObjectId() != tableId()) return;
    const std::uint32_t tournament = notification.getUIntProperty("tournamentId");
    if (tournament != 0 && tournament != commonTableRecord().tour) return;
    // A new text takes the place of the one shown.
    for (auto it = m_floatingPanels.begin(); it != m_floatingPanels.end(); ++it) {
        if (dynamic_cast<ICustomTextMessagePanel*>(*it) == nullptr) continue;
        gui::IPokerPanel* shown = *it;
        m_floatingPanels.erase(it);
        gui::destroyPanel(shown);
        break;
    }
    const CStringUtf8& text = notification.getTag();
    gui::IPokerPanel* panel =
        makeCustomTextMessagePanel(text, param & notices::kCustomTextTypeMask, (param & notices::kCustomTextPanelFlag) != 0);
    if (panel == nullptr) return;
    if (!skinHasNode(customTextMessagePanelNode(panel))) {
        TVL_LOG_WARN(tableCommonImplLogger(),
                     CStringUtf8("Table: LobbyCustomTextMessage received but there is no <customtextmessagepanel> "
                                 "node in res.xml!!! Message: \"") +
                         text + CStringUtf8("\""));
        delete panel;
        return;
    }
    panel = hostMadePanel(panel);
    if (panel == nullptr) return;
    addFloatingPanel(panel);
    panel->showPanel();
}

void ITableDialogCommon::onPocketCardsPrizeText(const cdm::CNotification& notification) {
    if (notification.getObjectId() != tableId()) return;
    switch (notification.getIntParam()) {
        case notices::kTournamentPocketCardsPrize: showTournamentPocketCardsPrizeMessage(notification.getTag()); break;
        case notices::kPocketCardsPrize: showPocketCardsPrizeMessage(notification.getTag()); break;
        default: break;
    }
}

gui::IPokerPanel* ITableDialogCommon::makeWelcomePanel() {
    return dynamic_cast<gui::IPokerPanel*>(ITableWelcomePanel::create(getTableBase()));
}

CStringUtf8 ITableDialogCommon::welcomePanelNode(gui::IPokerPanel* panel) {
    return panel != nullptr ? panel->getFormNodeName() : CStringUtf8();
}

void ITableDialogCommon::reportSitToTable() {
    if (cc::g_appManager != nullptr) cc::g_appManager->reportSitToTableClick();
}

void ITableDialogCommon::onOwnPlayerSeated(const cdm::CNotification& notification) {
    gui::IPokerDialog* dialog = pokerDialog();
    const auto done = [dialog] {
        if (dialog != nullptr) dialog->forceEnableControls();
    };
    const bool welcomeShown = std::any_of(m_floatingPanels.begin(), m_floatingPanels.end(), [](gui::IPokerPanel* p) {
        return dynamic_cast<ITableWelcomePanel*>(p) != nullptr;
    });
    if (notification.getObjectId() != tableId() || notification.getUIntParam() != entryIdx() ||
        notification.getIntProperty("isRealSitdown") == 0 || commonTableRecord().tour != 0 || welcomeShown)
        return done();
    gui::IPokerPanel* panel = makeWelcomePanel();
    if (panel == nullptr) return done();
    if (!skinHasNode(welcomePanelNode(panel))) {
        delete panel;
        return done();
    }
    panel = hostMadePanel(panel);
    if (panel == nullptr) return done();
    addFloatingPanel(panel);
    panel->showPanel();
    reportSitToTable();
    done();
}

}  // namespace forms
}  // namespace Poker
