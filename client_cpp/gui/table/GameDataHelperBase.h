#pragma once

// A table window's view of the client data model: a copy of the table's
// fixed record with its club and union, the game rules of the table, the
// state the window draws right now, and a cursor over the game states and
// animation events the data model stores for the table's games. The window
// walks the cursor one event at a time and animates each event between the
// state before and the state after it, so the drawing state lags behind the
// newest stored state while animations run.
//
// States are shared with the store and never changed in place: the
// mutable*() operations swap the held pointer for a private clone first.
// GUI thread only; every read of the data model goes through its stores'
// own locks, one call at a time.

#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

#include "cdm/stores/Games.h"
#include "common/game/CardsSet.h"
#include "common/game/ClientGameStateBase.h"
#include "common/game/GameParameters.h"
#include "common/records/ChatMessageInfo.h"
#include "common/records/ClubInfo.h"
#include "common/records/ClubUnionRecords.h"
#include "common/records/ReplayAndBountyRecords.h"
#include "common/records/TableInfo.h"
#include "common/records/TablePlayerRecords.h"
#include "common/records/TournamentInfoEx.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace gui {
class CTableGraphicsDataBase;
class ITableGraphics;
class CSkinLSBase;
}
namespace cdm {
class CClientDataModel;
}

namespace gui {

class CSkinLS;
class CResLoader;

// The position in a stored game; the game-state store creates and moves it.
using CGameCursor = cdm::CReplayPosition;

// What one step of the store hands back. A step built from one state alone
// holds that state in all three pointers and a default event.
struct CAnimationStep {
    using StatePtr = std::shared_ptr<const Poker::CClientGameStateBase>;

    CAnimationStep() = default;
    explicit CAnimationStep(const StatePtr& state) : m_stateBefore(state), m_stateAction(state), m_stateAfter(state) {}

    StatePtr m_stateBefore;
    StatePtr m_stateAction;
    Poker::CAnimationEvent m_event;
    StatePtr m_stateAfter;
};

// The level data of a tournament as the table window shows it.
struct CTournamentLevelState {
    std::uint32_t level = 0;
    std::int64_t currentBlind = 0;
    std::int64_t currentBigBlind = 0;
    std::int64_t currentAnte = 0;
    std::int64_t nextBlind = 0;
    std::int64_t nextBigBlind = 0;
    std::int64_t nextAnte = 0;
    std::uint32_t levelTime = 0;
    std::uint32_t breakTime = 0;
    std::uint32_t resumeTime = 0;
    std::uint32_t playTime = 0;
    bool isLevelTimePaused = false;
    std::time_t receivedAt = 0;
};

class CGameDataHelperBase {
public:
    using StatePtr = std::shared_ptr<const Poker::CClientGameStateBase>;

    // Animation event types that mark a step onto a stored snapshot and a
    // step past the newest one.
    static constexpr std::int32_t kStepOntoSnapshot = 13;
    static constexpr std::int32_t kStepPastNewest = 14;

    CGameDataHelperBase(const Poker::CTableInfo& table, std::uint32_t playerEntryIdx, cdm::CClientDataModel* dataModel,
                        bool isReplay, bool isPreview);
    virtual ~CGameDataHelperBase();
    CGameDataHelperBase(const CGameDataHelperBase&) = delete;
    CGameDataHelperBase& operator=(const CGameDataHelperBase&) = delete;

    virtual bool isCombinationAvailable() const { return false; }
    virtual bool isClientInHand(bool excludeFolded) const;
    // False when the client has no seat or the table is not dealing (table
    // states 1 to 3); else whether the client's seat is dealt in (flag bit 1)
    // and not away (flag bit 0).
    virtual bool isClientInHand(const Poker::CClientGameStateBase& state, bool excludeFolded) const;
    // Not const: without `query` the answer updates the show-cards
    // bookkeeping of the pointer's while (the flags below).
    virtual bool isShowCardsAvailable(std::uint64_t seatIdx, bool query);
    virtual void getCombinationTexts(tvl::base::CStringUtf8& upper, tvl::base::CStringUtf8& lower) const;
    // The table's blinds as money of its money type, in the skin's stakes text.
    virtual tvl::base::CStringUtf8 formatStakes(const CSkinLS& skin) const;
    // Whether the player's options show this table's amounts in big blinds.
    static bool isFundsInBigBlindsShown(const Poker::CTableInfoPermanent& table);
    // An amount in big blinds to one decimal place ("12", "0.5", "-3.2"), in
    // the bundle's format when asked for and present.
    static tvl::base::CStringUtf8 formatFundsInBigBlinds(std::int64_t amount, std::int64_t bigBlind, bool useFormat);
    // An amount of the table: in big blinds where the player wants them,
    // else as money of the table's money type.
    static tvl::base::CStringUtf8 formatTableFunds(std::int64_t amount, const Poker::CTableInfoPermanent& table,
                                                   std::int64_t bigBlind, bool currencyFormat);
    // The drawing state's game id in the skin's hand-number text.
    virtual tvl::base::CStringUtf8 formatHandNumber(const CSkinLS& skin) const;
    // Moves the helper to another table of the same kind; false (nothing
    // changed) when the seat count or game type differs or either side is a
    // mixed-game table.
    virtual bool setTable(const Poker::CTableInfo& table, std::uint32_t playerEntryIdx);
    virtual void setDrawingState(const StatePtr& state);
    virtual bool isTournamentTable() const { return m_tableInfo.tour != 0; }
    // True once per arming, when the one-shot delay has run out.
    virtual bool isDelayElapsed();

