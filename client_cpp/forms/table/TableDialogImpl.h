#pragma once

// The poker table window over one back end: the common table window of
// that back end joined to the poker logic of ITableDialog. The two
// instantiations (widgets, Qt Quick) are the same code over different bases.
// GUI thread only.

#include <cstdlib>
#include <memory>
#include <vector>

#include "cdm/Notification.h"
#include "common/records/TableInfo.h"
#include "forms/table/TableDialog.h"
#include "forms/table/TableDialogGameTypes.h"
#include "forms/table/WidgetTableDialogCommon.h"
#include "gui/table/GameDataGraphicsHelper.h"
#include "gui/table/GameDataHelper.h"
#include "gui/table/TableSceneHost.h"
#include "gui/table/TableWindowGraphics.h"

namespace Poker {
namespace forms {

template <class Base>
class CTableDialogImpl : public Base, public ITableDialog {
public:
    // Notification kinds after which the window shows the newest state.
    enum : std::uint32_t { kGameNew = 24, kGameNewRound = 25, kGameActionsChanged = 26 };

    CTableDialogImpl(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump, const Poker::CTableInfo& table,
                     gui::CPokerDialogsHolder* owner)
        : Base(dataModel, pump, table, owner), ITableDialog(*this, *this, *this) {
        createControls(Base::backEnd(), static_cast<scl::IButtonEvents*>(this));
    }
    ~CTableDialogImpl() override = default;
    CTableDialogImpl(const CTableDialogImpl&) = delete;
    CTableDialogImpl& operator=(const CTableDialogImpl&) = delete;

    tvl::base::CStringUtf8 getFormNodeName() const override { return "/table"; }

    gui::CGameDataHelperBase* createGameDataHelper(const Poker::CTableInfo& table, std::uint32_t playerEntryIdx,
                                                   bool isReplay) override {
        return new gui::CGameDataHelper(table, playerEntryIdx, this->dataModelPtr(), isReplay, false);
    }
    gui::ITableGraphics* createTableGraphicsData() override {
        m_graphicsViews.push_back(std::make_unique<gui::CGameDataGraphicsHelper>(*this->gameDataHelper()));
        return new gui::CTableWindowGraphics(*m_graphicsViews.back(), 0);
    }
    gui::ITableScene* createTableScene() override {
        return gui::createTableWindowScene(this->sceneHost(), this->tableGraphics());
    }

    void LoadSkin() override {
        Base::LoadSkin();
        afterLoadSkin();
        onGameStateShown();
    }

    void buttonClicked(scl::IButton* button) override {
        if (onPokerButtonClicked(button)) return;
        QPointer<QObject> guard = this->isWindow() ? this->qObject() : nullptr;
        Base::buttonClicked(button);
        if (!guard.isNull()) onButtonAfterCommon(button);
    }

    void onDrawingGameStateChanged(bool gameStarted) override {
        Base::onDrawingGameStateChanged(gameStarted);
        onGameStateShown();
        onGameStateChanged();
        refreshChineseCombinationsPanel();
    }

    void onNotification(const cdm::CNotification* notification) override {
        if (notification == nullptr) return;
        scl::IWindow* window = this->dialogWindow();
        // A window whose native window went takes no notification.
        if (window == nullptr || !window->isWindow()) return;
        QPointer<QObject> guard = window->qObject();
        // The poker level first (jackpot awards and the server's offers);
        // the common level only while the window lives.
        if (this->isWindow()) onPokerNotification(*notification);
        if (guard.isNull()) return;
        if (this->isWindow()) onPlayActionReplied(*notification);
        Base::onNotification(notification);
        if (guard.isNull() || !this->gameDataHelper()) return;
        // The common part plays the steps of a game update; the other game
        // notifications may bring steps too.
        switch (notification->getKind()) {
            case kGameNew:
            case kGameNewRound:
            case kGameActionsChanged:
                if (notification->getObjectId() == this->tableRecord().tableId) this->CheckAnimationNeeded(false);
                break;
            default:
                break;
        }
    }

    // --- what the common part leaves to the poker window ----------------------------------------
    void updatePreActionControls() override {}
    bool isActionPanelVisible() override {
        for (const auto& button : this->m_actionButtons)
            if (!this->isActionButtonHidden(*button)) return true;
        return false;
    }
    void onActionTimer() override {}
    void updateBetControls() override {}
    void updateStakeControls() override {}
    void showBuyInForSeat(std::uint64_t seat) override { static_cast<void>(seat); }
    void requestSitDown() override {}
    void showActionControls(int mode) override { static_cast<void>(mode); }
    void onChildPanelEvent(int event) override { static_cast<void>(event); }

