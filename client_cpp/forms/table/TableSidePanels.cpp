// The side panels the table's buttons open and close: account, wallet,
// tournament information, the in-table menus, the chat panel, emoticons,
// special chat features, combinations help and the player menu, each found
// again among the floating panels by its interface; and the lobby button's
// exit panel.

#include <QtGui/QCursor>

#include <set>
#include <string>

#include "cdm/ClientDataModel.h"
#include "clientcore/app/AppManager.h"
#include "clientcore/app/SoundProvider.h"
#include "common/game/ClientGameStateBase.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableControls.h"
#include "forms/table/TableEmoticonPicker.h"
#include "forms/table/TableExitPanel.h"
#include "forms/table/TablePanelInterfaces.h"
#include "forms/table/TablePanelSupport.h"
#include "forms/table/TableTournamentInfoPanel.h"
#include "gui/table/GameDataHelperBase.h"
#include "gui/base/guiresloader.h"
#include "gui/base/guiskinenvironment.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/table/TableSceneInterfaces.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iform.h"
#include "scl/ui/iwindow.h"
#include "tvl/Logging/Logger.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace forms {

namespace {

using EKind = ITableDialogCommon::ESidePanel;

template <class TPanel>
bool isPanelOf(gui::IPokerPanel* panel) {
    return dynamic_cast<TPanel*>(panel) != nullptr;
}

// Each kind of side panel: its name in the log and how it is recognised.
struct SSidePanelKind {
    EKind kind;
    const char* name;
    bool (*isOfKind)(gui::IPokerPanel*);
};

const SSidePanelKind kSidePanelKinds[] = {
    {EKind::account, "account", &isPanelOf<IPlayerAccountNavControllerPanel>},
    {EKind::wallet, "wallet", &isPanelOf<IWalletPanel>},
    {EKind::tournamentInfo, "tournament information", &isPanelOf<ITableTournamentInfoPanel>},
    {EKind::tableMenu, "table menu", &isPanelOf<ITableMenuPanel>},
    {EKind::chat, "table chat", &isPanelOf<ITableChatPanel>},
    {EKind::chatSelector, "chat selector", &isPanelOf<ITableChatSelectorPanel>},
    {EKind::emoticons, "emoticons", &isPanelOf<IEmoticonsPanel>},
    {EKind::specialChatFeatures, "special chat features", &isPanelOf<ISpecialChatFeaturesPanel>},
    {EKind::combinationsHelp, "combinations help", &isPanelOf<ITableCombinationsHelpPanel>},
    {EKind::playerMenu, "player menu", &isPanelOf<ITablePlayerMenuPanel>},
    {EKind::exit, "exit", &isPanelOf<ITableExitPanel>},
};

const SSidePanelKind& sidePanelKind(EKind kind) {
    for (const SSidePanelKind& row : kSidePanelKinds)
        if (row.kind == kind) return row;
    return kSidePanelKinds[0];
}

// Says once per kind (GUI thread only) that a button's panel does not exist.
void noteMissingPanel(EKind kind) {
    static std::set<EKind> said;
    if (!said.insert(kind).second) return;
    TVL_LOG_WARN(tableCommonLogger(),
                 CStringUtf8("The ") + sidePanelKind(kind).name + " panel is not available: its button opens nothing");
}

// Says once per form (GUI thread only) that a button's dialog does not exist.
void noteMissingForm(const char* name) {
    static std::set<std::string> said;
    if (!said.insert(name).second) return;
    TVL_LOG_WARN(tableCommonLogger(), CStringUtf8("The ") + name + " dialog is not available: its button opens nothing");
}

}  // namespace

// --- finding, opening and closing ---------------------------------------------------------------

gui::IPokerPanel* ITableDialogCommon::findSidePanel(ESidePanel kind) {
    const SSidePanelKind& row = sidePanelKind(kind);
    for (gui::IPokerPanel* panel : m_floatingPanels)
        if (panel != nullptr && row.isOfKind(panel)) return panel;
    return nullptr;
}

