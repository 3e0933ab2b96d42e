#pragma once

// The table window logic beside a dialog or panel back end, as one form: it
// routes the form's timers, notifications, activation, orientation and
// closing to the table logic, and tells the notification pump which window
// id has gone when the window is destroyed.
//
// Every table window derives from one of the four instantiations (widget or
// Qt Quick, dialog or panel). GUI thread only.

#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QWidget>

#include <exception>

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/NotificationPump.h"
#include "clientcore/app/SoundProvider.h"
#include "common/config/PokerConfiguration.h"
#include "gui/base/guiresloader.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/table/scene/TableGraphicsData.h"
#include "gui/table/scene/TableGraphicsHelper.h"
#include "gui/table/scene/TableGraphicsLoader.h"
#include "scl/ui/icontrol.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/table/TableDialogRouting.h"
#include "gui/table/TableSceneHost.h"
#include "scl/ui/ihyperlink.h"
#include "scl/ui/iinfotip.h"
#include "scl/ui/istatic.h"
#include "gui/ui/dialogs/pokerdialogimpl.h"
#include "utils/PokerFormatter.h"
#include "scl/ui/scltimer.h"

namespace Poker {
namespace gui {


template <class TPokerDialogImpl>
class CTableDialogBaseImpl : public TPokerDialogImpl, public ITableDialogBase {
public:
    // Control ids and loader flags of the window's own controls.
    enum : std::uint32_t {
        kCurHandId = 11622,
        kPrevHandId = 11623,
        kHighCombinationId = 11626,
        kLowCombinationId = 11627,
        kCurHandValueId = 11695,
        kPrevHandValueId = 11696,
        kFirstBannerId = 11646,
        kSecondBannerId = 11647,
        kNoControlId = 0,
        kOrientationButtonFlags = 3,
        kLeaveButtonFlags = 10,
        kStaticFlags = 64,
        kLinkFlags = 66,
    };

    CTableDialogBaseImpl(cdm::CClientDataModel* dataModel, cc::CNotificationPump* pump,
                         const Poker::CTableInfoPermanent& table, CPokerDialogsHolder* owner)
        : TPokerDialogImpl(dataModel, pump, owner, true),
          m_tableRecord(table),
          m_sounds(std::make_unique<cc::CTableSoundProvider>(table.tableId, table.GT)) {
        constexpr scl::WindowingSubsystem kind = TPokerDialogImpl::backEnd();
        m_btnToggleOrientation.reset(scl::IButton::createInstance(kind, this));
        m_btnLeave.reset(scl::IButton::createInstance(kind, this));
        m_lblHighCombination.reset(scl::IStatic::createInstance(kind));
        m_lblLowCombination.reset(scl::IStatic::createInstance(kind));
        m_infoTip.reset(scl::IInfoTip::createInstance(kind));
        if (common::CPokerConfiguration::instance()->useHandNumOnTable()) {
            m_lblCurHand.reset(scl::IStatic::createInstance(kind));
            m_lblCurHandVal.reset(scl::IStatic::createInstance(kind));
            m_lblPrevHand.reset(scl::IHyperLink::createInstance(kind, this));
            m_lblPrevHandVal.reset(scl::IHyperLink::createInstance(kind, this));
        }
        m_lblCurTableId.reset(scl::IStatic::createInstance(kind));
        m_lblPauseInfo.reset(scl::IStatic::createInstance(kind));
        m_lblTableDuration.reset(scl::IStatic::createInstance(kind));
    }

    // The pump learns that the id under which this window registered has
    // gone; a replay reports its own "_p" id, never the live table's, whose
    // held events must still reach it when it opens again.
    ~CTableDialogBaseImpl() override {
        if (cc::CNotificationPump* pump = this->pumpPtr())
            pump->markTableDialogClosed(getDialogId());
        destroyTable();
    }

    virtual std::uint32_t getPlayerEntryIdx() const {
        return m_gameDataHelper ? m_gameDataHelper->m_playerEntryIdx : 0;
    }

