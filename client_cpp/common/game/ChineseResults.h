#pragma once

// Results of Chinese and open-face Chinese poker that the server computes and
// the poker game state carries: the points between two players, each
// player's result per row, and each player's points of one hand of a batch.

#include <cstdint>
#include <utility>
#include <vector>

#include "common/protocol/Serializable.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

// Points that playerId won from opponentId (negative when lost). 10 bytes.
class CChineseP2PResult : public ISerializable {
public:
    CChineseP2PResult() = default;
    CChineseP2PResult(std::uint32_t player, std::uint32_t opponent, std::int32_t pointsWon)
        : playerId(player), opponentId(opponent), points(pointsWon) {}

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    bool operator==(const CChineseP2PResult& o) const {
        return playerId == o.playerId && opponentId == o.opponentId && points == o.points;
    }
    bool operator!=(const CChineseP2PResult& o) const { return !(*this == o); }

    std::uint32_t playerId = 0;
    std::uint32_t opponentId = 0;
    std::int32_t points = 0;  // 16 bits on the wire
};

// The result of one row (0 front, 1 middle, 2 back) of one player. 5 bytes.
class CChinesePlayerHandResult : public ISerializable {
public:
    explicit CChinesePlayerHandResult(std::int32_t type = -1) : handType(type) {}

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    bool operator==(const CChinesePlayerHandResult& o) const {
        return handType == o.handType && points == o.points && bonusPoints == o.bonusPoints;
    }
    bool operator!=(const CChinesePlayerHandResult& o) const { return !(*this == o); }

    std::int32_t handType;        // 8 bits on the wire
    std::int32_t points = 0;      // 16 bits on the wire
    std::int32_t bonusPoints = 0; // 16 bits on the wire
};

// One player's row results and extra points.
class CChinesePlayerHandResults : public ISerializable {
public:
    static constexpr std::size_t kRows = 3;

    // Three rows with hand types 0, 1 and 2 and no points.
    explicit CChinesePlayerHandResults(std::uint32_t player = 0);

    // Throws tvl::base::ELogicError "vector size too long" for more than 255
    // rows, which the one-byte count cannot carry.
    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    bool operator==(const CChinesePlayerHandResults& o) const {
        return playerId == o.playerId && extraPoints == o.extraPoints && rowResults == o.rowResults;
    }
    bool operator!=(const CChinesePlayerHandResults& o) const { return !(*this == o); }

    std::uint32_t playerId;
    std::int32_t extraPoints = 0;  // 16 bits on the wire
    std::vector<CChinesePlayerHandResult> rowResults;
};

// Each player's points of one hand of a batch.
class CChineseHandResults : public ISerializable {
public:
    typedef std::pair<std::uint32_t, std::int32_t> TPlayerPoints;

    explicit CChineseHandResults(std::int32_t number = -1) : handNumber(number) {}

    // Throws tvl::base::ELogicError "vector size too long" for more than 255
    // pairs.
    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    // Points of the first pair with the id; 0 when none.
    std::int32_t getPoints(std::uint32_t playerId) const;
    // Overwrites the first pair with the id, or appends one.
    void setPoints(std::uint32_t playerId, std::int32_t points);
    // Adds each pair of the other to the first pair with its id, or appends
    // it; handNumber stays.
    CChineseHandResults& operator+=(const CChineseHandResults& other);

    bool operator==(const CChineseHandResults& o) const {
        return handNumber == o.handNumber && playerPoints == o.playerPoints;
    }
    bool operator!=(const CChineseHandResults& o) const { return !(*this == o); }

    std::int32_t handNumber;  // one unsigned byte on the wire
    std::vector<TPlayerPoints> playerPoints;
};

}  // namespace Poker