gui::IPokerPanel* ITableDialogCommon::toggleSidePanel(ESidePanel kind,
                                                      const std::function<gui::IPokerPanel*()>& factory) {
    if (gui::IPokerPanel* open = findSidePanel(kind)) {
        open->closePanel(0);
        return nullptr;
    }
    gui::IPokerDialog* dialog = pokerDialog();
    if (dialog == nullptr || !dialog->hasWindow()) return nullptr;
    gui::IPokerPanel* panel = dialog->createPanel(dialog->dialogWindow(), factory, true, true);
    if (panel == nullptr) return nullptr;
    addFloatingPanel(panel);
    panel->showPanel();
    return panel;
}

gui::IPokerPanel* ITableDialogCommon::placeSidePanel(gui::IPokerPanel* panel) {
    if (panel == nullptr) return nullptr;
    gui::IPokerDialog* dialog = pokerDialog();
    if (dialog == nullptr || !dialog->hasWindow() || !dialog->getResLoader().hasNode(panel->getFormNodePath())) {
        gui::destroyPanel(panel);
        return nullptr;
    }
    return dialog->createPanel(dialog->dialogWindow(), [panel] { return panel; }, true, true);
}

CSidePanelHost ITableDialogCommon::sidePanelHost() {
    CSidePanelHost host;
    host.uiKind = tableWindowKind(getTableBase());
    host.dataModel = dataModel();
    if (gui::IPokerDialog* dialog = pokerDialog()) host.pump = dialog->pumpPtr();
    host.window = this;
    return host;
}

ITableChatViewProvider* ITableDialogCommon::chatViewProvider() {
    if (!m_chatViewProviderAsked) {
        m_chatViewProviderAsked = true;
        m_chatViewProvider.reset(ITableChatViewProvider::create(*this));
    }
    return m_chatViewProvider.get();
}

gui::IPokerPanel* ITableDialogCommon::makeSidePanel(ESidePanel kind, const SSidePanelRequest& request) {
    const CSidePanelHost host = sidePanelHost();
    gui::IPokerPanel* panel = nullptr;
    switch (kind) {
        case ESidePanel::account: panel = IPlayerAccountNavControllerPanel::create(host); break;
        case ESidePanel::wallet: panel = IWalletPanel::create(host, request.node); break;
        case ESidePanel::tournamentInfo:
            panel = dynamic_cast<gui::IPokerPanel*>(ITableTournamentInfoPanel::create(getTableBase()));
            break;
        case ESidePanel::tableMenu: panel = ITableMenuPanel::create(host, request.node); break;
        case ESidePanel::chat:
        case ESidePanel::chatSelector: {
            CChatPanelSources sources;
            sources.table = &commonTableRecord();
            sources.tableBase = getTableBase();
            sources.viewProvider = chatViewProvider();
            sources.historyFormat = chatHistoryFormat();
            sources.keepValue = request.keepValue;
            sources.extraValue = request.extraValue;
            panel = kind == ESidePanel::chat ? ITableChatPanel::create(host, sources)
                                             : ITableChatSelectorPanel::create(host, sources);
            break;
        }
        case ESidePanel::emoticons: {
            gui::IPokerDialog* dialog = pokerDialog();
            if (dialog == nullptr) break;
            panel = dynamic_cast<gui::IPokerPanel*>(IEmoticonsPanel::create(
                host.uiKind, host.dataModel, host.pump, this, getGameDataHelper(), dialog->getFormNodePath(),
                liveWindow(m_reChatEdit) != nullptr ? m_reChatEdit.get() : nullptr, false));
            break;
        }
        case ESidePanel::specialChatFeatures: panel = ISpecialChatFeaturesPanel::create(host); break;
        case ESidePanel::combinationsHelp: panel = ITableCombinationsHelpPanel::create(host); break;
        case ESidePanel::playerMenu: {
            gui::IPokerDialog* dialog = pokerDialog();
            if (dialog == nullptr) break;
            const CStepGuard guard = stepGuard();
            panel = ITablePlayerMenuPanel::create(
                host, dialog->getResLoader(), commonTableRecord(), request.playerId,
                !isReportCoolDownRunning(request.seat),
                [guard](std::uint64_t seat) {
                    if (ITableDialogCommon* window = guard.window()) window->reportPlayerChat(seat);
                },
                dialog->getFormNodePath());
            break;
        }
        case ESidePanel::exit: panel = dynamic_cast<gui::IPokerPanel*>(ITableExitPanel::create(getTableBase())); break;
    }
    if (panel == nullptr) noteMissingPanel(kind);
    return panel;
}

