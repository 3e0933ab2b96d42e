#pragma once

// The common table window: the table window base of one back end (widgets
// or Qt Quick) joined to the logic that every poker and rummy window shares.
// The two instantiations are the same code over different bases; the poker
// and rummy windows derive from them (the widget one through
// CWidgetTableDialogCommon). The template holds no data of its own.
// GUI thread only.

#include "forms/table/ITableDialogCommon.h"
#include "forms/table/SeatCashDialog.h"
#include "forms/table/TableCommonLoader.h"
#include "forms/table/TableDialogWindowControl.h"
#include "forms/table/TablePanelInterfaces.h"
#include "gui/table/TableDialogBaseImpl.h"
#include "gui/table/TableForegroundQueue.h"

namespace Poker {
namespace forms {

template <class B>
class CTableDialogCommonImpl : public B, public ITableDialogCommon, public CTableWindowControl {
public:
    // The arguments of the table window base, passed on unchanged; the table
    // description goes to the common part as well. Every control of the
    // common part is made here, for this window's back end, without a
    // native window: the skin load binds them later.
    CTableDialogCommonImpl(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                           const Poker::CTableInfoPermanent& table, gui::CPokerDialogsHolder* owner)
        : B(dataModel, pump, table, owner), ITableDialogCommon(table), CTableWindowControl(static_cast<ITableDialogCommon&>(*this)) {
        makeTableCommonControls(*this, *this, *this, static_cast<gui::ITableDialogBase*>(this));
    }

    // The native window goes, and the window leaves the foreground queue,
    // before the common part releases any control.
    ~CTableDialogCommonImpl() override {
        if (this->isWindow()) CTableDialogCommonImpl::destroy();
    }

    CTableDialogCommonImpl(const CTableDialogCommonImpl&) = delete;
    CTableDialogCommonImpl& operator=(const CTableDialogCommonImpl&) = delete;

    // The dialog's and the table base's controls first, then every control
    // of the common part in the order of the skin.
    void LoadSkin() override {
        CTableCommonSkinLoader loader(*this, *this, *this, *this, static_cast<gui::ITableDialogBase*>(this));
        loader.beforeBase();
        B::LoadSkin();
        loader.afterBase();
        loadStatisticsColours();
    }

    // Every button of the window reports here; what the common part does not
    // know goes to the table base.
    void buttonClicked(scl::IButton* button) override {
        if (button == nullptr || !dispatchTableButton(*this, *this, *button)) B::buttonClicked(button);
    }
    bool hyperLinkClicked(scl::IHyperLink* link) override {
        if (link != nullptr && dispatchTableLink(*this, scl::WIN(link)->getCtrlId())) return true;
        return B::hyperLinkClicked(link);
    }
    void menuItemClicked(scl::IMenu* menu, scl::IMenuItem* item, int commandId) override {
        static_cast<void>(menu);
        dispatchTableMenu(*this, item, commandId);
    }

    // The data model's notifications: the routing table picks at most one
    // handler; the table base sees the notification afterwards unless the
    // handler destroyed the window.
    void onNotification(const cdm::CNotification* notification) override {
        if (notification == nullptr || !this->isWindow()) return;
        QPointer<QObject> guard = this->qObject();
        const ETableNotification handler = findTableNotificationHandler(*this, *notification);
        if (handler != ETableNotification::none && !this->onTableNotification(handler, *notification))
            runNotificationHandler(handler, *notification);
        if (guard.isNull()) return;
        B::onNotification(notification);
    }

    // The response handlers the window answers itself (besides the base's).
    std::uint32_t getHandlerOverrideMask() override {
        return CTableRequestFailures::kHandlerMask | B::getHandlerOverrideMask();
    }
    bool isAuthorizationRequired(const cdm::CNotification* n) override {
        return n != nullptr && CTableRequestFailures::isAuthorizationRequired(*this, *n);
    }
    void onRequestFailed(const cdm::CNotification* n) override {
        if (n != nullptr) CTableRequestFailures::onRequestFailed(*this, *this, *this, *this, *n);
    }
    void onRequestPending(const cdm::CNotification* n) override {
        if (n != nullptr) CTableRequestFailures::onRequestPending(*this, *this, *n);
    }

