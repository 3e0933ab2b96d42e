#pragma once

// The rounds of a shoot-out tournament: a round holds its tables and each
// table its players. Only rounds travel alone; an unchanged round is its
// update kind and id.

#include <cstdint>
#include <vector>

#include "common/records/RecordFields.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CTournamentShootoutRoundPlayerInfo : public CDeclaredRecord<CTournamentShootoutRoundPlayerInfo> {
public:
    CTournamentShootoutRoundPlayerInfo(std::uint32_t pid_ = 0, std::uint64_t idx_ = 0, long long cash_ = 0,
                                       std::uint32_t status_ = 0)
        : pid(pid_), idx(idx_), cash(cash_), status(status_) {}

    std::uint32_t pid = 0;
    std::uint64_t idx = 0;  // entry index; one byte on the wire
    long long cash = 0;     // chips
    std::uint32_t status = 0;

    static const CRecordLayout& layout();
};

class CTournamentShootoutRoundTableInfo : public ISerializable {
public:
    CTournamentShootoutRoundTableInfo(std::uint32_t tableId_ = 0, std::uint32_t batch_ = 0,
                                      std::uint32_t batchCount_ = 0);

    std::uint32_t tableId = 0;
    std::uint32_t batch = 0;
    std::uint32_t batchCount = 0;
    tvl::base::CStringUtf8 started;
    tvl::base::CStringUtf8 ended;
    std::vector<CTournamentShootoutRoundPlayerInfo> players;

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    static const CRecordLayout& layout();
};

class CTournamentShootoutRoundInfo : public ISerializable {
public:
    static constexpr std::int32_t kUnchanged = 2;

    std::int32_t updateKind = 1;  // one byte on the wire, before the id
    std::uint32_t roundId = 0;
    std::uint32_t tournamentId = 0;
    std::uint32_t roundNum = 0;
    std::uint32_t roundTime = 0;
    std::uint32_t numPlayers = 0;
    std::uint32_t numTables = 0;
    std::uint32_t numWinners = 0;
    std::vector<CTournamentShootoutRoundTableInfo> tables;

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    // The update kind as it travels (its low byte) is 2.
    bool isUnchanged() const { return static_cast<std::int8_t>(updateKind) == kUnchanged; }

    // The key part (update kind and id) and the body that an unchanged round leaves out.
    static const CRecordLayout& keyLayout();
    static const CRecordLayout& bodyLayout();
};

}  // namespace Poker
