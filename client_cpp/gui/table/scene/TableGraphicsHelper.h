#pragma once

// What the table graphics data asks of its table: the table's game data
// helper implements this interface and outlives every graphics data object
// that refers to it.

#include <cstdint>

#include "common/game/CardsSet.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {
namespace gui {

class CResLoader;
class CSkinLSBase;
class CTableGraphicsDataBase;

class ITableGraphicsHelper {
public:
    static constexpr std::uint32_t kNoSeat = 255;

    virtual ~ITableGraphicsHelper() = default;

    // Seat count of the table; fixed while a graphics data object lives.
    virtual std::uint32_t maxPlayers() const = 0;
    virtual std::uint32_t gameType() const = 0;
    // Bit 0 marks a rapid table.
    virtual std::uint32_t tableFlags() const { return 0; }
    virtual std::uint64_t tournamentId() const { return 0; }
    virtual std::uint32_t moneyType() const { return 'R'; }
    virtual std::int64_t smallBlind() const { return 0; }
    // The client's server seat index, kNoSeat when the client has no seat.
    virtual std::uint32_t clientSeat() const = 0;
    // Whether the seat's entry in the game state carries the has-cards flag.
    virtual bool seatHasCards(std::uint32_t seat) const = 0;
    // The card set of the seat in the current game state; empty for kNoSeat.
    virtual CCardsSet playerCards(std::uint32_t seat) const = 0;
    virtual bool canSelectCards(std::uint32_t seat, bool flag) const { return false; }
    virtual bool canShowCombination() const { return false; }
    // The number of table (board) card places of the game.
    virtual std::uint32_t tableCardsCount() const { return 5; }
    // The number of cards on the board (of the second run when `secondRun`).
    virtual std::uint32_t boardCardsCount(bool secondRun) const { return 0; }
    // The cards of the first board, face-down ones as CCardsSet::HIDDEN_CARD.
    virtual CCards boardCards() const { return CCards(); }
    // The cards of the second run's board; empty while there is none.
    virtual CCards secondBoardCards() const { return CCards(); }
    // The table's run-it-twice letter, '_' when run-it-twice is off.
    virtual char runItTwiceMode() const { return '_'; }
    // The pot type letter of the game being played ('F', 'U', 'P', ...).
    virtual std::uint32_t potType() const { return 'F'; }
    // The number of cards a player holds in the table's game; by default the
    // hole cards of the game type's rules, 0 for an unknown game type.
    virtual std::uint32_t playerCardsCount() const;
    // The text of an amount of the table's money.
    virtual tvl::base::CStringUtf8 formatTableFunds(std::int64_t amount) const = 0;

    // A spin-and-go tournament table whose look is not held back: the
    // loader then takes the table background from the spin-and-go picture
    // and never reads the ordinary one.
    virtual bool usesSpinAndGoLook() const { return false; }
    // Reads the spin-and-go table background under `nodePath` (the window's
    // node) into the data; `backgroundRoot` is the folder of the table's
    // background skin. Nothing when the skin has no such picture.
    virtual void loadSpinAndGoTableBackground(const tvl::base::CStringUtf8& nodePath, CTableGraphicsDataBase& data,
                                              const CResLoader& tableLoader,
                                              const tvl::base::CStringUtf8& backgroundRoot) const {}
    // The table-info picture, or the prize pool drawn from the skin's
    // character pictures at a spin-and-go table; errors end it quietly.
    virtual void loadSpinAndGoTableInfo(const tvl::base::CStringUtf8& nodePath, CTableGraphicsDataBase& data,
                                        const CResLoader& tableLoader, const CSkinLSBase& texts) const {}
};

// Game type identifiers the graphics data tells apart.
bool isChineseGameType(std::uint32_t gameType);
bool isOpenFaceChineseGameType(std::uint32_t gameType);
bool isRummyGameType(std::uint32_t gameType);
// Razz, the studs and the telesinas: cards dealt in rows face up and down.
bool isStudLikeGameType(std::uint32_t gameType);

}  // namespace gui
}  // namespace Poker
