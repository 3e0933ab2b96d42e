// The table window's game information lines of a tournament, the club and
// timed pause texts, the bounds of the automatic top-up and what the window
// shows when a table option changes.

#include <algorithm>

#include "cdm/ClientDataModel.h"
#include "cdm/CurrenciesStore.h"
#include "cdm/MessageFields.h"
#include "cdm/stores/PlayerDataStore.h"
#include "clientcore/app/SoundProvider.h"
#include "common/config/PokerConfiguration.h"
#include "cdm/Notification.h"
#include "common/game/Seat.h"
#include "common/protocol/Message.h"
#include "common/protocol/MessageFactory.h"
#include "forms/table/ITableDialogCommon.h"
#include "forms/table/TableControls.h"
#include "forms/table/TableDialogOffers.h"
#include "gui/table/GameDataHelperBase.h"
#include "gui/table/ITableDialogBase.h"
#include "scl/ui/iwindow.h"
#include "tvl/Logging/Logger.h"

using tvl::base::CStringUtf8;

namespace Poker {
namespace forms {

namespace gameInfo {

CStringUtf8 textOf(const std::unique_ptr<scl::IStatic>& label) {
    scl::IWindow* window = scl::WIN(label.get());
    return window != nullptr && window->isWindow() ? window->getText() : CStringUtf8();
}

// "%1" to "%6" by the arguments in order; "%" before any other character
// gives that character; a trailing "%" is dropped.
CStringUtf8 fillTemplate(const CStringUtf8& format, std::initializer_list<CStringUtf8> values) {
    const std::vector<CStringUtf8> args(values);
    std::string out;
    const std::string in = format.c_str();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out += in[i];
            continue;
        }
        if (i + 1 >= in.size()) break;
        const char next = in[++i];
        if (next >= '1' && next <= '6') {
            const std::size_t at = static_cast<std::size_t>(next - '1');
            if (at < args.size()) out += args[at].c_str();
        } else {
            out += next;
        }
    }
    return CStringUtf8(out.c_str());
}

}  // namespace gameInfo

CStringUtf8 ITableDialogCommon::formatBlindsInfo(const CStringUtf8& format, const CStringUtf8& currentTitle,
                                                 const CStringUtf8& nextTitle) {
    return gameInfo::fillTemplate(format, {currentTitle, gameInfo::textOf(m_stCurBlind), nextTitle,
                                           gameInfo::textOf(m_stNextBlind)});
}

CStringUtf8 ITableDialogCommon::appendTournamentGameInfo(const CStringUtf8& text) {
    scl::IWindow* levelTitle = scl::WIN(m_stLevelTitle.get());
    if (commonTableRecord().tour == 0 || levelTitle == nullptr || !levelTitle->isWindow() || levelTitle->isHidden())
        return text;
    using gameInfo::textOf;
    const char kFormatKey[] = "dlg.table-game.info-fmt";
    if (hasCommonText(kFormatKey)) {
        const auto pair = [](const std::unique_ptr<scl::IStatic>& title, const std::unique_ptr<scl::IStatic>& value) {
            return gameInfo::fillTemplate("%1%2", {textOf(title), textOf(value)});
        };
        return text + gameInfo::fillTemplate(commonText(kFormatKey),
                                             {pair(m_stLevelTitle, m_stLevel), pair(m_stLevelTimeTitle, m_stLevelTime),
                                              pair(m_stBreakTimeTitle, m_stBreakTime),
                                              pair(m_stCurBlindTitle, m_stCurBlind),
                                              pair(m_stNextBlindTitle, m_stNextBlind)});
    }
    return text +
           gameInfo::fillTemplate("\n%1 %2; %3 %4; %5 %6",
                                  {textOf(m_stLevelTitle), textOf(m_stLevel), textOf(m_stLevelTimeTitle),
                                   textOf(m_stLevelTime), textOf(m_stBreakTimeTitle), textOf(m_stBreakTime)}) +
           formatBlindsInfo("\n%1 %2; %3 %4", textOf(m_stCurBlindTitle), textOf(m_stNextBlindTitle));
}