    const Poker::CClientGameStateBase& drawingState() const { return *m_drawingState; }
    const Poker::CTableInfoPermanent& tableInfo() const { return m_tableInfo; }
    const Poker::CGameParameters& gameParams() const { return m_gameParameters; }

    const Poker::CClientGameStateBase* stepStateBefore() const { return m_step.m_stateBefore.get(); }
    const Poker::CClientGameStateBase* stepStateAction() const { return m_step.m_stateAction.get(); }
    const Poker::CClientGameStateBase* stepStateAfter() const { return m_step.m_stateAfter.get(); }
    Poker::CClientGameStateBase* mutableStepStateBefore() { return makePrivate(m_step.m_stateBefore); }
    Poker::CClientGameStateBase* mutableStepStateAction() { return makePrivate(m_step.m_stateAction); }
    Poker::CClientGameStateBase* mutableStepStateAfter() { return makePrivate(m_step.m_stateAfter); }
    Poker::CClientGameStateBase* mutableDrawingState() { return makePrivate(m_drawingState); }

    // A step was produced and its state has the table's seat count.
    bool moveToNextStep();
    bool moveToPrevStep();
    void applyStepActionState();
    void applyStepAfterState();
    bool isCursorAtHandEnd();
    // The first snapshot and first event of the game.
    void resetCursor(std::uint32_t gameId);
    // The newest game's newest snapshot, on its last event.
    void resetCursorToLastGame();
    void moveCursor(std::int32_t delta);

    bool getCurrentGameState(Poker::CClientGameStateBase& out);
    bool getGameState(Poker::CClientGameStateBase& out, std::uint32_t gameId);
    std::uint32_t getPreviousGameId();
    // A changed record of the same table; a mixed-game table keeps the game
    // it plays now.
    void updateTableInfo(const Poker::CTableInfo& table);

    // --- seats, turns and timers ------------------------------------------------
    bool isClientSeat(std::uint64_t seat) const;
    // A free seat (or one flagged 'T') of a cash table while the client sits
    // nowhere and no sit-down of this table is on its way. A seat beyond the
    // drawing state's seats raises std::out_of_range.
    bool canTakeSeat(std::uint64_t seat) const;
    // The seat's second card set; empty for no seat. A seat beyond the
    // drawing state's seats raises std::out_of_range.
    Poker::CCardsSet getPlayerCards(std::uint64_t seat) const;
    // The length of a turn: the seconds per move, shortened (or, for a seat
    // on its time bank, lengthened) by the product's margin; 0 when shorter
    // than the product's minimal turn unless a time bank exists.
    std::int32_t getTurnTimeMs() const;
    // The client is in the hand, to act, has actions offered and time left.
    bool isClientTurnWithTimeLeft() const;
    bool isClientTurnWithTimeLeft(const Poker::CClientGameStateBase& state) const;
    // The turn time left of a seat: the running turn's for the acting seat
    // (and for no seat), else computed from the state's move time.
    std::int32_t getActionTimeLeftMs(const Poker::CClientGameStateBase& state, std::uint64_t seat) const;
    std::int32_t getActionTimeLeftMs(std::uint64_t seat) const { return getActionTimeLeftMs(*m_drawingState, seat); }
    void restartActionTimer() { m_actionTimerStart = nowMicroseconds(); }
    std::int32_t getActionElapsedMs() const;
    // The running turn's time left from its total; returns the elapsed ms.
    std::uint32_t updateActionTimeLeft();
    void startPause() { m_pauseStart = std::time(nullptr); }
    void clearPause() { m_pauseStart = 0; }
    std::int32_t getPauseSecondsLeft() const;
    // The blinds in force: a tournament's current level when known, else the
    // table's own.
    std::int64_t getCurrentSmallBlind() const;
    std::int64_t getCurrentBigBlind() const;
    // A rebuy tournament without an add-on.
    bool isRebuyTournamentWithoutAddon() const;
    // A club table created by the logged-in player.
    bool isClientTableOwner() const;
    // The owner club of the table's union has a managing role, or (unless
    // strict on a union whose games are not managed by its members) the
    // union lets its members manage.
    bool isClubManagerOrOwner(bool strict) const;

