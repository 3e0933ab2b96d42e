#pragma once

// The writer of the player's hand-history text files. Built for one game
// update of a flop-poker table and destroyed after it: it decides from the
// game-state store whether the start part of the hand (header, seats, forced
// bets, hole cards) or its end part (actions, streets, showdown, summary) is
// due, replays the hand from the stored snapshots and appends that part to
// the hand's file. Runs on the data model's thread; file writing happens
// outside every lock.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "cdm/handhistory/EnglishNames.h"
#include "cdm/stores/Games.h"
#include "common/records/TableInfo.h"
#include "common/records/TournamentInfoEx.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
class CClientGameState;
class CGameParameters;

namespace cdm {

class CTournamentsStore;

// What the writer uses of the data model.
struct CHandHistoryServices {
    CGames* games = nullptr;
    CTournamentsStore* tournaments = nullptr;
    // (nick, display name) -> the name written; default: the display name
    // when set, else the nick.
    std::function<tvl::base::CStringUtf8(const tvl::base::CStringUtf8&, const tvl::base::CStringUtf8&)>
        chooseDisplayName;
    // The smallest amount of the table's money type (the all-in threshold);
    // default: 1.
    std::function<std::int64_t(const Poker::CTableInfoPermanent&)> smallestAmount;
    // After an end part was written: the data model's markHandHistoryFinished
    // (marks the game and removes old files); default: marks the game.
    std::function<void(std::uint32_t)> markFinished;
};

class CHandHistoryWriter {
public:
    CHandHistoryWriter(const CHandHistoryServices& services, const Poker::CTableInfoPermanent& table,
                       const Poker::CTournamentInfoEx& tournament, std::uint32_t gameId);
    ~CHandHistoryWriter();
    CHandHistoryWriter(const CHandHistoryWriter&) = delete;
    CHandHistoryWriter& operator=(const CHandHistoryWriter&) = delete;

    // Writes the part of the hand that is due, if any. Never throws: failures
    // are logged on "HHW" at ERROR.
    void writeHandHistory(const tvl::base::CStringUtf8& folder);

    // The file name of the hand for the current UTC date.
    tvl::base::CStringUtf8 makeFileName(std::uint64_t clientEntryIdx) const;

    static tvl::base::CStringUtf8 toRoman(std::uint32_t value);
    static tvl::base::CStringUtf8 ordinalText(std::int64_t value);

private:
    struct SeatSummary;
    struct Pass;

    void writeHandHistoryUnguarded(const tvl::base::CStringUtf8& folder);
    // Runs the replay pass; false when nothing was written.
    bool writeHand(const tvl::base::CStringUtf8& folder, const tvl::base::CStringUtf8& fileName, bool withHeader);
    void writeHeader(Pass& pass, const Poker::CClientGameState& state);
    std::uint64_t writeSeatChanges(Pass& pass, const Poker::CClientGameState& current,
                                   const Poker::CClientGameState& previous, bool drop);
    bool writeActions(Pass& pass, const Poker::CClientGameState& current, const Poker::CAnimationEvent& event,
                      bool drop);
    void writeCollected(Pass& pass, const Poker::CClientGameState& current, const Poker::CClientGameState& previous,
                        const Poker::CAnimationEvent& event, bool drop);
    void writeStreet(Pass& pass, const Poker::CClientGameState& current, const Poker::CClientGameState& previous);
    void writeTournamentFinish(Pass& pass, const Poker::CClientGameState& current);
    void writeSummary(Pass& pass, const Poker::CClientGameState& current);

    tvl::base::CStringUtf8 seatName(const Poker::CClientSeat& seat) const;
    tvl::base::CStringUtf8 amount(std::int64_t value) const;
    std::int64_t allInThreshold() const;
    bool isAllIn(const Poker::CClientSeat& seat) const;
    bool isAllIn(const Poker::CClientSeat& seat, std::int64_t stack) const;
    std::vector<std::int64_t> stacksOnceBetsAreMade(const Poker::CClientGameState& current);
    tvl::base::CStringUtf8 bestHand(const Poker::CClientGameState& state, const Poker::CClientSeat& seat) const;
    std::uint64_t holeCards() const;
    std::uint64_t alternativeHoleCards() const;

    CHandHistoryServices m_services;
    Poker::CTableInfoPermanent m_table;
    Poker::CTournamentInfoEx m_tournament;
    std::uint32_t m_gameId;
    CReplayPosition m_position;
    CGameStep m_step;
    CEnglishNames m_names;
    std::unique_ptr<Poker::CGameParameters> m_rules;
};

}  // namespace cdm
}  // namespace Poker
