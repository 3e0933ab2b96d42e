#include "common/game/CardsSet.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <sstream>
#include <stdexcept>
#include <string>

#include "common/game/GameStateWire.h"
#include "common/protocol/Stream.h"
#include "tvl/Core/Exception.h"

namespace Poker {

using tvl::base::CStringUtf8;

namespace {

struct SRankInfo {
    const char* name;
    const char* word;
};

// Indexed by rank; the joker (13) has a name but no word.
const SRankInfo kRanks[] = {
    {"2", "Deuce"}, {"3", "Three"}, {"4", "Four"},  {"5", "Five"},   {"6", "Six"},
    {"7", "Seven"}, {"8", "Eight"}, {"9", "Nine"},  {"10", "Ten"},   {"J", "Jack"},
    {"Q", "Queen"}, {"K", "King"},  {"A", "Ace"},   {"Joker", ""},
};
const int kRankCount = 14;
const int kWordRankCount = 13;
const int kTenRank = 8;
const int kSixRank = 4;
const int kJokerRank = 13;

struct SSuitInfo {
    const char* letter;
    const char* name;
};

const SSuitInfo kSuits[] = {{"c", "clubs"}, {"d", "diamonds"}, {"h", "hearts"}, {"s", "spades"}};
const int kSuitCount = 4;

const std::size_t kChineseHands = 3;

// Byte-wise lookups, so that any input, valid UTF-8 or not, simply fails to
// match.
int rankOfName(const std::string& name) {
    if (name == "T") return kTenRank;
    for (int rank = 0; rank < kWordRankCount; ++rank) {
        if (name == kRanks[rank].name) return rank;
    }
    return -1;
}

int suitOfLetter(const std::string& letter) {
    for (int suit = 0; suit < kSuitCount; ++suit) {
        if (letter == kSuits[suit].letter) return suit;
    }
    return -1;
}

CStringUtf8 toText(const std::string& s) { return CStringUtf8(s.data(), s.size()); }

std::string trimBlanks(const std::string& s) {
    const char* const blanks = "\t\n\v\r ";
    const std::size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos) return std::string();
    const std::size_t last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

std::string cardName(int card) { return cardToString(card, false).c_str(); }

std::string joinCardNames(const CCards& cards, const char* separator) {
    std::string out;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (i != 0) out += separator;
        out += cardName(cards[i]);
    }
    return out;
}

// Reads integers separated by single characters until a read fails.
std::vector<long long> readSeparatedIntegers(const CStringUtf8& text) {
    std::istringstream in(text.c_str());
    std::vector<long long> result;
    for (;;) {
        int value = 0;
        if (!(in >> value)) break;
        result.push_back(value);
        char separator = 0;
        if (!(in >> separator)) break;
    }
    return result;
}

}  // namespace

// ---------------------------------------------------------------------------
// CCardsSet

CCardsSet::CCardsSet() : m_splitMode(SPLIT_NONE) {}

CCardsSet::CCardsSet(const CCards& cards) : m_cards(cards), m_splitMode(SPLIT_NONE) {}

CCardsSet::CCardsSet(const CCardsSet& other) = default;
CCardsSet& CCardsSet::operator=(const CCardsSet& other) = default;
CCardsSet::~CCardsSet() = default;

CCardsSet& CCardsSet::operator=(const CCards& cards) {
    m_cards = cards;
    m_values.clear();
    return *this;
}

bool CCardsSet::operator==(const CCardsSet& other) const {
    return m_cards == other.m_cards && m_values == other.m_values;
}

void CCardsSet::write(COutStream& stream) const {
    // A longer list would wrap its one-byte count and put the reader out of
    // step with everything after it, so it is refused before anything is
    // written.
    if (m_cards.size() > 255 || m_values.size() > 255) throw tvl::base::ELogicError("vector size too long");
    stream.writeByte(static_cast<std::uint8_t>(m_cards.size()));
    for (int card : m_cards) stream.writeByte(static_cast<std::uint8_t>(card));
    stream.writeByte(static_cast<std::uint8_t>(m_values.size()));
    for (std::uint64_t value : m_values) stream.writeByte(static_cast<std::uint8_t>(value));
}

