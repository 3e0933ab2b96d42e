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
    // The cards (at most the part size) evaluated for the high part, or for
    // the low part when `high` is false.
    CCombination(std::uint32_t gameType, int lowestCard, const CCards& cards, bool high);
    // The other combination's cards re-evaluated for another game type.
    CCombination(const CCombination& other, std::uint32_t gameType);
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

    // Evaluation (the kind from the cards held). `kindFilter` 0 tries every
    // kind, 1..9 only that one; `incomplete` lets empty slots match in
    // straights and flushes.
    void evaluateForHigh(std::uint32_t kindFilter = 0, bool incomplete = false);
    void evaluateForLow();
    bool isStraight(bool incomplete = false) const;
    bool isFlush(bool incomplete = false) const;
    bool isStraightFlush(bool incomplete = false) const;
    bool isRoyalFlush(bool incomplete = false) const;
    bool isAceKingStraight(bool incomplete = false) const;
    bool isFourOfAKind() const;
    bool isFullHouse() const;
    bool isThreeOfAKind() const;
    bool isTwoPair() const;
    bool isOnePair() const;
    int getPairRank() const;
    int getSecondPairRank() const;
    int getTripsRank() const;
    int countRank(int rank) const;
    int getPairIndex() const;
    int getSecondPairIndex() const;
    int getKickerRank(int n) const;

    // Order of two combinations of one game type: for high combinations
    // positive when a is better, for low ones negative when a is the better
    // low; 0 when equal. Throws tvl::base::ELogicError for different game
    // types or evaluate rules.
    static int compare(const CCombination& a, const CCombination& b);
    // The suit tie-break: +1, -1 or 0.
    static int compareSuits(const CCombination& a, const CCombination& b);
    static int compareLow(const CCombination& a, const CCombination& b);
    static int compareKickers(const CCombination& a, const CCombination& b);
    static int compareStraights(const CCombination& a, const CCombination& b);
    static int compareQuads(const CCombination& a, const CCombination& b);
    static int compareFullHouses(const CCombination& a, const CCombination& b);
    static int compareTrips(const CCombination& a, const CCombination& b);
    static int compareTwoPairs(const CCombination& a, const CCombination& b);
    static int comparePairs(const CCombination& a, const CCombination& b);

    // English description for hand histories ("a full house, Kings full of
    // Sevens").
    tvl::base::CStringUtf8 getDescription() const;
    // getCards reordered for display, and the cards that make the hand.
    CCards getShowOrderCards() const;
    CCardsSet getSignificantCards() const;

    bool isEmpty() const { return m_kind == 0 && m_cards[0] == CCardsSet::HIDDEN_CARD; }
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
    // The rule settings of the game type (that of `m_params`).
    void setRuleSettings(std::uint32_t gameType, int lowestCard);
};

}  // namespace Poker
