#include "gui/table/GameDataHelperBase.h"

#include <chrono>
#include <typeinfo>

#include "cdm/ClientDataModel.h"
#include "clientcore/app/CoreAppManager.h"
#include "common/config/PokerConfiguration.h"
#include "common/config/StringBundle.h"
#include "common/datetime/DateTime.h"
#include "common/game/ClientGameState.h"
#include "common/game/RummyClientGameState.h"
#include "common/game/Money.h"
#include "common/game/Seat.h"
#include "gui/base/guiresloader.h"
#include "gui/base/guiskinls.h"
#include "gui/base/guiskinsmanager.h"
#include "gui/table/TableSceneInterfaces.h"
#include "gui/table/scene/TableGraphicsDataBase.h"
#include "scl/base/sclimagematrix.h"
#include "tvl/Core/Exception.h"
#include "tvl/Core/Mutex.h"
#include "tvl/Logging/Logger.h"
#include "utils/QtPokerUtils/QtPokerUtils.h"

namespace Poker {
namespace gui {

namespace {

tvl::base::logging::CLogger helperLogger("Client.GameDataHelperBase");

Poker::CGameParameters paramsOf(const Poker::CTableInfoPermanent& table) {
    return Poker::CGameParameters(static_cast<std::uint32_t>(table.GT), static_cast<std::uint32_t>(table.PType),
                                  table.blindsSmall, table.blindsBig, table.ante);
}

}  // namespace

std::int64_t CGameDataHelperBase::nowMicroseconds() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

CGameDataHelperBase::CGameDataHelperBase(const Poker::CTableInfo& table, std::uint32_t playerEntryIdx,
                                         cdm::CClientDataModel* dataModel, bool isReplay, bool isPreview)
    : m_dataModel(dataModel),
      m_tableInfo(table),
      m_gameParameters(paramsOf(table)),
      m_playerEntryIdx(playerEntryIdx),
      m_isReplay(isReplay),
      m_isPreview(isPreview) {
    m_tableInfo.tableId = table.tableId;
    resetCursorToLastGame();
    bindFresh();
    m_delayStart = nowMicroseconds();
    readClub();
    m_drawingState = freshState();
    m_step = CAnimationStep(freshState());
}

CGameDataHelperBase::~CGameDataHelperBase() = default;

void CGameDataHelperBase::bindFresh() {
    m_stepActionApplied = false;
    m_prevRoundN = ~std::uint64_t(0);
    m_tournamentLevel = -1;
    m_tournamentLevelState = CTournamentLevelState();
    m_actionTimeLeftMs = 0;
    m_actionTimeTotalMs = 0;
    m_actionTimerStart = nowMicroseconds();
    m_pauseStart = 0;
    m_clientWinAmount = 0;
    m_seatValues.assign(static_cast<std::size_t>(m_tableInfo.seats), 0);
    m_clientGameId = 0;
    m_createdAt = std::time(nullptr);
    m_deferSpinAndGoPrize = false;
}

void CGameDataHelperBase::readClub() {
    if (m_dataModel == nullptr)
        return;
    m_clubInfo = m_dataModel->clubs().getClubInfo(m_tableInfo.club);
    m_clubUnionInfo = m_dataModel->clubs().getClubUnionInfo(m_clubInfo.unionId);
}

std::shared_ptr<Poker::CClientGameStateBase> CGameDataHelperBase::freshState() const {
    const auto seats = static_cast<std::size_t>(m_tableInfo.seats);
    if (isRummyGameType(m_tableInfo.GT))
        return std::make_shared<Poker::CRummyClientGameState>(seats);
    return std::make_shared<Poker::CClientGameState>(seats);
}

std::uint32_t CGameDataHelperBase::newestGameId() const {
    if (m_dataModel == nullptr)
        return 0;
    return m_dataModel->tables().findLastTableGameId(m_tableInfo.tableId, m_playerEntryIdx, false);
}

bool CGameDataHelperBase::isClientInHand(bool excludeFolded) const {
    return isClientInHand(*m_drawingState, excludeFolded);
}

bool CGameDataHelperBase::isClientInHand(const Poker::CClientGameStateBase& state, bool /*excludeFolded*/) const {
    if (state.clientIdx == Poker::CClientGameStateBase::NO_SEAT || state.tableState < 1 || state.tableState > 3)
        return false;
    if (state.clientIdx >= state.seats.size())
        return false;
    const std::uint32_t status = state.seats[state.clientIdx].status;
    return (status & Poker::SEAT_DEALT) != 0 && (status & Poker::SEAT_AWAY) == 0;
}

bool CGameDataHelperBase::isShowCardsAvailable(std::uint64_t /*seatIdx*/, bool /*query*/) {
    return false;
}

void CGameDataHelperBase::getCombinationTexts(tvl::base::CStringUtf8& upper, tvl::base::CStringUtf8& lower) const {
    upper = tvl::base::CStringUtf8();
    lower = tvl::base::CStringUtf8();
}

tvl::base::CStringUtf8 CGameDataHelperBase::formatStakes(const CSkinLS& skin) const {
    // Ante-only games name the ante alone.
    const char* key = m_tableInfo.GT == 75 ? "common-string.table-stakes-ante-only-fmt" : "common-string.table-stakes-fmt";
    return tvl::base::formatArg(skin.getText(key),
                                Poker::formatMoney(m_tableInfo.blindsSmall, m_tableInfo.MT, true, true, false,
                                                   Poker::MONEY_TYPE_NONE),
                                Poker::formatMoney(m_tableInfo.blindsBig, m_tableInfo.MT, true, true, false,
                                                   Poker::MONEY_TYPE_NONE));
}

// Both follow the shared money texts, so that the table and every other
// place show an amount the same way.
bool CGameDataHelperBase::isFundsInBigBlindsShown(const Poker::CTableInfoPermanent& table) {
    return Poker::utils::tableShowsBigBlinds(table);
}

tvl::base::CStringUtf8 CGameDataHelperBase::formatFundsInBigBlinds(std::int64_t amount, std::int64_t bigBlind,
                                                                   bool useFormat) {
    return Poker::utils::formatFundsInBigBlinds(amount, bigBlind, useFormat);
}

tvl::base::CStringUtf8 CGameDataHelperBase::formatTableFunds(std::int64_t amount, const Poker::CTableInfoPermanent& table,
                                                             std::int64_t bigBlind, bool currencyFormat) {
    if (isFundsInBigBlindsShown(table)) {
        const std::int64_t divisor = bigBlind >= 1 ? bigBlind : (table.blindsBig >= 1 ? table.blindsBig : 1);
        return formatFundsInBigBlinds(amount, divisor, true);
    }
    const bool trailingZeros =
        common::CPokerConfiguration::instance()->showTrailingZerosAfterPointInCashTables() && table.tour == 0;
    return Poker::formatMoney(amount, table.MT, currencyFormat, true, trailingZeros, Poker::MONEY_TYPE_NONE);
}

tvl::base::CStringUtf8 CGameDataHelperBase::formatHandNumber(const CSkinLS& skin) const {
    return tvl::base::formatArg(skin.getText("dlg.table.tablegraphics.hand-current-val"),
                                tvl::base::CStringUtf8::fromUInt32(m_drawingState->gameId));
}

void CGameDataHelperBase::updateTableInfo(const Poker::CTableInfo& table) {
    const std::int32_t gameType = m_tableInfo.GT;
    const std::int32_t potType = m_tableInfo.PType;
    m_tableInfo = table;
    m_tableInfo.tableId = table.tableId;
    if (table.GT == Poker::CTableInfoPermanent::kMixedGameType) {
        m_tableInfo.GT = gameType;
        m_tableInfo.PType = potType;
    }
}

bool CGameDataHelperBase::setTable(const Poker::CTableInfo& table, std::uint32_t playerEntryIdx) {
    if (table.tableId == m_tableInfo.tableId && playerEntryIdx == m_playerEntryIdx) {
        updateTableInfo(table);
        return true;
    }
    if (table.seats != m_tableInfo.seats || m_tableInfo.GT == Poker::CTableInfoPermanent::kMixedGameType ||
        table.GT != m_tableInfo.GT)
        return false;
    m_tableInfo = table;
    m_tableInfo.tableId = table.tableId;
    m_gameParameters = paramsOf(m_tableInfo);
    m_playerEntryIdx = playerEntryIdx;
    resetCursorToLastGame();
    bindFresh();
    readClub();
    m_drawingState = freshState();
    m_step = CAnimationStep(freshState());
    return true;
}

void CGameDataHelperBase::resetDrawingState() { m_drawingState = freshState(); }

void CGameDataHelperBase::setDrawingState(const StatePtr& state) {
    if (!state)
        return;
    if (state->roundN != m_drawingState->roundN)
        m_prevRoundN = m_drawingState->roundN;
    m_drawingState = state;
}

bool CGameDataHelperBase::isDelayElapsed() {
    if (!m_delayArmed)
        return false;
    const double elapsed = static_cast<double>(nowMicroseconds() - m_delayStart) / 1e6;
    if (elapsed < static_cast<double>(m_delaySeconds))
        return false;
    m_delayArmed = false;
    return true;
}

Poker::CClientGameStateBase* CGameDataHelperBase::makePrivate(StatePtr& held) {
    Poker::CClientGameStateBase* copy = held ? held->clone() : nullptr;
    if (copy == nullptr) {
        tvl::base::CStringUtf8 text("Casting from ");
        const Poker::CClientGameStateBase* state = held.get();
        text += state != nullptr ? typeid(*state).name() : "null";
        text += " to Poker::CClientGameStateBase failed";
        throw tvl::base::ELogicError(text);
    }
    held = StatePtr(copy);
    return copy;
}

bool CGameDataHelperBase::step(bool forward) {
    if (m_dataModel == nullptr)
        return false;
    cdm::CGameStep stored;
    cdm::CGames& games = m_dataModel->games();
    const bool produced = forward ? games.stepGameStateForward(m_cursor, stored, m_isReplay)
                                  : games.stepGameStateBack(m_cursor, stored, m_isReplay);
    if (!produced)
        return false;
    m_step.m_stateBefore = stored.before;
    m_step.m_stateAction = stored.during;
    m_step.m_event = stored.event;
    m_step.m_stateAfter = stored.after;
    if (m_step.m_stateAfter && m_step.m_stateAfter->seats.size() == m_tableInfo.seats)
        return true;
    TVL_LOG_ERROR(helperLogger, tvl::base::CStringUtf8(forward ? "moveToNextStep" : "moveToPrevStep") +
                                    ": incorrect number of seats for table #" +
                                    tvl::base::CStringUtf8::fromUInt32(m_tableInfo.tableId));
    return false;
}

bool CGameDataHelperBase::moveToNextStep() {
    return step(true);
}

bool CGameDataHelperBase::moveToPrevStep() {
    return step(false);
}

void CGameDataHelperBase::applyStepActionState() {
    setDrawingState(m_step.m_stateAction);
    m_stepActionApplied = true;
}

void CGameDataHelperBase::applyStepAfterState() {
    setDrawingState(m_step.m_stateAfter);
    m_stepActionApplied = false;
}

bool CGameDataHelperBase::isCursorAtHandEnd() {
    if (m_dataModel == nullptr)
        return false;
    cdm::CGames& games = m_dataModel->games();
    tvl::base::CMutexLocker lock(games.mutex());
    const cdm::CGameRecord* record = games.findGame(m_cursor.gameId);
    if (record == nullptr || m_cursor.snapshotIdx >= record->snapshots.size())
        return false;
    const cdm::CGameStatePtr& state = record->snapshots[m_cursor.snapshotIdx]->getState(m_isReplay);
    return state && state->tableState == 3;
}

void CGameDataHelperBase::resetCursor(std::uint32_t gameId) {
    if (m_dataModel == nullptr) {
        m_cursor = CGameCursor();
        m_cursor.gameId = gameId;
        m_cursor.isLiveGame = !m_isReplay;
        return;
    }
    m_cursor = m_dataModel->games().makeReplayPosition(gameId, !m_isReplay);
}

void CGameDataHelperBase::resetCursorToLastGame() {
    const std::uint32_t gameId = newestGameId();
    if (m_dataModel == nullptr) {
        resetCursor(gameId);
        return;
    }
    m_cursor = m_dataModel->games().makeLastReplayPosition(gameId, !m_isReplay);
}

void CGameDataHelperBase::moveCursor(std::int32_t delta) {
    m_cursor.snapshotIdx = static_cast<std::uint64_t>(static_cast<std::int64_t>(m_cursor.snapshotIdx) + delta);
}

bool CGameDataHelperBase::getCurrentGameState(Poker::CClientGameStateBase& out) {
    return getGameState(out, newestGameId());
}

bool CGameDataHelperBase::getGameState(Poker::CClientGameStateBase& out, std::uint32_t gameId) {
    if (m_dataModel == nullptr)
        return false;
    return m_dataModel->games().getGameState(gameId, out, m_isReplay);
}

std::uint32_t CGameDataHelperBase::getPreviousGameId() {
    const std::uint32_t gameId = m_drawingState->gameId;
    if (m_dataModel == nullptr)
        return 0;
    bool handOver = false;
    {
        cdm::CGames& games = m_dataModel->games();
        tvl::base::CMutexLocker lock(games.mutex());
        const cdm::CGameRecord* record = games.findGame(gameId);
        if (record != nullptr && record->snapshots.size() >= 2) {
            const cdm::CGameStatePtr& state = record->getPreviousState(m_isReplay);
            handOver = state && state->tableState == 3;
        }
    }
    if (handOver)
        return gameId;
    return m_dataModel->tables().findLastTableGameIdEx(m_tableInfo.tableId, m_playerEntryIdx, gameId, false);
}

bool CGameDataHelperBase::isClientSeat(std::uint64_t seat) const {
    return seat != Poker::CClientGameStateBase::NO_SEAT && seat == m_drawingState->clientIdx;
}

bool CGameDataHelperBase::canTakeSeat(std::uint64_t seat) const {
    if (seat == Poker::CClientGameStateBase::NO_SEAT)
        return false;
    const Poker::CClientSeat& place = m_drawingState->seats.at(seat);
    if (m_drawingState->clientIdx != Poker::CClientGameStateBase::NO_SEAT || isTournamentTable())
        return false;
    if (place.playerId != 0 && (place.status & Poker::SEAT_T) == 0)
        return false;
    // Message type 11: the sit-down request.
    return m_dataModel == nullptr || !m_dataModel->isTableRequestPending(11, m_tableInfo.tableId);
}

Poker::CCardsSet CGameDataHelperBase::getPlayerCards(std::uint64_t seat) const {
    if (seat == Poker::CClientGameStateBase::NO_SEAT)
        return Poker::CCardsSet();
    return m_drawingState->seats.at(seat).secondCards;
}

bool CGameDataHelperBase::hasSpinAndGoBackground() const {
    constexpr std::int32_t kSpinAndGoPrizes = 80;
    return isTournamentTable() && !m_deferSpinAndGoPrize && tournamentRecord().prizeDistribution == kSpinAndGoPrizes;
}

void CGameDataHelperBase::loadSpinAndGoBackground(const tvl::base::CStringUtf8& pathPrefix,
                                                  CTableGraphicsDataBase& graphics, const CResLoader& tableLoader,
                                                  const tvl::base::CStringUtf8& backgroundRoot) const {
    using tvl::base::CStringUtf8;
    // The place of the background skin in use among the installed ones.
    const std::uint32_t index = tableBackgroundSkinsHolder().indexOfSkin(backgroundRoot);
    const std::uint32_t place = index == static_cast<std::uint32_t>(-1) ? 0 : index + 1;
    const CStringUtf8 base = pathPrefix + "/tablegraphics/spin_and_go_table_bg" + CStringUtf8::fromUInt32(place);
    const auto gameType = static_cast<std::int32_t>(m_gameParameters.m_gameType);
    const char letter[2] = {static_cast<char>(gameType), '\0'};
    CStringUtf8 node = tvl::base::formatArg(CStringUtf8("%1[game=\"%2\"]"), base, CStringUtf8(letter));
    if (!tableLoader.hasNode(node)) {
        node = tvl::base::formatArg(CStringUtf8("%1[game=%2]"), base, CStringUtf8::fromInt64(gameType));
        if (!tableLoader.hasNode(node))
            node = base;
    }
    if (!tableLoader.hasNode(node) || !tableLoader.hasNode(node + "/img"))
        return;
    scl::CImage picture;
    if (tableLoader.readImage(node, picture, CStringUtf8("img")))
        graphics.m_tableBackground = scl::CImageWithPoint(scl::CPoint(), picture);
}

void CGameDataHelperBase::loadTableInfoImage(const tvl::base::CStringUtf8& pathPrefix, ITableGraphics& graphics,
                                             const CResLoader& tableLoader, const CSkinLSBase& texts) const {
    using tvl::base::CStringUtf8;
    const CStringUtf8 node = pathPrefix + "/tablegraphics/table_info";
    const CStringUtf8 characters = node + "/characters";
    try {
        if (!tableLoader.hasNode(characters))
            return;
        scl::CImageWithPoint image;
        if (tableLoader.readImageWithPoint(node, image)) {
            scl::CPoint point = graphics.tableInfoPoint();
            tableLoader.applySafeAreaOffset(nullptr, point);
            image.setPoint(point);
        }
        if (!image.isNull()) {
            graphics.setTableInfoImage(image);
            return;
        }
        if (!hasSpinAndGoBackground())
            return;
        const Poker::CTournamentInfoEx tournament = tournamentRecord();
        std::string prize =
            Poker::formatMoney(tournament.spinTotalPrizeAmount, tournament.MT, true, true, false, Poker::MONEY_TYPE_NONE)
                .c_str();
        if (!prize.empty() && prize[0] == '$')
            prize.insert(1, " ");
        std::map<CStringUtf8, scl::CImage> pictures;
        tableLoader.readCharImages(characters, pictures);
        scl::CCharImageSet set;
        for (const auto& entry : pictures)
            set.setCharImage(entry.first, entry.second);
        const CStringUtf8 line =
            tvl::base::formatArg(texts.getText(CStringUtf8("dlg.table.tablegraphics.prize-pool")), CStringUtf8(prize.c_str()));
        scl::CImageWithPoint drawn(scl::CPoint(), set.makeTextImage(line));
        scl::CPosition place;
        if (tableLoader.readPosition(node, place, CStringUtf8("pos"))) {
            scl::CPoint at(place.x, place.y);
            tableLoader.applySafeAreaOffset(nullptr, at);
            place.x = at.x;
            place.y = at.y;
            place.width = drawn.width();
            place.height = drawn.height();
            drawn.setPoint(place.topLeft());
        }
        graphics.setTableInfoImage(drawn);
    } catch (const std::exception& error) {
        TVL_LOG_DEBUG(helperLogger, tvl::base::formatArg(CStringUtf8("Error loading table/tablegraphics/table_info: %1"),
                                                               CStringUtf8(error.what())));
    }
}

bool CGameDataHelperBase::isClientTurnWithTimeLeft() const { return isClientTurnWithTimeLeft(*m_drawingState); }

bool CGameDataHelperBase::isClientTurnWithTimeLeft(const Poker::CClientGameStateBase& state) const {
    return isClientInHand(state, true) && state.clientIdx == state.activeIdx && !state.availableActions.empty() &&
           getActionTimeLeftMs(state, state.clientIdx) > 0;
}

std::int32_t CGameDataHelperBase::getActionTimeLeftMs(const Poker::CClientGameStateBase& state, std::uint64_t seat) const {
    constexpr std::uint64_t kNoSeat = 255;
    if (seat == kNoSeat || state.activeIdx == kNoSeat || state.activeIdx == seat)
        return m_actionTimeLeftMs;
    // Throws std::out_of_range for a seat the state does not have.
    const Poker::CClientSeat& record = state.seats.at(seat);
    std::int64_t since = 0;
    if (!state.receivedAt.empty())
        since = Poker::timeDiff(Poker::utcNowAsString(), state.receivedAt);
    const std::int64_t left = static_cast<std::int64_t>(state.secPerMove) - record.seatValue - since;
    return static_cast<std::int32_t>(left * 1000);
}

std::int32_t CGameDataHelperBase::getTurnTimeMs() const {
    const common::CPokerConfiguration& config = *common::CPokerConfiguration::instance();
    const Poker::CClientGameStateBase& state = *m_drawingState;
    std::int64_t turn = static_cast<std::int64_t>(state.secPerMove) * 1000;
    const std::int64_t margin = config.decreaseRemainingSecondsOnMilliseconds();
    if (margin != 0) {
        const bool hasActive = state.activeIdx < state.seats.size();
        const std::uint32_t flags = hasActive ? state.seats[state.activeIdx].status : 0;
        const bool onTimeBank = (flags & Poker::SEAT_U) != 0;
        // A seat on its time bank but not yet in it keeps the plain turn.
        if (!hasActive || !(onTimeBank && (flags & Poker::SEAT_I) == 0)) {
            if (state.secTimeBank != 0 && onTimeBank)
                turn += margin;
            else if (turn > margin)
                turn -= margin;
        }
    }
    if (turn < config.minimalPlayerTurnMilliseconds() && state.secTimeBank == 0)
        return 0;
    return static_cast<std::int32_t>(turn);
}

std::int32_t CGameDataHelperBase::getActionElapsedMs() const {
    const double seconds = static_cast<double>(nowMicroseconds() - m_actionTimerStart) / 1e6;
    return static_cast<std::int32_t>(seconds * 1000.0);
}

std::uint32_t CGameDataHelperBase::updateActionTimeLeft() {
    const std::int32_t elapsed = getActionElapsedMs();
    const std::int32_t left = m_actionTimeTotalMs - elapsed;
    m_actionTimeLeftMs = left < 0 ? 0 : left;
    return static_cast<std::uint32_t>(elapsed < 0 ? 0 : elapsed);
}

std::int32_t CGameDataHelperBase::getPauseSecondsLeft() const {
    const std::int64_t since = static_cast<std::int64_t>(std::time(nullptr) - m_pauseStart);
    const std::int64_t left = static_cast<std::int64_t>(m_drawingState->pausedSec) - since;
    return left < 0 ? 0 : static_cast<std::int32_t>(left);
}

std::int64_t CGameDataHelperBase::getCurrentSmallBlind() const {
    if (isTournamentTable()) {
        if (m_tournamentLevelState.currentBlind > 0)
            return m_tournamentLevelState.currentBlind;
        // The level the tournaments store keeps for the tournament.
        if (m_dataModel != nullptr) {
            const std::int64_t stored = m_dataModel->tournaments().getTournamentExtraInfo(m_tableInfo.tour).currentBlind;
            if (stored > 0)
                return stored;
        }
    }
    return m_gameParameters.m_smallBlind;
}

std::int64_t CGameDataHelperBase::getCurrentBigBlind() const {
    if (isTournamentTable()) {
        if (m_tournamentLevelState.currentBigBlind > 0)
            return m_tournamentLevelState.currentBigBlind;
        if (m_dataModel != nullptr) {
            const std::int64_t stored = m_dataModel->tournaments().getTournamentExtraInfo(m_tableInfo.tour).currentBigBlind;
            if (stored > 0)
                return stored;
        }
    }
    return m_gameParameters.m_bigBlind;
}

bool CGameDataHelperBase::isRebuyTournamentWithoutAddon() const {
    if (!isTournamentTable() || m_dataModel == nullptr)
        return false;
    const std::uint32_t flags = m_dataModel->tournaments().getTournamentInfo(m_tableInfo.tour).flags;
    const std::uint32_t rebuys = 1u << 12, doubleRebuys = 1u << 13, addOn = 1u << 14;
    return (flags & addOn) == 0 && (flags & (rebuys | doubleRebuys)) != 0;
}

bool CGameDataHelperBase::isClientTableOwner() const {
    if (m_tableInfo.club == 0 || m_dataModel == nullptr || !m_dataModel->credentials().isAuthorised())
        return false;
    return m_tableInfo.creatorId == m_dataModel->playerData().getPlayerId();
}

bool CGameDataHelperBase::isClubManagerOrOwner(bool strict) const {
    if (m_clubInfo.unionId == 0 || m_dataModel == nullptr)
        return false;
    auto manages = [](char role) { return role == 'M' || role == 'O'; };
    const Poker::CClubUnionInfo unionInfo = m_dataModel->clubs().getClubUnionInfo(m_clubInfo.unionId);
    char ownerRole = 'X';
    if (unionInfo.id == m_clubInfo.unionId && unionInfo.unionOwnerClubId != 0) {
        const Poker::CClubInfo owner = m_dataModel->clubs().getClubInfo(unionInfo.unionOwnerClubId);
        if (owner.id == unionInfo.unionOwnerClubId)
            ownerRole = owner.playerRole;
    }
    if (manages(ownerRole))
        return true;
    if (strict && m_clubUnionInfo.gamePermissionSchema != 'M')
        return false;
    return manages(unionInfo.id == m_clubInfo.unionId ? unionInfo.maxRoleForUnionMembers : 'X');
}

Poker::CTournamentInfoEx CGameDataHelperBase::tournamentRecord() const {
    if (!isTournamentTable() || m_dataModel == nullptr)
        return Poker::CTournamentInfoEx();
    return m_dataModel->tournaments().getTournamentInfo(m_tableInfo.tour);
}

Poker::CTablePlayerInfo CGameDataHelperBase::findTablePlayer(std::uint32_t playerId) const {
    if (m_dataModel == nullptr)
        return Poker::CTablePlayerInfo();
    std::uint64_t entry = 0;
    for (const Poker::CClientSeat& seat : m_drawingState->seats) {
        if (seat.playerId == playerId) {
            entry = seat.playerEntryIdx;
            break;
        }
    }
    for (const Poker::CTablePlayerInfo& player : m_dataModel->tables().getTablePlayers(m_tableInfo.tableId)) {
        if (player.playerId == playerId && player.isEntryIdxInRange() && player.playerEntryIdx == entry)
            return player;
    }
    return Poker::CTablePlayerInfo();
}

std::uint32_t CGameDataHelperBase::getPlayerLevel(std::uint32_t playerId) const {
    if (m_dataModel == nullptr)
        return 0;
    if (playerId != 0 && playerId == m_dataModel->playerData().getPlayerId())
        return m_dataModel->playerData().getPlayerLevel();
    for (const auto& list : {m_dataModel->tables().getTablePlayers(m_tableInfo.tableId),
                             m_dataModel->tables().getTableWaitList(m_tableInfo.tableId)}) {
        for (const Poker::CTablePlayerInfo& player : list)
            if (player.playerId == playerId)
                return player.playerRate;
    }
    return 0;
}

bool CGameDataHelperBase::hasPlayerBounty(std::uint32_t playerId) const {
    const Poker::CTablePlayerInfo player = findTablePlayer(playerId);
    if (player.playerId == 0)
        return false;
    const Poker::CTournamentInfoEx tournament = tournamentRecord();
    return (player.bounty && tournament.bnty_useBounty) || (player.pro && tournament.bnty_useBountyPro) ||
           tournament.bnty_useKnockout;
}

std::int64_t CGameDataHelperBase::getPlayerBountyAmount(std::uint32_t playerId) const {
    const Poker::CTablePlayerInfo player = findTablePlayer(playerId);
    if (player.playerId == 0)
        return 0;
    const Poker::CTournamentInfoEx tournament = tournamentRecord();
    std::int64_t amount = player.bounty && tournament.bnty_useBounty ? tournament.bnty_bountyValue : 0;
    if (player.pro && tournament.bnty_useBountyPro)
        amount += tournament.bnty_bountyProValue;
    if (tournament.bnty_useKnockout) {
        if (tournament.bnty_useProgressiveKnockout)
            amount = static_cast<std::int64_t>(static_cast<double>(amount) +
                                               static_cast<double>(player.bntyKnockoutReward) *
                                                   tournament.bnty_progressiveKnockoutPart);
        else
            amount += player.bntyKnockoutReward;
    }
    return amount;
}

std::uint32_t CGameDataHelperBase::getPlayerId() const {
    return m_dataModel != nullptr ? m_dataModel->playerData().getPlayerId() : 0;
}

bool CGameDataHelperBase::hasClientGameSeatAction(std::uint64_t seat, std::uint32_t action) const {
    if (m_dataModel == nullptr || m_drawingState->gameId != m_clientGameId)
        return false;
    return m_dataModel->games().hasPlayerAction(m_clientGameId, seat, action);
}

Poker::CTournamentInfoEx CGameDataHelperBase::getTournamentInfo() const { return tournamentRecord(); }

std::uint32_t CGameDataHelperBase::getTournamentState() const {
    if (!isTournamentTable())
        return 'A';
    return static_cast<std::uint32_t>(tournamentRecord().state);
}

bool CGameDataHelperBase::isFinalTournamentTable() const {
    if (!isTournamentTable() || m_dataModel == nullptr)
        return false;
    return m_dataModel->tournaments().getPlayerInTournamentStatus(m_tableInfo.tour, m_playerEntryIdx)
               .finalTournamentTableId == m_tableInfo.tableId;
}

bool CGameDataHelperBase::isRebuyAvailable() const {
    if (!isTournamentTable() || m_dataModel == nullptr || m_drawingState->clientIdx >= m_drawingState->seats.size())
        return false;
    const Poker::CTournamentInfoEx tournament = tournamentRecord();
    const cdm::CPlayerInTournamentStatus status =
        m_dataModel->tournaments().getPlayerInTournamentStatus(m_tableInfo.tour, m_playerEntryIdx);
    if (!status.rebuyAllowedPersonal)
        return false;
    const Poker::CClientSeat& seat = m_drawingState->seats[m_drawingState->clientIdx];
    if ((seat.status & Poker::SEAT_RESERVED) != 0)
        return false;
    if (m_dataModel->isTableEntryRequestPending(11, m_tableInfo.tableId, m_playerEntryIdx))
        return false;
    return seat.stack + seat.bet <= tournament.rebuyHiChipsAmountThreshold;
}

bool CGameDataHelperBase::isDoubleRebuyAvailable() const {
    if (!isRebuyAvailable())
        return false;
    const Poker::CTournamentInfoEx tournament = tournamentRecord();
    const std::uint32_t doubleRebuys = 1u << 13;
    if ((tournament.flags & doubleRebuys) == 0)
        return false;
    return tournament.numRebuyAllowed == 0 ||
           m_dataModel->tournaments().getPlayerInTournamentStatus(m_tableInfo.tour, m_playerEntryIdx)
                   .numberOfRebuyAllowed >= 2;
}

bool CGameDataHelperBase::isSharedPrizeOfferAvailable() const {
    if (m_dataModel == nullptr)
        return false;
    const cdm::CPlayerInTournamentStatus status =
        m_dataModel->tournaments().getPlayerInTournamentStatus(m_tableInfo.tour, m_playerEntryIdx);
    const Poker::CClientGameStateBase& state = *m_drawingState;
    if (!status.sharedPrizeAvaliable || state.clientIdx >= state.seats.size() ||
        (state.seats[state.clientIdx].status & Poker::SEAT_AWAY) != 0)
        return false;
    if (common::CPokerConfiguration::instance()->alwaysShowSharePrizePanel())
        return true;
    const bool clientTurn =
        isClientInHand(true) && state.clientIdx == state.activeIdx && !state.availableActions.empty();
    if (clientTurn)
        return false;
    return !status.awaitingPlayerRebuyAddonDecision || !isRebuyAvailable();
}

std::int32_t CGameDataHelperBase::getRebuyWaitTotalMs() const {
    if (m_dataModel == nullptr)
        return 0;
    const cdm::CAwaitingRebuyInfo info = m_dataModel->tournaments().getAwaitingRebuy(m_tableInfo.tour, m_tableInfo.tableId);
    return info.tableId == m_tableInfo.tableId ? static_cast<std::int32_t>(info.secondsLeft) * 1000 : 0;
}

std::int32_t CGameDataHelperBase::getRebuyWaitLeftMs(std::uint64_t seatIdx) const {
    if (seatIdx == 255)
        return -1;
    const Poker::CClientSeat& seat = m_drawingState->seats.at(seatIdx);
    if (m_dataModel == nullptr)
        return -1;
    const cdm::CAwaitingRebuyInfo info = m_dataModel->tournaments().getAwaitingRebuy(m_tableInfo.tour, m_tableInfo.tableId);
    const auto player = info.players.find(seat.playerId);
    if (player == info.players.end())
        return -1;
    for (std::uint32_t entry : player->second)
        if (entry == seat.playerEntryIdx)
            return cdm::getAwaitingRebuySecondsLeft(info) * 1000;
    return -1;
}

bool CGameDataHelperBase::isClientClubManager() const {
    if (m_tableInfo.club == 0 || m_dataModel == nullptr || !m_dataModel->credentials().isAuthorised())
        return false;
    const Poker::CClubInfo club = m_dataModel->clubs().getClubInfo(m_tableInfo.club);
    return club.id == m_tableInfo.club && (club.playerRole == 'M' || club.playerRole == 'O');
}

Poker::CCountryInfo CGameDataHelperBase::getPlayerCountry(std::uint32_t playerId) const {
    const Poker::CTablePlayerInfo player = findTablePlayer(playerId);
    if (player.playerId == 0 || m_dataModel == nullptr)
        return Poker::CCountryInfo();
    return m_dataModel->countries().getCountryInfo(player.playerCountryId);
}

bool CGameDataHelperBase::isCallTimeRunning(std::uint32_t playerId, std::int32_t callTime,
                                            std::int64_t callTimePrice) const {
    if (callTimePrice < 1 || callTime < 1 || m_tableInfo.callTimeSec == 0 ||
        static_cast<std::int64_t>(m_tableInfo.callTimeSec) <= callTime)
        return false;
    return findTablePlayer(playerId).playerId != 0;
}

tvl::base::CStringUtf8 CGameDataHelperBase::getPlayerBountyInfo(std::uint32_t playerId) const {
    const Poker::CTablePlayerInfo player = findTablePlayer(playerId);
    if (player.playerId == 0)
        return tvl::base::CStringUtf8();
    const Poker::CTournamentInfoEx tournament = tournamentRecord();
    const auto money = [&tournament](std::int64_t amount) {
        return Poker::formatMoney(amount, tournament.bnty_MoneyType, true, true, false, Poker::MONEY_TYPE_NONE);
    };
    const Poker::CStringsBundle& bundle = Poker::CStringsBundle::instance();
    tvl::base::CStringUtf8 text;
    if (tournament.bnty_useProgressiveKnockout) {
        const double reward = static_cast<double>(player.bntyKnockoutReward);
        const double part = tournament.bnty_progressiveKnockoutPart;
        text = tvl::base::formatArg(bundle.getString("dlg.table.tablegraphics.bounty-progressive-knockout-info"),
                                    money(static_cast<std::int64_t>(reward * part)),
                                    money(static_cast<std::int64_t>((1.0 - part) * reward)));
    }
    std::int64_t bounty = player.bounty && tournament.bnty_useBounty ? tournament.bnty_bountyValue : 0;
    if (player.pro && tournament.bnty_useBountyPro)
        bounty += tournament.bnty_bountyProValue;
    if (bounty > 0) {
        if (!text.empty())
            text += "\n";
        text += tvl::base::formatArg(bundle.getString("dlg.table.tablegraphics.bounty-info"), money(bounty));
    }
    return text;
}

tvl::base::CStringUtf8 CGameDataHelperBase::resolveSkinNode(const CResLoader& loader, const char* base,
                                                            std::uint32_t orientation, bool* verticalFound,
                                                            const char* variant, const char* tablesElement) const {
    const tvl::base::CStringUtf8 suffix = tvl::base::CStringUtf8(variant) + (m_isXPhoneLayout ? "_xphone" : "");
    const tvl::base::CStringUtf8 vertical = tvl::base::CStringUtf8(base) + "_vertical" + suffix;
    const bool hasVertical =
        loader.hasNode(vertical) &&
        loader.hasNode(vertical + tvl::base::formatArg("/tablegraphics/tables/%1[seats=%2]",
                                                       tvl::base::CStringUtf8(tablesElement),
                                                       tvl::base::CStringUtf8::fromUInt64(m_tableInfo.seats)));
    if (verticalFound != nullptr)
        *verticalFound = hasVertical;
    return hasVertical && orientation == 1 ? vertical : tvl::base::CStringUtf8(base) + suffix;
}

tvl::base::CStringUtf8 CGameDataHelperBase::skinNodeWithPreview(const CResLoader& loader, const char* previewBase,
                                                                const char* tableBase, std::uint32_t orientation,
                                                                bool* verticalFound, const char* variant,
                                                                const char* tablesElement) const {
    if (m_isPreview) {
        tvl::base::CStringUtf8 preview =
            resolveSkinNode(loader, previewBase, orientation, verticalFound, variant, tablesElement);
        if (loader.hasNode(preview))
            return preview;
    }
    return resolveSkinNode(loader, tableBase, orientation, verticalFound, variant, tablesElement);
}

tvl::base::CStringUtf8 CGameDataHelperBase::getSkinNodePath(const CResLoader& loader, std::uint32_t orientation,
                                                            bool* verticalFound) const {
    return skinNodeWithPreview(loader, "/table_preview", "/table", orientation, verticalFound);
}

bool CGameDataHelperBase::isCallTimeAvailable() const {
    if (m_tableInfo.callTimeSec == 0 || (m_tableInfo.tableFlags & (0x100u | 0x400u)) != 0)
        return false;
    const std::int32_t gameType = m_tableInfo.GT;
    if (isRummyGameType(gameType))
        return false;
    switch (gameType) {
    case 70:
    case 73:
    case 76:
    case 77:
    case 78:
    case 85:
        return false;
    default:
        return true;
    }
}

}  // namespace gui
}  // namespace Poker
