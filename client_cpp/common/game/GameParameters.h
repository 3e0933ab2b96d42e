#pragma once

// The rules of one game type and pot type with a table's stakes: betting
// limits, blinds, ante and bring-in; how many board and hole cards there are
// and how they are dealt; which hole cards are dealt face up; the Chinese
// poker row sizes; and the betting-round name keys.
//
// Game types are one-character codes ('H' hold'em, 'O' omaha, ...); pot types
// 'F' fixed limit, 'P' pot limit, 'U' no limit, and the Chinese scoring types
// 'O', 'T' and 'W'.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tvl/Core/StringUtf8.h"

namespace Poker {

// The high or the low hand of a split game.
enum EHandPart { HAND_PART_HIGH = 0, HAND_PART_LOW = 1 };

// A list of texts that live as long as the program (the betting-round name
// keys): copying the list copies two words.
class CStaticTexts {
public:
    CStaticTexts() = default;
    CStaticTexts(const char* const* first, std::size_t count) : m_first(first), m_count(count) {}

    const char* const* begin() const { return m_first; }
    const char* const* end() const { return m_first + m_count; }
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    const char* operator[](std::size_t i) const { return m_first[i]; }

private:
    const char* const* m_first = nullptr;
    std::size_t m_count = 0;
};

// Which hole cards are dealt face up, in dealing order, over a static text of
// 'u' (up) and 'd' (down).
class CCardFaces {
public:
    CCardFaces() = default;
    explicit CCardFaces(const char* text);

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    bool operator[](std::size_t i) const { return m_text[i] == 'u'; }

private:
    const char* m_text = "";
    std::size_t m_count = 0;
};

class CGameParameters {
public:
    // Defaults: pot type 'F', small blind 100, big blind 200 (or twice the
    // small blind), no ante. A refused initialisation does not throw from a
    // constructor: it is logged and the fields stay as initBy left them.
    explicit CGameParameters(std::uint32_t gameType);
    CGameParameters(std::uint32_t gameType, std::uint32_t potType);
    CGameParameters(std::uint32_t gameType, std::uint32_t potType, std::int64_t smallBlind);
    CGameParameters(std::uint32_t gameType, std::uint32_t potType, std::int64_t smallBlind, std::int64_t bigBlind,
                    std::int64_t ante);

    // Sets every field for the game type, pot type and stakes; throws
    // tvl::base::ELogicError for a negative small blind, a small blind above
    // the big blind (nothing changed) or an unknown game type.
    void initBy(std::uint32_t gameType, std::uint32_t potType, std::int64_t smallBlind, std::int64_t bigBlind,
                std::int64_t ante);
    // Re-initialises for one game of a mixed-game rotation; lets exceptions
    // through.
    void initForMixedGame(std::uint32_t gameType, std::uint32_t potType, std::int64_t firstAmount,
                          std::int64_t secondAmount, std::int64_t ante, bool mixedHasFixedLimit, bool rescale);

    std::uint64_t getMaxPlayers() const;
    std::uint32_t getEffectiveGameType(EHandPart part) const;
    std::uint64_t getMaxDrawCards() const;
    std::uint64_t getDrawRoundCount() const;
    std::uint64_t getDrawsLeft(std::uint32_t round) const;
    bool isDrawRound(std::uint32_t round) const;
    bool canDraw(std::uint32_t round, bool wanted) const;
    std::int32_t getFlopRound() const;
    bool isAceOnlyHigh(EHandPart part) const;
    bool isAceLow(EHandPart part) const;
    // Orders two card codes for sorting and ties; positive when a ranks above
    // b.
    int compareCards(int a, int b, EHandPart part) const;

    bool isKnownGameType() const;
    bool isChineseGameType() const;
    bool isHoldemFamily() const;
    bool isHoldemOrOmaha() const;
    bool isOmahaFamily() const;
    bool isHoldemOmahaGroup() const;
    bool isBlindGame() const;
    bool isDrawGame() const;
    // 1 for a deck from the six, 2 for a deck from the seven, 0 for a full
    // deck.
    int getShortDeckKind() const;
    static std::vector<std::uint32_t> getChineseGameTypes();
    static bool isKnownGameType(std::uint32_t gameType);
    // The parameters of a known game type with pot type 'F' and all amounts
    // 0, built once: what every combination of that game type carries.
    // Null for an unknown game type.
    static const CGameParameters* findEvaluationDefaults(std::uint32_t gameType);

    std::uint32_t m_gameType;
    std::uint32_t m_potType;
    std::uint64_t m_baseCount;
    std::int64_t m_lowBet;
    std::int64_t m_highBet;
    std::int64_t m_smallBlind;
    std::int64_t m_bigBlind;
    std::int64_t m_ante;
    std::int64_t m_bringIn;
    std::uint64_t m_boardCards;
    std::uint64_t m_flopCards;
    std::uint64_t m_preDealtBoardCards;
    std::uint64_t m_maxBoardCardsUsed;
    std::uint64_t m_holeCards;
    std::uint64_t m_firstDealCards;
    std::uint64_t m_hasDiscard;
    std::uint64_t m_frontRowSize;
    std::uint64_t m_middleRowSize;
    std::uint64_t m_backRowSize;
    std::uint64_t m_maxHoleCardsUsed;
    CCardFaces m_openCards;
    bool m_nonStudFlag;
    CStaticTexts m_roundNames;
    std::uint64_t m_showDownRound;
};

}  // namespace Poker
