#include "gui/table/ITableDialogBase.h"

#include <QGuiApplication>
#include <QScreen>

#include "cdm/ClientDataModel.h"
#include "cdm/Notification.h"
#include "clientcore/app/CoreAppManager.h"
#include "clientcore/app/LocalData.h"
#include "gui/guipokerdialogsholder.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/iform.h"
#include "scl/ui/iinfotip.h"
#include "scl/ui/istatic.h"
#include "scl/ui/iwindow.h"
#include "scl/ui/scltimer.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace gui {

tvl::base::logging::CLogger& tableBaseLogger() {
    static tvl::base::logging::CLogger logger("Client.ITableBase");
    return logger;
}

namespace {

// A static or link of the window as the table logic sees it.
class CWindowLabel : public ITableLabel {
public:
    CWindowLabel(scl::IWindow* window, scl::IHyperLink* link) : m_window(window), m_link(link) {}
    void aim(scl::IWindow* window, scl::IHyperLink* link) {
        m_window = window;
        m_link = link;
    }
    tvl::base::CStringUtf8 text() const override { return m_window->getText(); }
    void setText(const tvl::base::CStringUtf8& text) override {
        if (m_link != nullptr)
            m_link->setLink(text, m_link->getUrl());
        else
            m_window->setText(text);
    }
    bool isVisible() const override { return !m_window->isHidden(); }
    void setVisible(bool visible) override { m_window->show(visible); }
    bool hasControlTag() const override { return !m_window->getCtrlTag().empty(); }

private:
    scl::IWindow* m_window;
    scl::IHyperLink* m_link;
};

template <class T>
scl::IWindow* liveWindow(const std::unique_ptr<T>& control) {
    if (!control)
        return nullptr;
    scl::IWindow* window = scl::WIN(control.get());
    return window != nullptr && window->isWindow() ? window : nullptr;
}

}  // namespace

ITableDialogBase::ITableDialogBase() = default;

ITableDialogBase::~ITableDialogBase() = default;

tvl::base::CStringUtf8 ITableDialogBase::makeTableDialogId(bool perEntry, std::uint32_t tableId, bool withP,
                                                           std::uint32_t playerEntryIdx) {
    tvl::base::CStringUtf8 id = tvl::base::CStringUtf8::fromUInt32(tableId);
    if (withP)
        id += "_p";
    id += "_e";
    if (perEntry) {
        id += "_";
        id += tvl::base::CStringUtf8::fromUInt32(playerEntryIdx);
    }
    return id;
}

CGameDataHelperBase* ITableDialogBase::createGameDataHelper(const Poker::CTableInfo& table,
                                                            std::uint32_t playerEntryIdx, bool isReplay) {
    IPokerDialog* dialog = tablePokerDialog();
    return new CGameDataHelperBase(table, playerEntryIdx, dialog != nullptr ? dialog->dataModelPtr() : nullptr,
                                   isReplay, false);
}

void ITableDialogBase::initTable(const Poker::CTableInfo& table, std::uint32_t playerEntryIdx, bool isReplay) {
    m_gameDataHelper.reset(createGameDataHelper(table, playerEntryIdx, isReplay));
    if (isPhoneLayout() && hasXPhoneTableNode())
        m_gameDataHelper->m_isXPhoneLayout = true;

    // A replay opens in the orientation of the live table's window.
    if (isReplay) {
        const tvl::base::CStringUtf8 liveId = makeTableDialogId(
            isPerEntryTable(table), table.tableId, false, m_gameDataHelper->m_playerEntryIdx);
        if (const ITableDialogBase* live = findRegisteredTableDialog(liveId)) {
            m_uiOrientation = live->uiOrientation();
            return;
        }
    }
    std::uint32_t orientation = defaultOrientation();
    if (orientation == kPortrait && !hasPortraitTableNode())
        orientation = kLandscape;
    m_uiOrientation = orientation == kPortrait ? kPortrait : kLandscape;
}

void ITableDialogBase::updateAvatars(bool scale) {
    if (!m_gameDataHelper)
        return;
    if (scale)
        beginAvatarScaling();
    const Poker::CClientGameStateBase& state = m_gameDataHelper->drawingState();
    for (std::uint64_t seat = 0; seat < state.seats.size(); ++seat)
        if (state.seats[seat].isOccupied())
            updateSeatAvatar(seat, false);
    if (scale)
        endAvatarScaling();
}