    // An open panel takes the keys; else table hot keys first, then the
    // windows' key hook, then the dialog's own keys.
    bool formKeyPressed(int key, unsigned modifiers, const tvl::base::CStringUtf8& text) override {
        if (!this->keysReachTable()) return false;
        if (CTableHotKeyInput::keyPressed(*this, *this, key, modifiers, text)) return true;
        this->onTableHook2(key, modifiers, text, static_cast<int>(CTableHotKeyInput::virtualKeyOf(key)));
        return B::formKeyPressed(key, modifiers, text);
    }

    // The pointer: seats, the player menu and the popup menu.
    void formMouseDown(const QPoint& pos, bool left, bool right) override {
        B::formMouseDown(pos, left, right);
        this->onPointerDown(scl::CPoint(pos.x(), pos.y()), left, right);
    }
    void formMouseMove(const QPoint& pos, bool leftHeld, bool rightHeld) override {
        const scl::CPoint point(pos.x(), pos.y());
        if (this->hitTestChildPanels(point, false)) return;
        B::formMouseMove(pos, leftHeld, rightHeld);
        this->onPointerMove(point, leftHeld, rightHeld);
    }
    void formMouseUp(const QPoint& pos, bool left, bool right) override {
        B::formMouseUp(pos, left, right);
        this->onPointerUp(scl::CPoint(pos.x(), pos.y()), left, right);
    }
    void formMouseDoubleClick(const QPoint& pos, bool left, bool right) override {
        if (!this->onPointerDoubleClick(scl::CPoint(pos.x(), pos.y()), left, right)) return;
        B::formMouseDoubleClick(pos, left, right);
    }
    bool formContextMenu(const QPoint& globalPos, const QPoint& pos, bool byMouse) override {
        if (B::formContextMenu(globalPos, pos, byMouse)) return true;
        return this->onTableContextMenu(scl::CPoint(globalPos.x(), globalPos.y()), scl::CPoint(pos.x(), pos.y()),
                                        byMouse);
    }

    // The base's pass, then the common controls, at most every 500 ms.
    void EnableControls() override {
        B::EnableControls();
        if (!CTableControlPass::due(*this)) return;
        ++this->m_controlPassCount;
        CTableControlPass::run(*this, *this);
    }

    // The connection watch; the common part's timers; the rest to the base.
    void onTimerFired(scl::CTimer* timer) override {
        if (timer != nullptr && static_cast<int>(timer->getId()) == CTableConnectionWatch::kTimerId) {
            CTableConnectionWatch::step(*this, *this, *this, *this);
            showPlacedInfoTip();
            return;
        }
        if (timer != nullptr && this->onTableTimerFired(timer)) return;
        B::onTimerFired(timer);
    }

    // The application's hot keys before the base's set-up; then the common
    // part's set-up, the account caption once the dialog is up, the
    // buttons a table does without, and the connection watch.
    void InitDialog() override {
        if (const gui::CGameOptionsHolder* application = this->applicationOptions())
            this->gui::CGameOptionsHolder::setTableHotKeys(application->m_tableHotKeys);
        B::InitDialog();
        if (!this->isWindow()) return;
        QPointer<QObject> guard = this->qObject();
        this->initTableDialog();
        if (guard.isNull() || !this->isWindow()) return;
        const Poker::CTableInfoPermanent& table = this->tableRecord();
        ITableDialogCommon* common = this;
        gui::IPokerDialog* dialog = this;
        this->invokeLater([common, dialog] { onTableAuthorizationState(*common, *dialog); }, true);
        for (scl::IButton* hidden : {this->m_btnRabbitHunting.get(), this->m_btnReturnPoints.get()}) {
            scl::IWindow* window = scl::WIN(hidden);
            const bool returnPoints = hidden == this->m_btnReturnPoints.get();
            if (window->isWindow() && (!returnPoints || (table.tableFlags & kTableFlagReturnMoney) != 0))
                window->show(false);
        }
        if (scl::CTimersHolder* timers = this->commonTimers())
            timers->startTimer(CTableConnectionWatch::kTimerId, CTableConnectionWatch::kIntervalMs, true);
    }

