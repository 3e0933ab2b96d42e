#include "common/game/GameParameters.h"

#include <iostream>
#include <string>

#include "common/game/GameKeys.h"
#include "tvl/Core/Exception.h"
#include "tvl/Logging/Logger.h"

namespace Poker {

using tvl::base::CStringUtf8;

namespace {

tvl::base::logging::CLogger sm_logger("Poker.Common.Logic.CGameParameters");

enum EFamily {
    FAMILY_HOLDEM,
    FAMILY_PINEAPPLE,
    FAMILY_OMAHA,
    FAMILY_COURCHEVEL,
    FAMILY_STUD,
    FAMILY_TRIPLE_DRAW,
    FAMILY_SINGLE_DRAW,
    FAMILY_TELESINA,
    FAMILY_CHINESE,
    FAMILY_RUMMY,
    FAMILY_CALLBREAK,
    FAMILY_BIG2,
    FAMILY_MIXED,
};

// Betting-round name lists.
enum ERounds {
    ROUNDS_NONE,      // the list is left as it is
    ROUNDS_BLINDS,
    ROUNDS_TRIPLE_DRAW,
    ROUNDS_SINGLE_DRAW,
    ROUNDS_TELESINA,
    ROUNDS_STUD,
    ROUNDS_TURNS,     // "round-name.turn" `turns` times
};

// One row per game type: its family and card layout. `open` lists the hole
// cards in dealing order, 'u' face up and 'd' face down.
struct SGameRow {
    std::uint32_t gameType;
    EFamily family;
    std::uint8_t board, flop, preDealt, maxBoardUsed, hole, firstDeal, maxHoleUsed;
    bool discard;
    bool rows;
    std::uint8_t baseCount;
    const char* open;
    ERounds rounds;
    std::uint8_t turns;
    std::uint8_t showDown;
    bool nonStud;
};

const SGameRow kGames[] = {
    {72, FAMILY_HOLDEM, 5, 3, 0, 5, 2, 2, 2, false, false, 2, "dd", ROUNDS_BLINDS, 0, 5, true},
    {54, FAMILY_HOLDEM, 5, 3, 0, 5, 2, 2, 2, false, false, 2, "dd", ROUNDS_BLINDS, 0, 5, true},
    {90, FAMILY_HOLDEM, 5, 3, 0, 5, 2, 2, 2, false, false, 2, "dd", ROUNDS_BLINDS, 0, 5, true},
    {74, FAMILY_PINEAPPLE, 5, 3, 0, 5, 2, 3, 2, true, false, 2, "ddd", ROUNDS_BLINDS, 0, 5, true},
    {79, FAMILY_OMAHA, 5, 3, 0, 3, 4, 4, 2, false, false, 2, "dddd", ROUNDS_BLINDS, 0, 5, true},
    {80, FAMILY_OMAHA, 5, 3, 0, 3, 4, 4, 2, false, false, 2, "dddd", ROUNDS_BLINDS, 0, 5, true},
    {88, FAMILY_OMAHA, 5, 3, 0, 3, 5, 5, 2, false, false, 2, "ddddd", ROUNDS_BLINDS, 0, 5, true},
    {71, FAMILY_OMAHA, 5, 3, 0, 3, 5, 5, 2, false, false, 2, "ddddd", ROUNDS_BLINDS, 0, 5, true},
    {91, FAMILY_OMAHA, 5, 3, 0, 3, 6, 6, 2, false, false, 2, "dddddd", ROUNDS_BLINDS, 0, 5, true},
    {93, FAMILY_OMAHA, 5, 3, 0, 3, 6, 6, 2, false, false, 2, "dddddd", ROUNDS_BLINDS, 0, 5, true},
    {89, FAMILY_COURCHEVEL, 5, 3, 1, 3, 5, 5, 2, false, false, 2, "ddddd", ROUNDS_BLINDS, 0, 5, true},
    {83, FAMILY_STUD, 0, 0, 0, 1, 7, 3, 7, false, false, 2, "dduuuud", ROUNDS_STUD, 0, 6, false},
    {84, FAMILY_STUD, 0, 0, 0, 1, 7, 3, 7, false, false, 2, "dduuuud", ROUNDS_STUD, 0, 6, false},
    {82, FAMILY_STUD, 0, 0, 0, 1, 7, 3, 7, false, false, 2, "dduuuud", ROUNDS_STUD, 0, 6, false},
    {68, FAMILY_TRIPLE_DRAW, 0, 0, 0, 0, 5, 5, 5, false, false, 2, "ddddd", ROUNDS_TRIPLE_DRAW, 0, 8, true},
    {66, FAMILY_TRIPLE_DRAW, 0, 0, 0, 0, 4, 4, 4, false, false, 2, "dddd", ROUNDS_TRIPLE_DRAW, 0, 8, true},
    {69, FAMILY_TRIPLE_DRAW, 0, 0, 0, 0, 5, 5, 5, false, false, 2, "ddddd", ROUNDS_TRIPLE_DRAW, 0, 8, true},
    {67, FAMILY_TRIPLE_DRAW, 0, 0, 0, 0, 5, 5, 5, false, false, 2, "ddddd", ROUNDS_TRIPLE_DRAW, 0, 8, true},
    {94, FAMILY_SINGLE_DRAW, 0, 0, 0, 0, 5, 5, 5, false, false, 2, "ddddd", ROUNDS_TRIPLE_DRAW, 0, 8, true},
    {75, FAMILY_SINGLE_DRAW, 0, 0, 0, 0, 5, 5, 5, false, false, 2, "ddddd", ROUNDS_SINGLE_DRAW, 0, 4, true},
    {81, FAMILY_SINGLE_DRAW, 0, 0, 0, 0, 5, 5, 5, false, false, 2, "ddddd", ROUNDS_SINGLE_DRAW, 0, 4, true},
    {92, FAMILY_TELESINA, 0, 0, 0, 0, 5, 2, 5, false, false, 2, "duuuu", ROUNDS_TELESINA, 0, 6, true},
    {96, FAMILY_TELESINA, 0, 0, 0, 0, 5, 2, 5, false, false, 2, "duuuu", ROUNDS_TELESINA, 0, 6, true},
    {95, FAMILY_TELESINA, 1, 0, 0, 1, 5, 2, 5, false, false, 2, "duuuu", ROUNDS_TELESINA, 0, 6, true},
    {97, FAMILY_TELESINA, 1, 0, 0, 1, 5, 2, 5, false, false, 2, "duuuu", ROUNDS_TELESINA, 0, 6, true},
    {78, FAMILY_CHINESE, 0, 0, 0, 0, 13, 13, 5, false, true, 2, "ddddddddddddd", ROUNDS_TURNS, 1, 1, true},
    {70, FAMILY_CHINESE, 0, 0, 0, 0, 13, 5, 5, false, true, 2, "uuuuuuuuuuuuu", ROUNDS_TURNS, 9, 9, true},
    {85, FAMILY_CHINESE, 0, 0, 0, 0, 13, 5, 5, false, true, 2, "uuuuuuuuuuuuu", ROUNDS_TURNS, 3, 3, true},
    {73, FAMILY_CHINESE, 0, 0, 0, 0, 13, 5, 5, true, true, 2, "uuuuuddddddddd", ROUNDS_TURNS, 5, 5, true},
    {76, FAMILY_CHINESE, 0, 0, 0, 0, 13, 5, 5, true, true, 2, "uuuuudddddddddd", ROUNDS_TURNS, 5, 5, true},
    {77, FAMILY_CHINESE, 0, 0, 0, 0, 13, 5, 5, true, true, 2, "uuuuudddddddddddd", ROUNDS_TURNS, 5, 5, true},
    {65, FAMILY_RUMMY, 0, 0, 0, 0, 13, 13, 13, false, false, 2, "ddddddddddddd", ROUNDS_NONE, 0, 0, true},
    {86, FAMILY_RUMMY, 0, 0, 0, 0, 13, 13, 13, false, false, 2, "ddddddddddddd", ROUNDS_NONE, 0, 0, true},
    {87, FAMILY_RUMMY, 0, 0, 0, 0, 13, 13, 13, false, false, 2, "ddddddddddddd", ROUNDS_NONE, 0, 0, true},
    {98, FAMILY_CALLBREAK, 0, 0, 0, 0, 13, 13, 13, false, false, 3, "ddddddddddddd", ROUNDS_NONE, 0, 0, false},
    {99, FAMILY_BIG2, 0, 0, 0, 0, 13, 13, 5, false, false, 4, "ddddddddddddd", ROUNDS_NONE, 0, 0, false},
    {35, FAMILY_MIXED, 0, 0, 0, 0, 0, 0, 0, false, false, 2, "", ROUNDS_NONE, 0, 0, false},
};

const char* const kBlindRounds[] = {"round-name.blinds", "round-name.bring-in", "round-name.flop", "round-name.turn",
                                    "round-name.river", "round-name.show-down", "round-name.finished"};
const char* const kTripleDrawRounds[] = {"round-name.blinds", "round-name.bring-in", "round-name.draw1",
                                         "round-name.flop",   "round-name.draw2",    "round-name.turn",
                                         "round-name.draw3",  "round-name.river",    "round-name.show-down",
                                         "round-name.finished"};
const char* const kSingleDrawRounds[] = {"round-name.bring-in", "round-name.draw1", "round-name.river",
                                         "round-name.show-down", "round-name.finished"};
const char* const kTelesinaRounds[] = {"round-name.ante",         "round-name.flop",      "round-name.third-street",
                                       "round-name.fourth-street", "round-name.fifth-street", "round-name.show-down",
                                       "round-name.finished"};
const char* const kStudRounds[] = {"round-name.ante",         "round-name.bring-in",       "round-name.fourth-street",
                                   "round-name.fifth-street", "round-name.sixth-street",   "round-name.seventh-street",
                                   "round-name.show-down",    "round-name.finished"};

const SGameRow* findGame(std::uint32_t gameType) {
    for (const SGameRow& row : kGames) {
        if (row.gameType == gameType) return &row;
    }
    return nullptr;
}

// Chinese poker games name every turn alike: the list of n turns is the
// last n + 2 entries of this one.
const char* const kTurnRounds[] = {"round-name.turn", "round-name.turn", "round-name.turn", "round-name.turn",
                                   "round-name.turn", "round-name.turn", "round-name.turn", "round-name.turn",
                                   "round-name.turn", "round-name.show-down", "round-name.finished"};
constexpr std::size_t kMaxTurns = sizeof(kTurnRounds) / sizeof(kTurnRounds[0]) - 2;

template <std::size_t N>
CStaticTexts roundsOf(const char* const (&names)[N]) {
    return CStaticTexts(names, N);
}

bool isBlindFamily(EFamily family) {
    return family == FAMILY_HOLDEM || family == FAMILY_PINEAPPLE || family == FAMILY_OMAHA ||
           family == FAMILY_COURCHEVEL || family == FAMILY_TRIPLE_DRAW || family == FAMILY_SINGLE_DRAW;
}

bool isOneOf(std::uint32_t value, std::initializer_list<std::uint32_t> values) {
    for (std::uint32_t v : values) {
        if (v == value) return true;
    }
    return false;
}

}  // namespace

CCardFaces::CCardFaces(const char* text) : m_text(text), m_count(std::char_traits<char>::length(text)) {}

const CGameParameters* CGameParameters::findEvaluationDefaults(std::uint32_t gameType) {
    // Built once, before any caller can read it, and never changed.
    struct STable {
        const CGameParameters* byType[256] = {};
        std::vector<CGameParameters> built;
        STable() {
            built.reserve(sizeof(kGames) / sizeof(kGames[0]));
            for (const SGameRow& row : kGames) built.emplace_back(row.gameType, 'F', 0, 0, 0);
            for (const CGameParameters& p : built) byType[p.m_gameType & 0xFF] = &p;
        }
    };
    static const STable table;
    return gameType < 256 ? table.byType[gameType] : nullptr;
}

CGameParameters::CGameParameters(std::uint32_t gameType) : CGameParameters(gameType, 'F', 100, 200, 0) {}

CGameParameters::CGameParameters(std::uint32_t gameType, std::uint32_t potType)
    : CGameParameters(gameType, potType, 100, 200, 0) {}

CGameParameters::CGameParameters(std::uint32_t gameType, std::uint32_t potType, std::int64_t smallBlind)
    : CGameParameters(gameType, potType, smallBlind, smallBlind * 2, 0) {}

CGameParameters::CGameParameters(std::uint32_t gameType, std::uint32_t potType, std::int64_t smallBlind,
                                 std::int64_t bigBlind, std::int64_t ante)
    : m_gameType(0), m_potType(0), m_baseCount(0), m_lowBet(0), m_highBet(0), m_smallBlind(0), m_bigBlind(0),
      m_ante(0), m_bringIn(0), m_boardCards(0), m_flopCards(0), m_preDealtBoardCards(0), m_maxBoardCardsUsed(0),
      m_holeCards(0), m_firstDealCards(0), m_hasDiscard(0), m_frontRowSize(0), m_middleRowSize(0), m_backRowSize(0),
      m_maxHoleCardsUsed(0), m_nonStudFlag(false), m_showDownRound(0) {
    try {
        initBy(gameType, potType, smallBlind, bigBlind, ante);
    } catch (const tvl::base::ELogicError& e) {
        const std::string text = std::string("Exception caught in CGameParameters::initBy(): ") + e.what();
        TVL_LOG_ERROR(sm_logger, text.c_str());
        std::cerr << text << "\n";
    }
}

void CGameParameters::initBy(std::uint32_t gameType, std::uint32_t potType, std::int64_t S, std::int64_t B,
                             std::int64_t ante) {
    if (S < 0) throw tvl::base::ELogicError("Not positive small blind");
    if (S > B) throw tvl::base::ELogicError("Small blind is greater than big blind");
    m_gameType = gameType;
    m_potType = potType;
    const SGameRow* game = findGame(gameType);
    if (game == nullptr) throw tvl::base::ELogicError(CStringUtf8(("Unknown game type: " + codeCharText(gameType)).c_str()));

    m_baseCount = 2;
    std::int64_t E = B;
    if (potType == 'F') {
        m_lowBet = B / 2;
        m_highBet = B;
        m_smallBlind = S / 2;
        m_bigBlind = B / 2;
        if (B <= 1) {
            m_lowBet = 1;
            m_bigBlind = 1;
        }
        if (S == 0 || S == 1) m_smallBlind = 1;
        E = m_lowBet;
    } else if (potType == 'O' || potType == 'T' || potType == 'W') {
        // Scoring pots have no blinds.
        m_lowBet = S;
        m_highBet = S;
        m_smallBlind = 0;
        m_bigBlind = 0;
        E = S;
    } else {
        m_smallBlind = S;
        m_bigBlind = B;
        m_lowBet = B;
        m_highBet = B;
    }
    if (isBlindFamily(game->family)) {
        m_ante = ante < 0 ? 0 : ante;
        m_bringIn = 0;
    }
    switch (game->family) {
        case FAMILY_CHINESE:
        case FAMILY_MIXED:
            m_smallBlind = m_bigBlind = m_ante = m_bringIn = 0;
            break;
        case FAMILY_RUMMY:
        case FAMILY_CALLBREAK:
            m_smallBlind = m_bigBlind = m_lowBet = m_highBet = S;
            m_ante = m_bringIn = 0;
            break;
        case FAMILY_STUD:
        case FAMILY_TELESINA:
            m_smallBlind = m_bigBlind = 0;
            if (ante >= 1) {
                m_ante = ante;
            } else {
                m_ante = E / 5;
                if (m_ante == 0) m_ante = 1;
            }
            m_bringIn = (E >= -1 && E <= 1) ? 1 : E / 2;
            break;
        default:
            break;
    }

    m_hasDiscard = game->discard ? 1 : 0;
    m_frontRowSize = game->rows ? 3 : 0;
    m_middleRowSize = game->rows ? 5 : 0;
    m_backRowSize = game->rows ? 5 : 0;
    m_openCards = CCardFaces(game->open);
    m_boardCards = game->board;
    m_flopCards = game->flop;
    m_preDealtBoardCards = game->preDealt;
    m_maxBoardCardsUsed = game->maxBoardUsed;
    m_holeCards = game->hole;
    m_firstDealCards = game->firstDeal;
    m_maxHoleCardsUsed = game->maxHoleUsed;
    m_baseCount = game->baseCount;

    switch (game->rounds) {
        case ROUNDS_BLINDS: m_roundNames = roundsOf(kBlindRounds); break;
        case ROUNDS_TRIPLE_DRAW: m_roundNames = roundsOf(kTripleDrawRounds); break;
        case ROUNDS_SINGLE_DRAW: m_roundNames = roundsOf(kSingleDrawRounds); break;
        case ROUNDS_TELESINA: m_roundNames = roundsOf(kTelesinaRounds); break;
        case ROUNDS_STUD: m_roundNames = roundsOf(kStudRounds); break;
        case ROUNDS_TURNS: {
            const std::size_t turns = game->turns < kMaxTurns ? game->turns : kMaxTurns;
            m_roundNames = CStaticTexts(kTurnRounds + (kMaxTurns - turns), turns + 2);
            break;
        }
        case ROUNDS_NONE:
            break;
    }
    m_showDownRound = game->showDown;
    m_nonStudFlag = game->nonStud;
}

void CGameParameters::initForMixedGame(std::uint32_t gameType, std::uint32_t potType, std::int64_t first,
                                       std::int64_t second, std::int64_t ante, bool mixedHasFixedLimit, bool rescale) {
    if (rescale) {
        if (potType == 'U' || potType == 'P') {
            first /= 2;
            second /= 2;
        } else if (potType == 'F') {
            first *= 2;
            second *= 2;
        }
    } else if (mixedHasFixedLimit && (potType == 'P' || potType == 'U')) {
        const SGameRow* game = findGame(gameType);
        if (game != nullptr && isBlindFamily(game->family)) {
            first /= 4;
            second /= 4;
        }
    }
    initBy(gameType, potType, first, second, ante);
}

// --- queries ----------------------------------------------------------------------------

std::uint64_t CGameParameters::getMaxPlayers() const {
    const std::uint32_t g = m_gameType;
    if (isOneOf(g, {54, 72, 74, 79, 80, 89, 90})) return m_firstDealCards == 0 ? 0 : (52 - m_boardCards) / m_firstDealCards;
    if (isOneOf(g, {71, 82, 83, 84, 88})) return 8;
    if (isOneOf(g, {91, 93})) return 7;
    if (isOneOf(g, {65, 66, 67, 68, 69, 75, 81, 86, 87, 92, 94, 95, 96, 97})) return 6;
    if (isOneOf(g, {70, 78, 85})) return 4;
    if (isOneOf(g, {73, 76, 77})) return 3;
    return 0;
}

std::uint32_t CGameParameters::getEffectiveGameType(EHandPart part) const {
    if (m_gameType == 67) return part == HAND_PART_HIGH ? 66 : 82;
    if (m_gameType == 69) return part == HAND_PART_HIGH ? 66 : 68;
    return m_gameType;
}

std::uint64_t CGameParameters::getMaxDrawCards() const {
    if (isOneOf(m_gameType, {66, 67, 68, 81, 94})) return m_holeCards;
    if (m_gameType == 69) return 5;
    if (m_gameType == 74) return 1;
    if (m_gameType == 75) return 4;
    return 0;
}

std::uint64_t CGameParameters::getDrawRoundCount() const {
    if (isOneOf(m_gameType, {66, 67, 68, 69})) return 3;
    if (isOneOf(m_gameType, {75, 81, 94})) return 1;
    return 0;
}

std::uint64_t CGameParameters::getDrawsLeft(std::uint32_t round) const {
    switch (getDrawRoundCount()) {
        case 3: return round < 3 ? 3 : round < 5 ? 2 : round < 7 ? 1 : 0;
        case 1: return round < 3 ? 1 : 0;
        default: return 0;
    }
}

bool CGameParameters::isDrawRound(std::uint32_t round) const {
    return isDrawGame() && (round == 2 || round == 4 || round == 6);
}

bool CGameParameters::canDraw(std::uint32_t round, bool wanted) const {
    if (!wanted) return false;
    switch (getDrawRoundCount()) {
        case 3: return round <= 6;
        case 1: return round <= 2;
        default: return false;
    }
}

std::int32_t CGameParameters::getFlopRound() const { return isBlindGame() && m_boardCards >= 3 ? 2 : -1; }

bool CGameParameters::isAceOnlyHigh(EHandPart part) const {
    return m_gameType == 68 || m_gameType == 94 || (m_gameType == 69 && part == HAND_PART_LOW);
}

bool CGameParameters::isAceLow(EHandPart part) const {
    return isOneOf(m_gameType, {66, 67, 82}) || (part == HAND_PART_LOW && isOneOf(m_gameType, {71, 80, 84, 93}));
}

int CGameParameters::compareCards(int a, int b, EHandPart part) const {
    if (a == b) return 0;
    const bool aceLow = isAceLow(part);
    const auto value = [&](int card) {
        const int rank = card / 4;
        if (aceLow && rank == 12) return -2;
        if (m_gameType == 99 && rank == 0) return 14;
        return rank;
    };
    if (value(a) != value(b)) return value(a) - value(b);
    // Suit strengths of clubs, diamonds, hearts, spades where suits rank.
    static const int kTelesina[4] = {1, 2, 3, 0};
    static const int kTurkish[4] = {0, 1, 3, 2};
    static const int kBig2[4] = {1, 0, 2, 3};
    const int* strength = nullptr;
    if (isOneOf(m_gameType, {92, 95, 96, 97})) strength = kTelesina;
    if (m_gameType == 75) strength = kTurkish;
    if (m_gameType == 99) strength = kBig2;
    if (strength == nullptr) return 0;
    const int suitA = ((a % 4) + 4) % 4;
    const int suitB = ((b % 4) + 4) % 4;
    return strength[suitA] - strength[suitB];
}

bool CGameParameters::isKnownGameType(std::uint32_t gameType) { return findGame(gameType) != nullptr; }
bool CGameParameters::isKnownGameType() const { return isKnownGameType(m_gameType); }
bool CGameParameters::isChineseGameType() const { return isOneOf(m_gameType, {70, 73, 76, 77, 78, 85}); }
bool CGameParameters::isHoldemFamily() const { return isOneOf(m_gameType, {54, 72, 90}); }
bool CGameParameters::isHoldemOrOmaha() const { return m_gameType == 72 || m_gameType == 79; }
bool CGameParameters::isOmahaFamily() const { return isOneOf(m_gameType, {71, 79, 80, 88, 91, 93}); }
bool CGameParameters::isHoldemOmahaGroup() const { return isOneOf(m_gameType, {54, 72, 79, 80, 88, 90}); }

bool CGameParameters::isBlindGame() const {
    const SGameRow* game = findGame(m_gameType);
    return game != nullptr && isBlindFamily(game->family);
}

bool CGameParameters::isDrawGame() const { return getDrawRoundCount() != 0; }

int CGameParameters::getShortDeckKind() const {
    if (isOneOf(m_gameType, {54, 75, 90, 92, 95})) return 1;
    if (isOneOf(m_gameType, {81, 96, 97})) return 2;
    return 0;
}

std::vector<std::uint32_t> CGameParameters::getChineseGameTypes() { return {78, 70, 85, 73, 76, 77}; }

}  // namespace Poker