std::uint32_t ITableDialogBase::seatAvatarId(const Poker::CClientSeat& record, bool ownSeat) const {
    if (areAvatarsHidden() || !m_gameDataHelper)
        return 0;
    if (!ownSeat && (m_gameDataHelper->tableInfo().tableFlags & kOtherAvatarsOffFlag) != 0)
        return 0;
    const CGameOptionsHolder* options = masterOptions();
    if (options != nullptr && options->isPlayerAvatarHidden(record.playerId))
        return 0;
    return record.avatar;
}

void ITableDialogBase::updateSeatAvatar(std::uint64_t seat, bool redraw) {
    if (!m_gameDataHelper || !m_tableGraphicsData)
        return;
    const Poker::CClientGameStateBase& state = m_gameDataHelper->drawingState();
    if (seat >= state.seats.size() || seat >= m_tableGraphicsData->seatCount())
        return;
    const Poker::CClientSeat& record = state.seats[seat];
    if (!record.isOccupied()) {
        m_tableGraphicsData->clearSeatAvatar(seat);
    } else {
        const bool own = m_gameDataHelper->isClientSeat(seat);
        cdm::CClientDataModel* model = m_gameDataHelper->m_dataModel;
        const tvl::base::CStringUtf8& name =
            model != nullptr ? model->chooseDisplayName(record.nick, record.displayName) : record.nick;
        m_tableGraphicsData->setSeatAvatar(seat, own, seatAvatarId(record, own), name, isDisplayFlagOnAvatar(),
                                           record.countryId);
    }
    if (redraw && m_tableScene)
        m_tableScene->redrawAvatars(true);
}

void ITableDialogBase::onAvatarChanged(std::uint64_t seat, bool flag) {
    if (!m_gameDataHelper)
        return;
    const Poker::CClientGameStateBase& state = m_gameDataHelper->drawingState();
    if (seat >= state.seats.size())
        return;
    beginAvatarScaling();
    updateSeatAvatar(seat, true);
    endAvatarScaling();
    const Poker::CClientSeat& record = state.seats[seat];
    cdm::CClientDataModel* model = m_gameDataHelper->m_dataModel;
    if (m_gameDataHelper->m_isReplay || model == nullptr || !record.isOccupied())
        return;
    // Only an avatar the table shows is worth telling about.
    const bool own = m_gameDataHelper->isClientSeat(seat);
    const std::uint32_t avatarId =
        own || (m_gameDataHelper->tableInfo().tableFlags & kOtherAvatarsOffFlag) == 0 ? record.avatar : 0;
    if (avatarId == 0)
        return;
    constexpr std::uint32_t kAvatarChangedNotice = 57;
    auto notice = std::make_unique<cdm::CNotification>(kAvatarChangedNotice, avatarId);
    notice->setIntParam(flag ? 1 : 0);
    model->notificationQueue().push(std::move(notice));
}

void ITableDialogBase::onAvatarDownloaded(std::uint32_t avatarId) {
    if (!m_gameDataHelper)
        return;
    const Poker::CClientGameStateBase& state = m_gameDataHelper->drawingState();
    beginAvatarScaling();
    for (std::uint64_t seat = 0; seat < state.seats.size(); ++seat) {
        if (!state.seats[seat].isOccupied() || state.seats[seat].avatar != avatarId)
            continue;
        updateSeatAvatar(seat, true);
    }
    endAvatarScaling();
}

bool ITableDialogBase::areAvatarsHidden() const {
    return cc::CSettings().getBool(tvl::base::CStringUtf8("HideAvatars"), false);
}



void ITableDialogBase::reportTableNeedsPlayer(bool needsPlayer) {
    if (cc::g_appManager != nullptr && m_gameDataHelper)
        cc::g_appManager->setActiveTable(m_gameDataHelper->tableInfo().tableId, needsPlayer);
}

void ITableDialogBase::reportActionTimeStopped() {
    if (cc::g_appManager != nullptr && m_gameDataHelper)
        cc::g_appManager->setTableWaitingCount(m_gameDataHelper->tableInfo().tableId, 0);
}

