#include "common/game/ChineseResults.h"

#include <string>

#include "common/game/GameStateWire.h"
#include "tvl/Core/Exception.h"

namespace Poker {

using tvl::base::CStringUtf8;
using namespace gswire;

namespace {

const std::uint64_t kRowBytes = 5;
const std::uint64_t kPairBytes = 6;

}  // namespace

// --- CChineseP2PResult ------------------------------------------------------------

void CChineseP2PResult::write(COutStream& stream) const {
    putU32(stream, playerId);
    putU32(stream, opponentId);
    putI16(stream, points);
}

void CChineseP2PResult::read(CInStream& stream) {
    playerId = takeU32(stream);
    opponentId = takeU32(stream);
    points = takeI16(stream);
}

std::uint64_t CChineseP2PResult::size(std::uint32_t) const { return 10; }

CStringUtf8 CChineseP2PResult::toString(std::uint32_t) const {
    return utf8("CChineseP2PResult( playerId=" + std::to_string(playerId) + ", opponentId=" +
                std::to_string(opponentId) + ", points=" + std::to_string(points) + " )");
}

// --- CChinesePlayerHandResult -----------------------------------------------------

void CChinesePlayerHandResult::write(COutStream& stream) const {
    putI8(stream, handType);
    putI16(stream, points);
    putI16(stream, bonusPoints);
}

void CChinesePlayerHandResult::read(CInStream& stream) {
    handType = takeI8(stream);
    points = takeI16(stream);
    bonusPoints = takeI16(stream);
}

std::uint64_t CChinesePlayerHandResult::size(std::uint32_t) const { return kRowBytes; }

CStringUtf8 CChinesePlayerHandResult::toString(std::uint32_t) const {
    return utf8("CChinesePlayerHandResult( handType=" + std::to_string(handType) + ", points=" +
                std::to_string(points) + ", bonusPoints=" + std::to_string(bonusPoints) + " )");
}

// --- CChinesePlayerHandResults ----------------------------------------------------

CChinesePlayerHandResults::CChinesePlayerHandResults(std::uint32_t player) : playerId(player) {
    for (std::size_t row = 0; row < kRows; ++row) rowResults.emplace_back(static_cast<std::int32_t>(row));
}

void CChinesePlayerHandResults::write(COutStream& stream) const {
    putU32(stream, playerId);
    putI16(stream, extraPoints);
    putCount8(stream, rowResults.size());
    for (const CChinesePlayerHandResult& row : rowResults) row.write(stream);
}

void CChinesePlayerHandResults::read(CInStream& stream) {
    playerId = takeU32(stream);
    extraPoints = takeI16(stream);
    const std::uint8_t count = takeU8(stream);
    if (!countFits(stream, count, kRowBytes)) return;
    rowResults.resize(count);
    for (CChinesePlayerHandResult& row : rowResults) row.read(stream);
}

std::uint64_t CChinesePlayerHandResults::size(std::uint32_t) const { return 4 + 2 + 1 + kRowBytes * rowResults.size(); }

CStringUtf8 CChinesePlayerHandResults::toString(std::uint32_t protocolVersion) const {
    std::string out = "CChinesePlayerHandResults( playerId=" + std::to_string(playerId) +
                      ", extraPoints=" + std::to_string(extraPoints) + " )\n";
    for (std::size_t i = 0; i < rowResults.size(); ++i) {
        out += "    " + std::to_string(i) + ". " + str(rowResults[i].toString(protocolVersion)) + "\n";
    }
    return utf8(out);
}

// --- CChineseHandResults ----------------------------------------------------------

void CChineseHandResults::write(COutStream& stream) const {
    putU8(stream, static_cast<std::uint32_t>(handNumber));
    putCount8(stream, playerPoints.size());
    for (const TPlayerPoints& pair : playerPoints) {
        putU32(stream, pair.first);
        putI16(stream, pair.second);
    }
}

void CChineseHandResults::read(CInStream& stream) {
    handNumber = takeU8(stream);
    const std::uint8_t count = takeU8(stream);
    if (!countFits(stream, count, kPairBytes)) return;
    playerPoints.resize(count);
    for (TPlayerPoints& pair : playerPoints) {
        pair.first = takeU32(stream);
        pair.second = takeI16(stream);
    }
}

std::uint64_t CChineseHandResults::size(std::uint32_t) const { return 1 + 1 + kPairBytes * playerPoints.size(); }

CStringUtf8 CChineseHandResults::toString(std::uint32_t) const {
    std::string out = "CChineseHandResults( handNumber=" + std::to_string(handNumber) + " )\n";
    for (std::size_t i = 0; i < playerPoints.size(); ++i) {
        out += "    " + std::to_string(i) + ". " + std::to_string(playerPoints[i].first) + ": " +
               std::to_string(playerPoints[i].second) + "\n";
    }
    return utf8(out);
}

std::int32_t CChineseHandResults::getPoints(std::uint32_t playerId) const {
    for (const TPlayerPoints& pair : playerPoints) {
        if (pair.first == playerId) return pair.second;
    }
    return 0;
}

void CChineseHandResults::setPoints(std::uint32_t playerId, std::int32_t points) {
    for (TPlayerPoints& pair : playerPoints) {
        if (pair.first == playerId) {
            pair.second = points;
            return;
        }
    }
    playerPoints.emplace_back(playerId, points);
}

CChineseHandResults& CChineseHandResults::operator+=(const CChineseHandResults& other) {
    // A copy first, so that adding a record to itself doubles each pair once.
    const std::vector<TPlayerPoints> added = other.playerPoints;
    for (const TPlayerPoints& pair : added) setPoints(pair.first, getPoints(pair.first) + pair.second);
    return *this;
}

}  // namespace Poker
