#pragma once

// A table as the lobby describes it. The record is made of parts that are
// also used alone: the fixed settings (CTableInfoPermanent), the changing
// state (CTableInfoState), the group activities (CTableInfoGroupActivity) and
// the attribute set; the permanent and state parts share one table id
// through the virtual base CTableInfoBase. The whole record writes the id
// once, then its update kind, then the parts; update kind 2 ("unchanged")
// ends the record after the kind.

#include <cstdint>
#include <set>

#include "common/game/AttributesMixin.h"
#include "common/protocol/Serializable.h"
#include "common/records/RecordFields.h"
#include "tvl/Core/StringUtf8.h"

namespace Poker {

class CTableInfoBase : public ISerializable {
public:
    std::uint32_t tableId = 0;

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    // "Table[" id "]"
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

protected:
    CTableInfoBase() = default;
    CTableInfoBase(const CTableInfoBase&) = default;
    CTableInfoBase(CTableInfoBase&&) = default;
    CTableInfoBase& operator=(const CTableInfoBase&) = default;
    CTableInfoBase& operator=(CTableInfoBase&&) = default;
};

class CTableInfoPermanent : public virtual CTableInfoBase {
public:
    // Bits of `tableFlags` with a meaning to the client.
    enum : std::uint32_t {
        FLAG_FIXED_RAKE_PER_HAND = 0x400,
        FLAG_REJECT = 0x40000,
        FLAG_PLAY_TIME_LIMIT = 0x200000,
    };
    static const std::int32_t kMixedGameType = 35;

    // Declared here and defaulted below the class: a constructor defaulted
    // at its declaration would make `CTableInfoPermanent()` (and vector
    // growth, which value-initialises) zero the whole part before setting
    // every member anyway.
    CTableInfoPermanent();
    CTableInfoPermanent(const CTableInfoPermanent&) = default;
    CTableInfoPermanent(CTableInfoPermanent&&) = default;
    CTableInfoPermanent& operator=(const CTableInfoPermanent&) = default;
    CTableInfoPermanent& operator=(CTableInfoPermanent&&) = default;

    // Members are grouped by size (the texts together, then 8-, 4- and
    // 1-byte ones) so that the record carries no padding; the wire order
    // is the layout's below, not this one. The fields a list's apply reads
    // of every table (tournament, game type, club) come last, next to the
    // state part's stake columns that follow in a whole record.
    tvl::base::CStringUtf8 name{tvl::base::CStringUtf8::inlineLiteral("Unnamed table")};
    tvl::base::CStringUtf8 tag;
    tvl::base::CStringUtf8 rakeTN;
    tvl::base::CStringUtf8 style;
    tvl::base::CStringUtf8 mixedGameTypeName;
    tvl::base::CStringUtf8 cashTableName;
    tvl::base::CStringUtf8 expectingStopStamp{tvl::base::CStringUtf8::inlineLiteral("0000-00-00 00:00:00")};
    long long blindsSmall = 1;
    long long blindsBig = 2;
    long long ante = 0;
    std::uint64_t seats = 6;
    std::uint64_t decks = 1;
    std::uint64_t ffMaxEntries = 4;
    std::uint64_t ffOccupancy = 50;
    std::uint64_t ffMinPlayers = 2;
    std::uint64_t playTimeLimit = 0;
    long long minBuyinAmount = 0;
    long long maxBuyinAmount = 0;
    double fixedRakePart = 0.0;
    long long fixedRakeCap = 0;
    long long fixedRakePerHandValue = 0;
    std::uint64_t rummyCardsOnHand = 13;
    std::uint64_t rummyNumDeals = 1;
    long long rabbitHuntingPrice = 0;
    double vpipMinValue = 0.0;
    std::uint64_t vpipMinHands = 0;
    std::uint64_t numOfTables = 1;
    std::uint64_t callTimeSec = 0;
    std::uint64_t freezeCallTimeSec = 0;
    std::uint64_t freezeCallTimeThresholdSec = 0;
    double callBreakSecondWinnerPrizePart = 0.0;
    std::int32_t PType = 'F';
    std::int32_t MT = 'P';
    std::uint32_t speed = 5;
    std::uint32_t tableFlags = FLAG_REJECT;
    std::uint32_t templateTableId = 0;
    std::uint32_t numRestraddleAllowed = 0;
    std::uint32_t creatorId = 0;
    std::int32_t autoResumedNumPlayers = 0;
    std::int32_t balancedMode = '_';
    std::int32_t rummyPoolType = 1;
    std::int32_t gameAnteType = '_';
    std::int32_t prizeDealJackpotType = '_';
    std::uint32_t jackpotBankId = 0;
    std::uint32_t callBreakNumRounds = 0;
    std::uint32_t tour = 0;
    std::int32_t GT = 'H';
    std::uint32_t club = 0;
    bool isClubTable = false;
    bool requirePlayerTag = false;
    bool useGroupActivityFilter = false;
    bool needClubOwnerConfirm = false;
    char ipRestrictionMode = '_';
    char gpsRestrictionMode = '_';
    char watchersWriteToChatMode = '_';
    bool useFixedRake = false;
    char useFixedRakePerHand = '_';
    char chineseContinuousPlay = '_';
    bool isAutoResumedByNumPlayers = false;
    char runItTwiceMode = '_';
    char tbtRakeSchema = '_';