void ITableDialogBase::reportTableClosing() {
    if (cc::g_appManager == nullptr || !m_gameDataHelper)
        return;
    const std::uint32_t tableId = m_gameDataHelper->tableInfo().tableId;
    cc::g_appManager->setTableWaitingCount(tableId, 0);
    cc::g_appManager->setActiveTable(tableId, false);
}

void ITableDialogBase::onDrawingGameStateChanged(bool gameStarted) {
    if (!m_gameDataHelper || !m_tableGraphicsData)
        return;
    if (gameStarted)
        updateHandAndTableIdLabels();
    if (m_gameDataHelper->drawingState().seats.size() != m_tableGraphicsData->seatCount()) {
        recreateHelperForSeatCount();
        return;
    }
    const Poker::CClientGameStateBase& state = m_gameDataHelper->drawingState();
    reportTableNeedsPlayer(isFormActive() && m_gameDataHelper->isClientInHand(true));
    applyClientSeatRotation(state, true);
    const bool timeBarChanged = restartActionTime(state);
    const bool animating = m_tableScene && m_tableScene->isAnimating();
    updateChineseCards(state, animating);
    if (timeBarChanged && m_tableScene && !animating) {
        m_tableScene->redrawSeatTimeBars(true);
        m_tableScene->refreshEverySeat();
        m_tableScene->redrawCommonTimeBar();
    }

    // The acting seat's last action goes, unless the client's own answer to
    // its turn is still on its way.
    const std::uint64_t active = state.activeIdx;
    if (active >= state.seats.size())
        return;
    bool changed = false;
    if (!(m_gameDataHelper->isClientSeat(active) && isPlayActionPending())) {
        if (resetSeatAction(state, active, true))
            changed = true;
    }
    if (state.tableState == 1 && state.secPerMove != 0 && m_tableGraphicsData->seatBalloonAction(active) != 0) {
        m_tableGraphicsData->setSeatBalloon(active, 0, tvl::base::CStringUtf8());
        changed = true;
    }
    if (changed && m_tableScene && !m_tableScene->isAnimating())
        m_tableScene->redrawSeats(false);
}

void ITableDialogBase::updateChineseCards(const Poker::CClientGameStateBase& state, bool animating) {
    const auto gameType = static_cast<std::int32_t>(m_gameDataHelper->gameParams().m_gameType);
    const bool openFace = gameType == 70 || gameType == 73 || gameType == 76 || gameType == 77 || gameType == 85;
    if (!(openFace || gameType == 78) || !m_tableScene)
        return;
    ITableGraphics& graphics = *m_tableGraphicsData;
    ITableScene* scene = animating ? nullptr : m_tableScene.get();
    if (m_gameDataHelper->isClientInHand(true) && state.tableState == 1) {
        if (graphics.updateChineseRows() && scene != nullptr)
            scene->redrawPlayersCards();
    } else if (graphics.hasChineseRowCards()) {
        graphics.clearChineseRowCards();
        if (scene != nullptr)
            scene->redrawPlayersCards();
    }
    if (!openFace)
        return;
    if (graphics.refreshDiscardedCards(state.tableState != 0 ? state.gameId : 0) && scene != nullptr)
        scene->redrawDiscardedCards();
    if (state.tableState == 0 && scene != nullptr)
        scene->redrawSeatDiscardedCardImages();
}

bool ITableDialogBase::restartActionTime(const Poker::CClientGameStateBase& state) {
    CGameDataHelperBase& helper = *m_gameDataHelper;
    scl::CTimersHolder* timers = tableTimers();
    if (timers != nullptr) {
        timers->stopTimer(kTimerActionTimeBar);
        timers->stopTimer(kTimerTimeBarTick);
    }
    reportActionTimeStopped();
    std::int32_t timeMs = 0;
    if (state.tableState == 1 || state.tableState == 2) {
        const std::int64_t remains = static_cast<std::int64_t>(state.secRemains) * 1000;
        const std::int64_t turn = helper.getTurnTimeMs();
        timeMs = static_cast<std::int32_t>(remains < turn ? remains : turn);
        if (timeMs < 1)
            timeMs = 0;
    }
    helper.m_actionTimeLeftMs = timeMs;
    helper.m_actionTimeTotalMs = timeMs;
    if (timeMs > 0)
        helper.restartActionTimer();

    const bool wasVisible = m_tableGraphicsData->isTimeBarVisible();
    // The acting seat's time is the running turn.
    const bool running = state.activeIdx < state.seats.size() && helper.m_actionTimeLeftMs > 0;
    m_tableGraphicsData->setTimeBarVisible(running);
    if (running && timers != nullptr) {
        timers->startTimer(kTimerActionTimeBar, 500, true);
        timers->startTimer(kTimerTimeBarTick, 50, true);
    }
    return wasVisible != running;
}

