#include "common/game/Big2ClientGameState.h"

#include <cstring>
#include <string>

#include "common/game/CardGameStateText.h"
#include "common/game/GameKeys.h"
#include "common/game/GameStateWire.h"

namespace Poker {

using namespace gswire;

namespace {

// Smallest wire forms, used to bound counts read from the wire.
constexpr std::uint64_t kMinCodeBytes = 2;
constexpr std::uint64_t kMinResultBytes = 1;

// The kind characters a combination code may begin with.
const char kBig2KindCodes[] = "ABCDEFGHIJKLMN1ZYXWP234Q567RS8T9@#+&UV";

}  // namespace

const char* const CBig2ClientGameState::EMPTY_COMBINATION_CODE = "J..H.H";

CBig2ClientGameState::CBig2ClientGameState() : gameTableState(0), lastPlayedIdx(NO_SEAT) {}

CBig2ClientGameState::CBig2ClientGameState(std::size_t seatCount) : CBig2ClientGameState() { seats.resize(seatCount); }

CBig2ClientGameState::~CBig2ClientGameState() = default;

CClientGameStateBase* CBig2ClientGameState::clone() const { return new CBig2ClientGameState(*this); }

bool CBig2ClientGameState::isValidCombinationCode(const tvl::base::CStringUtf8& code) {
    if (code.length() < 6 || code.c_str()[1] != '.') return false;
    const char kind = code.c_str()[0];
    return kind != '\0' && std::strchr(kBig2KindCodes, kind) != nullptr;
}

void CBig2ClientGameState::addPossibleCombination(const tvl::base::CStringUtf8& code) {
    possibleCombinations.push_back(isValidCombinationCode(code) ? code
                                                                : tvl::base::CStringUtf8(EMPTY_COMBINATION_CODE));
}

// --- wire form ------------------------------------------------------------------

void CBig2ClientGameState::write(COutStream& stream) const {
    writeBase(stream);
    putI8(stream, gameTableState);
    putU8(stream, lastPlayedIdx);
    putVarUInt(stream, static_cast<std::uint32_t>(possibleCombinations.size()));
    for (const tvl::base::CStringUtf8& code : possibleCombinations) putText(stream, code);
    putVarUInt(stream, static_cast<std::uint32_t>(handResults.size()));
    for (std::int64_t value : handResults) putFunds(stream, value);
}

void CBig2ClientGameState::read(CInStream& stream) {
    readBase(stream);
    gameTableState = takeI8(stream);
    lastPlayedIdx = takeU8(stream);

    // Elements are appended one by one as they arrive, so that a count the
    // stream cannot vouch for never sizes anything by itself.
    possibleCombinations.clear();
    const std::uint32_t combinationCount = takeVarUInt(stream);
    if (countFits(stream, combinationCount, kMinCodeBytes)) {
        for (std::uint32_t i = 0; i < combinationCount; ++i) {
            tvl::base::CStringUtf8 code;
            takeText(stream, code);
            if (stream.hasError()) break;
            addPossibleCombination(code);
        }
    }

    handResults.clear();
    const std::uint32_t resultCount = takeVarUInt(stream);
    if (countFits(stream, resultCount, kMinResultBytes)) {
        for (std::uint32_t i = 0; i < resultCount; ++i) {
            const std::int64_t value = takeFunds(stream);
            if (stream.hasError()) break;
            handResults.push_back(value);
        }
    }
    markReceived();
}

std::uint64_t CBig2ClientGameState::size(std::uint32_t protocolVersion) const {
    std::uint64_t total = baseSize(protocolVersion) + 2;
    total += varUIntSize(static_cast<std::uint32_t>(possibleCombinations.size()));
    for (const tvl::base::CStringUtf8& code : possibleCombinations) total += textSize(code);
    total += varUIntSize(static_cast<std::uint32_t>(handResults.size()));
    for (std::int64_t value : handResults) total += fundsSize(value);
    return total;
}

// --- text form ------------------------------------------------------------------

tvl::base::CStringUtf8 CBig2ClientGameState::toString(std::uint32_t protocolVersion) const {
    std::vector<std::string> lines;
    lines.push_back("CBig2ClientGameState( tableState=" + std::to_string(gameTableState) +
                    " gameType=" + gameTypeKey(gameType));
    gstext::appendSeatLines(lines, seats, protocolVersion);
    lines.push_back(availableText());
    lines.push_back("dealerIdx=" + std::to_string(dealerIdx) + "   activeIdx=" + std::to_string(activeIdx) +
                    "   clientIdx=" + std::to_string(clientIdx) + "   lastPlayedIdx=" + std::to_string(lastPlayedIdx) +
                    "   playerEntryIdx=" + std::to_string(playerEntryIdx));
    lines.push_back(gstext::tableIdsLine(*this));
    lines.push_back("tournLevel=" + std::to_string(tournLevel) + "   roundN=" + std::to_string(roundN));
    lines.push_back(gstext::timersLine(*this));
    lines.push_back(gstext::flagsAF(flags));
    if (!seatRakes.empty()) lines.push_back(seatRakesText());
    std::string combinations = "Possible combinations [";
    for (const tvl::base::CStringUtf8& code : possibleCombinations) combinations += str(code) + " ";
    lines.push_back(combinations + "]");
    if (!handResults.empty()) {
        std::string results = "Hand results [";
        for (std::int64_t value : handResults) results += std::to_string(value) + " ";
        lines.push_back(results + "]");
    }
    return gstext::finish(lines);
}

bool CBig2ClientGameState::operator==(const CBig2ClientGameState& other) const {
    return CClientGameStateBase::operator==(other) && gameTableState == other.gameTableState &&
           lastPlayedIdx == other.lastPlayedIdx && possibleCombinations == other.possibleCombinations &&
           handResults == other.handResults;
}

}  // namespace Poker
