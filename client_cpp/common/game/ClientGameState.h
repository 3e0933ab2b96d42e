#pragma once

// The state of one poker hand at a table as the client sees it, for every
// poker variant. Beside the shared part it holds the side pots, the blinds,
// the limits of the client's next bet, the seats' combination names and
// mnemonics, the Chinese poker results and the position of the hand within
// a batch. Replaying an event moves chips between stacks, bets, pot and rake
// and cards onto the boards and the seats, keeping the side pots in step
// with the state the server sent.

#include <cstdint>
#include <vector>

#include "common/game/ChineseResults.h"
#include "common/game/ClientGameStateBase.h"
#include "common/game/Combination.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CClientGameState : public CClientGameStateBase {
public:
    // Chinese poker rows of a combination name.
    enum EChineseHand { HAND_FRONT = 0, HAND_MIDDLE = 1, HAND_BACK = 2 };

    CClientGameState();
    // With that many seats and one side pot of 0.
    explicit CClientGameState(std::size_t seatCount);
    CClientGameState(const CClientGameState&) = default;
    CClientGameState& operator=(const CClientGameState&) = default;
    ~CClientGameState() override;

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    CClientGameState* clone() const override;
    using CClientGameStateBase::processEvent;
    using CClientGameStateBase::processEventFunds;
    // `next` must be a CClientGameState (std::bad_cast otherwise, after the
    // shared part of the step has been applied).
    void processEvent(const CGameEvent& event, const CClientGameStateBase& next, bool parallel,
                      bool withRemovals) override;
    void processEventFunds(const CGameEvent& event, const CClientGameStateBase& next, bool parallel,
                           bool withRemovals) override;
    // The desk's pot and every side pot zeroed; the side pots keep their
    // number.
    void clearRoundData() override;

    bool operator==(const CClientGameState& other) const;
    bool operator!=(const CClientGameState& other) const { return !(*this == other); }

    // callFunds plus the active seat's bet; 0 without an active seat.
    std::int64_t getCallTarget() const;
    // Nothing when the index is beyond the side pots.
    void setSidePot(std::size_t index, std::int64_t amount);
    void clearAllBets();

    // The seat's line of highCName: one of the three Chinese
    // names when the line holds three, else the whole line; the whole text
    // when its lines do not match the seats. Empty for a seat index beyond
    // the seats or a part above 2.
    tvl::base::CStringUtf8 getHighCombinationName(std::uint64_t seatIndex, int part) const;
    tvl::base::CStringUtf8 getClientHighCombinationName(int part) const;
    tvl::base::CStringUtf8 getHighCombinationName(const CClientSeat& seat, int part) const;
    // The combination built from the same selection on highCMnemo (a
    // combination code); an empty hold'em combination when the lines do not
    // match the seats, for a seat index beyond the seats or a part above 2.
    CCombination getHighCombination(std::uint64_t seatIndex, int part) const;
    CCombination getClientHighCombination(int part) const;
    CCombination getHighCombination(const CClientSeat& seat, int part) const;

    // Chinese poker results. The seat-record forms use the seat's player id;
    // the index forms throw std::out_of_range for an index beyond the seats.
    CChineseP2PResult getP2PResult(const CClientSeat& a, const CClientSeat& b) const;
    CChineseP2PResult getP2PResult(std::uint64_t a, std::uint64_t b) const;
    CChineseP2PResult getPlayerTotalPoints(const CClientSeat& seat) const;
    CChineseP2PResult getPlayerTotalPoints(std::uint64_t seatIndex) const;
    CChinesePlayerHandResults getPlayerHandResults(const CClientSeat& seat) const;
    CChinesePlayerHandResults getPlayerHandResults(std::uint64_t seatIndex) const;
    // A negative number gives the last hand's results.
    CChineseHandResults getHandResults(std::int32_t handNumber) const;
    std::uint64_t getChineseHandsCount() const;

    std::vector<std::int64_t> sidePots;
    std::uint64_t SBIdx;
    std::uint64_t BBIdx;
    std::int64_t callFunds;
    std::int64_t minRaiseFunds;
    std::int64_t maxRaiseFunds;
    std::int64_t stepFunds;
    std::int64_t maxBet;
    tvl::base::CStringUtf8 highCName;
    tvl::base::CStringUtf8 lowCName;
    tvl::base::CStringUtf8 highCMnemo;
    tvl::base::CStringUtf8 lowCMnemo;
    std::vector<CChineseP2PResult> p2pResults;
    std::vector<CChinesePlayerHandResults> playerHandResults;
    std::vector<CChineseHandResults> handResults;
    std::uint64_t chineseBatchTotal;
    std::uint64_t chineseBatchCurrent;
    std::uint64_t mixedBatchTotal;
    std::uint64_t mixedBatchCurrent;
    std::int32_t lowerCard;

private:
    // Rebuilds a seat's Chinese hands from the next state when that has more
    // cards in its hands.
    void catchUpChineseHands(std::uint64_t seatIndex, const CClientGameState& next);
    // Side pot p takes the next state's value; up to the amount leaves the
    // desk's pot.
    void updatePot(std::uint64_t potIndex, std::int64_t amount, const CClientGameState& next);
    // Collected chips go to the desk's pot and to side pot 0.
    void potTail();
    void collectBets();
    void collectAntes();
    static tvl::base::CStringUtf8 selectLine(const tvl::base::CStringUtf8& text, std::size_t seatCount,
                                             std::uint64_t seatIndex, int part);
};

}  // namespace Poker