void CCardsSet::read(CInStream& stream) {
    // Each list holds at most 255 one-byte entries; a count the remaining
    // bytes cannot supply fails the stream before the list is sized by it.
    std::uint8_t count = 0;
    stream.readByte(&count);
    if (!gswire::countFits(stream, count, 1)) return;
    CCards cards(count);
    for (int& card : cards) {
        std::uint8_t byte = 0;
        stream.readByte(&byte);
        card = static_cast<signed char>(byte);
    }
    count = 0;
    stream.readByte(&count);
    if (!gswire::countFits(stream, count, 1)) return;
    std::vector<std::uint64_t> values(count);
    for (std::uint64_t& value : values) {
        std::uint8_t byte = 0;
        stream.readByte(&byte);
        value = byte;
    }
    // A read that ran out of data leaves the set as it was; the caller sees
    // the failure on the stream.
    if (stream.hasError()) return;
    m_cards.swap(cards);
    m_values.swap(values);
}

std::uint64_t CCardsSet::size(std::uint32_t /*protocolVersion*/) const {
    return 2 + m_cards.size() + m_values.size();
}

CStringUtf8 CCardsSet::toString(std::uint32_t /*protocolVersion*/) const {
    CStringUtf8 out("CCardsSet( ");
    out += cardsSetToText(*this);
    out += ")";
    return out;
}

void CCardsSet::clear() {
    m_cards.clear();
    m_values.clear();
}

void CCardsSet::resize(std::size_t n, int card) { m_cards.resize(n, card); }

void CCardsSet::popBack() {
    if (m_cards.empty()) return;
    m_cards.pop_back();
    if (valuesSum() > m_cards.size()) {
        for (auto it = m_values.rbegin(); it != m_values.rend(); ++it) {
            if (*it != 0) {
                --*it;
                break;
            }
        }
    }
}

void CCardsSet::insertCards(std::size_t index, std::size_t count, int card) {
    if (index > m_cards.size()) throw std::out_of_range("CCardsSet::insertCards");
    const std::size_t group = groupHolding(index);
    m_cards.insert(m_cards.begin() + static_cast<std::ptrdiff_t>(index), count, card);
    if (group < m_values.size()) m_values[group] += count;
}

void CCardsSet::appendCards(const CCards& cards) { m_cards.insert(m_cards.end(), cards.begin(), cards.end()); }

void CCardsSet::removeAt(std::size_t index) { takeCardAt(index); }

bool CCardsSet::contains(int card) const { return std::find(m_cards.begin(), m_cards.end(), card) != m_cards.end(); }

std::size_t CCardsSet::indexOf(int card) const {
    return static_cast<std::size_t>(std::find(m_cards.begin(), m_cards.end(), card) - m_cards.begin());
}

CCards CCardsSet::getKnownCards() const {
    CCards known;
    for (int card : m_cards) {
        if (card != HIDDEN_CARD) known.push_back(card);
    }
    return known;
}

CCards CCardsSet::getHiddenCards() const {
    return CCards(static_cast<std::size_t>(std::count(m_cards.begin(), m_cards.end(), HIDDEN_CARD)), HIDDEN_CARD);
}

CCards CCardsSet::getCardsIn(const CCards& cards) const {
    CCards result;
    for (int card : m_cards) {
        if (std::find(cards.begin(), cards.end(), card) != cards.end()) result.push_back(card);
    }
    return result;
}

std::uint64_t CCardsSet::valuesSum() const {
    return std::accumulate(m_values.begin(), m_values.end(), std::uint64_t(0));
}

std::uint64_t CCardsSet::valueAt(std::size_t i) const { return m_values.at(i); }

void CCardsSet::setValues(const std::vector<std::uint64_t>& sizes) {
    m_splitMode = SPLIT_FREE;
    m_values = sizes;
}

void CCardsSet::setValue(std::size_t i, std::uint64_t n) {
    m_splitMode = SPLIT_FREE;
    m_values.at(i) = n;
}

void CCardsSet::addValue(std::uint64_t n) { m_values.push_back(n); }

