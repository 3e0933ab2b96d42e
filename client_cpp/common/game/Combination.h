#pragma once

// A poker hand of up to five cards with its kind (pair, flush, eight-low,
// badugi and so on), the game type it belongs to, whether it is the high or
// the low hand of a split game, and the rule settings that decide how it
// compares with another combination. It travels between client and server as
// a compact code: kind, cards, game type and part separated by full stops
// ("I.51;50;47;30;8.H.H").

#include <cstdint>

#include "common/game/CardsSet.h"
#include "common/game/GameParameters.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CCombination {
public:
    static constexpr std::size_t kSlots = 5;

    // An empty high combination of the game type.
    explicit CCombination(std::uint32_t gameType = 'H', int lowestCard = 0);
    // From a combination code; an invalid code gives the empty high hold'em
    // combination. A code with more cards than its part holds throws
    // tvl::base::ELogicError.
    explicit CCombination(const tvl::base::CStringUtf8& code);

    // Copies, sorts (highest first for this combination's part) and pads the
    // cards, and stores the kind as given. Throws tvl::base::ELogicError when
    // the cards do not fit the part; the combination is then unchanged.
    void setCards(const CCards& cards, int kind);
    // The first 4 or 5 slots, by the size of this combination's part; empty
    // for the low part of a game without one.
    CCards getCards() const;
    int getRankValue(int rank) const;
    bool containsCard(int card) const;
    std::size_t countCommonCards(const CCards& cards) const;
    bool isKingsOrBetter() const;
    void applyRuleDefaults();

    std::uint32_t getGameType() const { return m_params.m_gameType; }
    EHandPart getPart() const { return m_isLow ? HAND_PART_LOW : HAND_PART_HIGH; }
    std::size_t getPartSize() const;

    tvl::base::CStringUtf8 getCode() const;
    static bool isValidCode(const tvl::base::CStringUtf8& code);
    static char getKindCode(int kind);
    static int getKindFromCode(char code);
    // Returns the kind; fills the cards, the low flag and the game type.
    static int parseCode(const tvl::base::CStringUtf8& code, CCards& cards, bool& isLow, std::uint32_t& gameType);
    static CCards getCodeCards(const tvl::base::CStringUtf8& code);

    CGameParameters m_params;
    int m_kind;
    int m_cards[kSlots];
    bool m_isLow;
    std::uint32_t m_evaluateRules;
    std::uint32_t m_suitCompareRules;
    int m_lowestCard;

private:
    void setRuleSettings(int lowestCard);
};

}  // namespace Poker
