// The step run of a table window: the stored game walked event by event,
// each event animated, heard and copied into the table graphics.

#include "cdm/ClientDataModel.h"
#include "common/config/PokerConfiguration.h"
#include "common/game/Seat.h"
#include "common/game/TextUtils.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "gui/table/ITableDialogBase.h"
#include "scl/ui/istatic.h"
#include "scl/ui/scltimer.h"
#include "tvl/Logging/Logger.h"

namespace Poker {
namespace gui {

namespace {

using Event = Poker::CAnimationEvent;

constexpr std::int32_t kNotPaused = 'N';

// The event's own seat and value, then the merged pairs.
template <class Fn>
void forEachSeatValue(const Event& event, Fn fn) {
    fn(event.seatIdx, static_cast<std::int64_t>(event.funds));
    for (std::size_t i = 0; i + 1 < event.mergedValues.size(); i += 2)
        fn(static_cast<std::uint64_t>(event.mergedValues[i]), event.mergedValues[i + 1]);
}

}  // namespace

void ITableDialogBase::CheckAnimationNeeded(bool honourPause) {
    if (!m_gameDataHelper)
        return;
    if (m_tableScene && m_tableScene->isAnimating())
        return;
    CGameDataHelperBase& helper = *m_gameDataHelper;
    const CGameDataHelperBase::StatePtr before = helper.m_drawingState;
    const std::int32_t pauseBefore = before->tablePauseType;
    bool animated = false;
    bool waitForScene = false;
    bool applied = false;

    // Moves the cursor to the table's newest game; false when it is there.
    auto followNewestGame = [&helper]() {
        const std::uint32_t newest = helper.newestGameId();
        if (newest == helper.m_cursor.gameId)
            return false;
        helper.resetCursor(newest);
        return true;
    };

    for (;;) {
        if (!helper.moveToNextStep()) {
            if (followNewestGame())
                continue;
            parseGraphicData(true);
            waitForScene = true;  // nothing left: redrawn, no scene update of its own
            break;
        }
        const Event event = helper.m_step.m_event;
        // A replay does not stop on the empty table between two hands.
        if (helper.m_isReplay && event.type != CGameDataHelperBase::kStepPastNewest && before->tableState != 0 &&
            helper.stepStateAfter() != nullptr && helper.stepStateAfter()->tableState == 0)
            continue;
        onPreviewUpdated();
        helper.applyStepActionState();
        applied = true;
        parseGraphicData(false);

        const Poker::CClientGameStateBase& drawing = helper.drawingState();
        bool finishHand = event.type == CGameDataHelperBase::kStepPastNewest;
        if (helper.m_isReplay && drawing.tableState == 3 && !helper.isCursorAtHandEnd())
            finishHand = true;
        if (finishHand) {
            helper.applyStepAfterState();
            parseGraphicData(false);
            if (continueAfterAnimation() && helper.newestGameId() != helper.m_cursor.gameId) {
                parseGraphicData(false);
                followNewestGame();
                continue;
            }
            break;
        }
        if (event.type == CGameDataHelperBase::kStepOntoSnapshot && isPlaybackStopped() &&
            (drawing.tablePauseType != kNotPaused || !honourPause || pauseBefore != kNotPaused)) {
            helper.applyStepAfterState();
            parseGraphicData(false);
            break;
        }
        const bool animate = !honourPause || drawing.tablePauseType == kNotPaused || pauseBefore == kNotPaused ||
                             (drawing.tableState == 3 && helper.isCursorAtHandEnd());
        if (animate) {
            if (!handleAnimationEvent(drawing, event))
                prepareAnimation(event);
            animated = true;
            if (m_tableScene && m_tableScene->isAnimating()) {
                waitForScene = true;
                break;
            }
        }
        helper.applyStepAfterState();
        onPlayerFundsEvent(helper.drawingState(), event);
        parseGraphicData(false);
    }

    if (!waitForScene && m_tableScene)
        m_tableScene->updateScene(m_gameDataHelper && m_gameDataHelper->m_isReplay);
    const bool gameStarted = before->gameId == 0 && m_gameDataHelper && m_gameDataHelper->drawingState().gameId != 0;
    if (applied)
        onGameStateApplied();
    onDrawingGameStateChanged(gameStarted);
    if (animated && m_gameDataHelper) {
        if (scl::CTimersHolder* timers = tableTimers())
            timers->stopTimer(kTimerPauseCountdown);
        m_gameDataHelper->m_pauseStart = 0;
        updatePauseInfoVisibility();
    }
}

void ITableDialogBase::updatePauseInfoVisibility() {
    if (!m_gameDataHelper)
        return;
    const CGameDataHelperBase& helper = *m_gameDataHelper;
    if (helper.m_isReplay) {
        setPauseInfo(tvl::base::CStringUtf8(), false);
        return;
    }
    const Poker::CClientGameStateBase& state = helper.drawingState();
    const std::int32_t pause = state.tablePauseType;
    const bool perEntry = isPerEntryTable(helper.tableInfo());
    if (pause != 'x' && pause != kNotPaused && !(pause == 'B' && helper.isRebuyTournamentWithoutAddon()) &&
        (!perEntry || (pause != 'K' && pause != 'F'))) {
        updatePauseInfo(state);
        return;
    }
    // A club player left without chips learns why the table waits.
    const bool seated = state.clientIdx < state.seats.size();
    if (helper.tableInfo().club != 0 && !helper.isClientTableOwner() && !helper.isClubManagerOrOwner(true) && seated &&
        (state.seats[state.clientIdx].status & 0x80u) == 0 && state.seats[state.clientIdx].stack <= 0) {
        updatePauseInfo(state);
        return;
    }
    setPauseInfo(tvl::base::CStringUtf8(), false);
}

void ITableDialogBase::onSceneAnimationStateChanged(ITableScene* scene, std::int32_t state) {
    if (scene == nullptr || scene != m_tableScene.get() || !m_gameDataHelper)
        return;
    if (state == 1)
        updateAvatars(true);
    else if (state == 0) {
        m_gameDataHelper->applyStepAfterState();
        // The animated step's outcome is in place now.
        const Poker::CAnimationEvent event = m_gameDataHelper->m_step.m_event;
        onPlayerFundsEvent(m_gameDataHelper->drawingState(), event);
    }
    parseGraphicData(true);
    CheckAnimationNeeded(false);
    if (IPokerDialog* dialog = tablePokerDialog())
        dialog->EnableControls();
}

bool ITableDialogBase::handleAnimationEvent(const Poker::CClientGameStateBase& state, const Poker::CAnimationEvent& event) {
    switch (event.type) {
    case Event::AT_CHANGE_BET:
    case Event::AT_CHANGE_ANTE:
    case Event::AT_PLAYER_SHOW_CARDS:
        return true;
    case Event::AT_HIGHLIGHT_SEAT:
    case Event::AT_MARK_SEAT:
        if (m_tableGraphicsData) {
            forEachSeatValue(event, [&](std::uint64_t seat, std::int64_t value) {
                if (seat >= m_tableGraphicsData->seatCount())
                    return;
                const std::uint64_t drawn = m_tableGraphicsData->mapSeatIndex(seat);
                if (event.type == Event::AT_HIGHLIGHT_SEAT)
                    m_tableGraphicsData->setSeatHighlighted(drawn, value != 0);
                else
                    m_tableGraphicsData->setSeatMarked(drawn, value != 0);
            });
        }
        return true;
    case Event::AT_PLAYER_WIN:
        if (m_tableGraphicsData && event.seatIdx < m_tableGraphicsData->seatCount())
            m_tableGraphicsData->setSeatWinner(m_tableGraphicsData->mapSeatIndex(event.seatIdx));
        if (m_gameDataHelper && event.seatIdx != kNoSeat && event.seatIdx == state.clientIdx) {
            m_gameDataHelper->m_clientWinAmount = event.funds;
            if (scl::CTimersHolder* timers = tableTimers())
                timers->startTimer(kTimerOwnWin, 4000, true);
            if (isSound())
                playGameSound(kSoundCongratulation);
        }
        return false;
    default:
        return false;
    }
}

void ITableDialogBase::prepareAnimation(const Poker::CAnimationEvent& event) {
    if (!m_gameDataHelper || !m_tableGraphicsData)
        return;
    if (m_gameDataHelper->drawingState().seats.size() != m_tableGraphicsData->seatCount()) {
        TVL_LOG_ERROR(tableBaseLogger(), "prepareAnimation: number of seats mismatch, skip!");
        return;
    }
    const std::uint32_t sound = getAnimationKind(event);
    if (sound != 0 && isSound())
        playGameSound(sound);
    if (isEventAnimated(event) && m_tableScene)
        m_tableScene->animateEvent(event);
}

std::uint32_t ITableDialogBase::getAnimationKind(const Poker::CAnimationEvent& event) {
    if (event.type == Event::AT_PLAYER_ACTION) {
        if (m_gameDataHelper && m_gameDataHelper->stepStateAction() != nullptr)
            onPlayerActionEvent(*m_gameDataHelper->stepStateAction(), event);
        return 0;
    }
    if (!isEventAnimated(event))
        return 0;
    switch (event.type) {
    case Event::AT_CARD_TO_PLAYER:
    case Event::AT_CARD_TO_TABLE:
    case Event::AT_CHANGE_DEALER:
        return kSoundMoveCard;
    case Event::AT_CARD_TO_WIDOW:
        markWidowCards(event);
        return kSoundMoveCard;
    case Event::AT_BETS_TO_POT:
    case Event::AT_POT_TO_RAKE:
    case Event::AT_SINGLE_BET_TO_POT:
    case Event::AT_BET_TO_WINNER:
    case Event::AT_BET_TO_RAKE:
    case Event::AT_ANTE_TO_POT:
        return kSoundMoveMoney;
    case Event::AT_CHANGE_ACTIVE:
        return kSoundChangeActive;
    case Event::AT_POT_TO_PLAYER:
        return kSoundPotToPlayer;
    default:
        return 0;
    }
}

bool ITableDialogBase::isEventAnimated(const Poker::CAnimationEvent& event) const {
    if (isAnimation())
        return true;
    if (!common::CPokerConfiguration::instance()->useTablePartialAnimationsWhileAnimationDisabled())
        return false;
    switch (event.type) {
    case Event::AT_POT_TO_PLAYER:
    case Event::AT_PLAYER_WIN:
    case Event::AT_POT_TO_CASH:
    case Event::AT_POT_TO_WINNING_BET:
    case Event::AT_WINNING_BET_TO_CASH:
        return true;
    default:
        return false;
    }
}

void ITableDialogBase::playGameSound(std::uint32_t) {}

bool ITableDialogBase::parseGraphicData(bool updateScene) {
    if (!m_gameDataHelper || !m_tableGraphicsData)
        return false;
    CGameDataHelperBase& helper = *m_gameDataHelper;
    const Poker::CClientGameStateBase& state = helper.drawingState();
    ITableGraphics& graphics = *m_tableGraphicsData;
    if (state.seats.size() != graphics.seatCount()) {
        TVL_LOG_ERROR(tableBaseLogger(), "parseGraphicData: number of seats mismatch, skip!");
        return false;
    }
    graphics.refreshFromState(state);
    graphics.setPotText(helper.formatTableFunds(potToShow(), helper.tableInfo(), helper.getCurrentBigBlind(), true));

    // The avatars' backlights, unless the table hides the other players' avatars.
    const bool backlights = (helper.tableInfo().tableFlags & kOtherAvatarsOffFlag) == 0;
    const CGameOptionsHolder* options = masterOptions();
    for (std::uint64_t seat = 0; seat < state.seats.size(); ++seat) {
        const Poker::CClientSeat& record = state.seats[seat];
        const bool own = helper.isClientSeat(seat);
        graphics.setSeatLabel(seat, seatLabel(state, seat));
        if (backlights) {
            std::uint32_t colour = 0;
            const bool lit = !own && record.isOccupied() && options != nullptr &&
                             options->getPlayerAvatarBacklight(record.playerId, colour);
            graphics.setSeatBacklight(seat, lit, lit ? colour : 0);
        }
        formatPlayerStack(seat, record, own);
        updateSeatPlayTime(seat, record);
        updatePlayerStatus(seat);
        constexpr std::uint32_t kDisconnected = 0x100u | Poker::SEAT_I;
        if ((record.status & Poker::SEAT_AWAY) != 0 || (record.status & kDisconnected) == kDisconnected)
            graphics.setSeatBalloon(seat, 0, tvl::base::CStringUtf8());
    }
    updateCombinationLabels();
    if (updateScene && m_tableScene)
        m_tableScene->updateScene(m_gameDataHelper && m_gameDataHelper->m_isReplay);
    return true;
}

std::int64_t ITableDialogBase::potToShow() const {
    const CGameDataHelperBase& helper = *m_gameDataHelper;
    const Poker::CClientGameStateBase* after = helper.stepStateAfter();
    if (after == nullptr)
        after = &helper.drawingState();
    std::int64_t bets = 0;
    if (after->tableState != 2 && after->tableState != 0) {
        // At cash tables of the blind games the antes still before the seats
        // belong to the pot as well.
        const bool antes = helper.tableInfo().tour == 0 &&
                           isStackInBlindsGameType(static_cast<std::int32_t>(helper.gameParams().m_gameType));
        for (const Poker::CClientSeat& seat : after->seats)
            bets += seat.bet + (antes ? seat.ante : 0);
    }
    return bets + after->desk.m_pot;
}

void ITableDialogBase::updateCombinationLabels() {
    if (!m_gameDataHelper)
        return;
    tvl::base::CStringUtf8 high;
    tvl::base::CStringUtf8 low;
    m_gameDataHelper->getCombinationTexts(high, low);
    ITableLabel* highLabel = tableLabel(kHighCombinationLabel);
    ITableLabel* lowLabel = tableLabel(kLowCombinationLabel);
    // Without a static of its own the low text joins the high one.
    if (highLabel != nullptr && !low.empty() && lowLabel == nullptr) {
        if (high.empty()) {
            high = low;
        } else {
            std::string h = high.c_str();
            std::string l = low.c_str();
            const bool multiLine = h.find('\n') != std::string::npos || l.find('\n') != std::string::npos;
            if (multiLine) {
                for (char& c : h)
                    c = c == '\n' ? ' ' : c;
                for (char& c : l)
                    c = c == '\n' ? ' ' : c;
            }
            const tvl::base::CStringUtf8 key("dlg.table.tablegraphics.high-low-combination");
            const tvl::base::CStringUtf8 format =
                hasTableText(key) ? tableText(key)
                                  : tvl::base::CStringUtf8(multiLine ? "%1 / %2\n" : "%1 / %2");
            high = tvl::base::formatArg(format, tvl::base::CStringUtf8(h.c_str()), tvl::base::CStringUtf8(l.c_str()));
        }
    }
    const bool noWidowCards = !m_tableGraphicsData || m_tableGraphicsData->widowCardsCount() == 0;
    const auto apply = [noWidowCards](ITableLabel* label, const tvl::base::CStringUtf8& text) {
        if (label == nullptr)
            return;
        const bool visible = !text.empty() && noWidowCards;
        if (label->text() != text || (visible && !label->isVisible())) {
            label->setText(text);
            label->setVisible(visible);
        } else if (!noWidowCards) {
            label->setVisible(false);
        }
    };
    apply(highLabel, high);
    apply(lowLabel, low);
}

void ITableDialogBase::markWidowCards(const Poker::CAnimationEvent& event) {
    if (!m_gameDataHelper || !m_tableGraphicsData)
        return;
    const Poker::CClientGameStateBase* before = m_gameDataHelper->stepStateBefore();
    if (before == nullptr || before->clientIdx == kNoSeat || before->clientIdx >= before->seats.size())
        return;
    const Poker::CCardsSet& cards = before->seats[before->clientIdx].cards;
    forEachSeatValue(event, [&](std::uint64_t seat, std::int64_t value) {
        if (seat != before->clientIdx || value < 0 || static_cast<std::uint64_t>(value) >= cards.count())
            return;
        m_tableGraphicsData->addWidowCard(cards.at(static_cast<std::size_t>(value)));
    });
}

bool ITableDialogBase::isPlayActionPending() const {
    if (!m_gameDataHelper || m_gameDataHelper->m_dataModel == nullptr)
        return false;
    // Message type of the play-action request.
    constexpr std::int32_t kPlayActionRequest = 307;
    return m_gameDataHelper->m_dataModel->isTableEntryRequestPending(
        kPlayActionRequest, m_gameDataHelper->tableInfo().tableId, m_gameDataHelper->m_playerEntryIdx);
}

void ITableDialogBase::onTimeBarTimer() {
    if (!m_gameDataHelper)
        return;
    CGameDataHelperBase& helper = *m_gameDataHelper;
    helper.updateActionTimeLeft();
    const Poker::CClientGameStateBase& state = helper.drawingState();
    const bool seatActive = state.activeIdx < state.seats.size();
    if (helper.m_actionTimeLeftMs <= 0) {
        // The acting seat goes on with its time bank: a new turn.
        if (seatActive && state.secTimeBank != 0 && (state.seats[state.activeIdx].status & Poker::SEAT_U) != 0) {
            const bool sameState = helper.stepStateAfter() == &helper.drawingState();
            helper.mutableDrawingState()->applyTimeBank();
            if (helper.stepStateAfter() != nullptr && !sameState)
                helper.mutableStepStateAfter()->applyTimeBank();
            else if (sameState)
                helper.m_step.m_stateAfter = helper.m_drawingState;
            onDrawingGameStateChanged(false);
            return;
        }
        if (scl::CTimersHolder* timers = tableTimers()) {
            timers->stopTimer(kTimerActionTimeBar);
            timers->stopTimer(kTimerTimeBarTick);
        }
        if (m_tableGraphicsData)
            m_tableGraphicsData->setTimeBarVisible(false);
        helper.m_actionTimeLeftMs = 0;
        helper.m_actionTimeTotalMs = 0;
        helper.restartActionTimer();
        onActionTimeExpired();
    }
    if (!m_tableScene || m_tableScene->isAnimating())
        return;
    if (helper.m_actionTimeLeftMs > 0 && m_tableGraphicsData)
        m_tableGraphicsData->setTimeBarVisible(!m_tableGraphicsData->isTimeBarVisible());
    m_tableScene->update();
}

bool ITableDialogBase::showPauseInfo(const Poker::CClientGameStateBase&, tvl::base::CStringUtf8&) {
    return true;
}

tvl::base::CStringUtf8 ITableDialogBase::tableText(const tvl::base::CStringUtf8& key) const {
    IPokerDialog* dialog = tablePokerDialog();
    return dialog != nullptr ? dialog->getText(key) : key;
}

bool ITableDialogBase::hasTableText(const tvl::base::CStringUtf8& key) const {
    IPokerDialog* dialog = tablePokerDialog();
    return dialog != nullptr && dialog->hasText(key);
}

void ITableDialogBase::setPauseInfo(const tvl::base::CStringUtf8& text, bool shown) {
    if (!m_lblPauseInfo)
        return;
    scl::IWindow* label = scl::WIN(m_lblPauseInfo.get());
    if (label == nullptr || !label->isWindow())
        return;
    label->setText(text);
    label->show(shown);
}

tvl::base::CStringUtf8 ITableDialogBase::getPausedMessage(std::int32_t pauseType, std::int32_t seconds) const {
    const char* key = "info-message.table.paused.breaking";
    const bool tournament = m_gameDataHelper && m_gameDataHelper->isTournamentTable();
    if (!tournament) {
        if (pauseType == 'W' && hasTableText("info-message.table.paused.run-it-twice-break"))
            key = "info-message.table.paused.run-it-twice-break";
    } else if (pauseType == 'S') {
        key = "info-message.table.paused.tournament.sitting";
    } else if (pauseType == 'X') {
        key = "info-message.table.paused.addon";
    } else if (pauseType == 'Y') {
        key = "info-message.table.paused.synchronized";
    } else {
        cdm::CClientDataModel* model = m_gameDataHelper->m_dataModel;
        const bool sitting =
            model != nullptr && model->tournaments().getTournamentInfo(m_gameDataHelper->tableInfo().tour).state == 'S';
        key = sitting ? "info-message.table.paused.tournament.sitting" : "info-message.table.paused.tournament";
    }
    return tvl::base::formatArg(tableText(key), Poker::formatDuration(seconds));
}

void ITableDialogBase::updatePauseInfo(const Poker::CClientGameStateBase& state) {
    tvl::base::CStringUtf8 text;
    bool show = showPauseInfo(state, text);
    if (text.empty()) {
        const char* key = nullptr;
        switch (state.tablePauseType) {
        case 'B':
            key = hasTableText("info-message.table.paused.pre-addon-break") ? "info-message.table.paused.pre-addon-break"
                                                                             : "info-message.table.paused.pre-tournament-break";
            break;
        case 'D': key = "info-message.table.paused.tournament-destroy-break"; break;
        case 'H': key = "info-message.table.paused.tournament-sync-hand-break"; break;
        case 'I': key = "info-message.table.paused.insurance-offer"; break;
        case 'M': key = "info-message.table.paused.pre-union-stage-break"; break;
        case 'O': key = "info-message.table.paused.shootout-break"; break;
        case 'P': key = "info-message.table.paused.pre-tournament-break"; break;
        case 'R': key = "info-message.table.paused.pre-synchronized-break"; break;
        case 'U': key = "info-message.table.paused.pre-rapid-final-stage-break"; break;
        case 'r':
            show = hasTableText("info-message.table.paused.rabbit-hunting-break");
            if (show)
                key = "info-message.table.paused.rabbit-hunting-break";
            break;
        default:
            if (state.pausedSec < 0) {
                key = "info-message.table.paused.admin";
            } else {
                if (state.pausedSec > 0 && m_gameDataHelper) {
                    m_gameDataHelper->startPause();
                    if (scl::CTimersHolder* timers = tableTimers())
                        timers->startTimer(kTimerPauseCountdown, 1000, true);
                }
                text = getPausedMessage(state.tablePauseType, state.pausedSec);
            }
            break;
        }
        if (key != nullptr)
            text = tableText(key);
    }
    setPauseInfo(text, show);
}

void ITableDialogBase::onPauseTimer() {
    if (!m_gameDataHelper)
        return;
    const std::int32_t left = m_gameDataHelper->getPauseSecondsLeft();
    if (left > 0) {
        setPauseInfo(getPausedMessage(m_gameDataHelper->drawingState().tablePauseType, left), true);
        return;
    }
    if (scl::CTimersHolder* timers = tableTimers())
        timers->stopTimer(kTimerPauseCountdown);
    m_gameDataHelper->clearPause();
}

void ITableDialogBase::onTimeBarTickTimer() {
    if (!m_gameDataHelper)
        return;
    m_gameDataHelper->updateActionTimeLeft();
    if (m_tableScene && !m_tableScene->isAnimating())
        m_tableScene->update();
}

}  // namespace gui
}  // namespace Poker