void CCardsSet::setSplitMode(std::uint32_t mode) {
    m_splitMode = mode;
    if (mode == SPLIT_CHINESE) {
        m_values.resize(kChineseHands, 0);
    } else if (mode == SPLIT_NONE) {
        m_values.clear();
    }
}

bool CCardsSet::isChineseSplit() const {
    return !m_values.empty() && m_values.size() <= kChineseHands && valuesSum() != 0;
}

std::uint64_t CCardsSet::getHandSize(int i) const {
    if (i < 0 || static_cast<std::size_t>(i) >= m_values.size()) return 0;
    return m_values[static_cast<std::size_t>(i)];
}

CCards CCardsSet::getHandCards(int i) const {
    CCards hand;
    if (i < 0 || static_cast<std::size_t>(i) >= m_values.size()) return hand;
    const std::uint64_t start = std::accumulate(m_values.begin(), m_values.begin() + i, std::uint64_t(0));
    const std::uint64_t end = start + m_values[static_cast<std::size_t>(i)];
    for (std::uint64_t p = start; p < end && p < m_cards.size(); ++p) hand.push_back(m_cards[p]);
    return hand;
}

std::uint64_t CCardsSet::getCardsInHandsCount() const {
    const std::size_t hands = std::min(m_values.size(), kChineseHands);
    return std::accumulate(m_values.begin(), m_values.begin() + static_cast<std::ptrdiff_t>(hands), std::uint64_t(0));
}

CCards CCardsSet::getFreeCards() const {
    const std::uint64_t first = std::min<std::uint64_t>(getCardsInHandsCount(), m_cards.size());
    return CCards(m_cards.begin() + static_cast<std::ptrdiff_t>(first), m_cards.end());
}

void CCardsSet::setHandSize(std::size_t hand, std::uint64_t n) {
    if (hand >= kChineseHands) throw std::out_of_range("CCardsSet::setHandSize");
    makeChineseGroups();
    m_values[hand] = n;
}

void CCardsSet::moveCardToHand(std::size_t index, std::size_t hand) {
    if (hand >= kChineseHands) throw std::out_of_range("CCardsSet::moveCardToHand");
    makeChineseGroups();
    const int card = takeCardAt(index);
    const std::uint64_t end = std::accumulate(m_values.begin(), m_values.begin() + static_cast<std::ptrdiff_t>(hand) + 1,
                                              std::uint64_t(0));
    const std::size_t position = static_cast<std::size_t>(std::min<std::uint64_t>(end, m_cards.size()));
    m_cards.insert(m_cards.begin() + static_cast<std::ptrdiff_t>(position), card);
    ++m_values[hand];
}

void CCardsSet::moveCardToEnd(std::size_t index) {
    makeChineseGroups();
    const int card = takeCardAt(index);
    m_cards.push_back(card);
}

void CCardsSet::returnCardFromHand(std::size_t hand, std::size_t j) {
    const std::size_t hands = std::min(hand, m_values.size());
    const std::uint64_t before = std::accumulate(m_values.begin(), m_values.begin() + static_cast<std::ptrdiff_t>(hands),
                                                 std::uint64_t(0));
    moveCardToEnd(static_cast<std::size_t>(before + j));
}

void CCardsSet::splitCardsToChineseHands(const std::vector<std::uint64_t>& front,
                                         const std::vector<std::uint64_t>& middle,
                                         const std::vector<std::uint64_t>& back) {
    const std::vector<std::uint64_t>* const chosen[kChineseHands] = {&front, &middle, &back};
    CCards next;
    for (std::size_t hand = 0; hand < kChineseHands; ++hand) {
        const std::size_t handStart = next.size();
        const CCards current = getHandCards(static_cast<int>(hand));
        next.insert(next.end(), current.begin(), current.end());
        for (std::uint64_t index : *chosen[hand]) next.push_back(m_cards.at(static_cast<std::size_t>(index)));
        std::sort(next.begin() + static_cast<std::ptrdiff_t>(handStart), next.end(), std::greater<int>());
    }
    const CCards placed = next;
    for (int card : m_cards) {
        if (std::find(placed.begin(), placed.end(), card) == placed.end()) next.push_back(card);
    }
    if (next.size() != m_cards.size()) {
        throw tvl::base::ELogicError(
            tvl::base::formatArg("CCardsSet::splitCardsToChineseHands invalid new cards amount: new=%1, prev=%2",
                                 static_cast<std::uint64_t>(next.size()), static_cast<std::uint64_t>(m_cards.size())));
    }
    makeChineseGroups();
    for (std::size_t hand = 0; hand < kChineseHands; ++hand) m_values[hand] += chosen[hand]->size();
    m_cards.swap(next);
}