    tvl::base::CStringUtf8 getDialogId() const {
        const bool isReplay = m_gameDataHelper && m_gameDataHelper->m_isReplay;
        return makeTableDialogId(isPerEntryTable(tableRecord()), tableRecord().tableId, isReplay,
                                 getPlayerEntryIdx());
    }

    // The helper's copy once it exists, else the record the window was made with.
    const Poker::CTableInfoPermanent& tableRecord() const {
        return m_gameDataHelper ? m_gameDataHelper->tableInfo() : m_tableRecord;
    }

    void InitDialog() override {
        // Widget windows follow the mouse without a button held (seats under
        // the pointer).
        if (scl::IWindow* window = this->dialogWindow())
            if (auto* widget = qobject_cast<QWidget*>(window->qObject()))
                widget->setMouseTracking(true);
        // The window starts with the player's options that the application
        // manager keeps.
        if (const CGameOptionsHolder* master = masterOptions()) {
            setConvertTableFundsToBBOption(master->isConvertTableFundsToBB());
            setConvertTournamentTableFundsToBBOption(master->isConvertTournamentTableFundsToBB());
            setChineseLeavedCardsDisplayOption(master->m_chineseLeavedCardsDisplayOption);
            setDisplayFlagOnAvatar(master->isDisplayFlagOnAvatar());
        }
        try {
            TPokerDialogImpl::InitDialog();
            updateCaption();
            if (scl::CTimersHolder* timers = tableTimers())
                timers->startTimer(kTimerPlayerTexts, 1000, true);
        } catch (const std::exception& error) {
            this->HandleInitError(this->getText(error.what()), true, false);
            return;
        }
        drawStoredGameOnOpen();
    }

    // A live window opened while its table's game runs draws what the model
    // already holds of that game once the window is up, instead of waiting
    // for the game's next state: that may be the player's own move, which
    // nobody sees to make until the action clock runs out.
    void drawStoredGameOnOpen() {
        if (!m_gameDataHelper || m_gameDataHelper->m_isReplay || m_gameDataHelper->m_isPreview)
            return;
        queueDialogCall([this] {
            if (m_gameDataHelper && m_gameDataHelper->newestGameId() != 0 &&
                m_gameDataHelper->drawingState().gameId == 0)
                CheckAnimationNeeded(false);
        });
    }

    void ReinitDialog(bool rescale) override {
        const bool stopped = m_tableScene && m_tableScene->isAnimating();
        if (stopped)
            finishAnimations(true);
        try {
            TPokerDialogImpl::ReinitDialog(rescale);
        } catch (const std::exception& error) {
            this->HandleInitError(this->getText(error.what()), true, true);
            return;
        }
        updateCaption();
        if (stopped) {
            CheckAnimationNeeded(false);
        } else if (m_gameDataHelper && !applyClientSeatRotation(m_gameDataHelper->drawingState(), false)) {
            parseGraphicData(true);
        }
        // The pause message is placed against the unscaled background.
        const bool keep = this->m_keepOriginalSize;
        this->m_keepOriginalSize = true;
        updatePauseInfoVisibility();
        this->m_keepOriginalSize = keep;
    }