    // A rebuild over the same controls: what ran before the base's rebuild
    // decides what the common part restores after it.
    void ReinitDialog(bool rescale) override {
        const gui::ITableScene* scene = this->tableScene();
        const bool sceneWasAnimating = scene != nullptr && scene->isAnimating();
        const bool chatWasExpanded = this->isChatPanelExpanded();
        QPointer<QObject> guard = this->isWindow() ? this->qObject() : nullptr;
        B::ReinitDialog(rescale);
        if (guard.isNull() || !this->isWindow()) return;
        this->reinitTableDialog(sceneWasAnimating, chatWasExpanded);
    }

    // Handlers that derived windows extend.
    virtual void onNTPlayerSeated(const cdm::CNotification& notification) { this->onOwnPlayerSeated(notification); }
    virtual void onNTGameNew(const cdm::CNotification& notification) {
        static_cast<void>(notification);
        CTableGameStart::onGameNew(*this, *this);
    }
    virtual void onNTGameNewRound(const cdm::CNotification& notification) {
        static_cast<void>(notification);
        CTableGameStart::onGameNewRound(*this, *this);
    }
    virtual void onCustomTextMessage(const cdm::CNotification& notification) {
        this->onPocketCardsPrizeText(notification);
    }

    // Game information, pause texts and the table options the window shows.
    tvl::base::CStringUtf8 appendGameInfo(const tvl::base::CStringUtf8& text) override {
        return this->appendTournamentGameInfo(text);
    }
    bool showPauseInfo(const Poker::CClientGameStateBase& state, tvl::base::CStringUtf8& text) override {
        return this->clubPauseInfo(state, text);
    }
    // A cash table's automatic top-up stays within its buy-in range and the
    // player's balance; without a stake to count in nothing changes.
    void setAutoRebuy(bool enabled, std::int64_t threshold, std::int64_t target) override {
        if (this->tableRecord().tour != 0) {
            B::setAutoRebuy(enabled, threshold, target);
            return;
        }
        ITableDialogCommon::SAutoTopUp topUp{enabled, threshold, target, 0};
        if (!this->boundAutoTopUp(topUp)) return;
        B::setAutoRebuy(topUp.enabled, topUp.threshold, topUp.target);
        this->sendAutoTopUp(topUp);
    }
    void setSound(bool on) override {
        B::setSound(on);
        this->followSoundOption(on);
    }
    void setHidePlayerAvatar(std::uint32_t playerId, bool hidden) override {
        B::setHidePlayerAvatar(playerId, hidden);
        this->redrawPlayerSeat(playerId);
    }
    void setDisableDealerChatMessages(bool on) override {
        const bool before = this->isDisableDealerChatMessages();
        B::setDisableDealerChatMessages(on);
        this->followDealerChatOption(before);
    }
    void setHidePlayerPopupChatMessages(std::uint32_t playerId, bool hidden) override {
        B::setHidePlayerPopupChatMessages(playerId, hidden);
        if (hidden) this->hidePlayerBubble(playerId);
    }
    void setBlockPlayerChatMessages(std::uint32_t playerId, bool blocked) override {
        B::setBlockPlayerChatMessages(playerId, blocked);
        if (blocked) this->hidePlayerBubble(playerId);
    }
    void setPlayerAvatarBacklight(std::uint32_t playerId, const std::uint32_t& colourIndex) override {
        B::setPlayerAvatarBacklight(playerId, colourIndex);
        if ((this->tableRecord().tableFlags & ITableDialogCommon::kTableFlagOtherAvatarsOff) == 0)
            this->redrawPlayerSeat(playerId);
    }
    void removePlayerAvatarBacklight(std::uint32_t playerId) override {
        B::removePlayerAvatarBacklight(playerId);
        this->redrawPlayerSeat(playerId);
    }
    void onActiveSeatChanged(std::uint64_t seat, const scl::CPoint& point) override {
        B::onActiveSeatChanged(seat, point);
        this->onSeatStateChanged();
    }
    void updatePlayerTexts() override {
        B::updatePlayerTexts();
        const Poker::CTableInfoPermanent& table = this->tableRecord();
        gui::CGameDataHelperBase* helper = this->gameDataHelper();
        if (table.tour == 0 || helper == nullptr) return;
        const Poker::CTournamentInfoEx tournament = helper->getTournamentInfo();
        if (tournament.playerRegistered && (tournament.flags & kTournamentRebuyFlag) != 0) this->updateRebuyInfo();
    }