void ITableDialogBase::recreateHelperForSeatCount() {
    const Poker::CClientGameStateBase& state = m_gameDataHelper->drawingState();
    TVL_LOG_ERROR(tableBaseLogger(), "onDrawingGameStateChanged: number of seats mismatch, re-create dialog!");
    cdm::CClientDataModel* model = m_gameDataHelper->m_dataModel;
    if (model == nullptr)
        return;
    const Poker::CTableInfo record = model->tables().getTableInfo(state.tableId);
    if (record.tableId != state.tableId)
        return;
    const std::uint32_t entry = m_gameDataHelper->m_playerEntryIdx;
    const bool isReplay = m_gameDataHelper->m_isReplay;
    // The old helper goes before the new one takes its place.
    m_gameDataHelper.reset();
    m_gameDataHelper.reset(createGameDataHelper(record, entry, isReplay));
    queueDialogCall([this] { reinitDialog(); });
}

void ITableDialogBase::buttonClicked(scl::IButton* button) {
    // The back ends' buttons are windows as well; their control id decides.
    if (const auto* window = dynamic_cast<const scl::IWindow*>(button))
        controlClicked(window->getCtrlId());
}

void ITableDialogBase::controlClicked(int controlId) {
    switch (controlId) {
    case kLeaveButtonId:
        closeTableDialog(0);
        break;
    case kToggleOrientationButtonId: {
        const std::uint32_t next = m_uiOrientation == kPortrait ? kLandscape : kPortrait;
        queueDialogCall([this, next] { ApplyDeviceOrientation(next); });
        break;
    }
    default:
        break;
    }
}

bool ITableDialogBase::isAnimation() const {
    return CGameOptionsHolder::isAnimation() && !isFormMinimized();
}

bool ITableDialogBase::isSound() const {
    return CGameOptionsHolder::isSound() && isFormActive();
}

void ITableDialogBase::setDisplayBetAmounts(bool on) {
    CGameOptionsHolder::setDisplayBetAmounts(on);
    if (!m_tableGraphicsData)
        return;
    m_tableGraphicsData->setDisplayBetAmounts(CGameOptionsHolder::isDisplayBetAmounts());
    if (m_tableScene && m_tableScene->isAnimating())
        return;
    m_tableGraphicsData->refreshItems();
    if (m_tableScene)
        m_tableScene->update();
}

void ITableDialogBase::setConvertTableFundsToBBOption(bool on) {
    if (CGameOptionsHolder::isConvertTableFundsToBB() == on)
        return;
    CGameOptionsHolder::setConvertTableFundsToBBOption(on);
    if (tablePokerDialog() != nullptr && m_tableScene && m_gameDataHelper && !m_gameDataHelper->isTournamentTable())
        queueDialogCall([this] { reinitDialog(); });
}

void ITableDialogBase::setConvertTournamentTableFundsToBBOption(bool on) {
    if (CGameOptionsHolder::isConvertTournamentTableFundsToBB() == on)
        return;
    CGameOptionsHolder::setConvertTournamentTableFundsToBBOption(on);
    if (tablePokerDialog() != nullptr && m_tableScene && m_gameDataHelper && m_gameDataHelper->isTournamentTable())
        queueDialogCall([this] { reinitDialog(); });
}

bool ITableDialogBase::isClientSeated() const {
    return m_gameDataHelper && m_gameDataHelper->drawingState().clientIdx != kNoSeat;
}