// --- the buttons ----------------------------------------------------------------------------------

void ITableDialogCommon::accountButtonClicked() {
    if (!isLoggedIn()) {
        requestLogin([this] { accountButtonClicked(); });
        return;
    }
    toggleSidePanel(ESidePanel::account, [this] { return makeSidePanel(ESidePanel::account, {}); });
}

void ITableDialogCommon::walletButtonClicked() {
    if (!isLoggedIn()) {
        requestLogin([this] { walletButtonClicked(); });
        return;
    }
    SSidePanelRequest request;
    request.node = gui::isXPhone() ? "/wallet_table_panel_xphone" : "/wallet_table_panel";
    toggleSidePanel(ESidePanel::wallet, [this, request] { return makeSidePanel(ESidePanel::wallet, request); });
}

void ITableDialogCommon::tournamentInfoButtonClicked() {
    if (commonTableRecord().tour == 0) return;
    toggleSidePanel(ESidePanel::tournamentInfo, [this] { return makeSidePanel(ESidePanel::tournamentInfo, {}); });
}

void ITableDialogCommon::specialChatFeaturesButtonClicked() {
    toggleSidePanel(ESidePanel::specialChatFeatures,
                    [this] { return makeSidePanel(ESidePanel::specialChatFeatures, {}); });
}

void ITableDialogCommon::combinationsHelpButtonClicked() {
    toggleSidePanel(ESidePanel::combinationsHelp, [this] { return makeSidePanel(ESidePanel::combinationsHelp, {}); });
}

void ITableDialogCommon::emoticonsButtonClicked() {
    if (liveWindow(m_reChatEdit) == nullptr) return;
    if (gui::IPokerPanel* open = findSidePanel(ESidePanel::emoticons)) {
        open->closePanel(0);
        return;
    }
    gui::IPokerDialog* dialog = pokerDialog();
    if (dialog == nullptr || !dialog->hasWindow()) return;
    scl::IWindow* parent = dialog->dialogWindow();
    // The picker is placed at the window's present scale.
    dialog->setScalingSizesFor(parent);
    gui::IPokerPanel* panel = makeSidePanel(ESidePanel::emoticons, {});
    CStringUtf8 error;
    if (panel != nullptr) {
        try {
            dialog->getResLoader().loadControl(parent, static_cast<std::uint32_t>(-1), 0, panel);
            panel->adjustToParent(parent);
        } catch (const tvl::base::xml::EXmlException& e) {
            error = e.what();
            gui::destroyPanel(panel);
        }
    }
    dialog->applyScalingFor(parent);
    if (!error.empty()) {
        showTableError(commonText(error));
        return;
    }
    if (panel == nullptr) return;
    if (!panel->hasWindow()) {
        gui::destroyPanel(panel);
        return;
    }
    addFloatingPanel(panel);
    panel->showPanel();
}

void ITableDialogCommon::setGraphicsGameStateFlags(std::uint32_t flags) {
    gui::ITableDialogBase* base = getTableBase();
    if (base != nullptr && base->tableGraphics() != nullptr) base->tableGraphics()->setGameStateFlags(flags);
}

void ITableDialogCommon::playClickSound() {
    if (cc::g_appManager != nullptr && cc::g_appManager->isSound())
        cc::CSoundProvider::instance().playSound(cc::CSoundProvider::soundClick);
}