bool ITableDialogCommon::clubPauseInfo(const Poker::CClientGameStateBase& state, CStringUtf8& text) {
    const Poker::CTableInfoPermanent& table = commonTableRecord();
    cdm::CClientDataModel* model = dataModel();
    const Poker::CTableInfoState record =
        model != nullptr ? model->tables().getTableInfoState(table.tableId) : Poker::CTableInfoState();
    const bool resumed = record.doneManualResume || record.doneAutoResumeByNumPlayers;
    const std::int32_t pause = state.tablePauseType;
    if (table.club == 0) {
        if ((table.tableFlags & kTableFlagTimeBased) != 0 && pause == 'A' && !resumed)
            text = commonText("info-message.table.paused.timed-based-pause");
        return true;
    }
    gui::CGameDataHelperBase* helper = getGameDataHelper();
    bool privileged = false;
    if (helper != nullptr) {
        if (helper->m_clubInfo.unionId == 0)
            privileged = helper->isClientTableOwner();
        else if ((table.tableFlags & (1u << 16)) != 0)
            privileged = helper->isClubManagerOrOwner(true);
        else
            privileged = helper->isClientTableOwner() || helper->isClubManagerOrOwner(true);
    }
    const auto asPrivileged = [&] {
        if (pause == 'A' && !resumed) text = commonText("info-message.table.paused.club-pause");
        return true;
    };
    if (privileged) return asPrivileged();
    const bool seated = state.clientIdx < state.seats.size();
    if (!seated) return asPrivileged();
    const Poker::CClientSeat& seat = state.seats[state.clientIdx];
    if ((seat.status & Poker::SEAT_RESERVED) != 0 || seat.stack > 0 || pause != 'N') return asPrivileged();
    // A member without chips waits for the club to confirm the buy-in.
    if ((seat.status & Poker::SEAT_DEALT) == 0 && isPlainClubMember()) {
        text = commonText("info-message.table.paused.club-wait-buy-in-confrimation");
        return true;
    }
    return false;
}

std::int64_t ITableDialogCommon::playerBalance(std::int32_t moneyType) {
    cdm::CClientDataModel* model = dataModel();
    return model != nullptr ? model->playerData().getBalance(moneyType) : 0;
}

bool ITableDialogCommon::boundAutoTopUp(SAutoTopUp& topUp) {
    const Poker::CTableInfoPermanent& table = commonTableRecord();
    const std::int64_t unit = table.blindsBig != 0 ? table.blindsBig : table.blindsSmall;
    if (unit <= 0) return false;
    cdm::CClientDataModel* model = dataModel();
    const std::pair<std::int64_t, std::int64_t> range =
        model != nullptr ? model->tables().getTableBuyInRange(table.tableId) : std::pair<std::int64_t, std::int64_t>(0, 0);
    const std::int64_t minimum = range.first / unit;
    const std::int64_t maximum = range.second / unit;
    const std::int64_t balance = topUpBalance(range.first) / unit;
    topUp.target = std::min({maximum, std::max(minimum, topUp.target), balance});
    topUp.threshold = std::min(topUp.threshold, topUp.target);
    topUp.unit = unit;
    return true;
}

std::int64_t ITableDialogCommon::topUpBalance(std::int64_t minimum) {
    const Poker::CTableInfoPermanent& table = commonTableRecord();
    const std::int64_t own = playerBalance(table.MT);
    if (own != 0 && own >= minimum) return own;
    cdm::CClientDataModel* model = dataModel();
    if (model == nullptr) return own;
    const std::int64_t converted =
        model->getPreferredBalanceIn(model->currencies().getCurrencyIdOfMoneyType(table.MT));
    // A balance too small for the table keeps its own amount when the
    // converted one is no better off.
    if (converted < minimum && own != 0) return own;
    return converted;
}

void ITableDialogCommon::sendAutoTopUp(const SAutoTopUp& topUp) {
    cdm::CClientDataModel* model = dataModel();
    gui::CGameDataHelperBase* helper = getGameDataHelper();
    if (model == nullptr || helper == nullptr) return;
    Poker::CClientGameStateBase state;
    if (helper->getCurrentGameState(state) && state.clientIdx == kNoSeat) return;
    if (!topUp.enabled) {
        model->requestTableAutoTopUpDisable(tableId(), entryIdx(), requester());
        return;
    }
    // A threshold that rounds to no chips still asks for one.
    model->requestTableAutoTopUpEnable(tableId(), entryIdx(), std::max<std::int64_t>(topUp.threshold * topUp.unit, 1),
                                       topUp.target * topUp.unit, requester());
}