    void destroy() override {
        gui::CTableForegroundQueue::removeForm(static_cast<scl::IForm*>(this));
        B::destroy();
    }

    // ==== the drawn game state ===================================================================
    // The table base's redraw runs inside the common part's follow-up (the
    // foreground queue step hands the state on to it).
    void onDrawingGameStateChanged(bool gameStarted) override { this->followDrawingGameState(gameStarted); }
    // An open insurance question holds the animations of an insurance table.
    bool isEventAnimated(const Poker::CAnimationEvent& event) const override {
        if ((this->tableRecord().tableFlags & ITableDialogCommon::kTableFlagInsurance) != 0 &&
            this->hasInsuranceChildPanel())
            return false;
        return B::isEventAnimated(event);
    }
    // The controls the game-state follow-up keeps in step: the stand-up
    // and rabbit-hunting buttons and the balance label.
    scl::IWindow* followedControl(EFollowedControl which) override {
        switch (which) {
            case EFollowedControl::standUp: return scl::WIN(this->m_btnStandUp.get());
            case EFollowedControl::rabbitHunting: return scl::WIN(this->m_btnRabbitHunting.get());
            case EFollowedControl::userBalance: return scl::WIN(this->m_stUserBalance.get());
        }
        return nullptr;
    }
    // ==== end of the drawn game state ============================================================

    // ==== the application manager's commands (CTableWindowControl) =============================
    // The common part's own operations of these names; the manager reaches
    // its commands of the same names through its window interface.
    using ITableDialogCommon::showSpinAndGoSlotMachinePanel;
    using ITableDialogCommon::takeSeat;
    // The poker window's "/chksitoutnextbb", for the common part's menus too.
    using CTableWindowControl::isSitOutNextBigBlindChecked;
    bool isSitOutNextBigBlindChecked() override { return CTableWindowControl::isSitOutNextBigBlindChecked(); }
    // ==== end of the application manager's commands ==============================================
    // ==== side panels and the table's own dialogs ===============================================
    // The buttons that open side panels act here; the others go on to the
    // common part's commands.
    bool onTableCommand(ETableCommand command, std::uint64_t value) override {
        return this->runSidePanelCommand(command, value);
    }
    // The sit-out panel, the money dialogs and the anti-bot question come
    // from their factories (null while their forms do not exist).
    ITableSitOutPanel* createSitOutPanel(const Poker::CClientSeat& seat) override {
        return createTableSitOutPanel(*this, seat);
    }
    gui::IPokerDialog* createAddMoneyDialog() override {
        return createAddMoneyCashDialog(this->sidePanelHost(), this->tableId(), this->entryIdx(),
                                        static_cast<gui::ITableDialogBase*>(this));
    }
    gui::IPokerDialog* createReturnCashDialog() override {
        return createSeatReturnCashDialog(this->sidePanelHost(), this->tableId());
    }
    int runAntiBotCodeDialog(std::uint32_t attempt) override {
        std::unique_ptr<IAntiBotCodeDialog> question(
            IAntiBotCodeDialog::create(this->dataModel(), this->pumpPtr(), this->tableId(), attempt));
        return question != nullptr ? question->run() : 0;
    }
    // ==== end of side panels and the table's own dialogs ========================================
    // ==== the seat cash dialog ===================================================================
    // Both back ends open the widget dialog over the window for a sit-down.
    gui::IPokerDialog* createSeatCashDialog(const CTableBuyInRange& range) override {
        return openSeatCashDialog(*this, &range);
    }
    // Quick seating (set in that dialog) buys in at once, without it.
    bool isAutoBuyInEnabled() override { return this->isQuickSeatingEnabled(); }
    std::int64_t autoBuyInBigBlinds() override { return this->getQuickSeatingAmountInBb(); }
    // ==== end of the seat cash dialog ============================================================
    // ==== the table statistics and closing =====================================================
    // The table is known: a new statistics processor over its game data
    // and the window's statistics views, a new information text builder
    // over the same data and the information view.
    void initTable(const Poker::CTableInfo& table, std::uint32_t playerEntryIdx, bool isReplay) override {
        B::initTable(table, playerEntryIdx, isReplay);
        this->renewStatProcessor();
        this->renewInfoTextBuilder();
        this->setUpForTable();
    }
    void updateStatisticsViews() override {
        if (this->m_statProcessor) this->m_statProcessor->update();
    }
    // The window leaves the table as it closes (see onTableWindowClosing).
    void formClosing(int result) override {
        const scl::IForm* form = this;
        this->onTableWindowClosing(form->isMinimized());
        B::formClosing(result);
    }
    // ==== end of the table statistics and closing ===============================================
    // ==== the closing question, activation, front, orientation and geometry ====================
    // A seated player is asked before the window closes (see
    // mayCloseTableWindow); the dialog's own answer counts otherwise.
    bool formMayClose(int reason) override {
        return this->mayCloseTableWindow(reason, [this, reason] { return B::formMayClose(reason); });
    }
    // The focus the chat input waited for, the mini-games window, the
    // application's active table and the popup panels; then the base.
    void formActivated(bool active, bool activeForm) override {
        this->onTableWindowActivated(active, activeForm);
        B::formActivated(active, activeForm);
    }
    void bringToFront() override {
        B::bringToFront();
        this->movePointerIntoWindow();
    }
    // The open buy-in dialog turns with the window.
    bool ApplyDeviceOrientation(std::uint32_t orientation) override {
        if (!B::ApplyDeviceOrientation(orientation)) return false;
        this->applyOrientationToBuyInDialog(orientation);
        return true;
    }
    // The mini-games window stays beside the table: raised after a move,
    // not after a resize or a show.
    void formMoved(const QPoint& oldPos, const QPoint& newPos) override {
        B::formMoved(oldPos, newPos);
        this->followMiniGamesWindow(true);
    }
    void formResized(const QSize& oldSize, const QSize& newSize) override {
        B::formResized(oldSize, newSize);
        this->followMiniGamesWindow(false);
    }
    void show(bool visible) override {
        B::show(visible);
        if (visible) this->followMiniGamesWindow(false);
    }
    // ==== end of the closing question, activation, front, orientation and geometry =============