    // The fields after the id, in wire order, and their text (which begins
    // with ", tour=").
    static const CRecordLayout& layout();

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    // A named mixed game is played as game type 35 with fixed limit.
    void normalizeMixedGameType();
    // Whether a player with this tag may not sit at the table.
    bool isPlayerTagMismatch(const tvl::base::CStringUtf8& playerTag) const;

    bool operator==(const CTableInfoPermanent& other) const;
    bool operator!=(const CTableInfoPermanent& other) const { return !(*this == other); }
};

class CTableInfoState : public virtual CTableInfoBase {
public:
    CTableInfoState();  // defaulted below the class, as the permanent part's
    CTableInfoState(const CTableInfoState&) = default;
    CTableInfoState(CTableInfoState&&) = default;
    CTableInfoState& operator=(const CTableInfoState&) = default;
    CTableInfoState& operator=(CTableInfoState&&) = default;

    // The stake columns first (see the permanent part's order).
    long long cash1 = 0;
    long long cash2 = 0;
    std::uint64_t plrs = 0;
    long long cash3 = 0;
    bool chDisabled = false;
    bool paused = false;
    bool adminPaused = false;
    std::uint32_t handsPerHour = 0;
    long long avgPot = 0;
    std::uint32_t numAwaitingPlrs = 0;
    std::uint32_t gameServerId = 0;
    bool doneAutoResumeByNumPlayers = false;
    bool doneManualResume = false;
    tvl::base::CStringUtf8 resumeStamp{tvl::base::CStringUtf8::inlineLiteral("0000-00-00 00:00:00")};
    long long rummyPrizePool = 0;
    std::uint32_t tableState = 0;
    std::uint32_t numRemainingBatch = 0;
    std::uint32_t secPerMove = 0;
    std::uint32_t secTimeBank = 0;

    // The fields after the id, in wire order, and their text.
    static const CRecordLayout& layout();

    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    bool operator==(const CTableInfoState& other) const;
    bool operator!=(const CTableInfoState& other) const { return !(*this == other); }
};

class CTableInfoGroupActivity {
public:
    static const std::uint32_t kFlagBits = 32;

    std::uint32_t gaFlags = 0;
    std::set<std::uint32_t> gactivities;

    virtual void write(COutStream& stream) const;
    virtual void read(CInStream& stream);
    virtual std::uint64_t size(std::uint32_t protocolVersion) const;
    virtual tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const;