void CCardsSet::splitByIndexes(const std::vector<int>& indexes) {
    m_splitMode = SPLIT_FREE;
    m_values.assign(1, 0);
    std::vector<bool> marked(m_cards.size(), false);
    CCards next;
    std::size_t placed = 0;
    for (std::size_t p = 0; p < indexes.size(); ++p) {
        const int index = indexes[p];
        if (index < 0) {
            m_values.push_back(0);
            continue;
        }
        if (static_cast<std::size_t>(index) >= m_cards.size()) {
            throw tvl::base::ELogicError(tvl::base::formatArg("Card index [%1]=%2 is out of range %3",
                                                              static_cast<std::uint64_t>(p), index,
                                                              static_cast<std::uint64_t>(m_cards.size())));
        }
        next.push_back(m_cards[static_cast<std::size_t>(index)]);
        marked[static_cast<std::size_t>(index)] = true;
        ++m_values.back();
        ++placed;
    }
    if (placed < m_cards.size()) {
        if (m_values.back() != 0) m_values.push_back(0);
        for (std::size_t i = 0; i < m_cards.size(); ++i) {
            if (!marked[i]) {
                next.push_back(m_cards[i]);
                ++m_values.back();
            }
        }
    }
    m_values.erase(std::remove(m_values.begin(), m_values.end(), std::uint64_t(0)), m_values.end());
    if (next.size() != m_cards.size()) throw tvl::base::ELogicError("Cards sizes after split not equals");
    m_cards.swap(next);
}

std::size_t CCardsSet::groupHolding(std::size_t p) const {
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        total += m_values[i];
        if (total > p) return i;
    }
    return m_values.size();
}

void CCardsSet::makeChineseGroups() {
    m_splitMode = SPLIT_CHINESE;
    m_values.resize(kChineseHands, 0);
}

int CCardsSet::takeCardAt(std::size_t index) {
    const int card = m_cards.at(index);
    const std::size_t group = groupHolding(index);
    m_cards.erase(m_cards.begin() + static_cast<std::ptrdiff_t>(index));
    if (group < m_values.size()) --m_values[group];
    return card;
}

// ---------------------------------------------------------------------------
// Card notation

CStringUtf8 rankName(int rank) { return (rank >= 0 && rank < kRankCount) ? CStringUtf8(kRanks[rank].name) : CStringUtf8(); }

CStringUtf8 suitName(int suit) { return (suit >= 0 && suit < kSuitCount) ? CStringUtf8(kSuits[suit].name) : CStringUtf8(); }

CStringUtf8 suitLetter(int suit) {
    return (suit >= 0 && suit < kSuitCount) ? CStringUtf8(kSuits[suit].letter) : CStringUtf8();
}

int parseRank(const CStringUtf8& text) { return rankOfName(std::string(text.c_str(), text.size())); }

int parseSuit(const CStringUtf8& text) { return suitOfLetter(std::string(text.c_str(), text.size())); }

CStringUtf8 rankWord(int rank) {
    return (rank >= 0 && rank < kWordRankCount) ? CStringUtf8(kRanks[rank].word) : CStringUtf8();
}

CStringUtf8 rankWordPlural(int rank) {
    if (rank < 0 || rank >= kWordRankCount) return CStringUtf8();
    CStringUtf8 word(kRanks[rank].word);
    word += rank == kSixRank ? "es" : "s";
    return word;
}

CStringUtf8 cardToString(int card, bool hide) {
    if (card == CCardsSet::HIDDEN_CARD) return CStringUtf8("##");
    if (hide) return CStringUtf8("**");
    const int rank = card >> 2;
    if (rank == kJokerRank) return CStringUtf8("Joker");
    CStringUtf8 name = rankName(rank);
    name += suitLetter(card & 3);
    return name;
}