    // The window's own controls from the skin, after the dialog's own.
    void LoadSkin() override {
        const bool hadGraphics = m_tableGraphicsData != nullptr;
        TPokerDialogImpl::LoadSkin();
        CResLoader& loader = this->getResLoader();
        const bool replay = m_gameDataHelper && m_gameDataHelper->m_isReplay;
        const auto dropWindow = [](scl::IWindow* window) {
            if (window != nullptr && window->isWindow())
                window->destroy();
        };
        if (m_gameDataHelper && !m_gameDataHelper->m_isPreview) {
            bool underReplay = false;
            tvl::base::CStringUtf8 path = getNodePath("btn-toggle-ui-orientation", &underReplay);
            if (!loader.hasNode(path) || (replay && !underReplay) ||
                (uiOrientation() != kPortrait && !hasPortraitTableNode()))
                dropWindow(scl::WIN(m_btnToggleOrientation.get()));
            else
                loader.loadButton(this, kToggleOrientationButtonId, path, kOrientationButtonFlags,
                                  this->getText("dlg.table.btn-toggle-ui-orientation"), m_btnToggleOrientation.get());
            path = getNodePath("btnleave", &underReplay);
            if (loader.hasNode(path)) {
                loader.loadButton(this, kLeaveButtonId, path, kLeaveButtonFlags, tvl::base::CStringUtf8(),
                                  m_btnLeave.get());
                scl::IWindow* leave = scl::WIN(m_btnLeave.get());
                if (replay && !underReplay)
                    leave->show(false);
                leave->setText(
                    this->getText(underReplay ? "dlg.table.btn-leave-table-replay" : "dlg.table.btn-leave-table"));
            }
        }
        if (common::CPokerConfiguration::instance()->useHandNumOnTable()) {
            // A replay's label without a node of its own is tagged and left alone.
            const auto tag = [replay](scl::IWindow* window, bool underReplay) {
                if (replay && !underReplay && window != nullptr && window->isWindow())
                    window->setCtrlTag("H");
            };
            bool underReplay = false;
            tvl::base::CStringUtf8 path = getNodePath("lblcurhand", &underReplay);
            if (loader.hasNode(path)) {
                loader.loadStatic(this, kCurHandId, path, kStaticFlags, tvl::base::CStringUtf8(), m_lblCurHand.get());
                tag(scl::WIN(m_lblCurHand.get()), underReplay);
            }
            path = getNodePath("lblprevhand", &underReplay);
            if (loader.hasNode(path)) {
                loader.loadHyperLink(this, kPrevHandId, path, kLinkFlags, tvl::base::CStringUtf8(), m_lblPrevHand.get());
                tag(scl::WIN(m_lblPrevHand.get()), underReplay);
            }
            // The value labels are optional in every skin.
            try {
                path = getNodePath("lblcurhandval", &underReplay);
                if (loader.hasNode(path)) {
                    loader.loadStatic(this, kCurHandValueId, path, kStaticFlags, tvl::base::CStringUtf8(),
                                      m_lblCurHandVal.get());
                    tag(scl::WIN(m_lblCurHandVal.get()), underReplay);
                }
            } catch (const std::exception&) {
            }
            try {
                path = getNodePath("lblprevhandval", &underReplay);
                if (loader.hasNode(path)) {
                    loader.loadHyperLink(this, kPrevHandValueId, path, kLinkFlags, tvl::base::CStringUtf8(),
                                         m_lblPrevHandVal.get());
                    tag(scl::WIN(m_lblPrevHandVal.get()), underReplay);
                }
            } catch (const std::exception&) {
            }
            if (m_gameDataHelper && m_gameDataHelper->drawingState().gameId != 0)
                updateHandAndTableIdLabels();
        }
        const tvl::base::CStringUtf8 tableIdPath = getNodePath("lblcurtableid", nullptr);
        if (loader.hasNode(tableIdPath))
            loader.loadStatic(this, kNoControlId, tableIdPath, kStaticFlags, tvl::base::CStringUtf8(),
                              m_lblCurTableId.get());
        else
            dropWindow(scl::WIN(m_lblCurTableId.get()));

        const tvl::base::CStringUtf8 node = this->getFormNodePath();
        if (loader.hasNode(node + "/high_combination"))
            loader.loadStatic(this, kHighCombinationId, node + "/high_combination", kStaticFlags,
                              tvl::base::CStringUtf8(), m_lblHighCombination.get());
        if (isHiLoGameType(tableRecord().GT)) {
            try {
                if (loader.hasNode(node + "/low_combination"))
                    loader.loadStatic(this, kLowCombinationId, node + "/low_combination", kStaticFlags,
                                      tvl::base::CStringUtf8(), m_lblLowCombination.get());
            } catch (const std::exception&) {
                // A broken low-combination node leaves the window without it.
            }
        }
        if (loader.hasNode(node + "/pause-info"))
            loader.loadStatic(this, kNoControlId, node + "/pause-info", kStaticFlags, tvl::base::CStringUtf8(),
                              m_lblPauseInfo.get());
        if (loader.hasNode(node + "/duration-table-info"))
            loader.loadStatic(this, kNoControlId, node + "/duration-table-info", kStaticFlags,
                              tvl::base::CStringUtf8(), m_lblTableDuration.get());
        if (m_gameDataHelper && !m_gameDataHelper->m_isPreview) {
            createFirstBanner(this, kFirstBannerId, node + "/banner_one");
            createSecondBanner(this, kSecondBannerId, node + "/banner_two");
        }
        if (hadGraphics && m_tableGraphicsData) {
            updateAvatars(false);
            placeInfoTip();
        }
        if (m_gameDataHelper)
            m_isFinalTournamentTable = m_gameDataHelper->isFinalTournamentTable();
    }

