#pragma once

// A seat of a client game state: status flags, the seated player's chips and
// cards (CBaseSeat) and the player data the table draws (CClientSeat).
//
// Seats travel in game states in a compact form: an empty seat, or one that
// has not changed since the previous state of the same game, is one byte.
// Every operation that changes a seat sets the changed flag, so that the full
// form goes out exactly for the seats that changed.

#include <cstdint>

#include "common/game/AttributesMixin.h"
#include "common/game/CardsSet.h"
#include "common/game/Money.h"
#include "common/protocol/Serializable.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

// Bits of CBaseSeat::status.
enum ESeatStatus : std::uint32_t {
    SEAT_AWAY = 0x1,            // 'A': sitting out
    SEAT_DEALT = 0x2,           // 'D': dealt into the current hand
    SEAT_B = 0x4,               // 'B'
    SEAT_FOLDED = 0x8,          // 'F'
    SEAT_P = 0x10,              // 'P'
    SEAT_X = 0x20,              // 'X'
    SEAT_FEMALE = 0x40,         // printed as the gender of a client seat
    SEAT_RESERVED = 0x80,       // 'R': never dealt in
    SEAT_T = 0x100,             // 'T'
    SEAT_WAITING = 0x200,       // 'W': never dealt in
    SEAT_CHANGED = 0x8000,      // changed since the last state
    SEAT_Y = 0x10000,           // 'Y'
    SEAT_L = 0x1C00000,         // 'L': any of the three bits
    SEAT_S = 0x2000000,         // 'S'
    SEAT_C = 0x4000000,         // 'C'
    SEAT_H = 0x8000000,         // 'H'
    SEAT_PRO = 0x10000000,      // 'O'
    SEAT_I = 0x20000000,        // 'I'
    SEAT_U = 0x40000000,        // 'U'
    SEAT_HAND_FLAGS = 0x3F0000, // 0x10000 to 0x200000, cleared for each hand
};

// Bits of CBaseSeat::status2.
enum ESeatStatus2 : std::uint32_t {
    SEAT2_Z = 0x1,              // 'Z'
    SEAT2_SIT_IN = 0x8,         // 's': lets an away seat be dealt in
    SEAT2_R = 0x10,             // 'r'
    SEAT2_OTHER_WAIT = 0x40,    // set and cleared by setWaitFlags, not printed
    SEAT2_A = 0x80,             // 'a'
    SEAT2_P = 0x100,            // 'p'
    SEAT2_HAND_FLAGS = SEAT2_SIT_IN | SEAT2_R | SEAT2_P,
};

// Bits of CClientSeat::infoMask.
enum ESeatInfo : std::uint32_t {
    SEAT_INFO_HIGH_UPPER = 0x1,
    SEAT_INFO_LOW_UPPER = 0x2,
    SEAT_INFO_HIGH_LOWER = 0x4,
    SEAT_INFO_LOW_LOWER = 0x8,
    SEAT_INFO_COMBINATIONS = 0xF,
    SEAT_INFO_R = 0x10,
    SEAT_INFO_INSURANCE_SHIFT = 5,
    SEAT_INFO_INSURANCE = 0x60,
};

class CBaseSeat : public ISerializable, public CAttributesMixin {
public:
    // Protocol versions from which fields travel.
    static constexpr std::uint32_t VERSION_SECOND_CARDS = 191;
    static constexpr std::uint32_t VERSION_MONEY_TYPE = 225;
    static constexpr std::uint32_t VERSION_ATTRIBUTES = 299;
    // Stacks above this are never dealt in.
    static constexpr std::int64_t MAX_DEALT_STACK = 8999999999999999999LL;

    CBaseSeat();
    CBaseSeat(const CBaseSeat&) = default;
    CBaseSeat& operator=(const CBaseSeat&) = default;
    ~CBaseSeat() override;

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    virtual void clear();
    virtual bool isOccupied() const = 0;
    virtual bool canBeDealtIn(bool includeAway, std::int64_t minimumStack) const;

    void resetSeat();
    void initSeat(std::int64_t initialStack, std::int64_t minimumStack, bool deal);
    void startHand(bool includeAway, std::int64_t minimumStack);

    void addCard(int card);
    void removeCardAt(std::size_t index);
    void setCards(const CCardsSet& set);
    void setCardAt(std::size_t index, int card);
    void addSecondCard(int card);
    void removeSecondCardAt(std::size_t index);
    void setSecondCards(const CCardsSet& set);
    void setSecondCardAt(std::size_t index, int card);
    void clearCards();

    void setWaitFlags(bool wait, bool other);
    void clearHandFlags();