bool ITableDialogBase::applyClientSeatRotation(const Poker::CClientGameStateBase& state, bool animate) {
    if (!m_tableGraphicsData)
        return false;
    const std::int32_t position = m_tableGraphicsData->clientSeatPosition();
    if (position < 0)
        return false;
    const bool animatedTurn = animate && m_tableGraphicsData->allowsAnimatedTurn();
    std::uint32_t rotation = 0;
    const bool seated = state.clientIdx != kNoSeat && state.clientIdx < state.seats.size();
    // A seat still reserved for the client keeps the table unturned while
    // the turn is animated.
    const bool reserved = seated && (state.seats[state.clientIdx].status & 0x80u) != 0;
    if (seated && !(animatedTurn && reserved)) {
        const std::int64_t seats = static_cast<std::int64_t>(state.seats.size());
        const std::int64_t turn = (static_cast<std::int64_t>(position) - static_cast<std::int64_t>(state.clientIdx)) % seats;
        rotation = static_cast<std::uint32_t>(turn < 0 ? turn + seats : turn);
    }
    if (rotation == m_tableGraphicsData->seatRotation())
        return false;
    if (animatedTurn && m_tableScene) {
        m_tableScene->turnSeats(rotation);
        return true;
    }
    m_tableGraphicsData->setSeatRotation(rotation);
    updateAvatars(true);
    parseGraphicData(true);
    return true;
}

bool ITableDialogBase::setSeatsRotation(std::uint32_t rotation, bool animate) {
    if (!m_tableGraphicsData || m_tableGraphicsData->clientSeatPosition() >= 0)
        return false;
    if (animate && m_tableGraphicsData->allowsAnimatedTurn() && m_tableScene)
        return m_tableScene->turnSeats(rotation);
    if (rotation == m_tableGraphicsData->seatRotation())
        return false;
    if (m_tableScene && m_tableScene->isAnimating()) {
        finishAnimations(true);
        m_tableGraphicsData->setSeatRotation(rotation);
        updateAvatars(true);
        CheckAnimationNeeded(false);
        return true;
    }
    m_tableGraphicsData->setSeatRotation(rotation);
    updateAvatars(true);
    parseGraphicData(true);
    return true;
}

void ITableDialogBase::finishAnimations(bool applyState) {
    const bool wasAnimating = m_tableScene && m_tableScene->isAnimating();
    if (wasAnimating)
        m_tableScene->stopAnimation();
    bool labelsShown = false;
    if (applyState) {
        if (scl::CTimersHolder* timers = tableTimers())
            timers->stopTimer(kTimerActionLabels);
        labelsShown = m_actionLabelsShown;
        m_actionLabelsShown = false;
    }
    if (m_gameDataHelper)
        m_gameDataHelper->applyStepAfterState();
    if (!(wasAnimating || labelsShown))
        return;
    if (m_tableScene && m_tableGraphicsData) {
        parseGraphicData(true);
        onDrawingGameStateChanged(false);
    }
}

ITableLabel* ITableDialogBase::tableLabel(ETableLabel which) const {
    scl::IWindow* window = nullptr;
    scl::IHyperLink* link = nullptr;
    switch (which) {
    case kHighCombinationLabel: window = liveWindow(m_lblHighCombination); break;
    case kLowCombinationLabel: window = liveWindow(m_lblLowCombination); break;
    case kCurrentHandLabel: window = liveWindow(m_lblCurHand); break;
    case kCurrentHandValueLabel: window = liveWindow(m_lblCurHandVal); break;
    case kPreviousHandLabel:
        window = liveWindow(m_lblPrevHand);
        link = m_lblPrevHand.get();
        break;
    case kPreviousHandValueLabel:
        window = liveWindow(m_lblPrevHandVal);
        link = m_lblPrevHandVal.get();
        break;
    case kTableIdLabel: window = liveWindow(m_lblCurTableId); break;
    }
    if (window == nullptr)
        return nullptr;
    // One view per label, aimed at the control's current window; a view
    // handed out stays valid while the window lives.
    const auto index = static_cast<std::size_t>(which);
    if (m_labelViews.size() <= index)
        m_labelViews.resize(index + 1);
    if (!m_labelViews[index])
        m_labelViews[index].reset(new CWindowLabel(window, link));
    else
        static_cast<CWindowLabel*>(m_labelViews[index].get())->aim(window, link);
    return m_labelViews[index].get();
}