    // The table graphics and the scene, made anew for the skin: the graphics
    // read from the table's five skins, the form sized to the table image.
    void LoadBackground() override {
        std::unique_ptr<ITableGraphics> fresh(createTableGraphicsData());
        if (!fresh) {
            TPokerDialogImpl::LoadBackground();
            return;
        }
        auto* data = dynamic_cast<CTableGraphicsDataBase*>(fresh.get());
        if (m_tableGraphicsData) {
            auto* old = dynamic_cast<CTableGraphicsDataBase*>(m_tableGraphicsData.get());
            if (data != nullptr && old != nullptr)
                data->copyStateFrom(*old);
            m_tableScene.reset();
        }
        m_tableGraphicsData = std::move(fresh);
        if (m_sounds)
            m_sounds->loadSounds();
        if (data != nullptr) {
            // Stud-like games deal their face-down cards into the row of the
            // shown ones; the skin may still say otherwise.
            const bool studLike = isStudLikeGameType(data->dataHelper().gameType());
            if (studLike)
                data->setStudCardsAtShownPos(true);
            loadGraphicsFromSkins(*data);
            if (studLike)
                data->setDivideHidden(false);
        }
        // The new scene is built in the form before the window takes it.
        std::unique_ptr<ITableScene> scene(createTableScene());
        m_tableScene.reset();
        buildSceneInForm(scene.get());
        setTableScene(scene.release());
    }

    // What the window's scenes read of the window, and where they show.
    CTableSceneHost& sceneHost() { return m_sceneHost; }

    // The table skin of this table is the window's skin.
    CResLoader& getResLoader() const override {
        if (CTableSkinsManager* skin = tableSkins().getSkinsManager(tableRecord().tableId))
            if (skin->m_resLoader.hasDocument())
                return skin->m_resLoader;
        return TPokerDialogImpl::getResLoader();
    }

    // The final table has a background of its own: the image is read again
    // and the tournament's prizes asked for this window.
    void onFinalTableChanged() override {
        CResLoader& loader = this->getResLoader();
        const tvl::base::CStringUtf8 path = getFormBasePath();
        if (auto* data = dynamic_cast<CTableGraphicsDataBase*>(m_tableGraphicsData.get()))
            if (loader.hasNode(path))
                loader.parseImageAttribute(loader.getNode(path), *data);
        if (cc::g_appManager != nullptr && tableRecord().tour != 0)
            cc::g_appManager->requestTournamentPrizeDistribution(tableRecord().tour, this);
    }

    // ... and its text table the window's texts.
    CStringsBundle& getTextTable() const override {
        if (CTableSkinsManager* skin = tableSkins().getSkinsManager(tableRecord().tableId))
            if (skin->m_resLoader.hasDocument())
                return skin->m_textTable;
        return TPokerDialogImpl::getTextTable();
    }