    // --- table options, menus, sit-down commands, table at rest ---------------------------------
    // Each option setter stores through the options holder first; the window
    // then mirrors the option in its controls and tells the server.
    void setMuckLosingHand(bool on) override {
        Base::setMuckLosingHand(on);
        onTableOptionChanged(ETableOption::MuckLosingHand);
    }
    void setAutoPostBlinds(bool on) override {
        Base::setAutoPostBlinds(on);
        onTableOptionChanged(ETableOption::AutoPostBlinds);
    }
    void setAutoPostAnte(bool on) override {
        Base::setAutoPostAnte(on);
        onTableOptionChanged(ETableOption::AutoPostAnte);
    }
    void setRunItTwice(bool on) override {
        Base::setRunItTwice(on);
        onTableOptionChanged(ETableOption::RunItTwice);
    }
    void setBankUp(bool on) override {
        Base::setBankUp(on);
        onTableOptionChanged(ETableOption::BankUp);
    }
    void setActivateWheelEventForRatesSlider(bool on) override {
        if (storesQuickBetOptions()) Base::setActivateWheelEventForRatesSlider(on);
    }
    void setShowRatesSliderButtons(bool on) override {
        if (storesQuickBetOptions()) Base::setShowRatesSliderButtons(on);
    }
    void setRatesSliderWheelStepEqualBB(bool on) override {
        if (!storesQuickBetOptions()) return;
        Base::setRatesSliderWheelStepEqualBB(on);
        onTableOptionChanged(ETableOption::RatesSliderWheelStep);
    }
    void setChangeCashButtons(const gui::CChangeCashPresets& presets) override {
        if (!storesQuickBetOptions()) return;
        Base::setChangeCashButtons(presets);
        onTableOptionChanged(ETableOption::ChangeCashButtons);
    }
    void setUseFoldAsFastFold(bool on) override {
        Base::setUseFoldAsFastFold(on);
        onTableOptionChanged(ETableOption::UseFoldAsFastFold);
    }
    void setAutoStraddle(bool on) override {
        Base::setAutoStraddle(on);
        onTableOptionChanged(ETableOption::AutoStraddle);
    }
    void setNoStraddle(bool on) override {
        Base::setNoStraddle(on);
        onTableOptionChanged(ETableOption::NoStraddle);
    }
    // A repeated value changes nothing (no second redraw of the table).
    void setConvertTableFundsToBBOption(bool on) override {
        if (on == this->gui::CGameOptionsHolder::isConvertTableFundsToBB()) return;
        Base::setConvertTableFundsToBBOption(on);
        onTableOptionChanged(ETableOption::TableFundsInBigBlinds);
    }
    void setConvertTournamentTableFundsToBBOption(bool on) override {
        if (on == this->gui::CGameOptionsHolder::isConvertTournamentTableFundsToBB()) return;
        Base::setConvertTournamentTableFundsToBBOption(on);
        onTableOptionChanged(ETableOption::TournamentFundsInBigBlinds);
    }
    void menuItemClicked(scl::IMenu* menu, scl::IMenuItem* item, int commandId) override {
        if (!onPokerMenuCommand(commandId)) Base::menuItemClicked(menu, item, commandId);
    }
    std::vector<std::uint32_t> getChildPanels() override { return getSitDownCommands(); }
    bool isHandOver() override { return isTableAtRest(Base::isHandOver()); }
    // At a Chinese table the stand-up and sit-out buttons follow the table's
    // confirmation and batch state; elsewhere the common rule holds.
    void updateStandUpButton() override {
        if (!updateChineseSeatStateButtons()) Base::updateStandUpButton();
    }
    // ==== option check boxes around the common part's steps ===================================
    void InitDialog() override {
        Base::InitDialog();
        if (this->isWindow()) initOptionBoxes();
        if (this->isWindow()) raiseChinesePanels();
    }
    // The option and pre-action boxes keep their states across a rebuild.
    void ReinitDialog(bool rescale) override {
        COptionBoxStates states;
        saveOptionBoxes(states);
        Base::ReinitDialog(rescale);
        if (this->isWindow()) restoreOptionBoxes(states);
        if (this->isWindow()) raiseChinesePanels();
    }
    void EnableControls() override {
        if (!isEnableControlsDue()) return;
        Base::EnableControls();
        if (this->isWindow()) followStraddleOptions();
        if (this->isWindow()) enableChineseControls();
        if (this->isWindow()) afterEnableControls();
    }
    void cancelSitOut() override {
        if (scl::ICheckBox* box = checkBox(EControl::SitOutNextBB); box != nullptr && scl::WIN(box)->isWindow())
            box->setChecked(false, false);
        Base::cancelSitOut();
    }
    bool isSitOutNextBigBlindChecked() override { return isSitOutNextBBChecked(); }
    void onNTPlayerSeated(const cdm::CNotification& notification) override {
        QPointer<QObject> guard = this->qObject();
        beforePlayerSeated(notification);
        Base::onNTPlayerSeated(notification);
        if (!guard.isNull()) afterPlayerSeated(notification);
    }
    void checkAwayControlsVisibility() override {
        Base::checkAwayControlsVisibility();
        enableWaitBBWhileAway();
    }