    // The table's record of a seated player at the entry of his drawn seat;
    // an empty record (player id 0) when there is none.
    Poker::CTablePlayerInfo findTablePlayer(std::uint32_t playerId) const;
    // The player's level: the logged-in player's own, else the table's.
    std::uint32_t getPlayerLevel(std::uint32_t playerId) const;
    bool hasPlayerBounty(std::uint32_t playerId) const;
    // The bounty on a seated player's head in the tournament's money.
    std::int64_t getPlayerBountyAmount(std::uint32_t playerId) const;

    // The tooltip of a player's bounty: the progressive-knockout split of the
    // reward and the fixed bounty, each on its own line; empty for a player
    // who is not at the table.
    tvl::base::CStringUtf8 getPlayerBountyInfo(std::uint32_t playerId) const;
    // The call-time image carries no tooltip text.
    tvl::base::CStringUtf8 getPlayerCallTimeInfo(std::uint32_t) const { return tvl::base::CStringUtf8(); }
    // The skin node of the table layout: "/table" (a preview's own
    // "/table_preview" when the skin has one), with "_vertical" for the
    // portrait orientation (1) when the skin lays out this seat count
    // vertically, and "_xphone" on the phone layout. verticalFound, when
    // given, learns whether the vertical variant exists.
    virtual tvl::base::CStringUtf8 getSkinNodePath(const CResLoader& loader, std::uint32_t orientation,
                                                   bool* verticalFound) const;

    // The caption and the game-type label of a mixed cash table; the poker
    // helper puts the mixed game's texts in, the base leaves them as given.
    virtual tvl::base::CStringUtf8 adjustWindowCaption(const CSkinLS&, const tvl::base::CStringUtf8& caption) const {
        return caption;
    }
    virtual tvl::base::CStringUtf8 adjustGameTypeLabel(const CSkinLS&, const tvl::base::CStringUtf8& label) const {
        return label;
    }

    // --- the logged-in player, the tournament and rebuys -------------------------
    // The background of a spin-and-go table: the picture the table skin
    // gives for the table background skin in use (its place among the
    // installed ones, 0 when it is not one of them) and the game, into the
    // graphics' table background.
    void loadSpinAndGoBackground(const tvl::base::CStringUtf8& pathPrefix, CTableGraphicsDataBase& graphics,
                                 const CResLoader& tableLoader, const tvl::base::CStringUtf8& backgroundRoot) const;
    // The table-info picture of the skin, or, on a spin-and-go table without
    // one, the prize pool written with the skin's character pictures; into
    // the graphics. Errors end the load quietly.
    void loadTableInfoImage(const tvl::base::CStringUtf8& pathPrefix, ITableGraphics& graphics,
                            const CResLoader& tableLoader, const CSkinLSBase& texts) const;
    // Whether the table is a spin-and-go tournament's whose prize is shown.
    bool hasSpinAndGoBackground() const;