    // ==== the game state a step run applied ======================================================
    // The action buttons give way and the pushed side tab is shown again.
    void onGameStateApplied() override { this->updateChildPanels(); }
    // ==== end of the game state a step run applied ===============================================

private:
    bool sceneAnimating() const {
        const gui::ITableScene* scene = this->tableScene();
        return scene != nullptr && scene->isAnimating();
    }

    // The statistics list takes its row colours from its skin node.
    void loadStatisticsColours() {
        scl::IWindow* list = scl::WIN(this->m_lvStatistics.get());
        if (!this->m_statProcessor || list == nullptr || !list->isWindow()) return;
        this->m_statProcessor->loadColorSet(this->getResLoader(), this->getFormNodePath() + "/statlistview");
    }

    // The seat of a player whose shown data changed is drawn again, unless
    // an animation is drawing the scene.
    void redrawSeatOfPlayer(const cdm::CNotification& notification) {
        gui::ITableScene* scene = this->tableScene();
        gui::CGameDataHelperBase* helper = this->gameDataHelper();
        if (scene == nullptr || helper == nullptr || scene->isAnimating()) return;
        const std::uint64_t seat =
            helper->drawingState().getSeatIndexByPlayerId(static_cast<std::uint32_t>(notification.getObjectId()));
        if (seat != ITableDialogCommon::kNoSeat) scene->redrawSeat(seat, true);
    }

    // A mixed table now plays another game: the helper takes the table's
    // record (keeping its own game at a mixed table), then the caption and
    // the table's texts follow.
    void onMixedGameTypeChanged() {
        cdm::CClientDataModel* model = this->dataModel();
        gui::CGameDataHelperBase* helper = this->gameDataHelper();
        if (model != nullptr && helper != nullptr) {
            const Poker::CTableInfo record = model->tables().getTableInfo(this->tableId());
            if (record.tableId != 0) helper->updateTableInfo(record);
        }
        this->updateCaption();
        if (gui::ITableScene* scene = this->tableScene()) scene->redrawTexts();
    }

    // Tournament flag "Rb": rebuys are allowed.
    static constexpr std::uint32_t kTournamentRebuyFlag = 0x1000;