    void playGameSound(std::uint32_t sound) override {
        if (m_sounds)
            m_sounds->playSound(static_cast<std::int32_t>(sound));
    }
    void onSoundSettingsChanged() override {
        if (m_sounds)
            m_sounds->loadCustomSounds();
    }
    cc::CTableSoundProvider* tableSounds() const { return m_sounds.get(); }

    // The hi-lo games show a low combination of their own.
    static bool isHiLoGameType(std::int32_t gameType) {
        switch (gameType) {
        case 67: case 69: case 71: case 80: case 84: case 93:
            return true;
        default:
            return false;
        }
    }

    void EnableControls() override {
        TPokerDialogImpl::EnableControls();
        updateCaption();
    }

    // The table's layout node of the skin for the window's orientation.
    tvl::base::CStringUtf8 getFormNodePath() const override {
        if (!m_gameDataHelper)
            return TPokerDialogImpl::getFormNodePath();
        return m_gameDataHelper->getSkinNodePath(this->getResLoader(), uiOrientation(), nullptr);
    }

    // The background image of the kind of table under the layout node.
    tvl::base::CStringUtf8 getFormBasePath() const override {
        return getFormNodePath() + tvl::base::formatArg(tvl::base::CStringUtf8("/img[name=%1]"), getBackgroundName());
    }

    tvl::base::CStringUtf8 getWindowTitle() const override {
        return tvl::base::formatArg(this->getString("dlg.table.tablegraphics.table-name"),
                                    PokerFormatter::formatTableName(tableRecord(), false));
    }

    // A skin change of this table, or of a table skin kind for every table.
    bool isSkinChangeRelevant(const cdm::CNotification& notification) override {
        if (notification.getKind() != IPokerDialog::nkSkinChanged)
            return false;
        const std::uint32_t objectId = notification.getObjectId();
        if (objectId == tableRecord().tableId)
            return true;
        const std::int32_t skinKind = notification.getIntParam();
        return objectId == 0 && skinKind >= 2 && skinKind <= 6;
    }

    // Lays the form out again in the orientation; false when it already has
    // it or the new layout failed (the error is shown, the window closes).
    bool ApplyDeviceOrientation(std::uint32_t orientation) override {
        if (orientation == kPortrait && !hasPortraitTableNode())
            orientation = kLandscape;
        if (orientation == m_uiOrientation)
            return false;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const std::uint32_t previous = m_uiOrientation;
        m_uiOrientation = orientation;
        try {
            this->reloadLayout();
        } catch (const std::exception& error) {
            m_uiOrientation = previous;
            QGuiApplication::restoreOverrideCursor();
            this->HandleInitError(this->getText(error.what()), true, false);
            return false;
        }
        // The application's device orientation is the one applied.
        if (cc::g_appManager != nullptr)
            cc::g_appManager->setDeviceOrientation(static_cast<std::int32_t>(orientation), true);
        if (m_tableScene)
            m_tableScene->update();
        QGuiApplication::restoreOverrideCursor();
        this->invokeLater(
            [this] {
                if (m_tableScene)
                    m_tableScene->update();
            },
            true);
        return true;
    }

    void formActivated(bool active, bool activeForm) override {
        TPokerDialogImpl::formActivated(active, activeForm);
        if (!active || !m_tableScene)
            return;
        m_tableScene->update();
        this->invokeLater(
            [this] {
                if (m_tableScene)
                    m_tableScene->update();
            },
            true);
    }

    void formClosing(int result) override {
        if (scl::CTimersHolder* timers = tableTimers()) {
            timers->stopTimer(kTimerActionTimeBar);
            timers->stopTimer(kTimerTimeBarTick);
        }
        // The table no longer waits for the player, nor is it the active one.
        reportTableNeedsPlayer(false);
        reportTableClosing();
        finishAnimations(true);
        TPokerDialogImpl::formClosing(result);
    }