CStringUtf8 cardNamesToString(const CCards& cards) { return toText(joinCardNames(cards, ";")); }

void parseCardNames(const CStringUtf8& text, CCardsSet& set) {
    set.clear();
    const std::string all = text.c_str();
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = all.find(';', start);
        const std::string piece = trimBlanks(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (piece == "##") {
            set.addCard(CCardsSet::HIDDEN_CARD);
        } else if (piece == "Joker") {
            set.addCard(CCardsSet::JOKER_CARD);
        } else if (!piece.empty()) {
            const int suit = suitOfLetter(piece.substr(piece.size() - 1));
            const int rank = rankOfName(piece.substr(0, piece.size() - 1));
            if (suit < 0 || rank < 0) throw tvl::base::ELogicError("Decode card name error");
            set.addCard(rank * 4 + suit);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

CStringUtf8 cardCodesToString(const CCardsSet& set) {
    std::string out;
    for (std::size_t i = 0; i < set.cards().size(); ++i) {
        if (i != 0) out += ";";
        out += std::to_string(set.cards()[i]);
    }
    for (std::uint64_t value : set.values()) {
        out += "-";
        out += std::to_string(value);
    }
    return toText(out);
}

void parseCardCodes(const CStringUtf8& text, CCardsSet& set) {
    set.clear();
    std::istringstream in(text.c_str());
    for (;;) {
        int card = 0;
        if (!(in >> card)) return;
        set.addCard(card);
        char separator = 0;
        if (!(in >> separator)) return;
        if (separator == '-') break;
    }
    for (;;) {
        long long value = 0;
        if (!(in >> value) || value < 0) return;
        set.addValue(static_cast<std::uint64_t>(value));
        char separator = 0;
        if (!(in >> separator) || separator != '-') return;
    }
}

CStringUtf8 joinIntList(const std::vector<int>& values) {
    std::string out;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i != 0) out += ";";
        out += std::to_string(values[i]);
    }
    return toText(out);
}

void parseIntList(const CStringUtf8& text, std::vector<int>& values) {
    values.clear();
    for (long long value : readSeparatedIntegers(text)) values.push_back(static_cast<int>(value));
}

CStringUtf8 cardIndexesToString(const std::vector<int>& indexes) {
    std::string out;
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        if (i != 0) out += ";";
        out += std::to_string(static_cast<long long>(indexes[i]) + 1);
    }
    return toText(out);
}

void parseCardIndexes(const CStringUtf8& text, std::vector<int>& indexes) {
    indexes.clear();
    for (long long value : readSeparatedIntegers(text)) indexes.push_back(static_cast<int>(value - 1));
}

CStringUtf8 cardsSetToText(const CCardsSet& set) {
    std::string out = "{" + joinCardNames(set.cards(), " ");
    if (set.isChineseSplit()) {
        out += " (f=" + std::to_string(static_cast<std::int32_t>(set.getHandSize(0)));
        out += " m=" + std::to_string(static_cast<std::int32_t>(set.getHandSize(1)));
        out += " b=" + std::to_string(static_cast<std::int32_t>(set.getHandSize(2))) + ")";
    } else if (set.valuesCount() != 0) {
        out += " (";
        for (std::uint64_t value : set.values()) out += std::to_string(static_cast<std::int32_t>(value)) + " ";
        out += ")";
    }
    out += "}";
    return toText(out);
}

CStringUtf8 cardsToText(const CCards& cards) { return toText("{" + joinCardNames(cards, " ") + "}"); }

CStringUtf8 cardsToBracketText(const CCards& cards) { return toText("[" + joinCardNames(cards, " ") + "]"); }

void sortByRank(CCards& cards) {
    std::sort(cards.begin(), cards.end(), [](int a, int b) { return (a >> 2) < (b >> 2); });
}

void sortBySuit(CCards& cards) {
    std::sort(cards.begin(), cards.end(), [](int a, int b) { return (a & 3) < (b & 3); });
}

}  // namespace Poker