    // ==== offer panels among the window's panels ===============================================
    bool isInsuranceMiniPanel(gui::IPokerPanel* panel) override { return isOfferPanel(panel); }
    void unregisterPokerDialog(gui::IPokerDialog* dialog, const tvl::base::CStringUtf8& id, int result) override {
        forgetOfferPanel(dialog);
        forgetJackpotPanel(dialog);
        Base::unregisterPokerDialog(dialog, id, result);
    }

    // ==== Chinese poker: the pointer over the table and the card order ==========================
    void formMouseMove(const QPoint& pos, bool leftHeld, bool rightHeld) override {
        Base::formMouseMove(pos, leftHeld, rightHeld);
        if (leftHeld && this->isWindow() && isChineseTable())
            onChinesePointerMoved(scl::CPoint(pos.x(), pos.y()), this->m_pressPoint);
    }
    // A release ends a drag or fills a row; one close to its press on a card
    // of the client is a click on that card.
    void formMouseUp(const QPoint& pos, bool left, bool right) override {
        QPointer<QObject> guard = this->isWindow() ? this->qObject() : nullptr;
        const scl::CPoint point(pos.x(), pos.y());
        const scl::CPoint press = this->m_pressPoint;
        const bool onCard = left && isOnClientCard(point) && isOnClientCard(press);
        Base::formMouseUp(pos, left, right);
        if (guard.isNull() || !left) return;
        if (isChineseTable()) onChinesePointerReleased(point);
        if (!guard.isNull() && onCard && std::abs(point.x - press.x) <= kCardClickSlack &&
            std::abs(point.y - press.y) <= kCardClickSlack)
            onClientCardClicked(point);
    }
    void onSeatAreaClicked(const scl::CPoint& point, bool left, bool right) override {
        Base::onSeatAreaClicked(point, left, right);
        if (this->isWindow() && left) onChineseTableClicked(point);
    }
    void setChinesePocketCardsSortOrder(std::uint32_t order) override { applyChinesePocketCardsSortOrder(order); }
    void setChineseLeavedCardsDisplayOption(std::uint32_t option) override {
        applyChineseLeavedCardsDisplayOption(option);
    }
    void initTable(const Poker::CTableInfo& table, std::uint32_t playerEntryIdx, bool isReplay) override {
        Base::initTable(table, playerEntryIdx, isReplay);
        initChineseForms();
    }
    static constexpr int kCardClickSlack = 10;
    // ==== combination texts and the mixed-game switch ===========================================
    // The seats' hand names go into the graphics before the base draws them
    // (Chinese poker names its rows itself).
    bool parseGraphicData(bool updateScene) override {
        if (gui::CGameDataHelper* helper = dataHelper();
            helper != nullptr &&
            !isGameOfFamily(EPokerGameFamily::Chinese, static_cast<std::int32_t>(helper->gameParams().m_gameType)))
            updatePlayerCombinations();
        return Base::parseGraphicData(updateScene);
    }
    void onPreviewUpdated() override {
        Base::onPreviewUpdated();
        updateMixedGameType();
    }

    // ==== window events ===========================================================================
    void formClosing(int result) override {
        onFormClosing();
        Base::formClosing(result);
    }
    bool beginUpdate(const scl::CPosition& oldFrame) override {
        closeTransientPanels(false);
        return Base::beginUpdate(oldFrame);
    }
    void formResized(const QSize& oldSize, const QSize& newSize) override {
        closeTransientPanels(true);
        Base::formResized(oldSize, newSize);
    }
    void formActivated(bool active, bool activeForm) override {
        Base::formActivated(active, activeForm);
        onFormActivated(active);
    }
    bool formWheelEvent(const QPoint& pos, int delta) override {
        return onWheelStep(delta) || Base::formWheelEvent(pos, delta);
    }
    bool formKeyPressed(int key, unsigned modifiers, const tvl::base::CStringUtf8& text) override {
        if (this->keysReachTable() && onTableKeyPress(key, modifiers, text)) return true;
        return Base::formKeyPressed(key, modifiers, text);
    }
    bool onHotKey(int key, unsigned modifiers, const tvl::base::CStringUtf8& text, int virtualKey,
                  const gui::CTableHotKeys& settings, const QKeySequence& sequence) override {
        return Base::onHotKey(key, modifiers, text, virtualKey, settings, sequence) ||
               onPokerHotKey(sequence, settings);
    }
    void closeChildPanelsOutside(const scl::CPoint& point, int left, int right, bool& handled) override {
        if (onStakeControlsPress(point)) {
            handled = true;
            return;
        }
        Base::closeChildPanelsOutside(point, left, right, handled);
    }
    tvl::base::CStringUtf8 getLeaveConfirmationText(gui::IPokerDialog* parent) override {
        const tvl::base::CStringUtf8 key = pokerLeaveConfirmationKey();
        if (key.empty()) return Base::getLeaveConfirmationText(parent);
        return parent != nullptr ? parent->getText(key) : this->getText(key);
    }