void ITableDialogCommon::openTableMenuForNode(const CStringUtf8& node) {
    updatePlayerContextMenu(scl::CPoint(0, 0));
    SSidePanelRequest request;
    request.node = node;
    if (toggleSidePanel(ESidePanel::tableMenu,
                        [this, request] { return makeSidePanel(ESidePanel::tableMenu, request); }) != nullptr)
        playClickSound();
}

void ITableDialogCommon::showPopupMenu() { openTableMenuForNode("/popupmenu"); }

void ITableDialogCommon::showPopupSettingsMenu() { openTableMenuForNode("/popupsettingsmenu"); }

void ITableDialogCommon::expandChatButtonClicked(bool closeIfOpen, bool showThroughPanel, bool keepValue,
                                                 int extraValue) {
    const ESidePanel kind = m_lobbyChatInSideArea ? ESidePanel::chatSelector : ESidePanel::chat;
    gui::IPokerPanel* panel = findSidePanel(kind);
    bool created = false;
    if (panel != nullptr) {
        if (closeIfOpen) {
            if (panel->hasWindow()) panel->dialogForm()->closeForm(-1);
            return;
        }
        if (panel->hasWindow() && !panel->dialogWindow()->isHidden() && !panel->isViewStackAnimating()) {
            panel->closePanel(0);
            return;
        }
    } else {
        gui::IPokerDialog* dialog = pokerDialog();
        if (dialog == nullptr || !dialog->hasWindow()) return;
        SSidePanelRequest request;
        request.keepValue = keepValue;
        request.extraValue = extraValue;
        panel = dialog->createPanel(dialog->dialogWindow(),
                                    [this, kind, request] { return makeSidePanel(kind, request); }, true, true);
        if (panel == nullptr) return;
        addFloatingPanel(panel);
        created = true;
        if (closeIfOpen) {
            panel->dialogWindow()->showWindowImmediately(false);
            return;
        }
    }
    if (!panel->hasWindow()) return;

    showControl(m_btnExpandChat, true);
    if (scl::IWindow* indicator = liveWindow(m_btnExpandChatWithIndicator))
        if (!indicator->getCtrlTag().empty()) {
            indicator->setCtrlTag("");
            indicator->show(false);
        }
    auto* selector = dynamic_cast<ITableChatSelectorPanel*>(panel);
    auto* chat = dynamic_cast<ITableChatPanel*>(panel);
    if (scl::IWindow* plain = liveWindow(m_btnExpandChat)) {
        const bool keepBelow =
            (selector != nullptr && selector->keepsBelowExpandButton()) || (chat != nullptr && chat->keepsBelowExpandButton());
        if (!m_lobbyChatInSideArea && !keepBelow) {
            plain->raise();
            panel->dialogWindow()->stackUnder(plain);
        } else {
            panel->dialogWindow()->raise();
        }
    }
    if (created && selector != nullptr) {
        selector->selectChatTab(m_chatTabButtons.pushedButtonDlgCtlId());
        selector->setUnreadTableChat(m_unreadTableChat);
    }
    if (showThroughPanel)
        panel->showPanel();
    else
        panel->dialogWindow()->showWindowImmediately(true);
}

void ITableDialogCommon::openTournamentLobby(std::uint32_t tournamentId, bool seated) {
    if (auto* manager = dynamic_cast<cc::CAppManager*>(cc::g_appManager))
        manager->showTournamentLobby(tournamentId, seated);
}

void ITableDialogCommon::bringMainLobbyToFront() {
    auto* manager = dynamic_cast<cc::CAppManager*>(cc::g_appManager);
    gui::IPokerDialog* lobby = manager != nullptr ? manager->mainLobby() : nullptr;
    if (lobby == nullptr || !lobby->hasWindow()) return;
    if (lobby->dialogWindow()->isHidden()) lobby->dialogWindow()->show(true);
    if (scl::IForm* form = lobby->dialogForm()) form->bringToFront();
}