tvl::base::CStringUtf8 ITableDialogBase::getNodePath(const tvl::base::CStringUtf8& node, bool* foundUnderReplay) const {
    const bool slash = !node.empty() && node.c_str()[0] == '/';
    const tvl::base::CStringUtf8 tail = slash ? node : tvl::base::CStringUtf8("/") + node;
    if (foundUnderReplay != nullptr)
        *foundUnderReplay = false;
    if (m_gameDataHelper && m_gameDataHelper->m_isReplay) {
        const tvl::base::CStringUtf8 replayPath = formNodeName() + "/replay" + tail;
        if (hasSkinNode(replayPath)) {
            if (foundUnderReplay != nullptr)
                *foundUnderReplay = true;
            return replayPath;
        }
    }
    return formNodeName() + tail;
}

bool ITableDialogBase::hasSkinNode(const tvl::base::CStringUtf8& path) const {
    IPokerDialog* dialog = tablePokerDialog();
    return dialog != nullptr && dialog->getResLoader().hasNode(path);
}

tvl::base::CStringUtf8 ITableDialogBase::formNodeName() const {
    IPokerDialog* dialog = tablePokerDialog();
    return dialog != nullptr ? dialog->getFormNodeName() : tvl::base::CStringUtf8();
}

void ITableDialogBase::showInfoTip(const tvl::base::CStringUtf8& text) {
    if (liveWindow(m_infoTip) != nullptr)
        hideInfoTip();
    IPokerDialog* dialog = tablePokerDialog();
    scl::IWindow* parent = dialog != nullptr ? dialog->dialogWindow() : nullptr;
    if (parent == nullptr || !parent->isWindow())
        return;
    if (!m_infoTip)
        m_infoTip.reset(scl::IInfoTip::createInstance(parent->windowingSubsystem()));
    scl::CFont font;
    if (scl::IWindow* pause = liveWindow(m_lblPauseInfo))
        font = pause->getFont();
    m_infoTip->applySkin(parent, scl::CPosition(), text, font, 0, kInfoTipId);
    placeInfoTip();
}

void ITableDialogBase::hideInfoTip() {
    if (scl::IWindow* tip = liveWindow(m_infoTip))
        tip->destroy();
}

scl::CSize ITableDialogBase::tableImageSize() const {
    return m_tableGraphicsData ? m_tableGraphicsData->tableImageSize() : scl::CSize();
}

void ITableDialogBase::placeInfoTip() {
    scl::IWindow* tip = liveWindow(m_infoTip);
    IPokerDialog* dialog = tablePokerDialog();
    scl::IForm* form = dialog != nullptr ? dialog->dialogForm() : nullptr;
    if (tip == nullptr || form == nullptr || !m_tableGraphicsData)
        return;
    scl::IWindow& window = scl::WIN(*form);
    const scl::CSize size = m_infoTip->getTipSize();
    const scl::CPosition frame = window.getPosition();
    const scl::CSize design = tableImageSize();
    const std::int32_t left = (design.width - size.width) / 2;
    const std::int32_t top = m_tableGraphicsData->referencePoint().y + design.height / 2;
    // Scaled like the form's other controls: from the table image to the
    // window's size less the form's frame.
    const std::int32_t areaWidth = frame.width - form->getExtraWidth();
    const std::int32_t areaHeight = frame.height - form->getExtraHeight();
    const auto scale = [](std::int32_t value, std::int32_t to, std::int32_t from) {
        return from > 0 ? static_cast<std::int32_t>(static_cast<std::int64_t>(value) * to / from) : value;
    };
    tip->setPosition(scl::CPosition(scale(left, areaWidth, design.width), scale(top, areaHeight, design.height),
                                    scale(size.width, areaWidth, design.width),
                                    scale(size.height, areaHeight, design.height)));
}