void ITableDialogCommon::followSoundOption(bool on) {
    cc::CSoundProvider::setMuted(!on);
    if (scl::IWindow* box = scl::WIN(m_chkSound.get()); box != nullptr && box->isWindow())
        m_chkSound->setChecked(on, false);
}

void ITableDialogCommon::followDealerChatOption(bool disabledBefore) {
    gui::ITableDialogBase* base = getTableBase();
    if (base == nullptr) return;
    const bool disabled = base->isDisableDealerChatMessages();
    if (scl::IWindow* box = scl::WIN(m_chkDealerChat.get()); box != nullptr && box->isWindow())
        m_chkDealerChat->setChecked(!disabled, false);
    if (disabled != disabledBefore) reloadChatView();
    const ESidePanel kind = m_hasTableChatSelector ? ESidePanel::chatSelector : ESidePanel::chat;
    if (auto* panel = dynamic_cast<ITableChatOptionsSink*>(findSidePanel(kind)))
        panel->setDisableDealerChatMessages(disabled);
}

void ITableDialogCommon::followDrawingGameState(bool flag) {
    cdm::CClientDataModel* model = dataModel();
    // Without a server ever configured there is no game to show: the table
    // is drawn empty.
    if (model != nullptr && !model->isConfiguredOnce())
        if (gui::CGameDataHelperBase* helper = getGameDataHelper()) helper->resetDrawingState();
    scl::IWindow* back = liveWindow(m_btnBack);
    const bool backHiddenBefore = back != nullptr && back->isHidden();
    popFromForegroundQueue(true, flag);
    checkAwayControlsVisibility();
    if (m_chatViewRebuildPending) {
        Poker::CClientGameStateBase state;
        if (readCurrentState(state) && (state.tableState == 0 || state.tableState == 3)) rebuildChatView();
    }
    back = liveWindow(m_btnBack);
    const bool backHidden = back != nullptr && back->isHidden();
    if (backHidden != backHiddenBefore && model != nullptr)
        model->notificationQueue().push(
            std::make_unique<cdm::CNotification>(kBackButtonChangedNotification, tableId()));
    checkNoFunds(noFundsThreshold());
}

std::int64_t ITableDialogCommon::noFundsThreshold() {
    gui::ITableDialogBase* base = getTableBase();
    std::int64_t threshold = (base != nullptr ? base->getNoFundsThreshold() : 1) - 1;
    const Poker::CTableInfoPermanent& table = commonTableRecord();
    // The client knows no switch for tables that leave the fixed rake unset
    // ('_'): only an explicit 'E' charges it.
    const bool fixedRake = (table.tableFlags & Poker::CTableInfoPermanent::FLAG_FIXED_RAKE_PER_HAND) != 0 &&
                           table.fixedRakePerHandValue >= 1 && table.useFixedRakePerHand == 'E';
    if (fixedRake) threshold = std::max<std::int64_t>(threshold, table.fixedRakePerHandValue + 1);
    return threshold;
}

bool ITableDialogCommon::hasInsuranceChildPanel() const {
    for (const SChildPanel& entry : m_childPanelList)
        if (dynamic_cast<IInsuranceMiniPanel*>(entry.panel) != nullptr) return true;
    return false;
}

void ITableDialogCommon::hidePlayerBubble(std::uint32_t playerId) {
    if (playerId == 0 || !common::CPokerConfiguration::instance()->useChatMessagePopups()) return;
    Poker::CClientGameStateBase state;
    if (!readCurrentState(state)) return;
    const std::uint64_t seat = state.getSeatIndexByPlayerId(playerId);
    if (seat >= state.seats.size()) return;
    const std::uint64_t drawn = mapSeat(seat);
    if (drawn < 10) hidePlayerChatPopup(kTimerChatBubbleFirst + static_cast<int>(drawn), drawn);
}

void ITableDialogCommon::redrawPlayerSeat(std::uint32_t playerId) {
    Poker::CClientGameStateBase state;
    if (!readCurrentState(state) || state.getSeatIndexByPlayerId(playerId) >= state.seats.size()) return;
    if (gui::ITableDialogBase* base = getTableBase()) base->updateSeats(false, false);
}

}  // namespace forms
}  // namespace Poker