    // The logged-in player's id (0 without a data model).
    std::uint32_t getPlayerId() const;
    // Whether the client's own game (the drawing state's game is the one the
    // client plays) holds a player action of the seat.
    bool hasClientGameSeatAction(std::uint64_t seat, std::uint32_t action) const;
    // The table's tournament record; a default record for a cash table.
    Poker::CTournamentInfoEx getTournamentInfo() const;
    // 'A' for a cash table, else the tournament's state.
    std::uint32_t getTournamentState() const;
    // The client's entry plays at the final table of its tournament, which
    // is this one.
    bool isFinalTournamentTable() const;
    // The seated client may rebuy now: allowed for his entry, not flagged
    // against it on his seat, no sit-down of his on its way, and at most the
    // tournament's chip threshold in front of him.
    bool isRebuyAvailable() const;
    // A rebuy, in a double-rebuy tournament, with two rebuys left (or no
    // limit).
    bool isDoubleRebuyAvailable() const;
    // The offer to share the prize may show: the seated client is not away,
    // and (unless the product always shows it) it is not his turn and no
    // rebuy decision of his is pending.
    bool isSharedPrizeOfferAvailable() const;
    // The length of the wait for players deciding on a rebuy at this table;
    // 0 when nobody is awaited.
    std::int32_t getRebuyWaitTotalMs() const;
    // What is left of the seat's player's rebuy wait; -1 for no seat or a
    // player who is not awaited. A seat beyond the drawing state's seats
    // raises std::out_of_range.
    std::int32_t getRebuyWaitLeftMs(std::uint64_t seat) const;
    // The logged-in player manages or owns the table's club.
    bool isClientClubManager() const;
    // The country of a seated player; a default record when not at the table.
    Poker::CCountryInfo getPlayerCountry(std::uint32_t playerId) const;
    // A seated player's call time is running: a price and a call time were
    // set, and the table's call time is longer than what has been used.
    bool isCallTimeRunning(std::uint32_t playerId, std::int32_t callTime, std::int64_t callTimePrice) const;

    // The table offers the call-time feature.
    bool isCallTimeAvailable() const;

    // The newest stored game of this table and entry (0 when none).
    std::uint32_t newestGameId() const;

    cdm::CClientDataModel* m_dataModel;
    Poker::CTableInfoPermanent m_tableInfo;
    Poker::CClubInfo m_clubInfo;
    Poker::CClubUnionInfo m_clubUnionInfo;
    Poker::CGameParameters m_gameParameters;
    StatePtr m_drawingState;
    std::uint32_t m_playerEntryIdx;
    CGameCursor m_cursor;
    CAnimationStep m_step;
    bool m_stepActionApplied = false;
    bool m_isReplay;
    bool m_isPreview;
    bool m_isXPhoneLayout = false;
    std::uint64_t m_prevRoundN = ~std::uint64_t(0);
    std::int32_t m_tournamentLevel = -1;
    CTournamentLevelState m_tournamentLevelState;
    std::int32_t m_actionTimeLeftMs = 0;
    std::int32_t m_actionTimeTotalMs = 0;
    std::int64_t m_actionTimerStart = 0;
    std::time_t m_pauseStart = 0;
    std::int64_t m_clientWinAmount = 0;
    std::vector<std::uint64_t> m_seatValues;
    bool m_showCardsFlagA = false;
    bool m_showCardsFlagB = false;
    bool m_showCardsFlagC = false;
    std::int64_t m_delayStart = 0;
    bool m_delayArmed = false;
    std::uint32_t m_delaySeconds = 2;
    std::uint32_t m_clientGameId = 0;
    std::time_t m_createdAt = 0;
    bool m_deferSpinAndGoPrize = false;

    // Wall clock in microseconds.
    static std::int64_t nowMicroseconds();
    static bool isRummyGameType(std::int32_t gameType) { return gameType == 65 || gameType == 86 || gameType == 87; }

    // ==== the drawing state reset and the client's noticed turn =====================================
    // The drawing state goes back to the empty table the helper starts with
    // (the stored steps and the cursor stay as they are).
    void resetDrawingState();
    // The client's turn has been noticed in the current hand (the poker
    // window sets it when the turn comes to the client); a new game clears it.
    bool m_clientTurnNoticed = false;
    // ==== end of the drawing state reset and the client's noticed turn ==============================

protected:
    // The node of one layout base path (see getSkinNodePath); variant goes
    // before the phone suffix, tablesElement names the seat layouts.
    tvl::base::CStringUtf8 resolveSkinNode(const CResLoader& loader, const char* base, std::uint32_t orientation,
                                           bool* verticalFound, const char* variant = "",
                                           const char* tablesElement = "table") const;
    // The skin node chosen for a preview base, falling back to the table's
    // own base when the skin has no preview node.
    tvl::base::CStringUtf8 skinNodeWithPreview(const CResLoader& loader, const char* previewBase,
                                               const char* tableBase, std::uint32_t orientation,
                                               bool* verticalFound, const char* variant = "",
                                               const char* tablesElement = "table") const;

private:
    Poker::CClientGameStateBase* makePrivate(StatePtr& held);
    bool step(bool forward);
    // The per-binding values, fresh: the fields that follow a new table.
    void bindFresh();
    void readClub();
    std::shared_ptr<Poker::CClientGameStateBase> freshState() const;
    Poker::CTournamentInfoEx tournamentRecord() const;
};

}  // namespace gui
}  // namespace Poker
