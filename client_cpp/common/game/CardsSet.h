#pragma once

// Cards of a seat, of a board, of a rummy hand or of the three hands of a
// Chinese poker player, with the card notation used in texts and logs.
//
// A card code is rank * 4 + suit (suits c, d, h, s = 0..3; ranks 2..A = 0..12,
// rank 13 is the joker); -1 is a card dealt face down.

#include <cstdint>
#include <vector>

#include "common/protocol/Serializable.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class COutStream;
class CInStream;

typedef std::vector<int> CCards;

class CCardsSet : public ISerializable {
public:
    // How the group sizes divide the cards.
    enum ESplitMode : std::uint32_t {
        SPLIT_NONE = 0,
        SPLIT_CHINESE = 1,
        SPLIT_FREE = 2,
    };

    static constexpr int HIDDEN_CARD = -1;
    static constexpr int JOKER_CARD = 52;

    CCardsSet();
    CCardsSet(const CCards& cards);  // NOLINT: implicit like a card vector
    CCardsSet(const CCardsSet& other);
    CCardsSet& operator=(const CCardsSet& other);
    ~CCardsSet() override;

    // Replaces the cards and drops the group sizes; the split mode stays.
    CCardsSet& operator=(const CCards& cards);

    // Cards and group sizes compared element by element; split mode ignored.
    bool operator==(const CCardsSet& other) const;
    bool operator!=(const CCardsSet& other) const { return !(*this == other); }

    // ISerializable
    // Throws tvl::base::ELogicError "vector size too long", writing nothing,
    // for more than 255 cards or group sizes.
    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    const CCards& cards() const { return m_cards; }
    const std::vector<std::uint64_t>& values() const { return m_values; }
    std::uint32_t getSplitMode() const { return m_splitMode; }
    std::size_t count() const { return m_cards.size(); }
    bool empty() const { return m_cards.empty(); }
    int at(std::size_t index) const { return m_cards.at(index); }
    int& at(std::size_t index) { return m_cards.at(index); }

    void clear();
    void resize(std::size_t n, int card);
    void popBack();
    void insertCards(std::size_t index, std::size_t count, int card);
    void appendCards(const CCards& cards);
    void addCard(int card) { m_cards.push_back(card); }
    void removeAt(std::size_t index);

    bool contains(int card) const;
    std::size_t indexOf(int card) const;
    CCards getKnownCards() const;
    CCards getHiddenCards() const;
    CCards getCardsIn(const CCards& cards) const;

    std::size_t valuesCount() const { return m_values.size(); }
    std::uint64_t valuesSum() const;
    std::uint64_t valueAt(std::size_t i) const;
    void setValues(const std::vector<std::uint64_t>& sizes);
    void setValue(std::size_t i, std::uint64_t n);
    void addValue(std::uint64_t n);
    void setSplitMode(std::uint32_t mode);

    bool isChineseSplit() const;
    std::uint64_t getHandSize(int i) const;
    CCards getHandCards(int i) const;
    std::uint64_t getCardsInHandsCount() const;
    CCards getFreeCards() const;
    void setHandSize(std::size_t hand, std::uint64_t n);
    void moveCardToHand(std::size_t index, std::size_t hand);
    void moveCardToEnd(std::size_t index);
    void returnCardFromHand(std::size_t hand, std::size_t j);
    void splitCardsToChineseHands(const std::vector<std::uint64_t>& front,
                                  const std::vector<std::uint64_t>& middle,
                                  const std::vector<std::uint64_t>& back);
    void splitByIndexes(const std::vector<int>& indexes);

private:
    // Index of the group that holds card position p, or the group count when
    // the position lies among the free cards.
    std::size_t groupHolding(std::size_t p) const;
    // Split mode 1 with exactly three group sizes.
    void makeChineseGroups();
    // Takes the card at index out, shrinking the group that held it.
    int takeCardAt(std::size_t index);

    CCards m_cards;
    std::uint32_t m_splitMode;
    std::vector<std::uint64_t> m_values;
};

// Card notation.
tvl::base::CStringUtf8 rankName(int rank);
tvl::base::CStringUtf8 suitName(int suit);
tvl::base::CStringUtf8 suitLetter(int suit);
int parseRank(const tvl::base::CStringUtf8& text);
int parseSuit(const tvl::base::CStringUtf8& text);
tvl::base::CStringUtf8 rankWord(int rank);
tvl::base::CStringUtf8 rankWordPlural(int rank);

tvl::base::CStringUtf8 cardToString(int card, bool hide = false);
tvl::base::CStringUtf8 cardNamesToString(const CCards& cards);
// Reads card names separated by ";"; throws ELogicError "Decode card name
// error" on an unknown name, keeping the cards read before it.
void parseCardNames(const tvl::base::CStringUtf8& text, CCardsSet& set);

// "51;50;47-2-1": card codes, then one "-size" per group.
tvl::base::CStringUtf8 cardCodesToString(const CCardsSet& set);
void parseCardCodes(const tvl::base::CStringUtf8& text, CCardsSet& set);

tvl::base::CStringUtf8 joinIntList(const std::vector<int>& values);
void parseIntList(const tvl::base::CStringUtf8& text, std::vector<int>& values);
// 0-based indexes written 1-based, and back.
tvl::base::CStringUtf8 cardIndexesToString(const std::vector<int>& indexes);
void parseCardIndexes(const tvl::base::CStringUtf8& text, std::vector<int>& indexes);

tvl::base::CStringUtf8 cardsSetToText(const CCardsSet& set);
tvl::base::CStringUtf8 cardsToText(const CCards& cards);
tvl::base::CStringUtf8 cardsToBracketText(const CCards& cards);

void sortByRank(CCards& cards);
void sortBySuit(CCards& cards);

}  // namespace Poker