    // The scene follows the form's size (less the form's frame); the info
    // tip is placed again; a running animation ends at its final state.
    void formResized(const QSize& oldSize, const QSize& newSize) override {
        TPokerDialogImpl::formResized(oldSize, newSize);
        if (oldSize.width() > 0 && oldSize.height() > 0 && this->getBackgroundWidth() > 0 &&
            this->getBackgroundHeight() > 0 && oldSize != newSize) {
            if (m_tableScene)
                m_tableScene->resizeTo(scl::CSize(newSize.width() - this->getExtraWidth(),
                                                newSize.height() - this->getExtraHeight()));
            placeInfoTip();
        }
        finishAnimations(false);
    }

    // A mouse over a seat makes it the active seat; off the seats the
    // show-cards hint goes.
    void formMouseMove(const QPoint& pos, bool leftHeld, bool rightHeld) override {
        TPokerDialogImpl::formMouseMove(pos, leftHeld, rightHeld);
        if (leftHeld || rightHeld)
            return;
        onMouseOverTable(scl::CPoint(pos.x(), pos.y()));
    }

    // The table image plus the form's frame.
    int getBackgroundWidth() override { return this->getExtraWidth() + tableImageSize().width; }
    int getBackgroundHeight() override { return this->getExtraHeight() + tableImageSize().height; }
    scl::CSize tableImageSize() const override {
        if (!m_tableGraphicsData)
            return scl::CSize();
        if (const auto* data = dynamic_cast<const CTableGraphicsDataBase*>(m_tableGraphicsData.get()))
            return scl::CSize(data->width(), data->height());
        return m_tableGraphicsData->tableImageSize();
    }

    void destroy() override {
        TPokerDialogImpl::destroy();
        destroyTable();
    }

    void onTimerFired(scl::CTimer* timer) override {
        switch (timer->getId()) {
        case kTimerPlayerTexts:
            updatePlayerTexts();
            break;
        case kTimerPauseCountdown:
            onPauseTimer();
            break;
        case kTimerActionLabels:
            onActionLabelsTimer();
            break;
        case kTimerActionTimeBar:
            onTimeBarTimer();
            break;
        case kTimerTimeBarTick:
            onTimeBarTickTimer();
            break;
        case kTimerRebuySeats:
            if (m_tableScene && !m_tableScene->isAnimating())
                m_tableScene->refreshEverySeat();
            break;
        case kTimerOwnWin:
            if (scl::CTimersHolder* timers = tableTimers())
                timers->stopTimer(kTimerOwnWin);
            if (m_gameDataHelper)
                m_gameDataHelper->m_clientWinAmount = 0;
            if (m_tableScene && !m_tableScene->isAnimating())
                m_tableScene->removeClientWinDisplay();
            break;
        default:
            TPokerDialogImpl::onTimerFired(timer);
            break;
        }
    }

    // The table's notifications reach the table base's handlers through the
    // routing table; every notification then goes on to the generic dialog
    // handling, unless a handler destroyed the window.
    void onNotification(const cdm::CNotification* notification) override {
        if (notification == nullptr)
            return;
        scl::IWindow* window = this->dialogWindow();
        // A window whose native window went takes no notification.
        if (window != nullptr && !window->isWindow())
            return;
        QPointer<QObject> guard = window != nullptr ? window->qObject() : nullptr;
        const bool hadWindow = !guard.isNull();
        handleTableNotification(*notification);
        if (hadWindow && guard.isNull())
            return;
        TPokerDialogImpl::onNotification(notification);
    }

protected:
    // The keys the routing compares a notification with.
    CTableRouteKeys tableRouteKeys() const {
        CTableRouteKeys keys;
        keys.tableId = tableRecord().tableId;
        keys.tournamentId = tableRecord().tour;
        if (m_gameDataHelper)
            keys.gameRequester =
                static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&m_gameDataHelper->m_cursor));
        return keys;
    }