    // Sets bit (value mod 32) and returns it; a value above 32 throws
    // tvl::base::ELogicError "Wrong group activity value".
    std::uint32_t setGroupActivity(std::uint32_t value);
    bool hasGroupActivity(std::uint32_t value) const;
    void addGroupActivity(std::uint32_t value) { gactivities.insert(value); }
    bool containsGroupActivity(std::uint32_t value) const { return gactivities.count(value) != 0; }
    void clearGroupActivities() { gactivities.clear(); }
    static std::uint32_t flagBits() { return kFlagBits; }

    bool operator==(const CTableInfoGroupActivity& other) const {
        return gaFlags == other.gaFlags && gactivities == other.gactivities;
    }
};

// The fields of a table that applying a lobby list reads of every entry,
// gathered by the list's reader as each record is read (see CListDigestOf):
// the apply then walks these instead of reaching into every record.
struct CTableListDigest {
    long long cash1 = 0;
    long long cash2 = 0;
    std::uint32_t tableId = 0;
    std::uint32_t tour = 0;
    std::uint32_t club = 0;
    std::int32_t GT = 0;
    std::int32_t updateKind = 0;
    bool isClubTable = false;
    // The name is not empty.
    bool named = false;
};

// Final: with no class below it, the shared id in the virtual base lies at a
// known place, and reaching it takes no look into the vtable (a list's pass
// over its tables reads the id of each).
class CTableInfo final : public CTableInfoPermanent,
                   public CTableInfoState,
                   public CTableInfoGroupActivity,
                   public CAttributesMixin {
public:
    static const std::int32_t kUnchanged = 2;

    CTableInfo();  // defaulted below the class, as the permanent part's
    CTableInfo(const CTableInfo&) = default;
    // Moves take the texts, sets and attribute maps over.
    CTableInfo(CTableInfo&&) = default;
    CTableInfo& operator=(const CTableInfo&) = default;
    CTableInfo& operator=(CTableInfo&&) = default;

    std::int32_t updateKind = 1;

    // The whole record, whichever base it is reached through.
    void write(COutStream& stream) const override;
    void read(CInStream& stream) override;
    // read() into a record that still holds its default values (one just
    // made, as a list makes its new entries): the same result, but fields
    // that travel at their defaults are passed over rather than decoded.
    // False when few were (a list then reads its next records with read()).
    bool readFresh(CInStream& stream);
    // Puts every field and part back to a default-made record's values,
    // keeping the storage it has (text buffers): a list reads a record of a
    // freed list through readFresh after this.
    void resetForReuse();
    std::uint64_t size(std::uint32_t protocolVersion) const override;
    tvl::base::CStringUtf8 toString(std::uint32_t protocolVersion) const override;

    bool isUnchanged() const { return updateKind == kUnchanged; }

    using ListDigest = CTableListDigest;
    void digestForList(CTableListDigest& digest) const {
        digest.cash1 = cash1;
        digest.cash2 = cash2;
        digest.tableId = tableId;
        digest.tour = tour;
        digest.club = club;
        digest.GT = GT;
        digest.updateKind = updateKind;
        digest.isClubTable = isClubTable;
        digest.named = !name.empty();
    }
    // Seconds of play left, -1 when the table has no play-time limit.
    std::int32_t getRemainingPlayTime() const;
    bool isFixedRakePerHandUsed(bool whenUnset) const;
    void resetClubData();

    // Every field of every part and the attributes; not the update kind.
    bool operator==(const CTableInfo& other) const;
    bool operator!=(const CTableInfo& other) const { return !(*this == other); }

private:
    // The number of fields passed over (fresh reads only).
    std::size_t readParts(CInStream& stream, bool fresh);
};

inline CTableInfoPermanent::CTableInfoPermanent() = default;
inline CTableInfoState::CTableInfoState() = default;
inline CTableInfo::CTableInfo() = default;

}  // namespace Poker
