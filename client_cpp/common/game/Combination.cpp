#include "common/game/Combination.h"

#include <algorithm>
#include <string>

#include "common/game/GameKeys.h"
#include "tvl/Core/Exception.h"

namespace Poker {

using tvl::base::CStringUtf8;

namespace {

struct SKindCode {
    int kind;
    char code;
};

const SKindCode kKindCodes[] = {
    {9, 'A'},    {8, 'B'},    {7, 'C'},    {6, 'D'},    {5, 'E'},    {4, 'F'},    {3, 'G'},    {2, 'H'},
    {1, 'I'},    {0, 'J'},    {-1, 'K'},   {-2, 'L'},   {-3, 'M'},   {-4, 'N'},   {-79, '1'},  {-86, 'Z'},
    {-87, 'Y'},  {-88, 'X'},  {-89, 'W'},  {-111, 'P'}, {-110, '2'}, {-109, '3'}, {-108, '4'}, {-107, 'Q'},
    {-106, '5'}, {-105, '6'}, {-104, '7'}, {-103, 'R'}, {-102, 'S'}, {-101, '8'}, {-100, 'T'}, {-99, '9'},
    {-98, '@'},  {-97, '#'},  {-96, '+'},  {-95, '&'},  {-94, 'U'},  {-93, 'V'},
};

const char kSeparator = '.';

bool hasLowPart(std::uint32_t gameType) {
    switch (gameType) {
        case 67: case 69: case 71: case 80: case 84: case 93: return true;
        default: return false;
    }
}

std::size_t partSizeOf(const CGameParameters& params, EHandPart part) {
    if (part == HAND_PART_LOW && !hasLowPart(params.m_gameType)) return 0;
    return params.getEffectiveGameType(part) == 66 ? 4 : 5;
}

}  // namespace

namespace {

// Every combination carries the default parameters of its game type; known
// game types copy a prebuilt set instead of deriving it again.
CGameParameters evaluationParameters(std::uint32_t gameType) {
    const CGameParameters* prebuilt = CGameParameters::findEvaluationDefaults(gameType);
    return prebuilt != nullptr ? *prebuilt : CGameParameters(gameType, 'F', 0, 0, 0);
}

}  // namespace

CCombination::CCombination(std::uint32_t gameType, int lowestCard)
    : m_params(evaluationParameters(gameType)), m_kind(0), m_isLow(false), m_evaluateRules(0), m_suitCompareRules(0),
      m_lowestCard(0) {
    std::fill(m_cards, m_cards + kSlots, CCardsSet::HIDDEN_CARD);
    // From the argument, not from the parameters just copied: reading them
    // back at once would wait for the copy.
    setRuleSettings(gameType, lowestCard);
}

CCombination::CCombination(std::uint32_t gameType, int lowestCard, const CCards& cards, bool high)
    : CCombination(gameType, lowestCard) {
    m_isLow = !high;
    setCards(cards, 0);
    if (high) {
        evaluateForHigh(0, false);
    } else {
        evaluateForLow();
    }
}

CCombination::CCombination(const CCombination& other, std::uint32_t gameType)
    : CCombination(gameType, other.m_lowestCard, other.getCards(), !other.m_isLow) {}

CCombination::CCombination(const CStringUtf8& code) : CCombination('H', 0) {
    if (!isValidCode(code)) return;
    CCards cards;
    bool isLow = false;
    std::uint32_t gameType = 'H';
    const int kind = parseCode(code, cards, isLow, gameType);
    m_params = evaluationParameters(gameType);
    setRuleSettings(gameType, 0);
    m_isLow = isLow;
    setCards(cards, kind);
}

namespace {

// The rule settings of each game type, looked up by a new combination.
struct SRuleSettings {
    std::uint8_t evaluateRules = 0;
    std::uint8_t suitCompareRules = 0;
    std::uint8_t lowestCard = 0;  // the lowest card of the deck when none is given
};

struct SRuleTable {
    SRuleSettings byType[256] = {};
    constexpr SRuleTable() {
        for (std::uint32_t g : {81u, 90u, 92u, 95u, 96u, 97u}) byType[g].evaluateRules = 2;
        for (std::uint32_t g : {54u, 75u}) byType[g].evaluateRules = 1;
        for (std::uint32_t g : {92u, 95u, 96u, 97u}) byType[g].suitCompareRules = 2;
        byType[75].suitCompareRules = 1;
        byType[99].suitCompareRules = 3;
        for (std::uint32_t g : {54u, 75u, 90u, 92u, 95u}) byType[g].lowestCard = 16;
        byType[81].lowestCard = 20;
    }
};
constexpr SRuleTable kRuleTable;

}  // namespace

void CCombination::setRuleSettings(std::uint32_t gameType, int lowestCard) {
    const SRuleSettings rules = gameType < 256 ? kRuleTable.byType[gameType] : SRuleSettings();
    m_evaluateRules = rules.evaluateRules;
    m_suitCompareRules = rules.suitCompareRules;
    m_lowestCard = lowestCard != 0 ? lowestCard : rules.lowestCard;
}

void CCombination::applyRuleDefaults() { setRuleSettings(m_params.m_gameType, m_lowestCard); }

std::size_t CCombination::getPartSize() const { return partSizeOf(m_params, getPart()); }

void CCombination::setCards(const CCards& cards, int kind) {
    if (cards.size() > getPartSize()) {
        const std::size_t high = partSizeOf(m_params, HAND_PART_HIGH);
        const std::size_t low = partSizeOf(m_params, HAND_PART_LOW);
        std::string text = "Combination size must be not more than " + std::to_string(high);
        if (!(hasLowPart(m_params.m_gameType) && low == high)) {
            text += " for high combination or " + std::to_string(low) + " for low combination";
        }
        throw tvl::base::ELogicError(CStringUtf8(text.c_str()));
    }
    // At most five cards: a stable insertion sort in place, highest first.
    const EHandPart part = getPart();
    int sorted[kSlots];
    const std::size_t count = cards.size();
    for (std::size_t i = 0; i < count; ++i) {
        const int card = cards[i];
        std::size_t j = i;
        for (; j > 0 && m_params.compareCards(card, sorted[j - 1], part) > 0; --j) sorted[j] = sorted[j - 1];
        sorted[j] = card;
    }
    std::fill(sorted + count, sorted + kSlots, CCardsSet::HIDDEN_CARD);
    std::copy(sorted, sorted + kSlots, m_cards);
    m_kind = kind;
}

CCards CCombination::getCards() const { return CCards(m_cards, m_cards + getPartSize()); }

int CCombination::getRankValue(int rank) const {
    if (m_params.m_gameType == 99 && rank == 0) return 14;
    if (rank == 12 && m_params.isAceLow(getPart())) return -2;
    return rank;
}

bool CCombination::containsCard(int card) const {
    return card != CCardsSet::HIDDEN_CARD && std::find(m_cards, m_cards + kSlots, card) != m_cards + kSlots;
}

std::size_t CCombination::countCommonCards(const CCards& cards) const {
    return static_cast<std::size_t>(std::count_if(cards.begin(), cards.end(), [this](int card) {
        return std::find(m_cards, m_cards + kSlots, card) != m_cards + kSlots;
    }));
}

bool CCombination::isKingsOrBetter() const {
    if (m_kind >= 2) return true;
    if (m_kind != 1) return false;
    for (std::size_t i = 0; i + 1 < kSlots; ++i) {
        const int a = m_cards[i];
        const int b = m_cards[i + 1];
        if (a != CCardsSet::HIDDEN_CARD && b != CCardsSet::HIDDEN_CARD && a / 4 == b / 4) return a > 43;
    }
    return false;
}

// --- codes ------------------------------------------------------------------------------

char CCombination::getKindCode(int kind) {
    for (const SKindCode& entry : kKindCodes) {
        if (entry.kind == kind) return entry.code;
    }
    return '0';
}

int CCombination::getKindFromCode(char code) {
    for (const SKindCode& entry : kKindCodes) {
        if (entry.code == code) return entry.kind;
    }
    return 0;
}

bool CCombination::isValidCode(const CStringUtf8& code) {
    if (code.size() < 6 || code.c_str()[1] != kSeparator) return false;
    const char first = code.c_str()[0];
    return first == 'J' || getKindFromCode(first) != 0;
}

int CCombination::parseCode(const CStringUtf8& code, CCards& cards, bool& isLow, std::uint32_t& gameType) {
    const std::string text(code.c_str(), code.size());
    cards.clear();
    isLow = false;
    gameType = 'H';
    if (text.empty()) return 0;
    const int kind = getKindFromCode(text[0]);
    if (text.size() < 2) return kind;
    const char separator = text[1];
    const std::string rest = text.substr(2);
    const std::size_t first = rest.find(separator);
    if (first != std::string::npos && first + 1 < rest.size()) {
        gameType = static_cast<unsigned char>(rest[first + 1]);
        const std::size_t second = rest.find(separator, first + 1);
        if (second != std::string::npos && second + 1 < rest.size()) isLow = rest[second + 1] == 'L';
    }
    const std::string cardText = rest.substr(0, first);
    std::vector<int> values;
    parseIntList(CStringUtf8(cardText.c_str()), values);
    cards = values;
    return kind;
}

CCards CCombination::getCodeCards(const CStringUtf8& code) {
    CCards cards;
    if (!isValidCode(code)) return cards;
    bool isLow = false;
    std::uint32_t gameType = 'H';
    parseCode(code, cards, isLow, gameType);
    return cards;
}

CStringUtf8 CCombination::getCode() const {
    CCards cards;
    for (int card : getCards()) {
        if (card != CCardsSet::HIDDEN_CARD) cards.push_back(card);
    }
    if (m_params.isAceLow(getPart())) {
        // Aces at the front go to the end, one by one, where the ace is low.
        std::size_t aces = 0;
        while (aces < cards.size() && cards[aces] / 4 == 12) ++aces;
        std::rotate(cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(aces), cards.end());
    }
    std::string text(1, getKindCode(m_kind));
    text += kSeparator;
    text += std::string(joinIntList(cards).c_str());
    text += kSeparator;
    text += codeCharText(m_params.m_gameType);
    text += kSeparator;
    text += m_isLow ? 'L' : 'H';
    return CStringUtf8(text.c_str());
}

}  // namespace Poker