void ITableDialogCommon::lobbyButtonClicked(bool goAtOnce) {
    // The exit panel asks first where the skin has one; once it is open the
    // button (and the panel's own lobby button) goes to the lobby.
    if (!goAtOnce && findSidePanel(ESidePanel::exit) == nullptr) {
        if (gui::IPokerPanel* panel = placeSidePanel(makeSidePanel(ESidePanel::exit, {}))) {
            addFloatingPanel(panel);
            panel->showPanel();
            return;
        }
    }
    const Poker::CTableInfoPermanent& table = commonTableRecord();
    if (table.tour != 0)
        openTournamentLobby(table.tour, isClientSeated());
    else
        bringMainLobbyToFront();
}

// --- replay and options ---------------------------------------------------------------------------

void ITableDialogCommon::replayButtonClicked() {
    gui::CGameDataHelperBase* data = getGameDataHelper();
    cdm::CClientDataModel* model = dataModel();
    if (data == nullptr || model == nullptr) return;
    const std::uint32_t gameId = data->getPreviousGameId();
    if (gameId == 0) {
        openGameSelector(currentSeatRotation());
        return;
    }
    // The store's flag is set while it holds nothing of the hand beyond its
    // waiting states: the server sends the hand.
    if (model->games().getGameFlag(gameId)) {
        model->requestGameReplay(gameId, requester());
        return;
    }
    openTableReplay(gameId, currentSeatRotation());
}

void ITableDialogCommon::openGameSelector(std::uint32_t seatRotation) {
    gui::IPokerDialog* dialog = pokerDialog();
    gui::IPokerDialog* selector = createTableGameSelectorDialog(dialog != nullptr ? dialog->pumpPtr() : nullptr,
                                                                tableId(), entryIdx(), seatRotation);
    if (selector == nullptr) {
        noteMissingForm("game selector");
        return;
    }
    if (selector->hasWindow()) selector->dialogWindow()->show(true);
}

void ITableDialogCommon::openTableReplay(std::uint32_t gameId, std::uint32_t seatRotation) {
    auto* manager = dynamic_cast<cc::CAppManager*>(cc::g_appManager);
    gui::IPokerDialog* replay = manager != nullptr ? manager->showTableReplay(tableId(), entryIdx(), gameId) : nullptr;
    if (auto* table = dynamic_cast<gui::ITableDialogBase*>(replay)) table->setSeatsRotation(seatRotation, false);
}

void ITableDialogCommon::optionsButtonClicked() {
    gui::IPokerDialog* options = showTableOptionsDialog(tableId());
    if (options == nullptr) {
        noteMissingForm("options");
        return;
    }
    if (scl::IForm* form = options->dialogForm()) form->bringToFront();
}

// --- the buttons' commands --------------------------------------------------------------------

bool ITableDialogCommon::runSidePanelCommand(ETableCommand command, std::uint64_t value) {
    static_cast<void>(value);
    switch (command) {
        case ETableCommand::lobby: lobbyButtonClicked(false); return true;
        case ETableCommand::home: lobbyButtonClicked(true); return true;
        case ETableCommand::popupMenu: showPopupMenu(); return true;
        case ETableCommand::settingsMenu: showPopupSettingsMenu(); return true;
        case ETableCommand::account: accountButtonClicked(); return true;
        case ETableCommand::wallet: walletButtonClicked(); return true;
        case ETableCommand::tournamentInfo: tournamentInfoButtonClicked(); return true;
        case ETableCommand::tableInfo: tableInfoButtonClicked(); return true;
        case ETableCommand::emoticons: emoticonsButtonClicked(); return true;
        case ETableCommand::specialChatFeatures: specialChatFeaturesButtonClicked(); return true;
        case ETableCommand::combinationsHelp: combinationsHelpButtonClicked(); return true;
        case ETableCommand::expandChat: expandChatButtonClicked(false, true, false, -1); return true;
        case ETableCommand::replay: replayButtonClicked(); return true;
        case ETableCommand::options: optionsButtonClicked(); return true;
        default: return false;
    }
}

}  // namespace forms
}  // namespace Poker