    // Whether the notification concerns this window's game: its table, and
    // raised for this window's cursor over the stored game.
    bool isForThisGame(const cdm::CNotification& notification) const {
        const CTableRouteKeys keys = tableRouteKeys();
        return keys.gameRequester != 0 && notification.getObjectId() == keys.tableId &&
               notification.getRequester() == keys.gameRequester;
    }

    void handleTableNotification(const cdm::CNotification& notification) {
        const Poker::CTableInfoPermanent& table = tableRecord();
        switch (findTableRoute(notification, tableRouteKeys())) {
        case ETableRoute::none:
            break;
        case ETableRoute::newGameState:
            updateHandAndTableIdLabels();
            break;
        case ETableRoute::gameWaitStarted:
            updateSeats(true, true);
            break;
        case ETableRoute::avatarChanged:
            onAvatarChanged(static_cast<std::uint64_t>(notification.getIntParam()), !notification.getTag().empty());
            break;
        case ETableRoute::avatarDownloaded:
            onAvatarDownloaded(notification.getObjectId());
            break;
        case ETableRoute::seatAvatarsStored:
            if (m_gameDataHelper) {
                const Poker::CClientGameStateBase& state = m_gameDataHelper->drawingState();
                for (std::uint64_t seat = 0; seat < state.seats.size(); ++seat) {
                    if (state.seats[seat].avatar != notification.getObjectId())
                        continue;
                    beginAvatarScaling();
                    updateSeatAvatar(seat, true);
                    endAvatarScaling();
                }
            }
            break;
        case ETableRoute::avatarOptions:
            updateAvatars(true);
            break;
        case ETableRoute::soundSettings:
            onSoundSettingsChanged();
            break;
        case ETableRoute::tableUpdated:
            onTableUpdated();
            break;
        case ETableRoute::tablesListUpdated:
            if ((table.tour != 0 && notification.getObjectId() == table.tour) ||
                (notification.getObjectId() == 0 && notification.getIntParam() == table.GT))
                onTableUpdated();
            break;
        case ETableRoute::tournamentTables:
            onFinalTableCheck();
            break;
        case ETableRoute::rebuyAwaited:
            onRebuyWaitCheck();
            break;
        }
    }

    // The table became (or stopped being) the final table of its
    // tournament: the scene draws the table images anew.
    void onFinalTableCheck() {
        if (!m_gameDataHelper)
            return;
        const bool finalTable = m_gameDataHelper->isFinalTournamentTable();
        if (finalTable == m_isFinalTournamentTable)
            return;
        m_isFinalTournamentTable = finalTable;
        onFinalTableChanged();
        if (m_tableScene)
            m_tableScene->redrawTableImages();
    }

    // While a seated player is awaited to decide on a rebuy the seats are
    // refreshed every 500 ms, so that their countdowns stay current.
    void onRebuyWaitCheck() {
        scl::CTimersHolder* timers = tableTimers();
        if (timers == nullptr)
            return;
        if (isAnySeatAwaitingRebuy())
            timers->startTimer(kTimerRebuySeats, 500, true);
        else
            timers->stopTimer(kTimerRebuySeats);
    }

    bool isAnySeatAwaitingRebuy() const {
        cdm::CClientDataModel* model = this->dataModelPtr();
        if (model == nullptr || !m_gameDataHelper)
            return false;
        const Poker::CTableInfoPermanent& table = tableRecord();
        const cdm::CAwaitingRebuyInfo awaited = model->tournaments().getAwaitingRebuy(table.tour, table.tableId);
        if (awaited.players.empty())
            return false;
        for (const Poker::CClientSeat& seat : m_gameDataHelper->drawingState().seats) {
            if (seat.playerId == 0)
                continue;
            for (const auto& player : awaited.players)
                for (std::uint32_t entry : player.second)
                    if (entry == seat.playerEntryIdx)
                        return true;
        }
        return false;
    }

