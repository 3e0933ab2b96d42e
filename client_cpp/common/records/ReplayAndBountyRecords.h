#pragma once

// Small records that travel as message fields: knockouts and bounty carriers
// of bounty tournaments, the assignment of a tournament to a group activity,
// everything the hand replay needs (table, tournament and the game-state
// snapshots with their animation events), a name translated for one skin and
// language, and a country as the room knows it.

#include <cstdint>
#include <utility>
#include <vector>

#include "common/game/ClientGameState.h"
#include "common/records/ChatMessageInfo.h"
#include "common/records/RecordFields.h"
#include "common/records/TableInfo.h"
#include "common/records/TournamentInfoEx.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CBountyKnockoutInfo : public CDeclaredRecord<CBountyKnockoutInfo> {
public:
    std::uint32_t recordId = 0;  // carried and compared, never printed
    std::uint32_t tournamentId = 0;
    std::uint32_t tableId = 0;
    std::uint32_t winnerPlayerId = 0;
    std::uint64_t winnerPlayerEntryIdx = 0;  // one byte on the wire
    std::uint32_t looserPlayerId = 0;
    std::uint64_t looserPlayerEntryIdx = 0;  // one byte on the wire
    std::int32_t prizeKind = 'k';
    long long prizeFunds = 0;
    std::int32_t moneyType = 'P';

    bool operator==(const CBountyKnockoutInfo& other) const { return declaredEquals(other); }
    bool operator!=(const CBountyKnockoutInfo& other) const { return !declaredEquals(other); }

    static const CRecordLayout& layout();
};

class CBountyPlayerInfo : public CDeclaredRecord<CBountyPlayerInfo> {
public:
    std::uint32_t recordId = 0;  // carried, never printed
    std::uint32_t playerId = 0;
    std::uint32_t tournamentId = 0;

    static const CRecordLayout& layout();
};

class CTournamentGroupActivityAssignementInfo : public CDeclaredRecord<CTournamentGroupActivityAssignementInfo> {
public:
    std::uint32_t id = 0;
    std::uint32_t tournamentId = 0;
    std::uint32_t groupActivityId = 0;
    bool archived = false;

    bool operator==(const CTournamentGroupActivityAssignementInfo& other) const { return declaredEquals(other); }
    bool operator!=(const CTournamentGroupActivityAssignementInfo& other) const { return !declaredEquals(other); }

    static const CRecordLayout& layout();
};

class CGameReplayInfo : public ISerializable {
public:
    // Protocol versions of the replay's shape: from kTourInfoVersion the
    // tournament record and the expected prize travel for a tournament
    // table; from kLevelVersion up to the version before kTourInfoVersion
    // the tournament level ends the record.
    static const std::uint32_t kLevelVersion = 269;
    static const std::uint32_t kTourInfoVersion = 297;

    typedef std::pair<CClientGameState, std::vector<CAnimationEvent>> TSnapshot;

    std::uint32_t gameId = 0;
    CTableInfo tableInfo;
    CTournamentInfoEx tourInfo;  // travels for a tournament table only
    long long playerExpectedPrize = 0;
    std::vector<TSnapshot> snapshots;

    void write(COutStream& stream) const override;
    // Appends the snapshots read to those held; a snapshot that fails to
    // read leaves those before it.
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    bool isTournamentTable() const { return tableInfo.tour != 0; }
};

class CNameTranslation : public CDeclaredRecord<CNameTranslation> {
public:
    tvl::base::CStringUtf8 skin;
    tvl::base::CStringUtf8 lang;
    tvl::base::CStringUtf8 text;

    static const CRecordLayout& layout();
};

class CCountryInfo : public CDeclaredRecord<CCountryInfo> {
public:
    std::uint32_t id = 0;
    tvl::base::CStringUtf8 isoCode;
    tvl::base::CStringUtf8 phoneFormat;
    tvl::base::CStringUtf8 name;
    bool registrationEnabled = false;
    bool loginEnabled = false;
    std::uint32_t minAgeToPlay = 18;
    std::uint32_t dialCode = 0;

    static const CRecordLayout& layout();
};

}  // namespace Poker