    std::int64_t moveBetToStack();
    std::int64_t betFromStack(std::int64_t amount);
    std::int64_t anteFromStack(std::int64_t amount);
    std::int64_t returnBetToStack(std::int64_t amount);
    void takeFromStack(std::int64_t amount);
    void addToBet(std::int64_t amount);
    void addToAnte(std::int64_t amount);
    void addToStack(std::int64_t amount);
    void clearBet();
    void clearAnte();
    void reduceBet(std::int64_t amount);

    bool isChanged() const { return (status & SEAT_CHANGED) != 0; }
    void markChanged() { status |= SEAT_CHANGED; }

    CCardsSet cards;
    CCardsSet secondCards;
    std::uint32_t status;
    std::uint32_t status2;
    std::int64_t stack;
    std::int64_t bet;
    std::int64_t ante;
    std::int16_t seatValue;
    std::uint16_t handValue;
    std::uint32_t level;
    int moneyType;

protected:
    bool baseEquals(const CBaseSeat& other) const;
};

class CClientSeat : public CBaseSeat {
public:
    // Protocol versions from which fields travel.
    static constexpr std::uint32_t VERSION_CALL_TIME = 260;
    static constexpr std::uint32_t VERSION_CALL_TIME_FLAG = 261;
    static constexpr std::uint32_t VERSION_WIN_CHANCE_LOW = 271;

    // The one-byte marker before a seat on the wire.
    enum EMarker : std::uint8_t {
        MARKER_EMPTY = 0,
        MARKER_CHANGED = 1,
        MARKER_UNCHANGED = 2,
    };

    // A seat read from an unknown marker carries this player id: the
    // game-state store then copies the seat from the previous state.
    static constexpr std::uint32_t PLACE_HOLDER_PLAYER = 1;

    CClientSeat();
    CClientSeat(const CClientSeat&) = default;
    CClientSeat& operator=(const CClientSeat&) = default;
    ~CClientSeat() override;

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;
    bool isOccupied() const override;

    bool isFree() const;
    bool allCardsKnown() const;
    std::uint32_t getInsuranceState() const;
    void setInsuranceState(std::uint32_t state);
    void setHighCombinationName(int board, const tvl::base::CStringUtf8& name);
    void setLowCombinationName(int board, const tvl::base::CStringUtf8& name);
    void clearCombinationNames();
    void setInsuranceFee(std::int64_t value);
    void setInsuranceClaim(std::int64_t value);
    void setCt(std::int32_t value);
    void setCtp(std::int64_t value);
    void setCtf(bool value);
    void setWinChance(float value);
    void setWinChanceLow(float value);

    // Takes the seat over for a player of the table (any record with the
    // table player's fields).
    template <class TTablePlayer>
    void fillFromPlayer(const TTablePlayer& player);

    bool operator==(const CClientSeat& other) const;
    bool operator!=(const CClientSeat& other) const { return !(*this == other); }

    std::uint32_t infoMask;
    std::uint32_t playerId;
    std::uint64_t playerEntryIdx;
    std::uint64_t entryCount;
    tvl::base::CStringUtf8 nick;
    std::uint32_t avatar;
    std::uint32_t rate;
    tvl::base::CStringUtf8 displayName;
    std::uint32_t countryId;
    std::int64_t insuranceFee;
    std::int64_t insuranceClaim;
    std::int32_t ct;
    std::int64_t ctp;
    bool ctf;
    tvl::base::CStringUtf8 highCombinationNameUpper;
    tvl::base::CStringUtf8 lowCombinationNameUpper;
    tvl::base::CStringUtf8 highCombinationNameLower;
    tvl::base::CStringUtf8 lowCombinationNameLower;
    float winChance;
    float winChanceLow;

private:
    // Empties the seat as an empty marker on the wire says.
    void readEmpty();
    void writeWhole(COutStream& stream) const;
    std::uint64_t wholeSize(std::uint32_t protocolVersion) const;
    EMarker marker() const;
};

template <class TTablePlayer>
void CClientSeat::fillFromPlayer(const TTablePlayer& player) {
    playerId = player.playerId;
    playerEntryIdx = player.playerEntryIdx;
    nick = player.playerNick;
    stack = player.cash;
    rate = player.playerRate;
    avatar = player.playerAvatar;
    level = player.playerLevel;
    if (player.pro) {
        status |= SEAT_PRO;
    } else {
        status &= ~static_cast<std::uint32_t>(SEAT_PRO);
    }
    displayName = player.displayName;
    countryId = player.playerCountryId;
    entryCount = player.entryCnt;
    if (player.isSeatReserved) {
        status |= SEAT_RESERVED;
    } else {
        status &= ~static_cast<std::uint32_t>(SEAT_RESERVED);
    }
    status &= ~static_cast<std::uint32_t>(SEAT_FEMALE);
    status |= SEAT_DEALT | SEAT_CHANGED;
}

}  // namespace Poker