    // ==== poker check boxes among the common part's, the return from away, automatic discard ====
    // The common part's insurance box reaches the poker handling too.
    bool templateCheckBoxClicked(scl::ICheckBox* box) override { return onCheckBoxClicked(box); }
    void sitOutCheckBoxClicked(scl::ICheckBox* box, bool checked) override {
        if (!applyCheckBoxState(box, checked)) Base::sitOutCheckBoxClicked(box, checked);
    }
    void backButtonClicked(int controlId) override {
        QPointer<QObject> guard = this->qObject();
        Base::backButtonClicked(controlId);
        if (!guard.isNull()) onImBack(controlId);
    }
    void setAutoDiscard(bool on) override {
        Base::setAutoDiscard(on);
        onTableOptionChanged(ETableOption::AutoDiscard);
    }

    // ==== jackpot label, the bank-up display's timer and the end of a tournament ==================
    bool onTableNotification(ETableNotification handler, const cdm::CNotification& notification) override {
        if (handler == ETableNotification::lobbyStateUpdated) updateJackpotLabel();
        return Base::onTableNotification(handler, notification);
    }
    // While the bank-up display is up the message waits for its timer.
    void showTournamentEndWithPrizeMessage(bool proposeRematch) override {
        if (holdTournamentEndMessage(proposeRematch)) return;
        Base::showTournamentEndWithPrizeMessage(proposeRematch);
    }
    void onTimerFired(scl::CTimer* timer) override {
        if (timer != nullptr && timer->getId() == static_cast<std::uint32_t>(kBankUpDisplayTimer)) {
            hideBankUpDisplay();
            return;
        }
        Base::onTimerFired(timer);
    }
    // ==== further operations over the table base's ================================================
    void updateCaption() override {
        Base::updateCaption();
        afterCaptionUpdate();
    }
    bool isEventAnimated(const Poker::CAnimationEvent& event) const override {
        if (isAnimationHeldByInsurance()) return false;
        return Base::isEventAnimated(event);
    }
    // ==== child panels placed again, the accepted re-entry, the client's funds ====================
    // An insurance panel is shown anew for its offer and decision; the skin
    // load then lets the old one go.
    bool layoutChildPanel(gui::IPokerPanel* panel) override {
        if (showInsurancePanelAgain(panel)) return false;
        return Base::layoutChildPanel(panel);
    }
    void onReentryAccepted() override {
        QPointer<QObject> guard = this->isWindow() ? this->qObject() : nullptr;
        Base::onReentryAccepted();
        if (!guard.isNull()) reenterFastFoldTable();
    }
    void onPlayerFundsEvent(const Poker::CClientGameStateBase& state, const Poker::CAnimationEvent& event) override {
        onOwnFundsEvent(state, event);
        Base::onPlayerFundsEvent(state, event);
    }
    // ==== end of child panels placed again, the re-entry and the client's funds ===================

    // ==== the moves of an answered turn are not offered again ====================================
    void updateActionButtons(bool silent) override {
        if (isTurnAnswered()) return;
        Base::updateActionButtons(silent);
    }

    // ==== the pointer over the client's seat, the side tabs while the player acts ================
    void onActiveSeatChanged(std::uint64_t seat, const scl::CPoint& point) override {
        QPointer<QObject> guard = this->isWindow() ? this->qObject() : nullptr;
        Base::onActiveSeatChanged(seat, point);
        if (!guard.isNull()) onPointerSeatChanged(seat);
    }
    void onNTGameNew(const cdm::CNotification& notification) override {
        onGameStartedForPointer();
        Base::onNTGameNew(notification);
    }
    void updateChildPanels() override {
        Base::updateChildPanels();
        if (this->isWindow()) afterChildPanelsUpdate();
    }

private:
    std::vector<std::unique_ptr<gui::CGameDataGraphicsHelper>> m_graphicsViews;
};

using CWidgetTableDialog = CTableDialogImpl<CWidgetTableDialogCommon>;
using CQuickTableDialog = CTableDialogImpl<CQuickTableDialogCommon>;

}  // namespace forms
}  // namespace Poker
