#pragma once

// The display texts that the forms share: amounts, prizes and prize pools,
// tournament names and questions, statistics rows, periods, table names and
// stake cells, tournament information lines, card and combination names and
// plural keys. Every function is stateless and returns a new text; words come
// from the skin's text table, then from the global strings bundle, and a key
// that neither holds shows as the key itself. Templates hold numbered
// placeholders (%1 to %4) filled by tvl::base::formatArg. GUI thread only.

#include <array>
#include <cstdint>
#include <vector>

#include "tvl/Core/StringUtf8.h"

namespace Poker {
class CTournamentInfo;
class CTournamentInfoEx;
class CTournamentPrizeDistribution;
class CPlayerInTournamentInfo;
class CGrantTicketInfo;
class CTableInfoPermanent;
class CCardsSet;
class CPrizeConfig;

namespace gui {
class CSkinLS;
}

// One row of a statistics list; `caption` marks a caption or total row.
struct TableStatisticsRow {
    tvl::base::CStringUtf8 text;
    bool caption = false;
};

// The statistics counters of one player at one table: 0-2 hands in the small
// blind, big blind and other positions; 3-5 flops seen from them; 6 pots won;
// 7 pots won with cards shown; 8-11 stud hands counted per street.
typedef std::array<std::uint64_t, 13> TableStatisticsCounters;

// A tournament's state as the tournament table's statistics show it.
struct TournamentStatisticsSummary {
    bool blinds = false;
    bool unitCost = false;
    bool levelInfo = false;
    bool clockPaused = false;
    bool placed = false;
    std::uint64_t place = 0;  // counted from 1
    std::uint64_t playersLeft = 0;
    std::uint64_t entries = 0;
    std::uint64_t registered = 0;
    std::uint64_t placesPaid = 0;
    std::int64_t avgStack = 0;
    std::int64_t minStack = 0;
    std::int64_t maxStack = 0;
    std::int32_t levelNumber = -1;  // from 0; negative: no current level
    std::int64_t levelAmount1 = 0;
    std::int64_t levelAmount2 = 0;
    std::int64_t levelAnte = 0;
    std::int64_t nextAmount1 = 0;
    std::int64_t nextAmount2 = 0;
    std::int64_t nextAnte = 0;
    std::int32_t secondsLeft = 0;
    std::int64_t stamp = 0;  // seconds since 1970 at which secondsLeft was taken
};

// The level amounts a tournament table keeps: a word not read here, then the
// current level's small blind, big blind and ante, then the next level's.
typedef std::array<std::int64_t, 7> TournamentLevelStakes;

namespace PokerFormatter {

// --- amounts and prizes ----------------------------------------------------
// The display text of an amount, in the money type the player chose for
// display where a rate is known ('T' is never converted).
tvl::base::CStringUtf8 formatMoney(std::int64_t amount, std::int32_t moneyType, bool withTemplate = true,
                                   bool zeroIntegerPart = true, bool zeroFraction = false);
tvl::base::CStringUtf8 formatPrizePool(const CTournamentInfoEx& t,
                                       const std::vector<CTournamentPrizeDistribution>& rows);
tvl::base::CStringUtf8 formatPrizePoolMoneyAndTickets(const CTournamentInfoEx& t,
                                                      const std::vector<CTournamentPrizeDistribution>& rows);
tvl::base::CStringUtf8 formatPlayerPrize(const CTournamentInfoEx& t, const CPlayerInTournamentInfo& entry);
tvl::base::CStringUtf8 formatPlacesPrize(const CPrizeConfig& config, const CTournamentInfoEx& t, std::uint32_t first,
                                         std::uint32_t last);
tvl::base::CStringUtf8 formatPlacesPrizeWithShares(const CPrizeConfig& config, const CTournamentInfoEx& t,
                                                   std::uint32_t first, std::uint32_t last);
tvl::base::CStringUtf8 formatPrizeShares(double mainShare, double secondShare);

// --- tournament names and questions --------------------------------------
tvl::base::CStringUtf8 formatMultiFlightTournamentName(const CTournamentInfo& t);
tvl::base::CStringUtf8 formatTournamentName(const CTournamentInfo& t, bool formatted, bool showGuaranteed);
tvl::base::CStringUtf8 formatTournamentRegistrationQuestion(const CTournamentInfo& t, std::uint32_t entries,
                                                            const CGrantTicketInfo& ticket);
tvl::base::CStringUtf8 formatTournamentUnregistrationQuestion(const CTournamentInfo& t, std::uint32_t entries);
tvl::base::CStringUtf8 formatTablePasswordQuestion();

// --- statistics ------------------------------------------------------------
void formatTableStreetStatistics(const gui::CSkinLS& texts, std::vector<TableStatisticsRow>& rows, bool holdemFamily,
                                 bool totalOnly, const TableStatisticsCounters& counters);
void formatTableWonPotsStatistics(const gui::CSkinLS& texts, std::vector<TableStatisticsRow>& rows,
                                  const TableStatisticsCounters& counters);
// `now`: the present time in seconds since 1970; -1 reads the system clock.
void formatTournamentStatistics(const gui::CSkinLS& texts, std::vector<TableStatisticsRow>& rows,
                                const TournamentStatisticsSummary& summary, std::int32_t moneyType,
                                std::int64_t now = -1);

// --- periods, cards, table names, stake cells ----------------------------
tvl::base::CStringUtf8 formatTimePeriod(const gui::CSkinLS& texts, std::int32_t seconds, bool tournamentLabel);
tvl::base::CStringUtf8 formatSecondsPeriod(std::int32_t seconds, const gui::CSkinLS& texts);
tvl::base::CStringUtf8 formatCardsSet(const CCardsSet& set);
void appendCardsText(tvl::base::CStringUtf8& target, const std::vector<int>& cards);
tvl::base::CStringUtf8 formatTableName(const CTableInfoPermanent& table, bool formatted);
tvl::base::CStringUtf8 formatTiledTableStakes(const CTableInfoPermanent& table, const gui::CSkinLS& texts);
tvl::base::CStringUtf8 formatTiledTableBuyIn(const CTableInfoPermanent& table, std::int64_t minBuyIn,
                                             std::int64_t maxBuyIn, const gui::CSkinLS& texts);
tvl::base::CStringUtf8 formatTiledTableCell(const CTableInfoPermanent& table, std::int64_t minBuyIn,
                                            std::int64_t maxBuyIn, const gui::CSkinLS& texts);
// A period template read as numbered placeholders, or, when it is written
// for printf, with its %d, %i and %u mapped to the values in order; any other
// conversion is shown as text. Never handed to printf.
tvl::base::CStringUtf8 fillPeriodTemplate(const tvl::base::CStringUtf8& pattern, const std::int32_t* values,
                                          std::size_t count);

// --- tournament information ------------------------------------------------
tvl::base::CStringUtf8 formatBuyIn(const CTournamentInfo& t, const gui::CSkinLS& texts,
                                   const tvl::base::CStringUtf8& prefix);
tvl::base::CStringUtf8 formatTournamentInfoBuyIn(const CTournamentInfo& t);
tvl::base::CStringUtf8 formatTournamentInfoLine(const CTournamentInfo& t);
tvl::base::CStringUtf8 formatTournamentGameLine(const CTournamentInfo& t);
tvl::base::CStringUtf8 formatKnockoutRewards(const CTournamentInfo& t, bool caption);
tvl::base::CStringUtf8 formatReEntries(const CTournamentInfo& t, const gui::CSkinLS& texts,
                                       const tvl::base::CStringUtf8& prefix, const tvl::base::CStringUtf8& name);

// --- tournament buy-in, speed, stakes, rebuys ----------------------------
tvl::base::CStringUtf8 formatBuyInWithChips(const CTournamentInfoEx& t, const gui::CSkinLS& texts,
                                            const tvl::base::CStringUtf8& prefix);
tvl::base::CStringUtf8 formatTournamentGameAndBuyIn(const CTournamentInfo& t);
tvl::base::CStringUtf8 formatTournamentSpeedIndex(const CTournamentInfo& t);
tvl::base::CStringUtf8 formatTournamentSpeed(const CTournamentInfo& t);
// The state of the tournament with its time: starts in, late registration,
// running for, completed ago, else the state's name. A set but malformed
// start or end text raises the date-time errors of timeDiff.
tvl::base::CStringUtf8 formatTournamentStatusTime(const CTournamentInfo& t, const gui::CSkinLS& texts);
tvl::base::CStringUtf8 formatLevelStakes(const TournamentLevelStakes& stakes, bool chinese, bool anteOnly,
                                         const gui::CSkinLS& texts);
tvl::base::CStringUtf8 formatNextLevelStakes(const TournamentLevelStakes& stakes, bool chinese, bool anteOnly,
                                             const gui::CSkinLS& texts);
tvl::base::CStringUtf8 formatPlacesPaid(const std::vector<CTournamentPrizeDistribution>& rows,
                                        const gui::CSkinLS& texts);
tvl::base::CStringUtf8 formatRebuyFeeTip(const CTournamentInfoEx& t, const gui::CSkinLS& texts, std::int64_t count);
tvl::base::CStringUtf8 formatAddonFeeTip(const CTournamentInfoEx& t, const gui::CSkinLS& texts);
tvl::base::CStringUtf8 formatRebuyTooltip(const CTournamentInfoEx& t, const tvl::base::CStringUtf8& key,
                                          const gui::CSkinLS& texts, std::int64_t count);
tvl::base::CStringUtf8 formatAddonTooltip(const CTournamentInfoEx& t, const tvl::base::CStringUtf8& key,
                                          const gui::CSkinLS& texts);
tvl::base::CStringUtf8 formatReEntryInfo(const CTournamentInfoEx& t, const gui::CSkinLS& texts,
                                         const tvl::base::CStringUtf8& prefix);

// --- cards, plurals, prize cells, periods ---------------------------------
tvl::base::CStringUtf8 getPluralFormKey(const tvl::base::CStringUtf8& key, const tvl::base::CStringUtf8& language,
                                        std::int32_t count);
// The combination's name by its code; `gameType` is the game type of the
// rules it was evaluated with and `part` the hand part.
tvl::base::CStringUtf8 formatCombinationName(std::uint32_t gameType, std::int32_t code, std::uint8_t part);
tvl::base::CStringUtf8 formatCardValueName(std::uint32_t value);
tvl::base::CStringUtf8 formatCardSuitName(std::uint32_t suit);
tvl::base::CStringUtf8 formatPrizeCell(const CTournamentInfoEx& t, const CTournamentPrizeDistribution& row);
std::int32_t roundTimePeriod(std::int32_t seconds);

}  // namespace PokerFormatter
}  // namespace Poker