    // The table base places its info tip without showing it; a tip the
    // window has placed is meant to be seen.
    void showPlacedInfoTip() {
        scl::IWindow* tip = scl::WIN(this->m_infoTip.get());
        if (tip != nullptr && tip->isWindow() && tip->isHidden()) tip->show(true);
    }

    void runNotificationHandler(ETableNotification handler, const cdm::CNotification& notification) {
        switch (handler) {
            case ETableNotification::connected:
                CTableConnectionWatch::onConnected(*this, *this, *this, notification);
                break;
            case ETableNotification::disconnected:
                CTableConnectionWatch::onDisconnected(*this, *this, *this, *this, notification);
                showPlacedInfoTip();
                break;
            case ETableNotification::reserveSeatReply: CTableSeatReservation::onReserveSeatReply(*this); break;
            case ETableNotification::seatReserved:
                CTableSeatReservation::onSeatReserved(*this, *this, notification);
                break;
            case ETableNotification::sitDownBuyInRange:
                CTableSeatReservation::onSitDownBuyInRange(*this, *this, *this, notification);
                break;
            case ETableNotification::authorizationStateUpdated: onTableAuthorizationState(*this, *this); break;
            case ETableNotification::playerSeated: onNTPlayerSeated(notification); break;
            case ETableNotification::customTextMessage: onCustomTextMessage(notification); break;
            case ETableNotification::gameNew: onNTGameNew(notification); break;
            case ETableNotification::gameNewRound: onNTGameNewRound(notification); break;
            case ETableNotification::chatReply: onTableChatReply(*this, *this, *this, notification); break;
            case ETableNotification::destroyClubTableReply:
                if (onTableDestroyClubReply(*this, notification)) this->closeDialog(-1);
                break;
            case ETableNotification::clubTableParticipationRequest:
                onTableClubParticipationRequest(*this, *this, notification);
                break;
            case ETableNotification::gameUpdated: this->onTableGameUpdated(); break;
            case ETableNotification::gameStepsStored: onTableGameStepsStored(*this, notification); break;
            case ETableNotification::mixedGameTypeChanged: onMixedGameTypeChanged(); break;
            case ETableNotification::tournamentUpdated: this->onTournamentUpdated(notification); break;
            case ETableNotification::tournamentLevelUpdate: this->onTournamentLevelUpdate(notification); break;
            case ETableNotification::playerTournamentStatus: this->onPlayerTournamentStatus(notification); break;
            case ETableNotification::tournamentCommandDone: this->onTournamentCommandDone(notification); break;
            case ETableNotification::tournamentCommandFailed: this->onTournamentCommandFailed(notification); break;
            case ETableNotification::rebuyNotification: this->onRebuyNotification(notification); break;
            case ETableNotification::serverMessage: this->onNTMessage(notification); break;
            case ETableNotification::lobbyCustomTextMessage: this->onNTLobbyCustomTextMessage(notification); break;
            case ETableNotification::lobbyStateUpdated: this->onLobbyStateUpdated(notification); break;
            case ETableNotification::accountUpdated: this->updateUserBalanceLabel(); break;
            case ETableNotification::lobbyChatUnread: this->updateUnreadChatLabels(); break;
            case ETableNotification::tableUpdated: this->updateWaitListState(); break;
            case ETableNotification::playActionReply:
                if (!sceneAnimating()) this->updateChatPanels();
                break;
            case ETableNotification::gameActionsChanged: this->updateChatPanels(); break;
            case ETableNotification::gameWaitStarted: this->refreshStatistics(); break;
            case ETableNotification::gameDealStarted: this->onMessageHook(); break;
            case ETableNotification::gameShowDownStarted: this->onTableMessage(); break;
            case ETableNotification::gameShowResultsStarted: this->onPlayerAction(); break;
            case ETableNotification::playerDataChanged: redrawSeatOfPlayer(notification); break;
            case ETableNotification::tableWindowsChanged: this->checkAwayControlsVisibility(); break;
            case ETableNotification::otherTableChanged:
                if (notification.getObjectId() != this->tableId()) this->checkAwayControlsVisibility();
                break;
            default: break;
        }
    }
};

}  // namespace forms
}  // namespace Poker
