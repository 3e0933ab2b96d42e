// Texts and skin nodes of the seats and the table's background.

#include <cmath>

#include "cdm/ClientDataModel.h"
#include "common/config/GameTypeLists.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/ValueTextConverter.h"
#include "common/datetime/DateTime.h"
#include "common/game/ClientGameState.h"
#include "common/game/Money.h"
#include "common/game/Seat.h"
#include "common/game/TextUtils.h"
#include "gui/guipokerdialogsholder.h"
#include "gui/table/ITableDialogBase.h"
#include "gui/ui/dialogs/ipokerdialog.h"
#include "scl/ui/scltimer.h"

namespace Poker {
namespace gui {

namespace {

using tvl::base::CStringUtf8;

// Player action numbers the seat labels tell apart.
enum EPlayerAction : std::uint32_t {
    kActionNone = 0,
    kActionFold = 1,
    kActionCheck = 2,
    kActionAnte = 4,
    kActionBringIn = 5,
    kActionSmallBlind = 6,
    kActionBigBlind = 7,
    kActionWaitBigBlind = 14,
    kActionFoldShow = 17,
    kActionReady = 21,
    kActionNotReady = 23,
    kActionStraddle = 25,
    kActionDeclineStraddle = 26,
    kActionRummyDiscard = 31,
};

// Both disconnection bits of a seat.
constexpr std::uint32_t kDisconnected = 0x100u | Poker::SEAT_I;
// A seat that has a ready state, and whether it is ready.
constexpr std::uint32_t kHasReadyState = 0x2000000u;
constexpr std::uint32_t kReady = 0x4000000u;
// The sound of a player action is its number plus this.
constexpr std::uint32_t kActionSoundBase = 13;

const common::CPokerConfiguration& config() { return *common::CPokerConfiguration::instance(); }

bool isDisconnected(const Poker::CClientSeat& seat) { return (seat.status & kDisconnected) == kDisconnected; }
bool isAway(const Poker::CClientSeat& seat) { return (seat.status & Poker::SEAT_AWAY) != 0; }

// Actions a balloon shows.
bool isBalloonAction(std::uint32_t action) {
    switch (action) {
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 20: case 24: case 25: case 26: case 28:
        return true;
    default:
        return false;
    }
}

// An action that leaves no label, no timer and no sound.
bool isSilentAction(std::uint32_t action) {
    return action == kActionRummyDiscard || (action == kActionDeclineStraddle && config().useSilentDeclineStraddle());
}

bool isChinese(std::int32_t gameType) { return common::isChineseGameType(gameType); }

}  // namespace

// --- seat labels and action texts --------------------------------------------------------

CStringUtf8 ITableDialogBase::seatLabel(const Poker::CClientGameStateBase& state, std::uint64_t seat) const {
    if (!m_gameDataHelper || seat >= state.seats.size())
        return CStringUtf8();
    const Poker::CClientSeat& record = state.seats[seat];
    if (!record.isOccupied())
        return CStringUtf8();
    const std::uint32_t last =
        seat < m_gameDataHelper->m_seatValues.size() ? static_cast<std::uint32_t>(m_gameDataHelper->m_seatValues[seat]) : 0;
    bool covered = config().hideNickTextWhileActionBalloon() && last != kActionNone && !isSilentAction(last);
    if (m_gameDataHelper->isClientSeat(seat) && !config().displayOwnPerformedActions())
        covered = false;
    if (covered)
        return CStringUtf8();
    cdm::CClientDataModel* model = m_gameDataHelper->m_dataModel;
    std::string name = (model != nullptr ? model->chooseDisplayName(record.nick, record.displayName) : record.nick).c_str();
    for (char& c : name)
        if (c == '\n')
            c = ' ';
    return CStringUtf8(name.c_str());
}

void ITableDialogBase::restoreSeatName(std::uint64_t seat) {
    if (!config().hideNickTextWhileActionBalloon() || !m_gameDataHelper || !m_tableGraphicsData)
        return;
    const Poker::CClientGameStateBase& state = m_gameDataHelper->drawingState();
    if (seat >= state.seats.size())
        return;
    std::string name;
    if (state.seats[seat].isOccupied()) {
        cdm::CClientDataModel* model = m_gameDataHelper->m_dataModel;
        const Poker::CClientSeat& record = state.seats[seat];
        name = (model != nullptr ? model->chooseDisplayName(record.nick, record.displayName) : record.nick).c_str();
        for (char& c : name)
            if (c == '\n')
                c = ' ';
    }
    m_tableGraphicsData->setSeatLabel(seat, CStringUtf8(name.c_str()));
}

CStringUtf8 ITableDialogBase::getPlayerActionText(std::uint32_t action) const {
    if (action == kActionNone)
        return CStringUtf8();
    return Poker::g_playerActionConverter.findByValue(static_cast<std::int32_t>(action)).text;
}

void ITableDialogBase::setSeatActionText(std::uint64_t seat, std::uint32_t action) {
    if (!m_gameDataHelper || !m_tableGraphicsData)
        return;
    const Poker::CClientGameStateBase& state = m_gameDataHelper->drawingState();
    std::vector<std::uint64_t>& values = m_gameDataHelper->m_seatValues;
    if (seat >= state.seats.size() || seat >= values.size())
        return;
    const std::uint32_t last = static_cast<std::uint32_t>(values[seat]);
    // A fold stays until the hand ends, a straddle until the round ends.
    if (config().displayFoldActonUntilEndOfHand() && last == kActionFold && action != kActionFold &&
        action != kActionFoldShow)
        return;
    if (config().displayStraddleActonUntilEndOfRound() && action == kActionNone && last == kActionStraddle)
        return;
    const Poker::CClientSeat& record = state.seats[seat];
    CStringUtf8 text = getPlayerActionText(action);
    if (!config().useSittingOutText() && text.empty()) {
        if ((record.status & Poker::SEAT_I) != 0)
            text = tableText(m_gameDataHelper->isTournamentTable() ? "dlg.table.tablegraphics.player.disconnected-text"
                                                                   : "dlg.table.tablegraphics.player.sitting-out-text");
        else if (isAway(record))
            text = tableText("dlg.table.tablegraphics.player.sitting-out-text");
    }
    m_tableGraphicsData->setSeatAction(seat, action, text);
    const bool allInCheck = action == kActionCheck && (record.status & Poker::SEAT_DEALT) != 0 &&
                            record.stack < getNoFundsThreshold();
    if (!text.empty() && !isAway(record) && !allInCheck && !isDisconnected(record) && isBalloonAction(action))
        m_tableGraphicsData->setSeatBalloon(seat, action, text);
}

bool ITableDialogBase::isAllInActionSilenced() const {
    cdm::CClientDataModel* model = m_gameDataHelper ? m_gameDataHelper->m_dataModel : nullptr;
    return model != nullptr && model->miniConfig().getBool(Poker::EMiniOption::AutoplayForAllinPlayers);
}

bool ITableDialogBase::isLastBettorActionSilenced() const {
    cdm::CClientDataModel* model = m_gameDataHelper ? m_gameDataHelper->m_dataModel : nullptr;
    return model != nullptr && model->miniConfig().getBool(Poker::EMiniOption::AutoplayForLastNotAllinPlayer);
}

void ITableDialogBase::onPlayerActionEvent(const Poker::CClientGameStateBase& state, const Poker::CAnimationEvent& event) {
    if (event.seatIdx == kNoSeat || !m_gameDataHelper)
        return;
    if (config().useSilentAllInPlayerActions() && event.seatIdx < state.seats.size()) {
        const std::int64_t threshold = getNoFundsThreshold();
        const auto allIn = [threshold](const Poker::CClientSeat& seat) {
            return (seat.status & Poker::SEAT_DEALT) != 0 && seat.stack < threshold;
        };
        if (allIn(state.seats[event.seatIdx])) {
            if (isAllInActionSilenced())
                return;
        } else {
            std::size_t bettors = 0;
            for (const Poker::CClientSeat& seat : state.seats)
                if ((seat.status & Poker::SEAT_DEALT) != 0 && !allIn(seat))
                    ++bettors;
            if (bettors < 2 && isLastBettorActionSilenced())
                return;
        }
    }
    std::vector<std::uint64_t>& values = m_gameDataHelper->m_seatValues;
    const auto record = [&](std::uint64_t seat, std::uint32_t action) {
        if (seat >= values.size() || seat >= state.seats.size())
            return;
        values[seat] = action;
        if (isSilentAction(action))
            return;
        if (m_gameDataHelper->isClientSeat(seat) && !config().displayOwnPerformedActions())
            return;
        setSeatActionText(seat, action);
        if (config().hideNickTextWhileActionBalloon() && action != kActionNone && m_tableGraphicsData)
            m_tableGraphicsData->setSeatLabel(seat, CStringUtf8());
    };
    const auto mainAction = static_cast<std::uint32_t>(event.action);
    record(event.seatIdx, mainAction);
    // Further seats come in groups of four: action, seat, two more values.
    for (std::size_t i = 0; i + 1 < event.mergedValues.size(); i += 4)
        record(static_cast<std::uint64_t>(event.mergedValues[i + 1]), static_cast<std::uint32_t>(event.mergedValues[i]));
    if (isSilentAction(mainAction))
        return;
    if (scl::CTimersHolder* timers = tableTimers())
        timers->startTimer(kTimerActionLabels, 500, true);
    m_actionLabelsShown = true;
    if (isSound())
        playGameSound(mainAction + kActionSoundBase);
}

void ITableDialogBase::onActionLabelsTimer() {
    if (!m_gameDataHelper)
        return;
    std::vector<std::uint64_t>& values = m_gameDataHelper->m_seatValues;
    const std::uint64_t limit = config().timeToShowLastPlayerAction();
    const bool animating = m_tableScene && m_tableScene->isAnimating();
    bool younger = false;
    for (std::uint64_t seat = 0; seat < values.size(); ++seat) {
        const auto action = static_cast<std::uint32_t>(values[seat]);
        if (action == kActionNone)
            continue;
        const std::uint64_t shown = (values[seat] >> 32) + 500;
        values[seat] = (shown << 32) | action;
        if (shown < limit) {
            younger = true;
            continue;
        }
        const bool kept = ((action == kActionFold || action == kActionFoldShow) && config().displayFoldActonUntilEndOfHand()) ||
                          (action == kActionStraddle && config().displayStraddleActonUntilEndOfRound());
        if (kept)
            continue;
        values[seat] = kActionNone;
        setSeatActionText(seat, kActionNone);
        if (config().hideNickTextWhileActionBalloon()) {
            restoreSeatName(seat);
            if (m_tableScene && !animating)
                m_tableScene->redrawSeat(seat, true);
        }
    }
    if (values.empty() || !younger) {
        if (scl::CTimersHolder* timers = tableTimers())
            timers->stopTimer(kTimerActionLabels);
        m_actionLabelsShown = false;
    }
    if (m_tableScene && !animating)
        m_tableScene->redrawSeats(false);
}

bool ITableDialogBase::resetSeatAction(const Poker::CClientGameStateBase& state, std::uint64_t seat, bool force) {
    if (!m_gameDataHelper)
        return false;
    std::vector<std::uint64_t>& values = m_gameDataHelper->m_seatValues;
    if (seat >= values.size())
        return false;
    const auto last = static_cast<std::uint32_t>(values[seat]);
    if (last == kActionNone || !isAnimation())
        return false;
    if (!force && state.tableState != 0) {
        switch (last) {
        case kActionFold: case kActionAnte: case kActionBringIn: case kActionSmallBlind: case kActionBigBlind:
        case kActionWaitBigBlind: case kActionFoldShow: case kActionStraddle:
            return false;
        default:
            break;
        }
    }
    values[seat] = kActionNone;
    setSeatActionText(seat, kActionNone);
    restoreSeatName(seat);
    if (m_tableScene && !m_tableScene->isAnimating())
        m_tableScene->redrawSeat(seat, true);
    return true;
}

void ITableDialogBase::updateSeats(bool force, bool clearBalloons) {
    if (!m_gameDataHelper)
        return;
    Poker::CClientGameStateBase stored;
    const bool live = !m_gameDataHelper->m_isReplay;
    const Poker::CClientGameStateBase& state =
        live && m_gameDataHelper->getCurrentGameState(stored) ? stored : m_gameDataHelper->drawingState();
    if (!force && state.tableState > 1)
        return;
    bool changed = false;
    for (std::uint64_t seat = 0; seat < state.seats.size(); ++seat) {
        changed = resetSeatAction(state, seat, force) || changed;
        if (clearBalloons && m_tableGraphicsData && seat < m_tableGraphicsData->seatCount() &&
            m_tableGraphicsData->seatBalloonAction(seat) != kActionNone) {
            m_tableGraphicsData->setSeatBalloon(seat, kActionNone, CStringUtf8());
            changed = true;
        }
    }
    if (changed && m_tableScene && !m_tableScene->isAnimating())
        m_tableScene->redrawSeats(false);
}

// --- seat status and stacks ------------------------------------------------------------

void ITableDialogBase::updatePlayerStatus(std::uint64_t seat) {
    if (!m_gameDataHelper || !m_tableGraphicsData)
        return;
    const Poker::CClientGameStateBase& state = m_gameDataHelper->drawingState();
    std::vector<std::uint64_t>& values = m_gameDataHelper->m_seatValues;
    if (seat >= state.seats.size() || seat >= values.size())
        return;
    const Poker::CClientSeat& record = state.seats[seat];
    const bool sittingOutText = config().useSittingOutText();
    const bool hasLabel = static_cast<std::uint32_t>(values[seat]) != kActionNone;
    const bool tournament = m_gameDataHelper->isTournamentTable();
    const CStringUtf8 awayKey(tournament ? "dlg.table.tablegraphics.player.disconnected-text"
                                         : "dlg.table.tablegraphics.player.sitting-out-text");

    // A seat in play: its status text goes; a shown label stays while the
    // labels run unless the seat is to act, else it is cleared.
    const auto inPlay = [&]() {
        if (sittingOutText)
            m_tableGraphicsData->setSeatStatusText(seat, CStringUtf8());
        if (m_actionLabelsShown && hasLabel && seat != state.activeIdx)
            return;
        values[seat] = kActionNone;
        setSeatActionText(seat, kActionNone);
        restoreSeatName(seat);
    };
    // A seat away or disconnected: its label tells why.
    const auto absent = [&](const CStringUtf8& statusKey) {
        if (!sittingOutText) {
            if (m_actionLabelsShown && hasLabel)
                return;
            setSeatActionText(seat, kActionNone);
            return;
        }
        m_tableGraphicsData->setSeatAction(seat, kActionNone, CStringUtf8());
        restoreSeatName(seat);
        m_tableGraphicsData->setSeatStatusText(seat, tableText(statusKey));
    };

    if (m_gameDataHelper->isClientSeat(seat) && !config().displayOwnPerformedActions() && !isAway(record) &&
        !isDisconnected(record)) {
        inPlay();
        return;
    }
    if ((record.status & Poker::SEAT_I) != 0) {
        absent(awayKey);
        return;
    }
    if (!isAway(record)) {
        if ((record.status & kHasReadyState) == 0) {
            inPlay();
            return;
        }
        const bool ready = (record.status & kReady) != 0;
        const CStringUtf8 text = tableText(ready ? "dlg.table.tablegraphics.player.ready-to-play"
                                                 : "dlg.table.tablegraphics.player.not-ready-to-play");
        if (sittingOutText) {
            m_tableGraphicsData->setSeatStatusText(seat, text);
        } else {
            m_tableGraphicsData->setSeatAction(seat, ready ? kActionReady : kActionNotReady, text);
            if (config().hideNickTextWhileActionBalloon())
                m_tableGraphicsData->setSeatLabel(seat, CStringUtf8());
        }
        return;
    }
    absent(CStringUtf8("dlg.table.tablegraphics.player.sitting-out-text"));
}

std::int64_t ITableDialogBase::getNoFundsThreshold() const {
    if (!m_gameDataHelper)
        return 1;
    const Poker::CTableInfoPermanent& table = m_gameDataHelper->tableInfo();
    if (table.tour != 0 || isPerEntryTable(table) || isChinese(table.GT))
        return 1;
    cdm::CClientDataModel* model = m_gameDataHelper->m_dataModel;
    return model != nullptr ? static_cast<std::int64_t>(model->currencies().getNoFundsThreshold(table.MT)) : 1;
}

void ITableDialogBase::formatPlayerStack(std::uint64_t seat, const Poker::CClientSeat& record, bool isOwnSeat) {
    if (!m_gameDataHelper || !m_tableGraphicsData || seat >= m_tableGraphicsData->seatCount())
        return;
    ITableGraphics& graphics = *m_tableGraphicsData;
    CGameDataHelperBase& helper = *m_gameDataHelper;
    const std::uint64_t drawn = graphics.mapSeatIndex(seat);
    const Poker::CTableInfoPermanent& table = helper.tableInfo();
    const bool chinese = isChinese(helper.gameParams().m_gameType) || isChinese(table.GT);
    if (!record.isOccupied()) {
        graphics.setSeatStack(seat, CStringUtf8(), 0);
        graphics.setSeatStackInBlinds(seat, CStringUtf8(), 0);
        graphics.setSeatBounty(seat, CStringUtf8());
        if (seat < helper.m_seatValues.size() && static_cast<std::uint32_t>(helper.m_seatValues[seat]) != kActionNone) {
            helper.m_seatValues[seat] = kActionNone;
            setSeatActionText(seat, kActionNone);
        }
        graphics.setSeatBalloon(seat, kActionNone, CStringUtf8());
        if (chinese)
            graphics.setSeatPoints(seat, CStringUtf8(), 0);
        return;
    }
    if (record.stack >= getNoFundsThreshold()) {
        const CStringUtf8 stack = CGameDataHelperBase::formatTableFunds(record.stack, table, helper.getCurrentBigBlind(),
                                                                         !config().hideSeatStackCurrencyUnit());
        graphics.setSeatStack(seat, stack, graphics.seatColour(drawn, ITableGraphics::kStackColour, isOwnSeat));
        const CStringUtf8 blinds = stackInBlindsText(record.stack);
        graphics.setSeatStackInBlinds(
            seat, blinds, blinds.empty() ? 0 : graphics.seatColour(drawn, ITableGraphics::kStackInBlindsColour, isOwnSeat));
    } else {
        const bool allIn = (record.status & Poker::SEAT_DEALT) != 0 && !chinese;
        graphics.setSeatStack(seat, tableText(allIn ? graphics.allInTextKey() : graphics.emptyStackTextKey()),
                              allIn ? graphics.allInColour() : graphics.emptyStackColour());
        graphics.setSeatStackInBlinds(seat, CStringUtf8(), 0);
    }
    CStringUtf8 bounty;
    if (helper.hasPlayerBounty(record.playerId))
        bounty = Poker::formatMoney(helper.getPlayerBountyAmount(record.playerId), helper.getTournamentInfo().bnty_MoneyType,
                                    true, true, false, Poker::MONEY_TYPE_NONE);
    graphics.setSeatBounty(seat, bounty);
    if (chinese) {
        // The seat's points against every other player of the hand.
        const auto* poker = dynamic_cast<const Poker::CClientGameState*>(&helper.drawingState());
        const std::int32_t points = poker != nullptr && seat < poker->seats.size() ? poker->getPlayerTotalPoints(seat).points : 0;
        const ITableGraphics::ESeatColour colour = points > 0   ? ITableGraphics::kPositivePointsColour
                                                   : points < 0 ? ITableGraphics::kNegativePointsColour
                                                                : ITableGraphics::kZeroPointsColour;
        graphics.setSeatPoints(seat, CStringUtf8::fromInt64(points), graphics.seatColour(drawn, colour, isOwnSeat));
    }
}

// --- call time ------------------------------------------------------------------------------

void ITableDialogBase::updateSeatPlayTime(std::uint64_t seat, const Poker::CClientSeat& record) {
    if (!m_gameDataHelper || !m_tableGraphicsData || !record.isOccupied() || seat >= m_tableGraphicsData->seatCount())
        return;
    CGameDataHelperBase& helper = *m_gameDataHelper;
    if (!helper.isCallTimeRunning(record.playerId, record.ct, record.ctp)) {
        m_tableGraphicsData->setSeatCallTime(seat, CStringUtf8());
        return;
    }
    std::int64_t left = static_cast<std::int64_t>(helper.tableInfo().callTimeSec) - record.ct;
    const CStringUtf8& stamp = helper.drawingState().receivedAt;
    if (!record.ctf && !stamp.empty()) {
        std::int64_t elapsed = 0;
        try {
            elapsed = Poker::timeDiff(Poker::utcNowAsString(), stamp);
        } catch (const std::exception&) {
            elapsed = 0;  // a state without a readable stamp counts from now
        }
        left = elapsed > 0 ? left - elapsed : left;
        if (left < 0)
            left = 0;
    }
    m_tableGraphicsData->setSeatCallTime(
        seat, left > 0 ? Poker::formatDurationShort(static_cast<std::int32_t>(left)) : CStringUtf8());
}

void ITableDialogBase::updatePlayTimeTexts() {
    if (!m_gameDataHelper)
        return;
    const Poker::CClientGameStateBase& state = m_gameDataHelper->drawingState();
    for (std::uint64_t seat = 0; seat < state.seats.size(); ++seat)
        updateSeatPlayTime(seat, state.seats[seat]);
}

void ITableDialogBase::updatePlayerTexts() {
    if (!m_gameDataHelper)
        return;
    updatePlayTimeTexts();
    if (!m_tableScene)
        return;
    m_tableScene->redrawCallTimeTexts();
    if (m_gameDataHelper->isDelayElapsed())
        m_tableScene->redrawSeats(true);
}

const CGameOptionsHolder* ITableDialogBase::masterOptions() const {
    IPokerDialog* dialog = tablePokerDialog();
    return dialog != nullptr ? dynamic_cast<const CGameOptionsHolder*>(dialog->owner()) : nullptr;
}

tvl::base::CStringUtf8 ITableDialogBase::getBackgroundName() const {
    const CGameDataHelperBase* helper = gameDataHelper();
    if (helper == nullptr || !helper->isTournamentTable())
        return tvl::base::CStringUtf8("background");
    if (helper->getTournamentInfo().TT == 'P')
        return tvl::base::CStringUtf8("background_spin_and_go");
    if (helper->isFinalTournamentTable())
        return tvl::base::CStringUtf8("background_final_tournament");
    return tvl::base::CStringUtf8("background_tournament");
}

bool ITableDialogBase::isStackInBlindsGameType(std::int32_t gameType) {
    switch (gameType) {
    case 54:
    case 66:
    case 67:
    case 68:
    case 69:
    case 71:
    case 72:
    case 74:
    case 75:
    case 79:
    case 80:
    case 81:
    case 88:
    case 89:
    case 90:
    case 91:
    case 93:
    case 94:
        return true;
    default:
        return false;
    }
}

tvl::base::CStringUtf8 ITableDialogBase::stackInBlindsText(std::int64_t stack) {
    const CGameDataHelperBase* helper = gameDataHelper();
    if (helper == nullptr)
        return tvl::base::CStringUtf8();
    const Poker::CTableInfoPermanent& table = helper->tableInfo();
    const std::int64_t bigBlind = helper->getCurrentBigBlind();
    if (table.tour == 0 || !isStackInBlindsGameType(table.GT) || CGameDataHelperBase::isFundsInBigBlindsShown(table) ||
        bigBlind <= 0)
        return tvl::base::CStringUtf8();
    // Halves round away from zero.
    const auto blinds = static_cast<std::int64_t>(std::llround(static_cast<double>(stack) / static_cast<double>(bigBlind)));
    const tvl::base::CStringUtf8 number = tvl::base::CStringUtf8::fromInt64(blinds);
    if (hasTableText("dlg.table.stack-in-blinds"))
        return tvl::base::formatArg(tableText("dlg.table.stack-in-blinds"), number);
    return number;
}

}  // namespace gui
}  // namespace Poker