std::uint64_t ITableDialogBase::seatIndexAtPoint(const scl::CPoint& point) const {
    if (!m_gameDataHelper || !m_tableGraphicsData)
        return kNoSeat;
    const scl::CPoint at = m_tableScene ? m_tableScene->toScenePoint(point) : point;
    const Poker::CClientGameStateBase& state = m_gameDataHelper->drawingState();
    const bool seated = isClientSeated();
    for (std::uint64_t drawn = 0; drawn < m_tableGraphicsData->seatCount(); ++drawn) {
        const std::uint64_t seat = m_tableGraphicsData->unmapSeatIndex(drawn);
        if (seat >= state.seats.size())
            continue;
        if (m_tableGraphicsData->seatContains(drawn, at, state.seats[seat].isOccupied(),
                                              m_gameDataHelper->isClientSeat(seat), seated))
            return drawn;
    }
    return kNoSeat;
}

bool ITableDialogBase::isPointInTableArea(const scl::CPoint& point) const {
    if (!m_tableGraphicsData)
        return false;
    return m_tableGraphicsData->tableAreaContains(m_tableScene ? m_tableScene->toScenePoint(point) : point);
}

void ITableDialogBase::onMouseOverTable(const scl::CPoint& point) {
    if (!m_gameDataHelper)
        return;
    const std::uint64_t drawn = seatIndexAtPoint(point);
    if (drawn != kNoSeat) {
        onActiveSeatChanged(m_tableGraphicsData->unmapSeatIndex(drawn), point);
        return;
    }
    if (!m_gameDataHelper->m_showCardsFlagA)
        return;
    m_gameDataHelper->m_showCardsFlagA = false;
    if (m_tableScene && !m_tableScene->isAnimating())
        m_tableScene->update();
}

IPokerDialog* ITableDialogBase::tablePokerDialog() const {
    return dynamic_cast<IPokerDialog*>(const_cast<ITableDialogBase*>(this));
}

void ITableDialogBase::queueDialogCall(const std::function<void()>& call) {
    if (IPokerDialog* dialog = tablePokerDialog())
        dialog->invokeLater(call, true);
}

void ITableDialogBase::reinitDialog() {
    if (IPokerDialog* dialog = tablePokerDialog())
        dialog->safeReinitDialog();
}

void ITableDialogBase::closeTableDialog(int result) {
    if (IPokerDialog* dialog = tablePokerDialog())
        dialog->closeDialog(result);
}

scl::CTimersHolder* ITableDialogBase::tableTimers() const {
    IPokerDialog* dialog = tablePokerDialog();
    return dialog != nullptr ? dialog->dialogWindow() : nullptr;
}

ITableDialogBase* ITableDialogBase::findRegisteredTableDialog(const tvl::base::CStringUtf8& id) const {
    IPokerDialog* dialog = tablePokerDialog();
    CPokerDialogsHolder* registry = dialog != nullptr ? dialog->owner() : nullptr;
    if (registry == nullptr)
        return nullptr;
    return dynamic_cast<ITableDialogBase*>(registry->getPokerDialog(id, false));
}

std::uint32_t ITableDialogBase::defaultOrientation() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return kLandscape;
    const QRect area = screen->availableGeometry();
    return area.height() > area.width() ? kPortrait : kLandscape;
}

bool ITableDialogBase::hasPortraitTableNode() const {
    return false;
}

bool ITableDialogBase::isFormMinimized() const {
    IPokerDialog* dialog = tablePokerDialog();
    scl::IForm* form = dialog != nullptr ? dialog->dialogForm() : nullptr;
    return form != nullptr && form->isMinimized();
}

bool ITableDialogBase::isFormActive() const {
    IPokerDialog* dialog = tablePokerDialog();
    scl::IForm* form = dialog != nullptr ? dialog->dialogForm() : nullptr;
    return form != nullptr && form->isActiveForm(false);
}

bool ITableDialogBase::ApplyDeviceOrientation(std::uint32_t orientation) {
    if (orientation == kPortrait && !hasPortraitTableNode())
        orientation = kLandscape;
    if (orientation == m_uiOrientation)
        return false;
    m_uiOrientation = orientation;
    reinitDialog();
    return true;
}

bool ITableDialogBase::DeviceOrientationDidChange(std::uint32_t orientation) {
    if (!isFormActive() || isLockTableOrientation())
        return false;
    return ApplyDeviceOrientation(orientation);
}

}  // namespace gui
}  // namespace Poker