    // The helper takes the table's newest record; the caption and the
    // drawing follow.
    void onTableUpdated() {
        cdm::CClientDataModel* model = this->dataModelPtr();
        if (model == nullptr || !m_gameDataHelper)
            return;
        const std::uint32_t tableId = tableRecord().tableId;
        const Poker::CTableInfoPermanent stored = model->tables().getTableInfoPermanent(tableId);
        if (stored.tableId == tableId) {
            Poker::CTableInfo record;
            static_cast<Poker::CTableInfoPermanent&>(record) = stored;
            record.tableId = tableId;
            m_gameDataHelper->updateTableInfo(record);
        }
        updateCaption();
        if (!(m_tableScene && m_tableScene->isAnimating()))
            parseGraphicData(true);
    }

    // A Chinese-poker table reads the Chinese-poker table skins where the
    // client installed them.
    CClientTableSkinsManager& tableSkins() const {
        const Poker::CTableInfoPermanent& table = tableRecord();
        if (isChineseGameType(static_cast<std::uint32_t>(table.GT))) {
            CClientTableSkinsManager& chinese = CClientTableSkinsManager::chineseInstance();
            CTableSkinsManager* skin = chinese.getSkinsManager(table.tableId);
            if (skin != nullptr && skin->m_resLoader.hasDocument())
                return chinese;
        }
        return CClientTableSkinsManager::instance();
    }

    void loadGraphicsFromSkins(CTableGraphicsDataBase& data) {
        const std::uint32_t tableId = tableRecord().tableId;
        CSkinsManagerBase* table = tableSkins().getSkinsManager(tableId);
        CSkinsManagerBase* background = CClientTableBackgroundSkinsManager::instance().getSkinsManager(tableId);
        CSkinsManagerBase* felt = CClientFeltSkinsManager::instance().getSkinsManager(tableId);
        CSkinsManagerBase* cards = CClientCardsSkinsManager::instance().getSkinsManager(tableId);
        CSkinsManagerBase* cardBack = CClientCardBackSkinsManager::instance().getSkinsManager(tableId);
        if (table == nullptr || background == nullptr || felt == nullptr || cards == nullptr || cardBack == nullptr)
            return;
        scl::CResizeInfo rule;
        const tvl::base::CStringUtf8 node = this->getFormNodePath();
        loadTableGraphics(this, *table, *background, *felt, *cards, *cardBack, data, node,
                          static_cast<std::uint32_t>(tableRecord().seats), getBackgroundName(), rule);
        if (scl::IStatic* backgroundStatic = this->backgroundStatic())
            scl::CTRL(backgroundStatic)->setResizeInfo(rule);
        const bool resizable = rule.m_widthMode != scl::CResizeInfo::rmFixed || rule.m_heightMode != scl::CResizeInfo::rmFixed;
        if (resizable) {
            // Without the attribute the player may resize the window.
            const tvl::base::CStringUtf8 manual = this->getResLoader().getAttribute(node, "manual-resize");
            this->m_manualResize = manual.empty() || manual == "true";
        } else {
            this->m_manualResize = false;
        }
        data.setDisplayBetAmounts(isDisplayBetAmounts());
        data.refreshItems();
        if (auto* poker = dynamic_cast<CTableGraphicsData*>(&data))
            poker->setChineseLeavedCardsDisplayOption(m_chineseLeavedCardsDisplayOption);
        data.setHandSortMode(m_chinesePocketCardsSortOrder);
        this->scl::CFormBackground::m_originalSize = scl::CSize(data.width(), data.height());
        this->resizeToBackground();
    }

    void destroyTable() {
        m_tableScene.reset();
        m_tableGraphicsData.reset();
    }

    Poker::CTableInfoPermanent m_tableRecord;
    // Outlives every scene: the destructor deletes the scene first.
    CTableSceneHost m_sceneHost{*this};
    bool m_isFinalTournamentTable = false;
    std::unique_ptr<cc::CTableSoundProvider> m_sounds;
};

}  // namespace gui
}  // namespace Poker
