#pragma once

// A player's achievements (as the lobby reports them to the player, and as
// the servers pass them between them with the command, player and table),
// and the statistics of players: the hands two players played together, and
// the per-game-type counters that the player menu at the table shows.
//
// The results of Chinese poker that the game state carries live with the
// game state (common/game/ChineseResults.h).

#include <cstdint>

#include "common/records/RecordFields.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CPlayerAchievement : public CDeclaredRecord<CPlayerAchievement> {
public:
    std::int32_t type = 0;
    long long value = 0;
    tvl::base::CStringUtf8 stamp;

    static const CRecordLayout& layout();
};

class CInterserverAchievement : public CDeclaredRecord<CInterserverAchievement> {
public:
    std::int32_t command = 0;
    std::uint32_t playerId = 0;
    std::int32_t type = 0;
    long long value = 0;
    tvl::base::CStringUtf8 stamp;
    std::uint32_t tableId = 0;

    static const CRecordLayout& layout();
};

// Hands that two players played together; the hand count travels in the
// variable-length form.
class CPlayerStatisticBaseInfo : public ISerializable {
public:
    std::uint32_t plr1 = 0;
    std::uint32_t plr2 = 0;
    std::uint32_t numHands = 0;

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;
    virtual tvl::base::CStringUtf8 fieldsToString(std::uint32_t protocolVersion) const;

    static const CRecordLayout& layout();
};

// One player's counters for one game type and statistic kind. It writes
// every field itself, the base's included, and sends the hand count in four
// bytes; its text does not start with the base's.
class CPlayerStatisticInfo : public CPlayerStatisticBaseInfo {
public:
    static const char kAllHands = 'A';  // the kind the table's player menu shows

    std::int32_t GT = 0;  // game type, one byte on the wire
    char statisticType = kAllHands;
    long long BB = 0;  // big blind of the statistic, minor units
    std::uint32_t vpip = 0;
    std::uint32_t pfr = 0;
    std::uint32_t bet3 = 0;
    std::uint32_t foldToBet3 = 0;
    std::uint32_t afq = 0;
    std::uint32_t cbet = 0;
    std::uint32_t wtsd = 0;
    std::uint32_t wsd = 0;

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 fieldsToString(std::uint32_t protocolVersion) const override;

    static const CRecordLayout& layout();
};

}  // namespace Poker
